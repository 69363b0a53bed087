/*
 * Writes a judging contest of a given shape straight into the tables in one batch. It writes the
 * contest record, its classes, one team record per entry with its members, one score per
 * contestant per class, and one award per award type over all classes. StateContestShape sets the
 * sizes and WriteStateContest writes them, returning the contestant count and the award keys and
 * names. StateContestProgram starts a program on a fresh installation before writing, so a
 * benchmark gets a ready contest from one constructor.
 */
#pragma once
// A state judging contest written straight into the tables: classes, teams and individuals with
// random placing scores, and one award of every type over all classes. The award benchmarks
// share it, so their figures speak of the same kind of contest.
#include "core/datamaster.h"
#include "core/program.h"
#include "testenv.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/reports/judgingreports.h"

#include <array>
#include <utility>
#include <vector>

namespace bench {

struct StateContestShape
{
    int classes = 24;
    // Indexed by level - 1; a zero gives that level no entries and no level count.
    std::array<int, 7> entries{};  // by level: teams on levels 1-3, individuals on 4-6
    int members = 4;               // on a team
    int scoresSaved = 3;           // members whose scores count for their team
    std::vector<std::pair<QString, QString>> tieBreakers; // class numbers, direction
};

// What was written: each member of each entry counts as one contestant, and the awards are listed
// in processing order with their key and name.
struct WrittenContest
{
    int contestants = 0;
    std::vector<judging::AwardChoice> awards;
};

inline WrittenContest WriteStateContest(core::DataMaster& data, const QString& contestKey, const StateContestShape& shape)
{
    using namespace judging;
    WrittenContest written;
    core::DataMaster::Batch batch(data);
    std::vector<std::pair<int, QString>> contest{{ContField::Title, QStringLiteral("State Livestock Judging")},
                                                 {ContField::Date, QStringLiteral("12/10/2026")},
                                                 {ContField::MaxMembers, QString::number(shape.members)},
                                                 {ContField::ScoresSaved, QString::number(shape.scoresSaved)}};
    // Only levels with entries get a count field.
    for (int level = 1; level <= 7; ++level)
        if (shape.entries[std::size_t(level - 1)])
            contest.emplace_back(ContField::levelCount(level), QString::number(shape.entries[std::size_t(level - 1)]));
    data.MergeRecord(core::Cont, contestKey, contest);
    for (int c = 1; c <= shape.classes; ++c)
        data.MergeRecord(core::Clas, ClassKey(contestKey, ClassNumber(c)),
                         {{ClasField::Type, QStringLiteral("1")},
                          {ClasField::Number, ClassNumber(c)},
                          {ClasField::Title, QStringLiteral("Class %1").arg(c)},
                          {ClasField::PointValue, QStringLiteral("50")}});
    // A fixed seed, so every contest of a given shape gets the same scores. The masked step keeps
    // seed non-negative, so 20 + seed % 31 puts each score in 20..50.
    int seed = 7;
    for (int level = 1; level <= 6; ++level)
        for (int s = 1; s <= shape.entries[std::size_t(level - 1)]; ++s) {
            const QString entry = EntryNumber(level, s);
            // Team levels take shape.members members and the other levels one. With entries {99,
            // 99, 52} on levels 1-3 and four members, that gives 250 × 4 = 1,000 contestants and
            // 24,000 score records over 24 classes.
            const int members = level <= 3 ? shape.members : 1;
            std::vector<std::pair<int, QString>> fields{{TeamField::EntryNumber, entry},
                                                        {TeamField::County, QStringLiteral("County %1").arg(s % 93)}};
            for (int k = 1; k <= members; ++k) {
                fields.emplace_back(TeamField::memberName(k), QStringLiteral("Pat%1 Member%2").arg(entry).arg(k));
                // Member levels cycle through 1..3 by entry and member number.
                fields.emplace_back(TeamField::memberLevel(k), QString::number(1 + (s + k) % 3));
            }
            data.MergeRecord(core::Team, TeamKey(contestKey, LevelCode(level), entry), fields);
            for (int k = 1; k <= members; ++k) {
                ++written.contestants;
                const QString contestant = ContestantNumber(entry, k);
                for (int c = 1; c <= shape.classes; ++c) {
                    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
                    data.MergeRecord(core::Scor, ScoreKey(ClassKey(contestKey, ClassNumber(c)), LevelCode(level), contestant),
                                     {{ScorField::ClassNumber, ClassNumber(c)},
                                      {ScorField::LevelCode, LevelCode(level)},
                                      {ScorField::ContestantNumber, contestant},
                                      {ScorField::Entry, QStringLiteral("A")},
                                      {ScorField::Score, QString::number(20 + seed % 31)}});
                }
            }
        }
    // Award numbers run 001, 002, and so on in processing order, so each type's award gets its own
    // key.
    int number = 1;
    for (const QString& type : AwardTypesProcessingOrder()) {
        const QString n = QStringLiteral("%1").arg(number++, 3, 10, QLatin1Char('0'));
        const QString key = AwardKey(contestKey, type, n);
        std::vector<std::pair<int, QString>> award{{AwarField::Number, n},
                                                   {AwarField::Name, type + QStringLiteral(" Overall")},
                                                   {AwarField::ScoringClasses, QStringLiteral("ALL")}};
        // Tie-breaker groups are numbered from 1, in the order the shape lists them.
        for (std::size_t g = 0; g < shape.tieBreakers.size(); ++g) {
            award.emplace_back(AwarField::tieBreakerClasses(int(g + 1)), shape.tieBreakers[g].first);
            award.emplace_back(AwarField::tieBreakerDirection(int(g + 1)), shape.tieBreakers[g].second);
        }
        data.MergeRecord(core::Awar, key, award);
        written.awards.push_back({key, type + QStringLiteral(" Overall")});
    }
    // All contest, class, team, score and award records are committed together.
    batch.commit();
    return written;
}

// A started program on a fresh installation holding one such contest.
struct StateContestProgram
{
    // Set up in this order, which the later members rely on: paths comes from env, the program
    // from paths, and data from the program.
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    WrittenContest written;

    StateContestProgram(const QString& contestKey, const StateContestShape& shape)
    {
        // The program is started before the contest is written into its tables.
        program.RunStartupSequence();
        written = WriteStateContest(data, contestKey, shape);
    }
};

} // namespace bench
