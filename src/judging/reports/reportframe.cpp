/*
 * Holds the shared page frame and job titles of the judging reports. A ReportFrame fixes the
 * orientation and builds the grid for its kind when made. The drawing code then calls title,
 * heading and startBody, or paginate with a header callback, and footer at the end. paginate ties
 * page ends to footer and page starts to the header, so each page the grid adds gets the same
 * frame.
 */
#include "judging/reports/reportframe.h"

#include "core/datamaster.h"
#include "core/edition.h"
#include "judging/fields.h"

namespace judging {

QString ReportJobTitle(int kind)
{
    switch (kind) {
    case ReportKind::ClassList: return QStringLiteral("Class List");
    case ReportKind::AwardList: return QStringLiteral("Award List");
    case ReportKind::TeamList: return QStringLiteral("Team List");
    case ReportKind::ScoreList: return QStringLiteral("Score List");
    case ReportKind::MissingScoreList: return QStringLiteral("Missing Score List");
    case ReportKind::ClassResults: return QStringLiteral("Class Results");
    case ReportKind::AwardResults: return QStringLiteral("Award Results");
    case ReportKind::ContestParameters: return QStringLiteral("Contest Parameters");
    case ReportKind::GroupsList: return QStringLiteral("Groups List");
    case ReportKind::CountyClassResults: return QStringLiteral("Class Results by County");
    case ReportKind::ScoreCards: return QStringLiteral("Score Cards");
    case ReportKind::TargetSheet: return QStringLiteral("Scanner Target Sheet");
    case ReportKind::AnswerMask: return QStringLiteral("Answer Mask");
    case ReportKind::PlacingHistogram: return QStringLiteral("Placing Histogram");
    }
    // A kind with no name falls back to the printer's default title.
    return platform::Printer::defaultTitle();
}

QString ScoreCardsJobTitle(core::DataMaster& data, const QString& contestKey, const QString& styleKey)
{
    QString style;
    // The style key is matched by prefix against the fixed style lines; the text after the key is
    // the style name, and a later match replaces an earlier one.
    for (const QString& line : FixedCardStyles())
        if (line.startsWith(styleKey))
            style = line.mid(styleKey.size());
    // The card style record is tried only when no fixed style matched.
    if (style.isEmpty() && data.FindRecord(core::Card, styleKey))
        style = data.ReadField(core::Card, CardField::StyleName);
    style = style.trimmed();
    // Example: "Compact Meats Score Card" becomes "Compact Meats", giving "Score Cards - Compact
    // Meats - " followed by the contest key.
    if (style.endsWith(QLatin1String(" Score Card")))
        style.chop(11);
    // With neither source giving a name, the style key itself names it, as "Style " and the key.
    if (style.isEmpty())
        style = QStringLiteral("Style ") + styleKey;
    return ReportJobTitle(ReportKind::ScoreCards) + QStringLiteral(" - ") + style + QStringLiteral(" - ") + contestKey;
}

ReportFrame::ReportFrame(ReportContext& context, int kind) : m_context(context), m_kind(kind)
{
    // Class results and class results by county are the only landscape kinds; every other report
    // is portrait.
    context.printer.setOrientation(landscape() ? platform::Printer::Orientation::Landscape
                                               : platform::Printer::Orientation::Portrait);
    m_grid = std::make_unique<output::ReportGrid>(landscape() ? output::Grids::JudgingLandscape
                                                              : output::Grids::JudgingPortrait,
                                                  output::ReportGrid::Margin::TwoColumns, context.printer);
}

bool ReportFrame::landscape() const
{
    return m_kind == ReportKind::ClassResults || m_kind == ReportKind::CountyClassResults;
}

QString ReportFrame::contestName() const
{
    return QStringLiteral("Contest ") + m_context.contestKey + QStringLiteral(" [") + m_context.contestTitle +
           QLatin1Char(']');
}

QString ReportFrame::contestLine(const QString& text) const
{
    return contestName() + QLatin1Char(' ') + text;
}

void ReportFrame::paginate(std::function<void()> header)
{
    // With pages on demand the grid breaks pages itself as lines run out. onPageEnd closes the old
    // page with the footer and onPageStart draws the header on the new one; the header is then
    // called once by hand for the first page.
    m_grid->setPagesOnDemand(true);
    m_grid->onPageEnd = [this] { footer(); };
    m_grid->onPageStart = std::move(header);
    m_grid->onPageStart();
}

void ReportFrame::title(const QString& text, int size, int column)
{
    grid().setFont(size, true);
    grid().printAt(column, 0, text);
}

void ReportFrame::headingsFont()
{
    grid().setFont(landscape() ? 8 : 10, true);
}

void ReportFrame::heading(int column, const QString& text, int line)
{
    headingsFont();
    grid().printAt(column, line, text);
}

void ReportFrame::bodyFont()
{
    grid().setFont(landscape() ? 8 : 10);
}

void ReportFrame::startBody()
{
    bodyFont();
    grid().setLine(landscape() ? 6 : 4);
}

void ReportFrame::footer()
{
    // Class results by county print no footer, neither at a page break nor at the end.
    if (m_kind == ReportKind::CountyClassResults)
        return;
    // The font is saved and restored so the 6-point footer never changes the font the report
    // continues with after a page break.
    const platform::PrintFont font = m_context.printer.font();
    grid().setFont(6, true, true);
    // The footer goes on the grid's last line, at column 50 on class results and 28 on every other
    // kind.
    grid().printAt(m_kind == ReportKind::ClassResults ? 50 : 28, grid().lines() - 1,
                   core::Edition::footerLine());
    m_context.printer.setFont(font);
}

} // namespace judging
