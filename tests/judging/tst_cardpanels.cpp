/*
 * Tests the card printing, scanner and card design panels, and the way the judging window hands
 * scanned questions and meats cards to their scoring screens and takes them back. The fixture
 * gives entry 1 two contestants, 101a Ann Adams and 101b Bob Baker, and entry 2 one, plus classes
 * 001 to 004 of the regular, reasons, questions and meats types. A card key joins contestant and
 * class: 101b001 is scored under the contest key followed by 001, ST and 101b. Tests drive widgets
 * by object name and check stored records, scripted dialog texts and the panels' status lines.
 */
#include "../output/pdf/pdftools.h"
#include "judging/reports/testcardsheet.h"
#include "judging/ui/carddesignpanel.h"
#include "judging/ui/cardprintpanel.h"
#include "judging/identification.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/meatspanel.h"
#include "judging/ui/questionspanel.h"
#include "core/ui/screens.h"
#include "judging/questions.h"
#include "platform/dialogs.h"
#include "platform/shellopen.h"
#include "judging/ui/scannerpanel.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <QSignalSpy>

using namespace judging;
using namespace kit;

namespace {

struct Fixture : judgingtest::ContestFixture
{
    Fixture()
    {
        // Class 1 carries the official result "A" and three cuts. The scanner tests expect 42, 45
        // and 50 as the scores for the letters H, B and A on it.
        addEntry(1, 1, QStringLiteral("Custer County"), {"Ann Adams", "Bob Baker"});
        addEntry(1, 2, QStringLiteral("Adams County"), {"Cal Cole"});
        addClass(1, QStringLiteral("Market Hogs"), RegularClass, 50,
                 {{ClasField::OfficialResult, QStringLiteral("A")},
                  {ClasField::cut(1), QStringLiteral("3")},
                  {ClasField::cut(2), QStringLiteral("4")},
                  {ClasField::cut(3), QStringLiteral("5")}});
        addClass(2, QStringLiteral("Hog Reasons"), ReasonsClass, 50);
        addClass(3, QStringLiteral("Hog Questions"), QuestionsClass, 40);
        addClass(4, QStringLiteral("Meats"), MeatsClass, 100);
        select();
    }
};

QListWidget* list(QWidget* panel, const char* name)
{
    return child<QListWidget>(panel, QString::fromLatin1(name));
}

} // namespace

class TestCardPanels : public QObject
{
    Q_OBJECT
private slots:
    void printStepsWarnAndAdvance()
    {
        Fixture f;
        CardPrintPanel panel(f.program, f.contest);
        int kind = 0;
        ReportSelections chosen;
        // The report starter only records the kind and selections it receives, so Print can be
        // checked without making a report.
        panel.setReportStarter([&](int k, const ReportSelections& s) {
            kind = k;
            chosen = s;
        });
        panel.open();
        QVERIFY(showActive(&panel));
        QCOMPARE(items(list(&panel, "styleList")), FixedCardStyles());

        // Each Continue without a choice warns and goes no further.
        const QStringList warnings = {QStringLiteral("You must select a Score Card Type to Continue."),
                                      QStringLiteral("You must select one or more Counties to Continue."),
                                      QStringLiteral("You must select one or more Teams to Continue."),
                                      QStringLiteral("You must select one or more Classes to Continue."),
                                      QStringLiteral("You must select one or more Contestants to Continue.")};
        const char* lists[] = {"styleList", "countyList", "teamList", "classList", "contestantList"};
        // At each of the five steps, Continue with nothing chosen shows exactly that step's
        // warning and leaves the next list empty; after one line is chosen, the same Continue
        // shows nothing.
        for (int step = 1; step <= 5; ++step) {
            f.env.dialogs.clear();
            click(&panel, QStringLiteral("continue%1").arg(step));
            QCOMPARE(f.env.dialogs.texts(), QStringList{warnings[step - 1]});
            if (step < 5)
                QCOMPARE(list(&panel, lists[step])->count(), 0);
            switch (step) {
            case 1: QVERIFY(clickLine(list(&panel, "styleList"), QStringLiteral("0201"))); break;
            case 2: QVERIFY(clickLine(list(&panel, "countyList"), QStringLiteral("Custer"))); break;
            // The team and, in the default case, the contestant are chosen by row index; only the
            // style, county and class are matched by text.
            case 3: clickLine(list(&panel, "teamList"), 0); break;
            case 4: QVERIFY(clickLine(list(&panel, "classList"), f.contestKey + QStringLiteral("002"))); break;
            default: clickLine(list(&panel, "contestantList"), 1); break;
            }
            f.env.dialogs.clear();
            click(&panel, QStringLiteral("continue%1").arg(step));
            QVERIFY(f.env.dialogs.texts().isEmpty());
        }
        QCOMPARE(items(list(&panel, "countyList")), (QStringList{"Adams County", "Custer County"}));
        // Style 0201 offers only the reasons class, 002; the regular, questions and meats classes
        // are not listed.
        QCOMPARE(items(list(&panel, "classList")), QStringList{f.contestKey + QStringLiteral("002  Hog Reasons")});
        QCOMPARE(items(list(&panel, "contestantList")), (QStringList{"101a Ann Adams", "101b Bob Baker"}));
        QVERIFY(!child<QPushButton>(&panel, QStringLiteral("byCounty"))->isVisible());
        // One contestant, 101b, on one class, 002, gives the single card 101b002. Print stays
        // disabled until a sort order is picked.
        click(&panel, QStringLiteral("findCards"));
        QCOMPARE(box(&panel, QStringLiteral("cardCount"))->text(), QStringLiteral("1"));
        QVERIFY(!child<QPushButton>(&panel, QStringLiteral("printCards"))->isEnabled());
        click(&panel, QStringLiteral("byClass"));
        click(&panel, QStringLiteral("printCards"));
        QCOMPARE(kind, ReportKind::ScoreCards);
        QCOMPARE(chosen.cards.styleKey, QStringLiteral("0201"));
        QCOMPARE(chosen.cards.keys, QStringList{QStringLiteral("101b002")});
        QCOMPARE(chosen.cards.sort, int(ByClass));
        // A reasons class has no answer mask.
        QVERIFY(!child<QPushButton>(&panel, QStringLiteral("questionsMask"))->isEnabled());

        // Another contestant order lists the contestants again; the chosen order is bold.
        click(&panel, QStringLiteral("contestantIdOrder"));
        QCOMPARE(items(list(&panel, "contestantList")), (QStringList{"101a Ann Adams", "101b Bob Baker"}));
        QVERIFY(child<QPushButton>(&panel, QStringLiteral("contestantIdOrder"))->font().bold());
        QVERIFY(!child<QPushButton>(&panel, QStringLiteral("firstNameOrder"))->font().bold());
    }

    // Classes of other types are not offered as TBA numbers; Shift-click takes a range and
    // Ctrl-click one line, in every list that takes several lines.
    void classListAndRangeSelection()
    {
        Fixture f;
        // Card classes "6" runs the class numbers up to 006. Classes 005 and 006 have no class
        // record and are listed as TBA, while 001, 003 and 004 exist with other types and are left
        // out.
        f.add(core::Cont, f.contestKey, {{ContField::CardClasses, QStringLiteral("6")}});
        CardPrintPanel panel(f.program, f.contest);
        panel.open();
        QVERIFY(showActive(&panel));
        // clickRow sends a mouse click to the centre of a row on the list's viewport, so the
        // list's own Shift and Ctrl selection rules apply.
        const auto clickRow = [&panel](const char* name, int row, Qt::KeyboardModifiers keys = {}) {
            QListWidget* l = list(&panel, name);
            QTest::mouseClick(l->viewport(), Qt::LeftButton, keys, l->visualItemRect(l->item(row)).center());
        };
        const auto selected = [&panel](const char* name) { return int(list(&panel, name)->selectedItems().size()); };

        QVERIFY(clickLine(list(&panel, "styleList"), QStringLiteral("0201")));
        click(&panel, QStringLiteral("continue1"));
        clickRow("countyList", 0);
        clickRow("countyList", 1, Qt::ShiftModifier);
        QCOMPARE(selected("countyList"), 2);
        click(&panel, QStringLiteral("continue2"));
        clickRow("teamList", 0);
        clickRow("teamList", 1, Qt::ShiftModifier);
        QCOMPARE(selected("teamList"), 2);
        click(&panel, QStringLiteral("continue3"));
        QCOMPARE(items(list(&panel, "classList")),
                 (QStringList{f.contestKey + QStringLiteral("002  Hog Reasons"), QStringLiteral("005 - TBA"),
                              QStringLiteral("006 - TBA")}));
        clickRow("classList", 0);
        clickRow("classList", 2, Qt::ShiftModifier);
        QCOMPARE(selected("classList"), 3);
        click(&panel, QStringLiteral("continue4"));
        // Both teams were chosen, so all three contestants are listed.
        QCOMPARE(list(&panel, "contestantList")->count(), 3);
        clickRow("contestantList", 0);
        clickRow("contestantList", 2, Qt::ShiftModifier);
        QCOMPARE(selected("contestantList"), 3);
        // Ctrl on row 1 takes it out of the range of three, leaving two.
        clickRow("contestantList", 1, Qt::ControlModifier);
        QCOMPARE(selected("contestantList"), 2);
        // A plain click starts a new choice.
        clickRow("contestantList", 1);
        QCOMPARE(selected("contestantList"), 1);
        clickRow("contestantList", 2, Qt::ControlModifier);
        click(&panel, QStringLiteral("continue5"));
        click(&panel, QStringLiteral("findCards"));
        // Contestants in rows 1 and 2 on three classes, 002, 005 and 006, make 2 × 3 = 6 cards.
        QCOMPARE(box(&panel, QStringLiteral("cardCount"))->text(), QStringLiteral("6"));
    }

    void oneQuestionsClassOpensItsMask()
    {
        Fixture f;
        CardPrintPanel panel(f.program, f.contest);
        int kind = 0;
        ReportSelections chosen;
        panel.setReportStarter([&](int k, const ReportSelections& s) {
            kind = k;
            chosen = s;
        });
        panel.open();
        QVERIFY(showActive(&panel));
        clickLine(list(&panel, "styleList"), QStringLiteral("0301"));
        click(&panel, QStringLiteral("continue1"));
        // selectAll chooses every county, and below both teams, without any clicks.
        list(&panel, "countyList")->selectAll();
        click(&panel, QStringLiteral("continue2"));
        QCOMPARE(list(&panel, "teamList")->count(), 2);
        list(&panel, "teamList")->selectAll();
        click(&panel, QStringLiteral("continue3"));
        clickLine(list(&panel, "classList"), 0);
        click(&panel, QStringLiteral("continue4"));
        // With the questions class chosen, only the questions mask is offered. It starts an answer
        // mask report for class 003, and Target Sheet starts a report of its own kind.
        QVERIFY(child<QPushButton>(&panel, QStringLiteral("questionsMask"))->isEnabled());
        QVERIFY(!child<QPushButton>(&panel, QStringLiteral("compactMeatsMask"))->isEnabled());
        click(&panel, QStringLiteral("questionsMask"));
        QCOMPARE(kind, ReportKind::AnswerMask);
        QCOMPARE(chosen.cards.classKey, f.contestKey + QStringLiteral("003"));
        click(&panel, QStringLiteral("targetSheet"));
        QCOMPARE(kind, ReportKind::TargetSheet);
    }

    void scannerLetters()
    {
        Fixture f;
        ScannerPanel panel(f.program, f.contest);
        panel.open();
        QVERIFY(showActive(&panel));
        auto* scan = box(&panel, QStringLiteral("scanBox"));
        QVERIFY(scan->hasFocus());
        QSignalSpy changed(&panel, &ScannerPanel::scoresChanged);

        // A letter before any card key does nothing.
        QTest::keyClicks(scan, QStringLiteral("h"));
        // The box empties only after the panel's scan delay, so the check waits up to two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(scan->text().isEmpty(), 2000);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!child<QWidget>(&panel, QStringLiteral("scoreButtons"))->isVisible());

        // The wedge types the card key, then the letter after a pause.
        QTest::keyClicks(scan, QStringLiteral("101b001"));
        QTRY_VERIFY_WITH_TIMEOUT(scan->text().isEmpty(), 2000);
        // Key 101b001 finds Bob Baker and class 001, shows the official placing A and shows the
        // letter buttons.
        QCOMPARE(box(&panel, QStringLiteral("contestantName"))->text(), QStringLiteral("Bob Baker"));
        QCOMPARE(box(&panel, QStringLiteral("scoreKey"))->text(), f.contestKey + QStringLiteral("001ST101b"));
        QCOMPARE(box(&panel, QStringLiteral("officialPlacing"))->text(), QStringLiteral("A"));
        QVERIFY(child<QWidget>(&panel, QStringLiteral("scoreButtons"))->isVisible());
        // The letter that follows the key stores entry "H" with score 42 and marks the H button
        // blue.
        QTest::keyClicks(scan, QStringLiteral("h"));
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 2000);
        const QString scoreKey = f.contestKey + QStringLiteral("001ST101b");
        QVERIFY(f.data.FindRecord(core::Scor, scoreKey));
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::Entry), QStringLiteral("H"));
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::Score), QStringLiteral("42"));
        QCOMPARE(box(&panel, QStringLiteral("scoreBox"))->text(), QStringLiteral("42"));
        QCOMPARE(child<QPushButton>(&panel, QStringLiteral("scoreH"))->styleSheet().contains(QStringLiteral("blue")), true);

        // "Y" and "Z" score 0; the H button is black again.
        for (const char* letter : {"Y", "z"}) {
            // Lower case is taken as well: "z" stores the same "0" as "Y".
            QTest::keyClicks(scan, QString::fromLatin1(letter));
            QTRY_VERIFY_WITH_TIMEOUT(scan->text().isEmpty(), 2000);
            // Finding the record again makes it current, so the fields read are the ones just
            // stored.
            f.data.FindRecord(core::Scor, scoreKey);
            QCOMPARE(f.data.ReadField(core::Scor, ScorField::Entry), QStringLiteral("0"));
            QCOMPARE(f.data.ReadField(core::Scor, ScorField::Score), QStringLiteral("0"));
        }
        QVERIFY(child<QPushButton>(&panel, QStringLiteral("scoreH"))->styleSheet().isEmpty());

        // Clicking a button scores too; scanning the card again shows what is stored.
        click(&panel, QStringLiteral("scoreB"));
        QCOMPARE(box(&panel, QStringLiteral("scoreBox"))->text(), QStringLiteral("45"));
        // processCardKey goes straight to the key handling, without the scan box timing, and shows
        // the stored letter B with its 45.
        panel.processCardKey(QStringLiteral("101b001"));
        QCOMPARE(box(&panel, QStringLiteral("letterBox"))->text(), QStringLiteral("B"));
        QCOMPARE(box(&panel, QStringLiteral("scoreBox"))->text(), QStringLiteral("45"));

        // Anything but one or seven characters is dropped.
        panel.takeScan(QStringLiteral("101b00"));
        QCOMPARE(box(&panel, QStringLiteral("letterBox"))->text(), QStringLiteral("B"));
    }

    // A key typed by hand at a person's pace is read whole: none of its letters is taken for a
    // placing. A letter that would replace another stored placing asks first.
    void scannerNeverReplacesAPlacingSilently()
    {
        Fixture f;
        ScannerPanel panel(f.program, f.contest);
        panel.open();
        QVERIFY(showActive(&panel));
        auto* scan = box(&panel, QStringLiteral("scanBox"));
        panel.processCardKey(QStringLiteral("101b001"));
        click(&panel, QStringLiteral("scoreA"));
        const QString first = f.contestKey + QStringLiteral("001ST101b");
        auto stored = [&](const QString& key) {
            return f.data.FindRecord(core::Scor, key) ? f.data.ReadField(core::Scor, ScorField::Entry) : QString();
        };
        QCOMPARE(stored(first), QStringLiteral("A"));

        // The gap after each character is ScanDelayMs + 60 ms, longer than the scan delay. Even
        // so, none of the characters is stored as a placing on card 101b001, and the whole key
        // selects Ann Adams.
        for (const QChar c : QStringLiteral("101a001")) {
            QTest::keyClicks(scan, QString(c));
            QTest::qWait(ScannerPanel::ScanDelayMs + 60);
        }
        QTRY_VERIFY_WITH_TIMEOUT(scan->text().isEmpty(), 2000);
        QCOMPARE(stored(first), QStringLiteral("A"));
        QCOMPARE(box(&panel, QStringLiteral("contestantName"))->text(), QStringLiteral("Ann Adams"));

        // Back on the first card: "c" asks, No keeps A, OK stores C.
        panel.processCardKey(QStringLiteral("101b001"));
        f.env.dialogs.clear();
        f.env.dialogs.answer(platform::Dialogs::No);
        // The question names the card, the stored letter A with its score 50, and the new letter
        // C. No leaves both A and 50 in place.
        panel.takeScan(QStringLiteral("c"));
        QCOMPARE(f.env.dialogs.texts(),
                 QStringList{ScannerPanel::replaceMessage(QStringLiteral("101b001"), QStringLiteral("A"), QStringLiteral("50"),
                                                          QStringLiteral("C"))});
        QCOMPARE(stored(first), QStringLiteral("A"));
        QCOMPARE(box(&panel, QStringLiteral("scoreBox"))->text(), QStringLiteral("50"));
        f.env.dialogs.answer(platform::Dialogs::Ok);
        panel.takeScan(QStringLiteral("c"));
        QCOMPARE(stored(first), QStringLiteral("C"));
        // The same letter again stores nothing new and asks nothing.
        f.env.dialogs.clear();
        panel.takeScan(QStringLiteral("C"));
        QCOMPARE(f.env.dialogs.texts(), QStringList());

        // What is neither a key nor a letter is named, not dropped in silence.
        panel.takeScan(QStringLiteral("101b00x1"));
        QCOMPARE(panel.status(), ScannerPanel::discardedMessage(QStringLiteral("101b00x1")));
    }

    // A questions card scored on its own screen shows its score when the screen hands back.
    void scannerShowsTheScoreOfAScreenScoredCard()
    {
        Fixture f;
        ScannerPanel panel(f.program, f.contest);
        const QString scoreKey = f.contestKey + QStringLiteral("003ST101a");
        // The scoring screen callback writes score 36 and calls screenReturned before returning
        // true, as a screen does when it hands back. The scanner then reads the stored score into
        // its box.
        panel.setScoringScreen([&](int, const QString& key, const QString&) {
            f.data.AddRecord(core::Scor, key);
            f.data.WriteField(core::Scor, ScorField::Score, QStringLiteral("36"));
            panel.screenReturned();
            return true;
        });
        panel.open();
        panel.processCardKey(QStringLiteral("101a003"));
        QVERIFY(f.data.FindRecord(core::Scor, scoreKey));
        QCOMPARE(box(&panel, QStringLiteral("scoreBox"))->text(), QStringLiteral("36"));
    }

    void scannerUnknownCards()
    {
        Fixture f;
        ScannerPanel panel(f.program, f.contest);
        panel.open();
        QVERIFY(showActive(&panel));
        // An unknown contestant is named in the status, yet class 001's title is still shown, and
        // a letter given afterwards stores nothing for 109a.
        panel.processCardKey(QStringLiteral("109a001"));
        QCOMPARE(panel.status(), QStringLiteral("Card 109a001: ") + ScannerPanel::unknownContestantMessage(QStringLiteral("109a")));
        QCOMPARE(box(&panel, QStringLiteral("classTitle"))->text(), QStringLiteral("Market Hogs"));
        panel.takeScan(QStringLiteral("A"));
        QVERIFY(!f.data.FindRecord(core::Scor, f.contestKey + QStringLiteral("001ST109a")));
        // Class 009 does not exist in this contest, so its number is named in the status.
        panel.processCardKey(QStringLiteral("101a009"));
        QVERIFY(panel.status().contains(ScannerPanel::unknownClassMessage(QStringLiteral("009"))));
        // A meats card is scored on its screen; without one nothing is stored.
        panel.processCardKey(QStringLiteral("101a004"));
        QVERIFY(!f.data.FindRecord(core::Scor, f.contestKey + QStringLiteral("004ST101a")));
    }

    void reasonsAndKeyboardEntry()
    {
        Fixture f;
        ScannerPanel panel(f.program, f.contest);
        panel.open();
        QVERIFY(showActive(&panel));
        // Keyboard Entry makes the key box editable. Return reads the typed key, makes the box
        // read-only and empty again, and moves the focus to the score box.
        click(&panel, QStringLiteral("keyboardEntry"));
        auto* key = box(&panel, QStringLiteral("keyBox"));
        QVERIFY(!key->isReadOnly());
        QTest::keyClicks(key, QStringLiteral("102a002"));
        QTest::keyClick(key, Qt::Key_Return);
        QVERIFY(key->isReadOnly());
        QVERIFY(key->text().isEmpty());
        auto* score = box(&panel, QStringLiteral("scoreBox"));
        QVERIFY(score->hasFocus());
        // The class of this card is scored by number, so the letter buttons stay hidden.
        QVERIFY(!child<QWidget>(&panel, QStringLiteral("scoreButtons"))->isVisible());
        // Too much, then letters, are refused; a whole number is stored at once.
        f.env.dialogs.clear();
        enter(score, QStringLiteral("51"));
        QCOMPARE(f.env.dialogs.texts().size(), 1);
        enter(score, QStringLiteral("4x"));
        QCOMPARE(f.env.dialogs.texts().last(), QStringLiteral("'4x' is not a valid integer value"));
        // Both the entry and the score are stored as 47, and the focus goes back to the scan box
        // for the next card.
        enter(score, QStringLiteral("47"));
        const QString scoreKey = f.contestKey + QStringLiteral("002ST102a");
        QVERIFY(f.data.FindRecord(core::Scor, scoreKey));
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::Entry), QStringLiteral("47"));
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::Score), QStringLiteral("47"));
        QVERIFY(box(&panel, QStringLiteral("scanBox"))->hasFocus());
    }

    void designStyle()
    {
        Fixture f;
        CardDesignPanel panel(f.program);
        panel.open();
        QVERIFY(showActive(&panel));
        auto* types = list(&panel, "classTypeList");
        // There are eight class types; the last is the meats identification type numbered 08.
        QCOMPARE(types->count(), 8);
        QCOMPARE(types->item(7)->text(), QStringLiteral("American Royal National Meats Identification (08)"));
        clickLine(types, 0);
        // A new number creates the style with no items.
        enter(&panel, QStringLiteral("styleNumber"), QStringLiteral("3"));
        QCOMPARE(box(&panel, QStringLiteral("styleNumber"))->text(), QStringLiteral("03"));
        QCOMPARE(panel.styleKey(), QStringLiteral("0103"));
        QVERIFY(f.data.FindRecord(core::Card, QStringLiteral("0103")));
        QCOMPARE(f.data.ReadField(core::Card, CardField::Value), QStringLiteral("0"));
        enter(&panel, QStringLiteral("styleName"), QStringLiteral("County Fair"));
        QCOMPARE(items(list(&panel, "existingStyles")), QStringList{QStringLiteral("0103   County Fair")});
        click(&panel, QStringLiteral("item1"));
        // Item 11 is stored as its own Card record, 010311 with value 11, and is shown in the
        // preview; a second click removes that record.
        click(&panel, QStringLiteral("item11"));
        QVERIFY(f.data.FindRecord(core::Card, QStringLiteral("010311")));
        QCOMPARE(f.data.ReadField(core::Card, CardField::Value), QStringLiteral("11"));
        QVERIFY(child<CardPreview>(&panel, QStringLiteral("cardPreview"))->items()[11]);
        click(&panel, QStringLiteral("item11"));
        QVERIFY(!f.data.FindRecord(core::Card, QStringLiteral("010311")));

        // The test card: four cards' worth of the chosen captions on one page.
        click(&panel, QStringLiteral("printTestCard"));
        QCOMPARE(platform::ShellOpen::recorded(), QStringList{TestCardFile()});
        const QString file = f.env.host(TestCardFile());
        // pdftools::check must accept the file, and the text from pdftotext must hold each caption
        // four times, once per card.
        QVERIFY(pdftools::check(file).ok);
        const QString text = QString::fromUtf8(pdftools::run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).output);
        QCOMPARE(text.count(QStringLiteral("Barcode")), 4);
        QCOMPARE(text.count(QStringLiteral("Marvolen 2006")), 4);

        // Loaded again from the list, then All, None and the deletion.
        panel.open();
        clickLine(types, 0);
        // Reloading the style from the list restores its name and item 1. All and None then write
        // every item at once, as items 13 and 1 show.
        QVERIFY(clickLine(list(&panel, "existingStyles"), QStringLiteral("0103")));
        QCOMPARE(box(&panel, QStringLiteral("styleName"))->text(), QStringLiteral("County Fair"));
        QVERIFY(child<QCheckBox>(&panel, QStringLiteral("item1"))->isChecked());
        click(&panel, QStringLiteral("allItems"));
        QCOMPARE(ReadCardItems(f.data, QStringLiteral("0103"))[13], true);
        click(&panel, QStringLiteral("noItems"));
        QCOMPARE(ReadCardItems(f.data, QStringLiteral("0103"))[1], false);
        // The answer is queued before Delete, so the confirmation is accepted.
        f.env.dialogs.answer(platform::Dialogs::Ok);
        click(&panel, QStringLiteral("deleteStyle"));
        QCOMPARE(f.env.dialogs.texts().last(), CardDesignPanel::deleteConfirmation());
        QVERIFY(!f.data.FindRecord(core::Card, QStringLiteral("0103")));
        QCOMPARE(list(&panel, "existingStyles")->count(), 0);
    }

    void questionsCardThroughItsScreen()
    {
        // The questions screen opens in scanner mode; its save comes back to the scan box.
        Fixture f;
        // Four questions with answers 1 to 4 are saved as the official answers of class 003 before
        // the card is scanned.
        QuestionEntries entries;
        for (int n = 0; n < 4; ++n) {
            entries.texts[std::size_t(n)] = QStringLiteral("Question %1").arg(n + 1);
            entries.answers[std::size_t(n)] = n + 1;
        }
        QCOMPARE(SaveOfficialQuestions(f.data, ClassKey(f.contestKey, QStringLiteral("003")), entries), OfficialSave::Saved);
        core::Screens screens(f.program);
        JudgingWindow window(screens);
        window.contest() = f.contest;
        window.contestChanged();
        QVERIFY(showActive(&window));
        // The menu action brings up the scanner; a questions card key then swaps in the questions
        // panel, in scanner mode.
        child<QAction>(&window, QStringLiteral("scanCardsItem"))->trigger();
        ScannerPanel* scanner = window.scannerPanel();
        QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(scanner));
        scanner->takeScan(QStringLiteral("102a003"));
        QuestionsPanel* questions = window.questionsPanel();
        QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(questions));
        QCOMPARE(questions->mode(), QuestionsPanel::ScannerMode);
        // Fast Fill, Score and Save-Return score the card and store its record, then hand control
        // back to the scanner.
        click(questions, QStringLiteral("fastFill"));
        click(questions, QStringLiteral("score"));
        click(questions, QStringLiteral("scoreSaveReturn"));
        QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(scanner));
        QVERIFY(box(scanner, QStringLiteral("scanBox"))->hasFocus());
        QVERIFY(f.data.FindRecord(core::Scor, f.contestKey + QStringLiteral("003ST102a")));
    }

    // A meats card opens the meats screen in scanner mode; its save writes the score and comes
    // back to the scan box.
    void meatsCardThroughItsScreen()
    {
        Fixture f;
        IdentGrid officials;
        // The meats class gets one official answer, "B" in the first cell, before the card is
        // scanned.
        officials[0][0] = QStringLiteral("B");
        QVERIFY(SaveIdentOfficials(f.data, ClassKey(f.contestKey, QStringLiteral("004")), MeatsClass, officials));
        core::Screens screens(f.program);
        JudgingWindow window(screens);
        window.contest() = f.contest;
        window.contestChanged();
        QVERIFY(showActive(&window));
        child<QAction>(&window, QStringLiteral("scanCardsItem"))->trigger();
        window.scannerPanel()->takeScan(QStringLiteral("101a004"));
        MeatsPanel* meats = window.meatsPanel(MeatsClass);
        QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(meats));
        QCOMPARE(meats->mode(), MeatsPanel::ScannerMode);
        click(meats, QStringLiteral("fastFill"));
        click(meats, QStringLiteral("score"));
        // Saving returns to the scanner and stores score 300 under 004ST101a.
        click(meats, QStringLiteral("saveReturn"));
        QCOMPARE(window.panels()->currentWidget(), static_cast<QWidget*>(window.scannerPanel()));
        QVERIFY(box(window.scannerPanel(), QStringLiteral("scanBox"))->hasFocus());
        QVERIFY(f.data.FindRecord(core::Scor, f.contestKey + QStringLiteral("004ST101a")));
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::Score), QStringLiteral("300"));
    }

    void switchLayout()
    {
        Fixture f;
        ScannerPanel panel(f.program, f.contest);
        panel.open();
        QVERIFY(showActive(&panel));
        panel.processCardKey(QStringLiteral("101a001"));
        auto* a = child<QPushButton>(&panel, QStringLiteral("scoreA"));
        auto* g = child<QPushButton>(&panel, QStringLiteral("scoreG"));
        auto* b = child<QPushButton>(&panel, QStringLiteral("scoreB"));
        // In the default layout A and B share a row. After the switch B sits below A and G shares
        // A's row, and QTRY waits for the layout to be redone.
        QCOMPARE(a->y(), b->y());
        click(&panel, QStringLiteral("switchLayout"));
        QVERIFY(panel.sixRowLayout());
        QTRY_VERIFY(b->y() > a->y());
        QCOMPARE(a->y(), g->y());
    }
};

QTEST_MAIN(TestCardPanels)
#include "tst_cardpanels.moc"
