#pragma once

#include "shooting/rules.h"

#include <QWidget>

namespace core {
class Program;
}

namespace shooting {

class GroupEntryPanel : public QWidget
{
    Q_OBJECT
public:
    GroupEntryPanel(core::Program& program, const Match& match, QWidget* parent = nullptr);

    void open();
    // False when the user keeps an unsaved entrant.
    bool leave();

signals:
    // An entrant was saved or removed: the menus that depend on what the match holds change.
    void matchChanged();
    void countyEntryRequested(); // its "4H Contestant Entry" button
    void exitRequested();

private:
    core::Program& m_program;
    const Match& m_match;
};

} // namespace shooting
