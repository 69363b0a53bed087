#pragma once

#include "core/installpaths.h"

#include <QString>
#include <QStringList>

namespace utilities {

// The folders the publishing steps work on; the panel shows them for the staff to change.
struct DeploymentFolders
{
    QString master;      // the maker's master upgrade folder, with Changes, NewTables and State
    QString stateUpgrade; // the state's upgrade folder, with the same three
    QString program;     // the program file built in the maker's source folder
    QString web;         // the web publishing folder

    // Under the installation's root: "\Deploy\Master", "\Deploy\" + state code, ...
    static DeploymentFolders defaults(const core::InstallPaths& paths);

    QString greeting() const { return stateUpgrade + QStringLiteral("\\Upgrade.txt"); }
    QString archive() const { return stateUpgrade + QStringLiteral("\\Upgrade.zip"); }
    QString selfExtracting() const { return stateUpgrade + QStringLiteral("\\Upgrade.exe"); }
};

// The three upgrade folders the check compares, with the word its message names each by.
struct UpgradeFolder
{
    QString subfolder; // "Changes", "NewTables", "State"
    QString word;      // "Changes", "NewTables", "State"
};
const QList<UpgradeFolder>& UpgradeFolders();

// Files of the master's upgrade folder that the state's lacks, sorted.
QStringList MissingUpgradeFiles(const DeploymentFolders& folders, const UpgradeFolder& folder);
QString MissingFileMessage(const QString& file, const UpgradeFolder& folder);

} // namespace utilities
