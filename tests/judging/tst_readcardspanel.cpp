// The "Read Scanned Cards..." screen driven offscreen on scans of printed cards: the list, a
// flagged card reviewed by clicks, and the store that asks before replacing stored answers;
// with no scanner to be found, files only.
#include "cardscans.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "judging/cardstore.h"
#include "judging/identifiers.h"
#include "judging/ui/readcardspanel.h"
#include "platform/dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace judging;
using cardscans::Pen;

class TestReadCardsPanel : public QObject
{
    Q_OBJECT

private slots:
    void reviewAndStore()
    {
        // No scanner: the screen says so, and files are chosen as ever.
        QTemporaryDir noScanners;
        // An empty dll.conf in the folder named by SANE_CONFIG_DIR lists no SANE backends, so the
        // scanner search finds none. Both are set before the panel exists and starts searching.
        QFile(noScanners.filePath(QStringLiteral("dll.conf"))).open(QIODevice::WriteOnly);
        qputenv("SANE_CONFIG_DIR", noScanners.path().toLocal8Bit());
        cardscans::CardScans scans;
        core::DataMaster& data = scans.program().data();
        const QString contestKey = cardscans::CardScans::contestKey();
        const QString compactClass = ClassKey(contestKey, QStringLiteral("003"));
        IdentGrid officials{};
        for (auto& cut : officials)
            cut = {QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("05"), {}, {}};
        // The officials are saved before any card is read, and every cut gets the same three
        // parts.
        QVERIFY(SaveIdentOfficials(data, compactClass, MeatsClass, officials));
        // 101a already has compact meats answers: the card may replace them only when asked.
        IdentGrid before{};
        // Only the first cut is filled. Its first part, "P", is what later shows that the stored
        // answers were kept after the replacement was refused.
        before[0] = {QStringLiteral("P"), QStringLiteral("n"), QStringLiteral("12"), {}, {}};
        const QString compactScore = ScoreKey(compactClass, QStringLiteral("ST"), QStringLiteral("101a"));
        WriteIdentScore(data, compactScore, MeatsClass, 0, &before);

        // A fixed seed keeps the drawn marks, and so the truths and the review cases, the same on
        // every run.
        QRandomGenerator random(7);
        QTemporaryDir dir;
        QImage compact = scans.blankPage(CardKind::Compact, 200);
        const auto compactTruth = scans.mark(compact, CardKind::Compact, 200, 0, random, {Pen::Clean});
        QVERIFY(compact.save(dir.filePath(QStringLiteral("compact.png"))));
        QImage questions = scans.blankPage(CardKind::Questions, 200);
        // The questions page carries several cards; cardCount rising from 1 to 5 below shows it
        // yields four. The Double pen draws the doubled answers that are reviewed further down.
        const auto questionTruth = scans.mark(questions, CardKind::Questions, 200, 20, random, {Pen::Clean, Pen::Clean, Pen::Double});
        // The page is saved as JPEG at quality 90, so the reader also works through lossy
        // compression, unlike the PNG compact page.
        QVERIFY(questions.save(dir.filePath(QStringLiteral("questions.jpg")), "JPG", 90));

        SelectedContest contest;
        contest.key = contestKey;
        contest.selected = true;
        ReadCardsPanel panel(scans.program(), contest);
        panel.resize(1280, 800);
        panel.show();
        panel.open();
        // The spy starts before any store and is checked once, after the first storeCards.
        QSignalSpy stored(&panel, &ReadCardsPanel::scoresChanged);
        // scannersFound() turns true once the search ends, even with no scanner, as the status
        // text checked next shows; the scan button then stays disabled and only files can be read.
        QTRY_VERIFY_WITH_TIMEOUT(panel.scannersFound(), 30000);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("readStatus"))->text(), ReadCardsPanel::noScannerMessage());
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("scanCards"))->isEnabled());
        // The file answer is queued before the click, so the chooser that chooseFiles opens
        // returns this path.
        scans.dialogs().answerFile(dir.filePath(QStringLiteral("compact.png")));
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("chooseFiles")), Qt::LeftButton);
        // Reading runs in the background: the test waits until it stops and the one compact card
        // is listed.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.reading() && panel.cardCount() == 1, 30000);
        // readFiles adds to the list rather than replacing it: the count goes from 1 to 5.
        panel.readFiles({dir.filePath(QStringLiteral("questions.jpg"))});
        QTRY_VERIFY_WITH_TIMEOUT(!panel.reading() && panel.cardCount() == 5, 30000);

        auto* list = panel.findChild<QTableWidget*>(QStringLiteral("cardList"));
        auto* view = panel.findChild<QWidget*>(QStringLiteral("cardView"));
        // The compact card, read first, sits in row 0, and column 0 shows its key.
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("101a003"));
        // A retail number the meats screens refuse (00, above 71) waits for a person, who
        // clears it here with two clicks.
        panel.selectCard(0);
        QStringList compactFields = compactTruth[0].fields;
        // For each cut, a tens part that was read but lies outside 1..71 must hold the card in
        // review. For example, "00" gives 0 and "84" gives 84, both refused, while an empty tens
        // part or "35" is skipped. Clicking each filled tens or units bubble of that cut clears
        // the marks, and the expected field has its third part emptied to match.
        for (int c = 1; c <= MeatsCuts; ++c) {
            const int retail = panel.card(0).part(c, TensPart).toInt();
            if (panel.card(0).part(c, TensPart).isEmpty() || (retail >= 1 && retail <= 71))
                continue;
            QCOMPARE(panel.check(0).status, ReadCardStatus::NeedsReview);
            const CardLayout& layout = panel.card(0).layout();
            for (std::size_t b = 0; b < layout.bubbles.size(); ++b)
                if (layout.bubbles[b].item == c && panel.card(0).marks[b] == BubbleMark::Filled
                    && (layout.bubbles[b].part == TensPart || layout.bubbles[b].part == UnitsPart))
                    QTest::mouseClick(view, Qt::LeftButton, {}, panel.bubbleCentre(b));
            QStringList parts = compactFields[c - 1].split(QLatin1Char(','));
            parts[2].clear();
            compactFields[c - 1] = parts.join(QLatin1Char(','));
        }
        QStringList fieldsRead;
        for (int c = 1; c <= MeatsCuts; ++c)
            fieldsRead << panel.card(0).field(c);
        // Once cleared, the card is no longer in review, but the stored answers for 101a mark it
        // "already scored"; on failure the fields read are printed.
        QVERIFY2(list->item(0, 3)->text() == QStringLiteral("already scored"), qPrintable(fieldsRead.join(QLatin1Char(' '))));
        QCOMPARE(list->item(0, 4)->text(), QString::number(panel.check(0).score));
        // Every doubled answer is for a person: the card waits until each is clicked right.
        int reviewed = 0;
        // Rows 1 to 4 are the question cards, and each card's truth is looked up by key rather
        // than by row.
        for (int row = 1; row < 5; ++row) {
            panel.selectCard(row);
            QCOMPARE(panel.check(row).status, panel.card(row).needsReview() ? ReadCardStatus::NeedsReview : ReadCardStatus::Read);
            const auto& truth = *std::find_if(questionTruth.begin(), questionTruth.end(),
                                              [&](const cardscans::CardTruth& t) { return t.key == panel.card(row).key; });
            const CardLayout& layout = panel.card(row).layout();
            for (int n = 1; n <= panel.card(row).items; ++n) {
                if (panel.card(row).field(n) != QStringLiteral("?"))
                    continue;
                for (std::size_t b = 0; b < layout.bubbles.size(); ++b) {
                    if (layout.bubbles[b].item != n)
                        continue;
                    // A click toggles a bubble, so clicking wherever filled differs from wanted
                    // leaves only the true answer's bubble filled. The field then reads the truth,
                    // and the list row turns to "read".
                    const bool wanted = truth.fields[n - 1] == QString(layout.bubbles[b].value);
                    if ((panel.card(row).marks[b] == BubbleMark::Filled) != wanted)
                        QTest::mouseClick(view, Qt::LeftButton, {}, panel.bubbleCentre(b));
                }
                QCOMPARE(panel.card(row).field(n), truth.fields[n - 1]);
                ++reviewed;
            }
            QCOMPARE(list->item(row, 3)->text(), QStringLiteral("read"));
        }
        QVERIFY(reviewed > 0);

        // No to the replacement: the stored compact answers stay; the questions cards store.
        scans.dialogs().answer(platform::Dialogs::No);
        // With No to the replacement question, only the four question cards are stored and the
        // compact card is held back.
        QCOMPARE(panel.storeCards(), 4);
        QVERIFY(scans.dialogs().texts().contains(ReadCardsPanel::replaceMessage(panel.check(0))));
        QCOMPARE(ReadMeatsAnswers(data, compactScore, MeatsClass)[0][0], QStringLiteral("P"));
        for (int row = 1; row < 5; ++row) {
            const ReadCardScore& check = panel.check(row);
            const QuestionAnswers answers = ReadQuestionAnswers(data, check.scoreKey);
            for (int n = 1; n <= 20; ++n)
                QCOMPARE(AnswerCaption(answers[std::size_t(n - 1)]), panel.card(row).field(n));
            QVERIFY(data.FindRecord(core::Scor, check.scoreKey));
        }
        QCOMPARE(stored.size(), 1);

        // Yes: the card's answers replace them.
        scans.dialogs().answer(platform::Dialogs::Yes);
        scans.dialogs().answer(platform::Dialogs::No);
        scans.dialogs().answer(platform::Dialogs::No);
        scans.dialogs().answer(platform::Dialogs::No);
        scans.dialogs().answer(platform::Dialogs::No);
        QCOMPARE(panel.storeCards(), 1);
        const IdentGrid after = ReadMeatsAnswers(data, compactScore, MeatsClass);
        // Each cut's first three parts, joined by commas, must equal the truth fields, with the
        // third part empty for the cuts cleared above.
        for (int c = 1; c <= MeatsCuts; ++c)
            QCOMPARE(QStringList({after[std::size_t(c - 1)][0], after[std::size_t(c - 1)][1], after[std::size_t(c - 1)][2]})
                         .join(QLatin1Char(',')),
                     compactFields[c - 1]);
    }
};

QTEST_MAIN(TestReadCardsPanel)
#include "tst_readcardspanel.moc"
