/*
 * Turns ranked awards into report output, either a printed PDF sheet or result tables recorded for
 * publishing. Ranked reads one award through a MatchRecords shared by the whole run and ranks it
 * into a Section whose rows variant holds individual, team or special rows; sections that rank no
 * one are dropped. SectionHeader and SectionRows are templates over the sheet type, so the printed
 * report and the recorded tables are laid out by the same code, with StartUnit marking units only
 * on the recorder. When printing, the header callback draws whichever section `current` points at,
 * so that pointer is moved to each section before its first page is started.
 */
#include "shooting/reports/awardreports.h"

#include "core/datamaster.h"
#include "output/pdfsheet.h"
#include "output/publish/sheetrecorder.h"
#include "platform/dialogs.h"
#include "shooting/awards.h"
#include "shooting/identifiers.h"
#include "shooting/ranking.h"
#include "shooting/reports/codenames.h"
#include "shooting/reports/scorereports.h"
#include "shooting/rules.h"

#include <QHash>

#include <functional>
#include <variant>

namespace shooting {

QString IndividualAwardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\IAR.pdf");
}

QString TeamAwardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\TAR.pdf");
}

QString SpecialAwardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\SAR.pdf");
}

// Any type other than the three yields an empty string, which PrintAwardResults treats like an
// award list that ranks no one.
QString AwardReportFile(int awardType)
{
    switch (awardType) {
    case IndividualAward:
        return IndividualAwardFile();
    case TeamTypeAward:
        return TeamAwardFile();
    case SpecialAward:
        return SpecialAwardFile();
    }
    return QString();
}

QString NoAwardResultsMessage()
{
    return QStringLiteral("No scores were found for the selected Award(s).");
}

QString NoMissingScoresMessage()
{
    return QStringLiteral("No scores are missing for the selected Event(s).");
}

namespace {

// Line on which rows start below the header: team and special reports use 3 on each award's first
// page and 4 on later pages; individual reports use 4 throughout (see PrintAwardResults).
constexpr int FirstPageStart = 3; // team and special reports
constexpr int LaterPageStart = 4;
constexpr int LegendLine = 56;
constexpr int TieLine = 55; // between the last body line and the legend

// A number as the award reports print a total: without leading zeros, so 0 prints as nothing.
QString Total(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

// The title is the fixed prefix, then the match title, the award title and the report kind, each
// joined by " - ".
QString Title(const Match& match, const Award& award, const QString& kind)
{
    return QStringLiteral("Marvolen  - ") + match.title + QStringLiteral(" - ") + award.title + QStringLiteral(" - ") +
           kind;
}

// Where a ranked unit begins: the printed sheet needs no mark, a recorded one keeps the county.
void StartUnit(output::PdfSheet&, const QString&) {}
// The recorder overload passes each unit's code on; the PdfSheet overload above ignores it, so the
// shared row templates call StartUnit for both sheet types.
void StartUnit(output::SheetRecorder& s, const QString& code)
{
    s.startUnit(code);
}

// Items of a legend, `perLine` to a line at the given columns, from the legend line down.
template <class Sheet>
void Legend(Sheet& sheet, const QStringList& items, const QList<int>& columns)
{
    sheet.bodyFont();
    for (qsizetype i = 0; i < items.size(); ++i)
        sheet.text(columns[i % columns.size()], LegendLine + int(i / columns.size()), items[i]);
}

// One award ready to print.
struct Section
{
    Award award;
    // Taken from the award's first event; its rows and score names set the individual header's
    // score columns and legend.
    ScoringEvent event; // individual awards
    QStringList eventNames; // team and special awards, by award event
    bool countsXs = false;  // team and special awards: one of the events counts X's
    // Ranked sets the alternative that matches the award type; a section whose award could not be
    // read keeps the default, an empty vector of individual rows, and so counts as empty.
    std::variant<std::vector<IndividualRow>, std::vector<TeamRow>, std::vector<SpecialRow>> rows;

    bool empty() const
    {
        // Empty whichever alternative is held, so callers drop unread, mismatched and unranked
        // awards alike.
        return std::visit([](const auto& ranked) { return ranked.empty(); }, rows);
    }
};

template <class Sheet>
void IndividualHeader(Sheet& s, const Match& match, const Section& section)
{
    s.titleFont();
    s.text(0, 0, Title(match, section.award, QStringLiteral("Individual Award...")));
    s.headingFont();
    s.text(80, 1, s.pageStamp(QStringLiteral("   Page ")));
    s.titleFont();
    s.text(52, 2, QStringLiteral("Scores:"));
    s.headingFont();
    // Score row n heads column 48 + 4n, so row 1 sits at 52 and row 10 at 88; the legend names row
    // n from scoreNames[n - 1], so row numbers are expected to start at 1.
    const std::vector<int> rows = section.event.rows();
    for (int n : rows)
        s.text(48 + 4 * n, 3, QString::number(n));
    s.text(0, 3, QStringLiteral("Rank:"));
    s.text(8, 3, QStringLiteral("ID:"));
    s.text(16, 3, QStringLiteral("Name:"));
    s.text(38, 3, QStringLiteral("County:"));
    s.text(104, 3, QStringLiteral("Total:"));
    s.text(112, 3, QStringLiteral("Bulls:"));
    QStringList legend;
    for (int n : rows)
        legend << QString::number(n) + QStringLiteral(": ") + section.event.scoreNames[std::size_t(n - 1)];
    // Six legend items per line, 19 columns apart.
    Legend(s, legend, {0, 19, 38, 57, 76, 95});
}

template <class Sheet>
void IndividualRows(Sheet& s, const Section& section, CountyOrGroupNames& county)
{
    // The same row numbers as the header, so each score lands under its heading.
    const std::vector<int> scored = section.event.rows();
    // Every row prints its county in the body font: each code is fitted to the column once.
    QHash<QString, QString> fitted;
    for (const IndividualRow& row : std::get<std::vector<IndividualRow>>(section.rows)) {
        StartUnit(s, row.code);
        s.nextRow();
        s.bodyFont();
        s.row(0, QString::number(row.rank));
        s.row(8, row.contestId);
        // Only the name is printed in the heading font; the body font is restored before the
        // county and scores.
        s.headingFont();
        s.row(16, row.name);
        s.bodyFont();
        // A code seen for the first time is looked up and fitted to width 14 once; later rows with
        // that code reuse the fitted text.
        auto name = fitted.constFind(row.code);
        if (name == fitted.constEnd())
            name = fitted.insert(row.code, s.fitted(county.name(row.code), 14));
        s.row(38, *name);
        for (int n : scored)
            s.row(48 + 4 * n, row.scores[std::size_t(n - 1)]);
        // Total leaves a zero total blank rather than printing 0.
        s.row(104, Total(row.total));
        // The X total is printed only when the event counts X's, so an event without X's leaves
        // the Bulls column empty.
        if (section.event.countsXs)
            s.row(112, Total(row.xTotal));
    }
}

// Headings and legend of the team and special reports.
template <class Sheet>
void EventsHeader(Sheet& s, const Match& match, const Section& section, const QString& kind,
                  bool teamTotal)
{
    s.titleFont();
    s.text(0, 0, Title(match, section.award, kind));
    s.headingFont();
    s.text(80, 1, s.pageStamp(QStringLiteral("   Page ")));
    s.text(0, 3, QStringLiteral("Rank:"));
    s.text(7, 3, QStringLiteral("County:"));
    s.text(22, 3, QStringLiteral("Id:"));
    s.text(29, 3, QStringLiteral("Name:"));
    QStringList legend;
    for (qsizetype i = 1; i <= section.eventNames.size(); ++i) {
        // Event i, counted from 1, is headed Ei at column 48 + 4i, the same column EntrantColumns
        // uses for that event's total; E3 sits at 60.
        s.text(48 + 4 * int(i), 3, QStringLiteral("E") + QString::number(i));
        legend << QStringLiteral("E") + QString::number(i) + QStringLiteral(" - ") + section.eventNames[i - 1];
    }
    s.text(90, 3, QStringLiteral("Total:"));
    // The team report's extra Team Total column pushes Bulls from column 100 to 112.
    if (teamTotal)
        s.text(100, 3, QStringLiteral("Team Total:"));
    // Equal totals are ranked by their X counts: print them, so the order of a tie can be read.
    if (section.countsXs) {
        s.text(teamTotal ? 112 : 100, 3, QStringLiteral("Bulls:"));
        s.bodyFont();
        s.text(0, TieLine,
               teamTotal ? QStringLiteral("Equal team totals are ordered by the team's Bulls (X count).")
                         : QStringLiteral("Equal totals are ordered by Bulls (X count)."));
    }
    // Four legend items per line, 30 columns apart.
    Legend(s, legend, {0, 30, 60, 90});
}

template <class Sheet>
void EntrantColumns(Sheet& s, const RankedEntrant& entrant)
{
    s.row(22, entrant.contestId);
    s.row(29, entrant.name);
    // The printed total is summed from the event totals present; an event without a score record
    // leaves its column blank and adds nothing. Totals {95, none, 88} print 95 at 52, 88 at 60 and
    // 183 as the total.
    int sum = 0;
    for (std::size_t i = 0; i < entrant.eventTotals.size(); ++i)
        if (entrant.eventTotals[i]) {
            s.row(48 + 4 * int(i + 1), QString::number(*entrant.eventTotals[i]));
            sum += *entrant.eventTotals[i];
        }
    // Unlike Total, a sum of 0 prints as 0.
    s.row(90, QString::number(sum));
}

template <class Sheet>
void TeamRows(Sheet& s, const Section& section, CountyOrGroupNames& county)
{
    for (const TeamRow& team : std::get<std::vector<TeamRow>>(section.rows)) {
        StartUnit(s, team.code);
        // Rank, county, team total and X total go on the first entrant's line only; a team with no
        // entrants prints no line.
        bool first = true;
        for (const RankedEntrant& entrant : team.entrants) {
            s.nextRow(first ? 2 : 1); // a blank line before each team
            if (first) {
                s.row(0, QString::number(team.rank));
                s.row(7, s.fitted(county.name(team.code), 15));
                // A zero team total still prints as 0, while a zero X total is left blank.
                s.row(100, QString::number(team.total));
                if (section.countsXs)
                    s.row(112, Total(team.xTotal));
                first = false;
            }
            EntrantColumns(s, entrant);
        }
    }
}

template <class Sheet>
void SpecialRows(Sheet& s, const Section& section, CountyOrGroupNames& county)
{
    for (const SpecialRow& row : std::get<std::vector<SpecialRow>>(section.rows)) {
        StartUnit(s, row.entrant.code);
        s.nextRow();
        s.row(0, QString::number(row.rank));
        // County is fitted to width 15 on every row; CountyOrGroupNames still looks each code up
        // only once.
        s.row(7, s.fitted(county.name(row.entrant.code), 15));
        EntrantColumns(s, row.entrant);
        // Column 100, where the special header puts Bulls since it has no Team Total column.
        if (section.countsXs)
            s.row(100, Total(row.entrant.xTotal));
    }
}

// The award is read into the section first; an unreadable key or one of another type returns it
// empty, so such keys are skipped by every caller.
Section Ranked(MatchRecords& records, int awardType, const QString& key)
{
    Section section;
    if (!ReadAward(records.data(), key, section.award) || section.award.type != awardType)
        return section;
    const Award& award = section.award;
    switch (awardType) {
    case IndividualAward:
        // An individual award ranks its first event; with no events a default ScoringEvent is
        // used.
        section.event = award.events.isEmpty() ? ScoringEvent() : records.event(award.events.first());
        section.rows = RankIndividualAward(records, award);
        break;
    case TeamTypeAward:
        section.rows = RankTeamAward(records, award);
        break;
    case SpecialAward:
        section.rows = RankSpecialAward(records, award);
        break;
    }
    // Every award collects its event names; countsXs is set only for team and special awards,
    // whose Bulls column appears when any of their events counts X's, while individual awards use
    // their one event's flag.
    for (const QString& code : award.events) {
        const ScoringEvent& event = records.event(code);
        section.eventNames << event.name;
        if (awardType != IndividualAward && event.countsXs)
            section.countsXs = true;
    }
    return section;
}

template <class Sheet>
void SectionHeader(Sheet& s, const Match& match, const Section& section, int awardType)
{
    // Any type other than individual or team takes the special layout; callers reach this only
    // with a non-empty section, which Ranked filled for its own type.
    switch (awardType) {
    case IndividualAward:
        IndividualHeader(s, match, section);
        break;
    case TeamTypeAward:
        EventsHeader(s, match, section, QStringLiteral("Team Award..."), true);
        break;
    default:
        EventsHeader(s, match, section, QStringLiteral("Special Award..."), false);
        break;
    }
}

template <class Sheet>
void SectionRows(Sheet& s, const Section& section, int awardType, CountyOrGroupNames& county)
{
    switch (awardType) {
    case IndividualAward:
        IndividualRows(s, section, county);
        break;
    case TeamTypeAward:
        TeamRows(s, section, county);
        break;
    default:
        SpecialRows(s, section, county);
        break;
    }
}

// The line the report's headings stand on.
constexpr int HeadingsLine = 3;

} // namespace

namespace {

std::vector<output::ResultTable> ResultTables(MatchRecords& records, const Match& match, int awardType,
                                              const QStringList& awardKeys, bool supportDataPresent)
{
    core::DataMaster& data = records.data();
    std::vector<output::ResultTable> tables;
    // County column names follow supportDataPresent, as in the printed report, while `names` below
    // always tries county records.
    CountyOrGroupNames county(data, supportDataPresent);
    // A packet goes to the county or group by its name, with or without the member lists.
    CountyOrGroupNames names(data, true);
    // Falls back to the trimmed code when no name is found, so a unit never goes out under an
    // empty name.
    const auto countyName = [&names](const QString& code) {
        const QString name = names.name(code).trimmed();
        return name.isEmpty() ? code.trimmed() : name;
    };
    // Awards are taken in key order; each one that ranks anyone gets its own recorder and a table
    // titled with the award title.
    for (const QString& key : awardKeys) {
        const Section section = Ranked(records, awardType, key);
        if (section.empty())
            continue;
        output::SheetRecorder recorder(HeadingsLine, countyName);
        SectionHeader(recorder, match, section, awardType);
        SectionRows(recorder, section, awardType, county);
        tables.push_back(recorder.table(section.award.title));
    }
    return tables;
}

} // namespace

std::vector<output::ResultTable> AwardResultTables(core::DataMaster& data, const Match& match, int awardType,
                                                   const QStringList& awardKeys, bool supportDataPresent)
{
    // One MatchRecords serves all selected awards, so each entrant and score record is read once.
    MatchRecords records(data, match.key);
    return ResultTables(records, match, awardType, awardKeys, supportDataPresent);
}

output::ResultsDocument MatchResults(core::DataMaster& data, const Match& match, bool supportDataPresent,
                                     const std::function<bool(int done, int count)>& step)
{
    output::ResultsDocument document;
    document.code = match.key;
    document.title = match.title;
    document.date = match.date;
    document.nameOrder = output::NameOrder::LastFirst;
    // Every award is listed first, individual through special, so `step` can be told the total
    // count before any ranking starts.
    std::vector<std::pair<int, QString>> awards;
    for (int type = IndividualAward; type <= SpecialAward; ++type)
        for (const QString& line : AwardLines(data, match.key, type))
            awards.emplace_back(type, ParseAwardLine(line).key);
    // Shared across every award of the document, so records are read once for the whole publishing
    // run.
    MatchRecords records(data, match.key);
    int done = 0;
    for (const auto& [type, key] : awards) {
        // Called with the awards done so far, e.g. 0 of 5 before the first; false drops every
        // table collected and returns an empty document.
        if (step && !step(done, int(awards.size())))
            return output::ResultsDocument();
        ++done;
        // A single key gives at most one table; an award that ranks no one adds nothing.
        for (output::ResultTable& table : ResultTables(records, match, type, {key}, supportDataPresent))
            document.tables.push_back(std::move(table));
    }
    return document;
}

bool PrintAwardResults(core::DataMaster& data, const Match& match, int awardType, const QStringList& awardKeys,
                       bool supportDataPresent)
{
    const QString file = AwardReportFile(awardType);
    // One MatchRecords for all selected awards, as in AwardResultTables.
    MatchRecords records(data, match.key);
    std::vector<Section> sections;
    for (const QString& key : awardKeys) {
        Section section = Ranked(records, awardType, key);
        if (!section.empty())
            sections.push_back(std::move(section));
    }
    // An unknown award type or no ranked award shows the information message before the sheet is
    // created.
    if (file.isEmpty() || sections.empty()) {
        platform::Dialogs::information(NoAwardResultsMessage());
        return false;
    }

    CountyOrGroupNames county(data, supportDataPresent);
    output::PdfSheet sheet(file);
    // The header callback draws the section this points at; it is moved to each section before
    // that section's first page is started.
    const Section* current = &sections.front();
    const std::function<void(output::PdfSheet&)> header = [&](output::PdfSheet& s) {
        SectionHeader(s, match, *current, awardType);
    };
    int firstStart = FirstPageStart;
    int laterStart = LaterPageStart;
    if (awardType == IndividualAward)
        firstStart = laterStart = 4;

    for (const Section& section : sections) {
        current = &section;
        // Each award numbers its pages from 1; its later pages start a line lower.
        sheet.setHeader(header, firstStart);
        // Only the first section begins the sheet; a failed begin returns false with nothing
        // written. Each later section starts on a fresh page.
        if (&section == &sections.front()) {
            if (!sheet.begin())
                return false;
        } else {
            sheet.newPage(1);
        }
        // Switched after the section's first page is open, so only its overflow pages use the
        // later start line.
        sheet.setHeader(header, laterStart);
        SectionRows(sheet, section, awardType, county);
        // Each award ends with its own footer before the next one starts.
        sheet.footer();
    }
    return sheet.finish();
}

bool PrintMissingScores(core::DataMaster& data, const Match& match, const QStringList& eventCodes,
                        bool supportDataPresent)
{
    struct EventSection
    {
        QString eventName;
        std::vector<MissingScore> missing;
    };
    std::vector<EventSection> sections;
    for (const QString& code : eventCodes) {
        EventSection section;
        // Events are ranked one by one; an event with nothing missing takes no section.
        section.missing = MissingScores(data, match.key, code);
        if (section.missing.empty())
            continue;
        // When the event record is not found the section prints with an empty event name.
        section.eventName = data.FindRecord(core::Even, code) ? data.ReadField(core::Even, EvenField::Name) : QString();
        sections.push_back(std::move(section));
    }
    if (sections.empty()) {
        platform::Dialogs::information(NoMissingScoresMessage());
        return false;
    }

    CountyOrGroupNames county(data, supportDataPresent);
    output::PdfSheet sheet(EventContestantFile());
    // The header callback reads the event name through this pointer, moved to each section before
    // its page is started.
    const EventSection* current = &sections.front();
    sheet.setHeader(
        [&](output::PdfSheet& s) {
            s.titleFont();
            s.text(0, 0, QStringLiteral("Marvolen - ") + match.title + QStringLiteral(" - Event [") +
                             current->eventName + QStringLiteral("] Missing Score List..."));
            s.headingFont();
            s.text(80, 1, s.pageStamp(QStringLiteral("  Page ")));
            s.text(0, 3, QStringLiteral("Id:"));
            s.text(10, 3, QStringLiteral("Name:"));
            s.text(35, 3, QStringLiteral("County:"));
        },
        4);
    for (const EventSection& section : sections) {
        current = &section;
        // Only events with missing scores take a page, so no page is left empty.
        if (&section == &sections.front()) {
            if (!sheet.begin())
                return false;
        } else {
            sheet.newPage(1);
        }
        for (const MissingScore& row : section.missing) {
            sheet.nextRow();
            sheet.row(0, row.contestId);
            sheet.row(10, row.name);
            // The county is printed as looked up, without fitting it to the column.
            sheet.row(35, county.name(row.code));
        }
    }
    return sheet.finish();
}

} // namespace shooting
