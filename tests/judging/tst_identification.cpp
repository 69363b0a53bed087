/*
 * Tests the identification scoring of wool fleece and meat cut classes. It checks where each
 * answer value sits in the official, class and score records, how one row of answers is scored
 * against the official row, and which typed meat codes are accepted. It also checks how official
 * answers are saved, loaded and used to rescore stored sheets. The pure scoring cases build rows
 * from short strings with row() and compare points. The storage cases build a contest in a
 * judgingtest::ContestFixture, write through its data master and read fields back by number. As
 * the data rows label them, type numbers 5 to 8 are the collegiate wool, 4H wool, compact meats
 * and ARN meats layouts.
 */
#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/identification.h"
#include "judging/identifiers.h"
#include "judgingfixture.h"

#include <QtTest>

#include <set>

using namespace judging;

namespace {

using Row = std::array<QString, MaxIdentColumns>;

// Values separated by blanks, "-" for an empty one.
Row row(const QString& values)
{
    Row r;
    // SkipEmptyParts lets several blanks separate values without making empty columns, so "-" is
    // the only way to leave a column empty between filled ones.
    const QStringList parts = values.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Columns past the last word stay default-constructed empty strings, and words beyond
    // MaxIdentColumns are ignored.
    for (int i = 0; i < parts.size() && i < MaxIdentColumns; ++i)
        r[std::size_t(i)] = parts[i] == QLatin1String("-") ? QString() : parts[i];
    return r;
}

// The contest key followed by the three-digit class number; the tests that add class 5 use it to
// reach that class's official, class and score records.
const QString classKey = judgingtest::ContestFixture::contestKey + QStringLiteral("005");

} // namespace

// Each slot with a _data companion runs once per row of that table through QtTest's data-driven
// testing.
class TestIdentification : public QObject
{
    Q_OBJECT

private slots:
    void fieldMaps_data();
    void fieldMaps();
    void collegiateFleece_data();
    void collegiateFleece();
    void collegiateBadYieldStopsScoring();
    void fhFleece_data();
    void fhFleece();
    void meatsCut_data();
    void meatsCut();
    void codeChecks_data();
    void codeChecks();
    void codeTables();
    void officialsLoadClassCopyThenRecord_data();
    void officialsLoadClassCopyThenRecord();
    void classWithoutAnswersHasNone();
    void saveWritesRecordAndClassCopy();
    void meatsAnswersRoundTripAndRescore();
};

// Each row gives a type, a 1-based item and a 0-based column, with the expected field numbers in
// the official record, the class record and the score record. A score field of -1 marks the wool
// types.
void TestIdentification::fieldMaps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("offi");
    QTest::addColumn<int>("clas");
    QTest::addColumn<int>("scor");
    QTest::newRow("collegiate first") << 5 << 1 << 0 << 2 << 10 << -1;
    // Collegiate has 15 fleeces of 5 columns, which fill official fields 2 to 76 (2 + 14*5 + 4 =
    // 76). Each class-copy field sits 8 higher, so the last is 84.
    QTest::newRow("collegiate last") << 5 << 15 << 4 << 76 << 84 << -1;
    QTest::newRow("4H first") << 6 << 1 << 0 << 2 << 10 << -1;
    // 4H has 20 fleeces of 3 columns, so the last yield is field 2 + 19*3 + 2 = 61.
    QTest::newRow("4H last yield") << 6 << 20 << 2 << 61 << 69 << -1;
    QTest::newRow("compact first") << 7 << 1 << 0 << 2 << 10 << 7;
    // Compact has 30 cuts of 3 columns: official fields run from 2 to 91 and score fields from 7
    // to 96.
    QTest::newRow("compact last") << 7 << 30 << 2 << 91 << 99 << 96;
    QTest::newRow("ARN retail 30") << 8 << 30 << 2 << 91 << 99 << 154;
    // ARN keeps the compact official layout for its first three columns, so retail 30 shares field
    // 91 with compact. Type of cut and cookery follow from field 92 up to cookery 30 at 151. Its
    // score fields are laid out differently, with type of cut 1 at 10 and retail 30 at 154.
    QTest::newRow("ARN type of cut 1") << 8 << 1 << 3 << 92 << 100 << 10;
    QTest::newRow("ARN cookery 30") << 8 << 30 << 4 << 151 << 159 << 156;
}

void TestIdentification::fieldMaps()
{
    QFETCH(int, type);
    QFETCH(int, item);
    QFETCH(int, column);
    QFETCH(int, offi);
    QFETCH(int, clas);
    QFETCH(int, scor);
    QCOMPARE(IdentOffiField(type, item, column), offi);
    QCOMPARE(IdentClasField(type, item, column), clas);
    QCOMPARE(IdentScorField(type, item, column), scor);
    // No two values of a type share a field, and the class copy stays clear of the colour.
    std::set<int> offiFields;
    std::set<int> clasFields;
    // Walks every item and column of the type. insert().second is false for a field already seen,
    // so any overlap between two values fails the test.
    for (int i = 1; i <= IdentItemCount(type); ++i)
        for (int c = 0; c < IdentColumnCount(type); ++c) {
            QVERIFY(offiFields.insert(IdentOffiField(type, i, c)).second);
            QVERIFY(clasFields.insert(IdentClasField(type, i, c)).second);
        }
    // The lowest fields pin where each layout starts. The highest class-copy field must stay below
    // ClasField::Color so the copy never reaches it.
    QVERIFY(*offiFields.begin() == 2 && *clasFields.begin() == 10);
    QVERIFY(*clasFields.rbegin() < ClasField::Color);
}

void TestIdentification::collegiateFleece_data()
{
    // grade length yield purity character
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("points");
    // Each deviation costs a fixed amount from 20. Grade and length cost 2 per step, and three
    // steps or no grade cost 6. Yield costs nothing within 4, then 2, 4 or 6 at 5, 7 and 9 away. A
    // wrong or missing purity costs 2, and character costs 1 per step.
    QTest::newRow("exact") << "3 1 60 1 2" << "3 1 60 1 2" << 20;
    QTest::newRow("grade one away") << "3 1 60 1 2" << "4 1 60 1 2" << 18;
    QTest::newRow("grade two away") << "3 1 60 1 2" << "5 1 60 1 2" << 16;
    QTest::newRow("grade three away") << "3 1 60 1 2" << "6 1 60 1 2" << 14;
    QTest::newRow("no grade") << "3 1 60 1 2" << "0 1 60 1 2" << 14;
    QTest::newRow("length one away") << "3 1 60 1 2" << "3 2 60 1 2" << 18;
    QTest::newRow("length two away") << "3 1 60 1 2" << "3 3 60 1 2" << 16;
    QTest::newRow("yield 4 away") << "3 1 60 1 2" << "3 1 64 1 2" << 20;
    QTest::newRow("yield 5 away") << "3 1 60 1 2" << "3 1 55 1 2" << 18;
    QTest::newRow("yield 7 away") << "3 1 60 1 2" << "3 1 67 1 2" << 16;
    QTest::newRow("yield 9 away") << "3 1 60 1 2" << "3 1 51 1 2" << 14;
    // Official 2 against -1 is only 3 apart, yet it loses the full 6, so -1 is not compared as a
    // distance.
    QTest::newRow("yield out of range") << "3 1 2 1 2" << "3 1 -1 1 2" << 14;
    // An empty yield counts as 0, which is 3 from the official 3 and so costs nothing.
    QTest::newRow("yield empty is 0") << "3 1 3 1 2" << "3 1 - 1 2" << 20;
    QTest::newRow("purity wrong") << "3 1 60 1 2" << "3 1 60 2 2" << 18;
    QTest::newRow("purity none") << "3 1 60 1 2" << "3 1 60 0 2" << 18;
    QTest::newRow("character one away") << "3 1 60 1 2" << "3 1 60 1 3" << 19;
    QTest::newRow("character two away") << "3 1 60 1 1" << "3 1 60 1 3" << 18;
    // A row with nothing marked scores 0.
    QTest::newRow("nothing marked") << "3 1 60 1 2" << "0 0 - 0 0" << 0;
}

void TestIdentification::collegiateFleece()
{
    QFETCH(QString, official);
    QFETCH(QString, answer);
    QFETCH(int, points);
    QCOMPARE(CollegiateFleeceScore(row(official), row(answer)), points);
}

void TestIdentification::collegiateBadYieldStopsScoring()
{
    IdentGrid officials;
    IdentGrid answers;
    // Every fleece is answered exactly, so the sheet reaches IdentificationTotal with ok set.
    for (int i = 0; i < CollegiateFleeces; ++i) {
        officials[std::size_t(i)] = row(QStringLiteral("3 1 60 1 2"));
        answers[std::size_t(i)] = row(QStringLiteral("3 1 60 1 2"));
    }
    CollegiateScore all = ScoreCollegiateWool(officials, answers);
    QVERIFY(all.ok);
    QCOMPARE(all.total, IdentificationTotal);
    // A yield that is not a number on fleece 8 makes the whole sheet fail: ok turns false and
    // badYield carries the offending text.
    answers[7][WoolYield] = QStringLiteral("6O");
    all = ScoreCollegiateWool(officials, answers);
    QVERIFY(!all.ok);
    QCOMPARE(all.badYield, QStringLiteral("6O"));
}

void TestIdentification::fhFleece_data()
{
    // official: grade length yield; contestant: grade length percent
    QTest::addColumn<QString>("official");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("boxes"); // grade, length, yield score boxes ("." = left alone), total
    // Each box is worth 5. Grade gives 5 exact, 2 one step off and 0 two off. Length gives 5 only
    // when exact. Yield gives 5 exact, 2 at 6 away and 0 at 8 away. The part's example row adds up
    // to 2 + 0 + 2 = 4.
    QTest::newRow("exact") << "2 1 55" << 2 << 1 << "55" << "5 5 5 15";
    QTest::newRow("part's example") << "2 1 55" << 3 << 2 << "61" << "2 0 2 4";
    QTest::newRow("grade two away") << "2 1 55" << 4 << 1 << "51" << "0 5 5 10";
    QTest::newRow("yield 8 away") << "2 1 55" << 2 << 1 << "63" << "5 5 0 10";
    // A grade of 0 or an empty percent leaves that box alone (-1), which adds nothing to the
    // total. A length of 0 is scored as a wrong length instead.
    QTest::newRow("no grade marked") << "2 1 55" << 0 << 1 << "55" << ". 5 5 10";
    QTest::newRow("no length marked") << "2 1 55" << 2 << 0 << "55" << "5 0 5 10";
    QTest::newRow("percent empty") << "2 1 55" << 2 << 1 << "" << "5 5 . 10";
    // An empty official yield leaves the yield box alone, while an official yield that is not a
    // number scores that box 0.
    QTest::newRow("official yield empty") << "2 1 -" << 2 << 1 << "55" << "5 5 . 10";
    QTest::newRow("official yield not a number") << "2 1 5x" << 2 << 1 << "55" << "5 5 0 10";
}

void TestIdentification::fhFleece()
{
    QFETCH(QString, official);
    QFETCH(int, grade);
    QFETCH(int, length);
    QFETCH(QString, percent);
    QFETCH(QString, boxes);
    const FHFleeceScore s = ScoreFHFleece(row(official), grade, length, percent);
    // Shows the negative value of a box left alone as ".", so the four numbers compare as one
    // string.
    auto shown = [](int v) { return v < 0 ? QStringLiteral(".") : QString::number(v); };
    QCOMPARE(QStringList({shown(s.grade), shown(s.length), shown(s.yield), QString::number(s.total)}).join(u' '), boxes);
}

void TestIdentification::meatsCut_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("shownRed"); // any answer differs with case counting
    // Scoring ignores letter case, while MeatsCodeDiffers compares exactly, so a case-only
    // difference scores full marks yet still shows red.
    QTest::newRow("case ignored, shown red") << 7 << "B a 05" << "b A 05" << 10 << true;
    QTest::newRow("compact all wrong") << 7 << "B a 05" << "L b 06" << 0 << true;
    // Retail alone is worth 5 of the 10 points of a compact cut.
    QTest::newRow("compact retail only") << 7 << "B a 05" << "P c 05" << 5 << true;
    // An empty official matched by an empty answer counts as right in every column, for 10. An
    // empty answer against a code scores nothing.
    QTest::newRow("both empty score full") << 7 << "- - -" << "- - -" << 10 << false;
    QTest::newRow("empty answer against a code") << 7 << "B a 05" << "- - -" << 0 << true;
    QTest::newRow("ARN exact") << 8 << "B C 35 B A" << "B C 35 B A" << 10 << false;
    QTest::newRow("ARN primal case") << 8 << "B C 35 B A" << "B c 35 B A" << 10 << true;
    // On an ARN cut, retail and cookery wrong together cost 5 of the 10.
    QTest::newRow("ARN retail and cookery wrong") << 8 << "B C 35 B A" << "B C 34 B D" << 5 << true;
    QTest::newRow("ARN both empty") << 8 << "- - - - -" << "- - - - -" << 10 << false;
}

void TestIdentification::meatsCut()
{
    QFETCH(int, type);
    QFETCH(QString, official);
    QFETCH(QString, answer);
    QFETCH(int, points);
    const Row o = row(official);
    const Row a = row(answer);
    QCOMPARE(MeatsCutScore(type, o, a), points);
    bool red = false;
    // A cut shows red if any of the type's own columns differs; MeatsCodeDiffers takes the answer
    // first and the official second.
    for (int c = 0; c < IdentColumnCount(type); ++c) red = red || MeatsCodeDiffers(a[std::size_t(c)], o[std::size_t(c)]);
    QFETCH(bool, shownRed);
    QCOMPARE(red, shownRed);
    // A whole sheet of such cuts.
    IdentGrid officials;
    IdentGrid answers;
    // Filling all cuts with the same row must give 30 times one cut's points, which ties
    // ScoreMeats to MeatsCutScore.
    officials.fill(o);
    answers.fill(a);
    QCOMPARE(ScoreMeats(type, officials, answers), 30 * points);
}

void TestIdentification::codeChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    // stored is the normalised code that CheckMeatsCode writes back. Species becomes upper case,
    // primal lower case, and type of cut and cookery upper case. Retail must be two digits from 01
    // up to 71 for compact or 89 for ARN. Primal letters run to n for compact and to q for ARN.
    QTest::newRow("species lower") << 7 << 0 << "b" << "B";
    QTest::newRow("species other") << 7 << 0 << "X" << "";
    QTest::newRow("species two") << 8 << 0 << "BL" << "";
    QTest::newRow("compact primal upper") << 7 << 1 << "N" << "n";
    QTest::newRow("compact primal past n") << 7 << 1 << "o" << "";
    QTest::newRow("ARN primal q") << 8 << 1 << "Q" << "q";
    QTest::newRow("ARN primal past q") << 8 << 1 << "r" << "";
    QTest::newRow("compact retail 71") << 7 << 2 << "71" << "71";
    QTest::newRow("compact retail 72") << 7 << 2 << "72" << "";
    QTest::newRow("ARN retail 89") << 8 << 2 << "89" << "89";
    QTest::newRow("ARN retail 90") << 8 << 2 << "90" << "";
    QTest::newRow("retail 00") << 8 << 2 << "00" << "";
    QTest::newRow("retail one digit") << 7 << 2 << "5" << "";
    QTest::newRow("retail not digits") << 7 << 2 << "5a" << "";
    QTest::newRow("type of cut d") << 8 << 3 << "d" << "D";
    QTest::newRow("type of cut E") << 8 << 3 << "E" << "";
    QTest::newRow("cookery D typed as its button writes it") << 8 << 4 << "d" << "D";
    QTest::newRow("cookery E") << 8 << 4 << "E" << "";
}

void TestIdentification::codeChecks()
{
    QFETCH(int, type);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QString code;
    // The return value says whether the code is accepted; the normalised text is compared only for
    // accepted codes.
    QCOMPARE(CheckMeatsCode(type, column, typed, &code), !stored.isEmpty());
    if (!stored.isEmpty()) QCOMPARE(code, stored);
}

// Every code a legend button writes passes the typed check, and each column's codes are unique.
void TestIdentification::codeTables()
{
    // For both meats types and each of their columns, a legend code must pass the typed check and
    // be unique once its normalised form is lower-cased. Its caption must also start with the code
    // in upper case.
    for (int type : {int(MeatsClass), int(RoyalMeatsClass)}) {
        for (int c = 0; c < IdentColumnCount(type); ++c) {
            std::set<QString> seen;
            for (const MeatsCode& code : MeatsCodes(type, c)) {
                QString normalized;
                QVERIFY2(CheckMeatsCode(type, c, code.code, &normalized), qPrintable(code.code));
                QVERIFY(seen.insert(normalized.toLower()).second);
                QVERIFY2(code.caption.startsWith(code.code.toUpper()), qPrintable(code.caption));
            }
        }
    }
    // 14 and 17 primal codes match the letters a to n and a to q accepted above, and 71 and 89
    // retail codes match the highest accepted numbers.
    QCOMPARE(int(MeatsCodes(MeatsClass, MeatsRetail).size()), 71);
    QCOMPARE(int(MeatsCodes(RoyalMeatsClass, MeatsRetail).size()), 89);
    QCOMPARE(int(MeatsCodes(MeatsClass, MeatsPrimal).size()), 14);
    QCOMPARE(int(MeatsCodes(RoyalMeatsClass, MeatsPrimal).size()), 17);
    QCOMPARE(MeatsCodes(MeatsClass, MeatsRetail).back().caption, QStringLiteral("71. Tongue"));
    // Index 62 is the 63rd retail code, and its caption starts with that number.
    QCOMPARE(MeatsCodes(RoyalMeatsClass, MeatsRetail)[62].caption, QStringLiteral("63. Sweetbreads (beef thymus)"));
    // The legend page chosen for a column leads with that column's codes, here retail starting at
    // 01.
    QCOMPARE(MeatsLegend(MeatsClass)[MeatsLegendPageFor(MeatsClass, MeatsRetail)].codes.front().code, QStringLiteral("01"));
    QCOMPARE(MeatsLegend(RoyalMeatsClass)[MeatsLegendPageFor(RoyalMeatsClass, MeatsCookery)].caption, QStringLiteral("Cookery"));
    int points7 = 0;
    int points8 = 0;
    // Sums MeatsPoints over five columns for both types. One cut's points times MeatsCuts must
    // equal the full identification score.
    for (int c = 0; c < 5; ++c) {
        points7 += MeatsPoints(MeatsClass, c);
        points8 += MeatsPoints(RoyalMeatsClass, c);
    }
    QCOMPARE(points7 * MeatsCuts, IdentificationTotal);
    QCOMPARE(points8 * MeatsCuts, IdentificationTotal);
}

void TestIdentification::officialsLoadClassCopyThenRecord_data()
{
    // 0 adds no official record; any other value adds an official record of that class type beside
    // the class copy.
    QTest::addColumn<int>("recordType"); // 0: no official record
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("fromRecord");
    QTest::newRow("no record: the class copy") << 0 << "L b 12" << false;
    QTest::newRow("record replaces the copy") << 7 << "P c 20" << true;
    QTest::newRow("record of another type is not used") << 3 << "L b 12" << false;
}

void TestIdentification::officialsLoadClassCopyThenRecord()
{
    QFETCH(int, recordType);
    QFETCH(QString, expected);
    judgingtest::ContestFixture f;
    f.addClass(5, QStringLiteral("Retail Cuts"), MeatsClass, 300);
    const QStringList copy{QStringLiteral("L"), QStringLiteral("b"), QStringLiteral("12")};
    // Writes the class copy of cut 4 (index 3). WriteField takes no key, so it writes into the
    // class record that addClass just added.
    for (int c = 0; c < 3; ++c) f.data.WriteField(core::Clas, IdentClasField(MeatsClass, 4, c), copy[c]);
    if (recordType) {
        // The official record carries its class type, and only a type matching the one being
        // loaded makes LoadIdentOfficials take the values from it.
        f.add(core::Offi, classKey, {{OffiField::ClassType, QString::number(recordType)}});
        const QStringList stored{QStringLiteral("P"), QStringLiteral("c"), QStringLiteral("20")};
        for (int c = 0; c < 3; ++c) f.data.WriteField(core::Offi, IdentOffiField(MeatsClass, 4, c), stored[c]);
    }
    const IdentOfficials o = LoadIdentOfficials(f.data, classKey, MeatsClass);
    QFETCH(bool, fromRecord);
    QCOMPARE(o.fromRecord, fromRecord);
    // Joins the first three columns of cut 4 as one string to compare.
    QCOMPARE(QStringList(o.values[3].begin(), o.values[3].begin() + 3).join(u' '), expected);
    QVERIFY(o.hasAnswers());
    // Contestants are scored against what was loaded.
    IdentGrid answers;
    // Only cut 4 is answered. The other 29 cuts are empty on both sides and score full, so the
    // sheet reaches IdentificationTotal.
    answers[3] = row(expected);
    QCOMPARE(ScoreMeats(MeatsClass, o.values, answers), IdentificationTotal);
}

void TestIdentification::classWithoutAnswersHasNone()
{
    judgingtest::ContestFixture f;
    // Walks every class type from CollegiateWoolClass to RoyalMeatsClass, numbering each class by
    // its type so ClassNumber(type) builds its key.
    for (int type = CollegiateWoolClass; type <= RoyalMeatsClass; ++type) {
        f.addClass(type, QStringLiteral("Line"), type, 300);
        const QString key = judgingtest::ContestFixture::contestKey + ClassNumber(type);
        QVERIFY(!LoadIdentOfficials(f.data, key, type).hasAnswers());
        // An official record of zeros and empty texts holds none either.
        QVERIFY(SaveIdentOfficials(f.data, key, type, IdentGrid()));
        QVERIFY(!LoadIdentOfficials(f.data, key, type).hasAnswers());
    }
}

void TestIdentification::saveWritesRecordAndClassCopy()
{
    judgingtest::ContestFixture f;
    f.addClass(5, QStringLiteral("Fleeces"), CollegiateWoolClass, 300);
    IdentGrid values;
    values[0] = row(QStringLiteral("10 3 6x 2 3")); // a yield that is not a number is stored as 0
    values[14] = row(QStringLiteral("1 1 58 1 1"));
    QVERIFY(SaveIdentOfficials(f.data, classKey, CollegiateWoolClass, values));
    QVERIFY(f.data.FindRecord(core::Offi, classKey));
    // The official record keeps the class type it was saved with, which is what loading compares
    // against.
    QCOMPARE(f.data.ReadFieldInt(core::Offi, OffiField::ClassType), int(CollegiateWoolClass));
    // Field numbers follow fieldMaps: fleece 1 grade is at 2 and its yield at 4, and fleece 15
    // yield is at 2 + 14*5 + 2 = 74. The class copy sits 8 higher, at 10 and 82.
    QCOMPARE(f.data.ReadField(core::Offi, 2), QStringLiteral("10"));
    QCOMPARE(f.data.ReadField(core::Offi, 4), QStringLiteral("0"));
    QCOMPARE(f.data.ReadField(core::Offi, 74), QStringLiteral("58"));
    QVERIFY(f.data.FindRecord(core::Clas, classKey));
    QCOMPARE(f.data.ReadField(core::Clas, 10), QStringLiteral("10"));
    QCOMPARE(f.data.ReadField(core::Clas, 82), QStringLiteral("58"));
    // Saving answers into the class record leaves its other fields, such as the title, as they
    // were.
    QCOMPARE(f.data.ReadField(core::Clas, ClasField::Title), QStringLiteral("Fleeces"));

    // 4H wool yield keeps three characters; meats codes two.
    const QString wool = judgingtest::ContestFixture::contestKey + QStringLiteral("006");
    f.addClass(6, QStringLiteral("4H"), WoolClass, 300);
    IdentGrid w;
    w[19] = row(QStringLiteral("5 3 1234"));
    QVERIFY(SaveIdentOfficials(f.data, wool, WoolClass, w));
    // A four-character 4H yield is cut to its first three characters when saved.
    QCOMPARE(LoadIdentOfficials(f.data, wool, WoolClass).values[19][FHYield], QStringLiteral("123"));
    // Saving under a key that matches no added class returns false.
    QVERIFY(!SaveIdentOfficials(f.data, wool + QStringLiteral("x"), WoolClass, w));
}

void TestIdentification::meatsAnswersRoundTripAndRescore()
{
    judgingtest::ContestFixture f;
    f.addClass(5, QStringLiteral("ARN"), RoyalMeatsClass, 300);
    IdentGrid officials;
    officials.fill(row(QStringLiteral("B C 35 B A")));
    QVERIFY(SaveIdentOfficials(f.data, classKey, RoyalMeatsClass, officials));
    const QString score = classKey + QStringLiteral("JI601a");
    IdentGrid answers = officials;
    answers[29] = row(QStringLiteral("P C 35 B A")); // species wrong: 9 points
    // Writes both the total and, through the pointer, the answer sheet itself into the score
    // record.
    WriteIdentScore(f.data, score, RoyalMeatsClass, ScoreMeats(RoyalMeatsClass, officials, answers), &answers);
    QVERIFY(f.data.FindRecord(core::Scor, score));
    // Entry holds the total as text: 30 cuts at 10, less 1 for the wrong species, gives 299.
    QCOMPARE(f.data.ReadField(core::Scor, ScorField::Entry), QStringLiteral("299"));
    // Field 152 holds the species answer of cut 30 in the ARN score layout.
    QCOMPARE(f.data.ReadField(core::Scor, 152), QStringLiteral("P"));
    QCOMPARE(ReadMeatsAnswers(f.data, score, RoyalMeatsClass), answers);
    // The officials change their mind on cut 30: the stored sheet follows.
    officials[29] = row(QStringLiteral("P C 35 B A"));
    QVERIFY(SaveIdentOfficials(f.data, classKey, RoyalMeatsClass, officials));
    // Scores the stored sheets of the class against the newly saved officials. It returns 1 for
    // the single sheet here, whose cut 30 now matches, for 300.
    QCOMPARE(RescoreMeatsClass(f.data, classKey, RoyalMeatsClass), 1);
    QVERIFY(f.data.FindRecord(core::Scor, score));
    // Both the numeric score and the Entry text follow the new total.
    QCOMPARE(f.data.ReadFieldInt(core::Scor, ScorField::Score), 300);
    QCOMPARE(f.data.ReadField(core::Scor, ScorField::Entry), QStringLiteral("300"));
}

QTEST_GUILESS_MAIN(TestIdentification)
#include "tst_identification.moc"
