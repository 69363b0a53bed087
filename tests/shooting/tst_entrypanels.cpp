#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "panelkit.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shooting/ui/countyentrypanel.h"
#include "shooting/ui/groupentrypanel.h"
#include "shooting/ui/matchespanel.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace {

// The pinned clock's day gives the new match keys.
const QString today = QStringLiteral("SS121026");
const QString matchKey = QStringLiteral("SS12012601");
const QString otherMatch = QStringLiteral("SS12012602");

struct Fixture : shootingtest::ShootingFixture
{
    explicit Fixture(bool support = true)
    {
        program.supportDataPresent = support;
        add(core::Even, QStringLiteral("01"), {{EvenField::Name, "Air Rifle"}});
        add(core::Even, QStringLiteral("02"), {{EvenField::Name, "Air Pistol"}});
        add(core::Even, QStringLiteral("45"), {{EvenField::Name, "Trap"}});
        add(core::Scou, QStringLiteral("ADA"), {{core::ScouField::Name, "Adams"}});
        add(core::Scou, QStringLiteral("BUF"), {{core::ScouField::Name, "Buffalo"}});
        person(QStringLiteral("ADA0001"), "Carver", "Lena", "M", "14", "8");
        person(QStringLiteral("ADA0002"), "Olsen", "Mara", "J", "9", "4");
        person(QStringLiteral("ADA0003"), "Young", "Ben", "", "30", "");
        add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, "Archers"}, {GrouField::NextMemberSerial, "3"}});
        add(core::Gids, QStringLiteral("ABC0001"),
            {{GidsField::LastName, "Hill"}, {GidsField::FirstName, "Tom"}, {GidsField::Age, "12"},
             {GidsField::Grade, "6"}, {GidsField::Level, "1"}});
        add(core::Gids, QStringLiteral("ABC0002"),
            {{GidsField::LastName, "Dunn"}, {GidsField::FirstName, "Amy"}, {GidsField::MiddleInitial, "R"},
             {GidsField::Age, "16"}, {GidsField::Grade, "10"}, {GidsField::Level, "3"}});
        env.dialogs.clear();
    }
    void person(const QString& key, const char* last, const char* first, const char* initial, const char* age,
                const char* grade)
    {
        add(core::Smid, key,
            {{core::SmidField::LastName, last}, {core::SmidField::FirstName, first},
             {core::SmidField::MiddleInitial, initial}, {core::SmidField::Age, age}, {core::SmidField::Grade, grade}});
    }
    // A stored match: Junior and Senior by age, events 01 and 02, teams.
    void storeMatch(const QString& key, int type = TeamsAndIndividuals)
    {
        add(core::Matc, key,
            {{MatcField::Title, "Spring Shoot"}, {MatcField::levelUsed(1), "1"}, {MatcField::levelUsed(3), "1"},
             {MatcField::eventUsed(1), "1"}, {MatcField::eventUsed(2), "2"}, {MatcField::UseAge, "1"},
             {MatcField::minimum(1), "7"}, {MatcField::maximum(1), "12"}, {MatcField::minimum(3), "13"},
             {MatcField::maximum(3), "19"}, {MatcField::ParticipantType, QString::number(type)}});
    }
    void selectStoredMatch(const QString& key = matchKey)
    {
        storeMatch(key);
        ReadMatch(data, key, match);
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
    bool has(int table, const QString& key) { return data.FindRecord(table, key); }
    QStringList keys(int table)
    {
        QStringList all;
        for (const auto& [key, unused] : data.ReadFieldByPrefix(table, QString(), 0))
            all << key;
        return all;
    }
};

template <typename P>
std::unique_ptr<P> shown(Fixture& f)
{
    auto panel = std::make_unique<P>(f.program, f.match);
    panel->open();
    if (!showActive(panel.get()))
        qFatal("panel not active");
    f.env.dialogs.clear();
    return panel;
}

QListWidget* list(QWidget* p, const char* name)
{
    return child<QListWidget>(p, QString::fromLatin1(name));
}

QStringList selectedEvents(QWidget* p)
{
    QStringList all;
    for (QListWidgetItem* item : list(p, "eventList")->selectedItems())
        all << item->text().left(2);
    all.sort();
    return all;
}

// A level, then a county or group from the list, members listed without the level test.
void chooseSource(QWidget* p, int level, const QString& code, bool skipTest = true)
{
    click(p, QStringLiteral("level%1").arg(level));
    const char* sources = qobject_cast<CountyEntryPanel*>(p) ? "countyList" : "groupList";
    if (!clickLine(list(p, sources), code))
        qFatal("no line %s", qPrintable(code));
    if (skipTest)
        click(p, QStringLiteral("skipLevelTest"));
}

void selectEvent(QWidget* p, const QString& code)
{
    if (!clickLine(list(p, "eventList"), code))
        qFatal("no event %s", qPrintable(code));
}

// The contest ID shown beside a member.
QString idBeside(QWidget* p, const QString& memberKey)
{
    QListWidget* members = list(p, "memberList");
    for (int i = 0; i < members->count(); ++i)
        if (members->item(i)->text().startsWith(memberKey))
            return list(p, "contestIdList")->item(i)->text();
    return QStringLiteral("<not listed>");
}

void clickIdBeside(QWidget* p, const QString& memberKey)
{
    QListWidget* members = list(p, "memberList");
    for (int i = 0; i < members->count(); ++i)
        if (members->item(i)->text().startsWith(memberKey)) {
            clickLine(list(p, "contestIdList"), i);
            return;
        }
    qFatal("no member %s", qPrintable(memberKey));
}

} // namespace

class TestEntryPanels : public QObject
{
    Q_OBJECT

private slots:
    void createMatch();
    void enterMovesThroughTheMatch();
    void matchWithoutLevelRefused();
    void participantTypeKeptFromLastShown_data();
    void participantTypeKeptFromLastShown();
    void selectingLoadsTheMatch();
    void hundredthMatchOfADayRefused();
    void deleteMatchRemovesOnlyItsRecords_data();
    void deleteMatchRemovesOnlyItsRecords();

    void countyEntryWithEvents();
    void levelTestLimitsTheMembers();
    void unsavedEntrantKeepsFirstMember();
    void leavingWithUnsavedEntrant_data();
    void leavingWithUnsavedEntrant();
    void translationReusesContestId();
    void removeEntrantOnCountyPanel_data();
    void removeEntrantOnCountyPanel();
    void fullLevelRefusesEntrant();
    void countiesNeedSupportData();

    void groupEntryWithEvents();
    void groupMemberWithoutAgeOrGrade_data();
    void groupMemberWithoutAgeOrGrade();
    void groupRemovalTakesScores();
};

void TestEntryPanels::createMatch()
{
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    QSignalSpy changed(panel.get(), &MatchesPanel::matchChanged);
    // One box per event, standing for its code; codes above 40 have none.
    QCOMPARE(child<QCheckBox>(p, QStringLiteral("event01"))->text(), QStringLiteral("01  Air Rifle"));
    QVERIFY(!child<QCheckBox>(p, QStringLiteral("event02"))->isHidden());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event03"))->isHidden());
    QVERIFY(!p->findChild<QCheckBox*>(QStringLiteral("event45")));

    click(p, QStringLiteral("enterNewMatch"));
    const QString key = today + QStringLiteral("01");
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), key);
    QVERIFY(f.has(core::Matc, key));
    QCOMPARE(f.match.key, key);
    QCOMPARE(changed.count(), 1);
    enter(p, QStringLiteral("title"), QStringLiteral("County Shoot"));
    enter(p, QStringLiteral("date"), QStringLiteral("6/14/2027"));
    enter(p, QStringLiteral("location"), QStringLiteral("Fairgrounds"));
    click(p, QStringLiteral("level1"));
    click(p, QStringLiteral("level3"));
    QCOMPARE(f.field(core::Matc, key, MatcField::levelUsed(3)), QStringLiteral("1")); // at once
    click(p, QStringLiteral("event02"));
    click(p, QStringLiteral("useAge"));
    click(p, QStringLiteral("setDefaults"));
    QCOMPARE(box(p, QStringLiteral("minimum3"))->text(), QStringLiteral("13"));
    QCOMPARE(box(p, QStringLiteral("maximum5"))->text(), QStringLiteral("99"));
    enter(p, QStringLiteral("maximum1"), QStringLiteral("11"));
    click(p, QStringLiteral("teamsAndIndividuals"));
    click(p, QStringLiteral("saveMatch"));
    QVERIFY(f.env.dialogs.shown.isEmpty());

    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QStringLiteral("County Shoot"));
    QCOMPARE(f.field(core::Matc, key, MatcField::Date), QStringLiteral("6/14/2027"));
    QCOMPARE(f.field(core::Matc, key, MatcField::Location), QStringLiteral("Fairgrounds"));
    QStringList levels, events;
    for (int d = 1; d <= LevelCount; ++d)
        levels << f.field(core::Matc, key, MatcField::levelUsed(d));
    for (int n = 1; n <= 3; ++n)
        events << f.field(core::Matc, key, MatcField::eventUsed(n));
    QCOMPARE(levels.join(QLatin1Char(',')), QStringLiteral("1,0,1,0,0,0"));
    QCOMPARE(events.join(QLatin1Char(',')), QStringLiteral("0,2,0"));
    QCOMPARE(f.field(core::Matc, key, MatcField::UseAge), QStringLiteral("1"));
    QCOMPARE(f.field(core::Matc, key, MatcField::minimum(1)), QStringLiteral("7"));
    QCOMPARE(f.field(core::Matc, key, MatcField::maximum(1)), QStringLiteral("11"));
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), QStringLiteral("1"));

    // The saved match stays shown and selected in the list; the current match is the one stored.
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), key);
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("County Shoot"));
    QVERIFY(child<QCheckBox>(p, QStringLiteral("level3"))->isChecked());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event02"))->isChecked());
    QCOMPARE(box(p, QStringLiteral("maximum1"))->text(), QStringLiteral("11"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    QCOMPARE(items(list(p, "matchList")), QStringList{key + QStringLiteral("  County Shoot")});
    QCOMPARE(list(p, "matchList")->selectedItems().size(), 1);
    QCOMPARE(list(p, "matchList")->selectedItems().first()->text(), key + QStringLiteral("  County Shoot"));
    QCOMPARE(f.match.key, key);
    QVERIFY(f.match.levels[1] && f.match.levels[3] && !f.match.levels[2]);
    QVERIFY(f.match.events[2] && !f.match.events[1]);
    QCOMPARE(f.match.maximum[1], 11);
    QCOMPARE(f.match.participantType, int(TeamsAndIndividuals));
    QCOMPARE(changed.count(), 2);
    // A second save needs no second click on the match.
    enter(p, QStringLiteral("location"), QStringLiteral("Range 2"));
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.field(core::Matc, key, MatcField::Location), QStringLiteral("Range 2"));
    QCOMPARE(f.field(core::Matc, key, MatcField::levelUsed(3)), QStringLiteral("1"));
    QVERIFY(f.match.levels[3]);

    // The next one that day takes the next serial.
    click(p, QStringLiteral("enterNewMatch"));
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), today + QStringLiteral("02"));
}

void TestEntryPanels::enterMovesThroughTheMatch()
{
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("enterNewMatch"));
    QCOMPARE(QApplication::focusWidget(), box(p, QStringLiteral("title")));
    enter(p, QStringLiteral("title"), QStringLiteral("T"));
    QCOMPARE(QApplication::focusWidget(), box(p, QStringLiteral("date")));
    enter(p, QStringLiteral("location"), QStringLiteral("L"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("allEvents"));
    enter(p, QStringLiteral("maximum1"), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), box(p, QStringLiteral("minimum2")));
    click(p, QStringLiteral("level1")); // Save takes the focus only when it is open
    enter(p, QStringLiteral("maximum6"), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("saveMatch"));
}

void TestEntryPanels::matchWithoutLevelRefused()
{
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("enterNewMatch"));
    const QString key = box(p, QStringLiteral("matchCode"))->text();
    enter(p, QStringLiteral("title"), QStringLiteral("No Levels"));
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("individualsOnly"));
    // Ticking and unticking a level is what enables Save without one.
    click(p, QStringLiteral("level2"));
    click(p, QStringLiteral("level2"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{MatchesPanel::noLevelMessage()});
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QString());
    QCOMPARE(f.field(core::Matc, key, MatcField::eventUsed(1)), QString());
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), QString());
    // What was typed stays for the next Save.
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("No Levels"));
    // A level without an event is refused as well.
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("level2"));
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.env.dialogs.texts(), (QStringList{MatchesPanel::noLevelMessage(), MatchesPanel::noEventMessage()}));
    QCOMPARE(f.env.dialogs.beeps, 2);
    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QString());
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.env.dialogs.shown.size(), 2);
    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QStringLiteral("No Levels"));
    QCOMPARE(f.field(core::Matc, key, MatcField::levelUsed(2)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Matc, key, MatcField::eventUsed(1)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), QStringLiteral("2"));
}

void TestEntryPanels::participantTypeKeptFromLastShown_data()
{
    QTest::addColumn<int>("storedType"); // of the match selected before; 0: none selected
    QTest::addColumn<QString>("saved");
    QTest::newRow("right after opening") << 0 << QStringLiteral("0");
    QTest::newRow("teams shown last") << 1 << QStringLiteral("1");
    QTest::newRow("individuals shown last") << 2 << QStringLiteral("2");
}

void TestEntryPanels::participantTypeKeptFromLastShown()
{
    QFETCH(int, storedType);
    QFETCH(QString, saved);
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    if (storedType) {
        f.storeMatch(otherMatch, storedType);
        click(p, QStringLiteral("listMatches"));
        QVERIFY(clickLine(list(p, "matchList"), otherMatch));
    }
    click(p, QStringLiteral("enterNewMatch"));
    QVERIFY(!child<QRadioButton>(p, QStringLiteral("teamsAndIndividuals"))->isChecked());
    QVERIFY(!child<QRadioButton>(p, QStringLiteral("individualsOnly"))->isChecked());
    const QString key = box(p, QStringLiteral("matchCode"))->text();
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("level1"));
    click(p, QStringLiteral("saveMatch"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), saved);
    QCOMPARE(f.field(core::Matc, otherMatch, MatcField::ParticipantType),
             storedType ? QString::number(storedType) : QStringLiteral("<none>"));
}

void TestEntryPanels::selectingLoadsTheMatch()
{
    Fixture f;
    f.storeMatch(matchKey);
    f.data.FindRecord(core::Matc, matchKey);
    f.data.WriteField(core::Matc, MatcField::Date, QStringLiteral("5/2/2027"));
    f.data.WriteField(core::Matc, MatcField::minimum(1), QStringLiteral(" 7"));
    f.add(core::Sstt, matchKey + QStringLiteral("100001"));
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    QSignalSpy changed(panel.get(), &MatchesPanel::matchChanged);
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    click(p, QStringLiteral("listMatches"));
    QVERIFY(clickLine(list(p, "matchList"), matchKey));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.match.key, matchKey);
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("Spring Shoot"));
    QCOMPARE(box(p, QStringLiteral("date"))->text(), QStringLiteral("5/2/2027"));
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event01"))->isChecked());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event02"))->isChecked());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("level3"))->isChecked());
    QVERIFY(!child<QCheckBox>(p, QStringLiteral("level2"))->isChecked());
    QVERIFY(child<QRadioButton>(p, QStringLiteral("useAge"))->isChecked());
    QVERIFY(child<QRadioButton>(p, QStringLiteral("teamsAndIndividuals"))->isChecked());
    QCOMPARE(box(p, QStringLiteral("minimum1"))->text(), QStringLiteral(" 7")); // as typed
    QCOMPARE(box(p, QStringLiteral("maximum3"))->text(), QStringLiteral("19"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("setDefaults"))->isEnabled());
    const MatchMenus menus = MenusFor(f.match.participantType, ReadMatchPresence(f.data, f.match.key));
    QVERIFY(menus.defineTeamTypes && menus.fillTeams && !menus.contestantEntry);

    // A level ticked is stored at once, in the match and in the current one.
    click(p, QStringLiteral("level2"));
    QCOMPARE(f.field(core::Matc, matchKey, MatcField::levelUsed(2)), QStringLiteral("1"));
    QVERIFY(f.match.levels[2]);

    // Listing empties the panel; nothing can be saved into the match no longer shown.
    click(p, QStringLiteral("listMatches"));
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    click(p, QStringLiteral("level4"));
    QCOMPARE(f.field(core::Matc, matchKey, MatcField::levelUsed(4)), QString());
    QCOMPARE(f.match.key, matchKey);
}

void TestEntryPanels::hundredthMatchOfADayRefused()
{
    Fixture f;
    {
        core::DataMaster::Batch batch(f.data);
        for (int n = 1; n <= MaxMatchesPerDay; ++n)
            f.add(core::Matc, today + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    f.match.key = matchKey;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("enterNewMatch"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{MatchesFullMessage()});
    QCOMPARE(f.data.RecordCount(core::Matc), MaxMatchesPerDay);
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), QString());
    QCOMPARE(f.match.key, matchKey);
}

void TestEntryPanels::deleteMatchRemovesOnlyItsRecords_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("No") << false;
}

void TestEntryPanels::deleteMatchRemovesOnlyItsRecords()
{
    QFETCH(bool, confirmed);
    Fixture f;
    const QStringList shared = {QStringLiteral("Even:01,02,45"), QStringLiteral("Grou:ABC"),
                                QStringLiteral("Gids:ABC0001,ABC0002"),
                                QStringLiteral("Smid:ADA0001,ADA0002,ADA0003")};
    for (const QString& m : {matchKey, otherMatch}) {
        f.storeMatch(m);
        f.add(core::Sstt, m + QStringLiteral("100001"));
        f.add(core::Sstm, m + QStringLiteral("100001ADA"));
        f.add(core::Memb, m + QStringLiteral("1001"));
        f.add(core::Tran, m + QStringLiteral("ADA0002"), {{TranField::ContestId, "1001"}});
        f.add(core::Ssaw, m + QStringLiteral("101"));
        f.add(core::Sscs, m + QStringLiteral("011001"));
    }
    const auto tables = [&f] {
        QStringList all;
        for (auto [table, name] : {std::pair{core::Even, "Even"}, std::pair{core::Matc, "Matc"}, std::pair{core::Memb, "Memb"},
                                   std::pair{core::Tran, "Tran"}, std::pair{core::Sstt, "Sstt"}, std::pair{core::Sstm, "Sstm"},
                                   std::pair{core::Ssaw, "Ssaw"}, std::pair{core::Sscs, "Sscs"}, std::pair{core::Grou, "Grou"},
                                   std::pair{core::Gids, "Gids"}, std::pair{core::Smid, "Smid"}})
            all << QString::fromLatin1(name) + QLatin1Char(':') + f.keys(table).join(QLatin1Char(','));
        return all;
    };
    const QStringList before = tables();
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("listMatches"));
    QVERIFY(clickLine(list(p, "matchList"), matchKey));
    QSignalSpy changed(panel.get(), &MatchesPanel::matchChanged);
    if (!confirmed)
        f.env.dialogs.answer(Dialogs::No);
    click(p, QStringLiteral("deleteMatch"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{MatchesPanel::deleteQuestion()});

    QStringList expected = before;
    if (confirmed) {
        expected.clear();
        for (const QString& line : before) {
            QStringList keys = line.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts);
            keys.removeIf([](const QString& k) { return k.startsWith(matchKey); });
            expected << line.left(5) + keys.join(QLatin1Char(','));
        }
    }
    QCOMPARE(tables(), expected);
    for (const QString& line : shared)
        QVERIFY2(tables().contains(line), qPrintable(line));
    QCOMPARE(f.match.key, confirmed ? QString() : matchKey);
    QCOMPARE(changed.count(), confirmed ? 1 : 0);
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QString());
    QCOMPARE(list(p, "matchList")->count(), confirmed ? 1 : 2);
}

void TestEntryPanels::countyEntryWithEvents()
{
    Fixture f;
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    QSignalSpy changed(panel.get(), &CountyEntryPanel::matchChanged);
    // Only the match's levels; nothing listed yet.
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level1"))->isEnabled());
    QVERIFY(!child<QRadioButton>(p, QStringLiteral("level2"))->isEnabled());
    QVERIFY(child<QGroupBox>(p, QStringLiteral("sourceBox"))->isHidden());
    QVERIFY(child<QGroupBox>(p, QStringLiteral("eventBox"))->isHidden());

    click(p, QStringLiteral("level1"));
    QCOMPARE(items(list(p, "countyList")), (QStringList{QStringLiteral("ADA Adams"), QStringLiteral("BUF Buffalo")}));
    QCOMPARE(items(list(p, "eventList")), (QStringList{QStringLiteral("01  Air Rifle"), QStringLiteral("02  Air Pistol")}));
    QCOMPARE(child<QLabel>(p, QStringLiteral("eventCount"))->text(), QStringLiteral("2"));
    QVERIFY(clickLine(list(p, "countyList"), QStringLiteral("ADA")));
    click(p, QStringLiteral("skipLevelTest"));
    QCOMPARE(items(list(p, "memberList")),
             (QStringList{QStringLiteral("ADA0001  14  Carver, Lena M"), QStringLiteral("ADA0002  9  Olsen, Mara J"),
                          QStringLiteral("ADA0003  30  Young, Ben ")}));
    QCOMPARE(items(list(p, "contestIdList")), (QStringList{QString(), QString(), QString()}));

    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    const QString entrant = matchKey + QStringLiteral("1001");
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QStringLiteral("1001"));
    QCOMPARE(box(p, QStringLiteral("entrantKey"))->text(), entrant);
    QCOMPARE(box(p, QStringLiteral("entrantName"))->text(), QStringLiteral("Olsen Mara J"));
    QCOMPARE(box(p, QStringLiteral("sourceName"))->text(), QStringLiteral("Adams"));
    QCOMPARE(f.field(core::Tran, matchKey + QStringLiteral("ADA0002"), TranField::ContestId), QStringLiteral("1001"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Name), QStringLiteral("Olsen Mara J"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveEntrant"))->isEnabled());

    selectEvent(p, QStringLiteral("02"));
    click(p, QStringLiteral("saveEntrant"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    QCOMPARE(f.field(core::Memb, entrant, MembField::CountyOrGroup), QStringLiteral("ADA"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Age), QStringLiteral("9"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Grade), QStringLiteral("4"));
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveEntrant"))->isEnabled());
    QVERIFY(child<QWidget>(p, QStringLiteral("entrantFields"))->isHidden());
    QVERIFY(selectedEvents(p).isEmpty());
    QVERIFY(changed.count() >= 2);
    const MatchMenus menus = MenusFor(f.match.participantType, ReadMatchPresence(f.data, f.match.key));
    QVERIFY(menus.contestantEntry);

    // Selected again: its events are shown; a changed choice replaces them.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    QCOMPARE(selectedEvents(p), QStringList{QStringLiteral("02")});
    selectEvent(p, QStringLiteral("02"));
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QString());

    // Saved without events: said so, the entrant stays without any.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::noEventsMessage()});
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    QCOMPARE(f.field(core::Memb, entrant, MembField::Name), QStringLiteral("Olsen Mara J"));
}

void TestEntryPanels::levelTestLimitsTheMembers()
{
    Fixture f;
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 3, QStringLiteral("ADA"), false);
    QCOMPARE(items(list(p, "memberList")), QStringList{QStringLiteral("ADA0001  14  Carver, Lena M")});
    QCOMPARE(child<QLabel>(p, QStringLiteral("memberCount"))->text(), QStringLiteral("1"));
    click(p, QStringLiteral("skipLevelTest"));
    QCOMPARE(list(p, "memberList")->count(), 3);
    click(p, QStringLiteral("applyLevelTest"));
    QCOMPARE(list(p, "memberList")->count(), 1);
}

void TestEntryPanels::unsavedEntrantKeepsFirstMember()
{
    Fixture f;
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::unsavedMessage()});
    QCOMPARE(list(p, "memberList")->currentItem()->text().left(7), QStringLiteral("ADA0002"));
    QCOMPARE(panel->contestId(), QStringLiteral("1001"));
    QCOMPARE(box(p, QStringLiteral("entrantName"))->text(), QStringLiteral("Olsen Mara J"));
    QVERIFY(!f.has(core::Tran, matchKey + QStringLiteral("ADA0001")));
    QCOMPARE(f.keys(core::Memb), QStringList{matchKey + QStringLiteral("1001")});

    // Nor can another county or level hide it before it is saved.
    click(p, QStringLiteral("level3"));
    QCOMPARE(panel->level(), 1);
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level1"))->isChecked());
    QVERIFY(clickLine(list(p, "countyList"), QStringLiteral("BUF")));
    QCOMPARE(items(list(p, "memberList")).size(), 3);
    QCOMPARE(f.env.dialogs.texts().size(), 3);

    // Once saved, the next member can be taken.
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(panel->contestId(), QStringLiteral("1002"));
    QCOMPARE(f.env.dialogs.texts().size(), 3);
}

void TestEntryPanels::leavingWithUnsavedEntrant_data()
{
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("enteredBefore"); // Olsen already has 1001 with event 02
    QTest::newRow("new, left") << true << false;
    QTest::newRow("new, kept") << false << false;
    QTest::newRow("entered before, left") << true << true;
    QTest::newRow("entered before, kept") << false << true;
}

void TestEntryPanels::leavingWithUnsavedEntrant()
{
    QFETCH(bool, leave);
    QFETCH(bool, enteredBefore);
    Fixture f;
    f.selectStoredMatch();
    const QString entrant = matchKey + QStringLiteral("1001");
    const QString translation = matchKey + QStringLiteral("ADA0002");
    if (enteredBefore) {
        f.add(core::Tran, translation, {{TranField::ContestId, "1001"}});
        f.add(core::Memb, entrant, {{MembField::Name, "Olsen Mara J"}, {MembField::eventRegistered(2), "2"}});
    }
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    QSignalSpy exits(panel.get(), &CountyEntryPanel::exitRequested);
    chooseSource(p, 1, QStringLiteral("ADA"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    selectEvent(p, QStringLiteral("01"));
    if (!leave) {
        f.env.dialogs.answer(Dialogs::No);
        f.env.dialogs.answer(Dialogs::No);
    }
    click(p, QStringLiteral("exit"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::leaveUnsavedQuestion()});
    QCOMPARE(exits.count(), leave ? 1 : 0);
    QCOMPARE(panel->contestId(), leave ? QString() : QStringLiteral("1001"));
    QCOMPARE(panel->leave(), leave); // asked again only while kept

    // A member clicked and left unsaved leaves no entrant behind; one entered before keeps
    // its events as saved.
    const bool stays = enteredBefore || !leave;
    QCOMPARE(f.keys(core::Memb), stays ? QStringList{entrant} : QStringList{});
    QCOMPARE(f.keys(core::Tran), stays ? QStringList{translation} : QStringList{});
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), stays ? QStringLiteral("1001") : QString());
    if (enteredBefore) {
        QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));
        QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    }
}

void TestEntryPanels::translationReusesContestId()
{
    Fixture f;
    f.selectStoredMatch();
    const QString entrant = matchKey + QStringLiteral("3001");
    f.add(core::Tran, matchKey + QStringLiteral("ADA0001"), {{TranField::ContestId, "3001"}});
    f.add(core::Memb, entrant, {{MembField::Name, "Carver Lena M"}, {MembField::eventRegistered(2), "2"}});
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    QCOMPARE(idBeside(p, QStringLiteral("ADA0001")), QStringLiteral("3001"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(panel->contestId(), QStringLiteral("3001"));
    QCOMPARE(box(p, QStringLiteral("entrantKey"))->text(), entrant);
    QCOMPARE(selectedEvents(p), QStringList{QStringLiteral("02")});
    QCOMPARE(f.keys(core::Memb), QStringList{entrant});
    QCOMPARE(f.keys(core::Tran), QStringList{matchKey + QStringLiteral("ADA0001")});
}

void TestEntryPanels::removeEntrantOnCountyPanel_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("No") << false;
}

void TestEntryPanels::removeEntrantOnCountyPanel()
{
    QFETCH(bool, confirmed);
    Fixture f;
    f.selectStoredMatch();
    f.storeMatch(otherMatch);
    for (const QString& m : {matchKey, otherMatch}) {
        f.add(core::Tran, m + QStringLiteral("ADA0002"), {{TranField::ContestId, "1001"}});
        f.add(core::Memb, m + QStringLiteral("1001"), {{MembField::Name, "Olsen Mara J"}});
        f.add(core::Sscs, m + QStringLiteral("011001"));
        f.add(core::Sscs, m + QStringLiteral("021001"));
    }
    f.add(core::Tran, matchKey + QStringLiteral("ADA0001"), {{TranField::ContestId, "1002"}});
    f.add(core::Memb, matchKey + QStringLiteral("1002"), {{MembField::Name, "Carver Lena M"}});
    f.add(core::Sscs, matchKey + QStringLiteral("011002"));
    const QStringList memb = f.keys(core::Memb), tran = f.keys(core::Tran), scores = f.keys(core::Sscs);
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    if (!confirmed)
        f.env.dialogs.answer(Dialogs::No);
    clickIdBeside(p, QStringLiteral("ADA0002"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::removeQuestion()});
    if (!confirmed) {
        QCOMPARE(f.keys(core::Memb), memb);
        QCOMPARE(f.keys(core::Tran), tran);
        QCOMPARE(f.keys(core::Sscs), scores);
        QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QStringLiteral("1001"));
        return;
    }
    QCOMPARE(f.keys(core::Memb), (QStringList{matchKey + QStringLiteral("1002"), otherMatch + QStringLiteral("1001")}));
    QCOMPARE(f.keys(core::Tran),
             (QStringList{matchKey + QStringLiteral("ADA0001"), otherMatch + QStringLiteral("ADA0002")}));
    QCOMPARE(f.keys(core::Sscs), (QStringList{matchKey + QStringLiteral("011002"), otherMatch + QStringLiteral("011001"),
                                              otherMatch + QStringLiteral("021001")}));
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QString());
    QCOMPARE(idBeside(p, QStringLiteral("ADA0001")), QStringLiteral("1002"));
}

void TestEntryPanels::fullLevelRefusesEntrant()
{
    Fixture f;
    f.selectStoredMatch();
    {
        core::DataMaster::Batch batch(f.data);
        for (int n = 1; n <= MaxContestSerial; ++n)
            f.add(core::Memb, EntrantKey(matchKey, ContestId(1, n)));
    }
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    QCOMPARE(f.env.dialogs.texts(), QStringList{ContestIdsFullMessage(1)});
    QCOMPARE(f.data.RecordCount(core::Memb), MaxContestSerial);
    QVERIFY(f.keys(core::Tran).isEmpty());
    QCOMPARE(panel->contestId(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveEntrant"))->isEnabled());
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QString());
    // Nothing is pending, so another member is not refused as unsaved.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(f.env.dialogs.texts(), (QStringList{ContestIdsFullMessage(1), ContestIdsFullMessage(1)}));
}

void TestEntryPanels::countiesNeedSupportData()
{
    Fixture f(false);
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("level1"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{CountyEntryPanel::noSupportDataMessage()});
    QCOMPARE(list(p, "countyList")->count(), 0);

    auto groups = shown<GroupEntryPanel>(f);
    QVERIFY(!child<QPushButton>(groups.get(), QStringLiteral("countyEntry"))->isEnabled());
}

void TestEntryPanels::groupEntryWithEvents()
{
    // Without support data the level a group member was added with decides.
    Fixture f(false);
    f.selectStoredMatch();
    auto panel = shown<GroupEntryPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("level3"));
    QCOMPARE(items(list(p, "groupList")), QStringList{QStringLiteral("ABC Archers")});
    QVERIFY(clickLine(list(p, "groupList"), QStringLiteral("ABC")));
    QCOMPARE(items(list(p, "memberList")), QStringList{QStringLiteral("ABC0002  Dunn, Amy R")});
    click(p, QStringLiteral("skipLevelTest"));
    QCOMPARE(items(list(p, "memberList")),
             (QStringList{QStringLiteral("ABC0001  Hill, Tom "), QStringLiteral("ABC0002  Dunn, Amy R")}));

    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0002")));
    const QString entrant = matchKey + QStringLiteral("3001");
    QCOMPARE(box(p, QStringLiteral("entrantKey"))->text(), entrant);
    QCOMPARE(box(p, QStringLiteral("entrantName"))->text(), QStringLiteral("Dunn Amy R"));
    QCOMPARE(box(p, QStringLiteral("sourceName"))->text(), QStringLiteral("Archers"));
    selectEvent(p, QStringLiteral("01"));
    selectEvent(p, QStringLiteral("02"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::CountyOrGroup), QStringLiteral("ABC"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Age), QStringLiteral("16"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Grade), QStringLiteral("10"));

    // An event taken off is no longer the entrant's.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0002")));
    QCOMPARE(selectedEvents(p), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));

    // The group screen does not hold on to an unsaved member.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0002")));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0001")));
    QCOMPARE(panel->contestId(), QStringLiteral("3002"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QVERIFY(panel->leave());
    // What clicking the unsaved member made goes with it; the saved entrant stays.
    QCOMPARE(f.keys(core::Memb), QStringList{entrant});
    QCOMPARE(f.keys(core::Tran), QStringList{matchKey + QStringLiteral("ABC0002")});
}

void TestEntryPanels::groupMemberWithoutAgeOrGrade_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("listed");
    // With support data ages decide; Lane has none (both are optional) and was added as Junior.
    QTest::newRow("junior") << 1
                            << QStringList{QStringLiteral("ABC0001  Hill, Tom "), QStringLiteral("ABC0003  Lane, Kit ")};
    QTest::newRow("senior") << 3 << QStringList{QStringLiteral("ABC0002  Dunn, Amy R")};
}

void TestEntryPanels::groupMemberWithoutAgeOrGrade()
{
    QFETCH(int, level);
    QFETCH(QStringList, listed);
    Fixture f;
    f.add(core::Gids, QStringLiteral("ABC0003"),
          {{GidsField::LastName, "Lane"}, {GidsField::FirstName, "Kit"}, {GidsField::Level, "1"}});
    f.selectStoredMatch();
    auto panel = shown<GroupEntryPanel>(f);
    chooseSource(panel.get(), level, QStringLiteral("ABC"), false);
    QCOMPARE(items(list(panel.get(), "memberList")), listed);
}

void TestEntryPanels::groupRemovalTakesScores()
{
    Fixture f;
    f.selectStoredMatch();
    f.add(core::Tran, matchKey + QStringLiteral("ABC0001"), {{TranField::ContestId, "1001"}});
    f.add(core::Memb, matchKey + QStringLiteral("1001"), {{MembField::Name, "Hill Tom"}});
    f.add(core::Sscs, matchKey + QStringLiteral("011001"));
    auto panel = shown<GroupEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ABC"));
    clickIdBeside(p, QStringLiteral("ABC0001"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::removeQuestion()});
    QVERIFY(f.keys(core::Memb).isEmpty());
    QVERIFY(f.keys(core::Tran).isEmpty());
    QVERIFY(f.keys(core::Sscs).isEmpty());
    QCOMPARE(idBeside(p, QStringLiteral("ABC0001")), QString());
}

QTEST_MAIN(TestEntryPanels)
#include "tst_entrypanels.moc"
