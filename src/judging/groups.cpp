/*
 * Builds, clears and reads back the member group codes stored on team records. Each build or clear
 * first collects the contest's team records of the chosen levels and checks its limits. It then
 * computes every new code in memory, and only after that visits each record again to empty the old
 * codes of that kind and write the new ones, so a refused build changes nothing. Team random
 * groups draw within each member position, while full random groups draw across all named members
 * of the levels. True team codes are never stored; they are derived from the entry number when an
 * entry is read for the screen.
 */
#include "judging/groups.h"

#include "core/datamaster.h"
#include "judging/entries.h"
#include "judging/fields.h"
#include "platform/random.h"

#include <numeric>

namespace judging {

namespace {

// An entry of a ticked level with its member names, read once before anything is written.
struct GroupedEntry
{
    QString key;
    QString entryNumber;
    // Indexed by position 1..MaxMembers, with element 0 unused; an element is true where the
    // member name holds more than blanks.
    std::array<bool, MaxMembers + 1> named{};
};

// Walks the contest's team records by key prefix: the first FindPrefix call starts the scan and
// later calls continue it. The two characters after the contest key give the level and the next
// three give the entry number. Records whose level is not in the list are skipped.
std::vector<GroupedEntry> EntriesOfLevels(core::DataMaster& data, const QString& contestKey,
                                          const std::vector<int>& levels)
{
    std::vector<GroupedEntry> entries;
    for (bool found = data.FindPrefix(core::Team, contestKey, ContestKeyLength, true); found;
         found = data.FindPrefix(core::Team, contestKey, ContestKeyLength, false)) {
        const QString key = data.CurrentKey(core::Team);
        const int level = LevelIndex(key.mid(ContestKeyLength, 2));
        if (std::find(levels.begin(), levels.end(), level) == levels.end())
            continue;
        GroupedEntry entry{key, key.mid(ContestKeyLength + 2, 3), {}};
        for (int k = 1; k <= MaxMembers; ++k)
            entry.named[std::size_t(k)] = !data.ReadField(core::Team, TeamField::memberName(k)).trimmed().isEmpty();
        entries.push_back(entry);
    }
    return entries;
}

// Returns the team column holding member k's code of this kind. True team codes have no column and
// get -1, so callers must keep that kind away from here.
int FieldOf(GroupKind kind, int k)
{
    switch (kind) {
    case GroupKind::TeamRandom: return TeamField::teamRandomGroup(k);
    case GroupKind::FullRandom: return TeamField::fullRandomGroup(k);
    case GroupKind::Assigned: return TeamField::assignedGroup(k);
    case GroupKind::TrueTeam: break;
    }
    return -1;
}

// Empties the codes of one kind in the current record, writing only the fields that hold one.
void ClearCurrent(core::DataMaster& data, GroupKind kind)
{
    for (int k = 1; k <= MaxMembers; ++k) {
        const int field = FieldOf(kind, k);
        if (!data.ReadField(core::Team, field).isEmpty())
            data.WriteField(core::Team, field, QString());
    }
}

// The numbers 1..n in random order, every one once however large n is.
std::vector<int> Draw(int n)
{
    // A negative n gives an empty list.
    std::vector<int> numbers(std::size_t(std::max(n, 0)));
    std::iota(numbers.begin(), numbers.end(), 1);
    // Walks from the last slot down, swapping each slot with one picked by
    // platform::Random::below(i + 1), so the list stays a permutation of 1..n.
    for (int i = n - 1; i > 0; --i)
        std::swap(numbers[std::size_t(i)], numbers[std::size_t(platform::Random::below(i + 1))]);
    return numbers;
}

QChar GroupLetter(int g)
{
    // Group 1 is 'A' and group 26 is 'Z'; callers keep g within MaxGroupLetters.
    return QChar(char16_t(u'A' + g - 1));
}

// Counts named members at positions 1..members, capped at MaxMembers; names above the team size
// are not counted.
int CountAtPositions(const std::vector<GroupedEntry>& entries, int members)
{
    int found = 0;
    for (const GroupedEntry& entry : entries)
        for (int k = 1; k <= members && k <= MaxMembers; ++k)
            found += entry.named[std::size_t(k)] ? 1 : 0;
    return found;
}

} // namespace

QString doubledChoiceRefusal(int members)
{
    // With 14 members the doubled choice would need 28 groups, which runs past 'Z'.
    return QStringLiteral("With %1 members per team the doubled Team Random choice would need %2 groups, but "
                          "groups are lettered A to Z (26 groups). Use %1 groups, or 13 or fewer members per team.")
        .arg(members)
        .arg(2 * members);
}

QString fullRandomGroupsRefusal()
{
    return QStringLiteral("The number of Full Random Groups must be 26 or less (groups are lettered A to Z).");
}

QString tooManyMembersRefusal(int found)
{
    return QStringLiteral("%1 members were found for the selected team types. Groups can be built for at most "
                          "2000 members at a time: select fewer team types. No groups were changed.")
        .arg(found);
}

QString SequenceLetters(int sequence)
{
    QString letters;
    // Bijective base 26: each step takes the last letter from (n - 1) % 26 and continues with (n -
    // 1) / 26. Sequence 28 gives 'B', then n = 1 gives 'A', so the result is "AB". Sequence 0
    // gives an empty string.
    for (int n = sequence; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return letters;
}

QString TrueTeamCode(const QString& entryNumber, int member)
{
    // Only the last two digits of the entry number count. Entry 101 gives "A" plus the member,
    // entry 127 gives "AA", and entry 100 has sequence 0 and so no letters.
    return SequenceLetters(entryNumber.toInt() % 100) + QString::number(member);
}

QString GroupCodePart(const QString& stored)
{
    // Keeps the text before the first '-', trimmed; a code without '-' comes back whole.
    return stored.section(QLatin1Char('-'), 0, 0).trimmed();
}

GroupButtons GroupButtonsFor(int tickedTypes, int fullRandomGroups, int assignedGroups, bool levelChosen)
{
    GroupButtons b;
    // With no ticked type every button stays closed.
    if (tickedTypes < 1)
        return b;
    b.teamRandomBuild = b.teamRandomClear = b.teamRandomPrint = true;
    // The full random buttons need at least one full random group in the contest.
    b.fullRandomBuild = b.fullRandomClear = b.fullRandomPrint = fullRandomGroups >= 1;
    // True team and assigned groups are lettered per entry level, so they list one type at a time.
    const bool single = tickedTypes == 1;
    b.trueTeamPrint = single;
    b.assignedClear = b.assignedPrint = single && assignedGroups >= 1;
    // These two lines close the clears again when no level is chosen, after the ticked types
    // opened them.
    b.fullRandomClear = b.fullRandomClear && levelChosen;
    b.assignedClear = b.assignedClear && levelChosen;
    return b;
}

std::vector<int> LevelsToClear(GroupKind kind, int chosenLevel, const std::vector<int>& ticked)
{
    // True team codes are not stored, so a clear of that kind touches no level.
    switch (kind) {
    case GroupKind::TeamRandom: return ticked;
    case GroupKind::FullRandom:
    case GroupKind::Assigned:
        // A chosen level of 0 (none) or one out of range returns nothing to clear.
        if (chosenLevel >= 1 && chosenLevel <= LevelCount)
            return {chosenLevel};
        return {};
    case GroupKind::TrueTeam: break;
    }
    return {};
}

GroupBuild BuildTeamRandomGroups(core::DataMaster& data, const QString& contestKey, const std::vector<int>& levels,
                                 int members, int groups)
{
    // Positions beyond the clamped count get no code, and a negative count groups nobody.
    members = std::clamp(members, 0, MaxMembers);
    const std::vector<GroupedEntry> entries = EntriesOfLevels(data, contestKey, levels);
    GroupBuild build;
    build.found = CountAtPositions(entries, members);
    // Any group count above the member count picks the doubled choice, whatever its exact value.
    const bool doubled = groups > members;
    // Refused before anything is cleared, so the codes already built stay as they were.
    if (doubled && !DoubledChoiceFits(members)) {
        build.refusal = doubledChoiceRefusal(members);
        return build;
    }
    // found counts the same positions 1..members that receive codes, so the limit matches the work
    // done.
    if (build.found > MaxGroupMembers) {
        build.refusal = tooManyMembersRefusal(build.found);
        return build;
    }

    std::vector<std::array<QString, MaxMembers + 1>> codes(entries.size());
    // Each position draws separately: the n members named at position k get the numbers 1..n in
    // random order, handed out in the order the entries were read.
    for (int k = 1; k <= members; ++k) {
        int atPosition = 0;
        for (const GroupedEntry& entry : entries)
            atPosition += entry.named[std::size_t(k)] ? 1 : 0;
        const std::vector<int> draw = Draw(atPosition);
        std::size_t next = 0;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (!entries[e].named[std::size_t(k)])
                continue;
            int order = draw[next++];
            QChar letter = GroupLetter(k);
            // Split by odd and even draws: odd ones go to the second half of the letters.
            if (doubled) {
                if (order % 2 == 1)
                    letter = GroupLetter(members + k);
                order = (order + 1) / 2;
            }
            // The stored text comes from AssignedGroupField, given the group code, the entry
            // number and the position.
            codes[e][std::size_t(k)] = AssignedGroupField(letter + QString::number(order), entries[e].entryNumber, k);
        }
    }
    // Writing waits until every code is computed, and a record no longer found is skipped. The
    // clear empties all twenty positions first, so positions above the team size also lose older
    // codes.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (!data.FindRecord(core::Team, entries[e].key))
            continue;
        ClearCurrent(data, GroupKind::TeamRandom);
        for (int k = 1; k <= members; ++k)
            if (!codes[e][std::size_t(k)].isEmpty())
                data.WriteField(core::Team, TeamField::teamRandomGroup(k), codes[e][std::size_t(k)]);
    }
    return build;
}

GroupBuild BuildFullRandomGroups(core::DataMaster& data, const QString& contestKey, const std::vector<int>& levels,
                                 int members, int groups)
{
    const std::vector<GroupedEntry> entries = EntriesOfLevels(data, contestKey, levels);
    GroupBuild build;
    // found counts positions 1..members only, while the list below takes every position, so n can
    // exceed found.
    build.found = CountAtPositions(entries, std::clamp(members, 0, MaxMembers));
    // The group count is checked before any grouping, so a refused count writes nothing.
    if (groups < 1 || groups > MaxGroupLetters) {
        build.refusal = fullRandomGroupsRefusal();
        return build;
    }
    // Every named member is grouped, also one at a position above the contest's team size.
    struct Member
    {
        std::size_t entry;
        int position;
    };
    std::vector<Member> list;
    for (std::size_t e = 0; e < entries.size(); ++e)
        for (int k = 1; k <= MaxMembers; ++k)
            if (entries[e].named[std::size_t(k)])
                list.push_back({e, k});
    const int n = int(list.size());
    // The member limit is checked on n, the count of all named members, not on found.
    if (n > MaxGroupMembers) {
        build.refusal = tooManyMembersRefusal(n);
        return build;
    }

    // byDraw[d - 1] is the member that drew d; the groups take the draws in order.
    const std::vector<int> draw = Draw(n);
    // Inverts the draw: with draws {3, 1, 2}, list member 1 drew 1 and is dealt first, then member
    // 2, then member 0.
    std::vector<std::size_t> byDraw(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < list.size(); ++i)
        byDraw[std::size_t(draw[i] - 1)] = i;
    std::vector<std::array<QString, MaxMembers + 1>> codes(entries.size());
    std::size_t d = 0;
    for (int g = 1; g <= groups; ++g) {
        // Group sizes differ by at most one, with the larger groups first. 10 members in 3 groups
        // give sizes 4, 3 and 3; 2 members in 3 groups give 1, 1 and 0. The sizes always sum to n,
        // so d stays within byDraw.
        const int size = n / groups + (g <= n % groups ? 1 : 0);
        for (int p = 1; p <= size; ++p) {
            const Member& m = list[byDraw[d++]];
            codes[m.entry][std::size_t(m.position)] =
                AssignedGroupField(GroupLetter(g) + QString::number(p), entries[m.entry].entryNumber, m.position);
        }
    }
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (!data.FindRecord(core::Team, entries[e].key))
            continue;
        ClearCurrent(data, GroupKind::FullRandom);
        // All positions up to MaxMembers are written, matching the list that was drawn.
        for (int k = 1; k <= MaxMembers; ++k)
            if (!codes[e][std::size_t(k)].isEmpty())
                data.WriteField(core::Team, TeamField::fullRandomGroup(k), codes[e][std::size_t(k)]);
    }
    return build;
}

void ClearGroups(core::DataMaster& data, const QString& contestKey, const std::vector<int>& levels, GroupKind kind)
{
    // True team codes have no stored column, so there is nothing to empty.
    if (kind == GroupKind::TrueTeam)
        return;
    for (const GroupedEntry& entry : EntriesOfLevels(data, contestKey, levels))
        if (data.FindRecord(core::Team, entry.key))
            ClearCurrent(data, kind);
}

bool ReadGroupEntry(core::DataMaster& data, const QString& teamKey, GroupEntry& entry)
{
    // Reset first, so a missing record leaves an empty entry and a reused entry keeps nothing from
    // an earlier call.
    entry = GroupEntry();
    if (!data.FindRecord(core::Team, teamKey))
        return false;
    entry.county = data.ReadField(core::Team, TeamField::County);
    const QString entryNumber = teamKey.mid(ContestKeyLength + 2, 3);
    for (int k = 1; k <= MaxMembers; ++k) {
        GroupMemberRow& row = entry.members[std::size_t(k)];
        row.name = data.ReadField(core::Team, TeamField::memberName(k));
        // A blank name empties the whole row, which hides any codes still stored at that position.
        if (row.name.trimmed().isEmpty()) {
            row = GroupMemberRow();
            continue;
        }
        row.trueTeam = TrueTeamCode(entryNumber, k);
        // Only the part before '-' of each stored code is shown.
        row.teamRandom = GroupCodePart(data.ReadField(core::Team, TeamField::teamRandomGroup(k)));
        row.fullRandom = GroupCodePart(data.ReadField(core::Team, TeamField::fullRandomGroup(k)));
        row.assigned = GroupCodePart(data.ReadField(core::Team, TeamField::assignedGroup(k)));
    }
    return true;
}

} // namespace judging
