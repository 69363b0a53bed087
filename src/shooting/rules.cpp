/*
 * Holds the rules of a shooting match over the DataMaster tables. It reads a match into Match,
 * tests whether keys, events and entrants belong to it, and deletes its records. It assigns
 * contest IDs through translation records and works out which menu items a match opens. It also
 * tests an entrant's level against the match's age or grade range. Many calls move a table's
 * current record with FindRecord before ReadField or WriteField, so the order of those calls
 * matters.
 */
#include "shooting/rules.h"

#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "shooting/fields.h"

namespace shooting {

namespace {
// Ages and grades as the member records hold them; blanks around the number do not count.
int wholeNumber(const QString& text)
{
    // For example, " 12 " becomes 12 once the blanks are stripped.
    return core::ToIntOrZero(core::StripChar(text, QLatin1Char(' ')));
}
} // namespace

bool ReadMatch(core::DataMaster& data, const QString& key, Match& match)
{
    // Clearing first means a failed lookup leaves no fields from an earlier match.
    match.clear();
    if (key.isEmpty() || !data.FindRecord(core::Matc, key))
        return false;
    // The key is taken from the found record instead of the argument.
    match.key = data.CurrentKey(core::Matc);
    match.title = data.ReadField(core::Matc, MatcField::Title);
    match.date = data.ReadField(core::Matc, MatcField::Date);
    match.location = data.ReadField(core::Matc, MatcField::Location);
    // Slot 0 of each array stays unused, so the levels are indexed 1..LevelCount directly; a level
    // counts as used only when its flag is exactly 1, while any nonzero event flag counts.
    for (int d = 1; d <= LevelCount; ++d) {
        match.levels[d] = data.ReadFieldInt(core::Matc, MatcField::levelUsed(d)) == 1;
        match.minimum[d] = data.ReadFieldInt(core::Matc, MatcField::minimum(d));
        match.maximum[d] = data.ReadFieldInt(core::Matc, MatcField::maximum(d));
    }
    for (int n = 1; n <= MatchEventCount; ++n)
        match.events[n] = data.ReadFieldInt(core::Matc, MatcField::eventUsed(n)) != 0;
    match.useAge = data.ReadFieldInt(core::Matc, MatcField::UseAge) == 1;
    match.participantType = data.ReadFieldInt(core::Matc, MatcField::ParticipantType);
    return true;
}

bool BelongsToMatch(const QString& key, const QString& matchKey)
{
    // For example, with a ten-character match key "AB12..." the key "ab12...0007" belongs, while a
    // shorter key or a match key of the wrong length never does.
    return matchKey.size() == MatchKeyLength && key.size() >= MatchKeyLength &&
           QStringView(key).left(MatchKeyLength).compare(matchKey, Qt::CaseInsensitive) == 0;
}

bool MatchEventFlag(core::DataMaster& data, const QString& matchKey, int code)
{
    // Leaves Matc positioned on the match when the code is valid.
    return IsMatchEventCode(code) && data.FindRecord(core::Matc, matchKey) &&
           data.ReadFieldInt(core::Matc, MatcField::eventUsed(code)) != 0;
}

bool IsRegisteredForEvent(core::DataMaster& data, const QString& entrantKey, int code)
{
    // The registration field of an event holds the event's own code, so event 7 is registered only
    // when its field reads 7, not merely nonzero.
    return IsMatchEventCode(code) && data.FindRecord(core::Memb, entrantKey) &&
           data.ReadFieldInt(core::Memb, MembField::eventRegistered(code)) == code;
}

int ScoreCount(core::DataMaster& data, const QString& eventCode)
{
    if (eventCode.isEmpty() || !data.FindRecord(core::Even, eventCode))
        return 0;
    int count = 0;
    for (int n = 1; n <= EvenField::ScoreNameCount; ++n)
        if (!data.ReadField(core::Even, EvenField::scoreName(n)).isEmpty())
            ++count;
    return count;
}

int ScoreValue(const QString& text)
{
    return core::ToIntOrZero(text);
}

void DeleteMatchRecords(core::DataMaster& data, int table, const QString& matchKey)
{
    if (matchKey.size() != MatchKeyLength)
        return;
    // Every key of the table is looked at, as the letter case of a key's match part may
    // differ; all are collected before the first is deleted.
    QStringList& keys = data.keyBuffer();
    // The key buffer is shared through DataMaster, so it is emptied both before use and after, for
    // its next user.
    keys.clear();
    for (const auto& [key, unused] : data.ReadFieldByPrefix(table, QString(), 0))
        if (BelongsToMatch(key, matchKey))
            keys << key;
    for (const QString& key : keys)
        data.DeleteRecord(table, key);
    keys.clear();
}

void DeleteMatch(core::DataMaster& data, const QString& matchKey)
{
    if (matchKey.size() != MatchKeyLength)
        return;
    for (int table : {core::Sstt, core::Sstm, core::Memb, core::Tran, core::Ssaw, core::Sscs})
        DeleteMatchRecords(data, table, matchKey);
    data.DeleteRecord(core::Matc, matchKey);
}

void DeleteEntrant(core::DataMaster& data, const QString& matchKey, const QString& contestId,
                   const QString& memberKey)
{
    // Nothing is deleted unless both the match key and the contest ID have their exact lengths.
    if (matchKey.size() != MatchKeyLength || contestId.size() != ContestIdLength)
        return;
    data.DeleteRecord(core::Memb, EntrantKey(matchKey, contestId));
    if (memberKey.size() == MemberKeyLength)
        data.DeleteRecord(core::Tran, TranslationKey(matchKey, memberKey));
    QStringList& keys = data.keyBuffer();
    keys.clear();
    // Score records are chosen by the contest ID inside their key, as the match prefix alone
    // covers every entrant.
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Sscs, matchKey, SscsField::Key))
        if (ScoreKeyContestId(key) == contestId)
            keys << key;
    for (const QString& key : keys)
        data.DeleteRecord(core::Sscs, key);
    keys.clear();
    // A freed contest ID is given again: a team must not keep it, or the next entrant with it
    // would be on that team unasked.
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Sstm, matchKey, SstmField::Key))
        keys << key;
    for (const QString& key : keys) {
        // FindRecord makes this team the current Sstm record, which the ReadField and WriteField
        // below act on.
        data.FindRecord(core::Sstm, key);
        for (int p = 1; p <= SstmField::PositionCount; ++p)
            if (data.ReadField(core::Sstm, SstmField::memberContestId(p)) == contestId)
                data.WriteField(core::Sstm, SstmField::memberContestId(p), QString());
    }
    keys.clear();
}

std::optional<QString> AssignContestId(core::DataMaster& data, const QString& matchKey, const QString& memberKey,
                                       int level)
{
    if (matchKey.size() != MatchKeyLength || memberKey.size() != MemberKeyLength)
        return std::nullopt;
    const QString translation = TranslationKey(matchKey, memberKey);
    QString contestId;
    // A stored ID is reused only when it has exactly ContestIdLength digits; anything else is
    // treated as no ID.
    if (data.FindRecord(core::Tran, translation)) {
        contestId = data.ReadField(core::Tran, TranField::ContestId);
        if (contestId.size() != ContestIdLength || !core::IsAllDigits(contestId))
            contestId.clear();
    }
    const bool known = !contestId.isEmpty();
    if (!known) {
        // A new ID is taken before anything is written, so running out of IDs for the level leaves
        // the tables untouched.
        const std::optional<QString> next = NewContestId(data, matchKey, level);
        if (!next)
            return std::nullopt;
        contestId = *next;
    }
    // The entrant record is added even for a known ID, restoring an entrant deleted while its
    // translation stayed.
    if (!data.FindRecord(core::Memb, EntrantKey(matchKey, contestId)))
        data.AddRecord(core::Memb, EntrantKey(matchKey, contestId));
    // An existing valid translation is left as it is; only a new ID is written back.
    if (!known) {
        if (!data.FindRecord(core::Tran, translation))
            data.AddRecord(core::Tran, translation);
        data.WriteField(core::Tran, TranField::ContestId, contestId);
    }
    return contestId;
}

MatchPresence ReadMatchPresence(core::DataMaster& data, const QString& matchKey)
{
    MatchPresence presence;
    if (matchKey.size() != MatchKeyLength)
        return presence;
    presence.teamTypes = data.FindPrefix(core::Sstt, matchKey, MatchKeyLength, true);
    presence.entrants = data.FindPrefix(core::Memb, matchKey, MatchKeyLength, true);
    presence.teams = data.FindPrefix(core::Sstm, matchKey, MatchKeyLength, true);
    presence.scores = data.FindPrefix(core::Sscs, matchKey, MatchKeyLength, true);
    return presence;
}

MatchMenuNeeds MenuNeedsFor(int participantType, const MatchPresence& presence)
{
    // Any participant type other than these two gives the "needs a participant type" tips.
    const bool teams = participantType == TeamsAndIndividuals;
    const bool individuals = participantType == IndividualsOnly;
    const QString needType = QStringLiteral("Needs a participant type: choose it for the match under Create/Review Matches");
    // Example: teams and individuals with team types but no entrants, teams or scores gives empty
    // needs for defining team types and filling teams. Contestant entry asks for a team type,
    // awards and scoring asks for a team, and results asks for a score.
    MatchMenuNeeds needs;
    if (!teams)
        needs.defineTeamTypes = QStringLiteral("Needs a match of [Teams and Individuals]");
    if (!presence.teamTypes)
        needs.fillTeams = QStringLiteral("Needs a team type: define one under Define Team Types");
    // An individuals-only match never closes contestant entry.
    if (!presence.entrants && !individuals)
        needs.contestantEntry =
            teams ? QStringLiteral("Needs a team type: save or select one under Define Team Types") : needType;
    if (teams && !presence.teams)
        needs.awardsAndScoring = QStringLiteral("Needs a team: fill one under Fill Teams");
    else if (individuals && !presence.entrants)
        needs.awardsAndScoring = QStringLiteral("Needs an entrant: enter one under Contestant Entry");
    else if (!teams && !individuals)
        needs.awardsAndScoring = needType;
    if (!presence.scores)
        needs.results = QStringLiteral("Needs a score: enter one under Scoring");
    return needs;
}

MatchMenus MenusFor(int participantType, const MatchPresence& presence)
{
    // Deriving the menus from the needs keeps each item open exactly when its tip is empty.
    const MatchMenuNeeds needs = MenuNeedsFor(participantType, presence);
    MatchMenus menus;
    menus.defineTeamTypes = needs.defineTeamTypes.isEmpty();
    menus.fillTeams = needs.fillTeams.isEmpty();
    menus.contestantEntry = needs.contestantEntry.isEmpty();
    menus.awardsAndScoring = needs.awardsAndScoring.isEmpty();
    menus.results = needs.results.isEmpty();
    return menus;
}

QString NoMatchNeed()
{
    return QStringLiteral("Needs a selected match: choose it under Create/Review Matches, in Current Matches");
}

std::pair<int, int> AgeGradeDefault(bool useAge, int level)
{
    static const int ages[LevelCount][2] = {{7, 12}, {11, 14}, {13, 19}, {5, 6}, {20, 99}, {0, 0}};
    static const int grades[LevelCount][2] = {{7, 9}, {9, 12}, {10, 12}, {5, 6}, {0, 0}, {0, 0}};
    // Any level outside 1..LevelCount gives {0, 0}.
    if (!IsLevel(level))
        return {0, 0};
    // Rows are indexed by level minus one; e.g. level 3 by grade gives {10, 12}, by age {13, 19}.
    const int* range = useAge ? ages[level - 1] : grades[level - 1];
    return {range[0], range[1]};
}

QString MatchUsingEvent(core::DataMaster& data, const QString& eventCode)
{
    if (CheckEventCode(eventCode) != EventCodeCheck::Valid || !IsMatchEventCode(eventCode.toInt()))
        return {};
    // Reads the flag of this event from each Matc record the empty prefix returns, and stops at
    // the first nonzero one.
    for (const auto& [key, flag] : data.ReadFieldByPrefix(core::Matc, QString(), MatcField::eventUsed(eventCode.toInt())))
        if (!key.isEmpty() && ScoreValue(flag) != 0)
            return key;
    return {};
}

QString MatchUsingGroup(core::DataMaster& data, const QString& groupCode)
{
    if (groupCode.size() != GroupCodeLength)
        return {};
    // A county may share the group's code, so a translation counts unless its member is a 4-H
    // member of that county; a group member deleted since still has its entrant in the match.
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Tran, QString(), TranField::Key)) {
        // A translation key is the match key followed by the member key; its first part must still
        // name a Matc record for the match to count.
        const QString memberKey = key.mid(MatchKeyLength);
        if (memberKey.size() == MemberKeyLength && memberKey.startsWith(groupCode) &&
            (data.FindRecord(core::Gids, memberKey) || !data.FindRecord(core::Smid, memberKey)) &&
            data.FindRecord(core::Matc, key.left(MatchKeyLength)))
            return key.left(MatchKeyLength);
    }
    return {};
}

std::vector<Event> OfferedEvents(core::DataMaster& data)
{
    std::vector<Event> events;
    // Event codes that fail the format check, or lie outside the match range, are left out.
    for (const auto& [code, name] : data.ReadFieldByPrefix(core::Even, QString(), EvenField::Name)) {
        if (CheckEventCode(code) != EventCodeCheck::Valid)
            continue;
        const int n = code.toInt();
        if (IsMatchEventCode(n))
            events.push_back({n, name});
    }
    return events;
}

std::vector<Event> MatchEvents(core::DataMaster& data, const Match& match)
{
    std::vector<Event> events;
    // The events come from a temporary vector, so moving them out is allowed.
    for (Event& event : OfferedEvents(data))
        if (match.events[event.code])
            events.push_back(std::move(event));
    return events;
}

QString EventLine(const Event& event)
{
    return EventCode(event.code) + QStringLiteral("  ") + event.name;
}

bool PassesLevelTest(const Match& match, int level, const QString& age, const QString& grade)
{
    // AllLevels passes without looking at age or grade; any other value outside 1..LevelCount
    // fails.
    if (level == AllLevels)
        return true;
    if (!IsLevel(level))
        return false;
    // For example, with ages and level 2 ranging 11..14, an age of " 12 " gives 12 and passes,
    // while 15 fails.
    const int value = wholeNumber(match.useAge ? age : grade);
    return value >= match.minimum[level] && value <= match.maximum[level];
}

bool GroupMemberPassesLevelTest(const Match& match, int level, const QString& age, const QString& grade,
                                int storedLevel, bool supportDataPresent)
{
    if (level == AllLevels)
        return true;
    // Age and grade are optional for a group member; without the one the match compares, the
    // level chosen when the member was added is all there is to go by.
    if (!supportDataPresent || (match.useAge ? age : grade).trimmed().isEmpty())
        return storedLevel == level;
    return PassesLevelTest(match, level, age, grade);
}

} // namespace shooting
