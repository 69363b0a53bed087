/*
 * Reads a backup file line by line, and also builds the sealed table-0 lines that the writer
 * stores. headerLine must run first: it resets state, takes every whole marker and check line into
 * m_checks, and sets m_escaped, which decides how next() finds where a record ends. next() then
 * sorts each line into a kind and moves m_pos past its break. readPieces later re-reads one record
 * line from its start, using the same piece rules. It collects BackupPiece views through m_pieces
 * and then puts m_pos back. All views point into m_file, so the file's bytes must outlive them.
 */
#include "archive/backupparser.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace archive {

namespace {
constexpr uchar CR = 13, LF = 10, Blank = 32, Marker = 255, Backslash = '\\';
// readCounts and readChecks match these texts exactly, so the writer and the reader share one
// spelling.
constexpr char markerText[] = "Line breaks escaped";
constexpr char countsText[] = ", records";
constexpr char checksText[] = "Checks ";
} // namespace

bool BackupParser::isBreak(qsizetype at) const
{
    // A lone CR ends a line just as LF does; the bounds test lets callers probe one past the end.
    return at < m_file.size() && (byte(at) == CR || byte(at) == LF);
}

qsizetype BackupParser::lineBreakAt(qsizetype from) const
{
    const char* const end = m_file.data() + m_file.size();
    const char* p = m_file.data() + std::min(from, m_file.size());
    // A block at a time with memchr, which is quicker than a byte loop; blocks keep a file
    // without LF from being searched to its end for each line.
    constexpr std::size_t block = 512;
    // Within a block LF is found first and CR is then sought only before it, so the earlier break
    // wins; e.g. block "ab\r\n" gives LF at 3, and the CR search over 3 bytes finds 2.
    for (; p != end; p += std::min<std::size_t>(block, std::size_t(end - p))) {
        const std::size_t n = std::min<std::size_t>(block, std::size_t(end - p));
        const char* const lf = static_cast<const char*>(std::memchr(p, '\n', n));
        const std::size_t upTo = lf ? std::size_t(lf - p) : n;
        if (const char* const cr = static_cast<const char*>(std::memchr(p, '\r', upTo)))
            return cr - m_file.data();
        if (lf)
            return lf - m_file.data();
    }
    return m_file.size();
}

qsizetype BackupParser::afterBreak(qsizetype at) const
{
    if (at >= m_file.size())
        return m_file.size();
    // CR LF is one break, and so is a lone CR or LF; CR LF at 10 gives 12, while LF CR gives 11
    // and the CR then reads as an Empty line.
    if (byte(at) == CR && at + 1 < m_file.size() && byte(at + 1) == LF)
        return at + 2;
    return at + 1;
}

namespace {
constexpr char hexDigits[] = "0123456789abcdef";

void appendHex(QByteArray& out, quint32 value)
{
    char text[8];
    // Fills from the right, four bits a digit, so the text is always 8 lowercase digits with
    // leading zeros; e.g. 255 gives "000000ff".
    for (int i = 7; i >= 0; --i, value >>= 4)
        text[i] = hexDigits[value & 15];
    out.append(text, 8);
}

bool readHex(QByteArrayView text, quint32& value)
{
    // Accepts only what appendHex writes: exactly 8 digits, lowercase, so "000000FF" fails.
    if (text.size() != 8)
        return false;
    value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        value = value << 4 | quint32(digit);
    }
    return true;
}

// A non-negative decimal number without sign or leading zeros, as the writer puts it.
bool readNumber(QByteArrayView text, int& value)
{
    // At most 9 digits keeps value * 10 within int; no leading zero gives each number one
    // spelling, while "0" itself passes.
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text[0] == '0'))
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A table-0 line: blank, blank, `text`, then a blank and the CRC-32 of all before it.
QByteArray sealedLine(const QByteArray& text)
{
    // The leading blank makes next() report the line as a Section with table 0 (second byte
    // blank); the seal covers both blanks and the text.
    QByteArray line("  ");
    line.append(text);
    const quint32 crc = BackupParser::lineCrc(line);
    line.append(' ');
    appendHex(line, crc);
    return line.append("\r\n");
}

std::vector<QByteArrayView> tokens(QByteArrayView text)
{
    std::vector<QByteArrayView> list;
    qsizetype from = 0;
    // Splits at each blank, so two blanks in a row give an empty token and empty text gives one
    // empty token; readNumber and readHex reject those.
    for (qsizetype at; (at = text.indexOf(' ', from)) >= 0; from = at + 1)
        list.push_back(text.sliced(from, at - from));
    list.push_back(text.sliced(from));
    return list;
}
} // namespace

quint32 BackupParser::lineCrc(QByteArrayView line)
{
    // crc32_z over no data gives zlib's start value, so this is the plain CRC-32 of the bytes, as
    // both the writer and readSealed use it.
    return quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(line.data()), size_t(line.size())));
}

QByteArray BackupParser::markerLine(const std::array<int, 31>& counts)
{
    QByteArray text(markerText);
    text.append(countsText);
    // Tables set to -1 are left out and the rest go in rising order, e.g. counts[3]=5 and
    // counts[7]=0 give "... records 3=5 7=0", the order readCounts requires.
    for (int t = 1; t <= 30; ++t)
        if (counts[std::size_t(t)] >= 0)
            text.append(' ').append(QByteArray::number(t)).append('=').append(
                QByteArray::number(counts[std::size_t(t)]));
    return sealedLine(text);
}

QByteArray BackupParser::checkLines(int table, const std::vector<quint32>& crcs)
{
    const int total = int(crcs.size());
    // At least one line even without CRCs, so an empty table still states its total of 0; e.g.
    // 4500 CRCs give lines "1/3", "2/3", "3/3" of 2000, 2000 and 500.
    const int chunks = std::max(1, (total + ChecksPerLine - 1) / ChecksPerLine);
    QByteArray lines;
    for (int c = 0; c < chunks; ++c) {
        QByteArray text = checksText;
        text.append(QByteArray::number(table)).append(' ').append(QByteArray::number(c + 1)).append('/');
        text.append(QByteArray::number(chunks)).append(' ').append(QByteArray::number(total));
        const int end = std::min(total, (c + 1) * ChecksPerLine);
        text.reserve(text.size() + 9 * (end - c * ChecksPerLine) + 16);
        for (int i = c * ChecksPerLine; i < end; ++i) {
            text.append(' ');
            appendHex(text, crcs[std::size_t(i)]);
        }
        lines += sealedLine(text);
    }
    return lines;
}

bool BackupParser::readCounts(QByteArrayView text)
{
    if (!text.startsWith(markerText))
        return false;
    // sizeof counts the closing zero, hence minus one.
    text = text.sliced(qsizetype(sizeof markerText) - 1);
    if (!text.startsWith(countsText))
        return false;
    text = text.sliced(qsizetype(sizeof countsText) - 1);
    if (!text.isEmpty() && !text.startsWith(' '))
        return false;
    std::array<int, 31> counts;
    counts.fill(-1);
    int previous = 0;
    // t must rise strictly within 1..30, so a repeated or unordered table like "3=5 3=6" fails the
    // whole line.
    for (const QByteArrayView token : text.isEmpty() ? std::vector<QByteArrayView>() : tokens(text.sliced(1))) {
        const qsizetype eq = token.indexOf('=');
        int t = 0, n = 0;
        if (eq < 0 || !readNumber(token.first(eq), t) || !readNumber(token.sliced(eq + 1), n) || t <= previous || t > 30)
            return false;
        counts[std::size_t(t)] = n;
        previous = t;
    }
    // Fills only tables no check line has set, so check lines win whatever order headerLine meets
    // them in; a table not listed holds -1 and leaves total unchanged.
    for (std::size_t t = 1; t < counts.size(); ++t)
        if (m_checks[t].total < 0)
            m_checks[t].total = counts[t];
    return true;
}

bool BackupParser::readChecks(QByteArrayView text)
{
    if (!text.startsWith(checksText))
        return false;
    const std::vector<QByteArrayView> list = tokens(text.sliced(qsizetype(sizeof checksText) - 1));
    int table = 0, chunk = 0, chunks = 0, total = 0;
    // list[1] and list[2] are touched only with three tokens or more; otherwise slash stays -1 and
    // the line fails.
    const qsizetype slash = list.size() >= 3 ? list[1].indexOf('/') : -1;
    if (slash < 0 || !readNumber(list[0], table) || !readNumber(list[1].first(slash), chunk) ||
        !readNumber(list[1].sliced(slash + 1), chunks) || !readNumber(list[2], total))
        return false;
    const int first = (chunk - 1) * ChecksPerLine;
    // The CRC count must fit the chunk: with total 4500, chunk 3 starts at 4000 and must hold 500;
    // chunks must equal what checkLines would write.
    if (table < 1 || table > 30 || chunk < 1 || chunk > chunks ||
        chunks != std::max(1, (total + ChecksPerLine - 1) / ChecksPerLine) ||
        qsizetype(list.size()) - 3 != std::min(total - first, ChecksPerLine))
        return false;
    std::vector<quint32> crcs(list.size() - 3);
    for (std::size_t i = 0; i < crcs.size(); ++i)
        if (!readHex(list[i + 3], crcs[i]))
            return false;
    TableChecks& checks = m_checks[std::size_t(table)];
    // The check lines are the record counts the writer meant; a marker copy only fills a gap.
    checks.total = total;
    checks.chunks = chunks;
    // try_emplace keeps the first list seen for a chunk; a later line with the same index leaves
    // it as it was.
    checks.parts.try_emplace(chunk, std::move(crcs));
    return true;
}

bool BackupParser::readSealed(QByteArrayView line)
{
    // Blank, blank, text, blank, 8 hex digits: the CRC-32 of all before that blank.
    if (line.size() < 12 || line[0] != ' ' || line[1] != ' ' || line[line.size() - 9] != ' ')
        return false;
    // The second copy of a whole line needs no second reading.
    if (std::find(m_sealed.begin(), m_sealed.end(), line) != m_sealed.end())
        return true;
    quint32 seal = 0;
    // The CRC covers the two blanks and the text, as sealedLine computed it; 12 bytes is the
    // least: two blanks, one character, a blank, 8 digits.
    if (!readHex(line.last(8), seal) || lineCrc(line.chopped(9)) != seal)
        return false;
    const QByteArrayView text = line.sliced(2).chopped(9);
    if (!readChecks(text) && !readCounts(text))
        return false;
    // Only lines that parsed are kept, so a damaged copy never stands in for a later whole one.
    m_sealed.push_back(line);
    return true;
}

QByteArrayView BackupParser::headerLine()
{
    const qsizetype end = lineBreakAt(0);
    m_pos = afterBreak(end);
    // Cleared so a second call starts fresh instead of mixing two reads.
    m_checks = {};
    m_sealed.clear();
    // Whole marker and check lines count wherever damage has put them: their seal vouches for
    // them. Any line of table 0 after the header or at the end marks a file of this version,
    // even a damaged one.
    bool sealed = false;
    const auto readAt = [&](qsizetype at) {
        if (at + 1 < m_file.size() && byte(at) == Blank && byte(at + 1) == Blank)
            sealed = readSealed(m_file.sliced(at, lineBreakAt(at) - at)) || sealed;
    };
    readAt(m_pos);
    const char* const data = m_file.data();
    // Each byte after an LF or a CR may start a line; after the CR of CR LF that byte is the LF,
    // which readAt passes over.
    for (const char lineBreak : {'\n', '\r'})
        for (const char* p = data + m_pos;
             (p = static_cast<const char*>(std::memchr(p, lineBreak, std::size_t(m_file.size() - (p - data)))));)
            readAt(++p - data);
    m_escaped = sealed;
    // Without a whole sealed line, the blank-led and empty lines right after the header are
    // examined up to the first other line; a section line's second byte is its table plus 32, so
    // only a table-0 line has a second blank.
    for (qsizetype at = m_pos; !m_escaped && at < m_file.size() && (byte(at) == Blank || isBreak(at));) {
        const qsizetype lineEnd = lineBreakAt(at);
        m_escaped = lineEnd - at >= 2 && byte(at + 1) == Blank;
        at = afterBreak(lineEnd);
    }
    qsizetype last = m_file.size();
    // Skips trailing breaks, then walks back to the last line's start; a last line led by two
    // blanks, even a damaged one, also marks the file.
    while (last > m_pos && isBreak(last - 1))
        --last;
    qsizetype begin = last;
    while (begin > m_pos && !isBreak(begin - 1))
        --begin;
    if (last - begin >= 2 && byte(begin) == Blank && byte(begin + 1) == Blank)
        m_escaped = true;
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
            // Any other escaped character stands for itself, so "\\\\" gives one backslash; a
            // backslash at the very end is kept.
            c = e == 'r' ? char(CR) : e == 'n' ? char(LF) : e;
        }
        out.append(c);
    }
    return out;
}

void BackupParser::endLine(BackupLine& line, qsizetype start, qsizetype end)
{
    // raw leaves out the break, and m_pos moves past it, one byte or CR LF.
    line.raw = m_file.sliced(start, end - start);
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
    // The first byte minus 32 is the table, so 33..62 give tables 1..30; a blank gives a Section
    // whose table is its second byte minus 32.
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
    // In a file of this version the line ends at its line break whatever its pieces hold, so
    // they are left to readPieces; in an older one they tell where the record ends.
    if (m_escaped) {
        endLine(line, start, lineBreakAt(start));
        return true;
    }
    readRecord(line, start);
    // A record whose first piece is already bad has no key, so it is Corrupt rather than damaged.
    if (line.pieceCount == 0) {
        line.kind = BackupLine::Corrupt;
        line.damaged = false;
    }
    return true;
}

BackupParser::Piece BackupParser::pieceAt(qsizetype at, int field, qsizetype limit) const
{
    qsizetype p = at;
    // Leaves p on the last marker of the run.
    while (p + 1 < limit && byte(p) == Marker && byte(p + 1) == Marker)
        ++p; // a run of markers counts as one
    Piece piece;
    qsizetype length = 0;
    if (byte(p) == Marker) {
        // A marker needs two more bytes before limit.
        if (p + 2 >= limit)
            return piece;
        if (byte(p + 1) == EscapedFlag) {
            // Marker, flag, field, length in characters, then the text with "\\", "\r", "\n".
            if (p + 3 >= limit)
                return piece;
            piece.field = int(byte(p + 2)) - 32;
            length = qsizetype(byte(p + 3)) - 32;
            // Field must exceed the one before, so the key may be escaped (0 after -1) but no
            // field repeats.
            if (piece.field < 0 || piece.field <= field || length < 1)
                return piece;
            piece.text = p + 4;
            qsizetype q = piece.text;
            bool holdsBreak = false;
            // length counts decoded characters: an escape takes two bytes but one of length; a raw
            // break, an unknown escape or reaching limit makes the piece not ok.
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
        // An unmarked piece is the next field, and its byte minus 32 is its length; e.g. previous
        // field 2 and byte 37 give field 3 of 5 bytes. Its text may hold raw breaks, as an older
        // file needs.
        piece.field = field + 1;
        length = qsizetype(byte(p)) - 32;
        piece.text = p + 1;
    }
    piece.end = piece.text + length;
    // length >= 1 rejects a byte under 33; end <= limit keeps the piece inside the line in
    // readMarked and inside the file in readRecord.
    piece.ok = length >= 1 && piece.field > field && piece.end <= limit;
    return piece;
}

void BackupParser::addPiece(BackupLine& line, const Piece& piece)
{
    ++line.pieceCount;
    line.lastField = piece.field;
    // Piece views go out only while readPieces has set m_pieces.
    if (m_pieces)
        m_pieces->push_back({piece.field, m_file.sliced(piece.text, piece.end - piece.text), piece.escaped});
}

void BackupParser::readPieces(BackupLine& line, std::vector<BackupPiece>& pieces)
{
    pieces.clear();
    if (line.kind != BackupLine::Record)
        return;
    // From the line's first character, as next() reads an older file: the same pieces.
    const qsizetype pos = m_pos;
    m_pieces = &pieces;
    BackupLine again;
    // raw is a view into m_file, so its pointer gives the line's offset.
    const qsizetype start = line.raw.data() - m_file.data();
    if (m_escaped)
        readMarked(again, start, start + line.raw.size());
    else
        readRecord(again, start);
    m_pieces = nullptr;
    m_pos = pos;
    // In a marked file these first become known here.
    line.pieceCount = again.pieceCount;
    line.lastField = again.lastField;
    line.damaged = again.damaged;
    if (line.pieceCount == 0) {
        line.kind = BackupLine::Corrupt;
        line.damaged = false;
    }
}

void BackupParser::readMarked(BackupLine& line, qsizetype start, qsizetype end)
{
    // Starts after the table character; the first bad piece stops the reading and marks the line
    // damaged, the pieces before it stay counted, and the line still ends at end.
    qsizetype p = start + 1;
    int field = -1;
    while (p < end) {
        const Piece piece = pieceAt(p, field, end);
        if (!piece.ok) {
            line.damaged = true;
            break;
        }
        addPiece(line, piece);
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
        // A record ends only where a piece ends at a break or at the file end, so a raw break
        // inside piece text does not end it.
        if (p >= size || isBreak(p)) {
            endLine(line, start, p);
            return;
        }
        const Piece piece = pieceAt(p, field, size);
        if (!piece.ok) {
            // Resume at the line's own first line break: what follows it may be whole.
            line.damaged = true;
            // The line is cut at its own first break, so reading resumes there; pieces already
            // read stay counted.
            endLine(line, start, lineBreakAt(start));
            return;
        }
        addPiece(line, piece);
        field = piece.field;
        p = piece.end;
    }
}

} // namespace archive
