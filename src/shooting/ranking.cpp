#include "shooting/ranking.h"

namespace shooting {

bool ReadAward(core::DataMaster&, const QString&, Award& award)
{
    award = Award();
    return false;
}

std::vector<IndividualRow> RankIndividualAward(core::DataMaster&, const QString&, const Award&)
{
    return {};
}

std::vector<TeamRow> RankTeamAward(core::DataMaster&, const QString&, const Award&)
{
    return {};
}

std::vector<SpecialRow> RankSpecialAward(core::DataMaster&, const QString&, const Award&)
{
    return {};
}

std::vector<MissingScore> MissingScores(core::DataMaster&, const QString&, const QString&)
{
    return {};
}

} // namespace shooting
