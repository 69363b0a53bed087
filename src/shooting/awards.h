#pragma once

#include "shooting/rules.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

// Awards of a match (Ssaw): individual awards per event and level and team type awards per
// team type are made by the program, special awards by the user.
constexpr int MaxAwardSerial = 99;

// What opening the awards screen lists after the automatic awards were made anew.
struct AwardLists
{
    QStringList individual; // event name + "  (" + level word + ")"
    QStringList teamType;   // team type names
    QStringList special;    // award key, two blanks, title
    int highestSpecialSerial = 0;
    // Event/level pairs and team types beyond the 99 awards a type can hold: not made.
    int individualNotMade = 0;
    int teamTypeNotMade = 0;
};

// Writes one individual award per event of the match (01..40 with an event record) and level
// of the match that has an entrant (registered for the event or scored in it), and one team
// type award per team type, numbering each type from 01. Automatic
// awards left from an earlier run beyond the new numbers are removed, so no award names an
// event, level or team type the match no longer holds. Special awards stay as they are.
AwardLists RegenerateAwards(core::DataMaster& data, const Match& match);

// The message when a match has more event/level pairs or team types than awards can hold.
QString AwardsFullMessage(int individualNotMade, int teamTypeNotMade);

// Key, two blanks, title of each special award of the match, in key order.
QStringList SpecialAwardLines(core::DataMaster& data, const QString& matchKey);
int HighestSpecialSerial(core::DataMaster& data, const QString& matchKey);

// A special award as the awards screen edits it.
struct SpecialAwardDefinition
{
    QString key; // empty: a new award
    QString title;
    QStringList events; // two-digit codes
    QString levels;     // level digits
};
// False (and `award` emptied) when the key is no special award.
bool ReadSpecialAward(core::DataMaster& data, const QString& key, SpecialAwardDefinition& award);
// Overwrites the award when its key is stored, else adds one numbered above the highest
// special award of the match. Levels are stored in ascending order. No key (nothing written)
// when all 99 special award numbers are taken.
std::optional<QString> SaveSpecialAward(core::DataMaster& data, const QString& matchKey,
                                        const SpecialAwardDefinition& award);
QString SpecialAwardsFullMessage();
void DeleteSpecialAward(core::DataMaster& data, const QString& key);

// The results screen's list of the match's awards of one type (1..3), in key order: award
// key, three blanks, type, three blanks, title.
QStringList AwardLines(core::DataMaster& data, const QString& matchKey, int type);
// What a line of that list selects.
struct SelectedAward
{
    QString key;
    int type = 0;
};
SelectedAward ParseAwardLine(const QString& line);

} // namespace shooting
