#pragma once

#include "shooting/awards.h"
#include "shooting/rules.h"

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

// "Awards...": the automatic individual and team type awards, made anew each time the screen
// opens, and the special awards the user defines over events and levels.
class AwardsPanel : public QWidget
{
    Q_OBJECT
public:
    AwardsPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    // Makes the automatic awards anew and lists all three kinds; no special award chosen.
    void open();
    bool leave() { return true; }

    // The special award being edited; empty for a new one.
    QString selectedKey() const { return m_key; }

    static QString deleteQuestion();
    static QString note();

signals:
    // A special award was saved: the screens that depend on the match's awards may change.
    void matchChanged();
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildSpecialBox();
    void fillSpecial();
    // "New": no award chosen, levels unticked, title empty, no marks; the events stay as chosen.
    void newAward();
    // After saving or deleting: the events deselected as well.
    void clearEditor();
    void selectAward(QListWidgetItem* item);
    void updateSave();
    bool anyLevel() const;
    int selectedEventCount() const;
    void save();
    void deleteAward();

    core::Program& m_program;
    const Match& m_match;
    QString m_key;
    bool m_eventsMark = false;
    bool m_levelsMark = false;
    bool m_titleMark = false;

    QListWidget* m_individual;
    QListWidget* m_teamTypes;
    QListWidget* m_special;
    QListWidget* m_events;
    std::array<QCheckBox*, LevelCount + 1> m_levels{};
    QLineEdit* m_title;
    QPushButton* m_new;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_none;
    QPushButton* m_all;
    QPushButton* m_return;
};

} // namespace shooting
