/*
 * Tests the table-upgrade rules of core: the list of table changes and the layouts they imply, the
 * check-and-upgrade loop at start-up, the adding of new tables, and the copy by field name used in
 * a conversion. Most tests build an installation with testsupport::TestEnv and run the program
 * once so a data set exists. They then alter it by making it older, removing shells or markers, or
 * writing a file of another layout, and start a new Program to see what is offered, recorded,
 * shown in dialogs and left on disk. runPasses drives the upgrades, and contents snapshots a table
 * so values can be compared across a conversion.
 */
#include "core/datamaster.h"
#include "core/installation.h"
#include "core/installpaths.h"
#include "core/program.h"
#include "core/tablelayouts.h"
#include "core/tableupgrade.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyedtable.h"
#include "testenv.h"

#include <QtTest>

using core::Program;
using core::TableChange;

namespace {
// Returns the raw bytes of a host file, or an empty array when it cannot be opened, so byte
// snapshots of files can be compared.
QByteArray readHost(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The upgrade passes of one run as the upgrade screen drives them: check, upgrade, Continue.
QStringList runPasses(Program& p)
{
    // Each code is appended before its upgrade is tried, so a change whose upgrade fails still
    // appears last in the result.
    QStringList applied;
    while (const TableChange* change = core::CheckTableUpgrades(p)) {
        applied << change->code;
        // The size cap ends the loop if the same change keeps being offered, and a failed upgrade
        // stops the passes at once.
        if (applied.size() > 40 || !core::UpgradeTable(p.data(), p.paths(), *change))
            break;
        // Marking the pass done after a success is what lets CheckTableUpgrades move on to the
        // next pending change.
        p.upgradeDone = true;
    }
    return applied;
}

// The first change code of each table: making a data set older from there removes them all.
QStringList firstCodes()
{
    // Keeps only the first code met per table, in TableChanges order, so with two Team changes
    // only the earlier one is kept.
    QStringList codes;
    QSet<int> seen;
    for (const TableChange& c : core::TableChanges())
        if (!seen.contains(c.table)) {
            seen.insert(c.table);
            codes << c.code;
        }
    return codes;
}

// Every change code in TableChanges order, which is the order the passes offer them when every
// table is behind.
QStringList allCodes()
{
    QStringList codes;
    for (const TableChange& c : core::TableChanges())
        codes << c.code;
    return codes;
}

// Every record of a table, key first, each as its field values by name.
QMap<QString, QMap<QString, QString>> contents(core::DataMaster& data, int table)
{
    // QMap sorts keys and field names, so two snapshots compare equal even when a conversion moved
    // fields to other positions.
    QMap<QString, QMap<QString, QString>> records;
    data.BeginScan(table);
    // BeginScan must precede the loop, and each GetNextRec makes the next record current for
    // CurrentKey and ReadField.
    while (data.GetNextRec(table)) {
        QMap<QString, QString>& r = records[data.CurrentKey(table)];
        // Field 0 holds the key, so values are read from field 1 on.
        for (int i = 1; i < data.FieldCount(table); ++i)
            r.insert(data.FieldName(table, i), data.ReadField(table, i));
    }
    return records;
}

// One full start and exit, so the data set exists before a test alters it; work runs after the
// start-up tasks and before exit.
void cleanRun(const core::InstallPaths& paths, const std::function<void(Program&)>& work = {})
{
    Program p(paths);
    p.RunStartupSequence();
    p.RunStartupTasks();
    if (work)
        work(p);
    p.ExitProgram();
}
} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows its namesake fetches
// with QFETCH.
class TestTableUpgrade : public QObject
{
    Q_OBJECT
private slots:
    // The fields each change brought are this version's own names, each brought once, so an
    // older layout is always a part of the current one.
    void changesNameFieldsOfTheCurrentLayout()
    {
        // Entries are table label plus field name, so one name used by two tables is not taken as
        // a repeat.
        QStringList seen;
        int previousGroup = 0, previousSlot = 0;
        for (const TableChange& c : core::TableChanges()) {
            // Codes are eleven characters, and characters 1 to 4 are the table's slot label; for
            // "TTeam093002" that is "Team".
            QCOMPARE(c.code.size(), 11);
            QCOMPARE(c.code.mid(1, 4), core::slotLabel(c.table));
            // Groups must rise, and within one group each slot follows the previous one by exactly
            // one.
            QVERIFY(c.group > previousGroup || (c.group == previousGroup && c.slot == previousSlot + 1));
            previousGroup = c.group;
            previousSlot = c.slot;
            for (const QString& name : c.added) {
                QVERIFY2(core::layoutFields(c.table).contains(name), qPrintable(c.code + QLatin1Char(' ') + name));
                QVERIFY2(!seen.contains(core::slotLabel(c.table) + name), qPrintable(name));
                seen << core::slotLabel(c.table) + name;
            }
        }
        // The Team layout before its first change has 8 fields, and TTeam020806 alone brought 50,
        // so the layout before it is 50 short of the current one.
        QCOMPARE(core::LayoutBefore(core::Team, QStringLiteral("TTeam093002")).size(), 8);
        QCOMPARE(core::LayoutBefore(core::Team, QStringLiteral("TTeam020806")).size(),
                 core::layoutFields(core::Team).size() - 50);
        QVERIFY(core::LayoutBefore(core::Team, QStringLiteral("TTeam020806")).contains(QStringLiteral("TeamName")));
        // Pins the exact notice for the first Team change, with its field count written as a word
        // and the table named in brackets.
        QCOMPARE(core::UpgradeNotice(*core::FindTableChange(QStringLiteral("TTeam093002"))),
                 QStringLiteral("Marvolen has detected a table update file! Twelve new fields will be added to the "
                                "[Team] data file.  While this is a one time operation, it may take several minutes "
                                "depending upon data volume.  Please be patient!  This process must be allowed to "
                                "finish. Normal operation will continue upon process completion."));
    }

    // A fresh installation has every change and new table already: nothing is offered or added.
    void freshInstallationIsNeverUpgraded()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        // A fresh installation ships a Changes shell for every changed table, so the empty result
        // below comes from recorded markers, not from missing shells.
        for (const TableChange& c : core::TableChanges())
            QVERIFY(platform::Files::exists(paths.changesFolder() + core::ChangeShellName(c.table)));
        Program p(paths);
        p.RunStartupSequence();
        QCOMPARE(runPasses(p), QStringList());
        // UpgradesFinished stays false when no pass ran in this start.
        QVERIFY(!core::UpgradesFinished(p));
        // Every new table's marker is already in place, so nothing is added at start-up.
        for (const core::NewTable& added : core::NewTables())
            QVERIFY(core::MarkerRecorded(p.data(), added.code));
        QCOMPARE(env.dialogs.texts(), QStringList());
        p.ExitProgram();
    }

    void passesOfferEachMissingCodeInTableOrder_data()
    {
        QTest::addColumn<QStringList>("olderFrom");     // changes the data set is made older from
        QTest::addColumn<QStringList>("noShell");       // tables whose Changes shell is removed
        QTest::addColumn<QStringList>("expected");      // codes offered, in order

        // Making each table older from its first change leaves every marker missing, so all codes
        // are offered.
        QTest::newRow("no markers, every shell") << firstCodes() << QStringList() << allCodes();
        // Only Clas and Calc are made older; the other tables keep their markers, so their shells
        // offer nothing.
        QTest::newRow("recorded groups skipped though their shells are there")
            << QStringList{QStringLiteral("TClas020907"), QStringLiteral("TCalc020806")} << QStringList()
            << QStringList{QStringLiteral("TClas020907"), QStringLiteral("TCalc020806")};
        // The lookahead drops every Team code and keeps every other code that starts with T.
        QStringList withoutTeam = allCodes().filter(QRegularExpression(QStringLiteral("^T(?!Team)")));
        QTest::newRow("no Team shell: Cont first") << firstCodes() << QStringList{QStringLiteral("Team")}
                                                   << withoutTeam;
        // The expected order differs from the olderFrom order, so the offer order comes from
        // TableChanges, not from the order markers were removed.
        QTest::newRow("three changes behind")
            << QStringList{QStringLiteral("TTeam020806"), QStringLiteral("TCalc020806"), QStringLiteral("TClas020907")}
            << QStringList()
            << QStringList{QStringLiteral("TClas020907"), QStringLiteral("TTeam020806"), QStringLiteral("TCalc020806")};
    }

    void passesOfferEachMissingCodeInTableOrder()
    {
        QFETCH(QStringList, olderFrom);
        QFETCH(QStringList, noShell);
        QFETCH(QStringList, expected);
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The run creates the data set and its markers, which MakeDataSetOlder then takes back.
        cleanRun(paths);
        for (const QString& code : olderFrom)
            QCOMPARE(core::MakeDataSetOlder(paths, code), QString());
        for (const QString& table : noShell)
            QVERIFY(platform::Files::remove(paths.changesFolder() + table + QStringLiteral(".db")));
        // Clearing the set-up dialogs lets the checks below see only what this start shows.
        env.dialogs.clear();

        Program p(paths);
        p.RunStartupSequence();
        QCOMPARE(runPasses(p), expected);
        // UpgradesFinished is true exactly when at least one change was applied in this start.
        QCOMPARE(core::UpgradesFinished(p), !expected.isEmpty());
        // Each applied change is recorded with its description, the time and "T".
        const QString now = platform::Clock::stampNow();
        for (const QString& code : expected) {
            // FindRecord makes the code's record current; the following ReadField calls read from
            // it.
            QVERIFY2(p.data().FindRecord(core::Syst, code), qPrintable(code));
            QCOMPARE(p.data().ReadField(core::Syst, core::SystField::Description),
                     core::FindTableChange(code)->description);
            QCOMPARE(p.data().ReadField(core::Syst, core::SystField::Applied), now);
            QCOMPARE(p.data().ReadField(core::Syst, core::SystField::Marker), QStringLiteral("T"));
        }
        p.ExitProgram();

        // The next start finds every converted table in this version's layout and nothing to do;
        // an old table without its shell stays refused by name.
        env.dialogs.clear();
        // A second start checks that the conversions persisted and that nothing is offered twice.
        Program next(paths);
        next.RunStartupSequence();
        QCOMPARE(runPasses(next), QStringList());
        for (const QString& code : olderFrom) {
            const int table = core::FindTableChange(code)->table;
            // A table whose shell was removed cannot be converted, so it stays closed and the last
            // dialog refuses it.
            if (noShell.contains(core::slotLabel(table))) {
                QVERIFY(!next.data().slot(table).table.isOpen());
                QVERIFY(env.dialogs.last().contains(QStringLiteral("[Team] does not have the layout")));
            } else {
                // The converted table now has every field of this version's layout, in order.
                QCOMPARE(next.data().slot(table).table.fieldNames(), core::layoutFields(table));
            }
        }
        // Only when every shell was present is the second start free of dialogs.
        if (noShell.isEmpty())
            QCOMPARE(env.dialogs.texts(), QStringList());
        next.ExitProgram();
    }

    // Every record and value of an old-layout Team table comes through the upgrade; a field
    // the old layout lacked is empty.
    void oldTeamTableSurvivesValueForValue_data()
    {
        QTest::addColumn<QString>("olderFrom");
        QTest::newRow("before the first change") << QStringLiteral("TTeam093002");
        QTest::newRow("before the last change") << QStringLiteral("TTeam020806");
    }

    // The data set is filled, marked as an older version, made older from one Team change, and
    // then upgraded; every value is compared with the snapshot.
    void oldTeamTableSurvivesValueForValue()
    {
        QFETCH(QString, olderFrom);
        testsupport::TestEnv env;
        const auto paths = env.install();
        QMap<QString, QMap<QString, QString>> before;
        cleanRun(paths, [&](Program& p) {
            // The samples hold an empty value, leading and trailing spaces, non-ASCII letters,
            // digits, a byte-order mark, quotes and a semicolon, to check values pass unchanged.
            const QStringList samples = {QStringLiteral(""), QStringLiteral(" lead"), QStringLiteral("trail "),
                                         QStringLiteral("Zoë Ångström"), QStringLiteral("12"),
                                         QString(QChar(0xFEFF)) + QStringLiteral("bom"), QStringLiteral("a\"b'c;")};
            // The batch groups the 120 merges, and commit writes them at once.
            core::DataMaster::Batch batch(p.data());
            for (int r = 0; r < 120; ++r) {
                // The key is "2025", r padded to four digits, then "ST"; r = 7 gives "20250007ST".
                const QString key = QStringLiteral("2025%1ST").arg(r, 4, 10, QLatin1Char('0'));
                std::vector<std::pair<int, QString>> values;
                for (int f = 1; f < p.data().FieldCount(core::Team); ++f)
                    values.emplace_back(f, samples[(r + f) % samples.size()] + QString::number(f * r % 7));
                p.data().MergeRecord(core::Team, key, values);
            }
            batch.commit();
            before = contents(p.data(), core::Team);
            // The data set comes from an older version.
            p.data().FindRecord(core::Syst, QStringLiteral("Version"));
            p.data().WriteField(core::Syst, 1, QStringLiteral("07-001"));
        });
        QCOMPARE(core::MakeDataSetOlder(paths, olderFrom), QString());
        // Only fields in this layout survive the conversion with values; the rest must come out
        // empty.
        const QStringList oldLayout = core::LayoutBefore(core::Team, olderFrom);

        env.dialogs.clear();
        Program p(paths);
        p.RunStartupSequence();
        // The older Team file is held back for an upgrade rather than opened.
        QVERIFY(p.data().awaitingUpgrade(core::Team));
        QVERIFY(!p.data().slot(core::Team).table.isOpen());
        // The version change waits for the upgrades, so its backup is not of an old layout.
        int backups = 0;
        // The hook counts the version-change backups, so the test can see when one runs.
        p.onVersionChangeBackup = [&] { ++backups; };
        p.RunStartupTasks();
        // No backup is taken while an upgrade is still pending.
        QCOMPARE(backups, 0);
        QVERIFY(!runPasses(p).isEmpty());
        QVERIFY(!p.data().awaitingUpgrade(core::Team));
        const auto after = contents(p.data(), core::Team);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            for (auto f = it->begin(); f != it->end(); ++f)
                QCOMPARE(after[it.key()][f.key()], oldLayout.contains(f.key()) ? f.value() : QString());
        // The Temp1.db working file of the conversion is gone once it finishes.
        QVERIFY(!platform::Files::exists(paths.stateFolder() + QStringLiteral("Temp1.db")));
        p.ExitProgram();
        QCOMPARE(env.dialogs.texts(), QStringList());

        // The converted table reached Saves; the version change is taken up now.
        Program next(paths);
        // On this start no upgrade is pending, so the postponed version-change backup runs once.
        next.onVersionChangeBackup = [&] { ++backups; };
        next.RunStartupSequence();
        next.RunStartupTasks();
        QCOMPARE(backups, 1);
        // The converted contents are read back unchanged after a full exit and restart.
        QCOMPARE(contents(next.data(), core::Team), after);
        next.ExitProgram();
    }

    // A Team file of a layout no pending upgrade converts is refused by name; it stays closed,
    // no write reaches it, and Saves keeps it byte for byte.
    void unknownLayoutIsRefusedByName_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("named");
        // With TeamName and TeamCoach removed and every marker recorded, no pending change can
        // bring them back.
        QStringList withoutName = core::layoutFields(core::Team);
        withoutName.removeAll(QStringLiteral("TeamName"));
        withoutName.removeAll(QStringLiteral("TeamCoach"));
        QTest::newRow("older layout, every marker recorded") << withoutName << QStringLiteral("TeamName, TeamCoach");
        QStringList foreign = core::layoutFields(core::Team);
        // Inserting Sponsor at index 3 adds a name the current layout does not have.
        foreign.insert(3, QStringLiteral("Sponsor"));
        QTest::newRow("a field of another program") << foreign << QStringLiteral("Sponsor");
        QStringList swapped = core::layoutFields(core::Team);
        // Swapping positions 1 and 2 keeps every name but breaks the order.
        swapped.swapItemsAt(1, 2);
        QTest::newRow("fields in another order") << swapped << QStringLiteral("not in the order");
    }

    void unknownLayoutIsRefusedByName()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, named);
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths);
        // The Saves copy of Team is replaced by a file of the row's layout.
        const QString saved = paths.savesFolder() + QStringLiteral("Team1.db");
        platform::KeyedTable::createFile(saved, QStringLiteral("Team"), fields);
        {
            platform::KeyedTable t;
            t.open(saved);
            t.insert(QStringLiteral("K1"));
            t.setValue(1, QStringLiteral("one"));
        }
        // The snapshot is taken after the write so the later comparisons cover the whole file.
        const QByteArray bytes = readHost(env.host(saved));
        env.dialogs.clear();

        Program p(paths);
        p.RunStartupSequence();
        // Exactly one error dialog is expected, and its text must name what is wrong.
        QCOMPARE(env.dialogs.shown.size(), 1);
        QCOMPARE(env.dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
        QVERIFY(env.dialogs.last().contains(QStringLiteral("[Team] does not have the layout")));
        QVERIFY2(env.dialogs.last().contains(named), qPrintable(env.dialogs.last()));
        QVERIFY(!p.data().awaitingUpgrade(core::Team));
        // The refused table stays closed, so any write to it throws StorageError.
        QVERIFY_THROWS_EXCEPTION(platform::StorageError, p.data().WriteField(core::Team, 1, QStringLiteral("x")));
        QCOMPARE(runPasses(p), QStringList());
        p.ExitProgram();
        // Saves is left byte for byte, and the state-folder copy made at start-up has the same
        // bytes.
        QCOMPARE(readHost(env.host(saved)), bytes);
        QCOMPARE(readHost(env.host(paths.stateFolder() + QStringLiteral("Team1.db"))), bytes);
    }

    void newTablesAreAdded_data()
    {
        QTest::addColumn<QStringList>("unrecorded");  // new-table markers taken out
        QTest::addColumn<QString>("noSource");        // NewTables shell removed
        QTest::addColumn<QString>("withRecord");      // "Grou" when Grou holds a record in Saves
        QTest::addColumn<QStringList>("recorded");    // markers there after the start
        QTest::addColumn<QString>("error");

        // The codes start with "NT", and characters 2 to 5 are the table label, as in "Offi".
        const QStringList three = {QStringLiteral("NTOffi100903"), QStringLiteral("NTSmid052304"),
                                   QStringLiteral("NTCard110305")};
        // The Smid source is missing, so Offi is recorded but neither Smid nor Card is.
        QTest::newRow("missing source names the table and stops the later ones")
            << three << QStringLiteral("Smid") << QString() << QStringList{QStringLiteral("NTOffi100903")}
            << QStringLiteral("Source table(s) needed for new table creation [Smid] not found. Contact your state "
                              "program supporter.");
        QTest::newRow("every source there") << three << QString() << QString() << three << QString();
        // The Grou file that holds a record is not removed below, so it is kept and only its
        // marker is recorded.
        QTest::newRow("a table with records is kept, its marker recorded")
            << QStringList{QStringLiteral("NTGrou052903")} << QStringLiteral("Grou") << QStringLiteral("Grou")
            << QStringList{QStringLiteral("NTGrou052903")} << QString();
    }

    void newTablesAreAdded()
    {
        QFETCH(QStringList, unrecorded);
        QFETCH(QString, noSource);
        QFETCH(QString, withRecord);
        QFETCH(QStringList, recorded);
        QFETCH(QString, error);
        testsupport::TestEnv env;
        const auto paths = env.install();
        // The markers are deleted inside the run so that run's exit writes the data set without
        // them.
        cleanRun(paths, [&](Program& p) {
            for (const QString& code : unrecorded)
                p.data().DeleteRecord(core::Syst, code);
            if (!withRecord.isEmpty()) {
                p.data().AddRecord(core::Grou, QStringLiteral("G1"));
                p.data().WriteField(core::Grou, 1, QStringLiteral("mine"));
            }
        });
        if (!noSource.isEmpty())
            QVERIFY(platform::Files::remove(paths.newTablesFolder() + noSource + QStringLiteral("1.db")));
        // The tables to be added are missing altogether, in the data folder and in Saves.
        for (const QString& code : unrecorded)
            if (code.mid(2, 4) != withRecord)
                for (const QString& folder : {paths.stateFolder(), paths.savesFolder()})
                    platform::Files::remove(folder + code.mid(2, 4) + QStringLiteral("1.db"));
        env.dialogs.clear();

        Program p(paths);
        p.RunStartupSequence();
        // Each code without a marker was not added, so the remaining checks are skipped for it.
        for (const QString& code : unrecorded) {
            QCOMPARE(core::MarkerRecorded(p.data(), code), recorded.contains(code));
            if (!recorded.contains(code))
                continue;
            // The recorded description is "New ", the table label, then " Tables".
            QCOMPARE(p.data().ReadField(core::Syst, core::SystField::Description),
                     QStringLiteral("New ") + code.mid(2, 4) + QStringLiteral(" Tables"));
            QCOMPARE(p.data().ReadField(core::Syst, core::SystField::Applied), platform::Clock::stampNow());
            QCOMPARE(p.data().ReadField(core::Syst, core::SystField::Marker), QStringLiteral("T"));
            // Added to Saves too, so the copy from Saves at start-up keeps it.
            QVERIFY(platform::Files::exists(paths.savesFolder() + code.mid(2, 4) + QStringLiteral("1.db")));
        }
        if (error.isEmpty()) {
            QCOMPARE(env.dialogs.texts(), QStringList());
        } else {
            // The first dialog carries the error text, and it is shown as an error.
            QCOMPARE(env.dialogs.texts().value(0), error);
            QCOMPARE(env.dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
        }
        if (!withRecord.isEmpty()) {
            // The existing Grou record and its value are untouched by the new-table step.
            QVERIFY(p.data().FindRecord(core::Grou, QStringLiteral("G1")));
            QCOMPARE(p.data().ReadField(core::Grou, 1), QStringLiteral("mine"));
        }
        p.ExitProgram();
    }

    // The copy stops before it writes anything when the destination cannot take the source
    // by field name.
    void copyRefusesWhatItCannotPlace_data()
    {
        // The source always has Key, A and B, so each row tests the destination against those
        // three names.
        QTest::addColumn<QStringList>("destination");
        QTest::addColumn<QString>("message");
        // Two destination fields against three source fields fails the count check first.
        QTest::newRow("fewer fields") << QStringList{QStringLiteral("Key"), QStringLiteral("A")}
                                      << QStringLiteral("The copy process must be halted!  The Source file [Team] field "
                                                        "count exceeds the Destination file [Temp] field count.\r\r "
                                                        "Take note of the above file name and contact computer "
                                                        "support.\r\rThis application will now close.");
        // Three fields but no B fails the name check.
        QTest::newRow("a field not named") << QStringList{QStringLiteral("Key"), QStringLiteral("A"), QStringLiteral("C")}
                                           << QStringLiteral("Table Upgrade Error!  The destination file [Temp] does "
                                                             "not contain a proper named  field. Contact your Marvolen "
                                                             "state support staff.\r\rUpgrade aborted.");
        // Same names in another order, plus an extra field, copies by name without a dialog.
        QTest::newRow("same names, other order")
            << QStringList{QStringLiteral("Key"), QStringLiteral("B"), QStringLiteral("New"), QStringLiteral("A")}
            << QString();
    }

    void copyRefusesWhatItCannotPlace()
    {
        QFETCH(QStringList, destination);
        QFETCH(QString, message);
        testsupport::TestEnv env;
        // A standalone DataMaster, with no Program, so only the copy routine is exercised.
        core::DataMaster data;
        const QString source = env.root() + QStringLiteral("/s.db");
        const QString target = env.root() + QStringLiteral("/d.db");
        platform::KeyedTable::createFile(source, QStringLiteral("Team"),
                                         {QStringLiteral("Key"), QStringLiteral("A"), QStringLiteral("B")});
        platform::KeyedTable::createFile(target, QStringLiteral("Temp"), destination);
        data.OpenTableFile(core::Team, source);
        data.AddRecord(core::Team, QStringLiteral("K"));
        data.WriteField(core::Team, 1, QStringLiteral("a"));
        data.WriteField(core::Team, 2, QStringLiteral("b"));
        data.OpenTableFile(core::Temp, target);
        // The copy returns true only when every source field has a named place in the destination.
        QCOMPARE(core::CopyRecordsByFieldName(data, core::Team, core::Temp), message.isEmpty());
        QCOMPARE(env.dialogs.last(), message);
        // A refused copy writes nothing, so Temp stays empty.
        QCOMPARE(data.RecordCount(core::Temp), message.isEmpty() ? 1 : 0);
        if (message.isEmpty()) {
            QVERIFY(data.FindRecord(core::Temp, QStringLiteral("K")));
            // FieldIndex finds each field by name, since its position in Temp differs from the
            // source.
            QCOMPARE(data.ReadField(core::Temp, data.FieldIndex(core::Temp, QStringLiteral("A"))), QStringLiteral("a"));
            QCOMPARE(data.ReadField(core::Temp, data.FieldIndex(core::Temp, QStringLiteral("B"))), QStringLiteral("b"));
        }
    }

    // An upgrade that cannot finish leaves the old file and no marker: the next start offers
    // the change again.
    void failedUpgradeLeavesTheOldFile()
    {
        testsupport::TestEnv env;
        const auto paths = env.install();
        cleanRun(paths);
        // The data set is made older from one Team change, so that change is pending.
        QCOMPARE(core::MakeDataSetOlder(paths, QStringLiteral("TTeam111102")), QString());
        // A shell of another layout than this version's.
        QStringList other = core::layoutFields(core::Team);
        // An extra field makes the shell's layout differ from the current Team layout.
        other << QStringLiteral("Extra");
        platform::KeyedTable::createFile(paths.changesFolder() + QStringLiteral("Team.db"), QStringLiteral("Team"), other);
        // The old Team file's bytes are saved so the test can check the failed upgrade left them
        // unchanged.
        const QByteArray old = readHost(env.host(paths.stateFolder() + QStringLiteral("Team1.db")));
        env.dialogs.clear();

        Program p(paths);
        p.RunStartupSequence();
        QVERIFY(env.dialogs.last().contains(QStringLiteral("[Team] does not have the layout")));
        const TableChange* change = core::CheckTableUpgrades(p);
        QVERIFY(change);
        QCOMPARE(change->code, QStringLiteral("TTeam111102"));
        // The upgrade fails on the shell, and its dialog starts with the update-file wording.
        QVERIFY(!core::UpgradeTable(p.data(), paths, *change));
        QVERIFY(env.dialogs.last().startsWith(QStringLiteral("The table update file [")));
        QVERIFY(!core::MarkerRecorded(p.data(), change->code));
        // The old Team file is byte for byte what it was, and no Temp1.db is left behind, so the
        // next start offers the change again.
        QCOMPARE(readHost(env.host(paths.stateFolder() + QStringLiteral("Team1.db"))), old);
        QVERIFY(!platform::Files::exists(paths.stateFolder() + QStringLiteral("Temp1.db")));
        p.ExitProgram();
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestTableUpgrade)
#include "tst_tableupgrade.moc"
