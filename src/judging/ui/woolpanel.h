#pragma once

#include "judging/contest.h"
#include "judging/identification.h"
#include "judging/ui/contestantheader.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class Program;
}

namespace judging {

// The wool identification screen of a collegiate (type 5, 15 fleeces) or 4H (type 6, 20
// fleeces) wool line: one choice box marked per fleece and criterion, yields typed. The
// officials mark the answers (official mode); a contestant's sheet is marked and scored against
// them (contestant mode, from the manual score entry).
class WoolPanel : public QWidget
{
    Q_OBJECT
public:
    enum Mode { OfficialMode, ContestantMode };

    WoolPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent = nullptr);

    int classType() const { return m_type; }

    void openOfficial(const QString& classKey);
    // Contestant mode for the score record `scoreKey` of the contestant `name`. False, after a
    // message and with nothing stored, when the class has no official answers. "Return" hands
    // the score back through contestantScored(); "Cancel Scoring" emits contestantCancelled().
    bool openContestant(const QString& scoreKey, const QString& name);

    Mode mode() const { return m_mode; }
    int score() const { return m_score; }
    // The marked choice (1-based) of a fleece and criterion; 0 for none.
    int marked(int fleece, int column) const { return m_marks[std::size_t(fleece - 1)][std::size_t(column)]; }
    const IdentOfficials& officials() const { return m_officials; }

    void printSheet();

    QString titleFor(Mode mode) const;
    static QString noOfficialsMessage();

signals:
    void officialReturnRequested();
    void contestantScored(int score);
    void contestantCancelled();

private:
    QWidget* buildCollegiate();
    QWidget* buildFourH();
    QPushButton* choiceBox(QWidget* parent, int fleece, int column, int choice);
    QLineEdit* typedBox(QWidget* parent, const QString& name, bool digits);
    int items() const { return IdentItemCount(m_type); }
    int choiceCount(int column) const;
    bool isChoiceColumn(int column) const;
    void setUp(Mode mode);
    void mark(int fleece, int column, int choice);
    void showMarks(int fleece, int column);
    void showOfficials();
    void defaults();
    void clearGrid();
    bool runScore();
    bool saveOfficial();
    IdentGrid grid() const;
    void returnClicked();
    void cancelScoring();

    core::Program& m_program;
    SelectedContest& m_contest;
    const int m_type;
    Mode m_mode = OfficialMode;
    int m_score = 0;
    QString m_classKey;
    QString m_scoreKey;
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

    QLabel* m_title;
    ContestantHeader m_header;
    QPushButton* m_default = nullptr;
    QPushButton* m_clear;
    QPushButton* m_save;
    QPushButton* m_return;
    QPushButton* m_scoreButton;
    QPushButton* m_cancel;
    QPushButton* m_print;
};

} // namespace judging
