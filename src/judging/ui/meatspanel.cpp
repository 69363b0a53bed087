/*
 * Builds and drives the meats identification screen: a grid of code boxes, MeatsCuts cuts by
 * m_columns columns, with a per-cut score box, plus a tabbed legend whose buttons write codes into
 * the current cut. Opening goes through the frame's hooks: prepareGrid resets the scores and the
 * tab flow, fillOfficials or showContestant fill the grid, and runScore totals the cut scores
 * against m_officials. The tab flow must be chosen before any box can be entered; column flow also
 * turns on auto-advance, which changed() uses to move focus once a box is full. m_loading silences
 * changed() while code fills boxes.
 */
#include "judging/ui/meatspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/reports/identificationsheets.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

constexpr int CutsPerBlock = 10;

// Heading text is the column name with its point value for this class type on a second line, taken
// from MeatsPoints.
QString columnHeading(int type, int column)
{
    static const char* const headings[] = {"Species", "Primal", "Retail", "Type", "Cookery"};
    return QString::fromLatin1(headings[column]) +
           QStringLiteral("\n(%1 pt)").arg(MeatsPoints(type, column));
}

} // namespace

// The score caption reads "Final Score:" only for the royal type, and the column count comes from
// IdentColumnCount for the type.
MeatsPanel::MeatsPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent)
    : ClassScoringFrame(program, contest,
                          {QStringLiteral("title"), true,
                           classType == RoyalMeatsClass ? QStringLiteral("Final Score:") : QStringLiteral("Score:")},
                          parent),
      m_type(classType), m_columns(IdentColumnCount(classType))
{
    m_title->setText(titleFor(OfficialMode));
    QHBoxLayout* top = m_header.layout();

    auto* flowBox = new QGroupBox(QStringLiteral("Tab Flow"), this);
    flowBox->setObjectName(QStringLiteral("tabFlow"));
    auto* flowLayout = new QHBoxLayout(flowBox);
    m_columnsButton = new QRadioButton(QStringLiteral("Columns"), flowBox);
    m_columnsButton->setObjectName(QStringLiteral("flowColumns"));
    m_rowsButton = new QRadioButton(QStringLiteral("Rows"), flowBox);
    m_rowsButton->setObjectName(QStringLiteral("flowRows"));
    flowLayout->addWidget(m_columnsButton);
    flowLayout->addWidget(m_rowsButton);
    // The group makes the two flow buttons exclusive, and their ids are the Flow values; the
    // clicked connections below are what call chooseFlow.
    m_flowGroup = new QButtonGroup(this);
    m_flowGroup->addButton(m_columnsButton, ColumnFlow);
    m_flowGroup->addButton(m_rowsButton, RowFlow);
    top->addWidget(flowBox);

    QWidget* grid = buildGrid();
    m_legend = new QTabWidget(this);
    m_legend->setObjectName(QStringLiteral("legend"));
    buildLegend();

    QPushButton* clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    QPushButton* saveOfficial = frameButton(SaveButton, QStringLiteral("Save Offical"), QStringLiteral("saveOfficial"));
    QPushButton* saveReturn = frameButton(ReturnButton, QStringLiteral("Save / Return"), QStringLiteral("saveReturn"));
    QPushButton* score = frameButton(ScoreButton, QStringLiteral("Score"), QStringLiteral("score"));
    QPushButton* cancel = frameButton(CancelButton, QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"));
    QPushButton* print = frameButton(PrintButton, QStringLiteral("Save / View / Print"), QStringLiteral("print"));
    QPushButton* fastFill = frameButton(FastFillButton, QStringLiteral("Fast Fill!"), QStringLiteral("fastFill"));

    QVBoxLayout* layout = startLayout();
    layout->addWidget(grid);
    layout->addWidget(m_legend, 1);
    addButtonRow(layout, {clear, saveOfficial, saveReturn, score, cancel, print, fastFill});

    // Picking a flow builds the tab order and moves focus into the grid.
    connect(m_columnsButton, &QRadioButton::clicked, this, [this] { chooseFlow(ColumnFlow); });
    connect(m_rowsButton, &QRadioButton::clicked, this, [this] { chooseFlow(RowFlow); });
    connect(clear, &QPushButton::clicked, this, &MeatsPanel::clearGrid);
}

// Three blocks of ten cuts side by side, each cut a row of code boxes and its score.
QWidget* MeatsPanel::buildGrid()
{
    auto* gridWidget = new QWidget(this);
    gridWidget->setObjectName(QStringLiteral("cutGrid"));
    auto* grid = new QGridLayout(gridWidget);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    // Each block spans the cut number, m_columns code boxes, the score and a gap column; with five
    // code columns a block is 8 grid columns wide, so the second block starts at column 8.
    const int perBlock = m_columns + 3; // cut number, codes, score, gap
    for (int block = 0; block < MeatsCuts / CutsPerBlock; ++block) {
        const int x = block * perBlock;
        grid->addWidget(new QLabel(QStringLiteral("Cut\nNo."), gridWidget), 0, x);
        for (int c = 0; c < m_columns; ++c) {
            auto* heading = new QLabel(columnHeading(m_type, c), gridWidget);
            heading->setAlignment(Qt::AlignCenter);
            grid->addWidget(heading, 0, x + 1 + c);
        }
        auto* scoreHeading = new QLabel(QStringLiteral("SCORE"), gridWidget);
        scoreHeading->setAlignment(Qt::AlignCenter);
        grid->addWidget(scoreHeading, 0, x + 1 + m_columns);
        // The gap column gets a width only between blocks, not after the last one.
        if (block < MeatsCuts / CutsPerBlock - 1) grid->setColumnMinimumWidth(x + perBlock - 1, 24);
    }
    // A stretch column after the last block takes up spare width, keeping the blocks packed to the
    // left.
    grid->setColumnStretch((MeatsCuts / CutsPerBlock) * perBlock, 1);
    for (int cut = 1; cut <= MeatsCuts; ++cut) {
        // With five code columns, cut 14 goes to block 1 (x = 8) and row 4; the heading row is row
        // 0, so rows run 1 to 10.
        const int x = ((cut - 1) / CutsPerBlock) * perBlock;
        const int row = (cut - 1) % CutsPerBlock + 1;
        auto* number = new QLabel(QString::number(cut), gridWidget);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, row, x);
        for (int c = 0; c < m_columns; ++c) {
            auto* b = new QLineEdit(gridWidget);
            b->setObjectName(QStringLiteral("cut%1_%2").arg(cut).arg(c));
            b->setMaxLength(MeatsCodeLength);
            b->setFixedWidth(42);
            b->setAlignment(Qt::AlignCenter);
            m_boxes[std::size_t(cut - 1)][std::size_t(c)] = b;
            grid->addWidget(b, row, x + 1 + c);
            // Entering a box goes through entered(), which refuses it until a tab flow is chosen.
            core::OnEntering(b, [this, cut, c] { entered(cut, c); });
            core::LeaveCheck::attach(
                b,
                [this, c](const QString& text) {
                    // An empty box always passes; otherwise a code that CheckMeatsCode rejects
                    // returns the invalid-input message.
                    return text.isEmpty() || CheckMeatsCode(m_type, c, text) ? QString() : invalidInputMessage();
                },
                [this, b, cut, c](const QString& text) {
                    QString code;
                    // The text is rewritten only when the check gives back a code that differs
                    // from what was typed; m_loading stops changed() from recolouring or
                    // auto-advancing on that rewrite, so colour is called here afterwards.
                    if (text.isEmpty() || !CheckMeatsCode(m_type, c, text, &code) || code == text) return;
                    m_loading = true;
                    b->setText(code);
                    m_loading = false;
                    colour(cut, c);
                });
            // Every edit, typed or from a legend button, recolours the box and may auto-advance.
            connect(b, &QLineEdit::textChanged, this, [this, cut, c] { changed(cut, c); });
        }
        QLineEdit* s = core::DisplayBox(QStringLiteral("cutScore%1").arg(cut), gridWidget, 42);
        s->setFixedWidth(42);
        s->setAlignment(Qt::AlignCenter);
        m_cutScores[std::size_t(cut - 1)] = s;
        grid->addWidget(s, row, x + 1 + m_columns);
    }
    return gridWidget;
}

// One page per legend page of the code tables, its buttons in columns of up to ten.
QWidget* MeatsPanel::buildLegend()
{
    const auto& pages = MeatsLegend(m_type);
    for (const MeatsLegendPage& page : pages) {
        auto* w = new QWidget(m_legend);
        auto* grid = new QGridLayout(w);
        grid->setSpacing(2);
        // Pages with more than 20 codes get columns of 10 buttons, others columns of 7; 25 codes
        // fill three columns of 10, 10 and 5.
        const int perColumn = page.codes.size() > 20 ? 10 : 7;
        int n = 0;
        for (const MeatsCode& code : page.codes) {
            auto* b = new QPushButton(code.caption, w);
            b->setObjectName(QStringLiteral("legend%1_").arg(page.column) + code.code);
            // The focus stays in the code box the button writes into.
            b->setFocusPolicy(Qt::NoFocus);
            b->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
            grid->addWidget(b, n % perColumn, n / perColumn);
            const int column = page.column;
            const QString value = code.code;
            connect(b, &QPushButton::clicked, this, [this, column, value] { legendClicked(column, value); });
            ++n;
        }
        // Stretch below the last row and right of the last button column (column 3 in the 25-code
        // example) keeps the buttons packed top-left.
        grid->setRowStretch(perColumn, 1);
        grid->setColumnStretch((int(page.codes.size()) + perColumn - 1) / perColumn, 1);
        // A single ampersand on the tab, not a shortcut marker.
        QString caption = page.caption;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        m_legend->addTab(w, caption);
    }
    return m_legend;
}

// Contestant and scanner modes share the score-calculation title; only official mode gets the
// results-entry title.
QString MeatsPanel::titleFor(Mode mode) const
{
    const bool royal = m_type == RoyalMeatsClass;
    if (mode == OfficialMode)
        return royal ? QStringLiteral("ARN MEATS Class Official Results Entry Screen...")
                     : QStringLiteral("Compact MEATS Class Official Results Entry Screen...");
    return royal ? QStringLiteral("ARN MEATS Contestant Score Calculation...")
                 : QStringLiteral("Compact MEATS Contestant Score Calculation...");
}

QString MeatsPanel::flowWarning()
{
    return QStringLiteral("You must select either Column or Row Tab flow!");
}

QString MeatsPanel::invalidInputMessage()
{
    return QStringLiteral("Invalid Field Input");
}

QString MeatsPanel::noOfficialsMessage()
{
    return QStringLiteral("This meats identification class has no official answers yet. Enter them on the "
                          "Classes screen before scoring its contestants; nothing was stored.");
}

// Only this type's m_columns columns are read; the other columns keep the IdentGrid default.
IdentGrid MeatsPanel::answers() const
{
    IdentGrid grid;
    for (int cut = 1; cut <= MeatsCuts; ++cut)
        for (int c = 0; c < m_columns; ++c) grid[std::size_t(cut - 1)][std::size_t(c)] = box(cut, c)->text();
    return grid;
}

void MeatsPanel::prepareGrid(Mode mode)
{
    const bool official = mode == OfficialMode;
    for (QLineEdit* s : m_cutScores) {
        s->clear();
        // Score boxes are greyed in official mode, where nothing is scored.
        s->setStyleSheet(official ? QStringLiteral("background: #c0c0c0;") : QString());
    }
    // Every opening asks for the tab flow again, with automatic advance off.
    m_flowGroup->setExclusive(false);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted to
    // clear both and then restored.
    m_columnsButton->setChecked(false);
    m_rowsButton->setChecked(false);
    m_flowGroup->setExclusive(true);
    // With no flow, entered() warns on every box until a flow button is clicked.
    m_flow = NoFlow;
    m_autoAdvance = false;
    m_currentCut = 1;
    m_legend->setCurrentIndex(0);
}

void MeatsPanel::fillOfficials()
{
    m_officials = LoadIdentOfficials(m_program.data(), m_classKey, m_type);
    fillGrid(m_officials.values);
    // Focus goes to the flow buttons because the grid cannot be entered before a flow is chosen.
    m_columnsButton->setFocus();
}

bool MeatsPanel::openScanner(const QString& scoreKey, const QString& name)
{
    return openScoring(ScannerMode, scoreKey, name);
}

bool MeatsPanel::takeOfficials(const QString& classKey)
{
    return takeIdentOfficials(classKey, m_type, m_officials, noOfficialsMessage());
}

void MeatsPanel::showContestant()
{
    clearGrid();
    // A contestant with a stored entry gets the stored answers reloaded and rescored, so the cut
    // scores show at once.
    if (hasStoredEntry()) {
        fillGrid(ReadMeatsAnswers(m_program.data(), m_scoreKey, m_type));
        runScore();
    }
    m_columnsButton->setFocus();
}

void MeatsPanel::fillGrid(const IdentGrid& values)
{
    // Leave checks are paused and m_loading set so filling neither validates nor triggers
    // changed(); colour is applied by hand instead.
    core::LeaveCheck::Pause pause;
    m_loading = true;
    for (int cut = 1; cut <= MeatsCuts; ++cut)
        for (int c = 0; c < m_columns; ++c) {
            // Values are cut to the box's maximum length.
            box(cut, c)->setText(values[std::size_t(cut - 1)][std::size_t(c)].left(MeatsCodeLength));
            colour(cut, c);
        }
    m_loading = false;
}

void MeatsPanel::clearGrid()
{
    // A default IdentGrid fills every box empty, which also recolours them.
    fillGrid(IdentGrid());
    for (QLineEdit* s : m_cutScores) s->clear();
}

void MeatsPanel::colour(int cut, int column)
{
    QLineEdit* b = box(cut, column);
    // A box turns red only outside official mode, when MeatsCodeDiffers reports it differs from
    // the official answer at the same cut and column.
    const bool red = mode() != OfficialMode &&
                     MeatsCodeDiffers(b->text(), m_officials.values[std::size_t(cut - 1)][std::size_t(column)]);
    b->setProperty("differs", red);
    b->setStyleSheet(red ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: black;"));
}

void MeatsPanel::chooseFlow(Flow flow)
{
    // Only the column flow turns on auto-advance; row flow leaves m_autoAdvance as it was.
    m_flow = flow;
    // Columns: down each column, then the next column; rows: across each cut.
    QList<QWidget*> order;
    if (flow == ColumnFlow) {
        for (int c = 0; c < m_columns; ++c)
            for (int cut = 1; cut <= MeatsCuts; ++cut) order << box(cut, c);
        m_autoAdvance = true;
    } else {
        for (int cut = 1; cut <= MeatsCuts; ++cut)
            for (int c = 0; c < m_columns; ++c) order << box(cut, c);
    }
    // The chain ends at Save in official mode and at Score otherwise, so tabbing from the last box
    // reaches that button.
    order << button(mode() == OfficialMode ? SaveButton : ScoreButton);
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // Focus returns to the first box of the last cut entered.
    box(m_currentCut, 0)->setFocus();
}

void MeatsPanel::entered(int cut, int column)
{
    // m_warning keeps the focus changes around the warning dialog from raising it again.
    if (m_loading || m_warning) return;
    if (m_flow == NoFlow) {
        m_warning = true;
        {
            core::LeaveCheck::Pause pause;
            Dialogs::beepOnce();
            Dialogs::warning(flowWarning());
        }
        m_columnsButton->setFocus();
        m_warning = false;
        return;
    }
    // Entering a box makes its cut the target of legend buttons and shows the legend page for its
    // column.
    m_currentCut = cut;
    m_legend->setCurrentIndex(MeatsLegendPageFor(m_type, column));
}

void MeatsPanel::changed(int cut, int column)
{
    if (m_loading) return;
    colour(cut, column);
    if (!m_autoAdvance) return;
    const int length = box(cut, column)->text().size();
    // A retail box counts as full at two characters, any other at one: "4" in retail waits, "42"
    // moves on.
    const bool full = column == MeatsRetail ? length == 2 : length >= 1;
    if (!full) return;
    // Past the last box, focus goes to the Save or Score button as in the tab order.
    if (QWidget* next = nextBox(cut, column))
        next->setFocus(Qt::TabFocusReason);
    else
        button(mode() == OfficialMode ? SaveButton : ScoreButton)->setFocus(Qt::TabFocusReason);
}

QLineEdit* MeatsPanel::nextBox(int cut, int column) const
{
    // Row flow stays within the cut and gives null after its last column.
    if (m_flow == RowFlow) return column + 1 < m_columns ? box(cut, column + 1) : nullptr;
    if (cut < MeatsCuts) return box(cut + 1, column);
    // Column flow runs down a column, then to cut 1 of the next column; after the last cut of the
    // last column it gives null.
    return column + 1 < m_columns ? box(1, column + 1) : nullptr;
}

void MeatsPanel::legendClicked(int column, const QString& code)
{
    // Columns this type does not have are ignored; the setText below fires changed(), so a legend
    // click colours and advances like typing.
    if (column >= m_columns || m_currentCut < 1) return;
    box(m_currentCut, column)->setText(code);
}

// Fast fill reloads the officials and copies them into the grid.
void MeatsPanel::fastFill()
{
    m_officials = LoadIdentOfficials(m_program.data(), m_classKey, m_type);
    fillGrid(m_officials.values);
}

bool MeatsPanel::runScore()
{
    // Official mode has no score to compute but still counts as success.
    if (mode() == OfficialMode) return true;
    const IdentGrid grid = answers();
    int total = 0;
    for (int cut = 1; cut <= MeatsCuts; ++cut) {
        // Each cut is scored by MeatsCutScore on the official row against the typed row, and the
        // cut scores are summed into the total.
        const int points = MeatsCutScore(m_type, m_officials.values[std::size_t(cut - 1)], grid[std::size_t(cut - 1)]);
        m_cutScores[std::size_t(cut - 1)]->setText(QString::number(points));
        total += points;
    }
    showScore(total);
    return true;
}

// Fails outside official mode or when storing fails; the officials are reloaded so colouring and
// scoring use what was stored.
bool MeatsPanel::saveOfficial()
{
    if (mode() != OfficialMode) return false;
    core::DataMaster& data = m_program.data();
    if (!SaveIdentOfficials(data, m_classKey, m_type, answers())) return false;
    m_officials = LoadIdentOfficials(data, m_classKey, m_type);
    // Stored answer sheets follow what the officials now say.
    RescoreMeatsClass(data, m_classKey, m_type);
    return true;
}

void MeatsPanel::handBack()
{
    // Hands the frame's m_score and the grid back to the manual score entry.
    emit contestantScored(m_score, answers());
}

void MeatsPanel::storeScanned()
{
    const IdentGrid grid = answers();
    // Scanner mode writes the score record itself, with the typed answers.
    WriteIdentScore(m_program.data(), m_scoreKey, m_type, m_score, &grid);
}

// The sheet copies the header's name, number and score text, the grid and each cut's score text;
// the result is what PrintMeatsSheet returns.
bool MeatsPanel::writeSheet()
{
    MeatsSheet sheet;
    sheet.type = m_type;
    sheet.title = titleFor(mode());
    sheet.contestKey = m_contest.key;
    sheet.official = mode() == OfficialMode;
    sheet.contestantName = m_header.name->text();
    sheet.contestantNumber = m_header.number->text();
    sheet.score = m_header.score->text();
    sheet.codes = answers();
    for (int cut = 1; cut <= MeatsCuts; ++cut) sheet.cutScores[std::size_t(cut - 1)] = m_cutScores[std::size_t(cut - 1)]->text();
    return PrintMeatsSheet(sheet);
}

} // namespace judging
