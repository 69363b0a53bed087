/*
 * Handles keep/cull classes: an official table of animals with an id, a keep flag and a point
 * value, a contestant's answer as a string of animal symbols, and the score. SaveKeepCullOfficial
 * checks the boxes with CheckKeepCullOfficial and writes them to the official record and a copy in
 * the class record. LoadKeepCullOfficial reads them back for ScoreKeepCull, which scores answers
 * accepted by CheckKeepCullChoices. RescoreKeepCullClasses repeats the scoring for every keep/cull
 * class of a contest. Animals are named by the digits 1..9 and then by capital letters from A.
 */
#include "judging/keepcull.h"

#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "judging/fields.h"
#include "judging/identifiers.h"

#include <QStringList>

namespace judging {

namespace {

bool wholeNumber(const QString& text, int* value = nullptr)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 12 " gives 12, while "1.5" and empty text fail; `value` is
    // written only on success.
    const int v = text.trimmed().toInt(&ok);
    if (ok && value) *value = v;
    return ok;
}

// What is stored of a point value box.
QString storedPoints(const QString& text)
{
    // Every check works on this cut text, so what is checked is exactly what is stored.
    return text.left(KeepCullPointsLength);
}

int pointsValue(const QString& text)
{
    int v = 0;
    // Empty or non-numeric points count as 0.
    return wholeNumber(text, &v) ? v : 0;
}

} // namespace

QChar KeepCullSymbol(int animal)
{
    // Animal 10 gives 'A' and 11 gives 'B'; a number out of range gives a null character.
    if (animal >= 1 && animal <= 9) return QChar(u'0' + animal);
    if (animal >= 10 && animal <= KeepCullAnimalCount) return QChar(u'A' + (animal - 10));
    return {};
}

int KeepCullAnimalNumber(QChar symbol)
{
    const char16_t c = symbol.unicode();
    if (c >= u'1' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'C') return c - u'A' + 10;
    // Lowercase letters are read like capitals; '0' and any other character give 0.
    if (c >= u'a' && c <= u'c') return c - u'a' + 10;
    return 0;
}

int KeepCullAnimals(core::DataMaster& data, const QString& contestKey)
{
    // No contest record, or a blank count, falls back to the default count.
    if (!data.FindRecord(core::Cont, contestKey)) return DefaultKeepCullAnimals;
    const QString text = data.ReadField(core::Cont, ContField::KeepCullAnimals);
    if (text.trimmed().isEmpty()) return DefaultKeepCullAnimals;
    // The screen has twelve boxes; a count outside them shows what there is.
    return qBound(1, core::ToIntOrZero(text), KeepCullAnimalCount);
}

bool LoadKeepCullOfficial(core::DataMaster& data, const QString& classKey, KeepCullTable& table)
{
    // On false the table is left exactly as it was passed in.
    if (classKey.size() != ClassKeyLength || !data.FindRecord(core::Offi, classKey)) return false;
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        KeepCullEntry& e = table[std::size_t(i - 1)];
        e.id = data.ReadField(core::Offi, OffiKeepCull::id(i));
        // Only a stored 1 means keep.
        e.keep = data.ReadFieldInt(core::Offi, OffiKeepCull::keep(i)) == 1;
        e.points = data.ReadField(core::Offi, OffiKeepCull::points(i));
    }
    return true;
}

QString KeepString(const KeepCullTable& table)
{
    QString keep;
    for (int i = 1; i <= KeepCullAnimalCount; ++i)
        if (table[std::size_t(i - 1)].keep) keep += KeepCullSymbol(i);
    return keep;
}

int KeepTotal(const KeepCullTable& table)
{
    int total = 0;
    // Sums the whole table, not only the animals in use.
    for (const KeepCullEntry& e : table)
        if (e.keep) total += pointsValue(e.points);
    return total;
}

KeepCullCheck CheckKeepCullOfficial(const KeepCullTable& boxes, int animals, int classPoints)
{
    // Only the first `animals` boxes are checked; the later ones are not.
    animals = qBound(0, animals, KeepCullAnimalCount);
    // Every value is converted before anything is compared or stored.
    for (int i = 0; i < animals; ++i) {
        const QString points = storedPoints(boxes[std::size_t(i)].points);
        if (!points.isEmpty() && !wholeNumber(points)) return {KeepCullCheck::NotWholeNumber, points};
    }
    int sum = 0;
    // 500 is the limit for culls when no kept animal has points. Example: keeps of 20, 15 and 15
    // on a class worth 50 sum to 50 with a smallest of 15, so a cull of 15 is refused and a cull
    // of 14 passes.
    int smallest = 500;
    for (int i = 0; i < animals; ++i) {
        const KeepCullEntry& e = boxes[std::size_t(i)];
        const QString points = storedPoints(e.points);
        if (!e.keep || points.isEmpty()) continue;
        const int v = pointsValue(points);
        sum += v;
        smallest = qMin(smallest, v);
    }
    // The kept points must equal the class point value exactly.
    if (sum != classPoints) return {KeepCullCheck::SumDiffers, {}};
    for (int i = 0; i < animals; ++i) {
        const KeepCullEntry& e = boxes[std::size_t(i)];
        const QString points = storedPoints(e.points);
        // Culls with empty points are not compared.
        if (e.keep || points.isEmpty()) continue;
        if (pointsValue(points) >= smallest) return {KeepCullCheck::CullTooHigh, {}};
    }
    return {};
}

QString KeepCullCheckMessage(const KeepCullCheck& check)
{
    switch (check.outcome) {
    case KeepCullCheck::NotWholeNumber:
        return core::ConversionMessage(check.text);
    case KeepCullCheck::SumDiffers:
        return QStringLiteral("Sum of point values of 'Keep' animals does not equal class point value.");
    case KeepCullCheck::CullTooHigh:
        return QStringLiteral("One or more Cull point values equals or exceeds minimum Keep point value.");
    case KeepCullCheck::Accepted:
        break;
    }
    return {};
}

QString KeepCullNot50Message()
{
    return QStringLiteral("'Keep' Animal totals do not equal 50 points.  Please make adjustments.");
}

KeepCullCheck SaveKeepCullOfficial(core::DataMaster& data, const QString& classKey, const KeepCullTable& boxes,
                                   int animals, bool* not50)
{
    // Cleared first, so a refused check leaves it false.
    if (not50) *not50 = false;
    // Without a class record the class is worth 0, so only a table with no kept points passes.
    const int classPoints =
        data.FindRecord(core::Clas, classKey) ? data.ReadFieldInt(core::Clas, ClasField::PointValue) : 0;
    const KeepCullCheck check = CheckKeepCullOfficial(boxes, animals, classPoints);
    if (check.outcome != KeepCullCheck::Accepted) return check;

    KeepCullTable official = boxes;
    for (KeepCullEntry& e : official)
        e.points = storedPoints(e.points);

    // The official record is created when missing and always gets the keep/cull class type.
    if (!data.FindRecord(core::Offi, classKey)) data.AddRecord(core::Offi, classKey);
    data.WriteFieldInt(core::Offi, OffiField::ClassType, KeepCullClass);
    // Every entry of the table is written, including those beyond the animal count.
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        const KeepCullEntry& e = official[std::size_t(i - 1)];
        data.WriteField(core::Offi, OffiKeepCull::id(i), e.id);
        data.WriteFieldInt(core::Offi, OffiKeepCull::keep(i), e.keep ? 1 : 0);
        data.WriteField(core::Offi, OffiKeepCull::points(i), e.points);
    }
    if (data.FindRecord(core::Clas, classKey)) {
        data.WriteField(core::Clas, ClasField::OfficialResult, KeepString(official));
        // The class record carries a copy, so it is never behind the official record.
        for (int i = 1; i <= KeepCullAnimalCount; ++i) {
            const KeepCullEntry& e = official[std::size_t(i - 1)];
            data.WriteField(core::Clas, ClasKeepCull::id(i), e.id);
            // The class copy stores the keep flag as the text "1" or "0", while the official
            // record stores it as a number.
            data.WriteField(core::Clas, ClasKeepCull::keep(i), e.keep ? QStringLiteral("1") : QStringLiteral("0"));
            data.WriteField(core::Clas, ClasKeepCull::points(i), e.points);
        }
    }
    // Only a warning: the tables are already saved when this is set.
    if (not50) *not50 = KeepTotal(official) != KeepCullTotal;
    return check;
}

KeepCullChoices CheckKeepCullChoices(const QString& text)
{
    // Text of the wrong length gets the default result without being converted or checked further.
    if (text.size() != KeepCullChoiceLength) return {};
    const QString upper = core::UpperCaseAscii(text);
    for (QChar c : upper)
        if (!KeepCullAnimalNumber(c)) return {KeepCullChoices::InvalidCharacter, upper};
    for (int i = 0; i < upper.size(); ++i)
        if (upper.indexOf(upper.at(i), i + 1) >= 0) return {KeepCullChoices::Duplicate, upper};
    return {KeepCullChoices::Accepted, upper};
}

QString KeepCullDuplicateMessage()
{
    return QStringLiteral("Duplicate Animal Entered.  Please re-enter score");
}

int ScoreKeepCull(const QString& choices, const KeepCullTable& official)
{
    int score = 0;
    for (QChar c : choices) {
        const int animal = KeepCullAnimalNumber(c);
        const QString points = animal ? official[std::size_t(animal - 1)].points : QString();
        // A choice with empty official points sets the running score back to 0, and later choices
        // still add. With points 20 for animal 1, 15 for animal 2 and none for animal 3, "12" and
        // "312" both give 35, while "123" gives 0.
        if (points.isEmpty())
            score = 0;
        else
            score += pointsValue(points);
    }
    return score;
}

int RescoreKeepCullClasses(core::DataMaster& data, const QString& contestKey)
{
    // The class keys are gathered first, so the reads and writes below do not move the position
    // the prefix scan continues from.
    QStringList classes;
    for (bool found = data.FindPrefix(core::Clas, contestKey, ContestKeyLength, true); found;
         found = data.FindPrefix(core::Clas, contestKey, ContestKeyLength, false))
        if (data.ReadFieldInt(core::Clas, ClasField::TypeCopy) == KeepCullClass)
            classes << data.CurrentKey(core::Clas);
    int written = 0;
    for (const QString& classKey : classes) {
        // Each class starts from an empty table: one without officials must not be scored
        // with the class before it.
        KeepCullTable official;
        LoadKeepCullOfficial(data, classKey, official);
        QStringList keys;
        // For the same reason the score keys are listed before any score record is found again by
        // key.
        for (bool found = data.FindPrefix(core::Scor, classKey, ClassKeyLength, true); found;
             found = data.FindPrefix(core::Scor, classKey, ClassKeyLength, false))
            keys << data.CurrentKey(core::Scor);
        for (const QString& key : keys) {
            if (!data.FindRecord(core::Scor, key)) continue;
            const KeepCullChoices c = CheckKeepCullChoices(data.ReadField(core::Scor, ScorField::Entry));
            // Entries of the wrong length, with a bad symbol or with a repeated one keep their old
            // score and are not counted.
            if (c.outcome != KeepCullChoices::Accepted) continue;
            data.WriteFieldInt(core::Scor, ScorField::Score, ScoreKeepCull(c.choices, official));
            ++written;
        }
    }
    return written;
}

} // namespace judging
