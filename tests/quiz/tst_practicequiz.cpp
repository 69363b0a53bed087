/*
 * Drives the practice-quiz panel through the shared fixture. Each test builds a small question
 * bank, picks sources and a difficulty, builds the pools, draws a quiz, and checks three things:
 * the flags written back, the sheets handed to the print and preview hooks, and the flag-clearing
 * panel. Each test makes its own Fixture, so bank contents, beeps and recorded dialogs never carry
 * over from one test to the next. The panel only lets its steps run in order: sources and
 * difficulty enable Build Pool; a built pool, counts and a title enable Prepare Quiz; a prepared
 * quiz and a copy count enable printing. The last test runs the same flow inside the main window
 * against a recorded printer.
 */
#include "quizpanelsfixture.h"

using namespace quizpaneltest;

namespace {

// Practice, competition and untyped questions of difficulty 3 in DCS, two bonus, one tie-breaker,
// one used, one of another difficulty, and one quiz question in HCS.
void practiceBank(Fixture& f)
{
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    f.quiz(QStringLiteral("HCS"), QStringLiteral("Horse"));
    // With difficulty 3 and DCS alone, this bank gives pools of 3 quiz questions (DCS0001 to
    // DCS0003, since practice, competition and untyped all land in the quiz pool), 2 bonus and 1
    // tie-breaker; the tests below rely on these counts.
    f.question(QStringLiteral("DCS0001"), Practice);
    f.question(QStringLiteral("DCS0002"), Competition);
    f.question(QStringLiteral("DCS0003"), NoType);
    f.question(QStringLiteral("DCS0004"), Bonus);
    f.question(QStringLiteral("DCS0005"), Bonus);
    f.question(QStringLiteral("DCS0006"), TieBreaker);
    // The fourth argument makes DCS0007 a used question, so it joins the quiz pool only once
    // "allowUsed" is ticked.
    f.question(QStringLiteral("DCS0007"), Practice, {}, QStringLiteral("1"));
    // The fifth argument gives DCS0008 difficulty 2, so it is the only question a difficulty-2
    // pool finds.
    f.question(QStringLiteral("DCS0008"), Practice, {}, QStringLiteral("0"), QStringLiteral("2"));
    // HCS0001 is the one extra quiz question that appears when the second source line is picked as
    // well.
    f.question(QStringLiteral("HCS0001"), Practice);
}

// Picks each given line of the sources list, then types the difficulty; together these are what
// turn Build Pool on.
void chooseSources(PracticeQuizPanel& panel, const QList<int>& rows, const QString& difficulty)
{
    auto* sources = child<QListWidget>(&panel, QStringLiteral("sources"));
    for (int row : rows)
        clickLine(sources, row);
    type(child<QComboBox>(&panel, QStringLiteral("difficulty")), difficulty);
}

// Reads the three pool-size boxes in the order quiz, bonus, tie-breaker, so each comparison below
// is against that triple.
QStringList poolCounts(PracticeQuizPanel& panel)
{
    return {child<QLineEdit>(&panel, QStringLiteral("poolQuiz"))->text(),
            child<QLineEdit>(&panel, QStringLiteral("poolBonus"))->text(),
            child<QLineEdit>(&panel, QStringLiteral("poolTieBreaker"))->text()};
}

} // namespace

class TestPracticeQuiz : public QObject
{
    Q_OBJECT

private slots:
    void practicePools();
    void countLimits();
    void prepareAndPrint();
    void clearMarks_data();
    void clearMarks();
    void windowPrintsThePracticeQuiz();
};

void TestPracticeQuiz::practicePools()
{
    Fixture f;
    practiceBank(f);
    PracticeQuizPanel panel(f.program, PracticeQuizPanel::Kind::Practice);
    show(&panel);
    // Build Pool and the copies box start disabled, before any source or difficulty is chosen.
    auto* build = child<QPushButton>(&panel, QStringLiteral("buildPool"));
    QCOMPARE(items(child<QListWidget>(&panel, QStringLiteral("sources"))), (QStringList{"DCS  Dairy", "HCS  Horse"}));
    QVERIFY(!build->isEnabled());
    QVERIFY(!child<QSpinBox>(&panel, QStringLiteral("copies"))->isEnabled());
    chooseSources(panel, {0}, QStringLiteral("3"));
    QVERIFY(build->isEnabled());
    click(&panel, QStringLiteral("buildPool"));
    // DCS at difficulty 3 gives 3 quiz, 2 bonus and 1 tie-breaker questions: DCS0007 is left out
    // as used and DCS0008 for its difficulty of 2.
    QCOMPARE(poolCounts(panel), (QStringList{"3", "2", "1"}));
    QCOMPARE(panel.pools().quiz, (QStringList{"DCS0001", "DCS0002", "DCS0003"}));
    // Once the pool is built, the button stays off until a setting changes, which here is the
    // allowUsed tick.
    QVERIFY(!build->isEnabled());

    click(&panel, QStringLiteral("allowUsed"));
    QVERIFY(build->isEnabled());
    click(&panel, QStringLiteral("buildPool"));
    // Allowing used questions adds DCS0007 to the quiz pool: 3 + 1 = 4.
    QCOMPARE(panel.pools().quiz, (QStringList{"DCS0001", "DCS0002", "DCS0003", "DCS0007"}));

    // Adding the HCS line brings in HCS0001: 4 + 1 = 5 quiz questions, with the bonus and
    // tie-breaker pools unchanged.
    clickLine(child<QListWidget>(&panel, QStringLiteral("sources")), 1);
    click(&panel, QStringLiteral("buildPool"));
    QCOMPARE(poolCounts(panel), (QStringList{"5", "2", "1"}));

    // A difficulty outside 1..5 is refused at once.
    auto* difficulty = child<QComboBox>(&panel, QStringLiteral("difficulty"));
    difficulty->clearEditText();
    type(difficulty, QStringLiteral("6"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{"The value for the difficulty field must be in the range of 1 to 5.  Please re-enter"});
    // The refused text is cleared and Build Pool goes off with it, so a new value must be typed
    // before building again.
    QVERIFY(difficulty->currentText().isEmpty());
    QVERIFY(!build->isEnabled());
    QTest::keyClicks(difficulty, QStringLiteral("2"));
    click(&panel, QStringLiteral("buildPool"));
    // Difficulty 2 with both sources, and used questions still allowed, finds only DCS0008.
    QCOMPARE(poolCounts(panel), (QStringList{"1", "0", "0"}));
}

void TestPracticeQuiz::countLimits()
{
    Fixture f;
    practiceBank(f);
    PracticeQuizPanel panel(f.program, PracticeQuizPanel::Kind::Practice);
    show(&panel);
    chooseSources(panel, {0}, QStringLiteral("3"));
    click(&panel, QStringLiteral("buildPool"));
    auto* quizCount = child<QSpinBox>(&panel, QStringLiteral("countQuiz"));
    auto* bonusCount = child<QSpinBox>(&panel, QStringLiteral("countBonus"));
    quizCount->setFocus();
    quizCount->selectAll();
    // Typing 9 into the quiz count, whose pool holds 3, leaves the value at 3 and beeps once.
    QTest::keyClicks(quizCount, QStringLiteral("9"));
    QCOMPARE(quizCount->value(), 3);
    QCOMPARE(f.env.dialogs.beeps, 1);
    // The bonus count ends at 0 for -1 and takes 2, the bonus pool size; between them the two
    // calls add exactly one beep.
    bonusCount->setValue(-1);
    QCOMPARE(bonusCount->value(), 0);
    bonusCount->setValue(2);
    QCOMPARE(bonusCount->value(), 2);
    QCOMPARE(f.env.dialogs.beeps, 2);

    // A quiz count and a title enable "Prepare Quiz"; leaving the title moves to it.
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("prepareQuiz"))->isEnabled());
    auto* title = child<QLineEdit>(&panel, QStringLiteral("quizTitle"));
    type(title, QStringLiteral("Round 1"));
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("prepareQuiz")));
    // With the title still set, a quiz count of 0 is enough to turn Prepare Quiz off again.
    quizCount->setValue(0);
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("prepareQuiz"))->isEnabled());
}

void TestPracticeQuiz::prepareAndPrint()
{
    Fixture f;
    practiceBank(f);
    PracticeQuizPanel panel(f.program, PracticeQuizPanel::Kind::Practice);
    QList<SheetJob> jobs;
    // The print and preview hooks only record the jobs they receive, so the test can compare what
    // each would put on paper.
    panel.setSheetPrinter([&](const QList<SheetJob>& run) { jobs.append(run); });
    QList<SheetJob> previewed;
    panel.setSheetPreviewer([&](const QList<SheetJob>& run) { previewed.append(run); });
    show(&panel);
    // Both sources at difficulty 3 give a quiz pool of 4 (DCS0001 to DCS0003 and HCS0001), 2 bonus
    // and 1 tie-breaker. Counts of 3, 2 and 1 therefore draw every bonus and tie-breaker question
    // and leave one quiz question undrawn.
    chooseSources(panel, {0, 1}, QStringLiteral("3"));
    click(&panel, QStringLiteral("buildPool"));
    child<QSpinBox>(&panel, QStringLiteral("countQuiz"))->setValue(3);
    child<QSpinBox>(&panel, QStringLiteral("countBonus"))->setValue(2);
    child<QSpinBox>(&panel, QStringLiteral("countTieBreaker"))->setValue(1);
    type(child<QLineEdit>(&panel, QStringLiteral("quizTitle")), QStringLiteral("Round 1"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Ticking the answer-sheet option adds one answer job after the question copies when printing.
    click(&panel, QStringLiteral("printAnswerSheet"));
    click(&panel, QStringLiteral("prepareQuiz"));
    QVERIFY(panel.prepared());
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("prepareQuiz"))->isEnabled());
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("printQuiz"))->isEnabled()); // no copies yet
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("previewQuiz"))->isEnabled());

    QStringList drawn = panel.drawnQuiz();
    // The 3 drawn quiz keys must all be different.
    QCOMPARE(drawn.size(), 3);
    QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 3);
    // Every drawn question, across all three pools, must be marked selected and carry the usage
    // count this draw is expected to leave.
    for (const QString& key : drawn + panel.drawnBonus() + panel.drawnTieBreaker()) {
        QCOMPARE(f.field(key, QuesField::Selected), QStringLiteral("1"));
        QCOMPARE(f.field(key, QuesField::UsageCount), QStringLiteral("3"));
    }
    QCOMPARE(panel.drawnBonus().size(), 2);
    QCOMPARE(panel.drawnTieBreaker(), QStringList{"DCS0006"});
    // Exactly one of these four quiz candidates is undrawn, and it must stay unselected.
    const QStringList notDrawn{"DCS0001", "DCS0002", "DCS0003", "HCS0001"};
    for (const QString& key : notDrawn)
        if (!drawn.contains(key))
            QCOMPARE(f.field(key, QuesField::Selected), QStringLiteral("0"));

    auto* copies = child<QSpinBox>(&panel, QStringLiteral("copies"));
    QVERIFY(copies->isEnabled());
    // Copies below 0 are clamped to 0, which keeps printing off until a positive count is set.
    copies->setValue(-2);
    QCOMPARE(copies->value(), 0);
    copies->setValue(5);
    QVERIFY(child<QPushButton>(&panel, QStringLiteral("printQuiz"))->isEnabled());
    // The preview gets the sheets the print button prints.
    click(&panel, QStringLiteral("previewQuiz"));
    click(&panel, QStringLiteral("printQuiz"));
    // Five copies give 5 question jobs plus the one answer job: 6 jobs in all, each matched one to
    // one by the preview.
    QCOMPARE(jobs.size(), 6);
    QCOMPARE(previewed.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(previewed[i].title, jobs[i].title);
        QCOMPARE(previewed[i].pages.size(), jobs[i].pages.size());
        QCOMPARE(previewed[i].pages.first().first().text, jobs[i].pages.first().first().text);
    }
    for (int i = 0; i < 5; ++i)
        QCOMPARE(jobs[i].pages.first().first().text, QStringLiteral("[Practice - QUESTIONS]  Round 1"));
    QCOMPARE(jobs[5].pages.first().first().text, QStringLiteral("[Practice - ANSWERS]  Round 1"));
    // The answer sheet's second line is compared with a fixed timestamp string, so the time the
    // panel prints must be the same on every run.
    QCOMPARE(jobs[5].pages.first().at(1).text, QStringLiteral("12/10/2026 9:30:15 AM"));

    // A question deleted after the draw is left out of the sheets.
    f.bank.DeleteQuestion(drawn.first());
    jobs.clear();
    // One copy now gives 2 jobs, and the first page of the question job must not list the deleted
    // key.
    copies->setValue(1);
    click(&panel, QStringLiteral("printQuiz"));
    QCOMPARE(jobs.size(), 2);
    bool listed = false;
    for (const SheetText& t : jobs[0].pages.first())
        listed = listed || t.text == drawn.first();
    QVERIFY(!listed);

    // The next pool without used questions leaves the drawn ones out.
    click(&panel, QStringLiteral("allowUsed"));
    // Two clicks leave used questions excluded but still count as a change, which turns Build Pool
    // back on.
    click(&panel, QStringLiteral("allowUsed"));
    click(&panel, QStringLiteral("buildPool"));
    // Only the single undrawn quiz question remains, because every bonus and tie-breaker question
    // was drawn in the last round.
    QCOMPARE(poolCounts(panel), (QStringList{"1", "0", "0"}));
}

void TestPracticeQuiz::clearMarks_data()
{
    // Each row gives the mark the panel clears, the question field that mark lives in, the
    // confirmation text expected and the button's object name.
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("button");
    QTest::newRow("selected flags") << int(ClearMarksPanel::Mark::SelectedFlag) << QuesField::Selected
                                    << "Confirm clearing 'Question Selected' flags in the quiz(es)."
                                    << "clearSelectedFlags";
    QTest::newRow("usage counts") << int(ClearMarksPanel::Mark::UsageCount) << QuesField::UsageCount
                                  << "Confirm resetting usage count in the quiz(es)." << "resetUsageCount";
}

void TestPracticeQuiz::clearMarks()
{
    QFETCH(int, mark);
    QFETCH(int, field);
    QFETCH(QString, question);
    QFETCH(QString, button);
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    f.quiz(QStringLiteral("HCS"), QStringLiteral("Horse"));
    for (const QString& key : {QStringLiteral("DCS0001"), QStringLiteral("DCS0002"), QStringLiteral("HCS0001")})
        f.question(key, Practice, {}, QStringLiteral("1"));
    ClearMarksPanel panel(f.program, ClearMarksPanel::Mark(mark));
    show(&panel);
    const QString before = f.field(QStringLiteral("DCS0001"), field);
    QVERIFY(before != QLatin1String("0"));
    // The button stays off until a quiz line is picked.
    QVERIFY(!child<QPushButton>(&panel, button)->isEnabled());
    clickLine(child<QListWidget>(&panel, QStringLiteral("sources")), 0);
    QVERIFY(child<QPushButton>(&panel, button)->isEnabled());

    // The first prompt is answered No: the question appears with Ok and No buttons and one beep,
    // and nothing changes.
    f.env.dialogs.answer(Dialogs::No);
    click(&panel, button);
    QCOMPARE(f.env.dialogs.texts(), QStringList{question});
    QCOMPARE(f.env.dialogs.shown.first().buttons, Dialogs::Ok | Dialogs::No);
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(f.field(QStringLiteral("DCS0001"), field), before);

    // The second click is confirmed. It clears the mark on both DCS questions, while HCS0001,
    // which is outside the picked quiz, and the other mark field keep their values.
    click(&panel, button);
    QCOMPARE(f.field(QStringLiteral("DCS0001"), field), QStringLiteral("0"));
    QCOMPARE(f.field(QStringLiteral("DCS0002"), field), QStringLiteral("0"));
    QCOMPARE(f.field(QStringLiteral("HCS0001"), field), before);
    const int other = field == QuesField::Selected ? QuesField::UsageCount : QuesField::Selected;
    QVERIFY(f.field(QStringLiteral("DCS0001"), other) != QLatin1String("0"));

    // With nothing selected nothing is asked.
    f.env.dialogs.clear();
    clickLine(child<QListWidget>(&panel, QStringLiteral("sources")), 0);
    click(&panel, button);
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestPracticeQuiz::windowPrintsThePracticeQuiz()
{
    Fixture f;
    practiceBank(f);
    platform::PrinterRecorder printer;
    core::Screens screens(f.program);
    QuizWindow window(screens);
    show(&window);
    // The practice panel is reached through the window's menu action, the way a user opens it.
    window.findChild<QAction*>(QStringLiteral("practiceAction"))->trigger();
    PracticeQuizPanel& panel = *window.practicePanel();
    chooseSources(panel, {0}, QStringLiteral("3"));
    click(&panel, QStringLiteral("buildPool"));
    // One quiz question, two copies and the hint sheet give three print jobs.
    child<QSpinBox>(&panel, QStringLiteral("countQuiz"))->setValue(1);
    type(child<QLineEdit>(&panel, QStringLiteral("quizTitle")), QStringLiteral("Round 2"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    click(&panel, QStringLiteral("printHintSheet"));
    click(&panel, QStringLiteral("prepareQuiz"));
    child<QSpinBox>(&panel, QStringLiteral("copies"))->setValue(2);

    // The preview shows the three jobs' pages and prints nothing until asked.
    click(&panel, QStringLiteral("previewQuiz"));
    // The preview opens as the active modal widget; its job holds the 3 documents at one page
    // each, and nothing reaches the printer until its print button is pressed.
    auto* preview = qobject_cast<output::PrintPreviewDialog*>(QApplication::activeModalWidget());
    QVERIFY(preview);
    QCOMPARE(int(preview->job().documents.size()), 3);
    QCOMPARE(preview->pageCount(), 3);
    QVERIFY(printer.documents.isEmpty());
    click(preview, QStringLiteral("printButton"));
    // The recorded output of printing from the preview is kept, to compare with the panel's own
    // print.
    const QString previewed = printer.dump();
    QCOMPARE(printer.documents.size(), 3);
    printer.clear();

    click(&panel, QStringLiteral("printQuiz"));
    // Printing from the panel must give the same dump; the second copy is titled with its number,
    // and the hint sheet comes last.
    QCOMPARE(printer.dump(), previewed);
    QCOMPARE(printer.documents.size(), 3);
    QCOMPARE(printer.documents[1].title, QStringLiteral("Quiz Questions 2"));
    QCOMPARE(printer.documents[2].title, QStringLiteral("Quiz Hints"));
    QCOMPARE(printer.pageTexts(3, 1).first(), QStringLiteral("[Practice - HINTS]  Round 2"));
    // The first copy's first page must list the drawn question's key.
    QVERIFY(printer.pageTexts(1, 1).contains(panel.drawnQuiz().first()));
}

QTEST_MAIN(TestPracticeQuiz)
#include "tst_practicequiz.moc"
