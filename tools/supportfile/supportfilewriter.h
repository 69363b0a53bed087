#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace supportfile {

// Writes a support data file as the membership and fair programs export it: a header record,
// then one record per entry (kind, key and field values each ended by "~"), every record a
// 32-bit little-endian length and its bytes. The text is Windows-1252; `encipher` turns the
// plain record bytes into the stored ones (plain text when not given).
QByteArray SupportFileBytes(const QList<QStringList>& records,
                            const std::function<QByteArray(const QByteArray&)>& encipher = {});

// The same written to a file; false when it cannot be written.
bool WriteSupportFile(const QString& path, const QList<QStringList>& records,
                      const std::function<QByteArray(const QByteArray&)>& encipher = {});

// One record as stored before enciphering: each field followed by "~".
QByteArray RecordText(const QStringList& fields);

} // namespace supportfile
