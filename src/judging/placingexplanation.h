#pragma once

#include "judging/classes.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace core {
class DataMaster;
}

namespace judging {

// Why a placing scored what it did, for the scorer to show a contestant or a coach. The score
// always comes from ScorePlacing; the pairs are worked out on their own and must add up to it.

// Two animals the contestant placed the other way round from the officials.
struct InvertedPair
{
    int placedOver = 0;  // the animal the contestant put higher
    int placedUnder = 0; // the animal the officials put higher
    int firstCut = 0;    // the cuts between the two official places: firstCut..lastCut (1..3)
    int lastCut = 0;
    int cost = 0;
};

struct PlacingExplanation
{
    enum Kind {
        Nothing,    // no entry, or the class is not a regular class
        NoOfficial, // the class has no official placing yet
        Zero,       // the entry "0"
        NotPlacing, // an entry that is not a placing letter
        Placing
    };
    Kind kind = Nothing;
    QString entry;    // letter as stored, capitalised
    QString official; // official placing letter
    int classMax = 0;
    Cuts cuts{};
    std::vector<InvertedPair> pairs; // in the order of the contestant's places
    int penalty = 0;                 // the pairs' costs added up
    int score = 0;                   // as ScorePlacing gives it

    // One line each: the placings and cuts, every pair with its cost, the score.
    QStringList lines() const;
    QString text() const { return lines().join(QLatin1Char('\n')); }
};

// The placing `entry` of a regular class with official placing `official`.
PlacingExplanation ExplainPlacing(const QString& entry, const QString& official, int classMax, const Cuts& cuts);

// The stored placing of a score record, with its class's official placing, cuts and point value;
// Nothing when the record or its class is missing or the class is not a regular class.
PlacingExplanation ExplainStoredPlacing(core::DataMaster& data, const QString& scoreKey);

} // namespace judging
