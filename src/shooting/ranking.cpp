/*
 * Ranks a match's entrants or teams for individual, team type and special awards, and lists the
 * registered entrants who have no score in an event. MatchRecords caches one match's entrants,
 * scoring events and per-event score lists, and reads each score record only when it is asked for.
 * The ranking functions write fixed-width text entries into DataMaster's numbered sort lists and
 * read them back in the order those lists keep. Numbers inside an entry are zero-padded to one
 * shared width, and BuildRanking reruns a build at a larger width when a value did not fit. Each
 * ranking clears the sort lists it used before returning.
 */
#include "shooting/ranking.h"

#include "core/datamaster.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

namespace shooting {

bool ReadAward(core::DataMaster& data, const QString& key, Award& award)
{
    // Reset first, so a failed lookup leaves an empty Award behind.
    award = Award();
    if (key.isEmpty() || !data.FindRecord(core::Ssaw, key))
        return false;
    award.key = key;
    award.type = data.ReadFieldInt(core::Ssaw, SsawField::Type);
    award.title = data.ReadField(core::Ssaw, SsawField::Title);
    const QString events = data.ReadField(core::Ssaw, SsawField::EventCodes);
    // Splits the stored string into two-character codes. A trailing odd character is dropped, so
    // "0105x" gives 01 and 05.
    for (int at = 0; at + EventCodeLength <= events.size(); at += EventCodeLength)
        award.events << events.mid(at, EventCodeLength);
    // levels is used as level digits by RankIndividualAward and HasLevel; trimming removes the
    // whitespace around them.
    award.levels = data.ReadField(core::Ssaw, SsawField::Levels).trimmed();
    award.teamTypePart = data.ReadField(core::Ssaw, SsawField::TeamTypePart);
    return true;
}

MatchRecords::MatchRecords(core::DataMaster& data, const QString& matchKey) : m_data(data), m_matchKey(matchKey) {}

void MatchRecords::readEntrants()
{
    // Entrants are loaded once per instance, on first use.
    if (m_entrantsRead)
        return;
    m_entrantsRead = true;
    // Two queries over the match's entrants instead of a lookup per contest ID.
    for (const auto& [key, name] : m_data.ReadFieldByPrefix(core::Memb, m_matchKey, MembField::Name))
        if (key.size() == EntrantKeyLength)
            m_entrants[key.mid(MatchKeyLength)] = Entrant{true, name, QString()};
    for (const auto& [key, code] : m_data.ReadFieldByPrefix(core::Memb, m_matchKey, MembField::CountyOrGroup))
        if (key.size() == EntrantKeyLength)
            m_entrants[key.mid(MatchKeyLength)].code = code;
}

const MatchRecords::Entrant& MatchRecords::entrant(const QString& contestId)
{
    readEntrants();
    // Unknown contest IDs all get this one default-constructed entrant; callers tell it apart
    // through its exists flag.
    static const Entrant none;
    const auto found = m_entrants.find(contestId);
    // All entrants are loaded before the first lookup, and nothing adds any later. References
    // returned here, and the pointers that scoresOf and RankTeamAward keep, therefore refer to the
    // same entries for the whole life of the instance.
    return found == m_entrants.end() ? none : found->second;
}

const ScoringEvent& MatchRecords::event(const QString& code)
{
    auto found = m_events.find(code);
    if (found == m_events.end())
        found = m_events.emplace(code, ReadScoringEvent(m_data, code)).first;
    return found->second;
}

MatchRecords::EventScores& MatchRecords::scoresOf(const QString& eventCode)
{
    auto found = m_scores.find(eventCode);
    if (found != m_scores.end())
        return found->second;
    const ScoringEvent& scoring = event(eventCode);
    EventScores scores;
    scores.rows = scoring.rows();
    scores.countsXs = scoring.countsXs;
    // The match key + event code prefix selects this event's score records. Only their keys are
    // kept here; the scores themselves are read by read().
    for (const auto& [key, first] : m_data.ReadFieldByPrefix(core::Sscs, m_matchKey + eventCode, SscsField::score(1))) {
        if (key.size() != ScoreKeyLength)
            continue;
        Listed listed;
        listed.key = key;
        listed.scored.contestId = ScoreKeyContestId(key);
        // A pointer to the cached entrant, which may be the shared default for an unregistered
        // contest ID.
        listed.scored.entrant = &entrant(listed.scored.contestId);
        listed.scored.eventCode = eventCode;
        scores.listed.push_back(std::move(listed));
    }
    // Cached per event code, so a later call for the same event returns this list without touching
    // the database.
    return m_scores.emplace(eventCode, std::move(scores)).first->second;
}

const MatchRecords::Scored& MatchRecords::read(const EventScores& event, Listed& listed)
{
    // Each score record is read and totalled at most once; later calls return the stored result.
    if (!listed.read) {
        listed.read = true;
        const StoredScores stored = ReadScores(m_data, listed.key);
        listed.scored.scores = stored.scores;
        listed.scored.total = RowTotal(event.rows, stored.scores);
        // For events that do not count Xs, the X total stays 0, so it adds nothing to the sort
        // keys.
        listed.scored.xTotal = event.countsXs ? RowTotal(event.rows, stored.xCounts) : 0;
    }
    return listed.scored;
}

namespace {

constexpr int List1 = 1;
constexpr int List2 = 2;
constexpr int PayloadLength = ContestIdLength;
// Each sort entry is SortEntryWidth characters long. The last four hold the contest ID payload and
// the rest is the sort key.
constexpr int SortKeyLength = core::DataMaster::SortEntryWidth - PayloadLength;
constexpr int CodeLength = 3; // county or group code
// Starting width of every number field in a sort key.
constexpr int NarrowNumber = 5;

int digits(int value)
{
    // Counts the characters of the decimal text: 12345 gives 5.
    return int(QString::number(value).size());
}

// The numbers of one ranking's sort keys, all of one width: five digits unless a larger value
// needs more, which the caller learns from `needed` and builds the ranking again with.
struct Numbers
{
    int width = NarrowNumber;
    int needed = NarrowNumber;

    QString operator()(int value)
    {
        // needed keeps the widest value seen. A value wider than width is still written in full,
        // so that entry does not line up until the build is repeated.
        needed = std::max(needed, digits(value));
        return QString::number(value).rightJustified(width, QLatin1Char('0'));
    }
    // Example: at width 5, the value 123456 sets needed to 6 and fits() becomes false.
    bool fits() const { return needed <= width; }
};

// Builds with wider numbers until every number of the ranking fits its field; a build stops
// as soon as a number did not fit, before it reads its sort lists back.
template<typename Build>
auto BuildRanking(Build build)
{
    // A single Numbers spans all attempts, so needed only grows.
    Numbers numbers;
    for (;;) {
        auto ranking = build(numbers);
        if (numbers.fits())
            return ranking;
        // The next attempt writes every value at the widest width seen. A build that writes the
        // same values then fits, and the loop ends.
        numbers.width = numbers.needed;
    }
}

QString Entry(const QString& sortKey, const QString& contestId)
{
    // Pads or cuts the key to SortKeyLength, so the contest ID always sits in the last four
    // characters of the entry.
    return sortKey.leftJustified(SortKeyLength, QLatin1Char(' '), true) + contestId;
}

QString Code(const QString& code)
{
    // Codes are padded or cut to three characters, so the fields after them start at a fixed
    // offset.
    return code.leftJustified(CodeLength, QLatin1Char(' '), true);
}

using Scored = MatchRecords::Scored;

bool HasLevel(const QString& levels, const QString& contestId)
{
    const int level = ContestIdLevel(contestId);
    // levels is a run of level digits: "135" accepts ID 3012. An ID that does not start with a
    // digit is level 0 and never matches.
    return level > 0 && levels.contains(QString::number(level));
}

// Reads a number of `width` digits at `at` of a sort entry.
int NumberAt(const QString& entry, int at, int width)
{
    // A field that is not a number reads as 0.
    return QStringView(entry).mid(at, width).toInt();
}

// An entrant gathered from consecutive entries of one contest ID, with the event code the
// ranking adds after its totals: that of the entry after its last one, or its own last entry's
// for the last entrant of the list.
struct Gathered
{
    RankedEntrant entrant;
    QString followingEvent;
};

// Walks list 1, whose entries hold (after `lead` characters of other fields) contest ID, total,
// X total and event code, and sums the entries of each contest ID.
std::vector<Gathered> GatherEntrants(core::DataMaster& data, const QStringList& events, int idAt, int width)
{
    std::vector<Gathered> gathered;
    const int count = data.SortListCount(List1);
    // Layout after the lead: contest ID, then total and X total at `width` digits each, then the
    // event code. For example, with lead 3 and width 5, the total sits at 7..11, the X total at
    // 12..16 and the event code at 17..18.
    const int totalAt = idAt + ContestIdLength;
    const int xAt = totalAt + width;
    const int eventAt = xAt + width;
    for (int k = 1; k <= count; ++k) {
        const QString entry = data.SortListEntry(List1, k);
        const QString contestId = entry.mid(idAt, ContestIdLength);
        // A new entrant starts whenever the contest ID changes. This relies on entries of one ID
        // lying next to each other, which both callers get by putting the ID near the front of the
        // key.
        if (gathered.empty() || gathered.back().entrant.contestId != contestId) {
            Gathered next;
            next.entrant.contestId = contestId;
            next.entrant.eventTotals.resize(std::size_t(events.size()));
            gathered.push_back(std::move(next));
        }
        RankedEntrant& entrant = gathered.back().entrant;
        const int total = NumberAt(entry, totalAt, width);
        const QString eventCode = entry.mid(eventAt, EventCodeLength);
        entrant.total += total;
        entrant.xTotal += NumberAt(entry, xAt, width);
        // The event's position in the award's list picks the column, and eventTotals was sized to
        // that list.
        const qsizetype index = events.indexOf(eventCode);
        if (index >= 0)
            entrant.eventTotals[std::size_t(index)] = total;
        const QString nextEntry = k < count ? data.SortListEntry(List1, k + 1) : QString();
        // The entry read here may belong to the next contest ID, so the value left after an
        // entrant's last entry is the event of the entry that follows it.
        gathered.back().followingEvent = nextEntry.isEmpty() ? eventCode : nextEntry.mid(eventAt, EventCodeLength);
    }
    return gathered;
}

} // namespace

std::vector<IndividualRow> RankIndividualAward(core::DataMaster& data, const QString& matchKey, const Award& award)
{
    MatchRecords records(data, matchKey);
    return RankIndividualAward(records, award);
}

std::vector<IndividualRow> RankIndividualAward(MatchRecords& records, const Award& award)
{
    // An award with no events has no ranking.
    if (award.events.isEmpty())
        return {};
    core::DataMaster& data = records.data();
    const QString eventCode = award.events.first();
    // levels is read as one number and compared with the first digit of each contest ID.
    const int level = award.levels.toInt();
    const std::vector<Scored> scored =
        records.scores(eventCode, [level](const QString& contestId, const MatchRecords::Entrant&) {
            return ContestIdLevel(contestId) == level;
        });
    // Pointers into scored, which is not changed after this, so they stay valid through every
    // build.
    QHash<QString, const Scored*> byId;
    for (const Scored& entry : scored)
        byId.insert(entry.contestId, &entry);

    std::vector<IndividualRow> rows = BuildRanking([&](Numbers& number) {
        data.SortListClear(List1);
        for (const Scored& entry : scored)
            data.SortListAdd(List1, Entry(number(entry.total) + number(entry.xTotal), entry.contestId), false, true,
                             PayloadLength);
        std::vector<IndividualRow> ranked;
        // The entries are too narrow to compare. The build returns early, and BuildRanking repeats
        // it at the needed width.
        if (!number.fits())
            return ranked;
        for (int k = 1; k <= data.SortListCount(List1); ++k) {
            const QString contestId = data.SortListPayload(List1, k, PayloadLength);
            // A score without its entrant is no one to award: it takes no place.
            const MatchRecords::Entrant& entrant = records.entrant(contestId);
            if (!entrant.exists)
                continue;
            // Every payload in the list came from scored, so the lookup always finds an entry.
            const Scored& entry = *byId.value(contestId);
            IndividualRow row;
            // Ranks follow list positions among kept rows, so entrants with equal scores still get
            // distinct ranks.
            row.rank = int(ranked.size()) + 1;
            row.contestId = contestId;
            row.name = entrant.name;
            row.code = entrant.code;
            row.scores = entry.scores;
            row.total = entry.total;
            row.xTotal = entry.xTotal;
            ranked.push_back(std::move(row));
        }
        return ranked;
    });
    data.SortListClear(List1);
    return rows;
}

std::vector<TeamRow> RankTeamAward(core::DataMaster& data, const QString& matchKey, const Award& award)
{
    MatchRecords records(data, matchKey);
    return RankTeamAward(records, award);
}

std::vector<TeamRow> RankTeamAward(MatchRecords& records, const Award& award)
{
    core::DataMaster& data = records.data();
    const QString& matchKey = records.matchKey();
    // The number of entrant scores that make up a team total is the largest ScoresConsidered among
    // the award's events in Even. It is 0 if none of them is found.
    int considered = 0;
    for (const QString& eventCode : award.events)
        if (data.FindRecord(core::Even, eventCode))
            considered = std::max(considered, data.ReadFieldInt(core::Even, EvenField::ScoresConsidered));

    // The members of each team of the type, read once; no team: none.
    QHash<QString, std::optional<QStringList>> teams;
    // The team record's key is match key + team type part + code, as TeamKey builds it. Each code
    // is looked up once, and nullopt is cached when there is no such team.
    auto members = [&](const QString& code) -> const std::optional<QStringList>& {
        auto found = teams.constFind(code);
        if (found == teams.constEnd()) {
            std::optional<QStringList> ids;
            if (data.FindRecord(core::Sstm, matchKey + award.teamTypePart + code)) {
                ids.emplace();
                for (int p = 1; p <= SstmField::PositionCount; ++p)
                    *ids << data.ReadField(core::Sstm, SstmField::memberContestId(p));
            }
            found = teams.insert(code, ids);
        }
        return *found;
    };

    // Keyed by entrant address. That works because MatchRecords keeps each entrant in one place,
    // and it lets several contest IDs that fall back on the shared default share one entry.
    std::unordered_map<const MatchRecords::Entrant*, bool> counted;
    std::vector<Scored> scored;
    for (const QString& eventCode : award.events) {
        std::vector<Scored> ofEvent =
            records.scores(eventCode, [&](const QString& contestId, const MatchRecords::Entrant& entrant) {
                // Without its entrant record a score has no county or group, so no team.
                if (!entrant.exists)
                    return false;
                // Whether the entrant counts is worked out once, not again in each event.
                auto known = counted.find(&entrant);
                if (known == counted.end()) {
                    const std::optional<QStringList>& team = members(entrant.code);
                    // An entrant counts only if its code names a team of this type, that team
                    // lists the contest ID, and the ID's level is among the award's levels.
                    const bool member = team && team->contains(contestId) && HasLevel(award.levels, contestId);
                    known = counted.emplace(&entrant, member).first;
                }
                return known->second;
            });
        std::move(ofEvent.begin(), ofEvent.end(), std::back_inserter(scored));
    }

    std::vector<TeamRow> rows = BuildRanking([&](Numbers& number) {
        const int width = number.width;
        data.SortListClear(List1);
        // The List1 key starts with code and contest ID, so each entrant's event entries lie
        // together within its team, as GatherEntrants needs.
        for (const Scored& entry : scored)
            data.SortListAdd(List1,
                             Entry(Code(entry.entrant->code) + entry.contestId + number(entry.total) +
                                       number(entry.xTotal) + entry.eventCode,
                                   entry.contestId),
                             false, true, PayloadLength);
        if (!number.fits())
            return std::vector<TeamRow>();
        // The contest ID sits after the three-character code in these entries.
        std::vector<Gathered> gathered = GatherEntrants(data, award.events, CodeLength, width);
        QHash<QString, const Gathered*> byId;
        data.SortListClear(List2);
        for (const Gathered& one : gathered) {
            const RankedEntrant& entrant = one.entrant;
            byId.insert(entrant.contestId, &one);
            // The List2 key is the code followed by the entrant's summed scores, so each team's
            // entrants come out together in score order.
            data.SortListAdd(List2,
                             Entry(Code(records.entrant(entrant.contestId).code) + number(entrant.total) +
                                       number(entrant.xTotal) + one.followingEvent,
                                   entrant.contestId),
                             false, true, PayloadLength);
        }
        if (!number.fits())
            return std::vector<TeamRow>();

        // Teams in list 2 order, each with its entrants best first; the first N count.
        struct Team
        {
            QString code;
            int total = 0;
            int xTotal = 0;
            QStringList entrants;
        };
        std::vector<Team> ofList2;
        for (int k = 1; k <= data.SortListCount(List2); ++k) {
            const QString entry = data.SortListEntry(List2, k);
            const QString code = entry.left(CodeLength);
            if (ofList2.empty() || ofList2.back().code != code)
                ofList2.push_back(Team{code, 0, 0, {}});
            Team& team = ofList2.back();
            const QString contestId = entry.right(PayloadLength);
            // Only the first `considered` entrants of each team, in List2 order, add to its
            // totals. With considered 3 and five members, the first three count; all five are
            // still listed.
            if (team.entrants.size() < considered) {
                team.total += NumberAt(entry, CodeLength, width);
                team.xTotal += NumberAt(entry, CodeLength + width, width);
            }
            team.entrants << contestId;
        }
        // Team sums can need more digits than any single score, so they go through number() too
        // and can trigger another, wider build.
        for (const Team& team : ofList2) {
            number(team.total);
            number(team.xTotal);
        }
        if (!number.fits())
            return std::vector<TeamRow>();

        data.SortListClear(List1);
        // List1 is refilled with the team's totals in front of each List2 entry. Teams are then
        // ordered by team score, and each team's members keep their List2 order behind those
        // shared leading fields.
        for (int k = 1, t = 0; k <= data.SortListCount(List2); ++k) {
            const QString entry = data.SortListEntry(List2, k);
            // ofList2 was built from List2 in the same order, so t only ever moves forward.
            while (ofList2[std::size_t(t)].code != entry.left(CodeLength))
                ++t;
            const Team& team = ofList2[std::size_t(t)];
            data.SortListAdd(List1,
                             Entry(number(team.total) + number(team.xTotal) + entry.left(SortKeyLength),
                                   entry.right(PayloadLength)),
                             false, true, PayloadLength);
        }

        std::vector<TeamRow> ranked;
        QHash<QString, const Team*> teamOf;
        for (const Team& team : ofList2)
            teamOf.insert(team.code, &team);
        for (int k = 1; k <= data.SortListCount(List1); ++k) {
            const QString entry = data.SortListEntry(List1, k);
            // The code starts after the two team numbers of `width` digits each.
            const QString code = entry.mid(2 * width, CodeLength);
            // A new row starts at each change of code. Its rank is its position, and its totals
            // come from the team entry.
            if (ranked.empty() || ranked.back().code != code) {
                const Team& team = *teamOf.value(code);
                TeamRow row;
                row.rank = int(ranked.size()) + 1;
                row.code = code;
                row.total = team.total;
                row.xTotal = team.xTotal;
                ranked.push_back(std::move(row));
            }
            const QString contestId = entry.right(PayloadLength);
            // Gathered totals are copied, then the name and code are filled in from the entrant
            // record.
            RankedEntrant entrant = byId.value(contestId)->entrant;
            const MatchRecords::Entrant& record = records.entrant(contestId);
            entrant.name = record.name;
            entrant.code = record.code;
            ranked.back().entrants.push_back(std::move(entrant));
        }
        return ranked;
    });
    data.SortListClear(List1);
    data.SortListClear(List2);
    return rows;
}

std::vector<SpecialRow> RankSpecialAward(core::DataMaster& data, const QString& matchKey, const Award& award)
{
    MatchRecords records(data, matchKey);
    return RankSpecialAward(records, award);
}

std::vector<SpecialRow> RankSpecialAward(MatchRecords& records, const Award& award)
{
    core::DataMaster& data = records.data();
    // Scores of every award event are gathered, keeping those whose contest ID level is among the
    // award's levels.
    std::vector<Scored> scored;
    for (const QString& eventCode : award.events) {
        std::vector<Scored> ofEvent = records.scores(eventCode, [&](const QString& id, const MatchRecords::Entrant&) {
            return HasLevel(award.levels, id);
        });
        std::move(ofEvent.begin(), ofEvent.end(), std::back_inserter(scored));
    }

    // The entries' keys begin with the contest ID and hold the event code, so no two are equal
    // and the order they are added in does not change the list; added from the highest ID down,
    // each lands at the list's end instead of moving all after it.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.contestId > b.contestId; });
    std::vector<SpecialRow> rows = BuildRanking([&](Numbers& number) {
        data.SortListClear(List1);
        for (const Scored& entry : scored)
            data.SortListAdd(
                List1,
                Entry(entry.contestId + number(entry.total) + number(entry.xTotal) + entry.eventCode, entry.contestId),
                false, true, PayloadLength);
        if (!number.fits())
            return std::vector<SpecialRow>();
        // Entries now lie grouped by contest ID, and each group is summed into one entrant.
        const std::vector<Gathered> gathered = GatherEntrants(data, award.events, 0, number.width);
        QHash<QString, const Gathered*> byId;
        data.SortListClear(List2);
        for (const Gathered& one : gathered) {
            byId.insert(one.entrant.contestId, &one);
            // The List2 key is the entrant's summed totals followed by the following event's code.
            data.SortListAdd(List2,
                             Entry(number(one.entrant.total) + number(one.entrant.xTotal) + one.followingEvent,
                                   one.entrant.contestId),
                             false, true, PayloadLength);
        }
        if (!number.fits())
            return std::vector<SpecialRow>();
        // Refilled in list 2 order, which turns entrants equal in everything to descending ID.
        data.SortListClear(List1);
        for (int k = 1; k <= data.SortListCount(List2); ++k)
            data.SortListAdd(List1, data.SortListEntry(List2, k), false, true, PayloadLength);

        std::vector<SpecialRow> ranked;
        for (int k = 1; k <= data.SortListCount(List1); ++k) {
            const QString contestId = data.SortListPayload(List1, k, PayloadLength);
            const MatchRecords::Entrant& record = records.entrant(contestId);
            // A score whose contest ID has no entrant record takes no place, and ranks count only
            // the rows kept.
            if (!record.exists)
                continue;
            SpecialRow row;
            row.rank = int(ranked.size()) + 1;
            // byId holds every gathered contest ID, and every List1 payload came from one of them.
            row.entrant = byId.value(contestId)->entrant;
            row.entrant.name = record.name;
            row.entrant.code = record.code;
            ranked.push_back(std::move(row));
        }
        return ranked;
    });
    data.SortListClear(List1);
    data.SortListClear(List2);
    return rows;
}

std::vector<MissingScore> MissingScores(core::DataMaster& data, const QString& matchKey, const QString& eventCode)
{
    // The payload is the whole 14-character entrant key; the sort key before it is code and name.
    constexpr int MembPayload = EntrantKeyLength;
    constexpr int NameKeyLength = core::DataMaster::SortEntryWidth - MembPayload;
    // The two-digit code as a number, the form IsRegisteredForEvent takes.
    const int code = eventCode.toInt();
    data.SortListClear(List1);
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Memb, matchKey, MembField::Name)) {
        // Only entrant keys of the proper length that are registered for the event are considered.
        if (key.size() != EntrantKeyLength || !IsRegisteredForEvent(data, key, code))
            continue;
        const QString county = data.ReadField(core::Memb, MembField::CountyOrGroup);
        // A score record under this event and contest ID means the entrant is not missing.
        if (data.FindRecord(core::Sscs, ScoreKey(matchKey, eventCode, key.mid(MatchKeyLength))))
            continue;
        // Namesakes of one county are all listed.
        data.SortListAdd(List1, QString(Code(county) + name).leftJustified(NameKeyLength, QLatin1Char(' '), true) + key, true,
                         true, MembPayload);
    }
    std::vector<MissingScore> missing;
    for (int k = 1; k <= data.SortListCount(List1); ++k) {
        const QString key = data.SortListPayload(List1, k, MembPayload);
        // Entries whose entrant record is no longer found are left out; otherwise the name and
        // code are read for the row.
        if (!data.FindRecord(core::Memb, key))
            continue;
        missing.push_back(MissingScore{key.mid(MatchKeyLength), data.ReadField(core::Memb, MembField::Name),
                                       data.ReadField(core::Memb, MembField::CountyOrGroup)});
    }
    data.SortListClear(List1);
    return missing;
}

} // namespace shooting
