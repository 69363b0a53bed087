/*
 * Runs the matches screen: it lists stored matches, creates a new match record keyed from today's
 * date, loads one into the boxes, writes the boxes back and deletes a match. m_shownKey names the
 * record the boxes edit, while m_match is the current match shared with other screens; showMatch
 * sets both, and resetPanel clears only m_shownKey. Save and Delete are enabled only while a match
 * is shown, and the event, level and participant-type handlers decide when Save reopens. Each
 * change to the current match is announced with matchChanged.
 */
#include "shooting/ui/matchespanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/busycursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "shooting/fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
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
// Rows per column in the event grid; event boxes past this many start a new column.
constexpr int EventRows = 20;
} // namespace

QString MatchesPanel::noLevelMessage()
{
    return QStringLiteral("You must select at least one level for the match!");
}

QString MatchesPanel::noEventMessage()
{
    return QStringLiteral("You must select at least one event for the match!");
}

QString MatchesPanel::deleteQuestion()
{
    return QStringLiteral("Confirm deleting match? (Note deleting match removes Match, Team Types, Contestants, "
                          "Teams, Awards, Scoring and Results!)");
}

MatchesPanel::MatchesPanel(core::Program& program, Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    // The page is built in three columns: the match fields and list on the left, the event grid in
    // the middle, and the ranges, types and action buttons on the right.
    auto* heading = core::PanelHeading(QStringLiteral("Match(es)..."), this);

    QGridLayout* fields = buildMatchFields();

    m_listMatches = core::NamedButton(QStringLiteral("List Matches"), QStringLiteral("listMatches"), this);
    m_enterNew = core::NamedButton(QStringLiteral("Enter New Match"), QStringLiteral("enterNewMatch"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("matchList"));
    m_list->setMinimumWidth(220);

    QGroupBox* events = buildEvents();

    QGroupBox* ranges = buildLevelRanges();

    auto* types = new QGroupBox(QStringLiteral("Match Participant Types..."), this);
    auto* typeLayout = new QVBoxLayout(types);
    // The radio buttons carry their participant type as their id, so m_types->button(type) in
    // showMatch finds the button for a stored type.
    m_types = new QButtonGroup(this);
    m_teamsAndIndividuals = new QRadioButton(ParticipantTypeText(TeamsAndIndividuals), types);
    m_teamsAndIndividuals->setObjectName(QStringLiteral("teamsAndIndividuals"));
    m_individualsOnly = new QRadioButton(ParticipantTypeText(IndividualsOnly), types);
    m_individualsOnly->setObjectName(QStringLiteral("individualsOnly"));
    m_types->addButton(m_teamsAndIndividuals, TeamsAndIndividuals);
    m_types->addButton(m_individualsOnly, IndividualsOnly);
    typeLayout->addWidget(m_teamsAndIndividuals);
    typeLayout->addWidget(m_individualsOnly);

    m_save = core::NamedButton(QStringLiteral("Save / Update Match Info"), QStringLiteral("saveMatch"), this);
    m_delete = core::NamedButton(QStringLiteral("Delete Selected Match"), QStringLiteral("deleteMatch"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_listMatches);
    listButtons->addWidget(m_enterNew);
    left->addLayout(fields);
    left->addLayout(listButtons);
    left->addWidget(new QLabel(QStringLiteral("Current Matches"), this));
    left->addWidget(m_list, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(ranges);
    right->addWidget(types);
    right->addWidget(m_save);
    right->addWidget(m_delete);
    right->addWidget(m_exit);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(events, 4);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    connectControls();
    // The events are listed when the screen opens; a table that could not be opened at start-up
    // must not stop the window from being made.
    resetPanel();
}

// The match itself.
QGridLayout* MatchesPanel::buildMatchFields()
{
    // The match itself.
    m_code = core::DisplayBox(QStringLiteral("matchCode"), this, 120);
    // The code box only displays the key; the key comes from enterNewMatch or showMatch and is
    // never typed.
    m_title = core::EntryBox(QStringLiteral("title"), this);
    m_date = core::EntryBox(QStringLiteral("date"), this, 120);
    m_location = core::EntryBox(QStringLiteral("location"), this);
    auto* fields = new QGridLayout;
    int row = 0;
    // Each pair is a caption and its box, placed as one grid row in order: Code on row 0 through
    // Location on row 3.
    for (const auto& [caption, box] : {std::pair{"Code", m_code}, std::pair{"Title", m_title},
                                       std::pair{"Date", m_date}, std::pair{"Location", m_location}}) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        fields->addWidget(box, row++, 1);
    }
    // Only the box column stretches, so the captions keep their width.
    fields->setColumnStretch(1, 1);
    return fields;
}

// Events: box n stands for event code n.
QGroupBox* MatchesPanel::buildEvents()
{
    // Events: box n stands for event code n.
    auto* events = new QGroupBox(QStringLiteral("Select Match Events..."), this);
    events->setObjectName(QStringLiteral("eventsBox"));
    auto* eventGrid = new QGridLayout(events);
    eventGrid->setVerticalSpacing(0);
    // m_events is indexed by event code, and slot 0 is left unused, so the codes run from 1 to
    // MatchEventCount.
    for (int n = 1; n <= MatchEventCount; ++n) {
        auto* b = new QCheckBox(events);
        b->setObjectName(QStringLiteral("event") + EventCode(n));
        // The boxes fill columns top to bottom: event 20 goes to row 19 of column 0, and event 21
        // to row 0 of column 1.
        eventGrid->addWidget(b, (n - 1) % EventRows, (n - 1) / EventRows);
        m_events[std::size_t(n)] = b;
        connect(b, &QCheckBox::clicked, this, &MatchesPanel::eventClicked);
    }
    m_noEvents = core::NamedButton(QStringLiteral("None"), QStringLiteral("noEvents"), events);
    m_allEvents = core::NamedButton(QStringLiteral("All"), QStringLiteral("allEvents"), events);
    auto* eventButtons = new QHBoxLayout;
    eventButtons->addWidget(m_noEvents);
    eventButtons->addWidget(m_allEvents);
    eventButtons->addStretch(1);
    // The None/All row sits below the grid's last event row and spans the first two columns.
    eventGrid->addLayout(eventButtons, EventRows, 0, 1, 2);
    // A stretch row below the buttons keeps the boxes packed at the top.
    eventGrid->setRowStretch(EventRows + 1, 1);
    return events;
}

// Levels with their ranges, by age or by grade.
QGroupBox* MatchesPanel::buildLevelRanges()
{
    // Levels with their ranges.
    auto* ranges = new QGroupBox(QStringLiteral("Define Age/Grade Range for Levels..."), this);
    auto* rangeGrid = new QGridLayout(ranges);
    rangeGrid->addWidget(new QLabel(QStringLiteral("Use Level:"), ranges), 0, 0);
    rangeGrid->addWidget(new QLabel(QStringLiteral("Min Age / Grade"), ranges), 0, 2);
    rangeGrid->addWidget(new QLabel(QStringLiteral("Max Age / Grade"), ranges), 0, 3);
    // Levels use 1-based slots in m_levels, m_minimum and m_maximum, and slot 0 stays empty.
    for (int d = 1; d <= LevelCount; ++d) {
        auto* level = new QCheckBox(LevelRangeText(d), ranges);
        level->setObjectName(QStringLiteral("level%1").arg(d));
        m_levels[std::size_t(d)] = level;
        // A level click goes to levelClicked with its level number, for example (2, true) when
        // level 2 is ticked.
        connect(level, &QCheckBox::clicked, this, [this, d](bool used) { levelClicked(d, used); });
        QLineEdit* minimum = core::EntryBox(QStringLiteral("minimum%1").arg(d), ranges, 60);
        QLineEdit* maximum = core::EntryBox(QStringLiteral("maximum%1").arg(d), ranges, 60);
        m_minimum[std::size_t(d)] = minimum;
        m_maximum[std::size_t(d)] = maximum;
        rangeGrid->addWidget(level, d, 0);
        // Each row shows its level number times 1000, so level 3 shows "(3000)".
        rangeGrid->addWidget(new QLabel(QStringLiteral("(%1)").arg(d * 1000), ranges), d, 1);
        rangeGrid->addWidget(minimum, d, 2);
        rangeGrid->addWidget(maximum, d, 3);
    }
    // These two buttons have no ids: code reads the basis through m_useAge->isChecked() and
    // m_useGrade->isChecked().
    m_basis = new QButtonGroup(this);
    m_useAge = new QRadioButton(QStringLiteral("Use Age"), ranges);
    m_useAge->setObjectName(QStringLiteral("useAge"));
    m_useGrade = new QRadioButton(QStringLiteral("Use Grade"), ranges);
    m_useGrade->setObjectName(QStringLiteral("useGrade"));
    m_basis->addButton(m_useAge);
    m_basis->addButton(m_useGrade);
    m_setDefaults =
        core::NamedButton(QStringLiteral("Set Age/Grade Defaults"), QStringLiteral("setDefaults"), ranges);
    rangeGrid->addWidget(m_useAge, LevelCount + 1, 0);
    rangeGrid->addWidget(m_useGrade, LevelCount + 2, 0);
    // The defaults button spans both range columns across the two basis rows.
    rangeGrid->addWidget(m_setDefaults, LevelCount + 1, 2, 2, 2);
    return ranges;
}

// Enter: title, date, location, the events' "All"; the range boxes in level order, then Save.
void MatchesPanel::connectControls()
{
    // The tab chain runs title, date, location, then the events' All button.
    setTabOrder(m_title, m_date);
    setTabOrder(m_date, m_location);
    setTabOrder(m_location, m_allEvents);
    // Within the ranges, Tab goes from each level's minimum to its maximum and then to the next
    // level's minimum.
    for (int d = 1; d <= LevelCount; ++d) {
        setTabOrder(m_minimum[std::size_t(d)], m_maximum[std::size_t(d)]);
        if (d < LevelCount)
            setTabOrder(m_maximum[std::size_t(d)], m_minimum[std::size_t(d + 1)]);
    }
    core::EnterMovesFocus::install(this);
    // Enter in Location jumps straight to All and skips the event boxes.
    core::EnterMovesFocus::setNext(m_location, [this] { return m_allEvents; });
    // Enter in the last level's maximum box moves to Save.
    core::EnterMovesFocus::setNext(m_maximum[LevelCount], [this] { return m_save; });

    connect(m_listMatches, &QPushButton::clicked, this, &MatchesPanel::listMatches);
    connect(m_enterNew, &QPushButton::clicked, this, &MatchesPanel::enterNewMatch);
    connect(m_list, &QListWidget::itemClicked, this, &MatchesPanel::selectMatch);
    connect(m_noEvents, &QPushButton::clicked, this, [this] {
        // Setting the boxes in code does not emit clicked, so eventClicked is called by hand to
        // recheck Save.
        for (int n = 1; n <= MatchEventCount; ++n)
            m_events[std::size_t(n)]->setChecked(false);
        eventClicked();
    });
    connect(m_allEvents, &QPushButton::clicked, this, [this] {
        for (int n = 1; n <= MatchEventCount; ++n)
            m_events[std::size_t(n)]->setChecked(true);
        eventClicked();
    });
    for (QRadioButton* basis : {m_useAge, m_useGrade})
        connect(basis, &QRadioButton::clicked, m_setDefaults, [this] { m_setDefaults->setEnabled(true); });
    connect(m_setDefaults, &QPushButton::clicked, this, &MatchesPanel::setDefaults);
    connect(m_teamsAndIndividuals, &QRadioButton::clicked, this, [this] { chooseParticipantType(TeamsAndIndividuals); });
    connect(m_individualsOnly, &QRadioButton::clicked, this, [this] { chooseParticipantType(IndividualsOnly); });
    connect(m_save, &QPushButton::clicked, this, &MatchesPanel::save);
    connect(m_delete, &QPushButton::clicked, this, &MatchesPanel::deleteMatch);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (leave())
            emit exitRequested();
    });
}

// The event boxes are relabelled from the offered events on each opening, so changes to the event
// table show up without rebuilding the screen.
void MatchesPanel::open()
{
    // Box n stands for event code n; codes without an event stay hidden.
    for (int n = 1; n <= MatchEventCount; ++n) {
        // The label is cleared as well, so a code that lost its event keeps no stale text.
        m_events[std::size_t(n)]->hide();
        m_events[std::size_t(n)]->setText(QString());
    }
    for (const Event& event : OfferedEvents(m_program.data())) {
        m_events[std::size_t(event.code)]->setText(EventLine(event));
        m_events[std::size_t(event.code)]->show();
    }
    m_list->clear();
    resetPanel();
}

bool MatchesPanel::leave()
{
    return true;
}

void MatchesPanel::resetPanel()
{
    core::LeaveCheck::Pause pause;
    // Clearing m_shownKey leaves m_match as it is: the current match for other screens survives a
    // reset.
    m_shownKey.clear();
    for (QLineEdit* box : {m_code, m_title, m_date, m_location})
        box->clear();
    for (int n = 1; n <= MatchEventCount; ++n)
        m_events[std::size_t(n)]->setChecked(false);
    for (int d = 1; d <= LevelCount; ++d) {
        m_levels[std::size_t(d)]->setChecked(false);
        m_minimum[std::size_t(d)]->clear();
        m_maximum[std::size_t(d)]->clear();
    }
    // core::UncheckAll is used because an exclusive group will not uncheck its last button through
    // setChecked(false).
    core::UncheckAll(m_basis);
    core::UncheckAll(m_types);
    m_setDefaults->setEnabled(false);
    // Nothing shown: nothing to save or delete.
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    m_enterNew->setEnabled(true);
}

// The current match itself stays set; only the boxes stop showing it.
void MatchesPanel::listMatches()
{
    resetPanel();
    fillList();
    // The boxes no longer show the current match: nothing may be done to it unseen.
    emit matchListed();
}

void MatchesPanel::fillList()
{
    m_list->clear();
    // Each row starts with the key and two spaces before the title, and selectMatch relies on that
    // shape to read the key back.
    for (const auto& [key, title] : m_program.data().ReadFieldByPrefix(core::Matc, QString(), MatcField::Title))
        m_list->addItem(key + QStringLiteral("  ") + title);
}

void MatchesPanel::enterNewMatch()
{
    core::DataMaster& data = m_program.data();
    resetPanel();
    m_list->clear();
    // No key means NewMatchKey had none left to give for today; nothing is added and the boxes
    // stay empty.
    const std::optional<QString> key = NewMatchKey(data, platform::Clock::today());
    if (!key) {
        Dialogs::refuse(MatchesFullMessage());
        return;
    }
    // The record is stored at once and becomes the current match before anything is typed, so
    // other screens already see it.
    data.AddRecord(core::Matc, *key);
    m_match.clear();
    m_match.key = *key;
    m_shownKey = *key;
    m_code->setText(*key);
    emit matchChanged();
    m_title->setFocus(Qt::OtherFocusReason);
}

void MatchesPanel::selectMatch(QListWidgetItem* item)
{
    // The key is read back as the row's first MatchKeyLength characters.
    if (item)
        showMatch(item->text().left(MatchKeyLength));
}

// When the match cannot be read, false is returned with the boxes, the list and the current match
// left untouched.
bool MatchesPanel::showMatch(const QString& key)
{
    core::DataMaster& data = m_program.data();
    Match chosen;
    if (!ReadMatch(data, key, chosen))
        return false;
    {
        core::LeaveCheck::Pause pause;
        m_shownKey = chosen.key;
        m_code->setText(chosen.key);
        m_title->setText(chosen.title);
        m_date->setText(chosen.date);
        m_location->setText(chosen.location);
        for (int n = 1; n <= MatchEventCount; ++n)
            m_events[std::size_t(n)]->setChecked(chosen.events[std::size_t(n)]);
        (chosen.useAge ? m_useAge : m_useGrade)->setChecked(true);
        m_setDefaults->setEnabled(true);
        // The range boxes show what was typed, not the numbers read from it.
        data.FindRecord(core::Matc, chosen.key);
        for (int d = 1; d <= LevelCount; ++d) {
            m_minimum[std::size_t(d)]->setText(data.ReadField(core::Matc, MatcField::minimum(d)));
            m_maximum[std::size_t(d)]->setText(data.ReadField(core::Matc, MatcField::maximum(d)));
            m_levels[std::size_t(d)]->setChecked(chosen.levels[std::size_t(d)]);
        }
        // Anything but teams shows as individuals only, and is what Save then keeps.
        m_participantType = chosen.participantType == TeamsAndIndividuals ? TeamsAndIndividuals : IndividualsOnly;
        m_types->button(m_participantType)->setChecked(true);
    }
    // The row whose text begins with the key is selected, so a match shown after Save is
    // highlighted too.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->text().startsWith(chosen.key))
            m_list->setCurrentRow(i);
    // The current match is replaced only after the boxes are filled, and Save and Delete open only
    // on success.
    m_match = chosen;
    m_save->setEnabled(true);
    m_delete->setEnabled(true);
    emit matchChanged();
    return true;
}

void MatchesPanel::levelClicked(int level, bool used)
{
    core::DataMaster& data = m_program.data();
    // Clicks with no shown match, or whose record is gone, change nothing.
    if (m_shownKey.isEmpty() || !data.FindRecord(core::Matc, m_shownKey))
        return;
    // The level flag is written to the record right away, before Save runs.
    data.WriteFieldInt(core::Matc, MatcField::levelUsed(level), used ? 1 : 0);
    // m_match is updated only when the shown match is also the current one.
    if (m_shownKey == m_match.key)
        m_match.levels[std::size_t(level)] = used;
    m_save->setEnabled(true);
}

// Both checks read the boxes, not the stored record.
bool MatchesPanel::anyLevel() const
{
    for (int d = 1; d <= LevelCount; ++d)
        if (m_levels[std::size_t(d)]->isChecked())
            return true;
    return false;
}

bool MatchesPanel::anyEvent() const
{
    for (int n = 1; n <= MatchEventCount; ++n)
        if (m_events[std::size_t(n)]->isChecked())
            return true;
    return false;
}

void MatchesPanel::eventClicked()
{
    // Save opens only when a match is shown, at least one event and one level are ticked, and a
    // participant type is set, and it closes as soon as any of these fails.
    m_save->setEnabled(!m_shownKey.isEmpty() && anyEvent() && m_participantType != NoParticipantType && anyLevel());
}

void MatchesPanel::setDefaults()
{
    const bool useAge = m_useAge->isChecked();
    // Nothing happens until a basis is chosen; the button is normally disabled until then.
    if (!useAge && !m_useGrade->isChecked())
        return;
    core::LeaveCheck::Pause pause;
    for (int d = 1; d <= LevelCount; ++d) {
        // The defaults replace whatever was typed for every level, and are written to the record
        // only by Save.
        const auto [minimum, maximum] = AgeGradeDefault(useAge, d);
        m_minimum[std::size_t(d)]->setText(QString::number(minimum));
        m_maximum[std::size_t(d)]->setText(QString::number(maximum));
    }
}

void MatchesPanel::chooseParticipantType(int type)
{
    m_participantType = type;
    // The type may come after the events; Save then opens as an event click would open it.
    if (!m_shownKey.isEmpty() && anyEvent() && anyLevel())
        m_save->setEnabled(true);
}

void MatchesPanel::save()
{
    if (m_shownKey.isEmpty())
        return;
    core::DataMaster& data = m_program.data();
    // A shown key without a record gets one here, so the writes below have a record to land on.
    if (!data.FindRecord(core::Matc, m_shownKey))
        data.AddRecord(core::Matc, m_shownKey);
    if (!anyLevel()) {
        Dialogs::refuse(noLevelMessage());
        return;
    }
    // A match without events has nothing to enter, score or award.
    if (!anyEvent()) {
        Dialogs::refuse(noEventMessage());
        return;
    }
    // FindRecord makes the record current again for the key-less writes that follow.
    data.FindRecord(core::Matc, m_shownKey);
    data.WriteField(core::Matc, MatcField::Title, m_title->text());
    data.WriteField(core::Matc, MatcField::Date, m_date->text());
    data.WriteField(core::Matc, MatcField::Location, m_location->text());
    for (int d = 1; d <= LevelCount; ++d)
        data.WriteFieldInt(core::Matc, MatcField::levelUsed(d), m_levels[std::size_t(d)]->isChecked() ? 1 : 0);
    for (int n = 1; n <= MatchEventCount; ++n)
        data.WriteFieldInt(core::Matc, MatcField::eventUsed(n), m_events[std::size_t(n)]->isChecked() ? n : 0);
    // UseAge is 0 both when Use Grade is chosen and when no basis is chosen.
    data.WriteFieldInt(core::Matc, MatcField::UseAge, m_useAge->isChecked() ? 1 : 0);
    for (int d = 1; d <= LevelCount; ++d) {
        // The range boxes are stored as typed text, which showMatch shows again as it was.
        data.WriteField(core::Matc, MatcField::minimum(d), m_minimum[std::size_t(d)]->text());
        data.WriteField(core::Matc, MatcField::maximum(d), m_maximum[std::size_t(d)]->text());
    }
    // When no type was ever chosen this writes NoParticipantType.
    data.WriteFieldInt(core::Matc, MatcField::ParticipantType, m_participantType);

    // The saved match stays shown and current, as stored: the next step needs no second click.
    const QString saved = m_shownKey;
    core::ShowSaved(this, QStringLiteral("Match ") + saved + QLatin1Char(' ') + m_title->text() + QStringLiteral(" saved"));
    resetPanel();
    fillList();
    // Reloading from the store makes the boxes and m_match show exactly what was written. If that
    // read fails, the current match is dropped and announced.
    if (!showMatch(saved)) {
        m_match.clear();
        emit matchChanged();
    }
}

void MatchesPanel::deleteMatch()
{
    core::DataMaster& data = m_program.data();
    // The delete acts on the current match, which showMatch has made the shown one; Delete is
    // disabled otherwise.
    const QString key = m_match.key;
    if (!key.isEmpty() && data.FindRecord(core::Matc, key)) {
        Dialogs::beepOnce();
        if (Dialogs::confirm(deleteQuestion())) {
            {
                // The busy cursor lasts only for DeleteMatch and is gone before matchChanged goes
                // out.
                platform::BusyCursor busy;
                DeleteMatch(data, key);
            }
            m_match.clear();
            emit matchChanged();
        }
    }
    // The boxes are reset and the list refilled whether or not the delete was confirmed.
    resetPanel();
    fillList();
}

} // namespace shooting
