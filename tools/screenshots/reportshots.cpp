// The first page of every judging report on the demo contest, printed by the built-in PDF
// printer and rendered to PNG by pdftoppm.
#include "core/program.h"
#include "core/ui/screens.h"
#include "judging/entries.h"
#include "judging/reports/judgingreports.h"
#include "platform/drives.h"
#include "output/ui/printpreviewdialog.h"
#include "platform/printer.h"
#include "platform/printjob.h"

#include <QCoreApplication>

#include <QProcess>
#include <QTextStream>

using namespace judging;

void saveReportPages(core::Screens& screens, const QString& dir, QTextStream& out)
{
    core::Program& program = screens.program();
    const QString contest = QStringLiteral("LS121026");
    ReportSelections selections;
    const char* classes[][2] = {{"001", "Market Steers"}, {"002", "Breeding Gilts"},
                                {"003", "Market Steer Reasons"}, {"004", "Feed Identification"}};
    for (const auto& c : classes)
        selections.classes.push_back({contest + QString::fromLatin1(c[0]), QString::fromLatin1(c[1])});
    selections.countyCodes = {QStringLiteral("ADA"), QStringLiteral("BUF")};
    selections.counties = ContestCounties(program.data(), contest);
    // Award keys follow the same pattern: contest key plus the award code, such as
    // "LS121026ST001".
    selections.awards = {{contest + QStringLiteral("ST001"), QStringLiteral("Senior Team High Point")},
                         {contest + QStringLiteral("SI002"), QStringLiteral("Senior Individual")}};
    selections.groups.levels = {1, 2};
    selections.groups.grouping = GroupsListChoice::TeamRandom; // built on the groups screen of the demo

    platform::Printer& printer = platform::Printer::instance();
    // The printer choice is remembered and index 0 is chosen for the reports; the original index
    // is put back at the end of the function.
    const int selected = printer.printerIndex();
    printer.setPrinterIndex(0);
    // Score cards, masks and the target sheet have their own pages (cardshots.cpp).
    for (int kind = 1; kind <= ReportKind::Count; ++kind) {
        if (kind == ReportKind::ScoreCards || kind == ReportKind::TargetSheet || kind == ReportKind::AnswerMask)
            continue;
        // A report that PrintJudgingReport reports as not printed is skipped, so it gets no
        // picture and no line on stdout.
        if (!PrintJudgingReport(program.data(), contest, kind, selections, printer))
            continue;
        // The built-in PDF printer names its file after the job title; the DOS path is mapped onto
        // the temporary drive root.
        const QString pdf = platform::Drives::resolve(platform::Printer::builtInPdfFile(ReportJobTitle(kind)));
        // The kind is padded to two digits, so kind 7 gives "report-07". pdftoppm with -singlefile
        // adds ".png" to this base itself, which is why ".png" is added only when the path is
        // printed. -r 70 sets the resolution, and -f 1 -l 1 renders the first page only.
        const QString png = dir + QStringLiteral("/report-%1").arg(kind, 2, 10, QLatin1Char('0'));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                       pdf, png});
        out << png << ".png\n";
    }

    // The award results in the print preview, as the destination window's "Preview..." shows them.
    platform::PrintJob job;
    {
        // The recorder lives in its own block, so it ends before the preview is built, and only
        // the copied job is used after it.
        platform::JobRecorder recorder(printer);
        PrintJudgingReport(program.data(), contest, ReportKind::AwardResults, selections, recorder);
        job = recorder.job();
    }
    output::PrintPreviewDialog preview(job, 0);
    preview.resize(1100, 860);
    preview.show();
    QCoreApplication::processEvents();
    const QString file = dir + QStringLiteral("/output-preview.png");
    preview.grab().save(file);
    out << file << '\n';
    // The same preview is grabbed a second time after switching to fit-width zoom, giving
    // output-preview-fitwidth.png.
    preview.setZoom(output::PrintPreviewDialog::Zoom::FitWidth);
    QCoreApplication::processEvents();
    const QString wide = dir + QStringLiteral("/output-preview-fitwidth.png");
    preview.grab().save(wide);
    out << wide << '\n';
    preview.close();
    printer.setPrinterIndex(selected);
}
