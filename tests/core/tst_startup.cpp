/*
 * Drives Program through whole sessions on the test environment's emulated drives and folders. It
 * checks what each start, start-up task run, mid-session UpdateDisk and exit leaves in the data
 * folder, the Saves snapshot and the progress log. A session always runs in one order: construct
 * Program with the installation paths, call RunStartupSequence before any data() access,
 * optionally RunStartupTasks, then ExitProgram. A Program dropped without ExitProgram has its
 * changes never snapshotted. killedSession goes further, killing a forked child by signal. Boxes
 * answer from a script, and table files are also read straight from disk to compare snapshots by
 * bytes or record count.
 */
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/installation.h"
#include "core/installpaths.h"
#include "core/program.h"
#include "core/tablelayouts.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/keyedtable.h"
#include "platform/runflag.h"
#include "testenv.h"

#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using core::Program;

namespace {
// A file that cannot be opened reads as an empty array, so comparisons and contains() checks see
// no bytes rather than stopping the test.
QByteArray readHost(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One clean run: start-up, start-up tasks, whatever `work` does, exit.
void cleanRun(const core::InstallPaths& paths, const std::function<void(Program&)>& work = {})
{
    // Program is destroyed when this function returns, after ExitProgram, so each call is one
    // complete session.
    Program p(paths);
    p.RunStartupSequence();
    p.RunStartupTasks();
    if (work)
        work(p);
    p.ExitProgram();
}

// Every file of a folder with its bytes, to tell one snapshot from another.
QMap<QString, QByteArray> folderContents(const QString& hostFolder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included and subfolders left out. The QMap keeps names sorted, so two
    // snapshots compare equal exactly when the same names hold the same bytes.
    for (const QString& name : QDir(hostFolder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readHost(hostFolder + QLatin1Char('/') + name));
    return files;
}

void writeGarbage(const QString& hostPath)
{
    QFile file(hostPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The 20-byte text repeated 300 times writes 6000 bytes over the truncated file, which the
    // tests expect to be reported as damaged.
    file.write(QByteArray("not a table at all; ").repeated(300));
}

// The answers of a scripted box, but a Retry box first runs `beforeRetry` (the user
// putting the fault right before pressing Retry).
class FixingDialogs : public platform::ScriptedDialogs
{
public:
    std::function<void()> beforeRetry;
    // The repair runs before the scripted answer is taken, on every box that offers Retry, so the
    // answer already sees the fault put right.
    Button message(Kind kind, const QString& text, Buttons buttons) override
    {
        if ((buttons & Retry) && beforeRetry)
            beforeRetry();
        return ScriptedDialogs::message(kind, text, buttons);
    }
};

// A session killed while it works, in a process of its own so that nothing closes its tables:
// what `work` changed is only in the data folder, and its flag would be left behind.
void killedSession(const core::InstallPaths& paths, const std::function<void(Program&)>& work)
{
    // The child runs start-up and the work, then kills itself with SIGKILL, so neither ExitProgram
    // nor any destructor runs. _exit(3) is reached only if the kill did not end it, and work may
    // kill the child earlier itself.
    const pid_t child = ::fork();
    if (child == 0) {
        Program p(paths);
        p.RunStartupSequence();
        work(p);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    // The parent waits for that child and requires that a signal, not a normal exit, ended it.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
}

// A run flag owner as a crashed run leaves it; its host, process and start text reappear in the
// crash question.
const platform::RunFlag::Owner crashed{QStringLiteral("office"), 4711, QStringLiteral("12/10/2026 8:15:00 AM")};

// Records of a table file read straight from the disk, the way a standard tool would.
int recordsOnDisk(const QString& path)
{
    platform::KeyedTable table;
    table.open(path);
    return table.recordCount();
}

QString parm(Program& p, const QString& name, int field = core::ParmField::Value)
{
    return p.data().FindRecord(core::Parm, name) ? p.data().ReadField(core::Parm, field) : QStringLiteral("<none>");
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void driveScanFindsFirstInstallation()
    {
        testsupport::TestEnv env;
        // With no drives made yet, the scan finds nothing.
        QVERIFY(!core::FindBaseFolder());
        // D: without the maker folder, E: with it: D: wins and its paths lack "\HWK".
        env.makeDrive(QLatin1Char('c'));
        // D: gets only the marker file under the program folder, and that is enough for the scan
        // to choose it over the full installation on E:.
        QVERIFY(platform::Files::makeFolder(QStringLiteral("D:\\Marvolen")));
        platform::Files::createEmpty(QStringLiteral("D:\\Marvolen\\Marvolen.loc"));
        env.install(QStringLiteral("E:"));
        auto found = core::FindBaseFolder();
        QVERIFY(found);
        QCOMPARE(found->drive, QStringLiteral("D:"));
        // The flag file sits at the root of the drive that was found.
        QCOMPARE(found->flagFile(), QStringLiteral("D:\\Openuser.flg"));
        // The marker is found whatever the case of the folders on disk.
        QDir(env.host(QStringLiteral("D:\\"))).rename(QStringLiteral("Marvolen"), QStringLiteral("MARVOLEN"));
        // D: still wins after the folder is renamed to upper case, so the match ignores case.
        QCOMPARE(core::FindBaseFolder()->drive, QStringLiteral("D:"));
        // With the marker gone, D: no longer counts and the scan moves on to E:, whose paths carry
        // the maker folder.
        platform::Files::remove(QStringLiteral("D:\\Marvolen\\Marvolen.loc"));
        found = core::FindBaseFolder();
        QCOMPARE(found->drive, QStringLiteral("E:"));
        QCOMPARE(found->maker, QStringLiteral("\\HWK"));
    }

    void setupRefusesExistingInstallation()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        const QString shell = env.host(paths.shellsFolder() + QStringLiteral("Team1.db"));
        QVERIFY(QFile::exists(shell));
        // The shells folder holds Team1.db but no System.db.
        QVERIFY(!QFile::exists(env.host(paths.shellsFolder() + QStringLiteral("System.db"))));
        // A non-empty result is taken as the refusal. The checks after it show the existing
        // installation is still in place: its menu pictures load and its transfer folder exists.
        // I2 is not among them, matching the missing M2 parameter of a first start.
        QVERIFY(!core::CreateInstallation(QStringLiteral("C:")).isEmpty());
        for (const char* pic : {"I1", "I3", "I4", "I5", "I6", "I7", "I8"})
            QVERIFY(!QImage(env.host(paths.stateFolder() + QString::fromLatin1(pic) + QStringLiteral(".bmp"))).isNull());
        QVERIFY(QFileInfo(env.host(QStringLiteral("C:\\HWK\\dataxfer"))).isDir());
    }

    void firstStartLogAndParameters()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        Program p(paths);
        p.RunStartupSequence();
        // The log is split on CRLF. The last line also ends in CRLF, so the final element is
        // empty, which is why the running message is second from last.
        const QStringList log = QString::fromLocal8Bit(readHost(env.host(paths.progressLog()))).split(QStringLiteral("\r\n"));
        QCOMPARE(log.first(), QStringLiteral("Starting Marvolen at 12/10/2026 9:30:15 AM"));
        QVERIFY(log.contains(QStringLiteral("Open data table 5 [SCou]")));
        // Reading the system parameters must be logged directly after table 30 is opened.
        QCOMPARE(log.indexOf(QStringLiteral("Get system parameters...")),
                 log.indexOf(QStringLiteral("Open data table 30 [Scls]")) + 1);
        QCOMPARE(log.at(log.size() - 2), QStringLiteral("All files and arrays open - Data Master is running..."));

        // Fields are read by their ParmField names and, in two checks, by raw number; every
        // expected value is what a first start writes.
        QCOMPARE(parm(p, QStringLiteral("ZipDrive")), QStringLiteral("D:"));
        QCOMPARE(parm(p, QStringLiteral("ZipDrive"), core::ParmField::Prompt),
                 QStringLiteral("100 MB Zip drive letter (D: E: F: G: etc.)"));
        QCOMPARE(parm(p, QStringLiteral("ZipDrive"), 8), QStringLiteral("H:"));
        QCOMPARE(parm(p, QStringLiteral("FloppyDrive"), core::ParmField::ChoiceCount), QStringLiteral("2"));
        QCOMPARE(parm(p, QStringLiteral("FloppyDrive"), 6), QString());
        QCOMPARE(parm(p, QStringLiteral("VersionNumber")), QStringLiteral("08-083"));
        QCOMPARE(parm(p, QStringLiteral("VersionNumber"), core::ParmField::Kind), QStringLiteral("T"));
        QCOMPARE(parm(p, QStringLiteral("M6")), QStringLiteral("I6.bmp"));
        QCOMPARE(parm(p, QStringLiteral("M6"), core::ParmField::Prompt), QStringLiteral("Menu 6 Image Name"));
        QCOMPARE(parm(p, QStringLiteral("M2")), QStringLiteral("<none>"));
        // A first start counts one access, and BackUpDate has no record until one is written.
        QCOMPARE(parm(p, QStringLiteral("AccessCount")), QStringLiteral("1"));
        QCOMPARE(parm(p, QStringLiteral("BackUpDate")), QStringLiteral("<none>"));
        // Twelve records in total means a first start creates no other parameters.
        QCOMPARE(p.data().RecordCount(core::Parm), 12);
        // A clean first start shows no box at all.
        QCOMPARE(env.dialogs.shown.size(), 0);
        QVERIFY(!p.supportDataPresent);
        p.ExitProgram();
    }

    void changesSurviveCleanExitOnly()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The clean exit of this first session saves both changes.
        cleanRun(paths, [](Program& p) {
            p.data().AddRecord(core::Team, QStringLiteral("KEPT"));
            p.data().FindRecord(core::Parm, QStringLiteral("BackDrive"));
            p.data().WriteField(core::Parm, core::ParmField::Value, QStringLiteral("D:"));
        });
        {
            // Killed: no exit sequence runs.
            Program p(paths);
            p.RunStartupSequence();
            // The next start still sees the first session's parameter and team record.
            QCOMPARE(p.parameters().backDrive, QStringLiteral("D:")); // the user's change survives
            QVERIFY(p.data().FindRecord(core::Team, QStringLiteral("KEPT")));
            // Added in a session that is dropped without ExitProgram, so it is never saved.
            p.data().AddRecord(core::Team, QStringLiteral("LOST"));
        }
        Program p(paths);
        p.RunStartupSequence();
        QVERIFY(p.data().FindRecord(core::Team, QStringLiteral("KEPT")));
        QVERIFY(!p.data().FindRecord(core::Team, QStringLiteral("LOST")));
        // The first run saved a count of 1, and the unsaved run's 2 was dropped, so this start
        // counts 2 again.
        QCOMPARE(parm(p, QStringLiteral("AccessCount")), QStringLiteral("2")); // the killed run was not saved
        p.ExitProgram();
        // The exit leaves no partial copy of Team1.db in Saves.
        QVERIFY(!QFileInfo::exists(env.host(paths.savesFolder()) + QStringLiteral("/Team1.db.part")));
    }

    void accessCountAndVersionCheck()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        int backups = 0;
        // Three clean runs on a new installation: the count follows the run number, the stored
        // version stays current, no box is shown and the backup hook is never called.
        for (int run = 1; run <= 3; ++run) {
            env.dialogs.clear();
            Program p(paths);
            p.onVersionChangeBackup = [&] { ++backups; };
            p.RunStartupSequence();
            p.RunStartupTasks();
            QCOMPARE(p.accessCount, run);
            QVERIFY(p.data().FindRecord(core::Syst, QStringLiteral("Version")));
            QCOMPARE(p.data().ReadField(core::Syst, 1), QStringLiteral("08-083"));
            // A brand-new installation has no older version to announce.
            QCOMPARE(env.dialogs.texts(), QStringList());
            p.ExitProgram();
        }
        QCOMPARE(backups, 0);
        // Another version on the data set is a version change again.
        cleanRun(paths, [](Program& p) {
            p.data().FindRecord(core::Syst, QStringLiteral("Version"));
            p.data().WriteField(core::Syst, 1, QStringLiteral("07-001"));
        });
        env.dialogs.clear();
        Program p(paths);
        p.onVersionChangeBackup = [&] { ++backups; };
        p.RunStartupSequence();
        p.RunStartupTasks();
        // One Information box with the version change message, one beep, and one call of the
        // backup hook.
        QCOMPARE(env.dialogs.texts(), QStringList{p.versionChangeMessage()});
        QCOMPARE(env.dialogs.beeps, 1);
        QCOMPARE(env.dialogs.shown.first().kind, platform::Dialogs::Kind::Information);
        QCOMPARE(backups, 1);
        p.ExitProgram();
    }

    void backupReminder_data()
    {
        QTest::addColumn<QString>("backUpDate");
        QTest::addColumn<bool>("warned");
        QTest::newRow("no record") << "<none>" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("seven days") << "12/3/2026 4:00:00 PM" << false;
        QTest::newRow("eight days") << "12/2/2026 4:00:00 PM" << true;
        QTest::newRow("last year") << "12/31/2025 1:00:00 PM" << true;
    }
    void backupReminder()
    {
        QFETCH(QString, backUpDate);
        QFETCH(bool, warned);
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The first run writes the date; the second run is the one whose boxes are checked, with
        // the dialogs cleared between them.
        cleanRun(paths, [&](Program& p) {
            // Returning here leaves the data set without a BackUpDate record.
            if (backUpDate == QLatin1String("<none>"))
                return;
            p.data().AddRecord(core::Parm, QStringLiteral("BackUpDate"));
            p.data().WriteField(core::Parm, core::ParmField::Value, backUpDate);
        });
        env.dialogs.clear();
        cleanRun(paths);
        QCOMPARE(env.dialogs.texts().contains(QStringLiteral("The Last Backup Of This Data Set Has Exceeded Seven Days!")),
                 warned);
    }

    void missingTableComesBackFromSaves()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The clean run also puts the record into the Saves copy.
        cleanRun(paths, [](Program& p) { p.data().AddRecord(core::Scou, QStringLiteral("ADA")); });
        // Only the working copy is removed.
        QVERIFY(QFile::remove(env.host(paths.stateFolder() + QStringLiteral("Scou1.db"))));
        env.dialogs.clear();
        Program p(paths);
        p.RunStartupSequence();
        // The box announces a new shell, yet the record is found afterwards, so the table came
        // back from its Saves copy.
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Missing Data File [SCou]!  A new shell will be loaded.")});
        QCOMPARE(env.dialogs.beeps, 1);
        QVERIFY(p.data().FindRecord(core::Scou, QStringLiteral("ADA")));
        p.ExitProgram();
    }

    void missingTableWithoutSavesGetsShell()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // Removed straight after installation, before any clean run has written Saves.
        QVERIFY(QFile::remove(env.host(paths.stateFolder() + QStringLiteral("Card1.db"))));
        Program p(paths);
        p.RunStartupSequence();
        // The table comes back empty, with as many fields as its layout.
        QCOMPARE(p.data().RecordCount(core::Card), 0);
        QCOMPARE(p.data().FieldCount(core::Card), int(core::layoutFields(core::Card).size()));
        p.ExitProgram();
    }

    void updateDiskLeavesDataAndSavesEqual()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        Program p(paths);
        p.RunStartupSequence();
        p.data().AddRecord(core::Cont, QStringLiteral("LS121026"));
        p.data().WriteField(core::Cont, 1, QStringLiteral("Livestock"));
        // After a mid-session UpdateDisk the record is found again with its field, and each table
        // file from Syst to LastTable is byte-equal in the data folder and Saves.
        p.UpdateDisk();
        QVERIFY(p.data().FindRecord(core::Cont, QStringLiteral("LS121026")));
        QCOMPARE(p.data().ReadField(core::Cont, 1), QStringLiteral("Livestock"));
        for (int t = core::Syst; t <= core::LastTable; ++t) {
            const QString name = core::slotFileName(t);
            QCOMPARE(readHost(env.host(paths.stateFolder() + name)), readHost(env.host(paths.savesFolder() + name)));
        }
        p.data().WriteField(core::Cont, 1, QStringLiteral("after update")); // tables are open again
        p.ExitProgram();
    }

    void supportDataPresentNeedsAllThree()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // Only two of the three support tables get a record.
        cleanRun(paths, [](Program& p) {
            p.data().AddRecord(core::Smid, QStringLiteral("ADA0001"));
            p.data().AddRecord(core::Scou, QStringLiteral("ADA"));
        });
        {
            Program p(paths);
            p.RunStartupSequence();
            // With two of them filled, the flag stays false.
            QVERIFY(!p.supportDataPresent);
            // The third record, saved by this session's clean exit.
            p.data().AddRecord(core::Slid, QStringLiteral("ADA0001"));
            p.ExitProgram();
        }
        Program p(paths);
        p.RunStartupSequence();
        // The flag is worked out at start-up, so it turns true only at the next start.
        QVERIFY(p.supportDataPresent);
        p.ExitProgram();
    }

    void emptyTablesStayEmptyAcrossRuns()
    {
        // Posting an untouched blank record must not store a record: an empty Smid would
        // otherwise count as support data at the next start.
        testsupport::TestEnv env;
        const auto paths = env.install();
        // Two clean runs with no changes must leave Smid and Team without records.
        cleanRun(paths);
        cleanRun(paths);
        Program p(paths);
        p.RunStartupSequence();
        QCOMPARE(p.data().RecordCount(core::Smid), 0);
        QCOMPARE(p.data().RecordCount(core::Team), 0);
        p.ExitProgram();
    }

    void damagedParmGivesDefaultParameters()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths);
        // Both Parm copies are damaged, so there is no copy to fall back on.
        writeGarbage(env.host(paths.savesFolder() + QStringLiteral("Parm1.db")));
        writeGarbage(env.host(paths.stateFolder() + QStringLiteral("Parm1.db")));
        // Kept to show that the exit leaves the damaged Saves copy untouched.
        const QByteArray damaged = readHost(env.host(paths.savesFolder() + QStringLiteral("Parm1.db")));
        env.dialogs.clear();
        Program p(paths);
        p.RunStartupSequence();
        // One Error box names the file. The table stays closed, and the parameters take their
        // defaults.
        QCOMPARE(env.dialogs.shown.size(), 1);
        QCOMPARE(env.dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
        QVERIFY(env.dialogs.last().contains(QStringLiteral("Parm1.db")));
        QVERIFY(!p.data().slot(core::Parm).table.isOpen());
        QCOMPARE(p.parameters().zipDrive, QStringLiteral("D:"));
        QCOMPARE(p.parameters().backDrive, QStringLiteral("C:"));
        QCOMPARE(p.parameters().floppyDrive, QStringLiteral("A:"));
        QCOMPARE(p.parameters().picture(1), QStringLiteral("I1.bmp"));
        QCOMPARE(p.parameters().picture(8), QStringLiteral("I8.bmp"));
        // With Parm closed, the start-up tasks add no box of their own.
        p.RunStartupTasks();
        QCOMPARE(env.dialogs.shown.size(), 1);
        p.ExitProgram();
        // The damaged copy stays what it was for whoever repairs it.
        QCOMPARE(readHost(env.host(paths.savesFolder() + QStringLiteral("Parm1.db"))), damaged);
    }

    // A Saves copy that cannot be opened never replaces a working copy that can: the working
    // copy is kept and named, the damaged one set aside, and the exit writes a sound copy.
    void damagedSavesCopyKeepsTheWorkingCopy_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("records");
        // Rows cover tables from 30 to 800 records, System.db included.
        QTest::newRow("Team1.db") << int(core::Team) << 500;
        QTest::newRow("Scor1.db") << int(core::Scor) << 800;
        QTest::newRow("Sscs1.db") << int(core::Sscs) << 600;
        QTest::newRow("Cont1.db") << int(core::Cont) << 40;
        QTest::newRow("System.db") << int(core::Syst) << 30;
    }
    void damagedSavesCopyKeepsTheWorkingCopy()
    {
        QFETCH(int, table);
        QFETCH(int, records);
        testsupport::TestEnv env;
        const auto paths = env.install();
        int stored = 0;
        cleanRun(paths, [&](Program& p) {
            // Keys are zero-padded to four digits, so record 7 becomes "R0007".
            for (int i = 0; i < records; ++i)
                p.data().AddRecord(table, QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')));
            // The count is read back from the table, not taken from records.
            stored = p.data().RecordCount(table);
        });
        const QString file = core::slotFileName(table);
        const QString saved = paths.savesFolder() + file;
        // Only the Saves copy is damaged; the working copy is sound.
        writeGarbage(env.host(saved));
        const QByteArray garbage = readHost(env.host(saved));
        env.dialogs.clear();
        {
            Program p(paths);
            p.RunStartupSequence();
            // One Warning names the damaged saved copy and the working copy that was kept, and the
            // table holds every record.
            QCOMPARE(env.dialogs.shown.size(), 1);
            QCOMPARE(env.dialogs.shown.first().kind, platform::Dialogs::Kind::Warning);
            QVERIFY(env.dialogs.last().startsWith(QStringLiteral("The saved copy of the table ") + saved + " is damaged ("));
            QVERIFY(env.dialogs.last().contains(QStringLiteral("The working copy ") + paths.stateFolder() + file +
                                                QStringLiteral(" was kept")));
            QCOMPARE(p.data().RecordCount(table), stored);
            p.ExitProgram();
        }
        // After the exit, the damaged bytes sit unchanged in a Damaged subfolder of the data
        // folder. The Saves copy passes the damage check (an empty result) and holds every record.
        QCOMPARE(readHost(env.host(paths.stateFolder() + QStringLiteral("Damaged\\") + file)), garbage);
        QVERIFY(platform::KeyedTable::fileDamage(saved, true).isEmpty());
        QCOMPARE(recordsOnDisk(saved), stored);
        env.dialogs.clear();
        cleanRun(paths);
        // The next clean run shows no box.
        QCOMPARE(env.dialogs.texts(), QStringList());
    }

    // Both copies damaged: the table is named and stays closed, as before, and the run goes on.
    void bothCopiesDamaged()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths);
        writeGarbage(env.host(paths.savesFolder() + QStringLiteral("Team1.db")));
        writeGarbage(env.host(paths.stateFolder() + QStringLiteral("Team1.db")));
        env.dialogs.clear();
        Program p(paths);
        p.RunStartupSequence();
        // One Error box names Team1.db. Only that table stays closed, and Scor opens as usual.
        QCOMPARE(env.dialogs.shown.size(), 1);
        QCOMPARE(env.dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
        QVERIFY(env.dialogs.last().contains(QStringLiteral("Team1.db")));
        QVERIFY(!p.data().slot(core::Team).table.isOpen());
        QVERIFY(p.data().slot(core::Scor).table.isOpen());
        p.ExitProgram();
    }

    // After a crash the start names the session, checks every working table, and keeps its
    // work on Yes (which becomes the snapshot at once) or takes Saves back on No. A batch that
    // was cut off rolls back whole.
    void crashedSessionIsOfferedBack_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("Yes keeps the typed scores") << true;
        QTest::newRow("No takes Saves back") << false;
    }
    void crashedSessionIsOfferedBack()
    {
        QFETCH(bool, keep);
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The clean run puts SAVED and S001 into Saves.
        cleanRun(paths, [](Program& p) {
            p.data().AddRecord(core::Team, QStringLiteral("SAVED"));
            p.data().AddRecord(core::Scor, QStringLiteral("S001"));
        });
        // The killed session adds TYPED and writes 47 into field 3 of S001 in the working tables.
        // It then opens a batch, merges 3000 records of 200 characters each into Clas and kills
        // itself inside the batch, so the batch never ends.
        killedSession(paths, [](Program& p) {
            p.data().AddRecord(core::Team, QStringLiteral("TYPED"));
            p.data().FindRecord(core::Scor, QStringLiteral("S001"));
            p.data().WriteField(core::Scor, 3, QStringLiteral("47"));
            core::DataMaster::Batch batch(p.data());
            for (int i = 0; i < 3000; ++i)
                p.data().MergeRecord(core::Clas, QStringLiteral("B%1").arg(i), {{1, QString(200, QLatin1Char('x'))}});
            ::kill(::getpid(), SIGKILL); // before the batch is committed
        });
        env.dialogs.clear();
        // The scripted answer to the crash question.
        env.dialogs.answer(keep ? platform::Dialogs::Yes : platform::Dialogs::No);
        Program p(paths);
        // Setting the owner read from the run flag makes this start treat the last run as crashed.
        p.crashedSession = crashed;
        p.RunStartupSequence();
        QCOMPARE(env.dialogs.shown.size(), 1);
        QCOMPARE(env.dialogs.shown.first().buttons, platform::Dialogs::Yes | platform::Dialogs::No);
        // The text must equal crashedSessionQuestion with 29 passed tables and none damaged.
        QCOMPARE(env.dialogs.last(), Program::crashedSessionQuestion(crashed, 29, {}));
        QVERIFY(env.dialogs.last().startsWith(QStringLiteral(
            "Marvolen did not close properly the last time it ran (started 12/10/2026 8:15:00 AM on office, process "
            "4711).\r\rThe tables in the data folder still hold the work of that session: 29 of 29 tables passed")));
        QVERIFY(p.data().FindRecord(core::Team, QStringLiteral("SAVED")));
        // On Yes, TYPED and 47 are kept. On No, the Saves copy comes back, so field 3 is empty.
        QCOMPARE(p.data().FindRecord(core::Team, QStringLiteral("TYPED")), keep);
        QVERIFY(p.data().FindRecord(core::Scor, QStringLiteral("S001")));
        QCOMPARE(p.data().ReadField(core::Scor, 3), keep ? QStringLiteral("47") : QString());
        // Clas is empty in both rows: the cut-off batch of 3000 records is rolled back entirely.
        QCOMPARE(p.data().RecordCount(core::Clas), 0);
        // The kept work is the snapshot already: another crash cannot offer less.
        QCOMPARE(recordsOnDisk(paths.savesFolder() + QStringLiteral("Team1.db")), keep ? 2 : 1);
        p.ExitProgram();
    }

    // A working table that fails the check after a crash is named and taken from Saves; the
    // others are kept.
    void damagedWorkingTableAfterCrash()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths, [](Program& p) { p.data().AddRecord(core::Team, QStringLiteral("SAVED")); });
        killedSession(paths, [](Program& p) {
            p.data().AddRecord(core::Team, QStringLiteral("TYPED"));
            p.data().AddRecord(core::Cont, QStringLiteral("TYPED"));
        });
        // The working Team1.db is damaged after the killed session.
        writeGarbage(env.host(paths.stateFolder() + QStringLiteral("Team1.db")));
        env.dialogs.clear();
        env.dialogs.answer(platform::Dialogs::Yes);
        Program p(paths);
        p.crashedSession = platform::RunFlag::Owner{}; // an empty flag of an earlier version
        p.RunStartupSequence();
        // A default owner gives the wording that the start time is not known.
        QCOMPARE(env.dialogs.shown.size(), 1);
        QVERIFY(env.dialogs.last().startsWith(QStringLiteral(
            "Marvolen did not close properly the last time it ran (its start time is not known).")));
        // 28 of 29 tables pass, and Team1.db is listed as damaged with its reason after the colon.
        QVERIFY(env.dialogs.last().contains(QStringLiteral("28 of 29 tables passed the check.\r\rThese tables are damaged "
                                                           "and will be taken from the Saves folder:\rTeam1.db: ")));
        // Team comes from Saves and loses TYPED, while Cont keeps TYPED because Yes kept the
        // working tables.
        QVERIFY(p.data().FindRecord(core::Team, QStringLiteral("SAVED")));
        QVERIFY(!p.data().FindRecord(core::Team, QStringLiteral("TYPED")));
        QVERIFY(p.data().FindRecord(core::Cont, QStringLiteral("TYPED")));
        p.ExitProgram();
    }

    // A snapshot that cannot be written leaves Saves as it was, whole; Retry after the
    // fault is put right writes the new one.
    void failedSnapshotKeepsSavesWhole_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("leave") << false;
        QTest::newRow("retry after the fault is put right") << true;
    }
    void failedSnapshotKeepsSavesWhole()
    {
        QFETCH(bool, retry);
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths, [](Program& p) {
            p.data().AddRecord(core::Cont, QStringLiteral("OLD"));
            p.data().AddRecord(core::Team, QStringLiteral("OLD"));
        });
        const QString saves = env.host(paths.savesFolder());
        const auto before = folderContents(saves);
        // A read-only Saves/Team1.db makes the exit's snapshot fail when replacing it.
        platform::Files::setReadOnly(paths.savesFolder() + QStringLiteral("Team1.db"), true);

        // This run's boxes are read from this object, not from env.dialogs.
        FixingDialogs dialogs;
        if (retry) {
            // Nothing is queued here; clearing the flag just before Retry is answered makes the
            // second try succeed.
            dialogs.beforeRetry = [&] { platform::Files::setReadOnly(paths.savesFolder() + QStringLiteral("Team1.db"), false); };
        } else {
            dialogs.answer(platform::Dialogs::Retry); // the fault is still there
            // Cancel ends the retries.
            dialogs.answer(platform::Dialogs::Cancel);
        }
        Program p(paths);
        p.RunStartupSequence();
        p.data().AddRecord(core::Cont, QStringLiteral("NEW"));
        p.data().AddRecord(core::Team, QStringLiteral("NEW"));
        p.ExitProgram();

        const QString failure = QStringLiteral("Cannot replace file \"C:\\HWK\\Marvolen\\NE\\Saves\\Team1.db\". The file is read-only.");
        // The first box names the file and offers Retry and Cancel; the joined texts are printed
        // if the check fails.
        QVERIFY2(dialogs.shown.size() >= 1 && dialogs.shown.first().text.startsWith(failure), qPrintable(dialogs.texts().join(QLatin1Char('|'))));
        QCOMPARE(dialogs.shown.first().buttons, platform::Dialogs::Retry | platform::Dialogs::Cancel);
        if (retry) {
            // After the repair, one box in total.
            QCOMPARE(dialogs.shown.size(), 1);
        } else {
            // The same failure shows twice, since the first Retry fails again, then a Warning.
            // Saves is byte-for-byte what it was before the session.
            QCOMPARE(dialogs.shown.size(), 3);
            QCOMPARE(dialogs.shown.at(1).text, dialogs.shown.first().text);
            QCOMPARE(dialogs.shown.at(2).kind, platform::Dialogs::Kind::Warning);
            QCOMPARE(dialogs.shown.at(2).text,
                     QStringLiteral("The Saves folder still holds the tables as they were last saved. The changes made "
                                    "since then are not in it and will be lost at the next start."));
            QCOMPARE(folderContents(saves), before);
        }
        const QString state = env.host(paths.stateFolder());
        // In both rows the exit leaves no Saves.new, no Saves.old and no .part file in the data
        // folder or Saves, and still logs its closing line.
        QVERIFY(!QFileInfo::exists(state + QStringLiteral("/Saves.new")));
        QVERIFY(!QFileInfo::exists(state + QStringLiteral("/Saves.old")));
        for (const QString& folder : {state, saves})
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
        QVERIFY(readHost(env.host(paths.progressLog())).contains("Marvolen closed at "));

        // The next start has one snapshot: both new records or neither.
        platform::Files::setReadOnly(paths.savesFolder() + QStringLiteral("Team1.db"), false);
        Program next(paths);
        next.RunStartupSequence();
        // Cont1.db was writable, yet in the leave row its new record is lost too: the snapshot is
        // all or nothing.
        QCOMPARE(next.data().FindRecord(core::Cont, QStringLiteral("NEW")), retry);
        QCOMPARE(next.data().FindRecord(core::Team, QStringLiteral("NEW")), retry);
        QVERIFY(next.data().FindRecord(core::Team, QStringLiteral("OLD")));
    }

    void snapshotKeepsWhatOnlySavesHolds()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // After this clean run the Saves copy of Card1.db holds KEPT.
        cleanRun(paths, [](Program& p) { p.data().AddRecord(core::Card, QStringLiteral("KEPT")); });
        // A file that is not a table, placed in Saves.
        platform::Files::createEmpty(paths.savesFolder() + QStringLiteral("Notes.txt"));
        // A table that is missing from the data folder and has no shell either.
        QVERIFY(QFile::remove(env.host(paths.shellsFolder() + QStringLiteral("Card1.db"))));
        Program p(paths);
        p.RunStartupSequence();
        // Removing the working Card1.db mid-session leaves the exit nothing to copy for Card.
        QVERIFY(QFile::remove(env.host(paths.stateFolder() + QStringLiteral("Card1.db"))));
        p.ExitProgram();
        // The snapshot keeps the extra file and the Saves copy of Card, whose record the next
        // start still finds.
        QVERIFY(QFile::exists(env.host(paths.savesFolder() + QStringLiteral("Notes.txt"))));
        Program next(paths);
        next.RunStartupSequence();
        QVERIFY(next.data().FindRecord(core::Card, QStringLiteral("KEPT")));
    }

    void updateDiskAfterFailedSnapshotKeepsTheChanges()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths);
        const QString saves = env.host(paths.savesFolder());
        const auto before = folderContents(saves);
        // A read-only Saves/Team1.db and a queued Cancel make UpdateDisk's snapshot fail.
        platform::Files::setReadOnly(paths.savesFolder() + QStringLiteral("Team1.db"), true);
        env.dialogs.answer(platform::Dialogs::Cancel);
        Program p(paths);
        p.RunStartupSequence();
        p.data().AddRecord(core::Team, QStringLiteral("KEPT"));
        p.UpdateDisk();
        // The mid-session wording says the changes are not in Saves yet, rather than lost.
        QCOMPARE(env.dialogs.last(), QStringLiteral("The Saves folder still holds the tables as they were last saved. "
                                                    "The changes made since then are not in it yet."));
        QCOMPARE(folderContents(saves), before);
        // The stale Saves was not copied back over the tables, and they are open again.
        QVERIFY(p.data().FindRecord(core::Team, QStringLiteral("KEPT")));
        // A record added after the failed update is also kept once the exit's snapshot succeeds.
        p.data().AddRecord(core::Team, QStringLiteral("AFTER"));
        platform::Files::setReadOnly(paths.savesFolder() + QStringLiteral("Team1.db"), false);
        p.ExitProgram();
        Program next(paths);
        next.RunStartupSequence();
        QVERIFY(next.data().FindRecord(core::Team, QStringLiteral("KEPT")));
        QVERIFY(next.data().FindRecord(core::Team, QStringLiteral("AFTER")));
    }

    // Whatever point an exit was killed at, the next start begins from one whole snapshot
    // and clears what the exit left behind.
    void interruptedExitRecovers_data()
    {
        QTest::addColumn<QString>("saves");    // what "Saves" holds: old, new or nothing
        QTest::addColumn<bool>("previous");    // "Saves.old" holds the old snapshot
        QTest::addColumn<bool>("staging");     // "Saves.new" holds a partial copy
        QTest::addColumn<QString>("expected"); // the snapshot the start begins from
        // Killed while copying: the old Saves is still in place beside a partial Saves.new.
        QTest::newRow("during the copy") << "old" << false << true << "old";
        // The old Saves is moved to Saves.old with no Saves left, and the partial Saves.new is
        // still not taken.
        QTest::newRow("old snapshot set aside") << "" << true << true << "old";
        // The new Saves is in place and Saves.old is not yet removed, so the new snapshot wins.
        QTest::newRow("new one in place, old not yet removed") << "new" << true << false << "new";
    }
    void interruptedExitRecovers()
    {
        QFETCH(QString, saves);
        QFETCH(bool, previous);
        QFETCH(bool, staging);
        QFETCH(QString, expected);
        testsupport::TestEnv env;
        const auto paths = env.install();
        const QString state = env.host(paths.stateFolder());
        const QString savesHost = state + QStringLiteral("/Saves");
        // The first clean run's Saves holds only OLD, and it is then moved aside as Old.
        cleanRun(paths, [](Program& p) { p.data().AddRecord(core::Team, QStringLiteral("OLD")); });
        QVERIFY(QDir(state).rename(QStringLiteral("Saves"), QStringLiteral("Old")));
        // The second clean run writes a fresh Saves that holds OLD and NEW.
        cleanRun(paths, [](Program& p) { p.data().AddRecord(core::Team, QStringLiteral("NEW")); });
        // A session killed later: its change lives only in the data folder.
        {
            // Dropped without ExitProgram, so KILLED reaches only the working tables.
            Program killed(paths);
            killed.RunStartupSequence();
            killed.data().AddRecord(core::Team, QStringLiteral("KILLED"));
        }
        // The new snapshot is moved aside as New; the folders are then arranged as the row
        // describes.
        QVERIFY(QDir(state).rename(QStringLiteral("Saves"), QStringLiteral("New")));
        if (saves == QLatin1String("old"))
            QVERIFY(QDir(state).rename(QStringLiteral("Old"), QStringLiteral("Saves")));
        if (saves == QLatin1String("new"))
            QVERIFY(QDir(state).rename(QStringLiteral("New"), QStringLiteral("Saves")));
        if (previous)
            QVERIFY(QDir(state).rename(QStringLiteral("Old"), QStringLiteral("Saves.old")));
        // Staging holds a whole Team1.db and a Scor1.db still named .part, as a copy cut off
        // midway.
        if (staging) {
            QVERIFY(QDir(state).mkdir(QStringLiteral("Saves.new")));
            QVERIFY(QFile::copy(state + QStringLiteral("/New/Team1.db"), state + QStringLiteral("/Saves.new/Team1.db")));
            QVERIFY(QFile::copy(state + QStringLiteral("/New/Scor1.db"), state + QStringLiteral("/Saves.new/Scor1.db.part")));
        }
        // Stray pieces of an interrupted copy elsewhere.
        platform::Files::createEmpty(paths.stateFolder() + QStringLiteral("Team1.db.part"));
        // In the row without Saves, no stray piece is planted there.
        if (QFileInfo::exists(savesHost))
            platform::Files::createEmpty(paths.savesFolder() + QStringLiteral("Clas1.db.part"));

        Program p(paths);
        p.RunStartupSequence();
        // Every row loses KILLED and keeps OLD, and NEW is found only where the new snapshot was
        // in place.
        QVERIFY(!p.data().FindRecord(core::Team, QStringLiteral("KILLED")));
        QCOMPARE(p.data().FindRecord(core::Team, QStringLiteral("OLD")), true);
        QCOMPARE(p.data().FindRecord(core::Team, QStringLiteral("NEW")), expected == QLatin1String("new"));
        // Saves is a folder again, and no Saves.new, Saves.old or .part file is left anywhere.
        QVERIFY(QFileInfo(savesHost).isDir());
        QVERIFY(!QFileInfo::exists(state + QStringLiteral("/Saves.new")));
        QVERIFY(!QFileInfo::exists(state + QStringLiteral("/Saves.old")));
        for (const QString& folder : {state, savesHost})
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
        p.ExitProgram();
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
