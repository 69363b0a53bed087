#pragma once

#include "shooting/identifiers.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

// The current match as the shooting screen keeps it after the match was selected.
struct Match
{
    QString key; // empty: none
    QString title;
    QString date;
    QString location;
    std::array<bool, LevelCount + 1> levels{};       // by level 1..6
    std::array<bool, MatchEventCount + 1> events{};  // by event code 1..40
    bool useAge = false;
    int participantType = NoParticipantType;
    std::array<int, LevelCount + 1> minimum{};       // age or grade range by level 1..6
    std::array<int, LevelCount + 1> maximum{};

    void clear() { *this = Match(); }
};
// Reads a match from Matc; false (and `match` cleared) when it has no record.
bool ReadMatch(core::DataMaster& data, const QString& key, Match& match);

// A key is one of the match's records when its first ten characters are the match key, in
// any letter case.
bool BelongsToMatch(const QString& key, const QString& matchKey);

// Event code 1..40 is part of the match as stored in Matc.
bool MatchEventFlag(core::DataMaster& data, const QString& matchKey, int code);

// The entrant (Memb key) is registered for event code 1..40.
bool IsRegisteredForEvent(core::DataMaster& data, const QString& entrantKey, int code);

// The non-empty score names of an event; 0 when there is no such event.
int ScoreCount(core::DataMaster& data, const QString& eventCode);
// A stored score or X count as every total reads it: anything but plain digits ("9x") is 0.
int ScoreValue(const QString& text);

// Every record of `table` that belongs to the match, however many there are.
void DeleteMatchRecords(core::DataMaster& data, int table, const QString& matchKey);
// The match with its team types, teams, entrants, translations, awards and scores, in that
// order, the Matc record last. Events, groups, members and counties stay.
void DeleteMatch(core::DataMaster& data, const QString& matchKey);
// One entrant of a match: its Memb record, the translation of its member and its scores.
void DeleteEntrant(core::DataMaster& data, const QString& matchKey, const QString& contestId,
                   const QString& memberKey);

// The contest ID of a member in the match: the one its translation holds (whatever level was
// chosen now), else a new one for `level`, with the entrant and translation records added when
// missing. No ID and nothing written when the level has no free ID left.
std::optional<QString> AssignContestId(core::DataMaster& data, const QString& matchKey, const QString& memberKey,
                                       int level);

// What a match holds, looked up by its key as a prefix.
struct MatchPresence
{
    bool teamTypes = false;
    bool entrants = false;
    bool teams = false;
    bool scores = false;
};
MatchPresence ReadMatchPresence(core::DataMaster& data, const QString& matchKey);
// The menu items a selected match opens.
struct MatchMenus
{
    bool defineTeamTypes = false;
    bool fillTeams = false;
    bool contestantEntry = false;
    bool awardsAndScoring = false;
    bool results = false;
};
MatchMenus MenusFor(int participantType, const MatchPresence& presence);
// What a closed item still needs, in the words its tip shows; empty when the item is open.
// The menus above open exactly when these are empty.
struct MatchMenuNeeds
{
    QString defineTeamTypes;
    QString fillTeams;
    QString contestantEntry;
    QString awardsAndScoring;
    QString results;
};
MatchMenuNeeds MenuNeedsFor(int participantType, const MatchPresence& presence);
// Every match item needs a match first.
QString NoMatchNeed();

// "Set Age/Grade Defaults": the minimum and maximum of level 1..6 by age or by grade.
std::pair<int, int> AgeGradeDefault(bool useAge, int level);

// The first match (key order) that still uses the event or the group: the event flagged in it,
// or a member of the group entered in it. Empty when none does.
QString MatchUsingEvent(core::DataMaster& data, const QString& eventCode);
QString MatchUsingGroup(core::DataMaster& data, const QString& groupCode);

// The level name of a level digit is LevelText (identifiers.h).

// Events a match can offer: codes 01..40 in code order. Codes above 40 have no flag in a match
// or an entrant record and are never offered.
struct Event
{
    int code = 0;
    QString name;
};
std::vector<Event> OfferedEvents(core::DataMaster& data);
// The offered events flagged in the match.
std::vector<Event> MatchEvents(core::DataMaster& data, const Match& match);
// Code, two blanks, name: how event lists show an event.
QString EventLine(const Event& event);

// The level test of a 4-H member for level 1..7: its age or grade (by the match's basis) within
// the match's range for the level, bounds included; level 7 always passes.
bool PassesLevelTest(const Match& match, int level, const QString& age, const QString& grade);
// The level test of a group member: without support data its stored level must be the level;
// with support data its age or grade is tested as a 4-H member's, and when the member has
// none of the two the match compares, its stored level decides again.
bool GroupMemberPassesLevelTest(const Match& match, int level, const QString& age, const QString& grade,
                                int storedLevel, bool supportDataPresent);

} // namespace shooting
