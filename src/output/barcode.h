#pragma once

#include <QString>

#include <vector>

namespace platform {
class Printer;
}
namespace pdf {
class PDFPage;
}

namespace output {

// Code 128, code set B: start B, the data, the modulo-103 check character and the stop.
namespace Code128 {

constexpr int StartB = 104;
constexpr int Stop = 106;

// Symbol values of the data characters (blank .. DEL are 0..95); empty when a character
// lies outside code set B.
std::vector<int> Values(const QString& data);
// The check value: start B plus every data value weighted by its position, modulo 103;
// -1 when the data cannot be encoded.
int CheckValue(const QString& data);
// The character a value stands for in code set B.
QChar CharacterOf(int value);
// Widths in modules of the whole symbol's elements, bar first, bars and spaces alternating;
// empty when the data cannot be encoded.
std::vector<int> Elements(const QString& data);
// Width of the whole symbol in modules.
int ModuleCount(const QString& data);

} // namespace Code128

// The printed size of a bar code: the module is page width / 640 device units, the bars are
// 5 % of the page height tall.
int BarcodeModule(platform::Printer& printer);
int BarcodeHeight(platform::Printer& printer);

// Draws the bars as filled rectangles from (x, y), the top-left corner of the first bar;
// no quiet zone. Leaves a black pen one unit wide and no brush. False when the data cannot be
// encoded (nothing is drawn).
bool DrawCode128(platform::Printer& printer, int x, int y, const QString& data);
bool DrawCode128(platform::Printer& printer, int x, int y, int module, int height, const QString& data);
// The same on a PDF page, in the page's units; the fill colour is left black.
bool DrawCode128(pdf::PDFPage& page, double x, double y, double module, double height, const QString& data);

} // namespace output
