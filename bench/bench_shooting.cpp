// A match of 2,000 entrants (500 in each of four levels) registered in four events of ten
// scores with X counts, every entrant scored in every event: the event contestant list of one
// event written to its PDF file, with and without the score totals (support data present, so
// every row carries its county name). The file goes to a temporary drives root and is not opened.
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/reports/scorereports.h"
#include "shooting/rules.h"
#include "testenv.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace shooting;

namespace {

const QString matchKey = QStringLiteral("SS12080601");
constexpr int Events = 4;
constexpr int Levels = 4;
constexpr int PerLevel = 500;
constexpr int Scores = 10;

struct LargeMatch
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    Match match;

    LargeMatch()
    {
        program.RunStartupSequence();
        match.key = matchKey;
        match.title = QStringLiteral("State Shooting Sports Match");
        core::DataMaster::Batch batch(data);
        for (int c = 1; c <= 93; ++c)
            data.MergeRecord(core::Scou, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')),
                             {{core::ScouField::Name, QStringLiteral("County Number %1").arg(c)}});
        for (int e = 1; e <= Events; ++e) {
            std::vector<std::pair<int, QString>> fields{{EvenField::Name, QStringLiteral("Event %1").arg(e)},
                                                        {EvenField::CountsXs, QStringLiteral("1")},
                                                        {EvenField::MaxTotalScore, QStringLiteral("100")}};
            for (int n = 1; n <= Scores; ++n)
                fields.emplace_back(EvenField::scoreName(n), QStringLiteral("Round %1").arg(n));
            data.MergeRecord(core::Even, EventCode(e), fields);
        }
        int seed = 11;
        for (int level = 1; level <= Levels; ++level)
            for (int s = 1; s <= PerLevel; ++s) {
                const QString id = ContestId(level, s);
                std::vector<std::pair<int, QString>> fields{
                    {MembField::Name, QStringLiteral("Entrant %1, Member").arg(id)},
                    {MembField::CountyOrGroup, QStringLiteral("C%1").arg(1 + s % 93, 2, 10, QLatin1Char('0'))}};
                for (int e = 1; e <= Events; ++e)
                    fields.emplace_back(MembField::eventRegistered(e), EventCode(e));
                data.MergeRecord(core::Memb, EntrantKey(matchKey, id), fields);
                for (int e = 1; e <= Events; ++e) {
                    std::vector<std::pair<int, QString>> scores;
                    for (int n = 1; n <= Scores; ++n) {
                        seed = (seed * 1103515245 + 12345) & 0x7fffffff;
                        scores.emplace_back(SscsField::score(n), QString::number(5 + seed % 6));
                        scores.emplace_back(SscsField::xCount(n), QString::number(seed % 3));
                    }
                    data.MergeRecord(core::Sscs, ScoreKey(matchKey, EventCode(e), id), scores);
                }
            }
        batch.commit();
    }
};

LargeMatch& largeMatch()
{
    static LargeMatch m;
    return m;
}

void BM_EventContestantList(benchmark::State& state)
{
    LargeMatch& m = largeMatch();
    const bool withScores = state.range(0) != 0;
    for (auto _ : state)
        if (!PrintEventContestantList(m.data, m.match, EventCode(1), true, withScores))
            state.SkipWithError("the list was not written");
}
BENCHMARK(BM_EventContestantList)->ArgName("withScores")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
