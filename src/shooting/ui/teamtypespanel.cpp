/*
 * Edits the team type records of the current match in four steps: a level, its events, the
 * contestant levels it allows, and a name. m_key moves through three states: empty when nothing is
 * open, the match key alone after "Create New Team Type", and the full key once chooseLevel adds a
 * level prefix and a free serial. The four done flags, a full-length key and a non-empty name
 * together enable Save. Selecting a listed team type loads it with every flag set. Saving or
 * deleting writes through the program's data, refills the list and emits matchChanged, which lets
 * the window set its menu items again.
 */
#include "shooting/ui/teamtypespanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/teams.h"

#include <QButtonGroup>
#include <QCheckBox>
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

QString TeamTypesPanel::deleteQuestion()
{
    return QStringLiteral("Confirm deleting Match Team Type record.");
}

// The program and the match are held by reference, so both must outlive the panel; the panel reads
// m_match as it is at each call.
TeamTypesPanel::TeamTypesPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Define Team Types..."), this);

    // Must run before the layout below, which places the step boxes that buildSteps creates.
    buildSteps();

    auto* keyBox = new QGroupBox(QStringLiteral("Team TypeRecord Key..."), this);
    auto* keyLayout = new QVBoxLayout(keyBox);
    m_keyField = core::DisplayBox(QStringLiteral("teamTypeKey"), keyBox);
    keyLayout->addWidget(m_keyField);

    auto* listBox = new QGroupBox(QStringLiteral("Current Match Team(s)..."), this);
    auto* listLayout = new QVBoxLayout(listBox);
    m_list = new QListWidget(listBox);
    m_list->setObjectName(QStringLiteral("teamTypeList"));
    m_list->setFont(core::ColumnListFont());
    listLayout->addWidget(m_list);

    m_create = core::NamedButton(QStringLiteral("Create New Team Type"), QStringLiteral("createTeamType"), this);
    m_save = core::NamedButton(QStringLiteral("Save / Update Team Information"), QStringLiteral("saveTeamType"), this);
    m_delete = core::NamedButton(QStringLiteral("Delete Selected Team"), QStringLiteral("deleteTeamType"), this);
    m_print = core::NamedButton(QStringLiteral("Print Team Types List"), QStringLiteral("printTeamTypes"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(m_step1);
    left->addWidget(m_step3);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_step2, 1);
    middle->addWidget(m_step4);
    middle->addWidget(keyBox);
    auto* right = new QVBoxLayout;
    right->addWidget(listBox, 1);
    right->addWidget(m_create);
    right->addWidget(m_save);
    right->addWidget(m_delete);
    right->addWidget(m_print);
    right->addWidget(m_exit);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // Wiring comes last because it needs every widget built above.
    connectControls();
}

// The four steps of a team type: its level, its events, the levels its contestants may have, its name.
void TeamTypesPanel::buildSteps()
{
    m_step1 = new QGroupBox(QStringLiteral("Step 1)  Select TEAM Type Level..."), this);
    m_step1->setObjectName(QStringLiteral("step1"));
    auto* step1Layout = new QVBoxLayout(m_step1);
    m_levelGroup = new QButtonGroup(this);
    // Levels run from 1 to LevelCount and slot 0 of m_levels is left empty. The button id is the
    // level itself.
    for (int d = 1; d <= LevelCount; ++d) {
        auto* b = new QRadioButton(LevelText(d), m_step1);
        b->setObjectName(QStringLiteral("level%1").arg(d));
        m_levelGroup->addButton(b, d);
        m_levels[std::size_t(d)] = b;
        step1Layout->addWidget(b);
        // A click has already moved the radio check before chooseLevel runs, so chooseLevel may
        // have to put it back.
        connect(b, &QRadioButton::clicked, this, [this, d] { chooseLevel(d); });
    }

    m_step2 = new QGroupBox(QStringLiteral("Step 2)  Select TEAM Type Event(s)..."), this);
    m_step2->setObjectName(QStringLiteral("step2"));
    auto* step2Layout = new QVBoxLayout(m_step2);
    m_events = new QListWidget(m_step2);
    m_events->setObjectName(QStringLiteral("eventList"));
    m_events->setSelectionMode(QAbstractItemView::MultiSelection);
    step2Layout->addWidget(m_events);

    m_step3 = new QGroupBox(QStringLiteral("Step 3)  Select Allowable CONTESTANT Level(s)..."), this);
    m_step3->setObjectName(QStringLiteral("step3"));
    auto* step3Layout = new QVBoxLayout(m_step3);
    for (int d = 1; d <= LevelCount; ++d) {
        auto* b = new QCheckBox(LevelText(d), m_step3);
        b->setObjectName(QStringLiteral("allowed%1").arg(d));
        m_allowed[std::size_t(d)] = b;
        step3Layout->addWidget(b);
        // Only a tick marks step 3 done; removing a tick leaves the flag as it was.
        connect(b, &QCheckBox::clicked, this, [this](bool ticked) {
            if (ticked) {
                m_levelsDone = true;
                updateSave();
            }
        });
    }

    m_step4 = new QGroupBox(QStringLiteral("Step 4)  Enter Team Type Name..."), this);
    m_step4->setObjectName(QStringLiteral("step4"));
    auto* step4Layout = new QVBoxLayout(m_step4);
    m_name = core::EntryBox(QStringLiteral("teamTypeName"), m_step4);
    step4Layout->addWidget(m_name);
}

void TeamTypesPanel::connectControls()
{
    core::EnterMovesFocus::install(this);
    // An empty name keeps the cursor in the box.
    core::EnterMovesFocus::setNext(m_name, [this]() -> QWidget* {
        if (m_name->text().isEmpty())
            return m_name;
        return m_save;
    });
    // Leaving the name box with text marks step 4 done and sends focus to Save, but only when Save
    // has just been enabled.
    core::LeaveCheck::attach(m_name, {}, [this](const QString& text) {
        if (text.isEmpty())
            return;
        m_nameDone = true;
        updateSave();
        if (m_save->isEnabled())
            m_save->setFocus(Qt::OtherFocusReason);
    });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A team type is never saved without its name.
        if (text.isEmpty()) {
            m_nameDone = false;
            updateSave();
        }
    });
    // Any click in the event list counts as step 2 done, whether it selects or deselects.
    connect(m_events, &QListWidget::itemClicked, this, [this] {
        m_eventsDone = true;
        updateSave();
    });
    connect(m_list, &QListWidget::itemClicked, this, &TeamTypesPanel::selectTeamType);
    connect(m_create, &QPushButton::clicked, this, &TeamTypesPanel::createNew);
    connect(m_save, &QPushButton::clicked, this, &TeamTypesPanel::save);
    connect(m_delete, &QPushButton::clicked, this, &TeamTypesPanel::deleteTeamType);
    connect(m_print, &QPushButton::clicked, this, &TeamTypesPanel::printRequested);
    connect(m_exit, &QPushButton::clicked, this, &TeamTypesPanel::exitRequested);
}

void TeamTypesPanel::open()
{
    m_events->clear();
    // Each line starts with the event's code; selectTeamType and save read it back with
    // left(EventCodeLength).
    for (const Event& event : TeamTypeEventChoices(m_program.data(), m_match.key))
        m_events->addItem(EventLine(event));
    resetPanel();
}

void TeamTypesPanel::resetPanel()
{
    m_key.clear();
    m_keyField->clear();
    clearSteps();
    enableSteps(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    // The list is refilled each time the panel resets, so it shows any records saved or deleted
    // elsewhere.
    fillTeamTypes();
    // The level choice stays open: choosing one before "Create New Team Type" is undone.
    m_step1->setEnabled(true);
    // A level the match does not hold cannot be chosen either as the team's level or as an allowed
    // contestant level.
    for (int d = 1; d <= LevelCount; ++d) {
        m_levels[std::size_t(d)]->setEnabled(m_match.levels[std::size_t(d)]);
        m_allowed[std::size_t(d)]->setEnabled(m_match.levels[std::size_t(d)]);
    }
}

void TeamTypesPanel::fillTeamTypes()
{
    m_list->clear();
    m_list->addItems(TeamTypeLines(m_program.data(), m_match.key));
}

void TeamTypesPanel::clearSteps()
{
    m_level = 0;
    m_levelDone = m_eventsDone = m_levelsDone = m_nameDone = false;
    core::UncheckAll(m_levelGroup);
    m_events->clearSelection();
    for (int d = 1; d <= LevelCount; ++d)
        m_allowed[std::size_t(d)]->setChecked(false);
    // The leave check is paused for the clear, as it is in selectTeamType when the stored name is
    // written into the box.
    core::LeaveCheck::Pause pause;
    m_name->clear();
}

void TeamTypesPanel::enableSteps(bool enabled)
{
    for (QGroupBox* step : {m_step1, m_step2, m_step3, m_step4})
        step->setEnabled(enabled);
}

void TeamTypesPanel::createNew()
{
    // With no current match there is no key to build on, so the button does nothing.
    if (m_match.key.isEmpty())
        return;
    clearSteps();
    enableSteps(true);
    // The key is only the match key for now. updateSave enables Save only for a key of
    // TeamTypeKeyLength, which chooseLevel builds.
    m_key = m_match.key;
    m_keyField->setText(m_key);
    m_list->clearSelection();
    // Nothing stored is selected any more.
    m_delete->setEnabled(false);
    updateSave();
}

void TeamTypesPanel::chooseLevel(int level)
{
    // Puts back the previous radio choice, or none, because the click has already moved the check.
    const auto undo = [this] {
        if (m_level)
            m_levels[std::size_t(m_level)]->setChecked(true);
        else
            core::UncheckAll(m_levelGroup);
    };
    // A level clicked before "Create New Team Type" or a list selection is undone.
    if (m_key.isEmpty()) {
        undo();
        return;
    }
    // There is no serial when the level has no room for another team type; the user is told and
    // the click is undone.
    const std::optional<QString> serial = NewTeamTypeSerial(m_program.data(), m_match.key, level);
    if (!serial) {
        Dialogs::refuse(TeamTypesFullMessage(level));
        undo();
        return;
    }
    m_level = level;
    // The key is built again from the match key each time, so choosing another level replaces both
    // the prefix and the serial. This also happens for a selected stored type, which is then saved
    // under the new key.
    m_key = TeamTypePrefix(m_match.key, level) + *serial;
    m_keyField->setText(m_key);
    m_levelDone = true;
    updateSave();
}

void TeamTypesPanel::selectTeamType(QListWidgetItem* item)
{
    if (!item)
        return;
    TeamType type;
    // A list line starts with the record key, so the first TeamTypeKeyLength characters look the
    // record up. A missing record leaves the panel as it was.
    if (!ReadTeamType(m_program.data(), item->text().left(TeamTypeKeyLength), type))
        return;
    clearSteps();
    enableSteps(true);
    m_key = type.key;
    m_keyField->setText(m_key);
    // The level comes from the key; IsLevel keeps an out-of-range value from indexing m_levels.
    m_level = TeamTypeLevel(type.key);
    if (IsLevel(m_level))
        m_levels[std::size_t(m_level)]->setChecked(true);
    {
        core::LeaveCheck::Pause pause;
        m_name->setText(type.name);
    }
    for (int i = 0; i < m_events->count(); ++i)
        m_events->item(i)->setSelected(type.events.contains(m_events->item(i)->text().left(EventCodeLength)));
    for (int d = 1; d <= LevelCount; ++d)
        m_allowed[std::size_t(d)]->setChecked(type.levels.contains(QString::number(d)));
    // A stored record has all four steps already, so Save is enabled at once if the name is not
    // empty.
    m_levelDone = m_eventsDone = m_levelsDone = m_nameDone = true;
    updateSave();
    m_delete->setEnabled(true);
    emit contestantEntryOpened();
}

void TeamTypesPanel::updateSave()
{
    m_save->setEnabled(m_key.size() == TeamTypeKeyLength && m_levelDone && m_eventsDone && m_levelsDone &&
                       m_nameDone && !m_name->text().isEmpty());
}

void TeamTypesPanel::save()
{
    // The conditions are checked again here instead of trusting the button's last state.
    updateSave();
    if (!m_save->isEnabled())
        return;
    TeamType type;
    type.key = m_key;
    type.name = m_name->text();
    // Event codes are gathered in list order from the selected lines.
    for (int i = 0; i < m_events->count(); ++i)
        if (m_events->item(i)->isSelected())
            type.events << m_events->item(i)->text().left(EventCodeLength);
    // The digits are built in ascending order; levels 1 and 3 ticked give "13", the same form
    // selectTeamType reads.
    for (int d = 1; d <= LevelCount; ++d)
        if (m_allowed[std::size_t(d)]->isChecked())
            type.levels += QString::number(d);
    SaveTeamType(m_program.data(), type);
    core::ShowSaved(this, QStringLiteral("Team type ") + type.name + QStringLiteral(" saved"));
    // Ends as resetPanel does, except that the per-level enabling is left as it was.
    m_key.clear();
    m_keyField->clear();
    clearSteps();
    enableSteps(false);
    m_step1->setEnabled(true);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    fillTeamTypes();
    emit matchChanged();
    emit contestantEntryOpened();
}

void TeamTypesPanel::deleteTeamType()
{
    // Only a full key with a stored record can be deleted. A type that is still being created has
    // nothing stored, so the button does nothing.
    if (m_key.size() != TeamTypeKeyLength || !m_program.data().FindRecord(core::Sstt, m_key))
        return;
    if (!Dialogs::confirm(deleteQuestion()))
        return;
    // Teams already filled for the type stay as they are.
    m_program.data().DeleteRecord(core::Sstt, m_key);
    // Resetting clears the key, so a second press has nothing left to delete.
    resetPanel();
    emit matchChanged();
}

} // namespace shooting
