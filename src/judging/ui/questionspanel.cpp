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
    : QWidget(parent), m_program(program), m_contest(contest), m_header(this, false, QStringLiteral("Final Score:"))
{
    m_title = core::PanelHeading(QStringLiteral("Questions"), this);
    m_title->setObjectName(QStringLiteral("title"));

    QHBoxLayout* top = m_header.layout();

    auto* rowsWidget = new QWidget(this);
    auto* grid = new QGridLayout(rowsWidget);
    grid->setVerticalSpacing(2);
    buildRows(grid);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("questionRows"));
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

    m_scoreSaveReturn =
        core::NamedButton(QStringLiteral("Score / Save / Return"), QStringLiteral("scoreSaveReturn"), this);
    m_fastFill = core::NamedButton(QStringLiteral("Fast Fill!"), QStringLiteral("fastFill"), this);
    m_clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    m_saveOfficial = core::NamedButton(QStringLiteral("Save Official"), QStringLiteral("saveOfficial"), this);
    m_scoreButton = core::NamedButton(QStringLiteral("Score"), QStringLiteral("score"), this);
    m_cancel = core::NamedButton(QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"), this);
    m_print = core::NamedButton(QStringLiteral("Save / View / Print"), QStringLiteral("print"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_scoreSaveReturn, m_fastFill, m_clear, m_saveOfficial, m_scoreButton, m_cancel, m_print})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    core::EnterMovesFocus::install(this);
    connect(m_scoreSaveReturn, &QPushButton::clicked, this, &QuestionsPanel::scoreSaveReturn);
    connect(m_fastFill, &QPushButton::clicked, this, &QuestionsPanel::fastFill);
    connect(m_clear, &QPushButton::clicked, this, &QuestionsPanel::clearAnswers);
    connect(m_saveOfficial, &QPushButton::clicked, this, &QuestionsPanel::saveOfficial);
    connect(m_scoreButton, &QPushButton::clicked, this, &QuestionsPanel::runScore);
    connect(m_cancel, &QPushButton::clicked, this, &QuestionsPanel::cancelScoring);
    connect(m_print, &QPushButton::clicked, this, &QuestionsPanel::printSheet);
}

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
            box->setFocusPolicy(Qt::NoFocus);
            m_boxes[std::size_t(i - 1)][std::size_t(a - 1)] = box;
            grid->addWidget(box, row, a + 1);
            connect(box, &QPushButton::clicked, this, [this, i, a] { choose(i, a); });
        }
    }
    grid->setColumnStretch(1, 1);
}

QString QuestionsPanel::titleFor(Mode mode)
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

void QuestionsPanel::setUp(Mode mode)
{
    m_mode = mode;
    const bool official = mode == OfficialMode;
    m_title->setText(titleFor(mode));
    m_header.show(m_classKey, !official);
    m_saveOfficial->setEnabled(official);
    m_scoreSaveReturn->setEnabled(official);
    m_scoreButton->setEnabled(!official);
    m_cancel->setEnabled(!official);
    // Fast Fill would put the stored questions over the ones being typed.
    m_fastFill->setEnabled(!official);
    m_answers = {};
    m_score = 0;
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
    m_classPoints->setText(m_officials.pointValueValid ? QString::number(m_officials.classPoints)
                                                       : m_officials.pointValueText);
    m_perQuestion->setText(m_officials.count > 0 ? QString::number(m_officials.perQuestion) : QString());
}

void QuestionsPanel::openOfficial(const QString& classKey)
{
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey.clear();
    m_officials = LoadOfficialQuestions(m_program.data(), classKey);
    setUp(OfficialMode);
    for (int i = 1; i <= m_officials.count; ++i) {
        m_answers[std::size_t(i - 1)] = m_officials.answers[std::size_t(i - 1)];
        showAnswer(i);
    }
    m_texts[0]->setFocus();
}

bool QuestionsPanel::openContestant(const QString& scoreKey, const QString& name)
{
    return openScoring(ContestantMode, scoreKey, name);
}

bool QuestionsPanel::openScanner(const QString& scoreKey, const QString& name)
{
    return openScoring(ScannerMode, scoreKey, name);
}

bool QuestionsPanel::openScoring(Mode mode, const QString& scoreKey, const QString& name)
{
    core::DataMaster& data = m_program.data();
    const QString classKey = scoreKey.left(ClassKeyLength);
    const OfficialQuestions officials = LoadOfficialQuestions(data, classKey);
    // Without official answers every blank card would match every question.
    if (!officials.hasOfficials()) {
        Dialogs::information(noOfficialsMessage());
        return false;
    }
    if (!officials.pointValueValid) {
        Dialogs::error(core::ConversionMessage(officials.pointValueText));
        return false;
    }
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey = scoreKey;
    m_officials = officials;
    setUp(mode);
    m_header.name->setText(name);
    m_header.number->setText(scoreKey.mid(ClassKeyLength + 2, 4));
    m_header.score->setText(QStringLiteral("0"));
    if (data.FindRecord(core::Scor, scoreKey) && !data.ReadField(core::Scor, ScorField::Entry).isEmpty()) {
        // All 20 are kept, so that storing again does not blank an answer after the last question.
        m_answers = ReadQuestionAnswers(data, scoreKey);
        for (int i = 1; i <= MaxQuestions; ++i)
            showAnswer(i);
        runScore();
    }
    m_scoreButton->setFocus();
    return true;
}

// The "X" of the question's answer, red in the scoring modes when it does not count.
void QuestionsPanel::showAnswer(int question)
{
    const int chosen = m_answers[std::size_t(question - 1)];
    const bool shown = m_mode == OfficialMode || question <= m_officials.count;
    const bool red = m_mode != OfficialMode && AnswerDiffers(chosen, m_officials.answers[std::size_t(question - 1)]);
    for (int a = 1; a <= AnswerCount; ++a) {
        QPushButton* box = m_boxes[std::size_t(question - 1)][std::size_t(a - 1)];
        const bool marked = shown && chosen == a;
        box->setText(marked ? QStringLiteral("X") : QString());
        box->setProperty("differs", marked && red);
        box->setStyleSheet(marked && red ? QStringLiteral("color: red; font-weight: bold;")
                                         : QStringLiteral("color: black; font-weight: bold;"));
    }
}

void QuestionsPanel::choose(int question, int answer)
{
    m_answers[std::size_t(question - 1)] = answer;
    showAnswer(question);
}

void QuestionsPanel::clearAnswers()
{
    m_answers = {};
    for (int i = 1; i <= MaxQuestions; ++i)
        showAnswer(i);
}

void QuestionsPanel::fastFill()
{
    if (m_mode == OfficialMode) return;
    for (int i = 1; i <= m_officials.count; ++i) {
        m_answers[std::size_t(i - 1)] = m_officials.answers[std::size_t(i - 1)];
        showAnswer(i);
    }
}

void QuestionsPanel::runScore()
{
    if (m_mode == OfficialMode) return;
    m_score = QuestionsScore(m_officials, m_answers);
    m_header.score->setText(QString::number(m_score));
    m_scoreSaveReturn->setEnabled(true);
}

bool QuestionsPanel::saveOfficial()
{
    if (m_mode != OfficialMode) return false;
    QuestionEntries entries;
    for (int i = 0; i < MaxQuestions; ++i) {
        entries.texts[std::size_t(i)] = m_texts[std::size_t(i)]->text();
        entries.answers[std::size_t(i)] = m_answers[std::size_t(i)];
    }
    core::DataMaster& data = m_program.data();
    const OfficialSave saved = SaveOfficialQuestions(data, m_classKey, entries);
    if (saved == OfficialSave::BadPointValue) {
        core::LeaveCheck::Pause pause;
        Dialogs::error(core::ConversionMessage(LoadOfficialQuestions(data, m_classKey).pointValueText));
        return false;
    }
    if (saved != OfficialSave::Saved) return false;
    m_officials = LoadOfficialQuestions(data, m_classKey);
    // Stored answers are scored against what the officials now say.
    RescoreQuestionsClass(data, m_classKey);
    showTotals();
    return true;
}

void QuestionsPanel::scoreSaveReturn()
{
    runScore();
    switch (m_mode) {
    case OfficialMode:
        // A refused save keeps the typed questions on the screen.
        if (saveOfficial()) emit officialReturnRequested();
        break;
    case ContestantMode:
        emit contestantScored(m_score, m_answers);
        break;
    case ScannerMode:
        WriteQuestionsScore(m_program.data(), m_scoreKey, m_score, m_answers);
        emit scannerReturnRequested();
        break;
    }
}

void QuestionsPanel::cancelScoring()
{
    if (m_mode == ContestantMode)
        emit contestantCancelled();
    else if (m_mode == ScannerMode)
        emit scannerReturnRequested();
}

void QuestionsPanel::printSheet()
{
    if (m_mode == OfficialMode && !saveOfficial()) return;
    QuestionsSheet sheet;
    sheet.title = titleFor(m_mode);
    sheet.contestKey = m_contest.key;
    sheet.classNumber = m_classKey.mid(ContestKeyLength);
    sheet.classPoints = m_officials.classPoints;
    sheet.perQuestion = m_officials.perQuestion;
    sheet.count = m_officials.count;
    sheet.texts = m_officials.texts;
    sheet.marks = m_answers;
    sheet.official = m_mode == OfficialMode;
    sheet.contestantName = m_header.name->text();
    sheet.contestantNumber = m_header.number->text();
    sheet.score = m_header.score->text();
    PrintQuestionsSheet(sheet);
}

} // namespace judging
