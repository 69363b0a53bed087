/*
 * Builds a small judging contest in a test environment and makes synthetic scanned score cards
 * whose true answers are known, for testing the card reader. Contest holds the program, its data
 * and a cache of rendered blank pages; blankPage prints score cards to the built-in PDF printer
 * and renders one page of that file. mark fills bubbles at random in several pen styles and
 * returns each card's truth, Distort imitates a scanner's shift, turn, scale, blur, noise and JPEG
 * loss, and SaveTiffPages writes pages to one multi-page TIFF. Compare scores what a reader
 * returned against one card's truth as a Tally, and Tally::add sums tallies.
 */
#include "cardscans.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "judging/cardreader.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/questions.h"
#include "judging/reports/judgingreports.h"
#include "judging/scorecards.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "testenv.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <array>
#include <cmath>
#include <map>

using namespace judging;

namespace cardscans {

namespace {
const QString theContest = QStringLiteral("LS121026");
const QStringList contestants = {QStringLiteral("101a"), QStringLiteral("101b"), QStringLiteral("101c"), QStringLiteral("101d")};

// Maps a card kind to a class number set up in Contest: compact cards use 003 and Arn cards 004,
// while question cards use 001 for 20 questions and 002 for any other count.
QString classOf(CardKind kind, int questions)
{
    switch (kind) {
    case CardKind::Compact: return QStringLiteral("003");
    case CardKind::Arn: return QStringLiteral("004");
    default: return questions == 20 ? QStringLiteral("001") : QStringLiteral("002");
    }
}
} // namespace

// Members initialise in declaration order, so env must come before paths, paths before program and
// program before data.
struct CardScans::Contest
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    // Rendered blank pages keyed by (card kind, dpi, question count).
    std::map<std::tuple<int, int, int>, QImage> pages;

    Contest()
    {
        program.RunStartupSequence();
        data.AddRecord(core::Cont, theContest);
        data.WriteField(core::Cont, ContField::Title, QStringLiteral("District Livestock Judging"));
        data.AddRecord(core::Team, TeamKey(theContest, QStringLiteral("ST"), QStringLiteral("101")));
        data.WriteField(core::Team, TeamField::TeamName, QStringLiteral("Adams"));
        // One team, 101, with four members, matching the four contestant codes.
        for (int k = 1; k <= 4; ++k)
            data.WriteField(core::Team, TeamField::memberName(k), QStringLiteral("Member %1").arg(k));
        const struct
        {
            const char* number;
            int type;
            int questions;
        } classes[] = {{"001", QuestionsClass, 20}, {"002", QuestionsClass, 12}, {"003", MeatsClass, 0}, {"004", RoyalMeatsClass, 0}};
        for (const auto& c : classes) {
            const QString n = QString::fromLatin1(c.number);
            data.AddRecord(core::Clas, ClassKey(theContest, n));
            data.WriteField(core::Clas, ClasField::Type, QString::number(c.type));
            data.WriteField(core::Clas, ClasField::TypeCopy, QString::number(c.type));
            data.WriteField(core::Clas, ClasField::Number, n);
            data.WriteField(core::Clas, ClasField::Title, QStringLiteral("Class %1").arg(n));
            data.WriteField(core::Clas, ClasField::PointValue, QStringLiteral("100"));
            if (c.questions > 0) {
                QuestionEntries entries;
                for (int q = 0; q < c.questions; ++q)
                    entries.texts[std::size_t(q)] = QStringLiteral("Question %1").arg(q + 1), entries.answers[std::size_t(q)] = 1;
                SaveOfficialQuestions(data, ClassKey(theContest, n), entries);
            }
        }
    }
};

CardScans::CardScans() : m_contest(std::make_unique<Contest>()) {}
CardScans::~CardScans() = default;
QString CardScans::contestKey() { return cardscans::theContest; }
core::Program& CardScans::program() { return m_contest->program; }
platform::ScriptedDialogs& CardScans::dialogs() { return m_contest->env.dialogs; }

// Question cards get four keys, one per contestant; other kinds get only the first contestant's.
// The class is always taken as 001 for question cards here, and mark replaces it with the class
// for its own question count.
QStringList CardScans::keys(CardKind kind) const
{
    QStringList keys;
    for (const QString& c : kind == CardKind::Questions ? contestants : contestants.mid(0, 1))
        keys << MakeCardKey(c, classOf(kind, 20));
    return keys;
}

QImage CardScans::blankPage(CardKind kind, int dpi, int questions)
{
    // A reference into the cache, so the assignment below stores the render; a failed print leaves
    // the entry null and a later call tries again.
    QImage& page = m_contest->pages[{int(kind), dpi, questions}];
    if (!page.isNull())
        return page;
    const QString classNumber = classOf(kind, questions);
    ReportSelections selections;
    selections.cards.styleKey = kind == CardKind::Questions ? QStringLiteral("0301")
                                : kind == CardKind::Compact ? QStringLiteral("0701")
                                                            : QStringLiteral("0801");
    selections.cards.keys = BuildPrintList({classNumber}, kind == CardKind::Questions ? contestants : contestants.mid(0, 1));
    platform::Printer& printer = platform::Printer::instance();
    // Selects the built-in PDF printer by its position in the printer list.
    printer.setPrinterIndex(int(printer.printers().indexOf(platform::Printer::builtInPdfName())));
    if (!PrintJudgingReport(m_contest->data, theContest, ReportKind::ScoreCards, selections, printer))
        return {};
    // Reads back the PDF this print job wrote and renders its first page at the requested dpi.
    CardImageFile file(platform::Drives::resolve(platform::Printer::builtInPdfFile(printer.documentTitle())));
    page = file.page(0, dpi);
    return page;
}

namespace {

// A card's grid point to the pixel of a page rendered at dpi: the printable page starts a
// quarter inch in and has 600 units to the inch.
QPointF toPixel(const CardLayout& layout, QPointF origin, QPointF units, int dpi)
{
    // Grid cells are 8 by 10.5 inches of 600 units, divided by the layout's columns and rows and
    // rounded down. Example: 48 columns gives 100 units a cell, so origin x 2 plus 150 units at
    // 300 dpi is (200 + 150) / 2 + 75 = 250 pixels.
    const double cu = std::floor(4800.0 / layout.columns), ru = std::floor(6300.0 / layout.rows);
    return QPointF((origin.x() * cu + units.x()) * dpi / 600.0 + dpi / 4.0, (origin.y() * ru + units.y()) * dpi / 600.0 + dpi / 4.0);
}

void fill(QPainter& painter, const CardLayout& layout, QPointF origin, const CardBubble& b, int dpi, int grey, double size)
{
    // The bubble's rectangle in 600-unit page space; the ellipse drawn is 5% wider and 10% taller
    // than it, times size, with grey 0 as black.
    const QRectF ink = BubbleRect(layout, b, 4800, 6300, 600);
    const QPointF c = toPixel(layout, origin, ink.center(), dpi);
    const double w = ink.width() * dpi / 600.0 * 1.05 * size, h = ink.height() * dpi / 600.0 * 1.1 * size;
    painter.setBrush(QColor(grey, grey, grey));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(c, w / 2, h / 2);
}

} // namespace

std::vector<CardTruth> CardScans::mark(QImage& page, CardKind kind, int dpi, int questions, QRandomGenerator& random,
                                       const std::vector<Pen>& pens)
{
    // Drawn on an RGB copy; the result is turned back to greyscale at the end and replaces the
    // caller's page.
    QImage colour = page.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&colour);
    painter.setRenderHint(QPainter::Antialiasing);
    // Graphite darkens the paper and leaves the printed letter as dark as it was.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    const bool meats = kind != CardKind::Questions;
    const CardLayout& layout = meats ? MeatsCardLayout(kind == CardKind::Arn) : QuestionsCardLayout(questions);
    const QStringList cardKeys = keys(kind);
    std::vector<CardTruth> truths;
    for (int k = 1; k <= cardKeys.size(); ++k) {
        CardTruth truth;
        truth.key = cardKeys[k - 1].left(4) + classOf(kind, questions);
        truth.kind = kind;
        // Question cards sit several to a page, so CardOrigin places card k; a meats card fills
        // the page from the origin.
        const GridPoint o = meats ? GridPoint{} : CardOrigin(k, QuestionsClass);
        const QPointF origin(o.column, o.row);
        for (int item = 1; item <= layout.items; ++item) {
            QStringList parts;
            bool mustFlag = false, mayFlag = false;
            for (int part = 0; part < layout.parts; ++part) {
                // The bubbles that can answer this part of this item.
                std::vector<const CardBubble*> choices;
                for (const CardBubble& b : layout.bubbles)
                    if (b.item == item && b.part == part)
                        choices.push_back(&b);
                // Some answers are left blank; a retail number has both digits or neither.
                const bool units = meats && part == UnitsPart;
                // The units part depends on the part before it already being in parts: it is blank
                // exactly when that part is; any other part is blank one time in eight.
                const bool blank = units ? parts.last().isEmpty() : random.bounded(8) == 0;
                QString value;
                if (!blank) {
                    // The chosen bubble gives the true value. The other bubble is used only by the
                    // erased and double pens, and when it equals the chosen one no second mark is
                    // made and nothing must be flagged.
                    const CardBubble* chosen = choices[random.bounded(int(choices.size()))];
                    value = chosen->value;
                    const Pen pen = pens[std::size_t(random.bounded(int(pens.size())))];
                    const CardBubble* other = choices[random.bounded(int(choices.size()))];
                    switch (pen) {
                    // bounded(lo, hi) excludes hi: clean marks are grey 0 to 59, pencil marks a
                    // lighter 80 to 139.
                    case Pen::Clean: fill(painter, layout, origin, *chosen, dpi, random.bounded(0, 60), 1); break;
                    case Pen::Pencil: fill(painter, layout, origin, *chosen, dpi, random.bounded(80, 140), 1); break;
                    case Pen::Partial:
                        // A partial mark is shrunk to 55% to 79% of full size; a reader may flag
                        // it but need not.
                        fill(painter, layout, origin, *chosen, dpi, random.bounded(0, 60), 0.55 + random.bounded(25) / 100.0);
                        mayFlag = true;
                        break;
                    case Pen::Erased:
                        fill(painter, layout, origin, *chosen, dpi, random.bounded(0, 60), 1);
                        if (other != chosen) {
                            // The erased mark is left faint, grey 195 to 224 and slightly larger;
                            // the dark chosen mark is still the true value, but the item must be
                            // flagged.
                            fill(painter, layout, origin, *other, dpi, random.bounded(195, 225), 1.05);
                            mustFlag = true;
                        }
                        break;
                    case Pen::Double:
                        fill(painter, layout, origin, *chosen, dpi, random.bounded(0, 60), 1);
                        if (other != chosen) {
                            fill(painter, layout, origin, *other, dpi, random.bounded(0, 60), 1);
                            mustFlag = true;
                        }
                        break;
                    }
                }
                // The truth for a compact card's primal part is lower case.
                if (meats && part == PrimalPart && kind == CardKind::Compact)
                    value = value.toLower();
                // The units digit is appended to the part before it, so "1" then "2" gives one
                // part "12".
                if (units)
                    parts.last() += value;
                else
                    parts << value;
            }
            // One string per item with its parts joined by commas; parts "B" and "" give "B,".
            truth.fields << parts.join(QLatin1Char(','));
            truth.mustFlag.push_back(mustFlag);
            truth.mayFlag.push_back(mayFlag);
        }
        truths.push_back(truth);
    }
    painter.end();
    page = colour.convertToFormat(QImage::Format_Grayscale8);
    return truths;
}

QImage Distort(const QImage& page, const Distortion& d, QRandomGenerator& random)
{
    // The scanner sees a quarter inch beyond the paper on every side, as a flatbed or a
    // feeder's overscan does, so a turned page keeps its corners.
    const double dpi = page.width() / 8.5;
    const int pad = int(dpi / 4);
    QImage out(page.width() + 2 * pad, page.height() + 2 * pad, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre(page.width() / 2.0, page.height() / 2.0);
        // Read bottom up: the page centre moves to the origin, is scaled and turned, then moves to
        // the output centre plus the pad and the shift, given in inches.
        painter.translate(centre + QPointF(pad, pad) + QPointF(d.shiftX * dpi, d.shiftY * dpi));
        painter.rotate(d.degrees);
        painter.scale(d.scale, d.scale);
        painter.translate(-centre);
        painter.drawImage(0, 0, page);
    }
    QImage grey = out.convertToFormat(QImage::Format_Grayscale8);
    // Box blur of radius d.blur: each pixel becomes the mean of up to 2 * blur + 1 neighbours,
    // fewer at the edges, first across rows into tmp, then down columns back into grey.
    if (d.blur > 0) {
        // A box pass each way.
        QImage tmp = grey;
        for (int y = 0; y < grey.height(); ++y) {
            const uchar* src = grey.constScanLine(y);
            uchar* dst = tmp.scanLine(y);
            for (int x = 0; x < grey.width(); ++x) {
                int sum = 0, n = 0;
                for (int i = std::max(0, x - d.blur); i <= std::min(grey.width() - 1, x + d.blur); ++i)
                    sum += src[i], ++n;
                dst[x] = uchar(sum / n);
            }
        }
        for (int y = 0; y < grey.height(); ++y) {
            uchar* dst = grey.scanLine(y);
            for (int x = 0; x < grey.width(); ++x) {
                int sum = 0, n = 0;
                for (int j = std::max(0, y - d.blur); j <= std::min(grey.height() - 1, y + d.blur); ++j)
                    sum += tmp.constScanLine(j)[x], ++n;
                dst[x] = uchar(sum / n);
            }
        }
    }
    if (d.noise > 0) {
        // A table of normal draws walked at random steps: fast enough for pages by the hundred.
        static const std::vector<float> normal = [] {
            QRandomGenerator table(99);
            std::vector<float> v(1 << 16);
            for (float& x : v)
                x = float((table.generateDouble() + table.generateDouble() + table.generateDouble()
                           + table.generateDouble() - 2.0) * std::sqrt(3.0));
            return v;
        }();
        quint32 at = random.generate();
        for (int y = 0; y < grey.height(); ++y) {
            uchar* line = grey.scanLine(y);
            // Each row restarts from a fresh draw of random, then steps a linear congruential
            // sequence whose top 16 bits index the 65536 draws.
            at = random.generate();
            for (int x = 0; x < grey.width(); ++x) {
                at = at * 1664525u + 1013904223u;
                line[x] = uchar(std::clamp(int(line[x] + normal[at >> 16] * d.noise), 0, 255));
            }
        }
    }
    // An in-memory JPEG round trip adds compression artefacts at the given quality; 0 skips it.
    if (d.jpegQuality > 0) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        grey.save(&buffer, "JPG", d.jpegQuality);
        grey = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_Grayscale8);
    }
    return grey;
}

bool SaveTiffPages(const QList<QImage>& pages, const QString& path)
{
    // Little-endian TIFF header; link records where the next directory's offset must be patched,
    // first in the header.
    QByteArray out("II*\0", 4);
    const auto put16 = [&](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)), put16(quint16(v >> 16)); };
    const auto patch32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = char((v >> (8 * i)) & 0xff);
    };
    qsizetype link = out.size(); // where the offset of the next directory goes
    put32(0);
    for (const QImage& page : pages) {
        const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
        const auto w = quint32(grey.width()), h = quint32(grey.height());
        const auto strip = quint32(out.size());
        for (int y = 0; y < grey.height(); ++y)
            out.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
        // Pads so the directory that follows starts at an even offset.
        if (out.size() % 2)
            out.append('\0');
        // Points the previous link, in the header or the last directory, at the directory written
        // next.
        patch32(link, quint32(out.size()));
        // Width, height, 8 bits, no compression, black is zero, the strip, one sample, all rows.
        const std::vector<std::array<quint32, 3>> tags = {{256, 4, w}, {257, 4, h}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                                                          {273, 4, strip}, {277, 3, 1}, {278, 4, h}, {279, 4, w * h}};
        // Each entry is tag, type (3 short, 4 long), a count of 1 and the value; a short value
        // fills the first two bytes of the four and is followed by two zero bytes.
        put16(quint16(tags.size()));
        for (const auto& [tag, type, value] : tags) {
            put16(quint16(tag)), put16(quint16(type)), put32(1);
            type == 3 ? (put16(quint16(value)), put16(0)) : put32(value);
        }
        // The last page's next-directory offset stays zero, ending the chain; with no pages the
        // header's offset stays zero.
        link = out.size();
        put32(0);
    }
    QFile file(path);
    // False when the file cannot be opened or not every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

void Tally::add(const Tally& t)
{
    // Every count is summed and the fault lists are concatenated.
    parts += t.parts, wrong += t.wrong, flagged += t.flagged, missedFlags += t.missedFlags;
    cards += t.cards, cardsUnread += t.cardsUnread, cleanCards += t.cleanCards, cleanCardsFlagged += t.cleanCardsFlagged;
    faults += t.faults;
}

Tally Compare(const CardTruth& truth, const QString& key, bool located, CardKind kind, const QStringList& fields)
{
    Tally t;
    t.cards = 1;
    bool clean = true, flaggedCard = false;
    // A card is clean when no item must or may be flagged.
    for (std::size_t i = 0; i < truth.mustFlag.size(); ++i)
        clean = clean && !truth.mustFlag[i] && !truth.mayFlag[i];
    if (!located || key != truth.key || kind != truth.kind) {
        t.cardsUnread = 1;
        if (located && !key.isEmpty() && key != truth.key)
            t.faults << QStringLiteral("card %1 read as %2").arg(truth.key, key);
        if (located && kind != truth.kind)
            t.faults << QStringLiteral("card %1 read as kind %2").arg(truth.key, CardKindName(kind));
        // A card that was not located is unread but not wrong; a located card with the wrong key
        // or kind counts one wrong, even when the key is empty and no fault text is added.
        t.wrong += located && (key != truth.key || kind != truth.kind) ? 1 : 0;
        t.cleanCards = clean ? 1 : 0;
        // An unread clean card also counts as a flagged clean card.
        t.cleanCardsFlagged = t.cleanCards;
        return t;
    }
    for (int i = 0; i < truth.fields.size(); ++i) {
        const QStringList want = truth.fields[i].split(QLatin1Char(','));
        // A missing item has no parts, so each of its expected parts is compared with "<missing>".
        const QStringList got = i < fields.size() ? fields[i].split(QLatin1Char(',')) : QStringList();
        bool itemFlagged = false;
        for (int p = 0; p < want.size(); ++p) {
            ++t.parts;
            const QString g = p < got.size() ? got[p] : QStringLiteral("<missing>");
            // "?" counts as flagged, never as wrong, even on an item that needed no flag. Example:
            // marked "B,12" read as "B,?" gives 2 parts, 1 flagged, 0 wrong.
            if (g == QStringLiteral("?")) {
                ++t.flagged;
                itemFlagged = true;
            } else if (g != want[p]) {
                ++t.wrong;
                t.faults << QStringLiteral("%1 item %2 part %3: read %4, marked %5").arg(truth.key).arg(i + 1).arg(p).arg(g, want[p]);
            }
        }
        // Relies on mustFlag having one entry for each truth field, as mark pushes both together.
        if (truth.mustFlag[std::size_t(i)] && !itemFlagged) {
            ++t.missedFlags;
            t.faults << QStringLiteral("%1 item %2: %3 read without \"?\" over a double or erased mark").arg(truth.key).arg(i + 1).arg(fields.value(i));
        }
        flaggedCard = flaggedCard || itemFlagged;
    }
    // A different item count adds one wrong; read items beyond the printed ones are otherwise not
    // compared.
    if (fields.size() != truth.fields.size()) {
        ++t.wrong;
        t.faults << QStringLiteral("%1: %2 items read, %3 printed").arg(truth.key).arg(fields.size()).arg(truth.fields.size());
    }
    t.cleanCards = clean ? 1 : 0;
    // A clean card counts as flagged when any of its items was read with "?".
    t.cleanCardsFlagged = clean && flaggedCard ? 1 : 0;
    return t;
}

} // namespace cardscans
