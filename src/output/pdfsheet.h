#pragma once

#include "output/pdf/pdfdocument.h"

#include <QString>

#include <functional>
#include <memory>

class QSaveFile;

namespace output {

// Where the columns and lines of a sheet lie, in PDF units from the top-left corner:
// column c at x = left + c x columnWidth, line l at y = l x lineHeight.
struct SheetGrid
{
    double columnWidth = 5;
    double left = 5;
    double lineHeight = 14;
};

// The frame of every report written straight to a PDF file (score sheets, shooting lists):
// one document on the column/line grid, written to a fixed drive-letter file and opened in the
// viewer once complete. A report only says what goes where:
//
//     PdfSheet sheet(QStringLiteral("C:\\hwk\\Marvolen\\ECL.pdf"));
//     sheet.setHeader([&](PdfSheet& s) { s.titleFont(); s.text(0, 0, title); ... }, 4);
//     if (!sheet.begin()) return false;
//     for (...) { sheet.nextRow(); sheet.row(0, id); ... }
//     sheet.footer();
//     return sheet.finish();
//
// The file is built beside the fixed name and put in its place only when whole, so a file that
// is open elsewhere, read-only or otherwise unwritable keeps its old content; the failure is
// shown as one message naming the file and begin() or finish() returns false. Nothing throws.
class PdfSheet
{
public:
    static constexpr int PageEndLine = 54; // the advanced counter reaching it breaks the page
    static constexpr int FooterColumn = 27;
    static constexpr int FooterLine = 59;
    static constexpr int NextPageNumber = 0;

    explicit PdfSheet(const QString& fileName, const SheetGrid& grid = SheetGrid());
    // A sheet left unfinished is dropped; the fixed file stays as it was.
    ~PdfSheet();
    PdfSheet(const PdfSheet&) = delete;
    PdfSheet& operator=(const PdfSheet&) = delete;

    QString fileName() const { return m_fileName; }
    // On by default; the finished file is opened through the shell.
    void setAutoOpen(bool on) { m_autoOpen = on; }

    // Starts the document on page 1 and draws the header there. False after the message.
    bool begin();
    // Ends the document, puts it in place of the fixed file and opens it. False after the
    // message; the fixed file is then unchanged.
    bool finish();
    bool failed() const { return !m_error.isEmpty(); }
    QString errorMessage() const { return m_error; }

    // Grid
    const SheetGrid& grid() const { return m_grid; }
    void setGrid(const SheetGrid& grid) { m_grid = grid; }
    void setLineHeight(double height) { m_grid.lineHeight = height; }
    // Whole units, as the sheets place everything.
    double x(double column) const;
    double y(double line) const;

    // Fonts (Arial, drawn with the writer's Helvetica): titles bold 12, headings bold 10,
    // rows regular 10.
    void setFont(double size, bool bold);
    void titleFont() { setFont(12, true); }
    void headingFont() { setFont(10, true); }
    void bodyFont() { setFont(10, false); }
    double fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_bold; }

    // Text with its top-left corner at (column, line); textRight ends at the column's x.
    void text(double column, double line, const QString& text);
    void textRight(double column, double line, const QString& text);
    // Text at a position in PDF units.
    void textAt(double x, double y, const QString& text);
    double textWidth(const QString& text);
    // The text cut at its end so that, in the current font, it stays within `columns` columns
    // and clear of the next column's text.
    QString fitted(const QString& text, double columns);

    // The header drawn on every page (it reads page()); after it the line counter stands at
    // startLine and the body font is set.
    void setHeader(std::function<void(PdfSheet&)> header, int startLine);
    int page() const { return m_pageNumber; }
    int line() const { return m_line; }
    void setLine(int line) { m_line = line; }
    // The current date and time, the label and the page number, as report headers show it.
    QString pageStamp(const QString& label = QStringLiteral(" Page ")) const;

    // Advances the counter before a row and returns the row's line. When the counter reaches
    // PageEndLine the page is closed and the next begins with its header, so the row lies one
    // line below the start line there.
    int nextRow(int lines = 1);
    // Text on the counter's line.
    void row(double column, const QString& text) { this->text(column, m_line, text); }
    void rowRight(double column, const QString& text) { textRight(column, m_line, text); }
    // Closes the page and begins the next with its header; the page number goes up by one, or
    // becomes `pageNumber` (a report section that numbers its pages from 1).
    void newPage(int pageNumber = NextPageNumber);

    // The product line, once at the end of a report (not on every page), in bold 8.
    void footer(double column = FooterColumn, double line = FooterLine);

    // Shapes on the grid, in black, line width 1.
    void rectangle(double column1, double line1, double column2, double line2, bool solid = false);
    void rule(double column1, double line1, double column2, double line2, double width = 1, double gray = 0);
    // A Code 128 bar code from the top-left corner of its first bar; module and height in PDF units.
    void barcode(double column, double line, double module, double height, const QString& data);
    // Radius in PDF units.
    void circle(double column, double line, double radius, bool filled);
    // Label in regular 10 at (column, line - 1), the value in bold 10 two units right of the
    // column's x at line, and the outline from (column, line) to (column + width, line + 1).
    void labelledBox(const QString& label, const QString& value, double column, double line, double width);
    // An outline with its letter centred in the current font; marked: filled black, white letter.
    void choiceBox(double column1, double line1, double column2, double line2, const QString& letter, bool marked);
    // An outline with its text centred in the current font; solid: filled black, no text.
    void textBox(double column1, double line1, double column2, double line2, const QString& text, bool solid = false);

    // The page being drawn, for what the frame does not offer.
    pdf::PDFPage* canvas() const;

private:
    pdf::PDFPage& textPage();
    pdf::PDFPage& pathPage();
    void applyFont(pdf::PDFPage& page);
    void fail(const QString& reason);
    void drop();

    QString m_fileName;
    SheetGrid m_grid;
    bool m_autoOpen = true;
    pdf::PDFDocument m_document;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
    bool m_open = false;

    std::function<void(PdfSheet&)> m_header;
    int m_startLine = 0;
    int m_line = 0;
    int m_pageNumber = 1;

    double m_fontSize = 10;
    bool m_bold = false;
    bool m_fontOnPage = false; // the page has the chosen font active
};

// The message a report file that cannot be written gives.
QString ReportFileMessage(const QString& fileName, const QString& reason);

} // namespace output
