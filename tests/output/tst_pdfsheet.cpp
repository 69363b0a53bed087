/*
 * Tests PdfSheet, which places text and shapes on a page 842 points high through a grid of columns
 * and lines. It breaks pages with a repeated header, adds a footer, and writes the PDF only when
 * finish() succeeds, then either opens it or reports why it could not. Most tests read the page's
 * content stream before finishing and compare its text matrices and path operators with positions
 * worked out from the grid. Others run pdftotext and pdftools::check on the written file. Each
 * test gets a fresh TestEnv with only drive C, so program paths map to host files and dialogs and
 * shell opens are recorded.
 */
#include "core/edition.h"
#include "output/pdfsheet.h"
#include "pdf/pdftools.h"
#include "platform/files.h"
#include "platform/shellopen.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using output::PdfSheet;
using output::SheetGrid;

// Lets SheetGrid be used as a QTest data column.
Q_DECLARE_METATYPE(SheetGrid)

namespace {

// A program path on drive C; m_env->host gives the matching host file.
const QString sheetFile = QStringLiteral("C:\\hwk\\Marvolen\\Sheet.pdf");

QByteArray contentOf(const PdfSheet& sheet)
{
    // The content stream drawn so far, readable before finish() writes the file.
    return sheet.canvas()->content();
}

// The lines of `content` from the first that starts with `first`.
QList<QByteArray> linesFrom(const QByteArray& content, const QByteArray& first)
{
    const QList<QByteArray> all = content.split('\n');
    QList<QByteArray> lines;
    // Lines are split on \n alone, so trimming also drops the \r of the stream's \r\n endings;
    // once the first match is found, every later line is kept.
    for (const QByteArray& line : all)
        if (!lines.isEmpty() || line.trimmed().startsWith(first))
            lines << line.trimmed();
    return lines;
}

QString pageText(const QString& file, int page)
{
    const QString number = QString::number(page);
    // pdftotext with -layout, limited to the one page by -f and -l, writes to standard output,
    // which is returned as text.
    return QString::fromUtf8(pdftools::run(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-layout"), QStringLiteral("-f"), number,
                                            QStringLiteral("-l"), number, file, QStringLiteral("-")})
                                 .output);
}

QByteArray readAll(const QString& host)
{
    QFile file(host);
    // A missing or unreadable file gives an empty array, so prefix checks on it fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPdfSheet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh environment for each test keeps recorded dialogs and shell opens apart between
        // tests; only drive C exists.
        m_env = std::make_unique<testsupport::TestEnv>();
        m_env->makeDrive(QLatin1Char('C'));
    }
    void cleanup() { m_env.reset(); }

    void positions_data();
    void positions();
    void rightAligned();
    void fittedStaysInItsColumns();
    void pageBreakRepeatsHeader();
    void footerOnLastPageOnly();
    void boxes();
    void writesAndOpens_data();
    void writesAndOpens();
    void unwritableFile_data();
    void unwritableFile();

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
};

void TestPdfSheet::positions_data()
{
    QTest::addColumn<SheetGrid>("grid");
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("line");
    QTest::addColumn<QByteArray>("matrix");
    // Text at size 10 has its baseline 10 points below (x, y): Y = 842 - y - 10.
    QTest::newRow("origin") << SheetGrid() << 0.0 << 0.0 << QByteArray("1 0 0 1 5 832 Tm");
    QTest::newRow("column 80 line 1") << SheetGrid() << 80.0 << 1.0 << QByteArray("1 0 0 1 405 818 Tm");
    QTest::newRow("line 59") << SheetGrid() << 27.0 << 59.0 << QByteArray("1 0 0 1 140 6 Tm");
    QTest::newRow("halves truncated") << SheetGrid() << 3.5 << 11.5 << QByteArray("1 0 0 1 22 671 Tm");
    QTest::newRow("rows 20 high") << SheetGrid{5, 5, 20} << 2.0 << 5.0 << QByteArray("1 0 0 1 15 732 Tm");
    QTest::newRow("card grid") << SheetGrid{7.4, 0, 8.4} << 10.0 << 10.0 << QByteArray("1 0 0 1 74 748 Tm");
}

void TestPdfSheet::positions()
{
    QFETCH(SheetGrid, grid);
    QFETCH(double, column);
    QFETCH(double, line);
    QFETCH(QByteArray, matrix);
    PdfSheet sheet(sheetFile, grid);
    QVERIFY(sheet.begin());
    sheet.text(column, line, QStringLiteral("Word"));
    // The three lines from the font selection on are the font, the text matrix and the shown
    // string.
    const QList<QByteArray> lines = linesFrom(contentOf(sheet), "/F0 10 Tf");
    QVERIFY2(lines.size() >= 3, contentOf(sheet).constData());
    QCOMPARE(lines.at(1), matrix);
    QCOMPARE(lines.at(2), QByteArray("(Word) Tj"));
    QVERIFY(sheet.finish());
}

void TestPdfSheet::rightAligned()
{
    PdfSheet sheet(sheetFile);
    QVERIFY(sheet.begin());
    // "100" in Helvetica 10 is 3 x 5.56 = 16.68 wide, so it starts 16.68 left of column 20 (x 105).
    sheet.textRight(20, 6, QStringLiteral("100"));
    QVERIFY(contentOf(sheet).contains("1 0 0 1 88.32 748 Tm\r\n(100) Tj"));
    QVERIFY(sheet.finish());
}

void TestPdfSheet::fittedStaysInItsColumns()
{
    PdfSheet sheet(sheetFile);
    QVERIFY(sheet.begin());
    // Widths depend on the current font, so the body font is chosen before fitting.
    sheet.bodyFont();
    // 15 columns are 75 units; a blank's width is kept clear for the next column.
    const QString name = QStringLiteral("Custer FFA Chapter of the Plains");
    const QString cut = sheet.fitted(name, 15);
    // The cut is a proper prefix: the longest one that still leaves a blank's room in 75, as the
    // next two checks show from both sides.
    QVERIFY(name.startsWith(cut) && cut.size() < name.size());
    QVERIFY(sheet.textWidth(cut) <= 75 - sheet.textWidth(QStringLiteral(" ")));
    QVERIFY(sheet.textWidth(name.left(cut.size() + 1)) > 75 - sheet.textWidth(QStringLiteral(" ")));
    QCOMPARE(sheet.fitted(QStringLiteral("Adams"), 15), QStringLiteral("Adams"));
    QCOMPARE(sheet.fitted(QString(), 15), QString());
    QVERIFY(sheet.finish());
}

void TestPdfSheet::pageBreakRepeatsHeader()
{
    PdfSheet sheet(sheetFile);
    QList<int> headerPages;
    sheet.setHeader(
        [&headerPages](PdfSheet& s) {
            headerPages << s.page();
            s.titleFont();
            s.text(0, 0, QStringLiteral("Title"));
            s.headingFont();
            s.text(80, 1, s.pageStamp());
            s.text(0, 3, QStringLiteral("Id:"));
        },
        4);
    QVERIFY(sheet.begin());
    QCOMPARE(sheet.line(), 4);
    QList<int> rowLines;
    for (int r = 1; r <= 60; ++r) {
        // nextRow returns the line the row will be drawn on and starts a new page, with its
        // header, when the next line no longer fits.
        rowLines << sheet.nextRow();
        if (r == 50) {
            // The body font is back after the header of page 2, before the row is drawn.
            QVERIFY(!sheet.fontBold());
            QCOMPARE(sheet.fontSize(), 10.0);
        }
        sheet.row(0, QStringLiteral("Row%1").arg(r));
        if (r == 50) {
            const QList<QByteArray> tail = linesFrom(contentOf(sheet), "(Id:) Tj");
            QCOMPARE(tail.mid(1, 3), (QList<QByteArray>{"/F0 10 Tf", "1 0 0 1 5 762 Tm", "(Row50) Tj"}));
        }
    }
    QCOMPARE(headerPages, (QList<int>{1, 2}));
    // Lines 5..53 on page 1; the 54th line breaks the page, and row 50 lies one below the start.
    QCOMPARE(rowLines.at(0), 5);
    QCOMPARE(rowLines.at(48), 53);
    QCOMPARE(rowLines.at(49), 5);
    QCOMPARE(rowLines.at(59), 15);
    sheet.footer();
    QVERIFY(sheet.finish());

    const QString host = m_env->host(sheetFile);
    const pdftools::Result check = pdftools::check(host);
    QVERIFY2(check.ok, check.output.constData());
    const QString page1 = pageText(host, 1);
    const QString page2 = pageText(host, 2);
    // The page stamp drawn by the header carries each page's own number.
    QVERIFY(page1.contains(QLatin1String("12/10/2026 9:30:15 AM Page 1")));
    QVERIFY(page2.contains(QLatin1String("12/10/2026 9:30:15 AM Page 2")));
    QVERIFY(page2.contains(QLatin1String("Title")));
    QVERIFY(page1.contains(QLatin1String("Row49")));
    QVERIFY(!page1.contains(QLatin1String("Row50")));
    QVERIFY(page2.contains(QLatin1String("Row50")));
}

void TestPdfSheet::footerOnLastPageOnly()
{
    PdfSheet sheet(sheetFile);
    QVERIFY(sheet.begin());
    sheet.text(0, 0, QStringLiteral("First"));
    sheet.newPage();
    QCOMPARE(sheet.page(), 2);
    sheet.text(0, 0, QStringLiteral("Second"));
    sheet.footer();
    // The footer uses the bold font at size 8, placed at x 140 with its baseline 8 above the page
    // bottom.
    QVERIFY(contentOf(sheet).contains("/F1 8 Tf\r\n1 0 0 1 140 8 Tm\r\n"));
    QVERIFY(sheet.finish());
    const QString host = m_env->host(sheetFile);
    // Only the page that is current when footer() is called gets the maker line.
    QVERIFY(!pageText(host, 1).contains(core::Edition::makerLine()));
    QVERIFY(pageText(host, 2).contains(core::Edition::makerLine()));
}

void TestPdfSheet::boxes()
{
    PdfSheet sheet(sheetFile);
    QVERIFY(sheet.begin());
    // The label at column 56 is at x 5 + 280 = 285. The 12-column box is 60 wide, with its top at
    // 842 - 14 = 828 and one line of 14 downward.
    sheet.labelledBox(QStringLiteral("Contest:"), QStringLiteral("NE121006"), 56, 1, 12);
    // Label regular at line 0, value bold two units right at line 1, outline over line 1.
    QCOMPARE(linesFrom(contentOf(sheet), "(Contest:) Tj").mid(0, 7),
             (QList<QByteArray>{"(Contest:) Tj", "/F1 10 Tf", "1 0 0 1 287 818 Tm", "(NE121006) Tj", "ET",
                                "285 828 60 -14 re", "S"}));
    QCOMPARE(linesFrom(contentOf(sheet), "BT").mid(0, 3), (QList<QByteArray>{"BT", "/F0 10 Tf", "1 0 0 1 285 832 Tm"}));
    // The font in use before the box is in use after it.
    QVERIFY(!sheet.fontBold());

    sheet.choiceBox(10, 5, 11, 6, QStringLiteral("A"), true);
    QCOMPARE(linesFrom(contentOf(sheet), "55 772").mid(0, 7),
             (QList<QByteArray>{"55 772 5 -14 re", "B", "BT", "/F0 10 Tf", "1 1 1 rg", "1 0 0 1 54.165 760 Tm",
                                "(A) Tj"}));
    // The fill is set back to black right after the white letter.
    QVERIFY(linesFrom(contentOf(sheet), "(A) Tj").value(1) == "0 0 0 rg");
    sheet.choiceBox(12, 5, 13, 6, QStringLiteral("B"), false);
    // An unselected box is only stroked.
    QVERIFY(contentOf(sheet).contains("65 772 5 -14 re\r\nS\r\n"));

    // With hidden set, the box is filled over columns 7 to 9 (x 40, width 10) and its text is not
    // written.
    sheet.textBox(0, 8, 6, 9, QStringLiteral("55"));
    sheet.textBox(7, 8, 9, 9, QStringLiteral("hidden"), true);
    QVERIFY(contentOf(sheet).contains("(55) Tj"));
    QVERIFY(contentOf(sheet).contains("40 730 10 -14 re\r\nB\r\n"));
    QVERIFY(!contentOf(sheet).contains("(hidden)"));

    sheet.circle(2, 11, 3, true);
    sheet.rule(22, 4, 120, 4, 2, 0.5);
    QVERIFY(contentOf(sheet).contains("q\r\n0 0 0 RG\r\n0 0 0 rg\r\n18 688 m\r\n"));
    QVERIFY(contentOf(sheet).contains("q\r\n0.5 g\r\n0.5 G\r\n2 w\r\n115 786 m\r\n605 786 l\r\nS\r\nQ\r\n"));
    sheet.text(0, 20, QStringLiteral("After"));
    QVERIFY(sheet.finish());

    const QString host = m_env->host(sheetFile);
    const pdftools::Result check = pdftools::check(host);
    QVERIFY2(check.ok, check.output.constData());
    const QString text = pageText(host, 1);
    QVERIFY(text.contains(QLatin1String("NE121006")));
    QVERIFY(text.contains(QLatin1String("After")));
}

void TestPdfSheet::writesAndOpens_data()
{
    QTest::addColumn<bool>("autoOpen");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("viewer");
    QTest::newRow("opened, folder made") << true << false << true;
    QTest::newRow("opened, old file replaced") << true << true << true;
    QTest::newRow("not opened") << false << true << true;
    QTest::newRow("no viewer: where it went") << true << false << false;
}

void TestPdfSheet::writesAndOpens()
{
    QFETCH(bool, autoOpen);
    QFETCH(bool, oldFile);
    QFETCH(bool, viewer);
    platform::ShellOpen::setViewerStarts(viewer);
    const QString host = m_env->host(sheetFile);
    if (oldFile) {
        QVERIFY(platform::Files::makeFolder(QStringLiteral("C:\\hwk\\Marvolen")));
        QFile old(host);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    PdfSheet sheet(sheetFile);
    sheet.setAutoOpen(autoOpen);
    QVERIFY(sheet.begin());
    sheet.text(0, 0, QStringLiteral("New"));
    // Nothing is opened, nor the old file touched, before the sheet is complete.
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
    // Before finish(), the host file is either absent or still holds the old report.
    QCOMPARE(readAll(host).startsWith("%PDF"), false);
    QVERIFY(sheet.finish());
    QVERIFY(readAll(host).startsWith("%PDF-1.3"));
    // The file written is PDF 1.3, and no other file, such as a temporary copy, is left in the
    // folder.
    QCOMPARE(QDir(QFileInfo(host).path()).entryList(QDir::Files), QStringList{QStringLiteral("Sheet.pdf")});
    if (viewer) {
        // The program path, not the host path, is handed to the shell, and only when auto-open is
        // on.
        QCOMPARE(platform::ShellOpen::recorded(), autoOpen ? QStringList{sheetFile} : QStringList());
        QVERIFY(m_env->dialogs.shown.isEmpty());
        return;
    }
    // The message names the file; taking its offer opens the folder.
    QCOMPARE(m_env->dialogs.shown.size(), 1);
    QVERIFY2(m_env->dialogs.last().contains(sheetFile), qPrintable(m_env->dialogs.last()));
    // The file is still offered to the shell first; the folder opened after it is the host folder.
    QCOMPARE(platform::ShellOpen::recorded(), (QStringList{sheetFile, QFileInfo(host).absolutePath()}));
}

void TestPdfSheet::unwritableFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only") << sheetFile << "read-only" << "The file is read-only.";
    QTest::newRow("made read-only while drawn") << sheetFile << "read-only later" << "The file is read-only.";
    QTest::newRow("folder of that name") << sheetFile << "folder" << "A folder has this name.";
    // Only drive C is made in init(), so Q: is missing.
    QTest::newRow("no such drive") << QStringLiteral("Q:\\hwk\\Marvolen\\Sheet.pdf") << "" << "Drive Q: does not exist.";
}

void TestPdfSheet::unwritableFile()
{
    QFETCH(QString, file);
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    const QString host = m_env->host(file);
    if (!obstacle.isEmpty())
        QVERIFY(platform::Files::makeFolder(QStringLiteral("C:\\hwk\\Marvolen")));
    if (obstacle.startsWith(QLatin1String("read-only"))) {
        QFile old(host);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        // "read-only later" leaves the file writable until the sheet has begun.
        if (obstacle == QLatin1String("read-only"))
            platform::Files::setReadOnly(file, true);
    } else if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(host));
    }

    bool written = true;
    bool begun = false;
    {
        PdfSheet sheet(file);
        begun = sheet.begin();
        // Drawing goes on after a failed begin(), and it must not lead to a second message.
        sheet.text(0, 0, QStringLiteral("New"));
        sheet.nextRow();
        sheet.footer();
        if (obstacle == QLatin1String("read-only later")) {
            QVERIFY(begun);
            platform::Files::setReadOnly(file, true);
        }
        written = sheet.finish();
        QVERIFY(sheet.failed());
    }
    QVERIFY(!written);
    QCOMPARE(m_env->dialogs.shown.size(), 1);
    QCOMPARE(m_env->dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
    const QString message = m_env->dialogs.last();
    // The message quotes the program path in double quotes and gives the reason.
    QVERIFY2(message.contains(QLatin1Char('"') + file + QLatin1Char('"')), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
    if (obstacle.startsWith(QLatin1String("read-only"))) {
        platform::Files::setReadOnly(file, false);
        QCOMPARE(readAll(host), QByteArray("old report"));
        // No half-written copy is left beside it.
        QCOMPARE(QDir(QFileInfo(host).path()).entryList(QDir::Files), QStringList{QStringLiteral("Sheet.pdf")});
    }
}

QTEST_GUILESS_MAIN(TestPdfSheet)
#include "tst_pdfsheet.moc"
