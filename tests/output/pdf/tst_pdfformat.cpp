/*
 * Unit tests of the PDF writer's low-level formatting: number text, escaping of string literals,
 * conversion to the WinAnsi code page, and the mapping from font names and style bits to the
 * standard fonts with their aliases and widths. Most cases are data-driven rows; one check feeds
 * random texts to compare the fast text-string path with the plain functions. QTEST_GUILESS_MAIN
 * runs the tests without a GUI application.
 */
#include "output/pdf/fontwidths.h"
#include "output/pdf/pdfexception.h"
#include "output/pdf/pdffonts.h"
#include "output/pdf/pdfformat.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

using namespace pdf;

class TestPdfFormat : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void numbersIgnoreLocale();
    void strings_data();
    void strings();
    void textStringsOfAnyCharacters();
    void winAnsi_data();
    void winAnsi();
    void fontMapping_data();
    void fontMapping();
    void unknownFont();
    void fontWidths_data();
    void fontWidths();
};

// Numbers get at most four decimals, no trailing zeros and no exponent. Negative values that round
// to zero print as "0" with no sign.
void TestPdfFormat::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("one decimal") << 12.5 << QByteArray("12.5");
    QTest::newRow("integer") << 12.0 << QByteArray("12");
    QTest::newRow("rounded to four") << 0.123456 << QByteArray("0.1235");
    // 0.1 + 0.2 is 0.30000000000000004 as a double; rounded to four places it is 0.3000, printed
    // "0.3".
    QTest::newRow("trailing zeros dropped") << 0.1 + 0.2 << QByteArray("0.3");
    QTest::newRow("negative") << -20.0 << QByteArray("-20");
    QTest::newRow("negative fraction") << -0.0625 << QByteArray("-0.0625");
    QTest::newRow("tiny negative is zero") << -0.00001 << QByteArray("0");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("large, no exponent") << 12345678.9 << QByteArray("12345678.9");
    // 829.99999 rounds to 830.0000, so the integer form "830" is written.
    QTest::newRow("rounds up to integer") << 829.99999 << QByteArray("830");
}

void TestPdfFormat::numbers()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(formatNumber(value), text);
}

void TestPdfFormat::numbersIgnoreLocale()
{
    // The locale is restored before the compare, because a failing QCOMPARE returns at once and
    // would leave German as the default for the other tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray text = formatNumber(1234.5);
    QLocale::setDefault(saved);
    QCOMPARE(text, QByteArray("1234.5"));
}

void TestPdfFormat::strings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("literal");
    // Parentheses and backslash get a backslash and CR becomes \r, while LF and high bytes pass
    // unchanged.
    QTest::newRow("parentheses and backslash") << QByteArray("a(b)c\\d") << QByteArray("(a\\(b\\)c\\\\d)");
    QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray("(a\\rb)");
    QTest::newRow("line feed unchanged") << QByteArray("a\nb") << QByteArray("(a\nb)");
    QTest::newRow("empty") << QByteArray() << QByteArray("()");
    QTest::newRow("high bytes unchanged") << QByteArray("caf\xE9 \x80") << QByteArray("(caf\xE9 \x80)");
}

void TestPdfFormat::strings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, literal);
    QCOMPARE(escapeString(bytes), literal);
}

// A text's string as the page writes it equals its code-page bytes escaped, whatever the text
// holds where: the runs of plain text are copied eight characters at a time.
void TestPdfFormat::textStringsOfAnyCharacters()
{
    // Mixes ASCII specials, control characters, Latin-1, characters outside the code page, both
    // halves of a surrogate pair, and 0xffff.
    const char16_t pool[] = {u'a', u'Z', u' ', u'~', u'(', u')', u'\\', u'\r', u'\n', u'\t', 0x1f, 0x7f, 0x80, 0xe9,
                             0x20ac, 0x2014, 0x03a9, 0xd83d, 0xde00, 0xffff};
    // A fixed seed makes every run use the same 3000 texts, so a failure repeats.
    QRandomGenerator random(29);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i)
            // Mostly plain runs, so blocks of eight meet a special character at every position.
            text += random.bounded(4) ? QChar(char16_t(u'A' + random.bounded(26)))
                                      : QChar(pool[random.bounded(int(std::size(pool)))]);
        // The leading "x" checks that appending keeps what the buffer already holds.
        QByteArray written("x");
        appendTextString(written, text);
        QCOMPARE(written, "x" + escapeString(toWinAnsi(text)));
    }
}

void TestPdfFormat::winAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Team 4") << QByteArray("Team 4");
    QTest::newRow("latin-1") << QStringLiteral("caf\u00E9 \u00FF") << QByteArray("caf\xE9 \xFF");
    QTest::newRow("euro and dashes") << QStringLiteral("\u20AC\u2013\u2014") << QByteArray("\x80\x96\x97");
    QTest::newRow("Y diaeresis") << QStringLiteral("\u0178") << QByteArray("\x9F");
    QTest::newRow("outside code page") << QStringLiteral("\u03A9x") << QByteArray("?x");
    // The literal is split so that "b" is not read as part of the \x80 hex escape; the emoji's two
    // UTF-16 units become one '?'.
    QTest::newRow("outside basic plane") << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                              "b")
                                         << QByteArray("a?b");
}

void TestPdfFormat::winAnsi()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWinAnsi(text), bytes);
}

void TestPdfFormat::fontMapping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("baseFont");
    QTest::addColumn<QByteArray>("alias");
    // Names match regardless of case. Style bit 1 is bold and bit 2 italic, and 3 is both. Each
    // test starts a fresh PDFFonts with one font, yet Times gets F4 and F7, so the alias follows
    // the face, not the order of requests.
    QTest::newRow("Arial") << QStringLiteral("Arial") << 0 << QByteArray("Helvetica") << QByteArray("F0");
    QTest::newRow("arial bold") << QStringLiteral("arial") << 1 << QByteArray("Helvetica-Bold")
                                << QByteArray("F1");
    QTest::newRow("Helvetica italic")
        << QStringLiteral("HELVETICA") << 2 << QByteArray("Helvetica-Oblique") << QByteArray("F2");
    QTest::newRow("Arial bold italic")
        << QStringLiteral("Arial") << 3 << QByteArray("Helvetica-BoldOblique") << QByteArray("F3");
    // 5 is 1 + 4; the extra bit leaves the face at Helvetica-Bold.
    QTest::newRow("underline keeps the face")
        << QStringLiteral("Arial") << 5 << QByteArray("Helvetica-Bold") << QByteArray("F1");
    QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << 0 << QByteArray("Times-Roman")
                                     << QByteArray("F4");
    QTest::newRow("Times bold italic")
        << QStringLiteral("Times") << 3 << QByteArray("Times-BoldItalic") << QByteArray("F7");
    QTest::newRow("Courier New bold")
        << QStringLiteral("Courier New") << 1 << QByteArray("Courier-Bold") << QByteArray("F9");
    QTest::newRow("Courier italic") << QStringLiteral("courier") << 2 << QByteArray("Courier-Oblique")
                                    << QByteArray("F10");
    QTest::newRow("Symbol ignores style")
        << QStringLiteral("Symbol") << 1 << QByteArray("Symbol") << QByteArray("F12");
    QTest::newRow("ZapfDingbats") << QStringLiteral("ZapfDingbats") << 0 << QByteArray("ZapfDingbats")
                                  << QByteArray("F13");
}

void TestPdfFormat::fontMapping()
{
    QFETCH(QString, name);
    QFETCH(int, style);
    QFETCH(QByteArray, baseFont);
    QFETCH(QByteArray, alias);
    PDFFonts fonts;
    const PDFFont* font = fonts.font(name, style);
    QCOMPARE(font->baseFont(), baseFont);
    QCOMPARE(font->alias(), alias);
    // Asking again returns the same object and adds no entry.
    QCOMPARE(fonts.font(name, style), font); // one entry per font
    QCOMPARE(fonts.count(), 1);
}

void TestPdfFormat::unknownFont()
{
    PDFFonts fonts;
    try {
        // An unknown name throws PDFException with the name in the message, and nothing is added.
        fonts.font(QStringLiteral("Wingdings"), 0);
        QFAIL("no exception");
    } catch (const PDFException& e) {
        QCOMPARE(e.message(), QStringLiteral("Not valid true type font. Wingdings"));
    }
    QCOMPARE(fonts.count(), 0);
}

void TestPdfFormat::fontWidths_data()
{
    // Published metrics of the standard fonts.
    QTest::addColumn<int>("font");
    // Widths are in thousandths of the font size, the unit of standard font metrics.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    QTest::newRow("Helvetica space") << int(Helvetica) << 32 << 278;
    QTest::newRow("Helvetica W") << int(Helvetica) << int('W') << 944;
    QTest::newRow("Helvetica at") << int(Helvetica) << int('@') << 1015;
    // Codes are WinAnsi bytes, so 0x80 is the euro, as the winAnsi rows show.
    QTest::newRow("Helvetica euro") << int(Helvetica) << 0x80 << 556;
    QTest::newRow("Helvetica ellipsis") << int(Helvetica) << 0x85 << 1000;
    QTest::newRow("Helvetica-Bold A") << int(HelveticaBold) << int('A') << 722;
    QTest::newRow("Helvetica-Bold i") << int(HelveticaBold) << int('i') << 278;
    QTest::newRow("Times-Roman A") << int(TimesRoman) << int('A') << 722;
    QTest::newRow("Times-Italic e acute") << int(TimesItalic) << 0xE9 << 444;
    QTest::newRow("Courier W") << int(Courier) << int('W') << 600;
    QTest::newRow("Courier-BoldOblique y") << int(CourierBoldOblique) << 0xFF << 600;
    QTest::newRow("Symbol alpha") << int(Symbol) << int('a') << 631;
    QTest::newRow("ZapfDingbats a10") << int(ZapfDingbats) << int('A') << 692;
}

void TestPdfFormat::fontWidths()
{
    QFETCH(int, font);
    QFETCH(int, code);
    QFETCH(int, width);
    // The int column is cast back to StandardFont, and the code is passed as an unsigned byte.
    QCOMPARE(PDFFont(StandardFont(font)).charWidth(uchar(code)), width);
}

QTEST_GUILESS_MAIN(TestPdfFormat)
#include "tst_pdfformat.moc"
