#pragma once

#include "core/datamaster.h"
#include "core/installpaths.h"
#include "core/parameters.h"
#include "core/progresslog.h"
#include "platform/runflag.h"

#include <QString>

#include <functional>
#include <optional>
#include <set>

namespace core {

// What the main screen owns for the whole run besides its widgets: the tables, the
// parameters, the values other screens read, and the start-up and exit sequences.
class Program
{
public:
    explicit Program(const InstallPaths& paths);

    const InstallPaths& paths() const { return m_paths; }
    DataMaster& data() { return m_data; }
    const ProgressLog& log() const { return m_log; }
    void LogProgress(const QString& text) const { m_log.add(text); }
    const Parameters& parameters() const { return m_parameters; }

    // Start-up sequence, from the folders to the ready Data Master.
    void RunStartupSequence();
    // The one-second start-up task, but for the menus and caption the window handles.
    void RunStartupTasks();

    // Takes the snapshot of every table into Saves, whole or not at all; a failed copy is
    // reported and may be retried. False when Saves was left as it was.
    bool SaveTablesToSaves(bool exiting = false);
    void LoadTablesFromSaves();
    // Before anything reads Saves: finishes or undoes an exit that was cut short.
    void RecoverSaves();
    void UpdateDisk();
    // Posts and closes the tables, takes the Saves snapshot, logs the close. Runs once.
    void ExitProgram();

    // Set before start-up when the last run left its flag behind: it did not end properly, and
    // the start offers its working tables back.
    std::optional<platform::RunFlag::Owner> crashedSession;

    bool closing = false;
    bool tablesOpened = false;
    bool sortListsObtained = false;
    bool upgradeDone = false;
    bool checkIdle = false;
    bool exited = false;
    int currentScreen = 1;
    QString currentContestKey;
    // Members, leaders and counties each hold a record: the pick lists can be offered.
    bool supportDataPresent = false;
    // Sets that flag from the tables (at start-up, and after support data is loaded or cleared).
    void RefreshSupportDataPresent();
    int accessCount = 0;

    // Where the judging reports go: the printer current at start-up or the PDF printer.
    int startupPrinterIndex = 0;
    bool pdfPrinterFound = false;
    int pdfPrinterIndex = 0;
    bool pdfChosen = false;       // while a judging report runs to the PDF printer
    int pendingReportKind = 0;    // the judging report the destination window starts; 0 none

    // Hooks for the windows and later subsystems.
    std::function<void(int value, int maximum)> onSnapshotProgress; // value < 0 hides it
    std::function<void()> onVersionChangeBackup; // writes the version-change backup to "C:\"
    std::function<void()> onCheckTableUpgrades;  // the table upgrade window's check
    std::function<void()> onFindPdfPrinter;       // last step of the start-up sequence
    std::function<void(int kind)> onJudgingReport; // the judging report dispatcher

    QString versionChangeMessage() const;

    static QString crashedSessionQuestion(const platform::RunFlag::Owner& session, int soundTables,
                                          const QStringList& damaged);

private:
    void offerCrashedSession();
    bool copyTableFilesFromSaves(int table);
    void dropStaleJournal(const QString& name);
    void replaceWorkingFile(const QString& source, const QString& name);
    void copyTableFilesToSnapshot(int table, const QString& snapshot);
    void writeSnapshot();
    void openTables();
    bool isOpen(int table);
    QString tableFile(int table, const QString& extension) const;

    InstallPaths m_paths;
    DataMaster m_data;
    ProgressLog m_log;
    Parameters m_parameters;
    std::set<int> m_notRestored; // tables whose Saves copy could not be brought back
    std::set<int> m_keepWorking; // a crashed session's sound tables, kept instead of Saves
};

// The companions a table may have; SQLite tables have only ".db", the others are copied
// whenever present so data sets carried over keep their sets together.
inline const QStringList& TableExtensions()
{
    static const QStringList list = {QStringLiteral(".db"), QStringLiteral(".px"), QStringLiteral(".mb"),
                                     QStringLiteral(".XG0"), QStringLiteral(".YG0")};
    return list;
}

// Field indexes of the System table.
namespace SystField {
constexpr int Description = 1, Applied = 2, Marker = 4;
}

} // namespace core
