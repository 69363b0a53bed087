/*
 * Fills the program's data with a demo livestock judging contest, LS121026, and then walks the
 * judging window's panels into a state worth photographing. addRecords writes the plain lookup
 * records (types, contests, counties, members) through put. It writes entries, classes, officials,
 * scores and awards through the same judging functions the screens use, so every stored score is
 * one the scoring rules produced. The score helper reads its class back, so the classes must be
 * written before their scores. AddJudgingDemo then opens each panel in turn and presses its
 * buttons and list lines by object name, with clickLine standing in for a mouse click on a list.
 */
#include "judgingdemo.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/screens.h"
#include "judging/fields.h"
#include "judging/awards.h"
#include "judging/classes.h"
#include "judging/entries.h"
#include "judging/identifiers.h"
#include "judging/keepcull.h"
#include "judging/identification.h"
#include "judging/questions.h"
#include "judging/scoring.h"
#include "judging/ui/awardspanel.h"
#include "judging/ui/classespanel.h"
#include "judging/ui/contestcodespanel.h"
#include "judging/ui/contestspanel.h"
#include "judging/ui/groupspanel.h"
#include "judging/ui/judgingwindow.h"
#include "judging/ui/manualscoringpanel.h"
#include "judging/ui/placinghistogrampanel.h"
#include "judging/ui/resultspanel.h"
#include "judging/ui/screenreviewpanel.h"
#include "judging/ui/teamprintpanel.h"
#include "judging/ui/teamspanel.h"

#include <QAbstractButton>
#include <QListWidget>

#include <initializer_list>
#include <utility>

using namespace judging;

namespace {

using Fields = std::initializer_list<std::pair<int, const char*>>;

// Adds the record first and then writes each field number and value pair, converting values from
// UTF-8. WriteField takes no key, so it is called right after AddRecord on the same table.
void put(core::DataMaster& data, int table, const QString& key, Fields fields)
{
    data.AddRecord(table, key);
    for (const auto& [field, value] : fields)
        data.WriteField(table, field, QString::fromUtf8(value));
}

void addRecords(core::DataMaster& data)
{
    put(data, core::Type, QStringLiteral("LS"), {{TypeField::Title, "Livestock Judging"}, {TypeField::userDefined(1), "4-H Youth"}});
    put(data, core::Type, QStringLiteral("ME"), {{TypeField::Title, "Meats Judging"}});
    put(data, core::Type, QStringLiteral("WL"), {{TypeField::Title, "Wool Judging"}});

    // Only LS121026 carries full settings; the other two contests just give the contest list more
    // lines. The panels and the later screenshot code all use this key.
    const QString contest = QStringLiteral("LS121026");
    put(data, core::Cont, QStringLiteral("LS091226"), {{ContField::Title, "Fall Livestock Clinic"}});
    put(data, core::Cont, contest,
        {{ContField::Title, "District Livestock Judging"}, {ContField::Date, "12/10/2026"},
         {ContField::Location, "Fairgrounds Arena"}, {ContField::MaxMembers, "4"}, {ContField::ScoresSaved, "3"},
         {ContField::levelCount(1), "6"}, {ContField::levelCount(2), "4"}, {ContField::levelCount(3), "4"},
         {ContField::levelCount(4), "10"}, {ContField::levelCount(5), "10"}, {ContField::levelCount(6), "10"},
         {ContField::levelCount(7), "2"}, {ContField::AssignedGroups, "4"}, {ContField::FullRandomGroups, "3"},
         {ContField::TeamRandomGroups, "4"}, {ContField::KeepCullAnimals, "8"},
         {ContField::CardClasses, "12"}, {ContField::UseSupportData, "1"}});
    put(data, core::Cont, QStringLiteral("ME121026"), {{ContField::Title, "Meats Judging Invitational"}});

    // Counties are keyed by their three-letter code in the Scou table, with the name as the only
    // field.
    const struct
    {
        const char* code;
        const char* name;
    } counties[] = {{"ADA", "Adams"}, {"BUF", "Buffalo"}, {"CUS", "Custer"}, {"HAL", "Hall"}, {"LIN", "Lincoln"}};
    for (const auto& c : counties)
        put(data, core::Scou, QString::fromLatin1(c.code), {{core::ScouField::Name, c.name}});
    // The ADA members Carver, Olsen, Reinholt and Whitfield are the same people named on team 101
    // below.
    const struct
    {
        const char* key;
        const char* last;
        const char* first;
        const char* initial;
        const char* age;
    } members[] = {{"ADA0002", "Olsen", "Mara", "J", "15"},  {"ADA0003", "Carver", "Ben", "T", "16"},
                   {"ADA0004", "Reinholt", "Sam", "A", "17"}, {"ADA0005", "Duval", "Casey", "R", "14"},
                   {"ADA0006", "Whitfield", "Ada", "L", "18"}, {"ADA0007", "Moreno", "Luis", "", "15"},
                   {"ADA0008", "Kessler", "Hanna", "M", "16"}, {"BUF0001", "Abbott", "Jo", "K", "17"},
                   {"BUF0002", "Lund", "Erik", "P", "15"}};
    for (const auto& m : members)
        put(data, core::Smid, QString::fromLatin1(m.key),
            {{core::SmidField::LastName, m.last},
             {core::SmidField::FirstName, m.first},
             {core::SmidField::MiddleInitial, m.initial},
             {core::SmidField::Age, m.age}});
    // Written by raw field numbers under the member key ADA0002; the values match the coach named
    // for team 101.
    put(data, core::Slid, QStringLiteral("ADA0002"), {{1, "Voss"}, {2, "Greta"}, {3, "E"}});

    // Entries, classes, scores and awards go through the functions the screens save with, and every
    // score comes from the placing score of its class, so the pictures show what the program computes.
    const auto team = [&](int level, const char* number, const char* county, const char* name, const char* coach,
                          std::initializer_list<const char*> names) {
        // Member slots are filled from index 1, so slot 0 stays empty and k ends as the member
        // count passed to WriteEntry. The group text takes a letter counted from 'A', the entry
        // number's last digit, a dash, the entry number and MemberLetter(k). For entry 101 and k =
        // 2 that is "B1-101" followed by MemberLetter(2).
        Entry entry;
        entry.entryNumber = QString::fromLatin1(number);
        entry.county = QString::fromLatin1(county);
        entry.teamName = QString::fromLatin1(name);
        entry.coach = QString::fromUtf8(coach);
        int k = 0;
        for (const char* n : names) {
            ++k;
            entry.names[k] = QString::fromUtf8(n);
            entry.levels[k] = DefaultMemberLevel(level);
            entry.groups[k] = QStringLiteral("%1%2-%3%4")
                                  .arg(QChar(char16_t('A' + k - 1)))
                                  .arg(entry.entryNumber.right(1), entry.entryNumber)
                                  .arg(MemberLetter(k));
        }
        WriteEntry(data, TeamKey(contest, LevelCode(level), entry.entryNumber), entry, k);
    };
    // The member counts here (4, 3, 3, 2, 2) must match the entries table further down, which
    // scores every member of every team in classes 1 to 4.
    team(1, "101", "ADA Adams", "Adams", "Voss, Greta E",
         {"Carver, Ben T", "Olsen, Mara J", "Reinholt, Sam A", "Whitfield, Ada L"});
    team(1, "102", "BUF Buffalo", "Buffalo", "Lund, Peter", {"Abbott, Jo K", "Lund, Erik P", "Marsh, Tilly"});
    team(1, "103", "+MC Multi-County", "Multi-County", "", {"Ferris, Nell", "Quade, Owen", "Price, Rae"});
    team(2, "201", "HAL Hall", "Hall", "Brook, Ann", {"Stone, Kit", "Lowe, Finn"});
    team(4, "401", "CUS Custer", "Custer", "", {"Yates, Dana", "Ritter, Cole"});

    const auto addClass = [&](int type, int number, const char* title, const char* points, const char* official,
                              Cuts cuts, int color) {
        // Cut values are stored only for a RegularClass; every other type gets three empty
        // strings, so the empty {} passed for those classes is never read.
        ClassDefinition def;
        def.type = type;
        def.number = ClassNumber(number);
        def.title = QString::fromLatin1(title);
        def.pointValue = QString::fromLatin1(points);
        def.official = QString::fromLatin1(official);
        for (int c = 0; c < 3; ++c)
            def.cuts[c] = type == RegularClass ? QString::number(cuts[c]) : QString();
        def.color = color;
        WriteClass(data, ClassKey(contest, def.number), def);
    };
    // Classes 1 and 2 are placing classes with officials "C" and "H"; classes 3 and 4 take numbers
    // and are scored by the same placing rule in the score helper.
    addClass(RegularClass, 1, "Market Steers", "50", "C", {2, 3, 1}, 2);
    addClass(RegularClass, 2, "Breeding Gilts", "50", "H", {4, 2, 5}, 0);
    addClass(ReasonsClass, 3, "Market Steer Reasons", "50", "", {}, 0);
    addClass(IdentificationClass, 4, "Feed Identification", "300", "", {}, 0);

    // A keep/cull and a questions class with their officials, saved through the checks of their
    // screens.
    addClass(KeepCullClass, 5, "Keep/Cull Ewes", "50", "", {}, 0);
    addClass(QuestionsClass, 6, "Market Hog Questions", "50", "", {}, 0);
    // Eight ewes are defined, with keeps on animals 2, 4, 6 and 7 and the points from values in
    // order, so animal 1 carries 6 points and animal 8 carries 2. The eight animals match the
    // contest's KeepCullAnimals value.
    KeepCullTable pens;
    const int values[] = {6, 15, 4, 12, 3, 12, 11, 2};
    for (int animal = 1; animal <= 8; ++animal) {
        auto& pen = pens[std::size_t(animal - 1)];
        pen.id = QStringLiteral("Ewe %1").arg(100 + animal);
        pen.keep = animal == 2 || animal == 4 || animal == 6 || animal == 7;
        pen.points = QString::number(values[animal - 1]);
    }
    // qFatal stops the program when the keep/cull check refuses the officials, so no screenshot is
    // ever taken of a half-built demo.
    if (SaveKeepCullOfficial(data, ClassKey(contest, ClassNumber(5)), pens, 8).outcome != KeepCullCheck::Accepted)
        qFatal("demo keep/cull officials refused");
    // Five question texts are stored, each with its official answer by index.
    QuestionEntries sheet;
    const char* questions[] = {"Which hog has the most muscle?", "Which hog is the leanest?",
                               "Is hog 3 sound on its feet?", "Which hog has the longest body?",
                               "Would you keep hog 1 for breeding?"};
    const int officialAnswers[] = {2, 1, 5, 4, 6};
    for (int q = 0; q < 5; ++q) {
        sheet.texts[std::size_t(q)] = QString::fromLatin1(questions[q]);
        sheet.answers[std::size_t(q)] = officialAnswers[q];
    }
    if (SaveOfficialQuestions(data, ClassKey(contest, ClassNumber(6)), sheet) != OfficialSave::Saved)
        qFatal("demo questions refused");
    // The officials are read back from the data, so the contestant scores below use the stored
    // form rather than the local sheet.
    const OfficialQuestions official = LoadOfficialQuestions(data, ClassKey(contest, ClassNumber(6)));
    // These are four members of team 101. 101a repeats the officials exactly in both classes. 101b
    // swaps animal 7 for 1 and differs on questions 2 and 5. 101c keeps the same four animals in
    // another order and misses question 1. 101d changes two animals and misses question 4.
    const struct
    {
        const char* contestant;
        const char* choices;
        std::array<int, 5> answers;
    } special[] = {{"101a", "2467", {2, 1, 5, 4, 6}}, {"101b", "2461", {2, 3, 5, 4, 5}},
                   {"101c", "7642", {1, 1, 6, 4, 6}}, {"101d", "2435", {2, 1, 5, 3, 6}}};
    for (const auto& c : special) {
        const QString who = QString::fromLatin1(c.contestant);
        const QString choices = QString::fromLatin1(c.choices);
        // The keep/cull score is worked out from the typed choices against the pens table and
        // stored beside them.
        WriteScore(data, ScoreKey(ClassKey(contest, ClassNumber(5)), QStringLiteral("ST"), who), choices,
                   QString::number(ScoreKeepCull(choices, pens)));
        QuestionAnswers answers{};
        for (int q = 0; q < 5; ++q)
            answers[std::size_t(q)] = c.answers[std::size_t(q)];
        WriteQuestionsScore(data, ScoreKey(ClassKey(contest, ClassNumber(6)), QStringLiteral("ST"), who),
                            QuestionsScore(official, answers), answers);
    }

    // The four identification lines with their officials, saved as their screens save them;
    // the meats sheets of team 101 scored by the line's rule.
    addClass(CollegiateWoolClass, 7, "Collegiate Wool Line", "300", "", {}, 0);
    addClass(WoolClass, 8, "4H Wool Line", "300", "", {}, 0);
    addClass(MeatsClass, 9, "Retail Cut Identification", "300", "", {}, 0);
    addClass(RoyalMeatsClass, 10, "ARN Retail Cuts", "300", "", {}, 0);
    // Rows are made from the index alone. Collegiate row 0 is {1, 1, 48, 1, 1} and row 3 is {4, 1,
    // 49, 2, 1}; 4-H row 0 is {1, 2, 45}.
    IdentGrid collegiate;
    IdentGrid fourH;
    for (int i = 0; i < CollegiateFleeces; ++i)
        collegiate[std::size_t(i)] = {QString::number(i % 10 + 1), QString::number(i % 3 + 1),
                                      QString::number(48 + (i * 7) % 20), QString::number(i % 4 == 3 ? 2 : 1),
                                      QString::number(i % 3 + 1)};
    for (int i = 0; i < FHFleeces; ++i)
        fourH[std::size_t(i)] = {QString::number(i % 5 + 1), QString::number((i + 1) % 3 + 1),
                                 QString::number(45 + (i * 3) % 17)};
    // Each string splits on spaces into the columns of one cut, three for compact and five for the
    // other line. The tables wrap every 10 cuts through i % 10.
    const char* const compactCuts[] = {"B e 45", "P c 20", "L d 28", "B f 13", "P e 51", "B g 36", "L e 55",
                                       "P k 66", "B a 04", "B m 70"};
    const char* const royalCuts[] = {"B K 56 B A", "P H 24 A A", "L G 52 B A", "B H 49 D A", "P E 42 B C",
                                     "B C 35 B B", "L J 28 B A", "P O 89 E D", "B B 70 B B", "B P 59 E B"};
    IdentGrid compact;
    IdentGrid royal;
    for (int i = 0; i < MeatsCuts; ++i) {
        const QStringList c = QString::fromLatin1(compactCuts[i % 10]).split(u' ');
        const QStringList r = QString::fromLatin1(royalCuts[i % 10]).split(u' ');
        for (int k = 0; k < 3; ++k) compact[std::size_t(i)][std::size_t(k)] = c[k];
        // A cut that is neither roast, chop, slice nor steak has no type of cut ("E" is none).
        for (int k = 0; k < 5; ++k)
            royal[std::size_t(i)][std::size_t(k)] = k == MeatsCutType && r[k] == QLatin1String("E") ? QString() : r[k];
    }
    // The && chain stops at the first refusal, so later lines are not saved and qFatal follows.
    const bool saved = SaveIdentOfficials(data, ClassKey(contest, ClassNumber(7)), CollegiateWoolClass, collegiate) &&
                       SaveIdentOfficials(data, ClassKey(contest, ClassNumber(8)), WoolClass, fourH) &&
                       SaveIdentOfficials(data, ClassKey(contest, ClassNumber(9)), MeatsClass, compact) &&
                       SaveIdentOfficials(data, ClassKey(contest, ClassNumber(10)), RoyalMeatsClass, royal);
    if (!saved) qFatal("demo identification officials refused");
    const char* const meatsContestants[] = {"101a", "101b", "101c"};
    // Only 101a, 101b and 101c get meats sheets. Each starts as a copy of the officials, so the
    // official grids themselves are never altered.
    for (int n = 0; n < 3; ++n) {
        IdentGrid c = compact;
        IdentGrid r = royal;
        // Each sheet misses a few cuts in its own way, with another valid code.
        const auto other = [](const QString& official, const char* first, const char* second) {
            return official == QLatin1String(first) ? QString::fromLatin1(second) : QString::fromLatin1(first);
        };
        const char* const compactOthers[3][2] = {{"L", "P"}, {"g", "h"}, {"12", "14"}};
        const char* const royalOthers[5][2] = {{"L", "P"}, {"A", "B"}, {"33", "34"}, {"C", "D"}, {"A", "B"}};
        // Contestant n changes cut n and then every (7 + n)th cut after it, altering column i % 3
        // of the compact grid and column i % 5 of the other grid. For n = 0 the cuts are 0, 7, 14
        // and so on; cut 7 changes compact column 1 and column 2 of the other grid.
        for (int i = n; i < MeatsCuts; i += 7 + n) {
            QString& cc = c[std::size_t(i)][std::size_t(i % 3)];
            cc = other(cc, compactOthers[i % 3][0], compactOthers[i % 3][1]);
            QString& rc = r[std::size_t(i)][std::size_t(i % 5)];
            rc = other(rc, royalOthers[i % 5][0], royalOthers[i % 5][1]);
        }
        const QString who = QString::fromLatin1(meatsContestants[n]);
        WriteIdentScore(data, ScoreKey(ClassKey(contest, ClassNumber(9)), QStringLiteral("ST"), who), MeatsClass,
                        ScoreMeats(MeatsClass, compact, c), &c);
        WriteIdentScore(data, ScoreKey(ClassKey(contest, ClassNumber(10)), QStringLiteral("ST"), who), RoyalMeatsClass,
                        ScoreMeats(RoyalMeatsClass, royal, r), &r);
    }

    // A score as the score entry saves it: the entry typed, the score the class's rule gives.
    const auto score = [&](const QString& classNumber, const QString& level, const QString& contestant,
                           const QString& typed) {
        // Reads the class definition, turns its three stored cuts into values and scores the typed
        // entry against the official with the class's points. Any entry the rule does not accept
        // ends the program through qFatal.
        const QString classKey = ClassKey(contest, classNumber);
        ClassDefinition def;
        ReadClass(data, classKey, def);
        const Cuts cuts{CutValue(def.cuts[0]), CutValue(def.cuts[1]), CutValue(def.cuts[2])};
        const PlacingScore placing = ScorePlacing(typed, def.official, def.type, def.pointValue.toInt(), cuts);
        if (placing.outcome != PlacingScore::Valid)
            qFatal("demo score %s refused", qPrintable(typed));
        WriteScore(data, ScoreKey(classKey, level, contestant), typed, QString::number(placing.score));
    };
    // Each key packs the class number, the level and the contestant together: "001ST101a" is class
    // "001", level "ST" and contestant "101a". Class 003 takes a number ("44") rather than a
    // letter.
    const struct
    {
        const char* key;
        const char* entry;
    } typed[] = {{"001ST101a", "C"}, {"001ST101b", "A"}, {"001ST101c", "G"}, {"001ST101d", "V"},
                 {"002ST101a", "H"}, {"003ST101a", "44"}, {"001ST102a", "D"}};
    for (const auto& t : typed) {
        const QString key = QString::fromLatin1(t.key);
        score(key.left(3), key.mid(3, 2), key.mid(5), QString::fromLatin1(t.entry));
    }
    // The rest of the contestants scored in every class, so the results have something to rank.
    const struct
    {
        const char* level;
        const char* entry;
        int members;
    } entries[] = {{"ST", "101", 4}, {"ST", "102", 3}, {"ST", "103", 3}, {"IT", "201", 2}, {"SI", "401", 2}};
    int spread = 0;
    for (const auto& e : entries)
        for (int k = 1; k <= e.members; ++k)
            for (int c = 1; c <= 4; ++c) {
                const QString level = QString::fromLatin1(e.level);
                const QString contestant = QString::fromLatin1(e.entry) + MemberLetter(k);
                if (data.FindRecord(core::Scor, ScoreKey(ClassKey(contest, ClassNumber(c)), level, contestant)))
                    continue;
                spread = (spread * 7 + 11) % 23;
                const QString entry = c <= 2 ? PlacingLetter(1 + spread) : QString::number(c == 4 ? 250 + spread : 28 + spread);
                score(ClassNumber(c), level, contestant, entry);
            }

    // One team award of type ST and one individual award of type SI are written under the demo
    // contest, each with four class strings.
    Award team1;
    team1.type = QStringLiteral("ST");
    team1.number = QStringLiteral("001");
    team1.name = QStringLiteral("Senior Team High Point");
    team1.classes = {QStringLiteral("ALL"), QStringLiteral("003"), QStringLiteral("001002"), QString()};
    WriteAward(data, AwardKey(contest, team1.type, team1.number), team1);
    Award individual;
    individual.type = QStringLiteral("SI");
    individual.number = QStringLiteral("002");
    individual.name = QStringLiteral("Senior Individual");
    individual.classes = {QStringLiteral("001002003"), QString(), QString(), QString()};
    WriteAward(data, AwardKey(contest, individual.type, individual.number), individual);
}

// Selects the first line whose text starts with start and emits itemClicked, so the panel's slot
// runs as it would for a click. With no match the list is left as it was.
void clickLine(QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start)) {
            list->setCurrentRow(i);
            emit list->itemClicked(list->item(i));
            return;
        }
}

} // namespace

// The records are written even when the judging window is missing; only the panel walk is skipped
// in that case.
void AddJudgingDemo(core::Screens& screens)
{
    core::Program& program = screens.program();
    addRecords(program.data());
    program.supportDataPresent = true;
    auto* window = qobject_cast<JudgingWindow*>(screens.window(core::JudgingScreen));
    if (!window)
        return;

    // Picking the LS code comes before listing contests, and the contest comes before the teams,
    // groups and classes that belong to it.
    window->contestCodesPanel()->open();
    clickLine(window->contestCodesPanel()->findChild<QListWidget*>(QStringLiteral("codeList")), QStringLiteral("LS"));

    ContestsPanel* contests = window->contestsPanel();
    contests->open();
    contests->findChild<QAbstractButton*>(QStringLiteral("listContests"))->click();
    clickLine(contests->findChild<QListWidget*>(QStringLiteral("contestList")), QStringLiteral("LS121026"));

    TeamsPanel* teams = window->teamsPanel();
    teams->open();
    teams->findChild<QAbstractButton*>(QStringLiteral("level1"))->click();
    clickLine(teams->findChild<QListWidget*>(QStringLiteral("rightList")), QStringLiteral("LS121026ST101"));

    // Groups built by the screen's own buttons for the team levels.
    GroupsPanel* groups = window->groupsPanel();
    // type1 and type2 are clicked, then both random builds run through the panel's own buttons
    // before a team is selected.
    groups->open();
    for (const char* type : {"type1", "type2"})
        groups->findChild<QAbstractButton*>(QString::fromLatin1(type))->click();
    groups->findChild<QAbstractButton*>(QStringLiteral("teamRandomBuild"))->click();
    groups->findChild<QAbstractButton*>(QStringLiteral("fullRandomBuild"))->click();
    groups->findChild<QAbstractButton*>(QStringLiteral("level1"))->click();
    clickLine(groups->findChild<QListWidget*>(QStringLiteral("entryList")), QStringLiteral("LS121026ST101"));

    ClassesPanel* classes = window->classesPanel();
    classes->open();
    clickLine(classes->findChild<QListWidget*>(QStringLiteral("classList")), QStringLiteral("LS121026001"));

    // Class 001 is chosen, then level ST, then the list is built and sorted before contestant 101c
    // is selected.
    ManualScoringPanel* scoring = window->manualScoringPanel();
    scoring->open();
    auto* scoringList = scoring->findChild<QListWidget*>(QStringLiteral("mainList"));
    clickLine(scoringList, QStringLiteral("LS121026001"));
    scoring->findChild<QAbstractButton*>(QStringLiteral("levelST"))->click();
    scoring->findChild<QAbstractButton*>(QStringLiteral("buildList"))->click();
    scoring->findChild<QAbstractButton*>(QStringLiteral("sort1"))->click();
    clickLine(scoringList, QStringLiteral("101c"));

    AwardsPanel* awards = window->awardsPanel();
    awards->open();
    clickLine(awards->findChild<QListWidget*>(QStringLiteral("mainList")), QStringLiteral("LS121026ST001"));

    ResultsPanel* results = window->resultsPanel();
    results->open();
    results->findChild<QAbstractButton*>(QStringLiteral("listClasses"))->click();
    results->findChild<QAbstractButton*>(QStringLiteral("selectionAll"))->click();
    results->findChild<QAbstractButton*>(QStringLiteral("byCounty"))->click();
    results->findChild<QAbstractButton*>(QStringLiteral("countyAll"))->click();
    // The publish screen as "Publish Results..." opens it for the contest.
    results->findChild<QAbstractButton*>(QStringLiteral("publishResults"))->click();

    // ReadField takes no key, so each FindRecord on the class table comes right before the title
    // read for that class. The review covers classes 001 to 004.
    ReportSelections review;
    const QStringList reviewed{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")};
    for (const QString& number : reviewed) {
        program.data().FindRecord(core::Clas, ClassKey(QStringLiteral("LS121026"), number));
        review.classes.push_back({ClassKey(QStringLiteral("LS121026"), number),
                                  program.data().ReadField(core::Clas, ClasField::Title)});
    }
    window->screenReviewPanel()->review(review, false);
    window->placingHistogramPanel()->open(ClassKey(QStringLiteral("LS121026"), QStringLiteral("001")));

    // Two counties are clicked in turn, ADA and then BUF.
    TeamPrintPanel* teamPrint = window->teamPrintPanel();
    teamPrint->open();
    clickLine(teamPrint->findChild<QListWidget*>(QStringLiteral("countyList")), QStringLiteral("ADA"));
    clickLine(teamPrint->findChild<QListWidget*>(QStringLiteral("countyList")), QStringLiteral("BUF"));
}
