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

QLabel* bold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

const QString greyBox = QStringLiteral("background: #c0c0c0;");
const QString blackBox = QStringLiteral("background: black; color: black;");

} // namespace

WoolPanel::WoolPanel(core::Program& program, SelectedContest& contest, int classType, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest), m_type(classType),
      m_header(this, true, QStringLiteral("Score:"))
{
    m_title = core::PanelHeading(titleFor(OfficialMode), this);
    m_title->setObjectName(QStringLiteral("title"));

    QHBoxLayout* top = m_header.layout();

    QWidget* grid = m_type == CollegiateWoolClass ? buildCollegiate() : buildFourH();

    auto* buttons = new QHBoxLayout;
    if (m_type == CollegiateWoolClass) {
        m_default = core::NamedButton(QStringLiteral("Default"), QStringLiteral("default"), this);
        buttons->addWidget(m_default);
        connect(m_default, &QPushButton::clicked, this, &WoolPanel::defaults);
    }
    m_clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    m_save = core::NamedButton(QStringLiteral("Save"), QStringLiteral("saveOfficial"), this);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("return"), this);
    m_scoreButton = core::NamedButton(QStringLiteral("Score"), QStringLiteral("score"), this);
    m_cancel = core::NamedButton(QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"), this);
    m_print = core::NamedButton(QStringLiteral("Save / View / Print"), QStringLiteral("print"), this);
    for (QPushButton* b : {m_clear, m_save, m_return, m_scoreButton, m_cancel, m_print}) buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    core::EnterMovesFocus::install(this);
    connect(m_clear, &QPushButton::clicked, this, &WoolPanel::clearGrid);
    connect(m_save, &QPushButton::clicked, this, &WoolPanel::saveOfficial);
    connect(m_return, &QPushButton::clicked, this, &WoolPanel::returnClicked);
    connect(m_scoreButton, &QPushButton::clicked, this, &WoolPanel::runScore);
    connect(m_cancel, &QPushButton::clicked, this, &WoolPanel::cancelScoring);
    connect(m_print, &QPushButton::clicked, this, &WoolPanel::printSheet);
}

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
    grid->addWidget(bold(QStringLiteral("FLEECE NUMBER"), w), 0, 1, 1, CollegiateFleeces, Qt::AlignCenter);
    int row = 1;
    auto numbers = [&] {
        for (int n = 1; n <= CollegiateFleeces; ++n) {
            auto* label = bold(QString::number(n), w);
            label->setAlignment(Qt::AlignCenter);
            grid->addWidget(label, row, n);
        }
    };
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
        for (int choice = 1; choice <= CollegiateChoiceCount(column); ++choice) {
            grid->addWidget(new QLabel(QStringLiteral("  ") + CollegiateCaption(column, choice), w), row, 0);
            for (int n = 1; n <= CollegiateFleeces; ++n) grid->addWidget(choiceBox(w, n, column, choice), row, n, Qt::AlignCenter);
            ++row;
        }
    }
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
    grid->addWidget(bold(QStringLiteral("GRADE"), w), 0, 1, 1, 6, Qt::AlignCenter);
    grid->addWidget(bold(QStringLiteral("LENGTH"), w), 0, 7, 1, 4, Qt::AlignCenter);
    grid->addWidget(bold(QStringLiteral("YIELD"), w), 0, 11, 1, 3, Qt::AlignCenter);
    grid->addWidget(bold(QStringLiteral("FLEECE"), w), 0, 15);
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

void WoolPanel::setUp(Mode mode)
{
    m_mode = mode;
    const bool official = mode == OfficialMode;
    m_title->setText(titleFor(mode));
    m_header.show(m_classKey, !official);
    m_save->setEnabled(official);
    m_return->setEnabled(official);
    m_scoreButton->setEnabled(!official);
    m_cancel->setEnabled(!official);
    m_cancel->setVisible(!(official && m_type == CollegiateWoolClass));
    m_score = 0;
    m_header.name->clear();
    m_header.number->clear();
    m_header.score->setText(QStringLiteral("0"));
    if (m_type != WoolClass) return;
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
                const int v = values[std::size_t(c)].toInt();
                m_marks[std::size_t(i - 1)][std::size_t(c)] = v >= 1 && v <= choiceCount(c) ? v : 0;
                showMarks(i, c);
            }
        if (m_type == CollegiateWoolClass) {
            const int y = values[WoolYield].toInt();
            m_yield[std::size_t(i - 1)]->setText(y ? QString::number(y) : QString());
        } else {
            m_officialYield[std::size_t(i - 1)]->setText(values[FHYield]);
        }
    }
}

void WoolPanel::openOfficial(const QString& classKey)
{
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey.clear();
    m_officials = LoadIdentOfficials(m_program.data(), classKey, m_type);
    setUp(OfficialMode);
    clearGrid();
    showOfficials();
    (m_type == WoolClass ? m_officialYield[0] : m_yield[0])->setFocus();
}

bool WoolPanel::openContestant(const QString& scoreKey, const QString& name)
{
    const QString classKey = scoreKey.left(ClassKeyLength);
    const IdentOfficials officials = LoadIdentOfficials(m_program.data(), classKey, m_type);
    // Without official answers every fleece would be scored against nothing.
    if (!officials.hasAnswers()) {
        Dialogs::information(noOfficialsMessage());
        return false;
    }
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey = scoreKey;
    m_officials = officials;
    setUp(ContestantMode);
    clearGrid();
    m_header.name->setText(name);
    m_header.number->setText(scoreKey.mid(ClassKeyLength + 2, 4));
    if (m_type == WoolClass)
        for (int f = 0; f < FHFleeces; ++f) m_officialYield[std::size_t(f)]->setText(m_officials.values[std::size_t(f)][FHYield]);
    (m_type == WoolClass ? static_cast<QWidget*>(m_yield[0]) : m_scoreButton)->setFocus();
    return true;
}

void WoolPanel::mark(int fleece, int column, int choice)
{
    m_marks[std::size_t(fleece - 1)][std::size_t(column)] = choice;
    showMarks(fleece, column);
}

// A marked box is black with a white letter.
void WoolPanel::showMarks(int fleece, int column)
{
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
        m_marks[std::size_t(f - 1)] = {0, 1, 0, 1, 2}; // Staple, Good purity, Average character
        for (int c = 0; c < 5; ++c)
            if (isChoiceColumn(c)) showMarks(f, c);
    }
}

void WoolPanel::clearGrid()
{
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
            row[FHYield] = m_mode == OfficialMode ? m_officialYield[std::size_t(i - 1)]->text() : m_yield[std::size_t(i - 1)]->text();
    }
    return g;
}

bool WoolPanel::runScore()
{
    if (m_mode != ContestantMode) return false;
    const IdentGrid answers = grid();
    if (m_type == CollegiateWoolClass) {
        const CollegiateScore s = ScoreCollegiateWool(m_officials.values, answers);
        if (!s.ok) {
            // Nothing is scored or handed back until the yield is a whole number.
            core::LeaveCheck::Pause pause;
            Dialogs::error(core::ConversionMessage(s.badYield));
            m_return->setEnabled(false);
            return false;
        }
        m_score = s.total;
    } else {
        m_score = 0;
        for (int f = 1; f <= FHFleeces; ++f) {
            const std::size_t i = std::size_t(f - 1);
            const FHFleeceScore s =
                ScoreFHFleece(m_officials.values[i], m_marks[i][FHGrade], m_marks[i][FHLength], m_yield[i]->text());
            if (s.grade >= 0) m_gradeScore[i]->setText(QString::number(s.grade));
            m_lengthScore[i]->setText(QString::number(s.length));
            if (s.yield >= 0) m_yieldScore[i]->setText(QString::number(s.yield));
            m_total[i]->setText(QString::number(s.total));
            m_score += s.total;
        }
    }
    m_header.score->setText(QString::number(m_score));
    m_return->setEnabled(true);
    return true;
}

bool WoolPanel::saveOfficial()
{
    if (m_mode != OfficialMode) return false;
    core::DataMaster& data = m_program.data();
    if (!SaveIdentOfficials(data, m_classKey, m_type, grid())) return false;
    m_officials = LoadIdentOfficials(data, m_classKey, m_type);
    return true;
}

void WoolPanel::returnClicked()
{
    if (m_mode == OfficialMode) {
        if (saveOfficial()) emit officialReturnRequested();
        return;
    }
    if (runScore()) emit contestantScored(m_score);
}

void WoolPanel::cancelScoring()
{
    if (m_mode == ContestantMode) emit contestantCancelled();
}

void WoolPanel::printSheet()
{
    if (m_mode == OfficialMode && !saveOfficial()) return;
    WoolSheet sheet;
    sheet.type = m_type;
    sheet.title = titleFor(m_mode);
    sheet.contestKey = m_contest.key;
    sheet.official = m_mode == OfficialMode;
    sheet.contestantName = m_header.name->text();
    sheet.contestantNumber = m_header.number->text();
    sheet.score = m_header.score->text();
    for (int i = 0; i < items(); ++i) {
        for (int c = 0; c < MaxIdentColumns; ++c) sheet.marks[std::size_t(i)][std::size_t(c)] = m_marks[std::size_t(i)][std::size_t(c)];
        sheet.yield[std::size_t(i)] = m_yield[std::size_t(i)]->text();
        if (m_type != WoolClass) continue;
        sheet.officialYield[std::size_t(i)] = m_officialYield[std::size_t(i)]->text();
        sheet.gradeScore[std::size_t(i)] = m_gradeScore[std::size_t(i)]->text();
        sheet.lengthScore[std::size_t(i)] = m_lengthScore[std::size_t(i)]->text();
        sheet.yieldScore[std::size_t(i)] = m_yieldScore[std::size_t(i)]->text();
        sheet.total[std::size_t(i)] = m_total[std::size_t(i)]->text();
    }
    sheet.officialYieldHidden = m_mode != OfficialMode;
    PrintWoolSheet(sheet);
}

} // namespace judging
