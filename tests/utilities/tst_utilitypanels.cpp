#include "core/datamaster.h"
#include "core/parameters.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "panelkit.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/printerrecorder.h"
#include "platform/shellopen.h"
#include "supportfilewriter.h"
#include "testenv.h"
#include "utilities/factory.h"
#include "utilities/staffpassword.h"
#include "utilities/tableviewer.h"
#include "utilities/ui/deploymentpanel.h"
#include "utilities/ui/factorypanel.h"
#include "utilities/ui/fileviewerpanel.h"
#include "utilities/ui/tableviewerpanel.h"
#include "utilities/ui/utilitieswindow.h"
#include "windowfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include <memory>

using namespace utilities;
using namespace kit;
using platform::Dialogs;

namespace {

struct Fixture : utilitiestest::WindowFixture
{
    void open(const char* item)
    {
        window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        // Lets anything the action posted run before the test looks at the panel.
        QCoreApplication::processEvents();
    }
    QString field(int table, const QString& key, int f)
    {
        return data().FindRecord(table, key) ? data().ReadField(table, f) : QStringLiteral("<none>");
    }
};

QListWidget* list(QWidget* panel, const char* name)
{
    return child<QListWidget>(panel, QString::fromLatin1(name));
}

// The grid's cell of a key and field.
QModelIndex cell(TableViewerPanel* viewer, const QString& key, int field)
{
    // The grid's column number is the field number, so a field picks its column directly.
    return viewer->model()->index(viewer->model()->rowOfKey(key), field);
}

// Types a new value into the cell with the grid's own editor and posts it.
void editCell(TableViewerPanel* viewer, const QModelIndex& index, const QString& text)
{
    // The cell must be current before navEdit, because the editor opens on the current cell.
    viewer->grid()->setCurrentIndex(index);
    click(viewer, QStringLiteral("navEdit"));
    // The editor is looked up on that cell. A null editor means editing was refused, and QVERIFY
    // then returns from this helper.
    auto* editor = qobject_cast<QLineEdit*>(viewer->grid()->indexWidget(index));
    QVERIFY(editor);
    // Selects the old text so that typing replaces it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // navPost commits the edit. Without it the table keeps the old value.
    click(viewer, QStringLiteral("navPost"));
}

// Serves as the current contest and as the contest part of class keys in the factory tests.
const QString contestKey = QStringLiteral("LS121306");

} // namespace

class TestUtilityPanels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and cleanup after it.
    void init() { platform::ShellOpen::setRecording(true); }
    void cleanup()
    {
        // Clears the launches and turns recording off, so that neither is left over for the next
        // test.
        platform::ShellOpen::clearRecorded();
        platform::ShellOpen::setRecording(false);
    }

    // --- table viewer ---

    void parmFileBindsSlotSixAndATemporaryFileNothing()
    {
        Fixture f;
        // An empty Temp1.db in the data folder is listed with the tables, yet clicking it leaves
        // the model on Parm.
        platform::Files::createEmpty(f.data().dataFolder() + QStringLiteral("Temp1.db"));
        f.open("tableViewerItem");
        auto* viewer = f.window->tableViewerPanel();
        QCOMPARE(f.shown(), viewer);
        // Key search stays hidden until a table file is bound.
        QVERIFY(!child<QGroupBox>(viewer, QStringLiteral("keySearch"))->isVisible());
        const QStringList files = items(list(viewer, "files"));
        for (const char* name : {"Parm1.db", "System.db", "Temp1.db", "Scls1.db"})
            QVERIFY2(files.contains(QString::fromLatin1(name)), name);
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("Parm1.db")));
        QCOMPARE(viewer->model()->table(), int(core::Parm));
        QCOMPARE(viewer->model()->rowCount(), f.data().RecordCount(core::Parm));
        QCOMPARE(child<QLabel>(viewer, QStringLiteral("recordCount"))->text(), QString::number(f.data().RecordCount(core::Parm)));
        QVERIFY(child<QGroupBox>(viewer, QStringLiteral("keySearch"))->isVisible());
        // A new parameter table holds C: for BackDrive.
        QCOMPARE(viewer->model()->data(cell(viewer, QStringLiteral("BackDrive"), core::ParmField::Value)).toString(),
                 QStringLiteral("C:"));
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("Temp1.db")));
        QCOMPARE(viewer->model()->table(), int(core::Parm));
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("System.db")));
        QCOMPARE(viewer->model()->table(), int(core::Syst));
        QCOMPARE(viewer->model()->rowCount(), f.data().RecordCount(core::Syst));
        QVERIFY(f.env.dialogs.shown.isEmpty());
    }

    // Without the password nothing can be typed into the grid; with it the change is in the
    // table at once and the next start reads it.
    void anEditNeedsTheWritePassword()
    {
        Fixture f;
        f.open("tableViewerItem");
        auto* viewer = f.window->tableViewerPanel();
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("Parm1.db")));
        const QModelIndex value = cell(viewer, QStringLiteral("BackDrive"), core::ParmField::Value);
        QVERIFY(!child<QPushButton>(viewer, QStringLiteral("navDelete"))->isVisible());
        QVERIFY(child<QPushButton>(viewer, QStringLiteral("navNext"))->isVisible());
        viewer->grid()->setCurrentIndex(value);
        viewer->grid()->setFocus();
        // Neither typed keys nor F2 open an editor while locked, and setData refuses the value.
        QTest::keyClicks(viewer->grid(), QStringLiteral("D:"));
        QTest::keyClick(viewer->grid(), Qt::Key_F2);
        QVERIFY(!viewer->grid()->indexWidget(value));
        QVERIFY(!viewer->model()->setData(value, QStringLiteral("D:")));
        QCOMPARE(f.field(core::Parm, QStringLiteral("BackDrive"), core::ParmField::Value), QStringLiteral("C:"));

        // A wrong word empties the box and leaves editing off.
        enter(viewer, QStringLiteral("writePassword"), QStringLiteral("guess"));
        QVERIFY(box(viewer, QStringLiteral("writePassword"))->text().isEmpty());
        QVERIFY(!viewer->editable());

        // The lowercase StaffWord is accepted, so the check ignores case. Unlocking also shows
        // navDelete.
        enter(viewer, QStringLiteral("writePassword"), StaffWord().toLower());
        QVERIFY(viewer->editable());
        QVERIFY(child<QPushButton>(viewer, QStringLiteral("navDelete"))->isVisible());
        // The posted edit reaches the table at once, before any save or restart.
        editCell(viewer, value, QStringLiteral("D:"));
        QCOMPARE(f.field(core::Parm, QStringLiteral("BackDrive"), core::ParmField::Value), QStringLiteral("D:"));
        QCOMPARE(viewer->model()->data(value).toString(), QStringLiteral("D:"));
        QVERIFY(f.env.dialogs.shown.isEmpty());

        // The new program reads D: back, so the edit was stored and not just shown.
        QCOMPARE(f.restart().parameters().backDrive, QStringLiteral("D:"));
    }

    void threeWrongPasswordsLockTheGridAgain()
    {
        Fixture f;
        f.open("tableViewerItem");
        auto* viewer = f.window->tableViewerPanel();
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("Parm1.db")));
        // The date code for today unlocks the grid as StaffWord does.
        enter(viewer, QStringLiteral("writePassword"), StaffDateCode(platform::Clock::today()));
        QVERIFY(viewer->editable());
        // Three wrong entries each clear the box but leave editing on.
        for (int i = 0; i < 3; ++i) {
            enter(viewer, QStringLiteral("writePassword"), QStringLiteral("nope"));
            QVERIFY(box(viewer, QStringLiteral("writePassword"))->text().isEmpty());
        }
        QVERIFY(viewer->editable());
        // The entry after those three turns editing off, even though it is StaffWord.
        enter(viewer, QStringLiteral("writePassword"), StaffWord());
        QVERIFY(!viewer->editable());
        QVERIFY(!viewer->model()->setData(cell(viewer, QStringLiteral("M1"), core::ParmField::Value), QStringLiteral("x")));
    }

    // Shows how a typed text is matched. "m3" matches M3 in spite of case. "flop" is the start of
    // FloppyDrive. "back" lands on the next key in order, BackDrive. "~" comes after every key and
    // lands on the last, ZipDrive.
    void keySearchFindsTheNearestKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::newRow("exact, small letters") << QStringLiteral("m3") << QStringLiteral("M3");
        QTest::newRow("part of a key") << QStringLiteral("flop") << QStringLiteral("FloppyDrive");
        QTest::newRow("between keys") << QStringLiteral("back") << QStringLiteral("BackDrive");
        QTest::newRow("after the last") << QStringLiteral("~") << QStringLiteral("ZipDrive");
    }
    void keySearchFindsTheNearestKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        Fixture f;
        f.open("tableViewerItem");
        auto* viewer = f.window->tableViewerPanel();
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("Parm1.db")));
        enter(viewer, QStringLiteral("keySearchText"), typed);
        // Checks where the grid's cursor moved, through the key of its current row.
        QCOMPARE(viewer->model()->keyAt(viewer->grid()->currentIndex().row()), key);
        // The box empties after each search.
        QVERIFY(box(viewer, QStringLiteral("keySearchText"))->text().isEmpty());
    }

    void keysStayUniqueAndDeletingAsksFirst()
    {
        Fixture f;
        // WriteField writes into the record just added, so ADA gets Adams and YOR gets no title.
        f.data().AddRecord(core::Scou, QStringLiteral("ADA"));
        f.data().WriteField(core::Scou, 1, QStringLiteral("Adams"));
        f.data().AddRecord(core::Scou, QStringLiteral("YOR"));
        f.open("tableViewerItem");
        auto* viewer = f.window->tableViewerPanel();
        QVERIFY(clickLine(list(viewer, "files"), QStringLiteral("Scou1.db")));
        QCOMPARE(viewer->model()->table(), int(core::Scou));
        enter(viewer, QStringLiteral("writePassword"), StaffWord());
        // Column 0 is the key. Posting a key that is already taken raises a message and keeps the
        // record unchanged.
        editCell(viewer, cell(viewer, QStringLiteral("ADA"), 0), QStringLiteral("YOR"));
        QCOMPARE(f.env.dialogs.last(), QStringLiteral("The key [YOR] is already taken; the key [ADA] is kept."));
        QCOMPARE(f.field(core::Scou, QStringLiteral("ADA"), 1), QStringLiteral("Adams"));
        editCell(viewer, cell(viewer, QStringLiteral("ADA"), 0), QStringLiteral("ZED"));
        // A new free key moves the record with its fields and removes the old key.
        QCOMPARE(f.field(core::Scou, QStringLiteral("ZED"), 1), QStringLiteral("Adams"));
        QVERIFY(!f.data().FindRecord(core::Scou, QStringLiteral("ADA")));
        // The rows are re-sorted, so ZED follows YOR at row 1.
        QCOMPARE(viewer->model()->keyAt(1), QStringLiteral("ZED"));
        QCOMPARE(viewer->grid()->currentIndex().row(), 1); // the record is followed to its new place

        viewer->grid()->setCurrentIndex(cell(viewer, QStringLiteral("YOR"), 1));
        // No keeps the record. The next click, with nothing queued, deletes it.
        f.env.dialogs.answer(Dialogs::No);
        click(viewer, QStringLiteral("navDelete"));
        QCOMPARE(f.env.dialogs.last(), QStringLiteral("Delete record [YOR]?"));
        QCOMPARE(f.data().RecordCount(core::Scou), 2);
        click(viewer, QStringLiteral("navDelete"));
        QCOMPARE(f.data().RecordCount(core::Scou), 1);
        // The record count label follows the deletion.
        QCOMPARE(child<QLabel>(viewer, QStringLiteral("recordCount"))->text(), QStringLiteral("1"));
    }

    // --- file viewer ---

    void fileViewerShowsAndPrintsEveryRecord()
    {
        Fixture f;
        // Collects what the panel prints so the test can search it.
        platform::PrinterRecorder printer;
        const QString path = f.paths.root() + QStringLiteral("\\dataxfer\\4HToMarvolen.ebd");
        platform::Files::makeFolder(f.paths.root() + QStringLiteral("\\dataxfer"));
        // The two records are written through the same writer the support loaders read.
        QVERIFY(supportfile::WriteSupportFile(platform::Drives::resolve(path),
                                              {{QStringLiteral("4"), QStringLiteral("ADA"), QStringLiteral("Adams")},
                                               {QStringLiteral("2"), QStringLiteral("ADA0001"), QStringLiteral("Olsen")}}));
        f.open("fileViewerItem");
        auto* viewer = f.window->fileViewerPanel();
        QCOMPARE(f.shown(), viewer);
        // Print is off until a file has been read.
        QVERIFY(!child<QPushButton>(viewer, QStringLiteral("print"))->isEnabled());
        f.env.dialogs.answerFile(path);
        click(viewer, QStringLiteral("locate"));
        // A heading line comes first, then one line per record with each field followed by "~".
        // That makes three lines for two records.
        QCOMPARE(viewer->lines(), (QStringList{QStringLiteral("Marvolen support data~"), QStringLiteral("4~ADA~Adams~"),
                                               QStringLiteral("2~ADA0001~Olsen~")}));
        QCOMPARE(child<QLabel>(viewer, QStringLiteral("recordCount"))->text(), QStringLiteral("Records read: 3"));
        QCOMPARE(child<QPlainTextEdit>(viewer, QStringLiteral("display"))->blockCount(), 3);
        click(viewer, QStringLiteral("print"));
        QCOMPARE(printer.documents.size(), 1);
        // Printed lines are prefixed with "___  ", and the footer counts the same 3 lines.
        QVERIFY(printer.find(QStringLiteral("___  4~ADA~Adams~")));
        QVERIFY(printer.find(QStringLiteral("Line Count:  3")));
        click(viewer, QStringLiteral("clearText"));
        // Clearing empties the display and turns Print off again.
        QVERIFY(child<QPlainTextEdit>(viewer, QStringLiteral("display"))->toPlainText().isEmpty());
        QVERIFY(!child<QPushButton>(viewer, QStringLiteral("print"))->isEnabled());

        // A file cut short shows what comes before the cut and says so.
        QByteArray bytes = supportfile::SupportFileBytes({{QStringLiteral("4"), QStringLiteral("YOR"), QStringLiteral("York")}});
        // The seven extra bytes start a record that the file never finishes.
        bytes.append("\x40\0\0\0abc", 7);
        QFile cut(platform::Drives::resolve(path));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(bytes);
        cut.close();
        f.env.dialogs.answerFile(path);
        click(viewer, QStringLiteral("locate"));
        // The heading and the York line are kept, and the message names record 3 as cut short.
        QCOMPARE(viewer->lines().size(), 2);
        QVERIFY2(f.env.dialogs.last().contains(QStringLiteral("Record 3: the file ends inside the record")),
                 qPrintable(f.env.dialogs.last()));
    }

    // --- deployment ---

    void deploymentStepsRunOneAfterTheOther()
    {
        Fixture f;
        f.open("deploymentItem");
        auto* panel = f.window->deploymentPanel();
        // Looks up a step button by name, so that each step's enabled state can be checked in
        // turn.
        auto step = [&](const char* name) { return child<QPushButton>(panel, QString::fromLatin1(name)); };
        // No step can start before the password.
        QVERIFY(!step("checkFiles")->isEnabled());
        const DeploymentFolders folders{QStringLiteral("C:\\dep\\Master"), QStringLiteral("C:\\dep\\Ne"),
                                        QStringLiteral("C:\\dep\\Build\\Marvolen.exe"), QStringLiteral("C:\\dep\\Web")};
        // The folders are set before the files are made, because greeting(), archive() and
        // selfExtracting() are derived from them.
        panel->setFolders(folders);
        auto make = [](const QString& file) {
            platform::Files::makeFolder(file.section(QLatin1Char('\\'), 0, -2));
            platform::Files::createEmpty(file);
        };
        // The master folder has three subfolders but the upgrade folder only two, so
        // NewTables\a.txt is missing there.
        for (const char* sub : {"Changes", "NewTables", "State"})
            make(folders.master + QLatin1Char('\\') + QString::fromLatin1(sub) + QStringLiteral("\\a.txt"));
        for (const char* sub : {"Changes", "State"})
            make(folders.stateUpgrade + QLatin1Char('\\') + QString::fromLatin1(sub) + QStringLiteral("\\a.txt"));
        make(folders.program);
        make(folders.greeting());
        make(folders.archive());
        make(folders.selfExtracting());
        platform::Files::makeFolder(folders.web);

        enter(panel, QStringLiteral("staffPassword"), StaffWord());
        QVERIFY(step("checkFiles")->isEnabled());
        // No halts the check, and copyProgram stays off.
        f.env.dialogs.answer(Dialogs::No);
        click(panel, QStringLiteral("checkFiles"));
        QCOMPARE(f.env.dialogs.texts(),
                 QStringList{QStringLiteral("File [a.txt] Missing from State's NewTables Upgrade folder - Process Halted.  Continue?")});
        QVERIFY(!step("copyProgram")->isEnabled());
        // Re-running with nothing queued gets past the question, yet the missing file still keeps
        // copyProgram off.
        click(panel, QStringLiteral("checkFiles")); // OK goes on, but a missing file still stops the publishing
        QVERIFY(!step("copyProgram")->isEnabled());
        make(folders.stateUpgrade + QStringLiteral("\\NewTables\\a.txt"));
        f.env.dialogs.clear();
        // With the file present the check passes, and it enables only the next step.
        click(panel, QStringLiteral("checkFiles"));
        QVERIFY(step("copyProgram")->isEnabled());
        QVERIFY(!step("editGreeting")->isEnabled());
        // Each step enables the next, so clicking them in this order reaches finished.
        for (const char* name : {"copyProgram", "editGreeting", "launchArchiver", "copyUpgrade"})
            click(panel, QString::fromLatin1(name));
        QVERIFY(step("finished")->isEnabled());
        QVERIFY(f.env.dialogs.shown.isEmpty());
        // copyProgram puts the program into the upgrade folder, and copyUpgrade puts Upgrade.exe
        // into the web folder.
        QVERIFY(platform::Files::exists(folders.stateUpgrade + QStringLiteral("\\Marvolen.exe")));
        QVERIFY(platform::Files::exists(folders.web + QStringLiteral("\\Upgrade.exe")));
        // editGreeting and launchArchiver open their files through ShellOpen, in that order.
        QCOMPARE(platform::ShellOpen::recorded(), (QStringList{folders.greeting(), folders.archive()}));
        click(panel, QStringLiteral("finished"));
        QCOMPARE(f.shown()->objectName(), QStringLiteral("picture"));
    }

    void aDeploymentCopyWithoutItsSourceStops()
    {
        Fixture f;
        f.open("deploymentItem");
        auto* panel = f.window->deploymentPanel();
        // Uses the panel's own folders. Only the upgrade folder is made, so the program file to
        // copy does not exist.
        DeploymentFolders folders = panel->folders();
        platform::Files::makeFolder(folders.stateUpgrade);
        // copyProgram returns false, shows one message and copies nothing.
        QVERIFY(!panel->copyProgram());
        QCOMPARE(f.env.dialogs.shown.size(), 1);
        QVERIFY(!platform::Files::exists(folders.stateUpgrade + QStringLiteral("\\Marvolen.exe")));
    }

    // --- factory ---

    void factoryWarnsAndAsksForThePassword()
    {
        Fixture f;
        f.open("factoryItem");
        // With nothing queued, the warning sends the window back to the picture.
        QCOMPARE(f.env.dialogs.last(), QStringLiteral("This screen is for the system programmers use only!\r\rPlease exit now."));
        QCOMPARE(f.shown()->objectName(), QStringLiteral("picture"));
        // Cancel on the warning is what opens the panel.
        f.env.dialogs.answer(Dialogs::Cancel);
        f.open("factoryItem");
        auto* panel = f.window->factoryPanel();
        QCOMPARE(f.shown(), panel);
        QVERIFY(box(panel, QStringLiteral("staffPassword"))->isVisible());
        QVERIFY(!child<QGroupBox>(panel, QStringLiteral("tasks"))->isVisible());
        // Three wrong words keep the panel open.
        for (int i = 0; i < 3; ++i)
            enter(panel, QStringLiteral("staffPassword"), QStringLiteral("wrong"));
        QCOMPARE(f.shown(), panel);
        // A fourth wrong word closes it.
        enter(panel, QStringLiteral("staffPassword"), QStringLiteral("wrong"));
        QCOMPARE(f.shown()->objectName(), QStringLiteral("picture"));

        f.env.dialogs.answer(Dialogs::Cancel);
        f.open("factoryItem");
        enter(panel, QStringLiteral("staffPassword"), StaffWord());
        // The right word shows the tasks. Process stays off until a task is chosen.
        QVERIFY(child<QGroupBox>(panel, QStringLiteral("tasks"))->isVisible());
        QCOMPARE(child<QRadioButton>(panel, QStringLiteral("task2"))->text(),
                 QStringLiteral("2)   Install Level Clear (Caution!)"));
        QVERIFY(!child<QPushButton>(panel, QStringLiteral("process"))->isEnabled());
        enter(panel, QStringLiteral("staffPassword"), StaffWord()); // numbered once only
        QCOMPARE(child<QRadioButton>(panel, QStringLiteral("task1"))->text(),
                 QStringLiteral("1)   Remove scores for Selected Class"));
    }

    // All scores of the chosen class go, more than 500 of them; other classes keep theirs.
    void taskOneRemovesEveryScoreOfTheClass()
    {
        Fixture f;
        core::DataMaster& data = f.data();
        // Both classes belong to contestKey. The class added under LS010106 must not appear in the
        // list.
        const QString sheep = judging::ClassKey(contestKey, QStringLiteral("001"));
        const QString swine = judging::ClassKey(contestKey, QStringLiteral("002"));
        for (const auto& [key, title] : {std::pair{sheep, "Sheep"}, std::pair{swine, "Swine"}}) {
            data.AddRecord(core::Clas, key);
            data.WriteField(core::Clas, judging::ClasField::Title, QString::fromLatin1(title));
        }
        data.AddRecord(core::Clas, judging::ClassKey(QStringLiteral("LS010106"), QStringLiteral("001")));
        {
            // Batch groups the 623 inserts on data until the block ends.
            core::DataMaster::Batch batch(data);
            for (int i = 1; i <= 620; ++i)
                data.AddRecord(core::Scor, judging::ScoreKey(sheep, QStringLiteral("ST"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
            for (int i = 1; i <= 3; ++i)
                data.AddRecord(core::Scor, judging::ScoreKey(swine, QStringLiteral("ST"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
        }
        f.env.dialogs.answer(Dialogs::Cancel);
        f.open("factoryItem");
        auto* panel = f.window->factoryPanel();
        enter(panel, QStringLiteral("staffPassword"), StaffWord());
        click(panel, QStringLiteral("task1"));
        // Task 1 needs a current contest. Without one it explains this and unchecks itself.
        QCOMPARE(f.env.dialogs.last(), QStringLiteral("You must first select a contest to use this option."));
        QVERIFY(!child<QRadioButton>(panel, QStringLiteral("task1"))->isChecked());

        f.program->currentContestKey = contestKey;
        click(panel, QStringLiteral("task1"));
        // Lists only the current contest's classes, each shown as its key, two spaces and its
        // title.
        QCOMPARE(items(list(panel, "classes")), (QStringList{sheep + QStringLiteral("  Sheep"), swine + QStringLiteral("  Swine")}));
        QVERIFY(!child<QPushButton>(panel, QStringLiteral("process"))->isEnabled());
        QVERIFY(clickLine(list(panel, "classes"), sheep));
        f.env.dialogs.answer(Dialogs::No);
        // No keeps all 623 scores.
        click(panel, QStringLiteral("process"));
        QCOMPARE(f.env.dialogs.last(), QStringLiteral("Confirm removing all scores for the selected Class?"));
        QCOMPARE(data.RecordCount(core::Scor), 623);
        click(panel, QStringLiteral("process"));
        // The second click removes Sheep's 620 scores and leaves Swine's 3.
        QCOMPARE(data.RecordCount(core::Scor), 3);
        // FindPrefix on the class-key length finds Swine's scores still present.
        QVERIFY(data.FindPrefix(core::Scor, swine, judging::ClassKeyLength, true));
    }

    // Every table of slots 3 to 30 is emptied, Parm, Sexb and Scls too; the program ends and
    // the next start makes the parameters anew with their defaults.
    void taskTwoClearsEveryDataTable()
    {
        Fixture f;
        core::DataMaster& data = f.data();
        // Puts a record into every data table, key K and its slot, with field 1 set, so any table
        // left unemptied shows up.
        for (int t = core::FirstDataTable; t <= core::LastTable; ++t) {
            data.AddRecord(t, QStringLiteral("K%1").arg(t));
            data.WriteField(t, 1, QStringLiteral("x"));
        }
        // Changes BackDrive so that the restart can show whether the parameters were rebuilt.
        data.FindRecord(core::Parm, QStringLiteral("BackDrive"));
        data.WriteField(core::Parm, core::ParmField::Value, QStringLiteral("E:"));
        f.env.dialogs.answer(Dialogs::Cancel);
        f.open("factoryItem");
        auto* panel = f.window->factoryPanel();
        enter(panel, QStringLiteral("staffPassword"), StaffWord());
        click(panel, QStringLiteral("task2"));
        QVERIFY(child<QPushButton>(panel, QStringLiteral("process"))->isEnabled());
        // No keeps the program running.
        f.env.dialogs.answer(Dialogs::No);
        click(panel, QStringLiteral("process"));
        QCOMPARE(f.env.dialogs.last(), FactoryConfirmation(FactoryTask::InstallLevelClear));
        QVERIFY(f.env.dialogs.last().contains(QStringLiteral("[Smid, Slid, Scou, Cont, Type,")));
        QVERIFY(!f.program->exited);
        f.env.dialogs.clear();
        click(panel, QStringLiteral("process"));
        // Going ahead shows the confirmation, then the closing notice, and sets exited.
        QCOMPARE(f.env.dialogs.texts(), (QStringList{FactoryConfirmation(FactoryTask::InstallLevelClear),
                                                     QStringLiteral("Marvolen will now close.")}));
        QVERIFY(f.program->exited);

        core::Program& again = f.restart();
        for (int t = core::FirstDataTable; t <= core::LastTable; ++t)
            if (t != core::Parm)
                QVERIFY2(again.data().RecordCount(t) == 0, qPrintable(core::slotLabel(t)));
        // The seeded record is gone from Parm, although the loop above skips Parm's count.
        QVERIFY(!again.data().FindRecord(core::Parm, QStringLiteral("K6")));
        // BackDrive is back at its default C:, not the E: written earlier.
        QCOMPARE(again.parameters().backDrive, QStringLiteral("C:"));
        QVERIFY(again.data().FindRecord(core::Parm, QStringLiteral("AccessCount")));
        // The rebuilt table holds AccessCount with the value 1.
        QCOMPARE(again.data().ReadField(core::Parm, core::ParmField::Value), QStringLiteral("1"));
    }

    void tasksThreeAndFourEmptyTheirTablesOnly_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QList<int>>("emptied");
        QTest::addColumn<QString>("confirmation");
        // Task 3 empties the judging tables and task 4 the shooting tables. Each task shows its
        // own confirmation, spelling included.
        QTest::newRow("judging") << 3 << QList<int>{core::Team, core::Clas, core::Awar, core::Scor, core::Calc, core::Cont}
                                 << QStringLiteral("Comfirm removing all Judging Contest's data?");
        QTest::newRow("shooting") << 4
                                  << QList<int>{core::Memb, core::Tran, core::Ssaw, core::Matc, core::Sstt, core::Sstm, core::Sscs}
                                  << QStringLiteral("Comfirm removing all Shooting Sport Match's data?");
    }
    void tasksThreeAndFourEmptyTheirTablesOnly()
    {
        QFETCH(int, task);
        QFETCH(QList<int>, emptied);
        QFETCH(QString, confirmation);
        Fixture f;
        core::DataMaster& data = f.data();
        // Holds the counts indexed by table number, so it is sized LastTable + 1.
        QList<int> counts(core::LastTable + 1);
        for (int t = core::FirstDataTable; t <= core::LastTable; ++t) {
            // Adds two records per table. Each WriteField writes the record just added.
            for (int k = 1; k <= 2; ++k) {
                data.AddRecord(t, QStringLiteral("K%1-%2").arg(t).arg(k));
                data.WriteField(t, 1, QStringLiteral("x"));
            }
            counts[t] = data.RecordCount(t);
        }
        f.program->currentContestKey = contestKey;
        f.env.dialogs.answer(Dialogs::Cancel);
        f.open("factoryItem");
        auto* panel = f.window->factoryPanel();
        enter(panel, QStringLiteral("staffPassword"), StaffWord());
        // The task radio buttons are named task plus their number.
        click(panel, QStringLiteral("task") + QString::number(task));
        // One click with nothing queued goes through, and the confirmation is the last message.
        click(panel, QStringLiteral("process"));
        QCOMPARE(f.env.dialogs.last(), confirmation);
        for (int t = core::FirstDataTable; t <= core::LastTable; ++t)
            QVERIFY2(data.RecordCount(t) == (emptied.contains(t) ? 0 : counts[t]), qPrintable(core::slotLabel(t)));
        // Lists tables that neither task may touch, checked again by name.
        for (int kept : {core::Type, core::Resu, core::Offi, core::Even, core::Grou, core::Gids})
            QCOMPARE(data.RecordCount(kept), counts[kept]);
        // Unlike task two, these tasks leave the program running.
        QVERIFY(!f.program->exited);
    }
};

QTEST_MAIN(TestUtilityPanels)
#include "tst_utilitypanels.moc"
