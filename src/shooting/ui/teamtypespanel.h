#pragma once

#include "shooting/rules.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace core {
class Program;
}

namespace shooting {

// "Define Team Types...": a team type's level, events, allowable entrant levels and name, in
// four steps, for the current match.
class TeamTypesPanel : public QWidget
{
    Q_OBJECT
public:
    TeamTypesPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Opening the screen: nothing being created, the match's events and team types listed.
    void open();
    bool leave() { return true; }

    QString currentKey() const { return m_key; }

    static QString deleteQuestion();

signals:
    // A team type was saved or deleted.
    void matchChanged();
    // Saving or selecting a team type opens contestant entry for the match.
    void contestantEntryOpened();
    void printRequested();
    void exitRequested();

private:
    void buildSteps();
    void connectControls();
    void resetPanel();
    void fillTeamTypes();
    void clearSteps();
    void enableSteps(bool enabled);
    void createNew();
    void chooseLevel(int level);
    void selectTeamType(QListWidgetItem* item);
    void updateSave();
    void save();
    void deleteTeamType();

    core::Program& m_program;
    const Match& m_match;
    // Empty: nothing being created or edited; the match key alone: created, no level yet.
    QString m_key;
    int m_level = 0;
    bool m_levelDone = false;
    bool m_eventsDone = false;
    bool m_levelsDone = false;
    bool m_nameDone = false;

    QGroupBox* m_step1;
    QGroupBox* m_step2;
    QGroupBox* m_step3;
    QGroupBox* m_step4;
    QButtonGroup* m_levelGroup;
    std::array<QRadioButton*, LevelCount + 1> m_levels{};
    QListWidget* m_events;
    std::array<QCheckBox*, LevelCount + 1> m_allowed{};
    QLineEdit* m_name;
    QLineEdit* m_keyField;
    QListWidget* m_list;
    QPushButton* m_create;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_print;
    QPushButton* m_exit;
};

} // namespace shooting
