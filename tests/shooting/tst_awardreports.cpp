/*
 * Prints the award, missing-score and list reports of a small match written straight into the
 * tables, then reads the PDFs back with external PDF tools to check rows, page numbers, line
 * spacing and golden layouts. One AwardFixture serves the whole run: initTestCase builds it, init
 * empties its tables, dialogs, shell-open record and report files before every case, and each case
 * writes its own data, mostly through Demo. Each case calls one print function, then reads the
 * file that env.host maps to a host path. Most checks compare whole lines of extracted text, so a
 * change in column order or spacing fails them.
 */
#include "awardfixture.h"

#include "../output/pdf/pdftools.h"
#include "core/edition.h"
#include "shooting/reports/awardreports.h"
#include "shooting/reports/listreports.h"
#include "shooting/reports/scorereports.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace shooting;
using awardtest::matchKey;

namespace {


// Runs pdfinfo and reads the number after "Pages:"; if the tool is missing, runs past 60 seconds
// or prints no such line, captured gives an empty string and toInt returns 0.
int PageCount(const QString& hostFile)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {hostFile});
    process.waitForFinished(60000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}


// Pairs of blanks become one, matching the extracted text the last line of a page is compared
// with; a run of three blanks becomes two, since replace does not rescan what it has written.
QString Footer()
{
    return QString(core::Edition::footerLine()).replace(QStringLiteral("  "), QStringLiteral(" "));
}

// Every report file a case can write; init removes them so the existence checks in nothingToPrint
// see only new files. The missing-score and event contestant lists share EventContestantFile.
const QStringList reportFiles{IndividualAwardFile(), TeamAwardFile(), SpecialAwardFile(), EventContestantFile()};

// Two counties, a Junior team of four and one of one, an Intermediate entrant; Air Rifle
// (three scores with X's) and Archery (one score, no X's). The awards: Junior and Intermediate
// Air Rifle, Senior Archery (nobody), the Junior team type over both events and a special award
// over both events and levels 1 and 2.
struct Awards
{
    // Keys returned by AwardFixture::award, one per award Demo writes.
    QString junior, intermediate, senior, teams, special;
};
// Every entrant is registered for both events, but only 1001 and 1005 get an Archery score, which
// is what the missing-score report lists; ID 2001 is the only entrant the Intermediate section
// shows.
Awards Demo(awardtest::AwardFixture& f)
{
    f.county(QStringLiteral("ABC"), QStringLiteral("Abbot County"));
    f.county(QStringLiteral("XYZ"), QStringLiteral("Xenia County"));
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"),
            {QStringLiteral("Prone"), QStringLiteral("Standing"), QStringLiteral("Kneeling")}, true, 3);
    f.event(QStringLiteral("02"), QStringLiteral("Archery"), {QStringLiteral("Target")}, false, 2);
    f.entrant(QStringLiteral("1001"), QStringLiteral("Adams, Amy"), QStringLiteral("ABC"), {1, 2});
    f.entrant(QStringLiteral("1002"), QStringLiteral("Baker, Ben"), QStringLiteral("ABC"), {1, 2});
    f.entrant(QStringLiteral("1003"), QStringLiteral("Clark, Cy"), QStringLiteral("ABC"), {1, 2});
    f.entrant(QStringLiteral("1004"), QStringLiteral("Dunn, Di"), QStringLiteral("ABC"), {1, 2});
    f.entrant(QStringLiteral("1005"), QStringLiteral("Evans, Eve"), QStringLiteral("XYZ"), {1, 2});
    f.entrant(QStringLiteral("2001"), QStringLiteral("Fox, Fay"), QStringLiteral("XYZ"), {1, 2});
    // Air Rifle totals: 1001 has 90 with 1 + 1 + 1 = 3 X's, 1002 88 with 1, 1003 85, 1004 80, 1005
    // 90 with 2 + 1 + 1 = 4, and 2001 40.
    f.scores(QStringLiteral("01"), QStringLiteral("1001"), {"30", "30", "30"}, {"1", "1", "1"});
    f.scores(QStringLiteral("01"), QStringLiteral("1002"), {"30", "30", "28"}, {"1", "0", "0"});
    f.scores(QStringLiteral("01"), QStringLiteral("1003"), {"30", "30", "25"});
    f.scores(QStringLiteral("01"), QStringLiteral("1004"), {"30", "30", "20"});
    f.scores(QStringLiteral("01"), QStringLiteral("1005"), {"30", "30", "30"}, {"2", "1", "1"});
    f.scores(QStringLiteral("01"), QStringLiteral("2001"), {"20", "20", "0"});
    f.scores(QStringLiteral("02"), QStringLiteral("1001"), {"45"});
    f.scores(QStringLiteral("02"), QStringLiteral("1005"), {"40"});
    // Abbot County's team has four members and Xenia County's one, both under the default type
    // part "100001".
    f.team(QStringLiteral("ABC"), {"1001", "1002", "1003", "1004"});
    f.team(QStringLiteral("XYZ"), {"1005"});
    Awards awards;
    // "Air Rifle  (Junior)" keeps its double blank here; the extracted headings show it with one.
    // The special award's "0102" and "12" name events 01 and 02 and levels 1 and 2.
    awards.junior = f.award(IndividualAward, 1, QStringLiteral("Air Rifle  (Junior)"), "01", "1");
    awards.intermediate = f.award(IndividualAward, 2, QStringLiteral("Air Rifle  (Intermediate)"), "01", "2");
    awards.senior = f.award(IndividualAward, 3, QStringLiteral("Archery  (Senior)"), "02", "3");
    awards.teams = f.award(TeamTypeAward, 1, QStringLiteral("Junior Teams"), "0102", "1");
    awards.special = f.award(SpecialAward, 1, QStringLiteral("High Overall"), "0102", "12");
    return awards;
}

} // namespace

class TestAwardReports : public QObject
{
    Q_OBJECT

private slots:
    // Building the installation and running its startup sequence happens once for the run; init
    // resets it between cases.
    void initTestCase() { m_fixture = std::make_unique<awardtest::AwardFixture>(); }
    // Before every case, so data, dialogs and files from one case cannot reach another.
    void init() { m_fixture->clear(reportFiles); }
    void cleanupTestCase() { m_fixture.reset(); }

    void golden_data();
    void golden();
    void teamOfFourPrintsAll();
    void sectionsNumberTheirPages();
    void laterPagesStartALineLower_data();
    void laterPagesStartALineLower();
    void withoutSupportDataNoCounties();
    void nothingToPrint_data();
    void nothingToPrint();
    void missingScoresSkipsEmptyEvents();
    void tiesShowWhatDecidedThem_data();
    void tiesShowWhatDecidedThem();
    void groupsStandWhereCountiesDo_data();
    void groupsStandWhereCountiesDo();

private:
    std::unique_ptr<awardtest::AwardFixture> m_fixture;
};

// The four reports of the demo match against their golden text; MARVOLEN_REGENERATE=1 writes
// the golden files anew after a deliberate change.
void TestAwardReports::golden_data()
{
    QTest::addColumn<int>("report"); // award type, 0 for the missing score list
    QTest::addColumn<QString>("golden");
    QTest::newRow("individual") << int(IndividualAward) << "individualaward.txt";
    QTest::newRow("team") << int(TeamTypeAward) << "teamaward.txt";
    QTest::newRow("special") << int(SpecialAward) << "definedaward.txt";
    // 0 is no award type, so this row takes the default branch of the switch below.
    QTest::newRow("missing scores") << 0 << "missingscores.txt";
}

void TestAwardReports::golden()
{
    QFETCH(int, report);
    QFETCH(QString, golden);
    awardtest::AwardFixture& f = *m_fixture;
    const Awards awards = Demo(f);
    QString file;
    switch (report) {
    case IndividualAward:
        // Passed in the order Junior, Senior, Intermediate; the golden text fixes what that order
        // prints.
        QVERIFY(PrintAwardResults(f.data, f.match, report, {awards.junior, awards.senior, awards.intermediate}, true));
        break;
    case TeamTypeAward:
        QVERIFY(PrintAwardResults(f.data, f.match, report, {awards.teams}, true));
        break;
    case SpecialAward:
        QVERIFY(PrintAwardResults(f.data, f.match, report, {awards.special}, true));
        break;
    default:
        QVERIFY(PrintMissingScores(f.data, f.match, {"01", "02"}, true));
        break;
    }
    // Report 0 writes the event contestant file, shared with the missing-score list; the others
    // name the file by award type.
    file = report ? AwardReportFile(report) : EventContestantFile();
    // Exactly one file was opened for the user and no dialog appeared.
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{file});
    QVERIFY(f.env.dialogs.shown.isEmpty());
    const QString host = f.env.host(file);
    // The PDF must pass the problems check with an empty result before its text is compared.
    QCOMPARE(pdftools::problems(host), QString());
    // The lines are joined with newlines and end with one, the form the golden file holds.
    const QString actual = pdftools::layoutLines(host, 0, QStringLiteral("<page>")).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(actual, testsupport::golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/") + golden, actual));
}

void TestAwardReports::teamOfFourPrintsAll()
{
    // Scores considered 3 of Air Rifle (the larger of the two events): 90 + 88 + 85, with the
    // 45 of Archery on Amy's row; Dunn's 80 is printed but not counted.
    awardtest::AwardFixture& f = *m_fixture;
    const Awards awards = Demo(f);
    QVERIFY(PrintAwardResults(f.data, f.match, TeamTypeAward, {awards.teams}, true));
    const QStringList lines = pdftools::layoutLines(f.env.host(TeamAwardFile()));
    // The team row's final 4 is the X count: three from 1001 and one from 1002, while 1003 and
    // 1004 have none.
    const qsizetype first = lines.indexOf(QStringLiteral("1 Abbot County 1001 Adams, Amy 90 45 135 308 4"));
    // first > 0 also requires heading lines above the row.
    QVERIFY2(first > 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // The next five lines: the three other members with their Air Rifle scores, a blank line
    // between teams, then Xenia County with 1005's 90 + 40 = 130 and 2 + 1 + 1 = 4 X's.
    QCOMPARE(lines.mid(first + 1, 5),
             (QStringList{"1002 Baker, Ben 88 88", "1003 Clark, Cy 85 85", "1004 Dunn, Di 80 80", "",
                          "2 Xenia County 1005 Evans, Eve 90 40 130 130 4"}));
}

void TestAwardReports::sectionsNumberTheirPages()
{
    // The Senior award has no scores and gives no section; the other two each start at page 1,
    // the second on a page of its own, and each ends with the footer.
    awardtest::AwardFixture& f = *m_fixture;
    const Awards awards = Demo(f);
    QVERIFY(PrintAwardResults(f.data, f.match, IndividualAward, {awards.junior, awards.senior, awards.intermediate},
                              true));
    const QString host = f.env.host(IndividualAwardFile());
    // Junior and Intermediate take one page each, Senior none.
    QCOMPARE(PageCount(host), 2);
    const QStringList page1 = pdftools::layoutLines(host, 1);
    const QStringList page2 = pdftools::layoutLines(host, 2);
    // The extracted first line shows the award title with its double blank reduced to one.
    QCOMPARE(page1.value(0), QStringLiteral("Marvolen - State Match - Air Rifle (Junior) - Individual Award..."));
    QCOMPARE(page2.value(0),
             QStringLiteral("Marvolen - State Match - Air Rifle (Intermediate) - Individual Award..."));
    for (const QStringList& page : {page1, page2}) {
        QCOMPARE(page.value(1), QStringLiteral("12/10/2026 9:30:15 AM Page 1"));
        // The Air Rifle score names appear as a numbered legend on each section's page.
        QVERIFY(page.contains(QStringLiteral("1: Prone 2: Standing 3: Kneeling")));
        QCOMPARE(page.last(), Footer());
    }
    // 2001's 20 + 20 + 0 = 40 ranks first on the Intermediate page, being its only entrant there.
    QVERIFY(page2.contains(QStringLiteral("1 2001 Fox, Fay Xenia County 20 20 0 40")));
}

void TestAwardReports::laterPagesStartALineLower_data()
{
    QTest::addColumn<int>("awardType");
    QTest::addColumn<int>("firstGap"); // lines from the headings to the first row of page 1
    QTest::addColumn<int>("laterGap"); // the same on page 2
    QTest::addColumn<QString>("firstOfPage2");
    // Later pages start one line lower. A team takes a blank line before it, except at the top
    // of a page, where that lower start stands in for it.
    QTest::newRow("team") << int(TeamTypeAward) << 2 << 2 << QStringLiteral("1026");
    // Page 1 holds 25 team rows, each after a blank line, or 50 special rows, so page 2 opens with
    // contest ID 1026 or 1051.
    QTest::newRow("special") << int(SpecialAward) << 1 << 2 << QStringLiteral("1051");
}

void TestAwardReports::laterPagesStartALineLower()
{
    QFETCH(int, awardType);
    QFETCH(int, firstGap);
    QFETCH(int, laterGap);
    QFETCH(QString, firstOfPage2);
    awardtest::AwardFixture& f = *m_fixture;
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"), {QStringLiteral("Prone")}, false, 1);
    // Sixty entrants with one score each, 99 down to 40, each in a team of its own, enough to run
    // onto page 2; ContestId(1, 1) is the 1001 read below.
    for (int s = 1; s <= 60; ++s) {
        const QString id = ContestId(1, s);
        // s is padded to two digits, giving team codes T01 to T60.
        const QString code = QStringLiteral("T%1").arg(s, 2, 10, QLatin1Char('0'));
        f.entrant(id, QStringLiteral("Name ") + id, code, {1});
        f.scores(QStringLiteral("01"), id, {QString::number(100 - s)});
        f.team(code, {id});
    }
    const QString key = awardType == TeamTypeAward
                            ? f.award(TeamTypeAward, 1, QStringLiteral("Junior Teams"), "01", "1")
                            : f.award(SpecialAward, 1, QStringLiteral("High Overall"), "01", "1");
    QVERIFY(PrintAwardResults(f.data, f.match, awardType, {key}, false));
    const QString host = f.env.host(AwardReportFile(awardType));
    QCOMPARE(pdftools::problems(host), QString());
    // The top of the "Rank:" heading and of the first contest ID on a page, in points.
    const auto gap = [&](int page, const QString& firstId) {
        double heading = -1, row = -1;
        for (const pdftools::Word& w : pdftools::words(host, page)) {
            if (w.text == QLatin1String("Rank:"))
                heading = w.box.top();
            if (w.text == firstId && row < 0)
                row = w.box.top();
        }
        return heading < 0 || row < 0 ? -1.0 : row - heading;
    };
    // Page 1's gap over its expected line count gives one line's height in points, the unit page 2
    // is measured in; a missing word makes it negative and fails the next check.
    const double line = gap(1, QStringLiteral("1001")) / firstGap;
    QVERIFY(line > 0);
    // Within half a point: with a 12-point line and laterGap 2, page 2's gap must lie between 23.5
    // and 24.5.
    QVERIFY2(qAbs(gap(2, firstOfPage2) - laterGap * line) < 0.5,
             qPrintable(QString::number(gap(2, firstOfPage2) / line)));
    const QStringList lines2 = pdftools::layoutLines(host, 2);
    // Unlike the sections in sectionsNumberTheirPages, this report numbers on to Page 2 and
    // repeats the event line there.
    QCOMPARE(lines2.value(1), QStringLiteral("12/10/2026 9:30:15 AM Page 2"));
    QVERIFY(lines2.contains(QStringLiteral("E1 - Air Rifle")));
}

void TestAwardReports::withoutSupportDataNoCounties()
{
    awardtest::AwardFixture& f = *m_fixture;
    const Awards awards = Demo(f);
    // With false as the last argument, row 1 shows 1001 with 90 + 45 = 135 and 3 X's and no
    // county, and no line has a county name before a contest ID such as 1001.
    QVERIFY(PrintAwardResults(f.data, f.match, SpecialAward, {awards.special}, false));
    const QStringList lines = pdftools::layoutLines(f.env.host(SpecialAwardFile()));
    QVERIFY2(lines.contains(QStringLiteral("1 1001 Adams, Amy 90 45 135 3")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.filter(QStringLiteral("County 1")).isEmpty());
}

void TestAwardReports::nothingToPrint_data()
{
    QTest::addColumn<int>("report");
    QTest::newRow("award without scores") << int(IndividualAward);
    QTest::newRow("award of another type") << int(SpecialAward);
    QTest::newRow("every score entered") << 0;
}

void TestAwardReports::nothingToPrint()
{
    QFETCH(int, report);
    awardtest::AwardFixture& f = *m_fixture;
    const Awards awards = Demo(f);
    // Archery scores of 0 for the four entrants without one, so no score of either event is
    // missing.
    for (const char* id : {"1002", "1003", "1004", "2001"})
        f.scores(QStringLiteral("02"), QString::fromLatin1(id), {"0"});
    bool written = true;
    QString message;
    if (report == IndividualAward) {
        // The Senior award has no scores at all.
        written = PrintAwardResults(f.data, f.match, report, {awards.senior}, true);
        message = NoAwardResultsMessage();
    } else if (report == SpecialAward) {
        // A Junior individual award key printed as a special award finds nothing to print.
        written = PrintAwardResults(f.data, f.match, report, {awards.junior}, true);
        message = NoAwardResultsMessage();
    } else {
        written = PrintMissingScores(f.data, f.match, {"01", "02"}, true);
        message = NoMissingScoresMessage();
    }
    // Nothing written means no file, no shell-open and one Information dialog with the matching
    // message.
    QVERIFY(!written);
    QCOMPARE(f.env.dialogs.texts(), QStringList{message});
    QCOMPARE(f.env.dialogs.shown.first().kind, platform::Dialogs::Kind::Information);
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
    for (const QString& file : reportFiles)
        QVERIFY(!platform::Files::exists(file));
}

void TestAwardReports::missingScoresSkipsEmptyEvents()
{
    // Everyone has an Air Rifle score: that event prints nothing, and Archery's section is the
    // first page, numbered 1.
    awardtest::AwardFixture& f = *m_fixture;
    Demo(f);
    QVERIFY(PrintMissingScores(f.data, f.match, {"01", "02"}, false));
    const QString host = f.env.host(EventContestantFile());
    QCOMPARE(PageCount(host), 1);
    const QStringList lines = pdftools::layoutLines(host);
    QCOMPARE(lines.value(0), QStringLiteral("Marvolen - State Match - Event [Archery] Missing Score List..."));
    QCOMPARE(lines.value(1), QStringLiteral("12/10/2026 9:30:15 AM Page 1"));
    // From the column heading on: a blank line, then the four entrants without an Archery score.
    QCOMPARE(lines.mid(lines.indexOf(QStringLiteral("Id: Name: County:"))),
             (QStringList{"Id: Name: County:", "", "1002 Baker, Ben", "1003 Clark, Cy", "1004 Dunn, Di",
                          "2001 Fox, Fay"}));
}

void TestAwardReports::tiesShowWhatDecidedThem_data()
{
    QTest::addColumn<int>("awardType");
    QTest::addColumn<bool>("countsXs");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("legend");
    // Two teams of one and two entrants of 318 each: the higher X count ranks first.
    QTest::newRow("team") << int(TeamTypeAward) << true
                          << QStringList{"1 Xenia County 1005 Evans, Eve 318 318 318 7",
                                         "2 Abbot County 1001 Adams, Amy 318 318 318 2"}
                          << QStringLiteral("Equal team totals are ordered by the team's Bulls (X count).");
    // For both award types the X counts 7 and 2 follow the totals, ranking 1005 first despite its
    // higher ID.
    QTest::newRow("special") << int(SpecialAward) << true
                             << QStringList{"1 Xenia County 1005 Evans, Eve 318 318 7",
                                            "2 Abbot County 1001 Adams, Amy 318 318 2"}
                             << QStringLiteral("Equal totals are ordered by Bulls (X count).");
    // Without X's there is nothing more to print.
    QTest::newRow("special without X's") << int(SpecialAward) << false
                                         << QStringList{"1 Xenia County 1005 Evans, Eve 318 318",
                                                        "2 Abbot County 1001 Adams, Amy 318 318"}
                                         << QString();
}

void TestAwardReports::tiesShowWhatDecidedThem()
{
    QFETCH(int, awardType);
    QFETCH(bool, countsXs);
    QFETCH(QStringList, rows);
    QFETCH(QString, legend);
    awardtest::AwardFixture& f = *m_fixture;
    f.county(QStringLiteral("ABC"), QStringLiteral("Abbot County"));
    f.county(QStringLiteral("XYZ"), QStringLiteral("Xenia County"));
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"), {QStringLiteral("Prone")}, countsXs, 1);
    f.entrant(QStringLiteral("1001"), QStringLiteral("Adams, Amy"), QStringLiteral("ABC"), {1});
    f.entrant(QStringLiteral("1005"), QStringLiteral("Evans, Eve"), QStringLiteral("XYZ"), {1});
    // Equal scores of 318, but 2 and 7 X's, so the X count alone decides the order.
    f.scores(QStringLiteral("01"), QStringLiteral("1001"), {"318"}, {"2"});
    f.scores(QStringLiteral("01"), QStringLiteral("1005"), {"318"}, {"7"});
    f.team(QStringLiteral("ABC"), {"1001"});
    f.team(QStringLiteral("XYZ"), {"1005"});
    const QString key = awardType == TeamTypeAward
                            ? f.award(TeamTypeAward, 1, QStringLiteral("Junior Teams"), "01", "1")
                            : f.award(SpecialAward, 1, QStringLiteral("High Overall"), "01", "1");
    QVERIFY(PrintAwardResults(f.data, f.match, awardType, {key}, true));
    const QStringList lines = pdftools::layoutLines(f.env.host(AwardReportFile(awardType)));
    // Rank lines are those starting with "1 " or "2 ".
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^[12] "))), rows);
    // With a legend, "Bulls" appears on exactly two lines, the legend and one other; without X's,
    // on none.
    QCOMPARE(lines.filter(QStringLiteral("Bulls")).size(), legend.isEmpty() ? 0 : 2);
    if (!legend.isEmpty())
        QVERIFY2(lines.contains(legend), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestAwardReports::groupsStandWhereCountiesDo_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("row");
    // Report numbers 1 to 7 pick the print call in the switch below; 4 and 5 share
    // EventContestantFile, 6 and 7 TeamListFile.
    QTest::newRow("individual award") << 1 << IndividualAwardFile() << "1 1001 Adams, Amy Rimfire Club 30 30";
    QTest::newRow("team award") << 2 << TeamAwardFile() << "1 Rimfire Club 1001 Adams, Amy 30 30 30";
    QTest::newRow("special award") << 3 << SpecialAwardFile() << "1 Rimfire Club 1001 Adams, Amy 30 30";
    QTest::newRow("missing scores") << 4 << EventContestantFile() << "1002 Baker, Ben Rimfire Club";
    QTest::newRow("event contestants") << 5 << EventContestantFile() << "1001 Adams, Amy Rimfire Club";
    QTest::newRow("contestant events") << 6 << TeamListFile() << "1001 Adams, Amy Rimfire Club / Junior (1000) Air Rifle";
    QTest::newRow("team information") << 7 << TeamListFile() << "100001RIM Rimfire Club Adams, Amy";
}

// A group's entrants and teams print the group's name in the County column, with or without
// the counties of the support data.
void TestAwardReports::groupsStandWhereCountiesDo()
{
    QFETCH(int, report);
    QFETCH(QString, file);
    QFETCH(QString, row);
    awardtest::AwardFixture& f = *m_fixture;
    // Only a group, no county; 1002 has no score, so the missing-score list shows him.
    f.group(QStringLiteral("RIM"), QStringLiteral("Rimfire Club"));
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"), {QStringLiteral("Prone")}, false, 1);
    f.entrant(QStringLiteral("1001"), QStringLiteral("Adams, Amy"), QStringLiteral("RIM"), {1});
    f.entrant(QStringLiteral("1002"), QStringLiteral("Baker, Ben"), QStringLiteral("RIM"), {1});
    f.scores(QStringLiteral("01"), QStringLiteral("1001"), {"30"});
    f.team(QStringLiteral("RIM"), {"1001"});
    bool written = false;
    switch (report) {
    case 1:
        written = PrintAwardResults(f.data, f.match, IndividualAward,
                                    {f.award(IndividualAward, 1, QStringLiteral("Air Rifle"), "01", "1")}, false);
        break;
    case 2:
        written = PrintAwardResults(f.data, f.match, TeamTypeAward,
                                    {f.award(TeamTypeAward, 1, QStringLiteral("Teams"), "01", "1")}, false);
        break;
    case 3:
        written = PrintAwardResults(f.data, f.match, SpecialAward,
                                    {f.award(SpecialAward, 1, QStringLiteral("High"), "01", "1")}, false);
        break;
    // PrintEventContestantList takes one event code; the two list reports below take the group
    // code RIM.
    case 4: written = PrintMissingScores(f.data, f.match, {"01"}, false); break;
    case 5: written = PrintEventContestantList(f.data, f.match, QStringLiteral("01"), false, false); break;
    case 6: written = PrintContestantEventList(f.data, f.match, {"RIM"}, false); break;
    // Report 7 falls to the default branch.
    default: written = PrintTeamInformation(f.data, f.match, {"RIM"}, false); break;
    }
    QVERIFY(written);
    const QStringList lines = pdftools::layoutLines(f.env.host(file));
    QVERIFY2(lines.contains(row), qPrintable(lines.join(QLatin1Char('\n'))));
}

// QTEST_GUILESS_MAIN creates only a core application object; these reports are written to PDF
// files and read back through external tools.
QTEST_GUILESS_MAIN(TestAwardReports)
#include "tst_awardreports.moc"
