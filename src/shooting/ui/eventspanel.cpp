/*
 * Edits the event records in the program's data store. The list on the right shows each stored
 * event as its code and name. The boxes on the left hold one event's name, team numbers, maximum
 * total, score names and X-counting choice. Leaving the code box checks the code: a stored code
 * loads its record, and a new valid one becomes m_code and opens the other boxes for entry.
 * updateSave turns Save on only while everything it needs is filled in; save writes the record,
 * packs the score names and loads it back, and delete refuses any event a match still uses.
 */
#include "shooting/ui/eventspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shooting {

using platform::Dialogs;

namespace {
// Caption for score box n: ordinals for 1 to 3, a fixed caption for the last box (n equal to
// ScoreNameCount), and a "th" ending for the rest, so n = 7 gives "7th Score".
QString scoreCaption(int n)
{
    switch (n) {
    case 1:
        return QStringLiteral("1st Score");
    case 2:
        return QStringLiteral("2nd Score");
    case 3:
        return QStringLiteral("3rd Score");
    case EvenField::ScoreNameCount:
        return QStringLiteral("12 Score");
    default:
        return QString::number(n) + QStringLiteral("th Score");
    }
}

// The refusal shown when a match still uses an event; the match title in parentheses appears only
// when the title is not empty, otherwise that part is left out.
QString usedEventMessage(const QString& code, const QString& matchKey, const QString& title)
{
    return QStringLiteral("Event ") + code + QStringLiteral(" cannot be deleted.  Match ") + matchKey +
           (title.isEmpty() ? QString() : QStringLiteral(" (") + title + QLatin1Char(')')) +
           QStringLiteral(" still uses this event.");
}
} // namespace

// Save and Delete start disabled and stay so until codeLeft or load gives the boxes a code.
EventsPanel::EventsPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* heading = core::PanelHeading(QStringLiteral("Events"), this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("eventList"));
    m_list->setFont(core::ColumnListFont());
    m_list->setMinimumWidth(260);

    // The two builders create the member boxes that the tab order and the connections below refer
    // to, so they must run first.
    QGroupBox* boxes = buildEventBoxes();

    QGroupBox* scores = buildScoreNames();
    m_useXs = new QCheckBox(QStringLiteral("Use X's or Bullseyes"), this);
    m_useXs->setObjectName(QStringLiteral("useXs"));

    m_enterNew = core::NamedButton(QStringLiteral("Enter New Event"), QStringLiteral("enterNewEvent"), this);
    m_save = core::NamedButton(QStringLiteral("Save Event/Changes"), QStringLiteral("saveEvent"), this);
    m_delete = core::NamedButton(QStringLiteral("Delete Event"), QStringLiteral("deleteEvent"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);
    auto* caution =
        new QLabel(QStringLiteral("Caution:  Do not remove an Event if you have used the event in your current contest!"),
                   this);
    caution->setObjectName(QStringLiteral("caution"));
    caution->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_enterNew, m_save, m_delete, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(boxes);
    left->addWidget(scores);
    left->addWidget(m_useXs);
    left->addLayout(buttons);
    left->addWidget(caution);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_list, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // Tab and Enter walk code, name, both team numbers, the total, then the score names.
    setTabOrder(m_codeBox, m_name);
    setTabOrder(m_name, m_maxTeamMembers);
    setTabOrder(m_maxTeamMembers, m_scoresConsidered);
    setTabOrder(m_scoresConsidered, m_maxTotal);
    setTabOrder(m_maxTotal, m_scoreNames[0]);
    // Score names follow in array order, which is down the first column of the grid and then down
    // the second.
    for (std::size_t i = 1; i < m_scoreNames.size(); ++i)
        setTabOrder(m_scoreNames[i - 1], m_scoreNames[i]);

    // When the leave check fires on the code box, codeLeft gets its text; this is the only way
    // m_code is set for a new event.
    core::LeaveCheck::attach(m_codeBox, {}, [this](const QString& text) { codeLeft(text); });
    // The name counts as visited once it is entered, even if left unchanged; updateSave needs
    // this, so a new event cannot be saved without passing through its name.
    core::OnEntering(m_name, [this] {
        m_nameVisited = true;
        updateSave();
    });
    core::EnterMovesFocus::install(this);
    core::EnterMovesFocus::setNext(m_maxTotal, [this] { return m_save; });
    // The last score name, or an empty one, ends the entry: on to saving when it can be saved,
    // so a second Enter does not leave the screen with the event unsaved.
    for (QLineEdit* box : m_scoreNames)
        core::EnterMovesFocus::setNext(box, [this, box]() -> QWidget* {
            if (box != m_scoreNames.back() && !box->text().isEmpty())
                return nullptr;
            return m_save->isEnabled() ? m_save : m_exit;
        });
    // Each box updateSave reads reruns it when edited; the code box is not among them, because its
    // code only counts after codeLeft accepts it.
    for (QLineEdit* box : {m_name, m_maxTeamMembers, m_scoresConsidered, m_maxTotal})
        connect(box, &QLineEdit::textChanged, this, &EventsPanel::updateSave);
    connect(m_useXs, &QCheckBox::toggled, this, &EventsPanel::updateSave);
    for (QLineEdit* box : m_scoreNames)
        connect(box, &QLineEdit::textChanged, this, &EventsPanel::updateSave);
    connect(m_list, &QListWidget::itemClicked, this, &EventsPanel::chooseLine);
    connect(m_enterNew, &QPushButton::clicked, this, &EventsPanel::enterNew);
    connect(m_save, &QPushButton::clicked, this, &EventsPanel::save);
    connect(m_delete, &QPushButton::clicked, this, &EventsPanel::deleteEvent);
    connect(m_exit, &QPushButton::clicked, this, &EventsPanel::exitRequested);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
}

// The event record: code, name, team numbers and the maximum total.
QGroupBox* EventsPanel::buildEventBoxes()
{
    auto* boxes = new QGroupBox(this);
    auto* form = new QFormLayout(boxes);
    m_codeBox = core::EntryBox(QStringLiteral("code"), boxes, 60, EventCodeLength);
    m_name = core::EntryBox(QStringLiteral("name"), boxes);
    m_maxTeamMembers = core::EntryBox(QStringLiteral("maxTeamMembers"), boxes, 60);
    m_scoresConsidered = core::EntryBox(QStringLiteral("scoresConsidered"), boxes, 60);
    m_maxTotal = core::EntryBox(QStringLiteral("maxTotal"), boxes, 100);
    form->addRow(QStringLiteral("Event:  (01..99)"), m_codeBox);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Max Number of Team Members for this Event:  (1..6)"), m_maxTeamMembers);
    form->addRow(QStringLiteral("Scores Considered: (1..6)"), m_scoresConsidered);
    form->addRow(QStringLiteral("Event Total Maximum Score"), m_maxTotal);
    return boxes;
}

// The names of the scores an event takes, two columns of six.
QGroupBox* EventsPanel::buildScoreNames()
{
    auto* scores = new QGroupBox(this);
    auto* scoreGrid = new QGridLayout(scores);
    // Box n goes to row (n-1)%6, with its label in column (n-1)/6*2 and the box to the right of
    // it; for example, n = 8 goes to row 1, label column 2, box column 3.
    for (int n = 1; n <= EvenField::ScoreNameCount; ++n) {
        QLineEdit* box = core::EntryBox(QStringLiteral("scoreName%1").arg(n), scores);
        m_scoreNames[std::size_t(n - 1)] = box;
        const int row = (n - 1) % 6;
        const int column = (n - 1) / 6 * 2;
        scoreGrid->addWidget(new QLabel(scoreCaption(n), scores), row, column);
        scoreGrid->addWidget(box, row, column + 1);
    }
    return scores;
}

void EventsPanel::open()
{
    refreshList();
    emptyBoxes();
}

// Each line is the event key, two blanks and the name, so chooseLine can cut the code off the
// start of the line.
void EventsPanel::refreshList()
{
    core::DataMaster& data = m_program.data();
    m_list->clear();
    data.BeginScan(core::Even);
    while (data.GetNextRec(core::Even))
        m_list->addItem(data.CurrentKey(core::Even) + QStringLiteral("  ") + data.ReadField(core::Even, EvenField::Name));
}

void EventsPanel::emptyBoxes()
{
    // Paused while clearing, so emptying the code box does not set off a check of it; m_code and
    // m_nameVisited are reset so that Save needs a fresh code and a visit to the name.
    core::LeaveCheck::Pause pause;
    m_code.clear();
    m_nameVisited = false;
    for (QLineEdit* box : {m_codeBox, m_name, m_maxTeamMembers, m_scoresConsidered, m_maxTotal})
        box->clear();
    for (QLineEdit* box : m_scoreNames)
        box->clear();
    m_useXs->setChecked(false);
    m_list->clearSelection();
    m_delete->setEnabled(false);
    m_save->setEnabled(false);
}

void EventsPanel::refuseCode(const QString& message)
{
    // The boxes no longer belong to a code, so nothing can be saved until a valid one is typed.
    m_code.clear();
    m_delete->setEnabled(false);
    updateSave();
    {
        // The pause covers the dialog and the clearing, so neither the focus moving away nor the
        // emptied box runs codeLeft again; focus returns only after the pause ends.
        core::LeaveCheck::Pause pause;
        Dialogs::beepOnce();
        Dialogs::error(message);
        m_codeBox->clear();
    }
    m_codeBox->setFocus(Qt::OtherFocusReason);
}

// Leaving the code box empty is allowed and changes nothing. Each refused check empties the box
// through refuseCode with its own message.
void EventsPanel::codeLeft(const QString& text)
{
    if (text.isEmpty())
        return;
    switch (CheckEventCode(text)) {
    case EventCodeCheck::WrongLength:
        refuseCode(QStringLiteral("The Event Code must be two digits in length (Ex: 01, 12, 87, etc)"));
        return;
    case EventCodeCheck::NotDigits:
        refuseCode(QStringLiteral("The Event Code must be all digits."));
        return;
    case EventCodeCheck::Zero:
        refuseCode(QStringLiteral("Event Code 00 cannot be used.  Event codes run from 01 to 99."));
        return;
    case EventCodeCheck::Valid:
        break;
    }
    // A code already stored loads its record instead of starting a new event.
    if (m_program.data().FindRecord(core::Even, text)) {
        // Everything stored shows, so a save does not blank score names or the total.
        load(text);
        return;
    }
    m_code = text;
    m_delete->setEnabled(false);
    updateSave();
    // Codes outside the match range are only noted: m_code stays set and the event can still be
    // saved.
    if (!IsMatchEventCode(text.toInt())) {
        core::LeaveCheck::Pause pause;
        Dialogs::information(QStringLiteral("Event ") + text +
                             QStringLiteral(" can be stored, but only events 01 to 40 can be offered in a match."));
    }
    m_name->setFocus(Qt::OtherFocusReason);
}

// Does nothing when the code is not stored. It is paused so that setting the code box does not run
// codeLeft on it.
void EventsPanel::load(const QString& code)
{
    core::DataMaster& data = m_program.data();
    if (!data.FindRecord(core::Even, code))
        return;
    core::LeaveCheck::Pause pause;
    m_code = code;
    m_codeBox->setText(code);
    m_name->setText(data.ReadField(core::Even, EvenField::Name));
    m_maxTeamMembers->setText(data.ReadField(core::Even, EvenField::MaxTeamMembers));
    m_scoresConsidered->setText(data.ReadField(core::Even, EvenField::ScoresConsidered));
    // X counting is stored as 1 for checked and 0 otherwise, as save writes it.
    m_useXs->setChecked(data.ReadFieldInt(core::Even, EvenField::CountsXs) == 1);
    for (int n = 1; n <= EvenField::ScoreNameCount; ++n)
        m_scoreNames[std::size_t(n - 1)]->setText(data.ReadField(core::Even, EvenField::scoreName(n)));
    m_maxTotal->setText(data.ReadField(core::Even, EvenField::MaxTotalScore));
    // The stored name shows; changing any other box is enough to save again.
    m_nameVisited = true;
    m_delete->setEnabled(true);
    // Filling the boxes fired textChanged and so updateSave, which may have turned Save on;
    // turning it off last means a freshly loaded event needs an edit before it can be saved.
    m_save->setEnabled(false);
}

// The line starts with the code, as refreshList builds it.
void EventsPanel::chooseLine(QListWidgetItem* item)
{
    if (item)
        load(item->text().left(EventCodeLength));
}

// Any filled score name is enough, even one that is not first; save packs them. For example, only
// the third name filled still allows saving.
void EventsPanel::updateSave()
{
    bool anyScore = false;
    for (QLineEdit* box : m_scoreNames)
        anyScore = anyScore || !box->text().isEmpty();
    m_save->setEnabled(!m_code.isEmpty() && m_nameVisited && !m_maxTeamMembers->text().isEmpty() &&
                       !m_scoresConsidered->text().isEmpty() && anyScore && !m_maxTotal->text().isEmpty());
}

// With no accepted code there is no record to write, so nothing happens.
void EventsPanel::save()
{
    if (m_code.isEmpty())
        return;
    core::DataMaster& data = m_program.data();
    if (!data.FindRecord(core::Even, m_code))
        data.AddRecord(core::Even, m_code);
    data.WriteField(core::Even, EvenField::Name, m_name->text());
    data.WriteField(core::Even, EvenField::MaxTeamMembers, m_maxTeamMembers->text());
    data.WriteField(core::Even, EvenField::ScoresConsidered, m_scoresConsidered->text());
    data.WriteField(core::Even, EvenField::MaxTotalScore, m_maxTotal->text());
    data.WriteFieldInt(core::Even, EvenField::CountsXs, m_useXs->isChecked() ? 1 : 0);
    // Names are kept from score 1 without gaps: an empty name ends the list.
    int n = 1;
    // For example, boxes 1 and 3 filled and box 2 empty store as names 1 and 2, and every later
    // name is written empty so that old names do not linger.
    for (QLineEdit* box : m_scoreNames)
        if (!box->text().isEmpty())
            data.WriteField(core::Even, EvenField::scoreName(n++), box->text());
    for (; n <= EvenField::ScoreNameCount; ++n)
        data.WriteField(core::Even, EvenField::scoreName(n), QString());
    refreshList();
    load(m_code); // the names show as stored, without gaps
    // This uses the name as load just put it back in its box.
    core::ShowSaved(this, QStringLiteral("Event ") + m_code + QLatin1Char(' ') + m_name->text() + QStringLiteral(" saved"));
    // Save is closed now; the focus must not fall through to "Delete Event" beside it.
    m_enterNew->setFocus(Qt::OtherFocusReason);
}

void EventsPanel::enterNew()
{
    emptyBoxes();
    m_codeBox->setFocus(Qt::OtherFocusReason);
}

// Nothing is deleted unless the boxes belong to a stored event.
void EventsPanel::deleteEvent()
{
    core::DataMaster& data = m_program.data();
    if (m_code.isEmpty() || !data.FindRecord(core::Even, m_code))
        return;
    // A match refers to its events by code: removing one would drop its scores from every award.
    const QString used = MatchUsingEvent(data, m_code);
    if (!used.isEmpty()) {
        // The title is read only when the match record is found; otherwise the message leaves it
        // out.
        const QString title = data.FindRecord(core::Matc, used) ? data.ReadField(core::Matc, MatcField::Title) : QString();
        Dialogs::refuse(usedEventMessage(m_code, used, title));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Confirm deleting selected event!")))
        return;
    // After deleting, the list and the boxes are reset, so m_code is cleared and Delete turns off
    // again.
    data.DeleteRecord(core::Even, m_code);
    refreshList();
    emptyBoxes();
}

} // namespace shooting
