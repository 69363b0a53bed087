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

#include <QFile>

#include <algorithm>
#include <array>
#include <numeric>
#include <bitset>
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

// The lines after the header, empty ones left out.
std::vector<BackupLine> readLines(BackupParser& parser)
{
    std::vector<BackupLine> lines;
    BackupLine line;
    while (parser.next(line))
        if (line.kind != BackupLine::Empty)
            lines.push_back(std::move(line));
    return lines;
}

// Which lines are the file's data sections (table 1..30). Table 0 is the marker, no section.
// This version writes all sections after the first marker and closes them with a second one,
// so in its files a blank-led line among the records begins none; a stray record line among
// the sections does not end them. Earlier files: every section line counts, as ever.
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
                firstRecord = i; // the closing marker
                break;
            }
        }
        end = firstRecord;
    }
    for (std::size_t i = 0; i < end; ++i)
        section[i] = lines[i].kind == BackupLine::Section && lines[i].table != 0;
    return section;
}
} // namespace

Restorer::Restorer(core::DataMaster& data) : m_data(data) {}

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
    QByteArray bytes;
    if (!platform::Files::exists(m_folder + readName) || !readFile(bytes)) {
        Dialogs::error(QStringLiteral("Marvolen Backup File Not Found on ") + m_folder);
        return false;
    }
    platform::BusyCursor busy;
    BackupParser parser(bytes);
    m_header = Windows1252::decode(parser.headerLine());
    m_lineCount = 1;

    if (m_data.FindRecord(core::Parm, QStringLiteral("BackUpDate"))) {
        const int last = backUpDate(m_data.ReadField(core::Parm, core::ParmField::Value));
        if (headerDate(m_header) < last &&
            Dialogs::instance().message(
                Dialogs::Kind::Warning,
                QStringLiteral("The date of the restore/refresh data is OLDER than the date of the last data backup.  "
                               "If you continue you risk losing your most current  data changes."),
                Dialogs::No | Dialogs::Ok) != Dialogs::Ok)
            return false;
    }

    const std::vector<BackupLine> lines = readLines(parser);
    const std::vector<bool> section = sectionLines(lines, parser.escapedBreaks());
    m_lineCount += int(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!section[i])
            continue;
        const BackupLine& line = lines[i];
        if (line.table >= 1 && line.table <= 30)
            m_tables.set(std::size_t(line.table));
        m_sectionNames.append(Windows1252::decode(line.raw.size() > 2 ? line.raw.sliced(2) : QByteArrayView()));
    }
    // The marker counts the tables too, so a damaged section line still leaves its table covered.
    for (int t = 1; t <= 30; ++t)
        if (parser.recordCounts()[std::size_t(t)] >= 0)
            m_tables.set(std::size_t(t));
    if (onProgress)
        onProgress(0, m_lineCount);
    return true;
}

namespace {
enum LineStatus { Skip, Corrupt, Damaged, Candidate };

QString decodePiece(const BackupPiece& piece)
{
    return piece.escaped ? Windows1252::decode(BackupParser::unescape(piece.text)) : Windows1252::decode(piece.text);
}

// Tables and keys stand in ascending order in a file of this version, as the writer scans them
// (keys read back from the file hold no character beyond the basic plane, so QString order is
// the tables' order). A whole line out of that order is a stray: a copied line, or a piece of a
// damaged line that happens to read as a record. The lines kept are the heaviest ascending run,
// a line right after damage or a lone line break weighing less than others, the earlier line
// winning a tie; the rest are counted, not written. So a stray line never pushes out intact ones.
void keepInOrder(const std::vector<BackupLine>& lines, const std::vector<QString>& keys, std::vector<LineStatus>& status)
{
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (status[i] == Candidate)
            candidates.push_back(i);
    const std::size_t n = candidates.size();
    if (n < 2)
        return;
    const auto less = [&](std::size_t a, std::size_t b) {
        return lines[a].table != lines[b].table ? lines[a].table < lines[b].table : keys[a] < keys[b];
    };
    // Rank of each candidate in key order; equal keys share one.
    std::vector<std::size_t> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(),
              [&](std::size_t a, std::size_t b) { return less(candidates[a], candidates[b]); });
    std::vector<std::size_t> rank(n);
    for (std::size_t k = 0, r = 0; k < n; ++k) {
        if (k > 0 && less(candidates[sorted[k - 1]], candidates[sorted[k]]))
            ++r;
        rank[sorted[k]] = r + 1;
    }
    // Heaviest strictly ascending run by a Fenwick tree of (weight, -position) maxima over ranks.
    using Best = std::pair<long long, long long>; // weight, minus the position that ends it
    const Best none{0, 1};
    std::vector<Best> tree(n + 1, none);
    std::vector<long long> previous(n, -1);
    Best overall = none;
    for (std::size_t c = 0; c < n; ++c) {
        Best best = none;
        for (std::size_t r = rank[c] - 1; r > 0; r -= r & (~r + 1))
            best = std::max(best, tree[r]);
        const std::size_t i = candidates[c];
        const BackupLine* before = i > 0 ? &lines[i - 1] : nullptr;
        const bool suspect = before && (before->damaged || before->kind == BackupLine::Corrupt || !before->crlf);
        previous[c] = best == none ? -1 : -best.second;
        const Best here{best.first + (suspect ? 1 : 2), -static_cast<long long>(c)};
        overall = std::max(overall, here);
        for (std::size_t r = rank[c]; r <= n; r += r & (~r + 1))
            tree[r] = std::max(tree[r], here);
    }
    std::vector<bool> kept(n, false);
    for (long long c = overall == none ? -1 : -overall.second; c >= 0; c = previous[std::size_t(c)])
        kept[std::size_t(c)] = true;
    for (std::size_t c = 0; c < n; ++c)
        if (!kept[c])
            status[candidates[c]] = Corrupt;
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
    int lineNumber = 0;
    m_corruptLines = 0;
    if (withProgress)
        label(QStringLiteral("Restore progress..."));
    QByteArray bytes;
    if (!platform::Files::exists(m_folder + readName) || !readFile(bytes)) {
        Dialogs::error(QStringLiteral("Restore/Share Drive/Folder not found!"));
        return false;
    }
    BackupParser parser(bytes);
    const QString header = Windows1252::decode(parser.headerLine());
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
            return false;
    }

    const bool marked = parser.escapedBreaks();
    // The whole file is read first: a record line is weighed against the lines around it.
    const std::vector<BackupLine> lines = readLines(parser);
    const std::vector<bool> section = sectionLines(lines, marked);
    std::bitset<31> sections;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (section[i] && lines[i].table <= 30)
            sections.set(std::size_t(lines[i].table));
    for (int t = 1; t <= 30; ++t)
        if (parser.recordCounts()[std::size_t(t)] >= 0)
            sections.set(std::size_t(t));

    std::vector<LineStatus> status(lines.size(), Skip);
    std::vector<QString> keys(lines.size());
    // "Delta" of each table, looked up once; -2 until then.
    std::array<int, 31> delta;
    delta.fill(-2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const BackupLine& line = lines[i];
        const int t = line.table;
        if (line.kind == BackupLine::Section) {
            // In a file of this version a blank-led line that begins no section (the marker
            // copies aside) is damage.
            if (marked && !section[i] && t != 0)
                status[i] = Corrupt;
            continue;
        }
        // A table that did not open cannot take records, nor can one the file names no section for.
        if (line.kind == BackupLine::Corrupt || !m_data.slot(t).table.isOpen() ||
            (sections.any() && !sections.test(std::size_t(t)))) {
            status[i] = Corrupt;
            continue;
        }
        if (delta[t] == -2)
            delta[t] = m_data.FieldIndex(t, QStringLiteral("Delta"));
        bool intact = !line.damaged;
        for (std::size_t p = 1; intact && p < line.pieces.size(); ++p)
            intact = line.pieces[p].field < delta[t];
        status[i] = intact ? Candidate : Damaged;
        if (intact)
            keys[i] = decodePiece(line.pieces.front());
    }
    if (marked)
        keepInOrder(lines, keys, status);

    core::DataMaster::Batch batch(m_data);
    std::vector<std::pair<int, QString>> fields;
    std::array<int, 31> restored{};
    int integrityErrors = 0;
    int previousTable = 0;
    const int maximum = std::max(m_lineCount, 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const BackupLine& line = lines[i];
        lineNumber = int(i) + 2;
        if (withProgress && onProgress)
            onProgress(std::min(lineNumber, maximum), maximum);
        if (status[i] == Skip)
            continue;
        if (status[i] == Corrupt) {
            ++m_corruptLines;
            continue;
        }
        const int t = line.table;
        if (t != previousTable) {
            if (withProgress)
                label(core::slotDescription(t));
            previousTable = t;
        }
        if (status[i] == Damaged) {
            // Nothing of the line has been written, so a record it would have updated keeps
            // what it held before: removing it would lose good data on a merging restore.
            ++integrityErrors;
            integrityError(t, lineNumber, line.raw);
            continue;
        }
        fields.clear();
        for (std::size_t p = 1; p < line.pieces.size(); ++p)
            fields.emplace_back(line.pieces[p].field, decodePiece(line.pieces[p]));
        m_data.MergeRecord(t, keys[i], fields);
        ++restored[std::size_t(t)];
    }
    batch.commit();

    // Lines lost with no trace (a file cut short at a line end) still count: the marker says
    // how many records each table had.
    const std::array<int, 31>& written = parser.recordCounts();
    int missing = 0;
    for (std::size_t t = 1; t < written.size(); ++t)
        missing += std::max(0, written[t] - restored[t]);
    if (marked && missing > m_corruptLines + integrityErrors) {
        const int unreported = missing - m_corruptLines - integrityErrors;
        m_corruptLines += unreported;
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
