// Backup and restore through the Data Master beside their peers in the same run: `sqlite3 .dump`
// of the same table files, and a plain C bulk insert of the same rows (the physical limit of a
// restore). The argument scales the data set: 1 is 25,000 records in three tables (members,
// scores, questions), 4 is 100,000 and 16 is 400,000, so the growth shows.
//
// Every benchmark checks, outside its timed part, that the tables read back equal the records
// that were put in, field for field: a fast restore that loses data must never be reported.
// The "cpu" counter is the processor time of the process and of its children (the sqlite3
// program) per run.
#include "archive/backupsections.h"
#include "archive/backupwriter.h"
#include "archive/restorer.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "core/tablelayouts.h"
#include "platform/drives.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr std::array<int, 3> Tables{core::Smid, core::Scor, core::Ques};

// Records of each table at scale 1, and the fields that hold a value.
int baseCount(int table)
{
    return table == core::Smid ? 12500 : table == core::Scor ? 7500 : 5000;
}
int filledFields(int table)
{
    return table == core::Smid ? 6 : table == core::Scor ? 20 : 12;
}

// Field i of record r: question texts carry every kind of line break and a backslash, and some
// names characters beyond ASCII that the backup's code page holds.
QString value(int table, int r, int i)
{
    if (i == 0)
        return QString::number(100000000 + r);
    if (i >= filledFields(table))
        return QString();
    if (table == core::Ques && i == 8) {
        static const QString texts[] = {
            QStringLiteral("Which of these breeds\r\nis polled?\r\n1. Angus"),
            QStringLiteral("Name the cut\nshown on the card"),
            QStringLiteral("Wool grade\rC:\\fleece \u00bd blood"),
        };
        return texts[r % 3] + QString::number(r);
    }
    if (table == core::Smid && i == 1 && r % 10 == 0)
        return QStringLiteral("Ren\u00e9e M\u00fcller\u2013Ortega ") + QString::number(r);
    return QStringLiteral("Value ") + QString::number(r * 7 + i);
}

double processCpuSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

// Processor time of the timed part, children included; read as the "cpu" counter.
struct CpuClock
{
    double start = processCpuSeconds();
    double spent = 0;
    void pause() { spent += processCpuSeconds() - start; }
    void resume() { start = processCpuSeconds(); }
    void report(benchmark::State& state, double records)
    {
        const double runs = double(state.iterations());
        state.counters["cpu"] = spent / runs;
        state.counters["records"] = records;
        state.counters["records/s"] = spent > 0 ? records * runs / spent : 0;
    }
};

// The UTF-8 bytes of every field of a table's records, made before any timing.
struct Rows
{
    QByteArray bytes;
    std::vector<int> ends; // end of each field in `bytes`, record after record
};

struct DataSet
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    int scale;
    std::array<Rows, Tables.size()> rows;

    explicit DataSet(int s) : scale(s)
    {
        program.RunStartupSequence();
        for (std::size_t k = 0; k < Tables.size(); ++k)
            for (int r = 0; r < count(Tables[k]); ++r)
                for (int i = 0; i < filledFields(Tables[k]); ++i) {
                    rows[k].bytes += value(Tables[k], r, i).toUtf8();
                    rows[k].ends.push_back(int(rows[k].bytes.size()));
                }
        for (int t : Tables) {
            program.data().CloseTable(t);
            insertAll(t, false);
            program.data().OpenTableFile(t, paths.stateFolder() + core::slotFileName(t));
        }
    }

    int count(int table) const { return baseCount(table) * scale; }
    double records() const
    {
        double n = 0;
        for (int t : Tables)
            n += count(t);
        return n;
    }
    QString hostFile(int table) { return platform::Drives::resolve(paths.stateFolder() + core::slotFileName(table)); }

    // Every record straight into the closed table file with one prepared statement in one
    // transaction, on a connection set up as the Data Master sets up its own. `clear` empties
    // the table first in the same transaction.
    void insertAll(int table, bool clear)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(hostFile(table)).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; "
                         "PRAGMA cache_size=-16384; BEGIN IMMEDIATE",
                     nullptr, nullptr, nullptr);
        const QByteArray name = core::slotBaseName(table).toUtf8();
        if (clear)
            sqlite3_exec(db, QByteArray("DELETE FROM \"" + name + '"').constData(), nullptr, nullptr, nullptr);
        const int fields = filledFields(table);
        QByteArray sql = "INSERT INTO \"" + name + "\" (";
        for (int i = 0; i < fields; ++i)
            sql += (i ? ",\"" : "\"") + core::layoutFields(table).at(i).toUtf8() + '"';
        sql += ") VALUES (?";
        sql += QByteArray(",?").repeated(fields - 1) + ')';
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const Rows& from = rows[std::size_t(std::find(Tables.begin(), Tables.end(), table) - Tables.begin())];
        int begin = 0;
        for (std::size_t f = 0; f < from.ends.size();) {
            for (int i = 0; i < fields; ++i, ++f) {
                sqlite3_bind_text(st, i + 1, from.bytes.constData() + begin, from.ends[f] - begin, SQLITE_STATIC);
                begin = from.ends[f];
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // The tables as the Data Master reads them, against the records put in; the first
    // difference, or empty.
    QString difference()
    {
        core::DataMaster& dm = program.data();
        for (int t : Tables) {
            if (dm.RecordCount(t) != count(t))
                return QStringLiteral("table %1 holds %2 records of %3").arg(t).arg(dm.RecordCount(t)).arg(count(t));
            const int fields = dm.FieldIndex(t, QStringLiteral("Delta"));
            int r = 0;
            dm.BeginScan(t);
            while (dm.GetNextRec(t)) {
                for (int i = 0; i < fields; ++i)
                    if (dm.ReadField(t, i) != value(t, r, i))
                        return QStringLiteral("table %1 record %2 field %3: \"%4\"").arg(t).arg(r).arg(i).arg(dm.ReadField(t, i));
                ++r;
            }
            if (r != count(t))
                return QStringLiteral("table %1: the scan met %2 records of %3").arg(t).arg(r).arg(count(t));
        }
        return {};
    }

    archive::SectionSet sections()
    {
        archive::SectionSet s;
        for (int t : Tables)
            s.set(std::size_t(archive::tableSection(t)));
        return s;
    }

    bool backup()
    {
        archive::BackupWriter writer(program.data());
        writer.setSections(sections());
        return writer.WriteBackup(QStringLiteral("C:\\"), 1);
    }

    // A clear and restore from the backup file as the restore panel runs it; false when any
    // line was lost.
    bool restore()
    {
        archive::Restorer r(program.data());
        r.setFolder(QStringLiteral("C:\\"));
        r.OpenRestoreFile();
        r.ClearCoveredTables(true);
        return r.RestoreFile(true) && r.corruptLines() == 0;
    }
};

// One data set at a time: the largest holds 400,000 records.
std::unique_ptr<DataSet> set;

DataSet& data(int scale)
{
    if (!set || set->scale != scale) {
        set.reset();
        set = std::make_unique<DataSet>(scale);
    }
    return *set;
}

bool check(benchmark::State& state, DataSet& d)
{
    const QString difference = d.difference();
    if (!difference.isEmpty())
        state.SkipWithError(("the tables differ from the originals: " + difference.toStdString()).c_str());
    return difference.isEmpty();
}

void BM_Backup(benchmark::State& state)
{
    DataSet& d = data(int(state.range(0)));
    CpuClock cpu;
    for (auto _ : state)
        if (!d.backup())
            state.SkipWithError("the backup failed");
    cpu.pause();
    // What was written must bring every record back.
    if (!d.restore())
        state.SkipWithError("the restore of the backup lost lines");
    check(state, d);
    cpu.report(state, d.records());
}

void BM_SqliteDump(benchmark::State& state)
{
    DataSet& d = data(int(state.range(0)));
    QStringList files;
    for (int t : Tables)
        files << d.hostFile(t);
    // sqlite3 cannot read a file the Data Master holds exclusively.
    for (int t : Tables)
        d.program.data().CloseTable(t);
    CpuClock cpu;
    for (auto _ : state) {
        for (const QString& f : files) {
            QProcess p;
            p.setStandardOutputFile(QStringLiteral("/dev/null"));
            p.start(QStringLiteral("sqlite3"), {f, QStringLiteral(".dump")});
            if (!p.waitForFinished(-1) || p.exitCode() != 0)
                state.SkipWithError("sqlite3 .dump failed");
        }
    }
    cpu.pause();
    for (int t : Tables)
        d.program.data().OpenTableFile(t, d.paths.stateFolder() + core::slotFileName(t));
    check(state, d);
    cpu.report(state, d.records());
}

void BM_ClearAndRestore(benchmark::State& state)
{
    DataSet& d = data(int(state.range(0)));
    d.backup();
    CpuClock cpu;
    for (auto _ : state) {
        if (!d.restore())
            state.SkipWithError("the restore lost lines");
        cpu.pause();
        state.PauseTiming();
        const bool same = check(state, d);
        state.ResumeTiming();
        cpu.resume();
        if (!same)
            break;
    }
    cpu.pause();
    cpu.report(state, d.records());
}

// The physical limit of a restore: the same rows cleared and inserted by plain C, one prepared
// statement and one transaction per table, the same connection settings.
void BM_BulkInsert(benchmark::State& state)
{
    DataSet& d = data(int(state.range(0)));
    for (int t : Tables)
        d.program.data().CloseTable(t);
    CpuClock cpu;
    for (auto _ : state)
        for (int t : Tables)
            d.insertAll(t, true);
    cpu.pause();
    for (int t : Tables)
        d.program.data().OpenTableFile(t, d.paths.stateFolder() + core::slotFileName(t));
    check(state, d);
    cpu.report(state, d.records());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Grouped by scale, so that each data set is made once.
    for (const int scale : {1, 4, 16}) {
        const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {
            {"BM_Backup", BM_Backup}, {"BM_SqliteDump", BM_SqliteDump},
            {"BM_ClearAndRestore", BM_ClearAndRestore}, {"BM_BulkInsert", BM_BulkInsert}};
        for (const auto& [name, run] : runs)
            benchmark::RegisterBenchmark(name, run)
                ->ArgName("scale")->Arg(scale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    set.reset(); // while the application object lives
    return 0;
}
