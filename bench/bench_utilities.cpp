// Loading 50,000 members into an empty Smid table, from a support data file and from a
// spreadsheet export, as the two import panels run it (reading, checking and writing).
#include "core/datamaster.h"
#include "core/program.h"
#include "supportfilewriter.h"
#include "testenv.h"
#include "utilities/csvimport.h"
#include "utilities/supportdata.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The same 50,000 members go into both files, so each import is expected to add exactly this many.
constexpr int Members = 50000;

// i / 1000 picks the county and i % 1000 + 1 the member. So i = 1234 gives C01 and 0235, the key
// C010235, and i = 49999 gives C491000.
QString memberKey(int i)
{
    // 50 counties of 1,000 members each.
    return QStringLiteral("C%1").arg(i / 1000, 2, 10, QLatin1Char('0')) + QStringLiteral("%1").arg(i % 1000 + 1, 4, 10, QLatin1Char('0'));
}

struct DataSet
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    // Kept alive across every pass, since both benchmarks load through its data.
    std::unique_ptr<core::Program> program;
    QByteArray supportFile;
    QByteArray csvFile;

    DataSet()
    {
        program = std::make_unique<core::Program>(paths);
        program->RunStartupSequence();
        // Each member goes into both the support records and the CSV text, with the same key,
        // names, an age of 8..18 and a grade of 3..12.
        QList<QStringList> records;
        QByteArray csv = "Key,Last Name,First Name,Middle Initial,Age,Grade\n";
        for (int i = 0; i < Members; ++i) {
            const QString last = QStringLiteral("Lastname%1").arg(i);
            const QString first = QStringLiteral("First%1").arg(i % 97);
            const QString age = QString::number(8 + i % 11), grade = QString::number(3 + i % 10);
            records.append({QStringLiteral("2"), memberKey(i), last, first, QStringLiteral("Q"), age, grade});
            csv += (memberKey(i) + QLatin1Char(',') + last + QLatin1Char(',') + first + QStringLiteral(",Q,") + age +
                    QLatin1Char(',') + grade + QLatin1Char('\n')).toUtf8();
        }
        // Both files are built once, in memory, and each pass reads them from these bytes.
        supportFile = supportfile::SupportFileBytes(records);
        csvFile = csv;
    }
    // Clears the Smid table so that every pass loads into an empty table.
    void emptyMembers() { program->data().DeleteAllRecords(core::Smid, false); }
};

DataSet& dataSet()
{
    static std::unique_ptr<DataSet> set = std::make_unique<DataSet>();
    return *set;
}

void BM_SupportFileMembers(benchmark::State& state)
{
    DataSet& set = dataSet();
    for (auto _ : state) {
        // Emptying the table is kept out of the timing.
        state.PauseTiming();
        set.emptyMembers();
        state.ResumeTiming();
        const utilities::SupportLoad load =
            utilities::LoadSupportData(set.program->data(), utilities::SupportSource::Kestrow, set.supportFile);
        // Every pass must add all 50,000 members; any fewer ends the benchmark with an error.
        if (load.added != Members)
            state.SkipWithError("not every member was added");
    }
    // A rate counter: 3 passes of 50,000 make 150,000 records, divided by the measured time.
    state.counters["records/s"] = benchmark::Counter(double(Members) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CsvMembers(benchmark::State& state)
{
    DataSet& set = dataSet();
    for (auto _ : state) {
        state.PauseTiming();
        set.emptyMembers();
        state.ResumeTiming();
        // Reading, planning and loading all fall inside the timing, as the panel runs them one
        // after another.
        const utilities::CsvFile file = utilities::ReadCsv(set.csvFile);
        const utilities::CsvPlan plan = utilities::PlanCsv(file, utilities::CsvTarget::Members);
        const utilities::CsvLoad load = utilities::LoadCsv(set.program->data(), file, plan);
        if (load.added != Members)
            state.SkipWithError("not every member was added");
    }
    state.counters["records/s"] = benchmark::Counter(double(Members) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SupportFileMembers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CsvMembers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
