/*
 * Builds the default deployment folders under the installation root, and checks that each of the
 * state's upgrade subfolders holds every file of the matching master subfolder. It also words the
 * halt message for a missing file. Paths are joined with backslashes.
 */
#include "utilities/deployment.h"

#include "core/edition.h"
#include "platform/files.h"

namespace utilities {

DeploymentFolders DeploymentFolders::defaults(const core::InstallPaths& paths)
{
    const QString base = paths.root() + QStringLiteral("\\Deploy\\");
    return {base + QStringLiteral("Master"), base + core::Edition::stateCode(),
            base + QStringLiteral("Build\\Marvolen.exe"), base + QStringLiteral("Web")};
}

const QList<UpgradeFolder>& UpgradeFolders()
{
    // A function-local static is built on the first call only, so the returned reference stays
    // valid for the whole run.
    static const QList<UpgradeFolder> folders = {{QStringLiteral("Changes"), QStringLiteral("Changes")},
                                                 {QStringLiteral("NewTables"), QStringLiteral("NewTables")},
                                                 {QStringLiteral("State"), QStringLiteral("State")}};
    return folders;
}

QStringList MissingUpgradeFiles(const DeploymentFolders& folders, const UpgradeFolder& folder)
{
    const QString master = folders.master + QLatin1Char('\\') + folder.subfolder;
    // Unlike the master path, this one ends with a separator so each listed name can be appended
    // directly.
    const QString state = folders.stateUpgrade + QLatin1Char('\\') + folder.subfolder + QLatin1Char('\\');
    QStringList missing;
    // Only names listed in the master folder are checked; extra files in the state folder are
    // never reported.
    for (const QString& name : platform::Files::list(master))
        if (!platform::Files::exists(state + name))
            missing << name;
    return missing;
}

QString MissingFileMessage(const QString& file, const UpgradeFolder& folder)
{
    return QStringLiteral("File [") + file + QStringLiteral("] Missing from State's ") + folder.word +
           QStringLiteral(" Upgrade folder - Process Halted.  Continue?");
}

} // namespace utilities
