#pragma once

#include "judging/classes.h"
#include "judging/identifiers.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace core {
class DataMaster;
}

namespace judging {

// How the contestants placed one regular class: the count of each of the 24 placings beside
// the official one, and the spread of the stored scores.
struct PlacingHistogram
{
    QString classKey;
    QString number; // "001"
    QString title;
    QString official; // letter, empty when the class has none yet
    int classMax = 0;
    Cuts cuts{};
    std::array<int, PlacingCount + 1> counts{}; // by placing index 1..24; [0] is not used
    int zeros = 0;                              // entries "0"
    int blank = 0;                              // score records without an entry
    std::vector<int> scores;                    // stored scores of the placings and zeros, ascending

    int placings() const; // contestants who entered a placing letter
    int mostOften() const; // the largest count, at least 1 so a scale can be made
    std::optional<int> minScore() const;
    std::optional<int> maxScore() const;
    // The middle score, or the mean of the two middle ones.
    std::optional<double> medianScore() const;
};

// Nothing when the class is missing or not a regular class.
std::optional<PlacingHistogram> ReadPlacingHistogram(core::DataMaster& data, const QString& classKey);

// A median as it is shown: whole, or with one decimal (42.5).
QString MedianText(double median);
// The lines above the chart, on the screen and on paper: official placing, cuts, points and
// counts; lowest, median and highest score.
QString PlacingHistogramSummary(const PlacingHistogram& histogram);
QString PlacingScoreSpread(const PlacingHistogram& histogram);

} // namespace judging
