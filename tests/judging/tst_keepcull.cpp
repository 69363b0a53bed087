/*
 * Exercises the keep/cull scoring rules without any screen. It covers how a typed symbol names an
 * animal, how four typed symbols are accepted or refused, how a contestant's choices are scored
 * against an officials' table, and how an officials' table is checked before it is stored. The
 * table helper turns a short token string into a KeepCullTable, and the example string is the
 * officials' set most rows share. The storage tests build a contest with ContestFixture, call
 * SaveKeepCullOfficial, then read the Offi and Clas records and LoadKeepCullOfficial back, so a
 * save comes before any load or rescore.
 */
#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/keepcull.h"
#include "judgingfixture.h"

#include <QtTest>

using namespace judging;

// QFETCH on the two Outcome enum columns needs both types registered with the meta-type system.
Q_DECLARE_METATYPE(judging::KeepCullChoices::Outcome)
Q_DECLARE_METATYPE(judging::KeepCullCheck::Outcome)

namespace {

// One token per animal from animal 1: "K15" keep 15, "C10" cull 10, "K" keep without a value,
// "-" neither button; the ID is "Pen <i>".
KeepCullTable table(const QString& animals)
{
    KeepCullTable t;
    const QStringList tokens = animals.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Tokens past KeepCullAnimalCount are dropped, and boxes without a token stay a default
    // KeepCullEntry, so in the eight-token example animals 9 to 12 have no ID and no points.
    for (int i = 0; i < tokens.size() && i < KeepCullAnimalCount; ++i) {
        KeepCullEntry& e = t[std::size_t(i)];
        e.id = QStringLiteral("Pen %1").arg(i + 1);
        // Any token not starting with K, "-" included, leaves keep false.
        e.keep = tokens[i].startsWith(QLatin1Char('K'));
        // mid(1) drops the letter: "K15" gives "15" and a bare "K" gives an empty value, while "-"
        // is mapped to an empty value explicitly.
        e.points = tokens[i] == QLatin1String("-") ? QString() : tokens[i].mid(1);
    }
    return t;
}

// The officials of the worked example: keep 2, 4, 6, 7 with 15, 12, 12, 11, the culls below 11.
const QString example = QStringLiteral("C10 K15 C8 K12 C5 K12 K11 C3");

// Class 4 of the fixture's contest, with the class part of the key written as three digits.
const QString classKey = judgingtest::ContestFixture::contestKey + QStringLiteral("004");

} // namespace

class TestKeepCull : public QObject
{
    Q_OBJECT

private slots:
    void symbols_data();
    void symbols();
    void choices_data();
    void choices();
    void score_data();
    void score();
    void officialChecks_data();
    void officialChecks();
    void saveStoresAllThreeForms();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void classOtherThan50IsStoredWithWarning();
    void animalsOfContest_data();
    void animalsOfContest();
    void rescoreContest();
};

// Digits 1 to 9 name animals 1 to 9, and A to C name 10 to 12 in either case; 0, D and a blank
// name no animal and map to 0.
void TestKeepCull::symbols_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("animal");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("9") << "9" << 9;
    QTest::newRow("A") << "A" << 10;
    QTest::newRow("c") << "c" << 12;
    QTest::newRow("zero names no animal") << "0" << 0;
    QTest::newRow("D") << "D" << 0;
    QTest::newRow("blank") << " " << 0;
}

void TestKeepCull::symbols()
{
    QFETCH(QString, symbol);
    QFETCH(int, animal);
    QCOMPARE(KeepCullAnimalNumber(symbol.at(0)), animal);
    // The reverse mapping is checked only for real animals and yields the upper-case symbol, so
    // "c" comes back as "C".
    if (animal) QCOMPARE(QString(KeepCullSymbol(animal)), symbol.toUpper());
}

// Only exactly four symbols are judged: shorter or longer input is Ignored and stores nothing,
// while a refused four-symbol entry still returns its upper-cased text. Duplicates are found after
// case folding, so "aA12" names animal 10 twice.
void TestKeepCull::choices_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<KeepCullChoices::Outcome>("outcome");
    QTest::addColumn<QString>("stored");
    QTest::newRow("four animals") << "2467" << KeepCullChoices::Accepted << "2467";
    QTest::newRow("lower case stored upper") << "abc1" << KeepCullChoices::Accepted << "ABC1";
    QTest::newRow("empty") << "" << KeepCullChoices::Ignored << "";
    QTest::newRow("three") << "246" << KeepCullChoices::Ignored << "";
    QTest::newRow("five") << "24671" << KeepCullChoices::Ignored << "";
    QTest::newRow("zero refused") << "2460" << KeepCullChoices::InvalidCharacter << "2460";
    QTest::newRow("letter beyond C") << "24D7" << KeepCullChoices::InvalidCharacter << "24D7";
    QTest::newRow("duplicate") << "2442" << KeepCullChoices::Duplicate << "2442";
    QTest::newRow("duplicate across case") << "aA12" << KeepCullChoices::Duplicate << "AA12";
}

void TestKeepCull::choices()
{
    QFETCH(QString, typed);
    QFETCH(KeepCullChoices::Outcome, outcome);
    QFETCH(QString, stored);
    const KeepCullChoices c = CheckKeepCullChoices(typed);
    QCOMPARE(c.outcome, outcome);
    QCOMPARE(c.choices, stored);
}

// Every chosen animal adds its officials' points whether it was kept or culled, and order does not
// matter. A symbol past the eight filled animals resets the running sum: "2496" gives 15 + 12,
// then 0 at 9, then 12 for animal 6, so 12; a 9 at the end leaves 0.
void TestKeepCull::score_data()
{
    QTest::addColumn<QString>("officials");
    QTest::addColumn<QString>("choices");
    QTest::addColumn<int>("score");
    QTest::newRow("the kept four") << example << "2467" << 50;
    QTest::newRow("in any order") << example << "7642" << 50;
    QTest::newRow("a culled one") << example << "2461" << 15 + 12 + 12 + 10;
    QTest::newRow("beyond N first") << example << "9246" << 15 + 12 + 12;
    QTest::newRow("beyond N resets, later ones added") << example << "2496" << 12;
    QTest::newRow("beyond N last") << example << "2469" << 0;
    QTest::newRow("no officials") << "" << "2467" << 0;
    // With twelve filled animals, A, B and C are K12, K13 and K14, and animal 9 is K11: 12 + 13 +
    // 14 + 11 = 50.
    QTest::newRow("twelve animals") << "C1 C2 C3 C4 C5 C6 C7 C8 K11 K12 K13 K14" << "ABC9" << 50;
}

void TestKeepCull::score()
{
    QFETCH(QString, officials);
    QFETCH(QString, choices);
    QFETCH(int, score);
    QCOMPARE(ScoreKeepCull(choices, table(officials)), score);
}

// Keep points must add up to the class points, and every cull must stay below the smallest keep,
// both over the first 'animals' boxes only. A value that is not a whole number is reported before
// either, as the last row shows with a class of 60 that would otherwise fail the sum.
void TestKeepCull::officialChecks_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("animals");
    QTest::addColumn<int>("classPoints");
    QTest::addColumn<KeepCullCheck::Outcome>("outcome");
    QTest::addColumn<QString>("message");
    const QString sum = QStringLiteral("Sum of point values of 'Keep' animals does not equal class point value.");
    const QString cull = QStringLiteral("One or more Cull point values equals or exceeds minimum Keep point value.");
    QTest::newRow("valid") << example << 8 << 50 << KeepCullCheck::Accepted << "";
    QTest::newRow("cull equal to smallest keep") << "C11 K15 C8 K12 C5 K12 K11 C3" << 8 << 50
                                                 << KeepCullCheck::CullTooHigh << cull;
    QTest::newRow("cull above smallest keep") << "C10 K15 C8 K12 C14 K12 K11 C3" << 8 << 50
                                              << KeepCullCheck::CullTooHigh << cull;
    QTest::newRow("keeps short of the class") << example << 8 << 60 << KeepCullCheck::SumDiffers << sum;
    // The ninth box lies beyond the eight animals; if it were counted its K5 would make the sum
    // 55.
    QTest::newRow("keep beyond N not counted") << example + " K5" << 8 << 50 << KeepCullCheck::Accepted << "";
    QTest::newRow("cull beyond N not compared") << example + " C40" << 8 << 50 << KeepCullCheck::Accepted << "";
    // Animal 8 is a keep without a value, and the other keeps still add up to 15 + 12 + 12 + 11 =
    // 50.
    QTest::newRow("a keep without value is left out") << "C10 K15 C8 K12 C5 K12 K11 K" << 8 << 50
                                                        << KeepCullCheck::Accepted << "";
    QTest::newRow("an animal without a point value is no cull") << "- K15 C8 K12 C5 K12 K11 C3" << 8 << 50
                                                  << KeepCullCheck::Accepted << "";
    QTest::newRow("not a whole number") << "C10 K15 C8 K1x C5 K12 K11 C3" << 8 << 50
                                        << KeepCullCheck::NotWholeNumber << "'1x' is not a valid integer value";
    QTest::newRow("cull not a whole number, sum also wrong") << "C.5 K15 C8 K12 C5 K12 K11 C3" << 8 << 60
                                                             << KeepCullCheck::NotWholeNumber
                                                             << "'.5' is not a valid integer value";
}

void TestKeepCull::officialChecks()
{
    QFETCH(QString, boxes);
    QFETCH(int, animals);
    QFETCH(int, classPoints);
    QFETCH(KeepCullCheck::Outcome, outcome);
    QFETCH(QString, message);
    const KeepCullCheck c = CheckKeepCullOfficial(table(boxes), animals, classPoints);
    QCOMPARE(c.outcome, outcome);
    QCOMPARE(KeepCullCheckMessage(c), message);
}

// One accepted save writes the officials to the Offi record and the keep string plus a per-animal
// copy to the Clas record. The loaded table then scores as the example does, and not50 is cleared
// for a class worth 50.
void TestKeepCull::saveStoresAllThreeForms()
{
    judgingtest::ContestFixture f;
    f.addClass(4, QStringLiteral("Keep/Cull Gilts"), KeepCullClass, 50);
    bool not50 = true;
    QCOMPARE(SaveKeepCullOfficial(f.data, classKey, table(example), 8, &not50).outcome, KeepCullCheck::Accepted);
    QVERIFY(!not50);
    QVERIFY(f.data.FindRecord(core::Offi, classKey));
    QCOMPARE(f.data.ReadFieldInt(core::Offi, OffiField::ClassType), int(KeepCullClass));
    QCOMPARE(f.data.ReadField(core::Offi, OffiKeepCull::id(2)), QStringLiteral("Pen 2"));
    QCOMPARE(f.data.ReadField(core::Offi, OffiKeepCull::keep(2)), QStringLiteral("1"));
    QCOMPARE(f.data.ReadField(core::Offi, OffiKeepCull::keep(3)), QStringLiteral("0"));
    QCOMPARE(f.data.ReadField(core::Offi, OffiKeepCull::points(7)), QStringLiteral("11"));
    // Box 12 is written too, with keep "0", even though the contest uses eight animals.
    QCOMPARE(f.data.ReadField(core::Offi, OffiKeepCull::keep(12)), QStringLiteral("0"));
    QVERIFY(f.data.FindRecord(core::Clas, classKey));
    // The keep string lists the kept animals in box order: 2, 4, 6, 7.
    QCOMPARE(f.data.ReadField(core::Clas, ClasField::OfficialResult), QStringLiteral("2467"));
    QCOMPARE(f.data.ReadField(core::Clas, ClasKeepCull::id(1)), QStringLiteral("Pen 1"));
    QCOMPARE(f.data.ReadField(core::Clas, ClasKeepCull::keep(4)), QStringLiteral("1"));
    QCOMPARE(f.data.ReadField(core::Clas, ClasKeepCull::points(4)), QStringLiteral("12"));

    KeepCullTable back;
    QVERIFY(LoadKeepCullOfficial(f.data, classKey, back));
    QCOMPARE(KeepString(back), QStringLiteral("2467"));
    // 2461 scores 15 + 12 + 12 + 10 = 49 from the loaded table, as from the table it was saved
    // from.
    QCOMPARE(ScoreKeepCull(QStringLiteral("2461"), back), 49);
    KeepCullTable untouched = table(QStringLiteral("K1"));
    // Loading a class with no Offi record returns false and leaves the caller's table as it was.
    QVERIFY(!LoadKeepCullOfficial(f.data, judgingtest::ContestFixture::contestKey + "009", untouched));
    QCOMPARE(untouched[0].points, QStringLiteral("1"));
}

void TestKeepCull::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<KeepCullCheck::Outcome>("outcome");
    // Each row breaks one rule. K10 at animal 7 makes the keeps 49, C12 is above the smallest keep
    // of 11, and a trailing letter or a bare letter makes animal 8's value no whole number.
    QTest::newRow("sum") << "C10 K15 C8 K12 C5 K12 K10 C3" << KeepCullCheck::SumDiffers;
    QTest::newRow("cull") << "C12 K15 C8 K12 C5 K12 K11 C3" << KeepCullCheck::CullTooHigh;
    QTest::newRow("not a whole number") << "C10 K15 C8 K12 C5 K12 K11 C3x" << KeepCullCheck::NotWholeNumber;
    QTest::newRow("not a whole number after valid ones") << "C10 K15 C8 K12 C5 K12 K11 Cx" << KeepCullCheck::NotWholeNumber;
}

// A refused save leaves the stored officials, the keep string and the copy as they were.
void TestKeepCull::refusedSaveWritesNothing()
{
    QFETCH(QString, boxes);
    QFETCH(KeepCullCheck::Outcome, outcome);
    judgingtest::ContestFixture f;
    f.addClass(4, QStringLiteral("Keep/Cull Gilts"), KeepCullClass, 50);
    // Stores a first, valid table (keeps 20 + 10 + 10 + 10 = 50, cull 5) so that the refused save
    // has something it must not overwrite.
    QCOMPARE(SaveKeepCullOfficial(f.data, classKey, table(QStringLiteral("K20 K10 K10 K10 C5")), 8).outcome,
             KeepCullCheck::Accepted);
    QCOMPARE(SaveKeepCullOfficial(f.data, classKey, table(boxes), 8).outcome, outcome);
    QVERIFY(f.data.FindRecord(core::Clas, classKey));
    QCOMPARE(f.data.ReadField(core::Clas, ClasField::OfficialResult), QStringLiteral("1234"));
    QCOMPARE(f.data.ReadField(core::Clas, ClasKeepCull::points(1)), QStringLiteral("20"));
    // Animal 8 had no token in the first table, so its copy is empty.
    QCOMPARE(f.data.ReadField(core::Clas, ClasKeepCull::points(8)), QString());
    KeepCullTable back;
    QVERIFY(LoadKeepCullOfficial(f.data, classKey, back));
    QCOMPARE(back[0].points, QStringLiteral("20"));
    QCOMPARE(back[7].points, QString());
    QCOMPARE(back[1].keep, true);

    // A class without officials gets no record from a refused save.
    f.addClass(5, QStringLiteral("Keep/Cull Ewes"), KeepCullClass, 50);
    const QString other = judgingtest::ContestFixture::contestKey + "005";
    QCOMPARE(SaveKeepCullOfficial(f.data, other, table(boxes), 8).outcome, outcome);
    QVERIFY(!f.data.FindRecord(core::Offi, other));
}

// A class worth 60 is accepted when the keeps add up to 60 (20 + 15 + 15 + 10) and the culls stay
// below 10. The save still sets not50, and KeepCullNot50Message gives the warning text.
void TestKeepCull::classOtherThan50IsStoredWithWarning()
{
    judgingtest::ContestFixture f;
    f.addClass(4, QStringLiteral("Keep/Cull Gilts"), KeepCullClass, 60);
    bool not50 = false;
    const KeepCullCheck c =
        SaveKeepCullOfficial(f.data, classKey, table(QStringLiteral("C9 K20 C8 K15 C5 K15 K10 C3")), 8, &not50);
    QCOMPARE(c.outcome, KeepCullCheck::Accepted);
    QVERIFY(not50);
    QCOMPARE(KeepCullNot50Message(), QStringLiteral("'Keep' Animal totals do not equal 50 points.  Please make adjustments."));
    QVERIFY(f.data.FindRecord(core::Clas, classKey));
    QCOMPARE(f.data.ReadField(core::Clas, ClasField::OfficialResult), QStringLiteral("2467"));
    KeepCullTable back;
    QVERIFY(LoadKeepCullOfficial(f.data, classKey, back));
    // 7642 scores all four keeps: 60.
    QCOMPARE(ScoreKeepCull(QStringLiteral("7642"), back), 60);
}

// The contest's animal count falls back to 8 when unset, is capped at the 12 boxes and is raised
// from zero to 1.
void TestKeepCull::animalsOfContest_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("animals");
    QTest::newRow("not set") << "" << 8;
    QTest::newRow("three") << "3" << 3;
    QTest::newRow("twelve") << "12" << 12;
    QTest::newRow("more than the boxes") << "15" << 12;
    QTest::newRow("zero") << "0" << 1;
}

void TestKeepCull::animalsOfContest()
{
    QFETCH(QString, field);
    QFETCH(int, animals);
    judgingtest::ContestFixture f;
    f.add(core::Cont, f.contestKey, {{ContField::KeepCullAnimals, field}});
    QCOMPARE(KeepCullAnimals(f.data, f.contestKey), animals);
}

// Rescoring rewrites stored scores only in keep/cull classes, and only from entries of four
// symbols. Class 1 keeps its 44, and the empty and two-symbol entries keep their old scores. Class
// 5, which has no officials, scores 0 for 2467.
void TestKeepCull::rescoreContest()
{
    judgingtest::ContestFixture f;
    f.addClass(1, QStringLiteral("Market Hogs"), RegularClass, 50, {{ClasField::OfficialResult, "A"}});
    f.addClass(4, QStringLiteral("Keep/Cull Gilts"), KeepCullClass, 50);
    f.addClass(5, QStringLiteral("Keep/Cull Ewes (no officials)"), KeepCullClass, 50);
    QCOMPARE(SaveKeepCullOfficial(f.data, classKey, table(example), 8).outcome, KeepCullCheck::Accepted);
    f.addScore(1, "101a", "B", 44);
    f.addScore(4, "101a", "2467", 0);
    f.addScore(4, "101b", "2461", 0);
    f.addScore(4, "101c", "", 7);      // abandoned: no choices stored
    f.addScore(4, "101d", "24", 9);    // not four symbols
    f.addScore(5, "101a", "2467", 30); // officials of class 004 must not reach it
    // The expected 3 equals the number of records whose score changes below: 101a and 101b of
    // class 4, and 101a of class 5.
    QCOMPARE(RescoreKeepCullClasses(f.data, f.contestKey), 3);
    const auto score = [&](int cls, const QString& who) {
        const QString n = ClassNumber(cls);
        return f.data.FindRecord(core::Scor, ScoreKey(ClassKey(f.contestKey, n), "ST", who))
                   ? f.data.ReadField(core::Scor, ScorField::Score)
                   : QStringLiteral("<none>");
    };
    QCOMPARE(score(4, "101a"), QStringLiteral("50"));
    QCOMPARE(score(4, "101b"), QStringLiteral("49"));
    QCOMPARE(score(4, "101c"), QStringLiteral("7"));
    QCOMPARE(score(4, "101d"), QStringLiteral("9"));
    QCOMPARE(score(5, "101a"), QStringLiteral("0"));
    QCOMPARE(score(1, "101a"), QStringLiteral("44"));
}

// Runs the tests without widgets, as none of them opens a screen.
QTEST_GUILESS_MAIN(TestKeepCull)
#include "tst_keepcull.moc"
