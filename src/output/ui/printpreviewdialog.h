#pragma once

#include "platform/printjob.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;

namespace output {

// The pages of a recorded report as they will print, before anything is printed: page by
// page, zoomed to the width, to the whole page or to their real size. "Print" and "PDF" send
// the recorded job itself; nothing is produced again.
class PrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Zoom { FitWidth, FitPage, ActualSize };
    enum class Sent { Nothing, Printer, Pdf };

    // `pdfPrinterIndex` is the PDF printer's index, or -1 when there is none.
    PrintPreviewDialog(platform::PrintJob job, int pdfPrinterIndex, QWidget* parent = nullptr);

    const platform::PrintJob& job() const { return m_job; }
    int pageCount() const { return m_job.pageCount(); }
    int currentPage() const { return m_page; } // 0-based
    Zoom zoom() const { return m_zoom; }
    // Shown image pixels per device unit.
    double scale() const { return m_scale; }
    Sent sent() const { return m_sent; }
    QString pageText() const;

public slots:
    void showPage(int page);
    void setZoom(Zoom zoom);
    void sendToPrinter();
    void sendToPdf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    double scaleFor(Zoom zoom) const;

    platform::PrintJob m_job;
    int m_pdfPrinterIndex;
    int m_page = 0;
    Zoom m_zoom = Zoom::FitPage;
    double m_scale = 0;
    Sent m_sent = Sent::Nothing;

    QPushButton* m_first;
    QPushButton* m_prior;
    QPushButton* m_next;
    QPushButton* m_last;
    QLabel* m_pageLabel;
    QButtonGroup* m_zoomButtons;
    QPushButton* m_print;
    QPushButton* m_pdf;
    QPushButton* m_close;
    QScrollArea* m_scroll;
    QLabel* m_pageView;
};

} // namespace output
