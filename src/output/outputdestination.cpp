/*
 * Chooses and restores printers around PDF output and opens finished PDF files. FindPdfPrinter
 * runs first: it records the start-up printer and the first PDF printer in the program state.
 * OpenPdfPrinterOutput later reads that state to open the built-in printer's file and to select
 * the start-up printer again. When the shell cannot open a file, OpenFinishedPdf asks whether to
 * open its folder instead.
 */
#include "output/outputdestination.h"

#include "core/program.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/shellopen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace output {

using platform::Printer;

bool IsPdfPrinterName(const QString& name)
{
    return name == Printer::builtInPdfName() || name.contains(QLatin1String("Acrobat Distiller")) ||
           name.contains(QLatin1String("Adobe PDF"));
}

QString PdfWrittenMessage(const QString& file)
{
    const QString host = QDir::toNativeSeparators(platform::Drives::resolve(file));
    QString where = file;
    // The resolved host path is added only when it differs from the name as given.
    if (host != file)
        where += QStringLiteral("\r(on this machine: ") + host + QStringLiteral(")");
    return QStringLiteral("The report was written to the PDF file\r\r") + where +
           QStringLiteral("\r\rNo PDF viewer could be opened.  Open the folder that holds the file?");
}

void OpenFinishedPdf(const QString& file)
{
    // When the viewer opens, no message is shown.
    if (platform::ShellOpen::open(file))
        return;
    using platform::Dialogs;
    if (Dialogs::instance().message(Dialogs::Kind::Information, PdfWrittenMessage(file), Dialogs::Yes | Dialogs::No) ==
        Dialogs::Yes)
        platform::ShellOpen::open(QFileInfo(platform::Drives::resolve(file)).absolutePath());
}

void FindPdfPrinter(core::Program& program)
{
    Printer& printer = Printer::instance();
    program.startupPrinterIndex = printer.printerIndex();
    program.pdfPrinterFound = false;
    const QStringList names = printer.printers();
    // The first match wins. When none is found, pdfPrinterIndex keeps whatever value it had and
    // only the flag says so.
    const int count = std::min(int(names.size()), PdfPrinterSearchCount);
    for (int i = 0; i < count; ++i)
        if (IsPdfPrinterName(names.at(i))) {
            program.pdfPrinterIndex = i;
            program.pdfPrinterFound = true;
            return;
        }
}

void OpenPdfPrinterOutput(const core::Program& program)
{
    Printer& printer = Printer::instance();
    // When no file exists under the built-in printer's name for this document title, no viewer is
    // tried.
    if (program.pdfChosen && printer.builtInPdfSelected() && platform::Files::exists(Printer::builtInPdfFile(printer.documentTitle())))
        OpenFinishedPdf(Printer::builtInPdfFile(printer.documentTitle()));
    // This runs on every path, whether or not a file was opened.
    printer.setPrinterIndex(program.startupPrinterIndex);
}

} // namespace output
