/*
 * Stores quizzes and their questions in the Quiz and Ques tables of m_data. A question key is the
 * quiz code followed by a zero-padded serial, and each quiz record keeps the last serial it handed
 * out in LastSerial. ReadField and WriteField calls follow a FindRecord, scan step or FindPrefix
 * step on the same table and act on the record it reached. For that reason QuizTitle depends on
 * QuizExists, and SetFieldOfQuizzes writes inside its FindPrefix loop.
 */
#include "quiz/questionbank.h"

#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "quiz/questionchecks.h"
#include "quiz/quizfields.h"

#include <algorithm>

namespace quiz {

using core::Ques;
using core::Quiz;

QStringList QuestionBank::QuizLines()
{
    QStringList lines;
    // A Quiz table that could not be opened was reported at start-up; the quiz screens list nothing.
    if (!m_data.slot(Quiz).table.isOpen())
        return lines;
    // Walks every quiz record in the table's order.
    m_data.BeginScan(Quiz);
    while (m_data.GetNextRec(Quiz))
        lines.append(QuizLine(m_data.CurrentKey(Quiz), m_data.ReadField(Quiz, QuizField::Title)));
    return lines;
}

bool QuestionBank::QuizExists(const QString& code)
{
    // An empty code is never looked up.
    return !code.isEmpty() && m_data.FindRecord(Quiz, code);
}

QString QuestionBank::QuizTitle(const QString& code)
{
    return QuizExists(code) ? m_data.ReadField(Quiz, QuizField::Title) : QString();
}

void QuestionBank::SaveQuiz(const QString& code, const QString& title)
{
    // An invalid code is ignored without any notice.
    if (!IsQuizCode(code))
        return;
    m_data.AddRecord(Quiz, code);
    m_data.WriteField(Quiz, QuizField::Title, title);
}

bool QuestionBank::DeleteQuiz(const QString& code)
{
    // A quiz that still has questions is not deleted, so no question is left without its quiz.
    if (!QuizExists(code) || QuestionCount(code) > 0)
        return false;
    m_data.DeleteRecord(Quiz, code);
    return true;
}

QStringList QuestionBank::QuestionLines(const QString& code)
{
    QStringList lines;
    if (code.size() != QuizCodeLength)
        return lines;
    // true starts a prefix search on the first QuizCodeLength characters of the key, and false
    // continues it.
    for (bool found = m_data.FindPrefix(Ques, code, QuizCodeLength, true); found;
         found = m_data.FindPrefix(Ques, code, QuizCodeLength, false))
        lines.append(m_data.CurrentKey(Ques) + QStringLiteral("  ") +
                     ListedQuestionText(m_data.ReadField(Ques, QuesField::Question)));
    return lines;
}

int QuestionBank::QuestionCount(const QString& code)
{
    int count = 0;
    if (code.size() != QuizCodeLength)
        return count;
    for (bool found = m_data.FindPrefix(Ques, code, QuizCodeLength, true); found;
         found = m_data.FindPrefix(Ques, code, QuizCodeLength, false))
        ++count;
    return count;
}

namespace {
// Pads the serial with zeros to SerialDigits, for example serial 7 becomes 007 when that is 3.
QString keyOf(const QString& code, int serial)
{
    return code + QStringLiteral("%1").arg(serial, SerialDigits, 10, QLatin1Char('0'));
}
} // namespace

QString QuestionBank::NextQuestionKey(const QString& code)
{
    if (!QuizExists(code))
        return QString();
    // If LastSerial is 4 while serials 5 and 6 exist, this returns the key for 7. Past MaxSerial
    // it returns an empty string. The key is not reserved until SaveQuestion stores a new
    // question.
    int serial = m_data.ReadFieldInt(Quiz, QuizField::LastSerial) + 1;
    // A counter set back by hand must not hand out a key that is in use.
    while (serial <= MaxSerial && m_data.FindRecord(Ques, keyOf(code, serial)))
        ++serial;
    return serial <= MaxSerial ? keyOf(code, serial) : QString();
}

std::optional<Question> QuestionBank::ReadQuestion(const QString& key)
{
    if (key.isEmpty() || !m_data.FindRecord(Ques, key))
        return std::nullopt;
    Question q;
    q.key = key;
    q.author = m_data.ReadField(Ques, QuesField::Author);
    q.source = m_data.ReadField(Ques, QuesField::Source);
    q.type = m_data.ReadFieldInt(Ques, QuesField::Type);
    q.editDate = m_data.ReadField(Ques, QuesField::EditDate);
    // Active is stored as "1" or "0".
    q.active = m_data.ReadField(Ques, QuesField::Active) == QLatin1String("1");
    q.usageCount = m_data.ReadField(Ques, QuesField::UsageCount);
    q.selected = m_data.ReadField(Ques, QuesField::Selected);
    q.question = m_data.ReadField(Ques, QuesField::Question);
    q.answer = m_data.ReadField(Ques, QuesField::Answer);
    q.hint = m_data.ReadField(Ques, QuesField::Hint);
    q.difficulty = m_data.ReadField(Ques, QuesField::Difficulty);
    return q;
}

QList<Question> QuestionBank::ReadQuestions(const QStringList& keys)
{
    QList<Question> questions;
    // Keys that are not found are skipped, so the list can be shorter than keys.
    for (const QString& key : keys)
        if (std::optional<Question> q = ReadQuestion(key))
            questions.append(*q);
    return questions;
}

void QuestionBank::SaveQuestion(const Question& q, bool isNew)
{
    // Keys of the wrong length are ignored.
    if (q.key.size() != QuestionKeyLength)
        return;
    const auto zeroWhenEmpty = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; };
    m_data.AddRecord(Ques, q.key);
    m_data.WriteField(Ques, QuesField::Difficulty, q.difficulty);
    m_data.WriteField(Ques, QuesField::Author, q.author);
    m_data.WriteField(Ques, QuesField::Source, q.source);
    // A type outside Practice..TieBreaker is stored as NoType.
    m_data.WriteFieldInt(Ques, QuesField::Type, q.type >= Practice && q.type <= TieBreaker ? q.type : NoType);
    m_data.WriteField(Ques, QuesField::EditDate, q.editDate);
    m_data.WriteField(Ques, QuesField::Active, q.active ? QStringLiteral("1") : QStringLiteral("0"));
    m_data.WriteField(Ques, QuesField::UsageCount, zeroWhenEmpty(q.usageCount));
    m_data.WriteField(Ques, QuesField::Selected, zeroWhenEmpty(q.selected));
    // The three texts are cut to MaxQuestionText characters.
    m_data.WriteField(Ques, QuesField::Question, q.question.left(MaxQuestionText));
    m_data.WriteField(Ques, QuesField::Answer, q.answer.left(MaxQuestionText));
    m_data.WriteField(Ques, QuesField::Hint, q.hint.left(MaxQuestionText));
    // Editing an existing question leaves the counter alone.
    if (!isNew)
        return;
    const QString code = q.key.left(QuizCodeLength);
    const int serial = core::ToIntOrZero(q.key.mid(QuizCodeLength));
    // The counter becomes max(old + 1, serial): old 4 with serial 7 gives 7, and old 4 with serial
    // 3 gives 5. Without a quiz record nothing changes.
    if (m_data.FindRecord(Quiz, code))
        m_data.WriteFieldInt(Quiz, QuizField::LastSerial,
                             std::max(m_data.ReadFieldInt(Quiz, QuizField::LastSerial) + 1, serial));
}

void QuestionBank::DeleteQuestion(const QString& key)
{
    if (!key.isEmpty())
        m_data.DeleteRecord(Ques, key);
}

void QuestionBank::SetFieldOfQuizzes(const QStringList& codes, int field, const QString& value)
{
    for (const QString& code : codes) {
        if (code.size() != QuizCodeLength)
            continue;
        // Writes value into the field of every question of each listed quiz; codes of the wrong
        // length are skipped.
        for (bool found = m_data.FindPrefix(Ques, code, QuizCodeLength, true); found;
             found = m_data.FindPrefix(Ques, code, QuizCodeLength, false))
            m_data.WriteField(Ques, field, value);
    }
}

} // namespace quiz
