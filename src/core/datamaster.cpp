#include "core/datamaster.h"

#include "core/tablelayouts.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <optional>

namespace core {

namespace {
struct SlotName
{
    const char* baseName;
    const char* label;
    const char* description;
};

constexpr SlotName slotNames[LastTable + 1] = {
    {"", "", ""},
    {"", "Temp", "Temp Use"},
    {"System", "Syst", "System Control Data"},
    {"Smid", "Smid", "4H/Marvolen Members"},
    {"Slid", "Slid", "4H/Marvolen Leaders"},
    {"Scou", "SCou", "4H/Marvolen Counties"},
    {"Parm", "Parm", "Parameters"},
    {"Type", "Type", "Contest Types"},
    {"Cont", "Cont", "Contests"},
    {"Team", "Team", "Teams"},
    {"Clas", "Clas", "Classes"},
    {"Awar", "Awar", "Awards"},
    {"Scor", "Scor", "Scores"},
    {"Resu", "Resu", "Results"},
    {"Quiz", "Quiz", "Quiz"},
    {"Ques", "Ques", "Questions"},
    {"Calc", "Calc", "Calculations"},
    {"Even", "Even", "SS Events"},
    {"Matc", "Matc", "SS Matches"},
    {"Memb", "Memb", "SS Members"},
    {"Tran", "Tran", "SS Translation"},
    {"Sstt", "Sstt", "SS Team Type"},
    {"Sstm", "Sstm", "SS Team"},
    {"Ssaw", "Ssaw", "SS Awards"},
    {"Sscs", "Sscs", "SS Contestant Scores"},
    {"Grou", "Grou", "SS Groups"},
    {"Gids", "Gids", "SS Group Members"},
    {"Offi", "Offi", "Official Judging Results"},
    {"Card", "Card", "Scoring Cards"},
    {"Sexb", "Sexb", "Fair/Marvolen Exhibitors"},
    {"Scls", "Scls", "Fair/Marvolen Classes"},
};

const SlotName& names(int table)
{
    return slotNames[(table >= 1 && table <= LastTable) ? table : 0];
}
} // namespace

QString slotLabel(int table)
{
    return QString::fromLatin1(names(table).label);
}

QString slotBaseName(int table)
{
    return QString::fromLatin1(names(table).baseName);
}

QString slotDescription(int table)
{
    return QString::fromLatin1(names(table).description);
}

QString slotFileName(int table)
{
    return table == Syst ? QStringLiteral("System.db") : slotBaseName(table) + QStringLiteral("1.db");
}

DataMaster::DataMaster()
{
    FillSlotNames();
}

void DataMaster::FillSlotNames()
{
    for (int t = 1; t <= LastTable; ++t) {
        m_slots[t].label = slotLabel(t);
        m_slots[t].description = slotDescription(t);
        m_slots[t].baseName = slotBaseName(t);
    }
}

TableSlot& DataMaster::slot(int table)
{
    if (table < 1 || table > LastTable)
        throw platform::StorageError(QStringLiteral("There is no table number %1.").arg(table));
    return m_slots[table];
}

platform::KeyedTable& DataMaster::table(int number)
{
    TableSlot& s = slot(number);
    if (!s.table.isOpen())
        throw platform::StorageError(
            QStringLiteral("Cannot perform this operation on a closed table [%1].").arg(s.label));
    return s.table;
}

bool DataMaster::FindRecord(int t, const QString& key)
{
    platform::KeyedTable& tb = table(t);
    if (tb.seek(key))
        return true;
    tb.first();
    return false;
}

QString DataMaster::ReadField(int t, int field)
{
    return table(t).value(field);
}

int DataMaster::ReadFieldInt(int t, int field)
{
    return ToIntOrZero(ReadField(t, field));
}

DataMaster::Batch::Batch(DataMaster& data) : m_data(data)
{
    for (TableSlot& s : m_data.m_slots)
        if (s.table.isOpen())
            s.table.beginBatch();
}

void DataMaster::Batch::commit()
{
    finish(&platform::KeyedTable::commitBatch);
}

void DataMaster::Batch::rollback()
{
    finish(&platform::KeyedTable::rollbackBatch);
}

void DataMaster::Batch::finish(void (platform::KeyedTable::*end)())
{
    m_open = false;
    std::optional<platform::StorageError> failure;
    for (TableSlot& s : m_data.m_slots) {
        if (!s.table.isOpen())
            continue;
        try {
            (s.table.*end)();
        } catch (const platform::StorageError& error) {
            if (!failure)
                failure = error;
        }
    }
    if (failure)
        throw *failure;
}

DataMaster::Batch::~Batch()
{
    if (!m_open)
        return;
    try {
        commit();
    } catch (const platform::StorageError&) {
        // Only reached while another exception unwinds (commit() is called on the normal path);
        // that one is the error the user sees.
    }
}

void DataMaster::WriteField(int t, int field, const QString& text)
{
    table(t).setValue(field, text);
}

void DataMaster::WriteFieldInt(int t, int field, int value)
{
    WriteField(t, field, QString::number(value));
}

void DataMaster::AddRecord(int t, const QString& key)
{
    if (FindRecord(t, key))
        return;
    table(t).insert(key);
}

void DataMaster::MergeRecord(int t, const QString& key, const std::vector<std::pair<int, QString>>& fields)
{
    table(t).mergeRecord(key, fields);
}

void DataMaster::MergeStored(int t, QByteArrayView key, const std::vector<std::pair<int, QByteArrayView>>& fields)
{
    table(t).mergeStored(key, fields);
}

std::vector<std::pair<QString, QString>> DataMaster::ReadFieldByPrefix(int t, const QString& prefix, int field)
{
    return table(t).fieldByPrefix(prefix, field);
}

void DataMaster::ScanRecords(int t, int fields, const std::function<void(const QByteArrayView*)>& visit)
{
    table(t).scan(fields, visit);
}

void DataMaster::DeleteRecord(int t, const QString& key)
{
    if (FindRecord(t, key))
        table(t).removeCurrent();
}

void DataMaster::BeginScan(int t)
{
    m_scanStart = true;
    platform::KeyedTable& tb = table(t);
    while (tb.first() && tb.key().isEmpty())
        tb.removeCurrent();
}

namespace {
// The order the tables keep their keys in: SQLite compares the stored UTF-8 bytes, which is code
// point order, with a lone surrogate at its own value. QString compares UTF-16 units, which puts
// a character above U+FFFF before U+E000..U+FFFF, so the two must not be mixed.
int compareInTableOrder(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    // The first differing units decide; a unit of a surrogate pair stands for a character above
    // U+FFFF and weighs more than any unit of the basic plane.
    const auto weight = [](QStringView s, qsizetype at) {
        const QChar c = s[at];
        const bool paired = (c.isHighSurrogate() && at + 1 < s.size() && s[at + 1].isLowSurrogate()) ||
                            (c.isLowSurrogate() && at > 0 && s[at - 1].isHighSurrogate());
        return uint(c.unicode()) + (paired ? 0x10000u : 0u);
    };
    const uint wa = weight(a, i), wb = weight(b, i);
    return wa < wb ? -1 : (wa > wb ? 1 : 0);
}
} // namespace

bool DataMaster::GetNextRec(int t)
{
    platform::KeyedTable& tb = table(t);
    if (tb.isEmpty())
        return false;
    if (m_scanStart) {
        m_scanStart = false;
        m_scanKey = tb.key();
        if (m_scanKey.isEmpty()) {
            tb.removeCurrent();
            if (!tb.seekAtOrAfter(QString()) || tb.atBlank())
                return false;
            m_scanKey = tb.key();
        }
        m_scanPreviousKey.clear();
        return true;
    }
    const auto sequenceError = [&] {
        platform::Dialogs::beepOnce();
        platform::Dialogs::error(
            QStringLiteral("GetNextRec Sequence Error in File Number [") + QString::number(t) +
            QStringLiteral("].  The program will now attempt to close. ") +
            QStringLiteral("Report the above Sequence and File number to the computer center now! ") +
            QStringLiteral("Ignore any other errors reported during the closing process."));
        if (m_onSequenceError)
            m_onSequenceError();
        return false;
    };
    // A scan only ever moves forward: a key not after the previous one means it stood still
    // or went back, and would visit records again, without end.
    if (compareInTableOrder(m_scanKey, m_scanPreviousKey) <= 0)
        return sequenceError();
    m_scanPreviousKey = m_scanKey;
    // Still on the remembered record (nothing moved the cursor since): step from here;
    // otherwise look it up again, as a deleted or re-keyed record must be noticed.
    const bool inPlace = !tb.atBlank() && tb.key() == m_scanKey;
    if (inPlace || FindRecord(t, m_scanKey)) {
        if (!tb.next())
            return false;
        m_scanKey = tb.key();
        // Caught at once: the caller must not be handed a record it has already seen.
        if (compareInTableOrder(m_scanKey, m_scanPreviousKey) <= 0)
            return sequenceError();
    }
    return true;
}

int DataMaster::RecordCount(int t)
{
    return table(t).recordCount();
}

QString DataMaster::FieldName(int t, int field)
{
    return table(t).fieldNames().value(field);
}

int DataMaster::FieldIndex(int t, const QString& name)
{
    return int(table(t).fieldNames().indexOf(name));
}

int DataMaster::FieldCount(int t)
{
    return table(t).fieldCount();
}

void DataMaster::IncrementField(int t, int field)
{
    const QString text = ReadField(t, field);
    if (text.isEmpty())
        return;
    QString digits = StripChar(text, QLatin1Char(' '));
    if (!IsAllDigits(digits))
        return;
    // Added on the decimal text itself, so no value is too large: a counter past the range of
    // an integer type must not wrap round or start again at 1.
    qsizetype zeros = 0;
    while (zeros + 1 < digits.size() && digits[zeros] == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == QLatin1Char('9'))
        digits[i--] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(char16_t(digits[i].unicode() + 1));
    WriteField(t, field, digits);
}

void DataMaster::DeleteAllRecords(int t, bool count)
{
    const int n = table(t).removeAll();
    if (count)
        m_deletionCounter += n;
}

void DataMaster::EmptyTable(int t)
{
    platform::KeyedTable& tb = table(t);
    tb.removeAll();
    tb.close();
}

bool DataMaster::FindPrefix(int t, const QString& key, int length, bool first)
{
    platform::KeyedTable& tb = table(t);
    if (first) {
        // The nearest search looks at the compared part only: "ABC12" with length 3 starts
        // at the first "ABC" key, not after "ABC12".
        if (!tb.seekAtOrAfter(key.left(length)))
            tb.last();
    } else {
        if (!tb.next())
            return false;
    }
    return !tb.atBlank() && tb.key().left(length) == key.left(length);
}

void DataMaster::DeleteByPrefix(int t, const QString& key, int length)
{
    // Every matching key, however many: a cap would leave records that reappear later under
    // a reused contest key.
    QStringList keys;
    for (bool found = FindPrefix(t, key, length, true); found; found = FindPrefix(t, key, length, false))
        keys.append(CurrentKey(t));
    for (const QString& k : keys)
        DeleteRecord(t, k);
}

namespace {
// Names of a list, at most `limit` of them, for a message.
QString someNames(const QStringList& names, int limit = 8)
{
    QString text = names.mid(0, limit).join(QStringLiteral(", "));
    if (names.size() > limit)
        text += QStringLiteral(" and %1 more").arg(names.size() - limit);
    return text;
}

QString layoutRefusal(int t, const QString& path, const QStringList& fields)
{
    const QStringList& expected = layoutFields(t);
    QStringList missing, unknown;
    for (const QString& name : expected)
        if (!fields.contains(name))
            missing << name;
    for (const QString& name : fields)
        if (!expected.contains(name))
            unknown << name;
    QString detail;
    if (!missing.isEmpty())
        detail += QStringLiteral("\rMissing fields: ") + someNames(missing);
    if (!unknown.isEmpty())
        detail += QStringLiteral("\rFields this version does not know: ") + someNames(unknown);
    if (detail.isEmpty())
        detail = QStringLiteral("\rIts fields are not in the order this version expects.");
    return QStringLiteral("The table file [") + path + QStringLiteral("] of the table [") + slotLabel(t) +
           QStringLiteral("] does not have the layout this version of Marvolen expects.") + detail +
           QStringLiteral("\r\rThe table stays closed and nothing is written to it. Contact your Marvolen state "
                          "support staff.");
}
} // namespace

void DataMaster::openChecked(int t, const QString& path, Layout layout)
{
    TableSlot& s = slot(t);
    s.table.close();
    m_awaiting[t] = false;
    s.table.open(path);
    if (layout == Layout::AsFound || !m_layoutCheck || t < Syst || s.table.fieldNames() == layoutFields(t))
        return;
    const QStringList fields = s.table.fieldNames();
    s.table.close();
    if (m_layoutCheck(t, fields)) {
        m_awaiting[t] = true;
        return;
    }
    throw platform::StorageError(layoutRefusal(t, path, fields));
}

bool DataMaster::OpenTableFile(int t, const QString& path, Layout layout)
{
    openChecked(t, path, layout);
    return slot(t).table.isOpen();
}

bool DataMaster::CloseTable(int t)
{
    slot(t).table.close();
    return true;
}

void DataMaster::OpenAllTables()
{
    for (int t = FirstDataTable; t <= LastTable; ++t) {
        TableSlot& s = m_slots[t];
        if (m_log)
            m_log(QStringLiteral("Open data table ") + QString::number(t) + QStringLiteral(" [") + s.label +
                  QLatin1Char(']'));
        s.table.close();
        s.baseName = slotBaseName(t);
        try {
            openChecked(t, m_dataFolder + s.baseName + QStringLiteral("1.db"), Layout::Checked);
        } catch (const platform::StorageError& e) {
            // One unreadable table must not keep the others closed; it stays closed and says so.
            platform::Dialogs::error(e.message());
        }
    }
}

void DataMaster::CloseAllTables()
{
    for (int t = Syst; t <= LastTable; ++t) {
        try {
            m_slots[t].table.close();
        } catch (const platform::StorageError& e) {
            // The others are closed all the same, so the exit can go on.
            platform::Dialogs::error(e.message());
        }
    }
}

void DataMaster::DefineParameter(const QString& name, const QString& prompt, const QString& value, int choiceCount,
                                 const QString& choice1, const QString& choice2, const QString& choice3,
                                 const QString& choice4, const QString& choice5, const QString& kind)
{
    AddRecord(Parm, name);
    WriteField(Parm, 1, prompt);
    WriteField(Parm, 2, value);
    WriteField(Parm, 3, QString::number(choiceCount));
    const QString choices[] = {choice1, choice2, choice3, choice4, choice5};
    for (int i = 0; i < 5; ++i)
        WriteField(Parm, 4 + i, choices[i]);
    WriteField(Parm, 17, kind);
}

QList<QString>& DataMaster::sortList(int list)
{
    return m_sortLists[list == 2 ? 1 : 0];
}

const QList<QString>& DataMaster::sortList(int list) const
{
    return m_sortLists[list == 2 ? 1 : 0];
}

void DataMaster::SortListClear(int list)
{
    sortList(list).clear();
}

bool DataMaster::SortListAdd(int list, const QString& entry, bool ascending, bool allowDuplicates, int payloadLength)
{
    QList<QString>& entries = sortList(list);
    const int keyLength = SortEntryWidth - payloadLength;
    const QString text = entry.left(SortEntryWidth);
    const QStringView key = QStringView(text).left(keyLength);
    // Binary search over positions 1..count as the lists have always done it: among equal
    // keys a new entry lands first.
    int low = 1, high = int(entries.size());
    for (;;) {
        const int middle = (low + high) / 2;
        if (middle < low)
            break;
        const QStringView other = QStringView(entries.at(middle - 1)).left(keyLength);
        const int order = key.compare(other);
        if (!allowDuplicates && order == 0)
            return true;
        if (ascending ? order > 0 : order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    entries.insert(low - 1, text);
    return true;
}

int DataMaster::SortListCount(int list) const
{
    return int(sortList(list).size());
}

QString DataMaster::SortListEntry(int list, int k) const
{
    const QList<QString>& entries = sortList(list);
    return (k >= 1 && k <= int(entries.size())) ? entries[k - 1] : QString();
}

QString DataMaster::SortListPayload(int list, int k, int payloadLength) const
{
    return SortListEntry(list, k).leftJustified(SortEntryWidth, QLatin1Char(' ')).right(payloadLength);
}

} // namespace core
