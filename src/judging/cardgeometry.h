#pragma once

#include <QChar>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace judging {

// Where the bubbles, bar code and registration squares of a bubble card stand, in the grid the
// card is printed on. Printing draws from it and the card reader looks there, so a bubble that
// moves is read where it is printed.
enum class CardKind { Questions, Compact, Arn };
QString CardKindName(CardKind kind); // "questions", "compact", "arn"

// The parts of a meats cut, in the order the meats screens store them.
enum MeatsPart { SpeciesPart = 0, PrimalPart, TensPart, UnitsPart, CutTypePart, CookeryPart };

struct CardBubble
{
    int item = 0;   // question 1..20 or cut 1..30
    int part = 0;   // 0 for a question; a MeatsPart
    QChar value;    // what the bubble marks: 1..4, Y, N; B, L, P; A..Q; 0..9
    int column = 0; // where its text starts
    int row = 0;
    QString text;   // "(B)", "[ Y ]"
};

struct CardLayout
{
    CardKind kind = CardKind::Questions;
    int columns = 80;  // the page's grid
    int rows = 100;
    int items = 0;     // questions or cuts
    int parts = 1;     // parts of one item
    int bubbleFontSize = 8;
    QPointF barcode;   // top left of the bars
    std::vector<CardBubble> bubbles;
    // Centres of the registration squares. The first ones lie nearest the bar code; the last
    // one of a meats card tells a compact card from an ARN card by where it stands.
    std::vector<QPointF> marks;
};

// The side of a registration square: a sixth of an inch.
constexpr int MarkSidePerInch = 6;

// A meats card fills its page on the 215 x 70 grid.
const CardLayout& MeatsCardLayout(bool arn);
// A questions card, relative to its card origin on the 80 x 100 grid; Q questions (1..20).
const CardLayout& QuestionsCardLayout(int questions);

// The ink rectangle of a bubble's text on a page of the given size in device units, with its
// resolution in units per inch: what a filled bubble covers.
QRectF BubbleRect(const CardLayout& layout, const CardBubble& bubble, double pageWidth, double pageHeight, int resolution);

} // namespace judging
