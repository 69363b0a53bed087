/*
 * Runs the Teams screen, where an entry gets a level, a number, a county, a name, a coach and
 * members, and is saved as a Team record. Control runs from a level button to chooseLevel, which
 * resets the boxes, lists the level's saved entries and proposes a number. Leaving the number box
 * then builds the team key and loads any stored entry, after which county and member picks come
 * from the right-hand lists and Save writes the entry. The team key shown in the record box is the
 * shared state: saving, storing a group and deleting act only while it has TeamKeyLength
 * characters. Assigned groups are written to the record a short delay after being typed, apart
 * from Save, and box changes made by the code run under LeaveCheck::Pause so that the leave checks
 * do not run on them.
 */
#include "judging/ui/teamspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/ui/teamentryrecord.h"
#include "judging/ui/teammemberrows.h"
#include "judging/ui/teamsupportlists.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {
// Word-wrapped, so the long notes fold to their column's width instead of widening it.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

QString TeamsPanel::needNumberMessage()
{
    return QStringLiteral("A three digit Team number is required!");
}

QString TeamsPanel::levelRangeMessage(int level)
{
    // The range shown runs from the level's first to its ninety-ninth entry number, as EntryNumber
    // formats them.
    return QStringLiteral("Entry numbers of this level run from %1 to %2.")
        .arg(EntryNumber(level, 1), EntryNumber(level, 99));
}

QString TeamsPanel::groupFormatMessage()
{
    return QStringLiteral(
        "Entered group location not of proper format.\r\rThe group letter must be a single letter in the range of "
        "assigned groups as defined during contest setup. (If you defined four (4) groups, the maximum letter would "
        "be 'D'.\r\rThe number following the group letter must be in the range of [1..99]. The full group location "
        "code can not exceed three (3) characters in length.");
}

TeamsPanel::TeamsPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    // Single-shot and restarted by each accepted group, so only the last group typed waits for the
    // timeout; the timeout stores it and moves focus on.
    m_groupTimer = new QTimer(this);
    m_groupTimer->setObjectName(QStringLiteral("groupStoreTimer"));
    m_groupTimer->setSingleShot(true);
    m_groupTimer->setInterval(GroupStoreDelayMs);
    connect(m_groupTimer, &QTimer::timeout, this, [this] { storePendingGroup(true); });

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("contestHeader"));
    QFont big = m_header->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    m_header->setFont(big);

    QGroupBox* levels = buildLevelBox();
    m_record = std::make_unique<TeamEntryRecord>(this);
    m_members = std::make_unique<TeamMemberRows>(this, this);
    m_lists = std::make_unique<TeamSupportLists>(this);
    // Filtering the list's viewport lets eventFilter see the pointer entering the list.
    m_lists->rightList->viewport()->installEventFilter(this);

    m_save = core::NamedButton(QStringLiteral("Save/Update Team/Individual Record"), QStringLiteral("saveEntry"), this);
    m_deleteEntry = core::NamedButton(QStringLiteral("Delete Team/Individual Record"), QStringLiteral("deleteEntry"), this);
    m_deleteMember = core::NamedButton(QStringLiteral("Delete Selected Team Member"), QStringLiteral("deleteMember"), this);
    m_redisplay = core::NamedButton(QStringLiteral("Re-Display Current Teams"), QStringLiteral("redisplay"), this);
    m_printButton = core::NamedButton(QStringLiteral("Print Team List"), QStringLiteral("printTeamList"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    layOut(levels);
    connectEntryBoxes();
    connect(m_levelGroup, &QButtonGroup::idClicked, this, &TeamsPanel::chooseLevel);
    connect(m_members->deleteGroup, &QButtonGroup::idClicked, this, &TeamsPanel::selectRowForDeletion);
    connect(m_lists->rightList, &QListWidget::itemClicked, this, &TeamsPanel::rightLineClicked);
    connect(m_lists->possibleList, &QListWidget::itemClicked, this, &TeamsPanel::possibleMemberClicked);
    connect(m_save, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_deleteEntry, &QPushButton::clicked, this, &TeamsPanel::deleteEntry);
    connect(m_deleteMember, &QPushButton::clicked, this, &TeamsPanel::deleteMember);
    // Re-display reruns chooseLevel for the current level, which also empties the shown entry;
    // with no level chosen it does nothing.
    connect(m_redisplay, &QPushButton::clicked, this, [this] {
        if (m_level)
            chooseLevel(m_level);
    });
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print();
    });
    // Exit goes through leave(), so an open Save is attempted first and a refused save keeps the
    // screen.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (leave())
            emit exitRequested();
    });
    // The starting state is set only after every widget and connection exists, because open()
    // touches them all.
    open();
}

TeamsPanel::~TeamsPanel() = default;

// The level buttons with their counts.
QGroupBox* TeamsPanel::buildLevelBox()
{
    auto* levels = new QGroupBox(QStringLiteral("Team/Individual Selection:    Tot - Ent - Rem"), this);
    levels->setObjectName(QStringLiteral("levelBox"));
    auto* levelGrid = new QGridLayout(levels);
    levelGrid->setVerticalSpacing(2);
    m_levelGroup = new QButtonGroup(this);
    for (int level = 1; level <= LevelCount; ++level) {
        auto* b = new QRadioButton(LevelCaption(level), levels);
        b->setObjectName(QStringLiteral("level%1").arg(level));
        // The button id is the level, so idClicked hands chooseLevel the level directly.
        m_levelGroup->addButton(b, level);
        m_levelButtons[std::size_t(level)] = b;
        auto* count = new QLabel(levels);
        count->setObjectName(QStringLiteral("levelCount%1").arg(level));
        m_countLabels[std::size_t(level)] = count;
        levelGrid->addWidget(b, level - 1, 0);
        levelGrid->addWidget(count, level - 1, 1, Qt::AlignRight);
    }

    return levels;
}

// Level selection, entry record and buttons on the left, the member rows in the middle, the
// lists with their notes on the right.
void TeamsPanel::layOut(QGroupBox* levels)
{
    auto* left = new QVBoxLayout;
    left->addWidget(levels);
    left->addWidget(m_record->box);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_save, 0, 0, 1, 2);
    buttons->addWidget(m_deleteEntry, 1, 0, 1, 2);
    buttons->addWidget(m_deleteMember, 2, 0, 1, 2);
    buttons->addWidget(m_redisplay, 3, 0, 1, 2);
    buttons->addWidget(m_printButton, 4, 0);
    buttons->addWidget(m_exit, 4, 1);
    left->addLayout(buttons);
    left->addWidget(note(QStringLiteral("Note: Manually entered team numbers must be three digits in length.  The first "
                                        "digit must be a '1' thru a '7' depending upon team type."),
                         this));
    left->addStretch(1);

    QVBoxLayout* right = m_lists->layout();
    auto* notes = new QVBoxLayout;
    notes->addWidget(note(QStringLiteral("Level buttons place a member of another level on a team. By default a member "
                                         "placed on a senior team is given [Sr], on an intermediate team [Int] and on a "
                                         "junior team [Jr]. A member's own level is not used for team awards; it is "
                                         "used for the individual awards that collect one level from all entries."),
                          this));
    notes->addWidget(note(QStringLiteral("Manually entered members must have a level button selected."), this));
    notes->addWidget(note(QStringLiteral("Assigned group: a group letter followed by the contestant's order in the "
                                         "group (1 to 99), for example B13."),
                          this));
    right->addLayout(notes);

    auto* columns = new QHBoxLayout;
    // The 4:5:4 stretch gives the member column the widest share.
    columns->addLayout(left, 4);
    columns->addWidget(m_members->box, 5);
    columns->addLayout(right, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addLayout(columns, 1);
}

// Enter and leaving along the entry boxes and the member rows.
void TeamsPanel::connectEntryBoxes()
{
    setTabOrder(m_record->entryNumber, m_record->county);
    setTabOrder(m_record->county, m_record->teamName);
    setTabOrder(m_record->teamName, m_record->coach);
    core::EnterMovesFocus::install(this);
    // Enter skips from the number box straight to the county even though Tab order is set as well.
    core::EnterMovesFocus::setNext(m_record->entryNumber, [this] { return m_record->county; });
    // The team name is required too: Enter reaches it before the members.
    core::EnterMovesFocus::setNext(m_record->county, [this] { return m_record->teamName; });
    // Enter on the coach box goes to the first member's name.
    core::EnterMovesFocus::setNext(m_record->coach, [this] { return m_members->row(1).name; });
    // Save closes while the number is being edited; entering a member name box or typing a county
    // opens it again.
    core::OnEntering(m_record->entryNumber, [this] { setSaveEnabled(false); });
    // A county is all Save waited for after "A County name is required!": it opens as soon as
    // the box holds one, not only once a member name box is entered.
    core::OnEntering(m_record->county, [this] {
        if (m_record->county->text().isEmpty())
            setSaveEnabled(false);
    });
    // textChanged also fires on setText, so a county filled in from a list or from a loaded entry
    // opens Save too, once a level is chosen.
    connect(m_record->county, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_level && !text.isEmpty())
            setSaveEnabled(true);
    });
    // Leaving the number box counts as a user action, which may beep and show the no-data notice.
    core::LeaveCheck::attach(m_record->entryNumber, {}, [this](const QString& text) { entryNumberLeft(text, true); });
    for (int k = 1; k <= MaxMembers; ++k) {
        TeamMemberRows::Row& row = m_members->row(k);
        core::EnterMovesFocus::setNext(row.name, [this, k] { return nameBoxAfter(k); });
        core::EnterMovesFocus::setNext(row.group, [this, k] {
            // Enter on a group box moves to the next row's group box while it is shown, otherwise
            // to Save.
            return k < members() && !m_members->row(k + 1).group->isHidden()
                       ? static_cast<QWidget*>(m_members->row(k + 1).group)
                       : static_cast<QWidget*>(m_save);
        });
        core::OnEntering(row.name, [this] { setSaveEnabled(true); });
        // Leaving a name box makes its row the current one, where a picked member is placed next,
        // and gives a typed name the team's default level.
        core::LeaveCheck::attach(row.name, {}, [this, k](const QString&) {
            m_currentRow = k;
            giveTypedMemberLevel(k);
        });
        core::LeaveCheck::attach(row.group, {}, [this, k](const QString& text) { groupLeft(k, text); });
    }
}

void TeamsPanel::setPrintTeamList(std::function<void()> print)
{
    m_print = std::move(print);
    // The Print button is usable only while a callback is set.
    m_printButton->setEnabled(bool(m_print));
}

int TeamsPanel::members() const
{
    // A setup value above MaxMembers or below zero is held to 0..MaxMembers, so the row loops
    // never index past m_rows.
    return std::clamp(m_contest.setup.maxMembers, 0, MaxMembers);
}

bool TeamsPanel::supportData() const
{
    return m_program.supportDataPresent && m_contest.setup.useSupportData;
}

QString TeamsPanel::teamKey() const
{
    return m_record->teamKey->text();
}

QString TeamsPanel::entryNumberOfKey() const
{
    // Skips the contest key and the two characters after it, leaving the entry-number part; empty
    // while the key is no longer than that.
    return teamKey().mid(ContestKeyLength + 2);
}

void TeamsPanel::setSaveEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
}

void TeamsPanel::open()
{
    core::LeaveCheck::Pause pause;
    // A waiting group is dropped, not stored, when the screen opens.
    m_groupTimer->stop();
    m_pendingGroupRow = 0;
    m_header->setText(QStringLiteral("Contest:  ") + m_contest.key + QStringLiteral("   ") + m_contest.title);
    m_level = 0;
    core::UncheckAll(m_levelGroup);
    // The key holds only the contest key, so every TeamKeyLength check fails until a level and a
    // number are taken.
    m_record->teamKey->setText(m_contest.key);
    m_record->membersPerTeam->setText(QString::number(members()));
    emptyEntryBoxes();
    m_record->entryNumber->clear();
    m_lists->rightList->clear();
    m_rightMode = RightMode::Entries;
    m_lists->rightCaption->setText(QStringLiteral("Current Counties / Teams:"));
    m_lists->possibleList->clear();
    m_lists->showPossible(false);
    // No rows before a level is chosen; the group caption tells whether groups are assigned.
    m_members->show(0, m_contest.setup.assignedGroups > 0, false);
    emptyRows();
    m_lists->rightCaption->setVisible(supportData());
    m_lists->rightList->setVisible(supportData());
    m_lists->noDataNotice->hide();
    m_noDataNoticeShown = false;
    // Nothing to number before a level is chosen.
    m_record->entryNumber->setEnabled(false);
    m_record->county->setEnabled(false);
    setSaveEnabled(false);
    m_deleteEntry->setEnabled(false);
    m_deleteMember->setEnabled(false);
    m_printButton->setEnabled(bool(m_print));
    // Counts are read again on each opening, so entries saved elsewhere show up.
    refreshCounts();
    // The entry boxes wait for a level.
    m_levelButtons[1]->setFocus();
}

bool TeamsPanel::leave()
{
    // A closed Save means nothing is waiting; otherwise leaving depends on whether save(true) is
    // accepted.
    if (!m_save->isEnabled())
        return true;
    return save(true);
}

void TeamsPanel::refreshCounts()
{
    // Without a contest key every count shows as zero, and no data is read.
    const auto entered = m_contest.key.isEmpty() ? std::array<int, LevelCount + 1>{}
                                                 : CountEntriesByLevel(m_program.data(), m_contest.key);
    for (int level = 1; level <= LevelCount; ++level)
        m_countLabels[std::size_t(level)]->setText(
            LevelCountLabel(m_contest.setup.levelCounts[std::size_t(level)], entered[std::size_t(level)]));
}

void TeamsPanel::emptyEntryBoxes()
{
    core::LeaveCheck::Pause pause;
    m_record->county->clear();
    m_record->teamName->clear();
    m_record->coach->clear();
    m_loadedKey.clear();
}

void TeamsPanel::emptyRows()
{
    core::LeaveCheck::Pause pause;
    m_members->empty();
    clearDeleteButtons();
    m_currentRow = 1;
}

void TeamsPanel::giveTypedMemberLevel(int k)
{
    // A typed member gets the team's level as a picked one does, unless one is chosen.
    if (!m_members->row(k).name->text().isEmpty() && m_members->level(k) == 0)
        m_members->setLevel(k, DefaultMemberLevel(m_level));
}

void TeamsPanel::chooseLevel(int level)
{
    // Ids outside 1..LevelCount are ignored, leaving the screen as it was.
    if (level < 1 || level > LevelCount)
        return;
    core::LeaveCheck::Pause pause;
    // The key is about to change, so a waiting group is dropped rather than stored under the new
    // level.
    m_groupTimer->stop();
    m_pendingGroupRow = 0;
    m_level = level;
    m_levelButtons[std::size_t(level)]->setChecked(true);
    // The key holds the contest and the level code but no number yet, so saving and storing groups
    // stay closed.
    m_record->teamKey->setText(m_contest.key + LevelCode(level));
    m_record->entryNumber->setEnabled(true);
    m_record->county->setEnabled(true);
    m_record->entryNumber->clear();
    emptyEntryBoxes();
    setSaveEnabled(false);
    m_deleteEntry->setEnabled(false);
    m_deleteMember->setEnabled(false);
    m_record->membersPerTeam->setText(QString::number(members()));
    emptyRows();
    // The adult level shows no level buttons; group boxes show when the setup assigns at least one
    // group.
    m_members->show(members(), m_contest.setup.assignedGroups >= 1, m_level != AdultLevel);
    m_lists->possibleList->clear();
    m_lists->showPossible(false);
    fillEntries();
    refreshCounts();
    // The used groups are those of this level, and CheckAssignedGroup tests new codes against
    // them.
    m_usedGroups = ReadUsedGroups(m_program.data(), m_contest.key, LevelCode(level));
    // Proposing comes last, after the level and its counts are set, because the proposal depends
    // on the level's setup count.
    proposeEntryNumber();
    m_record->entryNumber->setFocus(Qt::OtherFocusReason);
}

void TeamsPanel::fillEntries()
{
    m_rightMode = RightMode::Entries;
    m_lists->rightCaption->setText(QStringLiteral("Current Counties / Teams..."));
    m_lists->rightList->clear();
    // Each line starts with an entry's full team key, which rightLineClicked cuts back out.
    m_lists->rightList->addItems(EntryLines(m_program.data(), m_contest.key, LevelCode(m_level)));
    // The saved entries are listed with or without support data, so they can be picked again.
    m_lists->rightCaption->show();
    m_lists->rightList->show();
}

void TeamsPanel::proposeEntryNumber()
{
    core::LeaveCheck::Pause pause;
    const QString number = ProposeEntryNumber(m_program.data(), m_contest.key, m_level,
                                              m_contest.setup.levelCounts[std::size_t(m_level)]);
    m_record->entryNumber->setText(number);
    // Marks the number box as holding a proposal, which eventFilter may clear; an empty proposal
    // leaves nothing to clear.
    m_proposalShown = !number.isEmpty();
}

void TeamsPanel::entryNumberLeft(const QString& text, bool byUser)
{
    // An empty number, or no level, leaves the key and the boxes as they are.
    if (text.isEmpty() || m_level == 0)
        return;
    m_proposalShown = false;
    // A group still waiting belongs to the entry the key names now.
    if (m_pendingGroupRow)
        storePendingGroup(false);
    // Non-digit text is refused with a beep, and focus returns to the box.
    if (!core::IsAllDigits(text)) {
        numberRefused();
        Dialogs::beepOnce();
        m_record->entryNumber->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ExceedsSetup(core::ToIntOrZero(text), m_contest.setup.levelCounts[std::size_t(m_level)])) {
        numberRefused();
        core::RefuseEntry(m_record->entryNumber, QStringLiteral("Team number exceeds contest setup value."));
        return;
    }
    // Results and score cards find an entry by its level's numbers only.
    if (!IsEntryNumberOfLevel(text, m_level)) {
        numberRefused();
        core::RefuseEntry(m_record->entryNumber, levelRangeMessage(m_level));
        return;
    }
    // The number is padded before the key is built, so typed numbers of different widths name the
    // same entry.
    const QString key = TeamKey(m_contest.key, LevelCode(m_level), PadEntryNumber(text));
    m_record->teamKey->setText(key);
    // A stored entry is loaded without rewriting the number box, so the number as typed stays.
    if (key.size() == TeamKeyLength && m_program.data().FindRecord(core::Team, key)) {
        loadEntry(key, false);
    } else if (!m_loadedKey.isEmpty()) {
        // Another number than the stored entry shown: a new entry starts empty, not as a copy.
        emptyEntryBoxes();
        emptyRows();
        m_deleteEntry->setEnabled(false);
    }
    // Counties are offered for every accepted number, whether or not it names a stored entry.
    showCounties(byUser);
}

void TeamsPanel::numberRefused()
{
    // The key of the entry shown before must not take what Save writes next.
    core::LeaveCheck::Pause pause;
    // The key loses its number, so save's check and storePendingGroup both fail until a valid
    // number is left.
    m_record->teamKey->setText(m_contest.key + LevelCode(m_level));
    setSaveEnabled(false);
    // Boxes are emptied only when they show a stored entry; typing for a new entry is kept.
    if (!m_loadedKey.isEmpty()) {
        emptyEntryBoxes();
        emptyRows();
        m_deleteEntry->setEnabled(false);
        m_deleteMember->setEnabled(false);
    }
}

void TeamsPanel::showCounties(bool byUser)
{
    if (!supportData()) {
        // No counties to offer: the entries stay listed, and the notice comes once per opening.
        m_lists->showPossible(false);
        if (byUser && !m_noDataNoticeShown)
            Dialogs::beepOnce();
        // Once shown by a user action the notice stays up; later calls with byUser false leave it
        // as it is.
        m_noDataNoticeShown = m_noDataNoticeShown || byUser;
        m_lists->noDataNotice->setVisible(m_noDataNoticeShown);
        // The county is typed by hand and required: it comes before the team name.
        (m_record->county->text().isEmpty() ? m_record->county : m_record->teamName)->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_rightMode = RightMode::Counties;
    m_lists->rightList->clear();
    m_lists->rightCaption->setText(QStringLiteral("Counties..."));
    m_lists->rightCaption->show();
    m_lists->rightList->show();
    // In Counties mode, rightLineClicked reads each line as a county.
    m_lists->rightList->addItems(EntryCountyLines(m_program.data(), true));
}

void TeamsPanel::rightLineClicked(QListWidgetItem* item)
{
    if (!item || m_level == 0)
        return;
    const QString line = item->text();
    if (m_rightMode == RightMode::Counties) {
        {
            core::LeaveCheck::Pause pause;
            // A county line holds the county code, one separator character and the name; the team
            // name defaults to the part after the separator.
            m_record->county->setText(line);
            m_record->teamName->setText(line.mid(core::CountyCodeLength + 1));
        }
        // Possible members are those of the county code, the first CountyCodeLength characters.
        fillPossibleMembers(line.left(core::CountyCodeLength));
        m_record->teamName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // In Entries mode the line's first TeamKeyLength characters are the key; a line whose record
    // is gone is ignored.
    const QString key = line.left(TeamKeyLength);
    if (!m_program.data().FindRecord(core::Team, key))
        return;
    loadEntry(key, true);
    setSaveEnabled(true);
    if (QWidget* box = firstEmptyNameBox())
        box->setFocus(Qt::OtherFocusReason);
}

void TeamsPanel::loadEntry(const QString& key, bool withNumber)
{
    Entry entry;
    // A failed read leaves the screen unchanged.
    if (!ReadEntry(m_program.data(), key, entry))
        return;
    core::LeaveCheck::Pause pause;
    m_record->teamKey->setText(key);
    // A number field blanked by an earlier save is taken from the key, so saving repairs it.
    if (withNumber)
        m_record->entryNumber->setText(entry.entryNumber.isEmpty() ? key.mid(ContestKeyLength + 2) : entry.entryNumber);
    m_proposalShown = false;
    m_record->county->setText(entry.county);
    m_record->teamName->setText(entry.teamName);
    m_record->coach->setText(entry.coach);
    m_levelButtons[std::size_t(m_level)]->setChecked(true);
    // Rows are emptied first, so rows beyond the entry's members stay blank.
    emptyRows();
    for (int k = 1; k <= members(); ++k) {
        TeamMemberRows::Row& row = m_members->row(k);
        row.name->setText(entry.names[std::size_t(k)]);
        row.group->setText(AssignedGroupCode(entry.groups[std::size_t(k)]));
        // A stored level of 0 or out of range unchecks the row's buttons.
        m_members->setLevel(k, entry.levels[std::size_t(k)]);
    }
    // A set m_loadedKey marks the shown entry as stored; entryNumberLeft and numberRefused empty
    // the boxes only then.
    m_loadedKey = key;
    m_deleteEntry->setEnabled(true);
    if (!entry.county.isEmpty())
        fillPossibleMembers(entry.county.left(core::CountyCodeLength));
}

void TeamsPanel::fillPossibleMembers(const QString& county)
{
    m_lists->possibleList->clear();
    if (!supportData()) {
        m_lists->showPossible(false);
        return;
    }
    const QStringList lines =
        core::PeopleLines(m_program.data(), m_level == AdultLevel ? core::Slid : core::Smid, county);
    m_lists->possibleList->addItems(lines);
    // The list shows only when the county has someone to offer.
    m_lists->showPossible(!lines.isEmpty());
}

void TeamsPanel::possibleMemberClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const int m = members();
    // Full means every name box up to members() holds text; then nothing is placed.
    bool full = true;
    for (int k = 1; k <= m; ++k)
        full = full && !m_members->row(k).name->text().isEmpty();
    if (full) {
        Dialogs::refuse(QStringLiteral("This team is completely filled.  To enter a new member you must first delete a "
                                       "current team member."));
        return;
    }
    // For levels other than adult the line's first four characters are dropped to leave the name.
    const QString name = m_level == AdultLevel ? item->text() : item->text().mid(4);
    // The current row is held to 1..m; with m = 4, a current row of 6 places the member in row 4.
    const int row = std::clamp(m_currentRow, 1, m);
    // Only rows above the target are checked: placing into row 3 compares with rows 1 and 2.
    for (int k = 1; k < row; ++k)
        if (m_members->row(k).name->text() == name) {
            Dialogs::refuse(QStringLiteral("Selected Member is already on this team."));
            m_lists->possibleList->clearSelection();
            return;
        }
    {
        core::LeaveCheck::Pause pause;
        m_members->row(row).name->setText(name);
        m_members->setLevel(row, DefaultMemberLevel(m_level));
    }
    setSaveEnabled(true);
    m_lists->possibleList->clearSelection();
    // Focus moves to the next shown row, which becomes current, or to Save after the last.
    if (row < m && !m_members->row(row + 1).name->isHidden()) {
        m_currentRow = row + 1;
        m_members->row(row + 1).name->setFocus(Qt::OtherFocusReason);
    } else {
        m_save->setFocus(Qt::OtherFocusReason);
    }
}

void TeamsPanel::groupLeft(int k, const QString& text)
{
    if (text.isEmpty())
        return;
    QLineEdit* box = m_members->row(k).group;
    // The code is written back in upper case under Pause, so writing it does not run the leave
    // check again.
    const QString code = core::UpperCaseAscii(text);
    {
        core::LeaveCheck::Pause pause;
        box->setText(code);
    }
    // A group needs a numbered key, because its contestant number comes from the entry number.
    if (teamKey().size() != TeamKeyLength) {
        core::RefuseEntry(box, needNumberMessage());
        return;
    }
    // Empty codes are ignored; any other outcome except Accepted refuses the code and stops here.
    switch (CheckAssignedGroup(code, m_contest.setup.assignedGroups, m_usedGroups,
                               ContestantNumber(entryNumberOfKey(), k))) {
    case GroupCheck::Empty:
        return;
    case GroupCheck::BadFormat: {
        {
            core::LeaveCheck::Pause pause;
            Dialogs::beepOnce();
            Dialogs::error(groupFormatMessage());
            box->clear();
        }
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    case GroupCheck::TooShort:
        core::RefuseEntry(box, QStringLiteral("The assigned group value must a group letter (A..Max Group) and an "
                                              "appearence order number (1..20)"));
        return;
    case GroupCheck::Taken:
        core::RefuseEntry(box, QStringLiteral("Group assignment is either invalid or already assigned."));
        return;
    case GroupCheck::Accepted:
        break;
    }
    // A group still waiting is stored before the next one starts waiting.
    if (m_pendingGroupRow && m_pendingGroupRow != k)
        storePendingGroup(false);
    m_pendingGroupRow = k;
    m_pendingGroup = code;
    // Restarting the timer makes a quick retype in the same row replace the waiting code.
    m_groupTimer->start();
}

void TeamsPanel::storePendingGroup(bool moveFocus)
{
    // The timer stops so that a direct call is not followed by a second store on timeout.
    m_groupTimer->stop();
    const int k = m_pendingGroupRow;
    // The row is cleared before the key check, so a group pending without a full key is dropped.
    m_pendingGroupRow = 0;
    const QString key = teamKey();
    if (k < 1 || key.size() != TeamKeyLength)
        return;
    core::DataMaster& data = m_program.data();
    data.AddRecord(core::Team, key);
    const QString entryNumber = entryNumberOfKey();
    // The in-memory set is updated too, so the next check sees this code without reading the data
    // again.
    m_usedGroups[ContestantNumber(entryNumber, k)] = m_pendingGroup;
    // The group is written to the record at once, apart from Save.
    data.WriteField(core::Team, TeamField::assignedGroup(k), AssignedGroupField(m_pendingGroup, entryNumber, k));
    // The contest is flagged as having teams once, and only the first such change is signalled.
    if (!m_contest.presence.teams) {
        m_contest.presence.teams = true;
        emit contestChanged();
    }
    setSaveEnabled(true);
    if (!moveFocus)
        return;
    if (k < members() && !m_members->row(k + 1).group->isHidden())
        m_members->row(k + 1).group->setFocus(Qt::OtherFocusReason);
    else
        m_save->setFocus(Qt::OtherFocusReason);
}

bool TeamsPanel::save(bool leaving)
{
    // With no level chosen there is nothing to save, and leaving is allowed.
    if (m_level == 0)
        return true;
    // A group typed just before is stored, not dropped.
    if (m_pendingGroupRow)
        storePendingGroup(false);
    const int m = members();
    // A name still being typed (the screen left by the menu) is taken as if its box were left.
    for (int k = 1; k <= m; ++k)
        if (m_members->row(k).name->hasFocus())
            giveTypedMemberLevel(k);
    Entry entry;
    entry.entryNumber = m_record->entryNumber->text();
    entry.county = m_record->county->text();
    entry.teamName = m_record->teamName->text();
    entry.coach = m_record->coach->text();
    for (int k = 1; k <= m; ++k) {
        entry.names[std::size_t(k)] = m_members->row(k).name->text();
        entry.levels[std::size_t(k)] = m_members->level(k);
    }
    // Only the number the key was built from is written: never an emptied or refused one.
    const bool numbered = teamKey().size() == TeamKeyLength && !entry.entryNumber.isEmpty() &&
                          PadEntryNumber(entry.entryNumber) == entryNumberOfKey();
    QString refusal = numbered ? QString() : needNumberMessage();
    // Entry rules are checked only once the number matches the key.
    if (refusal.isEmpty())
        refusal = EntrySaveRefusal(entry, m_level, m);
    if (!refusal.isEmpty()) {
        core::LeaveCheck::Pause pause;
        Dialogs::refuse(refusal);
        return false;
    }
    core::DataMaster& data = m_program.data();
    // Only members() rows are written.
    WriteEntry(data, teamKey(), entry, m);
    core::ShowSaved(this, QStringLiteral("Entry ") + PadEntryNumber(entry.entryNumber) + QLatin1Char(' ') +
                              (entry.teamName.isEmpty() ? entry.county : entry.teamName) + QStringLiteral(" saved"));

    {
        core::LeaveCheck::Pause pause;
        emptyEntryBoxes();
        emptyRows();
        m_lists->possibleList->clear();
        setSaveEnabled(false);
        m_deleteEntry->setEnabled(false);
        m_deleteMember->setEnabled(false);
        fillEntries();
        refreshCounts();
        // Used groups are read again after the write, so the saved entry's groups are included.
        m_usedGroups = ReadUsedGroups(data, m_contest.key, LevelCode(m_level));
        proposeEntryNumber();
        // The key is reset after the proposal; when not leaving, entryNumberLeft then rebuilds it
        // from the proposed number.
        m_record->teamKey->setText(m_contest.key + LevelCode(m_level));
    }
    if (!m_contest.presence.teams) {
        m_contest.presence.teams = true;
        emit contestChanged();
    }
    if (!leaving) {
        m_record->entryNumber->setFocus(Qt::OtherFocusReason);
        // Taken as if its box were left; the focus moving on must not take it a second time.
        core::LeaveCheck::Pause pause;
        entryNumberLeft(m_record->entryNumber->text(), false);
    }
    m_lists->showPossible(false);
    return true;
}

void TeamsPanel::clearDeleteButtons()
{
    m_members->clearDeleteButtons();
    m_selectedRow = 0;
}

void TeamsPanel::selectRowForDeletion(int k)
{
    m_selectedRow = k;
    // Delete Member opens only for a row that holds a name.
    m_deleteMember->setEnabled(!m_members->row(k).name->text().isEmpty());
}

void TeamsPanel::deleteMember()
{
    const int k = m_selectedRow;
    if (k < 1 || k > MaxMembers)
        return;
    // A team name is required before any member can be deleted.
    if (m_record->teamName->text().isEmpty()) {
        Dialogs::refuse(QStringLiteral("A Team name is required!"));
        return;
    }
    Dialogs::beepOnce();
    if (!Dialogs::confirm(QStringLiteral("Confirm deleting selected team member?")))
        return;
    {
        core::LeaveCheck::Pause pause;
        m_members->row(k).name->clear();
        core::UncheckAll(m_members->row(k).levels);
    }
    // The member's scores are deleted only when the key names an entry.
    if (teamKey().size() == TeamKeyLength)
        DeleteEntryScores(m_program.data(), m_contest.key, LevelCode(m_level), entryNumberOfKey(), k);
    m_deleteMember->setEnabled(false);
    clearDeleteButtons();
    if (QWidget* box = firstEmptyNameBox())
        box->setFocus(Qt::OtherFocusReason);
}

void TeamsPanel::deleteEntry()
{
    const QString key = teamKey();
    if (key.size() != TeamKeyLength)
        return;
    Dialogs::beepOnce();
    if (!Dialogs::confirm(QStringLiteral(
            "Confirm Deleting Team record (This includes all members of the team and any entered scores.)!")))
        return;
    // A waiting group is dropped before the record is deleted, so its timeout cannot write to that
    // key again.
    m_groupTimer->stop();
    m_pendingGroupRow = 0;
    DeleteEntry(m_program.data(), key);
    core::LeaveCheck::Pause pause;
    fillEntries();
    emptyRows();
    emptyEntryBoxes();
    m_record->entryNumber->clear();
    m_record->teamKey->clear();
    m_lists->possibleList->clear();
    m_lists->showPossible(false);
    setSaveEnabled(false);
    m_deleteEntry->setEnabled(false);
    m_deleteMember->setEnabled(false);
    refreshCounts();
    // The deleted entry's groups are freed for this level.
    m_usedGroups = ReadUsedGroups(m_program.data(), m_contest.key, LevelCode(m_level));
}

QWidget* TeamsPanel::nameBoxAfter(int k) const
{
    // Hidden rows are skipped; past the last shown row Enter goes to Save.
    if (k < members() && !m_members->row(k + 1).name->isHidden())
        return m_members->row(k + 1).name;
    return m_save;
}

QWidget* TeamsPanel::firstEmptyNameBox() const
{
    // Returns nullptr when every shown row holds a name.
    for (int k = 1; k <= members(); ++k)
        if (m_members->row(k).name->text().isEmpty() && !m_members->row(k).name->isHidden())
            return m_members->row(k).name;
    return nullptr;
}

bool TeamsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Pointing at the entries list drops the proposed number, so that leaving its box for the
    // list does not take the proposal.
    if (watched == m_lists->rightList->viewport() && event->type() == QEvent::Enter && m_rightMode == RightMode::Entries &&
        m_proposalShown) {
        core::LeaveCheck::Pause pause;
        m_record->entryNumber->clear();
        m_record->teamKey->setText(m_contest.key + LevelCode(m_level));
        m_proposalShown = false;
    }
    // The event is always passed on, so the list still receives it.
    return QWidget::eventFilter(watched, event);
}

} // namespace judging
