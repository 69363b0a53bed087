/*
 * Draws one test page of four cards, split into quarters by two rules, so every chosen item's
 * caption and the product line print at their places on each card; it gives false when the sheet
 * cannot begin.
 */
#include "judging/reports/testcardsheet.h"

#include "output/pdfsheet.h"

namespace judging {

QString TestCardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\ScoreCard.pdf");
}

bool PrintTestCard(const CardItems& items)
{
    output::PdfSheet sheet(TestCardFile(), output::SheetGrid{TestCardColumnWidth, 0, TestCardLineHeight});
    if (!sheet.begin())
        return false;
    sheet.rule(40, 0, 40, 100);
    sheet.rule(0, 50, 80, 50);
    const GridPoint offsets[] = {{0, 0}, {40, 0}, {0, 50}, {40, 50}};
    sheet.setFont(6, true);
    for (const GridPoint& o : offsets)
        sheet.text(o.column + 3, o.row + 49, QStringLiteral("Marvolen 2006"));
    sheet.setFont(8, true);
    // Items are numbered from 1, so index 0 of items is never read; an unchosen item leaves every
    // card blank at its place.
    for (int item = 1; item <= CardItemCount; ++item) {
        if (!items[std::size_t(item)])
            continue;
        const GridPoint p = CardItemPosition(item);
        for (const GridPoint& o : offsets)
            sheet.text(o.column + p.column, o.row + p.row, CardItemCaption(item));
    }
    return sheet.finish();
}

} // namespace judging
