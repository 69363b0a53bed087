/*
 * Runs the manual score entry of a contest: the user picks a class from the class list, ticks
 * levels, presses Build and then a group sort to list the class's contestants, and scores them one
 * at a time. Regular classes take a placing letter, scored against the class's official placing,
 * maximum and cuts. Other typed scores are checked against the class maximum, while questions,
 * identification and keep/cull classes get their score back from their own screens through
 * callbacks and the scored slots. A placing key or a handed-back score in auto advance starts a
 * single-shot timer, and flushPendingSave stores any waiting score before anything changes the
 * contestant, rebuilds the list, prints or leaves. storeScore writes the record and refreshes the
 * score column, and save then moves to the next row, opening it only in auto advance.
 */
#include "judging/ui/manualscoringpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/placingexplanation.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

// Indexed by level minus one; levels run from 1 to LevelCount in the loops below.
const char* const levelCaptions[LevelCount] = {"Senior Team",
                                               "Intermediate Team",
                                               "Junior Team",
                                               "Senior Individual",
                                               "Intermediate Individual",
                                               "Junior Individual",
                                               "Adult"};
// Indexed by sort id minus one; the ids 1 to 4 become the radio button ids and the sort passed to
// buildList.
const char* const sortCaptions[4] = {"True Team (Normal)", "Team Random", "Full Random", "Assigned"};

// Relies on the class type order: every type from CollegiateWoolClass to KeepCullClass, plus
// questions classes, is scored on its own screen, and selectContestant refuses them unless such a
// screen is attached.
bool scoredByOwnScreen(int type)
{
    return type == QuestionsClass || (type >= CollegiateWoolClass && type <= KeepCullClass);
}

} // namespace

// The parts are built before layOut places them, and connectControls runs last because it creates
// the auto-save timer the print buttons' handlers test.
ManualScoringPanel::ManualScoringPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* caption = core::PanelHeading(QStringLiteral("Scores..."), this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("contestHeader"));

    QGroupBox* boxes = buildRecordBoxes();
    buildSelectionGroups();
    QGroupBox* lettersBox = buildPlacingLegend();

    m_listCaption = new QLabel(this);
    m_listCaption->setObjectName(QStringLiteral("listCaption"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("mainList"));
    m_scoreCaption = new QLabel(QStringLiteral("Score"), this);
    m_scoreCaption->setObjectName(QStringLiteral("scoreCaption"));
    m_scoreColumn = new QListWidget(this);
    m_scoreColumn->setObjectName(QStringLiteral("scoreColumn"));
    m_scoreColumn->setFocusPolicy(Qt::NoFocus);
    m_scoreColumn->setSelectionMode(QAbstractItemView::NoSelection);
    m_scoreColumn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its own scroll bar is off because the list's scroll bar drives it, keeping each score on its
    // contestant's line.
    m_scoreColumn->setMaximumWidth(110);
    // The score column scrolls with the contestant list, line for line.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, m_scoreColumn->verticalScrollBar(),
            &QScrollBar::setValue);

    auto* note = new QLabel(
        QStringLiteral(
            "* Note: When typing in Placing Scores, press <Enter> when finished.  This will focus the "
            "[Save Score Record] button and you can press <Enter> a second time to save the score and "
            "advance to the next contestant automatically."),
        this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    buildButtons();
    layOut(caption, boxes, note, lettersBox);
    connectControls();
}

// The score record being entered, with the placing score and its explanation.
QGroupBox* ManualScoringPanel::buildRecordBoxes()
{
    auto* boxes = new QGroupBox(this);
    auto* form = new QFormLayout(boxes);
    m_scoreKeyBox = core::DisplayBox(QStringLiteral("scoreKey"), boxes);
    m_classKeyBox = core::DisplayBox(QStringLiteral("classKey"), boxes);
    m_className = core::DisplayBox(QStringLiteral("className"), boxes);
    m_classNum = core::DisplayBox(QStringLiteral("classNum"), boxes);
    m_classTypeBox = core::DisplayBox(QStringLiteral("classType"), boxes);
    m_contestantNum = core::DisplayBox(QStringLiteral("contestantNum"), boxes);
    m_contestantName = core::DisplayBox(QStringLiteral("contestantName"), boxes);
    // The placing score box is the only editable field here; the other boxes only display the
    // current record.
    m_entry = core::EntryBox(QStringLiteral("entry"), boxes, 80);
    m_hormel = core::DisplayBox(QStringLiteral("hormelScore"), boxes, 80);
    form->addRow(QStringLiteral("Score Record Key..."), m_scoreKeyBox);
    form->addRow(QStringLiteral("Class Key"), m_classKeyBox);
    form->addRow(QStringLiteral("Class Name"), m_className);
    form->addRow(QStringLiteral("Class Num"), m_classNum);
    form->addRow(QStringLiteral("Class Type"), m_classTypeBox);
    form->addRow(QStringLiteral("Contestant Num"), m_contestantNum);
    form->addRow(QStringLiteral("Contestant Name"), m_contestantName);
    form->addRow(QStringLiteral("*Placing Score"), m_entry);
    m_hormelCaption = new QLabel(QStringLiteral("Hormel Score"), boxes);
    form->addRow(m_hormelCaption, m_hormel);
    // Beside the score, so a contestant can be shown how the placing lost its points.
    m_explanation = new QLabel(boxes);
    m_explanation->setObjectName(QStringLiteral("placingExplanation"));
    m_explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_explanation->setFrameShape(QFrame::StyledPanel);
    m_explanation->setMargin(4);
    // Hidden until explain() produces text for a regular class.
    m_explanation->hide();
    form->addRow(m_explanation);
    m_count = new QLabel(QStringLiteral("Contestant Count: "), boxes);
    m_count->setObjectName(QStringLiteral("contestantCount"));
    form->addRow(m_count);
    return boxes;
}

// Which levels are listed, in which group order, and how contestants are chosen.
void ManualScoringPanel::buildSelectionGroups()
{
    m_levelGroup = new QGroupBox(QStringLiteral("Select Team(s)/Individual(s)..."), this);
    m_levelGroup->setObjectName(QStringLiteral("levelGroup"));
    auto* levelLayout = new QVBoxLayout(m_levelGroup);
    // m_levels is indexed by level number, so element 0 is never set and every loop here starts at
    // 1.
    for (int l = 1; l <= LevelCount; ++l) {
        auto* b = new QCheckBox(QString::fromLatin1(levelCaptions[l - 1]), m_levelGroup);
        b->setObjectName(QStringLiteral("level") + LevelCode(l));
        m_levels[std::size_t(l)] = b;
        levelLayout->addWidget(b);
        // Any change of the ticked levels goes through levelsChanged, which clears the chosen sort
        // so Build must be pressed again.
        connect(b, &QCheckBox::toggled, this, &ManualScoringPanel::levelsChanged);
    }
    m_build =
        core::NamedButton(QStringLiteral("Build Contestant List"), QStringLiteral("buildList"), m_levelGroup);
    levelLayout->addWidget(m_build);

    m_sortGroup = new QGroupBox(QStringLiteral("Select Group Sort..."), this);
    m_sortGroup->setObjectName(QStringLiteral("sortGroup"));
    m_sortButtons = new QButtonGroup(this);
    auto* sortLayout = new QVBoxLayout(m_sortGroup);
    for (int s = 1; s <= 4; ++s) {
        auto* b = new QRadioButton(QString::fromLatin1(sortCaptions[s - 1]), m_sortGroup);
        b->setObjectName(QStringLiteral("sort%1").arg(s));
        // The button id is the sort number; idClicked hands it straight to buildList.
        m_sortButtons->addButton(b, s);
        sortLayout->addWidget(b);
    }

    m_methodGroup = new QGroupBox(QStringLiteral("Contestant Selection Method..."), this);
    m_methodGroup->setObjectName(QStringLiteral("methodGroup"));
    auto* methodLayout = new QVBoxLayout(m_methodGroup);
    // Both radio buttons share the group box as parent, so checking one unchecks the other.
    m_manual = new QRadioButton(QStringLiteral("Manual Select"), m_methodGroup);
    m_manual->setObjectName(QStringLiteral("manualSelect"));
    m_auto = new QRadioButton(QStringLiteral("Auto Advance"), m_methodGroup);
    m_auto->setObjectName(QStringLiteral("autoAdvance"));
    m_start = core::NamedButton(QStringLiteral("Start"), QStringLiteral("start"), m_methodGroup);
    methodLayout->addWidget(m_manual);
    methodLayout->addWidget(m_auto);
    methodLayout->addWidget(m_start);
}

// A button a placing letter, typing it into the placing score.
QGroupBox* ManualScoringPanel::buildPlacingLegend()
{
    auto* lettersBox = new QGroupBox(QStringLiteral("Placings Legend"), this);
    auto* letterGrid = new QGridLayout(lettersBox);
    // Letters fill six rows per column, each letter with its order label beside it; for example i
    // = 7 gives row 0, column 1, so grid columns 2 and 3.
    for (int i = 1; i <= PlacingCount; ++i) {
        auto* b =
            core::NamedButton(PlacingLetter(i), QStringLiteral("letter") + PlacingLetter(i), lettersBox);
        // No focus, so clicking a letter does not pull focus off the entry; placingKey moves it to
        // Save itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(PlacingOrder(i));
        const int row = (i - 1) % 6, column = (i - 1) / 6;
        letterGrid->addWidget(b, row, column * 2);
        letterGrid->addWidget(new QLabel(PlacingOrder(i), lettersBox), row, column * 2 + 1);
        m_letters.push_back(b);
        // i is captured by value, so each button types its own letter.
        connect(b, &QPushButton::clicked, this, [this, i] { placingKey(PlacingLetter(i)); });
    }
    // Two Zero buttons share row 6, each spanning four grid columns: z = 1 starts at column 0, z =
    // 2 at column 4; both type "0".
    for (int z = 1; z <= 2; ++z) {
        auto* b = core::NamedButton(QStringLiteral("Zero  (0)"), QStringLiteral("zero%1").arg(z), lettersBox);
        b->setFocusPolicy(Qt::NoFocus);
        letterGrid->addWidget(b, 6, (z - 1) * 4, 1, 4);
        m_letters.push_back(b);
        connect(b, &QPushButton::clicked, this, [this] { placingKey(QStringLiteral("0")); });
    }
    return lettersBox;
}

void ManualScoringPanel::buildButtons()
{
    m_save = core::NamedButton(QStringLiteral("Save Score Record"), QStringLiteral("save"), this);
    m_delete = core::NamedButton(QStringLiteral("Delete Score Record"), QStringLiteral("delete"), this);
    m_scoreSelected =
        core::NamedButton(QStringLiteral("Score Selected Contestant"), QStringLiteral("scoreSelected"), this);
    m_reselect = core::NamedButton(QStringLiteral("Re-Select Class"), QStringLiteral("reselectClass"), this);
    m_printScores = core::NamedButton(QStringLiteral("Print Score List"), QStringLiteral("printScoreList"), this);
    m_printMissing = core::NamedButton(QStringLiteral("Print Missing Score List"),
                                       QStringLiteral("printMissingList"), this);
    // Both print buttons stay disabled until setReportStarter supplies a starter.
    m_printScores->setEnabled(false);
    m_printMissing->setEnabled(false);
    // kind = kind copies the pair's member into the lambda, because structured bindings cannot be
    // captured directly before C++20.
    for (auto [button, kind] : {std::pair{m_printScores, ReportKind::ScoreList},
                                std::pair{m_printMissing, ReportKind::MissingScoreList}})
        connect(button, &QPushButton::clicked, this, [this, kind = kind] {
            // A placing key pressed just before is saved now, as its timer would, and is in the list.
            if (m_autoSave->isActive())
                save();
            // Checked again here, since the starter can be replaced by an empty function after the
            // buttons were enabled.
            if (m_reportStarter)
                m_reportStarter(kind, {});
        });
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);
}

// Three columns share the width 3:2:4: record boxes and note, selection groups, then lists and
// legend; the action buttons sit in one row below.
void ManualScoringPanel::layOut(QLabel* caption, QGroupBox* boxes, QLabel* note, QGroupBox* lettersBox)
{
    auto* left = new QVBoxLayout;
    left->addWidget(boxes);
    left->addWidget(note);
    left->addStretch(1);
    auto* groups = new QVBoxLayout;
    groups->addWidget(m_levelGroup);
    groups->addWidget(m_sortGroup);
    groups->addWidget(m_methodGroup);
    groups->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(m_listCaption, 0, 0);
    lists->addWidget(m_scoreCaption, 0, 1);
    lists->addWidget(m_list, 1, 0);
    lists->addWidget(m_scoreColumn, 1, 1);
    // Only the contestant list stretches, so the score column keeps its narrow width.
    lists->setColumnStretch(0, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(lists, 1);
    right->addWidget(lettersBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(groups, 2);
    columns->addLayout(right, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_save, m_delete, m_scoreSelected, m_reselect, m_printScores, m_printMissing, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_header);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

// The timers, Enter and leaving in the placing score, and the buttons.
void ManualScoringPanel::connectControls()
{
    // A placing key or a handed-back score in auto advance starts this timer; storeScore stops it,
    // so isActive() means a score is still waiting to be stored.
    m_autoSave = new QTimer(this);
    m_autoSave->setSingleShot(true);
    m_autoSave->setInterval(AutoSaveDelayMs);
    connect(m_autoSave, &QTimer::timeout, this, &ManualScoringPanel::save);
    // After a regular class list is built, this opens the current row once the delay passes,
    // unless the class list is showing again by then.
    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(StartDelayMs);
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        if (m_list->currentRow() >= 0 && !m_showingClasses) selectContestant(m_list->currentRow());
    });

    // entryLeft receives the entry's text when focus leaves the placing score box.
    core::LeaveCheck::attach(m_entry, {}, [this](const QString& text) { entryLeft(text); });
    core::EnterMovesFocus::install(this);
    // Enter in a typed score goes to the save button; leaving the box checks the score first.
    core::EnterMovesFocus::setNext(m_entry, [this]() -> QWidget* {
        if (m_scoreKey.isEmpty()) return nullptr;
        m_save->setEnabled(true);
        return m_save;
    });
    // After the shared Enter handling so that a placing class can ignore Enter.
    m_entry->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, &ManualScoringPanel::lineClicked);
    connect(m_build, &QPushButton::clicked, this, &ManualScoringPanel::buildClicked);
    // Choosing a sort builds the list at once with that sort id.
    connect(m_sortButtons, &QButtonGroup::idClicked, this, &ManualScoringPanel::buildList);
    connect(m_manual, &QRadioButton::clicked, this, [this] {
        m_autoAdvance = false;
        m_start->setEnabled(false);
    });
    connect(m_auto, &QRadioButton::clicked, this, [this] {
        m_autoAdvance = true;
        m_start->setEnabled(true);
    });
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (m_list->currentRow() >= 0 && !m_showingClasses) selectContestant(m_list->currentRow());
    });
    connect(m_scoreSelected, &QPushButton::clicked, this, [this] {
        if (m_list->currentRow() >= 0 && !m_showingClasses) selectContestant(m_list->currentRow());
    });
    connect(m_save, &QPushButton::clicked, this, &ManualScoringPanel::save);
    connect(m_delete, &QPushButton::clicked, this, &ManualScoringPanel::deleteScore);
    // Re-Select Class returns to the class list through open(), which first stores a waiting
    // score.
    connect(m_reselect, &QPushButton::clicked, this, &ManualScoringPanel::open);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // A waiting placing key is stored before the exit is announced.
        flushPendingSave();
        emit exitRequested();
    });
}

QString ManualScoringPanel::notValidMessage()
{
    return QStringLiteral("Entered Score is not valid for Class Type.");
}

QString ManualScoringPanel::exceedsMessage()
{
    return QStringLiteral("Score assigned exceeds Class Maximum Points.");
}

QString ManualScoringPanel::deleteQuestion()
{
    return QStringLiteral("Confirm deleting selected score.");
}

// Shown by selectContestant when a class type scored on its own screen has no screen attached for
// it.
QString ManualScoringPanel::laterScoringMessage(int classType)
{
    return QStringLiteral("The scoring screen of %1 classes comes in a later version of this build.")
        .arg(ClassTypeName(classType));
}

// Resets the screen to class selection. The pending save is flushed first because storeScore needs
// the score key and contestant list that are cleared below; the leave check is paused for the rest
// of the method.
void ManualScoringPanel::open()
{
    flushPendingSave();
    core::LeaveCheck::Pause pause;
    m_startTimer->stop();
    m_header->setText(m_contest.key + QStringLiteral("   ") + m_contest.title);
    m_scoreKeyBox->setText(m_contest.key);
    for (QLineEdit* b : {m_classKeyBox, m_className, m_classNum, m_classTypeBox, m_contestantNum,
                         m_contestantName, m_entry, m_hormel})
        b->clear();
    m_classKey.clear();
    m_classType = 0;
    m_scoreKey.clear();
    m_contestants.clear();
    m_showingClasses = true;
    m_listCaption->setText(QStringLiteral("Select Class..."));
    m_list->clear();
    // Each class line starts with the class key; selectClass takes its first ClassKeyLength
    // characters.
    m_list->addItems(ClassLines(m_program.data(), m_contest.key));
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    m_scoreSelected->setEnabled(false);
    m_levelGroup->setEnabled(false);
    for (int l = 1; l <= LevelCount; ++l) {
        // The blocker keeps unchecking from reaching levelsChanged for each box.
        const QSignalBlocker block(m_levels[std::size_t(l)]);
        m_levels[std::size_t(l)]->setChecked(false);
    }
    clearSorts(false);
    m_build->setEnabled(false);
    m_scoreCaption->hide();
    m_scoreColumn->hide();
    m_scoreColumn->clear();
    m_hormelCaption->hide();
    m_hormel->hide();
    explain();
    m_count->setText(QStringLiteral("Contestant Count: "));
    m_manual->setChecked(true);
    m_autoAdvance = false;
    m_start->setEnabled(false);
    m_methodGroup->setEnabled(false);
    setLettersEnabled(false);
    m_list->setFocus();
}

void ManualScoringPanel::setLettersEnabled(bool enabled)
{
    for (QPushButton* b : m_letters)
        b->setEnabled(enabled);
}

void ManualScoringPanel::clearSorts(bool enabled)
{
    core::UncheckAll(m_sortButtons);
    for (QAbstractButton* b : m_sortButtons->buttons())
        b->setEnabled(enabled);
}

void ManualScoringPanel::lineClicked(QListWidgetItem* item)
{
    if (m_showingClasses)
        selectClass(item->text());
    else
        selectContestant(m_list->row(item));
}

// Loads the clicked class: its key, name, type, maximum points, official placing and three cut
// values feed the later scoring of placings. An unknown key returns after the levels and sorts
// were reset but before the level group is enabled.
void ManualScoringPanel::selectClass(const QString& line)
{
    core::DataMaster& data = m_program.data();
    for (int l = 1; l <= LevelCount; ++l) {
        const QSignalBlocker block(m_levels[std::size_t(l)]);
        m_levels[std::size_t(l)]->setChecked(false);
    }
    clearSorts(false);
    m_manual->setChecked(true);
    m_start->setEnabled(false);
    m_build->setEnabled(false);
    const QString key = line.left(ClassKeyLength);
    if (!data.FindRecord(core::Clas, key)) return;
    m_classKey = key;
    m_classKeyBox->setText(key);
    // The class number is the part of the class key after the contest key.
    m_classNum->setText(key.mid(ContestKeyLength));
    m_className->setText(data.ReadField(core::Clas, ClasField::Title));
    m_classMax = data.ReadFieldInt(core::Clas, ClasField::PointValue);
    m_classType = data.ReadFieldInt(core::Clas, ClasField::TypeCopy);
    m_classTypeBox->setText(ClassTypeName(m_classType));
    m_hormelCaption->setVisible(m_classType == RegularClass);
    m_hormel->setVisible(m_classType == RegularClass);
    if (m_classType == RegularClass || m_classType == ReasonsClass || m_classType == IdentificationClass)
        m_autoAdvance = true;
    m_official = data.ReadField(core::Clas, ClasField::OfficialResult);
    // The three cuts are stored at indices 0 to 2 and passed whole to ScorePlacing and
    // ExplainPlacing.
    for (int n = 1; n <= 3; ++n)
        m_cuts[std::size_t(n - 1)] = CutValue(data.ReadField(core::Clas, ClasField::cut(n)));
    // Placing letters only apply to regular classes; other types type a number or use their own
    // screen.
    setLettersEnabled(m_classType == RegularClass);
    m_levelGroup->setEnabled(true);
    explain();
}

// Build is enabled while at least one level is ticked; the sort is cleared so that a changed level
// set always needs Build and a new sort.
void ManualScoringPanel::levelsChanged()
{
    bool any = false;
    for (int l = 1; l <= LevelCount; ++l)
        any = any || m_levels[std::size_t(l)]->isChecked();
    m_build->setEnabled(any);
    clearSorts(false);
}

// Only enables the sorts and records the ticked level codes; the list itself is built when a sort
// is clicked.
void ManualScoringPanel::buildClicked()
{
    clearSorts(true);
    m_levelCodes.clear();
    for (int l = 1; l <= LevelCount; ++l)
        if (m_levels[std::size_t(l)]->isChecked()) m_levelCodes << LevelCode(l);
}

// Replaces the contestant list, so a waiting score is flushed first: storeScore indexes
// m_contestants by m_row.
void ManualScoringPanel::buildList(int sort)
{
    flushPendingSave();
    core::LeaveCheck::Pause pause;
    m_sort = sort;
    m_contestants = BuildContestants(m_program.data(), m_classKey, m_levelCodes, sort, m_classType);
    m_showingClasses = false;
    m_listCaption->setText(QStringLiteral("Select Contestant..."));
    m_list->clear();
    m_scoreColumn->clear();
    for (const ScoringContestant& c : m_contestants) {
        m_list->addItem(c.line);
        m_scoreColumn->addItem(c.scoreColumn);
    }
    // Example: 12 built contestants show "Contestant Count: 12".
    m_count->setText(QStringLiteral("Contestant Count: ") + QString::number(m_contestants.size()));
    m_methodGroup->setEnabled(!m_contestants.empty());
    for (QLineEdit* b : {m_contestantNum, m_contestantName, m_entry, m_hormel})
        b->clear();
    m_scoreKey.clear();
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    m_scoreCaption->show();
    m_scoreColumn->show();
    // With no contestants nothing is selected and the method group stays disabled.
    if (m_contestants.empty()) return;
    m_list->setCurrentRow(0);
    // A regular class opens the first contestant on its own after the start delay; other types
    // wait for Score Selected, Start or a click.
    if (m_classType == RegularClass) {
        setLettersEnabled(true);
        m_startTimer->start();
    } else {
        m_scoreSelected->setEnabled(true);
    }
}

// Makes row the current contestant and loads or creates its score record; special types open their
// own screen first and stop if that screen refuses.
void ManualScoringPanel::selectContestant(int row)
{
    // Out-of-range rows, including -1 from an empty selection, are ignored.
    if (row < 0 || row >= int(m_contestants.size())) return;
    // The placing key of the contestant scored until now is stored before another one is current.
    flushPendingSave();
    core::LeaveCheck::Pause pause;
    core::DataMaster& data = m_program.data();
    m_row = row;
    m_list->setCurrentRow(row);
    const ScoringContestant& c = m_contestants[std::size_t(row)];
    m_scoreKey = c.scoreKey;
    m_scoreKeyBox->setText(m_scoreKey);
    // The contestant number is the line's first four characters and the name starts at its
    // seventh.
    m_contestantNum->setText(c.line.left(4));
    m_contestantName->setText(c.line.mid(6));
    m_save->setEnabled(false);
    // Answers handed back for the previous contestant must not be written with this one's score.
    m_questionAnswers.reset();
    m_identAnswers.reset();
    // The identification screen is used only when both callbacks are set and the type is one the
    // screen accepts.
    const bool identScreen = IsIdentificationType(m_classType) && m_identificationScreen &&
                             m_identificationTakes && m_identificationTakes(m_classType);
    if (m_classType == QuestionsClass && m_openQuestions) {
        // A false return stops here, before any score record is found or added.
        if (!m_openQuestions(m_scoreKey, c.line.mid(6))) return;
    } else if (identScreen) {
        if (!m_identificationScreen(m_classType, m_scoreKey, c.line.mid(6))) return;
    } else if (scoredByOwnScreen(m_classType) && !(m_classType == KeepCullClass && m_keepCullScreen)) {
        // The type's own scoring screen hands back entry and score; without it nothing is stored.
        Dialogs::information(laterScoringMessage(m_classType));
        return;
    }
    // An existing record fills entry and score; otherwise an empty score record is added at once,
    // so opening a contestant creates its record even if nothing is saved.
    if (data.FindRecord(core::Scor, m_scoreKey)) {
        m_entry->setText(data.ReadField(core::Scor, ScorField::Entry));
        m_scoreText = data.ReadField(core::Scor, ScorField::Score);
        m_hormel->setText(m_scoreText);
        m_delete->setEnabled(true);
    } else {
        data.AddRecord(core::Scor, m_scoreKey);
        m_entry->clear();
        m_hormel->clear();
        m_scoreText.clear();
        m_delete->setEnabled(false);
    }
    explain();
    if (m_classType == QuestionsClass || identScreen) return; // its own screen is shown
    if (m_classType == KeepCullClass) {
        // Reached only with a keep/cull screen set, since without one the type is refused above;
        // the score comes back through keepCullScored.
        m_keepCullScreen(m_classKey, m_contestantNum->text(), m_contestantName->text(), m_scoreKey);
        return;
    }
    // Focus goes to the entry for identification classes or an empty entry; a filled entry keeps
    // focus where it was.
    if (m_classType == IdentificationClass || m_entry->text().isEmpty()) m_entry->setFocus();
}

// For regular classes every key with text is taken here: Enter is swallowed, Tab and Backtab pass
// on, and any other key becomes a placing key or a beep.
bool ManualScoringPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_entry || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (m_classType == RegularClass) {
        if (enter) return true;
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QWidget::eventFilter(watched, event);
        // Only the first character counts and it is upper-cased, so a lower-case letter is taken
        // as its capital.
        const QString letter = core::UpperCaseAscii(text.left(1));
        if (letter == QLatin1String("0") || PlacingIndex(letter))
            placingKey(letter);
        else {
            Dialogs::beepOnce();
            // The pending save takes the box's text: a stray key must not blank the letter.
            if (!m_autoSave->isActive()) m_entry->clear();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Types a placing letter or "0" into the entry and scores it. Zero scores 0 without consulting the
// official; a letter is scored against the official placing, maximum and cuts.
void ManualScoringPanel::placingKey(const QString& key)
{
    if (m_scoreKey.isEmpty() || m_classType != RegularClass) return;
    m_entry->setText(key);
    if (key == QLatin1String("0")) {
        m_scoreText = QStringLiteral("0");
        m_hormel->setText(m_scoreText);
    } else {
        const PlacingScore s = ScorePlacing(key, m_official, RegularClass, m_classMax, m_cuts);
        if (s.outcome == PlacingScore::Invalid) {
            Dialogs::refuse(notValidMessage());
            return;
        }
        // Without an official placing the letter is stored unscored; saving the placing scores it.
        m_scoreText = s.outcome == PlacingScore::Valid ? QString::number(s.score) : QString();
        m_hormel->setText(m_scoreText);
    }
    explain();
    m_save->setEnabled(true);
    m_save->setFocus();
    // The score is stored after AutoSaveDelayMs unless Save, a flush or a contestant change stores
    // it sooner.
    m_autoSave->start();
}

// Checks a typed score of a non-regular class when its box is left. An empty box clears the score
// and enables Save, so an empty score can be stored.
void ManualScoringPanel::entryLeft(const QString& text)
{
    if (m_classType == RegularClass || m_scoreKey.isEmpty()) return;
    if (text.isEmpty()) {
        m_scoreText.clear();
        m_save->setEnabled(true);
        m_save->setFocus();
        return;
    }
    bool ok = false;
    // Example: " 07" converts to 7 and is stored as "7".
    const int value = text.trimmed().toInt(&ok);
    core::LeaveCheck::Pause pause;
    if (!ok) {
        Dialogs::error(core::ConversionMessage(text));
        m_save->setEnabled(false);
        m_entry->setFocus();
        return;
    }
    // The range is 0 to the class maximum inclusive: with a maximum of 50, 51 gets the exceeds
    // message and -1 the not-valid one.
    if (value > m_classMax || value < 0) {
        core::RefuseEntry(m_entry, {});
        Dialogs::error(value < 0 ? notValidMessage() : exceedsMessage());
        m_save->setEnabled(false);
        m_entry->setFocus();
        return;
    }
    m_scoreText = QString::number(value);
    m_hormel->setText(m_scoreText);
}

// Writes the current contestant's entry and score; false when nothing could be stored.
bool ManualScoringPanel::storeScore()
{
    m_autoSave->stop();
    if (m_scoreKey.isEmpty() || m_row < 0 || !m_save->isEnabled()) return false;
    // Keep/cull choices come scored from their screen.
    // Keep/cull choices and identification scores come scored from their screens.
    if (m_classType != RegularClass && m_classType != KeepCullClass && !IsIdentificationType(m_classType) &&
        !m_entry->text().isEmpty()) {
        // A typed score not yet taken from its box is checked first.
        bool ok = false;
        const int value = m_entry->text().trimmed().toInt(&ok);
        // entryLeft is reused for its error message, focus return and disabling of Save.
        if (!ok || value < 0 || value > m_classMax) {
            entryLeft(m_entry->text());
            return false;
        }
        m_scoreText = QString::number(value);
    }
    const QString entry = m_entry->text();
    // Questions and identification scores are written with their answers only when answers were
    // handed back; otherwise the plain entry and score are written.
    if (m_classType == QuestionsClass && m_questionAnswers)
        WriteQuestionsScore(m_program.data(), m_scoreKey, m_scoreText.toInt(), *m_questionAnswers);
    else if (IsIdentificationType(m_classType) && m_identAnswers)
        WriteIdentScore(m_program.data(), m_scoreKey, m_classType, m_scoreText.toInt(), &*m_identAnswers);
    else
        WriteScore(m_program.data(), m_scoreKey, entry, m_scoreText);
    m_questionAnswers.reset();
    m_identAnswers.reset();
    m_save->setEnabled(false);
    // The contestant's line in the score column is rebuilt from what was just written.
    m_contestants[std::size_t(m_row)].scoreColumn = ScoreColumnLine(entry, m_scoreText, m_classType);
    if (QListWidgetItem* item = m_scoreColumn->item(m_row))
        item->setText(m_contestants[std::size_t(m_row)].scoreColumn);
    // The contest's scores flag turns on with its first stored score, and contestChanged is
    // emitted only then.
    if (!m_contest.presence.scores) {
        m_contest.presence.scores = true;
        emit contestChanged();
    }
    return true;
}

// A placing key waits a moment before it is saved; whatever changes the current contestant or
// leaves the screen stores it first, without moving on (the caller decides what comes next).
void ManualScoringPanel::flushPendingSave()
{
    // Nothing happens unless a timed save is waiting.
    if (m_autoSave->isActive()) storeScore();
}

void ManualScoringPanel::hideEvent(QHideEvent* event)
{
    // Once the exit sequence runs the tables are closed.
    if (!m_program.closing) flushPendingSave();
    QWidget::hideEvent(event);
}

// Stores the score, then moves on. After the last row the selection, score key and row are
// cleared, so keys and Enter do nothing until another contestant is picked; for example, with 10
// contestants row 9 ends here.
void ManualScoringPanel::save()
{
    if (!storeScore()) return;
    if (m_row + 1 >= int(m_contestants.size())) {
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
        if (m_classType == RegularClass) setLettersEnabled(false);
        m_scoreKey.clear();
        m_row = -1;
        m_reselect->setFocus();
        return;
    }
    const int next = m_row + 1;
    m_list->setCurrentRow(next);
    // In manual selection the next row is only highlighted, for Score Selected or a click.
    if (m_autoAdvance) selectContestant(next);
}

// Deletes the current contestant's record after a confirmation, then rebuilds the list with the
// same sort, which clears the current contestant.
void ManualScoringPanel::deleteScore()
{
    flushPendingSave(); // a No keeps the letter just pressed
    if (m_scoreKey.isEmpty()) return;
    Dialogs::beepOnce();
    if (!Dialogs::confirm(deleteQuestion())) return;
    m_program.data().DeleteRecord(core::Scor, m_scoreKey);
    m_delete->setEnabled(false);
    buildList(m_sort);
    // The rebuilt list keeps its sort shown as checked.
    if (QAbstractButton* b = m_sortButtons->button(m_sort)) b->setChecked(true);
}

// The callback opens the questions screen for a score key and contestant name; false stops
// selectContestant.
void ManualScoringPanel::setQuestionsScreen(std::function<bool(const QString&, const QString&)> open)
{
    m_openQuestions = std::move(open);
}

// Takes the questions screen's score and answers; auto advance saves after the timer, otherwise it
// saves and moves on at once.
void ManualScoringPanel::questionsScored(int score, const QuestionAnswers& answers)
{
    if (m_scoreKey.isEmpty() || m_classType != QuestionsClass) return;
    m_scoreText = QString::number(score);
    m_entry->setText(m_scoreText);
    m_hormel->setText(m_scoreText);
    m_questionAnswers = answers;
    m_save->setEnabled(true);
    if (m_autoAdvance)
        m_autoSave->start();
    else
        save();
}

// Falls back to manual selection, so no next contestant is opened automatically.
void ManualScoringPanel::specialScoringCancelled()
{
    m_autoAdvance = false;
    m_manual->setChecked(true);
    m_start->setEnabled(false);
}

// The entry holds the keep/cull choices text and the score goes in the score text; storing follows
// the same auto-advance rule as the questions score.
void ManualScoringPanel::keepCullScored(const QString& choices, int score)
{
    if (m_scoreKey.isEmpty() || m_classType != KeepCullClass) return;
    m_entry->setText(choices);
    m_scoreText = QString::number(score);
    m_hormel->setText(m_scoreText);
    m_save->setEnabled(true);
    if (m_autoAdvance)
        m_autoSave->start();
    else
        save();
}

void ManualScoringPanel::setIdentificationScreen(IdentificationScreen open, std::function<bool(int)> takes)
{
    m_identificationScreen = std::move(open);
    m_identificationTakes = std::move(takes);
}

// Same path as questionsScored, for any identification type, keeping the answer grid for
// storeScore.
void ManualScoringPanel::identificationScored(int score, const IdentGrid& answers)
{
    if (m_scoreKey.isEmpty() || !IsIdentificationType(m_classType)) return;
    m_scoreText = QString::number(score);
    m_entry->setText(m_scoreText);
    m_hormel->setText(m_scoreText);
    m_identAnswers = answers;
    m_save->setEnabled(true);
    if (m_autoAdvance)
        m_autoSave->start();
    else
        save();
}

// Returns the explanation text currently shown, empty when none applies.
QString ManualScoringPanel::explanation() const
{
    return m_explanation->text();
}

// Only a regular class with a current contestant gets an explanation of its placing; otherwise the
// label empties and hides, and the Hormel score's tooltip repeats the same text.
void ManualScoringPanel::explain()
{
    const QString text = m_classType == RegularClass && !m_scoreKey.isEmpty()
                             ? ExplainPlacing(m_entry->text(), m_official, m_classMax, m_cuts).text()
                             : QString();
    m_explanation->setText(text);
    m_explanation->setVisible(!text.isEmpty());
    m_hormel->setToolTip(text);
}

// Both print buttons are enabled exactly when the starter is not empty.
void ManualScoringPanel::setReportStarter(ReportStarter starter)
{
    m_reportStarter = std::move(starter);
    m_printScores->setEnabled(bool(m_reportStarter));
    m_printMissing->setEnabled(bool(m_reportStarter));
}

} // namespace judging
