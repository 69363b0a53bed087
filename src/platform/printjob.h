#pragma once

#include "platform/printer.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;

namespace platform {

// One drawing call of a report, kept to be shown and sent later.
struct PrintOperation
{
    enum Kind { NewPage, Font, Text, Pen, Brush, Rect, Line };
    Kind kind = Text;
    int a = 0, b = 0, c = 0, d = 0; // position, rectangle or line; the pen's width in `a`
    QString text;
    PrintFont font;
    QColor color;
};

// A print job as the report drew it, with the page of the printer it was drawn for.
struct RecordedDocument
{
    QString title = Printer::defaultTitle();
    QString printer;
    int printerIndex = 0;
    Printer::Orientation orientation = Printer::Orientation::Portrait;
    int pageWidth = 0;
    int pageHeight = 0;
    int resolution = 600;
    int pages = 1;
    bool ended = false;
    std::vector<PrintOperation> operations;
};

// Everything one report run printed: usually one document, several for the quiz sheets.
class PrintJob
{
public:
    std::vector<RecordedDocument> documents;

    bool isEmpty() const { return documents.empty(); }
    // Pages of all documents, one after the other.
    int pageCount() const;
    // The document and its page (1..) of a page counted over the job from 0.
    const RecordedDocument* documentOf(int page, int* pageInDocument = nullptr) const;

    // Draws one page in device units on a painter set up for them, as the printer would.
    void paintPage(QPainter& painter, int page) const;
    // The page as an image `scale` times its size in device units, white paper, fonts sized
    // for the printer's resolution.
    QImage renderPage(int page, double scale) const;

    // Sends the documents, as recorded, to the printer's selected printer in the recorded
    // orientation. Stops at a document the printer cannot start; returns the number sent.
    int sendTo(Printer& printer) const;
};

// A printer that records instead of printing. Installed for its lifetime in place of the
// printer it was given (restored after), which still answers for the installed printers, the
// selection, the page size and text widths, so the report lays out as it would for real.
class JobRecorder : public Printer
{
public:
    explicit JobRecorder(Printer& target);
    ~JobRecorder() override;
    JobRecorder(const JobRecorder&) = delete;
    JobRecorder& operator=(const JobRecorder&) = delete;

    const PrintJob& job() const { return m_job; }

    QStringList printers() const override { return m_target.printers(); }
    int printerIndex() const override { return m_target.printerIndex(); }
    void setPrinterIndex(int index) override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override { return m_target.orientation(); }
    int pageWidth() override { return m_target.pageWidth(); }
    int pageHeight() override { return m_target.pageHeight(); }
    int resolution() override { return m_target.resolution(); }
    void newPage() override;
    void endDocument() override;
    bool printing() const override { return m_printing; }
    void setFont(const PrintFont& font) override;
    using Printer::setFont;
    PrintFont font() const override { return m_font; }
    void drawText(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    void setPen(const QColor& color, int width = 1) override;
    void setBrush(const QColor& color) override;
    void drawRect(int left, int top, int right, int bottom) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

protected:
    bool startDocument() override;

private:
    void add(PrintOperation op);

    Printer& m_target;
    Printer* m_previous;
    PrintJob m_job;
    bool m_printing = false;
    PrintFont m_font;
};

} // namespace platform
