#pragma once

#include <QString>

namespace core {

// Writes the empty table file of a slot from its built-in layout.
void WriteTableShell(int table, const QString& path);

// Makes a fresh installation on a drive ("C:"): marker, state data folder with every table
// empty, Shells, NewTables, Changes (the new-layout shell of every table a change touched),
// "\HWK\dataxfer" and the background pictures. Its System table records every change and
// new table as applied, since its files have them all. Returns an
// empty text on success, else why it refused (an installation exists) or failed.
QString CreateInstallation(const QString& drive);

// A tidy background picture for a menu number, drawn without any font (usable headless).
void WriteBackgroundPicture(int menu, const QString& path);

} // namespace core
