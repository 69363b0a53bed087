/*
 * Qt Test cases for the utility helpers: the staff password and its daily code, the count of wrong
 * password entries, the slot number for a table file name, the table viewer's file list, the paged
 * file printout and the check for missing upgrade files. Each data-driven case pairs a _data
 * method, which adds columns and named rows, with a method of the same name that fetches one row
 * per run. The file and upgrade cases build their folders inside a testsupport::TestEnv, and the
 * printout case draws into a platform::PrinterRecorder so that page numbers and positions can be
 * read back.
 */
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printerrecorder.h"
#include "testenv.h"
#include "utilities/deployment.h"
#include "utilities/fileprintout.h"
#include "utilities/staffpassword.h"
#include "utilities/tableviewer.h"

#include <QtTest>

using namespace utilities;
using Outcome = StaffPasswordTries::Outcome;

class TestUtilityTools : public QObject
{
    Q_OBJECT

private slots:
    // Rows for staffPassword: the staff word is accepted in any letter case, and so is the day's
    // code for the date the test uses; the previous day's code, a trailing blank and an empty
    // entry are refused.
    void staffPassword_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        const QDate day(2026, 12, 13);
        QTest::newRow("word") << StaffWord() << true;
        QTest::newRow("word in capitals") << StaffWord().toUpper() << true;
        QTest::newRow("day code") << QStringLiteral("BCBD") << true;
        QTest::newRow("day code small") << QStringLiteral("bcbd") << true;
        QTest::newRow("yesterday's code") << QStringLiteral("BCBC") << false;
        QTest::newRow("word with a blank") << StaffWord() + QLatin1Char(' ') << false;
        QTest::newRow("empty") << QString() << false;
        Q_UNUSED(day);
    }
    void staffPassword()
    {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        // Pins the code for this date before the row's entry is judged, so a failing row can be
        // told apart from a changed day code.
        QCOMPARE(StaffDateCode(QDate(2026, 12, 13)), QStringLiteral("BCBD"));
        QCOMPARE(StaffPasswordAccepted(entry, QDate(2026, 12, 13)), accepted);
    }

    // Three wrong entries, then the next leaving ends the attempt whatever was typed; the
    // count starts again after it. Passing through the empty box counts for nothing.
    void wrongEntriesAreCounted()
    {
        const QDate day(2026, 1, 2);
        StaffPasswordTries tries;
        // Leaving the empty box returns Empty and does not add to the wrong count, so three wrong
        // guesses still follow.
        QCOMPARE(tries.leave(QString(), day), Outcome::Empty);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tries.leave(QStringLiteral("guess"), day), Outcome::Wrong);
        // The fourth leave is refused even though it carries the correct staff word.
        QCOMPARE(tries.leave(StaffWord(), day), Outcome::LockedOut);
        // After the lock-out the wrong count is back at zero, so the day's code on the next leave
        // is accepted.
        QCOMPARE(tries.wrong(), 0);
        QCOMPARE(tries.leave(QStringLiteral("ABAC"), day), Outcome::Accepted);
    }

    // Rows for slotOfAFileName: the match ignores letter case, and an unknown name, a name too
    // short to match and the upgrade's Temp file all give slot 0.
    void slotOfAFileName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("slot");
        QTest::newRow("Parm") << QStringLiteral("Parm1.db") << 6;
        QTest::newRow("System") << QStringLiteral("System.db") << 2;
        QTest::newRow("counties, label SCou") << QStringLiteral("Scou1.db") << 5;
        QTest::newRow("any case") << QStringLiteral("sSCS1.DB") << 24;
        QTest::newRow("upgrade's leftover") << QStringLiteral("Temp1.db") << 0;
        QTest::newRow("short name") << QStringLiteral("Sc1") << 0;
        QTest::newRow("unknown") << QStringLiteral("Zzzz1.db") << 0;
    }
    void slotOfAFileName()
    {
        QFETCH(QString, file);
        QFETCH(int, slot);
        QCOMPARE(SlotForFileName(file), slot);
    }

    void viewerListsTableFilesOnly()
    {
        testsupport::TestEnv env;
        const QString folder = QStringLiteral("C:\\data\\");
        platform::Files::makeFolder(folder);
        // Mixes table files with a text file, a .px file and a second Parm table; only the four
        // names in the expected list may come back, in that order.
        for (const char* name : {"Parm1.db", "System.db", "Temp1.db", "Parm2.db", "Notes.txt", "System.px", "team1.DB"})
            platform::Files::createEmpty(folder + QString::fromLatin1(name));
        QCOMPARE(ViewerFiles(folder), (QStringList{QStringLiteral("Parm1.db"), QStringLiteral("System.db"),
                                                   QStringLiteral("Temp1.db"), QStringLiteral("team1.DB")}));
    }

    void printoutPagesAndCount_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("countLine"); // grid line of "Line Count:"
        QTest::newRow("none") << 0 << 1 << 5;
        QTest::newRow("one") << 1 << 1 << 6;
        QTest::newRow("a full page") << 77 << 2 << 3;   // lines 3..79, the count heads the next page
        QTest::newRow("count fits") << 74 << 1 << 79;
        QTest::newRow("two pages") << 78 << 2 << 6;
    }
    void printoutPagesAndCount()
    {
        QFETCH(int, lines);
        QFETCH(int, pages);
        QFETCH(int, countLine);
        platform::PrinterRecorder printer;
        QStringList text;
        // Each line is numbered with four zero-padded digits, so the first one reads 2~ADA0001~.
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("2~ADA%1~").arg(i, 4, 10, QLatin1Char('0'));
        QVERIFY(PrintFileLines(text, printer));
        QCOMPARE(printer.documents.size(), 1);
        QCOMPARE(printer.documents.first().pages, pages);
        QCOMPARE(printer.strayDrawings, 0);
        // One grid line is a 80th of the portrait height and one column a 80th of its width; the
        // heading starts two columns in.
        const int lineHeight = platform::PrinterRecorder::PortraitHeight / 80;
        const int x = 2 * (platform::PrinterRecorder::PortraitWidth / 80);
        for (int p = 1; p <= pages; ++p) {
            const QStringList page = printer.pageTexts(1, p);
            // Every page, including a page that holds only the count, opens with its own heading
            // for that page number.
            QCOMPARE(page.first(), FilePrintoutHeading(p));
        }
        const auto* heading = printer.find(FilePrintoutHeading(1));
        QCOMPARE(heading->y, 0);
        QCOMPARE(heading->x, x);
        QCOMPARE(heading->font.size, 14);
        QVERIFY(heading->font.bold);
        if (lines > 0) {
            // A printed file line is prefixed by "___  ", so the search needs that prefix.
            const auto* first = printer.find(QStringLiteral("___  2~ADA0001~"));
            QVERIFY(first);
            QCOMPARE(first->y, 3 * lineHeight);
            QCOMPARE(first->font.size, 8);
            QVERIFY(!first->font.bold);
        }
        for (const auto& t : printer.texts)
            QVERIFY2(t.y <= 79 * lineHeight, qPrintable(t.text)); // nothing on the page's lower edge
        const auto* count = printer.find(QStringLiteral("Line Count:  ") + QString::number(lines));
        QVERIFY(count);
        // The count is expected on the last page, at the grid line taken from the row.
        QCOMPARE(count->page, pages);
        QCOMPARE(count->y, countLine * lineHeight);
    }

    void missingUpgradeFiles()
    {
        testsupport::TestEnv env;
        DeploymentFolders folders{QStringLiteral("C:\\m"), QStringLiteral("C:\\s"), QString(), QString()};
        for (const char* f : {"C:\\m\\Changes\\Team.chg", "C:\\m\\Changes\\Clas.chg", "C:\\s\\Changes\\Team.chg",
                              "C:\\m\\State\\Ne.txt"}) {
            // Cutting off the last backslash section leaves the folder, for example C:\m\Changes
            // from C:\m\Changes\Team.chg.
            platform::Files::makeFolder(QString::fromLatin1(f).section(QLatin1Char('\\'), 0, -2));
            platform::Files::createEmpty(QString::fromLatin1(f));
        }
        // The three folders are taken by position from UpgradeFolders, and the expected lists
        // below depend on that order.
        const QList<UpgradeFolder>& all = UpgradeFolders();
        // Team.chg is present in C:\m\Changes, so only Clas.chg is reported missing for the first
        // folder.
        QCOMPARE(MissingUpgradeFiles(folders, all.at(0)), QStringList{QStringLiteral("Clas.chg")});
        QCOMPARE(MissingUpgradeFiles(folders, all.at(1)), QStringList());
        QCOMPARE(MissingUpgradeFiles(folders, all.at(2)), QStringList{QStringLiteral("Ne.txt")});
        QCOMPARE(MissingFileMessage(QStringLiteral("Clas.chg"), all.at(0)),
                 QStringLiteral("File [Clas.chg] Missing from State's Changes Upgrade folder - Process Halted.  Continue?"));
    }
};

QTEST_GUILESS_MAIN(TestUtilityTools)
#include "tst_utilitytools.moc"
