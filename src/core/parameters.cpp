/*
 * Reads the run's parameters from the Parm table, defining any missing parameter record with its
 * prompt, default and offered choices. lookUp is the shared read-or-define step. LoadParameters
 * uses it for three drive letters and one picture name per menu, and stores the program version.
 * CountAccess bumps a counter on each call. A closed Parm table yields the defaults and an access
 * count of 0.
 */
#include "core/parameters.h"

#include "core/datamaster.h"

namespace core {

namespace {
QString lookUp(DataMaster& data, const QString& name, const QString& prompt, const QString& value, int choices,
               const QStringList& offered, const QString& kind)
{
    // A Parm table that could not be opened (reported at start-up) gives the defaults.
    if (!data.slot(Parm).table.isOpen())
        return value;
    // Up to five choices are passed; QStringList::value gives an empty string past the list's end,
    // so the two floppy choices leave the last three empty.
    if (!data.FindRecord(Parm, name))
        data.DefineParameter(name, prompt, value, choices, offered.value(0), offered.value(1), offered.value(2),
                             offered.value(3), offered.value(4), kind);
    return data.ReadField(Parm, ParmField::Value);
}

// Every parameter read through lookUp is given this kind; VersionNumber is defined with "T"
// instead.
const QString F = QStringLiteral("F");
} // namespace

Parameters LoadParameters(DataMaster& data, const QString& programVersion)
{
    Parameters p;
    p.zipDrive = lookUp(data, QStringLiteral("ZipDrive"), QStringLiteral("100 MB Zip drive letter (D: E: F: G: etc.)"),
                        QStringLiteral("D:"), 5,
                        {QStringLiteral("D:"), QStringLiteral("E:"), QStringLiteral("F:"), QStringLiteral("G:"),
                         QStringLiteral("H:")},
                        F);
    p.backDrive = lookUp(data, QStringLiteral("BackDrive"),
                         QStringLiteral("Hard disk backup drive letter (C: D: E: F: etc.)"), QStringLiteral("C:"), 5,
                         {QStringLiteral("C:"), QStringLiteral("D:"), QStringLiteral("E:"), QStringLiteral("F:"),
                          QStringLiteral("G:")},
                         F);
    p.floppyDrive = lookUp(data, QStringLiteral("FloppyDrive"), QStringLiteral("Floppy disk backup drive letter (A: B:)"),
                           QStringLiteral("A:"), 2, {QStringLiteral("A:"), QStringLiteral("B:")}, F);
    const QString versionName = QStringLiteral("VersionNumber");
    if (data.slot(Parm).table.isOpen()) {
        // The version is written on every load, so the record always holds the running program's
        // version.
        if (data.FindRecord(Parm, versionName))
            data.WriteField(Parm, ParmField::Value, programVersion);
        else
            data.DefineParameter(versionName, QStringLiteral("Kestrow! current version number"), programVersion, 0, {},
                                 {}, {}, {}, {}, QStringLiteral("T"));
    }
    // The names and defaults follow the menu number: menu 3 gives "M3", "Menu 3 Image Name" and
    // "I3.bmp", matching the pictures CreateInstallation draws.
    for (int n : {1, 3, 4, 5, 6, 7, 8}) {
        const QString number = QString::number(n);
        // A stored name longer than 23 characters is cut to its first 23.
        p.pictures[n] = lookUp(data, QStringLiteral("M") + number, QStringLiteral("Menu ") + number +
                               QStringLiteral(" Image Name"), QStringLiteral("I") + number + QStringLiteral(".bmp"),
                               0, {}, F)
                            .left(23);
    }
    return p;
}

int CountAccess(DataMaster& data)
{
    const QString name = QStringLiteral("AccessCount");
    if (!data.slot(Parm).table.isOpen())
        return 0;
    data.AddRecord(Parm, name);
    data.IncrementField(Parm, ParmField::Value);
    // An empty Value after the increment is set to "1", so a new counter starts at 1.
    if (data.ReadField(Parm, ParmField::Value).isEmpty())
        data.WriteField(Parm, ParmField::Value, QStringLiteral("1"));
    return data.ReadFieldInt(Parm, ParmField::Value);
}

} // namespace core
