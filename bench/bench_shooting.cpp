// A match of 2,000 entrants (500 in each of four levels) registered in four events of ten
// scores with X counts, every entrant scored in every event: the event contestant list of one
// event written to its PDF file, with and without the score totals (support data present, so
// every row carries its county name). The file goes to a temporary drives root and is not opened.
//
// A state match of 2,000 entrants (400 in each of five levels), six events, a team type per level
// with 40 county teams of five, and two special awards: the automatic awards made anew, every
// award ranked and all three award reports written.
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "shooting/fields.h"
#include "shooting/awards.h"
#include "shooting/identifiers.h"
#include "shooting/reports/awardreports.h"
#include "shooting/reports/scorereports.h"
#include "shooting/rules.h"
#include "testenv.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace shooting;

namespace {

// Key of the large match; every entrant and score key it writes is built from it, and the
// in-memory Match carries it.
const QString matchKey = QStringLiteral("SS12080601");
// Shape of the large match: 4 levels of 500 give 2,000 entrants, each scored in all 4 events with
// 10 scores and 10 X counts, so 8,000 score records of 20 values each.
constexpr int Events = 4;
constexpr int Levels = 4;
constexpr int PerLevel = 500;
constexpr int Scores = 10;

// Builds the large match once, on a fresh installation. The members are set up in declaration
// order, which the later ones rely on: paths comes from env, the program from paths, and the data
// reference from the program.
struct LargeMatch
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    Match match;

    LargeMatch()
    {
        // The program is started before anything is written. Every record then goes through one
        // batch that is committed at the end. The Match itself is only filled in memory here and
        // is not stored.
        program.RunStartupSequence();
        match.key = matchKey;
        match.title = QStringLiteral("State Shooting Sports Match");
        core::DataMaster::Batch batch(data);
        // Makes 93 support counties, C01 to C93, padded to two digits so they are the same codes
        // given to entrants below.
        for (int c = 1; c <= 93; ++c)
            data.MergeRecord(core::Scou, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')),
                             {{core::ScouField::Name, QStringLiteral("County Number %1").arg(c)}});
        // Each event counts X's and has a maximum total of 100, which is what ten scores of at
        // most 10 add up to.
        for (int e = 1; e <= Events; ++e) {
            std::vector<std::pair<int, QString>> fields{{EvenField::Name, QStringLiteral("Event %1").arg(e)},
                                                        {EvenField::CountsXs, QStringLiteral("1")},
                                                        {EvenField::MaxTotalScore, QStringLiteral("100")}};
            for (int n = 1; n <= Scores; ++n)
                fields.emplace_back(EvenField::scoreName(n), QStringLiteral("Round %1").arg(n));
            data.MergeRecord(core::Even, EventCode(e), fields);
        }
        // A fixed starting seed, so every build of the match writes the same scores.
        int seed = 11;
        for (int level = 1; level <= Levels; ++level)
            for (int s = 1; s <= PerLevel; ++s) {
                const QString id = ContestId(level, s);
                // Entrant s goes to county 1 + s % 93. So s = 1 gives C02, s = 92 gives C93 and s
                // = 93 gives C01, and the counties fill in turn.
                std::vector<std::pair<int, QString>> fields{
                    {MembField::Name, QStringLiteral("Entrant %1, Member").arg(id)},
                    {MembField::CountyOrGroup, QStringLiteral("C%1").arg(1 + s % 93, 2, 10, QLatin1Char('0'))}};
                // Every entrant is registered in all four events, and the loop below scores each
                // of them in each one.
                for (int e = 1; e <= Events; ++e)
                    fields.emplace_back(MembField::eventRegistered(e), EventCode(e));
                data.MergeRecord(core::Memb, EntrantKey(matchKey, id), fields);
                for (int e = 1; e <= Events; ++e) {
                    std::vector<std::pair<int, QString>> scores;
                    for (int n = 1; n <= Scores; ++n) {
                        // A linear congruential step masked to 31 bits keeps seed non-negative. So
                        // 5 + seed % 6 gives a score of 5..10, and seed % 3 gives an X count of
                        // 0..2.
                        seed = (seed * 1103515245 + 12345) & 0x7fffffff;
                        scores.emplace_back(SscsField::score(n), QString::number(5 + seed % 6));
                        scores.emplace_back(SscsField::xCount(n), QString::number(seed % 3));
                    }
                    data.MergeRecord(core::Sscs, ScoreKey(matchKey, EventCode(e), id), scores);
                }
            }
        // Nothing written above is committed until this point.
        batch.commit();
    }
};

// Built on the first call, inside the first benchmark that asks for it but before its timed loop,
// and kept for the rest of the run.
LargeMatch& largeMatch()
{
    static LargeMatch m;
    return m;
}

void BM_EventContestantList(benchmark::State& state)
{
    LargeMatch& m = largeMatch();
    // Arg(1) times the list with score totals and Arg(0) without them; both runs list the first
    // event.
    const bool withScores = state.range(0) != 0;
    for (auto _ : state)
        if (!PrintEventContestantList(m.data, m.match, EventCode(1), true, withScores))
            state.SkipWithError("the list was not written");
}
BENCHMARK(BM_EventContestantList)->ArgName("withScores")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A second award setup of 5 levels with 400 entrants each, every entrant in 6 events. Its own
// constants hide the namespace's Events, Levels and PerLevel, while Scores still comes from the
// namespace (10).
struct StateMatch
{
    static constexpr int Events = 6;
    static constexpr int Levels = 5;
    static constexpr int PerLevel = 400;
    static constexpr int Counties = 40;
    static constexpr int TeamSize = 5;
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    Match match;

    StateMatch()
    {
        program.RunStartupSequence();
        match.key = QStringLiteral("SS12080602");
        match.title = QStringLiteral("State Shooting Sports Championship");
        // Levels and events are flagged by their own number, 1..5 and 1..6, so index 0 of each
        // array is never set here.
        for (int d = 1; d <= Levels; ++d)
            match.levels[std::size_t(d)] = true;
        for (int e = 1; e <= Events; ++e)
            match.events[std::size_t(e)] = true;
        const auto county = [](int c) { return QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')); };
        core::DataMaster::Batch batch(data);
        for (int c = 1; c <= Counties; ++c)
            data.MergeRecord(core::Scou, county(c), {{core::ScouField::Name, QStringLiteral("County Number %1").arg(c)}});
        // All six event codes joined into one string, given to every team type so that each type
        // covers every event.
        QString allEvents;
        for (int e = 1; e <= Events; ++e) {
            allEvents += EventCode(e);
            std::vector<std::pair<int, QString>> fields{{EvenField::Name, QStringLiteral("Event %1").arg(e)},
                                                        {EvenField::CountsXs, QStringLiteral("1")},
                                                        {EvenField::ScoresConsidered, QStringLiteral("3")}};
            for (int n = 1; n <= Scores; ++n)
                fields.emplace_back(EvenField::scoreName(n), QStringLiteral("Round %1").arg(n));
            data.MergeRecord(core::Even, EventCode(e), fields);
        }
        int seed = 7;
        for (int level = 1; level <= Levels; ++level) {
            // One team type per level, allowed only to that level.
            const QString teamType = TeamTypeKey(match.key, level, 1);
            data.MergeRecord(core::Sstt, teamType,
                             {{SsttField::Name, QStringLiteral("County Team %1").arg(level)},
                              {SsttField::EventCodes, allEvents},
                              {SsttField::AllowedLevels, QString::number(level)}});
            // The first TeamSize entrants a county meets make up its team. Entrant s goes to
            // county 1 + s % 40, so each county gets 400 / 40 = 10 entrants and every team fills.
            // For example, county 2 takes s = 1, 41, 81, 121 and 161, and county 1 takes s = 40,
            // 80, 120, 160 and 200.
            std::vector<QStringList> teams(Counties);
            for (int s = 1; s <= PerLevel; ++s) {
                const QString id = ContestId(level, s);
                const int c = 1 + s % Counties;
                if (teams[std::size_t(c - 1)].size() < TeamSize)
                    teams[std::size_t(c - 1)] << id;
                std::vector<std::pair<int, QString>> fields{{MembField::Name, QStringLiteral("Entrant %1, Member").arg(id)},
                                                            {MembField::CountyOrGroup, county(c)}};
                for (int e = 1; e <= Events; ++e)
                    fields.emplace_back(MembField::eventRegistered(e), EventCode(e));
                data.MergeRecord(core::Memb, EntrantKey(match.key, id), fields);
                for (int e = 1; e <= Events; ++e) {
                    std::vector<std::pair<int, QString>> scores;
                    for (int n = 1; n <= Scores; ++n) {
                        seed = (seed * 1103515245 + 12345) & 0x7fffffff;
                        scores.emplace_back(SscsField::score(n), QString::number(5 + seed % 6));
                        scores.emplace_back(SscsField::xCount(n), QString::number(seed % 3));
                    }
                    data.MergeRecord(core::Sscs, ScoreKey(match.key, EventCode(e), id), scores);
                }
            }
            // One team record per county for this level, naming its members by contest id in the
            // order they were taken, p = 1..5.
            for (int c = 1; c <= Counties; ++c) {
                std::vector<std::pair<int, QString>> fields{{SstmField::TeamTypeName, QStringLiteral("County Team %1").arg(level)},
                                                            {SstmField::CountyOrGroup, county(c)}};
                for (int p = 1; p <= teams[std::size_t(c - 1)].size(); ++p)
                    fields.emplace_back(SstmField::memberContestId(p), teams[std::size_t(c - 1)].at(p - 1));
                data.MergeRecord(core::Sstm, TeamKey(teamType, county(c)), fields);
            }
        }
        // The special awards are saved only after the batch is committed.
        batch.commit();
        // High Overall covers all six events and Junior Rifle the first two.
        SaveSpecialAward(data, match.key, {QString(), QStringLiteral("High Overall"), EventCodes(Events), QStringLiteral("12345")});
        SaveSpecialAward(data, match.key, {QString(), QStringLiteral("Junior Rifle"), EventCodes(2), QStringLiteral("1")});
    }
    // Returns the codes of events 1..count, in order.
    static QStringList EventCodes(int count)
    {
        QStringList codes;
        for (int e = 1; e <= count; ++e)
            codes << EventCode(e);
        return codes;
    }
};

// What "Awards..." and then "Process Award(s)" with every award of each type selected do.
void BM_AllAwardReports(benchmark::State& state)
{
    // Built once, on the first run of this benchmark, before its timed loop.
    static StateMatch m;
    for (auto _ : state) {
        // The automatic awards are made anew on each pass, so every pass ranks and writes from the
        // same set of awards.
        RegenerateAwards(m.data, m.match);
        // For each of the three types, every award the type lists is selected. Its key is parsed
        // out of each award line, and all the keys go to one report for that type.
        for (int type : {IndividualAward, TeamTypeAward, SpecialAward}) {
            QStringList keys;
            for (const QString& line : AwardLines(m.data, m.match.key, type))
                keys << ParseAwardLine(line).key;
            if (!PrintAwardResults(m.data, m.match, type, keys, true))
                state.SkipWithError("an award report was not written");
        }
    }
}
BENCHMARK(BM_AllAwardReports)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    // The application object is made before any benchmark runs and lives until all of them have
    // finished.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
