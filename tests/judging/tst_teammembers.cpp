/*
 * Tests the panel that enters team entries, driving its widgets offscreen by object name through
 * the shared teams fixture. A typical path picks a level, types an entry number, picks a county
 * from the right-hand list, and fills member rows by typing or from the possible-members list. It
 * then sets level buttons and assigned groups and saves. Results are checked by reading stored
 * fields back by entry key, made from contestKey, the level code and the number. Dialogs are
 * recorded in f.env.dialogs, which keeps their texts and beep count and can take a scripted
 * answer; clear() empties that record between steps.
 */
#include "teamsfixture.h"

using namespace teamstest;

class TestTeamMembers : public QObject
{
    Q_OBJECT

private slots:
    void countiesAndPossibleMembers();
    void duplicateOnlyAboveCurrentRow();
    void fullTeamRefused();
    void adultsPickLeaders();
    void deleteMemberRemovesOnlyItsScores();
    void assignedGroupChecks();
    void groupStoredBeforeSave();
    void withoutSupportData();
    void typedMemberGetsTheTeamLevel_data();
    void typedMemberGetsTheTeamLevel();
    void storedMemberWithoutLevelRefused();
};

void TestTeamMembers::countiesAndPossibleMembers()
{
    Fixture f;
    f.chooseLevel(1);
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("101"));
    // At level 1 the right list puts the two special codes, +NH and +MC, before the counties.
    QCOMPARE(items(f.right()), (QStringList{"+NH Non 4H", "+MC Multi-County", "ADA Adams", "BUF Buffalo"}));
    QVERIFY(clickLine(f.right(), QStringLiteral("+MC")));
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text().left(3), QStringLiteral("+MC"));
    QCOMPARE(box(f.p(), QStringLiteral("teamName"))->text(), QStringLiteral("Multi-County"));
    QCOMPARE(f.focused(), QStringLiteral("teamName"));
    // +MC fills the county and team name and lists no possible members. A real county lists its
    // members as a two-wide number, two spaces and the name.
    QVERIFY(f.possible()->isHidden()); // no members for the county of our own

    QVERIFY(clickLine(f.right(), QStringLiteral("ADA")));
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text(), QStringLiteral("ADA Adams"));
    QCOMPARE(box(f.p(), QStringLiteral("teamName"))->text(), QStringLiteral("Adams"));
    QVERIFY(!f.possible()->isHidden());
    QCOMPARE(items(f.possible()), (QStringList{"11  Carver, Ben ", "14  Carver, Lena M", " 9  Olsen, Mara J"}));

    // A pick goes into the focused row, so row 1 gets focus first. The pick also checks the level
    // button matching the team (3, Sr, on a senior team) and moves focus to the next row.
    f.name(1)->setFocus(Qt::TabFocusReason);
    QVERIFY(clickLine(f.possible(), QStringLiteral("14")));
    QCOMPARE(f.name(1)->text(), QStringLiteral("Carver, Lena M"));
    QVERIFY(f.levelButton(1, 3)->isChecked()); // Sr on a senior team
    QCOMPARE(f.focused(), QStringLiteral("memberName2"));
    QVERIFY(f.button("saveEntry")->isEnabled());
    // A one-digit number is padded with a space, as it appears in the list.
    QVERIFY(clickLine(f.possible(), QStringLiteral(" 9")));
    QCOMPARE(f.name(2)->text(), QStringLiteral("Olsen, Mara J"));
    click(f.p(), QStringLiteral("saveEntry"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // Member 2 is stored with level "3", set by the pick and not by a click.
    QCOMPARE(f.field(contestKey + "ST101", TeamField::memberName(2)), QStringLiteral("Olsen, Mara J"));
    QCOMPARE(f.field(contestKey + "ST101", TeamField::memberLevel(2)), QStringLiteral("3"));
    QVERIFY(f.possible()->isHidden());
}

// The duplicate check looks only at rows above the focused one. Putting a name in row 1 while row
// 2 holds it passes, but picking it into row 2 while row 1 holds it is refused.
void TestTeamMembers::duplicateOnlyAboveCurrentRow()
{
    Fixture f;
    f.startEntry(3, QStringLiteral("301"));
    enter(f.name(2), QStringLiteral("Carver, Lena M"));
    // The copy in row b is below row a: allowed.
    f.name(1)->setFocus(Qt::TabFocusReason);
    QVERIFY(clickLine(f.possible(), QStringLiteral("14")));
    QCOMPARE(f.name(1)->text(), QStringLiteral("Carver, Lena M"));
    QVERIFY(f.levelButton(1, 1)->isChecked()); // Jr on a junior team
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // Now the focus is on row b, and row a above holds the name.
    QCOMPARE(f.focused(), QStringLiteral("memberName2"));
    QVERIFY(clickLine(f.possible(), QStringLiteral("14")));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Selected Member is already on this team.")});
    QCOMPARE(f.env.dialogs.beeps, 1);
    // The refusal beeps once and also clears the selection in the possible list.
    QVERIFY(f.possible()->selectedItems().isEmpty());
}

void TestTeamMembers::fullTeamRefused()
{
    Fixture f;
    // Level 4 is an individual level with four rows. With all four filled, a pick is refused and
    // row 4 keeps its text.
    f.startEntry(4, QStringLiteral("401"));
    for (int k = 1; k <= 4; ++k)
        enter(f.name(k), QStringLiteral("Member %1").arg(k));
    QVERIFY(clickLine(f.possible(), QStringLiteral("11")));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral(
                 "This team is completely filled.  To enter a new member you must first delete a current team member.")});
    QCOMPARE(f.name(4)->text(), QStringLiteral("Member 4"));
}

// Level 7 lists leaders by name alone, with no number. A member saved there is stored with level
// 4, the no-level value.
void TestTeamMembers::adultsPickLeaders()
{
    Fixture f;
    f.startEntry(7, QStringLiteral("701"));
    QCOMPARE(items(f.possible()), QStringList{"Brandt, Karl T"});
    f.name(1)->setFocus(Qt::TabFocusReason);
    QVERIFY(clickLine(f.possible(), QStringLiteral("Brandt")));
    QCOMPARE(f.name(1)->text(), QStringLiteral("Brandt, Karl T"));
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.field(contestKey + "AD701", TeamField::memberLevel(1)), QStringLiteral("4"));
}

void TestTeamMembers::deleteMemberRemovesOnlyItsScores()
{
    Fixture f;
    const QString key = contestKey + QStringLiteral("ST101");
    f.add(core::Team, key,
          {{TeamField::EntryNumber, "101"}, {TeamField::County, "ADA Adams"}, {TeamField::TeamName, "Adams"},
           {TeamField::memberName(1), "A"}, {TeamField::memberLevel(1), "3"},
           {TeamField::memberName(2), "B"}, {TeamField::memberLevel(2), "3"},
           {TeamField::memberName(3), "C"}, {TeamField::memberLevel(3), "3"}});
    // A score key is contest, class, level code, entry and member letter. Deleting member b of
    // ST101 must remove only 001ST101b and 002ST101b. The rest differ by letter (101a, 101c),
    // entry (102b), level (SI) or contest prefix.
    const QStringList scores = {contestKey + "001ST101a", contestKey + "001ST101b", contestKey + "002ST101b",
                                contestKey + "001ST101c", contestKey + "001ST102b", contestKey + "001SI101b",
                                QStringLiteral("LS121126001ST101b")};
    for (const QString& s : scores)
        f.add(core::Scor, s);
    f.chooseLevel(1);
    QVERIFY(clickLine(f.right(), key));

    // Choosing an empty row leaves deleteMember disabled, and choosing row 2 enables it.
    click(f.p(), QStringLiteral("memberDelete4"));
    QVERIFY(!f.button("deleteMember")->isEnabled()); // an empty row
    click(f.p(), QStringLiteral("memberDelete2"));
    QVERIFY(f.button("deleteMember")->isEnabled());
    // The scripted No refuses the first confirmation, so nothing changes. The second click below
    // is accepted and deletes.
    f.env.dialogs.answer(Dialogs::No);
    click(f.p(), QStringLiteral("deleteMember"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("Confirm deleting selected team member?")});
    QCOMPARE(f.name(2)->text(), QStringLiteral("B"));
    QCOMPARE(f.scores().size(), scores.size());

    click(f.p(), QStringLiteral("deleteMember"));
    // The delete clears row 2 in place instead of moving C up. It also unchecks row 2's radio
    // button, disables deleteMember and gives focus to the emptied name.
    QCOMPARE(f.name(2)->text(), QString());
    QCOMPARE(f.name(3)->text(), QStringLiteral("C")); // the others keep their letters
    QCOMPARE(f.scores(), (QStringList{contestKey + "001SI101b", contestKey + "001ST101a", contestKey + "001ST101c",
                                      contestKey + "001ST102b", QStringLiteral("LS121126001ST101b")}));
    QVERIFY(!f.button("deleteMember")->isEnabled());
    QVERIFY(!child<QRadioButton>(f.p(), QStringLiteral("memberDelete2"))->isChecked());
    QCOMPARE(f.focused(), QStringLiteral("memberName2"));
    // The stored member name changes only on save, while the scores are already gone.
    QCOMPARE(f.field(key, TeamField::memberName(2)), QStringLiteral("B")); // until saved
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.field(key, TeamField::memberName(2)), QString());

    // Without a team name nothing is deleted.
    click(f.p(), QStringLiteral("redisplay"));
    QVERIFY(clickLine(f.right(), key));
    enter(f.p(), QStringLiteral("teamName"), QString());
    click(f.p(), QStringLiteral("memberDelete1"));
    f.env.dialogs.clear();
    click(f.p(), QStringLiteral("deleteMember"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{QStringLiteral("A Team name is required!")});
    QCOMPARE(f.name(1)->text(), QStringLiteral("A"));
    QVERIFY(f.scores().contains(contestKey + "001ST101a"));
}

void TestTeamMembers::assignedGroupChecks()
{
    Fixture f;
    // ST102 already holds group B13, so B13 counts as taken for this level.
    f.add(core::Team, contestKey + QStringLiteral("ST102"),
          {{TeamField::memberName(1), "Other"}, {TeamField::assignedGroup(1), "B13-102a"}});
    f.startEntry(1, QStringLiteral("101"));
    QVERIFY(!child<QLabel>(f.p(), QStringLiteral("groupCaption"))->isHidden());

    enter(f.group(1), QStringLiteral("e1"));
    QCOMPARE(f.env.dialogs.shown.size(), 1);
    QCOMPARE(f.env.dialogs.shown.first().kind, Dialogs::Kind::Error);
    QCOMPARE(f.env.dialogs.last(), TeamsPanel::groupFormatMessage());
    QCOMPARE(f.group(1)->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("memberGroup1"));
    enter(f.group(1), QStringLiteral("A123"));
    QCOMPARE(f.env.dialogs.last(), TeamsPanel::groupFormatMessage());
    enter(f.group(1), QStringLiteral("b"));
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("The assigned group value must a group letter (A..Max Group) and an "
                                                  "appearence order number (1..20)"));
    enter(f.group(1), QStringLiteral("b13"));
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("Group assignment is either invalid or already assigned."));
    QCOMPARE(f.group(1)->text(), QString());
    QCOMPARE(f.env.dialogs.beeps, 4);
    QCOMPARE(f.field(contestKey + "ST101", TeamField::assignedGroup(1)), QStringLiteral("<none>"));

    f.env.dialogs.clear();
    // A free code typed in lower case is shown in upper case. It is stored after GroupStoreDelayMs
    // as code, entry number and member letter, B14-101a, so the check waits up to five delays.
    enter(f.group(1), QStringLiteral("b14"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.group(1)->text(), QStringLiteral("B14"));
    QTRY_COMPARE_WITH_TIMEOUT(f.field(contestKey + "ST101", TeamField::assignedGroup(1)), QStringLiteral("B14-101a"),
                              TeamsPanel::GroupStoreDelayMs * 5);
    QCOMPARE(f.focused(), QStringLiteral("memberGroup2"));
    QVERIFY(f.button("saveEntry")->isEnabled());
    // The code is now taken for the other members of the level.
    enter(f.group(2), QStringLiteral("B14"));
    QCOMPARE(f.env.dialogs.last(), QStringLiteral("Group assignment is either invalid or already assigned."));
    // The last row's group moves on to the save button.
    enter(f.group(4), QStringLiteral("D1"));
    QTRY_COMPARE_WITH_TIMEOUT(f.field(contestKey + "ST101", TeamField::assignedGroup(4)), QStringLiteral("D1-101d"),
                              TeamsPanel::GroupStoreDelayMs * 5);
    QCOMPARE(f.focused(), QStringLiteral("saveEntry"));
}

// Row 1 gets level button 2 before "c7" is typed. Saving at once, before the delayed store, must
// still write C7-201a along with the name. Level 2 keys use IT.
void TestTeamMembers::groupStoredBeforeSave()
{
    Fixture f;
    f.startEntry(2, QStringLiteral("201"));
    enter(f.name(1), QStringLiteral("Carver, Ben"));
    click(f.p(), QStringLiteral("memberLevel1_2"));
    f.group(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.group(1), QStringLiteral("c7"));
    click(f.p(), QStringLiteral("saveEntry")); // at once, before the delay is over
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.field(contestKey + "IT201", TeamField::assignedGroup(1)), QStringLiteral("C7-201a"));
    QCOMPARE(f.field(contestKey + "IT201", TeamField::memberName(1)), QStringLiteral("Carver, Ben"));
}

void TestTeamMembers::withoutSupportData()
{
    // Fixture(false) builds the panel with no support data. The right list stays hidden until a
    // level is chosen and then shows only saved entries, as key and county / team.
    Fixture f(false);
    f.add(core::Team, contestKey + "ST102", {{TeamField::EntryNumber, "102"}, {TeamField::County, "BUF Buffalo"},
                                             {TeamField::TeamName, "Buffalo"}, {TeamField::memberName(1), "Abbott, Zed"},
                                             {TeamField::memberLevel(1), "3"}});
    QVERIFY(f.right()->isHidden());
    f.chooseLevel(1);
    // The saved entries of the level are listed all the same.
    QCOMPARE(items(f.right()), QStringList{contestKey + "ST102  BUF Buffalo / Buffalo"});
    // The first entry number of an opening beeps once without a dialog and shows the notice. The
    // possible list stays hidden, and focus goes to county.
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("101"));
    QCOMPARE(f.env.dialogs.beeps, 1);
    QVERIFY(f.env.dialogs.shown.isEmpty());
    auto* notice = child<QLabel>(f.p(), QStringLiteral("noDataNotice"));
    QCOMPARE(notice->text(), QStringLiteral("SORRY - No Kestrow! data found."));
    QVERIFY(!notice->isHidden());
    QVERIFY(!f.right()->isHidden());
    QVERIFY(f.possible()->isHidden());
    // The county is typed by hand, and it is required: it comes first.
    QCOMPARE(f.focused(), QStringLiteral("county"));
    enter(f.p(), QStringLiteral("county"), QStringLiteral("ADA Adams"));
    QCOMPARE(f.focused(), QStringLiteral("teamName"));
    enter(f.p(), QStringLiteral("teamName"), QStringLiteral("Adams"));
    enter(f.name(1), QStringLiteral("Carver, Lena M"));
    f.env.dialogs.clear();
    click(f.p(), QStringLiteral("saveEntry"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.env.dialogs.beeps, 0); // the next number is taken without a beep
    QCOMPARE(f.field(contestKey + "ST101", TeamField::County), QStringLiteral("ADA Adams"));
    QCOMPARE(f.field(contestKey + "ST101", TeamField::memberLevel(1)), QStringLiteral("3"));
    QCOMPARE(items(f.right()), (QStringList{contestKey + "ST101  ADA Adams / Adams",
                                            contestKey + "ST102  BUF Buffalo / Buffalo"}));
    // A number typed again in this opening: no second notice.
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("103"));
    QCOMPARE(f.env.dialogs.beeps, 0);
    // A listed entry loads.
    QVERIFY(clickLine(f.right(), contestKey + "ST102"));
    QCOMPARE(box(f.p(), QStringLiteral("entryNumber"))->text(), QStringLiteral("102"));
    QCOMPARE(box(f.p(), QStringLiteral("county"))->text(), QStringLiteral("BUF Buffalo"));
    QCOMPARE(f.name(1)->text(), QStringLiteral("Abbott, Zed"));
    QVERIFY(f.levelButton(1, 3)->isChecked());
    QVERIFY(f.button("deleteEntry")->isEnabled());
    // The next opening gives the notice once more.
    click(f.p(), QStringLiteral("saveEntry"));
    // Reopening hides the notice until the next entry number, which beeps again.
    f.panel->open();
    QVERIFY(notice->isHidden());
    f.env.dialogs.clear();
    f.chooseLevel(1);
    enter(f.p(), QStringLiteral("entryNumber"), QStringLiteral("103"));
    QCOMPARE(f.env.dialogs.beeps, 1);
    QVERIFY(!notice->isHidden());
}

void TestTeamMembers::typedMemberGetsTheTeamLevel_data()
{
    // The columns are the level chosen, the entry number and the member level expected in storage.
    // Levels 1 and 4 store 3, level 2 stores 2, level 3 stores 1 and level 7 stores 4.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("stored");
    QTest::newRow("senior team: Sr") << 1 << "101" << "3";
    QTest::newRow("intermediate team: Int") << 2 << "201" << "2";
    QTest::newRow("junior team: Jr") << 3 << "301" << "1";
    QTest::newRow("senior individual: Sr") << 4 << "401" << "3";
    QTest::newRow("adult: no level") << 7 << "701" << "4";
}

void TestTeamMembers::typedMemberGetsTheTeamLevel()
{
    QFETCH(int, level);
    QFETCH(QString, number);
    QFETCH(QString, stored);
    Fixture f;
    f.startEntry(level, number);
    // A typed name takes its level from the team level with no button click, and saving shows no
    // dialog.
    enter(f.name(1), QStringLiteral("Typed Person"));
    f.env.dialogs.clear();
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.env.dialogs.texts(), QStringList());
    // The key is contestKey, the level's code and the number, for example ST101 for level 1 and
    // 101.
    const QString key = contestKey + LevelCode(level) + number;
    QCOMPARE(f.field(key, TeamField::memberName(1)), QStringLiteral("Typed Person"));
    QCOMPARE(f.field(key, TeamField::memberLevel(1)), stored);
}

void TestTeamMembers::storedMemberWithoutLevelRefused()
{
    // A member stored without a level (4) at a youth level still needs a button before saving.
    Fixture f;
    f.add(core::Team, contestKey + "ST102", {{TeamField::EntryNumber, "102"}, {TeamField::County, "ADA Adams"},
                                             {TeamField::TeamName, "Adams"}, {TeamField::memberName(1), "Olsen, Mara J"},
                                             {TeamField::memberLevel(1), "4"}});
    f.chooseLevel(1);
    QVERIFY(clickLine(f.right(), contestKey + "ST102"));
    f.env.dialogs.clear();
    // Saving is refused with the level-button message, and the stored level stays "4".
    click(f.p(), QStringLiteral("saveEntry"));
    QCOMPARE(f.env.dialogs.texts(),
             QStringList{QStringLiteral("One or more contestants does not have not have a level button selected.")});
    QCOMPARE(f.field(contestKey + "ST102", TeamField::memberLevel(1)), QStringLiteral("4"));
}

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed for the
// Q_OBJECT class declared here.
QTEST_MAIN(TestTeamMembers)
#include "tst_teammembers.moc"
