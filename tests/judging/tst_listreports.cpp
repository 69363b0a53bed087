/*
 * Checks the list printouts: the class list, award list, score list, missing score list and
 * contest parameters. Each report is printed from one fixed contest into a recording printer.
 * Tests then compare either the recorder's whole dump with a golden text or single lines picked
 * out by page and y position. The fixture fills the contest with a regular class, a reasons class
 * and a keep/cull class, two entries, a set of scores and two awards. Its line helper turns a page
 * and a y into the texts recorded there, in reading order. All positions are whole multiples of
 * one seventy-fourth of the page height, so the tests are tied to that line grid.
 */
#include "judging/reports/reportkinds.h"
#include "judgingfixture.h"
#include "platform/printerrecorder.h"

#include <QtTest>

using namespace judging;
using platform::PrinterRecorder;

namespace {

// Builds the contest once per test, so each test can add its own records on top of the same base
// without affecting the others.
struct Fixture : judgingtest::ReportFixture
{
    Fixture()
    {
        // The contest record. Its key is reused by the missing score test to build a score key by
        // hand.
        add(core::Cont, contestKey,
            {{ContField::Location, QStringLiteral("Fairgrounds")}, {ContField::AssignedGroups, QStringLiteral("4")},
             {ContField::KeepCullAnimals, QStringLiteral("8")}, {ContField::CardClasses, QStringLiteral("3")}});
        // Class 1 is a placing class worth 50 points, with official result C and cut values 2, 3
        // and 1. The score list therefore shows placings such as A, B and G with scores below 50.
        addClass(1, QStringLiteral("Market Steers"), RegularClass, 50,
                 {{ClasField::OfficialResult, QStringLiteral("C")}, {ClasField::cut(1), QStringLiteral("2")},
                  {ClasField::cut(2), QStringLiteral("3")}, {ClasField::cut(3), QStringLiteral("1")}});
        addClass(2, QStringLiteral("Steer Reasons"), ReasonsClass);
        addClass(3, QStringLiteral("Keep Heifers"), KeepCullClass, 50, {{ClasField::OfficialResult, QStringLiteral("2467")}});
        // The first entry has three members and the second has one. The tests expect 101a to print
        // as Ann Adams and 101c as Cal Cole, so members get the letters a, b, c in the order
        // listed here.
        addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams", "Bob Baker", "Cal Cole"});
        addEntry(4, 1, QStringLiteral("Blaine County"), {"Eve Evans"});
        // Only 101a lacks a score in one class: it has classes 1 and 3 but not 2. Each of 101b,
        // 101c and 401a has all three classes, so the missing score list should hold exactly one
        // line.
        addScore(1, QStringLiteral("101a"), QStringLiteral("C"), 50);
        addScore(3, QStringLiteral("101a"), QStringLiteral("2467"), 50);
        addScore(1, QStringLiteral("101b"), QStringLiteral("A"), 47);
        addScore(2, QStringLiteral("101b"), QStringLiteral("44"), 44);
        addScore(3, QStringLiteral("101b"), QStringLiteral("2461"), 40);
        addScore(1, QStringLiteral("101c"), QStringLiteral("G"), 43);
        addScore(2, QStringLiteral("101c"), QStringLiteral("41"), 41);
        addScore(3, QStringLiteral("101c"), QStringLiteral("2468"), 45);
        addScore(1, QStringLiteral("401a"), QStringLiteral("B"), 49);
        addScore(2, QStringLiteral("401a"), QStringLiteral("45"), 45);
        addScore(3, QStringLiteral("401a"), QStringLiteral("2467"), 50);
        // Two awards: individual and team. The score list prints its award column from these.
        addAward(QStringLiteral("SI"), QStringLiteral("002"), QStringLiteral("Senior Individuals"),
                 QStringLiteral("001003"), QStringLiteral("002"));
        addAward(QStringLiteral("ST"), QStringLiteral("001"), QStringLiteral("Senior Teams"), QStringLiteral("ALL"),
                 QStringLiteral("002"), QStringLiteral("001"));
    }

    // The texts of a line of the last printout's page, left to right.
    QStringList line(int page, int y) const
    {
        // Holds pointers into printer.texts. They stay valid only while nothing is added to the
        // recorder during the call.
        QList<const PrinterRecorder::Text*> on;
        for (const auto& t : printer.texts)
            if (t.document == document() && t.page == page && t.y == y)
                on << &t;
        // Orders by x so the list reads left to right. std::sort is not stable, so two texts at
        // the same x may come back in either order.
        std::sort(on.begin(), on.end(), [](auto a, auto b) { return a->x < b->x; });
        QStringList texts;
        for (auto* t : on)
            texts << t->text;
        return texts;
    }
    int lineHeight() { return printer.pageHeight() / 74; }
};

} // namespace

class TestListReports : public QObject
{
    Q_OBJECT
private slots:
    // Class list, award list, score list, missing score list and parameters against the
    // golden text.
    void goldenPrintouts()
    {
        Fixture f;
        f.print(ReportKind::ClassList);
        f.print(ReportKind::AwardList);
        f.print(ReportKind::ScoreList);
        f.print(ReportKind::MissingScoreList);
        f.print(ReportKind::ContestParameters);
        // All five printouts together must leave the recorder's stray drawing count at zero,
        // before the dump is compared.
        QCOMPARE(f.printer.strayDrawings, 0);
        const QString actual = f.printer.dump();
        QCOMPARE(actual, testsupport::golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/listreports.txt"), actual));
    }

    void scoreListNamesTheMember()
    {
        Fixture f;
        f.print(ReportKind::ScoreList);
        // Takes the first text equal to 101c in the recorder. Only one report was printed, so that
        // is its row in the score list.
        const PrinterRecorder::Text* contestant = nullptr;
        for (const auto& t : f.printer.texts)
            if (t.text == QLatin1String("101c")) {
                contestant = &t;
                break;
            }
        QVERIFY(contestant);
        // The whole row, left to right, including the member name looked up from the entry. Any
        // extra or missing column on that y fails the comparison.
        QCOMPARE(f.line(1, contestant->y), (QStringList{"001", "ST", "101c", "Cal Cole", "G", "43"}));
    }

    // 101a has scores in classes 1 and 3 of three: one line, for class 2. A score record that
    // holds no entry (the contestant chosen on the scoring screen, nothing saved) is missing too.
    void missingScoresByClass_data()
    {
        QTest::addColumn<bool>("chosenNotSaved");
        QTest::newRow("no record") << false;
        QTest::newRow("record without an entry") << true;
    }
    void missingScoresByClass()
    {
        QFETCH(bool, chosenNotSaved);
        Fixture f;
        // Adds a bare score record for class 002, level ST, contestant 101a, with no fields. The
        // report must still count that class as missing for 101a.
        if (chosenNotSaved)
            f.add(core::Scor, ScoreKey(ClassKey(f.contestKey, QStringLiteral("002")), QStringLiteral("ST"),
                                       QStringLiteral("101a")));
        f.print(ReportKind::MissingScoreList);
        QStringList missing;
        for (int l = 4; l < 72; ++l)
            if (const QStringList texts = f.line(1, l * f.lineHeight()); !texts.isEmpty())
                missing << texts.join(QLatin1Char(' '));
        QCOMPARE(missing, QStringList{QStringLiteral("002 ST 101a Ann Adams")});
    }

    // The code line holds the contest key, not just its code.
    void parametersShowTheContestKey()
    {
        Fixture f;
        f.print(ReportKind::ContestParameters);
        QCOMPARE(f.line(1, 2 * f.lineHeight()), (QStringList{"Code:", "LS121026"}));
        QCOMPARE(f.line(1, 4 * f.lineHeight()), (QStringList{"Title:", "District Livestock"}));
    }

    // Rows stop above the legend at the foot of the page; the header, legend and footer come
    // again on the next page.
    void classListPageBreak()
    {
        Fixture f;
        // Adds 67 classes to the three in the fixture, making 70 rows, which is more than one page
        // holds.
        for (int c = 4; c <= 70; ++c)
            f.addClass(c, QStringLiteral("Class %1").arg(c));
        f.print(ReportKind::ClassList);
        QCOMPARE(f.printer.documents.last().pages, 2);
        const int legendTop = (74 - 10) * f.lineHeight();
        for (int page = 1; page <= 2; ++page) {
            const QStringList texts = f.printer.pageTexts(f.document(), page);
            QVERIFY(texts.contains(QStringLiteral("Contest LS121026 [District Livestock] Class List...")));
            QVERIFY(texts.contains(QStringLiteral("X) 4321")));
            // The footer must appear exactly once per page: repeated on the second page, but not
            // drawn twice on either.
            QCOMPARE(texts.filter(QStringLiteral("Marvolen 2006")).size(), 1);
        }
        for (const auto& t : f.printer.texts)
            if (t.x == 12 * (f.printer.pageWidth() / 80) && t.text.startsWith(QLatin1String("Class "))) // row titles
                QVERIFY2(t.y < legendTop, qPrintable(t.text));
        // 59 rows on the first page (lines 4 to 62), the other eleven on the second.
        QCOMPARE(f.line(2, 4 * f.lineHeight()).first(), QStringLiteral("060"));
    }
};

// A GUI-less main is enough here because the reports are drawn only into the recorder.
QTEST_GUILESS_MAIN(TestListReports)
#include "tst_listreports.moc"
