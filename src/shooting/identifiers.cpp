/*
 * Builds and takes apart the fixed-width keys that tie a match's records together, checks typed
 * event and group codes, and finds free serials for new matches, contest IDs, team types and
 * member IDs. Match record keys begin with the ten-character match key, so the parsers read fixed
 * offsets after it. The generators scan tables by key or prefix through DataMaster and give no
 * value once their range is used up. The paired message functions give the text for that case.
 * AdvanceGroupSerial records, in the group's stored counter, a member added under a key from
 * NewGroupMemberKey.
 */
#include "shooting/identifiers.h"

#include "core/datamaster.h"
#include "core/supporttables.h"
#include "core/texthelpers.h"
#include "platform/clock.h"
#include "shooting/fields.h"

#include <algorithm>

namespace shooting {

namespace {
// Indexed by level minus one. The seventh entry is the all-levels text, which only LevelText
// reaches, while LevelRangeText stops at LevelCount.
const char* const levelTexts[AllLevels] = {"Junior (1000)", "Intermediate (2000)", "Senior (3000)",
                                           "Beginner (4000)", "Adult (5000)", "Individual (6000)",
                                           "All (7000)"};
const char* const levelRangeTexts[LevelCount] = {"Junior", "Intermediate", "Senior",
                                                 "Beginner", "Adult", "Individual"};

QString twoDigits(int n)
{
    // Zero-pads to two characters: 7 gives "07". A value of 100 or more is not cut, so it comes
    // out three characters wide; this is why serials put through here stay at 99 or below.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The value of a fixed-width number inside a key, 0 when it is not all digits.
int keyNumber(const QString& key, int from, int length)
{
    const QString part = key.mid(from, length);
    // mid returns fewer characters when the key ends early, so a truncated key gives 0 rather than
    // part of a number.
    return part.size() == length ? core::ToIntOrZero(part) : 0;
}
} // namespace

QString LevelText(int level)
{
    // The bounds check guards the array index: level 3 reads entry 2, "Senior (3000)".
    return (level >= 1 && level <= AllLevels) ? QString::fromLatin1(levelTexts[level - 1]) : QString();
}

QString LevelRangeText(int level)
{
    return IsLevel(level) ? QString::fromLatin1(levelRangeTexts[level - 1]) : QString();
}

QString ParticipantTypeText(int type)
{
    switch (type) {
    case TeamsAndIndividuals:
        return QStringLiteral("Teams and Individuals");
    case IndividualsOnly:
        return QStringLiteral("Individuals Only");
    default:
        return {};
    }
}

QString EventCode(int code)
{
    return twoDigits(code);
}

EventCodeCheck CheckEventCode(const QString& typed)
{
    // The checks run in order. "5" is refused for its length before its digits are looked at, and
    // "00" passes both length and digits before being refused as Zero.
    if (typed.size() != EventCodeLength)
        return EventCodeCheck::WrongLength;
    if (!core::IsAllDigits(typed))
        return EventCodeCheck::NotDigits;
    if (typed.toInt() == 0)
        return EventCodeCheck::Zero;
    return EventCodeCheck::Valid;
}

GroupCodeCheck CheckGroupCode(const QString& typed, QString* code)
{
    if (typed.size() != GroupCodeLength)
        return GroupCodeCheck::WrongLength;
    // Upper-casing first lets "abc" pass as "ABC". Any character other than an ASCII letter stays
    // outside A..Z and is refused.
    const QString upper = core::UpperCaseAscii(typed);
    for (QChar c : upper)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return GroupCodeCheck::NotLetters;
    // The code is written only on success, so a refused entry leaves the caller's string as it
    // was.
    if (code)
        *code = upper;
    return GroupCodeCheck::Valid;
}

QString ContestId(int level, int serial)
{
    // Level 2 with serial 15 gives "2015". Serial 1000 with level 2 would give "3000", which reads
    // back as level 3, so serials stay within 1..999.
    return QString::number(level * 1000 + serial);
}

int ContestIdLevel(const QString& contestId)
{
    // Only the first character is read: "2015" gives 2, and an empty or letter-led text gives 0.
    return (!contestId.isEmpty() && contestId[0].isDigit()) ? contestId[0].digitValue() : 0;
}

QString MemberKey(const QString& code, int serial)
{
    // A serial above 9999 would make the key longer than MemberKeyLength.
    return code + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

int MemberKeySerial(const QString& memberKey)
{
    // A key of any other length also gives 0, so "ABC001" is not read as serial 1.
    return memberKey.size() == MemberKeyLength ? keyNumber(memberKey, 3, 4) : 0;
}

QString MatchKey(const QDate& created, int serial)
{
    // The two-digit serial keeps the key at MatchKeyLength for serials 1..99.
    return QStringLiteral("SS") + core::DateDigits(platform::Clock::shortDate(created)) + twoDigits(serial);
}

QString EntrantKey(const QString& matchKey, const QString& contestId)
{
    return matchKey + contestId;
}

QString TranslationKey(const QString& matchKey, const QString& memberKey)
{
    return matchKey + memberKey;
}

QString TeamTypePrefix(const QString& matchKey, int level)
{
    // Level 1 appends "1000"; those four characters bring the prefix to TeamTypePrefixLength, 14.
    return matchKey + QString::number(level * 1000);
}

QString TeamTypeKey(const QString& matchKey, int level, int serial)
{
    return TeamTypePrefix(matchKey, level) + twoDigits(serial);
}

QString TeamKey(const QString& teamTypeKey, const QString& countyOrGroupCode)
{
    return teamTypeKey + countyOrGroupCode;
}

QString TeamIdentifier(const QString& teamKey)
{
    // Skips the match key and keeps nine characters: level digit, "000", two-digit serial and
    // three-character code.
    return teamKey.mid(MatchKeyLength, TeamIdentifierLength);
}

QString TeamTypePart(const QString& teamTypeKey)
{
    return teamTypeKey.mid(MatchKeyLength, TeamTypePartLength);
}

QString AwardKey(const QString& matchKey, int awardType, int serial)
{
    // Each AwardType value is a single digit, so a two-digit serial gives the 13-character award
    // key.
    return matchKey + QString::number(awardType) + twoDigits(serial);
}

QString ScoreKey(const QString& matchKey, const QString& eventCode, const QString& contestId)
{
    return matchKey + eventCode + contestId;
}

QString ScoreKeyEventCode(const QString& scoreKey)
{
    // The event code occupies the two characters right after the match key.
    return scoreKey.mid(MatchKeyLength, EventCodeLength);
}

QString ScoreKeyContestId(const QString& scoreKey)
{
    // The contest ID follows the event code, at offset 12.
    return scoreKey.mid(MatchKeyLength + EventCodeLength, ContestIdLength);
}

std::optional<QString> NewMatchKey(core::DataMaster& data, const QDate& today)
{
    // Serials are tried from 01 up, so the lowest number of the day with no match and no leftover
    // records is taken, including one freed by a deleted match.
    for (int serial = 1; serial <= MaxMatchesPerDay; ++serial) {
        const QString key = MatchKey(today, serial);
        if (data.FindRecord(core::Matc, key))
            continue;
        // Records left under a key (a deletion cut short) must not pass to a new match.
        bool leftOver = false;
        for (int table : {core::Memb, core::Tran, core::Sstt, core::Sstm, core::Ssaw, core::Sscs})
            leftOver = leftOver || data.FindPrefix(table, key, MatchKeyLength, true);
        if (!leftOver)
            return key;
    }
    // Every serial 01..99 of the day is taken.
    return std::nullopt;
}

QString MatchesFullMessage()
{
    return QStringLiteral("All 99 match codes of today are in use.  No further match can be created today.");
}

std::optional<QString> NewContestId(core::DataMaster& data, const QString& matchKey, int level)
{
    // A malformed match key gives no ID. So does a level outside 1..6, which includes 7, the
    // all-levels value.
    if (matchKey.size() != MatchKeyLength || !IsLevel(level))
        return std::nullopt;
    int highest = 0;
    const auto consider = [&](const QString& contestId) {
        // Only four-digit IDs of the requested level count, each contributing its last three
        // digits: "2015" gives 15.
        if (contestId.size() == ContestIdLength && core::IsAllDigits(contestId) && ContestIdLevel(contestId) == level)
            highest = std::max(highest, contestId.toInt() % 1000);
    };
    // Entrant keys are match key + contest ID, so appending the level digit selects that level's
    // entrants only.
    const QString levelPrefix = matchKey + QString::number(level);
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Memb, levelPrefix, MembField::Key))
        consider(key.mid(MatchKeyLength));
    // A translation or a score left behind by a removed entrant still names its ID.
    for (const auto& [key, contestId] : data.ReadFieldByPrefix(core::Tran, matchKey, TranField::ContestId))
        consider(contestId);
    // ScoreKeyContestId takes characters 13..16 of each score key.
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Sscs, matchKey, SscsField::Key))
        consider(ScoreKeyContestId(key));
    // Gaps below the highest are not reused: IDs 1001 and 1005 give 1006. A highest of 999 gives
    // no ID.
    if (highest >= MaxContestSerial)
        return std::nullopt;
    return ContestId(level, highest + 1);
}

QString ContestIdsFullMessage(int level)
{
    return QStringLiteral("All 999 contest IDs of level ") + LevelText(level) +
           QStringLiteral(" are in use in this match.  No further contestant can be entered at this level.");
}

std::optional<QString> NewTeamTypeSerial(core::DataMaster& data, const QString& matchKey, int level)
{
    if (matchKey.size() != MatchKeyLength || !IsLevel(level))
        return std::nullopt;
    const QString prefix = TeamTypePrefix(matchKey, level);
    int highest = 0;
    // Returns as soon as a serial jumps more than one past the highest seen. With keys 01 and 04,
    // 04 > 2 and 03 is returned. With only 02, 02 > 1 and 01 is returned. With none, the loop does
    // nothing and 01 results.
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Sstt, prefix, SsttField::Key)) {
        // A key whose two serial characters are not digits reads as 0. That can never be more than
        // one past highest, and it does not raise it.
        const int serial = keyNumber(key, TeamTypePrefixLength, 2);
        if (serial > highest + 1)
            return twoDigits(serial - 1);
        highest = std::max(highest, serial);
    }
    // Reached only when no jump was found. A highest of 99 leaves no serial.
    if (highest >= MaxTeamTypeSerial)
        return std::nullopt;
    return twoDigits(highest + 1);
}

QString TeamTypesFullMessage(int level)
{
    return QStringLiteral("All 99 team type numbers of level ") + LevelText(level) +
           QStringLiteral(" are in use in this match.  No further team type can be defined at this level.");
}

std::optional<QString> NewGroupMemberKey(core::DataMaster& data, const QString& groupCode)
{
    // A code of the wrong length or a group with no Grou record gives no key.
    if (groupCode.size() != GroupCodeLength || !data.FindRecord(core::Grou, groupCode))
        return std::nullopt;
    // A group written before its counter was set starts at 1.
    for (int serial = std::max(1, data.ReadFieldInt(core::Grou, GrouField::NextMemberSerial));
         serial <= MaxMemberSerial; ++serial) {
        // If the counter is 5 but ABC0005 is already in Gids, 5 is passed over and ABC0006 is
        // tried next.
        const QString key = MemberKey(groupCode, serial);
        if (!data.FindRecord(core::Gids, key))
            return key;
    }
    // Either the counter was already past 9999, or every serial from it up to 9999 has a key in
    // Gids.
    return std::nullopt;
}

void AdvanceGroupSerial(core::DataMaster& data, const QString& memberKey)
{
    const QString groupCode = memberKey.left(GroupCodeLength);
    const int serial = MemberKeySerial(memberKey);
    // Serial 0 marks a malformed key, and a group without a record has no counter to move.
    if (serial == 0 || !data.FindRecord(core::Grou, groupCode))
        return;
    // The counter only rises: adding ABC0003 leaves a counter of 7 at 7, while a counter of 3
    // becomes 4.
    if (data.ReadFieldInt(core::Grou, GrouField::NextMemberSerial) <= serial)
        data.WriteFieldInt(core::Grou, GrouField::NextMemberSerial, serial + 1);
}

QString GroupMembersFullMessage(const QString& groupCode)
{
    return QStringLiteral("All 9999 member IDs of group ") + groupCode +
           QStringLiteral(" are in use.  No further member can be added to this group.");
}

std::optional<QString> NewCountyMemberKey(core::DataMaster& data, const QString& countyCode)
{
    if (countyCode.size() != core::CountyCodeLength)
        return std::nullopt;
    int highest = 0;
    // An empty prefix reads every Smid key, and the county is compared here without regard to
    // case, so "abc0004" counts toward "ABC".
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Smid, QString(), core::SmidField::Key))
        if (QStringView(key).left(core::CountyCodeLength).compare(countyCode, Qt::CaseInsensitive) == 0)
            highest = std::max(highest, MemberKeySerial(key));
    // Gaps are not reused. A key with a malformed serial contributes 0, and a highest of 9999
    // leaves no key.
    if (highest >= MaxMemberSerial)
        return std::nullopt;
    // The new key keeps countyCode in the case the caller passed.
    return MemberKey(countyCode, highest + 1);
}

QString CountyMembersFullMessage(const QString& countyCode)
{
    return QStringLiteral("All 9999 member IDs of county ") + countyCode +
           QStringLiteral(" are in use.  No further member can be added to this county.");
}

} // namespace shooting
