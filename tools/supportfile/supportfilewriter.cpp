/*
 * Builds support data files out of length-prefixed records. SupportFileBytes turns each field list
 * into text with RecordText and passes it through the optional encipher. appendRecord then frames
 * the result, and WriteSupportFile saves the whole buffer.
 */
#include "supportfilewriter.h"

#include "platform/windows1252.h"

#include <QFile>
#include <QtEndian>

namespace supportfile {

namespace {
void appendRecord(QByteArray& out, const QByteArray& bytes)
{
    char length[4];
    // The prefix counts the stored bytes, after any enciphering, as four little-endian bytes; a
    // 5-byte record gets 05 00 00 00 in front.
    qToLittleEndian<quint32>(quint32(bytes.size()), length);
    out.append(length, 4);
    out.append(bytes);
}
} // namespace

QByteArray RecordText(const QStringList& fields)
{
    QByteArray text;
    for (const QString& f : fields)
        text += platform::Windows1252::encode(f) + '~';
    return text;
}

QByteArray SupportFileBytes(const QList<QStringList>& records,
                            const std::function<QByteArray(const QByteArray&)>& encipher)
{
    // The header record is enciphered the same way as every data record.
    auto stored = [&](const QByteArray& plain) { return encipher ? encipher(plain) : plain; };
    QByteArray out;
    appendRecord(out, stored(QByteArrayLiteral("Marvolen support data~")));
    for (const QStringList& r : records)
        appendRecord(out, stored(RecordText(r)));
    return out;
}

bool WriteSupportFile(const QString& path, const QList<QStringList>& records,
                      const std::function<QByteArray(const QByteArray&)>& encipher)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = SupportFileBytes(records, encipher);
    // Reports success only when the whole buffer was written; a short write returns false.
    return file.write(bytes) == bytes.size();
}

} // namespace supportfile
