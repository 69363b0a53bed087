#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "platform/windows1252.h"
#include "testenv.h"
#include "utilities/csvimport.h"

#include <QtTest>

using namespace utilities;

namespace {

struct Fixture
{
    testsupport::TestEnv env;
    core::InstallPaths paths = env.install();
    core::Program program{paths};
    core::DataMaster& data = program.data();

    Fixture()
    {
        program.RunStartupSequence();
        for (int t : {core::Smid, core::Slid, core::Scou})
            data.DeleteAllRecords(t, false);
    }
    CsvLoad load(const QByteArray& bytes, CsvTarget target = CsvTarget::Members)
    {
        const CsvFile file = ReadCsv(bytes);
        return LoadCsv(data, file, PlanCsv(file, target));
    }
    QString field(int table, const QString& key, int f)
    {
        return data.FindRecord(table, key) ? data.ReadField(table, f) : QStringLiteral("<none>");
    }
};

} // namespace

class TestCsvImport : public QObject
{
    Q_OBJECT

private slots:
    // The same members in whatever form a spreadsheet writes them.
    void membersInAnyForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("header in file order") << QByteArray("Key,Last Name,First Name,Middle Initial,Age,Grade\n"
                                                           "ADA0001,Olsen,Ann,J,12,7\n")
                                              << "UTF-8";
        QTest::newRow("another column order, semicolons, CRLF")
            << QByteArray("grade;AGE;first;last_name;MI;Member Key\r\n7;12;Ann;Olsen;J;ada0001\r\n") << "UTF-8";
        QTest::newRow("county and number, an unused column") << QByteArray("County,Number,Club,Last,First,MI,Age,Grade\n"
                                                                           "ADA,1,Rovers,Olsen,Ann,J,12,7\n")
                                                              << "UTF-8";
        QTest::newRow("byte order mark, quoted fields") << QByteArray("\xEF\xBB\xBF\"Key\",\"Last Name\",\"First Name\",MI,Age,Grade\n"
                                                                      "\"ADA0001\",\"Olsen\",\"Ann\",J,12,7\n")
                                                        << "UTF-8";
    }
    void membersInAnyForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        Fixture f;
        QCOMPARE(ReadCsv(bytes).encoding, encoding);
        const CsvLoad load = f.load(bytes);
        QCOMPARE(load.problems, QStringList());
        QCOMPARE(load.added, 1);
        for (auto [field, value] : {std::pair{core::SmidField::LastName, "Olsen"}, {core::SmidField::FirstName, "Ann"},
                                    {core::SmidField::MiddleInitial, "J"}, {core::SmidField::Age, "12"},
                                    {core::SmidField::Grade, "7"}})
            QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0001"), field), QString::fromLatin1(value));
    }

    void quotedCommasAndLineBreaksStayInTheField()
    {
        Fixture f;
        const CsvLoad load = f.load("Code,Name\nADA,\"Adams, North\"\nBUR,\"Burt\nCounty\"\nCAS,Cass\n", CsvTarget::Counties);
        QCOMPARE(load.problems, QStringList());
        QCOMPARE(load.added, 3);
        QCOMPARE(f.field(core::Scou, QStringLiteral("ADA"), core::ScouField::Name), QStringLiteral("Adams, North"));
        QCOMPARE(f.field(core::Scou, QStringLiteral("BUR"), core::ScouField::Name), QStringLiteral("Burt\nCounty"));
        QCOMPARE(ReadCsv("Code,Name\nADA,\"a\nb\"\nCAS,Cass\n").rows.last().line, 4);
    }

    void aWindows1252NameReadsAsWritten()
    {
        Fixture f;
        const QString name = QStringLiteral("Müller-Søren Œ");
        const QByteArray bytes = "Key,Last Name,First Name\nADA0001," + platform::Windows1252::encode(name) + "," + platform::Windows1252::encode(u"Zoë") + "\n";
        QCOMPARE(ReadCsv(bytes).encoding, QStringLiteral("Windows-1252"));
        const CsvLoad load = f.load(bytes, CsvTarget::Leaders);
        QCOMPARE(load.added, 1);
        QCOMPARE(f.field(core::Slid, QStringLiteral("ADA0001"), core::SlidField::LastName), name);
        QCOMPARE(f.field(core::Slid, QStringLiteral("ADA0001"), core::SlidField::FirstName), QStringLiteral("Zoë"));
    }

    // Every bad row is named by line and column; the good rows around it go in; a row whose
    // record exists updates only the named fields.
    void badRowsAreReportedByLine()
    {
        Fixture f;
        f.data.AddRecord(core::Smid, QStringLiteral("ADA0002"));
        f.data.WriteField(core::Smid, core::SmidField::Grade, QStringLiteral("9"));
        const QByteArray bytes = "Key,Last Name,Age\n"
                                 "ADA0001,Olsen,12\n"
                                 "ADA01,Short,11\n"
                                 "ADA0002,Berg,ten\n"
                                 "ADA0003,Hall\n"
                                 "ADA0004,Nye,9,extra\n"
                                 "ADA0002,Berg,10\n"
                                 "ADA0005,\"Bad\"quote,8\n"
                                 "ADA0006,\xe5\xad\x97,8\n"
                                 "ADA0007,Dunn,14\n";
        const CsvLoad load = f.load(bytes);
        QCOMPARE(load.problems,
                 (QStringList{QStringLiteral("Line 8, column 2: the quotes of this line do not match; the line was not read."),
                              QStringLiteral("Line 3, column 1 (Key): [ADA01] is not a key of a county code of three characters "
                                             "and four digits."),
                              QStringLiteral("Line 4, column 3 (Age): [ten] is not an age in whole years."),
                              QStringLiteral("Line 5, column 3 (Age): the row ends here; the header names 3 columns."),
                              QStringLiteral("Line 6, column 4: the row has 4 columns, the header 3."),
                              QStringLiteral("Line 9, column 2 (Last Name): the characters [\u5b57] cannot be kept in the "
                                             "tables' backup file.")}));
        QCOMPARE(load.added, 2);
        QCOMPARE(load.updated, 1);
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::Age), QStringLiteral("10"));
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0002"), core::SmidField::Grade), QStringLiteral("9"));
        QCOMPARE(f.field(core::Smid, QStringLiteral("ADA0007"), core::SmidField::LastName), QStringLiteral("Dunn"));
        QCOMPARE(f.data.RecordCount(core::Smid), 3);
        QVERIFY(CsvReport(load).startsWith(QStringLiteral("Records added: 2\rRecords updated: 1\r\rRows not loaded: 6\r")));
    }

    void aHeaderWithoutKeyLoadsNothing()
    {
        Fixture f;
        const CsvLoad load = f.load("Last Name,First Name\nOlsen,Ann\n");
        QCOMPARE(load.added, 0);
        QCOMPARE(load.problems.size(), 1);
        QVERIFY(load.problems.first().startsWith(QStringLiteral("The header row names no key column")));
        QCOMPARE(f.data.RecordCount(core::Smid), 0);
    }
};

QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
