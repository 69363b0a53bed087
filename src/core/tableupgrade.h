#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace core {

class DataMaster;
class Program;
struct InstallPaths;

// A change a later version made to the layout of one table. A data set records each change
// applied to it as a System record keyed by the change code.
struct TableChange
{
    QString code;        // "T" + table + mmddyy, e.g. "TTeam093002"
    int group = 0;       // 1..9, walked in order
    int slot = 0;        // 1..4 within the group
    int kind = 0;        // which upgrade the upgrade screen performs
    int table = 0;       // table slot number
    QString description; // recorded in the marker
    QString sentence;    // middle sentence of the notice on the upgrade screen
    QStringList added;   // field names the change brought (none for a widening or rework)
};

// Every change, in the order the check walks them (group by group, slot order).
const std::vector<TableChange>& TableChanges();
const TableChange* FindTableChange(const QString& code);

// A table a later version added, with the code of its marker.
struct NewTable
{
    QString code; // "NT" + table + mmddyy
    int table = 0;
};
// In the order they are checked.
const std::vector<NewTable>& NewTables();

// The notice of the upgrade screen for a change.
QString UpgradeNotice(const TableChange& change);
// The new-layout shell of a table in the Changes folder ("Team.db").
QString ChangeShellName(int table);

bool MarkerRecorded(DataMaster& data, const QString& code);
// Adds the System marker: description, date and time of application, "T".
void RecordMarker(DataMaster& data, const QString& code, const QString& description);

// The field names of a table as they were before `code` (a change of that table) and every
// later change of it were applied; the current layout for an unknown code.
QStringList LayoutBefore(int table, const QString& code);

// Start-up step: adds the tables later versions brought, from the NewTables folder, into the
// data folder and Saves, and records their markers. The System table must be open.
void AddNewTables(DataMaster& data, const InstallPaths& paths);

// The change the next pass applies: the first missing code of the first group that has one
// and whose shell is in the Changes folder; nullptr when none.
const TableChange* PendingTableChange(DataMaster& data, const InstallPaths& paths);

// Start-up task 5 and the check after each pass: sets the check-idle flag, clears it when a
// change is offered, and returns that change (nullptr when none).
const TableChange* CheckTableUpgrades(Program& program);
// After a check found nothing: true when this run upgraded and is to close now.
bool UpgradesFinished(const Program& program);
QString UpgradesFinishedMessage();

// The layout check's question: does a pending upgrade convert this file of `table`, whose
// field names are `fields`, into the layout this version expects?
bool UpgradeConverts(DataMaster& data, const InstallPaths& paths, int table, const QStringList& fields);

// Copies every record of the source slot into the destination slot, field by field name, in
// one transaction on the destination. False after its error message (the caller closes the
// program). The source file is only read.
bool CopyRecordsByFieldName(DataMaster& data, int source, int destination,
                            const std::function<void(int done, int total)>& progress = {});

// One upgrade pass: the table's records go into a copy of its Changes shell in the data
// folder, which takes the old file's place only when it is complete; then the change's
// marker is recorded and the table reopened. False after an error message (the old file is
// left as it was; the caller closes the program). `progress` gets (value, 35).
bool UpgradeTable(DataMaster& data, const InstallPaths& paths, const TableChange& change,
                  const std::function<void(int value, int maximum)>& progress = {});

// For the data-set tool, the tests and the benchmark: rewrites a closed table file into the
// given layout, keeping the value of every field whose name both layouts have.
void RewriteTableLayout(const QString& path, const QString& sqlName, const QStringList& fields);
// Makes a data set older: `code`'s table goes back to its layout before that change (in the
// data folder and in Saves), the markers of that change and of every later change of the
// table are removed, and the Changes shell of the table is put in place. The tables are
// closed meanwhile. Returns an empty text or why it failed.
QString MakeDataSetOlder(const InstallPaths& paths, const QString& code);

} // namespace core
