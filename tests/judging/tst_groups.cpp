/*
 * Tests the group-building functions in judging/groups.h: team random groups by member position,
 * full random groups across all members, clearing, refusals, button enabling and the reading of
 * one entry's group row. Most tests fill a contest fixture with entries, run a build on its data
 * store, then read the stored codes back through Groups. Groups checks that each code names its
 * own entry and member slot, then collects the order numbers for each group letter in sorted
 * order. Comparing those lists with OneTo checks that the draw hands out distinct, consecutive
 * numbers without depending on which random order came out. An empty refusal string means the
 * build succeeded.
 */
#include "judging/groups.h"
#include "judgingfixture.h"

#include "platform/random.h"

#include <QRegularExpression>

#include <map>
#include <set>

using namespace judging;

namespace {

// The single ticked level passed to most builds and clears; level 1 entries carry the ST key code
// in these tests.
const std::vector<int> Senior{1};

// Positions the data store on the entry's Team record and reads one field from it. A missing
// record stops the whole run with qFatal, so a mis-keyed lookup cannot pass as an empty field.
QString Field(judgingtest::ContestFixture& f, int level, int sequence, int field)
{
    const QString key = TeamKey(f.contestKey, LevelCode(level), EntryNumber(level, sequence));
    if (!f.data.FindRecord(core::Team, key))
        qFatal("no entry %s", qPrintable(key));
    return f.data.ReadField(core::Team, field);
}

// Every stored code of one kind in the contest: group letter -> the order numbers in it.
std::map<QString, std::vector<int>> Groups(judgingtest::ContestFixture& f, int (*field)(int))
{
    std::map<QString, std::vector<int>> groups;
    // A code is a group letter, an order number, a dash, the entry number and a member letter from
    // a to t. For example, "B1-101b" is group B, order 1, entry 101, member 2.
    static const QRegularExpression form(QStringLiteral("^([A-Z])(\\d+)-(\\d+)([a-t])$"));
    // The first call passes true and later calls pass false, walking every Team record whose key
    // starts with the contest key until none is left.
    for (bool found = f.data.FindPrefix(core::Team, f.contestKey, ContestKeyLength, true); found;
         found = f.data.FindPrefix(core::Team, f.contestKey, ContestKeyLength, false)) {
        // The key text past the contest key and the two-character level code gives the entry
        // number that each code must repeat.
        const QString entry = EntryNumberValue(f.data.CurrentKey(core::Team).mid(ContestKeyLength + 2));
        for (int k = 1; k <= MaxMembers; ++k) {
            const QString code = f.data.ReadField(core::Team, field(k));
            // An empty field means the member slot has no group of this kind, so nothing is
            // counted.
            if (code.isEmpty())
                continue;
            const auto m = form.match(code);
            // A malformed code, or one that carries another entry's number or another slot's
            // letter, aborts the run instead of being counted.
            if (!m.hasMatch() || m.captured(3) != entry || m.captured(4) != QString(MemberLetter(k)))
                qFatal("bad code %s", qPrintable(code));
            groups[m.captured(1)].push_back(m.captured(2).toInt());
        }
    }
    // Sorting lets the tests compare the set of numbers with OneTo whatever order the records were
    // visited in.
    for (auto& [letter, numbers] : groups)
        std::sort(numbers.begin(), numbers.end());
    return groups;
}

// Returns 1..n, and an empty vector when n is 0 or less.
std::vector<int> OneTo(int n)
{
    std::vector<int> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

// Adds entries with sequences 1..count at one level, each with the same county and named members
// "Member 1".."Member n", so every slot up to members takes part in a build.
void AddTeams(judgingtest::ContestFixture& f, int level, int count, int members)
{
    QStringList names;
    for (int k = 1; k <= members; ++k)
        names << QStringLiteral("Member %1").arg(k);
    for (int s = 1; s <= count; ++s)
        f.addEntry(level, s, QStringLiteral("Adams County"), names);
}

} // namespace

class TestGroups : public QObject
{
    Q_OBJECT
private slots:
    // Three entries of three members in three groups: each member position becomes one letter. A,
    // B and C therefore each hold order numbers 1..3, and 9 members are found.
    void teamRandomGroupsByPosition()
    {
        judgingtest::ContestFixture f(3);
        AddTeams(f, 1, 3, 3);
        const GroupBuild build = BuildTeamRandomGroups(f.data, f.contestKey, Senior, 3, 3);
        QVERIFY(build.refusal.isEmpty());
        QCOMPARE(build.found, 9);
        const auto groups = Groups(f, TeamField::teamRandomGroup);
        QCOMPARE(groups.size(), std::size_t(3));
        for (const char* letter : {"A", "B", "C"})
            QCOMPARE(groups.at(QString::fromLatin1(letter)), OneTo(3));
        // Group letter k holds the k-th members.
        QVERIFY(Field(f, 1, 2, TeamField::teamRandomGroup(2)).startsWith(QLatin1Char('B')));
        // Entry 3 at level 1 is number 103, and its third member gives the trailing c.
        QVERIFY(Field(f, 1, 3, TeamField::teamRandomGroup(3)).endsWith(QStringLiteral("-103c")));
    }

    // Six groups from three positions: each position's three draws are spread over its own letter
    // and the letter three places on.
    void doubledTeamRandomSplitsEachGroup()
    {
        judgingtest::ContestFixture f(3);
        AddTeams(f, 1, 3, 3);
        QVERIFY(BuildTeamRandomGroups(f.data, f.contestKey, Senior, 3, 6).refusal.isEmpty());
        const auto groups = Groups(f, TeamField::teamRandomGroup);
        // Odd draws 1 and 3 go to the new letter as 1 and 2, the even draw 2 stays as 1.
        const std::map<QString, std::vector<int>> expected = {
            {"A", {1}}, {"B", {1}}, {"C", {1}}, {"D", {1, 2}}, {"E", {1, 2}}, {"F", {1, 2}}};
        QCOMPARE(groups, expected);
        // Each member keeps to its position's pair of letters.
        for (int s = 1; s <= 3; ++s) {
            // Position 2 can only land in B or its paired letter E.
            const QChar letter = Field(f, 1, s, TeamField::teamRandomGroup(2)).at(0);
            QVERIFY(letter == QLatin1Char('B') || letter == QLatin1Char('E'));
        }
    }

    // Members are split as evenly as the count allows, with the earlier letters taking the extra
    // ones. For example, 10 in 3 is 3 each plus one more for A, giving 4,3,3. With 2 in 4, only
    // two groups get a member, and empty groups leave no codes to find.
    void fullRandomSizes_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<std::vector<int>>("sizes");
        QTest::newRow("10 in 3") << 10 << 3 << std::vector<int>{4, 3, 3};
        QTest::newRow("11 in 3") << 11 << 3 << std::vector<int>{4, 4, 3};
        QTest::newRow("9 in 3") << 9 << 3 << std::vector<int>{3, 3, 3};
        QTest::newRow("2 in 4: two groups stay empty") << 2 << 4 << std::vector<int>{1, 1};
    }
    void fullRandomSizes()
    {
        QFETCH(int, members);
        QFETCH(int, groupCount);
        QFETCH(std::vector<int>, sizes);
        judgingtest::ContestFixture f(1);
        // One-member entries at level 4, so the member count equals the entry count.
        AddTeams(f, 4, members, 1);
        const GroupBuild build = BuildFullRandomGroups(f.data, f.contestKey, {4}, 1, groupCount);
        QVERIFY(build.refusal.isEmpty());
        QCOMPARE(build.found, members);
        const auto groups = Groups(f, TeamField::fullRandomGroup);
        std::vector<int> got;
        char letter = 'A';
        // The map is sorted, so this checks that the letters run from A with no gap and that each
        // group is numbered 1..size.
        for (const auto& [g, numbers] : groups) {
            QCOMPARE(g, QString(QLatin1Char(letter++)));
            QCOMPARE(numbers, OneTo(int(numbers.size())));
            got.push_back(int(numbers.size()));
        }
        QCOMPARE(got, sizes);
    }

    void unnamedMembersAreNotGrouped()
    {
        judgingtest::ContestFixture f(4);
        // Entry 101 leaves its second member unnamed, so the two entries give 8 slots but only 7
        // members.
        f.addEntry(1, 1, QStringLiteral("Adams County"), {"Ann", "", "Cal", "Dee"});
        f.addEntry(1, 2, QStringLiteral("Adams County"), {"Eve", "Fay", "Gus", "Hal"});
        // A stale code where no member is any more goes with the rebuild.
        f.data.FindRecord(core::Team, TeamKey(f.contestKey, QStringLiteral("ST"), QStringLiteral("101")));
        f.data.WriteField(core::Team, TeamField::teamRandomGroup(2), QStringLiteral("B1-101b"));
        f.data.WriteField(core::Team, TeamField::fullRandomGroup(2), QStringLiteral("A1-101b"));

        // Both builds count only the 7 named members.
        QCOMPARE(BuildTeamRandomGroups(f.data, f.contestKey, Senior, 4, 4).found, 7);
        QCOMPARE(BuildFullRandomGroups(f.data, f.contestKey, Senior, 4, 2).found, 7);
        // The stale slot-2 codes written above are gone after the rebuilds.
        for (int field : {TeamField::teamRandomGroup(2), TeamField::fullRandomGroup(2)})
            QVERIFY(Field(f, 1, 1, field).isEmpty());
        // B holds only entry 102's second member, because 101's second slot is unnamed.
        QCOMPARE(Groups(f, TeamField::teamRandomGroup).at(QStringLiteral("B")), OneTo(1));
        QCOMPARE(Groups(f, TeamField::teamRandomGroup).at(QStringLiteral("A")), OneTo(2));
        int grouped = 0;
        for (const auto& [g, numbers] : Groups(f, TeamField::fullRandomGroup))
            grouped += int(numbers.size());
        QCOMPARE(grouped, 7);
    }

    // Level 3 (JT) entries carry placeholder codes of all three kinds. Builds and clears limited
    // to Senior must leave every one of them as written.
    void untickedLevelsKeepTheirCodes()
    {
        judgingtest::ContestFixture f(2);
        AddTeams(f, 1, 2, 2);
        AddTeams(f, 3, 2, 2);
        const std::array<int, 3> fields = {TeamField::teamRandomGroup(1), TeamField::fullRandomGroup(1),
                                           TeamField::assignedGroup(1)};
        for (int s = 1; s <= 2; ++s) {
            f.data.FindRecord(core::Team, TeamKey(f.contestKey, QStringLiteral("JT"), EntryNumber(3, s)));
            for (int field : fields)
                f.data.WriteField(core::Team, field, QStringLiteral("Z9-30%1a").arg(s));
        }
        BuildTeamRandomGroups(f.data, f.contestKey, Senior, 2, 2);
        BuildFullRandomGroups(f.data, f.contestKey, Senior, 2, 2);
        // The builds did write level 1 codes, so finding them empty after ClearGroups shows the
        // clear removed them.
        QVERIFY(!Field(f, 1, 1, TeamField::teamRandomGroup(1)).isEmpty());
        QVERIFY(!Field(f, 1, 1, TeamField::fullRandomGroup(1)).isEmpty());
        for (GroupKind kind : {GroupKind::TeamRandom, GroupKind::FullRandom, GroupKind::Assigned})
            ClearGroups(f.data, f.contestKey, Senior, kind);
        for (int s = 1; s <= 2; ++s)
            for (int field : fields)
                QCOMPARE(Field(f, 3, s, field), QStringLiteral("Z9-30%1a").arg(s));
        for (int s = 1; s <= 2; ++s)
            for (int k = 1; k <= 2; ++k)
                for (int field :
                     {TeamField::teamRandomGroup(k), TeamField::fullRandomGroup(k), TeamField::assignedGroup(k)})
                    QVERIFY(Field(f, 1, s, field).isEmpty());
    }

    // The draw gives every member its own number however many there are.
    void drawsStayDistinctInLargeContests()
    {
        // Two levels of 99 entries: three-member entries at level 1 and one-member entries at
        // level 2, 396 members in all.
        judgingtest::ContestFixture f(20, 3, {99, 99, 5, 5, 5, 5, 5});
        AddTeams(f, 1, 99, 3);
        AddTeams(f, 2, 99, 1);
        const GroupBuild team = BuildTeamRandomGroups(f.data, f.contestKey, {1, 2}, 20, 20);
        QVERIFY(team.refusal.isEmpty());
        QCOMPARE(team.found, 99 * 3 + 99);
        const auto byPosition = Groups(f, TeamField::teamRandomGroup);
        // Position A gathers the first member of all 198 entries. Position C has only the 99
        // three-member entries.
        QCOMPARE(byPosition.at(QStringLiteral("A")), OneTo(198));
        QCOMPARE(byPosition.at(QStringLiteral("C")), OneTo(99));

        // With a single full random group, all 396 members must be numbered 1..396 with no repeat.
        const GroupBuild full = BuildFullRandomGroups(f.data, f.contestKey, {1, 2}, 20, 1);
        QVERIFY(full.refusal.isEmpty());
        QCOMPARE(Groups(f, TeamField::fullRandomGroup).at(QStringLiteral("A")), OneTo(396));
    }

    // 99 entries of 20 at level 1, one of 20 and one of 1 at level 2 make 2001 members. That is
    // refused, yet found still reports the count.
    void largeBuildsAreRefusedUnchanged()
    {
        judgingtest::ContestFixture f(20, 3, {99, 99, 5, 5, 5, 5, 5});
        AddTeams(f, 1, 99, 20);
        AddTeams(f, 2, 1, 20);
        f.addEntry(2, 2, QStringLiteral("Adams County"), {"Last One"});
        f.data.FindRecord(core::Team, TeamKey(f.contestKey, QStringLiteral("ST"), QStringLiteral("101")));
        f.data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("A7-101a"));
        f.data.WriteField(core::Team, TeamField::fullRandomGroup(1), QStringLiteral("C2-101a"));

        const GroupBuild team = BuildTeamRandomGroups(f.data, f.contestKey, {1, 2}, 20, 20);
        QCOMPARE(team.found, 2001);
        QCOMPARE(team.refusal, tooManyMembersRefusal(2001));
        QVERIFY(team.refusal.startsWith(QStringLiteral("2001 members")));
        QCOMPARE(BuildFullRandomGroups(f.data, f.contestKey, {1, 2}, 20, 5).refusal, tooManyMembersRefusal(2001));
        // The refused builds leave ST101's existing codes and ST102's empty field untouched.
        QCOMPARE(Field(f, 1, 1, TeamField::teamRandomGroup(1)), QStringLiteral("A7-101a"));
        QCOMPARE(Field(f, 1, 1, TeamField::fullRandomGroup(1)), QStringLiteral("C2-101a"));
        QVERIFY(Field(f, 1, 2, TeamField::teamRandomGroup(1)).isEmpty());

        // 2000 members are built.
        f.data.FindRecord(core::Team, TeamKey(f.contestKey, QStringLiteral("IT"), QStringLiteral("202")));
        // Blanking the last single member brings the total down to 2000.
        f.data.WriteField(core::Team, TeamField::memberName(1), QString());
        QVERIFY(BuildTeamRandomGroups(f.data, f.contestKey, {1, 2}, 20, 20).refusal.isEmpty());
        QVERIFY(BuildFullRandomGroups(f.data, f.contestKey, {1, 2}, 20, 26).refusal.isEmpty());
        // Position 20 (letter T) holds the 99 level 1 entries plus the 20-member level 2 entry:
        // 100 in all.
        QCOMPARE(Groups(f, TeamField::teamRandomGroup).at(QStringLiteral("T")), OneTo(100));
    }

    void groupLettersStayWithinZ()
    {
        judgingtest::ContestFixture f(14);
        AddTeams(f, 1, 2, 14);
        f.data.FindRecord(core::Team, TeamKey(f.contestKey, QStringLiteral("ST"), QStringLiteral("101")));
        f.data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("A2-101a"));
        // Doubling 14 positions would need more letters than A..Z, while 13 positions need exactly
        // 26.
        QVERIFY(!DoubledChoiceFits(14));
        QVERIFY(DoubledChoiceFits(13));
        QCOMPARE(DoubledTeamRandomGroups(14), 26);
        // A stored choice of 26 groups for 14 positions is refused as a doubled choice, and
        // ST101's code stays as written.
        const GroupBuild build = BuildTeamRandomGroups(f.data, f.contestKey, Senior, 14, 26);
        QCOMPARE(build.refusal, doubledChoiceRefusal(14));
        QCOMPARE(Field(f, 1, 1, TeamField::teamRandomGroup(1)), QStringLiteral("A2-101a"));
        // Full random allows up to 26 groups: 27 is refused and 26 builds.
        QCOMPARE(BuildFullRandomGroups(f.data, f.contestKey, Senior, 14, 27).refusal, fullRandomGroupsRefusal());
        QVERIFY(BuildFullRandomGroups(f.data, f.contestKey, Senior, 14, 26).refusal.isEmpty());

        // Thirteen members doubled use every letter up to Z.
        judgingtest::ContestFixture g(13);
        AddTeams(g, 1, 2, 13);
        QVERIFY(BuildTeamRandomGroups(g.data, g.contestKey, Senior, 13, 26).refusal.isEmpty());
        const auto groups = Groups(g, TeamField::teamRandomGroup);
        QCOMPARE(groups.size(), std::size_t(26));
        QCOMPARE(groups.rbegin()->first, QStringLiteral("Z"));
    }

    // Seeding platform::Random with the same value before each build must give the same codes.
    void sameSeedSameGroups()
    {
        judgingtest::ContestFixture f(3);
        AddTeams(f, 1, 5, 3);
        auto build = [&] {
            BuildFullRandomGroups(f.data, f.contestKey, Senior, 3, 2);
            QStringList codes;
            for (int s = 1; s <= 5; ++s)
                codes << Field(f, 1, s, TeamField::fullRandomGroup(1));
            return codes;
        };
        platform::Random::seed(99);
        const QStringList first = build();
        platform::Random::seed(99);
        QCOMPARE(build(), first);
    }

    // Columns: the number of ticked types, the full random and assigned group counts, and whether
    // a level is chosen. From these rows, full random needs a nonzero full count and assigned a
    // nonzero assigned count. True team and assigned open only with one type ticked, and the full
    // random and assigned clears also need a chosen level.
    void buttonsByTickedTypes_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("assigned");
        QTest::addColumn<bool>("levelChosen");
        QTest::addColumn<QString>("open");    // T true team, R team random, F full random, A assigned
        QTest::addColumn<QString>("clears");  // R, F, A: the clear buttons among them
        QTest::newRow("none ticked") << 0 << 3 << 2 << true << "" << "";
        QTest::newRow("one, no full or assigned") << 1 << 0 << 0 << true << "TR" << "R";
        QTest::newRow("one, all kinds") << 1 << 3 << 2 << true << "TRFA" << "RFA";
        QTest::newRow("one, no level chosen") << 1 << 3 << 2 << false << "TRFA" << "R";
        QTest::newRow("two ticked") << 2 << 3 << 2 << true << "RF" << "RF";
        QTest::newRow("seven ticked, no full") << 7 << 0 << 2 << true << "R" << "R";
    }
    void buttonsByTickedTypes()
    {
        QFETCH(int, ticked);
        QFETCH(int, full);
        QFETCH(int, assigned);
        QFETCH(bool, levelChosen);
        QFETCH(QString, open);
        QFETCH(QString, clears);
        const GroupButtons b = GroupButtonsFor(ticked, full, assigned, levelChosen);
        QCOMPARE(b.trueTeamPrint, open.contains(QLatin1Char('T')));
        // The && and || pair asserts that a kind's build and print buttons are both on or both
        // off.
        QCOMPARE(b.teamRandomBuild && b.teamRandomPrint, open.contains(QLatin1Char('R')));
        QCOMPARE(b.teamRandomBuild || b.teamRandomPrint, open.contains(QLatin1Char('R')));
        QCOMPARE(b.fullRandomBuild && b.fullRandomPrint, open.contains(QLatin1Char('F')));
        QCOMPARE(b.fullRandomBuild || b.fullRandomPrint, open.contains(QLatin1Char('F')));
        QCOMPARE(b.assignedPrint, open.contains(QLatin1Char('A')));
        QCOMPARE(b.teamRandomClear, clears.contains(QLatin1Char('R')));
        QCOMPARE(b.fullRandomClear, clears.contains(QLatin1Char('F')));
        QCOMPARE(b.assignedClear, clears.contains(QLatin1Char('A')));
    }

    // Team random clears the ticked levels {3, 4} whatever is chosen. Full random and assigned
    // clear only the chosen level, or nothing when it is 0. True team never clears.
    void levelsToClear_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("cleared");
        QTest::newRow("team random: ticked") << int(GroupKind::TeamRandom) << 1 << QList<int>{3, 4};
        QTest::newRow("full random: chosen") << int(GroupKind::FullRandom) << 1 << QList<int>{1};
        QTest::newRow("assigned: chosen") << int(GroupKind::Assigned) << 7 << QList<int>{7};
        QTest::newRow("assigned: none chosen") << int(GroupKind::Assigned) << 0 << QList<int>{};
        QTest::newRow("true team: never") << int(GroupKind::TrueTeam) << 1 << QList<int>{};
    }
    void levelsToClear()
    {
        QFETCH(int, kind);
        QFETCH(int, chosen);
        QFETCH(QList<int>, cleared);
        const std::vector<int> levels = LevelsToClear(GroupKind(kind), chosen, {3, 4});
        QCOMPARE(QList<int>(levels.begin(), levels.end()), cleared);
    }

    void entryRows()
    {
        judgingtest::ContestFixture f(3);
        // Entry 712 at level 7 (AD key) with its second member unnamed.
        f.addEntry(7, 12, QStringLiteral("+NH Non 4H"), {"Ann", "", "Cal"});
        f.data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("C113-712a"));
        f.data.WriteField(core::Team, TeamField::assignedGroup(3), QStringLiteral("B13-712c"));
        GroupEntry entry;
        QVERIFY(ReadGroupEntry(f.data, TeamKey(f.contestKey, QStringLiteral("AD"), QStringLiteral("712")), entry));
        QCOMPARE(entry.county, QStringLiteral("+NH Non 4H"));
        QCOMPARE(entry.members[1].trueTeam, QStringLiteral("L1"));
        // The shown group omits the dash, entry number and member letter of the stored
        // "C113-712a".
        QCOMPARE(entry.members[1].teamRandom, QStringLiteral("C113"));
        QVERIFY(entry.members[2].name.isEmpty() && entry.members[2].trueTeam.isEmpty());
        QCOMPARE(entry.members[3].trueTeam, QStringLiteral("L3"));
        QCOMPARE(entry.members[3].assigned, QStringLiteral("B13"));
        // Across these examples, the letters follow the entry's last two digits in column-style
        // lettering: 26 gives Z, 27 gives AA, and 99 = 3×26+21 gives CU. The member number
        // follows. Entry 712 therefore gives L.
        QCOMPARE(TrueTeamCode(QStringLiteral("126"), 2), QStringLiteral("Z2"));
        QCOMPARE(TrueTeamCode(QStringLiteral("127"), 2), QStringLiteral("AA2"));
        QCOMPARE(TrueTeamCode(QStringLiteral("199"), 20), QStringLiteral("CU20"));
        // An entry with no record gives false.
        QVERIFY(!ReadGroupEntry(f.data, TeamKey(f.contestKey, QStringLiteral("AD"), QStringLiteral("799")), entry));
    }
};

// The tests touch only data functions and no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestGroups)
#include "tst_groups.moc"
