// The utilities panels filled for the tour: the Parameters table in the viewer, unlocked; a
// small support data file in the file viewer; the Factory's tasks with the demo contest's
// classes listed.
#include "../supportfile/supportfilewriter.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "utilities/fileprintout.h"
#include "utilities/staffpassword.h"
#include "utilities/ui/csvimportpanel.h"
#include "utilities/ui/deploymentpanel.h"
#include "utilities/ui/factorypanel.h"
#include "utilities/ui/fileviewerpanel.h"
#include "utilities/ui/tableviewerpanel.h"
#include "utilities/ui/utilitieswindow.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTextStream>

namespace {

// Fills the panel's named line edit with the staff word and emits returnPressed, so the panel's
// own handler runs as if Enter were pressed. A child with that object name must exist under the
// panel.
void unlock(QWidget* panel, const QString& box)
{
    auto* password = panel->findChild<QLineEdit*>(box);
    password->setText(utilities::StaffWord());
    emit password->returnPressed();
}

} // namespace

// Leaves everything untouched when the utilities screen is not a UtilitiesWindow.
void PrepareUtilitiesShots(core::Screens& screens)
{
    auto* window = qobject_cast<utilities::UtilitiesWindow*>(screens.window(core::UtilitiesScreen));
    if (!window)
        return;
    core::Program& program = screens.program();

    utilities::TableViewerPanel* viewer = window->tableViewerPanel();
    viewer->open();
    viewer->chooseFile(QStringLiteral("Parm1.db"));
    // Choosing the file is not enough to highlight it, so the matching list entry is made current
    // as well, but only when an exact match is listed.
    if (QListWidget* files = viewer->findChild<QListWidget*>(QStringLiteral("files")))
        if (!files->findItems(QStringLiteral("Parm1.db"), Qt::MatchExactly).isEmpty())
            files->setCurrentItem(files->findItems(QStringLiteral("Parm1.db"), Qt::MatchExactly).first());
    // Unlocked after the file is chosen, so the shot shows Parm1.db open for writing.
    unlock(viewer, QStringLiteral("writePassword"));

    // The path keeps its backslashes under the program root and is only turned into a real path by
    // Drives::resolve wherever the disk is touched.
    const QString file = program.paths().root() + QStringLiteral("\\dataxfer\\4HToMarvolen.ebd");
    // The folder has to exist before the support file can be created in it.
    platform::Files::makeFolder(program.paths().root() + QStringLiteral("\\dataxfer"));
    // No encipher is given, so every record is stored as plain Windows-1252 text.
    supportfile::WriteSupportFile(
        platform::Drives::resolve(file),
        {{QStringLiteral("4"), QStringLiteral("ADA"), QStringLiteral("Adams")},
         {QStringLiteral("4"), QStringLiteral("YOR"), QStringLiteral("York")},
         {QStringLiteral("2"), QStringLiteral("ADA0001"), QStringLiteral("Carver"), QStringLiteral("Lena"), QStringLiteral("M"),
          QStringLiteral("12"), QStringLiteral("7")},
         {QStringLiteral("2"), QStringLiteral("ADA0002"), QStringLiteral("Olsen"), QStringLiteral("Ann"), QStringLiteral("J"),
          QStringLiteral("10"), QStringLiteral("5")},
         {QStringLiteral("3"), QStringLiteral("ADA0001"), QStringLiteral("Brandt"), QStringLiteral("Paul"), QString()}});
    // The viewer gets the unresolved path, like the CSV preview below.
    window->fileViewerPanel()->showFile(file);
    window->fileViewerPanel()->open();

    // A spreadsheet export with accented names and one row holding a byte that is not UTF-8:
    // the preview shows the encoding it chose, the offer of the other, and the refused row.
    const QString csv = program.paths().root() + QStringLiteral("\\dataxfer\\members.csv");
    QFile members(platform::Drives::resolve(csv));
    // If the file cannot be opened, the preview is skipped.
    if (members.open(QIODevice::WriteOnly)) {
        // Lines end in CRLF. Each literal is split after a hex escape because the next letter is a
        // hex digit and would otherwise join the escape. The last row's quoted name contains a
        // comma.
        members.write("Key,Last Name,First Name,Age,Grade\r\n"
                      "ADA0003,M\xc3\xbcller,Ren\xc3\xa9" "e,11,6\r\n"
                      "ADA0004,Nu\xc3\xb1" "ez,Jos\xc3\xa9,13,8\r\n"
                      "ADA0005,Dvo\xf8" "ak,Eva,9,4\r\n"
                      "ADA0006,\"O'Neil, Jr.\",Sean,12,7\r\n");
        members.close();
        window->csvImportPanel()->preview(csv);
    }

    window->deploymentPanel()->open();
    // The panel is opened before it is unlocked.
    unlock(window->deploymentPanel(), QStringLiteral("staffPassword"));

    utilities::FactoryPanel* factory = window->factoryPanel();
    unlock(factory, QStringLiteral("staffPassword"));
    if (auto* task = factory->findChild<QRadioButton*>(QStringLiteral("task1")))
        task->click();
    // The first class is selected only when the list has entries.
    if (auto* classes = factory->findChild<QListWidget*>(QStringLiteral("classes")); classes && classes->count() > 0)
        classes->setCurrentRow(0);
}

// The file viewer's printed copy, through the built-in PDF printer, rendered by pdftoppm.
void SaveUtilitiesPrintout(core::Screens& screens, const QString& dir, QTextStream& out)
{
    auto* window = qobject_cast<utilities::UtilitiesWindow*>(screens.window(core::UtilitiesScreen));
    if (!window)
        return;
    platform::Printer& printer = platform::Printer::instance();
    // Printer index 0 is used for the print, and the user's selection is put back at the end
    // whether or not printing succeeded.
    const int selected = printer.printerIndex();
    printer.setPrinterIndex(0);
    if (utilities::PrintFileLines(window->fileViewerPanel()->lines(), printer)) {
        const QString pdf = platform::Drives::resolve(platform::Printer::builtInPdfFile(printer.documentTitle()));
        const QString png = dir + QStringLiteral("/utilities-printout");
        // Page 1 only, at 70 dpi. With -singlefile pdftoppm adds no page number, so the output is
        // the given name plus .png. The exit status is not checked.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                       pdf, png});
        out << png << ".png\n";
    }
    printer.setPrinterIndex(selected);
}
