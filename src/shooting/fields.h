#pragma once

// Field indexes of the shooting tables; level d (1..6), event code n or c (1..40), score n
// (1..12), team placement k (1..10), team position p (1..6, a..f).

namespace shooting {

namespace EvenField {
constexpr int Code = 0, Name = 1, MaxTeamMembers = 2, ScoresConsidered = 3, CountsXs = 4;
constexpr int ScoreNameCount = 12;
constexpr int scoreName(int n) { return n + 4; } // 5..16
constexpr int MaxTotalScore = 17;
} // namespace EvenField

namespace MatcField {
constexpr int Key = 0, Title = 1, Date = 2, Location = 3;
constexpr int levelUsed(int d) { return d + 3; }  // 4..9, 1 or 0
constexpr int eventUsed(int n) { return n + 9; }  // 10..49, n or 0
constexpr int UseAge = 50;                        // 1 age, 0 grade
constexpr int minimum(int d) { return 49 + 2 * d; } // 51, 53, .. 61
constexpr int maximum(int d) { return 50 + 2 * d; } // 52, 54, .. 62
constexpr int ParticipantType = 65;
} // namespace MatcField

namespace MembField {
constexpr int Key = 0, Name = 1, CountyOrGroup = 2, Age = 3, Grade = 4;
constexpr int TeamPlacementCount = 10;
constexpr int teamPlacement(int k) { return k + 5; } // 6..15, a team identifier
constexpr int eventRegistered(int c) { return c + 15; } // 16..55, c or empty/0
} // namespace MembField

namespace TranField {
constexpr int Key = 0, ContestId = 1;
} // namespace TranField

namespace SsttField {
constexpr int Key = 0, Name = 1, EventCodes = 2, AllowedLevels = 3;
} // namespace SsttField

namespace SstmField {
constexpr int Key = 0, TeamTypeName = 1, CountyOrGroup = 2;
constexpr int PositionCount = 6;
constexpr int memberContestId(int p) { return p + 3; } // 4..9
} // namespace SstmField

namespace SsawField {
constexpr int Key = 0, Type = 1, Title = 2, EventCodes = 3, Levels = 4, TeamTypePart = 5;
} // namespace SsawField

namespace SscsField {
constexpr int Key = 0;
constexpr int ScoreCount = 12;
constexpr int score(int n) { return n; }       // 1..12
constexpr int xCount(int n) { return n + 12; } // 13..24
} // namespace SscsField

namespace GrouField {
constexpr int Code = 0, Name = 2, NextMemberSerial = 3;
} // namespace GrouField

namespace GidsField {
constexpr int Key = 0, LastName = 1, FirstName = 2, MiddleInitial = 3, Age = 4, Grade = 5, Level = 6;
} // namespace GidsField

} // namespace shooting
