/*
 * Builds a shooting installation with three events, two counties, three county people and a group
 * of two members, then drives the match entry panels through their named widgets. shown builds a
 * panel over the fixture's program and match, opens it and stops the run if it cannot be shown
 * active, so the other helpers can assume a live panel. The list helpers find list widgets by
 * object name and pick lines by their text; the member and contest ID lists are read side by side,
 * row for row. Each setup step ends by clearing the recorded dialogs, so checks see only what the
 * test itself causes.
 */
#pragma once

// The match and entrant screens on a started shooting installation, and the helpers that drive them.

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "panelkit.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shooting/ui/countyentrypanel.h"
#include "shooting/ui/groupentrypanel.h"
#include "shooting/ui/matchespanel.h"
#include "shootingfixture.h"
#include "testenv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using namespace shooting;
using platform::Dialogs;
using namespace kit;

namespace entrytest {

// The pinned clock's day gives the new match keys.
inline const QString today = QStringLiteral("SS121026");
// Fixed keys for matches written straight into the tables, apart from the today prefix that newly
// created matches get.
inline const QString matchKey = QStringLiteral("SS12012601");
inline const QString otherMatch = QStringLiteral("SS12012602");

struct Fixture : shootingtest::ShootingFixture
{
    // support only sets what the program reports about support data; the records below are written
    // either way.
    explicit Fixture(bool support = true)
    {
        program.supportDataPresent = support;
        add(core::Even, QStringLiteral("01"), {{EvenField::Name, "Air Rifle"}});
        add(core::Even, QStringLiteral("02"), {{EvenField::Name, "Air Pistol"}});
        add(core::Even, QStringLiteral("45"), {{EvenField::Name, "Trap"}});
        add(core::Scou, QStringLiteral("ADA"), {{core::ScouField::Name, "Adams"}});
        add(core::Scou, QStringLiteral("BUF"), {{core::ScouField::Name, "Buffalo"}});
        // After the key come last name, first name, middle initial, age and grade; an empty string
        // is written as an empty field, as for ADA0003.
        person(QStringLiteral("ADA0001"), "Carver", "Lena", "M", "14", "8");
        person(QStringLiteral("ADA0002"), "Olsen", "Mara", "J", "9", "4");
        person(QStringLiteral("ADA0003"), "Young", "Ben", "", "30", "");
        // NextMemberSerial is "3" while the group has members 0001 and 0002.
        add(core::Grou, QStringLiteral("ABC"), {{GrouField::Name, "Archers"}, {GrouField::NextMemberSerial, "3"}});
        add(core::Gids, QStringLiteral("ABC0001"),
            {{GidsField::LastName, "Hill"}, {GidsField::FirstName, "Tom"}, {GidsField::Age, "12"},
             {GidsField::Grade, "6"}, {GidsField::Level, "1"}});
        add(core::Gids, QStringLiteral("ABC0002"),
            {{GidsField::LastName, "Dunn"}, {GidsField::FirstName, "Amy"}, {GidsField::MiddleInitial, "R"},
             {GidsField::Age, "16"}, {GidsField::Grade, "10"}, {GidsField::Level, "3"}});
        // Dialogs any of the writes above may have raised are dropped, so each test counts from
        // none.
        env.dialogs.clear();
    }
    void person(const QString& key, const char* last, const char* first, const char* initial, const char* age,
                const char* grade)
    {
        add(core::Smid, key,
            {{core::SmidField::LastName, last}, {core::SmidField::FirstName, first},
             {core::SmidField::MiddleInitial, initial}, {core::SmidField::Age, age}, {core::SmidField::Grade, grade}});
    }
    // A stored match: Junior and Senior by age, events 01 and 02, teams.
    void storeMatch(const QString& key, int type = TeamsAndIndividuals)
    {
        // With UseAge set, level 1 spans ages 7 to 12 and level 3 ages 13 to 19; events 1 and 2
        // are marked "1" and "2".
        add(core::Matc, key,
            {{MatcField::Title, "Spring Shoot"}, {MatcField::levelUsed(1), "1"}, {MatcField::levelUsed(3), "1"},
             {MatcField::eventUsed(1), "1"}, {MatcField::eventUsed(2), "2"}, {MatcField::UseAge, "1"},
             {MatcField::minimum(1), "7"}, {MatcField::maximum(1), "12"}, {MatcField::minimum(3), "13"},
             {MatcField::maximum(3), "19"}, {MatcField::ParticipantType, QString::number(type)}});
    }
    void selectStoredMatch(const QString& key = matchKey)
    {
        // The match is written first and then read into match, so a panel built by shown
        // afterwards sees the stored values.
        storeMatch(key);
        ReadMatch(data, key, match);
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
    bool has(int table, const QString& key) { return data.FindRecord(table, key); }
    QStringList keys(int table)
    {
        QStringList all;
        // An empty prefix lists every record of the table; only the keys are kept, in the order
        // ReadFieldByPrefix gives them.
        for (const auto& [key, unused] : data.ReadFieldByPrefix(table, QString(), 0))
            all << key;
        return all;
    }
};

template <typename P>
inline std::unique_ptr<P> shown(Fixture& f)
{
    // The panel is built over the fixture's program and match, so a match selected before shown is
    // the one the panel works on.
    auto panel = std::make_unique<P>(f.program, f.match);
    panel->open();
    // qFatal ends the whole test run, not just the case, when the panel cannot be shown active.
    if (!showActive(panel.get()))
        qFatal("panel not active");
    // Dialogs raised while opening are dropped, so checks count only those from later clicks.
    f.env.dialogs.clear();
    return panel;
}

inline QListWidget* list(QWidget* p, const char* name)
{
    return child<QListWidget>(p, QString::fromLatin1(name));
}

inline QStringList selectedEvents(QWidget* p)
{
    QStringList all;
    // The first two characters of each selected line are taken as its event code; sorting makes
    // the result independent of selection order.
    for (QListWidgetItem* item : list(p, "eventList")->selectedItems())
        all << item->text().left(2);
    all.sort();
    return all;
}

// A level, then a county or group from the list, members listed without the level test.
inline void chooseSource(QWidget* p, int level, const QString& code, bool skipTest = true)
{
    // The level button's object name is "level" plus its number, e.g. "level3".
    click(p, QStringLiteral("level%1").arg(level));
    // A county panel lists its sources in countyList; any other panel is taken to use groupList.
    const char* sources = qobject_cast<CountyEntryPanel*>(p) ? "countyList" : "groupList";
    if (!clickLine(list(p, sources), code))
        qFatal("no line %s", qPrintable(code));
    // Pass false to keep the level test for the chosen source.
    if (skipTest)
        click(p, QStringLiteral("skipLevelTest"));
}

inline void selectEvent(QWidget* p, const QString& code)
{
    if (!clickLine(list(p, "eventList"), code))
        qFatal("no event %s", qPrintable(code));
}

// The contest ID shown beside a member.
inline QString idBeside(QWidget* p, const QString& memberKey)
{
    // Member lines start with the member key and line up row for row with contestIdList, so the
    // same index gives the member's contest ID.
    QListWidget* members = list(p, "memberList");
    for (int i = 0; i < members->count(); ++i)
        if (members->item(i)->text().startsWith(memberKey))
            return list(p, "contestIdList")->item(i)->text();
    // A member not in the list gives "<not listed>" instead of failing, so a test can check for
    // absence.
    return QStringLiteral("<not listed>");
}

inline void clickIdBeside(QWidget* p, const QString& memberKey)
{
    QListWidget* members = list(p, "memberList");
    for (int i = 0; i < members->count(); ++i)
        if (members->item(i)->text().startsWith(memberKey)) {
            // Clicks the contest ID at the member's row; a member not found stops the run with
            // qFatal below.
            clickLine(list(p, "contestIdList"), i);
            return;
        }
    qFatal("no member %s", qPrintable(memberKey));
}

} // namespace entrytest
