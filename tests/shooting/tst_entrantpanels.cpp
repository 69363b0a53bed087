/*
 * Tests the county and group entry panels against a Fixture that holds a stored match, working
 * them through named child widgets and checking both the widgets and the Memb, Tran and Sscs
 * records. Each test builds a fresh Fixture, selects the stored match, shows a panel, then chooses
 * a level and a county or group before clicking members, events and buttons. Clicking a member
 * takes a contest id and writes two records: a Tran record from the match key plus the member id
 * to that id, and a Memb record keyed by the match key plus the id. Saving adds the events, county
 * or group, age and grade. Dialogs go through f.env.dialogs, which records their texts and hands
 * out queued answers, so a test queues No before the click that asks.
 */
#include "entryfixture.h"

using namespace entrytest;

// Each private slot is run by QTEST_MAIN as one test; a slot ending in _data supplies the rows
// that QFETCH reads in the slot of the same name.
class TestEntrantPanels : public QObject
{
    Q_OBJECT

private slots:
    void countyEntryWithEvents();
    void levelTestLimitsTheMembers();
    void unsavedEntrantKeepsFirstMember();
    void leavingWithUnsavedEntrant_data();
    void leavingWithUnsavedEntrant();
    void translationReusesContestId();
    void removeEntrantOnCountyPanel_data();
    void removeEntrantOnCountyPanel();
    void fullLevelRefusesEntrant();
    void countiesNeedSupportData();
    void groupEntryWithEvents();
    void groupMemberWithoutAgeOrGrade_data();
    void groupMemberWithoutAgeOrGrade();
    void groupRemovalTakesScores();
};

void TestEntrantPanels::countyEntryWithEvents()
{
    Fixture f;
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    // Counts matchChanged emissions; taking a member and saving it must give at least two.
    QSignalSpy changed(panel.get(), &CountyEntryPanel::matchChanged);
    // Only the match's levels; nothing listed yet.
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level1"))->isEnabled());
    QVERIFY(!child<QRadioButton>(p, QStringLiteral("level2"))->isEnabled());
    QVERIFY(child<QGroupBox>(p, QStringLiteral("sourceBox"))->isHidden());
    QVERIFY(child<QGroupBox>(p, QStringLiteral("eventBox"))->isHidden());

    click(p, QStringLiteral("level1"));
    // County lines are the code and the name; event lines are the two-digit code, two spaces and
    // the name.
    QCOMPARE(items(list(p, "countyList")), (QStringList{QStringLiteral("ADA Adams"), QStringLiteral("BUF Buffalo")}));
    QCOMPARE(items(list(p, "eventList")), (QStringList{QStringLiteral("01  Air Rifle"), QStringLiteral("02  Air Pistol")}));
    // The eventCount label follows the event list, which has two lines here.
    QCOMPARE(child<QLabel>(p, QStringLiteral("eventCount"))->text(), QStringLiteral("2"));
    QVERIFY(clickLine(list(p, "countyList"), QStringLiteral("ADA")));
    // skipLevelTest lifts the level's age test, so all three ADA members show. Each line is the
    // member id, the age and "Last, First Middle"; Young has no middle initial, which leaves a
    // trailing space.
    click(p, QStringLiteral("skipLevelTest"));
    QCOMPARE(items(list(p, "memberList")),
             (QStringList{QStringLiteral("ADA0001  14  Carver, Lena M"), QStringLiteral("ADA0002  9  Olsen, Mara J"),
                          QStringLiteral("ADA0003  30  Young, Ben ")}));
    // contestIdList runs beside memberList with one line per member, empty while the member has no
    // contest id.
    QCOMPARE(items(list(p, "contestIdList")), (QStringList{QString(), QString(), QString()}));

    // The click alone, with nothing saved, takes contest id 1001, the first at level 1. It writes
    // the Tran record (match key plus ADA0002 gives 1001) and the Memb record named "Olsen Mara
    // J", with the comma dropped.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    // An entrant key is the match key followed by the contest id.
    const QString entrant = matchKey + QStringLiteral("1001");
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QStringLiteral("1001"));
    QCOMPARE(box(p, QStringLiteral("entrantKey"))->text(), entrant);
    QCOMPARE(box(p, QStringLiteral("entrantName"))->text(), QStringLiteral("Olsen Mara J"));
    QCOMPARE(box(p, QStringLiteral("sourceName"))->text(), QStringLiteral("Adams"));
    QCOMPARE(f.field(core::Tran, matchKey + QStringLiteral("ADA0002"), TranField::ContestId), QStringLiteral("1001"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Name), QStringLiteral("Olsen Mara J"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveEntrant"))->isEnabled());

    // selectEvent toggles an event, so a second call on the same code takes it off again.
    selectEvent(p, QStringLiteral("02"));
    click(p, QStringLiteral("saveEntrant"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    // eventRegistered(n) holds n as text when the entrant has event n and is empty otherwise; only
    // 02 was chosen.
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    QCOMPARE(f.field(core::Memb, entrant, MembField::CountyOrGroup), QStringLiteral("ADA"));
    // Age and grade come from the member's own data: 9 and 4 for Olsen.
    QCOMPARE(f.field(core::Memb, entrant, MembField::Age), QStringLiteral("9"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Grade), QStringLiteral("4"));
    // After a save the panel lets the entrant go: Save is disabled, the entrant fields are hidden
    // and no event stays selected.
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveEntrant"))->isEnabled());
    QVERIFY(child<QWidget>(p, QStringLiteral("entrantFields"))->isHidden());
    QVERIFY(selectedEvents(p).isEmpty());
    QVERIFY(changed.count() >= 2);
    // With a saved entrant in the match, the menus derived from the match's records allow
    // contestant entry.
    const MatchMenus menus = MenusFor(f.match.participantType, ReadMatchPresence(f.data, f.match.key));
    QVERIFY(menus.contestantEntry);

    // Selected again: its events are shown; a changed choice replaces them.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    QCOMPARE(selectedEvents(p), QStringList{QStringLiteral("02")});
    // 02 is clicked again to take it off and 01 is added, so the save below swaps the registration
    // from event 2 to event 1.
    selectEvent(p, QStringLiteral("02"));
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QString());

    // Saved without events: said so, the entrant stays without any.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    // Only 01 was selected, so clicking it leaves none. The save then shows noEventsMessage,
    // clears the event and keeps the Memb record with its name.
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::noEventsMessage()});
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    QCOMPARE(f.field(core::Memb, entrant, MembField::Name), QStringLiteral("Olsen Mara J"));
}

void TestEntrantPanels::levelTestLimitsTheMembers()
{
    Fixture f;
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    // Level 3 with the level test left on lists only Carver, aged 14; memberCount follows the
    // list.
    chooseSource(p, 3, QStringLiteral("ADA"), false);
    QCOMPARE(items(list(p, "memberList")), QStringList{QStringLiteral("ADA0001  14  Carver, Lena M")});
    QCOMPARE(child<QLabel>(p, QStringLiteral("memberCount"))->text(), QStringLiteral("1"));
    click(p, QStringLiteral("skipLevelTest"));
    QCOMPARE(list(p, "memberList")->count(), 3);
    // applyLevelTest puts the age test back and cuts the list again from three to one.
    click(p, QStringLiteral("applyLevelTest"));
    QCOMPARE(list(p, "memberList")->count(), 1);
}

void TestEntrantPanels::unsavedEntrantKeepsFirstMember()
{
    Fixture f;
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    // Ancillary click: while ADA0002's entrant is unsaved, a second member is refused with
    // unsavedMessage. The row stays on ADA0002 and the id on 1001, and no Tran or Memb record is
    // made for ADA0001.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::unsavedMessage()});
    QCOMPARE(list(p, "memberList")->currentItem()->text().left(7), QStringLiteral("ADA0002"));
    QCOMPARE(panel->contestId(), QStringLiteral("1001"));
    QCOMPARE(box(p, QStringLiteral("entrantName"))->text(), QStringLiteral("Olsen Mara J"));
    QVERIFY(!f.has(core::Tran, matchKey + QStringLiteral("ADA0001")));
    QCOMPARE(f.keys(core::Memb), QStringList{matchKey + QStringLiteral("1001")});

    // Nor can another county or level hide it before it is saved.
    click(p, QStringLiteral("level3"));
    // The level3 click was refused, so the panel stays on level 1 with its button still checked.
    QCOMPARE(panel->level(), 1);
    QVERIFY(child<QRadioButton>(p, QStringLiteral("level1"))->isChecked());
    QVERIFY(clickLine(list(p, "countyList"), QStringLiteral("BUF")));
    // The BUF click is refused as well: the list still holds the three ADA members, and the dialog
    // count reaches three (member, level, county).
    QCOMPARE(items(list(p, "memberList")).size(), 3);
    QCOMPARE(f.env.dialogs.texts().size(), 3);

    // Once saved, the next member can be taken.
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(panel->contestId(), QStringLiteral("1002"));
    QCOMPARE(f.env.dialogs.texts().size(), 3);
}

void TestEntrantPanels::leavingWithUnsavedEntrant_data()
{
    // leave says whether the user lets the unsaved entrant go; enteredBefore says whether Olsen
    // was stored before the panel opened.
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("enteredBefore"); // Olsen already has 1001 with event 02
    QTest::newRow("new, left") << true << false;
    QTest::newRow("new, kept") << false << false;
    QTest::newRow("entered before, left") << true << true;
    QTest::newRow("entered before, kept") << false << true;
}

void TestEntrantPanels::leavingWithUnsavedEntrant()
{
    QFETCH(bool, leave);
    QFETCH(bool, enteredBefore);
    Fixture f;
    f.selectStoredMatch();
    const QString entrant = matchKey + QStringLiteral("1001");
    const QString translation = matchKey + QStringLiteral("ADA0002");
    if (enteredBefore) {
        // Seeds a finished earlier entry: Tran ADA0002 to 1001 and a Memb record registered for
        // event 02.
        f.add(core::Tran, translation, {{TranField::ContestId, "1001"}});
        f.add(core::Memb, entrant, {{MembField::Name, "Olsen Mara J"}, {MembField::eventRegistered(2), "2"}});
    }
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    QSignalSpy exits(panel.get(), &CountyEntryPanel::exitRequested);
    chooseSource(p, 1, QStringLiteral("ADA"));
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    // Selecting 01 without saving is the pending change that makes exit ask.
    selectEvent(p, QStringLiteral("01"));
    if (!leave) {
        // Two No answers: one for the exit click and one for the panel->leave() call below, which
        // asks again while the entrant is still held.
        f.env.dialogs.answer(Dialogs::No);
        f.env.dialogs.answer(Dialogs::No);
    }
    click(p, QStringLiteral("exit"));
    // The exit click asks leaveUnsavedQuestion once; the leave() call has not run yet.
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::leaveUnsavedQuestion()});
    QCOMPARE(exits.count(), leave ? 1 : 0);
    // Leaving drops the held contest id; keeping it leaves 1001 in place.
    QCOMPARE(panel->contestId(), leave ? QString() : QStringLiteral("1001"));
    QCOMPARE(panel->leave(), leave); // asked again only while kept

    // A member clicked and left unsaved leaves no entrant behind; one entered before keeps
    // its events as saved.
    const bool stays = enteredBefore || !leave;
    QCOMPARE(f.keys(core::Memb), stays ? QStringList{entrant} : QStringList{});
    QCOMPARE(f.keys(core::Tran), stays ? QStringList{translation} : QStringList{});
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), stays ? QStringLiteral("1001") : QString());
    if (enteredBefore) {
        // The unsaved 01 is never written, whichever answer is given; the earlier 02 remains.
        QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));
        QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    }
}

void TestEntrantPanels::translationReusesContestId()
{
    Fixture f;
    f.selectStoredMatch();
    const QString entrant = matchKey + QStringLiteral("3001");
    // ADA0001 already maps to 3001, an id of another level, while the panel is opened at level 1.
    f.add(core::Tran, matchKey + QStringLiteral("ADA0001"), {{TranField::ContestId, "3001"}});
    f.add(core::Memb, entrant, {{MembField::Name, "Carver Lena M"}, {MembField::eventRegistered(2), "2"}});
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    QCOMPARE(idBeside(p, QStringLiteral("ADA0001")), QStringLiteral("3001"));
    // The click reuses 3001 from the Tran record instead of taking a level-1 id. The stored event
    // 02 comes back preselected, and no record is added.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    QCOMPARE(panel->contestId(), QStringLiteral("3001"));
    QCOMPARE(box(p, QStringLiteral("entrantKey"))->text(), entrant);
    QCOMPARE(selectedEvents(p), QStringList{QStringLiteral("02")});
    QCOMPARE(f.keys(core::Memb), QStringList{entrant});
    QCOMPARE(f.keys(core::Tran), QStringList{matchKey + QStringLiteral("ADA0001")});
}

void TestEntrantPanels::removeEntrantOnCountyPanel_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("No") << false;
}

void TestEntrantPanels::removeEntrantOnCountyPanel()
{
    QFETCH(bool, confirmed);
    Fixture f;
    f.selectStoredMatch();
    // otherMatch gets the same Olsen records under its own key, so removal can be checked to stay
    // within the current match.
    f.storeMatch(otherMatch);
    for (const QString& m : {matchKey, otherMatch}) {
        f.add(core::Tran, m + QStringLiteral("ADA0002"), {{TranField::ContestId, "1001"}});
        f.add(core::Memb, m + QStringLiteral("1001"), {{MembField::Name, "Olsen Mara J"}});
        // Sscs keys are the match key, the event code and the contest id, as 011001 and 021001 for
        // entrant 1001 show.
        f.add(core::Sscs, m + QStringLiteral("011001"));
        f.add(core::Sscs, m + QStringLiteral("021001"));
    }
    // A second entrant, 1002, with a score of its own, must survive the removal of 1001.
    f.add(core::Tran, matchKey + QStringLiteral("ADA0001"), {{TranField::ContestId, "1002"}});
    f.add(core::Memb, matchKey + QStringLiteral("1002"), {{MembField::Name, "Carver Lena M"}});
    f.add(core::Sscs, matchKey + QStringLiteral("011002"));
    // Snapshot of every key, compared whole when the removal is refused.
    const QStringList memb = f.keys(core::Memb), tran = f.keys(core::Tran), scores = f.keys(core::Sscs);
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    if (!confirmed)
        f.env.dialogs.answer(Dialogs::No);
    // Clicking the id beside a member asks removeQuestion; with No queued, no table changes and
    // the id stays listed.
    clickIdBeside(p, QStringLiteral("ADA0002"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::removeQuestion()});
    if (!confirmed) {
        QCOMPARE(f.keys(core::Memb), memb);
        QCOMPARE(f.keys(core::Tran), tran);
        QCOMPARE(f.keys(core::Sscs), scores);
        QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QStringLiteral("1001"));
        return;
    }
    // Confirmed: the current match's Memb 1001, Tran ADA0002 and both of 1001's scores go. Entrant
    // 1002 and every otherMatch record stay.
    QCOMPARE(f.keys(core::Memb), (QStringList{matchKey + QStringLiteral("1002"), otherMatch + QStringLiteral("1001")}));
    QCOMPARE(f.keys(core::Tran),
             (QStringList{matchKey + QStringLiteral("ADA0001"), otherMatch + QStringLiteral("ADA0002")}));
    QCOMPARE(f.keys(core::Sscs), (QStringList{matchKey + QStringLiteral("011002"), otherMatch + QStringLiteral("011001"),
                                              otherMatch + QStringLiteral("021001")}));
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QString());
    QCOMPARE(idBeside(p, QStringLiteral("ADA0001")), QStringLiteral("1002"));
}

void TestEntrantPanels::fullLevelRefusesEntrant()
{
    Fixture f;
    f.selectStoredMatch();
    {
        // The Batch covers only this block, so it has ended before the panel is shown.
        core::DataMaster::Batch batch(f.data);
        // Fills every serial of level 1, from 1 to MaxContestSerial.
        for (int n = 1; n <= MaxContestSerial; ++n)
            f.add(core::Memb, EntrantKey(matchKey, ContestId(1, n)));
    }
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ADA"));
    // No id is free at level 1, so the click shows ContestIdsFullMessage(1). It adds no Memb or
    // Tran record and leaves the id empty and Save disabled.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0002")));
    QCOMPARE(f.env.dialogs.texts(), QStringList{ContestIdsFullMessage(1)});
    QCOMPARE(f.data.RecordCount(core::Memb), MaxContestSerial);
    QVERIFY(f.keys(core::Tran).isEmpty());
    QCOMPARE(panel->contestId(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveEntrant"))->isEnabled());
    QCOMPARE(idBeside(p, QStringLiteral("ADA0002")), QString());
    // Nothing is pending, so another member is not refused as unsaved.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ADA0001")));
    // The second member gets the same full message, not unsavedMessage.
    QCOMPARE(f.env.dialogs.texts(), (QStringList{ContestIdsFullMessage(1), ContestIdsFullMessage(1)}));
}

void TestEntrantPanels::countiesNeedSupportData()
{
    // Fixture(false) gives a fixture without support data, as the message checked below shows.
    Fixture f(false);
    f.selectStoredMatch();
    auto panel = shown<CountyEntryPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("level1"));
    // Choosing a level on the county panel shows noSupportDataMessage and lists no counties.
    QCOMPARE(f.env.dialogs.texts(), QStringList{CountyEntryPanel::noSupportDataMessage()});
    QCOMPARE(list(p, "countyList")->count(), 0);

    auto groups = shown<GroupEntryPanel>(f);
    // Without support data the group panel's countyEntry button is disabled too.
    QVERIFY(!child<QPushButton>(groups.get(), QStringLiteral("countyEntry"))->isEnabled());
}

void TestEntrantPanels::groupEntryWithEvents()
{
    // Without support data the level a group member was added with decides.
    Fixture f(false);
    f.selectStoredMatch();
    auto panel = shown<GroupEntryPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("level3"));
    // Group lines are the code and the name; member lines carry no age.
    QCOMPARE(items(list(p, "groupList")), QStringList{QStringLiteral("ABC Archers")});
    QVERIFY(clickLine(list(p, "groupList"), QStringLiteral("ABC")));
    // With the level test on, only Dunn is listed at level 3.
    QCOMPARE(items(list(p, "memberList")), QStringList{QStringLiteral("ABC0002  Dunn, Amy R")});
    click(p, QStringLiteral("skipLevelTest"));
    QCOMPARE(items(list(p, "memberList")),
             (QStringList{QStringLiteral("ABC0001  Hill, Tom "), QStringLiteral("ABC0002  Dunn, Amy R")}));

    // The first level-3 entrant takes contest id 3001.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0002")));
    const QString entrant = matchKey + QStringLiteral("3001");
    QCOMPARE(box(p, QStringLiteral("entrantKey"))->text(), entrant);
    QCOMPARE(box(p, QStringLiteral("entrantName"))->text(), QStringLiteral("Dunn Amy R"));
    QCOMPARE(box(p, QStringLiteral("sourceName"))->text(), QStringLiteral("Archers"));
    selectEvent(p, QStringLiteral("01"));
    selectEvent(p, QStringLiteral("02"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::CountyOrGroup), QStringLiteral("ABC"));
    // The saved age and grade are 16 and 10.
    QCOMPARE(f.field(core::Memb, entrant, MembField::Age), QStringLiteral("16"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::Grade), QStringLiteral("10"));

    // An event taken off is no longer the entrant's.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0002")));
    QCOMPARE(selectedEvents(p), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    // Taking 01 off and saving clears eventRegistered(1) and keeps 2.
    selectEvent(p, QStringLiteral("01"));
    click(p, QStringLiteral("saveEntrant"));
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(1)), QString());
    QCOMPARE(f.field(core::Memb, entrant, MembField::eventRegistered(2)), QStringLiteral("2"));

    // The group screen does not hold on to an unsaved member.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0002")));
    // Unlike the county panel, the click on ABC0001 while ABC0002 is reselected is not refused. It
    // takes 3002 with no dialog, and leave() then succeeds without asking.
    QVERIFY(clickLine(list(p, "memberList"), QStringLiteral("ABC0001")));
    QCOMPARE(panel->contestId(), QStringLiteral("3002"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QVERIFY(panel->leave());
    // What clicking the unsaved member made goes with it; the saved entrant stays.
    QCOMPARE(f.keys(core::Memb), QStringList{entrant});
    QCOMPARE(f.keys(core::Tran), QStringList{matchKey + QStringLiteral("ABC0002")});
}

void TestEntrantPanels::groupMemberWithoutAgeOrGrade_data()
{
    // level is the level chosen with the level test left on; listed is the member list expected.
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("listed");
    // With support data ages decide; Lane has none (both are optional) and was added as Junior.
    QTest::newRow("junior") << 1
                            << QStringList{QStringLiteral("ABC0001  Hill, Tom "), QStringLiteral("ABC0003  Lane, Kit ")};
    QTest::newRow("senior") << 3 << QStringList{QStringLiteral("ABC0002  Dunn, Amy R")};
}

void TestEntrantPanels::groupMemberWithoutAgeOrGrade()
{
    QFETCH(int, level);
    QFETCH(QStringList, listed);
    Fixture f;
    // ABC0003 is added with level 1 and no age or grade, so only the level it was added with can
    // place it.
    f.add(core::Gids, QStringLiteral("ABC0003"),
          {{GidsField::LastName, "Lane"}, {GidsField::FirstName, "Kit"}, {GidsField::Level, "1"}});
    f.selectStoredMatch();
    auto panel = shown<GroupEntryPanel>(f);
    // The fourth argument false keeps the level test on.
    chooseSource(panel.get(), level, QStringLiteral("ABC"), false);
    QCOMPARE(items(list(panel.get(), "memberList")), listed);
}

void TestEntrantPanels::groupRemovalTakesScores()
{
    Fixture f;
    f.selectStoredMatch();
    // ABC0001 is entered as 1001 with one score under event 01.
    f.add(core::Tran, matchKey + QStringLiteral("ABC0001"), {{TranField::ContestId, "1001"}});
    f.add(core::Memb, matchKey + QStringLiteral("1001"), {{MembField::Name, "Hill Tom"}});
    f.add(core::Sscs, matchKey + QStringLiteral("011001"));
    auto panel = shown<GroupEntryPanel>(f);
    QWidget* p = panel.get();
    chooseSource(p, 1, QStringLiteral("ABC"));
    // No answer is queued, so the default answer goes ahead with the removal and empties Memb,
    // Tran and Sscs.
    clickIdBeside(p, QStringLiteral("ABC0001"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{EntryPanel::removeQuestion()});
    QVERIFY(f.keys(core::Memb).isEmpty());
    QVERIFY(f.keys(core::Tran).isEmpty());
    QVERIFY(f.keys(core::Sscs).isEmpty());
    QCOMPARE(idBeside(p, QStringLiteral("ABC0001")), QString());
}

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestEntrantPanels)
#include "tst_entrantpanels.moc"
