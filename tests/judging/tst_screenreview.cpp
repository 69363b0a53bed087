// The screen review of class results, driven offscreen.
#include "judging/ui/screenreviewpanel.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

using namespace judging;
using namespace kit;

namespace {

// Builds one contest with three entries, a set of classes and a few scores, then shows a
// ScreenReviewPanel over it. Each test constructs its own, so no state carries from one test to
// the next.
struct Fixture : judgingtest::ContestFixture
{
    // Holds one selection per class added in the constructor, keyed by contest and class number
    // and carrying the title the class was given. Tests set counties on it before calling review
    // with true.
    ReportSelections selections;
    std::unique_ptr<ScreenReviewPanel> panel;

    // classes sets how many classes exist. The first four take the four class types in order, and
    // any class beyond four is a reasons class.
    explicit Fixture(int classes = 4) : ContestFixture(4, 3, {2, 0, 0, 1, 0, 0, 0})
    {
        // The empty third name leaves member position 3 blank, yet the grid still gives it a row
        // showing only the contestant code.
        addEntry(1, 1, QStringLiteral("DOU Douglas"), {"Ann Avery", "Ben Brooks", "", "Dee Dunlap"});
        // Each team name is written right after its own addEntry. The tests expect the names in
        // entry order: Douglas Blue, Lancaster Gold, Douglas Singles.
        data.WriteField(core::Team, TeamField::TeamName, QStringLiteral("Douglas Blue"));
        addEntry(1, 2, QStringLiteral("LAN Lancaster"), {"Eve Ellison-Fairweather-Smith"});
        data.WriteField(core::Team, TeamField::TeamName, QStringLiteral("Lancaster Gold"));
        addEntry(4, 1, QStringLiteral("DOU Douglas"), {"Ida Irwin", "Jon Jones"});
        data.WriteField(core::Team, TeamField::TeamName, QStringLiteral("Douglas Singles"));
        const int types[4] = {RegularClass, ReasonsClass, OtherClass, KeepCullClass};
        for (int c = 1; c <= classes; ++c) {
            addClass(c, QStringLiteral("Title %1").arg(c), c <= 4 ? types[c - 1] : ReasonsClass);
            selections.classes.push_back({ClassKey(contestKey, ClassNumber(c)), QStringLiteral("Title %1").arg(c)});
        }
        // Raw results and points per class and member. The grid tests expect reasons classes to
        // show only the points ("44", "33") and the other types to show raw/points ("B/45", "7/7",
        // "KCKC/12"). An empty raw result shows as "0/0".
        addScore(1, QStringLiteral("101a"), QStringLiteral("B"), 45);
        addScore(2, QStringLiteral("101a"), QStringLiteral("44"), 44);
        addScore(1, QStringLiteral("101b"), QString(), 0);
        addScore(3, QStringLiteral("101b"), QStringLiteral("7"), 7);
        addScore(4, QStringLiteral("101d"), QStringLiteral("KCKC"), 12);
        addScore(1, QStringLiteral("401b"), QStringLiteral("A"), 50);
        // Only a fixture with at least 13 classes has a class 13 to score, and this score is what
        // fills the second grid.
        if (classes >= 13)
            addScore(13, QStringLiteral("101d"), QStringLiteral("33"), 33);
        // The records are selected before the panel is built from program and contest.
        select();
        panel = std::make_unique<ScreenReviewPanel>(program, contest);
        panel->resize(1280, 800);
        // Every cell and button lookup needs the panel shown and active, so a failure here stops
        // the whole run instead of letting later checks fail one by one.
        if (!showActive(panel.get()))
            qFatal("panel not active");
    }

    QWidget* p() { return panel.get(); }
    QString position() { return child<QLabel>(p(), QStringLiteral("position"))->text(); }
    QString team() { return child<QLabel>(p(), QStringLiteral("teamName"))->text(); }
    bool enabled(const char* name) { return child<QPushButton>(p(), QString::fromLatin1(name))->isEnabled(); }
    QTableWidget* grid(const char* name = "resultsGrid") { return child<QTableWidget>(p(), QString::fromLatin1(name)); }
    // Returns an empty string when a cell has no item, so a blank cell and an absent cell compare
    // alike.
    QString cell(int row, int column, const char* name = "resultsGrid")
    {
        const QTableWidgetItem* item = grid(name)->item(row, column);
        return item ? item->text() : QString();
    }
    // Reads each horizontal header text in column order. It expects every column to have a header
    // item.
    QStringList headings(const char* name = "resultsGrid")
    {
        QStringList list;
        for (int c = 0; c < grid(name)->columnCount(); ++c)
            list << grid(name)->horizontalHeaderItem(c)->text();
        return list;
    }
};

} // namespace

class TestScreenReview : public QObject
{
    Q_OBJECT
private slots:
    void entriesInOrderWithPriorAndNext();
    void byCountyKeepsTheSelectedCounties();
    void cellsTotalsAndTheLastNamedMember();
    void classesBeyondTwelveInTheSecondGrid();
    void returnAsksToLeave();
    void explainsTheSelectedMembersPlacings();
};

// review with false takes all contestants. The position label reads "current of total", and
// priorTeam and nextTeam are disabled at the first and the last entry.
void TestScreenReview::entriesInOrderWithPriorAndNext()
{
    Fixture f;
    f.panel->review(f.selections, false);
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("heading"))->text(), QStringLiteral("Screen Review of Results..."));
    QCOMPARE(f.position(), QStringLiteral("1 of 3"));
    QCOMPARE(f.team(), QStringLiteral("Douglas Blue"));
    QVERIFY(!f.enabled("priorTeam"));
    QVERIFY(f.enabled("nextTeam"));

    click(f.p(), QStringLiteral("nextTeam"));
    QCOMPARE(f.position(), QStringLiteral("2 of 3"));
    QCOMPARE(f.team(), QStringLiteral("Lancaster Gold"));
    QCOMPARE(f.cell(0, 0), QStringLiteral("ST 102a"));
    QVERIFY(f.enabled("priorTeam") && f.enabled("nextTeam"));

    click(f.p(), QStringLiteral("nextTeam"));
    QCOMPARE(f.position(), QStringLiteral("3 of 3"));
    // Row 1 of the third entry is member b of the individual entry 401, shown with the SI level
    // code.
    QCOMPARE(f.cell(1, 0), QStringLiteral("SI 401b"));
    QVERIFY(!f.enabled("nextTeam"));

    click(f.p(), QStringLiteral("priorTeam"));
    click(f.p(), QStringLiteral("priorTeam"));
    QCOMPARE(f.position(), QStringLiteral("1 of 3"));
    QVERIFY(!f.enabled("priorTeam"));

    // A new review starts again from the first entry.
    click(f.p(), QStringLiteral("nextTeam"));
    // The panel is moved off the first entry beforehand, so the "1 of 3" shows that review itself
    // resets the position.
    f.panel->review(f.selections, false);
    QCOMPARE(f.position(), QStringLiteral("1 of 3"));
}

void TestScreenReview::byCountyKeepsTheSelectedCounties()
{
    Fixture f;
    f.selections.counties = QStringList{QStringLiteral("DOU Douglas")};
    // review with true keeps only entries of the listed counties. Douglas has two entries, Blue
    // and Singles, so the count is 2.
    f.panel->review(f.selections, true);
    QCOMPARE(f.position(), QStringLiteral("1 of 2"));
    click(f.p(), QStringLiteral("nextTeam"));
    QCOMPARE(f.team(), QStringLiteral("Douglas Singles"));
    QVERIFY(!f.enabled("nextTeam"));

    // No entry of the county: nothing to show, nowhere to go.
    f.selections.counties = QStringList{QStringLiteral("SAR Sarpy")};
    f.panel->review(f.selections, true);
    QCOMPARE(f.position(), QStringLiteral("0 of 0"));
    QCOMPARE(f.grid()->rowCount(), 0);
    QVERIFY(!f.enabled("priorTeam") && !f.enabled("nextTeam"));

    // All contestants ignores the county lines.
    f.panel->review(f.selections, false);
    // The counties still name Sarpy here, so "1 of 3" shows that the flag alone decides the
    // filtering.
    QCOMPARE(f.position(), QStringLiteral("1 of 3"));
}

void TestScreenReview::cellsTotalsAndTheLastNamedMember()
{
    Fixture f;
    f.panel->review(f.selections, false);
    // Two fixed columns come first, then one per class with a three-digit number and the class
    // title as its tooltip, then Total, Team and County / Team. Four classes leave the second grid
    // hidden.
    QCOMPARE(f.headings(),
             QStringList({"Contestant", "Name", "001", "002", "003", "004", "Total", "Team", "County / Team"}));
    QCOMPARE(f.grid()->horizontalHeaderItem(3)->toolTip(), QStringLiteral("Title 2"));
    QVERIFY(f.grid("moreClassesGrid")->isHidden());
    QCOMPARE(f.grid()->rowCount(), 4); // member positions 1..M

    // Worked totals: Ann 45 + 44 = 89, Ben 0 + 7 = 7, Dee 12. The team total is 89 + 7 + 12 = 108,
    // and it appears with the county and team name only on the row of the last named member, Dee.
    const QStringList ann{"ST 101a", "Ann Avery", "B/45", "44", "", "", "89", "", ""};
    const QStringList ben{"ST 101b", "Ben Brooks", "0/0", "", "7/7", "", "7", "", ""};
    const QStringList empty{"ST 101c", "", "", "", "", "", "", "", ""};
    const QStringList dee{"ST 101d", "Dee Dunlap", "", "", "", "KCKC/12", "12", "108", "DOU Douglas / Douglas Blue"};
    const QList<QStringList> rows{ann, ben, empty, dee};
    for (int r = 0; r < 4; ++r) {
        QStringList row;
        for (int c = 0; c < f.grid()->columnCount(); ++c)
            row << f.cell(r, c);
        QCOMPARE(row, rows[r]);
    }

    click(f.p(), QStringLiteral("nextTeam"));
    // The name is cut to 21 characters, so "Eve Ellison-Fairweather-Smith" becomes "Eve
    // Ellison-Fairweath".
    QCOMPARE(f.cell(0, 1), QStringLiteral("Eve Ellison-Fairweath"));
    QCOMPARE(f.cell(0, 6), QString()); // no total of 0
    // A member total of 0 is left blank, but the team total still shows as "0".
    QCOMPARE(f.cell(0, 7), QStringLiteral("0"));

    // Individuals: the county and name, no team total.
    click(f.p(), QStringLiteral("nextTeam"));
    // In the individual entry the last named member is Jon at row 1, so his row carries the county
    // line and Ida's row 0 stays blank.
    QCOMPARE(f.cell(1, 6), QStringLiteral("50"));
    QCOMPARE(f.cell(1, 7), QString());
    QCOMPARE(f.cell(1, 8), QStringLiteral("DOU Douglas / Douglas Singles"));
    QCOMPARE(f.cell(0, 8), QString());
}

void TestScreenReview::classesBeyondTwelveInTheSecondGrid()
{
    Fixture f(13);
    f.panel->review(f.selections, false);
    // There are 2 fixed columns, 12 class columns and Total, Team and County / Team, 17 in all.
    // That makes Total column 14 and Team column 15.
    QCOMPARE(f.grid()->columnCount(), 2 + 12 + 3);
    QVERIFY(f.grid("moreClassesGrid")->isVisible());
    QCOMPARE(f.headings("moreClassesGrid"), QStringList({"Contestant", "Name", "013"}));
    QCOMPARE(f.grid("moreClassesGrid")->horizontalHeaderItem(2)->toolTip(), QStringLiteral("Title 13"));
    // Dee's row, position 4, is row 3 in both grids. Her total is 12 + 33 = 45, and the team total
    // is 89 + 7 + 45 = 141.
    QCOMPARE(f.cell(3, 0, "moreClassesGrid"), QStringLiteral("ST 101d"));
    QCOMPARE(f.cell(3, 2, "moreClassesGrid"), QStringLiteral("33"));
    // Class 13 counts in the member's total and the team total.
    QCOMPARE(f.cell(3, 14), QStringLiteral("45"));
    QCOMPARE(f.cell(3, 15), QStringLiteral("141"));
}

void TestScreenReview::returnAsksToLeave()
{
    Fixture f;
    f.panel->review(f.selections, false);
    // The spy is attached before the click, so its count covers only the return button.
    QSignalSpy spy(f.panel.get(), &ScreenReviewPanel::returnRequested);
    click(f.p(), QStringLiteral("returnButton"));
    QCOMPARE(spy.count(), 1);
}

void TestScreenReview::explainsTheSelectedMembersPlacings()
{
    Fixture f;
    // Adds an official result and three cuts for class 001. The expected explanation is built from
    // this record together with Ann's entry B, not from the 45 points stored for her.
    f.add(core::Clas, ClassKey(f.contestKey, QStringLiteral("001")),
          {{ClasField::OfficialResult, QStringLiteral("A")},
           {ClasField::cut(1), QStringLiteral("2")},
           {ClasField::cut(2), QStringLiteral("3")},
           {ClasField::cut(3), QStringLiteral("1")}});
    f.panel->review(f.selections, false);
    // The first member is selected from the start.
    QCOMPARE(f.grid()->currentRow(), 0);
    QCOMPARE(f.panel->explanation(),
             QStringLiteral("Placings of ST 101a  Ann Avery<br><b>Class 001  Title 1</b>: Official A 1234, entry B "
                            "1243, cuts 2, 3, 1; 4 over 3 (official 3 over 4): cut 3 = 1; Score 50 - 1 = 49."));
    // The arrow keys move to the next member; an empty entry has nothing to explain.
    f.grid()->setFocus();
    // Down moves the current row. Ben's class 1 raw result is empty and Dee has no class 1 score,
    // so both get the no-placing text, while blank position 3 gives an empty explanation.
    QTest::keyClick(f.grid(), Qt::Key_Down);
    QCOMPARE(f.grid()->currentRow(), 1);
    QCOMPARE(f.panel->explanation(), QStringLiteral("ST 101b  Ben Brooks: no placing to explain."));
    QTest::keyClick(f.grid(), Qt::Key_Down);
    QCOMPARE(f.panel->explanation(), QString()); // no member at position 3
    QTest::keyClick(f.grid(), Qt::Key_Down);
    QCOMPARE(f.panel->explanation(), QStringLiteral("ST 101d  Dee Dunlap: no placing to explain."));
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(TestScreenReview)
#include "tst_screenreview.moc"
