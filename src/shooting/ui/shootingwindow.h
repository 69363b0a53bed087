#pragma once

#include "core/ui/workwindow.h"
#include "shooting/rules.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace output {
class PublishPanel;
}

namespace shooting {

class AddMemberPanel;
class AwardsPanel;
class CountyEntryPanel;
class CountySelectionPanel;
class EventsPanel;
class GroupEntryPanel;
class GroupsPanel;
class MatchesPanel;
class ResultsPanel;
class ScoringPanel;
class TeamTypesPanel;
class FillTeamPanel;

// The shooting sports window: events, groups, matches, entrants, teams, scores and awards.
// It keeps the current match and opens the menu items by what the match holds.
class ShootingWindow : public core::WorkWindow
{
    Q_OBJECT
public:
    explicit ShootingWindow(core::Screens& screens);

    Match& match() { return m_match; }
    EventsPanel* eventsPanel() const { return m_events; }
    GroupsPanel* groupsPanel() const { return m_groups; }
    AddMemberPanel* addMemberPanel() const { return m_addMember; }
    MatchesPanel* matchesPanel() const { return m_matches; }
    CountyEntryPanel* countyEntryPanel() const { return m_countyEntry; }
    GroupEntryPanel* groupEntryPanel() const { return m_groupEntry; }
    ScoringPanel* scoringPanel() const { return m_scoring; }
    TeamTypesPanel* teamTypesPanel() const { return m_teamTypes; }
    FillTeamPanel* fillTeamPanel() const { return m_fillTeam; }
    AwardsPanel* awardsPanel() const { return m_awards; }
    ResultsPanel* resultsPanel() const { return m_results; }
    output::PublishPanel* publishPanel() const { return m_publish; }
    CountySelectionPanel* countySelectionPanel() const { return m_countySelection; }

    // The screens the menu items and report buttons open (also for the screenshot tour).
    void showAwards();
    void showResults();
    // 1: the contestant/event list (from county entry), 2: the team information (from Fill Team).
    void showCountySelection(int report);

public slots:
    // Sets the menu items that depend on the current match by the records it holds.
    void matchChanged();
    // Sets the menu items that need the membership program's support data.
    void supportDataChanged();

protected:
    // The shown panel agrees to be left (an unsaved entrant the user keeps says no).
    bool leaveShownPanel() override;
    void showEvent(QShowEvent* event) override;

private:
    // What the constructor builds, in order: the panels, the menus, the panels' wiring.
    void addPanels();
    void addMenus();
    void connectPanels();
    QAction* addItem(QMenu* menu, const QString& text, const QString& name);
    // Leaves the shown panel, then opens and shows `panel`; nothing when the shown one stays.
    void openPanel(QWidget* panel, const std::function<void()>& open);
    void showCountyEntry();
    void showGroupEntry();

    Match m_match;
    EventsPanel* m_events;
    GroupsPanel* m_groups;
    AddMemberPanel* m_addMember;
    MatchesPanel* m_matches;
    CountyEntryPanel* m_countyEntry;
    GroupEntryPanel* m_groupEntry;
    ScoringPanel* m_scoring;
    TeamTypesPanel* m_teamTypes;
    FillTeamPanel* m_fillTeam;
    AwardsPanel* m_awards;
    ResultsPanel* m_results;
    output::PublishPanel* m_publish;
    CountySelectionPanel* m_countySelection;
    // The match whose team types opened contestant entry before it had an entrant.
    QString m_entryOpenedFor;
    // "List Matches" was pressed and no match chosen since.
    bool m_matchListed = false;
    QAction* m_viaCountiesItem = nullptr;
    QAction* m_addMemberItem = nullptr;
    QAction* m_defineTeamTypesItem = nullptr;
    QMenu* m_contestantEntryMenu = nullptr;
    QAction* m_fillTeamsItem = nullptr;
    QAction* m_awardsItem = nullptr;
    QAction* m_scoringItem = nullptr;
    QAction* m_resultsItem = nullptr;
};

} // namespace shooting
