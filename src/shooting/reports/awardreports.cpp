#include "shooting/reports/awardreports.h"

#include "shooting/identifiers.h"

namespace shooting {

QString IndividualAwardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\IAR.pdf");
}

QString TeamAwardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\TAR.pdf");
}

QString SpecialAwardFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\SAR.pdf");
}

QString AwardReportFile(int awardType)
{
    switch (awardType) {
    case IndividualAward:
        return IndividualAwardFile();
    case TeamTypeAward:
        return TeamAwardFile();
    case SpecialAward:
        return SpecialAwardFile();
    }
    return QString();
}

bool PrintAwardResults(core::DataMaster&, const Match&, int, const QStringList&, bool)
{
    return false;
}

QString NoAwardResultsMessage()
{
    return QStringLiteral("No scores were found for the selected Award(s).");
}

bool PrintMissingScores(core::DataMaster&, const Match&, const QStringList&, bool)
{
    return false;
}

QString NoMissingScoresMessage()
{
    return QStringLiteral("No scores are missing for the selected Event(s).");
}

} // namespace shooting
