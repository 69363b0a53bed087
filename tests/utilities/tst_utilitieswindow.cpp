/*
 * Tests the utilities window through its menu actions and the panels they show. Each test clicks
 * through a panel and then checks the data tables, the program's support flag and the messages
 * that appeared. Every test builds a fresh Fixture. Its WindowFixture base supplies the window,
 * the program, a scripted dialog stub in env.dialogs and shown(), which returns the page on
 * display. Support files are written under the fixture's root before a panel is opened, so that
 * the panel's search has something to find. Dialog answers are queued before the click that raises
 * the dialog.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "panelkit.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "supportfilewriter.h"
#include "testenv.h"
#include "utilities/supportdata.h"
#include "utilities/ui/supportdatapanel.h"
#include "utilities/ui/utilitieswindow.h"
#include "windowfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <memory>

using namespace utilities;
using namespace kit;
using platform::Dialogs;

namespace {

struct Fixture : utilitiestest::WindowFixture
{
    Fixture() : WindowFixture(true) {}
    // Finds a menu action by its object name, so a test triggers an item as the menu bar would
    // instead of calling the panel directly.
    QAction* item(const char* name) { return child<QAction>(window.get(), QString::fromLatin1(name)); }
    // Writes a support file for one source where that source's search looks for it. A failing
    // QVERIFY here returns only from this helper, but it still marks the calling test as failed.
    void placeFile(SupportSource source, const QList<QStringList>& records)
    {
        // The folder is made first because a new fixture root need not contain dataxfer yet.
        platform::Files::makeFolder(paths.root() + QStringLiteral("\\dataxfer"));
        // SupportFilePath gives the path that the panel uses. It goes through Drives::resolve
        // before the writer, as every direct file access in these tests does.
        QVERIFY(supportfile::WriteSupportFile(platform::Drives::resolve(SupportFilePath(paths, source)), records));
    }
};

// Holds one record of each kind that the loader reads, told apart by the first field. The kind-2
// record carries seven fields, so a kind-2 record with only three fields is reported as lacking 4
// of them.
const QList<QStringList> county = {
    {QStringLiteral("2"), QStringLiteral("ADA0001"), QStringLiteral("Olsen"), QStringLiteral("Ann"), QStringLiteral("J"),
     QStringLiteral("12"), QStringLiteral("7")},
    {QStringLiteral("3"), QStringLiteral("ADA0001"), QStringLiteral("Hall"), QStringLiteral("Jo"), QStringLiteral("K")},
    {QStringLiteral("4"), QStringLiteral("ADA"), QStringLiteral("Adams")}};

} // namespace

class TestUtilitiesWindow : public QObject
{
    Q_OBJECT

private slots:
    // Both support items open the same supportDataPanel. Only the buttons of the chosen source are
    // enabled, and Process stays off until a search has run.
    void menuOpensOnePanelAtATime()
    {
        Fixture f;
        QStringList captions;
        for (QAction* a : f.window->menuBar()->actions())
            captions << a->text();
        for (const char* text : {"Data Table Viewer", "Web Deployment", "Factory", "Load Kestrow! Support Data",
                                 "Load Ravelby Support Data", "View HWK Encrypted Files"})
            QVERIFY2(captions.contains(QString::fromLatin1(text)), text);
        f.item("kestrowItem")->trigger();
        QCOMPARE(f.shown(), f.window->supportDataPanel());
        QWidget* p = f.shown();
        QVERIFY(child<QPushButton>(p, QStringLiteral("kestrowSearch"))->isEnabled());
        QVERIFY(!child<QPushButton>(p, QStringLiteral("kestrowProcess"))->isEnabled());
        QVERIFY(!child<QPushButton>(p, QStringLiteral("ravelbySearch"))->isEnabled());
        // Switching to the other source on the same panel turns the first source's buttons off.
        f.item("ravelbyItem")->trigger();
        QVERIFY(!child<QPushButton>(p, QStringLiteral("kestrowSearch"))->isEnabled());
        QVERIFY(child<QPushButton>(p, QStringLiteral("ravelbyClear"))->isEnabled());
        // Return goes back to the page named picture, which the other tests also treat as the idle
        // page.
        click(p, QStringLiteral("ravelbyReturn"));
        QCOMPARE(f.shown()->objectName(), QStringLiteral("picture"));
    }

    // With no file placed, the search raises no message box and does not enable Process.
    void searchWithoutAFileLeavesProcessingOff()
    {
        Fixture f;
        f.item("kestrowItem")->trigger();
        click(f.shown(), QStringLiteral("kestrowSearch"));
        QVERIFY(!child<QPushButton>(f.shown(), QStringLiteral("kestrowProcess"))->isEnabled());
        QVERIFY(f.env.dialogs.shown.isEmpty());
    }

    // The pick lists come with the load and go with the clear, without a restart; after the
    // clear the next start keeps the county features off.
    void loadAndClearSetTheSupportFlag()
    {
        Fixture f;
        // Counts supportDataChanged: one emission is expected per load and one per clear.
        QSignalSpy changed(f.window.get(), &UtilitiesWindow::supportDataChanged);
        f.placeFile(SupportSource::Kestrow, county);
        f.item("kestrowItem")->trigger();
        QWidget* p = f.shown();
        click(p, QStringLiteral("kestrowSearch"));
        click(p, QStringLiteral("kestrowProcess"));
        // The county fixture has one member record, so Smid holds 1 after processing.
        QCOMPARE(f.data().RecordCount(core::Smid), 1);
        QVERIFY(f.program->supportDataPresent);
        QCOMPARE(changed.count(), 1);
        QVERIFY(f.env.dialogs.shown.isEmpty());

        // Answering No keeps every record. The second click has nothing queued, and the stub's
        // default answer lets the clear go ahead.
        f.env.dialogs.answer(Dialogs::No);
        click(p, QStringLiteral("kestrowClear"));
        // The message uses \r as its line break, so the comparison must keep it.
        QCOMPARE(f.env.dialogs.last(), QStringLiteral("Caution!  This will remove any previously loaded Kestrow! support "
                                                      "data.\r\rDo you wish to continue?"));
        QCOMPARE(f.data().RecordCount(core::Smid), 1);
        click(p, QStringLiteral("kestrowClear"));
        // A clear empties all three support tables, not only the table the member went into.
        for (int t : {core::Smid, core::Slid, core::Scou})
            QCOMPARE(f.data().RecordCount(t), 0);
        QVERIFY(!f.program->supportDataPresent);
        QCOMPARE(changed.count(), 2);

        // restart builds the program again over the same data, so the flag is checked as the next
        // start would see it.
        f.restart();
        QVERIFY(!f.program->supportDataPresent);
    }

    // The CSV screen shows how each column is taken and which rows cannot go in before it
    // writes anything; loading then adds the good rows and turns the pick lists on.
    void csvPreviewBeforeLoad()
    {
        Fixture f;
        QSignalSpy changed(f.window.get(), &UtilitiesWindow::supportDataChanged);
        platform::Files::makeFolder(f.paths.root() + QStringLiteral("\\dataxfer"));
        // The file uses semicolons and CRLF. The Berg row's key is the value the reader should
        // reject.
        const QString path = f.paths.root() + QStringLiteral("\\dataxfer\\members.csv");
        QFile file(platform::Drives::resolve(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Last Name;Key;Age\r\nOlsen;ADA0001;12\r\nBerg;ADA01;11\r\n");
        file.close();
        f.item("csvItem")->trigger();
        QWidget* p = f.shown();
        // Queues the path that the file dialog returns when csvChoose asks for a file.
        f.env.dialogs.answerFile(path);
        click(p, QStringLiteral("csvChoose"));
        auto* mapping = child<QTableWidget>(p, QStringLiteral("csvMapping"));
        // The mapping has one row per header column, so the three headers give three rows, and row
        // 1 is Key.
        QCOMPARE(mapping->rowCount(), 3);
        QCOMPARE(mapping->item(1, 0)->text(), QStringLiteral("Key"));
        // The preview lists both data rows, including the one that will not load.
        QCOMPARE(child<QTableWidget>(p, QStringLiteral("csvRows"))->rowCount(), 2);
        QVERIFY(child<QPlainTextEdit>(p, QStringLiteral("csvProblems"))->toPlainText().startsWith(QStringLiteral("Line 3, column 2 (Key)")));
        // Choosing a file only previews it: nothing is written and no dialog is raised.
        QCOMPARE(f.data().RecordCount(core::Smid), 0);
        QVERIFY(f.env.dialogs.shown.isEmpty());

        click(p, QStringLiteral("csvLoad"));
        QCOMPARE(f.data().RecordCount(core::Smid), 1);
        // The summary counts Olsen as added and Berg as not loaded.
        QVERIFY(f.env.dialogs.last().startsWith(QStringLiteral("Records added: 1\rRecords updated: 0\r\rRows not loaded: 1")));
        // Members alone do not make the county and leader lists.
        QVERIFY(!f.program->supportDataPresent);
        QCOMPARE(changed.count(), 1);
    }

    // A file whose encoding the bytes leave open is shown in the one taken, and the other can
    // be chosen: the preview and the load then read the file again in it.
    void csvEncodingCanBeChosen()
    {
        Fixture f;
        platform::Files::makeFolder(f.paths.root() + QStringLiteral("\\dataxfer"));
        const QString path = f.paths.root() + QStringLiteral("\\dataxfer\\leaders.csv");
        QFile file(platform::Drives::resolve(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written in Windows-1252, yet "\xC3\xA9" is also "é" in UTF-8: the bytes cannot tell.
        file.write("Key,Last Name\nADA0001,Mont\xC3\xA9\nADA0002,M\xFCller\n");
        file.close();
        f.item("csvItem")->trigger();
        QWidget* p = f.shown();
        // csvLeaders sends the rows to Slid, as the counts after the load confirm.
        child<QRadioButton>(p, QStringLiteral("csvLeaders"))->click();
        f.env.dialogs.answerFile(path);
        click(p, QStringLiteral("csvChoose"));
        auto* other = child<QPushButton>(p, QStringLiteral("csvOtherEncoding"));
        auto* problems = child<QPlainTextEdit>(p, QStringLiteral("csvProblems"));
        QVERIFY(child<QLabel>(p, QStringLiteral("csvFile"))->text().contains(QStringLiteral("(UTF-8,")));
        // The button is shown because the bytes admit both readings, and it names the encoding not
        // taken.
        QVERIFY(!other->isHidden());
        QCOMPARE(other->text(), QStringLiteral("Read as Windows-1252"));
        QVERIFY(problems->toPlainText().startsWith(QStringLiteral("Line 3: not valid UTF-8 text; the row was not loaded.")));

        // Rereading turns the button around and clears every problem. Each byte becomes one
        // character, as the expected cell text shows.
        click(p, QStringLiteral("csvOtherEncoding"));
        QVERIFY(child<QLabel>(p, QStringLiteral("csvFile"))->text().contains(QStringLiteral("(Windows-1252,")));
        QCOMPARE(other->text(), QStringLiteral("Read as UTF-8"));
        QCOMPARE(problems->toPlainText(), QStringLiteral("Every row can be loaded."));
        QCOMPARE(child<QTableWidget>(p, QStringLiteral("csvRows"))->item(0, 1)->text(), QStringLiteral("Mont\u00C3\u00A9"));
        // The load reads the file in the encoding now chosen, so both leaders go in.
        click(p, QStringLiteral("csvLoad"));
        QCOMPARE(f.data().RecordCount(core::Slid), 2);
        QVERIFY(f.data().FindRecord(core::Slid, QStringLiteral("ADA0002")));
        // ReadField reads the current record, which the FindRecord above has just set.
        QCOMPARE(f.data().ReadField(core::Slid, core::SlidField::LastName), QStringLiteral("M\u00FCller"));
    }

    void aDamagedFileIsReported()
    {
        Fixture f;
        QList<QStringList> records = county;
        // Inserting at index 1 makes this short kind-2 record record 2 of the file.
        records.insert(1, {QStringLiteral("2"), QStringLiteral("ADA0002"), QStringLiteral("Berg")});
        f.placeFile(SupportSource::Kestrow, records);
        f.item("kestrowItem")->trigger();
        click(f.shown(), QStringLiteral("kestrowSearch"));
        click(f.shown(), QStringLiteral("kestrowProcess"));
        // Exactly one message is shown for the whole file, and it names the record number and key.
        QCOMPARE(f.env.dialogs.shown.size(), 1);
        QVERIFY2(f.env.dialogs.last().contains(QStringLiteral("Record 2: key [ADA0002] lacks 4 of its fields.")),
                 qPrintable(f.env.dialogs.last()));
        // The county record after the damaged one still loads, so one bad record does not stop the
        // rest.
        QCOMPARE(f.data().RecordCount(core::Scou), 1);
    }

    // Every item opens a panel of its own; none is left for a later version.
    void everyItemOpensItsPanel()
    {
        Fixture f;
        // The Factory is the only item that asks first. The queued Cancel is what lets its panel
        // open.
        f.env.dialogs.answer(Dialogs::Cancel); // the Factory's warning
        for (const char* name : {"tableViewerItem", "deploymentItem", "factoryItem", "kestrowItem", "ravelbyItem",
                                 "csvItem", "fileViewerItem"}) {
            f.item(name)->trigger();
            QVERIFY2(f.shown()->objectName() != QStringLiteral("picture"), name);
            // Going back to the picture between items keeps one item from passing on the panel
            // left by the last.
            f.window->showPicture();
        }
        // texts() holds every message shown during the loop.
        for (const QString& text : f.env.dialogs.texts())
            QVERIFY2(!text.contains(QStringLiteral("later version")), qPrintable(text));
    }
};

QTEST_MAIN(TestUtilitiesWindow)
#include "tst_utilitieswindow.moc"
