#pragma once

#include <QString>

#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

struct Match;

// The files the score reports are written to (opened in the viewer once complete).
QString ScoreSheetFile();       // C:\hwk\Marvolen\TTL.pdf
QString EventContestantFile();  // C:\hwk\Marvolen\ECL.pdf

// One entrant's scores in one event as the scoring panel shows them.
struct ScoreSheetRow
{
    QString name;   // the event's score name
    QString score;  // as typed
    QString xCount; // as typed; empty when the event counts no X's
};
struct ScoreSheet
{
    QString entrantName;
    QString countyName;
    QString eventName;
    std::vector<ScoreSheetRow> rows; // one per score name of the event
    QString totalScore;
    QString totalXs;
};

// The score sheet of one entrant. False when the file could not be written (the message
// naming it has been shown).
bool PrintScoreSheet(const ScoreSheet& sheet);

// Every entrant of the match registered for the event, in contest ID order, with the county
// name when support data is present and, with scores, the score and X totals of those who have
// a score record. False when the file could not be written (the message has been shown).
bool PrintEventContestantList(core::DataMaster& data, const Match& match, const QString& eventCode,
                              bool supportDataPresent, bool withScores);

} // namespace shooting
