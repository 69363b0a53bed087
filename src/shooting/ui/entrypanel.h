#pragma once

#include "shooting/rules.h"

#include <QWidget>

#include <array>

class QButtonGroup;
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

namespace shooting {

// What the two entry screens share: a level, a county or group, its members beside their
// contest IDs in the match, and the match events the selected member is registered for.
class EntryPanel : public QWidget
{
    Q_OBJECT
public:
    // The words that tell the two screens apart.
    struct Texts
    {
        QString heading;
        QString sourceCaption;  // the county or group list
        QString sourceListName; // its object name
        QString membersCaption;
        QString applyTest;
        QString skipTest;
        QString keyCaption;
        QString sourceNameCaption;
        QString switchCaption; // the button to the other entry screen
        QString switchName;
    };

    // Opening the screen: no level chosen, only the match's levels offered, nothing listed.
    void open();
    // False when the user keeps an unsaved entrant.
    bool leave();

    int level() const { return m_level; }
    QString contestId() const { return m_contestId; }

    static QString unsavedMessage();
    static QString leaveUnsavedQuestion();
    static QString noEventsMessage();
    static QString removeQuestion();

signals:
    // An entrant was entered, saved or removed: the menus that depend on what the match holds
    // change.
    void matchChanged();
    void exitRequested();

protected:
    struct Member
    {
        QString name; // last, first and initial joined by single blanks
        QString age;
        QString grade;
    };

    EntryPanel(core::Program& program, const Match& match, const Texts& texts, QWidget* parent);

    // The county or group lines: code, a blank, name. Empty (after saying why) when none can be listed.
    virtual QStringList sourceLines() = 0;
    // The members of a county or group as list lines that start with the member key.
    virtual QStringList memberLines(const QString& code, bool levelTest) = 0;
    virtual bool readMember(const QString& memberKey, Member& member) = 0;
    // The county screen keeps an unsaved entrant until it is saved; the group screen does not.
    virtual bool guardsUnsaved() const = 0;

    core::Program& program() { return m_program; }
    const Match& match() const { return m_match; }
    QPushButton* switchButton() const { return m_switch; }
    QPushButton* printButton() const { return m_print; }

private:
    void buildMemberBox(const Texts& texts);
    void buildEntrantFields(const Texts& texts);
    bool refuseSwitch();
    void chooseLevel(int level);
    void chooseSource(QListWidgetItem* item);
    void listMembers(bool levelTest);
    void selectMember(QListWidgetItem* item);
    void showCurrentMember();
    void fillEvents();
    void removeEntrant(QListWidgetItem* item);
    void save();
    void dropCurrent();
    // Drops the member being entered; an entrant or translation its click made and no Save
    // kept is deleted.
    void abandonCurrent();
    int memberRow(const QString& memberKey) const;

    core::Program& m_program;
    const Match& m_match;
    int m_level = 0;
    QString m_sourceCode;
    QString m_sourceName;
    bool m_unsaved = false;
    // The member being entered; empty key: none.
    QString m_memberKey;
    QString m_contestId;
    Member m_member;
    // Selecting the member added its Memb or Tran record.
    bool m_madeEntrant = false;
    bool m_madeTranslation = false;

    std::array<QRadioButton*, LevelCount + 1> m_levels{};
    QButtonGroup* m_levelGroup;
    QGroupBox* m_sourceBox;
    QListWidget* m_sourceList;
    QLabel* m_sourceCount;
    QGroupBox* m_memberBox;
    QListWidget* m_contestIds;
    QListWidget* m_members;
    QLabel* m_memberCount;
    QPushButton* m_applyTest;
    QPushButton* m_skipTest;
    QGroupBox* m_eventBox;
    QListWidget* m_events;
    QLabel* m_eventCount;
    QWidget* m_fields;
    QLineEdit* m_entrantKey;
    QLineEdit* m_entrantName;
    QLineEdit* m_sourceField;
    QPushButton* m_save;
    QPushButton* m_switch;
    QPushButton* m_print;
    QPushButton* m_exit;
};

} // namespace shooting
