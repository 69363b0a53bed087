#pragma once

#include "shooting/rules.h"

#include <QWidget>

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

    void open();
    bool leave();

signals:
    void matchChanged();
    // The matches screen has no entry buttons; the entry screens reach each other by their own.
    void countyEntryRequested();
    void groupEntryRequested();
    void exitRequested();

private:
    core::Program& m_program;
    Match& m_match;
};

} // namespace shooting
