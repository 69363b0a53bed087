#include "archive/restorer.h"

#include "archive/backupparser.h"
#include "platform/windows1252.h"
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/parameters.h"
#include "core/texthelpers.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/keyedtable.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <utility>
#include <vector>

namespace archive {

using platform::Dialogs;
using platform::Windows1252;

namespace {
const QString readName = QStringLiteral("mvBack.txt");

QString twoDigits(QString text)
{
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text.rightJustified(2, QLatin1Char('0'));
}

// year + month + day as one number, from "m/d/y..." where `month` is what stands before
// the first "/"; 0 when the parts are not digits.
int dateNumber(const QString& month, const QString& rest)
{
    QString text = rest;
    const QString day = core::NextToken(text, QLatin1Char('/'));
    const int blank = int(text.indexOf(QLatin1Char(' ')));
    const QString year = blank < 0 ? text : text.left(blank);
    const QString digits = year + twoDigits(month) + twoDigits(day);
    return digits.size() <= 9 ? core::ToIntOrZero(digits) : 0;
}

// Which lines are the file's data sections (table 1..30). Table 0 (marker, checks) is none.
// This version writes all sections after the marker and closes them with the check lines, so
// in its files a blank-led line among the records begins none; a stray record line among the
// sections does not end them. Earlier files: every section line counts, as ever.
std::vector<bool> sectionLines(const std::vector<BackupLine>& lines, bool marked)
{
    std::vector<bool> section(lines.size(), false);
    std::size_t end = lines.size();
    if (marked) {
        std::size_t firstRecord = lines.size();
        bool seen = false;
        int others = 0;
        for (std::size_t i = 0; i < lines.size() && others < 3; ++i) {
            if (lines[i].kind != BackupLine::Section) {
                firstRecord = std::min(firstRecord, i);
                ++others;
            } else if (lines[i].table != 0) {
                seen = true;
            } else if (seen) {
                firstRecord = i; // the first check line
                break;
            }
        }
        end = firstRecord;
    }
    for (std::size_t i = 0; i < end; ++i)
        section[i] = lines[i].kind == BackupLine::Section && lines[i].table != 0;
    return section;
}

// The tables a file covers: those of its section lines, and those its marker and check lines
// name, so a damaged section line still leaves its table covered.
std::bitset<31> coveredTables(const std::vector<BackupLine>& lines, const std::vector<bool>& section,
                              const std::array<TableChecks, 31>& checks)
{
    std::bitset<31> tables;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (section[i] && lines[i].table >= 1 && lines[i].table <= 30)
            tables.set(std::size_t(lines[i].table));
    for (int t = 1; t <= 30; ++t)
        if (checks[std::size_t(t)].total >= 0)
            tables.set(std::size_t(t));
    return tables;
}

// The record lines a table's whole check lines still expect, by CRC-32, each taken once.
class ExpectedLines
{
public:
    explicit ExpectedLines(const TableChecks& checks)
    {
        for (const auto& [chunk, crcs] : checks.parts)
            m_crcs.insert(m_crcs.end(), crcs.begin(), crcs.end());
        m_taken.assign(m_crcs.size(), false);
    }
    // False when no line of that CRC-32 is expected, or all of them have come.
    bool take(quint32 crc)
    {
        // The lines mostly come in the order the checks list them.
        while (m_next < m_crcs.size() && m_taken[m_next])
            ++m_next;
        if (m_next < m_crcs.size() && m_crcs[m_next] == crc) {
            m_taken[m_next++] = true;
            return true;
        }
        if (m_sorted.empty()) {
            m_sorted.reserve(m_crcs.size());
            for (std::size_t i = 0; i < m_crcs.size(); ++i)
                m_sorted.emplace_back(m_crcs[i], i);
            std::sort(m_sorted.begin(), m_sorted.end());
        }
        const auto from = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::pair(crc, std::size_t(0)));
        for (auto it = from; it != m_sorted.end() && it->first == crc; ++it)
            if (!m_taken[it->second]) {
                m_taken[it->second] = true;
                m_next = std::max(m_next, it->second + 1); // back in step after a lost line
                return true;
            }
        return false;
    }

private:
    std::vector<quint32> m_crcs; // in the order of the check lines
    std::vector<bool> m_taken;
    std::size_t m_next = 0;
    std::vector<std::pair<quint32, std::size_t>> m_sorted; // CRC-32, index; made at the first line out of order
};
} // namespace

Restorer::Restorer(core::DataMaster& data) : m_data(data) {}

Restorer::Parsed Restorer::parse(QByteArray bytes)
{
    Parsed parsed;
    parsed.done = true;
    parsed.bytes = std::move(bytes);
    BackupParser& parser = parsed.parser = BackupParser(parsed.bytes);
    parsed.header = Windows1252::decode(parser.headerLine());
    BackupLine line;
    while (parser.next(line))
        if (line.kind != BackupLine::Empty)
            parsed.lines.push_back(line);
    parsed.section = sectionLines(parsed.lines, parser.escapedBreaks());
    return parsed;
}

int Restorer::headerDate(const QString& header)
{
    const int slash = int(header.indexOf(QLatin1Char('/')));
    if (slash < 0)
        return 0;
    return dateNumber(header.left(slash).right(2), header.mid(slash + 1));
}

int Restorer::backUpDate(const QString& value)
{
    const int slash = int(value.indexOf(QLatin1Char('/')));
    if (slash < 0)
        return 0;
    return dateNumber(value.left(slash), value.mid(slash + 1));
}

bool Restorer::readFile(QByteArray& bytes) const
{
    QFile file(platform::Drives::resolve(m_folder + readName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

bool Restorer::unchanged(const QByteArray& bytes) const
{
    QFile file(platform::Drives::resolve(m_folder + readName));
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    // Compared a block at a time: no second copy of the whole file.
    std::vector<char> block(std::size_t(1) << 16);
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 n = file.read(block.data(), qint64(block.size()));
        if (n <= 0 || n > bytes.size() - at || std::memcmp(block.data(), bytes.constData() + at, std::size_t(n)) != 0)
            return false;
        at += qsizetype(n);
    }
    return file.read(block.data(), 1) == 0;
}

void Restorer::label(const QString& text) const
{
    if (onLabel)
        onLabel(text);
}

bool Restorer::OpenRestoreFile()
{
    m_header.clear();
    m_sectionNames.clear();
    m_tables.reset();
    m_lineCount = 0;
    m_parsed = Parsed();
    QByteArray bytes;
    if (!platform::Files::exists(m_folder + readName) || !readFile(bytes)) {
        Dialogs::error(QStringLiteral("Marvolen Backup File Not Found on ") + m_folder);
        return false;
    }
    platform::BusyCursor busy;
    m_parsed = parse(std::move(bytes));
    m_header = m_parsed.header;
    m_lineCount = 1;

    if (m_data.FindRecord(core::Parm, QStringLiteral("BackUpDate"))) {
        const int last = backUpDate(m_data.ReadField(core::Parm, core::ParmField::Value));
        if (headerDate(m_header) < last &&
            Dialogs::instance().message(
                Dialogs::Kind::Warning,
                QStringLiteral("The date of the restore/refresh data is OLDER than the date of the last data backup.  "
                               "If you continue you risk losing your most current  data changes."),
                Dialogs::No | Dialogs::Ok) != Dialogs::Ok) {
            m_parsed = Parsed();
            return false;
        }
    }

    const std::vector<BackupLine>& lines = m_parsed.lines;
    m_lineCount += int(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (m_parsed.section[i])
            m_sectionNames.append(
                Windows1252::decode(lines[i].raw.size() > 2 ? lines[i].raw.sliced(2) : QByteArrayView()));
    m_tables = coveredTables(lines, m_parsed.section, m_parsed.parser.checks());
    if (onProgress)
        onProgress(0, m_lineCount);
    return true;
}

namespace {
enum LineStatus { Skip, Corrupt, Damaged, Refused, Whole };

QString decodePiece(const BackupPiece& piece)
{
    return piece.escaped ? Windows1252::decode(BackupParser::unescape(piece.text)) : Windows1252::decode(piece.text);
}

} // namespace

void Restorer::integrityError(int table, int lineNumber, const QByteArrayView& raw)
{
    Dialogs::warning(QStringLiteral("Restore Data Integrity Error!  [") + core::slotDescription(table) +
                     QStringLiteral("]  [") + QString::number(lineNumber) + QLatin1Char(']') + QStringLiteral("\r\r") +
                     Windows1252::decode(raw.first(std::min<qsizetype>(raw.size(), 100))) + QStringLiteral("...") +
                     QStringLiteral("\r\r") + QStringLiteral("This record will not be processed!"));
}

bool Restorer::RestoreFile(bool withProgress)
{
    platform::BusyCursor busy;
    // A clear before is stored with what this writes. A restore refused before writing, or
    // stopped by a storage error, drops it: the tables keep the data they held, and the next save
    // does not write them empty.
    const std::unique_ptr<core::DataMaster::Batch> cleared = std::move(m_cleared);
    const auto refuse = [&cleared] {
        if (cleared)
            cleared->rollback();
        return false;
    };
    int lineNumber = 0;
    m_corruptLines = 0;
    if (withProgress)
        label(QStringLiteral("Restore progress..."));
    // What OpenRestoreFile read serves while the file is unchanged; it is let go after this.
    Parsed parsed = std::exchange(m_parsed, Parsed());
    if (!platform::Files::exists(m_folder + readName)) {
        Dialogs::error(QStringLiteral("Restore/Share Drive/Folder not found!"));
        return refuse();
    }
    if (!parsed.done || !unchanged(parsed.bytes)) {
        QByteArray bytes;
        if (!readFile(bytes)) {
            Dialogs::error(QStringLiteral("Restore/Share Drive/Folder not found!"));
            return refuse();
        }
        parsed = parse(std::move(bytes));
    }
    const QString& header = parsed.header;
    lineNumber = 1;
    const QString version = header.mid(header.indexOf(QLatin1Char('-')) + 1).left(6);
    if (version != core::Edition::version()) {
        Dialogs::beepOnce();
        if (Dialogs::instance().message(
                Dialogs::Kind::Warning,
                QStringLiteral("The Restore/Refresh data set program Version does not match the current program "
                               "Version! It is strongly advised that you DO NOT restore/refresh with this data set.  "
                               "Select [No] and then contact your state Marvolen program supporter for further "
                               "information.\r\rCAUTION! - Do you wish to continue the restore/refresh process?"),
                Dialogs::No | Dialogs::Ok) != Dialogs::Ok)
            return refuse();
    }

    const bool marked = parsed.parser.escapedBreaks();
    const std::array<TableChecks, 31>& checks = parsed.parser.checks();
    const std::vector<BackupLine>& lines = parsed.lines;
    const std::vector<bool>& section = parsed.section;
    const std::bitset<31> sections = coveredTables(lines, section, checks);
    // Record lines that a table's whole check lines still expect, each taken once: a line whose
    // CRC-32 is not among them is damaged, a stray copy or a fragment, and is not written.
    std::vector<ExpectedLines> expected;
    expected.reserve(checks.size());
    for (const TableChecks& c : checks)
        expected.emplace_back(c);

    // "Delta" of each table, looked up once; -2 until then.
    std::array<int, 31> delta;
    delta.fill(-2);
    // What becomes of a line; of a record line after its pieces were read.
    const auto statusOf = [&](std::size_t i, BackupLine& line, std::vector<BackupPiece>& pieces) {
        const int t = line.table;
        if (line.kind == BackupLine::Section) {
            // In a file of this version a blank-led line that begins no section (the lines of
            // table 0 aside) is damage.
            return marked && !section[i] && t != 0 ? Corrupt : Skip;
        }
        parsed.parser.readPieces(line, pieces);
        // A table that did not open cannot take records, nor can one the file does not name.
        if (line.kind == BackupLine::Corrupt || !m_data.slot(t).table.isOpen() ||
            ((marked || sections.any()) && !sections.test(std::size_t(t))))
            return Corrupt;
        if (marked && checks[std::size_t(t)].anyChecks() &&
            (line.damaged || !expected[std::size_t(t)].take(BackupParser::lineCrc(line.raw))))
            return Corrupt;
        if (delta[t] == -2)
            delta[t] = m_data.FieldIndex(t, QStringLiteral("Delta"));
        const bool fits = line.pieceCount < 2 || line.lastField < delta[t];
        return line.damaged ? Damaged : fits ? Whole : Refused;
    };

    core::DataMaster::Batch batch(m_data);
    std::vector<BackupPiece> pieces;
    std::vector<std::pair<int, QByteArrayView>> fields;
    std::vector<QByteArray> converted;
    // The bytes a piece is stored as: an ASCII piece as it stands in the file, any other one
    // through its text.
    const auto stored = [&converted](const BackupPiece& piece) {
        if (!piece.escaped && Windows1252::isAscii(piece.text))
            return piece.text;
        converted.push_back(platform::KeyedTable::encode(decodePiece(piece)));
        return QByteArrayView(converted.back());
    };
    std::array<int, 31> restored{}, refused{};
    int previousTable = 0;
    try {
        const int maximum = std::max(m_lineCount, 1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            BackupLine line = lines[i];
            lineNumber = int(i) + 2;
            if (withProgress && onProgress)
                onProgress(std::min(lineNumber, maximum), maximum);
            const LineStatus status = statusOf(i, line, pieces);
            if (status == Skip)
                continue;
            if (status == Corrupt) {
                ++m_corruptLines;
                continue;
            }
            const int t = line.table;
            if (t != previousTable) {
                if (withProgress)
                    label(core::slotDescription(t));
                previousTable = t;
            }
            if (status != Whole) {
                // Nothing of the line has been written, so a record it would have updated keeps
                // what it held before: removing it would lose good data on a merging restore.
                ++refused[std::size_t(t)];
                integrityError(t, lineNumber, line.raw);
                continue;
            }
            fields.clear();
            converted.clear();
            converted.reserve(pieces.size()); // the views must not move
            for (std::size_t p = 1; p < pieces.size(); ++p)
                fields.emplace_back(pieces[p].field, stored(pieces[p]));
            m_data.MergeStored(t, stored(pieces[0]), fields);
            ++restored[std::size_t(t)];
        }
        batch.commit();
    } catch (const platform::StorageError&) {
        // Half a restore (after a clear, half the data) is worse than none.
        batch.rollback();
        throw;
    }

    // Records the file held but lost (damaged lines, a file cut short) are counted from what its
    // marker and check lines say each table held; records the integrity warning named are not
    // lost from the file. The box counts at least as many, and the warning names the exact figure.
    int missing = 0;
    for (std::size_t t = 1; t < checks.size(); ++t)
        if (checks[t].total >= 0)
            missing += std::max(0, checks[t].total - restored[t] - refused[t]);
    if (marked && missing > 0) {
        m_corruptLines = std::max(m_corruptLines, missing);
        Dialogs::warning(QStringLiteral("The restore file is damaged or incomplete: ") + QString::number(missing) +
                         (missing == 1 ? QStringLiteral(" record") : QStringLiteral(" records")) +
                         QStringLiteral(" of the backup could not be read and ") +
                         (missing == 1 ? QStringLiteral("was") : QStringLiteral("were")) +
                         QStringLiteral(" not restored."));
    }
    return true;
}

void Restorer::ClearCoveredTables(bool count)
{
    platform::BusyCursor busy;
    // One transaction with the restore, like a bulk insert after its delete: the freed pages
    // are not written between the two.
    if (!m_cleared)
        m_cleared = std::make_unique<core::DataMaster::Batch>(m_data);
    m_data.resetDeletionCounter();
    label(QStringLiteral("Clear file progress..."));
    auto cleared = [this](int t) {
        return t != core::Parm && covers(t) && m_data.slot(t).table.isOpen();
    };
    int total = 0;
    if (count)
        for (int t = core::Smid; t <= core::LastTable; ++t)
            if (cleared(t))
                total += m_data.RecordCount(t);
    if (onProgress)
        onProgress(0, total);
    for (int t = core::Smid; t <= core::LastTable; ++t) {
        if (!cleared(t))
            continue;
        label(core::slotDescription(t));
        m_data.DeleteAllRecords(t, count);
        if (count && onProgress)
            onProgress(m_data.deletionCounter(), total);
    }
}

} // namespace archive
