/*
 * Drives the results panel through its widgets, found by object name, against contest data with
 * three classes, three entries and two awards. It checks which controls show or are enabled at
 * each step, and what selections reach the report and review hooks. The Fixture records each hook
 * call as a Started value in reports or reviews. A test can then count calls and compare the
 * classes, awards, counties and ranks handed over. Warnings, errors and completion notices are
 * read from the environment's recorded dialogs, and export output from the written file. Each test
 * builds its own Fixture, and the panel must be open and active before any click or key press.
 */
#include "judging/ui/resultspanel.h"
#include "judgingfixture.h"
#include "panelkit.h"
#include "platform/drives.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace judging;
using platform::Dialogs;
using namespace kit;

namespace {

// One recorded hook call; kind holds the report kind only for report starter calls and stays 0 for
// reviews, while byCounty is false for every report call.
struct Started
{
    int kind = 0;
    ReportSelections selections;
    bool byCounty = false;
};

// Builds all contest data first and only then creates the panel from program and contest; with
// hooks false both starters stay unset so the disabled state can be checked.
struct Fixture : judgingtest::ContestFixture
{
    // Created after the data is added and before the hooks are set, so the panel opens with
    // whatever the constructor wrote.
    std::unique_ptr<ResultsPanel> panel;
    // One element per report starter call, in call order; tests index it from 0.
    QList<Started> reports;
    // One element per review starter call, in call order.
    QList<Started> reviews;

    explicit Fixture(bool hooks = true)
    {
        addClass(1, QStringLiteral("Market Hogs"));
        addClass(3, QStringLiteral("Hog Reasons"));
        addClass(5, QStringLiteral("Ewes"));
        addEntry(1, 2, QStringLiteral("Brown County"), {QStringLiteral("Ann"), QStringLiteral("Bob")});
        addEntry(1, 1, QStringLiteral("Adams County"), {QStringLiteral("Cy")});
        addEntry(4, 1, QStringLiteral("Brown County"), {QStringLiteral("Di")});
        addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("001"));
        addAward(QStringLiteral("JI"), QStringLiteral("002"), QStringLiteral("Junior Individuals"), QStringLiteral("ALL"));
        select();
        panel = std::make_unique<ResultsPanel>(program, contest);
        if (hooks) {
            // Both lambdas capture this, so every hook call appends to this Fixture's lists.
            panel->setReportStarter([this](int kind, const ReportSelections& s) { reports.append({kind, s, false}); });
            panel->setReviewStarter([this](const ReportSelections& s, bool byCounty) { reviews.append({0, s, byCounty}); });
        }
        panel->resize(1280, 800);
        panel->open();
        // qFatal ends the whole run rather than one test, since every later click and key press
        // assumes a visible, active panel.
        if (!showActive(panel.get()))
            qFatal("panel not active");
    }
    QWidget* p() { return panel.get(); }
    // Looked up by object name on each call, so the result is the widget as it is at that moment.
    QListWidget* list() { return child<QListWidget>(p(), QStringLiteral("selectionList")); }
    QListWidget* counties() { return child<QListWidget>(p(), QStringLiteral("countyList")); }
    // isEnabled and isVisible are Qt's own state; isVisible is false while any ancestor is hidden,
    // so shown checks what a user would actually see.
    bool enabled(const char* name) { return child<QWidget>(p(), QString::fromLatin1(name))->isEnabled(); }
    bool shown(const char* name) { return child<QWidget>(p(), QString::fromLatin1(name))->isVisible(); }
    QSpinBox* spin(const char* name) { return child<QSpinBox>(p(), QString::fromLatin1(name)); }
    // Builds the key the way the panel lists it: the contest key with the class number, so
    // classKey(5) matches the line for Ewes.
    QString classKey(int number) const { return ClassKey(contestKey, ClassNumber(number)); }
    void type(const QString& text)
    {
        // Focus is set first so the key clicks reach the export name box as typing would, and the
        // text goes in at the cursor: typing esults after R leaves Results.
        QLineEdit* b = box(p(), QStringLiteral("exportFileName"));
        b->setFocus();
        QTest::keyClicks(b, text);
    }

    // Classes 5 and 1 clicked in that order, then the way of processing.
    void chooseClasses(const char* how)
    {
        click(p(), "listClasses");
        clickLine(list(), classKey(5));
        clickLine(list(), classKey(1));
        // how is the object name of one of the two radio buttons, allContestants or byCounty.
        click(p(), QString::fromLatin1(how));
    }
};

// Flattens the handed-over classes to key|title in the order the panel gave them, so one
// comparison checks order, keys and titles together.
QStringList classKeys(const ReportSelections& s)
{
    QStringList keys;
    for (const ClassChoice& c : s.classes)
        keys << c.key + QLatin1Char('|') + c.title;
    return keys;
}

// Same flattening for awards, key|name, keeping the order the panel used.
QStringList awardKeys(const ReportSelections& s)
{
    QStringList keys;
    for (const AwardChoice& a : s.awards)
        keys << a.key + QLatin1Char('|') + a.name;
    return keys;
}

} // namespace

class TestResultsPanel : public QObject
{
    Q_OBJECT

private slots:
    void opening();
    void classesEnableTheWaysOfProcessing();
    void allContestants();
    void byCounty();
    void moreThan24Classes();
    void missingHooksKeepButtonsDisabled();
    void awardsForPrinting();
    void exportEnabling();
    void theTwoListAwardsButtonsSayWhichIsWhich();
    void exportWritesTheFile();
    void exportFailureIsReported_data();
    void exportFailureIsReported();
    void entriesLeftOutAreNamed_data();
    void entriesLeftOutAreNamed();
};

// Before any list is chosen, the selection, county and ranks widgets are hidden and every
// processing button is disabled; only the class list print and exit act.
void TestResultsPanel::opening()
{
    Fixture f;
    QCOMPARE(child<QLabel>(f.p(), "contestHeader")->text(), QStringLiteral("LS121026   District Livestock"));
    for (const char* hidden : {"selectionList", "selectionNone", "selectionAll", "selectionHeading", "countyList",
                               "countyNone", "countyAll", "countyCaption", "ranks", "exportRanks", "classNote"})
        QVERIFY2(!f.shown(hidden), hidden);
    for (const char* disabled : {"processToPrinter", "processToScreen", "allContestants", "byCounty",
                                 "processAwards", "processExport"})
        QVERIFY2(!f.enabled(disabled), disabled);
    QVERIFY(f.shown("printNote"));
    QCOMPARE(child<QLabel>(f.p(), "printNote")->text(),
             QStringLiteral("Please print one final class list to verify official placing, cuts, etc prior to "
                            "processing Classes or Awards Results."));

    // The class list prints without any selection: one ClassList report with no classes.
    click(f.p(), "printClassList");
    QCOMPARE(f.reports.size(), 1);
    QCOMPARE(f.reports[0].kind, ReportKind::ClassList);
    QVERIFY(f.reports[0].selections.classes.empty());

    // The spy is created before the click so the emission is counted.
    QSignalSpy exit(f.panel.get(), &ResultsPanel::exitRequested);
    click(f.p(), "exitButton");
    QCOMPARE(exit.count(), 1);
}

void TestResultsPanel::classesEnableTheWaysOfProcessing()
{
    Fixture f;
    click(f.p(), "listClasses");
    QCOMPARE(f.panel->listMode(), ResultsPanel::ListMode::Classes);
    // Each line reads key, two spaces, title, in class number order.
    QCOMPARE(items(f.list()), (QStringList{f.classKey(1) + "  Market Hogs", f.classKey(3) + "  Hog Reasons",
                                           f.classKey(5) + "  Ewes"}));
    QVERIFY(f.shown("selectionList") && f.shown("selectionAll") && f.shown("selectionNone"));
    QVERIFY(f.shown("classNote"));
    QCOMPARE(child<QLabel>(f.p(), "classNote")->text(),
             QStringLiteral("Note:  The maximum number of classes that can be selected for the Classes - All "
                            "contestants or Classes- By county is 24"));
    QVERIFY(!f.enabled("allContestants"));

    // One selected class enables both ways of processing, but the printer button waits until a way
    // is chosen.
    clickLine(f.list(), f.classKey(3));
    QVERIFY(f.enabled("allContestants") && f.enabled("byCounty"));
    QVERIFY(!f.enabled("processToPrinter"));
    clickLine(f.list(), f.classKey(3)); // clicked again: no class left
    QVERIFY(!f.enabled("allContestants"));
    click(f.p(), "selectionAll");
    QCOMPARE(f.list()->selectedItems().size(), 3);
    QVERIFY(f.enabled("allContestants") && f.enabled("byCounty"));
    click(f.p(), "selectionNone");
    QVERIFY(f.list()->selectedItems().isEmpty());
    QVERIFY(!f.enabled("allContestants") && !f.enabled("byCounty"));

    // The award list forgets the classes and their way of processing.
    f.chooseClasses("allContestants");
    // Choosing a way with classes selected is what enables the printer.
    QVERIFY(f.enabled("processToPrinter"));
    click(f.p(), "listAwards");
    QVERIFY(!f.shown("classNote"));
    QVERIFY(!f.enabled("allContestants") && !f.enabled("processToPrinter") && !f.enabled("processToScreen"));
    QVERIFY(!child<QRadioButton>(f.p(), "allContestants")->isChecked());
    // Selecting an award afterwards does not bring back the class ways or the printer.
    clickLine(f.list(), 0);
    QVERIFY(!f.enabled("allContestants") && !f.enabled("processToPrinter"));
}

void TestResultsPanel::allContestants()
{
    Fixture f;
    f.chooseClasses("allContestants");
    QVERIFY(!f.shown("countyList"));
    QVERIFY(f.enabled("processToPrinter") && f.enabled("processToScreen"));
    // Printer goes to the report starter and screen to the review starter, one call each.
    click(f.p(), "processToPrinter");
    click(f.p(), "processToScreen");
    QCOMPARE(f.reports.size(), 1);
    QCOMPARE(f.reports[0].kind, ReportKind::ClassResults);
    // List order, whatever order they were clicked in.
    const QStringList expected{f.classKey(1) + "|Market Hogs", f.classKey(5) + "|Ewes"};
    QCOMPARE(classKeys(f.reports[0].selections), expected);
    // With all contestants chosen, no county codes are handed over.
    QVERIFY(f.reports[0].selections.countyCodes.isEmpty());
    QCOMPARE(f.reviews.size(), 1);
    QVERIFY(!f.reviews[0].byCounty);
    QCOMPARE(classKeys(f.reviews[0].selections), expected);

    // Without classes nothing can be processed; chosen again, the way of processing still holds.
    click(f.p(), "selectionNone");
    QVERIFY(!f.enabled("processToPrinter") && !f.enabled("processToScreen"));
    // Selecting class 3 alone enables printing again because the allContestants choice survived
    // selectionNone.
    clickLine(f.list(), f.classKey(3));
    QVERIFY(f.enabled("processToPrinter"));
}

void TestResultsPanel::byCounty()
{
    Fixture f;
    // A county name over 25 characters shows the list's truncation; the added entry's key sorts
    // first and so leads the county list.
    f.addEntry(2, 1, QStringLiteral("Clay County and a name longer than 25"), {QStringLiteral("Ed")});
    f.chooseClasses("byCounty");
    QVERIFY(f.shown("countyList") && f.shown("countyCaption") && f.shown("countyAll") && f.shown("countyNone"));
    QCOMPARE(child<QLabel>(f.p(), "countyCaption")->text(), QStringLiteral("Counties..."));
    // Distinct, first 25 characters, in the order of the entry keys (IT101, SI101, ST101, ST102).
    QCOMPARE(items(f.counties()), (QStringList{"Clay County and a name lo", "Brown County", "Adams County"}));
    // With the way chosen but no county selected, both output buttons stay disabled.
    QVERIFY(!f.enabled("processToPrinter") && !f.enabled("processToScreen"));

    clickLine(f.counties(), QStringLiteral("Brown"));
    QVERIFY(f.enabled("processToPrinter") && f.enabled("processToScreen"));
    click(f.p(), "processToPrinter");
    QCOMPARE(f.reports.size(), 1);
    QCOMPARE(f.reports[0].kind, ReportKind::CountyClassResults);
    QCOMPARE(classKeys(f.reports[0].selections), (QStringList{f.classKey(1) + "|Market Hogs", f.classKey(5) + "|Ewes"}));
    // Each county code is the first three characters of the listed county: Brown County gives Bro,
    // the truncated Clay name gives Cla.
    QCOMPARE(f.reports[0].selections.countyCodes, QStringList{"Bro"});
    QCOMPARE(f.reports[0].selections.counties, QStringList{"Brown County"});

    // Selecting all counties hands over every listed county and code, in list order, to the review
    // with byCounty true.
    click(f.p(), "countyAll");
    click(f.p(), "processToScreen");
    QCOMPARE(f.reviews.size(), 1);
    QVERIFY(f.reviews[0].byCounty);
    QCOMPARE(f.reviews[0].selections.countyCodes, (QStringList{"Cla", "Bro", "Ada"}));
    QCOMPARE(f.reviews[0].selections.counties, (QStringList{"Clay County and a name lo", "Brown County", "Adams County"}));

    // Clearing the counties disables output again even though classes stay selected.
    click(f.p(), "countyNone");
    QVERIFY(!f.enabled("processToPrinter") && !f.enabled("processToScreen"));

    // Back to all contestants: no county list, no counties handed over.
    click(f.p(), "allContestants");
    QVERIFY(!f.shown("countyList"));
    click(f.p(), "processToPrinter");
    QCOMPARE(f.reports.size(), 2);
    QCOMPARE(f.reports[1].kind, ReportKind::ClassResults);
    QVERIFY(f.reports[1].selections.countyCodes.isEmpty());
}

void TestResultsPanel::moreThan24Classes()
{
    Fixture f;
    // 22 more classes, 10 to 31, plus the fixture's 3 make 25, one above the limit of 24 named in
    // the class note.
    for (int n = 10; n < 32; ++n)
        f.addClass(n, QStringLiteral("Class %1").arg(n));
    click(f.p(), "listClasses");
    QCOMPARE(f.list()->count(), 25);
    click(f.p(), "selectionAll");
    click(f.p(), "allContestants");
    click(f.p(), "processToPrinter");
    click(f.p(), "processToScreen");
    // Printer and screen each refuse with the same warning naming 25, and neither hook is called.
    QCOMPARE(f.env.dialogs.texts(), QStringList(2, ResultsPanel::tooManyClassesMessage(25)));
    QCOMPARE(f.env.dialogs.shown[0].kind, Dialogs::Kind::Warning);
    QVERIFY(f.reports.isEmpty() && f.reviews.isEmpty());
    QCOMPARE(f.list()->selectedItems().size(), 25); // the choice stays for the user to trim

    // Deselecting class 3 leaves 24, which is accepted and handed over in full.
    clickLine(f.list(), f.classKey(3));
    click(f.p(), "processToPrinter");
    QCOMPARE(f.reports.size(), 1);
    QCOMPARE(f.reports[0].selections.classes.size(), std::size_t(24));
}

void TestResultsPanel::missingHooksKeepButtonsDisabled()
{
    Fixture f(false);
    // Without a report starter even the class list print is disabled.
    QVERIFY(!f.enabled("printClassList"));
    f.chooseClasses("allContestants");
    QVERIFY(!f.enabled("processToPrinter") && !f.enabled("processToScreen"));
    click(f.p(), "listAwards");
    clickLine(f.list(), 0);
    // No hooks means award printing stays disabled after an award is selected.
    QVERIFY(!f.enabled("processAwards"));

    // Hooks set later take effect on the screen as it stands.
    f.panel->setReportStarter([&f](int kind, const ReportSelections& s) { f.reports.append({kind, s, false}); });
    // Setting the report starter enables the buttons that depend on it at once, with no reopening
    // or relisting.
    QVERIFY(f.enabled("processAwards") && f.enabled("printClassList"));
    f.chooseClasses("allContestants");
    QVERIFY(f.enabled("processToPrinter"));
    // Only the report starter was set, so the screen button, which goes to the review starter,
    // stays disabled.
    QVERIFY(!f.enabled("processToScreen"));
}

void TestResultsPanel::awardsForPrinting()
{
    Fixture f;
    // A Calc record exists before processing; the count of 0 after processAwards shows it is gone
    // and none is left behind.
    f.add(core::Calc, QStringLiteral("LS121126001ST101 "));
    click(f.p(), "listAwards");
    QCOMPARE(f.panel->listMode(), ResultsPanel::ListMode::Awards);
    // JI002 is listed before ST001 although it was added second.
    QCOMPARE(items(f.list()), (QStringList{"LS121026JI002  Junior Individuals", "LS121026ST001  Senior Teams"}));
    QVERIFY(!f.shown("ranks"));
    QVERIFY(!f.enabled("processAwards"));

    clickLine(f.list(), QStringLiteral("LS121026ST001"));
    QVERIFY(f.shown("ranks"));
    // The ranks box appears on the first award selected with 10 as its value, within 1 to 500.
    QCOMPARE(f.spin("ranks")->value(), 10);
    QCOMPARE(f.spin("ranks")->minimum(), 1);
    QCOMPARE(f.spin("ranks")->maximum(), 500);
    QVERIFY(f.enabled("processAwards"));
    f.spin("ranks")->setValue(25);
    clickLine(f.list(), QStringLiteral("LS121026JI002"));
    QCOMPARE(f.spin("ranks")->value(), 25); // set once, when the box shows
    // The printing list does not prepare an export.
    click(f.p(), "formatAscii");
    f.type(QStringLiteral("Results"));
    QVERIFY(!f.enabled("processExport"));

    click(f.p(), "processAwards");
    QCOMPARE(f.reports.size(), 1);
    QCOMPARE(f.reports[0].kind, ReportKind::AwardResults);
    QCOMPARE(awardKeys(f.reports[0].selections),
             (QStringList{"LS121026JI002|Junior Individuals", "LS121026ST001|Senior Teams"}));
    // Ranks handed over are the box's value at processing time, 25, not the default.
    QCOMPARE(f.reports[0].selections.ranks, 25);
    QCOMPARE(f.data.RecordCount(core::Calc), 0);

    click(f.p(), "selectionNone");
    QVERIFY(!f.enabled("processAwards"));
    click(f.p(), "selectionAll");
    QVERIFY(f.enabled("processAwards"));

    // Listed again, the box keeps the number set for this contest, in the next opening too.
    click(f.p(), "listAwards");
    QVERIFY(!f.shown("ranks") && !f.enabled("processAwards"));
    clickLine(f.list(), 0);
    QCOMPARE(f.spin("ranks")->value(), 25);
    // Reopening the same contest keeps 25.
    f.panel->open();
    click(f.p(), "listAwards");
    clickLine(f.list(), 0);
    QCOMPARE(f.spin("ranks")->value(), 25);
    // Another contest worked on in between: back to 10.
    f.contest.key = QStringLiteral("LS010127");
    // Opening another contest in between resets the stored number, so returning to the fixture's
    // contest shows the default again.
    f.panel->open();
    f.contest.key = Fixture::contestKey;
    f.panel->open();
    click(f.p(), "listAwards");
    clickLine(f.list(), 0);
    QCOMPARE(f.spin("ranks")->value(), 10);
}

void TestResultsPanel::theTwoListAwardsButtonsSayWhichIsWhich()
{
    Fixture f;
    // Walks up the parents to the nearest group box and returns null when the button sits in none,
    // which fails the QVERIFY below.
    const auto groupOf = [](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p))
                return g;
        return static_cast<QGroupBox*>(nullptr);
    };
    // Each row pairs a List Awards button with the group it must sit in, that group's title, the
    // heading it sets and the ranks box it shows.
    const struct
    {
        const char* button;
        const char* group;
        const char* title;
        const char* heading;
        const char* ranks;
    } cases[] = {{"listAwards", "awardResults", "Print Award Results...", "Select Awards to Process for Printing...", "ranks"},
                 {"listAwardsExport", "exportResults", "Export Award Results...",
                  "Select Awards to Process for Exporting...", "exportRanks"}};
    QStringList tips;
    for (const auto& c : cases) {
        auto* b = child<QPushButton>(f.p(), QString::fromLatin1(c.button));
        QCOMPARE(b->text(), QStringLiteral("List Awards"));
        QGroupBox* group = groupOf(b);
        QVERIFY(group);
        QCOMPARE(group->objectName(), QString::fromLatin1(c.group));
        QCOMPARE(group->title(), QString::fromLatin1(c.title));
        QVERIFY(group->isVisible());
        tips << b->toolTip();
        // Each lists the awards for the part it stands in.
        click(f.p(), c.button);
        QCOMPARE(child<QLabel>(f.p(), "selectionHeading")->text(), QString::fromLatin1(c.heading));
        // Selecting through the item rather than a mouse click must still show that list's own
        // ranks box.
        f.list()->item(0)->setSelected(true);
        QVERIFY(f.shown(c.ranks));
    }
    // Both buttons share the text List Awards, so each needs a tooltip of its own to tell them
    // apart.
    QVERIFY(!tips[0].isEmpty() && !tips[1].isEmpty() && tips[0] != tips[1]);
}

void TestResultsPanel::exportEnabling()
{
    Fixture f;
    click(f.p(), "listAwardsExport");
    QCOMPARE(f.panel->listMode(), ResultsPanel::ListMode::ExportAwards);
    QCOMPARE(child<QLabel>(f.p(), "selectionHeading")->text(), QStringLiteral("Select Awards to Process for Exporting..."));
    QCOMPARE(f.list()->count(), 2);
    // Export needs an award, a format and an edited file name; each is taken away below to show
    // that losing it alone disables the button.
    QVERIFY(!f.shown("exportRanks") && !f.enabled("processExport"));

    clickLine(f.list(), 1);
    QVERIFY(f.shown("exportRanks"));
    QCOMPARE(f.spin("exportRanks")->value(), 10);
    QCOMPARE(f.spin("exportRanks")->maximum(), 500);
    QVERIFY(!f.shown("ranks") && !f.enabled("processAwards"));
    QVERIFY(!f.enabled("processExport"));
    // A format with no name typed is still not enough.
    click(f.p(), "formatTab");
    QVERIFY(!f.enabled("processExport"));
    f.type(QStringLiteral("Results"));
    QVERIFY(f.enabled("processExport"));
    // Clearing the name disables export, and one typed character enables it again.
    box(f.p(), "exportFileName")->clear();
    QVERIFY(!f.enabled("processExport"));
    f.type(QStringLiteral("R"));
    QVERIFY(f.enabled("processExport"));
    click(f.p(), "selectionNone");
    QVERIFY(!f.enabled("processExport"));
    click(f.p(), "selectionAll");
    QVERIFY(f.enabled("processExport"));

    // Listed again: the name must be edited again, whatever the box still shows.
    click(f.p(), "listAwardsExport");
    // The box still holds R, yet it does not count as edited after relisting.
    QCOMPARE(box(f.p(), "exportFileName")->text(), QStringLiteral("R"));
    QVERIFY(!f.enabled("processExport"));
    clickLine(f.list(), 0);
    click(f.p(), "formatAscii");
    QVERIFY(!f.enabled("processExport"));
    f.type(QStringLiteral("esults"));
    QVERIFY(f.enabled("processExport"));

    // Reopened, no format is chosen.
    f.panel->open();
    click(f.p(), "listAwardsExport");
    clickLine(f.list(), 0);
    // After reopening, a typed name without a format keeps export disabled; choosing delimited
    // completes the three conditions.
    f.type(QStringLiteral("2"));
    QVERIFY(!f.enabled("processExport"));
    click(f.p(), "formatDelimited");
    QVERIFY(f.enabled("processExport"));
}

void TestResultsPanel::exportWritesTheFile()
{
    Fixture f;
    // Class 1 scores of 45 for 101a and 50 for 102a, so 102a ranks first.
    f.addScore(1, QStringLiteral("101a"), QStringLiteral("A"), 45);
    f.addScore(1, QStringLiteral("102a"), QStringLiteral("A"), 50);
    f.add(core::Calc, QStringLiteral("LS121126001ST101 "));
    click(f.p(), "listAwardsExport");
    clickLine(f.list(), QStringLiteral("LS121026ST001"));
    // One rank is exported, so only the top team appears in the file.
    f.spin("exportRanks")->setValue(1);
    click(f.p(), "formatDelimited");
    // The typed .old extension is not kept: the file written is Final.txt in the Files folder
    // under the state folder.
    f.type(QStringLiteral("Final.old"));
    click(f.p(), "processExport");

    const QString path = f.paths.stateFolder() + QStringLiteral("Files\\Final.txt");
    QCOMPARE(f.env.dialogs.texts(), QStringList{ResultsPanel::exportDoneMessage(path)});
    // The done message is checked through exportDoneMessage and as literal text, which fixes its
    // wording.
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("Task Completed. The results are located in the file [") + path);
    QCOMPARE(f.env.dialogs.shown[0].kind, Dialogs::Kind::Information);
    // No override cursor may remain once the export has finished.
    QVERIFY(!QApplication::overrideCursor());
    // Drives::resolve is applied to the path before QFile opens it, as with the blocker file
    // below.
    QFile file(platform::Drives::resolve(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("\"Contest LS121026 [District Livestock] Award 001  Senior Teams  Results...\"")));
    // One rank: the better team only.
    QVERIFY(text.contains(QStringLiteral("\"ST  102a\"")));
    QVERIFY(!text.contains(QStringLiteral("\"ST  101a\"")));
    QCOMPARE(f.data.RecordCount(core::Calc), 2); // this run's teams only
}

void TestResultsPanel::exportFailureIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<QString>("message");
    // A name made only of dots leaves no usable file name, and nothing is exported.
    QTest::newRow("no usable name") << "..." << false
                                    << "The export file name [...] holds no usable file name.  Nothing was exported.";
    // With folderBlocked, a plain file named Files takes the place the export folder needs, so
    // writing fails.
    QTest::newRow("folder cannot be made") << "Final" << true
                                           << "The export file [Final.txt] could not be written.  Nothing was exported.";
}

// A failed export tells the user instead of ending silently.
void TestResultsPanel::exportFailureIsReported()
{
    QFETCH(QString, name);
    QFETCH(bool, folderBlocked);
    Fixture f;
    if (folderBlocked) {
        // Opening for write creates the file; it closes when blocker leaves the if block but stays
        // on disk for the export to hit.
        QFile blocker(platform::Drives::resolve(f.paths.stateFolder()) + QStringLiteral("/Files"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    click(f.p(), "listAwardsExport");
    clickLine(f.list(), QStringLiteral("LS121026ST001"));
    click(f.p(), "formatTab");
    f.type(name);
    click(f.p(), "processExport");
    QFETCH(QString, message);
    QCOMPARE(f.env.dialogs.texts(), QStringList{message});
    QCOMPARE(f.env.dialogs.shown[0].kind, Dialogs::Kind::Error);
}

// Every way of processing names the entries no results reach, then goes on.
void TestResultsPanel::entriesLeftOutAreNamed_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("class results to printer") << "processToPrinter";
    QTest::newRow("class results to screen") << "processToScreen";
    QTest::newRow("awards to printer") << "processAwards";
    QTest::newRow("awards to a file") << "processExport";
}

void TestResultsPanel::entriesLeftOutAreNamed()
{
    QFETCH(QString, way);
    Fixture f;
    // Two extra team records, ST201 with a score and AD007 without, are expected by key in the
    // left-out warning.
    f.add(core::Team, QStringLiteral("LS121026ST201"),
          {{TeamField::EntryNumber, QStringLiteral("201")}, {TeamField::memberName(1), QStringLiteral("Eve")}});
    f.add(core::Scor, QStringLiteral("LS121026001ST201a"), {{ScorField::Score, QStringLiteral("50")}});
    f.add(core::Team, QStringLiteral("LS121026AD007"), {{TeamField::memberName(1), QStringLiteral("Hal")}});
    if (way.startsWith(QLatin1String("processTo"))) {
        f.chooseClasses("allContestants");
    } else if (way == QLatin1String("processAwards")) {
        click(f.p(), "listAwards");
        clickLine(f.list(), QStringLiteral("LS121026ST001"));
    } else {
        click(f.p(), "listAwardsExport");
        clickLine(f.list(), QStringLiteral("LS121026ST001"));
        click(f.p(), "formatAscii");
        f.type(QStringLiteral("Results"));
    }
    // Dialogs shown during setup are cleared so the left-out warning is the first one recorded.
    f.env.dialogs.clear();
    click(f.p(), way);
    QVERIFY(!f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.env.dialogs.shown[0].kind, Dialogs::Kind::Warning);
    // The message is checked through leftOutMessage and as literal text: a count, the reason, two
    // carriage returns, then the keys joined by comma and space.
    QCOMPARE(f.env.dialogs.shown[0].text, ResultsPanel::leftOutMessage({"LS121026AD007", "LS121026ST201"}));
    QCOMPARE(f.env.dialogs.shown[0].text,
             QStringLiteral("Entries left out of these results: 2 (the entry number is outside the range of its level or "
                            "above the contest setup value).\r\rLS121026AD007, LS121026ST201"));
    // After the warning, export goes on to its completion notice; each other way makes exactly one
    // hook call.
    if (way == QLatin1String("processExport")) {
        QCOMPARE(f.env.dialogs.shown.size(), 2);
        QVERIFY(f.env.dialogs.last().startsWith(QLatin1String("Task Completed.")));
    } else {
        QCOMPARE(f.reports.size() + f.reviews.size(), 1);
    }
}

QTEST_MAIN(TestResultsPanel)
#include "tst_resultspanel.moc"
