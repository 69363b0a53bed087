/*
 * Shared support for the archive tests. Fixture builds a test environment, takes install paths
 * from it and starts a Program on them. It then offers short helpers to add and read records, to
 * read and write files named by DOS paths, to write a backup file and to make a Restorer on C:\.
 * RandomData fills four tables with random keys and values and remembers what it wrote, so a test
 * can compare the tables after a backup and restore. bytes and chars build raw lines byte by byte.
 */
#pragma once

// The started program, random records and byte helpers the archive tests share.

#include "archive/backupparser.h"
#include "archive/backupsections.h"
#include "archive/backupwriter.h"
#include "archive/restorer.h"
#include "platform/windows1252.h"
#include "core/datamaster.h"
#include "core/edition.h"
#include "core/program.h"
#include "testenv.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

using archive::BackupWriter;
using archive::Restorer;
using platform::Windows1252;
using platform::Dialogs;

// Makes QList<int> known to Qt's meta-type system, so values of that type can be held in a
// QVariant.
Q_DECLARE_METATYPE(QList<int>)

namespace archivetest {

// A started program on a fresh installation.
struct Fixture
{
    // Members are built in declaration order, so env exists before install() is called on it and
    // paths is set before Program takes it; reordering these lines would start the program on
    // unset paths.
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};

    Fixture()
    {
        // Startup runs once per Fixture, and its dialogs are then cleared, so a test's checks on
        // env.dialogs see only what the test itself caused.
        program.RunStartupSequence();
        env.dialogs.clear();
    }
    core::DataMaster& data() { return program.data(); }

    // WriteField names no key, so each field goes to the table's current record, which this relies
    // on being the one AddRecord just added; with no fields only the key is stored.
    void add(int table, const QString& key, const std::map<int, QString>& fields = {})
    {
        data().AddRecord(table, key);
        for (const auto& [field, text] : fields)
            data().WriteField(table, field, text);
    }
    QString field(int table, const QString& key, int field)
    {
        // FindRecord positions the table before ReadField reads the current record; a key that is
        // not found gives the literal "<missing>", which tests compare against.
        return data().FindRecord(table, key) ? data().ReadField(table, field) : QStringLiteral("<missing>");
    }
    void setBackUpDate(const QString& value) { add(core::Parm, QStringLiteral("BackUpDate"), {{2, value}}); }

    QByteArray read(const QString& dosPath)
    {
        QFile f(env.host(dosPath));
        // A file that cannot be opened reads as an empty array rather than failing the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& dosPath, const QByteArray& bytes)
    {
        QFile f(env.host(dosPath));
        // Truncate lets shorter contents fully replace an earlier file; on a failed open QVERIFY
        // records the failure and returns from this helper only.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A backup file in C:\ with the running version's header of the pinned day.
    void writeBackup(const QByteArray& body, const QByteArray& header = {})
    {
        // A caller's header gets CRLF added here, while headerLine's result is joined straight to
        // body, so body always starts on the line after the header.
        write(QStringLiteral("C:\\mvBack.Txt"),
              (header.isEmpty() ? BackupWriter::headerLine(testsupport::pinnedNow()) : header + "\r\n") + body);
    }
    Restorer restorer()
    {
        Restorer r(data());
        r.setFolder(QStringLiteral("C:\\"));
        return r;
    }

    // Every record of a table, key to backed-up fields.
    std::map<QString, QStringList> records(int table)
    {
        std::map<QString, QStringList> all;
        // Only fields below Delta's index are compared; for Delta at index 4, fields 0 to 3 are
        // kept, field 0 being the key.
        const int delta = data().FieldIndex(table, QStringLiteral("Delta"));
        // BeginScan must come before GetNextRec walks the table; each record reached becomes
        // current, so ReadField reads its fields.
        data().BeginScan(table);
        while (data().GetNextRec(table)) {
            QStringList values;
            for (int i = 0; i < delta; ++i)
                values << data().ReadField(table, i);
            // The map is keyed by field 0 and kept in key order, so a duplicate key would leave
            // only the later record.
            all[values.value(0)] = values;
        }
        return all;
    }
};

// Random data of a few tables for the round-trip and damage runs: values over every character
// of the file's code page, many with line breaks of every kind, some that read like record lines.
struct RandomData
{
    static constexpr int tables[] = {core::Team, core::Clas, core::Scor, core::Ques};
    std::map<int, std::map<QString, QStringList>> records; // table -> key -> fields up to Delta

    // Each character comes from one random byte decoded through Windows-1252, so it encodes back
    // to that byte, CR and LF included.
    static QString anyText(QRandomGenerator& random, int length)
    {
        QString text;
        for (int i = 0; i < length; ++i)
            text += Windows1252::toUnicode(uchar(random.bounded(256)));
        return text;
    }

    static QString value(QRandomGenerator& random, int table, const QString& laterKey, int maxLength)
    {
        static const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")};
        QString text;
        // Six outcomes, with 4 and 5 both falling to the default; laterKey lets case 3 build a
        // value that looks like a record line of a key written after this one.
        switch (random.bounded(6)) {
        case 0: text = anyText(random, 1 + int(random.bounded(maxLength))); break;
        case 1: text = QStringLiteral("Value ") + QString::number(random.bounded(100000)); break;
        case 2: // a multiple-choice question
            text = QStringLiteral("Which of these breeds") + breaks[random.bounded(3)] + QStringLiteral("is polled?") +
                   breaks[random.bounded(3)] + QStringLiteral("b) no") + breaks[random.bounded(3)] +
                   QStringLiteral("4) Holstein");
            break;
        case 3: // a break, then what reads as a record line of a later key
            text = breaks[random.bounded(3)] +
                   Windows1252::decode(BackupWriter::recordLine(table, {laterKey, QStringLiteral("x")}).chopped(2));
            break;
        default: // random text with breaks of every kind and backslashes inside
            for (int n = 1 + int(random.bounded(4)); n > 0; --n)
                text += anyText(random, int(random.bounded(12))) + breaks[random.bounded(3)] +
                        (random.bounded(3) == 0 ? QStringLiteral("\\") : QString());
            break;
        }
        // The result is cut to maxLength, and if that leaves it empty it becomes "v", so no empty
        // string is returned.
        return text.left(maxLength).isEmpty() ? QStringLiteral("v") : text.left(maxLength);
    }

    void fill(Fixture& f, QRandomGenerator& random, int perTable)
    {
        // Each table is emptied, then keys are drawn until perTable distinct ones exist; a key
        // already drawn is drawn again.
        records.clear();
        for (const int t : tables) {
            f.data().DeleteAllRecords(t, false);
            const int delta = f.data().FieldIndex(t, QStringLiteral("Delta"));
            while (int(records[t].size()) < perTable) {
                // About one key in three comes from value() and may hold breaks or code-page
                // bytes; the rest run K000 to K999, so 7 gives K007.
                QString key = random.bounded(3) == 0 ? value(random, t, QStringLiteral("~"), 30)
                                                     : QStringLiteral("K%1").arg(random.bounded(1000), 3, 10, QChar(u'0'));
                if (records[t].count(key))
                    continue;
                // values spans fields 0 to Delta-1, like Fixture::records, so it compares directly
                // with what is read back.
                QStringList values(delta);
                values[0] = key;
                // n from 0 to 4 runs the body n+1 times, so 1 to 5 fields get values; the same
                // field can be drawn twice, and the later value wins.
                for (int n = int(random.bounded(5)); n >= 0; --n)
                    values[1 + int(random.bounded(delta - 1))] =
                        value(random, t, key + QStringLiteral("1"), BackupWriter::MaxPieceLength);
                f.data().AddRecord(t, key);
                for (int i = 1; i < delta; ++i)
                    if (!values[i].isEmpty())
                        f.data().WriteField(t, i, values[i]);
                records[t][key] = values;
            }
        }
    }

    static archive::SectionSet sections()
    {
        archive::SectionSet set;
        for (const int t : tables)
            set.set(std::size_t(archive::tableSection(t)));
        return set;
    }
};

// Each code is cut to one byte, so 255 gives the byte 0xFF that the line layout uses as a marker.
inline QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

inline QByteArray chars(int table, const char* text = "")
{
    // A record line opens with its table as one byte, table + 32: table 9 gives ')', the same byte
    // that follows the space in " )JC Teams".
    return QByteArray(1, char(table + 32)) + text;
}

// What this version writes after the header (here without record counts).
inline const QByteArray markerLine = "  Line breaks escaped\r\n";

inline const QString warnOlder = QStringLiteral(
    "The date of the restore/refresh data is OLDER than the date of the last data backup.  If you continue you risk "
    "losing your most current  data changes.");

} // namespace archivetest
