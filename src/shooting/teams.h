#pragma once

#include "shooting/rules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

// A team type as stored: the level it competes at (in its key), its events and the entrant
// levels that may be placed on its teams.
struct TeamType
{
    QString key; // 16 characters
    QString name;
    QStringList events; // two-digit codes in the order they were listed
    QString levels;     // allowable level digits
};
// False (and `type` emptied) when there is no such team type.
bool ReadTeamType(core::DataMaster& data, const QString& key, TeamType& type);
// The level a team type competes at: the digit after the match key; 0 when there is none.
int TeamTypeLevel(const QString& teamTypeKey);
// Key, two blanks, name: one line per team type of the match, in key order.
QStringList TeamTypeLines(core::DataMaster& data, const QString& matchKey);
// The events a team type can be given: those the stored match flags with their own code and
// that are defined.
std::vector<Event> TeamTypeEventChoices(core::DataMaster& data, const QString& matchKey);
// Adds the record when missing, then writes name, events and levels.
void SaveTeamType(core::DataMaster& data, const TeamType& type);

// How many positions (a..f) a team of the type has: the most team members any of its events
// allows, at most six; 0 without events.
int TeamPositionCount(core::DataMaster& data, const TeamType& type);
// "Junior (1000)  [7 - 12]": a level with the match's age or grade range as stored.
QString AllowedLevelLine(core::DataMaster& data, const QString& matchKey, int level);

// An entrant as the team screens show it.
struct TeamEntrant
{
    QString contestId; // empty: nobody
    QString name;
    QString line; // possible members: ID, two blanks, age or grade, two blanks, name
};
// Entrants of the match from the county or group (any letter case), at one of the type's
// allowable levels and registered for at least one of its events, in key order.
std::vector<TeamEntrant> PossibleTeamMembers(core::DataMaster& data, const Match& match, const TeamType& type,
                                             const QString& code);
// Positions 1..6 of a stored team; a position whose ID is no entrant of the match is empty.
std::vector<TeamEntrant> StoredTeamPositions(core::DataMaster& data, const QString& matchKey,
                                             const QString& teamKey);

// The teams an entrant is placed on: its non-empty placement fields, in field order. A
// removal leaves a gap, so placements after an empty field count too.
QStringList TeamPlacements(core::DataMaster& data, const QString& entrantKey);
// The question shown before placing an entrant who is on other teams; empty when it is on none.
QString PlacementListQuestion(core::DataMaster& data, const QString& matchKey, const QStringList& placements,
                              bool supportDataPresent);
// Empties the first placement field that names the team; false when none does.
bool RemoveTeamPlacement(core::DataMaster& data, const QString& entrantKey, const QString& teamIdentifier);

// Saving a team: the record with its positions, and the team's identifier in a placement field
// of each entrant on it. An entrant already placed on this team gets no second placement; one
// the team held before and no longer does loses the placement naming it. Saving stops at the
// first entrant whose ten placement fields are all taken: positions before it are stored, it
// and the ones after keep what was stored.
struct TeamSaveResult
{
    int stoppedAt = 0; // position 1..6 where saving stopped; 0: all stored
};
TeamSaveResult SaveTeam(core::DataMaster& data, const QString& matchKey, const QString& teamKey,
                        const QString& typeName, const QString& code, const QStringList& positionIds);

} // namespace shooting
