/*
 * Reads a CSV file's bytes into a header, rows and problem messages, then matches the header to a
 * target table's fields, checks each row and merges the records into the data. ReadCsv picks the
 * text encoding and separator, feeds the libcsv parser one line at a time through the Collector
 * callbacks and refuses rows that a runaway quote seems to have swallowed. PlanCsv turns each
 * header into a target column or Unused, and can refuse the whole file. CheckCsv turns rows into
 * keyed records, and LoadCsv runs it and merges the results in one batch. CsvReport writes the
 * counts and problems as text.
 */
#include "utilities/csvimport.h"

#include "core/datamaster.h"
#include "core/supporttables.h"
#include "platform/windows1252.h"

#include <QStringDecoder>

#include <algorithm>

#include <csv.h>

namespace utilities {

namespace {

// Collects the parser's fields and rows, each row with the lines it spans.
struct Collector
{
    // Fields of the row being parsed; onRow moves them into rows and clears the list.
    QList<QByteArray> fields;
    struct Row
    {
        // The first and last line the row spans, numbered from 1. They differ only when a quoted
        // value holds a line break.
        int line, lastLine;
        QList<QByteArray> fields;
    };
    QList<Row> rows;
    int line = 0;     // the line being fed
    int rowStart = 0; // the line the row being read started on
};

// A null pointer from the parser gives an empty field.
void onField(void* s, size_t length, void* data)
{
    auto* c = static_cast<Collector*>(data);
    c->fields.append(s ? QByteArray(static_cast<const char*>(s), qsizetype(length)) : QByteArray());
}

// A row with no fields is not recorded, and its fields, being none, need no clearing.
void onRow(int, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (c->fields.isEmpty())
        return;
    // The row ends on the line being fed, which becomes its last line.
    c->rows.append({c->rowStart, c->line, c->fields});
    c->fields.clear();
}

// Counts the valid multi-byte UTF-8 characters and the bytes that cannot be UTF-8.
std::pair<int, int> utf8Evidence(const QByteArray& bytes)
{
    // A byte of 0x80 or above that does not start a well-formed sequence counts once as invalid.
    // Scanning then moves on by one byte, so each stray byte is counted.
    int valid = 0, invalid = 0;
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar lead = b[i];
        // The lead byte decides how many continuation bytes follow. Bytes with no place as a lead
        // give -1 and are counted invalid.
        int more = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                                                                       : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
        // A sequence cut off by the end of the data is invalid.
        bool ok = more >= 0 && i + more < n;
        for (int k = 1; ok && k <= more; ++k)
            ok = (b[i + k] & 0xC0) == 0x80;
        // Overlong forms, surrogates and code points past U+10FFFF.
        if (ok && more == 2)
            ok = !(lead == 0xE0 && b[i + 1] < 0xA0) && !(lead == 0xED && b[i + 1] >= 0xA0);
        if (ok && more == 3)
            ok = !(lead == 0xF0 && b[i + 1] < 0x90) && !(lead == 0xF4 && b[i + 1] >= 0x90);
        if (!ok) {
            ++invalid;
            ++i;
        } else {
            // Plain ASCII bytes count as neither kind of evidence. A file of ASCII alone therefore
            // gives {0, 0}.
            valid += more > 0;
            i += 1 + more;
        }
    }
    return {valid, invalid};
}

// The fields of one line read on its own, forgiving a quote where it does not belong.
int looseFieldCount(QByteArrayView line, char separator)
{
    // One more than the number of separators outside quotes. For example, a,"b,c",d gives 3, and
    // a,b"c,d also gives 3 because a quote after the start of a field is plain text.
    int fields = 1;
    bool quoted = false, fieldStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            // A doubled quote inside a quoted field is an escaped quote and does not close the
            // field.
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"')
                ++i;
            else if (ch == '"')
                quoted = false;
        } else if (ch == separator) {
            ++fields, fieldStart = true;
            continue;
        } else if (ch == '"' && fieldStart) {
            quoted = true;
        }
        fieldStart = false;
    }
    return fields;
}

QString linesOf(int line, int lastLine)
{
    if (lastLine > line)
        return QStringLiteral("Lines ") + QString::number(line) + QLatin1Char('-') + QString::number(lastLine);
    return QStringLiteral("Line ") + QString::number(line);
}

// A quote opened on `line` that took in the lines up to `lastLine`: what it did, then that none
// of those lines was loaded, and where to look when the line is worth naming again.
QString runawayQuote(int line, int lastLine, const QString& what, bool checkLine)
{
    return linesOf(line, lastLine) + QStringLiteral(": a quote opened on line ") + QString::number(line) +
           QLatin1Char(' ') + what + QStringLiteral("; these lines were not loaded.") +
           (checkLine ? QStringLiteral(" Check the quotes of line ") + QString::number(line) + QLatin1Char('.') : QString());
}

QString normalHeader(const QString& text)
{
    // Keeps only letters and digits, in lower case. For example, "Last Name" and "last-name" both
    // give "lastname".
    QString n;
    for (QChar ch : text)
        if (ch.isLetterOrNumber())
            n += ch.toLower();
    return n;
}

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

QString lineColumn(int line, int lastLine, int column, const QString& header)
{
    return linesOf(line, lastLine) + QStringLiteral(", column ") + QString::number(column) +
           (header.isEmpty() ? QString() : QStringLiteral(" (") + header + QStringLiteral(")")) + QStringLiteral(": ");
}

QString upperCode(const QString& text)
{
    // Only ASCII a to z are raised; other letters stay as they are. For example, "abc" gives
    // "ABC".
    QString out = text;
    for (QChar& ch : out)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    return out;
}

bool allDigits(const QString& text)
{
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    // Only ASCII digits count, and an empty text is never all digits.
    return !text.isEmpty();
}

} // namespace

CsvFile ReadCsv(const QByteArray& input, CsvEncoding encoding)
{
    CsvFile file;
    QByteArray bytes = input;
    // A file saved twice with a byte order mark may carry two; none of them is text.
    while (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Counted after the marks are removed, so the three mark bytes are not taken as evidence for
    // UTF-8.
    const auto [valid, invalid] = utf8Evidence(bytes);
    bool isUtf8 = encoding == CsvEncoding::Utf8;
    if (encoding == CsvEncoding::Detect)
        isUtf8 = invalid == 0 || valid > 0;
    const QString utf8Name = QStringLiteral("UTF-8"), ansiName = QStringLiteral("Windows-1252");
    file.encoding = isUtf8 ? utf8Name : ansiName;
    // The other encoding is offered only when the file has non-ASCII bytes; for pure ASCII the
    // choice makes no difference.
    if (valid > 0 || invalid > 0)
        file.otherEncoding = isUtf8 ? ansiName : utf8Name;

    const QByteArray firstLine = bytes.left(bytes.indexOf('\n'));
    // Whichever of ';' and ',' appears more often on the first line wins, and a tie gives ','.
    file.separator = firstLine.count(';') > firstLine.count(',') ? ';' : ',';

    // The problems are gathered with their starting lines and sorted at the end, because refused
    // rows are found in a later pass than parse errors.
    QList<std::pair<int, QString>> problems; // by the line the row starts on
    Collector c;
    csv_parser parser;
    // STRICT makes a stray quote an error instead of accepting it; STRICT_FINI makes an unclosed
    // quote at the end of the file an error in csv_fini.
    auto start = [&] {
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser, static_cast<unsigned char>(file.separator));
    };
    start();
    // Fed a line at a time, so each row knows the line it starts on; a quoted field may run on.
    // A line ends as an editor ends it: at a line feed, or at a carriage return without one.
    qsizetype at = 0;
    // lineStarts[n] is the byte offset where line n starts, and the entry after the last line is
    // the end of the data. Slot 0 is unused.
    QList<qsizetype> lineStarts{0, 0}; // by line number, from 1
    while (at < bytes.size()) {
        qsizetype end = at;
        // A carriage return followed by a line feed does not end the line there; the line feed
        // that follows does.
        while (end < bytes.size() && bytes[end] != '\n' && !(bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] != '\n'))
            ++end;
        // The line's terminator is included, so the parser sees each line break.
        end = qMin(end + 1, bytes.size());
        ++c.line;
        lineStarts.append(end);
        if (parser.pstate == 0) // libcsv's ROW_NOT_BEGUN: the next row starts here at the earliest
            c.rowStart = c.line;
        const size_t length = size_t(end - at);
        // The parser consumed less than the whole line, which means it hit an error inside this
        // line.
        if (csv_parse(&parser, bytes.constData() + at, length, onField, onRow, &c) != length) {
            // The error lies in a row that began on this line, so only this line is lost.
            // Otherwise a quote opened on an earlier line has run on, and every line from rowStart
            // is lost.
            if (c.rowStart == c.line)
                problems.append({c.line, lineColumn(c.line, c.line, int(c.fields.size()) + 1, QString()) +
                                             QStringLiteral("the quotes of this line do not match; the line was not read.")});
            else
                problems.append({c.rowStart, runawayQuote(c.rowStart, c.line,
                                                          QStringLiteral("does not close where a value ends"), true)});
            // Start again on the next line.
            csv_free(&parser);
            // A fresh parser starts in its not-begun state, so the next line opens a new row.
            start();
            c.fields.clear();
        }
        at = end;
    }
    // Flushes a last row that has no line break after it. It fails only when a quote is still
    // open.
    if (csv_fini(&parser, onField, onRow, &c) != 0) {
        if (c.rowStart == c.line)
            problems.append({c.line, lineColumn(c.rowStart, c.line, int(c.fields.size()) + 1, QString()) +
                                         QStringLiteral("a quoted field is not closed before the end of the file.")});
        else
            problems.append({c.rowStart, runawayQuote(c.rowStart, c.line,
                                                      QStringLiteral("is not closed before the end of the file"), false)});
    }
    csv_free(&parser);

    // A quote left open takes the lines after it into one value until the next quote. When one
    // of those lines is a whole row by itself, the value is far more likely such a runaway than
    // a true line break: the row is refused rather than loaded with the rows it took.
    const int width = c.rows.isEmpty() ? 0 : int(c.rows.first().fields.size());
    // Row 0 is the header and is never tested. Each continuation line of a multi-line row is
    // looked at with its line break removed.
    auto swallowsRows = [&](const Collector::Row& row) {
        for (int line = row.line + 1; line <= row.lastLine && line + 1 < lineStarts.size(); ++line) {
            QByteArrayView text(bytes.constData() + lineStarts[line], lineStarts[line + 1] - lineStarts[line]);
            while (!text.isEmpty() && (text.back() == '\n' || text.back() == '\r'))
                text.chop(1);
            // Read as a line of its own, or by its separators alone: the damaged quote may be
            // any one of them.
            if (looseFieldCount(text, file.separator) == width || text.count(file.separator) + 1 >= width)
                return true;
        }
        return false;
    };

    for (qsizetype r = 0; r < c.rows.size(); ++r) {
        const Collector::Row& row = c.rows[r];
        if (r > 0 && row.lastLine > row.line && swallowsRows(row)) {
            problems.append({row.line, runawayQuote(row.line, row.lastLine,
                                                    QStringLiteral("takes in lines that look like rows of their own"),
                                                    true)});
            continue;
        }
        QStringList values;
        bool readable = true;
        for (const QByteArray& b : row.fields) {
            if (!isUtf8) {
                values << platform::Windows1252::decode(b);
                continue;
            }
            // A stateless decoder is made for each field, so an error is tied to that field and
            // one bad field makes the whole row unreadable.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            values << utf8.decode(b);
            readable = readable && !utf8.hasError();
        }
        if (!readable)
            problems.append({row.line, linesOf(row.line, row.lastLine) +
                                           QString(r == 0 ? QStringLiteral(": the header is not valid UTF-8 text; a column "
                                                                           "it names may not be recognised.")
                                                          : QStringLiteral(": not valid UTF-8 text; the row was not loaded.")) +
                                           QStringLiteral(" If the whole file was saved as Windows-1252, read it as "
                                                          "Windows-1252.")});
        // The header is kept even when it is unreadable, with its values as decoded. A data row is
        // kept only if every field decoded.
        if (r == 0)
            file.header = values;
        else if (readable)
            file.rows.append({row.line, row.lastLine, values});
    }
    // A stable sort keeps messages that start on the same line in the order they were found.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : problems)
        file.problems << p.second;
    return file;
}

int CsvTable(CsvTarget target)
{
    // Any target other than Members or Leaders falls through to the county table.
    switch (target) {
    case CsvTarget::Members:
        return core::Smid;
    case CsvTarget::Leaders:
        return core::Slid;
    case CsvTarget::Counties:
        break;
    }
    return core::Scou;
}

CsvPlan PlanCsv(const CsvFile& file, CsvTarget target)
{
    CsvPlan plan;
    plan.target = target;
    bool key = false, county = false, number = false;
    for (const QString& header : file.header) {
        const QString n = normalHeader(header);
        int column = CsvPlan::Unused;
        QString caption;
        if (target == CsvTarget::Counties) {
            // Only the first column that matches a key name becomes the key. A later column with
            // one of those names is left Unused.
            if (!key && isOneOf(n, {"code", "countycode", "county"}))
                column = core::ScouField::Code, caption = QStringLiteral("County code (key)"), key = true;
            else if (isOneOf(n, {"name", "countyname"}))
                column = core::ScouField::Name, caption = QStringLiteral("County name");
        } else {
            const bool members = target == CsvTarget::Members;
            // Column 0 stands for the record key; CheckCsv tests for 0 to take the key.
            if (!key && isOneOf(n, {"key", "memberkey", "memberid", "leaderkey", "leaderid", "id"}))
                column = 0, caption = QStringLiteral("Key"), key = true;
            else if (!county && isOneOf(n, {"county", "countycode"}))
                column = CsvPlan::CountyPart, caption = QStringLiteral("County code (key)"), county = true;
            else if (!number && isOneOf(n, {"number", "membernumber", "leadernumber", "no"}))
                column = CsvPlan::NumberPart, caption = QStringLiteral("Number (key)"), number = true;
            else if (isOneOf(n, {"lastname", "last", "surname", "familyname"}))
                column = core::SmidField::LastName, caption = QStringLiteral("Last name");
            else if (isOneOf(n, {"firstname", "first", "givenname"}))
                column = core::SmidField::FirstName, caption = QStringLiteral("First name");
            else if (isOneOf(n, {"middleinitial", "middle", "mi", "initial"}))
                column = core::SmidField::MiddleInitial, caption = QStringLiteral("Middle initial");
            else if (members && n == QLatin1String("age"))
                column = core::SmidField::Age, caption = QStringLiteral("Age");
            else if (members && n == QLatin1String("grade"))
                column = core::SmidField::Grade, caption = QStringLiteral("Grade");
        }
        plan.columns << column;
        plan.captions << (column == CsvPlan::Unused ? QStringLiteral("(not loaded)") : caption);
    }
    // A person's key can come from a Key column or from County and Number together; one of the two
    // alone is not enough.
    if (target == CsvTarget::Counties ? !key : !(key || (county && number)))
        plan.refusal = target == CsvTarget::Counties
                           ? QStringLiteral("The header row names no county code column (\"Code\" or \"County\"); nothing can be "
                                            "loaded.")
                           : QStringLiteral("The header row names no key column (\"Key\", or \"County\" and \"Number\"); "
                                            "nothing can be loaded.");
    return plan;
}

CsvCheck CheckCsv(const CsvFile& file, const CsvPlan& plan)
{
    CsvCheck check;
    // A refused plan yields no records and no problems; LoadCsv reports the refusal itself.
    if (!plan.refusal.isEmpty())
        return check;
    const int width = int(file.header.size());
    const bool people = plan.target != CsvTarget::Counties;
    for (const CsvRow& row : file.rows) {
        auto bad = [&](int column, const QString& what) {
            check.problems << lineColumn(row.line, row.lastLine, column + 1, column < width ? file.header[column] : QString()) +
                                  what;
        };
        // A row with the wrong number of values is reported at the first missing or extra column.
        // For example, header 5 and row 3 give column 3, shown as "column 4" with header[3] as its
        // name.
        if (row.values.size() != width) {
            const int column = int(qMin(row.values.size(), qsizetype(width)));
            bad(column, row.values.size() > width
                            ? QString(QStringLiteral("the row has ") + QString::number(row.values.size()) +
                                  QStringLiteral(" columns, the header ") + QString::number(width) + QStringLiteral("."))
                            : QString(QStringLiteral("the row ends here; the header names ") + QString::number(width) +
                                      QStringLiteral(" columns.")));
            continue;
        }
        CsvRecord record;
        record.line = row.line;
        QString county, number;
        int countyColumn = -1, numberColumn = -1, keyColumn = -1;
        bool ok = true;
        // Checking stops at the first bad value, so each row reports at most one problem.
        for (int c = 0; c < width && ok; ++c) {
            const int target = plan.columns[c];
            if (target == CsvPlan::Unused)
                continue;
            const QString value = row.values[c].trimmed();
            // The value must fit Windows-1252 because the tables' backup file keeps text in that
            // encoding.
            if (!platform::Windows1252::canEncode(value)) {
                bad(c, QStringLiteral("the characters [") + platform::Windows1252::unencodable(value) +
                           QStringLiteral("] cannot be kept in the tables' backup file."));
                ok = false;
            } else if (target == CsvPlan::CountyPart) {
                county = upperCode(value), countyColumn = c;
            } else if (target == CsvPlan::NumberPart) {
                number = value, numberColumn = c;
            } else if (target == 0) {
                record.key = upperCode(value), keyColumn = c;
            } else if (people && target == core::SmidField::Age && !value.isEmpty() && !allDigits(value)) {
                bad(c, QStringLiteral("[") + value + QStringLiteral("] is not an age in whole years."));
                ok = false;
            } else {
                record.fields.emplace_back(target, value);
            }
        }
        if (!ok)
            continue;
        // A Key column, when present, wins over County and Number.
        if (keyColumn < 0 && people) {
            if (county.size() != core::CountyCodeLength) {
                bad(countyColumn, QStringLiteral("[") + county + QStringLiteral("] is not a county code of three characters."));
                continue;
            }
            // For example, "42" passes and becomes "0042", while "0", "12345" and "4a" are
            // refused.
            if (!allDigits(number) || number.size() > 4 || number.toInt() == 0) {
                bad(numberColumn, QStringLiteral("[") + number + QStringLiteral("] is not a number from 1 to 9999."));
                continue;
            }
            // For example, county "abc" and number "42" give the key "ABC0042".
            record.key = county + number.rightJustified(4, QLatin1Char('0'));
        } else if (people) {
            const QString k = record.key;
            // The part after the three-character county code must be all digits.
            if (k.size() != core::PersonKeyLength || !allDigits(k.mid(core::CountyCodeLength))) {
                bad(keyColumn, QStringLiteral("[") + k +
                                   QStringLiteral("] is not a key of a county code of three characters and four digits."));
                continue;
            }
        } else if (record.key.size() != core::CountyCodeLength) {
            bad(keyColumn, QStringLiteral("[") + record.key + QStringLiteral("] is not a county code of three characters."));
            continue;
        }
        check.records.append(record);
    }
    return check;
}

CsvLoad LoadCsv(core::DataMaster& data, const CsvFile& file, const CsvPlan& plan)
{
    CsvLoad load;
    if (!plan.refusal.isEmpty()) {
        load.problems << plan.refusal;
        return load;
    }
    const CsvCheck check = CheckCsv(file, plan);
    // The problems from reading the file come first, then those found by checking.
    load.problems = file.problems + check.problems;
    const int table = CsvTable(plan.target);
    core::DataMaster::Batch batch(data);
    for (const CsvRecord& r : check.records) {
        // Whether a record is counted as added or updated depends on whether it exists just before
        // its merge.
        if (data.FindRecord(table, r.key))
            ++load.updated;
        else
            ++load.added;
        // The merge writes only the fields the plan mapped, so columns marked "(not loaded)" leave
        // the stored values as they are.
        data.MergeRecord(table, r.key, r.fields);
    }
    // Every merge of the load lands in the one batch that is committed here.
    batch.commit();
    return load;
}

QString CsvReport(const CsvLoad& load)
{
    // Lines are separated by carriage returns, with a blank line before the list of rows not
    // loaded.
    QString text = QStringLiteral("Records added: ") + QString::number(load.added) + QStringLiteral("\rRecords updated: ") +
                   QString::number(load.updated);
    if (!load.problems.isEmpty())
        text += QStringLiteral("\r\rRows not loaded: ") + QString::number(load.problems.size()) + QStringLiteral("\r") +
                load.problems.join(QLatin1Char('\r'));
    return text;
}

} // namespace utilities
