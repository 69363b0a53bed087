#include "core/program.h"

#include "core/edition.h"
#include "core/tableupgrade.h"
#include "core/texthelpers.h"
#include "platform/busycursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/keyedtable.h"

namespace core {

using platform::Dialogs;
using platform::Files;

namespace {
// One step of start-up or exit: a storage or file error is shown with its own text and the
// sequence goes on as far as it can. False when the step failed.
template <typename Step>
bool reported(Step&& step)
{
    try {
        step();
        return true;
    } catch (const platform::StorageError& e) {
        Dialogs::error(e.message());
    } catch (const platform::FileError& e) {
        Dialogs::error(e.message());
    }
    return false;
}

// The System table and the data tables, in the order start-up copies them.
std::vector<int> allTables()
{
    std::vector<int> tables{Syst};
    for (int t = FirstDataTable; t <= LastTable; ++t)
        tables.push_back(t);
    return tables;
}
} // namespace

Program::Program(const InstallPaths& paths) : m_paths(paths)
{
    m_data.setDataFolder(m_paths.stateFolder());
    m_data.setLog([this](const QString& line) { LogProgress(line); });
    m_log.setPath(m_paths.progressLog());
    // A table file of another layout is never worked on: it waits for the table upgrade that
    // converts it, or it is refused by name.
    m_data.setLayoutCheck([this](int table, const QStringList& fields) {
        return UpgradeConverts(m_data, m_paths, table, fields);
    });
}

QString Program::tableFile(int table, const QString& extension) const
{
    const QString stem = table == Syst ? QStringLiteral("System") : slotLabel(table) + QLatin1Char('1');
    return stem + extension;
}

bool Program::isOpen(int table)
{
    return m_data.slot(table).table.isOpen();
}

void Program::RecoverSaves()
{
    const QString saves = m_paths.savesFolder();
    // An exit cut short while swapping in a new snapshot: take the previous one back.
    if (!Files::folderExists(saves) && Files::folderExists(m_paths.savesPreviousFolder()))
        Files::rename(m_paths.savesPreviousFolder(), saves);
    Files::removeFolder(m_paths.savesPreviousFolder());
    // A snapshot that was never swapped in is not a snapshot.
    Files::removeFolder(m_paths.savesStagingFolder());
    for (const QString& folder : {m_paths.stateFolder(), saves})
        for (const QString& name : Files::list(folder))
            if (name.endsWith(QLatin1String(".part")))
                Files::remove(folder + name);
}

void Program::openTables()
{
    if (!m_notRestored.contains(Syst))
        reported([&] { m_data.OpenTableFile(Syst, m_paths.stateFolder() + QStringLiteral("System.db")); });
    m_data.OpenAllTables();
    // A table whose Saves copy could not be brought back is not worked on: its data is the
    // copy in Saves, which the next snapshot carries over.
    for (int t : m_notRestored)
        if (t != Syst)
            m_data.CloseTable(t);
}

void Program::RefreshSupportDataPresent()
{
    supportDataPresent = true;
    for (int t : {Smid, Slid, Scou})
        supportDataPresent = supportDataPresent && m_data.slot(t).table.isOpen() && !m_data.slot(t).table.isEmpty();
}

void Program::RunStartupSequence()
{
    closing = false;
    upgradeDone = false;
    checkIdle = false;
    sortListsObtained = false;
    tablesOpened = true;
    m_notRestored.clear();
    m_data.FillSlotNames();
    m_log.start(QStringLiteral("Starting Marvolen at ") + platform::Clock::stampNow());
    RecoverSaves();

    const QString state = m_paths.stateFolder();
    const QString saves = m_paths.savesFolder();
    Files::clearReadOnlyAndHidden(state + QStringLiteral("System.db"));
    Files::clearReadOnlyAndHidden(state + QStringLiteral("System.px"));

    m_keepWorking.clear();
    if (crashedSession)
        offerCrashedSession();

    LogProgress(QStringLiteral("Copy system file from saves folder..."));
    const bool haveSaves = Files::folderExists(saves);
    if (haveSaves && !copyTableFilesFromSaves(Syst))
        m_notRestored.insert(Syst);

    LogProgress(QStringLiteral("Open system file..."));
    if (!m_notRestored.contains(Syst))
        reported([&] { m_data.OpenTableFile(Syst, state + QStringLiteral("System.db")); });

    LogProgress(QStringLiteral("Processing New Table Additions..."));
    if (isOpen(Syst))
        reported([&] { AddNewTables(m_data, m_paths); });

    LogProgress(QStringLiteral("Check for all data files..."));
    for (int t = FirstDataTable; t <= LastTable; ++t) {
        const QString name = slotLabel(t);
        if (Files::exists(state + name + QStringLiteral("1.db")))
            continue;
        Dialogs::beepOnce();
        Dialogs::warning(QStringLiteral("Missing Data File [") + name + QStringLiteral("]!  A new shell will be loaded."));
        for (const QString& ext : TableExtensions()) {
            const QString shell = m_paths.shellsFolder() + name + QLatin1Char('1') + ext;
            if (Files::exists(shell))
                reported([&] { replaceWorkingFile(shell, name + QLatin1Char('1') + ext); });
        }
    }

    LogProgress(QStringLiteral("Remove all file hidden and readonly flags..."));
    for (int t = FirstDataTable; t <= LastTable; ++t) {
        Files::clearReadOnlyAndHidden(state + tableFile(t, QStringLiteral(".db")));
        Files::clearReadOnlyAndHidden(state + tableFile(t, QStringLiteral(".px")));
    }

    LogProgress(QStringLiteral("Copy all files from saves folder..."));
    if (haveSaves)
        for (int t = FirstDataTable; t <= LastTable; ++t)
            if (!copyTableFilesFromSaves(t))
                m_notRestored.insert(t);

    m_data.OpenAllTables();
    for (int t : m_notRestored)
        if (t != Syst)
            m_data.CloseTable(t);

    // The kept work becomes the snapshot at once, as the exit would have made it: another crash
    // must not offer an older copy than the one the user chose.
    if (!m_keepWorking.empty()) {
        LogProgress(QStringLiteral("Saving the kept tables to the saves folder..."));
        SaveTablesToSaves(false);
        m_keepWorking.clear();
        openTables();
    }

    LogProgress(QStringLiteral("Get system parameters..."));
    // A Parm table that is closed gives the default parameters.
    reported([&] {
        m_parameters = LoadParameters(m_data, Edition::version());
        accessCount = CountAccess(m_data);
    });

    RefreshSupportDataPresent();

    LogProgress(QStringLiteral("Opening dynamic memory arrays..."));
    sortListsObtained = true;
    LogProgress(QStringLiteral("Setting up bar code data arrays..."));
    LogProgress(QStringLiteral("All files and arrays open - Data Master is running..."));
    if (onFindPdfPrinter)
        reported(onFindPdfPrinter);
}

QString Program::versionChangeMessage() const
{
    return QStringLiteral(
        "Marvolen has detected a version change!\r\rA data backup file [C:\\MVBack.txt] for this version has been "
        "made! Backup's made prior to this version are no longer valid.  You are advised to make a second backup on "
        "one of your removable media drives. As always, it is best if the date and version number used to make the "
        "backup are written on the data backup diskette.\r\rThank You, Halvick Works");
}

void Program::RunStartupTasks()
{
    // Closed tables were reported at start-up; their steps are left out.
    if (isOpen(Parm))
        reported([&] {
            m_data.FindRecord(Parm, QStringLiteral("AccessCount"));
            accessCount = m_data.ReadFieldInt(Parm, ParmField::Value);

            if (m_data.FindRecord(Parm, QStringLiteral("BackUpDate"))) {
                const QString value = m_data.ReadField(Parm, ParmField::Value);
                const QDate then = platform::Clock::parseShortDate(value);
                if (value.isEmpty() || !then.isValid() || DaysSince(then, platform::Clock::today()) > 7)
                    Dialogs::warning(QStringLiteral("The Last Backup Of This Data Set Has Exceeded Seven Days!"));
            }
        });

    // A table waiting for its upgrade is closed, and a backup now would keep the old layout:
    // the version change is taken up at the first start after the upgrades.
    bool awaiting = false;
    for (int t = Syst; t <= LastTable; ++t)
        awaiting = awaiting || m_data.awaitingUpgrade(t);
    if (isOpen(Syst) && !awaiting)
        reported([&] {
            const QString version = QStringLiteral("Version");
            // A data set no version has run on has no older backups to warn about and nothing
            // to back up yet: its version is recorded without a word.
            const bool firstRun = !m_data.FindRecord(Syst, version) || m_data.ReadField(Syst, 1).isEmpty();
            m_data.AddRecord(Syst, version);
            if (firstRun) {
                m_data.WriteField(Syst, 1, Edition::version());
            } else if (m_data.ReadField(Syst, 1) != Edition::version()) {
                Dialogs::beepOnce();
                Dialogs::information(versionChangeMessage());
                m_data.WriteField(Syst, 1, Edition::version());
                if (onVersionChangeBackup)
                    onVersionChangeBackup();
            }
        });

    if (onCheckTableUpgrades)
        reported(onCheckTableUpgrades);
}

QString Program::crashedSessionQuestion(const platform::RunFlag::Owner& session, int soundTables,
                                       const QStringList& damaged)
{
    QString text = QStringLiteral("Marvolen did not close properly the last time it ran (") + session.describe() +
                   QStringLiteral(").\r\rThe tables in the data folder still hold the work of that session: ") +
                   QString::number(soundTables) + QStringLiteral(" of ") + QString::number(LastTable - FirstDataTable + 2) +
                   QStringLiteral(" tables passed the check.");
    if (!damaged.isEmpty())
        text += QStringLiteral("\r\rThese tables are damaged and will be taken from the Saves folder:\r") +
                damaged.join(QLatin1Char('\r'));
    return text + QStringLiteral("\r\rKeep the work of that session?\r\rYes: the tables in the data folder are kept and "
                                 "become the saved copy.\rNo: every table is taken from the Saves folder, as it was at "
                                 "the last proper exit; the work of that session is lost.");
}

void Program::offerCrashedSession()
{
    LogProgress(QStringLiteral("The last session did not end properly; checking the data folder tables..."));
    std::set<int> sound;
    QStringList damaged;
    {
        platform::BusyCursor busy;
        for (int t : allTables()) {
            const QString file = tableFile(t, QStringLiteral(".db"));
            const QString damage = platform::KeyedTable::fileDamage(m_paths.stateFolder() + file, true);
            if (damage.isEmpty())
                sound.insert(t);
            else
                damaged << file + QStringLiteral(": ") + damage;
        }
    }
    if (!Files::folderExists(m_paths.savesFolder()))
        return; // nothing older to go back to: the working tables are used as they are
    Dialogs::beepOnce();
    if (sound.empty()) {
        Dialogs::warning(QStringLiteral("Marvolen did not close properly the last time it ran (") +
                         crashedSession->describe() + QStringLiteral("), and no table in the data folder passed the check. Every table is taken "
                                        "from the Saves folder, as it was at the last proper exit."));
        return;
    }
    if (Dialogs::instance().message(Dialogs::Kind::Confirmation,
                                    crashedSessionQuestion(*crashedSession, int(sound.size()), damaged),
                                    Dialogs::Yes | Dialogs::No) == Dialogs::Yes) {
        m_keepWorking = sound;
        LogProgress(QStringLiteral("Keeping the tables of the last session."));
    } else {
        LogProgress(QStringLiteral("Taking the tables from the saves folder."));
    }
}

void Program::dropStaleJournal(const QString& name)
{
    // A journal left beside a working file by a run that died would be rolled back into
    // whatever file stands there next.
    Files::remove(m_paths.stateFolder() + name + QStringLiteral("-journal"));
}

void Program::replaceWorkingFile(const QString& source, const QString& name)
{
    dropStaleJournal(name);
    Files::copyReplacing(source, m_paths.stateFolder() + name);
}

bool Program::copyTableFilesFromSaves(int table)
{
    if (m_keepWorking.contains(table))
        return true;
    const QString saves = m_paths.savesFolder();
    const QString db = tableFile(table, QStringLiteral(".db"));
    // After a proper exit the two copies are the same: nothing to check or copy.
    const bool same = Files::sameContents(saves + db, m_paths.stateFolder() + db);
    // A Saves copy that cannot be opened never replaces a working copy that can.
    if (!same && Files::exists(saves + db)) {
        const QString damage = platform::KeyedTable::fileDamage(saves + db, false);
        if (!damage.isEmpty() && platform::KeyedTable::fileDamage(m_paths.stateFolder() + db, false).isEmpty()) {
            const QString kept = m_paths.stateFolder() + QStringLiteral("Damaged\\") + db;
            const bool set = Files::makeFolder(m_paths.stateFolder() + QStringLiteral("Damaged")) &&
                             reported([&] { Files::copyReplacing(saves + db, kept); });
            Dialogs::warning(QStringLiteral("The saved copy of the table ") + saves + db +
                             QStringLiteral(" is damaged (") + damage +
                             QStringLiteral(").\r\rThe working copy ") + m_paths.stateFolder() + db +
                             QStringLiteral(" was kept, and Marvolen saves it again when it closes.") +
                             (set ? QStringLiteral(" The damaged copy was set aside as ") + kept + QLatin1Char('.')
                                  : QString()));
            return true;
        }
    }
    const QStringList extensions =
        table == Syst ? QStringList{QStringLiteral(".db"), QStringLiteral(".px")} : TableExtensions();
    bool copied = true;
    for (const QString& ext : extensions) {
        const QString name = tableFile(table, ext);
        if (same && ext == QLatin1String(".db"))
            dropStaleJournal(name);
        else if (Files::exists(saves + name))
            copied = reported([&] { replaceWorkingFile(saves + name, name); }) && copied;
    }
    return copied;
}

void Program::copyTableFilesToSnapshot(int table, const QString& snapshot)
{
    const QStringList extensions =
        table == Syst ? QStringList{QStringLiteral(".db"), QStringLiteral(".px")} : TableExtensions();
    const QString source = m_notRestored.contains(table) ? m_paths.savesFolder() : m_paths.stateFolder();
    for (const QString& ext : extensions) {
        const QString name = tableFile(table, ext);
        if (Files::exists(source + name))
            Files::copyReplacing(source + name, snapshot + name);
    }
}

void Program::writeSnapshot()
{
    const QString staging = m_paths.savesStagingFolder();
    if (!Files::removeFolder(staging) || !Files::makeFolder(staging))
        throw platform::FileError(QStringLiteral("Cannot create folder \"%1\".").arg(staging));
    if (onSnapshotProgress)
        onSnapshotProgress(2, 30);
    copyTableFilesToSnapshot(Syst, staging);
    for (int t = FirstDataTable; t <= LastTable; ++t) {
        copyTableFilesToSnapshot(t, staging);
        if (onSnapshotProgress)
            onSnapshotProgress(t, 30);
    }
    // What only the old snapshot holds (a table missing from the data folder, companions
    // of other versions) stays in Saves, as it did when Saves was overwritten file by file.
    const QStringList copied = Files::list(staging);
    for (const QString& name : Files::list(m_paths.savesFolder()))
        if (!copied.contains(name, Qt::CaseInsensitive) && !name.endsWith(QLatin1String(".part")))
            Files::copyReplacing(m_paths.savesFolder() + name, staging + name);
    // Only a whole snapshot takes the place of the old one.
    Files::replaceFolder(staging, m_paths.savesFolder(), m_paths.savesPreviousFolder());
    if (onSnapshotProgress)
        onSnapshotProgress(-1, 30);
}

bool Program::SaveTablesToSaves(bool exiting)
{
    if (!tablesOpened)
        return true;
    m_data.CloseAllTables();
    for (;;) {
        try {
            writeSnapshot();
            return true;
        } catch (const platform::FileError& e) {
            if (onSnapshotProgress)
                onSnapshotProgress(-1, 30);
            Files::removeFolder(m_paths.savesStagingFolder());
            if (Dialogs::retry(e.message() + QStringLiteral("\r\rThe Saves folder was not updated. Retry, or Cancel to go "
                                                            "on without a new copy of the tables in Saves.")))
                continue;
            Dialogs::warning(
                exiting ? QStringLiteral("The Saves folder still holds the tables as they were last saved. The changes "
                                         "made since then are not in it and will be lost at the next start.")
                        : QStringLiteral("The Saves folder still holds the tables as they were last saved. The changes "
                                         "made since then are not in it yet."));
            return false;
        }
    }
}

void Program::LoadTablesFromSaves()
{
    m_notRestored.clear();
    const bool haveSaves = Files::folderExists(m_paths.savesFolder());
    if (haveSaves && !copyTableFilesFromSaves(Syst))
        m_notRestored.insert(Syst);
    if (!m_notRestored.contains(Syst))
        reported([&] { m_data.OpenTableFile(Syst, m_paths.stateFolder() + QStringLiteral("System.db")); });
    if (haveSaves)
        for (int t = FirstDataTable; t <= LastTable; ++t)
            if (!copyTableFilesFromSaves(t))
                m_notRestored.insert(t);
    m_data.OpenAllTables();
    for (int t : m_notRestored)
        if (t != Syst)
            m_data.CloseTable(t);
}

void Program::UpdateDisk()
{
    platform::BusyCursor busy;
    // Without a new snapshot, Saves is older than the tables: copying it back would undo
    // the changes, so the tables are only reopened.
    if (SaveTablesToSaves(false))
        LoadTablesFromSaves();
    else
        openTables();
}

void Program::ExitProgram()
{
    if (exited)
        return;
    exited = true;
    closing = true;
    SaveTablesToSaves(true);
    tablesOpened = false;
    if (sortListsObtained) {
        m_data.SortListClear(1);
        m_data.SortListClear(2);
        sortListsObtained = false;
    }
    LogProgress(QStringLiteral("Marvolen closed at ") + platform::Clock::stampNow());
}

} // namespace core
