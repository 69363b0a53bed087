#pragma once

#include "shooting/rules.h"
#include "shooting/scoring.h"

#include <QWidget>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace core {
class Program;
}

namespace shooting {

// The scoring screen: the scores of one entrant in one event of the current match, with X
// counts where the event counts them, the running totals, and the score sheet and event lists.
class ScoringPanel : public QWidget
{
    Q_OBJECT
public:
    ScoringPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Lists the match events; nothing chosen, every box empty.
    void open();
    // False when the user keeps typed scores that are not saved.
    bool leave();

    static QString unsavedMessage();
    static QString leaveUnsavedQuestion();
    static QString maximumMessage();
    static QString noContestantMessage();

signals:
    // Scores were saved: the menus that depend on them change.
    void matchChanged();
    void exitRequested();

private:
    QWidget* buildEntrantFields();
    void buildScoreBox();
    void connectControls();
    void chooseEvent(QListWidgetItem* item);
    void numberLeft(const QString& text);
    // Shows the entrant and its stored scores; false (after the warning) when refused.
    bool loadContestant(const QString& contestId);
    void refuseContestant(const QString& message);
    void chooseEntrant(QListWidgetItem* item);
    // Keeps the typed scores of the shown entrant: the caution, true when there are some.
    bool refuseSwitch();
    void scoreLeft();
    void xLeft();
    void save();
    void printHardCopy();
    void printList(bool withScores);
    void printing(QPushButton* button, const std::function<void()>& print);
    // Empties the entrant, its scores and totals; the boxes become read-only.
    void dropContestant();
    void showRows();
    ScoreTexts typed(const std::array<QLineEdit*, SscsField::ScoreCount>& boxes) const;
    QWidget* afterScore(int n) const;
    QWidget* afterX(int n) const;
    void selectEntrantLine(const QString& contestId);

    core::Program& m_program;
    const Match& m_match;
    ScoringEvent m_event;  // code empty: none chosen
    QString m_contestId;   // the entrant whose scores show; empty: none
    bool m_unsaved = false;
    int m_eventRow = -1;

    QListWidget* m_events;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QLineEdit* m_county;
    QGroupBox* m_scoreBox;
    QLabel* m_xHeading;
    std::array<QLabel*, SscsField::ScoreCount> m_labels{};
    std::array<QLineEdit*, SscsField::ScoreCount> m_scores{};
    std::array<QLineEdit*, SscsField::ScoreCount> m_xs{};
    QLineEdit* m_totalScore;
    QLineEdit* m_totalXs;
    QListWidget* m_entrants;
    QPushButton* m_save;
    QPushButton* m_printHardCopy;
    QPushButton* m_printWithout;
    QPushButton* m_printWith;
    QPushButton* m_exit;
};

} // namespace shooting
