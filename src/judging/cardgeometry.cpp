/*
 * Builds the fixed bubble-card layouts: the compact and ARN meats layouts and a questions layout
 * for each count from 0 to MaxQuestions, each built once on first use and held in function
 * statics. A layout lists every bubble with its item, part, value, grid column and row and printed
 * text, plus the bar code's origin and the registration squares' centres. BubbleRect turns a
 * bubble's grid place into its ink rectangle in device units on a page, measuring the print font's
 * box once per text and resolution under a mutex so reading threads share the cache.
 */
#include "judging/cardgeometry.h"

#include "judging/questions.h"
#include "platform/printerdevice.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

#include <array>
#include <map>
#include <mutex>

namespace judging {

QString CardKindName(CardKind kind)
{
    switch (kind) {
    case CardKind::Questions: return QStringLiteral("questions");
    case CardKind::Compact: return QStringLiteral("compact");
    case CardKind::Arn: return QStringLiteral("arn");
    }
    // Reached only by a value outside the listed kinds, which gets an empty name.
    return {};
}

namespace {

// Bubble j carries the character first+j-1 at column step*j+start: first '0', count 10, step 7,
// start 108 gives '0' at 115 through '9' at 178.
void addBubbles(CardLayout& layout, int item, int part, QChar first, int count, int row, int step, int start,
                bool round = true)
{
    for (int j = 1; j <= count; ++j) {
        const QChar value(first.unicode() + j - 1);
        const QString text = round ? QString(QLatin1Char('(') + value + QLatin1Char(')'))
                                   : QString(QStringLiteral("[ ") + value + QStringLiteral(" ]"));
        layout.bubbles.push_back({item, part, value, step * j + start, row, text});
    }
}

// Cut c takes rows 2c+6 and 2c+7, so cut 1 sits on rows 8-9 and cut 30 on 66-67 of the 70.
// Compact: B, L, P at 18, 25, 32, primal A..I at 45..101, digits at 115..178. ARN: B, L, P at 16,
// 21, 26, primal at 40..80, digits at 88..133, cut type at 142..162, cookery at 176..191.
CardLayout makeMeatsLayout(bool arn)
{
    CardLayout layout;
    layout.kind = arn ? CardKind::Arn : CardKind::Compact;
    layout.columns = 215;
    layout.rows = 70;
    layout.items = 30;
    layout.parts = arn ? 6 : 4;
    layout.barcode = {65, 2};
    const int step = arn ? 5 : 7;
    const int species = arn ? 11 : 9, primal = arn ? 35 : 38, digit = arn ? 83 : 108;
    for (int c = 1; c <= 30; ++c) {
        const int row = 2 * c + 6;
        CardBubble b{c, SpeciesPart, u'B', step + species, row, QStringLiteral("(B)")};
        layout.bubbles.push_back(b);
        b.value = u'L', b.column = 2 * step + species, b.text = QStringLiteral("(L)");
        layout.bubbles.push_back(b);
        b.value = u'P', b.column = 3 * step + species, b.text = QStringLiteral("(P)");
        layout.bubbles.push_back(b);
        addBubbles(layout, c, PrimalPart, u'A', 9, row, step, primal);
        addBubbles(layout, c, TensPart, u'0', 10, row, step, digit);
        if (arn) {
            addBubbles(layout, c, CutTypePart, u'A', 5, row, 5, 137);
            addBubbles(layout, c, CookeryPart, u'A', 4, row, 5, 171);
        }
        // The second line continues the same primal part from J, so one part spans both rows.
        addBubbles(layout, c, PrimalPart, u'J', arn ? 8 : 5, row + 1, step, primal);
        addBubbles(layout, c, UnitsPart, u'0', 10, row + 1, step, digit);
    }
    // The free corners: right of the title, and below the last cut on both sides. The fourth
    // square stands in the top row's free stretch, further right on an ARN card.
    layout.marks = {{210, 0.7}, {arn ? 165.0 : 125.0, 0.7}, {2.5, 69.3}, {210, 69.3}};
    return layout;
}

CardLayout makeQuestionsLayout(int questions)
{
    CardLayout layout;
    // Keeps the struct's default 80 x 100 grid.
    layout.kind = CardKind::Questions;
    layout.items = questions;
    layout.barcode = {1, 2};
    static const QString answers = QStringLiteral("1234YN");
    for (int n = 1; n <= questions; ++n) {
        const bool right = n > 10;
        // Questions 1-10 fill rows 17 to 44 on the left, answer i at column 2i+2; questions 11-20
        // fill the same rows on the right at column 2i+22.
        const int row = right ? 3 * n - 16 : 3 * n + 14;
        for (int i = 1; i <= AnswerCount; ++i)
            layout.bubbles.push_back({n, 0, answers.at(i - 1), 2 * i + (right ? 22 : 2), row,
                                      QStringLiteral("[ ") + answers.at(i - 1) + QStringLiteral(" ]")});
    }
    // Above the card's first line and beside its footer, clear of the next card of the page.
    layout.marks = {{0.85, -1.0}, {37.0, -1.0}, {0.85, 46.0}, {37.0, 46.0}};
    return layout;
}

} // namespace

const CardLayout& MeatsCardLayout(bool arn)
{
    static const CardLayout compact = makeMeatsLayout(false);
    static const CardLayout royal = makeMeatsLayout(true);
    return arn ? royal : compact;
}

const CardLayout& QuestionsCardLayout(int questions)
{
    static const auto layouts = [] {
        std::array<CardLayout, MaxQuestions + 1> all;
        for (int q = 0; q <= MaxQuestions; ++q)
            all[std::size_t(q)] = makeQuestionsLayout(q);
        return all;
    }();
    // A count out of range is clamped: a negative one gives the empty 0-question layout.
    return layouts[std::size_t(qBound(0, questions, MaxQuestions))];
}

QRectF BubbleRect(const CardLayout& layout, const CardBubble& bubble, double pageWidth, double pageHeight, int resolution)
{
    // The printer places text by its top; its ink box comes from the same font the printer uses.
    static std::mutex lock;
    static std::map<std::pair<QString, int>, std::pair<QRectF, double>> inks;
    std::pair<QRectF, double> ink;
    {
        const std::lock_guard<std::mutex> guard(lock);
        auto it = inks.find({bubble.text, resolution});
        if (it == inks.end()) {
            // A 1x1 image whose dots per metre carry the resolution makes the metrics come out in
            // device units; 600 per inch gives 23622 dots per metre.
            QImage device(1, 1, QImage::Format_Grayscale8);
            device.setDotsPerMeterX(qRound(resolution / 0.0254));
            device.setDotsPerMeterY(qRound(resolution / 0.0254));
            platform::PrintFont font;
            font.size = layout.bubbleFontSize;
            const QFontMetricsF metrics(platform::toQFont(font), &device);
            it = inks.emplace(std::make_pair(bubble.text, resolution),
                              std::make_pair(metrics.tightBoundingRect(bubble.text), metrics.ascent())).first;
        }
        ink = it->second;
    }
    // Cells are floored to whole units: a 4800-wide page with 215 columns gives 22 units a column,
    // so column 115 starts at 2530.
    const double x = std::floor(pageWidth / layout.columns) * bubble.column;
    // The row gives the text's top; adding the ascent reaches the baseline the tight box is
    // measured from.
    const double y = std::floor(pageHeight / layout.rows) * bubble.row + ink.second;
    return ink.first.translated(x, y);
}

} // namespace judging
