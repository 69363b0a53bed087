/*
 * Places a match's entrants into the positions of a team. Choosing a team type sets how many
 * position rows show and marks which levels it allows. Choosing a county or group then forms the
 * team key, loads the positions already stored for it and lists the possible members. Clicking a
 * member holds it as pending, once any placement question is answered yes; clicking a position
 * then places it there, and clicking a filled position with nothing pending removes that entrant
 * and its stored placement. Save passes the contest IDs to SaveTeam in position order. Each step
 * checks m_type, m_code, m_teamKey and the pending ID before acting.
 */
#include "shooting/ui/fillteampanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/fields.h"
#include "shooting/ui/countyentrypanel.h"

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
// One length cuts county and group codes off their list lines; the assertion keeps the two equal,
// so selectSource does not need to know which list is shown.
constexpr int CodeLength = GroupCodeLength;
static_assert(CodeLength == core::CountyCodeLength);
} // namespace

QString FillTeamPanel::alreadyOnTeamMessage()
{
    return QStringLiteral("Error - Selected Contestant is already on the current team!");
}

QString FillTeamPanel::removeQuestion()
{
    return QStringLiteral("Remove this Member from the team?");
}

QString FillTeamPanel::placementsFullMessage()
{
    return QStringLiteral("Selected Contestant has exceeded the allowed number of Team placements");
}

QString FillTeamPanel::noCountiesMessage()
{
    // The same message the county entry screen gives when the support data is missing.
    return CountyEntryPanel::noSupportDataMessage();
}

QString FillTeamPanel::instruction()
{
    return QStringLiteral("Place possible team members on the team by: First - click the desired member's name in "
                          "the 'Possible Team Members' list box.  Second - click the desired position on the team "
                          "(a..f).  To delete a member on the team, click the members name (a..f) first.");
}

FillTeamPanel::FillTeamPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Fill Team..."), this);

    QGridLayout* matchGrid = buildMatchFields();

    auto* typesBox = new QGroupBox(QStringLiteral("Team Types..."), this);
    auto* typesLayout = new QVBoxLayout(typesBox);
    m_types = new QListWidget(typesBox);
    m_types->setObjectName(QStringLiteral("teamTypeList"));
    m_types->setFont(core::ColumnListFont());
    typesLayout->addWidget(m_types);

    m_counties = core::NamedButton(QStringLiteral("Counties"), QStringLiteral("counties"), this);
    m_groups = core::NamedButton(QStringLiteral("Groups"), QStringLiteral("groups"), this);
    m_sources = new QListWidget(this);
    m_sources->setObjectName(QStringLiteral("sourceList"));
    auto* sourceButtons = new QHBoxLayout;
    sourceButtons->addWidget(m_counties);
    sourceButtons->addWidget(m_groups);

    auto* levelsBox = new QGroupBox(QStringLiteral("Allowed Levels for Team Type..."), this);
    auto* levelsLayout = new QVBoxLayout(levelsBox);
    // Each level line is stored at its level number d, matching the way selectTeamType and open
    // index them.
    for (int d = 1; d <= LevelCount; ++d) {
        auto* line = new QLabel(LevelText(d), levelsBox);
        line->setObjectName(QStringLiteral("allowedLevel%1").arg(d));
        m_allowedLevels[std::size_t(d)] = line;
        levelsLayout->addWidget(line);
    }

    auto* codeBox = new QGroupBox(QStringLiteral("Team Code..."), this);
    auto* codeLayout = new QVBoxLayout(codeBox);
    m_teamCode = core::DisplayBox(QStringLiteral("teamCode"), codeBox);
    codeLayout->addWidget(m_teamCode);

    auto* membersBox = new QGroupBox(QStringLiteral("Possible Team Members..."), this);
    auto* membersLayout = new QVBoxLayout(membersBox);
    m_members = new QListWidget(membersBox);
    m_members->setObjectName(QStringLiteral("possibleMemberList"));
    m_members->setFont(core::ColumnListFont());
    membersLayout->addWidget(m_members);

    QGroupBox* positionsBox = buildPositions();
    auto* help = new QLabel(instruction(), this);
    help->setObjectName(QStringLiteral("instruction"));
    help->setWordWrap(true);

    m_clearSelections =
        core::NamedButton(QStringLiteral("Clear All Selections..."), QStringLiteral("clearSelections"), this);
    m_save = core::NamedButton(QStringLiteral("Save Team Information"), QStringLiteral("saveTeam"), this);
    m_clearTeam = core::NamedButton(QStringLiteral("Clear Team Information"), QStringLiteral("clearTeam"), this);
    // Clearing a team has no defined action yet.
    m_clearTeam->setEnabled(false);
    m_print = core::NamedButton(QStringLiteral("Print Team Information"), QStringLiteral("printTeam"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);

    auto* left = new QVBoxLayout;
    left->addLayout(matchGrid);
    left->addWidget(typesBox, 1);
    left->addLayout(sourceButtons);
    left->addWidget(m_sources, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(levelsBox);
    middle->addWidget(codeBox);
    middle->addWidget(membersBox, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(positionsBox);
    right->addWidget(help);
    right->addWidget(m_clearSelections);
    right->addWidget(m_save);
    right->addWidget(m_clearTeam);
    right->addWidget(m_print);
    right->addWidget(m_exit);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // Both buttons fill the same source list; the flag tells listSources which one to fill.
    connect(m_counties, &QPushButton::clicked, this, [this] { listSources(true); });
    connect(m_groups, &QPushButton::clicked, this, [this] { listSources(false); });
    connect(m_types, &QListWidget::itemClicked, this, &FillTeamPanel::selectTeamType);
    connect(m_sources, &QListWidget::itemClicked, this, &FillTeamPanel::selectSource);
    connect(m_members, &QListWidget::itemClicked, this, &FillTeamPanel::pickMember);
    connect(m_clearSelections, &QPushButton::clicked, this, &FillTeamPanel::clearSelections);
    connect(m_save, &QPushButton::clicked, this, &FillTeamPanel::save);
    connect(m_print, &QPushButton::clicked, this, &FillTeamPanel::printRequested);
    connect(m_exit, &QPushButton::clicked, this, &FillTeamPanel::exitRequested);
}

// The match the team is filled for, as shown.
QGridLayout* FillTeamPanel::buildMatchFields()
{
    // Display boxes only; open fills them from the match.
    m_matchKey = core::DisplayBox(QStringLiteral("matchKey"), this);
    m_title = core::DisplayBox(QStringLiteral("matchTitle"), this);
    m_date = core::DisplayBox(QStringLiteral("matchDate"), this);
    m_location = core::DisplayBox(QStringLiteral("matchLocation"), this);
    auto* matchGrid = new QGridLayout;
    int row = 0;
    // Each caption and its box share a row, in the order listed.
    for (const auto& [caption, box] : {std::pair{"Match:", m_matchKey}, std::pair{"Title:", m_title},
                                       std::pair{"Date:", m_date}, std::pair{"Location:", m_location}}) {
        matchGrid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        matchGrid->addWidget(box, row++, 1);
    }
    return matchGrid;
}

// A button a team position, showing who fills it.
QGroupBox* FillTeamPanel::buildPositions()
{
    // Position p gets the label letter 'a'+p-1, so p = 3 is "c)". Its button text holds the
    // contest ID followed by the name, and positionId reads the ID back from it. Each row widget
    // is kept, so that whole rows beyond the team type's count can be hidden.
    auto* positionsBox = new QGroupBox(this);
    auto* positionsLayout = new QVBoxLayout(positionsBox);
    for (int p = 1; p <= SstmField::PositionCount; ++p) {
        auto* rowWidget = new QWidget(positionsBox);
        auto* rowLayout = new QHBoxLayout(rowWidget);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(new QLabel(QString(QLatin1Char(char('a' + p - 1))) + QLatin1Char(')'), rowWidget));
        auto* position = core::NamedButton(QString(), QStringLiteral("position%1").arg(p), rowWidget);
        position->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 6px;"));
        position->setMinimumWidth(240);
        rowLayout->addWidget(position, 1);
        m_positionRows[std::size_t(p)] = rowWidget;
        m_positions[std::size_t(p)] = position;
        positionsLayout->addWidget(rowWidget);
        // Each button captures its own position number for clickPosition.
        connect(position, &QPushButton::clicked, this, [this, p] { clickPosition(p); });
    }
    positionsLayout->addStretch(1);
    return positionsBox;
}

// The screen is reset to the state before a team type is picked: neither source button is bold,
// all position rows are hidden, and the level lines show plain text and are disabled.
void FillTeamPanel::open()
{
    m_matchKey->setText(m_match.key);
    m_title->setText(m_match.title);
    m_date->setText(m_match.date);
    m_location->setText(m_match.location);
    m_types->clear();
    m_types->addItems(TeamTypeLines(m_program.data(), m_match.key));
    m_sources->clear();
    for (QPushButton* b : {m_counties, m_groups}) {
        QFont font = b->font();
        font.setBold(false);
        b->setFont(font);
    }
    m_type = TeamType();
    m_positionCount = 0;
    for (int p = 1; p <= SstmField::PositionCount; ++p)
        m_positionRows[std::size_t(p)]->hide();
    for (int d = 1; d <= LevelCount; ++d) {
        m_allowedLevels[std::size_t(d)]->setText(LevelText(d));
        m_allowedLevels[std::size_t(d)]->setEnabled(false);
    }
    clearSelections();
    // Counties can only be listed when the support data is present.
    m_counties->setEnabled(m_program.supportDataPresent);
}

// A new list means the old source and its team key no longer apply, so both are cleared before
// filling.
void FillTeamPanel::listSources(bool counties)
{
    m_sources->clear();
    m_code.clear();
    m_teamKey.clear();
    // Asking for counties without support data warns and leaves the list empty.
    if (counties && !m_program.supportDataPresent)
        Dialogs::warning(noCountiesMessage());
    else if (counties)
        m_sources->addItems(core::CountyLines(m_program.data()));
    else
        for (const auto& [code, name] : m_program.data().ReadFieldByPrefix(core::Grou, QString(), GrouField::Name))
            m_sources->addItem(code + QLatin1Char(' ') + name);
    for (QPushButton* b : {m_counties, m_groups}) {
        QFont font = b->font();
        // Bold marks which of the two lists is showing.
        font.setBold(b == (counties ? m_counties : m_groups));
        b->setFont(font);
    }
}

void FillTeamPanel::selectTeamType(QListWidgetItem* item)
{
    if (!item)
        return;
    core::DataMaster& data = m_program.data();
    // The key is cut from the start of the line; a line that cannot be read is deselected and
    // returns before anything else changes.
    if (!ReadTeamType(data, item->text().left(TeamTypeKeyLength), m_type)) {
        m_types->clearSelection();
        return;
    }
    m_clearSelections->setEnabled(true);
    // Only the first m_positionCount rows show; later code reads and writes positions only up to
    // this count.
    m_positionCount = TeamPositionCount(data, m_type);
    for (int p = 1; p <= SstmField::PositionCount; ++p)
        m_positionRows[std::size_t(p)]->setVisible(p <= m_positionCount);
    emptyPositions();
    for (int d = 1; d <= LevelCount; ++d) {
        m_allowedLevels[std::size_t(d)]->setText(AllowedLevelLine(data, m_match.key, d));
        m_allowedLevels[std::size_t(d)]->setEnabled(m_type.levels.contains(QString::number(d)));
    }
    // A new type gives a different team key, so the source choice, members and pending pick are
    // dropped, and Save stays off until a source is picked.
    m_members->clear();
    m_sources->clearSelection();
    m_code.clear();
    m_teamKey.clear();
    m_teamCode->clear();
    m_pendingId.clear();
    m_save->setEnabled(false);
}

void FillTeamPanel::selectSource(QListWidgetItem* item)
{
    if (!item)
        return;
    // A source means nothing without a team type, so the click is undone.
    if (m_type.key.isEmpty()) {
        m_sources->clearSelection();
        return;
    }
    core::DataMaster& data = m_program.data();
    m_code = item->text().left(CodeLength);
    m_teamKey = TeamKey(m_type.key, m_code);
    m_pendingId.clear();
    emptyPositions();
    // Index p-1 is read for each shown position, so this vector must hold at least m_positionCount
    // entries; empty IDs leave the position blank.
    const std::vector<TeamEntrant> stored = StoredTeamPositions(data, m_match.key, m_teamKey);
    for (int p = 1; p <= m_positionCount; ++p) {
        const TeamEntrant& entrant = stored[std::size_t(p - 1)];
        if (!entrant.contestId.isEmpty())
            setPosition(p, entrant.contestId + QLatin1Char(' ') + entrant.name);
    }
    m_clearSelections->setEnabled(true);
    m_save->setEnabled(true);
    m_teamCode->setText(m_code);
    m_members->clear();
    // Each line starts with the contest ID, which pickMember cuts off.
    for (const TeamEntrant& entrant : PossibleTeamMembers(data, m_match, m_type, m_code))
        m_members->addItem(entrant.line);
}

void FillTeamPanel::pickMember(QListWidgetItem* item)
{
    // Any earlier pick is dropped first, so a refused pick leaves nothing pending.
    m_pendingId.clear();
    m_pendingName.clear();
    if (!item || m_teamKey.isEmpty())
        return;
    const QString contestId = item->text().left(ContestIdLength);
    // Only the shown positions are checked for the same ID, which includes members placed but not
    // yet saved.
    for (int p = 1; p <= m_positionCount; ++p)
        if (positionId(p) == contestId) {
            Dialogs::beepOnce();
            Dialogs::error(alreadyOnTeamMessage());
            m_members->clearSelection();
            return;
        }
    core::DataMaster& data = m_program.data();
    const QString entrantKey = EntrantKey(m_match.key, contestId);
    const QString question = PlacementListQuestion(data, m_match.key, TeamPlacements(data, entrantKey),
                                                   m_program.supportDataPresent);
    // A non-empty question must be answered yes before the member is held.
    if (!question.isEmpty() && !Dialogs::confirm(question)) {
        m_members->clearSelection();
        return;
    }
    m_pendingId = contestId;
    // With no Memb record the member is held with an empty name.
    m_pendingName = data.FindRecord(core::Memb, entrantKey) ? data.ReadField(core::Memb, MembField::Name) : QString();
}

void FillTeamPanel::clickPosition(int position)
{
    // Positions beyond the type's count, or any click before a source is picked, are ignored.
    if (position > m_positionCount || m_teamKey.isEmpty())
        return;
    // A pending member replaces whatever the position showed and is then released, so each pick
    // fills one position.
    if (!m_pendingId.isEmpty()) {
        setPosition(position, m_pendingId + QStringLiteral("  ") + m_pendingName);
        m_pendingId.clear();
        m_pendingName.clear();
        m_members->clearSelection();
        return;
    }
    const QString contestId = positionId(position);
    if (contestId.isEmpty())
        return;
    // With nothing pending, a filled position is a removal. Its placement is removed from the data
    // right away, not at the next Save.
    if (!Dialogs::confirm(removeQuestion()))
        return;
    setPosition(position, QString());
    RemoveTeamPlacement(m_program.data(), EntrantKey(m_match.key, contestId), TeamIdentifier(m_teamKey));
}

void FillTeamPanel::save()
{
    if (m_teamKey.isEmpty())
        return;
    QStringList ids;
    // Empty positions give empty IDs, so each ID keeps its position's place in the list.
    for (int p = 1; p <= m_positionCount; ++p)
        ids << positionId(p);
    const TeamSaveResult result = SaveTeam(m_program.data(), m_match.key, m_teamKey, m_type.name, m_code, ids);
    // Emitted before the result is checked, so the menus that depend on the match refresh even
    // when the result reports a stop.
    emit matchChanged();
    if (result.stoppedAt) {
        // The positions stay as placed, so the entrant can be taken off and the team saved again.
        Dialogs::warning(placementsFullMessage());
        return;
    }
    core::ShowSaved(this, QStringLiteral("Team ") + m_code + QLatin1Char(' ') + m_type.name + QStringLiteral(" saved"));
    // The team type stays chosen, so another county or group can be filled for it straight away.
    emptyPositions();
    m_members->clear();
    m_sources->clearSelection();
    m_code.clear();
    m_teamKey.clear();
    m_pendingId.clear();
    m_save->setEnabled(false);
}

void FillTeamPanel::clearSelections()
{
    m_types->clearSelection();
    m_sources->clearSelection();
    m_members->clear();
    m_teamCode->clear();
    // Back to no team type: the type is reset, every position row is hidden, and Save and Clear
    // are turned off.
    m_type = TeamType();
    m_code.clear();
    m_teamKey.clear();
    m_pendingId.clear();
    m_pendingName.clear();
    // Without a team nothing placed can be saved.
    emptyPositions();
    m_positionCount = 0;
    for (int p = 1; p <= SstmField::PositionCount; ++p)
        m_positionRows[std::size_t(p)]->hide();
    m_save->setEnabled(false);
    m_clearSelections->setEnabled(false);
}

void FillTeamPanel::setPosition(int position, const QString& text)
{
    // Position numbers start at 1 and index the button array directly.
    m_positions[std::size_t(position)]->setText(text);
}

void FillTeamPanel::emptyPositions()
{
    for (int p = 1; p <= SstmField::PositionCount; ++p)
        setPosition(p, QString());
}

QString FillTeamPanel::positionId(int position) const
{
    // The ID is the first ContestIdLength characters of the button text with the blanks trimmed;
    // it is empty for an empty position.
    return m_positions[std::size_t(position)]->text().left(ContestIdLength).trimmed();
}

} // namespace shooting
