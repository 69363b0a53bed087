/*
 * A non-modal choice window between a judging report button and the report itself.
 * ShowOutputDestination stores the report kind in the shared Program, centres the window over the
 * window it serves and shows it; showing it from the Judging screen disables that screen. Each
 * button then hides the window and enables Judging again. It then runs Program's onJudgingReport
 * against the chosen printer, or records that run into a PrintJob for a preview, or only clears
 * the pending kind. Program's pendingReportKind and pdfChosen carry the choice to the report code.
 */
#include "output/ui/outputdestinationwindow.h"

#include "core/program.h"
#include "core/ui/screens.h"
#include "output/ui/printpreviewdialog.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printjob.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace output {

// With these flags the title bar has no close button, so Cancel and Escape (reject) are the only
// ways to dismiss the window.
OutputDestinationWindow::OutputDestinationWindow(core::Screens& screens)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_screens(screens),
      m_program(screens.program())
{
    setObjectName(QStringLiteral("outputDestination"));
    setWindowTitle(QStringLiteral("Printer Output Destination..."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    auto button = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setMinimumWidth(260);
        layout->addWidget(b);
        return b;
    };
    m_printer = button(QStringLiteral("Send output to printer..."), QStringLiteral("printerButton"));
    m_pdf = button(QStringLiteral("Send output to PDF"), QStringLiteral("pdfButton"));
    m_preview = button(QStringLiteral("Preview..."), QStringLiteral("previewButton"));
    layout->addSpacing(6);
    m_cancel = button(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    // The window keeps the size its buttons need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_printer->setDefault(true);
    connect(m_printer, &QPushButton::clicked, this, &OutputDestinationWindow::sendToPrinter);
    connect(m_pdf, &QPushButton::clicked, this, &OutputDestinationWindow::sendToPdf);
    connect(m_preview, &QPushButton::clicked, this, &OutputDestinationWindow::preview);
    connect(m_cancel, &QPushButton::clicked, this, &OutputDestinationWindow::cancel);
}

// The kind is stored before the window shows, so whichever button is pressed reads it from the
// Program.
void OutputDestinationWindow::ShowOutputDestination(int kind)
{
    m_program.pendingReportKind = kind;
    centreOverServedWindow();
    show();
    raise();
    activateWindow();
}

void OutputDestinationWindow::centreOverServedWindow()
{
    // Every time, over the window the report comes from, wherever that window was moved.
    QWidget* served = m_screens.window(m_program.currentScreen);
    // Falls back to the active window when the current screen has no visible window. If that is
    // this window itself, the window stays where it was.
    if (!served || !served->isVisible())
        served = QApplication::activeWindow();
    if (!served || served == this)
        return;
    // adjustSize comes first so frameGeometry has its final size. A 300x200 frame over a window
    // centred at (800,500) moves to (650,400).
    adjustSize();
    move(served->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void OutputDestinationWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The PDF button is re-evaluated at each show from pdfPrinterFound.
    platform::Dialogs::beepOnce();
    if (m_program.currentScreen == core::JudgingScreen)
        if (QWidget* judging = m_screens.window(core::JudgingScreen))
            judging->setEnabled(false);
    m_pdf->setEnabled(m_program.pdfPrinterFound);
    m_printer->setFocus();
}

void OutputDestinationWindow::releaseJudging()
{
    if (m_program.currentScreen != core::JudgingScreen)
        return;
    if (QWidget* judging = m_screens.window(core::JudgingScreen)) {
        judging->setEnabled(true);
        judging->activateWindow();
        judging->setFocus();
    }
}

void OutputDestinationWindow::send(bool pdf)
{
    // A PDF request without a PDF printer does nothing, and the window stays open.
    if (pdf && !m_program.pdfPrinterFound)
        return;
    // The printer is chosen before the dispatcher runs, so the report prints to it. send leaves
    // pendingReportKind as it was.
    platform::Printer::instance().setPrinterIndex(pdf ? m_program.pdfPrinterIndex : m_program.startupPrinterIndex);
    hide();
    m_program.pdfChosen = pdf;
    releaseJudging();
    if (m_program.onJudgingReport)
        m_program.onJudgingReport(m_program.pendingReportKind);
}

void OutputDestinationWindow::preview()
{
    // The kind is read first because it is cleared after the report has run.
    const int kind = m_program.pendingReportKind;
    platform::Printer& printer = platform::Printer::instance();
    printer.setPrinterIndex(m_program.startupPrinterIndex);
    hide();
    m_program.pdfChosen = false;
    releaseJudging();
    platform::PrintJob job;
    {
        // The job is taken inside the recorder's scope, and that scope ends before the preview
        // opens.
        platform::JobRecorder recorder(printer);
        if (m_program.onJudgingReport)
            m_program.onJudgingReport(kind);
        job = recorder.job();
    }
    m_program.pendingReportKind = 0;
    // A report that drew nothing opens no preview.
    if (job.isEmpty())
        return;
    // The preview is owned by the Judging window only when the report came from that screen.
    QWidget* owner = m_program.currentScreen == core::JudgingScreen ? m_screens.window(core::JudgingScreen) : nullptr;
    ShowPrintPreview(std::move(job), m_program, owner);
}

void OutputDestinationWindow::cancel()
{
    hide();
    m_program.pdfChosen = false;
    releaseJudging();
    m_program.pendingReportKind = 0;
}

void ShowOutputDestination(core::Screens& screens, int kind)
{
    // When screen 7's window is not an OutputDestinationWindow, only the kind is stored and
    // nothing is shown.
    if (auto* window = qobject_cast<OutputDestinationWindow*>(screens.window(core::OutputScreen)))
        window->ShowOutputDestination(kind);
    else
        screens.program().pendingReportKind = kind;
}

PrintPreviewDialog* ShowPrintPreview(platform::PrintJob job, const core::Program& program, QWidget* parent)
{
    // -1 tells the preview that no PDF printer exists. The dialog's parent is the owner's
    // top-level window.
    auto* dialog = new PrintPreviewDialog(std::move(job), program.pdfPrinterFound ? program.pdfPrinterIndex : -1,
                                          parent ? parent->window() : nullptr);
    // The dialog deletes itself when closed, so the returned pointer is valid only while it is
    // open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace output
