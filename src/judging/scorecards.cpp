/*
 * Handles score cards. A card key is a contestant number followed by a class number. Card styles
 * are stored as a four-character style record with six-character item records beneath it. The
 * module builds the county, team, class and contestant lists a print run is chosen from, and it
 * reads and scores scanned cards. BuildPrintList crosses class numbers with contestant numbers
 * into card keys, SortPrintList orders them through the data master's sort list 1, and CardOrigin
 * places each card on the page. ReadScannedCard finds a key's class, team and score records, and
 * ScoreScannedLetter writes a placing letter's score into the record it found.
 */
#include "judging/scorecards.h"

#include "core/datamaster.h"
#include "judging/classes.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/scoring.h"

#include <algorithm>
#include <set>

namespace judging {

// The first four characters are the contestant: a three-digit entry plus the member letter. The
// next three are the class. In "201A015" that gives entry 201, member A, class 015, and the level
// of leading digit 2. A key of the wrong length, or whose leading digit names no level, is not
// valid.
CardKey ParseCardKey(const QString& key)
{
    CardKey k;
    if (key.size() != CardKeyLength)
        return k;
    k.contestant = key.left(4);
    k.classNumber = key.mid(4, 3);
    k.levelCode = LevelCode(key.left(1).toInt());
    k.entryNumber = key.left(3);
    k.member = MemberIndex(key.at(3));
    k.valid = !k.levelCode.isEmpty();
    return k;
}

QString MakeCardKey(const QString& contestant, const QString& classNumber)
{
    return contestant + classNumber;
}

namespace {

// For each item: its check box label, the caption printed on the card, and its grid position.
// Items are numbered from 1, so item n is entry n - 1.
struct ItemText
{
    const char* checkBox;
    const char* caption;
    GridPoint position;
};
const std::array<ItemText, CardItemCount> items = {{
    {"Contestant / Class Barcode", "Barcode", {1, 3}},
    {"Contestant Name", "Contestant Name:", {1, 11}},
    {"Contestant Number", "Contestant Number:", {1, 9}},
    {"Class Name", "Class Name:", {1, 16}},
    {"Class Number", "Class Number:", {1, 14}},
    {"Contest Name", "Contest Name:", {1, 0}},
    {"Enter Score", "Enter Score:__________", {10, 28}},
    {"County Name", "County Name:", {1, 19}},
    {"Contestant Level", "Contestant Level:", {1, 24}},
    {"Assigned Group", "Assigned Group:", {18, 24}},
    {"Hormel Legend", "Hormel Legend", {14, 32}},
    {"Team Name", "Team Name:", {1, 21}},
    {"Print Class Color", "Class Color:", {28, 9}},
}};

bool validItem(int item)
{
    return item >= 1 && item <= CardItemCount;
}

// For example, style 0701 and item 5 give "070105".
QString itemKey(const QString& styleKey, int item)
{
    return styleKey + QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CardItemCheckBox(int item)
{
    return validItem(item) ? QString::fromLatin1(items[std::size_t(item - 1)].checkBox) : QString();
}

QString CardItemCaption(int item)
{
    return validItem(item) ? QString::fromLatin1(items[std::size_t(item - 1)].caption) : QString();
}

GridPoint CardItemPosition(int item)
{
    return validItem(item) ? items[std::size_t(item - 1)].position : GridPoint();
}

const QStringList& LegendLines()
{
    static const QStringList lines = {
        QStringLiteral("A - 1234  G - 2134  M - 3124  S - 4123"), QStringLiteral("B - 1243  H - 2143  N - 3142  T - 4132"),
        QStringLiteral("C - 1324   I - 2314  O - 3214  U - 4213"), QStringLiteral("D - 1342  J - 2341   P - 3241  V - 4231"),
        QStringLiteral("E - 1423  K - 2413  Q - 3412 W - 4312"), QStringLiteral("F - 1432   L - 2431  R - 3421  X - 4321")};
    return lines;
}

const QStringList& FixedCardStyles()
{
    static const QStringList styles = {
        QStringLiteral("0701   Compact Meats Score Card"), QStringLiteral("0801   ARN Meats Score Card"),
        QStringLiteral("0301   Questions Score Card"), QStringLiteral("0201   Reasons Score Card")};
    return styles;
}

QStringList DesignedCardStyles(core::DataMaster& data, int classType)
{
    QStringList lines;
    // A class type of 7 selects keys starting "07"; a type of zero or less gives an empty prefix.
    const QString prefix = classType > 0 ? QStringLiteral("%1").arg(classType, 2, 10, QLatin1Char('0')) : QString();
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Card, prefix, CardField::StyleName))
        if (key.size() == 4)
            lines << key + QStringLiteral("   ") + name;
    return lines;
}

QString StyleKey(int classType, int styleNumber)
{
    // For example, class type 7 and style 1 give "0701".
    return QStringLiteral("%1%2").arg(classType, 2, 10, QLatin1Char('0')).arg(styleNumber, 2, 10, QLatin1Char('0'));
}

// Indexed by item number, so slot 0 stays false. Only the item keys are used, not their stored
// values.
CardItems ReadCardItems(core::DataMaster& data, const QString& styleKey)
{
    CardItems chosen{};
    for (const auto& [key, value] : data.ReadFieldByPrefix(core::Card, styleKey, CardField::Value)) {
        Q_UNUSED(value);
        if (key.size() == 6) {
            const int item = key.right(2).toInt();
            if (validItem(item))
                chosen[std::size_t(item)] = true;
        }
    }
    return chosen;
}

QString OpenCardStyle(core::DataMaster& data, const QString& styleKey, bool& created)
{
    // created reports a new style. A new style gets a record with Value 0 and an empty name; an
    // existing style returns its stored name.
    created = !data.FindRecord(core::Card, styleKey);
    if (created) {
        data.AddRecord(core::Card, styleKey);
        data.WriteFieldInt(core::Card, CardField::Value, 0);
        return QString();
    }
    return data.ReadField(core::Card, CardField::StyleName);
}

void WriteCardStyleName(core::DataMaster& data, const QString& styleKey, const QString& name)
{
    if (data.FindRecord(core::Card, styleKey))
        data.WriteField(core::Card, CardField::StyleName, name);
}

// Turning an item on makes its record if needed and stores its two-digit number as the value;
// turning it off deletes the record.
void SetCardItem(core::DataMaster& data, const QString& styleKey, int item, bool on)
{
    if (!validItem(item))
        return;
    const QString key = itemKey(styleKey, item);
    if (on) {
        if (!data.FindRecord(core::Card, key))
            data.AddRecord(core::Card, key);
        data.WriteField(core::Card, CardField::Value, key.right(2));
    } else if (data.FindRecord(core::Card, key)) {
        data.DeleteRecord(core::Card, key);
    }
}

void DeleteCardStyle(core::DataMaster& data, const QString& styleKey)
{
    // Removes the style record and every item record under it, since all their keys begin with the
    // style key.
    data.DeleteByPrefix(core::Card, styleKey, int(styleKey.size()));
}

QString CountyText(const QString& county)
{
    // Only an empty county is replaced; a county made of blanks is kept as it is.
    return county.isEmpty() ? QStringLiteral("Missing Name!") : county;
}

QStringList CardCounties(core::DataMaster& data, const QString& contestKey)
{
    QStringList counties;
    for (const auto& [key, county] : data.ReadFieldByPrefix(core::Team, contestKey, TeamField::County)) {
        Q_UNUSED(key);
        const QString text = CountyText(county);
        if (!counties.contains(text))
            counties << text;
    }
    counties.sort();
    return counties;
}

QStringList CardTeams(core::DataMaster& data, const QString& contestKey, const QStringList& counties)
{
    QStringList teams;
    for (const auto& [key, county] : data.ReadFieldByPrefix(core::Team, contestKey, TeamField::County)) {
        // Matches on the same county text CardCounties offers. FindRecord makes the team current
        // so its name can be read.
        if (!counties.contains(CountyText(county)) || !data.FindRecord(core::Team, key))
            continue;
        teams << key + QLatin1Char(' ') + data.ReadField(core::Team, TeamField::TeamName);
    }
    return teams;
}

std::vector<CardClass> CardClasses(core::DataMaster& data, const QString& contestKey, int classType, int cardClasses)
{
    std::vector<CardClass> classes;
    std::set<int> numbers;
    for (const QString& line : ClassLines(data, contestKey)) {
        const QString key = line.left(ClassKeyLength);
        if (!data.FindRecord(core::Clas, key) || data.ReadFieldInt(core::Clas, ClasField::TypeCopy) != classType)
            continue;
        const QString number = key.mid(ContestKeyLength);
        classes.push_back({number, line});
        numbers.insert(number.toInt());
    }
    // For example, with cardClasses 3 and only class 002 of this type, 001 and 003 are offered as
    // TBA. A missing TBA class is added as a Clas record, so listing classes changes the data.
    for (int n = 1; n <= std::min(cardClasses, 999); ++n) {
        if (numbers.count(n))
            continue;
        const QString number = ClassNumber(n);
        const QString key = ClassKey(contestKey, number);
        const bool exists = data.FindRecord(core::Clas, key);
        // A class of another type is a class already, not a number still to be announced; only
        // a number without a typed class is offered as TBA.
        if (exists && data.ReadFieldInt(core::Clas, ClasField::TypeCopy) != 0)
            continue;
        const QString title = number + QStringLiteral(" - TBA");
        classes.push_back({number, title});
        if (!exists) {
            data.AddRecord(core::Clas, key);
            data.WriteField(core::Clas, ClasField::Title, title);
            data.WriteField(core::Clas, ClasField::Number, number);
        }
    }
    return classes;
}

// Moves the first word to the end: "Ann Lee Smith" becomes "Lee Smith Ann". A name without a blank
// is returned unchanged.
QString LastNameFirst(const QString& name)
{
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return name;
    return name.mid(blank + 1) + QLatin1Char(' ') + name.left(blank);
}

// Gives one contestant per named member of each listed team; only the leading team key of each
// line is used. Equal sort keys fall back to the contestant number.
std::vector<CardContestant> CardContestants(core::DataMaster& data, const QStringList& teamKeys, int order)
{
    struct Row
    {
        QString sortKey;
        CardContestant contestant;
    };
    std::vector<Row> rows;
    for (const QString& line : teamKeys) {
        const QString teamKey = line.left(TeamKeyLength);
        if (!data.FindRecord(core::Team, teamKey))
            continue;
        const QString entry = teamKey.mid(ContestKeyLength + 2, 3);
        for (int k = 1; k <= MaxMembers; ++k) {
            const QString name = data.ReadField(core::Team, TeamField::memberName(k));
            if (name.trimmed().isEmpty())
                continue;
            const QString number = ContestantNumber(entry, k);
            QString sortKey;
            switch (order) {
            case LastNameOrder: sortKey = LastNameFirst(name); break;
            case ContestantIdOrder: sortKey = number; break;
            case GroupNumberOrder:
                sortKey = GroupSortCode(data.ReadField(core::Team, TeamField::teamRandomGroup(k))) + number;
                break;
            default: sortKey = name; break;
            }
            rows.push_back({sortKey, {number, number + QLatin1Char(' ') + name}});
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int c = a.sortKey.compare(b.sortKey);
        return c != 0 ? c < 0 : a.contestant.number < b.contestant.number;
    });
    std::vector<CardContestant> contestants;
    contestants.reserve(rows.size());
    for (Row& r : rows)
        contestants.push_back(std::move(r.contestant));
    return contestants;
}

// Class-major order: every contestant's card for the first class, then for the next. Two classes
// and three contestants give six keys.
QStringList BuildPrintList(const QStringList& classNumbers, const QStringList& contestants)
{
    QStringList keys;
    for (const QString& c : classNumbers)
        for (const QString& n : contestants)
            keys << MakeCardKey(n, c);
    return keys;
}

// Each entry is the sort key, cut or padded to 53 characters, followed by the card key, which is
// cut back out at position 53. List 1 is cleared before and after.
QStringList SortPrintList(core::DataMaster& data, const QString& contestKey, const QStringList& keys, int sort)
{
    constexpr int SortKeyWidth = 53;
    constexpr int SortList = 1;
    data.SortListClear(SortList);
    for (const QString& cardKey : keys) {
        const CardKey key = ParseCardKey(cardKey);
        QString sortKey;
        switch (sort) {
        case ByCounty:
        // County and team sorts both use the team's county. A key that does not parse or has no
        // team gets an empty sort key, as do unknown sort values.
        case ByTeam:
            if (key.valid && data.FindRecord(core::Team, TeamKey(contestKey, key.levelCode, key.entryNumber)))
                sortKey = data.ReadField(core::Team, TeamField::County);
            break;
        case ByClass: sortKey = key.classNumber; break;
        case ByContestant: sortKey = key.contestant; break;
        default: break;
        }
        data.SortListAdd(SortList, sortKey.leftJustified(SortKeyWidth, QLatin1Char(' '), true) + cardKey, true, false,
                         0);
    }
    QStringList sorted;
    for (int k = 1; k <= data.SortListCount(SortList); ++k)
        sorted << data.SortListEntry(SortList, k).mid(SortKeyWidth, CardKeyLength);
    data.SortListClear(SortList);
    return sorted;
}

// Cards sit two across, with k counting from 1: odd k at x 0 and even k at x 42, and each pair one
// row lower. Rows are 51 high for reasons and questions classes and 50 otherwise, starting at 2.
// For example, card 3 of a regular class is at (0, 52).
GridPoint CardOrigin(int k, int classType)
{
    const int half = (classType == ReasonsClass || classType == QuestionsClass) ? 51 : 50;
    return {42 * ((k - 1) % 2), half * ((k - 1) / 2) + 2};
}

// Accepts a partly typed card key: non-empty, shorter than a full key, and all digits except a
// letter at position 3. "201A0" passes; "20A" fails.
bool IsCardKeyStart(const QString& text)
{
    if (text.isEmpty() || text.size() >= CardKeyLength)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i == 3 ? !text.at(i).isLetter() : !text.at(i).isDigit())
            return false;
    return true;
}

// Fills the card step by step and returns at the first thing missing: an invalid key, an
// unreadable class, or no member or team record. classFound and entryFound show how far it got.
ScannedCard ReadScannedCard(core::DataMaster& data, const QString& contestKey, const CardKey& key)
{
    ScannedCard card;
    if (!key.valid)
        return card;
    card.classNumber = key.classNumber;
    card.classKey = ClassKey(contestKey, key.classNumber);
    ClassDefinition def;
    if (!ReadClass(data, card.classKey, def))
        return card;
    card.classFound = true;
    card.classType = def.type;
    card.classTitle = def.title;
    card.official = def.official;
    card.levelCode = key.levelCode;
    card.contestant = key.contestant;
    card.scoreKey = ScoreKey(card.classKey, key.levelCode, key.contestant);
    const QString teamKey = TeamKey(contestKey, key.levelCode, key.entryNumber);
    card.entryFound = key.member > 0 && data.FindRecord(core::Team, teamKey);
    if (!card.entryFound)
        return card;
    card.name = data.ReadField(core::Team, TeamField::memberName(key.member));
    if (def.type != RegularClass && def.type != ReasonsClass) {
        // Scored on the class type's own screen, which makes the record; only what it stored is shown.
        if (data.FindRecord(core::Scor, card.scoreKey))
            card.storedScore = data.ReadField(core::Scor, ScorField::Score);
        return card;
    }
    // For regular and reasons classes, a scan creates the missing score record, so reading a card
    // writes a Scor record even if no score follows.
    if (!data.FindRecord(core::Scor, card.scoreKey)) {
        data.AddRecord(core::Scor, card.scoreKey);
        data.WriteField(core::Scor, ScorField::ClassNumber, key.classNumber);
        data.WriteField(core::Scor, ScorField::LevelCode, key.levelCode);
        data.WriteField(core::Scor, ScorField::ContestantNumber, key.contestant);
    }
    card.storedEntry = data.ReadField(core::Scor, ScorField::Entry);
    card.storedScore = data.ReadField(core::Scor, ScorField::Score);
    return card;
}

// Scores only a regular class whose entry was found; otherwise it writes nothing and returns
// empty. A letter "0" stores 0 without reading the class.
QString ScoreScannedLetter(core::DataMaster& data, const ScannedCard& card, const QString& letter)
{
    if (!card.entryFound || card.classType != RegularClass)
        return QString();
    QString score = QStringLiteral("0");
    if (letter != QLatin1String("0")) {
        ClassDefinition def;
        ReadClass(data, card.classKey, def);
        Cuts cuts{};
        for (int n = 0; n < 3; ++n)
            cuts[std::size_t(n)] = CutValue(def.cuts[std::size_t(n)]);
        const PlacingScore s = ScorePlacing(letter, def.official, RegularClass, def.pointValue.toInt(), cuts);
        // Without an official placing the letter is kept unscored, as the manual entry does.
        score = s.outcome == PlacingScore::Valid ? QString::number(s.score) : QString();
    }
    // The letter is stored even when the score is empty; the returned score is the one written.
    WriteScore(data, card.scoreKey, letter, score);
    return score;
}

} // namespace judging
