// The placing histogram of a regular class: its counts and score spread, its printed page and
// its screen, reached from the classes and the results screens.
#include "core/ui/screens.h"
#include "judging/placinghistogram.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/placinghistogrampanel.h"
#include "judging/ui/resultspanel.h"
#include "judgingfixture.h"
#include "output/outputdestination.h"
#include "output/ui/outputdestinationwindow.h"
#include "panelkit.h"

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

using namespace judging;
using namespace kit;

namespace {

// Class 1: official C (1324), cuts 2, 3, 1. Seven contestants: three entered C, two G, one
// A, one 0, and one was selected but never scored. Class 2 is a reasons class.
struct Fixture : judgingtest::ReportFixture
{
    // Class 1 is regular with 50 points and class 2 a reasons class; each class 1 score is worked
    // out by ScorePlacing against official C, storing 0 where ScorePlacing gives no score.
    Fixture()
    {
        addClass(1, QStringLiteral("Market Steers"), RegularClass, 50,
                 {{ClasField::OfficialResult, QStringLiteral("C")},
                  {ClasField::cut(1), QStringLiteral("2")},
                  {ClasField::cut(2), QStringLiteral("3")},
                  {ClasField::cut(3), QStringLiteral("1")}});
        addClass(2, QStringLiteral("Steer Reasons"), ReasonsClass);
        addEntry(1, 1, QStringLiteral("ADA Adams"), {"Ann", "Bob", "Cal", "Dee"});
        addEntry(1, 2, QStringLiteral("BUF Buffalo"), {"Eve", "Fay", "Gus", "Hal"});
        // The lower-case "c" counts with the two "C" entries, giving C three.
        const std::pair<const char*, const char*> entries[] = {
            {"101a", "C"}, {"101b", "C"}, {"101c", "c"}, {"101d", "G"}, {"102a", "G"}, {"102b", "A"}, {"102c", "0"}};
        for (const auto& [who, entry] : entries) {
            const PlacingScore s = ScorePlacing(QString::fromLatin1(entry), QStringLiteral("C"), RegularClass, 50, {2, 3, 1});
            addScore(1, QString::fromLatin1(who), QString::fromLatin1(entry), s.hasScore ? s.score : 0);
        }
        // 102d gets no entry and the Score written for it is then cleared, so the histogram counts
        // it as blank rather than as a zero score.
        addScore(1, QStringLiteral("102d"), QString(), 0);
        data.WriteField(core::Scor, ScorField::Score, QString());
        // A reasons-class score that must stay out of class 1's counts and scores.
        addScore(2, QStringLiteral("101a"), QStringLiteral("44"), 44);
        select();
    }
    // classKey(9) names a class that is never added.
    QString classKey(int n) const { return ClassKey(contestKey, ClassNumber(n)); }
};

} // namespace

class TestPlacingHistogram : public QObject
{
    Q_OBJECT
private slots:
    void countsAndScores();
    void medianOfAnEvenCount();
    void onlyRegularClasses();
    void printedPage();
    void screenFromClassesAndResults();
};

void TestPlacingHistogram::countsAndScores()
{
    Fixture f;
    const std::optional<PlacingHistogram> h = ReadPlacingHistogram(f.data, f.classKey(1));
    QVERIFY(h);
    QCOMPARE(h->official, QStringLiteral("C"));
    QCOMPARE(h->number, QStringLiteral("001"));
    // Counts are kept per letter at PlacingIndex; zeros and empty entries are counted apart,
    // giving six placings, one zero and one blank.
    std::array<int, PlacingCount + 1> expected{};
    expected[std::size_t(PlacingIndex(QStringLiteral("C")))] = 3;
    expected[std::size_t(PlacingIndex(QStringLiteral("G")))] = 2;
    expected[std::size_t(PlacingIndex(QStringLiteral("A")))] = 1;
    QCOMPARE(h->counts, expected);
    QCOMPARE(h->placings(), 6);
    QCOMPARE(h->zeros, 1);
    QCOMPARE(h->blank, 1);
    // mostOften is the largest count, C's 3.
    QCOMPARE(h->mostOften(), 3);
    // C scores 50, G 42 (see the explanation's example), A 47, the zero 0.
    QCOMPARE(h->scores, (std::vector<int>{0, 42, 42, 47, 50, 50, 50}));
    // Scores are sorted ascending; with seven the median is the fourth, 47, from A 1234 against C
    // 1324 inverting only 2 and 3, at cut 2 = 3.
    QCOMPARE(*h->minScore(), 0);
    QCOMPARE(*h->medianScore(), 47.0);
    QCOMPARE(*h->maxScore(), 50);
    // The scored count of 7 includes the zero entry and leaves out the blank one.
    QCOMPARE(PlacingScoreSpread(*h), QStringLiteral("Scores: lowest 0    median 47    highest 50    (7 scored)"));
    QCOMPARE(PlacingHistogramSummary(*h),
             QStringLiteral("Official: C 1324    Cuts: 2, 3, 1    Points: 50    Placings: 6    Zero: 1    No entry: 1"));
}

void TestPlacingHistogram::medianOfAnEvenCount()
{
    PlacingHistogram h;
    // An empty histogram has no median and its spread reads "none yet", yet mostOften is still 1.
    QVERIFY(!h.medianScore());
    QCOMPARE(PlacingScoreSpread(h), QStringLiteral("Scores: none yet"));
    QCOMPARE(h.mostOften(), 1);
    h.scores = {40, 45};
    // With an even count the median is the mean of the middle two: (40 + 45) / 2 = 42.5;
    // MedianText drops the fraction of a whole median.
    QCOMPARE(*h.medianScore(), 42.5);
    QCOMPARE(MedianText(*h.medianScore()), QStringLiteral("42.5"));
    QCOMPARE(MedianText(47.0), QStringLiteral("47"));
}

void TestPlacingHistogram::onlyRegularClasses()
{
    Fixture f;
    // The reasons class and a class that was never added both give no histogram.
    QVERIFY(!ReadPlacingHistogram(f.data, f.classKey(2)));
    QVERIFY(!ReadPlacingHistogram(f.data, f.classKey(9)));
    // Without an official placing the letters are counted and have no score yet.
    f.add(core::Clas, f.classKey(3), {{ClasField::TypeCopy, QStringLiteral("1")}});
    f.addScore(3, QStringLiteral("101a"), QStringLiteral("B"), 0);
    f.data.WriteField(core::Scor, ScorField::Score, QString());
    const std::optional<PlacingHistogram> h = ReadPlacingHistogram(f.data, f.classKey(3));
    QVERIFY(h);
    QCOMPARE(h->official, QString());
    // B is counted at index 2; its Score was cleared and there is no official, so no score is
    // kept.
    QCOMPARE(h->counts[2], 1);
    QVERIFY(h->scores.empty());
}

void TestPlacingHistogram::printedPage()
{
    Fixture f;
    // The reasons class is selected first and prints no page, leaving one page.
    f.selections.classes = {{f.classKey(2), QStringLiteral("Steer Reasons")}, {f.classKey(1), QStringLiteral("Market Steers")}};
    f.print(ReportKind::PlacingHistogram);
    const auto& doc = f.printer.documents.at(0);
    QCOMPARE(doc.title, QStringLiteral("Placing Histogram"));
    QCOMPARE(doc.pages, 1); // the reasons class has none
    QVERIFY(f.printer.find(QStringLiteral("Contest LS121026 [District Livestock] Placing Histogram...")));
    QVERIFY(f.printer.find(QStringLiteral("Class 001  Market Steers")));
    QVERIFY(f.printer.find(QStringLiteral("Scores: lowest 0    median 47    highest 50    (7 scored)")));
    // Three bars and the legend's sample; the official bar and the sample dark, C's the tallest.
    QCOMPARE(f.printer.rects.size(), 4);
    int officialBars = 0;
    int tallest = 0;
    for (const auto& r : f.printer.rects) {
        // The dark fill marks the official's bar and the legend sample.
        officialBars += r.brush == QColor(0x20, 0x30, 0x40);
        tallest = std::max(tallest, r.bottom - r.top);
    }
    QCOMPARE(officialBars, 2);
    QCOMPARE(f.printer.rects[1].bottom - f.printer.rects[1].top, tallest); // C comes after A
    QVERIFY(f.printer.find(QStringLiteral("Official placing C 1324")));
    QCOMPARE(f.printer.strayDrawings, 0);
}

void TestPlacingHistogram::screenFromClassesAndResults()
{
    Fixture f;
    // The destination window is registered as the output screen, which is where the panel's print
    // request goes.
    core::Screens screens(f.program);
    output::OutputDestinationWindow destination(screens);
    screens.add(core::OutputScreen, &destination);
    output::FindPdfPrinter(f.program);
    JudgingWindow window(screens);
    // The contest is set and contestChanged called before the window is shown.
    window.contest() = f.contest;
    window.contestChanged();
    window.show();

    ClassesPanel* classes = window.classesPanel();
    classes->open();
    window.panels()->setCurrentWidget(classes);
    // The class is picked in the list before the histogram button is pressed; the panel then lists
    // only that class.
    QVERIFY(clickLine(child<QListWidget>(classes, "classList"), f.classKey(1)));
    click(classes, "placingHistogram");
    PlacingHistogramPanel* panel = window.placingHistogramPanel();
    QCOMPARE(window.panels()->currentWidget(), panel);
    QCOMPARE(items(child<QListWidget>(panel, "classList")), QStringList{f.classKey(1) + "  Market Steers"});
    QVERIFY(panel->histogram());
    // Index 3 is C's slot, holding its three entries.
    QCOMPARE(panel->histogram()->counts[3], 3);
    QCOMPARE(child<QLabel>(panel, "scoreSpread")->text(),
             QStringLiteral("Scores: lowest 0    median 47    highest 50    (7 scored)"));
    // Return goes back to the panel that opened the histogram: the classes panel here, the results
    // panel later.
    click(panel, "returnButton");
    QCOMPARE(window.panels()->currentWidget(), classes);

    ResultsPanel* results = window.resultsPanel();
    results->open();
    window.panels()->setCurrentWidget(results);
    click(results, "placingHistogram");
    QCOMPARE(window.panels()->currentWidget(), panel);
    // Printed through the destination window like every judging report.
    click(panel, "printHistogram");
    // Printing first shows the destination window; the document is only produced when its printer
    // button is pressed.
    QVERIFY(destination.isVisible());
    QTest::mouseClick(destination.printerButton(), Qt::LeftButton);
    QCOMPARE(f.printer.documents.size(), 1);
    QCOMPARE(f.printer.documents[0].title, QStringLiteral("Placing Histogram"));
    click(panel, "returnButton");
    QCOMPARE(window.panels()->currentWidget(), results);
}

// QTEST_MAIN rather than the GUI-less form, since the test builds widgets.
QTEST_MAIN(TestPlacingHistogram)
#include "tst_placinghistogram.moc"
