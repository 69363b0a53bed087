/*
 * Keeps the group records and their members: the left column lists every Grou record and the
 * members of the chosen group, and the right side holds the boxes for naming a group and for
 * entering a new member. The code box is checked by checkCode and then handled by codeAccepted,
 * and leaving a non-empty name box enables "Add Group". Clicking a group in the list sets
 * m_memberGroup, shows the member box and fills the member list; "Create New Member" takes a fresh
 * key and sets m_adding, which gates "Add Member". A group still used by a match cannot be
 * deleted; otherwise its Gids records go with it.
 */
#include "shooting/ui/groupspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shooting {

using platform::Dialogs;

namespace {
// With code ABC, match M01 and an empty title the message is "Group ABC cannot be deleted.  Match
// M01 still has entrants from this group."; a non-empty title is added in parentheses after the
// match key.
QString usedGroupMessage(const QString& code, const QString& matchKey, const QString& title)
{
    return QStringLiteral("Group ") + code + QStringLiteral(" cannot be deleted.  Match ") + matchKey +
           (title.isEmpty() ? QString() : QStringLiteral(" (") + title + QLatin1Char(')')) +
           QStringLiteral(" still has entrants from this group.");
}

// A box with a note after it ("Start Here", "Optional").
QWidget* withNote(QLineEdit* box, const QString& note, QWidget* parent)
{
    // The box takes the spare width (stretch 1) while the note keeps its own size, and zero
    // margins keep the row aligned with the plain form rows.
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box, 1);
    row->addWidget(new QLabel(note, holder));
    return holder;
}
} // namespace

GroupsPanel::GroupsPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Groups (Creation and Member Entry)..."), this);

    m_groups = new QListWidget(this);
    m_groups->setObjectName(QStringLiteral("groupList"));
    m_groups->setFont(core::ColumnListFont());
    m_groupCount = new QLabel(this);
    m_groupCount->setObjectName(QStringLiteral("groupCount"));
    m_members = new QListWidget(this);
    m_members->setObjectName(QStringLiteral("memberList"));
    m_members->setFont(core::ColumnListFont());
    m_memberCount = new QLabel(this);
    m_memberCount->setObjectName(QStringLiteral("memberCount"));

    QGroupBox* groupBox = buildGroupBox();

    // buildMemberBox creates m_memberBox, m_levels and the member boxes and buttons, so it must
    // run before the layout and the connections below, which use them.
    buildMemberBox();
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Groups..."), this));
    left->addWidget(m_groups, 1);
    left->addWidget(m_groupCount);
    left->addWidget(new QLabel(QStringLiteral("Members..."), this));
    left->addWidget(m_members, 2);
    left->addWidget(m_memberCount);
    auto* right = new QVBoxLayout;
    right->addWidget(groupBox);
    right->addWidget(m_memberBox);
    right->addStretch(1);
    auto* returnRow = new QHBoxLayout;
    returnRow->addStretch(1);
    returnRow->addWidget(m_return);
    right->addLayout(returnRow);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // checkCode returns an empty string to accept the text or a message to refuse it; codeAccepted
    // gets the text afterwards. The name box has no check, only nameLeft.
    core::LeaveCheck::attach(
        m_codeBox, [this](const QString& text) { return checkCode(text); },
        [this](const QString& text) { codeAccepted(text); });
    core::LeaveCheck::attach(m_nameBox, {}, [this](const QString& text) { nameLeft(text); });
    core::EnterMovesFocus::install(this);
    // After the grade a level still has to be chosen before the member can be added; Enter
    // does not fall through to "Return" and leave the screen with the member unsaved.
    core::EnterMovesFocus::setNext(m_grade, [this]() -> QWidget* {
        // Enter goes to Add Member once it is enabled, otherwise to the checked level, otherwise
        // to the first level choice (id 1).
        if (m_addMember->isEnabled())
            return m_addMember;
        QAbstractButton* checked = m_levels->checkedButton();
        return checked ? checked : m_levels->button(1);
    });
    for (QAbstractButton* choice : m_levels->buttons())
        core::EnterMovesFocus::setNext(choice, [this] { return m_addMember; });

    // updateAddMember runs again on every edit of either name and on every level toggle, so the
    // button follows the required fields as they change.
    for (QLineEdit* box : {m_lastName, m_firstName})
        connect(box, &QLineEdit::textChanged, this, &GroupsPanel::updateAddMember);
    connect(m_levels, &QButtonGroup::idToggled, this, &GroupsPanel::updateAddMember);
    connect(m_groups, &QListWidget::itemClicked, this, &GroupsPanel::chooseGroup);
    connect(m_members, &QListWidget::itemClicked, this, &GroupsPanel::chooseMember);
    connect(m_createGroup, &QPushButton::clicked, this, &GroupsPanel::createGroup);
    connect(m_addGroup, &QPushButton::clicked, this, &GroupsPanel::addGroup);
    connect(m_deleteGroup, &QPushButton::clicked, this, &GroupsPanel::deleteGroup);
    connect(m_createMember, &QPushButton::clicked, this, &GroupsPanel::createMember);
    connect(m_addMember, &QPushButton::clicked, this, &GroupsPanel::addMember);
    connect(m_deleteMember, &QPushButton::clicked, this, &GroupsPanel::deleteMember);
    connect(m_return, &QPushButton::clicked, this, &GroupsPanel::exitRequested);

    // Nothing is chosen yet: the group and member buttons start disabled, and the member boxes
    // stay read-only and hidden until chooseGroup shows them.
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(false);
    m_addMember->setEnabled(false);
    m_deleteMember->setEnabled(false);
    setMemberBoxesEditable(false);
    m_memberBox->hide();
}

// A new group: its code and name, with the group buttons.
QGroupBox* GroupsPanel::buildGroupBox()
{
    auto* groupBox = new QGroupBox(QStringLiteral("New Group..."), this);
    auto* groupForm = new QFormLayout(groupBox);
    m_codeBox = core::EntryBox(QStringLiteral("groupCode"), groupBox, 80);
    m_nameBox = core::EntryBox(QStringLiteral("groupName"), groupBox);
    groupForm->addRow(QStringLiteral("Group Three Letter Code:"), m_codeBox);
    groupForm->addRow(QStringLiteral("Group Name:"), m_nameBox);
    m_createGroup = core::NamedButton(QStringLiteral("Create New Group"), QStringLiteral("createGroup"), groupBox);
    m_addGroup = core::NamedButton(QStringLiteral("Add Group"), QStringLiteral("addGroup"), groupBox);
    m_deleteGroup = core::NamedButton(QStringLiteral("Delete Group"), QStringLiteral("deleteGroup"), groupBox);
    auto* groupButtons = new QHBoxLayout;
    for (QPushButton* b : {m_createGroup, m_addGroup, m_deleteGroup})
        groupButtons->addWidget(b);
    groupButtons->addStretch(1);
    groupForm->addRow(groupButtons);
    return groupBox;
}

// A new group member: names, age and grade, the level, with the member buttons.
void GroupsPanel::buildMemberBox()
{
    m_memberBox = new QGroupBox(QStringLiteral("New Group Member..."), this);
    m_memberBox->setObjectName(QStringLiteral("memberBox"));
    auto* memberForm = new QFormLayout(m_memberBox);
    m_memberId = core::DisplayBox(QStringLiteral("memberId"), m_memberBox);
    m_lastName = core::EntryBox(QStringLiteral("lastName"), m_memberBox);
    m_firstName = core::EntryBox(QStringLiteral("firstName"), m_memberBox);
    m_middleInitial = core::EntryBox(QStringLiteral("middleInitial"), m_memberBox);
    m_age = core::EntryBox(QStringLiteral("age"), m_memberBox);
    m_grade = core::EntryBox(QStringLiteral("grade"), m_memberBox);
    const QString optional = QStringLiteral("Optional");
    memberForm->addRow(QStringLiteral("Member Id:  (Computer Assigned)"), m_memberId);
    memberForm->addRow(QStringLiteral("Last Name:"), withNote(m_lastName, QStringLiteral("Start Here"), m_memberBox));
    memberForm->addRow(QStringLiteral("First Name:"), m_firstName);
    memberForm->addRow(QStringLiteral("M.I."), withNote(m_middleInitial, optional, m_memberBox));
    memberForm->addRow(QStringLiteral("Age"), withNote(m_age, optional, m_memberBox));
    memberForm->addRow(QStringLiteral("Grade "), withNote(m_grade, optional, m_memberBox));
    auto* levelBox = new QGroupBox(QStringLiteral("Select Level... (Required)"), m_memberBox);
    auto* levelColumn = new QVBoxLayout(levelBox);
    // Each choice's id is its level number, 1 to LevelCount, so checkedId() gives the level
    // directly and -1 when none is checked; chosenLevel turns anything that is not a level into 0.
    m_levels = new QButtonGroup(this);
    for (int d = 1; d <= LevelCount; ++d) {
        auto* choice = new QRadioButton(LevelText(d), levelBox);
        choice->setObjectName(QStringLiteral("level%1").arg(d));
        m_levels->addButton(choice, d);
        levelColumn->addWidget(choice);
    }
    memberForm->addRow(levelBox);
    m_createMember = core::NamedButton(QStringLiteral("Create New Member"), QStringLiteral("createMember"), m_memberBox);
    m_addMember = core::NamedButton(QStringLiteral("Add Member"), QStringLiteral("addMember"), m_memberBox);
    m_deleteMember = core::NamedButton(QStringLiteral("Delete Member"), QStringLiteral("deleteMember"), m_memberBox);
    auto* memberButtons = new QHBoxLayout;
    for (QPushButton* b : {m_createMember, m_addMember, m_deleteMember})
        memberButtons->addWidget(b);
    memberButtons->addStretch(1);
    memberForm->addRow(memberButtons);
}

// Resets both boxes and the member list and forgets the chosen group before reloading the groups,
// so each opening starts from the stored data alone.
void GroupsPanel::open()
{
    emptyGroupBoxes();
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(false);
    m_memberGroup.clear();
    m_members->clear();
    m_memberCount->clear();
    emptyMemberBoxes();
    m_memberBox->hide();
    refreshGroups();
}

void GroupsPanel::refreshGroups()
{
    core::DataMaster& data = m_program.data();
    m_groups->clear();
    data.BeginScan(core::Grou);
    while (data.GetNextRec(core::Grou))
        m_groups->addItem(data.CurrentKey(core::Grou) + QLatin1Char(' ') + data.ReadField(core::Grou, GrouField::Name));
    m_groupCount->setText(QString::number(m_groups->count()));
}

void GroupsPanel::refreshMembers()
{
    core::DataMaster& data = m_program.data();
    m_members->clear();
    if (!m_memberGroup.isEmpty()) {
        data.BeginScan(core::Gids);
        while (data.GetNextRec(core::Gids)) {
            const QString key = data.CurrentKey(core::Gids);
            // Only the first GroupCodeLength characters of each key are compared, ignoring case;
            // nothing is listed while no group is chosen, and the count then shows 0.
            if (QStringView(key).left(GroupCodeLength).compare(m_memberGroup, Qt::CaseInsensitive) != 0)
                continue;
            m_members->addItem(key + QStringLiteral("  ") + data.ReadField(core::Gids, GidsField::LastName) +
                               QStringLiteral(", ") + data.ReadField(core::Gids, GidsField::FirstName) +
                               QLatin1Char(' ') + data.ReadField(core::Gids, GidsField::MiddleInitial));
        }
    }
    m_memberCount->setText(QString::number(m_members->count()));
}

void GroupsPanel::emptyGroupBoxes()
{
    // The Pause is held while the boxes are changed from code, so the leave handlers attached in
    // the constructor are paused for these changes.
    core::LeaveCheck::Pause pause;
    m_groupCode.clear();
    m_codeBox->clear();
    m_nameBox->clear();
}

void GroupsPanel::emptyMemberBoxes()
{
    core::LeaveCheck::Pause pause;
    // Clearing m_adding ends any member being created, so Add Member cannot be enabled again until
    // createMember runs.
    m_adding = false;
    for (QLineEdit* box : {m_memberId, m_lastName, m_firstName, m_middleInitial, m_age, m_grade})
        box->clear();
    core::UncheckAll(m_levels);
    m_addMember->setEnabled(false);
    m_deleteMember->setEnabled(false);
}

void GroupsPanel::setMemberBoxesEditable(bool editable)
{
    // m_memberId is left out because it only ever shows the key and is never typed into.
    for (QLineEdit* box : {m_lastName, m_firstName, m_middleInitial, m_age, m_grade})
        box->setReadOnly(!editable);
    for (QAbstractButton* choice : m_levels->buttons())
        choice->setEnabled(editable);
}

QString GroupsPanel::checkCode(const QString& text)
{
    // Empty text is accepted with no message and leaves m_groupCode and the buttons as they were.
    if (text.isEmpty())
        return {};
    switch (CheckGroupCode(text)) {
    case GroupCodeCheck::Valid:
        return {};
    // On either failure the held code is dropped and both group buttons are disabled, so a refused
    // code can be neither added nor deleted; NotLetters falls through to the shared lines after
    // the switch.
    case GroupCodeCheck::WrongLength:
        m_groupCode.clear();
        m_addGroup->setEnabled(false);
        m_deleteGroup->setEnabled(false);
        return QStringLiteral("Group Code must be three characters in length.");
    case GroupCodeCheck::NotLetters:
        break;
    }
    m_groupCode.clear();
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(false);
    return QStringLiteral("Group Code must be alpha characters only (A..Z)");
}

void GroupsPanel::codeAccepted(const QString& text)
{
    QString code;
    // The second argument receives the code as CheckGroupCode returns it; that form is written
    // back into the box and stored, not the raw text.
    if (CheckGroupCode(text, &code) != GroupCodeCheck::Valid)
        return;
    core::DataMaster& data = m_program.data();
    {
        core::LeaveCheck::Pause pause;
        m_codeBox->setText(code);
    }
    m_groupCode = code;
    // For an existing group the stored name is shown and Delete is enabled; for a new code Delete
    // stays off and focus moves to the name box, whose leave can then enable Add.
    if (data.FindRecord(core::Grou, code)) {
        core::LeaveCheck::Pause pause;
        m_nameBox->setText(data.ReadField(core::Grou, GrouField::Name));
        m_deleteGroup->setEnabled(true);
        return;
    }
    m_deleteGroup->setEnabled(false);
    m_nameBox->setFocus(Qt::OtherFocusReason);
}

void GroupsPanel::nameLeft(const QString& text)
{
    // Add Group is enabled only after a valid code was accepted and the name is non-empty.
    if (text.isEmpty() || m_groupCode.isEmpty())
        return;
    m_addGroup->setEnabled(true);
    m_addGroup->setFocus(Qt::OtherFocusReason);
}

void GroupsPanel::createGroup()
{
    emptyGroupBoxes();
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(false);
    m_memberBox->hide();
    m_codeBox->setFocus(Qt::OtherFocusReason);
}

void GroupsPanel::addGroup()
{
    if (m_groupCode.isEmpty())
        return;
    core::DataMaster& data = m_program.data();
    // Add Group both creates and renames: a missing record is made with NextMemberSerial 1, while
    // an existing one keeps its serial and only gets the new name.
    if (!data.FindRecord(core::Grou, m_groupCode)) {
        data.AddRecord(core::Grou, m_groupCode);
        data.WriteFieldInt(core::Grou, GrouField::NextMemberSerial, 1);
    }
    data.WriteField(core::Grou, GrouField::Name, m_nameBox->text());
    refreshGroups();
    emptyGroupBoxes();
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(false);
}

void GroupsPanel::deleteGroup()
{
    core::DataMaster& data = m_program.data();
    // Copied because emptyGroupBoxes clears m_groupCode further down while the code is still
    // needed.
    const QString code = m_groupCode;
    if (code.isEmpty() || !data.FindRecord(core::Grou, code))
        return;
    // Its entrants in a match keep its code; the group goes only when no match has any.
    const QString used = MatchUsingGroup(data, code);
    if (!used.isEmpty()) {
        // The title is looked up only for the message; if no Matc record has the key, the
        // parenthesis is left out.
        const QString title = data.FindRecord(core::Matc, used) ? data.ReadField(core::Matc, MatcField::Title) : QString();
        Dialogs::refuse(usedGroupMessage(code, used, title));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Confirm deleting selected group and its members!")))
        return;
    // The members go first, matched on the first GroupCodeLength characters of their keys, and
    // then the group record itself.
    data.DeleteByPrefix(core::Gids, code, GroupCodeLength);
    data.DeleteRecord(core::Grou, code);
    emptyGroupBoxes();
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(false);
    // Only when the deleted group is the one shown on the member side is that side reset and
    // hidden; refreshMembers then shows an empty list with count 0.
    if (m_memberGroup == code) {
        m_memberGroup.clear();
        emptyMemberBoxes();
        setMemberBoxesEditable(false);
        m_memberBox->hide();
    }
    refreshGroups();
    refreshMembers();
}

void GroupsPanel::chooseGroup(QListWidgetItem* item)
{
    if (!item)
        return;
    core::DataMaster& data = m_program.data();
    // The code is read back from the item's leading characters, as refreshGroups wrote them.
    const QString code = item->text().left(GroupCodeLength);
    if (!data.FindRecord(core::Grou, code))
        return;
    {
        core::LeaveCheck::Pause pause;
        m_codeBox->setText(code);
        m_nameBox->setText(data.ReadField(core::Grou, GrouField::Name));
    }
    m_groupCode = code;
    // A group chosen from the list can be deleted at once, but Add stays off until the name box is
    // left again.
    m_addGroup->setEnabled(false);
    m_deleteGroup->setEnabled(true);
    m_memberGroup = code;
    m_memberBox->show();
    refreshMembers();
    emptyMemberBoxes();
    setMemberBoxesEditable(false);
}

void GroupsPanel::createMember()
{
    if (m_memberGroup.isEmpty())
        return;
    // With no key available the refusal is shown and the boxes and state stay unchanged.
    const std::optional<QString> key = NewGroupMemberKey(m_program.data(), m_memberGroup);
    if (!key) {
        Dialogs::refuse(GroupMembersFullMessage(m_memberGroup));
        return;
    }
    emptyMemberBoxes();
    m_memberId->setText(*key);
    // Set after emptyMemberBoxes, which clears m_adding.
    m_adding = true;
    setMemberBoxesEditable(true);
    m_lastName->setFocus(Qt::OtherFocusReason);
}

int GroupsPanel::chosenLevel() const
{
    const int level = m_levels->checkedId();
    return IsLevel(level) ? level : 0;
}

void GroupsPanel::updateAddMember()
{
    // For example, with both names filled and level 2 checked, the button still stays off after
    // chooseMember, since m_adding is false there; a listed member cannot be rewritten from these
    // boxes.
    m_addMember->setEnabled(m_adding && !m_lastName->text().isEmpty() && !m_firstName->text().isEmpty() &&
                            chosenLevel() != 0);
}

void GroupsPanel::addMember()
{
    const QString key = m_memberId->text();
    // Repeats the button's conditions and also requires a key of exactly MemberKeyLength.
    if (!m_adding || key.size() != MemberKeyLength || chosenLevel() == 0)
        return;
    core::DataMaster& data = m_program.data();
    // A record already holding this key is overwritten rather than duplicated.
    if (!data.FindRecord(core::Gids, key))
        data.AddRecord(core::Gids, key);
    data.WriteField(core::Gids, GidsField::LastName, m_lastName->text());
    data.WriteField(core::Gids, GidsField::FirstName, m_firstName->text());
    data.WriteField(core::Gids, GidsField::MiddleInitial, m_middleInitial->text());
    data.WriteField(core::Gids, GidsField::Age, m_age->text());
    data.WriteField(core::Gids, GidsField::Grade, m_grade->text());
    data.WriteFieldInt(core::Gids, GidsField::Level, chosenLevel());
    AdvanceGroupSerial(data, key);
    core::ShowSaved(this, QStringLiteral("Group member added: ") + m_lastName->text() + QStringLiteral(", ") +
                              m_firstName->text());
    // The boxes are emptied and made read-only, so each further member needs Create New Member
    // again.
    emptyMemberBoxes();
    refreshMembers();
    setMemberBoxesEditable(false);
}

void GroupsPanel::chooseMember(QListWidgetItem* item)
{
    if (!item)
        return;
    core::DataMaster& data = m_program.data();
    // The key is the first MemberKeyLength characters of the item, as refreshMembers wrote them.
    const QString key = item->text().left(MemberKeyLength);
    if (!data.FindRecord(core::Gids, key))
        return;
    // emptyMemberBoxes clears m_adding, so a shown member stays read-only and can only be deleted.
    emptyMemberBoxes();
    setMemberBoxesEditable(false);
    {
        core::LeaveCheck::Pause pause;
        m_memberId->setText(key);
        m_lastName->setText(data.ReadField(core::Gids, GidsField::LastName));
        m_firstName->setText(data.ReadField(core::Gids, GidsField::FirstName));
        m_middleInitial->setText(data.ReadField(core::Gids, GidsField::MiddleInitial));
        m_age->setText(data.ReadField(core::Gids, GidsField::Age));
        m_grade->setText(data.ReadField(core::Gids, GidsField::Grade));
        // button() returns null for a stored level with no matching choice, and then no level is
        // checked.
        if (QAbstractButton* level = m_levels->button(data.ReadFieldInt(core::Gids, GidsField::Level)))
            level->setChecked(true);
    }
    m_deleteMember->setEnabled(true);
}

void GroupsPanel::deleteMember()
{
    const QString key = m_memberId->text();
    // Delete is disabled before the question, so after a cancel the member stays shown but must be
    // chosen again to delete it.
    m_deleteMember->setEnabled(false);
    setMemberBoxesEditable(false);
    if (key.isEmpty())
        return;
    if (!Dialogs::confirm(QStringLiteral("Confirm Deleting Group Member?")))
        return;
    core::DataMaster& data = m_program.data();
    // The record is removed only if it still exists; the group record itself is not changed.
    if (data.FindRecord(core::Gids, key))
        data.DeleteRecord(core::Gids, key);
    emptyMemberBoxes();
    refreshMembers();
}

} // namespace shooting
