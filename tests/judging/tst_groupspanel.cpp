/*
 * Drives GroupsPanel through its widgets, found by object name, against a contest fixture, and
 * checks both the shown text and the stored Team and Cont fields. Fixture adds three senior
 * entries (one with an unnamed middle member) and one junior entry, and sets two assigned groups
 * before opening the panel. Fixture also swaps in a report starter that records the report kind
 * and selections. Confirmation and refusal messages are read from the fixture's recorded dialogs.
 * An answer set beforehand decides whether a clear goes ahead.
 */
#include "judging/ui/groupspanel.h"
#include "judgingfixture.h"
#include "panelkit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>

using namespace judging;
using namespace kit;
using platform::Dialogs;

namespace {

// The base fixture is built before this member panel, so the program and contest it receives
// already exist.
struct Fixture : judgingtest::ContestFixture
{
    // Depends on the base's program and contest being set up first, which the language's
    // base-before-member order guarantees.
    GroupsPanel panel{program, contest};
    int kind = 0;
    ReportSelections chosen;

    explicit Fixture(int maxMembers = 3) : judgingtest::ContestFixture(maxMembers)
    {
        addEntry(1, 1, QStringLiteral("Adams County"), {"Ann Adams", "Bob Adams", "Cal Adams"});
        addEntry(1, 2, QStringLiteral("Blaine County"), {"Dee Blaine", "", "Fay Blaine"});
        addEntry(1, 3, QStringLiteral("Adams County"), {"Gus Cole", "Hal Cole", "Ida Cole"});
        addEntry(3, 1, QStringLiteral("Adams County"), {"Jo Junior"});
        // The contest's assigned group count and the entries are stored before the panel opens, so
        // the panel shows them when it opens.
        add(core::Cont, contestKey, {{ContField::AssignedGroups, QStringLiteral("2")}});
        select();
        // Captures what a print button asks for, so tests can check the kind and selections.
        panel.setReportStarter([this](int k, const ReportSelections& s) {
            kind = k;
            chosen = s;
        });
        panel.open();
        // A panel that fails to show aborts the run rather than letting later clicks miss.
        if (!showActive(&panel))
            qFatal("panel not shown");
    }

    QPushButton* button(const char* name) { return child<QPushButton>(&panel, QString::fromLatin1(name)); }
    QString shown(const char* name) { return box(&panel, QString::fromLatin1(name))->text(); }
    // Toggles the type checkbox named type<level>.
    void tick(int level) { click(&panel, QStringLiteral("type%1").arg(level)); }
    // The key is relative to the contest key, for example "ST101".
    QString field(const QString& key, int f)
    {
        data.FindRecord(core::Team, contestKey + key);
        return data.ReadField(core::Team, f);
    }
    // The enabled group buttons as letters: true team, team random, full random, assigned.
    QString open()
    {
        QString s;
        for (const char* kind : {"trueTeam", "teamRandom", "fullRandom", "assigned"}) {
            const QString base = QString::fromLatin1(kind);
            bool any = false;
            // A kind counts as open when any of its four buttons exists and is enabled; a button
            // that is not present is ignored.
            for (const char* part : {"Build", "PrintNames", "PrintNoNames", "Clear"})
                if (auto* b = panel.findChild<QPushButton*>(base + QString::fromLatin1(part)))
                    any = any || b->isEnabled();
            // Only the first letter is kept, so true team and team random both show as T. For
            // example, "TT-A" means all kinds are open except full random.
            s += any ? base.at(0).toUpper() : QLatin1Char('-');
        }
        return s;
    }
};

} // namespace

class TestGroupsPanel : public QObject
{
    Q_OBJECT
private slots:
    void levelsEntriesAndMembers()
    {
        Fixture f;
        // Each level label carries its entry count in brackets: three senior, one junior, no
        // adult.
        QCOMPARE(child<QRadioButton>(&f.panel, QStringLiteral("level1"))->text(), QStringLiteral("Senior Team [3]"));
        QCOMPARE(child<QRadioButton>(&f.panel, QStringLiteral("level3"))->text(), QStringLiteral("Junior Team [1]"));
        QCOMPARE(child<QRadioButton>(&f.panel, QStringLiteral("level7"))->text(), QStringLiteral("Adult [0]"));
        QCOMPARE(f.shown("maxMembers"), QStringLiteral("3"));
        QCOMPARE(f.shown("assignedGroups"), QStringLiteral("2"));
        // The doubled choice is labelled twice the maximum of 3 members.
        QCOMPARE(child<QRadioButton>(&f.panel, QStringLiteral("teamRandomDoubled"))->text(), QStringLiteral("6"));

        click(&f.panel, QStringLiteral("level1"));
        QCOMPARE(f.shown("teamKey"), f.contestKey + QStringLiteral("ST"));
        auto* list = child<QListWidget>(&f.panel, QStringLiteral("entryList"));
        QCOMPARE(list->count(), 3);
        QVERIFY(box(&f.panel, QStringLiteral("memberName3"))->isVisible());
        // Member boxes are shown only up to the contest's 3 members.
        QVERIFY(!box(&f.panel, QStringLiteral("memberName4"))->isVisible());
        f.data.FindRecord(core::Team, f.contestKey + QStringLiteral("ST102"));
        // The code is stored before the entry is clicked, so the shown B13 is read from the store
        // with its suffix dropped.
        f.data.WriteField(core::Team, TeamField::assignedGroup(3), QStringLiteral("B13-102c"));
        QVERIFY(clickLine(list, f.contestKey + QStringLiteral("ST102")));
        QCOMPARE(f.shown("teamKey"), f.contestKey + QStringLiteral("ST102"));
        QCOMPARE(f.shown("county"), QStringLiteral("Blaine County"));
        QCOMPARE(f.shown("memberName1"), QStringLiteral("Dee Blaine"));
        QCOMPARE(f.shown("trueTeam1"), QStringLiteral("B1"));
        // Member 2 of entry 102 is unnamed, so it has no true team code.
        QVERIFY(f.shown("trueTeam2").isEmpty());
        QCOMPARE(f.shown("trueTeam3"), QStringLiteral("B3"));
        QCOMPARE(f.shown("assigned3"), QStringLiteral("B13"));
    }

    void ticksOpenTheButtons()
    {
        Fixture f;
        QCOMPARE(f.open(), QStringLiteral("----"));
        f.tick(1);
        // One ticked type with no full random groups opens everything but full random.
        QCOMPARE(f.open(), QStringLiteral("TT-A")); // no full random groups yet
        QVERIFY(f.button("teamRandomBuild")->isEnabled());
        enter(&f.panel, QStringLiteral("fullRandomGroups"), QStringLiteral("2"));
        QCOMPARE(f.open(), QStringLiteral("TTFA"));
        QVERIFY(f.data.FindRecord(core::Cont, f.contestKey));
        QCOMPARE(f.data.ReadFieldInt(core::Cont, ContField::FullRandomGroups), 2);
        f.tick(3);
        // A second ticked type closes true team and assigned.
        QCOMPARE(f.open(), QStringLiteral("-TF-"));
        f.tick(1);
        f.tick(3);
        QCOMPARE(f.open(), QStringLiteral("----"));

        // Not digits stores 0.
        f.tick(1);
        enter(&f.panel, QStringLiteral("fullRandomGroups"), QStringLiteral("x"));
        QCOMPARE(f.shown("fullRandomGroups"), QStringLiteral("0"));
        QCOMPARE(f.open(), QStringLiteral("TT-A"));
        // Groups are single letters.
        f.env.dialogs.clear();
        enter(&f.panel, QStringLiteral("fullRandomGroups"), QStringLiteral("27"));
        // More than 26 full random groups is refused with the same message the build uses, and the
        // stored count stays 0.
        QCOMPARE(f.env.dialogs.last(), fullRandomGroupsRefusal());
        QVERIFY(f.shown("fullRandomGroups").isEmpty());
        QCOMPARE(f.data.ReadFieldInt(core::Cont, ContField::FullRandomGroups), 0);
    }

    void buildClearAndPrint()
    {
        Fixture f;
        f.tick(1);
        enter(&f.panel, QStringLiteral("fullRandomGroups"), QStringLiteral("2"));
        click(&f.panel, QStringLiteral("level1"));
        QVERIFY(clickLine(child<QListWidget>(&f.panel, QStringLiteral("entryList")), f.contestKey + QStringLiteral("ST101")));
        f.env.dialogs.clear();
        click(&f.panel, QStringLiteral("teamRandomBuild"));
        // The 8 named senior members: 3 + 2 + 3, because entry 102 has an unnamed member.
        QCOMPARE(f.shown("teamRandomFound"), QStringLiteral("8"));
        QVERIFY(f.shown("teamRandom2").startsWith(QLatin1Char('B')));
        QVERIFY(f.field(QStringLiteral("ST102"), TeamField::teamRandomGroup(2)).isEmpty());
        QVERIFY(f.field(QStringLiteral("ST102"), TeamField::teamRandomGroup(3)).endsWith(QStringLiteral("-102c")));
        click(&f.panel, QStringLiteral("fullRandomBuild"));
        QCOMPARE(f.shown("fullRandomFound"), QStringLiteral("8"));
        QVERIFY(!f.shown("fullRandom1").isEmpty());
        // Neither build raised a dialog.
        QVERIFY(f.env.dialogs.shown.isEmpty());
        // The junior team was not ticked.
        QVERIFY(f.field(QStringLiteral("JT301"), TeamField::teamRandomGroup(1)).isEmpty());

        f.env.dialogs.answer(Dialogs::No);
        // The No answer makes the team random clear keep its codes. The full random clear that
        // follows goes ahead and empties both the shown entry and the entry list.
        click(&f.panel, QStringLiteral("teamRandomClear"));
        QCOMPARE(f.env.dialogs.last(),
                 QStringLiteral("Confirm clearing Team Random Group assignments?\r\rTeam types: Senior Team"));
        QVERIFY(!f.field(QStringLiteral("ST101"), TeamField::teamRandomGroup(1)).isEmpty());
        click(&f.panel, QStringLiteral("fullRandomClear"));
        QCOMPARE(f.env.dialogs.last(),
                 QStringLiteral("Confirm clearing Full Random Group assignments?\r\rLevel: Senior Team"));
        QVERIFY(f.field(QStringLiteral("ST101"), TeamField::fullRandomGroup(1)).isEmpty());
        QVERIFY(!f.field(QStringLiteral("ST101"), TeamField::teamRandomGroup(1)).isEmpty());
        QVERIFY(f.shown("memberName1").isEmpty());
        QCOMPARE(child<QListWidget>(&f.panel, QStringLiteral("entryList"))->count(), 0);

        // Each print button asks for a GroupsList report with its grouping and name choice, over
        // the ticked level 1.
        const struct
        {
            const char* button;
            GroupsListChoice::Grouping grouping;
            bool names;
        } prints[] = {{"trueTeamPrintNames", GroupsListChoice::TrueTeam, true},
                      {"teamRandomPrintNoNames", GroupsListChoice::TeamRandom, false},
                      {"fullRandomPrintNames", GroupsListChoice::FullRandom, true},
                      {"assignedPrintNoNames", GroupsListChoice::Assigned, false}};
        for (const auto& p : prints) {
            f.kind = 0;
            click(&f.panel, QString::fromLatin1(p.button));
            QCOMPARE(f.kind, ReportKind::GroupsList);
            QCOMPARE(f.chosen.groups.grouping, p.grouping);
            QCOMPARE(f.chosen.groups.names, p.names);
            QCOMPARE(f.chosen.groups.levels, std::vector<int>{1});
        }
        // Ticking level 4 adds it to the printed levels in ascending order.
        f.tick(4);
        click(&f.panel, QStringLiteral("teamRandomPrintNames"));
        QCOMPARE(f.chosen.groups.levels, (std::vector<int>{1, 4}));
    }

    // Full random and assigned codes are cleared for the level chosen on the screen, whatever
    // is ticked; the team random clear takes the ticked types.
    void clearTakesTheLevelItNames_data()
    {
        // Columns: the button name prefix, the member 1 field it clears, the expected question,
        // and whether the senior code is the one cleared.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("field1");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("seniorCleared");
        QTest::newRow("assigned") << "assigned" << TeamField::assignedGroup(1)
                                  << "Confirm clearing Assigned Group assignments?\r\rLevel: Senior Team" << true;
        QTest::newRow("full random") << "fullRandom" << TeamField::fullRandomGroup(1)
                                     << "Confirm clearing Full Random Group assignments?\r\rLevel: Senior Team" << true;
        QTest::newRow("team random") << "teamRandom" << TeamField::teamRandomGroup(1)
                                     << "Confirm clearing Team Random Group assignments?\r\rTeam types: Junior Team"
                                     << false;
    }
    void clearTakesTheLevelItNames()
    {
        QFETCH(QString, kind);
        QFETCH(int, field1);
        QFETCH(QString, question);
        QFETCH(bool, seniorCleared);
        Fixture f;
        for (const QString& key : {QStringLiteral("ST101"), QStringLiteral("JT301")}) {
            f.data.FindRecord(core::Team, f.contestKey + key);
            // Seeds codes such as "A1-101a" on the senior and junior entries.
            f.data.WriteField(core::Team, field1, QStringLiteral("A1-") + key.mid(2) + QLatin1Char('a'));
        }
        enter(&f.panel, QStringLiteral("fullRandomGroups"), QStringLiteral("2"));
        // Only the junior type is ticked, so the senior level can be cleared only by being the
        // chosen level.
        f.tick(3);
        auto* clear = f.button(qPrintable(kind + QStringLiteral("Clear")));
        // Without a chosen level there is no level to clear full random or assigned codes of.
        QCOMPARE(clear->isEnabled(), kind == QStringLiteral("teamRandom"));
        click(&f.panel, QStringLiteral("level1"));
        QVERIFY(clear->isEnabled());

        f.env.dialogs.clear();
        f.env.dialogs.answer(Dialogs::No);
        click(&f.panel, kind + QStringLiteral("Clear"));
        QCOMPARE(f.env.dialogs.last(), question);
        // With the answer No, both codes remain after the question.
        QVERIFY(!f.field(QStringLiteral("ST101"), field1).isEmpty());
        QVERIFY(!f.field(QStringLiteral("JT301"), field1).isEmpty());

        click(&f.panel, kind + QStringLiteral("Clear"));
        // Assigned and full random clear the chosen senior level. Team random clears the ticked
        // junior level instead.
        QCOMPARE(f.field(QStringLiteral("ST101"), field1).isEmpty(), seniorCleared);
        QCOMPARE(f.field(QStringLiteral("JT301"), field1).isEmpty(), !seniorCleared);
    }

    void teamRandomChoice()
    {
        Fixture f;
        auto* single = child<QRadioButton>(&f.panel, QStringLiteral("teamRandomSingle"));
        QVERIFY(single->isChecked());
        click(&f.panel, QStringLiteral("teamRandomDoubled"));
        QVERIFY(f.data.FindRecord(core::Cont, f.contestKey));
        // Doubled stores twice the maximum of 3 members.
        QCOMPARE(f.data.ReadFieldInt(core::Cont, ContField::TeamRandomGroups), 6);
        f.tick(1);
        click(&f.panel, QStringLiteral("teamRandomBuild"));
        const QChar letter = f.field(QStringLiteral("ST101"), TeamField::teamRandomGroup(1)).at(0);
        // Member 1 of ST101 can only land in A or its paired letter D.
        QVERIFY(letter == QLatin1Char('A') || letter == QLatin1Char('D'));
        f.panel.open();
        // Reopening shows the stored doubled choice again.
        QVERIFY(child<QRadioButton>(&f.panel, QStringLiteral("teamRandomDoubled"))->isChecked());
        click(&f.panel, QStringLiteral("teamRandomSingle"));
        QVERIFY(f.data.FindRecord(core::Cont, f.contestKey));
        QCOMPARE(f.data.ReadFieldInt(core::Cont, ContField::TeamRandomGroups), 3);
    }

    void doubledChoiceBeyondZIsRefused()
    {
        Fixture f(14);
        f.env.dialogs.clear();
        click(&f.panel, QStringLiteral("teamRandomDoubled"));
        // Doubling 14 members is refused on the click, and the single choice of 14 stays stored.
        QCOMPARE(f.env.dialogs.last(), doubledChoiceRefusal(14));
        QVERIFY(child<QRadioButton>(&f.panel, QStringLiteral("teamRandomSingle"))->isChecked());
        QVERIFY(f.data.FindRecord(core::Cont, f.contestKey));
        QCOMPARE(f.data.ReadFieldInt(core::Cont, ContField::TeamRandomGroups), 14);

        // A doubled choice stored before is refused at the build, and nothing changes.
        f.data.WriteFieldInt(core::Cont, ContField::TeamRandomGroups, 26);
        f.select();
        f.panel.open();
        f.data.FindRecord(core::Team, f.contestKey + QStringLiteral("ST101"));
        f.data.WriteField(core::Team, TeamField::teamRandomGroup(1), QStringLiteral("A3-101a"));
        f.tick(1);
        f.env.dialogs.clear();
        click(&f.panel, QStringLiteral("teamRandomBuild"));
        QCOMPARE(f.env.dialogs.last(), doubledChoiceRefusal(14));
        QCOMPARE(f.field(QStringLiteral("ST101"), TeamField::teamRandomGroup(1)), QStringLiteral("A3-101a"));
    }

    void helpAndReturn()
    {
        Fixture f;
        f.env.dialogs.clear();
        click(&f.panel, QStringLiteral("groupHelp"));
        QVERIFY(f.env.dialogs.last().startsWith(QStringLiteral("Group Help and Definitions...")));
        // The return button must emit returnRequested exactly once.
        QSignalSpy back(&f.panel, &GroupsPanel::returnRequested);
        click(&f.panel, QStringLiteral("returnButton"));
        QCOMPARE(back.size(), 1);
    }
};

// QTEST_MAIN is used because this test shows and clicks real widgets.
QTEST_MAIN(TestGroupsPanel)
#include "tst_groupspanel.moc"
