// A state contest of 1,000 contestants (250 teams of four), 24 classes and 11 awards: processing
// and ranking every award and drawing the award results report, on the recording printer (the
// drawing alone) and on the built-in PDF printer (the file a user gets).
#include "guimain.h"
#include "statecontest.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "judging/fields.h"
#include "judging/awards.h"
#include "judging/identifiers.h"
#include "judging/results.h"
#include "judging/reports/judgingreports.h"
#include "platform/printerdevice.h"
#include "platform/printerrecorder.h"
#include "platform/printjob.h"
#include "testenv.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace judging;

namespace {

const QString contestKey = QStringLiteral("ST121026");

// Teams of four: 99 senior, 99 intermediate, 52 junior; three tie-breaker groups.
bench::StateContestShape shape()
{
    bench::StateContestShape s;
    s.entries = {99, 99, 52};
    s.tieBreakers = {{QStringLiteral("003006009"), QStringLiteral("1")},
                     {QStringLiteral("012015"), QStringLiteral("1")},
                     {QStringLiteral("024"), QStringLiteral("0")}};
    return s;
}

struct StateContest : bench::StateContestProgram
{
    ReportSelections selections;

    StateContest() : StateContestProgram(contestKey, shape())
    {
        selections.awards = written.awards;
        selections.ranks = 10;
    }
};

StateContest& contest()
{
    static StateContest c;
    return c;
}

// Processing and ranking alone, without drawing.
void BM_ProcessAndRank(benchmark::State& state)
{
    StateContest& c = contest();
    for (auto _ : state) {
        c.data.DeleteAllRecords(core::Calc, false);
        const ContestScores scores(c.data, contestKey);
        for (const AwardChoice& choice : c.selections.awards) {
            Award award;
            ReadAward(c.data, choice.key, award);
            ProcessAward(c.data, contestKey, award, &scores);
            benchmark::DoNotOptimize(RankAward(c.data, contestKey, award));
        }
    }
}
BENCHMARK(BM_ProcessAndRank)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_AwardResultsRecorded(benchmark::State& state)
{
    StateContest& c = contest();
    platform::PrinterRecorder printer;
    for (auto _ : state) {
        printer.clear();
        PrintJudgingReport(c.data, contestKey, ReportKind::AwardResults, c.selections, printer);
    }
}
BENCHMARK(BM_AwardResultsRecorded)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_AwardResultsPdf(benchmark::State& state)
{
    StateContest& c = contest();
    platform::PrinterDevice printer;
    printer.setPrinterIndex(0); // the built-in PDF printer
    for (auto _ : state)
        PrintJudgingReport(c.data, contestKey, ReportKind::AwardResults, c.selections, printer);
}
BENCHMARK(BM_AwardResultsPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What "Preview..." costs before the first page shows: the report recorded for the built-in
// PDF printer (its own text widths) and its first page drawn at the size of a fitted page.
void BM_AwardResultsPreview(benchmark::State& state)
{
    StateContest& c = contest();
    platform::PrinterDevice printer;
    printer.setPrinterIndex(0);
    for (auto _ : state) {
        platform::JobRecorder recorder(printer);
        PrintJudgingReport(c.data, contestKey, ReportKind::AwardResults, c.selections, recorder);
        benchmark::DoNotOptimize(recorder.job().renderPage(0, 0.13));
    }
}
BENCHMARK(BM_AwardResultsPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// "PDF" from the preview: the recording sent to the built-in PDF printer; beside
// BM_AwardResultsPdf, which produces the report straight onto it.
void BM_AwardResultsPreviewToPdf(benchmark::State& state)
{
    StateContest& c = contest();
    platform::PrinterDevice printer;
    printer.setPrinterIndex(0);
    platform::PrintJob job;
    {
        platform::JobRecorder recorder(printer);
        PrintJudgingReport(c.data, contestKey, ReportKind::AwardResults, c.selections, recorder);
        job = recorder.job();
    }
    state.counters["pages"] = job.pageCount();
    for (auto _ : state)
        job.sendTo(printer);
}
BENCHMARK(BM_AwardResultsPreviewToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

MARVOLEN_GUI_BENCHMARK_MAIN()
