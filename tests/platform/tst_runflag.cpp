/*
 * Tests RunFlag, the flag file that keeps a second copy of the program from running. take()
 * returns an outcome, the held flag when taken, and in left the owner parsed from any flag file
 * found already there. The file records the host, process id and start stamp, which parse() reads
 * back. Dropping the held flag removes the file. A file whose holder is gone is taken over,
 * whether that holder ended normally, was killed or the file is simply stale. fork, pipes and
 * waitpid stand in for separate program copies, so this file needs a POSIX system.
 */
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/runflag.h"
#include "testenv.h"

#include <QtTest>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::RunFlag;

namespace {
// Every test first creates C:\HWK, because the flag file lives there.
const QString flagPath = QStringLiteral("C:\\HWK\\Openuser.flg");

// An unreadable or missing file gives empty bytes rather than an error.
QByteArray readHost(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Blocks until the other end of the pipe is closed or written.
void waitOn(int fd)
{
    char byte;
    // read returns at the first byte or at end of file. End of file comes only once every write
    // end is closed, which is why the children close their copies of the write ends.
    [[maybe_unused]] const ssize_t n = ::read(fd, &byte, 1);
}
} // namespace

class TestRunFlag : public QObject
{
    Q_OBJECT
private slots:
    // A running copy's flag refuses the next; its end removes the flag, and the next start takes it.
    void runningCopyHoldsTheFlag()
    {
        testsupport::TestEnv env;
        QVERIFY(platform::Files::makeFolder(QStringLiteral("C:\\HWK")));
        auto first = RunFlag::take(flagPath, QStringLiteral("12/13/2026 9:00:00 AM"));
        QCOMPARE(first.outcome, RunFlag::Outcome::Taken);
        QVERIFY(!first.left);
        // The flag file is parsed straight from the host file, so the stored stamp and this
        // process's id are checked as written on disk.
        const RunFlag::Owner stored = RunFlag::parse(readHost(env.host(flagPath)));
        QCOMPARE(stored.started, QStringLiteral("12/13/2026 9:00:00 AM"));
        QCOMPARE(stored.process, qint64(::getpid()));

        // The path is spelled in another case, yet it reaches the same flag. The second take
        // reports Running, holds nothing and leaves the file unchanged.
        const auto second = RunFlag::take(QStringLiteral("c:\\hwk\\openuser.flg"), QStringLiteral("later"));
        QCOMPARE(second.outcome, RunFlag::Outcome::Running);
        QVERIFY(!second.flag);
        QCOMPARE(second.left->started, QStringLiteral("12/13/2026 9:00:00 AM"));
        QCOMPARE(RunFlag::parse(readHost(env.host(flagPath))).started, QStringLiteral("12/13/2026 9:00:00 AM"));

        // Resetting the held flag deletes the file. A later take then finds no owner, and the
        // folder holds only the flag, with no helper files left behind.
        first.flag.reset();
        QVERIFY(!QFile::exists(env.host(flagPath)));
        const auto third = RunFlag::take(flagPath, QStringLiteral("again"));
        QCOMPARE(third.outcome, RunFlag::Outcome::Taken);
        QVERIFY(!third.left);
        QCOMPARE(QDir(env.host(QStringLiteral("C:\\HWK"))).entryList(QDir::Files), QStringList{"Openuser.flg"});
    }

    // A flag nobody holds was left by a copy that died: it is taken over and says who left it.
    void flagOfADeadCopyIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("started");
        QTest::newRow("written by this version") << QByteArray("host=office\nprocess=77\nstarted=12/12/2026 8:01:02 AM\n")
                                                 << "12/12/2026 8:01:02 AM";
        // An empty file yields an owner whose known() is false and whose started stamp is empty.
        QTest::newRow("empty, from an earlier version") << QByteArray() << "";
    }
    void flagOfADeadCopyIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, started);
        testsupport::TestEnv env;
        QVERIFY(platform::Files::makeFolder(QStringLiteral("C:\\HWK")));
        QFile file(env.host(flagPath));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        auto taken = RunFlag::take(flagPath, QStringLiteral("now"));
        QCOMPARE(taken.outcome, RunFlag::Outcome::Taken);
        QVERIFY(taken.left);
        QCOMPARE(taken.left->started, started);
        QCOMPARE(taken.left->known(), !started.isEmpty());
        QCOMPARE(RunFlag::parse(readHost(env.host(flagPath))).started, QStringLiteral("now"));
        // The take-over itself holds the flag, so a further take reports Running.
        QCOMPARE(RunFlag::take(flagPath, QStringLiteral("x")).outcome, RunFlag::Outcome::Running);
    }

    // A copy that is killed leaves its flag, and its lock goes with it.
    void killedCopyLeavesAFlagThatIsTakenOver()
    {
        testsupport::TestEnv env;
        QVERIFY(platform::Files::makeFolder(QStringLiteral("C:\\HWK")));
        // The child takes the flag and kills itself with SIGKILL, so no destructor runs and the
        // file stays on disk.
        const pid_t child = ::fork();
        if (child == 0) {
            auto held = RunFlag::take(flagPath, QStringLiteral("killed run"));
            ::kill(::getpid(), SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // WIFSIGNALED confirms the child died from the signal rather than by exiting.
        QVERIFY(WIFSIGNALED(status));
        QVERIFY(QFile::exists(env.host(flagPath)));
        const auto next = RunFlag::take(flagPath, QStringLiteral("next run"));
        QCOMPARE(next.outcome, RunFlag::Outcome::Taken);
        // The take-over reports the stamp and process id that the killed child wrote.
        QCOMPARE(next.left->started, QStringLiteral("killed run"));
        QCOMPARE(next.left->process, qint64(child));
    }

    // Two copies started at the same moment, a hundred times: exactly one runs each time,
    // whether the flag was absent or left by a dead copy.
    void simultaneousStartsLetOneRun()
    {
        testsupport::TestEnv env;
        QVERIFY(platform::Files::makeFolder(QStringLiteral("C:\\HWK")));
        const QString host = env.host(flagPath);
        for (int round = 0; round < 100; ++round) {
            // Odd rounds start with an empty stale flag file, and even rounds with none.
            if (round % 2 == 1) {
                QFile stale(host);
                QVERIFY(stale.open(QIODevice::WriteOnly));
            }
            // go releases both children at once, results carries one outcome byte from each, and
            // hold keeps the winner holding its flag until both have tried.
            int go[2], results[2], hold[2];
            QVERIFY(::pipe(go) == 0 && ::pipe(results) == 0 && ::pipe(hold) == 0);
            pid_t children[2];
            for (pid_t& child : children) {
                child = ::fork();
                if (child == 0) {
                    ::close(go[1]);
                    ::close(hold[1]);
                    waitOn(go[0]);
                    auto result = RunFlag::take(flagPath, QStringLiteral("race"));
                    // Any outcome other than Taken or Running sends '?', which cannot sort into
                    // "RT".
                    const char outcome = result.outcome == RunFlag::Outcome::Taken     ? 'T'
                                         : result.outcome == RunFlag::Outcome::Running ? 'R'
                                                                                       : '?';
                    [[maybe_unused]] const ssize_t n = ::write(results[1], &outcome, 1);
                    // Without this wait the winner could release before the loser tried, and both
                    // would report Taken.
                    waitOn(hold[0]); // the flag is held until both have tried
                    result.flag.reset();
                    ::_exit(0);
                }
            }
            ::close(go[0]);
            ::close(go[1]); // both start now
            // Two bytes are read before hold is closed, so neither child releases until both
            // outcomes are in.
            QByteArray outcomes;
            for (int i = 0; i < 2; ++i) {
                char c = 0;
                QCOMPARE(::read(results[0], &c, 1), ssize_t(1));
                outcomes += c;
            }
            ::close(hold[1]);
            for (pid_t child : children)
                ::waitpid(child, nullptr, 0);
            ::close(hold[0]);
            ::close(results[0]);
            ::close(results[1]);
            // Sorting makes the check independent of which child won.
            std::sort(outcomes.begin(), outcomes.end());
            QCOMPARE(outcomes, QByteArray("RT"));
            // The file must be gone before the next round, which expects either no flag or a stale
            // one.
            QVERIFY2(!QFile::exists(host), "the copy that ran removed its flag");
        }
    }
};

QTEST_GUILESS_MAIN(TestRunFlag)
#include "tst_runflag.moc"
