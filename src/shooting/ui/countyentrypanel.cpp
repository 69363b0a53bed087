/*
 * Adapts the shared entry screen to 4-H members found through their county. It supplies the
 * screen's captions, lists the counties as sources, lists one county's members from the Smid
 * table, and reads one member's name, age and grade. The base EntryPanel calls sourceLines when a
 * level is chosen, memberLines when a county is clicked or a list button is pressed, and
 * readMember when a member line is clicked. The two extra buttons emit their signals only after
 * leave() has let the screen go. The constructor ends with open(), so the screen starts empty.
 */
#include "shooting/ui/countyentrypanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "platform/dialogs.h"

#include <QPushButton>

namespace shooting {

namespace {
// sourceListName and switchName become object names; the other fields are visible text.
EntryPanel::Texts texts()
{
    EntryPanel::Texts t;
    t.heading = QStringLiteral("Contestant / Event Assignment...  (Via Counties)");
    t.sourceCaption = QStringLiteral("Select County...");
    t.sourceListName = QStringLiteral("countyList");
    t.membersCaption = QStringLiteral("Contest ID  Select Member...");
    t.applyTest = QStringLiteral("List Members (Apply Level Test)");
    t.skipTest = QStringLiteral("List Members (Skip Level Test)");
    t.keyCaption = QStringLiteral("Member Key:");
    t.sourceNameCaption = QStringLiteral("County:");
    t.switchCaption = QStringLiteral("Non 4H Contestant Entry");
    t.switchName = QStringLiteral("groupEntry");
    return t;
}

// Trims each part and skips empty ones, so no doubled spaces appear; for example "Doe", "Jan" and
// a blank initial join to "Doe Jan".
QString joinedName(core::DataMaster& data, int table)
{
    QStringList parts;
    for (int f : {core::SmidField::LastName, core::SmidField::FirstName, core::SmidField::MiddleInitial}) {
        const QString part = data.ReadField(table, f).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}
} // namespace

QString CountyEntryPanel::noSupportDataMessage()
{
    return QStringLiteral("SORRY! Kestrow! data not found.  Counties can not be listed...");
}

CountyEntryPanel::CountyEntryPanel(core::Program& program, const Match& match, QWidget* parent)
    : EntryPanel(program, match, texts(), parent)
{
    // leave() asks before unsaved work is dropped, and a refusal keeps the user on this screen.
    connect(switchButton(), &QPushButton::clicked, this, [this] {
        if (leave())
            emit groupEntryRequested();
    });
    connect(printButton(), &QPushButton::clicked, this, [this] {
        if (leave())
            emit printRequested();
    });
    open();
}

QStringList CountyEntryPanel::sourceLines()
{
    // Without the support data there is no county table to read, so the user is told and the
    // source list stays empty.
    if (!program().supportDataPresent) {
        platform::Dialogs::refuse(noSupportDataMessage());
        return {};
    }
    return core::CountyLines(program().data());
}

QStringList CountyEntryPanel::memberLines(const QString& code, bool levelTest)
{
    // Ordered by name through sort list 1, the member key breaking ties.
    constexpr int payload = core::PersonKeyLength;
    // Each sort entry is a name prefix padded to sortKeyWidth, followed by the key; the key length
    // is the payload that is read back out.
    constexpr int sortKeyWidth = core::DataMaster::SortEntryWidth - payload;
    core::DataMaster& data = program().data();
    data.SortListClear(1);
    data.BeginScan(core::Smid);
    while (data.GetNextRec(core::Smid)) {
        const QString key = data.CurrentKey(core::Smid);
        // Only full-length keys that start with the county code belong to this county, and the
        // comparison ignores case.
        if (key.size() != payload || !key.startsWith(code, Qt::CaseInsensitive))
            continue;
        if (levelTest && !PassesLevelTest(match(), level(), data.ReadField(core::Smid, core::SmidField::Age),
                                          data.ReadField(core::Smid, core::SmidField::Grade)))
            continue;
        // The key ends the sort text, so members with the same name still sort in key order.
        const QString name = data.ReadField(core::Smid, core::SmidField::LastName) +
                             data.ReadField(core::Smid, core::SmidField::FirstName) +
                             data.ReadField(core::Smid, core::SmidField::MiddleInitial) + key;
        data.SortListAdd(1, name.left(sortKeyWidth).leftJustified(sortKeyWidth, QLatin1Char(' ')) + key, true, false,
                         payload);
    }
    QStringList lines;
    // Sort list positions run from 1 to the count, and a key whose record can no longer be found
    // is skipped.
    for (int k = 1; k <= data.SortListCount(1); ++k) {
        const QString key = data.SortListPayload(1, k, payload);
        if (!data.FindRecord(core::Smid, key))
            continue;
        const QString ageOrGrade =
            data.ReadField(core::Smid, match().useAge ? core::SmidField::Age : core::SmidField::Grade);
        // The line is the key, two spaces, the age or grade, two spaces, then "Last, First M"; the
        // base panel reads the key back from the start of the line.
        lines << key + QStringLiteral("  ") + ageOrGrade + QStringLiteral("  ") +
                     data.ReadField(core::Smid, core::SmidField::LastName) + QStringLiteral(", ") +
                     data.ReadField(core::Smid, core::SmidField::FirstName) + QLatin1Char(' ') +
                     data.ReadField(core::Smid, core::SmidField::MiddleInitial);
    }
    return lines;
}

// Returns false when the member record is missing, and the member is left untouched.
bool CountyEntryPanel::readMember(const QString& memberKey, Member& member)
{
    core::DataMaster& data = program().data();
    if (!data.FindRecord(core::Smid, memberKey))
        return false;
    member.name = joinedName(data, core::Smid);
    member.age = data.ReadField(core::Smid, core::SmidField::Age);
    member.grade = data.ReadField(core::Smid, core::SmidField::Grade);
    return true;
}

} // namespace shooting
