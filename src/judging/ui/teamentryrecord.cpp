/*
 * Builds the Team/Individual Record box as a two-column grid, with a caption in column 0 and its
 * box in column 1, one row for each box in the order the pairs list them.
 */
#include "judging/ui/teamentryrecord.h"

#include "core/ui/panelparts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace judging {

// Every box is created with the group box as its parent, so box must be set first; it is declared
// first among the members, and that declaration order is what makes this initializer list valid.
TeamEntryRecord::TeamEntryRecord(QWidget* parent)
    : box(new QGroupBox(QStringLiteral("Team/Individual Record"), parent)),
      entryNumber(core::EntryBox(QStringLiteral("entryNumber"), box, 70)),
      county(core::EntryBox(QStringLiteral("county"), box)), teamName(core::EntryBox(QStringLiteral("teamName"), box)),
      coach(core::EntryBox(QStringLiteral("teamCoach"), box)), teamKey(core::DisplayBox(QStringLiteral("teamKey"), box)),
      membersPerTeam(core::DisplayBox(QStringLiteral("membersPerTeam"), box, 50))
{
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    int r = 0;
    // The pairs hold the pointers already set above, so the loop only places widgets; a new box
    // needs a member, an initializer and a pair here.
    for (const auto& [caption, shown] : {std::pair{"Team/Individual Number", entryNumber},
                                         std::pair{"County", county},
                                         std::pair{"Team Name (Required!)", teamName},
                                         std::pair{"Team Coach...", coach},
                                         std::pair{"Team Record Key...", teamKey},
                                         std::pair{"Members per Team", membersPerTeam}}) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), box), r, 0);
        grid->addWidget(shown, r++, 1);
    }
    // Only the box column takes spare width, so captions keep their natural width while the boxes
    // widen with the window.
    grid->setColumnStretch(1, 1);
}

} // namespace judging
