#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <map>
#include <vector>

namespace archive {

// One field of a record line: its index and its bytes as stored.
struct BackupPiece
{
    int field = 0;
    QByteArrayView text;
    bool escaped = false; // a value with line breaks, written escaped; see BackupParser::unescape
};

// One line of a backup file after the header.
struct BackupLine
{
    enum Kind {
        Empty,   // nothing between two line breaks
        Section, // blank, table character, section name
        Record,  // table character and pieces; `damaged` when the pieces do not add up
        Corrupt  // no table 1..30, or no key piece
    };
    // In a file with the marker a record line's pieces (and so its `damaged`, its Corrupt for
    // want of a key, its counts below) are known once BackupParser::readPieces has read them.
    Kind kind = Empty;
    int table = 0;
    QByteArrayView raw; // from the first character to the line end, without the line break
    // How many pieces a record line holds and the field of its last one (the highest, as each
    // piece's field follows the one before); BackupParser::readPieces gives the pieces.
    int pieceCount = 0;
    int lastField = -1;
    bool damaged = false;
};

// What the file says one table held, from its check lines and marker counts.
struct TableChecks
{
    int total = -1; // record lines written; -1 when no whole line says
    int chunks = 0; // check lines written for the table; 0 when none reads whole
    std::map<int, std::vector<quint32>> parts; // chunk index -> CRC-32 of each record line
    bool anyChecks() const { return !parts.empty(); }
    bool complete() const { return chunks > 0 && int(parts.size()) == chunks; }
};

// Walks a backup file.
//
// Files of this version carry lines of table 0: a marker with the record counts after the header
// and as the last line, and check lines with the CRC-32 of every record line, once after the
// section lines and once before the last line. Each such line ends with the CRC-32 of its own
// text, so a damaged one is known and ignored. Their writer never puts a raw line break inside a
// record: a value holding one is written as an escaped piece. So every line break ends a line,
// and a line whose pieces do not end exactly at it is damaged alone.
//
// Older files may hold raw line breaks inside values. There a record follows its piece lengths
// and ends where a piece ends at a line break; a record whose pieces do not add up is damaged and
// reading resumes at its own first line break. Nothing is read past the end of the file.
class BackupParser
{
public:
    explicit BackupParser(QByteArrayView file) : m_file(file) {}

    // The first line; call once, before next(). Also finds out how the file was written.
    QByteArrayView headerLine();
    // The next line; false at the end of the file.
    bool next(BackupLine& line);
    // The pieces of a record line that next() gave (pieces[0] the key), read where they stand
    // when they are wanted, which costs less than keeping every line's; also sets what they say
    // of the line (damaged, Corrupt without a key).
    void readPieces(BackupLine& line, std::vector<BackupPiece>& pieces);

    // The file bears the marker: no raw line break inside a record.
    bool escapedBreaks() const { return m_escaped; }
    // Per table, what the whole marker and check lines say (index 1..30).
    const std::array<TableChecks, 31>& checks() const { return m_checks; }

    // The value of an escaped piece.
    static QByteArray unescape(QByteArrayView text);
    // The marker line with its CR LF; `counts` per table, -1 for a table not in the file.
    static QByteArray markerLine(const std::array<int, 31>& counts);
    // The check lines of one table, each with its CR LF; `crcs` of its record lines in order.
    static QByteArray checkLines(int table, const std::vector<quint32>& crcs);
    // The CRC-32 of a record line, without its line break.
    static quint32 lineCrc(QByteArrayView line);
    static constexpr uchar EscapedFlag = 31;
    static constexpr int ChecksPerLine = 2000;

private:
    // A piece where one starts; `ok` false when none can start there.
    struct Piece
    {
        bool ok = false;
        bool escaped = false;
        int field = 0;
        qsizetype text = 0;
        qsizetype end = 0;
    };
    // The piece at `at` of a record whose last field was `field` (-1 before the key); no piece
    // reaches `limit`.
    Piece pieceAt(qsizetype at, int field, qsizetype limit) const;
    qsizetype lineBreakAt(qsizetype from) const; // first CR or LF at or after `from`, or the size
    qsizetype afterBreak(qsizetype at) const;     // past the line break at `at`
    bool isBreak(qsizetype at) const;
    uchar byte(qsizetype at) const { return uchar(m_file[at]); }
    void readRecord(BackupLine& line, qsizetype start);
    void addPiece(BackupLine& line, const Piece& piece);
    void readMarked(BackupLine& line, qsizetype start, qsizetype end); // `end` its line break
    void endLine(BackupLine& line, qsizetype start, qsizetype end);
    // Takes what a whole marker or check line says into m_checks; false for any other line.
    bool readSealed(QByteArrayView line);
    bool readCounts(QByteArrayView text);
    bool readChecks(QByteArrayView text);

    QByteArrayView m_file;
    qsizetype m_pos = 0;
    bool m_escaped = false;
    std::array<TableChecks, 31> m_checks{};
    std::vector<QByteArrayView> m_sealed; // whole lines of table 0 read so far
    std::vector<BackupPiece>* m_pieces = nullptr; // where readPieces() wants the pieces
};

} // namespace archive
