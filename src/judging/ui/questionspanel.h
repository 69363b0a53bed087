#pragma once

#include "judging/questions.h"
#include "judging/ui/classscoringframe.h"

#include <array>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace judging {

// The questions screen of a questions class: the officials type the questions and mark the
// correct answers (official mode); a contestant's answers are marked and scored against them
// (contestant mode, from the manual score entry; scanner mode, from the scanner scoring).
class QuestionsPanel : public ClassScoringFrame
{
    Q_OBJECT
public:
    QuestionsPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // openContestant() refuses a class without official questions or whose point value is not
    // a whole number; "Score / Save / Return" hands the score and the answers back.
    //
    // Scanner mode, for the scanner scoring of a questions card: as contestant mode, but
    // "Score / Save / Return" writes the score record itself (added when missing: class, level,
    // contestant, the score as text and as number, the 20 answers) and emits
    // scannerReturnRequested(), after which the scanner screen puts the focus back into its
    // scan box; "Cancel Scoring" emits scannerReturnRequested() with nothing stored. False as
    // for openContestant(), nothing stored.
    bool openScanner(const QString& scoreKey, const QString& name);

    const OfficialQuestions& officials() const { return m_officials; }
    const QuestionAnswers& answers() const { return m_answers; }

    // printSheet() writes QuestionsSheetFile().
    QString titleFor(Mode mode) const override;
    static QString noOfficialsMessage();

signals:
    // Contestant mode: the score and answers for the score entry to store.
    void contestantScored(int score, const judging::QuestionAnswers& answers);

private:
    void buildRows(QGridLayout* grid);
    void prepareGrid(Mode mode) override;
    void showTotals();
    void choose(int question, int answer);
    void showAnswer(int question);
    void clearAnswers();
    void loadOfficials() override;
    void fillOfficials() override;
    bool takeOfficials(const QString& classKey) override;
    void showContestant() override;
    void fastFill() override;
    bool runScore() override;
    bool saveOfficial() override;
    void handBack() override;
    void storeScanned() override;
    bool writeSheet() override;

    OfficialQuestions m_officials;
    QuestionAnswers m_answers{};

    std::array<QLineEdit*, MaxQuestions> m_texts{};
    std::array<std::array<QPushButton*, AnswerCount>, MaxQuestions> m_boxes{};
    QLineEdit* m_classPoints;
    QLineEdit* m_perQuestion;
};

} // namespace judging
