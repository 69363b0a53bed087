/*
 * Builds the judging window as a stack of panels that share one selected contest, then wires them
 * so each panel can send the user to another and back. The constructor runs in a fixed order: it
 * creates the panels, connects the signals and callbacks between them, adds the menus, routes exit
 * and contest-change signals, and calls contestChanged once for the starting menu state. Printing
 * happens in two steps: startReport stores a panel's selections and shows the output-destination
 * screen, and the program later calls runReport through onJudgingReport. Every menu item calls
 * leaveShownPanel before it switches panels.
 */
#include "judging/ui/judgingwindow.h"

#include "core/program.h"
#include "core/ui/screens.h"
#include "judging/ui/awardspanel.h"
#include "judging/ui/carddesignpanel.h"
#include "judging/ui/cardprintpanel.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/contestcodespanel.h"
#include "judging/ui/contestspanel.h"
#include "judging/ui/groupspanel.h"
#include "judging/ui/keepcullpanel.h"
#include "judging/ui/meatspanel.h"
#include "judging/ui/woolpanel.h"
#include "judging/ui/manualscoringpanel.h"
#include "judging/ui/placinghistogrampanel.h"
#include "judging/ui/questionspanel.h"
#include "judging/ui/resultspanel.h"
#include "judging/ui/readcardspanel.h"
#include "judging/ui/scannerpanel.h"
#include "judging/ui/screenreviewpanel.h"
#include "judging/ui/teamprintpanel.h"
#include "judging/ui/teamspanel.h"
#include "judging/reports/awardrows.h"
#include "judging/reports/judgingreports.h"
#include "output/outputdestination.h"
#include "output/ui/outputdestinationwindow.h"
#include "output/ui/publishpanel.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"

#include <QHideEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

namespace judging {

JudgingWindow::JudgingWindow(core::Screens& screens)
    : core::WorkWindow(screens, core::JudgingScreen, QStringLiteral("Judging Contests..."), 4)
{
    setObjectName(QStringLiteral("judging"));
    // The order of these calls matters: connectPanels and addMenus use the panel pointers that
    // addPanels sets, and contestChanged enables the menu actions that addMenus creates.
    addPanels();
    connectPanels();
    addMenus();
    connectReturns();
    // Runs once at start, so the menu items match the initial contest and the program's current
    // contest key is set before any panel signals a change.
    contestChanged();
}

void JudgingWindow::addPanels()
{
    core::DataMaster& data = program().data();
    // The contest codes panel gets only the data master, while most panels get the program and
    // m_contest, so they all act on the window's one selected contest.
    m_codes = new ContestCodesPanel(data);
    m_contests = new ContestsPanel(program(), m_contest);
    m_teams = new TeamsPanel(program(), m_contest);
    addPanel(m_codes, QStringLiteral("contestCodesPanel"));
    addPanel(m_contests, QStringLiteral("contestsPanel"));
    m_classes = new ClassesPanel(program(), m_contest);
    addPanel(m_teams, QStringLiteral("teamsPanel"));
    addPanel(m_classes, QStringLiteral("classesPanel"));
    m_manual = new ManualScoringPanel(program(), m_contest);
    addPanel(m_manual, QStringLiteral("manualScoringPanel"));
    m_questions = new QuestionsPanel(program(), m_contest);
    addPanel(m_questions, QStringLiteral("questionsPanel"));
    m_keepCull = new KeepCullPanel(program(), m_contest);
    addPanel(m_keepCull, QStringLiteral("keepCullPanel"));
    // The two meats panels and the two wool panels differ only in the class type they are built
    // with; meatsPanel and woolPanel map a class type back to one of these four.
    m_compactMeats = new MeatsPanel(program(), m_contest, MeatsClass);
    addPanel(m_compactMeats, QStringLiteral("compactMeatsPanel"));
    m_royalMeats = new MeatsPanel(program(), m_contest, RoyalMeatsClass);
    addPanel(m_royalMeats, QStringLiteral("arnMeatsPanel"));
    m_collegiateWool = new WoolPanel(program(), m_contest, CollegiateWoolClass);
    addPanel(m_collegiateWool, QStringLiteral("collegiateWoolPanel"));
    m_fourHWool = new WoolPanel(program(), m_contest, WoolClass);
    addPanel(m_fourHWool, QStringLiteral("fourHWoolPanel"));
    m_awards = new AwardsPanel(program(), m_contest);
    addPanel(m_awards, QStringLiteral("awardsPanel"));
    m_results = new ResultsPanel(program(), m_contest);
    addPanel(m_results, QStringLiteral("resultsPanel"));
    m_review = new ScreenReviewPanel(program(), m_contest);
    addPanel(m_review, QStringLiteral("screenReviewPanel"));
    m_teamPrint = new TeamPrintPanel(program(), m_contest);
    addPanel(m_teamPrint, QStringLiteral("teamPrintPanel"));
    m_groups = new GroupsPanel(program(), m_contest);
    addPanel(m_groups, QStringLiteral("groupsPanel"));
    m_cardDesign = new CardDesignPanel(program());
    addPanel(m_cardDesign, QStringLiteral("cardDesignPanel"));
    m_cardPrint = new CardPrintPanel(program(), m_contest);
    addPanel(m_cardPrint, QStringLiteral("cardPrintPanel"));
    m_scanner = new ScannerPanel(program(), m_contest);
    addPanel(m_scanner, QStringLiteral("scannerPanel"));
    m_readCards = new ReadCardsPanel(program(), m_contest);
    addPanel(m_readCards, QStringLiteral("readCardsPanel"));
    m_histogram = new PlacingHistogramPanel(program(), m_contest);
    addPanel(m_histogram, QStringLiteral("placingHistogramPanel"));
    m_publish = new output::PublishPanel(program().data());
    addPanel(m_publish, QStringLiteral("publishPanel"));
    // The builder lambda reads m_contest.key each time it is called, not when it is connected, so
    // a publish started after a contest change uses the new key.
    connect(m_results, &ResultsPanel::publishRequested, this, [this] {
        m_publish->open(m_contest.key, m_contest.title, [this](const auto& step) {
            return ContestResults(program().data(), m_contest.key, step);
        });
        showPanel(m_publish);
    });
    // Results is the only panel that opens publishing here, so Return always goes back to it.
    connect(m_publish, &output::PublishPanel::returnRequested, this, [this] { showPanel(m_results); });
}

void JudgingWindow::connectPanels()
{
    // One starter is shared by every panel that prints; it only stores the selections and shows
    // the destination screen, and the report itself runs later in runReport.
    const ReportStarter starter = [this](int kind, const ReportSelections& selections) {
        startReport(kind, selections);
    };
    m_classes->setReportStarter(starter);
    m_awards->setReportStarter(starter);
    m_manual->setReportStarter(starter);
    m_results->setReportStarter(starter);
    m_teamPrint->setReportStarter(starter);
    m_groups->setReportStarter(starter);
    m_cardPrint->setReportStarter(starter);
    connect(m_cardDesign, &CardDesignPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_cardPrint, &CardPrintPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_scanner, &ScannerPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_readCards, &ReadCardsPanel::exitRequested, this, &JudgingWindow::showPicture);
    // Cards read from a file are passed on as the scanner's own scoresChanged, so the handler
    // below covers both scanned and read cards.
    connect(m_readCards, &ReadCardsPanel::scoresChanged, m_scanner, &ScannerPanel::scoresChanged);
    // Only the first new score flips the contest's scores flag, so contestChanged and its menu
    // refresh run once rather than for every card.
    connect(m_scanner, &ScannerPanel::scoresChanged, this, [this] {
        if (!m_contest.presence.scores) {
            m_contest.presence.scores = true;
            contestChanged();
        }
    });
    // The scanner asks this callback to open the matching special scoring screen for a card. It
    // returns false when the type has no such screen or the screen would not open. Any type other
    // than questions goes to meatsPanel, so a wool type gets null there and gives false.
    m_scanner->setScoringScreen([this](int classType, const QString& scoreKey, const QString& name) {
        if (classType == QuestionsClass) {
            if (!m_questions->openScanner(scoreKey, name))
                return false;
            showPanel(m_questions);
            return true;
        }
        MeatsPanel* meats = meatsPanel(classType);
        if (!meats || !meats->openScanner(scoreKey, name))
            return false;
        showPanel(meats);
        return true;
    });
    m_histogram->setReportStarter(starter);
    // Records which panel opened the histogram so that its Return leads back there.
    const auto openHistogram = [this](QWidget* from, const QString& classKey) {
        m_histogramReturn = from;
        m_histogram->open(classKey);
        showPanel(m_histogram);
    };
    connect(m_classes, &ClassesPanel::histogramRequested, this,
            [this, openHistogram](const QString& key) { openHistogram(m_classes, key); });
    connect(m_results, &ResultsPanel::histogramRequested, this,
            [this, openHistogram](const QString& key) { openHistogram(m_results, key); });
    // If no opener was ever recorded, Return falls back to the classes panel.
    connect(m_histogram, &PlacingHistogramPanel::returnRequested, this, [this] {
        showPanel(m_histogramReturn ? m_histogramReturn : m_classes);
    });
    // Contest parameters print with empty selections, through the same destination step as every
    // other report.
    m_contests->setPrintParameters([this] { startReport(ReportKind::ContestParameters, {}); });
    // The team list is printed from the teams panel itself, so leaveShownPanel lets that panel
    // save or refuse before the print panel replaces it.
    m_teams->setPrintTeamList([this] {
        if (!leaveShownPanel())
            return;
        m_teamPrint->open();
        showPanel(m_teamPrint);
    });
    connect(m_teamPrint, &TeamPrintPanel::returnRequested, this, [this] { showPanel(m_teams); });
    m_results->setReviewStarter([this](const ReportSelections& selections, bool byCounty) {
        m_review->review(selections, byCounty);
        showPanel(m_review);
    });
    connect(m_review, &ScreenReviewPanel::returnRequested, this, [this] { showPanel(m_results); });
    connect(m_results, &ResultsPanel::exitRequested, this, &JudgingWindow::showPicture);
    // The program holds this callback into the window, and the destructor clears it again, so a
    // report is never run after the window is gone.
    program().onJudgingReport = [this](int kind) { runReport(kind); };
    connect(m_classes, &ClassesPanel::officialQuestionsRequested, this, [this](const QString& classKey) {
        m_questions->openOfficial(classKey);
        showPanel(m_questions);
    });
    // Returns false and leaves manual scoring shown when the questions panel will not open for
    // this contestant.
    m_manual->setQuestionsScreen([this](const QString& scoreKey, const QString& name) {
        if (!m_questions->openContestant(scoreKey, name))
            return false;
        showPanel(m_questions);
        return true;
    });
    // Official questions go back to classes through connectSpecialScreens; a scored contestant
    // goes back to manual scoring, which is shown and then given the score and answers.
    connect(m_questions, &QuestionsPanel::contestantScored, this, [this](int score, const QuestionAnswers& answers) {
        showPanel(m_manual);
        m_manual->questionsScored(score, answers);
    });
    connect(m_classes, &ClassesPanel::officialKeepCullRequested, this, [this](const QString& classKey) {
        m_keepCull->openOfficial(classKey);
        showPanel(m_keepCull);
    });
    // Unlike the questions and identification callbacks, this one returns nothing, so the
    // keep/cull panel always opens.
    m_manual->setKeepCullScreen([this](const QString& classKey, const QString& number, const QString& name,
                                       const QString& scoreKey) {
        m_keepCull->openContestant(classKey, number, name, scoreKey);
        showPanel(m_keepCull);
    });
    connect(m_keepCull, &KeepCullPanel::contestantScored, this, [this](const QString& choices, int score) {
        showPanel(m_manual);
        m_manual->keepCullScored(choices, score);
    });
    connectIdentification();
    connectSpecialScreens();
}

// Support Data holds only Contest Codes. Every other item is added straight to the menu bar
// through addItem with a null menu, except the four card items under the Scoring - Scanner
// submenu. The items kept in members are the ones that contestChanged enables or disables.
void JudgingWindow::addMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* support = bar->addMenu(QStringLiteral("Support Data"));
    support->setObjectName(QStringLiteral("supportDataMenu"));
    connect(addItem(support, QStringLiteral("Contest Codes"), QStringLiteral("contestCodesItem")), &QAction::triggered,
            this, [this] {
                if (!leaveShownPanel())
                    return;
                m_codes->open();
                showPanel(m_codes);
            });
    connect(addItem(nullptr, QStringLiteral("Contests"), QStringLiteral("contestsItem")), &QAction::triggered, this,
            [this] {
                if (!leaveShownPanel())
                    return;
                m_contests->open();
                showPanel(m_contests);
            });
    m_teamsItem = addItem(nullptr, QStringLiteral("Teams/Individuals"), QStringLiteral("teamsItem"));
    connect(m_teamsItem, &QAction::triggered, this, [this] {
        if (!leaveShownPanel())
            return;
        m_teams->open();
        showPanel(m_teams);
    });
    m_groupsItem = addItem(nullptr, QStringLiteral("Groups"), QStringLiteral("groupsItem"));
    connect(m_groupsItem, &QAction::triggered, this, [this] {
        if (!leaveShownPanel())
            return;
        m_groups->open();
        showPanel(m_groups);
    });
    m_classesItem = addItem(nullptr, QStringLiteral("Classes"), QStringLiteral("classesItem"));
    connect(m_classesItem, &QAction::triggered, this, [this] {
        if (!leaveShownPanel())
            return;
        m_classes->open();
        showPanel(m_classes);
    });
    m_awardsItem = addItem(nullptr, QStringLiteral("Awards"), QStringLiteral("awardsItem"));
    connect(m_awardsItem, &QAction::triggered, this, [this] {
        if (!leaveShownPanel())
            return;
        m_awards->open();
        showPanel(m_awards);
    });
    m_manualItem = addItem(nullptr, QStringLiteral("Scoring - Manual"), QStringLiteral("manualScoringItem"));
    connect(m_manualItem, &QAction::triggered, this, [this] {
        if (!leaveShownPanel())
            return;
        m_manual->open();
        showPanel(m_manual);
    });
    m_scannerMenu = bar->addMenu(QStringLiteral("Scoring - Scanner"));
    m_scannerMenu->setObjectName(QStringLiteral("scannerMenu"));
    // The submenu's own action gets a name so that it can be found and enabled like a plain item.
    m_scannerMenu->menuAction()->setObjectName(QStringLiteral("scannerScoringItem"));
    connect(addItem(m_scannerMenu, QStringLiteral("Design Score Cards"), QStringLiteral("designCardsItem")),
            &QAction::triggered, this, [this] {
                if (!leaveShownPanel())
                    return;
                m_cardDesign->open();
                showPanel(m_cardDesign);
            });
    connect(addItem(m_scannerMenu, QStringLiteral("Print Score Cards"), QStringLiteral("printCardsItem")),
            &QAction::triggered, this, [this] {
                if (!leaveShownPanel())
                    return;
                m_cardPrint->open();
                showPanel(m_cardPrint);
            });
    connect(addItem(m_scannerMenu, QStringLiteral("Scan Score Cards"), QStringLiteral("scanCardsItem")),
            &QAction::triggered, this, [this] {
                if (!leaveShownPanel())
                    return;
                showPanel(m_scanner);
                m_scanner->open();
            });
    connect(addItem(m_scannerMenu, QStringLiteral("Read Scanned Cards..."), QStringLiteral("readCardsItem")),
            &QAction::triggered, this, [this] {
                if (!leaveShownPanel())
                    return;
                showPanel(m_readCards);
                m_readCards->open();
            });
    m_resultsItem = addItem(nullptr, QStringLiteral("Results"), QStringLiteral("resultsItem"));
    connect(m_resultsItem, &QAction::triggered, this, [this] {
        if (!leaveShownPanel())
            return;
        m_results->open();
        showPanel(m_results);
    });
}

// Each data panel's contestChanged refreshes the menus, and each exit goes to the picture screen;
// the groups panel uses returnRequested for the same exit.
void JudgingWindow::connectReturns()
{
    connect(m_contests, &ContestsPanel::contestChanged, this, &JudgingWindow::contestChanged);
    connect(m_teams, &TeamsPanel::contestChanged, this, &JudgingWindow::contestChanged);
    connect(m_classes, &ClassesPanel::contestChanged, this, &JudgingWindow::contestChanged);
    connect(m_classes, &ClassesPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_manual, &ManualScoringPanel::contestChanged, this, &JudgingWindow::contestChanged);
    connect(m_manual, &ManualScoringPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_awards, &AwardsPanel::contestChanged, this, &JudgingWindow::contestChanged);
    connect(m_awards, &AwardsPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_codes, &ContestCodesPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_contests, &ContestsPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_teams, &TeamsPanel::exitRequested, this, &JudgingWindow::showPicture);
    connect(m_groups, &GroupsPanel::returnRequested, this, &JudgingWindow::showPicture);
}

JudgingWindow::~JudgingWindow()
{
    program().onJudgingReport = nullptr;
}

// The selections wait here until the destination screen calls runReport; a second startReport
// before that replaces them.
void JudgingWindow::startReport(int kind, const ReportSelections& selections)
{
    m_reportSelections = selections;
    output::ShowOutputDestination(screens(), kind);
}

// Prints with the selections from the last startReport. The busy cursor is scoped to the print
// step only and is gone before the PDF output opens. Afterwards the program's pending report kind
// is reset to 0.
void JudgingWindow::runReport(int kind)
{
    {
        platform::BusyCursor busy;
        PrintJudgingReport(program().data(), m_contest.key, kind, m_reportSelections);
    }
    output::OpenPdfPrinterOutput(program());
    program().pendingReportKind = 0;
}

QAction* JudgingWindow::addItem(QMenu* menu, const QString& text, const QString& name)
{
    // A null menu puts the action directly on the menu bar.
    QAction* action = menu ? menu->addAction(text) : menuBar()->addAction(text);
    action->setObjectName(name);
    return action;
}

// Teams, classes and groups depend on the same need. The scanner submenu is enabled by the same
// need as manual scoring, through its menu action.
void JudgingWindow::contestChanged()
{
    program().currentContestKey = m_contest.key;
    const ContestMenuNeeds needs = MenuNeedsFor(m_contest);
    setItemNeed(m_teamsItem, needs.teams);
    setItemNeed(m_classesItem, needs.teams);
    setItemNeed(m_groupsItem, needs.teams);
    setItemNeed(m_awardsItem, needs.awards);
    setItemNeed(m_manualItem, needs.scoring);
    setItemNeed(m_scannerMenu->menuAction(), needs.scoring);
    setItemNeed(m_resultsItem, needs.results);
}

bool JudgingWindow::leaveShownPanel()
{
    // While the teams panel is shown, its leave result decides whether the menu switch goes ahead;
    // any other panel can always be left.
    if (panels()->currentWidget() == m_teams)
        return m_teams->leave();
    // The exit sequence closes the tables before the screen is hidden.
    if (panels()->currentWidget() == m_manual)
        m_manual->flushPendingSave();
    return true;
}

// The scanner is shown first and then told that the special screen has returned.
void JudgingWindow::backToScanner()
{
    showPanel(m_scanner);
    m_scanner->screenReturned();
}

// Skipped while the program is closing and for spontaneous hides from the window system. The
// result of leave is ignored here because a hide cannot be refused.
void JudgingWindow::hideEvent(QHideEvent* event)
{
    // Going to another window leaves the screen too; an entry being edited is saved first.
    if (!program().closing && !event->spontaneous() && panels()->currentWidget() == m_teams)
        m_teams->leave();
    core::WorkWindow::hideEvent(event);
}

} // namespace judging

namespace judging {

MeatsPanel* JudgingWindow::meatsPanel(int classType) const
{
    // Any other class type gives null, which callers take to mean that the type is not a meats
    // class.
    return classType == RoyalMeatsClass ? m_royalMeats : classType == MeatsClass ? m_compactMeats : nullptr;
}

WoolPanel* JudgingWindow::woolPanel(int classType) const
{
    // Any other class type gives null, which callers take to mean that the type is not a wool
    // class.
    return classType == CollegiateWoolClass ? m_collegiateWool : classType == WoolClass ? m_fourHWool : nullptr;
}

// The identification screens: official answers from the class screen, contestants from the
// manual score entry.
void JudgingWindow::connectIdentification()
{
    // A type that is neither meats nor wool is ignored, and the classes panel stays shown.
    connect(m_classes, &ClassesPanel::officialIdentificationRequested, this, [this](const QString& classKey, int type) {
        if (MeatsPanel* meats = meatsPanel(type)) {
            meats->openOfficial(classKey);
            showPanel(meats);
        } else if (WoolPanel* wool = woolPanel(type)) {
            wool->openOfficial(classKey);
            showPanel(wool);
        }
    });
    // The first callback opens the contestant screen and reports whether it opened; the second
    // only answers whether the type has an identification screen at all.
    m_manual->setIdentificationScreen(
        [this](int type, const QString& scoreKey, const QString& name) {
            if (MeatsPanel* meats = meatsPanel(type)) {
                if (!meats->openContestant(scoreKey, name)) return false;
                showPanel(meats);
                return true;
            }
            WoolPanel* wool = woolPanel(type);
            if (!wool || !wool->openContestant(scoreKey, name)) return false;
            showPanel(wool);
            return true;
        },
        [this](int type) { return meatsPanel(type) != nullptr || woolPanel(type) != nullptr; });
    // Wool scoring hands back only a score, so a default IdentGrid is passed in place of the
    // answers.
    for (WoolPanel* wool : {m_collegiateWool, m_fourHWool}) {
        connect(wool, &WoolPanel::contestantScored, this, [this](int score) {
            showPanel(m_manual);
            m_manual->identificationScored(score, IdentGrid());
        });
    }
    for (MeatsPanel* meats : {m_compactMeats, m_royalMeats}) {
        connect(meats, &MeatsPanel::contestantScored, this, [this](int score, const IdentGrid& answers) {
            showPanel(m_manual);
            m_manual->identificationScored(score, answers);
        });
    }
}

// Every special scoring screen goes back where it was opened from: the class screen after the
// officials, the score entry after a cancelled contestant, the scanner after a scanned card.
void JudgingWindow::connectSpecialScreens()
{
    // The six screens are listed as their common base type, so one loop connects the three return
    // signals they share.
    for (ClassScoringFrame* screen : std::initializer_list<ClassScoringFrame*>{
             m_questions, m_keepCull, m_collegiateWool, m_fourHWool, m_compactMeats, m_royalMeats}) {
        connect(screen, &ClassScoringFrame::officialReturnRequested, this, [this] { showPanel(m_classes); });
        connect(screen, &ClassScoringFrame::contestantCancelled, this, [this] {
            showPanel(m_manual);
            m_manual->specialScoringCancelled();
        });
        connect(screen, &ClassScoringFrame::scannerReturnRequested, this, &JudgingWindow::backToScanner);
    }
}

} // namespace judging
