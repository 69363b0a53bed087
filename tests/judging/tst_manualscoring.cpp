/*
 * Checks the manual scoring panel. A class, one or more levels and a group sort build the
 * contestant list; placings or typed scores are then entered and the stored score records are
 * checked. The fixture adds a placing class with an official result and cuts, a reasons class and
 * a keep/cull class, plus three teams. It then opens the panel and requires it to be active. Score
 * record keys are the contest key, the class number, the level and the contestant number, as in
 * LS121026001JI601a. Placing keys are saved only after ManualScoringPanel::AutoSaveDelayMs, so
 * many checks use QTRY_COMPARE or qWait. Several tests make sure a pending placing is stored when
 * the user leaves before that delay.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/screens.h"
#include "judging/contest.h"
#include "judging/fields.h"
#include "judging/scoring.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/manualscoringpanel.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace judging;
using platform::Dialogs;
using namespace kit;

namespace {

const QString contestKey = QStringLiteral("LS121026");
// Key of class 001, the placing class; score keys append a level and a contestant number to it.
const QString placing = contestKey + QStringLiteral("001");
const QString reasons = contestKey + QStringLiteral("002");

struct Fixture : judgingtest::ContestFixture
{
    std::unique_ptr<ManualScoringPanel> panel;

    Fixture()
    {
        // Official result A with cuts 2, 3 and 1 in a 50-point class. Entry C then scores 50 - 3 =
        // 47, as the explanation test spells out.
        add(core::Clas, placing,
            {{ClasField::Type, "1"},
             {ClasField::TypeCopy, "1"},
             {ClasField::Title, "Market Hogs"},
             {ClasField::PointValue, "50"},
             {ClasField::OfficialResult, "A"},
             {ClasField::cut(1), "2"},
             {ClasField::cut(2), "3"},
             {ClasField::cut(3), "1"}});
        add(core::Clas, reasons,
            {{ClasField::Type, "2"},
             {ClasField::TypeCopy, "2"},
             {ClasField::Title, "Hog Reasons"},
             {ClasField::PointValue, "50"}});
        // The third class has no Type field. The ownScreenTypesSaySo test expects scoring it from
        // this screen to be refused with the KeepCullClass message.
        add(core::Clas, contestKey + "003",
            {{ClasField::TypeCopy, "9"}, {ClasField::Title, "Keep/Cull Ewes"}});
        // A senior team whose second member is a junior by age, and two junior individuals.
        add(core::Team, contestKey + "ST101",
            {{TeamField::memberName(1), "Lena Carver"},
             {TeamField::memberName(2), "Mara Olsen"},
             {TeamField::assignedGroup(1), "B12-101a"},
             {TeamField::memberLevel(2), "1"}});
        // Ben Carver has group B7, which sorts as B07, ahead of B12. Zed Abbott has no group.
        add(core::Team, contestKey + "JI601",
            {{TeamField::memberName(1), "Ben Carver"}, {TeamField::assignedGroup(1), "B7-601a"}});
        add(core::Team, contestKey + "JI602", {{TeamField::memberName(1), "Zed Abbott"}});
        // The classes and teams must be in place before the panel is built, since it lists them
        // when it opens.
        select();
        panel = std::make_unique<ManualScoringPanel>(program, contest);
        panel->open();
        // Aborts the whole run rather than one test, because every test needs the panel to hold
        // focus for its key clicks.
        if (!showActive(panel.get())) qFatal("panel not active");
        // Dialogs raised while the fixture was being set up are dropped, so tests count only their
        // own dialogs and beeps.
        env.dialogs.clear();
    }
    QString read(const QString& key, int f)
    {
        return data.FindRecord(core::Scor, key) ? data.ReadField(core::Scor, f) : QStringLiteral("<none>");
    }
    QWidget* p() { return panel.get(); }
    QListWidget* list() { return child<QListWidget>(p(), QStringLiteral("mainList")); }
    QListWidget* column() { return child<QListWidget>(p(), QStringLiteral("scoreColumn")); }
    QString focused() const
    {
        // Empty when nothing has focus, so comparisons against a box name fail instead of
        // crashing.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Class, levels, build, group sort.
    void build(const QString& classKey, QStringList levels, int sort)
    {
        // A class that is missing from the list aborts the run, because every later click in the
        // test would act on the wrong state.
        if (!clickLine(list(), classKey)) qFatal("no class %s", qPrintable(classKey));
        for (const QString& level : levels)
            click(p(), QStringLiteral("level") + level);
        click(p(), QStringLiteral("buildList"));
        click(p(), QStringLiteral("sort%1").arg(sort));
    }
    // Types into whatever has focus, so callers wait for the expected box to be focused first.
    void key(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

} // namespace

class TestManualScoring : public QObject
{
    Q_OBJECT

private slots:
    void groupSortCodes_data();
    void groupSortCodes();
    void opening();
    void levelsAndOrders_data();
    void levelsAndOrders();
    void placingByKeyboard();
    void placingKeysRefused();
    void explanationBesideTheScore();
    void zeroAndButtons();
    void reselectKeepsAPendingPlacing();
    void pendingPlacingIsStored_data();
    void pendingPlacingIsStored();
    void exitFromTheWindowStoresPendingPlacing();
    void placingWithoutOfficial();
    void typedScores();
    void leavingWithoutSaving();
    void deleteRebuilds();
    void manualSelectDoesNotAdvance();
    void ownScreenTypesSaySo();
};

void TestManualScoring::groupSortCodes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    // A one-digit group number is padded to two digits, so B7 sorts before B12. No group, or a
    // field without a dash, gives three spaces, which sort first.
    QTest::newRow("one digit") << "B7-101a" << "B07";
    QTest::newRow("two digits") << "B12-203c" << "B12";
    QTest::newRow("no group") << "" << "   ";
    QTest::newRow("no dash") << "B7" << "   ";
}

void TestManualScoring::groupSortCodes()
{
    QFETCH(QString, field);
    QFETCH(QString, code);
    QCOMPARE(GroupSortCode(field), code);
}

void TestManualScoring::opening()
{
    Fixture f;
    // All three classes are listed. The level group, the build button, the sort buttons and the
    // score column each stay disabled or hidden until the step before them is done.
    QCOMPARE(items(f.list()).size(), 3);
    QVERIFY(!child<QGroupBox>(f.p(), "levelGroup")->isEnabled());
    QVERIFY(f.column()->isHidden());
    QVERIFY(clickLine(f.list(), placing));
    QCOMPARE(box(f.p(), "classType")->text(), QStringLiteral("Regular"));
    QCOMPARE(box(f.p(), "className")->text(), QStringLiteral("Market Hogs"));
    // Auto advance is reported on even though the manual select button is the checked one; both
    // are asserted.
    QVERIFY(f.panel->autoAdvance());
    QVERIFY(child<QRadioButton>(f.p(), "manualSelect")->isChecked());
    QVERIFY(child<QGroupBox>(f.p(), "levelGroup")->isEnabled());
    QVERIFY(!child<QPushButton>(f.p(), "buildList")->isEnabled());
    click(f.p(), "levelJI");
    QVERIFY(child<QPushButton>(f.p(), "buildList")->isEnabled());
    QVERIFY(!child<QRadioButton>(f.p(), "sort1")->isEnabled());
    click(f.p(), "buildList");
    QVERIFY(child<QRadioButton>(f.p(), "sort1")->isEnabled());
}

void TestManualScoring::levelsAndOrders_data()
{
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("junior individuals only")
        << QStringList{"JI"} << 1 << QStringList{"601a  Ben Carver", "602a  Zed Abbott"};
    // Level codes sort alphabetically: JI before ST.
    QTest::newRow("true team") << QStringList{"ST", "JI"} << 1
                               << QStringList{"601a  Ben Carver", "602a  Zed Abbott", "101a  Lena Carver",
                                              "101b  Mara Olsen"};
    // No group first, then B07 before B12.
    QTest::newRow("assigned") << QStringList{"ST", "JI"} << 4
                              << QStringList{"602a  Zed Abbott", "101b  Mara Olsen", "601a  Ben Carver",
                                             "101a  Lena Carver"};
}

void TestManualScoring::levelsAndOrders()
{
    QFETCH(QStringList, levels);
    QFETCH(int, sort);
    QFETCH(QStringList, lines);
    Fixture f;
    // This score is in the placing class. The reasons list built next must show it nowhere, while
    // the second fixture's placing list shows it.
    f.add(core::Scor, placing + "JI601a", {{ScorField::Entry, "B"}, {ScorField::Score, "49"}});
    f.build(reasons, levels, sort);
    QCOMPARE(items(f.list()), lines);
    QCOMPARE(child<QLabel>(f.p(), "contestantCount")->text(),
             QStringLiteral("Contestant Count: %1").arg(lines.size()));
    QCOMPARE(f.column()->count(), lines.size());
    QVERIFY(!f.column()->isHidden());
    QCOMPARE(f.list()->currentRow(), 0);

    // The score column shows entry/score of a placing class.
    Fixture g;
    g.add(core::Scor, placing + "JI601a", {{ScorField::Entry, "B"}, {ScorField::Score, "49"}});
    g.build(placing, {"JI"}, 1);
    // A placing class shows entry/score. A contestant without a record shows three spaces.
    QCOMPARE(items(g.column()), (QStringList{"B/49", "   "}));
}

void TestManualScoring::placingByKeyboard()
{
    Fixture f;
    f.build(placing, {"JI"}, 1);
    // Scoring of the first contestant starts by itself.
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    // Building the list with auto advance starts on the first contestant and focuses the entry box
    // without a click.
    QCOMPARE(f.panel->scoreKey(), placing + "JI601a");
    QVERIFY(f.data.FindRecord(core::Scor, placing + "JI601a")); // added at once
    f.key("c");
    QCOMPARE(box(f.p(), "entry")->text(), QStringLiteral("C"));
    QCOMPARE(box(f.p(), "hormelScore")->text(), QStringLiteral("47"));
    QCOMPARE(f.focused(), QStringLiteral("save"));
    // The placing is on screen but not yet stored; the save waits for the auto-save delay.
    QCOMPARE(f.read(placing + "JI601a", ScorField::Score), QString()); // not yet
    QTRY_COMPARE(f.read(placing + "JI601a", ScorField::Score), QStringLiteral("47"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::Entry), QStringLiteral("C"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::ClassNumber), QStringLiteral("001"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::LevelCode), QStringLiteral("JI"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::ContestantNumber), QStringLiteral("601a"));
    QCOMPARE(f.column()->item(0)->text(), QStringLiteral("C/47"));
    // On to the next contestant, and after the last one back to the class choice.
    QCOMPARE(f.panel->scoreKey(), placing + "JI602a");
    QCOMPARE(f.focused(), QStringLiteral("entry"));
    // The last contestant's placing x stores 29. After the save, focus goes to reselectClass and
    // the letter buttons are disabled.
    f.key("x");
    QTRY_COMPARE(f.read(placing + "JI602a", ScorField::Score), QStringLiteral("29"));
    QCOMPARE(f.focused(), QStringLiteral("reselectClass"));
    QVERIFY(!child<QPushButton>(f.p(), "letterA")->isEnabled());
    // Storing a score marks the contest as having scores.
    QVERIFY(f.contest.presence.scores);
}

// The explanation follows the placing in the entry box and is there without a mouse.
void TestManualScoring::explanationBesideTheScore()
{
    Fixture f;
    f.build(placing, {"JI"}, 1);
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    auto* label = child<QLabel>(f.p(), "placingExplanation");
    // The explanation label is hidden until a placing is entered.
    QVERIFY(!label->isVisible());
    f.key("c");
    const QString expected = QStringLiteral("Official A 1234, entry C 1324, cuts 2, 3, 1\n"
                                            "3 over 2 (official 2 over 3): cut 2 = 3\n"
                                            "Score 50 - 3 = 47");
    QCOMPARE(label->text(), expected);
    QVERIFY(label->isVisible());
    // The same text is set as the score box's tooltip.
    QCOMPARE(box(f.p(), "hormelScore")->toolTip(), expected);
    // Saved and on to the next contestant, who has no placing yet.
    QTRY_COMPARE(f.panel->scoreKey(), placing + "JI602a");
    QCOMPARE(label->text(), QString());
    QVERIFY(!label->isVisible());
    // Picking the scored contestant again shows the stored placing explained.
    clickLine(f.list(), 0);
    // Clicking the already-scored first row rebuilds the explanation from the stored entry, not
    // from the last keystroke.
    QCOMPARE(f.panel->explanation(), expected);
    click(f.p(), "zero1");
    // Zero has its own one-line explanation.
    QCOMPARE(f.panel->explanation(), QStringLiteral("Entry 0 scores 0."));
    // Other class types have nothing to explain.
    click(f.p(), "reselectClass");
    QVERIFY(!label->isVisible());
    f.build(reasons, {"JI"}, 1);
    click(f.p(), "scoreSelected");
    // A reasons score has no placing to explain, so the explanation stays empty.
    QCOMPARE(f.panel->explanation(), QString());
}

void TestManualScoring::placingKeysRefused()
{
    Fixture f;
    f.build(placing, {"JI"}, 1);
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    f.key("Y");
    f.key("z");
    f.key("5");
    // Each of the three refused keys beeps once, nothing reaches the entry box and the contestant
    // does not change.
    QCOMPARE(f.env.dialogs.beeps, 3);
    QCOMPARE(box(f.p(), "entry")->text(), QString());
    QCOMPARE(f.panel->scoreKey(), placing + "JI601a");
    // Waits 50 ms past the auto-save delay, so a save triggered by a refused key would already
    // have written an entry.
    QTest::qWait(ManualScoringPanel::AutoSaveDelayMs + 50);
    QCOMPARE(f.read(placing + "JI601a", ScorField::Entry), QString());
}

void TestManualScoring::zeroAndButtons()
{
    Fixture f;
    f.build(placing, {"JI"}, 1);
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    f.key("0");
    // Entry 0 is accepted as a placing and stores score 0.
    QTRY_COMPARE(f.read(placing + "JI601a", ScorField::Score), QStringLiteral("0"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::Entry), QStringLiteral("0"));
    // The letter button acts like a typed key for the next contestant, who was reached by auto
    // advance: G stores 48.
    click(f.p(), "letterG");
    QTRY_COMPARE(f.read(placing + "JI602a", ScorField::Score), QStringLiteral("48"));
    QCOMPARE(f.read(placing + "JI602a", ScorField::Entry), QStringLiteral("G"));
}

void TestManualScoring::reselectKeepsAPendingPlacing()
{
    Fixture f;
    f.build(placing, {"JI"}, 1);
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    f.key("B");
    click(f.p(), "reselectClass");
    // Checked at once, with no wait. Reselecting the class must store the pending B and its score
    // 49 before the list is left.
    QCOMPARE(f.read(placing + "JI601a", ScorField::Entry), QStringLiteral("B"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::Score), QStringLiteral("49"));
}

void TestManualScoring::pendingPlacingIsStored_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("another contestant clicked") << "contestant";
    QTest::newRow("group sort chosen again") << "sort";
    QTest::newRow("exit") << "exit";
    QTest::newRow("screen hidden") << "hide";
}

// A placing key followed, before its automatic save, by something that changes the contestant
// or leaves the screen.
void TestManualScoring::pendingPlacingIsStored()
{
    QFETCH(QString, action);
    Fixture f;
    f.build(placing, {"JI"}, 1);
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    f.key("c");
    if (action == QLatin1String("contestant"))
        QVERIFY(clickLine(f.list(), "602a"));
    else if (action == QLatin1String("sort"))
        click(f.p(), "sort1");
    else if (action == QLatin1String("exit"))
        click(f.p(), "exit");
    else
        f.panel->hide();
    // Waits twice the delay, so a late auto-save would also have fired. The checks below then show
    // the placing was stored exactly once, with the right score.
    QTest::qWait(ManualScoringPanel::AutoSaveDelayMs * 2);
    QCOMPARE(f.read(placing + "JI601a", ScorField::Entry), QStringLiteral("C"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::Score), QStringLiteral("47"));
    QCOMPARE(f.column()->item(0)->text(), QStringLiteral("C/47"));
    if (action == QLatin1String("contestant")) {
        QCOMPARE(f.panel->scoreKey(), placing + "JI602a");
        // The clicked contestant becomes current but gets nothing from the pending key.
        QCOMPARE(f.read(placing + "JI602a", ScorField::Entry), QString());
    }
}

// "Exit" from the judging window's menu closes the tables before the screen is hidden: a placing
// key still waiting for its automatic save is stored first, and the next start finds it.
void TestManualScoring::exitFromTheWindowStoresPendingPlacing()
{
    Fixture f;
    // Drops the fixture's own panel, so the only scoring panel alive is the one inside the window.
    f.panel.reset();
    f.add(core::Awar, contestKey + "ST001", {{AwarField::Number, "001"}}); // scoring opens with an award
    f.select();
    // A full judging window, so the exit goes through the window's menu action rather than the
    // panel's button.
    core::Screens screens(f.program);
    JudgingWindow window(screens);
    window.contest() = f.contest;
    window.contestChanged();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QAction*>(QStringLiteral("manualScoringItem"))->trigger();
    QWidget* panel = window.manualScoringPanel();
    QVERIFY(clickLine(child<QListWidget>(panel, QStringLiteral("mainList")), placing));
    click(panel, QStringLiteral("levelJI"));
    click(panel, QStringLiteral("buildList"));
    click(panel, QStringLiteral("sort1"));
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    f.key("c");
    window.gotoMenu()->findChild<QAction*>(QStringLiteral("gotoExit"))->trigger();
    QVERIFY(f.program.exited);

    // A second Program over the same paths runs its startup and reads the tables afresh. The
    // record it finds shows the pending placing reached storage before exit.
    core::Program again(f.paths);
    again.RunStartupSequence();
    QVERIFY(again.data().FindRecord(core::Scor, placing + "JI601a"));
    QCOMPARE(again.data().ReadField(core::Scor, ScorField::Entry), QStringLiteral("C"));
    QCOMPARE(again.data().ReadField(core::Scor, ScorField::Score), QStringLiteral("47"));
}

void TestManualScoring::placingWithoutOfficial()
{
    Fixture f;
    // Clears the class's official result. The entry is still stored, but no score can be worked
    // out, and no dialog is raised.
    f.add(core::Clas, placing, {{ClasField::OfficialResult, ""}});
    f.build(placing, {"JI"}, 1);
    QTRY_COMPARE(f.focused(), QStringLiteral("entry"));
    f.key("B");
    QTRY_COMPARE(f.read(placing + "JI601a", ScorField::Entry), QStringLiteral("B"));
    QCOMPARE(f.read(placing + "JI601a", ScorField::Score), QString());
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestManualScoring::typedScores()
{
    Fixture f;
    f.build(reasons, {"JI"}, 1);
    // Reasons classes are scored through scoreSelected; typed entries are checked when Enter is
    // pressed.
    QVERIFY(child<QPushButton>(f.p(), "scoreSelected")->isEnabled());
    click(f.p(), "scoreSelected");
    QCOMPARE(f.focused(), QStringLiteral("entry"));
    // 51 exceeds the class's 50 points. It gives an error dialog, empties the box, keeps focus
    // there and stores nothing.
    enter(f.p(), "entry", "51");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ManualScoringPanel::exceedsMessage()});
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Error);
    QCOMPARE(box(f.p(), "entry")->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("entry"));
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Score), QString());

    f.env.dialogs.clear();
    // A non-numeric entry gives the conversion message and stores nothing.
    enter(f.p(), "entry", "4x");
    QCOMPARE(f.env.dialogs.texts(), QStringList{core::ConversionMessage(QStringLiteral("4x"))});
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Entry), QString());

    f.env.dialogs.clear();
    enter(f.p(), "entry", "50");
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.focused(), QStringLiteral("save"));
    // Return on the save button stores at once, with no auto-save wait, unlike placing keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Score), QStringLiteral("50"));
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Entry), QStringLiteral("50"));
    // A typed-score class shows only the score in the column, not entry/score.
    QCOMPARE(f.column()->item(0)->text(), QStringLiteral("50"));
    // Auto advance (on for reasons) moved to the next contestant.
    QCOMPARE(f.panel->scoreKey(), reasons + "JI602a");
    QCOMPARE(f.focused(), QStringLiteral("entry"));
}

void TestManualScoring::leavingWithoutSaving()
{
    Fixture f;
    f.build(reasons, {"JI"}, 1);
    click(f.p(), "scoreSelected");
    click(f.p(), "reselectClass");
    // Starting to score creates the record with empty fields. Leaving without saving keeps that
    // empty record rather than deleting it.
    QVERIFY(f.data.FindRecord(core::Scor, reasons + "JI601a"));
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Entry), QString());
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Score), QString());
    QCOMPARE(child<QLabel>(f.p(), "listCaption")->text(), QStringLiteral("Select Class..."));
}

void TestManualScoring::deleteRebuilds()
{
    Fixture f;
    f.add(core::Scor, reasons + "JI601a", {{ScorField::Entry, "40"}, {ScorField::Score, "40"}});
    f.build(reasons, {"JI"}, 1);
    QCOMPARE(f.column()->item(0)->text(), QStringLiteral("40"));
    QVERIFY(clickLine(f.list(), "601a"));
    QCOMPARE(box(f.p(), "entry")->text(), QStringLiteral("40"));
    QVERIFY(child<QPushButton>(f.p(), "delete")->isEnabled());
    // The answer is queued before the click, because the delete question is asked during it.
    f.env.dialogs.answer(Dialogs::Ok);
    click(f.p(), "delete");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ManualScoringPanel::deleteQuestion()});
    QVERIFY(!f.data.FindRecord(core::Scor, reasons + "JI601a"));
    // Deleting empties the score column for that row and disables delete again.
    QCOMPARE(f.column()->item(0)->text(), QStringLiteral("   "));
    QVERIFY(!child<QPushButton>(f.p(), "delete")->isEnabled());
}

void TestManualScoring::manualSelectDoesNotAdvance()
{
    Fixture f;
    f.build(reasons, {"JI"}, 1);
    click(f.p(), "autoAdvance");
    // Start is enabled only while auto advance is chosen.
    QVERIFY(child<QPushButton>(f.p(), "start")->isEnabled());
    click(f.p(), "manualSelect");
    QVERIFY(!f.panel->autoAdvance());
    QVERIFY(!child<QPushButton>(f.p(), "start")->isEnabled());
    click(f.p(), "scoreSelected");
    enter(f.p(), "entry", "12");
    click(f.p(), "save");
    QCOMPARE(f.read(reasons + "JI601a", ScorField::Score), QStringLiteral("12"));
    // After a save in manual select, the next row is highlighted but not opened; scoreKey stays on
    // the saved contestant.
    QCOMPARE(f.list()->currentRow(), 1);
    QCOMPARE(f.panel->scoreKey(), reasons + "JI601a"); // the next one is only highlighted
    click(f.p(), "autoAdvance");
    click(f.p(), "start");
    // Switching back to auto advance and pressing start opens the highlighted contestant.
    QCOMPARE(f.panel->scoreKey(), reasons + "JI602a");
}

void TestManualScoring::ownScreenTypesSaySo()
{
    Fixture f;
    f.build(contestKey + "003", {"JI"}, 1);
    click(f.p(), "scoreSelected");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ManualScoringPanel::laterScoringMessage(KeepCullClass)});
    // The refusal happens before any record is created, so no score record exists for that class.
    QVERIFY(!f.data.FindRecord(core::Scor, contestKey + "003JI601a"));
}

// A full application is needed because the tests rely on widget focus and key events.
QTEST_MAIN(TestManualScoring)
#include "tst_manualscoring.moc"
