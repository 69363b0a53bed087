/*
 * Keeps a match's award records in the Ssaw table: individual and team type awards are made anew
 * from the match's events, levels, entrants and team types, while special awards are read, saved,
 * listed and deleted one by one. An award key is the match key, a type number and a serial whose
 * last two characters count from 01; each type is numbered on its own and stops at MaxAwardSerial.
 * Most work goes through DataMaster's current record: FindRecord or AddRecord selects a record and
 * the ReadField and WriteField calls after it act on that record, so the order of these calls
 * matters.
 */
#include "shooting/awards.h"

#include "core/datamaster.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"

#include <QSet>

#include <algorithm>

namespace shooting {

namespace {

QString typePrefix(const QString& matchKey, int type)
{
    // Type 2 gives the match key followed by "2"; a prefix search with it finds only the match's
    // awards of that type.
    return matchKey + QString::number(type);
}

// The serial of an award key of the type: its last two characters; 0 when they are no number.
int awardSerial(const QString& key)
{
    // Keys of another length give 0, so they never raise the highest serial.
    if (key.size() != AwardKeyLength)
        return 0;
    bool ok = false;
    // A key ending in "07" gives 7; two characters that are no number give 0.
    const int serial = key.right(2).toInt(&ok);
    return ok ? serial : 0;
}

void writeAward(core::DataMaster& data, const QString& key, int type, const QString& title, const QString& events,
                const QString& levels)
{
    // The writes below go to the current record, so the key is found, or added when missing,
    // first.
    if (!data.FindRecord(core::Ssaw, key))
        data.AddRecord(core::Ssaw, key);
    data.WriteField(core::Ssaw, SsawField::Type, QString::number(type));
    data.WriteField(core::Ssaw, SsawField::Title, title);
    data.WriteField(core::Ssaw, SsawField::EventCodes, events);
    data.WriteField(core::Ssaw, SsawField::Levels, levels);
}

// Removes the match's awards of the type whose keys were not just written.
void removeLeftovers(core::DataMaster& data, const QString& matchKey, int type, const QSet<QString>& written)
{
    // Written holds this run's keys; anything else under the type prefix is left from before, e.g.
    // serials 05 to 07 when this run made only 01 to 04.
    QStringList stale;
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Ssaw, typePrefix(matchKey, type), SsawField::Key))
        if (!written.contains(key))
            stale << key;
    for (const QString& key : stale)
        data.DeleteRecord(core::Ssaw, key);
}

// The event/level pairs (event code * 10 + level digit) that have an entrant: one registered
// for the event, or one with a score in it, whose contest ID is of that level.
QSet<int> pairsWithEntrants(core::DataMaster& data, const QString& matchKey)
{
    QSet<int> pairs;
    QStringList entrants;
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Memb, matchKey, MembField::Key))
        if (key.size() == EntrantKeyLength)
            entrants << key;
    for (const QString& key : entrants) {
        // Makes the entrant current for the ReadFieldInt calls below.
        if (!data.FindRecord(core::Memb, key))
            continue;
        const int level = ContestIdLevel(key.right(ContestIdLength));
        for (int c = 1; c <= MatchEventCount; ++c)
            if (data.ReadFieldInt(core::Memb, MembField::eventRegistered(c)) == c)
                pairs.insert(c * 10 + level);
    }
    // Scores add pairs too, so an entrant who scored without registering still counts.
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Sscs, matchKey, SscsField::Key))
        if (key.size() == ScoreKeyLength)
            pairs.insert(ScoreKeyEventCode(key).toInt() * 10 + ContestIdLevel(ScoreKeyContestId(key)));
    return pairs;
}

} // namespace

AwardLists RegenerateAwards(core::DataMaster& data, const Match& match)
{
    AwardLists lists;
    // A key of the wrong length gives empty lists and writes nothing.
    if (match.key.size() != MatchKeyLength)
        return lists;

    // A pair nobody entered would rank nobody; leaving it out keeps real matches within the
    // 99 award numbers.
    const QSet<int> entered = pairsWithEntrants(data, match.key);
    QSet<QString> written;
    int counter = 0;
    // Serials run event by event in the order MatchEvents gives, levels ascending within each: two
    // events with levels 1 and 2 entered become 01, 02 for the first and 03, 04 for the second.
    for (const Event& event : MatchEvents(data, match)) {
        for (int d = 1; d <= LevelCount; ++d) {
            if (!match.levels[std::size_t(d)] || !entered.contains(event.code * 10 + d))
                continue;
            // The loops go on after the limit, so every pair beyond 99 is counted as not made.
            if (counter == MaxAwardSerial) {
                ++lists.individualNotMade;
                continue;
            }
            // Pre-increment makes the first award serial 1.
            const QString key = AwardKey(match.key, IndividualAward, ++counter);
            const QString title = event.name + QStringLiteral("  (") + LevelRangeText(d) + QLatin1Char(')');
            writeAward(data, key, IndividualAward, title, EventCode(event.code), QString::number(d));
            written.insert(key);
            lists.individual << title;
        }
    }
    // Runs after writing so the keys just overwritten are kept and only higher leftovers go.
    removeLeftovers(data, match.key, IndividualAward, written);

    written.clear();
    // Team type awards are numbered from 1 again.
    counter = 0;
    struct Type
    {
        QString key, name, events, levels;
    };
    std::vector<Type> types;
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Sstt, match.key, SsttField::Name))
        if (key.size() == TeamTypeKeyLength)
            types.push_back({key, name, {}, {}});
    for (Type& type : types) {
        // Selects the team type record so its event codes and levels can be read.
        data.FindRecord(core::Sstt, type.key);
        type.events = data.ReadField(core::Sstt, SsttField::EventCodes);
        type.levels = data.ReadField(core::Sstt, SsttField::AllowedLevels);
    }
    for (const Type& type : types) {
        if (counter == MaxAwardSerial) {
            ++lists.teamTypeNotMade;
            continue;
        }
        const QString key = AwardKey(match.key, TeamTypeAward, ++counter);
        writeAward(data, key, TeamTypeAward, type.name, type.events, type.levels);
        // Relies on writeAward having left the award record current.
        data.WriteField(core::Ssaw, SsawField::TeamTypePart, TeamTypePart(type.key));
        written.insert(key);
        lists.teamType << type.name;
    }
    removeLeftovers(data, match.key, TeamTypeAward, written);

    // Special awards are only listed, never regenerated.
    lists.special = SpecialAwardLines(data, match.key);
    lists.highestSpecialSerial = HighestSpecialSerial(data, match.key);
    return lists;
}

QString AwardsFullMessage(int individualNotMade, int teamTypeNotMade)
{
    QStringList parts;
    if (individualNotMade > 0)
        parts << QString::number(individualNotMade) + QStringLiteral(" event/level individual award(s)");
    if (teamTypeNotMade > 0)
        parts << QString::number(teamTypeNotMade) + QStringLiteral(" team type award(s)");
    // With 3 individual awards and no team type awards lost, the text reads "... 3 event/level
    // individual award(s) could not be made."
    return QStringLiteral("A match holds at most 99 awards of each type.  ") + parts.join(QStringLiteral(" and ")) +
           QStringLiteral(" could not be made.");
}

QStringList SpecialAwardLines(core::DataMaster& data, const QString& matchKey)
{
    QStringList lines;
    if (matchKey.size() != MatchKeyLength)
        return lines;
    for (const auto& [key, title] : data.ReadFieldByPrefix(core::Ssaw, typePrefix(matchKey, SpecialAward), SsawField::Title))
        lines << key + QStringLiteral("  ") + title;
    return lines;
}

int HighestSpecialSerial(core::DataMaster& data, const QString& matchKey)
{
    int highest = 0;
    if (matchKey.size() != MatchKeyLength)
        return highest;
    for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Ssaw, typePrefix(matchKey, SpecialAward), SsawField::Key))
        highest = std::max(highest, awardSerial(key));
    return highest;
}

bool ReadSpecialAward(core::DataMaster& data, const QString& key, SpecialAwardDefinition& award)
{
    // Cleared first, so every false return leaves an empty award.
    award = SpecialAwardDefinition();
    // Requires the full key length, '3' right after the match key, and a stored record, which
    // FindRecord also makes current for the reads below.
    if (key.size() != AwardKeyLength || key.at(MatchKeyLength) != QLatin1Char('3') || !data.FindRecord(core::Ssaw, key))
        return false;
    award.key = key;
    award.title = data.ReadField(core::Ssaw, SsawField::Title);
    const QString events = data.ReadField(core::Ssaw, SsawField::EventCodes);
    // Cuts the stored string into codes of EventCodeLength; with two-character codes "0107" gives
    // 01 and 07, and a trailing partial code is dropped.
    for (int i = 0; i + EventCodeLength <= events.size(); i += EventCodeLength)
        award.events << events.mid(i, EventCodeLength);
    award.levels = data.ReadField(core::Ssaw, SsawField::Levels);
    return true;
}

std::optional<QString> SaveSpecialAward(core::DataMaster& data, const QString& matchKey,
                                        const SpecialAwardDefinition& award)
{
    QString key = award.key;
    // An empty key, one of another match or one no longer stored is saved as a new award numbered
    // one above the highest: after 04 comes 05, and gaps below are not reused.
    if (key.isEmpty() || !key.startsWith(matchKey) || !data.FindRecord(core::Ssaw, key)) {
        const int serial = HighestSpecialSerial(data, matchKey) + 1;
        // A highest serial of 99 gives 100, so nothing is written.
        if (matchKey.size() != MatchKeyLength || serial > MaxAwardSerial)
            return std::nullopt;
        key = AwardKey(matchKey, SpecialAward, serial);
    }
    QString levels;
    // Keeps only digits 1 to LevelCount, ascending and once each: "31" is stored as "13", "2x2" as
    // "2".
    for (int d = 1; d <= LevelCount; ++d)
        if (award.levels.contains(QString::number(d)))
            levels += QString::number(d);
    // The codes are joined with no separator, the form ReadSpecialAward splits again.
    writeAward(data, key, SpecialAward, award.title, award.events.join(QString()), levels);
    return key;
}

QString SpecialAwardsFullMessage()
{
    return QStringLiteral("All 99 special award numbers of this match are in use.  Delete a special award before "
                          "creating another.");
}

void DeleteSpecialAward(core::DataMaster& data, const QString& key)
{
    // An empty key or a missing record deletes nothing.
    if (!key.isEmpty() && data.FindRecord(core::Ssaw, key))
        data.DeleteRecord(core::Ssaw, key);
}

QStringList AwardLines(core::DataMaster& data, const QString& matchKey, int type)
{
    QStringList lines;
    if (matchKey.size() != MatchKeyLength)
        return lines;
    // Reads every award of the match; the type is checked per record below.
    std::vector<std::pair<QString, QString>> awards = data.ReadFieldByPrefix(core::Ssaw, matchKey, SsawField::Title);
    for (const auto& [key, title] : awards) {
        // Makes the award current so its Type field can be read.
        data.FindRecord(core::Ssaw, key);
        if (key.size() == AwardKeyLength && data.ReadFieldInt(core::Ssaw, SsawField::Type) == type)
            lines << key + QStringLiteral("   ") + QString::number(type) + QStringLiteral("   ") + title;
    }
    return lines;
}

SelectedAward ParseAwardLine(const QString& line)
{
    SelectedAward award;
    award.key = line.left(AwardKeyLength);
    // For "<key>   2   title" the character after the key and three blanks is "2", giving type 2;
    // a non-digit there gives 0.
    award.type = line.mid(AwardKeyLength + 3, 1).toInt();
    return award;
}

} // namespace shooting
