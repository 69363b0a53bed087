/*
 * Encodes text as Code 128 in code set B and draws it as bars on a printer or a PDF page. Values
 * maps each character to its symbol value, and both CheckValue and Elements build on it. Elements
 * turns start B, the data, the check value and the stop into module widths. Each DrawCode128 walks
 * those widths, alternating bar and space: it moves x on by width × module for every element and
 * fills only the bars.
 */
#include "output/barcode.h"

#include "core/code128.h"
#include "output/pdf/pdfpage.h"
#include "platform/printer.h"

namespace output {

namespace Code128 {

std::vector<int> Values(const QString& data)
{
    std::vector<int> values;
    values.reserve(std::size_t(data.size()));
    for (QChar c : data) {
        const ushort u = c.unicode();
        // A single character outside blank..DEL makes the whole result empty, so callers cannot
        // tell that case from empty data by the result alone.
        if (u < 32 || u > 127)
            return {};
        values.push_back(int(u) - 32);
    }
    return values;
}

int CheckValue(const QString& data)
{
    const std::vector<int> values = Values(data);
    // Empty data passes this test, so it gets a check value of 104 % 103 = 1. For "AB" the values
    // are 33 and 34, giving 104 + 33×1 + 34×2 = 205, and 205 % 103 = 102.
    if (values.empty() && !data.isEmpty())
        return -1;
    int sum = StartB;
    for (std::size_t i = 0; i < values.size(); ++i)
        sum += values[i] * int(i + 1);
    return sum % 103;
}

QChar CharacterOf(int value)
{
    return value >= 0 && value < 96 ? QChar(ushort(value + 32)) : QChar();
}

std::vector<int> Elements(const QString& data)
{
    const std::vector<int> values = Values(data);
    // Empty data also yields no elements, so nothing is drawn for it and DrawCode128 returns
    // false.
    if (values.empty())
        return {};
    const auto& patterns = core::Code128Patterns();
    std::vector<int> elements;
    elements.reserve((values.size() + 2) * 6 + 7);
    const auto add = [&](int value) {
        for (QChar c : patterns[std::size_t(value)])
            elements.push_back(c.digitValue());
    };
    add(StartB);
    for (int v : values)
        add(v);
    add(CheckValue(data));
    add(Stop);
    return elements;
}

int ModuleCount(const QString& data)
{
    int sum = 0;
    for (int w : Elements(data))
        sum += w;
    return sum;
}

} // namespace Code128

int BarcodeModule(platform::Printer& printer)
{
    // The module never drops to zero on pages narrower than 640 units; a 4800-unit page gives 7.
    return qMax(1, printer.pageWidth() / 640);
}

int BarcodeHeight(platform::Printer& printer)
{
    return printer.pageHeight() * 5 / 100;
}

bool DrawCode128(platform::Printer& printer, int x, int y, const QString& data)
{
    return DrawCode128(printer, x, y, BarcodeModule(printer), BarcodeHeight(printer), data);
}

bool DrawCode128(platform::Printer& printer, int x, int y, int module, int height, const QString& data)
{
    const std::vector<int> elements = Code128::Elements(data);
    if (elements.empty())
        return false;
    printer.setPen(QColor());
    printer.setBrush(Qt::black);
    bool bar = true;
    for (int w : elements) {
        if (bar)
            printer.drawRect(x, y, x + w * module, y + height);
        x += w * module;
        bar = !bar;
    }
    printer.setPen(Qt::black, 1);
    printer.setBrush(QColor());
    return true;
}

bool DrawCode128(pdf::PDFPage& page, double x, double y, double module, double height, const QString& data)
{
    const std::vector<int> elements = Code128::Elements(data);
    if (elements.empty())
        return false;
    page.SetGray(0);
    bool bar = true;
    for (int w : elements) {
        if (bar)
            page.Rectangle(x, y, x + w * module, y + height);
        x += w * module;
        bar = !bar;
    }
    // Every bar is added to one path and filled once.
    page.Fill();
    return true;
}

} // namespace output
