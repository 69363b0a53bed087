#pragma once

#include "judging/identification.h"

#include <QString>

#include <array>

namespace judging {

// A meats identification screen (compact or ARN) as its one-page sheet shows it.
struct MeatsSheet
{
    int type = 0;
    QString title; // the screen's title
    QString contestKey;
    bool official = true;
    // Contestant mode only.
    QString contestantName;
    QString contestantNumber;
    QString score;
    IdentGrid codes;                          // the grid's codes
    std::array<QString, MeatsCuts> cutScores; // the SCORE boxes as shown
};

QString MeatsSheetFile(int type); // CompactMeats.pdf, ARNMeats.pdf

// Writes the sheet to its fixed file and opens it; false after the message naming the file.
bool PrintMeatsSheet(const MeatsSheet& sheet);

} // namespace judging
