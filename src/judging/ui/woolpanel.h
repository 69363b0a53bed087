#pragma once

#include "judging/identification.h"
#include "judging/ui/classscoringframe.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace judging {

// The wool identification screen of a collegiate (type 5, 15 fleeces) or 4H (type 6, 20
// fleeces) wool line: one choice box marked per fleece and criterion, yields typed. The
// officials mark the answers (official mode); a contestant's sheet is marked and scored against
// them (contestant mode, from the manual score entry).
class WoolPanel : public ClassScoringFrame
{
    Q_OBJECT
public:
    WoolPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent = nullptr);

    int classType() const { return m_type; }

    // openContestant() refuses a class without official answers; "Return" hands the score back.
    // The marked choice (1-based) of a fleece and criterion; 0 for none.
    int marked(int fleece, int column) const { return m_marks[std::size_t(fleece - 1)][std::size_t(column)]; }
    const IdentOfficials& officials() const { return m_officials; }

    QString titleFor(Mode mode) const override;
    static QString noOfficialsMessage();

signals:
    void contestantScored(int score);

private:
    QWidget* buildCollegiate();
    QWidget* buildFourH();
    QPushButton* choiceBox(QWidget* parent, int fleece, int column, int choice);
    QLineEdit* typedBox(QWidget* parent, const QString& name, bool digits);
    int items() const { return IdentItemCount(m_type); }
    int choiceCount(int column) const;
    bool isChoiceColumn(int column) const;
    void prepareGrid(Mode mode) override;
    void fillOfficials() override;
    bool takeOfficials(const QString& classKey) override;
    void showContestant() override;
    void mark(int fleece, int column, int choice);
    void showMarks(int fleece, int column);
    void showOfficials();
    void defaults();
    void clearGrid();
    bool runScore() override;
    bool saveOfficial() override;
    IdentGrid grid() const;
    void handBack() override;
    bool writeSheet() override;

    const int m_type;
    IdentOfficials m_officials;
    std::array<std::array<int, MaxIdentColumns>, MaxIdentItems> m_marks{};
    // Choice boxes by fleece, criterion and choice (1-based choice at index choice - 1).
    std::array<std::array<std::array<QPushButton*, 10>, MaxIdentColumns>, MaxIdentItems> m_boxes{};
    // Type 5: the yield; type 6: "%", "Official", and the score and total boxes.
    std::array<QLineEdit*, MaxIdentItems> m_yield{};
    std::array<QLineEdit*, MaxIdentItems> m_officialYield{};
    std::array<QLineEdit*, MaxIdentItems> m_gradeScore{};
    std::array<QLineEdit*, MaxIdentItems> m_lengthScore{};
    std::array<QLineEdit*, MaxIdentItems> m_yieldScore{};
    std::array<QLineEdit*, MaxIdentItems> m_total{};
};

} // namespace judging
