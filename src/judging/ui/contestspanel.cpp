/*
 * Maintains contest records in the Cont table together with the program's selected contest. The
 * left list shows either the known contests or, after "Enter New Contest", the contest codes a new
 * contest can be made from, and m_mode decides what chooseLine() does with a click. Choosing a
 * known contest reads it into the boxes and into m_contest; choosing a code adds a contest keyed
 * by the code and today's date. Each box from Title on is written to the record named by
 * m_shownKey as it is left, and copied into m_contest only while that record is the selected
 * contest. contestChanged() is emitted after the selected contest is cleared, made, chosen or
 * deleted.
 */
#include "judging/ui/contestspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {
// Both tables are indexed by box number starting at 1; entry 0 is an empty placeholder, so
// boxNames[n] and boxCaptions[n] belong to m_boxes[n].
const char* const boxNames[ContestBoxCount + 1] = {
    "",           "code",          "title",         "date",         "location",         "maxMembers",
    "scoresSaved", "seniorTeams",  "intermediateTeams", "juniorTeams", "seniorIndividuals",
    "intermediateIndividuals", "juniorIndividuals", "adults", "assignedGroups", "keepCull", "cardClasses"};
const char* const boxCaptions[ContestBoxCount + 1] = {"",
                                                      "Code",
                                                      "Title",
                                                      "Date",
                                                      "Location",
                                                      "Max Members per Team (1..20)",
                                                      "Number of Scores Saved During Judging.",
                                                      "Senior Teams",
                                                      "Intermediate Teams",
                                                      "Junior Teams",
                                                      "Senior Individuals",
                                                      "Intermediate Individuals",
                                                      "Junior Individuals",
                                                      "Adults",
                                                      "Assigned Groups",
                                                      "Animals / Pens in Keep - Cull Classes",
                                                      "Number of Classes"};

// Adds a framed caption and its wrapped text to `into` and returns the caption, which boldNote()
// later makes bold or plain.
QLabel* noteBox(const QString& caption, const QString& text, const char* name, QVBoxLayout* into, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    auto* title = new QLabel(caption, frame);
    title->setObjectName(QString::fromLatin1(name));
    auto* body = new QLabel(text, frame);
    body->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(body);
    into->addWidget(frame);
    return title;
}
} // namespace

ContestsPanel::ContestsPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* caption = core::PanelHeading(QStringLiteral("Contests..."), this);

    m_listContests = core::NamedButton(QStringLiteral("List Contests"), QStringLiteral("listContests"), this);
    m_enterNew = core::NamedButton(QStringLiteral("Enter New Contest"), QStringLiteral("enterNewContest"), this);
    m_listHeading = new QLabel(QStringLiteral("Known Contests..."), this);
    m_listHeading->setObjectName(QStringLiteral("listHeading"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("contestList"));
    m_list->setMinimumWidth(250);

    // Indexed like m_boxes, so slot 0 stays null.
    std::array<QLabel*, ContestBoxCount + 1> labels{};
    for (int n = 1; n <= ContestBoxCount; ++n) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxNames[n]));
        // Number boxes get a fixed narrow width; the text boxes are sized below.
        if (IsNumberBox(n))
            box->setFixedWidth(64);
        m_boxes[std::size_t(n)] = box;
        labels[std::size_t(n)] = new QLabel(QString::fromLatin1(boxCaptions[n]), this);
        labels[std::size_t(n)]->setBuddy(box);
    }
    // The code box is read-only because its text is the record key, set only by createContest() or
    // selectContest(); no leave check is attached to it.
    m_boxes[CodeBox]->setReadOnly(true);
    m_boxes[CodeBox]->setMaximumWidth(110);
    m_boxes[DateBox]->setMaximumWidth(110);
    // The two long captions wrap, so Title and Location keep a usable width on a 1280 screen.
    for (int n : {int(MaxMembersBox), int(ScoresSavedBox)})
        labels[std::size_t(n)]->setWordWrap(true);
    m_boxes[TitleBox]->setMinimumWidth(200);
    m_boxes[LocationBox]->setMinimumWidth(200);
    // The check box is not stored on leaving; only save() writes it to the record.
    m_useSupportData = new QCheckBox(QStringLiteral("Access Kestrow! Data (If present)"), this);
    m_useSupportData->setObjectName(QStringLiteral("useSupportData"));

    auto* general = new QGroupBox(QStringLiteral("Contest"), this);
    auto* generalGrid = new QGridLayout(general);
    int row = 0;
    // The boxes stand in the order Enter walks them: down this column, then down the next.
    for (int n : {int(CodeBox), int(TitleBox), int(DateBox), int(LocationBox), int(MaxMembersBox),
                  int(ScoresSavedBox)}) {
        generalGrid->addWidget(labels[std::size_t(n)], row, 0);
        generalGrid->addWidget(m_boxes[std::size_t(n)], row++, 1);
    }
    // The check box spans both grid columns, under the last box.
    generalGrid->addWidget(m_useSupportData, row++, 0, 1, 2);
    generalGrid->setRowStretch(row, 1);
    generalGrid->setColumnStretch(1, 1);

    auto* entries = new QGroupBox(QStringLiteral("Entries and Classes"), this);
    auto* entriesGrid = new QGridLayout(entries);
    row = 0;
    // This group takes every box from SeniorTeamsBox through CardClassesBox, in their enum order.
    for (int n = SeniorTeamsBox; n <= CardClassesBox; ++n) {
        entriesGrid->addWidget(labels[std::size_t(n)], row, 0);
        entriesGrid->addWidget(m_boxes[std::size_t(n)], row++, 1);
    }
    entriesGrid->setRowStretch(row, 1);

    QGroupBox* counts = buildRecordCounts();

    auto* notes = new QVBoxLayout;
    m_individualNotes = noteBox(
        QStringLiteral("Individual Only Contests Notes..."),
        QStringLiteral("A contest with individual contestants only must still have values in [Max Members per Team] "
                       "and [Number of Scores Saved]. [Max Members per Team] is how many individuals one entry holds "
                       "when the entries are made."),
        "individualNotes", notes, this);
    m_groupNotes = noteBox(QStringLiteral("Assigned Groups Information Notes..."),
                           QStringLiteral("The number of assigned groups must be set here before any entries are made. "
                                          "Enter 0 if assigned groups are not used."),
                           "groupNotes", notes, this);
    m_classNotes = noteBox(QStringLiteral("Number of Classes Notes..."),
                           QStringLiteral("The number of classes for which scanner score cards can be printed before "
                                          "the classes themselves are defined."),
                           "classNotes", notes, this);
    notes->addStretch(1);
    // The order matters: eventFilter() maps index 3 (Assigned Groups) and index 4 (Number of
    // Classes) to their own notes, and every other label to the individual notes.
    m_noteLabels = {labels[SeniorIndividualsBox], labels[IntermediateIndividualsBox], labels[JuniorIndividualsBox],
                    labels[AssignedGroupsBox], labels[CardClassesBox]};
    for (QLabel* l : m_noteLabels)
        l->installEventFilter(this);

    m_save = core::NamedButton(QStringLiteral("Save / Update Contest Data"), QStringLiteral("saveContest"), this);
    m_printButton = core::NamedButton(QStringLiteral("Print Contest Parameters"), QStringLiteral("printParameters"), this);
    m_delete = core::NamedButton(QStringLiteral("Delete Selected Contest"), QStringLiteral("deleteContest"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    layOut(caption, general, entries, counts, notes);
    connectControls();
    // open() runs last, after the buttons exist and are connected, because it disables and focuses
    // them.
    open();
}

// How many records of each table the chosen contest has.
QGroupBox* ContestsPanel::buildRecordCounts()
{
    auto* counts = new QGroupBox(QStringLiteral("Contest Record Counts:"), this);
    counts->setObjectName(QStringLiteral("recordCounts"));
    auto* countsGrid = new QGridLayout(counts);
    // The order of these boxes must match the order of the tables in showCounts().
    const char* const countNames[5] = {"countTeams", "countClasses", "countAwards", "countScores", "countCalculations"};
    const char* const countCaptions[5] = {"Teams", "Classes", "Awards", "Scores", "Calculations"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = core::DisplayBox(QString::fromLatin1(countNames[i]), counts, 80);
        m_counts[std::size_t(i)] = box;
        countsGrid->addWidget(new QLabel(QString::fromLatin1(countCaptions[i]), counts), i, 0);
        countsGrid->addWidget(box, i, 1);
    }
    return counts;
}

void ContestsPanel::layOut(QLabel* caption, QGroupBox* general, QGroupBox* entries, QGroupBox* counts, QVBoxLayout* notes)
{
    auto* listColumn = new QVBoxLayout;
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_listContests);
    listButtons->addWidget(m_enterNew);
    listColumn->addLayout(listButtons);
    listColumn->addWidget(m_listHeading);
    listColumn->addWidget(m_list, 1);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(counts);
    rightColumn->addLayout(notes, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn, 3);
    columns->addWidget(general, 4);
    columns->addWidget(entries, 3);
    columns->addLayout(rightColumn, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_save, m_printButton, m_delete, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

// Enter walks the boxes in their order, whatever the columns; each box is stored as it is left.
void ContestsPanel::connectControls()
{
    // Tab order follows the box numbers, 1 through ContestBoxCount, and then the check box.
    for (int n = 1; n < ContestBoxCount; ++n)
        setTabOrder(m_boxes[std::size_t(n)], m_boxes[std::size_t(n + 1)]);
    setTabOrder(m_boxes[CardClassesBox], m_useSupportData);
    // Leave checks start at TitleBox, so the read-only code box never writes; storeBox() writes
    // nothing while no record is shown.
    for (int n = TitleBox; n <= ContestBoxCount; ++n)
        core::LeaveCheck::attach(m_boxes[std::size_t(n)], {}, [this, n](const QString& text) { storeBox(n, text); });
    core::OnEntering(m_boxes[DateBox], [this] {
        // A stored date stays; only an empty box takes today's.
        if (m_boxes[DateBox]->text().isEmpty())
            m_boxes[DateBox]->setText(platform::Clock::shortDate(platform::Clock::today()));
    });
    core::EnterMovesFocus::install(this);
    // Enter from the last box goes to Exit instead of the check box.
    core::EnterMovesFocus::setNext(m_boxes[CardClassesBox], [this] { return m_exit; });

    connect(m_listContests, &QPushButton::clicked, this, &ContestsPanel::listContests);
    connect(m_enterNew, &QPushButton::clicked, this, &ContestsPanel::enterNewContest);
    connect(m_list, &QListWidget::itemClicked, this, &ContestsPanel::chooseLine);
    connect(m_save, &QPushButton::clicked, this, &ContestsPanel::save);
    // The print action arrives later through setPrintParameters(); until then the button does
    // nothing.
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print();
    });
    connect(m_delete, &QPushButton::clicked, this, &ContestsPanel::deleteContest);
    connect(m_exit, &QPushButton::clicked, this, &ContestsPanel::exitRequested);
}

QString ContestsPanel::tooManyMembersMessage()
{
    return QStringLiteral("The value for [Max Members per Team] can not be greater than twenty (20). Please correct.");
}

void ContestsPanel::setPrintParameters(std::function<void()> print)
{
    m_print = std::move(print);
    // Print works only with an action and a chosen contest; an enabled Delete button stands for a
    // chosen contest.
    m_printButton->setEnabled(m_print && m_delete->isEnabled());
}

void ContestsPanel::open()
{
    // The list stays empty until List Contests or Enter New Contest is pressed.
    m_list->clear();
    emptyBoxes();
    emptyCounts();
    m_delete->setEnabled(false);
    m_printButton->setEnabled(false);
    m_listContests->setFocus();
}

void ContestsPanel::emptyBoxes()
{
    core::LeaveCheck::Pause pause;
    // Clearing m_shownKey stops storeBox() from writing until a contest is shown again.
    m_shownKey.clear();
    for (int n = 1; n <= ContestBoxCount; ++n)
        m_boxes[std::size_t(n)]->clear();
}

void ContestsPanel::emptyCounts()
{
    for (QLineEdit* box : m_counts)
        box->clear();
}

void ContestsPanel::showCounts(const QString& key)
{
    core::DataMaster& data = m_program.data();
    // For each table, the number of records whose key starts with the contest key; this order
    // matches the count boxes.
    const int tables[5] = {core::Team, core::Clas, core::Awar, core::Scor, core::Calc};
    for (int i = 0; i < 5; ++i)
        m_counts[std::size_t(i)]->setText(QString::number(CountWithPrefix(data, tables[i], key)));
}

void ContestsPanel::listContests()
{
    emptyBoxes();
    emptyCounts();
    m_delete->setEnabled(false);
    m_printButton->setEnabled(false);
    fillKnownList();
}

void ContestsPanel::fillKnownList()
{
    // In Known mode a click on a line selects that contest.
    m_mode = ListMode::Known;
    m_listHeading->setText(QStringLiteral("Known Contests..."));
    m_list->clear();
    core::DataMaster& data = m_program.data();
    data.BeginScan(core::Cont);
    while (data.GetNextRec(core::Cont))
        m_list->addItem(data.CurrentKey(core::Cont) + QStringLiteral("  ") + data.ReadField(core::Cont, ContField::Title));
}

void ContestsPanel::enterNewContest()
{
    // In Types mode a click on a line makes a new contest from that code.
    m_mode = ListMode::Types;
    m_listHeading->setText(QStringLiteral("Select Contest Type..."));
    m_list->clear();
    core::DataMaster& data = m_program.data();
    data.BeginScan(core::Type);
    while (data.GetNextRec(core::Type))
        m_list->addItem(data.CurrentKey(core::Type) + QStringLiteral("  ") + data.ReadField(core::Type, TypeField::Title));
    // An empty list would leave a newcomer guessing what comes first.
    if (m_list->count() == 0) {
        // The hint has no item flags, so chooseLine() ignores a click on it.
        auto* hint = new QListWidgetItem(noContestCodesHint(), m_list);
        hint->setFlags(Qt::NoItemFlags);
    }
    emptyCounts();
    emptyBoxes();
    m_delete->setEnabled(false);
    m_printButton->setEnabled(false);
    // The selected contest is cleared while a new one is made; the check box starts ticked, but it
    // reaches the record only through save().
    m_contest.clear();
    m_useSupportData->setChecked(true);
    emit contestChanged();
}

QString ContestsPanel::noContestCodesHint()
{
    return QStringLiteral("No contest codes yet. A contest is made from a contest code: make one first under "
                          "Support Data > Contest Codes.");
}

void ContestsPanel::chooseLine(QListWidgetItem* item)
{
    // A disabled line, such as the empty-list hint, is ignored.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // Code lines start with the code and contest lines with the contest key, so the left part of
    // the text is the key to use.
    if (m_mode == ListMode::Types)
        createContest(item->text().left(ContestCodeLength));
    else
        selectContest(item->text().left(ContestKeyLength));
}

void ContestsPanel::createContest(const QString& code)
{
    core::DataMaster& data = m_program.data();
    // The key is built from the code and today's date, so the same code chosen twice on one day
    // gives the same key, which the check below refuses.
    const QString key = ContestKey(code, platform::Clock::today());
    if (data.FindRecord(core::Cont, key)) {
        // The existing contest is neither shown nor made current, so nothing typed reaches it.
        {
            core::LeaveCheck::Pause pause;
            Dialogs::refuse(QStringLiteral("A contest of this type and date already exists. If you want to enter a "
                                           "new contest of the same type and date, you must first remove the existing "
                                           "contest"));
        }
        emptyBoxes();
        return;
    }
    // A new empty record is added. m_contest is cleared and given only its key, so as the boxes
    // are left storeBox() writes the record and also copies the values into m_contest, because
    // m_shownKey equals m_contest.key.
    data.AddRecord(core::Cont, key);
    m_contest.clear();
    m_contest.key = key;
    {
        // Emptying the boxes and showing the key inside the pause keeps these changes from being
        // stored.
        core::LeaveCheck::Pause pause;
        emptyBoxes();
        m_shownKey = key;
        m_boxes[CodeBox]->setText(key);
    }
    emit contestChanged();
    m_boxes[TitleBox]->setFocus(Qt::OtherFocusReason);
}

void ContestsPanel::selectContest(const QString& key)
{
    core::DataMaster& data = m_program.data();
    SelectedContest chosen;
    // A contest that ReadContest() cannot read changes nothing on the screen.
    if (!ReadContest(data, key, chosen))
        return;
    chosen.key = key;
    chosen.selected = true;
    {
        core::LeaveCheck::Pause pause;
        // FindRecord() makes this record the one the ReadField() calls below read from.
        data.FindRecord(core::Cont, key);
        m_boxes[CodeBox]->setText(key);
        for (int n = TitleBox; n <= LocationBox; ++n)
            m_boxes[std::size_t(n)]->setText(data.ReadField(core::Cont, ContestBoxField(n)));
        // An empty numeric field shows as "0"; for example, a contest with no Adults value shows 0
        // in that box.
        for (int n = MaxMembersBox; n <= ContestBoxCount; ++n) {
            const QString value = data.ReadField(core::Cont, ContestBoxField(n));
            m_boxes[std::size_t(n)]->setText(value.isEmpty() ? QStringLiteral("0") : value);
        }
        m_useSupportData->setChecked(chosen.setup.useSupportData);
        m_shownKey = key;
    }
    // Presence and class count are read after the boxes, and the finished copy then replaces the
    // selected contest in a single assignment.
    chosen.presence = ReadContestPresence(data, key);
    chosen.classCount = CountWithPrefix(data, core::Clas, key);
    m_contest = chosen;
    m_delete->setEnabled(true);
    // Print follows the action's presence, since a contest is now chosen.
    m_printButton->setEnabled(bool(m_print));
    showCounts(key);
    emit contestChanged();
}

void ContestsPanel::storeBox(int box, const QString& text)
{
    // Nothing is stored while no record is shown, for example after open() or emptyBoxes().
    if (m_shownKey.isEmpty())
        return;
    QLineEdit* edit = m_boxes[std::size_t(box)];
    const QString value = ContestBoxValue(box, text);
    // A number box must hold only digits, and Max Members may be at most MaxMembers; for example,
    // "25" is refused with tooManyMembersMessage() and nothing is written.
    if (IsNumberBox(box)) {
        if (!core::IsAllDigits(value)) {
            core::RefuseEntry(edit, QString());
            return;
        }
        if (box == MaxMembersBox && core::ToIntOrZero(value) > MaxMembers) {
            core::RefuseEntry(edit, tooManyMembersMessage());
            return;
        }
    }
    core::DataMaster& data = m_program.data();
    if (!data.FindRecord(core::Cont, m_shownKey))
        return;
    data.WriteField(core::Cont, ContestBoxField(box), value);
    // The record is written in every case, but m_contest changes only when the shown record is the
    // selected contest.
    if (m_shownKey != m_contest.key)
        return;
    // The title and number boxes are copied into m_contest; date and location are only written to
    // the table.
    if (box == TitleBox)
        m_contest.title = value;
    else if (IsNumberBox(box))
        SetContestValue(m_contest.setup, box, core::ToIntOrZero(value));
}

void ContestsPanel::save()
{
    // Save checks only these two boxes, since the others were stored as they were left; by itself
    // it writes only the support-data choice.
    const QString members = m_boxes[MaxMembersBox]->text();
    const QString scores = m_boxes[ScoresSavedBox]->text();
    if (members.isEmpty() || scores.isEmpty()) {
        Dialogs::refuse(QStringLiteral("Missing [Max Members per Team] Value or [Number of Scores Saved] Value. Please "
                                       "correct."));
        return;
    }
    // A value that reads as zero or less is refused; for example, Max Members "0" shows the
    // greater-than-zero message.
    if (core::ToIntOrZero(members) <= 0 || core::ToIntOrZero(scores) <= 0) {
        Dialogs::refuse(QStringLiteral("Values for [Max Members per Team] and [Number of Scores Saved] must be greater "
                                       "than zero (0). Please correct."));
        return;
    }
    core::DataMaster& data = m_program.data();
    const bool use = m_useSupportData->isChecked();
    if (!m_shownKey.isEmpty() && data.FindRecord(core::Cont, m_shownKey)) {
        data.WriteFieldInt(core::Cont, ContField::UseSupportData, use ? 1 : 0);
        if (m_shownKey == m_contest.key)
            m_contest.setup.useSupportData = use;
    }
    // After saving, the list goes back to the known contests while the boxes keep showing.
    fillKnownList();
}

void ContestsPanel::deleteContest()
{
    core::DataMaster& data = m_program.data();
    // Delete removes the selected contest m_contest.key, which can differ from the record shown in
    // the boxes.
    const QString key = m_contest.key;
    if (key.isEmpty() || !data.FindRecord(core::Cont, key))
        return;
    Dialogs::beepOnce();
    if (!Dialogs::confirm(QStringLiteral("Remove Selected Contest?")))
        return;
    // DeleteContest() removes the contest; the count boxes are then refilled for its key by
    // showCounts().
    DeleteContest(data, key);
    emptyBoxes();
    m_useSupportData->setChecked(false);
    fillKnownList();
    m_delete->setEnabled(false);
    m_printButton->setEnabled(false);
    showCounts(key);
    // The menus that need a contest close with it.
    m_contest.clear();
    emit contestChanged();
}

void ContestsPanel::boldNote(QLabel* caption)
{
    // Only the matching caption turns bold; passing nullptr makes all three plain.
    for (QLabel* note : {m_individualNotes, m_groupNotes, m_classNotes}) {
        QFont font = note->font();
        font.setBold(note == caption);
        note->setFont(font);
    }
}

bool ContestsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Hovering a label bolds its note, and leaving it unbolds them all.
    if (event->type() == QEvent::Enter) {
        if (watched == m_noteLabels[3])
            boldNote(m_groupNotes);
        else if (watched == m_noteLabels[4])
            boldNote(m_classNotes);
        else
            boldNote(m_individualNotes);
    } else if (event->type() == QEvent::Leave) {
        boldNote(nullptr);
    }
    // The event is passed on and never consumed, so the labels still get it.
    return QWidget::eventFilter(watched, event);
}

} // namespace judging
