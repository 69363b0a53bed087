#pragma once

#include "judging/identifiers.h"

#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace core {
class DataMaster;
}

namespace judging {

// The four ways members are grouped; the first is not stored, it follows from the entries.
enum class GroupKind { TrueTeam, TeamRandom, FullRandom, Assigned };

// Group letters are single letters: the groups list sorts and heads its groups by one letter.
constexpr int MaxGroupLetters = 26;
// Beyond this a build is refused: nobody can judge a contest that large in groups anyway, and a
// refusal is better than a build nobody checks.
constexpr int MaxGroupMembers = 2000;

// The two team random choices: M groups, or each position's group split in two.
inline int DoubledTeamRandomGroups(int members) { return std::min(2 * members, MaxGroupLetters); }
// The doubled choice letters the second halves from M + 1 to 2M, which must stay within "Z".
inline bool DoubledChoiceFits(int members) { return 2 * members <= MaxGroupLetters; }
QString doubledChoiceRefusal(int members);
QString fullRandomGroupsRefusal();
QString tooManyMembersRefusal(int found);

// A, B, .. Z, then AA, AB, ..: sequence 1 is A.
QString SequenceLetters(int sequence);
// "A3" for member 3 of entry 101: the letters of the entry's sequence and the member's position;
// entry 127 is group AA.
QString TrueTeamCode(const QString& entryNumber, int member);
// The part of a stored code the screens show: "B13" of "B13-101a".
QString GroupCodePart(const QString& stored);

// Which of the thirteen group buttons the ticked team types open.
struct GroupButtons
{
    bool trueTeamPrint = false;
    bool teamRandomBuild = false, teamRandomClear = false, teamRandomPrint = false;
    bool fullRandomBuild = false, fullRandomClear = false, fullRandomPrint = false;
    bool assignedClear = false, assignedPrint = false;
};
// The full random and assigned clears take the level chosen on the screen, not the ticked
// types, so they wait for a chosen level.
GroupButtons GroupButtonsFor(int tickedTypes, int fullRandomGroups, int assignedGroups, bool levelChosen);
// The levels a clear of the kind empties: the ticked types for team random codes, the chosen
// level (1..7, 0 for none) for full random and assigned codes.
std::vector<int> LevelsToClear(GroupKind kind, int chosenLevel, const std::vector<int>& ticked);

// The outcome of a build: the members found and grouped, or the refusal (nothing changed).
struct GroupBuild
{
    int found = 0;     // members with names at positions 1..M of the ticked levels
    QString refusal;   // empty when built
};

// Team random: the members at position k of every entry form group k, numbered in random
// order; with `groups` above `members` each group is split in two by odd and even draws.
// Levels are 1..7.
GroupBuild BuildTeamRandomGroups(core::DataMaster& data, const QString& contestKey, const std::vector<int>& levels,
                                 int members, int groups);
// Full random: every named member of the ticked levels in random order, dealt into `groups`
// groups whose sizes differ by at most one, the larger first.
GroupBuild BuildFullRandomGroups(core::DataMaster& data, const QString& contestKey, const std::vector<int>& levels,
                                 int members, int groups);
// Empties the stored codes of one kind for every entry of the levels.
void ClearGroups(core::DataMaster& data, const QString& contestKey, const std::vector<int>& levels, GroupKind kind);

// One member row of the screen.
struct GroupMemberRow
{
    QString name;
    QString trueTeam;
    QString teamRandom;
    QString fullRandom;
    QString assigned;
};
struct GroupEntry
{
    QString county;
    std::array<GroupMemberRow, MaxMembers + 1> members; // 1..20; rows without a name are empty
};
// False when the entry has no record.
bool ReadGroupEntry(core::DataMaster& data, const QString& teamKey, GroupEntry& entry);

} // namespace judging
