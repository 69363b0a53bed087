/*
 * End-to-end tests of the windows and the program entry, each run against a fresh installation
 * from TestEnv whose scripted dialogs record every message and answer from a queue. Some tests
 * build Program, Screens and Windows directly and trigger menu actions by object name. Others call
 * app::RunProgram, which runs its own event loop, so exitWhenReady has to be armed first: it polls
 * for the main window, does the test's work once the start-up tasks are done, and then presses
 * Exit. The checks centre on the run flag file, the progress log's close line, the Saves snapshot
 * written at exit and the upgrade screen's walk through pending table changes.
 */
#include "app/windows.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/mainwindow.h"
#include "core/tablelayouts.h"
#include "core/tableupgrade.h"
#include "core/ui/screens.h"
#include "core/ui/tableupgradewindow.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/runflag.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <map>

namespace {
// Looks an action up by object name anywhere under the window; the result is null when no action
// has that name.
QAction* action(QWidget* window, const char* name)
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

// Once the main window's start-up task has run: does `work` on it, then presses Exit unless
// the work ended the run itself (or asked for its end: `thenExit` false); so a run of the
// program entry ends by itself.
void exitWhenReady(std::function<void(core::MainWindow*)> work = {}, bool thenExit = true)
{
    // The timer has no parent and deletes itself with deleteLater once it finds a ready main
    // window; until then it checks every 20 ms.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, work, thenExit] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<core::MainWindow*>(w);
            // Work waits until the start-up tasks are done, because before that only Exit is
            // enabled.
            if (main && main->startupTasksDone()) {
                poll->stop();
                poll->deleteLater();
                if (work)
                    work(main);
                // When the work already ended the run, as a signal or a sequence error does, Exit
                // is not pressed a second time.
                if (thenExit && !main->program().exited)
                    main->findChild<QAction*>(QStringLiteral("gotoExit"))->trigger();
                return;
            }
        }
    });
    poll->start();
}

// Writes 300 copies of a 20-byte phrase, 6000 bytes in all, that no table reader can accept; a
// failed open fails the test and returns from this helper only.
void writeGarbage(const QString& hostPath)
{
    QFile file(hostPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("not a table at all; ").repeated(300));
}

// Only error dialogs count; a warning or question holding the same text does not.
bool shownError(const platform::ScriptedDialogs& dialogs, const QString& part)
{
    for (const auto& s : dialogs.shown)
        if (s.kind == platform::Dialogs::Kind::Error && s.text.contains(part))
            return true;
    return false;
}

// Checks the screen numbers the walks use. Null means none or more than one is visible, so a match
// also proves the window that was left is now hidden.
QWidget* visibleWindow(core::Screens& screens)
{
    QWidget* found = nullptr;
    for (int n : {1, 3, 4, 5, 6, 9})
        if (screens.window(n) && screens.window(n)->isVisible()) {
            if (found)
                return nullptr; // more than one
            found = screens.window(n);
        }
    return found;
}
// An unreadable or missing file gives an empty array, so a later contains() check fails instead of
// the helper erroring.
QByteArray readHost(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestWindows : public QObject
{
    Q_OBJECT
private slots:
    // On a fresh install the main window gates every item but Exit until its start-up task is
    // done, the Goto actions visit each screen in turn, and Exit from any screen saves the data
    // and hides every window.
    void gotoMenuWalksEveryWindowAndExits()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        core::Program program(paths);
        core::Screens screens(program);
        app::Windows windows(screens);
        screens.ShowScreen({core::MainScreen});
        core::MainWindow* main = windows.main;
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Nebraska    Marvolen 2006  [08-083]  ")));
        QVERIFY(!main->picture().isNull());

        // Until the start-up task has run only Exit is offered.
        QVERIFY(action(main, "gotoExit")->isEnabled());
        QVERIFY(!action(main, "gotoJudging")->isEnabled());
        // Waits up to three times the start-up delay for the task to run.
        QTRY_VERIFY_WITH_TIMEOUT(main->startupTasksDone(), core::MainWindow::StartupTaskDelayMs * 3);
        QVERIFY(action(main, "gotoJudging")->isEnabled());
        QVERIFY(main->windowTitle().endsWith(QStringLiteral("  1")));
        QCOMPARE(env.dialogs.texts(), QStringList()); // a brand-new installation: no version change

        // Each step triggers the action on the window reached by the step before, so every
        // window's Goto menu is exercised, and the walk ends back at the main window.
        const std::pair<const char*, int> walk[] = {{"gotoArchive", 3}, {"gotoJudging", 4}, {"gotoQuiz", 5},
                                                    {"gotoShooting", 9}, {"gotoUtilities", 6}, {"gotoMain", 1}};
        QWidget* current = main;
        for (const auto& [name, number] : walk) {
            action(current, name)->trigger();
            current = visibleWindow(screens);
            QVERIFY2(current == screens.window(number), name);
            QCOMPARE(program.currentScreen, number);
            QVERIFY(current->windowTitle().startsWith(QStringLiteral("Nebraska    Marvolen 2006  [08-083]  ")));
        }

        // The information panels and their Return button.
        action(main, "usingKestrow")->trigger();
        auto* panels = main->panels();
        QCOMPARE(panels->currentWidget(), main->kestrowPanel());
        main->kestrowPanel()->findChild<QPushButton*>(QStringLiteral("returnButton"))->click();
        QCOMPARE(panels->currentWidget()->objectName(), QStringLiteral("picture"));

        // A record added before Exit gives the Saves snapshot something to write, and Team1.db
        // must then exist.
        program.data().AddRecord(core::Team, QStringLiteral("SAVED"));
        action(screens.window(core::QuizScreen), "gotoExit")->trigger();
        QVERIFY(program.exited);
        QVERIFY(!visibleWindow(screens));
        QVERIFY(QFile::exists(env.host(paths.savesFolder() + QStringLiteral("Team1.db"))));
        QCOMPARE(env.dialogs.texts(), QStringList()); // no errors on the way
    }

    // Runs the entry point five times: with no installation (code 1, a Cancel-only error), a
    // normal run, a flag held by a live copy, a flag left by a dead copy, and a progress log with
    // no close line.
    void programEntryGuardsTheInstallation()
    {
        testsupport::TestEnv env;
        // No installation anywhere.
        QCOMPARE(app::RunProgram(), 1);
        QVERIFY(env.dialogs.last().startsWith(QStringLiteral("Application Base (or networked mapped) Drive Can Not Be Found!")));
        QCOMPARE(env.dialogs.shown.last().buttons, platform::Dialogs::Cancel);

        const auto paths = env.install();
        // A run that ends through Exit removes the flag it made; Exit is pressed once the
        // main window is up.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("main")) {
                    QVERIFY(QFile::exists(env.host(paths.flagFile())));
                    w->findChild<QAction*>(QStringLiteral("gotoExit"))->trigger();
                }
        });
        QCOMPARE(app::RunProgram(), 0);
        QVERIFY(!QFile::exists(env.host(paths.flagFile())));
        QVERIFY(QFile::exists(env.host(paths.savesFolder() + QStringLiteral("System.db"))));

        // The flag of a copy that runs: refused, and the flag stays.
        env.dialogs.clear();
        {
            // The taken flag is held for the whole block, so the run started inside it sees
            // another copy running and must leave the flag alone.
            const auto running = platform::RunFlag::take(paths.flagFile(), QStringLiteral("12/10/2026 7:00:00 AM"));
            QCOMPARE(running.outcome, platform::RunFlag::Outcome::Taken);
            QCOMPARE(app::RunProgram(), 1);
            QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral(
                                              "This (or another) Halvick Works application has been opened\rlocally (or "
                                              "on the network) by another user!")});
            QVERIFY(QFile::exists(env.host(paths.flagFile())));
        }

        // A flag that a copy which no longer runs left behind: the start goes on, names that
        // session and asks about its work; No takes the tables from Saves.
        QFile left(env.host(paths.flagFile()));
        QVERIFY(left.open(QIODevice::WriteOnly));
        // The flag written by hand names a host, a process number and a start time, which the
        // start-up message has to repeat.
        left.write(platform::RunFlag::format({QStringLiteral("office"), 99, QStringLiteral("12/9/2026 4:00:00 PM")}));
        left.close();
        env.dialogs.clear();
        env.dialogs.answer(platform::Dialogs::No);
        exitWhenReady();
        QCOMPARE(app::RunProgram(), 0);
        QVERIFY(env.dialogs.texts().first().startsWith(QStringLiteral(
            "Marvolen did not close properly the last time it ran (started 12/9/2026 4:00:00 PM on office, process 99).")));
        QVERIFY(!QFile::exists(env.host(paths.flagFile())));

        // The flag of a crashed run deleted by hand: its progress log, which never reached its
        // close line, still tells.
        QFile log(env.host(paths.progressLog()));
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A log that starts a run and opens a table but never writes its close line counts as a
        // run that did not close properly.
        log.write("Starting Marvolen at 12/9/2026 5:00:00 PM\r\nOpen data table 3 [Smid]\r\n");
        log.close();
        env.dialogs.clear();
        env.dialogs.answer(platform::Dialogs::Yes);
        exitWhenReady();
        QCOMPARE(app::RunProgram(), 0);
        QVERIFY(env.dialogs.texts().first().startsWith(
            QStringLiteral("Marvolen did not close properly the last time it ran (started 12/9/2026 5:00:00 PM).")));
        // That run closed: the next start asks nothing.
        env.dialogs.clear();
        // The run before wrote its close line, so this start shows no dialog at all.
        exitWhenReady();
        QCOMPARE(app::RunProgram(), 0);
        QCOMPARE(env.dialogs.texts(), QStringList());
    }

    // A table damaged in Saves and in the data folder alike is reported with the storage text
    // and stays closed; every window is still made and shown, and the run ends in order.
    void damagedTable_data()
    {
        // One row per table from Syst to LastTable, each named after its slot file.
        QTest::addColumn<int>("table");
        for (int t = core::Syst; t <= core::LastTable; ++t)
            QTest::newRow(qPrintable(core::slotFileName(t))) << t;
    }
    void damagedTable()
    {
        QFETCH(int, table);
        testsupport::TestEnv env;
        const auto paths = env.install();
        const QString file = core::slotFileName(table);
        QVERIFY(platform::Files::makeFolder(paths.savesFolder()));
        // Both the Saves copy and the state folder copy are damaged, so no source for the table
        // can be read.
        writeGarbage(env.host(paths.savesFolder() + file));
        writeGarbage(env.host(paths.stateFolder() + file));
        env.dialogs.clear();

        core::Program program(paths);
        core::Screens screens(program);
        app::Windows windows(screens);
        // Nine windows are made even with a damaged table.
        QCOMPARE(windows.all.size(), size_t(9));
        screens.ShowScreen({core::MainScreen});
        // The start-up tasks are run directly instead of waiting for the main window's timer.
        windows.main->runStartupTasks();
        QVERIFY2(shownError(env.dialogs, file), qPrintable(env.dialogs.texts().join(QLatin1Char('|'))));
        QVERIFY(!program.data().slot(table).table.isOpen());
        QWidget* current = windows.main;
        for (const auto& [name, number] : std::initializer_list<std::pair<const char*, int>>{
                 {"gotoArchive", 3}, {"gotoJudging", 4}, {"gotoQuiz", 5}, {"gotoShooting", 9}, {"gotoUtilities", 6}}) {
            action(current, name)->trigger();
            current = visibleWindow(screens);
            QCOMPARE(current, screens.window(number));
        }
        action(current, "gotoExit")->trigger();
        QVERIFY(program.exited);
        QVERIFY(!visibleWindow(screens));
        QVERIFY(readHost(env.host(paths.progressLog())).contains("Marvolen closed at "));
    }

    // The whole program on a damaged Parm table: the error, the default parameters, an
    // orderly end without the flag file, and a next start that works the same way.
    void damagedParmTableEndToEnd()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // A first clean run creates Saves, so the damage that follows lands on an existing
        // snapshot.
        exitWhenReady();
        QCOMPARE(app::RunProgram(), 0);
        writeGarbage(env.host(paths.savesFolder() + QStringLiteral("Parm1.db")));
        writeGarbage(env.host(paths.stateFolder() + QStringLiteral("Parm1.db")));
        // Two runs show that the damaged table stays as it is: each one reports exactly one error,
        // falls back to the default picture and still ends in order.
        for (int run = 1; run <= 2; ++run) {
            env.dialogs.clear();
            QString picture;
            bool pictureShown = false;
            exitWhenReady([&](core::MainWindow* main) {
                picture = main->program().parameters().picture(1);
                pictureShown = !main->picture().isNull();
            });
            QCOMPARE(app::RunProgram(), 0);
            QCOMPARE(env.dialogs.shown.size(), 1);
            QVERIFY(shownError(env.dialogs, QStringLiteral("Parm1.db")));
            QCOMPARE(picture, QStringLiteral("I1.bmp"));
            QVERIFY(pictureShown);
            QVERIFY(!QFile::exists(env.host(paths.flagFile())));
            QVERIFY(readHost(env.host(paths.progressLog())).contains("Marvolen closed at "));
        }
    }

    // A Saves table that cannot be replaced: the exit says so and offers Retry or Cancel;
    // leaving keeps the previous snapshot whole and the program ends.
    void readOnlySavesTableEndToEnd()
    {
        // A first run saves a Team record, and every Saves file is then recorded byte for byte
        // before Team1.db is made read-only.
        testsupport::TestEnv env;
        const auto paths = env.install();
        exitWhenReady([](core::MainWindow* main) { main->program().data().AddRecord(core::Team, QStringLiteral("OLD")); });
        QCOMPARE(app::RunProgram(), 0);
        const QString saves = env.host(paths.savesFolder());
        const QStringList names = QDir(saves).entryList(QDir::Files);
        QVERIFY(names.contains(QStringLiteral("Team1.db")));
        std::map<QString, QByteArray> before;
        for (const QString& name : names)
            before[name] = readHost(saves + QLatin1Char('/') + name);
        platform::Files::setReadOnly(paths.savesFolder() + QStringLiteral("Team1.db"), true);

        env.dialogs.clear();
        // Two answers are queued: Retry brings a second identical error, and Cancel ends the
        // retries, after which one warning follows.
        env.dialogs.answer(platform::Dialogs::Retry);
        env.dialogs.answer(platform::Dialogs::Cancel);
        exitWhenReady([](core::MainWindow* main) {
            main->program().data().AddRecord(core::Cont, QStringLiteral("NEW"));
            main->program().data().AddRecord(core::Team, QStringLiteral("NEW"));
        });
        QCOMPARE(app::RunProgram(), 0);
        QCOMPARE(env.dialogs.shown.size(), 3);
        for (int i : {0, 1}) {
            QCOMPARE(env.dialogs.shown.at(i).kind, platform::Dialogs::Kind::Error);
            QVERIFY(env.dialogs.shown.at(i).text.contains(QStringLiteral("Saves\\Team1.db")));
            QCOMPARE(env.dialogs.shown.at(i).buttons, platform::Dialogs::Retry | platform::Dialogs::Cancel);
        }
        QCOMPARE(env.dialogs.shown.at(2).kind, platform::Dialogs::Kind::Warning);
        QVERIFY(!QFile::exists(env.host(paths.flagFile())));
        QVERIFY(readHost(env.host(paths.progressLog())).contains("Marvolen closed at "));
        // Even the new Cont record is missing from Saves: no file changes, none is added, and no
        // .part file is left in the state folder, so the earlier snapshot stays whole.
        QCOMPARE(QDir(saves).entryList(QDir::Files), names);
        for (const QString& name : names)
            QVERIFY2(readHost(saves + QLatin1Char('/') + name) == before[name], qPrintable(name));
        const QString state = env.host(paths.stateFolder());
        QCOMPARE(QDir(state).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Saves")}
                                                                              << QStringLiteral("Shells"));
        QCOMPARE(QDir(state).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
    }

    // A logout or shutdown ends the run in order: Saves written, the flag file gone.
    void terminationSignalEndsTheRun()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The work raises SIGTERM itself and thenExit is false, so only the signal may end the
        // run; the next Program must still find the KEPT record.
        exitWhenReady(
            [](core::MainWindow* main) {
                main->program().data().AddRecord(core::Team, QStringLiteral("KEPT"));
                ::raise(SIGTERM);
            },
            false);
        QCOMPARE(app::RunProgram(), 0);
        QVERIFY(!QFile::exists(env.host(paths.flagFile())));
        QVERIFY(readHost(env.host(paths.progressLog())).contains("Marvolen closed at "));
        core::Program next(paths);
        next.RunStartupSequence();
        QVERIFY(next.data().FindRecord(core::Team, QStringLiteral("KEPT")));
    }

    // A scan that loses its place stops the program through the exit sequence.
    void sequenceErrorEndsTheRun()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        bool endedByScan = false;
        // Three keys are added; the scan's first step lands on a record, which is deleted, and the
        // following steps must fail with the sequence error that ends the program.
        exitWhenReady([&](core::MainWindow* main) {
            core::DataMaster& data = main->program().data();
            for (const char* key : {"A", "B", "C"})
                data.AddRecord(core::Team, QString::fromLatin1(key));
            data.BeginScan(core::Team);
            QVERIFY(data.GetNextRec(core::Team));
            data.DeleteRecord(core::Team, data.CurrentKey(core::Team));
            data.GetNextRec(core::Team);
            QVERIFY(!data.GetNextRec(core::Team));
            // Read inside the work, while the run is still going, because the window is hidden and
            // exited is set by the time RunProgram returns.
            endedByScan = main->program().exited && !main->isVisible();
        });
        QCOMPARE(app::RunProgram(), 0);
        QVERIFY(endedByScan);
        QCOMPARE(env.dialogs.texts().last(),
                 QStringLiteral("GetNextRec Sequence Error in File Number [9].  The program will now attempt to close. "
                                "Report the above Sequence and File number to the computer center now! Ignore any "
                                "other errors reported during the closing process."));
        QVERIFY(!QFile::exists(env.host(paths.flagFile())));
        QVERIFY(readHost(env.host(paths.progressLog())).contains("Marvolen closed at "));
        // The Saves snapshot was written: the next start has the scan's deletion.
        core::Program next(paths);
        next.RunStartupSequence();
        QVERIFY(!next.data().FindRecord(core::Team, QStringLiteral("A")));
        QVERIFY(next.data().FindRecord(core::Team, QStringLiteral("C")));
    }

    // A data set three changes behind: the upgrade screen offers each change in turn while the
    // main window is disabled; each pass converts its table, and the check after the last one
    // closes the program, so the next start finds every marker and this version's layouts.
    void upgradeScreenWalksEachPendingChange()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        {
            // A full run in its own scope leaves a complete, closed data set behind before three
            // table changes are undone.
            core::Program p(paths);
            p.RunStartupSequence();
            p.RunStartupTasks();
            p.ExitProgram();
        }
        const QStringList behind = {QStringLiteral("TTeam020806"), QStringLiteral("TCalc020806"),
                                    QStringLiteral("TClas020907")};
        // An empty string from MakeDataSetOlder means the change was undone.
        for (const QString& code : behind)
            QCOMPARE(core::MakeDataSetOlder(paths, code), QString());
        env.dialogs.clear();
        QStringList offered;
        bool mainDisabled = true;
        exitWhenReady(
            [&](core::MainWindow* main) {
                auto* upgrade = qobject_cast<core::TableUpgradeWindow*>(main->screens().window(core::UpgradeScreen));
                QVERIFY(upgrade);
                // At most three passes, so a screen that never clears its pending change cannot
                // loop forever.
                for (int pass = 0; pass < 3 && upgrade->upgradePending(); ++pass) {
                    QVERIFY(upgrade->isVisible());
                    mainDisabled = mainDisabled && !main->isEnabled();
                    offered << upgrade->findChild<QLabel*>(QStringLiteral("upgradeCode"))->text();
                    QVERIFY(upgrade->findChild<QLabel*>(QStringLiteral("upgradeNotice"))
                                ->text()
                                .startsWith(QStringLiteral("Marvolen has detected a table update file! ")));
                    QVERIFY(!upgrade->continueButton()->isEnabled());
                    // Perform disables itself and enables Continue, with the gauge left at 35;
                    // Continue moves on to the next pending change.
                    QTest::mouseClick(upgrade->performButton(), Qt::LeftButton);
                    QVERIFY(!upgrade->performButton()->isEnabled());
                    QVERIFY(upgrade->continueButton()->isEnabled());
                    QCOMPARE(upgrade->gauge()->value(), 35);
                    QTest::mouseClick(upgrade->continueButton(), Qt::LeftButton);
                }
                QVERIFY(main->program().exited);
                QVERIFY(!upgrade->isVisible());
            },
            false);
        QCOMPARE(app::RunProgram(), 0);
        // The changes are offered in this order, not the order in which they were undone.
        QCOMPARE(offered, (QStringList{QStringLiteral("TClas020907"), QStringLiteral("TTeam020806"),
                                       QStringLiteral("TCalc020806")}));
        QVERIFY(mainDisabled);
        QCOMPARE(env.dialogs.texts(), QStringList{core::UpgradesFinishedMessage()});
        QVERIFY(!QFile::exists(env.host(paths.flagFile())));

        // After the walk each change has its marker and its table has this version's field layout,
        // with nothing left pending.
        core::Program next(paths);
        next.RunStartupSequence();
        for (const QString& code : behind) {
            QVERIFY(core::MarkerRecorded(next.data(), code));
            const int table = core::FindTableChange(code)->table;
            QCOMPARE(next.data().slot(table).table.fieldNames(), core::layoutFields(table));
        }
        QVERIFY(!core::PendingTableChange(next.data(), paths));
        next.ExitProgram();
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
