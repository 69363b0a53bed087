/*
 * Prints blank answer cards of each kind, marks them with random answers, distorts the page the
 * way a scanner might, then reads it back with ReadCardPage and checks every read card against the
 * answers that were marked. Each data row picks the card kind, resolution, question count, turn,
 * scale, noise, blur, JPEG quality and whether damaged pen styles are used. The random generator
 * is seeded from the row's tag, so a row draws the same marks and distortion on every run. Setting
 * CARDS_DUMP saves an annotated picture of the scan for inspection.
 */
#include "cardscans.h"
#include "judging/cardreader.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace judging;
using cardscans::Pen;

// One CardScans instance serves every data row, giving both the blank pages and the marks.
class TestCardReader : public QObject
{
    Q_OBJECT
    cardscans::CardScans scans;

private slots:
    // Random answers over every box of every kind of card, printed, marked, scanned with a
    // distortion and read back: nothing is read wrong without "?", a double or erased mark is
    // always flagged, and clean marks read whole.
    void readBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("questions");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("noise");
        QTest::addColumn<int>("blur");
        QTest::addColumn<int>("jpeg");
        QTest::addColumn<bool>("damaged"); // pencil, partial, erased and double marks
        // Columns hold the card kind as an int, and readBack turns it back with CardKind(kind).
        const int q = int(CardKind::Questions), c = int(CardKind::Compact), a = int(CardKind::Arn);
        // Only Questions rows give a question count; Compact and Arn rows pass 0.
        QTest::newRow("questions 300 dpi straight") << q << 300 << 20 << 0.0 << 1.0 << 0.0 << 0 << 0 << false;
        QTest::newRow("questions 200 dpi turned left") << q << 200 << 12 << -3.0 << 0.97 << 6.0 << 0 << 0 << false;
        QTest::newRow("compact 300 dpi straight") << c << 300 << 0 << 0.0 << 1.0 << 0.0 << 0 << 0 << false;
        QTest::newRow("compact 200 dpi turned, jpeg") << c << 200 << 0 << 2.5 << 1.03 << 4.0 << 0 << 60 << false;
        QTest::newRow("compact 300 dpi turned a little") << c << 300 << 0 << -1.4 << 1.008 << 3.0 << 0 << 0 << false;
        QTest::newRow("arn 300 dpi turned, blurred") << a << 300 << 0 << -2.0 << 0.98 << 8.0 << 1 << 0 << false;
        // A half turn makes the reader find the card upside down rather than slightly skewed.
        QTest::newRow("arn 200 dpi upside down") << a << 200 << 0 << 180.0 << 1.0 << 0.0 << 0 << 75 << false;
        // Soft scans whose bar codes zbar misses at first, and a turn that brings a neighbouring
        // card's square nearer than the card's own.
        QTest::newRow("questions 200 dpi soft, noisy") << q << 200 << 20 << -2.38 << 1.026 << 8.0 << 1 << 0 << false;
        QTest::newRow("compact 200 dpi soft, turned, jpeg") << c << 200 << 0 << -1.98 << 0.975 << 7.0 << 1 << 86 << false;
        QTest::newRow("arn 200 dpi soft, noisy") << a << 200 << 0 << -1.65 << 0.98 << 8.0 << 1 << 0 << false;
        QTest::newRow("questions 300 dpi turned right") << q << 300 << 20 << 2.61 << 1.029 << 8.0 << 0 << 67 << false;
        // The last three rows set damaged, which widens the pen list and skips the check that
        // nothing is flagged.
        QTest::newRow("questions damaged") << q << 300 << 20 << 1.0 << 1.01 << 5.0 << 0 << 80 << true;
        QTest::newRow("compact damaged") << c << 300 << 0 << -1.5 << 1.0 << 5.0 << 1 << 0 << true;
        QTest::newRow("arn damaged 200 dpi") << a << 200 << 0 << 3.0 << 0.97 << 5.0 << 0 << 70 << true;
    }
    void readBack()
    {
        QFETCH(int, kind);
        QFETCH(int, dpi);
        QFETCH(int, questions);
        QFETCH(double, degrees);
        QFETCH(double, scale);
        QFETCH(double, noise);
        QFETCH(int, blur);
        QFETCH(int, jpeg);
        QFETCH(bool, damaged);
        // Seeding from the row tag means a failure can be rerun with exactly the same marks and
        // noise.
        QRandomGenerator random(qChecksum(QByteArrayView(QTest::currentDataTag())));
        QImage page = scans.blankPage(CardKind(kind), dpi, questions);
        QVERIFY(!page.isNull());
        // Only clean marks are drawn when undamaged, which is what allows the strict check near
        // the end.
        const std::vector<Pen> pens = damaged ? std::vector<Pen>{Pen::Clean, Pen::Pencil, Pen::Partial, Pen::Erased, Pen::Double}
                                              : std::vector<Pen>{Pen::Clean};
        // The pairing loop below matches truths[i] with the i-th card after sorting by key, so the
        // truths must come in that key order.
        const auto truths = scans.mark(page, CardKind(kind), dpi, questions, random, pens);
        // The two fixed middle values are the same for every row; only the columns vary.
        cardscans::Distortion d{degrees, scale, 0.1, -0.08, noise, blur, jpeg};
        const QImage scan = cardscans::Distort(page, d, random);
        std::vector<CardRead> cards = ReadCardPage(scan, 1);
        if (qEnvironmentVariableIsSet("CARDS_DUMP")) {
            QImage shown = scan.convertToFormat(QImage::Format_RGB32);
            QPainter painter(&shown);
            for (const CardRead& card : cards)
                for (std::size_t b = 0; b < card.marks.size(); ++b) {
                    // Red is a filled box, green an empty one, and blue any other mark the reader
                    // reported.
                    painter.setPen(card.marks[b] == BubbleMark::Filled ? Qt::red : card.marks[b] == BubbleMark::Empty ? Qt::green : Qt::blue);
                    const QRectF r = BubbleRect(card.layout(), card.layout().bubbles[b], 4800, 6300, 600);
                    // The scale takes BubbleRect's 4800 by 6300 space down to grid cells before
                    // gridToImage maps them to the scan; with 48 columns, for example, a cell is
                    // floor(4800 / 48) = 100 units wide, so x is divided by 100.
                    const QTransform t = QTransform::fromScale(1 / std::floor(4800.0 / card.layout().columns), 1 / std::floor(6300.0 / card.layout().rows)) * card.gridToImage;
                    painter.drawPolygon(t.map(QPolygonF(r)));
                    // Each box is labelled with its measured level to two decimals, just below its
                    // corner.
                    painter.drawText(t.map(r.bottomLeft()) + QPointF(0, 8), QString::number(card.levels[b], 'f', 2));
                }
            painter.end();
            // A value of four comma-separated numbers crops the picture to x, y, width and height;
            // any other value saves it whole.
            const QStringList crop = qEnvironmentVariable("CARDS_DUMP").split(QLatin1Char(','));
            if (crop.size() == 4)
                shown = shown.copy(crop[0].toInt(), crop[1].toInt(), crop[2].toInt(), crop[3].toInt());
            shown.save(QStringLiteral("/tmp/cards-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        }
        // A card that was missed or read twice fails here, before any pairing by index.
        QCOMPARE(cards.size(), truths.size());
        std::sort(cards.begin(), cards.end(), [](const CardRead& a, const CardRead& b) { return a.key < b.key; });
        cardscans::Tally tally;
        for (std::size_t i = 0; i < truths.size(); ++i) {
            QStringList fields;
            // Fields are numbered from 1 through items.
            for (int n = 1; n <= cards[i].items; ++n)
                fields << cards[i].field(n);
            tally.add(cardscans::Compare(truths[i], cards[i].key, cards[i].located, cards[i].kind, fields));
        }
        // All faults are joined into one message so a failing row lists every misread field at
        // once.
        QVERIFY2(tally.faults.isEmpty(), qPrintable(tally.faults.join(QLatin1Char('\n'))));
        QCOMPARE(tally.cardsUnread, 0);
        // With clean marks any "?" in a field is a needless flag, so each one is listed as key,
        // item and text.
        if (!damaged) {
            QStringList flagged;
            for (const CardRead& card : cards)
                for (int n = 1; n <= card.items; ++n)
                    if (card.field(n).contains(QLatin1Char('?')))
                        flagged << QStringLiteral("%1 item %2: %3").arg(card.key).arg(n).arg(card.field(n));
            QVERIFY2(flagged.isEmpty(), qPrintable(flagged.join(QLatin1Char('\n'))));
        }
        qInfo("%d parts, %d flagged", tally.parts, tally.flagged);
    }
};

QTEST_MAIN(TestCardReader)
#include "tst_cardreader.moc"
