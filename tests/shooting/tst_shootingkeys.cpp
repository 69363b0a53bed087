#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/tablelayouts.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QtTest>

#include <memory>

using namespace shooting;

namespace {

const QDate created(2006, 12, 8);
const QString match = QStringLiteral("SS12080601");
const QString other = QStringLiteral("SS12080602");

struct Fixture : shootingtest::ShootingFixture
{
    // Each case starts from empty shooting and member tables.
    void clear()
    {
        for (int table = core::Even; table <= core::Gids; ++table)
            data.DeleteAllRecords(table, false);
        data.DeleteAllRecords(core::Smid, false);
        data.DeleteAllRecords(core::Scou, false);
        env.dialogs.clear();
    }
    QStringList keys(int table)
    {
        QStringList all;
        for (const auto& [key, unused] : data.ReadFieldByPrefix(table, QString(), 0))
            all << key;
        return all;
    }
};

QStringList split(const QString& list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

class TestShootingKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<Fixture>(); }
    void init() { m_fixture->clear(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void levels_data();
    void levels();
    void keys_data();
    void keys();
    void eventCodes_data();
    void eventCodes();
    void groupCodes_data();
    void groupCodes();
    void newMatchKey_data();
    void newMatchKey();
    void newContestId_data();
    void newContestId();
    void newTeamTypeSerial_data();
    void newTeamTypeSerial();
    void newGroupMemberKey_data();
    void newGroupMemberKey();
    void groupMemberKeysAfterDeletion();
    void newCountyMemberKey_data();
    void newCountyMemberKey();
    void scores_data();
    void scores();
    void scoreCount();
    void offeredEvents();
    void belongsToMatch_data();
    void belongsToMatch();
    void eventFlags();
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

void TestShootingKeys::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("range");
    QTest::newRow("1") << 1 << "Junior (1000)" << "Junior";
    QTest::newRow("2") << 2 << "Intermediate (2000)" << "Intermediate";
    QTest::newRow("3") << 3 << "Senior (3000)" << "Senior";
    QTest::newRow("4") << 4 << "Beginner (4000)" << "Beginner";
    QTest::newRow("5") << 5 << "Adult (5000)" << "Adult";
    QTest::newRow("6") << 6 << "Individual (6000)" << "Individual";
    QTest::newRow("7, report text only") << 7 << "All (7000)" << "";
    QTest::newRow("0") << 0 << "" << "";
    QTest::newRow("8") << 8 << "" << "";
}

void TestShootingKeys::levels()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, range);
    QCOMPARE(LevelText(level), text);
    QCOMPARE(LevelRangeText(level), range);
}

void TestShootingKeys::keys_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    QTest::newRow("match key") << MatchKey(created, 1) << "SS12080601";
    QTest::newRow("match key, serial 12") << MatchKey(QDate(2026, 1, 2), 12) << "SS01022612";
    QTest::newRow("contest ID") << ContestId(1, 1) << "1001";
    QTest::newRow("contest ID 999") << ContestId(6, 999) << "6999";
    QTest::newRow("entrant") << EntrantKey(match, ContestId(2, 14)) << "SS120806012014";
    QTest::newRow("translation") << TranslationKey(match, MemberKey(QStringLiteral("ABC"), 7)) << "SS12080601ABC0007";
    QTest::newRow("team type prefix") << TeamTypePrefix(match, 1) << "SS120806011000";
    QTest::newRow("team type") << TeamTypeKey(match, 1, 2) << "SS12080601100002";
    QTest::newRow("team") << TeamKey(TeamTypeKey(match, 1, 2), QStringLiteral("ABC")) << "SS12080601100002ABC";
    QTest::newRow("team identifier") << TeamIdentifier(QStringLiteral("SS12080601100201ABC")) << "100201ABC";
    QTest::newRow("team type part") << TeamTypePart(QStringLiteral("SS12080601300212")) << "300212";
    QTest::newRow("individual award") << AwardKey(match, IndividualAward, 1) << "SS12080601101";
    QTest::newRow("special award") << AwardKey(match, SpecialAward, 11) << "SS12080601311";
    QTest::newRow("score") << ScoreKey(match, EventCode(3), QStringLiteral("1001")) << "SS12080601031001";
    QTest::newRow("score event") << ScoreKeyEventCode(QStringLiteral("SS12080601031001")) << "03";
    QTest::newRow("score contest ID") << ScoreKeyContestId(QStringLiteral("SS12080601031001")) << "1001";
    QTest::newRow("member key") << MemberKey(QStringLiteral("XYZ"), 121) << "XYZ0121";
    QTest::newRow("participant type 1") << ParticipantTypeText(1) << "Teams and Individuals";
    QTest::newRow("participant type 2") << ParticipantTypeText(2) << "Individuals Only";
    QTest::newRow("no participant type") << ParticipantTypeText(0) << "";
}

void TestShootingKeys::keys()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TestShootingKeys::eventCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("check");
    QTest::newRow("01") << "01" << int(EventCodeCheck::Valid);
    QTest::newRow("99") << "99" << int(EventCodeCheck::Valid);
    QTest::newRow("7") << "7" << int(EventCodeCheck::WrongLength);
    QTest::newRow("123") << "123" << int(EventCodeCheck::WrongLength);
    QTest::newRow("empty") << "" << int(EventCodeCheck::WrongLength);
    QTest::newRow("A1") << "A1" << int(EventCodeCheck::NotDigits);
    QTest::newRow("blank and digit") << " 1" << int(EventCodeCheck::NotDigits);
    QTest::newRow("00 lands on no event flag") << "00" << int(EventCodeCheck::Zero);
}

void TestShootingKeys::eventCodes()
{
    QFETCH(QString, typed);
    QFETCH(int, check);
    QCOMPARE(int(CheckEventCode(typed)), check);
}

void TestShootingKeys::groupCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("code");
    QTest::newRow("abc") << "abc" << int(GroupCodeCheck::Valid) << "ABC";
    QTest::newRow("aBc") << "aBc" << int(GroupCodeCheck::Valid) << "ABC";
    QTest::newRow("AB1") << "AB1" << int(GroupCodeCheck::NotLetters) << "";
    QTest::newRow("A C") << "A C" << int(GroupCodeCheck::NotLetters) << "";
    QTest::newRow("accented") << QString::fromUtf8("AB\u00c9") << int(GroupCodeCheck::NotLetters) << "";
    QTest::newRow("ABCD") << "ABCD" << int(GroupCodeCheck::WrongLength) << "";
    QTest::newRow("AB") << "AB" << int(GroupCodeCheck::WrongLength) << "";
}

void TestShootingKeys::groupCodes()
{
    QFETCH(QString, typed);
    QFETCH(int, check);
    QFETCH(QString, code);
    QString result;
    QCOMPARE(int(CheckGroupCode(typed, &result)), check);
    QCOMPARE(result, code);
}

void TestShootingKeys::newMatchKey_data()
{
    QTest::addColumn<QStringList>("matches");  // serials of the day in Matc
    QTest::addColumn<QStringList>("leftOver"); // serials with an entrant but no Matc record
    QTest::addColumn<QString>("expected");     // empty: refused
    QStringList all;
    for (int s = 1; s <= 99; ++s)
        all << QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    QTest::newRow("first of the day") << QStringList() << QStringList() << "SS12080601";
    QTest::newRow("second of the day") << split("01") << QStringList() << "SS12080602";
    QTest::newRow("first free serial") << split("02") << QStringList() << "SS12080601";
    QTest::newRow("records left under a key") << split("01") << split("02") << "SS12080603";
    QTest::newRow("99 on one day") << all << QStringList() << "";
}

void TestShootingKeys::newMatchKey()
{
    QFETCH(QStringList, matches);
    QFETCH(QStringList, leftOver);
    QFETCH(QString, expected);
    Fixture& f = *m_fixture;
    for (const QString& serial : matches)
        f.add(core::Matc, QStringLiteral("SS120806") + serial);
    for (const QString& serial : leftOver)
        f.add(core::Memb, QStringLiteral("SS120806") + serial + QStringLiteral("1001"));
    f.add(core::Matc, QStringLiteral("SS12090601")); // another day
    const int before = f.data.RecordCount(core::Matc);
    QCOMPARE(NewMatchKey(f.data, created).value_or(QString()), expected);
    QCOMPARE(f.data.RecordCount(core::Matc), before); // the generator writes nothing
    if (expected.isEmpty())
        QVERIFY(MatchesFullMessage().contains(QStringLiteral("99")));
}

void TestShootingKeys::newContestId_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("entrants");     // contest IDs of the match in Memb
    QTest::addColumn<QStringList>("translations"); // contest IDs held only in Tran
    QTest::addColumn<QStringList>("scores");       // contest IDs held only in Sscs
    QTest::addColumn<QString>("expected");         // empty: refused
    const QStringList none;
    QTest::newRow("first junior") << 1 << none << none << none << "1001";
    QTest::newRow("after 1001 and 1003") << 1 << split("1001,1003") << none << none << "1004";
    QTest::newRow("other levels do not count") << 2 << split("1001,1003,3005") << none << none << "2001";
    QTest::newRow("individual") << 6 << split("6009") << none << none << "6010";
    QTest::newRow("the 999th") << 1 << split("1997,1998") << none << none << "1999";
    QTest::newRow("a 1000th is refused") << 1 << split("1999") << none << none << "";
    QTest::newRow("held by a translation") << 1 << split("1001") << split("1007") << none << "1008";
    QTest::newRow("held by a score") << 1 << split("1001") << none << split("1009") << "1010";
    QTest::newRow("translation of another level") << 1 << split("1001") << split("2007") << none << "1002";
}

void TestShootingKeys::newContestId()
{
    QFETCH(int, level);
    QFETCH(QStringList, entrants);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, scores);
    QFETCH(QString, expected);
    Fixture& f = *m_fixture;
    f.add(core::Matc, match);
    f.add(core::Memb, EntrantKey(other, QStringLiteral("1500"))); // another match
    f.add(core::Memb, EntrantKey(other, QStringLiteral("2500")));
    int serial = 1;
    for (const QString& id : entrants)
        f.add(core::Memb, EntrantKey(match, id));
    for (const QString& id : translations)
        f.add(core::Tran, TranslationKey(match, MemberKey(QStringLiteral("XYZ"), serial++)),
              {{TranField::ContestId, id}});
    for (const QString& id : scores)
        f.add(core::Sscs, ScoreKey(match, QStringLiteral("01"), id));
    const int before = f.data.RecordCount(core::Memb);
    QCOMPARE(NewContestId(f.data, match, level).value_or(QString()), expected);
    QCOMPARE(f.data.RecordCount(core::Memb), before);
    if (expected.isEmpty())
        QVERIFY(ContestIdsFullMessage(level).contains(LevelText(level)));
}

void TestShootingKeys::newTeamTypeSerial_data()
{
    QTest::addColumn<QStringList>("serials"); // level 1 team types of the match
    QTest::addColumn<QString>("expected");
    QStringList all;
    for (int s = 1; s <= 99; ++s)
        all << QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    QTest::newRow("01 and 04") << split("01,04") << "03";
    QTest::newRow("01 and 02") << split("01,02") << "03";
    QTest::newRow("none") << QStringList() << "01";
    QTest::newRow("only 03") << split("03") << "02";
    QTest::newRow("01, 02, 05, 09") << split("01,02,05,09") << "04";
    QTest::newRow("99 in use") << all << "";
}

void TestShootingKeys::newTeamTypeSerial()
{
    QFETCH(QStringList, serials);
    QFETCH(QString, expected);
    Fixture& f = *m_fixture;
    for (const QString& serial : serials)
        f.add(core::Sstt, TeamTypePrefix(match, 1) + serial);
    // Level 2 of the match and level 1 of another match do not count.
    f.add(core::Sstt, TeamTypeKey(match, 2, 1));
    f.add(core::Sstt, TeamTypeKey(match, 2, 2));
    f.add(core::Sstt, TeamTypeKey(other, 1, 1));
    f.add(core::Sstt, TeamTypeKey(other, 1, 2));
    QCOMPARE(NewTeamTypeSerial(f.data, match, 1).value_or(QString()), expected);
}

void TestShootingKeys::newGroupMemberKey_data()
{
    QTest::addColumn<QString>("counter"); // Grou field 3
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new group") << "1" << QStringList() << "ABC0001";
    QTest::newRow("counter 12") << "12" << split("ABC0001") << "ABC0012";
    QTest::newRow("counter behind the members") << "1" << split("ABC0001,ABC0002") << "ABC0003";
    QTest::newRow("no counter") << "" << QStringList() << "ABC0001";
    QTest::newRow("full") << "9999" << split("ABC9999") << "";
}

void TestShootingKeys::newGroupMemberKey()
{
    QFETCH(QString, counter);
    QFETCH(QStringList, members);
    QFETCH(QString, expected);
    Fixture& f = *m_fixture;
    f.add(core::Grou, QStringLiteral("ABC"), {{GrouField::NextMemberSerial, counter}});
    for (const QString& key : members)
        f.add(core::Gids, key, {{GidsField::LastName, QStringLiteral("Kept")}});
    QCOMPARE(NewGroupMemberKey(f.data, QStringLiteral("ABC")).value_or(QString()), expected);
    QVERIFY(!NewGroupMemberKey(f.data, QStringLiteral("XYZ")).has_value()); // no such group
}

void TestShootingKeys::groupMemberKeysAfterDeletion()
{
    Fixture& f = *m_fixture;
    f.add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, QStringLiteral("Rod Club")},
                                             {GrouField::NextMemberSerial, QStringLiteral("1")}});
    const QString first = NewGroupMemberKey(f.data, QStringLiteral("ABC")).value_or(QString());
    QCOMPARE(first, QStringLiteral("ABC0001"));
    f.add(core::Gids, first);
    AdvanceGroupSerial(f.data, first);
    f.data.DeleteRecord(core::Gids, first);
    const QString second = NewGroupMemberKey(f.data, QStringLiteral("ABC")).value_or(QString());
    QCOMPARE(second, QStringLiteral("ABC0002"));
    f.add(core::Gids, second);
    AdvanceGroupSerial(f.data, second);
    QVERIFY(f.data.FindRecord(core::Grou, QStringLiteral("ABC")));
    QCOMPARE(f.data.ReadField(core::Grou, GrouField::NextMemberSerial), QStringLiteral("3"));
    QCOMPARE(f.data.ReadField(core::Grou, GrouField::Name), QStringLiteral("Rod Club"));
}

void TestShootingKeys::newCountyMemberKey_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("expected");
    QTest::newRow("after XYZ0120") << split("XYZ0003,XYZ0120,XYA0500,XZA0900") << "XYZ0121";
    QTest::newRow("county without members") << split("XYA0500,XZA0900") << "XYZ0001";
    QTest::newRow("lower-case key") << split("XYZ0120,xyz0130") << "XYZ0131";
    QTest::newRow("full") << split("XYZ9999") << "";
}

void TestShootingKeys::newCountyMemberKey()
{
    QFETCH(QStringList, members);
    QFETCH(QString, expected);
    Fixture& f = *m_fixture;
    for (const QString& key : members)
        f.add(core::Smid, key);
    QCOMPARE(NewCountyMemberKey(f.data, QStringLiteral("XYZ")).value_or(QString()), expected);
}

void TestShootingKeys::scores_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("9x") << "9x" << 0;
    QTest::newRow("98") << "98" << 98;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blank") << " 9" << 0;
}

void TestShootingKeys::scores()
{
    QFETCH(QString, stored);
    QFETCH(int, value);
    QCOMPARE(ScoreValue(stored), value);
    Fixture& f = *m_fixture;
    const QString key = ScoreKey(match, QStringLiteral("01"), QStringLiteral("1001"));
    f.add(core::Sscs, key, {{SscsField::score(3), stored}, {SscsField::xCount(3), stored}});
    QVERIFY(f.data.FindRecord(core::Sscs, key));
    QCOMPARE(f.data.ReadFieldInt(core::Sscs, SscsField::score(3)), value);
    QCOMPARE(f.data.ReadFieldInt(core::Sscs, SscsField::xCount(3)), value);
}

void TestShootingKeys::scoreCount()
{
    Fixture& f = *m_fixture;
    f.add(core::Even, QStringLiteral("01"), {{EvenField::scoreName(1), QStringLiteral("Prone")},
                                             {EvenField::scoreName(2), QStringLiteral("Standing")}});
    f.add(core::Even, QStringLiteral("02"));
    f.add(core::Even, QStringLiteral("03"), {{EvenField::scoreName(12), QStringLiteral("Last")}});
    QCOMPARE(ScoreCount(f.data, QStringLiteral("01")), 2);
    QCOMPARE(ScoreCount(f.data, QStringLiteral("02")), 0);
    QCOMPARE(ScoreCount(f.data, QStringLiteral("03")), 1);
    QCOMPARE(ScoreCount(f.data, QStringLiteral("04")), 0);
}

void TestShootingKeys::offeredEvents()
{
    Fixture& f = *m_fixture;
    for (const char* code : {"01", "02", "40", "41", "99"})
        f.add(core::Even, QString::fromLatin1(code), {{EvenField::Name, QStringLiteral("Event ") + QString::fromLatin1(code)}});
    QStringList lines;
    for (const Event& event : OfferedEvents(f.data))
        lines << EventLine(event);
    QCOMPARE(lines, QStringList({QStringLiteral("01  Event 01"), QStringLiteral("02  Event 02"),
                                 QStringLiteral("40  Event 40")}));

    Match m;
    m.events[2] = true;
    m.events[40] = true;
    QStringList flagged;
    for (const Event& event : MatchEvents(f.data, m))
        flagged << EventCode(event.code);
    QCOMPARE(flagged, QStringList({QStringLiteral("02"), QStringLiteral("40")}));
}

void TestShootingKeys::belongsToMatch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("belongs");
    QTest::newRow("entrant") << "SS120806011001" << true;
    QTest::newRow("the match key itself") << "SS12080601" << true;
    QTest::newRow("lower case") << "ss12080601ABC0001" << true;
    QTest::newRow("other match") << "SS120806021001" << false;
    QTest::newRow("shorter") << "SS1208060" << false;
    QTest::newRow("empty") << "" << false;
}

void TestShootingKeys::belongsToMatch()
{
    QFETCH(QString, key);
    QFETCH(bool, belongs);
    QCOMPARE(BelongsToMatch(key, match), belongs);
}

void TestShootingKeys::eventFlags()
{
    Fixture& f = *m_fixture;
    f.add(core::Matc, match, {{MatcField::eventUsed(1), QStringLiteral("1")},
                              {MatcField::eventUsed(3), QStringLiteral("0")},
                              {MatcField::eventUsed(40), QStringLiteral("40")}});
    QVERIFY(MatchEventFlag(f.data, match, 1));
    QVERIFY(!MatchEventFlag(f.data, match, 2));
    QVERIFY(!MatchEventFlag(f.data, match, 3));
    QVERIFY(MatchEventFlag(f.data, match, 40));
    QVERIFY(!MatchEventFlag(f.data, match, 41));
    QVERIFY(!MatchEventFlag(f.data, other, 1));

    const QString entrant = EntrantKey(match, QStringLiteral("1001"));
    f.add(core::Memb, entrant, {{MembField::eventRegistered(1), QStringLiteral("1")},
                                {MembField::eventRegistered(2), QStringLiteral("0")},
                                {MembField::eventRegistered(3), QStringLiteral("4")},
                                {MembField::eventRegistered(40), QStringLiteral("40")}});
    QVERIFY(IsRegisteredForEvent(f.data, entrant, 1));
    QVERIFY(!IsRegisteredForEvent(f.data, entrant, 2));
    QVERIFY(!IsRegisteredForEvent(f.data, entrant, 3)); // holds another code
    QVERIFY(!IsRegisteredForEvent(f.data, entrant, 4));
    QVERIFY(IsRegisteredForEvent(f.data, entrant, 40));
    QVERIFY(!IsRegisteredForEvent(f.data, EntrantKey(match, QStringLiteral("1002")), 1));
}

void TestShootingKeys::readMatch()
{
    Fixture& f = *m_fixture;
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
    QVERIFY(m.levels[1] && !m.levels[2] && m.levels[6]);
    QVERIFY(m.events[2] && !m.events[1]);
    QVERIFY(m.useAge);
    QCOMPARE(m.minimum[1], 7);
    QCOMPARE(m.maximum[1], 12);
    QCOMPARE(m.maximum[6], 99);
    QCOMPARE(m.participantType, int(IndividualsOnly));
    QVERIFY(!ReadMatch(f.data, other, m));
    QVERIFY(m.key.isEmpty());
}

void TestShootingKeys::deleteMatch()
{
    Fixture& f = *m_fixture;
    const int matchTables[] = {core::Memb, core::Tran, core::Sstt, core::Sstm, core::Ssaw, core::Sscs};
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

    DeleteMatch(f.data, match);

    QVERIFY(!f.data.FindRecord(core::Matc, match));
    for (int table : matchTables) {
        for (const QString& key : f.keys(table))
            QVERIFY2(!BelongsToMatch(key, match), qPrintable(key));
        QVERIFY2(!f.keys(table).filter(other).isEmpty(), qPrintable(core::slotLabel(table)));
    }
    QCOMPARE(f.keys(core::Memb).size(), 2);
    QCOMPARE(f.keys(core::Matc), QStringList({QStringLiteral("SS120806011"), other}));
    QCOMPARE(f.keys(core::Even), QStringList({QStringLiteral("01")}));
    QCOMPARE(f.keys(core::Grou), QStringList({QStringLiteral("ABC")}));
    QCOMPARE(f.keys(core::Gids), QStringList({QStringLiteral("ABC0001")}));
    QCOMPARE(f.keys(core::Smid), QStringList({QStringLiteral("XYZ0001")}));
    QCOMPARE(f.keys(core::Scou), QStringList({QStringLiteral("XYZ")}));
}

void TestShootingKeys::deleteLargeMatch()
{
    // More score records than a 10,000-key collection holds.
    Fixture& f = *m_fixture;
    constexpr int events = 11, entrants = 1000;
    {
        core::DataMaster::Batch batch(f.data);
        f.add(core::Matc, match);
        for (int e = 1; e <= events; ++e)
            for (int n = 1; n <= entrants; ++n)
                f.data.AddRecord(core::Sscs, ScoreKey(match, EventCode(e), ContestId(1 + n / 1000, n % 1000 + 1)));
        f.data.AddRecord(core::Sscs, ScoreKey(other, EventCode(1), ContestId(1, 1)));
        batch.commit();
    }
    QCOMPARE(f.data.RecordCount(core::Sscs), events * entrants + 1);

    DeleteMatch(f.data, match);

    QCOMPARE(f.keys(core::Sscs), QStringList({ScoreKey(other, EventCode(1), ContestId(1, 1))}));
}

void TestShootingKeys::deleteEntrant()
{
    Fixture& f = *m_fixture;
    f.add(core::Memb, EntrantKey(match, QStringLiteral("1001")));
    f.add(core::Memb, EntrantKey(match, QStringLiteral("1002")));
    f.add(core::Memb, EntrantKey(other, QStringLiteral("1001")));
    f.add(core::Tran, TranslationKey(match, QStringLiteral("XYZ0001")), {{TranField::ContestId, QStringLiteral("1001")}});
    f.add(core::Tran, TranslationKey(match, QStringLiteral("XYZ0002")), {{TranField::ContestId, QStringLiteral("1002")}});
    f.add(core::Tran, TranslationKey(other, QStringLiteral("XYZ0001")), {{TranField::ContestId, QStringLiteral("1001")}});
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

    DeleteEntrant(f.data, match, QStringLiteral("1001"), QStringLiteral("XYZ0001"));

    QCOMPARE(f.keys(core::Memb), QStringList({EntrantKey(match, QStringLiteral("1002")),
                                              EntrantKey(other, QStringLiteral("1001"))}));
    QCOMPARE(f.keys(core::Tran), QStringList({TranslationKey(match, QStringLiteral("XYZ0002")),
                                              TranslationKey(other, QStringLiteral("XYZ0001"))}));
    QCOMPARE(f.keys(core::Sscs),
             QStringList({QStringLiteral("SS12080601011002"), QStringLiteral("SS12080601021002"),
                          QStringLiteral("SS12080602011001"), QStringLiteral("SS12080602011002"),
                          QStringLiteral("SS12080602021001"), QStringLiteral("SS12080602021002")}));
    QCOMPARE(f.keys(core::Smid), QStringList({QStringLiteral("XYZ0001")}));
    // Its place on a team of the match is emptied, so the ID can be given again safely.
    f.data.FindRecord(core::Sstm, team);
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::memberContestId(1)), QStringLiteral("1002"));
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::memberContestId(2)), QString());
    f.data.FindRecord(core::Sstm, otherTeam);
    QCOMPARE(f.data.ReadField(core::Sstm, SstmField::memberContestId(1)), QStringLiteral("1001"));
}

void TestShootingKeys::assignContestId_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("translated"); // the member's contest ID in Tran; "-" none
    QTest::addColumn<QStringList>("entrants");
    QTest::addColumn<QString>("expected");   // empty: refused
    QTest::newRow("first entrant") << 1 << "-" << QStringList() << "1001";
    QTest::newRow("next of the level") << 2 << "-" << split("1001,2001,2002") << "2003";
    QTest::newRow("translation reused at another level") << 1 << "3002" << split("1001,3002") << "3002";
    QTest::newRow("translation without its entrant") << 1 << "3002" << split("1001") << "3002";
    QTest::newRow("translation without an ID") << 1 << "" << split("1001") << "1002";
    QTest::newRow("level full") << 1 << "-" << split("1999") << "";
}

void TestShootingKeys::assignContestId()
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
    if (translated != QLatin1String("-"))
        f.add(core::Tran, TranslationKey(match, member), {{TranField::ContestId, translated}});
    const QStringList entrantsBefore = f.keys(core::Memb);
    const QStringList translationsBefore = f.keys(core::Tran);

    QCOMPARE(AssignContestId(f.data, match, member, level).value_or(QString()), expected);

    if (expected.isEmpty()) {
        QCOMPARE(f.keys(core::Memb), entrantsBefore);
        QCOMPARE(f.keys(core::Tran), translationsBefore);
        return;
    }
    QVERIFY(f.data.FindRecord(core::Memb, EntrantKey(match, expected)));
    QVERIFY(f.data.FindRecord(core::Tran, TranslationKey(match, member)));
    QCOMPARE(f.data.ReadField(core::Tran, TranField::ContestId), expected);
    QCOMPARE(f.keys(core::Tran).size(), 1);
}

void TestShootingKeys::menus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("present"); // t team types, e entrants, m teams, s scores
    QTest::addColumn<QString>("open");    // define, fill, entry, awards/scoring, results
    QTest::newRow("new, teams") << 1 << "" << "D----";
    QTest::newRow("new, individuals") << 2 << "" << "--E--";
    QTest::newRow("no type") << 0 << "" << "-----";
    QTest::newRow("team types") << 1 << "t" << "DF---";
    QTest::newRow("entrants, teams") << 1 << "te" << "DFE--";
    QTest::newRow("teams filled") << 1 << "tem" << "DFEA-";
    QTest::newRow("entrants, individuals") << 2 << "e" << "--EA-";
    QTest::newRow("teams without type 1") << 2 << "tm" << "-FE--";
    QTest::newRow("scored") << 1 << "tems" << "DFEAR";
}

void TestShootingKeys::menus()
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
    const auto flag = [](bool on, char c) { return on ? QLatin1Char(c) : QLatin1Char('-'); };
    const QString result = QString() + flag(m.defineTeamTypes, 'D') + flag(m.fillTeams, 'F') +
                           flag(m.contestantEntry, 'E') + flag(m.awardsAndScoring, 'A') + flag(m.results, 'R');
    QCOMPARE(result, open);
}

void TestShootingKeys::ageGradeDefaults()
{
    QCOMPARE(AgeGradeDefault(true, 1), std::make_pair(7, 12));
    QCOMPARE(AgeGradeDefault(true, 5), std::make_pair(20, 99));
    QCOMPARE(AgeGradeDefault(true, 6), std::make_pair(0, 0));
    QCOMPARE(AgeGradeDefault(false, 2), std::make_pair(9, 12));
    QCOMPARE(AgeGradeDefault(false, 4), std::make_pair(5, 6));
    QCOMPARE(AgeGradeDefault(false, 5), std::make_pair(0, 0));
}

void TestShootingKeys::matchUsingEventOrGroup()
{
    Fixture& f = *m_fixture;
    f.add(core::Matc, match, {{MatcField::eventUsed(1), QStringLiteral("1")}});
    f.add(core::Matc, other, {{MatcField::eventUsed(1), QStringLiteral("0")},
                              {MatcField::eventUsed(2), QStringLiteral("2")}});
    f.add(core::Even, QStringLiteral("01"));
    f.add(core::Even, QStringLiteral("02"));
    f.add(core::Even, QStringLiteral("03"));
    f.add(core::Even, QStringLiteral("41"));
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("01")), match);
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("02")), other);
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("03")), QString());
    QCOMPARE(MatchUsingEvent(f.data, QStringLiteral("41")), QString());

    f.add(core::Grou, QStringLiteral("ABC"));
    f.add(core::Grou, QStringLiteral("DEF"));
    f.add(core::Gids, QStringLiteral("ABC0001"));
    f.add(core::Gids, QStringLiteral("DEF0001"));
    f.add(core::Smid, QStringLiteral("DEF0002")); // a county with the group's code
    f.add(core::Tran, TranslationKey(other, QStringLiteral("ABC0001")), {{TranField::ContestId, QStringLiteral("1001")}});
    f.add(core::Tran, TranslationKey(match, QStringLiteral("DEF0002")), {{TranField::ContestId, QStringLiteral("1001")}});
    QCOMPARE(MatchUsingGroup(f.data, QStringLiteral("ABC")), other);
    QCOMPARE(MatchUsingGroup(f.data, QStringLiteral("DEF")), QString());
    // The member left the group, but its entrant is still in the match.
    f.data.DeleteRecord(core::Gids, QStringLiteral("ABC0001"));
    QCOMPARE(MatchUsingGroup(f.data, QStringLiteral("ABC")), other);
}

void TestShootingKeys::levelTest_data()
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
    QTest::newRow("age above") << true << 1 << "13" << "8" << false;
    QTest::newRow("grade basis reads the grade") << false << 1 << "13" << "8" << true;
    QTest::newRow("grade above") << false << 1 << "8" << "10" << false;
    QTest::newRow("senior by age") << true << 3 << "19" << "" << true;
    QTest::newRow("no age is 0") << true << 1 << "" << "8" << false;
    QTest::newRow("no grade is 0") << false << 3 << "15" << " " << false;
    QTest::newRow("neither age nor grade") << false << 1 << "" << "" << false;
    QTest::newRow("all levels") << true << 7 << "" << "" << true;
}

void TestShootingKeys::levelTest()
{
    QFETCH(bool, useAge);
    QFETCH(int, level);
    QFETCH(QString, age);
    QFETCH(QString, grade);
    QFETCH(bool, passes);
    Match m;
    m.useAge = useAge;
    m.minimum[1] = 7;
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

void TestShootingKeys::fieldMapsMatchTheLayouts_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("Even X's") << int(core::Even) << EvenField::CountsXs << "CountsXs";
    QTest::newRow("Even score name 12") << int(core::Even) << EvenField::scoreName(12) << "ScoreName12";
    QTest::newRow("Even total") << int(core::Even) << EvenField::MaxTotalScore << "MaxTotalScore";
    QTest::newRow("Matc Individual") << int(core::Matc) << MatcField::levelUsed(6) << "IndividualUsed";
    QTest::newRow("Matc event 40") << int(core::Matc) << MatcField::eventUsed(40) << "EventUsed40";
    QTest::newRow("Matc use age") << int(core::Matc) << MatcField::UseAge << "UseAge";
    QTest::newRow("Matc Junior min") << int(core::Matc) << MatcField::minimum(1) << "JuniorMinimum";
    QTest::newRow("Matc Individual max") << int(core::Matc) << MatcField::maximum(6) << "IndividualMaximum";
    QTest::newRow("Matc participants") << int(core::Matc) << MatcField::ParticipantType << "ParticipantType";
    QTest::newRow("Memb grade") << int(core::Memb) << MembField::Grade << "Grade";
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

void TestShootingKeys::fieldMapsMatchTheLayouts()
{
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QString, name);
    QCOMPARE(core::layoutFields(table).value(field), name);
}

QTEST_GUILESS_MAIN(TestShootingKeys)
#include "tst_shootingkeys.moc"
