/*
 * Tests the CSV import from raw bytes to table fields. ReadCsv detects the encoding and splits
 * rows with the lines they start on, PlanCsv maps the header to a target, and CheckCsv or LoadCsv
 * validates and writes the records. Fixed examples pin exact problem messages, line numbers,
 * encodings and stored values. A seeded fuzz part builds random member files, damages each with
 * one kind of edit and tallies how every original row fared. Every test that loads records builds
 * its own Fixture, so it starts from empty Smid, Slid and Scou tables.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "platform/windows1252.h"
#include "testenv.h"
#include "utilities/csvimport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace utilities;

// Registers CsvEncoding with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(utilities::CsvEncoding)

namespace {

// Members are initialized in declaration order and each needs the one above it: paths come from
// env, program is built on paths, and data refers into program. Reordering the fields would use
// one before it exists.
struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();

    Fixture()
    {
        // The startup sequence runs before the tables are emptied. The three tables cleared are
        // the ones these tests load into, so added counts and RecordCount cover only the current
        // test's rows.
        program.RunStartupSequence();
        for (int t : {core::Smid, core::Slid, core::Scou})
            data.DeleteAllRecords(t, false);
    }
    // Runs read, plan and load on raw bytes with the encoding detected. The target defaults to
    // members, which most cases use.
    CsvLoad load(const QByteArray& bytes, CsvTarget target = CsvTarget::Members)
    {
        const CsvFile file = ReadCsv(bytes);
        return LoadCsv(data, file, PlanCsv(file, target));
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
};


// Random member files as spreadsheets write them, and the damage a transfer or an editor does
// to them. Each original row is followed through the edits by its bytes, so the check can tell
// for every one whether it went in exactly, was named by the line it starts on, or neither.
namespace fuzz {

// One generated row: the values it was written from and the byte span [start, end) of its line,
// line ending included. touched marks that an edit overlapped the span. gone marks that truncation
// cut off its start; from then on edits no longer move it.
struct Row
{
    QStringList values; // key, last, first, middle initial, age, grade
    qsizetype start = 0, end = 0;
    bool touched = false, gone = false;
};

// The whole file's bytes plus its row spans. Every change to bytes must go through edit or
// truncate so the spans and body stay aligned with the bytes.
struct File
{
    QByteArray bytes;
    bool utf8 = true;
    qsizetype body = 0; // where the rows after the header begin
    QList<Row> rows;

    // Spans wholly after the change shift by its net size, and spans it hits widen or shrink. A
    // removal hits a row when the ranges intersect; an insertion hits when it falls inside the
    // span, so one exactly at a row's end belongs to the next row. Example: for row [10,20),
    // inserting 1 byte at 15 touches it and gives [10,21), while inserting at 5 gives an untouched
    // [11,21).
    void edit(qsizetype at, qsizetype removed, const QByteArray& inserted)
    {
        bytes.replace(at, removed, inserted);
        const qsizetype delta = inserted.size() - removed;
        for (Row& r : rows) {
            if (r.gone)
                continue;
            const bool overlaps = removed ? at < r.end && at + removed > r.start : at >= r.start && at < r.end;
            r.touched = r.touched || overlaps;
            if (at < r.start && at + removed <= r.start) {
                r.start += delta, r.end += delta;
            } else if (overlaps) {
                // A removal that begins before the row pulls its start back to the cut, and the
                // end moves by the net change but never below the start. Example: for [10,20),
                // removing 4 bytes at 8 gives [8,16).
                r.start = qMin(r.start, at);
                r.end = qMax(r.start, r.end + delta);
            }
        }
        // body moves only with changes before it. In mutate that is only the byte order marks
        // inserted at offset 0.
        if (at < body)
            body += delta;
    }
    // A row whose start is at or past the cut is gone. A row cut in its middle stays but is
    // touched.
    void truncate(qsizetype at)
    {
        for (Row& r : rows) {
            r.gone = r.gone || r.start >= at;
            r.touched = r.touched || r.end > at;
        }
        bytes.truncate(at);
    }
    // Lines end at a line feed, or at a carriage return without one.
    int lineAt(qsizetype offset) const
    {
        int line = 1;
        for (qsizetype i = 0; i < offset; ++i)
            line += bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n');
        return line;
    }
};

// A value the import keeps as it stands: no blanks at either end, which it trims.
QString randomValue(QRandomGenerator& rng, int length, bool utf8)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        if (utf8) {
            // Every character the tables can keep: the whole of Windows-1252.
            text += platform::Windows1252::toUnicode(uchar(rng.bounded(1, 256)));
        } else {
            // Names as a Windows-1252 editor writes them: ASCII and the accented letters.
            const int b = rng.bounded(4) ? rng.bounded(0x20, 0x7F) : rng.bounded(0xC0, 0x100);
            text += platform::Windows1252::toUnicode(uchar(b == 0xD7 || b == 0xF7 ? 'x' : b));
        }
    }
    // Trimming comes after generation, so a value can end up shorter than length or empty. The
    // rows therefore also cover empty fields.
    while (!text.isEmpty() && text != text.trimmed())
        text = text.trimmed();
    return text;
}

// Encodes the value as the file will hold it and quotes it if it contains the separator, a quote,
// CR, LF, a space or a tab. Any other value is still quoted one time in three. Inner quotes are
// doubled, so a"b is written as "a""b". The random draw happens only when quoting is not forced,
// so reordering the test would change every seeded file.
QByteArray cell(const QString& value, char separator, bool utf8, QRandomGenerator& rng)
{
    const QByteArray bytes = utf8 ? value.toUtf8() : platform::Windows1252::encode(value);
    const bool must = bytes.contains(separator) || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r') ||
                      bytes.contains(' ') || bytes.contains('\t');
    if (!must && rng.bounded(3))
        return bytes;
    return '"' + QByteArray(bytes).replace("\"", "\"\"") + '"';
}

// Separator, line ending and, for UTF-8 files, a leading byte order mark (one time in three) are
// drawn once per file. Keys are three capital letters and four digits from 0001 to 9999, such as
// ABC0042. A repeated key is skipped, so the loop runs until count distinct rows exist. Age is
// empty one time in four and otherwise 5 to 19.
File randomFile(QRandomGenerator& rng, int count, bool utf8)
{
    File file;
    file.utf8 = utf8;
    const char separator = rng.bounded(2) ? ',' : ';';
    const QByteArray newline = rng.bounded(2) ? "\n" : "\r\n";
    if (utf8 && rng.bounded(3) == 0)
        file.bytes = "\xEF\xBB\xBF";
    file.bytes += QByteArray("Key,Last Name,First Name,Middle Initial,Age,Grade").replace(',', separator) + newline;
    // Rows begin right after the optional mark and the header line.
    file.body = file.bytes.size();
    QSet<QString> keys;
    while (file.rows.size() < count) {
        QString key;
        for (int i = 0; i < 3; ++i)
            key += QChar(u'A' + rng.bounded(26));
        key += QString::number(rng.bounded(1, 10000)).rightJustified(4, u'0');
        if (keys.contains(key))
            continue;
        keys.insert(key);
        const QString age = rng.bounded(4) ? QString::number(rng.bounded(5, 20)) : QString();
        const QStringList values{key, randomValue(rng, rng.bounded(0, 12), utf8), randomValue(rng, rng.bounded(0, 12), utf8),
                                 randomValue(rng, rng.bounded(0, 2), utf8), age, randomValue(rng, rng.bounded(0, 3), utf8)};
        QByteArray line;
        for (const QString& v : values)
            line += (line.isEmpty() ? QByteArray() : QByteArray(1, separator)) + cell(v, separator, utf8, rng);
        line += newline;
        // Each span covers its whole line including the line ending, so consecutive spans meet
        // with no gap.
        file.rows.append({values, file.bytes.size(), file.bytes.size() + line.size()});
        file.bytes += line;
    }
    return file;
}

// One enumerator per kind of damage. MutationCount is their number and bounds the test's loop.
// mutationNames is indexed by these values, so both lists must keep the same order.
enum Mutation { BadBytes, StrayQuote, MissingQuote, ExtraSeparator, LineBreak, JoinedLines, Truncation, DoubleBom, OtherByte,
                MutationCount };
const char* const mutationNames[] = {"bad bytes",  "stray quote", "missing quote", "extra separator", "line break",
                                     "joined lines", "truncation", "double BOM",   "other byte"};

// Applies one damage of kind m at a random offset inside the body, so the header stays intact. The
// exception is DoubleBom, which always inserts at offset 0. A file with at most one byte after the
// header is left alone.
void mutate(QRandomGenerator& rng, File& file, Mutation m)
{
    const qsizetype size = file.bytes.size();
    if (size <= file.body + 1)
        return;
    const qsizetype at = rng.bounded(file.body, size);
    // Deletes the first c at or after the offset. If there is none, the file stays as it was.
    auto removeFrom = [&](char c) {
        const qsizetype found = file.bytes.indexOf(c, at);
        if (found >= 0)
            file.edit(found, 1, {});
    };
    switch (m) {
    case BadBytes: {
        QByteArray bytes;
        for (int i = rng.bounded(1, 3); i > 0; --i)
            bytes += char(rng.bounded(0x80, 0x100));
        file.edit(at, 0, bytes);
        break;
    }
    case StrayQuote:
        file.edit(at, 0, "\"");
        break;
    case MissingQuote:
        removeFrom('"');
        break;
    case ExtraSeparator:
        // The inserted separator is whichever of ';' and ',' occurs more often in the whole file,
        // values included; a tie gives ','.
        file.edit(at, 0, QByteArray(1, file.bytes.count(';') > file.bytes.count(',') ? ';' : ','));
        break;
    case LineBreak:
        file.edit(at, 0, "\n");
        break;
    case JoinedLines:
        removeFrom('\n');
        break;
    case Truncation:
        file.truncate(at);
        break;
    case DoubleBom:
        // Both marks go in front of everything, including any mark already there. Rows only shift
        // and stay untouched.
        file.edit(0, 0, "\xEF\xBB\xBF\xEF\xBB\xBF");
        break;
    case OtherByte:
        // Overwrites the byte at the offset with any non-zero byte, which may equal the one
        // replaced.
        file.edit(at, 1, QByteArray(1, char(rng.bounded(1, 256))));
        break;
    case MutationCount:
        break;
    }
}

// Counts over surviving rows. Each row lands in exactly one of exact, reported, wrongSilently,
// lostSilently, touchedAsDamaged and touchedLostSilently. writtenThoughNamed and invented are
// counted in addition.
struct Tally
{
    int rows = 0, exact = 0, reported = 0;
    int writtenThoughNamed = 0;                       // written while a problem names the line it starts on
    int wrongSilently = 0, lostSilently = 0;          // rows the damage did not touch
    int touchedLostSilently = 0, touchedAsDamaged = 0; // rows it did
    int invented = 0;                                 // rows written that start on no row of the file
};

// Reads and checks the file as a member import without loading it, then judges each surviving row
// by the line its bytes start on. Every problem must begin with "Line N" or "Lines N-M"; the range
// is kept, and a single line gives N-N. On a mismatch QVERIFY2 returns from check, so the tally is
// left partial while the failure stays recorded.
void check(const File& file, Tally& t)
{
    const CsvFile read = ReadCsv(file.bytes);
    const CsvCheck result = CheckCsv(read, PlanCsv(read, CsvTarget::Members));
    QList<std::pair<int, int>> named;
    static const QRegularExpression lines(QStringLiteral("^Lines? (\\d+)(?:-(\\d+))?"));
    for (const QString& problem : read.problems + result.problems) {
        const QRegularExpressionMatch m = lines.match(problem);
        QVERIFY2(m.hasMatch(), qPrintable(problem));
        named.append({m.captured(1).toInt(), m.captured(2).isEmpty() ? m.captured(1).toInt() : m.captured(2).toInt()});
    }
    // Records are keyed by their start line; if two share a line, the later one wins.
    QHash<int, const CsvRecord*> written;
    for (const CsvRecord& r : result.records)
        written.insert(r.line, &r);
    QSet<int> starts;
    for (const Row& r : file.rows) {
        if (r.gone)
            continue;
        ++t.rows;
        // A line break put in front of a row leaves an empty line, which is no row.
        qsizetype first = r.start;
        // Leading line breaks are skipped, but the scan stops at the span's last byte. A span made
        // only of line breaks is therefore placed on its last line.
        while (first < r.end - 1 && (file.bytes[first] == '\n' || file.bytes[first] == '\r'))
            ++first;
        const int line = file.lineAt(first), last = file.lineAt(qMax(first, r.end - 1));
        starts.insert(line);
        const CsvRecord* w = written.value(line);
        // Exact means the record at the start line has the row's key and exactly fields 1 to 5, in
        // order, holding the generated values.
        bool exact = w && w->key == r.values[0] && w->fields.size() == 5;
        for (int f = 0; exact && f < 5; ++f)
            exact = w->fields[f] == std::pair{f + 1, r.values[f + 1]};
        bool reported = false;
        // A touched row counts as named if any problem range overlaps any line from its start to
        // its last byte. An untouched row must be named at its own start line.
        for (const auto& [from, to] : named)
            reported = reported || (r.touched ? from <= last && to >= line : line >= from && line <= to);
        bool namedAtStart = false;
        for (const auto& [from, to] : named)
            namedAtStart = namedAtStart || (line >= from && line <= to);
        // Counts a record written at a line that a problem also names, even an exact one; the test
        // requires zero.
        t.writtenThoughNamed += w && namedAtStart;
        // Exact takes precedence over named. The remaining rows split by whether damage touched
        // them and whether a record still came out at their start line.
        if (exact)
            ++t.exact;
        else if (reported)
            ++t.reported;
        else if (!r.touched)
            ++(w ? t.wrongSilently : t.lostSilently);
        else if (w)
            ++t.touchedAsDamaged;
        else
            ++t.touchedLostSilently;
    }
    // A record on a line where no surviving row starts counts as invented, such as a line that an
    // inserted line break split off a row.
    for (const CsvRecord& r : result.records)
        t.invented += !starts.contains(r.line);
}

} // namespace fuzz

} // namespace

class TestCsvImport : public QObject
{
    Q_OBJECT

private slots:
    // The same members in whatever form a spreadsheet writes them.
    void membersInAnyForm_data()
    {
        // Each row holds the same member, expected under key ADA0001. The second spells and orders
        // the header differently, uses ';' and CRLF, and writes the key in lower case. The third
        // gives the key as county ADA and number 1 next to a Club column that no field takes.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("header in file order") << QByteArray("Key,Last Name,First Name,Middle Initial,Age,Grade\n"
                                                           "ADA0001,Olsen,Ann,J,12,7\n")
                                              << "UTF-8";
        QTest::newRow("another column order, semicolons, CRLF")
            << QByteArray("grade;AGE;first;last_name;MI;Member Key\r\n7;12;Ann;Olsen;J;ada0001\r\n") << "UTF-8";
        QTest::newRow("county and number, an unused column") << QByteArray("County,Number,Club,Last,First,MI,Age,Grade\n"
                                                                           "ADA,1,Rovers,Olsen,Ann,J,12,7\n")
                                                              << "UTF-8";
        QTest::newRow("byte order mark, quoted fields") << QByteArray("\xEF\xBB\xBF\"Key\",\"Last Name\",\"First Name\",MI,Age,Grade\n"
                                                                      "\"ADA0001\",\"Olsen\",\"Ann\",J,12,7\n")
                                                        << "UTF-8";
    }
    void membersInAnyForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        Fixture f;
        // Apart from the byte order mark, every row is plain ASCII and is expected to read as
        // UTF-8.
        QCOMPARE(ReadCsv(bytes).encoding, encoding);
        const CsvLoad load = f.load(bytes);
        QCOMPARE(load.problems, QStringList());
        QCOMPARE(load.added, 1);
        // Each pair is a Smid field and the text expected in it after the load.
        for (auto [field, value] : {std::pair{core::SmidField::LastName, "Olsen"}, {core::SmidField::FirstName, "Ann"},
                                    {core::SmidField::MiddleInitial, "J"}, {core::SmidField::Age, "12"},
                                    {core::SmidField::Grade, "7"}})
            QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0001"), field), QString::fromLatin1(value));
    }

    void quotedCommasAndLineBreaksStayInTheField()
    {
        Fixture f;
        const CsvLoad load = f.load("Code,Name\nADA,\"Adams, North\"\nBUR,\"Burt\nCounty\"\nCAS,Cass\n", CsvTarget::Counties);
        QCOMPARE(load.problems, QStringList());
        QCOMPARE(load.added, 3);
        QCOMPARE(f.field(core::Scou, QStringLiteral("ADA"), core::ScouField::Name), QStringLiteral("Adams, North"));
        QCOMPARE(f.field(core::Scou, QStringLiteral("BUR"), core::ScouField::Name), QStringLiteral("Burt\nCounty"));
        QCOMPARE(ReadCsv("Code,Name\nADA,\"a\nb\"\nCAS,Cass\n").rows.last().line, 4);
    }

    void aWindows1252NameReadsAsWritten()
    {
        Fixture f;
        const QString name = QStringLiteral("Müller-Søren Œ");
        // Both names are written as Windows-1252 bytes, and detection is expected to choose that
        // encoding. The load targets the Slid table.
        const QByteArray bytes = "Key,Last Name,First Name\nADA0001," + platform::Windows1252::encode(name) + "," + platform::Windows1252::encode(u"Zoë") + "\n";
        QCOMPARE(ReadCsv(bytes).encoding, QStringLiteral("Windows-1252"));
        const CsvLoad load = f.load(bytes, CsvTarget::Leaders);
        QCOMPARE(load.added, 1);
        QCOMPARE(f.field(core::Slid, QStringLiteral("ADA0001"), core::SlidField::LastName), name);
        QCOMPARE(f.field(core::Slid, QStringLiteral("ADA0001"), core::SlidField::FirstName), QStringLiteral("Zoë"));
    }

    // Every bad row is named by line and column; the good rows around it go in; a row whose
    // record exists updates only the named fields.
    void badRowsAreReportedByLine()
    {
        Fixture f;
        // ADA0002 exists beforehand with grade 9. WriteField gets no key and writes the record
        // just added.
        f.data.AddRecord(core::Smid, QStringLiteral("ADA0002"));
        f.data.WriteField(core::Smid, core::SmidField::Grade, QStringLiteral("9"));
        const QByteArray bytes = "Key,Last Name,Age\n"
                                 "ADA0001,Olsen,12\n"
                                 "ADA01,Short,11\n"
                                 "ADA0002,Berg,ten\n"
                                 "ADA0003,Hall\n"
                                 "ADA0004,Nye,9,extra\n"
                                 "ADA0002,Berg,10\n"
                                 "ADA0005,\"Bad\"quote,8\n"
                                 "ADA0006,\xe5\xad\x97,8\n"
                                 "ADA0007,Dunn,14\n";
        const CsvLoad load = f.load(bytes);
        QCOMPARE(load.problems,
                 (QStringList{QStringLiteral("Line 8, column 2: the quotes of this line do not match; the line was not read."),
                              QStringLiteral("Line 3, column 1 (Key): [ADA01] is not a key of a county code of three characters "
                                             "and four digits."),
                              QStringLiteral("Line 4, column 3 (Age): [ten] is not an age in whole years."),
                              QStringLiteral("Line 5, column 3 (Age): the row ends here; the header names 3 columns."),
                              QStringLiteral("Line 6, column 4: the row has 4 columns, the header 3."),
                              QStringLiteral("Line 9, column 2 (Last Name): the characters [\u5b57] cannot be kept in the "
                                             "tables' backup file.")}));
        QCOMPARE(load.added, 2);
        QCOMPARE(load.updated, 1);
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::Age), QStringLiteral("10"));
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::Grade), QStringLiteral("9"));
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0007"), core::SmidField::LastName), QStringLiteral("Dunn"));
        QCOMPARE(f.data.RecordCount(core::Smid), 3);
        // CsvReport separates its lines with carriage returns.
        QVERIFY(CsvReport(load).startsWith(QStringLiteral("Records added: 2\rRecords updated: 1\r\rRows not loaded: 6\r")));
    }

    // Random rows over every character the tables keep, in either encoding, read back exactly
    // through the tables.
    void everyCharacterRoundTrips_data()
    {
        QTest::addColumn<CsvEncoding>("encoding");
        QTest::newRow("UTF-8") << CsvEncoding::Utf8;
        QTest::newRow("Windows-1252") << CsvEncoding::Windows1252;
    }
    void everyCharacterRoundTrips()
    {
        QFETCH(CsvEncoding, encoding);
        Fixture f;
        // The fixed seed gives the same 200 rows on every run. Their values are drawn from all of
        // Windows-1252.
        QRandomGenerator rng(27);
        fuzz::File file = fuzz::randomFile(rng, 200, true);
        if (encoding == CsvEncoding::Windows1252) {
            // The same rows with every value in Windows-1252 bytes.
            QByteArray bytes = file.bytes.mid(file.bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
            file.bytes = platform::Windows1252::encode(QString::fromUtf8(bytes));
        }
        // The encoding is passed in here rather than detected.
        const CsvFile read = ReadCsv(file.bytes, encoding);
        const CsvLoad load = LoadCsv(f.data, read, PlanCsv(read, CsvTarget::Members));
        QCOMPARE(load.problems, QStringList());
        QCOMPARE(load.added, 200);
        for (const fuzz::Row& r : file.rows) {
            QVERIFY(f.data.FindRecord(core::Smid, r.values[0]));
            // Value v of a row is compared with field v, in the order the Row values comment
            // gives.
            for (int v = 1; v < r.values.size(); ++v)
                QCOMPARE(f.data.ReadField(core::Smid, v), r.values[v]);
        }
    }

    // Which encoding a file is read in: a few bytes that are not UTF-8 never turn the good rows
    // of a UTF-8 file into another encoding; a Windows-1252 file stays one.
    void theEncodingIsTakenFromTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("problems");
        const QByteArray header = "Key,Last Name\n";
        QTest::newRow("ASCII only") << header + "ADA0001,Olsen\n" << "UTF-8" << "" << QStringList();
        QTest::newRow("UTF-8 with one stray byte")
            << header + "ADA0001,M\xC3\xBCller\nADA0002,Be\xFFrg\nADA0003,Ny\xC3\xA9\n" << "UTF-8" << "Windows-1252"
            << QStringList{QStringLiteral("Line 3: not valid UTF-8 text; the row was not loaded. If the whole file was "
                                          "saved as Windows-1252, read it as Windows-1252.")};
        QTest::newRow("Windows-1252") << header + "ADA0001,M\xFCller\nADA0002,Ny\xE9\n" << "Windows-1252" << "UTF-8"
                                      << QStringList();
        // Both marks are removed before the header, so its first title is still Key.
        QTest::newRow("two byte order marks") << "\xEF\xBB\xBF\xEF\xBB\xBF" + header + "ADA0001,Olsen\n" << "UTF-8" << ""
                                              << QStringList();
    }
    void theEncodingIsTakenFromTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, other);
        QFETCH(QStringList, problems);
        const CsvFile file = ReadCsv(bytes);
        QCOMPARE(file.encoding, encoding);
        QCOMPARE(file.otherEncoding, other);
        QCOMPARE(file.problems, problems);
        // The expected row count is the number of line feeds, less the header and one per problem.
        // The stray-byte case has 4 line feeds, so 4 - 1 - 1 = 2 rows.
        QCOMPARE(file.header.first(), QStringLiteral("Key"));
        // Rows that cannot be read are not kept for loading; the others read as written.
        QCOMPARE(file.rows.size(), bytes.count('\n') - 1 - problems.size());
        // A value holding U+00C3 would mean UTF-8 bytes were read one per character. U+FFFD would
        // mean a byte was replaced rather than decoded.
        for (const CsvRow& row : file.rows)
            QVERIFY(!row.values[1].contains(QChar(0xC3)) && !row.values[1].contains(QChar(0xFFFD)));
    }

    // Rows that do not go in are named by the line they start on, with every line they took.
    void rowsAreNamedWhereTheyStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("loaded");
        const QByteArray header = "Key,Last Name\n";
        QTest::newRow("a quote left open swallows the lines up to the next quote")
            << header + "ADA0001,\"Olsen\nADA0002,Berg\nADA0003,Hall\nADA0004,\"Nye\"\nADA0005,Dunn\n"
            << QStringList{QStringLiteral("Lines 2-5: a quote opened on line 2 does not close where a value ends; these "
                                          "lines were not loaded. Check the quotes of line 2.")}
            << QStringList{QStringLiteral("ADA0005")};
        QTest::newRow("a quote left open to the end of the file")
            << header + "ADA0001,Olsen\nADA0002,\"Berg\nADA0003,Hall\n"
            << QStringList{QStringLiteral("Lines 3-4: a quote opened on line 3 is not closed before the end of the file; "
                                          "these lines were not loaded.")}
            << QStringList{QStringLiteral("ADA0001")};
        QTest::newRow("the file ends inside a quoted first field")
            << header + "ADA0001,Olsen\n\"ADA0002"
            << QStringList{QStringLiteral("Line 3, column 1: a quoted field is not closed before the end of the file.")}
            << QStringList{QStringLiteral("ADA0001")};
        // This quote does close where a value ends, after Ny. The lines it spans look like rows of
        // their own, and that is reported instead.
        QTest::newRow("a quote that takes in a whole row")
            << header + "ADA0001,\"Olsen\nADA0002,Berg\nADA0003,Hall\nADA0004,Ny\",e\nADA0005,Dunn\n"
            << QStringList{QStringLiteral("Lines 2-5: a quote opened on line 2 takes in lines that look like rows of their "
                                          "own; these lines were not loaded. Check the quotes of line 2.")}
            << QStringList{QStringLiteral("ADA0005")};
        QTest::newRow("a row over two lines with too many columns")
            << QByteArray("Key,Last Name,First Name,Middle Initial\nADA0001,a,b,\"Ol\nsen\",c\nADA0002,Berg,Al,K\n")
            << QStringList{QStringLiteral("Lines 2-3, column 5: the row has 5 columns, the header 4.")}
            << QStringList{QStringLiteral("ADA0002")};
    }
    void rowsAreNamedWhereTheyStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, problems);
        QFETCH(QStringList, loaded);
        const CsvFile file = ReadCsv(bytes);
        // Only reading and checking run here, with leaders as the target. Nothing is loaded, so no
        // Fixture is needed.
        const CsvCheck check = CheckCsv(file, PlanCsv(file, CsvTarget::Leaders));
        QCOMPARE(file.problems + check.problems, problems);
        QStringList keys;
        for (const CsvRecord& r : check.records)
            keys << r.key;
        QCOMPARE(keys, loaded);
    }

    // Damaged files: no row the damage did not touch is written wrong or lost without its line
    // being named, and no touched row is lost without a word. MARVOLEN_FUZZ_FILES sets how many
    // files are tried (a few hundred by default).
    void damagedFilesNameEveryRowNotLoaded()
    {
        // The default of 450 splits as 50 files per mutation kind. A value below MutationCount
        // gives zero files per kind, and the assertions then pass with nothing checked.
        const int files = qEnvironmentVariableIsSet("MARVOLEN_FUZZ_FILES") ? qEnvironmentVariableIntValue("MARVOLEN_FUZZ_FILES")
                                                                           : 450;
        // The fixed seed builds the same files on every run for a given file count.
        QRandomGenerator rng(4);
        fuzz::Tally total;
        for (int m = 0; m < fuzz::MutationCount; ++m) {
            fuzz::Tally t;
            for (int i = 0; i < files / fuzz::MutationCount; ++i) {
                // Each file has 1 to 39 rows, is UTF-8 four times in five, and takes one to three
                // edits of the same kind, so each tally reflects one kind of damage.
                fuzz::File file = fuzz::randomFile(rng, rng.bounded(1, 40), rng.bounded(5) != 0);
                for (int k = rng.bounded(1, 4); k > 0; --k)
                    fuzz::mutate(rng, file, fuzz::Mutation(m));
                fuzz::check(file, t);
            }
            qInfo("%-15s rows %6d exact %6d named %5d | written though named %d | untouched wrong %d lost %d | touched lost %d, loaded as damaged %d "
                  "| invented %d",
                  fuzz::mutationNames[m], t.rows, t.exact, t.reported, t.writtenThoughNamed, t.wrongSilently, t.lostSilently, t.touchedLostSilently,
                  t.touchedAsDamaged, t.invented);
            // Each Tally field is summed through a pointer to member. A field missing from this
            // list would stay zero in total.
            for (int fuzz::Tally::*n : {&fuzz::Tally::rows, &fuzz::Tally::exact, &fuzz::Tally::reported,
                                        &fuzz::Tally::writtenThoughNamed, &fuzz::Tally::wrongSilently, &fuzz::Tally::lostSilently,
                                        &fuzz::Tally::touchedLostSilently, &fuzz::Tally::touchedAsDamaged,
                                        &fuzz::Tally::invented})
                total.*n += t.*n;
        }
        // Only these four counts must be zero. exact, reported, touchedAsDamaged and invented are
        // only printed.
        QCOMPARE(total.writtenThoughNamed, 0);
        QCOMPARE(total.wrongSilently, 0);
        QCOMPARE(total.lostSilently, 0);
        QCOMPARE(total.touchedLostSilently, 0);
    }

    void aHeaderWithoutKeyLoadsNothing()
    {
        Fixture f;
        // A header without a key column rejects the file as a whole: one problem, and no Smid
        // record added.
        const CsvLoad load = f.load("Last Name,First Name\nOlsen,Ann\n");
        QCOMPARE(load.added, 0);
        QCOMPARE(load.problems.size(), 1);
        QVERIFY(load.problems.first().startsWith(QStringLiteral("The header row names no key column")));
        QCOMPARE(f.data.RecordCount(core::Smid), 0);
    }
};

// Runs the tests without a GUI application object. The moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
