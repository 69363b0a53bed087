#include "judging/reports/identificationsheets.h"

#include "judging/identifiers.h"
#include "output/pdfsheet.h"

namespace judging {

namespace {

constexpr double BoxRow = 14;

void header(output::PdfSheet& sheet, const QString& title, const QString& contestKey, bool official,
            const QString& name, const QString& number, const QString& score, double row)
{
    sheet.setFont(10, true);
    sheet.text(0, 0, title);
    sheet.labelledBox(QStringLiteral("Contest:"), contestKey, 56, row, 12);
    if (official) return;
    sheet.labelledBox(QStringLiteral("Name:"), name, 69, row, 32);
    sheet.labelledBox(QStringLiteral("Num:"), number, 102, row, 6);
    sheet.labelledBox(QStringLiteral("Score:"), score, 109, row, 6);
}

// The button captions of the retail names n..m of a meats screen.
QString retailCaption(int type, int n)
{
    for (const MeatsCode& code : MeatsCodes(type, MeatsRetail))
        if (code.code.toInt() == n) return code.caption;
    return {};
}

void compactSheet(output::PdfSheet& sheet, const MeatsSheet& m)
{
    header(sheet, m.title, m.contestKey, m.official, m.contestantName, m.contestantNumber, m.score, 1);
    for (int b : {0, 39, 78}) {
        sheet.setFont(10, true);
        sheet.text(b, 4, QStringLiteral("CUT"));
        sheet.text(b + 5, 4, QStringLiteral("SPECIE"));
        sheet.text(b + 13, 4, QStringLiteral("PRIMAL"));
        sheet.text(b + 21, 4, QStringLiteral("RETAIL"));
        sheet.text(b + 29, 4, QStringLiteral("SCORE"));
        sheet.bodyFont();
        sheet.text(b, 5, QStringLiteral("No."));
        sheet.text(b + 5, 5, QStringLiteral("(2 pts)"));
        sheet.text(b + 12, 5, QStringLiteral("(3 pts)"));
        sheet.text(b + 20, 5, QStringLiteral("(5 pts)"));
    }
    for (int n = 1; n <= MeatsCuts; ++n) {
        const int b = 39 * ((n - 1) / 10);
        const int row = (n - 1) % 10 + 6;
        sheet.bodyFont();
        sheet.text(b + 1, row, QString::number(n));
        sheet.setFont(10, true);
        for (int k = 1; k <= 4; ++k) {
            const QString text = k <= 3 ? m.codes[std::size_t(n - 1)][std::size_t(k - 1)] : m.cutScores[std::size_t(n - 1)];
            sheet.textBox(8 * k + b - 3, row, 8 * k + b + 5, row + 1, text);
        }
    }
    sheet.bodyFont();
    sheet.text(0, 17, QStringLiteral("B - Beef     L - Lamb     P - Pork"));
    const std::vector<MeatsCode> primal = MeatsCodes(MeatsClass, MeatsPrimal);
    for (int i = 1; i <= int(primal.size()); ++i)
        sheet.text(24 * ((i - 1) / 3), (i - 1) % 3 + 19, primal[std::size_t(i - 1)].caption);
    sheet.text(0, 23, QStringLiteral("Retail Names:  Roasts / Pot Roasts"));
    for (int i = 1; i <= 28; ++i) sheet.text(31 * ((i - 1) / 7), (i - 1) % 7 + 25, retailCaption(MeatsClass, i));
    sheet.text(0, 33, QStringLiteral("Retail Names:  Steaks & Slices"));
    for (int i = 29; i <= 48; ++i) sheet.text(31 * ((i - 29) / 6), (i - 29) % 6 + 35, retailCaption(MeatsClass, i));
    sheet.text(0, 42, QStringLiteral("Retail Names:  Chops / Other Cuts / Variety Meats"));
    for (int i = 49; i <= 71; ++i) sheet.text(31 * ((i - 49) / 6), (i - 49) % 6 + 44, retailCaption(MeatsClass, i));
    sheet.footer(27, 59);
}

// The grid on rows 20 units high beside a legend on rows 10 units high; the header boxes and
// the footer keep rows of 14.
void royalSheet(output::PdfSheet& sheet, const MeatsSheet& m)
{
    header(sheet, m.title, m.contestKey, m.official, m.contestantName, m.contestantNumber, m.score, 1);
    if (m.official) sheet.labelledBox(QStringLiteral("Score:"), QString::number(IdentificationTotal), 109, 1, 6);

    sheet.setLineHeight(20);
    const int columns[] = {48, 56, 66, 76, 86, 96, 106};
    const char* const headings[3][7] = {{"Cut", "Specie", "Primal", "Retail", "Type", "Cookery", "Cut"},
                                        {"Num.", "", "Cut", "Name", "", "Method", "Score"},
                                        {"", "(1 pt)", "(3 pt)", "(4 pt)", "(1 pt)", "(1 pt)", ""}};
    sheet.setFont(10, true);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c)
            if (*headings[r][c]) sheet.text(columns[c], r + 4, QString::fromLatin1(headings[r][c]));
    for (int n = 1; n <= MeatsCuts; ++n) {
        sheet.bodyFont();
        sheet.text(48, n + 6, QString::number(n));
        sheet.setFont(10, true);
        for (int k = 1; k <= 6; ++k) {
            QString text = k <= 5 ? m.codes[std::size_t(n - 1)][std::size_t(k - 1)] : m.cutScores[std::size_t(n - 1)];
            if (k == 6 && m.official) text = QStringLiteral("10");
            sheet.textBox(10 * k + 46, n + 6, 10 * k + 56, n + 7, text);
        }
    }

    sheet.setLineHeight(10);
    sheet.setFont(10, true);
    sheet.text(4, 5, QStringLiteral("Species"));
    sheet.text(27, 5, QStringLiteral("Primal Cut"));
    sheet.text(16, 17, QStringLiteral("Retail Names"));
    sheet.text(2, 18, QStringLiteral("Chops, Roasts/Pot Roasts, Steaks, Slices"));
    sheet.text(14, 51, QStringLiteral("Variety Meats"));
    sheet.text(9, 59, QStringLiteral("Miscellaneous Other Cuts"));
    sheet.text(4, 74, QStringLiteral("Type Of Cut"));
    sheet.text(27, 74, QStringLiteral("Cookery Method"));
    sheet.setFont(8, false);
    const std::vector<MeatsCode> species = MeatsCodes(RoyalMeatsClass, MeatsSpecies);
    for (int i = 1; i <= int(species.size()); ++i) sheet.text(0, 6 + i, species[std::size_t(i - 1)].caption);
    const std::vector<MeatsCode> primal = MeatsCodes(RoyalMeatsClass, MeatsPrimal);
    for (int i = 1; i <= int(primal.size()); ++i)
        sheet.text(10 * ((i - 1) / 9) + 20, (i - 1) % 9 + 7, primal[std::size_t(i - 1)].caption);
    for (int i = 1; i <= 57; ++i) sheet.text(20 * ((i - 1) / 29), (i - 1) % 29 + 20, retailCaption(RoyalMeatsClass, i));
    for (int i = 58; i <= 65; ++i) sheet.text(20 * ((i - 58) / 4), (i - 58) % 4 + 53, retailCaption(RoyalMeatsClass, i));
    for (int i = 66; i <= 89; ++i)
        sheet.text(20 * ((i - 66) / 12), (i - 66) % 12 + 61, retailCaption(RoyalMeatsClass, i));
    const std::vector<MeatsCode> cutTypes = MeatsCodes(RoyalMeatsClass, MeatsCutType);
    for (int i = 1; i <= int(cutTypes.size()); ++i) sheet.text(0, 75 + i, cutTypes[std::size_t(i - 1)].caption);
    const std::vector<MeatsCode> cookery = MeatsCodes(RoyalMeatsClass, MeatsCookery);
    for (int i = 1; i <= int(cookery.size()); ++i) sheet.text(25, 75 + i, cookery[std::size_t(i - 1)].caption);

    sheet.setLineHeight(BoxRow);
    sheet.footer(24, 59);
}

} // namespace

QString MeatsSheetFile(int type)
{
    return type == RoyalMeatsClass ? QStringLiteral("C:\\hwk\\Marvolen\\ARNMeats.pdf")
                                   : QStringLiteral("C:\\hwk\\Marvolen\\CompactMeats.pdf");
}

bool PrintMeatsSheet(const MeatsSheet& m)
{
    output::PdfSheet sheet(MeatsSheetFile(m.type));
    if (!sheet.begin()) return false;
    sheet.setLineHeight(BoxRow);
    if (m.type == RoyalMeatsClass)
        royalSheet(sheet, m);
    else
        compactSheet(sheet, m);
    return sheet.finish();
}

} // namespace judging
