/*
 * Reads an event's scoring setup and an entrant's stored scores from the data tables, totals score
 * texts, checks typed contestant numbers and writes scores back. Each reader first positions a
 * table with FindRecord and then reads fields of that current record, returning a default-built
 * value when the record is missing. ScoringEvent::rows picks the score slots that have a name.
 * RowTotal and StoreScores go through those rows only, so slots without a name are never counted
 * or written. Contestant checks turn a typed ID into an entrant key and then look up the entrant's
 * event registration.
 */
#include "shooting/scoring.h"

#include "core/datamaster.h"
#include "core/supporttables.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"

namespace shooting {

std::vector<int> ScoringEvent::rows() const
{
    std::vector<int> shown;
    // A slot is a row only when its score name is non-empty; names "Prone", "", "Standing" in
    // slots 1 to 3 give {1, 3}.
    for (int n = 1; n <= SscsField::ScoreCount; ++n)
        if (hasRow(n))
            shown.push_back(n);
    return shown;
}

ScoringEvent ReadScoringEvent(core::DataMaster& data, const QString& eventCode)
{
    ScoringEvent event;
    // An empty code or a missing record returns a default event, whose empty code means "no such
    // event".
    if (eventCode.isEmpty() || !data.FindRecord(core::Even, eventCode))
        return event;
    event.code = eventCode;
    event.name = data.ReadField(core::Even, EvenField::Name);
    // Only a stored value of 1 turns X counting on; any other value leaves it off.
    event.countsXs = data.ReadFieldInt(core::Even, EvenField::CountsXs) == 1;
    // The maximum text is trimmed before conversion. A result of 0 means no maximum, and
    // ExceedsMaximum never reports that as exceeded.
    event.maximum = ScoreValue(data.ReadField(core::Even, EvenField::MaxTotalScore).trimmed());
    for (int n = 1; n <= EvenField::ScoreNameCount; ++n)
        event.scoreNames[std::size_t(n - 1)] = data.ReadField(core::Even, EvenField::scoreName(n));
    return event;
}

int RowTotal(const ScoringEvent& event, const ScoreTexts& texts)
{
    // This overload recomputes rows() on each call; callers totalling many records use the vector
    // overload with rows computed once.
    return RowTotal(event.rows(), texts);
}

int RowTotal(const std::vector<int>& rows, const ScoreTexts& texts)
{
    int total = 0;
    for (int n : rows)
        total += ScoreValue(texts[std::size_t(n - 1)]);
    return total;
}

bool ExceedsMaximum(const ScoringEvent& event, int total)
{
    // For maximum 300, a total of 301 is true and 300 is false; with maximum 0 the result is
    // always false.
    return event.maximum > 0 && total > event.maximum;
}

ContestantCheck CheckContestant(core::DataMaster& data, const QString& matchKey, const QString& eventCode,
                                const QString& contestId)
{
    const QString key = EntrantKey(matchKey, contestId);
    // An empty ID is reported as Unknown without any record lookup.
    if (contestId.isEmpty() || !data.FindRecord(core::Memb, key))
        return ContestantCheck::Unknown;
    // The event code text is converted with toInt, which gives 0 for text that is not a number.
    return IsRegisteredForEvent(data, key, eventCode.toInt()) ? ContestantCheck::Registered
                                                               : ContestantCheck::NotRegistered;
}

QString ContestantCheckMessage(ContestantCheck check)
{
    switch (check) {
    case ContestantCheck::Unknown:
        return QStringLiteral("Invalid Contestant Id!");
    case ContestantCheck::NotRegistered:
        return QStringLiteral("Contestant is not registered for current event!");
    case ContestantCheck::Registered:
        break;
    }
    // Registered leaves the switch and gets an empty string, which means nothing to warn about.
    return {};
}

ScoringEntrant ReadScoringEntrant(core::DataMaster& data, const QString& matchKey, const QString& contestId,
                                  bool supportDataPresent)
{
    ScoringEntrant entrant;
    if (!data.FindRecord(core::Memb, EntrantKey(matchKey, contestId)))
        return entrant;
    entrant.name = data.ReadField(core::Memb, MembField::Name);
    const QString county = data.ReadField(core::Memb, MembField::CountyOrGroup);
    // The county name is looked up only with support data and a non-empty county field; otherwise
    // countyName stays empty.
    if (supportDataPresent && !county.isEmpty() && data.FindRecord(core::Scou, county))
        entrant.countyName = data.ReadField(core::Scou, core::ScouField::Name);
    return entrant;
}

QStringList EventEntrantLines(core::DataMaster& data, const QString& matchKey, const QString& eventCode)
{
    QStringList lines;
    const int code = eventCode.toInt();
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Memb, matchKey, MembField::Name))
        if (key.size() == EntrantKeyLength && IsRegisteredForEvent(data, key, code))
            lines << key.mid(MatchKeyLength) + QStringLiteral("  ") + name;
    return lines;
}

StoredScores ReadScores(core::DataMaster& data, const QString& scoreKey)
{
    StoredScores stored;
    if (!data.FindRecord(core::Sscs, scoreKey))
        return stored;
    // The flag is set once the record exists, even if every score field in it is empty.
    stored.exists = true;
    for (int n = 1; n <= SscsField::ScoreCount; ++n) {
        stored.scores[std::size_t(n - 1)] = data.ReadField(core::Sscs, SscsField::score(n));
        stored.xCounts[std::size_t(n - 1)] = data.ReadField(core::Sscs, SscsField::xCount(n));
    }
    return stored;
}

void StoreScores(core::DataMaster& data, const QString& scoreKey, const ScoringEvent& event, const ScoreTexts& scores,
                 const ScoreTexts& xCounts)
{
    if (!data.FindRecord(core::Sscs, scoreKey))
        data.AddRecord(core::Sscs, scoreKey);
    // Only named slots are written. For example, with rows {1, 3}, slot 2 keeps its old score and
    // its old X count.
    for (int n : event.rows()) {
        data.WriteField(core::Sscs, SscsField::score(n), scores[std::size_t(n - 1)]);
        // When the event does not count X's, the stored X counts are left untouched rather than
        // cleared.
        if (event.countsXs)
            data.WriteField(core::Sscs, SscsField::xCount(n), xCounts[std::size_t(n - 1)]);
    }
}

} // namespace shooting
