// marvolen-readcards on scans written as a scanner writes them: its lines, field by field.
#include "cardscans.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace judging;
using cardscans::Pen;

class TestReadCards : public QObject
{
    Q_OBJECT

private slots:
    // Builds eight scan files, appending each card's expected output line in the same order the
    // files and pages are later passed to the reader.
    void linesPerCard()
    {
        cardscans::CardScans scans;
        // A fixed seed makes the marks the same on every run.
        QRandomGenerator random(30);
        QTemporaryDir dir;
        QStringList expected;
        // An expected line is the key, the card kind's name, then one field per answer, all
        // separated by tabs.
        const auto line = [](const cardscans::CardTruth& t) -> QString {
            return QStringList{t.key, CardKindName(t.kind)}.join(QLatin1Char('\t')) + QLatin1Char('\t')
                   + t.fields.join(QLatin1Char('\t'));
        };

        // A compact card as PNG, an ARN card as JPEG, four questions cards of 12 questions as
        // TIFF, and a TIFF page whose bar code is torn off; pages turned; files of several pages.
        QImage compact = scans.blankPage(CardKind::Compact, 300);
        for (const auto& t : scans.mark(compact, CardKind::Compact, 300, 0, random, {Pen::Clean}))
            expected << line(t);
        QVERIFY(compact.save(dir.filePath(QStringLiteral("compact.png"))));
        QImage arn = scans.blankPage(CardKind::Arn, 200);
        for (const auto& t : scans.mark(arn, CardKind::Arn, 200, 0, random, {Pen::Clean}))
            expected << line(t);
        QVERIFY(arn.save(dir.filePath(QStringLiteral("arn.jpg")), "JPG", 85));
        QImage questions = scans.blankPage(CardKind::Questions, 200, 12);
        const auto truths = scans.mark(questions, CardKind::Questions, 200, 12, random, {Pen::Clean});
        for (const auto& t : truths)
            expected << line(t);
        QImage torn = scans.blankPage(CardKind::Compact, 200);
        // Blanking the top ninth of the page removes the bar code, so the reader can only report
        // "?" with the page number within the file, 1 here.
        QPainter(&torn).fillRect(QRect(0, 0, torn.width(), torn.height() / 9), Qt::white);
        expected << QStringLiteral("?\t1");
        QVERIFY(questions.save(dir.filePath(QStringLiteral("questions.tif"))));
        QVERIFY(torn.save(dir.filePath(QStringLiteral("torn.tif"))));

        // A page fed in sideways, and one upside down.
        QImage sideways = scans.blankPage(CardKind::Arn, 300);
        for (const auto& t : scans.mark(sideways, CardKind::Arn, 300, 0, random, {Pen::Clean}))
            expected << line(t);
        // Rotated by 90 degrees after marking, so the reader must turn the page back before
        // reading it.
        QVERIFY(sideways.transformed(QTransform().rotate(90)).save(dir.filePath(QStringLiteral("sideways.png"))));
        QImage upsideDown = scans.blankPage(CardKind::Compact, 200);
        for (const auto& t : scans.mark(upsideDown, CardKind::Compact, 200, 0, random, {Pen::Clean}))
            expected << line(t);
        QVERIFY(upsideDown.transformed(QTransform().rotate(180)).save(dir.filePath(QStringLiteral("upsidedown.jpg")), "JPG", 85));

        // A scanner's PDF of two pages: four questions cards, then an ARN card.
        QImage pdfQuestions = scans.blankPage(CardKind::Questions, 200);
        // This questions page is marked for 20 questions.
        for (const auto& t : scans.mark(pdfQuestions, CardKind::Questions, 200, 20, random, {Pen::Clean}))
            expected << line(t);
        QImage pdfArn = scans.blankPage(CardKind::Arn, 300);
        for (const auto& t : scans.mark(pdfArn, CardKind::Arn, 300, 0, random, {Pen::Clean}))
            expected << line(t);
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("stack.pdf")));
            pdf.setPageSize(QPageSize(QPageSize::Letter));
            pdf.setPageMargins(QMarginsF());
            pdf.setResolution(300);
            QPainter painter(&pdf);
            painter.drawImage(QRect(0, 0, pdf.width(), pdf.height()), pdfQuestions);
            pdf.newPage();
            painter.drawImage(QRect(0, 0, pdf.width(), pdf.height()), pdfArn);
        }

        // A TIFF of three pages, the second without its bar code.
        QImage tiffArn = scans.blankPage(CardKind::Arn, 200);
        for (const auto& t : scans.mark(tiffArn, CardKind::Arn, 200, 0, random, {Pen::Clean}))
            expected << line(t);
        // The blanked page is the second page of the three-page TIFF, so its line ends in 2.
        expected << QStringLiteral("?\t2");
        QImage tiffCompact = scans.blankPage(CardKind::Compact, 300);
        for (const auto& t : scans.mark(tiffCompact, CardKind::Compact, 300, 0, random, {Pen::Clean}))
            expected << line(t);
        // The blanked page is used again here, between the other two pages.
        QVERIFY(cardscans::SaveTiffPages({tiffArn, torn, tiffCompact}, dir.filePath(QStringLiteral("stack.tif"))));

        QProcess process;
        process.start(QStringLiteral(READCARDS),
                      {dir.filePath(QStringLiteral("compact.png")), dir.filePath(QStringLiteral("arn.jpg")),
                       dir.filePath(QStringLiteral("questions.tif")), dir.filePath(QStringLiteral("torn.tif")),
                       dir.filePath(QStringLiteral("sideways.png")), dir.filePath(QStringLiteral("upsidedown.jpg")),
                       dir.filePath(QStringLiteral("stack.pdf")), dir.filePath(QStringLiteral("stack.tif"))});
        // Reading eight files of several resolutions can be slow, so the wait allows up to two
        // minutes.
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        // Skipping empty parts drops the empty string after the final newline, so only the card
        // lines are compared.
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, expected);
        // A 12-question card has 12 answer fields; an unmarked compact cut is ",,".
        QCOMPARE(lines[2].split(QLatin1Char('\t')).size(), 2 + 12);
        QVERIFY(lines[0].split(QLatin1Char('\t'))[2].count(QLatin1Char(',')) == 2);
    }
};

QTEST_MAIN(TestReadCards)
#include "tst_readcards.moc"
