#include "utilities/csvimport.h"

#include "core/datamaster.h"
#include "core/supporttables.h"
#include "platform/windows1252.h"

#include <QStringDecoder>

#include <csv.h>

namespace utilities {

namespace {

// Collects the parser's fields and rows, each row with the line it starts on.
struct Collector
{
    QList<QByteArray> fields;
    QList<std::pair<int, QList<QByteArray>>> rows;
    int line = 0;      // the line being fed
    int rowLine = 0;   // where the row being read started
};

void onField(void* s, size_t length, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (c->fields.isEmpty())
        c->rowLine = c->line;
    c->fields.append(s ? QByteArray(static_cast<const char*>(s), qsizetype(length)) : QByteArray());
}

void onRow(int, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (c->fields.isEmpty())
        return;
    c->rows.append({c->rowLine, c->fields});
    c->fields.clear();
}

QString normalHeader(const QString& text)
{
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

QString lineColumn(int line, int column, const QString& header)
{
    return QStringLiteral("Line ") + QString::number(line) + QStringLiteral(", column ") + QString::number(column) +
           (header.isEmpty() ? QString() : QStringLiteral(" (") + header + QStringLiteral(")")) + QStringLiteral(": ");
}

QString upperCode(const QString& text)
{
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
    return !text.isEmpty();
}

} // namespace

CsvFile ReadCsv(const QByteArray& input)
{
    CsvFile file;
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    const bool isUtf8 = !utf8.hasError();
    file.encoding = isUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    auto text = [isUtf8](const QByteArray& b) { return isUtf8 ? QString::fromUtf8(b) : platform::Windows1252::decode(b); };

    const QByteArray firstLine = bytes.left(bytes.indexOf('\n'));
    file.separator = firstLine.count(';') > firstLine.count(',') ? ';' : ',';

    Collector c;
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, static_cast<unsigned char>(file.separator));
    // Fed a line at a time, so each row knows the line it starts on; a quoted field may run on.
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        ++c.line;
        const size_t length = size_t(end - at);
        if (csv_parse(&parser, bytes.constData() + at, length, onField, onRow, &c) != length) {
            file.problems << lineColumn(c.line, int(c.fields.size()) + 1, QString()) +
                                 QStringLiteral("the quotes of this line do not match; the line was not read.");
            // Start again on the next line.
            csv_free(&parser);
            csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
            csv_set_delim(&parser, static_cast<unsigned char>(file.separator));
            c.fields.clear();
        }
        at = end;
    }
    if (csv_fini(&parser, onField, onRow, &c) != 0)
        file.problems << lineColumn(c.rowLine, int(c.fields.size()) + 1, QString()) +
                             QStringLiteral("a quoted field is not closed before the end of the file.");
    csv_free(&parser);

    for (qsizetype r = 0; r < c.rows.size(); ++r) {
        QStringList values;
        for (const QByteArray& b : c.rows[r].second)
            values << text(b);
        if (r == 0)
            file.header = values;
        else
            file.rows.append({c.rows[r].first, values});
    }
    return file;
}

int CsvTable(CsvTarget target)
{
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
            if (!key && isOneOf(n, {"code", "countycode", "county"}))
                column = core::ScouField::Code, caption = QStringLiteral("County code (key)"), key = true;
            else if (isOneOf(n, {"name", "countyname"}))
                column = core::ScouField::Name, caption = QStringLiteral("County name");
        } else {
            const bool members = target == CsvTarget::Members;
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
    if (!plan.refusal.isEmpty())
        return check;
    const int width = int(file.header.size());
    const bool people = plan.target != CsvTarget::Counties;
    for (const CsvRow& row : file.rows) {
        auto bad = [&](int column, const QString& what) {
            check.problems << lineColumn(row.line, column + 1, column < width ? file.header[column] : QString()) + what;
        };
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
        for (int c = 0; c < width && ok; ++c) {
            const int target = plan.columns[c];
            if (target == CsvPlan::Unused)
                continue;
            const QString value = row.values[c].trimmed();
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
        if (keyColumn < 0 && people) {
            if (county.size() != core::CountyCodeLength) {
                bad(countyColumn, QStringLiteral("[") + county + QStringLiteral("] is not a county code of three characters."));
                continue;
            }
            if (!allDigits(number) || number.size() > 4 || number.toInt() == 0) {
                bad(numberColumn, QStringLiteral("[") + number + QStringLiteral("] is not a number from 1 to 9999."));
                continue;
            }
            record.key = county + number.rightJustified(4, QLatin1Char('0'));
        } else if (people) {
            const QString k = record.key;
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
    load.problems = file.problems + check.problems;
    const int table = CsvTable(plan.target);
    core::DataMaster::Batch batch(data);
    for (const CsvRecord& r : check.records) {
        if (data.FindRecord(table, r.key))
            ++load.updated;
        else
            ++load.added;
        data.MergeRecord(table, r.key, r.fields);
    }
    batch.commit();
    return load;
}

QString CsvReport(const CsvLoad& load)
{
    QString text = QStringLiteral("Records added: ") + QString::number(load.added) + QStringLiteral("\rRecords updated: ") +
                   QString::number(load.updated);
    if (!load.problems.isEmpty())
        text += QStringLiteral("\r\rRows not loaded: ") + QString::number(load.problems.size()) + QStringLiteral("\r") +
                load.problems.join(QLatin1Char('\r'));
    return text;
}

} // namespace utilities
