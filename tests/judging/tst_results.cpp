/*
 * Checks how award results are ranked: team totals that leave out one member, the ordering of
 * units by scoring and tie-breaker totals, which contestants each award type ranks, how class
 * lists are expanded and shown, and which entries no result reaches. Most tests build a contest in
 * a ContestFixture with classes, entries, scores and awards. They then go through RankedUnits,
 * which reads the award, processes it and ranks it, in that order. The Calc records that the
 * tie-breaker test reads are present once that call has run. teamTotal and ordering call the
 * ranking functions directly with hand-made totals.
 */
#include "judging/results.h"

#include "judging/awards.h"
#include "judgingfixture.h"

#include <QtTest>

using namespace judging;
using judgingtest::ContestFixture;

namespace {

// Ranked keys without the contest and award number: "ST101a", a team "ST101 ".
QStringList RankedUnits(ContestFixture& f, const QString& type, const QString& number)
{
    Award award;
    // A missing award gives the single entry "no award", which no expected list holds, so the
    // comparison fails with a readable value.
    if (!ReadAward(f.data, AwardKey(ContestFixture::contestKey, type, number), award))
        return {QStringLiteral("no award")};
    ProcessAward(f.data, ContestFixture::contestKey, award);
    QStringList keys;
    for (const RankedUnit& unit : RankAward(f.data, ContestFixture::contestKey, award))
        keys << unit.key.mid(ContestKeyLength + 3);
    return keys;
}

} // namespace

class TestResults : public QObject
{
    Q_OBJECT
private slots:
    void teamTotal_data();
    void teamTotal();
    void ordering_data();
    void ordering();
    void unitsOfAwardTypes_data();
    void unitsOfAwardTypes();
    void droppedMemberLeavesTheTieBreakers_data();
    void droppedMemberLeavesTheTieBreakers();
    void classLists_data();
    void classLists();
    void entriesNoResultReaches();
};

void TestResults::teamTotal_data()
{
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("judged");
    QTest::addColumn<int>("maxMembers");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("dropped");
    // Judging 3 of a possible 4 gives 140 + 150 + 135 = 425; the 120 in position 3, counting from
    // 1, is the one dropped.
    QTest::newRow("best three of four") << QList<int>{140, 150, 120, 135} << 3 << 4 << 425 << 3;
    // Three members fill a team of four, so all of them count: 140 + 150 + 120 = 410, and the
    // position dropped is the empty fourth.
    QTest::newRow("empty fourth dropped") << QList<int>{140, 150, 120} << 3 << 4 << 410 << 4;
    // With 20 of 20 judged nothing is left out: 10 + 20 = 30, and dropped is 0.
    QTest::newRow("all judged") << QList<int>{10, 20} << 20 << 20 << 30 << 0;
}

void TestResults::teamTotal()
{
    QFETCH(QList<int>, members);
    QFETCH(int, judged);
    QFETCH(int, maxMembers);
    // Unused member slots stay zero, and TeamTotalOf always receives the full 20-slot array.
    std::array<qint64, 20> totals{};
    for (int k = 0; k < members.size(); ++k)
        totals[static_cast<std::size_t>(k)] = members[k];
    const TeamTotal result = TeamTotalOf(totals, judged, maxMembers);
    QTEST(static_cast<int>(result.total), "total");
    QTEST(result.dropped, "dropped");
}

void TestResults::ordering_data()
{
    QTest::addColumn<QList<int>>("scoring");
    QTest::addColumn<QList<int>>("tieBreaker");
    QTest::addColumn<bool>("high");
    QTest::addColumn<QString>("order");
    // With high scores first, a (3) comes last; b and c tie on every total and come out c before
    // b.
    QTest::newRow("3 5 5 gives c b a") << QList<int>{3, 5, 5} << QList<int>{0, 0, 0} << true << "cba";
    QTest::newRow("tie-breaker high") << QList<int>{7, 7} << QList<int>{1, 2} << true << "ba";
    QTest::newRow("tie-breaker low") << QList<int>{7, 7} << QList<int>{1, 2} << false << "ab";
    // Both scores lie above 65535, beyond what a 16-bit total holds; 70000 must still rank above
    // 65536.
    QTest::newRow("above 16 bits") << QList<int>{70000, 65536} << QList<int>{0, 0} << true << "ab";
}

void TestResults::ordering()
{
    QFETCH(QList<int>, scoring);
    QFETCH(QList<int>, tieBreaker);
    QFETCH(bool, high);
    std::vector<RankedUnit> units;
    for (int i = 0; i < scoring.size(); ++i) {
        RankedUnit unit;
        // The scoring total comes first, then the first tie-breaker; the last two totals are zero.
        // The keys a, b, c follow the row's order.
        unit.totals = {scoring[i], tieBreaker[i], 0, 0};
        unit.key = QString(QChar(u'a' + i));
        units.push_back(unit);
    }
    // Only the first flag varies; it carries the row's high-or-low direction.
    OrderUnits(units, {high, true, true});
    QString order;
    for (const RankedUnit& unit : units)
        order += unit.key;
    QTEST(order, "order");
}

void TestResults::unitsOfAwardTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("ranked");
    // Senior team 101: a Jr, b Sr, c Int, d Sr; 103 lies above the two senior teams set up.
    QTest::newRow("ST, not above the set-up count") << "ST" << QStringList{"ST101 "};
    // Highest first: 140 (101a), 110 (601a), 100 (201a).
    QTest::newRow("JA, a Jr member of a senior team") << "JA" << QStringList{"ST101a", "JI601a", "IT201a"};
    // 150 (101b), 135 (101d), 130 (401a).
    QTest::newRow("SA") << "SA" << QStringList{"ST101b", "ST101d", "SI401a"};
    QTest::newRow("IA") << "IA" << QStringList{"ST101c"};
    // All seven scores from 150 down to 100 in order; 103a (500, above the set-up count) and the
    // adult 701a (999) stay out.
    QTest::newRow("AC, levels 1..6 but no adults")
        << "AC" << QStringList{"ST101b", "ST101a", "ST101d", "SI401a", "ST101c", "JI601a", "IT201a"};
    QTest::newRow("AD") << "AD" << QStringList{"AD701a"};
}

void TestResults::unitsOfAwardTypes()
{
    QFETCH(QString, type);
    ContestFixture f(4, 3, {2, 5, 5, 9, 9, 9, 9});
    f.addClass(1, QStringLiteral("Market Steers"));
    f.addEntry(1, 1, QStringLiteral("Adams"), {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cal"), QStringLiteral("Dee")},
               {JuniorMember, SeniorMember, IntermediateMember, SeniorMember});
    f.addEntry(1, 3, QStringLiteral("Adams"), {QStringLiteral("Eve")}, {JuniorMember});
    f.addEntry(2, 1, QStringLiteral("Blaine"), {QStringLiteral("Fay")}, {JuniorMember});
    // Entries at levels 4 and 6 give no member level; the expected rows show 401a ranked under SA
    // and 601a under JA.
    f.addEntry(4, 1, QStringLiteral("Custer"), {QStringLiteral("Gus")});
    f.addEntry(6, 1, QStringLiteral("Dawson"), {QStringLiteral("Hal")});
    f.addEntry(7, 1, QStringLiteral("Elk"), {QStringLiteral("Ida")}, {JuniorMember});
    const QList<std::pair<QString, int>> scores{{"101a", 140}, {"101b", 150}, {"101c", 120}, {"101d", 135},
                                                {"103a", 500}, {"201a", 100}, {"401a", 130}, {"601a", 110},
                                                {"701a", 999}};
    for (const auto& [contestant, score] : scores)
        f.addScore(1, contestant, QStringLiteral("A"), score);
    f.addAward(type, QStringLiteral("001"), QStringLiteral("Award"), QStringLiteral("001"));
    QTEST(RankedUnits(f, type, QStringLiteral("001")), "ranked");
}

void TestResults::droppedMemberLeavesTheTieBreakers_data()
{
    QTest::addColumn<QList<int>>("scoring");
    QTest::addColumn<QList<int>>("tieBreaker");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("tieTotal");
    // 120 is left out of the team total, so the member's 99 must not count in the tie-breaker.
    QTest::newRow("full team, 120 dropped") << QList<int>{140, 150, 120, 135} << QList<int>{10, 20, 99, 30} << 425 << 60;
    // The empty fourth position is the dropped one: all three count.
    QTest::newRow("three members") << QList<int>{140, 150, 120} << QList<int>{10, 20, 99} << 410 << 129;
}

// Class 1 holds the scoring values and class 2, a reasons class, the tie-breaker values. The award
// uses 002 for both of the first two tie-breakers, so both tie totals must equal tieTotal: 10 + 20
// + 30 = 60 without the dropped 99, or 10 + 20 + 99 = 129.
void TestResults::droppedMemberLeavesTheTieBreakers()
{
    QFETCH(QList<int>, scoring);
    QFETCH(QList<int>, tieBreaker);
    ContestFixture f(4, 3);
    f.addClass(1, QStringLiteral("Market Steers"));
    f.addClass(2, QStringLiteral("Steer Reasons"), ReasonsClass);
    QStringList names;
    for (int k = 1; k <= scoring.size(); ++k) {
        names << QStringLiteral("Member %1").arg(k);
        f.addScore(1, ContestantNumber(QStringLiteral("101"), k), QStringLiteral("A"), scoring[k - 1]);
        f.addScore(2, ContestantNumber(QStringLiteral("101"), k), QStringLiteral("A"), tieBreaker[k - 1]);
    }
    f.addEntry(1, 1, QStringLiteral("Adams"), names);
    f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("001"),
               QStringLiteral("002"), QStringLiteral("002"));
    QCOMPARE(RankedUnits(f, QStringLiteral("ST"), QStringLiteral("001")), QStringList{QStringLiteral("ST101 ")});
    // FindRecord positions on the team's Calc record, so the ReadFieldInt calls below read its
    // fields.
    QVERIFY(f.data.FindRecord(core::Calc, CalcKey(ContestFixture::contestKey, QStringLiteral("001"), QStringLiteral("ST"),
                                                  QStringLiteral("101"))));
    QTEST(f.data.ReadFieldInt(core::Calc, CalcField::ScoringTotal), "total");
    QTEST(f.data.ReadFieldInt(core::Calc, CalcField::tieBreakerTotal(1)), "tieTotal");
    QTEST(f.data.ReadFieldInt(core::Calc, CalcField::tieBreakerTotal(2)), "tieTotal");
    // The third tie-breaker has no class list, so its total is 0.
    QCOMPARE(f.data.ReadFieldInt(core::Calc, CalcField::tieBreakerTotal(3)), 0);
    // Member totals keep every member's scoring total, the dropped member's too; an empty fourth
    // slot reads 0.
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(f.data.ReadFieldInt(core::Calc, CalcField::memberTotal(k)), k <= scoring.size() ? scoring[k - 1] : 0);
}

void TestResults::classLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("cells");
    // ALL gives class keys in ascending order, not the order they were added. Each cell shows the
    // number without leading zeros, a space and the title: "010" shows as "10 Steer Reasons".
    QTest::newRow("ALL in key order") << "ALL" << QStringList{"001", "002", "010"}
                                      << QStringList{"1 Market Steers", "2 Breeding Heifers", "10 Steer Reasons"};
    // A written list is read three characters at a time: "010001" gives 010, then 001.
    QTest::newRow("as written") << "010001" << QStringList{"010", "001"}
                                << QStringList{"10 Steer Reasons", "1 Market Steers"};
    // Class 003 does not exist: it is left out of the classes but still takes an empty cell.
    QTest::newRow("missing class skipped") << "001003002" << QStringList{"001", "002"}
                                           << QStringList{"1 Market Steers", "", "2 Breeding Heifers"};
    // After 001 only "00" remains, which is too short for a class, so reading stops.
    QTest::newRow("short remainder ends the list") << "00100" << QStringList{"001"} << QStringList{"1 Market Steers"};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
}

void TestResults::classLists()
{
    QFETCH(QString, list);
    ContestFixture f;
    f.addClass(10, QStringLiteral("Steer Reasons"), ReasonsClass);
    f.addClass(2, QStringLiteral("Breeding Heifers"));
    f.addClass(1, QStringLiteral("Market Steers"));
    // A class of another contest is not part of "ALL".
    f.add(core::Clas, QStringLiteral("LS121027004"), {{ClasField::Title, QStringLiteral("Other")}});
    QTEST(ExpandClassList(f.data, ContestFixture::contestKey, list), "classes");
    QTEST(ClassListCells(f.data, ContestFixture::contestKey, list), "cells");
}

// An entry numbered outside its level (ST201, AD007) or above the set-up count is not ranked:
// its contestant numbers would print like another level's. It is named instead of dropped.
void TestResults::entriesNoResultReaches()
{
    ContestFixture f(4, 3, {5, 5, 5, 9, 9, 9, 9});
    f.addClass(1, QStringLiteral("Market Steers"));
    f.addEntry(1, 1, QStringLiteral("Adams"), {QStringLiteral("Ann")});
    f.addScore(1, QStringLiteral("101a"), QStringLiteral("A"), 40);
    // addOdd writes a Team record only when withTeam is set. It always writes a score of 50 for
    // member a in class 001.
    const auto addOdd = [&f](const QString& levelCode, const QString& entry, bool withTeam) {
        if (withTeam)
            f.add(core::Team, TeamKey(ContestFixture::contestKey, levelCode, entry),
                  {{TeamField::EntryNumber, entry}, {TeamField::memberName(1), QStringLiteral("Odd")},
                   {TeamField::memberLevel(1), QStringLiteral("3")}});
        f.add(core::Scor, ScoreKey(ClassKey(ContestFixture::contestKey, QStringLiteral("001")), levelCode, entry + u'a'),
              {{ScorField::Entry, QStringLiteral("A")}, {ScorField::Score, QStringLiteral("50")}});
    };
    addOdd(QStringLiteral("ST"), QStringLiteral("201"), true);
    addOdd(QStringLiteral("AD"), QStringLiteral("007"), true);
    addOdd(QStringLiteral("ST"), QStringLiteral("106"), true);  // above the 5 senior teams set up
    addOdd(QStringLiteral("JT"), QStringLiteral("300"), false); // a score whose entry is gone
    f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("001"));
    f.addAward(QStringLiteral("SA"), QStringLiteral("002"), QStringLiteral("Seniors"), QStringLiteral("001"));

    // The left-out keys come in ascending order, and the fixture's entry 101 is not among them.
    QCOMPARE(EntriesLeftOutOfResults(f.data, ContestFixture::contestKey),
             (QStringList{"LS121026AD007", "LS121026JT300", "LS121026ST106", "LS121026ST201"}));
    QCOMPARE(RankedUnits(f, QStringLiteral("ST"), QStringLiteral("001")), QStringList{"ST101 "});
    // SA ranks only ST101a; none of the odd entries' member scores reach it.
    QCOMPARE(RankedUnits(f, QStringLiteral("SA"), QStringLiteral("002")), QStringList{"ST101a"});

    // Raising the set-up count brings 106 back.
    f.data.FindRecord(core::Cont, ContestFixture::contestKey);
    f.data.WriteField(core::Cont, ContField::levelCount(1), QStringLiteral("6"));
    QCOMPARE(EntriesLeftOutOfResults(f.data, ContestFixture::contestKey),
             (QStringList{"LS121026AD007", "LS121026JT300", "LS121026ST201"}));
    // With 106 now inside the set-up count, its 50 ranks above the 40 of 101.
    QCOMPARE(RankedUnits(f, QStringLiteral("ST"), QStringLiteral("001")), (QStringList{"ST106 ", "ST101 "}));
}

QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
