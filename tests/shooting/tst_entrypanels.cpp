/*
 * Tests the matches panel, where matches are created, listed, loaded, saved and deleted, checking
 * its widgets, the Matc records and the Fixture's current match in f.match. enterNewMatch stores a
 * record keyed by today plus a two-digit serial and makes it current. Save then fills in that
 * record, but only with at least one level and one event ticked. A ticked level is written at once
 * to both the record and the current match, but only while a match is shown. A confirmed delete
 * removes every record whose key starts with the match key, leaves other matches and the shared
 * tables alone, and clears the current match.
 */
#include "entryfixture.h"

using namespace entrytest;

class TestEntryPanels : public QObject
{
    Q_OBJECT

private slots:
    void createMatch();
    void enterMovesThroughTheMatch();
    void matchWithoutLevelRefused();
    void participantTypeKeptFromLastShown_data();
    void participantTypeKeptFromLastShown();
    void selectingLoadsTheMatch();
    void hundredthMatchOfADayRefused();
    void deleteMatchRemovesOnlyItsRecords_data();
    void deleteMatchRemovesOnlyItsRecords();
};

void TestEntryPanels::createMatch()
{
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    // matchChanged fires once when a new match is entered and once more on its save.
    QSignalSpy changed(panel.get(), &MatchesPanel::matchChanged);
    // One box per event, standing for its code; codes above 40 have none.
    QCOMPARE(child<QCheckBox>(p, QStringLiteral("event01"))->text(), QStringLiteral("01  Air Rifle"));
    QVERIFY(!child<QCheckBox>(p, QStringLiteral("event02"))->isHidden());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event03"))->isHidden());
    QVERIFY(!p->findChild<QCheckBox*>(QStringLiteral("event45")));

    // The new key is today followed by 01; its Matc record is stored and made current at once,
    // emitting matchChanged.
    click(p, QStringLiteral("enterNewMatch"));
    const QString key = today + QStringLiteral("01");
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), key);
    QVERIFY(f.has(core::Matc, key));
    QCOMPARE(f.match.key, key);
    QCOMPARE(changed.count(), 1);
    enter(p, QStringLiteral("title"), QStringLiteral("County Shoot"));
    enter(p, QStringLiteral("date"), QStringLiteral("6/14/2027"));
    enter(p, QStringLiteral("location"), QStringLiteral("Fairgrounds"));
    click(p, QStringLiteral("level1"));
    click(p, QStringLiteral("level3"));
    // Ticking a level writes levelUsed as "1" before any save.
    QCOMPARE(f.field(core::Matc, key, MatcField::levelUsed(3)), QStringLiteral("1")); // at once
    click(p, QStringLiteral("event02"));
    click(p, QStringLiteral("useAge"));
    // With useAge on, setDefaults fills the age ranges, for example minimum 13 for level 3 and
    // maximum 99 for level 5; maximum1 is then overridden to 11.
    click(p, QStringLiteral("setDefaults"));
    QCOMPARE(box(p, QStringLiteral("minimum3"))->text(), QStringLiteral("13"));
    QCOMPARE(box(p, QStringLiteral("maximum5"))->text(), QStringLiteral("99"));
    enter(p, QStringLiteral("maximum1"), QStringLiteral("11"));
    // teamsAndIndividuals is stored as ParticipantType 1; individualsOnly is 2.
    click(p, QStringLiteral("teamsAndIndividuals"));
    click(p, QStringLiteral("saveMatch"));
    QVERIFY(f.env.dialogs.shown.isEmpty());

    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QStringLiteral("County Shoot"));
    QCOMPARE(f.field(core::Matc, key, MatcField::Date), QStringLiteral("6/14/2027"));
    QCOMPARE(f.field(core::Matc, key, MatcField::Location), QStringLiteral("Fairgrounds"));
    QStringList levels, events;
    // Unticked levels store "0", giving six entries for levels 1 and 3. eventUsed(n) stores n when
    // used, so only event 2 shows as "2".
    for (int d = 1; d <= LevelCount; ++d)
        levels << f.field(core::Matc, key, MatcField::levelUsed(d));
    for (int n = 1; n <= 3; ++n)
        events << f.field(core::Matc, key, MatcField::eventUsed(n));
    QCOMPARE(levels.join(QLatin1Char(',')), QStringLiteral("1,0,1,0,0,0"));
    QCOMPARE(events.join(QLatin1Char(',')), QStringLiteral("0,2,0"));
    QCOMPARE(f.field(core::Matc, key, MatcField::UseAge), QStringLiteral("1"));
    QCOMPARE(f.field(core::Matc, key, MatcField::minimum(1)), QStringLiteral("7"));
    QCOMPARE(f.field(core::Matc, key, MatcField::maximum(1)), QStringLiteral("11"));
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), QStringLiteral("1"));

    // The saved match stays shown and selected in the list; the current match is the one stored.
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), key);
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("County Shoot"));
    QVERIFY(child<QCheckBox>(p, QStringLiteral("level3"))->isChecked());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event02"))->isChecked());
    QCOMPARE(box(p, QStringLiteral("maximum1"))->text(), QStringLiteral("11"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    QCOMPARE(items(list(p, "matchList")), QStringList{key + QStringLiteral("  County Shoot")});
    QCOMPARE(list(p, "matchList")->selectedItems().size(), 1);
    QCOMPARE(list(p, "matchList")->selectedItems().first()->text(), key + QStringLiteral("  County Shoot"));
    QCOMPARE(f.match.key, key);
    // f.match's level and event arrays are read by number from 1.
    QVERIFY(f.match.levels[1] && f.match.levels[3] && !f.match.levels[2]);
    QVERIFY(f.match.events[2] && !f.match.events[1]);
    QCOMPARE(f.match.maximum[1], 11);
    QCOMPARE(f.match.participantType, int(TeamsAndIndividuals));
    QCOMPARE(changed.count(), 2);
    // A second save needs no second click on the match.
    enter(p, QStringLiteral("location"), QStringLiteral("Range 2"));
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.field(core::Matc, key, MatcField::Location), QStringLiteral("Range 2"));
    QCOMPARE(f.field(core::Matc, key, MatcField::levelUsed(3)), QStringLiteral("1"));
    QVERIFY(f.match.levels[3]);

    // The next one that day takes the next serial.
    click(p, QStringLiteral("enterNewMatch"));
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), today + QStringLiteral("02"));
}

void TestEntryPanels::enterMovesThroughTheMatch()
{
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("enterNewMatch"));
    // Enter moves the focus: title to date, location to allEvents, maximum1 to minimum2.
    QCOMPARE(QApplication::focusWidget(), box(p, QStringLiteral("title")));
    enter(p, QStringLiteral("title"), QStringLiteral("T"));
    QCOMPARE(QApplication::focusWidget(), box(p, QStringLiteral("date")));
    enter(p, QStringLiteral("location"), QStringLiteral("L"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("allEvents"));
    enter(p, QStringLiteral("maximum1"), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), box(p, QStringLiteral("minimum2")));
    click(p, QStringLiteral("level1")); // Save takes the focus only when it is open
    // Enter on maximum6 lands on saveMatch only because ticking level1 enabled it.
    enter(p, QStringLiteral("maximum6"), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("saveMatch"));
}

void TestEntryPanels::matchWithoutLevelRefused()
{
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("enterNewMatch"));
    const QString key = box(p, QStringLiteral("matchCode"))->text();
    enter(p, QStringLiteral("title"), QStringLiteral("No Levels"));
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("individualsOnly"));
    // Ticking and unticking a level is what enables Save without one.
    click(p, QStringLiteral("level2"));
    click(p, QStringLiteral("level2"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{MatchesPanel::noLevelMessage()});
    QCOMPARE(f.env.dialogs.beeps, 1);
    // The refused save writes nothing, though the record exists: title, events and participant
    // type stay empty.
    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QString());
    QCOMPARE(f.field(core::Matc, key, MatcField::eventUsed(1)), QString());
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), QString());
    // What was typed stays for the next Save.
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("No Levels"));
    // A level without an event is refused as well.
    click(p, QStringLiteral("event01"));
    // Unticking 01 and ticking level2 gives a level with no event: noEventMessage and a second
    // beep.
    click(p, QStringLiteral("level2"));
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.env.dialogs.texts(), (QStringList{MatchesPanel::noLevelMessage(), MatchesPanel::noEventMessage()}));
    QCOMPARE(f.env.dialogs.beeps, 2);
    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QString());
    click(p, QStringLiteral("event01"));
    // With a level and an event the save goes through with no new dialog, storing individualsOnly
    // as "2".
    click(p, QStringLiteral("saveMatch"));
    QCOMPARE(f.env.dialogs.shown.size(), 2);
    QCOMPARE(f.field(core::Matc, key, MatcField::Title), QStringLiteral("No Levels"));
    QCOMPARE(f.field(core::Matc, key, MatcField::levelUsed(2)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Matc, key, MatcField::eventUsed(1)), QStringLiteral("1"));
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), QStringLiteral("2"));
}

void TestEntryPanels::participantTypeKeptFromLastShown_data()
{
    // saved is the ParticipantType the new match should store.
    QTest::addColumn<int>("storedType"); // of the match selected before; 0: none selected
    QTest::addColumn<QString>("saved");
    QTest::newRow("right after opening") << 0 << QStringLiteral("0");
    QTest::newRow("teams shown last") << 1 << QStringLiteral("1");
    QTest::newRow("individuals shown last") << 2 << QStringLiteral("2");
}

void TestEntryPanels::participantTypeKeptFromLastShown()
{
    QFETCH(int, storedType);
    QFETCH(QString, saved);
    Fixture f;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    // A match of storedType is listed and selected first; the new match shows neither radio
    // checked, yet stores the type last shown, or 0 if none was.
    if (storedType) {
        f.storeMatch(otherMatch, storedType);
        click(p, QStringLiteral("listMatches"));
        QVERIFY(clickLine(list(p, "matchList"), otherMatch));
    }
    click(p, QStringLiteral("enterNewMatch"));
    QVERIFY(!child<QRadioButton>(p, QStringLiteral("teamsAndIndividuals"))->isChecked());
    QVERIFY(!child<QRadioButton>(p, QStringLiteral("individualsOnly"))->isChecked());
    const QString key = box(p, QStringLiteral("matchCode"))->text();
    click(p, QStringLiteral("event01"));
    click(p, QStringLiteral("level1"));
    click(p, QStringLiteral("saveMatch"));
    QVERIFY(f.env.dialogs.shown.isEmpty());
    QCOMPARE(f.field(core::Matc, key, MatcField::ParticipantType), saved);
    QCOMPARE(f.field(core::Matc, otherMatch, MatcField::ParticipantType),
             storedType ? QString::number(storedType) : QStringLiteral("<none>"));
}

void TestEntryPanels::selectingLoadsTheMatch()
{
    Fixture f;
    f.storeMatch(matchKey);
    // FindRecord comes first so the WriteField calls go to this match's record; minimum(1) is
    // written with a leading space.
    f.data.FindRecord(core::Matc, matchKey);
    f.data.WriteField(core::Matc, MatcField::Date, QStringLiteral("5/2/2027"));
    f.data.WriteField(core::Matc, MatcField::minimum(1), QStringLiteral(" 7"));
    // One Sstt record under the match key; the menus checked below then allow team types and
    // filling teams but not contestant entry.
    f.add(core::Sstt, matchKey + QStringLiteral("100001"));
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    QSignalSpy changed(panel.get(), &MatchesPanel::matchChanged);
    // Delete is disabled until a match is selected.
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    click(p, QStringLiteral("listMatches"));
    QVERIFY(clickLine(list(p, "matchList"), matchKey));
    // Selecting from the list loads the match into every field and makes it current, emitting
    // matchChanged once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.match.key, matchKey);
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QStringLiteral("Spring Shoot"));
    QCOMPARE(box(p, QStringLiteral("date"))->text(), QStringLiteral("5/2/2027"));
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event01"))->isChecked());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("event02"))->isChecked());
    QVERIFY(child<QCheckBox>(p, QStringLiteral("level3"))->isChecked());
    QVERIFY(!child<QCheckBox>(p, QStringLiteral("level2"))->isChecked());
    QVERIFY(child<QRadioButton>(p, QStringLiteral("useAge"))->isChecked());
    QVERIFY(child<QRadioButton>(p, QStringLiteral("teamsAndIndividuals"))->isChecked());
    QCOMPARE(box(p, QStringLiteral("minimum1"))->text(), QStringLiteral(" 7")); // as typed
    QCOMPARE(box(p, QStringLiteral("maximum3"))->text(), QStringLiteral("19"));
    QVERIFY(child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    QVERIFY(child<QPushButton>(p, QStringLiteral("setDefaults"))->isEnabled());
    const MatchMenus menus = MenusFor(f.match.participantType, ReadMatchPresence(f.data, f.match.key));
    QVERIFY(menus.defineTeamTypes && menus.fillTeams && !menus.contestantEntry);

    // A level ticked is stored at once, in the match and in the current one.
    click(p, QStringLiteral("level2"));
    QCOMPARE(f.field(core::Matc, matchKey, MatcField::levelUsed(2)), QStringLiteral("1"));
    QVERIFY(f.match.levels[2]);

    // Listing empties the panel; nothing can be saved into the match no longer shown.
    click(p, QStringLiteral("listMatches"));
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QString());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    click(p, QStringLiteral("level4"));
    QCOMPARE(f.field(core::Matc, matchKey, MatcField::levelUsed(4)), QString());
    QCOMPARE(f.match.key, matchKey);
}

void TestEntryPanels::hundredthMatchOfADayRefused()
{
    Fixture f;
    {
        core::DataMaster::Batch batch(f.data);
        // Fills serials 01 to MaxMatchesPerDay for today; arg pads n to two digits with zeros.
        for (int n = 1; n <= MaxMatchesPerDay; ++n)
            f.add(core::Matc, today + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    // A current match is set to check that a refused new match leaves it in place.
    f.match.key = matchKey;
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("enterNewMatch"));
    // No serial is free, so MatchesFullMessage is shown, no record is added and the code box stays
    // empty.
    QCOMPARE(f.env.dialogs.texts(), QStringList{MatchesFullMessage()});
    QCOMPARE(f.data.RecordCount(core::Matc), MaxMatchesPerDay);
    QCOMPARE(box(p, QStringLiteral("matchCode"))->text(), QString());
    QCOMPARE(f.match.key, matchKey);
}

void TestEntryPanels::deleteMatchRemovesOnlyItsRecords_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("No") << false;
}

void TestEntryPanels::deleteMatchRemovesOnlyItsRecords()
{
    QFETCH(bool, confirmed);
    Fixture f;
    // Keys of tables not tied to a match, which must stay whatever the answer.
    const QStringList shared = {QStringLiteral("Even:01,02,45"), QStringLiteral("Grou:ABC"),
                                QStringLiteral("Gids:ABC0001,ABC0002"),
                                QStringLiteral("Smid:ADA0001,ADA0002,ADA0003")};
    // Both matches get one record in each match-keyed table, so each table's removal is checked
    // separately.
    for (const QString& m : {matchKey, otherMatch}) {
        f.storeMatch(m);
        f.add(core::Sstt, m + QStringLiteral("100001"));
        f.add(core::Sstm, m + QStringLiteral("100001ADA"));
        f.add(core::Memb, m + QStringLiteral("1001"));
        f.add(core::Tran, m + QStringLiteral("ADA0002"), {{TranField::ContestId, "1001"}});
        f.add(core::Ssaw, m + QStringLiteral("101"));
        f.add(core::Sscs, m + QStringLiteral("011001"));
    }
    // Lists each table as "Name:key,key" in a fixed order, so one comparison covers the whole
    // store.
    const auto tables = [&f] {
        QStringList all;
        for (auto [table, name] : {std::pair{core::Even, "Even"}, std::pair{core::Matc, "Matc"}, std::pair{core::Memb, "Memb"},
                                   std::pair{core::Tran, "Tran"}, std::pair{core::Sstt, "Sstt"}, std::pair{core::Sstm, "Sstm"},
                                   std::pair{core::Ssaw, "Ssaw"}, std::pair{core::Sscs, "Sscs"}, std::pair{core::Grou, "Grou"},
                                   std::pair{core::Gids, "Gids"}, std::pair{core::Smid, "Smid"}})
            all << QString::fromLatin1(name) + QLatin1Char(':') + f.keys(table).join(QLatin1Char(','));
        return all;
    };
    const QStringList before = tables();
    auto panel = shown<MatchesPanel>(f);
    QWidget* p = panel.get();
    click(p, QStringLiteral("listMatches"));
    QVERIFY(clickLine(list(p, "matchList"), matchKey));
    QSignalSpy changed(panel.get(), &MatchesPanel::matchChanged);
    if (!confirmed)
        f.env.dialogs.answer(Dialogs::No);
    click(p, QStringLiteral("deleteMatch"));
    QCOMPARE(f.env.dialogs.texts(), QStringList{MatchesPanel::deleteQuestion()});

    QStringList expected = before;
    if (confirmed) {
        expected.clear();
        for (const QString& line : before) {
            // mid(5) cuts the four-letter name and colon. SkipEmptyParts keeps an empty table from
            // giving one empty key, and keys of matchKey are dropped.
            QStringList keys = line.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts);
            keys.removeIf([](const QString& k) { return k.startsWith(matchKey); });
            expected << line.left(5) + keys.join(QLatin1Char(','));
        }
    }
    QCOMPARE(tables(), expected);
    for (const QString& line : shared)
        QVERIFY2(tables().contains(line), qPrintable(line));
    // A confirmed delete clears the current match and emits matchChanged once. Either way the
    // panel is emptied with Save and Delete disabled, and the list keeps one or both matches.
    QCOMPARE(f.match.key, confirmed ? QString() : matchKey);
    QCOMPARE(changed.count(), confirmed ? 1 : 0);
    QVERIFY(!child<QPushButton>(p, QStringLiteral("deleteMatch"))->isEnabled());
    QVERIFY(!child<QPushButton>(p, QStringLiteral("saveMatch"))->isEnabled());
    QCOMPARE(box(p, QStringLiteral("title"))->text(), QString());
    QCOMPARE(list(p, "matchList")->count(), confirmed ? 1 : 2);
}

QTEST_MAIN(TestEntryPanels)
#include "tst_entrypanels.moc"
