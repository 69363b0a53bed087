#pragma once

#include "core/ui/workwindow.h"
#include "judging/contest.h"
#include "judging/reports/reportframe.h"

#include <QString>

class QAction;
class QMenu;

namespace output {
class PublishPanel;
}

namespace judging {

class AwardsPanel;
class CardDesignPanel;
class CardPrintPanel;
class ClassesPanel;
class ContestCodesPanel;
class GroupsPanel;
class KeepCullPanel;
class MeatsPanel;
class WoolPanel;
class ManualScoringPanel;
class PlacingHistogramPanel;
class QuestionsPanel;
class ContestsPanel;
class ResultsPanel;
class ReadCardsPanel;
class ScannerPanel;
class ScreenReviewPanel;
class TeamPrintPanel;
class TeamsPanel;

// The judging contests window: contest codes, contests, entries, classes, scores, awards, reports.
// It keeps the selected contest, publishes its key to the main screen and opens the menu items
// by the contest's records.
class JudgingWindow : public core::WorkWindow
{
    Q_OBJECT
public:
    explicit JudgingWindow(core::Screens& screens);
    ~JudgingWindow() override;

    SelectedContest& contest() { return m_contest; }
    ContestCodesPanel* contestCodesPanel() const { return m_codes; }
    ContestsPanel* contestsPanel() const { return m_contests; }
    TeamsPanel* teamsPanel() const { return m_teams; }
    GroupsPanel* groupsPanel() const { return m_groups; }
    ClassesPanel* classesPanel() const { return m_classes; }
    ManualScoringPanel* manualScoringPanel() const { return m_manual; }
    QuestionsPanel* questionsPanel() const { return m_questions; }
    KeepCullPanel* keepCullPanel() const { return m_keepCull; }
    // The meats identification screen of a class type (7 compact, 8 ARN).
    MeatsPanel* meatsPanel(int classType) const;
    // The wool identification screen of a class type (5 collegiate, 6 4H).
    WoolPanel* woolPanel(int classType) const;
    AwardsPanel* awardsPanel() const { return m_awards; }
    ResultsPanel* resultsPanel() const { return m_results; }
    ScreenReviewPanel* screenReviewPanel() const { return m_review; }
    TeamPrintPanel* teamPrintPanel() const { return m_teamPrint; }
    CardDesignPanel* cardDesignPanel() const { return m_cardDesign; }
    CardPrintPanel* cardPrintPanel() const { return m_cardPrint; }
    ScannerPanel* scannerPanel() const { return m_scanner; }
    ReadCardsPanel* readCardsPanel() const { return m_readCards; }
    PlacingHistogramPanel* placingHistogramPanel() const { return m_histogram; }
    output::PublishPanel* publishPanel() const { return m_publish; }

    // A screen's print button: keeps what the screen chose and asks for the destination, which
    // then runs the report.
    void startReport(int kind, const ReportSelections& selections);
    // The destination was chosen: prints the pending report on the selected printer.
    void runReport(int kind);

public slots:
    // Publishes the current contest key and sets the menu items by the contest.
    void contestChanged();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // What the constructor builds, in order: the panels, their wiring, the menus, the ways back.
    void addPanels();
    void connectPanels();
    void addMenus();
    void connectReturns();
    void connectIdentification();
    void connectSpecialScreens();
    // A questions or meats screen opened by the scanner is done.
    void backToScanner();
    QAction* addItem(QMenu* menu, const QString& text, const QString& name);
    // The shown panel agrees to be left (an entry being edited is saved first).
    bool leaveShownPanel() override;

    SelectedContest m_contest;
    ContestCodesPanel* m_codes;
    ContestsPanel* m_contests;
    TeamsPanel* m_teams;
    GroupsPanel* m_groups;
    ClassesPanel* m_classes;
    ManualScoringPanel* m_manual;
    QuestionsPanel* m_questions;
    KeepCullPanel* m_keepCull;
    MeatsPanel* m_compactMeats;
    MeatsPanel* m_royalMeats;
    WoolPanel* m_collegiateWool;
    WoolPanel* m_fourHWool;
    AwardsPanel* m_awards;
    ResultsPanel* m_results;
    ScreenReviewPanel* m_review;
    TeamPrintPanel* m_teamPrint;
    CardDesignPanel* m_cardDesign;
    CardPrintPanel* m_cardPrint;
    ScannerPanel* m_scanner;
    ReadCardsPanel* m_readCards;
    PlacingHistogramPanel* m_histogram;
    output::PublishPanel* m_publish;
    QWidget* m_histogramReturn = nullptr; // the screen that opened the histogram
    ReportSelections m_reportSelections;
    QAction* m_teamsItem = nullptr;
    QAction* m_groupsItem = nullptr;
    QAction* m_classesItem = nullptr;
    QAction* m_awardsItem = nullptr;
    QAction* m_manualItem = nullptr;
    QMenu* m_scannerMenu = nullptr;
    QAction* m_resultsItem = nullptr;
};

} // namespace judging
