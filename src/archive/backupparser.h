#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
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
    Kind kind = Empty;
    int table = 0;
    QByteArrayView raw; // from the first character to the line end, without the line break
    std::vector<BackupPiece> pieces; // pieces[0] is the key of a record
    bool damaged = false;
    bool crlf = false; // ended by CR LF, the only line break the writer puts between lines
};

// Walks a backup file.
//
// Files of this version carry a marker line (table 0) after the header and as their last line.
// Their writer never puts a raw line break inside a record: a value holding one is written as an
// escaped piece. So every line break ends a line, and a line whose pieces do not end exactly at
// it is damaged alone.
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

    // The file bears the marker: no raw line break inside a record.
    bool escapedBreaks() const { return m_escaped; }
    // Record lines the writer wrote per table (-1: not known), from the marker line.
    const std::array<int, 31>& recordCounts() const { return m_counts; }

    // The value of an escaped piece.
    static QByteArray unescape(QByteArrayView text);
    // The marker line with its CR LF; `counts` as recordCounts().
    static QByteArray markerLine(const std::array<int, 31>& counts);
    static constexpr uchar EscapedFlag = 31;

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
    void readMarked(BackupLine& line, qsizetype start);
    void endLine(BackupLine& line, qsizetype start, qsizetype end);
    // True when `line` is a marker line; its counts are merged into m_counts.
    bool readMarker(QByteArrayView line);

    QByteArrayView m_file;
    qsizetype m_pos = 0;
    bool m_escaped = false;
    std::array<int, 31> m_counts{};
};

} // namespace archive
