/*
 * Checks that ExplainPlacing breaks a placing score into the inverted pairs of animals behind it
 * and renders them as text. agreesWithPlacingScore runs every entry letter against every official
 * letter and recounts the pairs by hand, so the explanation's score, penalty and cut ranges must
 * agree with ScorePlacing. text compares whole rendered explanations, including entries that are
 * not placings. storedPlacing starts a program and goes through ExplainStoredPlacing, which takes
 * the cuts and point value from the class record.
 */
#include "core/datamaster.h"
#include "core/program.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/placingexplanation.h"
#include "testenv.h"

#include <QtTest>

using namespace judging;

class TestPlacingExplanation : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithPlacingScore_data();
    void agreesWithPlacingScore();
    void text_data();
    void text();
    void storedPlacing();
};

// Each row gives three cuts and the class points; together the rows cover all cuts zero, each cut
// alone, rising and falling cuts, a penalty that passes the class points, and class points other
// than 50.
void TestPlacingExplanation::agreesWithPlacingScore_data()
{
    QTest::addColumn<int>("cut1");
    QTest::addColumn<int>("cut2");
    QTest::addColumn<int>("cut3");
    QTest::addColumn<int>("classMax");
    QTest::newRow("0, 0, 0") << 0 << 0 << 0 << 50;
    QTest::newRow("2, 3, 1") << 2 << 3 << 1 << 50;
    QTest::newRow("1, 2, 3") << 1 << 2 << 3 << 50;
    QTest::newRow("3, 2, 1") << 3 << 2 << 1 << 50;
    QTest::newRow("1, 0, 0") << 1 << 0 << 0 << 50;
    QTest::newRow("0, 1, 0") << 0 << 1 << 0 << 50;
    QTest::newRow("0, 0, 1") << 0 << 0 << 1 << 50;
    QTest::newRow("5, 5, 5") << 5 << 5 << 5 << 50;
    QTest::newRow("4, 7, 4") << 4 << 7 << 4 << 50;
    QTest::newRow("0, 8, 7") << 0 << 8 << 7 << 50;
    QTest::newRow("15, 0, 0") << 15 << 0 << 0 << 50;
    QTest::newRow("0, 0, 15") << 0 << 0 << 15 << 50;
    // Up to 60 taken from 50: the score stops at 0.
    QTest::newRow("0, 15, 0") << 0 << 15 << 0 << 50;
    QTest::newRow("2, 3, 1 of 10") << 2 << 3 << 1 << 10;
    QTest::newRow("5, 5, 5 of 100") << 5 << 5 << 5 << 100;
}

// Every entry letter against every official letter: the pairs, counted and costed on their own,
// give the score the placing score gives.
void TestPlacingExplanation::agreesWithPlacingScore()
{
    QFETCH(int, cut1);
    QFETCH(int, cut2);
    QFETCH(int, cut3);
    QFETCH(int, classMax);
    // Cut k is paid for crossing the gap between official places k and k+1, so an inverted pair
    // costs every cut between the two animals' official places.
    const Cuts cuts{cut1, cut2, cut3};
    // Both letters run through every placing letter, so the cases where entry equals official,
    // with no inverted pair, are checked too.
    for (int o = 1; o <= PlacingCount; ++o)
        for (int e = 1; e <= PlacingCount; ++e) {
            const QString official = PlacingLetter(o);
            const QString entry = PlacingLetter(e);
            // The message names the failing pair, such as "G against C", in the QVERIFY2 output.
            const QByteArray where = (entry + QStringLiteral(" against ") + official).toLatin1();
            const PlacingScore scored = ScorePlacing(entry, official, RegularClass, classMax, cuts);
            const PlacingExplanation x = ExplainPlacing(entry, official, classMax, cuts);
            QVERIFY2(x.kind == PlacingExplanation::Placing, where.constData());
            QVERIFY2(x.score == scored.score, where.constData());
            // The score is class points minus penalty, clamped at 0: with cuts 0, 15, 0 and a
            // fully reversed entry the penalty is 60 and the score 0, not -10.
            QVERIFY2(std::max(0, classMax - x.penalty) == scored.score, where.constData());

            // Independent recount: animals a and b are inverted when the entry places a before b
            // and the official places b before a. Only one order of each pair meets this, so each
            // pair counts once; entry G 2134 against official C 1324 gives 2 before 1 and 2 before
            // 3, two pairs.
            const QString mine = PlacingOrder(e);
            const QString theirs = PlacingOrder(o);
            int inverted = 0;
            for (QChar a : QStringLiteral("1234"))
                for (QChar b : QStringLiteral("1234"))
                    if (mine.indexOf(a) < mine.indexOf(b) && theirs.indexOf(a) > theirs.indexOf(b))
                        ++inverted;
            QVERIFY2(int(x.pairs.size()) == inverted, where.constData());
            int costs = 0;
            for (const InvertedPair& p : x.pairs) {
                // Animals are numbered 1 to 4, so '0' plus the number gives the digit used in the
                // order strings.
                const QChar over = QChar(u'0' + p.placedOver);
                const QChar under = QChar(u'0' + p.placedUnder);
                QVERIFY2(mine.indexOf(over) < mine.indexOf(under), where.constData());
                QVERIFY2(theirs.indexOf(under) < theirs.indexOf(over), where.constData());
                // The range runs from just below the lower animal's official place up to the upper
                // animal's: in official 1324, pair 2 over 1 has animal 1 at index 0 and animal 2
                // at index 2, so cuts 1 to 2.
                QVERIFY2(p.firstCut == theirs.indexOf(under) + 1 && p.lastCut == theirs.indexOf(over),
                         where.constData());
                costs += p.cost;
            }
            // The summed costs must equal the penalty, so no pair is left out or priced twice.
            QVERIFY2(costs == x.penalty, where.constData());
            // In the below-0 case the last line reads "= -10, never below 0", which still ends in
            // " 0".
            QVERIFY2(x.lines().constLast().endsWith(QLatin1Char(' ') + QString::number(scored.score)),
                     where.constData());
        }
}

// Rows give entry and official letters, the cuts and the whole expected text at 50 points; pairs
// are listed in the entry's order, by the upper animal and then the lower one.
void TestPlacingExplanation::text_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("official");
    QTest::addColumn<int>("cut1");
    QTest::addColumn<int>("cut2");
    QTest::addColumn<int>("cut3");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two pairs") << "G" << "C" << 2 << 3 << 1
                               << "Official C 1324, entry G 2134, cuts 2, 3, 1\n"
                                  "2 over 1 (official 1 over 2): cuts 1-2 = 2 + 3 = 5\n"
                                  "2 over 3 (official 3 over 2): cut 2 = 3\n"
                                  "Score 50 - 8 = 42";
    // A lower-case entry letter is shown as the capital.
    QTest::newRow("equal to official") << "a" << "A" << 2 << 3 << 1
                                       << "Official A 1234, entry A 1234, cuts 2, 3, 1\n"
                                          "No two animals in the wrong order.\n"
                                          "Score 50 - 0 = 50";
    // A pair whose cut is 0 is still listed, priced at 0.
    QTest::newRow("all cuts 0") << "B" << "A" << 0 << 0 << 0
                                << "Official A 1234, entry B 1243, cuts 0, 0, 0\n"
                                   "4 over 3 (official 3 over 4): cut 3 = 0\n"
                                   "Score 50 - 0 = 50";
    // The six pairs cost 0 + 15 + 15 + 15 + 15 + 0 = 60.
    QTest::newRow("below 0") << "X" << "A" << 0 << 15 << 0
                             << "Official A 1234, entry X 4321, cuts 0, 15, 0\n"
                                "4 over 3 (official 3 over 4): cut 3 = 0\n"
                                "4 over 2 (official 2 over 4): cuts 2-3 = 15 + 0 = 15\n"
                                "4 over 1 (official 1 over 4): cuts 1-3 = 0 + 15 + 0 = 15\n"
                                "3 over 2 (official 2 over 3): cut 2 = 15\n"
                                "3 over 1 (official 1 over 3): cuts 1-2 = 0 + 15 = 15\n"
                                "2 over 1 (official 1 over 2): cut 1 = 0\n"
                                "Score 50 - 60 = -10, never below 0";
    // An empty official gives a two-line note and no score line.
    QTest::newRow("no official") << "C" << "" << 2 << 3 << 1
                                 << "Entry C: the class has no official placing yet;\n"
                                    "it is scored when the official placing is saved.";
    QTest::newRow("zero") << "0" << "A" << 2 << 3 << 1 << "Entry 0 scores 0.";
    QTest::newRow("not a placing") << "Y" << "A" << 2 << 3 << 1 << "Entry Y is not a placing letter.";
    // Entries that are not placing letters get one line each; an empty entry gives no text at all.
    QTest::newRow("empty") << "" << "A" << 2 << 3 << 1 << "";
}

void TestPlacingExplanation::text()
{
    QFETCH(QString, entry);
    QFETCH(QString, official);
    QFETCH(int, cut1);
    QFETCH(int, cut2);
    QFETCH(int, cut3);
    QFETCH(QString, expected);
    QCOMPARE(ExplainPlacing(entry, official, 50, Cuts{cut1, cut2, cut3}).text(), expected);
}

// The stored entry read with its class: the class record's cuts and point value count, and
// only regular classes are explained.
void TestPlacingExplanation::storedPlacing()
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    program.RunStartupSequence();
    core::DataMaster& data = program.data();
    const QString contest = QStringLiteral("LS121026");
    // Writes one class record with point value 60 and cuts 2, 3, 1; Type and TypeCopy both get the
    // type.
    auto addClass = [&](const QString& number, const QString& type, const QString& official) {
        data.AddRecord(core::Clas, ClassKey(contest, number));
        data.WriteField(core::Clas, ClasField::Number, number);
        data.WriteField(core::Clas, ClasField::PointValue, QStringLiteral("60"));
        data.WriteField(core::Clas, ClasField::Type, type);
        data.WriteField(core::Clas, ClasField::TypeCopy, type);
        data.WriteField(core::Clas, ClasField::OfficialResult, official);
        data.WriteField(core::Clas, ClasField::cut(1), QStringLiteral("2"));
        data.WriteField(core::Clas, ClasField::cut(2), QStringLiteral("3"));
        data.WriteField(core::Clas, ClasField::cut(3), QStringLiteral("1"));
    };
    // Every score uses level ST and contestant 101a, so records differ only by class key; the key
    // is returned for ExplainStoredPlacing.
    auto addScore = [&](const QString& number, const QString& entry) {
        const QString key = ScoreKey(ClassKey(contest, number), QStringLiteral("ST"), QStringLiteral("101a"));
        data.AddRecord(core::Scor, key);
        data.WriteField(core::Scor, ScorField::Entry, entry);
        return key;
    };
    addClass(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("C"));
    addClass(QStringLiteral("002"), QStringLiteral("2"), QString());
    // The same two pairs as the "two pairs" text row, penalty 8, now taken from the record's 60
    // points: 60 - 8 = 52.
    const PlacingExplanation placed = ExplainStoredPlacing(data, addScore(QStringLiteral("001"), QStringLiteral("G")));
    QCOMPARE(placed.kind, PlacingExplanation::Placing);
    QCOMPARE(placed.score, 52);
    QCOMPARE(placed.lines().constLast(), QStringLiteral("Score 60 - 8 = 52"));
    // Class 002 is of type 2 and class 003 has no class record; both explain as Nothing.
    QCOMPARE(ExplainStoredPlacing(data, addScore(QStringLiteral("002"), QStringLiteral("45"))).kind,
             PlacingExplanation::Nothing);
    QCOMPARE(ExplainStoredPlacing(data, addScore(QStringLiteral("003"), QStringLiteral("A"))).kind,
             PlacingExplanation::Nothing);
}

QTEST_GUILESS_MAIN(TestPlacingExplanation)
#include "tst_placingexplanation.moc"
