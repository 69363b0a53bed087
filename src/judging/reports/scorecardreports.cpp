// Score cards, answer masks and the scanner target sheet on the printer.
#include "core/datamaster.h"
#include "core/edition.h"
#include "judging/cardgeometry.h"
#include "judging/classes.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/questions.h"
#include "judging/reports/reportkinds.h"
#include "output/barcode.h"

#include <array>

namespace judging {

namespace {

using output::ReportGrid;

// What one card prints of its contest, class and contestant.
struct CardData
{
    // The parsed card key; contestant, class number, level code, entry number and member are read
    // from it below.
    CardKey key;
    QString contestTitle;
    QString classTitle;
    // Stays 0 unless the class field gives a colour; colorBox draws nothing outside
    // 1..ClassColorCount.
    int classColor = 0;
    QString county;
    QString teamName;
    QString name;
    int memberLevel = 0;
    // The member's team random group, up to its first hyphen.
    QString teamRandomGroup;
};

// False when the entry, the class or the contest cannot be found: the card is skipped.
bool ReadCard(core::DataMaster& data, const QString& contestKey, const QString& cardKey, CardData& card)
{
    // A key that fails to parse, or names member 0, gives no card.
    card.key = ParseCardKey(cardKey);
    if (!card.key.valid || card.key.member == 0)
        return false;
    // The team, class and contest lookups each move that table's current record, and each group of
    // reads follows its own find.
    if (!data.FindRecord(core::Team, TeamKey(contestKey, card.key.levelCode, card.key.entryNumber)))
        return false;
    card.county = data.ReadField(core::Team, TeamField::County);
    card.teamName = data.ReadField(core::Team, TeamField::TeamName);
    card.name = data.ReadField(core::Team, TeamField::memberName(card.key.member));
    card.memberLevel = data.ReadFieldInt(core::Team, TeamField::memberLevel(card.key.member));
    const QString group = data.ReadField(core::Team, TeamField::teamRandomGroup(card.key.member));
    // Example: "3-2" keeps "3". With no hyphen indexOf gives -1, and left with a negative count
    // returns the whole string.
    card.teamRandomGroup = group.left(group.indexOf(QLatin1Char('-')));
    if (!data.FindRecord(core::Clas, ClassKey(contestKey, card.key.classNumber)))
        return false;
    card.classTitle = data.ReadField(core::Clas, ClasField::Title);
    card.classColor = ClassColorFromField(data.ReadField(core::Clas, ClasField::Color));
    // The contest must exist too, though only its title is read.
    if (!data.FindRecord(core::Cont, contestKey))
        return false;
    card.contestTitle = data.ReadField(core::Cont, ContField::Title);
    return true;
}

QString levelSuffix(int memberLevel)
{
    // Any other level gets no suffix.
    switch (memberLevel) {
    case JuniorMember: return QStringLiteral(" Jr");
    case IntermediateMember: return QStringLiteral(" In");
    case SeniorMember: return QStringLiteral(" Sr");
    default: return QString();
    }
}

// The registration squares of a bubble card whose grid starts at (column, row).
void drawMarks(ReportGrid& grid, const CardLayout& layout, int column, int row)
{
    platform::Printer& p = grid.printer();
    // The square's side in device pixels is the printer resolution divided by MarkSidePerInch.
    const int side = p.resolution() / MarkSidePerInch;
    // An empty pen with a black brush draws solid squares without an outline; both are reset
    // afterwards so later shapes are not filled.
    p.setPen(QColor());
    p.setBrush(Qt::black);
    for (const QPointF& m : layout.marks) {
        // Mark positions are in grid units from the card's origin; they are turned into pixels and
        // shifted by half a side so the square is centred on the point.
        const int x = qRound((column + m.x()) * grid.columnWidth()) - side / 2;
        const int y = qRound((row + m.y()) * grid.lineHeight()) - side / 2;
        p.drawRect(x, y, x + side, y + side);
    }
    p.setPen(Qt::black, 1);
    p.setBrush(QColor());
}

// Four cards to a portrait page on the 80 x 100 grid.
class CardPage
{
public:
    // m_k counts the cards placed on the current page, 0..4; the first next() moves to place 1
    // without a new page.
    CardPage(platform::Printer& printer, int classType)
        : m_grid(output::Grids::ScoreCard, ReportGrid::Margin::None, printer), m_type(classType)
    {
    }

    ReportGrid& grid() { return m_grid; }
    platform::Printer& printer() { return m_grid.printer(); }
    int card() const { return m_k; }
    GridPoint origin() const { return m_origin; }

    // Moves to the next card place, on a new page after the fourth.
    void next()
    {
        // A new page starts only after the fourth place is used, so the first card never opens a
        // blank page.
        if (m_k == 4) {
            m_grid.printer().newPage();
            m_k = 0;
        }
        ++m_k;
        // The origin depends on both the place and the class type.
        m_origin = CardOrigin(m_k, m_type);
    }

    // All card coordinates are relative to the current card's origin.
    void text(int column, int row, const QString& s) { m_grid.printAt(m_origin.column + column, m_origin.row + row, s); }
    void font(int size, bool bold = false) { m_grid.setFont(size, bold); }
    void barcode(int column, int row, const QString& key)
    {
        output::DrawCode128(printer(), m_grid.x(m_origin.column + column), m_grid.y(m_origin.row + row), key);
    }
    // The bar code and the card key under it in 6-point type.
    void barcodeWithKey(int column, int row, int keyColumn, int keyRow, const QString& key, int size, bool bold)
    {
        barcode(column, row, key);
        // The key under the bars is 6-point; the caller's size and bold are set again afterwards.
        font(6);
        text(keyColumn, keyRow, key);
        font(size, bold);
    }
    // The class colour box between two grid points; its name under it. Nothing for no colour.
    void colorBox(int column1, int row1, int column2, int row2, int nameColumn, int nameRow, int color)
    {
        if (color < 1 || color > ClassColorCount)
            return;
        platform::Printer& p = printer();
        p.setPen(Qt::black, 5);
        // Colour 5 is drawn as a thick outline with no fill; the other colours are filled with
        // their colour value.
        p.setBrush(color == 5 ? QColor() : ClassColorValue(color));
        p.drawRect(m_grid.x(m_origin.column + column1), m_grid.y(m_origin.row + row1),
                   m_grid.x(m_origin.column + column2), m_grid.y(m_origin.row + row2));
        // Pen and brush are reset so later text and boxes are drawn plain.
        p.setPen(Qt::black, 1);
        p.setBrush(QColor());
        text(nameColumn, nameRow, ClassColorName(color));
    }

private:
    ReportGrid m_grid;
    int m_type;
    int m_k = 0;
    GridPoint m_origin;
};

void printDesignedCard(CardPage& page, const CardData& card, const CardItems& items, int sort)
{
    // Prints the item's caption, a blank and the value at the item's fixed position.
    const auto caption = [&](int item, const QString& value) {
        const GridPoint p = CardItemPosition(item);
        page.text(p.column, p.row, CardItemCaption(item) + QLatin1Char(' ') + value);
    };
    // items is indexed by CardItem values; only the items switched on in the style are drawn.
    const auto has = [&](int item) { return items[std::size_t(item)]; };
    const QString cardKey = MakeCardKey(card.key.contestant, card.key.classNumber);
    if (has(CardItem::Barcode))
        page.barcodeWithKey(1, 2, 4, 8, cardKey, 12, false);
    if (has(CardItem::ContestantName)) {
        const GridPoint p = CardItemPosition(CardItem::ContestantName);
        page.text(p.column, p.row, card.name);
    }
    if (has(CardItem::ContestantNumber)) caption(CardItem::ContestantNumber, card.key.contestant);
    if (has(CardItem::ClassName)) caption(CardItem::ClassName, card.classTitle);
    if (has(CardItem::ClassNumber)) caption(CardItem::ClassNumber, card.key.classNumber);
    if (has(CardItem::ContestName)) caption(CardItem::ContestName, card.contestTitle);
    if (has(CardItem::EnterScore)) {
        const GridPoint p = CardItemPosition(CardItem::EnterScore);
        page.text(p.column, p.row, CardItemCaption(CardItem::EnterScore));
    }
    if (has(CardItem::CountyName)) caption(CardItem::CountyName, card.county);
    if (has(CardItem::ContestantLevel)) {
        const GridPoint p = CardItemPosition(CardItem::ContestantLevel);
        page.text(p.column, p.row, CardItemCaption(CardItem::ContestantLevel) + levelSuffix(card.memberLevel));
    }
    // The group shows only in contestant or class sort: the team random group in contestant sort,
    // "True Team" in class sort.
    if (has(CardItem::AssignedGroup) && (sort == ByContestant || sort == ByClass))
        caption(CardItem::AssignedGroup, sort == ByContestant ? card.teamRandomGroup : QStringLiteral("True Team"));
    if (has(CardItem::Legend)) {
        // The legend uses page coordinates, not the card origin: two cards across 40 columns
        // apart, two down 50 lines apart. Example: card 3 gives column 5 and a first line at 50 +
        // 36 = 86, then six lines two apart.
        const int k = page.card();
        for (int i = 0; i < 6; ++i)
            page.grid().printAt(40 * ((k - 1) % 2) + 5, 50 * ((k - 1) / 2) + 36 + 2 * i, LegendLines()[i]);
    }
    if (has(CardItem::TeamName)) caption(CardItem::TeamName, card.teamName);
    if (has(CardItem::ClassColor)) {
        const GridPoint p = CardItemPosition(CardItem::ClassColor);
        page.text(p.column, p.row, QStringLiteral("Class Color"));
        page.colorBox(p.column + 2, p.row + 2, p.column + 7, p.row + 7, p.column + 2, p.row + 7, card.classColor);
    }
}

void printReasonsCard(CardPage& page, const CardData& card)
{
    const QString cardKey = MakeCardKey(card.key.contestant, card.key.classNumber);
    // Prints the caption in regular 12-point and the value in bold at its own column.
    const auto pair = [&](int column, int row, const QString& caption, int valueColumn, const QString& value) {
        page.font(12);
        page.text(column, row, caption);
        page.font(12, true);
        page.text(valueColumn, row, value);
    };
    pair(1, 0, QStringLiteral("Contest Name: "), 14, card.contestTitle);
    page.barcodeWithKey(1, 2, 6, 7, cardKey, 12, false);
    pair(16, 3, QStringLiteral("Contestant Number: "), 32, card.key.contestant);
    page.font(12, true);
    page.text(16, 5, card.name);
    pair(1, 8, QStringLiteral("Class Number: "), 14, card.key.classNumber);
    pair(1, 10, QStringLiteral("Class Name: "), 12, card.classTitle);
    pair(1, 12, QStringLiteral("Team Name: "), 12, card.teamName);
    page.font(12);
    page.text(7, 36, QStringLiteral("Score: _________________"));
    page.text(32, 8, QStringLiteral("Class Color"));
    page.colorBox(32, 10, 37, 15, 33, 16, card.classColor);
    page.font(6);
    page.text(12, 46, core::Edition::footerLine());
    page.font(12);
}

void printQuestionsCard(CardPage& page, const CardData& card, int questions)
{
    const QString cardKey = MakeCardKey(card.key.contestant, card.key.classNumber);
    page.font(12, true);
    page.text(1, 0, QStringLiteral("Contest Name: ") + card.contestTitle);
    page.barcodeWithKey(1, 2, 6, 7, cardKey, 12, true);
    page.text(16, 3, QStringLiteral("Contestant Number: ") + card.key.contestant);
    page.text(16, 5, card.name);
    page.text(1, 8, QStringLiteral("Class Number: ") + card.key.classNumber);
    page.text(1, 10, QStringLiteral("Class Name: ") + card.classTitle);
    page.text(1, 12, QStringLiteral("Team Name: ") + card.teamName);
    page.text(1, 14, QStringLiteral("Q Num     Answer"));
    // Over ten questions a second heading starts the right-hand column at 21.
    if (questions > 10)
        page.text(21, 14, QStringLiteral("Q Num     Answer"));
    const CardLayout& layout = QuestionsCardLayout(questions);
    page.font(8);
    for (int n = 1; n <= questions; ++n)
        page.text(n > 10 ? 21 : 1, n > 10 ? 3 * n - 16 : 3 * n + 14, QString::number(n));
    for (const CardBubble& b : layout.bubbles)
        page.text(b.column, b.row, b.text);
    // The registration squares are placed from this card's origin, not the page's.
    drawMarks(page.grid(), layout, page.origin().column, page.origin().row);
    page.font(6);
    page.text(12, 46, core::Edition::footerLine());
    page.font(12);
}

QString underscoreRule(ReportGrid& grid, int toColumn)
{
    // The width is at least 1, so a zero text width cannot divide by zero.
    const int width = qMax(1, grid.printer().textWidth(QStringLiteral("_")));
    // Enough underscores to reach the x of toColumn, and never fewer than one.
    return QString(qMax(1, grid.x(toColumn) / width), QLatin1Char('_'));
}

// One meats card on its own page (215 x 70 grid). ARN cards have five more bubble columns.
void printMeatsCard(ReportGrid& grid, const CardData& card, const QString& contestKey, bool arn)
{
    const QString cardKey = MakeCardKey(card.key.contestant, card.key.classNumber);
    grid.setFont(10, true);
    grid.printAt(0, 0, arn ? QStringLiteral("ANR Meats Judging Contest Score Card...")
                           : QStringLiteral("Compact Meats Judging Contest Score Card..."));
    grid.printAt(0, 2, QStringLiteral("Contest: ") + contestKey);
    grid.printAt(40, 2, QStringLiteral("Class: ") + card.key.classNumber);
    // The bar code starts at column 65 of this row: the name goes on the free row below the
    // contest, where the bars cannot cover it.
    grid.printAt(0, 4, QStringLiteral("Contestant: ") + card.name);
    grid.printAt(132, 2, QStringLiteral("Contestant ID: ") + card.key.contestant);
    // The bar code starts at column 65 of row 2; its key is printed apart in 6-point at column
    // 190, row 5.
    output::DrawCode128(grid.printer(), grid.x(65), grid.y(2), cardKey);
    grid.setFont(6);
    grid.printAt(190, 5, cardKey);
    grid.setFont(10, true);
    const std::vector<std::pair<int, const char*>> headings =
        arn ? std::vector<std::pair<int, const char*>>{{0, "Cut"}, {16, "Species"}, {40, "Primal Cut"}, {88, "Retail Name"},
                                                        {142, "Type"}, {176, "Cookery"}, {198, "Cut"}}
            : std::vector<std::pair<int, const char*>>{{0, "Cut"}, {16, "Species"}, {45, "Primal Cut"}, {115, "Retail Name"},
                                                        {198, "Cut"}};
    for (const auto& [column, text] : headings)
        grid.printAt(column, 6, QString::fromLatin1(text));
    grid.setFont(8);
    // One rule string is measured once and reused under every cut.
    const QString rule = underscoreRule(grid, 212);
    for (int c = 1; c <= 30; ++c) {
        // Cut c is on row 2c + 6, so cut 1 is on row 8 and cut 30 on row 66, each with its rule on
        // the row below.
        const int row = 2 * c + 6;
        const QString cut = QStringLiteral("Cut %1").arg(c, 2, 10, QLatin1Char('0'));
        grid.setFont(8, true);
        grid.printAt(0, row, cut);
        grid.printAt(198, row, cut);
        grid.setFont(8);
        grid.printAt(0, row + 1, rule);
    }
    const CardLayout& layout = MeatsCardLayout(arn);
    for (const CardBubble& b : layout.bubbles)
        grid.printAt(b.column, b.row, b.text);
    // The marks are placed from the grid's origin, since each card fills its own page.
    drawMarks(grid, layout, 0, 0);
    // Only ARN cards print the footer line, at row 69.
    if (arn) {
        grid.setFont(6);
        grid.printAt(76, 69, core::Edition::footerLine());
    }
}

// The official codes of a meats class as stored for cut c: species 3c - 1, primal 3c, retail
// number 3c + 1; ARN also type of cut 2c + 90 and cookery 2c + 91.
struct MeatsCut
{
    QString species, primal, retail, type, cookery;
};

void printMeatsMask(ReportContext& context, const QString& classKey, const QString& classNumber, bool arn)
{
    core::DataMaster& data = context.data;
    // 31 entries let c = 1..30 index directly; entry 0 is unused. Without an official record every
    // cut stays blank and the mask shows no marks.
    std::array<MeatsCut, 31> cuts;
    if (data.FindRecord(core::Offi, classKey))
        for (int c = 1; c <= 30; ++c) {
            MeatsCut& cut = cuts[std::size_t(c)];
            // Example: cut 2 reads species from field 5, primal from 6 and retail from 7; ARN also
            // reads type from 94 and cookery from 95.
            cut.species = data.ReadField(core::Offi, 3 * c - 1).trimmed().toUpper();
            cut.primal = data.ReadField(core::Offi, 3 * c).trimmed().toUpper();
            cut.retail = data.ReadField(core::Offi, 3 * c + 1).trimmed();
            if (arn) {
                cut.type = data.ReadField(core::Offi, 2 * c + 90).trimmed().toUpper();
                cut.cookery = data.ReadField(core::Offi, 2 * c + 91).trimmed().toUpper();
            }
        }
    ReportGrid grid(output::Grids::AnswerMask, ReportGrid::Margin::None, context.printer);
    grid.setFont(10, true);
    grid.printAt(0, 0, arn ? QStringLiteral("ANR Meats Judging Contest Official Answer Mask...")
                           : QStringLiteral("Compact Meats Judging Contest Official Answer Mask..."));
    grid.printAt(0, 2, QStringLiteral("Contest: ") + context.contestKey);
    grid.printAt(40, 2, QStringLiteral("Class: ") + classNumber);
    const std::vector<std::pair<int, const char*>> headings =
        arn ? std::vector<std::pair<int, const char*>>{{0, "Cut"}, {16, "Species"}, {40, "Primal Cut"}, {88, "Retail Name"},
                                                        {142, "Type"}, {176, "Cookery"}, {198, "Cut"}}
            : std::vector<std::pair<int, const char*>>{{0, "Cut"}, {16, "Species"}, {45, "Primal Cut"}, {115, "Retail Name"},
                                                        {198, "Cut"}};
    for (const auto& [column, text] : headings)
        grid.printAt(column, 6, QString::fromLatin1(text));
    // Bubble columns are 5 apart on ARN and 7 on compact, and each layout starts its species,
    // primal and digit bubbles at its own column.
    const int step = arn ? 5 : 7;
    const int speciesStart = arn ? 11 : 9, primalStart = arn ? 35 : 38, digitStart = arn ? 83 : 108;
    const int firstLinePrimals = 9;
    // The mark stands one column left of the bubble j of a row of bubbles.
    const auto mark = [&](int row, int start, int j) { grid.printAt(step * j + start - 1, row, QStringLiteral("[  ]")); };
    for (int c = 1; c <= 30; ++c) {
        const int row = 2 * c + 6;
        const MeatsCut& cut = cuts[std::size_t(c)];
        grid.setFont(8);
        const QString label = QStringLiteral("Cut %1").arg(c, 2, 10, QLatin1Char('0'));
        grid.printAt(0, row, label);
        grid.printAt(198, row, label);
        grid.setFont(10);
        // The species bubble is the position of the first letter in "BLP", counted from 1; a
        // letter not found gives 0 and no mark.
        const int species = QStringLiteral("BLP").indexOf(cut.species.left(1)) + 1;
        // indexOf of an empty string returns 0, which would give bubble 1, so an empty species is
        // tested for separately.
        if (!cut.species.isEmpty() && species > 0)
            mark(row, speciesStart, species);
        // Primal letters A..I mark the cut's row; later letters, up to N on compact and Q on ARN,
        // mark the row below, counting again from 1. Example: 'K' gives p = 11, bubble 2 of the
        // second row.
        if (cut.primal.size() == 1) {
            const int p = cut.primal.at(0).unicode() - 'A' + 1;
            if (p >= 1 && p <= firstLinePrimals)
                mark(row, primalStart, p);
            else if (p > firstLinePrimals && p <= (arn ? 17 : 14))
                mark(row + 1, primalStart, p - firstLinePrimals);
        }
        // A one-digit retail number is that number with a leading 0.
        const QString retail = cut.retail.size() == 1 ? QLatin1Char('0') + cut.retail : cut.retail;
        // The tens digit marks the cut's row and the units digit the row below, bubble digit + 1.
        // Example: "7" becomes "07": bubble 1 on the row, bubble 8 below; on compact at columns
        // 114 and 163.
        if (retail.size() == 2 && retail.at(0).isDigit() && retail.at(1).isDigit()) {
            mark(row, digitStart, retail.at(0).digitValue() + 1);
            mark(row + 1, digitStart, retail.at(1).digitValue() + 1);
        }
        if (arn) {
            // ARN type A..E is marked at column 5k + 136 and cookery A..D at 5k + 170, with k from
            // 1 for A; type A lands at 141, cookery A at 175.
            if (cut.type.size() == 1 && cut.type.at(0) >= QLatin1Char('A') && cut.type.at(0) <= QLatin1Char('E'))
                grid.printAt(5 * (cut.type.at(0).unicode() - 'A' + 1) + 137 - 1, row, QStringLiteral("[  ]"));
            if (cut.cookery.size() == 1 && cut.cookery.at(0) >= QLatin1Char('A') && cut.cookery.at(0) <= QLatin1Char('D'))
                grid.printAt(5 * (cut.cookery.at(0).unicode() - 'A' + 1) + 171 - 1, row, QStringLiteral("[  ]"));
        }
    }
    // Both mask layouts print the footer at row 69.
    grid.setFont(6);
    grid.printAt(76, 69, core::Edition::footerLine());
}

} // namespace

int PrintScoreCards(ReportContext& context)
{
    const CardRun& run = context.selections.cards;
    // The first two characters of the style key give the class type, which picks everything that
    // follows.
    const int classType = run.styleKey.left(2).toInt();
    core::DataMaster& data = context.data;
    CardItems items{};
    // Only regular cards read their item switches from the style; other types leave every item
    // off.
    if (classType == RegularClass)
        items = ReadCardItems(data, run.styleKey);
    int printed = 0;
    // Meats cards go one per portrait page, all drawn on one reused grid.
    if (classType == MeatsClass || classType == RoyalMeatsClass) {
        context.printer.setOrientation(platform::Printer::Orientation::Portrait);
        ReportGrid grid(output::Grids::AnswerMask, ReportGrid::Margin::None, context.printer);
        for (const QString& key : run.keys) {
            CardData card;
            if (!ReadCard(data, context.contestKey, key, card))
                continue;
            // A new page comes before every card but the first, since the document is already open
            // on a page.
            if (printed > 0)
                context.printer.newPage();
            printMeatsCard(grid, card, context.contestKey, classType == RoyalMeatsClass);
            ++printed;
        }
        return printed;
    }
    // Any other class type prints nothing and returns 0.
    if (classType != RegularClass && classType != ReasonsClass && classType != QuestionsClass)
        return 0;
    CardPage page(context.printer, classType);
    page.font(12);
    QString questionsClass;
    int questions = MaxQuestions;
    for (const QString& key : run.keys) {
        CardData card;
        if (!ReadCard(data, context.contestKey, key, card))
            continue;
        if (classType == QuestionsClass) {
            const QString classKey = ClassKey(context.contestKey, card.key.classNumber);
            // The official count is loaded again only when the class changes, so consecutive keys
            // of one class share the lookup; no stored questions, or a count of 0, gives
            // MaxQuestions bubbles.
            if (classKey != questionsClass) {
                const OfficialQuestions officials = LoadOfficialQuestions(data, classKey);
                questions = officials.stored && officials.count > 0 ? officials.count : MaxQuestions;
                questionsClass = classKey;
            }
        }
        // next() comes before drawing, so cards fill places 1..4 and a fifth starts a new page.
        page.next();
        page.font(12);
        switch (classType) {
        case RegularClass: printDesignedCard(page, card, items, run.sort); break;
        case ReasonsClass: printReasonsCard(page, card); break;
        default: printQuestionsCard(page, card, questions); break;
        }
        ++printed;
    }
    // Keys skipped by ReadCard are not counted.
    return printed;
}

void PrintTargetSheet(ReportContext& context)
{
    ReportGrid grid(output::Grids::ScoreCard, ReportGrid::Margin::None, context.printer);
    grid.setFont(12, true);
    grid.printAt(7, 2, QStringLiteral("Marvolen Judging Systems Pen-Type Scanner Target Sheet for Regular Classes"));
    grid.setFont(16, true);
    // Each placing letter gets a bar code and the letter below it, four across 20 columns apart
    // and rows 15 lines apart. Example: i = 6 gives c = 20 and d = 15, the code at column 27, row
    // 25 and the letter at 29, 31.
    for (int i = 1; i <= PlacingCount; ++i) {
        const int c = 20 * ((i - 1) % 4);
        const int d = 15 * ((i - 1) / 4);
        const QString letter = PlacingLetter(i);
        output::DrawCode128(context.printer, grid.x(c + 7), grid.y(d + 10), letter);
        grid.printAt(c + 9, d + 16, letter);
    }
    grid.setFont(8, true, true);
    grid.printAt(18, 96, QStringLiteral("Marvolen 2006"));
}

void PrintAnswerMask(ReportContext& context)
{
    core::DataMaster& data = context.data;
    const QString classKey = context.selections.cards.classKey;
    const QString classNumber = classKey.mid(ContestKeyLength, 3);
    const bool classExists = data.FindRecord(core::Clas, classKey);
    // A missing class gives type 0, so no mask is drawn.
    const int classType = classExists ? data.ReadFieldInt(core::Clas, ClasField::TypeCopy) : 0;
    const QString classTitle = classExists ? data.ReadField(core::Clas, ClasField::Title) : QString();
    if (classType == MeatsClass || classType == RoyalMeatsClass) {
        printMeatsMask(context, classKey, classNumber, classType == RoyalMeatsClass);
        return;
    }
    // Only questions and meats classes have masks; any other type leaves the page blank.
    if (classType != QuestionsClass)
        return;
    ReportGrid grid(output::Grids::ScoreCard, ReportGrid::Margin::None, context.printer);
    grid.setFont(10, true);
    grid.printAt(0, 0, QStringLiteral("Questions Class Official Answer Mask..."));
    // Line 2 is the card's contest line, which the mask repeats where the card has it; the
    // contest key and class go beside the title instead of over it.
    grid.printAt(40, 0, QStringLiteral("Contest: ") + context.contestKey);
    grid.printAt(62, 0, QStringLiteral("Class: ") + classNumber);
    grid.printAt(1, 2, QStringLiteral("Contest Name: ") + context.contestTitle);
    const OfficialQuestions officials = LoadOfficialQuestions(data, classKey);
    // The stored count is used as is; a count of 0 prints only the headings.
    const int questions = officials.count;
    grid.setFont(12);
    // The class number is printed only when the class is found; the name line always prints, blank
    // when the class is missing.
    if (classExists)
        grid.printAt(1, 11, QStringLiteral("Class Number: ") + classNumber);
    grid.printAt(1, 13, QStringLiteral("Class Name: ") + classTitle);
    grid.printAt(1, 16, QStringLiteral("Q Num     Answer"));
    if (questions > 10)
        grid.printAt(21, 16, QStringLiteral("Q Num     Answer"));
    grid.setFont(8);
    for (int n = 1; n <= questions; ++n) {
        const bool right = n > 10;
        // Mask rows sit two lines below the card's (3n + 16 against 3n + 14), following the
        // headings on row 16 rather than 14. Example: questions 1 and 11 both fall on row 19.
        const int row = right ? 3 * n - 14 : 3 * n + 16;
        grid.printAt(right ? 21 : 1, row, QString::number(n));
        const int a = officials.answers[std::size_t(n - 1)];
        // The answer box goes at column 2a + 2 on the left or 2a + 22 on the right. Example:
        // answer 3 to question 12 lands at column 28. An answer outside 1..AnswerCount gets no
        // box.
        if (a >= 1 && a <= AnswerCount)
            grid.printAt(2 * a + (right ? 22 : 2), row, QStringLiteral("[    ]"));
    }
    // Row 100 would lie below the printable page.
    grid.setFont(12);
    grid.printAt(20, 98, core::Edition::footerLine());
}

} // namespace judging
