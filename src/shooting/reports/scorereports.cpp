/*
 * Writes two PDF reports: one entrant's score sheet from a ready-filled ScoreSheet, and an event's
 * contestant list read from the entrant, county and score records. Both follow the same order on
 * an output::PdfSheet. The header callback and its line count are set first, then begin, then the
 * rows, then footer and finish, whose result is returned. The list takes the event's scored fields
 * from ReadEventScores once, then reuses them for every entrant's totals.
 */
#include "shooting/reports/scorereports.h"

#include "core/datamaster.h"
#include "output/pdfsheet.h"
#include "shooting/fields.h"
#include "shooting/reports/codenames.h"
#include "shooting/rules.h"

namespace shooting {

QString ScoreSheetFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\TTL.pdf");
}

QString EventContestantFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\ECL.pdf");
}

bool PrintScoreSheet(const ScoreSheet& score)
{
    output::PdfSheet sheet(ScoreSheetFile());
    // The lambda captures `score` by reference, which holds because the sheet never outlives this
    // call.
    sheet.setHeader(
        [&score](output::PdfSheet& s) {
            s.titleFont();
            s.text(0, 0, QStringLiteral("Marvolen Contestant Event [") + score.eventName + QStringLiteral("] Scores for..."));
            s.text(0, 2, score.entrantName);
            s.text(30, 2, score.countyName);
            s.headingFont();
            s.text(0, 4, QStringLiteral("Score Name:"));
            s.text(20, 4, QStringLiteral("Score:"));
            s.text(30, 4, QStringLiteral("Bulls:"));
        },
        5);
    // When begin fails nothing is written and false is returned, before any row.
    if (!sheet.begin())
        return false;
    for (const ScoreSheetRow& row : score.rows) {
        sheet.nextRow();
        sheet.row(0, row.name);
        sheet.row(20, row.score);
        sheet.row(30, row.xCount);
    }
    sheet.nextRow(2);
    sheet.row(0, QStringLiteral("Total:"));
    sheet.row(20, score.totalScore);
    sheet.row(30, score.totalXs);
    sheet.footer();
    return sheet.finish();
}

namespace {
// What the list needs of the event record.
struct EventScores
{
    QString name;
    bool countsXs = false;
    std::vector<int> scored; // score fields with a score name
};

// An empty or unknown event code leaves the name empty, countsXs false and no scored fields, so
// every total the list prints is 0.
EventScores ReadEventScores(core::DataMaster& data, const QString& eventCode)
{
    EventScores event;
    if (eventCode.isEmpty() || !data.FindRecord(core::Even, eventCode))
        return event;
    event.name = data.ReadField(core::Even, EvenField::Name);
    event.countsXs = data.ReadFieldInt(core::Even, EvenField::CountsXs) == 1;
    // Every score the panel shows is counted, also behind a score name left empty.
    for (int n = 1; n <= EvenField::ScoreNameCount; ++n)
        if (!data.ReadField(core::Even, EvenField::scoreName(n)).isEmpty())
            event.scored.push_back(n);
    return event;
}
} // namespace

bool PrintEventContestantList(core::DataMaster& data, const Match& match, const QString& eventCode,
                              bool supportDataPresent, bool withScores)
{
    const EventScores event = ReadEventScores(data, eventCode);
    // The X column needs both scores asked for and an event that counts X's; the header and each
    // row test the same flag, so the columns stay aligned.
    const bool showXs = withScores && event.countsXs;

    output::PdfSheet sheet(EventContestantFile());
    sheet.setHeader(
        [&](output::PdfSheet& s) {
            s.titleFont();
            s.text(0, 0, QStringLiteral("Marvolen - ") + match.title + QStringLiteral(" Event [") + event.name +
                             QStringLiteral("] Contestant List..."));
            s.headingFont();
            s.text(80, 1, s.pageStamp());
            s.text(0, 3, QStringLiteral("Id:"));
            s.text(10, 3, QStringLiteral("Name:"));
            s.text(35, 3, QStringLiteral("County:"));
            if (withScores)
                s.text(55, 3, QStringLiteral("Total Score:"));
            if (showXs)
                s.text(70, 3, QStringLiteral("Total Bulls:"));
        },
        4);
    if (!sheet.begin())
        return false;

    // The numeric form serves the registration test, e.g. "07" gives 7, while the text form builds
    // the score key.
    const int code = eventCode.toInt();
    CountyOrGroupNames counties(data, supportDataPresent);
    // Walks the match's entrants by key prefix, taking each name from the Memb name field.
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Memb, match.key, MembField::Name)) {
        // IsRegisteredForEvent also moves Memb onto this entrant, which the county read below
        // depends on; swapping the two steps would read another record's county.
        if (key.size() != EntrantKeyLength || !IsRegisteredForEvent(data, key, code))
            continue;
        // The contest ID is whatever follows the match key in the entrant key.
        const QString contestId = key.mid(MatchKeyLength);
        const QString county = counties.name(data.ReadField(core::Memb, MembField::CountyOrGroup));
        sheet.nextRow();
        sheet.row(0, contestId);
        sheet.row(10, name);
        sheet.row(35, sheet.fitted(county, 20));
        // An entrant without a score record gets blank score columns rather than 0.
        if (withScores && data.FindRecord(core::Sscs, ScoreKey(match.key, eventCode, contestId))) {
            int total = 0;
            int xs = 0;
            // Only fields with a score name are summed; e.g. fields 1 and 2 holding "48" and "50"
            // give a total of 98.
            for (int n : event.scored) {
                total += ScoreValue(data.ReadField(core::Sscs, SscsField::score(n)));
                if (showXs)
                    xs += ScoreValue(data.ReadField(core::Sscs, SscsField::xCount(n)));
            }
            sheet.row(55, QString::number(total));
            if (showXs)
                sheet.row(70, QString::number(xs));
        }
    }
    sheet.footer();
    return sheet.finish();
}

} // namespace shooting
