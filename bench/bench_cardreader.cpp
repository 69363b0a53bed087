// The card reader on scans of the program's own printed cards, marked and distorted at random
// (200 and 300 dpi, up to 3 degrees either way, 3 % scale, shifts, noise, blur, JPEG):
// - BM_Accuracy counts marks read wrong without "?", clean cards read whole, double and
//   erased marks flagged;
// - BM_ReadPage300 is one 300 dpi page of each kind;
// - BM_Read500Cards reads and scores 500 compact meats cards from JPEG files, two pages at a time.
#include "guimain.h"
#include "cardscans.h"
#include "judging/cardreader.h"
#include "judging/identification.h"
#include "judging/identifiers.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace judging;
using cardscans::Pen;

namespace {

cardscans::CardScans& scans()
{
    static cardscans::CardScans s;
    return s;
}

cardscans::Distortion randomDistortion(QRandomGenerator& random)
{
    cardscans::Distortion d;
    d.degrees = random.bounded(-300, 301) / 100.0;
    d.scale = 1 + random.bounded(-30, 31) / 1000.0;
    d.shiftX = random.bounded(-20, 21) / 100.0;
    d.shiftY = random.bounded(-20, 21) / 100.0;
    d.noise = random.bounded(0, 9);
    d.blur = random.bounded(3) == 0 ? 1 : 0;
    d.jpegQuality = random.bounded(2) == 0 ? 0 : random.bounded(50, 91);
    return d;
}

// Marks a page of a kind, distorts it and reads it; the tally of the read against the marks.
cardscans::Tally readOne(CardKind kind, int dpi, int questions, const std::vector<Pen>& pens, QRandomGenerator& random)
{
    QImage page = scans().blankPage(kind, dpi, questions);
    const auto truths = scans().mark(page, kind, dpi, questions, random, pens);
    const cardscans::Distortion d = randomDistortion(random);
    const QImage scan = cardscans::Distort(page, d, random);
    const std::vector<CardRead> cards = ReadCardPage(scan, 1);
    cardscans::Tally tally;
    for (const auto& truth : truths) {
        const auto it = std::find_if(cards.begin(), cards.end(), [&](const CardRead& c) { return c.key == truth.key; });
        QStringList fields;
        if (it != cards.end())
            for (int n = 1; n <= it->items; ++n)
                fields << it->field(n);
        cardscans::Tally one = it == cards.end() ? cardscans::Compare(truth, {}, false, kind, {})
                                                 : cardscans::Compare(truth, it->key, it->located, it->kind, fields);
        // What the scan went through, beside a card that was not read whole.
        if (one.cardsUnread || (one.cleanCards && one.cleanCardsFlagged))
            one.faults << QStringLiteral("%1 %2 dpi, %3 degrees, scale %4, shift %5/%6, noise %7, blur %8, jpeg %9: %10")
                              .arg(truth.key).arg(dpi).arg(d.degrees).arg(d.scale).arg(d.shiftX).arg(d.shiftY).arg(d.noise)
                              .arg(d.blur).arg(d.jpegQuality)
                              .arg(one.cardsUnread ? QStringLiteral("unread") : fields.filter(QStringLiteral("?")).join(QLatin1Char(' ')));
        tally.add(one);
    }
    // CARDS_DUMP=dir keeps the scans that were not read whole, to look at.
    if (!tally.faults.isEmpty() && qEnvironmentVariableIsSet("CARDS_DUMP"))
        scan.save(QStringLiteral("%1/%2-%3dpi-%4.png").arg(qEnvironmentVariable("CARDS_DUMP"), truths.front().key).arg(dpi).arg(qHash(scan.constBits()[scan.sizeInBytes() / 2] + d.degrees)));
    return tally;
}

void BM_Accuracy(benchmark::State& state)
{
    const bool damaged = state.range(0) != 0;
    const std::vector<Pen> pens = damaged ? std::vector<Pen>{Pen::Clean, Pen::Pencil, Pen::Partial, Pen::Erased, Pen::Double}
                                          : std::vector<Pen>{Pen::Clean};
    cardscans::Tally tally;
    QRandomGenerator random(damaged ? 2 : 1);
    // The clean set is large enough for a rate of cards read whole near 99.5 % to mean something.
    const int rounds = damaged ? 8 : 18;
    for (auto _ : state)
        for (int round = 0; round < rounds; ++round)
            for (CardKind kind : {CardKind::Questions, CardKind::Compact, CardKind::Arn})
                for (int dpi : {200, 300})
                    tally.add(readOne(kind, dpi, round % 2 ? 12 : 20, pens, random));
    state.counters["cards"] = tally.cards;
    state.counters["parts"] = tally.parts;
    state.counters["wrong"] = tally.wrong;
    state.counters["unread_cards"] = tally.cardsUnread;
    state.counters["flagged_parts"] = tally.flagged;
    state.counters["missed_flags"] = tally.missedFlags;
    if (tally.cleanCards > 0)
        state.counters["clean_read_whole_pct"] = 100.0 * (tally.cleanCards - tally.cleanCardsFlagged) / tally.cleanCards;
    state.counters["clean_cards"] = tally.cleanCards;
    for (const QString& f : tally.faults.mid(0, 40))
        fprintf(stderr, "%s\n", qPrintable(f));
}
BENCHMARK(BM_Accuracy)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ReadPage300(benchmark::State& state)
{
    const CardKind kind = CardKind(state.range(0));
    QRandomGenerator random(3);
    QImage page = scans().blankPage(kind, 300);
    scans().mark(page, kind, 300, 20, random, {Pen::Clean});
    const QImage scan = cardscans::Distort(page, {1.5, 1.01, 0.1, 0.1, 4, 0, 80}, random);
    int cards = 0;
    for (auto _ : state)
        cards = int(ReadCardPage(scan, 1).size());
    state.counters["cards_per_page"] = cards;
}
BENCHMARK(BM_ReadPage300)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Read500Cards(benchmark::State& state)
{
    QTemporaryDir dir;
    QRandomGenerator random(4);
    QStringList distinct;
    for (int i = 0; i < 20; ++i) {
        QImage page = scans().blankPage(CardKind::Compact, 300);
        scans().mark(page, CardKind::Compact, 300, 0, random, {Pen::Clean, Pen::Pencil});
        const QString file = dir.filePath(QStringLiteral("card%1.jpg").arg(i));
        cardscans::Distort(page, randomDistortion(random), random).save(file, "JPG", 85);
        distinct << file;
    }
    QStringList files;
    for (int i = 0; i < 500; ++i)
        files << distinct[i % distinct.size()];
    IdentGrid officials{};
    for (auto& cut : officials)
        cut = {QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("05"), {}, {}};
    int read = 0, steps = 0;
    long total = 0;
    // The reading runs on every core: the process's processor time counts them all.
    const auto processSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = processSeconds();
    for (auto _ : state) {
        QStringList errors;
        const auto cards = ReadCardFiles(files, errors, [&](int, int) { return ++steps, true; });
        for (const CardFileRead& r : cards) {
            IdentGrid answers{};
            for (int c = 1; c <= r.card.items; ++c)
                for (int p = 0; p < 3; ++p)
                    answers[std::size_t(c - 1)][std::size_t(p)] = r.card.part(c, p == 2 ? TensPart : p);
            total += ScoreMeats(MeatsClass, officials, answers);
        }
        read = int(cards.size());
    }
    benchmark::DoNotOptimize(total);
    state.counters["cards"] = read;
    state.counters["progress_steps"] = steps;
    state.counters["process_cpu_s"] = processSeconds() - before;
}
BENCHMARK(BM_Read500Cards)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

MARVOLEN_GUI_BENCHMARK_MAIN()
