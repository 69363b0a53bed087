#pragma once

#include "judging/contest.h"
#include "judging/questions.h"
#include "judging/ui/contestantheader.h"

#include <QWidget>

#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class Program;
}

namespace judging {

// The questions screen of a questions class: the officials type the questions and mark the
// correct answers (official mode); a contestant's answers are marked and scored against them
// (contestant mode, from the manual score entry; scanner mode, from the scanner scoring).
class QuestionsPanel : public QWidget
{
    Q_OBJECT
public:
    enum Mode { OfficialMode, ContestantMode, ScannerMode };

    QuestionsPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // Official mode for a class of the current contest (key of 11 characters).
    void openOfficial(const QString& classKey);
    // Contestant mode for the score record `scoreKey` (class key + level code + contestant
    // number) of the contestant `name`; the stored answers are put back and scored. False, after
    // a message and with nothing stored, when the class has no official questions or its
    // point value is not a whole number. "Score / Save / Return" then hands the score and the
    // answers back through contestantScored(); "Cancel Scoring" emits contestantCancelled().
    bool openContestant(const QString& scoreKey, const QString& name);
    // Scanner mode, for the scanner scoring of a questions card: as contestant mode, but
    // "Score / Save / Return" writes the score record itself (added when missing: class, level,
    // contestant, the score as text and as number, the 20 answers) and emits
    // scannerReturnRequested(), after which the scanner screen puts the focus back into its
    // scan box; "Cancel Scoring" emits scannerReturnRequested() with nothing stored. False as
    // for openContestant(), nothing stored.
    bool openScanner(const QString& scoreKey, const QString& name);

    Mode mode() const { return m_mode; }
    const OfficialQuestions& officials() const { return m_officials; }
    const QuestionAnswers& answers() const { return m_answers; }
    int score() const { return m_score; }

    // "Save / View / Print": the screen as the one-page sheet QuestionsSheetFile(), opened once
    // written; in official mode the questions are saved first (a refused save prints nothing).
    void printSheet();

    static QString titleFor(Mode mode);
    static QString noOfficialsMessage();

signals:
    // Official mode: the questions were saved; back to the class screen.
    void officialReturnRequested();
    // Contestant mode: the score and answers for the score entry to store.
    void contestantScored(int score, const judging::QuestionAnswers& answers);
    void contestantCancelled();
    void scannerReturnRequested();

private:
    void buildRows(QGridLayout* grid);
    bool openScoring(Mode mode, const QString& scoreKey, const QString& name);
    void setUp(Mode mode);
    void showTotals();
    void choose(int question, int answer);
    void showAnswer(int question);
    void clearAnswers();
    void fastFill();
    void runScore();
    bool saveOfficial();
    void scoreSaveReturn();
    void cancelScoring();

    core::Program& m_program;
    SelectedContest& m_contest;
    Mode m_mode = OfficialMode;
    QString m_classKey;
    QString m_scoreKey;
    OfficialQuestions m_officials;
    QuestionAnswers m_answers{};
    int m_score = 0;

    QLabel* m_title;
    ContestantHeader m_header;
    std::array<QLineEdit*, MaxQuestions> m_texts{};
    std::array<std::array<QPushButton*, AnswerCount>, MaxQuestions> m_boxes{};
    QLineEdit* m_classPoints;
    QLineEdit* m_perQuestion;
    QPushButton* m_scoreSaveReturn;
    QPushButton* m_fastFill;
    QPushButton* m_clear;
    QPushButton* m_saveOfficial;
    QPushButton* m_scoreButton;
    QPushButton* m_cancel;
    QPushButton* m_print;
};

} // namespace judging
