/*
 * Shows, for one regular class of the selected contest, how often each placing was given, as a bar
 * chart next to a list of the contest's regular classes. open() fills the list and picks a row.
 * showClass() reads that row's histogram with ReadPlacingHistogram, keeps it in m_histogram and
 * gives a copy to PlacingHistogramChart, which repaints from its own copy. The print button works
 * only while both a histogram and a report starter are set. It starts a PlacingHistogram report
 * for the class shown.
 */
#include "judging/ui/placinghistogrampanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/panelparts.h"
#include "judging/classes.h"
#include "judging/fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace judging {

namespace {
const QColor BarColor(0xA8, 0xB8, 0xC8);
const QColor OfficialColor(0x20, 0x30, 0x40);
} // namespace

PlacingHistogramChart::PlacingHistogramChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("histogramChart"));
    // The Base background is filled automatically, so paintEvent never clears it. With no
    // histogram the early return leaves a blank base-coloured area.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void PlacingHistogramChart::setHistogram(std::optional<PlacingHistogram> histogram)
{
    m_histogram = std::move(histogram);
    update();
}

void PlacingHistogramChart::paintEvent(QPaintEvent*)
{
    if (!m_histogram)
        return;
    const PlacingHistogram& h = *m_histogram;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    // Leaves 12 px at each side. The top margin holds one text line for the count above the
    // tallest bar. The bottom margin holds the axis labels: a letter row and an order row, with
    // spare space.
    const QRect area = rect().adjusted(12, line + 8, -12, -(3 * line + 8));
    // Integer division, so leftover pixels at the right stay unused; the axis at 54 ends at slot *
    // PlacingCount, not at the area's right edge.
    const int slot = area.width() / PlacingCount;
    // The bar is two thirds of its slot, never under 4 px. Example: slot 30 gives bar 20, and 57
    // offsets it by (30 - 20) / 2 = 5 to centre it.
    const int bar = std::max(4, slot * 2 / 3);
    // Heights are scaled against the largest count, so that bar fills the whole area height.
    const int most = h.mostOften();
    // Converts the official placing to the same 1-based index as the loop, so that placing's bar
    // is dark and its labels bold.
    const int official = PlacingIndex(h.official);
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(area.left(), area.bottom(), area.left() + slot * PlacingCount, area.bottom());
    // Counts are read from index 1 to PlacingCount, so counts[0] is never drawn.
    for (int i = 1; i <= PlacingCount; ++i) {
        const int count = h.counts[std::size_t(i)];
        const int left = area.left() + (i - 1) * slot + (slot - bar) / 2;
        // Widened to 64 bits so height times count cannot overflow int before the division.
        // Example: area 200, count 3, most 6 gives a 100 px bar.
        const int height = int(qint64(area.height()) * count / most);
        QFont f = font();
        f.setBold(i == official);
        p.setFont(f);
        // A zero count draws neither bar nor number, but its letter and order labels below still
        // appear.
        if (count > 0) {
            p.fillRect(QRect(left, area.bottom() - height, bar, height), i == official ? OfficialColor : BarColor);
            // The text box reaches one slot past each side of the bar, so a wide number is not
            // clipped by a narrow bar.
            p.drawText(QRect(left - slot, area.bottom() - height - line, bar + 2 * slot, line), Qt::AlignCenter,
                       QString::number(count));
        }
        const QRect below(area.left() + (i - 1) * slot, area.bottom() + 2, slot, line);
        p.drawText(below, Qt::AlignCenter, PlacingLetter(i));
        QFont small = f;
        // 80 % of the bar font but at least 6 pt. The floor also applies when the font is
        // pixel-sized, since pointSizeF() is then -1.
        small.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.8));
        p.setFont(small);
        p.drawText(below.translated(0, line), Qt::AlignCenter, PlacingOrder(i));
    }
}

PlacingHistogramPanel::PlacingHistogramPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* heading = core::PanelHeading(QStringLiteral("Placing Histogram..."), this);
    m_contestLine = new QLabel(this);
    m_contestLine->setObjectName(QStringLiteral("contest"));
    m_classes = new QListWidget(this);
    m_classes->setObjectName(QStringLiteral("classList"));
    m_classes->setMaximumWidth(280);
    m_classTitle = new QLabel(this);
    m_classTitle->setObjectName(QStringLiteral("classTitle"));
    QFont bold = m_classTitle->font();
    bold.setBold(true);
    m_classTitle->setFont(bold);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_spread = new QLabel(this);
    m_spread->setObjectName(QStringLiteral("scoreSpread"));
    m_chart = new PlacingHistogramChart(this);
    m_print = core::NamedButton(QStringLiteral("Print Histogram"), QStringLiteral("printHistogram"), this);
    // Stays disabled until both a histogram and a report starter are present; see 136 and 165.
    m_print->setEnabled(false);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("returnButton"), this);

    auto* legend = new QLabel(QStringLiteral("Dark bar: the official placing.  Regular classes only."), this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Regular Classes..."), this));
    left->addWidget(m_classes, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_classTitle);
    right->addWidget(m_summary);
    right->addWidget(m_spread);
    right->addWidget(m_chart, 1);
    right->addWidget(legend);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_return);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_contestLine);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Each change of the current row in the list re-reads and redraws the histogram.
    connect(m_classes, &QListWidget::currentRowChanged, this, &PlacingHistogramPanel::showClass);
    connect(m_return, &QPushButton::clicked, this, &PlacingHistogramPanel::returnRequested);
    connect(m_print, &QPushButton::clicked, this, [this] {
        // Checked again at click time: the button state alone is not relied on.
        if (!m_histogram || !m_reportStarter)
            return;
        ReportSelections selections;
        selections.classes.push_back({m_histogram->classKey, m_histogram->title});
        m_reportStarter(ReportKind::PlacingHistogram, selections);
    });
}

void PlacingHistogramPanel::setReportStarter(ReportStarter starter)
{
    m_reportStarter = std::move(starter);
    m_print->setEnabled(m_histogram && m_reportStarter);
}

void PlacingHistogramPanel::open(const QString& classKey)
{
    m_contestLine->setText(m_contest.key + QStringLiteral("   ") + m_contest.title);
    // Blocks currentRowChanged while the list is rebuilt, so showClass is not called for each
    // clear, add and select. It is called once at 155 instead.
    const QSignalBlocker block(m_classes);
    m_classes->clear();
    int wanted = 0;
    core::DataMaster& data = m_program.data();
    for (const QString& line : ClassLines(data, m_contest.key)) {
        const QString key = line.left(ClassKeyLength);
        // The type is read only after FindRecord succeeds. Missing classes and classes that are
        // not regular are left out of the list.
        if (!data.FindRecord(core::Clas, key) || data.ReadFieldInt(core::Clas, ClasField::TypeCopy) != RegularClass)
            continue;
        // wanted is the row index the class gets. When classKey is absent from the list it stays
        // 0, which selects the first class.
        if (key == classKey)
            wanted = m_classes->count();
        m_classes->addItem(line);
    }
    // -1 leaves no row selected when the contest has no regular class. showClass then shows the
    // empty message.
    m_classes->setCurrentRow(m_classes->count() ? wanted : -1);
    showClass(m_classes->currentRow());
    m_classes->setFocus();
}

void PlacingHistogramPanel::showClass(int row)
{
    // Cleared first, so no row, or a failed read, ends in the "No regular class" state rather than
    // the previous class.
    m_histogram.reset();
    if (QListWidgetItem* item = row >= 0 ? m_classes->item(row) : nullptr)
        m_histogram = ReadPlacingHistogram(m_program.data(), item->text().left(ClassKeyLength));
    m_chart->setHistogram(m_histogram);
    m_print->setEnabled(m_histogram && m_reportStarter);
    if (!m_histogram) {
        m_classTitle->setText(QStringLiteral("No regular class in this contest."));
        m_summary->clear();
        m_spread->clear();
        return;
    }
    m_classTitle->setText(QStringLiteral("Class ") + m_histogram->number + QStringLiteral("  ") + m_histogram->title);
    m_summary->setText(PlacingHistogramSummary(*m_histogram));
    m_spread->setText(PlacingScoreSpread(*m_histogram));
}

} // namespace judging
