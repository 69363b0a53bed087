#include "judging/cardreader.h"

#include "judging/identifiers.h"
#include "judging/questions.h"
#include "judging/scorecards.h"
#include "output/barcode.h"
#include "platform/drives.h"
#include "platform/printerdevice.h"

#include <QImageReader>
#include <QMutex>
#include <QPainter>

#include <poppler/qt6/poppler-qt6.h>
#include <zbar.h>

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <deque>
#include <future>
#include <thread>
#include <map>
#include <optional>

namespace judging {

namespace {

using namespace zbar;

// The nominal page the layouts are measured on: the built-in printer's letter page at 600
// units per inch. A real printer's page differs by its margins only; the squares absorb that.
constexpr double PageUnits[2] = {4800, 6300};
constexpr int UnitsPerInch = 600;
constexpr double MarkSide = double(UnitsPerInch) / MarkSidePerInch;
constexpr double BarcodeModuleUnits = 4800 / 640;
constexpr double BarcodeHeightUnits = 6300 * 5 / 100;

// Darkness above the blank bubble: at least this much is a mark, at most the lower bound is
// none; anything between is a person's to decide.
constexpr float FilledLevel = 0.25f;
constexpr float EmptyLevel = 0.08f;
// Paper this much greyer than its neighbours' under a bubble, with some darkness over the
// blank, is an erasure or a smudge.
constexpr float ErasedLevel = 0.08f;
// How many times its like's typical stray a bubble's paper must be greyer by to be an erasure.
constexpr float StrayFactor = 4.0f;
// How far the blanks of a card may read darker than the drawn blank.
constexpr float BlankDrift = 0.12f;
// A registration square is nearly solid ink.
constexpr double SquareDensity = 0.70;

double columnUnits(const CardLayout& l) { return std::floor(PageUnits[0] / l.columns); }
double rowUnits(const CardLayout& l) { return std::floor(PageUnits[1] / l.rows); }

QImage toGrey(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Paper and ink of the page, from a sparse sample of its pixels.
struct Levels
{
    int paper = 255;
    int ink = 0;
    float darkness(int v) const { return std::clamp(float(paper - v) / float(paper - ink), 0.0f, 1.0f); }
};

Levels pageLevels(const QImage& grey)
{
    std::array<int, 256> histogram{};
    int total = 0;
    for (int y = 0; y < grey.height(); y += 7) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); x += 7, ++total)
            ++histogram[line[x]];
    }
    const auto percentile = [&](double p) {
        int seen = 0;
        for (int v = 0; v < 256; ++v)
            if ((seen += histogram[std::size_t(v)]) >= p * total)
                return v;
        return 255;
    };
    Levels levels;
    levels.paper = percentile(0.90);
    levels.ink = std::min(percentile(0.01), levels.paper - 80);
    return levels;
}

// A soft scan blurs the narrowest bars and spaces of a bar code into grey, and noise breaks
// their edges. Averaged along the bars (`upright`: bars standing up) and sharpened across
// them, the edges come back for the decoder.
QImage sharpened(const QImage& grey, bool upright)
{
    const int w = grey.width(), h = grey.height();
    // Two pixels each way along, one across: the bars stay put under a turn of 3 degrees.
    const int along = 2, across = 1;
    // The mean along the bars.
    std::vector<int> smooth(std::size_t(w) * std::size_t(h));
    const auto at = [&](int x, int y) -> int& { return smooth[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0, n = 0;
            for (int d = -along; d <= along; ++d) {
                const int xx = upright ? x : std::clamp(x + d, 0, w - 1), yy = upright ? std::clamp(y + d, 0, h - 1) : y;
                sum += grey.constScanLine(yy)[xx], ++n;
            }
            at(x, y) = sum * 16 / n;
        }
    QImage out(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        uchar* o = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            int sum = 0, n = 0;
            for (int d = -across; d <= across; ++d) {
                const int xx = upright ? std::clamp(x + d, 0, w - 1) : x, yy = upright ? y : std::clamp(y + d, 0, h - 1);
                sum += at(xx, yy), ++n;
            }
            const int v = at(x, y);
            o[x] = uchar(std::clamp((2 * v - sum / n) / 16, 0, 255));
        }
    }
    return out;
}

struct Symbol
{
    QString data;
    QRectF box;
    int orientation = 0; // quarter turns clockwise of the reading direction
};

// Code 128 symbols in an area of the page (all of it when null), scanned every `rows` rows and
// `columns` columns (0: not that way); the area is first enlarged `zoom` times, and sharpened
// for bars standing up (`sharpen` 1) or lying (2). Boxes are in the page's pixels.
std::vector<Symbol> findBarcodes(const QImage& page, int rows, int columns, QRect area = {}, int zoom = 1, int sharpen = 0)
{
    area = area.isNull() ? page.rect() : area.intersected(page.rect());
    if (area.width() < 8 || area.height() < 8)
        return {};
    QImage grey = area == page.rect() ? page : page.copy(area);
    if (zoom > 1)
        grey = grey.scaled(grey.size() * zoom, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (sharpen)
        grey = sharpened(grey, sharpen == 1);
    std::vector<Symbol> found;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_CODE128, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_X_DENSITY, columns);
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_Y_DENSITY, rows);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    // zbar wants the rows without padding.
    QByteArray bytes;
    bytes.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar_image_set_data(image, bytes.constData(), ulong(bytes.size()), nullptr);
    if (zbar_scan_image(scanner, image) > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s)) {
            Symbol symbol;
            symbol.data = QString::fromLatin1(zbar_symbol_get_data(s));
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (unsigned i = 0; i < zbar_symbol_get_loc_size(s); ++i) {
                const double x = zbar_symbol_get_loc_x(s, i), y = zbar_symbol_get_loc_y(s, i);
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
            symbol.box = QRectF(QPointF(x0 / zoom + area.left(), y0 / zoom + area.top()),
                                QPointF(x1 / zoom + area.left(), y1 / zoom + area.top()));
            symbol.orientation = std::max(0, int(zbar_symbol_get_orientation(s)));
            found.push_back(symbol);
        }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    std::sort(found.begin(), found.end(), [](const Symbol& a, const Symbol& b) {
        return std::pair(a.box.center().y(), a.box.center().x()) < std::pair(b.box.center().y(), b.box.center().x());
    });
    return found;
}

// The bars' own extent: zbar's points may mark one end only. Walks out from a point on the
// bars along the reading direction and across it, until a gap wider than any space of the code.
bool measureBars(const QImage& grey, const Levels& levels, Symbol& symbol)
{
    const bool upright = symbol.orientation % 2 == 0;
    const int threshold = (levels.paper + levels.ink) / 2;
    // A letter page's width gives the resolution; six modules are more than the widest space.
    const int gap = std::max(6, int(std::lround(6 * BarcodeModuleUnits / UnitsPerInch * grey.width() / 8.5)));
    const int along = upright ? grey.width() : grey.height(), across = upright ? grey.height() : grey.width();
    const auto dark = [&](int a, int c) {
        if (a < 0 || c < 0 || a >= along || c >= across)
            return false;
        return (upright ? grey.constScanLine(c)[a] : grey.constScanLine(a)[c]) < threshold;
    };
    const QPointF start = symbol.box.center();
    int a0 = int(upright ? start.x() : start.y()), c0 = int(upright ? start.y() : start.x());
    const auto extent = [&](int c, int from, int& lo, int& hi) {
        lo = hi = from;
        for (int a = from, white = 0; a >= 0 && white <= gap; --a)
            dark(a, c) ? (lo = a, white = 0) : ++white;
        for (int a = from, white = 0; a < along && white <= gap; ++a)
            dark(a, c) ? (hi = a, white = 0) : ++white;
    };
    int lo = 0, hi = 0;
    extent(c0, a0, lo, hi);
    // zbar may place a soft symbol by one point at its end, just off the bars: the nearest line
    // that crosses them, within a third of an inch.
    const int reach = int(grey.width() / 8.5 / 3);
    for (int d = 1; d <= reach && hi - lo < 10 * gap; ++d)
        for (int c : {c0 - d, c0 + d}) {
            int l = 0, h = 0;
            extent(c, a0, l, h);
            if (h - l >= 10 * gap) {
                lo = l, hi = h, c0 = c;
                break;
            }
        }
    if (hi - lo < 10 * gap)
        return false;
    a0 = (lo + hi) / 2;
    // Across: rows (or columns) that still cross bars near the middle.
    const auto crosses = [&](int c) {
        for (int a = a0 - gap; a <= a0 + gap; ++a)
            if (dark(a, c))
                return true;
        return false;
    };
    int top = c0, bottom = c0;
    while (crosses(top - 1))
        --top;
    while (crosses(bottom + 1))
        ++bottom;
    // The length along the middle line, which crosses every bar.
    const int middle = (top + bottom) / 2;
    extent(middle, a0, lo, hi);
    const QPointF centre = upright ? QPointF((lo + hi + 1) / 2.0, middle + 0.5) : QPointF(middle + 0.5, (lo + hi + 1) / 2.0);
    const double length = hi - lo + 1, height = bottom - top + 1;
    symbol.box = upright ? QRectF(centre.x() - length / 2, centre.y() - height / 2, length, height)
                         : QRectF(centre.x() - height / 2, centre.y() - length / 2, height, length);
    return true;
}

// Grid to image through the bar code alone: its length gives the scale, zbar the quarter turn.
QTransform barcodeTransform(const CardLayout& layout, const Symbol& symbol)
{
    const double length = output::Code128::ModuleCount(symbol.data) * BarcodeModuleUnits;
    const bool upright = symbol.orientation % 2 == 0;
    const double s = (upright ? symbol.box.width() : symbol.box.height()) / length;
    const double theta = symbol.orientation * M_PI / 2;
    const double c = std::cos(theta) * s, n = std::sin(theta) * s;
    const double cu = columnUnits(layout), ru = rowUnits(layout);
    const double ux = layout.barcode.x() * cu + length / 2, uy = layout.barcode.y() * ru + BarcodeHeightUnits / 2;
    const QPointF centre = symbol.box.center();
    return QTransform(c * cu, n * cu, -n * ru, c * ru, centre.x() - c * ux + n * uy, centre.y() - n * ux - c * uy);
}

// The centre of the solid square of the given side nearest to `at`, within `radius` pixels.
bool findSquare(const QImage& grey, const Levels& levels, QPointF at, double radius, double side, QPointF& centre)
{
    const int size = std::max(3, int(std::lround(side)));
    const QRect window = QRect(int(at.x() - radius - size / 2.0), int(at.y() - radius - size / 2.0),
                               int(2 * radius) + size, int(2 * radius) + size)
                             .intersected(grey.rect());
    if (window.width() < size || window.height() < size)
        return false;
    const int w = window.width(), h = window.height();
    std::vector<int> sums(std::size_t(w + 1) * std::size_t(h + 1), 0);
    const auto sum = [&](int x, int y) -> int& { return sums[std::size_t(y) * std::size_t(w + 1) + std::size_t(x)]; };
    for (int y = 0; y < h; ++y) {
        const uchar* line = grey.constScanLine(window.top() + y) + window.left();
        int row = 0;
        for (int x = 0; x < w; ++x) {
            row += std::max(0, levels.paper - int(line[x]));
            sum(x + 1, y + 1) = sum(x + 1, y) + row;
        }
    }
    const auto inkAt = [&](int x, int y) { return sum(x + size, y + size) - sum(x, y + size) - sum(x + size, y) + sum(x, y); };
    int best = -1;
    for (int y = 0; y + size <= h; ++y)
        for (int x = 0; x + size <= w; ++x)
            best = std::max(best, inkAt(x, y));
    if (double(best) / (double(size) * size * (levels.paper - levels.ink)) < SquareDensity)
        return false;
    // A neighbouring card's square may be as solid: of the solid ones, the nearest.
    int bx = 0, by = 0;
    double nearest = 1e18;
    const QPointF wanted = at - QPointF(window.left() + size / 2.0, window.top() + size / 2.0);
    for (int y = 0; y + size <= h; ++y)
        for (int x = 0; x + size <= w; ++x)
            if (inkAt(x, y) >= best * 0.9) {
                const double d = QPointF(x - wanted.x(), y - wanted.y()).manhattanLength();
                if (d < nearest)
                    nearest = d, bx = x, by = y;
            }
    // The ink's own centre, which is finer than the box's step.
    const int margin = size / 4;
    double mx = 0, my = 0, mass = 0;
    for (int y = std::max(0, by - margin); y < std::min(h, by + size + margin); ++y) {
        const uchar* line = grey.constScanLine(window.top() + y) + window.left();
        for (int x = std::max(0, bx - margin); x < std::min(w, bx + size + margin); ++x) {
            const float d = levels.darkness(line[x]);
            if (d > 0.5f)
                mx += d * x, my += d * y, mass += d;
        }
    }
    if (mass <= 0)
        return false;
    centre = QPointF(window.left() + mx / mass + 0.5, window.top() + my / mass + 0.5);
    return true;
}

// Least squares affine map of grid points to image points (three or more).
bool fitAffine(const std::vector<QPointF>& from, const std::vector<QPointF>& to, QTransform& t)
{
    // Normal equations of x' = a x + b y + c (and the same for y').
    double m[3][3] = {}, vx[3] = {}, vy[3] = {};
    for (std::size_t i = 0; i < from.size(); ++i) {
        const double p[3] = {from[i].x(), from[i].y(), 1};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += p[r] * p[c];
            vx[r] += p[r] * to[i].x();
            vy[r] += p[r] * to[i].y();
        }
    }
    const auto det3 = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
               + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det3(m);
    if (std::abs(d) < 1e-9)
        return false;
    const auto solve = [&](const double v[3], double out[3]) {
        for (int k = 0; k < 3; ++k) {
            double a[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    a[r][c] = c == k ? v[r] : m[r][c];
            out[k] = det3(a) / d;
        }
    };
    double ax[3], ay[3];
    solve(vx, ax);
    solve(vy, ay);
    t = QTransform(ax[0], ay[0], ax[1], ay[1], ax[2], ay[2]);
    return true;
}

// The similarity that takes two grid points to two image points.
QTransform fitSimilarity(QPointF g0, QPointF g1, QPointF i0, QPointF i1, double cu, double ru)
{
    // Work in page units, where the map is a true rotation and scale.
    const std::complex<double> a(g0.x() * cu, g0.y() * ru), b(g1.x() * cu, g1.y() * ru);
    const std::complex<double> p(i0.x(), i0.y()), q(i1.x(), i1.y());
    const std::complex<double> k = (q - p) / (b - a);
    const std::complex<double> t = p - k * a;
    return QTransform(k.real() * cu, k.imag() * cu, -k.imag() * ru, k.real() * ru, t.real(), t.imag());
}

double pixelsPerUnit(const QTransform& t, const CardLayout& layout)
{
    return std::hypot(t.m11(), t.m12()) / columnUnits(layout);
}

// Places the layout's squares: the two nearest the bar code from it, the others from those.
bool locate(const QImage& grey, const Levels& levels, const CardLayout& layout, const Symbol& symbol, QTransform& result)
{
    QTransform t = barcodeTransform(layout, symbol);
    const double s = pixelsPerUnit(t, layout);
    const double side = MarkSide * s;
    const double nearRadius = (layout.kind == CardKind::Questions ? 0.3 : 0.4) * UnitsPerInch * s;
    const double farRadius = 0.12 * UnitsPerInch * s;
    std::vector<QPointF> grid, image;
    for (std::size_t i = 0; i < layout.marks.size(); ++i) {
        if (i == 2)
            t = fitSimilarity(grid[0], grid[1], image[0], image[1], columnUnits(layout), rowUnits(layout));
        const QPointF expected = t.map(layout.marks[i]);
        // A far square the scan cut off is done without; three place the card.
        if (i >= 2 && !QRectF(grey.rect()).adjusted(side / 2, side / 2, -side / 2, -side / 2).contains(expected))
            continue;
        QPointF centre;
        if (!findSquare(grey, levels, expected, i < 2 ? nearRadius : farRadius, side, centre))
            return false;
        grid.push_back(layout.marks[i]);
        image.push_back(centre);
    }
    if (grid.size() < 3 || !fitAffine(grid, image, t))
        return false;
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (QLineF(t.map(grid[i]), image[i]).length() > 0.04 * UnitsPerInch * s)
            return false;
    result = t;
    return true;
}

// The part of a bubble a mark must cover: the middle of its letter, clear of the rule that runs
// along the top of a meats cut's second line.
QRectF sampleRect(const QRectF& ink)
{
    return QRectF(ink.center().x() - ink.width() * 0.25, ink.center().y() - ink.height() * 0.2, ink.width() * 0.5,
                  ink.height() * 0.45);
}

// Mean darkness and paper of a rectangle of page units, `scale` pixels to the unit, through `t`.
struct Darkness
{
    float mean = 0;
    float paper = 0; // darkness of the paper under the bubble
    bool inside = true;
};
Darkness measure(const QImage& grey, const Levels& levels, const QTransform& unitsToImage, const QRectF& r, double scale)
{
    const int nx = std::max(4, int(r.width() * scale)), ny = std::max(4, int(r.height() * scale));
    std::array<int, 256> histogram{};
    Darkness d;
    long sum = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const QPointF p = unitsToImage.map(QPointF(r.left() + (i + 0.5) * r.width() / nx, r.top() + (j + 0.5) * r.height() / ny));
            const int x = int(p.x()), y = int(p.y());
            int v = levels.paper;
            if (x < 0 || y < 0 || x >= grey.width() || y >= grey.height())
                d.inside = false;
            else
                v = grey.constScanLine(y)[x];
            sum += v;
            ++histogram[std::size_t(v)];
        }
    const int n = nx * ny;
    d.mean = levels.darkness(int(sum / n));
    // The brightest fifth is the paper between the printed strokes.
    int seen = 0, v = 255;
    while ((seen += histogram[std::size_t(v)]) < n / 5)
        --v;
    d.paper = levels.darkness(v);
    return d;
}

// The darkness of a blank bubble's printed text at a scale, drawn with the printer's font.
float blankDarkness(const CardLayout& layout, const CardBubble& bubble, double scale)
{
    static QMutex lock;
    static std::map<std::pair<QString, int>, float> cache;
    const int key = int(std::lround(scale * 1000));
    {
        const QMutexLocker guard(&lock);
        const auto it = cache.find({bubble.text, key});
        if (it != cache.end())
            return it->second;
    }
    const QRectF ink = BubbleRect(layout, CardBubble{0, 0, bubble.value, 0, 0, bubble.text}, PageUnits[0], PageUnits[1],
                                  UnitsPerInch);
    const int dpi = int(std::lround(scale * UnitsPerInch));
    QImage image(int(std::ceil((ink.right() + 20) * scale)), int(std::ceil((ink.bottom() + 20) * scale)),
                 QImage::Format_Grayscale8);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(255);
    {
        QPainter painter(&image);
        platform::PrintFont font;
        font.size = layout.bubbleFontSize;
        painter.setFont(platform::toQFont(font));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, painter.fontMetrics().ascent()), bubble.text);
    }
    const Levels plain;
    const float d = measure(image, plain, QTransform::fromScale(scale, scale), sampleRect(ink), scale).mean;
    const QMutexLocker guard(&lock);
    cache[{bubble.text, key}] = d;
    return d;
}

void readBubbles(const QImage& grey, const Levels& levels, CardRead& card)
{
    const CardLayout& layout = card.layout();
    const QTransform unitsToImage = QTransform::fromScale(1 / columnUnits(layout), 1 / rowUnits(layout)) * card.gridToImage;
    const double scale = pixelsPerUnit(card.gridToImage, layout);
    card.marks.assign(layout.bubbles.size(), BubbleMark::Uncertain);
    card.levels.assign(layout.bubbles.size(), 0);
    std::vector<float> blanks(layout.bubbles.size()), medians(layout.bubbles.size());
    std::vector<bool> inside(layout.bubbles.size());
    for (std::size_t i = 0; i < layout.bubbles.size(); ++i) {
        const CardBubble& b = layout.bubbles[i];
        const QRectF ink = BubbleRect(layout, b, PageUnits[0], PageUnits[1], UnitsPerInch);
        const Darkness d = measure(grey, levels, unitsToImage, sampleRect(ink), scale);
        blanks[i] = blankDarkness(layout, b, scale);
        card.levels[i] = d.mean;
        // An erasure greys the paper of the whole bubble: the paper is looked for over more of it.
        const QRectF wide(ink.center().x() - ink.width() * 0.35, ink.center().y() - ink.height() * 0.35, ink.width() * 0.7, ink.height() * 0.7);
        medians[i] = measure(grey, levels, unitsToImage, wide, scale).paper;
        inside[i] = d.inside;
    }
    // The same letter on every line of the card shows how this print and scan render a blank
    // one; most of them are blank, and it may only raise the drawn blank a little, so a card
    // marked mostly the same way still reads.
    // So does the paper between its strokes: a bubble greyer there than its like, short of a
    // mark, holds an erasure or a smudge.
    if (layout.kind != CardKind::Questions) {
        card.items = layout.items;
    } else {
        // A questions card prints only its class's questions: the last one with printed boxes.
        card.items = 0;
        for (int n = 1; n <= layout.items; ++n) {
            float seen = 0, blank = 0;
            for (std::size_t i = 0; i < layout.bubbles.size(); ++i)
                if (layout.bubbles[i].item == n)
                    seen += card.levels[i], blank += blanks[i];
            if (seen >= 0.5f * blank)
                card.items = n;
        }
    }
    std::map<QString, std::vector<float>> byText, paperByText;
    for (std::size_t i = 0; i < layout.bubbles.size(); ++i) {
        // Only printed bubbles, and none plainly marked: a card may mark one letter on most lines.
        if (layout.bubbles[i].item > card.items || card.levels[i] - blanks[i] >= FilledLevel)
            continue;
        byText[layout.bubbles[i].text].push_back(card.levels[i]);
        paperByText[layout.bubbles[i].text].push_back(medians[i]);
    }
    const auto median = [](std::map<QString, std::vector<float>>& groups) {
        std::map<QString, float> middle;
        for (auto& [text, seen] : groups) {
            std::nth_element(seen.begin(), seen.begin() + std::ptrdiff_t(seen.size() / 2), seen.end());
            middle[text] = seen[seen.size() / 2];
        }
        return middle;
    };
    std::map<QString, float> typical = median(byText), paper = median(paperByText);
    // How far the paper of a blank bubble strays from its like on this scan: noise and blur
    // make it stray further, and only paper greyer than that is an erasure.
    std::map<QString, std::vector<float>> strayByText;
    for (std::size_t i = 0; i < layout.bubbles.size(); ++i)
        if (layout.bubbles[i].item <= card.items && card.levels[i] - blanks[i] < FilledLevel)
            strayByText[layout.bubbles[i].text].push_back(std::abs(medians[i] - paper[layout.bubbles[i].text]));
    std::map<QString, float> stray = median(strayByText);
    for (std::size_t i = 0; i < layout.bubbles.size(); ++i) {
        const float blank = std::clamp(typical[layout.bubbles[i].text], blanks[i], blanks[i] + BlankDrift);
        const float level = std::max(0.0f, card.levels[i] - blank);
        const float drawn = std::max(0.0f, card.levels[i] - blanks[i]);
        const float erased = std::max(ErasedLevel, StrayFactor * stray[layout.bubbles[i].text]);
        const bool grey = drawn >= ErasedLevel / 2 && medians[i] - paper[layout.bubbles[i].text] >= erased;
        card.marks[i] = !inside[i] ? BubbleMark::Uncertain
                        : level >= FilledLevel ? BubbleMark::Filled
                        : level <= EmptyLevel && !grey ? BubbleMark::Empty
                                                       : BubbleMark::Uncertain;
    }
    for (std::size_t i = 0; i < layout.bubbles.size(); ++i)
        card.levels[i] = std::max(0.0f, card.levels[i] - blanks[i]);
}

} // namespace

const CardLayout& CardRead::layout() const
{
    switch (kind) {
    case CardKind::Compact: return MeatsCardLayout(false);
    case CardKind::Arn: return MeatsCardLayout(true);
    default: return QuestionsCardLayout(MaxQuestions);
    }
}

QString CardRead::part(int item, int part) const
{
    if (!located)
        return QStringLiteral("?");
    const CardLayout& l = layout();
    if (l.kind != CardKind::Questions && part == TensPart) {
        const QString tens = this->part(item, -TensPart), units = this->part(item, UnitsPart);
        if (tens.isEmpty() && units.isEmpty())
            return {};
        if (tens.size() == 1 && units.size() == 1 && tens != QStringLiteral("?") && units != QStringLiteral("?"))
            return tens + units;
        return QStringLiteral("?");
    }
    const int wanted = part == -TensPart ? TensPart : part;
    QString value;
    int filled = 0;
    for (std::size_t i = 0; i < l.bubbles.size(); ++i) {
        const CardBubble& b = l.bubbles[i];
        if (b.item != item || b.part != wanted)
            continue;
        if (marks[i] == BubbleMark::Uncertain)
            return QStringLiteral("?");
        if (marks[i] == BubbleMark::Filled)
            ++filled, value = b.value;
    }
    if (filled > 1)
        return QStringLiteral("?");
    if (l.kind == CardKind::Compact && wanted == PrimalPart)
        value = value.toLower();
    return value;
}

QString CardRead::field(int item) const
{
    if (kind == CardKind::Questions)
        return part(item, 0);
    QStringList parts = {part(item, SpeciesPart), part(item, PrimalPart), part(item, TensPart)};
    if (kind == CardKind::Arn)
        parts << part(item, CutTypePart) << part(item, CookeryPart);
    return parts.join(QLatin1Char(','));
}

bool CardRead::needsReview() const
{
    if (!located || key.isEmpty())
        return true;
    for (int n = 1; n <= items; ++n)
        if (field(n).contains(QLatin1Char('?')))
            return true;
    return false;
}

void CardRead::setMark(std::size_t bubble, BubbleMark mark)
{
    if (bubble < marks.size())
        marks[bubble] = mark;
}

namespace {

// The card a bar code stands for, placed and read when it is one of ours.
std::optional<CardRead> readCard(const QImage& grey, const Levels& levels, Symbol symbol, int pageNumber)
{
    CardRead card;
    card.page = pageNumber;
    if (!ParseCardKey(symbol.data).valid)
        return std::nullopt;
    card.key = symbol.data;
    const bool measured = measureBars(grey, levels, symbol);
    for (CardKind kind : {CardKind::Questions, CardKind::Compact, CardKind::Arn}) {
        card.kind = kind;
        if (measured && locate(grey, levels, card.layout(), symbol, card.gridToImage)) {
            card.located = true;
            break;
        }
    }
    if (card.located)
        readBubbles(grey, levels, card);
    return card;
}

// Decoding a soft scan's bar code again, ever harder, in an area: every line of it, then
// sharpened for upright or lying bars, then that at twice the size.
std::vector<Symbol> findBarcodesHard(const QImage& grey, QRect area)
{
    std::vector<Symbol> symbols = findBarcodes(grey, 1, 1, area);
    for (int zoom : {1, 2})
        for (bool upright : {true, false})
            if (symbols.empty())
                symbols = findBarcodes(grey, upright ? 1 : 0, upright ? 0 : 1, area, zoom, upright ? 1 : 2);
    return symbols;
}

// Where the bar codes of the other cards on a page of questions cards stand, from one card
// that was placed: the page's card origins tell, once it is known which of them that card is.
std::vector<QRect> otherQuestionsBarcodes(const QImage& grey, const CardRead& placed)
{
    const CardLayout& layout = placed.layout();
    const auto origin = [](int k) {
        const GridPoint o = CardOrigin(k, QuestionsClass);
        return QPointF(o.column, o.row);
    };
    // The placed card is the one that puts the whole printed page most within the scan.
    int which = 1;
    double best = -1;
    for (int k = 1; k <= 4; ++k) {
        const QRectF pageGrid(-origin(k), QSizeF(layout.columns, layout.rows));
        const QRectF onScan = placed.gridToImage.map(QPolygonF(pageGrid)).boundingRect();
        const QRectF inside = onScan.intersected(QRectF(grey.rect()));
        const double share = inside.width() * inside.height() / (onScan.width() * onScan.height());
        if (share > best)
            best = share, which = k;
    }
    const double length = output::Code128::ModuleCount(placed.key) * BarcodeModuleUnits / columnUnits(layout);
    const double height = BarcodeHeightUnits / rowUnits(layout);
    // A margin of a quarter inch about the bars.
    const double margin = 0.25 * UnitsPerInch / columnUnits(layout);
    std::vector<QRect> areas;
    for (int k = 1; k <= 4; ++k) {
        if (k == which)
            continue;
        const QRectF bars(layout.barcode + origin(k) - origin(which), QSizeF(length, height));
        areas.push_back(placed.gridToImage.map(QPolygonF(bars.adjusted(-margin, -margin, margin, margin))).boundingRect().toAlignedRect());
    }
    return areas;
}

} // namespace

std::vector<CardRead> ReadCardPage(const QImage& page, int pageNumber)
{
    const QImage grey = toGrey(page);
    const Levels levels = pageLevels(grey);
    std::vector<CardRead> cards;
    std::vector<QPointF> barsAt;
    const auto add = [&](const std::vector<Symbol>& symbols) {
        for (const Symbol& symbol : symbols) {
            const bool known = std::any_of(cards.begin(), cards.end(), [&](const CardRead& c) { return c.key == symbol.data; });
            if (!known)
                if (std::optional<CardRead> card = readCard(grey, levels, symbol, pageNumber)) {
                    cards.push_back(*card);
                    barsAt.push_back(symbol.box.center());
                }
        }
    };
    // The bars stand half an inch tall across an upright or upside-down page: every third row
    // crosses them many times. A page scanned sideways, or a soft scan, needs more.
    add(findBarcodes(grey, 3, 0));
    if (cards.empty())
        add(findBarcodesHard(grey, grey.rect()));
    const auto placedQuestions = std::find_if(cards.begin(), cards.end(),
                                              [](const CardRead& c) { return c.located && c.kind == CardKind::Questions; });
    if (placedQuestions != cards.end() && cards.size() < 4) {
        const CardRead placed = *placedQuestions;
        for (const QRect& area : otherQuestionsBarcodes(grey, placed)) {
            const bool found = std::any_of(barsAt.begin(), barsAt.end(), [&](QPointF at) { return area.contains(at.toPoint()); });
            if (!found)
                add(findBarcodesHard(grey, area));
        }
    }
    // Top half before bottom half, then left to right: a turned page keeps the order.
    std::vector<std::size_t> order(cards.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(barsAt[a].y() >= grey.height() / 2.0, barsAt[a].x()) < std::pair(barsAt[b].y() >= grey.height() / 2.0, barsAt[b].x());
    });
    std::vector<CardRead> sorted;
    for (std::size_t i : order)
        sorted.push_back(std::move(cards[i]));
    cards = std::move(sorted);
    // A page with ink but no card read stands for a card whose bar code is lost.
    if (cards.empty() && levels.paper - levels.ink > 80) {
        CardRead lost;
        lost.page = pageNumber;
        cards.push_back(lost);
    }
    return cards;
}

struct CardImageFile::Pdf
{
    std::unique_ptr<Poppler::Document> document;
};

// A drive-letter path, as the file chooser gives it, is read from its host file.
CardImageFile::CardImageFile(const QString& path) : m_path(platform::Drives::resolve(path))
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open %1").arg(path);
        return;
    }
    if (file.peek(5) == "%PDF-") {
        file.close();
        m_pdf = std::make_unique<Pdf>();
        m_pdf->document = Poppler::Document::load(m_path);
        if (!m_pdf->document || m_pdf->document->isLocked()) {
            m_error = QStringLiteral("cannot read the PDF file %1").arg(path);
            return;
        }
        m_pdf->document->setRenderHint(Poppler::Document::Antialiasing, true);
        m_pages = m_pdf->document->numPages();
        return;
    }
    file.close();
    QImageReader reader(path);
    if (!reader.canRead()) {
        m_error = QStringLiteral("not a picture or PDF file: %1").arg(path);
        return;
    }
    m_pages = std::max(1, reader.imageCount());
}

CardImageFile::~CardImageFile() = default;

QImage CardImageFile::page(int index, int dpi)
{
    if (index < 0 || index >= m_pages || !m_error.isEmpty())
        return {};
    if (m_pdf) {
        const std::unique_ptr<Poppler::Page> page(m_pdf->document->page(index));
        return page ? toGrey(page->renderToImage(dpi, dpi)) : QImage();
    }
    QImageReader reader(m_path);
    if (index > 0 && !reader.jumpToImage(index))
        return {};
    return toGrey(reader.read());
}

std::vector<CardFileRead> ReadCardFiles(const QStringList& files, QStringList& errors,
                                        const std::function<bool(int, int)>& progress)
{
    std::vector<std::unique_ptr<CardImageFile>> opened;
    int total = 0;
    for (const QString& path : files) {
        opened.push_back(std::make_unique<CardImageFile>(path));
        if (!opened.back()->error().isEmpty())
            errors << opened.back()->error();
        else
            total += opened.back()->pageCount();
    }
    std::vector<CardFileRead> read;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::deque<std::pair<QString, std::future<std::vector<CardRead>>>> pending;
    int done = 0;
    bool stopped = false;
    const auto collect = [&] {
        for (CardRead& card : pending.front().second.get())
            read.push_back({pending.front().first, std::move(card)});
        pending.pop_front();
        if (progress && !progress(++done, total))
            stopped = true;
    };
    for (std::size_t f = 0; f < opened.size() && !stopped; ++f) {
        CardImageFile& file = *opened[f];
        if (!file.error().isEmpty())
            continue;
        for (int p = 0; p < file.pageCount() && !stopped; ++p) {
            // Pages are decoded here, one at a time; the reading runs beside.
            const QImage image = file.page(p);
            if (image.isNull()) {
                errors << QStringLiteral("cannot read page %1 of %2").arg(p + 1).arg(files[int(f)]);
                continue;
            }
            pending.emplace_back(files[int(f)], std::async(std::launch::async, ReadCardPage, image, p + 1));
            if (pending.size() >= cores)
                collect();
        }
    }
    while (!pending.empty()) {
        if (stopped)
            pending.front().second.wait(), pending.pop_front();
        else
            collect();
    }
    return read;
}

} // namespace judging
