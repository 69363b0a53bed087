#include "shooting/ui/countyentrypanel.h"

#include "core/program.h"

namespace shooting {

CountyEntryPanel::CountyEntryPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
}

void CountyEntryPanel::open() {}

bool CountyEntryPanel::leave()
{
    return true;
}

} // namespace shooting
