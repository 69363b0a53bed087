#include "core/datamaster.h"
#include "platform/keyedtable.h"
#include "testenv.h"

#include <QtTest>

#include <sqlite3.h>

using core::DataMaster;

namespace {
// Text from UTF-16 units, for keys a literal cannot spell (a lone surrogate).
QString units(std::initializer_list<char16_t> us)
{
    return QString(reinterpret_cast<const QChar*>(std::data(us)), qsizetype(us.size()));
}
} // namespace

class TestDataMaster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> env;
    std::unique_ptr<DataMaster> dm;
    static constexpr int T = core::Team;

    // A three-field table in slot T holding the given keys (field 1 = "v" + key).
    void openWith(const QStringList& keys)
    {
        const QString path = env->root() + QStringLiteral("/t.db");
        platform::KeyedTable::createFile(path, QStringLiteral("Team"),
                                         {QStringLiteral("TeamKey"), QStringLiteral("Name"), QStringLiteral("Count")});
        dm->OpenTableFile(T, path);
        for (const QString& k : keys) {
            dm->AddRecord(T, k);
            dm->WriteField(T, 1, QStringLiteral("v") + k);
        }
    }

    // Every key a scan visits; a scan that runs on past the number of records stops there.
    QStringList scanAll()
    {
        QStringList seen;
        const int limit = dm->RecordCount(T) + 1;
        dm->BeginScan(T);
        while (seen.size() < limit && dm->GetNextRec(T))
            seen << dm->CurrentKey(T);
        return seen;
    }

    // Adds a record the way another tool could: its key the given bytes as they stand, even
    // when they are not well-formed UTF-8. The slot is closed meanwhile (the file is held
    // exclusively while open).
    void addRawKey(const QByteArray& keyBytes)
    {
        const QString path = env->root() + QStringLiteral("/t.db");
        dm->CloseTable(T);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO Team (TeamKey, Name) VALUES (?1, 'raw')", -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_text(st, 1, keyBytes.constData(), int(keyBytes.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        dm->OpenTableFile(T, path);
    }

private slots:
    void init()
    {
        env = std::make_unique<testsupport::TestEnv>();
        dm = std::make_unique<DataMaster>();
    }
    void cleanup()
    {
        dm.reset();
        env.reset();
    }

    void findRecordIsExact()
    {
        openWith({QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("ABD")});
        QVERIFY(dm->FindRecord(T, QStringLiteral("ABC")));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("vABC"));
        QVERIFY(!dm->FindRecord(T, QStringLiteral("ABC ")));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("ABC")); // not found: the first record is current
        QVERIFY(dm->FindRecord(T, QStringLiteral("abc")));
        QVERIFY(!dm->FindRecord(T, QStringLiteral("Abc")));
    }

    void addRecordKeepsExisting()
    {
        openWith({QStringLiteral("K1")});
        dm->WriteField(T, 2, QStringLiteral("7"));
        dm->AddRecord(T, QStringLiteral("K1"));
        QCOMPARE(dm->ReadField(T, 2), QStringLiteral("7"));
        dm->WriteField(T, 1, QStringLiteral("changed"));
        QCOMPARE(dm->RecordCount(T), 1);
        QVERIFY(dm->FindRecord(T, QStringLiteral("K1")));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("changed"));
        dm->AddRecord(T, QStringLiteral("K2"));
        QCOMPARE(dm->ReadField(T, 1), QString()); // a new record starts empty and is current
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("K2"));
    }

    // A merged record keeps the fields it is not given; a batch's changes survive the batch
    // ending by an exception and reach the file.
    void mergeRecordInBatch()
    {
        openWith({QStringLiteral("K1")});
        dm->WriteField(T, 2, QStringLiteral("7"));
        try {
            DataMaster::Batch batch(*dm);
            dm->MergeRecord(T, QStringLiteral("K1"), {{1, QStringLiteral("new")}});
            dm->MergeRecord(T, QStringLiteral("K0"), {{2, QStringLiteral("3")}});
            QCOMPARE(dm->ReadField(T, 2), QStringLiteral("3"));
            throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
        dm->CloseTable(T);
        dm->OpenTableFile(T, env->root() + QStringLiteral("/t.db"));
        QVERIFY(dm->FindRecord(T, QStringLiteral("K1")));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("new"));
        QCOMPARE(dm->ReadField(T, 2), QStringLiteral("7"));
        QVERIFY(dm->FindRecord(T, QStringLiteral("K0")));
        QCOMPARE(dm->ReadField(T, 1), QString());
        QCOMPARE(dm->ReadField(T, 2), QStringLiteral("3"));
    }

    // A batch rolled back leaves the table as it was when the batch began (a clear and the
    // merges after it), with no current record, and later work is stored as usual.
    void batchRolledBack()
    {
        openWith({QStringLiteral("K1"), QStringLiteral("K2")});
        {
            DataMaster::Batch batch(*dm);
            dm->DeleteAllRecords(T, false);
            dm->MergeRecord(T, QStringLiteral("K3"), {{1, QStringLiteral("new")}});
            QCOMPARE(dm->RecordCount(T), 1);
            batch.rollback();
        }
        QCOMPARE(dm->CurrentKey(T), QString());
        QCOMPARE(dm->RecordCount(T), 2);
        QVERIFY(!dm->FindRecord(T, QStringLiteral("K3")));
        QVERIFY(dm->FindRecord(T, QStringLiteral("K2")));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("vK2"));
        dm->WriteField(T, 1, QStringLiteral("after"));
        dm->CloseTable(T);
        dm->OpenTableFile(T, env->root() + QStringLiteral("/t.db"));
        QCOMPARE(dm->RecordCount(T), 2);
        QVERIFY(dm->FindRecord(T, QStringLiteral("K2")));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("after"));
    }

    // Merges of every set of fields a record can be given (more sets than the table keeps a
    // statement for; fields out of order or twice, the last one counting) against a model: a
    // merge writes what it is given and keeps the rest, and its record reads back whole.
    void mergeAnySetOfFields()
    {
        const QString path = env->root() + QStringLiteral("/wide.db");
        QStringList names{QStringLiteral("Key")};
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("F%1").arg(i);
        platform::KeyedTable::createFile(path, QStringLiteral("Team"), names);
        dm->OpenTableFile(T, path);
        QRandomGenerator random(29);
        std::map<QString, QStringList> model;
        DataMaster::Batch batch(*dm);
        for (int round = 0; round < 600; ++round) {
            const QString key = QStringLiteral("K%1").arg(random.bounded(40));
            std::vector<std::pair<int, QString>> fields;
            for (int f = 1; f <= 9; ++f)
                if (random.bounded(2))
                    fields.emplace_back(f, QStringLiteral("r%1f%2").arg(round).arg(f));
            if (fields.size() > 1 && random.bounded(8) == 0)
                std::swap(fields.front(), fields.back());
            if (!fields.empty() && random.bounded(8) == 0)
                fields.emplace_back(fields.front().first, QStringLiteral("again%1").arg(round));
            QStringList& values = model.try_emplace(key, QStringList(10)).first->second;
            values[0] = key;
            for (const auto& [f, text] : fields)
                values[f] = text;
            dm->MergeRecord(T, key, fields);
            const int f = int(random.bounded(10));
            QCOMPARE(dm->ReadField(T, f), values[f]);
        }
        batch.commit();
        QCOMPARE(dm->RecordCount(T), int(model.size()));
        for (const auto& [key, values] : model) {
            QVERIFY(dm->FindRecord(T, key));
            for (int f = 0; f < 10; ++f)
                QCOMPARE(dm->ReadField(T, f), values[f]);
        }
    }

    // A lookup's record is read field by field from its statement: whatever runs next on the
    // table, the record reads as it is stored, and writes reach the file.
    void lookupRecordStaysWholeAcrossOtherWork()
    {
        openWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const auto onB = [&] {
            QVERIFY(dm->FindRecord(T, QStringLiteral("B")));
            QCOMPARE(dm->CurrentKey(T), QStringLiteral("B"));
        };
        onB();
        QCOMPARE(dm->RecordCount(T), 3);
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("vB"));

        // Lookups one after the other, each on the statement the last one does not hold.
        for (const char* key : {"C", "B", "A", "A", "C"}) {
            QVERIFY(dm->FindRecord(T, QString::fromLatin1(key)));
            QCOMPARE(dm->ReadField(T, 1), QStringLiteral("v") + QString::fromLatin1(key));
        }

        onB();
        dm->WriteField(T, 2, QStringLiteral("9"));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("vB"));
        QCOMPARE(dm->ReadField(T, 2), QStringLiteral("9"));

        onB();
        const auto rows = dm->ReadFieldByPrefix(T, QStringLiteral("C"), 1);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.front().second, QStringLiteral("vC"));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("B"));
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("vB"));

        onB();
        {
            DataMaster::Batch batch(*dm);
            dm->MergeRecord(T, QStringLiteral("D"), {{1, QStringLiteral("vD")}});
            batch.commit();
        }
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("vD"));

        // One statement walks the table; the stored bytes of each field come as they are.
        QStringList seen;
        dm->ScanRecords(T, 3, [&](const QByteArrayView* values) {
            seen << platform::KeyedTable::decode(values[0]) + QLatin1Char('=') + platform::KeyedTable::decode(values[1]) +
                        QLatin1Char('/') + platform::KeyedTable::decode(values[2]);
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("A=vA/"), QStringLiteral("B=vB/9"), QStringLiteral("C=vC/"),
                                    QStringLiteral("D=vD/")}));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("D")); // the scan ends on the last record

        dm->CloseTable(T);
        dm->OpenTableFile(T, env->root() + QStringLiteral("/t.db"));
        onB();
        QCOMPARE(dm->ReadField(T, 2), QStringLiteral("9"));
    }

    void blankRecordOfEmptyTable()
    {
        openWith({});
        QCOMPARE(dm->RecordCount(T), 0);
        QCOMPARE(dm->ReadField(T, 1), QString());
        // Writing into the blank record of an empty table stores a record with an empty key,
        // which the next scan removes.
        dm->WriteField(T, 1, QStringLiteral("x"));
        QCOMPARE(dm->RecordCount(T), 1);
        QCOMPARE(scanAll(), QStringList());
        QCOMPARE(dm->RecordCount(T), 0);
    }

    void beginScanRemovesBlankKeys()
    {
        openWith({QStringLiteral("B"), QStringLiteral("C")});
        // The key is unique, so at most one record can have the empty key.
        dm->AddRecord(T, QString());
        QCOMPARE(dm->RecordCount(T), 3);
        QCOMPARE(scanAll(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(dm->RecordCount(T), 2);
    }

    void scanVisitsEveryRecordInKeyOrder()
    {
        openWith({QStringLiteral("b2"), QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("B10")});
        QCOMPARE(scanAll(), (QStringList{QStringLiteral("A1"), QStringLiteral("B10"), QStringLiteral("a1"),
                                         QStringLiteral("b2")}));
        // Writing non-key fields during a scan is allowed.
        dm->BeginScan(T);
        int n = 0;
        while (dm->GetNextRec(T)) {
            dm->WriteField(T, 2, QString::number(++n));
        }
        QCOMPARE(n, 4);
        QVERIFY(dm->FindRecord(T, QStringLiteral("b2")));
        QCOMPARE(dm->ReadField(T, 2), QStringLiteral("4"));
    }

    void emptyTableScan()
    {
        openWith({});
        dm->BeginScan(T);
        QVERIFY(!dm->GetNextRec(T));
    }

    void deletingCurrentRecordInScanIsSequenceError()
    {
        openWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        int stops = 0;
        dm->setOnSequenceError([&] { ++stops; });
        dm->BeginScan(T);
        QVERIFY(dm->GetNextRec(T));
        QVERIFY(dm->GetNextRec(T));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("B"));
        dm->DeleteRecord(T, QStringLiteral("B"));
        QVERIFY(dm->GetNextRec(T)); // remembered record is gone: does not move
        QCOMPARE(env->dialogs.shown.size(), 0);
        QVERIFY(!dm->GetNextRec(T));
        QCOMPARE(env->dialogs.texts(),
                 QStringList{QStringLiteral(
                     "GetNextRec Sequence Error in File Number [9].  The program will now attempt to close. Report the "
                     "above Sequence and File number to the computer center now! Ignore any other errors reported "
                     "during the closing process.")});
        QCOMPARE(env->dialogs.shown.first().kind, platform::Dialogs::Kind::Error);
        QCOMPARE(env->dialogs.beeps, 1);
        QCOMPARE(stops, 1);
    }

    // Keys that the storage must give back exactly as they went in, in the order it keeps
    // them; a scan visits each once and never mistakes that order for a step back.
    void keysReadBackExactly_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("scanned");
        QTest::newRow("leading byte-order mark")
            << QStringList{QStringLiteral("\uFEFF001"), QStringLiteral("001"), QStringLiteral("002")}
            << QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("\uFEFF001")};
        QTest::newRow("lone surrogates beside a question mark")
            << QStringList{units({'K', 0xD800}), QStringLiteral("K?"), units({'K', 0xDC00}), units({0xDC00, 0xD800})}
            << QStringList{QStringLiteral("K?"), units({'K', 0xD800}), units({'K', 0xDC00}), units({0xDC00, 0xD800})};
        QTest::newRow("above U+FFFF after the private use area")
            << QStringList{QStringLiteral("K\U0001F600"), QStringLiteral("K\uFFFF"), QStringLiteral("K\uE000")}
            << QStringList{QStringLiteral("K\uE000"), QStringLiteral("K\uFFFF"), QStringLiteral("K\U0001F600")};
    }
    void keysReadBackExactly()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, scanned);
        int stops = 0;
        dm->setOnSequenceError([&] { ++stops; });
        openWith(keys);
        QCOMPARE(dm->RecordCount(T), int(keys.size()));
        QCOMPARE(scanAll(), scanned);
        for (const QString& k : keys) {
            QVERIFY(dm->FindRecord(T, k));
            QCOMPARE(dm->CurrentKey(T), k);
            QCOMPARE(dm->ReadField(T, 1), QStringLiteral("v") + k);
        }
        QCOMPARE(env->dialogs.texts(), QStringList());
        QCOMPARE(stops, 0);
    }

    // A key written by another tool that does not read back as stored (an invalid byte reads
    // as U+FFFD) sends the cursor back to a key already visited: a sequence error, not a scan
    // that runs for ever.
    void backwardsCursorIsSequenceError()
    {
        const QString before = QStringLiteral("A\uFFFDB");
        openWith({before});
        addRawKey(QByteArray("A\xFF"));
        int stops = 0;
        dm->setOnSequenceError([&] { ++stops; });
        dm->BeginScan(T);
        QVERIFY(dm->GetNextRec(T));
        QCOMPARE(dm->CurrentKey(T), before);
        QVERIFY(!dm->GetNextRec(T));
        QCOMPARE(stops, 1);
        QCOMPARE(env->dialogs.shown.size(), 1);
        QVERIFY(env->dialogs.texts().first().startsWith(QStringLiteral("GetNextRec Sequence Error in File Number [9].")));
    }

    // Such a record cannot be changed through the key it reads as: the write is refused with a
    // storage error instead of being lost without a word.
    void writeToUnreachableRecordRaises()
    {
        openWith({});
        addRawKey(QByteArray("A\xFF"));
        QVERIFY(!dm->FindRecord(T, QStringLiteral("A\uFFFD")));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("A\uFFFD")); // the first record is current
        QVERIFY_THROWS_EXCEPTION(platform::StorageError, dm->WriteField(T, 1, QStringLiteral("changed")));
        QVERIFY_THROWS_EXCEPTION(platform::StorageError, dm->WriteField(T, 0, QStringLiteral("B")));
        dm->FindRecord(T, QString());
        QCOMPARE(dm->ReadField(T, 1), QStringLiteral("raw"));
        QCOMPARE(dm->RecordCount(T), 1);
    }

    void readFieldInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "12" << 12;
        QTest::newRow("leading blank") << " 12" << 0;
        QTest::newRow("minus") << "-3" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("decimal") << "1.5" << 0;
        QTest::newRow("zeros") << "007" << 7;
    }
    void readFieldInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        openWith({QStringLiteral("K")});
        dm->WriteField(T, 2, text);
        QCOMPARE(dm->ReadFieldInt(T, 2), value);
    }

    void incrementField_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("blank inside") << "1 2" << "13";
        QTest::newRow("letters") << "abc" << "abc";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks only") << "   " << "   ";
        QTest::newRow("plain") << "99" << "100";
        QTest::newRow("leading zeros") << "0099" << "100";
        QTest::newRow("zeros only") << "000" << "1";
        // Past the integer types: the text grows, it never wraps round or restarts.
        QTest::newRow("32-bit limit") << "2147483647" << "2147483648";
        QTest::newRow("64-bit limit") << "9223372036854775807" << "9223372036854775808";
        QTest::newRow("twenty nines") << "9999 9999 9999 9999 9999" << "100000000000000000000";
    }
    void incrementField()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        openWith({QStringLiteral("K")});
        dm->WriteField(T, 2, before);
        dm->IncrementField(T, 2);
        QVERIFY(dm->FindRecord(T, QStringLiteral("K")));
        QCOMPARE(dm->ReadField(T, 2), after);
    }

    void findPrefixWalk()
    {
        openWith({QStringLiteral("ABB9"), QStringLiteral("ABC01"), QStringLiteral("ABC77"), QStringLiteral("ABD00")});
        QVERIFY(dm->FindPrefix(T, QStringLiteral("ABC12"), 3, true));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("ABC01"));
        QVERIFY(dm->FindPrefix(T, QStringLiteral("ABC12"), 3, false));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("ABC77"));
        QVERIFY(!dm->FindPrefix(T, QStringLiteral("ABC12"), 3, false));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("ABD00"));
        QVERIFY(!dm->FindPrefix(T, QStringLiteral("ABC12"), 3, false)); // end of table: no move
        // Past the last key there is nothing to match.
        QVERIFY(!dm->FindPrefix(T, QStringLiteral("ZZZ"), 3, true));
    }

    // One field of the prefix's records in key order; the neighbours and the cursor are left.
    void readFieldByPrefix()
    {
        openWith({QStringLiteral("ABB9"), QStringLiteral("ABC77"), QStringLiteral("ABC01"), QStringLiteral("ABD00")});
        for (const char* key : {"ABC01", "ABC77"}) {
            dm->FindRecord(T, QString::fromLatin1(key));
            dm->WriteField(T, 2, QString::fromLatin1(key).right(2));
        }
        dm->FindRecord(T, QStringLiteral("ABB9"));
        const auto rows = dm->ReadFieldByPrefix(T, QStringLiteral("ABC"), 2);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0], std::make_pair(QStringLiteral("ABC01"), QStringLiteral("01")));
        QCOMPARE(rows[1], std::make_pair(QStringLiteral("ABC77"), QStringLiteral("77")));
        QCOMPARE(dm->CurrentKey(T), QStringLiteral("ABB9"));
        QVERIFY(dm->ReadFieldByPrefix(T, QStringLiteral("ZZ"), 1).empty());
    }

    // A prefix block found whole by every prefix operation, also where the next character lies
    // above U+FFFF (stored after U+E000..U+FFFF) or the prefix ends in U+FFFF.
    void prefixBlocks_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("block");
        QTest::addColumn<QStringList>("rest");
        QTest::newRow("next character above U+FFFF")
            << QStringList{QStringLiteral("AA"), QStringLiteral("AB\U0001F600"), QStringLiteral("AB\uE000"), QStringLiteral("AB\uFFFF"),
                           QStringLiteral("AC")}
            << QStringLiteral("AB") << QStringList{QStringLiteral("AB\uE000"), QStringLiteral("AB\uFFFF"), QStringLiteral("AB\U0001F600")}
            << QStringList{QStringLiteral("AA"), QStringLiteral("AC")};
        QTest::newRow("prefix ending in U+FFFF")
            << QStringList{QStringLiteral("A\uFFFF"), QStringLiteral("A\uFFFF\uFFFF"), QStringLiteral("A\uFFFF\U0001F600"), QStringLiteral("B")}
            << QStringLiteral("A\uFFFF")
            << QStringList{QStringLiteral("A\uFFFF"), QStringLiteral("A\uFFFF\uFFFF"), QStringLiteral("A\uFFFF\U0001F600")}
            << QStringList{QStringLiteral("B")};
        QTest::newRow("prefix holding a character above U+FFFF")
            << QStringList{QStringLiteral("A\U0001F6001"), QStringLiteral("A\U0001F601"), QStringLiteral("A\U0001F6002")}
            << QStringLiteral("A\U0001F600") << QStringList{QStringLiteral("A\U0001F6001"), QStringLiteral("A\U0001F6002")}
            << QStringList{QStringLiteral("A\U0001F601")};
    }
    void prefixBlocks()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, prefix);
        QFETCH(QStringList, block);
        QFETCH(QStringList, rest);
        openWith(keys);
        const int length = int(prefix.size());
        QStringList walked;
        for (bool found = dm->FindPrefix(T, prefix, length, true); found && walked.size() <= keys.size();
             found = dm->FindPrefix(T, prefix, length, false))
            walked << dm->CurrentKey(T);
        QCOMPARE(walked, block);
        QStringList read;
        for (const auto& [key, value] : dm->ReadFieldByPrefix(T, prefix, 1)) {
            QCOMPARE(value, QStringLiteral("v") + key);
            read << key;
        }
        QCOMPARE(read, block);
        dm->DeleteByPrefix(T, prefix, length);
        QCOMPARE(scanAll(), rest);
    }

    void deleteByPrefixHasNoCap()
    {
        openWith({});
        for (int i = 0; i < 10050; ++i)
            dm->AddRecord(T, QStringLiteral("C1") + QString::number(i).rightJustified(5, QLatin1Char('0')));
        dm->AddRecord(T, QStringLiteral("C0"));
        dm->AddRecord(T, QStringLiteral("C2"));
        dm->DeleteByPrefix(T, QStringLiteral("C1xx"), 2);
        QCOMPARE(scanAll(), (QStringList{QStringLiteral("C0"), QStringLiteral("C2")}));
    }

    void fieldNamesAndIndexes()
    {
        openWith({});
        QCOMPARE(dm->FieldIndex(T, QStringLiteral("Count")), 2);
        QCOMPARE(dm->FieldIndex(T, QStringLiteral("count")), -1);
        QCOMPARE(dm->FieldIndex(T, QStringLiteral("Missing")), -1);
        QCOMPARE(dm->FieldName(T, 1), QStringLiteral("Name"));
    }

    void deleteAllCountsDeletions()
    {
        openWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        dm->DeleteAllRecords(T, true);
        QCOMPARE(dm->RecordCount(T), 0);
        QCOMPARE(dm->deletionCounter(), 3);
        dm->AddRecord(T, QStringLiteral("D"));
        dm->DeleteAllRecords(T, false);
        QCOMPARE(dm->deletionCounter(), 3);
    }

    void closedTableRaisesStorageError()
    {
        QVERIFY_THROWS_EXCEPTION(platform::StorageError, dm->FindRecord(core::Clas, QStringLiteral("x")));
        openWith({QStringLiteral("A")});
        dm->EmptyTable(T);
        QVERIFY_THROWS_EXCEPTION(platform::StorageError, dm->RecordCount(T));
        dm->OpenTableFile(T, env->root() + QStringLiteral("/t.db"));
        QCOMPARE(dm->RecordCount(T), 0);
    }

    void rekeyOntoExistingKeyIsRefused()
    {
        openWith({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(dm->FindRecord(T, QStringLiteral("A")));
        QVERIFY_THROWS_EXCEPTION(platform::StorageError, dm->WriteField(T, 0, QStringLiteral("B")));
        QCOMPARE(dm->RecordCount(T), 2);
    }

    void sortListOrder_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ascending, no duplicates")
            << true << false << QStringList{"Miller1", "Adams2", "Miller3", "Baker4"}
            << QStringList{"Adams2", "Baker4", "Miller1"};
        QTest::newRow("descending with duplicates, later first")
            << false << true << QStringList{"0090a", "0100b", "0090c", "0080d", "0090e"}
            << QStringList{"0100b", "0090e", "0090c", "0090a", "0080d"};
        QTest::newRow("ascending with duplicates")
            << true << true << QStringList{"B1", "A2", "B3"} << QStringList{"A2", "B3", "B1"};
    }
    void sortListOrder()
    {
        QFETCH(bool, ascending);
        QFETCH(bool, duplicates);
        QFETCH(QStringList, added);
        QFETCH(QStringList, expected);
        // The last character is the payload; entries are padded so it sits at position 120.
        const int payload = 1;
        dm->SortListClear(1);
        for (const QString& e : added)
            dm->SortListAdd(1, e.chopped(1).leftJustified(119, QLatin1Char(' ')) + e.right(1), ascending, duplicates,
                            payload);
        QStringList got;
        for (int k = 1; k <= dm->SortListCount(1); ++k)
            got << dm->SortListEntry(1, k).left(119).trimmed() + dm->SortListPayload(1, k, payload);
        QCOMPARE(got, expected);
        QCOMPARE(dm->SortListCount(2), 0); // the lists are separate
    }
};

QTEST_GUILESS_MAIN(TestDataMaster)
#include "tst_datamaster.moc"
