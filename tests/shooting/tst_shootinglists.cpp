/*
 * Tests the printed list reports of a shooting match (team type list, contestant/event list and
 * team information) and the county selection panel that chooses codes for them. The Fixture seeds
 * events, counties, groups and one match. entrantsAndTeams then adds entrants and teams. Each test
 * prints, checks that pdftools finds no problems in the file at host() and that only TeamListFile
 * was handed to ShellOpen, then compares the extracted layout lines. body() strips the title,
 * headings and footer so that only report rows are compared. Panel tests drive widgets by object
 * name and read the dialogs the environment records.
 */
#include "../output/pdf/pdftools.h"
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "panelkit.h"
#include "platform/clock.h"
#include "platform/shellopen.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/reports/listreports.h"
#include "shooting/rules.h"
#include "shooting/ui/countyselectionpanel.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QSignalSpy>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace {

// Every fixture record belongs to this one match; team type and team keys are this key plus a
// suffix.
const QString matchKey = QStringLiteral("SS12012601");

struct Fixture : shootingtest::ShootingFixture
{
    // Each test builds its own Fixture, so no records, opened files or dialogs carry over between
    // tests.
    Fixture()
    {
        // Counties are listed by the selection panel only while this is true;
        // selectionWithoutCounties turns it off.
        program.supportDataPresent = true;
        add(core::Even, QStringLiteral("01"), {{EvenField::Name, "Air Rifle"}});
        add(core::Even, QStringLiteral("02"), {{EvenField::Name, "Air Pistol"}});
        add(core::Even, QStringLiteral("03"), {{EvenField::Name, "Archery"}});
        add(core::Even, QStringLiteral("05"), {{EvenField::Name, "Shotgun"}});
        add(core::Scou, QStringLiteral("ADA"), {{core::ScouField::Name, "Adams"}});
        add(core::Scou, QStringLiteral("BUF"), {{core::ScouField::Name, "Buffalo"}});
        add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, "Archers"}});
        add(core::Grou, QStringLiteral("XYZ"), {{GrouField::Name, "Not Here"}});
        add(core::Matc, matchKey, {{MatcField::Title, "Spring Shoot"}, {MatcField::ParticipantType, "1"}});
        // ReadMatch runs after the Matc record is written, so match carries the title that every
        // report heading shows.
        ReadMatch(data, matchKey, match);
        // Tests compare the whole list of opened files and shown dialogs, so both recordings start
        // empty here.
        platform::ShellOpen::clearRecorded();
        env.dialogs.clear();
    }
    // An entrant with its event fields as given (code -> stored value).
    void entrant(const QString& contestId, const char* name, const char* code, std::initializer_list<std::pair<int, const char*>> events)
    {
        // Age and grade are fixed, so every entrant prints as "11/5" in the Age/Grd column.
        add(core::Memb, EntrantKey(matchKey, contestId),
            {{MembField::Name, name}, {MembField::CountyOrGroup, code}, {MembField::Age, "11"}, {MembField::Grade, "5"}});
        // Each pair is an event number and the value stored in that event's registration field; it
        // is written with WriteField after add, which names no key.
        for (const auto& [c, value] : events)
            data.WriteField(core::Memb, MembField::eventRegistered(c), QString::fromLatin1(value));
    }
    void team(const QString& identifier, const char* typeName, const QStringList& ids)
    {
        // The county or group code is the last three characters of identifier; for example,
        // "100001ADA" gives "ADA".
        add(core::Sstm, matchKey + identifier, {{SstmField::TeamTypeName, typeName}, {SstmField::CountyOrGroup, identifier.right(3)}});
        // Positions are numbered from 1, and an empty id is still written, which leaves that
        // position blank.
        for (int p = 1; p <= ids.size(); ++p)
            data.WriteField(core::Sstm, SstmField::memberContestId(p), ids.at(p - 1));
    }
    // The usual entrants and teams of the lists.
    void entrantsAndTeams()
    {
        entrant("1001", "Adams, Amy", "ADA", {{2, "2"}, {3, "0"}, {4, "4"}, {5, "05"}}); // no event 04
        // Stored in lower case, yet the rows for "BUF" and "buf" both include it.
        entrant("1002", "Baker, Ben", "buf", {{1, "1"}});
        // No events at all, and its code is a group's code rather than a county's.
        entrant("3001", "Cole, Cy", "ABC", {});
        entrant("1005", "Evans, Eve", "ADA", {{1, "1"}});
        team("100001ADA", "Junior Air", {"1001", "1004", "", "1005"}); // 1004 is no entrant
        // A team with no members; it prints only its own line.
        team("100001BUF", "Junior Air", {});
        team("300001ABC", "Senior Rifle", {"3001"});
    }
    // The PDF file that every report here writes, resolved by env from TeamListFile.
    QString host() const { return env.host(TeamListFile()); }
};



// The rows: the lines after the headings (line 2) and before the footer.
QStringList body(const QStringList& lines)
{
    QStringList rows = lines.mid(3);
    // The footer is matched in the form the extracted lines carry, with each double space made
    // single.
    const QString footer = QString(core::Edition::footerLine()).replace(QStringLiteral("  "), QStringLiteral(" "));
    if (!rows.isEmpty() && rows.last() == footer)
        rows.removeLast();
    // Blank lines are trimmed from both ends only; blank lines inside are kept because expected
    // lists use them to separate entries.
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    while (!rows.isEmpty() && rows.first().isEmpty())
        rows.removeFirst();
    return rows;
}

} // namespace

class TestShootingLists : public QObject
{
    Q_OBJECT

private slots:
    void teamTypeList();
    void chosenLists_data();
    void chosenLists();
    void contestantListGolden();

    void selectionWithoutCounties();
    void selectionProcesses_data();
    void selectionProcesses();
};

void TestShootingLists::teamTypeList()
{
    Fixture f;
    // Three events and one level give three lines; one event and three levels too.
    f.add(core::Sstt, matchKey + "100001",
          {{SsttField::Name, "Junior Air"}, {SsttField::EventCodes, "010203"}, {SsttField::AllowedLevels, "1"}});
    f.add(core::Sstt, matchKey + "300001",
          {{SsttField::Name, "Senior Rifle"}, {SsttField::EventCodes, "01"}, {SsttField::AllowedLevels, "347"}});
    // A team type of another match; its absence from the rows shows that the list is limited to
    // this match.
    f.add(core::Sstt, QStringLiteral("SS12012602100001"), {{SsttField::Name, "Other Match"}});
    QVERIFY(PrintTeamTypeList(f.data, f.match));
    QCOMPARE(pdftools::problems(f.host()), QString());
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{TeamListFile()});
    const QStringList lines = pdftools::layoutLines(f.host());
    QCOMPARE(lines.value(0), QStringLiteral("Marvolen - Spring Shoot - Team Type List... ") +
                                 platform::Clock::stampNow() + QStringLiteral(" Page 1"));
    QCOMPARE(lines.value(2), QStringLiteral("Team Type Key: Name: Events List: Contestant Level:"));
    // The first line of a team type carries its key, name, first event and first level; each
    // further event or level takes a line of its own, and a blank line separates team types.
    QCOMPARE(body(lines), (QStringList{"SS12012601100001 Junior Air Air Rifle Junior (1000)", "Air Pistol", "Archery", "",
                                       "SS12012601300001 Senior Rifle Air Rifle Senior (3000)", "Beginner (4000)",
                                       "All (7000)"}));
}

void TestShootingLists::chosenLists_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("supportData");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("headings");
    QTest::addColumn<QStringList>("expected");

    // Expected heading line of the contestant/event list.
    const QString entrants = "Match Id: Name: County: Age/Grd: Level: Events:";
    // Event 02 on the entrant's line, 05 on the next; "0", empty and unknown events print nothing.
    QTest::newRow("entrants of a county, any letter case")
        << 1 << QStringList{"ada"} << true << "Contestant/Event List..." << entrants
        << QStringList{"1001 Adams, Amy Adams 11/5 Junior (1000) Air Pistol", "Shotgun", "",
                       "1005 Evans, Eve Adams 11/5 Junior (1000) Air Rifle"};
    // Without support data Baker's line has no county name, yet Cole's group still shows its name
    // from the group record. Evans is left out because ADA is not chosen.
    QTest::newRow("entrants of a lower-case code, a group by its name and none without events")
        << 1 << QStringList{"BUF", "ABC"} << false << "Contestant/Event List..." << entrants
        << QStringList{"1002 Baker, Ben 11/5 Junior (1000) Air Rifle", "", "3001 Cole, Cy Archers 11/5 Senior (3000)"};

    // Expected heading line of the team information report.
    const QString teams = "Team: Name: County: Contestants:";
    // A position without an entrant record prints nothing; a team without members its line only.
    QTest::newRow("teams of two counties")
        << 2 << QStringList{"ADA", "buf"} << true << "Team Information..." << teams
        << QStringList{"100001ADA Junior Air Adams Adams, Amy", "Evans, Eve", "", "100001BUF Junior Air Buffalo"};
    QTest::newRow("team of a group, no support data: the group's name")
        << 2 << QStringList{"ABC"} << false << "Team Information..." << teams
        << QStringList{"300001ABC Senior Rifle Archers Cole, Cy"};
}

void TestShootingLists::chosenLists()
{
    QFETCH(int, report);
    QFETCH(QStringList, codes);
    QFETCH(bool, supportData);
    QFETCH(QString, title);
    QFETCH(QString, headings);
    QFETCH(QStringList, expected);
    Fixture f;
    f.entrantsAndTeams();
    // The report column is compared with ContestantEventReport; any other value prints team
    // information.
    if (report == ContestantEventReport)
        QVERIFY(PrintContestantEventList(f.data, f.match, codes, supportData));
    else
        QVERIFY(PrintTeamInformation(f.data, f.match, codes, supportData));
    QCOMPARE(pdftools::problems(f.host()), QString());
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{TeamListFile()});
    const QStringList lines = pdftools::layoutLines(f.host());
    // Only the report title differs between the two reports' first lines.
    QCOMPARE(lines.value(0), QStringLiteral("Marvolen - Spring Shoot - ") + title + QLatin1Char(' ') +
                                 platform::Clock::stampNow() + QStringLiteral(" Page 1"));
    QCOMPARE(lines.value(2), headings);
    QCOMPARE(body(lines), expected);
}

void TestShootingLists::contestantListGolden()
{
    Fixture f;
    // Forty entrants of two events each run onto a second page.
    for (int n = 1; n <= 40; ++n)
        f.entrant(ContestId(n % 2 ? 1 : 3, n), n % 2 ? "Adams, Amy" : "Baker, Ben", n % 3 ? "ADA" : "BUF",
                  {{1, "1"}, {2, "2"}});
    QVERIFY(PrintContestantEventList(f.data, f.match, {"ADA", "BUF"}, true));
    QCOMPARE(pdftools::problems(f.host()), QString());
    // The whole extracted text, joined and newline-terminated, is compared with the stored golden
    // text, so any layout change across both pages shows up.
    const QString actual = pdftools::layoutLines(f.host()).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(actual, testsupport::golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/contestantevents.txt"), actual));
}

void TestShootingLists::selectionWithoutCounties()
{
    Fixture f;
    // Turned off before the panel is built, so the panel opens without counties and warns.
    f.program.supportDataPresent = false;
    f.entrantsAndTeams();
    CountySelectionPanel p(f.program, f.match);
    p.open(ContestantEventReport);
    QVERIFY(showActive(&p));
    // The warning text is compared verbatim, including its double space.
    QCOMPARE(f.env.dialogs.texts(), QStringList{"SORRY! Kestrow! data not found.  Counties can not be listed..."});
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Warning);
    // The county list stays empty when there is no support data.
    QVERIFY(items(child<QListWidget>(&p, "countyList")).isEmpty());
    // Only the groups the match's entrants come from.
    QCOMPARE(items(child<QListWidget>(&p, "groupList")), QStringList{"ABC Archers"});
    QPushButton* process = child<QPushButton>(&p, "processReport");
    QVERIFY(!process->isEnabled());
    // "all" leaves the button disabled here, since no county is listed for it to select.
    click(&p, "all");
    QVERIFY(!process->isEnabled());
    QVERIFY(clickLine(child<QListWidget>(&p, "groupList"), "ABC"));
    QVERIFY(process->isEnabled());
    QCOMPARE(p.chosenCodes(), QStringList{"ABC"});
    // A second click on the same line unchooses it, which disables processing again.
    QVERIFY(clickLine(child<QListWidget>(&p, "groupList"), "ABC"));
    QVERIFY(!process->isEnabled());
    // Nothing was processed, so no file was opened.
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
}

void TestShootingLists::selectionProcesses_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("title");
    QTest::newRow("contestant/event list") << 1 << "Contestant/Event List...";
    QTest::newRow("team information") << 2 << "Team Information...";
}

void TestShootingLists::selectionProcesses()
{
    QFETCH(int, report);
    QFETCH(QString, title);
    Fixture f;
    f.entrantsAndTeams();
    CountySelectionPanel p(f.program, f.match);
    p.open(ListReport(report));
    QVERIFY(showActive(&p));
    // With support data present, opening shows no dialog.
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QListWidget* counties = child<QListWidget>(&p, "countyList");
    // Each county is listed as its code followed by its name.
    QCOMPARE(items(counties), (QStringList{"ADA Adams", "BUF Buffalo"}));
    QPushButton* process = child<QPushButton>(&p, "processReport");
    // No county chosen: nothing to process.
    QVERIFY(!process->isEnabled());
    click(&p, "all");
    QVERIFY(process->isEnabled());
    click(&p, "none");
    QVERIFY(!process->isEnabled());
    QVERIFY(clickLine(counties, "BUF"));
    QVERIFY(process->isEnabled());
    // The spy exists before any click, so it records the exitRequested emission made by "exit".
    QSignalSpy back(&p, &CountySelectionPanel::exitRequested);
    click(&p, "processReport");
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{TeamListFile()});
    const QStringList lines = pdftools::layoutLines(f.host());
    // Only BUF was chosen, so each report's first row belongs to BUF: Baker for the contestant
    // list, the BUF team for team information.
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("Marvolen - Spring Shoot - ") + title), qPrintable(lines.value(0)));
    QVERIFY2(body(lines).value(0).startsWith(report == ContestantEventReport ? QStringLiteral("1002 Baker, Ben")
                                                                              : QStringLiteral("100001BUF Junior Air")),
             qPrintable(body(lines).value(0)));
    // Processing leaves the choice in place, so the button stays enabled for another run.
    QVERIFY(process->isEnabled());
    click(&p, "exit");
    QCOMPARE(back.count(), 1);
    // The signal's single argument is the report the panel was opened for.
    QCOMPARE(back.first().first().toInt(), report);
}

QTEST_MAIN(TestShootingLists)
#include "tst_shootinglists.moc"
