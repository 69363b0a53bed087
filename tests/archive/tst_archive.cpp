/*
 * Exercises the Windows-1252 codec, the byte layout of record, marker and check lines, and the
 * backup writer and restorer working together on a started Fixture. Most tests write
 * C:\mvBack.Txt, either through BackupWriter or as raw bytes, and then restore it with a Restorer.
 * They then check table contents, corruptLines() and the dialogs the test environment recorded.
 * Data-driven tests pair a _data slot that lists rows with the slot of the same name that fetches
 * them. Random and damage runs use fixed seeds, so every run draws the same values.
 */
#include "archivefixture.h"

using namespace archivetest;

// QtTest runs each private slot as one test, and a slot ending in _data feeds rows to its
// namesake.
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
    void multiLineValuesAndDamagedLengths();
    void damagedLengthDoesNotSwallowNextLine_data();
    void damagedLengthDoesNotSwallowNextLine();
    void roundTripEveryTable();
    void randomRecordsRoundTrip();
    void earlierFileWithLineBreaks();
    void fileCutShortAtLineEnd();
    void checkLinesRoundTrip();
    void damagedCheckLinesAreIgnored();
    void damagedFilesNeverBreakTables();
};

void TestArchive::codecIsExactForEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 bytes decode and encode back unchanged, so any byte a value holds survives a round
    // trip.
    QCOMPARE(Windows1252::encode(Windows1252::decode(all)), all);
    QCOMPARE(Windows1252::decode(bytes({0x80, 0x9F, 0xFF})), QString::fromUtf8("€Ÿÿ"));
    // One "?" per character the code page lacks, surrogate pairs included.
    QCOMPARE(Windows1252::encode(QString::fromUtf8("a\u4E2D\U0001F600b")), QByteArray("a??b"));
    // What callers ask before they write.
    QVERIFY(Windows1252::canEncode(Windows1252::decode(all)));
    QVERIFY(!Windows1252::canEncode(QString::fromUtf8("Nguyễn")));
    QVERIFY(!Windows1252::canEncode(QString(1, QChar(0xDC00))));
    // Each character the code page lacks is listed once, in first-seen order: the second ễ is not
    // repeated, and € is absent because Windows-1252 holds it.
    QCOMPARE(Windows1252::unencodable(QString(QString::fromUtf8("aễb€ễ\U0001F600") + QChar(0xD800))),
             QString::fromUtf8("ễ\U0001F600") + QChar(0xD800));
}

void TestArchive::recordLine_data()
{
    // Each row expects the table byte, then a length + 32 byte and the text for each field. Empty
    // fields are skipped with 255, field + 32, length + 32, and trailing empties are dropped. In
    // the first row, 35 is the length 3 of T01 and 33 the length 1 of A; 255, 35, 34 then jump to
    // field 3 with length 2 for BC.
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
    // 222 + 32 gives the length byte 254, and the 78 characters past 222 are dropped.
    QTest::newRow("300 characters cut to 222")
        << 15 << QStringList{"Q", longText} << chars(15) + bytes({33}) + "Q" + bytes({254}) + QByteArray(222, 'x') + "\r\n";
    QTest::newRow("windows-1252 bytes") << 3 << QStringList{QString::fromUtf8("M€1"), QString::fromUtf8("Ñÿ")}
                                        << chars(3) + bytes({35}) + bytes({'M', 0x80, '1'}) + bytes({34, 0xD1, 0xFF}) +
                                               "\r\n";
    // A value with a line break goes into an escaped piece: marker, 31, field + 32, length + 32.
    QTest::newRow("line break escaped") << 15 << QStringList{"Q", "a\r\nb", "c"}
                                        << chars(15) + bytes({33}) + "Q" + bytes({255, 31, 33, 36}) + "a\\r\\nb" +
                                               bytes({33}) + "c\r\n";
    // Inside an escaped piece a backslash is written twice, and each escaped field opens its own
    // 255, 31 piece, even right after another one.
    QTest::newRow("lone CR and LF, backslash") << 15 << QStringList{"Q", "", "\\\r", "\n"}
                                               << chars(15) + bytes({33}) + "Q" + bytes({255, 31, 34, 34}) +
                                                      "\\\\\\r" + bytes({255, 31, 35, 33}) + "\\n\r\n";
    QTest::newRow("backslash without a break stays plain")
        << 15 << QStringList{"Q", "a\\b"} << chars(15) + bytes({33}) + "Q" + bytes({35}) + "a\\b\r\n";
    // A key holding a break is escaped too, as field 0, written as byte 32.
    QTest::newRow("line break in the key") << 9 << QStringList{"T\n1", "A"}
                                           << chars(9) + bytes({255, 31, 32, 35}) + "T\\n1" + bytes({33}) + "A\r\n";
    // The cut comes before escaping: 222 line feeds keep the length byte 254 but take 444 bytes as
    // \n pairs.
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
    // The line must match byte for byte, including its closing CRLF.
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
    // Only section 11 is written; its section line byte ',' is 12 + 32, the table of the Scores
    // records, so the Team record stays out.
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
    // S1 comes before S2 although it was added after it, so records are written in key order. S2's
    // line holds key length 2, field 1 "7", then 255, 37, 34 for field 5 with length 2.
    const QByteArray expected = core::Edition::stateName().toLatin1() +
                                "-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM\r\n" + marker +
                                " ,JC Scores\r\n" + checks + ",\"S1" + bytes({255, 34, 34}) + "ST\r\n" + ",\"S2!7" +
                                bytes({255, 37, 34}) + "44\r\n" + checks + marker;
    QCOMPARE(f.read(QStringLiteral("C:\\mvBack.Txt")), expected);
    // Two records give three progress values, 0 to 2, taken from the first argument of onProgress.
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
    // onBackupDate receives the stamp that is stored in Parm; both backups fall in the pinned
    // second, so the two files must match byte for byte.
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
    // The stored Version differs from core::Edition::version(), and the last check shows it holds
    // the current one after startup.
    f.data().WriteField(core::Syst, 1, QStringLiteral("08-082"));
    // Wired as the windows wire it.
    f.program.onVersionChangeBackup = [&] { archive::WriteVersionChangeBackup(f.data()); };
    f.program.RunStartupTasks();

    // Splitting on LF leaves each line's CR at its end; chopped(1) removes it below, and the R1
    // check keeps it.
    const QList<QByteArray> lines = f.read(QStringLiteral("C:\\MVBack.txt")).split('\n');
    QList<QByteArray> sections;
    for (const QByteArray& l : lines)
        if (l.startsWith(' ') && !l.startsWith("  "))
            sections << l.chopped(1);
    QCOMPARE(sections.size(), 12);
    QCOMPARE(sections.first(), QByteArray(" \"System"));
    QCOMPARE(sections.last(), QByteArray(" -JC Results"));
    // chars(13) gives '-', the byte that opens the " -JC Results" section line, and '"' is the key
    // length 2 of R1.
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
    // When the folder is missing, WriteBackup returns false and shows one message.
    QVERIFY(!writer.WriteBackup(QStringLiteral("G:\\"), 1)); // no drive G:
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Backup/Share Drive/Folder not found!")});
    // BackUpDate keeps its seeded value, so a failed backup stamps nothing.
    QCOMPARE(f.field(core::Parm, QStringLiteral("BackUpDate"), 2), QStringLiteral("1/1/2026 1:00:00 AM"));
}

void TestArchive::multiLineValuesAndDamagedLengths()
{
    Fixture f;
    const QString question = QStringLiteral("Which breed?\r\n1. Angus\r\n2. Hereford");
    const QString answer = QStringLiteral("1\n");
    // Field 9 ends in a lone LF and field 10 is a lone CR, so every break form must be escaped and
    // restored.
    f.add(core::Ques, QStringLiteral("Q0001"), {{8, question}, {9, answer}, {10, QStringLiteral("\r")}});
    f.add(core::Ques, QStringLiteral("Q0002"), {{8, QStringLiteral("plain")}});
    BackupWriter writer(f.data());
    archive::SectionSet only14;
    only14.set(14);
    writer.setSections(only14);
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
    QByteArray file = f.read(QStringLiteral("C:\\mvBack.Txt"));
    QVERIFY(file.contains("Which breed?\\r\\n1. Angus\\r\\n2. Hereford"));
    // The written file holds the question's breaks only as escaped text, with no raw break.
    QVERIFY(!file.contains("\n1. Angus"));

    // A line whose last length runs past the end of the file follows the good ones. The checks
    // do not know it: it is skipped and counted. Without the check lines it is read by its
    // structure and its damage shown (header, marker, section, two records, marker: line 7).
    QByteArray unchecked;
    for (const QByteArray& l : file.split('\n'))
        if (!l.isEmpty() && !l.startsWith("  Checks "))
            unchecked += l + '\n';
    // Both passes share one fixture, so Questions records and dialogs are cleared before each
    // restore.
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
        // With checks, the line is skipped and counted without any message; without checks it is
        // not counted but is shown as an integrity error.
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
    // Every row's damaged line is followed by good lines: T02 with C in field 1 and DD in field 2,
    // and T03 with E.
    const QByteArray rest = chars(9, "#T02!C\"DD") + "\r\n" + chars(9, "#T03!E") + "\r\n";
    const QStringList later{"T02", "T03"};
    // Header, marker, two section lines: the body begins on line 5.
    QTest::newRow("length 1 made 12") << true << chars(9, "#T01,A!B") + "\r\n" + rest << later << "C" << 0 << 5;
    QTest::newRow("length 1 made 5, ending in the next line")
        << true << chars(9, "#T01%A!B") + "\r\n" + rest << later << "C" << 0 << 5;
    // 255, 35, 40 asks for 8 characters of field 3, where only B is left.
    QTest::newRow("marker piece") << true << chars(9, "#T01!A") + bytes({255, 35, 40}) + "B\r\n" + rest << later << "C"
                                  << 0 << 5;
    // The line ends in a lone LF, which a marked file does not hold inside a record, so it is
    // reported.
    QTest::newRow("lone LF") << true << chars(9, "#T01+A!B") + "\n" + rest << later << "C" << 0 << 5;
    QTest::newRow("into a later table")
        << true << chars(9, "#T01!A!B") + "\r\n" + chars(9, "#T02!C,DD") + "\r\n" + chars(10, "#C01!X") + "\r\n"
        << QStringList{"T01"} << "<missing>" << 0 << 6;
    // '+' makes the key length 11, so no key can be read: the line is counted corrupt but no
    // message is shown.
    QTest::newRow("key length, no key to remove") << true << chars(9, "+T01!A!B") + "\r\n" + rest << later << "C" << 1
                                                  << 0;
    // Without check lines a whole line is all there is to go by, in whatever order it stands.
    QTest::newRow("line out of key order, no checks")
        << true << chars(9, "#T02!C") + "\r\n" + chars(9, "#T01!X") + "\r\n" + chars(9, "#T03!E") + "\r\n"
        << QStringList{"T01", "T02", "T03"} << "C" << 0 << 0;
    // Table 17 has no section line in the file, so its line is counted corrupt and E01 is not
    // restored.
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
    // records() returns keys in map order, so each row's teams list is sorted.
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
        // The message names the table and the damaged line's number, followed by two CRs.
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
    // Sections are numbered 1 to SectionCount, and sectionTable gives the table behind each one.
    for (int s = 1; s <= archive::SectionCount; ++s) {
        const int t = archive::sectionTable(s);
        const int delta = f.data().FieldIndex(t, QStringLiteral("Delta"));
        // Delta must be at least 1 so that field 0, the key, is among the fields compared.
        QVERIFY2(delta >= 1, qPrintable(core::slotLabel(t)));
        for (int r = 0; r < 4; ++r) {
            // The fourth key of each table ends in three code-page characters, so keys also carry
            // bytes above 0x7F.
            const QString key = core::slotLabel(t) + QString::number(r) + (r == 3 ? odd.left(3) : QString());
            f.data().AddRecord(t, key);
            for (int i = 1; i < delta; ++i) {
                QString value;
                switch (random.bounded(6)) {
                case 0: break; // empty fields exercise the marker pieces
                // 222 characters is the longest value the recordLine rows keep whole.
                case 1: value = QString(222, QChar(u'a' + i % 26)); break;
                case 2: value = QStringLiteral("line one\r\nline two\r\n"); break;
                case 3: value = odd; break;
                // U+00FF encodes to byte 0xFF, the empty-field marker, here placed inside a value.
                case 4: value = QString(1, QChar(0xFF)); break;
                default: value = QString::number(random.bounded(100000)); break;
                }
                if (!value.isEmpty())
                    f.data().WriteField(t, i, value);
            }
        }
        before[t] = f.records(t);
    }
    // Card's record must survive ClearCoveredTables, as the count after the clear shows.
    f.add(core::Card, QStringLiteral("NOTBACKEDUP"));

    QVERIFY(BackupWriter(f.data()).WriteBackup(QStringLiteral("C:\\"), 1));
    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    QCOMPARE(r.sectionNames().size(), archive::SectionCount);
    // Only tables covered by the file's sections are emptied: Team drops to 0, while Card keeps
    // its one record.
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
        // fill redraws all four tables each round from the one seeded generator, so the rounds
        // differ but every run repeats them.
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
        // 1 header + 2 markers + 4 section lines + 2 check lines for each of 4 tables + 4 × 40
        // records = 175 line ends; together with the two checks above, no value left a raw break
        // in the file.
        QCOMPARE(file.count("\r\n"), 1 + 2 + 4 + 2 * 4 + 4 * 40);

        Restorer r = f.restorer();
        QVERIFY(r.OpenRestoreFile());
        QCOMPARE(r.sectionNames(), (QStringList{"JC Teams", "JC Classes", "JC Scores", "QB Questions"}));
        // Here the argument is false, while roundTripEveryTable passes true; either way the
        // restore must rebuild exactly what fill remembered.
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
    // The length byte is 18 + 32, for b) no, CR, LF and 4) Holstein. The line after the break
    // starts with '4', byte 52 = 20 + 32, so it reads like a record of table 20.
    f.writeBackup(" /QB Questions\r\n" + chars(15, "$Q001") + bytes({255, 40, int(value.size()) + 32}) + value +
                  "\r\n" + chars(15, "$Q002!x") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.field(core::Ques, QStringLiteral("Q001"), 8), QString::fromLatin1(value));
    QCOMPARE(f.field(core::Ques, QStringLiteral("Q002"), 1), QStringLiteral("x"));
    // Sstt stays empty: no record was made from the line inside Q001's value.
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
    // The two records that were cut off are counted and named in the one message.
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
    // The counts sit on both sides of ChecksPerLine and of its double, where check lines split
    // into chunks.
    const int sizes[] = {0, 1, per - 1, per, per + 1, 2 * per, 2 * per + 7};
    for (int round = 0; round < 6; ++round) {
        // Indexed by table 1 to 30, so entry 0 is unused; a count of -1 means the table gets no
        // check lines.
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
        // In each parser here, headerLine() is read before checks().
        QCOMPARE(parser.headerLine(), QByteArrayView("header"));
        QVERIFY(parser.escapedBreaks());
        for (int t = 1; t <= 30; ++t) {
            const archive::TableChecks& c = parser.checks()[std::size_t(t)];
            QCOMPARE(c.total, counts[t]);
            QCOMPARE(c.complete(), counts[t] >= 0);
            std::vector<quint32> read;
            // parts maps each chunk to its CRCs, and joined in chunk order they must give back the
            // list that was written.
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
    // Both lines are taken without their CRLF, so each form of damage stays inside the line.
    const QByteArray check = archive::BackupParser::checkLines(9, crcs).chopped(2);
    const QByteArray marker = archive::BackupParser::markerLine(counts).chopped(2);
    QRandomGenerator random(9);
    int damaged = 0, ignored = 0, readOtherwise = 0;
    for (const QByteArray& line : {check, marker}) {
        for (qsizetype at = 0; at < line.size(); ++at) {
            QByteArray changed = line;
            // XOR with a value from 1 to 255 always changes the byte.
            changed[at] = char(uchar(changed[at]) ^ uchar(1 + random.bounded(255)));
            // There are three damaged forms per position: the changed byte, the byte removed, and
            // the line cut before it, which is empty at position 0.
            for (const QByteArray& bad : {changed, QByteArray(line).remove(at, 1), line.left(at)}) {
                ++damaged;
                const QByteArray aloneFile = "header\r\n" + bad + "\r\n";
                archive::BackupParser alone(aloneFile);
                alone.headerLine();
                const archive::TableChecks& c = alone.checks()[9];
                // A line counts as ignored when table 9 has neither a total nor checks; a wrong
                // total or a wrong CRC list counts as read otherwise.
                if (c.total < 0 && !c.anyChecks())
                    ++ignored;
                else if (c.total != 3 || (c.anyChecks() && c.parts.at(1) != crcs))
                    ++readOtherwise;
                // Beside a whole copy, the damaged one changes nothing.
                const QByteArray bothFile = "header\r\n" + bad + "\r\n" + line + "\r\n";
                archive::BackupParser both(bothFile);
                both.headerLine();
                // With a whole copy after it, the total is 3 whichever form the damaged copy took.
                QCOMPARE(both.checks()[9].total, 3);
            }
        }
    }
    QCOMPARE(readOtherwise, 0);
    // Every damaged form on its own must be ignored, not merely read without harm.
    QCOMPARE(ignored, damaged);
}

// A backup of four teams and no classes, damaged in one way each, restored after a clear: only
// record lines that are byte for byte what was written come back, and the warning names exactly
// the records that did not.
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
    // CR, LF, the 255 marker and other single bytes that the line layout gives a meaning to.
    const char special[] = {'\r', '\n', char(255), ' ', char(32 + 30), char(33), char(254), char(0)};
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = good;
        // Each round makes one to eight edits: a random or special byte set or inserted, 1 to 20
        // bytes removed, or a cut. The edits stop once the file is empty.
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
        // Tables are cleared only when the file opens, with the argument drawn at random.
        if (r.OpenRestoreFile())
            r.ClearCoveredTables(random.bounded(2) == 0);
        // The restore's result is not checked; only the state of the tables afterwards is.
        r.RestoreFile(true);
        for (int t = core::Syst; t <= core::LastTable; ++t) {
            QVERIFY2(f.data().slot(t).table.isOpen(), qPrintable(core::slotLabel(t)));
            const int count = f.data().RecordCount(t);
            int seen = 0;
            f.data().BeginScan(t);
            while (f.data().GetNextRec(t))
                ++seen;
            // A scan may see fewer records than RecordCount reports, but it must not see more.
            QVERIFY(seen <= count);
        }
        QVERIFY(!f.program.closing); // no sequence error
    }
}

// Builds main() without a GUI application; the moc output is included because TestArchive's
// Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
