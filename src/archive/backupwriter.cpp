#include "archive/backupwriter.h"

#include "archive/backupparser.h"

#include "platform/windows1252.h"
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/parameters.h"
#include "platform/busycursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/keyedtable.h"

#include <QSaveFile>

#include <array>
#include <vector>

namespace archive {

using platform::Dialogs;
using platform::Windows1252;

namespace {
const char crlf[] = "\r\n";

void appendPiece(QByteArray& line, QByteArrayView text)
{
    line.append(char(text.size() + 32));
    line.append(text);
}

// A raw line break would end the record line, so a value that holds one goes into a piece of
// its own form: marker, flag, field, length in characters, then the text with "\\", "\r" and
// "\n" for backslash, CR and LF.
void appendEscapedPiece(QByteArray& line, int field, QByteArrayView text)
{
    line.append(char(255));
    line.append(char(BackupParser::EscapedFlag));
    line.append(char(field + 32));
    line.append(char(text.size() + 32));
    for (const char c : text) {
        if (c == '\\')
            line.append("\\\\", 2);
        else if (c == '\r')
            line.append("\\r", 2);
        else if (c == '\n')
            line.append("\\n", 2);
        else
            line.append(c);
    }
}

// The part of a value that goes into a piece: its first characters up to the longest piece (a
// surrogate pair is one character, as it is one byte in the file).
QStringView pieceText(QStringView text)
{
    qsizetype end = 0;
    for (int n = 0; end < text.size() && n < BackupWriter::MaxPieceLength; ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.first(end);
}

void listFirst(QStringList& list, const QString& entry)
{
    if (list.size() < BackupWriter::ListedUnstorable)
        list << entry;
}

QString listed(int count, const QStringList& first)
{
    QString text = first.join(QLatin1Char('\r'));
    if (count > first.size())
        text += QStringLiteral("\r... and ") + QString::number(count - first.size()) + QStringLiteral(" more");
    return text;
}

// The line of one record from the encoded text of its fields (field 0 the key), each at most
// MaxPieceLength characters.
void appendPieces(QByteArray& line, int table, const QByteArrayView* pieces, int count)
{
    line.append(char(table + 32));
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView text = pieces[i];
        if (text.isEmpty() && i > 0)
            continue;
        if (text.contains('\r') || text.contains('\n')) {
            appendEscapedPiece(line, i, text);
            previous = i;
            continue;
        }
        if (i != previous + 1) {
            line.append(char(255));
            line.append(char(i + 32));
        }
        appendPiece(line, text);
        previous = i;
    }
    line.append(crlf, 2);
}

// How many fields of a table go into the file: those before "Delta".
int backedUpFields(core::DataMaster& data, int table)
{
    const int delta = data.FieldIndex(table, QStringLiteral("Delta"));
    return delta < 1 ? 0 : std::min(delta, BackupWriter::MaxFieldIndex + 1);
}
} // namespace

BackupWriter::BackupWriter(core::DataMaster& data) : m_data(data) {}

QByteArray BackupWriter::headerLine(const QDateTime& now)
{
    const QString text = core::Edition::stateName() + QLatin1Char('-') + core::Edition::version() + QLatin1Char('-') +
                         QStringLiteral(" Marvolen Data Backup as of ") + platform::Clock::shortDate(now.date()) +
                         QStringLiteral("  ") + platform::Clock::longTime(now.time());
    return Windows1252::encode(text) + crlf;
}

QByteArray BackupWriter::sectionLine(int section)
{
    QByteArray line(" ");
    line.append(char(sectionTable(section) + 32));
    line.append(Windows1252::encode(sectionFileName(section)));
    return line + crlf;
}

QByteArray BackupWriter::recordLine(int table, const QStringList& values)
{
    QByteArray line;
    appendRecordLine(line, table, values);
    return line;
}

void BackupWriter::appendRecordLine(QByteArray& line, int table, const QStringList& values)
{
    const int count = std::min(int(values.size()), MaxFieldIndex + 1);
    std::vector<QByteArray> encoded;
    encoded.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        encoded.push_back(Windows1252::encode(pieceText(values[i])));
    const std::vector<QByteArrayView> pieces(encoded.begin(), encoded.end());
    appendPieces(line, table, pieces.data(), count);
}

QString BackupWriter::unstorableWarning(const UnstorableText& unstorable)
{
    QString text = QStringLiteral("The backup is written, but some text could not be written to it exactly: the backup "
                                  "file holds Western European characters only.");
    if (unstorable.values > 0)
        text += QStringLiteral("\r\r") + QString::number(unstorable.values) +
                (unstorable.values == 1 ? QStringLiteral(" value was") : QStringLiteral(" values were")) +
                QStringLiteral(" written with \"?\" in place of such characters:\r") +
                listed(unstorable.values, unstorable.firstValues);
    if (unstorable.records > 0)
        text += QStringLiteral("\r\r") + QString::number(unstorable.records) +
                (unstorable.records == 1 ? QStringLiteral(" record was") : QStringLiteral(" records were")) +
                QStringLiteral(" left out, because the key holds such characters (with \"?\" in it, the key would "
                               "restore as another record):\r") +
                listed(unstorable.records, unstorable.firstRecords);
    return text + QStringLiteral("\r\rCorrect these entries and take the backup again.");
}

bool BackupWriter::WriteBackup(const QString& folder, int mode)
{
    platform::BusyCursor busy;
    m_unstorable = UnstorableText();
    const bool progress = mode == ScreenMode;
    int total = 0;
    if (progress) {
        for (int s = 1; s <= SectionCount; ++s) {
            if (!m_sections.test(std::size_t(s)))
                continue;
            m_data.BeginScan(sectionTable(s));
            total += m_data.RecordCount(sectionTable(s));
        }
        if (onProgress)
            onProgress(0, total);
    }

    const QString path = folder + backupFileName();
    // Written beside the old file and put in its place only when complete, so a failed
    // backup never costs the last good one.
    QSaveFile file(platform::Drives::resolve(path));
    if (!file.open(QIODevice::WriteOnly)) {
        Dialogs::error(QStringLiteral("Backup/Share Drive/Folder not found!"));
        return false;
    }

    const QDateTime now = platform::Clock::now();
    const QString stamp = platform::Clock::stamp(now);
    const QString backUpDate = QStringLiteral("BackUpDate");
    const bool haveDate = m_data.FindRecord(core::Parm, backUpDate);
    const QString previousDate = haveDate ? m_data.ReadField(core::Parm, core::ParmField::Value) : QString();
    auto restoreDate = [&] {
        if (haveDate && m_data.FindRecord(core::Parm, backUpDate))
            m_data.WriteField(core::Parm, core::ParmField::Value, previousDate);
    };
    if (haveDate)
        m_data.WriteField(core::Parm, core::ParmField::Value, stamp);

    QByteArray out;
    std::array<int, 31> written;
    written.fill(-1);
    std::array<std::vector<quint32>, 31> crcs;
    int counter = 0;
    try {
        for (int s = 1; s <= SectionCount; ++s) {
            if (!m_sections.test(std::size_t(s)))
                continue;
            const int t = sectionTable(s);
            const int fields = backedUpFields(m_data, t);
            int& lines = written[std::size_t(t)];
            lines = 0;
            if (fields < 1)
                continue;
            const QString where = core::slotDescription(t) + QStringLiteral(", key ");
            QStringList values;
            std::vector<QByteArrayView> pieces(static_cast<std::size_t>(fields));
            m_data.BeginScan(t);
            m_data.ScanRecords(t, fields, [&](const QByteArrayView* stored) {
                ++counter;
                if (progress && onProgress)
                    onProgress(counter, total);
                if (stored[0].isEmpty())
                    return;
                const qsizetype begin = out.size();
                bool ascii = true;
                for (int i = 0; ascii && i < fields; ++i)
                    ascii = Windows1252::isAscii(stored[i]);
                if (ascii) {
                    // The stored bytes are the file's bytes: one character each, all in the code page.
                    for (int i = 0; i < fields; ++i)
                        pieces[std::size_t(i)] = stored[i].first(std::min<qsizetype>(stored[i].size(), MaxPieceLength));
                    appendPieces(out, t, pieces.data(), fields);
                } else {
                    const QString key = platform::KeyedTable::decode(stored[0]);
                    if (!Windows1252::canEncode(key)) {
                        ++m_unstorable.records;
                        listFirst(m_unstorable.firstRecords, where + key);
                        return;
                    }
                    values.clear();
                    values.append(key);
                    for (int i = 1; i < fields; ++i) {
                        values.append(platform::KeyedTable::decode(stored[i]));
                        if (!Windows1252::canEncode(pieceText(values.back()))) {
                            ++m_unstorable.values;
                            listFirst(m_unstorable.firstValues,
                                      where + key + QStringLiteral(", field ") + m_data.FieldName(t, i));
                        }
                    }
                    appendRecordLine(out, t, values);
                }
                crcs[std::size_t(t)].push_back(
                    BackupParser::lineCrc(QByteArrayView(out).sliced(begin, out.size() - begin - 2)));
                ++lines;
            });
        }
    } catch (const platform::StorageError&) {
        file.cancelWriting();
        restoreDate();
        throw;
    }

    // The marker tells the restore that no record line holds a raw line break; the check lines
    // let it write only record lines that are byte for byte what was written, and count the rest.
    // The checks stand before the records, so a file cut short keeps them, and again at the end,
    // so that damage in one place leaves one copy whole; the marker opens and closes the file.
    const QByteArray marker = BackupParser::markerLine(written);
    QByteArray checks;
    for (int t = 1; t <= 30; ++t)
        if (written[std::size_t(t)] >= 0)
            checks += BackupParser::checkLines(t, crcs[std::size_t(t)]);
    QByteArray head = headerLine(now) + marker;
    for (int s = 1; s <= SectionCount; ++s)
        if (m_sections.test(std::size_t(s)))
            head += sectionLine(s);
    head += checks;
    const QByteArray tail = checks + marker;

    if (file.write(head) != head.size() || file.write(out) != out.size() || file.write(tail) != tail.size() ||
        !file.commit()) {
        const QString why = file.errorString();
        restoreDate();
        Dialogs::error(QStringLiteral("The backup file ") + path + QStringLiteral(" could not be written: ") + why);
        return false;
    }
    if (haveDate && onBackupDate)
        onBackupDate(stamp);
    if (m_unstorable.any())
        Dialogs::warning(unstorableWarning(m_unstorable));
    return true;
}

bool WriteVersionChangeBackup(core::DataMaster& data)
{
    BackupWriter writer(data);
    writer.setSections(sectionsUpTo(12));
    return writer.WriteBackup(QStringLiteral("C:\\"), BackupWriter::VersionChangeMode);
}

} // namespace archive
