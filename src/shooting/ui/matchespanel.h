#pragma once

#include "shooting/rules.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace core {
class Program;
}

namespace shooting {

// The matches screen: a match is created, given its levels, events and ranges, selected for
// the other screens and removed with all of its records.
class MatchesPanel : public QWidget
{
    Q_OBJECT
public:
    MatchesPanel(core::Program& program, Match& match, QWidget* parent = nullptr);

    // Opening the screen: one event box per offered event, empty list and boxes.
    void open();
    bool leave();

    static QString noLevelMessage();
    static QString noEventMessage();
    static QString deleteQuestion();

signals:
    void matchChanged();
    // "List Matches" cleared the boxes; the current match is no longer shown.
    void matchListed();
    // The matches screen has no entry buttons; the entry screens reach each other by their own.
    void countyEntryRequested();
    void groupEntryRequested();
    void exitRequested();

private:
    QGridLayout* buildMatchFields();
    QGroupBox* buildEvents();
    QGroupBox* buildLevelRanges();
    void connectControls();
    void resetPanel();
    void listMatches();
    void fillList();
    void enterNewMatch();
    void selectMatch(QListWidgetItem* item);
    // Shows the stored match in the boxes, selected in the list, and makes it current.
    bool showMatch(const QString& key);
    void levelClicked(int level, bool used);
    void eventClicked();
    void setDefaults();
    void chooseParticipantType(int type);
    void save();
    void deleteMatch();
    bool anyLevel() const;
    bool anyEvent() const;

    core::Program& m_program;
    Match& m_match;
    QString m_shownKey; // the match the boxes edit; empty: none
    // What Save writes when no type is chosen for the match shown: the type last chosen or
    // loaded on the screen.
    int m_participantType = NoParticipantType;

    QLineEdit* m_code;
    QLineEdit* m_title;
    QLineEdit* m_date;
    QLineEdit* m_location;
    QListWidget* m_list;
    std::array<QCheckBox*, MatchEventCount + 1> m_events{};  // by event code
    QPushButton* m_noEvents;
    QPushButton* m_allEvents;
    std::array<QCheckBox*, LevelCount + 1> m_levels{};
    std::array<QLineEdit*, LevelCount + 1> m_minimum{};
    std::array<QLineEdit*, LevelCount + 1> m_maximum{};
    QButtonGroup* m_basis;
    QRadioButton* m_useAge;
    QRadioButton* m_useGrade;
    QPushButton* m_setDefaults;
    QButtonGroup* m_types;
    QRadioButton* m_teamsAndIndividuals;
    QRadioButton* m_individualsOnly;
    QPushButton* m_listMatches;
    QPushButton* m_enterNew;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_exit;
};

} // namespace shooting
