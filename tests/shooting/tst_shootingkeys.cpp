/*
 * Checks, with Qt Test, the helpers that build, parse and allocate record keys for a
 * shooting-match store, validate typed event and group codes, read scores and read event flags.
 * Each _data method fills a table of named columns, and its paired slot fetches those columns by
 * name; QTest runs the pair once per row. One Fixture lives for the whole run and is emptied
 * before every row, so each test seeds only the records it needs with f.add. The allocation tests
 * also count records before and after, to show that the generators only read the store.
 */
#include "keysfixture.h"

using namespace keystest;

// Private slots are discovered by moc and run by QTest in declaration order, each X_data feeding
// the X that follows it.
class TestShootingKeys : public QObject
{
    Q_OBJECT

private slots:
    // Built once for the whole run rather than per test; init keeps rows from seeing each other's
    // records.
    void initTestCase() { m_fixture = std::make_unique<Fixture>(); }
    // QTest calls init before every data row too, not just every function, so each row starts from
    // an empty store.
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

private:
    // Null before initTestCase and after cleanupTestCase; every test dereferences it, so it must
    // only be used from test slots.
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
    // Level 7 has a report text but no range text, so the two lookups cover different level sets.
    QTest::newRow("7, report text only") << 7 << "All (7000)" << "";
    // Levels outside the known set give empty strings from both lookups instead of failing.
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
    // A match key is SS, six date digits and a two-digit serial; the QDate row below shows the
    // digit order is month, day, two-digit year.
    QTest::newRow("match key") << MatchKey(created, 1) << "SS12080601";
    QTest::newRow("match key, serial 12") << MatchKey(QDate(2026, 1, 2), 12) << "SS01022612";
    // A contest ID is the level digit followed by a three-digit serial, so level 6 serial 999
    // gives 6999.
    QTest::newRow("contest ID") << ContestId(1, 1) << "1001";
    QTest::newRow("contest ID 999") << ContestId(6, 999) << "6999";
    // An entrant key is the ten-character match key followed by the four-character contest ID.
    QTest::newRow("entrant") << EntrantKey(match, ContestId(2, 14)) << "SS120806012014";
    // A member key is a three-letter group code plus a four-digit serial, as in ABC0007.
    QTest::newRow("translation") << TranslationKey(match, MemberKey(QStringLiteral("ABC"), 7)) << "SS12080601ABC0007";
    // The team type part is the level digit, then 000, then a two-digit serial; the prefix is the
    // key without that serial.
    QTest::newRow("team type prefix") << TeamTypePrefix(match, 1) << "SS120806011000";
    QTest::newRow("team type") << TeamTypeKey(match, 1, 2) << "SS12080601100002";
    QTest::newRow("team") << TeamKey(TeamTypeKey(match, 1, 2), QStringLiteral("ABC")) << "SS12080601100002ABC";
    // TeamIdentifier and TeamTypePart drop the ten-character match key and keep what follows, with
    // or without the group code.
    QTest::newRow("team identifier") << TeamIdentifier(QStringLiteral("SS12080601100201ABC")) << "100201ABC";
    QTest::newRow("team type part") << TeamTypePart(QStringLiteral("SS12080601300212")) << "300212";
    // An award key is the match key, a one-digit award kind (1 for individual, 3 for special here)
    // and a two-digit serial.
    QTest::newRow("individual award") << AwardKey(match, IndividualAward, 1) << "SS12080601101";
    QTest::newRow("special award") << AwardKey(match, SpecialAward, 11) << "SS12080601311";
    // A score key is the match key, the two-digit event code, then the contest ID; the two readers
    // below cut those parts back out.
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
    // A valid code is exactly two digits other than 00; " 1" has the right length, so it fails the
    // digit test rather than the length test.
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
    // Valid codes are exactly three letters and come back upper-cased; É is a letter, yet it is
    // refused, so only ASCII letters pass.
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
    // Starts empty, so the empty expected code on refused rows shows that CheckGroupCode leaves no
    // code behind on failure.
    QString result;
    QCOMPARE(int(CheckGroupCode(typed, &result)), check);
    QCOMPARE(result, code);
}

void TestShootingKeys::newMatchKey_data()
{
    QTest::addColumn<QStringList>("matches");  // serials of the day in Matc
    QTest::addColumn<QStringList>("leftOver"); // serials with an entrant but no Matc record
    QTest::addColumn<QString>("expected");     // empty: refused
    // Every serial from 01 to 99, for the row where a day has no free serial.
    QStringList all;
    for (int s = 1; s <= 99; ++s)
        all << QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    // The lowest free serial is chosen, not the highest plus one: with only 02 in use, 01 comes
    // back.
    QTest::newRow("first of the day") << QStringList() << QStringList() << "SS12080601";
    QTest::newRow("second of the day") << split("01") << QStringList() << "SS12080602";
    QTest::newRow("first free serial") << split("02") << QStringList() << "SS12080601";
    // An entrant record under serial 02 with no Matc record still blocks 02, so with 01 in Matc
    // the result is 03.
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
    // Serial 01 on another day must not block 01 on this day, as the first row shows.
    f.add(core::Matc, QStringLiteral("SS12090601")); // another day
    const int before = f.data.RecordCount(core::Matc);
    // A refusal is an empty optional, which value_or turns into the empty expected string.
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
    // Contest IDs go one past the highest serial at that level, not into a gap: with 1001 and 1003
    // in use, the result is 1004.
    QTest::newRow("first junior") << 1 << none << none << none << "1001";
    QTest::newRow("after 1001 and 1003") << 1 << split("1001,1003") << none << none << "1004";
    QTest::newRow("other levels do not count") << 2 << split("1001,1003,3005") << none << none << "2001";
    QTest::newRow("individual") << 6 << split("6009") << none << none << "6010";
    QTest::newRow("the 999th") << 1 << split("1997,1998") << none << none << "1999";
    // 1999 is the last serial at level 1, so once it is used the generator refuses instead of
    // rolling into 2000.
    QTest::newRow("a 1000th is refused") << 1 << split("1999") << none << none << "";
    // IDs held only in translations or scores also count, so 1007 in Tran gives 1008.
    QTest::newRow("held by a translation") << 1 << split("1001") << split("1007") << none << "1008";
    QTest::newRow("held by a score") << 1 << split("1001") << none << split("1009") << "1010";
    // A translation at level 2 does not raise the level 1 maximum, so the result stays 1002.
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
    // These entrants belong to another match; 1500 must not lift the first junior ID above 1001.
    f.add(core::Memb, EntrantKey(other, QStringLiteral("1500"))); // another match
    f.add(core::Memb, EntrantKey(other, QStringLiteral("2500")));
    // Gives each translation its own member key (XYZ0001, XYZ0002, …) so several rows can be
    // added.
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
    // The result is neither the lowest gap nor one past the highest. Every row fits starting at
    // the count of used serials plus one and stepping down to a free serial: four used makes 05,
    // which is taken, so 04.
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
    // The counter from the Grou record sets the serial, but it is pushed past members that already
    // exist. A counter of 1 with ABC0001 and ABC0002 present gives ABC0003, while a counter of 12
    // wins over the lower ABC0001.
    QTest::newRow("new group") << "1" << QStringList() << "ABC0001";
    QTest::newRow("counter 12") << "12" << split("ABC0001") << "ABC0012";
    QTest::newRow("counter behind the members") << "1" << split("ABC0001,ABC0002") << "ABC0003";
    // An empty counter acts as 1.
    QTest::newRow("no counter") << "" << QStringList() << "ABC0001";
    // Serials have four digits, so a counter of 9999 that is already taken leaves nothing to give.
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
    // A group code with no Grou record is refused, whatever Gids holds.
    QVERIFY(!NewGroupMemberKey(f.data, QStringLiteral("XYZ")).has_value()); // no such group
}

// Deleting a member must not free its serial for reuse, because AdvanceGroupSerial moved the
// counter on; the second key is therefore 0002 and the counter ends at 3.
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
    // ReadField takes no key, so it reads the record FindRecord just located; the find has to come
    // first.
    QVERIFY(f.data.FindRecord(core::Grou, QStringLiteral("ABC")));
    QCOMPARE(f.data.ReadField(core::Grou, GrouField::NextMemberSerial), QStringLiteral("3"));
    // The name survives the advance, so AdvanceGroupSerial rewrites only the counter field.
    QCOMPARE(f.data.ReadField(core::Grou, GrouField::Name), QStringLiteral("Rod Club"));
}

void TestShootingKeys::newCountyMemberKey_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("expected");
    // The result is one past the highest serial with the same prefix; XYA0500 and XZA0900 are
    // higher but ignored.
    QTest::newRow("after XYZ0120") << split("XYZ0003,XYZ0120,XYA0500,XZA0900") << "XYZ0121";
    QTest::newRow("county without members") << split("XYA0500,XZA0900") << "XYZ0001";
    // Prefixes match without regard to case, so xyz0130 counts and gives XYZ0131.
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
    // Only an all-digit string gives a number; letters, a leading blank or nothing give 0 instead
    // of a partial parse.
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
    // Score and X count of score slot 3 get the same text, so ReadFieldInt is checked against
    // ScoreValue for both field kinds.
    f.add(core::Sscs, key, {{SscsField::score(3), stored}, {SscsField::xCount(3), stored}});
    // Positions the store on this record; the ReadFieldInt calls below take no key.
    QVERIFY(f.data.FindRecord(core::Sscs, key));
    QCOMPARE(f.data.ReadFieldInt(core::Sscs, SscsField::score(3)), value);
    QCOMPARE(f.data.ReadFieldInt(core::Sscs, SscsField::xCount(3)), value);
}

void TestShootingKeys::scoreCount()
{
    Fixture& f = *m_fixture;
    // ScoreCount counts named score slots. Event 03 names only slot 12 and still counts 1, so it
    // is a count of names, not the highest slot; a missing event such as 04 gives 0.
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
    // Codes 41 and 99 are left out of the offered list while 40 is kept, so only codes up to 40
    // are offered.
    for (const char* code : {"01", "02", "40", "41", "99"})
        f.add(core::Even, QString::fromLatin1(code), {{EvenField::Name, QStringLiteral("Event ") + QString::fromLatin1(code)}});
    QStringList lines;
    for (const Event& event : OfferedEvents(f.data))
        lines << EventLine(event);
    // EventLine writes the code, two spaces, then the event name.
    QCOMPARE(lines, QStringList({QStringLiteral("01  Event 01"), QStringLiteral("02  Event 02"),
                                 QStringLiteral("40  Event 40")}));

    // events is indexed by event code; MatchEvents returns the store's events whose flag is set,
    // in code order.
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
    // A key belongs when it starts with the match key, letter case aside; the match key itself
    // counts, and shorter keys or other serials do not.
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
    // The set flags hold the event's own number as text: 1 for event 1, 40 for event 40.
    f.add(core::Matc, match, {{MatcField::eventUsed(1), QStringLiteral("1")},
                              {MatcField::eventUsed(3), QStringLiteral("0")},
                              {MatcField::eventUsed(40), QStringLiteral("40")}});
    QVERIFY(MatchEventFlag(f.data, match, 1));
    // Event 2 and event 41 have no stored flag, and "0" for event 3 counts as unset.
    QVERIFY(!MatchEventFlag(f.data, match, 2));
    QVERIFY(!MatchEventFlag(f.data, match, 3));
    QVERIFY(MatchEventFlag(f.data, match, 40));
    QVERIFY(!MatchEventFlag(f.data, match, 41));
    // A match with no Matc record has no flags set.
    QVERIFY(!MatchEventFlag(f.data, other, 1));

    const QString entrant = EntrantKey(match, QStringLiteral("1001"));
    // A registration field counts only when it holds its own event's code; event 3 holds 4, so
    // neither 3 nor 4 is registered.
    f.add(core::Memb, entrant, {{MembField::eventRegistered(1), QStringLiteral("1")},
                                {MembField::eventRegistered(2), QStringLiteral("0")},
                                {MembField::eventRegistered(3), QStringLiteral("4")},
                                {MembField::eventRegistered(40), QStringLiteral("40")}});
    QVERIFY(IsRegisteredForEvent(f.data, entrant, 1));
    QVERIFY(!IsRegisteredForEvent(f.data, entrant, 2));
    QVERIFY(!IsRegisteredForEvent(f.data, entrant, 3)); // holds another code
    QVERIFY(!IsRegisteredForEvent(f.data, entrant, 4));
    QVERIFY(IsRegisteredForEvent(f.data, entrant, 40));
    // An entrant with no Memb record is registered for nothing.
    QVERIFY(!IsRegisteredForEvent(f.data, EntrantKey(match, QStringLiteral("1002")), 1));
}

// Generates main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestShootingKeys)
#include "tst_shootingkeys.moc"
