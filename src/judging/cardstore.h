#pragma once

#include "judging/cardreader.h"
#include "judging/identification.h"
#include "judging/questions.h"

#include <QString>

namespace core {
class DataMaster;
}

namespace judging {

// A read card against the contest: whose it is, what it would store, and whether it may.
enum class ReadCardStatus { Read, NeedsReview, Unknown, AlreadyScored };
QString ReadCardStatusText(ReadCardStatus status); // "read", "needs review", "unknown card", "already scored"

struct ReadCardScore
{
    ReadCardStatus status = ReadCardStatus::Unknown;
    QString classKey;
    QString classNumber;
    QString classTitle;
    QString contestant;
    QString name;
    QString scoreKey;
    int classType = 0;
    int score = 0;      // what storing would write, when status is Read or AlreadyScored
    bool scored = false; // the score could be worked out
    QuestionAnswers questions{};
    IdentGrid cuts{};
};

// Looks the card up by its key: a class of the card's kind (questions 3, compact meats 7, ARN
// meats 8) with official answers and a contestant with an entry; scores the answers as read.
// A "?" left, or a meats code the meats screens would refuse, needs a person's review.
ReadCardScore CheckReadCard(core::DataMaster& data, const QString& contestKey, const CardRead& card);

// Writes the score and answers as the scanner scoring's questions and meats screens write them.
// Only a Read or AlreadyScored check stores; the caller asks before replacing stored answers.
bool StoreReadCard(core::DataMaster& data, const ReadCardScore& check);

} // namespace judging
