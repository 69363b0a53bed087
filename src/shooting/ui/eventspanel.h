#pragma once

#include "shooting/fields.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace core {
class Program;
}

namespace shooting {

// The events screen: the events every match draws on, each with its team numbers, X counting,
// up to twelve score names and its total maximum score.
class EventsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit EventsPanel(core::Program& program, QWidget* parent = nullptr);

    // Opening the screen lists every event and empties the boxes.
    void open();
    bool leave() { return true; }

signals:
    void exitRequested();

private:
    QGroupBox* buildEventBoxes();
    QGroupBox* buildScoreNames();
    void refreshList();
    void emptyBoxes();
    void codeLeft(const QString& text);
    void refuseCode(const QString& message);
    void load(const QString& code);
    void chooseLine(QListWidgetItem* item);
    void updateSave();
    void save();
    void enterNew();
    void deleteEvent();

    core::Program& m_program;
    QString m_code; // the valid code the boxes are for; empty until one is entered
    bool m_nameVisited = false;
    QListWidget* m_list;
    QLineEdit* m_codeBox;
    QLineEdit* m_name;
    QLineEdit* m_maxTeamMembers;
    QLineEdit* m_scoresConsidered;
    std::array<QLineEdit*, EvenField::ScoreNameCount> m_scoreNames{};
    QCheckBox* m_useXs;
    QLineEdit* m_maxTotal;
    QPushButton* m_enterNew;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_exit;
};

} // namespace shooting
