/*
 * Prints one placing-histogram page for each chosen class. Each page shows summary lines, then one
 * bar per placing standing on a base line, scaled against the most frequent placing. The official
 * placing's bar is drawn dark and its labels bold, and a legend names that placing. Classes with
 * no histogram are skipped, and if no page is printed at all, a single page says that no regular
 * class was chosen.
 */
#include "judging/placinghistogram.h"
#include "judging/reports/reportkinds.h"

#include "platform/printer.h"

#include <QColor>

namespace judging {

namespace {

constexpr int BarColumns = 3;        // each placing's slot on the grid
constexpr int ChartTop = 10;         // line of the tallest bar's top
constexpr int ChartBase = 58;        // line the bars stand on
const QColor BarColor(0xA8, 0xB8, 0xC8);
const QColor OfficialColor(0x20, 0x30, 0x40);

void histogramPage(ReportFrame& frame, const PlacingHistogram& h)
{
    output::ReportGrid& grid = frame.grid();
    platform::Printer& printer = frame.context().printer;
    frame.title(frame.contestLine(QStringLiteral("Placing Histogram...")));
    frame.heading(0, QStringLiteral("Class ") + h.number + QStringLiteral("  ") + h.title);
    frame.bodyFont();
    grid.printAt(0, 4, PlacingHistogramSummary(h));
    grid.printAt(0, 5, PlacingScoreSpread(h));

    // Grid lines are turned into device coordinates, so the chart spans ChartTop to ChartBase
    // whatever the line height.
    const int base = grid.y(ChartBase);
    const int top = grid.y(ChartTop);
    const int most = h.mostOften();
    // Each bar takes two thirds of its three-column slot, which leaves a gap before the next bar.
    const int barWidth = grid.columnWidth() * BarColumns * 2 / 3;
    const int officialIndex = PlacingIndex(h.official);
    printer.setPen(QColor(Qt::black), 1);
    printer.drawLine(grid.x(0), base, grid.x(PlacingCount * BarColumns), base);
    for (int i = 1; i <= PlacingCount; ++i) {
        const int column = (i - 1) * BarColumns;
        const int left = grid.x(column);
        const int count = h.counts[std::size_t(i)];
        // The bar height is the count's share of the tallest count: with most = 6, a count of 3
        // reaches halfway from base to top. The qint64 product keeps the multiplication from
        // overflowing int.
        const int height = int(qint64(base - top) * count / most);
        if (count > 0) {
            printer.setBrush(i == officialIndex ? OfficialColor : BarColor);
            printer.drawRect(left, base - height, left + barWidth, base);
        }
        printer.setFont(8, i == officialIndex);
        if (count > 0)
            printer.drawText(left, base - height - grid.lineHeight(), QString::number(count));
        printer.setFont(10, i == officialIndex);
        printer.drawText(left, grid.y(ChartBase + 1), PlacingLetter(i));
        printer.setFont(6, i == officialIndex);
        printer.drawText(left, grid.y(ChartBase + 2), PlacingOrder(i));
    }
    // Resets the brush so later text and lines are not filled with a bar colour.
    printer.setBrush(QColor());
    frame.bodyFont();
    const int legend = ChartBase + 5;
    printer.setBrush(OfficialColor);
    printer.drawRect(grid.x(0), grid.y(legend), grid.x(0) + barWidth, grid.y(legend + 1) - grid.lineHeight() / 4);
    printer.setBrush(QColor());
    grid.printAt(BarColumns, legend,
                 h.official.isEmpty() ? QStringLiteral("The class has no official placing yet.")
                                      : QStringLiteral("Official placing ") + h.official + QLatin1Char(' ') +
                                            PlacingOrder(officialIndex));
    frame.footer();
}

} // namespace

void PrintPlacingHistograms(ReportContext& context)
{
    ReportFrame frame(context, ReportKind::PlacingHistogram);
    bool first = true;
    for (const ClassChoice& c : context.selections.classes) {
        const std::optional<PlacingHistogram> h = ReadPlacingHistogram(context.data, c.key);
        if (!h)
            continue;
        // Each class after the first starts on a new page; histogramPage prints its own footer.
        if (!first)
            context.printer.newPage();
        first = false;
        histogramPage(frame, *h);
    }
    // Reached only when no class gave a histogram.
    if (first) {
        frame.title(frame.contestLine(QStringLiteral("Placing Histogram...")));
        frame.bodyFont();
        frame.grid().printAt(0, 4, QStringLiteral("No regular class was chosen."));
        frame.footer();
    }
}

} // namespace judging
