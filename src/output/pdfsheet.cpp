/*
 * Writes a report straight to a PDF file laid out on a column/line grid. begin checks the target,
 * opens a QSaveFile on the resolved host path, starts the document and draws the header. Drawing
 * calls then place text and shapes, and nextRow and newPage redraw the header on each page. finish
 * ends the document and commits the file, and fail drops both the document and the save file,
 * keeps the message and shows it. Text and path drawing share one current page: textPage opens a
 * text object and sets the font lazily, while pathPage closes the text object first.
 */
#include "output/pdfsheet.h"

#include "output/barcode.h"

#include "core/edition.h"
#include "output/outputdestination.h"
#include "output/pdf/pdfexception.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QRectF>
#include <QSaveFile>

#include <cmath>

namespace output {

namespace {
const QString Font = QStringLiteral("Arial");

QString folderOf(const QString& fileName)
{
    // Both separators count. A slash at index 0 gives no folder, so the folder check in begin is
    // skipped.
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')));
    return slash > 0 ? fileName.left(slash) : QString();
}
} // namespace

QString ReportFileMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Cannot write the report file \"%1\".\r%2\rIf it is open in another program, close it "
                          "there and print again.")
        .arg(fileName, reason);
}

PdfSheet::PdfSheet(const QString& fileName, const SheetGrid& grid) : m_fileName(fileName), m_grid(grid)
{
}

PdfSheet::~PdfSheet()
{
    drop();
}

void PdfSheet::drop()
{
    if (m_document.generating())
        m_document.Abort();
    // Cancelling the save file means the fixed file is never replaced.
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    m_open = false;
}

void PdfSheet::fail(const QString& reason)
{
    drop();
    // The message is set after drop, so failed() stays true until the next begin.
    m_error = ReportFileMessage(m_fileName, reason);
    platform::Dialogs::error(m_error);
}

bool PdfSheet::begin()
{
    // A second begin while the sheet is open neither restarts it nor redraws the header.
    if (m_open)
        return true;
    m_error.clear();
    // The old file stays until the new one is whole, so a refusal must come before any drawing.
    if (platform::Files::isReadOnly(m_fileName)) {
        fail(QStringLiteral("The file is read-only."));
        return false;
    }
    const QString folder = folderOf(m_fileName);
    if (!folder.isEmpty() && !platform::Files::folderExists(folder)) {
        // The report folder is made when missing, but a drive is never invented.
        if (platform::Drives::hasDriveLetter(m_fileName) && !platform::Drives::exists(m_fileName.at(0))) {
            fail(QStringLiteral("Drive %1 does not exist.").arg(m_fileName.left(2).toUpper()));
            return false;
        }
        if (!platform::Files::makeFolder(folder)) {
            fail(QStringLiteral("Cannot create folder \"%1\".").arg(folder));
            return false;
        }
    }
    // The file is written at the host path, while the document keeps the drive-letter name for the
    // viewer.
    const QString host = platform::Drives::resolve(m_fileName);
    if (QFileInfo(host).isDir()) {
        fail(QStringLiteral("A folder has this name."));
        return false;
    }
    m_file = std::make_unique<QSaveFile>(host);
    if (!m_file->open(QIODevice::WriteOnly)) {
        fail(m_file->errorString());
        return false;
    }
    try {
        m_document.setAutoLaunch(false); // opened below once the file is in place
        m_document.setFileName(m_fileName);
        m_document.setOutputStream(m_file.get());
        m_document.BeginDoc();
    } catch (const pdf::PDFException& e) {
        fail(e.message());
        return false;
    }
    m_open = true;
    m_pageNumber = 1;
    m_fontOnPage = false;
    m_line = m_startLine;
    if (m_header)
        m_header(*this);
    // The header may move the counter, so it is set back to the start line after the header runs.
    m_line = m_startLine;
    bodyFont();
    return true;
}

bool PdfSheet::finish()
{
    if (!m_open)
        return false;
    try {
        m_document.EndDoc();
    } catch (const pdf::PDFException& e) {
        fail(e.message());
        return false;
    }
    // The document is already ended here, so a later failure only has to cancel the save file.
    m_open = false;
    // This is checked again because the file may have become read-only since begin.
    if (platform::Files::isReadOnly(m_fileName)) {
        fail(QStringLiteral("The file is read-only."));
        return false;
    }
    if (!m_file->commit()) {
        const QString reason = m_file->errorString();
        fail(reason.isEmpty() ? QStringLiteral("The new file could not be put in its place.") : reason);
        return false;
    }
    m_file.reset();
    if (m_autoOpen)
        OpenFinishedPdf(m_fileName); // without a viewer the user is told where the file went
    return true;
}

pdf::PDFPage* PdfSheet::canvas() const
{
    return m_open ? m_document.CurrentPage() : nullptr;
}

double PdfSheet::x(double column) const
{
    // Positions are truncated to whole units: with the default grid, column 2.5 gives 5 + 12.5 =
    // 17.5, which becomes 17.
    return std::trunc(m_grid.left + column * m_grid.columnWidth);
}

double PdfSheet::y(double line) const
{
    return std::trunc(line * m_grid.lineHeight);
}

pdf::PDFPage& PdfSheet::textPage()
{
    pdf::PDFPage& page = *m_document.CurrentPage();
    if (!page.inText())
        page.BeginText();
    // The font is applied again after every setFont change and on every new page.
    if (!m_fontOnPage)
        applyFont(page);
    return page;
}

pdf::PDFPage& PdfSheet::pathPage()
{
    pdf::PDFPage& page = *m_document.CurrentPage();
    if (page.inText())
        page.EndText();
    return page;
}

void PdfSheet::applyFont(pdf::PDFPage& page)
{
    page.SetActiveFont(Font, m_bold ? 1 : 0, 0, m_fontSize);
    m_fontOnPage = true;
}

void PdfSheet::setFont(double size, bool bold)
{
    // Asking for the same font keeps m_fontOnPage, so the font is not set on the page again.
    if (size == m_fontSize && bold == m_bold)
        return;
    m_fontSize = size;
    m_bold = bold;
    m_fontOnPage = false; // set on the page with the next text
}

void PdfSheet::textAt(double x, double y, const QString& text)
{
    if (!m_open || text.isEmpty())
        return;
    textPage().TextOut(x, y, 0, text);
}

void PdfSheet::text(double column, double line, const QString& text)
{
    textAt(x(column), y(line), text);
}

double PdfSheet::textWidth(const QString& text)
{
    return m_open ? textPage().TextWidth(text) : 0;
}

QString PdfSheet::fitted(const QString& text, double columns)
{
    // One space's width is kept free before the next column. The text is cut one character at a
    // time, down to empty. On a closed sheet textWidth is 0, so the text comes back whole.
    const double room = columns * m_grid.columnWidth - textWidth(QStringLiteral(" "));
    qsizetype length = text.size();
    while (length > 0 && textWidth(text.left(length)) > room)
        --length;
    return text.left(length);
}

void PdfSheet::textRight(double column, double line, const QString& text)
{
    if (!m_open)
        return;
    textAt(x(column) - textWidth(text), y(line), text);
}

void PdfSheet::setHeader(std::function<void(PdfSheet&)> header, int startLine)
{
    m_header = std::move(header);
    m_startLine = startLine;
}

QString PdfSheet::pageStamp(const QString& label) const
{
    return platform::Clock::stampNow() + label + QString::number(m_pageNumber);
}

int PdfSheet::nextRow(int lines)
{
    m_line += lines;
    if (m_line >= PageEndLine) {
        newPage();
        m_line = m_startLine + 1;
    }
    return m_line;
}

void PdfSheet::newPage(int pageNumber)
{
    if (!m_open)
        return;
    m_document.NewPage();
    m_fontOnPage = false;
    // NextPageNumber (0) means counting on from the current page.
    m_pageNumber = pageNumber == NextPageNumber ? m_pageNumber + 1 : pageNumber;
    m_line = m_startLine;
    if (m_header)
        m_header(*this);
    m_line = m_startLine;
    bodyFont();
}

void PdfSheet::footer(double column, double line)
{
    // The footer leaves bold 8 as the current font.
    setFont(8, true);
    text(column, line, core::Edition::footerLine());
}

void PdfSheet::rectangle(double column1, double line1, double column2, double line2, bool solid)
{
    if (!m_open)
        return;
    pdf::PDFPage& page = pathPage();
    page.Rectangle(x(column1), y(line1), x(column2), y(line2));
    if (solid)
        page.FillAndStroke();
    else
        page.Stroke();
}

void PdfSheet::barcode(double column, double line, double module, double height, const QString& data)
{
    if (!m_open)
        return;
    DrawCode128(pathPage(), x(column), y(line), module, height, data);
}

void PdfSheet::rule(double column1, double line1, double column2, double line2, double width, double gray)
{
    if (!m_open)
        return;
    pdf::PDFPage& page = pathPage();
    // The gray and line width are set only for this line; the saved state is restored after the
    // stroke.
    page.GStateSave();
    page.SetGray(gray);
    page.SetLineWidth(width);
    page.MoveTo(x(column1), y(line1));
    page.LineTo(x(column2), y(line2));
    page.Stroke();
    page.GStateRestore();
}

void PdfSheet::circle(double column, double line, double radius, bool filled)
{
    if (!m_open)
        return;
    pdf::PDFPage& page = pathPage();
    page.GStateSave();
    page.SetRGBStrokeColor(0, 0, 0);
    if (filled)
        page.SetRGBFillColor(0, 0, 0);
    else
        page.SetRGBFillColor(1, 1, 1);
    page.Circle(x(column), y(line), radius);
    page.FillAndStroke();
    page.GStateRestore();
}

void PdfSheet::labelledBox(const QString& label, const QString& value, double column, double line, double width)
{
    // The caller's font is saved here and restored at the end.
    const double size = m_fontSize;
    const bool bold = m_bold;
    setFont(10, false);
    text(column, line - 1, label);
    setFont(10, true);
    textAt(x(column) + 2, y(line), value);
    rectangle(column, line, column + width, line + 1);
    setFont(size, bold);
}

void PdfSheet::choiceBox(double column1, double line1, double column2, double line2, const QString& letter,
                         bool marked)
{
    // The outline is drawn even when the letter is empty or the sheet is closed, since rectangle
    // checks m_open itself.
    rectangle(column1, line1, column2, line2, marked);
    if (!m_open || letter.isEmpty())
        return;
    const QRectF box(QPointF(x(column1), y(line1)), QPointF(x(column2), y(line2)));
    pdf::PDFPage& page = textPage();
    if (marked)
        page.SetRGBFillColor(1, 1, 1);
    page.TextBox(box, letter, 1, 1);
    // The fill is set back to black so that later text is not drawn white.
    if (marked)
        page.SetRGBFillColor(0, 0, 0);
}

void PdfSheet::textBox(double column1, double line1, double column2, double line2, const QString& text, bool solid)
{
    rectangle(column1, line1, column2, line2, solid);
    // A solid box gets no text.
    if (!m_open || solid || text.isEmpty())
        return;
    const QRectF box(QPointF(x(column1), y(line1)), QPointF(x(column2), y(line2)));
    textPage().TextBox(box, text, 1, 1);
}

} // namespace output
