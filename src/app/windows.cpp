/*
 * Starts and runs the program. RunProgram finds the installation and takes the run flag, then
 * builds the Program and Screens and makes every working window. It runs the event loop and sends
 * the run through the exit sequence however it ended. Windows makes each window, registers it with
 * Screens under its screen number and keeps it. It also hooks the program's callbacks for the PDF
 * printer search, snapshot progress, version-change backups and table upgrade checks.
 * TerminationWatch turns SIGTERM, SIGHUP and SIGINT into a call to Exit on the event loop, through
 * a pipe whose read end a socket notifier watches.
 */
#include "app/windows.h"

#include "archive/ui/archivewindow.h"
#include "core/installpaths.h"
#include "core/program.h"
#include "core/ui/mainwindow.h"
#include "core/ui/progresswindow.h"
#include "core/ui/screens.h"
#include "core/ui/tableupgradewindow.h"
#include "judging/ui/judgingwindow.h"
#include "output/outputdestination.h"
#include "output/ui/outputdestinationwindow.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/clock.h"
#include "platform/keyedtable.h"
#include "platform/runflag.h"
#include "quiz/ui/quizwindow.h"
#include "shooting/ui/shootingwindow.h"
#include "utilities/ui/utilitieswindow.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace app {

using platform::Dialogs;

namespace {
// A logout or shutdown ends the run the way "Exit" does, so Saves is written and the flag file
// goes; the handler only wakes the event loop through a pipe.
int terminationPipe[2] = {-1, -1};

// Runs as the signal handler, so it only writes one byte to the pipe. The write end is
// non-blocking, so a full pipe drops the byte and the handler does not block.
extern "C" void onTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

class TerminationWatch
{
public:
    explicit TerminationWatch(core::Screens& screens)
    {
        // If the pipe cannot be made, no notifier and no handlers are set, and the destructor then
        // does nothing.
        if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(terminationPipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &screens, [&screens] {
            // The pipe is drained until a read finds it empty, so signals that arrive together
            // lead to one Exit for that wakeup.
            char byte;
            while (::read(terminationPipe[0], &byte, 1) > 0) {
            }
            screens.Exit();
        });
        // With SA_RESTART, system calls interrupted by one of these signals resume. The handlers
        // in place before are saved so they can be put back.
        struct sigaction action = {};
        action.sa_handler = onTermination;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < SignalCount; ++i)
            sigaction(Signals[i], &action, &m_previous[i]);
    }
    ~TerminationWatch()
    {
        if (!m_notifier)
            return;
        // The previous handlers are restored before the pipe is closed, so no handler is left
        // writing to a closed descriptor.
        for (int i = 0; i < SignalCount; ++i)
            sigaction(Signals[i], &m_previous[i], nullptr);
        m_notifier.reset();
        ::close(terminationPipe[0]);
        ::close(terminationPipe[1]);
        // Marks both ends as closed again after the descriptors are released.
        terminationPipe[0] = terminationPipe[1] = -1;
    }
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

private:
    static constexpr int SignalCount = 3;
    static constexpr int Signals[SignalCount] = {SIGTERM, SIGHUP, SIGINT};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[SignalCount] = {};
};
} // namespace

Windows::Windows(core::Screens& screens)
{
    // Every window made is kept in all and registered with screens under its number.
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
    // The main and progress windows are made without make, so an error in either one is not caught
    // in this constructor.
    main = new core::MainWindow(screens);
    keep(core::MainScreen, main);
    auto* progress = new core::ProgressWindow;
    keep(core::ProgressScreen, progress);
    // Snapshot progress reports go straight to the progress window.
    screens.program().onSnapshotProgress = [progress](int value, int maximum) { progress->setProgress(value, maximum); };
    make(core::ArchiveScreen, [&] { return new archive::ArchiveWindow(screens); });
    // The version-change backup writes the program's data through the archive code.
    screens.program().onVersionChangeBackup = [&screens] { archive::WriteVersionChangeBackup(screens.program().data()); };
    make(core::JudgingScreen, [&] { return new judging::JudgingWindow(screens); });
    make(core::QuizScreen, [&] { return new quiz::QuizWindow(screens); });
    make(core::UtilitiesScreen, [&] { return new utilities::UtilitiesWindow(screens); });
    make(core::OutputScreen, [&] { return new output::OutputDestinationWindow(screens); });
    make(core::UpgradeScreen, [&] {
        auto* upgrade = new core::TableUpgradeWindow(screens);
        // The callback holds a QPointer, so once the upgrade window is gone it does nothing.
        program.onCheckTableUpgrades = [window = QPointer<core::TableUpgradeWindow>(upgrade)] {
            if (window)
                window->CheckTableUpgrades();
        };
        return upgrade;
    });
    make(core::ShootingScreen, [&] { return new shooting::ShootingWindow(screens); });
}

// The main window was kept first, so it sits at the front of all and is removed last.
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
    // Without a base folder, nothing else is opened and the run ends with code 1.
    if (!paths) {
        Dialogs::error(notFound, Dialogs::Cancel);
        return 1;
    }
    const QString anotherUser = QStringLiteral(
        "This (or another) Halvick Works application has been opened\rlocally (or on the network) by another user!");
    // Held for the whole run and removed at its end, however the run ends; a flag that a copy
    // which no longer runs left behind is taken over, and that run's work offered back.
    platform::RunFlag::Result flag = platform::RunFlag::take(paths->flagFile(), platform::Clock::stampNow());
    // Only Taken goes on. Every other outcome shows its message and returns 1 before any Program
    // exists.
    switch (flag.outcome) {
    case platform::RunFlag::Outcome::Taken:
        break;
    case platform::RunFlag::Outcome::Running:
        Dialogs::error(anotherUser, Dialogs::Cancel);
        return 1;
    case platform::RunFlag::Outcome::CannotTell:
        Dialogs::error(anotherUser + QStringLiteral("\r\rThe file ") + paths->flagFile() +
                           QStringLiteral(" marks a copy of Marvolen that was opened (") +
                           flag.left.value_or(platform::RunFlag::Owner()).describe() +
                           QStringLiteral("). Its drive cannot tell whether that copy still runs. If no copy of "
                                          "Marvolen is open on any computer, that copy did not end properly: delete "
                                          "the file and start Marvolen again."),
                       Dialogs::Cancel);
        return 1;
    case platform::RunFlag::Outcome::Failed:
        Dialogs::error(QStringLiteral("The flag file ") + paths->flagFile() +
                           QStringLiteral(" that marks a running copy of Marvolen cannot be made: ") + flag.error,
                       Dialogs::Cancel);
        return 1;
    }
    int code = 0;
    core::Program program(*paths);
    // A session taken over from a flag that was left behind comes first; only without one is the
    // progress log checked.
    if (flag.left)
        program.crashedSession = flag.left;
    // A flag deleted by hand after a crash: the log still shows a run that never closed.
    else if (const auto started = core::ProgressLog::unfinishedRun(paths->progressLog()))
        program.crashedSession = platform::RunFlag::Owner{QString(), 0, *started};
    core::Screens screens(program);
    QString error;
    try {
        // The windows and the watch live only inside the try block. So they are destroyed, the
        // watch first, before any error is shown or the exit sequence runs.
        Windows windows(screens);
        TerminationWatch watch(screens);
        screens.ShowScreen({core::MainScreen});
        code = QApplication::exec();
        // When the event loop returns without closing set, closing is set and the main screen is
        // shown once more, while the windows still exist.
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
    } catch (...) {
        error = QStringLiteral("The program met an error it cannot describe and will close.");
    }
    // Any caught error is shown and makes the exit code 1.
    if (!error.isEmpty()) {
        Dialogs::error(error);
        code = 1;
    }
    // A run that ended early still goes through the exit sequence, so what it changed reaches Saves.
    if (!program.exited) {
        program.closing = true;
        // Runs only when the exit sequence has not already run, so it happens once per run.
        program.ExitProgram();
    }
    return code;
}

} // namespace app
