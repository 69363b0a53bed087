#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace output {

// The rows of one award as its printed report holds them, line for line: what the award reports
// print and what "Publish Results..." writes to the page, the CSV files and the county packets.

struct ResultCell
{
    QString text; // as printed; empty where the report prints nothing
    bool bold = false;
};

// One printed line: a cell per column of the table.
struct ResultRow
{
    std::vector<ResultCell> cells;
};

// What a ranked unit's rows are filtered, sorted and sent to a county by: one contestant, or a
// team with its members and its total line.
struct ResultUnit
{
    std::vector<ResultRow> rows;
    QString county;     // the county text or county/group code the unit belongs to
    QString countyName; // as a county agent knows it (the code when no name is known)
};

// What a column holds decides how the page filters and sorts it and what the name options touch.
enum class ColumnRole { Rank, Contestant, Name, County, Number, Text };

struct ResultColumn
{
    QString heading;
    ColumnRole role = ColumnRole::Text;
    QString description; // a legend's words for a short heading ("1" is "Prone")
};

// Lines printed above or below the rows: class lists, legends.
struct ResultNote
{
    QString label;
    QStringList lines;
};

struct ResultTable
{
    QString title; // the award as the report's title names it
    std::vector<ResultNote> notes;
    std::vector<ResultColumn> columns;
    std::vector<ResultUnit> units;

    int columnOf(ColumnRole role) const
    {
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].role == role)
                return int(c);
        return -1;
    }
};

// How the stored names are written: "Last, First M" (picked from the member lists) and typed
// "First Last" in judging, "Last First M" in shooting.
enum class NameOrder { FirstLast, LastFirst };

// A contest's or match's results as a whole.
struct ResultsDocument
{
    QString code;  // the contest or match key; the default folder's name
    QString title; // contest or match title
    QString date;
    NameOrder nameOrder = NameOrder::FirstLast;
    std::vector<ResultTable> tables;
};

} // namespace output
