/*
 * Drives the contest's classes panel through its named widgets as an operator would, then checks
 * what reached the data store and which dialogs and beeps were recorded. Each test builds a
 * Fixture, which selects the contest, builds and opens the panel, insists it is the active window
 * and clears the dialog record, so every test starts with no dialogs counted. Tests type into
 * boxes with enter, click buttons by object name and read stored fields back with read.
 * Data-driven tests pair a _data function that declares columns and rows with the test of the same
 * name that fetches them.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "judging/classes.h"
#include "judging/contest.h"
#include "judging/fields.h"
#include "judging/ui/classespanel.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>

using namespace judging;
using platform::Dialogs;
using namespace kit;

namespace {

// Every class key in these tests is this contest key followed by the three-digit class number, so
// class 3 is stored under contestKey + "003".
const QString contestKey = QStringLiteral("LS121026");

// Builds a fresh panel for each test on top of the shared contest fixture, whose data, program,
// contest and recorded dialogs the tests reach through f.
struct Fixture : judgingtest::ContestFixture
{
    std::unique_ptr<ClassesPanel> panel;

    Fixture()
    {
        select();
        panel = std::make_unique<ClassesPanel>(program, contest);
        panel->open();
        // Keystrokes go to QApplication::focusWidget(), so if the panel cannot be shown active
        // they would land elsewhere. The run stops here rather than failing later for an unclear
        // reason.
        if (!showActive(panel.get())) qFatal("panel not active");
        // Anything raised while opening is discarded, so tests that expect no dialog see only what
        // their own steps raise.
        env.dialogs.clear();
    }
    QString read(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
    QWidget* p() { return panel.get(); }
    QString focused() const
    {
        // Returns an empty string when no widget has focus, so comparing against a name fails
        // instead of dereferencing null.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The list whose lines read as the class key, two spaces and the title, for example contestKey
    // + "002  Gilts".
    QListWidget* list() { return child<QListWidget>(p(), QStringLiteral("classList")); }
    // A regular class typed in by keyboard: number, title, "01", point value, placing, cuts.
    void typeRegular(const QString& number, const QString& official, const QString& c1, const QString& c2,
                     const QString& c3)
    {
        enter(p(), QStringLiteral("classNumber"), number);
        enter(p(), QStringLiteral("classTitle"), QStringLiteral("Market Hogs"));
        // After the title, focus sits on the type group, and the two digits "01" pick type 1.
        // keyboardClass shows that this also fills in the point value and moves focus to
        // pointValue.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01"));
        enter(p(), QStringLiteral("pointValue"), QStringLiteral("50"));
        // Focus is now on the placing group, and a placing letter sets the official result and
        // moves focus to cut1.
        QTest::keyClicks(QApplication::focusWidget(), official);
        enter(p(), QStringLiteral("cut1"), c1);
        enter(p(), QStringLiteral("cut2"), c2);
        enter(p(), QStringLiteral("cut3"), c3);
    }
};

} // namespace

class TestClassesPanel : public QObject
{
    Q_OBJECT

private slots:
    void opening();
    void classNumbers_data();
    void classNumbers();
    void keyboardClass();
    void typeByKeyboardRefusesOthers();
    void typeByMouseDefaults_data();
    void typeByMouseDefaults();
    void cuts();
    void savingRescoresOnChange();
    void changesThatRescore_data();
    void changesThatRescore();
    void refusedNumberKeepsLoadedClass_data();
    void refusedNumberKeepsLoadedClass();
    void cutsBeyondPointValueWarn_data();
    void cutsBeyondPointValueWarn();
    void loadingWithoutPlacing();
    void specialTypesShowTheirButton();
    void colours();
    void deleteClass();
    void recalculateAll();
};

// A freshly opened, empty panel has Save, Recalculate and Print disabled, the colour group hidden
// and focus on the class number. Once a class exists and the panel is reopened, the class is
// listed and Recalculate becomes enabled.
void TestClassesPanel::opening()
{
    Fixture f;
    QCOMPARE(box(f.p(), "classKey")->text(), contestKey);
    QVERIFY(!child<QPushButton>(f.p(), "save")->isEnabled());
    QVERIFY(!child<QPushButton>(f.p(), "recalculate")->isEnabled());
    QVERIFY(!child<QPushButton>(f.p(), "printClassList")->isEnabled());
    QVERIFY(child<QGroupBox>(f.p(), "colorGroup")->isHidden());
    QCOMPARE(f.focused(), QStringLiteral("classNumber"));
    // The class is written straight into the data, so it only shows after the panel is opened
    // again.
    f.add(core::Clas, contestKey + "002", {{ClasField::Title, "Gilts"}});
    f.panel->open();
    QCOMPARE(items(f.list()), QStringList{contestKey + "002  Gilts"});
    QVERIFY(child<QPushButton>(f.p(), "recalculate")->isEnabled());
}

// Numbers 1 to 40 are accepted and shown padded to three digits, so "7" becomes "007". 0, "000"
// and 41 are out of range, and any non-digit gets its own message.
void TestClassesPanel::classNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning"); // empty: accepted
    QTest::addColumn<QString>("shown");
    QTest::newRow("40") << "40" << ""
                        << "040";
    QTest::newRow("7") << "7" << ""
                       << "007";
    QTest::newRow("41") << "41" << "Class code out of range."
                        << "";
    QTest::newRow("0") << "0" << "Class code out of range."
                       << "";
    QTest::newRow("000") << "000" << "Class code out of range."
                         << "";
    QTest::newRow("letters") << "1b" << "Invalid character in class code."
                             << "";
}

void TestClassesPanel::classNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(QString, shown);
    Fixture f;
    enter(f.p(), "classNumber", typed);
    QCOMPARE(box(f.p(), "classNumber")->text(), shown);
    // An accepted number raises no dialog, fills the class key (contestKey + "040" for "40"),
    // enables Save and starts a new class. A refused one raises exactly the one warning, beeps,
    // keeps focus on the number and leaves Save disabled.
    if (warning.isEmpty()) {
        QVERIFY(f.env.dialogs.shown.isEmpty());
        QCOMPARE(box(f.p(), "classKey")->text(), contestKey + shown);
        QVERIFY(child<QPushButton>(f.p(), "save")->isEnabled());
        QVERIFY(f.panel->isNewClass());
    } else {
        QCOMPARE(f.env.dialogs.texts(), QStringList{warning});
        QVERIFY(f.env.dialogs.beeps > 0);
        QCOMPARE(f.focused(), QStringLiteral("classNumber"));
        QVERIFY(!child<QPushButton>(f.p(), "save")->isEnabled());
    }
}

// Walks the whole keyboard path in order: number, title, type digits, point value, placing letter
// and three cuts, each moving focus on, then Return on the focused Save.
void TestClassesPanel::keyboardClass()
{
    Fixture f;
    QSignalSpy changed(f.panel.get(), &ClassesPanel::contestChanged);
    enter(f.p(), "classNumber", "3");
    enter(f.p(), "classTitle", "Market Lambs");
    QCOMPARE(f.focused(), QStringLiteral("typeGroup"));
    QTest::keyClicks(QApplication::focusWidget(), "01");
    QVERIFY(child<QRadioButton>(f.p(), "type1")->isChecked());
    // Choosing type 1 fills in 50 as the point value. The test then overwrites it with 60 to check
    // that the typed value is what gets stored.
    QCOMPARE(box(f.p(), "pointValue")->text(), QStringLiteral("50"));
    QCOMPARE(f.focused(), QStringLiteral("pointValue"));
    enter(f.p(), "pointValue", "60");
    QCOMPARE(f.focused(), QStringLiteral("placingGroup"));
    // A letter that names no placing is ignored: the official result stays empty and focus stays
    // on the placing group, so the following "g" still lands there.
    QTest::keyClicks(QApplication::focusWidget(), "y"); // no placing letter
    QCOMPARE(f.panel->official(), QString());
    QTest::keyClicks(QApplication::focusWidget(), "g");
    QCOMPARE(f.panel->official(), QStringLiteral("G"));
    QVERIFY(child<QPushButton>(f.p(), "placingG")->isChecked());
    QCOMPARE(f.focused(), QStringLiteral("cut1"));
    enter(f.p(), "cut1", "2");
    enter(f.p(), "cut2", "3");
    enter(f.p(), "cut3", "1");
    QCOMPARE(f.focused(), QStringLiteral("save"));
    // Return on the focused Save button is what writes the class, because no click is used in this
    // test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    const QString key = contestKey + "003";
    QCOMPARE(f.read(core::Clas, key, ClasField::Type), QStringLiteral("1"));
    QCOMPARE(f.read(core::Clas, key, ClasField::Number), QStringLiteral("003"));
    QCOMPARE(f.read(core::Clas, key, ClasField::Title), QStringLiteral("Market Lambs"));
    QCOMPARE(f.read(core::Clas, key, ClasField::PointValue), QStringLiteral("60"));
    QCOMPARE(f.read(core::Clas, key, ClasField::OfficialResult), QStringLiteral("G"));
    // Cut 2 stands as the check for all three cuts; the other two are stored the same way.
    QCOMPARE(f.read(core::Clas, key, ClasField::cut(2)), QStringLiteral("3"));
    // A new class re-scores nothing and says nothing; the next number is proposed.
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // After saving class 3, the next number is proposed as "4", unpadded, ready for the next
    // class.
    QCOMPARE(box(f.p(), "classNumber")->text(), QStringLiteral("4"));
    QCOMPARE(items(f.list()), QStringList{key + "  Market Lambs"});
    // Exactly one contestChanged signal is emitted per saved class.
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.contest.presence.classes);
}

// The type is typed as two digits. A first digit other than 0 or 1 beeps, and so does type 0, and
// after both refusals the type is still 0.
void TestClassesPanel::typeByKeyboardRefusesOthers()
{
    Fixture f;
    enter(f.p(), "classNumber", "1");
    enter(f.p(), "classTitle", "Reasons");
    QTest::keyClicks(QApplication::focusWidget(), "2"); // the first digit is 0 or 1
    QCOMPARE(f.env.dialogs.beeps, 1);
    QTest::keyClicks(QApplication::focusWidget(), "00"); // no type 0
    QCOMPARE(f.env.dialogs.beeps, 2);
    QCOMPARE(f.panel->classType(), 0);
    QTest::keyClicks(QApplication::focusWidget(), "02");
    // Type 2 has no placing group, so after its point value focus jumps straight to Save instead
    // of to the placings and cuts.
    QCOMPARE(f.panel->classType(), 2);
    QCOMPARE(box(f.p(), "pointValue")->text(), QStringLiteral("50"));
    QVERIFY(child<QGroupBox>(f.p(), "placingGroup")->isHidden());
    enter(f.p(), "pointValue", "50");
    QCOMPARE(f.focused(), QStringLiteral("save"));
}

// Clicking a type puts that type's default in the point value box: 50 for types 1, 3 and 9, and
// 300 for types 4 and 7. Type 10 leaves the 12 already there. Only the regular type 1 shows the
// placing and cut groups.
void TestClassesPanel::typeByMouseDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("placings");
    QTest::newRow("regular") << 1 << "50" << true;
    QTest::newRow("questions") << 3 << "50" << false;
    QTest::newRow("identification") << 4 << "300" << false;
    QTest::newRow("meats") << 7 << "300" << false;
    QTest::newRow("keep/cull") << 9 << "50" << false;
    QTest::newRow("other keeps the box") << 10 << "12" << false;
}

void TestClassesPanel::typeByMouseDefaults()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(bool, placings);
    Fixture f;
    enter(f.p(), "classNumber", "5");
    {
        // The 12 is set while a LeaveCheck::Pause is alive, which lasts until the closing brace.
        // That way the box already holds a value before the type is clicked, and the type-10 row
        // can show that the value survives.
        core::LeaveCheck::Pause pause;
        box(f.p(), "pointValue")->setText("12");
    }
    click(f.p(), QStringLiteral("type%1").arg(type));
    QCOMPARE(f.panel->classType(), type);
    QCOMPARE(box(f.p(), "pointValue")->text(), value);
    QCOMPARE(!child<QGroupBox>(f.p(), "placingGroup")->isHidden(), placings);
    QCOMPARE(!child<QGroupBox>(f.p(), "cutGroup")->isHidden(), placings);
}

// A regular class with cuts 15, 0, 0 is accepted. Cuts of 8 and 8 (with cut 3 at 0) raise
// CutsWarning, empty all three cut boxes and put focus back on cut1. A lone 16 raises it again.
void TestClassesPanel::cuts()
{
    Fixture f;
    f.typeRegular("1", "A", "15", "0", "0");
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.focused(), QStringLiteral("save"));

    enter(f.p(), "cut1", "8");
    enter(f.p(), "cut2", "8");
    QCOMPARE(f.env.dialogs.texts(), QStringList{CutsWarning()});
    for (const char* name : {"cut1", "cut2", "cut3"})
        QCOMPARE(box(f.p(), name)->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("cut1"));

    f.env.dialogs.clear();
    enter(f.p(), "cut1", "16");
    QCOMPARE(f.env.dialogs.texts(), QStringList{CutsWarning()});
    f.env.dialogs.clear();
    // A non-number in a cut only beeps, with no dialog, and leaves the box empty with focus kept
    // on it.
    enter(f.p(), "cut1", "x");
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(box(f.p(), "cut1")->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("cut1"));
}

// Saves a class with official A and cuts 2, 3, 1, then stores entry B scored 49 and entry A scored
// 50. It checks that a save rescores stored entries only when something that affects scoring
// changed.
void TestClassesPanel::savingRescoresOnChange()
{
    Fixture f;
    f.typeRegular("1", "A", "2", "3", "1");
    click(f.p(), "save");
    const QString cls = contestKey + "001";
    f.add(core::Scor, cls + "ST101a", {{ScorField::Entry, "B"}, {ScorField::Score, "49"}});
    f.add(core::Scor, cls + "ST101b", {{ScorField::Entry, "A"}, {ScorField::Score, "50"}});
    f.env.dialogs.clear();

    // Unchanged: no message, scores untouched.
    QVERIFY(clickLine(f.list(), cls));
    // The stored score is overwritten with 1 by hand. If an unchanged save rescored, it would turn
    // back into 50, so the 1 staying put proves nothing ran.
    f.add(core::Scor, cls + "ST101b", {{ScorField::Score, "1"}});
    click(f.p(), "save");
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.read(core::Scor, cls + "ST101b", ScorField::Score), QStringLiteral("1"));

    // Official A to B: every stored placing follows.
    QVERIFY(clickLine(f.list(), cls));
    QVERIFY(child<QPushButton>(f.p(), "placingA")->isChecked());
    click(f.p(), "placingB");
    QCOMPARE(f.focused(), QStringLiteral("cut1"));
    click(f.p(), "save");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ClassesPanel::changedPlacingMessage()});
    QCOMPARE(f.read(core::Scor, cls + "ST101a", ScorField::Score), QStringLiteral("50"));
    QCOMPARE(f.read(core::Scor, cls + "ST101b", ScorField::Score), QStringLiteral("49"));

    // A cut alone counts as a change.
    f.env.dialogs.clear();
    QVERIFY(clickLine(f.list(), cls));
    // With official B, raising cut 3 from 1 to 4 alone lowers entry A from 49 to 46 and raises the
    // changed-placing message.
    enter(f.p(), "cut3", "4");
    click(f.p(), "save");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ClassesPanel::changedPlacingMessage()});
    QCOMPARE(f.read(core::Scor, cls + "ST101b", ScorField::Score), QStringLiteral("46"));
}

// The class has official A, cuts 2, 3, 1 and point value 50, and entry B is stored with a stale 7.
// A point value of 100 rescores it to 99, and cut 3 at 4 rescores it to 46. Nothing changed keeps
// the 7, which differs from the 49 this class gives B, so it shows no rescore ran.
void TestClassesPanel::changesThatRescore_data()
{
    QTest::addColumn<QString>("boxName"); // empty: nothing changed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("score");   // of the stored entry B afterwards
    QTest::newRow("point value 50 to 100") << "pointValue" << "100" << "99";
    QTest::newRow("cut 3 from 1 to 4") << "cut3" << "4" << "46";
    QTest::newRow("nothing changed") << "" << "" << "7";
}

void TestClassesPanel::changesThatRescore()
{
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, score);
    Fixture f;
    // Class 1 is written directly as a regular class worth 50, so the panel has stored values to
    // compare the edit against.
    f.addClass(1, "Market Hogs", RegularClass, 50,
               {{ClasField::OfficialResult, "A"}, {ClasField::cut(1), "2"}, {ClasField::cut(2), "3"},
                {ClasField::cut(3), "1"}});
    // This stores contestant 101a's entry B with score 7, under the class key followed by
    // "ST101a", as the read below shows.
    f.addScore(1, "101a", "B", 7);
    f.panel->open();
    const QString cls = contestKey + "001";
    QVERIFY(clickLine(f.list(), cls));
    if (!boxName.isEmpty()) enter(f.p(), boxName, typed);
    click(f.p(), "save");
    QCOMPARE(f.read(core::Scor, cls + "ST101a", ScorField::Score), score);
    QCOMPARE(f.env.dialogs.texts(),
             boxName.isEmpty() ? QStringList() : QStringList{ClassesPanel::changedPlacingMessage()});
}

// A class already loaded must survive a bad number typed over it. Whether the number is refused
// when typed or only at Save, the stored number and title stay as they were, and focus returns to
// the number box.
void TestClassesPanel::refusedNumberKeepsLoadedClass_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("out of range") << "41" << QStringList{"Class code out of range."};
    QTest::newRow("zero") << "000" << QStringList{"Class code out of range."};
    QTest::newRow("letters") << "3x" << QStringList{"Invalid character in class code."};
    // An emptied box is no refusal, but Save does not write the empty number.
    QTest::newRow("emptied") << "" << QStringList{ClassesPanel::noNumberMessage()};
}

void TestClassesPanel::refusedNumberKeepsLoadedClass()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    Fixture f;
    f.addClass(3, "Market Lambs", RegularClass, 50, {{ClasField::OfficialResult, "A"}});
    f.panel->open();
    const QString cls = contestKey + "003";
    QVERIFY(clickLine(f.list(), cls));
    enter(f.p(), "classNumber", typed);
    click(f.p(), "save");
    QCOMPARE(f.env.dialogs.texts(), messages);
    QCOMPARE(f.read(core::Clas, cls, ClasField::Number), QStringLiteral("003"));
    QCOMPARE(f.read(core::Clas, cls, ClasField::Title), QStringLiteral("Market Lambs"));
    QCOMPARE(f.focused(), QStringLiteral("classNumber"));
}

// The third column is the first argument CutsOverrunWarning gets along with the point value; 0
// means no warning. Cuts 5, 5, 5 pass in a class worth 50 but give 50 in one worth 40, and 0, 15,
// 0 in 50 gives 60.
void TestClassesPanel::cutsBeyondPointValueWarn_data()
{
    QTest::addColumn<QStringList>("cuts");
    QTest::addColumn<QString>("pointValue");
    QTest::addColumn<int>("most"); // 0: no warning
    QTest::newRow("2, 3, 1 in 50") << QStringList{"2", "3", "1"} << "50" << 0;
    QTest::newRow("5, 5, 5 in 50: exactly the value") << QStringList{"5", "5", "5"} << "50" << 0;
    QTest::newRow("0, 15, 0 in 50") << QStringList{"0", "15", "0"} << "50" << 60;
    QTest::newRow("5, 5, 5 in 40") << QStringList{"5", "5", "5"} << "40" << 50;
}

void TestClassesPanel::cutsBeyondPointValueWarn()
{
    QFETCH(QStringList, cuts);
    QFETCH(QString, pointValue);
    QFETCH(int, most);
    Fixture f;
    f.typeRegular("1", "A", cuts[0], cuts[1], cuts[2]);
    // This replaces the 50 that typeRegular typed, so the check runs against the row's point
    // value.
    enter(f.p(), "pointValue", pointValue);
    click(f.p(), "save");
    QCOMPARE(f.env.dialogs.texts(),
             most ? QStringList{CutsOverrunWarning(most, pointValue.toInt())} : QStringList());
    // The warning does not stop the save.
    QCOMPARE(f.read(core::Clas, contestKey + "001", ClasField::cut(2)), cuts[1]);
    QCOMPARE(f.read(core::Clas, contestKey + "001", ClasField::PointValue), pointValue);
}

// A class stored without an official result still loads, whether picked from the list or reached
// by typing its number, but it raises missingResultMessage. Typing "4" finds the record stored as
// 004 and loads it as an existing class, not a new one.
void TestClassesPanel::loadingWithoutPlacing()
{
    Fixture f;
    f.add(core::Clas, contestKey + "004",
          {{ClasField::Type, "1"},
           {ClasField::TypeCopy, "1"},
           {ClasField::Title, "Heifers"},
           {ClasField::PointValue, "50"}});
    f.panel->open();
    QVERIFY(clickLine(f.list(), contestKey + "004"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{ClassesPanel::missingResultMessage()});
    // The record was added without a Number field, yet the box shows 004, the last three
    // characters of its key.
    QCOMPARE(box(f.p(), "classNumber")->text(), QStringLiteral("004"));
    QCOMPARE(box(f.p(), "classTitle")->text(), QStringLiteral("Heifers"));
    QVERIFY(child<QPushButton>(f.p(), "delete")->isEnabled());
    // Reached by typing its number, it loads the same way.
    f.env.dialogs.clear();
    f.panel->open();
    enter(f.p(), "classNumber", "4");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ClassesPanel::missingResultMessage()});
    QVERIFY(!f.panel->isNewClass());
    QCOMPARE(box(f.p(), "classTitle")->text(), QStringLiteral("Heifers"));
}

// A keep/cull class (type 9) shows only its own official button, and clicking it emits
// officialKeepCullRequested with the class key as its first argument.
void TestClassesPanel::specialTypesShowTheirButton()
{
    Fixture f;
    f.add(core::Clas, contestKey + "006",
          {{ClasField::Type, "9"}, {ClasField::TypeCopy, "9"}, {ClasField::Title, "Keep"}});
    f.panel->open();
    QVERIFY(clickLine(f.list(), contestKey + "006"));
    QVERIFY(!child<QPushButton>(f.p(), "official9")->isHidden());
    QVERIFY(child<QPushButton>(f.p(), "official3")->isHidden());
    QVERIFY(child<QRadioButton>(f.p(), "type9")->isChecked());
    QSignalSpy keepCull(f.panel.get(), &ClassesPanel::officialKeepCullRequested);
    child<QPushButton>(f.p(), "official9")->click();
    QCOMPARE(keepCull.size(), 1);
    QCOMPARE(keepCull.first().first().toString(), contestKey + "006");
}

// The colour group, hidden on the empty panel, is visible for class 2. Colour 4 is stored as "4"
// and comes back on reload, and clearColor stores "0".
void TestClassesPanel::colours()
{
    Fixture f;
    f.typeRegular("2", "A", "0", "0", "0");
    QVERIFY(!child<QGroupBox>(f.p(), "colorGroup")->isHidden());
    click(f.p(), "color4");
    QCOMPARE(f.panel->color(), 4);
    click(f.p(), "save");
    QCOMPARE(f.read(core::Clas, contestKey + "002", ClasField::Color), QStringLiteral("4"));
    QVERIFY(clickLine(f.list(), contestKey + "002"));
    QCOMPARE(f.panel->color(), 4);
    click(f.p(), "clearColor");
    click(f.p(), "save");
    QCOMPARE(f.read(core::Clas, contestKey + "002", ClasField::Color), QStringLiteral("0"));
}

// Creates classes 1 and 2, gives class 2 an official record under the same key and class 1 a score
// record, then checks both the refusal path and the asked path of deleting.
void TestClassesPanel::deleteClass()
{
    Fixture f;
    f.typeRegular("1", "A", "0", "0", "0");
    click(f.p(), "save");
    f.typeRegular("2", "A", "0", "0", "0");
    click(f.p(), "save");
    f.add(core::Offi, contestKey + "002", {{OffiField::ClassType, "1"}});
    f.add(core::Scor, contestKey + "001ST101a", {{ScorField::Entry, "A"}});
    f.env.dialogs.clear();

    // A class with scores is refused before any question.
    QVERIFY(clickLine(f.list(), contestKey + "001"));
    click(f.p(), "delete");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ClassInUseWarning()});
    QVERIFY(f.data.FindRecord(core::Clas, contestKey + "001"));

    f.env.dialogs.clear();
    QVERIFY(clickLine(f.list(), contestKey + "002"));
    // The answer is set before clicking, because the panel asks deleteQuestion during the click.
    // No keeps the class; Ok removes it along with its official record, drops it from the list and
    // disables Delete.
    f.env.dialogs.answer(Dialogs::No);
    click(f.p(), "delete");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ClassesPanel::deleteQuestion()});
    QVERIFY(f.data.FindRecord(core::Clas, contestKey + "002"));
    f.env.dialogs.answer(Dialogs::Ok);
    click(f.p(), "delete");
    QVERIFY(!f.data.FindRecord(core::Clas, contestKey + "002"));
    QVERIFY(!f.data.FindRecord(core::Offi, contestKey + "002"));
    QCOMPARE(items(f.list()), QStringList{contestKey + "001  Market Hogs"});
    QVERIFY(!child<QPushButton>(f.p(), "delete")->isEnabled());
}

// The class record has only TypeCopy, with no Type field. Recalculate still scores its stored
// entry X, whose score starts empty, as 29 from official A, cuts 2, 3, 1 and point value 50.
void TestClassesPanel::recalculateAll()
{
    Fixture f;
    f.add(core::Clas, contestKey + "001",
          {{ClasField::TypeCopy, "1"},
           {ClasField::PointValue, "50"},
           {ClasField::OfficialResult, "A"},
           {ClasField::cut(1), "2"},
           {ClasField::cut(2), "3"},
           {ClasField::cut(3), "1"}});
    f.add(core::Scor, contestKey + "001JI701a", {{ScorField::Entry, "X"}, {ScorField::Score, ""}});
    f.panel->open();
    click(f.p(), "recalculate");
    QCOMPARE(f.read(core::Scor, contestKey + "001JI701a", ScorField::Score), QStringLiteral("29"));
}

QTEST_MAIN(TestClassesPanel)
#include "tst_classespanel.moc"
