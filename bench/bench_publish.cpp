// A state contest of 2,022 contestants (297 teams of six, 240 individuals), 24 classes and one
// award of every type: reading the award rows, writing the results folder (page, CSV files,
// county packets), and filtering the page on a typed name in headless Chromium.
#include "guimain.h"
#include "statecontest.h"
#include "browser.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/reports/awardrows.h"
#include "output/publish/publisher.h"
#include "platform/drives.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

using namespace judging;

namespace {

const QString contestKey = QStringLiteral("ST121026");

// Teams of six on levels 1-3 (four scores count), individuals on 4-6.
bench::StateContestShape shape()
{
    bench::StateContestShape s;
    s.entries = {99, 99, 99, 80, 80, 80, 0};
    s.members = 6;
    s.scoresSaved = 4;
    s.tieBreakers = {{QStringLiteral("003006009"), QStringLiteral("1")}};
    return s;
}

struct StateContest : bench::StateContestProgram
{
    const int contestants = written.contestants;

    StateContest() : StateContestProgram(contestKey, shape()) { env.makeDrive(QLatin1Char('C')); }
};

StateContest& contest()
{
    static StateContest c;
    return c;
}

// What pressing Publish costs: every award read (processed, ranked, its rows) and the folder
// written and put in place.
void BM_PublishStateContest(benchmark::State& state)
{
    StateContest& c = contest();
    int rows = 0;
    for (auto _ : state) {
        const output::ResultsDocument document = ContestResults(c.data, contestKey);
        const output::PublishOutcome outcome = output::PublishResults(
            document, QStringLiteral("C:\\HWK\\Results\\") + contestKey, output::NameOption::FirstNameLastInitial);
        if (outcome.status != output::PublishOutcome::Published)
            state.SkipWithError(outcome.message.toUtf8().constData());
        rows = 0;
        for (const auto& table : document.tables)
            for (const auto& unit : table.units)
                rows += int(unit.rows.size());
        state.counters["packets"] = outcome.packets;
    }
    state.counters["contestants"] = c.contestants;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PublishStateContest)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The rows alone (the award processing the printed report does too).
void BM_ReadAwardRows(benchmark::State& state)
{
    StateContest& c = contest();
    for (auto _ : state)
        benchmark::DoNotOptimize(ContestResults(c.data, contestKey));
}
BENCHMARK(BM_ReadAwardRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The files alone, from rows already read.
void BM_WriteResultsFolder(benchmark::State& state)
{
    StateContest& c = contest();
    const output::ResultsDocument document = ContestResults(c.data, contestKey);
    for (auto _ : state)
        output::PublishResults(document, QStringLiteral("C:\\HWK\\Results\\") + contestKey,
                               output::NameOption::FirstNameLastInitial);
}
BENCHMARK(BM_WriteResultsFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The page in Chromium: a name typed letter by letter into the filter, each keystroke timed from
// the input event until the page's layout is done (the browser's own clock). Reported: the
// slowest keystroke and their mean; the benchmark's time is the whole browser run.
void BM_FilterInChromium(benchmark::State& state)
{
    StateContest& c = contest();
    const output::ResultsDocument document = ContestResults(c.data, contestKey);
    output::PublishResults(document, QStringLiteral("C:\\HWK\\Results\\") + contestKey,
                           output::NameOption::FirstNameLastInitial);
    const QString page = platform::Drives::resolve(QStringLiteral("C:\\HWK\\Results\\") + contestKey +
                                                   QStringLiteral("\\index.html"));
    const QString script = QStringLiteral(R"js(
var input = document.getElementById('filter');
var name = 'pat205 m', times = [];
document.body.offsetHeight;
for (var round = 0; round < 3; round++) {
  for (var i = 1; i <= name.length; i++) {
    var t0 = performance.now();
    input.value = name.slice(0, i);
    input.dispatchEvent(new Event('input'));
    document.body.offsetHeight;
    times.push(performance.now() - t0);
  }
  var t0 = performance.now();
  input.value = '';
  input.dispatchEvent(new Event('input'));
  document.body.offsetHeight;
  times.push(performance.now() - t0);
}
probe({ times: times, rows: document.querySelectorAll('tbody tr').length });
)js");
    double slowest = 0, sum = 0;
    int count = 0, rows = 0;
    for (auto _ : state) {
        const browser::Result result = browser::run(page, script);
        if (!result.ok) {
            state.SkipWithError(result.error.toUtf8().constData());
            break;
        }
        rows = result.value[QStringLiteral("rows")].toInt();
        for (const QJsonValue& t : result.value[QStringLiteral("times")].toArray()) {
            slowest = std::max(slowest, t.toDouble());
            sum += t.toDouble();
            ++count;
        }
    }
    state.counters["slowest_keystroke_ms"] = slowest;
    state.counters["mean_keystroke_ms"] = count ? sum / count : 0;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FilterInChromium)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

MARVOLEN_GUI_BENCHMARK_MAIN()
