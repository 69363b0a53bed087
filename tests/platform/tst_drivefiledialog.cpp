/*
 * Drives DriveFileDialog the way a user would. Before each test, init builds a fresh TestEnv with
 * drives C: and E:, a few empty CSV files and an old subfolder. Each test then types into the
 * file-name box, clicks Open or Up, or clicks a place, and checks the folder shown, the chosen
 * files and any refusal message recorded by the scripted dialogs. Child widgets are found by
 * object name, so the tests rely on the names lookIn, fileName, open, up and places. typedNames is
 * table driven: each row gives the typed text, the expected choice, the folder shown afterwards
 * and whether a not-found message is expected.
 */
#include "platform/drivefiledialog.h"
#include "platform/drives.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using platform::DriveFileDialog;

// The file chooser driven as a user drives it: typed names, the places, Up and Open.
class TestDriveFileDialog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so no test sees files or
    // dialog texts left by another.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_env->makeDrive(QLatin1Char('C'));
        m_env->makeDrive(QLatin1Char('E'));
        // The drives are made first because host() maps drive paths onto them. mkpath also creates
        // C:\HWK\dataxfer, the start folder that every dialog below uses.
        QDir().mkpath(m_env->host(QStringLiteral("C:\\HWK\\dataxfer\\old")));
        QDir().mkpath(m_env->host(QStringLiteral("E:\\Exports")));
        for (const char* file : {"C:\\HWK\\dataxfer\\counties.csv", "C:\\HWK\\dataxfer\\leaders.csv",
                                 "E:\\Exports\\members.csv"}) {
            // Opening for writing creates each file empty. The tests only need the files to exist,
            // and the QFile closes when it leaves the loop body.
            QFile f(m_env->host(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    // Dropping the environment here means the next init always starts from nothing.
    void cleanup() { m_env.reset(); }

    void opensInItsDriveFolderWithTheDrivesAsPlaces();
    void typedNames_data();
    void typedNames();
    void placesAndUpStayOnTheDrives();
    void aMissingFolderOpensTheNearestAbove();
    void severalFiles();

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
};

namespace {
// Reads the folder the dialog shows. findChild returns null if no line edit has this name, so
// renaming the widget breaks every test that calls this.
QString LookIn(const DriveFileDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("lookIn"))->text();
}
// Setting the text directly skips key events. The click then runs the same handling as pressing
// Open.
void Type(DriveFileDialog& d, const QString& text)
{
    d.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(text);
    d.findChild<QPushButton*>(QStringLiteral("open"))->click();
}
} // namespace

void TestDriveFileDialog::opensInItsDriveFolderWithTheDrivesAsPlaces()
{
    // The filter string holds two filters separated by ";;", as Qt file dialogs expect.
    DriveFileDialog d(QStringLiteral("Choose CSV File..."), QStringLiteral("C:\\HWK\\dataxfer"),
                      QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Choose CSV File..."));
    QCOMPARE(LookIn(d), QStringLiteral("C:\\HWK\\dataxfer"));
    auto* places = d.findChild<QListWidget*>(QStringLiteral("places"));
    QStringList names;
    for (int i = 0; i < places->count(); ++i)
        names << places->item(i)->text();
    // The places list holds exactly the drives made in init, in letter order, and nothing else.
    QCOMPARE(names, (QStringList{"C:", "E:"}));
    // The current place follows the drive of the start folder.
    QCOMPARE(places->currentItem()->text(), QStringLiteral("C:"));
}

void TestDriveFileDialog::typedNames_data()
{
    QTest::addColumn<QString>("typed");
    // Each row lists the typed text, then the expected chosenFile(), then the folder shown, then
    // whether a not-found message is expected.
    QTest::addColumn<QString>("chosen"); // empty: nothing chosen
    QTest::addColumn<QString>("lookIn"); // the folder shown afterwards
    QTest::addColumn<bool>("refused");
    const QString here = QStringLiteral("C:\\HWK\\dataxfer");
    QTest::newRow("drive path") << "C:\\HWK\\dataxfer\\counties.csv" << "C:\\HWK\\dataxfer\\counties.csv" << here
                                << false;
    // The expected choice keeps the on-disk spelling, so lower-case drive letters, mixed case and
    // forward slashes must all resolve to the same file.
    QTest::newRow("drive path in another case, slashes") << "c:/hwk/DATAXFER/Counties.csv"
                                                         << "C:\\HWK\\dataxfer\\counties.csv" << here << false;
    QTest::newRow("another drive") << "E:\\Exports\\members.csv" << "E:\\Exports\\members.csv" << here << false;
    // A bare name resolves against the folder being shown.
    QTest::newRow("name in the folder") << "counties.csv" << "C:\\HWK\\dataxfer\\counties.csv" << here << false;
    // Typing a folder moves to it instead of choosing it. Nothing is chosen and no message
    // appears.
    QTest::newRow("folder by drive path") << "E:\\Exports" << "" << "E:\\Exports" << false;
    QTest::newRow("folder by name") << "old" << "" << "C:\\HWK\\dataxfer\\old" << false;
    // A missing file or drive leaves the folder unchanged and records exactly one message.
    QTest::newRow("no such file") << "C:\\HWK\\dataxfer\\county.csv" << "" << here << true;
    QTest::newRow("no such drive") << "Q:\\data.csv" << "" << here << true;
}

void TestDriveFileDialog::typedNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, lookIn);
    QFETCH(bool, refused);
    DriveFileDialog d(QStringLiteral("Choose CSV File..."), QStringLiteral("C:\\HWK\\dataxfer"),
                      QStringLiteral("CSV files (*.csv *.txt)"));
    Type(d, typed);
    QCOMPARE(d.chosenFile(), chosen);
    // The dialog is never exec'd. Its result therefore stays Rejected unless a file was accepted.
    QCOMPARE(d.result(), chosen.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(LookIn(d), lookIn);
    // The expected text comes from fileNotFoundMessage itself, so the test checks that the message
    // appears without fixing its wording.
    QCOMPARE(m_env->dialogs.texts(), refused ? QStringList{d.fileNotFoundMessage(typed)} : QStringList());
}

void TestDriveFileDialog::placesAndUpStayOnTheDrives()
{
    DriveFileDialog d(QStringLiteral("Locate"), QStringLiteral("C:\\HWK\\dataxfer"), QStringLiteral("All files (*)"));
    auto* up = d.findChild<QToolButton*>(QStringLiteral("up"));
    // Each Up climbs one level: C:\HWK\dataxfer to C:\HWK, then to C:\.
    up->click();
    QCOMPARE(LookIn(d), QStringLiteral("C:\\HWK"));
    up->click();
    QCOMPARE(LookIn(d), QStringLiteral("C:\\"));
    up->click(); // the drives root above is the program's own, not a place to go
    QCOMPARE(LookIn(d), QStringLiteral("C:\\"));
    auto* places = d.findChild<QListWidget*>(QStringLiteral("places"));
    // itemClicked is emitted directly because a list item has no click method. Row 1 is E:, given
    // the order checked in the first test.
    emit places->itemClicked(places->item(1));
    QCOMPARE(LookIn(d), QStringLiteral("E:\\"));
}

void TestDriveFileDialog::aMissingFolderOpensTheNearestAbove()
{
    // C:\HWK exists but nothing\here does not, so the dialog opens at the deepest folder on the
    // path that exists.
    DriveFileDialog d(QStringLiteral("Locate"), QStringLiteral("C:\\HWK\\nothing\\here"), QStringLiteral("All files (*)"));
    QCOMPARE(LookIn(d), QStringLiteral("C:\\HWK"));
    DriveFileDialog noDrive(QStringLiteral("Locate"), QStringLiteral("Q:\\HWK"), QStringLiteral("All files (*)"));
    // With no Q: drive there is no ancestor to fall back on, and the dialog opens at C:\.
    QCOMPARE(LookIn(noDrive), QStringLiteral("C:\\"));
}

void TestDriveFileDialog::severalFiles()
{
    DriveFileDialog d(QStringLiteral("Read Scanned Cards"), QStringLiteral("C:\\HWK\\dataxfer"),
                      QStringLiteral("All files (*)"));
    d.allowSeveral();
    // Several names are typed as quoted strings separated by spaces. Bare names and drive paths
    // can be mixed, and the result keeps the order in which they were typed.
    Type(d, QStringLiteral("\"counties.csv\" \"E:\\Exports\\members.csv\" \"leaders.csv\""));
    QCOMPARE(d.chosenFiles(), (QStringList{"C:\\HWK\\dataxfer\\counties.csv", "E:\\Exports\\members.csv",
                                           "C:\\HWK\\dataxfer\\leaders.csv"}));
    // One name that is not there refuses the lot.
    DriveFileDialog again(QStringLiteral("Read Scanned Cards"), QStringLiteral("C:\\HWK\\dataxfer"),
                          QStringLiteral("All files (*)"));
    again.allowSeveral();
    // The message names only the missing entry, and the chosen list stays empty even though
    // counties.csv exists.
    Type(again, QStringLiteral("\"counties.csv\" \"nothing.csv\""));
    QVERIFY(again.chosenFiles().isEmpty());
    QCOMPARE(m_env->dialogs.texts(), QStringList{again.fileNotFoundMessage(QStringLiteral("nothing.csv"))});
}

QTEST_MAIN(TestDriveFileDialog)
#include "tst_drivefiledialog.moc"
