#pragma once

#include "judging/identification.h"
#include "judging/ui/classscoringframe.h"

#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace judging {

// The meats identification screen of a compact (type 7) or ARN (type 8) meats class: a grid of
// 30 retail cuts whose codes are typed or taken from the tabbed legend. The officials enter the
// answers (official mode); a contestant's sheet is entered and scored against them (contestant
// mode from the manual score entry; scanner mode from the scanner scoring).
class MeatsPanel : public ClassScoringFrame
{
    Q_OBJECT
public:
    enum Flow { NoFlow, ColumnFlow, RowFlow };

    MeatsPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent = nullptr);

    int classType() const { return m_type; }

    // openContestant() refuses a class without official answers; "Save / Return" hands the
    // score and answers back.
    //
    // Scanner mode, for the scanner scoring of a meats card: as contestant mode, but
    // "Save / Return" scores and writes the score record itself (score and answers) and emits
    // scannerReturnRequested(); "Cancel Scoring" emits it with nothing stored.
    bool openScanner(const QString& scoreKey, const QString& name);

    Flow flow() const { return m_flow; }
    bool autoAdvance() const { return m_autoAdvance; }
    int currentCut() const { return m_currentCut; }
    const IdentOfficials& officials() const { return m_officials; }
    // The grid as typed.
    IdentGrid answers() const;

    QString titleFor(Mode mode) const override;
    static QString flowWarning();
    static QString invalidInputMessage();
    static QString noOfficialsMessage();

signals:
    void contestantScored(int score, const judging::IdentGrid& answers);

private:
    QWidget* buildGrid();
    QWidget* buildLegend();
    void prepareGrid(Mode mode) override;
    void fillOfficials() override;
    bool takeOfficials(const QString& classKey) override;
    void showContestant() override;
    void chooseFlow(Flow flow);
    void entered(int cut, int column);
    void changed(int cut, int column);
    void colour(int cut, int column);
    void legendClicked(int column, const QString& code);
    QLineEdit* nextBox(int cut, int column) const;
    void fillGrid(const IdentGrid& values);
    void clearGrid();
    void fastFill() override;
    bool runScore() override;
    bool saveOfficial() override;
    void handBack() override;
    void storeScanned() override;
    bool writeSheet() override;
    QLineEdit* box(int cut, int column) const { return m_boxes[std::size_t(cut - 1)][std::size_t(column)]; }

    const int m_type;
    const int m_columns;
    Flow m_flow = NoFlow;
    bool m_autoAdvance = false;
    bool m_loading = false;
    bool m_warning = false;
    int m_currentCut = 1;
    IdentOfficials m_officials;

    QButtonGroup* m_flowGroup;
    QRadioButton* m_columnsButton;
    QRadioButton* m_rowsButton;
    std::array<std::array<QLineEdit*, MaxIdentColumns>, MeatsCuts> m_boxes{};
    std::array<QLineEdit*, MeatsCuts> m_cutScores{};
    QTabWidget* m_legend;
};

} // namespace judging
