/*
 * Qt Test cases for award generation, special-award storage and the Awards and Results panels, all
 * run against one match built by Fixture. Fixture adds three event records, turns on events 01 and
 * 02 and levels 1 and 3, and adds two team types, then rereads the match so f.match matches the
 * stored records. Logic tests call RegenerateAwards, SaveSpecialAward, AwardLines and similar
 * functions directly, then compare the stored Ssaw rows as flattened by Fixture::awards(). Panel
 * tests open a panel through shown<>, drive its widgets by object name with helpers such as click,
 * enter and clickLine, and check which buttons are enabled, the dialogs recorded in env.dialogs
 * and the files recorded by ShellOpen. Data-driven slots pair a _data method with QFETCH columns.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "panelkit.h"
#include "platform/shellopen.h"
#include "shooting/awards.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/reports/awardreports.h"
#include "shooting/rules.h"
#include "shooting/ui/awardspanel.h"
#include "shooting/ui/resultspanel.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace {

// Every match-owned key starts with this prefix; awards() drops its first MatchKeyLength
// characters, so matchKey + "301" is shown as "301".
const QString matchKey = QStringLiteral("SS12012601");

struct Fixture : shootingtest::ShootingFixture
{
    Fixture()
    {
        program.supportDataPresent = false;
        // The value written to eventUsed(n) is the event number itself, and "0" turns the event
        // off, as regeneration() does. Event 03 exists but is left unused until a test turns it
        // on.
        add(core::Even, QStringLiteral("01"),
            {{EvenField::Name, "Air Rifle"}, {EvenField::ScoresConsidered, "3"}, {EvenField::scoreName(1), "Prone"}});
        add(core::Even, QStringLiteral("02"),
            {{EvenField::Name, "Air Pistol"}, {EvenField::ScoresConsidered, "3"}, {EvenField::scoreName(1), "Slow"}});
        add(core::Even, QStringLiteral("03"), {{EvenField::Name, "Archery"}, {EvenField::scoreName(1), "Target"}});
        // Junior and Senior; events 01 and 02.
        add(core::Matc, matchKey,
            {{MatcField::Title, "Spring Shoot"}, {MatcField::levelUsed(1), "1"}, {MatcField::levelUsed(3), "1"},
             {MatcField::eventUsed(1), "1"}, {MatcField::eventUsed(2), "2"}, {MatcField::ParticipantType, "1"}});
        // The team type key's suffix after matchKey ("100001") comes back as the last field of the
        // team type award row, e.g. "201|2|Junior Air|0102|1|100001".
        add(core::Sstt, matchKey + "100001",
            {{SsttField::Name, "Junior Air"}, {SsttField::EventCodes, "0102"}, {SsttField::AllowedLevels, "1"}});
        add(core::Sstt, matchKey + "300001",
            {{SsttField::Name, "Senior Rifle"}, {SsttField::EventCodes, "01"}, {SsttField::AllowedLevels, "34"}});
        // Clearing the recorded dialogs means each test sees only the dialogs its own steps cause.
        readMatch();
        env.dialogs.clear();
    }
    void readMatch() { ReadMatch(data, matchKey, match); }
    // FindRecord makes the match record current before WriteField writes to it. The reread keeps
    // f.match in step, so later panels and RegenerateAwards calls, which take f.match, see the
    // change.
    void matchField(int field, const QString& value)
    {
        data.FindRecord(core::Matc, matchKey);
        data.WriteField(core::Matc, field, value);
        readMatch();
    }
    // Every award of the match as key|type|title|events|levels|team type part.
    QStringList awards()
    {
        QStringList all;
        // The value half of each prefix-read pair is ignored. Each row is the key suffix followed
        // by every field from Type to TeamTypePart, joined with '|'.
        for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Ssaw, matchKey, 0)) {
            data.FindRecord(core::Ssaw, key);
            QStringList fields{key.mid(MatchKeyLength)};
            for (int f = SsawField::Type; f <= SsawField::TeamTypePart; ++f)
                fields << data.ReadField(core::Ssaw, f);
            all << fields.join(QLatin1Char('|'));
        }
        return all;
    }
    // Junior 1901 and Senior 3901 registered for events 01..03: every pair has an entrant.
    void enterEveryPair()
    {
        // WriteFieldInt has no FindRecord before it, so it relies on add() leaving the new member
        // record current. Each registered event is stored as its own number.
        for (const char* id : {"1901", "3901"}) {
            add(core::Memb, EntrantKey(matchKey, QString::fromLatin1(id)), {{MembField::CountyOrGroup, "ABC"}});
            for (int event = 1; event <= 3; ++event)
                data.WriteFieldInt(core::Memb, MembField::eventRegistered(event), event);
        }
    }
    // Adds one member registered for a single event, plus a score record for that event whose
    // first score holds total.
    void entrant(const QString& contestId, const char* name, int event, int total)
    {
        add(core::Memb, EntrantKey(matchKey, contestId), {{MembField::Name, name}, {MembField::CountyOrGroup, "ABC"}});
        data.WriteFieldInt(core::Memb, MembField::eventRegistered(event), event);
        add(core::Sscs, ScoreKey(matchKey, EventCode(event), contestId), {{SscsField::score(1), QString::number(total)}});
    }
};

// Rows expected after the first regeneration. Individual awards (type 1) are numbered from 101 in
// event, then level order, with titles of the form "event name  (level name)" (two spaces). Team
// type awards (type 2) are numbered from 201 and copy the team type's name, event codes and
// levels.
const QStringList firstGeneration{
    "101|1|Air Rifle  (Junior)|01|1|",  "102|1|Air Rifle  (Senior)|01|3|", "103|1|Air Pistol  (Junior)|02|1|",
    "104|1|Air Pistol  (Senior)|02|3|", "201|2|Junior Air|0102|1|100001", "202|2|Senior Rifle|01|34|300001"};

// Builds and opens panel P for the fixture's program and match, and aborts the whole run with
// qFatal if it cannot be made active. The caller owns the returned panel.
template <typename P>
std::unique_ptr<P> shown(Fixture& f)
{
    auto panel = std::make_unique<P>(f.program, f.match);
    panel->open();
    if (!showActive(panel.get()))
        qFatal("panel not active");
    return panel;
}

QListWidget* list(QWidget* p, const char* name)
{
    return child<QListWidget>(p, QString::fromLatin1(name));
}

QPushButton* button(QWidget* p, const char* name)
{
    return child<QPushButton>(p, QString::fromLatin1(name));
}

// Returns the texts of the selected items in list order; empty when nothing is selected.
QStringList selected(QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            lines << list->item(i)->text();
    return lines;
}

} // namespace

class TestAwardsPanels : public QObject
{
    Q_OBJECT

private slots:
    void regeneration_data();
    void regeneration();
    void individualAwardsOnlyWhereEntered();
    void specialAwardStored_data();
    void specialAwardStored();
    void awardLines();

    void awardsScreenLists();
    void specialAwardMarks();
    void specialAwardEditedAndDeleted();

    void resultsChoices();
    void resultsProcess_data();
    void resultsProcess();
};

// Logic ----------------------------------------------------------------------------------------

void TestAwardsPanels::regeneration_data()
{
    // An empty change means "regenerate again with nothing changed".
    QTest::addColumn<QString>("change"); // made after a first generation
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("again unchanged") << "" << firstGeneration;
    // Awards of an event, level or team type the match no longer holds are gone; the special
    // award stays.
    QTest::newRow("event removed")
        << "event 02 off"
        << QStringList{"101|1|Air Rifle  (Junior)|01|1|", "102|1|Air Rifle  (Senior)|01|3|",
                       "201|2|Junior Air|0102|1|100001", "202|2|Senior Rifle|01|34|300001", "301|3|Best Shot|0102|13|"};
    QTest::newRow("level removed")
        << "level 3 off"
        << QStringList{"101|1|Air Rifle  (Junior)|01|1|", "102|1|Air Pistol  (Junior)|02|1|",
                       "201|2|Junior Air|0102|1|100001", "202|2|Senior Rifle|01|34|300001", "301|3|Best Shot|0102|13|"};
    QTest::newRow("event record deleted")
        << "event 01 deleted"
        << QStringList{"101|1|Air Pistol  (Junior)|02|1|", "102|1|Air Pistol  (Senior)|02|3|",
                       "201|2|Junior Air|0102|1|100001", "202|2|Senior Rifle|01|34|300001", "301|3|Best Shot|0102|13|"};
    QTest::newRow("team type removed")
        << "team type 100001 deleted"
        << QStringList{"101|1|Air Rifle  (Junior)|01|1|", "102|1|Air Rifle  (Senior)|01|3|",
                       "103|1|Air Pistol  (Junior)|02|1|", "104|1|Air Pistol  (Senior)|02|3|",
                       "201|2|Senior Rifle|01|34|300001", "301|3|Best Shot|0102|13|"};
    QTest::newRow("event added")
        << "event 03 on"
        << QStringList{"101|1|Air Rifle  (Junior)|01|1|",  "102|1|Air Rifle  (Senior)|01|3|",
                       "103|1|Air Pistol  (Junior)|02|1|", "104|1|Air Pistol  (Senior)|02|3|",
                       "105|1|Archery  (Junior)|03|1|",    "106|1|Archery  (Senior)|03|3|",
                       "201|2|Junior Air|0102|1|100001",   "202|2|Senior Rifle|01|34|300001",
                       "301|3|Best Shot|0102|13|"};
}

void TestAwardsPanels::regeneration()
{
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    // Every pair has an entrant, so the first generation makes all four individual awards, and the
    // returned lists follow creation order.
    Fixture f;
    f.enterEveryPair();
    const AwardLists first = RegenerateAwards(f.data, f.match);
    QCOMPARE(f.awards(), firstGeneration);
    QCOMPARE(first.individual, (QStringList{"Air Rifle  (Junior)", "Air Rifle  (Senior)", "Air Pistol  (Junior)",
                                            "Air Pistol  (Senior)"}));
    QCOMPARE(first.teamType, (QStringList{"Junior Air", "Senior Rifle"}));
    if (change.isEmpty()) {
        RegenerateAwards(f.data, f.match);
        QCOMPARE(f.awards(), expected);
        return;
    }

    // Special award 301 is added only after the first generation, so each changed case shows that
    // regeneration keeps type 3 awards.
    f.add(core::Ssaw, matchKey + "301",
          {{SsawField::Type, "3"}, {SsawField::Title, "Best Shot"}, {SsawField::EventCodes, "0102"},
           {SsawField::Levels, "13"}});
    // A change to the match goes through matchField so f.match is reread. Deleting an event or
    // team type record leaves the match's own fields untouched.
    if (change == "event 02 off")
        f.matchField(MatcField::eventUsed(2), "0");
    else if (change == "level 3 off")
        f.matchField(MatcField::levelUsed(3), "0");
    else if (change == "event 01 deleted")
        f.data.DeleteRecord(core::Even, QStringLiteral("01"));
    else if (change == "team type 100001 deleted")
        f.data.DeleteRecord(core::Sstt, matchKey + "100001");
    else if (change == "event 03 on")
        f.matchField(MatcField::eventUsed(3), "3");
    // Surviving awards are renumbered from 101 and 201 each time. For example, with level 3 off,
    // Air Pistol (Junior) moves from 103 to 102. Serial 1 of key 301 gives highestSpecialSerial 1.
    const AwardLists lists = RegenerateAwards(f.data, f.match);
    QCOMPARE(f.awards(), expected);
    QCOMPARE(lists.special, QStringList{matchKey + "301  Best Shot"});
    QCOMPARE(lists.highestSpecialSerial, 1);
}

void TestAwardsPanels::individualAwardsOnlyWhereEntered()
{
    // 17 events and all six levels: 102 pairs, more than an award type can number.
    Fixture f;
    // Events 04 to 17 get only a name; EventCode(n) builds each record key.
    for (int n = 4; n <= 17; ++n)
        f.add(core::Even, EventCode(n), {{EvenField::Name, QStringLiteral("Event %1").arg(n)}});
    for (int n = 1; n <= 17; ++n)
        f.matchField(MatcField::eventUsed(n), QString::number(n));
    for (int d = 1; d <= LevelCount; ++d)
        f.matchField(MatcField::levelUsed(d), QStringLiteral("1"));
    // A Junior in every event; a Senior registered for 02; an Adult with a score in 17 whose
    // registration was taken off later.
    f.add(core::Memb, EntrantKey(matchKey, "1001"));
    // Written to member 1001, the record add() just made current.
    for (int n = 1; n <= 17; ++n)
        f.data.WriteFieldInt(core::Memb, MembField::eventRegistered(n), n);
    f.add(core::Memb, EntrantKey(matchKey, "3001"), {{MembField::eventRegistered(2), "2"}});
    // Member 5001 has registration 0 for event 17, yet its score record alone is enough to make
    // the Adult award for event 17 (level 5 in row 119).
    f.add(core::Memb, EntrantKey(matchKey, "5001"), {{MembField::eventRegistered(17), "0"}});
    f.add(core::Sscs, ScoreKey(matchKey, "17", "5001"), {{SscsField::score(1), "90"}});
    // A pair nobody entered loses the award an earlier opening made.
    f.add(core::Ssaw, matchKey + "150", {{SsawField::Type, "1"}, {SsawField::Title, "Event 9  (Beginner)"}});

    auto p = shown<AwardsPanel>(f);
    QVERIFY(f.env.dialogs.shown.isEmpty()); // all made: no warning
    const QStringList individual = items(list(p.get(), "individualList"));
    // 19 = 17 Junior awards + Senior in 02 + Adult in 17. Awards follow event order, then level
    // order within each event.
    QCOMPARE(individual.size(), 19);
    QCOMPARE(individual.mid(0, 4), (QStringList{"Air Rifle  (Junior)", "Air Pistol  (Junior)", "Air Pistol  (Senior)",
                                                "Archery  (Junior)"}));
    QCOMPARE(individual.mid(17), (QStringList{"Event 17  (Junior)", "Event 17  (Adult)"}));
    const QStringList stored = f.awards().filter(QRegularExpression("^1"));
    QCOMPARE(stored.size(), 19);
    // Serials run 101..119. Since only 19 type 1 rows remain, stale award 150 was removed.
    QCOMPARE(stored.last(), QStringLiteral("119|1|Event 17  (Adult)|17|5|"));
}

void TestAwardsPanels::specialAwardStored_data()
{
    // With a non-empty key the award is saved under matchKey + key.
    QTest::addColumn<QString>("key"); // the award being saved; empty: a new one
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QStringList>("expected");

    // Stored awards 302 and 305: a new one is numbered above the highest; levels in order.
    QTest::newRow("new") << "" << "306"
                         << QStringList{"302|3|Old|01|1|", "305|3|Other|02|3|", "306|3|Top Gun|0201|136|"};
    // A key that is still stored keeps its number and is overwritten in place.
    QTest::newRow("existing overwritten") << "302" << "302"
                                          << QStringList{"302|3|Top Gun|0201|136|", "305|3|Other|02|3|"};
    // Key 304 is not stored, so the award is saved as new, above the highest stored serial 305.
    QTest::newRow("deleted meanwhile") << "304" << "306"
                                       << QStringList{"302|3|Old|01|1|", "305|3|Other|02|3|", "306|3|Top Gun|0201|136|"};
}

void TestAwardsPanels::specialAwardStored()
{
    QFETCH(QString, key);
    QFETCH(QString, savedAs);
    QFETCH(QStringList, expected);
    Fixture f;
    f.add(core::Ssaw, matchKey + "302", {{SsawField::Type, "3"}, {SsawField::Title, "Old"}, {SsawField::EventCodes, "01"}, {SsawField::Levels, "1"}});
    f.add(core::Ssaw, matchKey + "305", {{SsawField::Type, "3"}, {SsawField::Title, "Other"}, {SsawField::EventCodes, "02"}, {SsawField::Levels, "3"}});
    // Events are kept in the given order ("0201"), while levels "631" are stored sorted as "136".
    SpecialAwardDefinition award{key.isEmpty() ? QString() : matchKey + key, "Top Gun", {"02", "01"}, "631"};
    QCOMPARE(SaveSpecialAward(f.data, matchKey, award), std::optional<QString>(matchKey + savedAs));
    QCOMPARE(f.awards(), expected);

    SpecialAwardDefinition read;
    QVERIFY(ReadSpecialAward(f.data, matchKey + savedAs, read));
    QCOMPARE(read.events, (QStringList{"02", "01"}));
    QCOMPARE(read.levels, QStringLiteral("136"));
    DeleteSpecialAward(f.data, matchKey + savedAs);
    QVERIFY(!f.data.FindRecord(core::Ssaw, matchKey + savedAs));
    // Award 101 is not stored in this fixture and is not type 3, so reading it fails.
    QVERIFY(!ReadSpecialAward(f.data, matchKey + "101", read)); // not a special award
}

void TestAwardsPanels::awardLines()
{
    Fixture f;
    RegenerateAwards(f.data, f.match);
    f.add(core::Ssaw, matchKey + "399", {{SsawField::Type, "3"}, {SsawField::Title, "Last"}});
    // Team type lines are the key, three spaces, the type, three spaces, then the title.
    QCOMPARE(AwardLines(f.data, matchKey, TeamTypeAward),
             (QStringList{matchKey + "201   2   Junior Air", matchKey + "202   2   Senior Rifle"}));
    // ParseAwardLine recovers the key and the numeric type from a listed line.
    const SelectedAward chosen = ParseAwardLine(AwardLines(f.data, matchKey, SpecialAward).value(0));
    QCOMPARE(chosen.key, matchKey + "399");
    QCOMPARE(chosen.type, 3);
    // Serial 99 is the last one: nothing more is stored.
    QCOMPARE(SaveSpecialAward(f.data, matchKey, {{}, "More", {"01"}, "1"}), std::optional<QString>());
    QCOMPARE(AwardLines(f.data, matchKey, SpecialAward).size(), 1);
}

// Awards screen --------------------------------------------------------------------------------

void TestAwardsPanels::awardsScreenLists()
{
    Fixture f;
    // Stale individual award 107 and special award 302 exist before the panel opens. Opening the
    // panel removes 107 and keeps 302.
    f.add(core::Ssaw, matchKey + "107", {{SsawField::Type, "1"}, {SsawField::Title, "Gone  (Junior)"}});
    f.add(core::Ssaw, matchKey + "302", {{SsawField::Type, "3"}, {SsawField::Title, "Best Shot"}});
    f.enterEveryPair();
    auto p = shown<AwardsPanel>(f);
    QCOMPARE(items(list(p.get(), "individualList")), (QStringList{"Air Rifle  (Junior)", "Air Rifle  (Senior)",
                                                                   "Air Pistol  (Junior)", "Air Pistol  (Senior)"}));
    QCOMPARE(items(list(p.get(), "teamTypeList")), (QStringList{"Junior Air", "Senior Rifle"}));
    QCOMPARE(items(list(p.get(), "specialList")), QStringList{matchKey + "302  Best Shot"});
    // Only events the match uses are offered.
    QCOMPARE(items(list(p.get(), "eventList")), (QStringList{"01  Air Rifle", "02  Air Pistol"}));
    QVERIFY(!f.data.FindRecord(core::Ssaw, matchKey + "107"));
    // Neither Save nor Delete can be used before an award or marks are chosen.
    QVERIFY(!button(p.get(), "saveAward")->isEnabled());
    QVERIFY(!button(p.get(), "deleteAward")->isEnabled());
    // Levels the match does not use cannot be ticked.
    QVERIFY(child<QCheckBox>(p.get(), "level1")->isEnabled());
    QVERIFY(!child<QCheckBox>(p.get(), "level2")->isEnabled());
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

// Save is enabled only when at least one event, one level and a title are all set; any one missing
// disables it again.
void TestAwardsPanels::specialAwardMarks()
{
    Fixture f;
    auto p = shown<AwardsPanel>(f);
    QPushButton* save = button(p.get(), "saveAward");
    QVERIFY(clickLine(list(p.get(), "eventList"), "02"));
    QVERIFY(!save->isEnabled());
    click(p.get(), "level3");
    QVERIFY(!save->isEnabled());
    enter(p.get(), "title", "Pistol Best");
    QVERIFY(save->isEnabled());
    QCOMPARE(QApplication::focusWidget(), button(p.get(), "exit")); // Enter in the title goes to "Return"
    // Unticking the only level, or clicking the only event off, takes a mark away again.
    click(p.get(), "level3");
    QVERIFY(!save->isEnabled());
    click(p.get(), "level1");
    QVERIFY(save->isEnabled());
    QVERIFY(clickLine(list(p.get(), "eventList"), "02"));
    QVERIFY(!save->isEnabled());
    // "all" selects every listed event, so Save returns although 02 was clicked off; "none"
    // deselects them.
    click(p.get(), "all");
    QVERIFY(save->isEnabled());
    click(p.get(), "none");
    QVERIFY(!save->isEnabled());
    click(p.get(), "all");
    box(p.get(), "title")->clear();
    QVERIFY(!save->isEnabled());
    enter(p.get(), "title", "Pistol Best");
    QVERIFY(save->isEnabled());

    // Tab after a new title goes on to saving it, not to "New", which would throw it away.
    box(p.get(), "title")->clear();
    box(p.get(), "title")->setFocus();
    QTest::keyClicks(box(p.get(), "title"), "Pistol Best");
    QTest::keyClick(box(p.get(), "title"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), save);

    // With no special award stored, the first one is numbered 301. Events "0102" come from "all",
    // and levels "1" because level3 was unticked.
    click(p.get(), "saveAward");
    QCOMPARE(f.awards().filter(QRegularExpression("^3")), QStringList{"301|3|Pistol Best|0102|1|"});
    QCOMPARE(items(list(p.get(), "specialList")), QStringList{matchKey + "301  Pistol Best"});
    // The screen is clear for the next award.
    QVERIFY(!save->isEnabled());
    QVERIFY(box(p.get(), "title")->text().isEmpty());
    QVERIFY(selected(list(p.get(), "eventList")).isEmpty());
    QVERIFY(!child<QCheckBox>(p.get(), "level1")->isChecked());
    QVERIFY(p->selectedKey().isEmpty());

    // "New" keeps the events chosen but asks for them again.
    QVERIFY(clickLine(list(p.get(), "eventList"), "01"));
    click(p.get(), "level1");
    enter(p.get(), "title", "Rifle");
    // "New" clears the title, which turns Save off, but keeps the event selection.
    click(p.get(), "newAward");
    QVERIFY(!save->isEnabled());
    QCOMPARE(selected(list(p.get(), "eventList")), QStringList{"01  Air Rifle"});
    QVERIFY(box(p.get(), "title")->text().isEmpty());
}

void TestAwardsPanels::specialAwardEditedAndDeleted()
{
    Fixture f;
    f.add(core::Ssaw, matchKey + "302",
          {{SsawField::Type, "3"}, {SsawField::Title, "Best Shot"}, {SsawField::EventCodes, "02"}, {SsawField::Levels, "3"}});
    auto p = shown<AwardsPanel>(f);
    // Clicking a special award line loads its title, events and levels, and enables both Save and
    // Delete.
    QVERIFY(clickLine(list(p.get(), "specialList"), matchKey + "302"));
    QCOMPARE(box(p.get(), "title")->text(), QStringLiteral("Best Shot"));
    QCOMPARE(selected(list(p.get(), "eventList")), QStringList{"02  Air Pistol"});
    QVERIFY(child<QCheckBox>(p.get(), "level3")->isChecked());
    QVERIFY(!child<QCheckBox>(p.get(), "level1")->isChecked());
    QVERIFY(button(p.get(), "saveAward")->isEnabled());
    QVERIFY(button(p.get(), "deleteAward")->isEnabled());

    enter(p.get(), "title", "Best Pistol");
    // Saving an award that was loaded rewrites 302 in place rather than adding 303.
    click(p.get(), "saveAward");
    QCOMPARE(f.awards().filter(QRegularExpression("^3")), QStringList{"302|3|Best Pistol|02|3|"});

    QVERIFY(clickLine(list(p.get(), "specialList"), matchKey + "302"));
    // Delete asks for confirmation with Ok and No buttons and one beep; the No answer keeps the
    // record.
    f.env.dialogs.answer(Dialogs::No);
    click(p.get(), "deleteAward");
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm Removing Special Award."});
    QCOMPARE(f.env.dialogs.shown.first().buttons, Dialogs::Ok | Dialogs::No);
    QCOMPARE(f.env.dialogs.beeps, 1);
    QVERIFY(f.data.FindRecord(core::Ssaw, matchKey + "302"));
    // The next click removes the record and its line, and both buttons turn off.
    click(p.get(), "deleteAward");
    QVERIFY(!f.data.FindRecord(core::Ssaw, matchKey + "302"));
    QVERIFY(items(list(p.get(), "specialList")).isEmpty());
    QVERIFY(!button(p.get(), "deleteAward")->isEnabled());
    QVERIFY(!button(p.get(), "saveAward")->isEnabled());
}

// Results screen -------------------------------------------------------------------------------

void TestAwardsPanels::resultsChoices()
{
    Fixture f;
    RegenerateAwards(f.data, f.match);
    auto p = shown<ResultsPanel>(f);
    QPushButton* listAwards = button(p.get(), "listAwards");
    QPushButton* process = button(p.get(), "processAwards");
    QPushButton* missing = button(p.get(), "missingScores");
    // All three actions start disabled: listing needs a type, processing needs a selected award,
    // missing scores needs a selected event.
    QVERIFY(!listAwards->isEnabled());
    QVERIFY(!process->isEnabled());
    QVERIFY(!missing->isEnabled());
    QCOMPARE(items(list(p.get(), "eventList")), (QStringList{"01  Air Rifle", "02  Air Pistol"}));

    click(p.get(), "type2");
    QVERIFY(listAwards->isEnabled());
    click(p.get(), "listAwards");
    // After listing, the list button stays off until another type is chosen.
    QVERIFY(!listAwards->isEnabled());
    QCOMPARE(items(list(p.get(), "awardList")),
             (QStringList{matchKey + "201   2   Junior Air", matchKey + "202   2   Senior Rifle"}));
    QVERIFY(!process->isEnabled());
    QVERIFY(clickLine(list(p.get(), "awardList"), matchKey + "202"));
    QVERIFY(process->isEnabled());
    // selectedAwardKeys returns only the key part of each selected line, in list order.
    QCOMPARE(p->selectedAwardKeys(), QStringList{matchKey + "202"});
    click(p.get(), "awardsAll");
    QCOMPARE(p->selectedAwardKeys(), (QStringList{matchKey + "201", matchKey + "202"}));
    click(p.get(), "awardsNone");
    QVERIFY(!process->isEnabled());
    // Another type empties the list until it is listed.
    click(p.get(), "awardsAll");
    // Choosing another type empties the award list and turns Process off until that type is
    // listed.
    click(p.get(), "type1");
    QVERIFY(items(list(p.get(), "awardList")).isEmpty());
    QVERIFY(!process->isEnabled());

    click(p.get(), "eventsAll");
    QVERIFY(missing->isEnabled());
    QCOMPARE(p->selectedEventCodes(), (QStringList{"01", "02"}));
    click(p.get(), "eventsNone");
    QVERIFY(!missing->isEnabled());
}

void TestAwardsPanels::resultsProcess_data()
{
    // type is the radio button's object name; award is the key suffix to select; file is the path
    // ShellOpen is expected to record.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("award");
    QTest::addColumn<QString>("file");
    QTest::newRow("individual") << "type1" << "101" << IndividualAwardFile();
    QTest::newRow("special") << "type3" << "301" << SpecialAwardFile();
}

void TestAwardsPanels::resultsProcess()
{
    QFETCH(QString, type);
    QFETCH(QString, award);
    QFETCH(QString, file);
    Fixture f;
    // Saved before regeneration, as the first special award it gets key 301.
    SaveSpecialAward(f.data, matchKey, {{}, "Best Shot", {"01"}, "1"});
    f.entrant("1001", "Adams, Amy", 1, 95);
    f.entrant("1002", "Baker, Ben", 1, 97);
    f.entrant("1003", "Cole, Cy", 2, 80);
    // Regeneration after the entrants exist makes individual award 101 for this data.
    RegenerateAwards(f.data, f.match);
    auto p = shown<ResultsPanel>(f);
    platform::ShellOpen::clearRecorded();
    click(p.get(), type);
    click(p.get(), "listAwards");
    QVERIFY(clickLine(list(p.get(), "awardList"), matchKey + award));
    click(p.get(), "processAwards");
    // Processing one award opens exactly one file and shows no dialog; the button stays on for
    // another run.
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{file});
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QVERIFY(button(p.get(), "processAwards")->isEnabled());

    // Dunn is registered for event 02 without a score.
    platform::ShellOpen::clearRecorded();
    // Member 1004 has no Sscs record, so event 02 now has an entrant without a score.
    f.add(core::Memb, EntrantKey(matchKey, "1004"), {{MembField::Name, "Dunn, Di"}, {MembField::CountyOrGroup, "ABC"}});
    f.data.WriteFieldInt(core::Memb, MembField::eventRegistered(2), 2);
    QVERIFY(clickLine(list(p.get(), "eventList"), "02"));
    click(p.get(), "missingScores");
    // Selecting event 02 and asking for missing scores opens this report file through ShellOpen.
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{QStringLiteral("C:\\hwk\\Marvolen\\ECL.pdf")});
}

// QTEST_MAIN supplies main() and runs each private slot. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAwardsPanels)
#include "tst_awardspanels.moc"
