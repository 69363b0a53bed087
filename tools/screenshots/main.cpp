// marvolen-screenshots DIR: every window and panel of the program, on a fresh installation
// with a small demo data set, saved as PNG files named window-panel.png.
#include "app/windows.h"
#include "judgingdemo.h"
#include "core/installation.h"
#include "core/installpaths.h"
#include "core/program.h"
#include "core/ui/errorguard.h"
#include "core/ui/mainwindow.h"
#include "core/ui/screens.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/shellopen.h"

#include <QDir>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

// Each declaration here and below is a stage of the picture tour that main calls after the windows
// have been toured; every stage writes its PNG files into the same folder and lists them on the
// same stream.
void saveOutputWindows(core::Screens& screens, const QString& dir, QTextStream& out);
void saveReportPages(core::Screens& screens, const QString& dir, QTextStream& out); // reportshots.cpp
void saveUpgradeWindow(core::Screens& screens, const QString& dir, QTextStream& out); // upgradeshots.cpp
void saveGuidanceShots(core::Screens& screens, const QString& dir, QTextStream& out); // guidanceshots.cpp

namespace {

// A few records so lists and counts are not empty.
void addDemoData(core::DataMaster& data)
{
    data.AddRecord(core::Scou, QStringLiteral("ADA"));
    data.WriteField(core::Scou, 1, QStringLiteral("Adams"));
    data.AddRecord(core::Smid, QStringLiteral("ADA0001"));
    data.WriteField(core::Smid, 1, QStringLiteral("Carver"));
    data.WriteField(core::Smid, 2, QStringLiteral("Lena"));
    data.AddRecord(core::Slid, QStringLiteral("ADA0001"));
    data.WriteField(core::Slid, 1, QStringLiteral("Brandt"));
}

// Grabs the widget as it is currently painted and saves it as DIR/name.png, then prints that path
// on its own line, so stdout lists every file in the order it was written. The result of save() is
// not checked, so the path is printed even when writing fails.
void save(QWidget* w, const QString& dir, const QString& name, QTextStream& out)
{
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(file);
    out << file << '\n';
}

} // namespace

void AddQuizDemo(core::Screens& screens);     // quizdemo.cpp
void AddShootingDemo(core::Screens& screens); // shootingdemo.cpp
void PrepareUtilitiesShots(core::Screens& screens); // utilitiesshots.cpp
void SaveUtilitiesPrintout(core::Screens& screens, const QString& dir, QTextStream& out); // utilitiesshots.cpp
void saveSpecialClassScreens(core::Screens& screens, const QString& dir, QTextStream& out); // keepcullquestionsshots.cpp
void saveCardScreens(core::Screens& screens, const QString& dir, QTextStream& out);         // cardshots.cpp
void saveShootingReportPages(core::Screens& screens, const QString& dir, QTextStream& out); // shootingdemo.cpp
void savePublishedPages(core::Screens& screens, const QString& dir, QTextStream& out); // publishshots.cpp

int main(int argc, char** argv)
{
    // Offscreen is the default only when the variable is unset or empty, so a caller can still
    // choose a real display platform; offscreen lets the tour run with no display at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::GuardedApplication application(argc, argv);
    QTextStream out(stdout);
    // mid(1) drops the program name; only the first remaining argument is used and any others are
    // ignored. With no argument the tool prints its usage and exits with code 2.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: marvolen-screenshots DIR\n";
        return 2;
    }
    // The folder is made absolute so every later path printed on stdout is absolute. mkpath
    // creates any missing parents, and its result is not checked.
    const QString dir = QDir(args.first()).absolutePath();
    QDir().mkpath(dir);

    // The temporary folder is deleted when main returns. Pointing the drive root at it makes the
    // installation and every report write inside it rather than to real drives.
    QTemporaryDir drives;
    platform::Drives::setRoot(drives.path());
    platform::ScriptedDialogs dialogs;
    platform::ShellOpen::setRecording(true);
    // The clock is pinned so dates on screen and keys made from today, such as the shooting match
    // key, are the same on every run.
    platform::Clock::pin(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    // An empty string means the installation was created; any other text is printed and the tool
    // exits with code 1.
    const QString error = core::CreateInstallation(QStringLiteral("C:"));
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    core::Program program(*core::FindBaseFolder());
    core::Screens screens(program);
    app::Windows windows(screens);
    // The demo data sets are added in this order because the shooting demo uses counties and 4-H
    // members that the judging demo adds.
    addDemoData(program.data());
    AddJudgingDemo(screens);
    AddQuizDemo(screens);
    AddShootingDemo(screens);
    // Every window as it opens on a 1280x800 screen, the smallest the program is made for.
    for (const auto& owned : windows.all)
        if (auto* window = qobject_cast<core::WorkWindow*>(owned.get()))
            window->fitTo(QRect(0, 0, 1280, 800));
    windows.main->runStartupTasks();
    PrepareUtilitiesShots(screens);

    // Each pair gives a screen number and the file name prefix for its pictures, for example
    // "judging.png" and "judging-<panel>.png".
    const std::pair<int, const char*> order[] = {{core::MainScreen, "main"},         {core::ArchiveScreen, "archive"},
                                                 {core::JudgingScreen, "judging"},   {core::QuizScreen, "quiz"},
                                                 {core::UtilitiesScreen, "utilities"}, {core::ShootingScreen, "shooting"}};
    for (const auto& [number, name] : order) {
        auto* window = qobject_cast<core::WorkWindow*>(screens.window(number));
        screens.ShowScreen({number});
        // processEvents lets the window lay out and paint before it is grabbed; without it the
        // picture may show the previous state.
        QCoreApplication::processEvents();
        save(window, dir, QString::fromLatin1(name), out);
        QStackedWidget* panels = window->panels();
        // Index 0 is the panel shown when the window opens and was saved above under the bare
        // name, so the loop starts at 1. Each further panel is saved under the window name plus
        // the panel's objectName.
        for (int i = 1; i < panels->count(); ++i) {
            panels->setCurrentIndex(i);
            QCoreApplication::processEvents();
            save(window, dir, QString::fromLatin1(name) + QLatin1Char('-') + panels->widget(i)->objectName(), out);
        }
        window->showPicture();
    }
    // These stages run after the window tour, on the state the demos and the tour have left; the
    // shooting report pages, for example, press buttons on panels that AddShootingDemo has already
    // filled.
    saveOutputWindows(screens, dir, out);
    saveReportPages(screens, dir, out);
    saveShootingReportPages(screens, dir, out);
    savePublishedPages(screens, dir, out);
    saveSpecialClassScreens(screens, dir, out);
    saveCardScreens(screens, dir, out);
    saveUpgradeWindow(screens, dir, out);
    SaveUtilitiesPrintout(screens, dir, out);
    saveGuidanceShots(screens, dir, out);
    program.closing = true;
    screens.ShowScreen({core::MainScreen});
    return 0;
}
