/*
 * Builds the right-hand column of the Teams screen and stacks it in one vertical layout that the
 * caller places. The column holds a hidden no-data notice, then the caption and list of current
 * counties or teams, then the possible-members caption, its Age and Name headings and its list,
 * all parented to the given widget. The three possible-member parts are shown or hidden together
 * through showPossible.
 */
#include "judging/ui/teamsupportlists.h"

#include "core/ui/panelparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace judging {

TeamSupportLists::TeamSupportLists(QWidget* parent)
    : noDataNotice(new QLabel(QStringLiteral("SORRY - No Kestrow! data found."), parent)),
      rightCaption(new QLabel(QStringLiteral("Current Counties / Teams:"), parent)), rightList(new QListWidget(parent)),
      possibleCaption(new QLabel(QStringLiteral("Possible 4-H Team Members..."), parent)),
      possibleHeadings(new QWidget(parent)), possibleList(new QListWidget(parent)), m_layout(new QVBoxLayout)
{
    // Each part gets an object name so it can be found by name; the notice starts hidden and
    // appears only when its owner shows it.
    noDataNotice->setObjectName(QStringLiteral("noDataNotice"));
    noDataNotice->hide();
    rightCaption->setObjectName(QStringLiteral("rightCaption"));
    rightList->setObjectName(QStringLiteral("rightList"));
    possibleCaption->setObjectName(QStringLiteral("possibleCaption"));
    possibleHeadings->setObjectName(QStringLiteral("possibleHeadings"));
    auto* headings = new QHBoxLayout(possibleHeadings);
    headings->setContentsMargins(4, 0, 0, 0);
    headings->addWidget(new QLabel(QStringLiteral("Age"), possibleHeadings));
    headings->addSpacing(12);
    headings->addWidget(new QLabel(QStringLiteral("Name"), possibleHeadings), 1);
    possibleList->setObjectName(QStringLiteral("possibleMembers"));
    possibleList->setFont(core::ColumnListFont());

    m_layout->addWidget(noDataNotice);
    m_layout->addWidget(rightCaption);
    // Stretch factors 2 and 3 split spare height between the lists, so the possible members get
    // three fifths of it.
    m_layout->addWidget(rightList, 2);
    m_layout->addWidget(possibleCaption);
    m_layout->addWidget(possibleHeadings);
    m_layout->addWidget(possibleList, 3);
}

void TeamSupportLists::showPossible(bool shown)
{
    // Only the possible-member parts change here; the notice, caption and right list keep their
    // own visibility.
    possibleCaption->setVisible(shown);
    possibleHeadings->setVisible(shown);
    possibleList->setVisible(shown);
}

} // namespace judging
