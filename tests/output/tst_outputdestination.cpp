/*
 * Tests the window that asks whether a pending judging report goes to paper or to the PDF printer,
 * together with the helpers that find the PDF printer and open its output. ShowOutputDestination
 * stores the report kind in core::Program and beeps; when the Judging screen is current, it also
 * disables that screen. Each button hides the window and re-enables the screen, then either runs
 * program.onJudgingReport with the kind or, on cancel, clears the kind. The PDF choice sets
 * pdfChosen and selects the PDF printer. The report's closing OpenPdfPrinterOutput opens the
 * built-in printer's file when it can and puts back the printer selected at start-up, reading the
 * indices FindPdfPrinter stored.
 */
#include "app/windows.h"
#include "core/program.h"
#include "core/ui/mainwindow.h"
#include "core/ui/screens.h"
#include "output/outputdestination.h"
#include "output/reportgrid.h"
#include "output/ui/outputdestinationwindow.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/printerrecorder.h"
#include "platform/shellopen.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

using platform::Printer;
using platform::PrinterRecorder;

namespace {

// A judging screen, the destination window and a dispatcher that prints one page naming the
// report kind and ends, like every judging report, with OpenPdfPrinterOutput.
struct Fixture
{
    // Members are built in declaration order, so env exists before env.install() is called for
    // program, and program exists before screens and destination.
    Fixture() : program(env.install()), screens(program), destination(screens)
    {
        screens.add(core::JudgingScreen, &judging);
        screens.add(core::OutputScreen, &destination);
        program.currentScreen = core::JudgingScreen;
        judging.show();
        // Fills pdfPrinterFound, pdfPrinterIndex and startupPrinterIndex from the recorder's
        // printer list, which the window and OpenPdfPrinterOutput read.
        output::FindPdfPrinter(program);
        // Records the kind and prints one page between beginDocument and endDocument, so the
        // recorder logs one document on whichever printer is selected when the report runs.
        program.onJudgingReport = [this](int kind) {
            kinds << kind;
            printer.beginDocument();
            output::ReportGrid grid(output::Grids::JudgingPortrait);
            grid.printAt(0, 0, QStringLiteral("report %1").arg(kind));
            printer.endDocument();
            output::OpenPdfPrinterOutput(program);
        };
    }

    testsupport::TestEnv env;
    PrinterRecorder printer; // built-in PDF printer at 0, the office laser selected
    core::Program program;
    core::Screens screens;
    QWidget judging;
    output::OutputDestinationWindow destination;
    QList<int> kinds;
};

// Lists the printer each recorded document went to, in print order; this is how the tests see
// where a report was sent.
QStringList jobPrinters(const PrinterRecorder& printer)
{
    QStringList names;
    for (const auto& d : printer.documents)
        names << d.printer;
    return names;
}

} // namespace

class TestOutputDestination : public QObject
{
    Q_OBJECT
private slots:
    void findPdfPrinter_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("index");
        QStringList many;
        // Thirty names without a PDF name, used to find how far down the list the search reaches.
        for (int i = 0; i < 30; ++i)
            many << QStringLiteral("Laser %1").arg(i);
        // Both recognised names are present; the one at index 1, earlier in the list, is reported.
        QTest::newRow("first of two names")
            << QStringList{QStringLiteral("Office Laser 4"), QStringLiteral("Adobe PDF"), QStringLiteral("Acrobat Distiller")}
            << 0 << true << 1;
        // The search still checks index 25 but not index 30.
        QTest::newRow("index 30 is not looked at") << (many + QStringList{QStringLiteral("Adobe PDF")}) << 0 << false << 0;
        QTest::newRow("index 25 is the last looked at")
            << (many.mid(0, 25) + QStringList{QStringLiteral("Acrobat Distiller")}) << 3 << true << 25;
        // A recognised name matches anywhere inside a longer printer name.
        QTest::newRow("name inside a longer one")
            << QStringList{QStringLiteral("Office Laser"), QStringLiteral("\\\\SERVER\\Adobe PDF on Ne01:")} << 0 << true
            << 1;
        QTest::newRow("built-in") << QStringList{Printer::builtInPdfName(), QStringLiteral("Office Laser")} << 1 << true
                                  << 0;
        // "PDF Writer" is not among the names looked for.
        QTest::newRow("none") << QStringList{QStringLiteral("Office Laser"), QStringLiteral("PDF Writer")} << 1 << false
                              << 0;
        QTest::newRow("no printers") << QStringList() << 0 << false << 0;
    }
    void findPdfPrinter()
    {
        QFETCH(QStringList, printers);
        QFETCH(int, current);
        QFETCH(bool, found);
        QFETCH(int, index);
        // The list and the selected index come from the recorder; startupPrinterIndex must equal
        // that selected index whether or not a PDF printer is found.
        PrinterRecorder printer;
        printer.setPrinters(printers, current);
        core::Program program(core::InstallPaths{QStringLiteral("C:"), QStringLiteral("\\HWK")});
        program.pdfPrinterFound = true; // from an earlier look
        output::FindPdfPrinter(program);
        // A miss must clear the earlier true rather than leave it.
        QCOMPARE(program.pdfPrinterFound, found);
        if (found)
            QCOMPARE(program.pdfPrinterIndex, index);
        QCOMPARE(program.startupPrinterIndex, current);
    }

    void printerButtonUsesTheStartupPrinter()
    {
        Fixture f;
        // Called on the window itself while the Judging screen is current, so that screen is
        // disabled and the kind is kept until a button is pressed.
        f.destination.ShowOutputDestination(7);
        QVERIFY(f.destination.isVisible());
        QCOMPARE(f.env.dialogs.beeps, 1);
        QVERIFY(!f.judging.isEnabled());
        QVERIFY(f.destination.pdfButton()->isEnabled());
        QCOMPARE(f.program.pendingReportKind, 7);

        QTest::mouseClick(f.destination.printerButton(), Qt::LeftButton);
        QVERIFY(!f.destination.isVisible());
        QVERIFY(f.judging.isEnabled());
        QCOMPARE(f.kinds, QList<int>{7});
        // The job goes to the fixture's start-up printer, not to the built-in PDF printer at index
        // 0.
        QCOMPARE(jobPrinters(f.printer), QStringList{QStringLiteral("Front Office Laser")});
        QVERIFY(!f.program.pdfChosen);
        QCOMPARE(platform::ShellOpen::recorded(), QStringList());
    }

    void pdfButtonPrintsToThePdfPrinterAndOpensItsFile()
    {
        Fixture f;
        // The recorder writes no file; the built-in printer would have.
        platform::Files::makeFolder(QStringLiteral("C:\\hwk\\Marvolen"));
        platform::Files::createEmpty(Printer::builtInPdfFile());
        // The free function reaches the window through the screens it was registered with as
        // OutputScreen.
        output::ShowOutputDestination(f.screens, 6);
        QTest::mouseClick(f.destination.pdfButton(), Qt::LeftButton);
        QCOMPARE(f.kinds, QList<int>{6});
        QVERIFY(f.program.pdfChosen);
        QCOMPARE(jobPrinters(f.printer), QStringList{Printer::builtInPdfName()});
        // OpenPdfPrinterOutput at the end of the report finds the file created above and hands it
        // to the shell.
        QCOMPARE(platform::ShellOpen::recorded(), QStringList{Printer::builtInPdfFile()});
        QCOMPARE(f.env.dialogs.shown.size(), 0); // the viewer shows where it went
        // Whatever prints straight to the printer next goes to the ordinary one.
        QCOMPARE(f.printer.printerIndex(), 1);

        // The next report to the printer goes to the start-up printer, not the last one used.
        f.printer.setPrinterIndex(2);
        output::ShowOutputDestination(f.screens, 1);
        QTest::mouseClick(f.destination.printerButton(), Qt::LeftButton);
        QCOMPARE(jobPrinters(f.printer), (QStringList{Printer::builtInPdfName(), QStringLiteral("Front Office Laser")}));
        QVERIFY(!f.program.pdfChosen);
        // The count is still 1, because a paper report opens no file.
        QCOMPARE(platform::ShellOpen::recorded().size(), 1);
    }

    void withoutViewerTheMessageNamesTheFile_data()
    {
        QTest::addColumn<bool>("openFolder");
        QTest::newRow("folder opened") << true;
        QTest::newRow("declined") << false;
    }
    void withoutViewerTheMessageNamesTheFile()
    {
        QFETCH(bool, openFolder);
        Fixture f;
        platform::Files::makeFolder(QStringLiteral("C:\\hwk\\Marvolen"));
        platform::Files::createEmpty(Printer::builtInPdfFile());
        // The viewer fails to start, so a message is shown instead.
        platform::ShellOpen::setViewerStarts(false);
        // The answer is queued before the click, so the message's Yes or No is taken from it.
        f.env.dialogs.answer(openFolder ? platform::Dialogs::Yes : platform::Dialogs::No);
        output::ShowOutputDestination(f.screens, 6);
        // Drops anything recorded while showing the window, so only the message from the PDF step
        // is counted.
        f.env.dialogs.clear();
        QTest::mouseClick(f.destination.pdfButton(), Qt::LeftButton);
        QCOMPARE(f.env.dialogs.shown.size(), 1);
        const auto& shown = f.env.dialogs.shown.first();
        QCOMPARE(shown.kind, platform::Dialogs::Kind::Information);
        QCOMPARE(shown.buttons, platform::Dialogs::Yes | platform::Dialogs::No);
        // The message names the file both by its program path and by the native host path it
        // resolves to.
        const QString host = platform::Drives::resolve(Printer::builtInPdfFile());
        QVERIFY2(shown.text.contains(Printer::builtInPdfFile()), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(host)), qPrintable(shown.text));
        // The file is still handed to the shell first; a Yes then opens its host folder as well.
        QStringList opened{Printer::builtInPdfFile()};
        if (openFolder)
            opened << QFileInfo(host).absolutePath();
        QCOMPARE(platform::ShellOpen::recorded(), opened);
    }

    void opensCentredOverTheWindowItServes()
    {
        Fixture f;
        // Two positions show that the window follows the judging window rather than sitting at a
        // fixed place.
        for (const QPoint& at : {QPoint(40, 30), QPoint(300, 220)}) {
            f.judging.setGeometry(QRect(at, QSize(900, 640)));
            output::ShowOutputDestination(f.screens, 6);
            const QPoint offset = f.destination.frameGeometry().center() - f.judging.frameGeometry().center();
            // Up to 2 pixels is allowed for the rounding of the integer centres.
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
            // Cancelling hides the window again before the next show.
            QTest::mouseClick(f.destination.cancelButton(), Qt::LeftButton);
        }
    }

    void cancelPrintsNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("button") << false;
        QTest::newRow("escape key") << true;
    }
    void cancelPrintsNothing()
    {
        QFETCH(bool, escape);
        Fixture f;
        // A printer picked by hand beforehand must still be selected after the cancel.
        f.printer.setPrinterIndex(2);
        f.destination.ShowOutputDestination(4);
        if (escape)
            QTest::keyClick(&f.destination, Qt::Key_Escape);
        else
            QTest::mouseClick(f.destination.cancelButton(), Qt::LeftButton);
        QVERIFY(!f.destination.isVisible());
        QVERIFY(f.judging.isEnabled());
        QVERIFY(f.kinds.isEmpty());
        QVERIFY(f.printer.documents.isEmpty());
        QCOMPARE(f.printer.printerIndex(), 2);
        QCOMPARE(f.program.pendingReportKind, 0);
        QVERIFY(!f.program.pdfChosen);
    }

    void withoutPdfPrinterOnlyPaper()
    {
        Fixture f;
        // Neither name is a recognised PDF printer; FindPdfPrinter is run again so pdfPrinterFound
        // turns false.
        f.printer.setPrinters({QStringLiteral("Office Laser"), QStringLiteral("Label Printer")}, 0);
        output::FindPdfPrinter(f.program);
        f.destination.ShowOutputDestination(2);
        QVERIFY(!f.destination.pdfButton()->isEnabled());
        f.destination.sendToPdf(); // not even when called directly
        QVERIFY(f.kinds.isEmpty());
        // The refused call leaves the window open, so it is cancelled to re-enable the judging
        // screen.
        QVERIFY(f.destination.isVisible());
        f.destination.cancel();
    }

    void outsideJudgingTheScreenStaysEnabled()
    {
        Fixture f;
        // Away from the Judging screen, the window disables no screen, and the report still runs
        // with the stored kind.
        f.program.currentScreen = core::MainScreen;
        f.destination.ShowOutputDestination(1);
        QVERIFY(f.judging.isEnabled());
        f.destination.sendToPrinter();
        QCOMPARE(f.kinds, QList<int>{1});
    }

    void openPdfPrinterOutput_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("pdfPrinter");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("opened");
        const QString builtIn = Printer::builtInPdfName();
        // The file is opened only when PDF was chosen, the file exists and the PDF printer found
        // is the built-in one.
        QTest::newRow("built-in chosen") << true << builtIn << true << true;
        QTest::newRow("not chosen") << false << builtIn << true << false;
        QTest::newRow("no file") << true << builtIn << false << false;
        // Another PDF printer leaves its file where we cannot know.
        QTest::newRow("another PDF printer") << true << QStringLiteral("Adobe PDF") << true << false;
    }
    void openPdfPrinterOutput()
    {
        QFETCH(bool, chosen);
        QFETCH(QString, pdfPrinter);
        QFETCH(bool, fileExists);
        QFETCH(bool, opened);
        Fixture f;
        f.printer.setPrinters({QStringLiteral("Office Laser"), pdfPrinter}, 0);
        output::FindPdfPrinter(f.program);
        if (fileExists) {
            platform::Files::makeFolder(QStringLiteral("C:\\hwk\\Marvolen"));
            platform::Files::createEmpty(Printer::builtInPdfFile());
        }
        f.program.pdfChosen = chosen;
        // Index 1 is the PDF printer; after the call, the start-up index 0 must be selected again
        // in every row.
        f.printer.setPrinterIndex(1);
        output::OpenPdfPrinterOutput(f.program);
        QCOMPARE(platform::ShellOpen::recorded(), opened ? QStringList{Printer::builtInPdfFile()} : QStringList());
        QCOMPARE(f.printer.printerIndex(), 0);
    }

    void startupFindsThePdfPrinterAndMakesTheWindow()
    {
        testsupport::TestEnv env;
        PrinterRecorder printer;
        // The built-in PDF printer sits at index 2 while index 1 is selected, so the two indices
        // can be told apart.
        printer.setPrinters({QStringLiteral("Office Laser"), QStringLiteral("Plotter"), Printer::builtInPdfName()}, 1);
        core::Program program(env.install());
        core::Screens screens(program);
        // Building the program, screens and windows finds the PDF printer and registers the
        // destination window for OutputScreen.
        app::Windows windows(screens);
        QVERIFY(program.pdfPrinterFound);
        QCOMPARE(program.pdfPrinterIndex, 2);
        QCOMPARE(program.startupPrinterIndex, 1);
        auto* window = qobject_cast<output::OutputDestinationWindow*>(screens.window(core::OutputScreen));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Printer Output Destination..."));
        // The window has no close, minimise or maximise buttons, leaving only its own buttons or
        // Escape to dismiss it.
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        // Going to the Judging screen does not show it.
        screens.ShowScreen({core::JudgingScreen});
        QVERIFY(!window->isVisible());
        program.closing = true;
        screens.ShowScreen({core::MainScreen});
    }
};

// QTEST_MAIN rather than the guiless form, since these tests show widgets and click their buttons.
QTEST_MAIN(TestOutputDestination)
#include "tst_outputdestination.moc"
