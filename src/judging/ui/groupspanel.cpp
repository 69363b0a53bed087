/*
 * The groups screen for the selected contest: choosing a level lists that level's entries, and
 * clicking an entry reads its record into the member rows with each member's four group codes. The
 * build, clear and print buttons act on the ticked team types or the chosen level. The constructor
 * creates every widget through the build helpers before it connects signals, because those
 * connections use the pointers the helpers store. State shared across methods is m_contest.setup
 * (member and group numbers), m_level (0 until a level is chosen) and m_shownKey (the entry whose
 * rows are shown, empty when none). refreshButtons recomputes which buttons are enabled whenever
 * any of these inputs changes.
 */
#include "judging/ui/groupspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/entries.h"
#include "judging/fields.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/random.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

// Indexed by level minus one, for levels 1..LevelCount; these give the captions of the level radio
// buttons and the type check boxes, and the names listed in a clear confirmation.
const char* const levelNames[LevelCount] = {"Senior Team",       "Intermediate Team",       "Junior Team",
                                             "Senior Individual", "Intermediate Individual", "Junior Individual",
                                             "Adult"};
// Indexed by GroupKind value; each name prefixes the object names of that kind's buttons, so the
// order must match the enumerators that buildGroupTypes makes with GroupKind(t).
const char* const kindNames[4] = {"trueTeam", "teamRandom", "fullRandom", "assigned"};

// Turns a kind into its slot in m_buttons; this relies on the enumerators running 0..3 in the same
// order as kindNames.
std::size_t Index(GroupKind kind)
{
    return std::size_t(kind);
}

} // namespace

GroupsPanel::GroupsPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* heading = core::PanelHeading(QStringLiteral("Groups..."), this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("contestHeader"));
    m_teamKey = core::FixedWidth(core::DisplayBox(QStringLiteral("teamKey"), this), 160);
    auto* top = new QHBoxLayout;
    top->addWidget(m_header);
    top->addSpacing(24);
    top->addWidget(new QLabel(QStringLiteral("Team Record Key..."), this));
    top->addWidget(m_teamKey);
    top->addStretch(1);

    QGroupBox* levels = buildLevelBox();
    auto* entriesCaption = new QLabel(QStringLiteral("Current Teams..."), this);
    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("entryList"));
    m_entries->setFont(core::ColumnListFont());
    entriesCaption->setBuddy(m_entries);

    QGroupBox* membersBox = buildMemberRows();
    QGroupBox* typesBox = buildTypesBox();
    QGroupBox* groupBox = buildGroupTypes();

    QGroupBox* numbers = buildNumbers();
    QGroupBox* found = buildFound();

    auto* help = core::NamedButton(QStringLiteral("Group Help"), QStringLiteral("groupHelp"), this);
    auto* back = core::NamedButton(QStringLiteral("Return"), QStringLiteral("returnButton"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(levels);
    left->addWidget(entriesCaption);
    left->addWidget(m_entries, 1);
    left->addWidget(typesBox);
    auto* right = new QVBoxLayout;
    right->addWidget(groupBox);
    auto* numberBoxes = new QHBoxLayout;
    numberBoxes->addWidget(numbers, 3);
    numberBoxes->addWidget(found, 2);
    right->addLayout(numberBoxes);
    right->addStretch(1);
    auto* endButtons = new QHBoxLayout;
    endButtons->addWidget(help);
    endButtons->addStretch(1);
    endButtons->addWidget(back);
    right->addLayout(endButtons);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 4);
    columns->addWidget(membersBox, 4);
    columns->addLayout(right, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addLayout(columns, 1);

    core::EnterMovesFocus::install(this);
    // The check returns the refusal only for an all-digit number above MaxGroupLetters; other text
    // passes, and fullRandomLeft then stores non-digit text as 0.
    core::LeaveCheck::attach(
        m_fullRandomGroups,
        [](const QString& text) {
            return core::IsAllDigits(text) && text.toInt() > MaxGroupLetters ? fullRandomGroupsRefusal() : QString();
        },
        [this](const QString& text) { fullRandomLeft(text); });
    // The button ids are the level numbers given in buildLevelBox, so chooseLevel receives the
    // level directly.
    connect(m_levelGroup, &QButtonGroup::idClicked, this, &GroupsPanel::chooseLevel);
    connect(m_entries, &QListWidget::itemClicked, this, &GroupsPanel::entryClicked);
    connect(m_single, &QRadioButton::clicked, this, [this] { teamRandomChosen(false); });
    connect(m_doubled, &QRadioButton::clicked, this, [this] { teamRandomChosen(true); });
    connect(help, &QPushButton::clicked, this, [] { Dialogs::information(helpText()); });
    connect(back, &QPushButton::clicked, this, &GroupsPanel::returnRequested);
    // Runs once every button exists, so the enabled states match the contest's numbers and the
    // missing report starter from the start.
    refreshButtons();
}

// The level whose entries are listed.
QGroupBox* GroupsPanel::buildLevelBox()
{
    // The level whose entries are listed.
    auto* levels = new QGroupBox(QStringLiteral("Team/Individual Selection..."), this);
    auto* levelLayout = new QVBoxLayout(levels);
    levelLayout->setSpacing(2);
    m_levelGroup = new QButtonGroup(this);
    for (int level = 1; level <= LevelCount; ++level) {
        // The buttons get no caption here; open() writes each one with the level's entry count.
        auto* b = new QRadioButton(levels);
        b->setObjectName(QStringLiteral("level%1").arg(level));
        // The id equals the level, and m_levelButtons is indexed the same way, leaving slot 0
        // null.
        m_levelGroup->addButton(b, level);
        m_levelButtons[std::size_t(level)] = b;
        levelLayout->addWidget(b);
    }
    return levels;
}

// The members of the chosen entry with their groups of every kind.
QGroupBox* GroupsPanel::buildMemberRows()
{
    // The members of the chosen entry with their groups of every kind.
    auto* membersBox = new QGroupBox(QStringLiteral("Team Members"), this);
    auto* rows = new QGridLayout(membersBox);
    rows->setVerticalSpacing(1);
    rows->setHorizontalSpacing(4);
    // Two caption rows per group kind, with kind c in grid column c + 2.
    const char* const captions[4][2] = {{"True", "Team"}, {"Rndm", "Team"}, {"Rndm", "Full"}, {"", "Assigned"}};
    rows->addWidget(new QLabel(QStringLiteral("Name"), membersBox), 1, 1);
    for (int c = 0; c < 4; ++c) {
        rows->addWidget(new QLabel(QString::fromLatin1(captions[c][0]), membersBox), 0, 2 + c, Qt::AlignHCenter);
        rows->addWidget(new QLabel(QString::fromLatin1(captions[c][1]), membersBox), 1, 2 + c, Qt::AlignHCenter);
    }
    // Grid rows 0 and 1 hold the captions, so member k sits in row k + 1; m_rows[0] is never
    // filled.
    for (int k = 1; k <= MaxMembers; ++k) {
        Row& row = m_rows[std::size_t(k)];
        row.letter = new QLabel(QString(MemberLetter(k)), membersBox);
        row.name = core::DisplayBox(QStringLiteral("memberName%1").arg(k), membersBox);
        row.name->setMinimumWidth(170);
        row.trueTeam = core::FixedWidth(core::DisplayBox(QStringLiteral("trueTeam%1").arg(k), membersBox), 56);
        row.teamRandom = core::FixedWidth(core::DisplayBox(QStringLiteral("teamRandom%1").arg(k), membersBox), 56);
        row.fullRandom = core::FixedWidth(core::DisplayBox(QStringLiteral("fullRandom%1").arg(k), membersBox), 56);
        // Assigned groups are typed on the teams screen; here they are only shown.
        row.assigned = core::FixedWidth(core::DisplayBox(QStringLiteral("assigned%1").arg(k), membersBox), 56);
        rows->addWidget(row.letter, k + 1, 0);
        rows->addWidget(row.name, k + 1, 1);
        rows->addWidget(row.trueTeam, k + 1, 2);
        rows->addWidget(row.teamRandom, k + 1, 3);
        rows->addWidget(row.fullRandom, k + 1, 4);
        rows->addWidget(row.assigned, k + 1, 5);
    }
    m_county = core::DisplayBox(QStringLiteral("county"), membersBox);
    auto* countyRow = new QHBoxLayout;
    countyRow->setContentsMargins(0, 6, 0, 0);
    countyRow->addWidget(new QLabel(QStringLiteral("County"), membersBox));
    countyRow->addSpacing(6);
    countyRow->addWidget(m_county, 1);
    // The county line goes right under the last member row and spans all six columns; the stretch
    // on the following row keeps the rows packed at the top when showRows hides some.
    rows->addLayout(countyRow, MaxMembers + 2, 0, 1, 6);
    rows->setColumnStretch(1, 1);
    rows->setRowStretch(MaxMembers + 3, 1);
    return membersBox;
}

// The team types a build, clear or print takes.
QGroupBox* GroupsPanel::buildTypesBox()
{
    // The team types a build, clear or print takes.
    auto* typesBox = new QGroupBox(QStringLiteral("Select Team Types for Group Building..."), this);
    auto* typesLayout = new QVBoxLayout(typesBox);
    typesLayout->setSpacing(2);
    for (int level = 1; level <= LevelCount; ++level) {
        auto* c = new QCheckBox(QString::fromLatin1(levelNames[level - 1]), typesBox);
        c->setObjectName(QStringLiteral("type%1").arg(level));
        m_types[std::size_t(level)] = c;
        typesLayout->addWidget(c);
        // Any tick change re-runs refreshButtons, since the enabled states depend on how many
        // types are ticked.
        connect(c, &QCheckBox::toggled, this, &GroupsPanel::refreshButtons);
    }
    return typesBox;
}

// The group types with their build, print and clear buttons.
QGroupBox* GroupsPanel::buildGroupTypes()
{
    // The group types with their buttons.
    auto* groupBox = new QGroupBox(QStringLiteral("Group Type..."), this);
    auto* grid = new QGridLayout(groupBox);
    grid->addWidget(new QLabel(QStringLiteral("Print"), groupBox), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Print"), groupBox), 0, 3, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("With Names"), groupBox), 1, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("With Out Names"), groupBox), 1, 3, Qt::AlignHCenter);
    const char* const typeCaptions[4] = {"True Team:", "Team Random:", "Full Random:", "User Assigned:"};
    for (int t = 0; t < 4; ++t) {
        // For example, kind 2 gives buttons named "fullRandomBuild", "fullRandomPrintNames",
        // "fullRandomPrintNoNames" and "fullRandomClear".
        const QString base = QString::fromLatin1(kindNames[t]);
        const auto kind = GroupKind(t);
        TypeButtons& b = m_buttons[std::size_t(t)];
        grid->addWidget(new QLabel(QString::fromLatin1(typeCaptions[t]), groupBox), t + 2, 0);
        // Only these two kinds get a Build button; for the others b.build stays null, which the
        // lambda in refreshButtons checks.
        if (kind == GroupKind::TeamRandom || kind == GroupKind::FullRandom) {
            b.build = core::NamedButton(QStringLiteral("Build"), base + QStringLiteral("Build"), groupBox);
            grid->addWidget(b.build, t + 2, 1);
        }
        b.printNames = core::NamedButton(QStringLiteral("Print"), base + QStringLiteral("PrintNames"), groupBox);
        b.printNoNames = core::NamedButton(QStringLiteral("Print"), base + QStringLiteral("PrintNoNames"), groupBox);
        grid->addWidget(b.printNames, t + 2, 2);
        grid->addWidget(b.printNoNames, t + 2, 3);
        connect(b.printNames, &QPushButton::clicked, this, [this, kind] { print(kind, true); });
        connect(b.printNoNames, &QPushButton::clicked, this, [this, kind] { print(kind, false); });
        // True team groups have no Clear button, so b.clear stays null for that kind.
        if (kind != GroupKind::TrueTeam) {
            b.clear = core::NamedButton(QStringLiteral("Clear"), base + QStringLiteral("Clear"), groupBox);
            grid->addWidget(b.clear, t + 2, 4);
            connect(b.clear, &QPushButton::clicked, this, [this, kind] { clear(kind); });
            b.clear->setToolTip(kind == GroupKind::TeamRandom
                                    ? QStringLiteral("Clears the ticked team types.")
                                    : QStringLiteral("Clears the level chosen under Team/Individual Selection."));
        }
    }
    // Connected after the loop and only for the two kinds whose build pointers the loop filled.
    connect(m_buttons[Index(GroupKind::TeamRandom)].build, &QPushButton::clicked, this, &GroupsPanel::buildTeamRandom);
    connect(m_buttons[Index(GroupKind::FullRandom)].build, &QPushButton::clicked, this, &GroupsPanel::buildFullRandom);
    return groupBox;
}

// The contest's numbers of members and groups.
QGroupBox* GroupsPanel::buildNumbers()
{
    // The contest's numbers of members and groups.
    auto* numbers = new QGroupBox(QStringLiteral("Number of..."), this);
    auto* numbersGrid = new QGridLayout(numbers);
    m_members = core::FixedWidth(core::DisplayBox(QStringLiteral("maxMembers"), numbers), 50);
    m_single = new QRadioButton(numbers);
    m_single->setObjectName(QStringLiteral("teamRandomSingle"));
    m_doubled = new QRadioButton(numbers);
    m_doubled->setObjectName(QStringLiteral("teamRandomDoubled"));
    // A group of its own, so single and doubled exclude each other without touching the level
    // buttons; open() writes their captions as the two group numbers.
    auto* choice = new QButtonGroup(this);
    choice->addButton(m_single);
    choice->addButton(m_doubled);
    m_fullRandomGroups = core::EntryBox(QStringLiteral("fullRandomGroups"), numbers, 50, 4);
    m_fullRandomGroups->setToolTip(QStringLiteral("Enter the number of Full Random Groups desired.  CAUTION - If this "
                                                  "number is changed and new groups built, the old grouping values "
                                                  "will be lost!"));
    // Shown only; open() fills it from the contest's set-up.
    m_assignedGroups = core::FixedWidth(core::DisplayBox(QStringLiteral("assignedGroups"), numbers), 50);
    numbersGrid->addWidget(new QLabel(QStringLiteral("Members"), numbers), 0, 0);
    numbersGrid->addWidget(m_members, 0, 1);
    numbersGrid->addWidget(new QLabel(QStringLiteral("Groups"), numbers), 1, 0);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(m_single);
    choiceRow->addWidget(m_doubled);
    choiceRow->addStretch(1);
    numbersGrid->addLayout(choiceRow, 1, 1);
    numbersGrid->addWidget(new QLabel(QStringLiteral("Full Random Groups"), numbers), 2, 0);
    numbersGrid->addWidget(m_fullRandomGroups, 2, 1);
    numbersGrid->addWidget(new QLabel(QStringLiteral("Assigned Groups"), numbers), 3, 0);
    numbersGrid->addWidget(m_assignedGroups, 3, 1);
    numbersGrid->setColumnStretch(1, 1);
    return numbers;
}

// The boxes of the members counted by the last team random and full random builds, written after
// each build whether or not it was refused.
QGroupBox* GroupsPanel::buildFound()
{
    auto* found = new QGroupBox(QStringLiteral("Members Found..."), this);
    auto* foundGrid = new QGridLayout(found);
    m_teamRandomFound = core::FixedWidth(core::DisplayBox(QStringLiteral("teamRandomFound"), found), 60);
    m_fullRandomFound = core::FixedWidth(core::DisplayBox(QStringLiteral("fullRandomFound"), found), 60);
    foundGrid->addWidget(new QLabel(QStringLiteral("Team Random"), found), 0, 0);
    foundGrid->addWidget(m_teamRandomFound, 0, 1);
    foundGrid->addWidget(new QLabel(QStringLiteral("Full Random"), found), 1, 0);
    foundGrid->addWidget(m_fullRandomFound, 1, 1);
    foundGrid->setColumnStretch(1, 1);
    return found;
}

// True team has no clear button, so it gets no question; levels outside 1..LevelCount are left out
// of the name list. Example: TeamRandom with levels {1, 3} gives the team random question, two
// carriage returns, then "Team types: Senior Team, Junior Team".
QString GroupsPanel::clearQuestion(GroupKind kind, const std::vector<int>& levels)
{
    QString question;
    switch (kind) {
    case GroupKind::TeamRandom: question = QStringLiteral("Confirm clearing Team Random Group assignments?"); break;
    case GroupKind::FullRandom: question = QStringLiteral("Confirm clearing Full Random Group assignments?"); break;
    case GroupKind::Assigned: question = QStringLiteral("Confirm clearing Assigned Group assignments?"); break;
    case GroupKind::TrueTeam: return QString();
    }
    QStringList names;
    for (int level : levels)
        if (level >= 1 && level <= LevelCount)
            names << QString::fromLatin1(levelNames[level - 1]);
    // Codes typed by hand may belong to a level not on the screen; say which ones go.
    return question + QStringLiteral("\r\r") +
           (kind == GroupKind::TeamRandom ? QStringLiteral("Team types: ") : QStringLiteral("Level: ")) +
           names.join(QStringLiteral(", "));
}

// A fixed text; the carriage return pairs separate its paragraphs in the information dialog.
QString GroupsPanel::helpText()
{
    return QStringLiteral(
        "Group Help and Definitions...\r\r"
        "True Team: each group is one team as entered. Entry 101 is group A, 102 group B, and so on; "
        "A3 is the third member of entry 101.\r\r"
        "Team Random: the members in the same place of every team form a group, in random team order. "
        "All 'a' members are group A, all 'b' members group B: A1-103a, A2-101a, A3-102a. With the doubled "
        "number of groups each group is split in two.\r\r"
        "Full Random: all members of the selected team types are mixed at random into the number of Full "
        "Random Groups: A1-102c, A2-101a, A3-103b, B1-101c, ...\r\r"
        "User Assigned: the group codes typed for each member on the Teams/Individuals screen, for example "
        "B13 for the 13th member of group B.");
}

// Refreshes at once because the print buttons are enabled only while a starter is held.
void GroupsPanel::setReportStarter(ReportStarter starter)
{
    m_reportStarter = std::move(starter);
    refreshButtons();
}

// Keeps the set-up number inside 0..MaxMembers, so loops and indices on m_rows stay in range; a
// stored value above MaxMembers shows all rows, a negative one shows none.
int GroupsPanel::members() const
{
    return std::clamp(m_contest.setup.maxMembers, 0, MaxMembers);
}

// Returned in ascending level order; print and both builds pass this list on, and refreshButtons
// uses only its length.
std::vector<int> GroupsPanel::tickedLevels() const
{
    std::vector<int> levels;
    for (int level = 1; level <= LevelCount; ++level)
        if (m_types[std::size_t(level)]->isChecked())
            levels.push_back(level);
    return levels;
}

void GroupsPanel::open()
{
    // The pause lives for the whole of open, covering every box the method rewrites.
    core::LeaveCheck::Pause pause;
    const ContestSetup& setup = m_contest.setup;
    m_header->setText(QStringLiteral("Contest:  ") + m_contest.key + QStringLiteral("   ") + m_contest.title);
    m_teamKey->setText(m_contest.key);
    const int m = members();
    m_members->setText(QString::number(m));
    m_single->setText(QString::number(m));
    m_doubled->setText(QString::number(DoubledTeamRandomGroups(m)));
    (setup.teamRandomGroups > m ? m_doubled : m_single)->setChecked(true);
    m_fullRandomGroups->setText(QString::number(setup.fullRandomGroups));
    m_assignedGroups->setText(QString::number(setup.assignedGroups));

    // Counts are indexed by level, giving captions such as the level name followed by " [12]".
    const auto counts = CountEntriesByLevel(m_program.data(), m_contest.key);
    for (int level = 1; level <= LevelCount; ++level)
        m_levelButtons[std::size_t(level)]->setText(QString::fromLatin1(levelNames[level - 1]) + QStringLiteral(" [") +
                                                    QString::number(counts[std::size_t(level)]) + QLatin1Char(']'));
    // Back to no level: m_level 0, an empty list and empty rows, so refreshButtons sees no level
    // chosen.
    core::UncheckAll(m_levelGroup);
    m_level = 0;
    m_entries->clear();
    emptyRows();
    refreshButtons();
    m_levelButtons[1]->setFocus();
}

void GroupsPanel::chooseLevel(int level)
{
    // Set before refreshButtons, which passes m_level > 0 to GroupButtonsFor.
    m_level = level;
    refreshButtons();
    m_teamKey->setText(m_contest.key + LevelCode(level));
    // The previous entry's rows are cleared and m_shownKey emptied, then the row visibility is set
    // to the contest's member count before the list is refilled.
    emptyRows();
    showRows();
    m_entries->clear();
    m_entries->addItems(EntryLines(m_program.data(), m_contest.key, LevelCode(level)));
}

void GroupsPanel::entryClicked(QListWidgetItem* item)
{
    // Each list line starts with the team key, so its first TeamKeyLength characters are read as
    // the key.
    if (item)
        showEntry(item->text().left(TeamKeyLength));
}

void GroupsPanel::showEntry(const QString& teamKey)
{
    GroupEntry entry;
    // When the record cannot be read, the screen and m_shownKey stay as they were.
    if (!ReadGroupEntry(m_program.data(), teamKey, entry))
        return;
    // Remembered so a successful build can re-read this entry and show its new codes.
    m_shownKey = teamKey;
    m_teamKey->setText(teamKey);
    m_county->setText(entry.county);
    // All MaxMembers rows are written, including those showRows hides.
    for (int k = 1; k <= MaxMembers; ++k) {
        const GroupMemberRow& member = entry.members[std::size_t(k)];
        Row& row = m_rows[std::size_t(k)];
        row.name->setText(member.name);
        row.trueTeam->setText(member.trueTeam);
        row.teamRandom->setText(member.teamRandom);
        row.fullRandom->setText(member.fullRandom);
        row.assigned->setText(member.assigned);
    }
}

void GroupsPanel::emptyRows()
{
    // With the key cleared, later builds no longer re-read an entry.
    m_shownKey.clear();
    m_county->clear();
    for (int k = 1; k <= MaxMembers; ++k) {
        Row& row = m_rows[std::size_t(k)];
        for (QLineEdit* box : {row.name, row.trueTeam, row.teamRandom, row.fullRandom, row.assigned})
            box->clear();
    }
}

// Rows above members() are hidden; with 4 members, rows a to d show and the rest are hidden.
void GroupsPanel::showRows()
{
    const int m = members();
    for (int k = 1; k <= MaxMembers; ++k) {
        const Row& row = m_rows[std::size_t(k)];
        for (QWidget* w : std::initializer_list<QWidget*>{row.letter, row.name, row.trueTeam, row.teamRandom,
                                                          row.fullRandom, row.assigned})
            w->setVisible(k <= m);
    }
}

void GroupsPanel::refreshButtons()
{
    // Whether each button is open comes from the number of ticked types, the full random and
    // assigned group numbers, and whether a level is chosen.
    const GroupButtons open = GroupButtonsFor(int(tickedLevels().size()), m_contest.setup.fullRandomGroups,
                                              m_contest.setup.assignedGroups, m_level > 0);
    // The print buttons also need a report starter; build and clear do not.
    const bool printing = bool(m_reportStarter);
    const auto set = [printing](const TypeButtons& b, bool build, bool print, bool clear) {
        if (b.build)
            b.build->setEnabled(build);
        b.printNames->setEnabled(print && printing);
        b.printNoNames->setEnabled(print && printing);
        if (b.clear)
            b.clear->setEnabled(clear);
    };
    set(m_buttons[Index(GroupKind::TrueTeam)], false, open.trueTeamPrint, false);
    set(m_buttons[Index(GroupKind::TeamRandom)], open.teamRandomBuild, open.teamRandomPrint, open.teamRandomClear);
    set(m_buttons[Index(GroupKind::FullRandom)], open.fullRandomBuild, open.fullRandomPrint, open.fullRandomClear);
    set(m_buttons[Index(GroupKind::Assigned)], false, open.assignedPrint, open.assignedClear);
}

// The write takes no key, so it relies on the FindRecord just before it; when the contest's record
// is not found nothing is written.
void GroupsPanel::writeContestField(int field, int value)
{
    core::DataMaster& data = m_program.data();
    if (data.FindRecord(core::Cont, m_contest.key))
        data.WriteFieldInt(core::Cont, field, value);
}

void GroupsPanel::teamRandomChosen(bool doubled)
{
    const int m = members();
    // A refused doubled choice falls back to single, so the record always gets one of the two
    // numbers the radio captions show.
    if (doubled && !DoubledChoiceFits(m)) {
        Dialogs::beepOnce();
        Dialogs::error(doubledChoiceRefusal(m));
        m_single->setChecked(true);
        doubled = false;
    }
    // With 4 members, single stores 4 and doubled stores DoubledTeamRandomGroups(4).
    const int groups = doubled ? DoubledTeamRandomGroups(m) : m;
    writeContestField(ContField::TeamRandomGroups, groups);
    // Both the record and the in-memory set-up are updated, so the next open() checks the same
    // radio button.
    m_contest.setup.teamRandomGroups = groups;
}

void GroupsPanel::fullRandomLeft(const QString& text)
{
    // Non-digit text counts as 0; the box is then rewritten as the stored number, so "007" becomes
    // "7" and "abc" becomes "0".
    const int groups = core::IsAllDigits(text) ? text.toInt() : 0;
    writeContestField(ContField::FullRandomGroups, groups);
    m_contest.setup.fullRandomGroups = groups;
    core::LeaveCheck::Pause pause;
    m_fullRandomGroups->setText(QString::number(groups));
    // The full random number feeds GroupButtonsFor, which can open or close its Build, Print and
    // Clear buttons.
    refreshButtons();
}

void GroupsPanel::buildTeamRandom()
{
    const std::vector<int> levels = tickedLevels();
    // Nothing is done without a ticked team type.
    if (levels.empty())
        return;
    const int m = members();
    GroupBuild build;
    {
        // The busy cursor covers only the build; it ends before any error dialog appears.
        platform::BusyCursor busy;
        // Seeded from the clock on each build, so two builds of the same entries can give
        // different groups.
        platform::Random::seedFromClock();
        build = BuildTeamRandomGroups(m_program.data(), m_contest.key, levels, m,
                                      m_doubled->isChecked() ? DoubledTeamRandomGroups(m) : m);
    }
    // The found count is shown even when the build is refused.
    m_teamRandomFound->setText(QString::number(build.found));
    if (!build.refusal.isEmpty()) {
        Dialogs::beepOnce();
        Dialogs::error(build.refusal);
        return;
    }
    // After a build, the shown entry is read again so its rows carry the new codes.
    if (!m_shownKey.isEmpty())
        showEntry(m_shownKey);
}

void GroupsPanel::buildFullRandom()
{
    const std::vector<int> levels = tickedLevels();
    // Needs both a ticked type and at least one full random group.
    if (levels.empty() || m_contest.setup.fullRandomGroups < 1)
        return;
    GroupBuild build;
    {
        platform::BusyCursor busy;
        platform::Random::seedFromClock();
        build = BuildFullRandomGroups(m_program.data(), m_contest.key, levels, members(),
                                      m_contest.setup.fullRandomGroups);
    }
    m_fullRandomFound->setText(QString::number(build.found));
    if (!build.refusal.isEmpty()) {
        Dialogs::beepOnce();
        Dialogs::error(build.refusal);
        return;
    }
    if (!m_shownKey.isEmpty())
        showEntry(m_shownKey);
}

void GroupsPanel::clear(GroupKind kind)
{
    // LevelsToClear picks the ticked types or the chosen level for the kind; an empty pick or a
    // declined confirmation leaves everything unchanged.
    const std::vector<int> levels = LevelsToClear(kind, m_level, tickedLevels());
    if (levels.empty() || !Dialogs::confirm(clearQuestion(kind, levels)))
        return;
    {
        platform::BusyCursor busy;
        ClearGroups(m_program.data(), m_contest.key, levels, kind);
    }
    // Shown codes may now be stale, so the rows and list are emptied; m_level stays set, and the
    // list stays empty until a level is chosen again.
    emptyRows();
    m_entries->clear();
}

void GroupsPanel::print(GroupKind kind, bool names)
{
    const std::vector<int> levels = tickedLevels();
    // Without a starter or a ticked type nothing is printed; the chosen level plays no part.
    if (!m_reportStarter || levels.empty())
        return;
    ReportSelections selections;
    selections.groups.levels = levels;
    selections.groups.names = names;
    // Each group kind maps to the matching groups list choice, and the names flag chooses between
    // the two print columns.
    switch (kind) {
    case GroupKind::TrueTeam: selections.groups.grouping = GroupsListChoice::TrueTeam; break;
    case GroupKind::TeamRandom: selections.groups.grouping = GroupsListChoice::TeamRandom; break;
    case GroupKind::FullRandom: selections.groups.grouping = GroupsListChoice::FullRandom; break;
    case GroupKind::Assigned: selections.groups.grouping = GroupsListChoice::Assigned; break;
    }
    m_reportStarter(ReportKind::GroupsList, selections);
}

} // namespace judging
