/*
 * Qt Test suite that drives the judging window's contest-code and contest screens through their
 * real widgets, and checks how the other screens' menu items open, switch pages and take focus.
 * Each test builds a fresh Fixture, which starts the program on a test install and shows the
 * judging window active. It then seeds records directly through DataMaster and acts through menu
 * actions, button clicks and Enter presses from the panel kit helpers. The test environment
 * records every dialog instead of blocking, so tests assert the message texts, beep counts and
 * button sets, and can preset an answer with answer(). Stored values are read back through
 * Fixture::field, which positions the data master on a record before reading from it.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "judging/fields.h"
#include "judging/ui/awardspanel.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/contestcodespanel.h"
#include "judging/ui/contestspanel.h"
#include "judging/ui/groupspanel.h"
#include "judging/ui/manualscoringpanel.h"
#include "judging/ui/resultspanel.h"
#include "judging/ui/carddesignpanel.h"
#include "judging/ui/cardprintpanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/scannerpanel.h"
#include "judging/ui/teamspanel.h"
#include "panelkit.h"
#include "testenv.h"

#include <QAction>
#include <QStatusBar>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QWindow>

using namespace judging;
using platform::Dialogs;
using namespace kit;

namespace {

// newContestStoresBoxes expects a new LS contest to receive exactly this key. Other tests append
// suffixes to it to build team, class, award, score and calculation keys that belong to this
// contest.
const QString today = QStringLiteral("LS121026"); // the pinned day: 12/10/2026

// Shared setup for one test. The members are initialised in declaration order, so env must stay
// above paths and paths above program; reordering them would read members that are not yet built.
// Destruction runs in reverse, so the window goes before the screens and the screens before the
// program.
struct Fixture
{
    // Owns the test install and the dialog recorder that every assertion on messages and beeps
    // reads.
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    // Held by pointer so it can be built in the constructor body after the startup sequence has
    // run.
    std::unique_ptr<core::Screens> screens;
    // Held by pointer so everyScreenTakesItsFocus can destroy the window and build a new one on
    // the same Screens.
    std::unique_ptr<JudgingWindow> window;
    // Bound once the program exists; it stays valid for the Fixture's lifetime because the program
    // is a member.
    core::DataMaster& data = program.data();

    Fixture()
    {
        // The startup sequence runs before any screen object is built on the program.
        program.RunStartupSequence();
        screens = std::make_unique<core::Screens>(program);
        window = std::make_unique<JudgingWindow>(*screens);
        // Focus checks depend on an active window, so a failure here aborts the whole run rather
        // than one test.
        if (!showActive(window.get()))
            qFatal("window not active");
        // Drops anything recorded during startup, so each test counts only its own dialogs and
        // beeps.
        env.dialogs.clear();
    }
    // Menu actions are looked up by object name among the window's children.
    QAction* item(const char* name) { return child<QAction>(window.get(), QString::fromLatin1(name)); }
    QWidget* codes()
    {
        // Triggering the menu action makes the panel the current page before it is returned.
        item("contestCodesItem")->trigger();
        return window->contestCodesPanel();
    }
    QWidget* contests()
    {
        item("contestsItem")->trigger();
        return window->contestsPanel();
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
    // WriteField takes no key, so the fields go to whatever record AddRecord left current.
    void add(int table, const QString& key, std::initializer_list<std::pair<int, QString>> fields = {})
    {
        data.AddRecord(table, key);
        for (const auto& [f, value] : fields)
            data.WriteField(table, f, value);
    }
    // Seeds a contest whose setup passes the save checks: 4 members, 3 scores saved, 3 for level
    // 1, and support data on.
    void addContest(const QString& key, const QString& title)
    {
        add(core::Cont, key,
            {{ContField::Title, title}, {ContField::MaxMembers, "4"}, {ContField::ScoresSaved, "3"},
             {ContField::levelCount(1), "3"}, {ContField::UseSupportData, "1"}});
    }
    // Lists the known contests and clicks the one with `key`.
    QWidget* select(const QString& key)
    {
        // List Contests fills the contest list with the known contests. clickLine reports false
        // when no line matches the key, which ends the run.
        QWidget* p = contests();
        click(p, QStringLiteral("listContests"));
        if (!clickLine(child<QListWidget>(p, QStringLiteral("contestList")), key))
            qFatal("no contest %s", qPrintable(key));
        return p;
    }
    int count(int table)
    {
        return data.RecordCount(table);
    }
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestContestPanels : public QObject
{
    Q_OBJECT

private slots:
    void codeChecks_data();
    void codeChecks();
    void codeTextsListAndDelete();
    void newContestStoresBoxes();
    void secondContestSameDayRefused();
    void saveWarnings();
    void selectionShowsValuesAndCounts();
    void menusFollowTheContest();
    void everyScreenOpens();
    void everyScreenTakesItsFocus_data();
    void everyScreenTakesItsFocus();
    void deleteContestAndCascade();
    void notesTurnBold();
    void leavingTheTeamsScreenSavesTheEntry();
};

// An empty "stored" value means the code is refused. "ls" is accepted and shown as "LS", while
// "L1" fails because it contains a digit.
void TestContestPanels::codeChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("lower case") << "ls" << "LS";
    QTest::newRow("one letter") << "L" << "";
    QTest::newRow("letter and digit") << "L1" << "";
    QTest::newRow("three letters") << "ABC" << "";
}

void TestContestPanels::codeChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture f;
    QWidget* p = f.codes();
    QLineEdit* code = box(p, QStringLiteral("code"));
    code->setMaxLength(3); // the box takes two; a pasted third letter must still be refused
    enter(code, typed);
    // Refused path: exactly one "Invalid Code" message and one beep, the box is emptied and keeps
    // the focus, and no Type record is created.
    if (stored.isEmpty()) {
        QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Invalid Code")});
        QCOMPARE(f.env.dialogs.beeps, 1);
        QCOMPARE(code->text(), QString());
        QVERIFY(code->hasFocus());
        QCOMPARE(f.count(core::Type), 0);
        return;
    }
    // Accepted path: no dialog, the code is shown upper-cased, and the focus moves on to the title
    // box.
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(code->text(), stored);
    QVERIFY(box(p, QStringLiteral("title"))->hasFocus());
    enter(p, QStringLiteral("title"), QStringLiteral("Livestock Judging"));
    enter(p, QStringLiteral("userDefined1"), QStringLiteral("District"));
    // Each box writes its field when Enter leaves it, so the record already holds the title and
    // the first user field before Exit.
    QCOMPARE(f.field(core::Type, stored, TypeField::Title), QStringLiteral("Livestock Judging"));
    QCOMPARE(f.field(core::Type, stored, TypeField::userDefined(1)), QStringLiteral("District"));
    // Enter through the last box lands on Exit, and the list shows the code.
    for (int i = 2; i <= 5; ++i)
        enter(p, QStringLiteral("userDefined%1").arg(i), QString());
    // Enter in userDefined5 passes the focus to the Exit button.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("exit"));
    // A list line is the code, two spaces, then the title.
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("codeList"))), QStringList{"LS  Livestock Judging"});
}

void TestContestPanels::codeTextsListAndDelete()
{
    Fixture f;
    // The userDefined5 value is checked later to prove that a list click loads every box.
    f.add(core::Type, QStringLiteral("ME"), {{TypeField::Title, "Meats Judging"}, {TypeField::userDefined(5), "Five"}});
    f.add(core::Type, QStringLiteral("LS"), {{TypeField::Title, "Livestock Judging"}});
    // A contest whose key begins with ME, used to show that deleting the code leaves its contests
    // alone.
    f.add(core::Cont, QStringLiteral("ME010226"));
    QWidget* p = f.codes();
    auto* list = child<QListWidget>(p, QStringLiteral("codeList"));
    // LS is listed before ME although it was added later, so the list is ordered by code.
    QCOMPARE(items(list), (QStringList{"LS  Livestock Judging", "ME  Meats Judging"}));
    QVERIFY(!child<QPushButton>(p, QStringLiteral("delete"))->isEnabled());

    // An existing code typed again shows its texts, so moving on does not wipe them.
    enter(p, QStringLiteral("code"), QStringLiteral("me"));
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("Meats Judging"));
    // Return on the title box stores the box's text. Because the box was loaded with the stored
    // title, the record keeps it.
    QTest::keyClick(box(p, QStringLiteral("title")), Qt::Key_Return);
    QCOMPARE(f.field(core::Type, QStringLiteral("ME"), TypeField::Title), QStringLiteral("Meats Judging"));

    // Entering the code box starts over.
    box(p, QStringLiteral("code"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("delete"))->isEnabled());

    // Picking a line loads the code and all its texts, and enables Delete.
    QVERIFY(clickLine(list, QStringLiteral("ME")));
    QCOMPARE(box(p, QStringLiteral("code"))->text(), QStringLiteral("ME"));
    QCOMPARE(box(p, QStringLiteral("userDefined5"))->text(), QStringLiteral("Five"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("delete"))->isEnabled());

    // The first prompt is answered No. The recorded prompt offers Ok and No.
    f.env.dialogs.answer(Dialogs::No);
    click(p, QStringLiteral("delete"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Remove Selected Contest Code?")});
    QCOMPARE(f.env.dialogs.shown.first().buttons, Dialogs::Ok | Dialogs::No);
    QCOMPARE(f.count(core::Type), 2);
    // The preset No was used up by the first prompt, so this prompt is accepted. Each prompt
    // beeps, which gives 2.
    click(p, QStringLiteral("delete"));
    QCOMPARE(f.env.dialogs.beeps, 2);
    QCOMPARE(items(list), QStringList{"LS  Livestock Judging"});
    QCOMPARE(box(p, QStringLiteral("code"))->text(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("delete"))->isEnabled());
    QVERIFY(f.data.FindRecord(core::Cont, QStringLiteral("ME010226"))); // contests of the code stay
}

void TestContestPanels::newContestStoresBoxes()
{
    Fixture f;
    // Without a contest code the list says what comes first, and its line makes nothing.
    {
        QWidget* p = f.contests();
        click(p, QStringLiteral("enterNewContest"));
        auto* list = child<QListWidget>(p, QStringLiteral("contestList"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), ContestsPanel::noContestCodesHint());
        // Clicking the hint line must not create a contest.
        clickLine(list, 0);
        QCOMPARE(f.data.RecordCount(core::Cont), 0);
    }
    f.add(core::Type, QStringLiteral("LS"), {{TypeField::Title, "Livestock Judging"}});
    QWidget* p = f.contests();
    click(p, QStringLiteral("enterNewContest"));
    // Enter New Contest turns the list into a list of contest types.
    QCOMPARE(child<QLabel>(p, QStringLiteral("listHeading"))->text(), QStringLiteral("Select Contest Type..."));
    // A new contest starts with support data switched on.
    QVERIFY(child<QCheckBox>(p, QStringLiteral("useSupportData"))->isChecked());
    // Picking type LS creates the contest keyed by type plus the pinned day and makes it current.
    // The title box takes the focus, but the contest does not yet count as selected.
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("contestList")), QStringLiteral("LS")));
    QCOMPARE(box(p, QStringLiteral("code"))->text(), today);
    QVERIFY(f.data.FindRecord(core::Cont, today));
    QCOMPARE(f.program.currentContestKey, today);
    QVERIFY(box(p, QStringLiteral("title"))->hasFocus());
    // Not selected yet: the contest menus stay closed.
    QVERIFY(!f.item("teamsItem")->isEnabled());

    QTest::keyClicks(box(p, QStringLiteral("title")), QStringLiteral("District Livestock"));
    QTest::keyClick(box(p, QStringLiteral("title")), Qt::Key_Return);
    // The date box is filled from the pinned day.
    QCOMPARE(box(p, QStringLiteral("date"))->text(), QStringLiteral("12/10/2026"));
    QTest::keyClick(box(p, QStringLiteral("date")), Qt::Key_Return);
    QTest::keyClick(box(p, QStringLiteral("location")), Qt::Key_Return);
    QCOMPARE(f.field(core::Cont, today, ContField::Title), QStringLiteral("District Livestock"));
    QCOMPARE(f.field(core::Cont, today, ContField::Date), QStringLiteral("12/10/2026"));
    // An empty location box is stored as "0".
    QCOMPARE(f.field(core::Cont, today, ContField::Location), QStringLiteral("0"));
    QVERIFY(box(p, QStringLiteral("maxMembers"))->hasFocus());

    // Not a number: a beep, no message, nothing stored.
    enter(p, QStringLiteral("maxMembers"), QStringLiteral("4x"));
    QCOMPARE(f.env.dialogs.beeps, 1);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QVERIFY(box(p, QStringLiteral("maxMembers"))->hasFocus());
    QCOMPARE(box(p, QStringLiteral("maxMembers"))->text(), QString());
    QCOMPARE(f.field(core::Cont, today, ContField::MaxMembers), QString());
    // An entry holds at most twenty members.
    enter(p, QStringLiteral("maxMembers"), QStringLiteral("21"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{ContestsPanel::tooManyMembersMessage()});
    QCOMPARE(f.field(core::Cont, today, ContField::MaxMembers), QString());
    // Twenty is the largest member count accepted, and it is stored.
    enter(p, QStringLiteral("maxMembers"), QStringLiteral("20"));
    QCOMPARE(f.field(core::Cont, today, ContField::MaxMembers), QStringLiteral("20"));

    enter(p, QStringLiteral("scoresSaved"), QStringLiteral("3"));
    // The senior teams box writes level count 1. The remaining level boxes are left empty, so
    // level 7 stores "0".
    enter(p, QStringLiteral("seniorTeams"), QStringLiteral("12"));
    for (const char* name : {"intermediateTeams", "juniorTeams", "seniorIndividuals", "intermediateIndividuals",
                             "juniorIndividuals", "adults", "assignedGroups", "keepCull", "cardClasses"})
        enter(p, QString::fromLatin1(name), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("exit"));
    // Enter walks down one column, then down the next: keep/cull stands below the groups.
    const QRect groups = box(p, QStringLiteral("assignedGroups"))->geometry();
    const QRect keepCull = box(p, QStringLiteral("keepCull"))->geometry();
    QCOMPARE(keepCull.x(), groups.x());
    QVERIFY(keepCull.y() > groups.y());
    QVERIFY(box(p, QStringLiteral("cardClasses"))->geometry().y() > keepCull.y());
    QCOMPARE(f.field(core::Cont, today, ContField::levelCount(1)), QStringLiteral("12"));
    QCOMPARE(f.field(core::Cont, today, ContField::levelCount(7)), QStringLiteral("0"));
    QCOMPARE(f.field(core::Cont, today, ContField::AssignedGroups), QStringLiteral("0"));
    // An empty keep/cull box stores "8", unlike the other count boxes, which store "0".
    QCOMPARE(f.field(core::Cont, today, ContField::KeepCullAnimals), QStringLiteral("8"));
    QCOMPARE(f.field(core::Cont, today, ContField::CardClasses), QStringLiteral("0"));
    // The window's selected-contest setup follows the boxes as they are entered, before any save.
    QCOMPARE(f.window->contest().setup.levelCounts[1], 12);
    QCOMPARE(f.window->contest().setup.maxMembers, 20);

    // Save writes the support-data flag, switches the heading back to known contests and lists the
    // new contest, while the boxes keep their values.
    click(p, QStringLiteral("saveContest"));
    QCOMPARE(f.field(core::Cont, today, ContField::UseSupportData), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(p, QStringLiteral("listHeading"))->text(), QStringLiteral("Known Contests..."));
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("contestList"))), QStringList{today + "  District Livestock"});
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("District Livestock")); // boxes kept
}

void TestContestPanels::secondContestSameDayRefused()
{
    Fixture f;
    f.add(core::Type, QStringLiteral("LS"), {{TypeField::Title, "Livestock Judging"}});
    // A contest with the same key that a new LS contest would get today.
    f.addContest(today, QStringLiteral("First"));
    QWidget* p = f.contests();
    click(p, QStringLiteral("enterNewContest"));
    // The line click itself succeeds even though creating the contest is refused.
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("contestList")), QStringLiteral("LS")));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("A contest of this type and date already exists. If you want to enter a new "
                                        "contest of the same type and date, you must first remove the existing "
                                        "contest")});
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(f.program.currentContestKey, QString());
    // Typing into the boxes afterwards reaches no contest.
    enter(p, QStringLiteral("title"), QStringLiteral("Second"));
    enter(p, QStringLiteral("location"), QString());
    // Nothing was written: the title stays "First" and the location stays empty. A new contest, by
    // contrast, stores "0" for an empty location.
    QCOMPARE(f.field(core::Cont, today, ContField::Title), QStringLiteral("First"));
    QCOMPARE(f.field(core::Cont, today, ContField::Location), QString());
    QCOMPARE(f.count(core::Cont), 1);
}

void TestContestPanels::saveWarnings()
{
    Fixture f;
    f.addContest(today, QStringLiteral("District"));
    // Positions the record and writes the flag again, so the check near the end can see the
    // unchecked box saved as "0".
    f.data.FindRecord(core::Cont, today);
    f.data.WriteField(core::Cont, ContField::UseSupportData, QStringLiteral("1"));
    QWidget* p = f.select(today);
    const QString missing = QStringLiteral(
        "Missing [Max Members per Team] Value or [Number of Scores Saved] Value. Please correct.");
    const QString notZero = QStringLiteral(
        "Values for [Max Members per Team] and [Number of Scores Saved] must be greater than zero (0). Please correct.");
    // Unchecking the box changes only the box; the record keeps "1" until a save succeeds.
    child<QCheckBox>(p, QStringLiteral("useSupportData"))->setChecked(false);

    // An empty scores-saved value makes the save show the "missing" message.
    enter(p, QStringLiteral("scoresSaved"), QString());
    click(p, QStringLiteral("saveContest"));
    QCOMPARE(f.env.dialogs.last(), missing);
    enter(p, QStringLiteral("scoresSaved"), QStringLiteral("3"));
    // A zero member count makes the save show the greater-than-zero message.
    enter(p, QStringLiteral("maxMembers"), QStringLiteral("0"));
    click(p, QStringLiteral("saveContest"));
    QCOMPARE(f.env.dialogs.last(), notZero);
    // Each refused save beeps once and writes nothing, so the stored flag is still "1".
    QCOMPARE(f.env.dialogs.beeps, 2);
    QCOMPARE(f.field(core::Cont, today, ContField::UseSupportData), QStringLiteral("1"));

    enter(p, QStringLiteral("maxMembers"), QStringLiteral("5"));
    f.env.dialogs.clear();
    // With both values valid, the save shows no dialog, stores "0" for the flag and updates the
    // window's setup.
    click(p, QStringLiteral("saveContest"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.field(core::Cont, today, ContField::UseSupportData), QStringLiteral("0"));
    QVERIFY(!f.window->contest().setup.useSupportData);
    QCOMPARE(f.window->contest().setup.maxMembers, 5);
}

void TestContestPanels::selectionShowsValuesAndCounts()
{
    Fixture f;
    f.addContest(today, QStringLiteral("District"));
    // Positions today's contest so the next two writes land on it.
    f.data.FindRecord(core::Cont, today);
    f.data.WriteField(core::Cont, ContField::KeepCullAnimals, QStringLiteral("6"));
    f.data.WriteField(core::Cont, ContField::FullRandomGroups, QStringLiteral("2"));
    // A second contest with a team of its own. The counts below must include only keys prefixed by
    // the selected contest.
    f.addContest(QStringLiteral("LS121126"), QStringLiteral("Next"));
    f.add(core::Team, today + QStringLiteral("ST101"));
    f.add(core::Team, today + QStringLiteral("ST102"));
    f.add(core::Clas, today + QStringLiteral("001"));
    f.add(core::Calc, today + QStringLiteral("001ST101a"));
    f.add(core::Team, QStringLiteral("LS121126ST101"));
    QWidget* p = f.contests();
    click(p, QStringLiteral("listContests"));
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("contestList"))),
             (QStringList{today + "  District", "LS121126  Next"}));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("contestList")), today));
    QCOMPARE(box(p, QStringLiteral("code"))->text(), today);
    QCOMPARE(box(p, QStringLiteral("maxMembers"))->text(), QStringLiteral("4"));
    QCOMPARE(box(p, QStringLiteral("adults"))->text(), QStringLiteral("0")); // empty shows as 0
    QCOMPARE(box(p, QStringLiteral("keepCull"))->text(), QStringLiteral("6"));
    QVERIFY(child<QCheckBox>(p, QStringLiteral("useSupportData"))->isChecked());
    const QStringList counts = {box(p, QStringLiteral("countTeams"))->text(), box(p, QStringLiteral("countClasses"))->text(),
                                box(p, QStringLiteral("countAwards"))->text(), box(p, QStringLiteral("countScores"))->text(),
                                box(p, QStringLiteral("countCalculations"))->text()};
    // Two teams (not the other contest's team), one class, no awards, no scores and one
    // calculation.
    QCOMPARE(counts, (QStringList{"2", "1", "0", "0", "1"}));
    // The window keeps a copy of the selected contest, including its setup and class count.
    const SelectedContest& c = f.window->contest();
    QCOMPARE(c.title, QStringLiteral("District"));
    QCOMPARE(c.setup.fullRandomGroups, 2);
    QCOMPARE(c.classCount, 1);
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteContest"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("printParameters"))->isEnabled());
    QCOMPARE(f.program.currentContestKey, today);
}

void TestContestPanels::menusFollowTheContest()
{
    Fixture f;
    // The order of this array gives each item's position in the string that open() builds.
    const char* const contestItems[] = {"teamsItem", "classesItem", "groupsItem", "awardsItem",
                                        "manualScoringItem", "scannerScoringItem", "resultsItem"};
    for (const char* name : contestItems)
        QVERIFY2(!f.item(name)->isEnabled(), name);
    QVERIFY(f.item("contestsItem")->isEnabled());
    QVERIFY(f.item("contestCodesItem")->isEnabled());

    // One character per item, '1' when the item is enabled. For example, "1110000" means only
    // teams, classes and groups are open.
    const auto open = [&] {
        QString s;
        for (const char* name : contestItems)
            s += f.item(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    // A grey item says what it needs, as tool tip and status tip; an open one says nothing more.
    const auto tip = [&](const char* name) {
        QAction* a = f.item(name);
        // A tool tip that was never set comes back from Qt as the action text. An empty status tip
        // with such a default tool tip therefore counts as agreeing.
        if (a->toolTip() != a->statusTip() && !(a->statusTip().isEmpty() && a->toolTip() == a->text()))
            return QStringLiteral("tool tip and status tip differ");
        return a->statusTip();
    };
    const QString needContest =
        QStringLiteral("Needs a selected contest: choose it under Contests, [List Contests], in Known Contests");
    QCOMPARE(tip("teamsItem"), needContest);
    QCOMPARE(tip("resultsItem"), needContest);
    f.addContest(today, QStringLiteral("District"));
    f.select(today);
    // Selecting a bare contest opens teams, classes and groups only.
    QCOMPARE(open(), QStringLiteral("1110000"));
    QCOMPARE(tip("teamsItem"), QString());
    // The tip names the first thing still missing for awards.
    QCOMPARE(tip("awardsItem"), QStringLiteral("Needs a team or individual: enter one under Teams/Individuals"));
    f.add(core::Team, today + QStringLiteral("ST101"));
    // Records added directly to the data master show up in the menus only after the contest is
    // selected again.
    f.select(today);
    QCOMPARE(open(), QStringLiteral("1110000")); // teams, no classes
    QCOMPARE(tip("awardsItem"), QStringLiteral("Needs a class: define one under Classes"));
    f.add(core::Clas, today + QStringLiteral("001"));
    f.select(today);
    // With a team and a class present, awards opens.
    QCOMPARE(open(), QStringLiteral("1111000"));
    QCOMPARE(tip("awardsItem"), QString());
    QCOMPARE(tip("scannerScoringItem"), QStringLiteral("Needs an award: define one under Awards"));
    f.add(core::Awar, today + QStringLiteral("ST001"));
    f.select(today);
    // An award opens both manual and scanner scoring, but results still needs a score.
    QCOMPARE(open(), QStringLiteral("1111110"));
    QCOMPARE(tip("resultsItem"), QStringLiteral("Needs a score: enter one under Scoring - Manual"));
    f.add(core::Scor, today + QStringLiteral("001ST101a"));
    f.select(today);
    QCOMPARE(open(), QStringLiteral("1111111"));
    for (const char* name : contestItems)
        QVERIFY2(tip(name).isEmpty(), name);

    // Starting a new contest closes them and clears the current contest.
    click(f.window->contestsPanel(), QStringLiteral("enterNewContest"));
    QCOMPARE(open(), QStringLiteral("0000000"));
    QCOMPARE(tip("classesItem"), needContest);
    QCOMPARE(f.program.currentContestKey, QString());
}

void TestContestPanels::everyScreenOpens()
{
    Fixture f;
    // One record in each table, so every contest item is open.
    f.addContest(today, QStringLiteral("District"));
    f.add(core::Team, today + QStringLiteral("ST101"));
    f.add(core::Clas, today + QStringLiteral("001"));
    f.add(core::Awar, today + QStringLiteral("ST001"));
    f.add(core::Scor, today + QStringLiteral("001ST101a"));
    f.select(today);
    f.env.dialogs.clear();
    // Each item makes its own panel the current page of the stacked widget.
    f.item("groupsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->groupsPanel()));
    f.item("designCardsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->cardDesignPanel()));
    f.item("printCardsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->cardPrintPanel()));
    f.item("scanCardsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->scannerPanel()));
    // None of these screens shows a dialog when it opens with this data.
    QVERIFY(f.env.dialogs.shown.isEmpty());
    f.item("resultsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->resultsPanel()));

    f.item("teamsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->teamsPanel()));
    // Exit on each screen returns to the "picture" page. The groups screen uses its return button
    // instead.
    click(f.window->teamsPanel(), QStringLiteral("exit"));
    QCOMPARE(f.window->panels()->currentWidget()->objectName(), QStringLiteral("picture"));
    f.item("classesItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->classesPanel()));
    click(f.window->classesPanel(), QStringLiteral("exit"));
    QCOMPARE(f.window->panels()->currentWidget()->objectName(), QStringLiteral("picture"));
    f.item("manualScoringItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->manualScoringPanel()));
    click(f.window->manualScoringPanel(), QStringLiteral("exit"));
    QCOMPARE(f.window->panels()->currentWidget()->objectName(), QStringLiteral("picture"));
    f.item("awardsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->awardsPanel()));
    click(f.window->awardsPanel(), QStringLiteral("exit"));
    QCOMPARE(f.window->panels()->currentWidget()->objectName(), QStringLiteral("picture"));
    f.item("groupsItem")->trigger();
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(f.window->groupsPanel()));
    click(f.window->groupsPanel(), QStringLiteral("returnButton"));
    QCOMPARE(f.window->panels()->currentWidget()->objectName(), QStringLiteral("picture"));
}

void TestContestPanels::everyScreenTakesItsFocus_data()
{
    // "item" is the action's object name; "focus" is the object name of the widget expected to
    // hold the focus.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("focus");
    const char* const rows[][2] = {{"contestCodesItem", "code"},      {"contestsItem", "listContests"},
                                   {"teamsItem", "level1"},           {"groupsItem", "level1"},
                                   {"classesItem", "classNumber"},    {"awardsItem", "awardTypeST"},
                                   {"manualScoringItem", "mainList"}, {"designCardsItem", "classTypeList"},
                                   {"printCardsItem", "styleList"},   {"scanCardsItem", "scanBox"},
                                   {"resultsItem", "listClasses"}};
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

// The box a screen chooses has the focus every time it opens: again after the user worked
// elsewhere, when chosen while the window was hidden, and in a window just made.
void TestContestPanels::everyScreenTakesItsFocus()
{
    QFETCH(QString, item);
    QFETCH(QString, focus);
    Fixture f;
    f.addContest(today, QStringLiteral("District"));
    f.add(core::Team, today + QStringLiteral("ST101"));
    f.add(core::Clas, today + QStringLiteral("001"));
    f.add(core::Awar, today + QStringLiteral("ST001"));
    f.add(core::Scor, today + QStringLiteral("001ST101a"));
    // Where typed keys go: the focus widget, or the focus child of a window the window
    // system has active (the offscreen platform does not tell the widgets of a window shown
    // again that it is active).
    const auto focused = [&f] {
        QWidget* w = QApplication::focusWidget();
        if (!w && f.window->windowHandle() && f.window->windowHandle()->isActive())
            w = f.window->focusWidget();
        return w ? w->objectName() : QStringLiteral("<none>");
    };
    // Processing events lets any queued focus change take effect before the check.
    const auto open = [&] {
        child<QAction>(f.window.get(), item)->trigger();
        QApplication::processEvents();
    };
    // Any screen other than the one under test will do for leaving and coming back.
    const QString other = item == QStringLiteral("contestsItem") ? QStringLiteral("contestCodesItem")
                                                                 : QStringLiteral("contestsItem");
    f.select(today);
    f.env.dialogs.clear();
    open();
    QCOMPARE(focused(), focus);

    // The user moves on inside the screen, goes to another one and comes back.
    QWidget* panel = f.window->panels()->currentWidget();
    // Walks the focus chain from the panel to the first visible, enabled, tab-focusable widget
    // inside it that is not the expected one.
    for (QWidget* w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain())
        if (panel->isAncestorOf(w) && w->objectName() != focus && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    // Confirms the focus really moved away; otherwise coming back would prove nothing.
    QVERIFY(focused() != focus);
    child<QAction>(f.window.get(), other)->trigger();
    open();
    QCOMPARE(focused(), focus);

    // Chosen while the window is hidden, the box has the focus once the window shows.
    f.window->hide();
    open();
    QVERIFY(showActive(f.window.get()));
    QCOMPARE(focused(), focus);

    // A window just made.
    f.window.reset();
    f.window = std::make_unique<JudgingWindow>(*f.screens);
    QVERIFY(showActive(f.window.get()));
    f.select(today);
    open();
    QCOMPARE(focused(), focus);
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestContestPanels::deleteContestAndCascade()
{
    Fixture f;
    const QString next = QStringLiteral("LS121126");
    f.addContest(today, QStringLiteral("District"));
    f.addContest(next, QStringLiteral("Next"));
    // Each child table gets two records for today's contest and one for the next contest.
    for (int table : {core::Team, core::Clas, core::Awar, core::Scor, core::Calc}) {
        f.add(table, today + QStringLiteral("ST101a"));
        f.add(table, today + QStringLiteral("ST102a"));
        f.add(table, next + QStringLiteral("ST101a"));
    }
    // An Offi record keyed under today and two Card records, used to show which tables the delete
    // leaves alone.
    f.add(core::Offi, today + QStringLiteral("001"));
    f.add(core::Card, QStringLiteral("0101"));
    f.add(core::Card, QStringLiteral("010101"));
    QWidget* p = f.select(today);
    f.env.dialogs.clear();

    // The first prompt is answered No, so nothing is removed.
    f.env.dialogs.answer(Dialogs::No);
    click(p, QStringLiteral("deleteContest"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Remove Selected Contest?")});
    QCOMPARE(f.count(core::Team), 3);

    // The second prompt is accepted; each prompt beeps, which gives 2.
    click(p, QStringLiteral("deleteContest"));
    QCOMPARE(f.env.dialogs.beeps, 2);
    QVERIFY(!f.data.FindRecord(core::Cont, today));
    // Only the next contest's record is left in each child table.
    for (int table : {core::Team, core::Clas, core::Awar, core::Scor, core::Calc}) {
        QCOMPARE(f.count(table), 1);
        QVERIFY(f.data.FindRecord(table, next + QStringLiteral("ST101a")));
    }
    // Offi and Card are untouched, even though the Offi key begins with today's contest key.
    QCOMPARE(f.count(core::Offi), 1);
    QCOMPARE(f.count(core::Card), 2);
    QCOMPARE(items(child<QListWidget>(p, QStringLiteral("contestList"))), QStringList{next + "  Next"});
    // The panel is cleared, Delete is disabled, there is no current contest and the contest menus
    // close.
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QString());
    QCOMPARE(box(p, QStringLiteral("countTeams"))->text(), QStringLiteral("0"));
    QVERIFY(!child<QCheckBox>(p, QStringLiteral("useSupportData"))->isChecked());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteContest"))->isEnabled());
    QCOMPARE(f.program.currentContestKey, QString());
    QVERIFY(!f.item("teamsItem")->isEnabled());
}

void TestContestPanels::notesTurnBold()
{
    Fixture f;
    QWidget* p = f.contests();
    auto* groups = child<QLabel>(p, QStringLiteral("groupNotes"));
    auto* individual = child<QLabel>(p, QStringLiteral("individualNotes"));


    // The labels are found through the boxes they are buddies of.
    QLabel* adultsLabel = nullptr;
    QLabel* groupLabel = nullptr;
    for (QLabel* l : p->findChildren<QLabel*>()) {
        if (l->buddy() == box(p, QStringLiteral("juniorIndividuals")))
            adultsLabel = l;
        if (l->buddy() == box(p, QStringLiteral("assignedGroups")))
            groupLabel = l;
    }
    QVERIFY(adultsLabel && groupLabel);
    // Synthetic Enter and Leave events stand in for the mouse hovering over a label.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Hovering the groups label makes only the group notes bold; hovering the other label makes
    // only the individual notes bold, and Leave undoes it.
    QApplication::sendEvent(groupLabel, &enter);
    QVERIFY(groups->font().bold());
    QVERIFY(!individual->font().bold());
    QApplication::sendEvent(groupLabel, &leave);
    QApplication::sendEvent(adultsLabel, &enter);
    QVERIFY(!groups->font().bold());
    QVERIFY(individual->font().bold());
    QApplication::sendEvent(adultsLabel, &leave);
    QVERIFY(!individual->font().bold());
}

void TestContestPanels::leavingTheTeamsScreenSavesTheEntry()
{
    Fixture f;
    f.addContest(today, QStringLiteral("District"));
    // Stores a date that differs from the pinned day, so keeping it can be told apart from
    // refilling it.
    f.data.FindRecord(core::Cont, today);
    f.data.WriteField(core::Cont, ContField::Date, QStringLiteral("11/30/2026"));
    QWidget* contests = f.select(today);
    // Passing through the date box keeps a stored date.
    box(contests, QStringLiteral("date"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box(contests, QStringLiteral("date")), Qt::Key_Return);
    QCOMPARE(f.field(core::Cont, today, ContField::Date), QStringLiteral("11/30/2026"));

    f.item("teamsItem")->trigger();
    QWidget* teams = f.window->teamsPanel();
    // Chooses level 1. The entry number 101 is saved under the contest key plus "ST101", as
    // checked below.
    click(teams, QStringLiteral("level1"));
    enter(teams, QStringLiteral("entryNumber"), QStringLiteral("101"));
    enter(teams, QStringLiteral("county"), QStringLiteral("Adams"));
    enter(teams, QStringLiteral("memberName1"), QStringLiteral("Carver, Ben"));
    f.env.dialogs.clear();
    // Refused (no team name): the screen stays.
    f.item("contestsItem")->trigger();
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("A Team name is required!")});
    QCOMPARE(f.window->panels()->currentWidget(), teams);
    // Ending the run from the Goto menu is refused the same way: the run goes on.
    f.env.dialogs.clear();
    // Exit from the Goto menu runs the same check, so the program does not end.
    f.window->gotoMenu()->findChild<QAction*>(QStringLiteral("gotoExit"))->trigger();
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("A Team name is required!")});
    QVERIFY(!f.program.exited);
    // Once the team name is given, switching screens saves the entry without a dialog and shows
    // the contests page.
    enter(teams, QStringLiteral("teamName"), QStringLiteral("Adams"));
    f.env.dialogs.clear();
    f.item("contestsItem")->trigger();
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.window->panels()->currentWidget(), static_cast<QWidget*>(contests));
    QCOMPARE(f.field(core::Team, today + "ST101", TeamField::memberName(1)), QStringLiteral("Carver, Ben"));
    // The status bar confirms the saved entry by its number and team name.
    QCOMPARE(f.window->statusBar()->currentMessage(), QStringLiteral("Entry 101 Adams saved"));
    // The first entry opens the menus that need teams.
    QVERIFY(f.window->contest().presence.teams);
}

// QTEST_MAIN creates the application and runs each slot in turn. The moc include is needed because
// the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestContestPanels)
#include "tst_contestpanels.moc"
