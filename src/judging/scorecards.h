#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace core {
class DataMaster;
}

namespace judging {

// A card key is what a score card's bar code holds: contestant number + class number.
constexpr int CardKeyLength = 7;
struct CardKey
{
    bool valid = false;     // seven characters whose first names a level
    QString contestant;     // "101a"
    QString classNumber;    // "001"
    QString levelCode;      // "ST" from the first character
    QString entryNumber;    // "101"
    int member = 0;         // 1..20 from the letter; 0 when it is none
};
CardKey ParseCardKey(const QString& key);
QString MakeCardKey(const QString& contestant, const QString& classNumber);

// Score card styles: the fixed ones and those designed in the Card table.
constexpr int CardItemCount = 13;
namespace CardItem {
constexpr int Barcode = 1, ContestantName = 2, ContestantNumber = 3, ClassName = 4, ClassNumber = 5,
              ContestName = 6, EnterScore = 7, CountyName = 8, ContestantLevel = 9, AssignedGroup = 10,
              Legend = 11, TeamName = 12, ClassColor = 13;
}
QString CardItemCheckBox(int item); // the design screen's check box
QString CardItemCaption(int item);  // what the card prints
struct GridPoint
{
    int column = 0;
    int row = 0;
};
GridPoint CardItemPosition(int item);
// The six lines of the placing legend.
const QStringList& LegendLines();

// "0701   Compact Meats Score Card" and the other styles that need no Card records.
const QStringList& FixedCardStyles();
// Designed styles as key, three blanks and name; of one class type, or all when type is 0.
QStringList DesignedCardStyles(core::DataMaster& data, int classType = 0);
QString StyleKey(int classType, int styleNumber); // "0103"
// Which items a style has, by item number 1..13 (index 0 unused).
using CardItems = std::array<bool, CardItemCount + 1>;
CardItems ReadCardItems(core::DataMaster& data, const QString& styleKey);
// The style record: read when it exists, created (field 1 = 0, no items) when not. Returns its name.
QString OpenCardStyle(core::DataMaster& data, const QString& styleKey, bool& created);
void WriteCardStyleName(core::DataMaster& data, const QString& styleKey, const QString& name);
void SetCardItem(core::DataMaster& data, const QString& styleKey, int item, bool on);
// The style record and its items.
void DeleteCardStyle(core::DataMaster& data, const QString& styleKey);

// The print screen's lists.
QString CountyText(const QString& county); // "Missing Name!" for an empty county
// The distinct counties of the contest's entries, in alphabetical order.
QStringList CardCounties(core::DataMaster& data, const QString& contestKey);
// Entries of the chosen counties: team key, a blank and team name.
QStringList CardTeams(core::DataMaster& data, const QString& contestKey, const QStringList& counties);
struct CardClass
{
    QString number; // three digits
    QString line;   // class key, two blanks, title; or "004 - TBA"
};
// The contest's classes of the type, then a TBA line for every number 1..cardClasses that has
// no class of any type; a TBA number without any class record gets one (title "004 - TBA",
// number field only).
std::vector<CardClass> CardClasses(core::DataMaster& data, const QString& contestKey, int classType, int cardClasses);
enum ContestantOrder { FirstNameOrder = 1, LastNameOrder, ContestantIdOrder, GroupNumberOrder };
struct CardContestant
{
    QString number; // "101a"
    QString line;   // number, a blank, name
};
// The named members of the chosen entries (team keys) in the order asked for. Group Num
// orders by the team random group, then the contestant number.
std::vector<CardContestant> CardContestants(core::DataMaster& data, const QStringList& teamKeys, int order);
// "Smith" from "John Smith": the part after the first blank, a blank, the part before it.
QString LastNameFirst(const QString& name);

// Card keys of every class and contestant: classes in list order, contestants within each.
QStringList BuildPrintList(const QStringList& classNumbers, const QStringList& contestants);
// The print list sorts by county (and by team, the same), class or contestant, then the key;
// a repeated key is kept once.
enum CardSort { NoCardSort = 0, ByCounty = 1, ByTeam, ByClass, ByContestant };
QStringList SortPrintList(core::DataMaster& data, const QString& contestKey, const QStringList& keys, int sort);

// Card k (1..4) of a page on the score card grid; reasons and questions cards lie one row lower
// in the bottom half.
GridPoint CardOrigin(int k, int classType);

// What the print screen hands to the printing: the style and the sorted card keys.
struct CardRun
{
    QString styleKey;
    QStringList keys;
    int sort = NoCardSort;
    QString classKey; // the answer masks' class
};

// Scanner scoring of one card key.
struct ScannedCard
{
    bool classFound = false;
    bool entryFound = false;
    int classType = 0;
    QString classKey;
    QString classNumber;
    QString classTitle;
    QString official;
    QString levelCode;
    QString contestant;
    QString scoreKey;
    QString name;
    QString storedEntry; // a placing letter A..X (regular) or the score (reasons)
    QString storedScore;
};
// The first characters of a card key typed by hand (a digit first, the member letter fourth),
// short of the whole key: a lone letter is never one, so it stays a placing letter.
bool IsCardKeyStart(const QString& text);
// Reads the card's class and contestant; for a regular or reasons class whose entry exists the
// score record is made sure of; for the other types the score their screen stored is read.
ScannedCard ReadScannedCard(core::DataMaster& data, const QString& contestKey, const CardKey& key);
// A letter A..X or "0" of a regular card: writes entry and score at once and returns the score
// as stored (empty when the class has no official placing to score against).
QString ScoreScannedLetter(core::DataMaster& data, const ScannedCard& card, const QString& letter);

} // namespace judging
