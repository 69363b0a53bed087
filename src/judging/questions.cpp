/*
 * Loads, saves and scores the questions of a questions class. The official record holds the class
 * type and up to twenty question texts with their answers. The list ends at the first empty text,
 * which sets the question count; together with the class point value, that count gives the points
 * per correct answer. Contestant answers live in the score record. QuestionsScore counts matches
 * against the officials, and RescoreQuestionsClass recomputes every score that has stored answers.
 */
#include "judging/questions.h"

#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/scoring.h"

#include <QStringList>

namespace judging {

namespace {

// The class point value as a whole number, the way the conversion of a typed number takes it.
bool pointValueOf(const QString& text, int& value)
{
    // The text is trimmed and then converted. " 50 " gives 50 and true; "5x" gives 0 and false.
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    return ok;
}

} // namespace

QString AnswerCaption(int answer)
{
    static const char* const captions[AnswerCount] = {"1", "2", "3", "4", "Y", "N"};
    // Answers 1..6 index the captions counting from 1; anything else, 0 included, gives an empty
    // caption.
    return answer >= 1 && answer <= AnswerCount ? QString::fromLatin1(captions[answer - 1]) : QString();
}

int PointsPerQuestion(int classPoints, int count)
{
    // Integer division drops the remainder. 50 points over 3 questions gives 16 each, so a perfect
    // card scores 48.
    return classPoints / (count > 0 ? count : MaxQuestions);
}

OfficialQuestions LoadOfficialQuestions(core::DataMaster& data, const QString& classKey)
{
    OfficialQuestions q;
    // A missing class record leaves CP at 0 and the point value invalid, so a rescore of that
    // class writes nothing.
    if (data.FindRecord(core::Clas, classKey)) {
        q.pointValueText = data.ReadField(core::Clas, ClasField::PointValue);
        q.pointValueValid = pointValueOf(q.pointValueText, q.classPoints);
    }
    // PQ starts at CP div 20 and stays there when the first question text is empty.
    q.perQuestion = PointsPerQuestion(q.classPoints, MaxQuestions);
    // A record left by another type of class (the type was changed) holds no questions.
    if (!data.FindRecord(core::Offi, classKey) || data.ReadFieldInt(core::Offi, OffiField::ClassType) != QuestionsClass)
        return q;
    q.stored = true;
    for (int i = 1; i <= MaxQuestions; ++i) {
        const QString text = data.ReadField(core::Offi, OffiField::questionText(i));
        // The first empty text ends the list; count stays 20 when every text is filled.
        if (text.isEmpty()) {
            q.count = i - 1;
            break;
        }
        q.texts[std::size_t(i - 1)] = text;
        const int answer = data.ReadFieldInt(core::Offi, OffiField::questionAnswer(i));
        // Stored answers outside 1..6 read as 0, which an unanswered question matches.
        q.answers[std::size_t(i - 1)] = answer >= 1 && answer <= AnswerCount ? answer : 0;
    }
    if (q.count > 0)
        q.perQuestion = PointsPerQuestion(q.classPoints, q.count);
    return q;
}

int QuestionCount(const QuestionEntries& entries)
{
    for (int i = 0; i < MaxQuestions; ++i)
        if (entries.texts[std::size_t(i)].isEmpty())
            return i;
    return MaxQuestions;
}

OfficialSave SaveOfficialQuestions(core::DataMaster& data, const QString& classKey, const QuestionEntries& entries)
{
    if (!data.FindRecord(core::Clas, classKey))
        return OfficialSave::NoClass;
    int points = 0;
    // Checked before the first write, so a refused save leaves the stored questions whole.
    if (!pointValueOf(data.ReadField(core::Clas, ClasField::PointValue), points))
        return OfficialSave::BadPointValue;
    // The point value is already known to be valid at this point, so the record is added and
    // written only for a save that will succeed.
    const int count = QuestionCount(entries);
    if (!data.FindRecord(core::Offi, classKey))
        data.AddRecord(core::Offi, classKey);
    data.WriteFieldInt(core::Offi, OffiField::ClassType, QuestionsClass);
    for (int i = 1; i <= MaxQuestions; ++i) {
        // All twenty slots are written. Slots past the count are cleared, so questions from a
        // longer earlier list do not remain, and answers outside 1..6 are stored as 0.
        const bool kept = i <= count;
        const int answer = kept ? entries.answers[std::size_t(i - 1)] : 0;
        data.WriteField(core::Offi, OffiField::questionText(i),
                        kept ? entries.texts[std::size_t(i - 1)].left(QuestionTextLength) : QString());
        data.WriteFieldInt(core::Offi, OffiField::questionAnswer(i), answer >= 1 && answer <= AnswerCount ? answer : 0);
    }
    return OfficialSave::Saved;
}

int QuestionsScore(const OfficialQuestions& officials, const QuestionAnswers& answers)
{
    int correct = 0;
    // Only questions 1..Q count. With PQ 5 and 7 matches, the score is 35.
    for (int i = 0; i < officials.count && i < MaxQuestions; ++i)
        if (answers[std::size_t(i)] == officials.answers[std::size_t(i)])
            ++correct;
    return officials.perQuestion * correct;
}

bool AnswerDiffers(int chosen, int official)
{
    // A question with no answer never counts as different.
    return chosen != 0 && chosen != official;
}

QuestionAnswers ReadQuestionAnswers(core::DataMaster& data, const QString& scoreKey)
{
    QuestionAnswers answers{};
    if (!data.FindRecord(core::Scor, scoreKey))
        return answers;
    for (int i = 1; i <= MaxQuestions; ++i) {
        const int answer = data.ReadFieldInt(core::Scor, ScorField::questionAnswer(i));
        answers[std::size_t(i - 1)] = answer >= 1 && answer <= AnswerCount ? answer : 0;
    }
    return answers;
}

void WriteQuestionsScore(core::DataMaster& data, const QString& scoreKey, int score, const QuestionAnswers& answers)
{
    // WriteScore stores the score as both text and number. The twenty answers are then written to
    // the same score record exactly as given.
    WriteScore(data, scoreKey, QString::number(score), QString::number(score));
    for (int i = 1; i <= MaxQuestions; ++i)
        data.WriteFieldInt(core::Scor, ScorField::questionAnswer(i), answers[std::size_t(i - 1)]);
}

int RescoreQuestionsClass(core::DataMaster& data, const QString& classKey)
{
    const OfficialQuestions officials = LoadOfficialQuestions(data, classKey);
    if (!officials.hasOfficials() || !officials.pointValueValid)
        return 0;
    int written = 0;
    QStringList scored;
    // All keys are gathered before any write. Only full-length score keys with a non-empty entry
    // are considered.
    for (const auto& [key, entry] : data.ReadFieldByPrefix(core::Scor, classKey, ScorField::Entry))
        if (key.size() == ScoreKeyLength && !entry.isEmpty())
            scored << key;
    for (const QString& key : scored) {
        // A score typed on the score entry has no answers to score again; it stays as typed.
        if (!data.FindRecord(core::Scor, key) || data.ReadField(core::Scor, ScorField::questionAnswer(1)).isEmpty())
            continue;
        const int score = QuestionsScore(officials, ReadQuestionAnswers(data, key));
        // Both the entry text and the numeric score are replaced with the new score.
        data.WriteField(core::Scor, ScorField::Entry, QString::number(score));
        data.WriteFieldInt(core::Scor, ScorField::Score, score);
        ++written;
    }
    return written;
}

} // namespace judging
