#pragma once

#include "shooting/fields.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

// Texts of score 1..12 (or their X counts) at index n - 1, as typed.
using ScoreTexts = std::array<QString, SscsField::ScoreCount>;

// What scoring needs of an event.
struct ScoringEvent
{
    QString code; // empty: no such event
    QString name;
    bool countsXs = false;
    int maximum = 0; // event total maximum score; 0 when none is set
    ScoreTexts scoreNames;

    // Score n (1..12) has a row: its name is not empty.
    bool hasRow(int n) const { return !scoreNames[std::size_t(n - 1)].isEmpty(); }
    // The scores with a row, in order; only these are shown, stored and counted.
    std::vector<int> rows() const;
};
ScoringEvent ReadScoringEvent(core::DataMaster& data, const QString& eventCode);

// The sum of the scores (or X counts) of the event's rows; text that is not all digits counts 0.
int RowTotal(const ScoringEvent& event, const ScoreTexts& texts);
// The same over rows() taken once, for many records of one event.
int RowTotal(const std::vector<int>& rows, const ScoreTexts& texts);
// The running total is above the event's maximum (an event without a maximum never is).
bool ExceedsMaximum(const ScoringEvent& event, int total);

// A typed contestant number for an event of the match.
enum class ContestantCheck { Registered, Unknown, NotRegistered };
ContestantCheck CheckContestant(core::DataMaster& data, const QString& matchKey, const QString& eventCode,
                                const QString& contestId);
// The warning for a refused number; empty for a registered one.
QString ContestantCheckMessage(ContestantCheck check);

// Name and county name of an entrant; the county only with support data.
struct ScoringEntrant
{
    QString name;
    QString countyName;
};
ScoringEntrant ReadScoringEntrant(core::DataMaster& data, const QString& matchKey, const QString& contestId,
                                  bool supportDataPresent);

// The entrants registered for the event, in contest ID order: contest ID, two blanks, name.
QStringList EventEntrantLines(core::DataMaster& data, const QString& matchKey, const QString& eventCode);

// An entrant's stored scores in one event.
struct StoredScores
{
    bool exists = false;
    ScoreTexts scores;
    ScoreTexts xCounts;
};
StoredScores ReadScores(core::DataMaster& data, const QString& scoreKey);

// Writes the scores of the event's rows as typed, and their X counts when the event counts
// X's, adding the record when it is missing. Fields without a row, and X counts of an event
// that no longer counts them, keep what they hold.
void StoreScores(core::DataMaster& data, const QString& scoreKey, const ScoringEvent& event, const ScoreTexts& scores,
                 const ScoreTexts& xCounts);

} // namespace shooting
