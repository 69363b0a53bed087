#pragma once

#include "output/publish/resulttable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

struct Match;

// The files the award reports are written to (opened in the viewer once complete).
QString IndividualAwardFile(); // C:\hwk\Marvolen\IAR.pdf
QString TeamAwardFile();       // C:\hwk\Marvolen\TAR.pdf
QString SpecialAwardFile();    // C:\hwk\Marvolen\SAR.pdf
QString AwardReportFile(int awardType); // one of the three by AwardType; empty for another type
// The missing score list shares its file with the event contestant list (ECL.pdf).

// The report of one award type over the selected awards (keys in list order): one section per
// award that ranks anyone, each numbering its pages from 1. True when the file was written and
// opened. When no selected award ranks anyone nothing is written: the information
// NoAwardResultsMessage() is shown and the result is false; a file that cannot be written
// gives its own message and false.
bool PrintAwardResults(core::DataMaster& data, const Match& match, int awardType, const QStringList& awardKeys,
                       bool supportDataPresent);
QString NoAwardResultsMessage();

// The tables of the selected awards as their report prints them, one per award that ranks anyone.
std::vector<output::ResultTable> AwardResultTables(core::DataMaster& data, const Match& match, int awardType,
                                                   const QStringList& awardKeys, bool supportDataPresent);
// Every award of the match (individual, team type, special, each in key order), for publishing.
// `step` is called before each award with the number done and the count; false stops (an empty
// document).
output::ResultsDocument MatchResults(core::DataMaster& data, const Match& match, bool supportDataPresent,
                                     const std::function<bool(int done, int count)>& step = {});

// The missing score list over the selected events (codes in list order): one section per event
// with an entrant lacking a score. When every entrant has scores nothing is written: the
// information NoMissingScoresMessage() is shown and the result is false.
bool PrintMissingScores(core::DataMaster& data, const Match& match, const QStringList& eventCodes,
                        bool supportDataPresent);
QString NoMissingScoresMessage();

} // namespace shooting
