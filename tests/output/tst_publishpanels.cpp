// "Publish Results..." on the judging and the shooting Results screens, driven offscreen through
// the real windows.
#include "../judging/judgingfixture.h"
#include "../shooting/awardfixture.h"
#include "core/ui/screens.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/resultspanel.h"
#include "output/ui/publishpanel.h"
#include "panelkit.h"
#include "platform/drives.h"
#include "platform/shellopen.h"
#include "shooting/ui/resultspanel.h"
#include "shooting/ui/shootingwindow.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

using namespace kit;
using output::PublishPanel;

namespace {

// Drives the Publish Results panel through the real judging and shooting windows, shown offscreen,
// and checks what it writes and says. JudgingSetup builds a contest of two seniors with one award
// and opens a JudgingWindow on it. Its openPublish takes the user's path, through the Results menu
// item and the results panel's publishResults button. Tests click controls by object name, read
// the published index.html with ReadAll and compare the dialog texts the test environment records.
// The shooting test builds its own match and window the same way.
struct JudgingSetup : judgingtest::ContestFixture
{
    std::unique_ptr<core::Screens> screens;
    std::unique_ptr<judging::JudgingWindow> window;

    JudgingSetup()
    {
        addClass(1, QStringLiteral("Market Steers"));
        addEntry(4, 1, QStringLiteral("Adams County"), {QStringLiteral("Ann Adams")});
        addEntry(4, 2, QStringLiteral("Blaine County"), {QStringLiteral("Bob Baker")});
        addScore(1, QStringLiteral("401a"), QStringLiteral("A"), 45);
        addScore(1, QStringLiteral("402a"), QStringLiteral("A"), 40);
        addAward(QStringLiteral("SI"), QStringLiteral("001"), QStringLiteral("Senior Individuals"), QStringLiteral("001"));
        select();
        screens = std::make_unique<core::Screens>(program);
        window = std::make_unique<judging::JudgingWindow>(*screens);
        window->contest() = contest;
        // The contest is copied into the window and contestChanged called before the window is
        // shown.
        window->contestChanged();
        // Clicks need an active window. A constructor cannot use QVERIFY, so qFatal ends the run
        // instead.
        if (!showActive(window.get()))
            qFatal("window not active");
        // Dialogs from setup are cleared, so each test sees only those its own clicks raise.
        env.dialogs.clear();
    }
    PublishPanel* openPublish()
    {
        child<QAction>(window.get(), QStringLiteral("resultsItem"))->trigger();
        click(window->resultsPanel(), QStringLiteral("publishResults"));
        return window->publishPanel();
    }
    // The panel the window's stack shows now, compared to tell which screen is open.
    QWidget* shown() { return window->panels()->currentWidget(); }
};

// Reads a program-side path through Drives::resolve. A file that cannot be opened gives an empty
// string, which the tests treat as nothing published.
QString ReadAll(const QString& path)
{
    QFile file(platform::Drives::resolve(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestPublishPanels : public QObject
{
    Q_OBJECT
private slots:
    void judgingPublishesWithTheChosenNames();
    void nameChoiceIsRemembered();
    void cancelLeavesTheFolder();
    void refusedFolderIsSaid();
    void shootingPublishesTheMatch();
};

void TestPublishPanels::judgingPublishesWithTheChosenNames()
{
    JudgingSetup f;
    PublishPanel* panel = f.openPublish();
    QCOMPARE(f.shown(), static_cast<QWidget*>(panel));
    // Open Page stays disabled before anything is published, and it is clicked only after a
    // publish succeeds.
    QVERIFY(!child<QWidget>(panel, QStringLiteral("openPage"))->isEnabled());
    QCOMPARE(child<QLabel>(panel, QStringLiteral("heading"))->text(), QStringLiteral("Publish Results..."));
    QCOMPARE(box(panel, QStringLiteral("publishFolder"))->text(), QStringLiteral("C:\\HWK\\Results\\LS121026"));
    // The default is the first name and last initial.
    QVERIFY(child<QRadioButton>(panel, QStringLiteral("nameInitial"))->isChecked());
    QCOMPARE(child<QRadioButton>(panel, QStringLiteral("nameFull"))->text(), QStringLiteral("Full name"));
    QCOMPARE(child<QRadioButton>(panel, QStringLiteral("nameInitial"))->text(), QStringLiteral("First name and last initial"));
    QCOMPARE(child<QRadioButton>(panel, QStringLiteral("nameNumber"))->text(), QStringLiteral("Contestant number only"));
    // The progress bar is hidden while no publish runs.
    QVERIFY(!child<QProgressBar>(panel, QStringLiteral("publishProgress"))->isVisible());

    click(panel, QStringLiteral("publish"));
    // Two county packets, one for each county of the two entries, and one CSV file for the single
    // award.
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("Results published to C:\\HWK\\Results\\LS121026:\r\rindex.html, 1 award "
                                        "file(s) (CSV) and 2 county packet(s) in \"counties\".")});
    const QString page = ReadAll(QStringLiteral("C:\\HWK\\Results\\LS121026\\index.html"));
    // The default option shows Ann Adams as "Ann A.".
    QVERIFY(page.contains(QStringLiteral("<td>Ann A.</td>")));
    QVERIFY(!page.contains(QStringLiteral("Adams</td><td>Adams")));
    QVERIFY(QFileInfo::exists(f.env.host(QStringLiteral("C:\\HWK\\Results\\LS121026\\counties\\Blaine County.pdf"))));
    // With recording on, recorded() lists the paths that would have been opened, here the
    // published page.
    platform::ShellOpen::setRecording(true);
    platform::ShellOpen::clearRecorded();
    click(panel, QStringLiteral("openPage"));
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{QStringLiteral("C:\\HWK\\Results\\LS121026\\index.html")});

    // Numbers only, published again into the same folder, rewrites index.html in place.
    click(panel, QStringLiteral("nameNumber"));
    f.env.dialogs.clear();
    click(panel, QStringLiteral("publish"));
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    const QString numbers = ReadAll(QStringLiteral("C:\\HWK\\Results\\LS121026\\index.html"));
    QVERIFY(!numbers.contains(QStringLiteral("Ann")));
    QVERIFY(numbers.contains(QStringLiteral("<td>SI  401a</td><td>Adams County</td>")));

    click(panel, QStringLiteral("returnButton"));
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.window->resultsPanel()));
}

// Kept in the data set: another window, another run of the program finds it.
void TestPublishPanels::nameChoiceIsRemembered()
{
    JudgingSetup f;
    PublishPanel* panel = f.openPublish();
    click(panel, QStringLiteral("nameFull"));
    QCOMPARE(output::StoredNameOption(f.data), output::NameOption::FullName);
    // A second window reads the option from the data set, not from the first panel.
    judging::JudgingWindow other(*f.screens);
    other.contest() = f.contest;
    other.publishPanel()->open(f.contestKey, QString(), {});
    QVERIFY(child<QRadioButton>(other.publishPanel(), QStringLiteral("nameFull"))->isChecked());
    QCOMPARE(other.publishPanel()->nameOption(), output::NameOption::FullName);
}

void TestPublishPanels::cancelLeavesTheFolder()
{
    JudgingSetup f;
    PublishPanel* panel = f.openPublish();
    click(panel, QStringLiteral("publish"));
    const QString first = ReadAll(QStringLiteral("C:\\HWK\\Results\\LS121026\\index.html"));
    QVERIFY(!first.isEmpty());
    f.env.dialogs.clear();
    click(panel, QStringLiteral("nameFull"));
    // Cancel is pressed while the first step runs.
    bool running = false;
    // The zero-delay timer fires only because publishing returns to the event loop while it runs.
    // It checks that the panel is busy, that Cancel is shown and that the menu bar is disabled,
    // then presses Cancel.
    QTimer::singleShot(0, panel, [&] {
        running = panel->publishing() && child<QWidget>(panel, QStringLiteral("cancelPublish"))->isVisible() &&
                  !f.window->menuBar()->isEnabled();
        click(panel, QStringLiteral("cancelPublish"));
    });
    click(panel, QStringLiteral("publish"));
    QVERIFY(running);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(child<QLabel>(panel, QStringLiteral("publishStatus"))->text(), PublishPanel::cancelledMessage());
    // The page from the first publish is unchanged, so a cancelled publish wrote nothing over it.
    QCOMPARE(ReadAll(QStringLiteral("C:\\HWK\\Results\\LS121026\\index.html")), first);
    QVERIFY(!panel->publishing());
    QVERIFY(child<QWidget>(panel, QStringLiteral("publish"))->isEnabled());
    // Once the cancel is done, the panel is idle, the publish button is usable again and the menu
    // bar is enabled.
    QVERIFY(f.window->menuBar()->isEnabled());
}

void TestPublishPanels::refusedFolderIsSaid()
{
    JudgingSetup f;
    PublishPanel* panel = f.openPublish();
    // The environment has no drive Q:, so publish refuses the folder and says why.
    enter(panel, QStringLiteral("publishFolder"), QStringLiteral("Q:\\Results"));
    click(panel, QStringLiteral("publish"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Drive Q: does not exist.")});
}

void TestPublishPanels::shootingPublishesTheMatch()
{
    awardtest::AwardFixture f;
    f.clear();
    f.add(core::Matc, awardtest::matchKey, {{shooting::MatcField::Title, QStringLiteral("State Match")}});
    f.county(QStringLiteral("ABC"), QStringLiteral("Abbot County"));
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"), {QStringLiteral("Prone")}, true);
    f.entrant(QStringLiteral("1001"), QStringLiteral("Adams Amy"), QStringLiteral("ABC"), {1});
    f.scores(QStringLiteral("01"), QStringLiteral("1001"), {QStringLiteral("30")}, {QStringLiteral("2")});
    // A group's entrant: its packet goes under the group's name.
    f.add(core::Grou, QStringLiteral("FFA"), {{shooting::GrouField::Name, QStringLiteral("Future Farmers")}});
    f.entrant(QStringLiteral("1002"), QStringLiteral("Baker Bo"), QStringLiteral("FFA"), {1});
    f.scores(QStringLiteral("01"), QStringLiteral("1002"), {QStringLiteral("29")});
    f.award(shooting::IndividualAward, 1, QStringLiteral("Air Rifle  (Junior)"), QStringLiteral("01"),
            QStringLiteral("1"));
    core::Screens screens(f.program);
    shooting::ShootingWindow window(screens);
    QVERIFY(shooting::ReadMatch(f.data, awardtest::matchKey, window.match()));
    window.matchChanged();
    QVERIFY(showActive(&window));
    child<QAction>(&window, QStringLiteral("resultsItem"))->trigger();
    click(window.resultsPanel(), QStringLiteral("publishResults"));
    PublishPanel* panel = window.publishPanel();
    QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(panel));
    // The shooting default folder is named for the match key, as the judging one is named for the
    // contest.
    QCOMPARE(box(panel, QStringLiteral("publishFolder"))->text(), QStringLiteral("C:\\HWK\\Results\\SS12080601"));
    f.env.dialogs.clear();
    click(panel, QStringLiteral("publish"));
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QVERIFY(f.env.dialogs.last().startsWith(QStringLiteral("Results published to C:\\HWK\\Results\\SS12080601")));
    const QString page = ReadAll(QStringLiteral("C:\\HWK\\Results\\SS12080601\\index.html"));
    // Stored last name first: Amy A.
    QVERIFY(page.contains(QStringLiteral("<td class=\"b\">Amy A.</td>")));
    // One packet per county or group, under the county's name and the group's name.
    QVERIFY(QFileInfo::exists(f.env.host(QStringLiteral("C:\\HWK\\Results\\SS12080601\\counties\\Abbot County.pdf"))));
    QVERIFY(QFileInfo::exists(f.env.host(QStringLiteral("C:\\HWK\\Results\\SS12080601\\counties\\Future Farmers.pdf"))));
    click(panel, QStringLiteral("returnButton"));
    QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(window.resultsPanel()));
}

QTEST_MAIN(TestPublishPanels)
#include "tst_publishpanels.moc"
