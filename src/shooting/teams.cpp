/*
 * Keeps team types, teams and entrants' team placements consistent. A team type stores its events
 * as a string of fixed-length codes and its allowed levels as digits. PossibleTeamMembers filters
 * the match's entrants by those events and levels. SaveTeam writes a team's position IDs and puts
 * the team identifier into a free placement field of each member's record; it then clears that
 * identifier from entrants who left the team. The anonymous helpers read placement fields of
 * whichever entrant record is current, so a FindRecord on that entrant must come first.
 * TeamPlacements, PlacementListQuestion and RemoveTeamPlacement read or edit the same placement
 * fields.
 */
#include "shooting/teams.h"

#include "core/datamaster.h"
#include "core/supporttables.h"
#include "core/texthelpers.h"
#include "shooting/fields.h"

#include <algorithm>

namespace shooting {

namespace {
// A placement field names a team when it holds the team's identifier exactly.
int placementNaming(core::DataMaster& data, const QString& identifier)
{
    // Placements are numbered from 1, so a return of 0 means no field holds this exact identifier.
    for (int k = 1; k <= MembField::TeamPlacementCount; ++k)
        if (data.ReadField(core::Memb, MembField::teamPlacement(k)) == identifier)
            return k;
    return 0;
}

int firstEmptyPlacement(core::DataMaster& data)
{
    // A return of 0 means all TeamPlacementCount fields of the current entrant are taken.
    for (int k = 1; k <= MembField::TeamPlacementCount; ++k)
        if (data.ReadField(core::Memb, MembField::teamPlacement(k)).isEmpty())
            return k;
    return 0;
}

QStringList storedPositionIds(core::DataMaster& data, const QString& teamKey)
{
    QStringList ids;
    // A missing team gives an empty list rather than PositionCount blanks; callers index it only
    // up to its size.
    if (!data.FindRecord(core::Sstm, teamKey))
        return ids;
    for (int p = 1; p <= SstmField::PositionCount; ++p)
        ids << data.ReadField(core::Sstm, SstmField::memberContestId(p));
    return ids;
}
} // namespace

bool ReadTeamType(core::DataMaster& data, const QString& key, TeamType& type)
{
    // The type is reset first, so a failed read leaves no fields from an earlier type.
    type = TeamType();
    if (key.size() != TeamTypeKeyLength || !data.FindRecord(core::Sstt, key))
        return false;
    type.key = key;
    type.name = data.ReadField(core::Sstt, SsttField::Name);
    const QString codes = data.ReadField(core::Sstt, SsttField::EventCodes);
    // The stored string is cut into EventCodeLength pieces and a trailing partial piece is
    // dropped; with length 2, "01035" gives "01" and "03".
    for (int i = 0; i + EventCodeLength <= codes.size(); i += EventCodeLength)
        type.events << codes.mid(i, EventCodeLength);
    type.levels = data.ReadField(core::Sstt, SsttField::AllowedLevels);
    return true;
}

int TeamTypeLevel(const QString& teamTypeKey)
{
    // The level digit is the character right after the match key; a key no longer than the match
    // key gives 0.
    return teamTypeKey.size() > MatchKeyLength ? ContestIdLevel(teamTypeKey.mid(MatchKeyLength, 1)) : 0;
}

QStringList TeamTypeLines(core::DataMaster& data, const QString& matchKey)
{
    QStringList lines;
    // An empty prefix scans every team type, and BelongsToMatch then keeps only this match's
    // types.
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Sstt, QString(), SsttField::Name))
        if (BelongsToMatch(key, matchKey))
            lines << key + QStringLiteral("  ") + name;
    return lines;
}

std::vector<Event> TeamTypeEventChoices(core::DataMaster& data, const QString& matchKey)
{
    std::vector<Event> events;
    if (matchKey.isEmpty() || !data.FindRecord(core::Matc, matchKey))
        return events;
    std::vector<int> codes;
    for (int n = 1; n <= MatchEventCount; ++n)
        if (data.ReadFieldInt(core::Matc, MatcField::eventUsed(n)) == n)
            codes.push_back(n);
    for (int n : codes)
        if (data.FindRecord(core::Even, EventCode(n)))
            events.push_back({n, data.ReadField(core::Even, EvenField::Name)});
    return events;
}

void SaveTeamType(core::DataMaster& data, const TeamType& type)
{
    // A key of the wrong length is ignored and nothing is written.
    if (type.key.size() != TeamTypeKeyLength)
        return;
    if (!data.FindRecord(core::Sstt, type.key))
        data.AddRecord(core::Sstt, type.key);
    data.WriteField(core::Sstt, SsttField::Name, type.name);
    // The codes are joined with no separator, which is the fixed-width form ReadTeamType splits
    // back apart.
    data.WriteField(core::Sstt, SsttField::EventCodes, type.events.join(QString()));
    data.WriteField(core::Sstt, SsttField::AllowedLevels, type.levels);
}

int TeamPositionCount(core::DataMaster& data, const TeamType& type)
{
    int count = 0;
    for (const QString& code : type.events)
        if (data.FindRecord(core::Even, code))
            count = std::max(count, data.ReadFieldInt(core::Even, EvenField::MaxTeamMembers));
    // The count is the largest MaxTeamMembers among the events that exist, capped at
    // PositionCount. Events allowing 4 and 9 give min(9, PositionCount).
    return std::min(count, int(SstmField::PositionCount));
}

QString AllowedLevelLine(core::DataMaster& data, const QString& matchKey, int level)
{
    QString minimum, maximum;
    // Without a valid level or a stored match, the range brackets are printed empty, as "[ - ]".
    if (IsLevel(level) && !matchKey.isEmpty() && data.FindRecord(core::Matc, matchKey)) {
        minimum = data.ReadField(core::Matc, MatcField::minimum(level));
        maximum = data.ReadField(core::Matc, MatcField::maximum(level));
    }
    return LevelText(level) + QStringLiteral("  [") + minimum + QStringLiteral(" - ") + maximum +
           QStringLiteral("]");
}

std::vector<TeamEntrant> PossibleTeamMembers(core::DataMaster& data, const Match& match, const TeamType& type,
                                             const QString& code)
{
    std::vector<TeamEntrant> entrants;
    if (code.isEmpty())
        return entrants;
    std::vector<int> events;
    for (const QString& e : type.events)
        if (core::IsAllDigits(e) && IsMatchEventCode(e.toInt()))
            events.push_back(e.toInt());
    // Every entrant record is scanned, kept only if its key belongs to the match, and its county
    // code is compared ignoring letter case.
    for (const auto& [key, entrantCode] : data.ReadFieldByPrefix(core::Memb, QString(), MembField::CountyOrGroup)) {
        if (!BelongsToMatch(key, match.key) || entrantCode.compare(code, Qt::CaseInsensitive) != 0)
            continue;
        const QString contestId = key.mid(MatchKeyLength);
        const int level = ContestIdLevel(contestId);
        // The level comes from the contest ID and must be one of the type's level digits. The
        // FindRecord makes this entrant current for the field reads below.
        if (!IsLevel(level) || !type.levels.contains(QString::number(level)) || !data.FindRecord(core::Memb, key))
            continue;
        const bool registered = std::any_of(events.begin(), events.end(), [&](int c) {
            const QString value = data.ReadField(core::Memb, MembField::eventRegistered(c));
            // A registration field counts when it is non-empty and not "0".
            return !value.isEmpty() && value != QLatin1String("0");
        });
        if (!registered)
            continue;
        TeamEntrant entrant;
        entrant.contestId = contestId;
        entrant.name = data.ReadField(core::Memb, MembField::Name);
        // The match setting decides whether the line shows the entrant's age or grade.
        const QString ageOrGrade = data.ReadField(core::Memb, match.useAge ? MembField::Age : MembField::Grade);
        entrant.line = contestId + QStringLiteral("  ") + ageOrGrade + QStringLiteral("  ") + entrant.name;
        entrants.push_back(std::move(entrant));
    }
    return entrants;
}

std::vector<TeamEntrant> StoredTeamPositions(core::DataMaster& data, const QString& matchKey,
                                             const QString& teamKey)
{
    // Always PositionCount entries are returned, so a missing team gives all-empty positions.
    std::vector<TeamEntrant> positions(SstmField::PositionCount);
    const QStringList ids = storedPositionIds(data, teamKey);
    for (int i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        // An ID of the wrong length, or one with no entrant in this match, leaves its position
        // empty.
        if (id.size() != ContestIdLength || !data.FindRecord(core::Memb, EntrantKey(matchKey, id)))
            continue;
        positions[std::size_t(i)].contestId = id;
        positions[std::size_t(i)].name = data.ReadField(core::Memb, MembField::Name);
    }
    return positions;
}

QStringList TeamPlacements(core::DataMaster& data, const QString& entrantKey)
{
    QStringList placements;
    if (!data.FindRecord(core::Memb, entrantKey))
        return placements;
    for (int k = 1; k <= MembField::TeamPlacementCount; ++k) {
        const QString identifier = data.ReadField(core::Memb, MembField::teamPlacement(k));
        if (!identifier.isEmpty())
            placements << identifier;
    }
    return placements;
}

QString PlacementListQuestion(core::DataMaster& data, const QString& matchKey, const QStringList& placements,
                              bool supportDataPresent)
{
    if (placements.isEmpty())
        return {};
    QString text = QStringLiteral("Contestant's Current Team Assignment List:\r\r");
    for (const QString& identifier : placements) {
        QString county;
        // The county code is the three characters after the team-type part of the identifier. The
        // team-type key is the match key plus that part, and each line ends in "\r".
        if (supportDataPresent && data.FindRecord(core::Scou, identifier.mid(TeamTypePartLength, 3)))
            county = data.ReadField(core::Scou, core::ScouField::Name);
        QString typeName;
        if (data.FindRecord(core::Sstt, matchKey + identifier.left(TeamTypePartLength)))
            typeName = data.ReadField(core::Sstt, SsttField::Name);
        text += county + QStringLiteral("  ") + typeName + QStringLiteral("\r");
    }
    return text + QStringLiteral("\rContinue with team assignment?");
}

bool RemoveTeamPlacement(core::DataMaster& data, const QString& entrantKey, const QString& teamIdentifier)
{
    if (teamIdentifier.isEmpty() || !data.FindRecord(core::Memb, entrantKey))
        return false;
    const int k = placementNaming(data, teamIdentifier);
    if (k == 0)
        return false;
    // Only the first matching field is emptied; that leaves a gap, and later fields keep their
    // numbers.
    data.WriteField(core::Memb, MembField::teamPlacement(k), QString());
    return true;
}

TeamSaveResult SaveTeam(core::DataMaster& data, const QString& matchKey, const QString& teamKey,
                        const QString& typeName, const QString& code, const QStringList& positionIds)
{
    TeamSaveResult result;
    // A key of the wrong length returns stoppedAt 0 and writes nothing.
    if (teamKey.size() != TeamKeyLength)
        return result;
    const QString identifier = TeamIdentifier(teamKey);
    // The old position IDs are captured before any write, so the cleanup after the loop can
    // compare against the team as it was.
    const QStringList before = storedPositionIds(data, teamKey);
    if (!data.FindRecord(core::Sstm, teamKey))
        data.AddRecord(core::Sstm, teamKey);
    data.WriteField(core::Sstm, SstmField::TeamTypeName, typeName);
    data.WriteField(core::Sstm, SstmField::CountyOrGroup, code);
    // IDs beyond PositionCount are ignored, and positions after the last given ID keep what was
    // stored.
    const int shown = std::min(int(positionIds.size()), int(SstmField::PositionCount));
    for (int p = 1; p <= shown; ++p) {
        const QString& id = positionIds[p - 1];
        // A repeated save must not use up the entrant's placements with this same team.
        if (!id.isEmpty() && data.FindRecord(core::Memb, EntrantKey(matchKey, id)) &&
            placementNaming(data, identifier) == 0) {
            const int k = firstEmptyPlacement(data);
            if (k == 0) {
                // This position and the ones after it are not written, but the cleanup below still
                // runs against what did get stored.
                result.stoppedAt = p;
                break;
            }
            data.WriteField(core::Memb, MembField::teamPlacement(k), identifier);
        }
        data.FindRecord(core::Sstm, teamKey);
        // An empty ID is written as well, clearing that position on the team.
        data.WriteField(core::Sstm, SstmField::memberContestId(p), id);
    }
    // Whoever was replaced on the team is no longer placed on it.
    const QStringList after = storedPositionIds(data, teamKey);
    // With old positions {A, B} and new {A, C}, B loses the placement naming this team, and A
    // keeps its single one.
    for (const QString& id : before)
        if (!id.isEmpty() && !after.contains(id))
            RemoveTeamPlacement(data, EntrantKey(matchKey, id), identifier);
    return result;
}

} // namespace shooting
