#pragma once

#include "output/publish/resulttable.h"

#include <QString>

#include <functional>
#include <map>

namespace output {

// Stands in for a PdfSheet while a report's own header and row functions draw one section, and
// keeps what they draw as a ResultTable: the texts of the headings line become the columns (by
// their grid column), every row's texts the cells under them, the lines below the headings the
// notes. So a published table holds exactly what the printed report prints.
class SheetRecorder
{
public:
    // `countyName` names a unit's county or group code.
    SheetRecorder(int headingsLine, std::function<QString(const QString&)> countyName);

    // What the report functions call on a sheet.
    void titleFont() { m_bold = true; }
    void headingFont() { m_bold = true; }
    void bodyFont() { m_bold = false; }
    void setFont(double, bool bold) { m_bold = bold; }
    void text(double column, double line, const QString& text);
    void row(double column, const QString& text);
    int nextRow(int lines = 1);
    QString pageStamp(const QString& label = QString()) const { return label; }
    // A published cell has room for the whole text that the printed column cuts.
    QString fitted(const QString& text, double) const { return text; }

    // A ranked unit (a contestant, a team) begins with the next row.
    void startUnit(const QString& county);

    // The table drawn so far, under the title.
    ResultTable table(const QString& title) const;

private:
    struct Cell
    {
        double column;
        ResultCell cell;
    };
    int m_headingsLine;
    std::function<QString(const QString&)> m_countyName;
    bool m_bold = false;
    std::map<double, QString> m_headings;
    std::map<double, QStringList> m_notes; // by line
    struct Unit
    {
        QString county;
        std::vector<std::vector<Cell>> rows;
    };
    std::vector<Unit> m_units;
};

} // namespace output
