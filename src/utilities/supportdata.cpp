#include "utilities/supportdata.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "platform/windows1252.h"

#include <QtEndian>

namespace utilities {

namespace {

Decipher& installedDecipher()
{
    static Decipher d = PlainText;
    return d;
}

struct Kind
{
    int number;
    int table;
    int fieldCount; // fields written after the key
};

const Kind kestrowKinds[] = {{2, core::Smid, 5}, {3, core::Slid, 3}, {4, core::Scou, 1}};
const Kind ravelbyKinds[] = {{5, core::Sexb, 7}, {6, core::Scls, 1}};

const Kind* findKind(SupportSource source, int number)
{
    if (source == SupportSource::Kestrow) {
        for (const Kind& k : kestrowKinds)
            if (k.number == number)
                return &k;
    } else {
        for (const Kind& k : ravelbyKinds)
            if (k.number == number)
                return &k;
    }
    return nullptr;
}

QString recordProblem(int number, const QString& what)
{
    return QStringLiteral("Record ") + QString::number(number) + QStringLiteral(": ") + what;
}

} // namespace

QString SupportFileName(SupportSource source)
{
    return source == SupportSource::Kestrow ? QStringLiteral("4HToMarvolen.ebd") : QStringLiteral("FairToMarvolen.ebd");
}

QString SupportFilePath(const core::InstallPaths& paths, SupportSource source)
{
    return paths.root() + QStringLiteral("\\dataxfer\\") + SupportFileName(source);
}

QByteArray PlainText(const QByteArray& stored)
{
    return stored;
}

void setDecipher(Decipher d)
{
    installedDecipher() = d ? std::move(d) : Decipher(PlainText);
}

const Decipher& decipher()
{
    return installedDecipher();
}

namespace {

// Record kinds that either sibling program writes; a record found again after damage must be one.
bool knownKindStart(const QByteArray& text)
{
    return text.size() >= 2 && text[0] >= '2' && text[0] <= '6' && text[1] == '~';
}

// Walks the length chain of a file. A length is trusted only when the record it announces fits
// the file and the next length (when there is one) fits too; otherwise the length is taken as
// damaged and reading resumes at the next place where a record of a known kind starts and is
// followed by a record that fits, or by the end of the file.
class RecordReader
{
public:
    RecordReader(const QByteArray& file, const Decipher& plain) : m_file(file), m_plain(plain) {}

    SupportRecords read(bool header)
    {
        SupportRecords out;
        qsizetype at = 0;
        bool first = true;
        qsizetype doubtful = -1; // a record kept only for its own look: the next length did not fit
        while (at < m_file.size()) {
            if (trusted(at)) {
                const qsizetype length = lengthAt(at);
                doubtful = fits(at + 4 + length) ? -1 : at;
                if (!(first && header)) {
                    out.texts.append(platform::Windows1252::decode(m_plain(m_file.mid(at + 4, length))));
                    out.offsets.append(at);
                }
                first = false;
                at += 4 + length;
                continue;
            }
            // A record that ends in the middle of another (its length a few bytes long) may
            // still end with a "~": when a whole record starts inside it, it was not whole.
            qsizetype from = at;
            qsizetype next = doubtful >= 0 ? doubtful + 1 : at + 1;
            while (next < m_file.size() && (next == at || !resumesAt(next)))
                ++next;
            if (next < at && !out.offsets.isEmpty() && out.offsets.last() == doubtful) {
                out.texts.removeLast();
                out.offsets.removeLast();
                from = doubtful;
            } else if (next < at) {
                next = at + 1; // the header: nothing to take back
                while (next < m_file.size() && !resumesAt(next))
                    ++next;
            }
            doubtful = -1;
            const int lost = 1 + recordsInside(from, next);
            first = false;
            out.damaged += lost;
            out.spans.append({from, next});
            out.spanRecords.append(lost);
            out.problems << damageText(int(out.texts.size()) + 1, from, next, lost);
            at = next;
        }
        out.damage = out.problems.join(QLatin1Char('\r'));
        return out;
    }

    // Records that begin inside damaged bytes and can still be seen there.
    int recordsInside(qsizetype from, qsizetype to) const
    {
        int count = 0;
        for (qsizetype at = from + 1; at < to; ++at)
            if (startsKnown(at, m_file.size()) || endsAndStarts(at))
                ++count;
        return count;
    }

private:
    // The announced length of the record at `at`, or -1 when it does not fit the file.
    qsizetype lengthAt(qsizetype at) const
    {
        if (m_file.size() - at < 4)
            return -1;
        const quint32 length = qFromLittleEndian<quint32>(m_file.constData() + at);
        return length > quint64(m_file.size() - at - 4) ? -1 : qsizetype(length);
    }
    bool fits(qsizetype at) const { return at == m_file.size() || lengthAt(at) >= 0; }
    // A whole record of a known kind (or the header) is kept even when the length after it is
    // the damaged one.
    bool trusted(qsizetype at) const
    {
        const qsizetype length = lengthAt(at);
        if (length < 0)
            return false;
        if (fits(at + 4 + length))
            return true;
        const QByteArray text = m_plain(m_file.mid(at + 4, length));
        return (at == 0 || knownKindStart(text)) && text.endsWith('~');
    }
    bool startsKnown(qsizetype at, qsizetype end) const
    {
        const qsizetype length = lengthAt(at);
        return length >= 2 && at + 4 + length <= end && knownKindStart(m_plain(m_file.mid(at + 4, length)));
    }
    bool resumesAt(qsizetype at) const { return startsKnown(at, m_file.size()) && fits(at + 4 + lengthAt(at)); }
    // A record's closing "~", four bytes of a length that may be damaged, then a known kind.
    bool endsAndStarts(qsizetype at) const
    {
        return at + 6 <= m_file.size() && m_file[at - 1] == '~' && knownKindStart(m_plain(m_file.mid(at + 4, 2)));
    }
    QString damageText(int number, qsizetype from, qsizetype to, int lost) const
    {
        const QString records = QString::number(lost) + (lost == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
        if (to == m_file.size() && lengthAt(from) < 0) {
            // Nothing could be found after the damage: the file ends inside this record.
            const QString what = m_file.size() - from < 4
                                     ? QStringLiteral("the file ends inside the record's length.")
                                     : QStringLiteral("the file ends inside the record (") +
                                           QString::number(qFromLittleEndian<quint32>(m_file.constData() + from)) +
                                           QStringLiteral(" bytes announced, ") + QString::number(m_file.size() - from - 4) +
                                           QStringLiteral(" left).");
            return recordProblem(number, what) +
                   (lost > 1 ? QStringLiteral(" ") + records + QStringLiteral(" could not be read.") : QString());
        }
        return recordProblem(number, QStringLiteral("its length does not fit the file (bytes ") + QString::number(from) +
                                         QStringLiteral(" to ") + QString::number(to - 1) + QStringLiteral("); ") + records +
                                         QStringLiteral(" could not be read there. Reading went on at the next whole "
                                                        "record; ask for the file to be exported again."));
    }

    const QByteArray& m_file;
    const Decipher& m_plain;
};

SupportRecords readRecords(const QByteArray& file, const Decipher& given, bool header)
{
    return RecordReader(file, given ? given : decipher()).read(header);
}

} // namespace

SupportRecords ReadSupportRecords(const QByteArray& file, const Decipher& given)
{
    return readRecords(file, given, true);
}

SupportRecords ReadAllSupportRecords(const QByteArray& file, const Decipher& given)
{
    return readRecords(file, given, false);
}

QStringList SupportFields(const QString& text)
{
    QStringList fields = text.split(QLatin1Char('~'));
    fields.removeLast(); // what follows the last "~" (or the whole text without one)
    return fields;
}

int SupportKeyWidth(int table)
{
    switch (table) {
    case core::Smid:
    case core::Slid:
        return core::PersonKeyLength;
    case core::Scou:
        return core::CountyCodeLength;
    default:
        // The fair program's keys have no width of their own here; the Data Master keeps 20
        // characters of a key, so a longer one could not be found again.
        return core::DataMaster::KeyBufferWidth;
    }
}

namespace {
QString kindName(int table)
{
    switch (table) {
    case core::Smid:
        return QStringLiteral("member");
    case core::Slid:
        return QStringLiteral("leader");
    case core::Scou:
        return QStringLiteral("county");
    case core::Sexb:
        return QStringLiteral("exhibitor");
    default:
        return QStringLiteral("fair class");
    }
}

// Why the fields of a record cannot be written as they stand, or an empty text.
QString refusal(const Kind& kind, const QString& text, const QStringList& fields)
{
    if (fields.size() < 2 || fields[1].isEmpty())
        return QStringLiteral("its key is missing.");
    const QString key = QStringLiteral("key [") + fields[1].left(40) +
                        (fields[1].size() > 40 ? QStringLiteral("...") : QString()) + QStringLiteral("] ");
    const int width = SupportKeyWidth(kind.table);
    if (fields[1].size() > width)
        return key + QStringLiteral("is longer than the ") + QString::number(width) +
               QStringLiteral(" characters of a ") + kindName(kind.table) + QStringLiteral(" key; it was not loaded.");
    const int have = int(fields.size()) - 2;
    // Taking a missing field as empty would blank what the table holds.
    if (have < kind.fieldCount)
        return key + QStringLiteral("lacks ") + QString::number(kind.fieldCount - have) + QStringLiteral(" of its fields.");
    // A "~" inside a value would move every later value one field on.
    if (have > kind.fieldCount)
        return key + QStringLiteral("has ") + QString::number(have) + QStringLiteral(" fields where a ") +
               kindName(kind.table) + QStringLiteral(" has ") + QString::number(kind.fieldCount) +
               QStringLiteral("; a value may hold a \"~\". It was not loaded.");
    if (!text.endsWith(QLatin1Char('~')))
        return key + QStringLiteral("has text after its last field; it was not loaded.");
    return {};
}
} // namespace

SupportCheck CheckSupportData(SupportSource source, const QByteArray& file)
{
    const SupportRecords records = ReadSupportRecords(file);
    const RecordReader reader(file, decipher());
    SupportCheck check;
    check.read = int(records.texts.size());
    int stretch = 0;
    auto reportStretchesBefore = [&](qsizetype offset) {
        for (; stretch < records.spans.size() && records.spans[stretch].first < offset; ++stretch) {
            check.damaged += records.spanRecords[stretch];
            check.problems << records.problems[stretch];
            check.spans << records.spans[stretch];
        }
    };
    for (int i = 0; i < check.read; ++i) {
        const int number = i + 1;
        const qsizetype offset = records.offsets[i];
        reportStretchesBefore(offset);
        const QString& text = records.texts[i];
        const qsizetype end = offset + 4 + qFromLittleEndian<quint32>(file.constData() + offset);
        auto refuse = [&](const QString& what) {
            // A wrong length may have swallowed whole records; they are lost with this one.
            check.damaged += 1 + reader.recordsInside(offset, end);
            check.problems << recordProblem(number, what);
            check.spans << std::pair{offset, end};
        };
        const QStringList fields = SupportFields(text);
        bool isNumber = false;
        const int kindNumber = fields.isEmpty() ? 0 : fields[0].trimmed().toInt(&isNumber);
        if (!isNumber) {
            refuse(QStringLiteral("its kind is not a number."));
            continue;
        }
        const Kind* kind = findKind(source, kindNumber);
        if (!kind) {
            ++check.skipped;
            continue;
        }
        const QString why = refusal(*kind, text, fields);
        if (!why.isEmpty()) {
            refuse(why);
            continue;
        }
        SupportWrite write{offset, kind->table, fields[1], {}};
        for (int f = 1; f <= kind->fieldCount; ++f)
            write.values.emplace_back(f, fields[f + 1]);
        check.writes.append(std::move(write));
    }
    reportStretchesBefore(file.size() + 1);
    return check;
}

SupportLoad LoadSupportData(core::DataMaster& data, SupportSource source, const QByteArray& file,
                            const std::function<void(int, int)>& progress)
{
    const SupportCheck check = CheckSupportData(source, file);
    SupportLoad load;
    load.read = check.read;
    load.skipped = check.skipped;
    load.damaged = check.damaged;
    load.problems = check.problems;
    load.spans = check.spans;
    const int total = int(check.writes.size());
    core::DataMaster::Batch batch(data);
    for (int i = 0; i < total; ++i) {
        if (progress && (i % 500 == 0))
            progress(i, total);
        const SupportWrite& w = check.writes[i];
        if (data.FindRecord(w.table, w.key))
            ++load.updated;
        else
            ++load.added;
        data.MergeRecord(w.table, w.key, w.values);
    }
    batch.commit();
    if (progress)
        progress(total, total);
    return load;
}

void ClearSupportData(core::DataMaster& data, SupportSource source)
{
    if (source == SupportSource::Kestrow) {
        for (int t : {core::Smid, core::Slid, core::Scou})
            data.DeleteAllRecords(t, false);
    } else {
        for (int t : {core::Sexb, core::Scls})
            data.DeleteAllRecords(t, false);
    }
}

QString LoadReport(const SupportLoad& load)
{
    QString text = QStringLiteral("Records read: ") + QString::number(load.read) + QStringLiteral("\rAdded: ") +
                   QString::number(load.added) + QStringLiteral("\rUpdated: ") + QString::number(load.updated);
    if (load.skipped)
        text += QStringLiteral("\rOf other kinds (not loaded): ") + QString::number(load.skipped);
    if (load.damaged)
        text += QStringLiteral("\r\rRecords that could not be read (nothing of them was written): ") +
                QString::number(load.damaged) + QStringLiteral("\r") + load.problems.join(QLatin1Char('\r'));
    return text;
}

} // namespace utilities
