/*
 * Prints a list of text lines as a hard copy through a report grid, one per grid line under a
 * heading on each page, and ends with a line count. The page-start and page-end callbacks share
 * one counter, which numbers the headings.
 */
#include "utilities/fileprintout.h"

#include "output/reportgrid.h"
#include "platform/printer.h"

namespace utilities {

namespace {
constexpr int TextColumn = 2;
constexpr int FirstLine = 3;
}

QString FilePrintoutHeading(int page)
{
    return QStringLiteral("Encrypted Binary Data File Printout...                   Page ") + QString::number(page);
}

bool PrintFileLines(const QStringList& lines, platform::Printer& printer)
{
    if (!printer.beginDocument(QStringLiteral("Encrypted Binary Data File Printout")))
        return false;
    output::ReportGrid grid(output::Grids::FilePrintout, output::ReportGrid::Margin::None, printer);
    // Line 80 would sit on the page's lower edge: the last line printed is 79.
    grid.setPageEnd(grid.lines());
    int page = 1;
    grid.onPageStart = [&] {
        grid.setFont(14, true);
        grid.printAt(TextColumn, 0, FilePrintoutHeading(page));
        grid.setFont(8);
        grid.setLine(FirstLine);
    };
    grid.onPageEnd = [&] { ++page; };
    // The first page gets its heading from this direct call, made before on-demand paging starts.
    grid.onPageStart();
    grid.setPagesOnDemand(true);
    for (const QString& line : lines) {
        grid.print(TextColumn, QStringLiteral("___  ") + line);
        grid.advance();
    }
    grid.advance(2);
    grid.print(TextColumn, QStringLiteral("Line Count:  ") + QString::number(lines.size()));
    printer.endDocument();
    return true;
}

} // namespace utilities
