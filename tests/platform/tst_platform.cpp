/*
 * Checks the platform layer. This covers how Drives maps drive-letter paths onto folders under the
 * test root, the Files copy, attribute and folder helpers, Clock formats, and ScriptedDialogs
 * answering in turn. It also covers KeyedTable storage over SQLite, seeded Random, recorded
 * ShellOpen calls and the all-or-nothing Files::replaceFolder. Most tests construct a local
 * TestEnv before touching drive paths, so every file they make sits under env.root() and goes away
 * with it. clockFormats checks stampNow only after a TestEnv exists, and compares it against a
 * fixed stamp.
 */
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/keyedtable.h"
#include "platform/random.h"
#include "platform/shellopen.h"
#include "testenv.h"

#include <QtTest>

#include <sqlite3.h>

using platform::Drives;
using platform::Files;
using platform::KeyedTable;

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    // resolve matches each existing component without regard to case and uses its on-disk
    // spelling. The drive letter becomes a lower-case folder under the root, so
    // "c:\hwk\marvolen\Ne\New.db" gives root/c/HWK/Marvolen/NE/New.db. New.db does not exist, so
    // it keeps the spelling it was given.
    void pathsResolveWithoutRegardToCase()
    {
        testsupport::TestEnv env;
        // No drive exists until makeFolder creates a path on it. After that, the letter is found
        // in either case.
        QVERIFY(!Drives::exists(QLatin1Char('C')));
        QVERIFY(Files::makeFolder(QStringLiteral("C:\\HWK\\Marvolen\\NE")));
        QVERIFY(Drives::exists(QLatin1Char('c')));
        QCOMPARE(Drives::resolve(QStringLiteral("c:\\hwk\\marvolen\\Ne\\New.db")),
                 env.root() + QStringLiteral("/c/HWK/Marvolen/NE/New.db"));
        // Forward slashes, doubled separators and a trailing separator all collapse to one clean
        // host path.
        QCOMPARE(Drives::resolve(QStringLiteral("C:/HWK//Marvolen/")), env.root() + QStringLiteral("/c/HWK/Marvolen"));
        // A path without a drive letter passes through unchanged.
        QCOMPARE(Drives::resolve(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x"));
        // Once a component is new, the rest keep their spelling.
        QCOMPARE(Drives::resolve(QStringLiteral("C:\\hwk\\Other\\marvolen")),
                 env.root() + QStringLiteral("/c/HWK/Other/marvolen"));
    }

    void copyInBlocks_data()
    {
        QTest::addColumn<int>("size");
        // The sizes sit around one block: an empty file, exactly one block, one byte over, and
        // many blocks with a partial last one.
        QTest::newRow("empty") << 0;
        QTest::newRow("one block") << 8192;
        QTest::newRow("block and one") << 8193;
        QTest::newRow("several") << 50000;
    }
    void copyInBlocks()
    {
        QFETCH(int, size);
        testsupport::TestEnv env;
        env.makeDrive(QLatin1Char('c'));
        QByteArray data(size, '\0');
        // The bytes vary along the file, so a block that is dropped, repeated or misplaced makes
        // the comparison below fail.
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 7 + i / 251);
        QFile src(env.host(QStringLiteral("C:\\src.bin")));
        QVERIFY(src.open(QIODevice::WriteOnly));
        src.write(data);
        src.close();
        Files::makeFolder(QStringLiteral("C:\\Saves"));
        // The source is named in another case than on disk, and the destination is an existing
        // folder. The copy lands as Saves/src.bin, spelled as the source is on disk, which the
        // loop below opens.
        Files::copy(QStringLiteral("C:\\SRC.BIN"), QStringLiteral("C:\\saves")); // a folder takes the source's name
        Files::copyReplacing(QStringLiteral("C:\\src.bin"), QStringLiteral("C:\\Saves\\second.bin"));
        for (const char* name : {"/c/Saves/src.bin", "/c/Saves/second.bin"}) {
            QFile f(env.root() + QString::fromLatin1(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), data);
        }
        // The expected listing holds bare names only, in alphabetical order.
        QCOMPARE(Files::list(QStringLiteral("C:\\Saves")), (QStringList{QStringLiteral("second.bin"), QStringLiteral("src.bin")}));
    }

    void copyFailuresRaiseFileErrors()
    {
        testsupport::TestEnv env;
        env.makeDrive(QLatin1Char('c'));
        // A missing source raises FileError rather than returning a flag.
        QVERIFY_THROWS_EXCEPTION(platform::FileError, Files::copy(QStringLiteral("C:\\none"), QStringLiteral("C:\\x")));
        Files::createEmpty(QStringLiteral("C:\\a"));
        // The destination's parent folders do not exist. The copy raises FileError, and the check
        // after it shows that none of those folders were created.
        QVERIFY_THROWS_EXCEPTION(platform::FileError,
                                 Files::copyReplacing(QStringLiteral("C:\\a"), QStringLiteral("C:\\no\\such\\b")));
        QVERIFY(!QFileInfo::exists(env.root() + QStringLiteral("/c/no")));
    }

    void readOnlyAttribute()
    {
        testsupport::TestEnv env;
        env.makeDrive(QLatin1Char('c'));
        Files::createEmpty(QStringLiteral("C:\\Openuser.flg"));
        Files::setReadOnly(QStringLiteral("C:\\Openuser.flg"), true);
        QVERIFY(Files::isReadOnly(QStringLiteral("C:\\Openuser.flg")));
        // Clearing the attribute lets remove succeed and the file really disappear from the host
        // folder.
        Files::clearReadOnlyAndHidden(QStringLiteral("C:\\Openuser.flg"));
        QVERIFY(!Files::isReadOnly(QStringLiteral("C:\\Openuser.flg")));
        QVERIFY(Files::remove(QStringLiteral("C:\\Openuser.flg")));
        QVERIFY(!QFile::exists(env.root() + QStringLiteral("/c/Openuser.flg")));
    }

    void clockFormats()
    {
        // Dates are formatted month/day/year without leading zeros. Times use a 12-hour clock with
        // seconds, and hour 0 shows as 12 AM.
        QCOMPARE(platform::Clock::shortDate(QDate(2026, 1, 5)), QStringLiteral("1/5/2026"));
        QCOMPARE(platform::Clock::longTime(QTime(0, 5, 9)), QStringLiteral("12:05:09 AM"));
        QCOMPARE(platform::Clock::longTime(QTime(13, 45, 0)), QStringLiteral("1:45:00 PM"));
        // parseShortDate ignores a trailing time, accepts a leading-zero day and a two-digit year,
        // and returns an invalid QDate for text that is not a date.
        QCOMPARE(platform::Clock::parseShortDate(QStringLiteral("12/3/2026 4:00:00 PM")), QDate(2026, 12, 3));
        QCOMPARE(platform::Clock::parseShortDate(QStringLiteral("12/03/26")), QDate(2026, 12, 3));
        QVERIFY(!platform::Clock::parseShortDate(QStringLiteral("yesterday")).isValid());
        testsupport::TestEnv env;
        QCOMPARE(platform::Clock::stampNow(), QStringLiteral("12/10/2026 9:30:15 AM"));
    }

    void scriptedDialogsAnswerInTurn()
    {
        using platform::Dialogs;
        // Answers queued with answer() are consumed one per message. Once the queue is empty, a
        // message returns its first button: OK for confirm, Retry for Retry|Cancel.
        platform::ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::No);
        QVERIFY(!Dialogs::confirm(QStringLiteral("Delete?")));
        QVERIFY(Dialogs::confirm(QStringLiteral("Delete again?"))); // default: the first button, OK
        QCOMPARE(Dialogs::instance().message(Dialogs::Kind::Warning, QStringLiteral("w"), Dialogs::Retry | Dialogs::Cancel),
                 Dialogs::Retry);
        // refuse records its text and counts one beep. texts() lists every message shown, in
        // order.
        Dialogs::refuse(QStringLiteral("Bad entry"));
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Delete?"), QStringLiteral("Delete again?"),
                                               QStringLiteral("w"), QStringLiteral("Bad entry")}));
        QCOMPARE(dialogs.shown.first().buttons, Dialogs::Ok | Dialogs::No);
        QCOMPARE(dialogs.beeps, 1);
    }

    // Any text comes back from the file exactly as it was written, key or field, and a walk
    // over the keys ends: a key read back otherwise makes next() step back onto itself.
    void keyedTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        // Builds a QString from raw UTF-16 code units. This lets rows hold lone or reversed
        // surrogates and an embedded NUL, which a string literal cannot carry intact.
        const auto units = [](std::initializer_list<char16_t> us) {
            return QString(reinterpret_cast<const QChar*>(std::data(us)), qsizetype(us.size()));
        };
        QTest::newRow("leading byte-order mark") << QStringLiteral("\uFEFF001");
        QTest::newRow("byte-order mark alone") << QStringLiteral("\uFEFF");
        QTest::newRow("lone high surrogate") << units({'A', 0xD800});
        QTest::newRow("lone low surrogate") << units({0xDC00, 'B'});
        QTest::newRow("surrogates the wrong way round") << units({0xDC00, 0xD83D});
        QTest::newRow("U+FFFF") << QStringLiteral("A\uFFFF");
        QTest::newRow("above U+FFFF") << QStringLiteral("A\U0001F600");
        QTest::newRow("embedded NUL") << units({'A', 0, 'B'});
    }
    void keyedTextRoundTrips()
    {
        QFETCH(QString, text);
        testsupport::TestEnv env;
        const QString path = env.root() + QStringLiteral("/t.db");
        KeyedTable::createFile(path, QStringLiteral("T"), {QStringLiteral("K"), QStringLiteral("V")});
        {
            KeyedTable t;
            t.open(path);
            t.insert(QStringLiteral("0"));
            t.insert(text);
            // Field 1 is V. Field 0 is the key, as the re-key case in the next test shows.
            t.setValue(1, text);
            t.insert(QStringLiteral("~"));
        }
        KeyedTable t;
        t.open(path);
        QStringList keys;
        // The cap of 10 turns a walk that never ends into a failed count instead of a hung test.
        for (bool ok = t.first(); ok && keys.size() < 10; ok = t.next())
            keys << t.key();
        QCOMPARE(keys.size(), 3);
        QCOMPARE(keys.count(text), 1);
        QVERIFY(t.seek(text));
        QCOMPARE(t.key(), text);
        QCOMPARE(t.value(1), text);
        // Exactly the three inserted rows exist. The odd text neither duplicated nor lost a
        // record.
        QCOMPARE(t.recordCount(), 3);
    }

    // A change that meets no stored row is refused, never dropped in silence. The row here was
    // written by another tool with a byte that is not UTF-8, so its key reads as U+FFFD and no
    // longer names it.
    void keyedChangeOfUnreachableRowRaises_data()
    {
        // The operation number picks the change in the switch below: 0 writes field 1, 1 rewrites
        // the key, and 2 removes the row.
        QTest::addColumn<int>("operation");
        QTest::newRow("write a field") << 0;
        QTest::newRow("re-key") << 1;
        QTest::newRow("remove") << 2;
    }
    void keyedChangeOfUnreachableRowRaises()
    {
        QFETCH(int, operation);
        testsupport::TestEnv env;
        const QString path = env.root() + QStringLiteral("/t.db");
        KeyedTable::createFile(path, QStringLiteral("T"), {QStringLiteral("K"), QStringLiteral("V")});
        // The row is written through SQLite directly because it must hold a key that KeyedTable
        // itself would not produce.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "INSERT INTO T VALUES (CAST(X'41FF' AS TEXT), 'raw')", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        KeyedTable t;
        t.open(path);
        QVERIFY(t.first());
        QCOMPARE(t.key(), QStringLiteral("A\uFFFD"));
        switch (operation) {
        case 0:
            QVERIFY_THROWS_EXCEPTION(platform::StorageError, t.setValue(1, QStringLiteral("changed")));
            break;
        case 1:
            QVERIFY_THROWS_EXCEPTION(platform::StorageError, t.setValue(0, QStringLiteral("B")));
            break;
        default:
            QVERIFY_THROWS_EXCEPTION(platform::StorageError, t.removeCurrent());
        }
        // After the refused change the table is untouched: still one row, with its original value.
        QCOMPARE(t.recordCount(), 1);
        QVERIFY(t.first());
        QCOMPARE(t.value(1), QStringLiteral("raw"));
    }

    void seededRandomRepeats()
    {
        // Seeding again with the same value must replay the same five numbers.
        platform::Random::seed(7);
        QList<int> first;
        for (int i = 0; i < 5; ++i)
            first << platform::Random::below(100);
        platform::Random::seed(7);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(platform::Random::below(100), first[i]);
        // A bound of zero yields 0.
        QCOMPARE(platform::Random::below(0), 0);
    }

    void shellOpenRecords()
    {
        testsupport::TestEnv env;
        // Under TestEnv, open returns true and the path is kept in recorded() for checking.
        QVERIFY(platform::ShellOpen::open(QStringLiteral("C:\\HWK\\TTL.pdf")));
        QCOMPARE(platform::ShellOpen::recorded(), QStringList{QStringLiteral("C:\\HWK\\TTL.pdf")});
    }

    // Snapshot folders: a new folder takes the place of the old one whole, or not at all.
    void replaceFolderWholeOrNotAtAll_data()
    {
        QTest::addColumn<bool>("oldExists");
        QTest::addColumn<bool>("oldReadOnly");
        QTest::newRow("no old folder") << false << false;
        QTest::newRow("old folder replaced") << true << false;
        QTest::newRow("old folder holds a read-only file") << true << true;
    }
    // Staging holds A1 and B1, and the old target holds A1 and C1, with C1 read-only in the third
    // row. On success the target must hold exactly the staged files, C1 gone and staging consumed.
    // On failure the target must hold exactly what it held before, and staging must remain. In
    // every case no Saves.old folder is left.
    void replaceFolderWholeOrNotAtAll()
    {
        QFETCH(bool, oldExists);
        QFETCH(bool, oldReadOnly);
        testsupport::TestEnv env;
        const QString target = QStringLiteral("C:\\D\\Saves\\"), staging = QStringLiteral("C:\\D\\Saves.new\\"),
                      previous = QStringLiteral("C:\\D\\Saves.old\\");
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(Drives::resolve(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        const auto contents = [](const QString& folder) {
            QStringList all;
            QDir dir(Drives::resolve(folder));
            for (const QString& name : dir.entryList(QDir::Files)) {
                QFile f(dir.filePath(name));
                // "?" stands in for a file that cannot be read, so such a file still shows up in
                // the comparison.
                all << name + QLatin1Char('=') + QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
            }
            return all;
        };
        QVERIFY(Files::makeFolder(staging));
        write(staging + QStringLiteral("A1.db"), "new A");
        write(staging + QStringLiteral("B1.db"), "new B");
        if (oldExists) {
            QVERIFY(Files::makeFolder(target));
            write(target + QStringLiteral("A1.db"), "old A");
            write(target + QStringLiteral("C1.db"), "old C");
            Files::setReadOnly(target + QStringLiteral("C1.db"), oldReadOnly);
        }
        // The contents are captured first so the failure path can prove the target was left
        // exactly as it was.
        const QStringList before = contents(target);
        try {
            Files::replaceFolder(staging, target, previous);
            // Reaching this line in the read-only row fails the test, because that row must throw.
            QVERIFY(!oldReadOnly);
            QCOMPARE(contents(target), (QStringList{QStringLiteral("A1.db=new A"), QStringLiteral("B1.db=new B")}));
            QVERIFY(!Files::folderExists(staging));
        } catch (const platform::FileError& e) {
            QVERIFY(oldReadOnly);
            QCOMPARE(e.message(), QStringLiteral("Cannot replace file \"C:\\D\\Saves\\C1.db\". The file is read-only."));
            QCOMPARE(contents(target), before);
            QVERIFY(Files::folderExists(staging));
        }
        QVERIFY(!Files::folderExists(previous));
        QVERIFY(Files::removeFolder(staging));
        QVERIFY(!Files::folderExists(staging));
        // Removing a folder that is already gone still reports success.
        QVERIFY(Files::removeFolder(staging)); // nothing left to remove
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
