/*
 * Tests the record layer of shooting matches. It covers reading a match and deleting a match or
 * one entrant along with every record keyed under it, handing out contest IDs, deciding which
 * menus open, age/grade defaults and level tests, and finding the match that uses an event or
 * group. One keystest Fixture is created for the whole run and cleared before each test, so every
 * test starts from an empty store. The keys match and other come from the fixture; records of
 * other show that each operation stays inside one match. The last test checks each field constant
 * against its column name in the table layout.
 */
#include "keysfixture.h"

using namespace keystest;

class TestShootingRecords : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is built once and reused; init empties it, so tests cannot see each other's
    // records.
    void initTestCase() { m_fixture = std::make_unique<Fixture>(); }
    void init() { m_fixture->clear(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void readMatch();
    void deleteMatch();
    void deleteLargeMatch();
    void deleteEntrant();
    void assignContestId_data();
    void assignContestId();
    void menus_data();
    void menus();
    void ageGradeDefaults();
    void matchUsingEventOrGroup();
    void levelTest_data();
    void levelTest();
    void fieldMapsMatchTheLayouts_data();
    void fieldMapsMatchTheLayouts();

private:
    std::unique_ptr<Fixture> m_fixture;
};

void TestShootingRecords::readMatch()
{
    Fixture& f = *m_fixture;
    // Levels 1 and 6 and event 2 are marked used; ParticipantType "2" should read as
    // IndividualsOnly.
    f.add(core::Matc, match, {{MatcField::Title, QStringLiteral("County Air Rifle")},
                              {MatcField::Date, QStringLiteral("12/08/06")},
                              {MatcField::Location, QStringLiteral("Fairgrounds")},
                              {MatcField::levelUsed(1), QStringLiteral("1")},
                              {MatcField::levelUsed(6), QStringLiteral("1")},
                              {MatcField::eventUsed(2), QStringLiteral("2")},
                              {MatcField::UseAge, QStringLiteral("1")},
                              {MatcField::minimum(1), QStringLiteral("7")},
                              {MatcField::maximum(1), QStringLiteral("12")},
                              {MatcField::maximum(6), QStringLiteral("99")},
                              {MatcField::ParticipantType, QStringLiteral("2")}});
    Match m;
    QVERIFY(ReadMatch(f.data, match, m));
    QCOMPARE(m.title, QStringLiteral("County Air Rifle"));
    QCOMPARE(m.location, QStringLiteral("Fairgrounds"));
    // Only the levels set above are marked used; level 2 is not.
    QVERIFY(m.levels[1] && !m.levels[2] && m.levels[6]);
    // Event 2's stored value "2" counts as used.
    QVERIFY(m.events[2] && !m.events[1]);
    QVERIFY(m.useAge);
    QCOMPARE(m.minimum[1], 7);
    QCOMPARE(m.maximum[1], 12);
    QCOMPARE(m.maximum[6], 99);
    QCOMPARE(m.participantType, int(IndividualsOnly));
    // The same Match that was just read successfully is reused, so an empty key shows that a
    // failed read clears it.
    QVERIFY(!ReadMatch(f.data, other, m));
    QVERIFY(m.key.isEmpty());
}

void TestShootingRecords::deleteMatch()
{
    Fixture& f = *m_fixture;
    // The six tables whose records are keyed under a match and must go with it.
    const int matchTables[] = {core::Memb, core::Tran, core::Sstt, core::Sstm, core::Ssaw, core::Sscs};
    // Both matches get the same records in every table, so a deletion that strays outside match
    // would remove some of other's.
    for (const QString& m : {match, other}) {
        f.add(core::Matc, m);
        f.add(core::Memb, EntrantKey(m, QStringLiteral("1001")));
        f.add(core::Memb, EntrantKey(m, QStringLiteral("2001")));
        f.add(core::Tran, TranslationKey(m, QStringLiteral("XYZ0001")), {{TranField::ContestId, QStringLiteral("1001")}});
        f.add(core::Tran, TranslationKey(m, QStringLiteral("ABC0001")), {{TranField::ContestId, QStringLiteral("2001")}});
        f.add(core::Sstt, TeamTypeKey(m, 1, 1));
        f.add(core::Sstm, TeamKey(TeamTypeKey(m, 1, 1), QStringLiteral("XYZ")));
        f.add(core::Ssaw, AwardKey(m, IndividualAward, 1));
        f.add(core::Ssaw, AwardKey(m, SpecialAward, 1));
        f.add(core::Sscs, ScoreKey(m, QStringLiteral("01"), QStringLiteral("1001")));
        f.add(core::Sscs, ScoreKey(m, QStringLiteral("02"), QStringLiteral("2001")));
    }
    f.add(core::Memb, QStringLiteral("ss120806013001")); // its key typed in another case
    // Shared records whose keys could pass for match records if compared loosely.
    f.add(core::Even, QStringLiteral("01"));
    f.add(core::Grou, QStringLiteral("ABC"));
    f.add(core::Gids, QStringLiteral("ABC0001"));
    f.add(core::Smid, QStringLiteral("XYZ0001"));
    f.add(core::Scou, QStringLiteral("XYZ"));
    f.add(core::Matc, QStringLiteral("SS120806011")); // not a match key, never a prefix match

    // Deletes match and everything keyed under it.
    DeleteMatch(f.data, match);

    QVERIFY(!f.data.FindRecord(core::Matc, match));
    for (int table : matchTables) {
        for (const QString& key : f.keys(table))
            QVERIFY2(!BelongsToMatch(key, match), qPrintable(key));
        // Every table must still hold records of other.
        QVERIFY2(!f.keys(table).filter(other).isEmpty(), qPrintable(core::slotLabel(table)));
    }
    // Only other's two entrants remain, so the key typed in another case was removed with the
    // match.
    QCOMPARE(f.keys(core::Memb).size(), 2);
    // The key that merely starts with the match key survives; the remaining keys come back in this
    // order.
    QCOMPARE(f.keys(core::Matc), QStringList({QStringLiteral("SS120806011"), other}));
    QCOMPARE(f.keys(core::Even), QStringList({QStringLiteral("01")}));
    QCOMPARE(f.keys(core::Grou), QStringList({QStringLiteral("ABC")}));
    QCOMPARE(f.keys(core::Gids), QStringList({QStringLiteral("ABC0001")}));
    QCOMPARE(f.keys(core::Smid), QStringList({QStringLiteral("XYZ0001")}));
    QCOMPARE(f.keys(core::Scou), QStringList({QStringLiteral("XYZ")}));
}

void TestShootingRecords::deleteLargeMatch()
{
    // More score records than a 10,000-key collection holds.
    Fixture& f = *m_fixture;
    // 11 events times 1000 entrants gives 11,000 score records of match.
    constexpr int events = 11, entrants = 1000;
    {
        // The adds go through a Batch that is committed once after the last add.
        core::DataMaster::Batch batch(f.data);
        f.add(core::Matc, match);
        for (int e = 1; e <= events; ++e)
            for (int n = 1; n <= entrants; ++n)
                f.data.AddRecord(core::Sscs, ScoreKey(match, EventCode(e), ContestId(1 + n / 1000, n % 1000 + 1)));
        // One score record of other, which must be the only one left.
        f.data.AddRecord(core::Sscs, ScoreKey(other, EventCode(1), ContestId(1, 1)));
        batch.commit();
    }
    // 11 × 1000 + 1 = 11,001.
    QCOMPARE(f.data.RecordCount(core::Sscs), events * entrants + 1);

    DeleteMatch(f.data, match);

    QCOMPARE(f.keys(core::Sscs), QStringList({ScoreKey(other, EventCode(1), ContestId(1, 1))}));
}

void TestShootingRecords::deleteEntrant()
{
    Fixture& f = *m_fixture;
    f.add(core::Memb, EntrantKey(match, QStringLiteral("1001")));
    f.add(core::Memb, EntrantKey(match, QStringLiteral("1002")));
    f.add(core::Memb, EntrantKey(other, QStringLiteral("1001")));
    f.add(core::Tran, TranslationKey(match, QStringLiteral("XYZ0001")), {{TranField::ContestId, QStringLiteral("1001")}});
    f.add(core::Tran, TranslationKey(match, QStringLiteral("XYZ0002")), {{TranField::ContestId, QStringLiteral("1002")}});
    f.add(core::Tran, TranslationKey(other, QStringLiteral("XYZ0001")), {{TranField::ContestId, QStringLiteral("1001")}});
    // Scores of both entrants in both events for each match, eight in all.
    for (const QString& m : {match, other})
        for (const char* e : {"01", "02"})
            for (const char* id : {"1001", "1002"})
                f.add(core::Sscs, ScoreKey(m, QString::fromLatin1(e), QString::fromLatin1(id)));
    f.add(core::Smid, QStringLiteral("XYZ0001"));
    const QString team = match + QStringLiteral("100001XYZ");
    f.add(core::Sstm, team, {{SstmField::memberContestId(1), QStringLiteral("1002")},
                             {SstmField::memberContestId(2), QStringLiteral("1001")}});
    const QString otherTeam = other + QStringLiteral("100001XYZ");
    f.add(core::Sstm, otherTeam, {{SstmField::memberContestId(1), QStringLiteral("1001")}});

    // The member's key is passed along with the contest ID so that its translation record can be
    // removed.
    DeleteEntrant(f.data, match, QStringLiteral("1001"), QStringLiteral("XYZ0001"));

    // Only 1001 of match is gone; other's 1001 remains.
    QCOMPARE(f.keys(core::Memb), QStringList({EntrantKey(match, QStringLiteral("1002")),
                                              EntrantKey(other, QStringLiteral("1001"))}));
    QCOMPARE(f.keys(core::Tran), QStringList({TranslationKey(match, QStringLiteral("XYZ0002")),
                                              TranslationKey(other, QStringLiteral("XYZ0001"))}));
    // Left are match's two scores for 1002 and all four of other's.
    QCOMPARE(f.keys(core::Sscs),
             QStringList({QStringLiteral("SS12080601011002"), QStringLiteral("SS12080601021002"),
                          QStringLiteral("SS12080602011001"), QStringLiteral("SS12080602011002"),
                          QStringLiteral("SS12080602021001"), QStringLiteral("SS12080602021002")}));
    // The member's support record is kept, even though its translation in match was deleted.
    QCOMPARE(f.keys(core::Smid), QStringList({QStringLiteral("XYZ0001")}));
    // Its place on a team of the match is emptied, so the ID can be given again safely.
    f.data.FindRecord(core::Sstm, team);
    // The other position of the team keeps its member.
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::memberContestId(1)), QStringLiteral("1002"));
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::memberContestId(2)), QString());
    f.data.FindRecord(core::Sstm, otherTeam);
    // The other match's team still holds 1001.
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::memberContestId(1)), QStringLiteral("1001"));
}

void TestShootingRecords::assignContestId_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("translated"); // the member's contest ID in Tran; "-" none
    QTest::addColumn<QStringList>("entrants");
    QTest::addColumn<QString>("expected");   // empty: refused
    // With no entrants, level 1 starts at 1001.
    QTest::newRow("first entrant") << 1 << "-" << QStringList() << "1001";
    // The next number after the highest existing ID of that level.
    QTest::newRow("next of the level") << 2 << "-" << split("1001,2001,2002") << "2003";
    // A member already translated keeps its ID, even when it was given at another level.
    QTest::newRow("translation reused at another level") << 1 << "3002" << split("1001,3002") << "3002";
    QTest::newRow("translation without its entrant") << 1 << "3002" << split("1001") << "3002";
    // An empty stored ID counts as none, so a new ID is handed out.
    QTest::newRow("translation without an ID") << 1 << "" << split("1001") << "1002";
    // With 1999 present, level 1 has no ID left to give.
    QTest::newRow("level full") << 1 << "-" << split("1999") << "";
}

void TestShootingRecords::assignContestId()
{
    QFETCH(int, level);
    QFETCH(QString, translated);
    QFETCH(QStringList, entrants);
    QFETCH(QString, expected);
    Fixture& f = *m_fixture;
    const QString member = QStringLiteral("XYZ0007");
    f.add(core::Matc, match);
    for (const QString& id : entrants)
        f.add(core::Memb, EntrantKey(match, id));
    // A "-" row adds no translation record at all, while an empty string stores an empty ID.
    if (translated != QLatin1String("-"))
        f.add(core::Tran, TranslationKey(match, member), {{TranField::ContestId, translated}});
    const QStringList entrantsBefore = f.keys(core::Memb);
    const QStringList translationsBefore = f.keys(core::Tran);

    // A refusal comes back as no value and reads here as the empty string.
    QCOMPARE(AssignContestId(f.data, match, member, level).value_or(QString()), expected);

    // A refusal must leave both tables exactly as they were.
    if (expected.isEmpty()) {
        QCOMPARE(f.keys(core::Memb), entrantsBefore);
        QCOMPARE(f.keys(core::Tran), translationsBefore);
        return;
    }
    QVERIFY(f.data.FindRecord(core::Memb, EntrantKey(match, expected)));
    QVERIFY(f.data.FindRecord(core::Tran, TranslationKey(match, member)));
    QCOMPARE(f.data.ReadField(core::Tran, TranField::ContestId), expected);
    // Exactly one translation exists afterwards, so an existing one is reused rather than added
    // again.
    QCOMPARE(f.keys(core::Tran).size(), 1);
}

void TestShootingRecords::menus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("present"); // t team types, e entrants, m teams, s scores
    QTest::addColumn<QString>("open");    // define, fill, entry, awards/scoring, results
    // Type 1 with nothing stored opens only define; type 2 opens only entry.
    QTest::newRow("new, teams") << 1 << "" << "D----";
    QTest::newRow("new, individuals") << 2 << "" << "--E--";
    QTest::newRow("no type") << 0 << "" << "-----";
    QTest::newRow("team types") << 1 << "t" << "DF---";
    QTest::newRow("entrants, teams") << 1 << "te" << "DFE--";
    QTest::newRow("teams filled") << 1 << "tem" << "DFEA-";
    QTest::newRow("entrants, individuals") << 2 << "e" << "--EA-";
    // Team types and teams give fill and entry under type 2, but no awards without entrants.
    QTest::newRow("teams without type 1") << 2 << "tm" << "-FE--";
    QTest::newRow("scored") << 1 << "tems" << "DFEAR";
}

void TestShootingRecords::menus()
{
    QFETCH(int, type);
    QFETCH(QString, present);
    QFETCH(QString, open);
    Fixture& f = *m_fixture;
    f.add(core::Matc, match);
    if (present.contains(QLatin1Char('t')))
        f.add(core::Sstt, TeamTypeKey(match, 1, 1));
    if (present.contains(QLatin1Char('e')))
        f.add(core::Memb, EntrantKey(match, QStringLiteral("1001")));
    if (present.contains(QLatin1Char('m')))
        f.add(core::Sstm, TeamKey(TeamTypeKey(match, 1, 1), QStringLiteral("XYZ")));
    if (present.contains(QLatin1Char('s')))
        f.add(core::Sscs, ScoreKey(match, QStringLiteral("01"), QStringLiteral("1001")));
    // Another match's records open nothing.
    f.add(core::Sscs, ScoreKey(other, QStringLiteral("01"), QStringLiteral("1001")));
    f.add(core::Sstt, TeamTypeKey(other, 1, 1));
    const MatchMenus m = MenusFor(type, ReadMatchPresence(f.data, match));
    // Each menu becomes its letter when open or '-' when not, in the column order given for open.
    const auto flag = [](bool on, char c) { return on ? QLatin1Char(c) : QLatin1Char('-'); };
    const QString result = QString() + flag(m.defineTeamTypes, 'D') + flag(m.fillTeams, 'F') +
                           flag(m.contestantEntry, 'E') + flag(m.awardsAndScoring, 'A') + flag(m.results, 'R');
    QCOMPARE(result, open);
}

void TestShootingRecords::ageGradeDefaults()
{
    // true picks age ranges and false picks grade ranges; level 6 by age and level 5 by grade give
    // (0, 0).
    QCOMPARE(AgeGradeDefault(true, 1), std::make_pair(7, 12));
    QCOMPARE(AgeGradeDefault(true, 5), std::make_pair(20, 99));
    QCOMPARE(AgeGradeDefault(true, 6), std::make_pair(0, 0));
    QCOMPARE(AgeGradeDefault(false, 2), std::make_pair(9, 12));
    QCOMPARE(AgeGradeDefault(false, 4), std::make_pair(5, 6));
    QCOMPARE(AgeGradeDefault(false, 5), std::make_pair(0, 0));
}

void TestShootingRecords::matchUsingEventOrGroup()
{
    Fixture& f = *m_fixture;
    // The value "1" marks event 1 used by match.
    f.add(core::Matc, match, {{MatcField::eventUsed(1), QStringLiteral("1")}});
    // For other, "0" leaves event 1 unused and "2" marks event 2 used, so event 01 points only to
    // match.
    f.add(core::Matc, other, {{MatcField::eventUsed(1), QStringLiteral("0")},
                              {MatcField::eventUsed(2), QStringLiteral("2")}});
    f.add(core::Even, QStringLiteral("01"));
    f.add(core::Even, QStringLiteral("02"));
    f.add(core::Even, QStringLiteral("03"));
    f.add(core::Even, QStringLiteral("41"));
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("01")), match);
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("02")), other);
    // Event 03 is marked in no match, so the result is empty.
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("03")), QString());
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("41")), QString());

    f.add(core::Grou, QStringLiteral("ABC"));
    f.add(core::Grou, QStringLiteral("DEF"));
    f.add(core::Gids, QStringLiteral("ABC0001"));
    f.add(core::Gids, QStringLiteral("DEF0001"));
    f.add(core::Smid, QStringLiteral("DEF0002")); // a county with the group's code
    // The translation of member ABC0001 puts group ABC in other.
    f.add(core::Tran, TranslationKey(other, QStringLiteral("ABC0001")), {{TranField::ContestId, QStringLiteral("1001")}});
    // DEF0002 belongs to a county (Smid), not to group DEF, so this does not make DEF used.
    f.add(core::Tran, TranslationKey(match, QStringLiteral("DEF0002")), {{TranField::ContestId, QStringLiteral("1001")}});
    QCOMPARE(MatchUsingGroup(f.data, QStringLiteral("ABC")), other);
    QCOMPARE(MatchUsingGroup(f.data, QStringLiteral("DEF")), QString());
    // The member left the group, but its entrant is still in the match.
    f.data.DeleteRecord(core::Gids, QStringLiteral("ABC0001"));
    // The lookup still finds other after the member's group record is gone.
    QCOMPARE(MatchUsingGroup(f.data, QStringLiteral("ABC")), other);
}

void TestShootingRecords::levelTest_data()
{
    QTest::addColumn<bool>("useAge");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("passes");
    // Junior 7..12 by age or 7..9 by grade; Senior 13..19 or 10..12.
    QTest::newRow("age inside") << true << 1 << "10" << "99" << true;
    QTest::newRow("age at the minimum") << true << 1 << "7" << "" << true;
    QTest::newRow("age at the maximum") << true << 1 << "12" << "" << true;
    // Age 13 is above Junior's 12, while grade 8 would have passed on the grade basis.
    QTest::newRow("age above") << true << 1 << "13" << "8" << false;
    // Grade 8 lies within 7..9, so the age of 13 does not matter.
    QTest::newRow("grade basis reads the grade") << false << 1 << "13" << "8" << true;
    QTest::newRow("grade above") << false << 1 << "8" << "10" << false;
    QTest::newRow("senior by age") << true << 3 << "19" << "" << true;
    QTest::newRow("no age is 0") << true << 1 << "" << "8" << false;
    // A grade of a single space counts as blank.
    QTest::newRow("no grade is 0") << false << 3 << "15" << " " << false;
    QTest::newRow("neither age nor grade") << false << 1 << "" << "" << false;
    // Level 7 passes whatever the age and grade.
    QTest::newRow("all levels") << true << 7 << "" << "" << true;
}

void TestShootingRecords::levelTest()
{
    QFETCH(bool, useAge);
    QFETCH(int, level);
    QFETCH(QString, age);
    QFETCH(QString, grade);
    QFETCH(bool, passes);
    Match m;
    m.useAge = useAge;
    m.minimum[1] = 7;
    // Each basis uses its own range: Junior 7..12 by age or 7..9 by grade, and Senior 13..19 or
    // 10..12.
    m.maximum[1] = useAge ? 12 : 9;
    m.minimum[3] = useAge ? 13 : 10;
    m.maximum[3] = useAge ? 19 : 12;
    QCOMPARE(PassesLevelTest(m, level, age, grade), passes);
    // With support data a group member is tested the same way, unless it lacks the value the
    // match compares (both are optional for it): then its stored level decides.
    const bool blank = (useAge ? age : grade).trimmed().isEmpty();
    QCOMPARE(GroupMemberPassesLevelTest(m, level, age, grade, level, true), blank || passes);
    QCOMPARE(GroupMemberPassesLevelTest(m, level, age, grade, level == 1 ? 2 : 1, true), blank ? level == 7 : passes);
    // Without support data only the stored level counts.
    QVERIFY(GroupMemberPassesLevelTest(m, level, age, grade, level, false));
    QCOMPARE(GroupMemberPassesLevelTest(m, level, age, grade, level == 1 ? 2 : 1, false), level == 7);
}

void TestShootingRecords::fieldMapsMatchTheLayouts_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("Even X's") << int(core::Even) << EvenField::CountsXs << "CountsXs";
    QTest::newRow("Even score name 12") << int(core::Even) << EvenField::scoreName(12) << "ScoreName12";
    QTest::newRow("Even total") << int(core::Even) << EvenField::MaxTotalScore << "MaxTotalScore";
    // Level 6's used flag is named IndividualUsed, not by number.
    QTest::newRow("Matc Individual") << int(core::Matc) << MatcField::levelUsed(6) << "IndividualUsed";
    QTest::newRow("Matc event 40") << int(core::Matc) << MatcField::eventUsed(40) << "EventUsed40";
    QTest::newRow("Matc use age") << int(core::Matc) << MatcField::UseAge << "UseAge";
    QTest::newRow("Matc Junior min") << int(core::Matc) << MatcField::minimum(1) << "JuniorMinimum";
    QTest::newRow("Matc Individual max") << int(core::Matc) << MatcField::maximum(6) << "IndividualMaximum";
    QTest::newRow("Matc participants") << int(core::Matc) << MatcField::ParticipantType << "ParticipantType";
    QTest::newRow("Memb grade") << int(core::Memb) << MembField::Grade << "Grade";
    // Team placement numbers are padded to two digits, while member contest ID positions are not.
    QTest::newRow("Memb team 1") << int(core::Memb) << MembField::teamPlacement(1) << "TeamPlacement01";
    QTest::newRow("Memb team 10") << int(core::Memb) << MembField::teamPlacement(10) << "TeamPlacement10";
    QTest::newRow("Memb event 1") << int(core::Memb) << MembField::eventRegistered(1) << "EventRegistered01";
    QTest::newRow("Memb event 40") << int(core::Memb) << MembField::eventRegistered(40) << "EventRegistered40";
    QTest::newRow("Tran ID") << int(core::Tran) << TranField::ContestId << "ContestId";
    QTest::newRow("Sstt levels") << int(core::Sstt) << SsttField::AllowedLevels << "AllowedLevels";
    QTest::newRow("Sstm code") << int(core::Sstm) << SstmField::CountyOrGroup << "CountyOrGroupCode";
    QTest::newRow("Sstm position a") << int(core::Sstm) << SstmField::memberContestId(1) << "MemberContestId1";
    QTest::newRow("Sstm position f") << int(core::Sstm) << SstmField::memberContestId(6) << "MemberContestId6";
    QTest::newRow("Ssaw team type") << int(core::Ssaw) << SsawField::TeamTypePart << "TeamTypePart";
    QTest::newRow("Sscs score 12") << int(core::Sscs) << SscsField::score(12) << "Score12";
    QTest::newRow("Sscs X 1") << int(core::Sscs) << SscsField::xCount(1) << "XCount01";
    QTest::newRow("Sscs X 12") << int(core::Sscs) << SscsField::xCount(12) << "XCount12";
    QTest::newRow("Grou name") << int(core::Grou) << GrouField::Name << "GroupName";
    QTest::newRow("Grou serial") << int(core::Grou) << GrouField::NextMemberSerial << "NextMemberSerial";
    QTest::newRow("Gids level") << int(core::Gids) << GidsField::Level << "LevelDigit";
}

void TestShootingRecords::fieldMapsMatchTheLayouts()
{
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QString, name);
    // value() returns an empty string for a field the layout lacks, so a missing field fails the
    // comparison.
    QCOMPARE(core::layoutFields(table).value(field), name);
}

// Built without a GUI application, since these tests use no widgets.
QTEST_GUILESS_MAIN(TestShootingRecords)
#include "tst_shootingrecords.moc"
