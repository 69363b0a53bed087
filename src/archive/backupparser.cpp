#include "archive/backupparser.h"

#include "platform/windows1252.h"

namespace archive {

using platform::Windows1252;

namespace {
constexpr uchar CR = 13, LF = 10, Blank = 32, Marker = 255;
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

QByteArrayView BackupParser::headerLine()
{
    const qsizetype end = lineBreakAt(0);
    m_pos = afterBreak(end);
    return m_file.first(end);
}

bool BackupParser::next(BackupLine& line)
{
    line = BackupLine();
    if (m_pos >= m_file.size())
        return false;
    const qsizetype start = m_pos;
    if (isBreak(start)) {
        m_pos = afterBreak(start);
        return true;
    }
    const uchar first = byte(start);
    const int table = int(first) - 32;
    if (first == Blank || table < 1 || table > 30) {
        const qsizetype end = lineBreakAt(start);
        line.kind = first == Blank ? BackupLine::Section : BackupLine::Corrupt;
        line.raw = m_file.sliced(start, end - start);
        if (first == Blank && line.raw.size() >= 2)
            line.table = int(uchar(line.raw[1])) - 32;
        m_pos = afterBreak(end);
        return true;
    }
    line.kind = BackupLine::Record;
    line.table = table;
    readRecord(line, start);
    return true;
}

BackupParser::Piece BackupParser::pieceAt(qsizetype at, int field) const
{
    const qsizetype size = m_file.size();
    qsizetype p = at;
    while (p + 1 < size && byte(p) == Marker && byte(p + 1) == Marker)
        ++p; // a run of markers counts as one
    Piece piece;
    if (byte(p) == Marker) {
        // The first piece is the key, and a later one must not re-key the record.
        if (field < 0 || p + 2 >= size || byte(p + 1) < 33)
            return piece;
        piece.field = int(byte(p + 1)) - 32;
        piece.length = qsizetype(byte(p + 2)) - 32;
        piece.text = p + 3;
    } else {
        piece.field = field + 1;
        piece.length = qsizetype(byte(p)) - 32;
        piece.text = p + 1;
    }
    piece.ok = piece.length >= 1 && piece.end() <= size;
    return piece;
}

bool BackupParser::holdsBreak(const Piece& piece) const
{
    for (qsizetype i = piece.text; i < piece.end(); ++i)
        if (isBreak(i))
            return true;
    return false;
}

bool BackupParser::startsRecordLine(qsizetype at, int table, QByteArrayView key) const
{
    if (at >= m_file.size())
        return false;
    // Sections are written in ascending order, and the records of a table in key order.
    const int t = int(byte(at)) - 32;
    if (t < table || t > 30)
        return false;
    qsizetype p = at + 1;
    int field = -1;
    while (p < m_file.size() && !isBreak(p)) {
        const Piece piece = pieceAt(p, field);
        if (!piece.ok || piece.field <= field || holdsBreak(piece))
            return false;
        if (field < 0 && t == table && !key.isEmpty() &&
            Windows1252::decode(m_file.sliced(piece.text, piece.length)) <= Windows1252::decode(key))
            return false;
        field = piece.field;
        p = piece.end();
    }
    return field >= 0;
}

qsizetype BackupParser::overrunAt(const Piece& piece, const BackupLine& line) const
{
    const QByteArrayView key = line.pieces.empty() ? QByteArrayView() : line.pieces.front().text;
    for (qsizetype b = lineBreakAt(piece.text); b < piece.end(); b = lineBreakAt(afterBreak(b)))
        if (startsRecordLine(afterBreak(b), line.table, key))
            return b;
    return -1;
}

void BackupParser::readRecord(BackupLine& line, qsizetype start)
{
    const qsizetype size = m_file.size();
    qsizetype p = start + 1;
    int field = -1;
    for (;;) {
        if (p >= size || isBreak(p)) {
            line.raw = m_file.sliced(start, p - start);
            m_pos = afterBreak(p);
            break;
        }
        const Piece piece = pieceAt(p, field);
        if (!piece.ok) {
            // Resume at the next line break from the damaged piece on.
            line.damaged = true;
            const qsizetype end = lineBreakAt(p);
            line.raw = m_file.sliced(start, end - start);
            m_pos = afterBreak(end);
            break;
        }
        if (const qsizetype b = holdsBreak(piece) ? overrunAt(piece, line) : -1; b >= 0) {
            line.damaged = line.overran = true;
            line.raw = m_file.sliced(start, b - start);
            m_pos = afterBreak(b);
            break;
        }
        line.pieces.push_back({piece.field, m_file.sliced(piece.text, piece.length)});
        field = piece.field;
        p = piece.end();
    }
    if (line.pieces.empty()) {
        line.kind = BackupLine::Corrupt;
        line.damaged = false;
    }
}

} // namespace archive
