#pragma once

#include <QString>

#include <array>

namespace core {
class DataMaster;
}

namespace judging {

// A questions class: up to 20 questions, each answered by one of six answers; every correct
// answer earns the class points divided by the number of questions.
constexpr int MaxQuestions = 20;
constexpr int QuestionTextLength = 100;
constexpr int AnswerCount = 6; // 1 "1", 2 "2", 3 "3", 4 "4", 5 "Y", 6 "N"; 0 is none

QString AnswerCaption(int answer); // "1".."4", "Y", "N"; empty for 0 and anything else

// Answers by question, index 0 for question 1; 0 is no answer.
using QuestionAnswers = std::array<int, MaxQuestions>;

// The official questions of a class, as loaded from its class record and official record.
struct OfficialQuestions
{
    int count = MaxQuestions;  // Q: the questions up to the first without text
    QString pointValueText;    // the class record's point value as stored
    bool pointValueValid = false;
    int classPoints = 0;       // CP
    int perQuestion = 0;       // PQ = CP div Q; with Q = 0 it stays CP div 20
    bool stored = false;       // an official record of a questions class exists
    std::array<QString, MaxQuestions> texts;
    QuestionAnswers answers{};

    // Contestants are scored only against stored questions: a class without them would give a
    // blank card every point.
    bool hasOfficials() const { return stored && count > 0; }
};

// CP div Q, or CP div 20 when there is no question.
int PointsPerQuestion(int classPoints, int count);

// Reads CP from the class record and the questions from the official record.
OfficialQuestions LoadOfficialQuestions(core::DataMaster& data, const QString& classKey);

// The questions as the official screen holds them: the list ends at the first empty text.
struct QuestionEntries
{
    std::array<QString, MaxQuestions> texts;
    QuestionAnswers answers{};
};
// The number of questions the entries make: those before the first empty text.
int QuestionCount(const QuestionEntries& entries);

enum class OfficialSave { Saved, BadPointValue, NoClass };
// Writes the official record (added when missing): the class type, the first 100 characters of
// each question up to the first empty one and its answer, empty text and answer 0 after it.
// A class point value that is not a whole number stores nothing.
OfficialSave SaveOfficialQuestions(core::DataMaster& data, const QString& classKey, const QuestionEntries& entries);

// PQ times the questions 1..Q whose answer equals the official one (an unanswered question
// matches an official answer of 0).
int QuestionsScore(const OfficialQuestions& officials, const QuestionAnswers& answers);
// The answer counts against the official one in no way (shown red): an answer given that is
// not the official answer.
bool AnswerDiffers(int chosen, int official);

// A score record's answers (fields 7..26).
QuestionAnswers ReadQuestionAnswers(core::DataMaster& data, const QString& scoreKey);
// The contestant's score and its text, and the 20 answers, in the score record (added when
// missing, with class, level and contestant).
void WriteQuestionsScore(core::DataMaster& data, const QString& scoreKey, int score, const QuestionAnswers& answers);

// Re-scores every contestant of the class scored on the questions screen (entry and answers
// stored) against the stored officials; a score typed without answers stays, and a class without
// official questions leaves its scores alone.
// Returns the scores written.
int RescoreQuestionsClass(core::DataMaster& data, const QString& classKey);

} // namespace judging
