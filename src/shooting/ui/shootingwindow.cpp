/*
 * Hosts the shooting-contest panels in one stacked window and drives them from a menu bar. Each
 * menu item and most panel requests go through openPanel, which asks the shown panel to leave,
 * resets the target with its open() and shows it. Panel signals lead back to showPicture or to
 * matchChanged. matchChanged turns the current match's stored contents, m_matchListed and
 * m_entryOpenedFor into a need text for each step item. supportDataChanged sets needs on the two
 * items that depend on support data.
 */
#include "shooting/ui/shootingwindow.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "output/ui/publishpanel.h"
#include "platform/dialogs.h"
#include "shooting/reports/awardreports.h"
#include "shooting/reports/listreports.h"
#include "shooting/ui/addmemberpanel.h"
#include "shooting/ui/awardspanel.h"
#include "shooting/ui/countyentrypanel.h"
#include "shooting/ui/countyselectionpanel.h"
#include "shooting/ui/eventspanel.h"
#include "shooting/ui/groupentrypanel.h"
#include "shooting/ui/groupspanel.h"
#include "shooting/ui/matchespanel.h"
#include "shooting/ui/resultspanel.h"
#include "shooting/ui/scoringpanel.h"
#include "shooting/ui/teamtypespanel.h"
#include "shooting/ui/fillteampanel.h"

#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

namespace shooting {

ShootingWindow::ShootingWindow(core::Screens& screens)
    : core::WorkWindow(screens, core::ShootingScreen, QStringLiteral("Shooting Sports Judging Contests..."), 7)
{
    setObjectName(QStringLiteral("shooting"));
    // Order matters here: the panels must exist before connectPanels wires them, and the menu
    // items before supportDataChanged and matchChanged set their needs.
    addPanels();
    addMenus();
    supportDataChanged();
    connectPanels();
    matchChanged();
}

void ShootingWindow::addPanels()
{
    // ScoringPanel and ResultsPanel keep a reference to m_match, so they see whichever match is
    // current when they open.
    m_matches = new MatchesPanel(program(), m_match);
    addPanel(m_matches, QStringLiteral("matchesPanel"));
    m_events = new EventsPanel(program());
    addPanel(m_events, QStringLiteral("eventsPanel"));
    m_countyEntry = new CountyEntryPanel(program(), m_match);
    addPanel(m_countyEntry, QStringLiteral("countyEntryPanel"));
    m_groupEntry = new GroupEntryPanel(program(), m_match);
    addPanel(m_groupEntry, QStringLiteral("groupEntryPanel"));
    m_groups = new GroupsPanel(program(), m_match);
    addPanel(m_groups, QStringLiteral("groupsPanel"));
    m_addMember = new AddMemberPanel(program());
    addPanel(m_addMember, QStringLiteral("addMemberPanel"));
    m_scoring = new ScoringPanel(program(), m_match);
    addPanel(m_scoring, QStringLiteral("scoringPanel"));
    m_teamTypes = new TeamTypesPanel(program(), m_match);
    addPanel(m_teamTypes, QStringLiteral("teamTypesPanel"));
    m_fillTeam = new FillTeamPanel(program(), m_match);
    addPanel(m_fillTeam, QStringLiteral("fillTeamPanel"));
    m_awards = new AwardsPanel(program(), m_match);
    addPanel(m_awards, QStringLiteral("awardsPanel"));
    m_results = new ResultsPanel(program(), m_match);
    addPanel(m_results, QStringLiteral("resultsPanel"));
    m_countySelection = new CountySelectionPanel(program(), m_match);
    addPanel(m_countySelection, QStringLiteral("countySelectionPanel"));
    // The publish panel gets only the data store; the match comes with each open() call.
    m_publish = new output::PublishPanel(program().data());
    addPanel(m_publish, QStringLiteral("publishPanel"));
    // Publishing goes straight to showPanel, not openPanel, so the results panel is not asked to
    // leave. The publish panel receives the match key, the title and a function that builds the
    // results for each step it asks for.
    connect(m_results, &ResultsPanel::publishRequested, this, [this] {
        m_publish->open(m_match.key, m_match.title, [this](const auto& step) {
            return MatchResults(program().data(), m_match, program().supportDataPresent, step);
        });
        showPanel(m_publish);
    });
    // Return shows the results panel without calling its open(), so its chosen awards and events
    // stay.
    connect(m_publish, &output::PublishPanel::returnRequested, this, [this] { showPanel(m_results); });
}

void ShootingWindow::addMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* support = bar->addMenu(QStringLiteral("Support Data"));
    support->setObjectName(QStringLiteral("supportDataMenu"));
    // Each item opens its panel through openPanel, so the shown panel can refuse to be left.
    connect(addItem(support, QStringLiteral("Events"), QStringLiteral("eventsItem")), &QAction::triggered, this,
            [this] { openPanel(m_events, [this] { m_events->open(); }); });
    connect(addItem(support, QStringLiteral("Groups"), QStringLiteral("groupsItem")), &QAction::triggered, this,
            [this] { openPanel(m_groups, [this] { m_groups->open(); }); });
    // Kept as members because supportDataChanged or matchChanged later set a need on these items.
    m_addMemberItem = addItem(support, QStringLiteral("Add 4H Member"), QStringLiteral("addMemberItem"));
    connect(m_addMemberItem, &QAction::triggered, this,
            [this] { openPanel(m_addMember, [this] { m_addMember->open(); }); });

    // A null menu puts the item directly on the menu bar.
    connect(addItem(nullptr, QStringLiteral("Create/Review Matches"), QStringLiteral("matchesItem")),
            &QAction::triggered, this, [this] { openPanel(m_matches, [this] { m_matches->open(); }); });

    m_defineTeamTypesItem = addItem(nullptr, QStringLiteral("Define Team Types"), QStringLiteral("defineTeamTypesItem"));
    connect(m_defineTeamTypesItem, &QAction::triggered, this,
            [this] { openPanel(m_teamTypes, [this] { m_teamTypes->open(); }); });
    const QString hint = QStringLiteral("This screen allows you to enter all of the needed informtion that will control "
                                        "how a team can be filled with contestants after [Contestant Entry]");
    m_defineTeamTypesItem->setProperty("ownTip", hint);
    m_defineTeamTypesItem->setToolTip(hint);
    m_defineTeamTypesItem->setStatusTip(hint);

    m_contestantEntryMenu = bar->addMenu(QStringLiteral("Contestant Entry"));
    m_contestantEntryMenu->setObjectName(QStringLiteral("contestantEntryMenu"));
    // The submenu's own action is named like the items; matchChanged sets the whole menu's need
    // through it.
    m_contestantEntryMenu->menuAction()->setObjectName(QStringLiteral("contestantEntryItem"));
    m_viaCountiesItem = addItem(m_contestantEntryMenu, QStringLiteral("Via Counties (4H)"), QStringLiteral("viaCountiesItem"));
    // Via Counties goes through showCountyEntry, which does nothing without support data.
    connect(m_viaCountiesItem, &QAction::triggered, this, &ShootingWindow::showCountyEntry);
    connect(addItem(m_contestantEntryMenu, QStringLiteral("Via Groups (Non 4H)"), QStringLiteral("viaGroupsItem")),
            &QAction::triggered, this, &ShootingWindow::showGroupEntry);

    m_fillTeamsItem = addItem(nullptr, QStringLiteral("Fill Teams"), QStringLiteral("fillTeamsItem"));
    connect(m_fillTeamsItem, &QAction::triggered, this, [this] { openPanel(m_fillTeam, [this] { m_fillTeam->open(); }); });
    m_awardsItem = addItem(nullptr, QStringLiteral("Awards"), QStringLiteral("awardsItem"));
    connect(m_awardsItem, &QAction::triggered, this, &ShootingWindow::showAwards);
    m_scoringItem = addItem(nullptr, QStringLiteral("Scoring"), QStringLiteral("scoringItem"));
    connect(m_scoringItem, &QAction::triggered, this, [this] { openPanel(m_scoring, [this] { m_scoring->open(); }); });
    m_resultsItem = addItem(nullptr, QStringLiteral("Results"), QStringLiteral("resultsItem"));
    connect(m_resultsItem, &QAction::triggered, this, &ShootingWindow::showResults);
}

void ShootingWindow::connectPanels()
{
    // Every panel that changes the match reports it here, so the menu needs are recomputed.
    connect(m_matches, &MatchesPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_matches, &MatchesPanel::countyEntryRequested, this, &ShootingWindow::showCountyEntry);
    connect(m_matches, &MatchesPanel::groupEntryRequested, this, &ShootingWindow::showGroupEntry);
    connect(m_matches, &MatchesPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_countyEntry, &CountyEntryPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_countyEntry, &CountyEntryPanel::groupEntryRequested, this, &ShootingWindow::showGroupEntry);
    // Prints from county entry and from Fill Teams both pass through the county selection panel,
    // carrying the report that later decides where it returns.
    connect(m_countyEntry, &CountyEntryPanel::printRequested, this,
            [this] { showCountySelection(ContestantEventReport); });
    connect(m_countyEntry, &CountyEntryPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_groupEntry, &GroupEntryPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_groupEntry, &GroupEntryPanel::countyEntryRequested, this, &ShootingWindow::showCountyEntry);
    connect(m_groupEntry, &GroupEntryPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_events, &EventsPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_groups, &GroupsPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_addMember, &AddMemberPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_scoring, &ScoringPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_scoring, &ScoringPanel::exitRequested, this, &ShootingWindow::showPicture);
    // Selecting a match sets its menus from what it holds alone.
    connect(m_matches, &MatchesPanel::matchChanged, this, [this] {
        // Selecting a match clears both flags. This connection runs after the direct one above, so
        // matchChanged computes again with them reset.
        m_entryOpenedFor.clear();
        m_matchListed = false;
        matchChanged();
    });
    connect(m_matches, &MatchesPanel::matchListed, this, [this] {
        // After List Matches no match is shown, so matchChanged gives every step the no-match
        // need.
        m_matchListed = true;
        matchChanged();
    });
    connect(m_teamTypes, &TeamTypesPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_teamTypes, &TeamTypesPanel::contestantEntryOpened, this, [this] {
        // A saved or selected team type opens contestant entry for the current match key.
        m_entryOpenedFor = m_match.key;
        matchChanged();
    });
    connect(m_teamTypes, &TeamTypesPanel::printRequested, this,
            [this] { PrintTeamTypeList(program().data(), m_match); });
    connect(m_teamTypes, &TeamTypesPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_fillTeam, &FillTeamPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_fillTeam, &FillTeamPanel::printRequested, this, [this] { showCountySelection(TeamInformationReport); });
    connect(m_fillTeam, &FillTeamPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_awards, &AwardsPanel::matchChanged, this, &ShootingWindow::matchChanged);
    connect(m_awards, &AwardsPanel::exitRequested, this, &ShootingWindow::showPicture);
    connect(m_results, &ResultsPanel::exitRequested, this, &ShootingWindow::showPicture);
    // Back to the screen that asked for the report, as it was left: its level, county and
    // lists stay chosen.
    connect(m_countySelection, &CountySelectionPanel::exitRequested, this, [this](int report) {
        // Team information returns to Fill Teams. Any other report returns to county entry, and
        // only when support data is present; otherwise the selection panel stays shown.
        if (report == TeamInformationReport)
            openPanel(m_fillTeam, [] {});
        else if (program().supportDataPresent)
            openPanel(m_countyEntry, [] {});
    });
}

QAction* ShootingWindow::addItem(QMenu* menu, const QString& text, const QString& name)
{
    QAction* action = menu ? menu->addAction(text) : menuBar()->addAction(text);
    action->setObjectName(name);
    return action;
}

void ShootingWindow::openPanel(QWidget* panel, const std::function<void()>& open)
{
    // The shown panel may refuse, as scoring does with unsaved scores, and then nothing changes.
    if (!leaveShownPanel())
        return;
    // open() runs before showPanel, so the panel appears already reset.
    open();
    showPanel(panel);
}

void ShootingWindow::showCountyEntry()
{
    // County entry needs support data; without it the request is ignored.
    if (!program().supportDataPresent)
        return;
    openPanel(m_countyEntry, [this] { m_countyEntry->open(); });
}

void ShootingWindow::showGroupEntry()
{
    openPanel(m_groupEntry, [this] { m_groupEntry->open(); });
}

void ShootingWindow::showAwards()
{
    openPanel(m_awards, [this] { m_awards->open(); });
}

void ShootingWindow::showResults()
{
    openPanel(m_results, [this] { m_results->open(); });
}

void ShootingWindow::showCountySelection(int report)
{
    openPanel(m_countySelection, [this, report] {
        // Any report other than team information opens as the contestant event report.
        m_countySelection->open(report == TeamInformationReport ? TeamInformationReport : ContestantEventReport);
    });
}

void ShootingWindow::supportDataChanged()
{
    // Counties and 4-H members come only with the support data of the membership program.
    const QString need = program().supportDataPresent
                             ? QString()
                             : QStringLiteral("Needs Kestrow! support data: load it under Utilities");
    // Both items get an empty need when support data is present; otherwise they carry the load-it
    // text.
    setItemNeed(m_viaCountiesItem, need);
    setItemNeed(m_addMemberItem, need);
}

void ShootingWindow::showEvent(QShowEvent* event)
{
    // Support data loaded or cleared in the utilities window counts as soon as this one shows.
    supportDataChanged();
    WorkWindow::showEvent(event);
}

void ShootingWindow::matchChanged()
{
    core::DataMaster& data = program().data();
    // MatchMenuNeeds holds five needs and awardsAndScoring serves two items. All start as the
    // no-match need and are replaced only for a chosen match found in the data.
    MatchMenuNeeds needs{NoMatchNeed(), NoMatchNeed(), NoMatchNeed(), NoMatchNeed(), NoMatchNeed()};
    // After "List Matches" the match screen shows no match: the steps wait for one to be chosen.
    if (!m_matchListed && !m_match.key.isEmpty() && data.FindRecord(core::Matc, m_match.key))
        needs = MenuNeedsFor(m_match.participantType, ReadMatchPresence(data, m_match.key));
    setItemNeed(m_defineTeamTypesItem, needs.defineTeamTypes);
    // A saved or selected team type opens entry for its match until the match is selected again.
    const bool entryOpened = needs.defineTeamTypes.isEmpty() && m_entryOpenedFor == m_match.key;
    // Example: a team type saved for match A sets m_entryOpenedFor to A. While A stays current and
    // Define Team Types needs nothing, Contestant Entry gets an empty need whatever its own need
    // says, until a match is selected again.
    setItemNeed(m_contestantEntryMenu->menuAction(), entryOpened ? QString() : needs.contestantEntry);
    setItemNeed(m_fillTeamsItem, needs.fillTeams);
    setItemNeed(m_awardsItem, needs.awardsAndScoring);
    setItemNeed(m_scoringItem, needs.awardsAndScoring);
    setItemNeed(m_resultsItem, needs.results);
}

bool ShootingWindow::leaveShownPanel()
{
    // Only panels with a leave check are asked. Awards, results, county selection, publish and
    // anything else shown leave at once.
    QWidget* shown = panels()->currentWidget();
    if (shown == m_matches)
        return m_matches->leave();
    if (shown == m_countyEntry)
        return m_countyEntry->leave();
    if (shown == m_groupEntry)
        return m_groupEntry->leave();
    if (shown == m_events)
        return m_events->leave();
    if (shown == m_groups)
        return m_groups->leave();
    if (shown == m_addMember)
        return m_addMember->leave();
    if (shown == m_scoring)
        return m_scoring->leave();
    if (shown == m_teamTypes)
        return m_teamTypes->leave();
    if (shown == m_fillTeam)
        return m_fillTeam->leave();
    return true;
}

} // namespace shooting
