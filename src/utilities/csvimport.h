#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace core {
class DataMaster;
}

namespace utilities {

// A spreadsheet export as read: its text encoding and separator found from the bytes, the
// header row, and every further row with the file lines it spans.
struct CsvRow
{
    int line = 0;     // where the row starts
    int lastLine = 0; // where it ends: later than `line` when a quoted value holds a line break
    QStringList values;
};
enum class CsvEncoding { Detect, Utf8, Windows1252 };
struct CsvFile
{
    QString encoding;          // "UTF-8" or "Windows-1252"
    QString otherEncoding;     // the one the file could also be read as; empty for plain ASCII
    char separator = ',';      // ',' or ';'
    QStringList header;
    QList<CsvRow> rows;
    QStringList problems;      // rows the reader could not take (bad quoting, bytes not of the encoding)
};
// Detect takes UTF-8 whenever the file holds a valid multi-byte UTF-8 character or no byte
// outside ASCII, so a few stray bytes cost only their own rows; otherwise Windows-1252.
CsvFile ReadCsv(const QByteArray& bytes, CsvEncoding encoding = CsvEncoding::Detect);

// What a spreadsheet can be loaded into.
enum class CsvTarget { Members, Leaders, Counties };
int CsvTable(CsvTarget target); // Smid, Slid, Scou

// What each column of the header is taken as: a field of the table, a part of the key, or
// nothing. The key is one column, or a county column and a number column together.
struct CsvPlan
{
    static constexpr int Unused = -1, CountyPart = -2, NumberPart = -3;
    CsvTarget target = CsvTarget::Members;
    QList<int> columns;   // per column: a field index of the table, or one of the above
    QStringList captions; // per column: what it is taken as, for the preview
    QString refusal;      // set when the header names no key: nothing can be loaded
};
CsvPlan PlanCsv(const CsvFile& file, CsvTarget target);

// The rows that can be written, and a line for every row that cannot, naming its line and column.
struct CsvRecord
{
    int line = 0;
    QString key;
    std::vector<std::pair<int, QString>> fields;
};
struct CsvCheck
{
    QList<CsvRecord> records;
    QStringList problems;
};
CsvCheck CheckCsv(const CsvFile& file, const CsvPlan& plan);

struct CsvLoad
{
    int added = 0;
    int updated = 0;
    QStringList problems; // rows not written, and lines not read
};
// Writes every good row: the record of its key is found or added and the named columns'
// fields written; fields without a column keep what they hold. Bad rows are not written.
CsvLoad LoadCsv(core::DataMaster& data, const CsvFile& file, const CsvPlan& plan);

QString CsvReport(const CsvLoad& load);

} // namespace utilities
