/*
 * JobRecorder stands in for a Printer while a report runs: it installs itself on construction,
 * puts the previous replacement back on destruction, and appends each drawing call to the last
 * RecordedDocument of its PrintJob. Page size, resolution and text widths still come from the
 * target printer, so the recorded coordinates are the ones the real printer would get. PrintJob
 * then replays the same operations in two ways: paintPage and renderPage draw one page onto a
 * QPainter for a preview, and sendTo passes every operation to a real Printer. Pages are numbered
 * from 0 across the whole job, and documentOf maps such a number to a document and its 1-based
 * page.
 */
#include "platform/printjob.h"

#include "platform/printerdevice.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace platform {

// Each document starts at pages = 1 and gains one per recorded NewPage, so an empty document still
// counts as one page.
int PrintJob::pageCount() const
{
    int pages = 0;
    for (const RecordedDocument& d : documents)
        pages += d.pages;
    return pages;
}

// Subtracts each document's pages until the number falls inside one. For documents of 2 and 3
// pages, page 3 skips the first (3 - 2 = 1) and lands on page 2 of the second. A negative page or
// one past the end gives nullptr.
const RecordedDocument* PrintJob::documentOf(int page, int* pageInDocument) const
{
    if (page < 0)
        return nullptr;
    for (const RecordedDocument& d : documents) {
        if (page < d.pages) {
            if (pageInDocument)
                *pageInDocument = page + 1;
            return &d;
        }
        page -= d.pages;
    }
    return nullptr;
}

void PrintJob::paintPage(QPainter& painter, int page) const
{
    int wanted = 0;
    const RecordedDocument* doc = documentOf(page, &wanted);
    if (!doc)
        return;
    // The state at the start of the page is whatever the operations before it left.
    PrintFont font;
    QColor pen = Qt::black;
    int penWidth = 1;
    QColor brush;
    // Counts NewPage operations from 1. Operations of earlier pages are still replayed for their
    // font, pen and brush, but only those of the wanted page are drawn.
    int current = 1;
    // save and restore leave the caller's font, pen and brush as they were before the call.
    painter.save();
    painter.setFont(toQFont(font));
    for (const PrintOperation& op : doc->operations) {
        switch (op.kind) {
        case PrintOperation::NewPage:
            ++current;
            break;
        case PrintOperation::Font:
            font = op.font;
            painter.setFont(toQFont(font));
            break;
        case PrintOperation::Pen:
            pen = op.color;
            penWidth = op.a;
            break;
        case PrintOperation::Brush:
            brush = op.color;
            break;
        case PrintOperation::Text:
            if (current == wanted) {
                // Black whatever pen the shapes use, placed by its top as the printer places it.
                painter.setPen(Qt::black);
                // Adds the ascent to turn the recorded top of the text into the baseline that
                // drawText expects.
                painter.drawText(op.a, op.b + painter.fontMetrics().ascent(), op.text);
            }
            break;
        case PrintOperation::Rect:
        case PrintOperation::Line:
            if (current != wanted)
                break;
            // An invalid colour or a width below 1 draws no outline.
            if (pen.isValid() && penWidth >= 1)
                painter.setPen(QPen(pen, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            else
                painter.setPen(Qt::NoPen);
            painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
            if (op.kind == PrintOperation::Rect)
                painter.drawRect(QRectF(op.a, op.b, op.c - op.a, op.d - op.b));
            else
                painter.drawLine(op.a, op.b, op.c, op.d);
            break;
        }
        // Once the page after the wanted one begins, nothing later can affect it, so the loop
        // stops.
        if (current > wanted)
            break;
    }
    painter.restore();
}

QImage PrintJob::renderPage(int page, double scale) const
{
    const RecordedDocument* doc = documentOf(page);
    if (!doc || scale <= 0)
        return {};
    // Rounds to the nearest pixel, for example 4958 * 0.125 = 619.75, which becomes 620. At least
    // 1 keeps the image from being null.
    const int width = std::max(1, int(doc->pageWidth * scale + 0.5));
    const int height = std::max(1, int(doc->pageHeight * scale + 0.5));
    QImage image(width, height, QImage::Format_RGB32);
    // Points become device units as on the printer; the painter then scales the page down.
    const int dotsPerMeter = int(doc->resolution / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Format_RGB32 starts uninitialised, so the page is filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

int PrintJob::sendTo(Printer& printer) const
{
    int sent = 0;
    for (const RecordedDocument& doc : documents) {
        // The orientation is set before beginDocument so the document opens with the recorded
        // page.
        printer.setOrientation(doc.orientation);
        // Documents already sent stay counted, and later ones are not tried.
        if (!printer.beginDocument(doc.title))
            break;
        for (const PrintOperation& op : doc.operations) {
            switch (op.kind) {
            case PrintOperation::NewPage:
                printer.newPage();
                break;
            case PrintOperation::Font:
                printer.setFont(op.font);
                break;
            case PrintOperation::Text:
                printer.drawText(op.a, op.b, op.text);
                break;
            case PrintOperation::Pen:
                printer.setPen(op.color, op.a);
                break;
            case PrintOperation::Brush:
                printer.setBrush(op.color);
                break;
            case PrintOperation::Rect:
                printer.drawRect(op.a, op.b, op.c, op.d);
                break;
            case PrintOperation::Line:
                printer.drawLine(op.a, op.b, op.c, op.d);
                break;
            }
        }
        // A report that never ended its document is ended here: the job is complete.
        printer.endDocument();
        ++sent;
    }
    return sent;
}

// The current replacement is read before install(this), so the destructor can put it back.
JobRecorder::JobRecorder(Printer& target) : m_target(target), m_previous(replacement())
{
    install(this);
}

JobRecorder::~JobRecorder()
{
    install(m_previous);
}

void JobRecorder::setPrinterIndex(int index)
{
    // While a document is open, changes of printer or orientation are ignored, so the page
    // recorded at startDocument stays the page that was drawn for.
    if (!m_printing)
        m_target.setPrinterIndex(index);
}

void JobRecorder::setOrientation(Orientation orientation)
{
    if (!m_printing)
        m_target.setOrientation(orientation);
}

// Snapshots the title, printer and page geometry through the forwarding overrides. It also resets
// the font both here and on the target, matching the default PrintFont that paintPage starts from,
// so widths measured during layout agree with the replay.
bool JobRecorder::startDocument()
{
    RecordedDocument doc;
    doc.title = documentTitle();
    doc.printer = printerName();
    doc.printerIndex = printerIndex();
    doc.orientation = orientation();
    doc.pageWidth = pageWidth();
    doc.pageHeight = pageHeight();
    doc.resolution = resolution();
    m_job.documents.push_back(std::move(doc));
    m_printing = true;
    m_font = PrintFont();
    m_target.setFont(m_font);
    return true;
}

void JobRecorder::add(PrintOperation op)
{
    // Calls made outside an open document are dropped.
    if (m_printing)
        m_job.documents.back().operations.push_back(std::move(op));
}

void JobRecorder::newPage()
{
    if (!m_printing)
        return;
    // NewPage is recorded before pages is raised, so the operation and the page count stay in
    // step.
    add({PrintOperation::NewPage, 0, 0, 0, 0, {}, {}, {}});
    ++m_job.documents.back().pages;
}

void JobRecorder::endDocument()
{
    if (!m_printing)
        return;
    // ended is only recorded; sendTo ends every document whatever this flag says.
    m_job.documents.back().ended = true;
    m_printing = false;
}

void JobRecorder::setFont(const PrintFont& font)
{
    // Outside a document the font still changes here and on the target, but add records nothing.
    m_font = font;
    // Widths are measured in this font by the printer the job is drawn for.
    m_target.setFont(font);
    add({PrintOperation::Font, 0, 0, 0, 0, {}, font, {}});
}

void JobRecorder::drawText(int x, int y, const QString& text)
{
    add({PrintOperation::Text, x, y, 0, 0, text, {}, {}});
}

int JobRecorder::textWidth(const QString& text)
{
    return m_target.textWidth(text);
}

void JobRecorder::setPen(const QColor& color, int width)
{
    // The pen width travels in field a, which is where paintPage and sendTo read it back.
    add({PrintOperation::Pen, width, 0, 0, 0, {}, {}, color});
}

void JobRecorder::setBrush(const QColor& color)
{
    add({PrintOperation::Brush, 0, 0, 0, 0, {}, {}, color});
}

void JobRecorder::drawRect(int left, int top, int right, int bottom)
{
    add({PrintOperation::Rect, left, top, right, bottom, {}, {}, {}});
}

void JobRecorder::drawLine(int x1, int y1, int x2, int y2)
{
    add({PrintOperation::Line, x1, y1, x2, y2, {}, {}, {}});
}

} // namespace platform
