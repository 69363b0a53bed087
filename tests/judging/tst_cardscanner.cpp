// Scanning cards straight from a scanner, through SANE's own "test" device: its pages are a
// test pattern, so what is checked is that they arrive whole at 300 dpi in grey, that the feeder
// is read until empty, that a cancel stops it, and that the reader and the screen take them as
// pages without cards.
#include "cardscans.h"
#include "judging/cardreader.h"
#include "judging/cardscanner.h"
#include "judging/ui/readcardspanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace judging;

class TestCardScanner : public QObject
{
    Q_OBJECT
    QTemporaryDir config;

private slots:
    // The stock configuration leaves the test device out: this process sees it, and only it.
    void initTestCase()
    {
        QFile dll(config.filePath(QStringLiteral("dll.conf")));
        QVERIFY(dll.open(QIODevice::WriteOnly));
        dll.write("test\n");
        dll.close();
        QFile test(config.filePath(QStringLiteral("test.conf")));
        QVERIFY(test.open(QIODevice::WriteOnly));
        test.write("number_of_devices 2\ntest-picture \"Grid\"\n");
        test.close();
        qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
    }

    void devices()
    {
        QStringList names;
        for (const ScannerDevice& d : FindScanners())
            names << d.name;
        QCOMPARE(names, QStringList({QStringLiteral("test:0"), QStringLiteral("test:1")}));
    }

    // The test device's feeder holds ten pages of 80 by 100 mm.
    void feederUntilEmpty()
    {
        std::vector<QImage> pages;
        const ScanOutcome outcome = ScanPages(QStringLiteral("test:0"), [&](const QImage& page, int number) {
            QCOMPARE(number, int(pages.size()) + 1);
            pages.push_back(page);
        });
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        QVERIFY(!outcome.cancelled);
        QCOMPARE(outcome.pages, 10);
        QCOMPARE(int(pages.size()), 10);
        for (const QImage& page : pages) {
            QCOMPARE(page.format(), QImage::Format_Grayscale8);
            QVERIFY(std::abs(page.width() - 945) <= 1);
            QVERIFY(std::abs(page.height() - 1181) <= 1);
            QCOMPARE(int(std::lround(page.dotsPerMeterX() * 0.0254)), ScanResolution);
            // A grid has ink: the reader reports a page whose card it cannot find, never a card.
            const std::vector<CardRead> cards = ReadCardPage(page, 1);
            QCOMPARE(int(cards.size()), 1);
            QVERIFY(cards[0].key.isEmpty() && !cards[0].located);
        }
    }

    // Asked to stop in the middle of the second page, the scan stops there.
    void cancel()
    {
        int asked = 0, pages = 0;
        const ScanOutcome outcome = ScanPages(
            QStringLiteral("test:0"), [&](const QImage&, int) { ++pages; }, [&] { return ++asked < 40; });
        QVERIFY(outcome.cancelled);
        QVERIFY(outcome.error.isEmpty());
        QCOMPARE(pages, outcome.pages);
        QVERIFY(pages < 10);
    }

    void unknownDevice()
    {
        const ScanOutcome outcome = ScanPages(QStringLiteral("nowhere:0"), [](const QImage&, int) {});
        QCOMPARE(outcome.pages, 0);
        QVERIFY(!outcome.error.isEmpty());
    }

    // The screen offers both devices, scans the feeder off the GUI thread, and lists every page
    // as a card it could not find; a second scan is cancelled.
    void screen()
    {
        cardscans::CardScans scans;
        SelectedContest contest;
        contest.key = cardscans::CardScans::contestKey();
        contest.selected = true;
        ReadCardsPanel panel(scans.program(), contest);
        panel.resize(1280, 800);
        panel.show();
        panel.open();
        auto* scan = panel.findChild<QPushButton*>(QStringLiteral("scanCards"));
        auto* choice = panel.findChild<QComboBox*>(QStringLiteral("scannerChoice"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.scannersFound(), 30000);
        QTRY_VERIFY(scan->isEnabled());
        QCOMPARE(choice->count(), 2);
        QVERIFY(choice->isVisible());
        choice->setCurrentIndex(1);
        QTest::mouseClick(scan, Qt::LeftButton);
        QVERIFY(panel.reading());
        QVERIFY(!scan->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.reading(), 60000);
        QCOMPARE(panel.cardCount(), 10);
        auto* list = panel.findChild<QTableWidget*>(QStringLiteral("cardList"));
        for (int row = 0; row < 10; ++row)
            QCOMPARE(list->item(row, 0)->text(), QStringLiteral("? (page 1)"));
        panel.selectCard(3);

        QTest::mouseClick(scan, Qt::LeftButton);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("cancelReading")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.reading(), 60000);
        QVERIFY(panel.cardCount() < 20);
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("readStatus"))->text().contains(QStringLiteral("cancelled")));
        QVERIFY(scan->isEnabled());
    }
};

QTEST_MAIN(TestCardScanner)
#include "tst_cardscanner.moc"
