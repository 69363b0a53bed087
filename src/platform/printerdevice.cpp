/*
 * Drives the real printers through Qt: a name list with the built-in PDF printer first, one
 * QPrinter kept for the selected index, and a QPainter that exists only while a job is open.
 * printing() is true only while that painter is active, so every drawing call outside a job does
 * nothing. setPen and setBrush only record their values; the painter's pen is switched lazily
 * between black for text and the chosen pen and brush for shapes, with m_held telling which of the
 * two it holds.
 */
#include "platform/printerdevice.h"

#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

QFont toQFont(const PrintFont& f)
{
    QFont font(f.name);
    font.setPointSize(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // Metrics as the printed outline has them, not as a screen would round them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

PrinterDevice::PrinterDevice()
{
    // The built-in printer is put at index 0, and a system printer of the same name is skipped so
    // it is listed once.
    m_names << builtInPdfName();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name != builtInPdfName())
            m_names << name;
    const QString preferred = QPrinterInfo::defaultPrinterName();
    const int index = preferred.isEmpty() ? -1 : int(m_names.indexOf(preferred));
    // A default printer that is not in the list gives -1, which falls back to the built-in printer
    // at 0.
    m_index = index > 0 ? index : 0;
    m_qfont = toQFont(m_font);
}

PrinterDevice::~PrinterDevice()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PrinterDevice::setPrinterIndex(int index)
{
    if (!printing() && index >= 0 && index < m_names.size())
        m_index = index;
}

void PrinterDevice::setOrientation(Orientation orientation)
{
    if (!printing())
        m_orientation = orientation;
}

QPrinter& PrinterDevice::device()
{
    // The QPrinter is rebuilt only when the selected index differs from the one it was made for.
    if (!m_printer || m_printerFor != m_index) {
        if (m_index == 0) {
            // Letter is 8.5 x 11 inches; less quarter-inch margins that leaves 8 x 10.5 inches, at
            // 600 units per inch 4800 x 6300.
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setResolution(PdfResolution);
            m_printer->setPageSize(QPageSize(QPageSize::Letter));
            m_printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        } else {
            m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(m_names.at(m_index)),
                                                   QPrinter::HighResolution);
        }
        m_printer->setCreator(QStringLiteral("Marvolen"));
        m_printerFor = m_index;
    }
    // Orientation is applied on every call, since it may change between jobs.
    m_printer->setPageOrientation(m_orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                          : QPageLayout::Landscape);
    return *m_printer;
}

int PrinterDevice::pageWidth()
{
    return device().width();
}

int PrinterDevice::pageHeight()
{
    return device().height();
}

int PrinterDevice::resolution()
{
    return device().resolution();
}

bool PrinterDevice::printing() const
{
    return m_painter && m_painter->isActive();
}

bool PrinterDevice::startDocument()
{
    QPrinter& printer = device();
    if (m_index == 0) {
        // A failed job must not leave the last one behind to be taken for it.
        const QString file = builtInPdfFile(documentTitle());
        // The folder is the path up to its last backslash.
        Files::makeFolder(file.left(file.lastIndexOf(QLatin1Char('\\'))));
        Files::remove(file);
        printer.setOutputFileName(Drives::resolve(file));
    }
    printer.setDocName(documentTitle());
    m_painter = std::make_unique<QPainter>();
    // On failure the painter is dropped, so printing() stays false and drawing is ignored.
    if (!m_painter->begin(&printer)) {
        m_painter.reset();
        return false;
    }
    // Each job starts with the default font, a black pen one unit wide and no brush; Held::None
    // makes the first shape apply them.
    m_font = PrintFont();
    m_qfont = toQFont(m_font);
    m_painter->setFont(m_qfont);
    m_pen = Qt::black;
    m_penWidth = 1;
    m_brush = QColor();
    m_held = Held::None;
    return true;
}

void PrinterDevice::newPage()
{
    if (printing())
        m_printer->newPage();
}

void PrinterDevice::endDocument()
{
    if (!printing())
        return;
    // The painter is reset whether or not end() succeeded, so a new job can start.
    const bool finished = m_painter->end();
    m_painter.reset();
    if (!finished)
        Dialogs::error(QStringLiteral("The printer [") + printerName() +
                       QStringLiteral("] could not finish printing.  The printout may be incomplete."));
}

void PrinterDevice::setFont(const PrintFont& font)
{
    m_font = font;
    m_qfont = toQFont(font);
    // Outside a job the font is only kept, for textWidth.
    if (printing())
        m_painter->setFont(m_qfont);
}

void PrinterDevice::drawText(int x, int y, const QString& text)
{
    if (!printing())
        return;
    // Text is black whatever pen the shapes use.
    if (m_held != Held::Text) {
        m_painter->setPen(Qt::black);
        m_held = Held::Text;
    }
    // Qt places text by its baseline, so the ascent is added to put the top left corner at (x, y).
    m_painter->drawText(x, y + m_painter->fontMetrics().ascent(), text);
}

int PrinterDevice::textWidth(const QString& text)
{
    if (printing())
        return m_painter->fontMetrics().horizontalAdvance(text);
    // Outside a job the width is measured against the device, so layout done before beginDocument
    // matches print; this can create the QPrinter.
    return QFontMetrics(m_qfont, &device()).horizontalAdvance(text);
}

void PrinterDevice::setPen(const QColor& color, int width)
{
    m_pen = color;
    m_penWidth = width;
    m_held = Held::None;
}

void PrinterDevice::setBrush(const QColor& color)
{
    m_brush = color;
    m_held = Held::None;
}

void PrinterDevice::applyPenAndBrush()
{
    if (m_held == Held::Shapes)
        return;
    m_held = Held::Shapes;
    if (m_pen.isValid() && m_penWidth >= 1)
        m_painter->setPen(QPen(m_pen, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(m_brush.isValid() ? QBrush(m_brush) : QBrush(Qt::NoBrush));
}

void PrinterDevice::drawRect(int left, int top, int right, int bottom)
{
    if (!printing())
        return;
    applyPenAndBrush();
    // (10, 10, 110, 60) gives a 100 x 50 rectangle.
    m_painter->drawRect(QRectF(left, top, right - left, bottom - top));
}

void PrinterDevice::drawLine(int x1, int y1, int x2, int y2)
{
    if (!printing())
        return;
    applyPenAndBrush();
    m_painter->drawLine(x1, y1, x2, y2);
}

} // namespace platform
