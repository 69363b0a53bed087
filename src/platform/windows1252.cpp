/*
 * Converts between code page 1252 bytes and Unicode. A 32-entry table covers 0x80..0x9F, and every
 * other byte maps to the code point of the same value. encode and unencodable walk whole code
 * points through forEachCodePoint, so a surrogate pair yields one "?" or one listed character.
 * decode maps byte by byte.
 */
#include "platform/windows1252.h"

#include <QStringDecoder>

namespace platform {

namespace {
// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QChar Windows1252::toUnicode(uchar byte)
{
    // For example byte 0x80 reads high[0].
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(high[byte - 0x80]);
    return QChar(char16_t(byte));
}

int Windows1252::fromUnicode(char32_t c)
{
    // ASCII and 0xA0..0xFF map to themselves. Table entries equal to their own byte are found by
    // the loop, for example 0x81 at index 1 gives 0x81 back.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    // Anything above 0xFF that is not in the table, including every supplementary character, has
    // no byte.
    return -1;
}

namespace {
// Calls `each(code point, start, length)` for every character; a surrogate pair is one
// character, a lone surrogate one of its own.
template <typename Each>
void forEachCodePoint(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        // A high surrogate without a following low one stays a single unit, and fromUnicode then
        // returns -1.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        each(c, i, length);
        // Skips the low surrogate of a pair.
        i += length - 1;
    }
}
} // namespace

QByteArray Windows1252::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) {
        const int b = fromUnicode(c);
        out.append(b < 0 ? '?' : char(b));
    });
    return out;
}

bool Windows1252::canEncode(QStringView text)
{
    // Checks each UTF-16 unit. A surrogate unit is never in the table, so paired surrogates fail
    // as well, which matches their code point having no byte.
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80 && (ch.unicode() < 0xA0 || ch.unicode() > 0xFF) && fromUnicode(ch.unicode()) < 0)
            return false;
    return true;
}

QString Windows1252::unencodable(QStringView text)
{
    QString out;
    forEachCodePoint(text, [&](char32_t c, qsizetype start, qsizetype length) {
        const QStringView ch = text.sliced(start, length);
        // The contains check keeps each character once, in order of first appearance.
        if (fromUnicode(c) < 0 && !out.contains(ch))
            out += ch;
    });
    return out;
}

QString Windows1252::decode(QByteArrayView bytes)
{
    // Exactly one character per byte, so the string is sized up front and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = toUnicode(uchar(bytes[i]));
    return out;
}

bool Windows1252::isAscii(QByteArrayView bytes)
{
    // ORs all bytes together, so any byte of 0x80 or more sets the high bit. An empty view gives
    // true.
    uchar any = 0;
    for (const char c : bytes)
        any |= uchar(c);
    return any < 0x80;
}

} // namespace platform
