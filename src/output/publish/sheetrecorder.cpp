/*
 * Records what a report's header and row functions draw on a sheet and rebuilds it as a
 * ResultTable. text() keeps the headings line's texts by grid column and the texts of later lines
 * as notes. startUnit, nextRow and row build units of rows, each row a list of positioned cells
 * that are bold or not by the last font call. table() makes one column of every distinct position,
 * puts each cell under its position, marks all-integer text columns as numbers and gives headings
 * their legend words. A row() before any startUnit or nextRow opens an unnamed unit and its first
 * row.
 */
#include "output/publish/sheetrecorder.h"

#include <QRegularExpression>

#include <set>

namespace output {

namespace {

// Strips surrounding spaces and one trailing colon, so " Rank: " gives "Rank". Both the role test
// and the legend match use this form.
QString Plain(QString heading)
{
    heading = heading.trimmed();
    if (heading.endsWith(QLatin1Char(':')))
        heading.chop(1);
    return heading;
}

// Compared without regard to case, so "ID" and "Contestant" give Contestant and "Team" gives
// County. Anything else, an empty heading too, stays Text until table() may make it Number.
ColumnRole RoleOf(const QString& heading)
{
    const QString h = heading.toLower();
    if (h == QLatin1String("rank"))
        return ColumnRole::Rank;
    if (h == QLatin1String("id") || h == QLatin1String("contestant"))
        return ColumnRole::Contestant;
    if (h == QLatin1String("name"))
        return ColumnRole::Name;
    if (h == QLatin1String("county") || h == QLatin1String("team"))
        return ColumnRole::County;
    return ColumnRole::Text;
}

} // namespace

SheetRecorder::SheetRecorder(int headingsLine, std::function<QString(const QString&)> countyName)
    : m_headingsLine(headingsLine), m_countyName(std::move(countyName))
{
}

// A second text at the same column of the headings line replaces the first one. Empty texts below
// the headings are dropped.
void SheetRecorder::text(double column, double line, const QString& text)
{
    // Line 0 is the title and the lines above the headings the page stamp and captions: the
    // table has its own title.
    if (line == m_headingsLine)
        m_headings[column] = text;
    else if (line > m_headingsLine && !text.isEmpty())
        m_notes[line] << text;
}

void SheetRecorder::startUnit(const QString& county)
{
    // The unit starts with no rows; its first row comes from the next nextRow() or row().
    m_units.push_back({county, {}});
}

// Whatever `lines` is, exactly one recorded row is opened, so nextRow(2) and nextRow() each add
// one row. The count is handed back unchanged.
int SheetRecorder::nextRow(int lines)
{
    if (m_units.empty())
        startUnit(QString());
    m_units.back().rows.emplace_back();
    return lines;
}

// Two cells at the same position in one row are both kept; table() assigns them in order, so the
// later one wins.
void SheetRecorder::row(double column, const QString& text)
{
    if (m_units.empty() || m_units.back().rows.empty())
        nextRow();
    m_units.back().rows.back().push_back({column, {text, m_bold}});
}

ResultTable SheetRecorder::table(const QString& title) const
{
    ResultTable table;
    table.title = title;
    // Columns where a heading stands, and where a row prints without one.
    std::set<double> positions;
    for (const auto& [column, heading] : m_headings)
        positions.insert(column);
    for (const Unit& unit : m_units)
        for (const auto& row : unit.rows)
            for (const Cell& cell : row)
                positions.insert(cell.column);
    // The set is sorted, so columns run left to right by position. Headings at 1 and 4 and a
    // headingless cell at 2.5 give columns 0, 1 and 2, the middle one with an empty heading.
    std::map<double, std::size_t> index;
    for (double column : positions) {
        index[column] = table.columns.size();
        const auto heading = m_headings.find(column);
        ResultColumn c;
        c.heading = heading == m_headings.end() ? QString() : Plain(heading->second);
        c.role = RoleOf(c.heading);
        table.columns.push_back(c);
    }
    for (const Unit& unit : m_units) {
        ResultUnit u;
        u.county = unit.county;
        // Without a naming function, the code itself serves as the county name.
        u.countyName = m_countyName ? m_countyName(unit.county) : unit.county;
        for (const auto& cells : unit.rows) {
            ResultRow row;
            // Each row gets one cell per column, so a column a row does not print stays an empty,
            // non-bold cell.
            row.cells.resize(table.columns.size());
            for (const Cell& cell : cells)
                row.cells[index[cell.column]] = cell.cell;
            u.rows.push_back(std::move(row));
        }
        table.units.push_back(std::move(u));
    }
    // Columns of figures sort as numbers.
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    // Only Text columns are tested. Every non-empty cell must be a whole number such as "-3" or
    // "42"; one "12.5" keeps the column Text. A column with no texts at all becomes Number only
    // when it has a heading.
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].role != ColumnRole::Text)
            continue;
        bool figures = true, any = false;
        for (const ResultUnit& unit : table.units)
            for (const ResultRow& row : unit.rows) {
                const QString& t = row.cells[c].text;
                if (t.isEmpty())
                    continue;
                any = true;
                figures = figures && number.match(t).hasMatch();
            }
        if (figures && (any || !table.columns[c].heading.isEmpty()))
            table.columns[c].role = ColumnRole::Number;
    }
    // The legend explains short headings: "1: Prone", "E2 - Air Pistol".
    for (const auto& [line, texts] : m_notes) {
        // "E2 - Air Pistol" matches the heading "E2"; mid(4) gives " Air Pistol", which the trim
        // turns into "Air Pistol". An item can set the description of more than one column.
        for (const QString& item : texts) {
            for (ResultColumn& c : table.columns)
                if (!c.heading.isEmpty() && (item.startsWith(c.heading + QStringLiteral(": ")) ||
                                             item.startsWith(c.heading + QStringLiteral(" - "))))
                    c.description = item.mid(c.heading.size() + 2).trimmed();
            // The legend stays readable beside the rows as well, as the report prints it.
            if (table.notes.empty())
                table.notes.push_back({});
            // Every line below the headings goes into one note with an empty label, in line order,
            // because m_notes is keyed by line.
            table.notes.front().lines << item;
        }
    }
    return table;
}

} // namespace output
