// A contest of 125 senior teams of four and one regular class: the 500 score cards of a run,
// every item of the card style chosen (bar code, legend, colour box), sorted by county and
// printed by the built-in PDF printer into a temporary drives root.
#include "guimain.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/reports/judgingreports.h"
#include "judging/scorecards.h"
#include "platform/printer.h"
#include "testenv.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace judging;

namespace {

// The key every contest, class and team record below is built from, and the contest that
// PrintJudgingReport is asked to print.
const QString contestKey = QStringLiteral("LS121026");

struct CardContest
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    // Declared after `program`, so the reference is bound only once the program it points into has
    // been built.
    core::DataMaster& data = program.data();
    // The print list after sorting by county; BM_PrintRegularCards prints these keys in this
    // order.
    QStringList keys;

    CardContest()
    {
        program.RunStartupSequence();
        data.AddRecord(core::Cont, contestKey);
        data.WriteField(core::Cont, ContField::Title, QStringLiteral("State Livestock Judging"));
        data.AddRecord(core::Clas, ClassKey(contestKey, QStringLiteral("001")));
        data.WriteField(core::Clas, ClasField::Title, QStringLiteral("Market Steers"));
        data.WriteField(core::Clas, ClasField::TypeCopy, QStringLiteral("1"));
        data.WriteField(core::Clas, ClasField::Color, QStringLiteral("4"));
        QStringList contestants;
        // Levels 1 and 2 get 50 teams each and level 3 gets 25, so 50 + 50 + 25 = 125 teams, and
        // four members each give 500 contestant numbers.
        for (int level = 1; level <= 3; ++level)
            for (int s = 1; s <= (level == 3 ? 25 : 50); ++s) {
                const QString entry = EntryNumber(level, s);
                data.AddRecord(core::Team, TeamKey(contestKey, LevelCode(level), entry));
                // With s running from 1 to 50, s % 17 yields County 0 to County 16, so the county
                // sort meets several teams in each county.
                data.WriteField(core::Team, TeamField::County, QStringLiteral("County %1").arg(s % 17));
                data.WriteField(core::Team, TeamField::TeamName, QStringLiteral("Team %1").arg(entry));
                for (int k = 1; k <= 4; ++k) {
                    data.WriteField(core::Team, TeamField::memberName(k), QStringLiteral("Member %1 of %2").arg(k).arg(entry));
                    data.WriteField(core::Team, TeamField::memberLevel(k), QStringLiteral("3"));
                    contestants << ContestantNumber(entry, k);
                }
            }
        bool created = false;
        OpenCardStyle(data, QStringLiteral("0101"), created);
        // Every item of style "0101" is switched on; the selections in BM_PrintRegularCards name
        // the same style.
        for (int item = 1; item <= CardItemCount; ++item)
            SetCardItem(data, QStringLiteral("0101"), item, true);
        keys = SortPrintList(data, contestKey, BuildPrintList({QStringLiteral("001")}, contestants), ByCounty);
        platform::Printer& printer = platform::Printer::instance();
        // Picks the built-in PDF printer by its position in the printer list.
        printer.setPrinterIndex(int(printer.printers().indexOf(platform::Printer::builtInPdfName())));
    }
};

void BM_PrintRegularCards(benchmark::State& state)
{
    // Static, so the contest is built once on the first call and reused when the benchmark
    // function is run again.
    static CardContest c;
    ReportSelections selections;
    selections.cards = {QStringLiteral("0101"), c.keys, ByCounty, {}};
    // A failed print only marks the run with an error; the loop still goes on.
    for (auto _ : state)
        if (!PrintJudgingReport(c.data, contestKey, ReportKind::ScoreCards, selections))
            state.SkipWithError("the cards were not printed");
    // The length of the sorted key list, 500 for this contest.
    state.counters["cards"] = double(c.keys.size());
}
BENCHMARK(BM_PrintRegularCards)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

MARVOLEN_GUI_BENCHMARK_MAIN()
