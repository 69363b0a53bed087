// The results page, CSV and county packet writers: escaping, name options, what is lost, the
// folder replaced whole.
#include "output/publish/publisher.h"
#include "output/publish/resultspage.h"
#include "pdf/pdftools.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <csv.h>

using namespace output;

namespace {

// A result cell that is not bold unless asked.
ResultCell Cell(const QString& text, bool bold = false)
{
    return {text, bold};
}

// An individual award of three contestants from two counties and a team award of one team.
ResultsDocument Demo()
{
    ResultsDocument d;
    d.code = QStringLiteral("LS121026");
    d.title = QStringLiteral("District Livestock");
    d.date = QStringLiteral("12/10/2026");
    ResultTable individual;
    individual.title = QStringLiteral("SI Award 002  Senior Individuals");
    individual.notes = {{QStringLiteral("Scoring Class(es):"), {QStringLiteral("1 Market Steers")}}};
    individual.columns = {{QStringLiteral("Rank"), ColumnRole::Rank, {}},
                          {QStringLiteral("Contestant"), ColumnRole::Contestant, {}},
                          {QStringLiteral("Name"), ColumnRole::Name, {}},
                          {QStringLiteral("Team"), ColumnRole::County, {}},
                          {QStringLiteral("Score"), ColumnRole::Number, {}}};
    // Each contestant is a unit of its own with one row, and its score cell is bold, which the
    // page later marks with class "b".
    const auto add = [&](const QString& rank, const QString& number, const QString& name, const QString& county,
                         const QString& score) {
        ResultUnit unit;
        unit.county = unit.countyName = county;
        unit.rows.push_back({{Cell(rank), Cell(number), Cell(name), Cell(county), Cell(score, true)}});
        individual.units.push_back(unit);
    };
    add(QStringLiteral("1"), QStringLiteral("SI  401a"), QStringLiteral("Ann Adams"), QStringLiteral("Adams"),
        QStringLiteral("95"));
    add(QStringLiteral("2"), QStringLiteral("SI  402a"), QStringLiteral("Baker, Bob Q"), QStringLiteral("Blaine"),
        QStringLiteral("90"));
    add(QStringLiteral("3"), QStringLiteral("SI  403a"), QStringLiteral("Cal"), QStringLiteral("Adams"),
        QStringLiteral("88"));
    d.tables.push_back(individual);
    // Copies the individual table to keep its columns and notes, then empties its units to hold
    // the one team.
    ResultTable team = individual;
    team.title = QStringLiteral("ST Award 001  Senior Teams");
    team.units.clear();
    ResultUnit unit;
    unit.county = unit.countyName = QStringLiteral("Blaine");
    unit.rows.push_back({{Cell(QStringLiteral("1")), Cell(QStringLiteral("ST  101a")), Cell(QStringLiteral("Eve Evans")),
                          Cell(QStringLiteral("Blaine")), Cell(QStringLiteral("95"))}});
    // The second row has empty cells but the bold team score; pageFragments expects this row to be
    // written with class "total".
    unit.rows.push_back({{Cell({}), Cell({}), Cell({}), Cell({}), Cell(QStringLiteral("95"), true)}});
    team.units.push_back(unit);
    d.tables.push_back(team);
    return d;
}

// libcsv's reading of a file we wrote: rows of fields, the byte-order mark skipped, a leading
// apostrophe that guards a formula taken off again.
QList<QStringList> ReadCsv(const QByteArray& bytes, bool* strictOk)
{
    // State libcsv hands back to the callbacks through its context pointer: the finished rows and
    // the row being built.
    struct Reader
    {
        QList<QStringList> rows;
        QStringList row;
    } reader;
    csv_parser parser;
    // CSV_STRICT makes libcsv reject malformed quoting and CSV_STRICT_FINI makes csv_fini reject
    // an unclosed quote, so strictOk tells whether the writer's quoting holds up.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // Captureless lambdas convert to the plain function pointers libcsv's C interface takes; state
    // travels through the context argument instead of captures.
    const auto onField = [](void* data, size_t length, void* context) {
        QString field = QString::fromUtf8(static_cast<const char*>(data), qsizetype(length));
        // Only a field longer than one character loses its leading apostrophe, so a lone
        // apostrophe stays; "''Bud'" comes back as "'Bud'".
        if (field.size() > 1 && field.front() == QLatin1Char('\''))
            field.remove(0, 1);
        static_cast<Reader*>(context)->row << field;
    };
    const auto onRow = [](int, void* context) {
        Reader* r = static_cast<Reader*>(context);
        r->rows << r->row;
        r->row.clear();
    };
    // csv_parse returns the number of bytes it handled, so anything short of the whole body means
    // it stopped on an error.
    const bool parsed = csv_parse(&parser, body.constData(), size_t(body.size()), onField, onRow, &reader) ==
                        size_t(body.size());
    // csv_fini flushes a last field and row that have no closing line break, and returns nonzero
    // on an error.
    const bool finished = csv_fini(&parser, onField, onRow, &reader) == 0;
    csv_free(&parser);
    // strictOk may be null, and the rows read so far are returned even when parsing failed.
    if (strictOk)
        *strictOk = parsed && finished;
    return reader.rows;
}

// Every character the tables can hold: the 256 of Windows-1252.
QString RandomName(QRandomGenerator& random)
{
    QString name;
    // bounded(1, 24) excludes 24, so a name has 1 to 23 characters.
    const int length = random.bounded(1, 24);
    for (int i = 0; i < length; ++i)
        name += platform::Windows1252::toUnicode(uchar(random.bounded(256)));
    return name;
}

// Maps a path on the test environment's drive letters to the host path that QDir and QFile can
// open.
QString Host(const QString& path)
{
    return platform::Drives::resolve(path);
}

} // namespace

class TestPublish : public QObject
{
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void nameOptions_data();
    void nameOptions();
    void numberOnlyDropsTheNameColumn();
    void pageFragments();
    void csvRoundTripOfEveryCharacter();
    void lostCharactersAreCounted();
    void fileNames();
    void publishReplacesTheFolderWhole();
    void cancelAndFailureKeepTheEarlierFolder();
    void folderOfOtherFilesIsRefused();
    void countyPacketsHoldTheirCountyOnly();
    void packetRoundTripOfPrintableCharacters();
};

// Each text stays plain text in both files: no markup in the page, no formula in a spreadsheet.
void TestPublish::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("csv");
    // In HTML, angle brackets, ampersand and both quotes become entities; in CSV a text is quoted
    // with inner quotes doubled, and one starting with =, +, -, @, tab or an apostrophe gets a
    // guarding apostrophe inside the quotes.
    QTest::newRow("script") << QStringLiteral("<script>alert(1)</script>")
                            << QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")
                            << QStringLiteral("\"<script>alert(1)</script>\"");
    QTest::newRow("quotes and ampersand") << QStringLiteral("O'Neil & \"Sons\"")
                                          << QStringLiteral("O&#39;Neil &amp; &quot;Sons&quot;")
                                          << QStringLiteral("\"O'Neil & \"\"Sons\"\"\"");
    QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("=HYPERLINK(&quot;x&quot;)")
                             << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
    QTest::newRow("plus") << QStringLiteral("+1+2") << QStringLiteral("+1+2") << QStringLiteral("\"'+1+2\"");
    QTest::newRow("minus") << QStringLiteral("-2+3") << QStringLiteral("-2+3") << QStringLiteral("\"'-2+3\"");
    QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("@SUM(A1)") << QStringLiteral("\"'@SUM(A1)\"");
    // An apostrophe in first place is guarded too, so two lead the field and reading back drops
    // just one.
    QTest::newRow("apostrophe first") << QStringLiteral("'Bud'") << QStringLiteral("&#39;Bud&#39;")
                                      << QStringLiteral("\"''Bud'\"");
    // Only the carriage return becomes an entity in HTML; in CSV the whole line break is kept
    // inside the quotes.
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral("a&#13;\nb")
                                << QStringLiteral("\"a\r\nb\"");
    QTest::newRow("tab first") << QStringLiteral("\tx") << QStringLiteral("\tx") << QStringLiteral("\"'\tx\"");
    QTest::newRow("comma") << QStringLiteral("Adams, Ann") << QStringLiteral("Adams, Ann")
                           << QStringLiteral("\"Adams, Ann\"");
    // Digits alone stay unquoted, while an empty text is still written as an empty quoted field.
    QTest::newRow("figures") << QStringLiteral("425") << QStringLiteral("425") << QStringLiteral("425");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("\"\"");
    QTest::newRow("accents") << QStringLiteral("Zoë Müller") << QStringLiteral("Zoë Müller")
                             << QStringLiteral("\"Zoë Müller\"");
}

void TestPublish::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, csv);
    QCOMPARE(HtmlEscaped(text), html);
    QCOMPARE(CsvField(text), csv);
    // And the page carries it so, never as markup.
    ResultsDocument d = Demo();
    // The text goes in the first contestant's name cell, column 2.
    d.tables[0].units[0].rows[0].cells[2].text = text;
    const QString page = QString::fromUtf8(ResultsPage(PublishedDocument(d, NameOption::FullName), {}, {}));
    // The text must appear as a whole cell, escaped exactly as the table expects.
    QVERIFY(page.contains(QStringLiteral("<td>") + html + QStringLiteral("</td>")));
    // The page's own count of "<script" stays one for every row, so the script row adds none.
    QCOMPARE(page.count(QStringLiteral("<script")), 1);
    bool strict = false;
    const QList<QStringList> rows = ReadCsv(AwardCsv(PublishedDocument(d, NameOption::FullName).tables[0]), &strict);
    QVERIFY(strict);
    // Row 0 is the header and column 2 the name; ReadCsv removes the guard apostrophe, so the
    // original text must come back unchanged.
    QCOMPARE(rows.at(1).at(2), text);
}

void TestPublish::nameOptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<QString>("shown");
    // Each row gives a name, whether it is stored last name first, and the expected first name
    // plus last initial.
    QTest::newRow("first last") << QStringLiteral("Ann Adams") << false << QStringLiteral("Ann A.");
    QTest::newRow("middle initial") << QStringLiteral("Ann Q Adams") << false << QStringLiteral("Ann A.");
    // A comma marks the name as last-name-first even when the order says first-last: "O'Neil, Pat
    // Q" gives "Pat O.".
    QTest::newRow("picked, with comma") << QStringLiteral("O'Neil, Pat Q") << false << QStringLiteral("Pat O.");
    QTest::newRow("comma in last-first order") << QStringLiteral("Adams, Amy") << true << QStringLiteral("Amy A.");
    // In last-first order the first word is the last name and the trailing middle initial is
    // dropped.
    QTest::newRow("last first middle") << QStringLiteral("Zeller Zoë M") << true << QStringLiteral("Zoë Z.");
    QTest::newRow("one word") << QStringLiteral("Cal") << false << QStringLiteral("Cal");
    QTest::newRow("extra blanks") << QStringLiteral("  Ann   Adams ") << false << QStringLiteral("Ann A.");
    QTest::newRow("accented initial") << QStringLiteral("Émile Ångström") << false << QStringLiteral("Émile Å.");
    // Words are split on blanks only, so markup is treated as text: the last word "<i>y" gives the
    // initial "<".
    QTest::newRow("markup stays text") << QStringLiteral("<b>x</b> <i>y") << false << QStringLiteral("<b>x</b> <.");
}

void TestPublish::nameOptions()
{
    QFETCH(QString, name);
    QFETCH(bool, lastFirst);
    QFETCH(QString, shown);
    QCOMPARE(FirstNameLastInitial(name, lastFirst ? NameOrder::LastFirst : NameOrder::FirstLast), shown);
    ResultsDocument d = Demo();
    d.nameOrder = lastFirst ? NameOrder::LastFirst : NameOrder::FirstLast;
    d.tables[0].units[0].rows[0].cells[2].text = name;
    // The document's name order must give the same result as the direct call, and FullName must
    // leave the name untouched.
    QCOMPARE(PublishedDocument(d, NameOption::FirstNameLastInitial).tables[0].units[0].rows[0].cells[2].text, shown);
    QCOMPARE(PublishedDocument(d, NameOption::FullName).tables[0].units[0].rows[0].cells[2].text, name);
}

// Team members are youth too: no name of anyone is left, on any row or in any file.
void TestPublish::numberOnlyDropsTheNameColumn()
{
    // NumberOnly is expected to remove the Name column from every table.
    const ResultsDocument d = PublishedDocument(Demo(), NameOption::NumberOnly);
    for (const ResultTable& table : d.tables) {
        QCOMPARE(table.columnOf(ColumnRole::Name), -1);
        // The demo's five columns less Name leave four, in the header and in every row, the team's
        // total row included.
        QCOMPARE(int(table.columns.size()), 4);
        for (const ResultUnit& unit : table.units)
            for (const ResultRow& row : unit.rows)
                QCOMPARE(int(row.cells.size()), 4);
    }
    // Columns before Name keep their index, so the contestant number is still at 1.
    QCOMPARE(d.tables[0].units[1].rows[0].cells[1].text, QStringLiteral("SI  402a"));
    const QByteArray page = ResultsPage(d, {}, {});
    const QByteArray csv = AwardCsv(d.tables[1]);
    // Appending "<" matches a name ending where a tag begins, that is, a cell ending in that name;
    // the CSV is searched for the bare name.
    for (const char* name : {"Ann", "Baker", "Bob", "Eve", "Evans"})
        QVERIFY2(!page.contains(QByteArray(QByteArray(name) + "<")) && !csv.contains(name), name);
    // Header fields are quoted, figures are not, and lines end in CR LF.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF\"Rank\",\"Contestant\",\"Team\",\"Score\"\r\n1,\"ST  101a\",\"Blaine\",95\r\n"));
}

// Pieces of the page that filtering, sorting and printing rest on.
void TestPublish::pageFragments()
{
    // Passes one CSV file name for the page to link and a time text.
    const QString page = QString::fromUtf8(
        ResultsPage(PublishedDocument(Demo(), NameOption::FirstNameLastInitial), {QStringLiteral("01 SI Award.csv")},
                    QStringLiteral("12/13/2026 9:00:00 AM")));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">")));
    QVERIFY(page.contains(QStringLiteral("<h1 id=\"title\">District Livestock</h1>")));
    QVERIFY(page.contains(QStringLiteral("<input id=\"filter\" type=\"search\"")));
    // Number columns get class "num" and text columns carry data-filter; tabindex 0 lets each
    // header take keyboard focus.
    QVERIFY(page.contains(QStringLiteral(
        "<thead><tr><th tabindex=\"0\" class=\"num\">Rank</th><th tabindex=\"0\" data-filter>Contestant</th>"
        "<th tabindex=\"0\" data-filter>Name</th><th tabindex=\"0\" data-filter>Team</th>"
        "<th tabindex=\"0\" class=\"num\">Score</th></tr></thead>")));
    // Each unit has its own tbody, so the second contestant's row stands alone; the bold score
    // adds class "b".
    QVERIFY(page.contains(QStringLiteral("<tbody><tr><td class=\"num\">2</td><td>SI  402a</td><td>Bob B.</td>"
                                         "<td>Blaine</td><td class=\"num b\">90</td></tr></tbody>")));
    // A team's own line is marked as its total, for sorting by it.
    QVERIFY(page.contains(QStringLiteral("<tr class=\"total\"><td class=\"num\"></td><td></td><td></td><td></td>"
                                         "<td class=\"num b\">95</td></tr></tbody>")));
    // Spaces in the file name are percent-encoded in the link.
    QVERIFY(page.contains(QStringLiteral("<a href=\"01%20SI%20Award.csv\">")));
    QVERIFY(page.contains(QStringLiteral("@media print")));
    // Each award section starts on a new printed page.
    QVERIFY(page.contains(QStringLiteral("section.award { break-before: page; }")));
    // Nothing from elsewhere: no address, no outside file.
    for (const char* outside : {"http:", "https:", "src=", "@import", "url(", "<link", "<iframe", "fetch(", "XMLHttpRequest"})
        QVERIFY2(!page.contains(QLatin1String(outside)), outside);
}

// Random names over all 256 characters of the tables' code page, through the CSV file and back
// with libcsv: every character that arrives is the one written.
void TestPublish::csvRoundTripOfEveryCharacter()
{
    // A fixed seed gives the same names on every run.
    QRandomGenerator random(33);
    ResultsDocument d = Demo();
    ResultTable& table = d.tables[0];
    table.units.clear();
    QStringList names, counties;
    for (int i = 0; i < 400; ++i) {
        names << RandomName(random);
        counties << RandomName(random);
        ResultUnit unit;
        unit.rows.push_back({{Cell(QString::number(i + 1)), Cell(QStringLiteral("SI  4%1a").arg(i)), Cell(names.last()),
                              Cell(counties.last()), Cell(QString::number(i))}});
        table.units.push_back(unit);
    }
    int lost = 0;
    // lost receives the count of characters the published document could not carry.
    const ResultsDocument published = PublishedDocument(d, NameOption::FullName, &lost);
    bool strict = false;
    const QList<QStringList> rows = ReadCsv(AwardCsv(published.tables[0]), &strict);
    QVERIFY(strict);
    // 400 contestant rows plus the header.
    QCOMPARE(rows.size(), 401);
    int nuls = 0;
    for (int i = 0; i < 400; ++i) {
        QString name = names[i], county = counties[i];
        // NUL is the one character expected to be lost: each is counted and replaced by U+FFFD
        // before the comparison.
        nuls += int(name.count(QChar(0)) + county.count(QChar(0)));
        name.replace(QChar(0), QChar(0xFFFD));
        county.replace(QChar(0), QChar(0xFFFD));
        QCOMPARE(rows[i + 1].at(2), name);
        QCOMPARE(rows[i + 1].at(3), county);
    }
    // Makes sure this seed produced at least one NUL, so the lost count is really tested.
    QVERIFY(nuls > 0);
    QCOMPARE(lost, nuls);
}

// What is lost is said: the count and the texts it stood in, nothing more.
void TestPublish::lostCharactersAreCounted()
{
    ResultsDocument d = Demo();
    // Two NULs in a name and one in the second table's title make 3 lost characters in 2 texts.
    d.tables[0].units[0].rows[0].cells[2].text = QStringLiteral("Ann") + QChar(0) + QStringLiteral("Adams") + QChar(0);
    d.tables[1].title += QChar(0);
    int lost = -1;
    QStringList where;
    const ResultsDocument published = PublishedDocument(d, NameOption::FullName, &lost, &where);
    QCOMPARE(lost, 3);
    QCOMPARE(where.size(), 2);
    // where holds the published text with U+FFFD in place of each NUL.
    QVERIFY(where.contains(QStringLiteral("Ann\uFFFDAdams\uFFFD")));
    // lost is set by each call, not added to, so a clean document gives 0.
    PublishedDocument(Demo(), NameOption::FullName, &lost, &where);
    QCOMPARE(lost, 0);
}

void TestPublish::fileNames()
{
    // The index is padded to two digits and runs of blanks collapse to one.
    QCOMPARE(CsvFileName(1, QStringLiteral("ST Award 001  Senior Teams")), QStringLiteral("01 ST Award 001 Senior Teams.csv"));
    // Characters unfit for a file name become blanks or vanish, giving "12 Rifle 10 20 Open" with
    // no trailing blank before ".csv".
    QCOMPARE(CsvFileName(12, QStringLiteral("Rifle: 10/20 \"Open\"?")), QStringLiteral("12 Rifle 10 20 Open.csv"));
    // A title with nothing usable leaves just the number.
    QCOMPARE(CsvFileName(3, QStringLiteral("***")), QStringLiteral("03.csv"));
    // A trailing dot is dropped.
    QCOMPARE(PacketFileName(QStringLiteral("Adams County.")), QStringLiteral("Adams County.pdf"));
    // No separator survives, so a packet stays in its folder.
    QCOMPARE(PacketFileName(QStringLiteral("..\\..\\x")), QStringLiteral(".. .. x.pdf"));
    QCOMPARE(PacketFileName(QStringLiteral("a/b:c")), QStringLiteral("a b c.pdf"));
    // An empty county name gives "No County.pdf".
    QCOMPARE(PacketFileName(QString()), QStringLiteral("No County.pdf"));
    QCOMPARE(DefaultPublishFolder(QStringLiteral("SS12080601")), QStringLiteral("C:\\HWK\\Results\\SS12080601"));
}

void TestPublish::publishReplacesTheFolderWhole()
{
    testsupport::TestEnv env;
    env.makeDrive(QLatin1Char('C'));
    const QString folder = QStringLiteral("C:\\HWK\\Results\\LS121026");
    QList<std::pair<int, int>> steps;
    // The callback gets the files done and the total, and returns whether to go on.
    const PublishOutcome first = PublishResults(Demo(), folder, NameOption::FirstNameLastInitial, [&](int done, int count) {
        steps << std::pair{done, count};
        return true;
    });
    QCOMPARE(first.status, PublishOutcome::Published);
    QCOMPARE(first.csvFiles, 2);
    QCOMPARE(first.packets, 2);
    // One step per file: two CSV files, two packets, the page; then the end.
    QCOMPARE(steps.size(), 6);
    // Steps run from (0, 5) to (5, 5).
    QCOMPARE(steps.first(), std::pair(0, 5));
    QCOMPARE(steps.last(), std::pair(5, 5));
    // entryList sorts by name by default, so the expected lists are in name order.
    const QDir dir(Host(folder));
    QCOMPARE(dir.entryList(QDir::Files), QStringList({QStringLiteral("01 SI Award 002 Senior Individuals.csv"),
                                                      QStringLiteral("02 ST Award 001 Senior Teams.csv"),
                                                      QStringLiteral("index.html")}));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("counties"))).entryList(QDir::Files),
             QStringList({QStringLiteral("Adams.pdf"), QStringLiteral("Blaine.pdf")}));
    // No working folder with ".new" appended to the path may be left behind.
    QVERIFY(!QFileInfo::exists(Host(folder + QStringLiteral(".new"))));

    // Again with one award less: its file goes with the old folder.
    ResultsDocument fewer = Demo();
    fewer.tables.pop_back();
    // Publishing one award less must leave no CSV from the earlier run.
    QCOMPARE(PublishResults(fewer, folder, NameOption::FullName).status, PublishOutcome::Published);
    QCOMPARE(QDir(Host(folder)).entryList(QDir::Files),
             QStringList({QStringLiteral("01 SI Award 002 Senior Individuals.csv"), QStringLiteral("index.html")}));
    QFile page(Host(folder + QStringLiteral("\\index.html")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // FullName this time, so the unabbreviated name in the page shows the page was rewritten.
    QVERIFY(page.readAll().contains("<td>Baker, Bob Q</td>"));
}

void TestPublish::cancelAndFailureKeepTheEarlierFolder()
{
    testsupport::TestEnv env;
    env.makeDrive(QLatin1Char('C'));
    const QString folder = QStringLiteral("C:\\Results");
    QCOMPARE(PublishResults(Demo(), folder, NameOption::FullName).status, PublishOutcome::Published);
    const QString index = Host(folder + QStringLiteral("\\index.html"));
    QFile before(index);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    ResultsDocument changed = Demo();
    changed.title = QStringLiteral("Changed");
    int calls = 0;
    const PublishOutcome cancelled = PublishResults(changed, folder, NameOption::FullName, [&](int, int) {
        // Returns true on calls 1 and 2 and false on the third, cancelling part way through.
        return ++calls < 3;
    });
    QCOMPARE(cancelled.status, PublishOutcome::Cancelled);
    QVERIFY(!QFileInfo::exists(Host(folder + QStringLiteral(".new"))));
    QFile after(index);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The earlier page must be byte for byte the same.
    QCOMPARE(after.readAll(), old);
    after.close();

    // A read-only file in the old folder: it is not replaced, and says why.
    platform::Files::setReadOnly(folder + QStringLiteral("\\index.html"), true);
    const PublishOutcome failed = PublishResults(changed, folder, NameOption::FullName);
    // Cleared right after the call, before any check can return early, so the file is not left
    // read-only.
    platform::Files::setReadOnly(folder + QStringLiteral("\\index.html"), false);
    QCOMPARE(failed.status, PublishOutcome::Failed);
    QVERIFY2(failed.message.contains(QStringLiteral("read-only")), qPrintable(failed.message));
    QFile still(index);
    QVERIFY(still.open(QIODevice::ReadOnly));
    QCOMPARE(still.readAll(), old);
    QVERIFY(!QFileInfo::exists(Host(folder + QStringLiteral(".new"))));
}

void TestPublish::folderOfOtherFilesIsRefused()
{
    testsupport::TestEnv env;
    env.makeDrive(QLatin1Char('C'));
    env.makeDrive(QLatin1Char('E'));
    // A folder holding a file the publisher did not write is refused, the message names the file,
    // and the file stays.
    platform::Files::makeFolder(QStringLiteral("C:\\Mine"));
    platform::Files::createEmpty(QStringLiteral("C:\\Mine\\letter.doc"));
    const PublishOutcome refused = PublishResults(Demo(), QStringLiteral("C:\\Mine"), NameOption::FullName);
    QCOMPARE(refused.status, PublishOutcome::Failed);
    QVERIFY(refused.message.contains(QStringLiteral("letter.doc")));
    QVERIFY(QFileInfo::exists(Host(QStringLiteral("C:\\Mine\\letter.doc"))));
    // A whole drive, or one that is not there, is not a folder to replace.
    for (const char* drive : {"E:\\", "E:", "E:/"}) {
        const PublishOutcome whole = PublishResults(Demo(), QString::fromLatin1(drive), NameOption::FullName);
        QCOMPARE(whole.message, QStringLiteral("Choose a folder to publish to, not a whole drive."));
    }
    // The drive's root must still be there after the refusals.
    QVERIFY(QFileInfo(env.host(QStringLiteral("E:\\"))).isDir());
    const PublishOutcome noDrive = PublishResults(Demo(), QStringLiteral("Q:\\Results"), NameOption::FullName);
    QCOMPARE(noDrive.message, QStringLiteral("Drive Q: does not exist."));
}

// Read back by poppler: each county's packet holds its rows and no other county's.
void TestPublish::countyPacketsHoldTheirCountyOnly()
{
    testsupport::TestEnv env;
    env.makeDrive(QLatin1Char('C'));
    QVERIFY(PublishResults(Demo(), QStringLiteral("C:\\Results"), NameOption::FirstNameLastInitial).status ==
            PublishOutcome::Published);
    const QString adams = Host(QStringLiteral("C:\\Results\\counties\\Adams.pdf"));
    const QString blaine = Host(QStringLiteral("C:\\Results\\counties\\Blaine.pdf"));
    // An empty string from problems means the PDF check found nothing wrong.
    QCOMPARE(pdftools::problems(adams), QString());
    const QStringList a = pdftools::textLines(adams);
    const QStringList b = pdftools::textLines(blaine);
    // Text extraction reads the two blanks in "SI  401a" as one, and the name shows abbreviated as
    // published.
    QVERIFY2(a.contains(QStringLiteral("1 SI 401a Ann A. Adams 95")), qPrintable(a.join(QLatin1Char('\n'))));
    QVERIFY(a.contains(QStringLiteral("3 SI 403a Cal Adams 88")));
    QVERIFY(a.filter(QStringLiteral("Blaine")).isEmpty());
    // Adams has no team, so its packet must hold no team award.
    QVERIFY(a.filter(QStringLiteral("Senior Teams")).isEmpty()); // no Adams team
    QVERIFY2(b.contains(QStringLiteral("2 SI 402a Bob B. Blaine 90")), qPrintable(b.join(QLatin1Char('\n'))));
    QVERIFY(b.contains(QStringLiteral("1 ST 101a Eve E. Blaine 95")));
    // The packet's first line begins with the title, a dash and the county.
    QVERIFY(b.first().startsWith(QStringLiteral("District Livestock - Blaine")));
}

// Random names over the code page's printable characters through a county packet and back with
// pdftotext: each arrives as written. (Controls have no glyph to read back, and the no-break and
// soft hyphens are read as blanks; the page and the CSV files carry those.)
void TestPublish::packetRoundTripOfPrintableCharacters()
{
    testsupport::TestEnv env;
    env.makeDrive(QLatin1Char('C'));
    QRandomGenerator random(1252);
    QString printable;
    // Starting at 0x21 keeps the ASCII blank out, so each name stays one word on the read-back
    // line.
    for (int b = 0x21; b <= 0xFF; ++b) {
        const QChar c = platform::Windows1252::toUnicode(uchar(b));
        const bool ascii = b < 0x7F;
        // Bytes from 0x80 count only when their character is at or above U+00A0, which leaves out
        // the C1 controls; 0xA0 and 0xAD are dropped as the comment above explains.
        const bool defined = b >= 0x80 && c.unicode() >= 0xA0 && b != 0xA0 && b != 0xAD;
        if (ascii || defined)
            printable += c;
    }
    ResultsDocument d = Demo();
    // Only the individual award is kept.
    d.tables.resize(1);
    ResultTable& table = d.tables[0];
    table.units.clear();
    QStringList names;
    for (int i = 0; i < 120; ++i) {
        QString name;
        // bounded(3, 12) gives 3 to 11 characters.
        for (int k = random.bounded(3, 12); k > 0; --k)
            name += printable.at(random.bounded(int(printable.size())));
        names << name;
        ResultUnit unit;
        unit.county = unit.countyName = QStringLiteral("Adams");
        // The number is padded to two digits, e.g. i = 5 gives "SI  405a", so each expected line
        // start is distinct.
        unit.rows.push_back({{Cell(QString::number(i + 1)), Cell(QStringLiteral("SI  4%1a").arg(i, 2, 10, QLatin1Char('0'))),
                              Cell(name), Cell(QStringLiteral("Adams")), Cell(QString::number(i))}});
        table.units.push_back(unit);
    }
    QCOMPARE(PublishResults(d, QStringLiteral("C:\\Results"), NameOption::FullName).status, PublishOutcome::Published);
    const QStringList lines = pdftools::textLines(Host(QStringLiteral("C:\\Results\\counties\\Adams.pdf")));
    for (int i = 0; i < names.size(); ++i) {
        // The read-back start has one blank in place of two, as text extraction gives it: for i =
        // 5 it is "6 SI 405a ".
        const QString start = QStringLiteral("%1 SI 4%2a ").arg(i + 1).arg(i, 2, 10, QLatin1Char('0'));
        const QStringList found = lines.filter(start);
        // Exactly one line may contain that start, or the match would be ambiguous.
        QVERIFY2(found.size() == 1, qPrintable(start));
        // The name must follow the start exactly, then the county.
        QVERIFY2(found.first().startsWith(start + names[i] + QStringLiteral(" Adams")),
                 qPrintable(found.first() + QStringLiteral(" / ") + names[i]));
    }
}

QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
