/*
 * Provides the wool identification screen for two class types: a collegiate grid with criteria
 * down the side and the fleeces across, and a 4-H grid with one fleece a row plus score columns.
 * In official mode the grid records the answer key, and in contestant mode it takes a contestant's
 * answers, scores them against the loaded officials and hands the total back. Clicking a lettered
 * box writes the choice into m_marks and showMarks paints it. grid() turns the marks and yield
 * boxes into an IdentGrid for saving and scoring, and writeSheet copies the same state for
 * printing.
 */
#include "judging/ui/woolpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/questions.h"
#include "judging/reports/identificationsheets.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

// Headings and fleece numbers use this; the style sheet applies only to the new label.
QLabel* bold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

// greyBox marks display-only boxes in official mode; blackBox gives text and background the same
// colour so the contents cannot be read.
const QString greyBox = QStringLiteral("background: #c0c0c0;");
const QString blackBox = QStringLiteral("background: black; color: black;");

} // namespace

WoolPanel::WoolPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent)
    : ClassScoringFrame(program, contest, {QStringLiteral("title"), true, QStringLiteral("Score:")}, parent),
      m_type(classType)
{
    m_title->setText(titleFor(OfficialMode));

    // Any type other than CollegiateWoolClass gets the 4-H grid, so the 4-H score boxes exist only
    // there; clearGrid checks each box for null.
    QWidget* grid = m_type == CollegiateWoolClass ? buildCollegiate() : buildFourH();

    QPushButton* defaults = nullptr;
    // Only the collegiate screen gets a Default button, and it leads the button row.
    if (m_type == CollegiateWoolClass) {
        defaults = core::NamedButton(QStringLiteral("Default"), QStringLiteral("default"), this);
        connect(defaults, &QPushButton::clicked, this, &WoolPanel::defaults);
    }
    QPushButton* clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    QPushButton* save = frameButton(SaveButton, QStringLiteral("Save"), QStringLiteral("saveOfficial"));
    QPushButton* back = frameButton(ReturnButton, QStringLiteral("Return"), QStringLiteral("return"));
    QPushButton* score = frameButton(ScoreButton, QStringLiteral("Score"), QStringLiteral("score"));
    QPushButton* cancel = frameButton(CancelButton, QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"));
    QPushButton* print = frameButton(PrintButton, QStringLiteral("Save / View / Print"), QStringLiteral("print"));

    QVBoxLayout* layout = startLayout();
    layout->addWidget(grid, 1);
    if (defaults)
        addButtonRow(layout, {defaults, clear, save, back, score, cancel, print});
    else
        addButtonRow(layout, {clear, save, back, score, cancel, print});

    core::EnterMovesFocus::install(this);
    connect(clear, &QPushButton::clicked, this, &WoolPanel::clearGrid);
}

// Makes one lettered box for a 1-based fleece, a 0-based column and a 1-based choice, stored at
// m_boxes[fleece-1][column][choice-1]. For example, fleece 3, column 1, choice 2 is named box3_1_2
// and stored at [2][1][1]. NoFocus keeps keyboard focus on the typed boxes, and a click goes to
// mark.
QPushButton* WoolPanel::choiceBox(QWidget* parent, int fleece, int column, int choice)
{
    auto* b = new QPushButton(ChoiceLetter(choice), parent);
    b->setObjectName(QStringLiteral("box%1_%2_%3").arg(fleece).arg(column).arg(choice));
    b->setFixedSize(26, 20);
    b->setFocusPolicy(Qt::NoFocus);
    m_boxes[std::size_t(fleece - 1)][std::size_t(column)][std::size_t(choice - 1)] = b;
    connect(b, &QPushButton::clicked, this, [this, fleece, column, choice] { mark(fleece, column, choice); });
    return b;
}

// Digit boxes are 40 wide and others 36. Every box is capped at FHYieldLength, which the
// collegiate yield boxes raise to 8.
QLineEdit* WoolPanel::typedBox(QWidget* parent, const QString& name, bool digits)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFixedWidth(digits ? 40 : 36);
    b->setAlignment(Qt::AlignCenter);
    b->setMaxLength(FHYieldLength);
    return b;
}

// Criteria down the side, the fifteen fleeces across, as the printed sheet has them.
QWidget* WoolPanel::buildCollegiate()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("fleeceGrid"));
    auto* grid = new QGridLayout(w);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(4);
    // Column 0 holds the criteria captions, so the heading spans columns 1 to CollegiateFleeces.
    grid->addWidget(bold(QStringLiteral("FLEECE NUMBER"), w), 0, 1, 1, CollegiateFleeces, Qt::AlignCenter);
    int row = 1;
    // Writes a row of fleece numbers at the current row; it runs beside the Grade and Yield
    // headings so both blocks carry their own numbers.
    auto numbers = [&] {
        for (int n = 1; n <= CollegiateFleeces; ++n) {
            auto* label = bold(QString::number(n), w);
            label->setAlignment(Qt::AlignCenter);
            grid->addWidget(label, row, n);
        }
    };
    // Walks the criteria in sheet order, each starting with its heading row. Yield takes a single
    // row of typed percent-point boxes in place of choice rows.
    for (int column : {int(WoolGrade), int(WoolLength), int(WoolYield), int(WoolPurity), int(WoolCharacter)}) {
        grid->addWidget(bold(CollegiateHeading(column), w), row, 0);
        if (column == WoolGrade || column == WoolYield) numbers();
        ++row;
        if (column == WoolYield) {
            grid->addWidget(new QLabel(QStringLiteral("% POINTS:"), w), row, 0);
            for (int n = 1; n <= CollegiateFleeces; ++n) {
                QLineEdit* y = typedBox(w, QStringLiteral("yield%1").arg(n), true);
                y->setMaxLength(8);
                m_yield[std::size_t(n - 1)] = y;
                grid->addWidget(y, row, n, Qt::AlignCenter);
            }
            ++row;
            continue;
        }
        // Each choice takes its own row: an indented caption in column 0, then one box per fleece.
        for (int choice = 1; choice <= CollegiateChoiceCount(column); ++choice) {
            grid->addWidget(new QLabel(QStringLiteral("  ") + CollegiateCaption(column, choice), w), row, 0);
            for (int n = 1; n <= CollegiateFleeces; ++n) grid->addWidget(choiceBox(w, n, column, choice), row, n, Qt::AlignCenter);
            ++row;
        }
    }
    // The stretch column and stretch row after the last cells keep the grid packed to the top
    // left.
    grid->setColumnStretch(CollegiateFleeces + 1, 1);
    grid->setRowStretch(row, 1);
    return w;
}

// One fleece a row: grade and length boxes with their scores, the yields, the total.
QWidget* WoolPanel::buildFourH()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("fleeceGrid"));
    auto* grid = new QGridLayout(w);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(4);
    grid->addWidget(bold(QStringLiteral("FLEECE"), w), 0, 0);
    // Grade spans columns 1 to 6 (five choices and its score), Length 7 to 10, Yield 11 to 13;
    // column 14 is the total, and 15 repeats the fleece number.
    grid->addWidget(bold(QStringLiteral("GRADE"), w), 0, 1, 1, 6, Qt::AlignCenter);
    grid->addWidget(bold(QStringLiteral("LENGTH"), w), 0, 7, 1, 4, Qt::AlignCenter);
    grid->addWidget(bold(QStringLiteral("YIELD"), w), 0, 11, 1, 3, Qt::AlignCenter);
    grid->addWidget(bold(QStringLiteral("FLEECE"), w), 0, 15);
    // Builds the fourteen sub-headings for columns 1 to 14 in grid order: five grade captions,
    // Score, three length captions, Score, %, Official, Score, Total.
    QStringList captions;
    for (int c = 1; c <= 5; ++c) captions << FHCaption(FHGrade, c);
    captions << QStringLiteral("Score");
    for (int c = 1; c <= 3; ++c) captions << FHCaption(FHLength, c);
    captions << QStringLiteral("Score") << QStringLiteral("%") << QStringLiteral("Official") << QStringLiteral("Score")
             << QStringLiteral("Total");
    for (int a = 0; a < captions.size(); ++a) {
        auto* label = new QLabel(captions[a], w);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 1, a + 1);
    }
    for (int f = 1; f <= FHFleeces; ++f) {
        // Rows 0 and 1 hold the headings, so fleece 1 sits on row 2.
        const int row = f + 1;
        grid->addWidget(bold(QString::number(f), w), row, 0, Qt::AlignCenter);
        for (int c = 1; c <= 5; ++c) grid->addWidget(choiceBox(w, f, FHGrade, c), row, c, Qt::AlignCenter);
        m_gradeScore[std::size_t(f - 1)] = core::DisplayBox(QStringLiteral("gradeScore%1").arg(f), w, 36);
        grid->addWidget(m_gradeScore[std::size_t(f - 1)], row, 6);
        for (int c = 1; c <= 3; ++c) grid->addWidget(choiceBox(w, f, FHLength, c), row, 6 + c, Qt::AlignCenter);
        m_lengthScore[std::size_t(f - 1)] = core::DisplayBox(QStringLiteral("lengthScore%1").arg(f), w, 36);
        grid->addWidget(m_lengthScore[std::size_t(f - 1)], row, 10);
        QLineEdit* percent = typedBox(w, QStringLiteral("percent%1").arg(f), true);
        // The contestant's yield is a whole number.
        percent->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), percent));
        // In 4-H, m_yield holds the contestant's percent and m_officialYield holds the official
        // yield. The official yield is typed without a validator.
        m_yield[std::size_t(f - 1)] = percent;
        grid->addWidget(percent, row, 11);
        m_officialYield[std::size_t(f - 1)] = typedBox(w, QStringLiteral("officialYield%1").arg(f), false);
        grid->addWidget(m_officialYield[std::size_t(f - 1)], row, 12);
        m_yieldScore[std::size_t(f - 1)] = core::DisplayBox(QStringLiteral("yieldScore%1").arg(f), w, 36);
        grid->addWidget(m_yieldScore[std::size_t(f - 1)], row, 13);
        m_total[std::size_t(f - 1)] = core::DisplayBox(QStringLiteral("total%1").arg(f), w, 36);
        grid->addWidget(m_total[std::size_t(f - 1)], row, 14);
        grid->addWidget(bold(QString::number(f), w), row, 15, Qt::AlignCenter);
    }
    grid->setColumnStretch(16, 1);
    grid->setRowStretch(FHFleeces + 2, 1);
    return w;
}

int WoolPanel::choiceCount(int column) const
{
    // A count of zero marks a typed column rather than a choice column, which isChoiceColumn
    // relies on.
    return m_type == CollegiateWoolClass ? CollegiateChoiceCount(column) : FHChoiceCount(column);
}

bool WoolPanel::isChoiceColumn(int column) const
{
    return choiceCount(column) > 0;
}

QString WoolPanel::titleFor(Mode mode) const
{
    if (m_type == CollegiateWoolClass)
        return mode == OfficialMode ? QStringLiteral("COLLEGIATE WOOL Identification Class Official Results Entry...")
                                    : QStringLiteral("COLLEGIATE WOOL Contestant Score Calculation...");
    return mode == OfficialMode ? QStringLiteral("4H WOOL Class Official Results Entry Screen...")
                                : QStringLiteral("4H WOOL Contestant Score Calculation...");
}

QString WoolPanel::noOfficialsMessage()
{
    return QStringLiteral("This wool identification class has no official answers yet. Enter them on the "
                          "Classes screen before scoring its contestants; nothing was stored.");
}

void WoolPanel::prepareGrid(Mode mode)
{
    const bool official = mode == OfficialMode;
    // Cancel is hidden only on the collegiate official screen, and the collegiate grid needs no
    // further change.
    button(CancelButton)->setVisible(!(official && m_type == CollegiateWoolClass));
    if (m_type != WoolClass) return;
    // In official mode the score boxes are greyed, the contestant percent is read-only and
    // unfocusable, and the official yield is editable. Contestant mode reverses this, blacks out
    // the official yield and sets its hidden property.
    for (int f = 0; f < FHFleeces; ++f) {
        for (QLineEdit* b : {m_gradeScore[std::size_t(f)], m_lengthScore[std::size_t(f)], m_yieldScore[std::size_t(f)],
                             m_total[std::size_t(f)]})
            b->setStyleSheet(official ? greyBox : QString());
        QLineEdit* percent = m_yield[std::size_t(f)];
        percent->setReadOnly(official);
        percent->setFocusPolicy(official ? Qt::NoFocus : Qt::StrongFocus);
        percent->setStyleSheet(official ? greyBox : QString());
        QLineEdit* o = m_officialYield[std::size_t(f)];
        o->setReadOnly(!official);
        o->setFocusPolicy(official ? Qt::StrongFocus : Qt::NoFocus);
        // The contestant must not see the official yield.
        o->setStyleSheet(official ? QString() : blackBox);
        o->setProperty("hidden", !official);
    }
}

void WoolPanel::showOfficials()
{
    for (int i = 1; i <= items(); ++i) {
        const auto& values = m_officials.values[std::size_t(i - 1)];
        for (int c = 0; c < IdentColumnCount(m_type); ++c)
            if (isChoiceColumn(c)) {
                // A stored value outside 1 to choiceCount, including text that toInt reads as 0,
                // shows as unmarked.
                const int v = values[std::size_t(c)].toInt();
                m_marks[std::size_t(i - 1)][std::size_t(c)] = v >= 1 && v <= choiceCount(c) ? v : 0;
                showMarks(i, c);
            }
        if (m_type == CollegiateWoolClass) {
            const int y = values[WoolYield].toInt();
            // A collegiate yield of 0 shows as an empty box, while the 4-H official yield is
            // copied as stored text.
            m_yield[std::size_t(i - 1)]->setText(y ? QString::number(y) : QString());
        } else {
            m_officialYield[std::size_t(i - 1)]->setText(values[FHYield]);
        }
    }
}

void WoolPanel::fillOfficials()
{
    // clearGrid would wipe the shown answers, so it runs after loading and before showOfficials.
    // Focus then goes to the first yield box this type edits in official mode.
    m_officials = LoadIdentOfficials(m_program.data(), m_classKey, m_type);
    clearGrid();
    showOfficials();
    (m_type == WoolClass ? m_officialYield[0] : m_yield[0])->setFocus();
}

bool WoolPanel::takeOfficials(const QString& classKey)
{
    return takeIdentOfficials(classKey, m_type, m_officials, noOfficialsMessage());
}

void WoolPanel::showContestant()
{
    // The marks are cleared, but the 4-H official yields are refilled from m_officials. In
    // contestant mode they stay blacked out, and writeSheet still copies them onto the sheet.
    clearGrid();
    if (m_type == WoolClass)
        for (int f = 0; f < FHFleeces; ++f) m_officialYield[std::size_t(f)]->setText(m_officials.values[std::size_t(f)][FHYield]);
    (m_type == WoolClass ? static_cast<QWidget*>(m_yield[0]) : button(ScoreButton))->setFocus();
}

void WoolPanel::mark(int fleece, int column, int choice)
{
    m_marks[std::size_t(fleece - 1)][std::size_t(column)] = choice;
    showMarks(fleece, column);
}

// A marked box is black with a white letter.
void WoolPanel::showMarks(int fleece, int column)
{
    // Repaints every box of one fleece's column from m_marks; a mark of 0 leaves all of them
    // white.
    const int chosen = m_marks[std::size_t(fleece - 1)][std::size_t(column)];
    for (int c = 1; c <= choiceCount(column); ++c) {
        QPushButton* b = m_boxes[std::size_t(fleece - 1)][std::size_t(column)][std::size_t(c - 1)];
        b->setProperty("marked", c == chosen);
        b->setStyleSheet(c == chosen ? QStringLiteral("background: black; color: white; font-weight: bold;")
                                     : QStringLiteral("background: white; color: black;"));
    }
}

void WoolPanel::defaults()
{
    for (int f = 1; f <= CollegiateFleeces; ++f) {
        // Sets one value for each of the five columns; the zeros leave columns 0 and 2 unmarked.
        m_marks[std::size_t(f - 1)] = {0, 1, 0, 1, 2}; // Staple, Good purity, Average character
        for (int c = 0; c < 5; ++c)
            if (isChoiceColumn(c)) showMarks(f, c);
    }
}

void WoolPanel::clearGrid()
{
    // Zeroes every mark before repainting. The loop covers only items() fleeces, and boxes that
    // the other class type never built are skipped.
    m_marks = {};
    for (int f = 1; f <= items(); ++f) {
        for (int c = 0; c < IdentColumnCount(m_type); ++c)
            if (isChoiceColumn(c)) showMarks(f, c);
        for (QLineEdit* b : {m_yield[std::size_t(f - 1)], m_officialYield[std::size_t(f - 1)],
                             m_gradeScore[std::size_t(f - 1)], m_lengthScore[std::size_t(f - 1)],
                             m_yieldScore[std::size_t(f - 1)], m_total[std::size_t(f - 1)]})
            if (b) b->clear();
    }
}

// Choice columns give their mark as a number, with "0" when unmarked. The collegiate yield is
// taken as typed. The 4-H yield comes from the official box in official mode and from the
// contestant's percent otherwise.
IdentGrid WoolPanel::grid() const
{
    IdentGrid g;
    for (int i = 1; i <= items(); ++i) {
        auto& row = g[std::size_t(i - 1)];
        for (int c = 0; c < IdentColumnCount(m_type); ++c)
            if (isChoiceColumn(c)) row[std::size_t(c)] = QString::number(m_marks[std::size_t(i - 1)][std::size_t(c)]);
        if (m_type == CollegiateWoolClass)
            row[WoolYield] = m_yield[std::size_t(i - 1)]->text();
        else
            row[FHYield] = mode() == OfficialMode ? m_officialYield[std::size_t(i - 1)]->text() : m_yield[std::size_t(i - 1)]->text();
    }
    return g;
}

bool WoolPanel::runScore()
{
    // Scoring applies only to contestant mode; in official mode it returns false without touching
    // the grid.
    if (mode() != ContestantMode) return false;
    const IdentGrid answers = grid();
    if (m_type == CollegiateWoolClass) {
        const CollegiateScore s = ScoreCollegiateWool(m_officials.values, answers);
        if (!s.ok) {
            // Nothing is scored or handed back until the yield is a whole number.
            core::LeaveCheck::Pause pause;
            Dialogs::error(core::ConversionMessage(s.badYield));
            // Return is disabled so the unscored result cannot be handed back.
            button(ReturnButton)->setEnabled(false);
            return false;
        }
        showScore(s.total);
        return true;
    }
    // 4-H scores each fleece against its own official row, and the screen total is the sum of the
    // fleece totals. For example, fleece totals of 12 and 9 on two fleeces give 21.
    int total = 0;
    for (int f = 1; f <= FHFleeces; ++f) {
        const std::size_t i = std::size_t(f - 1);
        const FHFleeceScore s =
            ScoreFHFleece(m_officials.values[i], m_marks[i][FHGrade], m_marks[i][FHLength], m_yield[i]->text());
        // A negative grade or yield score leaves that box as it was, while length and total are
        // always written.
        if (s.grade >= 0) m_gradeScore[i]->setText(QString::number(s.grade));
        m_lengthScore[i]->setText(QString::number(s.length));
        if (s.yield >= 0) m_yieldScore[i]->setText(QString::number(s.yield));
        m_total[i]->setText(QString::number(s.total));
        total += s.total;
    }
    showScore(total);
    return true;
}

bool WoolPanel::saveOfficial()
{
    if (mode() != OfficialMode) return false;
    core::DataMaster& data = m_program.data();
    if (!SaveIdentOfficials(data, m_classKey, m_type, grid())) return false;
    // Reloads after a successful save so m_officials matches the stored answers that scoring and
    // showContestant read.
    m_officials = LoadIdentOfficials(data, m_classKey, m_type);
    return true;
}

void WoolPanel::handBack()
{
    emit contestantScored(m_score);
}

bool WoolPanel::writeSheet()
{
    WoolSheet sheet;
    sheet.type = m_type;
    sheet.title = titleFor(mode());
    sheet.contestKey = m_contest.key;
    sheet.official = mode() == OfficialMode;
    sheet.contestantName = m_header.name->text();
    sheet.contestantNumber = m_header.number->text();
    sheet.score = m_header.score->text();
    for (int i = 0; i < items(); ++i) {
        // Copies all MaxIdentColumns marks, typed columns included, and they stay zero because
        // only choice boxes set them.
        for (int c = 0; c < MaxIdentColumns; ++c) sheet.marks[std::size_t(i)][std::size_t(c)] = m_marks[std::size_t(i)][std::size_t(c)];
        sheet.yield[std::size_t(i)] = m_yield[std::size_t(i)]->text();
        // The score and official-yield boxes exist only on the 4-H grid, so collegiate sheets stop
        // at the yield.
        if (m_type != WoolClass) continue;
        sheet.officialYield[std::size_t(i)] = m_officialYield[std::size_t(i)]->text();
        sheet.gradeScore[std::size_t(i)] = m_gradeScore[std::size_t(i)]->text();
        sheet.lengthScore[std::size_t(i)] = m_lengthScore[std::size_t(i)]->text();
        sheet.yieldScore[std::size_t(i)] = m_yieldScore[std::size_t(i)]->text();
        sheet.total[std::size_t(i)] = m_total[std::size_t(i)]->text();
    }
    // Mirrors the blacked-out official yield, so a contestant sheet hides it as the screen does.
    sheet.officialYieldHidden = mode() != OfficialMode;
    return PrintWoolSheet(sheet);
}

} // namespace judging
