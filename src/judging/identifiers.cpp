/*
 * Builds the fixed-width keys of the contest records by plain concatenation and translates between
 * numbers and their codes and captions for levels, entry numbers, members, placings, award types
 * and class types. The lookup tables are indexed by number minus one, so each lookup checks the
 * range first and gives empty text or 0 outside it. Key builders do no padding, so their parts
 * must already have their fixed widths. The placing orders are generated once, on first use.
 */
#include "judging/identifiers.h"

#include "core/texthelpers.h"
#include "platform/clock.h"

#include <algorithm>

namespace judging {

namespace {
// Indexed by level - 1; the three team levels come first, which IsTeamLevel and DefaultMemberLevel
// rely on.
const char* const levelCodes[LevelCount] = {"ST", "IT", "JT", "SI", "II", "JI", "AD"};
const char* const levelCaptions[LevelCount] = {
    "Senior Team  (100's)",       "Intermediate Team (200's)",       "Junior Team  (300's)",
    "Senior Individual  (400's)", "Intermediate Individual (500's)", "Junior Individual  (600's)",
    "Adult  (700's)"};
} // namespace

QString ContestCodeFromText(const QString& text)
{
    // Length and the A..Z range are checked on the converted text, so any character the conversion
    // leaves outside A..Z makes the result empty.
    const QString code = core::UpperCaseAscii(text);
    if (code.size() != ContestCodeLength)
        return {};
    for (QChar c : code)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return {};
    return code;
}

QString ContestKey(const QString& code, const QDate& created)
{
    // Reaches ContestKeyLength only when the date gives six digits after the two-letter code.
    return code + core::DateDigits(platform::Clock::shortDate(created));
}

QString LevelCode(int level)
{
    return (level >= 1 && level <= LevelCount) ? QString::fromLatin1(levelCodes[level - 1]) : QString();
}

int LevelIndex(const QString& code)
{
    // Exact, case-sensitive comparison: "st" gives 0.
    for (int level = 1; level <= LevelCount; ++level)
        if (code == QLatin1String(levelCodes[level - 1]))
            return level;
    return 0;
}

QString LevelCaption(int level)
{
    return (level >= 1 && level <= LevelCount) ? QString::fromLatin1(levelCaptions[level - 1]) : QString();
}

QString EntryNumber(int level, int sequence)
{
    // Level 2, sequence 7 gives 207; the sequence must stay within 1..99 or it spills into the
    // hundreds digit that names the level.
    return QStringLiteral("%1").arg(level * 100 + sequence, 3, 10, QLatin1Char('0'));
}

bool IsEntryNumberOfLevel(const QString& entryNumber, int level)
{
    if (entryNumber.size() != 3 || !core::IsAllDigits(entryNumber) || level < 1 || level > LevelCount)
        return false;
    const int number = entryNumber.toInt();
    // "215" is accepted for level 2; "200" is refused because sequence 00 is never issued.
    return number / 100 == level && number % 100 != 0;
}

QString PadEntryNumber(const QString& typed)
{
    // Text of three or more characters is returned unchanged, and empty text gives "000".
    return typed.size() >= 3 ? typed : QString(3 - typed.size(), QLatin1Char('0')) + typed;
}

QString TeamKey(const QString& contestKey, const QString& levelCode, const QString& entryNumber)
{
    return contestKey + levelCode + entryNumber;
}

QString EntryNumberValue(const QString& entryNumber)
{
    return QString::number(core::ToIntOrZero(entryNumber));
}

QChar MemberLetter(int member)
{
    // No range check here: member 1 gives 'a' (code 97), so callers pass 1..MaxMembers.
    return QChar(char16_t(member + 96));
}

int MemberIndex(QChar letter)
{
    const int k = letter.unicode() - 96;
    // Anything outside a..t, capitals included, gives 0.
    return (k >= 1 && k <= MaxMembers) ? k : 0;
}

QString ContestantNumber(const QString& entryNumber, int member)
{
    return entryNumber + MemberLetter(member);
}

MemberLevel DefaultMemberLevel(int level)
{
    // A team level and the individual level of the same age give the same member level; the adult
    // level and any other number give NoMemberLevel.
    switch (level) {
    case 1:
    case 4:
        return SeniorMember;
    case 2:
    case 5:
        return IntermediateMember;
    case 3:
    case 6:
        return JuniorMember;
    default:
        return NoMemberLevel;
    }
}

QString ClassNumber(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString ClassKey(const QString& contestKey, const QString& classNumber)
{
    return contestKey + classNumber;
}

QString ScoreKey(const QString& classKey, const QString& levelCode, const QString& contestantNumber)
{
    return classKey + levelCode + contestantNumber;
}

QString AwardKey(const QString& contestKey, const QString& awardType, const QString& awardNumber)
{
    return contestKey + awardType + awardNumber;
}

QString CalcAwardPrefix(const QString& contestKey, const QString& awardNumber)
{
    return contestKey + awardNumber;
}

QString CalcKey(const QString& contestKey, const QString& awardNumber, const QString& levelCode,
                const QString& entryNumber, QChar memberLetter)
{
    // The prefix holds no award type, so every calculation record of an award shares it.
    return CalcAwardPrefix(contestKey, awardNumber) + levelCode + entryNumber + memberLetter;
}

const std::array<AwardType, AwardTypeCount>& AwardTypesScreenOrder()
{
    // Built once on first call; IsTeamAward and AwardTypeCaption read the codes from here and from
    // the processing order.
    static const std::array<AwardType, AwardTypeCount> types = {{
        {QStringLiteral("ST"), QStringLiteral("(ST) Senior Team")},
        {QStringLiteral("SI"), QStringLiteral("(SI)  Senior Individual")},
        {QStringLiteral("SA"), QStringLiteral("(SA) Senior - All")},
        {QStringLiteral("IT"), QStringLiteral("(IT) Intermediate Team")},
        {QStringLiteral("II"), QStringLiteral("(II)  Intermediate Individual")},
        {QStringLiteral("IA"), QStringLiteral("(IA) Intermediate - All")},
        {QStringLiteral("JT"), QStringLiteral("(JT) Junior Team")},
        {QStringLiteral("JI"), QStringLiteral("(JI)  Junior Individual")},
        {QStringLiteral("JA"), QStringLiteral("(JA) Junior - All")},
        {QStringLiteral("AC"), QStringLiteral("(AC) All Contestants")},
        {QStringLiteral("AD"), QStringLiteral("(AD) Adult")},
    }};
    return types;
}

const QStringList& AwardTypesProcessingOrder()
{
    // The three team codes must stay first: IsTeamAward tests for positions 0..2.
    static const QStringList order = {QStringLiteral("ST"), QStringLiteral("IT"), QStringLiteral("JT"),
                                      QStringLiteral("SI"), QStringLiteral("II"), QStringLiteral("JI"),
                                      QStringLiteral("AD"), QStringLiteral("SA"), QStringLiteral("IA"),
                                      QStringLiteral("JA"), QStringLiteral("AC")};
    return order;
}

bool IsTeamAward(const QString& code)
{
    const qsizetype position = AwardTypesProcessingOrder().indexOf(code);
    // "SI" at position 3 gives false, and an unknown code (position -1) gives false too.
    return position >= 0 && position < 3;
}

QString AwardTypeCaption(const QString& code)
{
    for (const AwardType& type : AwardTypesScreenOrder())
        if (type.code == code)
            return type.caption;
    return {};
}

const std::array<QString, PlacingCount + 1>& PlacingOrders()
{
    // Starting from the sorted "1234", next_permutation visits all 24 orders in ascending order
    // and then returns false, so n ends at 25 and fills slots 1..24: slot 1 is "1234", slot 2
    // "1243", slot 24 "4321".
    static const std::array<QString, PlacingCount + 1> orders = [] {
        std::array<QString, PlacingCount + 1> all;
        all[0] = QStringLiteral("0000");
        QString order = QStringLiteral("1234");
        int n = 1;
        do
            all[std::size_t(n++)] = order;
        while (std::next_permutation(order.begin(), order.end()));
        return all;
    }();
    return orders;
}

QString PlacingOrder(int index)
{
    return (index >= 0 && index <= PlacingCount) ? PlacingOrders()[std::size_t(index)] : QString();
}

QString PlacingLetter(int index)
{
    return (index >= 1 && index <= PlacingCount) ? QString(QChar(char16_t('A' + index - 1))) : QString();
}

int PlacingIndex(const QString& letter)
{
    if (letter.size() != 1)
        return 0;
    // Only capitals map into range; "a" or "Y" give 0.
    const int n = letter.at(0).unicode() - 'A' + 1;
    return (n >= 1 && n <= PlacingCount) ? n : 0;
}

namespace {
struct ClassTypeTexts
{
    const char* name;
    const char* caption;
};
// Indexed by type - 1, in the order of the ClassType enum.
const ClassTypeTexts classTypes[ClassTypeCount] = {
    {"Regular", "Regular (01)"},
    {"Reasons", "Reasons (02)"},
    {"Questions", "Questions (03)"},
    {"Identification (Regular)", "Identification (Standard) (04)"},
    {"Identification (Collegiate Wool)", "Identification (Collegiate Wool Line) (05)"},
    {"Identification (4H Wool)", "Identification (4H Wool Line) (06)"},
    {"Identification (Meats)", "Compact Identification (Meats Line) (07)"},
    {"ARN Identification (Meats)", "American Royal National Meats Identification (08)"},
    {"Keep/Cull", "Keep/Cull (09)"},
    {"Other", "Other (10)"},
};
} // namespace

QString ClassTypeName(int type)
{
    return (type >= 1 && type <= ClassTypeCount) ? QString::fromLatin1(classTypes[type - 1].name) : QString();
}

QString ClassTypeCaption(int type)
{
    return (type >= 1 && type <= ClassTypeCount) ? QString::fromLatin1(classTypes[type - 1].caption) : QString();
}

} // namespace judging
