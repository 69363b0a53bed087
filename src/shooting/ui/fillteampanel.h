#pragma once

#include "shooting/fields.h"
#include "shooting/teams.h"

#include <QWidget>

#include <array>

class QGridLayout;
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

// "Fill Team...": a team type and a county or group make a team, on which the user places the
// possible members by hand in positions a) to f).
class FillTeamPanel : public QWidget
{
    Q_OBJECT
public:
    FillTeamPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Opening the screen: the match and its team types shown, no position, nothing selected.
    void open();
    bool leave() { return true; }

    QString teamKey() const { return m_teamKey; }
    QString pendingContestId() const { return m_pendingId; }

    static QString alreadyOnTeamMessage();
    static QString removeQuestion();
    static QString placementsFullMessage();
    static QString noCountiesMessage();
    static QString instruction();

signals:
    // A team was saved.
    void matchChanged();
    void printRequested();
    void exitRequested();

private:
    QGridLayout* buildMatchFields();
    QGroupBox* buildPositions();
    void listSources(bool counties);
    void selectTeamType(QListWidgetItem* item);
    void selectSource(QListWidgetItem* item);
    void pickMember(QListWidgetItem* item);
    void clickPosition(int position);
    void save();
    void clearSelections();
    void setPosition(int position, const QString& text);
    void emptyPositions();
    QString positionId(int position) const;

    core::Program& m_program;
    const Match& m_match;
    TeamType m_type; // empty key: none selected
    int m_positionCount = 0;
    QString m_code;
    QString m_teamKey;
    QString m_pendingId; // picked from the possible members, not placed yet
    QString m_pendingName;

    QLineEdit* m_matchKey;
    QLineEdit* m_title;
    QLineEdit* m_date;
    QLineEdit* m_location;
    QListWidget* m_types;
    QPushButton* m_counties;
    QPushButton* m_groups;
    QListWidget* m_sources;
    std::array<QLabel*, LevelCount + 1> m_allowedLevels{};
    QLineEdit* m_teamCode;
    QListWidget* m_members;
    std::array<QWidget*, SstmField::PositionCount + 1> m_positionRows{};
    std::array<QPushButton*, SstmField::PositionCount + 1> m_positions{};
    QPushButton* m_clearSelections;
    QPushButton* m_save;
    QPushButton* m_clearTeam;
    QPushButton* m_print;
    QPushButton* m_exit;
};

} // namespace shooting
