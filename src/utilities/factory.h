#pragma once

#include <QString>
#include <QStringList>

namespace core {
class DataMaster;
}

namespace utilities {

// The maintenance tasks of the Factory panel, numbered as the panel lists them.
enum class FactoryTask { RemoveClassScores = 1, InstallLevelClear, RemoveJudgingData, RemoveShootingData };
constexpr int FactoryTaskCount = 4;

QString FactoryTaskCaption(FactoryTask task);
// The confirmation "Process" asks before the task runs.
QString FactoryConfirmation(FactoryTask task);

// Task 1: the classes of a contest, each line the class key, two blanks and the title.
QStringList ContestClassLines(core::DataMaster& data, const QString& contestKey);
// Removes every score of the class (however many); the number removed.
int RemoveClassScores(core::DataMaster& data, const QString& classKey);
// Task 2: empties every table of slots 3 to 30 and opens each again on its data-folder file.
void ClearInstallLevel(core::DataMaster& data);
// Tasks 3 and 4: the tables they empty, in order.
QList<int> JudgingDataTables();
QList<int> ShootingDataTables();
void RemoveAllRecords(core::DataMaster& data, const QList<int>& tables);

} // namespace utilities
