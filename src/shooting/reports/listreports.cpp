/*
 * Prints a match's list reports to the file shared with the score sheet: team types with their
 * events and levels, contestants with their registered events, and teams with their members. Each
 * report sets its header through listHeader before begin, then writes one block of lines per
 * record and ends with footer and finish. EventNames and CountyOrGroupNames look each code up at
 * most once per report, and contestants and teams are filtered by county or group code through
 * IsChosenCode.
 */
#include "shooting/reports/listreports.h"

#include "core/datamaster.h"
#include "output/pdfsheet.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/reports/codenames.h"
#include "shooting/reports/scorereports.h"
#include "shooting/rules.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

namespace shooting {

namespace {

const QString PageLabel = QStringLiteral("   Page ");

// The title on line 0 and the page stamp beside it, then the headings on line 2.
void listHeader(output::PdfSheet& s, const QString& title, const std::vector<std::pair<int, QString>>& headings)
{
    s.titleFont();
    s.text(0, 0, title);
    s.headingFont();
    s.text(80, 0, s.pageStamp(PageLabel));
    for (const auto& [column, heading] : headings)
        s.text(column, 2, heading);
}

// Event names by two-digit code, looked up once each.
class EventNames
{
public:
    explicit EventNames(core::DataMaster& data) : m_data(data) {}
    // None when there is no such event.
    std::optional<QString> name(const QString& code)
    {
        // Missing events are cached as none, so an unknown code is read once and its callers can
        // skip or blank it.
        auto known = m_names.constFind(code);
        if (known == m_names.constEnd()) {
            std::optional<QString> found;
            if (m_data.FindRecord(core::Even, code))
                found = m_data.ReadField(core::Even, EvenField::Name);
            known = m_names.insert(code, found);
        }
        return *known;
    }

private:
    core::DataMaster& m_data;
    QHash<QString, std::optional<QString>> m_names;
};

} // namespace

QString TeamListFile()
{
    return ScoreSheetFile();
}

bool IsChosenCode(const QString& code, const QStringList& codes)
{
    // Case-insensitive; an empty code never matches, even against an empty entry in the list.
    return !code.isEmpty() && codes.contains(code, Qt::CaseInsensitive);
}

bool PrintTeamTypeList(core::DataMaster& data, const Match& match)
{
    struct Type
    {
        QString key, name, events, levels;
    };
    std::vector<Type> types;
    // Team types are the records keyed by the match key plus a team-type part of full key length;
    // an empty match key lists none. Only names come from this read.
    for (const auto& [key, name] : data.ReadFieldByPrefix(core::Sstt, match.key, SsttField::Name))
        if (!match.key.isEmpty() && key.size() == TeamTypeKeyLength)
            types.push_back({key, name, {}, {}});
    // A second pass reads each type's packed event codes and level digits.
    for (Type& type : types) {
        data.FindRecord(core::Sstt, type.key);
        type.events = data.ReadField(core::Sstt, SsttField::EventCodes);
        type.levels = data.ReadField(core::Sstt, SsttField::AllowedLevels);
    }

    output::PdfSheet sheet(TeamListFile());
    sheet.setHeader(
        [&match](output::PdfSheet& s) {
            listHeader(s, QStringLiteral("Marvolen - ") + match.title + QStringLiteral(" - Team Type List..."),
                       {{0, QStringLiteral("Team Type Key:")},
                        {22, QStringLiteral("Name:")},
                        {50, QStringLiteral("Events List:")},
                        {85, QStringLiteral("Contestant Level:")}});
        },
        3);
    if (!sheet.begin())
        return false;
    EventNames events(data);
    for (const Type& type : types) {
        sheet.nextRow();
        sheet.headingFont();
        sheet.row(0, type.key);
        sheet.bodyFont();
        sheet.row(22, type.name);
        // Event codes are packed back to back, EventCodeLength characters each, and a trailing
        // partial code is dropped. A type takes as many lines as the longer of its events and
        // level digits: 3 events and 2 levels take 3 lines, the third with no level.
        const int eventCount = int(type.events.size()) / EventCodeLength;
        const int lines = std::max(eventCount, int(type.levels.size()));
        for (int k = 0; k < lines; ++k) {
            if (k < eventCount)
                sheet.row(50, events.name(type.events.mid(k * EventCodeLength, EventCodeLength)).value_or(QString()));
            if (k < type.levels.size())
                sheet.row(85, LevelText(QString(type.levels.at(k)).toInt()));
            sheet.nextRow();
        }
    }
    sheet.footer();
    return sheet.finish();
}

bool PrintContestantEventList(core::DataMaster& data, const Match& match, const QStringList& codes,
                              bool supportDataPresent)
{
    output::PdfSheet sheet(TeamListFile());
    sheet.setHeader(
        [&match](output::PdfSheet& s) {
            listHeader(s, QStringLiteral("Marvolen - ") + match.title + QStringLiteral(" - Contestant/Event List..."),
                       {{0, QStringLiteral("Match Id:")},
                        {12, QStringLiteral("Name:")},
                        {34, QStringLiteral("County:")},
                        {50, QStringLiteral("Age/Grd:")},
                        {61, QStringLiteral("Level:")},
                        {80, QStringLiteral("Events:")}});
        },
        3);
    if (!sheet.begin())
        return false;

    EventNames events(data);
    CountyOrGroupNames counties(data, supportDataPresent);
    QStringList keys;
    // Entrants are the records whose key is the match key plus a contest ID at full entrant-key
    // length; an empty match key lists none.
    if (!match.key.isEmpty())
        for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Memb, match.key, MembField::Key))
            if (key.size() == EntrantKeyLength)
                keys << key;
    for (const QString& key : std::as_const(keys)) {
        if (!data.FindRecord(core::Memb, key))
            continue;
        const QString code = data.ReadField(core::Memb, MembField::CountyOrGroup);
        if (!IsChosenCode(code, codes))
            continue;
        const QString name = data.ReadField(core::Memb, MembField::Name);
        const QString ageGrade =
            data.ReadField(core::Memb, MembField::Age) + QLatin1Char('/') + data.ReadField(core::Memb, MembField::Grade);
        QStringList eventCodes;
        // Each of the MatchEventCount slots holds an event code or is empty or "0" for none; a
        // one-digit code is padded to two, so "7" becomes "07".
        for (int c = 1; c <= MatchEventCount; ++c) {
            const QString value = data.ReadField(core::Memb, MembField::eventRegistered(c));
            if (!value.isEmpty() && value != QLatin1String("0"))
                eventCodes << (value.size() == 1 ? QLatin1Char('0') + value : value);
        }
        // The contest ID is what follows the match key in the entrant key; its level is derived
        // from it below.
        const QString contestId = key.mid(MatchKeyLength);

        sheet.nextRow();
        sheet.headingFont();
        sheet.row(0, contestId);
        sheet.bodyFont();
        sheet.row(12, name);
        sheet.row(34, sheet.fitted(counties.name(code), 16));
        sheet.row(50, ageGrade);
        sheet.row(61, LevelText(ContestIdLevel(contestId)));
        // One line per known event; an unknown code is skipped without using a line.
        for (const QString& eventCode : std::as_const(eventCodes)) {
            const std::optional<QString> eventName = events.name(eventCode);
            if (!eventName)
                continue;
            sheet.row(80, *eventName);
            sheet.nextRow();
        }
    }
    sheet.footer();
    return sheet.finish();
}

bool PrintTeamInformation(core::DataMaster& data, const Match& match, const QStringList& codes,
                          bool supportDataPresent)
{
    output::PdfSheet sheet(TeamListFile());
    sheet.setHeader(
        [&match](output::PdfSheet& s) {
            listHeader(s, QStringLiteral("Marvolen - ") + match.title + QStringLiteral(" - Team Information..."),
                       {{0, QStringLiteral("Team:")},
                        {13, QStringLiteral("Name:")},
                        {52, QStringLiteral("County:")},
                        {68, QStringLiteral("Contestants:")}});
        },
        3);
    if (!sheet.begin())
        return false;

    CountyOrGroupNames counties(data, supportDataPresent);
    QStringList keys;
    if (!match.key.isEmpty())
        for (const auto& [key, unused] : data.ReadFieldByPrefix(core::Sstm, match.key, SstmField::Key))
            if (key.size() == TeamKeyLength && IsChosenCode(key.mid(TeamTypeKeyLength), codes))
                keys << key;
    for (const QString& key : std::as_const(keys)) {
        if (!data.FindRecord(core::Sstm, key))
            continue;
        const QString typeName = data.ReadField(core::Sstm, SstmField::TeamTypeName);
        const QString county = counties.name(data.ReadField(core::Sstm, SstmField::CountyOrGroup));
        std::array<QString, SstmField::PositionCount> ids;
        // Every member position is read first, then printed below.
        for (int p = 1; p <= SstmField::PositionCount; ++p)
            ids[std::size_t(p - 1)] = data.ReadField(core::Sstm, SstmField::memberContestId(p));

        sheet.nextRow();
        sheet.headingFont();
        sheet.row(0, TeamIdentifier(key));
        sheet.bodyFont();
        sheet.row(13, typeName);
        sheet.row(52, sheet.fitted(county, 16));
        for (const QString& id : ids) {
            // Empty positions and IDs without an entrant record are skipped, so a team may list
            // fewer names than positions.
            if (id.isEmpty() || !data.FindRecord(core::Memb, EntrantKey(match.key, id)))
                continue;
            sheet.row(68, data.ReadField(core::Memb, MembField::Name));
            sheet.nextRow();
        }
    }
    sheet.footer();
    return sheet.finish();
}

} // namespace shooting
