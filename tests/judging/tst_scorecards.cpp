/*
 * Tests the score card code directly: card key parsing, print list building and sorting, card
 * layout seen through a printer recorder, and scoring of scanned letters. It also covers TBA class
 * records, contestant orders, answer masks and the target sheet. The Fixture adds three entries, a
 * team name and random group for ST 101, and three classes of the regular, reasons and questions
 * types. It prints through print() with the selections a test fills in. Positions are checked on a
 * grid made by dividing the recorder's page width and height. The grid is 80 by 100 for cards and
 * the questions mask, and 215 by 70 for meats masks. The last test prints to the built-in PDF
 * printer and reads the bar codes back from the file.
 */
#include "../output/pdf/pdftools.h"
#include "judging/reports/reportkinds.h"
#include "judging/questions.h"
#include "judging/scorecards.h"
#include "judgingfixture.h"
#include "platform/printer.h"
#include "platform/printerrecorder.h"

#include <QtTest>

using namespace judging;
using platform::PrinterRecorder;

namespace {

// ReportFixture supplies data, printer, selections and print; this constructor only adds the
// records these tests need.
struct Fixture : judgingtest::ReportFixture
{
    Fixture()
    {
        addEntry(1, 1, QStringLiteral("Custer County"), {"Ann Adams", "Bob Baker"});
        addEntry(1, 2, QStringLiteral("Adams County"), {"Cal Cole", "Dee Dunn"});
        addEntry(4, 1, QStringLiteral("Blaine County"), {"Eve Evans"});
        // FindRecord makes the ST 101 team current so the next two WriteField calls land on it.
        data.FindRecord(core::Team, TeamKey(contestKey, QStringLiteral("ST"), QStringLiteral("101")));
        data.WriteField(core::Team, TeamField::TeamName, QStringLiteral("Custer Red"));
        data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("B2-101a"));
        // Class 1 carries an official result of A, three cuts and a colour; the scanned-letter
        // scores and the colour box depend on them.
        addClass(1, QStringLiteral("Market Hogs"), RegularClass, 50,
                 {{ClasField::OfficialResult, QStringLiteral("A")},
                  {ClasField::cut(1), QStringLiteral("3")},
                  {ClasField::cut(2), QStringLiteral("4")},
                  {ClasField::cut(3), QStringLiteral("5")},
                  {ClasField::Color, QStringLiteral("2")}});
        addClass(2, QStringLiteral("Hog Reasons"), ReasonsClass, 50);
        addClass(3, QStringLiteral("Hog Questions"), QuestionsClass, 40);
    }

    // Opens the style and turns on each listed item; the created flag is not checked.
    void designStyle(const QString& styleKey, std::initializer_list<int> items)
    {
        bool created = false;
        OpenCardStyle(data, styleKey, created);
        for (int item : items)
            SetCardItem(data, styleKey, item, true);
    }

    // Replaces the whole card selection, leaving its last field empty, and prints one ScoreCards
    // job.
    void printCards(const QString& styleKey, const QStringList& keys, int sort = ByCounty)
    {
        selections.cards = {styleKey, keys, sort, {}};
        print(ReportKind::ScoreCards);
    }

    // Top-left corners of the cards' bar codes (their first bar), by page.
    QList<std::tuple<int, int, int>> barcodeCorners() const
    {
        QList<std::tuple<int, int, int>> corners;
        // A bar code is located by the key printed with it: size-6 text exactly CardKeyLength
        // characters long.
        for (const auto& t : printer.texts)
            if (t.font.size == 6 && t.text.size() == CardKeyLength)
                corners << std::tuple<int, int, int>{t.page, t.x, t.y};
        return corners;
    }
};

} // namespace

class TestScoreCards : public QObject
{
    Q_OBJECT
private slots:
    // Keys are seven characters: a four-character contestant followed by a three-digit class
    // number; the first digit picks the level.
    void cardKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<QString>("contestant");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("member");
        // The trailing letter of the contestant sets member: a gives 1 and t gives 20.
        QTest::newRow("senior team") << QStringLiteral("101a001") << true << "001" << "101a" << "ST" << 1;
        QTest::newRow("adult") << QStringLiteral("712t040") << true << "040" << "712t" << "AD" << 20;
        // With no level for 8, the key is invalid yet class and contestant are still filled in.
        QTest::newRow("no level 8") << QStringLiteral("801a001") << false << "001" << "801a" << "" << 1;
        // A six-character key is rejected outright, leaving every field empty or zero.
        QTest::newRow("six characters") << QStringLiteral("101a01") << false << "" << "" << "" << 0;
    }
    void cardKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, valid);
        const CardKey k = ParseCardKey(key);
        QCOMPARE(k.valid, valid);
        QTEST(k.classNumber, "classNumber");
        QTEST(k.contestant, "contestant");
        QTEST(k.levelCode, "level");
        QTEST(k.member, "member");
    }

    void cardKeyScoreKey()
    {
        Fixture f;
        const ScannedCard card = ReadScannedCard(f.data, f.contestKey, ParseCardKey(QStringLiteral("101a001")));
        // The score key is the contest key, class number, level code and contestant number, so
        // 101a001 gives the contest key plus 001ST101a; member a names the first member, Ann
        // Adams.
        QCOMPARE(card.scoreKey, f.contestKey + QStringLiteral("001ST101a"));
        QCOMPARE(card.name, QStringLiteral("Ann Adams"));
    }

    void printListOrders_data()
    {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("order");
        // Adams County (102), Blaine (401), Custer (101).
        QTest::newRow("by county") << int(ByCounty)
                                   << QStringList{"102a001", "102a002", "401a001", "401a002", "101a001", "101a002"};
        QTest::newRow("by team as by county")
            << int(ByTeam) << QStringList{"102a001", "102a002", "401a001", "401a002", "101a001", "101a002"};
        // By class, every 001 card comes before any 002 card, each group in contestant order.
        QTest::newRow("by class") << int(ByClass)
                                  << QStringList{"101a001", "102a001", "401a001", "101a002", "102a002", "401a002"};
        // By contestant, each contestant's cards stay together with classes ascending.
        QTest::newRow("by contestant") << int(ByContestant)
                                       << QStringList{"101a001", "101a002", "102a001", "102a002", "401a001", "401a002"};
    }
    void printListOrders()
    {
        QFETCH(int, sort);
        Fixture f;
        // A key twice in the list is printed once.
        QStringList keys = BuildPrintList({"002", "001"}, {"401a", "101a", "102a"});
        keys << QStringLiteral("101a001");
        // Before sorting, the first key pairs the first contestant with the first class given:
        // 401a and 002 make 401a002.
        QCOMPARE(keys.first(), QStringLiteral("401a002"));
        // Sorting also drops the repeated 101a001, so seven keys come back as six.
        QTEST(SortPrintList(f.data, f.contestKey, keys, sort), "order");
    }

    void cardPlaces()
    {
        // Four cards to a page: 1 and 3 in the left column, 1 and 2 on top; the fifth card
        // starts page 2 in the first place.
        Fixture f;
        f.designStyle(QStringLiteral("0101"), {CardItem::Barcode, CardItem::ContestantNumber});
        f.printCards(QStringLiteral("0101"), BuildPrintList({"001"}, {"101a", "101b", "102a", "102b", "401a"}));
        QCOMPARE(f.printer.documents.size(), 1);
        QCOMPARE(f.printer.documents.first().pages, 2);
        const auto corners = f.barcodeCorners();
        QCOMPARE(corners.size(), 5);
        // Card places lie 42 columns and 50 rows apart: the second card's bar code is at column 46
        // and the third's at row 60.
        const int column = PrinterRecorder::PortraitWidth / 80, row = PrinterRecorder::PortraitHeight / 100;
        // The key lies under the bar code at card column 4, row 8.
        QCOMPARE(corners[0], std::make_tuple(1, 4 * column, 10 * row));
        QCOMPARE(corners[1], std::make_tuple(1, 46 * column, 10 * row));
        QCOMPARE(corners[2], std::make_tuple(1, 4 * column, 60 * row));
        QCOMPARE(corners[3], std::make_tuple(1, 46 * column, 60 * row));
        QCOMPARE(corners[4], std::make_tuple(2, 4 * column, 10 * row));
        const auto* number = f.printer.find(QStringLiteral("Contestant Number: 101a"));
        QVERIFY(number);
        // The contestant number sits at column 1 and row 11, just below the first card's bar code.
        QCOMPARE(number->x, 1 * column);
        QCOMPARE(number->y, 11 * row);
    }

    void designedItems()
    {
        Fixture f;
        f.designStyle(QStringLiteral("0102"),
                      {CardItem::ContestantName, CardItem::ContestName, CardItem::CountyName, CardItem::ContestantLevel,
                       CardItem::AssignedGroup, CardItem::TeamName, CardItem::ClassColor, CardItem::Legend});
        f.printCards(QStringLiteral("0102"), {QStringLiteral("101a001")}, ByContestant);
        const QStringList texts = f.printer.pageTexts(1, 1);
        for (const char* expected :
             {"Ann Adams", "Contest Name: District Livestock", "County Name: Custer County", "Contestant Level: Sr",
              "Assigned Group: B2", "Team Name: Custer Red", "Class Color", "Red",
              "F - 1432   L - 2431  R - 3421  X - 4321"})
            QVERIFY2(texts.contains(QString::fromLatin1(expected)), expected);
        QCOMPARE(f.printer.rects.size(), 1); // the colour box, no bar code
        QCOMPARE(f.printer.rects.first().penWidth, 5);
        // By county the group is not printed at all; by class it is the true team.
        f.printCards(QStringLiteral("0102"), {QStringLiteral("101a001")}, ByCounty);
        QVERIFY(!f.printer.pageTexts(2, 1).join(QLatin1Char('|')).contains(QStringLiteral("Assigned Group")));
        f.printCards(QStringLiteral("0102"), {QStringLiteral("101a001")}, ByClass);
        QVERIFY(f.printer.pageTexts(3, 1).contains(QStringLiteral("Assigned Group: True Team")));
    }

    void cardsWithoutRecordsAreSkipped()
    {
        Fixture f;
        // 109a002 has no entry and 101a009 no class, so only 101a002 and 102a002 are printed.
        f.printCards(QStringLiteral("0201"), {"101a002", "109a002", "101a009", "102a002"});
        QCOMPARE(f.barcodeCorners().size(), 2);
        // Reasons cards of the bottom row lie on row 51 + 2.
        f.printCards(QStringLiteral("0201"), BuildPrintList({"002"}, {"101a", "101b", "102a"}));
        const int row = PrinterRecorder::PortraitHeight / 100;
        QCOMPARE(std::get<2>(f.barcodeCorners().last()), (51 + 2 + 7) * row);
    }

    void questionsCardRows()
    {
        // Without official questions the card has 20 questions, 11..20 beside 1..10.
        Fixture f;
        f.printCards(QStringLiteral("0301"), {QStringLiteral("101a003")});
        const int column = PrinterRecorder::PortraitWidth / 80, row = PrinterRecorder::PortraitHeight / 100;
        const auto* eleven = f.printer.find(QStringLiteral("11"));
        QVERIFY(eleven);
        QCOMPARE(eleven->x, 21 * column);
        QCOMPARE(eleven->y, (2 + 17) * row);
        // One [ N ] box per question, twenty in all.
        QCOMPARE(f.printer.pageTexts(1, 1).count(QStringLiteral("[ N ]")), 20);
    }

    void scannedLetters_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("score");
        QTest::newRow("official") << "A" << "50";
        QTest::newRow("H") << "H" << "42"; // 2143 against 1234: cuts 1 and 3 are lost
        QTest::newRow("zero") << "0" << "0";
    }
    void scannedLetters()
    {
        QFETCH(QString, letter);
        Fixture f;
        // 102b001 is the second member of entry 102 in class 001, the class with official result
        // A.
        const ScannedCard card = ReadScannedCard(f.data, f.contestKey, ParseCardKey(QStringLiteral("102b001")));
        QVERIFY(card.entryFound);
        QTEST(ScoreScannedLetter(f.data, card, letter), "score");
        // The score record is written under the card's score key and holds the letter, the score
        // and the contestant number.
        QVERIFY(f.data.FindRecord(core::Scor, card.scoreKey));
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::Entry), letter);
        QTEST(f.data.ReadField(core::Scor, ScorField::Score), "score");
        QCOMPARE(f.data.ReadField(core::Scor, ScorField::ContestantNumber), QStringLiteral("102b"));
    }

    void scannedCardWithoutEntryStoresNothing()
    {
        Fixture f;
        // Class 001 exists but there is no entry 105, so scoring returns an empty string and
        // writes no score record.
        const ScannedCard card = ReadScannedCard(f.data, f.contestKey, ParseCardKey(QStringLiteral("105a001")));
        QVERIFY(card.classFound);
        QVERIFY(!card.entryFound);
        QCOMPARE(ScoreScannedLetter(f.data, card, QStringLiteral("A")), QString());
        QVERIFY(!f.data.FindRecord(core::Scor, card.scoreKey));
    }

    void tbaClasses()
    {
        Fixture f;
        // cardClasses bounds the class numbers considered: 3 gives only existing classes, while 4
        // also reaches 004, which has no class.
        const auto lines = [&f](int type, int cardClasses) {
            QStringList all;
            for (const CardClass& c : CardClasses(f.data, f.contestKey, type, cardClasses))
                all << c.number + QLatin1Char('|') + c.line;
            return all;
        };
        // 002 and 003 are classes of other types: neither listed as TBA nor written over.
        QCOMPARE(lines(RegularClass, 3), QStringList{QStringLiteral("001|") + f.contestKey + QStringLiteral("001  Market Hogs")});
        QVERIFY(f.data.FindRecord(core::Clas, ClassKey(f.contestKey, QStringLiteral("002"))));
        QCOMPARE(f.data.ReadField(core::Clas, ClasField::Title), QStringLiteral("Hog Reasons"));
        QCOMPARE(lines(ReasonsClass, 3), (QStringList{QStringLiteral("002|") + f.contestKey + QStringLiteral("002  Hog Reasons")}));

        // A number without a class gets its TBA record, and stays TBA for every type after.
        QCOMPARE(lines(RegularClass, 4), (QStringList{QStringLiteral("001|") + f.contestKey + QStringLiteral("001  Market Hogs"),
                                                      QStringLiteral("004|004 - TBA")}));
        // The TBA record is really stored, with its title and number fields written.
        QVERIFY(f.data.FindRecord(core::Clas, ClassKey(f.contestKey, QStringLiteral("004"))));
        QCOMPARE(f.data.ReadField(core::Clas, ClasField::Title), QStringLiteral("004 - TBA"));
        QCOMPARE(f.data.ReadField(core::Clas, ClasField::Number), QStringLiteral("004"));
        QCOMPARE(lines(QuestionsClass, 4), (QStringList{QStringLiteral("003|") + f.contestKey + QStringLiteral("003  Hog Questions"),
                                                        QStringLiteral("004|004 - TBA")}));
    }

    void contestantOrders()
    {
        Fixture f;
        // Only teams of the two named counties are returned; the Blaine County entry is left out.
        const QStringList teams = CardTeams(f.data, f.contestKey, {QStringLiteral("Custer County"), QStringLiteral("Adams County")});
        QCOMPARE(teams.size(), 2);
        const auto lines = [&](int order) {
            QStringList out;
            for (const CardContestant& c : CardContestants(f.data, teams, order))
                out << c.line;
            return out;
        };
        QCOMPARE(lines(FirstNameOrder), (QStringList{"101a Ann Adams", "101b Bob Baker", "102a Cal Cole", "102b Dee Dunn"}));
        // Last-name order compares names rearranged as LastNameFirst shows, which moves the first
        // word to the end.
        QCOMPARE(lines(LastNameOrder).first(), QStringLiteral("101a Ann Adams"));
        QCOMPARE(lines(LastNameOrder).last(), QStringLiteral("102b Dee Dunn"));
        QCOMPARE(LastNameFirst(QStringLiteral("Ann Marie Adams")), QStringLiteral("Marie Adams Ann"));
        // Counties come back sorted by name whatever order the entries were added in.
        QCOMPARE(CardCounties(f.data, f.contestKey),
                 (QStringList{"Adams County", "Blaine County", "Custer County"}));
    }

    void meatsMaskMarks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("codes"); // species, primal, retail (type, cookery) of cut 1
        QTest::addColumn<QList<QPoint>>("marks"); // grid column and row of every mark
        // The official species L of a compact cut: bubble (L) at column 23, the mark at 22.
        QTest::newRow("compact") << int(MeatsClass) << QStringList{"l", "k", "47"}
                                 << QList<QPoint>{{22, 8}, {7 * 2 + 37, 9}, {7 * 5 + 107, 8}, {7 * 8 + 107, 9}};
        // With an empty species code, one mark fewer is expected than in the compact row above.
        QTest::newRow("compact, one-digit retail, no species")
            << int(MeatsClass) << QStringList{"", "a", "7"} << QList<QPoint>{{44, 8}, {7 * 1 + 107, 8}, {7 * 8 + 107, 9}};
        QTest::newRow("arn") << int(RoyalMeatsClass) << QStringList{"P", "Q", "10", "E", "b"}
                             << QList<QPoint>{{25, 8}, {74, 9}, {5 * 2 + 82, 8}, {5 * 1 + 82, 9}, {161, 8}, {180, 8}};
    }
    void meatsMaskMarks()
    {
        QFETCH(int, type);
        QFETCH(QStringList, codes);
        QFETCH(QList<QPoint>, marks);
        Fixture f;
        // Class 5 gets the row's type; the codes go into fields 2 to 4 of the Offi record, and for
        // RoyalMeatsClass two more go into 92 and 93.
        f.addClass(5, QStringLiteral("Retail Cuts"), type, 300);
        const QString classKey = ClassKey(f.contestKey, QStringLiteral("005"));
        f.add(core::Offi, classKey, {{OffiField::ClassType, QString::number(type)}, {2, codes[0]}, {3, codes[1]}, {4, codes[2]}});
        if (type == RoyalMeatsClass)
            f.add(core::Offi, classKey, {{92, codes[3]}, {93, codes[4]}});
        f.selections.cards.classKey = classKey;
        f.print(ReportKind::AnswerMask);
        // Each mark's printed position is divided back into grid cells with integer division, so
        // the row data gives cells rather than device units.
        const int column = PrinterRecorder::PortraitWidth / 215, row = PrinterRecorder::PortraitHeight / 70;
        QList<QPoint> found;
        for (const auto& t : f.printer.texts)
            if (t.text == QLatin1String("[  ]"))
                found << QPoint(t.x / column, t.y / row);
        QCOMPARE(found, marks);
        QVERIFY(f.printer.find(type == MeatsClass ? QStringLiteral("Compact Meats Judging Contest Official Answer Mask...")
                                                  : QStringLiteral("ANR Meats Judging Contest Official Answer Mask...")));
    }

    void questionsMaskMarks()
    {
        // Each mark lies over the official answer's box of the top-left card.
        Fixture f;
        QuestionEntries entries;
        // Answer 6 for questions 2 and 12 is checked below as the N box.
        const int answers[] = {1, 6, 5, 2, 4, 3, 1, 1, 1, 1, 2, 6};
        for (int n = 0; n < 12; ++n) {
            entries.texts[std::size_t(n)] = QStringLiteral("Question %1").arg(n + 1);
            entries.answers[std::size_t(n)] = answers[n];
        }
        // Saving the official questions must succeed before the mask has answers to mark.
        QCOMPARE(SaveOfficialQuestions(f.data, ClassKey(f.contestKey, QStringLiteral("003")), entries), OfficialSave::Saved);
        f.selections.cards.classKey = ClassKey(f.contestKey, QStringLiteral("003"));
        f.print(ReportKind::AnswerMask);
        const int column = PrinterRecorder::PortraitWidth / 80, row = PrinterRecorder::PortraitHeight / 100;
        QList<QPoint> marks;
        for (const auto& t : f.printer.texts)
            if (t.text == QLatin1String("[    ]"))
                marks << QPoint(t.x / column, t.y / row);
        QCOMPARE(marks.size(), 12);
        QCOMPARE(marks[0], QPoint(4, 19));   // question 1, answer "1": card box column 4, row 2 + 17
        QCOMPARE(marks[1], QPoint(14, 22));  // question 2, answer "N"
        QCOMPARE(marks[10], QPoint(26, 19)); // question 11 beside question 1, answer "2"
        QCOMPARE(marks[11], QPoint(34, 22)); // question 12, answer "N"
        // The card's contest line is repeated where the card has it, clear of the mask's own header.
        const auto* contest = f.printer.find(QStringLiteral("Contest Name: District Livestock"));
        QVERIFY(contest);
        // Every other text on the contest line's row must start right of the end of the contest
        // text.
        for (const auto& t : f.printer.texts)
            if (&t != contest)
                QVERIFY2(t.y != contest->y || t.x > contest->x + f.printer.textWidth(contest->text), qPrintable(t.text));
    }

    void targetSheetLetters()
    {
        Fixture f;
        f.print(ReportKind::TargetSheet);
        QStringList letters;
        for (const auto& t : f.printer.texts)
            if (t.font.size == 16)
                letters << t.text;
        QCOMPARE(letters.size(), 24);
        QCOMPARE(letters.last(), QStringLiteral("X"));
    }

    // Each style's cards go to a file of their own that names them, so printing one kind of
    // card never replaces another kind's file.
    void cardFilesNameTheirCards()
    {
        Fixture f;
        // Style 0102 is given a name and 0103 is not, so 0103's title uses Style 0103.
        f.designStyle(QStringLiteral("0102"), {});
        WriteCardStyleName(f.data, QStringLiteral("0102"), QStringLiteral("Beef Placing"));
        f.designStyle(QStringLiteral("0103"), {});
        const std::pair<const char*, const char*> styles[] = {
            {"0701", "Score Cards - Compact Meats - "}, {"0801", "Score Cards - ARN Meats - "},
            {"0301", "Score Cards - Questions - "},     {"0201", "Score Cards - Reasons - "},
            {"0102", "Score Cards - Beef Placing - "},  {"0103", "Score Cards - Style 0103 - "}};
        QStringList files;
        for (const auto& [style, title] : styles) {
            // An empty key list still produces a titled document.
            f.printCards(QString::fromLatin1(style), {});
            QCOMPARE(f.printer.documents.last().title, QString::fromLatin1(title) + f.contestKey);
            files << platform::Printer::builtInPdfFile(f.printer.documents.last().title);
        }
        // After removing duplicates, a count equal to the number of styles means no two titles
        // share a file.
        files.removeDuplicates();
        QCOMPARE(files.size(), std::size(styles));
    }

    // The cards on the built-in PDF printer are read back by zbar.
    void zbarReadsPrintedCards()
    {
        // Builds its own program and data rather than the Fixture, because this test prints
        // through the real Printer instance.
        testsupport::TestEnv env;
        core::Program program(env.install());
        program.RunStartupSequence();
        core::DataMaster& data = program.data();
        const QString contestKey = QStringLiteral("LS121026");
        data.AddRecord(core::Cont, contestKey);
        data.WriteField(core::Cont, ContField::Title, QStringLiteral("District Livestock"));
        const QString teamKey = TeamKey(contestKey, QStringLiteral("ST"), QStringLiteral("101"));
        data.AddRecord(core::Team, teamKey);
        data.WriteField(core::Team, TeamField::memberName(1), QStringLiteral("Ann Adams"));
        data.WriteField(core::Team, TeamField::memberName(2), QStringLiteral("Bob Baker"));
        data.AddRecord(core::Clas, ClassKey(contestKey, QStringLiteral("001")));
        data.WriteField(core::Clas, ClasField::Title, QStringLiteral("Market Hogs"));
        bool created = false;
        OpenCardStyle(data, QStringLiteral("0101"), created);
        SetCardItem(data, QStringLiteral("0101"), CardItem::Barcode, true);

        platform::Printer& printer = platform::Printer::instance();
        // The built-in PDF printer must be among the listed printers, and its index selects it.
        const int pdf = int(printer.printers().indexOf(platform::Printer::builtInPdfName()));
        QVERIFY(pdf >= 0);
        printer.setPrinterIndex(pdf);
        ReportSelections selections;
        selections.cards = {QStringLiteral("0101"), {QStringLiteral("101a001"), QStringLiteral("101b001")}, ByCounty, {}};
        QVERIFY(PrintJudgingReport(data, contestKey, ReportKind::ScoreCards, selections, printer));
        // The PDF path comes from the job title and is passed through env.host before the file is
        // checked and read.
        const QString file = env.host(platform::Printer::builtInPdfFile(ScoreCardsJobTitle(data, contestKey, QStringLiteral("0101"))));
        QVERIFY2(pdftools::check(file).ok, qPrintable(file));
        QStringList found = pdftools::barcodes(file, 1);
        // Sorted before comparing, so only the set of decoded codes matters, not the order they
        // are read in.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("CODE-128:101a001"), QStringLiteral("CODE-128:101b001")}));

        // The target sheet's 24 one-letter symbols.
        QVERIFY(PrintJudgingReport(data, contestKey, ReportKind::TargetSheet, selections, printer));
        QStringList letters = pdftools::barcodes(env.host(platform::Printer::builtInPdfFile(ReportJobTitle(ReportKind::TargetSheet))), 1);
        letters.sort();
        QStringList expected;
        // Expected symbols are PlacingLetter for 1 through PlacingCount, each behind the CODE-128
        // prefix that the decoded strings carry.
        for (int i = 1; i <= PlacingCount; ++i)
            expected << QStringLiteral("CODE-128:") + PlacingLetter(i);
        QCOMPARE(letters, expected);
    }
};

QTEST_MAIN(TestScoreCards)
#include "tst_scorecards.moc"
