#include "shooting/ui/groupentrypanel.h"

#include "core/program.h"

namespace shooting {

GroupEntryPanel::GroupEntryPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
}

void GroupEntryPanel::open() {}

bool GroupEntryPanel::leave()
{
    return true;
}

} // namespace shooting
