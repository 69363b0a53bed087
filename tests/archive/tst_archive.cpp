#include "archive/backupparser.h"
#include "archive/backupsections.h"
#include "archive/backupwriter.h"
#include "archive/restorer.h"
#include "platform/windows1252.h"
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/program.h"
#include "testenv.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

using archive::BackupWriter;
using archive::Restorer;
using platform::Windows1252;
using platform::Dialogs;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// A started program on a fresh installation.
struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};

    Fixture()
    {
        program.RunStartupSequence();
        env.dialogs.clear();
    }
    core::DataMaster& data() { return program.data(); }

    void add(int table, const QString& key, const std::map<int, QString>& fields = {})
    {
        data().AddRecord(table, key);
        for (const auto& [field, text] : fields)
            data().WriteField(table, field, text);
    }
    QString field(int table, const QString& key, int field)
    {
        return data().FindRecord(table, key) ? data().ReadField(table, field) : QStringLiteral("<missing>");
    }
    void setBackUpDate(const QString& value) { add(core::Parm, QStringLiteral("BackUpDate"), {{2, value}}); }

    QByteArray read(const QString& dosPath)
    {
        QFile f(env.host(dosPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& dosPath, const QByteArray& bytes)
    {
        QFile f(env.host(dosPath));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A backup file in C:\ with the running version's header of the pinned day.
    void writeBackup(const QByteArray& body, const QByteArray& header = {})
    {
        write(QStringLiteral("C:\\mvBack.Txt"),
              (header.isEmpty() ? BackupWriter::headerLine(testsupport::pinnedNow()) : header + "\r\n") + body);
    }
    Restorer restorer()
    {
        Restorer r(data());
        r.setFolder(QStringLiteral("C:\\"));
        return r;
    }

    // Every record of a table, key to backed-up fields.
    std::map<QString, QStringList> records(int table)
    {
        std::map<QString, QStringList> all;
        const int delta = data().FieldIndex(table, QStringLiteral("Delta"));
        data().BeginScan(table);
        while (data().GetNextRec(table)) {
            QStringList values;
            for (int i = 0; i < delta; ++i)
                values << data().ReadField(table, i);
            all[values.value(0)] = values;
        }
        return all;
    }
};

// Random data of a few tables for the round-trip and damage runs: values over every character
// of the file's code page, many with line breaks of every kind, some that read like record lines.
struct RandomData
{
    static constexpr int tables[] = {core::Team, core::Clas, core::Scor, core::Ques};
    std::map<int, std::map<QString, QStringList>> records; // table -> key -> fields up to Delta

    static QString anyText(QRandomGenerator& random, int length)
    {
        QString text;
        for (int i = 0; i < length; ++i)
            text += Windows1252::toUnicode(uchar(random.bounded(256)));
        return text;
    }

    static QString value(QRandomGenerator& random, int table, const QString& laterKey, int maxLength)
    {
        static const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")};
        QString text;
        switch (random.bounded(6)) {
        case 0: text = anyText(random, 1 + int(random.bounded(maxLength))); break;
        case 1: text = QStringLiteral("Value ") + QString::number(random.bounded(100000)); break;
        case 2: // a multiple-choice question
            text = QStringLiteral("Which of these breeds") + breaks[random.bounded(3)] + QStringLiteral("is polled?") +
                   breaks[random.bounded(3)] + QStringLiteral("b) no") + breaks[random.bounded(3)] +
                   QStringLiteral("4) Holstein");
            break;
        case 3: // a break, then what reads as a record line of a later key
            text = breaks[random.bounded(3)] +
                   Windows1252::decode(BackupWriter::recordLine(table, {laterKey, QStringLiteral("x")}).chopped(2));
            break;
        default: // random text with breaks of every kind and backslashes inside
            for (int n = 1 + int(random.bounded(4)); n > 0; --n)
                text += anyText(random, int(random.bounded(12))) + breaks[random.bounded(3)] +
                        (random.bounded(3) == 0 ? QStringLiteral("\\") : QString());
            break;
        }
        return text.left(maxLength).isEmpty() ? QStringLiteral("v") : text.left(maxLength);
    }

    void fill(Fixture& f, QRandomGenerator& random, int perTable)
    {
        records.clear();
        for (const int t : tables) {
            f.data().DeleteAllRecords(t, false);
            const int delta = f.data().FieldIndex(t, QStringLiteral("Delta"));
            while (int(records[t].size()) < perTable) {
                QString key = random.bounded(3) == 0 ? value(random, t, QStringLiteral("~"), 30)
                                                     : QStringLiteral("K%1").arg(random.bounded(1000), 3, 10, QChar(u'0'));
                if (records[t].count(key))
                    continue;
                QStringList values(delta);
                values[0] = key;
                for (int n = int(random.bounded(5)); n >= 0; --n)
                    values[1 + int(random.bounded(delta - 1))] =
                        value(random, t, key + QStringLiteral("1"), BackupWriter::MaxPieceLength);
                f.data().AddRecord(t, key);
                for (int i = 1; i < delta; ++i)
                    if (!values[i].isEmpty())
                        f.data().WriteField(t, i, values[i]);
                records[t][key] = values;
            }
        }
    }

    static archive::SectionSet sections()
    {
        archive::SectionSet set;
        for (const int t : tables)
            set.set(std::size_t(archive::tableSection(t)));
        return set;
    }
};

QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

QByteArray chars(int table, const char* text = "")
{
    return QByteArray(1, char(table + 32)) + text;
}

// What this version writes after the header (here without record counts).
const QByteArray markerLine = "  Line breaks escaped\r\n";

const QString warnOlder = QStringLiteral(
    "The date of the restore/refresh data is OLDER than the date of the last data backup.  If you continue you risk "
    "losing your most current  data changes.");

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void codecIsExactForEveryByte();
    void recordLine_data();
    void recordLine();
    void singleSectionBackup();
    void twoBackupsAreIdentical();
    void versionChangeBackup();
    void backupToMissingFolderFails();
    void dateCheck_data();
    void dateCheck();
    void versionCheck();
    void corruptLines_data();
    void corruptLines();
    void clearCoversOnlyListedTables();
    void mergeKeepsAbsentFields();
    void integrityError_data();
    void integrityError();
    void multiLineValuesAndDamagedLengths();
    void damagedLengthDoesNotSwallowNextLine_data();
    void damagedLengthDoesNotSwallowNextLine();
    void roundTripEveryTable();
    void randomRecordsRoundTrip();
    void earlierFileWithLineBreaks();
    void fileCutShortAtLineEnd();
    void checkLinesRoundTrip();
    void damagedCheckLinesAreIgnored();
    void checkedRestore_data();
    void checkedRestore();
    void damagedBackupLosesOnlyReportedRecords();
    void unstorableTextIsReported();
    void damagedFilesNeverBreakTables();
};

void TestArchive::codecIsExactForEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(Windows1252::encode(Windows1252::decode(all)), all);
    QCOMPARE(Windows1252::decode(bytes({0x80, 0x9F, 0xFF})), QString::fromUtf8("€Ÿÿ"));
    // One "?" per character the code page lacks, surrogate pairs included.
    QCOMPARE(Windows1252::encode(QString::fromUtf8("a\u4E2D\U0001F600b")), QByteArray("a??b"));
    // What callers ask before they write.
    QVERIFY(Windows1252::canEncode(Windows1252::decode(all)));
    QVERIFY(!Windows1252::canEncode(QString::fromUtf8("Nguyễn")));
    QVERIFY(!Windows1252::canEncode(QString(1, QChar(0xDC00))));
    QCOMPARE(Windows1252::unencodable(QString(QString::fromUtf8("aễb€ễ\U0001F600") + QChar(0xD800))),
             QString::fromUtf8("ễ\U0001F600") + QChar(0xD800));
}

void TestArchive::recordLine_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("team example") << 9 << QStringList{"T01", "A", "", "BC"}
                                  << chars(9) + bytes({35}) + "T01" + bytes({33}) + "A" + bytes({255, 35, 34}) +
                                         "BC\r\n";
    QTest::newRow("fields 1 and 2 empty") << 9 << QStringList{"T02", "", "", "X"}
                                          << chars(9) + bytes({35}) + "T02" + bytes({255, 35, 33}) + "X\r\n";
    QTest::newRow("trailing empties") << 12 << QStringList{"K", "", ""} << chars(12) + bytes({33}) + "K\r\n";
    const QString longText(300, QLatin1Char('x'));
    QTest::newRow("300 characters cut to 222")
        << 15 << QStringList{"Q", longText} << chars(15) + bytes({33}) + "Q" + bytes({254}) + QByteArray(222, 'x') + "\r\n";
    QTest::newRow("windows-1252 bytes") << 3 << QStringList{QString::fromUtf8("M€1"), QString::fromUtf8("Ñÿ")}
                                        << chars(3) + bytes({35}) + bytes({'M', 0x80, '1'}) + bytes({34, 0xD1, 0xFF}) +
                                               "\r\n";
    // A value with a line break goes into an escaped piece: marker, 31, field + 32, length + 32.
    QTest::newRow("line break escaped") << 15 << QStringList{"Q", "a\r\nb", "c"}
                                        << chars(15) + bytes({33}) + "Q" + bytes({255, 31, 33, 36}) + "a\\r\\nb" +
                                               bytes({33}) + "c\r\n";
    QTest::newRow("lone CR and LF, backslash") << 15 << QStringList{"Q", "", "\\\r", "\n"}
                                               << chars(15) + bytes({33}) + "Q" + bytes({255, 31, 34, 34}) +
                                                      "\\\\\\r" + bytes({255, 31, 35, 33}) + "\\n\r\n";
    QTest::newRow("backslash without a break stays plain")
        << 15 << QStringList{"Q", "a\\b"} << chars(15) + bytes({33}) + "Q" + bytes({35}) + "a\\b\r\n";
    QTest::newRow("line break in the key") << 9 << QStringList{"T\n1", "A"}
                                           << chars(9) + bytes({255, 31, 32, 35}) + "T\\n1" + bytes({33}) + "A\r\n";
    QTest::newRow("escaped piece cut to 222 characters")
        << 15 << QStringList{"Q", QString(300, QLatin1Char('\n'))}
        << chars(15) + bytes({33}) + "Q" + bytes({255, 31, 33, 254}) + QByteArray(222, '\\').replace("\\", "\\n") +
               "\r\n";
}

void TestArchive::recordLine()
{
    QFETCH(int, table);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, line);
    QCOMPARE(BackupWriter::recordLine(table, values), line);
}

void TestArchive::singleSectionBackup()
{
    Fixture f;
    f.add(core::Scor, QStringLiteral("S2"), {{1, QStringLiteral("7")}, {5, QStringLiteral("44")}});
    f.add(core::Scor, QStringLiteral("S1"), {{2, QStringLiteral("ST")}});
    f.add(core::Scor, QString()); // a blank-key record is never written
    f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("1")}});
    BackupWriter writer(f.data());
    archive::SectionSet only11;
    only11.set(11);
    writer.setSections(only11);
    QList<int> progress;
    writer.onProgress = [&](int value, int) { progress << value; };
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), BackupWriter::ScreenMode));

    // Lines of table 0: the marker with the record counts opens and closes the file; the check
    // lines, with the CRC-32 of each record line, stand before the records and again at the end.
    // Each ends with the CRC-32 of its own text (values computed outside the program).
    const QByteArray marker = "  Line breaks escaped, records 12=2 afa3a909\r\n";
    const QByteArray checks = "  Checks 12 1/1 2 e2828edd acf45ed3 176a3a95\r\n";
    const QByteArray expected = core::Edition::stateName().toLatin1() +
                                "-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM\r\n" + marker +
                                " ,JC Scores\r\n" + checks + ",\"S1" + bytes({255, 34, 34}) + "ST\r\n" + ",\"S2!7" +
                                bytes({255, 37, 34}) + "44\r\n" + checks + marker;
    QCOMPARE(f.read(QStringLiteral("C:\\mvBack.Txt")), expected);
    QCOMPARE(progress, (QList<int>{0, 1, 2}));
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestArchive::twoBackupsAreIdentical()
{
    Fixture f;
    f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("1")}, {105 - 2, QStringLiteral("Coach")}});
    f.setBackUpDate(QStringLiteral("1/1/2026 1:00:00 AM"));
    BackupWriter writer(f.data());
    QString shown;
    writer.onBackupDate = [&](const QString& stamp) { shown = stamp; };
    const QString state = f.paths.stateFolder();
    QVERIFY(writer.WriteBackup(state, 1));
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
    const QByteArray first = f.read(state + QStringLiteral("mvBack.Txt"));
    QVERIFY(first.contains("T01"));
    QCOMPARE(f.read(QStringLiteral("C:\\mvBack.Txt")), first);
    QCOMPARE(shown, QStringLiteral("12/10/2026 9:30:15 AM"));
    QCOMPARE(f.field(core::Parm, QStringLiteral("BackUpDate"), 2), shown);
    // The file carries the new date in its Parm section.
    QVERIFY(first.contains(QByteArray("BackUpDate" + bytes({255, 34, 32 + 21}) + "12/10/2026 9:30:15 AM")));
}

void TestArchive::versionChangeBackup()
{
    Fixture f;
    f.setBackUpDate(QStringLiteral("1/1/2026 1:00:00 AM"));
    f.add(core::Quiz, QStringLiteral("QZ"), {{1, QStringLiteral("Quiz title")}});
    f.add(core::Resu, QStringLiteral("R1"));
    f.data().AddRecord(core::Syst, QStringLiteral("Version"));
    f.data().WriteField(core::Syst, 1, QStringLiteral("08-082"));
    // Wired as the windows wire it.
    f.program.onVersionChangeBackup = [&] { archive::WriteVersionChangeBackup(f.data()); };
    f.program.RunStartupTasks();

    const QList<QByteArray> lines = f.read(QStringLiteral("C:\\MVBack.txt")).split('\n');
    QList<QByteArray> sections;
    for (const QByteArray& l : lines)
        if (l.startsWith(' ') && !l.startsWith("  "))
            sections << l.chopped(1);
    QCOMPARE(sections.size(), 12);
    QCOMPARE(sections.first(), QByteArray(" \"System"));
    QCOMPARE(sections.last(), QByteArray(" -JC Results"));
    QVERIFY(lines.contains(chars(13, "\"R1\r")));
    QVERIFY(!f.read(QStringLiteral("C:\\mvBack.Txt")).contains("QZ"));
    QCOMPARE(f.field(core::Parm, QStringLiteral("BackUpDate"), 2), QStringLiteral("12/10/2026 9:30:15 AM"));
    QCOMPARE(f.field(core::Syst, QStringLiteral("Version"), 1), core::Edition::version());
}

void TestArchive::backupToMissingFolderFails()
{
    Fixture f;
    f.setBackUpDate(QStringLiteral("1/1/2026 1:00:00 AM"));
    BackupWriter writer(f.data());
    QVERIFY(!writer.WriteBackup(QStringLiteral("G:\\"), 1)); // no drive G:
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Backup/Share Drive/Folder not found!")});
    QCOMPARE(f.field(core::Parm, QStringLiteral("BackUpDate"), 2), QStringLiteral("1/1/2026 1:00:00 AM"));
}

void TestArchive::dateCheck_data()
{
    QTest::addColumn<QString>("lastBackup"); // empty: no BackUpDate record
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("opened");
    const QByteArray dec10 = "Nebraska-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM";
    QTest::newRow("same day") << "12/10/2026 11:59:59 PM" << dec10 << 0 << false << true;
    QTest::newRow("day before the backup") << "12/9/2026 1:00:00 AM" << dec10 << 0 << false << true;
    QTest::newRow("one day older, No") << "12/11/2026 8:00:00 AM" << dec10 << int(Dialogs::No) << true << false;
    QTest::newRow("one day older, OK") << "12/11/2026 8:00:00 AM" << dec10 << int(Dialogs::Ok) << true << true;
    QTest::newRow("older year") << "1/2/2027 8:00:00 AM" << dec10 << int(Dialogs::No) << true << false;
    QTest::newRow("one-digit month and day")
        << "1/4/2027 8:00:00 AM" << QByteArray("Nebraska-08-083- Marvolen Data Backup as of 1/5/2027  9:00:00 AM") << 0
        << false << true;
    QTest::newRow("no BackUpDate record") << "" << dec10 << 0 << false << true;
    QTest::newRow("unreadable header date") << "12/10/2026 1:00:00 AM" << QByteArray("garbage") << int(Dialogs::No)
                                            << true << false;
}

void TestArchive::dateCheck()
{
    QFETCH(QString, lastBackup);
    QFETCH(QByteArray, header);
    QFETCH(int, answer);
    QFETCH(bool, warned);
    QFETCH(bool, opened);
    Fixture f;
    if (!lastBackup.isEmpty())
        f.setBackUpDate(lastBackup);
    f.writeBackup(" )JC Teams\r\n" + chars(9, "#T01") + "\r\n\r\n" + " ,JC Scores\r\n", header);
    if (answer)
        f.env.dialogs.answer(Dialogs::Button(answer));
    Restorer r = f.restorer();
    QCOMPARE(r.OpenRestoreFile(), opened);
    QCOMPARE(f.env.dialogs.texts().contains(warnOlder), warned);
    QCOMPARE(r.header(), QString::fromLatin1(header));
    if (opened) {
        QCOMPARE(r.sectionNames(), (QStringList{"JC Teams", "JC Scores"}));
        QCOMPARE(r.lineCount(), 4); // the empty line is not counted
        QVERIFY(r.covers(core::Team) && r.covers(core::Scor) && !r.covers(core::Smid));
    }
}

void TestArchive::versionCheck()
{
    const QString warning = QStringLiteral(
        "The Restore/Refresh data set program Version does not match the current program Version! It is strongly "
        "advised that you DO NOT restore/refresh with this data set.  Select [No] and then contact your state "
        "Marvolen program supporter for further information.\r\rCAUTION! - Do you wish to continue the "
        "restore/refresh process?");
    for (const Dialogs::Button answer : {Dialogs::No, Dialogs::Ok}) {
        Fixture f;
        f.writeBackup(chars(9, "#T01") + "\r\n", "Nebraska-08-082- Marvolen Data Backup as of 12/10/2026  9:30:15 AM");
        f.env.dialogs.answer(answer);
        QCOMPARE(f.restorer().RestoreFile(true), answer == Dialogs::Ok);
        QCOMPARE(f.env.dialogs.texts(), QStringList{warning});
        QCOMPARE(f.env.dialogs.beeps, 1);
        QCOMPARE(f.data().FindRecord(core::Team, QStringLiteral("T01")), answer == Dialogs::Ok);
    }
    Fixture same;
    same.writeBackup(chars(9, "#T01") + "\r\n");
    QVERIFY(same.restorer().RestoreFile(true));
    QVERIFY(same.env.dialogs.shown.isEmpty());
}

void TestArchive::corruptLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("corrupt");
    QTest::newRow("below 33, not blank") << bytes({31}) + "#T99" << 1;
    QTest::newRow("control character") << bytes({1, 35}) + "T99" << 1;
    QTest::newRow("above 62") << QByteArray("?#T99") << 1;
    QTest::newRow("high byte") << bytes({200, 35}) + "T99" << 1;
    QTest::newRow("temp slot is never open") << QByteArray("!#T99") << 1;
    QTest::newRow("no key piece") << chars(9) << 1;
    QTest::newRow("marker before the key") << chars(9) + bytes({255, 33, 33}) + "T" << 1;
    QTest::newRow("section line") << QByteArray(" )JC Teams") << 0;
}

void TestArchive::corruptLines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, corrupt);
    Fixture f;
    f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("one")}});
    const auto before = f.records(core::Team);
    f.writeBackup(line + "\r\n" + chars(9, "#T02") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(r.corruptLines(), corrupt);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    auto after = f.records(core::Team);
    QVERIFY(after.erase(QStringLiteral("T02")) == 1);
    QCOMPARE(after, before);
    QVERIFY(!f.data().FindRecord(core::Team, QStringLiteral("T99")));
}

void TestArchive::clearCoversOnlyListedTables()
{
    Fixture f;
    f.add(core::Team, QStringLiteral("T01"));
    f.add(core::Team, QStringLiteral("T02"));
    f.add(core::Smid, QStringLiteral("ABC0001"), {{1, QStringLiteral("Last")}});
    f.add(core::Parm, QStringLiteral("Extra"), {{2, QStringLiteral("keep")}});
    f.add(core::Syst, QStringLiteral("TMine"), {{1, QStringLiteral("keep")}});
    const int parmCount = f.data().RecordCount(core::Parm);
    f.writeBackup(" \"System\r\n &Parameters\r\n )JC Teams\r\n" + chars(9, "#T03") + "\r\n" +
                  chars(6, "%Extra") + bytes({255, 34, 35}) + "new\r\n");
    Restorer r = f.restorer();
    QStringList labels;
    r.onLabel = [&](const QString& l) { labels << l; };
    QVERIFY(r.OpenRestoreFile());
    r.ClearCoveredTables(true);
    QCOMPARE(f.data().RecordCount(core::Team), 0);
    QCOMPARE(f.data().deletionCounter(), 2);
    QCOMPARE(labels, (QStringList{"Clear file progress...", "Teams"}));
    QCOMPARE(f.data().RecordCount(core::Smid), 1);
    QCOMPARE(f.data().RecordCount(core::Parm), parmCount);
    QVERIFY(f.data().FindRecord(core::Syst, QStringLiteral("TMine")));
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.records(core::Team).size(), std::size_t(1));
    QVERIFY(f.data().FindRecord(core::Team, QStringLiteral("T03")));
    QCOMPARE(f.field(core::Parm, QStringLiteral("Extra"), 2), QStringLiteral("new"));
}

void TestArchive::mergeKeepsAbsentFields()
{
    Fixture f;
    f.add(core::Team, QStringLiteral("T01"),
          {{1, QStringLiteral("x")}, {2, QStringLiteral("y")}, {3, QStringLiteral("z")}});
    f.add(core::Team, QStringLiteral("T05"), {{1, QStringLiteral("stays")}});
    f.writeBackup(chars(9, "#T01") + "!A" + bytes({255, 35, 33}) + "C\r\n");
    QVERIFY(f.restorer().RestoreFile(false));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 1), QStringLiteral("A"));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 2), QStringLiteral("y"));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 3), QStringLiteral("C"));
    QCOMPARE(f.field(core::Team, QStringLiteral("T05"), 1), QStringLiteral("stays"));
}

void TestArchive::integrityError_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("existed");
    const int delta = 105; // Team: "Delta" follows the coach
    QTest::newRow("marker piece at Delta, new record")
        << chars(9, "#T01") + bytes({255, delta + 32, 33}) + "X" << false;
    QTest::newRow("marker piece past Delta, existing record")
        << chars(9, "#T01") + "!A" + bytes({255, delta + 40, 33}) + "X" << true;
    QTest::newRow("plain piece reaching Delta")
        << chars(9, "#T01") + bytes({255, delta - 1 + 32, 33}) + "Y" + "!Z" << true;
    QTest::newRow("length past the end of the file") << chars(9, "#T01") + bytes({255, 34, 120}) + "short" << true;
    QTest::newRow("marker re-keying the record") << chars(9, "#T01") + bytes({255, 32, 33}) + "Q" << true;
    QTest::newRow("blank where a piece starts") << chars(9, "#T01") + " ab" << false;
}

void TestArchive::integrityError()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, existed);
    Fixture f;
    QCOMPARE(f.data().FieldIndex(core::Team, QStringLiteral("Delta")), 105);
    if (existed)
        f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("old")}});
    f.writeBackup(" )JC Teams\r\n" + line + "\r\n" + chars(9, "#T02") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    const QByteArray shownLine = line.left(line.indexOf("\r") < 0 ? 100 : line.indexOf("\r")).left(100);
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("Restore Data Integrity Error!  [Teams]  [3]\r\r") +
                         Windows1252::decode(shownLine) + QStringLiteral("...\r\rThis record will not be processed!")});
    // The damaged line writes nothing: a record that was there keeps its values, none is made.
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 1), existed ? QStringLiteral("old") : QStringLiteral("<missing>"));
    QVERIFY(f.data().FindRecord(core::Team, QStringLiteral("T02"))); // the restore went on
    QCOMPARE(r.corruptLines(), 0);
}

void TestArchive::multiLineValuesAndDamagedLengths()
{
    Fixture f;
    const QString question = QStringLiteral("Which breed?\r\n1. Angus\r\n2. Hereford");
    const QString answer = QStringLiteral("1\n");
    f.add(core::Ques, QStringLiteral("Q0001"), {{8, question}, {9, answer}, {10, QStringLiteral("\r")}});
    f.add(core::Ques, QStringLiteral("Q0002"), {{8, QStringLiteral("plain")}});
    BackupWriter writer(f.data());
    archive::SectionSet only14;
    only14.set(14);
    writer.setSections(only14);
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
    QByteArray file = f.read(QStringLiteral("C:\\mvBack.Txt"));
    QVERIFY(file.contains("Which breed?\\r\\n1. Angus\\r\\n2. Hereford"));
    QVERIFY(!file.contains("\n1. Angus"));

    // A line whose last length runs past the end of the file follows the good ones. The checks
    // do not know it: it is skipped and counted. Without the check lines it is read by its
    // structure and its damage shown (header, marker, section, two records, marker: line 7).
    QByteArray unchecked;
    for (const QByteArray& l : file.split('\n'))
        if (!l.isEmpty() && !l.startsWith("  Checks "))
            unchecked += l + '\n';
    for (const bool checked : {true, false}) {
        f.data().DeleteAllRecords(core::Ques, false);
        f.env.dialogs.clear();
        f.write(QStringLiteral("C:\\mvBack.Txt"),
                (checked ? file : unchecked) + chars(15, "&Q0003") + bytes({255, 40, 200}) + "cut");
        Restorer r = f.restorer();
        QVERIFY(r.RestoreFile(true));
        QCOMPARE(f.field(core::Ques, QStringLiteral("Q0001"), 8), question);
        QCOMPARE(f.field(core::Ques, QStringLiteral("Q0001"), 9), answer);
        QCOMPARE(f.field(core::Ques, QStringLiteral("Q0001"), 10), QStringLiteral("\r"));
        QCOMPARE(f.field(core::Ques, QStringLiteral("Q0002"), 8), QStringLiteral("plain"));
        QVERIFY(!f.data().FindRecord(core::Ques, QStringLiteral("Q0003")));
        QCOMPARE(r.corruptLines(), checked ? 1 : 0);
        QCOMPARE(f.env.dialogs.shown.size(), checked ? 0 : 1);
        if (!checked)
            QVERIFY(f.env.dialogs.last().startsWith(QStringLiteral("Restore Data Integrity Error!  [Questions]  [7]")));
    }
}

void TestArchive::damagedLengthDoesNotSwallowNextLine_data()
{
    QTest::addColumn<bool>("marked"); // written by this version: no raw line break inside a record
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("teams");
    QTest::addColumn<QString>("t02");
    QTest::addColumn<int>("corrupt");
    QTest::addColumn<int>("integrityLine"); // 0: no message
    const QByteArray rest = chars(9, "#T02!C\"DD") + "\r\n" + chars(9, "#T03!E") + "\r\n";
    const QStringList later{"T02", "T03"};
    // Header, marker, two section lines: the body begins on line 5.
    QTest::newRow("length 1 made 12") << true << chars(9, "#T01,A!B") + "\r\n" + rest << later << "C" << 0 << 5;
    QTest::newRow("length 1 made 5, ending in the next line")
        << true << chars(9, "#T01%A!B") + "\r\n" + rest << later << "C" << 0 << 5;
    QTest::newRow("marker piece") << true << chars(9, "#T01!A") + bytes({255, 35, 40}) + "B\r\n" + rest << later << "C"
                                  << 0 << 5;
    QTest::newRow("lone LF") << true << chars(9, "#T01+A!B") + "\n" + rest << later << "C" << 0 << 5;
    QTest::newRow("into a later table")
        << true << chars(9, "#T01!A!B") + "\r\n" + chars(9, "#T02!C,DD") + "\r\n" + chars(10, "#C01!X") + "\r\n"
        << QStringList{"T01"} << "<missing>" << 0 << 6;
    QTest::newRow("key length, no key to remove") << true << chars(9, "+T01!A!B") + "\r\n" + rest << later << "C" << 1
                                                  << 0;
    // Without check lines a whole line is all there is to go by, in whatever order it stands.
    QTest::newRow("line out of key order, no checks")
        << true << chars(9, "#T02!C") + "\r\n" + chars(9, "#T01!X") + "\r\n" + chars(9, "#T03!E") + "\r\n"
        << QStringList{"T01", "T02", "T03"} << "C" << 0 << 0;
    QTest::newRow("table without a section line")
        << true << chars(9, "#T02!C") + "\r\n" + chars(17, "#E01!X") + "\r\n" + chars(9, "#T03!E") + "\r\n" << later
        << "C" << 1 << 0;
    // Files of earlier versions may hold raw line breaks in values (header, two sections: the
    // body begins on line 4). Pieces that add up across a break make one record.
    QTest::newRow("earlier version: pieces add up over a break")
        << false << chars(9, "#T01,A!B") + "\r\n" + rest << QStringList{"T01", "T03"} << "<missing>" << 0 << 0;
    QTest::newRow("earlier version: value with a break before an earlier key")
        << false
        << chars(9, "#T01!A") + "\r\n" + chars(9, "#T02(x") + "\r\n" + chars(9, "#T01") + "\r\n" + chars(9, "#T03!E") +
               "\r\n"
        << QStringList{"T01", "T02", "T03"} << "x\r\n)#T01" << 0 << 0;
    QTest::newRow("earlier version: pieces that do not add up end at the first break")
        << false << chars(9, "#T01") + bytes({255, 35, 60}) + "AB\r\n" + rest << later << "C" << 0 << 4;
}

void TestArchive::damagedLengthDoesNotSwallowNextLine()
{
    QFETCH(bool, marked);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, teams);
    QFETCH(QString, t02);
    QFETCH(int, corrupt);
    QFETCH(int, integrityLine);
    Fixture f;
    f.writeBackup((marked ? markerLine : QByteArray()) + " )JC Teams\r\n *JC Classes\r\n" + body);
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    QStringList keys;
    for (const auto& [key, values] : f.records(core::Team))
        keys << key;
    QCOMPARE(keys, teams);
    QCOMPARE(f.field(core::Team, QStringLiteral("T02"), 1), t02);
    QCOMPARE(f.field(core::Team, QStringLiteral("T03"), 1), teams.contains("T03") ? QStringLiteral("E") : "<missing>");
    if (body.contains("C01"))
        QCOMPARE(f.field(core::Clas, QStringLiteral("C01"), 1), QStringLiteral("X"));
    QVERIFY(!f.data().FindRecord(core::Even, QStringLiteral("E01")));
    QCOMPARE(r.corruptLines(), corrupt);
    if (integrityLine == 0) {
        QVERIFY(f.env.dialogs.shown.isEmpty());
    } else {
        QCOMPARE(f.env.dialogs.shown.size(), 1);
        QVERIFY2(f.env.dialogs.last().startsWith(QStringLiteral("Restore Data Integrity Error!  [Teams]  [%1]\r\r")
                                                     .arg(integrityLine)),
                 qPrintable(f.env.dialogs.last()));
        // The message quotes the damaged line only, not the one it ran into.
        QVERIFY(!f.env.dialogs.last().contains(QStringLiteral("T02")) || !teams.contains("T02"));
    }
}

void TestArchive::roundTripEveryTable()
{
    Fixture f;
    QRandomGenerator random(7);
    const QString odd = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¿ÀÑñÿ");
    std::map<int, std::map<QString, QStringList>> before;
    for (int s = 1; s <= archive::SectionCount; ++s) {
        const int t = archive::sectionTable(s);
        const int delta = f.data().FieldIndex(t, QStringLiteral("Delta"));
        QVERIFY2(delta >= 1, qPrintable(core::slotLabel(t)));
        for (int r = 0; r < 4; ++r) {
            const QString key = core::slotLabel(t) + QString::number(r) + (r == 3 ? odd.left(3) : QString());
            f.data().AddRecord(t, key);
            for (int i = 1; i < delta; ++i) {
                QString value;
                switch (random.bounded(6)) {
                case 0: break; // empty fields exercise the marker pieces
                case 1: value = QString(222, QChar(u'a' + i % 26)); break;
                case 2: value = QStringLiteral("line one\r\nline two\r\n"); break;
                case 3: value = odd; break;
                case 4: value = QString(1, QChar(0xFF)); break;
                default: value = QString::number(random.bounded(100000)); break;
                }
                if (!value.isEmpty())
                    f.data().WriteField(t, i, value);
            }
        }
        before[t] = f.records(t);
    }
    f.add(core::Card, QStringLiteral("NOTBACKEDUP"));

    QVERIFY(BackupWriter(f.data()).WriteBackup(QStringLiteral("C:\\"), 1));
    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    QCOMPARE(r.sectionNames().size(), archive::SectionCount);
    r.ClearCoveredTables(true);
    QCOMPARE(f.data().RecordCount(core::Team), 0);
    QCOMPARE(f.data().RecordCount(core::Card), 1);
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(r.corruptLines(), 0);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    for (const auto& [t, records] : before)
        QVERIFY2(f.records(t) == records, qPrintable(core::slotLabel(t)));
}

void TestArchive::randomRecordsRoundTrip()
{
    Fixture f;
    QRandomGenerator random(1252);
    RandomData data;
    for (int round = 0; round < 4; ++round) {
        data.fill(f, random, 40);
        for (const auto& [t, records] : data.records) // the tables hold what the run compares with
            QVERIFY(f.records(t) == records);
        BackupWriter writer(f.data());
        writer.setSections(RandomData::sections());
        QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
        const QByteArray file = f.read(QStringLiteral("C:\\mvBack.Txt"));
        // Every line break in the file ends a line: header, two markers, sections, two copies of
        // a check line per table, records.
        QCOMPARE(file.count('\r'), file.count("\r\n"));
        QCOMPARE(file.count('\n'), file.count("\r\n"));
        QCOMPARE(file.count("\r\n"), 1 + 2 + 4 + 2 * 4 + 4 * 40);

        Restorer r = f.restorer();
        QVERIFY(r.OpenRestoreFile());
        QCOMPARE(r.sectionNames(), (QStringList{"JC Teams", "JC Classes", "JC Scores", "QB Questions"}));
        r.ClearCoveredTables(false);
        QVERIFY(r.RestoreFile(true));
        QCOMPARE(r.corruptLines(), 0);
        QVERIFY2(f.env.dialogs.shown.isEmpty(), qPrintable(f.env.dialogs.last()));
        for (const auto& [t, records] : data.records)
            QVERIFY2(f.records(t) == records, qPrintable(core::slotLabel(t)));
    }
}

void TestArchive::earlierFileWithLineBreaks()
{
    // Written by an earlier version: a raw line break in a value, then a line that reads like a
    // record of table 20, then a record of a later key. The pieces add up, so all is whole.
    Fixture f;
    const QByteArray value = "b) no\r\n4) Holstein";
    f.writeBackup(" /QB Questions\r\n" + chars(15, "$Q001") + bytes({255, 40, int(value.size()) + 32}) + value +
                  "\r\n" + chars(15, "$Q002!x") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.field(core::Ques, QStringLiteral("Q001"), 8), QString::fromLatin1(value));
    QCOMPARE(f.field(core::Ques, QStringLiteral("Q002"), 1), QStringLiteral("x"));
    QCOMPARE(f.data().RecordCount(core::Sstt), 0);
    QCOMPARE(r.corruptLines(), 0);
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestArchive::fileCutShortAtLineEnd()
{
    Fixture f;
    for (const char* key : {"T01", "T02", "T03", "T04"})
        f.add(core::Team, QString::fromLatin1(key), {{1, QStringLiteral("a\r\nb")}});
    BackupWriter writer(f.data());
    archive::SectionSet only8;
    only8.set(8);
    writer.setSections(only8);
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
    const QByteArray file = f.read(QStringLiteral("C:\\mvBack.Txt"));
    // Cut after the second record: every line left is whole, two records are gone.
    f.write(QStringLiteral("C:\\mvBack.Txt"), file.left(file.indexOf(chars(9, "#T03"))));
    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    r.ClearCoveredTables(false);
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.records(core::Team).size(), std::size_t(2));
    QCOMPARE(f.field(core::Team, QStringLiteral("T02"), 1), QStringLiteral("a\r\nb"));
    QCOMPARE(r.corruptLines(), 2);
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("The restore file is damaged or incomplete: 2 records of the backup could not "
                                        "be read and were not restored.")});
}

// The check lines carry every value their fields can hold: tables 1 to 30, any CRC, counts
// across the chunk size; read back from among other lines, each table says what was written.
void TestArchive::checkLinesRoundTrip()
{
    QCOMPARE(archive::BackupParser::lineCrc("123456789"), quint32(0xCBF43926)); // CRC-32's check value
    QRandomGenerator random(32);
    const int per = archive::BackupParser::ChecksPerLine;
    const int sizes[] = {0, 1, per - 1, per, per + 1, 2 * per, 2 * per + 7};
    for (int round = 0; round < 6; ++round) {
        std::array<std::vector<quint32>, 31> crcs;
        std::array<int, 31> counts;
        counts.fill(-1);
        QByteArray checks;
        for (int t = 1; t <= 30; ++t) {
            if (random.bounded(3) == 0)
                continue;
            const int n = random.bounded(2) ? sizes[random.bounded(int(std::size(sizes)))] : int(random.bounded(60));
            for (int i = 0; i < n; ++i)
                crcs[t].push_back(i % 97 == 0 ? quint32(i % 2 ? 0 : 0xFFFFFFFF) : random.generate());
            counts[t] = n;
            checks += archive::BackupParser::checkLines(t, crcs[t]);
        }
        const QByteArray marker = archive::BackupParser::markerLine(counts);
        const QByteArray file = "header\r\n" + marker + " )JC Teams\r\n" + checks + chars(9, "#T01") + "\r\n" + marker;
        archive::BackupParser parser(file);
        QCOMPARE(parser.headerLine(), QByteArrayView("header"));
        QVERIFY(parser.escapedBreaks());
        for (int t = 1; t <= 30; ++t) {
            const archive::TableChecks& c = parser.checks()[std::size_t(t)];
            QCOMPARE(c.total, counts[t]);
            QCOMPARE(c.complete(), counts[t] >= 0);
            std::vector<quint32> read;
            for (const auto& [chunk, part] : c.parts)
                read.insert(read.end(), part.begin(), part.end());
            QVERIFY2(read == crcs[t], qPrintable(QString::number(t)));
            if (counts[t] >= 0)
                QCOMPARE(c.chunks, std::max(1, (counts[t] + per - 1) / per));
        }
    }
}

// Every single-byte change, deletion or cut of a marker or check line makes the reader ignore
// that line: none is read with other content. The other copy then still tells all.
void TestArchive::damagedCheckLinesAreIgnored()
{
    std::array<int, 31> counts;
    counts.fill(-1);
    counts[9] = 3;
    const std::vector<quint32> crcs{0x01234567, 0x89ABCDEF, 0};
    const QByteArray check = archive::BackupParser::checkLines(9, crcs).chopped(2);
    const QByteArray marker = archive::BackupParser::markerLine(counts).chopped(2);
    QRandomGenerator random(9);
    int damaged = 0, ignored = 0, readOtherwise = 0;
    for (const QByteArray& line : {check, marker}) {
        for (qsizetype at = 0; at < line.size(); ++at) {
            QByteArray changed = line;
            changed[at] = char(uchar(changed[at]) ^ uchar(1 + random.bounded(255)));
            for (const QByteArray& bad : {changed, QByteArray(line).remove(at, 1), line.left(at)}) {
                ++damaged;
                const QByteArray aloneFile = "header\r\n" + bad + "\r\n";
                archive::BackupParser alone(aloneFile);
                alone.headerLine();
                const archive::TableChecks& c = alone.checks()[9];
                if (c.total < 0 && !c.anyChecks())
                    ++ignored;
                else if (c.total != 3 || (c.anyChecks() && c.parts.at(1) != crcs))
                    ++readOtherwise;
                // Beside a whole copy, the damaged one changes nothing.
                const QByteArray bothFile = "header\r\n" + bad + "\r\n" + line + "\r\n";
                archive::BackupParser both(bothFile);
                both.headerLine();
                QCOMPARE(both.checks()[9].total, 3);
            }
        }
    }
    QCOMPARE(readOtherwise, 0);
    QCOMPARE(ignored, damaged);
}

// A backup of four teams and no classes, damaged in one way each, restored after a clear: only
// record lines that are byte for byte what was written come back, and the warning names exactly
// the records that did not.
void TestArchive::checkedRestore_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("teams");
    QTest::addColumn<int>("corrupt"); // the box: lines skipped, at least the records missing
    QTest::addColumn<int>("missing"); // the figure in the warning; 0: none
    const QStringList all{"T01", "T02", "T03", "T04"};
    QTest::newRow("intact") << "" << all << 0 << 0;
    QTest::newRow("byte changed in a value") << "value" << QStringList{"T01", "T03", "T04"} << 1 << 1;
    QTest::newRow("byte changed in a key") << "key" << QStringList{"T01", "T03", "T04"} << 1 << 1;
    QTest::newRow("line copied elsewhere") << "copy" << all << 1 << 0;
    QTest::newRow("line out of key order") << "move" << all << 0 << 0;
    QTest::newRow("table changed to a table without records") << "toClas" << QStringList{"T01", "T02", "T04"} << 1 << 1;
    QTest::newRow("table changed to a table the file lacks") << "toSmid" << QStringList{"T01", "T02", "T04"} << 1 << 1;
    QTest::newRow("two lines run together") << "join" << QStringList{"T01", "T04"} << 2 << 2;
    QTest::newRow("line break inside a line") << "split" << QStringList{"T01", "T03", "T04"} << 2 << 1;
    QTest::newRow("first copy of the checks damaged") << "checks1" << all << 0 << 0;
    QTest::newRow("both copies damaged, marker counts") << "checks12" << all << 0 << 0;
    QTest::newRow("cut after the first record") << "cut" << QStringList{"T01"} << 3 << 3;
}

void TestArchive::checkedRestore()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, teams);
    QFETCH(int, corrupt);
    QFETCH(int, missing);
    Fixture f;
    for (const char* key : {"T01", "T02", "T03", "T04"})
        f.add(core::Team, QString::fromLatin1(key), {{1, QStringLiteral("Name ") + QLatin1String(key)}});
    f.add(core::Team, QStringLiteral("T02"), {{3, QStringLiteral("two\r\nlines")}});
    BackupWriter writer(f.data());
    archive::SectionSet teamsAndClasses;
    teamsAndClasses.set(8);
    teamsAndClasses.set(9);
    writer.setSections(teamsAndClasses);
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
    const auto before = f.records(core::Team);
    QByteArray file = f.read(QStringLiteral("C:\\mvBack.Txt"));
    const auto lineOf = [&](const char* key) {
        const qsizetype at = file.indexOf(QByteArray(chars(9, "#") + key));
        return file.mid(at, file.indexOf("\r\n", at) + 2 - at);
    };
    const QByteArray t01 = lineOf("T01"), t02 = lineOf("T02"), t03 = lineOf("T03"), t04 = lineOf("T04");
    const qsizetype firstChecks = file.indexOf("  Checks 9 ");
    const qsizetype lastChecks = file.lastIndexOf("  Checks 9 ");
    if (edit == "value")
        file.replace(t02, QByteArray(t02).replace("Name", "Nane"));
    else if (edit == "key")
        file.replace(t02, QByteArray(t02).replace("T02", "T05"));
    else if (edit == "copy")
        file.replace(t04, QByteArray(t04 + t01));
    else if (edit == "move")
        file.replace(t04, "").replace(t01, QByteArray(t04 + t01));
    else if (edit == "toClas")
        file.replace(t03, QByteArray(chars(10) + t03.mid(1)));
    else if (edit == "toSmid")
        file.replace(t03, QByteArray(chars(3) + t03.mid(1)));
    else if (edit == "join")
        file.replace(QByteArray(t02 + t03), QByteArray(t02.chopped(2) + t03));
    else if (edit == "split")
        file.replace(t02, QByteArray(t02.left(8) + "\r\n" + t02.mid(8)));
    else if (edit.startsWith("checks")) {
        file[lastChecks + 12] = 'x';
        if (edit == "checks12")
            file[firstChecks + 12] = 'x';
    } else if (edit == "cut")
        file.truncate(file.indexOf(t01) + t01.size());
    QVERIFY(edit.isEmpty() || file != f.read(QStringLiteral("C:\\mvBack.Txt")));
    f.write(QStringLiteral("C:\\mvBack.Txt"), file);

    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    QVERIFY(r.covers(core::Team) && r.covers(core::Clas) && !r.covers(core::Smid));
    r.ClearCoveredTables(false);
    QVERIFY(r.RestoreFile(true));
    QStringList keys;
    for (const auto& [key, values] : f.records(core::Team)) {
        keys << key;
        QVERIFY2(before.count(key), qPrintable(key));
        QCOMPARE(values, before.at(key)); // what comes back is what was saved
    }
    QCOMPARE(keys, teams);
    QCOMPARE(f.data().RecordCount(core::Clas), 0);
    QCOMPARE(f.data().RecordCount(core::Smid), 0);
    QCOMPARE(r.corruptLines(), corrupt);
    QCOMPARE(f.env.dialogs.texts(),
             missing == 0 ? QStringList()
                          : QStringList{QStringLiteral("The restore file is damaged or incomplete: %1 record%2 of the "
                                                       "backup could not be read and %3 not restored.")
                                            .arg(missing)
                                            .arg(missing == 1 ? "" : "s", missing == 1 ? "was" : "were")});
}

// Damages backups of random records and restores them with a clear. An oracle that knows which
// record lines are byte-intact counts: intact records lost or changed, records missing or
// different beyond what the restore reported, and records whose key no original line had.
// Files where a table's check lines survive in neither copy (or nothing says what the file held)
// are counted apart: there the restore can only follow the structure of the lines.
// MARVOLEN_ARCHIVE_DAMAGE_ROUNDS sets the number of damaged files (a longer run for figures).
void TestArchive::damagedBackupLosesOnlyReportedRecords()
{
    const int rounds = qEnvironmentVariableIsSet("MARVOLEN_ARCHIVE_DAMAGE_ROUNDS")
                           ? qEnvironmentVariableIntValue("MARVOLEN_ARCHIVE_DAMAGE_ROUNDS")
                           : 300;
    Fixture f;
    QRandomGenerator random(5000);
    RandomData data;
    struct Line
    {
        int table;
        QString key;
        qsizetype begin, end; // with its CR LF
    };
    std::vector<Line> lines;
    QByteArray good;
    std::map<int, QByteArray> checkLine; // table -> its check line (one per table here)
    QList<QByteArray> markers;           // the marker copies, which count the records too
    qsizetype bodyStart = 0;
    struct Figures
    {
        int files = 0, notRestored = 0, reported = 0, missingUnreported = 0, differentUnreported = 0,
            filesUnreported = 0, junk = 0;
    } checked, unchecked;
    int intactLost = 0, intactTotal = 0, junkElsewhere = 0, inexactWarnings = 0, lostWithoutCounts = 0;
    for (int round = 0; round < rounds; ++round) {
        if (round % 25 == 0) {
            data.fill(f, random, 12);
            BackupWriter writer(f.data());
            writer.setSections(RandomData::sections());
            QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
            good = f.read(QStringLiteral("C:\\mvBack.Txt"));
            bodyStart = good.indexOf("\r\n") + 2;
            checkLine.clear();
            markers.clear();
            for (const QByteArray& l : good.split('\n'))
                if (l.startsWith("  ")) {
                    if (l.startsWith("  Line breaks"))
                        markers << l.chopped(1);
                    if (l.startsWith("  Checks "))
                        checkLine[l.split(' ').value(3).toInt()] = l.chopped(1);
                }
            QCOMPARE(checkLine.size(), std::size(RandomData::tables));
            lines.clear();
            for (const auto& [t, records] : data.records)
                for (const auto& [key, values] : records) {
                    const QByteArray line = BackupWriter::recordLine(t, values);
                    const qsizetype at = good.indexOf(line);
                    QVERIFY(at > 0);
                    lines.push_back({t, key, at, at + line.size()});
                }
        }

        // The damage; origin[i] is the place in `good` of the byte at i, -1 for a new one.
        QByteArray bad = good;
        std::vector<qsizetype> origin(std::size_t(good.size()));
        std::iota(origin.begin(), origin.end(), 0);
        const auto insert = [&](qsizetype at, const QByteArray& b) {
            bad.insert(at, b);
            origin.insert(origin.begin() + at, std::size_t(b.size()), -1);
        };
        for (int e = 0, edits = 1 + int(random.bounded(3)); e < edits && bad.size() > bodyStart; ++e) {
            const qsizetype at = bodyStart + random.bounded(bad.size() - bodyStart);
            switch (random.bounded(9)) {
            case 0: bad[at] = char(random.bounded(256)); origin[std::size_t(at)] = -1; break;
            case 1: insert(at, QByteArray(1, char(random.bounded(256)))); break;
            case 2: {
                const qsizetype n = std::min<qsizetype>(1 + random.bounded(20), bad.size() - at);
                bad.remove(at, n);
                origin.erase(origin.begin() + at, origin.begin() + at + n);
                break;
            }
            case 3: insert(at, "\r"); break;
            case 4: insert(at, "\n"); break;
            case 5: insert(at, "\r\n"); break;
            case 6: bad[at] = random.bounded(2) ? '\r' : '\n'; origin[std::size_t(at)] = -1; break;
            case 7: bad.truncate(at); origin.resize(std::size_t(at)); break;
            default: { // a line copied to another line start
                const qsizetype from = bad.lastIndexOf('\n', at) + 1, to = bad.indexOf('\n', at);
                if (to < 0)
                    break;
                const QByteArray copy = bad.mid(from, to + 1 - from);
                insert(bad.lastIndexOf('\n', bodyStart + random.bounded(bad.size() - bodyStart)) + 1, copy);
                break;
            }
            }
        }
        const auto intact = [&](const Line& l) {
            const auto it = std::find(origin.begin(), origin.end(), l.begin);
            if (it == origin.end() || it == origin.begin() || *(it - 1) != l.begin - 1)
                return false;
            const qsizetype j = it - origin.begin();
            for (qsizetype k = 0; k < l.end - l.begin; ++k)
                if (j + k >= qsizetype(origin.size()) || origin[std::size_t(j + k)] != l.begin + k)
                    return false;
            return true;
        };

        f.write(QStringLiteral("C:\\mvBack.Txt"), bad);
        f.env.dialogs.clear();
        std::array<int, 31> before{};
        for (int t = core::Syst; t <= core::LastTable; ++t)
            before[std::size_t(t)] = f.data().RecordCount(t);
        Restorer r = f.restorer();
        QVERIFY(r.OpenRestoreFile());
        r.ClearCoveredTables(false);
        for (const int t : RandomData::tables) // a damaged section line must not leave old records
            f.data().DeleteAllRecords(t, false);
        QVERIFY(r.RestoreFile(true));

        // A line of table 0 survives when it still stands whole on a line of its own.
        const auto survives = [&](const QByteArray& l) {
            const QByteArray start = QByteArray("\n").append(l);
            for (qsizetype at = bad.indexOf(start); at >= 0; at = bad.indexOf(start, at + 1)) {
                const qsizetype end = at + 1 + l.size();
                if (end == bad.size() || bad[end] == '\r' || bad[end] == '\n')
                    return true;
            }
            return false;
        };
        bool allChecked = true;
        for (const auto& [t, l] : checkLine)
            allChecked = allChecked && survives(l);

        int integrity = 0, warned = 0;
        for (const QString& text : f.env.dialogs.texts()) {
            integrity += text.startsWith(QStringLiteral("Restore Data Integrity Error!")) ? 1 : 0;
            static const QString damaged = QStringLiteral("The restore file is damaged or incomplete: ");
            if (text.startsWith(damaged))
                warned = text.mid(damaged.size()).section(QLatin1Char(' '), 0, 0).toInt();
        }
        const int reported = std::max(warned, r.corruptLines()) + integrity;
        std::map<int, std::map<QString, QStringList>> restored;
        std::map<int, int> junkIn;
        int junk = 0;
        for (const int t : RandomData::tables) {
            restored[t] = f.records(t);
            for (const auto& [key, values] : restored[t])
                junkIn[t] += data.records[t].count(key) ? 0 : 1;
            junk += junkIn[t];
        }
        // No table the file does not name ever takes a record.
        for (int t = core::Syst; t <= core::LastTable; ++t)
            if (!restored.count(t))
                junkElsewhere += std::max(0, f.data().RecordCount(t) - before[std::size_t(t)]);
        std::map<int, int> missingIn, differentIn;
        for (const Line& l : lines) {
            const auto it = restored[l.table].find(l.key);
            const bool exact = it != restored[l.table].end() && it->second == data.records[l.table][l.key];
            const bool whole = intact(l);
            intactTotal += whole ? 1 : 0;
            if (exact)
                continue;
            if (whole && ++intactLost <= 3)
                qWarning() << "intact record lost in round" << round << core::slotLabel(l.table) << l.key;
            ++(it == restored[l.table].end() ? missingIn : differentIn)[l.table];
        }
        // A changed byte in a key that still reads whole brings the record back under another
        // key: such a record counts as different, not missing. A table whose check lines and
        // marker copies were all cut off or damaged is one nothing tells about: counted apart.
        int missing = 0, different = 0;
        for (const int t : RandomData::tables) {
            const int moved = std::min(missingIn[t], junkIn[t]);
            if (!survives(checkLine[t]) && !std::any_of(markers.begin(), markers.end(), survives)) {
                lostWithoutCounts += missingIn[t] + differentIn[t];
                continue;
            }
            missing += missingIn[t] - moved;
            different += differentIn[t] + moved;
        }
        // With every table's checks, the warning names exactly the records not restored.
        if (allChecked && warned != missing + different && ++inexactWarnings <= 3)
            qWarning() << "round" << round << "warning says" << warned << "for" << missing + different;
        Figures& figures = allChecked ? checked : unchecked;
        ++figures.files;
        figures.junk += junk;
        figures.notRestored += missing + different;
        figures.reported += reported;
        figures.missingUnreported += std::max(0, missing - reported);
        figures.differentUnreported += std::max(0, missing + different - reported) - std::max(0, missing - reported);
        figures.filesUnreported += missing + different > reported ? 1 : 0;
    }
    for (const auto& [name, figures] : {std::pair{"with checks", checked}, std::pair{"checks of a table lost", unchecked}})
        qInfo("%s: %d files; %d records not restored exactly, %d reported; missing beyond the report %d; different "
              "beyond the report %d; files with more lost than reported %d; junk records %d",
              name, figures.files, figures.notRestored, figures.reported, figures.missingUnreported,
              figures.differentUnreported, figures.filesUnreported, figures.junk);
    qInfo("%d damaged files: %d intact record lines; intact lost or changed %d; records in tables the file does not "
          "name %d; warnings with an inexact figure %d; records lost in tables whose counts were all cut off or damaged %d",
          rounds, intactTotal, intactLost, junkElsewhere, inexactWarnings, lostWithoutCounts);
    QCOMPARE(intactLost, 0);
    QCOMPARE(junkElsewhere, 0);
    QCOMPARE(inexactWarnings, 0);
    QCOMPARE(checked.missingUnreported, 0);
    QCOMPARE(checked.differentUnreported, 0);
    QCOMPARE(checked.junk, 0);
}

void TestArchive::damagedFilesNeverBreakTables()
{
    Fixture f;
    f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("1")}, {3, QStringLiteral("Alpha")}});
    f.add(core::Ques, QStringLiteral("Q1"), {{8, QStringLiteral("a\r\nb")}});
    f.add(core::Clas, QStringLiteral("C1"), {{160, QStringLiteral("last answer")}});
    f.add(core::Smid, QStringLiteral("ABC0001"), {{1, QStringLiteral("Smith")}, {2, QStringLiteral("Ann")}});
    QVERIFY(BackupWriter(f.data()).WriteBackup(QStringLiteral("C:\\"), 1));
    const QByteArray good = f.read(QStringLiteral("C:\\mvBack.Txt"));

    QRandomGenerator random(20261210);
    const char special[] = {'\r', '\n', char(255), ' ', char(32 + 30), char(33), char(254), char(0)};
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = good;
        const int edits = 1 + int(random.bounded(8));
        for (int e = 0; e < edits && !damaged.isEmpty(); ++e) {
            const qsizetype at = random.bounded(int(damaged.size()));
            switch (random.bounded(5)) {
            case 0: damaged[at] = char(random.bounded(256)); break;
            case 1: damaged[at] = special[random.bounded(int(sizeof special))]; break;
            case 2: damaged.insert(at, special[random.bounded(int(sizeof special))]); break;
            case 3: damaged.remove(at, 1 + random.bounded(20)); break;
            default: damaged.truncate(at); break;
            }
        }
        f.write(QStringLiteral("C:\\mvBack.Txt"), damaged);
        f.env.dialogs.clear();
        Restorer r = f.restorer();
        if (r.OpenRestoreFile())
            r.ClearCoveredTables(random.bounded(2) == 0);
        r.RestoreFile(true);
        for (int t = core::Syst; t <= core::LastTable; ++t) {
            QVERIFY2(f.data().slot(t).table.isOpen(), qPrintable(core::slotLabel(t)));
            const int count = f.data().RecordCount(t);
            int seen = 0;
            f.data().BeginScan(t);
            while (f.data().GetNextRec(t))
                ++seen;
            QVERIFY(seen <= count);
        }
        QVERIFY(!f.program.closing); // no sequence error
    }
}

void TestArchive::unstorableTextIsReported()
{
    Fixture f;
    const QString name = QString::fromUtf8("Nguyễn");
    f.add(core::Team, QStringLiteral("T01"), {{3, name}});
    // Two keys that would both come back as "Nguy?n", the second merged into the first.
    f.add(core::Smid, name, {{1, QStringLiteral("first")}});
    f.add(core::Smid, QString::fromUtf8("Nguyđn"), {{1, QStringLiteral("second")}});
    f.add(core::Smid, QStringLiteral("ABC0001"), {{1, QStringLiteral("kept")}});
    QVERIFY(BackupWriter(f.data()).WriteBackup(QStringLiteral("C:\\"), 1));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("The backup is written, but some text could not be written to it exactly: the "
                                        "backup file holds Western European characters only.\r\r"
                                        "1 value was written with \"?\" in place of such characters:\r"
                                        "Teams, key T01, field ") +
                         f.data().FieldName(core::Team, 3) +
                         QStringLiteral("\r\r2 records were left out, because the key holds such characters (with "
                                        "\"?\" in it, the key would restore as another record):\r") +
                         core::slotDescription(core::Smid) + QString::fromUtf8(", key Nguyđn\r") +
                         core::slotDescription(core::Smid) + QStringLiteral(", key ") + name +
                         QStringLiteral("\r\rCorrect these entries and take the backup again.")});

    f.env.dialogs.clear();
    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    r.ClearCoveredTables(false);
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 3), QStringLiteral("Nguy?n"));
    QCOMPARE(f.records(core::Smid).size(), std::size_t(1));
    QCOMPARE(f.field(core::Smid, QStringLiteral("ABC0001"), 1), QStringLiteral("kept"));
    QVERIFY(f.env.dialogs.shown.isEmpty());

    // More than the message lists are counted.
    archive::UnstorableText many;
    many.values = BackupWriter::ListedUnstorable + 2;
    for (int i = 0; i < BackupWriter::ListedUnstorable; ++i)
        many.firstValues << QString::number(i);
    QVERIFY(BackupWriter::unstorableWarning(many).contains(QStringLiteral("\r4\r... and 2 more\r\r")));
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
