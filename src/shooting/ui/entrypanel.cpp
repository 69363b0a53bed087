/*
 * Runs the shared screen that enters people into a match: choose a level, then a source (a county
 * or a group) from sourceLines, then a member from memberLines, then tick events and save.
 * Subclasses supply those lists and readMember; this class owns the widgets and all writes to the
 * data. Clicking a member at once assigns a contest ID, and m_madeEntrant and m_madeTranslation
 * record which records that click created, so abandonCurrent can delete them if the member is left
 * unsaved. When guardsUnsaved() is true, m_unsaved blocks switching level, source or member
 * through refuseSwitch. Each data change emits matchChanged.
 */
#include "shooting/ui/entrypanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace shooting {

using platform::Dialogs;

namespace {
// County and group codes lead the lines of the list alike.
constexpr int CountyOrGroupCodeLength = GroupCodeLength;
// Source lines begin with either kind of code and are cut at a single length, so the two lengths
// must agree.
static_assert(CountyOrGroupCodeLength == core::CountyCodeLength);
} // namespace

QString EntryPanel::unsavedMessage()
{
    return QStringLiteral("Warning! You have not saved Contestant / Events Data.");
}

QString EntryPanel::leaveUnsavedQuestion()
{
    return QStringLiteral("Warning! You have not saved Contestant / Events Data.\r\rLeave without saving?");
}

QString EntryPanel::noEventsMessage()
{
    return QStringLiteral("No match events selected for contestant.  Process cancelled");
}

QString EntryPanel::removeQuestion()
{
    return QStringLiteral("Confirm deleting Contestant Match ID Assignment\r\rDelete?");
}

// Builds three columns: level and source, then members, then events and entrant fields. Nothing is
// listed until open() runs and a level is chosen.
EntryPanel::EntryPanel(core::Program& program, const Match& match, const Texts& texts, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(texts.heading, this);

    auto* levels = new QGroupBox(QStringLiteral("Level..."), this);
    auto* levelLayout = new QVBoxLayout(levels);
    m_levelGroup = new QButtonGroup(this);
    // Level buttons and m_levels slots are numbered from 1, the same as the button group IDs; slot
    // 0 is not set here.
    for (int d = 1; d <= LevelCount; ++d) {
        auto* b = new QRadioButton(LevelText(d), levels);
        b->setObjectName(QStringLiteral("level%1").arg(d));
        m_levelGroup->addButton(b, d);
        m_levels[std::size_t(d)] = b;
        levelLayout->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, d] { chooseLevel(d); });
    }

    m_sourceBox = new QGroupBox(texts.sourceCaption, this);
    m_sourceBox->setObjectName(QStringLiteral("sourceBox"));
    auto* sourceLayout = new QVBoxLayout(m_sourceBox);
    m_sourceList = new QListWidget(m_sourceBox);
    m_sourceList->setObjectName(texts.sourceListName);
    m_sourceCount = new QLabel(m_sourceBox);
    m_sourceCount->setObjectName(QStringLiteral("sourceCount"));
    sourceLayout->addWidget(m_sourceList, 1);
    sourceLayout->addWidget(m_sourceCount);

    buildMemberBox(texts);

    m_eventBox = new QGroupBox(QStringLiteral("Match Events..."), this);
    m_eventBox->setObjectName(QStringLiteral("eventBox"));
    auto* eventLayout = new QVBoxLayout(m_eventBox);
    m_events = new QListWidget(m_eventBox);
    m_events->setObjectName(QStringLiteral("eventList"));
    m_events->setSelectionMode(QAbstractItemView::MultiSelection);
    m_eventCount = new QLabel(m_eventBox);
    m_eventCount->setObjectName(QStringLiteral("eventCount"));
    eventLayout->addWidget(m_events, 1);
    eventLayout->addWidget(m_eventCount);

    buildEntrantFields(texts);

    m_save = core::NamedButton(QStringLiteral("Save / Update Contestant Data"), QStringLiteral("saveEntrant"), this);
    m_switch = core::NamedButton(texts.switchCaption, texts.switchName, this);
    m_print = core::NamedButton(QStringLiteral("Print Contestant/Event List"), QStringLiteral("printList"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(levels);
    left->addWidget(m_sourceBox, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_eventBox, 1);
    right->addWidget(m_fields);
    right->addWidget(m_save);
    right->addWidget(m_switch);
    right->addWidget(m_print);
    right->addWidget(m_exit);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(m_memberBox, 5);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    connect(m_sourceList, &QListWidget::itemClicked, this, &EntryPanel::chooseSource);
    connect(m_applyTest, &QPushButton::clicked, this, [this] { listMembers(true); });
    connect(m_skipTest, &QPushButton::clicked, this, [this] { listMembers(false); });
    connect(m_members, &QListWidget::itemClicked, this, &EntryPanel::selectMember);
    connect(m_contestIds, &QListWidget::itemClicked, this, &EntryPanel::removeEntrant);
    connect(m_events, &QListWidget::itemClicked, this, [this] {
        // Only a change to a member's events is something to save.
        if (!m_memberKey.isEmpty())
            m_unsaved = true;
    });
    connect(m_save, &QPushButton::clicked, this, &EntryPanel::save);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (leave())
            emit exitRequested();
    });
}

// Members beside their contest IDs, line for line.
void EntryPanel::buildMemberBox(const Texts& texts)
{
    m_memberBox = new QGroupBox(texts.membersCaption, this);
    m_memberBox->setObjectName(QStringLiteral("memberBox"));
    auto* memberGrid = new QGridLayout(m_memberBox);
    m_contestIds = new QListWidget(m_memberBox);
    m_contestIds->setObjectName(QStringLiteral("contestIdList"));
    m_contestIds->setFont(core::ColumnListFont());
    // Uniform item sizes keep both lists' rows the same height, so the linked scrolling below
    // keeps each ID beside its member.
    m_contestIds->setUniformItemSizes(true);
    // The ID list has no scroll bar or focus of its own; it follows the member list.
    m_contestIds->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contestIds->setFocusPolicy(Qt::NoFocus);
    m_contestIds->setMaximumWidth(70);
    m_members = new QListWidget(m_memberBox);
    m_members->setObjectName(QStringLiteral("memberList"));
    m_members->setFont(core::ColumnListFont());
    m_members->setUniformItemSizes(true);
    // Each scroll bar drives the other. setValue emits valueChanged only when the value actually
    // changes, so the pair does not loop.
    connect(m_members->verticalScrollBar(), &QScrollBar::valueChanged, m_contestIds->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_contestIds->verticalScrollBar(), &QScrollBar::valueChanged, m_members->verticalScrollBar(),
            &QScrollBar::setValue);
    m_memberCount = new QLabel(m_memberBox);
    m_memberCount->setObjectName(QStringLiteral("memberCount"));
    m_applyTest = core::NamedButton(texts.applyTest, QStringLiteral("applyLevelTest"), m_memberBox);
    m_skipTest = core::NamedButton(texts.skipTest, QStringLiteral("skipLevelTest"), m_memberBox);
    auto* removeNote = new QLabel(QStringLiteral("Note: To remove a member / contestant that has been entered into "
                                                 "the match, click on the contest ID number (to the left of the "
                                                 "name)."),
                                  m_memberBox);
    removeNote->setWordWrap(true);
    memberGrid->addWidget(m_contestIds, 0, 0);
    memberGrid->addWidget(m_members, 0, 1);
    memberGrid->addWidget(m_memberCount, 1, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_applyTest);
    listButtons->addWidget(m_skipTest);
    listButtons->addStretch(1);
    memberGrid->addLayout(listButtons, 2, 0, 1, 2);
    memberGrid->addWidget(removeNote, 3, 0, 1, 2);
    memberGrid->setColumnStretch(1, 1);
    memberGrid->setRowStretch(0, 1);
}

// The chosen entrant: key, name and where it comes from.
void EntryPanel::buildEntrantFields(const Texts& texts)
{
    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("entrantFields"));
    auto* fieldGrid = new QGridLayout(m_fields);
    fieldGrid->setContentsMargins(0, 0, 0, 0);
    m_entrantKey = core::DisplayBox(QStringLiteral("entrantKey"), m_fields);
    m_entrantName = core::DisplayBox(QStringLiteral("entrantName"), m_fields);
    m_sourceField = core::DisplayBox(QStringLiteral("sourceName"), m_fields);
    int row = 0;
    // Each caption goes in column 0 and its display box in column 1 of the same row.
    for (const auto& [caption, box] : {std::pair{texts.keyCaption, m_entrantKey},
                                       std::pair{QStringLiteral("Name:"), m_entrantName},
                                       std::pair{texts.sourceNameCaption, m_sourceField}}) {
        fieldGrid->addWidget(new QLabel(caption, m_fields), row, 0);
        fieldGrid->addWidget(box, row++, 1);
    }
}

// Clears m_unsaved first, then resets to no level, no source and no member, with every box hidden.
// Level buttons are enabled only for the levels the match uses.
void EntryPanel::open()
{
    m_unsaved = false;
    m_level = 0;
    m_sourceCode.clear();
    m_sourceName.clear();
    dropCurrent();
    core::UncheckAll(m_levelGroup);
    for (int d = 1; d <= LevelCount; ++d)
        m_levels[std::size_t(d)]->setEnabled(m_match.levels[std::size_t(d)]);
    m_sourceList->clear();
    m_members->clear();
    m_contestIds->clear();
    m_events->clear();
    m_sourceBox->hide();
    m_memberBox->hide();
    m_eventBox->hide();
    m_applyTest->setEnabled(false);
    m_skipTest->setEnabled(false);
}

bool EntryPanel::leave()
{
    // Without a guard or unsaved work the screen is left at once. Otherwise the user is asked, and
    // on yes the member is abandoned, deleting what its click created.
    if (!guardsUnsaved() || !m_unsaved) {
        abandonCurrent();
        return true;
    }
    Dialogs::beepOnce();
    if (!Dialogs::confirm(leaveUnsavedQuestion()))
        return false;
    abandonCurrent();
    return true;
}

void EntryPanel::abandonCurrent()
{
    // Clicking a member made its entrant and translation; left unsaved, they go again, or the
    // match would keep an entrant without events.
    if (m_unsaved && !m_contestId.isEmpty() && (m_madeEntrant || m_madeTranslation)) {
        core::DataMaster& data = m_program.data();
        // If both records were made, DeleteEntrant removes the entrant and its translation
        // together. If only one was made, only that record is deleted, so a record that existed
        // before the click stays.
        if (m_madeEntrant && m_madeTranslation)
            DeleteEntrant(data, m_match.key, m_contestId, m_memberKey);
        else if (m_madeEntrant)
            data.DeleteRecord(core::Memb, EntrantKey(m_match.key, m_contestId));
        else
            data.DeleteRecord(core::Tran, TranslationKey(m_match.key, m_memberKey));
        const int row = memberRow(m_memberKey);
        // The contest ID beside the member is blanked only when the click made the translation,
        // because an older translation still gives the member its ID.
        if (row >= 0 && m_madeTranslation)
            if (QListWidgetItem* idLine = m_contestIds->item(row))
                idLine->setText(QString());
        m_members->clearSelection();
        emit matchChanged();
    }
    // Reached in every case, so the current member is dropped even when nothing had to be deleted.
    m_unsaved = false;
    dropCurrent();
}

// Returns true, after telling the user, when unsaved work blocks a switch; callers then restore
// the old selection.
bool EntryPanel::refuseSwitch()
{
    if (!guardsUnsaved() || !m_unsaved)
        return false;
    Dialogs::refuse(unsavedMessage());
    return true;
}

// Forgets the current member on screen only and writes nothing to the data.
void EntryPanel::dropCurrent()
{
    m_madeEntrant = m_madeTranslation = false;
    m_memberKey.clear();
    m_contestId.clear();
    m_member = Member();
    m_entrantKey->clear();
    m_entrantName->clear();
    m_sourceField->clear();
    m_fields->hide();
    m_save->setEnabled(false);
}

void EntryPanel::chooseLevel(int level)
{
    // Clicking the level already chosen keeps the member and the lists as they are.
    if (level == m_level)
        return;
    // Another level would hide the unsaved member and its Save button with it.
    if (refuseSwitch()) {
        // Puts the check back on the previous level, or clears all buttons if no level had been
        // chosen.
        if (m_level)
            m_levels[std::size_t(m_level)]->setChecked(true);
        else
            core::UncheckAll(m_levelGroup);
        return;
    }
    m_level = level;
    abandonCurrent();
    m_sourceCode.clear();
    m_sourceName.clear();
    m_sourceList->clear();
    m_sourceBox->show();
    // The subclass may return no lines, after saying why; the box then shows a count of 0.
    const QStringList sources = sourceLines();
    m_sourceList->addItems(sources);
    m_sourceCount->setText(QString::number(sources.size()));
    m_members->clear();
    m_contestIds->clear();
    m_memberCount->clear();
    m_memberBox->hide();
    m_applyTest->setEnabled(false);
    m_skipTest->setEnabled(false);
    // Events are listed before any member is chosen, so the user can see the match's events for
    // the level.
    m_eventBox->show();
    fillEvents();
}

void EntryPanel::chooseSource(QListWidgetItem* item)
{
    // A source click before a level is chosen is ignored.
    if (!item || m_level == 0)
        return;
    const QString line = item->text();
    // With a code length of 2, the line "AB Name" gives the code "AB" and the name "Name".
    const QString code = line.left(CountyOrGroupCodeLength);
    if (code != m_sourceCode && refuseSwitch()) {
        // Moves the current row back to the line of the old source.
        for (int i = 0; i < m_sourceList->count(); ++i)
            if (m_sourceList->item(i)->text().startsWith(m_sourceCode + QLatin1Char(' ')))
                m_sourceList->setCurrentRow(i);
        return;
    }
    // Clicking the same source again relists its members but keeps the current member.
    if (code != m_sourceCode)
        abandonCurrent();
    m_sourceCode = code;
    m_sourceName = line.mid(CountyOrGroupCodeLength + 1);
    // Each source click lists members with the level test applied.
    listMembers(true);
    m_memberBox->show();
    m_applyTest->setEnabled(true);
    m_skipTest->setEnabled(true);
}

void EntryPanel::listMembers(bool levelTest)
{
    // Without a chosen source, there is nothing to list.
    if (m_sourceCode.isEmpty())
        return;
    core::DataMaster& data = m_program.data();
    const QStringList lines = memberLines(m_sourceCode, levelTest);
    m_members->clear();
    m_contestIds->clear();
    for (const QString& line : lines) {
        m_members->addItem(line);
        // The ID list is filled from the translation records. A member already entered in this
        // match shows its contest ID, and any other member gets a blank line, so both lists keep
        // the same row count.
        const QString translation = TranslationKey(m_match.key, line.left(MemberKeyLength));
        m_contestIds->addItem(data.FindRecord(core::Tran, translation) ? data.ReadField(core::Tran, TranField::ContestId)
                                                                       : QString());
    }
    m_memberCount->setText(QString::number(lines.size()));
    // The member being entered stays selected when its line is listed again.
    const int row = memberRow(m_memberKey);
    if (row >= 0)
        m_members->setCurrentRow(row);
}

int EntryPanel::memberRow(const QString& memberKey) const
{
    // Finds a member by line prefix and returns -1 for an empty key or a member that is not
    // listed.
    if (memberKey.isEmpty())
        return -1;
    for (int i = 0; i < m_members->count(); ++i)
        if (m_members->item(i)->text().startsWith(memberKey))
            return i;
    return -1;
}

void EntryPanel::selectMember(QListWidgetItem* item)
{
    // A contest ID is assigned per match and level, so both must be known.
    if (!item || m_level == 0 || m_match.key.isEmpty())
        return;
    const QString memberKey = item->text().left(MemberKeyLength);
    // Clicking the current member again changes nothing.
    if (memberKey == m_memberKey)
        return;
    const auto backToCurrent = [this] {
        const int row = memberRow(m_memberKey);
        if (row >= 0)
            m_members->setCurrentRow(row);
        else
            m_members->clearSelection();
    };
    if (refuseSwitch()) {
        backToCurrent();
        return;
    }
    Member member;
    // A member that cannot be read puts the selection back, and nothing is written.
    if (!readMember(memberKey, member)) {
        backToCurrent();
        return;
    }
    core::DataMaster& data = m_program.data();
    // The group screen asks nothing when another member is clicked: the one left unsaved goes.
    if (!guardsUnsaved())
        abandonCurrent();
    // What the click adds, so that leaving the member unsaved can take it away again.
    const bool hadTranslation = data.FindRecord(core::Tran, TranslationKey(m_match.key, memberKey));
    // An entrant counts as existing only if the translation's contest ID leads to an entrant
    // record.
    const QString knownEntrant =
        hadTranslation ? EntrantKey(m_match.key, data.ReadField(core::Tran, TranField::ContestId)) : QString();
    const bool hadEntrant = hadTranslation && data.FindRecord(core::Memb, knownEntrant);
    const std::optional<QString> contestId = AssignContestId(data, m_match.key, memberKey, m_level);
    // When no contest ID can be given, the refusal names the level and the selection goes back.
    if (!contestId) {
        Dialogs::refuse(ContestIdsFullMessage(m_level));
        backToCurrent();
        return;
    }
    // A new entrant is named at once, so one never saved is still known by name.
    if (data.FindRecord(core::Memb, EntrantKey(m_match.key, *contestId)) &&
        data.ReadField(core::Memb, MembField::Name).isEmpty()) {
        data.WriteField(core::Memb, MembField::Name, member.name);
        data.WriteField(core::Memb, MembField::CountyOrGroup, m_sourceCode);
        data.WriteField(core::Memb, MembField::Age, member.age);
        data.WriteField(core::Memb, MembField::Grade, member.grade);
    }
    m_unsaved = true;
    m_madeTranslation = !hadTranslation;
    // The entrant counts as made by this click if none existed before or if its ID differs from
    // the one the translation held. For example, a translation pointing to ID 5 while 7 is
    // assigned marks the entrant at 7 as made.
    m_madeEntrant = !hadEntrant || knownEntrant != EntrantKey(m_match.key, *contestId);
    m_memberKey = memberKey;
    m_contestId = *contestId;
    m_member = member;
    // The ID list row matches the member row, so the new ID appears beside the clicked member.
    if (QListWidgetItem* idLine = m_contestIds->item(m_members->row(item)))
        idLine->setText(*contestId);
    showCurrentMember();
    emit matchChanged();
}

void EntryPanel::showCurrentMember()
{
    m_entrantKey->setText(EntrantKey(m_match.key, m_contestId));
    m_entrantName->setText(m_member.name);
    m_sourceField->setText(m_sourceName);
    m_fields->show();
    // Refilling the events clears the old selection. Then each event code stored in the entrant
    // record selects the line that starts with that code.
    fillEvents();
    core::DataMaster& data = m_program.data();
    if (data.FindRecord(core::Memb, EntrantKey(m_match.key, m_contestId)))
        for (int c = 1; c <= MatchEventCount; ++c) {
            const int v = data.ReadFieldInt(core::Memb, MembField::eventRegistered(c));
            // Stored values that IsMatchEventCode rejects select no line.
            if (!IsMatchEventCode(v))
                continue;
            for (int i = 0; i < m_events->count(); ++i)
                if (m_events->item(i)->text().startsWith(EventCode(v)))
                    m_events->item(i)->setSelected(true);
        }
    m_save->setEnabled(true);
}

void EntryPanel::fillEvents()
{
    // Refilling drops any event selection, and the count shows how many events the match has.
    m_events->clear();
    const std::vector<Event> events = MatchEvents(m_program.data(), m_match);
    for (const Event& event : events)
        m_events->addItem(EventLine(event));
    m_eventCount->setText(QString::number(events.size()));
}

void EntryPanel::save()
{
    if (m_memberKey.isEmpty())
        return;
    core::DataMaster& data = m_program.data();
    const QString key = EntrantKey(m_match.key, m_contestId);
    // Cleared before the writes, so the member counts as saved even when its record is gone.
    m_unsaved = false;
    // Removed meanwhile: nothing is written under a key that is gone.
    if (data.FindRecord(core::Memb, key)) {
        // The events selected now are the entrant's events.
        for (int c = 1; c <= MatchEventCount; ++c)
            data.WriteField(core::Memb, MembField::eventRegistered(c), QString());
        int selected = 0;
        for (int i = 0; i < m_events->count(); ++i)
            if (m_events->item(i)->isSelected()) {
                // The event code is the line's first EventCodeLength characters, and each code
                // goes into the registered field of the same number; for example, code 3 is
                // written to eventRegistered(3).
                const int c = m_events->item(i)->text().left(EventCodeLength).toInt();
                if (IsMatchEventCode(c)) {
                    data.WriteFieldInt(core::Memb, MembField::eventRegistered(c), c);
                    ++selected;
                }
            }
        // Name, source and age/grade are written again from what was read at the click.
        data.WriteField(core::Memb, MembField::Name, m_member.name);
        data.WriteField(core::Memb, MembField::CountyOrGroup, m_sourceCode);
        data.WriteField(core::Memb, MembField::Age, m_member.age);
        data.WriteField(core::Memb, MembField::Grade, m_member.grade);
        // The entrant is kept even with no events; the user is only warned.
        if (selected == 0)
            Dialogs::warning(noEventsMessage());
    }
    // Afterwards no member is chosen, the member list is scrolled to the top and the events are
    // unselected.
    dropCurrent();
    m_members->clearSelection();
    m_members->scrollToTop();
    fillEvents();
    emit matchChanged();
}

void EntryPanel::removeEntrant(QListWidgetItem* item)
{
    if (!item)
        return;
    const int row = m_contestIds->row(item);
    // A blank ID line means the member is not entered, so there is nothing to remove.
    const QString contestId = item->text().trimmed();
    m_contestIds->clearSelection();
    QListWidgetItem* memberLine = m_members->item(row);
    if (contestId.isEmpty() || !memberLine || m_match.key.isEmpty())
        return;
    Dialogs::beepOnce();
    if (!Dialogs::confirm(removeQuestion()))
        return;
    // The member key comes from the member line in the same row, which the linked lists keep
    // aligned.
    DeleteEntrant(m_program.data(), m_match.key, contestId, memberLine->text().left(MemberKeyLength));
    item->setText(QString());
    // If the removed entrant is the one being edited, its unsaved state goes too, so
    // abandonCurrent will not try to delete it again.
    if (contestId == m_contestId) {
        m_unsaved = false;
        dropCurrent();
        m_members->clearSelection();
        fillEvents();
    }
    emit matchChanged();
}

} // namespace shooting
