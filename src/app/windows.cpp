#include "app/windows.h"

#include "archive/ui/archivewindow.h"
#include "core/installpaths.h"
#include "core/program.h"
#include "core/ui/mainwindow.h"
#include "core/ui/progresswindow.h"
#include "core/ui/screens.h"
#include "judging/ui/judgingwindow.h"
#include "output/outputdestination.h"
#include "output/ui/outputdestinationwindow.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/keyedtable.h"
#include "quiz/ui/quizwindow.h"
#include "shooting/ui/shootingwindow.h"
#include "utilities/ui/utilitieswindow.h"

#include <QApplication>

#include <functional>

namespace app {

using platform::Dialogs;

Windows::Windows(core::Screens& screens)
{
    auto keep = [&](int number, QWidget* w) {
        all.emplace_back(w);
        screens.add(number, w);
    };
    // A working window that cannot be made is reported and left out; the run goes on with
    // the others.
    auto make = [&](int number, const std::function<QWidget*()>& create) {
        QString error;
        try {
            keep(number, create());
            return;
        } catch (const platform::StorageError& e) {
            error = e.message();
        } catch (const platform::FileError& e) {
            error = e.message();
        }
        Dialogs::error(error);
    };
    // Set before the main window runs the start-up sequence, whose last step it is.
    core::Program& program = screens.program();
    program.onFindPdfPrinter = [&program] { output::FindPdfPrinter(program); };
    main = new core::MainWindow(screens);
    keep(core::MainScreen, main);
    auto* progress = new core::ProgressWindow;
    keep(core::ProgressScreen, progress);
    screens.program().onSnapshotProgress = [progress](int value, int maximum) { progress->setProgress(value, maximum); };
    make(core::ArchiveScreen, [&] { return new archive::ArchiveWindow(screens); });
    screens.program().onVersionChangeBackup = [&screens] { archive::WriteVersionChangeBackup(screens.program().data()); };
    make(core::JudgingScreen, [&] { return new judging::JudgingWindow(screens); });
    make(core::QuizScreen, [&] { return new quiz::QuizWindow(screens); });
    make(core::UtilitiesScreen, [&] { return new utilities::UtilitiesWindow(screens); });
    make(core::OutputScreen, [&] { return new output::OutputDestinationWindow(screens); });
    // The table upgrade window comes with the upgrades.
    make(core::ShootingScreen, [&] { return new shooting::ShootingWindow(screens); });
}

Windows::~Windows()
{
    // Reverse order: the main window, owner of the run, goes last.
    while (!all.empty())
        all.pop_back();
}

int RunProgram()
{
    const QString notFound = QStringLiteral(
        "Application Base (or networked mapped) Drive Can Not Be Found!\r\rVerify that a full system installation has "
        "been done.  An upgrade executable will not run alone.");
    const std::optional<core::InstallPaths> paths = core::FindBaseFolder();
    if (!paths) {
        Dialogs::error(notFound, Dialogs::Cancel);
        return 1;
    }
    // One exclusive create: two starts at the same moment cannot both pass.
    if (!platform::Files::createExclusive(paths->flagFile())) {
        Dialogs::error(QStringLiteral("This (or another) Halvick Works application has been opened\rlocally (or on the "
                                      "network) by another user!"),
                       Dialogs::Cancel);
        return 1;
    }
    // The flag goes with the run, however the run ends.
    struct FlagFile
    {
        QString path;
        ~FlagFile() { platform::Files::remove(path); }
    } flag{paths->flagFile()};
    int code = 0;
    core::Program program(*paths);
    core::Screens screens(program);
    QString error;
    try {
        Windows windows(screens);
        screens.ShowScreen({core::MainScreen});
        code = QApplication::exec();
        if (!program.closing) {
            program.closing = true;
            screens.ShowScreen({core::MainScreen});
        }
    } catch (const platform::StorageError& e) {
        error = e.message();
    } catch (const platform::FileError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (!error.isEmpty()) {
        Dialogs::error(error);
        code = 1;
    }
    // A run that ended early still goes through the exit sequence, so what it changed reaches Saves.
    if (!program.exited) {
        program.closing = true;
        program.ExitProgram();
    }
    return code;
}

} // namespace app
