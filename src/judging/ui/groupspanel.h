#pragma once

#include "judging/contest.h"
#include "judging/groups.h"
#include "judging/reports/reportframe.h"

#include <QWidget>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace core {
class Program;
}

namespace judging {

// "Groups...": the groups of an entry's members, and the team random and full random groups
// built, cleared and printed for the ticked team types.
class GroupsPanel : public QWidget
{
    Q_OBJECT
public:
    GroupsPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // Opening the screen: the contest's group numbers and level counts, no entry shown.
    void open();
    // The print buttons stay disabled until the window gives the panel a way to start reports.
    void setReportStarter(ReportStarter starter);

    // The ticked team types, 1..7.
    std::vector<int> tickedLevels() const;

    // The confirmation of a clear names the levels whose codes it empties.
    static QString clearQuestion(GroupKind kind, const std::vector<int>& levels);
    static QString helpText();

signals:
    void returnRequested();

private:
    QGroupBox* buildLevelBox();
    QGroupBox* buildMemberRows();
    QGroupBox* buildTypesBox();
    QGroupBox* buildGroupTypes();
    QGroupBox* buildNumbers();
    QGroupBox* buildFound();
    struct Row
    {
        QLabel* letter = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* trueTeam = nullptr;
        QLineEdit* teamRandom = nullptr;
        QLineEdit* fullRandom = nullptr;
        QLineEdit* assigned = nullptr;
    };
    // The buttons of one group type: build, print with names, print without, clear.
    struct TypeButtons
    {
        QPushButton* build = nullptr;
        QPushButton* printNames = nullptr;
        QPushButton* printNoNames = nullptr;
        QPushButton* clear = nullptr;
    };

    int members() const;
    void chooseLevel(int level);
    void entryClicked(QListWidgetItem* item);
    void showEntry(const QString& teamKey);
    void emptyRows();
    void showRows();
    void refreshButtons();
    void teamRandomChosen(bool doubled);
    void fullRandomLeft(const QString& text);
    void writeContestField(int field, int value);
    void buildTeamRandom();
    void buildFullRandom();
    void clear(GroupKind kind);
    void print(GroupKind kind, bool names);

    core::Program& m_program;
    SelectedContest& m_contest;
    ReportStarter m_reportStarter;
    int m_level = 0;
    QString m_shownKey;

    QLabel* m_header;
    QLineEdit* m_teamKey;
    QLineEdit* m_county;
    QButtonGroup* m_levelGroup;
    std::array<QRadioButton*, LevelCount + 1> m_levelButtons{};
    QListWidget* m_entries;
    std::array<Row, MaxMembers + 1> m_rows{};
    std::array<QCheckBox*, LevelCount + 1> m_types{};
    std::array<TypeButtons, 4> m_buttons{}; // by GroupKind
    QLineEdit* m_members;
    QRadioButton* m_single;
    QRadioButton* m_doubled;
    QLineEdit* m_fullRandomGroups;
    QLineEdit* m_assignedGroups;
    QLineEdit* m_teamRandomFound;
    QLineEdit* m_fullRandomFound;
};

} // namespace judging
