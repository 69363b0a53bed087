/*
 * Exercises the quiz-maintenance panels and the main window through the shared fixture: the
 * quiz-type panel, the questions panel with its field-by-field entry, and the window's menu
 * actions. The questions panel checks some fields at once and others a short while after the field
 * is left, through its DeferredChecks object. The tests wait for those later checks with QTRY or
 * qWait, and leaving the panel cancels a pending check. A question loaded from the list is written
 * back whenever the user moves away from it, and the last test follows that write through to the
 * saved table on exit. Each test builds its own Fixture, so no bank state or dialog record is
 * shared between tests.
 */
#include "quizpanelsfixture.h"

using namespace quizpaneltest;

class TestQuizPanels : public QObject
{
    Q_OBJECT

private slots:
    void quizTypes();
    void quizTypeDeletion();
    void questionKeysAndDeletion();
    void listedTexts();
    void deferredDifficultyCheck();
    void typeDateActiveAndCounts();
    void textCuts_data();
    void textCuts();
    void loadedQuestionIsStoredOnLeaving();
    void windowMenus();
};

void TestQuizPanels::quizTypes()
{
    Fixture f;
    f.quiz(QStringLiteral("HCS"), QStringLiteral("Horse Senior"));
    QuizTypesPanel panel(f.program);
    show(&panel);
    auto* code = child<QLineEdit>(&panel, QStringLiteral("code"));
    auto* title = child<QLineEdit>(&panel, QStringLiteral("title"));
    auto* list = child<QListWidget>(&panel, QStringLiteral("list"));
    QCOMPARE(items(list), QStringList{"HCS  Horse Senior"});

    // A new code: upper case, the cursor goes to the title, Enter there to the button.
    type(code, QStringLiteral("dcs"));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(code->text(), QStringLiteral("DCS"));
    QCOMPARE(focused(), title);
    QTest::keyClicks(title, QStringLiteral("Dairy Cattle Senior"));
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("saveUpdate")));
    QTest::keyClick(focused(), Qt::Key_Return);
    // The new quiz is listed above HCS, and both fields are emptied for the next entry.
    QCOMPARE(items(list), (QStringList{"DCS  Dairy Cattle Senior", "HCS  Horse Senior"}));
    QVERIFY(code->text().isEmpty() && title->text().isEmpty());

    // An existing code loads its title; the cursor goes to "Exit".
    type(code, QStringLiteral("HCS"));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(title->text(), QStringLiteral("Horse Senior"));
    QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("exit")));

    // A bad code empties both fields without a message and keeps the cursor.
    for (const QString& bad : {QStringLiteral("D1S"), QStringLiteral("DC"), QStringLiteral("DCSS")}) {
        title->setText(QStringLiteral("something"));
        code->clear();
        type(code, bad);
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY2(code->text().isEmpty(), qPrintable(bad));
        QVERIFY(title->text().isEmpty());
        QCOMPARE(focused(), code);
    }
    // None of the rejections shows a dialog.
    QVERIFY(f.env.dialogs.shown.isEmpty());

    // A line loads its code and title; saving keeps the quiz's counter.
    f.data.FindRecord(core::Quiz, QStringLiteral("HCS"));
    f.data.WriteField(core::Quiz, QuizField::LastSerial, QStringLiteral("12"));
    // Row 1 is HCS now that DCS is listed above it.
    clickLine(list, 1);
    QCOMPARE(code->text(), QStringLiteral("HCS"));
    QCOMPARE(title->text(), QStringLiteral("Horse Senior"));
    title->setText(QStringLiteral("Horse Senior Division"));
    click(&panel, QStringLiteral("saveUpdate"));
    QCOMPARE(f.bank.QuizTitle(QStringLiteral("HCS")), QStringLiteral("Horse Senior Division"));
    // Saving a changed title leaves the counter at 12 instead of resetting it.
    QCOMPARE(f.data.ReadField(core::Quiz, QuizField::LastSerial), QStringLiteral("12"));
}

void TestQuizPanels::quizTypeDeletion()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    f.quiz(QStringLiteral("HCS"), QStringLiteral("Horse"));
    f.question(QStringLiteral("DCS0001"), Practice);
    QuizTypesPanel panel(f.program);
    show(&panel);
    auto* list = child<QListWidget>(&panel, QStringLiteral("list"));
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("delete"))->isEnabled());
    clickLine(list, 0);
    // DCS still holds DCS0001, so deletion is refused with a message and the quiz stays.
    click(&panel, QStringLiteral("delete"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{"The quiz DCS still holds 1 question(s) and cannot be deleted.  Delete its questions first."});
    QVERIFY(f.bank.QuizExists(QStringLiteral("DCS")));
    f.env.dialogs.clear();
    clickLine(list, 1);
    // HCS has no questions. Answering No to the confirmation keeps it, and the next, confirmed
    // click removes it from both the bank and the list.
    f.env.dialogs.answer(Dialogs::No);
    click(&panel, QStringLiteral("delete"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm Quiz Deletion."});
    QVERIFY(f.bank.QuizExists(QStringLiteral("HCS")));
    click(&panel, QStringLiteral("delete"));
    QVERIFY(!f.bank.QuizExists(QStringLiteral("HCS")));
    QCOMPARE(items(list), QStringList{"DCS  Dairy"});
}

void TestQuizPanels::questionKeysAndDeletion()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy Cattle Senior"));
    QuestionsPanel panel(f.program);
    show(&panel);
    auto* list = child<QListWidget>(&panel, QStringLiteral("list"));
    auto* key = child<QLineEdit>(&panel, QStringLiteral("questionKey"));
    // Before a quiz is picked, the list shows quizzes, the editor is hidden and New Question is
    // off.
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("newQuestion"))->isEnabled());
    QVERIFY(child<QWidget>(&panel, QStringLiteral("editor"))->isHidden());
    QCOMPARE(child<QLabel>(&panel, QStringLiteral("listHeading"))->text(), QStringLiteral("Current Quiz(es)..."));
    clickLine(list, 0);
    QCOMPARE(child<QLineEdit>(&panel, QStringLiteral("quizCode"))->text(), QStringLiteral("DCS"));
    QCOMPARE(child<QLineEdit>(&panel, QStringLiteral("quizTitle"))->text(), QStringLiteral("Dairy Cattle Senior"));
    // Picking the quiz fills in its code and title, turns the list into that quiz's questions, and
    // shows a count of 0.
    QCOMPARE(child<QLabel>(&panel, QStringLiteral("listHeading"))->text(), QStringLiteral("Current DCS Questions..."));
    QCOMPARE(child<QLineEdit>(&panel, QStringLiteral("count"))->text(), QStringLiteral("0"));

    // Each new question gets the next key, the quiz code plus a four-digit serial, with focus on
    // difficulty; the expected text only fits serials 1 to 9.
    for (int i = 1; i <= 3; ++i) {
        click(&panel, QStringLiteral("newQuestion"));
        QCOMPARE(key->text(), QStringLiteral("DCS000%1").arg(i));
        QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("difficulty")));
        child<QPlainTextEdit>(&panel, QStringLiteral("question"))->setPlainText(QStringLiteral("Text %1").arg(i));
        click(&panel, QStringLiteral("saveUpdate"));
    }
    QCOMPARE(items(list), (QStringList{"DCS0001  Text 1", "DCS0002  Text 2", "DCS0003  Text 3"}));
    QCOMPARE(child<QLineEdit>(&panel, QStringLiteral("count"))->text(), QStringLiteral("3"));

    clickLine(list, 1);
    QCOMPARE(key->text(), QStringLiteral("DCS0002"));
    // Loading a listed question puts focus on Exit.
    QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("exit")));
    f.env.dialogs.answer(Dialogs::No);
    click(&panel, QStringLiteral("deleteQuestion"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{"Confirm Question Deletion."});
    QCOMPARE(items(list).size(), 3);
    // After a No answer has left 3 rows, the confirmed deletion removes DCS0002 from the list and
    // the bank, clears the key box and turns Delete off.
    click(&panel, QStringLiteral("deleteQuestion"));
    QCOMPARE(items(list), (QStringList{"DCS0001  Text 1", "DCS0003  Text 3"}));
    QCOMPARE(f.field(QStringLiteral("DCS0002"), QuesField::Question), QStringLiteral("<missing>"));
    QVERIFY(key->text().isEmpty());
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("deleteQuestion"))->isEnabled());
    QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("exit")));

    // The serial keeps counting after a deletion, so the next key is DCS0004 and not the freed
    // DCS0002.
    click(&panel, QStringLiteral("newQuestion"));
    QCOMPARE(key->text(), QStringLiteral("DCS0004"));

    // "Change Quiz" goes back to the quiz types.
    click(&panel, QStringLiteral("changeQuiz"));
    QCOMPARE(items(list), QStringList{"DCS  Dairy Cattle Senior"});
    QVERIFY(!child<QPushButton>(&panel, QStringLiteral("newQuestion"))->isEnabled());
    QVERIFY(child<QWidget>(&panel, QStringLiteral("editor"))->isHidden());
    // DCS0004 was never saved, so switching quiz leaves no record for it.
    QCOMPARE(f.field(QStringLiteral("DCS0004"), QuesField::Question), QStringLiteral("<missing>"));
}

void TestQuizPanels::listedTexts()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    // A 30-character text is listed whole, while the 31-character one is cut to 30 characters and
    // followed by "...".
    const QString thirty(30, QLatin1Char('a'));
    f.question(QStringLiteral("DCS0001"), Practice, thirty);
    f.question(QStringLiteral("DCS0002"), Practice, thirty + QStringLiteral("b"));
    // DCSX001 starts with the quiz code and is listed; DCT0001 does not and is left out.
    f.question(QStringLiteral("DCSX001"), Practice, QStringLiteral("same prefix"));
    f.question(QStringLiteral("DCT0001"), Practice, QStringLiteral("other quiz"));
    QuestionsPanel panel(f.program);
    show(&panel);
    auto* list = child<QListWidget>(&panel, QStringLiteral("list"));
    clickLine(list, 0);
    QCOMPARE(items(list), (QStringList{"DCS0001  " + thirty, "DCS0002  " + thirty + "...", "DCSX001  same prefix"}));
}

void TestQuizPanels::deferredDifficultyCheck()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    QuestionsPanel panel(f.program);
    show(&panel);
    clickLine(child<QListWidget>(&panel, QStringLiteral("list")), 0);
    click(&panel, QStringLiteral("newQuestion"));
    auto* difficulty = child<QComboBox>(&panel, QStringLiteral("difficulty"));
    auto* author = child<QLineEdit>(&panel, QStringLiteral("author"));
    const QString error =
        QStringLiteral("The value for the difficulty field must be in the range of 1 to 5.  Please re-enter");

    // Refused a moment after leaving, not at once.
    type(difficulty, QStringLiteral("7"));
    QCOMPARE(focused(), difficulty);
    // Return moves on to author with no dialog and a pending check; only after the check runs do
    // the error, one beep, the emptied field and the return of focus appear.
    QTest::keyClick(difficulty, Qt::Key_Return);
    QCOMPARE(focused(), author);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QVERIFY(panel.checks()->pending());
    QTRY_VERIFY(!panel.checks()->pending());
    QCOMPARE(f.env.dialogs.texts(), QStringList{error});
    QCOMPARE(f.env.dialogs.beeps, 1);
    QVERIFY(difficulty->currentText().isEmpty());
    QCOMPARE(focused(), difficulty);

    // "Exit" in the meantime cancels the check.
    f.env.dialogs.clear();
    QTest::keyClicks(difficulty, QStringLiteral("9"));
    // Focus leaving by mouse starts the deferred check just as Return does.
    author->setFocus(Qt::MouseFocusReason);
    QVERIFY(panel.checks()->pending());
    // Exit cancels the pending check, and waiting past the delay shows it never fires.
    click(&panel, QStringLiteral("exit"));
    QVERIFY(!panel.checks()->pending());
    QTest::qWait(DeferredChecks::FieldCheckDelay + 50);
    QVERIFY(f.env.dialogs.shown.isEmpty());

    // A digit 1..5 is taken at once; an empty difficulty moves on to "Exit".
    click(&panel, QStringLiteral("newQuestion"));
    // A valid digit is taken as it is typed, and focus moves straight on to author.
    QTest::keyClicks(difficulty, QStringLiteral("4"));
    QCOMPARE(focused(), author);
    difficulty->setFocus(Qt::TabFocusReason);
    difficulty->clearEditText();
    // Tabbing out of an emptied difficulty raises nothing and, once the checks settle, lands on
    // Exit.
    QTest::keyClick(difficulty, Qt::Key_Tab);
    QTRY_COMPARE(focused(), child<QWidget>(&panel, QStringLiteral("exit")));
    QVERIFY(f.env.dialogs.shown.isEmpty());
}

void TestQuizPanels::typeDateActiveAndCounts()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    QuestionsPanel panel(f.program);
    show(&panel);
    clickLine(child<QListWidget>(&panel, QStringLiteral("list")), 0);
    click(&panel, QStringLiteral("newQuestion"));
    auto* typeBox = child<QComboBox>(&panel, QStringLiteral("type"));
    auto* date = child<QLineEdit>(&panel, QStringLiteral("editDate"));
    auto* active = child<QCheckBox>(&panel, QStringLiteral("active"));
    auto* usage = child<QLineEdit>(&panel, QStringLiteral("usageCount"));
    auto* selected = child<QLineEdit>(&panel, QStringLiteral("selected"));

    // Any other type text is refused after the delay.
    type(typeBox, QStringLiteral("x"));
    QTest::keyClick(typeBox, Qt::Key_Tab);
    // The type check also runs after the delay, then empties the box and keeps focus there.
    QTRY_COMPARE(f.env.dialogs.texts(), QStringList{"The Question Type must be one of the selectable valuse."});
    QCOMPARE(focused(), typeBox);
    QVERIFY(typeBox->currentText().isEmpty());

    // "t" completes to "Tie Breaker" and moves on to the date, which shows today's.
    f.env.dialogs.clear();
    // Typing "t" alone selects Tie Breaker and moves focus on.
    QTest::keyClicks(typeBox, QStringLiteral("t"));
    QCOMPARE(typeBox->currentText(), QStringLiteral("Tie Breaker"));
    QCOMPARE(focused(), date);
    // The date box is filled with the current date in two-digit-year form.
    QCOMPARE(date->text(), QStringLiteral("12/10/26"));

    date->clear();
    // A four-digit year fails the MM/DD/YY format; the box is emptied and keeps focus.
    QTest::keyClicks(date, QStringLiteral("1/2/2026"));
    QTest::keyClick(date, Qt::Key_Return);
    QTRY_COMPARE(f.env.dialogs.texts(), QStringList{"Improper Data Format:  MM/DD/YY"});
    QCOMPARE(focused(), date);
    QVERIFY(date->text().isEmpty());
    QTest::keyClicks(date, QStringLiteral("12/01/26"));
    QTest::keyClick(date, Qt::Key_Return);
    // A well-formed date passes its deferred check and focus moves to Active, leaving the format
    // error as the only dialog.
    QTRY_VERIFY(!panel.checks()->pending());
    QCOMPARE(focused(), active);
    QVERIFY(f.env.dialogs.shown.size() == 1);

    // Y ticks and moves on; other keys beep and change nothing.
    f.env.dialogs.clear();
    // Q and Space each beep and leave the box unticked, so only Y and N change it.
    QTest::keyClick(active, Qt::Key_Q);
    QTest::keyClick(active, Qt::Key_Space);
    QCOMPARE(f.env.dialogs.beeps, 2);
    QVERIFY(!active->isChecked());
    QCOMPARE(focused(), active);
    QTest::keyClick(active, Qt::Key_Y);
    QVERIFY(active->isChecked());
    QCOMPARE(focused(), usage);
    // Shifted N and Y act the same as unshifted ones, and Y again moves focus on to the usage
    // count.
    active->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(active, Qt::Key_N, Qt::ShiftModifier);
    QVERIFY(!active->isChecked());
    QTest::keyClick(active, Qt::Key_Y, Qt::ShiftModifier);

    // An empty usage count and selected flag become "0".
    QCOMPARE(focused(), usage);
    // Return on an empty usage count fills in 0 and moves to selected; Return on an empty selected
    // does the same and moves to the question text.
    QTest::keyClick(usage, Qt::Key_Return);
    QTRY_COMPARE(usage->text(), QStringLiteral("0"));
    QTRY_COMPARE(focused(), selected);
    QTest::keyClick(selected, Qt::Key_Return);
    QTRY_COMPARE(selected->text(), QStringLiteral("0"));
    QCOMPARE(focused(), child<QWidget>(&panel, QStringLiteral("question")));

    // The usage count is emptied again before saving and is still stored as 0.
    usage->clear();
    click(&panel, QStringLiteral("saveUpdate"));
    // Tie Breaker is stored as type 4 and Active as 1, and saving the first new question sets the
    // quiz's counter to 1.
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::Type), QStringLiteral("4"));
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::EditDate), QStringLiteral("12/01/26"));
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::Active), QStringLiteral("1"));
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::UsageCount), QStringLiteral("0"));
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::Selected), QStringLiteral("0"));
    QVERIFY(f.bank.QuizExists(QStringLiteral("DCS")));
    QCOMPARE(f.data.ReadField(core::Quiz, QuizField::LastSerial), QStringLiteral("1"));
    QCOMPARE(f.env.dialogs.shown.size(), 0);
}

void TestQuizPanels::textCuts_data()
{
    // Each row names a text box, the question field it saves to, and the warning shown for going
    // past 222 characters.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("question") << "question" << QuesField::Question
                              << "Question text has exceeded maximum length (222 characters).  Please modify input";
    QTest::newRow("answer") << "answer" << QuesField::Answer
                            << "Answer text has exceeded maximum length (222 characters).  Please modify input";
    QTest::newRow("hint") << "hint" << QuesField::Hint
                          << "Hint text has exceeded maximum length (222 characters).  Please modify input";
}

void TestQuizPanels::textCuts()
{
    QFETCH(QString, box);
    QFETCH(int, field);
    QFETCH(QString, warning);
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    QuestionsPanel panel(f.program);
    show(&panel);
    clickLine(child<QListWidget>(&panel, QStringLiteral("list")), 0);
    click(&panel, QStringLiteral("newQuestion"));
    auto* text = child<QPlainTextEdit>(&panel, box);
    QString pasted;
    // 300 letters cycling from a to z, well over the 222-character limit.
    for (int i = 0; i < 300; ++i)
        pasted += QChar(u'a' + i % 26);
    QApplication::clipboard()->setText(pasted);
    text->setFocus(Qt::TabFocusReason);
    text->paste();
    // Pasting keeps only the first 222 characters and shows the warning once.
    QCOMPARE(text->toPlainText(), pasted.left(222));
    QCOMPARE(f.env.dialogs.texts(), QStringList{warning});
    // Typing at the limit warns again and keeps 222.
    QTest::keyClick(text, Qt::Key_Z);
    QCOMPARE(text->toPlainText().size(), 222);
    QCOMPARE(f.env.dialogs.shown.size(), 2);
    click(&panel, QStringLiteral("saveUpdate"));
    // The saved field holds the cut 222-character text.
    QCOMPARE(f.field(QStringLiteral("DCS0001"), field), pasted.left(222));
}

void TestQuizPanels::loadedQuestionIsStoredOnLeaving()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    f.question(QStringLiteral("DCS0001"), Practice);
    f.question(QStringLiteral("DCS0002"), Bonus);
    QuestionsPanel panel(f.program);
    show(&panel);
    auto* list = child<QListWidget>(&panel, QStringLiteral("list"));
    auto* author = child<QLineEdit>(&panel, QStringLiteral("author"));
    auto* question = child<QPlainTextEdit>(&panel, QStringLiteral("question"));
    // The first click picks the quiz, and the second loads its first question.
    clickLine(list, 0);
    clickLine(list, 0);
    QCOMPARE(panel.loadedKey(), QStringLiteral("DCS0001"));
    // These are the values the fixture gives a question it makes.
    QCOMPARE(author->text(), QStringLiteral("Ames"));
    QCOMPARE(child<QComboBox>(&panel, QStringLiteral("type"))->currentText(), QStringLiteral("Practice"));
    QCOMPARE(child<QComboBox>(&panel, QStringLiteral("difficulty"))->currentText(), QStringLiteral("3"));
    QVERIFY(child<QCheckBox>(&panel, QStringLiteral("active"))->isChecked());

    // Picking another question stores the loaded one first, under its own key.
    author->setText(QStringLiteral("Baker"));
    question->setPlainText(QStringLiteral("Changed text"));
    // Moving to row 1 first stores the edits to DCS0001 under its own key. DCS0002 keeps its
    // author, and the list shows the changed text.
    clickLine(list, 1);
    QCOMPARE(panel.loadedKey(), QStringLiteral("DCS0002"));
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::Author), QStringLiteral("Baker"));
    QCOMPARE(f.field(QStringLiteral("DCS0002"), QuesField::Author), QStringLiteral("Ames"));
    QCOMPARE(items(list).first(), QStringLiteral("DCS0001  Changed text"));
    QCOMPARE(author->text(), QStringLiteral("Ames"));

    // A refused value cut short by leaving is not stored; the rest is.
    author->setText(QStringLiteral("Clark"));
    // Difficulty 8 is still waiting for its deferred check when Exit is clicked. The author is
    // stored, the difficulty stays 3, the loaded key is cleared and the check never reports.
    type(child<QComboBox>(&panel, QStringLiteral("difficulty")), QStringLiteral("8"));
    click(&panel, QStringLiteral("exit"));
    QCOMPARE(f.field(QStringLiteral("DCS0002"), QuesField::Author), QStringLiteral("Clark"));
    QCOMPARE(f.field(QStringLiteral("DCS0002"), QuesField::Difficulty), QStringLiteral("3"));
    QCOMPARE(panel.loadedKey(), QString());
    QTest::qWait(DeferredChecks::FieldCheckDelay + 50);
    QVERIFY(f.env.dialogs.shown.isEmpty());

    // "New Question" ends the loaded state without storing.
    clickLine(list, 0);
    author->setText(QStringLiteral("Dropped"));
    // New Question drops the loaded question without storing its changed author.
    click(&panel, QStringLiteral("newQuestion"));
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::Author), QStringLiteral("Baker"));

    // Hiding the panel (another menu, another window) stores too.
    clickLine(list, 0);
    author->setText(QStringLiteral("Evans"));
    // Hiding the panel stores the loaded question.
    panel.hide();
    QCOMPARE(f.field(QStringLiteral("DCS0001"), QuesField::Author), QStringLiteral("Evans"));
    // The DCS quiz record is found so its counter can be read; New Question without a save did not
    // advance it.
    QVERIFY(f.data.FindRecord(core::Quiz, QStringLiteral("DCS")));
    QCOMPARE(f.data.ReadField(core::Quiz, QuizField::LastSerial), QString()); // no new question was made
}

void TestQuizPanels::windowMenus()
{
    Fixture f;
    f.quiz(QStringLiteral("DCS"), QStringLiteral("Dairy"));
    f.question(QStringLiteral("DCS0001"), Practice);
    core::Screens screens(f.program);
    QuizWindow window(screens);
    // The window is built without a pendingNote label.
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("pendingNote")));
    const std::pair<const char*, QWidget*> menus[] = {
        {"quizAction", window.quizTypesPanel()},       {"questionsAction", window.questionsPanel()},
        {"practiceAction", window.practicePanel()},    {"competitionAction", window.competitionPanel()},
        {"clearFlagsAction", window.clearFlagsPanel()}, {"resetUsageAction", window.resetUsagePanel()}};
    // Each action must make its own panel the current page of the panels stack, and each panel
    // must have a non-empty heading.
    for (const auto& [action, panel] : menus) {
        window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
        QCOMPARE(window.panels()->currentWidget(), panel);
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("heading"))->text().isEmpty(), false);
    }
    // These actions exist but are disabled.
    for (const char* inert : {"downloadAction", "uploadAction", "printByQuizAction", "printByDifficultyAction",
                              "removeQuestionsAction", "swapAction"})
        QVERIFY2(!window.findChild<QAction*>(QString::fromLatin1(inert))->isEnabled(), inert);

    // The competition panel has the layout only.
    QWidget* competition = window.competitionPanel();
    QCOMPARE(child<QPushButton>(competition, QStringLiteral("printQuiz"))->text(), QStringLiteral("Print Competition Quiz"));
    QVERIFY(!child<QPushButton>(competition, QStringLiteral("buildPool"))->isEnabled());
    QCOMPARE(child<QListWidget>(competition, QStringLiteral("sources"))->count(), 0);
    // Exit from a panel returns the stack to the page named "picture".
    click(competition, QStringLiteral("exit"));
    QCOMPARE(window.panels()->currentWidget()->objectName(), QStringLiteral("picture"));

    // Ending the run from the Goto menu stores the question being edited first.
    show(&window);
    window.findChild<QAction*>(QStringLiteral("questionsAction"))->trigger();
    QuestionsPanel* questions = window.questionsPanel();
    // Two clicks are needed, first the quiz line and then its first question, which loads DCS0001.
    clickLine(child<QListWidget>(questions, QStringLiteral("list")), 0);
    clickLine(child<QListWidget>(questions, QStringLiteral("list")), 0);
    QCOMPARE(questions->loadedKey(), QStringLiteral("DCS0001"));
    child<QLineEdit>(questions, QStringLiteral("author"))->setText(QStringLiteral("Stored at exit"));
    // Goto Exit ends the program run, which the fixture records in program.exited.
    window.findChild<QAction*>(QStringLiteral("gotoExit"))->trigger();
    QVERIFY(f.program.exited);
    // The Saves snapshot has it: open the saved table on its own.
    core::DataMaster saved;
    saved.OpenTableFile(core::Ques, f.env.host(f.paths.savesFolder() + QStringLiteral("Ques1.db")));
    QVERIFY(saved.FindRecord(core::Ques, QStringLiteral("DCS0001")));
    QCOMPARE(saved.ReadField(core::Ques, QuesField::Author), QStringLiteral("Stored at exit"));
}

QTEST_MAIN(TestQuizPanels)
#include "tst_quizpanels.moc"
