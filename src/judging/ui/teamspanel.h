#pragma once

#include "judging/contest.h"
#include "judging/entries.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTimer;

namespace core {
class Program;
}

namespace judging {

class TeamEntryRecord;
class TeamMemberRows;
class TeamSupportLists;

// The teams and individuals screen: entries of every level with their members, each member
// with a level button and an assigned group.
class TeamsPanel : public QWidget
{
    Q_OBJECT
public:
    // An assigned group is stored this long after its box was left, so the keystroke finishes.
    static constexpr int GroupStoreDelayMs = 300;

    TeamsPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);
    ~TeamsPanel() override;

    // Opening the screen: no level chosen, nothing shown.
    void open();
    // Leaving the screen saves the entry being edited; false when that save was refused.
    bool leave();
    // The team list report, once reports exist; until then its button stays disabled.
    void setPrintTeamList(std::function<void()> print);

    int level() const { return m_level; }
    int currentRow() const { return m_currentRow; }

    static QString needNumberMessage();
    static QString groupFormatMessage();
    // A typed entry number outside its level's hundreds.
    static QString levelRangeMessage(int level);

signals:
    void contestChanged();
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RightMode { Entries, Counties };

    QGroupBox* buildLevelBox();
    void layOut(QGroupBox* levels);
    void connectEntryBoxes();

    int members() const;
    bool supportData() const;
    QString teamKey() const;
    QString entryNumberOfKey() const;
    void chooseLevel(int level);
    void emptyRows();
    void emptyEntryBoxes();
    void giveTypedMemberLevel(int k);
    void refreshCounts();
    void fillEntries();
    void proposeEntryNumber();
    void entryNumberLeft(const QString& text, bool byUser);
    void numberRefused();
    void showCounties(bool byUser);
    void rightLineClicked(QListWidgetItem* item);
    void loadEntry(const QString& key, bool withNumber);
    void fillPossibleMembers(const QString& county);
    void possibleMemberClicked(QListWidgetItem* item);
    void groupLeft(int k, const QString& text);
    void storePendingGroup(bool moveFocus);
    bool save(bool leaving);
    void selectRowForDeletion(int k);
    void clearDeleteButtons();
    void deleteMember();
    void deleteEntry();
    QWidget* nameBoxAfter(int k) const;
    QWidget* firstEmptyNameBox() const;
    void setSaveEnabled(bool enabled);

    core::Program& m_program;
    SelectedContest& m_contest;
    int m_level = 0;
    int m_currentRow = 1;
    int m_selectedRow = 0;
    RightMode m_rightMode = RightMode::Entries;
    bool m_proposalShown = false;
    bool m_noDataNoticeShown = false; // once per opening
    QString m_loadedKey; // the stored entry the boxes show; empty for a new one
    UsedGroups m_usedGroups;
    int m_pendingGroupRow = 0;
    QString m_pendingGroup;
    QTimer* m_groupTimer;
    std::function<void()> m_print;

    QLabel* m_header;
    std::array<QRadioButton*, LevelCount + 1> m_levelButtons{};
    std::array<QLabel*, LevelCount + 1> m_countLabels{};
    QButtonGroup* m_levelGroup;
    std::unique_ptr<TeamEntryRecord> m_record;
    std::unique_ptr<TeamMemberRows> m_members;
    std::unique_ptr<TeamSupportLists> m_lists;
    QPushButton* m_save;
    QPushButton* m_deleteEntry;
    QPushButton* m_deleteMember;
    QPushButton* m_redisplay;
    QPushButton* m_printButton;
    QPushButton* m_exit;
};

} // namespace judging
