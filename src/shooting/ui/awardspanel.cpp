/*
 * A screen that shows the automatic individual and team-type awards, rebuilt each time it opens,
 * and edits the match's special awards. A special award is built from events chosen in a
 * multi-select list, levels chosen with check boxes, and a title. Three marks record that the user
 * has made each of those choices. updateSave enables Create / Save only when all three marks are
 * set and the widgets still hold an event, a level and a title. m_key names the award being
 * edited, and while it is empty a save creates a new award. After a save or a delete, the special
 * list is refilled and the editor is cleared.
 */
#include "shooting/ui/awardspanel.h"

#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/identifiers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shooting {

using platform::Dialogs;

QString AwardsPanel::deleteQuestion()
{
    return QStringLiteral("Confirm Removing Special Award.");
}

QString AwardsPanel::note()
{
    return QStringLiteral("Note: To create a new Special Award, click [New], then one or more Events must be selected, "
                          "one or more levels must be selected, and a title for the Award must be entered.");
}

AwardsPanel::AwardsPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Awards..."), this);

    m_individual = new QListWidget(this);
    m_individual->setObjectName(QStringLiteral("individualList"));
    m_teamTypes = new QListWidget(this);
    m_teamTypes->setObjectName(QStringLiteral("teamTypeList"));

    QGroupBox* specialBox = buildSpecialBox();

    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Individual (Automatic)"), this));
    left->addWidget(m_individual, 3);
    left->addWidget(new QLabel(QStringLiteral("Team Type (Automatic)"), this));
    left->addWidget(m_teamTypes, 2);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(specialBox, 3);
    auto* returnRow = new QHBoxLayout;
    returnRow->addStretch(1);
    returnRow->addWidget(m_return);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
    layout->addLayout(returnRow);

    // Tab after the title goes on to saving it, never to "New", which would throw it away.
    setTabOrder(m_title, m_save);
    setTabOrder(m_save, m_delete);
    setTabOrder(m_delete, m_return);
    // The filter sees a Tab in the title before focus moves, so the title mark can be set in time.
    m_title->installEventFilter(this);
    core::EnterMovesFocus::install(this);
    // Enter in the title moves to Return instead of to a save.
    core::EnterMovesFocus::setNext(m_title, [this]() -> QWidget* { return m_return; });
    // Only a non-empty title sets the mark through this callback; leaving an empty title never
    // does.
    core::LeaveCheck::attach(m_title, {}, [this](const QString& text) {
        if (text.isEmpty())
            return;
        m_titleMark = true;
        updateSave();
    });
    // An award is never saved without its title.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            m_titleMark = false;
            updateSave();
        }
    });
    // A click that leaves no event selected chooses none.
    connect(m_events, &QListWidget::itemClicked, this, [this] {
        m_eventsMark = selectedEventCount() > 0;
        updateSave();
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        m_events->clearSelection();
        m_eventsMark = false;
        updateSave();
    });
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_events->selectAll();
        // Selecting all in an empty event list still leaves the count at 0 and the mark off.
        m_eventsMark = selectedEventCount() > 0;
        updateSave();
    });
    connect(m_special, &QListWidget::itemClicked, this, &AwardsPanel::selectAward);
    connect(m_new, &QPushButton::clicked, this, &AwardsPanel::newAward);
    connect(m_save, &QPushButton::clicked, this, &AwardsPanel::save);
    connect(m_delete, &QPushButton::clicked, this, &AwardsPanel::deleteAward);
    connect(m_return, &QPushButton::clicked, this, &AwardsPanel::exitRequested);
}

// The special awards: the defined ones, and the events, levels and title of the one edited.
QGroupBox* AwardsPanel::buildSpecialBox()
{
    auto* specialBox = new QGroupBox(QStringLiteral("Special (Defined)"), this);
    specialBox->setObjectName(QStringLiteral("specialBox"));
    m_special = new QListWidget(specialBox);
    m_special->setObjectName(QStringLiteral("specialList"));
    m_special->setFont(core::ColumnListFont());
    m_events = new QListWidget(specialBox);
    m_events->setObjectName(QStringLiteral("eventList"));
    m_events->setFont(core::ColumnListFont());
    m_events->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* levelBox = new QGroupBox(QStringLiteral("Level(s)..."), specialBox);
    auto* levelLayout = new QVBoxLayout(levelBox);
    for (int d = 1; d <= LevelCount; ++d) {
        // Each check box is stored at the index of its level digit, starting at 1.
        auto* b = new QCheckBox(LevelText(d), levelBox);
        b->setObjectName(QStringLiteral("level%1").arg(d));
        m_levels[std::size_t(d)] = b;
        levelLayout->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this] {
            // Every toggle recomputes whether any level is checked, so unchecking the last level
            // turns the mark off.
            m_levelsMark = anyLevel();
            updateSave();
        });
    }
    m_title = core::EntryBox(QStringLiteral("title"), specialBox);
    m_new = core::NamedButton(QStringLiteral("New"), QStringLiteral("newAward"), specialBox);
    m_save = core::NamedButton(QStringLiteral("Create / Save"), QStringLiteral("saveAward"), specialBox);
    m_delete = core::NamedButton(QStringLiteral("Delete"), QStringLiteral("deleteAward"), specialBox);
    m_none = core::NamedButton(QStringLiteral("None"), QStringLiteral("none"), specialBox);
    m_all = core::NamedButton(QStringLiteral("All"), QStringLiteral("all"), specialBox);
    auto* noteLabel = new QLabel(note(), specialBox);
    noteLabel->setWordWrap(true);

    auto* eventColumn = new QVBoxLayout;
    eventColumn->addWidget(new QLabel(QStringLiteral("Select Event(s)..."), specialBox));
    eventColumn->addWidget(m_events, 1);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(m_none);
    choiceRow->addWidget(m_all);
    choiceRow->addStretch(1);
    eventColumn->addLayout(choiceRow);
    auto* levelColumn = new QVBoxLayout;
    levelColumn->addWidget(levelBox);
    levelColumn->addStretch(1);
    auto* editRow = new QHBoxLayout;
    editRow->addLayout(eventColumn, 3);
    editRow->addLayout(levelColumn, 2);
    auto* titleRow = new QFormLayout;
    titleRow->addRow(QStringLiteral("Title:"), m_title);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_new);
    buttonRow->addWidget(m_save);
    buttonRow->addWidget(m_delete);
    buttonRow->addStretch(1);
    auto* specialLayout = new QVBoxLayout(specialBox);
    specialLayout->addWidget(m_special, 1);
    specialLayout->addLayout(editRow, 2);
    specialLayout->addLayout(titleRow);
    specialLayout->addLayout(buttonRow);
    specialLayout->addWidget(noteLabel);
    return specialBox;
}

bool AwardsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Tab leaves the title: its mark is set first, so "Create / Save" is open to take the focus.
    if (watched == m_title && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && !m_title->text().isEmpty()) {
        m_titleMark = true;
        updateSave();
    }
    // The key press is still passed on, so Tab moves focus as usual after the mark is set.
    return QWidget::eventFilter(watched, event);
}

void AwardsPanel::open()
{
    // The automatic awards are regenerated on every open, and the returned lists replace what was
    // shown.
    const AwardLists lists = RegenerateAwards(m_program.data(), m_match);
    m_individual->clear();
    m_individual->addItems(lists.individual);
    m_teamTypes->clear();
    m_teamTypes->addItems(lists.teamType);
    m_events->clear();
    for (const Event& event : MatchEvents(m_program.data(), m_match))
        m_events->addItem(EventLine(event));
    for (int d = 1; d <= LevelCount; ++d)
        m_levels[std::size_t(d)]->setEnabled(m_match.levels[std::size_t(d)]);
    fillSpecial();
    clearEditor();
    // The warning appears when some individual or team-type awards could not be made.
    if (lists.individualNotMade > 0 || lists.teamTypeNotMade > 0)
        Dialogs::warning(AwardsFullMessage(lists.individualNotMade, lists.teamTypeNotMade));
}

void AwardsPanel::fillSpecial()
{
    m_special->clear();
    m_special->addItems(SpecialAwardLines(m_program.data(), m_match.key));
}

void AwardsPanel::newAward()
{
    // With no key, the next save creates a new award instead of overwriting the one selected.
    m_key.clear();
    m_special->clearSelection();
    for (int d = 1; d <= LevelCount; ++d)
        m_levels[std::size_t(d)]->setChecked(false);
    {
        core::LeaveCheck::Pause pause;
        m_title->clear();
    }
    // All marks are turned off, so Save stays disabled until the user picks events, levels and a
    // title again.
    m_eventsMark = m_levelsMark = m_titleMark = false;
    m_delete->setEnabled(false);
    updateSave();
}

void AwardsPanel::clearEditor()
{
    newAward();
    // newAward keeps the event selection, so "New" can reuse it; clearEditor also clears the
    // events.
    m_events->clearSelection();
}

void AwardsPanel::selectAward(QListWidgetItem* item)
{
    if (!item)
        return;
    SpecialAwardDefinition award;
    // The first AwardKeyLength characters of the line are the key; if the read fails, the editor
    // is left as it was.
    if (!ReadSpecialAward(m_program.data(), item->text().left(AwardKeyLength), award))
        return;
    m_key = award.key;
    {
        core::LeaveCheck::Pause pause;
        m_title->setText(award.title);
    }
    for (int i = 0; i < m_events->count(); ++i) {
        QListWidgetItem* line = m_events->item(i);
        // Events are matched by the first EventCodeLength characters of each line. Award events
        // that are no longer in the match have no line and so drop out of the selection.
        line->setSelected(award.events.contains(line->text().left(EventCodeLength)));
    }
    for (int d = 1; d <= LevelCount; ++d)
        m_levels[std::size_t(d)]->setChecked(award.levels.contains(QString::number(d)));
    // All marks are set on load so an unchanged award can be saved again, but updateSave still
    // checks the widgets themselves.
    m_eventsMark = m_levelsMark = m_titleMark = true;
    m_delete->setEnabled(true);
    updateSave();
}

bool AwardsPanel::anyLevel() const
{
    for (int d = 1; d <= LevelCount; ++d)
        if (m_levels[std::size_t(d)]->isChecked())
            return true;
    return false;
}

int AwardsPanel::selectedEventCount() const
{
    return int(m_events->selectedItems().size());
}

void AwardsPanel::updateSave()
{
    // The marks say what the user did; an award loaded without events, levels or title (its
    // events left the match) is not saved empty.
    m_save->setEnabled(m_eventsMark && m_levelsMark && m_titleMark && selectedEventCount() > 0 && anyLevel() &&
                       !m_title->text().isEmpty());
}

void AwardsPanel::save()
{
    // This repeats the enable rule, so a call made while the button is disabled does nothing.
    if (!m_save->isEnabled())
        return;
    SpecialAwardDefinition award;
    award.key = m_key;
    award.title = m_title->text();
    for (int i = 0; i < m_events->count(); ++i)
        if (m_events->item(i)->isSelected())
            award.events << m_events->item(i)->text().left(EventCodeLength);
    for (int d = 1; d <= LevelCount; ++d)
        if (m_levels[std::size_t(d)]->isChecked())
            award.levels += QString::number(d);
    // A false result means there is no room for another special award, and the editor keeps its
    // entries.
    if (!SaveSpecialAward(m_program.data(), m_match.key, award)) {
        Dialogs::refuse(SpecialAwardsFullMessage());
        return;
    }
    fillSpecial();
    core::ShowSaved(this, QStringLiteral("Special award ") + award.title + QStringLiteral(" saved"));
    // The next "Create / Save" makes a new award rather than overwriting this one again.
    clearEditor();
    emit matchChanged();
}

void AwardsPanel::deleteAward()
{
    if (m_key.isEmpty())
        return;
    // The user hears a beep and must confirm; declining leaves the award in place.
    Dialogs::beepOnce();
    if (!Dialogs::confirm(deleteQuestion()))
        return;
    DeleteSpecialAward(m_program.data(), m_key);
    fillSpecial();
    // The editor is cleared after deleting, so m_key no longer names the deleted award.
    clearEditor();
}

} // namespace shooting
