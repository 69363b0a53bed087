/*
 * Gathers how contestants placed one regular class and builds the summary lines above its chart.
 * ReadPlacingHistogram reads the class's official placing, point value and cuts. It then walks
 * every score record under the class key, counting each placing letter, each "0" and each blank
 * entry, and collects the numeric scores, which it sorts ascending. The lowest, highest and median
 * accessors depend on that sorting, and the two text functions format the finished histogram.
 */
#include "judging/placinghistogram.h"

#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "judging/fields.h"

#include <algorithm>

namespace judging {

int PlacingHistogram::placings() const
{
    int n = 0;
    // Index 0 of counts is unused, so the sum starts at 1; zeros and blanks are not included.
    for (int i = 1; i <= PlacingCount; ++i)
        n += counts[std::size_t(i)];
    return n;
}

int PlacingHistogram::mostOften() const
{
    // The floor of 1 keeps a scale built from this value from being zero when no placing was
    // counted.
    return std::max(1, *std::max_element(counts.begin() + 1, counts.end()));
}

std::optional<int> PlacingHistogram::minScore() const
{
    if (scores.empty())
        return std::nullopt;
    // Because scores is sorted ascending, the first element is the lowest and the last is the
    // highest.
    return scores.front();
}

std::optional<int> PlacingHistogram::maxScore() const
{
    if (scores.empty())
        return std::nullopt;
    return scores.back();
}

std::optional<double> PlacingHistogram::medianScore() const
{
    if (scores.empty())
        return std::nullopt;
    const std::size_t n = scores.size();
    // An odd count takes the middle element. An even count averages the two middle ones as a
    // double, so 40 and 45 give 42.5.
    if (n % 2)
        return scores[n / 2];
    return (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
}

QString MedianText(double median)
{
    // A value equal to its integer truncation prints whole (42.0 as "42"); anything else gets one
    // decimal, as in 42.5.
    return median == double(qint64(median)) ? QString::number(qint64(median)) : QString::number(median, 'f', 1);
}

QString PlacingHistogramSummary(const PlacingHistogram& h)
{
    QString text = QStringLiteral("Official: ") +
                   (h.official.isEmpty() ? QStringLiteral("none") : h.official + QLatin1Char(' ') + PlacingOrder(PlacingIndex(h.official))) +
                   QStringLiteral("    Cuts: ") + QString::number(h.cuts[0]) + QStringLiteral(", ") +
                   QString::number(h.cuts[1]) + QStringLiteral(", ") + QString::number(h.cuts[2]) +
                   QStringLiteral("    Points: ") + QString::number(h.classMax) + QStringLiteral("    Placings: ") +
                   QString::number(h.placings());
    // The zero and blank counts are appended only when they are nonzero.
    if (h.zeros > 0)
        text += QStringLiteral("    Zero: ") + QString::number(h.zeros);
    if (h.blank > 0)
        text += QStringLiteral("    No entry: ") + QString::number(h.blank);
    return text;
}

QString PlacingScoreSpread(const PlacingHistogram& h)
{
    if (h.scores.empty())
        return QStringLiteral("Scores: none yet");
    return QStringLiteral("Scores: lowest ") + QString::number(*h.minScore()) + QStringLiteral("    median ") +
           MedianText(*h.medianScore()) + QStringLiteral("    highest ") + QString::number(*h.maxScore()) +
           QStringLiteral("    (") + QString::number(h.scores.size()) + QStringLiteral(" scored)");
}

std::optional<PlacingHistogram> ReadPlacingHistogram(core::DataMaster& data, const QString& classKey)
{
    if (!data.FindRecord(core::Clas, classKey) || data.ReadFieldInt(core::Clas, ClasField::TypeCopy) != RegularClass)
        return std::nullopt;
    PlacingHistogram h;
    h.classKey = classKey;
    h.number = classKey.mid(ContestKeyLength);
    h.title = data.ReadField(core::Clas, ClasField::Title);
    const QString official = core::UpperCaseAscii(data.ReadField(core::Clas, ClasField::OfficialResult).trimmed());
    // An official text that is not a valid placing letter is kept as empty, so the summary shows
    // "none".
    h.official = PlacingIndex(official) ? official : QString();
    h.classMax = data.ReadFieldInt(core::Clas, ClasField::PointValue);
    for (int n = 1; n <= 3; ++n)
        h.cuts[std::size_t(n - 1)] = CutValue(data.ReadField(core::Clas, ClasField::cut(n)));
    // FindPrefix with true finds the first score record whose first ClassKeyLength characters
    // match the class key; with false it steps to the next match.
    for (bool found = data.FindPrefix(core::Scor, classKey, ClassKeyLength, true); found;
         found = data.FindPrefix(core::Scor, classKey, ClassKeyLength, false)) {
        const QString entry = core::UpperCaseAscii(data.ReadField(core::Scor, ScorField::Entry).trimmed());
        const QString score = data.ReadField(core::Scor, ScorField::Score).trimmed();
        if (entry.isEmpty()) {
            ++h.blank;
            continue;
        }
        if (const int placing = PlacingIndex(entry))
            ++h.counts[std::size_t(placing)];
        else if (entry == QLatin1String("0"))
            ++h.zeros;
        else
            continue; // never stored for a regular class
        // A placing stored before the class had its official placing has no score yet.
        if (!score.isEmpty() && core::IsAllDigits(score) && score.size() < 10)
            h.scores.push_back(score.toInt());
    }
    std::sort(h.scores.begin(), h.scores.end());
    return h;
}

} // namespace judging
