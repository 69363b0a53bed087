/*
 * Tests the Awards panel and the two class-list helpers it uses. A class list is a run of
 * three-character class numbers or "ALL". The data-driven case checks adding and removing on such
 * strings; the other cases build the local Fixture, drive the panel through its object names and
 * read the stored Awar records back. The fixture adds classes 001, 003 and 005, selects the
 * contest, opens the panel and clears dialogs, so the records and dialogs checked later come only
 * from each test. Several checks rest on the panel's list mode: 1 lists the contest's awards, 2
 * lists its classes.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "judging/awards.h"
#include "judging/contest.h"
#include "judging/fields.h"
#include "judging/ui/awardspanel.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

using namespace judging;
using platform::Dialogs;
using namespace kit;

namespace {

const QString contestKey = QStringLiteral("LS121026");

// The three classes give the class list lines that the tests click into class boxes.
struct Fixture : judgingtest::ContestFixture
{
    std::unique_ptr<AwardsPanel> panel;

    Fixture()
    {
        add(core::Clas, contestKey + "001", {{ClasField::Title, "Market Hogs"}});
        add(core::Clas, contestKey + "003", {{ClasField::Title, "Hog Reasons"}});
        add(core::Clas, contestKey + "005", {{ClasField::Title, "Ewes"}});
        select();
        panel = std::make_unique<AwardsPanel>(program, contest);
        panel->open();
        if (!showActive(panel.get()))
            qFatal("panel not active");
        env.dialogs.clear();
    }
    QString read(const QString& key, int f)
    {
        return data.FindRecord(core::Awar, key) ? data.ReadField(core::Awar, f) : QStringLiteral("<none>");
    }
    QWidget* p() { return panel.get(); }
    QListWidget* list() { return child<QListWidget>(p(), QStringLiteral("mainList")); }
    QString text(const char* name) { return box(p(), QString::fromLatin1(name))->text(); }
    void start(const char* type, const QString& number)
    {
        click(p(), QStringLiteral("awardType") + QString::fromLatin1(type));
        enter(p(), "awardNumber", number);
    }
    // Gives focus with the mouse reason, as a click into the box would; the panel sends list
    // clicks and the All and Remove Last buttons to the box that last had the focus.
    void focusBox(const char* name) { box(p(), QString::fromLatin1(name))->setFocus(Qt::MouseFocusReason); }
};

} // namespace

class TestAwardsPanel : public QObject
{
    Q_OBJECT

private slots:
    void classListEditing_data();
    void classListEditing();
    void typesInScreenOrder();
    void numberAndNextFree();
    void buildingClassLists();
    void saveAndReload();
    void saveRefusals();
    void resavingKeepsDirections_data();
    void resavingKeepsDirections();
    void deleteAward();
};

// Each row holds a list, that list after adding "003", and that list after removing its last
// class. "100300" holds "003" only across a boundary, at offset 2, so 003 is still appended to
// give "100300003", and removal drops the last three characters to leave "100". "00" is shorter
// than one class, so removal leaves it unchanged, and "ALL" takes no added class.
void TestAwardsPanel::classListEditing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("removed");
    QTest::newRow("empty") << "" << "003" << "";
    QTest::newRow("one class") << "001" << "001003" << "";
    QTest::newRow("already there") << "001003" << "001003" << "001";
    QTest::newRow("not on a boundary") << "100300" << "100300003" << "100";
    QTest::newRow("all") << "ALL" << "ALL" << "";
    QTest::newRow("two characters") << "00" << "00003" << "00";
}

void TestAwardsPanel::classListEditing()
{
    QFETCH(QString, list);
    QFETCH(QString, added);
    QFETCH(QString, removed);
    QCOMPARE(AddToClassList(list, "003"), added);
    // Both calls get the original list, so the removed column is not derived from the added one.
    QCOMPARE(RemoveLastClass(list), removed);
}

void TestAwardsPanel::typesInScreenOrder()
{
    Fixture f;
    // findChildren returns the buttons in the order they were made, so matching this list index by
    // index checks their order on the screen.
    const QStringList codes{"ST", "SI", "SA", "IT", "II", "IA", "JT", "JI", "JA", "AC", "AD"};
    const auto buttons = f.p()->findChildren<QRadioButton*>(QRegularExpression("^awardType"));
    QCOMPARE(buttons.size(), codes.size());
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(buttons[i]->objectName(), QStringLiteral("awardType") + codes[i]);
    QCOMPARE(buttons[1]->text(), QStringLiteral("(SI)  Senior Individual"));
}

void TestAwardsPanel::numberAndNextFree()
{
    Fixture f;
    f.add(core::Awar, contestKey + "ST001", {{AwarField::Number, "001"}, {AwarField::Name, "Senior Teams"}});
    f.add(core::Awar, contestKey + "JI004", {{AwarField::Number, "004"}, {AwarField::Name, "Junior Individuals"}});
    // An award of another contest, whose key starts LS121126, must neither be listed nor count
    // toward the next free number.
    f.add(core::Awar, "LS121126ST009", {{AwarField::Number, "009"}});
    f.panel->open();
    QCOMPARE(items(f.list()), (QStringList{contestKey + "JI004  Junior Individuals", contestKey + "ST001  Senior Teams"}));
    QCOMPARE(f.panel->listMode(), 1);
    click(f.p(), "awardTypeSI");
    QCOMPARE(f.panel->awardKey(), contestKey + "SI");
    // SI has no award yet, but 5 is offered after this contest's 001 and 004, while the 009 of the
    // other contest does not count.
    QCOMPARE(child<QLabel>(f.p(), "nextAvailable")->text(), QStringLiteral("Next Available: 5"));
    QVERIFY(!f.list()->isEnabled());
    // A typed "7" is padded to "007" and completes the key. That switches the list to this
    // contest's three classes and enables Save, while Delete stays off because no SI007 exists.
    enter(f.p(), "awardNumber", "7");
    QCOMPARE(f.text("awardNumber"), QStringLiteral("007"));
    QCOMPARE(f.panel->awardKey(), contestKey + "SI007");
    QCOMPARE(f.panel->listMode(), 2);
    QCOMPARE(items(f.list()).size(), 3);
    QVERIFY(child<QPushButton>(f.p(), "save")->isEnabled());
    QVERIFY(!child<QPushButton>(f.p(), "delete")->isEnabled());

    f.env.dialogs.clear();
    // A number with a letter in it beeps once, empties the box and keeps the focus in it.
    enter(f.p(), "awardNumber", "7a");
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(f.text("awardNumber"), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("awardNumber"));

    // A typed number of an existing award shows it.
    click(f.p(), "awardTypeJI");
    // Typing the number of a stored award under its own type loads its name and enables Delete.
    enter(f.p(), "awardNumber", "4");
    QCOMPARE(f.text("awardName"), QStringLiteral("Junior Individuals"));
    QVERIFY(child<QPushButton>(f.p(), "delete")->isEnabled());
}

void TestAwardsPanel::buildingClassLists()
{
    Fixture f;
    f.start("ST", "1");
    f.focusBox("scoringClasses");
    QVERIFY(clickLine(f.list(), contestKey + "003"));
    // The second click of 003 adds nothing, since a class already in the list is not added again.
    QVERIFY(clickLine(f.list(), contestKey + "003"));
    QVERIFY(clickLine(f.list(), contestKey + "001"));
    QCOMPARE(f.text("scoringClasses"), QStringLiteral("003001"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("scoringClasses"));
    // Each Remove Last takes one three-character class off the end.
    click(f.p(), "removeLast");
    QCOMPARE(f.text("scoringClasses"), QStringLiteral("003"));
    click(f.p(), "removeLast");
    QCOMPARE(f.text("scoringClasses"), QString());

    // The target is the box that last had the focus; a tie-breaker box clicked into is "High".
    click(f.p(), "tieBreaker2Low");
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker2Low")->isChecked());
    f.focusBox("tieBreaker2");
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker2High")->isChecked());
    // ALL is not extended by a later class click, and Start Over then empties both class boxes.
    click(f.p(), "all");
    QCOMPARE(f.text("tieBreaker2"), QStringLiteral("ALL"));
    QVERIFY(clickLine(f.list(), contestKey + "005"));
    QCOMPARE(f.text("tieBreaker2"), QStringLiteral("ALL"));
    click(f.p(), "startOver");
    QCOMPARE(f.text("tieBreaker2"), QString());
    QCOMPARE(f.text("scoringClasses"), QString());
}

void TestAwardsPanel::saveAndReload()
{
    Fixture f;
    QSignalSpy changed(f.panel.get(), &AwardsPanel::contestChanged);
    f.start("JI", "2");
    enter(f.p(), "awardName", "Junior High Individual");
    f.focusBox("scoringClasses");
    click(f.p(), "all");
    f.focusBox("tieBreaker1");
    QVERIFY(clickLine(f.list(), contestKey + "003"));
    // The Low click applies to tie-breaker 1, the box last focused. Tie-breaker 2 is never touched
    // and is stored as "1", so "0" means Low and "1" means High.
    click(f.p(), "tieBreaker1Low");
    click(f.p(), "save");
    const QString key = contestKey + "JI002";
    QCOMPARE(f.read(key, AwarField::Number), QStringLiteral("002"));
    QCOMPARE(f.read(key, AwarField::Name), QStringLiteral("Junior High Individual"));
    QCOMPARE(f.read(key, AwarField::ScoringClasses), QStringLiteral("ALL"));
    QCOMPARE(f.read(key, AwarField::tieBreakerClasses(1)), QStringLiteral("003"));
    QCOMPARE(f.read(key, AwarField::tieBreakerDirection(1)), QStringLiteral("0"));
    QCOMPARE(f.read(key, AwarField::tieBreakerDirection(2)), QStringLiteral("1"));
    // One save emits contestChanged once, marks the contest as having awards and turns the list
    // back to the award list.
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.contest.presence.awards);
    QCOMPARE(f.panel->listMode(), 1);
    QCOMPARE(items(f.list()), QStringList{key + "  Junior High Individual"});

    // Choosing the saved award from the list restores its type, number, class boxes and direction.
    // It also lists the class titles by number, without the contest key.
    QVERIFY(clickLine(f.list(), key));
    QVERIFY(child<QRadioButton>(f.p(), "awardTypeJI")->isChecked());
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker1Low")->isChecked());
    QCOMPARE(f.text("awardNumber"), QStringLiteral("002"));
    QCOMPARE(f.text("tieBreaker1"), QStringLiteral("003"));
    QCOMPARE(items(child<QListWidget>(f.p(), "classTitles")),
             (QStringList{"001  Market Hogs", "003  Hog Reasons", "005  Ewes"}));
    QCOMPARE(f.panel->listMode(), 2);
}

void TestAwardsPanel::resavingKeepsDirections_data()
{
    QTest::addColumn<bool>("typed"); // reached by its typed number, else from the list
    QTest::newRow("from the list") << false;
    QTest::newRow("by its number") << true;
}

// The stored award has tie-breakers 1 and 3 Low. Both ways of reaching it must show those
// directions and save them back unchanged, with tie-breaker 3 keeping "005".
void TestAwardsPanel::resavingKeepsDirections()
{
    QFETCH(bool, typed);
    Fixture f;
    const QString key = contestKey + "JI002";
    f.addAward("JI", "002", "Junior Individuals", "ALL", "003", "", "005", false, true, false);
    f.panel->open();
    if (typed)
        f.start("JI", "2");
    else
        QVERIFY(clickLine(f.list(), key));
    QVERIFY(child<QRadioButton>(f.p(), "awardTypeJI")->isChecked());
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker1Low")->isChecked());
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker3Low")->isChecked());
    // Clicking into a tie-breaker that has classes keeps its direction; an empty one starts High.
    f.focusBox("tieBreaker1");
    f.focusBox("tieBreaker2");
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker1Low")->isChecked());
    QVERIFY(child<QRadioButton>(f.p(), "tieBreaker2High")->isChecked());
    click(f.p(), "save");
    QCOMPARE(f.read(key, AwarField::tieBreakerDirection(1)), QStringLiteral("0"));
    QCOMPARE(f.read(key, AwarField::tieBreakerDirection(2)), QStringLiteral("1"));
    QCOMPARE(f.read(key, AwarField::tieBreakerDirection(3)), QStringLiteral("0"));
    QCOMPARE(f.read(key, AwarField::tieBreakerClasses(3)), QStringLiteral("005"));
}

void TestAwardsPanel::saveRefusals()
{
    Fixture f;
    click(f.p(), "save"); // disabled before a type and number
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // Enabled by a number, then the type changed: no number any more.
    f.start("ST", "3");
    click(f.p(), "awardTypeSA");
    // Save is enabled by hand to reach the check that runs in the save itself. The type change
    // cleared the number, so the refusal names the missing number and no record is written.
    child<QPushButton>(f.p(), "save")->setEnabled(true);
    click(f.p(), "save");
    QCOMPARE(f.env.dialogs.texts(), QStringList{AwardsPanel::noNumberMessage()});
    QCOMPARE(f.data.RecordCount(core::Awar), 0);
    // After open() no type is chosen, so the same forced save gives the no-type message instead.
    f.panel->open();
    f.env.dialogs.clear();
    child<QPushButton>(f.p(), "save")->setEnabled(true);
    click(f.p(), "save");
    QCOMPARE(f.env.dialogs.texts(), QStringList{AwardsPanel::noTypeMessage()});
    QCOMPARE(f.data.RecordCount(core::Awar), 0);
}

void TestAwardsPanel::deleteAward()
{
    Fixture f;
    f.add(core::Awar, contestKey + "ST001", {{AwarField::Number, "001"}, {AwarField::Name, "Senior Teams"}});
    f.add(core::Calc, contestKey + "001ST101 ");
    f.panel->open();
    QVERIFY(clickLine(f.list(), contestKey + "ST001"));
    // No keeps the award. The panel then shows the class list, as the next click proves, so the
    // test reopens the panel to get the award list back.
    f.env.dialogs.answer(Dialogs::No);
    click(f.p(), "delete");
    QCOMPARE(f.env.dialogs.texts(), QStringList{AwardsPanel::deleteQuestion()});
    QVERIFY(f.data.FindRecord(core::Awar, contestKey + "ST001"));
    QVERIFY(clickLine(f.list(), contestKey + "001")); // the class list is shown now
    f.panel->open();
    QVERIFY(clickLine(f.list(), contestKey + "ST001"));
    f.env.dialogs.answer(Dialogs::Ok);
    click(f.p(), "delete");
    QVERIFY(!f.data.FindRecord(core::Awar, contestKey + "ST001"));
    // Deleting the award leaves the Calc record whose key also holds ST101, and clears the
    // contest's awards flag once no award is left.
    QVERIFY(f.data.FindRecord(core::Calc, contestKey + "001ST101 "));
    QVERIFY(items(f.list()).isEmpty());
    QVERIFY(!f.contest.presence.awards);
}

QTEST_MAIN(TestAwardsPanel)
#include "tst_awardspanel.moc"
