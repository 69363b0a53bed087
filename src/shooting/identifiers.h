#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace core {
class DataMaster;
}

namespace shooting {

// Keys are fixed-width texts; every record of a match starts with the 10-character match key.
constexpr int EventCodeLength = 2;
constexpr int MatchKeyLength = 10;     // "SS" + mmddyy + serial
constexpr int ContestIdLength = 4;     // level digit + three-digit serial
constexpr int EntrantKeyLength = 14;   // Memb: match key + contest ID
constexpr int TranslationKeyLength = 17; // Tran: match key + member key
constexpr int TeamTypePrefixLength = 14; // match key + level digit + "000"
constexpr int TeamTypeKeyLength = 16;  // Sstt: prefix + two-digit serial
constexpr int TeamKeyLength = 19;      // Sstm: team type key + county or group code
constexpr int TeamIdentifierLength = 9; // characters 11..19 of a team key
constexpr int TeamTypePartLength = 6;  // characters 11..16 of a team type key
constexpr int AwardKeyLength = 13;     // Ssaw: match key + award type + two-digit serial
constexpr int ScoreKeyLength = 16;     // Sscs: match key + event code + contest ID
constexpr int GroupCodeLength = 3;
constexpr int MemberKeyLength = 7;     // county or group code + four-digit serial

// Levels 1..6 with their number ranges; 7 stands for all of them on reports and awards.
constexpr int LevelCount = 6;
constexpr int AllLevels = 7;
inline bool IsLevel(int level) { return level >= 1 && level <= LevelCount; }
QString LevelText(int level);      // "Junior (1000)" .. "All (7000)"; empty for anything else
QString LevelRangeText(int level); // "Junior" .. "Individual"; empty for 7 and anything else

enum ParticipantType { NoParticipantType = 0, TeamsAndIndividuals = 1, IndividualsOnly = 2 };
QString ParticipantTypeText(int type); // empty for anything but 1 and 2

// Event codes are two digits; only 01..40 fit the one flag per event a match and an entrant hold.
constexpr int MaxEventCode = 99;
constexpr int MatchEventCount = 40;
inline bool IsMatchEventCode(int code) { return code >= 1 && code <= MatchEventCount; }
QString EventCode(int code); // 7 gives "07"
enum class EventCodeCheck { Valid, WrongLength, NotDigits, Zero };
// "00" would put its flags on a level flag and a team placement, so it is refused too.
EventCodeCheck CheckEventCode(const QString& typed);

// A typed group code in capitals; the check says why one is refused.
enum class GroupCodeCheck { Valid, WrongLength, NotLetters };
GroupCodeCheck CheckGroupCode(const QString& typed, QString* code = nullptr);

// Contest IDs: level digit x 1000 + serial 1..999.
constexpr int MaxContestSerial = 999;
QString ContestId(int level, int serial); // (1, 1) gives "1001"
int ContestIdLevel(const QString& contestId); // its first digit; 0 when it is not a digit

// Member keys: county or group code + four-digit serial.
constexpr int MaxMemberSerial = 9999;
QString MemberKey(const QString& code, int serial); // ("ABC", 1) gives "ABC0001"
// The serial of a member key, 0 when characters 4..7 are not four digits.
int MemberKeySerial(const QString& memberKey);

QString MatchKey(const QDate& created, int serial); // 8 Dec 2006, 1 gives "SS12080601"
constexpr int MaxMatchesPerDay = 99;
QString EntrantKey(const QString& matchKey, const QString& contestId);
QString TranslationKey(const QString& matchKey, const QString& memberKey);
// Team types of a level in a match start with this: match key + "1000" for Junior.
QString TeamTypePrefix(const QString& matchKey, int level);
QString TeamTypeKey(const QString& matchKey, int level, int serial); // serial 1..99
constexpr int MaxTeamTypeSerial = 99;
QString TeamKey(const QString& teamTypeKey, const QString& countyOrGroupCode);
// What an entrant's team placement holds: level digit, "000", serial, code (100201ABC).
QString TeamIdentifier(const QString& teamKey);
// What a team type award keeps of its team type: level digit, "000", serial.
QString TeamTypePart(const QString& teamTypeKey);
enum AwardType { IndividualAward = 1, TeamTypeAward = 2, SpecialAward = 3 };
QString AwardKey(const QString& matchKey, int awardType, int serial);
QString ScoreKey(const QString& matchKey, const QString& eventCode, const QString& contestId);
QString ScoreKeyEventCode(const QString& scoreKey); // characters 11..12
QString ScoreKeyContestId(const QString& scoreKey); // characters 13..16

// Key generators. Each gives no key when its number range is used up; the caller then shows
// the message below and writes nothing, so no key ever runs into another range.

// "SS" + today as mmddyy + the first serial 01..99 not yet in Matc (nor left in any table of
// match records).
std::optional<QString> NewMatchKey(core::DataMaster& data, const QDate& today);
QString MatchesFullMessage();

// One above the highest contest ID of the level in the match (d001 for the first). IDs still
// held by a translation or a score of the match count as taken, so a new entrant never takes
// over someone else's scores.
std::optional<QString> NewContestId(core::DataMaster& data, const QString& matchKey, int level);
QString ContestIdsFullMessage(int level);

// Two digits: the number below the first serial that lies more than one above every serial
// before it (01 and 04 give 03), else one above the highest (01 for the first).
std::optional<QString> NewTeamTypeSerial(core::DataMaster& data, const QString& matchKey, int level);
QString TeamTypesFullMessage(int level);

// The group's next member serial (Grou field 3); serials whose key is still in Gids are passed
// over, so adding never overwrites a member. No key for an unknown group.
std::optional<QString> NewGroupMemberKey(core::DataMaster& data, const QString& groupCode);
// After a member was added under `memberKey`: the group's next serial becomes one above it.
void AdvanceGroupSerial(core::DataMaster& data, const QString& memberKey);
QString GroupMembersFullMessage(const QString& groupCode);

// One above the highest serial of the county's keys in Smid (county code compared without
// regard to case); 0001 for a county without members.
std::optional<QString> NewCountyMemberKey(core::DataMaster& data, const QString& countyCode);
QString CountyMembersFullMessage(const QString& countyCode);

} // namespace shooting
