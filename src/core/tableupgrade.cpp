/*
 * Holds the fixed list of layout changes and new tables that later versions bring to a data set,
 * and applies them. Each applied change or added table is recorded as a System record keyed by its
 * code, and MarkerRecorded is how every step tells what is left to do. PendingTableChange walks
 * the changes group by group and offers the first unrecorded one whose new-layout shell is in the
 * Changes folder. UpgradeTable copies that table's records by field name into a copy of the shell,
 * swaps it in, then records the marker. MakeDataSetOlder goes the other way, using LayoutBefore to
 * rewrite a table and removing markers.
 */
#include "core/tableupgrade.h"

#include "core/datamaster.h"
#include "core/installation.h"
#include "core/installpaths.h"
#include "core/program.h"
#include "core/tablelayouts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/keyedtable.h"

#include <algorithm>

namespace core {

using platform::Dialogs;
using platform::Files;

namespace {

// Builds prefix plus a zero-padded number for each i from `from` to `to` inclusive; ("Answer", 1,
// 3, 3) gives Answer001, Answer002, Answer003, and a `from` above `to` gives an empty list.
QStringList numbered(const char* prefix, int from, int to, int width)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QString::fromLatin1(prefix) + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return names;
}

// Lists the four per-member families for members from..to, each family in full before the next;
// (11, 20) gives 40 names.
QStringList teamMembers(int from, int to)
{
    return numbered("MemberName", from, to, 2) + numbered("AssignedGroup", from, to, 2) +
           numbered("FullRandomGroup", from, to, 2) + numbered("TeamRandomGroup", from, to, 2);
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Builds the list once, and its order is relied on. PendingTableChange needs each group's entries
// adjacent and in slot order, and LayoutBefore and MakeDataSetOlder treat a later entry of a table
// as a later change.
std::vector<TableChange> buildChanges()
{
    std::vector<TableChange> c;
    // `added` defaults to empty, for widenings and reworks that bring no field.
    const auto add = [&c](const char* code, int group, int slot, int kind, int table, const char* description,
                          const char* sentence, QStringList added = {}) {
        c.push_back({QString::fromLatin1(code), group, slot, kind, table, QString::fromLatin1(description),
                     QString::fromLatin1(sentence), std::move(added)});
    };
    // The fields each change brought are what lets an older file be told from a damaged one
    // and what the data-set tool takes away again; a widening or rework brought none.
    add("TTeam093002", 1, 1, 1, Team, "Add 12 Fields", "Twelve new fields will be added to the [Team] data file.",
        numbered("AssignedGroup", 1, 4, 2) + numbered("FullRandomGroup", 1, 4, 2) + numbered("TeamRandomGroup", 1, 4, 2));
    // Width 2 makes MemberName05 through MemberName10, the six fields the description counts.
    add("TTeam100402", 1, 2, 3, Team, "Add 6 Fields", "Six new fields will be added to the [Team] data file.",
        numbered("MemberName", 5, 10, 2));
    add("TTeam102202", 1, 3, 4, Team, "Expand 18 Fields",
        "Eighteen fields will be increased in size in the [Team] data file.");
    add("TTeam111102", 1, 4, 5, Team, "Add Two Fields", "Two fields will be added to the [Team] data file.",
        names({"TeamName", "TeamCoach"}));
    add("TCont093002", 2, 1, 2, Cont, "Add 2 Fields", "Two new fields will be added to the [Cont] data file.",
        names({"AssignedGroupCount", "FullRandomGroupCount"}));
    add("TCont100103", 2, 2, 12, Cont, "Add 1 Field", "One new field will be added to the [Cont] data file.",
        names({"TeamRandomGroupCount"}));
    add("TCont100903", 2, 3, 13, Cont, "Add 1 Field", "One new field will be added to the [Cont] data file.",
        names({"KeepCullAnimalCount"}));
    add("TCont051904", 2, 4, 16, Cont, "Add Three Fields", "Three new fields will be added to the [Cont] data file.",
        names({"SeniorIndividualCount", "IntermediateIndividualCount", "JuniorIndividualCount"}));
    add("TAwar012903", 3, 1, 6, Awar, "Wool/Meats Change", "Changes will be made to the [Awar] data file.");
    add("TClas012903", 4, 1, 7, Clas, "Wool/Meats Change", "Changes will be made to the [Clas] data file.");
    add("TClas101303", 4, 2, 15, Clas, "Increase field six width", "Changes will be made to the [Clas] data file.");
    // Width 3 gives OfficialAnswer091 through OfficialAnswer150, sixty names.
    add("TClas052606", 4, 3, 22, Clas, "Add Sixty New Fields", "Sixty new fields will be added to the [Clas] data file.",
        numbered("OfficialAnswer", 91, 150, 3));
    add("TClas020907", 4, 4, 26, Clas, "Add one new field", "One field will be added to the [Clas] data file.",
        names({"ClassColor"}));
    add("TScor012903", 5, 1, 8, Scor, "Wool/Meats Change", "Changes will be made to the [Scor] data file.");
    add("TScor101203", 5, 2, 14, Scor, "Increase field four width", "Changes will be made to the [Scor] data file.");
    add("TScor053106", 5, 3, 24, Scor, "Add 150 New Fields", "150 new fields will be added to the [Scor] data file.",
        numbered("Answer", 1, 150, 3));
    add("TTeam012903", 6, 1, 9, Team, "Wool/Meats Change", "Changes will be made to the [Team] data file.");
    add("TTeam020603", 6, 2, 10, Team, "Expand to ten members", "Changes will be made to the [Team] data file.",
        numbered("AssignedGroup", 5, 10, 2) + numbered("FullRandomGroup", 5, 10, 2) + numbered("TeamRandomGroup", 5, 10, 2));
    add("TTeam030605", 6, 3, 18, Team, "Add Ten Fields", "Ten fields will be added to the [Team] data file.",
        numbered("MemberLevel", 1, 10, 2));
    // teamMembers(11, 20) gives 40 names and MemberLevel11..20 ten more, the fifty the description
    // counts.
    add("TTeam020806", 6, 4, 20, Team, "Add Fifty Fields", "Fifty fields will be added to the [Team] data file.",
        teamMembers(11, 20) + numbered("MemberLevel", 11, 20, 2));
    add("TCalc020603", 7, 1, 11, Calc, "Expand to ten members", "Changes will be made to the [Calc] data file.",
        numbered("MemberTotal", 5, 10, 2));
    add("TCalc020806", 7, 2, 21, Calc, "Add ten fields", "10 New fields will be added to the [Calc] data file.",
        numbered("MemberTotal", 11, 20, 2));
    add("TCont030605", 8, 1, 17, Cont, "Add Two Fields", "Two new fields will be added to the [Cont] data file.",
        names({"AdultCount", "AdvanceCardClassCount"}));
    add("TCont111905", 8, 2, 19, Cont, "Add One Field", "One new field will be added to the [Cont] data file.",
        names({"UseSupportData"}));
    add("TOffi052606", 9, 1, 23, Offi, "Add Sixty New Fields", "Sixty new fields will be added to the [Offi] data file.",
        numbered("OfficialAnswer", 91, 150, 3));
    add("TOffi012507", 9, 2, 25, Offi, "Expand 20 Fields",
        "Twenty fields will be expanded in size in the [Offi] data file.");
    return c;
}

// Whether a table file holds a record; a file that cannot be read counts as holding some, so
// that nothing unread is ever replaced by an empty shell.
bool holdsRecords(const QString& path)
{
    // A missing file holds nothing, so the caller may copy a fresh table into its place.
    if (!Files::exists(path))
        return false;
    try {
        platform::KeyedTable table;
        table.open(path);
        return !table.isEmpty();
    } catch (const platform::StorageError&) {
        return true;
    }
}

// Opens the file only to read its field names; errors from open are left for the caller to catch.
QStringList fieldNamesOf(const QString& path)
{
    platform::KeyedTable table;
    table.open(path);
    return table.fieldNames();
}

} // namespace

const std::vector<TableChange>& TableChanges()
{
    // Built on first use and kept for the program's life, so FindTableChange can hand out pointers
    // into it.
    static const std::vector<TableChange> changes = buildChanges();
    return changes;
}

const TableChange* FindTableChange(const QString& code)
{
    // Linear search by exact code; an unknown code gives nullptr.
    for (const TableChange& c : TableChanges())
        if (c.code == code)
            return &c;
    return nullptr;
}

const std::vector<NewTable>& NewTables()
{
    static const std::vector<NewTable> tables = {
        {QStringLiteral("NTGrou052903"), Grou}, {QStringLiteral("NTGids052903"), Gids},
        {QStringLiteral("NTOffi100903"), Offi}, {QStringLiteral("NTSmid052304"), Smid},
        {QStringLiteral("NTSlid052304"), Slid}, {QStringLiteral("NTScou052304"), Scou},
        {QStringLiteral("NTCard110305"), Card}, {QStringLiteral("NTSexb091206"), Sexb},
        {QStringLiteral("NTScls091206"), Scls}};
    return tables;
}

QString UpgradeNotice(const TableChange& change)
{
    return QStringLiteral("Marvolen has detected a table update file! ") + change.sentence +
           QStringLiteral("  While this is a one time operation, it may take several minutes depending upon data "
                          "volume.  Please be patient!  This process must be allowed to finish. Normal operation "
                          "will continue upon process completion.");
}

QString ChangeShellName(int table)
{
    return slotLabel(table) + QStringLiteral(".db");
}

bool MarkerRecorded(DataMaster& data, const QString& code)
{
    // A change or new table counts as applied exactly when the System table has a record keyed by
    // its code.
    return data.FindRecord(Syst, code);
}

void RecordMarker(DataMaster& data, const QString& code, const QString& description)
{
    // The record is added first, as the three field writes that follow name no record.
    data.AddRecord(Syst, code);
    data.WriteField(Syst, SystField::Description, description);
    data.WriteField(Syst, SystField::Applied, platform::Clock::stampNow());
    data.WriteField(Syst, SystField::Marker, QStringLiteral("T"));
}

QStringList LayoutBefore(int table, const QString& code)
{
    // Starts from the current layout and, from the named change on, removes the fields each change
    // of this table brought. For Calc with TCalc020603 both Calc changes are reached, so
    // MemberTotal05 through MemberTotal20 go. With TCalc020806 only MemberTotal11 through 20 go.
    // An unknown code never sets `from`, so the current layout comes back.
    QStringList layout = layoutFields(table);
    bool from = false;
    for (const TableChange& c : TableChanges()) {
        if (c.table != table)
            continue;
        // Once the named code is reached, every later entry of the same table is removed too.
        from = from || c.code == code;
        if (from)
            for (const QString& name : c.added)
                layout.removeAll(name);
    }
    return layout;
}

void AddNewTables(DataMaster& data, const InstallPaths& paths)
{
    const QString state = paths.stateFolder();
    const QString saves = paths.savesFolder();
    const bool haveSaves = Files::folderExists(saves);
    for (const NewTable& added : NewTables()) {
        // Already added by an earlier call.
        if (MarkerRecorded(data, added.code))
            continue;
        // Characters 2..5 of the code, e.g. "Grou" from "NTGrou052903", name the table in the
        // messages and in the marker's description.
        const QString name = added.code.mid(2, 4);
        const QString file = slotFileName(added.table);
        // A table that already holds records (in the data folder or in Saves, which start-up
        // copies over it) is this data set's own: it is kept, and only the marker is added.
        const bool keep = holdsRecords(state + file) || (haveSaves && holdsRecords(saves + file));
        if (!keep) {
            const QString source = paths.newTablesFolder() + file;
            // A missing source ends the whole step before this table's marker, so it and the
            // tables after it are tried again on a later call.
            if (!Files::exists(source)) {
                Dialogs::beepOnce();
                Dialogs::error(QStringLiteral("Source table(s) needed for new table creation [") + name +
                               QStringLiteral("] not found. Contact your state program supporter."));
                return;
            }
            // Saves gets its own copy as well, so the copy that start-up makes from Saves does not
            // bring back the file that was replaced.
            Files::copyReplacing(source, state + file);
            if (haveSaves)
                Files::copyReplacing(source, saves + file);
        }
        // The marker is recorded whether the table was kept or copied.
        RecordMarker(data, added.code, QStringLiteral("New ") + name + QStringLiteral(" Tables"));
    }
}

const TableChange* PendingTableChange(DataMaster& data, const InstallPaths& paths)
{
    const std::vector<TableChange>& changes = TableChanges();
    // Each outer pass consumes one whole group: the inner loop moves `it` to the group's end while
    // keeping only its first unrecorded change. If TCont093002 is recorded but TCont100103 is not,
    // group 2 offers TCont100103, but only when the Cont table's shell is in Changes. A group
    // without its shell is passed over, and later groups are still checked.
    for (auto it = changes.begin(); it != changes.end();) {
        const int group = it->group;
        const TableChange* missing = nullptr;
        for (; it != changes.end() && it->group == group; ++it)
            if (!missing && !MarkerRecorded(data, it->code))
                missing = &*it;
        if (missing && Files::exists(paths.changesFolder() + ChangeShellName(missing->table)))
            return missing;
    }
    return nullptr;
}

const TableChange* CheckTableUpgrades(Program& program)
{
    // checkIdle is set before the check and cleared only when a change is offered, so it stays
    // true only after a check that found nothing.
    program.checkIdle = true;
    const TableChange* change = PendingTableChange(program.data(), program.paths());
    if (change)
        program.checkIdle = false;
    return change;
}

bool UpgradesFinished(const Program& program)
{
    // Both flags must be true; checkIdle alone is also true when nothing was ever pending.
    return program.upgradeDone && program.checkIdle;
}

QString UpgradesFinishedMessage()
{
    return QStringLiteral("The system will now close so the new table and/or record fix operations can be stored in "
                          "the 'Saves' folder.");
}

bool UpgradeConverts(DataMaster& data, const InstallPaths& paths, int table, const QStringList& fields)
{
    // Without an open System table the markers cannot be checked, so no conversion is promised.
    if (!data.slot(Syst).table.isOpen())
        return false;
    const std::vector<TableChange>& changes = TableChanges();
    // Any unrecorded change of this table counts, not only the one PendingTableChange would offer
    // next.
    const bool pending = std::any_of(changes.begin(), changes.end(), [&](const TableChange& c) {
        return c.table == table && !MarkerRecorded(data, c.code);
    });
    const QString shell = paths.changesFolder() + ChangeShellName(table);
    if (!pending || !Files::exists(shell))
        return false;
    QStringList shellFields;
    try {
        shellFields = fieldNamesOf(shell);
    } catch (const platform::StorageError&) {
        // An unreadable shell means no conversion.
        return false;
    }
    // Only a copy that can take every field by its name into this version's layout converts.
    if (shellFields != layoutFields(table) || fields.isEmpty() || fields.size() > shellFields.size())
        return false;
    return std::all_of(fields.begin(), fields.end(), [&](const QString& f) { return shellFields.contains(f); });
}

bool CopyRecordsByFieldName(DataMaster& data, int source, int destination,
                            const std::function<void(int done, int total)>& progress)
{
    platform::KeyedTable& from = data.slot(source).table;
    platform::KeyedTable& to = data.slot(destination).table;
    const QString sourceLabel = slotLabel(source);
    const QString destinationLabel = slotLabel(destination);
    // A destination with fewer fields cannot take every source field, so the copy stops before
    // either table is touched.
    if (to.fieldCount() < from.fieldCount()) {
        Dialogs::beepOnce();
        Dialogs::error(QStringLiteral("The copy process must be halted!  The Source file [") + sourceLabel +
                       QStringLiteral("] ") + QStringLiteral("field count exceeds the Destination file") +
                       QStringLiteral(" [") + destinationLabel + QStringLiteral("] field count.") +
                       QStringLiteral("\r\r") +
                       QStringLiteral(" Take note of the above file name and contact computer support.") +
                       QStringLiteral("\r\r") + QStringLiteral("This application will now close."));
        return false;
    }
    const int count = from.fieldCount();
    // Index 0 is never mapped and keeps -1; each record's key is carried over through key()
    // instead.
    std::vector<int> target(std::size_t(count), -1);
    bool allNamed = true;
    for (int i = 1; i < count; ++i) {
        // Maps each source field to the destination index of the same name. A name the destination
        // lacks gives -1, and a match at index 0 also counts as unnamed.
        target[std::size_t(i)] = int(to.fieldNames().indexOf(from.fieldNames().at(i)));
        allNamed = allNamed && target[std::size_t(i)] >= 1;
    }
    const int total = from.recordCount();
    // An empty source copies nothing, so an unmatched name aborts only when there are records that
    // would lose a value.
    if (total > 0 && !allNamed) {
        Dialogs::beepOnce();
        Dialogs::error(QStringLiteral("Table Upgrade Error!  The destination file [") + destinationLabel +
                       QStringLiteral("] does not contain a proper named ") +
                       QStringLiteral(" field. Contact your Marvolen state support staff.") + QStringLiteral("\r\r") +
                       QStringLiteral("Upgrade aborted."));
        return false;
    }
    // One transaction: the copy is quick, and it reaches the file whole or not at all.
    to.beginBatch();
    std::vector<std::pair<int, QString>> values;
    values.reserve(std::size_t(count));
    int done = 0;
    for (bool more = from.first(); more; more = from.next()) {
        const QString key = from.key();
        // Records with an empty key are skipped and not counted for progress.
        if (key.isEmpty())
            continue;
        values.clear();
        for (int i = 1; i < count; ++i)
            values.emplace_back(target[std::size_t(i)], from.value(i));
        to.mergeRecord(key, values);
        // Reports every 256th record and the last one; 600 records report at 256, 512 and 600.
        if (progress && (++done % 256 == 0 || done == total))
            progress(done, total);
    }
    to.commitBatch();
    return true;
}

bool UpgradeTable(DataMaster& data, const InstallPaths& paths, const TableChange& change,
                  const std::function<void(int value, int maximum)>& progress)
{
    // Progress runs over 35 steps: 0 to 3 for the preparation, 3 to 31 for the record copy, and 32
    // to 35 for the swap, the marker and the reopen.
    constexpr int Steps = 35;
    const auto show = [&](int value) {
        if (progress)
            progress(value, Steps);
    };
    show(0);
    const int t = change.table;
    const QString state = paths.stateFolder();
    const QString shell = paths.changesFolder() + ChangeShellName(t);
    const QString current = state + slotFileName(t);
    const QString temporary = state + QStringLiteral("Temp1.db");
    // The old file is made writable so it can be replaced at the end, and a leftover Temp1.db from
    // an interrupted pass is removed first.
    Files::clearReadOnlyAndHidden(current);
    Files::remove(temporary);
    show(1);
    // The shell in Changes is never written; the records go into this copy.
    Files::copy(shell, temporary);
    show(2);

    // Closes both slots and drops the partly filled copy; the data folder's own table file is not
    // touched.
    const auto discard = [&] {
        data.CloseTable(Temp);
        data.CloseTable(t);
        Files::remove(temporary);
    };
    bool copied = false;
    try {
        data.OpenTableFile(Temp, temporary, DataMaster::Layout::AsFound);
        // A shell of another layout would leave a table this version refuses to open.
        if (data.slot(Temp).table.fieldNames() != layoutFields(t)) {
            discard();
            Dialogs::beepOnce();
            Dialogs::error(QStringLiteral("The table update file [") + shell +
                           QStringLiteral("] does not have the layout this version of Marvolen expects for the table [") +
                           slotLabel(t) + QStringLiteral("]. Contact your Marvolen state support staff.\r\rUpgrade aborted."));
            return false;
        }
        data.OpenTableFile(t, current, DataMaster::Layout::AsFound);
        show(3);
        copied = CopyRecordsByFieldName(data, t, Temp, [&](int done, int total) {
            // Maps done/total onto 3..31. qint64 keeps done*28 from overflowing, and max(total, 1)
            // avoids a division by zero for an empty table. 128 of 256 records shows 3 + 14 = 17.
            show(3 + int(qint64(done) * 28 / std::max(total, 1)));
        });
        // Both slots are closed before the swap below.
        data.CloseTable(Temp);
        data.CloseTable(t);
    } catch (...) {
        // Any exception still closes the slots and removes the copy before it propagates.
        discard();
        throw;
    }
    if (!copied) {
        // CopyRecordsByFieldName has already shown its error, so only the copy is removed.
        Files::remove(temporary);
        return false;
    }
    show(32);
    // The whole new file takes the old one's place in one step.
    if (!Files::replaceDurably(temporary, current)) {
        Files::remove(temporary);
        throw platform::FileError(QStringLiteral("Cannot replace the table file \"%1\".").arg(current));
    }
    show(33);
    // The marker follows the swap, so a pass that dies before this point is offered again rather
    // than skipped.
    RecordMarker(data, change.code, change.description);
    show(34);
    // Reopened without the AsFound layout argument used above.
    data.OpenTableFile(t, current);
    show(Steps);
    return true;
}

void RewriteTableLayout(const QString& path, const QString& sqlName, const QStringList& fields)
{
    // All records are read into memory first, because createFile replaces the very file the old
    // table was read from; the inner block closes that table before then.
    std::vector<std::pair<QString, std::vector<std::pair<int, QString>>>> records;
    {
        platform::KeyedTable old;
        old.open(path);
        std::vector<int> from; // old field index of each new field 1.., or -1
        // Index 0 of `fields` gets no mapping, so from[i - 1] holds the old index for new field i.
        for (int i = 1; i < fields.size(); ++i)
            from.push_back(int(old.fieldNames().indexOf(fields.at(i))));
        for (bool more = old.first(); more; more = old.next()) {
            std::vector<std::pair<int, QString>> values;
            for (int i = 1; i < fields.size(); ++i)
                if (from[std::size_t(i - 1)] >= 1)
                    values.emplace_back(i, old.value(from[std::size_t(i - 1)]));
            records.emplace_back(old.key(), std::move(values));
        }
    }
    platform::KeyedTable::createFile(path, sqlName, fields);
    platform::KeyedTable table;
    table.open(path);
    table.beginBatch();
    for (const auto& [key, values] : records)
        table.mergeRecord(key, values);
    table.commitBatch();
}

QString MakeDataSetOlder(const InstallPaths& paths, const QString& code)
{
    const TableChange* change = FindTableChange(code);
    if (!change)
        return QStringLiteral("Unknown change code %1.").arg(code);
    try {
        const int t = change->table;
        const QStringList layout = LayoutBefore(t, code);
        QStringList later; // this change and every later one of the table
        bool from = false;
        for (const TableChange& c : TableChanges()) {
            from = from || c.code == code;
            if (from && c.table == t)
                later << c.code;
        }
        // Both the data folder and Saves are rewritten, so the copy from Saves at start-up does
        // not bring the newer layout back.
        for (const QString& folder : {paths.stateFolder(), paths.savesFolder()}) {
            // A folder without the table file or without System.db is skipped rather than failing.
            if (Files::exists(folder + slotFileName(t)))
                RewriteTableLayout(folder + slotFileName(t), slotBaseName(t), layout);
            if (!Files::exists(folder + QStringLiteral("System.db")))
                continue;
            platform::KeyedTable system;
            system.open(folder + QStringLiteral("System.db"));
            for (const QString& marker : later)
                if (system.seek(marker))
                    system.removeCurrent();
        }
        Files::makeFolder(paths.changesFolder());
        // Puts a shell back in Changes, so a later check finds both the shell and the removed
        // markers and offers the change again.
        WriteTableShell(t, paths.changesFolder() + ChangeShellName(t));
    } catch (const platform::StorageError& e) {
        return e.message();
    } catch (const platform::FileError& e) {
        return e.message();
    }
    return {};
}

} // namespace core
