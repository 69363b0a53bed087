/*
 * Drives the judging window's wool identification panel in both its collegiate and its 4H form, in
 * two modes: entering a class's official results, and scoring a contestant against them. Fixture
 * builds a contest with two wool classes, two entries and one Awar record, then opens and exposes
 * a JudgingWindow on it. Its helpers store official values directly, reach the panel through the
 * classes panel or through manual scoring, click boxes by object name and read stored scores. Each
 * test builds its own Fixture and checks the visible panel, widget texts, stored records, raised
 * dialogs and the printed PDF read back with pdftools.
 */
#include "core/texthelpers.h"
#include "core/ui/screens.h"
#include "judging/identification.h"
#include "judging/questions.h"
#include "judging/reports/identificationsheets.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/manualscoringpanel.h"
#include "judging/ui/woolpanel.h"
#include "judgingfixture.h"
#include "panelkit.h"
#include "../output/pdf/pdftools.h"
#include "platform/shellopen.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>

using namespace judging;
using namespace kit;

namespace {

// Class keys are the contest key plus a three-digit class number, so 005 and 006 match the class
// numbers 5 and 6 given to addClass below.
const QString contestKey = QStringLiteral("LS121026");
const QString collegiateKey = contestKey + QStringLiteral("005");
const QString fourHKey = contestKey + QStringLiteral("006");

struct Fixture : judgingtest::ContestFixture
{
    std::unique_ptr<core::Screens> screens;
    std::unique_ptr<JudgingWindow> window;

    Fixture()
    {
        addClass(5, QStringLiteral("Collegiate Fleeces"), CollegiateWoolClass, 300);
        addClass(6, QStringLiteral("4H Fleeces"), WoolClass, 300);
        addEntry(6, 1, QStringLiteral("ABE Aberdeen"), {QStringLiteral("Ben Carver")});
        addEntry(6, 2, QStringLiteral("ABE Aberdeen"), {QStringLiteral("Zed Abbott")});
        add(core::Awar, contestKey + "JI001", {{AwarField::Number, "001"}});
        select();
        screens = std::make_unique<core::Screens>(program);
        window = std::make_unique<JudgingWindow>(*screens);
        // The contest is assigned before contestChanged() so that the panels refresh from the new
        // data rather than the old.
        window->contest() = contest;
        window->contestChanged();
        window->show();
        // Clicks need an exposed window; qFatal ends the whole run rather than leaving a
        // half-built fixture behind.
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
        // Dialogs raised during setup are dropped, so each test's dialog checks count only its
        // own.
        env.dialogs.clear();
    }
    // Every fleece gets the same official values.
    void officials(int type, const QString& values)
    {
        // Splits on single spaces and writes the parts into every fleece row from column 0 up. For
        // example, "2 1 55" fills only the first three columns and leaves the rest as the grid
        // built them.
        IdentGrid grid;
        const QStringList parts = values.split(u' ');
        for (auto& item : grid)
            for (int c = 0; c < parts.size(); ++c) item[std::size_t(c)] = parts[c];
        // Any type other than CollegiateWoolClass is saved under the 4H key. QVERIFY only returns
        // from this helper on failure; the failure is recorded but the calling test carries on.
        QVERIFY(SaveIdentOfficials(data, type == CollegiateWoolClass ? collegiateKey : fourHKey, type, grid));
    }
    WoolPanel* w(int type) const { return window->woolPanel(type); }
    QWidget* shown() const { return window->panels()->currentWidget(); }
    ManualScoringPanel* manual() const { return window->manualScoringPanel(); }
    // Object names run box<fleece>_<column>_<choice>; markBox(CollegiateWoolClass, 3, WoolGrade,
    // 4) clicks "box3_0_4", as the first test checks.
    void markBox(int type, int fleece, int column, int choice)
    {
        click(w(type), QStringLiteral("box%1_%2_%3").arg(fleece).arg(column).arg(choice));
    }
    // Opens the classes panel from its menu action, selects the class line by key, then presses
    // that type's official-results button; the first test later presses "official5" directly to
    // reopen the panel.
    void openClasses(int type)
    {
        window->findChild<QAction*>(QStringLiteral("classesItem"))->trigger();
        QVERIFY(clickLine(child<QListWidget>(window->classesPanel(), QStringLiteral("classList")),
                          type == CollegiateWoolClass ? collegiateKey : fourHKey));
        click(window->classesPanel(), QStringLiteral("official%1").arg(type));
    }
    // Follows a user's order: pick the class, choose the JI level, build and sort the list, then
    // score the selected entry. With no officials saved, the last click raises a dialog instead of
    // showing the wool panel.
    void openScoring(int type)
    {
        window->findChild<QAction*>(QStringLiteral("manualScoringItem"))->trigger();
        QVERIFY(clickLine(child<QListWidget>(manual(), QStringLiteral("mainList")),
                          type == CollegiateWoolClass ? collegiateKey : fourHKey));
        click(manual(), QStringLiteral("levelJI"));
        click(manual(), QStringLiteral("buildList"));
        click(manual(), QStringLiteral("sort1"));
        click(manual(), QStringLiteral("scoreSelected"));
    }
    QString read(const QString& key, int field)
    {
        return data.FindRecord(core::Scor, key) ? data.ReadField(core::Scor, field) : QStringLiteral("<none>");
    }
};

} // namespace

class TestWoolPanel : public QObject
{
    Q_OBJECT

private slots:
    void collegiateOfficialsMarkedAndSaved();
    void collegiateContestantScored();
    void collegiateYieldNotWholeStoresNothing();
    void fourHContestantScoredBoxByBox();
    void noOfficialsScoresNobody_data();
    void noOfficialsScoresNobody();
    void collegiateOfficialSheet();
    void fourHContestantSheet();
};

// In official mode the cancel button is hidden and scoring is disabled. Default marks the same
// choices on every fleece, a second box on one criterion replaces the first, and return saves both
// into the class record.
void TestWoolPanel::collegiateOfficialsMarkedAndSaved()
{
    Fixture f;
    f.openClasses(CollegiateWoolClass);
    WoolPanel* w = f.w(CollegiateWoolClass);
    QCOMPARE(f.shown(), static_cast<QWidget*>(w));
    QCOMPARE(child<QLabel>(w, "title")->text(),
             QStringLiteral("COLLEGIATE WOOL Identification Class Official Results Entry..."));
    QVERIFY(child<QPushButton>(w, "cancelScoring")->isHidden());
    QVERIFY(!child<QPushButton>(w, "score")->isEnabled());
    QCOMPARE(box(w, "contest")->text(), contestKey);
    click(w, "default");
    for (int n : {1, 15}) {
        QCOMPARE(w->marked(n, WoolLength), 1);
        QCOMPARE(w->marked(n, WoolPurity), 1);
        QCOMPARE(w->marked(n, WoolCharacter), 2);
        QCOMPARE(w->marked(n, WoolGrade), 0);
    }
    f.markBox(CollegiateWoolClass, 3, WoolGrade, 4);
    f.markBox(CollegiateWoolClass, 3, WoolGrade, 6); // one box per fleece and criterion
    QCOMPARE(w->marked(3, WoolGrade), 6);
    QVERIFY(!child<QPushButton>(w, "box3_0_4")->property("marked").toBool());
    QVERIFY(child<QPushButton>(w, "box3_0_6")->property("marked").toBool());
    enter(w, "yield3", "57");
    click(w, "return");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.window->classesPanel()));
    const IdentOfficials stored = LoadIdentOfficials(f.data, collegiateKey, CollegiateWoolClass);
    QVERIFY(stored.fromRecord);
    // values is indexed from fleece 1 at 0, so index 2 is fleece 3: grade 6, the defaults, and the
    // yield 57 in the third column. Fleece 1 keeps grade 0 and yield 0.
    QCOMPARE(QStringList(stored.values[2].begin(), stored.values[2].end()), (QStringList{"6", "1", "57", "1", "2"}));
    QCOMPARE(QStringList(stored.values[0].begin(), stored.values[0].end()), (QStringList{"0", "1", "0", "1", "2"}));
    QVERIFY(f.data.FindRecord(core::Clas, collegiateKey));
    // The yield is also written into the class record's own field for that fleece.
    QCOMPARE(f.data.ReadField(core::Clas, IdentClasField(CollegiateWoolClass, 3, WoolYield)), QStringLiteral("57"));

    // Reopening loads the saved marks and yields back into the panel.
    click(f.window->classesPanel(), "official5");
    QCOMPARE(w->marked(3, WoolGrade), 6);
    QCOMPARE(box(w, "yield3")->text(), QStringLiteral("57"));
    QCOMPARE(box(w, "yield4")->text(), QString()); // a stored 0 shows nothing
    // Clear empties both the marks and the yield boxes.
    click(w, "clear");
    QCOMPARE(w->marked(3, WoolGrade), 0);
    QCOMPARE(box(w, "yield3")->text(), QString());
    QVERIFY(f.env.dialogs.texts().isEmpty());
}

// Scoring mode starts from an empty grid; score fills finalScore, and return writes it to the
// contestant's record and goes back to manual scoring.
void TestWoolPanel::collegiateContestantScored()
{
    Fixture f;
    f.officials(CollegiateWoolClass, QStringLiteral("3 1 60 1 2"));
    f.openScoring(CollegiateWoolClass);
    WoolPanel* w = f.w(CollegiateWoolClass);
    QCOMPARE(f.shown(), static_cast<QWidget*>(w));
    QCOMPARE(child<QLabel>(w, "title")->text(), QStringLiteral("COLLEGIATE WOOL Contestant Score Calculation..."));
    QCOMPARE(box(w, "contestantName")->text(), QStringLiteral("Ben Carver"));
    // Return and saving officials stay disabled until a score has been worked out.
    QVERIFY(!child<QPushButton>(w, "return")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "saveOfficial")->isEnabled());
    QCOMPARE(w->marked(1, WoolLength), 0); // the grid starts empty
    click(w, "default");
    // Fleece 1 exact: 20; fleece 2: grade two away and yield 5 away: 2 + 4 + 4 + 2 + 2 = 14; the
    // other 13 only the defaults: 4 + 2 + 2.
    f.markBox(CollegiateWoolClass, 1, WoolGrade, 3);
    enter(w, "yield1", "60");
    f.markBox(CollegiateWoolClass, 2, WoolGrade, 5);
    enter(w, "yield2", "65");
    click(w, "score");
    // 20 for fleece 1, 14 for fleece 2 and 13 × 8 = 104 for the rest make 138.
    QCOMPARE(box(w, "finalScore")->text(), QStringLiteral("138"));
    click(w, "return");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    const QString ben = collegiateKey + QStringLiteral("JI601a");
    // The total goes into both the Entry and the Score field of the contestant's record.
    QCOMPARE(f.read(ben, ScorField::Entry), QStringLiteral("138"));
    QCOMPARE(f.read(ben, ScorField::Score), QStringLiteral("138"));
    QVERIFY(f.env.dialogs.texts().isEmpty());
}

// "6O" holds a letter O, so the yield is not a whole number: score raises the conversion dialog,
// return stays disabled, and the panel stays shown.
void TestWoolPanel::collegiateYieldNotWholeStoresNothing()
{
    Fixture f;
    f.officials(CollegiateWoolClass, QStringLiteral("3 1 60 1 2"));
    f.openScoring(CollegiateWoolClass);
    WoolPanel* w = f.w(CollegiateWoolClass);
    f.markBox(CollegiateWoolClass, 1, WoolGrade, 3);
    enter(w, "yield4", "6O");
    click(w, "score");
    QCOMPARE(f.env.dialogs.texts(), QStringList{core::ConversionMessage(QStringLiteral("6O"))});
    QVERIFY(!child<QPushButton>(w, "return")->isEnabled());
    click(w, "return");
    QCOMPARE(f.shown(), static_cast<QWidget*>(w));
    QCOMPARE(f.read(collegiateKey + QStringLiteral("JI601a"), ScorField::Score), QString());
    // Put right, it scores: fleece 1's grade and fleece 4's yield.
    enter(w, "yield4", "60");
    click(w, "score");
    click(w, "return");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    // Without Default no other criterion matches, so 12 is an exact grade plus an exact yield.
    // This is also fleece 1's 20 in the previous test less its 8 default points.
    QCOMPARE(f.read(collegiateKey + QStringLiteral("JI601a"), ScorField::Score), QStringLiteral("12"));
}

void TestWoolPanel::fourHContestantScoredBoxByBox()
{
    Fixture f;
    f.officials(WoolClass, QStringLiteral("2 1 55"));
    f.openScoring(WoolClass);
    WoolPanel* w = f.w(WoolClass);
    QCOMPARE(f.shown(), static_cast<QWidget*>(w));
    QCOMPARE(child<QLabel>(w, "title")->text(), QStringLiteral("4H WOOL Contestant Score Calculation..."));
    // In scoring mode the official yield cannot be edited, and its "hidden" property is set, while
    // the contestant's percent box can be edited.
    QVERIFY(box(w, "officialYield1")->isReadOnly());
    QVERIFY(box(w, "officialYield1")->property("hidden").toBool());
    QVERIFY(!box(w, "percent1")->isReadOnly());
    // Grade one step away, length wrong, yield 6 away.
    f.markBox(WoolClass, 1, FHGrade, 3);
    f.markBox(WoolClass, 1, FHLength, 2);
    enter(w, "percent1", "61");
    // Fleece 2 exact; fleece 3 with nothing marked and no yield.
    f.markBox(WoolClass, 2, FHGrade, 2);
    f.markBox(WoolClass, 2, FHLength, 1);
    enter(w, "percent2", "55");
    click(w, "score");
    QCOMPARE(box(w, "gradeScore1")->text(), QStringLiteral("2"));
    QCOMPARE(box(w, "lengthScore1")->text(), QStringLiteral("0"));
    QCOMPARE(box(w, "yieldScore1")->text(), QStringLiteral("2"));
    QCOMPARE(box(w, "total1")->text(), QStringLiteral("4"));
    // Fleece 2 matches grade, length and yield, giving 15; the final 19 is 4 + 15 + 0.
    QCOMPARE(box(w, "total2")->text(), QStringLiteral("15"));
    QCOMPARE(box(w, "gradeScore3")->text(), QString());
    QCOMPARE(box(w, "yieldScore3")->text(), QString());
    QCOMPARE(box(w, "total3")->text(), QStringLiteral("0"));
    QCOMPARE(box(w, "finalScore")->text(), QStringLiteral("19"));
    // The "%" box takes a whole number only.
    enter(w, "percent4", "5.5");
    QCOMPARE(box(w, "percent4")->text(), QStringLiteral("55"));
    click(w, "return");
    // 24 is the earlier 19 plus 5 for fleece 4's yield, which now matches the official 55. Return
    // scores again before storing.
    QCOMPARE(f.read(fourHKey + QStringLiteral("JI601a"), ScorField::Score), QStringLiteral("24"));

    // Cancel: nothing stored, manual selection.
    click(f.manual(), "scoreSelected");
    click(w, "cancelScoring");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    QCOMPARE(f.read(fourHKey + QStringLiteral("JI602a"), ScorField::Score), QString());
}

void TestWoolPanel::noOfficialsScoresNobody_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("collegiate") << int(CollegiateWoolClass);
    QTest::newRow("4H") << int(WoolClass);
}

// With nothing saved for the class, opening scoring shows noOfficialsMessage, stays on manual
// scoring and creates no record for the first contestant.
void TestWoolPanel::noOfficialsScoresNobody()
{
    QFETCH(int, type);
    Fixture f;
    f.openScoring(type);
    QCOMPARE(f.env.dialogs.texts(), QStringList{WoolPanel::noOfficialsMessage()});
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    QVERIFY(!f.data.FindRecord(core::Scor, (type == CollegiateWoolClass ? collegiateKey : fourHKey) + QStringLiteral("JI601a")));
}

// Prints the official sheet, checks that qpdf finds no problem, that exactly that file is handed
// to the shell to open, and that the text lines carry the title, contest key, grade header and
// official values.
void TestWoolPanel::collegiateOfficialSheet()
{
    Fixture f;
    f.officials(CollegiateWoolClass, QStringLiteral("3 1 60 1 2"));
    f.openClasses(CollegiateWoolClass);
    click(f.w(CollegiateWoolClass), "print");
    const QString host = f.env.host(WoolSheetFile(CollegiateWoolClass));
    QVERIFY2(pdftools::check(host).ok, pdftools::check(host).output.constData());
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{WoolSheetFile(CollegiateWoolClass)});
    const QStringList lines = pdftools::textLines(host);
    QCOMPARE(lines.value(0), QStringLiteral("COLLEGIATE WOOL Identification Class Official Results Entry..."));
    QCOMPARE(lines.value(1), QStringLiteral("Contest:"));
    QCOMPARE(lines.value(2), QStringLiteral("LS121026"));
    QCOMPARE(lines.value(3), QStringLiteral("FLEECE NUMBER"));
    QCOMPARE(lines.value(4), QStringLiteral("I. GRADE POINTS: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"));
    QVERIFY(lines.contains(QStringLiteral("64's-(20.60-22.04u) B B B B B B B B B B B B B B B")));
    QVERIFY(lines.contains(QStringLiteral("% POINTS: 60 60 60 60 60 60 60 60 60 60 60 60 60 60 60")));
    QVERIFY(lines.contains(QStringLiteral("Average B B B B B B B B B B B B B B B")));
    QVERIFY(lines.last().startsWith(QStringLiteral("Marvolen")));
    // Marked boxes are filled: grade C of every fleece.
    int white = 0;
    for (const pdftools::Word& word : pdftools::words(host, 1))
        if (word.text == QLatin1String("C") && word.box.center().y() > 9 * 14 && word.box.center().y() < 10 * 14) ++white;
    QCOMPARE(white, 15);
}

// Fleece 1's marks give the same 4 points as in the box-by-box test, which is the score in the
// printed header.
void TestWoolPanel::fourHContestantSheet()
{
    Fixture f;
    f.officials(WoolClass, QStringLiteral("2 1 55"));
    f.openScoring(WoolClass);
    WoolPanel* w = f.w(WoolClass);
    f.markBox(WoolClass, 1, FHGrade, 3);
    f.markBox(WoolClass, 1, FHLength, 2);
    enter(w, "percent1", "61");
    click(w, "score");
    click(w, "print");
    const QString host = f.env.host(WoolSheetFile(WoolClass));
    QVERIFY2(pdftools::check(host).ok, pdftools::check(host).output.constData());
    const QStringList lines = pdftools::textLines(host);
    QCOMPARE(lines.value(0), QStringLiteral("4H WOOL Contestant Score Calculation... Contest: Name: Num: Score:"));
    QCOMPARE(lines.value(1), QStringLiteral("LS121026 Ben Carver 601a 4"));
    QCOMPARE(lines.value(2), QStringLiteral("FLEECE GRADE LENGTH YIELD FLEECE"));
    QCOMPARE(lines.value(3), QStringLiteral("Fine 1/2 3/8 1/4 Low 1/4 Score Staple French Clothing Score % Offical Score Total"));
    // The official yield is blacked out: only the contestant's boxes carry numbers.
    QCOMPARE(lines.value(4), QStringLiteral("1 A B C D E 2 A B C 0 61 2 4 1"));
    // Nothing marked: the grade and yield scores stay empty.
    QCOMPARE(lines.value(5), QStringLiteral("2 A B C D E A B C 0 0 2"));
    // The official yield 55 must appear nowhere in the text, only the contestant's 61.
    QVERIFY(!lines.join(u' ').contains(QStringLiteral("55")));
    QCOMPARE(lines.size(), 25);
}

QTEST_MAIN(TestWoolPanel)
#include "tst_woolpanel.moc"
