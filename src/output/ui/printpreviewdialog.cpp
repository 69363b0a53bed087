/*
 * A preview over a recorded PrintJob: it renders one page at a time into an image shown on a label
 * inside a scroll area, at a scale set by the zoom mode. Print and PDF send that same job to a
 * printer. refresh() is the one place that sets the paging buttons, the page label, the state of
 * Print and PDF, and the picture. showPage, setZoom, resize and show all go through it. m_page is
 * 0-based and showPage keeps it within the job's pages. m_sent records which send succeeded before
 * the dialog accepts.
 */
#include "output/ui/printpreviewdialog.h"

#include "core/ui/panelparts.h"
#include "platform/files.h"
#include "platform/shellopen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace output {

using platform::Printer;

namespace {
constexpr int PageMargin = 16; // grey around the page in the view
} // namespace

PrintPreviewDialog::PrintPreviewDialog(platform::PrintJob job, int pdfPrinterIndex, QWidget* parent)
    : QDialog(parent), m_job(std::move(job)), m_pdfPrinterIndex(pdfPrinterIndex)
{
    setObjectName(QStringLiteral("printPreview"));
    // The title names the first document and its printer in brackets; a job with no documents
    // gives only "Print Preview - ".
    const platform::RecordedDocument* first = m_job.documentOf(0);
    setWindowTitle(QStringLiteral("Print Preview - ") + (first ? first->title : QString()) +
                   (first ? QStringLiteral("  [") + first->printer + QLatin1Char(']') : QString()));

    m_first = core::NamedButton(QStringLiteral("|<"), QStringLiteral("firstPage"), this);
    m_prior = core::NamedButton(QStringLiteral("< Prior Page"), QStringLiteral("priorPage"), this);
    m_next = core::NamedButton(QStringLiteral("Next Page >"), QStringLiteral("nextPage"), this);
    m_last = core::NamedButton(QStringLiteral(">|"), QStringLiteral("lastPage"), this);
    m_first->setToolTip(QStringLiteral("First page (Home)"));
    m_prior->setToolTip(QStringLiteral("Prior page (Page Up)"));
    m_next->setToolTip(QStringLiteral("Next page (Page Down)"));
    m_last->setToolTip(QStringLiteral("Last page (End)"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);

    // The button ids are Zoom values, so idClicked converts straight back to a Zoom. An exclusive
    // button group keeps exactly one zoom checked.
    m_zoomButtons = new QButtonGroup(this);
    auto zoomButton = [&](const QString& text, const QString& name, Zoom zoom) {
        QPushButton* b = core::NamedButton(text, name, this);
        b->setCheckable(true);
        m_zoomButtons->addButton(b, int(zoom));
        return b;
    };
    QPushButton* fitWidth = zoomButton(QStringLiteral("Fit &Width"), QStringLiteral("fitWidth"), Zoom::FitWidth);
    QPushButton* fitPage = zoomButton(QStringLiteral("Fit P&age"), QStringLiteral("fitPage"), Zoom::FitPage);
    QPushButton* actual = zoomButton(QStringLiteral("&100 %"), QStringLiteral("actualSize"), Zoom::ActualSize);
    connect(m_zoomButtons, &QButtonGroup::idClicked, this, [this](int id) { setZoom(Zoom(id)); });

    m_print = core::NamedButton(QStringLiteral("&Print"), QStringLiteral("printButton"), this);
    m_pdf = core::NamedButton(QStringLiteral("P&DF"), QStringLiteral("pdfButton"), this);
    m_close = core::NamedButton(QStringLiteral("Close"), QStringLiteral("closeButton"), this);
    // Only the starting state; refresh() also turns PDF off when the job has no pages.
    m_pdf->setEnabled(m_pdfPrinterIndex >= 0);
    m_print->setDefault(true);

    // Created without a parent; setWidget gives it to the scroll area.
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_pageView);
    // The label is sized to the viewport, so AlignCenter centres a page that is smaller than the
    // view.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The scroll area can take focus from a click or Tab.
    m_scroll->setFocusPolicy(Qt::StrongFocus);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_prior),
                       static_cast<QWidget*>(m_pageLabel), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last)})
        bar->addWidget(w);
    bar->addSpacing(24);
    bar->addWidget(fitWidth);
    bar->addWidget(fitPage);
    bar->addWidget(actual);
    bar->addStretch(1);
    bar->addWidget(m_print);
    bar->addWidget(m_pdf);
    bar->addSpacing(12);
    bar->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    // Prior on page 0 asks for page -1, and Next on the last page asks for one past the end;
    // showPage ignores both.
    connect(m_prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_print, &QPushButton::clicked, this, &PrintPreviewDialog::sendToPrinter);
    connect(m_pdf, &QPushButton::clicked, this, &PrintPreviewDialog::sendToPdf);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Paging from the keyboard wherever the focus is.
    const auto shortcut = [this](QKeySequence key, auto slot) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
    };
    // Each shortcut belongs to the dialog, so it works whichever child has the focus.
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(pageCount() - 1); });

    // setChecked here emits no idClicked, so m_zoom (FitPage by default) stays as initialised, and
    // refresh() renders page 0.
    resize(1000, 760);
    m_zoomButtons->button(int(m_zoom))->setChecked(true);
    refresh();
}

// An empty job gives "Page 0 of 0"; otherwise the number is 1-based, so m_page 2 of 5 pages gives
// "Page 3 of 5".
QString PrintPreviewDialog::pageText() const
{
    const int count = pageCount();
    return QStringLiteral("Page ") + QString::number(count ? m_page + 1 : 0) + QStringLiteral(" of ") +
           QString::number(count);
}

void PrintPreviewDialog::showPage(int page)
{
    // Rejecting the current page avoids a re-render and a jump back to the top.
    if (page < 0 || page >= pageCount() || page == m_page)
        return;
    m_page = page;
    refresh();
    // Scrolls to the top after the new page is drawn, so each page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PrintPreviewDialog::setZoom(Zoom zoom)
{
    // Checks the matching button too, so a call from code and a click leave the same state.
    m_zoom = zoom;
    if (QAbstractButton* b = m_zoomButtons->button(int(zoom)))
        b->setChecked(true);
    refresh();
}

double PrintPreviewDialog::scaleFor(Zoom zoom) const
{
    // The scale comes from the current page's document, because documents in one job may differ in
    // page size. Without a known size the scale is 0.
    const platform::RecordedDocument* doc = m_job.documentOf(m_page);
    if (!doc || doc->pageWidth <= 0 || doc->pageHeight <= 0)
        return 0;
    // Each side of the room is at least 50 pixels. For a 1000x700 viewport and a 2550x3300 page,
    // room is 968x668: FitWidth gives 968/2550 ≈ 0.38 and FitPage the smaller 668/3300 ≈ 0.20.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PageMargin, 2 * PageMargin);
    const double width = std::max(room.width(), 50) / double(doc->pageWidth);
    const double height = std::max(room.height(), 50) / double(doc->pageHeight);
    switch (zoom) {
    case Zoom::FitWidth:
        return width;
    case Zoom::FitPage:
        return std::min(width, height);
    // ActualSize uses screen DPI over print resolution, e.g. 96/600 = 0.16. The resolution is
    // taken as at least 1, so the division never divides by zero.
    case Zoom::ActualSize:
        break;
    }
    // The page as large on the screen as on paper.
    return logicalDpiX() / double(std::max(1, doc->resolution));
}

void PrintPreviewDialog::refresh()
{
    const int count = pageCount();
    // With no pages, m_page is 0 and count - 1 is -1, so all four paging buttons are off.
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < count - 1);
    m_last->setEnabled(m_page < count - 1);
    m_pageLabel->setText(pageText());
    m_print->setEnabled(count > 0);
    m_pdf->setEnabled(count > 0 && m_pdfPrinterIndex >= 0);
    // Stored, so scale() reports the scale of the picture now shown.
    m_scale = scaleFor(m_zoom);
    const QImage page = m_job.renderPage(m_page, m_scale);
    // A page that cannot be rendered clears the view rather than keeping the previous page.
    if (page.isNull()) {
        m_pageView->setPixmap(QPixmap());
        return;
    }
    // A one-pixel grey frame: the image is 2 pixels larger each way, and each page row is copied
    // one row down and one pixel in. The rows are read as QRgb, so the rendered page must hold 32
    // bits per pixel.
    QImage framed(page.width() + 2, page.height() + 2, QImage::Format_RGB32);
    framed.fill(QColor(0x60, 0x60, 0x60));
    for (int y = 0; y < page.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(page.constScanLine(y)), page.width(),
                    reinterpret_cast<QRgb*>(framed.scanLine(y + 1)) + 1);
    m_pageView->setPixmap(QPixmap::fromImage(framed));
}

void PrintPreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // ActualSize does not depend on the viewport, so resizing does not re-render it.
    if (m_zoom != Zoom::ActualSize)
        refresh();
}

void PrintPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Rendered again at show because the viewport has its real size only then; the fit scales
    // depend on it.
    refresh();
    m_print->setFocus();
}

void PrintPreviewDialog::sendToPrinter()
{
    // The whole job goes to the first document's printer.
    const platform::RecordedDocument* first = m_job.documentOf(0);
    if (!first)
        return;
    Printer& printer = Printer::instance();
    // The printer the pages were laid out for.
    printer.setPrinterIndex(first->printerIndex);
    // A printer that could not start has said so; the preview stays for another try or the PDF.
    if (m_job.sendTo(printer) == 0)
        return;
    // Set only when the job went out, so a failed start leaves the preview open and m_sent at
    // Nothing.
    m_sent = Sent::Printer;
    accept();
}

void PrintPreviewDialog::sendToPdf()
{
    if (m_pdfPrinterIndex < 0 || m_job.isEmpty())
        return;
    Printer& printer = Printer::instance();
    // The printer selected before is restored afterwards, whether or not anything was sent.
    const int before = printer.printerIndex();
    printer.setPrinterIndex(m_pdfPrinterIndex);
    const int sent = m_job.sendTo(printer);
    // The built-in printer's files are opened once written, as a report to it would be.
    if (printer.builtInPdfSelected())
        for (int d = 0; d < sent; ++d) {
            const QString file = Printer::builtInPdfFile(m_job.documents[std::size_t(d)].title);
            if (platform::Files::exists(file))
                platform::ShellOpen::open(file);
        }
    printer.setPrinterIndex(before);
    if (sent == 0)
        return;
    m_sent = Sent::Pdf;
    accept();
}

} // namespace output
