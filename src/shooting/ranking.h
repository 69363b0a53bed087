#pragma once

#include "shooting/scoring.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace core {
class DataMaster;
}

namespace shooting {

// An award as stored in Ssaw.
struct Award
{
    QString key; // 13 characters; empty: no such award
    int type = 0; // AwardType
    QString title;
    QStringList events; // two-digit codes in the stored order
    QString levels;     // level digits
    QString teamTypePart; // team type awards: level digit, "000", serial
};
// False (and `award` emptied) when there is no such award.
bool ReadAward(core::DataMaster& data, const QString& key, Award& award);

// The entrants, events and scores of one match as the rankings read them, each record read once
// however many awards are ranked. Make one per processing run (a report, a publishing): what is
// written after it read a record is not seen, so it must not outlive the run.
class MatchRecords
{
public:
    MatchRecords(core::DataMaster& data, const QString& matchKey);

    core::DataMaster& data() const { return m_data; }
    const QString& matchKey() const { return m_matchKey; }

    struct Entrant
    {
        bool exists = false;
        QString name;
        QString code; // county or group code
    };
    // The entrant record of the contest ID; `exists` false without one.
    const Entrant& entrant(const QString& contestId);

    const ScoringEvent& event(const QString& code);

    // One entrant's score record in one event, with its totals over the event's rows.
    struct Scored
    {
        const Entrant* entrant = nullptr; // of the contest ID; `exists` false without its record
        QString contestId;
        QString eventCode;
        ScoreTexts scores;
        int total = 0;
        int xTotal = 0;
    };
    // Every score record of the event in contest ID order whose contest ID and entrant pass
    // `wanted`; a record is read when it is first wanted.
    template<typename Wanted>
    std::vector<Scored> scores(const QString& eventCode, Wanted wanted)
    {
        std::vector<Scored> collected;
        EventScores& event = scoresOf(eventCode);
        for (Listed& listed : event.listed)
            if (wanted(listed.scored.contestId, *listed.scored.entrant))
                collected.push_back(read(event, listed));
        return collected;
    }

private:
    struct Listed
    {
        QString key;
        bool read = false;
        Scored scored;
    };
    struct EventScores
    {
        std::vector<int> rows;
        bool countsXs = false;
        std::vector<Listed> listed;
    };
    EventScores& scoresOf(const QString& eventCode);
    const Scored& read(const EventScores& event, Listed& listed);
    void readEntrants();

    core::DataMaster& m_data;
    QString m_matchKey;
    bool m_entrantsRead = false;
    std::map<QString, Entrant> m_entrants; // by contest ID
    std::map<QString, ScoringEvent> m_events;
    std::map<QString, EventScores> m_scores;
};

// The rankings are built on the Data Master's sort lists 1 and 2 (both are left empty): higher
// total first, then higher X total, then the later contest ID. Numbers in the sort keys are
// five digits, or as many as the largest total of the ranking needs, so a total of 100,000
// still ranks above 99,999. Scores are counted over the event's named scores, X counts only
// when the event counts X's. A score whose contest ID has no entrant record is left out.

// Individual award: one event, one level.
struct IndividualRow
{
    int rank = 0; // 1, 2, 3, .. also among equal scores
    QString contestId;
    QString name;
    QString code; // county or group code
    ScoreTexts scores; // as stored
    int total = 0;
    int xTotal = 0;
};
std::vector<IndividualRow> RankIndividualAward(core::DataMaster& data, const QString& matchKey, const Award& award);
std::vector<IndividualRow> RankIndividualAward(MatchRecords& records, const Award& award);

// Team type award: the teams of the award's team type, each with every one of its entrants who
// scored in the award's events; the team total is the sum of its N best entrant totals, N the
// largest "scores considered" of the award's events.
struct RankedEntrant
{
    QString contestId;
    QString name;
    QString code;
    std::vector<std::optional<int>> eventTotals; // by award event; none without a score record
    int total = 0;
    int xTotal = 0;
};
struct TeamRow
{
    int rank = 0;
    QString code;
    int total = 0;
    int xTotal = 0;
    std::vector<RankedEntrant> entrants; // best first, all of them (not only the N counted)
};
std::vector<TeamRow> RankTeamAward(core::DataMaster& data, const QString& matchKey, const Award& award);
std::vector<TeamRow> RankTeamAward(MatchRecords& records, const Award& award);

// Special award: each entrant's total over the award's events and levels.
struct SpecialRow
{
    int rank = 0;
    RankedEntrant entrant;
};
std::vector<SpecialRow> RankSpecialAward(core::DataMaster& data, const QString& matchKey, const Award& award);
std::vector<SpecialRow> RankSpecialAward(MatchRecords& records, const Award& award);

// The entrants registered for the event that have no score in it, by county or group code and
// name (namesakes are all listed).
struct MissingScore
{
    QString contestId;
    QString name;
    QString code;
};
std::vector<MissingScore> MissingScores(core::DataMaster& data, const QString& matchKey, const QString& eventCode);

} // namespace shooting
