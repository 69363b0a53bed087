/*
 * Turns the answers read from one scanned card into a score for a class of the contest, and writes
 * that score. CheckReadCard finds the class and entry from the card key and requires the class
 * type to match the card's kind. It then converts the read marks, scores them against the official
 * answers and checks whether answers are already stored, which decides the status. StoreReadCard
 * takes that result and writes it only for a Read or AlreadyScored status, so a check must come
 * before any store.
 */
#include "judging/cardstore.h"

#include "core/datamaster.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/scorecards.h"

namespace judging {

QString ReadCardStatusText(ReadCardStatus status)
{
    switch (status) {
    case ReadCardStatus::Read: return QStringLiteral("read");
    case ReadCardStatus::NeedsReview: return QStringLiteral("needs review");
    case ReadCardStatus::Unknown: return QStringLiteral("unknown card");
    case ReadCardStatus::AlreadyScored: return QStringLiteral("already scored");
    }
    // Reached only for a value outside the four enumerators, which gives empty text.
    return {};
}

namespace {

int classTypeOf(CardKind kind)
{
    switch (kind) {
    case CardKind::Questions: return QuestionsClass;
    case CardKind::Compact: return MeatsClass;
    case CardKind::Arn: return RoyalMeatsClass;
    }
    return 0;
}

} // namespace

ReadCardScore CheckReadCard(core::DataMaster& data, const QString& contestKey, const CardRead& card)
{
    ReadCardScore check;
    // With no key, or with a card that was not located, the result stays Unknown with every field
    // empty.
    if (card.key.isEmpty() || !card.located)
        return check;
    const ScannedCard scanned = ReadScannedCard(data, contestKey, ParseCardKey(card.key));
    check.classNumber = scanned.classNumber;
    // When no contestant is found, the first four characters of the card key stand in, so an
    // unknown card still shows whose it looks to be.
    check.contestant = scanned.contestant.isEmpty() ? card.key.left(4) : scanned.contestant;
    // A missing class or entry, or a class whose type differs from the card's kind, keeps the
    // status Unknown and leaves scored false.
    if (!scanned.classFound || !scanned.entryFound || scanned.classType != classTypeOf(card.kind))
        return check;
    check.classKey = scanned.classKey;
    check.classTitle = scanned.classTitle;
    check.name = scanned.name;
    check.scoreKey = scanned.scoreKey;
    check.classType = scanned.classType;
    // The card's own review flag starts the completeness check; refused meats codes below can only
    // lower it.
    bool complete = !card.needsReview();
    bool stored = !scanned.storedScore.trimmed().isEmpty();
    if (card.kind == CardKind::Questions) {
        const OfficialQuestions officials = LoadOfficialQuestions(data, check.classKey);
        // Without official answers nothing can be scored, so the check stays Unknown.
        if (!officials.hasOfficials())
            return check;
        // A single character maps to its position from 1, so "1".."4" give 1..4, "Y" gives 5 and
        // "N" gives 6. Anything else, such as "?", "y", an empty field or two characters, gives 0.
        static const QString answers = QStringLiteral("1234YN");
        // Capped at MaxQuestions so the index into questions stays in range whatever item count
        // the card reports.
        for (int n = 1; n <= std::min(card.items, MaxQuestions); ++n) {
            const QString answer = card.field(n);
            check.questions[std::size_t(n - 1)] = answer.size() == 1 ? int(answers.indexOf(answer)) + 1 : 0;
        }
        check.score = QuestionsScore(officials, check.questions);
        // Any nonzero stored answer counts as an earlier score, as does a non-blank stored score.
        for (int a : ReadQuestionAnswers(data, check.scoreKey))
            stored = stored || a != 0;
    } else {
        const IdentOfficials officials = LoadIdentOfficials(data, check.classKey, check.classType);
        if (!officials.hasAnswers())
            return check;
        // ARN cards carry five parts per cut and compact cards three, taken in the order of parts
        // below.
        const int columns = card.kind == CardKind::Arn ? 5 : 3;
        const int parts[5] = {SpeciesPart, PrimalPart, TensPart, CutTypePart, CookeryPart};
        for (int c = 1; c <= card.items && c <= MeatsCuts; ++c)
            for (int column = 0; column < columns; ++column) {
                const QString value = card.part(c, parts[column]);
                QString normalized;
                // An empty or "?" part leaves its cell of the grid empty.
                if (value.isEmpty() || value == QStringLiteral("?"))
                    continue;
                // A code the meats screens refuse is a person's to read.
                if (!CheckMeatsCode(check.classType, column, value, &normalized))
                    complete = false;
                // The normalized text goes into the grid even when the code was refused.
                check.cuts[std::size_t(c - 1)][std::size_t(column)] = normalized;
            }
        check.score = ScoreMeats(check.classType, officials.values, check.cuts);
        for (const auto& cut : ReadMeatsAnswers(data, check.scoreKey, check.classType))
            for (const QString& v : cut)
                stored = stored || !v.trimmed().isEmpty();
    }
    check.scored = true;
    // NeedsReview wins over AlreadyScored, which wins over Read.
    check.status = !complete ? ReadCardStatus::NeedsReview : stored ? ReadCardStatus::AlreadyScored : ReadCardStatus::Read;
    return check;
}

bool StoreReadCard(core::DataMaster& data, const ReadCardScore& check)
{
    // Unknown and NeedsReview checks, and any check that was never scored, return false without
    // writing.
    if (!check.scored || (check.status != ReadCardStatus::Read && check.status != ReadCardStatus::AlreadyScored))
        return false;
    // A questions class writes its answer list; every other type writes the grid of cuts.
    if (check.classType == QuestionsClass)
        WriteQuestionsScore(data, check.scoreKey, check.score, check.questions);
    else
        WriteIdentScore(data, check.scoreKey, check.classType, check.score, &check.cuts);
    return true;
}

} // namespace judging
