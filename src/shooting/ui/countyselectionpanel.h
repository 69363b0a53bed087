#pragma once

#include "shooting/reports/listreports.h"
#include "shooting/rules.h"

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace core {
class Program;
}

namespace shooting {

// "Report County(ies) Selection Screen...": the counties (and the groups of the match's
// entrants) whose entrants or teams the contestant/event list or the team information shows.
class CountySelectionPanel : public QWidget
{
    Q_OBJECT
public:
    CountySelectionPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Lists the counties and groups for `report`; nothing chosen, "Process Report" off.
    void open(ListReport report);
    bool leave() { return true; }
    ListReport report() const { return m_report; }
    // The codes of the chosen counties and groups, in list order.
    QStringList chosenCodes() const;

    static QString noSupportDataMessage();

signals:
    // "Exit / Return": back to the screen that asked for the report.
    void exitRequested(int report);

private:
    void updateProcess();
    void process();

    core::Program& m_program;
    const Match& m_match;
    ListReport m_report = ContestantEventReport;

    QListWidget* m_counties;
    QListWidget* m_groups;
    QPushButton* m_none;
    QPushButton* m_all;
    QPushButton* m_process;
    QPushButton* m_exit;
};

} // namespace shooting
