// The practice quiz sheets on the printer: one job per copy and sheet, the quiz grid, and the
// files the built-in PDF printer leaves for the user.
#include "pdf/pdftools.h"
#include "platform/files.h"
#include "platform/printerdevice.h"
#include "platform/printerrecorder.h"
#include "platform/printjob.h"
#include "platform/shellopen.h"
#include "quiz/sheetprinting.h"
#include "testenv.h"

#include <QtTest>

using namespace quiz;
using platform::Printer;
using platform::PrinterRecorder;

namespace {

// The fixed stamp passed to every SheetJobs call; the landscape check finds this exact text among
// the recorded drawings to read its x position.
const QString Stamp = QStringLiteral("12/10/2026 9:30:15 AM");

// Author and source are the same for every question; only key, question, answer and hint vary, and
// the tests look for those texts on the sheets, such as "Hint: Black and white".
Question question(const QString& key, const QString& text, const QString& answer, const QString& hint)
{
    Question q;
    q.key = key;
    q.author = QStringLiteral("J. Miller");
    q.source = QStringLiteral("Dairy Handbook");
    q.question = text;
    q.answer = answer;
    q.hint = hint;
    return q;
}

// Two quiz questions and one bonus question under the title that every sheet heading ends with, as
// in "[Practice - QUESTIONS]  Round 1".
DrawnQuiz roundOne()
{
    DrawnQuiz quiz;
    quiz.title = QStringLiteral("Round 1");
    quiz.quiz = {question(QStringLiteral("DCS0001"), QStringLiteral("Which breed gives the most milk?"),
                          QStringLiteral("Holstein"), QStringLiteral("Black and white")),
                 question(QStringLiteral("DCS0002"), QStringLiteral("How many stomach parts does a cow have?"),
                          QStringLiteral("Four"), QStringLiteral("More than three"))};
    quiz.bonus = {question(QStringLiteral("DCS0003"), QStringLiteral("What is a freshened cow?"),
                           QStringLiteral("One that has calved"), QStringLiteral("Think of a calf"))};
    return quiz;
}

// The first three flags set and the fourth cleared; every SheetJobs call in these tests uses these
// options.
SheetOptions everything()
{
    return {true, true, true, false};
}

// The part of a recorder dump that belongs to one job.
QString jobDump(const QString& dump, int job)
{
    // The trailing blank keeps the head "job 1 " from matching the start of "job 12 ".
    const QString head = QStringLiteral("job ") + QString::number(job) + QLatin1Char(' ');
    const qsizetype from = dump.indexOf(head);
    // Searching from this job's head finds the next job's head; the + 1 below keeps the newline
    // that ends this job's last line, so two job slices stay comparable line by line.
    const qsizetype to = dump.indexOf(QStringLiteral("\njob "), from);
    // An unknown job number gives an empty string, and the last job runs to the end of the dump.
    return from < 0 ? QString() : dump.mid(from, to < 0 ? -1 : to - from + 1);
}

} // namespace

// Each slot builds its own TestEnv and PrinterRecorder, and what PrintSheets prints in a slot
// lands in that slot's recorder, so nothing carries from one case into the next.
class TestSheetPrinting : public QObject
{
    Q_OBJECT
private slots:
    // Recorded for the preview and then sent, the sheets reach the printer as printed directly,
    // and recording opens no file even on the built-in PDF printer.
    void recordedSheetsPrintAsDirect()
    {
        testsupport::TestEnv env;
        PrinterRecorder printer;
        // Index 0 is the printer builtInPrinterKeepsEveryJob uses as the built-in PDF printer, so
        // this case checks that recording opens no file even there.
        printer.setPrinterIndex(0);
        // Two question copies and an answer sheet with no hint sheet make three jobs, the count
        // both DrawSheets and sendTo must return below.
        const QList<SheetJob> jobs = SheetJobs(roundOne(), everything(), Stamp, 2, true, false);
        PrintSheets(jobs);
        // The direct run is the reference; clearing the recorder and the shell-open record
        // afterwards leaves only what recording and sending do for the later checks.
        const QString direct = printer.dump();
        printer.clear();
        platform::ShellOpen::clearRecorded();
        platform::PrintJob job;
        {
            platform::JobRecorder recorder(printer);
            QCOMPARE(DrawSheets(jobs), 3);
            job = recorder.job();
        }
        QVERIFY(printer.documents.isEmpty());
        QVERIFY(platform::ShellOpen::recorded().isEmpty());
        QCOMPARE(int(job.documents.size()), 3);
        // Sending the recorded documents must print all three and reproduce the direct dump
        // exactly, headers included.
        QCOMPARE(job.sendTo(printer), 3);
        QCOMPARE(printer.dump(), direct);
    }
    // Five copies give "Quiz Questions 1" to "Quiz Questions 5"; the answer sheet, then the hint
    // sheet, follow only when asked for, so the rows expect 7, 6, 6 and 5 jobs.
    void eachCopyAndSheetIsAJob_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("hints");
        QTest::addColumn<QStringList>("titles");
        const QStringList copies{"Quiz Questions 1", "Quiz Questions 2", "Quiz Questions 3", "Quiz Questions 4",
                                 "Quiz Questions 5"};
        QTest::newRow("answers and hints") << true << true << copies + QStringList{"Quiz Answers", "Quiz Hints"};
        QTest::newRow("answers") << true << false << copies + QStringList{"Quiz Answers"};
        QTest::newRow("hints") << false << true << copies + QStringList{"Quiz Hints"};
        QTest::newRow("questions only") << false << false << copies;
    }
    void eachCopyAndSheetIsAJob()
    {
        QFETCH(bool, answers);
        QFETCH(bool, hints);
        QFETCH(QStringList, titles);
        testsupport::TestEnv env;
        PrinterRecorder printer;
        // PrintSheets returns the number of jobs printed, one per expected title.
        QCOMPARE(PrintSheets(SheetJobs(roundOne(), everything(), Stamp, 5, answers, hints)), titles.size());

        QCOMPARE(printer.documents.size(), titles.size());
        // d counts from 1 because pageTexts takes a one-based document number, while documents.at
        // is zero-based.
        for (int d = 1; d <= titles.size(); ++d) {
            const PrinterRecorder::Document& doc = printer.documents.at(d - 1);
            QCOMPARE(doc.title, titles.at(d - 1));
            QVERIFY(doc.ended);
            // No printer index is set here, so the jobs go to this printer, not the PDF one, and
            // no file is opened.
            QCOMPARE(doc.printer, QStringLiteral("Front Office Laser"));
            // The heading follows from the title: "Quiz Questions 3" starts with "Quiz Questions",
            // so its first text on page 1 must be "[Practice - QUESTIONS]  Round 1", with two
            // blanks before the quiz title.
            const QString heading = doc.title.startsWith(QStringLiteral("Quiz Questions")) ? "[Practice - QUESTIONS]  "
                                    : doc.title == QStringLiteral("Quiz Answers")          ? "[Practice - ANSWERS]  "
                                                                                           : "[Practice - HINTS]  ";
            QCOMPARE(printer.pageTexts(d, 1).first(), heading + QStringLiteral("Round 1"));
        }
        // The hint sheet is the last job when hints are asked for; it carries the hints and the
        // bonus heading but never the answers.
        if (hints) {
            const QStringList sheet = printer.pageTexts(int(titles.size()), 1);
            QVERIFY(sheet.contains(QStringLiteral("Hint: Black and white")));
            QVERIFY(sheet.contains(QStringLiteral("Bonus Questions:")));
            QVERIFY(!sheet.contains(QStringLiteral("Answer: Holstein")));
        }
        QCOMPARE(printer.strayDrawings, 0);
        QVERIFY(platform::ShellOpen::recorded().isEmpty()); // not the PDF printer
    }

    // Positions and fonts of the first question sheet against a short golden text; run with
    // MARVOLEN_REGENERATE=1 to write it anew after a deliberate change.
    void questionSheetOnTheQuizGrid()
    {
        testsupport::TestEnv env;
        PrinterRecorder printer;
        // Two copies with no answers or hints give two jobs, and only job 1 is held against the
        // golden text.
        PrintSheets(SheetJobs(roundOne(), everything(), Stamp, 2, false, false));
        const QString actual = jobDump(printer.dump(), 1);
        // QT_TESTCASE_SOURCEDIR points the path at the source tree, so the golden file is read the
        // same way from any build directory.
        QCOMPARE(actual, testsupport::golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/questionsheet.txt"), actual));
        // section(..., 1) drops each slice's first line, the one with its "job N" head, so the two
        // copies must match in everything below it.
        QCOMPARE(jobDump(printer.dump(), 2).section(QLatin1Char('\n'), 1),
                 actual.section(QLatin1Char('\n'), 1)); // the copies are alike

        // The grid follows the orientation the printer is set to: 6300 / 80 and 4800 / 70.
        printer.clear();
        // Landscape is set before printing; one copy is enough because only the stamp and the
        // first key are read.
        printer.setOrientation(Printer::Orientation::Landscape);
        PrintSheets(SheetJobs(roundOne(), everything(), Stamp, 1, false, false));
        QCOMPARE(printer.documents.first().orientation, Printer::Orientation::Landscape);
        const PrinterRecorder::Text* stamp = printer.find(Stamp);
        QVERIFY(stamp);
        // 6300 / 80 truncates to 78 and 4800 / 70 to 68, so the stamp lands at column 62, x =
        // 4836, and the first key on row 3, y = 204.
        QCOMPARE(stamp->x, (60 + 2) * 78);
        const PrinterRecorder::Text* key = printer.find(QStringLiteral("DCS0001"));
        QVERIFY(key);
        QCOMPARE(key->y, 3 * 68);
    }

    void aPrinterThatCannotStartEndsTheRun()
    {
        testsupport::TestEnv env;
        PrinterRecorder printer;
        // With refuseDocuments set, no document can start; the seven would-be jobs (five copies,
        // answers, hints) then report 0 printed.
        printer.refuseDocuments = true;
        QCOMPARE(PrintSheets(SheetJobs(roundOne(), everything(), Stamp, 5, true, true)), 0);
        QCOMPARE(printer.documents.size(), 0);
        // No document recorded and a single dialog mean the refusal ends the whole run rather than
        // each job failing on its own.
        QCOMPARE(env.dialogs.shown.size(), 1); // told once, not once per copy
        QCOMPARE(printer.strayDrawings, 0);
    }

    // The real built-in printer leaves one file per job, each opened for the user afterwards.
    void builtInPrinterKeepsEveryJob()
    {
        testsupport::TestEnv env;
        // Printer::instance is the real device here, as the dynamic_cast checks; no
        // PrinterRecorder is built in this slot.
        Printer& printer = Printer::instance();
        QVERIFY(dynamic_cast<platform::PrinterDevice*>(&printer));
        // The previous index is put back right after printing, before any check below can return
        // from the slot.
        const int before = printer.printerIndex();
        printer.setPrinterIndex(0);
        const int printed = PrintSheets(SheetJobs(roundOne(), everything(), Stamp, 2, true, true));
        printer.setPrinterIndex(before);
        // Two copies plus answers and hints make four jobs.
        QCOMPARE(printed, 4);

        const QStringList titles{"Quiz Questions 1", "Quiz Questions 2", "Quiz Answers", "Quiz Hints"};
        QStringList files;
        // The expected paths are built from the titles in job order; ShellOpen must have recorded
        // exactly these, in this order.
        for (const QString& title : titles)
            files << QStringLiteral("C:\\hwk\\Marvolen\\") + title + QStringLiteral(".pdf");
        QCOMPARE(platform::ShellOpen::recorded(), files);
        // The built-in printer's own output file must be gone after the run, while each job's file
        // stays under its title.
        QVERIFY(!platform::Files::exists(Printer::builtInPdfFile()));
        // One text per file in the order of files: the question heading for each copy, then an
        // answer line and a hint line.
        const QStringList expected{"[Practice - QUESTIONS]  Round 1", "[Practice - QUESTIONS]  Round 1",
                                   "Answer: Holstein", "Hint: Black and white"};
        for (int i = 0; i < files.size(); ++i) {
            // env.host gives the host path the external pdftotext can open, and "-" sends its text
            // to standard output, which lands in text.output.
            const pdftools::Result text = pdftools::run(QStringLiteral("pdftotext"), {env.host(files[i]), QStringLiteral("-")});
            QVERIFY2(text.ok, text.output.constData());
            // pdftotext gives runs of blanks back as one.
            QVERIFY2(QString::fromUtf8(text.output).simplified().contains(expected[i].simplified()),
                     text.output.constData());
        }
    }
};

// QTEST_MAIN rather than the guiless form, so the test runs with a GUI application object for
// printing.
QTEST_MAIN(TestSheetPrinting)
#include "tst_sheetprinting.moc"
