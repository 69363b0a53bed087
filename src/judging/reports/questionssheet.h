#pragma once

#include "judging/questions.h"

#include <QString>

namespace judging {

// The questions screen as its one-page sheet shows it.
struct QuestionsSheet
{
    QString title; // the screen's title
    QString contestKey;
    QString classNumber;
    int classPoints = 0;
    int perQuestion = 0;
    int count = 0; // questions on the sheet
    std::array<QString, MaxQuestions> texts;
    QuestionAnswers marks{};
    bool official = true;
    // Contestant mode only.
    QString contestantName;
    QString contestantNumber;
    QString score;
};

QString QuestionsSheetFile();

// Writes the sheet to its fixed file and opens it; false after the message naming the file.
bool PrintQuestionsSheet(const QuestionsSheet& sheet);

} // namespace judging
