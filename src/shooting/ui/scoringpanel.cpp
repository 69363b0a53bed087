/*
 * Runs the scoring screen. The user picks an event from the match's list, then an entrant by
 * typing a number or clicking the entrant list, types scores and X counts, and saves them. m_event
 * (empty code: no event) and m_contestId (empty: no entrant) gate most handlers. m_unsaved is set
 * only by user edits while an entrant shows, and it makes event or entrant switches refuse and
 * leaving ask first. loadContestant fills the boxes from stored scores, the leave checks keep the
 * running totals, Enter walks the shown rows to Save, and dropContestant empties everything and
 * makes the boxes read-only.
 */
#include "shooting/ui/scoringpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/identifiers.h"
#include "shooting/reports/scorereports.h"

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

QString ScoringPanel::unsavedMessage()
{
    return QStringLiteral("Caution! - you have not saved the prior contestant's score(s).");
}

QString ScoringPanel::leaveUnsavedQuestion()
{
    // Two carriage returns separate the caution from the question that leave() asks.
    return unsavedMessage() + QStringLiteral("\r\rLeave without saving?");
}

QString ScoringPanel::maximumMessage()
{
    return QStringLiteral("Running Total Exceeds Event Maximum Score!");
}

QString ScoringPanel::noContestantMessage()
{
    return QStringLiteral("Contestant Number not Entered or Selected.");
}

ScoringPanel::ScoringPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Scoring..."), this);

    auto* eventBox = new QGroupBox(QStringLiteral("Match Events..."), this);
    auto* eventLayout = new QVBoxLayout(eventBox);
    m_events = new QListWidget(eventBox);
    m_events->setObjectName(QStringLiteral("eventList"));
    m_events->setFont(core::ColumnListFont());
    eventLayout->addWidget(m_events);

    // buildEntrantFields and buildScoreBox set m_number, m_name, m_county, m_scoreBox and the
    // score arrays, which the layout below and connectControls rely on.
    QWidget* entrantFields = buildEntrantFields();

    buildScoreBox();

    auto* totalBox = new QGroupBox(QStringLiteral("Running Total..."), this);
    auto* totalLayout = new QHBoxLayout(totalBox);
    m_totalScore = core::DisplayBox(QStringLiteral("totalScore"), totalBox, 80);
    m_totalXs = core::DisplayBox(QStringLiteral("totalXs"), totalBox, 80);
    totalLayout->addWidget(m_totalScore);
    totalLayout->addWidget(m_totalXs);
    totalLayout->addStretch(1);

    auto* entrantBox = new QGroupBox(QStringLiteral("Contestants Found..."), this);
    auto* entrantLayout = new QVBoxLayout(entrantBox);
    m_entrants = new QListWidget(entrantBox);
    m_entrants->setObjectName(QStringLiteral("contestantList"));
    m_entrants->setFont(core::ColumnListFont());
    entrantLayout->addWidget(m_entrants);

    auto* note = new QLabel(QStringLiteral("Note:  The number of scores and the score's name is set for each event "
                                           "via the [Support Data] menu item."),
                            this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    m_save = core::NamedButton(QStringLiteral("Save"), QStringLiteral("save"), this);
    m_printHardCopy = core::NamedButton(QStringLiteral("Print Hard Copy"), QStringLiteral("printHardCopy"), this);
    m_printWithout = core::NamedButton(QStringLiteral("Print Event Contestant List (w/o scores)"),
                                       QStringLiteral("printListWithoutScores"), this);
    m_printWith = core::NamedButton(QStringLiteral("Print Event Contestant List (with scores)"),
                                    QStringLiteral("printListWithScores"), this);
    m_exit = core::NamedButton(QStringLiteral("Return"), QStringLiteral("exit"), this);

    // Three columns with stretch 3:3:2. On the left are the events, the entrant fields and the
    // entrants, with the entrant list given twice the event list's stretch. The middle holds the
    // score box, totals and note, and the buttons go on the right.
    auto* left = new QVBoxLayout;
    left->addWidget(eventBox, 1);
    left->addWidget(entrantFields);
    left->addWidget(entrantBox, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_scoreBox);
    middle->addWidget(totalBox);
    middle->addWidget(note);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {m_save, m_printHardCopy, m_printWithout, m_printWith, m_exit})
        right->addWidget(b);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // Connected last, once every box and button the handlers refer to exists.
    connectControls();
}

// The contestant number typed, with the name and county it finds.
QWidget* ScoringPanel::buildEntrantFields()
{
    auto* entrantFields = new QWidget(this);
    auto* form = new QFormLayout(entrantFields);
    form->setContentsMargins(0, 0, 0, 0);
    m_number = core::EntryBox(QStringLiteral("contestantNumber"), entrantFields, 80);
    m_name = core::DisplayBox(QStringLiteral("entrantName"), entrantFields);
    m_county = core::DisplayBox(QStringLiteral("countyName"), entrantFields);
    form->addRow(QStringLiteral("Enter Contestant Number:"), m_number);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("County"), m_county);
    return entrantFields;
}

// A score and X count box per score the event has, under its score name.
void ScoringPanel::buildScoreBox()
{
    m_scoreBox = new QGroupBox(this);
    m_scoreBox->setObjectName(QStringLiteral("scoreBox"));
    auto* scoreGrid = new QGridLayout(m_scoreBox);
    // Grid row 0 holds only the X heading over column 2. Score n sits in grid row n, so grid rows
    // match the 1-based score numbers.
    m_xHeading = new QLabel(QStringLiteral(" X's / Bulleyes"), m_scoreBox);
    m_xHeading->setObjectName(QStringLiteral("xHeading"));
    scoreGrid->addWidget(m_xHeading, 0, 2);
    for (int n = 1; n <= SscsField::ScoreCount; ++n) {
        const auto i = std::size_t(n - 1);
        // Placeholder text; showRows replaces it with the event's score name for each row the
        // event has.
        m_labels[i] = new QLabel(n == 1 ? QStringLiteral("Score Name1") : QStringLiteral("Score Name %1").arg(n),
                                 m_scoreBox);
        m_labels[i]->setObjectName(QStringLiteral("scoreName%1").arg(n));
        m_scores[i] = core::EntryBox(QStringLiteral("score%1").arg(n), m_scoreBox, 80);
        m_xs[i] = core::EntryBox(QStringLiteral("xCount%1").arg(n), m_scoreBox, 80);
        scoreGrid->addWidget(m_labels[i], n, 0);
        scoreGrid->addWidget(m_scores[i], n, 1);
        scoreGrid->addWidget(m_xs[i], n, 2);
    }
    // The empty stretching column 3 keeps the label, score and X columns at their natural width on
    // the left.
    scoreGrid->setColumnStretch(3, 1);
}

// Checks when a box is left, where Enter goes, and the buttons.
void ScoringPanel::connectControls()
{
    // numberLeft gets the number box's text when focus leaves it; the score and X boxes only
    // trigger a recount of their totals.
    core::LeaveCheck::attach(m_number, {}, [this](const QString& text) { numberLeft(text); });
    for (std::size_t i = 0; i < m_scores.size(); ++i) {
        core::LeaveCheck::attach(m_scores[i], {}, [this](const QString&) { scoreLeft(); });
        core::LeaveCheck::attach(m_xs[i], {}, [this](const QString&) { xLeft(); });
        // Only what the user types is something to save; filling the boxes is not.
        for (QLineEdit* box : {m_scores[i], m_xs[i]})
            connect(box, &QLineEdit::textEdited, this, [this] {
                // Edits while no entrant is shown have nowhere to be saved, so they do not count
                // as unsaved.
                if (!m_contestId.isEmpty())
                    m_unsaved = true;
            });
    }
    core::EnterMovesFocus::install(this);
    // Enter in an empty number box goes to Return, otherwise to the first score row the event has,
    // or null when it has none. rows() yields 1-based score numbers, hence the minus one.
    core::EnterMovesFocus::setNext(m_number, [this]() -> QWidget* {
        if (m_number->text().trimmed().isEmpty())
            return m_exit;
        const std::vector<int> rows = m_event.rows();
        return rows.empty() ? nullptr : m_scores[std::size_t(rows.front() - 1)];
    });
    // Example: with rows 1 and 3 and X counts, Enter goes from score 1 to score 3, then X 1, X 3
    // and Save.
    for (int n = 1; n <= SscsField::ScoreCount; ++n) {
        core::EnterMovesFocus::setNext(m_scores[std::size_t(n - 1)], [this, n] { return afterScore(n); });
        core::EnterMovesFocus::setNext(m_xs[std::size_t(n - 1)], [this, n] { return afterX(n); });
    }

    connect(m_events, &QListWidget::itemClicked, this, &ScoringPanel::chooseEvent);
    connect(m_entrants, &QListWidget::itemClicked, this, &ScoringPanel::chooseEntrant);
    connect(m_save, &QPushButton::clicked, this, &ScoringPanel::save);
    connect(m_printHardCopy, &QPushButton::clicked, this, &ScoringPanel::printHardCopy);
    connect(m_printWithout, &QPushButton::clicked, this, [this] { printList(false); });
    connect(m_printWith, &QPushButton::clicked, this, [this] { printList(true); });
    // Return uses the same leave() check the window makes before switching panels.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (leave())
            emit exitRequested();
    });
}

// Resets to no event and no entrant. m_eventRow of -1 means there is no row to restore on a
// refused switch. showRows with the empty event hides the score box, and the number box and list
// prints stay disabled until chooseEvent.
void ScoringPanel::open()
{
    m_unsaved = false;
    m_event = ScoringEvent();
    m_eventRow = -1;
    m_events->clear();
    for (const Event& event : MatchEvents(m_program.data(), m_match))
        m_events->addItem(EventLine(event));
    dropContestant();
    {
        core::LeaveCheck::Pause pause;
        m_number->clear();
    }
    m_number->setEnabled(false);
    m_name->setEnabled(false);
    m_county->setEnabled(false);
    m_entrants->clear();
    showRows();
    m_printWithout->setEnabled(false);
    m_printWith->setEnabled(false);
}

bool ScoringPanel::leave()
{
    // Nothing typed since the last load or save: leave at once.
    if (!m_unsaved)
        return true;
    core::LeaveCheck::Pause pause;
    Dialogs::beepOnce();
    if (!Dialogs::confirm(leaveUnsavedQuestion()))
        return false;
    // Once confirmed, the typed scores are dropped, so a later leave() or switch does not ask
    // again.
    m_unsaved = false;
    dropContestant();
    return true;
}

bool ScoringPanel::refuseSwitch()
{
    // When this returns true, callers undo the click or the typed number themselves.
    if (!m_unsaved)
        return false;
    core::LeaveCheck::Pause pause;
    Dialogs::refuse(unsavedMessage());
    return true;
}

void ScoringPanel::dropContestant()
{
    core::LeaveCheck::Pause pause;
    m_contestId.clear();
    m_unsaved = false;
    m_name->clear();
    m_county->clear();
    for (std::size_t i = 0; i < m_scores.size(); ++i) {
        m_scores[i]->clear();
        m_xs[i]->clear();
        // Read-only until loadContestant accepts an entrant, so no score can be typed without an
        // entrant to save it for.
        m_scores[i]->setReadOnly(true);
        m_xs[i]->setReadOnly(true);
    }
    m_totalScore->clear();
    m_totalXs->clear();
    // Save and the hard copy need an entrant; loadContestant enables them again.
    m_save->setEnabled(false);
    m_printHardCopy->setEnabled(false);
}

void ScoringPanel::showRows()
{
    m_xHeading->setVisible(m_event.countsXs);
    for (int n = 1; n <= SscsField::ScoreCount; ++n) {
        const auto i = std::size_t(n - 1);
        // A row shows only where the event has that score; hidden rows keep their old label text.
        const bool row = m_event.hasRow(n);
        if (row)
            m_labels[i]->setText(m_event.scoreNames[i]);
        m_labels[i]->setVisible(row);
        m_scores[i]->setVisible(row);
        m_xs[i]->setVisible(row && m_event.countsXs);
    }
    // With no event chosen (empty code), the whole score box is hidden.
    m_scoreBox->setVisible(!m_event.code.isEmpty());
}

void ScoringPanel::chooseEvent(QListWidgetItem* item)
{
    if (!item)
        return;
    // Another event would empty the typed scores.
    if (refuseSwitch()) {
        // Puts the highlight back on the previous event row, or on none while m_eventRow is still
        // -1.
        m_events->setCurrentRow(m_eventRow);
        return;
    }
    // The event code is the line's first EventCodeLength characters.
    const QString code = item->text().left(EventCodeLength);
    m_eventRow = m_events->row(item);
    m_event = ReadScoringEvent(m_program.data(), code);
    // Setting the code makes m_event non-empty, which numberLeft, chooseEntrant, save and
    // printList test before acting.
    m_event.code = code;
    // A new event starts with no entrant: the boxes are cleared and read-only and the number box
    // is empty.
    dropContestant();
    {
        core::LeaveCheck::Pause pause;
        m_number->clear();
    }
    m_number->setEnabled(true);
    m_name->setEnabled(true);
    m_county->setEnabled(true);
    showRows();
    m_entrants->clear();
    // Only this event's entrants for the current match are listed.
    m_entrants->addItems(EventEntrantLines(m_program.data(), m_match.key, code));
    m_printWithout->setEnabled(true);
    m_printWith->setEnabled(true);
    m_number->setFocus(Qt::OtherFocusReason);
}

void ScoringPanel::numberLeft(const QString& text)
{
    // No event: there is nothing to check the number against.
    if (m_event.code.isEmpty())
        return;
    const QString number = text.trimmed();
    // The shown entrant again: what was typed for it stays.
    if (!m_contestId.isEmpty() && number == m_contestId)
        return;
    // A different number while scores are unsaved brings the caution. The shown entrant's number
    // goes back into the box and focus stays there.
    if (refuseSwitch()) {
        {
            core::LeaveCheck::Pause pause;
            m_number->setText(m_contestId);
        }
        m_number->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An emptied number box drops the shown entrant; refuseSwitch has just ruled out unsaved
    // scores.
    if (number.isEmpty()) {
        dropContestant();
        m_entrants->clearSelection();
        return;
    }
    loadContestant(number);
}

void ScoringPanel::refuseContestant(const QString& message)
{
    // Nothing of the entrant shown before stays, so Save cannot write its scores anywhere.
    dropContestant();
    {
        core::LeaveCheck::Pause pause;
        Dialogs::refuse(message);
        m_number->clear();
    }
    m_entrants->clearSelection();
    m_number->setFocus(Qt::OtherFocusReason);
}

bool ScoringPanel::loadContestant(const QString& contestId)
{
    core::DataMaster& data = m_program.data();
    // Any result other than Registered is refused with the message for that result, leaving no
    // entrant shown.
    const ContestantCheck check = CheckContestant(data, m_match.key, m_event.code, contestId);
    if (check != ContestantCheck::Registered) {
        refuseContestant(ContestantCheckMessage(check));
        return false;
    }
    // Dropped first so that rows without stored values, and the totals, start empty instead of
    // keeping the previous entrant's.
    dropContestant();
    const ScoringEntrant entrant = ReadScoringEntrant(data, m_match.key, contestId, m_program.supportDataPresent);
    // Stored scores are keyed by match, event and contestant together, the same key save() writes
    // under.
    const StoredScores stored = ReadScores(data, ScoreKey(m_match.key, m_event.code, contestId));
    {
        core::LeaveCheck::Pause pause;
        m_contestId = contestId;
        m_number->setText(contestId);
        m_name->setText(entrant.name);
        m_county->setText(entrant.countyName);
        // With no stored record the boxes and totals stay empty. Otherwise only the event's rows
        // are filled, and X counts only when the event counts them.
        if (stored.exists) {
            for (int n : m_event.rows()) {
                const auto i = std::size_t(n - 1);
                m_scores[i]->setText(stored.scores[i]);
                if (m_event.countsXs)
                    m_xs[i]->setText(stored.xCounts[i]);
            }
            // The stored texts go through RowTotal, the same sum that scoreLeft and xLeft make
            // from typed texts.
            m_totalScore->setText(QString::number(RowTotal(m_event, stored.scores)));
            if (m_event.countsXs)
                m_totalXs->setText(QString::number(RowTotal(m_event, stored.xCounts)));
        }
        // Every box becomes writable, hidden ones too; showRows alone decides which can be seen.
        for (std::size_t i = 0; i < m_scores.size(); ++i) {
            m_scores[i]->setReadOnly(false);
            m_xs[i]->setReadOnly(false);
        }
    }
    // setText does not emit textEdited, so filling the boxes marks nothing as unsaved.
    m_unsaved = false;
    m_save->setEnabled(true);
    m_printHardCopy->setEnabled(true);
    selectEntrantLine(contestId);
    const std::vector<int> rows = m_event.rows();
    // Focus goes to the first shown score; for an event without rows it stays where it was.
    if (!rows.empty())
        m_scores[std::size_t(rows.front() - 1)]->setFocus(Qt::OtherFocusReason);
    return true;
}

void ScoringPanel::selectEntrantLine(const QString& contestId)
{
    m_entrants->clearSelection();
    if (contestId.isEmpty())
        return;
    for (int i = 0; i < m_entrants->count(); ++i)
        if (m_entrants->item(i)->text().startsWith(contestId + QStringLiteral("  "))) {
            m_entrants->setCurrentRow(i);
            return;
        }
}

void ScoringPanel::chooseEntrant(QListWidgetItem* item)
{
    if (!item || m_event.code.isEmpty())
        return;
    // The id is the line's first ContestIdLength characters. Clicking the entrant already shown
    // does nothing, so its typed scores stay.
    const QString contestId = item->text().left(ContestIdLength);
    if (contestId == m_contestId)
        return;
    if (refuseSwitch()) {
        // Refused: the highlight returns to the shown entrant's line, or to none.
        selectEntrantLine(m_contestId);
        return;
    }
    {
        core::LeaveCheck::Pause pause;
        // The number box shows the clicked id before the same check and load that typing it would
        // run.
        m_number->setText(contestId);
    }
    loadContestant(contestId);
}

ScoreTexts ScoringPanel::typed(const std::array<QLineEdit*, SscsField::ScoreCount>& boxes) const
{
    // Copies the texts of all ScoreCount boxes, hidden rows included; RowTotal and StoreScores are
    // given m_event alongside.
    ScoreTexts texts;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        texts[i] = boxes[i]->text();
    return texts;
}

QWidget* ScoringPanel::afterScore(int n) const
{
    // Moves to the next row the event has after n. After the last score, the X boxes start again
    // at the first row when the event counts them, otherwise Save.
    for (int next = n + 1; next <= SscsField::ScoreCount; ++next)
        if (m_event.hasRow(next))
            return m_scores[std::size_t(next - 1)];
    if (m_event.countsXs) {
        const std::vector<int> rows = m_event.rows();
        if (!rows.empty())
            return m_xs[std::size_t(rows.front() - 1)];
    }
    return m_save;
}

QWidget* ScoringPanel::afterX(int n) const
{
    // Moves to the next shown row's X box, or to Save after the last one.
    for (int next = n + 1; next <= SscsField::ScoreCount; ++next)
        if (m_event.hasRow(next))
            return m_xs[std::size_t(next - 1)];
    return m_save;
}

void ScoringPanel::scoreLeft()
{
    if (m_contestId.isEmpty())
        return;
    const int total = RowTotal(m_event, typed(m_scores));
    m_totalScore->setText(QString::number(total));
    // The total is recomputed from all typed scores each time a score box is left, not added to,
    // so editing a score replaces its old part.
    if (ExceedsMaximum(m_event, total)) {
        // The score stays as typed; the total only warns.
        core::LeaveCheck::Pause pause;
        Dialogs::refuse(maximumMessage());
    }
}

void ScoringPanel::xLeft()
{
    // Events that do not count X's show no X boxes, so there is no X total to keep.
    if (m_contestId.isEmpty() || !m_event.countsXs)
        return;
    m_totalXs->setText(QString::number(RowTotal(m_event, typed(m_xs))));
}

void ScoringPanel::save()
{
    if (m_event.code.isEmpty())
        return;
    const QString number = m_number->text().trimmed();
    // Save with an empty number brings the warning, and any shown entrant is dropped with its
    // typed scores.
    if (number.isEmpty()) {
        {
            core::LeaveCheck::Pause pause;
            Dialogs::refuse(noContestantMessage());
        }
        dropContestant();
        m_entrants->clearSelection();
        m_number->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A number typed but not yet checked is checked first; its scores are typed after that.
    if (number != m_contestId) {
        // numberLeft trims the text, refuses when scores are unsaved, or loads the entrant; the
        // user then presses Save again to store.
        numberLeft(m_number->text());
        return;
    }
    // Written under the same key loadContestant reads. The panel then goes back to an empty number
    // box for the next entrant.
    StoreScores(m_program.data(), ScoreKey(m_match.key, m_event.code, m_contestId), m_event, typed(m_scores),
                typed(m_xs));
    dropContestant();
    {
        core::LeaveCheck::Pause pause;
        m_number->clear();
    }
    m_entrants->clearSelection();
    m_number->setFocus(Qt::OtherFocusReason);
    // The window recomputes its menu needs from what the match now holds.
    emit matchChanged();
}

void ScoringPanel::printing(QPushButton* button, const std::function<void()>& print)
{
    // A second click while the file is written would start the report again.
    button->setEnabled(false);
    // print runs to completion before the button is enabled again.
    print();
    button->setEnabled(true);
}

void ScoringPanel::printHardCopy()
{
    if (m_contestId.isEmpty())
        return;
    ScoreSheet sheet;
    sheet.entrantName = m_name->text();
    sheet.countyName = m_county->text();
    sheet.eventName = m_event.name;
    for (int n : m_event.rows()) {
        const auto i = std::size_t(n - 1);
        // Each row takes the shown score name and the typed texts; the X text is empty for events
        // without X counts.
        sheet.rows.push_back({m_labels[i]->text(), m_scores[i]->text(), m_event.countsXs ? m_xs[i]->text() : QString()});
    }
    // The totals are taken as shown, as last computed on load or when a score or X box was left.
    sheet.totalScore = m_totalScore->text();
    sheet.totalXs = m_totalXs->text();
    // sheet is captured by reference; printing calls the function before returning, while sheet
    // still exists.
    printing(m_printHardCopy, [&sheet] { PrintScoreSheet(sheet); });
}

void ScoringPanel::printList(bool withScores)
{
    if (m_event.code.isEmpty())
        return;
    // Only the clicked list button is disabled while its list prints.
    printing(withScores ? m_printWith : m_printWithout, [this, withScores] {
        PrintEventContestantList(m_program.data(), m_match, m_event.code, m_program.supportDataPresent, withScores);
    });
}

} // namespace shooting
