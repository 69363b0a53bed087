/*
 * Renders the questions screen as a one-page PDF at a fixed path: the title, a row of labelled
 * boxes, the answer captions, then one row per question with its text and an X in the box of its
 * marked answer, and a footer. The line height is switched between the 14-unit box rows and the
 * 20-unit body rows before each block.
 */
#include "judging/reports/questionssheet.h"

#include "output/pdfsheet.h"

namespace judging {

namespace {
// The body rows are 20 units high; the boxes above them and the footer lie on 14-unit rows.
constexpr double BodyRow = 20;
constexpr double BoxRow = 14;

int answerColumn(int answer)
{
    // Answer 1 starts at column 86 and answer 2 at 90, each box 4 columns wide.
    return 4 * answer + 82;
}
} // namespace

QString QuestionsSheetFile()
{
    return QStringLiteral("C:\\hwk\\Marvolen\\Questions.pdf");
}

bool PrintQuestionsSheet(const QuestionsSheet& q)
{
    output::PdfSheet sheet(QuestionsSheetFile());
    if (!sheet.begin())
        return false;
    sheet.setFont(10, true);
    sheet.text(0, 0, q.title);

    sheet.setLineHeight(BoxRow);
    sheet.labelledBox(QStringLiteral("Contest:"), q.contestKey, 0, 3, 12);
    sheet.labelledBox(QStringLiteral("Class:"), q.classNumber, 15, 3, 8);
    sheet.labelledBox(QStringLiteral("Class Pts:"), QString::number(q.classPoints), 26, 3, 10);
    sheet.labelledBox(QStringLiteral("Ques Pts:"), QString::number(q.perQuestion), 39, 3, 10);
    if (q.official) {
        // The officials' sheet shows the class points as its score.
        sheet.labelledBox(QStringLiteral("Score:"), QString::number(q.classPoints), 96, 3, 6);
    } else {
        sheet.labelledBox(QStringLiteral("Name:"), q.contestantName, 52, 3, 32);
        sheet.labelledBox(QStringLiteral("Num:"), q.contestantNumber, 87, 3, 6);
        sheet.labelledBox(QStringLiteral("Score:"), q.score, 96, 3, 6);
    }

    sheet.setLineHeight(BodyRow);
    sheet.bodyFont();
    for (int a = 1; a <= AnswerCount; ++a)
        sheet.text(answerColumn(a) + 1, 4, AnswerCaption(a));
    // Questions stop at count or MaxQuestions, whichever is smaller, so texts and marks are never
    // read past their arrays.
    for (int n = 1; n <= q.count && n <= MaxQuestions; ++n) {
        // Question n goes on row n + 4, so question 1 sits right under the captions on row 4.
        const int row = n + 4;
        const QString number = QString::number(n);
        sheet.text(2, row, number);
        sheet.text(6, row, q.texts[std::size_t(n - 1)]);
        sheet.text(112, row, number);
        // Only the box whose number equals the mark gets an X; a mark of 0 or out of range leaves
        // the whole row blank.
        for (int a = 1; a <= AnswerCount; ++a)
            sheet.textBox(answerColumn(a), row, answerColumn(a) + 4, row + 1,
                          q.marks[std::size_t(n - 1)] == a ? QStringLiteral("X") : QString());
    }

    // The box row height is restored so the footer's coordinates are read on 14-unit rows.
    sheet.setLineHeight(BoxRow);
    sheet.footer(24, 59);
    return sheet.finish();
}

} // namespace judging
