#pragma once

#include "judging/contest.h"
#include "judging/identification.h"
#include "judging/ui/contestantheader.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class Program;
}

namespace judging {

// The meats identification screen of a compact (type 7) or ARN (type 8) meats class: a grid of
// 30 retail cuts whose codes are typed or taken from the tabbed legend. The officials enter the
// answers (official mode); a contestant's sheet is entered and scored against them (contestant
// mode from the manual score entry; scanner mode from the scanner scoring).
class MeatsPanel : public QWidget
{
    Q_OBJECT
public:
    enum Mode { OfficialMode, ContestantMode, ScannerMode };
    enum Flow { NoFlow, ColumnFlow, RowFlow };

    MeatsPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent = nullptr);

    int classType() const { return m_type; }

    void openOfficial(const QString& classKey);
    // Contestant mode for the score record `scoreKey` of the contestant `name`: stored answers
    // are put back and scored. False, after a message and with nothing stored, when the class
    // has no official answers. "Save / Return" hands the score and answers back through
    // contestantScored(); "Cancel Scoring" emits contestantCancelled().
    bool openContestant(const QString& scoreKey, const QString& name);
    // Scanner mode, for the scanner scoring of a meats card: as contestant mode, but
    // "Save / Return" scores and writes the score record itself (score and answers) and emits
    // scannerReturnRequested(); "Cancel Scoring" emits it with nothing stored.
    bool openScanner(const QString& scoreKey, const QString& name);

    Mode mode() const { return m_mode; }
    Flow flow() const { return m_flow; }
    bool autoAdvance() const { return m_autoAdvance; }
    int currentCut() const { return m_currentCut; }
    int score() const { return m_score; }
    const IdentOfficials& officials() const { return m_officials; }
    // The grid as typed.
    IdentGrid answers() const;

    // "Save / View / Print": the sheet written to its fixed file and opened; in official mode
    // the answers are saved first.
    void printSheet();

    QString titleFor(Mode mode) const;
    static QString flowWarning();
    static QString invalidInputMessage();
    static QString noOfficialsMessage();

signals:
    void officialReturnRequested();
    void contestantScored(int score, const judging::IdentGrid& answers);
    void contestantCancelled();
    void scannerReturnRequested();

private:
    QWidget* buildGrid();
    QWidget* buildLegend();
    bool openScoring(Mode mode, const QString& scoreKey, const QString& name);
    void setUp(Mode mode);
    void chooseFlow(Flow flow);
    void entered(int cut, int column);
    void changed(int cut, int column);
    void colour(int cut, int column);
    void legendClicked(int column, const QString& code);
    QLineEdit* nextBox(int cut, int column) const;
    void fillGrid(const IdentGrid& values);
    void clearGrid();
    void fastFill();
    void runScore();
    bool saveOfficial();
    void saveReturn();
    void cancelScoring();
    QLineEdit* box(int cut, int column) const { return m_boxes[std::size_t(cut - 1)][std::size_t(column)]; }

    core::Program& m_program;
    SelectedContest& m_contest;
    const int m_type;
    const int m_columns;
    Mode m_mode = OfficialMode;
    Flow m_flow = NoFlow;
    bool m_autoAdvance = false;
    bool m_loading = false;
    bool m_warning = false;
    int m_currentCut = 1;
    int m_score = 0;
    QString m_classKey;
    QString m_scoreKey;
    IdentOfficials m_officials;

    QLabel* m_title;
    ContestantHeader m_header;
    QButtonGroup* m_flowGroup;
    QRadioButton* m_columnsButton;
    QRadioButton* m_rowsButton;
    std::array<std::array<QLineEdit*, MaxIdentColumns>, MeatsCuts> m_boxes{};
    std::array<QLineEdit*, MeatsCuts> m_cutScores{};
    QTabWidget* m_legend;
    QPushButton* m_clear;
    QPushButton* m_saveOfficial;
    QPushButton* m_saveReturn;
    QPushButton* m_scoreButton;
    QPushButton* m_cancel;
    QPushButton* m_print;
    QPushButton* m_fastFill;
};

} // namespace judging
