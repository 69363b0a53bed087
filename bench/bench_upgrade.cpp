// One table upgrade pass over a Team table of 20,000 records made older than the last Team
// change (56 fields a record), as the upgrade screen runs it.
#include "core/datamaster.h"
#include "core/program.h"
#include "core/tableupgrade.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "testenv.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Makes 20,000 Team records. Each one gets every field from 1 up to the table's field count less
// one, and field 0 is not given a value.
constexpr int Teams = 20000;
const QString Code = QStringLiteral("TTeam020806");

struct DataSet
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    QString oldCopy;

    // The records are written by a program that is started, filled in one batch and exited inside
    // the inner block. That program is therefore gone before MakeDataSetOlder changes the files.
    // The older Team file is then kept as TeamOld.db, to be copied back before each pass.
    DataSet()
    {
        {
            core::Program program(paths);
            program.RunStartupSequence();
            core::DataMaster& data = program.data();
            core::DataMaster::Batch batch(data);
            for (int r = 0; r < Teams; ++r) {
                std::vector<std::pair<int, QString>> values;
                for (int f = 1; f < data.FieldCount(core::Team); ++f)
                    values.emplace_back(f, QStringLiteral("Value %1").arg(r * 7 + f));
                // The record number is padded to five digits, so r = 42 gives the key 202600042ST.
                data.MergeRecord(core::Team, QStringLiteral("2026%1ST").arg(r, 5, 10, QLatin1Char('0')), values);
            }
            batch.commit();
            program.ExitProgram();
        }
        core::MakeDataSetOlder(paths, Code);
        oldCopy = paths.stateFolder() + QStringLiteral("TeamOld.db");
        platform::Files::copy(paths.stateFolder() + QStringLiteral("Team1.db"), oldCopy);
    }
};

void BM_UpgradeTeam(benchmark::State& state)
{
    // Built once and kept until the program ends.
    static std::unique_ptr<DataSet> set = std::make_unique<DataSet>();
    // The change for Code must exist, because the result is dereferenced without a check.
    const core::TableChange& change = *core::FindTableChange(Code);
    core::DataMaster data;
    data.OpenTableFile(core::Syst, set->paths.stateFolder() + QStringLiteral("System.db"));
    for (auto _ : state) {
        // Untimed setup: the System record keyed by the change code is removed and the older Team
        // file is copied back, so each of the three passes upgrades the same data.
        state.PauseTiming();
        data.DeleteRecord(core::Syst, Code);
        platform::Files::copy(set->oldCopy, set->paths.stateFolder() + QStringLiteral("Team1.db"));
        state.ResumeTiming();
        if (!core::UpgradeTable(data, set->paths, change))
            state.SkipWithError("upgrade failed");
    }
    data.CloseAllTables();
    // A rate counter: 3 passes of 20,000 records, so 60,000 records divided by the measured time.
    state.counters["records/s"] = benchmark::Counter(double(Teams) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

BENCHMARK(BM_UpgradeTeam)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
