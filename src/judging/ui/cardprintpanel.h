#pragma once

#include "judging/contest.h"
#include "judging/reports/reportframe.h"
#include "judging/scorecards.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {
class Program;
}

namespace judging {

// "Print Score Cards...": seven numbered steps from a card style to the printed cards: style,
// counties, teams, classes, contestants, the cards found, their order. One class chosen opens
// its type's answer mask; the target sheet needs no choice.
class CardPrintPanel : public QWidget
{
    Q_OBJECT
public:
    CardPrintPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // Shows the contest and its entry counts and lists the card styles; every later step empty.
    void open();
    void setReportStarter(ReportStarter starter) { m_reportStarter = std::move(starter); }

    const QStringList& printList() const { return m_keys; }
    int runClassType() const { return m_classType; }

signals:
    void exitRequested();

private:
    QHBoxLayout* makeFindRow();
    void styleContinue();
    void countiesContinue();
    void teamsContinue();
    void classesContinue();
    void contestantsContinue();
    void fillContestants();
    void setOrder(int order);
    void findCards();
    void sortCards(int sort);
    void printCards();
    void printMask();
    void printTargetSheet();
    // Empties the steps from `step` on (2..7).
    void resetFrom(int step);
    QStringList selectedLines(QListWidget* list) const;

    core::Program& m_program;
    SelectedContest& m_contest;
    ReportStarter m_reportStarter;
    QString m_styleKey;
    int m_classType = 0;
    QString m_classKey; // exactly one class chosen
    std::vector<CardClass> m_classes;
    std::vector<CardContestant> m_contestants;
    int m_order = FirstNameOrder;
    int m_sort = NoCardSort;
    QStringList m_keys;

    QLabel* m_contestLine;
    QLabel* m_levelLine;
    QListWidget* m_styles;
    QListWidget* m_counties;
    QListWidget* m_teams;
    QListWidget* m_classList;
    QListWidget* m_contestantList;
    std::array<QPushButton*, 5> m_continue{};
    std::array<QPushButton*, 4> m_orders{};
    QPushButton* m_find;
    QLineEdit* m_count;
    std::array<QPushButton*, 4> m_sorts{};
    QPushButton* m_print;
    std::array<QPushButton*, 3> m_masks{};
};

} // namespace judging
