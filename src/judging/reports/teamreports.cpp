// The lists of entries and their members: the team list and the groups list.
#include "judging/reports/reportkinds.h"

#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/groups.h"
#include "judging/identifiers.h"

#include <algorithm>
#include <vector>

namespace judging {

namespace {

// Turns a member's stored level value into the short text of the Level column; a value matching
// none of the three member levels, blank included, prints an empty cell.
QString LevelButtonText(const QString& stored)
{
    switch (stored.trimmed().toInt()) {
    case JuniorMember: return QStringLiteral("Jr");
    case IntermediateMember: return QStringLiteral("Int");
    case SeniorMember: return QStringLiteral("Sr");
    }
    return QString();
}

} // namespace

// Prints every team of the contest whose county is among the selected ones, one line per named
// member under the entry's columns and a blank line after each entry.
void PrintTeamList(ReportContext& context)
{
    core::DataMaster& data = context.data;
    ReportFrame frame(context, ReportKind::TeamList);
    output::ReportGrid& grid = frame.grid();
    // The block passed to paginate draws the title and the column headings; each heading sits at
    // the column that the body rows below print that field at.
    frame.paginate([&] {
        frame.title(frame.contestLine(QStringLiteral(" Team List...")), 10);
        const std::pair<int, const char*> headings[] = {{0, "Team Num"}, {8, "Type"},      {13, "County"},
                                                         {25, "Number - Name"}, {44, "Level"}, {49, "True Tm"},
                                                         {56, "Tm Rnd"}, {64, "Full Rnd"}, {72, "Assign"}};
        for (const auto& [column, text] : headings)
            frame.heading(column, QString::fromLatin1(text));
        frame.startBody();
    });

    // The keys first, by level in their order and then by key; the rows read each record again.
    std::vector<QString> keys;
    // FindPrefix with true starts the walk over the contest's team records and with false steps to
    // the next one; the walk stops at the first miss.
    for (bool found = data.FindPrefix(core::Team, context.contestKey, ContestKeyLength, true); found;
         found = data.FindPrefix(core::Team, context.contestKey, ContestKeyLength, false))
        // The county list offers the first 25 characters of each county.
        if (context.selections.counties.contains(data.ReadField(core::Team, TeamField::County).left(25)))
            keys.push_back(data.CurrentKey(core::Team));
    // The level comes from the two characters after the contest key, so entries group by
    // LevelIndex order and fall back to the whole key within a level.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        const int la = LevelIndex(a.mid(ContestKeyLength, 2)), lb = LevelIndex(b.mid(ContestKeyLength, 2));
        return la != lb ? la < lb : a < b;
    });

    // e counts only entries whose record is found again, so a record gone between the two walks
    // uses no sequence letters.
    int e = 0;
    for (const QString& key : keys) {
        if (!data.FindRecord(core::Team, key))
            continue;
        ++e;
        const QString entry = data.ReadField(core::Team, TeamField::EntryNumber);
        // The entry's three-character number follows the two-character level code in the key;
        // ContestantNumber builds each member's number from it.
        const QString number = key.mid(ContestKeyLength + 2, 3);
        grid.print(0, entry);
        grid.print(8, key.mid(ContestKeyLength, 2));
        grid.print(13, data.ReadField(core::Team, TeamField::County));
        // Positions without a name are skipped, so an entry with no named member prints only its
        // blank separator line.
        for (int i = 1; i <= MaxMembers; ++i) {
            const QString name = data.ReadField(core::Team, TeamField::memberName(i));
            if (name.trimmed().isEmpty())
                continue;
            const QString contestant = ContestantNumber(number, i);
            grid.print(25, contestant + QStringLiteral("  ") + name);
            grid.print(44, LevelButtonText(data.ReadField(core::Team, TeamField::memberLevel(i))));
            // The true team cell joins the entry's sequence letters, the member position and the
            // contestant number, e.g. member 2 gives the letters, then "2-", then the number.
            grid.print(49, SequenceLetters(e) + QString::number(i) + QLatin1Char('-') + contestant);
            grid.print(56, data.ReadField(core::Team, TeamField::teamRandomGroup(i)));
            grid.print(64, data.ReadField(core::Team, TeamField::fullRandomGroup(i)));
            grid.print(72, data.ReadField(core::Team, TeamField::assignedGroup(i)));
            grid.advance();
        }
        grid.advance();
    }
    frame.footer();
}

namespace {

// With exactly one chosen level, levels 1 to 6 name their kind and any other single level reads as
// adult; several levels, or none, read as mixed.
QString EntryTypeTag(const std::vector<int>& levels)
{
    if (levels.size() != 1)
        return QStringLiteral("[Mixed Team Types]");
    switch (levels.front()) {
    case 1: return QStringLiteral("[Senior Team]");
    case 2: return QStringLiteral("[Intermediate Team]");
    case 3: return QStringLiteral("[Junior Team]");
    case 4: return QStringLiteral("[Senior Ind]");
    case 5: return QStringLiteral("[Intermediate Ind]");
    case 6: return QStringLiteral("[Junior Ind]");
    }
    return QStringLiteral("[Adult]");
}

QString GroupingTag(GroupsListChoice::Grouping grouping)
{
    switch (grouping) {
    case GroupsListChoice::TrueTeam: return QStringLiteral("[True Team]");
    case GroupsListChoice::TeamRandom: return QStringLiteral("[Team Random]");
    case GroupsListChoice::FullRandom: return QStringLiteral("[Full Random]");
    case GroupsListChoice::Assigned: return QStringLiteral("[Assigned]");
    }
    return QString();
}

// One named member of a selected entry, with its group code split for sorting: letter is the
// code's leading non-digit part and order the number after it.
struct GroupedMember
{
    QString letter;
    int order = 0;
    QString contestant;
    QString name;
};

} // namespace

// Prints, for the chosen levels and grouping, each grouped member under a heading for its group
// letter, numbered within the group, with names only when choice.names is set.
void PrintGroupsList(ReportContext& context)
{
    core::DataMaster& data = context.data;
    const GroupsListChoice& choice = context.selections.groups;
    ReportFrame frame(context, ReportKind::GroupsList);
    output::ReportGrid& grid = frame.grid();
    frame.paginate([&] {
        frame.title(QStringLiteral(" Groups List:"), 12, 10);
        frame.title(EntryTypeTag(choice.levels), 12, 48);
        frame.title(GroupingTag(choice.grouping), 12, 65);
        // The contest on a line of its own, small and clear of the title's descenders: beside
        // the title it would run into the tags.
        grid.setFont(8);
        grid.printer().drawText(grid.x(10), grid.y(1) + grid.lineHeight() / 4, frame.contestName());
        frame.heading(0, QStringLiteral("Judging Order"));
        frame.heading(12, QStringLiteral("Contestants Number - Name"));
        frame.startBody();
    });

    std::vector<GroupedMember> members;
    for (bool found = data.FindPrefix(core::Team, context.contestKey, ContestKeyLength, true); found;
         found = data.FindPrefix(core::Team, context.contestKey, ContestKeyLength, false)) {
        const QString key = data.CurrentKey(core::Team);
        const int level = LevelIndex(key.mid(ContestKeyLength, 2));
        // Entries of levels not chosen are skipped before any member field is read.
        if (std::find(choice.levels.begin(), choice.levels.end(), level) == choice.levels.end())
            continue;
        const QString number = key.mid(ContestKeyLength + 2, 3);
        for (int k = 1; k <= MaxMembers; ++k) {
            const QString name = data.ReadField(core::Team, TeamField::memberName(k));
            if (name.trimmed().isEmpty())
                continue;
            QString code;
            // True team codes are built from the entry number and the member's position; the other
            // groupings read the code stored on the member for that grouping.
            switch (choice.grouping) {
            case GroupsListChoice::TrueTeam:
                code = TrueTeamCode(number, k);
                break;
            case GroupsListChoice::TeamRandom: code = GroupCodePart(data.ReadField(core::Team, TeamField::teamRandomGroup(k))); break;
            case GroupsListChoice::FullRandom: code = GroupCodePart(data.ReadField(core::Team, TeamField::fullRandomGroup(k))); break;
            case GroupsListChoice::Assigned: code = GroupCodePart(data.ReadField(core::Team, TeamField::assignedGroup(k))); break;
            }
            // A member without a group is not in any group's list.
            if (code.isEmpty())
                continue;
            // True team letters run past Z as AA, AB, ..; the other kinds are one letter.
            qsizetype digits = 0;
            // Example: "AB3" splits into letter "AB" and order 3; a code with no digits gets order
            // 0, since toInt of an empty string gives 0.
            while (digits < code.size() && !code.at(digits).isDigit())
                ++digits;
            members.push_back({code.left(digits), code.mid(digits).toInt(), ContestantNumber(number, k), name});
        }
    }
    // By group letter, then the order within the group; the walk order keeps equal codes apart.
    std::stable_sort(members.begin(), members.end(), [](const GroupedMember& a, const GroupedMember& b) {
        // Shorter letters sort first, so group "Z" comes before "AA" and "AB" rather than after
        // them as plain string order would put it.
        if (a.letter.size() != b.letter.size())
            return a.letter.size() < b.letter.size();
        return a.letter != b.letter ? a.letter < b.letter : a.order < b.order;
    });

    QString group;
    int running = 0;
    for (const GroupedMember& member : members) {
        // running == 0 forces a heading for the first member even when its letter is empty and so
        // equals the starting empty group, as for a code that begins with a digit.
        if (member.letter != group || running == 0) {
            // Two blank lines separate a group from the one before; the first group starts right
            // under the headings.
            if (running > 0)
                grid.advance(2);
            // A group's heading stays with its first member.
            grid.keepTogether(3);
            group = member.letter;
            running = 0;
            grid.setFont(10, true);
            grid.print(0, QStringLiteral("GROUP ") + group);
            frame.bodyFont();
            grid.advance(2);
        }
        // running restarts at 1 for each group, so the printed number is the member's place after
        // sorting, not the stored order number.
        ++running;
        grid.print(0, QString::number(running));
        grid.print(12, choice.names ? member.contestant + QStringLiteral("  ") + member.name : member.contestant);
        grid.advance();
    }
    frame.footer();
}

} // namespace judging
