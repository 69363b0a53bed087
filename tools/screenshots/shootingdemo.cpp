// A shooting sports data set made through the program's own key generators, and the shooting
// screens opened on it. The counties and 4-H members come from the judging demo.
#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "shooting/awards.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"
#include "shooting/rules.h"
#include "shooting/reports/listreports.h"
#include "shooting/scoring.h"
#include "shooting/teams.h"
#include "shooting/ui/addmemberpanel.h"
#include "shooting/ui/awardspanel.h"
#include "shooting/ui/countyselectionpanel.h"
#include "shooting/ui/countyentrypanel.h"
#include "shooting/ui/eventspanel.h"
#include "shooting/ui/groupentrypanel.h"
#include "shooting/ui/groupspanel.h"
#include "shooting/ui/fillteampanel.h"
#include "shooting/ui/matchespanel.h"
#include "shooting/ui/resultspanel.h"
#include "shooting/ui/scoringpanel.h"
#include "shooting/ui/shootingwindow.h"
#include "shooting/ui/teamtypespanel.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <initializer_list>

using namespace shooting;

namespace {

// Writes one event record keyed by its code. Score names are numbered from 1 in the order given:
// ++n gives 1 for the first name, so Air Rifle gets Prone as score 1 and Kneeling as score 3.
void addEvent(core::DataMaster& data, const char* code, const char* name, int members, int considered, bool xs,
              std::initializer_list<const char*> scoreNames, int maximum)
{
    data.AddRecord(core::Even, QString::fromLatin1(code));
    data.WriteField(core::Even, EvenField::Name, QString::fromLatin1(name));
    data.WriteFieldInt(core::Even, EvenField::MaxTeamMembers, members);
    data.WriteFieldInt(core::Even, EvenField::ScoresConsidered, considered);
    data.WriteFieldInt(core::Even, EvenField::CountsXs, xs ? 1 : 0);
    int n = 0;
    for (const char* scoreName : scoreNames)
        data.WriteField(core::Even, EvenField::scoreName(++n), QString::fromLatin1(scoreName));
    data.WriteFieldInt(core::Even, EvenField::MaxTotalScore, maximum);
}

// A group member under the key the groups screen would give it.
QString addGroupMember(core::DataMaster& data, const QString& group, const char* last, const char* first, int age,
                       int level)
{
    // The key is taken from the group's next serial. AdvanceGroupSerial is called only after the
    // record is written, so the next call for the same group gets a new key.
    const QString key = *NewGroupMemberKey(data, group);
    data.AddRecord(core::Gids, key);
    data.WriteField(core::Gids, GidsField::LastName, QString::fromLatin1(last));
    data.WriteField(core::Gids, GidsField::FirstName, QString::fromLatin1(first));
    data.WriteFieldInt(core::Gids, GidsField::Age, age);
    data.WriteFieldInt(core::Gids, GidsField::Level, level);
    AdvanceGroupSerial(data, key);
    return key;
}

// An entrant as the entry screens save one: its contest ID from the match's translation or the
// level's next, then its name, county or group, age and events.
void enter(core::DataMaster& data, const QString& match, const QString& memberKey, int level, const QString& name,
           const QString& source, const QString& age, std::initializer_list<int> events)
{
    // AssignContestId yields the entrant's contest ID. FindRecord then makes the entrant record
    // under the match and that ID current, so the fields written below go to that record.
    const QString id = *AssignContestId(data, match, memberKey, level);
    data.FindRecord(core::Memb, EntrantKey(match, id));
    data.WriteField(core::Memb, MembField::Name, name);
    data.WriteField(core::Memb, MembField::CountyOrGroup, source);
    data.WriteField(core::Memb, MembField::Age, age);
    // Each registered event is stored in the field for that event, with the event code as its
    // value.
    for (int code : events)
        data.WriteFieldInt(core::Memb, MembField::eventRegistered(code), code);
}

QString addRecords(core::DataMaster& data)
{
    // The arguments are team size, number of scores counted, whether Xs count, the score names and
    // the highest total. Air Rifle has 3 scores and a highest total of 300; the team holds up to 4
    // members, and 3 scores are counted.
    addEvent(data, "01", "Air Rifle", 4, 3, true, {"Prone", "Standing", "Kneeling"}, 300);
    addEvent(data, "02", ".22 Rifle", 4, 3, true, {"Prone", "Sitting", "Standing", "Kneeling"}, 400);
    addEvent(data, "03", "Archery - Compound", 3, 3, false,
             {"End 1", "End 2", "End 3", "End 4", "End 5", "End 6", "End 7", "End 8", "End 9", "End 10"}, 300);
    addEvent(data, "05", "Shotgun - Trap", 5, 4, false, {"Round 1", "Round 2"}, 50);

    // Both groups start their member serial at 1, before any member is added to them.
    data.AddRecord(core::Grou, QStringLiteral("FFA"));
    data.WriteField(core::Grou, GrouField::Name, QStringLiteral("Custer FFA Chapter"));
    data.WriteFieldInt(core::Grou, GrouField::NextMemberSerial, 1);
    data.AddRecord(core::Grou, QStringLiteral("SCT"));
    data.WriteField(core::Grou, GrouField::Name, QStringLiteral("Scout Troop 12"));
    data.WriteFieldInt(core::Grou, GrouField::NextMemberSerial, 1);
    const QString hale = addGroupMember(data, QStringLiteral("FFA"), "Hale", "Jordan", 16, 3);
    addGroupMember(data, QStringLiteral("FFA"), "Ostrander", "Lee", 14, 2);
    const QString quill = addGroupMember(data, QStringLiteral("FFA"), "Quill", "Avery", 17, 3);
    addGroupMember(data, QStringLiteral("SCT"), "Pruitt", "Sam", 12, 1);

    // A 4-H member added by hand gets the county's next number.
    const QString added = *NewCountyMemberKey(data, QStringLiteral("BUF"));
    data.AddRecord(core::Smid, added);
    data.WriteField(core::Smid, core::SmidField::LastName, QStringLiteral("Tillman"));
    data.WriteField(core::Smid, core::SmidField::FirstName, QStringLiteral("Rosa"));
    data.WriteField(core::Smid, core::SmidField::Age, QStringLiteral("13"));

    // The match key is made from the pinned date, so it is the same on every run.
    const QString match = *NewMatchKey(data, platform::Clock::today());
    data.AddRecord(core::Matc, match);
    data.WriteField(core::Matc, MatcField::Title, QStringLiteral("District Shooting Sports Match"));
    data.WriteField(core::Matc, MatcField::Date, QStringLiteral("12/10/2026"));
    data.WriteField(core::Matc, MatcField::Location, QStringLiteral("County Range"));
    // Levels 1 to 3 are marked used and the others unused; likewise only events 01, 02 and 03 are
    // used below, so the trap event 05 is defined but not part of the match.
    for (int level = 1; level <= LevelCount; ++level)
        data.WriteFieldInt(core::Matc, MatcField::levelUsed(level), level <= 3 ? 1 : 0);
    for (int code : {1, 2, 3})
        data.WriteFieldInt(core::Matc, MatcField::eventUsed(code), code);
    data.WriteFieldInt(core::Matc, MatcField::UseAge, 1);
    // Each level gets the default minimum and maximum by age, which goes with UseAge being set
    // above.
    for (int level = 1; level <= LevelCount; ++level) {
        const auto [low, high] = AgeGradeDefault(true, level);
        data.WriteFieldInt(core::Matc, MatcField::minimum(level), low);
        data.WriteFieldInt(core::Matc, MatcField::maximum(level), high);
    }
    data.WriteFieldInt(core::Matc, MatcField::ParticipantType, TeamsAndIndividuals);

    // The team and score records below refer to entrants by contest ID, so all the entries are
    // made before them.
    enter(data, match, QStringLiteral("ADA0002"), 3, QStringLiteral("Olsen, Mara J"), QStringLiteral("ADA"),
          QStringLiteral("15"), {1, 2});
    enter(data, match, QStringLiteral("ADA0003"), 3, QStringLiteral("Carver, Ben T"), QStringLiteral("ADA"),
          QStringLiteral("16"), {1, 3});
    enter(data, match, QStringLiteral("ADA0005"), 2, QStringLiteral("Duval, Casey R"), QStringLiteral("ADA"),
          QStringLiteral("14"), {1});
    enter(data, match, added, 2, QStringLiteral("Tillman, Rosa"), QStringLiteral("BUF"), QStringLiteral("13"), {2, 3});
    enter(data, match, hale, 3, QStringLiteral("Hale, Jordan"), QStringLiteral("FFA"), QStringLiteral("16"), {1, 3});
    enter(data, match, quill, 3, QStringLiteral("Quill, Avery"), QStringLiteral("FFA"), QStringLiteral("17"), {1});

    // A senior air rifle team of Adams, filled as the team screen saves it.
    TeamType rifle;
    // The team type key is built from the match, level 3 and the next team type serial for that
    // level; the same prefix is used later to pick it in the team lists.
    rifle.key = TeamTypeKey(match, 3, NewTeamTypeSerial(data, match, 3)->toInt());
    rifle.name = QStringLiteral("Senior Air Rifle");
    rifle.events = {QStringLiteral("01")};
    rifle.levels = QStringLiteral("3");
    SaveTeamType(data, rifle);
    SaveTeam(data, match, TeamKey(rifle.key, QStringLiteral("ADA")), rifle.name, QStringLiteral("ADA"),
             {QStringLiteral("3001"), QStringLiteral("3002")});
    // The chapter's team ties Adams on 542; the X counts decide, and the report shows them.
    SaveTeam(data, match, TeamKey(rifle.key, QStringLiteral("FFA")), rifle.name, QStringLiteral("FFA"),
             {QStringLiteral("3003"), QStringLiteral("3004")});

    // Scores as the scoring screen stores them: as typed, X counts where the event counts them.
    const auto scores = [&](const char* event, const char* id, std::initializer_list<const char*> typed,
                            std::initializer_list<const char*> xs) {
        // The event is read back so StoreScores knows how it scores, including whether it counts
        // Xs.
        const ScoringEvent e = ReadScoringEvent(data, QString::fromLatin1(event));
        ScoreTexts s, x;
        int n = 0;
        // Typed scores fill the slots from index 0 in order; a list may not be longer than
        // ScoreTexts holds.
        for (const char* t : typed)
            s[std::size_t(n++)] = QString::fromLatin1(t);
        n = 0;
        for (const char* t : xs)
            x[std::size_t(n++)] = QString::fromLatin1(t);
        StoreScores(data, ScoreKey(match, e.code, QString::fromLatin1(id)), e, s, x);
    };
    scores("01", "3001", {"96", "88", "91"}, {"4", "1", "2"});
    scores("01", "3002", {"92", "85", "90"}, {"3", "0", "2"});
    // Entrant 2001 shoots air rifle outside the team: 89 + 80 + 84 = 253.
    scores("01", "2001", {"89", "80", "84"}, {"1", "0", "1"});
    scores("01", "3003", {"94", "83", "87"}, {"2", "1", "0"});
    scores("01", "3004", {"95", "90", "93"}, {"1", "0", "1"});
    // Only 3001 has .22 rifle scores, so that event has a single scored entrant.
    scores("02", "3001", {"95", "90", "86", "88"}, {"3", "2", "1", "1"});

    // A special award over both rifle events, as the awards screen saves it.
    SaveSpecialAward(data, match,
                     {QString(), QStringLiteral("High Overall Rifle"), {QStringLiteral("01"), QStringLiteral("02")},
                      QStringLiteral("23")});
    return match;
}

// Selects the first item of the named list whose text starts with start and emits itemClicked
// itself, because setCurrentRow does not emit that signal and the panels react to clicks. Returns
// false when the list is not found or no item matches; the callers ignore the result.
bool clickLine(QWidget* panel, const char* list, const QString& start)
{
    auto* l = panel->findChild<QListWidget*>(QString::fromLatin1(list));
    for (int i = 0; l && i < l->count(); ++i)
        if (l->item(i)->text().startsWith(start)) {
            l->setCurrentRow(i);
            emit l->itemClicked(l->item(i));
            return true;
        }
    return false;
}

void click(QWidget* panel, const char* button)
{
    // A button that is not found is silently skipped.
    if (auto* b = panel->findChild<QAbstractButton*>(QString::fromLatin1(button)))
        b->click();
}

} // namespace

void AddShootingDemo(core::Screens& screens)
{
    core::Program& program = screens.program();
    // The records exist before the window is touched, so the panels opened below list them.
    const QString match = addRecords(program.data());
    auto* window = qobject_cast<ShootingWindow*>(screens.window(core::ShootingScreen));
    if (!window)
        return;

    // The window's match is filled from the records, and matchChanged tells the window about it
    // before any panel is opened.
    ReadMatch(program.data(), match, window->match());
    window->matchChanged();

    // Each panel is opened and a line chosen in it, so the main tour later shows the panels with
    // something selected.
    window->eventsPanel()->open();
    clickLine(window->eventsPanel(), "eventList", QStringLiteral("01"));

    window->groupsPanel()->open();
    clickLine(window->groupsPanel(), "groupList", QStringLiteral("FFA"));

    window->addMemberPanel()->open();
    clickLine(window->addMemberPanel(), "countyList", QStringLiteral("BUF"));

    window->matchesPanel()->open();
    // The matches list is filled by the listMatches button, so it is pressed before the match is
    // looked for in it.
    click(window->matchesPanel(), "listMatches");
    clickLine(window->matchesPanel(), "matchList", match);

    window->countyEntryPanel()->open();
    // Level 3 is chosen before the county, so the county's level 3 entrants are listed.
    click(window->countyEntryPanel(), "level3");
    clickLine(window->countyEntryPanel(), "countyList", QStringLiteral("ADA"));

    window->groupEntryPanel()->open();
    click(window->groupEntryPanel(), "level3");
    clickLine(window->groupEntryPanel(), "groupList", QStringLiteral("FFA"));

    window->teamTypesPanel()->open();
    clickLine(window->teamTypesPanel(), "teamTypeList", TeamTypePrefix(match, 3));

    window->fillTeamPanel()->open();
    clickLine(window->fillTeamPanel(), "teamTypeList", TeamTypePrefix(match, 3));
    click(window->fillTeamPanel(), "counties");
    clickLine(window->fillTeamPanel(), "sourceList", QStringLiteral("ADA"));

    window->scoringPanel()->open();
    clickLine(window->scoringPanel(), "eventList", QStringLiteral("01"));
    clickLine(window->scoringPanel(), "contestantList", QStringLiteral("3001"));

    // Opening the awards screen makes the automatic awards anew.
    window->awardsPanel()->open();
    clickLine(window->awardsPanel(), "specialList", AwardKey(match, SpecialAward, 1));

    window->resultsPanel()->open();
    // Award type 1 is chosen and listed, then all awards and all events are marked before the
    // publish results button.
    click(window->resultsPanel(), "type1");
    click(window->resultsPanel(), "listAwards");
    click(window->resultsPanel(), "awardsAll");
    click(window->resultsPanel(), "eventsAll");
    click(window->resultsPanel(), "publishResults");

    // The county selection panel is opened for the contestant event report with every county
    // marked.
    window->countySelectionPanel()->open(ContestantEventReport);
    click(window->countySelectionPanel(), "all");
}

// The first page of each shooting report, written by the screens' print and process buttons and
// rendered to PNG.
void saveShootingReportPages(core::Screens& screens, const QString& dir, QTextStream& out)
{
    auto* window = qobject_cast<ShootingWindow*>(screens.window(core::ShootingScreen));
    if (!window)
        return;
    // Renders the first page of a report file, given as a DOS path, to
    // DIR/shooting-report-NAME.png.
    const auto page = [&](const char* file, const QString& name) {
        const QString pdf = platform::Drives::resolve(QString::fromLatin1(file));
        const QString png = dir + QStringLiteral("/shooting-report-") + name;
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                       pdf, png});
        out << png << ".png\n";
    };
    // Several buttons write the same file, so each report is rendered right after its button,
    // before the next one replaces it; ECL.pdf, for example, is rendered three times under three
    // names.
    const char* const sheet = "C:\\hwk\\Marvolen\\TTL.pdf";
    const char* const eventList = "C:\\hwk\\Marvolen\\ECL.pdf";
    ScoringPanel* scoring = window->scoringPanel();
    click(scoring, "printHardCopy");
    page(sheet, QStringLiteral("TTL"));
    click(scoring, "printListWithScores");
    page(eventList, QStringLiteral("ECL"));
    click(scoring, "printListWithoutScores");
    page(eventList, QStringLiteral("ECL-without-scores"));

    ResultsPanel* results = window->resultsPanel();
    const std::pair<const char*, const char*> awards[] = {{"type1", "C:\\hwk\\Marvolen\\IAR.pdf"},
                                                          {"type2", "C:\\hwk\\Marvolen\\TAR.pdf"},
                                                          {"type3", "C:\\hwk\\Marvolen\\SAR.pdf"}};
    // For each award type, the type is chosen, its awards listed and all marked, then processed,
    // which writes that type's PDF.
    for (const auto& [type, file] : awards) {
        click(results, type);
        click(results, "listAwards");
        click(results, "awardsAll");
        click(results, "processAwards");
        // The picture name is the file's base name: "C:\hwk\Marvolen\IAR.pdf" with backslashes
        // turned to slashes gives "IAR".
        page(file, QFileInfo(QString::fromLatin1(file).replace(QLatin1Char('\\'), QLatin1Char('/'))).baseName());
    }
    click(results, "eventsAll");
    click(results, "missingScores");
    page(eventList, QStringLiteral("ECL-missing-scores"));

    // The team type list is printed straight through the report function, not through a button,
    // and goes to the same TTL sheet file.
    PrintTeamTypeList(screens.program().data(), window->match());
    page(sheet, QStringLiteral("TTL-team-types"));
    // Both list reports go through the county selection panel with every county marked, and each
    // writes the TTL sheet that is rendered after it.
    for (ListReport report : {ContestantEventReport, TeamInformationReport}) {
        window->countySelectionPanel()->open(report);
        click(window->countySelectionPanel(), "all");
        click(window->countySelectionPanel(), "processReport");
        page(sheet, report == ContestantEventReport ? QStringLiteral("TTL-contestant-events")
                                                    : QStringLiteral("TTL-team-information"));
    }
}
