/*
 * Runs the practice quiz panel, which works in steps: choose sources and a difficulty, build the
 * question pools, set how many questions of each kind to draw, enter a title, prepare (draw) the
 * quiz, then print or preview the sheets. Flags on the panel decide which button is live at each
 * step. m_sourcesChosen and m_difficultyChosen enable Build, the quiz count and the title enable
 * Prepare, and m_prepared with a positive copy count enables Print. Pool sizes cap the counts
 * through CountLimit. Printing and preview pass the jobs from sheetJobs to callbacks set from
 * outside. Built as the competition kind, the panel disables every control except Exit, the
 * heading and labels, and connects nothing else.
 */
#include "quiz/ui/practicequizpanel.h"

#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "quiz/questionbank.h"
#include "quiz/questionchecks.h"
#include "quiz/quizfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quiz {

using platform::Dialogs;

namespace {

// Wide enough that a typed value outside the limits reaches the check instead of being swallowed.
constexpr int NumberFieldRange = 999999;

// The range is signed on purpose, so a negative entry reaches countChanged or copiesChanged, which
// beep and reset it to 0.
QSpinBox* numberField(const QString& name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-NumberFieldRange, NumberFieldRange);
    box->setMaximumWidth(100);
    return box;
}

QCheckBox* option(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// Builds every widget and its layout first. The two kinds differ only after that: the competition
// kind is disabled and returns, and the practice kind is wired and reset.
PracticeQuizPanel::PracticeQuizPanel(core::Program& program, Kind kind, QWidget* parent)
    : QWidget(parent), m_program(program), m_kind(kind)
{
    const bool practice = kind == Kind::Practice;
    auto* heading = core::PanelHeading(practice ? QStringLiteral("Practice Quiz...") : QStringLiteral("Competition Quiz..."), this);

    m_sources = new QListWidget(this);
    m_sources->setObjectName(QStringLiteral("sources"));
    m_sources->setSelectionMode(QAbstractItemView::MultiSelection);
    m_sources->setFont(core::ColumnListFont());
    m_difficulty = new QComboBox(this);
    m_difficulty->setObjectName(QStringLiteral("difficulty"));
    // Typed text is not added to the list, and with no completer nothing rewrites it, so
    // difficultyEdited sees exactly what the user typed.
    m_difficulty->setEditable(true);
    m_difficulty->setInsertPolicy(QComboBox::NoInsert);
    m_difficulty->setCompleter(nullptr);
    m_difficulty->addItems({"1", "2", "3", "4", "5"});
    m_difficulty->setMaximumWidth(100);
    m_allowUsed = option(QStringLiteral("Allow Used Questions"), QStringLiteral("allowUsed"), this);
    m_build = core::NamedButton(QStringLiteral("Build Question Pool"), QStringLiteral("buildPool"), this);

    auto* poolBox = new QGroupBox(QStringLiteral("Qualifing Question Counts:"), this);
    m_poolQuiz = core::DisplayBox(QStringLiteral("poolQuiz"), poolBox, 100);
    m_poolBonus = core::DisplayBox(QStringLiteral("poolBonus"), poolBox, 100);
    m_poolTieBreaker = core::DisplayBox(QStringLiteral("poolTieBreaker"), poolBox, 100);
    auto* poolForm = new QFormLayout(poolBox);
    poolForm->addRow(QStringLiteral("Quiz"), m_poolQuiz);
    poolForm->addRow(QStringLiteral("Bonus"), m_poolBonus);
    poolForm->addRow(QStringLiteral("Tie Breaker"), m_poolTieBreaker);

    auto* countBox = new QGroupBox(QStringLiteral("Number of Questions to Print:"), this);
    m_countQuiz = numberField(QStringLiteral("countQuiz"), countBox);
    m_countBonus = numberField(QStringLiteral("countBonus"), countBox);
    m_countTieBreaker = numberField(QStringLiteral("countTieBreaker"), countBox);
    auto* countForm = new QFormLayout(countBox);
    countForm->addRow(QStringLiteral("Quiz"), m_countQuiz);
    countForm->addRow(QStringLiteral("Bonus"), m_countBonus);
    countForm->addRow(QStringLiteral("Tie Breaker"), m_countTieBreaker);

    auto* includeBox = new QGroupBox(QStringLiteral("Include:"), this);
    m_includeAuthor = option(QStringLiteral("Author"), QStringLiteral("includeAuthor"), includeBox);
    m_includeSource = option(QStringLiteral("Source"), QStringLiteral("includeSource"), includeBox);
    m_includeHint = option(QStringLiteral("Hint"), QStringLiteral("includeHint"), includeBox);
    m_includeAnswerSpace = option(QStringLiteral("Answer Space"), QStringLiteral("includeAnswerSpace"), includeBox);
    auto* includeLayout = new QVBoxLayout(includeBox);
    for (QCheckBox* b : {m_includeAuthor, m_includeSource, m_includeHint, m_includeAnswerSpace})
        includeLayout->addWidget(b);

    auto* optionalBox = new QGroupBox(QStringLiteral("Optional Printing:"), this);
    m_printAnswers = option(QStringLiteral("Print Answer Sheet"), QStringLiteral("printAnswerSheet"), optionalBox);
    m_printHints = option(QStringLiteral("Print Hint Sheet"), QStringLiteral("printHintSheet"), optionalBox);
    auto* optionalLayout = new QVBoxLayout(optionalBox);
    optionalLayout->addWidget(m_printAnswers);
    optionalLayout->addWidget(m_printHints);
    m_saveQuiz = option(QStringLiteral("Save Quiz"), QStringLiteral("saveQuiz"), this);

    m_title = core::EntryBox(QStringLiteral("quizTitle"), this);
    m_prepare = core::NamedButton(QStringLiteral("Prepare Quiz"), QStringLiteral("prepareQuiz"), this);
    m_copies = numberField(QStringLiteral("copies"), this);
    m_print = core::NamedButton(practice ? QStringLiteral("Print Practice Quiz") : QStringLiteral("Print Competition Quiz"),
                         QStringLiteral("printQuiz"), this);
    m_preview = core::NamedButton(QStringLiteral("Preview..."), QStringLiteral("previewQuiz"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    layOut(heading, poolBox, countBox, includeBox, optionalBox);

    connect(m_exit, &QPushButton::clicked, this, &PracticeQuizPanel::exitRequested);
    // findChildren reaches every descendant, group boxes and the layout's labels included, so
    // Exit, the heading and labels must be skipped by name or type.
    if (!practice) {
        // No competition behaviour is defined yet: the layout only.
        for (QWidget* w : findChildren<QWidget*>())
            if (w != m_exit && w != heading && !qobject_cast<QLabel*>(w))
                w->setEnabled(false);
        // No signals are connected on this path, so these values only set what is shown: no
        // difficulty and zero counts.
        m_difficulty->setCurrentIndex(-1);
        m_countQuiz->setValue(0);
        m_countBonus->setValue(0);
        m_countTieBreaker->setValue(0);
        m_copies->setValue(0);
        core::EnterMovesFocus::install(this);
        return;
    }

    // open() gives the starting state: lists and fields empty, flags false, and Build, Prepare,
    // Print, Preview and the copy count off.
    connectControls();
    core::EnterMovesFocus::install(this);
    open();
}

// Sources and pool, then what to print, then the title, copies and printing, in three columns.
void PracticeQuizPanel::layOut(QLabel* heading, QGroupBox* poolBox, QGroupBox* countBox, QGroupBox* includeBox, QGroupBox* optionalBox)
{
    auto* first = new QVBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("Select Question Source(s)..."), this));
    first->addWidget(m_sources, 1);
    auto* difficultyRow = new QHBoxLayout;
    difficultyRow->addWidget(new QLabel(QStringLiteral("Select Difficulty"), this));
    difficultyRow->addWidget(m_difficulty);
    difficultyRow->addStretch(1);
    first->addLayout(difficultyRow);
    first->addWidget(m_allowUsed);
    first->addWidget(m_build, 0, Qt::AlignLeft);
    first->addWidget(poolBox);

    auto* second = new QVBoxLayout;
    second->addWidget(countBox);
    second->addWidget(includeBox);
    second->addWidget(optionalBox);
    second->addWidget(m_saveQuiz);
    second->addStretch(1);

    auto* third = new QVBoxLayout;
    third->addWidget(new QLabel(QStringLiteral("Enter Quiz Title..."), this));
    third->addWidget(m_title);
    third->addWidget(m_prepare, 0, Qt::AlignLeft);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(new QLabel(QStringLiteral("Number of Copies"), this));
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch(1);
    third->addLayout(copiesRow);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(m_print);
    printRow->addWidget(m_preview);
    printRow->addStretch(1);
    third->addLayout(printRow);
    third->addStretch(1);
    third->addWidget(m_exit, 0, Qt::AlignLeft);

    auto* columns = new QHBoxLayout;
    // Stretch factors 3:2:3 share the width among sources, print options and title/printing, with
    // 12 pixels between columns.
    columns->addLayout(first, 3);
    columns->addSpacing(12);
    columns->addLayout(second, 2);
    columns->addSpacing(12);
    columns->addLayout(third, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
}

void PracticeQuizPanel::connectControls()
{
    connect(m_sources, &QListWidget::itemSelectionChanged, this, &PracticeQuizPanel::sourcesClicked);
    // textEdited fires only on user typing, not on setCurrentIndex or clearEditText in open().
    // Picking from the list comes through activated, which passes that item's text instead.
    connect(m_difficulty->lineEdit(), &QLineEdit::textEdited, this, &PracticeQuizPanel::difficultyEdited);
    connect(m_difficulty, &QComboBox::activated, this,
            [this](int index) { difficultyEdited(m_difficulty->itemText(index)); });
    // Build turns itself off after a build. Toggling "Allow Used Questions" re-enables it, as long
    // as sources and a difficulty are still chosen, so the pools can be rebuilt.
    connect(m_allowUsed, &QCheckBox::toggled, this, &PracticeQuizPanel::updateBuild);
    connect(m_build, &QPushButton::clicked, this, &PracticeQuizPanel::buildPool);
    // Only the quiz count takes part in Prepare's readiness, so only its handler re-checks
    // Prepare. The limit is worked out from the current pool size on every change.
    connect(m_countQuiz, &QSpinBox::valueChanged, this, [this] {
        countChanged(m_countQuiz, CountLimit(int(m_pools.quiz.size()), MaxDrawnQuiz));
        updatePrepare(false);
    });
    connect(m_countBonus, &QSpinBox::valueChanged, this,
            [this] { countChanged(m_countBonus, CountLimit(int(m_pools.bonus.size()), MaxDrawnBonus)); });
    connect(m_countTieBreaker, &QSpinBox::valueChanged, this, [this] {
        countChanged(m_countTieBreaker, CountLimit(int(m_pools.tieBreaker.size()), MaxDrawnTieBreaker));
    });
    // Leaving the title re-checks readiness and, when ready, moves focus straight to Prepare Quiz.
    core::LeaveCheck::attach(m_title, {}, [this](const QString&) { updatePrepare(true); });
    connect(m_prepare, &QPushButton::clicked, this, &PracticeQuizPanel::prepareQuiz);
    connect(m_copies, &QSpinBox::valueChanged, this, &PracticeQuizPanel::copiesChanged);
    connect(m_print, &QPushButton::clicked, this, &PracticeQuizPanel::printQuiz);
    connect(m_preview, &QPushButton::clicked, this, &PracticeQuizPanel::previewQuiz);
}

// Public so the owner can reset the panel before showing it again. The competition kind has no
// state to reset. The pools and drawn lists are not cleared here, but Prepare and Print stay off
// until the steps are redone.
void PracticeQuizPanel::open()
{
    if (m_kind != Kind::Practice)
        return;
    core::LeaveCheck::Pause pause;
    m_sources->clear();
    // Each line starts with a quiz code of QuizCodeLength characters, which buildPool cuts back
    // out of the selected lines.
    m_sources->addItems(QuestionBank(m_program.data()).QuizLines());
    m_difficulty->setCurrentIndex(-1);
    m_difficulty->clearEditText();
    for (QCheckBox* b : {m_allowUsed, m_includeAuthor, m_includeSource, m_includeHint, m_includeAnswerSpace,
                         m_printAnswers, m_printHints, m_saveQuiz})
        b->setChecked(false);
    m_title->clear();
    m_sourcesChosen = m_difficultyChosen = m_prepared = false;
    m_difficultyValue.clear();
    m_poolQuiz->clear();
    m_poolBonus->clear();
    m_poolTieBreaker->clear();
    for (QSpinBox* b : {m_countQuiz, m_countBonus, m_countTieBreaker, m_copies})
        b->setValue(0);
    m_build->setEnabled(false);
    m_prepare->setEnabled(false);
    setPrintEnabled(false);
    m_copies->setEnabled(false);
}

// The list allows several selections. Deselecting the last one turns Build off again.
void PracticeQuizPanel::sourcesClicked()
{
    m_sourcesChosen = !m_sources->selectedItems().isEmpty();
    updateBuild();
}

// Any edit first drops the chosen state, so Build goes off even for a refused value. Example:
// typing "7" calls RefuseEntry and leaves Build off, while "3" stores "3" and, with sources
// chosen, turns Build on. An empty field sends focus to Exit. m_difficultyValue keeps the last
// accepted text, but only the flag decides whether it is used.
void PracticeQuizPanel::difficultyEdited(const QString& text)
{
    m_difficultyChosen = false;
    if (text.isEmpty()) {
        m_exit->setFocus(Qt::TabFocusReason);
    } else if (!IsDifficulty(text)) {
        core::RefuseEntry(m_difficulty->lineEdit(),
                          QStringLiteral("The value for the difficulty field must be in the range of 1 to 5.  Please re-enter"));
    } else {
        m_difficultyValue = text;
        m_difficultyChosen = true;
    }
    updateBuild();
}

void PracticeQuizPanel::updateBuild()
{
    m_build->setEnabled(m_sourcesChosen && m_difficultyChosen);
}

// Codes are the first QuizCodeLength characters of each selected line. After showing the three
// pool sizes, Build goes off until sources, difficulty or "Allow Used" change.
void PracticeQuizPanel::buildPool()
{
    QStringList codes;
    for (QListWidgetItem* item : m_sources->selectedItems())
        codes.append(item->text().left(QuizCodeLength));
    m_pools = BuildQuestionPools(m_program.data(), codes, m_difficultyValue, m_allowUsed->isChecked());
    m_poolQuiz->setText(QString::number(m_pools.quiz.size()));
    m_poolBonus->setText(QString::number(m_pools.bonus.size()));
    m_poolTieBreaker->setText(QString::number(m_pools.tieBreaker.size()));
    m_build->setEnabled(false);
    applyLimits();
}

// Clamps to the new pools. Example: a quiz count of 10 with a new limit of 6 becomes 6, and
// countChanged lets it stand silently. Prepare is re-checked without moving focus, since the quiz
// count may have dropped to 0.
void PracticeQuizPanel::applyLimits()
{
    // A smaller pool lowers what was asked of the last one, without a complaint.
    m_clamping = true;
    m_countQuiz->setValue(std::min(m_countQuiz->value(), CountLimit(int(m_pools.quiz.size()), MaxDrawnQuiz)));
    m_countBonus->setValue(std::min(m_countBonus->value(), CountLimit(int(m_pools.bonus.size()), MaxDrawnBonus)));
    m_countTieBreaker->setValue(
        std::min(m_countTieBreaker->value(), CountLimit(int(m_pools.tieBreaker.size()), MaxDrawnTieBreaker)));
    m_clamping = false;
    updatePrepare(false);
}

// Keeps a count within 0..limit. Example: limit 8, typed 12, beeps and sets 8; typed -3 sets 0.
// The setValue here fires valueChanged again, and m_clamping makes that nested call return at
// once.
void PracticeQuizPanel::countChanged(QSpinBox* box, int limit)
{
    if (m_clamping)
        return;
    const int value = box->value();
    if (value >= 0 && value <= limit)
        return;
    Dialogs::beepOnce();
    m_clamping = true;
    box->setValue(value < 0 ? 0 : limit);
    m_clamping = false;
}

void PracticeQuizPanel::updatePrepare(bool moveOn)
{
    // Ready needs at least one quiz question and a title. Bonus and tie-breaker counts may stay 0.
    const bool ready = m_countQuiz->value() >= 1 && !m_title->text().isEmpty();
    m_prepare->setEnabled(ready);
    if (ready && moveOn)
        m_prepare->setFocus(Qt::TabFocusReason);
}

// Each press redraws all three kinds from the pools. The previous draws are discarded, and each
// new draw is marked in the data right after it is made.
void PracticeQuizPanel::prepareQuiz()
{
    m_copies->setEnabled(true);
    m_drawnQuiz.clear();
    m_drawnBonus.clear();
    m_drawnTieBreaker.clear();
    // Seeded from the clock before every draw, so two preparations need not draw the same
    // questions.
    platform::Random::seedFromClock();
    const auto below = [](int n) { return platform::Random::below(n); };
    core::DataMaster& data = m_program.data();
    m_drawnQuiz = DrawQuestions(m_pools.quiz, m_countQuiz->value(), below);
    MarkDrawn(data, m_drawnQuiz);
    m_drawnBonus = DrawQuestions(m_pools.bonus, m_countBonus->value(), below);
    MarkDrawn(data, m_drawnBonus);
    m_drawnTieBreaker = DrawQuestions(m_pools.tieBreaker, m_countTieBreaker->value(), below);
    MarkDrawn(data, m_drawnTieBreaker);
    // Prepare stays off until a count change or leaving the title re-enables it through
    // updatePrepare.
    m_prepare->setEnabled(false);
    m_prepared = true;
    // With no copies yet, Print waits until copiesChanged sees a positive value.
    if (m_copies->value() > 0) {
        setPrintEnabled(true);
        m_print->setFocus(Qt::TabFocusReason);
    }
}

// A negative entry beeps and is set to 0. That setValue re-enters this handler, which then turns
// Print off because the value is no longer positive.
void PracticeQuizPanel::copiesChanged()
{
    if (m_copies->value() < 0) {
        Dialogs::beepOnce();
        m_copies->setValue(0);
        return;
    }
    setPrintEnabled(m_prepared && m_copies->value() > 0);
}

void PracticeQuizPanel::setPrintEnabled(bool enabled)
{
    m_print->setEnabled(enabled);
    // Preview also needs a previewer callback; an empty std::function counts as false.
    m_preview->setEnabled(enabled && m_previewer);
}

SheetOptions PracticeQuizPanel::options() const
{
    SheetOptions o;
    o.author = m_includeAuthor->isChecked();
    o.source = m_includeSource->isChecked();
    o.hint = m_includeHint->isChecked();
    o.answerSpace = m_includeAnswerSpace->isChecked();
    return o;
}

// Reads the full questions for the drawn lists on every call, and stamps the current time each
// time. Job order follows SheetJobs: the question sheet once per copy, then the optional answer
// and hint sheets.
QList<SheetJob> PracticeQuizPanel::sheetJobs() const
{
    QuestionBank bank(m_program.data());
    DrawnQuiz quiz;
    quiz.title = m_title->text();
    quiz.quiz = bank.ReadQuestions(m_drawnQuiz);
    quiz.bonus = bank.ReadQuestions(m_drawnBonus);
    quiz.tieBreaker = bank.ReadQuestions(m_drawnTieBreaker);
    return SheetJobs(quiz, options(), platform::Clock::stampNow(), m_copies->value(), m_printAnswers->isChecked(),
                     m_printHints->isChecked());
}

// Does nothing until a quiz is prepared and a printer callback is set.
void PracticeQuizPanel::printQuiz()
{
    if (!m_prepared || !m_printer)
        return;
    m_printer(sheetJobs());
}

// Checks the copy count too, since SheetJobs would make no question sheet at 0 copies.
void PracticeQuizPanel::previewQuiz()
{
    if (!m_prepared || !m_previewer || m_copies->value() <= 0)
        return;
    m_previewer(sheetJobs());
}

} // namespace quiz
