/*
 * Supplies the Factory panel's task captions and confirmations, and runs each task's work on the
 * Data Master. The caller shows a task's confirmation and then calls the matching function. Task 1
 * lists a contest's classes and removes one class's scores by key prefix. Task 2 reopens every
 * data slot, and tasks 3 and 4 empty fixed lists of tables.
 */
#include "utilities/factory.h"

#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/identifiers.h"

namespace utilities {

QString FactoryTaskCaption(FactoryTask task)
{
    switch (task) {
    case FactoryTask::RemoveClassScores:
        return QStringLiteral("Remove scores for Selected Class");
    case FactoryTask::InstallLevelClear:
        return QStringLiteral("Install Level Clear (Caution!)");
    case FactoryTask::RemoveJudgingData:
        return QStringLiteral("Remove ALL judging contest's data");
    case FactoryTask::RemoveShootingData:
        return QStringLiteral("Remove all Shooting Sporting Match's data");
    }
    // Reached only for a value outside the four enumerators; the caller gets an empty text.
    return {};
}

QString FactoryConfirmation(FactoryTask task)
{
    switch (task) {
    case FactoryTask::RemoveClassScores:
        return QStringLiteral("Confirm removing all scores for the selected Class?");
    case FactoryTask::InstallLevelClear:
        return QStringLiteral("Continuation will clear all data files!\r\r[Smid, Slid, Scou, Cont, Type, Team, Clas, Awar, "
                              "Scor, Resu, Quiz, Ques, Calc, Even, Matc, Memb, Tran, Sstt, Sstm, SSaw, Sscs, Grou, Gids, "
                              "Offi, Card]\r\rContinue??");
    case FactoryTask::RemoveJudgingData:
        return QStringLiteral("Comfirm removing all Judging Contest's data?");
    case FactoryTask::RemoveShootingData:
        return QStringLiteral("Comfirm removing all Shooting Sport Match's data?");
    }
    return {};
}

QStringList ContestClassLines(core::DataMaster& data, const QString& contestKey)
{
    QStringList lines;
    const int length = judging::ContestKeyLength;
    // The call with true finds the first class whose key starts with the first ContestKeyLength
    // characters of contestKey; each call with false steps to the next match until none is left.
    for (bool found = data.FindPrefix(core::Clas, contestKey, length, true); found;
         found = data.FindPrefix(core::Clas, contestKey, length, false))
        lines << data.CurrentKey(core::Clas) + QStringLiteral("  ") + data.ReadField(core::Clas, judging::ClasField::Title);
    return lines;
}

int RemoveClassScores(core::DataMaster& data, const QString& classKey)
{
    const int before = data.RecordCount(core::Scor);
    // Every score of the class: a cap would leave scores that count again in the results.
    data.DeleteByPrefix(core::Scor, classKey, judging::ClassKeyLength);
    // The count is taken from the table before and after, so 120 scores before and 95 after
    // returns 25.
    return before - data.RecordCount(core::Scor);
}

void ClearInstallLevel(core::DataMaster& data)
{
    // LastTable is included; slots below FirstDataTable are left alone.
    for (int t = core::FirstDataTable; t <= core::LastTable; ++t) {
        const QString path = data.dataFolder() + core::slotFileName(t);
        // Only an open table is emptied first; a closed one is simply opened on its file, so
        // afterwards every slot in the range is open.
        if (data.slot(t).table.isOpen())
            data.EmptyTable(t);
        data.OpenTableFile(t, path);
    }
}

QList<int> JudgingDataTables()
{
    return {core::Team, core::Clas, core::Awar, core::Scor, core::Calc, core::Cont};
}

QList<int> ShootingDataTables()
{
    return {core::Memb, core::Tran, core::Ssaw, core::Matc, core::Sstt, core::Sstm, core::Sscs};
}

void RemoveAllRecords(core::DataMaster& data, const QList<int>& tables)
{
    for (int t : tables)
        data.DeleteAllRecords(t, false);
}

} // namespace utilities
