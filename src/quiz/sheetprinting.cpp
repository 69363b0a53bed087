/*
 * Builds titled print jobs of laid-out sheet pages for a drawn quiz, prints each as one printer
 * document through a quiz ReportGrid, and opens the resulting files when the built-in PDF printer
 * is selected.
 */
#include "quiz/sheetprinting.h"

#include "output/outputdestination.h"
#include "output/reportgrid.h"
#include "platform/files.h"

namespace quiz {

QString SheetJobTitle(SheetKind kind, int copy)
{
    switch (kind) {
    case SheetKind::Questions:
        // Numbering each question copy gives every copy its own title, and with it its own PDF
        // file name.
        return QStringLiteral("Quiz Questions ") + QString::number(copy);
    case SheetKind::Answers:
        return QStringLiteral("Quiz Answers");
    case SheetKind::Hints:
        return QStringLiteral("Quiz Hints");
    }
    // Reached only for a value outside the three kinds, and then the title is empty.
    return QString();
}

QList<SheetJob> SheetJobs(const DrawnQuiz& quiz, const SheetOptions& options, const QString& stamp,
                          int copies, bool answers, bool hints)
{
    QList<SheetJob> jobs;
    if (copies > 0) {
        // Laid out once and shared by every copy.
        const QList<SheetPage> questions = LayoutSheet(SheetKind::Questions, quiz, options, stamp);
        for (int copy = 1; copy <= copies; ++copy)
            jobs.append({SheetJobTitle(SheetKind::Questions, copy), questions});
    }
    if (answers)
        jobs.append({SheetJobTitle(SheetKind::Answers), LayoutSheet(SheetKind::Answers, quiz, options, stamp)});
    if (hints)
        jobs.append({SheetJobTitle(SheetKind::Hints), LayoutSheet(SheetKind::Hints, quiz, options, stamp)});
    return jobs;
}

namespace {
bool printJob(const SheetJob& job, platform::Printer& printer)
{
    if (!printer.beginDocument(job.title))
        return false;
    // Made once the job is open, so the grid has the page of the printer's orientation.
    output::ReportGrid grid(output::Grids::Quiz, output::ReportGrid::Margin::TwoColumns, printer);
    for (qsizetype p = 0; p < job.pages.size(); ++p) {
        // A page break comes before every page but the first.
        if (p > 0)
            printer.newPage();
        for (const SheetText& t : job.pages.at(p)) {
            // The font is set again for each text, since any text may differ.
            grid.setFont(t.pointSize, t.bold, t.italic);
            grid.printAt(t.column, t.line, t.text);
        }
    }
    printer.endDocument();
    return true;
}
} // namespace

// Stops at the first job the printer cannot begin, so the count is of the jobs at the front of the
// list.
int DrawSheets(const QList<SheetJob>& jobs, platform::Printer& printer)
{
    int printed = 0;
    for (const SheetJob& job : jobs) {
        if (!printJob(job, printer))
            break;
        ++printed;
    }
    return printed;
}

int PrintSheets(const QList<SheetJob>& jobs, platform::Printer& printer)
{
    const bool toPdf = printer.builtInPdfSelected();
    const int printed = DrawSheets(jobs, printer);
    if (toPdf) {
        // Only the jobs that printed are looked at, and a PDF whose file does not exist is
        // skipped.
        for (int i = 0; i < printed; ++i) {
            const QString file = platform::Printer::builtInPdfFile(jobs.at(i).title);
            if (platform::Files::exists(file))
                output::OpenFinishedPdf(file);
        }
    }
    return printed;
}

} // namespace quiz
