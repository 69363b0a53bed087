#include "utilities/supportdata.h"

#include "core/datamaster.h"
#include "core/program.h"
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
SupportRecords readRecords(const QByteArray& file, const Decipher& given, bool header)
{
    const Decipher& plain = given ? given : decipher();
    SupportRecords out;
    qsizetype at = 0;
    while (at < file.size()) {
        const int number = int(out.texts.size()) + 1;
        if (file.size() - at < 4) {
            out.damaged = 1;
            out.damage = recordProblem(number, QStringLiteral("the file ends inside the record's length."));
            break;
        }
        const quint32 length = qFromLittleEndian<quint32>(file.constData() + at);
        at += 4;
        if (length > quint64(file.size() - at)) {
            // Nothing after a wrong length can be found again: the outer form ends here.
            out.damaged = 1;
            out.damage = recordProblem(number, QStringLiteral("the file ends inside the record (") + QString::number(length) +
                                                   QStringLiteral(" bytes announced, ") + QString::number(file.size() - at) +
                                                   QStringLiteral(" left)."));
            break;
        }
        const QByteArray stored = file.mid(at, qsizetype(length));
        at += qsizetype(length);
        if (header) {
            header = false;
            continue;
        }
        out.texts.append(platform::Windows1252::decode(plain(stored)));
    }
    return out;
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

SupportLoad LoadSupportData(core::DataMaster& data, SupportSource source, const QByteArray& file,
                            const std::function<void(int, int)>& progress)
{
    const SupportRecords records = ReadSupportRecords(file);
    SupportLoad load;
    load.read = int(records.texts.size());
    const int total = load.read;
    core::DataMaster::Batch batch(data);
    std::vector<std::pair<int, QString>> values;
    for (int i = 0; i < total; ++i) {
        const int number = i + 1;
        if (progress && (i % 500 == 0))
            progress(i, total);
        const QStringList fields = SupportFields(records.texts[i]);
        bool isNumber = false;
        const int kindNumber = fields.isEmpty() ? 0 : fields[0].trimmed().toInt(&isNumber);
        if (!isNumber) {
            ++load.damaged;
            load.problems << recordProblem(number, QStringLiteral("its kind is not a number."));
            continue;
        }
        const Kind* kind = findKind(source, kindNumber);
        if (!kind) {
            ++load.skipped;
            continue;
        }
        if (fields.size() < 2 || fields[1].isEmpty()) {
            ++load.damaged;
            load.problems << recordProblem(number, QStringLiteral("its key is missing."));
            continue;
        }
        // Taking a missing field as empty would blank what the table holds.
        if (fields.size() < 2 + kind->fieldCount) {
            ++load.damaged;
            load.problems << recordProblem(number, QStringLiteral("key [") + fields[1] + QStringLiteral("] lacks ") +
                                                       QString::number(2 + kind->fieldCount - int(fields.size())) +
                                                       QStringLiteral(" of its fields."));
            continue;
        }
        values.clear();
        for (int f = 1; f <= kind->fieldCount; ++f)
            values.emplace_back(f, fields[f + 1]);
        if (data.FindRecord(kind->table, fields[1]))
            ++load.updated;
        else
            ++load.added;
        data.MergeRecord(kind->table, fields[1], values);
    }
    if (records.damaged) {
        ++load.damaged;
        load.problems << records.damage;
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
