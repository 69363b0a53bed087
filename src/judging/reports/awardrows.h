#pragma once

#include "judging/awards.h"
#include "judging/reports/reportframe.h"
#include "output/publish/resulttable.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace core {
class DataMaster;
}

namespace judging {

class ContestScores;

// One award as its award results print it: the class lists of its header and its rows.
struct AwardResultRows
{
    Award award;
    int position = 0; // in the processing order of award types, 1..11
    std::array<QStringList, 4> classLines; // scoring and tie-breaker classes, one per line
    output::ResultTable table;
};

// The chosen awards in the order award results print them: by award type, then as chosen.
std::vector<std::pair<Award, int>> AwardsInReportOrder(core::DataMaster& data, const QString& contestKey,
                                                       const std::vector<AwardChoice>& choices);

// Processes and ranks the award (Calc) and gives its rows for ranks 1..`ranks`: a team's members
// with their totals and then its total line, or one line per contestant. A calculation key whose
// member letter is not a..t calls `invalidLetter` and gives no row.
AwardResultRows AwardResults(core::DataMaster& data, const QString& contestKey, const Award& award, int position,
                             int ranks, const ContestScores& scores, const std::function<void()>& invalidLetter = {});

// Every award of the contest, every rank, for publishing; empties Calc first. `step` is called
// before each award with the number done and the count; false stops (an empty document).
output::ResultsDocument ContestResults(core::DataMaster& data, const QString& contestKey,
                                       const std::function<bool(int done, int count)>& step = {});

} // namespace judging
