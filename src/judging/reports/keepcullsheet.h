#pragma once

#include "judging/keepcull.h"

#include <QString>

namespace judging {

// What the keep/cull score sheet shows: the officials, or a contestant's choices (the points
// are then hidden).
struct KeepCullSheet
{
    QString contestKey;
    QString title; // the screen's title
    bool official = true;
    int animals = DefaultKeepCullAnimals;
    // IDs and points as shown; keep flags marked as the sheet marks its circles.
    KeepCullTable table;
    QString name;
    QString number;
    QString choices;
    QString score;
};

QString KeepCullSheetFile();
// Writes the one page to the fixed file and opens it; false after the frame's message.
bool WriteKeepCullSheet(const KeepCullSheet& sheet, bool open = true);

} // namespace judging
