/*
 * Checks that support files are split into "~"-ended fields, loaded into the Smid, Slid, Scou,
 * Sexb and Scls tables by kind and source, matched by key on reload and cleared per source. The
 * files are built by supportfile::SupportFileBytes as a length-prefixed header followed by
 * length-prefixed records. Fixture gives each test a started Program whose five support tables are
 * emptied, plus load, dump and field helpers over its DataMaster. Fixed damaged files check which
 * records survive and how damage is counted. The fuzz helpers build seeded random files, damage
 * them and follow each record's byte span, so check can sort every record into exact, reported or
 * lost without a word.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "supportfilewriter.h"
#include "testenv.h"
#include "platform/windows1252.h"
#include "utilities/supportdata.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>
#include <QtTest>

using namespace utilities;

namespace {

using Records = QList<QStringList>;

// Builds a kind-2 record: kind, key, last name, first name, then "J", "12" and "7". Once loaded
// into Smid, the value "12" reads back as SmidField::Age, which damagedFile relies on.
QStringList member(const QString& key, const QString& last, const QString& first = QStringLiteral("Ann"))
{
    return {QStringLiteral("2"), key, last, first, QStringLiteral("J"), QStringLiteral("12"), QStringLiteral("7")};
}

// Two members, a kind-3 record for ADA0001 with three values and the kind-4 county record: four
// records in all, so a clean load adds 4.
const Records adamsFile = {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")),
                           member(QStringLiteral("ADA0002"), QStringLiteral("Berg")),
                           {QStringLiteral("3"), QStringLiteral("ADA0001"), QStringLiteral("Hall"), QStringLiteral("Jo"), QStringLiteral("K")},
                           {QStringLiteral("4"), QStringLiteral("ADA"), QStringLiteral("Adams")}};
// One member, a kind-3 record whose last value is empty, and the county record; loaded after
// adamsFile this gives three members.
const Records yorkFile = {member(QStringLiteral("YOR0001"), QStringLiteral("Carver")),
                          {QStringLiteral("3"), QStringLiteral("YOR0003"), QStringLiteral("Dunn"), QStringLiteral("Al"), QString()},
                          {QStringLiteral("4"), QStringLiteral("YOR"), QStringLiteral("York")}};

// Members are initialised in declaration order, so the environment exists before its install
// paths, and those exist before the Program whose DataMaster data refers to.
struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();

    Fixture()
    {
        // The startup sequence runs before the tables are emptied, so every count a test checks
        // starts from zero.
        program.RunStartupSequence();
        for (int t : {core::Smid, core::Slid, core::Scou, core::Sexb, core::Scls})
            data.DeleteAllRecords(t, false);
    }
    // Builds a well-formed file from the records and loads it; the source decides which kinds are
    // taken, with Kestrow as the default.
    SupportLoad load(const Records& records, SupportSource source = SupportSource::Kestrow)
    {
        return LoadSupportData(data, source, supportfile::SupportFileBytes(records));
    }
    // Every record of a table, each as its fields joined by "|".
    QStringList dump(int table)
    {
        QStringList lines;
        data.BeginScan(table);
        while (data.GetNextRec(table)) {
            QStringList fields;
            for (int f = 0; f < data.FieldCount(table); ++f)
                fields << data.ReadField(table, f);
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
};


// Random support files and the damage a transfer or an editor does to them. Each original record
// is followed through the edits by its offset, so the check can tell for every one whether it
// went in exactly, was reported, or neither.
namespace fuzz {

// Every Windows-1252 character a value may hold: all but NUL and the "~" that ends a field.
QString randomText(QRandomGenerator& rng, int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        uchar b;
        // bounded(1, 256) yields 1 to 255, so NUL is never drawn; a "~" is drawn again, and each
        // byte becomes its Windows-1252 character.
        do
            b = uchar(rng.bounded(1, 256));
        while (b == '~');
        text += platform::Windows1252::toUnicode(b);
    }
    return text;
}

// One generated record with its span in the current bytes: start is the offset of its 4-byte
// length prefix and end is one past its text. touched marks damage within that span, and gone
// marks a record whose start a truncation removed.
struct Record
{
    QStringList fields; // kind, key, values
    qsizetype start = 0, end = 0;
    bool touched = false, gone = false;
};

// Holds the file bytes together with each generated record's span, kept in step through every
// edit, so check can match the loader's writes to records by offset.
struct File
{
    QByteArray bytes;
    QList<Record> records;

    // Replaces `removed` bytes at `at` by `inserted`, following every record's offsets.
    void edit(qsizetype at, qsizetype removed, const QByteArray& inserted)
    {
        bytes.replace(at, removed, inserted);
        const qsizetype delta = inserted.size() - removed;
        for (Record& r : records) {
            if (r.gone)
                continue;
            // A removal touches a record when its range meets the span. A pure insert touches it
            // only strictly inside, because inserting at start merely moves the record and
            // inserting at end leaves it alone.
            const bool overlaps = removed ? at < r.end && at + removed > r.start : at > r.start && at < r.end;
            r.touched = r.touched || overlaps;
            // The edit lies wholly at or before the record, so the whole span shifts by delta. For
            // a record at [10,20), inserting 3 bytes at 10 gives [13,23), and removing 2 bytes at
            // 8 gives [8,18).
            if (at <= r.start && !(removed && at + removed > r.start)) {
                r.start += delta, r.end += delta;
            } else if (overlaps) {
                r.start = qMin(r.start, at); // its first bytes went
                // The end moves by delta but never before the edit point. Removing 15 bytes at 12
                // from [10,20) gives end max(12, 5) = 12, leaving [10,12). Inserting 3 bytes at 15
                // gives [10,23), and removing 4 bytes at 8 gives [8,16).
                r.end = qMax(at, r.end + delta);
            }
        }
    }
    // A record starting at or past the cut is gone and is no longer checked, while one running
    // past the cut is touched. No offsets change, since nothing before the cut moves.
    void truncate(qsizetype at)
    {
        for (Record& r : records) {
            r.gone = r.gone || r.start >= at;
            r.touched = r.touched || r.end > at;
        }
        bytes.truncate(at);
    }
};

// Draws count records with distinct kind-and-key pairs, writes them with SupportFileBytes, then
// reads each record's span back from the length prefixes.
File randomFile(QRandomGenerator& rng, int count)
{
    File file;
    QList<QStringList> texts;
    QSet<QString> keys;
    // Indexed by kind 2 to 4: the longest key and the number of values, matching member(), the
    // kind-3 records and the county records above.
    const int widths[] = {0, 0, 7, 7, 3};
    const int fieldCounts[] = {0, 0, 5, 3, 1};
    while (texts.size() < count) {
        // About one record in ten is kind 9, with a 4-character key and two values. The rest are
        // kinds 2, 3 or 4 in equal share, since bounded(2, 5) yields 2 to 4.
        const int kind = rng.bounded(10) == 0 ? 9 : rng.bounded(2, 5);
        const QString key = randomText(rng, kind == 9 ? 4 : rng.bounded(1, widths[kind] + 1));
        // A kind-and-key pair already drawn is drawn again, so every record loads as an add rather
        // than an update of an earlier one.
        if (keys.contains(QString::number(kind) + key))
            continue;
        keys.insert(QString::number(kind) + key);
        QStringList fields{QString::number(kind), key};
        for (int f = 0; f < (kind == 9 ? 2 : fieldCounts[kind]); ++f)
            fields << randomText(rng, rng.bounded(0, 12));
        texts << fields;
    }
    file.bytes = supportfile::SupportFileBytes(texts);
    // The bytes are read as a 4-byte little-endian header length followed by the header, then each
    // record as a 4-byte little-endian length followed by that many bytes. The first record
    // therefore starts at 4 plus the header length.
    qsizetype at = 4 + qFromLittleEndian<quint32>(file.bytes.constData());
    for (const QStringList& fields : texts) {
        const qsizetype end = at + 4 + qFromLittleEndian<quint32>(file.bytes.constData() + at);
        file.records.append({fields, at, end});
        at = end;
    }
    return file;
}

// The kinds of damage; mutationNames holds their labels in the same order, and MutationCount is
// their number.
enum Mutation { BadByte, ExtraTilde, MissingTilde, BadLength, Truncation, JunkRecord, InsertedBytes, DeletedBytes, MutationCount };
const char* const mutationNames[] = {"bad byte", "extra ~", "missing ~", "bad length", "truncation",
                                     "junk record", "inserted bytes", "deleted bytes"};

void mutate(QRandomGenerator& rng, File& file, Mutation m)
{
    // Damage lands only at or after the first record, never in the header; a file with at most one
    // byte there is left unchanged.
    const qsizetype body = file.records.isEmpty() ? 0 : file.records.first().start;
    const qsizetype size = file.bytes.size();
    if (size <= body + 1)
        return;
    const qsizetype at = rng.bounded(body, size);
    switch (m) {
    case BadByte:
        file.edit(at, 1, QByteArray(1, char(rng.bounded(256))));
        break;
    case ExtraTilde:
        file.edit(at, 0, "~");
        break;
    case MissingTilde: {
        // Removes the first "~" at or after the chosen offset, which joins two fields; when no "~"
        // follows, nothing changes.
        const qsizetype tilde = file.bytes.indexOf('~', at);
        if (tilde >= 0)
            file.edit(tilde, 1, {});
        break;
    }
    case BadLength: {
        const Record& r = file.records[rng.bounded(int(file.records.size()))];
        if (r.gone)
            break;
        char length[4];
        const quint32 old = qFromLittleEndian<quint32>(file.bytes.constData() + r.start);
        // Half the time the prefix becomes any 32-bit value; otherwise it becomes the old length
        // moved by -6 to 6, kept at zero or above. Replacing 4 bytes with 4 keeps every offset but
        // marks the record touched.
        qToLittleEndian<quint32>(rng.bounded(2) ? rng.generate() : quint32(qMax(0, int(old) + rng.bounded(-6, 7))), length);
        file.edit(r.start, 4, QByteArray(length, 4));
        break;
    }
    case Truncation:
        file.truncate(at);
        break;
    case JunkRecord: {
        const Record& r = file.records[rng.bounded(int(file.records.size()))];
        if (r.gone)
            break;
        // Inserts a whole record before a chosen one, framed by its true length but holding a
        // 5000-character key and no values. The chosen record only moves, so it stays untouched
        // and must still load exactly.
        const QByteArray junk = supportfile::RecordText({QStringLiteral("2"), QString(5000, QLatin1Char('J'))});
        char length[4];
        qToLittleEndian<quint32>(quint32(junk.size()), length);
        file.edit(r.start, 0, QByteArray(length, 4) + junk);
        break;
    }
    case InsertedBytes: {
        QByteArray bytes;
        for (int i = rng.bounded(1, 9); i > 0; --i)
            bytes += char(rng.bounded(256));
        file.edit(at, 0, bytes);
        break;
    }
    case DeletedBytes:
        // Removes 1 to 8 bytes, cut short at the end of the file.
        file.edit(at, qMin<qsizetype>(rng.bounded(1, 9), size - at), {});
        break;
    case MutationCount:
        break;
    }
}

// Counts for one mutation, later summed into a total. Every checked record falls into exactly one
// of exact, reported, wrongSilently, lostSilently, touchedAsDamaged and touchedLostSilently.
struct Tally
{
    int records = 0, exact = 0, reported = 0;
    int writtenThoughNamed = 0;                       // written while a problem covers its start
    int wrongSilently = 0, lostSilently = 0;          // records the damage did not touch
    int touchedLostSilently = 0, touchedAsDamaged = 0; // records it did
    int notLoaded = 0, counted = 0;                   // what was lost against what the report counts
    int uncounted = 0;                                // records lost beyond the count, file by file
};

void check(const File& file, Tally& t)
{
    // Each write carries the offset of the record it came from, so writes are indexed by offset
    // and looked up by each record's start.
    const SupportCheck result = CheckSupportData(SupportSource::Kestrow, file.bytes);
    QHash<qsizetype, const SupportWrite*> written;
    for (const SupportWrite& w : result.writes)
        written.insert(w.offset, &w);
    t.counted += result.damaged;
    const int reportedBefore = t.reported;
    const int tables[] = {0, 0, core::Smid, core::Slid, core::Scou};
    for (const Record& r : file.records) {
        const int kind = r.fields[0].toInt();
        // Gone records no longer exist and kind 9 is not taken by Kestrow, so neither counts.
        if (r.gone || kind == 9)
            continue;
        ++t.records;
        const SupportWrite* w = written.value(r.start);
        // Exact means the write found at this record's start went to its kind's table, with its
        // key and the same values in the same order.
        bool exact = w && w->table == tables[kind] && w->key == r.fields[1] && int(w->values.size()) == r.fields.size() - 2;
        for (int f = 0; exact && f < int(w->values.size()); ++f)
            exact = w->values[f].second == r.fields[f + 2];
        // A record whose first bytes the damage took starts nowhere: any report over its bytes names it.
        bool reported = false;
        for (const auto& [from, to] : result.spans)
            reported = reported || (r.touched ? from < r.end && to > r.start : r.start >= from && r.start < to);
        if (!exact)
            ++t.notLoaded;
        // A span covering the record's start means the report names this record as damaged;
        // writing it anyway adds to writtenThoughNamed.
        bool namedAtStart = false;
        for (const auto& [from, to] : result.spans)
            namedAtStart = namedAtStart || (r.start >= from && r.start < to);
        t.writtenThoughNamed += w && namedAtStart;
        // Records are sorted in this order: exact, then reported, then by whether the damage
        // touched them and whether anything was written at their start.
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
    // Adds the records reported in this file beyond the damage count it gives, never a negative
    // number: four reported against a count of three adds one.
    t.uncounted += qMax(0, t.reported - reportedBefore - result.damaged);
}

} // namespace fuzz

} // namespace

// QtTest runs these private slots in declaration order and calls init before each one.
class TestSupportData : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from setDecipher({}), so a decipher put in by one test cannot carry into
    // the next.
    void init() { setDecipher({}); }

    void fieldsEndAtEachTilde()
    {
        // A field ends only at a "~": the closing "~~" yields an empty last field, and "tail"
        // after the last "~" is dropped.
        QCOMPARE(SupportFields(QStringLiteral("2~ADA0001~Olsen~~")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("ADA0001"), QStringLiteral("Olsen"), QString()}));
        QCOMPARE(SupportFields(QStringLiteral("2~ADA0001~tail")), (QStringList{QStringLiteral("2"), QStringLiteral("ADA0001")}));
    }

    // A clean load sends kind 2 to Smid, kind 3 to Slid and kind 4 to Scou, each keyed by its
    // second field, and supportDataPresent is set afterwards.
    void membersLeadersAndCountiesGoToTheirTables()
    {
        Fixture f;
        const SupportLoad load = f.load(adamsFile);
        QCOMPARE(load.added, 4);
        QCOMPARE(load.damaged, 0);
        // The first six Smid fields are the key followed by the member's values in file order.
        QCOMPARE(f.dump(core::Smid).first().section(QLatin1Char('|'), 0, 5), QStringLiteral("ADA0001|Olsen|Ann|J|12|7"));
        QCOMPARE(f.field(core::Slid, QStringLiteral("ADA0001"), core::SlidField::FirstName), QStringLiteral("Jo"));
        QCOMPARE(f.field(core::Scou, QStringLiteral("ADA"), core::ScouField::Name), QStringLiteral("Adams"));
        f.program.RefreshSupportDataPresent();
        QVERIFY(f.program.supportDataPresent);
    }

    // A second load matches records by key: all four count as updated, none as added, and every
    // table reads the same as before.
    void loadingTheSameFileTwiceLeavesTheSameRecords()
    {
        Fixture f;
        f.load(adamsFile);
        const QStringList members = f.dump(core::Smid), leaders = f.dump(core::Slid), counties = f.dump(core::Scou);
        const SupportLoad again = f.load(adamsFile);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.updated, 4);
        QCOMPARE(f.dump(core::Smid), members);
        QCOMPARE(f.dump(core::Slid), leaders);
        QCOMPARE(f.dump(core::Scou), counties);
    }

    // A second county's file adds to the first rather than replacing it; CountyLines gives each
    // county as its code and name.
    void twoCountyFilesKeepBothCountiesMembers()
    {
        Fixture f;
        f.load(adamsFile);
        f.load(yorkFile);
        QCOMPARE(f.data.RecordCount(core::Smid), 3);
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::LastName), QStringLiteral("Berg"));
        QCOMPARE(f.field(core::Smid, QStringLiteral("YOR0001"), core::SmidField::LastName), QStringLiteral("Carver"));
        QCOMPARE(core::CountyLines(f.data), (QStringList{QStringLiteral("ADA Adams"), QStringLiteral("YOR York")}));
    }

    // ClearSupportData for Kestrow empties Smid, Slid and Scou but leaves the Scls record from
    // Ravelby. supportDataPresent is false afterwards even though Scls still holds a record.
    void clearingEmptiesTheTablesOfItsProgramOnly()
    {
        Fixture f;
        f.load(adamsFile);
        f.load({{QStringLiteral("6"), QStringLiteral("C01"), QStringLiteral("Beef")}}, SupportSource::Ravelby);
        ClearSupportData(f.data, SupportSource::Kestrow);
        for (int t : {core::Smid, core::Slid, core::Scou})
            QCOMPARE(f.data.RecordCount(t), 0);
        QCOMPARE(f.data.RecordCount(core::Scls), 1);
        f.program.RefreshSupportDataPresent();
        QVERIFY(!f.program.supportDataPresent);
        ClearSupportData(f.data, SupportSource::Ravelby);
        QCOMPARE(f.data.RecordCount(core::Scls), 0);
    }

    // Kestrow takes only the kind-2 record and skips the other three; Ravelby adds the kind-5 and
    // kind-6 records, to Sexb and Scls.
    void eachProgramLoadsItsOwnKinds()
    {
        Fixture f;
        const Records mixed = {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")),
                               {QStringLiteral("5"), QStringLiteral("E1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")},
                               {QStringLiteral("6"), QStringLiteral("C01"), QStringLiteral("Beef")},
                               {QStringLiteral("9"), QStringLiteral("X")}};
        SupportLoad load = f.load(mixed);
        QCOMPARE(load.added, 1);
        QCOMPARE(load.skipped, 3);
        load = f.load(mixed, SupportSource::Ravelby);
        QCOMPARE(load.added, 2);
        // Sexb field 7 holds the seventh value, "g": the key sits at field 0 and the values follow
        // in order.
        QCOMPARE(f.field(core::Sexb, QStringLiteral("E1"), 7), QStringLiteral("g"));
        QCOMPARE(f.field(core::Scls, QStringLiteral("C01"), 1), QStringLiteral("Beef"));
    }

    // A damaged file loses no record before the damage, writes nothing of a damaged record,
    // and goes on after it when the lengths still hold.
    void damagedFile_data()
    {
        // Each row gives the file bytes, the member last names expected in Smid afterwards, and
        // the expected damage count.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<int>("damaged");

        // `whole` holds three good members: Olsen, Berg and Hall. damagedFile loads Berg on its
        // own first, so Berg appears in every expected list even where the file's copy is lost.
        const QByteArray whole = supportfile::SupportFileBytes(
            {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")), member(QStringLiteral("ADA0002"), QStringLiteral("Berg")),
             member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))});
        QTest::newRow("cut inside the last record") << whole.left(whole.size() - 5)
                                                    << QStringList{QStringLiteral("Olsen"), QStringLiteral("Berg")} << 1;
        QByteArray longer = whole;
        // A record's length prefix sits 4 bytes before its "2~" text; a length of 5000 runs past
        // the end of the file.
        const qsizetype third = whole.lastIndexOf(QByteArrayLiteral("2~ADA0003")) - 4;
        qToLittleEndian<quint32>(5000, longer.data() + third);
        QTest::newRow("a length past the end") << longer << QStringList{QStringLiteral("Olsen"), QStringLiteral("Berg")} << 1;
        QTest::newRow("a field missing") << supportfile::SupportFileBytes(
            {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")),
             {QStringLiteral("2"), QStringLiteral("ADA0002"), QStringLiteral("Nye")},
             member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))})
                                         << QStringList{QStringLiteral("Olsen"), QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
        QTest::newRow("a stray ~ inside a value") << supportfile::SupportFileBytes(
            {member(QStringLiteral("ADA0001"), QStringLiteral("Sm~ith")), member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))})
                                                 << QStringList{QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
        // A header with no records, followed by one record whose length is correct but whose text
        // runs on past its last "~".
        QByteArray tail = supportfile::SupportFileBytes({});
        const QByteArray tailText = supportfile::RecordText(member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))) + "tail";
        char tailLength[4];
        qToLittleEndian<quint32>(quint32(tailText.size()), tailLength);
        tail += QByteArray(tailLength, 4) + tailText;
        QTest::newRow("text after the last field") << tail << QStringList{QStringLiteral("Berg")} << 1;
        QTest::newRow("a junk record with a key of 5,000 characters") << supportfile::SupportFileBytes(
            {member(QString(5000, QLatin1Char('J')), QStringLiteral("Junk")), member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))})
                                                                      << QStringList{QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
        QByteArray wrongFirst = whole;
        const qsizetype first = whole.indexOf(QByteArrayLiteral("2~ADA0001")) - 4;
        // 80 does not match the first record's length; Olsen is expected to be lost while Hall
        // still loads.
        qToLittleEndian<quint32>(80, wrongFirst.data() + first);
        QTest::newRow("a wrong length inside the file") << wrongFirst
                                                        << QStringList{QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
        QByteArray shortFirst = whole;
        // The first record's true length minus 6, so its frame ends inside its own text.
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(whole.constData() + first) - 6, shortFirst.data() + first);
        QTest::newRow("a length six bytes short") << shortFirst
                                                  << QStringList{QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
        QTest::newRow("a kind that is no number") << supportfile::SupportFileBytes(
            {{QStringLiteral("x"), QStringLiteral("ADA0009")}, member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))})
                                                  << QStringList{QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
    }
    // Berg is loaded beforehand, so each row also shows that damage neither removes nor overwrites
    // a record already held. The problem list must match the damage count, and the report must
    // include the first problem.
    void damagedFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, members);
        QFETCH(int, damaged);
        Fixture f;
        f.load({member(QStringLiteral("ADA0002"), QStringLiteral("Berg"))});
        const SupportLoad load = LoadSupportData(f.data, SupportSource::Kestrow, file);
        QCOMPARE(load.damaged, damaged);
        QCOMPARE(load.problems.size(), damaged);
        QStringList names;
        // Field 1 of an Smid record is the last name.
        for (const QString& line : f.dump(core::Smid))
            names << line.section(QLatin1Char('|'), 1, 1);
        QCOMPARE(names, members);
        // The record that lacked fields kept what it held.
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::Age), QStringLiteral("12"));
        QVERIFY(LoadReport(load).contains(load.problems.first()));
    }

    // One bad length among a thousand records costs that record alone, and the report counts it.
    void oneBadLengthCostsOneRecord()
    {
        Records records;
        for (int i = 1; i <= 1000; ++i)
            records << member(QStringLiteral("ADA") + QString::number(i).rightJustified(4, QLatin1Char('0')), QStringLiteral("Olsen"));
        QByteArray file = supportfile::SupportFileBytes(records);
        const qsizetype tenth = file.indexOf(QByteArrayLiteral("2~ADA0010~")) - 4;
        // 0x00ABCDEF runs far past the end of the file. The expected single span, from the tenth
        // prefix to the eleventh, shows the loader resuming exactly at the next record's boundary.
        qToLittleEndian<quint32>(0x00ABCDEF, file.data() + tenth);
        const SupportCheck check = CheckSupportData(SupportSource::Kestrow, file);
        QCOMPARE(check.writes.size(), 999);
        QCOMPARE(check.damaged, 1);
        QCOMPARE(check.spans, (QList<std::pair<qsizetype, qsizetype>>{{tenth, file.indexOf(QByteArrayLiteral("2~ADA0011~")) - 4}}));
        QVERIFY2(check.problems.first().startsWith(QStringLiteral("Record 10: its length does not fit the file")),
                 qPrintable(check.problems.first()));
    }

    // Random records over every character a value may hold come back exactly.
    void everyCharacterRoundTrips()
    {
        Fixture f;
        // A fixed seed produces the same 300 records on every run.
        QRandomGenerator rng(27);
        fuzz::File file = fuzz::randomFile(rng, 300);
        const SupportLoad load = LoadSupportData(f.data, SupportSource::Kestrow, file.bytes);
        QCOMPARE(load.problems, QStringList());
        const int tables[] = {0, 0, core::Smid, core::Slid, core::Scou};
        int kestrow = 0;
        for (const fuzz::Record& r : file.records) {
            const int kind = r.fields[0].toInt();
            if (kind == 9)
                continue;
            ++kestrow;
            QVERIFY(f.data.FindRecord(tables[kind], r.fields[1]));
            for (int v = 2; v < r.fields.size(); ++v)
                QCOMPARE(f.data.ReadField(tables[kind], v - 1), r.fields[v]);
        }
        QCOMPARE(load.added, kestrow);
    }

    // Damaged files: no record the damage did not touch is written wrong or lost without a
    // word, no touched record is lost without a word, and the report counts what was lost.
    // MARVOLEN_FUZZ_FILES sets how many files are tried (a few hundred by default).
    void damagedFilesReportEveryLostRecord()
    {
        // The files are split evenly among the mutations: 400 / 8 = 50 each, and a value below 8
        // gives none.
        const int files = qEnvironmentVariableIsSet("MARVOLEN_FUZZ_FILES") ? qEnvironmentVariableIntValue("MARVOLEN_FUZZ_FILES")
                                                                           : 400;
        QRandomGenerator rng(4);
        fuzz::Tally total;
        for (int m = 0; m < fuzz::MutationCount; ++m) {
            fuzz::Tally t;
            for (int i = 0; i < files / fuzz::MutationCount; ++i) {
                // Each file holds 1 to 39 records and takes 1 to 3 damages of the same kind.
                fuzz::File file = fuzz::randomFile(rng, rng.bounded(1, 40));
                for (int k = rng.bounded(1, 4); k > 0; --k)
                    fuzz::mutate(rng, file, fuzz::Mutation(m));
                fuzz::check(file, t);
            }
            qInfo("%-15s records %6d exact %6d reported %5d | written though named %d | untouched wrong %d lost %d | touched lost %d, loaded as "
                  "damaged %d | not loaded %d, counted %d, lost beyond the count %d",
                  fuzz::mutationNames[m], t.records, t.exact, t.reported, t.writtenThoughNamed, t.wrongSilently, t.lostSilently,
                  t.touchedLostSilently, t.touchedAsDamaged, t.notLoaded, t.counted, t.uncounted);
            // Adds every tally of this mutation into total through a list of pointers to members.
            for (int fuzz::Tally::*n : {&fuzz::Tally::records, &fuzz::Tally::exact, &fuzz::Tally::reported,
                                        &fuzz::Tally::writtenThoughNamed, &fuzz::Tally::wrongSilently, &fuzz::Tally::lostSilently,
                                        &fuzz::Tally::touchedLostSilently, &fuzz::Tally::touchedAsDamaged,
                                        &fuzz::Tally::notLoaded, &fuzz::Tally::counted, &fuzz::Tally::uncounted})
                total.*n += t.*n;
        }
        // Only these four must be zero; notLoaded, counted and uncounted are only printed, in the
        // per-mutation log line.
        QCOMPARE(total.writtenThoughNamed, 0);
        QCOMPARE(total.wrongSilently, 0);
        QCOMPARE(total.lostSilently, 0);
        QCOMPARE(total.touchedLostSilently, 0);
    }

    void anotherDecipherCanBePutIn()
    {
        Fixture f;
        // XORs every byte with one mask, so applying it twice gives the input back; it encodes the
        // file here and decodes it once set.
        auto flip = [](const QByteArray& in) {
            QByteArray out = in;
            for (char& c : out)
                c = char(c ^ 0x5A);
            return out;
        };
        const QByteArray file = supportfile::SupportFileBytes(adamsFile, flip);
        QCOMPARE(LoadSupportData(f.data, SupportSource::Kestrow, file).added, 0); // taken as plain text: kinds unreadable
        setDecipher(flip);
        QCOMPARE(LoadSupportData(f.data, SupportSource::Kestrow, file).added, 4);
        // Restores the empty decipher, as init does.
        setDecipher({});
    }
};

// Runs the tests without a GUI application; the moc include follows because TestSupportData
// declares Q_OBJECT inside this .cpp file.
QTEST_GUILESS_MAIN(TestSupportData)
#include "tst_supportdata.moc"
