#pragma once

#include "judging/scorecards.h"

#include <QString>

namespace judging {

QString TestCardFile();
// Line height of the test card page: 100 lines on a letter page.
constexpr double TestCardLineHeight = 7.9;
constexpr double TestCardColumnWidth = 7.4;

// A page of four cards showing where the chosen items of a style print: the quarter lines,
// the product line at the foot of each card and each item's caption at its place. Written to
// TestCardFile() and opened; false after the message naming the file.
bool PrintTestCard(const CardItems& items);

} // namespace judging
