/*
 * Tests the restore side of the archive, and the backup writer that feeds it, without widgets.
 * Each test builds an archivetest Fixture and writes a backup to C:\mvBack.Txt, either directly or
 * through BackupWriter. It then runs a Restorer from the fixture on that file. The usual order is
 * OpenRestoreFile, which reads the header and section lines, then ClearCoveredTables for the
 * tables those sections name, then RestoreFile, which reads the file again for its records;
 * RestoreFile can also run alone. Results are checked in the fixture's data, in Restorer figures
 * such as corruptLines, and in recorded dialog texts, with queued answers deciding the warnings.
 * The randomized test damages backups and measures lost records the restore leaves unreported.
 */
#include "archivefixture.h"

using namespace archivetest;

class TestArchiveRestore : public QObject
{
    Q_OBJECT

private slots:
    void dateCheck_data();
    void dateCheck();
    void versionCheck();
    void corruptLines_data();
    void corruptLines();
    void clearCoversOnlyListedTables();
    void fileChangedAfterOpening_data();
    void fileChangedAfterOpening();
    void refusedRestoreKeepsClearedData();
    void mergeKeepsAbsentFields();
    void integrityError_data();
    void integrityError();
    void checkedRestore_data();
    void checkedRestore();
    void damagedBackupLosesOnlyReportedRecords();
    void unstorableTextIsReported();
};

void TestArchiveRestore::dateCheck_data()
{
    QTest::addColumn<QString>("lastBackup"); // empty: no BackUpDate record
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("opened");
    // A warning comes only when the stored last backup falls on a later calendar day than the
    // header's date, not merely a later time on the same day.
    const QByteArray dec10 = "Nebraska-08-083- Marvolen Data Backup as of 12/10/2026  9:30:15 AM";
    QTest::newRow("same day") << "12/10/2026 11:59:59 PM" << dec10 << 0 << false << true;
    QTest::newRow("day before the backup") << "12/9/2026 1:00:00 AM" << dec10 << 0 << false << true;
    // answer holds a Dialogs::Button as an int; 0 queues nothing.
    QTest::newRow("one day older, No") << "12/11/2026 8:00:00 AM" << dec10 << int(Dialogs::No) << true << false;
    QTest::newRow("one day older, OK") << "12/11/2026 8:00:00 AM" << dec10 << int(Dialogs::Ok) << true << true;
    QTest::newRow("older year") << "1/2/2027 8:00:00 AM" << dec10 << int(Dialogs::No) << true << false;
    // Dates with a one-digit month and day must parse too; the last backup here is a day earlier,
    // so no warning comes.
    QTest::newRow("one-digit month and day")
        << "1/4/2027 8:00:00 AM" << QByteArray("Nebraska-08-083- Marvolen Data Backup as of 1/5/2027  9:00:00 AM") << 0
        << false << true;
    QTest::newRow("no BackUpDate record") << "" << dec10 << 0 << false << true;
    // A header whose date can't be read is treated like an older backup: it warns, and No stops
    // the open.
    QTest::newRow("unreadable header date") << "12/10/2026 1:00:00 AM" << QByteArray("garbage") << int(Dialogs::No)
                                            << true << false;
}

void TestArchiveRestore::dateCheck()
{
    QFETCH(QString, lastBackup);
    QFETCH(QByteArray, header);
    QFETCH(int, answer);
    QFETCH(bool, warned);
    QFETCH(bool, opened);
    Fixture f;
    // An empty lastBackup leaves the BackUpDate record out, which opens with no warning.
    if (!lastBackup.isEmpty())
        f.setBackUpDate(lastBackup);
    // The body has a Teams section, a record, an empty line and a Scores section; the two sections
    // decide what covers() reports.
    f.writeBackup(" )JC Teams\r\n" + chars(9, "#T01") + "\r\n\r\n" + " ,JC Scores\r\n", header);
    if (answer)
        f.env.dialogs.answer(Dialogs::Button(answer));
    Restorer r = f.restorer();
    QCOMPARE(r.OpenRestoreFile(), opened);
    QCOMPARE(f.env.dialogs.texts().contains(warnOlder), warned);
    // header() holds the first line even when the open is refused.
    QCOMPARE(r.header(), QString::fromLatin1(header));
    if (opened) {
        QCOMPARE(r.sectionNames(), (QStringList{"JC Teams", "JC Scores"}));
        QCOMPARE(r.lineCount(), 4); // the empty line is not counted
        // Smid has no section in this file, so it is not covered.
        QVERIFY(r.covers(core::Team) && r.covers(core::Scor) && !r.covers(core::Smid));
    }
}

void TestArchiveRestore::versionCheck()
{
    const QString warning = QStringLiteral(
        "The Restore/Refresh data set program Version does not match the current program Version! It is strongly "
        "advised that you DO NOT restore/refresh with this data set.  Select [No] and then contact your state "
        "Marvolen program supporter for further information.\r\rCAUTION! - Do you wish to continue the "
        "restore/refresh process?");
    // Runs once with No and once with OK at the version warning: No makes RestoreFile return false
    // and leaves T01 out, OK restores it, and both beep once.
    for (const Dialogs::Button answer : {Dialogs::No, Dialogs::Ok}) {
        Fixture f;
        // The version piece of this header differs from the one in the default header, which the
        // last block shows matches the program and raises no dialog.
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

void TestArchiveRestore::corruptLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("corrupt");
    // Every row but the last is a line the restore must skip and count as corrupt; the section
    // line is read normally and counts zero.
    QTest::newRow("below 33, not blank") << bytes({31}) + "#T99" << 1;
    QTest::newRow("control character") << bytes({1, 35}) + "T99" << 1;
    QTest::newRow("above 62") << QByteArray("?#T99") << 1;
    QTest::newRow("high byte") << bytes({200, 35}) + "T99" << 1;
    QTest::newRow("temp slot is never open") << QByteArray("!#T99") << 1;
    QTest::newRow("no key piece") << chars(9) << 1;
    QTest::newRow("marker before the key") << chars(9) + bytes({255, 33, 33}) + "T" << 1;
    QTest::newRow("section line") << QByteArray(" )JC Teams") << 0;
}

void TestArchiveRestore::corruptLines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, corrupt);
    Fixture f;
    // An existing record with a value is snapshotted so the test can show that a corrupt line
    // changes none of it.
    f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("one")}});
    const auto before = f.records(core::Team);
    // The good T02 line after the bad one shows that reading goes on past it.
    f.writeBackup(line + "\r\n" + chars(9, "#T02") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(r.corruptLines(), corrupt);
    // A corrupt line raises the count but shows no dialog.
    QVERIFY(f.env.dialogs.shown.isEmpty());
    auto after = f.records(core::Team);
    // Removing exactly one T02 entry must leave the table as it was, so the bad line wrote nothing
    // into T01 or any other record.
    QVERIFY(after.erase(QStringLiteral("T02")) == 1);
    QCOMPARE(after, before);
    QVERIFY(!f.data().FindRecord(core::Team, QStringLiteral("T99")));
}

void TestArchiveRestore::clearCoversOnlyListedTables()
{
    Fixture f;
    f.add(core::Team, QStringLiteral("T01"));
    f.add(core::Team, QStringLiteral("T02"));
    f.add(core::Smid, QStringLiteral("ABC0001"), {{1, QStringLiteral("Last")}});
    f.add(core::Parm, QStringLiteral("Extra"), {{2, QStringLiteral("keep")}});
    f.add(core::Syst, QStringLiteral("TMine"), {{1, QStringLiteral("keep")}});
    // Parm may already hold records after startup, so its count is taken here rather than assumed.
    const int parmCount = f.data().RecordCount(core::Parm);
    // Lists the System, Parameters and Teams sections, then a team line and a Parameters line that
    // the last check shows sets field 2 of Extra to "new".
    f.writeBackup(" \"System\r\n &Parameters\r\n )JC Teams\r\n" + chars(9, "#T03") + "\r\n" +
                  chars(6, "%Extra") + bytes({255, 34, 35}) + "new\r\n");
    Restorer r = f.restorer();
    QStringList labels;
    r.onLabel = [&](const QString& l) { labels << l; };
    QVERIFY(r.OpenRestoreFile());
    // Only Teams is cleared: both team records go, as the deletion counter shows, and the progress
    // labels name only that table; Parm, Syst and the unlisted Smid keep their records.
    r.ClearCoveredTables(true);
    QCOMPARE(f.data().RecordCount(core::Team), 0);
    QCOMPARE(f.data().deletionCounter(), 2);
    QCOMPARE(labels, (QStringList{"Clear file progress...", "Teams"}));
    QCOMPARE(f.data().RecordCount(core::Smid), 1);
    QCOMPARE(f.data().RecordCount(core::Parm), parmCount);
    QVERIFY(f.data().FindRecord(core::Syst, QStringLiteral("TMine")));
    // The restore leaves Teams with the file's single record and writes the new Extra value into
    // Parameters, which was never cleared.
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.records(core::Team).size(), std::size_t(1));
    QVERIFY(f.data().FindRecord(core::Team, QStringLiteral("T03")));
    QCOMPARE(f.field(core::Parm, QStringLiteral("Extra"), 2), QStringLiteral("new"));
}

// The restore uses what opening the file read only while the file holds the same bytes.
void TestArchiveRestore::fileChangedAfterOpening_data()
{
    QTest::addColumn<QByteArray>("after"); // the file's body when the restore runs; empty: removed
    QTest::addColumn<QStringList>("teams");
    // These are the record lines the file holds when it is opened; each row replaces the body
    // before the restore runs.
    const QByteArray t01 = chars(9, "#T01") + "\r\n", t02 = chars(9, "#T02") + "\r\n";
    QTest::newRow("unchanged") << QByteArray(" )JC Teams\r\n" + t01 + t02) << QStringList{"T01", "T02"};
    QTest::newRow("a byte changed") << QByteArray(" )JC Teams\r\n" + t01 + chars(9, "#T03") + "\r\n")
                                    << QStringList{"T01", "T03"};
    QTest::newRow("a line added") << QByteArray(" )JC Teams\r\n" + t01 + t02 + chars(9, "#T04") + "\r\n")
                                  << QStringList{"T01", "T02", "T04"};
    QTest::newRow("cut short") << QByteArray(" )JC Teams\r\n" + t01) << QStringList{"T01"};
    // Nothing to restore: the clear is dropped, the table keeps what it held.
    QTest::newRow("removed") << QByteArray() << QStringList{"T09"};
}

void TestArchiveRestore::fileChangedAfterOpening()
{
    QFETCH(QByteArray, after);
    QFETCH(QStringList, teams);
    Fixture f;
    // T09 is the record a clear removes; it is there at the end only when the restore is dropped.
    f.add(core::Team, QStringLiteral("T09"));
    f.writeBackup(" )JC Teams\r\n" + chars(9, "#T01") + "\r\n" + chars(9, "#T02") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    // The file is removed or rewritten between open and clear, so the restore must notice it no
    // longer holds what was opened.
    if (after.isEmpty())
        QVERIFY(QFile::remove(f.env.host(QStringLiteral("C:\\mvBack.Txt"))));
    else
        f.writeBackup(after);
    r.ClearCoveredTables(false);
    // Without a file the restore fails with the location message and the earlier clear is undone,
    // so T09 is back.
    QCOMPARE(r.RestoreFile(true), !after.isEmpty());
    QCOMPARE(f.env.dialogs.texts(), after.isEmpty() ? QStringList{QStringLiteral("Restore/Share Drive/Folder not found!")}
                                                    : QStringList());
    QStringList keys;
    for (const auto& [key, values] : f.records(core::Team))
        keys << key;
    QCOMPARE(keys, teams);
}

// A clear is stored with the restore after it, or alone when no restore follows; a restore
// refused at the version warning drops it (the file gone: fileChangedAfterOpening).
void TestArchiveRestore::refusedRestoreKeepsClearedData()
{
    // What follows "Clear and Restore"'s clear, and the records the table file then holds.
    enum Then { NoRestore, VersionRefused, Restored };
    // kept is the record count the Team table file holds afterwards: 0 when the clear stands
    // alone, 1 when a refused restore drops the clear (T09) or a restore replaces it (T01).
    for (const auto& [then, kept] : {std::pair{NoRestore, 0}, std::pair{VersionRefused, 1}, std::pair{Restored, 1}}) {
        Fixture f;
        f.add(core::Team, QStringLiteral("T09"));
        // The mismatched version in this header raises the warning that VersionRefused answers
        // with No.
        f.writeBackup(" )JC Teams\r\n" + chars(9, "#T01") + "\r\n",
                      "Nebraska-08-082- Marvolen Data Backup as of 12/10/2026  9:30:15 AM");
        {
            Restorer r = f.restorer();
            QVERIFY(r.OpenRestoreFile());
            r.ClearCoveredTables(false);
            // Right after the clear, memory holds no team in every case.
            QCOMPARE(f.data().RecordCount(core::Team), 0);
            if (then != NoRestore) {
                f.env.dialogs.answer(then == VersionRefused ? Dialogs::No : Dialogs::Ok);
                QCOMPARE(r.RestoreFile(true), then == Restored);
            }
        }
        // Read back from the file.
        QVERIFY(f.data().CloseTable(core::Team));
        // Reopening from the state folder's table file shows what reached the disk, not what
        // memory held.
        QVERIFY(f.data().OpenTableFile(core::Team, f.paths.stateFolder() + core::slotFileName(core::Team)));
        QCOMPARE(f.data().RecordCount(core::Team), kept);
        if (kept)
            QVERIFY(f.data().FindRecord(core::Team, then == Restored ? QStringLiteral("T01") : QStringLiteral("T09")));
    }
}

void TestArchiveRestore::mergeKeepsAbsentFields()
{
    Fixture f;
    // T01 has three fields set; the backup line carries values for fields 1 and 3 only.
    f.add(core::Team, QStringLiteral("T01"),
          {{1, QStringLiteral("x")}, {2, QStringLiteral("y")}, {3, QStringLiteral("z")}});
    f.add(core::Team, QStringLiteral("T05"), {{1, QStringLiteral("stays")}});
    f.writeBackup(chars(9, "#T01") + "!A" + bytes({255, 35, 33}) + "C\r\n");
    // No clear runs, so this is a merge: fields the line gives are overwritten, field 2 keeps "y",
    // and T05, absent from the file, stays.
    QVERIFY(f.restorer().RestoreFile(false));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 1), QStringLiteral("A"));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 2), QStringLiteral("y"));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 3), QStringLiteral("C"));
    QCOMPARE(f.field(core::Team, QStringLiteral("T05"), 1), QStringLiteral("stays"));
}

void TestArchiveRestore::integrityError_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("existed");
    const int delta = 105; // Team: "Delta" follows the coach
    // Each row is one damaged record line whose pieces, as the row names say, reach Delta or
    // beyond, run past the file's end, re-key the record or start with a blank; existed says
    // whether T01 exists first.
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

void TestArchiveRestore::integrityError()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, existed);
    Fixture f;
    // The rows build their bytes from 105, so this check fails first if Delta moves in the Team
    // fields.
    QCOMPARE(f.data().FieldIndex(core::Team, QStringLiteral("Delta")), 105);
    if (existed)
        f.add(core::Team, QStringLiteral("T01"), {{1, QStringLiteral("old")}});
    f.writeBackup(" )JC Teams\r\n" + line + "\r\n" + chars(9, "#T02") + "\r\n");
    Restorer r = f.restorer();
    QVERIFY(r.RestoreFile(true));
    // The message shows the line cut before its first CR and to at most 100 bytes, decoded as
    // Windows-1252; no row holds a CR, so only the 100-byte cap can apply.
    const QByteArray shownLine = line.left(line.indexOf("\r") < 0 ? 100 : line.indexOf("\r")).left(100);
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("Restore Data Integrity Error!  [Teams]  [3]\r\r") +
                         Windows1252::decode(shownLine) + QStringLiteral("...\r\rThis record will not be processed!")});
    // The damaged line writes nothing: a record that was there keeps its values, none is made.
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 1), existed ? QStringLiteral("old") : QStringLiteral("<missing>"));
    QVERIFY(f.data().FindRecord(core::Team, QStringLiteral("T02"))); // the restore went on
    // An integrity error is reported by its dialog alone and does not add to corruptLines.
    QCOMPARE(r.corruptLines(), 0);
}

void TestArchiveRestore::checkedRestore_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("teams");
    QTest::addColumn<int>("corrupt"); // the box: lines skipped, at least the records missing
    QTest::addColumn<int>("missing"); // the figure in the warning; 0: none
    const QStringList all{"T01", "T02", "T03", "T04"};
    // edit names the change checkedRestore makes to a freshly written backup; teams lists the keys
    // expected back in order.
    QTest::newRow("intact") << "" << all << 0 << 0;
    QTest::newRow("byte changed in a value") << "value" << QStringList{"T01", "T03", "T04"} << 1 << 1;
    QTest::newRow("byte changed in a key") << "key" << QStringList{"T01", "T03", "T04"} << 1 << 1;
    QTest::newRow("line copied elsewhere") << "copy" << all << 1 << 0;
    QTest::newRow("line out of key order") << "move" << all << 0 << 0;
    QTest::newRow("table changed to a table without records") << "toClas" << QStringList{"T01", "T02", "T04"} << 1 << 1;
    QTest::newRow("table changed to a table the file lacks") << "toSmid" << QStringList{"T01", "T02", "T04"} << 1 << 1;
    // Joining two lines loses both records and counts two corrupt lines; splitting one also counts
    // two but loses only T02.
    QTest::newRow("two lines run together") << "join" << QStringList{"T01", "T04"} << 2 << 2;
    QTest::newRow("line break inside a line") << "split" << QStringList{"T01", "T03", "T04"} << 2 << 1;
    // Damaging one copy of the check line is harmless; with both damaged the marker copies still
    // count the records, so nothing is lost.
    QTest::newRow("first copy of the checks damaged") << "checks1" << all << 0 << 0;
    QTest::newRow("both copies damaged, marker counts") << "checks12" << all << 0 << 0;
    QTest::newRow("cut after the first record") << "cut" << QStringList{"T01"} << 3 << 3;
}

void TestArchiveRestore::checkedRestore()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, teams);
    QFETCH(int, corrupt);
    QFETCH(int, missing);
    Fixture f;
    for (const char* key : {"T01", "T02", "T03", "T04"})
        f.add(core::Team, QString::fromLatin1(key), {{1, QStringLiteral("Name ") + QLatin1String(key)}});
    // T02 also gets a field 3 value with CR LF inside, which the final value comparison requires
    // to come back exactly.
    f.add(core::Team, QStringLiteral("T02"), {{3, QStringLiteral("two\r\nlines")}});
    BackupWriter writer(f.data());
    // Sections 8 and 9 make the file cover Team and Clas and nothing else, as the covers() check
    // after opening confirms.
    archive::SectionSet teamsAndClasses;
    teamsAndClasses.set(8);
    teamsAndClasses.set(9);
    writer.setSections(teamsAndClasses);
    QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
    const auto before = f.records(core::Team);
    QByteArray file = f.read(QStringLiteral("C:\\mvBack.Txt"));
    // lineOf returns the first record line starting with the table byte and key, through its CR
    // LF.
    const auto lineOf = [&](const char* key) {
        const qsizetype at = file.indexOf(QByteArray(chars(9, "#") + key));
        return file.mid(at, file.indexOf("\r\n", at) + 2 - at);
    };
    const QByteArray t01 = lineOf("T01"), t02 = lineOf("T02"), t03 = lineOf("T03"), t04 = lineOf("T04");
    // The check line appears twice; the prefix "  Checks 9 " is 11 bytes, so offset 12 is the
    // second byte after it, changed in the last copy for both check edits and in the first too for
    // checks12.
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
    // Each edit must really change the file, or its row would test nothing.
    QVERIFY(edit.isEmpty() || file != f.read(QStringLiteral("C:\\mvBack.Txt")));
    f.write(QStringLiteral("C:\\mvBack.Txt"), file);

    Restorer r = f.restorer();
    QVERIFY(r.OpenRestoreFile());
    QVERIFY(r.covers(core::Team) && r.covers(core::Clas) && !r.covers(core::Smid));
    // Teams and Clas are cleared first, so every team that comes back was read from this file.
    r.ClearCoveredTables(false);
    QVERIFY(r.RestoreFile(true));
    QStringList keys;
    for (const auto& [key, values] : f.records(core::Team)) {
        keys << key;
        QVERIFY2(before.count(key), qPrintable(key));
        QCOMPARE(values, before.at(key)); // what comes back is what was saved
    }
    QCOMPARE(keys, teams);
    // No damaged line may create a record in Clas or Smid.
    QCOMPARE(f.data().RecordCount(core::Clas), 0);
    QCOMPARE(f.data().RecordCount(core::Smid), 0);
    QCOMPARE(r.corruptLines(), corrupt);
    // The warning appears only when records are lost; with missing 1 it reads "1 record ... was",
    // otherwise "records ... were".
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
void TestArchiveRestore::damagedBackupLosesOnlyReportedRecords()
{
    // rounds defaults to 300; the seeded generator makes every run damage the same files.
    const int rounds = qEnvironmentVariableIsSet("MARVOLEN_ARCHIVE_DAMAGE_ROUNDS")
                           ? qEnvironmentVariableIntValue("MARVOLEN_ARCHIVE_DAMAGE_ROUNDS")
                           : 300;
    Fixture f;
    QRandomGenerator random(5000);
    RandomData data;
    // Where each original record line sits in good, so damage can be traced back to it.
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
    // checked gathers files in which every table's check line survives whole, unchecked the rest;
    // the final assertions hold only checked to zero unreported losses.
    struct Figures
    {
        int files = 0, notRestored = 0, reported = 0, missingUnreported = 0, differentUnreported = 0,
            filesUnreported = 0, junk = 0;
    } checked, unchecked;
    int intactLost = 0, intactTotal = 0, junkElsewhere = 0, inexactWarnings = 0, lostWithoutCounts = 0;
    for (int round = 0; round < rounds; ++round) {
        // Every 25 rounds the data is refilled and a fresh backup written, so one good file serves
        // the next 25 damaged copies.
        if (round % 25 == 0) {
            data.fill(f, random, 12);
            BackupWriter writer(f.data());
            writer.setSections(RandomData::sections());
            QVERIFY(writer.WriteBackup(QStringLiteral("C:\\"), 1));
            good = f.read(QStringLiteral("C:\\mvBack.Txt"));
            // bodyStart is just past the header's CR LF; edits start there, so the header stays
            // whole.
            bodyStart = good.indexOf("\r\n") + 2;
            checkLine.clear();
            markers.clear();
            // Splitting on LF leaves each line with its CR, which chopped(1) removes; "  Checks 9
            // ..." split on blanks gives two empty pieces, then "Checks", so piece 3 is the table
            // number.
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
                    // recordLine rebuilds a record's line as the writer wrote it, so its offset in
                    // good can be found.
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
        // insert keeps origin aligned with bad, marking every new byte -1.
        const auto insert = [&](qsizetype at, const QByteArray& b) {
            bad.insert(at, b);
            origin.insert(origin.begin() + at, std::size_t(b.size()), -1);
        };
        // One to three edits, each at a random offset past the header; the loop stops once a
        // truncate leaves nothing past bodyStart.
        for (int e = 0, edits = 1 + int(random.bounded(3)); e < edits && bad.size() > bodyStart; ++e) {
            const qsizetype at = bodyStart + random.bounded(bad.size() - bodyStart);
            switch (random.bounded(9)) {
            // Kinds 0 to 7 overwrite a byte, insert a byte, delete up to 20 bytes, insert CR, LF
            // or CR LF, turn a byte into CR or LF, or cut the file there.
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
                // from and to bound the line holding at, LF included; the last line has no LF
                // after it and is not copied. The copy lands at a line start at or before a random
                // offset, never inside the header, since a search from bodyStart on finds at least
                // the header's LF.
                const qsizetype from = bad.lastIndexOf('\n', at) + 1, to = bad.indexOf('\n', at);
                if (to < 0)
                    break;
                const QByteArray copy = bad.mid(from, to + 1 - from);
                insert(bad.lastIndexOf('\n', bodyStart + random.bounded(bad.size() - bodyStart)) + 1, copy);
                break;
            }
            }
        }
        // A line is intact when its bytes map, in order and without a gap, onto its original range
        // and the byte before it is the original byte before it. Copies and inserts carry -1, so
        // each original position appears at most once and find's first match is the only one.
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
        // Each table's record count before the restore, indexed from Syst to LastTable, which must
        // stay below 31.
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
        // allChecked decides which Figures this file counts toward.
        bool allChecked = true;
        for (const auto& [t, l] : checkLine)
            allChecked = allChecked && survives(l);

        // integrity counts integrity dialogs; warned is the number that opens the damage warning's
        // text, 0 without one.
        int integrity = 0, warned = 0;
        for (const QString& text : f.env.dialogs.texts()) {
            integrity += text.startsWith(QStringLiteral("Restore Data Integrity Error!")) ? 1 : 0;
            static const QString damaged = QStringLiteral("The restore file is damaged or incomplete: ");
            if (text.startsWith(damaged))
                warned = text.mid(damaged.size()).section(QLatin1Char(' '), 0, 0).toInt();
        }
        // What the restore reported lost: the larger of the warning's figure and the corrupt-line
        // count, plus one for each integrity dialog.
        const int reported = std::max(warned, r.corruptLines()) + integrity;
        std::map<int, std::map<QString, QStringList>> restored;
        std::map<int, int> junkIn;
        int junk = 0;
        // A restored key absent from the original data is junk, a record no good line had.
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
        // Each original record is exact when restored with equal values, else missing when its key
        // is gone or different when its values changed; an intact line that isn't exact adds to
        // intactLost.
        for (const Line& l : lines) {
            const auto it = restored[l.table].find(l.key);
            const bool exact = it != restored[l.table].end() && it->second == data.records[l.table][l.key];
            const bool whole = intact(l);
            intactTotal += whole ? 1 : 0;
            if (exact)
                continue;
            // Only the first three losses are printed; intactLost still counts them all.
            if (whole && ++intactLost <= 3)
                qWarning() << "intact record lost in round" << round << core::slotLabel(l.table) << l.key;
            ++(it == restored[l.table].end() ? missingIn : differentIn)[l.table];
        }
        // A changed byte in a key that still reads whole brings the record back under another
        // key: such a record counts as different, not missing. A table whose check lines and
        // marker copies were all cut off or damaged is one nothing tells about: counted apart.
        int missing = 0, different = 0;
        for (const int t : RandomData::tables) {
            // moved turns up to min(missing, junk) records into different ones: 2 missing and 1
            // junk key in a table give 1 missing and 1 more different.
            const int moved = std::min(missingIn[t], junkIn[t]);
            // A table counts apart only when its own check line is lost and no marker copy of any
            // table survives.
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
        // missingUnreported is missing records beyond reported; differentUnreported is what the
        // different ones add beyond that: 2 missing, 3 different and 4 reported give max(0, 1) -
        // max(0, -2) = 1.
        figures.missingUnreported += std::max(0, missing - reported);
        figures.differentUnreported += std::max(0, missing + different - reported) - std::max(0, missing - reported);
        figures.filesUnreported += missing + different > reported ? 1 : 0;
    }
    // Both figure sets are printed for information; only the checked ones are asserted on below.
    for (const auto& [name, figures] : {std::pair{"with checks", checked}, std::pair{"checks of a table lost", unchecked}})
        qInfo("%s: %d files; %d records not restored exactly, %d reported; missing beyond the report %d; different "
              "beyond the report %d; files with more lost than reported %d; junk records %d",
              name, figures.files, figures.notRestored, figures.reported, figures.missingUnreported,
              figures.differentUnreported, figures.filesUnreported, figures.junk);
    qInfo("%d damaged files: %d intact record lines; intact lost or changed %d; records in tables the file does not "
          "name %d; warnings with an inexact figure %d; records lost in tables whose counts were all cut off or damaged %d",
          rounds, intactTotal, intactLost, junkElsewhere, inexactWarnings, lostWithoutCounts);
    // Intact lines must always come back exact, no table outside the file may gain records, every
    // warning in a fully checked file must name the exact loss, and such files may lose nothing
    // unreported or gain junk.
    QCOMPARE(intactLost, 0);
    QCOMPARE(junkElsewhere, 0);
    QCOMPARE(inexactWarnings, 0);
    QCOMPARE(checked.missingUnreported, 0);
    QCOMPARE(checked.differentUnreported, 0);
    QCOMPARE(checked.junk, 0);
}

void TestArchiveRestore::unstorableTextIsReported()
{
    Fixture f;
    // name holds characters the single-byte backup text can't store, which the writer replaces
    // with "?".
    const QString name = QString::fromUtf8("Nguyễn");
    f.add(core::Team, QStringLiteral("T01"), {{3, name}});
    // Two keys that would both come back as "Nguy?n", the second merged into the first.
    f.add(core::Smid, name, {{1, QStringLiteral("first")}});
    f.add(core::Smid, QString::fromUtf8("Nguyđn"), {{1, QStringLiteral("second")}});
    // ABC0001 has a storable key and is the only Smid record that goes into the backup.
    f.add(core::Smid, QStringLiteral("ABC0001"), {{1, QStringLiteral("kept")}});
    // The writer still succeeds but shows one warning listing the changed value and both records
    // it left out, the second key listed first.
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
    // The backup covers Smid, so the clear removes both left-out records and only ABC0001 returns.
    r.ClearCoveredTables(false);
    QVERIFY(r.RestoreFile(true));
    QCOMPARE(f.field(core::Team, QStringLiteral("T01"), 3), QStringLiteral("Nguy?n"));
    QCOMPARE(f.records(core::Smid).size(), std::size_t(1));
    QCOMPARE(f.field(core::Smid, QStringLiteral("ABC0001"), 1), QStringLiteral("kept"));
    QVERIFY(f.env.dialogs.shown.isEmpty());

    // More than the message lists are counted.
    archive::UnstorableText many;
    // values counts two more than the listed entries, so the message ends its list with "... and 2
    // more"; the expected "4" as the last listed entry holds while ListedUnstorable is 5.
    many.values = BackupWriter::ListedUnstorable + 2;
    for (int i = 0; i < BackupWriter::ListedUnstorable; ++i)
        many.firstValues << QString::number(i);
    QVERIFY(BackupWriter::unstorableWarning(many).contains(QStringLiteral("\r4\r... and 2 more\r\r")));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; nothing here creates widgets.
QTEST_GUILESS_MAIN(TestArchiveRestore)
#include "tst_archiverestore.moc"
