/*
 * Sets up a match whose events, entrants, scores, teams and awards go straight into the tables
 * through the data object inherited from ShootingFixture, with no screens in between. The
 * constructor gives the match only its key and title; everything else comes from what each test
 * writes. Every helper keys its records from matchKey, so all of them belong to the one match.
 * Each helper writes its extra fields right after add or AddRecord, since the following WriteField
 * calls name no key and rely on the new record being the current one. clear empties the tables,
 * dialogs and shell-open record between cases and removes the report files passed to it.
 */
#pragma once

// A match with events, entrants, teams, scores and awards written straight into the tables, for
// the ranking and award report tests.

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "platform/files.h"
#include "platform/shellopen.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace awardtest {

using namespace shooting;

// Tests import this name, and every record written by the helpers below is keyed from it.
inline const QString matchKey = QStringLiteral("SS12080601");

struct AwardFixture : shootingtest::ShootingFixture
{
    AwardFixture()
    {
        match.key = matchKey;
        match.title = QStringLiteral("State Match");
    }
    void clear(const QStringList& files = {})
    {
        // Every table numbered from Even to Gids is emptied; counties are emptied on their own
        // after the loop.
        for (int table = core::Even; table <= core::Gids; ++table)
            data.DeleteAllRecords(table, false);
        data.DeleteAllRecords(core::Scou, false);
        env.dialogs.clear();
        platform::ShellOpen::clearRecorded();
        // Only files that exist are removed, so a case that wrote no report leaves nothing behind
        // to fail on.
        for (const QString& file : files)
            if (platform::Files::exists(file))
                platform::Files::remove(file);
    }
    // An event with the named scores; "scores considered" for team awards.
    void event(const QString& code, const QString& name, const QStringList& scoreNames, bool countsXs,
               int considered = 3)
    {
        // Fields are stored as text: the X flag as "1" or "0", the scores considered in decimal.
        add(core::Even, code,
            {{EvenField::Name, name},
             {EvenField::CountsXs, countsXs ? QStringLiteral("1") : QStringLiteral("0")},
             {EvenField::ScoresConsidered, QString::number(considered)}});
        // Score names are numbered from 1, so the first name given goes to scoreName(1).
        for (int n = 1; n <= scoreNames.size(); ++n)
            data.WriteField(core::Even, EvenField::scoreName(n), scoreNames.at(n - 1));
    }
    void entrant(const QString& contestId, const QString& name, const QString& code, std::initializer_list<int> events)
    {
        // The entrant key combines matchKey with the contest ID; each number n in events writes
        // EventCode(n) into eventRegistered(n).
        add(core::Memb, EntrantKey(matchKey, contestId), {{MembField::Name, name}, {MembField::CountyOrGroup, code}});
        for (int event : events)
            data.WriteField(core::Memb, MembField::eventRegistered(event), EventCode(event));
    }
    void scores(const QString& eventCode, const QString& contestId, const QStringList& scores,
                const QStringList& xs = {})
    {
        // One score record per event and entrant; scores and X counts fill numbered fields from 1,
        // and an X list shorter than the scores leaves the remaining X fields unwritten.
        data.AddRecord(core::Sscs, ScoreKey(matchKey, eventCode, contestId));
        for (int n = 1; n <= scores.size(); ++n)
            data.WriteField(core::Sscs, SscsField::score(n), scores.at(n - 1));
        for (int n = 1; n <= xs.size(); ++n)
            data.WriteField(core::Sscs, SscsField::xCount(n), xs.at(n - 1));
    }
    // Team type part "100001": the first Junior team type.
    void team(const QString& code, const QStringList& contestIds, const QString& part = QStringLiteral("100001"))
    {
        // The team key is matchKey, then the type part, then the code: "SS12080601" + "100001" +
        // "ABC". Members fill numbered slots from 1 in the order given.
        add(core::Sstm, matchKey + part + code, {{SstmField::CountyOrGroup, code}});
        for (int p = 1; p <= contestIds.size(); ++p)
            data.WriteField(core::Sstm, SstmField::memberContestId(p), contestIds.at(p - 1));
    }
    QString award(int type, int serial, const QString& title, const QString& events, const QString& levels,
                  const QString& part = QStringLiteral("100001"))
    {
        // The key comes from matchKey, type and serial; only a team type award also stores the
        // part, so part has no effect for other types.
        const QString key = AwardKey(matchKey, type, serial);
        add(core::Ssaw, key,
            {{SsawField::Type, QString::number(type)},
             {SsawField::Title, title},
             {SsawField::EventCodes, events},
             {SsawField::Levels, levels}});
        if (type == TeamTypeAward)
            data.WriteField(core::Ssaw, SsawField::TeamTypePart, part);
        // Tests keep the returned key to pass to the print calls.
        return key;
    }
    // An entrant's CountyOrGroup code can name either a county or a group, which
    // groupsStandWhereCountiesDo relies on.
    void county(const QString& code, const QString& name) { add(core::Scou, code, {{core::ScouField::Name, name}}); }
    void group(const QString& code, const QString& name) { add(core::Grou, code, {{GrouField::Name, name}}); }
};

} // namespace awardtest
