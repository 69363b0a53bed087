/*
 * Tests the shooting window: its menus, which items are open for the support data and the current
 * match, the panels each item shows, and the event, group and member screens that write Even,
 * Grou, Gids and Smid records. Each test builds its own Fixture, which wipes the tables, seeds two
 * counties and three county members, and sets whether support data is present. Only then does it
 * create the Screens and the window and show it active. Tests drive widgets by object name through
 * the kit helpers and read the outcome from records, the status bar and the dialogs the test
 * environment records. A reply set with env.dialogs.answer covers the next question only; later
 * questions get the reply that lets the action go on, as the delete tests show.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "panelkit.h"
#include "platform/shellopen.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shooting/ui/addmemberpanel.h"
#include "shooting/ui/eventspanel.h"
#include "shooting/ui/groupspanel.h"
#include "shooting/ui/shootingwindow.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QAction>
#include <QStatusBar>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace {

// Key of the match the tests add and read; records under the second key, SS12080602, belong to
// another match.
const QString matchKey = QStringLiteral("SS12080601");

// Window fixture built fresh in each test, so the window's menus, panels and focus start over
// every time.
struct Fixture : shootingtest::ShootingFixture
{
    // Declared before window, so window is destroyed first, ahead of the Screens it was built
    // from.
    std::unique_ptr<core::Screens> screens;
    std::unique_ptr<ShootingWindow> window;

    // support is written to program.supportDataPresent before the window exists, so the menus it
    // first builds see that value.
    explicit Fixture(bool support = true)
    {
        // Wipes the tables from core::Even to core::Gids, then the support tables Smid and Scou.
        for (int table = core::Even; table <= core::Gids; ++table)
            data.DeleteAllRecords(table, false);
        for (int table : {core::Smid, core::Scou})
            data.DeleteAllRecords(table, false);
        // Two counties and three county members. XYZ0120 is the highest XYZ serial, so adding a
        // member to XYZ offers XYZ0121, and county XYZ lists two members.
        add(core::Scou, QStringLiteral("ABC"), {{core::ScouField::Name, "Adams"}});
        add(core::Scou, QStringLiteral("XYZ"), {{core::ScouField::Name, "York"}});
        add(core::Smid, QStringLiteral("ABC0500"), {{core::SmidField::LastName, "Olsen"}});
        add(core::Smid, QStringLiteral("XYZ0007"), {{core::SmidField::LastName, "Carver"}});
        add(core::Smid, QStringLiteral("XYZ0120"), {{core::SmidField::LastName, "Abbott"}});
        program.supportDataPresent = support;
        screens = std::make_unique<core::Screens>(program);
        window = std::make_unique<ShootingWindow>(*screens);
        // Focus checks in the tests need an active window, so a failure here ends the run at once.
        if (!showActive(window.get()))
            qFatal("window not active");
        // Drops any dialog raised while the window was built, so each test counts only its own.
        env.dialogs.clear();
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
    // Finds a menu action under the window by object name.
    QAction* item(const char* name) { return child<QAction>(window.get(), QString::fromLatin1(name)); }
    // The page on top of the window's panel stack.
    QWidget* shown() { return window->panels()->currentWidget(); }
    QString status() { return window->statusBar()->currentMessage(); }
    // A match of one level and one event, current, with its county entry screen shown.
    bool countyEntryOnAMatch()
    {
        // ParticipantType 2 with level 1 and event 1 used. As matchMenus shows, type 2 opens
        // Contestant Entry with no other records.
        add(core::Matc, matchKey,
            {{MatcField::levelUsed(1), "1"}, {MatcField::eventUsed(1), "1"}, {MatcField::ParticipantType, "2"}});
        add(core::Even, QStringLiteral("01"), {{EvenField::Name, "Air Rifle"}, {EvenField::scoreName(1), "Prone"}});
        // Fills the window's own match; returns false if ReadMatch fails, before the window is
        // told the match changed.
        if (!ReadMatch(data, matchKey, window->match()))
            return false;
        window->matchChanged();
        item("viaCountiesItem")->trigger();
        return true;
    }
    // Opens the panel through its menu item, as a user would, and returns the window's panel for
    // it.
    QWidget* events()
    {
        item("eventsItem")->trigger();
        return window->eventsPanel();
    }
    QWidget* groups()
    {
        item("groupsItem")->trigger();
        return window->groupsPanel();
    }
    QWidget* addMember()
    {
        item("addMemberItem")->trigger();
        return window->addMemberPanel();
    }
    // A match using event 05, with an entrant from group ABC.
    void addUsingMatch()
    {
        // Event 05 is among the match's used events, and the Tran record puts group member ABC0001
        // in it as contest id 1001. These are what make deleting event 05 and group ABC refused.
        add(core::Matc, matchKey, {{MatcField::Title, "Fall Air Rifle"}, {MatcField::eventUsed(5), "5"}});
        add(core::Even, QStringLiteral("05"), {{EvenField::Name, "Air Rifle"}, {EvenField::scoreName(1), "Prone"}});
        add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, "Rifle Club"}, {GrouField::NextMemberSerial, "2"}});
        add(core::Gids, QStringLiteral("ABC0001"), {{GidsField::LastName, "Berg"}, {GidsField::Level, "1"}});
        add(core::Memb, matchKey + QStringLiteral("1001"), {{MembField::CountyOrGroup, "ABC"}});
        add(core::Tran, matchKey + QStringLiteral("ABC0001"), {{TranField::ContestId, "1001"}});
    }
    // Types a new group code and name and adds the group.
    void addGroup(QWidget* p, const QString& code, const QString& name)
    {
        // createGroup opens the code box for a new group, and addGroup stores it.
        click(p, QStringLiteral("createGroup"));
        enter(p, QStringLiteral("groupCode"), code);
        enter(p, QStringLiteral("groupName"), name);
        click(p, QStringLiteral("addGroup"));
    }
};

// Menu captions in order with separators skipped, so a list compare ignores them.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList all;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            all << a->text();
    return all;
}

} // namespace

// Each test builds its own Fixture and drops it on return, so no init or cleanup slots are needed.
class TestShootingWindow : public QObject
{
    Q_OBJECT

private slots:
    void menusAndSupportData_data();
    void menusAndSupportData();
    void matchMenus_data();
    void matchMenus();
    void selectingAMatchSetsTheMenus();
    void panelsAndReportScreens();
    void unsavedEntrantKeepsItsPanel();
    void countySelectionReturnsToEntryAsLeft();
    void eventCodeRefused_data();
    void eventCodeRefused();
    void eventSavedAndReadBack();
    void groupCode_data();
    void groupCode();
    void groupMembersGetTheNextKey();
    void usedEventOrGroupNotDeleted();
    void unusedGroupDeletedWithMembers();
    void addMemberGetsCountysNextKey();
    void supportDataFollowsTheProgram();
    void addMemberWithoutSupportData();
};

void TestShootingWindow::menusAndSupportData_data()
{
    QTest::addColumn<bool>("support");
    QTest::newRow("support data") << true;
    QTest::newRow("no support data") << false;
}

// The title, the menu bar and the two submenus are checked the same way in both rows; only the
// county items and their tips depend on support data.
void TestShootingWindow::menusAndSupportData()
{
    QFETCH(bool, support);
    Fixture f(support);
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("]  Shooting Sports Judging Contests...")));
    QCOMPARE(f.window->findChild<QLabel*>(QStringLiteral("pendingNote")), nullptr);
    QCOMPARE(captions(f.window->menuBar()->actions()),
             (QStringList{"&Goto", "Support Data", "Create/Review Matches", "Define Team Types", "Contestant Entry",
                          "Fill Teams", "Awards", "Scoring", "Results", "&Help"}));
    QCOMPARE(captions(child<QMenu>(f.window.get(), QStringLiteral("supportDataMenu"))->actions()),
             (QStringList{"Events", "Groups", "Add 4H Member"}));
    QCOMPARE(captions(child<QMenu>(f.window.get(), QStringLiteral("contestantEntryMenu"))->actions()),
             (QStringList{"Via Counties (4H)", "Via Groups (Non 4H)"}));
    // Its own tip stays; while it is grey, what it needs comes first.
    QCOMPARE(f.item("defineTeamTypesItem")->toolTip(),
             QStringLiteral("Needs a selected match: choose it under Create/Review Matches, in Current Matches.  "
                            "This screen allows you to enter all of the needed informtion that will control how a "
                            "team can be filled with contestants after [Contestant Entry]"));
    // The status tip names the need only while the item is grey, so it is empty with support data.
    QCOMPARE(f.item("viaCountiesItem")->statusTip(),
             support ? QString() : QStringLiteral("Needs Kestrow! support data: load it under Utilities"));

    // County entry and adding a 4H member need support data. Events, groups, matches and group
    // entry are open in both rows.
    QCOMPARE(f.item("viaCountiesItem")->isEnabled(), support);
    QCOMPARE(f.item("addMemberItem")->isEnabled(), support);
    for (const char* always : {"eventsItem", "groupsItem", "matchesItem", "viaGroupsItem"})
        QVERIFY2(f.item(always)->isEnabled(), always);
    // Without a selected match nothing that needs one is offered.
    for (const char* name : {"defineTeamTypesItem", "contestantEntryItem", "fillTeamsItem", "awardsItem", "scoringItem",
                             "resultsItem"})
        QVERIFY2(!f.item(name)->isEnabled(), name);
}

// type is the match's ParticipantType and tables names the records the match holds. enabled lists
// the step items expected open; every other step must be grey.
void TestShootingWindow::matchMenus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("tables"); // records the match holds
    QTest::addColumn<QStringList>("enabled");
    const QStringList all{"defineTeamTypesItem", "contestantEntryItem", "fillTeamsItem", "awardsItem", "scoringItem",
                          "resultsItem"};
    // For example, a team match with nothing opens only Define Team Types, and one Sstt adds Fill
    // Teams. An entrant under type 2 opens Contestant Entry, Awards and Scoring, and a score alone
    // under type 0 opens Results.
    QTest::newRow("teams, nothing yet") << 1 << QStringList{} << QStringList{"defineTeamTypesItem"};
    QTest::newRow("teams, a team type") << 1 << QStringList{"Sstt"}
                                        << QStringList{"defineTeamTypesItem", "fillTeamsItem"};
    QTest::newRow("teams, everything") << 1 << QStringList{"Sstt", "Memb", "Sstm", "Sscs"} << all;
    QTest::newRow("individuals, nothing yet") << 2 << QStringList{} << QStringList{"contestantEntryItem"};
    QTest::newRow("individuals, an entrant")
        << 2 << QStringList{"Memb"} << QStringList{"contestantEntryItem", "awardsItem", "scoringItem"};
    QTest::newRow("no type, a score") << 0 << QStringList{"Sscs"} << QStringList{"resultsItem"};
}

void TestShootingWindow::matchMenus()
{
    QFETCH(int, type);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, enabled);
    Fixture f;
    f.add(core::Matc, matchKey, {{MatcField::ParticipantType, QString::number(type)}});
    // Maps a table name to its id and a key built on matchKey, for the records a row asks for.
    const std::map<QString, std::pair<int, QString>> records{
        {"Sstt", {core::Sstt, matchKey + "100001"}},
        {"Memb", {core::Memb, matchKey + "1001"}},
        {"Sstm", {core::Sstm, matchKey + "100001ABC"}},
        {"Sscs", {core::Sscs, matchKey + "011001"}}};
    for (const QString& t : tables)
        f.add(records.at(t).first, records.at(t).second);
    // Another match's records open nothing for this one.
    f.add(core::Sscs, QStringLiteral("SS12080602011001"));
    // Loads the match into the window's match; matchChanged then lets the menus follow it.
    QVERIFY(ReadMatch(f.data, matchKey, f.window->match()));
    f.window->matchChanged();
    for (const char* name : {"defineTeamTypesItem", "contestantEntryItem", "fillTeamsItem", "awardsItem", "scoringItem",
                             "resultsItem"}) {
        QVERIFY2(f.item(name)->isEnabled() == enabled.contains(QString::fromLatin1(name)), name);
        // A grey item names what it needs; an open one has no such tip.
        QVERIFY2(f.item(name)->statusTip().startsWith(QLatin1String("Needs ")) != f.item(name)->isEnabled(), name);
    }

    // A match that was deleted closes them again.
    f.data.DeleteRecord(core::Matc, matchKey);
    f.window->matchChanged();
    for (const char* name : {"defineTeamTypesItem", "contestantEntryItem", "resultsItem"})
        QVERIFY2(!f.item(name)->isEnabled(), name);
}

// Clicking a match's line in the matches panel makes it current and sets the steps from its type
// and records. The team match with an Sstt record opens team types and fill teams, and the
// individuals match opens contestant entry.
void TestShootingWindow::selectingAMatchSetsTheMenus()
{
    Fixture f;
    f.add(core::Matc, matchKey, {{MatcField::Title, "Fall"}, {MatcField::ParticipantType, "1"}});
    f.add(core::Sstt, matchKey + "100001");
    f.add(core::Matc, QStringLiteral("SS12080602"), {{MatcField::Title, "Winter"}, {MatcField::ParticipantType, "2"}});
    f.item("matchesItem")->trigger();
    QWidget* p = f.shown();
    QCOMPARE(p->objectName(), QStringLiteral("matchesPanel"));
    click(p, QStringLiteral("listMatches"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("matchList")), matchKey));
    QCOMPARE(f.window->match().key, matchKey);
    QVERIFY(f.item("defineTeamTypesItem")->isEnabled());
    QVERIFY(f.item("fillTeamsItem")->isEnabled());
    QVERIFY(!f.item("contestantEntryItem")->isEnabled());
    QVERIFY(!f.item("awardsItem")->isEnabled());
    // The grey steps name what they need next.
    QCOMPARE(f.item("contestantEntryItem")->statusTip(),
             QStringLiteral("Needs a team type: save or select one under Define Team Types"));
    QCOMPARE(f.item("awardsItem")->statusTip(), QStringLiteral("Needs a team: fill one under Fill Teams"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("matchList")), QStringLiteral("SS12080602")));
    QVERIFY(!f.item("defineTeamTypesItem")->isEnabled());
    QVERIFY(!f.item("fillTeamsItem")->isEnabled());
    QVERIFY(f.item("contestantEntryItem")->isEnabled());

    // "List Matches" shows no match: no step may work on the one the boxes no longer show,
    // though it stays the current match.
    f.add(core::Memb, QStringLiteral("SS120806021001"));
    f.add(core::Sscs, QStringLiteral("SS12080602011001"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("matchList")), QStringLiteral("SS12080602")));
    const char* steps[] = {"defineTeamTypesItem", "contestantEntryItem", "fillTeamsItem", "awardsItem", "scoringItem",
                           "resultsItem"};
    QVERIFY(f.item("resultsItem")->isEnabled());
    // Listing matches greys every step with the no-match need, though match() still holds the last
    // key.
    click(p, QStringLiteral("listMatches"));
    for (const char* name : steps) {
        QVERIFY2(!f.item(name)->isEnabled(), name);
        QVERIFY2(f.item(name)->statusTip().startsWith(NoMatchNeed()), name);
    }
    QCOMPARE(f.window->match().key, QStringLiteral("SS12080602"));
    // Clicking the same line again reopens the steps.
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("matchList")), QStringLiteral("SS12080602")));
    for (const char* name : {"contestantEntryItem", "awardsItem", "scoringItem", "resultsItem"})
        QVERIFY2(f.item(name)->isEnabled(), name);

    // A saved match stays chosen: its steps stay open without a second click.
    f.add(core::Even, QStringLiteral("01"), {{EvenField::Name, "Air Rifle"}});
    f.item("matchesItem")->trigger();
    click(p, QStringLiteral("listMatches"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("matchList")), QStringLiteral("SS12080602")));
    // Event 01 and level 1 are ticked before saving. No dialog is expected, and the saved match
    // stays current with level 1 set and its code still in the box.
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("level1"));
    click(p, QStringLiteral("saveMatch"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.window->match().key, QStringLiteral("SS12080602"));
    QVERIFY(f.window->match().levels[1]);
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), QStringLiteral("SS12080602"));
    // The status text starts with the match key and ends with " saved".
    QVERIFY(f.status().startsWith(QStringLiteral("Match SS12080602 ")));
    QVERIFY(f.status().endsWith(QStringLiteral(" saved")));
    for (const char* name : {"contestantEntryItem", "awardsItem", "scoringItem", "resultsItem"})
        QVERIFY2(f.item(name)->isEnabled(), name);
}

// On county entry the test picks level 1 and county XYZ and skips the level test, which lists
// XYZ's two members.
void TestShootingWindow::countySelectionReturnsToEntryAsLeft()
{
    Fixture f;
    QVERIFY(f.countyEntryOnAMatch());
    QWidget* p = f.shown();
    click(p, QStringLiteral("level1"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("countyList")), QStringLiteral("XYZ")));
    click(p, QStringLiteral("skipLevelTest"));
    const QStringList members = items(child<QListWidget>(p, QStringLiteral("memberList")));
    QCOMPARE(members.size(), 2);

    // A member clicked and abandoned on the way to the report leaves nothing in the match.
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("memberList")), QStringLiteral("XYZ0120")));
    // printList leaves for the county selection report while a member is clicked but unsaved. The
    // one dialog is the leave question, answered by the default reply.
    click(p, QStringLiteral("printList"));
    QCOMPARE(f.env.dialogs.texts().size(), 1); // "Leave without saving?": OK
    QCOMPARE(f.shown()->objectName(), QStringLiteral("countySelectionPanel"));
    // No Memb or Tran key starts with this match's key, so the abandoned member was not stored.
    QVERIFY(!f.data.FindPrefix(core::Memb, matchKey, MatchKeyLength, true));
    QVERIFY(!f.data.FindPrefix(core::Tran, matchKey, MatchKeyLength, true));

    // exit returns to the same panel object, with level, county, member list and member box as
    // they were left.
    click(f.shown(), QStringLiteral("exit"));
    QCOMPARE(f.shown(), p);
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level1"))->isChecked());
    QListWidget* counties = child<QListWidget>(p, QStringLiteral("countyList"));
    QVERIFY(counties->currentItem() && counties->currentItem()->text().startsWith(QStringLiteral("XYZ")));
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("memberList"))), members);
    QVERIFY(!child<QGroupBox>(p, QStringLiteral("memberBox"))->isHidden());
}

// Makes current a team match with a team type, a team and a score record, then opens every panel
// from its menu item.
void TestShootingWindow::panelsAndReportScreens()
{
    Fixture f;
    f.add(core::Matc, matchKey, {{MatcField::ParticipantType, "1"}});
    f.add(core::Sstt, matchKey + "100001");
    f.add(core::Sstm, matchKey + "100001ABC");
    f.add(core::Sscs, matchKey + "011001");
    ReadMatch(f.data, matchKey, f.window->match());
    f.window->matchChanged();

    const std::pair<const char*, const char*> panels[] = {{"eventsItem", "eventsPanel"},
                                                          {"groupsItem", "groupsPanel"},
                                                          {"addMemberItem", "addMemberPanel"},
                                                          {"matchesItem", "matchesPanel"},
                                                          {"defineTeamTypesItem", "teamTypesPanel"},
                                                          {"fillTeamsItem", "fillTeamPanel"},
                                                          {"scoringItem", "scoringPanel"},
                                                          {"awardsItem", "awardsPanel"},
                                                          {"resultsItem", "resultsPanel"},
                                                          {"viaGroupsItem", "groupEntryPanel"},
                                                          {"viaCountiesItem", "countyEntryPanel"}};
    const std::map<QString, QString> headings{
        {"eventsPanel", "Events"},
        {"groupsPanel", "Groups (Creation and Member Entry)..."},
        {"addMemberPanel", "Add 4H Member..."},
        {"matchesPanel", "Match(es)..."},
        {"teamTypesPanel", "Define Team Types..."},
        {"fillTeamPanel", "Fill Team..."},
        {"scoringPanel", "Scoring..."},
        {"awardsPanel", "Awards..."},
        {"resultsPanel", "Results..."},
        {"groupEntryPanel", "Group Contestant / Event Assignment...   (Via Groups)"},
        {"countyEntryPanel", "Contestant / Event Assignment...  (Via Counties)"}};
    // Each item must show its panel by object name and that panel's heading label.
    for (const auto& [name, panel] : panels) {
        f.item(name)->trigger();
        QCOMPARE(f.shown()->objectName(), QString::fromLatin1(panel));
        QCOMPARE(child<QLabel>(f.shown(), QStringLiteral("heading"))->text(), headings.at(QString::fromLatin1(panel)));
    }
    // The entry list's county selection returns to county entry, the team information's to Fill Team.
    click(f.shown(), QStringLiteral("printList"));
    QCOMPARE(f.shown()->objectName(), QStringLiteral("countySelectionPanel"));
    click(f.shown(), QStringLiteral("exit"));
    QCOMPARE(f.shown()->objectName(), QStringLiteral("countyEntryPanel"));
    f.item("fillTeamsItem")->trigger();
    click(f.shown(), QStringLiteral("printTeam"));
    QCOMPARE(f.shown()->objectName(), QStringLiteral("countySelectionPanel"));
    click(f.shown(), QStringLiteral("exit"));
    QCOMPARE(f.shown()->objectName(), QStringLiteral("fillTeamPanel"));
    // Back on county entry before Define Team Types is opened.
    f.item("viaCountiesItem")->trigger();
    // The team type list is written at once.
    f.item("defineTeamTypesItem")->trigger();
    platform::ShellOpen::clearRecorded();
    // The team type list is written straight from the panel and its file handed to ShellOpen, with
    // no county selection step in between.
    click(f.shown(), QStringLiteral("printTeamTypes"));
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{QStringLiteral("C:\\hwk\\Marvolen\\TTL.pdf")});
    // The entry panels and the matches panel are left out; every other panel's exit button returns
    // to the picture page.
    for (const auto& [name, panel] : panels) {
        if (QString::fromLatin1(panel).endsWith(QStringLiteral("EntryPanel")) || QString::fromLatin1(panel) == "matchesPanel")
            continue;
        f.item(name)->trigger();
        QCOMPARE(f.shown()->objectName(), QString::fromLatin1(panel));
        click(f.shown(), QStringLiteral("exit"));
        QCOMPARE(f.shown()->objectName(), QStringLiteral("picture"));
    }
}

// With an unsaved entrant on county entry, leaving by menu or by the Goto exit asks a
// Confirmation. A No keeps the panel, and the exit does not set program.closing.
void TestShootingWindow::unsavedEntrantKeepsItsPanel()
{
    Fixture f;
    QVERIFY(f.countyEntryOnAMatch());
    QWidget* p = f.shown();
    QCOMPARE(p->objectName(), QStringLiteral("countyEntryPanel"));
    click(p, QStringLiteral("level1"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("countyList")), QStringLiteral("XYZ")));
    click(p, QStringLiteral("skipLevelTest"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("memberList")), QStringLiteral("XYZ0120")));
    f.env.dialogs.clear();

    // The entrant is not saved: a No keeps the entry screen, for the menu and for the Goto exit.
    f.env.dialogs.answer(Dialogs::No);
    f.item("eventsItem")->trigger();
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Confirmation);
    QCOMPARE(f.shown(), p);
    f.env.dialogs.answer(Dialogs::No);
    f.item("matchesItem")->trigger();
    QCOMPARE(f.env.dialogs.shown.size(), 2);
    QCOMPARE(f.shown(), p);
    f.env.dialogs.answer(Dialogs::No);
    f.item("gotoExit")->trigger();
    QVERIFY(!f.program.closing);
    QCOMPARE(f.shown(), p);

    // With no answer set, the switch to Groups goes ahead.
    f.item("groupsItem")->trigger();
    QCOMPARE(f.shown()->objectName(), QStringLiteral("groupsPanel"));
}

void TestShootingWindow::eventCodeRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("one digit") << "7" << "The Event Code must be two digits in length (Ex: 01, 12, 87, etc)";
    QTest::newRow("letter") << "A1" << "The Event Code must be all digits.";
    QTest::newRow("zero") << "00" << "Event Code 00 cannot be used.  Event codes run from 01 to 99.";
}

// Event 03 is loaded first so a refused code cannot leave its boxes saveable under code 03. The
// code box is emptied and keeps focus, one beep sounds, and typing a total still leaves save and
// delete shut.
void TestShootingWindow::eventCodeRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    f.add(core::Even, QStringLiteral("03"), {{EvenField::Name, "Pistol"}, {EvenField::scoreName(1), "Standing"}});
    QWidget* p = f.events();
    // An event loaded before: a refused code must not leave its boxes saveable under the old code.
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("eventList")), QStringLiteral("03")));
    enter(p, QStringLiteral("code"), typed);
    QCOMPARE(f.env.dialogs.texts(), QStringList{message});
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Error);
    QCOMPARE(f.env.dialogs.beeps, 1);
    QLineEdit* code = box(p, QStringLiteral("code"));
    QCOMPARE(code->text(), QString());
    QVERIFY(code->hasFocus());
    enter(p, QStringLiteral("maxTotal"), QStringLiteral("400"));
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveEvent"))->isEnabled());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteEvent"))->isEnabled());
    QCOMPARE(f.data.RecordCount(core::Even), 1);
}

// A new event 05 is typed through the panel; save opens only once a score name exists.
void TestShootingWindow::eventSavedAndReadBack()
{
    Fixture f;
    QWidget* p = f.events();
    QPushButton* save = child<QPushButton>(p, QStringLiteral("saveEvent"));
    enter(p, QStringLiteral("code"), QStringLiteral("05"));
    QVERIFY(box(p, QStringLiteral("name"))->hasFocus());
    enter(p, QStringLiteral("name"), QStringLiteral("Air Rifle"));
    enter(p, QStringLiteral("maxTeamMembers"), QStringLiteral("4"));
    enter(p, QStringLiteral("scoresConsidered"), QStringLiteral("3"));
    enter(p, QStringLiteral("maxTotal"), QStringLiteral("600"));
    QVERIFY(!save->isEnabled()); // no score name yet
    // A gap between score names closes up when stored.
    enter(p, QStringLiteral("scoreName1"), QStringLiteral("Prone"));
    // Prone in box 1 and Standing in box 3 are stored as score names 1 and 2, with 3 empty, so
    // ScoreCount is 2.
    enter(p, QStringLiteral("scoreName3"), QStringLiteral("Standing"));
    click(p, QStringLiteral("useXs"));
    QVERIFY(save->isEnabled());
    // An empty score name ends the entry on the save button, not on "Exit".
    enter(p, QStringLiteral("scoreName4"), QString());
    QVERIFY(save->hasFocus());
    // Return on the focused save button stores the event without any dialog.
    QTest::keyClick(save, Qt::Key_Return);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // The focus leaves the closed Save for "Enter New Event", not for "Delete Event" beside it.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("enterNewEvent"));
    // The list line is the code, two spaces, then the name.
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("eventList"))), QStringList{"05  Air Rifle"});
    QCOMPARE(f.field(core::Even, "05", EvenField::Name), QStringLiteral("Air Rifle"));
    QCOMPARE(f.field(core::Even, "05", EvenField::MaxTeamMembers), QStringLiteral("4"));
    QCOMPARE(f.field(core::Even, "05", EvenField::ScoresConsidered), QStringLiteral("3"));
    QCOMPARE(f.field(core::Even, "05", EvenField::MaxTotalScore), QStringLiteral("600"));
    QCOMPARE(f.field(core::Even, "05", EvenField::CountsXs), QStringLiteral("1"));
    QCOMPARE(f.field(core::Even, "05", EvenField::scoreName(1)), QStringLiteral("Prone"));
    QCOMPARE(f.field(core::Even, "05", EvenField::scoreName(2)), QStringLiteral("Standing"));
    QCOMPARE(f.field(core::Even, "05", EvenField::scoreName(3)), QString());
    QCOMPARE(ScoreCount(f.data, QStringLiteral("05")), 2);

    // Read back by clicking the line and by typing the code: every stored value shows, so a
    // later save keeps the score names and the total.
    click(p, QStringLiteral("enterNewEvent"));
    QCOMPARE(box(p, QStringLiteral("name"))->text(), QString());
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("eventList")), QStringLiteral("05")));
    QCOMPARE(box(p, QStringLiteral("scoreName2"))->text(), QStringLiteral("Standing"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteEvent"))->isEnabled());
    click(p, QStringLiteral("enterNewEvent"));
    // Typing an existing code fills the boxes from its record, just as clicking its line does.
    enter(p, QStringLiteral("code"), QStringLiteral("05"));
    QCOMPARE(box(p, QStringLiteral("name"))->text(), QStringLiteral("Air Rifle"));
    QCOMPARE(box(p, QStringLiteral("maxTeamMembers"))->text(), QStringLiteral("4"));
    QCOMPARE(box(p, QStringLiteral("scoreName1"))->text(), QStringLiteral("Prone"));
    QCOMPARE(box(p, QStringLiteral("maxTotal"))->text(), QStringLiteral("600"));
    QVERIFY(child<QCheckBox>(p, QStringLiteral("useXs"))->isChecked());
    // Renaming and saving keeps the other stored values and the single record, and the status line
    // names code and new name.
    enter(p, QStringLiteral("name"), QStringLiteral("Air Rifle 10m"));
    click(p, QStringLiteral("saveEvent"));
    QCOMPARE(f.field(core::Even, "05", EvenField::Name), QStringLiteral("Air Rifle 10m"));
    QCOMPARE(f.status(), QStringLiteral("Event 05 Air Rifle 10m saved"));
    QCOMPARE(f.field(core::Even, "05", EvenField::scoreName(2)), QStringLiteral("Standing"));
    QCOMPARE(f.field(core::Even, "05", EvenField::MaxTotalScore), QStringLiteral("600"));
    QCOMPARE(f.data.RecordCount(core::Even), 1);

    // A code above 40 is stored, with a word that no match can offer it.
    click(p, QStringLiteral("enterNewEvent"));
    enter(p, QStringLiteral("code"), QStringLiteral("45"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{"Event 45 can be stored, but only events 01 to 40 can be offered in a match."});
    enter(p, QStringLiteral("name"), QStringLiteral("Archery"));
    enter(p, QStringLiteral("maxTeamMembers"), QStringLiteral("4"));
    enter(p, QStringLiteral("scoresConsidered"), QStringLiteral("3"));
    enter(p, QStringLiteral("maxTotal"), QStringLiteral("300"));
    enter(p, QStringLiteral("scoreName1"), QStringLiteral("Target"));
    click(p, QStringLiteral("saveEvent"));
    QCOMPARE(f.field(core::Even, "45", EvenField::Name), QStringLiteral("Archery"));
    // Only 05 of the two stored events lies in 01 to 40, so one event is offered.
    QCOMPARE(OfferedEvents(f.data).size(), std::size_t(1));
}

// An empty message means the code is accepted, and "abc" is taken as ABC.
void TestShootingWindow::groupCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::newRow("lower case") << "abc" << "";
    QTest::newRow("digit") << "AB1" << "Group Code must be alpha characters only (A..Z)";
    QTest::newRow("four letters") << "ABCD" << "Group Code must be three characters in length.";
}

// The member box is hidden until a group is chosen. A refused code raises a Warning with one beep,
// empties the box, keeps focus there and leaves Add shut. An accepted code moves focus to the name
// and then to Add.
void TestShootingWindow::groupCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    QWidget* p = f.groups();
    QVERIFY(!child<QGroupBox>(p, QStringLiteral("memberBox"))->isVisible());
    click(p, QStringLiteral("createGroup"));
    enter(p, QStringLiteral("groupCode"), typed);
    QLineEdit* code = box(p, QStringLiteral("groupCode"));
    if (!message.isEmpty()) {
        QCOMPARE(f.env.dialogs.texts(), QStringList{message});
        QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Warning);
        QCOMPARE(f.env.dialogs.beeps, 1);
        QCOMPARE(code->text(), QString());
        QVERIFY(code->hasFocus());
        // Nothing can be added for the refused code.
        enter(p, QStringLiteral("groupName"), QStringLiteral("Rifle Club"));
        QVERIFY(!child<QPushButton>(p, QStringLiteral("addGroup"))->isEnabled());
        QCOMPARE(f.data.RecordCount(core::Grou), 0);
        return;
    }
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(code->text(), QStringLiteral("ABC"));
    QVERIFY(box(p, QStringLiteral("groupName"))->hasFocus());
    enter(p, QStringLiteral("groupName"), QStringLiteral("Rifle Club"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("addGroup"))->hasFocus());
    click(p, QStringLiteral("addGroup"));
    QCOMPARE(f.field(core::Grou, "ABC", GrouField::Name), QStringLiteral("Rifle Club"));
    // A new group starts its next member serial at 1.
    QCOMPARE(f.field(core::Grou, "ABC", GrouField::NextMemberSerial), QStringLiteral("1"));
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("groupList"))), QStringList{"ABC Rifle Club"});
    QCOMPARE(child<QLabel>(p, QStringLiteral("groupCount"))->text(), QStringLiteral("1"));
    // After adding, the code box is emptied and Add stays shut until a new code is typed.
    QCOMPARE(code->text(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("addGroup"))->isEnabled());

    // Typing the code of an existing group shows its name; adding again renames, keeping the serial.
    f.data.FindRecord(core::Grou, QStringLiteral("ABC"));
    f.data.WriteFieldInt(core::Grou, GrouField::NextMemberSerial, 7);
    enter(p, QStringLiteral("groupCode"), QStringLiteral("abc"));
    QCOMPARE(box(p, QStringLiteral("groupName"))->text(), QStringLiteral("Rifle Club"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteGroup"))->isEnabled());
    enter(p, QStringLiteral("groupName"), QStringLiteral("Rifle Club East"));
    click(p, QStringLiteral("addGroup"));
    QCOMPARE(f.field(core::Grou, "ABC", GrouField::Name), QStringLiteral("Rifle Club East"));
    QCOMPARE(f.field(core::Grou, "ABC", GrouField::NextMemberSerial), QStringLiteral("7"));
    QCOMPARE(f.data.RecordCount(core::Grou), 1);
}

// A new group's serial 1 gives the first member key ABC0001, and the last name box is read-only
// until Create Member.
void TestShootingWindow::groupMembersGetTheNextKey()
{
    Fixture f;
    QWidget* p = f.groups();
    f.addGroup(p, QStringLiteral("ABC"), QStringLiteral("Rifle Club"));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("groupList")), QStringLiteral("ABC")));
    QVERIFY(child<QGroupBox>(p, QStringLiteral("memberBox"))->isVisible());
    QLineEdit* id = box(p, QStringLiteral("memberId"));
    QPushButton* add = child<QPushButton>(p, QStringLiteral("addMember"));
    QVERIFY(box(p, QStringLiteral("lastName"))->isReadOnly());

    click(p, QStringLiteral("createMember"));
    QCOMPARE(id->text(), QStringLiteral("ABC0001"));
    QVERIFY(box(p, QStringLiteral("lastName"))->hasFocus());
    enter(p, QStringLiteral("lastName"), QStringLiteral("Berg"));
    enter(p, QStringLiteral("firstName"), QStringLiteral("Anna"));
    enter(p, QStringLiteral("middleInitial"), QStringLiteral("K"));
    enter(p, QStringLiteral("age"), QStringLiteral("12"));
    enter(p, QStringLiteral("grade"), QStringLiteral("7"));
    // The level is still missing: Enter goes to the level choice, not on to "Return".
    QVERIFY(!add->isEnabled());
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level1"))->hasFocus());
    click(p, QStringLiteral("level2"));
    // The level choice is the last field Add waits for.
    QVERIFY(add->isEnabled());
    click(p, QStringLiteral("addMember"));
    QCOMPARE(f.status(), QStringLiteral("Group member added: Berg, Anna"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::LastName), QStringLiteral("Berg"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::FirstName), QStringLiteral("Anna"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::MiddleInitial), QStringLiteral("K"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::Age), QStringLiteral("12"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::Grade), QStringLiteral("7"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::Level), QStringLiteral("2"));
    // A member line is the key, two spaces, then last name, comma, first name and initial.
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("memberList"))), QStringList{"ABC0001  Berg, Anna K"});
    QCOMPARE(child<QLabel>(p, QStringLiteral("memberCount"))->text(), QStringLiteral("1"));
    QCOMPARE(id->text(), QString());
    QVERIFY(!add->isEnabled());
    QVERIFY(box(p, QStringLiteral("lastName"))->isReadOnly());

    // The first member deleted: the next still gets 0002, never the deleted key again.
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("memberList")), QStringLiteral("ABC0001")));
    QCOMPARE(box(p, QStringLiteral("firstName"))->text(), QStringLiteral("Anna"));
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level2"))->isChecked());
    // The No keeps the member, and the next delete, with no answer set, removes it.
    f.env.dialogs.answer(Dialogs::No);
    click(p, QStringLiteral("deleteMember"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm Deleting Group Member?"});
    QCOMPARE(f.data.RecordCount(core::Gids), 1);
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("memberList")), QStringLiteral("ABC0001")));
    click(p, QStringLiteral("deleteMember"));
    QCOMPARE(f.data.RecordCount(core::Gids), 0);
    QCOMPARE(child<QListWidget>(p, QStringLiteral("memberList"))->count(), 0);

    // The serial stored after ABC0001 was 2, so the next key is ABC0002 and the serial moves to 3.
    // Deleting a member does not lower it.
    click(p, QStringLiteral("createMember"));
    QCOMPARE(id->text(), QStringLiteral("ABC0002"));
    enter(p, QStringLiteral("lastName"), QStringLiteral("Dahl"));
    enter(p, QStringLiteral("firstName"), QStringLiteral("Per"));
    click(p, QStringLiteral("level1"));
    click(p, QStringLiteral("addMember"));
    QCOMPARE(f.field(core::Gids, "ABC0002", GidsField::LastName), QStringLiteral("Dahl"));
    QCOMPARE(f.field(core::Gids, "ABC0002", GidsField::MiddleInitial), QString());
    QCOMPARE(f.field(core::Grou, "ABC", GrouField::NextMemberSerial), QStringLiteral("3"));
}

// Event 05 and group ABC are held by the match from addUsingMatch. Both deletes are refused with a
// text naming the match and its title, and nothing is removed, the group's member included.
void TestShootingWindow::usedEventOrGroupNotDeleted()
{
    Fixture f;
    f.addUsingMatch();
    QWidget* e = f.events();
    QVERIFY(clickLine(child<QListWidget>(e, QStringLiteral("eventList")), QStringLiteral("05")));
    click(e, QStringLiteral("deleteEvent"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{"Event 05 cannot be deleted.  Match SS12080601 (Fall Air Rifle) still uses this event."});
    QCOMPARE(f.field(core::Even, "05", EvenField::Name), QStringLiteral("Air Rifle"));

    f.env.dialogs.clear();
    QWidget* g = f.groups();
    QVERIFY(clickLine(child<QListWidget>(g, QStringLiteral("groupList")), QStringLiteral("ABC")));
    click(g, QStringLiteral("deleteGroup"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{"Group ABC cannot be deleted.  Match SS12080601 (Fall Air Rifle) still has entrants from this group."});
    QCOMPARE(f.data.RecordCount(core::Grou), 1);
    QCOMPARE(f.data.RecordCount(core::Gids), 1);

    // Once the match is gone both can go.
    DeleteMatch(f.data, matchKey);
    f.env.dialogs.clear();
    f.events();
    QVERIFY(clickLine(child<QListWidget>(e, QStringLiteral("eventList")), QStringLiteral("05")));
    click(e, QStringLiteral("deleteEvent"));
    // Now only the confirmation shows; with the default reply the event is removed and Delete
    // Event shuts.
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm deleting selected event!"});
    QCOMPARE(f.data.RecordCount(core::Even), 0);
    QVERIFY(!child<QPushButton>(e, QStringLiteral("deleteEvent"))->isEnabled());
}

// Group ABC has two members and is in no match, while ABD's member ABD0001 has a Tran record in
// one. Smid also holds a key ABC0001.
void TestShootingWindow::unusedGroupDeletedWithMembers()
{
    Fixture f;
    f.add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, "Rifle Club"}, {GrouField::NextMemberSerial, "3"}});
    f.add(core::Gids, QStringLiteral("ABC0001"), {{GidsField::LastName, "Berg"}});
    f.add(core::Gids, QStringLiteral("ABC0002"), {{GidsField::LastName, "Dahl"}});
    f.add(core::Grou, QStringLiteral("ABD"), {{GrouField::Name, "Archers"}, {GrouField::NextMemberSerial, "2"}});
    f.add(core::Gids, QStringLiteral("ABD0001"), {{GidsField::LastName, "Eng"}});
    // A county with the same code is no member of the group.
    f.add(core::Smid, QStringLiteral("ABC0001"), {{core::SmidField::LastName, "Olsen"}});
    f.add(core::Matc, matchKey);
    f.add(core::Tran, matchKey + QStringLiteral("ABD0001"), {{TranField::ContestId, "1001"}});
    QWidget* p = f.groups();
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("groupList")), QStringLiteral("ABC")));
    QCOMPARE(child<QLabel>(p, QStringLiteral("memberCount"))->text(), QStringLiteral("2"));

    // A No to the confirmation keeps both groups and all three members.
    f.env.dialogs.answer(Dialogs::No);
    click(p, QStringLiteral("deleteGroup"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm deleting selected group and its members!"});
    QCOMPARE(f.data.RecordCount(core::Grou), 2);
    QCOMPARE(f.data.RecordCount(core::Gids), 3);

    // With the default reply only ABC and its Gids members go. ABD0001 and the Smid record with
    // the same key stay, and the member box hides.
    click(p, QStringLiteral("deleteGroup"));
    QCOMPARE(f.field(core::Grou, "ABC", GrouField::Name), QStringLiteral("<none>"));
    QCOMPARE(f.field(core::Gids, "ABC0001", GidsField::LastName), QStringLiteral("<none>"));
    QCOMPARE(f.field(core::Gids, "ABC0002", GidsField::LastName), QStringLiteral("<none>"));
    QCOMPARE(f.field(core::Gids, "ABD0001", GidsField::LastName), QStringLiteral("Eng"));
    QCOMPARE(f.field(core::Smid, "ABC0001", core::SmidField::LastName), QStringLiteral("Olsen"));
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("groupList"))), QStringList{"ABD Archers"});
    QVERIFY(!child<QGroupBox>(p, QStringLiteral("memberBox"))->isVisible());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteGroup"))->isEnabled());
}

// Counties come from Scou as code and name. Choosing XYZ offers XYZ0121, one above the highest
// seeded serial XYZ0120 (XYZ0007 is lower), and puts focus on the last name.
void TestShootingWindow::addMemberGetsCountysNextKey()
{
    Fixture f;
    QWidget* p = f.addMember();
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QListWidget* counties = child<QListWidget>(p, QStringLiteral("countyList"));
    QCOMPARE(items(counties), (QStringList{"ABC Adams", "XYZ York"}));
    QVERIFY(!child<QGroupBox>(p, QStringLiteral("memberBox"))->isVisible());
    QVERIFY(clickLine(counties, QStringLiteral("XYZ")));
    QVERIFY(child<QGroupBox>(p, QStringLiteral("memberBox"))->isVisible());
    QCOMPARE(box(p, QStringLiteral("nextId"))->text(), QStringLiteral("XYZ0121"));
    QVERIFY(box(p, QStringLiteral("last"))->hasFocus());
    QPushButton* add = child<QPushButton>(p, QStringLiteral("addMember"));
    enter(p, QStringLiteral("last"), QStringLiteral("Nagel"));
    enter(p, QStringLiteral("first"), QStringLiteral("Ida"));
    enter(p, QStringLiteral("middleInitial"), QStringLiteral("R"));
    enter(p, QStringLiteral("age"), QStringLiteral("13"));
    // Add opens only once the grade is typed and then takes the focus, so Return adds the member.
    QVERIFY(!add->isEnabled());
    enter(p, QStringLiteral("grade"), QStringLiteral("8"));
    QVERIFY(add->isEnabled());
    QVERIFY(add->hasFocus());
    QTest::keyClick(add, Qt::Key_Return);
    QCOMPARE(f.field(core::Smid, "XYZ0121", core::SmidField::LastName), QStringLiteral("Nagel"));
    QCOMPARE(f.field(core::Smid, "XYZ0121", core::SmidField::FirstName), QStringLiteral("Ida"));
    QCOMPARE(f.field(core::Smid, "XYZ0121", core::SmidField::MiddleInitial), QStringLiteral("R"));
    QCOMPARE(f.field(core::Smid, "XYZ0121", core::SmidField::Age), QStringLiteral("13"));
    QCOMPARE(f.field(core::Smid, "XYZ0121", core::SmidField::Grade), QStringLiteral("8"));
    QCOMPARE(f.status(), QStringLiteral("Member added: Nagel, Ida"));
    // After adding, the member box hides and no county stays selected; choosing XYZ again offers
    // XYZ0122.
    QVERIFY(!child<QGroupBox>(p, QStringLiteral("memberBox"))->isVisible());
    QVERIFY(!add->isEnabled());
    QCOMPARE(counties->currentItem(), nullptr);
    QVERIFY(clickLine(counties, QStringLiteral("XYZ")));
    QCOMPARE(box(p, QStringLiteral("nextId"))->text(), QStringLiteral("XYZ0122"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

// Support data loaded or cleared in the utilities window counts as soon as this window shows
// again, without a restart.
void TestShootingWindow::supportDataFollowsTheProgram()
{
    Fixture f(false);
    // The flag is changed while the window is hidden, and showing it again is enough for the
    // county items and the group entry panel's County Entry button to follow.
    f.window->hide();
    f.program.supportDataPresent = true;
    QVERIFY(showActive(f.window.get()));
    QVERIFY(f.item("viaCountiesItem")->isEnabled());
    QVERIFY(f.item("addMemberItem")->isEnabled());
    f.item("viaGroupsItem")->trigger();
    QVERIFY(child<QPushButton>(f.shown(), QStringLiteral("countyEntry"))->isEnabled());

    f.window->hide();
    f.program.supportDataPresent = false;
    QVERIFY(showActive(f.window.get()));
    QVERIFY(!f.item("viaCountiesItem")->isEnabled());
    f.item("viaGroupsItem")->trigger();
    QVERIFY(!child<QPushButton>(f.shown(), QStringLiteral("countyEntry"))->isEnabled());
}

void TestShootingWindow::addMemberWithoutSupportData()
{
    Fixture f(false);
    // The menu item is off; the screen itself still says why nothing is listed.
    QVERIFY(!f.item("addMemberItem")->isEnabled());
    // Opened directly because the menu item is grey. A Warning explains, and the county list stays
    // empty.
    f.window->addMemberPanel()->open();
    QCOMPARE(f.env.dialogs.texts(), QStringList{"SORRY! Kestrow! data not found.  Counties can not be listed..."});
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Warning);
    QCOMPARE(child<QListWidget>(f.window->addMemberPanel(), QStringLiteral("countyList"))->count(), 0);
}

QTEST_MAIN(TestShootingWindow)
#include "tst_shootingwindow.moc"
