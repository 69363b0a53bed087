// The published page as headless Chromium renders it: its tables equal the award reports row for
// row (a judging contest and a shooting match, both with ties), the filter and the sortable
// headings work, hostile names stay text and every character of the tables arrives as written.
#include "../judging/judgingfixture.h"
#include "../shooting/awardfixture.h"
#include "browser.h"
#include "output/publish/publisher.h"
#include "pdf/pdftools.h"
#include "judging/reports/awardrows.h"
#include "judging/awards.h"
#include "platform/drives.h"
#include "platform/windows1252.h"
#include "shooting/awards.h"
#include "shooting/reports/awardreports.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

using namespace output;

namespace {

// The page's award sections: title, headings and each unit's rows of rendered cell texts.
const char* const ReadTables = R"js(
function cells(row) { return Array.prototype.map.call(row.cells, function (c) { return c.innerText; }); }
function tables() {
  // Every award laid out, as scrolling to it would; off the screen the page skips them.
  document.querySelectorAll('section.award').forEach(function (s) { s.style.contentVisibility = 'visible'; });
  return Array.prototype.map.call(document.querySelectorAll('section.award'), function (s) {
    return {
      title: s.querySelector('h2').textContent,
      headings: Array.prototype.map.call(s.querySelectorAll('thead th'), function (th) { return th.textContent; }),
      units: Array.prototype.map.call(s.querySelectorAll('tbody'), function (b) {
        return Array.prototype.map.call(b.rows, cells);
      })
    };
  });
}
)js";

// Publishes contest and match results to a folder and opens the page in headless Chromium, through
// browser::run for scripts and browser::print for paper. Every script is run after ReadTables,
// whose tables() returns the award sections as JSON; the value the script hands to probe comes
// back as Result::value, and Tables turns it into PageTable values. The judging and shooting tests
// compare those rows with printed award reports of the same data: PrintedAwardLines gathers the
// printed lines, and AsPrinted trims page rows to the printed widths. Other tests click the filter
// and headings, publish hostile and random names, and print the page to PDF.
struct PageTable
{
    QString title;
    QStringList headings;
    QList<QList<QStringList>> units;
};

// Missing keys become empty strings or arrays through QJsonValue's conversions, so a page with no
// award sections gives an empty list and the size checks fail.
QList<PageTable> Tables(const QJsonValue& value)
{
    QList<PageTable> tables;
    for (const QJsonValue& t : value.toArray()) {
        PageTable table;
        table.title = t[QStringLiteral("title")].toString();
        for (const QJsonValue& h : t[QStringLiteral("headings")].toArray())
            table.headings << h.toString();
        // One entry per tbody, kept as a group so tests can count groups and read a group's first
        // or last row, as the sort checks do.
        for (const QJsonValue& u : t[QStringLiteral("units")].toArray()) {
            QList<QStringList> rows;
            for (const QJsonValue& r : u.toArray()) {
                QStringList row;
                for (const QJsonValue& c : r.toArray())
                    row << c.toString();
                rows << row;
            }
            table.units << rows;
        }
        tables << table;
    }
    return tables;
}

// Returns the resolved host path of the published index.html. For any status other than Published
// it returns an empty string, which callers check before opening the page. The outcome is copied
// out only when a pointer is given.
QString Publish(const ResultsDocument& document, const QString& folder, NameOption option, PublishOutcome* outcome = nullptr)
{
    const PublishOutcome result = PublishResults(document, folder, option);
    if (outcome)
        *outcome = result;
    return result.status == PublishOutcome::Published ? platform::Drives::resolve(folder + QStringLiteral("\\index.html"))
                                                      : QString();
}

// Written as a macro and not a function because QVERIFY2 has to return from the calling test. On
// failure the test stops with the browser's error text.
#define BROWSE(variable, page, script)                                                                              \
    const browser::Result variable = browser::run(page, QString::fromUtf8(ReadTables) + script);                  \
    QVERIFY2(variable.ok, qPrintable(variable.error))

// A judging contest with ties: teams 101 and 102 level at 425 (101's tie-breaker total, without
// its dropped member, decides), seniors 401 and 402 level on everything, a Low tie-breaker, and
// an award of every contestant.
void JudgingContest(judgingtest::ContestFixture& f)
{
    f.addClass(1, QStringLiteral("Market Steers"));
    f.addClass(2, QStringLiteral("Breeding Heifers"));
    f.addClass(3, QStringLiteral("Steer Reasons"), judging::ReasonsClass);
    f.addEntry(1, 1, QStringLiteral("Adams County"),
               {QStringLiteral("Ann Adams"), QStringLiteral("Bob Baker"), QStringLiteral("Cal Cole"), QStringLiteral("Dee Dunn")});
    f.addEntry(1, 2, QStringLiteral("Blaine County Extension Office"),
               {QStringLiteral("Eve Evans"), QStringLiteral("Fay Fox"), QStringLiteral("Gus Grant")});
    // Level 1, sequence 3 gives the members 103a and 103b in the scores below, a second team for
    // Adams County.
    f.addEntry(1, 3, QStringLiteral("Adams County"), {QStringLiteral("Hal Hunt"), QStringLiteral("Ida Ivers")});
    // The name is 31 characters, longer than the 24 that AsPrinted keeps, so the printed cut is
    // exercised.
    f.addEntry(4, 1, QStringLiteral("Dawson"), {QStringLiteral("Jo Jensen-Montgomery-Smithfield")});
    f.addEntry(4, 2, QStringLiteral("Elk"), {QStringLiteral("Kim Kane")});
    f.addEntry(4, 3, QStringLiteral("Elk"), {QStringLiteral("Lu Lee")});
    // The totals the sort test reads come from the first two classes. Team 101 gives 140+150+135 =
    // 425, with 101c's 120 dropped. Team 102 gives 145+140+140 = 425, and team 103 gives 90+91 =
    // 181.
    const QList<std::pair<QString, QList<int>>> scores{
        {QStringLiteral("101a"), {90, 50, 40}}, {QStringLiteral("101b"), {100, 50, 45}}, {QStringLiteral("101c"), {70, 50, 50}},
        {QStringLiteral("101d"), {85, 50, 30}}, {QStringLiteral("102a"), {95, 50, 44}}, {QStringLiteral("102b"), {90, 50, 41}},
        {QStringLiteral("102c"), {90, 50, 20}}, {QStringLiteral("103a"), {60, 30, 20}}, {QStringLiteral("103b"), {61, 30, 20}},
        {QStringLiteral("401a"), {88, 47, 39}}, {QStringLiteral("402a"), {88, 47, 39}}, {QStringLiteral("403a"), {88, 47, 41}}};
    // Each contestant gets one score from judge A in each of classes 1 to 3, with values[c - 1]
    // taken for class c.
    for (const auto& [contestant, values] : scores)
        for (int c = 1; c <= 3; ++c)
            f.addScore(c, contestant, QStringLiteral("A"), values[c - 1]);
    f.addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("001002"),
               QStringLiteral("003"));
    f.addAward(QStringLiteral("SI"), QStringLiteral("002"), QStringLiteral("Senior Individuals"), QStringLiteral("ALL"),
               QStringLiteral("003"), {}, {}, false);
    f.addAward(QStringLiteral("AC"), QStringLiteral("003"), QStringLiteral("All Contestants"), QStringLiteral("001"));
}

// The body lines of the printed award results by award title: each line's texts left to right.
QMap<QString, QList<QStringList>> PrintedAwardLines(const platform::PrinterRecorder& printer)
{
    QMap<QString, QList<QStringList>> lines;
    // QMap orders keys by page and then y, so lines come out page by page and top to bottom,
    // whatever order the recorder holds them in.
    QMap<std::pair<int, int>, QList<platform::PrinterRecorder::Text>> byLine;
    for (const auto& t : printer.texts)
        byLine[{t.page, t.y}] << t;
    QString award;
    int headingsY = -1, page = 0;
    for (auto it = byLine.begin(); it != byLine.end(); ++it) {
        QList<platform::PrinterRecorder::Text> texts = it.value();
        // Sorted by x so that a line's texts read left to right, as the page's cells do.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        // A new page resets headingsY, so that page's header lines are skipped until its own Rank
        // heading row appears.
        if (it.key().first != page) {
            page = it.key().first;
            headingsY = -1;
        }
        // An award title line. Its full text becomes the key under which the following body lines
        // are stored.
        if (texts.first().text.endsWith(QStringLiteral("  Results..."))) {
            award = texts.first().text;
            continue;
        }
        // The bold Rank cell marks the column headings, and only lines after it on the same page
        // count as results.
        if (texts.first().text == QStringLiteral("Rank") && texts.first().font.bold) {
            headingsY = it.key().second;
            continue;
        }
        // Lines before any headings on the page, and lines in the size 6 font, are left out.
        if (headingsY < 0 || texts.first().font.size == 6)
            continue;
        QStringList line;
        // Empty texts are dropped so the line matches AsPrinted, which also leaves out empty
        // cells.
        for (const auto& t : texts)
            if (!t.text.isEmpty())
                line << t.text;
        lines[award] << line;
    }
    return lines;
}

// A page row as the printed line shows it: cells with text, the name cut to 24 characters and
// the county to 14.
QStringList AsPrinted(const QStringList& row, const QStringList& headings)
{
    QStringList line;
    for (qsizetype c = 0; c < row.size(); ++c) {
        QString text = row[c];
        // headings.value returns an empty string past the last heading, so extra cells keep their
        // full text. Example: "Jo Jensen-Montgomery-Smithfield" keeps its first 24 characters, and
        // the team "Blaine County Extension Office" becomes "Blaine County " with its trailing
        // space.
        if (headings.value(c) == QStringLiteral("Name"))
            text = text.left(24);
        if (headings.value(c) == QStringLiteral("Team"))
            text = text.left(14);
        if (!text.isEmpty())
            line << text;
    }
    return line;
}

// Returns a capital letter followed by 1 to 19 characters, since bounded(1, 20) excludes 20. Each
// of those characters comes from a random byte 0 to 255 mapped through Windows-1252, so every byte
// value can turn up.
QString RandomName(QRandomGenerator& random)
{
    // A letter first: a blank name is no member at all.
    QString name(QChar(u'A' + random.bounded(26)));
    const int length = random.bounded(1, 20);
    for (int i = 0; i < length; ++i)
        name += platform::Windows1252::toUnicode(uchar(random.bounded(256)));
    return name;
}

} // namespace

class TestPublishBrowser : public QObject
{
    Q_OBJECT
private slots:
    void judgingPageEqualsAwardResults();
    void shootingPageEqualsAwardReports();
    void filterAndSortInTheBrowser();
    void namesStayTextAndArriveWhole();
    void printsOneAwardAPageWithoutControls();
};

void TestPublishBrowser::judgingPageEqualsAwardResults()
{
    judgingtest::ReportFixture f(4, 3);
    JudgingContest(f);
    // Selects every award line of the contest, keyed by its first AwardKeyLength characters, so
    // the printout covers the same awards as the page.
    for (const QString& line : judging::AwardLines(f.data, f.contestKey))
        f.selections.awards.push_back({line.left(judging::AwardKeyLength), QString()});
    f.selections.ranks = 500;
    f.print(judging::ReportKind::AwardResults);
    const QMap<QString, QList<QStringList>> printed = PrintedAwardLines(f.printer);
    // One entry per printed award title, the three awards of JudgingContest.
    QCOMPARE(printed.size(), 3);

    // Published with full names, since the name cells must agree with the printed names after
    // AsPrinted's cut.
    const QString page = Publish(judging::ContestResults(f.data, f.contestKey), QStringLiteral("C:\\Results"),
                                 NameOption::FullName);
    QVERIFY(!page.isEmpty());
    BROWSE(found, page, QStringLiteral("probe(tables());"));
    const QList<PageTable> tables = Tables(found.value);
    QCOMPARE(tables.size(), 3);
    int rows = 0;
    for (const PageTable& table : tables) {
        QCOMPARE(table.headings, QStringList({"Rank", "Contestant", "Name", "Team", "Score", "Tie 1", "Tie 2", "Tie 3"}));
        // A printed title carries the contest number and name in front and two spaces before
        // "Results...", so the page title is wrapped the same way to find its lines.
        const QString title = QStringLiteral("Contest LS121026 [District Livestock] ") + table.title +
                              QStringLiteral("  Results...");
        QVERIFY2(printed.contains(title), qPrintable(title));
        QList<QStringList> lines;
        // The page's groups are flattened in order, and each row is cut to its printed widths. The
        // result must equal the printed lines exactly, order included.
        for (const QList<QStringList>& unit : table.units)
            for (const QStringList& row : unit)
                lines << AsPrinted(row, table.headings);
        QCOMPARE(lines, printed.value(title));
        rows += int(lines.size());
    }
    // Three teams of 4, 3 and 2 members with their total lines, three seniors, twelve contestants.
    QCOMPARE(rows, 5 + 4 + 3 + 3 + 12);
    // The senior individuals award, the second section, puts each of its three contestants in a
    // tbody of its own.
    QCOMPARE(tables[1].units.size(), 3);
}

void TestPublishBrowser::shootingPageEqualsAwardReports()
{
    awardtest::AwardFixture f;
    // Emptying the three award files leaves only the awards added below.
    f.clear({shooting::IndividualAwardFile(), shooting::TeamAwardFile(), shooting::SpecialAwardFile()});
    f.add(core::Matc, awardtest::matchKey, {{shooting::MatcField::Title, QStringLiteral("State Match")}});
    f.county(QStringLiteral("ABC"), QStringLiteral("Abbot County"));
    f.county(QStringLiteral("XYZ"), QStringLiteral("Xenia County"));
    f.event(QStringLiteral("01"), QStringLiteral("Air Rifle"),
            {QStringLiteral("Prone"), QStringLiteral("Standing"), QStringLiteral("Kneeling")}, true, 2);
    f.event(QStringLiteral("02"), QStringLiteral("Archery"), {QStringLiteral("Target")}, false, 2);
    const QStringList ids{"1001", "1002", "1003", "1004", "1005", "1006", "1007"};
    for (const QString& id : ids)
        f.entrant(id, QStringLiteral("Shooter ") + id, id == "1005" || id == "1006" ? QStringLiteral("XYZ") : QStringLiteral("ABC"), {1, 2});
    // 95 with X 3, 95 with X 5, 97 with none; 1003 and 1007 level on total and X's.
    f.scores(QStringLiteral("01"), QStringLiteral("1001"), {"30", "30", "35"}, {"1", "1", "1"});
    f.scores(QStringLiteral("01"), QStringLiteral("1002"), {"30", "30", "35"}, {"2", "2", "1"});
    f.scores(QStringLiteral("01"), QStringLiteral("1003"), {"30", "30", "30"}, {"1"});
    f.scores(QStringLiteral("01"), QStringLiteral("1004"), {"30", "30", "37"});
    f.scores(QStringLiteral("01"), QStringLiteral("1005"), {"30", "30", "35"}, {"1", "1", "1"});
    f.scores(QStringLiteral("01"), QStringLiteral("1006"), {"30", "30", "35"}, {"1", "1", "1"});
    f.scores(QStringLiteral("01"), QStringLiteral("1007"), {"30", "30", "30"}, {"1"});
    f.scores(QStringLiteral("02"), QStringLiteral("1001"), {"45"});
    f.scores(QStringLiteral("02"), QStringLiteral("1005"), {"45"});
    f.team(QStringLiteral("ABC"), {"1001", "1002"});
    f.team(QStringLiteral("XYZ"), {"1005", "1006"});
    f.award(shooting::IndividualAward, 1, QStringLiteral("Air Rifle  (Junior)"), "01", "1");
    f.award(shooting::TeamTypeAward, 1, QStringLiteral("Junior Teams"), "0102", "1");
    f.award(shooting::SpecialAward, 1, QStringLiteral("High Overall"), "0102", "1");
    // Reads the match back into f.match, which MatchResults and PrintAwardResults below both take.
    QVERIFY(shooting::ReadMatch(f.data, awardtest::matchKey, f.match));

    const QString page = Publish(shooting::MatchResults(f.data, f.match, true), QStringLiteral("C:\\Results"),
                                 NameOption::FullName);
    QVERIFY(!page.isEmpty());
    BROWSE(found, page, QStringLiteral("probe(tables());"));
    const QList<PageTable> tables = Tables(found.value);
    QCOMPARE(tables.size(), 3);
    QCOMPARE(tables[0].headings.mid(0, 4), QStringList({"Rank", "ID", "Name", "County"}));
    QCOMPARE(tables[1].headings.mid(0, 4), QStringList({"Rank", "County", "Id", "Name"}));
    // The ties in the report's order: 97; 95 with 5 X's; 95 with 3 X's (1005 and 1006 level,
    // the later ID first); then 1007 before 1003.
    QStringList order;
    // Each individual sits in a group of its own, so the first row's ID cell, read group by group,
    // gives the ranking order.
    for (const QList<QStringList>& unit : tables[0].units)
        order << unit.first().at(1);
    QCOMPARE(order, QStringList({"1004", "1002", "1006", "1005", "1001", "1007", "1003"}));

    // tables[type - 1] needs the award types to count up from 1 in the order the page lists its
    // sections.
    for (int type = shooting::IndividualAward; type <= shooting::SpecialAward; ++type) {
        const PageTable& table = tables[type - 1];
        // Prints the type's first award line, the only one added for each type, into the report
        // file read next.
        QVERIFY(shooting::PrintAwardResults(f.data, f.match, type,
                                            {shooting::ParseAwardLine(shooting::AwardLines(f.data, f.match.key, type).first()).key},
                                            true));
        // pdftotext's lines of the report, blanks run together: the page's rows in the same
        // order, and no other row.
        const QStringList report = pdftools::layoutLines(f.env.host(shooting::AwardReportFile(type)));
        // at moves past each match, so the rows must appear in the report in page order. indexOf
        // needs the whole line equal, with the page's empty cells dropped and the cells joined by
        // single spaces.
        qsizetype at = 0;
        int rows = 0;
        for (const QList<QStringList>& unit : table.units)
            for (const QStringList& row : unit) {
                QStringList texts = row;
                texts.removeAll(QString());
                const QString line = texts.join(QLatin1Char(' '));
                const qsizetype next = report.indexOf(line, at);
                QVERIFY2(next >= 0, qPrintable(line + QStringLiteral("\n---\n") + report.join(QLatin1Char('\n'))));
                at = next + 1;
                ++rows;
            }
        // A result line holds an ID, the word Shooter and the ID again, for example "1001 Shooter
        // 1001". Counting those lines shows the report has no row that the page lacks.
        static const QRegularExpression bodyLine(QStringLiteral("\\d{4} Shooter \\d{4}"));
        QVERIFY2(report.filter(bodyLine).size() == rows, qPrintable(report.join(QLatin1Char('\n'))));
    }
}

void TestPublishBrowser::filterAndSortInTheBrowser()
{
    judgingtest::ContestFixture f(4, 3);
    JudgingContest(f);
    const QString page = Publish(judging::ContestResults(f.data, f.contestKey), QStringLiteral("C:\\Results"),
                                 NameOption::FullName);
    // type() sets the filter's value and fires an input event as typing would. visible() gives -1
    // for a hidden section, otherwise the number of groups not hidden and laid out; offsetParent
    // also catches groups hidden by CSS. The script then clicks the first table's Name, Score and
    // Rank headings in turn and counts fetched resources.
    const QString script = QStringLiteral(R"js(
var input = document.getElementById('filter');
function type(text) { input.value = text; input.dispatchEvent(new Event('input')); }
function visible() {
  return Array.prototype.map.call(document.querySelectorAll('section.award'), function (s) {
    if (s.hidden) return -1;
    return Array.prototype.filter.call(s.querySelectorAll('tbody'), function (b) { return !b.hidden && b.offsetParent !== null; }).length;
  });
}
var found = {};
type('blaine'); found.blaine = visible(); found.shown = document.getElementById('shown').textContent;
type('402A'); found.contestant = visible();
type('nobody at all'); found.nobody = visible();
type(''); found.all = visible();
var teams = document.querySelector('section.award table');
var heads = teams.querySelectorAll('thead th');
heads[2].click(); found.byName = Array.prototype.map.call(teams.tBodies, function (b) { return b.rows[0].cells[2].textContent; });
heads[4].click(); found.byScoreUp = Array.prototype.map.call(teams.tBodies, function (b) { return b.rows[b.rows.length - 1].cells[4].textContent; });
heads[0].click(); found.byRank = Array.prototype.map.call(teams.tBodies, function (b) { return b.rows[0].cells[0].textContent; });
found.sort = heads[0].getAttribute('aria-sort');
found.requests = performance.getEntriesByType('resource').length;
probe(found);
)js");
    BROWSE(found, page, script);
    const QJsonObject o = found.value.toObject();
    // Turns one recorded array of per-section counts into ints for comparison.
    const auto list = [&](const char* key) {
        QList<int> values;
        for (const QJsonValue& v : o[QLatin1String(key)].toArray())
            values << v.toInt();
        return values;
    };
    // Teams, senior individuals, all contestants: Blaine's team and its three members.
    QCOMPARE(list("blaine"), QList<int>({1, -1, 3}));
    // 18 is 3 teams, 3 seniors and 12 contestants; the 4 shown are Blaine's team and its three
    // members.
    QCOMPARE(o[QStringLiteral("shown")].toString(), QStringLiteral("4 of 18 shown"));
    // "402A" in upper case still finds contestant 402a, which appears in the senior and
    // all-contestant sections only.
    QCOMPARE(list("contestant"), QList<int>({-1, 1, 1}));
    QCOMPARE(list("nobody"), QList<int>({-1, -1, -1}));
    QCOMPARE(list("all"), QList<int>({3, 3, 12}));
    // Sorting by Name orders the teams by their first rows' names: Ann Adams, Eve Evans, Hal Hunt.
    QCOMPARE(o[QStringLiteral("byName")].toArray().toVariantList(),
             QVariantList({QStringLiteral("Ann Adams"), QStringLiteral("Eve Evans"), QStringLiteral("Hal Hunt")}));
    // By the teams' totals, lowest first.
    QCOMPARE(o[QStringLiteral("byScoreUp")].toArray().toVariantList(),
             QVariantList({QStringLiteral("181"), QStringLiteral("425"), QStringLiteral("425")}));
    // Rank puts the teams back in order 1, 2, 3 and marks that heading ascending.
    QCOMPARE(o[QStringLiteral("byRank")].toArray().toVariantList(),
             QVariantList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(o[QStringLiteral("sort")].toString(), QStringLiteral("ascending"));
    // Nothing was fetched: the page is whole in itself.
    QCOMPARE(o[QStringLiteral("requests")].toInt(), 0);
}

// Hostile names and random names over all 256 characters of the tables: each name cell's text
// in the browser's DOM is the stored name; what could not arrive is what the publisher reported.
void TestPublishBrowser::namesStayTextAndArriveWhole()
{
    judgingtest::ContestFixture f(4, 3, {5, 5, 5, 99, 99, 99, 9});
    f.addClass(1, QStringLiteral("Market Steers"));
    // The first four names carry markup, quotes, an ampersand and a formula; 236 random names
    // bring the count to 240.
    QStringList names{QStringLiteral("<script>alert(1)</script>"), QStringLiteral("O'Neil & \"Sons\""),
                      QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("</td></tr></table><b>x")};
    // A fixed seed, so every run publishes the same names.
    QRandomGenerator random(2026);
    while (names.size() < 240)
        names << RandomName(random);
    QMap<QString, QString> byContestant;
    for (int i = 0; i < names.size(); ++i) {
        // The 240 names spread over levels 4, 5 and 6, with 80 entries each and sequences 1 to 80.
        // Name i scores i, so no two scores are level.
        const int level = 4 + i / 80, sequence = i % 80 + 1;
        // The county is "County " plus the name's first three characters, so odd characters reach
        // the county cell as well.
        f.addEntry(level, sequence, QStringLiteral("County ") + names[i].left(3), {names[i]});
        const QString number = judging::ContestantNumber(judging::EntryNumber(level, sequence), 1);
        f.addScore(1, number, QStringLiteral("A"), i);
        // Keyed by the contestant cell's text, which is the number with five leading spaces.
        byContestant[QStringLiteral("     ") + number] = names[i];
    }
    // The award title carries markup too, and the page must show it as text.
    f.addAward(QStringLiteral("AC"), QStringLiteral("001"), QStringLiteral("All <b>Contestants</b>"), QStringLiteral("001"));
    PublishOutcome outcome;
    const QString page = Publish(judging::ContestResults(f.data, f.contestKey), QStringLiteral("C:\\Results"),
                                 NameOption::FullName, &outcome);
    QVERIFY(!page.isEmpty());
    const QString script = QStringLiteral(R"js(
var s = document.querySelector('section.award');
probe({ title: s.querySelector('h2').textContent, scripts: document.scripts.length,
        bold: document.querySelectorAll('section b, td b').length,
        rows: Array.prototype.map.call(s.querySelectorAll('tbody tr'), function (r) {
          return [r.cells[1].textContent, r.cells[2].textContent, r.cells[3].textContent]; }) });
)js");
    BROWSE(found, page, script);
    const QJsonObject o = found.value.toObject();
    QCOMPARE(o[QStringLiteral("title")].toString(), QStringLiteral("AC Award 001  All <b>Contestants</b>"));
    QCOMPARE(o[QStringLiteral("scripts")].toInt(), 2); // the page's and the probe's
    // No b element lies in any section or cell, so no markup in the names or the title became an
    // element.
    QCOMPARE(o[QStringLiteral("bold")].toInt(), 0);
    const QJsonArray rows = o[QStringLiteral("rows")].toArray();
    // One row per name, with none merged or dropped.
    QCOMPARE(rows.size(), names.size());
    int lost = 0;
    for (const QJsonValue& row : rows) {
        const QString contestant = row[0].toString();
        QVERIFY2(byContestant.contains(contestant), qPrintable(contestant));
        const QString written = byContestant.value(contestant);
        const QString read = row[1].toString();
        // Equal lengths mean any character that cannot be shown is replaced one for one, never
        // dropped or expanded.
        QCOMPARE(read.size(), written.size());
        for (qsizetype i = 0; i < written.size(); ++i)
            if (read[i] != written[i]) {
                // Only a null character may differ, and it is shown as the replacement character.
                QCOMPARE(written[i], QChar(0));
                QCOMPARE(read[i], QChar(0xFFFD));
                ++lost;
            }
        // The county cell follows the same rule, and the next line counts its null characters as
        // lost too.
        QCOMPARE(row[2].toString(), QStringLiteral("County ") + written.left(3).replace(QChar(0), QChar(0xFFFD)));
        lost += int(written.left(3).count(QChar(0)));
    }
    // With this seed at least one null turns up, so the lost count is really put to the test.
    QVERIFY(lost > 0);
    // The publisher's own count must equal the nulls found in the name and county cells together.
    QCOMPARE(outcome.lostCharacters, lost);
}

// Printed from the browser: each award begins a page, and the filter, the list of awards and the
// CSV links stay off the paper.
void TestPublishBrowser::printsOneAwardAPageWithoutControls()
{
    judgingtest::ContestFixture f(4, 3);
    JudgingContest(f);
    const QString page = Publish(judging::ContestResults(f.data, f.contestKey), QStringLiteral("C:\\Results"),
                                 NameOption::FullName);
    const QString pdf = f.env.root() + QStringLiteral("/printed.pdf");
    // browser::print returns an empty string on success and otherwise the error text shown below.
    const QString error = browser::print(page, pdf);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString titles[] = {QStringLiteral("ST Award 001 Senior Teams"), QStringLiteral("SI Award 002 Senior Individuals"),
                              QStringLiteral("AC Award 003 All Contestants")};
    // Each of pages 1 to 3 holds its own award's title and neither of the others, so each award
    // starts a new page.
    for (int p = 1; p <= 3; ++p) {
        const QStringList lines = pdftools::layoutLines(pdf, p);
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(titles[p - 1]), qPrintable(lines.join(QLatin1Char('\n'))));
        for (int other = 1; other <= 3; ++other)
            if (other != p)
                QVERIFY(!lines.join(QLatin1Char('\n')).contains(titles[other - 1]));
        QVERIFY(lines.filter(QStringLiteral("Find a contestant")).isEmpty());
        QVERIFY(lines.filter(QStringLiteral("CSV file")).isEmpty());
    }
    // There is no fourth page: layoutLines gives its failure marker for a page past the end.
    QCOMPARE(pdftools::layoutLines(pdf, 4), QStringList{QStringLiteral("<pdftotext failed>")});
}

QTEST_MAIN(TestPublishBrowser)
#include "tst_publishbrowser.moc"
