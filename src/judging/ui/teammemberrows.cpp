/*
 * Builds and drives the Team Members grid: row 0 holds the captions, and rows 1 to MaxMembers each
 * hold a member's letter, name, group box, Delete button and three level buttons. Positions are
 * 1-based throughout, so m_rows[0] is never filled and row(k) indexes directly. All Delete buttons
 * share one button group whose ids are the row positions, while each row's level buttons have a
 * group of their own with ids 1 to 3.
 */
#include "judging/ui/teammemberrows.h"

#include "core/ui/panelparts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace judging {

TeamMemberRows::TeamMemberRows(QWidget* parent, QWidget* owner)
    : box(new QGroupBox(QStringLiteral("Team Members"), parent)),
      groupCaption(new QLabel(QStringLiteral("Group"), box)),
      levelCaption(new QLabel(QStringLiteral("Member Level"), box)), deleteGroup(new QButtonGroup(owner))
{
    box->setObjectName(QStringLiteral("membersBox"));
    auto* rows = new QGridLayout(box);
    rows->setVerticalSpacing(1);
    rows->setHorizontalSpacing(6);
    rows->addWidget(new QLabel(QStringLiteral("Name"), box), 0, 1);
    groupCaption->setObjectName(QStringLiteral("groupCaption"));
    rows->addWidget(groupCaption, 0, 2);
    levelCaption->setObjectName(QStringLiteral("levelCaption"));
    // The caption spans columns 4 to 6, above the three level buttons of each row.
    rows->addWidget(levelCaption, 0, 4, 1, 3);
    for (int k = 1; k <= MaxMembers; ++k) {
        Row& row = m_rows[std::size_t(k)];
        row.letter = new QLabel(QString(MemberLetter(k)), box);
        row.name = core::EntryBox(QStringLiteral("memberName%1").arg(k), box);
        row.group = core::EntryBox(QStringLiteral("memberGroup%1").arg(k), box, 55);
        row.remove = new QRadioButton(QStringLiteral("Delete"), box);
        row.remove->setObjectName(QStringLiteral("memberDelete%1").arg(k));
        // The id is the member position, so idClicked on this group reports which row's Delete was
        // chosen.
        deleteGroup->addButton(row.remove, k);
        // One group per row keeps the level choice exclusive within a row only; a single shared
        // group would let checking Jr in row 2 uncheck row 1.
        row.levels = new QButtonGroup(owner);
        const char* const levelTexts[4] = {"", "Jr", "Int", "Sr"};
        for (int l = 1; l <= 3; ++l) {
            auto* b = new QRadioButton(QString::fromLatin1(levelTexts[l]), box);
            b->setObjectName(QStringLiteral("memberLevel%1_%2").arg(k).arg(l));
            row.levels->addButton(b, l);
            row.levelButtons[std::size_t(l)] = b;
            // Level l goes to column 3 + l, that is columns 4 to 6, beside the Delete button in
            // column 3.
            rows->addWidget(b, k, 3 + l);
        }
        rows->addWidget(row.letter, k, 0);
        rows->addWidget(row.name, k, 1);
        rows->addWidget(row.group, k, 2);
        rows->addWidget(row.remove, k, 3);
    }
    rows->setColumnStretch(1, 1);
    // The stretch row below the last member keeps the rows packed at the top when fewer are shown.
    rows->setRowStretch(MaxMembers + 1, 1);
}

void TeamMemberRows::empty()
{
    for (int k = 1; k <= MaxMembers; ++k) {
        Row& r = row(k);
        r.name->clear();
        r.group->clear();
        core::UncheckAll(r.levels);
    }
}

void TeamMemberRows::show(int count, bool groups, bool levels)
{
    for (int k = 1; k <= MaxMembers; ++k) {
        const Row& r = row(k);
        const bool shown = k <= count;
        r.letter->setVisible(shown);
        r.name->setVisible(shown);
        r.remove->setVisible(shown);
        // A group box shows only for a shown row, and only when groups are on.
        r.group->setVisible(shown && groups);
        for (int l = 1; l <= 3; ++l)
            r.levelButtons[std::size_t(l)]->setVisible(shown && levels);
    }
    groupCaption->setVisible(groups);
    // The level caption also hides with zero rows, as at opening, while the group caption follows
    // groups alone.
    levelCaption->setVisible(levels && count > 0);
}

int TeamMemberRows::level(int k) const
{
    const int id = row(k).levels->checkedId();
    // QButtonGroup::checkedId gives -1 when no button is checked; that and any other id outside
    // 1..3 become 0.
    return id >= 1 && id <= 3 ? id : 0;
}

void TeamMemberRows::setLevel(int k, int level)
{
    Row& r = row(k);
    // Checking one button of the row's exclusive group unchecks the other two, so only
    // out-of-range levels need UncheckAll.
    if (level >= 1 && level <= 3)
        r.levelButtons[std::size_t(level)]->setChecked(true);
    else
        core::UncheckAll(r.levels);
}

void TeamMemberRows::clearDeleteButtons()
{
    core::UncheckAll(deleteGroup);
}

} // namespace judging
