#pragma once

#include <QString>
#include <QStringList>

namespace core {
class DataMaster;
}

namespace shooting {

struct Match;

// The lists that document how a match is set up, written to the team list file
// (C:\hwk\Marvolen\TTL.pdf, the score sheet's file) and opened in the viewer once complete.
// Each is false when the file could not be written (the message naming it has been shown).
QString TeamListFile();

// Every team type of the match with its events and allowable levels.
bool PrintTeamTypeList(core::DataMaster& data, const Match& match);

// Which list the county selection produces.
enum ListReport { ContestantEventReport = 1, TeamInformationReport = 2 };

// A county or group code is chosen when it equals one of `codes`, in any letter case.
bool IsChosenCode(const QString& code, const QStringList& codes);

// Every entrant of the match from a chosen county or group with its events.
bool PrintContestantEventList(core::DataMaster& data, const Match& match, const QStringList& codes,
                              bool supportDataPresent);

// Every team of the match of a chosen county or group with its members.
bool PrintTeamInformation(core::DataMaster& data, const Match& match, const QStringList& codes,
                          bool supportDataPresent);

} // namespace shooting
