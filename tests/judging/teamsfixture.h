/*
 * Builds a started contest with county and person records in the program's data, opens the Teams
 * panel on it and gives its tests short ways to reach the panel's widgets by object name and to
 * read the stored Team and Scor records. The constructor writes every record before ReadContest
 * runs and before the panel is made, so the panel is built on the complete data. Scripted dialogs
 * are cleared last, so a test counts only the dialogs it causes. Tests then act on the panel and
 * check the same DataMaster the fixture filled.
 */
#pragma once

// The Teams screen on a started contest, shared by the tests of its entry record and of its members.

#include "core/datamaster.h"
#include "core/program.h"
#include "judging/contest.h"
#include "judging/fields.h"
#include "judging/ui/teamspanel.h"
#include "panelkit.h"
#include "testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace judging;
using platform::Dialogs;
using namespace kit;

namespace teamstest {

inline const QString contestKey = QStringLiteral("LS121026");

// Members are built in the order declared: env, then paths from env, the program from paths and
// data from the program, so moving one above what it uses would read an unbuilt member.
struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();
    SelectedContest contest;
    std::unique_ptr<TeamsPanel> panel;

    // `support` only sets program.supportDataPresent; the contest record gets UseSupportData "1"
    // either way, so a test can turn the program flag off while the contest still asks for support
    // data.
    explicit Fixture(bool support = true)
    {
        program.RunStartupSequence();
        add(core::Cont, contestKey,
            {{ContField::Title, "District Livestock"}, {ContField::MaxMembers, "4"}, {ContField::ScoresSaved, "3"},
             {ContField::levelCount(1), "3"}, {ContField::levelCount(2), "2"}, {ContField::levelCount(3), "2"},
             {ContField::levelCount(4), "2"}, {ContField::levelCount(7), "9"}, {ContField::AssignedGroups, "4"},
             {ContField::UseSupportData, "1"}});
        add(core::Scou, QStringLiteral("ADA"), {{1, "Adams"}});
        add(core::Scou, QStringLiteral("BUF"), {{1, "Buffalo"}});
        add(core::Smid, QStringLiteral("ADA0001"), {{1, "Carver"}, {2, "Lena"}, {3, "M"}, {4, "14"}});
        add(core::Smid, QStringLiteral("ADA0002"), {{1, "Olsen"}, {2, "Mara"}, {3, "J"}, {4, "9"}});
        add(core::Smid, QStringLiteral("ADA0003"), {{1, "Carver"}, {2, "Ben"}, {4, "11"}});
        add(core::Smid, QStringLiteral("BUF0001"), {{1, "Abbott"}, {2, "Zed"}, {4, "12"}});
        add(core::Slid, QStringLiteral("ADA0001"), {{1, "Brandt"}, {2, "Karl"}, {3, "T"}});
        program.supportDataPresent = support;
        ReadContest(data, contestKey, contest);
        contest.key = contestKey;
        contest.selected = true;
        panel = std::make_unique<TeamsPanel>(program, contest);
        // qFatal ends the whole test run here, since no test can go on with a panel that was not
        // shown and active.
        if (!showActive(panel.get()))
            qFatal("panel not active");
        env.dialogs.clear();
    }
    // WriteField takes no key and relies on AddRecord leaving the new record current, so every
    // field in the list lands on that record.
    void add(int table, const QString& key, std::initializer_list<std::pair<int, QString>> fields = {})
    {
        data.AddRecord(table, key);
        for (const auto& [f, value] : fields)
            data.WriteField(table, f, value);
    }
    QString field(const QString& key, int f)
    {
        return data.FindRecord(core::Team, key) ? data.ReadField(core::Team, f) : QStringLiteral("<none>");
    }
    QWidget* p() { return panel.get(); }
    QLineEdit* name(int k) { return box(p(), QStringLiteral("memberName%1").arg(k)); }
    QLineEdit* group(int k) { return box(p(), QStringLiteral("memberGroup%1").arg(k)); }
    QRadioButton* levelButton(int k, int l)
    {
        return child<QRadioButton>(p(), QStringLiteral("memberLevel%1_%2").arg(k).arg(l));
    }
    QListWidget* right() { return child<QListWidget>(p(), QStringLiteral("rightList")); }
    QListWidget* possible() { return child<QListWidget>(p(), QStringLiteral("possibleMembers")); }
    QPushButton* button(const char* n) { return child<QPushButton>(p(), QString::fromLatin1(n)); }
    void chooseLevel(int level) { click(p(), QStringLiteral("level%1").arg(level)); }
    // A level, a typed entry number and a county from the list.
    void startEntry(int level, const QString& number, const QString& county = QStringLiteral("ADA"))
    {
        chooseLevel(level);
        enter(p(), QStringLiteral("entryNumber"), number);

        // An empty county skips the list click. A county that is not found stops the run, printing
        // the right list's lines joined by "|" and the current teamKey text, so the failure shows
        // what the panel offered instead.
        if (!county.isEmpty() && !clickLine(right(), county))
            qFatal("no county %s in %s (%s)", qPrintable(county), qPrintable(items(right()).join(QLatin1Char('|'))), qPrintable(box(p(), QStringLiteral("teamKey"))->text()));
    }
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Every Scor key, in the order BeginScan and GetNextRec walk them.
    QStringList scores()
    {
        QStringList all;
        data.BeginScan(core::Scor);
        while (data.GetNextRec(core::Scor))
            all << data.CurrentKey(core::Scor);
        return all;
    }
};

} // namespace teamstest
