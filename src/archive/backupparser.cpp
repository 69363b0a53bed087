#include "archive/backupparser.h"

#include <QList>

namespace archive {

namespace {
constexpr uchar CR = 13, LF = 10, Blank = 32, Marker = 255, Backslash = '\\';
constexpr char markerText[] = "Line breaks escaped";
constexpr char countsText[] = ", records";
} // namespace

bool BackupParser::isBreak(qsizetype at) const
{
    return at < m_file.size() && (byte(at) == CR || byte(at) == LF);
}

qsizetype BackupParser::lineBreakAt(qsizetype from) const
{
    qsizetype i = from;
    while (i < m_file.size() && !isBreak(i))
        ++i;
    return i;
}

qsizetype BackupParser::afterBreak(qsizetype at) const
{
    if (at >= m_file.size())
        return m_file.size();
    if (byte(at) == CR && at + 1 < m_file.size() && byte(at + 1) == LF)
        return at + 2;
    return at + 1;
}

QByteArray BackupParser::markerLine(const std::array<int, 31>& counts)
{
    QByteArray line(" ");
    line.append(char(Blank));
    line.append(markerText);
    line.append(countsText);
    for (int t = 1; t <= 30; ++t)
        if (counts[std::size_t(t)] >= 0)
            line.append(' ').append(QByteArray::number(t)).append('=').append(
                QByteArray::number(counts[std::size_t(t)]));
    line.append("\r\n");
    return line;
}

bool BackupParser::readMarker(QByteArrayView line)
{
    // A section line of table 0: no data section, and no clear touches it. Earlier versions
    // never wrote one, so even a damaged copy tells how the file was written.
    if (line.size() < 2 || line[0] != ' ' || line[1] != ' ')
        return false;
    // The counts are taken only from a copy that reads whole.
    QByteArrayView rest = line.sliced(2);
    if (!rest.startsWith(markerText))
        return true;
    rest = rest.sliced(qsizetype(sizeof markerText) - 1);
    if (!rest.startsWith(countsText))
        return true;
    rest = rest.sliced(qsizetype(sizeof countsText) - 1);
    std::array<int, 31> counts;
    counts.fill(-1);
    int previous = 0;
    for (const QByteArrayView token : QByteArray(rest.toByteArray()).split(' ')) {
        if (token.isEmpty())
            continue;
        const qsizetype eq = token.indexOf('=');
        bool okTable = false, okCount = false;
        const int t = eq > 0 ? token.first(eq).toInt(&okTable) : 0;
        const int n = eq > 0 ? token.sliced(eq + 1).toInt(&okCount) : 0;
        if (!okTable || !okCount || t <= previous || t > 30 || n < 0)
            return true;
        counts[std::size_t(t)] = n;
        previous = t;
    }
    // Copies that disagree: the larger count, so that no missing record goes unreported.
    for (std::size_t t = 1; t < counts.size(); ++t)
        m_counts[t] = std::max(m_counts[t], counts[t]);
    return true;
}

QByteArrayView BackupParser::headerLine()
{
    const qsizetype end = lineBreakAt(0);
    m_pos = afterBreak(end);
    m_counts.fill(-1);
    // The marker is written after the header, after the section lines and as the last line, so
    // a file cut short or damaged in one place still shows how it was written and what it held.
    m_escaped = false;
    for (qsizetype at = m_pos; at < m_file.size() && (byte(at) == Blank || isBreak(at));) {
        const qsizetype lineEnd = lineBreakAt(at);
        m_escaped = readMarker(m_file.sliced(at, lineEnd - at)) || m_escaped;
        at = afterBreak(lineEnd);
    }
    qsizetype last = m_file.size();
    while (last > m_pos && isBreak(last - 1))
        --last;
    qsizetype begin = last;
    while (begin > m_pos && !isBreak(begin - 1))
        --begin;
    if (begin > m_pos)
        m_escaped = readMarker(m_file.sliced(begin, last - begin)) || m_escaped;
    return m_file.first(end);
}

QByteArray BackupParser::unescape(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (uchar(c) == Backslash && i + 1 < text.size()) {
            const char e = text[++i];
            c = e == 'r' ? char(CR) : e == 'n' ? char(LF) : e;
        }
        out.append(c);
    }
    return out;
}

void BackupParser::endLine(BackupLine& line, qsizetype start, qsizetype end)
{
    line.raw = m_file.sliced(start, end - start);
    line.crlf = end + 1 < m_file.size() && byte(end) == CR && byte(end + 1) == LF;
    m_pos = afterBreak(end);
}

bool BackupParser::next(BackupLine& line)
{
    line = BackupLine();
    if (m_pos >= m_file.size())
        return false;
    const qsizetype start = m_pos;
    if (isBreak(start)) {
        endLine(line, start, start);
        return true;
    }
    const uchar first = byte(start);
    const int table = int(first) - 32;
    if (first == Blank || table < 1 || table > 30) {
        line.kind = first == Blank ? BackupLine::Section : BackupLine::Corrupt;
        endLine(line, start, lineBreakAt(start));
        if (first == Blank && line.raw.size() >= 2)
            line.table = int(uchar(line.raw[1])) - 32;
        return true;
    }
    line.kind = BackupLine::Record;
    line.table = table;
    if (m_escaped)
        readMarked(line, start);
    else
        readRecord(line, start);
    if (line.pieces.empty()) {
        line.kind = BackupLine::Corrupt;
        line.damaged = false;
    }
    return true;
}

BackupParser::Piece BackupParser::pieceAt(qsizetype at, int field, qsizetype limit) const
{
    qsizetype p = at;
    while (p + 1 < limit && byte(p) == Marker && byte(p + 1) == Marker)
        ++p; // a run of markers counts as one
    Piece piece;
    qsizetype length = 0;
    if (byte(p) == Marker) {
        if (p + 2 >= limit)
            return piece;
        if (byte(p + 1) == EscapedFlag) {
            // Marker, flag, field, length in characters, then the text with "\\", "\r", "\n".
            if (p + 3 >= limit)
                return piece;
            piece.field = int(byte(p + 2)) - 32;
            length = qsizetype(byte(p + 3)) - 32;
            if (piece.field < 0 || piece.field <= field || length < 1)
                return piece;
            piece.text = p + 4;
            qsizetype q = piece.text;
            bool holdsBreak = false;
            for (qsizetype n = 0; n < length; ++n) {
                if (q >= limit || isBreak(q))
                    return piece;
                if (byte(q) == Backslash) {
                    if (q + 1 >= limit)
                        return piece;
                    const uchar e = byte(q + 1);
                    if (e == 'r' || e == 'n')
                        holdsBreak = true;
                    else if (e != Backslash)
                        return piece;
                    q += 2;
                } else {
                    ++q;
                }
            }
            // Only a value with a line break is written this way.
            piece.ok = holdsBreak;
            piece.escaped = true;
            piece.end = q;
            return piece;
        }
        // The first piece is the key, and a later one must not re-key the record.
        if (field < 0 || byte(p + 1) < 33)
            return piece;
        piece.field = int(byte(p + 1)) - 32;
        length = qsizetype(byte(p + 2)) - 32;
        piece.text = p + 3;
    } else {
        piece.field = field + 1;
        length = qsizetype(byte(p)) - 32;
        piece.text = p + 1;
    }
    piece.end = piece.text + length;
    piece.ok = length >= 1 && piece.field > field && piece.end <= limit;
    return piece;
}

void BackupParser::readMarked(BackupLine& line, qsizetype start)
{
    const qsizetype end = lineBreakAt(start);
    qsizetype p = start + 1;
    int field = -1;
    while (p < end) {
        const Piece piece = pieceAt(p, field, end);
        if (!piece.ok) {
            line.damaged = true;
            break;
        }
        line.pieces.push_back({piece.field, m_file.sliced(piece.text, piece.end - piece.text), piece.escaped});
        field = piece.field;
        p = piece.end;
    }
    endLine(line, start, end);
}

void BackupParser::readRecord(BackupLine& line, qsizetype start)
{
    const qsizetype size = m_file.size();
    qsizetype p = start + 1;
    int field = -1;
    for (;;) {
        if (p >= size || isBreak(p)) {
            endLine(line, start, p);
            return;
        }
        const Piece piece = pieceAt(p, field, size);
        if (!piece.ok) {
            // Resume at the line's own first line break: what follows it may be whole.
            line.damaged = true;
            endLine(line, start, lineBreakAt(start));
            return;
        }
        line.pieces.push_back({piece.field, m_file.sliced(piece.text, piece.end - piece.text), piece.escaped});
        field = piece.field;
        p = piece.end;
    }
}

} // namespace archive
