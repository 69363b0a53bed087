#pragma once

#include "judging/contest.h"
#include "judging/identification.h"
#include "judging/ui/contestantheader.h"

#include <QWidget>

#include <initializer_list>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace core {
class Program;
}

namespace judging {

// The frame the keep/cull, questions, wool and meats screens share: the mode (the officials'
// answers, a contestant from the manual score entry, a contestant from the scanner), the title and
// the contestant header, and the save / return / score / cancel / print buttons with their flow.
// A screen adds its own grid and says how it takes the officials, scores, stores and prints.
class ClassScoringFrame : public QWidget
{
    Q_OBJECT
public:
    enum Mode { OfficialMode, ContestantMode, ScannerMode };

    // How a screen's title and header look: the title's object name, and the header's boxes.
    struct Look
    {
        QString titleName;
        bool withContest = false;
        QString scoreCaption;
        QString scoreName = QStringLiteral("finalScore");
        bool nameFillsRow = false;
    };

    // Official mode for a class of the current contest (key of 11 characters): its officials
    // on the screen, to enter or change.
    void openOfficial(const QString& classKey);
    // Contestant mode for the score record `scoreKey` (class key + level code + contestant
    // number) of the contestant `name`, from the manual score entry: stored answers are put
    // back and scored. False, after the screen's message and with nothing stored, when the
    // class cannot be scored. Return hands the score back through the screen's
    // contestantScored(); "Cancel Scoring" emits contestantCancelled().
    bool openContestant(const QString& scoreKey, const QString& name);

    Mode mode() const { return m_mode; }
    int score() const { return m_score; }
    virtual QString titleFor(Mode mode) const = 0;

    // "Save / View / Print": the screen as its one-page sheet, written and opened; in official
    // mode the officials are saved first, and a refused save prints nothing.
    bool printSheet();

signals:
    // Official mode: the officials were saved; back to the class screen.
    void officialReturnRequested();
    // Contestant mode: "Cancel Scoring", back to the score entry with nothing handed back.
    void contestantCancelled();
    // Scanner mode: the score was stored, or scoring cancelled; back to the scanner's scan box.
    void scannerReturnRequested();

protected:
    // The buttons whose flow the frame runs.
    enum Role { SaveButton, ReturnButton, ScoreButton, CancelButton, PrintButton, FastFillButton, RoleCount };

    ClassScoringFrame(core::Program& program, SelectedContest& contest, const Look& look, QWidget* parent);

    // The button of a role, made and wired once by the screen (its caption and object name).
    QPushButton* frameButton(Role role, const QString& text, const QString& objectName);
    QPushButton* button(Role role) const { return m_buttons[role]; }
    // The screen's layout: the title, `notes` under it, then the header; the screen adds its own
    // part and ends it with addButtonRow().
    QVBoxLayout* startLayout(std::initializer_list<QWidget*> notes = {});
    void addButtonRow(QVBoxLayout* layout, std::initializer_list<QPushButton*> buttons);

    // The mode's title and header, and which of the frame's buttons work in it. The contestant's
    // boxes are emptied and the score shows 0; then the screen readies its grid.
    void setMode(Mode mode);
    // Contestant or scanner mode, as openContestant().
    bool openScoring(Mode mode, const QString& scoreKey, const QString& name);
    // The score record `scoreKey` exists and holds an entry, to be put back and scored.
    bool hasStoredEntry() const;
    // A score the screen worked out: kept, shown, and the return button opened.
    void showScore(int score);

    // Official mode: the class's officials read before the mode is set, then put on the screen
    // with the focus where typing starts.
    virtual void loadOfficials() {}
    virtual void fillOfficials() = 0;
    // What the screen's own part changes with the mode (read-only boxes, colours, emptied grid).
    virtual void prepareGrid(Mode mode) = 0;
    // Loads the class's officials for scoring; false after the screen's message when it cannot
    // be scored.
    virtual bool takeOfficials(const QString& classKey);
    // takeOfficials() of an identification screen: the officials of a class of `type`, or
    // false after `noneMessage` when it has no answers to score against.
    bool takeIdentOfficials(const QString& classKey, int type, IdentOfficials& officials, const QString& noneMessage);
    // Puts the opened contestant's grid on the screen (stored answers back, scored) and the
    // focus where typing starts.
    virtual void showContestant() {}
    virtual bool saveOfficial() = 0;
    // Scores the screen's grid; false when a check refused it (after its message).
    virtual bool runScore() = 0;
    // What Return does before handing a contestant back: scores the grid, unless the screen's
    // own Score already did.
    virtual bool scoreBeforeReturn() { return runScore(); }
    // Contestant mode: hands the score (and answers) back to the score entry.
    virtual void handBack() = 0;
    // Scanner mode: writes the score record itself, through the same scoring and storing
    // functions a card reader calls without a screen (WriteQuestionsScore(), WriteIdentScore()).
    virtual void storeScanned() {}
    virtual void fastFill() {}
    virtual bool writeSheet() = 0;

    core::Program& m_program;
    SelectedContest& m_contest;
    QString m_classKey;
    QString m_scoreKey;
    int m_score = 0;
    QLabel* m_title;
    ContestantHeader m_header;

private:
    void returnClicked();
    void cancelScoring();

    Mode m_mode = OfficialMode;
    QPushButton* m_buttons[RoleCount] = {};
};

} // namespace judging
