/*
 * Tests the Code 128 code set B encoder. It covers check values, the check character, the bar and
 * space widths of a whole symbol, and drawing those bars as filled rectangles on a recorded
 * printer. It also writes barcodes through PdfSheet and decodes them back from the written file.
 * Elements is checked against ModuleCount, and DrawCode128's last bar is checked against
 * ModuleCount.
 */
#include "output/barcode.h"
#include "output/pdfsheet.h"
#include "pdf/pdftools.h"
#include "platform/printerrecorder.h"
#include "testenv.h"

#include <QtTest>

using namespace output;

class TestBarcode : public QObject
{
    Q_OBJECT
private slots:
    // Each value is the start B value 104 plus each character's code minus 32 times its position,
    // taken mod 103. "A" gives (104 + 33) % 103 = 34, and "~\x7f" gives (104 + 94 + 190) % 103 =
    // 79. A tab is outside code set B, so it gives -1.
    void checkCharacter_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("value");
        // 104 + 17 + 2*16 + 3*17 + 4*65 + 5*16 + 6*16 + 7*17 = 759 = 7*103 + 38
        QTest::newRow("card key") << QStringLiteral("101a001") << 38;
        QTest::newRow("one letter") << QStringLiteral("A") << (104 + 33) % 103;
        QTest::newRow("tilde and DEL") << QStringLiteral("~\x7f") << (104 + 94 + 2 * 95) % 103;
        QTest::newRow("outside code set B") << QStringLiteral("10\t") << -1;
    }
    void checkCharacter()
    {
        QFETCH(QString, data);
        QFETCH(int, value);
        QCOMPARE(Code128::CheckValue(data), value);
    }

    // 38 + 32 = 70, so the card key's check value 38 maps to 'F'.
    void cardKeyCheckIsF() { QCOMPARE(Code128::CharacterOf(Code128::CheckValue(QStringLiteral("101a001"))), QChar(u'F')); }

    void symbolLayout()
    {
        // Start, 7 data, check: 9 x 11 modules; stop 13. Bars and spaces alternate from a bar
        // and the stop ends on a bar.
        const std::vector<int> e = Code128::Elements(QStringLiteral("101a001"));
        QCOMPARE(int(e.size()), 9 * 6 + 7);
        QCOMPARE(Code128::ModuleCount(QStringLiteral("101a001")), 9 * 11 + 13);
        QCOMPARE(QList<int>(e.begin(), e.begin() + 6), (QList<int>{2, 1, 1, 2, 1, 4})); // start B
        QCOMPARE(QList<int>(e.end() - 7, e.end()), (QList<int>{2, 3, 3, 1, 1, 1, 2}));  // stop
        // Any character outside code set B, or no text at all, gives no elements.
        QVERIFY(Code128::Elements(QStringLiteral("a\u00e9")).empty());
        QVERIFY(Code128::Elements(QString()).empty());
    }

    void printerBars()
    {
        // Module 4800 / 640 = 7 units, bars 6300 x 5 % = 315 tall; one rectangle per bar.
        platform::PrinterRecorder printer;
        QVERIFY(printer.beginDocument());
        QVERIFY(DrawCode128(printer, 60, 126, QStringLiteral("A")));
        QVERIFY(!DrawCode128(printer, 60, 126, QStringLiteral("\n")));
        printer.endDocument();
        // "A" makes start, data and check symbols of three bars each, plus the stop's four; the
        // refused newline adds none.
        QCOMPARE(printer.rects.size(), 3 * 3 + 4);
        const auto& first = printer.rects.first();
        QCOMPARE(first.left, 60);
        QCOMPARE(first.right, 60 + 2 * 7);
        QCOMPARE(first.top, 126);
        QCOMPARE(first.bottom, 126 + 315);
        QVERIFY(!first.pen.isValid());
        QCOMPARE(first.brush, QColor(Qt::black));
        // "A" spans 3 x 11 + 13 = 46 modules, so the last bar ends at 60 + 322 = 382.
        QCOMPARE(printer.rects.last().right, 60 + Code128::ModuleCount(QStringLiteral("A")) * 7);
    }

    void pdfWriterRoundTrip()
    {
        // What our PDF writer draws is read back by zbar.
        testsupport::TestEnv env;
        env.install();
        const QString name = QStringLiteral("C:\\hwk\\Marvolen\\Barcode.pdf");
        PdfSheet sheet(name);
        sheet.setAutoOpen(false);
        QVERIFY(sheet.begin());
        sheet.barcode(4, 4, 1.2, 40, QStringLiteral("101a001"));
        sheet.barcode(4, 12, 1.2, 40, QStringLiteral("Q"));
        QVERIFY(sheet.finish());
        const QString file = env.host(name);
        QVERIFY(pdftools::check(file).ok);
        QStringList found = pdftools::barcodes(file, 1);
        // Sorting makes the comparison independent of the order in which the two codes are read
        // back.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("CODE-128:101a001"), QStringLiteral("CODE-128:Q")}));
    }
};

QTEST_GUILESS_MAIN(TestBarcode)
#include "tst_barcode.moc"
