#pragma once

#include "shooting/rules.h"

#include <QWidget>

class QButtonGroup;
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

// The groups screen: groups of entrants who are not 4-H members, and their members with the
// level each was added at.
class GroupsPanel : public QWidget
{
    Q_OBJECT
public:
    GroupsPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Opening the screen lists the groups and hides the member box.
    void open();
    bool leave() { return true; }

signals:
    void exitRequested();

private:
    QGroupBox* buildGroupBox();
    void buildMemberBox();
    void refreshGroups();
    void refreshMembers();
    void emptyGroupBoxes();
    void emptyMemberBoxes();
    void setMemberBoxesEditable(bool editable);
    QString checkCode(const QString& text);
    void codeAccepted(const QString& text);
    void nameLeft(const QString& text);
    void createGroup();
    void addGroup();
    void deleteGroup();
    void chooseGroup(QListWidgetItem* item);
    void createMember();
    void updateAddMember();
    void addMember();
    void chooseMember(QListWidgetItem* item);
    void deleteMember();
    int chosenLevel() const;

    core::Program& m_program;
    const Match& m_match;
    QString m_groupCode;   // the valid code in the code box
    QString m_memberGroup; // the group whose members show
    bool m_adding = false; // "Create New Member" gave the key in the Id box
    QListWidget* m_groups;
    QLabel* m_groupCount;
    QListWidget* m_members;
    QLabel* m_memberCount;
    QLineEdit* m_codeBox;
    QLineEdit* m_nameBox;
    QPushButton* m_createGroup;
    QPushButton* m_addGroup;
    QPushButton* m_deleteGroup;
    QGroupBox* m_memberBox;
    QLineEdit* m_memberId;
    QLineEdit* m_lastName;
    QLineEdit* m_firstName;
    QLineEdit* m_middleInitial;
    QLineEdit* m_age;
    QLineEdit* m_grade;
    QButtonGroup* m_levels;
    QPushButton* m_createMember;
    QPushButton* m_addMember;
    QPushButton* m_deleteMember;
    QPushButton* m_return;
};

} // namespace shooting
