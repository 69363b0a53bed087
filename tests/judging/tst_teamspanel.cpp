/*
 * Drives the team entry panel the way a user would, through a fixture that builds it over a
 * contest, and checks what the panel shows, stores and refuses. Tests pick a level first, because
 * that sets the key prefix, the member rows and the proposed number. They then type or accept an
 * entry number, fill county, team name and members, and click Save, Delete or Exit by object name.
 * Refusals are read from the fixture's recorded dialog texts and beep count, and stored results
 * from Team and Scor records through field() and scores().
 */
#include "teamsfixture.h"

using namespace teamstest;

// Slots are declared here and defined below, each building its own Fixture; a _data slot feeds
// QFETCH rows to the slot of the same name.
class TestTeamsPanel : public QObject
{
    Q_OBJECT

private slots:
    void openingAndLevels();
    void proposalAndCounts();
    void numberExceedsSetup_data();
    void numberExceedsSetup();
    void numberOutsideItsLevel_data();
    void numberOutsideItsLevel();
    void adultEntry();
    void refusedNumberKeepsTheLoadedEntry_data();
    void refusedNumberKeepsTheLoadedEntry();
    void blankedNumberIsRepaired();
    void saveRefusalsAndReset();
    void countyTypedAfterRefusalOpensSave();
    void enterMovesThroughTheEntry();
    void entriesListLoadsAnEntry();
    void typedNumberLoadsAnEntry();
    void deleteEntryRemovesTeamAndScores();
    void leavingSavesTheEntry();
};

void TestTeamsPanel::openingAndLevels()
{
    Fixture f;
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("contestHeader"))->text(),
             QStringLiteral("Contest:  LS121026   District Livestock"));
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey);
    // Before a level is chosen, member rows are hidden and Save is shut; the entries list on the
    // right shows while the possible list stays hidden.
    QVERIFY(f.name(1)->isHidden());
    QVERIFY(!f.button("saveEntry")->isEnabled());
    QVERIFY(!f.button("printTeamList")->isEnabled()); // until the window gives it its report
    QVERIFY(!f.right()->isHidden());
    QVERIFY(f.possible()->isHidden());

    // Level 2 adds IT to the key and opens exactly as many member rows as its members per team,
    // four, with rows 5 and 20 still hidden.
    f.chooseLevel(2);
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + "IT");
    QCOMPARE(box(f.p(), QStringLiteral("membersPerTeam"))->text(), QStringLiteral("4"));
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(!f.name(k)->isHidden());
        QVERIFY(!f.group(k)->isHidden());
        QVERIFY(!f.levelButton(k, 1)->isHidden());
    }
    QVERIFY(f.name(5)->isHidden());
    QVERIFY(f.name(20)->isHidden());
    f.chooseLevel(7);
    // Level 7 keeps member row 4 visible; the second level button of member 1 must read Int,
    // whether or not it is shown.
    QVERIFY(!f.name(4)->isHidden());
    QVERIFY(f.levelButton(1, 3)->isHidden()); // adults have no level buttons
    QCOMPARE(f.levelButton(1, 2)->text(), QStringLiteral("Int"));
}

void TestTeamsPanel::proposalAndCounts()
{
    Fixture f;
    f.add(core::Team, contestKey + QStringLiteral("ST101"), {{TeamField::County, "ADA Adams"}, {TeamField::TeamName, "Adams"}});
    f.add(core::Team, contestKey + QStringLiteral("ST102"), {{TeamField::County, "BUF Buffalo"}, {TeamField::TeamName, "Buffalo"}});
    f.panel->open();
    // With two senior teams stored before open(), the label reads [3 - 2 - 1]: three set up, two
    // stored, one left; level 7 with none stored reads [9 - 0 - 9].
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("levelCount1"))->text(), QStringLiteral("[3 - 2 - 1]"));
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("levelCount7"))->text(), QStringLiteral("[9 - 0 - 9]"));
    f.chooseLevel(1);
    // The proposal is the first free number, 103 after 101 and 102, and focus goes to the number
    // box so that Return accepts it.
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("103"));
    QCOMPARE(f.focused(), QStringLiteral("entryNumber"));
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("rightCaption"))->text(), QStringLiteral("Current Counties / Teams..."));
    // Each right-hand line is the team key, two spaces, then county / team name.
    QCOMPARE(items(f.right()), (QStringList{contestKey + "ST101  ADA Adams / Adams", contestKey + "ST102  BUF Buffalo / Buffalo"}));

    // A third team fills all three set-up places, so after Redisplay no number is proposed and the
    // label reads [3 - 3 - 0].
    f.add(core::Team, contestKey + QStringLiteral("ST103"));
    click(f.p(), QStringLiteral("redisplay"));
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QString());
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("levelCount1"))->text(), QStringLiteral("[3 - 3 - 0]"));
}

void TestTeamsPanel::numberExceedsSetup_data()
{
    QTest::addColumn<QString>("typed");
    // Level 1 has three places set up, so 104 asks for a fourth; every row here gets the set-up
    // message and not the level range message.
    QTest::newRow("104") << "104";
    QTest::newRow("4") << "4";
    QTest::newRow("299") << "299"; // the set-up count is checked before the level
}

void TestTeamsPanel::numberExceedsSetup()
{
    QFETCH(QString, typed);
    Fixture f;
    f.chooseLevel(1);
    enter(f.p(), QStringLiteral("entryNumber"), typed);
    // A refusal shows one message and one beep, empties the box, keeps focus there and cuts the
    // key back to the level prefix.
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Team number exceeds contest setup value.")});
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("entryNumber"));
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + "ST");

    // Not a number: a beep only, the text stays to be corrected.
    f.env.dialogs.clear();
    // clear() also resets the beep count, so the single beep expected here belongs to this entry
    // alone.
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("1x"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("1x"));
    QCOMPARE(f.focused(), QStringLiteral("entryNumber"));
}

// Results and score cards reach an entry only through its level's hundreds, so a number of
// another level, or a sequence of 00, is refused where it is typed.
void TestTeamsPanel::numberOutsideItsLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Ranges follow the level's hundreds, 101 to 199 for level 1 and 701 to 799 for level 7; 100,
    // 1001, 0101 and a bare 7 are refused as well as numbers of another level.
    const QString seniors = QStringLiteral("Entry numbers of this level run from 101 to 199.");
    const QString adults = QStringLiteral("Entry numbers of this level run from 701 to 799.");
    QTest::newRow("201 as a senior team") << 1 << "201" << seniors;
    QTest::newRow("100") << 1 << "100" << seniors;
    QTest::newRow("1001") << 1 << "1001" << seniors;
    QTest::newRow("0101") << 1 << "0101" << seniors;
    QTest::newRow("7 as an adult") << 7 << "7" << adults;
    QTest::newRow("700") << 7 << "700" << adults;
    QTest::newRow("101 as an adult") << 7 << "101" << adults;
}

void TestTeamsPanel::numberOutsideItsLevel()
{
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    f.chooseLevel(level);
    enter(f.p(), QStringLiteral("entryNumber"), typed);
    QCOMPARE(f.env.dialogs.texts(), QStringList{message});
    QCOMPARE(f.env.dialogs.beeps, 1);
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("entryNumber"));
    // LevelCode gives the level part of the key, ST for level 1 and AD for level 7, as adultEntry
    // also shows.
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + LevelCode(level));

    // Nothing can be saved under it.
    enter(f.p(), QStringLiteral("county"), QStringLiteral("Adams"));
    // With county, team name, a named member and its level all filled, Save still refuses with the
    // need-number message, and nothing is stored.
    enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams"));
    enter(f.name(1), QStringLiteral("Carver, Ben"));
    // memberLevel1_3 is the third level button of member 1.
    click(f.p(), QStringLiteral("memberLevel1_3"));
    f.env.dialogs.clear();
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{TeamsPanel::needNumberMessage()});
    QCOMPARE(f.data.RecordCount(core::Team), 0);
}

void TestTeamsPanel::adultEntry()
{
    Fixture f;
    f.startEntry(7, QStringLiteral("701"), QStringLiteral("+NH"));
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + "AD701");
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text(), QStringLiteral("+NH Non 4H"));
    QCOMPARE(box(f.p(), QStringLiteral("teamName"))->text(), QStringLiteral("Non 4H"));
    enter(f.name(1), QStringLiteral("Typed Judge"));
    click(f.p(), QStringLiteral("saveEntry"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    const QString key = contestKey + QStringLiteral("AD701");
    // Adults have no level buttons, yet each member stores level 4, the named member 1 and the
    // unnamed member 2 alike.
    QCOMPARE(f.field(key, TeamField::EntryNumber), QStringLiteral("701"));
    QCOMPARE(f.field(key, TeamField::memberName(1)), QStringLiteral("Typed Judge"));
    QCOMPARE(f.field(key, TeamField::memberLevel(1)), QStringLiteral("4"));
    QCOMPARE(f.field(key, TeamField::memberLevel(2)), QStringLiteral("4"));
    QCOMPARE(f.field(key, TeamField::County), QStringLiteral("+NH Non 4H"));
}

// Entry 101 loaded, then a number refused or emptied: Save must not write 101 with that number.
void TestTeamsPanel::refusedNumberKeepsTheLoadedEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("exceeds setup") << "104" << QStringList{QStringLiteral("Team number exceeds contest setup value.")};
    QTest::newRow("other level") << "201" << QStringList{TeamsPanel::levelRangeMessage(1)};
    QTest::newRow("not a number") << "1x" << QStringList();
    QTest::newRow("emptied") << "" << QStringList();
}

void TestTeamsPanel::refusedNumberKeepsTheLoadedEntry()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    Fixture f;
    const QString key = contestKey + QStringLiteral("ST101");
    // A stored 101 whose member 1 has level 3; clicking its line in the right list loads it into
    // the boxes.
    f.add(core::Team, key,
          {{TeamField::EntryNumber, "101"}, {TeamField::County, "ADA Adams"}, {TeamField::TeamName, "Adams"},
           {TeamField::memberName(1), "Carver, Lena M"}, {TeamField::memberLevel(1), "3"}});
    f.chooseLevel(1);
    QVERIFY(clickLine(f.right(), key));
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("101"));

    enter(f.p(), QStringLiteral("entryNumber"), typed);
    QCOMPARE(f.env.dialogs.texts(), messages);
    // The two rows with a message and 1x, which only beeps, are refused and clear the form; the
    // emptied row is checked only at Save.
    if (!messages.isEmpty() || !typed.isEmpty()) {
        // Refused: nothing of 101 is left to save, and no key to save it under.
        QVERIFY(!f.button("saveEntry")->isEnabled());
        QVERIFY(!f.button("deleteEntry")->isEnabled());
        QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + "ST");
        QCOMPARE(f.name(1)->text(), QString());
        // Empty the number box, which still holds 1x in that row, then retype 101's data by hand
        // so that Save opens without a number.
        enter(f.p(), QStringLiteral("entryNumber"), QString());
        enter(f.p(), QStringLiteral("county"), QStringLiteral("ADA Adams"));
        enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams"));
        enter(f.name(1), QStringLiteral("Carver, Lena M"));
        click(f.p(), QStringLiteral("memberLevel1_3"));
    } else {
        // Emptied: the loaded boxes stay, and focus moves to member 2 before Save.
        f.name(2)->setFocus(Qt::TabFocusReason);
    }
    QVERIFY(f.button("saveEntry")->isEnabled());
    f.env.dialogs.clear();
    click(f.p(), QStringLiteral("saveEntry"));
    // Either way, Save refuses for want of a number; stored 101 keeps its number and stays the
    // only team.
    QCOMPARE(f.env.dialogs.texts(), QStringList{TeamsPanel::needNumberMessage()});
    QCOMPARE(f.field(key, TeamField::EntryNumber), QStringLiteral("101"));
    QCOMPARE(f.data.RecordCount(core::Team), 1);
}

// An entry whose number field an earlier save left empty shows the number of its key.
void TestTeamsPanel::blankedNumberIsRepaired()
{
    Fixture f;
    const QString key = contestKey + QStringLiteral("ST102");
    f.add(core::Team, key,
          {{TeamField::County, "ADA Adams"}, {TeamField::TeamName, "Adams"}, {TeamField::memberName(1), "A"},
           {TeamField::memberLevel(1), "3"}});
    f.chooseLevel(1);
    QVERIFY(clickLine(f.right(), key));
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("102"));
    click(f.p(), QStringLiteral("saveEntry"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // Saving writes 102 into the empty number field, with no message.
    QCOMPARE(f.field(key, TeamField::EntryNumber), QStringLiteral("102"));
}

void TestTeamsPanel::saveRefusalsAndReset()
{
    Fixture f;
    // Counts contestChanged, so the test can show that one successful save announces itself
    // exactly once.
    QSignalSpy changed(f.panel.get(), &TeamsPanel::contestChanged);
    f.chooseLevel(1);
    QTest::keyClick(box(f.p(), QStringLiteral("entryNumber")), Qt::Key_Return); // the proposed 101
    // Accepting 101 puts it on the key and turns the right list into the counties offered for the
    // county box.
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + "ST101");
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("rightCaption"))->text(), QStringLiteral("Counties..."));
    enter(f.name(3), QStringLiteral("Typed Member"));
    // One typed member opens Save even with county and team name empty; Save then checks them in
    // order, county first.
    QVERIFY(f.button("saveEntry")->isEnabled());

    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("A County name is required!"));
    enter(f.p(), QStringLiteral("county"), QStringLiteral("Adams"));
    f.name(1)->setFocus(Qt::TabFocusReason);
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("A Team name is required!"));
    // One beep per refusal, two so far.
    QCOMPARE(f.env.dialogs.beeps, 2);
    QCOMPARE(f.field(contestKey + "ST101", TeamField::TeamName), QStringLiteral("<none>"));
    enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams County"));
    // The typed member was given the team's level; a level chosen instead is what is saved.
    QVERIFY(f.levelButton(3, 3)->isChecked());
    // Member 3 is switched to level 2, and focus moves to its name box before saving.
    click(f.p(), QStringLiteral("memberLevel3_2"));
    f.name(3)->setFocus(Qt::TabFocusReason);
    click(f.p(), QStringLiteral("saveEntry"));
    // No third dialog appears, so this save passed.
    QCOMPARE(f.env.dialogs.shown.size(), 2);
    const QString key = contestKey + QStringLiteral("ST101");
    QCOMPARE(f.field(key, TeamField::County), QStringLiteral("Adams"));
    QCOMPARE(f.field(key, TeamField::TeamName), QStringLiteral("Adams County"));
    QCOMPARE(f.field(key, TeamField::memberName(3)), QStringLiteral("Typed Member"));
    QCOMPARE(f.field(key, TeamField::memberLevel(3)), QStringLiteral("2"));
    // Member 1 was never named, yet it is stored with level 4.
    QCOMPARE(f.field(key, TeamField::memberLevel(1)), QStringLiteral("4"));
    // After a save the contest records that it has teams, and contestChanged fired once for it.
    QVERIFY(f.contest.presence.teams);
    QCOMPARE(changed.count(), 1);

    // Ready for the next entry: 102 proposed and taken, the counties offered again.
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("102"));
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), contestKey + "ST102");
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("rightCaption"))->text(), QStringLiteral("Counties..."));
    QCOMPARE(f.name(3)->text(), QString());
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text(), QString());
    QVERIFY(!f.button("saveEntry")->isEnabled());
    QVERIFY(!f.levelButton(3, 2)->isChecked());
    // With 101 stored, the level count reads [3 - 1 - 2].
    QCOMPARE(child<QLabel>(f.p(), QStringLiteral("levelCount1"))->text(), QStringLiteral("[3 - 1 - 2]"));
}

void TestTeamsPanel::countyTypedAfterRefusalOpensSave()
{
    Fixture f(false);
    f.chooseLevel(1);
    QTest::keyClick(box(f.p(), QStringLiteral("entryNumber")), Qt::Key_Return); // the proposed 101
    enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams"));
    enter(f.name(1), QStringLiteral("Typed Member"));
    click(f.p(), QStringLiteral("saveEntry"));
    // This first Save is refused only for the county; the team name and member were given.
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("A County name is required!")});

    // Clicking into the empty county closes Save; typing a county opens it again at once.
    QLineEdit* county = box(f.p(), QStringLiteral("county"));
    QTest::mouseClick(county, Qt::LeftButton);
    QVERIFY(county->hasFocus());
    QVERIFY(!f.button("saveEntry")->isEnabled());
    QTest::keyClicks(county, QStringLiteral("Adams"));
    QVERIFY(f.button("saveEntry")->isEnabled());
    // Going back into a filled county keeps it open.
    QTest::mouseClick(box(f.p(), QStringLiteral("teamCoach")), Qt::LeftButton);
    QTest::mouseClick(county, Qt::LeftButton);
    QVERIFY(f.button("saveEntry")->isEnabled());
    click(f.p(), QStringLiteral("saveEntry"));
    // Only the earlier refusal was shown, so this save passed.
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QCOMPARE(f.field(contestKey + QStringLiteral("ST101"), TeamField::County), QStringLiteral("Adams"));
    QCOMPARE(f.field(contestKey + QStringLiteral("ST101"), TeamField::memberName(1)), QStringLiteral("Typed Member"));
}

void TestTeamsPanel::enterMovesThroughTheEntry()
{
    Fixture f;
    f.chooseLevel(1);
    QTest::keyClick(box(f.p(), QStringLiteral("entryNumber")), Qt::Key_Return);
    // Accepting the number moves focus to county, and Save stays shut.
    QCOMPARE(f.focused(), QStringLiteral("county"));
    QVERIFY(!f.button("saveEntry")->isEnabled());
    // Number, county, team name, coach, then the members: no required box is passed by.
    QTest::keyClick(box(f.p(), QStringLiteral("county")), Qt::Key_Return);
    QCOMPARE(f.focused(), QStringLiteral("teamName"));
    QTest::keyClick(box(f.p(), QStringLiteral("teamName")), Qt::Key_Return);
    QCOMPARE(f.focused(), QStringLiteral("teamCoach"));
    QTest::keyClick(box(f.p(), QStringLiteral("teamCoach")), Qt::Key_Return);
    QCOMPARE(f.focused(), QStringLiteral("memberName1"));
    // Save opens once focus reaches the member rows, even though county and team name were left
    // empty.
    QVERIFY(f.button("saveEntry")->isEnabled());
    for (int k = 1; k <= 3; ++k) {
        QTest::keyClick(f.name(k), Qt::Key_Return);
        QCOMPARE(f.focused(), QStringLiteral("memberName%1").arg(k + 1));
    }
    QTest::keyClick(f.name(4), Qt::Key_Return);
    // Return in the last of level 1's four rows goes to Save, and currentRow still reports that
    // row, 4.
    QCOMPARE(f.focused(), QStringLiteral("saveEntry"));
    QCOMPARE(f.panel->currentRow(), 4);
}

void TestTeamsPanel::entriesListLoadsAnEntry()
{
    Fixture f;
    const QString key = contestKey + QStringLiteral("ST101");
    f.add(core::Team, key,
          {{TeamField::EntryNumber, "101"}, {TeamField::County, "ADA Adams"}, {TeamField::TeamName, "Adams"},
           {TeamField::TeamCoach, "Brandt, Karl"}, {TeamField::memberName(1), "Carver, Lena M"},
           {TeamField::memberLevel(1), "3"}, {TeamField::assignedGroup(1), "A1-101a"},
           {TeamField::memberName(3), "Olsen, Mara J"}, {TeamField::memberLevel(3), "1"},
           {TeamField::memberLevel(2), "4"}});
    f.chooseLevel(1);
    // 101 is stored, so 102 is proposed.
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("102"));
    // Pointing at the list drops the proposal, so leaving its box for the list takes nothing.
    QEvent enterList(QEvent::Enter);
    QApplication::sendEvent(f.right()->viewport(), &enterList);
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QString());
    QApplication::sendEvent(f.right()->viewport(), &enterList);
    QVERIFY(clickLine(f.right(), key));
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), key);
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("101"));
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text(), QStringLiteral("ADA Adams"));
    QCOMPARE(box(f.p(), QStringLiteral("teamCoach"))->text(), QStringLiteral("Brandt, Karl"));
    QCOMPARE(f.name(1)->text(), QStringLiteral("Carver, Lena M"));
    // The group box shows A1, the part of the stored A1-101a before its dash.
    QCOMPARE(f.group(1)->text(), QStringLiteral("A1"));
    QVERIFY(f.levelButton(1, 3)->isChecked());
    // Stored levels map to buttons: 3 checks member 1's third button, 1 checks member 3's first,
    // and member 2's 4 checks none.
    QVERIFY(f.levelButton(3, 1)->isChecked());
    QVERIFY(!f.levelButton(2, 1)->isChecked() && !f.levelButton(2, 2)->isChecked() && !f.levelButton(2, 3)->isChecked());
    QCOMPARE(items(f.possible()).size(), 3);
    QVERIFY(f.button("saveEntry")->isEnabled());
    QVERIFY(f.button("deleteEntry")->isEnabled());
    // Focus goes to member 2, the first row with no name.
    QCOMPARE(f.focused(), QStringLiteral("memberName2"));
}

void TestTeamsPanel::typedNumberLoadsAnEntry()
{
    Fixture f(false);
    // Level 4's key code is SI.
    const QString key = contestKey + QStringLiteral("SI402");
    f.add(core::Team, key,
          {{TeamField::EntryNumber, "402"}, {TeamField::County, "Adams"}, {TeamField::TeamName, "Seniors"},
           {TeamField::memberName(2), "Carver, Ben"}, {TeamField::memberLevel(2), "3"}});
    f.chooseLevel(4);
    // Typing a stored number loads that entry just as clicking its line does.
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("402"));
    QCOMPARE(box(f.p(), QStringLiteral("teamName"))->text(), QStringLiteral("Seniors"));
    QCOMPARE(f.name(2)->text(), QStringLiteral("Carver, Ben"));
    QVERIFY(f.levelButton(2, 3)->isChecked());
    QVERIFY(f.button("deleteEntry")->isEnabled());
    // Another number starts a new entry, not a copy of this one.
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("401"));
    QCOMPARE(f.name(2)->text(), QString());
    QCOMPARE(box(f.p(), QStringLiteral("teamName"))->text(), QString());
    // Delete is open only while a stored entry is loaded.
    QVERIFY(!f.button("deleteEntry")->isEnabled());
}

void TestTeamsPanel::deleteEntryRemovesTeamAndScores()
{
    Fixture f;
    const QString key = contestKey + QStringLiteral("ST101");
    f.add(core::Team, key, {{TeamField::County, "ADA Adams"}, {TeamField::TeamName, "Adams"}, {TeamField::memberName(1), "A"}});
    f.add(core::Team, contestKey + QStringLiteral("ST102"));
    // Score keys hold a three-digit part, then the team key and a member letter; two belong to
    // ST101 (members a and d) and one to ST102.
    for (const QString& s : QStringList{contestKey + "001ST101a", contestKey + "002ST101d", contestKey + "001ST102a"})
        f.add(core::Scor, s);
    f.chooseLevel(1);
    // Nothing is loaded yet, so Delete is shut.
    QVERIFY(!f.button("deleteEntry")->isEnabled());
    QVERIFY(clickLine(f.right(), key));
    f.env.dialogs.answer(Dialogs::No);
    // No keeps the record; the answer covers that one confirmation only, since the next click
    // deletes.
    click(f.p(), QStringLiteral("deleteEntry"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("Confirm Deleting Team record (This includes all members of the team and any "
                                        "entered scores.)!")});
    QVERIFY(f.data.FindRecord(core::Team, key));
    click(f.p(), QStringLiteral("deleteEntry"));
    QVERIFY(!f.data.FindRecord(core::Team, key));
    // Both ST101 scores go with the team, including 101d, a member the team record never named;
    // the ST102 score stays.
    QCOMPARE(f.scores(), QStringList{contestKey + "001ST102a"});
    // The remaining ST102 has no county or name, so its line shows an empty county / team name.
    QCOMPARE(items(f.right()), QStringList{contestKey + "ST102   / "});
    QCOMPARE(f.name(1)->text(), QString());
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QString());
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text(), QString());
    // Unlike a refused number, deleting leaves no key at all, not even the contest prefix.
    QCOMPARE(box(f.p(), QStringLiteral("teamKey"))->text(), QString());
    QVERIFY(f.possible()->isHidden());
    // With no number there is nothing to save.
    f.env.dialogs.clear();
    enter(f.p(), QStringLiteral("county"), QStringLiteral("Adams"));
    enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams"));
    f.name(1)->setFocus(Qt::TabFocusReason);
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{TeamsPanel::needNumberMessage()});
    // With no number Save refuses, and the count stays at 1, the ST102 added at setup.
    QCOMPARE(f.data.RecordCount(core::Team), 1);
}

void TestTeamsPanel::leavingSavesTheEntry()
{
    Fixture f;
    f.startEntry(1, QStringLiteral("101"));
    // The entry is started as 101, and its team name is then emptied.
    enter(f.p(), QStringLiteral("teamName"), QString());
    enter(f.name(1), QStringLiteral("Carver, Ben"));
    // leave() tries to save and returns false when that save is refused.
    QVERIFY(!f.panel->leave()); // the team name is required
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("A Team name is required!"));
    enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams"));
    // Left by the window's menu, a name still being typed keeps its box: it gets its level all the same.
    f.name(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.name(2), QStringLiteral("Olsen, Mara J"));
    f.env.dialogs.clear();
    // Once the save passes, leave() returns true with no dialog.
    QVERIFY(f.panel->leave());
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // Level 3 is what a level 1 member gets when no level is picked, as saveRefusalsAndReset shows
    // with button 3 checked.
    QCOMPARE(f.field(contestKey + "ST101", TeamField::memberLevel(1)), QStringLiteral("3"));
    QCOMPARE(f.field(contestKey + "ST101", TeamField::memberLevel(2)), QStringLiteral("3"));
    QSignalSpy exited(f.panel.get(), &TeamsPanel::exitRequested);
    // The Exit button emits exitRequested once.
    click(f.p(), QStringLiteral("exit"));
    QCOMPARE(exited.count(), 1);
}

// QTEST_MAIN builds a widget application, which the panel's widgets need, unlike the core
// application the report tests run under.
QTEST_MAIN(TestTeamsPanel)
#include "tst_teamspanel.moc"
