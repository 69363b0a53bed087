#pragma once

#include "shooting/rules.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QButtonGroup;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace core {
class Program;
}

namespace shooting {

// "Results...": the awards of one type, whose ranking reports are produced for the chosen
// ones, and the missing scores of the chosen events.
class ResultsPanel : public QWidget
{
    Q_OBJECT
public:
    ResultsPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // No award type chosen, no award listed, the match's events listed.
    void open();
    bool leave() { return true; }

    // The keys of the selected awards and the codes of the selected events, in list order.
    QStringList selectedAwardKeys() const;
    QStringList selectedEventCodes() const;

signals:
    void exitRequested();
    // "Publish Results...": the match's results as a web page, CSV files and county packets.
    void publishRequested();

private:
    void chooseType(int type);
    void listAwards();
    void updateButtons();
    void processAwards();
    void missingScores();

    core::Program& m_program;
    const Match& m_match;
    int m_listedType = 0;

    QButtonGroup* m_typeGroup;
    std::array<QRadioButton*, 4> m_types{};
    QPushButton* m_list;
    QListWidget* m_awards;
    QPushButton* m_awardsNone;
    QPushButton* m_awardsAll;
    QPushButton* m_process;
    QListWidget* m_events;
    QPushButton* m_eventsNone;
    QPushButton* m_eventsAll;
    QPushButton* m_missing;
    QPushButton* m_return;
};

} // namespace shooting
