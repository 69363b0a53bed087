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

// A wool identification screen (collegiate or 4H) as its one-page sheet shows it.
struct WoolSheet
{
    int type = 0;
    QString title;
    QString contestKey;
    bool official = true;
    QString contestantName;
    QString contestantNumber;
    QString score;
    std::array<std::array<int, MaxIdentColumns>, MaxIdentItems> marks{}; // marked choice, 0 none
    // Type 5: the typed yield; type 6: the "%" box and the other typed and score boxes.
    std::array<QString, MaxIdentItems> yield;
    std::array<QString, MaxIdentItems> officialYield;
    std::array<QString, MaxIdentItems> gradeScore;
    std::array<QString, MaxIdentItems> lengthScore;
    std::array<QString, MaxIdentItems> yieldScore;
    std::array<QString, MaxIdentItems> total;
    bool officialYieldHidden = false; // black on the screen: drawn solid
};

QString WoolSheetFile(int type); // CollegiateWool.pdf, FHWool.pdf

bool PrintWoolSheet(const WoolSheet& sheet);

} // namespace judging
