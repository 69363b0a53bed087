/*
 * Drives the keep/cull screen inside a real JudgingWindow in both of its modes: officials entry,
 * reached from the classes screen, and contestant scoring, reached from manual scoring. Fixture
 * builds a contest whose class 4 already has stored officials and opens the window. It also offers
 * helpers that click through menus, set an animal's button and value, and read Scor and Offi
 * records back. Each test acts through buttons and keys, then checks what the screen shows, which
 * dialogs and beeps were raised and what was written to the data. For printing it also checks the
 * text taken from the produced PDF.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "judging/fields.h"
#include "judging/keepcull.h"
#include "judging/reports/keepcullsheet.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/keepcullpanel.h"
#include "judging/ui/manualscoringpanel.h"
#include "judgingfixture.h"
#include "panelkit.h"
#include "../output/pdf/pdftools.h"
#include "platform/shellopen.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

using namespace judging;
using namespace kit;

namespace {

const QString contestKey = judgingtest::ContestFixture::contestKey;
// Class 4 holds the officials stored by the fixture.
const QString keepCull = contestKey + QStringLiteral("004");
// Class 5 is worth 60 points and starts with no officials.
const QString sixty = contestKey + QStringLiteral("005");

// Dialog texts expected when an officials table is refused for its sum or for a cull value.
const QString sumMessage = QStringLiteral("Sum of point values of 'Keep' animals does not equal class point value.");
const QString cullMessage =
    QStringLiteral("One or more Cull point values equals or exceeds minimum Keep point value.");

// The judging window on a contest with two keep/cull classes (officials stored for the first),
// a senior team of two and an award, so every screen opens.
struct Fixture : judgingtest::ContestFixture
{
    // Screens is built on the fixture's program before the window, which takes it in its
    // constructor.
    core::Screens screens{program};
    std::unique_ptr<JudgingWindow> window;

    // The animals argument is written to the contest's KeepCullAnimals field, so it sets how many
    // animal boxes the screen shows.
    explicit Fixture(const QString& animals = QStringLiteral("8"))
    {
        add(core::Cont, contestKey, {{ContField::KeepCullAnimals, animals}});
        addClass(4, QStringLiteral("Keep/Cull Gilts"), KeepCullClass, 50);
        addClass(5, QStringLiteral("Keep/Cull Ewes"), KeepCullClass, 60);
        KeepCullTable officials;
        // Officials of class 4: IDs Tag P to Tag W, and animals 2, 4, 6 and 7 kept with 15 + 12 +
        // 12 + 11 = 50. The culls of 10, 8, 5 and 3 are all below 11, so the save is accepted.
        const int points[8] = {10, 15, 8, 12, 5, 12, 11, 3};
        for (int i = 0; i < 8; ++i)
            officials[std::size_t(i)] = {QStringLiteral("Tag %1").arg(QChar(u'P' + i)), i == 1 || i == 3 || i == 5 || i == 6,
                                         QString::number(points[i])};
        // A refused save would leave the tests without their officials, so the run stops here.
        if (SaveKeepCullOfficial(data, keepCull, officials, 8).outcome != KeepCullCheck::Accepted)
            qFatal("officials not stored");
        // Adds the team whose members the tests meet as contestants 101a and 101b.
        addEntry(1, 1, QStringLiteral("+NH Non 4H"), {QStringLiteral("Lena Carver"), QStringLiteral("Mara Olsen")});
        addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("ALL"));
        select();
        // The window reads the contest selected above, and contestChanged loads it before the
        // window is shown.
        window = std::make_unique<JudgingWindow>(screens);
        window->contest() = contest;
        window->contestChanged();
        if (!showActive(window.get())) qFatal("window not active");
        // Dialogs raised during setup are dropped, so each test sees only its own.
        env.dialogs.clear();
    }
    KeepCullPanel* panel() const { return window->keepCullPanel(); }
    QWidget* shown() const { return window->panels()->currentWidget(); }
    // Object name of the focused widget, empty when nothing has focus.
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    void trigger(const QString& item) { window->findChild<QAction*>(item)->trigger(); }

    // Opens officials entry for a class through the classes screen. The run stops if the class is
    // not listed or its official results button is hidden or disabled.
    void openOfficial(const QString& classKey)
    {
        trigger(QStringLiteral("classesItem"));
        QWidget* classes = window->classesPanel();
        if (!clickLine(child<QListWidget>(classes, QStringLiteral("classList")), classKey)) qFatal("no class");
        auto* button = child<QPushButton>(classes, QStringLiteral("official9"));
        if (!button->isVisible() || !button->isEnabled())
            qFatal("no official results button");
        button->click();
    }
    // "Scoring - Manual", the class, the senior teams in true team order, the first contestant.
    void scoreFirst(const QString& classKey, bool autoAdvance)
    {
        trigger(QStringLiteral("manualScoringItem"));
        QWidget* m = window->manualScoringPanel();
        if (!clickLine(child<QListWidget>(m, QStringLiteral("mainList")), classKey)) qFatal("no class");
        click(m, QStringLiteral("levelST"));
        click(m, QStringLiteral("buildList"));
        click(m, QStringLiteral("sort1"));
        // With auto advance, Start begins scoring at the first contestant; otherwise Score
        // Selected scores only the selected one.
        if (autoAdvance) {
            click(m, QStringLiteral("autoAdvance"));
            click(m, QStringLiteral("start"));
        } else {
            click(m, QStringLiteral("scoreSelected"));
        }
    }
    // Clicks animal i's keep or cull radio and then enters its value, as an official does for each
    // box.
    void setAnimal(int i, bool keep, const QString& points)
    {
        click(panel(), (keep ? QStringLiteral("keep%1") : QStringLiteral("cull%1")).arg(i));
        enter(panel(), QStringLiteral("points%1").arg(i), points);
    }
    QString scor(const QString& key, int field)
    {
        return data.FindRecord(core::Scor, key) ? data.ReadField(core::Scor, field) : QStringLiteral("<none>");
    }
    QString offi(const QString& key, int field)
    {
        return data.FindRecord(core::Offi, key) ? data.ReadField(core::Offi, field) : QStringLiteral("<none>");
    }
};

// -layout keeps columns in place, so labels printed side by side stay on one line, which
// sheetOfficial relies on; "-" sends the text to standard output.
QString pdfText(const QString& host)
{
    return QString::fromUtf8(
        pdftools::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), host, QStringLiteral("-")}).output);
}

} // namespace

class TestKeepCullPanel : public QObject
{
    Q_OBJECT

private slots:
    void officialModeShowsStoredOfficials();
    void officialSaveAndReturn();
    void officialRefusals_data();
    void officialRefusals();
    void sixtyPointClassStoredWithWarning();
    void contestantReturnSavesUnderManualSelect();
    void contestantAutoAdvanceScoresTheNext();
    void contestantChoices_data();
    void contestantChoices();
    void clicksBuildChoices();
    void cancelScoringSavesNothing();
    void recalculateFollowsNewOfficials();
    void sheetOfficial();
    void sheetContestant();
};

// In official mode the stored officials fill the boxes, and a contest set to 8 shows eight
// animals. The scoring buttons are disabled and the values stay editable.
void TestKeepCullPanel::officialModeShowsStoredOfficials()
{
    Fixture f;
    f.openOfficial(keepCull);
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.panel()));
    QVERIFY(f.panel()->officialMode());
    QWidget* p = f.panel();
    QCOMPARE(child<QLabel>(p, "heading")->text(), KeepCullPanel::officialTitle());
    QVERIFY(child<QLabel>(p, "animalsNote")->isVisible());
    QVERIFY(!child<QLabel>(p, "lettersNote")->isVisible());
    QVERIFY(!box(p, "choices")->isVisible());
    QVERIFY(child<QGroupBox>(p, "animal8")->isVisible());
    QVERIFY(!child<QGroupBox>(p, "animal9")->isVisible());
    QVERIFY(!child<QPushButton>(p, "scoreChoices")->isEnabled());
    QVERIFY(!child<QPushButton>(p, "cancelScoring")->isEnabled());
    QVERIFY(child<QPushButton>(p, "save")->isEnabled());
    QCOMPARE(box(p, "id2")->text(), QStringLiteral("Tag Q"));
    QCOMPARE(box(p, "points2")->text(), QStringLiteral("15"));
    QVERIFY(child<QRadioButton>(p, "keep2")->isChecked());
    QVERIFY(child<QRadioButton>(p, "cull1")->isChecked());
    QVERIFY(!box(p, "points1")->isReadOnly());

    // A class without officials starts with empty boxes and neither button.
    click(p, "clear"); // what the screen showed before must not carry over
    f.openOfficial(sixty);
    QCOMPARE(box(p, "points2")->text(), QString());
    QVERIFY(!child<QRadioButton>(p, "keep2")->isChecked());
    QVERIFY(!child<QRadioButton>(p, "cull2")->isChecked());
}

// New values: keeps of 13 + 12 + 12 + 13 = 50 for animals 1, 4, 6 and 8, and culls of 9, 8, 5, 10
// and 3, all below 12. The save passes with no dialog, and the keep string becomes 1468.
void TestKeepCullPanel::officialSaveAndReturn()
{
    Fixture f;
    f.openOfficial(keepCull);
    f.setAnimal(1, true, "13");
    f.setAnimal(2, false, "9");
    f.setAnimal(7, false, "10");
    f.setAnimal(8, true, "13");
    f.env.dialogs.clear();
    // Recalculate stays disabled until the officials are saved.
    QVERIFY(!child<QPushButton>(f.panel(), "recalculate")->isEnabled());
    click(f.panel(), "save");
    QCOMPARE(f.env.dialogs.texts(), QStringList());
    QVERIFY(child<QPushButton>(f.panel(), "recalculate")->isEnabled());
    QVERIFY(f.data.FindRecord(core::Clas, keepCull));
    QCOMPARE(f.data.ReadField(core::Clas, ClasField::OfficialResult), QStringLiteral("1468"));
    QCOMPARE(f.offi(keepCull, OffiKeepCull::points(8)), QStringLiteral("13"));
    click(f.panel(), "return");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.window->classesPanel()));
}

// Each row changes one box of the stored officials. A cull of 11 equals the smallest keep, a keep
// of 16 lifts the sum to 51, and "8." is no whole number.
void TestKeepCullPanel::officialRefusals_data()
{
    QTest::addColumn<int>("animal");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("message");
    QTest::newRow("cull equal to smallest keep") << 1 << false << "11" << cullMessage;
    QTest::newRow("keep value changed") << 2 << true << "16" << sumMessage;
    QTest::newRow("not a whole number") << 3 << false << "8." << "'8.' is not a valid integer value";
}

// The warning shows, nothing is stored, and "Return" keeps the screen so the entry can be put
// right instead of being lost.
void TestKeepCullPanel::officialRefusals()
{
    QFETCH(int, animal);
    QFETCH(bool, keep);
    QFETCH(QString, points);
    QFETCH(QString, message);
    Fixture f;
    f.openOfficial(keepCull);
    f.setAnimal(animal, keep, points);
    f.env.dialogs.clear();
    click(f.panel(), "return");
    QCOMPARE(f.env.dialogs.texts(), QStringList{message});
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.panel()));
    QCOMPARE(box(f.panel(), QStringLiteral("points%1").arg(animal))->text(), points);
    KeepCullTable stored;
    QVERIFY(LoadKeepCullOfficial(f.data, keepCull, stored));
    QCOMPARE(ScoreKeepCull("2467", stored), 50);
    // The stored value of the changed animal is still the fixture's: 10, 15 or 8 for animals 1, 2
    // or 3.
    QCOMPARE(stored[std::size_t(animal - 1)].points, QString::number(QList<int>{10, 15, 8}[animal - 1]));
    f.env.dialogs.clear();
    // Printing runs the same check, and when it is refused no sheet is written.
    click(f.panel(), "print");
    QCOMPARE(f.env.dialogs.texts(), QStringList{message});
    QVERIFY(!QFile::exists(f.env.host(KeepCullSheetFile())));
}

// Class 5 is worth 60: keeps of 20 + 15 + 15 + 10 = 60 and a cull of 9 below 10 are accepted.
// Return shows only the not-50 warning, still goes to the classes screen, and 1234 is stored.
void TestKeepCullPanel::sixtyPointClassStoredWithWarning()
{
    Fixture f;
    f.openOfficial(sixty);
    f.setAnimal(1, true, "20");
    f.setAnimal(2, true, "15");
    f.setAnimal(3, true, "15");
    f.setAnimal(4, true, "10");
    f.setAnimal(5, false, "9");
    f.env.dialogs.clear();
    click(f.panel(), "return");
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("'Keep' Animal totals do not equal 50 points.  Please make adjustments.")});
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.window->classesPanel()));
    QVERIFY(f.data.FindRecord(core::Clas, sixty));
    QCOMPARE(f.data.ReadField(core::Clas, ClasField::OfficialResult), QStringLiteral("1234"));
}

// Contestant mode hides the officials' values, keeps Return disabled until a score is worked out,
// and puts focus in the choices box. With manual select, Return saves the entry and score, then
// selects the next contestant without scoring it.
void TestKeepCullPanel::contestantReturnSavesUnderManualSelect()
{
    Fixture f;
    f.scoreFirst(keepCull, false);
    KeepCullPanel* p = f.panel();
    QCOMPARE(f.shown(), static_cast<QWidget*>(p));
    QVERIFY(!p->officialMode());
    QCOMPARE(child<QLabel>(p, "heading")->text(), KeepCullPanel::contestantTitle());
    QCOMPARE(box(p, "contestantNum")->text(), QStringLiteral("101a"));
    QCOMPARE(box(p, "contestantName")->text(), QStringLiteral("Lena Carver"));
    QCOMPARE(box(p, "classNumber")->text(), QStringLiteral("004"));
    QCOMPARE(box(p, "score")->text(), QStringLiteral("0"));
    QCOMPARE(box(p, "id2")->text(), QStringLiteral("Tag Q"));
    QCOMPARE(box(p, "points2")->text(), QString()); // contestants do not see the values
    QVERIFY(box(p, "points2")->isReadOnly());
    QVERIFY(!child<QPushButton>(p, "return")->isEnabled());
    QTRY_COMPARE(f.focused(), QStringLiteral("choices"));

    QTest::keyClicks(box(p, "choices"), "2461");
    QTest::keyClick(box(p, "choices"), Qt::Key_Return);
    QCOMPARE(f.focused(), QStringLiteral("scoreChoices"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 2461 scores 15 + 12 + 12 + 10 = 49.
    QCOMPARE(box(p, "score")->text(), QStringLiteral("49"));
    QVERIFY(p->highlighted(1) && p->highlighted(2) && !p->highlighted(3));
    // keep1 is checked after scoring, although animal 1 is a cull in the fixture's officials.
    QVERIFY(child<QRadioButton>(p, "keep1")->isChecked());
    QCOMPARE(f.focused(), QStringLiteral("return"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QWidget* m = f.window->manualScoringPanel();
    QCOMPARE(f.shown(), m);
    const QString key = keepCull + "ST101a";
    QCOMPARE(f.scor(key, ScorField::Entry), QStringLiteral("2461"));
    QCOMPARE(f.scor(key, ScorField::Score), QStringLiteral("49"));
    QCOMPARE(f.scor(key, ScorField::ClassNumber), QStringLiteral("004"));
    // The scoring list shows the entry and the score joined by a slash.
    QCOMPARE(items(child<QListWidget>(m, "scoreColumn")).first(), QStringLiteral("2461/49"));
    // Manual Select: the next contestant is selected, not scored.
    QCOMPARE(child<QListWidget>(m, "mainList")->currentRow(), 1);
    // Waits twice the auto-save delay to show that no save or scoring of 101b follows.
    QTest::qWait(ManualScoringPanel::AutoSaveDelayMs * 2);
    QCOMPARE(f.shown(), m);
    QCOMPARE(f.scor(keepCull + "ST101b", ScorField::Entry), QStringLiteral("<none>"));
}

// With auto advance, Return goes back to manual scoring, and the score is saved after a delay. The
// screen then reopens on 101b with a cleared entry; QTRY waits for each step.
void TestKeepCullPanel::contestantAutoAdvanceScoresTheNext()
{
    Fixture f;
    f.scoreFirst(keepCull, true);
    KeepCullPanel* p = f.panel();
    QCOMPARE(f.shown(), static_cast<QWidget*>(p));
    enter(box(p, "choices"), "7642");
    click(p, "scoreChoices");
    click(p, "return");
    QCOMPARE(f.shown(), f.window->manualScoringPanel());
    // Saved a moment later, and the next contestant's scoring begins.
    QTRY_COMPARE(f.scor(keepCull + "ST101a", ScorField::Score), QStringLiteral("50"));
    QCOMPARE(f.scor(keepCull + "ST101a", ScorField::Entry), QStringLiteral("7642"));
    QTRY_COMPARE(f.shown(), static_cast<QWidget*>(p));
    QCOMPARE(box(p, "contestantNum")->text(), QStringLiteral("101b"));
    QCOMPARE(box(p, "score")->text(), QStringLiteral("0"));
    QCOMPARE(box(p, "choices")->text(), QString());
}

// A is animal 10, past the eight animals, so "2a46" scores 15, resets at A, then adds 12 + 12 for
// 24, and "2496" likewise gives 12. Zero and invalid characters clear the box with a beep and no
// dialog, a duplicate also shows a dialog, and three symbols stay in the box unscored.
void TestKeepCullPanel::contestantChoices_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::newRow("lower case stored upper") << "2a46" << "2A46" << "24" << "" << 0;
    QTest::newRow("beyond N resets") << "2496" << "2496" << "12" << "" << 0;
    QTest::newRow("zero refused") << "2460" << "" << "0" << "" << 1;
    QTest::newRow("invalid character") << "24x6" << "" << "0" << "" << 1;
    QTest::newRow("duplicate") << "2442" << "" << "0" << "Duplicate Animal Entered.  Please re-enter score" << 1;
    QTest::newRow("three is ignored") << "246" << "246" << "0" << "" << 0;
}

void TestKeepCullPanel::contestantChoices()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, score);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    Fixture f;
    f.scoreFirst(keepCull, false);
    KeepCullPanel* p = f.panel();
    f.env.dialogs.clear();
    enter(box(p, "choices"), typed);
    click(p, "scoreChoices");
    QCOMPARE(box(p, "choices")->text(), shown);
    QCOMPARE(box(p, "score")->text(), score);
    QCOMPARE(f.env.dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.env.dialogs.beeps, beeps);
    // Return can be used only once a nonzero score is shown.
    QCOMPARE(child<QPushButton>(p, "return")->isEnabled(), score != "0");
    // After a beep, focus goes back to the choices box; an ignored entry leaves it on the score
    // button.
    if (score == "0") QCOMPARE(f.focused(), beeps ? QStringLiteral("choices") : QStringLiteral("scoreChoices"));
}

// With twelve animals the letters note and twelve boxes show. Clicking an animal's group box, ID
// box or radio appends its symbol to the choices instead of checking the button.
void TestKeepCullPanel::clicksBuildChoices()
{
    Fixture f(QStringLiteral("12"));
    f.scoreFirst(keepCull, false);
    KeepCullPanel* p = f.panel();
    QVERIFY(child<QLabel>(p, "lettersNote")->isVisible());
    QVERIFY(child<QGroupBox>(p, "animal12")->isVisible());
    // The clicks land on animal 4's group box, animal 10's ID box and the keep and cull radios of
    // animals 2 and 6, which gives 4A26.
    QTest::mouseClick(child<QGroupBox>(p, "animal4"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(box(p, "id10"), Qt::LeftButton);
    QTest::mouseClick(child<QRadioButton>(p, "keep2"), Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseClick(child<QRadioButton>(p, "cull6"), Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(box(p, "choices")->text(), QStringLiteral("4A26"));
    QVERIFY(p->highlighted(4) && p->highlighted(10) && !p->highlighted(1));
    QVERIFY(!child<QRadioButton>(p, "keep2")->isChecked()); // a click chooses, it does not mark
    // Entering the choices box from another control takes the highlight away.
    child<QPushButton>(p, "clear")->setFocus();
    // TabFocusReason stands for arriving from another control, which is what clears the highlight.
    box(p, "choices")->setFocus(Qt::TabFocusReason);
    QVERIFY(!p->highlighted(4) && !p->highlighted(10));
    click(p, "scoreChoices");
    // The expected 27 equals 15 + 12 for animals 2 and 6 alone, so animal 4's 12 is not in the
    // total once A is read.
    QCOMPARE(box(p, "score")->text(), QStringLiteral("27")); // animal 10 has no value: 0 + 15 + 12
    click(p, "clear");
    // Clear empties the choices and takes away animal 4's highlight.
    QCOMPARE(box(p, "choices")->text(), QString());
    QVERIFY(child<QRadioButton>(p, "cull4")->isChecked() && !p->highlighted(4));

    // Clicks do nothing in official mode.
    f.openOfficial(keepCull);
    QTest::mouseClick(child<QGroupBox>(p, "animal4"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!p->highlighted(4));
}

// Cancel leaves contestant scoring and turns auto advance off in favour of manual select. It saves
// nothing even after the auto-save delay: the record is found, but its entry and score are empty.
void TestKeepCullPanel::cancelScoringSavesNothing()
{
    Fixture f;
    f.scoreFirst(keepCull, true);
    KeepCullPanel* p = f.panel();
    enter(box(p, "choices"), "2467");
    click(p, "scoreChoices");
    click(p, "cancelScoring");
    QWidget* m = f.window->manualScoringPanel();
    QCOMPARE(f.shown(), m);
    QVERIFY(child<QRadioButton>(m, "manualSelect")->isChecked());
    QVERIFY(!f.window->manualScoringPanel()->autoAdvance());
    QTest::qWait(ManualScoringPanel::AutoSaveDelayMs * 2);
    QCOMPARE(f.shown(), m);
    QCOMPARE(f.scor(keepCull + "ST101a", ScorField::Entry), QString());
    QCOMPARE(f.scor(keepCull + "ST101a", ScorField::Score), QString());
}

// Saving new officials and pressing Recalculate rescores the stored entries. With values of 1 =
// 13, 2 = 9, 3 = 8, 4 = 12, 5 = 5, 6 = 12, 7 = 10 and 8 = 13, entry 2467 becomes 43 and 1357
// becomes 36.
void TestKeepCullPanel::recalculateFollowsNewOfficials()
{
    Fixture f;
    f.addScore(4, "101a", "2467", 50);
    f.addScore(4, "101b", "1357", 26);
    f.openOfficial(keepCull);
    f.setAnimal(1, true, "13");
    f.setAnimal(2, false, "9");
    f.setAnimal(7, false, "10");
    f.setAnimal(8, true, "13");
    click(f.panel(), "save");
    click(f.panel(), "recalculate");
    QCOMPARE(f.scor(keepCull + "ST101a", ScorField::Score), QString::number(9 + 12 + 12 + 10));
    QCOMPARE(f.scor(keepCull + "ST101b", ScorField::Score), QString::number(13 + 8 + 5 + 10));
}

// Printing in official mode writes the sheet file and hands it to the shell opener. The PDF must
// pass pdftools' check and list eight animals with their values and no contestant name.
void TestKeepCullPanel::sheetOfficial()
{
    Fixture f;
    f.openOfficial(keepCull);
    click(f.panel(), "print");
    const QString host = f.env.host(KeepCullSheetFile());
    QVERIFY(QFile::exists(host));
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{KeepCullSheetFile()});
    const pdftools::Result check = pdftools::check(host);
    QVERIFY2(check.ok, check.output.constData());
    const QString text = pdfText(host);
    for (const QString& expected : {KeepCullPanel::officialTitle(), QStringLiteral("Contest:"), contestKey,
                                    QStringLiteral("Animal / Pen 1"), QStringLiteral("Animal / Pen 8"),
                                    QStringLiteral("Tag Q"), QStringLiteral("Points"), QStringLiteral("Keep"),
                                    QStringLiteral("Cull"), QStringLiteral("15")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in\n") + text));
    QVERIFY(!text.contains(QStringLiteral("Animal / Pen 9")));
    QVERIFY(!text.contains(QStringLiteral("Name:")));
    // Four animals across: pens 1 to 4 share a line, pen 5 starts the next band.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The band holds if any single line names pens 1 and 4 but not pen 5.
    bool band = false;
    for (const QString& line : lines)
        band = band || (line.contains("Animal / Pen 1") && line.contains("Animal / Pen 4") && !line.contains("Pen 5"));
    QVERIFY2(band, qPrintable(text));
}

// The contestant sheet shows name, number, choices and score, but not the officials' values,
// checked by looking for 15 printed after a space.
void TestKeepCullPanel::sheetContestant()
{
    Fixture f;
    f.scoreFirst(keepCull, false);
    enter(box(f.panel(), "choices"), "2461");
    click(f.panel(), "scoreChoices");
    click(f.panel(), "print");
    const QString host = f.env.host(KeepCullSheetFile());
    const pdftools::Result check = pdftools::check(host);
    QVERIFY2(check.ok, check.output.constData());
    const QString text = pdfText(host);
    for (const QString& expected : {KeepCullPanel::contestantTitle(), QStringLiteral("Name:"),
                                    QStringLiteral("Lena Carver"), QStringLiteral("101a"), QStringLiteral("Choices:"),
                                    QStringLiteral("2461"), QStringLiteral("49"), QStringLiteral("Tag Q")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in\n") + text));
    // The officials' values are not printed for contestants.
    QVERIFY2(!text.contains(QStringLiteral(" 15")), qPrintable(text));
    // Nothing was saved by printing: the contestant's record still waits for Return.
    QCOMPARE(f.scor(keepCull + "ST101a", ScorField::Entry), QString());
}

// QTEST_MAIN creates a full application, since these tests show widgets.
QTEST_MAIN(TestKeepCullPanel)
#include "tst_keepcullpanel.moc"
