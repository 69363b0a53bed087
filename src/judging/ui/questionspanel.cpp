/*
 * Provides the questions screen on top of ClassScoringFrame by filling in its per-mode hooks. A
 * grid of MaxQuestions rows holds each question's text and AnswerCount answer buttons. In official
 * mode the officials edit texts and correct answers and save them. In contestant and scanner modes
 * a contestant's choices are marked and scored against m_officials with QuestionsScore. m_answers
 * holds one chosen answer per question, with 0 meaning none. showAnswer() redraws a row from
 * m_answers and m_officials, so every change to either is followed by showAnswer for the rows
 * concerned.
 */
#include "judging/ui/questionspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/reports/questionssheet.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

QuestionsPanel::QuestionsPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : ClassScoringFrame(program, contest, {QStringLiteral("title"), false, QStringLiteral("Final Score:")}, parent)
{
    m_title->setText(QStringLiteral("Questions"));

    auto* rowsWidget = new QWidget(this);
    auto* grid = new QGridLayout(rowsWidget);
    grid->setVerticalSpacing(2);
    buildRows(grid);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("questionRows"));
    // Lets the rows widget stretch to the scroll area's width, so the text column can grow.
    scroll->setWidgetResizable(true);
    scroll->setWidget(rowsWidget);

    auto* totals = new QHBoxLayout;
    m_classPoints = core::DisplayBox(QStringLiteral("classPoints"), this, 70);
    m_perQuestion = core::DisplayBox(QStringLiteral("perQuestion"), this, 70);
    totals->addWidget(new QLabel(QStringLiteral("Class Total Points:"), this));
    totals->addWidget(m_classPoints);
    totals->addWidget(new QLabel(QStringLiteral("Points per Question:"), this));
    totals->addWidget(m_perQuestion);
    totals->addStretch(1);

    // The one return button scores before it saves or hands back.
    QPushButton* scoreSaveReturn = frameButton(ReturnButton, QStringLiteral("Score / Save / Return"), QStringLiteral("scoreSaveReturn"));
    QPushButton* fastFill = frameButton(FastFillButton, QStringLiteral("Fast Fill!"), QStringLiteral("fastFill"));
    QPushButton* clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    QPushButton* saveOfficial = frameButton(SaveButton, QStringLiteral("Save Official"), QStringLiteral("saveOfficial"));
    QPushButton* score = frameButton(ScoreButton, QStringLiteral("Score"), QStringLiteral("score"));
    QPushButton* cancel = frameButton(CancelButton, QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"));
    QPushButton* print = frameButton(PrintButton, QStringLiteral("Save / View / Print"), QStringLiteral("print"));

    QVBoxLayout* layout = startLayout();
    layout->addWidget(scroll, 1);
    layout->addLayout(totals);
    addButtonRow(layout, {scoreSaveReturn, fastFill, clear, saveOfficial, score, cancel, print});

    core::EnterMovesFocus::install(this);
    connect(clear, &QPushButton::clicked, this, &QuestionsPanel::clearAnswers);
}

// Row 0 holds the headings and row 1 the answer captions. Question i sits in row i + 1, with its
// number in column 0, its text in column 1 and answer a in column a + 1. Example: question 3,
// answer 2 is at row 4, column 3.
void QuestionsPanel::buildRows(QGridLayout* grid)
{
    QWidget* parent = grid->parentWidget();
    grid->addWidget(new QLabel(QStringLiteral("Question Number:"), parent), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Question Text:"), parent), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Answer:"), parent), 0, 2, 1, AnswerCount, Qt::AlignCenter);
    for (int a = 1; a <= AnswerCount; ++a) {
        auto* heading = new QLabel(AnswerCaption(a), parent);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 1, a + 1);
    }
    for (int i = 1; i <= MaxQuestions; ++i) {
        const int row = i + 1;
        // Two digits, zero-padded: question 7 is labelled "07".
        auto* number = new QLabel(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), parent);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, row, 0);
        auto* text = new QLineEdit(parent);
        text->setObjectName(QStringLiteral("question%1").arg(i));
        text->setMaxLength(QuestionTextLength);
        m_texts[std::size_t(i - 1)] = text;
        grid->addWidget(text, row, 1);
        for (int a = 1; a <= AnswerCount; ++a) {
            auto* box = new QPushButton(parent);
            box->setObjectName(QStringLiteral("answer%1_").arg(i) + AnswerCaption(a));
            box->setFixedSize(30, 24);
            // Answer buttons take no focus, so keyboard focus moves only through the text fields.
            box->setFocusPolicy(Qt::NoFocus);
            m_boxes[std::size_t(i - 1)][std::size_t(a - 1)] = box;
            grid->addWidget(box, row, a + 1);
            // i and a are captured by value, so each button reports its own question and answer.
            connect(box, &QPushButton::clicked, this, [this, i, a] { choose(i, a); });
        }
    }
    grid->setColumnStretch(1, 1);
}

QString QuestionsPanel::titleFor(Mode mode) const
{
    return mode == OfficialMode ? QStringLiteral("Questions Official Results...")
                                : QStringLiteral("Questions Contestant Answers...");
}

QString QuestionsPanel::noOfficialsMessage()
{
    return QStringLiteral("This questions class has no official answers yet. Enter them with "
                          "[Enter / View Official Questions Class Judging] on the Classes screen before "
                          "scoring its contestants; nothing was stored.");
}

// Every mode starts with no answer chosen. Texts are editable only in official mode. Example: with
// 12 official questions, rows 13 to 20 show empty text and disabled buttons in the contestant
// modes.
void QuestionsPanel::prepareGrid(Mode mode)
{
    const bool official = mode == OfficialMode;
    m_answers = {};
    for (int i = 1; i <= MaxQuestions; ++i) {
        QLineEdit* text = m_texts[std::size_t(i - 1)];
        text->setReadOnly(!official);
        text->setFocusPolicy(official ? Qt::StrongFocus : Qt::NoFocus);
        text->setText(i <= m_officials.count ? m_officials.texts[std::size_t(i - 1)] : QString());
        // A contestant answers the questions the class has.
        const bool open = official || i <= m_officials.count;
        for (QPushButton* box : m_boxes[std::size_t(i - 1)])
            box->setEnabled(open);
        showAnswer(i);
    }
    showTotals();
}

void QuestionsPanel::showTotals()
{
    // An invalid point value is shown as its raw text, so the officials see what failed to
    // convert.
    m_classPoints->setText(m_officials.pointValueValid ? QString::number(m_officials.classPoints)
                                                       : m_officials.pointValueText);
    // Left blank when the class has no questions yet.
    m_perQuestion->setText(m_officials.count > 0 ? QString::number(m_officials.perQuestion) : QString());
}

void QuestionsPanel::loadOfficials()
{
    m_officials = LoadOfficialQuestions(m_program.data(), m_classKey);
}

void QuestionsPanel::fillOfficials()
{
    // Only questions 1 to count get the official answer; later rows keep what prepareGrid left,
    // which is none.
    for (int i = 1; i <= m_officials.count; ++i) {
        m_answers[std::size_t(i - 1)] = m_officials.answers[std::size_t(i - 1)];
        showAnswer(i);
    }
    m_texts[0]->setFocus();
}

bool QuestionsPanel::openScanner(const QString& scoreKey, const QString& name)
{
    return openScoring(ScannerMode, scoreKey, name);
}

bool QuestionsPanel::takeOfficials(const QString& classKey)
{
    // Loaded into a local, so a refused class leaves m_officials as it was.
    const OfficialQuestions officials = LoadOfficialQuestions(m_program.data(), classKey);
    // Without official answers every blank card would match every question.
    if (!officials.hasOfficials()) {
        Dialogs::information(noOfficialsMessage());
        return false;
    }
    // The point value must convert before contestants can be scored; the error shows the text that
    // did not convert.
    if (!officials.pointValueValid) {
        Dialogs::error(core::ConversionMessage(officials.pointValueText));
        return false;
    }
    m_officials = officials;
    return true;
}

void QuestionsPanel::showContestant()
{
    if (hasStoredEntry()) {
        // All 20 are kept, so that storing again does not blank an answer after the last question.
        m_answers = ReadQuestionAnswers(m_program.data(), m_scoreKey);
        for (int i = 1; i <= MaxQuestions; ++i)
            showAnswer(i);
        // Stored answers are scored at once, so the final score shows without pressing Score.
        runScore();
    }
    button(ScoreButton)->setFocus();
}

// The "X" of the question's answer, red in the scoring modes when it does not count.
void QuestionsPanel::showAnswer(int question)
{
    const int chosen = m_answers[std::size_t(question - 1)];
    // Outside official mode, answers beyond the class's question count are not shown at all.
    const bool shown = mode() == OfficialMode || question <= m_officials.count;
    const bool red = mode() != OfficialMode && AnswerDiffers(chosen, m_officials.answers[std::size_t(question - 1)]);
    for (int a = 1; a <= AnswerCount; ++a) {
        QPushButton* box = m_boxes[std::size_t(question - 1)][std::size_t(a - 1)];
        const bool marked = shown && chosen == a;
        box->setText(marked ? QStringLiteral("X") : QString());
        // The property mirrors the red state, so it can be read without parsing the style sheet.
        box->setProperty("differs", marked && red);
        // Both branches set a style sheet, so a row that was red turns black again once its answer
        // matches.
        box->setStyleSheet(marked && red ? QStringLiteral("color: red; font-weight: bold;")
                                         : QStringLiteral("color: black; font-weight: bold;"));
    }
}

void QuestionsPanel::choose(int question, int answer)
{
    // A question holds a single answer: clicking another replaces it. Clicking the same one again
    // keeps it chosen.
    m_answers[std::size_t(question - 1)] = answer;
    showAnswer(question);
}

void QuestionsPanel::clearAnswers()
{
    // All MaxQuestions answers are zeroed, including those beyond the official count.
    m_answers = {};
    for (int i = 1; i <= MaxQuestions; ++i)
        showAnswer(i);
}

void QuestionsPanel::fastFill()
{
    for (int i = 1; i <= m_officials.count; ++i) {
        m_answers[std::size_t(i - 1)] = m_officials.answers[std::size_t(i - 1)];
        showAnswer(i);
    }
}

bool QuestionsPanel::runScore()
{
    // In official mode there is nothing to score, so it succeeds without showing a score.
    if (mode() == OfficialMode) return true;
    showScore(QuestionsScore(m_officials, m_answers));
    return true;
}

bool QuestionsPanel::saveOfficial()
{
    if (mode() != OfficialMode) return false;
    QuestionEntries entries;
    // All MaxQuestions rows are passed, blank ones included, together with their answers.
    for (int i = 0; i < MaxQuestions; ++i) {
        entries.texts[std::size_t(i)] = m_texts[std::size_t(i)]->text();
        entries.answers[std::size_t(i)] = m_answers[std::size_t(i)];
    }
    core::DataMaster& data = m_program.data();
    const OfficialSave saved = SaveOfficialQuestions(data, m_classKey, entries);
    if (saved == OfficialSave::BadPointValue) {
        core::LeaveCheck::Pause pause;
        // Reloaded only to get the point value text that failed, for the message.
        Dialogs::error(core::ConversionMessage(LoadOfficialQuestions(data, m_classKey).pointValueText));
        return false;
    }
    // Other outcomes fail here without a message of their own.
    if (saved != OfficialSave::Saved) return false;
    // Reloaded before rescoring and showing totals, so both use the values just saved.
    m_officials = LoadOfficialQuestions(data, m_classKey);
    // Stored answers are scored against what the officials now say.
    RescoreQuestionsClass(data, m_classKey);
    showTotals();
    return true;
}

void QuestionsPanel::handBack()
{
    emit contestantScored(m_score, m_answers);
}

void QuestionsPanel::storeScanned()
{
    WriteQuestionsScore(m_program.data(), m_scoreKey, m_score, m_answers);
}

bool QuestionsPanel::writeSheet()
{
    QuestionsSheet sheet;
    sheet.title = titleFor(mode());
    sheet.contestKey = m_contest.key;
    // The class number is whatever follows the contest key in the class key.
    sheet.classNumber = m_classKey.mid(ContestKeyLength);
    sheet.classPoints = m_officials.classPoints;
    sheet.perQuestion = m_officials.perQuestion;
    sheet.count = m_officials.count;
    sheet.texts = m_officials.texts;
    sheet.marks = m_answers;
    sheet.official = mode() == OfficialMode;
    // The contestant fields come from the frame's header as shown, not from the data.
    sheet.contestantName = m_header.name->text();
    sheet.contestantNumber = m_header.number->text();
    sheet.score = m_header.score->text();
    return PrintQuestionsSheet(sheet);
}

} // namespace judging
