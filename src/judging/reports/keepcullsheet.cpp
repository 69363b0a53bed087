/*
 * Draws the one-page keep/cull sheet as a PDF at a fixed path: a contest box, the contestant's
 * boxes in contestant mode, the title, then one card per animal. All shapes are drawn in a first
 * pass over the animals and all text in a second, so text lands after every box. One placement
 * lambda serves both passes so the two always agree.
 */
#include "judging/reports/keepcullsheet.h"

#include "output/pdfsheet.h"

namespace judging {

QString KeepCullSheetFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\FHKeep.pdf");
}

bool WriteKeepCullSheet(const KeepCullSheet& k, bool open)
{
    output::PdfSheet sheet(KeepCullSheetFile());
    // With open false the file is written but not opened.
    sheet.setAutoOpen(open);
    if (!sheet.begin()) return false;
    sheet.labelledBox(QStringLiteral("Contest:"), k.contestKey, 56, 1, 12);
    if (!k.official) {
        sheet.labelledBox(QStringLiteral("Name:"), k.name, 0, 4, 32);
        sheet.labelledBox(QStringLiteral("Num:"), k.number, 40, 4, 6);
        sheet.labelledBox(QStringLiteral("Choices:"), k.choices, 50, 4, 6);
        sheet.labelledBox(QStringLiteral("Score:"), k.score, 60, 4, 4);
    }
    sheet.setFont(10, true);
    sheet.text(0, 0, k.title);

    // The count is clamped to 0..KeepCullAnimalCount so the table index i - 1 stays in range; a
    // zero or negative count draws no cards.
    const int animals = qBound(0, k.animals, KeepCullAnimalCount);
    // Four animals across, then the next band of four.
    const auto place = [](int animal, double& g, double& b) {
        // Example: animal 6 has n = 5, giving column 22 * 1 = 22 and band offset 6 * 1 = 6, the
        // second card of the second band.
        const int n = animal - 1;
        g = 22 * (n % 4);
        b = 6 * (n / 4);
    };
    double g = 0, b = 0;
    for (int i = 1; i <= animals; ++i) {
        place(i, g, b);
        const KeepCullEntry& e = k.table[std::size_t(i - 1)];
        sheet.rectangle(g, b + 8, g + 20, b + 13);
        sheet.rectangle(g + 5, b + 9, g + 19, b + 10);
        // Contestants do not see the officials' values.
        sheet.rectangle(g + 13, b + 11.5, g + 19, b + 12.5, !k.official);
        // Exactly one of the two circles is filled: Keep when the entry is kept, Cull otherwise.
        sheet.circle(g + 2, b + 11, 3, e.keep);
        sheet.circle(g + 2, b + 12, 3, !e.keep);
    }
    for (int i = 1; i <= animals; ++i) {
        place(i, g, b);
        const KeepCullEntry& e = k.table[std::size_t(i - 1)];
        sheet.setFont(10, true);
        sheet.text(g + 1, b + 7, QStringLiteral("Animal / Pen ") + QString::number(i));
        sheet.setFont(10, false);
        sheet.text(g + 1, b + 9.5, QStringLiteral("ID:"));
        sheet.text(g + 4, b + 10.5, QStringLiteral("Keep"));
        sheet.text(g + 4, b + 11.5, QStringLiteral("Cull"));
        sheet.text(g + 13, b + 10.5, QStringLiteral("Points"));
        sheet.text(g + 6, b + 9, e.id);
        // Points text is written only on the officials' sheet; the contestant's filled box stays
        // empty.
        if (k.official) sheet.text(g + 14, b + 11.5, e.points);
    }
    // The result of finish is returned so a failed write reaches the caller.
    return sheet.finish();
}

} // namespace judging
