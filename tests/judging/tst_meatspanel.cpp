/*
 * Checks the meats grid panel for the two meats class types: class 007 (MeatsClass) and class 008
 * (RoyalMeatsClass). Each cut has a row of code boxes. The tests cover entering official answers
 * from the classes screen, and scoring contestants against them from the manual scoring screen,
 * directly or in scanner mode. They also cover validation of typed codes, focus flow by columns or
 * by rows, and printed sheets read back from PDF as text. The fixture opens a whole judging window
 * over a contest with two junior contestants and an award, so panels are reached through the same
 * actions a user triggers. Boxes are named cutN_C, with cuts numbered from 1 and columns from 0.
 * Both classes are worth 300 points, and each cut that matches the officials scores 10.
 */
#include "core/ui/screens.h"
#include "judging/identification.h"
#include "judging/reports/identificationsheets.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/manualscoringpanel.h"
#include "judging/ui/meatspanel.h"
#include "judgingfixture.h"
#include "panelkit.h"
#include "../output/pdf/pdftools.h"
#include "platform/shellopen.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>

using namespace judging;
using namespace kit;

namespace {

const QString contestKey = QStringLiteral("LS121026");
const QString compactKey = contestKey + QStringLiteral("007");
const QString royalKey = contestKey + QStringLiteral("008");

struct Fixture : judgingtest::ContestFixture
{
    std::unique_ptr<core::Screens> screens;
    std::unique_ptr<JudgingWindow> window;

    Fixture()
    {
        // Both classes are worth 300, which is 30 cuts at 10 each. A contestant whose answers all
        // match therefore scores 300.
        addClass(7, QStringLiteral("Retail Cuts"), MeatsClass, 300);
        addClass(8, QStringLiteral("ARN Cuts"), RoyalMeatsClass, 300);
        // Two single-member entries become contestants 601a (Ben Carver) and 602a (Zed Abbott);
        // the tests expect that order in the list built with sort 1.
        addEntry(6, 1, QStringLiteral("ABE Aberdeen"), {QStringLiteral("Ben Carver")});
        addEntry(6, 2, QStringLiteral("ABE Aberdeen"), {QStringLiteral("Zed Abbott")});
        add(core::Awar, contestKey + "JI001", {{AwarField::Number, "001"}}); // scoring opens with an award
        select();
        screens = std::make_unique<core::Screens>(program);
        window = std::make_unique<JudgingWindow>(*screens);
        window->contest() = contest;
        window->contestChanged();
        window->show();
        // Aborts the run, because focus checks in every test need a shown window.
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
        env.dialogs.clear();
    }
    // Every cut of the class gets the same official codes ("B a 05").
    void officials(int type, const QString& codes)
    {
        IdentGrid grid;
        const QStringList parts = codes.split(u' ');
        for (auto& cut : grid)
            for (int c = 0; c < parts.size(); ++c) cut[std::size_t(c)] = parts[c];
        QVERIFY(SaveIdentOfficials(data, type == MeatsClass ? compactKey : royalKey, type, grid));
    }
    MeatsPanel* m(int type) const { return window->meatsPanel(type); }
    // Looks up a cut box by its generated name, such as cut30_2 for cut 30, column 2.
    QLineEdit* cut(int type, int n, int column) const { return box(m(type), QStringLiteral("cut%1_%2").arg(n).arg(column)); }
    QWidget* shown() const { return window->panels()->currentWidget(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    ManualScoringPanel* manual() const { return window->manualScoringPanel(); }
    void openClasses(int type)
    {
        window->findChild<QAction*>(QStringLiteral("classesItem"))->trigger();
        QVERIFY(clickLine(child<QListWidget>(window->classesPanel(), QStringLiteral("classList")),
                          type == MeatsClass ? compactKey : royalKey));
        click(window->classesPanel(), QStringLiteral("official%1").arg(type));
    }
    void openScoring(int type)
    {
        window->findChild<QAction*>(QStringLiteral("manualScoringItem"))->trigger();
        QVERIFY(clickLine(child<QListWidget>(manual(), QStringLiteral("mainList")),
                          type == MeatsClass ? compactKey : royalKey));
        click(manual(), QStringLiteral("levelJI"));
        click(manual(), QStringLiteral("buildList"));
        click(manual(), QStringLiteral("sort1"));
    }
    QString read(const QString& key, int field)
    {
        return data.FindRecord(core::Scor, key) ? data.ReadField(core::Scor, field) : QStringLiteral("<none>");
    }
    // Types into the focused box as a user does.
    void type(const QString& text) { QTest::keyClicks(focused(), text); }
};

} // namespace

class TestMeatsPanel : public QObject
{
    Q_OBJECT

private slots:
    void flowMustBeChosenFirst();
    void columnFlowAdvancesDownThenAcross();
    void rowFlowAdvancesAcrossAndKeepsAdvanceOff();
    void legendButtonsWriteIntoCurrentCut();
    void invalidInputIsEmptiedAndRefocused_data();
    void invalidInputIsEmptiedAndRefocused();
    void officialAnswersSavedFromClassScreen();
    void contestantScoredWithFastFill();
    void contestantScoredUnderAutoAdvance();
    void storedAnswersComeBackRedAndScored();
    void noOfficialsScoresNobody();
    void scannerModeWritesScoreAndAnswers();
    void compactOfficialSheetGolden();
    void arnContestantSheet();
};

void TestMeatsPanel::flowMustBeChosenFirst()
{
    Fixture f;
    f.openClasses(MeatsClass);
    // The official answers mode shows its own title, allows saving and disables scoring. The
    // contestant boxes are hidden.
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.m(MeatsClass)));
    QCOMPARE(child<QLabel>(f.m(MeatsClass), "title")->text(),
             QStringLiteral("Compact MEATS Class Official Results Entry Screen..."));
    QVERIFY(child<QPushButton>(f.m(MeatsClass), "saveOfficial")->isEnabled());
    QVERIFY(!child<QPushButton>(f.m(MeatsClass), "score")->isEnabled());
    QVERIFY(box(f.m(MeatsClass), "contestantName")->isHidden());
    // Focusing a cut before a flow is chosen warns and beeps, then hands focus to the flowColumns
    // button.
    f.cut(MeatsClass, 3, 0)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.env.dialogs.texts(), QStringList{MeatsPanel::flowWarning()});
    QVERIFY(f.env.dialogs.beeps >= 1);
    QCOMPARE(f.focused(), static_cast<QWidget*>(child<QRadioButton>(f.m(MeatsClass), "flowColumns")));
    f.env.dialogs.clear();
    click(f.m(MeatsClass), "flowRows");
    f.cut(MeatsClass, 3, 0)->setFocus(Qt::MouseFocusReason);
    QVERIFY(f.env.dialogs.texts().isEmpty());
    // Once rows is chosen, the focused box becomes the current cut.
    QCOMPARE(f.m(MeatsClass)->currentCut(), 3);
}

void TestMeatsPanel::columnFlowAdvancesDownThenAcross()
{
    Fixture f;
    f.openClasses(MeatsClass);
    // Automatic advance is off until Columns is chosen.
    QVERIFY(!f.m(MeatsClass)->autoAdvance());
    click(f.m(MeatsClass), "flowColumns");
    QVERIFY(f.m(MeatsClass)->autoAdvance());
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(MeatsClass, 1, 0)));
    f.type("b");
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(MeatsClass, 2, 0)));
    QCOMPARE(f.cut(MeatsClass, 1, 0)->text(), QStringLiteral("B")); // upper-cased on leaving
    // In column flow, the last cut of a column wraps to cut 1 of the next column.
    f.cut(MeatsClass, 30, 0)->setFocus(Qt::TabFocusReason);
    f.type("P");
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(MeatsClass, 1, 1)));
    f.cut(MeatsClass, 30, 2)->setFocus(Qt::TabFocusReason);
    f.type("7");
    // One character fills a species or primal box, but the retail column waits for two digits
    // before moving on.
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(MeatsClass, 30, 2))); // retail waits for two digits
    f.type("1");
    // The last box of the compact grid is cut 30, column 2. From there focus goes to saveOfficial.
    QCOMPARE(f.focused(), static_cast<QWidget*>(child<QPushButton>(f.m(MeatsClass), "saveOfficial")));
    QCOMPARE(f.cut(MeatsClass, 30, 2)->text(), QStringLiteral("71"));
    QVERIFY(f.env.dialogs.texts().isEmpty());
    // Tab follows the columns too.
    f.cut(MeatsClass, 30, 0)->setFocus(Qt::TabFocusReason);
    // The tab order follows the chosen flow, not only typing.
    QCOMPARE(f.cut(MeatsClass, 30, 0)->nextInFocusChain(), static_cast<QWidget*>(f.cut(MeatsClass, 1, 1)));
}

void TestMeatsPanel::rowFlowAdvancesAcrossAndKeepsAdvanceOff()
{
    Fixture f;
    f.officials(RoyalMeatsClass, QStringLiteral("B C 35 B A"));
    QVERIFY(f.m(RoyalMeatsClass)->openContestant(royalKey + QStringLiteral("JI601a"), QStringLiteral("Ben Carver")));
    f.window->panels()->setCurrentWidget(f.m(RoyalMeatsClass));
    click(f.m(RoyalMeatsClass), "flowRows");
    // Opening a contestant turns automatic advance off. Choosing rows does not turn it back on.
    QVERIFY(!f.m(RoyalMeatsClass)->autoAdvance()); // opening turned it off; Rows leaves it so
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(RoyalMeatsClass, 1, 0)));
    f.type("B");
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(RoyalMeatsClass, 1, 0)));
    QCOMPARE(f.cut(RoyalMeatsClass, 1, 0)->nextInFocusChain(), static_cast<QWidget*>(f.cut(RoyalMeatsClass, 1, 1)));

    // Columns turns it on; Rows then keeps it.
    click(f.m(RoyalMeatsClass), "flowColumns");
    click(f.m(RoyalMeatsClass), "flowRows");
    QVERIFY(f.m(RoyalMeatsClass)->autoAdvance());
    f.cut(RoyalMeatsClass, 5, 0)->setFocus(Qt::TabFocusReason);
    f.type("L");
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(RoyalMeatsClass, 5, 1)));
    f.type("c");
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(RoyalMeatsClass, 5, 2)));
    // Primal codes keep the case typed, while the type-of-cut column is upper-cased, as the D
    // below shows.
    QCOMPARE(f.cut(RoyalMeatsClass, 5, 1)->text(), QStringLiteral("c")); // primal codes are kept lower-case
    // 35 fills the two-digit retail column and moves on to column 3.
    f.type("35");
    f.type("d");
    QCOMPARE(f.focused(), static_cast<QWidget*>(f.cut(RoyalMeatsClass, 5, 4)));
    f.type("a");
    // The last column of any cut goes to "Score".
    QCOMPARE(f.focused(), static_cast<QWidget*>(child<QPushButton>(f.m(RoyalMeatsClass), "score")));
    QCOMPARE(f.cut(RoyalMeatsClass, 5, 3)->text(), QStringLiteral("D"));
    QVERIFY(f.env.dialogs.texts().isEmpty());
}

void TestMeatsPanel::legendButtonsWriteIntoCurrentCut()
{
    Fixture f;
    f.officials(RoyalMeatsClass, QStringLiteral("B C 35 B A"));
    QVERIFY(f.m(RoyalMeatsClass)->openContestant(royalKey + QStringLiteral("JI601a"), QStringLiteral("Ben Carver")));
    f.window->panels()->setCurrentWidget(f.m(RoyalMeatsClass));
    MeatsPanel* m = f.m(RoyalMeatsClass);
    auto* legend = child<QTabWidget>(m, "legend");
    // Seven legend tabs. Focusing a box switches to the tab for that box's column kind.
    QCOMPARE(legend->count(), 7);
    QCOMPARE(legend->tabText(4), QStringLiteral("Retail Names:  Miscellaneous Other Cuts (66-89)"));
    click(m, "flowRows");
    f.cut(RoyalMeatsClass, 4, 2)->setFocus(Qt::TabFocusReason);
    QCOMPARE(legend->currentIndex(), MeatsLegendPageFor(RoyalMeatsClass, MeatsRetail));
    f.cut(RoyalMeatsClass, 4, 1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(legend->tabText(legend->currentIndex()), QStringLiteral("Primal Cut"));
    click(m, "legend1_C");
    QCOMPARE(f.cut(RoyalMeatsClass, 4, 1)->text(), QStringLiteral("C"));
    // differs is set when a box's text is not the official's code: C matches the official C, D
    // does not.
    QVERIFY(!f.cut(RoyalMeatsClass, 4, 1)->property("differs").toBool());
    click(m, "legend1_D");
    QVERIFY(f.cut(RoyalMeatsClass, 4, 1)->property("differs").toBool());
    click(m, "legend2_35");
    // The button writes into column 4 even though focus was last on column 1; the legend page
    // chosen earlier decides the column.
    click(m, "legend4_D"); // cookery "NA" from its button
    QCOMPARE(f.cut(RoyalMeatsClass, 4, 2)->text(), QStringLiteral("35"));
    QCOMPARE(f.cut(RoyalMeatsClass, 4, 4)->text(), QStringLiteral("D"));
    // Typed, the same code is taken.
    f.cut(RoyalMeatsClass, 4, 4)->setFocus(Qt::TabFocusReason);
    f.cut(RoyalMeatsClass, 4, 0)->setFocus(Qt::TabFocusReason);
    // Moving focus in and out of the box runs its validation, which accepts D without a dialog.
    QVERIFY(f.env.dialogs.texts().isEmpty());
    QCOMPARE(f.cut(RoyalMeatsClass, 4, 4)->text(), QStringLiteral("D"));
}

void TestMeatsPanel::invalidInputIsEmptiedAndRefocused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    // The type column holds the raw class type: 7 for compact, 8 for ARN.
    QTest::newRow("species") << 7 << 0 << "X";
    QTest::newRow("compact primal o") << 7 << 1 << "o";
    QTest::newRow("compact retail 72") << 7 << 2 << "72";
    QTest::newRow("ARN retail 9x") << 8 << 2 << "9x";
    QTest::newRow("ARN type of cut E") << 8 << 3 << "E";
}

void TestMeatsPanel::invalidInputIsEmptiedAndRefocused()
{
    QFETCH(int, type);
    QFETCH(int, column);
    QFETCH(QString, typed);
    Fixture f;
    f.openClasses(type);
    // Rows flow without advance keeps focus on the box, so only the Tab below triggers validation.
    click(f.m(type), "flowRows"); // no automatic advance
    QLineEdit* b = f.cut(type, 6, column);
    b->setFocus(Qt::TabFocusReason);
    f.type(typed);
    QTest::keyClick(b, Qt::Key_Tab);
    QCOMPARE(f.env.dialogs.texts(), QStringList{MeatsPanel::invalidInputMessage()});
    // An invalid code is emptied and focus returns to the same box, so it cannot be skipped.
    QCOMPARE(b->text(), QString());
    QCOMPARE(f.focused(), static_cast<QWidget*>(b));
}

void TestMeatsPanel::officialAnswersSavedFromClassScreen()
{
    Fixture f;
    f.openClasses(MeatsClass);
    click(f.m(MeatsClass), "flowColumns");
    // With column flow, focus is already on cut 1, column 0, so b lands there.
    f.type("b");
    f.cut(MeatsClass, 1, 1)->setFocus(Qt::TabFocusReason);
    f.type("E");
    f.cut(MeatsClass, 1, 2)->setFocus(Qt::TabFocusReason);
    f.type("07");
    click(f.m(MeatsClass), "saveReturn");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.window->classesPanel()));
    const IdentOfficials stored = LoadIdentOfficials(f.data, compactKey, MeatsClass);
    QVERIFY(stored.fromRecord);
    // The stored row shows both case rules: species is upper-cased to B, while primal is
    // lower-cased to e.
    QCOMPARE(QStringList(stored.values[0].begin(), stored.values[0].begin() + 3), (QStringList{"B", "e", "07"}));
    QVERIFY(f.data.FindRecord(core::Clas, compactKey));
    // The answer is also written into the class record's own field for cut 1, column 1.
    QCOMPARE(f.data.ReadField(core::Clas, IdentClasField(MeatsClass, 1, 1)), QStringLiteral("e"));
    // Opened again, the grid shows them.
    click(f.window->classesPanel(), "official7");
    QCOMPARE(f.cut(MeatsClass, 1, 2)->text(), QStringLiteral("07"));
    QVERIFY(f.env.dialogs.texts().isEmpty());
}

void TestMeatsPanel::contestantScoredWithFastFill()
{
    Fixture f;
    f.officials(MeatsClass, QStringLiteral("B a 05"));
    f.openScoring(MeatsClass);
    click(f.manual(), "scoreSelected");
    MeatsPanel* m = f.m(MeatsClass);
    QCOMPARE(f.shown(), static_cast<QWidget*>(m));
    QCOMPARE(child<QLabel>(m, "title")->text(), QStringLiteral("Compact MEATS Contestant Score Calculation..."));
    QCOMPARE(box(m, "contestantName")->text(), QStringLiteral("Ben Carver"));
    QCOMPARE(box(m, "contestantNum")->text(), QStringLiteral("601a"));
    // The score starts at 0, and saveReturn stays disabled until the grid has been scored.
    QCOMPARE(box(m, "finalScore")->text(), QStringLiteral("0"));
    QVERIFY(!child<QPushButton>(m, "saveReturn")->isEnabled());
    click(m, "fastFill");
    // Fast fill copies the officials into every cut; cut 30's retail box holds 05.
    QCOMPARE(f.cut(MeatsClass, 30, 2)->text(), QStringLiteral("05"));
    click(m, "flowRows");
    f.cut(MeatsClass, 2, 2)->setFocus(Qt::TabFocusReason);
    f.cut(MeatsClass, 2, 2)->selectAll();
    f.type("06");
    QVERIFY(f.cut(MeatsClass, 2, 2)->property("differs").toBool());
    click(m, "score");
    QCOMPARE(box(m, "cutScore2")->text(), QStringLiteral("5"));
    // Cut 2's retail 06 differs from 05, so cut 2 scores 5 instead of 10. The total is 300 - 5 =
    // 295.
    QCOMPARE(box(m, "finalScore")->text(), QStringLiteral("295"));
    click(m, "saveReturn");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    const QString ben = compactKey + QStringLiteral("JI601a");
    QCOMPARE(f.read(ben, ScorField::Entry), QStringLiteral("295"));
    QCOMPARE(f.read(ben, ScorField::Score), QStringLiteral("295"));
    QCOMPARE(f.read(ben, IdentScorField(MeatsClass, 2, 2)), QStringLiteral("06"));
    // Saving returns to the manual scoring list with the next contestant highlighted.
    QCOMPARE(child<QListWidget>(f.manual(), "mainList")->currentRow(), 1);
    QVERIFY(f.env.dialogs.texts().isEmpty());

    // Cancel stores nothing for the next contestant.
    click(f.manual(), "scoreSelected");
    click(m, "fastFill");
    // Cancel returns without storing a score for Zed.
    click(m, "cancelScoring");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    QCOMPARE(f.read(compactKey + QStringLiteral("JI602a"), ScorField::Score), QString());
}

void TestMeatsPanel::contestantScoredUnderAutoAdvance()
{
    Fixture f;
    f.officials(RoyalMeatsClass, QStringLiteral("B C 35 B A"));
    f.openScoring(RoyalMeatsClass);
    click(f.manual(), "autoAdvance");
    click(f.manual(), "start");
    MeatsPanel* m = f.m(RoyalMeatsClass);
    QCOMPARE(f.shown(), static_cast<QWidget*>(m));
    click(m, "fastFill");
    click(m, "score");
    click(m, "saveReturn");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    // Stored on the next timer tick, then the next contestant's screen opens, flow to be chosen.
    QTRY_COMPARE(f.read(royalKey + QStringLiteral("JI601a"), ScorField::Score), QStringLiteral("300"));
    QTRY_COMPARE(f.shown(), static_cast<QWidget*>(m));
    QCOMPARE(box(m, "contestantName")->text(), QStringLiteral("Zed Abbott"));
    // Each contestant opened by auto advance starts with no flow, advance off and empty boxes.
    QCOMPARE(m->flow(), MeatsPanel::NoFlow);
    QVERIFY(!m->autoAdvance());
    QCOMPARE(f.cut(RoyalMeatsClass, 1, 0)->text(), QString());
    // The answers saved with the score include cut 30's cookery column.
    QCOMPARE(f.read(royalKey + QStringLiteral("JI601a"), IdentScorField(RoyalMeatsClass, 30, MeatsCookery)),
             QStringLiteral("A"));
    click(m, "cancelScoring");
    // Cancelling from the auto-advanced screen switches the scoring screen back to manual select.
    QVERIFY(child<QRadioButton>(f.manual(), "manualSelect")->isChecked());
    QCOMPARE(f.read(royalKey + QStringLiteral("JI602a"), ScorField::Score), QString());
}

void TestMeatsPanel::storedAnswersComeBackRedAndScored()
{
    Fixture f;
    f.officials(MeatsClass, QStringLiteral("B a 05"));
    const QString ben = compactKey + QStringLiteral("JI601a");
    IdentGrid answers = LoadIdentOfficials(f.data, compactKey, MeatsClass).values;
    // Both stored answers differ from the officials in case only: b against B, and A against a.
    answers[0][0] = QStringLiteral("b");
    answers[0][1] = QStringLiteral("A");
    WriteIdentScore(f.data, ben, MeatsClass, 300, &answers);
    f.openScoring(MeatsClass);
    click(f.manual(), "scoreSelected");
    // Case is ignored in the score, not in the colour.
    QVERIFY(f.cut(MeatsClass, 1, 0)->property("differs").toBool());
    QVERIFY(f.cut(MeatsClass, 1, 1)->property("differs").toBool());
    QVERIFY(!f.cut(MeatsClass, 1, 2)->property("differs").toBool());
    // The score compares codes without case, so cut 1 still scores 10 and the total is 300.
    QCOMPARE(box(f.m(MeatsClass), "cutScore1")->text(), QStringLiteral("10"));
    QCOMPARE(box(f.m(MeatsClass), "finalScore")->text(), QStringLiteral("300"));
    // Stored answers are scored on opening, so saving is allowed at once.
    QVERIFY(child<QPushButton>(f.m(MeatsClass), "saveReturn")->isEnabled());
}

void TestMeatsPanel::noOfficialsScoresNobody()
{
    Fixture f;
    f.openScoring(RoyalMeatsClass);
    click(f.manual(), "scoreSelected");
    QCOMPARE(f.env.dialogs.texts(), QStringList{MeatsPanel::noOfficialsMessage()});
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    // With no official answers, the panel refuses to open and no score record is created.
    QVERIFY(!f.data.FindRecord(core::Scor, royalKey + QStringLiteral("JI601a")));
}

void TestMeatsPanel::scannerModeWritesScoreAndAnswers()
{
    Fixture f;
    f.officials(RoyalMeatsClass, QStringLiteral("B C 35 B A"));
    MeatsPanel* m = f.m(RoyalMeatsClass);
    // Counts each request to hand control back to the scanner path.
    QSignalSpy back(m, &MeatsPanel::scannerReturnRequested);
    const QString zed = royalKey + QStringLiteral("JI602a");
    QVERIFY(m->openScanner(zed, QStringLiteral("Zed Abbott")));
    click(m, "cancelScoring");
    // Cancel in scanner mode still signals a return, but writes nothing.
    QCOMPARE(back.size(), 1);
    QVERIFY(!f.data.FindRecord(core::Scor, zed));
    QVERIFY(m->openScanner(zed, QStringLiteral("Zed Abbott")));
    click(m, "fastFill");
    click(m, "score");
    click(m, "saveReturn");
    QCOMPARE(back.size(), 2);
    QCOMPARE(f.read(zed, ScorField::ContestantNumber), QStringLiteral("602a"));
    QCOMPARE(f.read(zed, ScorField::Score), QStringLiteral("300"));
    // Two answer fields are checked by their raw field numbers; they hold the first column of cut
    // 1 and a later answer column.
    QCOMPARE(f.read(zed, 7), QStringLiteral("B"));
    QCOMPARE(f.read(zed, 156), QStringLiteral("A"));
}

// MARVOLEN_REGENERATE=1 writes the golden text anew after a deliberate change.
void TestMeatsPanel::compactOfficialSheetGolden()
{
    Fixture f;
    f.officials(MeatsClass, QStringLiteral("B a 05"));
    f.openClasses(MeatsClass);
    click(f.m(MeatsClass), "print");
    // Printing writes the sheet to the named file in the test environment. It must pass the PDF
    // check and be handed to the shell opener exactly once.
    const QString host = f.env.host(MeatsSheetFile(MeatsClass));
    QVERIFY2(pdftools::check(host).ok, pdftools::check(host).output.constData());
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{MeatsSheetFile(MeatsClass)});
    const pdftools::Result r =
        pdftools::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), host, QStringLiteral("-")});
    QVERIFY(r.ok);
    QString actual = QString::fromUtf8(r.output);
    static const QRegularExpression footer(QStringLiteral("Marvolen[^\n]*"));
    // Every text starting with Marvolen and running to the end of its line is replaced, so the
    // golden text does not hold the footer's content.
    actual.replace(footer, QStringLiteral("<footer>"));
    QCOMPARE(actual, testsupport::golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/compactmeats.txt"), actual));
}

void TestMeatsPanel::arnContestantSheet()
{
    Fixture f;
    f.officials(RoyalMeatsClass, QStringLiteral("B C 35 B A"));
    MeatsPanel* m = f.m(RoyalMeatsClass);
    // Opens the contestant directly on the panel without going through the window's menus.
    QVERIFY(m->openContestant(royalKey + QStringLiteral("JI601a"), QStringLiteral("Ben Carver")));
    click(m, "fastFill");
    click(m, "score");
    click(m, "print");
    const QString host = f.env.host(MeatsSheetFile(RoyalMeatsClass));
    QVERIFY2(pdftools::check(host).ok, pdftools::check(host).output.constData());
    const QStringList lines = pdftools::textLines(host);
    // The header boxes' labels stand on the title's line.
    QCOMPARE(lines.value(0), QStringLiteral("ARN MEATS Contestant Score Calculation... Contest: Name: Num: Score:"));
    QVERIFY(lines.contains(QStringLiteral("LS121026 Ben Carver 601a 300")));
    // Cut rows: number, five codes and the cut's score, each in its box.
    int cutRows = 0;
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("B C 35 B A 10"))) ++cutRows;
    // All 30 cuts match the officials, so each row carries the five codes and a cut score of 10.
    QCOMPARE(cutRows, 30);
    // The sheet includes the retail name legend up to code 89.
    QVERIFY(lines.join(u'\n').contains(QStringLiteral("89. Spareribs")));
    // The footer is the last text line of the sheet.
    QVERIFY(lines.last().startsWith(QStringLiteral("Marvolen")));
}

QTEST_MAIN(TestMeatsPanel)
#include "tst_meatspanel.moc"
