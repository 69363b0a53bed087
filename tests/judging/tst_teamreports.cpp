/*
 * Checks the team list and groups list reports by printing them into a recording printer and
 * reading back the texts it placed. The fixture stores three senior teams and one level-4 entry,
 * then writes random and assigned group codes on two senior teams so that each grouping has
 * something to show. Each test sets the report selections on the fixture, calls print with a
 * report kind, and then compares either the body lines rebuilt by body() or single texts found
 * anywhere in the recording.
 */
#include "judging/reports/reportkinds.h"
#include "judgingfixture.h"
#include "platform/printerrecorder.h"

#include <QtTest>

using namespace judging;
using platform::PrinterRecorder;

namespace {

// Four entries of two levels across three counties; the level argument of addEntry times 100 plus
// its sequence gives the entry number, so addEntry(1, 2, ...) is entry 102 and addEntry(4, 1, ...)
// is 401.
struct Fixture : judgingtest::ReportFixture
{
    Fixture()
    {
        // Walked by key, SI comes before ST; the team list puts ST first.
        addEntry(4, 1, QStringLiteral("Blaine County"), {"Eve Evans"});
        addEntry(1, 2, QStringLiteral("Adams County"), {"Fay Fox", "Gus Grant"});
        // Members take levels 3, 4 and 1 here, and the team list prints them as Sr, nothing and
        // Jr; members given no levels print as Sr.
        addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams", "Bob Baker", "Cal Cole"}, {3, 4, 1});
        addEntry(1, 3, QStringLiteral("Custer County"), {"Hal Hunt"});
        // The writes that follow name no record, so they go to the team found here, 101, until the
        // second find moves them to 102.
        data.FindRecord(core::Team, TeamKey(contestKey, QStringLiteral("ST"), QStringLiteral("101")));
        // A code reads group letter, place number, then the member: A2-101a puts 101a second in
        // group A, so with 102a at A1 the team random list shows GROUP A as 1 | 102a, 2 | 101a.
        data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("A2-101a"));
        data.WriteField(core::Team, TeamField::teamRandomGroup(2), QStringLiteral("B1-101b"));
        data.WriteField(core::Team, TeamField::teamRandomGroup(3), QStringLiteral("C1-101c"));
        // Only 101a gets an assigned group, so the assigned grouping lists that member alone,
        // numbered 1 in GROUP B even though its code says 12.
        data.WriteField(core::Team, TeamField::assignedGroup(1), QStringLiteral("B12-101a"));
        data.FindRecord(core::Team, TeamKey(contestKey, QStringLiteral("ST"), QStringLiteral("102")));
        data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("A1-102a"));
        data.WriteField(core::Team, TeamField::teamRandomGroup(2), QStringLiteral("B10-102b"));
    }

    // The body lines of a page, each as its texts joined by " | ", left to right.
    QStringList body(int page = 1) const
    {
        // Keyed by y, so the map returns lines top to bottom; only texts of the last document
        // (documents count from 1), the given page and size 10 inside the 200 to 6000 band are
        // kept, which leaves out the size-10 title line that teamList checks.
        QMap<int, QList<const PrinterRecorder::Text*>> lines;
        for (const auto& t : printer.texts)
            if (t.document == printer.documents.size() && t.page == page && t.font.size == 10 && t.y > 200 &&
                t.y < 6000 && !t.text.isEmpty())
                lines[t.y] << &t;
        QStringList out;
        for (auto& on : lines) {
            // Texts on one line are sorted by x, so columns read left to right whatever order they
            // were drawn in.
            std::sort(on.begin(), on.end(), [](auto a, auto b) { return a->x < b->x; });
            QStringList texts;
            for (auto* t : on)
                texts << t->text;
            out << texts.join(QStringLiteral(" | "));
        }
        return out;
    }
};

} // namespace

class TestTeamReports : public QObject
{
    Q_OBJECT
private slots:
    // Chosen counties only, senior teams before individuals, true-team letters by the order
    // listed, no level text for a member without a level button.
    void teamList()
    {
        Fixture f;
        f.selections.counties = {QStringLiteral("Adams County"), QStringLiteral("Blaine County")};
        f.print(ReportKind::TeamList);
        // True-team codes follow listing order across the whole report: 101 is A, 102 is B, and
        // 401, listed third, is C even though it is of another level.
        QCOMPARE(f.body(), (QStringList{
                               "101 | ST | Adams County | 101a  Ann Adams | Sr | A1-101a | A2-101a | B12-101a",
                               "101b  Bob Baker | A2-101b | B1-101b",
                               "101c  Cal Cole | Jr | A3-101c | C1-101c",
                               "102 | ST | Adams County | 102a  Fay Fox | Sr | B1-102a | A1-102a",
                               "102b  Gus Grant | Sr | B2-102b | B10-102b",
                               "401 | SI | Blaine County | 401a  Eve Evans | Sr | C1-401a",
                           }));
        // The title line is found by its exact text and must be at size 10, the same size as body
        // text, so body() drops it only because of where it sits.
        QVERIFY(f.printer.find(QStringLiteral("Contest LS121026 [District Livestock]  Team List...")));
        QCOMPARE(f.printer.find(QStringLiteral("Contest LS121026 [District Livestock]  Team List..."))->font.size, 10);
    }

    void teamListPageBreak()
    {
        Fixture f;
        // Sequences 4 to 40 add 37 two-member Adams teams, 39 Adams entries in all with 101 and
        // 102, so the list runs past one page.
        for (int s = 4; s <= 40; ++s)
            f.addEntry(1, s, QStringLiteral("Adams County"), {"One", "Two"});
        f.selections.counties = {QStringLiteral("Adams County")};
        f.print(ReportKind::TeamList);
        const int pages = f.printer.documents.last().pages;
        QVERIFY(pages >= 2);
        // Each page must repeat the True Tm column heading and carry the Marvolen 2006 text
        // exactly once.
        for (int page = 1; page <= pages; ++page) {
            const QStringList texts = f.printer.pageTexts(int(f.printer.documents.size()), page);
            QVERIFY(texts.contains(QStringLiteral("True Tm")));
            QCOMPARE(texts.filter(QStringLiteral("Marvolen 2006")).size(), 1);
        }
        // The 27th entry listed (101, 102, then 104 on; 103 is of another county) is AA.
        QVERIFY(f.printer.find(QStringLiteral("AA1-128a")));
    }

    void groupsList_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QStringList>("lines");
        // With only level 1 chosen, 401 never appears; within a group members are numbered by
        // place, so B1-101b and B10-102b are listed as 1 and 2.
        QTest::newRow("team random with names")
            << int(GroupsListChoice::TeamRandom) << true
            << QStringList{"GROUP A", "1 | 102a  Fay Fox", "2 | 101a  Ann Adams", "GROUP B", "1 | 101b  Bob Baker",
                           "2 | 102b  Gus Grant", "GROUP C", "1 | 101c  Cal Cole"};
        // True-team groups give each team a letter, 101 A, 102 B and 103 C, and number its members
        // a, b, c as 1, 2, 3.
        QTest::newRow("true team without names")
            << int(GroupsListChoice::TrueTeam) << false
            << QStringList{"GROUP A", "1 | 101a", "2 | 101b", "3 | 101c", "GROUP B", "1 | 102a", "2 | 102b",
                           "GROUP C", "1 | 103a"};
        QTest::newRow("assigned: members without a group left out")
            << int(GroupsListChoice::Assigned) << true << QStringList{"GROUP B", "1 | 101a  Ann Adams"};
    }

    void groupsList()
    {
        QFETCH(int, grouping);
        QFETCH(bool, names);
        Fixture f;
        f.selections.groups.levels = {1};
        f.selections.groups.grouping = GroupsListChoice::Grouping(grouping);
        f.selections.groups.names = names;
        f.print(ReportKind::GroupsList);
        QTEST(f.body(), "lines");
        // Choosing level 1 alone tags the report [Senior Team].
        QVERIFY(f.printer.find(QStringLiteral("[Senior Team]")));
    }

    // Entries past the 26th of a level are true team groups AA, AB, .., listed after Z.
    void trueTeamGroupsPastZ()
    {
        Fixture f;
        // Only 101 to 103, 126 and 127 exist, yet 126 is group Z and 127 is group AA, so the
        // letter follows the sequence number and not how many entries come before it.
        f.addEntry(1, 27, QStringLiteral("Adams County"), {"Zed Last"});
        f.addEntry(1, 26, QStringLiteral("Adams County"), {"Yan Zee"});
        f.selections.groups.levels = {1};
        f.selections.groups.grouping = GroupsListChoice::TrueTeam;
        f.selections.groups.names = false;
        f.print(ReportKind::GroupsList);
        const QStringList lines = f.body();
        QCOMPARE(lines.mid(lines.size() - 4), (QStringList{"GROUP Z", "1 | 126a", "GROUP AA", "1 | 127a"}));
    }

    void groupsListTags()
    {
        Fixture f;
        // Choosing two levels makes the heading tag read Mixed Team Types; the first four texts on
        // the first page are the title, the two tags and the contest line, in that order.
        f.selections.groups.levels = {1, 4};
        f.selections.groups.grouping = GroupsListChoice::FullRandom;
        f.print(ReportKind::GroupsList);
        const QStringList texts = f.printer.pageTexts(1, 1);
        QCOMPARE(texts.mid(0, 4), (QStringList{" Groups List:", "[Mixed Team Types]", "[Full Random]",
                                               "Contest LS121026 [District Livestock]"}));
    }
};

// Runs under a core application: these tests create no widgets and only read the recording
// printer.
QTEST_GUILESS_MAIN(TestTeamReports)
#include "tst_teamreports.moc"
