/*
 * Checks the writing of award results to text files. It compares the three formats against stored
 * golden bytes and inspects single lines of the delimited and column-aligned ASCII output. It also
 * covers how a typed name becomes a file name inside the Files folder of the state folder,
 * replacing an earlier file, the rank limit and the order of awards. SmallContest builds the
 * contest for most tests, and exportTo hands its data, the rank count and the state folder to
 * ExportAwardResults. That call returns the written path, or an empty string when nothing was
 * written. read resolves the path through platform::Drives, and lines splits the bytes, read as
 * Latin-1, on CRLF.
 */
#include "judging/resultsexport.h"

#include "judgingfixture.h"
#include "platform/drives.h"
#include "platform/files.h"

#include <QtTest>

using namespace judging;
using judgingtest::ContestFixture;

namespace {

// Two senior teams (M = 4, N = 3), an intermediate team and two senior individuals; classes 1
// and 2 score, class 3 breaks ties; awards ST 001 on "001002" and SI 002 on "ALL".
struct SmallContest : ContestFixture
{
    SmallContest()
    {
        addClass(1, QStringLiteral("Market Steers"));
        addClass(2, QStringLiteral("Breeding Heifers"));
        addClass(3, QStringLiteral("Steer Reasons"), ReasonsClass);
        addEntry(1, 1, QStringLiteral("Adams County"),
                 {QStringLiteral("Ann Adams"), QStringLiteral("Bob Baker"), QStringLiteral("Cal Cole"),
                  QStringLiteral("Dee Dunn")});
        addEntry(1, 2, QStringLiteral("Blaine County Extension Office"),
                 {QStringLiteral("Eve Evans"), QStringLiteral("Fay Fox"), QStringLiteral("Gus Grant")});
        addEntry(2, 1, QStringLiteral("Custer"), {QStringLiteral("Ida Irwin")});
        addEntry(4, 1, QStringLiteral("Dawson"), {QStringLiteral("Hal Hunt")});
        addEntry(4, 2, QStringLiteral("Elk"), {QStringLiteral("Jo Jensen-Montgomery-Smithfield")});
        // Members of 101: 140, 150, 120, 135 over classes 1 and 2.
        const QList<std::pair<QString, QList<int>>> scores{
            {QStringLiteral("101a"), {90, 50, 40}}, {QStringLiteral("101b"), {100, 50, 45}},
            {QStringLiteral("101c"), {70, 50, 50}}, {QStringLiteral("101d"), {85, 50, 30}},
            {QStringLiteral("102a"), {95, 40, 44}}, {QStringLiteral("102b"), {80, 45, 41}},
            {QStringLiteral("102c"), {60, 30, 20}}, {QStringLiteral("201a"), {50, 50, 50}},
            {QStringLiteral("401a"), {88, 47, 39}}, {QStringLiteral("402a"), {91, 44, 42}}};
        // Each contestant gets one score per class: values[0] for class 1, values[1] for class 2
        // and values[2] for the tie-breaking class 3.
        for (const auto& [contestant, values] : scores)
            for (int c = 1; c <= 3; ++c)
                addScore(c, contestant, QStringLiteral("A"), values[c - 1]);
        // Senior teams rank on classes 1 and 2 with 003 as the first tie-breaker list. SI uses
        // ALL, so its scoring takes in all three classes, for example 402a: 91 + 44 + 42 = 177.
        addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("001002"),
                 QStringLiteral("003"));
        addAward(QStringLiteral("SI"), QStringLiteral("002"), QStringLiteral("Senior Individuals"),
                 QStringLiteral("ALL"), QStringLiteral("003"), QString(), QString(), false);
        addAward(QStringLiteral("IT"), QStringLiteral("003"), QStringLiteral("Intermediate Teams"),
                 QStringLiteral("001"));
    }

    // The second field of the choice is left empty.
    static AwardChoice choice(const QString& type, const QString& number)
    {
        return {AwardKey(contestKey, type, number), QString()};
    }

    QString exportTo(ExportFormat format, const QString& name, const std::vector<AwardChoice>& awards, int ranks = 10)
    {
        return ExportAwardResults(data, contestKey, format, name, awards, ranks, paths.stateFolder());
    }

    QByteArray read(const QString& path) const
    {
        QFile file(platform::Drives::resolve(path));
        // A file that cannot be opened reads as empty bytes, so the comparisons that follow fail.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList lines(const QString& path) const
    {
        QStringList all = QString::fromLatin1(read(path)).split(QStringLiteral("\r\n"));
        // A final CRLF leaves an empty last piece after the split; removing it keeps one entry per
        // line written.
        if (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        return all;
    }
};

} // namespace

class TestResultsExport : public QObject
{
    Q_OBJECT
private slots:
    void formatsByteForByte_data();
    void formatsByteForByte();
    void delimitedTeamLines();
    void asciiStops();
    void fileNames_data();
    void fileNames();
    void nameNeverLeavesTheFilesFolder();
    void replacesTheEarlierFile();
    void ranksLimitTeamsNotMembers();
    void awardsInPositionOrder();
};

// Golden files: MARVOLEN_REGENERATE=1 writes them anew after a deliberate change.
void TestResultsExport::formatsByteForByte_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("golden");
    QTest::newRow("ascii") << int(ExportFormat::Ascii) << "export-ascii.txt";
    QTest::newRow("delimited") << int(ExportFormat::Delimited) << "export-delimited.txt";
    QTest::newRow("tab") << int(ExportFormat::TabDelimited) << "export-tab.txt";
}

void TestResultsExport::formatsByteForByte()
{
    QFETCH(int, format);
    QFETCH(QString, golden);
    SmallContest f;
    const QString path = f.exportTo(ExportFormat(format), QStringLiteral("Results"),
                                    {SmallContest::choice(QStringLiteral("SI"), QStringLiteral("002")),
                                     SmallContest::choice(QStringLiteral("ST"), QStringLiteral("001"))});
    // The path joins the state folder, Files and the typed name plus .txt, with backslashes.
    QCOMPARE(path, f.paths.stateFolder() + QStringLiteral("Files\\Results.txt"));
    const QByteArray actual = f.read(path);
    // golden also receives the actual bytes and returns the bytes to compare them with.
    QCOMPARE(actual, testsupport::golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/") + golden, actual));
    // No export may show a dialog.
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestResultsExport::delimitedTeamLines()
{
    SmallContest f;
    const QStringList lines = f.lines(f.exportTo(ExportFormat::Delimited, QStringLiteral("Teams"),
                                                 {SmallContest::choice(QStringLiteral("ST"), QStringLiteral("001"))}));
    // This is the first member line of team 101: rank 1, the level code, two spaces and the
    // contestant number, the name padded to 24 characters, the county padded to 14, and the
    // member's 90 + 50 = 140.
    const qsizetype first = lines.indexOf(
        QStringLiteral("\"1\",\"ST  101a\",\"Ann Adams               \",\"Adams County  \",\"140\""));
    // first must lie past the header lines; on failure the whole output is printed.
    QVERIFY2(first > 0, qPrintable(lines.join(u'\n')));
    // Members follow in contestant order, not score order: 101b (150) comes before 101d (135), and
    // 101c sits at first + 2.
    QCOMPARE(lines[first + 1], QStringLiteral("\"\",\"ST  101b\",\"Bob Baker               \",\"Adams County  \",\"150\""));
    QCOMPARE(lines[first + 3], QStringLiteral("\"\",\"ST  101d\",\"Dee Dunn                \",\"Adams County  \",\"135\""));
    // Team total of the best three; the tie-breaker leaves out the dropped member 101c.
    QCOMPARE(lines[first + 4], QStringLiteral("\"\",\"\",\"\",\"\",\"425\",\"115\",\"0\",\"0\""));
    // An empty line ends each team; the next team, 102, totals 135 + 125 + 90 = 350 and ranks 2.
    QCOMPARE(lines[first + 5], QString());
    // The county is cut to 14 characters.
    QCOMPARE(lines[first + 6], QStringLiteral("\"2\",\"ST  102a\",\"Eve Evans               \",\"Blaine County \",\"135\""));
    // The class header: "ALL" is not in this award; the empty lists leave their cells empty.
    QCOMPARE(lines[2], QStringLiteral("\"Scoring Class(es):\",\"Tie 1 Class(es):\",\"Tie 2 Class(es):\",\"Tie 3 Class(es):\""));
    // Row 3 pairs the first scoring class with the first tie 1 class; row 4 holds the second
    // scoring class only.
    QCOMPARE(lines[3], QStringLiteral("\"1 Market Steers\",\"3 Steer Reasons\",\"\",\"\""));
    QCOMPARE(lines[4], QStringLiteral("\"2 Breeding Heifers\",\"\",\"\",\"\""));
}

void TestResultsExport::asciiStops()
{
    SmallContest f;
    const QStringList lines = f.lines(f.exportTo(ExportFormat::Ascii, QStringLiteral("Stops"),
                                                 {SmallContest::choice(QStringLiteral("ST"), QStringLiteral("001")),
                                                  SmallContest::choice(QStringLiteral("SI"), QStringLiteral("002"))}));
    // Team rank at the margin; the 24-character name runs past the county's stop (38), so the
    // county follows it directly, and the score follows the county.
    QVERIFY(lines.contains(QStringLiteral("1       ST  101a  Ann Adams               Adams County  140")));
    // The team total line starts at column 48, under the score column: 425, then the tie-breakers
    // 115, 0 and 0.
    QVERIFY(lines.contains(QString(48, u' ') + QStringLiteral("425       115  0    0")));
    // Individual rank at stop 2; SI ranks on all three classes.
    QVERIFY(lines.contains(QStringLiteral("  1     SI  402a  Jo Jensen-Montgomery-SmiElk           177")));
    QVERIFY(lines.contains(QStringLiteral("Rank    ContestantName                Team      Score     Tie Breakers")));
    QVERIFY(lines.contains(QStringLiteral("Scoring Class(es):  Tie 1 Class(es):    Tie 2 Class(es):    Tie 3 Class(es):")));
    // Empty cells still fill the line out to their stops: the tie 2 and tie 3 lists of ST 001
    // are empty, so the line runs to stop 10 (60).
    QVERIFY(lines.contains(QStringLiteral("1 Market Steers     3 Steer Reasons").leftJustified(60)));
    // The second scoring class stands alone on its line and is still padded out to 60.
    QVERIFY(lines.contains(QStringLiteral("2 Breeding Heifers").leftJustified(60)));
}

void TestResultsExport::fileNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    // Everything from the first dot on is dropped, and ".txt" is added.
    QTest::newRow("dots") << "Results.2026.final" << "Results.txt";
    QTest::newRow("no dot") << "Results" << "Results.txt";
    // Only the part after the last slash, backslash or drive colon is kept: "..\\..\\x" gives
    // "x.txt".
    QTest::newRow("parent folders") << "..\\..\\x" << "x.txt";
    QTest::newRow("slash") << "out/Results" << "Results.txt";
    QTest::newRow("drive") << "C:Results" << "Results.txt";
    QTest::newRow("drive and folder") << "D:\\temp\\Results.txt" << "Results.txt";
    // When nothing is left once dots, folders and blanks are removed, the name is empty.
    QTest::newRow("only dots") << "..." << "";
    QTest::newRow("folder only") << "out\\" << "";
    QTest::newRow("blank") << "   " << "";
}

void TestResultsExport::fileNames()
{
    QFETCH(QString, typed);
    QTEST(ExportFileName(typed), "file");
}

void TestResultsExport::nameNeverLeavesTheFilesFolder()
{
    SmallContest f;
    const std::vector<AwardChoice> awards{SmallContest::choice(QStringLiteral("ST"), QStringLiteral("001"))};
    const QString files = f.paths.stateFolder() + QStringLiteral("Files");
    // The Files folder does not exist yet, so the first export must create it.
    QVERIFY(!platform::Files::folderExists(files));
    QCOMPARE(f.exportTo(ExportFormat::Delimited, QStringLiteral("..\\..\\x"), awards), files + QStringLiteral("\\x.txt"));
    QCOMPARE(f.exportTo(ExportFormat::Delimited, QStringLiteral("../y"), awards), files + QStringLiteral("\\y.txt"));
    // Both names land inside Files, and nothing is written beside it in the state folder.
    QCOMPARE(platform::Files::list(files), QStringList({QStringLiteral("x.txt"), QStringLiteral("y.txt")}));
    QVERIFY(!platform::Files::exists(f.paths.stateFolder() + QStringLiteral("x.txt")));

    // Nothing left of the name: nothing is written and Calc is left alone.
    f.add(core::Calc, QStringLiteral("LS121026999ST101 "));
    // An empty name returns an empty path before Calc is touched: the record added above is still
    // found.
    QCOMPARE(f.exportTo(ExportFormat::Delimited, QStringLiteral("..."), awards), QString());
    QCOMPARE(platform::Files::list(files).size(), 2);
    QVERIFY(f.data.FindRecord(core::Calc, QStringLiteral("LS121026999ST101 ")));
}

void TestResultsExport::replacesTheEarlierFile()
{
    SmallContest f;
    const QString path = f.exportTo(ExportFormat::Delimited, QStringLiteral("Results"),
                                    {SmallContest::choice(QStringLiteral("ST"), QStringLiteral("001"))});
    const QByteArray teams = f.read(path);
    // The same name in another format returns the same path and overwrites the file.
    QCOMPARE(f.exportTo(ExportFormat::TabDelimited, QStringLiteral("Results"),
                        {SmallContest::choice(QStringLiteral("SI"), QStringLiteral("002"))}),
             path);
    const QByteArray individuals = f.read(path);
    QVERIFY(individuals != teams);
    // In tab format the contest header ends with a tab before the CRLF.
    QVERIFY(individuals.startsWith("Contest LS121026 [District Livestock] Award 002  Senior Individuals  Results...\t\r\n"));
    // Calc holds this run only, and no temporary file is left beside the export.
    QVERIFY(!f.data.FindRecord(core::Calc, CalcKey(SmallContest::contestKey, QStringLiteral("001"), QStringLiteral("ST"),
                                                   QStringLiteral("101"))));
    QCOMPARE(platform::Files::list(f.paths.stateFolder() + QStringLiteral("Files")), QStringList{QStringLiteral("Results.txt")});
}

void TestResultsExport::ranksLimitTeamsNotMembers()
{
    ContestFixture f(4, 3);
    f.addClass(1, QStringLiteral("Market Steers"));
    // Team s scores 10s + 1, 10s + 2 and 10s + 3 in class 1, so team 5 totals 156 and ranks first,
    // team 4 totals 126, team 3 totals 96, and so on down.
    for (int s = 1; s <= 5; ++s) {
        f.addEntry(1, s, QStringLiteral("County %1").arg(s),
                   {QStringLiteral("A%1").arg(s), QStringLiteral("B%1").arg(s), QStringLiteral("C%1").arg(s)});
        for (int k = 1; k <= 3; ++k)
            f.addScore(1, ContestantNumber(EntryNumber(1, s), k), QStringLiteral("A"), 10 * s + k);
    }
    f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("001"));
    const QString path = ExportAwardResults(f.data, ContestFixture::contestKey, ExportFormat::Delimited,
                                            QStringLiteral("Top"), {{AwardKey(ContestFixture::contestKey, QStringLiteral("ST"), QStringLiteral("001")), QString()}},
                                            3, f.paths.stateFolder());
    QFile file(platform::Drives::resolve(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    QStringList ranks, members;
    // Member lines have either no rank and an ST contestant, or a rank from 1 to 4; rank 4 is
    // matched so that a fourth team would show up. Rank lines have a rank and a second field that
    // starts with an ST contestant.
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("\"\",\"ST")) || line.startsWith(QLatin1String("\"1\",")) ||
            line.startsWith(QLatin1String("\"2\",")) || line.startsWith(QLatin1String("\"3\",")) ||
            line.startsWith(QLatin1String("\"4\",")))
            members << line.section(u',', 1, 1);
        if (!line.startsWith(QLatin1String("\"\"")) && line.section(u',', 1, 1).startsWith(QLatin1String("\"ST")))
            ranks << line.section(u',', 0, 0);
    }
    // Teams 105, 104 and 103 take ranks 1 to 3; 102 and 101 are cut, while each of the three
    // ranked teams still lists all three members.
    QCOMPARE(ranks, QStringList({QStringLiteral("\"1\""), QStringLiteral("\"2\""), QStringLiteral("\"3\"")}));
    QCOMPARE(members, QStringList({QStringLiteral("\"ST  105a\""), QStringLiteral("\"ST  105b\""),
                                   QStringLiteral("\"ST  105c\""), QStringLiteral("\"ST  104a\""),
                                   QStringLiteral("\"ST  104b\""), QStringLiteral("\"ST  104c\""),
                                   QStringLiteral("\"ST  103a\""), QStringLiteral("\"ST  103b\""),
                                   QStringLiteral("\"ST  103c\"")}));
}

void TestResultsExport::awardsInPositionOrder()
{
    SmallContest f;
    const QStringList lines = f.lines(f.exportTo(ExportFormat::TabDelimited, QStringLiteral("Order"),
                                                 {SmallContest::choice(QStringLiteral("SI"), QStringLiteral("002")),
                                                  SmallContest::choice(QStringLiteral("IT"), QStringLiteral("003")),
                                                  SmallContest::choice(QStringLiteral("JT"), QStringLiteral("009"))}));
    // section on ']' keeps what follows the first ']', which drops the contest part of the header.
    QStringList headers;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Contest ")))
            headers << line.section(u']', 1);
    // The missing JT 009 is skipped.
    QCOMPARE(headers, QStringList({QStringLiteral(" Award 003  Intermediate Teams  Results...\t"),
                                   QStringLiteral(" Award 002  Senior Individuals  Results...\t")}));
}

QTEST_GUILESS_MAIN(TestResultsExport)
#include "tst_resultsexport.moc"
