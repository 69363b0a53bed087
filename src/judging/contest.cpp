/*
 * Decides which judging menu items a contest opens and what text a closed item shows. It also maps
 * the contests screen's boxes to record fields and set-up values, reads a contest and which kinds
 * of records it has, and counts or deletes records by key prefix. Menu needs follow the Step
 * order: each item requires every step up to its own, and the first step not done supplies its
 * tip. MenusFor builds on MenuNeedsFor, so presence must be filled by ReadContestPresence before
 * either gives a current answer.
 */
#include "judging/contest.h"

#include "core/datamaster.h"
#include "judging/fields.h"

namespace judging {

namespace {
// The steps that open the menu, in the order a contest is built; each item needs a prefix.
enum class Step { Selected, Teams, Classes, Awards, Scores };

bool StepDone(const SelectedContest& contest, Step step)
{
    const ContestPresence& p = contest.presence;
    switch (step) {
    case Step::Selected:
        // A key alone is not enough; the contest must also have been chosen from the known list.
        return !contest.key.isEmpty() && contest.selected;
    case Step::Teams:
        return p.teams;
    case Step::Classes:
        return p.classes;
    case Step::Awards:
        return p.awards;
    case Step::Scores:
        return p.scores;
    }
    // Reached only for a value outside the enum.
    return true;
}

QString StepNeed(Step step)
{
    switch (step) {
    case Step::Selected:
        return QStringLiteral("Needs a selected contest: choose it under Contests, [List Contests], in Known Contests");
    case Step::Teams:
        return QStringLiteral("Needs a team or individual: enter one under Teams/Individuals");
    case Step::Classes:
        return QStringLiteral("Needs a class: define one under Classes");
    case Step::Awards:
        return QStringLiteral("Needs an award: define one under Awards");
    case Step::Scores:
        return QStringLiteral("Needs a score: enter one under Scoring - Manual");
    }
    return {};
}

// The need of the first step not done among the first `steps`; empty when all are done.
QString NeedOfSteps(const SelectedContest& contest, Step steps)
{
    // `steps` is inclusive: Step::Classes checks Selected, Teams and Classes in that order.
    for (int s = 0; s <= int(steps); ++s)
        if (!StepDone(contest, Step(s)))
            return StepNeed(Step(s));
    return {};
}
} // namespace

ContestMenuNeeds MenuNeedsFor(const SelectedContest& contest)
{
    ContestMenuNeeds needs;
    // Example: a selected contest with teams but no classes opens teams. The awards, scoring and
    // results needs each read "Needs a class", because that is the first step missing in each
    // chain.
    needs.teams = NeedOfSteps(contest, Step::Selected);
    needs.awards = NeedOfSteps(contest, Step::Classes);
    needs.scoring = NeedOfSteps(contest, Step::Awards);
    needs.results = NeedOfSteps(contest, Step::Scores);
    return needs;
}

ContestMenus MenusFor(const SelectedContest& contest)
{
    const ContestMenuNeeds needs = MenuNeedsFor(contest);
    ContestMenus menus;
    // An item is open exactly when its need text is empty, so the tips and menus cannot disagree.
    menus.teams = needs.teams.isEmpty();
    menus.awards = needs.awards.isEmpty();
    menus.scoring = needs.scoring.isEmpty();
    menus.results = needs.results.isEmpty();
    return menus;
}

int ContestBoxField(int box)
{
    // Boxes 1..14 map to field box - 1, so CodeBox reads field 0. Keep/cull and card classes have
    // their own fields, and -1 is left only for numbers outside 1..16.
    if (box >= CodeBox && box <= AssignedGroupsBox)
        return box - 1;
    if (box == KeepCullBox)
        return ContField::KeepCullAnimals;
    if (box == CardClassesBox)
        return ContField::CardClasses;
    return -1;
}

QString ContestBoxValue(int box, const QString& text)
{
    // Code, Title and Date keep empty text. From Location on, an empty box stores "0", or "8" for
    // keep/cull.
    if (!text.isEmpty() || box < LocationBox)
        return text;
    return box == KeepCullBox ? QStringLiteral("8") : QStringLiteral("0");
}

void SetContestValue(ContestSetup& setup, int box, int value)
{
    // Level boxes map to levels 1..7 in levelCounts; index 0 is never set here.
    if (const int level = ContestBoxLevel(box)) {
        setup.levelCounts[std::size_t(level)] = value;
        return;
    }
    switch (box) {
    case MaxMembersBox:
        setup.maxMembers = value;
        break;
    case ScoresSavedBox:
        setup.scoresSaved = value;
        break;
    case AssignedGroupsBox:
        setup.assignedGroups = value;
        break;
    case KeepCullBox:
        setup.keepCullAnimals = value;
        break;
    case CardClassesBox:
        setup.cardClasses = value;
        break;
    default:
        break;
    }
}

bool ReadContest(core::DataMaster& data, const QString& key, SelectedContest& contest)
{
    if (!data.FindRecord(core::Cont, key))
        return false;
    contest.title = data.ReadField(core::Cont, ContField::Title);
    ContestSetup& s = contest.setup;
    // Reset so values of a previously read contest do not remain. The key, the selected flag and
    // presence are left as they were.
    s = ContestSetup();
    // The number boxes are read through ContestBoxField, so the level counts land in levelCounts
    // by way of SetContestValue.
    for (int box = MaxMembersBox; box <= CardClassesBox; ++box)
        SetContestValue(s, box, data.ReadFieldInt(core::Cont, ContestBoxField(box)));
    s.fullRandomGroups = data.ReadFieldInt(core::Cont, ContField::FullRandomGroups);
    s.teamRandomGroups = data.ReadFieldInt(core::Cont, ContField::TeamRandomGroups);
    // Only a stored 1 turns support data on.
    s.useSupportData = data.ReadFieldInt(core::Cont, ContField::UseSupportData) == 1;
    return true;
}

ContestPresence ReadContestPresence(core::DataMaster& data, const QString& key)
{
    ContestPresence p;
    // Each flag is true when the first prefix search finds any record of that kind under the
    // contest key.
    p.teams = data.FindPrefix(core::Team, key, ContestKeyLength, true);
    p.classes = data.FindPrefix(core::Clas, key, ContestKeyLength, true);
    p.awards = data.FindPrefix(core::Awar, key, ContestKeyLength, true);
    p.scores = data.FindPrefix(core::Scor, key, ContestKeyLength, true);
    return p;
}

int CountWithPrefix(core::DataMaster& data, int table, const QString& prefix)
{
    int n = 0;
    // The whole prefix is compared, so a class key counts only that class's records.
    const int length = int(prefix.size());
    for (bool found = data.FindPrefix(table, prefix, length, true); found;
         found = data.FindPrefix(table, prefix, length, false))
        ++n;
    return n;
}

void DeleteContest(core::DataMaster& data, const QString& key)
{
    if (key.size() != ContestKeyLength)
        return; // a shorter prefix would take other contests with it
    data.DeleteRecord(core::Cont, key);
    for (int table : {core::Team, core::Clas, core::Awar, core::Scor, core::Calc})
        data.DeleteByPrefix(table, key, ContestKeyLength);
}

} // namespace judging
