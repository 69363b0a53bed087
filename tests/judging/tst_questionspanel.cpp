/*
 * Drives the questions panel of the judging window through its buttons: typing and saving a
 * class's official answers, scoring contestants from manual scoring or from scanner mode, and
 * printing the answer sheet. Each test builds a Fixture, which seeds a questions class worth a
 * given number of points with two contestants and an award, then shows the window. Officials are
 * either typed through the panel or written straight to the data with SaveOfficialQuestions. The
 * panel is read back through child widgets found by object name: answer boxes are named
 * answer<n>_<caption>, an "X" caption marks the chosen answer, and a "differs" property marks a
 * wrong one. Stored results are read from the Offi and Scor records, and printed sheets from
 * pdftotext's lines and word positions.
 */
#include "core/ui/screens.h"
#include "judging/questions.h"
#include "judging/reports/questionssheet.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/manualscoringpanel.h"
#include "judging/ui/questionspanel.h"
#include "judgingfixture.h"
#include "panelkit.h"
#include "../output/pdf/pdftools.h"
#include "platform/shellopen.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace judging;
using namespace kit;

namespace {

// The class and contestant keys are built by appending to this one, so the class number, level
// code and contestant number checked in the Scor records are the tails of these keys.
const QString contestKey = QStringLiteral("LS121026");
const QString classKey = contestKey + QStringLiteral("004");
const QString ben = classKey + QStringLiteral("JI601a");
const QString zed = classKey + QStringLiteral("JI602a");

struct Fixture : judgingtest::ContestFixture
{
    std::unique_ptr<core::Screens> screens;
    std::unique_ptr<JudgingWindow> window;

    // The point value is written as text, so a test can pass one that is not a whole number and
    // see the save refused.
    explicit Fixture(const QString& pointValue = QStringLiteral("50"))
    {
        addClass(4, QStringLiteral("Swine Questions"), QuestionsClass);
        data.WriteField(core::Clas, ClasField::PointValue, pointValue);
        addEntry(6, 1, QStringLiteral("ABE Aberdeen"), {QStringLiteral("Ben Carver")});
        addEntry(6, 2, QStringLiteral("ABE Aberdeen"), {QStringLiteral("Zed Abbott")});
        add(core::Awar, contestKey + "JI001", {{AwarField::Number, "001"}}); // scoring opens with an award
        select();
        screens = std::make_unique<core::Screens>(program);
        window = std::make_unique<JudgingWindow>(*screens);
        window->contest() = contest;
        window->contestChanged();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
        // Dialogs raised while opening the window are dropped, so each test sees only the messages
        // its own clicks cause.
        env.dialogs.clear();
    }
    // Ten questions with the official answers of `answers` ("1".."4", "Y", "N").
    void officials(const QString& answers)
    {
        // Answers are looked up by caption: for each character, the answer index whose caption
        // equals it is stored. A character that matches no caption leaves that question's answer
        // unset.
        QuestionEntries entries;
        for (int i = 0; i < answers.size(); ++i) {
            entries.texts[std::size_t(i)] = QStringLiteral("Question %1").arg(i + 1);
            // Answer indexes start at 1, so 0 can stand for no answer when the rows are read back.
            for (int a = 1; a <= AnswerCount; ++a)
                if (AnswerCaption(a) == answers.mid(i, 1)) entries.answers[std::size_t(i)] = a;
        }
        QCOMPARE(SaveOfficialQuestions(data, classKey, entries), OfficialSave::Saved);
    }
    QuestionsPanel* q() const { return window->questionsPanel(); }
    ManualScoringPanel* manual() const { return window->manualScoringPanel(); }
    QWidget* shown() const { return window->panels()->currentWidget(); }
    QPushButton* answerBox(int question, const QString& answer) const
    {
        // Box names join the question number and the answer caption, so question 4's "Y" box is
        // "answer4_Y".
        return child<QPushButton>(q(), QStringLiteral("answer%1_").arg(question) + answer);
    }
    // The row's answers as the screen shows them: the caption of the box with "X", "-" for none.
    QString marks(int count = 10) const
    {
        QString all;
        for (int i = 1; i <= count; ++i) {
            // A row with no box showing "X" reads as "-". If more than one did, the later caption
            // in answer order would win.
            QString mark = QStringLiteral("-");
            for (int a = 1; a <= AnswerCount; ++a)
                if (answerBox(i, AnswerCaption(a))->text() == QLatin1String("X")) mark = AnswerCaption(a);
            all += mark;
        }
        return all;
    }
    bool red(int question, const QString& answer) const
    {
        // The panel sets this property on a box whose chosen answer differs from the official one,
        // and sets it only while a contestant is being scored.
        return answerBox(question, answer)->property("differs").toBool();
    }
    void openClasses()
    {
        // Opens the classes panel, selects the class and opens its official results, which brings
        // up the questions panel in official mode.
        window->findChild<QAction*>(QStringLiteral("classesItem"))->trigger();
        QVERIFY(clickLine(child<QListWidget>(window->classesPanel(), QStringLiteral("classList")), classKey));
        click(window->classesPanel(), QStringLiteral("official3"));
    }
    // "Scoring - Manual": the class, Junior Individual, True Team order.
    void openScoring()
    {
        window->findChild<QAction*>(QStringLiteral("manualScoringItem"))->trigger();
        QVERIFY(clickLine(child<QListWidget>(manual(), QStringLiteral("mainList")), classKey));
        click(manual(), QStringLiteral("levelJI"));
        click(manual(), QStringLiteral("buildList"));
        click(manual(), QStringLiteral("sort1"));
    }
    QString read(const QString& key, int field)
    {
        return data.FindRecord(core::Scor, key) ? data.ReadField(core::Scor, field) : QStringLiteral("<none>");
    }
    QString storedAnswers(const QString& key, int count = 10)
    {
        QString all;
        for (int i = 1; i <= count; ++i) {
            // A missing record gives 0 for every question, so all rows read "-".
            const int a = data.FindRecord(core::Scor, key) ? data.ReadFieldInt(core::Scor, ScorField::questionAnswer(i)) : 0;
            all += a ? AnswerCaption(a) : QStringLiteral("-");
        }
        return all;
    }
};

// The answer each question's "X" stands in on the sheet, by where pdftotext finds it: answer box
// a of question n spans x = 415 + 20a .. 435 + 20a and y = 20(n + 4) .. 20(n + 5).
QString sheetMarks(const QString& hostFile, int count)
{
    // Questions with no "X" on the sheet keep their "-".
    QString marks(count, QLatin1Char('-'));
    for (const pdftools::Word& w : pdftools::words(hostFile, 1)) {
        if (w.text != QLatin1String("X")) continue;
        // The centre of box a is at x = 425 + 20a, so (425 + 20a - 415) / 20 = a + 0.5, which
        // truncates to a; for answer 4, x = 505 gives 4.5, then 4.
        const int answer = int((w.box.center().x() - 415) / 20);
        // The centre of row n is at y = 20(n + 4) + 10, so y / 20 = n + 4.5 truncates to n + 4;
        // for question 3, y = 150 gives 7, and 7 - 4 = 3.
        const int question = int(w.box.center().y() / 20) - 4;
        // An "X" outside the first `count` rows, such as one on a header line, is ignored.
        if (question >= 1 && question <= count) marks[question - 1] = AnswerCaption(answer).at(0);
    }
    return marks;
}

} // namespace

class TestQuestionsPanel : public QObject
{
    Q_OBJECT

private slots:
    void officialEntryEndsAtFirstEmptyQuestion();
    void officialSaveRefusesPointValueNotWhole();
    void contestantScoredUnderManualSelect();
    void contestantScoredUnderAutoAdvance();
    void storedAnswersComeBackScored();
    void noOfficialsScoresNobody();
    void scannerModeWritesTheScore();
    void officialSheet();
    void contestantSheet();
};

void TestQuestionsPanel::officialEntryEndsAtFirstEmptyQuestion()
{
    Fixture f;
    f.openClasses();
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.q()));
    QCOMPARE(child<QLabel>(f.q(), "title")->text(), QStringLiteral("Questions Official Results..."));
    QVERIFY(child<QPushButton>(f.q(), "saveOfficial")->isEnabled());
    QVERIFY(child<QPushButton>(f.q(), "scoreSaveReturn")->isEnabled());
    QVERIFY(!child<QPushButton>(f.q(), "score")->isEnabled());
    QVERIFY(!child<QPushButton>(f.q(), "cancelScoring")->isEnabled());
    QVERIFY(box(f.q(), "contestantName")->isHidden());
    QCOMPARE(box(f.q(), "classPoints")->text(), QStringLiteral("50"));
    QCOMPARE(box(f.q(), "perQuestion")->text(), QStringLiteral("2"));

    // Question 6 is left blank, so the save keeps only questions 1 to 5, although answers are
    // clicked for all 8 rows.
    for (int i = 1; i <= 8; ++i)
        if (i != 6) enter(f.q(), QStringLiteral("question%1").arg(i), QStringLiteral("Question %1").arg(i));
    const QStringList answers{"1", "2", "3", "Y", "N", "4", "1", "2"};
    for (int i = 1; i <= 8; ++i)
        click(f.q(), QStringLiteral("answer%1_").arg(i) + answers[i - 1]);
    click(f.q(), "answer4_1"); // the last click on a row counts
    click(f.q(), "answer4_Y");
    QCOMPARE(f.marks(8), QStringLiteral("123YN412"));
    QVERIFY(!f.red(1, "1")); // no colours while the officials are typed

    // Saves and returns to the classes panel in one step; the save stops at the first question
    // without text.
    click(f.q(), "scoreSaveReturn");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.window->classesPanel()));
    const OfficialQuestions stored = LoadOfficialQuestions(f.data, classKey);
    // Question 6 has no text, so 5 questions are stored.
    QCOMPARE(stored.count, 5);
    QCOMPARE(stored.texts[4], QStringLiteral("Question 5"));
    QVERIFY(f.data.FindRecord(core::Offi, classKey));
    QCOMPARE(f.data.ReadField(core::Offi, OffiField::questionText(7)), QString());

    // Loading the class again shows 5 questions.
    click(f.window->classesPanel(), QStringLiteral("official3"));
    QCOMPARE(box(f.q(), "question5")->text(), QStringLiteral("Question 5"));
    QCOMPARE(box(f.q(), "question7")->text(), QString());
    // Answers past the stored questions are not kept, so rows 6 to 8 come back empty.
    QCOMPARE(f.marks(8), QStringLiteral("123YN---"));
    // 50 class points over 5 questions gives 10 per question; before the save the panel showed 2.
    QCOMPARE(box(f.q(), "perQuestion")->text(), QStringLiteral("10"));
    QVERIFY(f.env.dialogs.texts().isEmpty());
}

void TestQuestionsPanel::officialSaveRefusesPointValueNotWhole()
{
    Fixture f(QStringLiteral("50.5"));
    f.openClasses();
    enter(f.q(), "question1", "Breed of pen 1?");
    click(f.q(), "answer1_Y");
    click(f.q(), "scoreSaveReturn");
    // The point value 50.5 is refused with a dialog and no Offi record is written.
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("'50.5' is not a valid integer value")});
    QVERIFY(!f.data.FindRecord(core::Offi, classKey));
    // The typed question stays on the screen to be saved once the class is put right.
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.q()));
    QCOMPARE(box(f.q(), "question1")->text(), QStringLiteral("Breed of pen 1?"));
    f.env.dialogs.clear();
    // Saving alone, without returning, meets the same refusal and still writes nothing.
    click(f.q(), "saveOfficial");
    QCOMPARE(f.env.dialogs.texts().size(), 1);
    QVERIFY(!f.data.FindRecord(core::Offi, classKey));
}

void TestQuestionsPanel::contestantScoredUnderManualSelect()
{
    Fixture f;
    f.officials("1234YN1234");
    f.openScoring();
    click(f.manual(), "scoreSelected");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.q()));
    QCOMPARE(child<QLabel>(f.q(), "title")->text(), QStringLiteral("Questions Contestant Answers..."));
    QCOMPARE(box(f.q(), "classNumber")->text(), QStringLiteral("004"));
    QCOMPARE(box(f.q(), "contestantName")->text(), QStringLiteral("Ben Carver"));
    QCOMPARE(box(f.q(), "contestantNum")->text(), QStringLiteral("601a"));
    QCOMPARE(box(f.q(), "finalScore")->text(), QStringLiteral("0"));
    // 50 class points over 10 official questions gives 5 per question.
    QCOMPARE(box(f.q(), "perQuestion")->text(), QStringLiteral("5"));
    QVERIFY(!child<QPushButton>(f.q(), "saveOfficial")->isEnabled());
    QVERIFY(!child<QPushButton>(f.q(), "scoreSaveReturn")->isEnabled());
    QVERIFY(box(f.q(), "question1")->isReadOnly());
    // The panel has more rows than the class has questions; rows past the tenth are disabled.
    QVERIFY(!f.answerBox(11, "1")->isEnabled()); // the class has 10 questions

    // Copies the official answers into the contestant's row, so every box starts correct.
    click(f.q(), "fastFill");
    QCOMPARE(f.marks(), QStringLiteral("1234YN1234"));
    QVERIFY(!f.red(5, "Y")); // "Y" for "Y"
    // Official 5 is "Y", so "N" is marked as wrong.
    click(f.q(), "answer5_N");
    QVERIFY(f.red(5, "N"));
    click(f.q(), "answer7_2");
    click(f.q(), "answer8_1");
    click(f.q(), "answer9_1");
    click(f.q(), "score");
    // Questions 5, 7, 8 and 9 are now wrong: 6 correct at 5 points each gives 30.
    QCOMPARE(box(f.q(), "finalScore")->text(), QStringLiteral("30"));
    click(f.q(), "answer9_3");
    QVERIFY(!f.red(9, "3"));

    click(f.q(), "scoreSaveReturn"); // scores again: 7 correct
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    // Entry and Score both hold the score: after question 9 is put right, 7 correct at 5 points
    // gives 35.
    QCOMPARE(f.read(ben, ScorField::Entry), QStringLiteral("35"));
    QCOMPARE(f.read(ben, ScorField::Score), QStringLiteral("35"));
    QCOMPARE(f.read(ben, ScorField::ContestantNumber), QStringLiteral("601a"));
    // The stored row matches the boxes as last clicked: 5 is "N", 7 is "2", 8 is "1", 9 is "3".
    QCOMPARE(f.storedAnswers(ben), QStringLiteral("1234NN2134"));
    QCOMPARE(items(child<QListWidget>(f.manual(), "scoreColumn")).first(), QStringLiteral("35"));
    // Manual select: the next contestant is selected, not scored.
    QCOMPARE(child<QListWidget>(f.manual(), "mainList")->currentRow(), 1);
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    QCOMPARE(f.read(zed, ScorField::Entry), QStringLiteral("<none>"));
    QVERIFY(f.env.dialogs.texts().isEmpty());
}

void TestQuestionsPanel::contestantScoredUnderAutoAdvance()
{
    Fixture f;
    f.officials("1234YN1234");
    f.openScoring();
    click(f.manual(), "autoAdvance");
    click(f.manual(), "start");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.q()));
    click(f.q(), "fastFill");
    click(f.q(), "score");
    click(f.q(), "scoreSaveReturn");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    // Stored on the next timer tick, then the next contestant's screen opens.
    QTRY_COMPARE(f.read(ben, ScorField::Score), QStringLiteral("50"));
    QTRY_COMPARE(f.shown(), static_cast<QWidget*>(f.q()));
    // Under auto advance the second contestant's screen opens by itself after the first is stored.
    QCOMPARE(box(f.q(), "contestantName")->text(), QStringLiteral("Zed Abbott"));
    QCOMPARE(f.storedAnswers(ben), QStringLiteral("1234YN1234"));

    // Cancel: nothing stored, back to manual selection.
    click(f.q(), "answer1_1");
    // Cancel drops the click on question 1 and switches manual scoring back to manual select.
    click(f.q(), "cancelScoring");
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    QVERIFY(child<QRadioButton>(f.manual(), "manualSelect")->isChecked());
    QVERIFY(!f.manual()->autoAdvance());
    QCOMPARE(f.read(zed, ScorField::Entry), QString());
    QCOMPARE(f.read(zed, ScorField::Score), QString());
}

void TestQuestionsPanel::storedAnswersComeBackScored()
{
    Fixture f;
    f.officials("1234YN1234");
    QuestionAnswers stored{};
    const QString given = QStringLiteral("1234NN1234");
    for (int i = 0; i < 10; ++i)
        for (int a = 1; a <= AnswerCount; ++a)
            if (AnswerCaption(a) == given.mid(i, 1)) stored[std::size_t(i)] = a;
    stored[14] = 3; // kept beyond the class's questions
    // Question 5 is stored as "N" against an official "Y": 9 correct at 5 points gives 45.
    WriteQuestionsScore(f.data, ben, 45, stored);
    f.openScoring();
    click(f.manual(), "scoreSelected");
    // The stored answers are shown and coloured at once, with no need to click score.
    QCOMPARE(f.marks(), given);
    QVERIFY(f.red(5, "N"));
    QVERIFY(!f.red(6, "N"));
    QCOMPARE(box(f.q(), "finalScore")->text(), QStringLiteral("45"));
    QVERIFY(child<QPushButton>(f.q(), "scoreSaveReturn")->isEnabled());
    // Question 15 lies beyond the class's 10 questions, so its row shows nothing.
    QCOMPARE(f.marks(15).right(1), QStringLiteral("-"));
    click(f.q(), "scoreSaveReturn");
    // Saving writes back the answer beyond the class's questions unchanged.
    QCOMPARE(f.read(ben, ScorField::questionAnswer(15)), QStringLiteral("3"));
}

void TestQuestionsPanel::noOfficialsScoresNobody()
{
    Fixture f;
    f.openScoring();
    click(f.manual(), "scoreSelected");
    // With no official questions nothing can be scored; a dialog appears and the panel is never
    // shown.
    QCOMPARE(f.env.dialogs.texts(), QStringList{QuestionsPanel::noOfficialsMessage()});
    QCOMPARE(f.shown(), static_cast<QWidget*>(f.manual()));
    QVERIFY(!f.data.FindRecord(core::Scor, ben));
}

void TestQuestionsPanel::scannerModeWritesTheScore()
{
    Fixture f;
    f.officials("YYYYYNNNNN");
    QSignalSpy back(f.q(), &QuestionsPanel::scannerReturnRequested);
    QVERIFY(!f.data.FindRecord(core::Scor, zed));
    // Scanner mode opens by key and name without going through manual scoring; it reports back
    // through scannerReturnRequested instead of switching panels.
    QVERIFY(f.q()->openScanner(zed, QStringLiteral("Zed Abbott")));
    QCOMPARE(child<QLabel>(f.q(), "title")->text(), QStringLiteral("Questions Contestant Answers..."));
    click(f.q(), "cancelScoring");
    QCOMPARE(back.size(), 1);
    QVERIFY(!f.data.FindRecord(core::Scor, zed));

    QVERIFY(f.q()->openScanner(zed, QStringLiteral("Zed Abbott")));
    click(f.q(), "fastFill");
    click(f.q(), "answer10_Y");
    // Save stays disabled until the answers have been scored.
    QVERIFY(!child<QPushButton>(f.q(), "scoreSaveReturn")->isEnabled());
    // Question 10 was changed from the official "N" to "Y": 9 correct at 5 points gives 45.
    click(f.q(), "score");
    click(f.q(), "scoreSaveReturn");
    QCOMPARE(back.size(), 2);
    QCOMPARE(f.read(zed, ScorField::ClassNumber), QStringLiteral("004"));
    QCOMPARE(f.read(zed, ScorField::LevelCode), QStringLiteral("JI"));
    QCOMPARE(f.read(zed, ScorField::ContestantNumber), QStringLiteral("602a"));
    QCOMPARE(f.read(zed, ScorField::Entry), QStringLiteral("45"));
    QCOMPARE(f.read(zed, ScorField::Score), QStringLiteral("45"));
    // The record's class number, level code and contestant number come from the key, which was
    // written nowhere else.
    QCOMPARE(f.storedAnswers(zed), QStringLiteral("YYYYYNNNNY"));

    // No officials: refused, nothing stored.
    f.data.DeleteRecord(core::Offi, classKey);
    f.env.dialogs.clear();
    // openScanner returns false and shows the same message as manual scoring when the class has no
    // officials.
    QVERIFY(!f.q()->openScanner(ben, QStringLiteral("Ben Carver")));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QuestionsPanel::noOfficialsMessage()});
    QVERIFY(!f.data.FindRecord(core::Scor, ben));
}

void TestQuestionsPanel::officialSheet()
{
    Fixture f;
    f.officials("1Y");
    f.openClasses();
    enter(f.q(), "question3", "Which gilt has the most length?");
    click(f.q(), "answer3_4");
    click(f.q(), "print");
    // Saved first.
    QCOMPARE(LoadOfficialQuestions(f.data, classKey).count, 3);
    // Printing first saves the typed third question, then writes the sheet file and opens it with
    // the shell.
    const QString host = f.env.host(QuestionsSheetFile());
    QVERIFY2(pdftools::check(host).ok, pdftools::check(host).output.constData());
    // Only the sheet file is passed to the shell.
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{QuestionsSheetFile()});
    const QStringList lines = pdftools::textLines(host);
    QCOMPARE(lines.value(0), QStringLiteral("Questions Official Results..."));
    QCOMPARE(lines.value(1), QStringLiteral("Contest: Class: Class Pts: Ques Pts: Score:"));
    // 50 points over 3 questions shows 16 per question, the whole part of 16.67.
    QCOMPARE(lines.value(2), QStringLiteral("LS121026 004 50 16 50"));
    QCOMPARE(lines.value(3), QStringLiteral("1 2 3 4 Y N"));
    // Each "X" is centred in its box, a little below the row's text.
    QCOMPARE(lines.mid(4, 6), (QStringList{"1 Question 1 1", "X", "2 Question 2 2", "X",
                                           "3 Which gilt has the most length? 3", "X"}));
    QVERIFY(lines.value(10).startsWith(QStringLiteral("Marvolen")));
    // The title, the header, the values, the captions, two lines for each of the 3 questions and a
    // footer make 11 lines.
    QCOMPARE(lines.size(), 11);
    // The third row's "X" is under answer 4, as typed; rows 1 and 2 come from the saved officials.
    QCOMPARE(sheetMarks(host, 3), QStringLiteral("1Y4"));
}

void TestQuestionsPanel::contestantSheet()
{
    Fixture f;
    f.officials("1234YN1234");
    f.openScoring();
    click(f.manual(), "scoreSelected");
    click(f.q(), "fastFill");
    click(f.q(), "answer2_N");
    click(f.q(), "score");
    click(f.q(), "print");
    const QString host = f.env.host(QuestionsSheetFile());
    QVERIFY2(pdftools::check(host).ok, pdftools::check(host).output.constData());
    const QStringList lines = pdftools::textLines(host);
    QCOMPARE(lines.value(0), QStringLiteral("Questions Contestant Answers..."));
    QCOMPARE(lines.value(1), QStringLiteral("Contest: Class: Class Pts: Ques Pts: Name: Num: Score:"));
    // Question 2 was changed to "N" against an official "2": 9 correct at 5 points gives 45.
    QCOMPARE(lines.value(2), QStringLiteral("LS121026 004 50 5 Ben Carver 601a 45"));
    QCOMPARE(lines.value(3), QStringLiteral("1 2 3 4 Y N"));
    QCOMPARE(lines.value(6), QStringLiteral("2 Question 2 2"));
    QCOMPARE(lines.value(22), QStringLiteral("10 Question 10 10"));
    QCOMPARE(lines.size(), 25);
    // The sheet shows the contestant's answers, not the officials', so question 2 reads "N".
    QCOMPARE(sheetMarks(host, 10), QStringLiteral("1N34YN1234"));
    // The printed sheet stores nothing.
    QCOMPARE(f.read(ben, ScorField::Entry), QString());
}

QTEST_MAIN(TestQuestionsPanel)
#include "tst_questionspanel.moc"
