/*
 * Drives the backup and restore panels and their window through Qt Test. The test environment maps
 * drive-style paths onto host folders, records each dialog shown, and answers dialogs from a
 * queue. Each test builds a Fixture, which starts the program, drops the dialogs startup produced
 * and adds team record T01, so every backup has a record line to look for. Tests click widgets by
 * object name through the kit helpers. They then check widget state, the files written under the
 * mapped drives, the texts and buttons of recorded dialogs, and the program's data. Answers queued
 * with dialogs.answer are used in order by the dialogs that follow.
 */
#include "archive/ui/archivewindow.h"
#include "archive/ui/backuppanel.h"
#include "archive/ui/restorepanel.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "panelkit.h"
#include "testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

using platform::Dialogs;

using namespace kit;

namespace {

// Members start in declaration order, which this code needs: paths comes from env and program is
// built on paths, so reordering them would use a member before it is made.
struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};

    Fixture()
    {
        // Startup may show dialogs; clearing them afterwards lets each test compare dialogs.shown
        // against only what its own clicks produced.
        program.RunStartupSequence();
        env.dialogs.clear();
        // T01 with field 1 set to "1" appears in the backup as the text "#T01!1" that
        // hardDiskChoicesWriteTwoFiles searches for.
        program.data().AddRecord(core::Team, QStringLiteral("T01"));
        program.data().WriteField(core::Team, 1, QStringLiteral("1"));
    }
    // Reads a file by its drive-style path through env.host; a missing or unreadable file gives an
    // empty array, so the comparison that uses it fails instead of the test stopping here.
    QByteArray read(const QString& dosPath)
    {
        QFile f(env.host(dosPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QVERIFY inside this void helper only returns from put on failure; the calling test goes on
    // and usually fails again at a later check.
    void put(const QString& dosPath, const QByteArray& bytes)
    {
        QFile f(env.host(dosPath));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies rows that its namesake runs
// once per row.
class TestArchivePanels : public QObject
{
    Q_OBJECT

private slots:
    void backupPanelOpens();
    void hardDiskChoicesWriteTwoFiles_data();
    void hardDiskChoicesWriteTwoFiles();
    void missingMediumRetryAndCancel();
    void nonEmptyMedium();
    void probeLeavesUsersTestFile();
    void restorePanelRestoresAndCloses();
    void clearAndRestoreCancelledChangesNothing();
    void enterMovesFocus();
    void windowMenus();
};

void TestArchivePanels::backupPanelOpens()
{
    Fixture f;
    // The stored last-backup value is shown unchanged on the lastBackup button.
    f.program.data().DefineParameter(QStringLiteral("BackUpDate"), QString(), QStringLiteral("12/1/2026 8:00:00 AM"), 0);
    archive::BackupPanel panel(f.program);
    // All 26 section boxes start checked, yet the backup button stays off until a destination is
    // picked.
    for (int s = 1; s <= 26; ++s)
        QVERIFY(child<QCheckBox>(&panel, QStringLiteral("section%1").arg(s))->isChecked());
    QCOMPARE(child<QCheckBox>(&panel, QStringLiteral("section13"))->text(), QStringLiteral("QB Quizes"));
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("backup"))->isEnabled());
    QVERIFY(child<QListWidget>(&panel, QStringLiteral("fileList"))->isHidden());
    QCOMPARE(child<QPushButton>(&panel, QStringLiteral("lastBackup"))->text(), QStringLiteral("12/1/2026 8:00:00 AM"));
    QCOMPARE(child<QRadioButton>(&panel, QStringLiteral("destination1"))->text(), QStringLiteral("A:\\    [1.44 MB Disk Drive]"));
    QCOMPARE(child<QRadioButton>(&panel, QStringLiteral("destination2"))->text(), QStringLiteral("D:\\    [100 MB Zip Drive]"));
    QCOMPARE(child<QRadioButton>(&panel, QStringLiteral("destination3"))->text(), QStringLiteral("C:\\    [Hard Drive]"));
    QCOMPARE(child<QRadioButton>(&panel, QStringLiteral("destination4"))->text(), QStringLiteral("Marvolen State Folder"));

    // Clear unchecks every box and turns the backup button off; picking a destination turns it
    // back on whether or not any section is checked.
    click(&panel, QStringLiteral("clear"));
    QVERIFY(!child<QCheckBox>(&panel, QStringLiteral("section1"))->isChecked());
    click(&panel, QStringLiteral("destination3"));
    QVERIFY(child<QPushButton>(&panel, QStringLiteral("backup"))->isEnabled());
    click(&panel, QStringLiteral("clear"));
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("backup"))->isEnabled());
    click(&panel, QStringLiteral("selectAll"));
    QVERIFY(child<QCheckBox>(&panel, QStringLiteral("section26"))->isChecked());
}

void TestArchivePanels::hardDiskChoicesWriteTwoFiles_data()
{
    // choice picks destinationN: 3 is the hard drive and 4 the state folder, per the labels
    // checked in backupPanelOpens.
    QTest::addColumn<int>("choice");
    QTest::newRow("hard drive") << 3;
    QTest::newRow("state folder") << 4;
}

void TestArchivePanels::hardDiskChoicesWriteTwoFiles()
{
    QFETCH(int, choice);
    Fixture f;
    f.program.data().DefineParameter(QStringLiteral("BackUpDate"), QString(), QStringLiteral("1/1/2026 1:00:00 AM"), 0);
    archive::BackupPanel panel(f.program);
    click(&panel, QStringLiteral("destination%1").arg(choice));
    click(&panel, QStringLiteral("backup"));
    // Both choices write C:\mvBack.Txt and an identical copy in the state folder; the root file is
    // read first and the copy compared to it byte for byte.
    const QByteArray root = f.read(QStringLiteral("C:\\mvBack.Txt"));
    QVERIFY(root.contains("#T01!1"));
    QCOMPARE(f.read(f.paths.stateFolder() + QStringLiteral("mvBack.Txt")), root);
    // After the backup the button shows this backup's time, replacing the parameter value set
    // above.
    QCOMPARE(child<QPushButton>(&panel, QStringLiteral("lastBackup"))->text(), QStringLiteral("12/10/2026 9:30:15 AM"));
    auto* gauge = child<QProgressBar>(&panel, QStringLiteral("gauge"));
    // A finished run leaves the gauge full and shows no dialog at all.
    QCOMPARE(gauge->value(), gauge->maximum());
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestArchivePanels::missingMediumRetryAndCancel()
{
    Fixture f;
    archive::BackupPanel panel(f.program);
    click(&panel, QStringLiteral("destination1"));
    // The queued answers are used in turn: Retry probes drive A again and fails, then Cancel
    // stops, so the same message is shown twice and no file is written.
    f.env.dialogs.answer(Dialogs::Retry);
    f.env.dialogs.answer(Dialogs::Cancel);
    click(&panel, QStringLiteral("backup"));
    QCOMPARE(f.env.dialogs.texts(), QStringList(2, QStringLiteral("Diskette not found in drive A:\\")));
    QCOMPARE(f.env.dialogs.shown.first().buttons, Dialogs::Cancel | Dialogs::Retry);
    QVERIFY(!QFile::exists(f.env.host(QStringLiteral("A:\\mvBack.Txt"))));

    // With the medium in, the probe passes at once and the backup is written.
    f.env.dialogs.clear();
    // makeDrive creates the host folder for A:, so the next probe finds a medium; the directory
    // listing then shows the probe leaves no file of its own behind.
    f.env.makeDrive(QLatin1Char('A'));
    click(&panel, QStringLiteral("backup"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QVERIFY(f.read(QStringLiteral("A:\\mvBack.Txt")).contains("#T01"));
    QCOMPARE(QDir(f.env.host(QStringLiteral("A:\\"))).entryList(QDir::Files), QStringList{"mvBack.Txt"});
}

void TestArchivePanels::nonEmptyMedium()
{
    Fixture f;
    f.env.makeDrive(QLatin1Char('D'));
    // Two existing files make the medium count as not empty, so the backup lists them instead of
    // writing mvBack.Txt.
    f.put(QStringLiteral("D:\\old.txt"), "12345");
    f.put(QStringLiteral("D:\\photo.jpg"), "1");
    archive::BackupPanel panel(f.program);
    click(&panel, QStringLiteral("destination2"));
    click(&panel, QStringLiteral("backup"));
    auto* list = child<QListWidget>(&panel, QStringLiteral("fileList"));
    QVERIFY(!list->isHidden());
    QCOMPARE(child<QLabel>(&panel, QStringLiteral("fileTitle"))->text(),
             QStringLiteral("File...                           Bytes..."));
    // Each row is the name, then 45 minus three times the name's length in blanks, then the size:
    // old.txt has 7 characters, so 24 blanks come before "5".
    QCOMPARE(items(list), (QStringList{QStringLiteral("old.txt") + QString(45 - 21, QLatin1Char(' ')) + "5",
                                       QStringLiteral("photo.jpg") + QString(45 - 27, QLatin1Char(' ')) + "1"}));
    QVERIFY(!QFile::exists(f.env.host(QStringLiteral("D:\\mvBack.Txt"))));

    // Another medium: Cancel ends, OK probes again and lists the files still there.
    f.env.dialogs.answer(Dialogs::Ok);
    click(&panel, QStringLiteral("exchangeDiskette"));
    // The exchange shows exactly one dialog and leaves both files listed.
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QCOMPARE(items(list).size(), 2);

    // No at the delete prompt keeps the files; OK deletes them and the backup then proceeds, so
    // only mvBack.Txt remains and the list is hidden again.
    f.env.dialogs.answer(Dialogs::No);
    click(&panel, QStringLiteral("deleteFiles"));
    QVERIFY(QFile::exists(f.env.host(QStringLiteral("D:\\old.txt"))));
    f.env.dialogs.answer(Dialogs::Ok);
    click(&panel, QStringLiteral("deleteFiles"));
    QCOMPARE(QDir(f.env.host(QStringLiteral("D:\\"))).entryList(QDir::Files), QStringList{"mvBack.Txt"});
    QVERIFY(list->isHidden());
}

void TestArchivePanels::probeLeavesUsersTestFile()
{
    Fixture f;
    f.env.makeDrive(QLatin1Char('A'));
    // A user's own Test.txt must survive the probe unchanged and is listed like any other file,
    // with 45 minus 24 blanks before its 8 bytes.
    f.put(QStringLiteral("A:\\Test.txt"), "my notes");
    archive::BackupPanel panel(f.program);
    click(&panel, QStringLiteral("destination1"));
    click(&panel, QStringLiteral("backup"));
    QCOMPARE(f.read(QStringLiteral("A:\\Test.txt")), QByteArray("my notes"));
    QCOMPARE(items(child<QListWidget>(&panel, QStringLiteral("fileList"))),
             QStringList{QStringLiteral("Test.txt") + QString(45 - 24, QLatin1Char(' ')) + "8"});
    // QDir::Hidden in the filter also rules out a hidden file left on the medium.
    QCOMPARE(QDir(f.env.host(QStringLiteral("A:\\"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Test.txt"});
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestArchivePanels::restorePanelRestoresAndCloses()
{
    Fixture f;
    int closed = 0;
    // The callback counts how often the panel asks to be closed.
    archive::RestorePanel panel(f.program, [&] { ++closed; });
    // Both buttons start off; choosing a location enables openRestoreFile, while restoreData waits
    // for a file that opens.
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("openRestoreFile"))->isEnabled());
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("restoreData"))->isEnabled());
    QCOMPARE(child<QLabel>(&panel, QStringLiteral("progressLabel"))->text(), QStringLiteral("Progress..."));
    click(&panel, QStringLiteral("location3"));
    click(&panel, QStringLiteral("openRestoreFile"));
    // With no backup file on C: the open fails with a single message and restoring stays off.
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Marvolen Backup File Not Found on C:\\")});
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("restoreData"))->isEnabled());

    // The file holds a header, one section line, one record line and the line "?bad", which the
    // restore counts as corrupt.
    f.put(QStringLiteral("C:\\MVBACK.TXT"), "Nebraska-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM\r\n"
                                             " )JC Teams\r\n)#T02!2\r\n?bad\r\n");
    f.env.dialogs.clear();
    click(&panel, QStringLiteral("openRestoreFile"));
    QCOMPARE(child<QPushButton>(&panel, QStringLiteral("header"))->text(),
             QStringLiteral("Nebraska-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM"));
    QCOMPARE(items(child<QListWidget>(&panel, QStringLiteral("sections"))), QStringList{"JC Teams"});
    QVERIFY(child<QPushButton>(&panel, QStringLiteral("restoreData"))->isEnabled());
    QVERIFY(child<QPushButton>(&panel, QStringLiteral("clearAndRestoreData"))->isEnabled());

    // With no answers queued the confirmation is accepted; restoring then shows the closing
    // notice, beeps once and calls the close callback once.
    click(&panel, QStringLiteral("restoreData"));
    QCOMPARE(f.env.dialogs.texts(),
             (QStringList{QStringLiteral("Confirm Data Restore!"),
                          QStringLiteral("Marvolen will now automatically close.  This process allows for any low level "
                                         "operational parameters that might have been changed during the restore to "
                                         "be re-read and used upon startup.")}));
    QCOMPARE(f.env.dialogs.shown.first().buttons, Dialogs::Ok | Dialogs::Cancel);
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(closed, 1);
    QVERIFY(f.program.data().FindRecord(core::Team, QStringLiteral("T01"))); // merged, not cleared
    QCOMPARE(f.program.data().FindRecord(core::Team, QStringLiteral("T02")), true);
    // The "?bad" line is the one corrupt line reported.
    QCOMPARE(child<QLineEdit>(&panel, QStringLiteral("corruptLines"))->text(), QStringLiteral("1"));
    auto* gauge = child<QProgressBar>(&panel, QStringLiteral("gauge"));
    // The gauge runs over the file's four lines, header included, and ends full.
    QCOMPARE(gauge->maximum(), 4);
    QCOMPARE(gauge->value(), 4);
}

void TestArchivePanels::clearAndRestoreCancelledChangesNothing()
{
    Fixture f;
    int closed = 0;
    archive::RestorePanel panel(f.program, [&] { ++closed; });
    // The backup sits in the state folder this time, which location4 reads instead of C:.
    f.put(f.paths.stateFolder() + QStringLiteral("mvBack.Txt"),
          "Nebraska-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM\r\n )JC Teams\r\n)#T02\r\n");
    click(&panel, QStringLiteral("location4"));
    click(&panel, QStringLiteral("openRestoreFile"));
    // Cancel at the removal warning leaves T01 in place and keeps the panel open.
    f.env.dialogs.answer(Dialogs::Cancel);
    click(&panel, QStringLiteral("clearAndRestoreData"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("Confirm Data REMOVAL and Restore!\rCAUTION - Images and Photos are NOT backed up!")});
    QVERIFY(f.program.data().FindRecord(core::Team, QStringLiteral("T01")));
    QCOMPARE(closed, 0);

    // No answer is queued now, so the warning is accepted: the covered Teams table loses T01, T02
    // is restored and the panel closes once.
    click(&panel, QStringLiteral("clearAndRestoreData"));
    QVERIFY(!f.program.data().FindRecord(core::Team, QStringLiteral("T01")));
    QVERIFY(f.program.data().FindRecord(core::Team, QStringLiteral("T02")));
    QCOMPARE(closed, 1);
}

void TestArchivePanels::enterMovesFocus()
{
    Fixture f;
    archive::BackupPanel panel(f.program);
    // The panel must be shown and exposed before a child can hold keyboard focus.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* first = child<QCheckBox>(&panel, QStringLiteral("section1"));
    first->setFocus();
    // Return moves focus on to another check box instead of toggling the one that has it.
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(first->isChecked()); // Enter does not toggle
    QVERIFY(panel.focusWidget() != first);
    QVERIFY(qobject_cast<QCheckBox*>(panel.focusWidget()));
}

void TestArchivePanels::windowMenus()
{
    Fixture f;
    core::Screens screens(f.program);
    archive::ArchiveWindow window(screens);
    // The window creates no pendingNote label.
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("pendingNote")));
    // The restore and backup actions switch the stacked panels to the matching page.
    window.findChild<QAction*>(QStringLiteral("restoreAction"))->trigger();
    QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(window.restorePanel()));
    window.findChild<QAction*>(QStringLiteral("backupAction"))->trigger();
    QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(window.backupPanel()));
    // Exit on the backup panel returns the window to its picture page without setting the
    // program's closing flag.
    click(window.backupPanel(), QStringLiteral("exit"));
    QCOMPARE(window.panels()->currentWidget()->objectName(), QStringLiteral("picture"));
    QVERIFY(!f.program.closing);
}

// QTEST_MAIN builds the QApplication the widgets need and runs every slot.
QTEST_MAIN(TestArchivePanels)
#include "tst_archivepanels.moc"
