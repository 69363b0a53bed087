/*
 * Tests the two shooting PDF reports, the score sheet and the event contestant list, against one
 * Fixture that is built once and cleared before every test. The Fixture seeds event 01, entrants
 * and score records under a single match key. Each test prints a report, reads the PDF back
 * through pdftools as layout lines, and compares headings, rows, page breaks and footer, along
 * with the file ShellOpen recorded. unwritableFile makes the report file read-only between two
 * prints. It checks that the failing print reports one error, keeps the old bytes and opens
 * nothing.
 */
#include "../output/pdf/pdftools.h"
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "platform/files.h"
#include "platform/shellopen.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/reports/scorereports.h"
#include "shooting/rules.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace shooting;

namespace {

// Prefix of every entrant and score key built here. The contestant list is printed for the
// fixture's match, so records under any other match key must stay off it.
const QString matchKey = QStringLiteral("SS12080601");

// Shared data for all tests. Its match key and title are set once in the constructor, while
// clear() wipes what each test adds.
struct Fixture : shootingtest::ShootingFixture
{
    Fixture()
    {
        // The title shows in the contestant list's first line, between the dash and "Event".
        match.key = matchKey;
        match.title = QStringLiteral("County Match");
    }
    // Called from init() before every test. It removes the records tests add, the dialogs and
    // shell opens recorded so far, and both report files.
    void clear()
    {
        // Relies on the table ids from core::Even to core::Gids forming one contiguous range; Scou
        // lies outside it and is wiped on its own.
        for (int table = core::Even; table <= core::Gids; ++table)
            data.DeleteAllRecords(table, false);
        data.DeleteAllRecords(core::Scou, false);
        env.dialogs.clear();
        platform::ShellOpen::clearRecorded();
        // A file left read-only by an unwritableFile run that stopped early is made writable
        // first, so removing it can still succeed and the next print starts with no file.
        for (const QString& file : {ScoreSheetFile(), EventContestantFile()})
            if (platform::Files::exists(file)) {
                platform::Files::setReadOnly(file, false);
                platform::Files::remove(file);
            }
    }
    // Event 01 with three scores.
    void event(bool countsXs)
    {
        // CountsXs decides whether the contestant list adds the Total Bulls column, as the data
        // rows of eventContestantList show.
        add(core::Even, QStringLiteral("01"),
            {{EvenField::Name, QStringLiteral("Air Rifle")},
             {EvenField::CountsXs, countsXs ? QStringLiteral("1") : QStringLiteral("0")},
             {EvenField::scoreName(1), QStringLiteral("Prone")},
             {EvenField::scoreName(2), QStringLiteral("Standing")},
             {EvenField::scoreName(3), QStringLiteral("Kneeling")},
             {EvenField::MaxTotalScore, QStringLiteral("30")}});
    }
    // Adds a Memb record under the given entrant key with name and county code, then marks it
    // registered for each listed event code. Only entrants registered for event 01 appear on that
    // event's list, so 1003, registered for 2 only, never does.
    void entrant(const QString& key, const QString& name, const QString& county, std::initializer_list<int> events)
    {
        add(core::Memb, key, {{MembField::Name, name}, {MembField::CountyOrGroup, county}});
        for (int code : events)
            data.WriteField(core::Memb, MembField::eventRegistered(code), EventCode(code));
    }
    // Adds one Sscs record for event 01 of this match and contest id, and writes scores and X
    // counts to positions 1..n. The two lists may differ in length, and an empty string writes an
    // empty value.
    void scores(const QString& contestId, const QStringList& scores, const QStringList& xs)
    {
        data.AddRecord(core::Sscs, ScoreKey(matchKey, QStringLiteral("01"), contestId));
        for (int n = 1; n <= scores.size(); ++n)
            data.WriteField(core::Sscs, SscsField::score(n), scores.at(n - 1));
        for (int n = 1; n <= xs.size(); ++n)
            data.WriteField(core::Sscs, SscsField::xCount(n), xs.at(n - 1));
    }
    // Maps a report file name through env.host() to the path the test reads the PDF from.
    QString host(const QString& file) const { return env.host(file); }
};



// The lines from the one equal to `first` on.
QStringList from(const QStringList& lines, const QString& first)
{
    // Index of the first line equal to first, or -1 when none is.
    const qsizetype at = lines.indexOf(first);
    // A missing line yields one "<no line ...>" entry instead of an empty list, so a failed
    // QCOMPARE prints which line was not found.
    return at < 0 ? QStringList{QStringLiteral("<no line ") + first + QLatin1Char('>')} : lines.mid(at);
}

} // namespace

// initTestCase builds one Fixture for the whole run and cleanupTestCase destroys it. init clears
// it, so each test starts with no event, entrant, score or report file.
class TestShootingReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<Fixture>(); }
    void init() { m_fixture->clear(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void scoreSheet();
    void eventContestantList_data();
    void eventContestantList();
    void totalsFollowTheShownScoreNames();
    void contestantListOverTwoPages();
    void unwritableFile_data();
    void unwritableFile();

private:
    std::unique_ptr<Fixture> m_fixture;
};

// Prints from a ScoreSheet value alone, with no records read. The value holds entrant name,
// county, event, three rows of name, score and bulls, then total 29 and total bulls 5.
void TestShootingReports::scoreSheet()
{
    Fixture& f = *m_fixture;
    ScoreSheet sheet{QStringLiteral("Adams, Amy"),
                     QStringLiteral("Abbot County"),
                     QStringLiteral("Air Rifle"),
                     {{QStringLiteral("Prone"), QStringLiteral("10"), QStringLiteral("3")},
                      {QStringLiteral("Standing"), QStringLiteral("10"), QStringLiteral("2")},
                      {QStringLiteral("Kneeling"), QStringLiteral("9"), QStringLiteral("0")}},
                     QStringLiteral("29"),
                     QStringLiteral("5")};
    // A true result is followed by the file being handed to ShellOpen, which the end of the test
    // checks.
    QVERIFY(PrintScoreSheet(sheet));
    const QString host = f.host(ScoreSheetFile());
    QCOMPARE(pdftools::problems(host), QString());
    const QStringList lines = pdftools::layoutLines(host);
    // Index 0 is the title and index 2 holds name and county.
    QCOMPARE(lines.value(0), QStringLiteral("Marvolen Contestant Event [Air Rifle] Scores for..."));
    QCOMPARE(lines.value(2), QStringLiteral("Adams, Amy Abbot County"));
    // Three rows, a blank line, the totals, and the footer further down.
    QCOMPARE(from(lines, QStringLiteral("Score Name: Score: Bulls:")).mid(0, 7),
             (QStringList{QStringLiteral("Score Name: Score: Bulls:"), QString(), QStringLiteral("Prone 10 3"),
                          QStringLiteral("Standing 10 2"), QStringLiteral("Kneeling 9 0"), QString(),
                          QStringLiteral("Total: 29 5")}));
    // The expected footer has each double space replaced by one, matching the text as it comes
    // back from the PDF layout.
    QCOMPARE(lines.last(), QString(core::Edition::footerLine()).replace(QStringLiteral("  "), QStringLiteral(" ")));
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{ScoreSheetFile()});
    // A successful print raises no dialog.
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

// Each row chooses whether score totals are printed, whether the event counts X's and whether
// county names from support data are used; expected holds the lines from the headings on. Without
// support data the county column is dropped. Without scores neither total column appears, and with
// countsXs off only Total Score does.
void TestShootingReports::eventContestantList_data()
{
    QTest::addColumn<bool>("withScores");
    QTest::addColumn<bool>("countsXs");
    QTest::addColumn<bool>("supportData");
    QTest::addColumn<QStringList>("expected"); // from the headings on

    QTest::newRow("without scores") << false << true << true
                                    << QStringList{"Id: Name: County:", "", "1001 Adams, Amy Abbot County",
                                                   "1002 Baker, Ben Xenia County", "2001 Dunn, Di Abbot County"};
    QTest::newRow("without support data") << false << true << false
                                          << QStringList{"Id: Name: County:", "", "1001 Adams, Amy",
                                                         "1002 Baker, Ben", "2001 Dunn, Di"};
    // Totals only for a score record; "9.5" and "x" count 0.
    QTest::newRow("with scores and X's")
        << true << true << true
        << QStringList{"Id: Name: County: Total Score: Total Bulls:", "", "1001 Adams, Amy Abbot County 29 3",
                       "1002 Baker, Ben Xenia County", "2001 Dunn, Di Abbot County 10 1"};
    QTest::newRow("with scores, no X's")
        << true << false << true
        << QStringList{"Id: Name: County: Total Score:", "", "1001 Adams, Amy Abbot County 29",
                       "1002 Baker, Ben Xenia County", "2001 Dunn, Di Abbot County 10"};
}

// Sets up event 01 with two counties and five entrants. Only Adams, Baker and Dunn are registered
// for 01 under this match, and they are listed as 1001, 1002, 2001. Clark is registered for 02
// only, and Otto belongs to another match.
void TestShootingReports::eventContestantList()
{
    QFETCH(bool, withScores);
    QFETCH(bool, countsXs);
    QFETCH(bool, supportData);
    QFETCH(QStringList, expected);
    Fixture& f = *m_fixture;
    f.event(countsXs);
    f.add(core::Scou, QStringLiteral("ABC"), {{core::ScouField::Name, QStringLiteral("Abbot County")}});
    f.add(core::Scou, QStringLiteral("XYZ"), {{core::ScouField::Name, QStringLiteral("Xenia County")}});
    f.entrant(EntrantKey(matchKey, QStringLiteral("1001")), QStringLiteral("Adams, Amy"), QStringLiteral("ABC"), {1, 2});
    f.entrant(EntrantKey(matchKey, QStringLiteral("1002")), QStringLiteral("Baker, Ben"), QStringLiteral("XYZ"), {1});
    f.entrant(EntrantKey(matchKey, QStringLiteral("1003")), QStringLiteral("Clark, Cy"), QStringLiteral("ABC"), {2});
    f.entrant(EntrantKey(matchKey, QStringLiteral("2001")), QStringLiteral("Dunn, Di"), QStringLiteral("ABC"), {1});
    // Same contest id 1001 under another match key; it must neither appear nor change Adams's
    // line.
    f.entrant(EntrantKey(QStringLiteral("SS12080602"), QStringLiteral("1001")), QStringLiteral("Other, Otto"),
              QStringLiteral("ABC"), {1});
    // Adams: scores 10+10+9 = 29 and X's 1+2+0 = 3.
    f.scores(QStringLiteral("1001"), {"10", "10", "9"}, {"1", "2", "0"});
    // Dunn: "9.5" counts 0, so the total is 0+10 = 10, and "x" counts 0, so X's are 0+1 = 1. Baker
    // has no score record and therefore no totals.
    f.scores(QStringLiteral("2001"), {"9.5", "10", ""}, {"x", "1", ""});
    f.scores(QStringLiteral("1003"), {"10", "10", "10"}, {"5", "5", "5"}); // not registered for 01

    QVERIFY(PrintEventContestantList(f.data, f.match, QStringLiteral("01"), supportData, withScores));
    const QString host = f.host(EventContestantFile());
    QCOMPARE(pdftools::problems(host), QString());
    const QStringList lines = pdftools::layoutLines(host);
    QCOMPARE(lines.value(0), QStringLiteral("Marvolen - County Match Event [Air Rifle] Contestant List..."));
    // The second line holds the print time and the page number.
    QCOMPARE(lines.value(1), QStringLiteral("12/10/2026 9:30:15 AM Page 1"));
    // Compares only as many lines as expected holds, starting at the headings.
    QCOMPARE(from(lines, expected.first()).mid(0, expected.size()), expected);
    QCOMPARE(lines.last(), QString(core::Edition::footerLine()).replace(QStringLiteral("  "), QStringLiteral(" ")));
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{EventContestantFile()});
}

// Event 01 keeps score names Prone and Kneeling after name 2 is cleared. Adams's scores 10, 7, 9
// then total 10+9 = 19, and X's 1, 4, 2 total 1+2 = 3.
void TestShootingReports::totalsFollowTheShownScoreNames()
{
    // The panel shows rows 1 and 3 only; the 7 left in field 2 from an earlier name is not counted,
    // and the Kneeling score is.
    Fixture& f = *m_fixture;
    f.event(true);
    // Makes event 01 the current Even record so the WriteField below clears its score name 2.
    f.data.FindRecord(core::Even, QStringLiteral("01"));
    f.data.WriteField(core::Even, EvenField::scoreName(2), QString());
    f.entrant(EntrantKey(matchKey, QStringLiteral("1001")), QStringLiteral("Adams, Amy"), QStringLiteral("ABC"), {1});
    f.scores(QStringLiteral("1001"), {"10", "7", "9"}, {"1", "4", "2"});
    QVERIFY(PrintEventContestantList(f.data, f.match, QStringLiteral("01"), false, true));
    QVERIFY(pdftools::layoutLines(f.host(EventContestantFile())).contains(QStringLiteral("1001 Adams, Amy 19 3")));
}

// Sixty entrants of one county registered for event 01, keyed 1001 to 1060 by ContestId(1, s),
// force a second page.
void TestShootingReports::contestantListOverTwoPages()
{
    Fixture& f = *m_fixture;
    f.event(true);
    for (int s = 1; s <= 60; ++s)
        f.entrant(EntrantKey(matchKey, ContestId(1, s)), QStringLiteral("Entrant %1").arg(s), QStringLiteral("ABC"),
                  {1});
    QVERIFY(PrintEventContestantList(f.data, f.match, QStringLiteral("01"), false, true));
    const QString host = f.host(EventContestantFile());
    QCOMPARE(pdftools::problems(host), QString());

    const QStringList page1 = pdftools::layoutLines(host, 1);
    const QStringList page2 = pdftools::layoutLines(host, 2);
    const QString headings = QStringLiteral("Id: Name: County: Total Score: Total Bulls:");
    // Both pages carry the title line and the column headings.
    for (const QStringList& page : {page1, page2}) {
        QCOMPARE(page.value(0), QStringLiteral("Marvolen - County Match Event [Air Rifle] Contestant List..."));
        QVERIFY(page.contains(headings));
    }
    QCOMPARE(page1.value(1), QStringLiteral("12/10/2026 9:30:15 AM Page 1"));
    QCOMPARE(page2.value(1), QStringLiteral("12/10/2026 9:30:15 AM Page 2"));
    // Lines 5 to 53 hold 49 entrants on a page; the rest follow the repeated header.
    QCOMPARE(from(page1, headings).mid(2).filter(QStringLiteral("Entrant ")).size(), 49);
    QCOMPARE(from(page1, headings).value(2), QStringLiteral("1001 Entrant 1"));
    QVERIFY(page1.contains(QStringLiteral("1049 Entrant 49")));
    // Page 2 resumes at entrant 50 right after the headings and a blank line.
    QCOMPARE(from(page2, headings).mid(0, 3), (QStringList{headings, QString(), QStringLiteral("1050 Entrant 50")}));
    QVERIFY(page2.contains(QStringLiteral("1060 Entrant 60")));
    const QString footer = QString(core::Edition::footerLine()).replace(QStringLiteral("  "), QStringLiteral(" "));
    // The footer is printed on the last page only.
    QVERIFY(!page1.contains(footer));
    QCOMPARE(page2.last(), footer);
}

void TestShootingReports::unwritableFile_data()
{
    QTest::addColumn<bool>("scoreSheet");
    QTest::newRow("score sheet") << true;
    QTest::newRow("event contestant list") << false;
}

// Runs once per report, with the same steps for both.
void TestShootingReports::unwritableFile()
{
    QFETCH(bool, scoreSheet);
    Fixture& f = *m_fixture;
    f.event(false);
    f.entrant(EntrantKey(matchKey, QStringLiteral("1001")), QStringLiteral("Adams, Amy"), QStringLiteral("ABC"), {1});
    const QString file = scoreSheet ? ScoreSheetFile() : EventContestantFile();
    // Prints the chosen report. The score sheet has no county, rows or totals, and the list has
    // neither support data nor scores.
    auto print = [&] {
        return scoreSheet ? PrintScoreSheet(ScoreSheet{QStringLiteral("Adams, Amy"), QString(),
                                                       QStringLiteral("Air Rifle"), {}, QString(), QString()})
                          : PrintEventContestantList(f.data, f.match, QStringLiteral("01"), false, false);
    };
    // A copy still open in a viewer is what Windows refuses to overwrite; here it is read-only.
    QVERIFY(print());
    // Drops the first print's shell open so the check after the failed print sees only what that
    // print did.
    platform::ShellOpen::clearRecorded();
    // The first print's bytes, or an empty array if the file cannot be opened; used to prove the
    // failed print left the file as it was.
    const QByteArray before = [&] {
        QFile in(f.host(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    platform::Files::setReadOnly(file, true);

    // Starts true so only a real false return passes. A thrown exception becomes a test failure
    // instead of ending the run.
    bool printed = true;
    try {
        printed = print();
    } catch (...) {
        QFAIL("the report threw");
    }
    QVERIFY(!printed);
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QCOMPARE(f.env.dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
    // The error text must name the file between double quotes, and the message itself is printed
    // if it does not.
    QVERIFY2(f.env.dialogs.last().contains(QLatin1Char('"') + file + QLatin1Char('"')), qPrintable(f.env.dialogs.last()));
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
    // Made writable again before reading it, and so that the last print can write.
    platform::Files::setReadOnly(file, false);
    QFile in(f.host(file));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), before);
    in.close();

    // Once the file is free again the same report is written.
    QVERIFY(print());
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{file});
}

QTEST_GUILESS_MAIN(TestShootingReports)
#include "tst_shootingreports.moc"
