/*
 * Builds award results from Calc records and prints or publishes them. AwardsInReportOrder sorts
 * the chosen awards by award-type position. AwardResults then processes and ranks each award and
 * turns each rank into a ResultUnit: a team's member rows plus a totals line for positions 1..3,
 * or a single contestant line for later positions. AwardResultsReport prints these units page by
 * page, and the grid's page-start hook reprints the current award's header on each new page.
 * ContestResults collects every award at every rank into a document, and both paths empty Calc and
 * build one ContestScores before any award is processed.
 */
#include "judging/reports/reportkinds.h"
#include "judging/reports/awardrows.h"

#include "core/datamaster.h"
#include "judging/awards.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/results.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <array>
#include <limits>

namespace judging {

namespace {

// Leaves the body room on the page even for class lists that repeat classes up to the limit.
constexpr int MaxHeaderClassLines = 50;

// The columns of award results, in the order a row's cells hold them.
enum Column { RankColumn, ContestantColumn, NameColumn, TeamColumn, ScoreColumn, Tie1Column, Tie2Column, Tie3Column };

// Headings and roles are listed in Column order, so entry i matches cell i of every row; the Team
// heading takes the County role.
std::vector<output::ResultColumn> AwardColumns()
{
    using output::ColumnRole;
    return {{QStringLiteral("Rank"), ColumnRole::Rank, {}},       {QStringLiteral("Contestant"), ColumnRole::Contestant, {}},
            {QStringLiteral("Name"), ColumnRole::Name, {}},       {QStringLiteral("Team"), ColumnRole::County, {}},
            {QStringLiteral("Score"), ColumnRole::Number, {}},    {QStringLiteral("Tie 1"), ColumnRole::Number, {}},
            {QStringLiteral("Tie 2"), ColumnRole::Number, {}},    {QStringLiteral("Tie 3"), ColumnRole::Number, {}}};
}

// Gives eight empty cells, one per Column value, so any Column index can be assigned directly.
output::ResultRow EmptyRow()
{
    output::ResultRow row;
    row.cells.resize(Tie3Column + 1);
    return row;
}

// The scoring total in bold and the three tie-breaker totals.
void SetTotals(output::ResultRow& row, const RankedUnit& unit)
{
    // The score cell is replaced whole so that its bold flag is set; the tie cells only get text.
    row.cells[ScoreColumn] = {QString::number(unit.totals[0]), true};
    row.cells[Tie1Column].text = QString::number(unit.totals[1]);
    row.cells[Tie2Column].text = QString::number(unit.totals[2]);
    row.cells[Tie3Column].text = QString::number(unit.totals[3]);
}

// A team's members with their totals, then its total line; no rows when the entry is gone.
output::ResultUnit TeamUnit(core::DataMaster& data, const QString& contestKey, int rank, const RankedUnit& unit,
                            int maxMembers)
{
    output::ResultUnit result;
    // The level code is the two characters at ContestKeyLength + 3 of the calculation key, and the
    // entry number is the three characters at ContestKeyLength + 5.
    const QString levelCode = unit.key.mid(ContestKeyLength + 3, 2);
    const QString entryNumber = unit.key.mid(ContestKeyLength + 5, 3);
    // With no team record the unit has no rows, so AwardResults leaves it out and its rank number
    // is skipped.
    if (!data.FindRecord(core::Team, TeamKey(contestKey, levelCode, entryNumber)))
        return result;
    std::vector<std::pair<int, QString>> members;
    // Checks member slots 1..maxMembers and keeps only non-blank names with their slot number,
    // because the slot picks both the member letter and the Calc member-total field.
    for (int j = 1; j <= maxMembers; ++j) {
        const QString name = data.ReadField(core::Team, TeamField::memberName(j));
        if (!name.trimmed().isEmpty())
            members.emplace_back(j, name);
    }
    const QString county = data.ReadField(core::Team, TeamField::County);
    result.county = county.trimmed();
    result.countyName = result.county;
    // The Calc lookup is done once; if it fails, the member score cells stay empty, but the totals
    // line still comes from unit.totals.
    const bool calc = data.FindRecord(core::Calc, unit.key);
    for (const auto& [position, name] : members) {
        output::ResultRow row = EmptyRow();
        // Only the first member row carries the rank number.
        if (result.rows.empty())
            row.cells[RankColumn].text = QString::number(rank);
        row.cells[ContestantColumn].text = levelCode + QStringLiteral("  ") + entryNumber + MemberLetter(position);
        row.cells[NameColumn].text = name;
        row.cells[TeamColumn].text = county;
        if (calc)
            row.cells[ScoreColumn].text = data.ReadField(core::Calc, CalcField::memberTotal(position)).trimmed();
        result.rows.push_back(std::move(row));
    }
    // The last row is always the team totals line, and teamRows depends on this by printing every
    // row except the last as a member.
    output::ResultRow totals = EmptyRow();
    SetTotals(totals, unit);
    result.rows.push_back(std::move(totals));
    return result;
}

output::ResultUnit IndividualUnit(core::DataMaster& data, const QString& contestKey, int position, int rank,
                                  const RankedUnit& unit, const std::function<void()>& invalidLetter)
{
    output::ResultUnit result;
    // The member letter is the last character of a full-length calculation key; a shorter key
    // gives a null QChar, which goes through the same MemberIndex check.
    const QChar letter = unit.key.size() >= CalcKeyLength ? unit.key.at(CalcKeyLength - 1) : QChar();
    const int member = MemberIndex(letter);
    // An invalid letter calls the callback once for this unit and returns no rows, so the unit is
    // dropped.
    if (member < 1) {
        if (invalidLetter)
            invalidLetter();
        return result;
    }
    const QString levelCode = unit.key.mid(ContestKeyLength + 3, 2);
    const QString entryNumber = unit.key.mid(ContestKeyLength + 5, 3);
    output::ResultRow row = EmptyRow();
    // A missing team record leaves the name and team blank, but the row is still produced with its
    // rank and totals.
    if (data.FindRecord(core::Team, TeamKey(contestKey, levelCode, entryNumber))) {
        row.cells[NameColumn].text = data.ReadField(core::Team, TeamField::memberName(member));
        row.cells[TeamColumn].text = data.ReadField(core::Team, TeamField::County);
    }
    result.county = row.cells[TeamColumn].text.trimmed();
    result.countyName = result.county;
    row.cells[RankColumn].text = QString::number(rank);
    // Positions up to 7 put the level code and two spaces before the entry number; later positions
    // put five spaces there, the same width.
    row.cells[ContestantColumn].text =
        (position <= 7 ? levelCode + QStringLiteral("  ") : QStringLiteral("     ")) + entryNumber + letter;
    SetTotals(row, unit);
    result.rows.push_back(std::move(row));
    return result;
}

// Reads the member limit from the contest record and clamps it to 0..MaxMembers; a missing record
// or non-numeric text gives 0, and then TeamUnit lists only the totals line.
int MaxMembersOf(core::DataMaster& data, const QString& contestKey)
{
    if (!data.FindRecord(core::Cont, contestKey))
        return 0;
    return std::clamp(data.ReadField(core::Cont, ContField::MaxMembers).trimmed().toInt(), 0, MaxMembers);
}

// Prints each award's rows under its own header; m_award points at the award being printed, so the
// page-start hook can repeat that header.
class AwardResultsReport
{
public:
    explicit AwardResultsReport(ReportContext& context)
        : m_context(context), m_frame(context, ReportKind::AwardResults), m_grid(m_frame.grid())
    {
    }

    void run();

private:
    void header();
    // A new page, with the award's header again, unless the lines fit on this one.
    void ensureRoom(int lines);
    void teamRows(const output::ResultUnit& unit);
    void individualRow(const output::ResultUnit& unit);
    // The scoring total in bold and the three tie-breaker totals, on the counter's line.
    void totals(const output::ResultRow& row);

    ReportContext& m_context;
    // m_frame must stay declared before m_grid, because m_grid is bound to m_frame.grid() and
    // members are initialised in declaration order.
    ReportFrame m_frame;
    output::ReportGrid& m_grid;
    // Set to the current award's rows on each pass of run's loop; header() reads the award and
    // class lines through it.
    const AwardResultRows* m_award = nullptr;
    // The first body line, set by header(); teamRows uses it to decide whether a team block can
    // fit on one page.
    int m_bodyStart = 4;
};

// Empties Calc, builds the scores once, then installs hooks so every newPage prints the footer and
// then the current award's header. The first award's header is printed on the current page, and
// each later award starts a new page. The hooks are cleared before the final footer, so closing
// the report starts no further header.
void AwardResultsReport::run()
{
    core::DataMaster& data = m_context.data;
    // Calc is emptied before any award is processed, so ranks come only from calculations made in
    // this run.
    data.DeleteAllRecords(core::Calc, false);
    const ContestScores scores(data, m_context.contestKey);
    m_grid.onPageEnd = [this] { m_frame.footer(); };
    m_grid.onPageStart = [this] { header(); };

    bool first = true;
    for (const auto& [award, position] : AwardsInReportOrder(data, m_context.contestKey, m_context.selections.awards)) {
        const AwardResultRows rows = AwardResults(data, m_context.contestKey, award, position,
                                                  m_context.selections.ranks, scores, [] {
                                                      platform::Dialogs::error(
                                                          QStringLiteral("Current Contestant Letter NOT valid"));
                                                  });
        m_award = &rows;
        if (first)
            header();
        else
            m_grid.newPage();
        first = false;
        // Positions 1..3 are printed as team blocks and later positions as single contestant
        // lines, matching how AwardResults built the units.
        for (const output::ResultUnit& unit : rows.table.units) {
            if (position <= 3)
                teamRows(unit);
            else
                individualRow(unit);
        }
    }
    m_grid.onPageEnd = nullptr;
    m_grid.onPageStart = nullptr;
    m_frame.footer();
}

void AwardResultsReport::header()
{
    // With no award set, the header prints empty award fields and no class lines.
    const Award award = m_award ? m_award->award : Award();
    m_frame.title(m_frame.contestLine(award.type + QStringLiteral(" Award ") + award.number + QStringLiteral("  ") +
                                      award.name + QStringLiteral("  Results...")));
    m_frame.heading(0, QStringLiteral("Scoring Class(es):"));
    m_frame.heading(20, QStringLiteral("Tie 1 Class(es):"));
    m_frame.heading(40, QStringLiteral("Tie 2 Class(es):"));
    m_frame.heading(60, QStringLiteral("Tie 3 Class(es):"));
    static const std::array<QStringList, 4> none;
    const std::array<QStringList, 4>& classLines = m_award ? m_award->classLines : none;
    qsizetype rows = 0;
    for (const QStringList& lines : classLines)
        rows = std::max(rows, lines.size());
    rows = std::min<qsizetype>(rows, MaxHeaderClassLines);
    int line = 3;
    m_frame.bodyFont();
    for (qsizetype i = 0; i < rows; ++i, ++line)
        for (std::size_t k = 0; k < 4; ++k)
            if (i < classLines[k].size())
                m_grid.printAt(20 * static_cast<int>(k), line, classLines[k][i]);
    m_frame.heading(0, QStringLiteral("Rank"), line);
    m_frame.heading(8, QStringLiteral("Contestant"), line);
    m_frame.heading(18, QStringLiteral("Name"), line);
    m_frame.heading(38, QStringLiteral("Team"), line);
    m_frame.heading(48, QStringLiteral("Score"), line);
    m_frame.heading(58, QStringLiteral("Tie Breakers"), line);
    m_bodyStart = line + 2;
    m_frame.bodyFont();
    m_grid.setLine(m_bodyStart);
}

void AwardResultsReport::ensureRoom(int lines)
{
    // Past pageEnd a new page is started, and its start hook calls header(), which moves the line
    // back to m_bodyStart.
    if (m_grid.line() + lines > m_grid.pageEnd())
        m_grid.newPage();
}

void AwardResultsReport::teamRows(const output::ResultUnit& unit)
{
    if (unit.rows.empty())
        return;
    // A team stays on one page when a page can hold it.
    const int block = static_cast<int>(unit.rows.size());
    if (block <= m_grid.pageEnd() - m_bodyStart)
        ensureRoom(block);
    // Every row except the last is a member row.
    for (std::size_t i = 0; i + 1 < unit.rows.size(); ++i) {
        const std::vector<output::ResultCell>& cells = unit.rows[i].cells;
        ensureRoom(1);
        if (!cells[RankColumn].text.isEmpty())
            m_grid.printRight(2, cells[RankColumn].text);
        m_grid.print(8, cells[ContestantColumn].text);
        // The name is cut to 24 characters and the team to 14, so they stop before the next
        // column.
        m_grid.print(18, cells[NameColumn].text.left(24));
        m_grid.print(38, cells[TeamColumn].text.left(14));
        m_grid.printRight(52, cells[ScoreColumn].text);
        m_grid.setLine(m_grid.line() + 1);
    }
    ensureRoom(1);
    totals(unit.rows.back());
    // Moves two lines after the totals, which leaves a blank line between teams.
    m_grid.setLine(m_grid.line() + 2);
}

void AwardResultsReport::totals(const output::ResultRow& row)
{
    // The score is printed bold at size 10, then the body font is restored for the tie-breaker
    // totals.
    m_grid.setFont(10, true);
    m_grid.printRight(52, row.cells[ScoreColumn].text);
    m_frame.bodyFont();
    m_grid.printRight(60, row.cells[Tie1Column].text);
    m_grid.printRight(65, row.cells[Tie2Column].text);
    m_grid.printRight(70, row.cells[Tie3Column].text);
}

void AwardResultsReport::individualRow(const output::ResultUnit& unit)
{
    if (unit.rows.empty())
        return;
    const std::vector<output::ResultCell>& cells = unit.rows.front().cells;
    ensureRoom(1);
    m_grid.printRight(2, cells[RankColumn].text);
    m_grid.print(8, cells[ContestantColumn].text);
    m_grid.print(18, cells[NameColumn].text.left(24));
    m_grid.print(38, cells[TeamColumn].text.left(14));
    // The totals go on the same line as the contestant's name.
    totals(unit.rows.front());
    m_grid.setLine(m_grid.line() + 1);
}

} // namespace

// The outer loop runs over award types in processing order and the inner loop over the choices, so
// results are grouped by type and keep their chosen order within a type. A choice is kept only if
// its key starts with the contest key, the two characters after the contest key equal the type,
// and ReadAward succeeds. The choice is paired with the 1-based index of its type.
std::vector<std::pair<Award, int>> AwardsInReportOrder(core::DataMaster& data, const QString& contestKey,
                                                       const std::vector<AwardChoice>& choices)
{
    std::vector<std::pair<Award, int>> awards;
    const QStringList& types = AwardTypesProcessingOrder();
    for (int position = 1; position <= static_cast<int>(types.size()); ++position)
        for (const AwardChoice& choice : choices) {
            if (!choice.key.startsWith(contestKey) || choice.key.mid(ContestKeyLength, 2) != types[position - 1])
                continue;
            Award award;
            if (ReadAward(data, choice.key, award))
                awards.emplace_back(award, position);
        }
    return awards;
}

AwardResultRows AwardResults(core::DataMaster& data, const QString& contestKey, const Award& award, int position,
                             int ranks, const ContestScores& scores, const std::function<void()>& invalidLetter)
{
    AwardResultRows result;
    result.award = award;
    result.position = position;
    // ProcessAward fills Calc for this award before RankAward reads it back.
    ProcessAward(data, contestKey, award, &scores);
    const std::vector<RankedUnit> ranked = RankAward(data, contestKey, award);
    static const char* const labels[] = {"Scoring Class(es):", "Tie 1 Class(es):", "Tie 2 Class(es):",
                                         "Tie 3 Class(es):"};
    for (std::size_t k = 0; k < 4; ++k) {
        result.classLines[k] = ClassListCells(data, contestKey, award.classes[k]);
        // Blank class lines are removed, so both the header and the notes list only real classes.
        result.classLines[k].removeAll(QString());
        result.table.notes.push_back({QString::fromLatin1(labels[k]), result.classLines[k]});
    }
    output::ResultTable& table = result.table;
    table.title = award.type + QStringLiteral(" Award ") + award.number + QStringLiteral("  ") + award.name;
    table.columns = AwardColumns();
    const int maxMembers = MaxMembersOf(data, contestKey);
    // Limits the ranks to those available; a ranks value of 0 or less gives no units. r is the
    // unit's place in the ranked list, so a dropped unit leaves a gap in the rank numbers.
    const int count = std::min(ranks, static_cast<int>(ranked.size()));
    for (int r = 1; r <= count; ++r) {
        const RankedUnit& unit = ranked[static_cast<std::size_t>(r - 1)];
        output::ResultUnit rows = position <= 3 ? TeamUnit(data, contestKey, r, unit, maxMembers)
                                                : IndividualUnit(data, contestKey, position, r, unit, invalidLetter);
        if (!rows.rows.empty())
            table.units.push_back(std::move(rows));
    }
    return result;
}

output::ResultsDocument ContestResults(core::DataMaster& data, const QString& contestKey,
                                       const std::function<bool(int done, int count)>& step)
{
    output::ResultsDocument document;
    document.code = contestKey;
    document.nameOrder = output::NameOrder::FirstLast;
    if (data.FindRecord(core::Cont, contestKey)) {
        document.title = data.ReadField(core::Cont, ContField::Title);
        document.date = data.ReadField(core::Cont, ContField::Date);
    }
    std::vector<AwardChoice> all;
    // Each award line gives a key (its first AwardKeyLength characters) and a text (everything
    // after the two characters that follow the key).
    for (const QString& line : AwardLines(data, contestKey))
        all.push_back({line.left(AwardKeyLength), line.mid(AwardKeyLength + 2)});
    const std::vector<std::pair<Award, int>> awards = AwardsInReportOrder(data, contestKey, all);
    // Calc holds the calculations of the last run only.
    data.DeleteAllRecords(core::Calc, false);
    const ContestScores scores(data, contestKey);
    int done = 0;
    for (const auto& [award, position] : awards) {
        // A false return from step throws away the tables already built and returns an empty
        // document.
        if (step && !step(done, int(awards.size())))
            return output::ResultsDocument();
        ++done;
        // No invalidLetter callback is passed here, so a bad member letter drops its row without
        // any message; the int maximum takes every rank.
        AwardResultRows rows = AwardResults(data, contestKey, award, position, std::numeric_limits<int>::max(), scores);
        document.tables.push_back(std::move(rows.table));
    }
    return document;
}

void PrintAwardResults(ReportContext& context)
{
    // A temporary report object runs once and prints every selected award.
    AwardResultsReport(context).run();
}

} // namespace judging
