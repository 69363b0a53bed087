#include "shooting/ui/matchespanel.h"

#include "core/program.h"

namespace shooting {

MatchesPanel::MatchesPanel(core::Program& program, Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
}

void MatchesPanel::open() {}

bool MatchesPanel::leave()
{
    return true;
}

} // namespace shooting
