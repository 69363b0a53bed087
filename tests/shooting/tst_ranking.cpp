/*
 * Checks how a shooting match's awards are ranked: individual, team and special awards are ranked
 * from scores written into an AwardFixture, and the rows that come back are turned into short text
 * lines and compared with the expected order. WriteScores and Entrant give the test tables their
 * compact text form. init clears the fixture and defines events 01 and 02 before every test row,
 * so each row starts from those two events alone. A randomized test ranks mixed awards through one
 * shared MatchRecords and compares each result with a fresh ranking read from the data. Several
 * tests also require sort lists 1 and 2 to be empty afterwards, and MissingScores and ReadAward
 * are tested separately.
 */
#include "awardfixture.h"

#include "shooting/ranking.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace shooting;
using awardtest::matchKey;

namespace {

// Scores written as "event contestId code total [xs]": the total as score 1, the X count as X 1;
// code "-" leaves the entrant without its record.
void WriteScores(awardtest::AwardFixture& f, const QStringList& specs)
{
    // IDs that already have an entrant, so an ID listed once per event gets one record; its county
    // code comes from the first of its specs whose code is not "-".
    QStringList entered;
    for (const QString& spec : specs) {
        const QStringList part = spec.split(QLatin1Char(' '));
        const QString& contestId = part.at(1);
        if (part.at(2) != QLatin1String("-") && !entered.contains(contestId)) {
            // Registers the entrant for events 1 and 2, so an award over either event can include
            // it.
            f.entrant(contestId, QStringLiteral("Name ") + contestId, part.at(2), {1, 2});
            entered << contestId;
        }
        // part.value(4) gives an empty string when no X count is written, so "01 1001 ABC 50"
        // stores an empty X field. The score is stored even for code "-", which is how a score
        // without an entrant record is made.
        f.scores(part.at(0), contestId, {part.at(3)}, {part.value(4)});
    }
}

// Formats an entrant as "ID total/X e1,e2", with "-" for an event it has no total in; for example,
// 50 in event 01 only with no X's gives "1001 50/0 50,-".
QString Entrant(const RankedEntrant& entrant)
{
    QStringList events;
    for (const std::optional<int>& total : entrant.eventTotals)
        events << (total ? QString::number(*total) : QStringLiteral("-"));
    return entrant.contestId + QLatin1Char(' ') + QString::number(entrant.total) + QLatin1Char('/') +
           QString::number(entrant.xTotal) + QLatin1Char(' ') + events.join(QLatin1Char(','));
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT

private slots:
    // One fixture serves every test; init clears it instead of building a new one.
    void initTestCase() { m_fixture = std::make_unique<awardtest::AwardFixture>(); }
    // Runs before each data row, so nothing one row writes reaches the next; events 01 and 02 are
    // defined again after the clear.
    void init()
    {
        m_fixture->clear();
        m_fixture->event(QStringLiteral("01"), QStringLiteral("Air Rifle"), {QStringLiteral("Prone")}, true, 3);
        m_fixture->event(QStringLiteral("02"), QStringLiteral("Archery"), {QStringLiteral("Target")}, true, 2);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void individual_data();
    void individual();
    void individualCountsNamedScoresOnly();
    void team_data();
    void team();
    void special_data();
    void special();
    void oneRunRanksAsSeparateCalls_data();
    void oneRunRanksAsSeparateCalls();
    void aNewRunSeesScoresStoredSince();
    void missingScores();
    void readAward();

private:
    std::unique_ptr<awardtest::AwardFixture> m_fixture;
};

void TestRanking::individual_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QStringList>("expected"); // rank, ID, total/X

    // The higher total ranks first; 1002 and 1001 tie at 95, and 5 X's beat 3.
    QTest::newRow("total, then X count")
        << QStringList{"01 1001 ABC 95 3", "01 1002 ABC 95 5", "01 1003 ABC 97 0"}
        << QStringList{"1 1003 97/0", "2 1002 95/5", "3 1001 95/3"};
    // Full ties are broken by contest ID, with the higher ID ranking first.
    QTest::newRow("equal: the later ID first")
        << QStringList{"01 1003 ABC 90 2", "01 1007 ABC 90 2"} << QStringList{"1 1007 90/2", "2 1003 90/2"};
    // Totals compare as numbers: 100000 ranks above 99999 even though "100000" sorts below "99999"
    // as text.
    QTest::newRow("100,000 above 99,999")
        << QStringList{"01 1001 ABC 99999 5", "01 1002 ABC 100000 0", "01 1003 ABC 7 0"}
        << QStringList{"1 1002 100000/0", "2 1001 99999/5", "3 1003 7/0"};
    // The award is for event 01 at level 1; 2001 is at level 2 and 1002 scored only in event 02,
    // so only 1001 is left.
    QTest::newRow("other levels and events are not in it")
        << QStringList{"01 1001 ABC 50", "01 2001 ABC 99", "02 1002 ABC 99"} << QStringList{"1 1001 50/0"};
    // A score whose entrant record is gone takes nobody's place.
    QTest::newRow("score without entrant")
        << QStringList{"01 1001 - 99", "01 1002 ABC 80", "01 1003 ABC 70"}
        << QStringList{"1 1002 80/0", "2 1003 70/0"};
    // No scores give an empty ranking, not a failure.
    QTest::newRow("nobody scored") << QStringList{} << QStringList{};
}

void TestRanking::individual()
{
    QFETCH(QStringList, scores);
    QFETCH(QStringList, expected);
    awardtest::AwardFixture& f = *m_fixture;
    WriteScores(f, scores);
    Award award;
    // Individual award, serial 1, for event 01 at level 1; it must be read before it can be
    // ranked.
    QVERIFY(ReadAward(f.data, f.award(IndividualAward, 1, QStringLiteral("Air Rifle  (Junior)"), "01", "1"), award));

    QStringList actual;
    for (const IndividualRow& row : RankIndividualAward(f.data, matchKey, award))
        actual << QStringLiteral("%1 %2 %3/%4").arg(row.rank).arg(row.contestId).arg(row.total).arg(row.xTotal);
    QCOMPARE(actual, expected);
    // Ranking must leave sort list 1 empty, so the next ranking starts with nothing left over.
    QCOMPARE(f.data.SortListCount(1), 0);
}

void TestRanking::individualCountsNamedScoresOnly()
{
    // Score 2 lost its name: what it still holds is not counted, as on the scoring screen; an
    // event without X's counts none.
    awardtest::AwardFixture& f = *m_fixture;
    // Event 03 names scores 1 and 3 only and does not count X's.
    f.event(QStringLiteral("03"), QStringLiteral("Pistol"), {QStringLiteral("A"), QString(), QStringLiteral("C")},
            false);
    f.entrant(QStringLiteral("1001"), QStringLiteral("Adams, Amy"), QStringLiteral("ABC"), {3});
    // For 1001, the 10 counts, the 7 is in unnamed score 2 and is skipped, and "9x" counts 0, so
    // the total is 10. Its stored X's give 0 because the event counts none.
    f.scores(QStringLiteral("03"), QStringLiteral("1001"), {"10", "7", "9x"}, {"1", "1", "1"});
    f.entrant(QStringLiteral("1002"), QStringLiteral("Baker, Ben"), QStringLiteral("ABC"), {3});
    // For 1002, 8 + 4 = 12, which ranks it above 1001.
    f.scores(QStringLiteral("03"), QStringLiteral("1002"), {"8", "", "4"});
    Award award;
    QVERIFY(ReadAward(f.data, f.award(IndividualAward, 1, QStringLiteral("Pistol"), "03", "1"), award));
    const std::vector<IndividualRow> rows = RankIndividualAward(f.data, matchKey, award);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].contestId, QStringLiteral("1002"));
    QCOMPARE(rows[0].total, 12);
    QCOMPARE(rows[1].total, 10);
    QCOMPARE(rows[1].xTotal, 0);
    QCOMPARE(rows[1].name, QStringLiteral("Adams, Amy"));
    // Rows keep the score texts as stored, not the values that were counted.
    QCOMPARE(rows[1].scores[2], QStringLiteral("9x"));
}

void TestRanking::team_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("teams"); // code and member IDs
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QStringList>("expected"); // rank code total/X: entrants

    // The best three are 90 + 88 + 85 = 263. The fourth member's 80 is still listed, and members
    // are listed in rank order.
    QTest::newRow("the best three of four count, all four listed")
        << "01" << QStringList{"ABC 1001 1002 1003 1004"}
        << QStringList{"01 1001 ABC 85", "01 1002 ABC 90", "01 1003 ABC 80", "01 1004 ABC 88"}
        << QStringList{"1 ABC 263/0: 1002 90/0 90, 1004 88/0 88, 1001 85/0 85, 1003 80/0 80"};
    // ABC and XYZ tie at 90/1, so XYZ, the later code, ranks above ABC.
    QTest::newRow("equal teams: the later code first")
        << "01" << QStringList{"ABC 1001", "XYZ 1002", "MNO 1003"}
        << QStringList{"01 1001 ABC 90 1", "01 1002 XYZ 90 1", "01 1003 MNO 91"}
        << QStringList{"1 MNO 91/0: 1003 91/0 91", "2 XYZ 90/1: 1002 90/1 90", "3 ABC 90/1: 1001 90/1 90"};
    // Inside a team, equal members list the higher ID first; the team totals 90 + 90 with 2 + 2
    // X's.
    QTest::newRow("equal entrants: the later ID first")
        << "01" << QStringList{"ABC 1001 1002"} << QStringList{"01 1001 ABC 90 2", "01 1002 ABC 90 2"}
        << QStringList{"1 ABC 180/4: 1002 90/2 90, 1001 90/2 90"};
    // Each member's total covers both events: 1001 has 50 + 40 = 90, 1003 has 30 + 35 = 65, 1002
    // has 60 and 1004 has 10. The best three give 90 + 65 + 60 = 215, and an event with no score
    // shows as "-".
    QTest::newRow("two events, the most scores considered of them")
        << "0102" << QStringList{"ABC 1001 1002 1003 1004"}
        << QStringList{"01 1001 ABC 50", "02 1001 ABC 40", "01 1002 ABC 60", "01 1003 ABC 30", "02 1003 ABC 35",
                       "02 1004 ABC 10"}
        << QStringList{"1 ABC 215/0: 1001 90/0 50,40, 1003 65/0 30,35, 1002 60/0 60,-, 1004 10/0 -,10"};
    // 1002 is not a team member, 2001 is at level 2 and XYZ has no team, so ABC counts 1001 alone.
    QTest::newRow("only members of the team, at the award's levels")
        << "01" << QStringList{"ABC 1001 2001"}
        << QStringList{"01 1001 ABC 50", "01 1002 ABC 99", "01 2001 ABC 99", "01 1003 XYZ 99"}
        << QStringList{"1 ABC 50/0: 1001 50/0 50"};
    // 1002 is on ABC's team but its record is gone; it does not borrow ABC from 1001 read
    // before it.
    QTest::newRow("scored ID without entrant record")
        << "01" << QStringList{"ABC 1001 1002"} << QStringList{"01 1001 ABC 50", "01 1002 - 60"}
        << QStringList{"1 ABC 50/0: 1001 50/0 50"};
    // Team totals also compare as numbers: 50000 + 50000 = 100000 ranks above 99999, whatever
    // XYZ's 9 X's.
    QTest::newRow("team total of 100,000 above 99,999")
        << "01" << QStringList{"ABC 1001 1002", "XYZ 1003"}
        << QStringList{"01 1001 ABC 50000", "01 1002 ABC 50000", "01 1003 XYZ 99999 9"}
        << QStringList{"1 ABC 100000/0: 1002 50000/0 50000, 1001 50000/0 50000", "2 XYZ 99999/9: 1003 99999/9 99999"};
    // A team with no scores is left out, so no rows come back.
    QTest::newRow("no team scored") << "01" << QStringList{"ABC 1001"} << QStringList{} << QStringList{};
}

void TestRanking::team()
{
    QFETCH(QString, events);
    QFETCH(QStringList, teams);
    QFETCH(QStringList, scores);
    QFETCH(QStringList, expected);
    awardtest::AwardFixture& f = *m_fixture;
    // Each team spec is a code followed by its member IDs.
    for (const QString& team : teams) {
        QStringList ids = team.split(QLatin1Char(' '));
        const QString code = ids.takeFirst();
        f.team(code, ids);
    }
    WriteScores(f, scores);
    Award award;
    QVERIFY(ReadAward(f.data, f.award(TeamTypeAward, 1, QStringLiteral("Junior Teams"), events, "1"), award));

    QStringList actual;
    for (const TeamRow& team : RankTeamAward(f.data, matchKey, award)) {
        QStringList entrants;
        for (const RankedEntrant& entrant : team.entrants)
            entrants << Entrant(entrant);
        actual << QStringLiteral("%1 %2 %3/%4: ").arg(team.rank).arg(team.code).arg(team.total).arg(team.xTotal) +
                      entrants.join(QStringLiteral(", "));
    }
    QCOMPARE(actual, expected);
    QCOMPARE(f.data.SortListCount(1), 0);
    // A team ranking must leave both sort lists 1 and 2 empty.
    QCOMPARE(f.data.SortListCount(2), 0);
}

void TestRanking::special_data()
{
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QStringList>("expected"); // rank ID total/X event totals

    // A special award adds up each entrant's events, so 1002's 40 + 45 = 85 ranks below 1001's 90
    // from one event.
    QTest::newRow("no score in the second event")
        << "1" << QStringList{"01 1001 ABC 90", "01 1002 ABC 40", "02 1002 ABC 45"}
        << QStringList{"1 1001 90/0 90,-", "2 1002 85/0 40,45"};
    // Levels "12" cover both levels. 1001 reaches 90 with 1 + 1 = 2 X's, while 2001 and 1005 reach
    // 90 with 3, and the higher ID, 2001, goes first.
    QTest::newRow("X counts break ties, then the later ID")
        << "12" << QStringList{"01 1001 ABC 50 1", "02 1001 ABC 40 1", "01 2001 XYZ 90 3", "01 1005 ABC 90 3"}
        << QStringList{"1 2001 90/3 90,-", "2 1005 90/3 90,-", "3 1001 90/2 50,40"};
    // Levels "2" leave only 2001.
    QTest::newRow("levels of the award only")
        << "2" << QStringList{"01 1001 ABC 90", "01 2001 XYZ 10"} << QStringList{"1 2001 10/0 10,-"};
    // The 90 of 1001, which has no entrant record, is dropped.
    QTest::newRow("score without entrant")
        << "1" << QStringList{"01 1001 - 90", "01 1002 ABC 10"} << QStringList{"1 1002 10/0 10,-"};
}

void TestRanking::special()
{
    QFETCH(QString, levels);
    QFETCH(QStringList, scores);
    QFETCH(QStringList, expected);
    awardtest::AwardFixture& f = *m_fixture;
    WriteScores(f, scores);
    Award award;
    QVERIFY(ReadAward(f.data, f.award(SpecialAward, 1, QStringLiteral("High Overall"), "0102", levels), award));

    QStringList actual;
    for (const SpecialRow& row : RankSpecialAward(f.data, matchKey, award))
        actual << QString::number(row.rank) + QLatin1Char(' ') + Entrant(row.entrant);
    QCOMPARE(actual, expected);
}

namespace {

// Writes out every field a caller can see, names and codes included, so two rankings compare as
// equal only when their rows agree field by field.
QString Rows(const std::vector<IndividualRow>& rows)
{
    QStringList lines;
    for (const IndividualRow& row : rows) {
        QStringList scores(row.scores.begin(), row.scores.end());
        lines << QStringLiteral("%1 %2 %3 %4 %5/%6 ")
                         .arg(row.rank)
                         .arg(row.contestId, row.name, row.code)
                         .arg(row.total)
                         .arg(row.xTotal) +
                     scores.join(QLatin1Char(','));
    }
    return lines.join(QLatin1Char('\n'));
}

// One line for each team, followed by one indented line for each member.
QString Rows(const std::vector<TeamRow>& rows)
{
    QStringList lines;
    for (const TeamRow& team : rows) {
        lines << QStringLiteral("%1 %2 %3/%4").arg(team.rank).arg(team.code).arg(team.total).arg(team.xTotal);
        for (const RankedEntrant& entrant : team.entrants)
            lines << QStringLiteral("  ") + Entrant(entrant) + QLatin1Char(' ') + entrant.name + QLatin1Char(' ') +
                         entrant.code;
    }
    return lines.join(QLatin1Char('\n'));
}

QString Rows(const std::vector<SpecialRow>& rows)
{
    QStringList lines;
    for (const SpecialRow& row : rows)
        lines << QString::number(row.rank) + QLatin1Char(' ') + Entrant(row.entrant) + QLatin1Char(' ') +
                     row.entrant.name + QLatin1Char(' ') + row.entrant.code;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TestRanking::oneRunRanksAsSeparateCalls_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds keep each run repeatable while giving four different matches.
    for (quint32 seed : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// A report ranks all its awards from one MatchRecords: ranking one award must leave nothing
// behind that changes the next, and every individual ranking must follow the rules.
void TestRanking::oneRunRanksAsSeparateCalls()
{
    QFETCH(quint32, seed);
    awardtest::AwardFixture& f = *m_fixture;
    QRandomGenerator random(seed);
    // Event 01 counts X's over three named scores, 02 none over two with a gap between them.
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"), {"A", "B", "C"}, true, 2);
    f.event(QStringLiteral("02"), QStringLiteral("Archery"), {"A", "", "C"}, false, 3);
    const QStringList codes{"ABC", "MNO", "XYZ"};
    QMap<QString, QStringList> members;
    // Twelve IDs at each of levels 1 and 2, each given one of three codes at random.
    for (int level = 1; level <= 2; ++level)
        for (int serial = 1; serial <= 12; ++serial) {
            const QString id = ContestId(level, serial);
            const QString code = codes.at(random.bounded(3));
            // Some scores stay without their entrant record.
            if (random.bounded(8) != 0) {
                f.entrant(id, QStringLiteral("Name %1").arg(id), code, {1, 2});
                if (random.bounded(3) != 0)
                    members[code] << id;
            }
            // Narrow ranges, so equal totals and equal X counts are common.
            for (const QString& event : {QStringLiteral("01"), QStringLiteral("02")}) {
                // An ID skips an event one time in five, leaving it with no score there.
                if (random.bounded(5) == 0)
                    continue;
                QStringList scores, xs;
                for (int n = 1; n <= 3; ++n) {
                    // Scores run from 8 to 10 and X counts are 0 or 1.
                    scores << QString::number(8 + random.bounded(3));
                    xs << QString::number(random.bounded(2));
                }
                f.scores(event, id, scores, xs);
            }
        }
    for (auto team = members.cbegin(); team != members.cend(); ++team)
        f.team(team.key(), team.value().mid(0, SstmField::PositionCount));

    std::vector<Award> awards;
    // Reads each award into an Award. The list below mixes all three types so that each ranking
    // follows one of another kind.
    const auto add = [&](int type, int serial, const QString& events, const QString& levels) {
        Award award;
        QVERIFY(ReadAward(f.data, f.award(type, serial, QStringLiteral("Award"), events, levels), award));
        awards.push_back(award);
    };
    add(SpecialAward, 1, "0102", "12");
    add(IndividualAward, 1, "01", "1");
    add(TeamTypeAward, 1, "0102", "12");
    add(IndividualAward, 2, "02", "2");
    add(SpecialAward, 2, "02", "1");
    add(IndividualAward, 3, "01", "2");
    add(TeamTypeAward, 2, "01", "1");

    // One MatchRecords is built once and used for every award, and each ranking from it must match
    // a fresh one read from f.data.
    MatchRecords records(f.data, matchKey);
    for (const Award& award : awards) {
        switch (award.type) {
        case IndividualAward: {
            const std::vector<IndividualRow> rows = RankIndividualAward(records, award);
            QCOMPARE(Rows(rows), Rows(RankIndividualAward(f.data, matchKey, award)));
            // Higher total, then higher X total, then the later ID; only entrants with a record.
            const ScoringEvent event = ReadScoringEvent(f.data, award.events.first());
            std::vector<std::tuple<int, int, QString>> expected;
            // Builds the expected ranking straight from the stored score records of the award's
            // first event. It keeps only IDs at the award's level that have an entrant record, and
            // uses an X total of 0 when the event counts no X's.
            for (const auto& [key, unused] : f.data.ReadFieldByPrefix(core::Sscs, matchKey + event.code, 0)) {
                const QString id = ScoreKeyContestId(key);
                if (ContestIdLevel(id) != award.levels.toInt() || !f.data.FindRecord(core::Memb, matchKey + id))
                    continue;
                const StoredScores stored = ReadScores(f.data, key);
                expected.emplace_back(RowTotal(event, stored.scores),
                                      event.countsXs ? RowTotal(event, stored.xCounts) : 0, id);
            }
            // Sorting the tuples in reverse puts the higher total first, then the higher X total,
            // then the higher ID; for example, (90, 1, "1002") comes before (90, 1, "1001").
            std::sort(expected.rbegin(), expected.rend());
            QCOMPARE(rows.size(), expected.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Ranks run 1, 2, 3 and so on with no shared ranks, since the ID breaks every tie.
                QCOMPARE(rows[i].rank, int(i) + 1);
                QCOMPARE(std::tie(rows[i].total, rows[i].xTotal, rows[i].contestId),
                         std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i])));
            }
            break;
        }
        case TeamTypeAward:
            QCOMPARE(Rows(RankTeamAward(records, award)), Rows(RankTeamAward(f.data, matchKey, award)));
            break;
        default:
            QCOMPARE(Rows(RankSpecialAward(records, award)), Rows(RankSpecialAward(f.data, matchKey, award)));
            break;
        }
    }
    // After every award has been ranked, neither sort list may hold anything.
    QCOMPARE(f.data.SortListCount(1), 0);
    QCOMPARE(f.data.SortListCount(2), 0);
}

// Each run reads the match anew: what was scored since the last report is in the next.
void TestRanking::aNewRunSeesScoresStoredSince()
{
    awardtest::AwardFixture& f = *m_fixture;
    WriteScores(f, {"01 1001 ABC 90", "01 1002 ABC 80"});
    Award award;
    QVERIFY(ReadAward(f.data, f.award(IndividualAward, 1, QStringLiteral("Air Rifle"), "01", "1"), award));
    // 1001's 90 leads before the new scores are stored.
    QCOMPARE(RankIndividualAward(f.data, matchKey, award).front().contestId, QStringLiteral("1001"));

    const ScoringEvent event = ReadScoringEvent(f.data, QStringLiteral("01"));
    // After the first ranking, 1002 gets 95 and a new entrant, 1003, gets 85; the next call must
    // see both.
    StoreScores(f.data, ScoreKey(matchKey, "01", "1002"), event, {"95"}, {"0"});
    f.entrant(QStringLiteral("1003"), QStringLiteral("Name 1003"), QStringLiteral("XYZ"), {1});
    StoreScores(f.data, ScoreKey(matchKey, "01", "1003"), event, {"85"}, {"0"});
    QStringList order;
    for (const IndividualRow& row : RankIndividualAward(f.data, matchKey, award))
        order << row.contestId + QLatin1Char(' ') + row.code;
    // Ordered 95, 90, 85.
    QCOMPARE(order, (QStringList{"1002 ABC", "1001 ABC", "1003 XYZ"}));
}

void TestRanking::missingScores()
{
    awardtest::AwardFixture& f = *m_fixture;
    // Every entrant but 1005 is registered for events 1 and 2, and all five have scores in event
    // 02 only.
    f.entrant(QStringLiteral("1001"), QStringLiteral("Young, Al"), QStringLiteral("ABC"), {1, 2});
    f.entrant(QStringLiteral("1002"), QStringLiteral("Adams, Amy"), QStringLiteral("XYZ"), {1, 2});
    f.entrant(QStringLiteral("1003"), QStringLiteral("Smith, Jo"), QStringLiteral("ABC"), {1, 2});
    f.entrant(QStringLiteral("1004"), QStringLiteral("Smith, Jo"), QStringLiteral("ABC"), {1, 2}); // a namesake
    f.entrant(QStringLiteral("1005"), QStringLiteral("Baker, Ben"), QStringLiteral("ABC"), {2});
    f.scores(QStringLiteral("02"), QStringLiteral("1001"), {"10"});
    f.scores(QStringLiteral("02"), QStringLiteral("1002"), {"10"});
    f.scores(QStringLiteral("02"), QStringLiteral("1003"), {"10"});
    // A stored 0 is still a score, so 1004 is not missing from event 02.
    f.scores(QStringLiteral("02"), QStringLiteral("1004"), {"0"});
    f.scores(QStringLiteral("02"), QStringLiteral("1005"), {"10"});

    QStringList actual;
    for (const MissingScore& missing : MissingScores(f.data, matchKey, QStringLiteral("01")))
        actual << missing.code + QLatin1Char(' ') + missing.contestId + QLatin1Char(' ') + missing.name;
    // By county, then name; both namesakes; 1005 is not registered for event 01.
    QCOMPARE(actual, (QStringList{"ABC 1004 Smith, Jo", "ABC 1003 Smith, Jo", "ABC 1001 Young, Al",
                                  "XYZ 1002 Adams, Amy"}));
    // Everyone registered for event 02 has a score there.
    QVERIFY(MissingScores(f.data, matchKey, QStringLiteral("02")).empty());
    QCOMPARE(f.data.SortListCount(1), 0);
}

void TestRanking::readAward()
{
    awardtest::AwardFixture& f = *m_fixture;
    Award award;
    // The award's events are read two characters at a time from "010203".
    QVERIFY(ReadAward(f.data, f.award(TeamTypeAward, 2, QStringLiteral("Senior Teams"), "010203", "23",
                                      QStringLiteral("300002")),
                      award));
    QCOMPARE(award.key, AwardKey(matchKey, TeamTypeAward, 2));
    QCOMPARE(award.type, int(TeamTypeAward));
    QCOMPARE(award.events, (QStringList{"01", "02", "03"}));
    QCOMPARE(award.levels, QStringLiteral("23"));
    QCOMPARE(award.teamTypePart, QStringLiteral("300002"));
    // Reading an award that does not exist fails and leaves the award's key empty.
    QVERIFY(!ReadAward(f.data, AwardKey(matchKey, SpecialAward, 9), award));
    QVERIFY(award.key.isEmpty());
}

QTEST_GUILESS_MAIN(TestRanking)
#include "tst_ranking.moc"
