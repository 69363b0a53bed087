// The frame of the special scoring screens, driven through a probe screen that records what the
// frame asks of it: which buttons work in each mode, and where save, return, score, cancel,
// print and Fast Fill lead.

#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/ui/classscoringframe.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QLabel>
#include <QSignalSpy>

using namespace judging;
using namespace kit;

namespace {

// Class 004 of the fixture's contest. The header shows 004 as the class number.
const QString classKey = judgingtest::ContestFixture::contestKey + QStringLiteral("004");
// The score key is the class key followed by "ST101b". The frame takes the class from its first
// ClassKeyLength characters, and the header shows contestant number 101b.
const QString scoreKey = classKey + QStringLiteral("ST101b");

// Each hook the frame calls appends a line to calls and, where it returns a value, returns one of
// the flags below, so tests can compare the exact order of hooks the frame runs.
class Probe : public ClassScoringFrame
{
public:
    Probe(core::Program& program, SelectedContest& contest)
        : ClassScoringFrame(program, contest, {QStringLiteral("title"), true, QStringLiteral("Score:")}, nullptr)
    {
        // The six frame buttons are built in one row, with the object names that tests look up and
        // click.
        QVBoxLayout* layout = startLayout();
        addButtonRow(layout, {frameButton(SaveButton, QStringLiteral("Save"), QStringLiteral("save")),
                              frameButton(ReturnButton, QStringLiteral("Return"), QStringLiteral("return")),
                              frameButton(ScoreButton, QStringLiteral("Score"), QStringLiteral("score")),
                              frameButton(CancelButton, QStringLiteral("Cancel Scoring"), QStringLiteral("cancel")),
                              frameButton(PrintButton, QStringLiteral("Save / View / Print"), QStringLiteral("print")),
                              frameButton(FastFillButton, QStringLiteral("Fast Fill!"), QStringLiteral("fastFill"))});
    }

    using ClassScoringFrame::hasStoredEntry;
    using ClassScoringFrame::openScoring;
    // Exposes the keys the frame keeps after opening, so tests can check that a refused opening
    // leaves them as they were.
    QString classKey() const { return m_classKey; }
    QString scoreKey() const { return m_scoreKey; }

    QStringList calls;
    // These are the return values of saveOfficial, runScore and takeOfficials, which tests switch
    // to false to see the refused paths.
    bool saves = true;
    bool scores = true;
    bool scorable = true;
    // As keep/cull: Return follows the screen's own Score.
    bool scoredBeforeReturn = false;

    // The mode number is put into the title so a test can tell from the title label which mode set
    // it.
    QString titleFor(Mode mode) const override { return QStringLiteral("title %1").arg(int(mode)); }

protected:
    void loadOfficials() override { calls << QStringLiteral("load"); }
    void fillOfficials() override { calls << QStringLiteral("fill"); }
    void prepareGrid(Mode mode) override { calls << QStringLiteral("prepare %1").arg(int(mode)); }
    bool takeOfficials(const QString& key) override
    {
        calls << QStringLiteral("take ") + key;
        return scorable;
    }
    // Records the header name at the moment the hook is called, which shows the contestant was put
    // in the header before this hook ran.
    void showContestant() override { calls << QStringLiteral("show ") + m_header.name->text(); }
    bool saveOfficial() override
    {
        calls << QStringLiteral("save");
        return saves;
    }
    bool runScore() override
    {
        calls << QStringLiteral("score");
        // Only an accepted score sets the final score to 42, which scoreOpensReturn looks for in
        // the box and in score().
        if (scores) showScore(42);
        return scores;
    }
    // Keeps the frame's own answer whenever the flag is off.
    bool scoreBeforeReturn() override { return scoredBeforeReturn || ClassScoringFrame::scoreBeforeReturn(); }
    void handBack() override { calls << QStringLiteral("hand back"); }
    void storeScanned() override { calls << QStringLiteral("store"); }
    void fastFill() override { calls << QStringLiteral("fast fill"); }
    bool writeSheet() override
    {
        calls << QStringLiteral("sheet");
        return true;
    }
};

struct Fixture : judgingtest::ContestFixture
{
    Probe probe{program, contest};

    Fixture() { probe.show(); }

    // Opens the official mode by class key and the scoring modes by score key and name, then
    // clears calls so a test sees only the hooks its own click runs.
    void open(ClassScoringFrame::Mode mode)
    {
        if (mode == ClassScoringFrame::OfficialMode)
            probe.openOfficial(classKey);
        else
            QVERIFY(probe.openScoring(mode, scoreKey, QStringLiteral("Olsen, Mara J")));
        probe.calls.clear();
    }
    bool enabled(const char* button) { return child<QPushButton>(&probe, QString::fromLatin1(button))->isEnabled(); }
};

} // namespace

// Lets the Mode enum be used as a QTest data column type.
Q_DECLARE_METATYPE(ClassScoringFrame::Mode)

class TestClassScoringFrame : public QObject
{
    Q_OBJECT
private slots:
    void modeSetsTitleHeaderAndButtons_data();
    void modeSetsTitleHeaderAndButtons();
    void openingOrder();
    void refusedClassLeavesTheScreenAsItWas();
    void buttonFlow_data();
    void buttonFlow();
    void scoreOpensReturn();
    void storedEntry();
};

void TestClassScoringFrame::modeSetsTitleHeaderAndButtons_data()
{
    QTest::addColumn<ClassScoringFrame::Mode>("mode");
    QTest::newRow("official") << ClassScoringFrame::OfficialMode;
    QTest::newRow("contestant") << ClassScoringFrame::ContestantMode;
    QTest::newRow("scanner") << ClassScoringFrame::ScannerMode;
}

// Each mode sets its own title, header and buttons. Save and Return work only in the official
// mode, and Score, Cancel and Fast Fill only in the scoring modes, while Print works in every
// mode.
void TestClassScoringFrame::modeSetsTitleHeaderAndButtons()
{
    QFETCH(ClassScoringFrame::Mode, mode);
    Fixture f;
    // A contestant scored before must not show through the next opening.
    f.open(ClassScoringFrame::ContestantMode);
    click(&f.probe, "score");
    f.open(mode);
    const bool official = mode == ClassScoringFrame::OfficialMode;
    QCOMPARE(f.probe.mode(), mode);
    QCOMPARE(child<QLabel>(&f.probe, "title")->text(), QStringLiteral("title %1").arg(int(mode)));
    QCOMPARE(box(&f.probe, "contest")->text(), judgingtest::ContestFixture::contestKey);
    QCOMPARE(box(&f.probe, "classNumber")->text(), QStringLiteral("004"));
    QCOMPARE(box(&f.probe, "contestantName")->isVisible(), !official);
    QCOMPARE(box(&f.probe, "contestantName")->text(), official ? QString() : QStringLiteral("Olsen, Mara J"));
    QCOMPARE(box(&f.probe, "contestantNum")->text(), official ? QString() : QStringLiteral("101b"));
    QCOMPARE(box(&f.probe, "finalScore")->text(), QStringLiteral("0"));
    QCOMPARE(f.probe.score(), 0);
    QCOMPARE(f.enabled("save"), official);
    // Return opens in the scoring modes only once the contestant is scored.
    QCOMPARE(f.enabled("return"), official);
    QCOMPARE(f.enabled("score"), !official);
    QCOMPARE(f.enabled("cancel"), !official);
    QCOMPARE(f.enabled("fastFill"), !official);
    QVERIFY(f.enabled("print"));
}

// The official opening calls load, then prepare 0, then fill. The contestant opening calls take
// with the class key, then prepare 1, then show with the name already in the header.
void TestClassScoringFrame::openingOrder()
{
    Fixture f;
    // The officials are read before the mode readies the grid, and shown after it.
    f.probe.openOfficial(classKey);
    QCOMPARE(f.probe.calls, QStringList({"load", "prepare 0", "fill"}));
    QCOMPARE(f.probe.classKey(), classKey);
    QVERIFY(f.probe.scoreKey().isEmpty());
    // The contestant is in the header before the screen fills its grid.
    f.probe.calls.clear();
    QVERIFY(f.probe.openContestant(scoreKey, QStringLiteral("Olsen, Mara J")));
    QCOMPARE(f.probe.calls, QStringList({"take " + classKey, "prepare 1", "show Olsen, Mara J"}));
    QCOMPARE(f.probe.scoreKey(), scoreKey);
}

// When takeOfficials refuses the class, openScoring returns false after that one call. The mode,
// keys and header stay those of the earlier official opening.
void TestClassScoringFrame::refusedClassLeavesTheScreenAsItWas()
{
    Fixture f;
    f.probe.openOfficial(classKey);
    f.probe.calls.clear();
    f.probe.scorable = false;
    const QString other = judgingtest::ContestFixture::contestKey + QStringLiteral("009ST101c");
    QVERIFY(!f.probe.openScoring(ClassScoringFrame::ScannerMode, other, QStringLiteral("Abbott, Zed")));
    QCOMPARE(f.probe.calls, QStringList({"take " + other.left(ClassKeyLength)}));
    QCOMPARE(f.probe.mode(), ClassScoringFrame::OfficialMode);
    QCOMPARE(f.probe.classKey(), classKey);
    QVERIFY(f.probe.scoreKey().isEmpty());
    QVERIFY(box(&f.probe, "contestantName")->text().isEmpty());
}

// Each row gives the mode, the button clicked, the flags, the hooks expected in order, and which
// signal, if any, must fire once. Official Return emits only after an accepted save, and Print
// writes the sheet only then. A contestant Return scores first unless scoreBeforeReturn says it
// already has. Scanner Return stores and signals only after an accepted score, while scanner
// Cancel emits scannerReturnRequested without running any hook.
void TestClassScoringFrame::buttonFlow_data()
{
    QTest::addColumn<ClassScoringFrame::Mode>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted"); // the save or the score the button runs first
    QTest::addColumn<bool>("scoredBeforeReturn");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("signal");
    constexpr auto official = ClassScoringFrame::OfficialMode;
    constexpr auto contestant = ClassScoringFrame::ContestantMode;
    constexpr auto scanner = ClassScoringFrame::ScannerMode;
    const QStringList none;
    QTest::newRow("official save") << official << "save" << true << false << QStringList{"save"} << QString();
    QTest::newRow("official return") << official << "return" << true << false << QStringList{"save"} << "official";
    // A refused save keeps the typed officials on the screen.
    QTest::newRow("official return refused") << official << "return" << false << false << QStringList{"save"} << QString();
    QTest::newRow("official print") << official << "print" << true << false << QStringList{"save", "sheet"} << QString();
    QTest::newRow("official print refused") << official << "print" << false << false << QStringList{"save"} << QString();
    QTest::newRow("contestant return") << contestant << "return" << true << false << QStringList{"score", "hand back"}
                                       << QString();
    QTest::newRow("contestant return refused") << contestant << "return" << false << false << QStringList{"score"}
                                               << QString();
    QTest::newRow("contestant return after own score")
        << contestant << "return" << false << true << QStringList{"hand back"} << QString();
    QTest::newRow("contestant cancel") << contestant << "cancel" << true << false << none << "cancelled";
    QTest::newRow("contestant print") << contestant << "print" << true << false << QStringList{"sheet"} << QString();
    QTest::newRow("contestant fast fill") << contestant << "fastFill" << true << false << QStringList{"fast fill"}
                                          << QString();
    QTest::newRow("scanner return") << scanner << "return" << true << false << QStringList{"score", "store"} << "scanner";
    QTest::newRow("scanner return refused") << scanner << "return" << false << false << QStringList{"score"} << QString();
    QTest::newRow("scanner cancel") << scanner << "cancel" << true << false << none << "scanner";
}

void TestClassScoringFrame::buttonFlow()
{
    QFETCH(ClassScoringFrame::Mode, mode);
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    QFETCH(bool, scoredBeforeReturn);
    QFETCH(QStringList, calls);
    QFETCH(QString, signal);
    Fixture f;
    f.open(mode);
    // Both flags take the same value, so one column covers whichever of save or score the clicked
    // button runs first.
    f.probe.saves = f.probe.scores = accepted;
    f.probe.scoredBeforeReturn = scoredBeforeReturn;
    // Return is clicked as the operator would, after its Score opened it.
    child<QPushButton>(&f.probe, QStringLiteral("return"))->setEnabled(true);
    QSignalSpy official(&f.probe, &ClassScoringFrame::officialReturnRequested);
    QSignalSpy cancelled(&f.probe, &ClassScoringFrame::contestantCancelled);
    QSignalSpy scanner(&f.probe, &ClassScoringFrame::scannerReturnRequested);
    click(&f.probe, button);
    QCOMPARE(f.probe.calls, calls);
    QCOMPARE(official.count(), signal == QLatin1String("official") ? 1 : 0);
    QCOMPARE(cancelled.count(), signal == QLatin1String("cancelled") ? 1 : 0);
    QCOMPARE(scanner.count(), signal == QLatin1String("scanner") ? 1 : 0);
}

// In the contestant mode Return stays disabled until Score succeeds. The 42 set by showScore then
// appears both in the final score box and in score().
void TestClassScoringFrame::scoreOpensReturn()
{
    Fixture f;
    f.open(ClassScoringFrame::ContestantMode);
    QVERIFY(!f.enabled("return"));
    click(&f.probe, "score");
    QVERIFY(f.enabled("return"));
    QCOMPARE(box(&f.probe, "finalScore")->text(), QStringLiteral("42"));
    QCOMPARE(f.probe.score(), 42);
}

// hasStoredEntry is false with no score record, still false for a record without an Entry field,
// and true once Entry is set.
void TestClassScoringFrame::storedEntry()
{
    Fixture f;
    f.open(ClassScoringFrame::ContestantMode);
    QVERIFY(!f.probe.hasStoredEntry());
    // A record without an entry (a score typed by hand and cleared) has nothing to put back.
    f.add(core::Scor, scoreKey);
    QVERIFY(!f.probe.hasStoredEntry());
    // Adding again under the same key gives the existing score record an entry.
    f.add(core::Scor, scoreKey, {{ScorField::Entry, QStringLiteral("1")}});
    QVERIFY(f.probe.hasStoredEntry());
}

QTEST_MAIN(TestClassScoringFrame)
#include "tst_classscoringframe.moc"
