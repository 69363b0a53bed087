/*
 * Turns a regular-class placing into an explanation of its score. ExplainStoredPlacing finds a
 * score record and its class, then passes the entry, official placing, point value and three cuts
 * to ExplainPlacing. ExplainPlacing takes the score and outcome from ScorePlacing, and only after
 * that lists every pair of animals the contestant placed opposite to the officials, each pair
 * costing the cuts between the two official places. lines() turns the result into text: a header
 * line, one line per pair, and the score arithmetic.
 */
#include "judging/placingexplanation.h"

#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "judging/fields.h"

namespace judging {

namespace {

// Writes the three cut values as "a, b, c" for the header line.
QString cutsText(const Cuts& cuts)
{
    return QString::number(cuts[0]) + QStringLiteral(", ") + QString::number(cuts[1]) + QStringLiteral(", ") +
           QString::number(cuts[2]);
}

// Writes the letter followed by the animal order it names.
QString placingText(const QString& letter)
{
    return letter + QLatin1Char(' ') + PlacingOrder(PlacingIndex(letter));
}

} // namespace

PlacingExplanation ExplainPlacing(const QString& typed, const QString& officialTyped, int classMax, const Cuts& cuts)
{
    PlacingExplanation e;
    e.entry = core::UpperCaseAscii(typed.trimmed());
    e.official = core::UpperCaseAscii(officialTyped.trimmed());
    e.classMax = classMax;
    e.cuts = cuts;
    // An empty entry keeps the kind at Nothing.
    if (e.entry.isEmpty())
        return e;
    const PlacingScore scored = ScorePlacing(e.entry, e.official, RegularClass, classMax, cuts);
    // Ignored is read as the class having no official placing yet. This test comes before the "0"
    // test, so an entry "0" in a class without officials still reports NoOfficial.
    if (scored.outcome == PlacingScore::Ignored) {
        e.kind = PlacingExplanation::NoOfficial;
        return e;
    }
    if (e.entry == QLatin1String("0")) {
        e.kind = PlacingExplanation::Zero;
        return e;
    }
    if (scored.outcome != PlacingScore::Valid) {
        e.kind = PlacingExplanation::NotPlacing;
        return e;
    }
    e.kind = PlacingExplanation::Placing;
    e.score = scored.score;
    // Both letters are expanded to their four-animal orders, with one digit character per animal.
    const QString mine = PlacingOrder(PlacingIndex(e.entry));
    const QString theirs = PlacingOrder(PlacingIndex(e.official));
    // Official place of each animal, by the contestant's places.
    std::array<int, 4> place{};
    // place[j] is the official position (1..4) of the animal the contestant put j-th. With
    // official order 1234 and entry order 3124, place is 3,1,2,4.
    for (int j = 0; j < 4; ++j)
        place[std::size_t(j)] = int(theirs.indexOf(mine.at(j))) + 1;
    // A pair j<k is inverted when place[j] > place[k]. In the example, (3,1) and (3,2) are
    // inverted and every other pair is not.
    for (int j = 0; j < 4; ++j)
        for (int k = j + 1; k < 4; ++k) {
            const int over = place[std::size_t(j)];
            const int under = place[std::size_t(k)];
            if (over < under)
                continue;
            InvertedPair pair;
            pair.placedOver = mine.at(j).digitValue();
            pair.placedUnder = mine.at(k).digitValue();
            // The pair's cost adds the cuts between the two official places. Places 3 and 1 span
            // cuts 1 and 2, so with cuts 2, 3, 1 the pair costs 2 + 3 = 5.
            pair.firstCut = under;
            pair.lastCut = over - 1;
            for (int c = pair.firstCut; c <= pair.lastCut; ++c)
                pair.cost += cuts[std::size_t(c - 1)];
            // penalty is the pairs' own total, and the score stays the one ScorePlacing gave.
            e.penalty += pair.cost;
            e.pairs.push_back(pair);
        }
    return e;
}

PlacingExplanation ExplainStoredPlacing(core::DataMaster& data, const QString& scoreKey)
{
    // Keys shorter than a full score key are refused before any lookup. The class key is the score
    // key's first ClassKeyLength characters.
    if (scoreKey.size() < ScoreKeyLength || !data.FindRecord(core::Scor, scoreKey))
        return {};
    const QString entry = data.ReadField(core::Scor, ScorField::Entry);
    if (!data.FindRecord(core::Clas, scoreKey.left(ClassKeyLength)) ||
        data.ReadFieldInt(core::Clas, ClasField::TypeCopy) != RegularClass)
        return {};
    // Each cut text goes through CutValue, and cut n lands in cuts[n-1].
    Cuts cuts{};
    for (int n = 1; n <= 3; ++n)
        cuts[std::size_t(n - 1)] = CutValue(data.ReadField(core::Clas, ClasField::cut(n)));
    return ExplainPlacing(entry, data.ReadField(core::Clas, ClasField::OfficialResult),
                          data.ReadFieldInt(core::Clas, ClasField::PointValue), cuts);
}

QStringList PlacingExplanation::lines() const
{
    // Only Placing falls through to the detailed lines; every other kind returns a fixed message.
    switch (kind) {
    case Nothing:
        return {};
    case NoOfficial:
        return {QStringLiteral("Entry ") + entry + QStringLiteral(": the class has no official placing yet;"),
                QStringLiteral("it is scored when the official placing is saved.")};
    case Zero:
        return {QStringLiteral("Entry 0 scores 0.")};
    case NotPlacing:
        return {QStringLiteral("Entry ") + entry + QStringLiteral(" is not a placing letter.")};
    case Placing:
        break;
    }
    QStringList out;
    out << QStringLiteral("Official ") + placingText(official) + QStringLiteral(", entry ") + placingText(entry) +
               QStringLiteral(", cuts ") + cutsText(cuts);
    if (pairs.empty())
        out << QStringLiteral("No two animals in the wrong order.");
    for (const InvertedPair& p : pairs) {
        QStringList costs;
        for (int c = p.firstCut; c <= p.lastCut; ++c)
            costs << QString::number(cuts[std::size_t(c - 1)]);
        QString cutNames = QStringLiteral("cut ") + QString::number(p.firstCut);
        if (p.firstCut != p.lastCut)
            cutNames = QStringLiteral("cuts ") + QString::number(p.firstCut) + QStringLiteral("-") +
                       QString::number(p.lastCut);
        // Both numbers are ints, so %1 and %2 are each filled twice. With cuts 2 and 3, one pair
        // reads "3 over 1 (official 1 over 3): cuts 1-2 = 2 + 3 = 5".
        QString line = QStringLiteral("%1 over %2 (official %2 over %1): %3 = ")
                           .arg(p.placedOver)
                           .arg(p.placedUnder)
                           .arg(cutNames);
        // The addition is written out only when more than one cut is involved; a single cut shows
        // just its cost.
        if (costs.size() > 1)
            line += costs.join(QStringLiteral(" + ")) + QStringLiteral(" = ");
        line += QString::number(p.cost);
        out << line;
    }
    QString last = QStringLiteral("Score ") + QString::number(classMax) + QStringLiteral(" - ") +
                   QString::number(penalty) + QStringLiteral(" = ");
    // When the penalty exceeds the class maximum, the negative difference is shown before the
    // score. For example: "Score 50 - 60 = -10, never below " followed by the score.
    if (classMax - penalty < 0)
        last += QString::number(classMax - penalty) + QStringLiteral(", never below ");
    out << last + QString::number(score);
    return out;
}

} // namespace judging
