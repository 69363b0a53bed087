/*
 * Fills the PDF answer sheets for meats and wool identification classes. PrintMeatsSheet and
 * PrintWoolSheet open the form file chosen by the class type, set 14-unit rows, and pick a layout
 * by type: royalSheet or compactSheet for meats, fourHSheet or collegiateSheet for wool. Each
 * layout prints the shared header boxes, then headings, a grid of boxes filled from the sheet's
 * codes or marks, and caption legends, and finally the footer. Drawing happens only after begin
 * succeeds, and the result of finish is returned.
 */
#include "judging/reports/identificationsheets.h"

#include "judging/identifiers.h"
#include "output/pdfsheet.h"

namespace judging {

namespace {

// Row height for the header boxes and footer; royalSheet changes it for its grid and legend and
// sets it back before the footer.
constexpr double BoxRow = 14;

// Prints the title and contest box on every sheet; official sheets stop there, while the others
// also get name, number and score boxes at columns 69, 102 and 109.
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
    // Three bands, 39 columns apart, each hold ten cuts under the same headings.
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
        // Cut n goes to band (n - 1) / 10 and row (n - 1) % 10 + 6; for example, cut 14 goes to
        // the band at column 39, row 9.
        const int b = 39 * ((n - 1) / 10);
        const int row = (n - 1) % 10 + 6;
        sheet.bodyFont();
        sheet.text(b + 1, row, QString::number(n));
        sheet.setFont(10, true);
        for (int k = 1; k <= 4; ++k) {
            // Boxes 1..3 hold the cut's codes and box 4 its score. Each box is 8 columns wide and
            // starts at b+5, b+13, b+21 or b+29, under the headings.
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
    // Retail names 1..28 are printed seven to a column, with columns 31 apart on rows 25..31.
    for (int i = 1; i <= 28; ++i) sheet.text(31 * ((i - 1) / 7), (i - 1) % 7 + 25, retailCaption(MeatsClass, i));
    sheet.text(0, 33, QStringLiteral("Retail Names:  Steaks & Slices"));
    // Names 29..48 go six to a column on rows 35..40, and names 49..71 go six to a column on rows
    // 44..49.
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
    // The official sheet's header skipped the score box, so this prints it here with
    // IdentificationTotal.
    if (m.official) sheet.labelledBox(QStringLiteral("Score:"), QString::number(IdentificationTotal), 109, 1, 6);

    // The cut grid uses 20-unit rows, so its row numbers are on a different scale from the
    // header's.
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
            // Boxes 1..5 hold the codes and box 6 the cut score, which reads 10 on an official
            // sheet. Box k spans columns 10k + 46 to 10k + 56, so box 1 starts at 56 under
            // "Specie".
            QString text = k <= 5 ? m.codes[std::size_t(n - 1)][std::size_t(k - 1)] : m.cutScores[std::size_t(n - 1)];
            if (k == 6 && m.official) text = QStringLiteral("10");
            sheet.textBox(10 * k + 46, n + 6, 10 * k + 56, n + 7, text);
        }
    }

    // The legend uses 10-unit rows, so its row numbers run finer than the grid's beside it.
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
    // Retail names 1..57 are printed in two columns of 29 rows (rows 20..48), with columns 20
    // apart.
    for (int i = 1; i <= 57; ++i) sheet.text(20 * ((i - 1) / 29), (i - 1) % 29 + 20, retailCaption(RoyalMeatsClass, i));
    // Names 58..65 go in two columns of four rows (rows 53..56), and names 66..89 in two columns
    // of twelve rows (rows 61..72).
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

// The grade captions of the collegiate sheet (the screen's captions written a little closer).
const char* const collegiateGrades[] = {"70's-finer (<20.59u)", "64's-(20.60-22.04u)", "62's-(22.05-23.49u)",
                                        "60's-(23.50-24.94u)",  "58's-(24.95-26.39u)", "56's-(26.40-27.84u)",
                                        "54's-(27.85-29.29u)",  "50's-(29.30-30.99u)", "48's-(31.00-32.69u)",
                                        "46's-coarser(>32.70u)"};

void collegiateSheet(output::PdfSheet& sheet, const WoolSheet& w)
{
    // This sheet's header boxes sit on row 2, not row 1.
    header(sheet, w.title, w.contestKey, w.official, w.contestantName, w.contestantNumber, w.score, 2);
    sheet.setFont(10, true);
    sheet.text(22, 3, QStringLiteral("FLEECE NUMBER"));
    sheet.rule(22, 4, 120, 4, 2, 0.5);
    const struct
    {
        int column;
        int headingRow;
        int firstRow;
    } sections[] = {{WoolGrade, 5, 7}, {WoolLength, 18, 20}, {WoolPurity, 27, 28}, {WoolCharacter, 31, 32}};
    for (const auto& s : sections) {
        sheet.setFont(10, true);
        sheet.text(0, s.headingRow, CollegiateHeading(s.column));
        for (int choice = 1; choice <= CollegiateChoiceCount(s.column); ++choice) {
            const int row = s.firstRow + choice - 1;
            sheet.bodyFont();
            // Grade captions come from the fixed table of ten, so the grade section's choice count
            // must not exceed ten.
            sheet.text(1, row, s.column == WoolGrade ? QString::fromLatin1(collegiateGrades[choice - 1])
                                                     : CollegiateCaption(s.column, choice));
            sheet.setFont(10, true);
            // Fleece n gets a box at columns 5n + 18 to 5n + 23 in each choice row, lettered by
            // the choice and marked when that fleece's mark for the section equals the choice.
            for (int n = 1; n <= CollegiateFleeces; ++n)
                sheet.choiceBox(5 * n + 18, row, 5 * n + 23, row + 1, ChoiceLetter(choice),
                                w.marks[std::size_t(n - 1)][std::size_t(s.column)] == choice);
        }
    }
    sheet.setFont(10, true);
    sheet.text(0, 24, CollegiateHeading(WoolYield));
    sheet.text(2, 25, QStringLiteral("% POINTS:"));
    for (int n = 1; n <= CollegiateFleeces; ++n) {
        // Fleece numbers are repeated above the grade section, on the yield row, and on row 36.
        for (int row : {5, 24, 36}) sheet.text(5 * n + 20, row, QString::number(n));
        sheet.textBox(5 * n + 18, 25, 5 * n + 23, 26, w.yield[std::size_t(n - 1)]);
    }
    sheet.footer(27, 59);
}

void fourHSheet(output::PdfSheet& sheet, const WoolSheet& w)
{
    header(sheet, w.title, w.contestKey, w.official, w.contestantName, w.contestantNumber, w.score, 1);
    sheet.setFont(10, true);
    sheet.text(0, 3, QStringLiteral("FLEECE"));
    sheet.text(21, 3, QStringLiteral("GRADE"));
    sheet.text(56, 3, QStringLiteral("LENGTH"));
    sheet.text(84, 3, QStringLiteral("YIELD"));
    sheet.text(105, 3, QStringLiteral("FLEECE"));
    sheet.bodyFont();
    const struct
    {
        int column;
        const char* caption;
    } captions[] = {{8, "Fine"},   {16, "1/2"},    {23, "3/8"},      {30, "1/4"},   {35, "Low 1/4"},
                    {43, "Score"}, {50, "Staple"}, {56, "French"},   {63, "Clothing"}, {71, "Score"},
                    {79, "%"},     {84, "Offical"}, {91, "Score"},   {99, "Total"}};
    for (const auto& c : captions) sheet.text(c.column, 4, QString::fromLatin1(c.caption));
    // Each fleece takes row f + 4, with its number printed at both ends of the row.
    for (int f = 1; f <= FHFleeces; ++f) {
        const std::size_t i = std::size_t(f - 1);
        const int row = f + 4;
        sheet.setFont(10, true);
        sheet.text(1, row, QString::number(f));
        sheet.text(107, row, QString::number(f));
        // Fourteen cells, each seven columns wide. Cells 1..5 are grade choices, 6 the grade
        // score, 7..9 length choices lettered from the first letter, and 10 the length score.
        // Cells 11..14 are the yield, the official yield (the only cell given the
        // officialYieldHidden flag), the yield score and the total.
        for (int a = 1; a <= 14; ++a) {
            const int x1 = 7 * a;
            const int x2 = 7 * a + 7;
            if (a <= 5) {
                sheet.choiceBox(x1, row, x2, row + 1, ChoiceLetter(a), w.marks[i][FHGrade] == a);
            } else if (a >= 7 && a <= 9) {
                sheet.choiceBox(x1, row, x2, row + 1, ChoiceLetter(a - 6), w.marks[i][FHLength] == a - 6);
            } else {
                const QString text = a == 6    ? w.gradeScore[i]
                                     : a == 10 ? w.lengthScore[i]
                                     : a == 11 ? w.yield[i]
                                     : a == 12 ? w.officialYield[i]
                                     : a == 13 ? w.yieldScore[i]
                                               : w.total[i];
                sheet.textBox(x1, row, x2, row + 1, text, a == 12 && w.officialYieldHidden);
            }
        }
    }
    sheet.footer(27, 59);
}

} // namespace

QString WoolSheetFile(int type)
{
    // WoolClass uses one form file and every other wool type uses the collegiate form.
    return type == WoolClass ? QStringLiteral("C:\\hwk\\Marvolen\\FHWool.pdf")
                             : QStringLiteral("C:\\hwk\\Marvolen\\CollegiateWool.pdf");
}

bool PrintWoolSheet(const WoolSheet& w)
{
    output::PdfSheet sheet(WoolSheetFile(w.type));
    // If begin fails, nothing is drawn and false is returned.
    if (!sheet.begin()) return false;
    sheet.setLineHeight(BoxRow);
    if (w.type == WoolClass)
        fourHSheet(sheet, w);
    else
        collegiateSheet(sheet, w);
    return sheet.finish();
}

QString MeatsSheetFile(int type)
{
    // RoyalMeatsClass uses its own form file and every other meats type uses the compact form.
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
