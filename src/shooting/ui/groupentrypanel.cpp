/*
 * Supplies the group-specific parts of the shared entry screen: fixed captions and object names
 * handed to the EntryPanel base at construction, and three overrides the base calls to list the
 * sources, list one source's members and read one member. Sources come from the Grou records and
 * members from the Gids records whose key starts with the chosen code. The constructor wires the
 * switch button to the 4-H entry request and calls open() once, so the panel is filled before it
 * is first shown.
 */
#include "shooting/ui/groupentrypanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "shooting/fields.h"

#include <QPushButton>

namespace shooting {

namespace {
EntryPanel::Texts texts()
{
    EntryPanel::Texts t;
    t.heading = QStringLiteral("Group Contestant / Event Assignment...   (Via Groups)");
    t.sourceCaption = QStringLiteral("Groups...");
    t.sourceListName = QStringLiteral("groupList");
    t.membersCaption = QStringLiteral("Select Group Contestant...");
    t.applyTest = QStringLiteral("List Group Contestants (Apply Level Test)");
    t.skipTest = QStringLiteral("List Group Contestants (Skip Level Test)");
    t.keyCaption = QStringLiteral("Group Contestant Key:");
    t.sourceNameCaption = QStringLiteral("Group:");
    t.switchCaption = QStringLiteral("4H Contestant Entry");
    t.switchName = QStringLiteral("countyEntry");
    return t;
}
} // namespace

GroupEntryPanel::GroupEntryPanel(core::Program& program, const Match& match, QWidget* parent)
    : EntryPanel(program, match, texts(), parent)
{
    // The request is emitted only when leave() returns true; otherwise the screen stays as it is.
    connect(switchButton(), &QPushButton::clicked, this, [this] {
        if (leave())
            emit countyEntryRequested();
    });
    // No list of group entrants exists to print.
    printButton()->setEnabled(false);
    open();
}

void GroupEntryPanel::open()
{
    // The base open runs first, then the switch state is set again on every opening rather than
    // once in the constructor, since the flag can change between openings.
    EntryPanel::open();
    // 4-H members come with the support data only, which can be loaded while the program runs.
    switchButton()->setEnabled(program().supportDataPresent);
}

QStringList GroupEntryPanel::sourceLines()
{
    QStringList lines;
    // Each line is the code, one space, then the name; for example, code ABC named Rifle Club
    // gives "ABC Rifle Club".
    for (const auto& [code, name] : program().data().ReadFieldByPrefix(core::Grou, QString(), GrouField::Name))
        lines << code + QLatin1Char(' ') + name;
    return lines;
}

QStringList GroupEntryPanel::memberLines(const QString& code, bool levelTest)
{
    core::DataMaster& data = program().data();
    QStringList lines;
    data.BeginScan(core::Gids);
    while (data.GetNextRec(core::Gids)) {
        const QString key = data.CurrentKey(core::Gids);
        // Only keys of exactly MemberKeyLength whose start matches the code, ignoring case, are
        // kept; Gids keys of any other length are skipped.
        if (key.size() != MemberKeyLength || !key.startsWith(code, Qt::CaseInsensitive))
            continue;
        // With levelTest set, members failing GroupMemberPassesLevelTest for this match and the
        // panel's level are dropped; with it cleared, every member of the group is listed.
        if (levelTest && !GroupMemberPassesLevelTest(match(), level(), data.ReadField(core::Gids, GidsField::Age),
                                                     data.ReadField(core::Gids, GidsField::Grade),
                                                     data.ReadFieldInt(core::Gids, GidsField::Level),
                                                     program().supportDataPresent))
            continue;
        lines << key + QStringLiteral("  ") + data.ReadField(core::Gids, GidsField::LastName) + QStringLiteral(", ") +
                     data.ReadField(core::Gids, GidsField::FirstName) + QLatin1Char(' ') +
                     data.ReadField(core::Gids, GidsField::MiddleInitial);
    }
    return lines;
}

bool GroupEntryPanel::readMember(const QString& memberKey, Member& member)
{
    core::DataMaster& data = program().data();
    // Returns false and leaves member untouched when no Gids record has this key.
    if (!data.FindRecord(core::Gids, memberKey))
        return false;
    QStringList parts;
    // Blank parts are dropped so no doubled spaces appear; last Smith, first Ann and no initial
    // give "Smith Ann", last name first.
    for (int f : {GidsField::LastName, GidsField::FirstName, GidsField::MiddleInitial}) {
        const QString part = data.ReadField(core::Gids, f).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    member.name = parts.join(QLatin1Char(' '));
    member.age = data.ReadField(core::Gids, GidsField::Age);
    member.grade = data.ReadField(core::Gids, GidsField::Grade);
    return true;
}

} // namespace shooting
