/*
 * Qt Test cases for team handling in a shooting match. They check the functions that count a team
 * type's positions, list possible members, save teams and remove an entrant's team placements.
 * They then drive the TeamTypesPanel and FillTeamPanel screens with simulated clicks, and finally
 * check the ShootingWindow menu items that link team types to contestant entry. Each test builds
 * its own Fixture, whose constructor writes events, counties, a group, one match and one team type
 * into the test data store before any panel or function reads it. A dialog answer set with
 * answer() applies only to the next dialog; with no answer set, the dialog is accepted, as the
 * repeated delete and select clicks show.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "panelkit.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shooting/teams.h"
#include "shooting/ui/fillteampanel.h"
#include "shooting/ui/shootingwindow.h"
#include "shooting/ui/teamtypespanel.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace {

// Key of the one match every Fixture builds; team type keys, team keys and entrant keys below are
// all formed by appending to it.
const QString matchKey = QStringLiteral("SS12012601");
// Junior team type of the match with events 01 and 02, its Adams team and that team's identifier.
const QString juniorType = matchKey + QStringLiteral("100001");
// Team record key: the team type key followed by the county code.
const QString adamsTeam = juniorType + QStringLiteral("ADA");
// The form stored in an entrant's placement fields: the team key without its match key prefix.
// Placements such as 300001ADA or 100002BUF in the tests follow the same pattern.
const QString adamsId = QStringLiteral("100001ADA");

// Adds a match with level 1 (ages 7 to 12) and level 3 (ages 13 to 19) to the base fixture. Its
// helpers write entrants and placements and read placements, team member IDs and table keys back
// from the same data store the code under test uses.
struct Fixture : shootingtest::ShootingFixture
{
    Fixture()
    {
        program.supportDataPresent = true;
        // Events allowing 3, 4 and 2 team members.
        add(core::Even, QStringLiteral("01"), {{EvenField::Name, "Air Rifle"}, {EvenField::MaxTeamMembers, "3"}});
        add(core::Even, QStringLiteral("02"), {{EvenField::Name, "Air Pistol"}, {EvenField::MaxTeamMembers, "4"}});
        add(core::Even, QStringLiteral("03"), {{EvenField::Name, "Archery"}, {EvenField::MaxTeamMembers, "2"}});
        // Two counties and one group; the fill panel's source list and PossibleTeamMembers pick
        // members by these codes.
        add(core::Scou, QStringLiteral("ADA"), {{core::ScouField::Name, "Adams"}});
        add(core::Scou, QStringLiteral("BUF"), {{core::ScouField::Name, "Buffalo"}});
        add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, "Archers"}});
        // Junior and Senior by age; events 01, 02 and 03; teams.
        add(core::Matc, matchKey,
            {{MatcField::Title, "Spring Shoot"}, {MatcField::Date, "4/1/2026"}, {MatcField::Location, "Kearney"},
             {MatcField::levelUsed(1), "1"}, {MatcField::levelUsed(3), "1"}, {MatcField::eventUsed(1), "1"},
             {MatcField::eventUsed(2), "2"}, {MatcField::eventUsed(3), "3"}, {MatcField::UseAge, "1"},
             {MatcField::minimum(1), "7"}, {MatcField::maximum(1), "12"}, {MatcField::minimum(3), "13"},
             {MatcField::maximum(3), "19"}, {MatcField::ParticipantType, "1"}});
        // Fills the fixture's match from the record just written, so it must follow the Matc add;
        // panels and PossibleTeamMembers receive this copy rather than rereading the record.
        ReadMatch(data, matchKey, match);
        // Event codes are joined two-digit codes and allowed levels joined single digits; a type
        // for levels 1 and 3 stores "13", as the panel tests expect.
        add(core::Sstt, juniorType,
            {{SsttField::Name, "Junior Air"}, {SsttField::EventCodes, "0102"}, {SsttField::AllowedLevels, "1"}});
        // Clears anything recorded during setup, so each test sees only the dialogs its own steps
        // raise.
        env.dialogs.clear();
    }
    // An entrant of the match registered for the given events.
    void entrant(const QString& contestId, const char* name, const QString& code, std::initializer_list<int> events,
                 const char* age = "11")
    {
        // The default age 11 lies inside the match's level 1 range of 7 to 12; grade is fixed and
        // not varied by any test.
        add(core::Memb, EntrantKey(matchKey, contestId),
            {{MembField::Name, name}, {MembField::CountyOrGroup, code}, {MembField::Age, age}, {MembField::Grade, "5"}});
        // WriteFieldInt names no key, so the event numbers go to the table's current record, which
        // must be the entrant just added.
        for (int c : events)
            data.WriteFieldInt(core::Memb, MembField::eventRegistered(c), c);
    }
    // Overwrites every one of the entrant's TeamPlacementCount fields in order. QStringList::value
    // gives an empty string past the list's end, so fields beyond the given teams are blanked, and
    // an empty entry leaves a gap.
    void placements(const QString& contestId, const QStringList& teams)
    {
        data.FindRecord(core::Memb, EntrantKey(matchKey, contestId));
        for (int k = 1; k <= MembField::TeamPlacementCount; ++k)
            data.WriteField(core::Memb, MembField::teamPlacement(k), teams.value(k - 1));
    }
    // Reads every placement field and trims only trailing blanks, so gaps inside stay visible. For
    // example, fields 300001ADA, blank, 100002ADA and then blanks come back as three entries with
    // the middle one empty.
    QStringList placementFields(const QString& contestId)
    {
        QStringList all;
        data.FindRecord(core::Memb, EntrantKey(matchKey, contestId));
        for (int k = 1; k <= MembField::TeamPlacementCount; ++k)
            all << data.ReadField(core::Memb, MembField::teamPlacement(k));
        while (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        return all;
    }
    QStringList teamIds(const QString& teamKey)
    {
        QStringList all;
        if (!data.FindRecord(core::Sstm, teamKey))
            return {QStringLiteral("<none>")};
        // Blank positions are kept, so a team always yields PositionCount entries; the tests'
        // six-entry lists rely on this.
        for (int p = 1; p <= SstmField::PositionCount; ++p)
            all << data.ReadField(core::Sstm, SstmField::memberContestId(p));
        return all;
    }
    // Lists every key of a table by reading with an empty prefix; the structured binding keeps
    // each key and ignores its value.
    QStringList keys(int table)
    {
        QStringList all;
        for (const auto& [key, unused] : data.ReadFieldByPrefix(table, QString(), 0))
            all << key;
        return all;
    }
};

// Builds panel type P on the fixture's program and match, opens it and makes it the active window.
// The focus checks in later tests need an active window. If activation fails, qFatal stops the
// whole run, and dialogs raised while opening are cleared.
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

// A line of the list, matched by start, is clicked; if no line matches, the run stops with the
// list's name so a wrong key is not read as a passing click.
void clickLineOf(QWidget* p, const char* listName, const QString& start)
{
    if (!clickLine(list(p, listName), start))
        qFatal("no line %s in %s", qPrintable(start), listName);
}

// Position buttons are named position1 upward; the numbering is 1-based like
// SstmField::memberContestId.
QPushButton* position(QWidget* p, int n)
{
    return child<QPushButton>(p, QStringLiteral("position%1").arg(n));
}

// Only buttons visible within the panel are collected, so the list length equals the selected team
// type's position count. That is four for the type whose events allow 3 and 4 members, and none
// before any type is chosen.
QStringList positions(QWidget* p)
{
    QStringList all;
    for (int n = 1; n <= SstmField::PositionCount; ++n)
        if (position(p, n)->isVisibleTo(p))
            all << position(p, n)->text();
    return all;
}

// Team type, then county or group: the team is loaded and its possible members listed.
void openTeam(QWidget* p, const QString& typeKey, const QString& code, bool counties = true)
{
    clickLineOf(p, "teamTypeList", typeKey);
    // The counties or groups button decides which codes fill sourceList, so it must be clicked
    // before a code is picked from it.
    click(p, counties ? QStringLiteral("counties") : QStringLiteral("groups"));
    clickLineOf(p, "sourceList", code);
}

// Selecting a possible member makes it pending and the position click places it. The selection may
// first raise the other-teams dialog, and that dialog's answer decides whether anything becomes
// pending.
void place(QWidget* p, const QString& contestId, int n)
{
    clickLineOf(p, "possibleMemberList", contestId);
    click(p, QStringLiteral("position%1").arg(n));
}

} // namespace

// QTest runs the private slots in declaration order, and each _data slot feeds rows to the test of
// the same name. The tests cover the team functions, the team type panel, the fill team panel and
// the window menu.
class TestTeamPanels : public QObject
{
    Q_OBJECT

private slots:
    void positionCount_data();
    void positionCount();
    void possibleMembers_data();
    void possibleMembers();
    void removalClearsFirstPlacementOnly();
    void repeatedSaveKeepsOnePlacement();
    void fullPlacementsStopSaving();
    void replacedMemberLosesPlacement();

    void levelBeforeCreateUndone();
    void teamTypeCreatedAndSaved();
    void selectedTeamTypeSavedUnderItsKey();
    void hundredthTeamTypeRefused();
    void deleteTeamTypeKeepsTeams();

    void teamTypeShowsItsPositions();
    void possibleMembersOfCountyAndGroup();
    void alreadyOnTeamRefused();
    void otherTeamsListedBeforePlacing();
    void removingMemberFromPosition();
    void savingTeamTwiceOnScreen();
    void tenPlacementWarningStopsSaving();

    void teamTypeOpensContestantEntry();
};

// Logic ----------------------------------------------------------------------------------------

void TestTeamPanels::positionCount_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("count");
    // The position count is the largest MaxTeamMembers among the type's events: events 01 and 02
    // allow 3 and 4, so the count is 4.
    QTest::newRow("3 and 4 members") << "0102" << 4;
    QTest::newRow("2 members") << "03" << 2;
    // No event codes, or a code with no event record, gives no positions at all.
    QTest::newRow("no events") << "" << 0;
    QTest::newRow("unknown event") << "07" << 0;
    // Event 09 allows 8 members, but the count stops at six, the number of position fields in a
    // team.
    QTest::newRow("more than six allowed") << "0109" << 6;
}

void TestTeamPanels::positionCount()
{
    QFETCH(QString, events);
    QFETCH(int, count);
    Fixture f;
    // Event 09 is added only for the row that exceeds the six-position cap.
    f.add(core::Even, QStringLiteral("09"), {{EvenField::Name, "Trap"}, {EvenField::MaxTeamMembers, "8"}});
    // The second level 1 serial, with events taken from the data row; the type needs no name to be
    // counted.
    f.add(core::Sstt, matchKey + "100002", {{SsttField::EventCodes, events}, {SsttField::AllowedLevels, "1"}});
    TeamType type;
    QVERIFY(ReadTeamType(f.data, matchKey + "100002", type));
    QCOMPARE(TeamPositionCount(f.data, type), count);
}

void TestTeamPanels::possibleMembers_data()
{
    QTest::addColumn<QString>("contestId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("events");
    // Codes are read two characters at a time, so "0102" writes 0 into the fields for events 1 and
    // 2.
    QTest::addColumn<QString>("zeroes"); // event fields holding "0" instead
    QTest::addColumn<bool>("offered");
    QTest::newRow("registered for one of its events") << "1001" << "ADA" << QList<int>{2} << "" << true;
    // County matching ignores letter case: an entrant stored with ada is still offered for ADA.
    QTest::newRow("code in other letter case") << "1001" << "ada" << QList<int>{1} << "" << true;
    QTest::newRow("only other events") << "1001" << "ADA" << QList<int>{3} << "" << false;
    // The entrant is registered only for event 3. The type's event fields hold 0, and 0 does not
    // count as registration.
    QTest::newRow("0 in every event field of the type") << "1001" << "ADA" << QList<int>{3} << "0102" << false;
    QTest::newRow("other county") << "1001" << "BUF" << QList<int>{1} << "" << false;
    // Only the contest ID differs from an offered row, and its age stays 11; this row shows that
    // such an entrant is still refused.
    QTest::newRow("level not allowed") << "3001" << "ADA" << QList<int>{1} << "" << false;
}

void TestTeamPanels::possibleMembers()
{
    QFETCH(QString, contestId);
    QFETCH(QString, code);
    QFETCH(QList<int>, events);
    QFETCH(QString, zeroes);
    QFETCH(bool, offered);
    Fixture f;
    // Created with no events, so the loops below alone decide the event fields.
    f.entrant(contestId, "Carver Lena M", code, {});
    for (int c : events)
        f.data.WriteFieldInt(core::Memb, MembField::eventRegistered(c), c);
    for (int i = 0; i < zeroes.size(); i += 2)
        f.data.WriteField(core::Memb, MembField::eventRegistered(zeroes.mid(i, 2).toInt()), QStringLiteral("0"));
    // An entrant of another match never counts.
    f.add(core::Memb, QStringLiteral("SS12012602") + contestId,
          {{MembField::CountyOrGroup, "ADA"}, {MembField::eventRegistered(1), "1"}});
    TeamType type;
    QVERIFY(ReadTeamType(f.data, juniorType, type));
    QStringList lines;
    for (const TeamEntrant& e : PossibleTeamMembers(f.data, f.match, type, QStringLiteral("ADA")))
        lines << e.line;
    // Each possible member line is the contest ID, two spaces, the age, two spaces and the name.
    QCOMPARE(lines, offered ? QStringList{contestId + "  11  Carver Lena M"} : QStringList{});
}

void TestTeamPanels::removalClearsFirstPlacementOnly()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    // The team identifier appears twice, in the second and fourth fields, to show that removal
    // takes only the first match.
    f.placements(QStringLiteral("1001"), {"300001ADA", adamsId, "100002ADA", adamsId});
    // Only the first matching field is blanked, and later fields are not shifted down to close the
    // gap.
    QVERIFY(RemoveTeamPlacement(f.data, EntrantKey(matchKey, "1001"), adamsId));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), (QStringList{"300001ADA", "", "100002ADA", adamsId}));
    // The gap does not hide the teams after it.
    QCOMPARE(TeamPlacements(f.data, EntrantKey(matchKey, "1001")), (QStringList{"300001ADA", "100002ADA", adamsId}));
    // The second removal blanks the fourth field. The third returns false because no matching
    // placement is left.
    QVERIFY(RemoveTeamPlacement(f.data, EntrantKey(matchKey, "1001"), adamsId));
    QVERIFY(!RemoveTeamPlacement(f.data, EntrantKey(matchKey, "1001"), adamsId));
    // The blanked fourth field is trailing, so placementFields trims it.
    QCOMPARE(f.placementFields(QStringLiteral("1001")), (QStringList{"300001ADA", "", "100002ADA"}));
}

void TestTeamPanels::repeatedSaveKeepsOnePlacement()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1002"), "Olsen Mara J", QStringLiteral("ADA"), {2});
    f.placements(QStringLiteral("1002"), {"100002ADA"});
    // Saving the same team three times must neither add duplicate placements nor report a stop;
    // stoppedAt 0 means every member was stored.
    for (int save = 0; save < 3; ++save) {
        const TeamSaveResult r =
            SaveTeam(f.data, matchKey, adamsTeam, QStringLiteral("Junior Air"), QStringLiteral("ADA"),
                     {"1001", "", "1002", ""});
        QCOMPARE(r.stoppedAt, 0);
    }
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{adamsId});
    // The placement 1002 already had is kept, and the new team goes into the next free field only
    // once.
    QCOMPARE(f.placementFields(QStringLiteral("1002")), (QStringList{"100002ADA", adamsId}));
    QCOMPARE(f.teamIds(adamsTeam), (QStringList{"1001", "", "1002", "", "", ""}));
    // Besides member IDs, the team record stores the type's name and the county code given to
    // SaveTeam.
    f.data.FindRecord(core::Sstm, adamsTeam);
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::TeamTypeName), QStringLiteral("Junior Air"));
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::CountyOrGroup), QStringLiteral("ADA"));
}

void TestTeamPanels::fullPlacementsStopSaving()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1002"), "Olsen Mara J", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1003"), "Young Ben", QStringLiteral("ADA"), {1});
    QStringList ten;
    // Builds the ten identifiers 100001BUF to 100010BUF; for k = 3 the zero-padded arg gives
    // 100003BUF.
    for (int k = 1; k <= 10; ++k)
        ten << QStringLiteral("1000%1BUF").arg(k, 2, 10, QLatin1Char('0'));
    f.placements(QStringLiteral("1002"), ten);
    const TeamSaveResult r = SaveTeam(f.data, matchKey, adamsTeam, QStringLiteral("Junior Air"),
                                      QStringLiteral("ADA"), {"1001", "1002", "1003"});
    // Saving stops at the second member, whose ten placements leave no room. The first member is
    // stored, while the second and the third are not placed and not written to the team.
    QCOMPARE(r.stoppedAt, 2);
    QCOMPARE(f.teamIds(adamsTeam), (QStringList{"1001", "", "", "", "", ""}));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{adamsId});
    QCOMPARE(f.placementFields(QStringLiteral("1002")), ten);
    QCOMPARE(f.placementFields(QStringLiteral("1003")), QStringList{});
}

void TestTeamPanels::replacedMemberLosesPlacement()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1002"), "Olsen Mara J", QStringLiteral("ADA"), {1});
    SaveTeam(f.data, matchKey, adamsTeam, QStringLiteral("Junior Air"), QStringLiteral("ADA"), {"1001"});
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{adamsId});
    // Saving the team without 1001 removes that entrant's placement, since it is no longer on the
    // team.
    SaveTeam(f.data, matchKey, adamsTeam, QStringLiteral("Junior Air"), QStringLiteral("ADA"), {"1002"});
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{});
    QCOMPARE(f.placementFields(QStringLiteral("1002")), QStringList{adamsId});
    // Moving to another position keeps the placement.
    SaveTeam(f.data, matchKey, adamsTeam, QStringLiteral("Junior Air"), QStringLiteral("ADA"), {"", "1002"});
    QCOMPARE(f.placementFields(QStringLiteral("1002")), QStringList{adamsId});
}

// Define Team Types ---------------------------------------------------------------------------

void TestTeamPanels::levelBeforeCreateUndone()
{
    Fixture f;
    auto panel = shown<TeamTypesPanel>(f);
    // Only levels the match uses are enabled; the match uses levels 1 and 3, so level 2 stays
    // disabled.
    auto* junior = child<QRadioButton>(panel.get(), QStringLiteral("level1"));
    QVERIFY(junior->isEnabled());
    QVERIFY(!child<QRadioButton>(panel.get(), QStringLiteral("level2"))->isEnabled());
    // Before createTeamType, a level click is undone: the button stays unchecked and no key is
    // formed.
    click(panel.get(), QStringLiteral("level1"));
    QVERIFY(!junior->isChecked());
    QVERIFY(box(panel.get(), QStringLiteral("teamTypeKey"))->text().isEmpty());
    QVERIFY(panel->currentKey().isEmpty());

    // Creating starts the key from the bare match key.
    click(panel.get(), QStringLiteral("createTeamType"));
    QCOMPARE(box(panel.get(), QStringLiteral("teamTypeKey"))->text(), matchKey);
    // The level click appends the level digit and the next free serial; serial 00001 of level 1 is
    // taken by the fixture, so 100002 follows.
    click(panel.get(), QStringLiteral("level1"));
    QVERIFY(junior->isChecked());
    QCOMPARE(box(panel.get(), QStringLiteral("teamTypeKey"))->text(), matchKey + "100002");
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestTeamPanels::teamTypeCreatedAndSaved()
{
    Fixture f;
    auto panel = shown<TeamTypesPanel>(f);
    // Spies count the signals emitted by saving.
    QSignalSpy changed(panel.get(), &TeamTypesPanel::matchChanged);
    QSignalSpy entry(panel.get(), &TeamTypesPanel::contestantEntryOpened);
    QCOMPARE(items(list(panel.get(), "eventList")), (QStringList{"01  Air Rifle", "02  Air Pistol", "03  Archery"}));
    QCOMPARE(items(list(panel.get(), "teamTypeList")), QStringList{juniorType + "  Junior Air"});
    auto* save = child<QPushButton>(panel.get(), QStringLiteral("saveTeamType"));
    // Saving and the second step stay disabled until a team type is created or selected.
    QVERIFY(!save->isEnabled());
    QVERIFY(!child<QWidget>(panel.get(), QStringLiteral("step2"))->isEnabled());

    click(panel.get(), QStringLiteral("createTeamType"));
    click(panel.get(), QStringLiteral("level3"));
    // Events are picked out of order, but the saved codes follow list order, giving 0103.
    clickLineOf(panel.get(), "eventList", QStringLiteral("03"));
    clickLineOf(panel.get(), "eventList", QStringLiteral("01"));
    // Levels clicked 3 then 1 are stored as 13.
    click(panel.get(), QStringLiteral("allowed3"));
    click(panel.get(), QStringLiteral("allowed1"));
    QVERIFY(!save->isEnabled());
    // An empty name keeps the cursor in its box.
    enter(panel.get(), QStringLiteral("teamTypeName"), QString());
    QVERIFY(box(panel.get(), QStringLiteral("teamTypeName"))->hasFocus());
    QVERIFY(!save->isEnabled());
    enter(panel.get(), QStringLiteral("teamTypeName"), QStringLiteral("Senior Mixed"));
    // A non-empty name enables saving and moves focus to the save button.
    QVERIFY(save->isEnabled());
    QVERIFY(save->hasFocus());
    click(panel.get(), QStringLiteral("saveTeamType"));

    // No level 3 type exists yet, so the first serial of level 3 is used.
    const QString key = matchKey + "300001";
    QVERIFY(f.data.FindRecord(core::Sstt, key));
    QCOMPARE(f.data.ReadField(core::Sstt, SsttField::Name), QStringLiteral("Senior Mixed"));
    QCOMPARE(f.data.ReadField(core::Sstt, SsttField::EventCodes), QStringLiteral("0103")); // list order
    QCOMPARE(f.data.ReadField(core::Sstt, SsttField::AllowedLevels), QStringLiteral("13"));
    QCOMPARE(items(list(panel.get(), "teamTypeList")),
             (QStringList{juniorType + "  Junior Air", key + "  Senior Mixed"}));
    // After saving, the form is reset: save is disabled, the key is cleared and the level is
    // unchecked.
    QVERIFY(!save->isEnabled());
    QVERIFY(box(panel.get(), QStringLiteral("teamTypeKey"))->text().isEmpty());
    QVERIFY(!child<QRadioButton>(panel.get(), QStringLiteral("level3"))->isChecked());
    // One save emits matchChanged once and opens contestant entry once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(entry.count(), 1);
}

void TestTeamPanels::selectedTeamTypeSavedUnderItsKey()
{
    Fixture f;
    auto panel = shown<TeamTypesPanel>(f);
    QSignalSpy entry(panel.get(), &TeamTypesPanel::contestantEntryOpened);
    clickLineOf(panel.get(), "teamTypeList", juniorType);
    // Selecting a saved type also opens contestant entry, not only saving a new one.
    QCOMPARE(entry.count(), 1);
    QCOMPARE(box(panel.get(), QStringLiteral("teamTypeKey"))->text(), juniorType);
    QVERIFY(child<QRadioButton>(panel.get(), QStringLiteral("level1"))->isChecked());
    QCOMPARE(box(panel.get(), QStringLiteral("teamTypeName"))->text(), QStringLiteral("Junior Air"));
    QStringList selected;
    for (QListWidgetItem* item : list(panel.get(), "eventList")->selectedItems())
        selected << item->text().left(2);
    // Sorted so the comparison does not depend on the order selectedItems returns.
    selected.sort();
    QCOMPARE(selected, (QStringList{"01", "02"}));
    QVERIFY(child<QCheckBox>(panel.get(), QStringLiteral("allowed1"))->isChecked());
    QVERIFY(!child<QCheckBox>(panel.get(), QStringLiteral("allowed3"))->isChecked());
    QVERIFY(child<QPushButton>(panel.get(), QStringLiteral("deleteTeamType"))->isEnabled());

    click(panel.get(), QStringLiteral("allowed3"));
    enter(panel.get(), QStringLiteral("teamTypeName"), QStringLiteral("Junior Open"));
    click(panel.get(), QStringLiteral("saveTeamType"));
    // Saving a selected type rewrites its record under the same key instead of adding a new one.
    QCOMPARE(f.keys(core::Sstt), QStringList{juniorType});
    f.data.FindRecord(core::Sstt, juniorType);
    QCOMPARE(f.data.ReadField(core::Sstt, SsttField::Name), QStringLiteral("Junior Open"));
    // The events are unchanged, while the added level 3 gives allowed levels 13.
    QCOMPARE(f.data.ReadField(core::Sstt, SsttField::EventCodes), QStringLiteral("0102"));
    QCOMPARE(f.data.ReadField(core::Sstt, SsttField::AllowedLevels), QStringLiteral("13"));
}

void TestTeamPanels::hundredthTeamTypeRefused()
{
    Fixture f;
    // Serials 2 through MaxTeamTypeSerial of level 1 are added; with the fixture's serial 1, every
    // level 1 number is in use.
    for (int serial = 2; serial <= MaxTeamTypeSerial; ++serial)
        f.add(core::Sstt, TeamTypeKey(matchKey, 1, serial), {{SsttField::Name, "Full"}});
    auto panel = shown<TeamTypesPanel>(f);
    click(panel.get(), QStringLiteral("createTeamType"));
    click(panel.get(), QStringLiteral("level1"));
    // The refusal text comes from TeamTypesFullMessage. The next check pins its exact wording for
    // level 1.
    QCOMPARE(f.env.dialogs.texts(), QStringList{TeamTypesFullMessage(1)});
    QCOMPARE(f.env.dialogs.texts().first(),
             QStringLiteral("All 99 team type numbers of level Junior (1000) are in use in this match.  No further "
                            "team type can be defined at this level."));
    // After the refusal the level is unchecked and the key stays the bare match key.
    QVERIFY(!child<QRadioButton>(panel.get(), QStringLiteral("level1"))->isChecked());
    QCOMPARE(box(panel.get(), QStringLiteral("teamTypeKey"))->text(), matchKey);

    // Whatever else is chosen, nothing can be saved without a level.
    clickLineOf(panel.get(), "eventList", QStringLiteral("01"));
    click(panel.get(), QStringLiteral("allowed1"));
    enter(panel.get(), QStringLiteral("teamTypeName"), QStringLiteral("One Too Many"));
    // Clicking the disabled button does nothing. The table still holds 1 plus MaxTeamTypeSerial
    // minus 1 keys, which equals MaxTeamTypeSerial.
    QVERIFY(!child<QPushButton>(panel.get(), QStringLiteral("saveTeamType"))->isEnabled());
    click(panel.get(), QStringLiteral("saveTeamType"));
    QCOMPARE(f.keys(core::Sstt).size(), MaxTeamTypeSerial);

    // Another level still has numbers.
    click(panel.get(), QStringLiteral("level3"));
    // Level 3 has no types yet, so its first serial is offered.
    QCOMPARE(box(panel.get(), QStringLiteral("teamTypeKey"))->text(), matchKey + "300001");
}

void TestTeamPanels::deleteTeamTypeKeepsTeams()
{
    Fixture f;
    // A team of the type is stored to show that deleting the type leaves its teams alone.
    f.add(core::Sstm, adamsTeam, {{SstmField::TeamTypeName, "Junior Air"}});
    auto panel = shown<TeamTypesPanel>(f);
    clickLineOf(panel.get(), "teamTypeList", juniorType);
    // The No answer applies to the confirmation of the first delete click, so the type survives
    // it.
    f.env.dialogs.answer(Dialogs::No);
    click(panel.get(), QStringLiteral("deleteTeamType"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm deleting Match Team Type record."});
    QCOMPARE(f.keys(core::Sstt), QStringList{juniorType});
    // With no answer set, the confirmation is accepted and the type is deleted.
    click(panel.get(), QStringLiteral("deleteTeamType"));
    QCOMPARE(f.keys(core::Sstt), QStringList{});
    QCOMPARE(f.keys(core::Sstm), QStringList{adamsTeam});
    QCOMPARE(items(list(panel.get(), "teamTypeList")), QStringList{});
    // Once the list is empty, nothing is selected and delete is disabled.
    QVERIFY(!child<QPushButton>(panel.get(), QStringLiteral("deleteTeamType"))->isEnabled());
}

// Fill Team -----------------------------------------------------------------------------------

void TestTeamPanels::teamTypeShowsItsPositions()
{
    Fixture f;
    // A level 3 type for event 03, which allows 2 members, contrasts with the junior type's four
    // positions.
    f.add(core::Sstt, matchKey + "300001",
          {{SsttField::Name, "Senior Archery"}, {SsttField::EventCodes, "03"}, {SsttField::AllowedLevels, "3"}});
    auto panel = shown<FillTeamPanel>(f);
    QCOMPARE(box(panel.get(), QStringLiteral("matchKey"))->text(), matchKey);
    QCOMPARE(box(panel.get(), QStringLiteral("matchTitle"))->text(), QStringLiteral("Spring Shoot"));
    QCOMPARE(positions(panel.get()), QStringList{});
    QVERIFY(child<QPushButton>(panel.get(), QStringLiteral("counties"))->isEnabled());

    clickLineOf(panel.get(), "teamTypeList", juniorType);
    QCOMPARE(positions(panel.get()), (QStringList{"", "", "", ""}));
    auto* junior = child<QLabel>(panel.get(), QStringLiteral("allowedLevel1"));
    // The label is the level name, its code in parentheses, then the match's minimum and maximum
    // age; it is enabled only when the selected type allows that level.
    QCOMPARE(junior->text(), QStringLiteral("Junior (1000)  [7 - 12]"));
    QVERIFY(junior->isEnabled());
    auto* senior = child<QLabel>(panel.get(), QStringLiteral("allowedLevel3"));
    QCOMPARE(senior->text(), QStringLiteral("Senior (3000)  [13 - 19]"));
    QVERIFY(!senior->isEnabled());
    // The match does not use level 2, so its range is shown with both ages blank.
    QCOMPARE(child<QLabel>(panel.get(), QStringLiteral("allowedLevel2"))->text(),
             QStringLiteral("Intermediate (2000)  [ - ]"));

    clickLineOf(panel.get(), "teamTypeList", matchKey + "300001");
    // Event 03 allows 2 members, so the senior type shows two positions and enables only the
    // senior label.
    QCOMPARE(positions(panel.get()), (QStringList{"", ""}));
    QVERIFY(senior->isEnabled());
    QVERIFY(!junior->isEnabled());
}

void TestTeamPanels::possibleMembersOfCountyAndGroup()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    // 1002 is registered only for event 3, which is outside the junior type, and 1003 belongs to
    // the group ABC.
    f.entrant(QStringLiteral("1002"), "Olsen Mara J", QStringLiteral("ADA"), {3});
    f.entrant(QStringLiteral("1003"), "Hill Tom", QStringLiteral("ABC"), {2}, "12");
    // A stored ADA team has 1001 in position 2 and 1009 in position 3; 1009 is no entrant of this
    // match.
    f.add(core::Sstm, adamsTeam, {{SstmField::memberContestId(2), "1001"}, {SstmField::memberContestId(3), "1009"}});
    auto panel = shown<FillTeamPanel>(f);
    openTeam(panel.get(), juniorType, QStringLiteral("ADA"));
    QCOMPARE(box(panel.get(), QStringLiteral("teamCode"))->text(), QStringLiteral("ADA"));
    QCOMPARE(items(list(panel.get(), "possibleMemberList")), QStringList{"1001  11  Carver Lena M"});
    // A stored ID that is no entrant of the match is not shown.
    QCOMPARE(positions(panel.get()), (QStringList{"", "1001 Carver Lena M", "", ""}));
    QVERIFY(child<QPushButton>(panel.get(), QStringLiteral("saveTeam"))->isEnabled());

    // Switching to groups lists group codes in sourceList and shows the active choice with a bold
    // button.
    click(panel.get(), QStringLiteral("groups"));
    QCOMPARE(items(list(panel.get(), "sourceList")), QStringList{"ABC Archers"});
    QVERIFY(child<QPushButton>(panel.get(), QStringLiteral("groups"))->font().bold());
    QVERIFY(!child<QPushButton>(panel.get(), QStringLiteral("counties"))->font().bold());
    clickLineOf(panel.get(), "sourceList", QStringLiteral("ABC"));
    // A group team key is the type key followed by the group code.
    QCOMPARE(panel->teamKey(), juniorType + "ABC");
    QCOMPARE(items(list(panel.get(), "possibleMemberList")), QStringList{"1003  12  Hill Tom"});
    // No team is stored for ABC, so every position starts blank.
    QCOMPARE(positions(panel.get()), (QStringList{"", "", "", ""}));

    // Clearing resets the code and member list and disables both itself and saving.
    click(panel.get(), QStringLiteral("clearSelections"));
    QCOMPARE(items(list(panel.get(), "possibleMemberList")), QStringList{});
    QVERIFY(box(panel.get(), QStringLiteral("teamCode"))->text().isEmpty());
    QVERIFY(!child<QPushButton>(panel.get(), QStringLiteral("clearSelections"))->isEnabled());
    QVERIFY(!child<QPushButton>(panel.get(), QStringLiteral("saveTeam"))->isEnabled());
}

void TestTeamPanels::alreadyOnTeamRefused()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    auto panel = shown<FillTeamPanel>(f);
    openTeam(panel.get(), juniorType, QStringLiteral("ADA"));
    place(panel.get(), QStringLiteral("1001"), 1);
    // A member placed on screen is shown with two spaces before the name, while a member loaded
    // from a stored team is shown with one.
    QCOMPARE(positions(panel.get()), (QStringList{"1001  Carver Lena M", "", "", ""}));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // Placing an entrant already on the team raises an error with one beep and clears the pending
    // entrant.
    place(panel.get(), QStringLiteral("1001"), 3);
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Error - Selected Contestant is already on the current team!"});
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Error);
    QCOMPARE(f.env.dialogs.beeps, 1);
    QVERIFY(panel->pendingContestId().isEmpty());
    // The click on position c) found nothing to place (and nothing to remove).
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QCOMPARE(positions(panel.get()), (QStringList{"1001  Carver Lena M", "", "", ""}));
}

void TestTeamPanels::otherTeamsListedBeforePlacing()
{
    Fixture f;
    // A second junior type supplies the type name shown for the entrant's other placements.
    f.add(core::Sstt, matchKey + "100002", {{SsttField::Name, "Junior Pistol"}});
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    // The first field is blank, and the two other placements are for BUF and ABC teams of the
    // second type.
    f.placements(QStringLiteral("1001"), {"", "100002BUF", "100002ABC"});
    auto panel = shown<FillTeamPanel>(f);
    openTeam(panel.get(), juniorType, QStringLiteral("ADA"));
    f.env.dialogs.answer(Dialogs::No);
    clickLineOf(panel.get(), "possibleMemberList", QStringLiteral("1001"));
    // Each other placement gives one line with a code name, two spaces and the type name. The
    // blank field is skipped, and the ABC placement yields an empty name before the type.
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{"Contestant's Current Team Assignment List:\r\rBuffalo  Junior Pistol\r  Junior Pistol\r\r"
                         "Continue with team assignment?"});
    QCOMPARE(f.env.dialogs.shown.first().buttons, Dialogs::Ok | Dialogs::No);
    // Answering No leaves nothing pending, so the following position click places no one.
    QVERIFY(panel->pendingContestId().isEmpty());
    click(panel.get(), QStringLiteral("position1"));
    QCOMPARE(positions(panel.get()), (QStringList{"", "", "", ""}));

    // With no answer set, the dialog is accepted and 1001 becomes pending.
    clickLineOf(panel.get(), "possibleMemberList", QStringLiteral("1001"));
    QCOMPARE(panel->pendingContestId(), QStringLiteral("1001"));
    click(panel.get(), QStringLiteral("position2"));
    QCOMPARE(positions(panel.get()), (QStringList{"", "1001  Carver Lena M", "", ""}));
}

void TestTeamPanels::removingMemberFromPosition()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    // Two placements for the ADA team and one stored team position let the removal show that it
    // clears only one field.
    f.placements(QStringLiteral("1001"), {"300001ADA", adamsId, adamsId});
    f.add(core::Sstm, adamsTeam, {{SstmField::memberContestId(1), "1001"}});
    auto panel = shown<FillTeamPanel>(f);
    openTeam(panel.get(), juniorType, QStringLiteral("ADA"));
    f.env.dialogs.answer(Dialogs::No);
    // Clicking an occupied position with no one pending asks whether to remove the member; No
    // keeps both the position and the placements.
    click(panel.get(), QStringLiteral("position1"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Remove this Member from the team?"});
    QCOMPARE(positions(panel.get()), (QStringList{"1001 Carver Lena M", "", "", ""}));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), (QStringList{"300001ADA", adamsId, adamsId}));
    // The accepted removal empties the position and blanks only the first matching placement, at
    // once and without a save.
    click(panel.get(), QStringLiteral("position1"));
    QCOMPARE(positions(panel.get()), (QStringList{"", "", "", ""}));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), (QStringList{"300001ADA", "", adamsId}));
}

void TestTeamPanels::savingTeamTwiceOnScreen()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1002"), "Olsen Mara J", QStringLiteral("ADA"), {2});
    auto panel = shown<FillTeamPanel>(f);
    QSignalSpy changed(panel.get(), &FillTeamPanel::matchChanged);
    openTeam(panel.get(), juniorType, QStringLiteral("ADA"));
    place(panel.get(), QStringLiteral("1001"), 1);
    place(panel.get(), QStringLiteral("1002"), 4);
    // Saving stores positions 1 and 4, clears the screen, disables save and emits matchChanged
    // once.
    click(panel.get(), QStringLiteral("saveTeam"));
    QCOMPARE(f.teamIds(adamsTeam), (QStringList{"1001", "", "", "1002", "", ""}));
    QCOMPARE(positions(panel.get()), (QStringList{"", "", "", ""}));
    QCOMPARE(items(list(panel.get(), "possibleMemberList")), QStringList{});
    QVERIFY(!child<QPushButton>(panel.get(), QStringLiteral("saveTeam"))->isEnabled());
    QCOMPARE(changed.count(), 1);

    // Picking ADA again reloads the stored team, shown in the one-space format of loaded members.
    clickLineOf(panel.get(), "sourceList", QStringLiteral("ADA"));
    QCOMPARE(positions(panel.get()), (QStringList{"1001 Carver Lena M", "", "", "1002 Olsen Mara J"}));
    // Saving the unchanged team again adds no second placement and raises no dialog.
    click(panel.get(), QStringLiteral("saveTeam"));
    QCOMPARE(f.teamIds(adamsTeam), (QStringList{"1001", "", "", "1002", "", ""}));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{adamsId});
    QCOMPARE(f.placementFields(QStringLiteral("1002")), QStringList{adamsId});
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestTeamPanels::tenPlacementWarningStopsSaving()
{
    Fixture f;
    f.entrant(QStringLiteral("1001"), "Carver Lena M", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1002"), "Olsen Mara J", QStringLiteral("ADA"), {1});
    f.entrant(QStringLiteral("1003"), "Young Ben", QStringLiteral("ADA"), {1});
    QStringList ten;
    for (int k = 1; k <= 10; ++k)
        ten << QStringLiteral("3000%1BUF").arg(k, 2, 10, QLatin1Char('0'));
    f.placements(QStringLiteral("1002"), ten);
    auto panel = shown<FillTeamPanel>(f);
    openTeam(panel.get(), juniorType, QStringLiteral("ADA"));
    place(panel.get(), QStringLiteral("1001"), 1);
    f.env.dialogs.answer(Dialogs::Ok); // continue although 1002 is on ten teams
    place(panel.get(), QStringLiteral("1002"), 2);
    place(panel.get(), QStringLiteral("1003"), 3);
    // Clears the dialogs raised while placing, so only the save's warning is counted.
    f.env.dialogs.clear();
    click(panel.get(), QStringLiteral("saveTeam"));
    // The save stops at 1002 just as SaveTeam does: 1001 is stored, and neither 1002 nor 1003 is.
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Selected Contestant has exceeded the allowed number of Team placements"});
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Warning);
    QCOMPARE(f.teamIds(adamsTeam), (QStringList{"1001", "", "", "", "", ""}));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{adamsId});
    QCOMPARE(f.placementFields(QStringLiteral("1002")), ten);
    QCOMPARE(f.placementFields(QStringLiteral("1003")), QStringList{});
    // The team stays on the screen: taking 1002 off and saving again stores the rest.
    QCOMPARE(positions(panel.get()),
             (QStringList{"1001  Carver Lena M", "1002  Olsen Mara J", "1003  Young Ben", ""}));
    f.env.dialogs.clear();
    // With no answer set, the removal question is accepted and 1002 leaves position 2; its ten
    // placements hold no ADA team, so none of them change.
    click(panel.get(), QStringLiteral("position2"));
    click(panel.get(), QStringLiteral("saveTeam"));
    // Only the removal question appears, so the second save stores 1001 and 1003 without a
    // warning.
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Remove this Member from the team?"});
    QCOMPARE(f.teamIds(adamsTeam), (QStringList{"1001", "", "1003", "", "", ""}));
    QCOMPARE(f.placementFields(QStringLiteral("1001")), QStringList{adamsId});
    QCOMPARE(f.placementFields(QStringLiteral("1003")), QStringList{adamsId});
    QCOMPARE(f.placementFields(QStringLiteral("1002")), ten);
}

// In a match with teams, entrants come after the team types: a saved or selected team type opens
// contestant entry, which selecting the match again sets from what the match holds.
void TestTeamPanels::teamTypeOpensContestantEntry()
{
    Fixture f;
    core::Screens screens(f.program);
    ShootingWindow window(screens);
    QVERIFY(showActive(&window));
    // Menu items are QAction children of the window, found by object name.
    const auto item = [&](const char* name) { return child<QAction>(&window, QString::fromLatin1(name)); };
    // The match is loaded into the window's own copy, and matchChanged then sets the menu from it:
    // fill teams is enabled and contestant entry is not.
    QVERIFY(ReadMatch(f.data, matchKey, window.match()));
    window.matchChanged();
    QVERIFY(item("fillTeamsItem")->isEnabled());
    QVERIFY(!item("contestantEntryItem")->isEnabled());

    // Triggering the menu item makes the team types panel the stacked widget's current page.
    item("defineTeamTypesItem")->trigger();
    QWidget* types = window.panels()->currentWidget();
    QCOMPARE(types->objectName(), QStringLiteral("teamTypesPanel"));
    // Selecting a team type enables contestant entry.
    clickLineOf(types, "teamTypeList", juniorType);
    QVERIFY(item("contestantEntryItem")->isEnabled());

    item("fillTeamsItem")->trigger();
    QCOMPARE(window.panels()->currentWidget()->objectName(), QStringLiteral("fillTeamPanel"));
    // Switching to the fill team panel leaves contestant entry enabled.
    QVERIFY(item("contestantEntryItem")->isEnabled());

    item("matchesItem")->trigger();
    QWidget* matches = window.panels()->currentWidget();
    click(matches, QStringLiteral("listMatches"));
    clickLineOf(matches, "matchList", matchKey);
    // Selecting the match again from the match list disables contestant entry again, while fill
    // teams stays enabled.
    QVERIFY(!item("contestantEntryItem")->isEnabled());
    QVERIFY(item("fillTeamsItem")->isEnabled());
}

// QTEST_MAIN supplies main() with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTeamPanels)
#include "tst_teampanels.moc"
