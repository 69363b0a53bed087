// The judging reports end to end: a screen's print button, the destination window and the
// report drawn by the real built-in PDF printer, read back by qpdf and poppler.
#include "../output/pdf/pdftools.h"
#include "core/ui/screens.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/resultspanel.h"
#include "judgingfixture.h"
#include "output/outputdestination.h"
#include "output/ui/outputdestinationwindow.h"
#include "output/ui/printpreviewdialog.h"
#include "panelkit.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/printerrecorder.h"
#include "platform/shellopen.h"

#include <QAction>
#include <QListWidget>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace judging;
using namespace kit;
using platform::Printer;

// The judging window on the fixture's contest, with the destination window it asks.
struct Windows
{
    // Declared before destination, which is built from it in its member initialiser. Moving it
    // below would hand destination an unconstructed Screens.
    core::Screens screens;
    output::OutputDestinationWindow destination{screens};
    // Created in the constructor body, only after the destination screen is registered and the PDF
    // printer is looked up.
    std::unique_ptr<JudgingWindow> judging;

    explicit Windows(judgingtest::ContestFixture& f) : screens(f.program)
    {
        // Registered as the output screen; this is the window the print buttons below are expected
        // to show.
        screens.add(core::OutputScreen, &destination);
        // Looks up the built-in PDF printer on the fixture's program before the judging window
        // exists.
        output::FindPdfPrinter(f.program);
        judging = std::make_unique<JudgingWindow>(screens);
        judging->contest() = f.contest;
        // The window is told the contest changed only after the fixture's contest has been copied
        // in.
        judging->contestChanged();
    }
};

class TestJudgingReports : public QObject
{
    Q_OBJECT
private slots:
    // Every print button of the judging window asks for the destination and prints its report.
    void printButtons_data()
    {
        // menuItem is the object name of the judging window's QAction that opens a panel. clicks
        // run in order, each on the panel current at that moment. kind is the ReportKind whose job
        // title the printed document must carry.
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("kind");
        QTest::newRow("contest parameters") << "contestsItem"
                                            << QStringList{"listContests", "contestList=LS121026", "printParameters"} << int(ReportKind::ContestParameters);
        // printTeamList is pressed, then allButton, then printTeamList again, and still exactly
        // one document must result.
        QTest::newRow("team list") << "teamsItem" << QStringList{"printTeamList", "allButton", "printTeamList"}
                                   << int(ReportKind::TeamList);
        QTest::newRow("class list") << "classesItem" << QStringList{"printClassList"} << int(ReportKind::ClassList);
        QTest::newRow("award list") << "awardsItem" << QStringList{"printAwardList"} << int(ReportKind::AwardList);
        QTest::newRow("score list") << "manualScoringItem" << QStringList{"printScoreList"} << int(ReportKind::ScoreList);
        QTest::newRow("missing score list") << "manualScoringItem" << QStringList{"printMissingList"}
                                            << int(ReportKind::MissingScoreList);
        QTest::newRow("class list of the results") << "resultsItem" << QStringList{"printClassList"} << int(ReportKind::ClassList);
        QTest::newRow("class results") << "resultsItem"
                                       << QStringList{"listClasses", "selectionAll", "allContestants", "processToPrinter"}
                                       << int(ReportKind::ClassResults);
        QTest::newRow("groups list") << "groupsItem" << QStringList{"type1", "teamRandomBuild", "teamRandomPrintNames"}
                                     << int(ReportKind::GroupsList);
    }

    void printButtons()
    {
        QFETCH(QString, menuItem);
        QFETCH(QStringList, clicks);
        QFETCH(int, kind);
        judgingtest::ContestFixture f;
        // One class, entry, score and award, so every list has a line to print.
        f.addClass(1, QStringLiteral("Market Steers"));
        f.addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams"});
        f.addScore(1, QStringLiteral("101a"), QStringLiteral("A"), 50);
        f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("ALL"));
        f.select();
        // Collects the documents sent to the printer so the test can count them and read their
        // titles and whether they ended.
        platform::PrinterRecorder printer;
        Windows windows(f);
        JudgingWindow& window = *windows.judging;
        output::OutputDestinationWindow& destination = windows.destination;
        QAction* item = window.findChild<QAction*>(menuItem);
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QWidget* panel = window.panels()->currentWidget();
        // A button by name, or "list=text" for the line of a list that starts with the text.
        for (const QString& name : clicks) {
            // Read again before every click, since a click can bring another panel to the front.
            panel = window.panels()->currentWidget();
            if (name.contains(QLatin1Char('=')))
                QVERIFY(clickLine(child<QListWidget>(panel, name.section(QLatin1Char('='), 0, 0)),
                                  name.section(QLatin1Char('='), 1)));
            else
                click(panel, name);
        }
        QVERIFY(destination.isVisible());
        // The printer button sends the report straight to the printer, which must then hold
        // exactly one finished document.
        QTest::mouseClick(destination.printerButton(), Qt::LeftButton);
        QCOMPARE(printer.documents.size(), 1);
        QCOMPARE(printer.documents.first().title, ReportJobTitle(kind));
        QVERIFY(printer.documents.first().ended);
        QVERIFY(platform::ShellOpen::recorded().isEmpty()); // paper, not the PDF viewer
    }

    void awardResultsToPdf()
    {
        judgingtest::ContestFixture f(4, 3);
        f.addClass(1, QStringLiteral("Market Steers"));
        f.addClass(2, QStringLiteral("Steer Reasons"), ReasonsClass);
        f.addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams", "Bob Baker", "Cal Cole", "Dee Dunn"});
        f.addEntry(1, 2, QStringLiteral("Blaine County"), {"Eve Evans", "Fay Fox", "Gus Grant"});
        // Each pair is one contestant's score in class 1 and in class 2, in the order of
        // contestants below.
        const int scores[][2] = {{45, 40}, {50, 44}, {30, 35}, {48, 41}, {47, 42}, {41, 38}, {39, 30}};
        const QStringList contestants{"101a", "101b", "101c", "101d", "102a", "102b", "102c"};
        for (int i = 0; i < contestants.size(); ++i) {
            f.addScore(1, contestants[i], QStringLiteral("A"), scores[i][0]);
            f.addScore(2, contestants[i], QString(), scores[i][1]);
        }
        // The award also takes class 002, whose scores make up the tie-breaker totals checked
        // below.
        f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("ALL"),
                   QStringLiteral("002"));
        f.select();

        Windows windows(f);
        JudgingWindow& window = *windows.judging;
        output::OutputDestinationWindow& destination = windows.destination;
        ResultsPanel* results = window.resultsPanel();
        results->open();
        click(results, QStringLiteral("listAwards"));
        click(results, QStringLiteral("selectionAll"));
        click(results, QStringLiteral("processAwards"));
        QVERIFY(destination.isVisible());
        QTest::mouseClick(destination.pdfButton(), Qt::LeftButton);

        // The built-in PDF printer writes to a file named from the report title, and that file
        // alone is what the shell is asked to open.
        const QString pdf = Printer::builtInPdfFile(QStringLiteral("Award Results"));
        QCOMPARE(platform::ShellOpen::recorded(), QStringList{pdf});
        // Once the PDF is written, no report kind is left pending.
        QCOMPARE(f.program.pendingReportKind, 0);
        // The next report goes to the printer of the start-up again.
        QCOMPARE(Printer::instance().printerIndex(), f.program.startupPrinterIndex);
        // f.env.host gives the file's path on the host, where qpdf and poppler's pdftotext run.
        const QString file = f.env.host(pdf);
        // qpdf's check of the file must pass, and its output is shown on failure.
        const pdftools::Result check = pdftools::check(file);
        QVERIFY2(check.ok, check.output.constData());
        // -layout keeps the page's columns, and "-" sends the text to standard output, which lands
        // in text.output.
        const pdftools::Result text = pdftools::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // pdftotext lays the words out again, so blanks are compared as one.
        const QString page = QString::fromUtf8(text.output).simplified();
        QVERIFY2(page.contains(QStringLiteral("Contest LS121026 [District Livestock] ST Award 001 Senior Teams Results...")),
                 text.output.constData());
        QVERIFY(page.contains(QStringLiteral("Adams County")));
        // Team 101: 94 + 89 + 85 = 268 with Cal Cole (65) dropped, tie-breaker 40 + 44 + 41 = 125;
        // team 102: 89 + 79 + 69 = 237, tie-breaker 110.
        QVERIFY(page.contains(QStringLiteral("268")));
        QVERIFY(page.contains(QStringLiteral("125")));
        QVERIFY(page.contains(QStringLiteral("237")));
        // The higher team total must come first on the page.
        QVERIFY(page.indexOf(QStringLiteral("268")) < page.indexOf(QStringLiteral("237")));
        QVERIFY(page.contains(QStringLiteral("Marvolen 2006")));
    }

    // Thirteen classes print an A and a B page: the preview shows both, and its Print sends
    // what the printer button sends.
    void classResultsPreviewedThenPrinted()
    {
        judgingtest::ContestFixture f;
        for (int c = 1; c <= 13; ++c)
            f.addClass(c, QStringLiteral("Class %1").arg(c));
        f.addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams"});
        f.addScore(13, QStringLiteral("101a"), QStringLiteral("A"), 50);
        f.select();
        platform::PrinterRecorder printer;
        Windows windows(f);
        ResultsPanel* results = windows.judging->resultsPanel();
        // Opens the results panel and asks for all classes and contestants to the printer, which
        // must show the destination window. It runs once for each way of printing below.
        const auto ask = [&] {
            results->open();
            for (const char* name : {"listClasses", "selectionAll", "allContestants", "processToPrinter"})
                click(results, QString::fromLatin1(name));
            QVERIFY(windows.destination.isVisible());
        };
        ask();
        QTest::mouseClick(windows.destination.printerButton(), Qt::LeftButton);
        // The recorder's dump of the direct print is kept to compare with what the preview's Print
        // sends.
        const QString direct = printer.dump();
        QCOMPARE(printer.documents.size(), 1);
        QCOMPARE(printer.documents[0].pages, 2);
        // Emptied so the preview run starts with no recorded documents.
        printer.clear();

        ask();
        QTest::mouseClick(windows.destination.previewButton(), Qt::LeftButton);
        auto* preview = qobject_cast<output::PrintPreviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(preview);
        // Showing the preview prints nothing yet.
        QVERIFY(printer.documents.isEmpty());
        QCOMPARE(preview->pageCount(), 2);
        QCOMPARE(preview->pageText(), QStringLiteral("Page 1 of 2"));
        // The job behind the preview is laid out in landscape.
        QCOMPARE(preview->job().documents[0].orientation, Printer::Orientation::Landscape);
        click(preview, QStringLiteral("printButton"));
        // Printing from the preview must record exactly what the printer button recorded.
        QCOMPARE(printer.dump(), direct);
    }

    // From the preview to the real built-in PDF printer: the file is written and opened.
    void awardResultsPreviewToPdf()
    {
        // No PrinterRecorder is set up here, so the built-in PDF printer writes a real file.
        judgingtest::ContestFixture f(4, 3);
        f.addClass(1, QStringLiteral("Market Steers"));
        f.addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams", "Bob Baker"});
        f.addScore(1, QStringLiteral("101a"), QStringLiteral("A"), 45);
        f.addScore(1, QStringLiteral("101b"), QStringLiteral("A"), 50);
        f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("ALL"));
        f.select();
        Windows windows(f);
        ResultsPanel* results = windows.judging->resultsPanel();
        results->open();
        click(results, QStringLiteral("listAwards"));
        click(results, QStringLiteral("selectionAll"));
        click(results, QStringLiteral("processAwards"));
        QTest::mouseClick(windows.destination.previewButton(), Qt::LeftButton);
        auto* preview = qobject_cast<output::PrintPreviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(preview);
        const QString pdf = Printer::builtInPdfFile(QStringLiteral("Award Results"));
        // The file does not exist before the preview's PDF button is pressed, so the text read
        // afterwards comes from this run.
        QVERIFY(!platform::Files::exists(pdf));
        click(preview, QStringLiteral("pdfButton"));
        QCOMPARE(platform::ShellOpen::recorded(), QStringList{pdf});
        // As with the PDF button of the destination window, the printer chosen at start-up is
        // selected again afterwards.
        QCOMPARE(Printer::instance().printerIndex(), f.program.startupPrinterIndex);
        const pdftools::Result text =
            pdftools::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.env.host(pdf), QStringLiteral("-")});
        QVERIFY2(QString::fromUtf8(text.output).simplified().contains(
                     QStringLiteral("Contest LS121026 [District Livestock] ST Award 001 Senior Teams Results...")),
                 text.output.constData());
    }
};

QTEST_MAIN(TestJudgingReports)
#include "tst_judgingreports.moc"
