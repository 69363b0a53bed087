// The print preview: a report recorded instead of printed, shown page by page, and sent from
// the preview exactly as it would have printed.
#include "core/program.h"
#include "core/ui/screens.h"
#include "output/outputdestination.h"
#include "output/ui/outputdestinationwindow.h"
#include "output/ui/printpreviewdialog.h"
#include "platform/printerrecorder.h"
#include "platform/printjob.h"
#include "platform/shellopen.h"
#include "testenv.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

using output::PrintPreviewDialog;
using platform::Printer;
using platform::PrintFont;
using platform::PrinterRecorder;

namespace {

// A two-page report on whatever printer is installed, with everything the printer service
// offers: orientation, title, fonts, text, pens, brushes, rectangles and lines.
void TwoPageReport(const QString& title = QStringLiteral("Two Pages"))
{
    Printer& p = Printer::instance();
    p.setOrientation(Printer::Orientation::Landscape);
    if (!p.beginDocument(title))
        return;
    p.setFont(12, true);
    p.drawText(120, 0, QStringLiteral("Contest LS121026 [District Livestock] Award Results..."));
    p.setFont(10);
    const int right = 2000;
    p.drawText(right - p.textWidth(QStringLiteral("49")), 400, QStringLiteral("49"));
    p.setPen(QColor(Qt::red), 20);
    p.setBrush(QColor(Qt::gray));
    p.drawRect(300, 600, 900, 1000);
    p.newPage();
    p.setFont(PrintFont{QStringLiteral("Arial"), 6, true, true});
    p.drawText(2400, 4700, QStringLiteral("page two footer"));
    p.setPen(QColor(), 0);
    p.setBrush(QColor());
    p.drawLine(0, 100, 6000, 100);
    p.endDocument();
}


struct Fixture
{
    Fixture() : program(env.install()), screens(program), destination(screens)
    {
        screens.add(core::JudgingScreen, &judging);
        screens.add(core::OutputScreen, &destination);
        program.currentScreen = core::JudgingScreen;
        judging.show();
        output::FindPdfPrinter(program);
        program.onJudgingReport = [this](int kind) {
            kinds << kind;
            TwoPageReport();
            output::OpenPdfPrinterOutput(program);
        };
        platform::ShellOpen::setRecording(true);
        platform::ShellOpen::clearRecorded();
    }
    ~Fixture() { platform::ShellOpen::setRecording(false); }

    // What printing straight to the printer writes.
    QString direct()
    {
        TwoPageReport();
        const QString dump = printer.dump();
        printer.clear();
        return dump;
    }
    PrintPreviewDialog* previewOf(int kind)
    {
        destination.ShowOutputDestination(kind);
        destination.previewButton()->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<PrintPreviewDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    testsupport::TestEnv env;
    PrinterRecorder printer; // built-in PDF printer at 0, the office laser selected
    core::Program program;
    core::Screens screens;
    QWidget judging;
    output::OutputDestinationWindow destination;
    QList<int> kinds;
};

template <typename T>
T* part(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT
private slots:
    void recordedJobSendsTheSameOperations();
    void recordingPrintsNothingAndMeasuresOnThePrinter();
    void pagesRenderAsPrinted();
    void previewPagesAndZoom();
    void printFromThePreview();
    void pdfFromThePreview();
    void closingPrintsNothing();
    void printerThatCannotStartKeepsThePreview();
};

// Recording and sending the recording gives the printer exactly what the report gives it.
void TestPrintPreview::recordedJobSendsTheSameOperations()
{
    // The check after the recording block expects Printer::instance() to be this recorder again,
    // so the report drawn just below reaches it directly.
    PrinterRecorder printer;
    TwoPageReport();
    const QString direct = printer.dump();
    printer.clear();
    // Declared outside the block so the job outlives the JobRecorder that fills it.
    platform::PrintJob job;
    {
        // The block ends the JobRecorder before the job is sent, so sendTo reaches the plain
        // recorder and the comparison sees only what the job replays.
        platform::JobRecorder recorder(printer);
        TwoPageReport();
        job = recorder.job();
    }
    QCOMPARE(&Printer::instance(), static_cast<Printer*>(&printer)); // the recorder stepped back
    QCOMPARE(job.pageCount(), 2);
    QVERIFY(printer.documents.isEmpty());
    // One document is expected back from sendTo, matching the report's single begin and end pair.
    QCOMPARE(job.sendTo(printer), 1);
    QCOMPARE(printer.dump(), direct);
}

void TestPrintPreview::recordingPrintsNothingAndMeasuresOnThePrinter()
{
    PrinterRecorder printer;
    // Set as portrait 5100 by 6600; the landscape report records them swapped, as the width and
    // height checks below show.
    printer.setPageSize(5100, 6600);
    platform::JobRecorder recorder(printer);
    TwoPageReport(QStringLiteral("Award Results"));
    const platform::RecordedDocument& doc = recorder.job().documents.at(0);
    QCOMPARE(doc.title, QStringLiteral("Award Results"));
    QCOMPARE(doc.printer, QStringLiteral("Front Office Laser"));
    QCOMPARE(doc.orientation, Printer::Orientation::Landscape);
    QCOMPARE(doc.pageWidth, 6600);
    QCOMPARE(doc.pageHeight, 5100);
    QVERIFY(doc.ended);
    QVERIFY(printer.documents.isEmpty());
    // The right-aligned number was measured by the printer (10 point: 40 units a character).
    const auto text = std::find_if(doc.operations.begin(), doc.operations.end(), [](const auto& op) {
        return op.kind == platform::PrintOperation::Text && op.text == QLatin1String("49");
    });
    QVERIFY(text != doc.operations.end());
    // "49" is two characters at 40 units each, 80 wide, so its x is 2000 - 80 = 1920.
    QCOMPARE(text->a, 2000 - 80);
}

void TestPrintPreview::pagesRenderAsPrinted()
{
    PrinterRecorder printer;
    platform::JobRecorder recorder(printer);
    TwoPageReport();
    const platform::PrintJob& job = recorder.job();
    // At scale 0.1 the 6300 by 4800 unit page gives 630 by 480 pixels.
    const QImage first = job.renderPage(0, 0.1);
    QCOMPARE(first.size(), QSize(630, 480)); // landscape letter less margins, a tenth
    // Pixel (60, 80) is page point (600, 800), inside the rectangle that starts at (300, 600).
    QCOMPARE(QColor(first.pixel(60, 80)), QColor(Qt::gray));  // inside the filled rectangle
    QCOMPARE(QColor(first.pixel(600, 400)), QColor(Qt::white));
    // Pixel x 30 is page x 300, the rectangle's left edge, where the 20-unit red pen is drawn.
    const QRgb edge = first.pixel(30, 80);                    // its red outline
    QVERIFY(qRed(edge) > 200 && qGreen(edge) < 80);
    // The heading's ink stands on the first line.
    int dark = 0;
    // x 12 is where the heading starts at 120 units; rows 0 to 11 cover the first 120 units of its
    // height.
    for (int x = 12; x < 400; ++x)
        for (int y = 0; y < 12; ++y)
            dark += qGray(first.pixel(x, y)) < 128;
    QVERIFY(dark > 50);
    // The second page has the footer and no rectangle.
    const QImage second = job.renderPage(1, 0.1);
    QCOMPARE(QColor(second.pixel(60, 80)), QColor(Qt::white));
    // A page index past the last one gives a null image.
    QVERIFY(job.renderPage(2, 0.1).isNull());
}

void TestPrintPreview::previewPagesAndZoom()
{
    Fixture f;
    // The kind is only passed through to the report, and kinds shows it arrived once.
    PrintPreviewDialog* d = f.previewOf(7);
    QVERIFY(d);
    QCOMPARE(f.kinds, QList<int>{7});
    QVERIFY(f.printer.documents.isEmpty()); // nothing printed yet
    QVERIFY(!f.destination.isVisible());
    QVERIFY(f.judging.isEnabled());
    QCOMPARE(f.program.pendingReportKind, 0);
    QCOMPARE(d->pageCount(), 2);
    QCOMPARE(part<QLabel>(d, "pageLabel")->text(), QStringLiteral("Page 1 of 2"));
    QVERIFY(!part<QPushButton>(d, "priorPage")->isEnabled());
    part<QPushButton>(d, "nextPage")->click();
    QCOMPARE(part<QLabel>(d, "pageLabel")->text(), QStringLiteral("Page 2 of 2"));
    QVERIFY(!part<QPushButton>(d, "nextPage")->isEnabled());
    // Key clicks go to the active window, so the dialog must be active before PageUp and PageDown
    // are sent.
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTest::keyClick(d, Qt::Key_PageUp);
    QCOMPARE(d->currentPage(), 0);
    QTest::keyClick(d, Qt::Key_PageDown);
    QCOMPARE(d->currentPage(), 1);

    // The fit zooms leave 32 pixels of the viewport unused in each direction; the expected scales
    // divide that room by the page's 6300 by 4800 units.
    const QSize room = part<QScrollArea>(d, "pageScroll")->viewport()->size() - QSize(32, 32);
    part<QPushButton>(d, "fitWidth")->click();
    QCOMPARE(d->zoom(), PrintPreviewDialog::Zoom::FitWidth);
    QCOMPARE(d->scale(), room.width() / 6300.0);
    part<QPushButton>(d, "fitPage")->click();
    // Fit page takes the smaller of the two ratios so the whole page shows in both directions.
    QCOMPARE(d->scale(), std::min(room.width() / 6300.0, room.height() / 4800.0));
    part<QPushButton>(d, "actualSize")->click();
    // Actual size treats 600 page units as one inch: at 96 logical dpi the scale is 0.16 and the
    // page is 1008 pixels wide.
    QCOMPARE(d->scale(), d->logicalDpiX() / 600.0);
    const QPixmap shown = part<QLabel>(d, "pageView")->pixmap();
    // The pixmap is the rounded page width plus 2 pixels, e.g. 1008 + 2 = 1010 at scale 0.16.
    QCOMPARE(shown.width(), int(6300 * d->scale() + 0.5) + 2);
    d->close();
}

void TestPrintPreview::printFromThePreview()
{
    Fixture f;
    // Taken before the preview opens, so afterwards the printer holds only what the preview sends.
    const QString direct = f.direct();
    PrintPreviewDialog* d = f.previewOf(7);
    QVERIFY(d);
    // QPointer becomes null when the dialog is deleted, which lets QTRY_VERIFY wait for the dialog
    // to go away after printing.
    QPointer<PrintPreviewDialog> alive(d);
    part<QPushButton>(d, "printButton")->click();
    QCOMPARE(d->sent(), PrintPreviewDialog::Sent::Printer);
    QCOMPARE(f.printer.dump(), direct);
    QCOMPARE(f.kinds.size(), 1); // not produced again
    QTRY_VERIFY(!alive);
}

void TestPrintPreview::pdfFromThePreview()
{
    Fixture f;
    PrintPreviewDialog* d = f.previewOf(7);
    QVERIFY(d);
    part<QPushButton>(d, "pdfButton")->click();
    QCOMPARE(f.printer.documents.size(), 1);
    // The PDF goes to the built-in PDF printer at index 0, and afterwards the selection returns to
    // index 1.
    QCOMPARE(f.printer.documents[0].printer, Printer::builtInPdfName());
    QCOMPARE(f.printer.documents[0].title, QStringLiteral("Two Pages"));
    QCOMPARE(f.printer.documents[0].pages, 2);
    // Back on paper for what prints next.
    QCOMPARE(f.printer.printerIndex(), 1);
    QCOMPARE(f.kinds.size(), 1);
}

void TestPrintPreview::closingPrintsNothing()
{
    Fixture f;
    // With no PDF printer found, the preview's PDF button is expected to be disabled.
    f.program.pdfPrinterFound = false;
    PrintPreviewDialog* d = f.previewOf(7);
    QVERIFY(d);
    QVERIFY(!part<QPushButton>(d, "pdfButton")->isEnabled());
    // Escape closes the dialog; nothing may then reach the printer or the shell.
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->sent(), PrintPreviewDialog::Sent::Nothing);
    QVERIFY(f.printer.documents.isEmpty());
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
}

void TestPrintPreview::printerThatCannotStartKeepsThePreview()
{
    Fixture f;
    PrintPreviewDialog* d = f.previewOf(7);
    QVERIFY(d);
    // Set only after the preview is shown, so the report still records and only the send from the
    // preview is refused.
    f.printer.refuseDocuments = true;
    part<QPushButton>(d, "printButton")->click();
    // The failure is reported in exactly one message, recorded by the test environment.
    QCOMPARE(f.env.dialogs.texts().size(), 1);
    QVERIFY(d->isVisible());
    QCOMPARE(d->sent(), PrintPreviewDialog::Sent::Nothing);
    // Saved as PDF instead.
    part<QPushButton>(d, "pdfButton")->click();
    QCOMPARE(d->sent(), PrintPreviewDialog::Sent::Pdf);
    QCOMPARE(f.printer.documents.size(), 1);
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
