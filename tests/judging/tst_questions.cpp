/*
 * Tests the questions class. Points per question come from the class points and question count,
 * and a contestant's score is those points for each answer matching the official one. The official
 * questions stop at the first empty text and are refused when the class points are not a whole
 * number. Each contestant's chosen answers are stored on the score record, and
 * RescoreQuestionsClass recomputes stored question scores once officials exist. answersOf and
 * textOf convert answer strings to QuestionAnswers and back, numbered by AnswerCaption, so "Y" is
 * 5 and "N" 6.
 */
#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "judging/fields.h"
#include "judging/questions.h"
#include "judging/scoring.h"
#include "judgingfixture.h"

#include <QtTest>

using namespace judging;

namespace {

const QString contestKey = QStringLiteral("LS121026");
// The class number is three digits, so class 4 reads "004".
const QString classKey = contestKey + QStringLiteral("004");

// Answers given as a text of "1".."4", "Y", "N" and "-" for none, question 1 first.
QuestionAnswers answersOf(const QString& text)
{
    // Zero-initialised, so "-" or any character matching no caption stays 0, meaning no answer.
    QuestionAnswers answers{};
    // Characters past MaxQuestions are ignored.
    for (int i = 0; i < text.size() && i < MaxQuestions; ++i)
        for (int a = 1; a <= AnswerCount; ++a)
            if (AnswerCaption(a) == text.mid(i, 1))
                answers[std::size_t(i)] = a;
    return answers;
}

QString textOf(const QuestionAnswers& answers, int count = MaxQuestions)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += answers[std::size_t(i)] ? AnswerCaption(answers[std::size_t(i)]) : QStringLiteral("-");
    return text;
}

struct Fixture : judgingtest::ContestFixture
{
    // The point value is written after addClass, so rows can store values that are not whole
    // numbers.
    Fixture(const QString& pointValue = QStringLiteral("50"))
    {
        addClass(4, QStringLiteral("Swine Questions"), QuestionsClass);
        data.WriteField(core::Clas, ClasField::PointValue, pointValue);
    }
    // Officials with `count` questions answered as `answers`.
    void officials(int count, const QString& answers)
    {
        // Questions 1 to count get the text "Question n" and the answer from the string; the rest
        // stay empty, so the saved list ends after count.
        QuestionEntries entries;
        const QuestionAnswers given = answersOf(answers);
        for (int i = 0; i < count; ++i) {
            entries.texts[std::size_t(i)] = QStringLiteral("Question %1").arg(i + 1);
            entries.answers[std::size_t(i)] = given[std::size_t(i)];
        }
        QCOMPARE(SaveOfficialQuestions(data, classKey, entries), OfficialSave::Saved);
    }
    QString scoreKey(const QString& contestant) const
    {
        // The level comes from the contestant number's first digit: "101a" gives LevelCode(1),
        // which is stored as "ST".
        return ScoreKey(classKey, LevelCode(contestant.left(1).toInt()), contestant);
    }
    QString read(int table, const QString& key, int field)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, field) : QStringLiteral("<none>");
    }
};

} // namespace

class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void pointsPerQuestion_data();
    void pointsPerQuestion();
    void score_data();
    void score();
    void answerColour_data();
    void answerColour();
    void savedListEndsAtFirstEmptyQuestion();
    void longTextKeepsHundredCharacters();
    void noOfficialRecord();
    void recordOfAnotherTypeHoldsNoQuestions();
    void pointValueNotWholeStoresNothing_data();
    void pointValueNotWholeStoresNothing();
    void contestantScoreAndAnswers();
    void rescoring();
};

// Class points are divided by the count in whole numbers: 50 / 15 = 3; a count of 0 is divided as
// 20.
void TestQuestions::pointsPerQuestion_data()
{
    QTest::addColumn<int>("classPoints");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("perQuestion");
    QTest::newRow("50 points, 10 questions") << 50 << 10 << 5;
    QTest::newRow("50 points, 15 questions: whole-number division") << 50 << 15 << 3;
    QTest::newRow("50 points, 20 questions") << 50 << 20 << 2;
    QTest::newRow("no question: as for 20") << 50 << 0 << 2;
    QTest::newRow("100 points, 7 questions") << 100 << 7 << 14;
}

void TestQuestions::pointsPerQuestion()
{
    QFETCH(int, classPoints);
    QFETCH(int, count);
    QFETCH(int, perQuestion);
    QCOMPARE(PointsPerQuestion(classPoints, count), perQuestion);
}

void TestQuestions::score_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("perQuestion");
    QTest::addColumn<int>("score");
    // "1234YN1" matches and "NNN" misses "234": 7 × 5 = 35.
    QTest::newRow("10 questions, 7 correct") << 10 << "1234YN1234" << "1234YN1NNN" << 5 << 35;
    // 15 × 3 = 45, five short of 50 because of the whole-number division.
    QTest::newRow("15 questions, all correct: below the class points")
        << 15 << "1234YN1234YN123" << "1234YN1234YN123" << 3 << 45;
    QTest::newRow("Y for Y counts") << 10 << "YYYYYYYYYY" << "Y---------" << 5 << 5;
    QTest::newRow("N for Y does not") << 10 << "YYYYYYYYYY" << "N---------" << 5 << 0;
    // The three leading unanswered questions match the official's empty answers: 3 × 5 = 15.
    QTest::newRow("unanswered matches an official without answer") << 10 << "---1234YN1" << "----------" << 5 << 15;
    // 50 / 5 = 10 per question, so five matches make 50.
    QTest::newRow("answers after the last question do not count") << 5 << "11111" << "11111111111111111111" << 10 << 50;
}

void TestQuestions::score()
{
    QFETCH(int, count);
    QFETCH(QString, official);
    QFETCH(QString, chosen);
    QFETCH(int, perQuestion);
    QFETCH(int, score);
    Fixture f;
    f.officials(count, official);
    const OfficialQuestions q = LoadOfficialQuestions(f.data, classKey);
    QCOMPARE(q.count, count);
    QCOMPARE(q.classPoints, 50);
    QCOMPARE(q.perQuestion, perQuestion);
    QVERIFY(q.hasOfficials());
    QCOMPARE(QuestionsScore(q, answersOf(chosen)), score);
}

// Red marks a chosen answer that differs from the official: no answer is never red, but any answer
// where the official has none is.
void TestQuestions::answerColour_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("official");
    QTest::addColumn<bool>("red");
    QTest::newRow("Y for Y") << 5 << 5 << false;
    QTest::newRow("N for Y") << 6 << 5 << true;
    QTest::newRow("none") << 0 << 5 << false;
    QTest::newRow("an answer where none is official") << 2 << 0 << true;
}

void TestQuestions::answerColour()
{
    QFETCH(int, chosen);
    QFETCH(int, official);
    QFETCH(bool, red);
    QCOMPARE(AnswerDiffers(chosen, official), red);
}

void TestQuestions::savedListEndsAtFirstEmptyQuestion()
{
    Fixture f;
    QuestionEntries entries;
    // Answers cycle 1, 2, ... through AnswerCount, so question 5 holds 5, which is Y; question 6
    // gets no text.
    for (int i = 1; i <= MaxQuestions; ++i) {
        entries.texts[std::size_t(i - 1)] = i == 6 ? QString() : QStringLiteral("Question %1").arg(i);
        entries.answers[std::size_t(i - 1)] = (i - 1) % AnswerCount + 1;
    }
    QCOMPARE(SaveOfficialQuestions(f.data, classKey, entries), OfficialSave::Saved);
    QVERIFY(f.data.FindRecord(core::Offi, classKey));
    // Saving also stamps the record with the questions class type.
    QCOMPARE(f.data.ReadFieldInt(core::Offi, OffiField::ClassType), int(QuestionsClass));
    QCOMPARE(f.data.ReadField(core::Offi, OffiField::questionText(5)), QStringLiteral("Question 5"));
    QCOMPARE(f.data.ReadFieldInt(core::Offi, OffiField::questionAnswer(5)), 5);
    // Questions 7..20 had text on the screen; they are not kept.
    for (int i = 6; i <= MaxQuestions; ++i) {
        QCOMPARE(f.data.ReadField(core::Offi, OffiField::questionText(i)), QString());
        QCOMPARE(f.data.ReadFieldInt(core::Offi, OffiField::questionAnswer(i)), 0);
    }
    const OfficialQuestions q = LoadOfficialQuestions(f.data, classKey);
    QCOMPARE(q.count, 5);
    // Five questions at 50 points: 50 / 5 = 10.
    QCOMPARE(q.perQuestion, 10);
    QCOMPARE(textOf(q.answers), QStringLiteral("1234Y---------------"));

    // Saved again with all 20, the class has 20 again.
    entries.texts[5] = QStringLiteral("Question 6");
    QCOMPARE(SaveOfficialQuestions(f.data, classKey, entries), OfficialSave::Saved);
    QCOMPARE(LoadOfficialQuestions(f.data, classKey).count, 20);
}

void TestQuestions::longTextKeepsHundredCharacters()
{
    Fixture f;
    QuestionEntries entries;
    entries.texts[0] = QString(120, QLatin1Char('q'));
    QCOMPARE(SaveOfficialQuestions(f.data, classKey, entries), OfficialSave::Saved);
    // 120 characters are cut to the first 100.
    QCOMPARE(LoadOfficialQuestions(f.data, classKey).texts[0], QString(100, QLatin1Char('q')));
}

void TestQuestions::noOfficialRecord()
{
    Fixture f;
    const OfficialQuestions q = LoadOfficialQuestions(f.data, classKey);
    // With no record the count defaults to 20, giving 50 / 20 = 2, and stored is false.
    QCOMPARE(q.count, 20);
    QCOMPARE(q.perQuestion, 2);
    QVERIFY(!q.stored);
    QVERIFY(!q.hasOfficials());
    // Officials saved with an empty first question leave no question either.
    f.officials(0, QString());
    const OfficialQuestions none = LoadOfficialQuestions(f.data, classKey);
    // An empty first question still writes a record, with count 0; points per question stay 2
    // since 0 is divided as 20.
    QVERIFY(none.stored);
    QCOMPARE(none.count, 0);
    QCOMPARE(none.perQuestion, 2);
    QVERIFY(!none.hasOfficials());
}

void TestQuestions::recordOfAnotherTypeHoldsNoQuestions()
{
    Fixture f;
    // Left by the class when it was a keep/cull class: field 2 is an animal ID there.
    f.add(core::Offi, classKey, {{OffiField::ClassType, "9"}, {2, "101"}, {3, "1"}});
    const OfficialQuestions q = LoadOfficialQuestions(f.data, classKey);
    QVERIFY(!q.hasOfficials());
    QCOMPARE(q.texts[0], QString());
}

void TestQuestions::pointValueNotWholeStoresNothing_data()
{
    QTest::addColumn<QString>("pointValue");
    // None of these converts to a whole number, the empty one included.
    QTest::newRow("fraction") << "50.5";
    QTest::newRow("letters") << "fifty";
    QTest::newRow("empty") << "";
}

void TestQuestions::pointValueNotWholeStoresNothing()
{
    QFETCH(QString, pointValue);
    Fixture f(pointValue);
    QuestionEntries entries;
    entries.texts[0] = QStringLiteral("Breed of the gilt?");
    entries.answers[0] = 2;
    // A bad point value refuses the save and writes no officials record.
    QCOMPARE(SaveOfficialQuestions(f.data, classKey, entries), OfficialSave::BadPointValue);
    QVERIFY(!f.data.FindRecord(core::Offi, classKey));
    QVERIFY(!LoadOfficialQuestions(f.data, classKey).pointValueValid);
    QCOMPARE(core::ConversionMessage(pointValue), QStringLiteral("'%1' is not a valid integer value").arg(pointValue));

    // Stored questions stay as they were.
    f.data.FindRecord(core::Clas, classKey);
    f.data.WriteField(core::Clas, ClasField::PointValue, QStringLiteral("50"));
    // Officials saved while the point value is valid; the later refused save must leave them, with
    // answer 1 being Y, stored as 5.
    f.officials(3, QStringLiteral("YN1"));
    f.data.FindRecord(core::Clas, classKey);
    f.data.WriteField(core::Clas, ClasField::PointValue, pointValue);
    QCOMPARE(SaveOfficialQuestions(f.data, classKey, entries), OfficialSave::BadPointValue);
    QCOMPARE(f.read(core::Offi, classKey, OffiField::questionText(1)), QStringLiteral("Question 1"));
    QCOMPARE(f.read(core::Offi, classKey, OffiField::questionText(3)), QStringLiteral("Question 3"));
    QCOMPARE(f.read(core::Offi, classKey, OffiField::questionAnswer(1)), QStringLiteral("5"));
}

void TestQuestions::contestantScoreAndAnswers()
{
    Fixture f;
    const QString key = f.scoreKey(QStringLiteral("101a"));
    // 35 is what these answers earn against "1234YN1234" at 5 points, the same score rescoring
    // gives below.
    WriteQuestionsScore(f.data, key, 35, answersOf(QStringLiteral("1234YN1NNN")));
    QCOMPARE(f.read(core::Scor, key, ScorField::ClassNumber), QStringLiteral("004"));
    QCOMPARE(f.read(core::Scor, key, ScorField::LevelCode), QStringLiteral("ST"));
    QCOMPARE(f.read(core::Scor, key, ScorField::ContestantNumber), QStringLiteral("101a"));
    // The score goes to both Entry and Score; unanswered questions store 0.
    QCOMPARE(f.read(core::Scor, key, ScorField::Entry), QStringLiteral("35"));
    QCOMPARE(f.read(core::Scor, key, ScorField::Score), QStringLiteral("35"));
    QCOMPARE(f.read(core::Scor, key, ScorField::questionAnswer(5)), QStringLiteral("5"));
    QCOMPARE(f.read(core::Scor, key, ScorField::questionAnswer(20)), QStringLiteral("0"));
    QCOMPARE(textOf(ReadQuestionAnswers(f.data, key), 10), QStringLiteral("1234YN1NNN"));
}

void TestQuestions::rescoring()
{
    Fixture f;
    const QString scored = f.scoreKey(QStringLiteral("101a"));
    const QString blank = f.scoreKey(QStringLiteral("101b"));
    const QString unscored = f.scoreKey(QStringLiteral("601a"));
    // 17 and 9 differ from what these answers earn, so rescoring shows in the stored scores.
    WriteQuestionsScore(f.data, scored, 17, answersOf(QStringLiteral("1234YN1NNN")));
    WriteQuestionsScore(f.data, blank, 9, QuestionAnswers{});
    f.add(core::Scor, unscored); // selected, never scored
    const QString typed = f.scoreKey(QStringLiteral("602a"));
    WriteScore(f.data, typed, QStringLiteral("44"), QStringLiteral("44")); // typed on the score entry

    // Without official questions the stored scores stay.
    QCOMPARE(RescoreQuestionsClass(f.data, classKey), 0);
    QCOMPARE(f.read(core::Scor, scored, ScorField::Score), QStringLiteral("17"));
    QCOMPARE(f.read(core::Scor, blank, ScorField::Score), QStringLiteral("9"));

    f.officials(10, QStringLiteral("1234YN1234"));
    // Two records are rescored, the two written by WriteQuestionsScore: 7 × 5 = 35, and 0 for the
    // one without answers, since every official question has an answer.
    QCOMPARE(RescoreQuestionsClass(f.data, classKey), 2);
    QCOMPARE(f.read(core::Scor, scored, ScorField::Entry), QStringLiteral("35"));
    QCOMPARE(f.read(core::Scor, scored, ScorField::Score), QStringLiteral("35"));
    QCOMPARE(f.read(core::Scor, blank, ScorField::Score), QStringLiteral("0"));
    // The never-scored record and the one typed on the score entry keep their fields.
    QCOMPARE(f.read(core::Scor, unscored, ScorField::Entry), QString());
    QCOMPARE(f.read(core::Scor, unscored, ScorField::Score), QString());
    QCOMPARE(f.read(core::Scor, typed, ScorField::Entry), QStringLiteral("44"));
    QCOMPARE(f.read(core::Scor, typed, ScorField::Score), QStringLiteral("44"));
}

QTEST_GUILESS_MAIN(TestQuestions)
#include "tst_questions.moc"
