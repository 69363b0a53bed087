/*
 * Tests shot-score entry. It first tests the scoring rules without a screen: row totals, the
 * maximum check, the contestant check and storing scores. It then tests the ScoringPanel and how
 * it fits into the ShootingWindow. Data builds a fresh program and match in a TestEnv with known
 * events, entrants and stored scores. Panel wraps a Data and an open ScoringPanel and drives it by
 * clicking list lines and entering text into named children. The environment records dialogs and
 * beeps, and ShellOpen records files instead of opening them, so tests check what the user would
 * have seen; cleanup makes the report files writable again after each test.
 */
#include "../output/pdf/pdftools.h"
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "panelkit.h"
#include "platform/files.h"
#include "platform/shellopen.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/reports/scorereports.h"
#include "shooting/rules.h"
#include "shooting/scoring.h"
#include "shooting/ui/scoringpanel.h"
#include "shooting/ui/shootingwindow.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace {

// Key of the match under test; otherMatch holds an entrant whose ID must not be found in it.
const QString matchKey = QStringLiteral("SS12080601");
const QString otherMatch = QStringLiteral("SS12080602");

using Fields = std::initializer_list<std::pair<int, QString>>;

// A match with event 01 (three scores with X's, maximum 25) and event 02 (ten scores without
// X's); 1001 and 1002 shoot event 01, 1003 only event 02, 2001 has a 0 for event 01.
struct Data
{
    // Members are built in declaration order: the environment, its install paths, then the program
    // over them; data refers to the program's DataMaster.
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    // Filled by ReadMatch at the end of the constructor, once all records exist.
    Match match;

    Data()
    {
        // The startup sequence runs first. Every record in tables Even through Gids and in Scou is
        // then deleted, so only the records added below exist.
        program.RunStartupSequence();
        for (int table = core::Even; table <= core::Gids; ++table)
            data.DeleteAllRecords(table, false);
        data.DeleteAllRecords(core::Scou, false);
        program.supportDataPresent = true;
        // Event 01 has three named scores, counts X's and has a maximum of 25.
        add(core::Even, QStringLiteral("01"),
            {{EvenField::Name, "Air Rifle"}, {EvenField::CountsXs, "1"}, {EvenField::scoreName(1), "Prone"},
             {EvenField::scoreName(2), "Standing"}, {EvenField::scoreName(3), "Kneeling"},
             {EvenField::MaxTotalScore, "25"}});
        add(core::Even, QStringLiteral("02"),
            {{EvenField::Name, "Air Pistol"}, {EvenField::CountsXs, "0"}, {EvenField::MaxTotalScore, "100"}});
        // Written without a key, these names go to the current Even record, which after the add
        // above is event 02, so it gets ten named scores.
        for (int n = 1; n <= 10; ++n)
            data.WriteField(core::Even, EvenField::scoreName(n), QStringLiteral("Target %1").arg(n));
        // County ABC, whose name Adams is what the panel and the reports show for every entrant.
        add(core::Scou, QStringLiteral("ABC"), {{core::ScouField::Name, "Adams"}});
        // This match uses level 1 and events 1 and 2.
        add(core::Matc, matchKey,
            {{MatcField::Title, "Spring Shoot"}, {MatcField::levelUsed(1), "1"}, {MatcField::eventUsed(1), "1"},
             {MatcField::eventUsed(2), "2"}, {MatcField::ParticipantType, "2"}});
        // 1001 and 1002 shoot event 01 and 1003 only event 02. 2001 has a 0 for event 01, which
        // counts as not registered, and 1004 belongs to the other match.
        entrant(matchKey, "1001", "Carver Lena M", {{MembField::eventRegistered(1), "1"}, {MembField::eventRegistered(2), "2"}});
        entrant(matchKey, "1002", "Olsen Mara J", {{MembField::eventRegistered(1), "1"}});
        entrant(matchKey, "1003", "Young Ben", {{MembField::eventRegistered(2), "2"}});
        entrant(matchKey, "2001", "Dunn Amy R", {{MembField::eventRegistered(1), "0"}});
        entrant(otherMatch, "1004", "Hill Tom", {{MembField::eventRegistered(1), "1"}});
        // 1001 totals 8 + 9 + 7 = 24 with 1 + 0 + 2 = 3 X's, and 1002 totals 15 with none; several
        // tests depend on these.
        scores("1001", {"8", "9", "7"}, {"1", "0", "2"});
        scores("1002", {"5", "5", "5"}, {"0", "0", "0"});
        ReadMatch(data, matchKey, match);
        // Setup leaves no dialog or opened file behind for the test to see.
        env.dialogs.clear();
        platform::ShellOpen::clearRecorded();
    }
    // Adds a record, then writes fields through WriteField, which takes no key and so writes into
    // the record just added.
    void add(int table, const QString& key, Fields fields = {})
    {
        data.AddRecord(table, key);
        for (const auto& [f, value] : fields)
            data.WriteField(table, f, value);
    }
    // Adds an entrant of the given match with county ABC, then writes its event registrations.
    void entrant(const QString& match, const char* id, const char* name, Fields events)
    {
        add(core::Memb, EntrantKey(match, QString::fromLatin1(id)),
            {{MembField::Name, QString::fromLatin1(name)}, {MembField::CountyOrGroup, "ABC"}});
        for (const auto& [f, value] : events)
            data.WriteField(core::Memb, f, value);
    }
    // Creates the event's score record if needed and overwrites only as many score and X fields as
    // are given; fields after them keep their stored values.
    void scores(const QString& contestId, const QStringList& scores, const QStringList& xs,
                const QString& event = QStringLiteral("01"))
    {
        const QString key = ScoreKey(matchKey, event, contestId);
        if (!data.FindRecord(core::Sscs, key))
            data.AddRecord(core::Sscs, key);
        for (int n = 1; n <= scores.size(); ++n)
            data.WriteField(core::Sscs, SscsField::score(n), scores.at(n - 1));
        for (int n = 1; n <= xs.size(); ++n)
            data.WriteField(core::Sscs, SscsField::xCount(n), xs.at(n - 1));
    }
    // Score fields 1..3 and X fields 1..3 as stored, or "<none>".
    QStringList stored(const QString& contestId, const QString& event = QStringLiteral("01"))
    {
        // Reads only the first three rows, which is enough for event 01.
        if (!data.FindRecord(core::Sscs, ScoreKey(matchKey, event, contestId)))
            return {QStringLiteral("<none>")};
        QStringList all;
        for (int n = 1; n <= 3; ++n)
            all << data.ReadField(core::Sscs, SscsField::score(n));
        for (int n = 1; n <= 3; ++n)
            all << data.ReadField(core::Sscs, SscsField::xCount(n));
        return all;
    }
};

// Opens a ScoringPanel over a fresh Data and gives tests short ways to reach its named children.
struct Panel
{
    // Declared before panel, so the data is built first and destroyed after the panel.
    Data d;
    std::unique_ptr<ScoringPanel> panel;
    QWidget* p = nullptr;

    Panel()
    {
        // The panel must open and become active or the whole run aborts; dialogs raised while
        // opening are cleared.
        panel = std::make_unique<ScoringPanel>(d.program, d.match);
        p = panel.get();
        panel->open();
        if (!showActive(p))
            qFatal("panel not active");
        d.env.dialogs.clear();
    }
    QListWidget* list(const char* name) { return child<QListWidget>(p, QString::fromLatin1(name)); }
    QLineEdit* field(const QString& name) { return box(p, name); }
    QString text(const QString& name) { return box(p, name)->text(); }
    QPushButton* button(const char* name) { return child<QPushButton>(p, QString::fromLatin1(name)); }
    void event(const QString& code)
    {
        // A missing list line aborts the run, since no later step could work without it.
        if (!clickLine(list("eventList"), code))
            qFatal("no event %s", qPrintable(code));
    }
    void pick(const QString& contestId)
    {
        if (!clickLine(list("contestantList"), contestId))
            qFatal("no entrant %s", qPrintable(contestId));
    }
    // Types the scores from row 1 on, each left with Enter.
    void typeScores(const QStringList& scores, const QString& prefix = QStringLiteral("score"))
    {
        // Field names are the prefix plus the row number, so "xCount" fills xCount1, xCount2 and
        // so on, each left with Enter.
        for (int n = 1; n <= scores.size(); ++n)
            enter(p, prefix + QString::number(n), scores.at(n - 1));
    }
    // Score fields 1 to 3 and then X fields 1 to 3, in the same order Data::stored uses, so the
    // two can be compared directly.
    QStringList shownScores()
    {
        QStringList all;
        for (int n = 1; n <= 3; ++n)
            all << text(QStringLiteral("score%1").arg(n));
        for (int n = 1; n <= 3; ++n)
            all << text(QStringLiteral("xCount%1").arg(n));
        return all;
    }
    QString selectedEntrant()
    {
        const auto selected = list("contestantList")->selectedItems();
        // Empty when nothing is selected.
        return selected.isEmpty() ? QString() : selected.first()->text();
    }
};

// Builds event 01 in memory with the given score names. Names after those given stay empty, and a
// name given as empty leaves its score unnamed.
ScoringEvent eventOf(const QStringList& names, int maximum, bool countsXs = false)
{
    ScoringEvent event;
    event.code = QStringLiteral("01");
    event.maximum = maximum;
    event.countsXs = countsXs;
    for (int n = 1; n <= names.size(); ++n)
        event.scoreNames[std::size_t(n - 1)] = names.at(n - 1);
    return event;
}

// Fills score texts from the front; the rest stay empty.
ScoreTexts textsOf(const QStringList& values)
{
    ScoreTexts texts;
    for (int n = 1; n <= values.size(); ++n)
        texts[std::size_t(n - 1)] = values.at(n - 1);
    return texts;
}


const QString threeScores = QStringLiteral("Prone,Standing,Kneeling");

} // namespace

class TestScoringPanel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Clears read-only on both report files after every test, since unwritableReport sets it
        // and a failed check could end that test before it clears it.
        for (const QString& file : {ScoreSheetFile(), EventContestantFile()})
            if (platform::Files::exists(file))
                platform::Files::setReadOnly(file, false);
    }

    // What is counted and stored, without the panel.
    void totals_data();
    void totals();
    void contestantCheck_data();
    void contestantCheck();
    void storeScores_data();
    void storeScores();

    // The panel.
    void scoreRows_data();
    void scoreRows();
    void runningTotalAndSave_data();
    void runningTotalAndSave();
    void contestantNumberChecks_data();
    void contestantNumberChecks();
    void unsavedScoresCaution_data();
    void unsavedScoresCaution();
    void printButtons();
    void unwritableReport_data();
    void unwritableReport();
    void scoringInTheWindow();
};

void TestScoringPanel::totals_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("exceeds");

    // 10 + 10 + 9 = 29 exceeds 25, but does not exceed a maximum of 29, so only a total above the
    // maximum counts.
    QTest::newRow("over the maximum") << threeScores << 25 << QStringList{"10", "10", "9"} << 29 << true;
    QTest::newRow("at the maximum") << threeScores << 29 << QStringList{"10", "10", "9"} << 29 << false;
    // Only whole numbers count: "9.5", "9x" and an empty field each add 0.
    QTest::newRow("9.5 counts 0") << threeScores << 25 << QStringList{"9.5", "10", "5"} << 15 << false;
    QTest::newRow("9x counts 0") << threeScores << 25 << QStringList{"9x", "10", "5"} << 15 << false;
    QTest::newRow("empty counts 0") << threeScores << 25 << QStringList{"", "10", ""} << 10 << false;
    // Score 2 has no name, so its 7 is left out: 10 + 9 = 19.
    QTest::newRow("score without a name") << QStringLiteral("Prone,,Kneeling") << 25 << QStringList{"10", "7", "9"}
                                          << 19 << false;
    // A maximum of 0 means there is no limit.
    QTest::newRow("no maximum set") << threeScores << 0 << QStringList{"10", "10", "9"} << 29 << false;
}

void TestScoringPanel::totals()
{
    QFETCH(QString, names);
    QFETCH(int, maximum);
    QFETCH(QStringList, scores);
    QFETCH(int, total);
    QFETCH(bool, exceeds);
    const ScoringEvent event = eventOf(names.split(QLatin1Char(',')), maximum);
    QCOMPARE(RowTotal(event, textsOf(scores)), total);
    QCOMPARE(ExceedsMaximum(event, total), exceeds);
}

void TestScoringPanel::contestantCheck_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");

    // The texts the panel shows; an empty message means the contestant passed the check.
    const QString invalid = QStringLiteral("Invalid Contestant Id!");
    const QString notRegistered = QStringLiteral("Contestant is not registered for current event!");
    QTest::newRow("registered") << "01" << "1001" << QString();
    QTest::newRow("registered for the second event") << "02" << "1003" << QString();
    QTest::newRow("no such entrant") << "01" << "9999" << invalid;
    // 1004 exists only in the other match, so it is invalid here rather than unregistered.
    QTest::newRow("entrant of another match") << "01" << "1004" << invalid;
    // An empty number is refused as invalid.
    QTest::newRow("empty") << "01" << "" << invalid;
    QTest::newRow("other event only") << "01" << "1003" << notRegistered;
    // A 0 in the event 01 registration counts as not registered.
    QTest::newRow("0 for the event") << "01" << "2001" << notRegistered;
}

void TestScoringPanel::contestantCheck()
{
    QFETCH(QString, event);
    QFETCH(QString, number);
    QFETCH(QString, message);
    Data d;
    QCOMPARE(ContestantCheckMessage(CheckContestant(d.data, matchKey, event, number)), message);
}

void TestScoringPanel::storeScores_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("countsXs");
    QTest::addColumn<QStringList>("before"); // scores 1..3 and X's 1..3; empty: no record
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("after");

    // Texts are stored as typed, "9.5" and "x" included, in a record the call creates.
    QTest::newRow("new record, as typed") << threeScores << true << QStringList() << QStringList{"10", "9.5", ""}
                                          << QStringList{"1", "x", ""}
                                          << QStringList{"10", "9.5", "", "1", "x", ""};
    QTest::newRow("rewritten") << threeScores << true << QStringList{"5", "5", "5", "0", "0", "0"}
                               << QStringList{"10", "10", "9"} << QStringList{"2", "", "1"}
                               << QStringList{"10", "10", "9", "2", "", "1"};
    // X's switched off for the event later: the stored counts stay.
    QTest::newRow("event without X's") << threeScores << false << QStringList{"5", "5", "5", "2", "3", "1"}
                                       << QStringList{"10", "10", "9"} << QStringList()
                                       << QStringList{"10", "10", "9", "2", "3", "1"};
    // Score 2 has no name, so its stored 7 and X count 4 remain even though empty texts were given
    // for it.
    QTest::newRow("score without a name") << QStringLiteral("Prone,,Kneeling") << true
                                          << QStringList{"5", "7", "5", "0", "4", "0"} << QStringList{"10", "", "9"}
                                          << QStringList{"1", "", "2"} << QStringList{"10", "7", "9", "1", "4", "2"};
}

void TestScoringPanel::storeScores()
{
    QFETCH(QString, names);
    QFETCH(bool, countsXs);
    QFETCH(QStringList, before);
    QFETCH(QStringList, scores);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, after);
    Data d;
    // 1003 has no event 01 record unless the row's before list creates one.
    const QString key = ScoreKey(matchKey, QStringLiteral("01"), QStringLiteral("1003"));
    if (!before.isEmpty())
        d.scores(QStringLiteral("1003"), before.mid(0, 3), before.mid(3));
    StoreScores(d.data, key, eventOf(names.split(QLatin1Char(',')), 25, countsXs), textsOf(scores), textsOf(xs));
    QCOMPARE(d.stored(QStringLiteral("1003")), after);
    const StoredScores read = ReadScores(d.data, key);
    QVERIFY(read.exists);
    QCOMPARE(read.scores[0], after.first());
}

void TestScoringPanel::scoreRows_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("contestId");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("xs");

    QStringList targets;
    for (int n = 1; n <= 10; ++n)
        targets << QStringLiteral("Target %1").arg(n);
    QTest::newRow("ten score names, no X's") << "02" << "1003" << targets << false;
    QTest::newRow("three score names with X's") << "01" << "1002" << threeScores.split(QLatin1Char(',')) << true;
}

void TestScoringPanel::scoreRows()
{
    QFETCH(QString, event);
    QFETCH(QString, contestId);
    QFETCH(QStringList, labels);
    QFETCH(bool, xs);
    Panel t;
    // Each event line is the code, two spaces, then the name.
    QCOMPARE(items(t.list("eventList")), (QStringList{"01  Air Rifle", "02  Air Pistol"}));
    // The number field stays disabled until an event is chosen, and choosing one gives it focus.
    QVERIFY(!t.field(QStringLiteral("contestantNumber"))->isEnabled());
    t.event(event);
    QVERIFY(t.field(QStringLiteral("contestantNumber"))->hasFocus());
    QStringList shown;
    // For each of the SscsField::ScoreCount rows, the score field is visible when its name label
    // is, and the X field only when the event also counts X's. The labels shown must be the
    // event's score names, in order.
    for (int n = 1; n <= SscsField::ScoreCount; ++n) {
        auto* label = child<QLabel>(t.p, QStringLiteral("scoreName%1").arg(n));
        QCOMPARE(t.field(QStringLiteral("score%1").arg(n))->isVisible(), label->isVisible());
        QCOMPARE(t.field(QStringLiteral("xCount%1").arg(n))->isVisible(), label->isVisible() && xs);
        if (label->isVisible())
            shown << label->text();
    }
    QCOMPARE(shown, labels);
    QCOMPARE(child<QLabel>(t.p, QStringLiteral("xHeading"))->isVisible(), xs);

    // Every score row takes a score; the X total stays empty without X's.
    enter(t.p, QStringLiteral("contestantNumber"), contestId);
    // A 5 in every shown row gives 15 for event 01 and 50 for event 02.
    QStringList scores;
    for (int n = 1; n <= labels.size(); ++n)
        scores << QStringLiteral("5");
    t.typeScores(scores);
    QCOMPARE(t.text(QStringLiteral("totalScore")), QString::number(5 * labels.size()));
    if (!xs)
        QCOMPARE(t.text(QStringLiteral("totalXs")), QString());
    // After the last score Enter goes on to the X's, or to Save.
    QCOMPARE(QApplication::focusWidget()->objectName(), xs ? QStringLiteral("xCount1") : QStringLiteral("save"));
}

void TestScoringPanel::runningTotalAndSave_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("totalXs");
    QTest::addColumn<bool>("warned");

    // 10 + 10 + 9 = 29 is over 25, and the X's add up to 2 + 1 + 0 = 3.
    QTest::newRow("10, 10, 9 over a maximum of 25")
        << QStringList{"10", "10", "9"} << QStringList{"2", "1", "0"} << "29" << "3" << true;
    // "9.5" adds 0, so the total is 0 + 10 + 5 = 15, and "x" adds 0, so the X's are 1 + 0 + 1 = 2.
    // There is no warning, since 15 is within 25.
    QTest::newRow("9.5 kept as typed, counts 0")
        << QStringList{"9.5", "10", "5"} << QStringList{"1", "x", "1"} << "15" << "2" << false;
}

void TestScoringPanel::runningTotalAndSave()
{
    QFETCH(QStringList, scores);
    QFETCH(QStringList, xs);
    QFETCH(QString, total);
    QFETCH(QString, totalXs);
    QFETCH(bool, warned);
    Panel t;
    // Counts matchChanged, which Save must emit exactly once.
    QSignalSpy changed(t.panel.get(), &ScoringPanel::matchChanged);
    t.event(QStringLiteral("01"));
    t.pick(QStringLiteral("1002"));
    // Picking 1002 shows its stored 5 + 5 + 5.
    QCOMPARE(t.text(QStringLiteral("totalScore")), QStringLiteral("15"));
    // Only dialogs raised while typing are checked below.
    t.d.env.dialogs.clear();
    t.typeScores(scores);
    t.typeScores(xs, QStringLiteral("xCount"));
    QCOMPARE(t.text(QStringLiteral("totalScore")), total);
    QCOMPARE(t.text(QStringLiteral("totalXs")), totalXs);
    // The warning comes while typing, before anything is saved.
    QCOMPARE(t.d.env.dialogs.texts(),
             warned ? QStringList{"Running Total Exceeds Event Maximum Score!"} : QStringList());
    if (warned) {
        QCOMPARE(t.d.env.dialogs.shown.first().kind, Dialogs::Kind::Warning);
        QVERIFY(t.d.env.dialogs.beeps > 0);
    }
    QCOMPARE(t.shownScores(), scores + xs); // the entry stays as typed

    // After the last X count, focus is on Save.
    QVERIFY(QApplication::focusWidget() == t.button("save"));
    click(t.p, QStringLiteral("save"));
    // Stored exactly as typed, including texts that counted 0.
    QCOMPARE(t.d.stored(QStringLiteral("1002")), scores + xs);
    QCOMPARE(changed.count(), 1);
    // Cleared for the next entrant.
    QCOMPARE(t.text(QStringLiteral("contestantNumber")), QString());
    QCOMPARE(t.text(QStringLiteral("entrantName")), QString());
    QCOMPARE(t.text(QStringLiteral("totalScore")), QString());
    // With no entrant, the score fields are read-only and Save is off until a number is accepted
    // again.
    QVERIFY(t.field(QStringLiteral("score1"))->isReadOnly());
    QVERIFY(!t.button("save")->isEnabled());
    QCOMPARE(t.selectedEntrant(), QString());
    QVERIFY(t.field(QStringLiteral("contestantNumber"))->hasFocus());
    // Read back as stored.
    t.pick(QStringLiteral("1002"));
    // Picking 1002 again shows the stored texts and works out the same total.
    QCOMPARE(t.shownScores(), scores + xs);
    QCOMPARE(t.text(QStringLiteral("totalScore")), total);
}

void TestScoringPanel::contestantNumberChecks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown"); // name, county, scores and X's

    const QString invalid = QStringLiteral("Invalid Contestant Id!");
    const QString notRegistered = QStringLiteral("Contestant is not registered for current event!");
    // Eight empty values: name, county, three scores and three X's.
    const QStringList empty{"", "", "", "", "", "", "", ""};
    QTest::newRow("registered, with scores")
        << "1001" << QString() << QStringList{"Carver Lena M", "Adams", "8", "9", "7", "1", "0", "2"};
    QTest::newRow("no such entrant") << "9999" << invalid << empty;
    QTest::newRow("entrant of another match") << "1004" << invalid << empty;
    QTest::newRow("other event only") << "1003" << notRegistered << empty;
    QTest::newRow("0 for the event") << "2001" << notRegistered << empty;
}

void TestScoringPanel::contestantNumberChecks()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    Panel t;
    t.event(QStringLiteral("01"));
    // An entrant is shown before the number is typed.
    t.pick(QStringLiteral("1002"));
    // 1002 is on screen first, so a refused number must also clear it.
    QCOMPARE(t.text(QStringLiteral("entrantName")), QStringLiteral("Olsen Mara J"));
    t.d.env.dialogs.clear();

    enter(t.p, QStringLiteral("contestantNumber"), number);
    QCOMPARE(t.d.env.dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const QStringList entrant{t.text(QStringLiteral("entrantName")), t.text(QStringLiteral("countyName"))};
    QCOMPARE(entrant + t.shownScores(), shown);
    if (message.isEmpty()) {
        // 8 + 9 + 7 = 24 and 1 + 0 + 2 = 3 X's.
        QCOMPARE(t.text(QStringLiteral("totalScore")), QStringLiteral("24"));
        QCOMPARE(t.text(QStringLiteral("totalXs")), QStringLiteral("3"));
        QVERIFY(t.button("save")->isEnabled());
        QVERIFY(t.button("printHardCopy")->isEnabled());
        QVERIFY(t.selectedEntrant().startsWith(number));
        QVERIFY(t.field(QStringLiteral("score1"))->hasFocus());
        return;
    }
    QCOMPARE(t.d.env.dialogs.shown.first().kind, Dialogs::Kind::Warning);
    // Exactly one beep for each refusal.
    QCOMPARE(t.d.env.dialogs.beeps, 1);
    // The refused number is cleared and focus goes back to the number field for another try.
    QCOMPARE(t.text(QStringLiteral("contestantNumber")), QString());
    QVERIFY(t.field(QStringLiteral("contestantNumber"))->hasFocus());
    QCOMPARE(t.selectedEntrant(), QString());
    QVERIFY(!t.button("save")->isEnabled());
    QVERIFY(!t.button("printHardCopy")->isEnabled());
    QVERIFY(t.field(QStringLiteral("score1"))->isReadOnly());
    // Nothing the next Save could do reaches the entrant shown before, nor the refused number.
    click(t.p, QStringLiteral("save"));
    // 1002 keeps its stored scores, and the refused number gets no record.
    QCOMPARE(t.d.stored(QStringLiteral("1002")), (QStringList{"5", "5", "5", "0", "0", "0"}));
    QCOMPARE(t.d.stored(number), QStringList{"<none>"});
}

void TestScoringPanel::unsavedScoresCaution_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("kept"); // the typed score and its entrant stay

    // Text of the caution; when leaving, it also asks whether to leave, after two carriage
    // returns.
    const QString caution = QStringLiteral("Caution! - you have not saved the prior contestant's score(s).");
    // Rows with answer 0 set no answer, and the typed score is expected to stay.
    QTest::newRow("another entrant from the list") << "pick" << 0 << caution << true;
    QTest::newRow("another number typed") << "number" << 0 << caution << true;
    QTest::newRow("an invalid number typed") << "invalid" << 0 << caution << true;
    QTest::newRow("another event") << "event" << 0 << caution << true;
    // No keeps the panel and its typed score; Ok leaves and lets the score go.
    QTest::newRow("leaving, kept") << "leave" << int(Dialogs::No) << caution + "\r\rLeave without saving?" << true;
    QTest::newRow("leaving, let go") << "leave" << int(Dialogs::Ok) << caution + "\r\rLeave without saving?" << false;
}

void TestScoringPanel::unsavedScoresCaution()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    Panel t;
    t.event(QStringLiteral("01"));
    t.pick(QStringLiteral("1001"));
    // An unsaved 10 in score 2 for 1001 makes each action below raise the caution.
    enter(t.p, QStringLiteral("score2"), QStringLiteral("10"));
    t.d.env.dialogs.clear();
    if (answer)
        t.d.env.dialogs.answer(Dialogs::Button(answer));

    // Only leave() reports whether the panel was left; the other actions leave this false.
    bool left = false;
    if (action == QLatin1String("pick"))
        t.pick(QStringLiteral("1002"));
    else if (action == QLatin1String("number"))
        enter(t.p, QStringLiteral("contestantNumber"), QStringLiteral("1002"));
    else if (action == QLatin1String("invalid"))
        enter(t.p, QStringLiteral("contestantNumber"), QStringLiteral("9999"));
    else if (action == QLatin1String("event"))
        t.event(QStringLiteral("02"));
    else
        left = t.panel->leave();

    QCOMPARE(t.d.env.dialogs.texts(), QStringList{message});
    QVERIFY(t.d.env.dialogs.beeps > 0);
    // leave() is true exactly when the typed score was let go.
    QCOMPARE(left, !kept);
    if (!kept) {
        // Letting go saves nothing, so 1001 keeps 8, 9 and 7.
        QCOMPARE(t.d.stored(QStringLiteral("1001")), (QStringList{"8", "9", "7", "1", "0", "2"}));
        return;
    }
    // When the score is kept, the entry for 1001 stays on screen with event 01 selected, whatever
    // was tried.
    QCOMPARE(t.text(QStringLiteral("contestantNumber")), QStringLiteral("1001"));
    QCOMPARE(t.text(QStringLiteral("entrantName")), QStringLiteral("Carver Lena M"));
    QCOMPARE(t.text(QStringLiteral("score2")), QStringLiteral("10"));
    QVERIFY(t.selectedEntrant().startsWith(QStringLiteral("1001")));
    QCOMPARE(t.list("eventList")->currentItem()->text(), QStringLiteral("01  Air Rifle"));
    // The typed score is saved for the entrant it was typed for.
    click(t.p, QStringLiteral("save"));
    // The 10 replaces 9 in score 2, and 1002 is unchanged, even in the row that typed its number.
    QCOMPARE(t.d.stored(QStringLiteral("1001")), (QStringList{"8", "10", "7", "1", "0", "2"}));
    QCOMPARE(t.d.stored(QStringLiteral("1002")), (QStringList{"5", "5", "5", "0", "0", "0"}));
    // Nothing is unsaved after Save, so leave() succeeds.
    QVERIFY(t.panel->leave());
}

void TestScoringPanel::printButtons()
{
    Panel t;
    // The list with scores stays off until an event is chosen.
    QVERIFY(!t.button("printListWithScores")->isEnabled());
    t.event(QStringLiteral("01"));
    t.pick(QStringLiteral("1001"));
    // The sheet shows the values as they are on the screen, saved or not.
    enter(t.p, QStringLiteral("score2"), QStringLiteral("10"));
    t.d.env.dialogs.clear();
    click(t.p, QStringLiteral("printHardCopy"));
    // The sheet is written and handed to ShellOpen with no dialog shown.
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{ScoreSheetFile()});
    QVERIFY(t.d.env.dialogs.shown.isEmpty());
    QVERIFY(t.button("printHardCopy")->isEnabled());
    QStringList sheet = pdftools::layoutLines(t.d.env.host(ScoreSheetFile()));
    QCOMPARE(sheet.value(0), QStringLiteral("Marvolen Contestant Event [Air Rifle] Scores for..."));
    QCOMPARE(sheet.value(2), QStringLiteral("Carver Lena M Adams"));
    const qsizetype at = sheet.indexOf(QStringLiteral("Score Name: Score: Bulls:"));
    QVERIFY(at > 0);
    // Two lines after the heading come the three score rows, a blank line and the total of the
    // screen values: 8 + 10 + 7 = 25 with 3 X's.
    QCOMPARE(sheet.mid(at + 2, 5), (QStringList{"Prone 8 1", "Standing 10 0", "Kneeling 7 2", "", "Total: 25 3"}));

    // The list with scores shows stored totals, so 1001 shows 24 rather than the unsaved 25.
    const std::pair<const char*, QStringList> lists[] = {
        {"printListWithoutScores", {"1001 Carver Lena M Adams", "1002 Olsen Mara J Adams"}},
        {"printListWithScores", {"1001 Carver Lena M Adams 24 3", "1002 Olsen Mara J Adams 15 0"}}};
    for (const auto& [name, rows] : lists) {
        platform::ShellOpen::clearRecorded();
        click(t.p, QString::fromLatin1(name));
        QCOMPARE(platform::ShellOpen::recorded(), QStringList{EventContestantFile()});
        QVERIFY(t.button(name)->isEnabled());
        const QStringList lines = pdftools::layoutLines(t.d.env.host(EventContestantFile()));
        // Finds the rows by their first line; if that fails, the whole layout is printed.
        const qsizetype first = lines.indexOf(rows.first());
        QVERIFY2(first > 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.mid(first, rows.size()), rows);
    }
    // Printing does not end the entry: the typed score is still there to save.
    QCOMPARE(t.text(QStringLiteral("score2")), QStringLiteral("10"));
    QVERIFY(t.button("save")->isEnabled());
}

void TestScoringPanel::unwritableReport_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("hard copy") << "printHardCopy" << ScoreSheetFile();
    QTest::newRow("list without scores") << "printListWithoutScores" << EventContestantFile();
    QTest::newRow("list with scores") << "printListWithScores" << EventContestantFile();
}

void TestScoringPanel::unwritableReport()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    Panel t;
    t.event(QStringLiteral("01"));
    t.pick(QStringLiteral("1001"));
    // The first click writes the file, which is then made read-only.
    click(t.p, button);
    QVERIFY(platform::Files::exists(file));
    platform::Files::setReadOnly(file, true);
    platform::ShellOpen::clearRecorded();
    t.d.env.dialogs.clear();

    click(t.p, button);
    // One error dialog naming the file, and nothing is opened.
    QCOMPARE(t.d.env.dialogs.shown.size(), 1);
    QCOMPARE(t.d.env.dialogs.shown.first().kind, Dialogs::Kind::Error);
    QVERIFY(t.d.env.dialogs.last().contains(file));
    QVERIFY(platform::ShellOpen::recorded().isEmpty());
    // The panel goes on: the button works again once the file is free.
    QVERIFY(child<QPushButton>(t.p, button)->isEnabled());
    QVERIFY(t.button("save")->isEnabled());
    // Once the file is writable again, the same click opens it.
    platform::Files::setReadOnly(file, false);
    click(t.p, button);
    QCOMPARE(platform::ShellOpen::recorded(), QStringList{file});
}

void TestScoringPanel::scoringInTheWindow()
{
    Data d;
    // With both event 01 scores removed the match has no scores, so Results starts disabled.
    d.data.DeleteRecord(core::Sscs, ScoreKey(matchKey, QStringLiteral("01"), QStringLiteral("1001")));
    d.data.DeleteRecord(core::Sscs, ScoreKey(matchKey, QStringLiteral("01"), QStringLiteral("1002")));
    core::Screens screens(d.program);
    ShootingWindow window(screens);
    QVERIFY(showActive(&window));
    // Loads the match into the window and signals the change so its actions are updated.
    ReadMatch(d.data, matchKey, window.match());
    window.matchChanged();
    auto* scoring = child<QAction>(&window, QStringLiteral("scoringItem"));
    auto* results = child<QAction>(&window, QStringLiteral("resultsItem"));
    QVERIFY(scoring->isEnabled());
    QVERIFY(!results->isEnabled());
    d.env.dialogs.clear();

    scoring->trigger();
    // Scoring opens the scoring panel without any dialog.
    QWidget* p = window.panels()->currentWidget();
    QCOMPARE(p->objectName(), QStringLiteral("scoringPanel"));
    QVERIFY(d.env.dialogs.shown.isEmpty());
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("eventList")), QStringLiteral("01")));
    QVERIFY(clickLine(child<QListWidget>(p, QStringLiteral("contestantList")), QStringLiteral("1001")));
    enter(p, QStringLiteral("score1"), QStringLiteral("10"));

    // Unsaved scores keep the panel when the user says so.
    d.env.dialogs.answer(Dialogs::No);
    // Choosing Events with a score unsaved raises the caution, and the No set above keeps the
    // scoring panel current with 10 still in score 1.
    child<QAction>(&window, QStringLiteral("eventsItem"))->trigger();
    QCOMPARE(window.panels()->currentWidget(), p);
    QCOMPARE(box(p, QStringLiteral("score1"))->text(), QStringLiteral("10"));

    // The first saved score opens the results.
    click(p, QStringLiteral("save"));
    // Saving the match's first score enables Results.
    QVERIFY(results->isEnabled());
    // Exit with nothing unsaved goes back to the picture panel.
    click(p, QStringLiteral("exit"));
    QCOMPARE(window.panels()->currentWidget()->objectName(), QStringLiteral("picture"));
}

QTEST_MAIN(TestScoringPanel)
#include "tst_scoringpanel.moc"
