/*
 * Turns stored scores into award results: class lists are expanded to class numbers, each
 * contestant's scores are summed over each list, and ProcessAward writes one calculation record
 * per team or member with four totals. ContestScores loads every score of a contest once into a
 * table indexed by member row and class column, and one table can be passed to ProcessAward for
 * several awards instead of each award building its own. RankAward reads the calculation records
 * ProcessAward wrote for an award number and orders them by the first total, then the
 * tie-breakers. EntriesLeftOutOfResults finds entries that the per-level counts on the contest
 * record do not reach.
 */
#include "judging/results.h"

#include "core/datamaster.h"
#include "judging/awards.h"
#include "judging/fields.h"
#include "judging/identifiers.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace judging {

namespace {

// The list with "ALL" replaced by every class number of the contest in key order.
QString ListText(core::DataMaster& data, const QString& contestKey, const QString& list)
{
    // Any list other than "ALL" is used as given: a run of three-character class numbers.
    if (list != QStringLiteral("ALL"))
        return list;
    QString text;
    // Each class key adds the three characters after the contest key, so "ALL" becomes every class
    // number back to back in key order.
    for (bool found = data.FindPrefix(core::Clas, contestKey, ContestKeyLength, true); found;
         found = data.FindPrefix(core::Clas, contestKey, ContestKeyLength, false))
        text += data.CurrentKey(core::Clas).mid(ContestKeyLength, 3);
    return text;
}

} // namespace

// Cuts the list into three-character class numbers and keeps those with a class record, stopping
// once MaxListClasses are kept; a trailing piece shorter than three characters is ignored.
QStringList ExpandClassList(core::DataMaster& data, const QString& contestKey, const QString& list)
{
    const QString text = ListText(data, contestKey, list);
    QStringList numbers;
    for (int at = 0; at + 3 <= text.size() && numbers.size() < MaxListClasses; at += 3) {
        const QString number = text.mid(at, 3);
        if (data.FindRecord(core::Clas, ClassKey(contestKey, number)))
            numbers << number;
    }
    return numbers;
}

// Same walk as ExpandClassList, but a missing class keeps an empty cell so each cell stays at its
// place in the list, and the limit counts those empty cells too; "007" with a record gives "7 "
// followed by the class title.
QStringList ClassListCells(core::DataMaster& data, const QString& contestKey, const QString& list)
{
    const QString text = ListText(data, contestKey, list);
    QStringList cells;
    for (int at = 0; at + 3 <= text.size() && cells.size() < MaxListClasses; at += 3) {
        const QString number = text.mid(at, 3);
        if (data.FindRecord(core::Clas, ClassKey(contestKey, number)))
            cells << QString::number(number.toInt()) + QLatin1Char(' ') + data.ReadField(core::Clas, ClasField::Title);
        else
            cells << QString();
    }
    return cells;
}

// Sums one contestant's score records over the listed classes by direct key lookup; a class
// without a score record adds nothing, and a score that is not a number adds 0.
qint64 ClassTotal(core::DataMaster& data, const QString& contestKey, const QStringList& classNumbers,
                  const QString& levelCode, const QString& contestantNumber)
{
    qint64 total = 0;
    for (const QString& number : classNumbers)
        if (data.FindRecord(core::Scor, ScoreKey(ClassKey(contestKey, number), levelCode, contestantNumber)))
            total += data.ReadField(core::Scor, ScorField::Score).trimmed().toLongLong();
    return total;
}

// Sums the highest judged totals of the 20 positions and finds a member left out. Example: totals
// 30, 50, 40, 20 for members 1 to 4, the rest 0, judged 3: the sum is 50 + 40 + 30 = 120, the
// left-out value is 20 and, with maxMembers 4, member 4 is dropped.
TeamTotal TeamTotalOf(const std::array<qint64, 20>& totals, int judged, int maxMembers)
{
    std::array<qint64, 20> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    TeamTotal result;
    const int counted = std::clamp(judged, 0, 20);
    for (int i = 20 - counted; i < 20; ++i)
        result.total += sorted[static_cast<std::size_t>(i)];
    // With no member counted, or all 20, nothing is left out and the search for a dropped member
    // is skipped.
    if (counted >= 20 || counted <= 0)
        return result;
    const qint64 leftOut = sorted[static_cast<std::size_t>(19 - counted)];
    // The search runs from the highest position down, so among members tied at the left-out value
    // the last position is taken.
    for (int p = std::min(maxMembers, 20); p >= 1; --p)
        if (totals[static_cast<std::size_t>(p - 1)] <= leftOut) {
            result.dropped = p;
            break;
        }
    return result;
}

namespace {
std::optional<quint64> packedMember(QStringView a, QStringView b);
}

// Reads every score of the contest in one query; the key after the contest key splits into a class
// part, which picks the column, and a member part, which picks the row.
ContestScores::ContestScores(core::DataMaster& data, const QString& contestKey)
{
    // Totals look each score up by class for every contestant of every award: an index by
    // number is far cheaper than a string key made and hashed per score.
    const auto rows = data.ReadFieldByPrefix(core::Scor, contestKey, ScorField::Score);
    std::vector<std::tuple<int, int, qint64>> cells;
    cells.reserve(rows.size());
    for (const auto& [key, score] : rows) {
        const QStringView rest = QStringView(key).mid(ContestKeyLength);
        const quint64 part = packed(rest.left(ClassPart));
        auto found = m_columns.constFind(part);
        // Columns are numbered in the order their class parts first appear.
        if (found == m_columns.constEnd())
            found = m_columns.insert(part, int(m_columns.size()));
        const int column = *found;
        const QStringView member = rest.mid(ClassPart);
        // Members that pack into a number are keyed by it and the rest by their text; both maps
        // share one row numbering, so the next new row is the sum of their sizes.
        const std::optional<quint64> number = packedMember(member, {});
        const int rowCount = int(m_rows.size() + m_otherRows.size());
        int row = number ? m_rows.value(*number, -1) : m_otherRows.value(member.toString(), -1);
        if (row < 0) {
            row = rowCount;
            if (number)
                m_rows.insert(*number, row);
            else
                m_otherRows.insert(member.toString(), row);
        }
        cells.emplace_back(row, column, score.trimmed().toLongLong());
    }
    // Rows times columns, all 0 first; a class with no score for a member stays 0, and when two
    // keys fill the same cell the later score is kept.
    m_table.assign(std::size_t(m_rows.size() + m_otherRows.size()) * std::size_t(m_columns.size()), 0);
    for (const auto& [row, column, score] : cells)
        m_table[std::size_t(row) * std::size_t(m_columns.size()) + std::size_t(column)] = score;
}

// The length goes in bits 48 and up and each character in 16 bits from bit 0; e.g. "012" packs as
// 3 << 48 | '0' | '1' << 16 | '2' << 32.
quint64 ContestScores::packed(QStringView classPart)
{
    quint64 number = quint64(classPart.size()) << 48;
    for (qsizetype i = 0; i < classPart.size(); ++i)
        number |= quint64(classPart[i].unicode()) << (16 * i);
    return number;
}

qint64 ContestScores::score(int row, QStringView classPart) const
{
    const int column = m_columns.value(packed(classPart), -1);
    // An unknown member or class gives 0, the same as ClassTotal gives for a missing score record.
    return row < 0 || column < 0 ? 0 : m_table[std::size_t(row) * std::size_t(m_columns.size()) + std::size_t(column)];
}

// The level code and contestant number are packed as one text, the same bytes the constructor
// packed from a key's member part, so both find the same row.
int ContestScores::row(QStringView levelCode, QStringView contestantNumber) const
{
    if (const std::optional<quint64> number = packedMember(levelCode, contestantNumber))
        return m_rows.value(*number, -1);
    return m_otherRows.value(levelCode.toString() + contestantNumber.toString(), -1);
}

qint64 ContestScores::total(const QStringList& classNumbers, const QString& levelCode,
                            const QString& contestantNumber) const
{
    qint64 total = 0;
    const int member = row(levelCode, contestantNumber);
    for (const QString& number : classNumbers) {
        // A class number of the full class-part length uses the member's row found once above; any
        // other length splits the whole key again at ClassPart.
        if (number.size() == ClassPart) {
            total += score(member, number);
        } else {
            // Split as a stored key is: the class part may take characters of the member's.
            const QString key = number + levelCode + contestantNumber;
            total += score(row(QStringView(key).mid(ClassPart), {}), QStringView(key).left(ClassPart));
        }
    }
    return total;
}

namespace {

// A member's text as a number, when it has at most 7 characters of one byte each.
std::optional<quint64> packedMember(QStringView a, QStringView b)
{
    if (a.size() + b.size() > 7)
        return std::nullopt;
    // The length goes in the top byte and the characters in the low bytes from bit 0 up; e.g. "ab"
    // packs as 2 << 56 | 'a' | 'b' << 8, and the length keeps "a" apart from "a" followed by a
    // zero character.
    quint64 number = quint64(a.size() + b.size()) << 56;
    int shift = 0;
    for (const QStringView part : {a, b})
        for (const QChar c : part) {
            if (c.unicode() > 0xFF)
                return std::nullopt;
            number |= quint64(c.unicode()) << shift;
            shift += 8;
        }
    return number;
}

// One thing ranked by an award: a whole entry for team awards, or one member of an entry.
struct Unit
{
    QString levelCode;
    QString entryNumber;
    int member = 0;                 // 0 for a team
    std::array<bool, 20> named{};   // team units: the positions 1..M with a name
};

// Lists the units of an award position: positions up to 7 take that one level, later positions
// every level from 1 to 6; entry numbers run from 1 to the level's count on the contest record, at
// most 99, and numbers without a team record are skipped.
std::vector<Unit> UnitsOf(core::DataMaster& data, const QString& contestKey, int position, bool team,
                          int maxMembers)
{
    std::vector<Unit> units;
    std::vector<int> levels;
    if (position <= 7)
        levels.push_back(position);
    else
        for (int level = 1; level <= 6; ++level)
            levels.push_back(level);
    if (!data.FindRecord(core::Cont, contestKey))
        return units;
    std::vector<int> counts(8, 0);
    for (int level : levels)
        counts[static_cast<std::size_t>(level)] = data.ReadField(core::Cont, ContField::levelCount(level)).trimmed().toInt();
    for (int level : levels) {
        const QString code = LevelCode(level);
        for (int s = 1; s <= std::min(counts[static_cast<std::size_t>(level)], 99); ++s) {
            const QString entry = EntryNumber(level, s);
            if (!data.FindRecord(core::Team, TeamKey(contestKey, code, entry)))
                continue;
            if (team) {
                Unit unit{code, entry, 0, {}};
                for (int k = 1; k <= maxMembers; ++k)
                    unit.named[static_cast<std::size_t>(k - 1)] =
                        !data.ReadField(core::Team, TeamField::memberName(k)).trimmed().isEmpty();
                units.push_back(unit);
                continue;
            }
            for (int k = 1; k <= std::min(maxMembers, MaxMembers); ++k) {
                if (data.ReadField(core::Team, TeamField::memberName(k)).trimmed().isEmpty())
                    continue;
                const int button = data.ReadField(core::Team, TeamField::memberLevel(k)).trimmed().toInt();
                // Positions 8, 9 and 10 keep only members whose level value is senior,
                // intermediate or junior; any other individual position keeps every named member.
                if ((position == 8 && button != SeniorMember) || (position == 9 && button != IntermediateMember) ||
                    (position == 10 && button != JuniorMember))
                    continue;
                units.push_back({code, entry, k, {}});
            }
        }
    }
    return units;
}

} // namespace

// Rewrites the calculation records of one award: four totals per unit, one for each class list,
// and for team awards each member's total on the first list too.
void ProcessAward(core::DataMaster& data, const QString& contestKey, const Award& award, const ContestScores* scores)
{
    // indexOf gives -1 for a type not in the processing order, so its position is 0 and the award
    // is not processed.
    const int position = static_cast<int>(AwardTypesProcessingOrder().indexOf(award.type)) + 1;
    if (position < 1)
        return;
    const bool team = position <= 3;
    if (!data.FindRecord(core::Cont, contestKey))
        return;
    const int maxMembers = std::clamp(data.ReadField(core::Cont, ContField::MaxMembers).trimmed().toInt(), 0, MaxMembers);
    const int judged = data.ReadField(core::Cont, ContField::ScoresSaved).trimmed().toInt();
    // A table is built here only when the caller passes none, and it lives until the function
    // returns.
    std::optional<ContestScores> read;
    if (!scores)
        scores = &read.emplace(data, contestKey);
    std::array<QStringList, 4> classes;
    for (std::size_t k = 0; k < 4; ++k)
        classes[k] = ExpandClassList(data, contestKey, award.classes[k]);

    // Calc keys carry the award number but not its type: the records of an award of another
    // type with the same number, processed earlier in the run, would be ranked with this one's.
    core::DataMaster::Batch batch(data);
    const QString numberPrefix = CalcAwardPrefix(contestKey, award.number);
    data.DeleteByPrefix(core::Calc, numberPrefix, int(numberPrefix.size()));
    for (const Unit& unit : UnitsOf(data, contestKey, position, team, maxMembers)) {
        const QString key = CalcKey(contestKey, award.number, unit.levelCode, unit.entryNumber,
                                    unit.member ? MemberLetter(unit.member) : QLatin1Char(' '));
        std::vector<std::pair<int, QString>> fields;
        // An individual unit's fields 1 to 4 are its plain totals over the four class lists.
        if (!team) {
            for (int list = 1; list <= 4; ++list)
                fields.emplace_back(list, QString::number(scores->total(classes[std::size_t(list - 1)], unit.levelCode,
                                                                         ContestantNumber(unit.entryNumber, unit.member))));
            data.MergeRecord(core::Calc, key, fields);
            continue;
        }
        // The member left out of the scoring total is left out of the tie-breakers too.
        int dropped = 0;
        for (int list = 1; list <= 4; ++list) {
            std::array<qint64, 20> totals{};
            for (int k = 1; k <= maxMembers; ++k)
                if (unit.named[static_cast<std::size_t>(k - 1)])
                    totals[static_cast<std::size_t>(k - 1)] = scores->total(
                        classes[std::size_t(list - 1)], unit.levelCode, ContestantNumber(unit.entryNumber, k));
            // dropped is taken from list 1, the scoring total, so lists 2 to 4 cannot choose a
            // different member to leave out.
            if (list > 1 && dropped > 0)
                totals[static_cast<std::size_t>(dropped - 1)] = 0;
            const TeamTotal result = TeamTotalOf(totals, judged, maxMembers);
            if (list == 1) {
                dropped = result.dropped;
                // Member totals are those of list 1 for every position up to MaxMembers; positions
                // past the contest's maxMembers or without a name write 0.
                for (int k = 1; k <= MaxMembers; ++k)
                    fields.emplace_back(CalcField::memberTotal(k), QString::number(totals[static_cast<std::size_t>(k - 1)]));
            }
            fields.emplace_back(list, QString::number(result.total));
        }
        data.MergeRecord(core::Calc, key, fields);
    }
    // The delete of the award's old records and every merge above belong to this one batch.
    batch.commit();
}

// Returns contest key plus level code and entry number for each entry whose number is not valid
// for its level or lies past that level's count, sorted and without duplicates.
QStringList EntriesLeftOutOfResults(core::DataMaster& data, const QString& contestKey)
{
    QStringList keys;
    if (!data.FindRecord(core::Cont, contestKey))
        return keys;
    std::array<int, LevelCount + 1> counts{};
    for (int level = 1; level <= LevelCount; ++level)
        counts[std::size_t(level)] = std::clamp(data.ReadField(core::Cont, ContField::levelCount(level)).trimmed().toInt(), 0, 99);
    // Level code + entry number, from both tables: a score may outlive what its entry says.
    QStringList entries;
    for (bool found = data.FindPrefix(core::Team, contestKey, ContestKeyLength, true); found;
         found = data.FindPrefix(core::Team, contestKey, ContestKeyLength, false))
        entries << data.CurrentKey(core::Team).mid(ContestKeyLength);
    for (const auto& [key, score] : data.ReadFieldByPrefix(core::Scor, contestKey, ScorField::Score))
        entries << key.mid(ClassKeyLength, 5);
    for (const QString& entry : entries) {
        const int level = LevelIndex(entry.left(2));
        const QString number = entry.mid(2);
        // Only the last two digits count against the level: entry "305" reaches a level whose
        // count is 5 or more.
        const bool reached = IsEntryNumberOfLevel(number, level) && number.toInt() % 100 <= counts[std::size_t(level)];
        if (!reached)
            keys << contestKey + entry;
    }
    // An entry found in both tables, or in several score records, is listed once.
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

// Puts units in rank order: higher first total first, then each tie-breaker in turn, high or low
// as the award sets it; units equal on all four compare as neither before the other.
void OrderUnits(std::vector<RankedUnit>& units, const std::array<bool, 3>& high)
{
    const auto before = [&](const RankedUnit& a, const RankedUnit& b) {
        if (a.totals[0] != b.totals[0])
            return a.totals[0] > b.totals[0];
        for (std::size_t t = 1; t < 4; ++t)
            if (a.totals[t] != b.totals[t])
                return high[t - 1] ? a.totals[t] > b.totals[t] : a.totals[t] < b.totals[t];
        return false;
    };
    // Each pass compares position q-1 with every earlier unit and swaps when it ranks before,
    // which leaves the lowest-ranked of the first q units at q-1.
    for (std::size_t q = units.size(); q >= 2; --q)
        for (std::size_t s = q - 1; s >= 1; --s)
            if (before(units[q - 1], units[s - 1]))
                std::swap(units[q - 1], units[s - 1]);
}

// Builds the award's units from the calculation records ProcessAward wrote, so it must run after
// ProcessAward for the same award number.
std::vector<RankedUnit> RankAward(core::DataMaster& data, const QString& contestKey, const Award& award)
{
    // The award's calculation records, one query per total rather than one per record.
    const QString prefix = CalcAwardPrefix(contestKey, award.number);
    std::array<std::vector<std::pair<QString, QString>>, 4> columns;
    for (int t = 0; t < 4; ++t)
        columns[std::size_t(t)] = data.ReadFieldByPrefix(core::Calc, prefix, t + 1);
    // The u-th row of each of the four reads is taken as the same unit, so the reads must list the
    // same records in the same order.
    std::vector<RankedUnit> units(columns[0].size());
    for (std::size_t u = 0; u < units.size(); ++u) {
        units[u].key = columns[0][u].first;
        for (std::size_t t = 0; t < 4; ++t)
            units[u].totals[t] = columns[t][u].second.trimmed().toLongLong();
    }
    OrderUnits(units, award.high);
    return units;
}

} // namespace judging
