#pragma once

#include <QString>

#include <array>

namespace core {
class DataMaster;
}

namespace judging {

// A keep/cull class shows up to twelve numbered animals (or pens); the officials keep some and
// cull the rest and give every animal a point value; a contestant names the four to keep.
constexpr int KeepCullAnimalCount = 12;
constexpr int KeepCullChoiceLength = 4;
constexpr int KeepCullPointsLength = 2;
constexpr int DefaultKeepCullAnimals = 8;
constexpr int KeepCullTotal = 50;

// Animals 1..9 are written "1".."9", animals 10, 11, 12 "A", "B", "C".
QChar KeepCullSymbol(int animal);
// 1..12 for a symbol (either case); 0 for anything else, "0" included: it names no animal.
int KeepCullAnimalNumber(QChar symbol);

// The animals of one keep/cull class, as the officials entered them.
struct KeepCullEntry
{
    QString id;
    bool keep = false;
    QString points; // a whole number as text; empty when the animal has no value
};
using KeepCullTable = std::array<KeepCullEntry, KeepCullAnimalCount>;

// Where animal i (1..12) lies in the official results record and in the class record's copy.
namespace OffiKeepCull {
constexpr int id(int animal) { return 3 * animal - 1; }
constexpr int keep(int animal) { return 3 * animal; }
constexpr int points(int animal) { return 3 * animal + 1; }
} // namespace OffiKeepCull
namespace ClasKeepCull {
constexpr int id(int animal) { return 3 * animal + 7; }
constexpr int keep(int animal) { return 3 * animal + 8; }
constexpr int points(int animal) { return 3 * animal + 9; }
} // namespace ClasKeepCull

// The contest's number of animals shown in its keep/cull classes, 1..12 (8 when not set).
int KeepCullAnimals(core::DataMaster& data, const QString& contestKey);

// The official results of the class; false, and `table` left as it was, when none are stored.
bool LoadKeepCullOfficial(core::DataMaster& data, const QString& classKey, KeepCullTable& table);
// The symbols of the kept animals in animal order ("2467").
QString KeepString(const KeepCullTable& table);
// The point values of all kept animals (a value that is not a whole number counts 0).
int KeepTotal(const KeepCullTable& table);

// The checks of official results before they are stored. Only animals 1..`animals` count.
struct KeepCullCheck
{
    enum Outcome {
        Accepted,
        NotWholeNumber, // `text` is the point value that is not a whole number
        SumDiffers,     // the kept values do not add up to the class point value
        CullTooHigh     // a culled value reaches the smallest kept value
    };
    Outcome outcome = Accepted;
    QString text;
};
KeepCullCheck CheckKeepCullOfficial(const KeepCullTable& boxes, int animals, int classPoints);
// The message of a refused check; empty for Accepted.
QString KeepCullCheckMessage(const KeepCullCheck& check);
// Said after a stored official whose kept values do not add up to 50.
QString KeepCullNot50Message();

// Checks the boxes against the class point value and stores them: the official results
// record (all twelve animals), the keep string and the class record's copy. Nothing is written
// when a check refuses them. `not50` tells whether the stored keep total is other than 50.
KeepCullCheck SaveKeepCullOfficial(core::DataMaster& data, const QString& classKey, const KeepCullTable& boxes,
                                   int animals, bool* not50 = nullptr);

// A contestant's four choices as typed.
struct KeepCullChoices
{
    enum Outcome {
        Ignored,          // empty or not four characters: nothing happens
        InvalidCharacter, // a character that names no animal
        Duplicate,        // an animal named twice
        Accepted
    };
    Outcome outcome = Ignored;
    QString choices; // upper-cased
};
KeepCullChoices CheckKeepCullChoices(const QString& text);
QString KeepCullDuplicateMessage();

// The sum of the official values of the chosen animals, in the order given; an animal without
// a value sets the running total back to 0.
int ScoreKeepCull(const QString& choices, const KeepCullTable& official);

// Scores again every stored choice of every keep/cull class of the contest from the class's
// official results (a class without them scores 0). A stored entry that is not four
// different animal symbols keeps its score. Returns the scores written.
int RescoreKeepCullClasses(core::DataMaster& data, const QString& contestKey);

} // namespace judging
