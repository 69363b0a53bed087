#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "supportfilewriter.h"
#include "testenv.h"
#include "utilities/supportdata.h"

#include <QtEndian>
#include <QtTest>

using namespace utilities;

namespace {

using Records = QList<QStringList>;

QStringList member(const QString& key, const QString& last, const QString& first = QStringLiteral("Ann"))
{
    return {QStringLiteral("2"), key, last, first, QStringLiteral("J"), QStringLiteral("12"), QStringLiteral("7")};
}

const Records adamsFile = {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")),
                           member(QStringLiteral("ADA0002"), QStringLiteral("Berg")),
                           {QStringLiteral("3"), QStringLiteral("ADA0001"), QStringLiteral("Hall"), QStringLiteral("Jo"), QStringLiteral("K")},
                           {QStringLiteral("4"), QStringLiteral("ADA"), QStringLiteral("Adams")}};
const Records yorkFile = {member(QStringLiteral("YOR0001"), QStringLiteral("Carver")),
                          {QStringLiteral("3"), QStringLiteral("YOR0003"), QStringLiteral("Dunn"), QStringLiteral("Al"), QString()},
                          {QStringLiteral("4"), QStringLiteral("YOR"), QStringLiteral("York")}};

struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();

    Fixture()
    {
        program.RunStartupSequence();
        for (int t : {core::Smid, core::Slid, core::Scou, core::Sexb, core::Scls})
            data.DeleteAllRecords(t, false);
    }
    SupportLoad load(const Records& records, SupportSource source = SupportSource::Kestrow)
    {
        return LoadSupportData(data, source, supportfile::SupportFileBytes(records));
    }
    // Every record of a table, each as its fields joined by "|".
    QStringList dump(int table)
    {
        QStringList lines;
        data.BeginScan(table);
        while (data.GetNextRec(table)) {
            QStringList fields;
            for (int f = 0; f < data.FieldCount(table); ++f)
                fields << data.ReadField(table, f);
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
};

} // namespace

class TestSupportData : public QObject
{
    Q_OBJECT

private slots:
    void init() { setDecipher({}); }

    void fieldsEndAtEachTilde()
    {
        QCOMPARE(SupportFields(QStringLiteral("2~ADA0001~Olsen~~")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("ADA0001"), QStringLiteral("Olsen"), QString()}));
        QCOMPARE(SupportFields(QStringLiteral("2~ADA0001~tail")), (QStringList{QStringLiteral("2"), QStringLiteral("ADA0001")}));
    }

    void membersLeadersAndCountiesGoToTheirTables()
    {
        Fixture f;
        const SupportLoad load = f.load(adamsFile);
        QCOMPARE(load.added, 4);
        QCOMPARE(load.damaged, 0);
        QCOMPARE(f.dump(core::Smid).first().section(QLatin1Char('|'), 0, 5), QStringLiteral("ADA0001|Olsen|Ann|J|12|7"));
        QCOMPARE(f.field(core::Slid, QStringLiteral("ADA0001"), core::SlidField::FirstName), QStringLiteral("Jo"));
        QCOMPARE(f.field(core::Scou, QStringLiteral("ADA"), core::ScouField::Name), QStringLiteral("Adams"));
        f.program.RefreshSupportDataPresent();
        QVERIFY(f.program.supportDataPresent);
    }

    void loadingTheSameFileTwiceLeavesTheSameRecords()
    {
        Fixture f;
        f.load(adamsFile);
        const QStringList members = f.dump(core::Smid), leaders = f.dump(core::Slid), counties = f.dump(core::Scou);
        const SupportLoad again = f.load(adamsFile);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.updated, 4);
        QCOMPARE(f.dump(core::Smid), members);
        QCOMPARE(f.dump(core::Slid), leaders);
        QCOMPARE(f.dump(core::Scou), counties);
    }

    void twoCountyFilesKeepBothCountiesMembers()
    {
        Fixture f;
        f.load(adamsFile);
        f.load(yorkFile);
        QCOMPARE(f.data.RecordCount(core::Smid), 3);
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::LastName), QStringLiteral("Berg"));
        QCOMPARE(f.field(core::Smid, QStringLiteral("YOR0001"), core::SmidField::LastName), QStringLiteral("Carver"));
        QCOMPARE(core::CountyLines(f.data), (QStringList{QStringLiteral("ADA Adams"), QStringLiteral("YOR York")}));
    }

    void clearingEmptiesTheTablesOfItsProgramOnly()
    {
        Fixture f;
        f.load(adamsFile);
        f.load({{QStringLiteral("6"), QStringLiteral("C01"), QStringLiteral("Beef")}}, SupportSource::Ravelby);
        ClearSupportData(f.data, SupportSource::Kestrow);
        for (int t : {core::Smid, core::Slid, core::Scou})
            QCOMPARE(f.data.RecordCount(t), 0);
        QCOMPARE(f.data.RecordCount(core::Scls), 1);
        f.program.RefreshSupportDataPresent();
        QVERIFY(!f.program.supportDataPresent);
        ClearSupportData(f.data, SupportSource::Ravelby);
        QCOMPARE(f.data.RecordCount(core::Scls), 0);
    }

    void eachProgramLoadsItsOwnKinds()
    {
        Fixture f;
        const Records mixed = {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")),
                               {QStringLiteral("5"), QStringLiteral("E1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")},
                               {QStringLiteral("6"), QStringLiteral("C01"), QStringLiteral("Beef")},
                               {QStringLiteral("9"), QStringLiteral("X")}};
        SupportLoad load = f.load(mixed);
        QCOMPARE(load.added, 1);
        QCOMPARE(load.skipped, 3);
        load = f.load(mixed, SupportSource::Ravelby);
        QCOMPARE(load.added, 2);
        QCOMPARE(f.field(core::Sexb, QStringLiteral("E1"), 7), QStringLiteral("g"));
        QCOMPARE(f.field(core::Scls, QStringLiteral("C01"), 1), QStringLiteral("Beef"));
    }

    // A damaged file loses no record before the damage, writes nothing of a damaged record,
    // and goes on after it when the lengths still hold.
    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<int>("damaged");

        const QByteArray whole = supportfile::SupportFileBytes(
            {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")), member(QStringLiteral("ADA0002"), QStringLiteral("Berg")),
             member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))});
        QTest::newRow("cut inside the last record") << whole.left(whole.size() - 5)
                                                    << QStringList{QStringLiteral("Olsen"), QStringLiteral("Berg")} << 1;
        QByteArray longer = whole;
        const qsizetype third = whole.lastIndexOf(QByteArrayLiteral("2~ADA0003")) - 4;
        qToLittleEndian<quint32>(5000, longer.data() + third);
        QTest::newRow("a length past the end") << longer << QStringList{QStringLiteral("Olsen"), QStringLiteral("Berg")} << 1;
        QTest::newRow("a field missing") << supportfile::SupportFileBytes(
            {member(QStringLiteral("ADA0001"), QStringLiteral("Olsen")),
             {QStringLiteral("2"), QStringLiteral("ADA0002"), QStringLiteral("Nye")},
             member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))})
                                         << QStringList{QStringLiteral("Olsen"), QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
        QTest::newRow("a kind that is no number") << supportfile::SupportFileBytes(
            {{QStringLiteral("x"), QStringLiteral("ADA0009")}, member(QStringLiteral("ADA0003"), QStringLiteral("Hall"))})
                                                  << QStringList{QStringLiteral("Berg"), QStringLiteral("Hall")} << 1;
    }
    void damagedFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, members);
        QFETCH(int, damaged);
        Fixture f;
        f.load({member(QStringLiteral("ADA0002"), QStringLiteral("Berg"))});
        const SupportLoad load = LoadSupportData(f.data, SupportSource::Kestrow, file);
        QCOMPARE(load.damaged, damaged);
        QCOMPARE(load.problems.size(), damaged);
        QStringList names;
        for (const QString& line : f.dump(core::Smid))
            names << line.section(QLatin1Char('|'), 1, 1);
        QCOMPARE(names, members);
        // The record that lacked fields kept what it held.
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::Age), QStringLiteral("12"));
        QVERIFY(LoadReport(load).contains(load.problems.first()));
    }

    void anotherDecipherCanBePutIn()
    {
        Fixture f;
        auto flip = [](const QByteArray& in) {
            QByteArray out = in;
            for (char& c : out)
                c = char(c ^ 0x5A);
            return out;
        };
        const QByteArray file = supportfile::SupportFileBytes(adamsFile, flip);
        QCOMPARE(LoadSupportData(f.data, SupportSource::Kestrow, file).added, 0); // taken as plain text: kinds unreadable
        setDecipher(flip);
        QCOMPARE(LoadSupportData(f.data, SupportSource::Kestrow, file).added, 4);
        setDecipher({});
    }
};

QTEST_GUILESS_MAIN(TestSupportData)
#include "tst_supportdata.moc"
