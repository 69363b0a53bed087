/*
 * Shows the chosen class results one team entry at a time. review builds a ClassResults for the
 * chosen classes, filtered to counties when asked, and setColumns lays out the headers. showEntry
 * then reads one entry, and fillRows puts its members into two grids: the first ClassesPerPage
 * classes plus the team columns in the upper grid, and the remaining classes in the lower grid.
 * Prior and Next step m_current through the entries. Moving the current row of the upper grid
 * calls explainSelected, which writes that member's stored placings in every regular class below
 * the grids. Until review has run, m_results is null and nothing is shown.
 */
#include "judging/ui/screenreviewpanel.h"

#include "core/program.h"
#include "core/ui/panelparts.h"
#include "judging/identifiers.h"
#include "judging/placingexplanation.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace judging {

namespace {

// The contestant and name columns come first in both grids, and class columns start after them.
constexpr int LeadColumns = 2; // contestant, name

// Display-only grids: not editable, not selectable and never focused, with columns sized to their
// contents. The constructor turns selection and focus back on for the upper grid.
QTableWidget* ResultsGrid(const QString& objectName, QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(objectName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Class columns alike for the usual placing and score, wider only for a longer entry; the name
// column for 21 characters.
void SizeColumns(QTableWidget* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(grid->font());
    // Each column is at least as wide as the text "X/100" plus padding, so a usual placing and
    // score leaves all class columns the same width.
    header->setMinimumSectionSize(metrics.horizontalAdvance(QStringLiteral("X/100")) + 16);
    // The name column (1) is fixed, overriding ResizeToContents, so a long name does not widen the
    // grid.
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, metrics.horizontalAdvance(QString(21, QLatin1Char('n'))) + 12);
}

QTableWidgetItem* Heading(const QString& text, const QString& toolTip = QString())
{
    auto* item = new QTableWidgetItem(text);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
    return item;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // setItem gives the grid ownership of the new item and replaces any item already in that cell.
    grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

ScreenReviewPanel::ScreenReviewPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* heading = core::PanelHeading(QStringLiteral("Screen Review of Results..."), this);
    m_contestLine = new QLabel(this);
    m_contestLine->setObjectName(QStringLiteral("contest"));
    auto* displaying = new QLabel(QStringLiteral("Displaying Team:"), this);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("position"));
    m_teamName = new QLabel(this);
    m_teamName->setObjectName(QStringLiteral("teamName"));
    QFont bold = m_teamName->font();
    bold.setBold(true);
    m_teamName->setFont(bold);
    m_position->setFont(bold);
    m_prior = core::NamedButton(QStringLiteral("Prior Team"), QStringLiteral("priorTeam"), this);
    m_next = core::NamedButton(QStringLiteral("Next Team"), QStringLiteral("nextTeam"), this);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("returnButton"), this);

    auto* firstCaption = new QLabel(QStringLiteral("Classes 1 - 12 (If Available)"), this);
    m_grid = ResultsGrid(QStringLiteral("resultsGrid"), this);
    m_moreCaption = new QLabel(QStringLiteral("Classes 13 - 24 (If Available)"), this);
    m_moreGrid = ResultsGrid(QStringLiteral("moreClassesGrid"), this);
    // The lower grid holds only class columns, so its last column is not stretched across the
    // width.
    m_moreGrid->horizontalHeader()->setStretchLastSection(false);
    // A member is picked with the arrow keys or the mouse; their placings are explained below.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_explanation = new QLabel(this);
    m_explanation->setObjectName(QStringLiteral("placingExplanation"));
    m_explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_explanation->setWordWrap(true);
    // Rich text is needed for the bold class headings and the line breaks; explainSelected escapes
    // each piece of data it puts in.
    m_explanation->setTextFormat(Qt::RichText);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(displaying);
    navigation->addWidget(m_position);
    navigation->addSpacing(24);
    navigation->addWidget(m_teamName, 1);
    navigation->addWidget(m_prior);
    navigation->addWidget(m_next);
    navigation->addSpacing(24);
    navigation->addWidget(m_return);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_contestLine);
    layout->addLayout(navigation);
    layout->addWidget(firstCaption);
    layout->addWidget(m_grid, 3);
    layout->addWidget(m_moreCaption);
    layout->addWidget(m_moreGrid, 2);
    layout->addWidget(m_explanation);

    // Prior and Next pass indexes that showEntry bounds: anything outside the entries becomes -1,
    // the empty display.
    connect(m_prior, &QPushButton::clicked, this, [this] { showEntry(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showEntry(m_current + 1); });
    connect(m_return, &QPushButton::clicked, this, &ScreenReviewPanel::returnRequested);
    // The explanation follows the current cell of the upper grid only.
    connect(m_grid, &QTableWidget::currentCellChanged, this, &ScreenReviewPanel::explainSelected);
    // This runs before any review, while m_results is null, so entryCount is 0 and the panel
    // starts at "0 of 0".
    showEntry(-1);
}

int ScreenReviewPanel::entryCount() const
{
    // Zero until review has built results.
    return m_results ? int(m_results->entries().size()) : 0;
}

void ScreenReviewPanel::review(const ReportSelections& selections, bool byCounty)
{
    // Without byCounty the default filter is used, and the chosen counties are ignored.
    const ResultsFilter filter =
        byCounty ? ResultsFilter{ResultsFilter::CountyTexts, selections.counties} : ResultsFilter{};
    // Each review replaces the previous results, so the columns always match the latest
    // selections.
    m_results = std::make_unique<ClassResults>(m_program.data(), m_contest.key, selections.classes, filter);
    m_contestLine->setText(m_contest.key + QStringLiteral("   ") + m_contest.title);
    // Columns are set before showEntry because fillRows writes into the class columns that
    // setColumns made.
    setColumns();
    showEntry(entryCount() > 0 ? 0 : -1);
}

void ScreenReviewPanel::setColumns()
{
    const auto& classes = m_results->classes();
    const int count = int(classes.size());
    // Classes beyond ClassesPerPage go to the lower grid. With 5 classes and a page of at least 5,
    // the upper grid gets 2 + 5 + 3 = 10 columns, and the lower grid gets 2 columns and is hidden
    // because more is 0.
    const int first = std::min(count, ClassesPerPage);
    const int more = count - first;

    // clear() drops the headers as well as the items, so every header is set again below.
    m_grid->clear();
    m_grid->setColumnCount(LeadColumns + first + 3);
    m_grid->setHorizontalHeaderItem(0, Heading(QStringLiteral("Contestant")));
    m_grid->setHorizontalHeaderItem(1, Heading(QStringLiteral("Name")));
    for (int i = 0; i < first; ++i) {
        const ResultClass& c = classes[std::size_t(i)];
        // The header shows the class number, and the class title goes in its tooltip.
        m_grid->setHorizontalHeaderItem(LeadColumns + i, Heading(c.number, c.title));
    }
    // Total, Team and County / Team follow the last class of the upper grid only.
    m_grid->setHorizontalHeaderItem(LeadColumns + first, Heading(QStringLiteral("Total")));
    m_grid->setHorizontalHeaderItem(LeadColumns + first + 1, Heading(QStringLiteral("Team")));
    m_grid->setHorizontalHeaderItem(LeadColumns + first + 2, Heading(QStringLiteral("County / Team")));
    SizeColumns(m_grid);

    m_moreGrid->clear();
    m_moreGrid->setColumnCount(LeadColumns + more);
    m_moreGrid->setHorizontalHeaderItem(0, Heading(QStringLiteral("Contestant")));
    m_moreGrid->setHorizontalHeaderItem(1, Heading(QStringLiteral("Name")));
    for (int i = 0; i < more; ++i) {
        const ResultClass& c = classes[std::size_t(ClassesPerPage + i)];
        m_moreGrid->setHorizontalHeaderItem(LeadColumns + i, Heading(c.number, c.title));
    }
    SizeColumns(m_moreGrid);
    m_moreGrid->setVisible(more > 0);
}

void ScreenReviewPanel::showEntry(int index)
{
    const int count = entryCount();
    // Out-of-range indexes, including -1, become -1, so m_current is either a valid entry or none.
    m_current = (index >= 0 && index < count) ? index : -1;
    m_prior->setEnabled(m_current > 0);
    m_next->setEnabled(m_current >= 0 && m_current < count - 1);
    // With no entry this reads "0 of" the entry count.
    m_position->setText(QString::number(m_current + 1) + QStringLiteral(" of ") + QString::number(count));
    // m_shown is emptied first, so explainSelected never explains the previous team's members.
    m_shown = {};
    if (m_current < 0) {
        m_teamName->clear();
        m_grid->setRowCount(0);
        m_moreGrid->setRowCount(0);
        // With the rows removed, explainSelected finds no current row and clears the explanation.
        explainSelected();
        return;
    }
    m_shown = m_results->read(m_results->entries()[std::size_t(m_current)]);
    m_teamName->setText(m_shown.teamName);
    fillRows(m_shown);
    // The first member with a name is selected, so the explanation shows without a click.
    int first = 0;
    // If no member is named, row 0 is selected and explainSelected clears the text.
    for (int r = 0; r < int(m_shown.members.size()); ++r)
        if (m_shown.members[std::size_t(r)].named()) {
            first = r;
            break;
        }
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(first, 0);
    // currentCellChanged is only emitted when the cell moves. When the new team selects the same
    // cell as the old one, this call is what refreshes the explanation.
    explainSelected();
}

QString ScreenReviewPanel::explanation() const
{
    return m_explanation->text();
}

void ScreenReviewPanel::explainSelected()
{
    const int row = m_grid->currentRow();
    // Rows past the members, and rows of unnamed members, get no explanation.
    if (!m_results || row < 0 || row >= int(m_shown.members.size()) ||
        !m_shown.members[std::size_t(row)].named()) {
        m_explanation->clear();
        return;
    }
    const MemberResults& m = m_shown.members[std::size_t(row)];
    QStringList out;
    for (const ResultClass& c : m_results->classes()) {
        // Only regular classes have placings to explain; other class types are skipped.
        if (c.type != RegularClass)
            continue;
        // The score key is built from the contest key, the class number, the entry's level code
        // and the member's contestant number.
        const PlacingExplanation x = ExplainStoredPlacing(
            m_program.data(), ScoreKey(ClassKey(m_contest.key, c.number), m_shown.entry.levelCode, m.contestant));
        if (x.kind == PlacingExplanation::Nothing)
            continue;
        const QString heading = QStringLiteral("Class ") + c.number + QStringLiteral("  ") + c.title;
        // Trailing full stops are dropped so the lines join with "; " and end with a single full
        // stop: "Placed B." and "Official A." become "Placed B; Official A.".
        QStringList lines = x.lines();
        for (QString& l : lines)
            if (l.endsWith(QLatin1Char('.')))
                l.chop(1); // the lines run on, one after the other
        // The heading and lines are HTML-escaped because the label shows rich text; only the <b>
        // and <br> tags act as markup.
        out << QStringLiteral("<b>") + heading.toHtmlEscaped() + QStringLiteral("</b>: ") +
                   lines.join(QStringLiteral("; ")).toHtmlEscaped() + QLatin1Char('.');
    }
    const QString who = m_shown.entry.levelCode + QLatin1Char(' ') + m.contestant + QStringLiteral("  ") + m.name;
    // A named member with no regular placing still gets a line that says so.
    if (out.isEmpty())
        m_explanation->setText(who.toHtmlEscaped() + QStringLiteral(": no placing to explain."));
    else
        m_explanation->setText(QStringLiteral("Placings of ") + who.toHtmlEscaped() + QStringLiteral("<br>") +
                               out.join(QStringLiteral("<br>")));
}

void ScreenReviewPanel::fillRows(const EntryResults& results)
{
    // cells is indexed by class in the order of m_results->classes() and split at first between
    // the two grids.
    const int count = int(m_results->classes().size());
    const int first = std::min(count, ClassesPerPage);
    const int rows = int(results.members.size());
    // clearContents keeps the headers that setColumns made and removes only the items.
    m_grid->clearContents();
    m_grid->setRowCount(rows);
    m_moreGrid->clearContents();
    m_moreGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const MemberResults& m = results.members[std::size_t(r)];
        const QString label = results.entry.levelCode + QLatin1Char(' ') + m.contestant;
        // Both grids repeat the contestant label and name, so each row can be read on its own.
        for (QTableWidget* grid : {m_grid, m_moreGrid}) {
            SetCell(grid, r, 0, label);
            SetCell(grid, r, 1, m.name);
        }
        for (int i = 0; i < count; ++i) {
            // An empty cell gets no item at all.
            if (m.cells[std::size_t(i)].isEmpty())
                continue;
            // Class i goes to upper column 2 + i, or to lower column 2 + i - first. With first =
            // 4, i = 5 goes to lower column 2 + 5 - 4 = 3.
            if (i < first)
                SetCell(m_grid, r, LeadColumns + i, m.cells[std::size_t(i)]);
            else
                SetCell(m_moreGrid, r, LeadColumns + i - first, m.cells[std::size_t(i)]);
        }
        // A total of 0 or less leaves the cell empty.
        if (m.total > 0)
            SetCell(m_grid, r, LeadColumns + first, QString::number(m.total));
        // The team columns are written once, on the row of the member whose position equals
        // lastNamed.
        if (m.position == results.lastNamed) {
            // The team total is written only when teamLevel is set; the county and team name are
            // written regardless.
            if (results.teamLevel)
                SetCell(m_grid, r, LeadColumns + first + 1, QString::number(results.teamTotal));
            SetCell(m_grid, r, LeadColumns + first + 2, results.county + QStringLiteral(" / ") + results.teamName);
        }
    }
}

} // namespace judging
