#pragma once

#include <QString>

#include <array>
#include <vector>

namespace core {
class DataMaster;
}

namespace judging {

// Identification classes: a line of wool fleeces or retail meat cuts, each answered against the
// officials' answers, 300 points at most.
//   5 collegiate wool: 15 fleeces x grade 1..10, length 1..3, yield, purity 1..2, character 1..3
//   6 4H wool:         20 fleeces x grade 1..5, length 1..3, official yield (text)
//   7 compact meats:   30 cuts x species, primal cut, retail name
//   8 ARN meats:       30 cuts x species, primal cut, retail name, type of cut, cookery
constexpr int IdentificationTotal = 300;
constexpr int MaxIdentItems = 30;
constexpr int MaxIdentColumns = 5;

bool IsIdentificationType(int type); // 5..8
int IdentItemCount(int type);        // 15, 20, 30, 30; 0 for other types
int IdentColumnCount(int type);      // 5, 3, 3, 5
// Wool choices are stored as numbers (0 = nothing marked), the collegiate yield too.
bool IdentValueIsInteger(int type, int column);

// Where item (1-based) and column (0-based) lie in the official results record, in the class
// record's copy and, for the meats types, in a contestant's score record.
int IdentOffiField(int type, int item, int column);
int IdentClasField(int type, int item, int column);
int IdentScorField(int type, int item, int column);

// Every value as text, item i in row i - 1; integer values as their number, "0" for none.
using IdentGrid = std::array<std::array<QString, MaxIdentColumns>, MaxIdentItems>;

struct IdentOfficials
{
    int type = 0;
    IdentGrid values;
    bool fromRecord = false; // the official results record was found (else the class copy)
    // Any answer at all: a class without one is not scored.
    bool hasAnswers() const;
};

// The class record's copy first; the official results record of the same type, when there is
// one, replaces it.
IdentOfficials LoadIdentOfficials(core::DataMaster& data, const QString& classKey, int type);
// The official record (added when missing: class type and every value) and the class record's
// copy. Integer values that are not whole numbers are stored as 0; texts are cut to their length
// (wool yield 3, meats codes 2). False when the class record is missing.
bool SaveIdentOfficials(core::DataMaster& data, const QString& classKey, int type, const IdentGrid& values);
// A value as stored: integers as their number (0 when not all digits), texts cut.
QString StoredIdentValue(int type, int column, const QString& value);

// --- Collegiate wool (type 5) ---------------------------------------------------------------
enum CollegiateColumn { WoolGrade = 0, WoolLength = 1, WoolYield = 2, WoolPurity = 3, WoolCharacter = 4 };
constexpr int CollegiateFleeces = 15;
// Choices per criterion: grade 10, length 3, purity 2, character 3 (the yield is typed).
int CollegiateChoiceCount(int column);
// The criterion's heading and a choice's caption as the screen shows them (choice 1-based).
QString CollegiateHeading(int column);
QString CollegiateCaption(int column, int choice);

struct CollegiateScore
{
    bool ok = true;
    QString badYield; // the typed yield that is not a whole number (scoring stops)
    int total = 0;
    std::array<int, CollegiateFleeces> fleece{};
};
// One fleece: grade 6/4/2, length 4/2, yield 6/4/2, purity 2, character 2/1.
int CollegiateFleeceScore(const std::array<QString, MaxIdentColumns>& official,
                          const std::array<QString, MaxIdentColumns>& answer, bool* badYield = nullptr);
CollegiateScore ScoreCollegiateWool(const IdentGrid& officials, const IdentGrid& answers);

// --- 4H wool (type 6) -----------------------------------------------------------------------
enum FHColumn { FHGrade = 0, FHLength = 1, FHYield = 2 };
constexpr int FHFleeces = 20;
constexpr int FHYieldLength = 3;
int FHChoiceCount(int column); // grade 5, length 3
QString FHCaption(int column, int choice);
// The letter of a choice box: "A" for choice 1.
QString ChoiceLetter(int choice);

struct FHFleeceScore
{
    // -1: the score box is left as it was (no grade marked; yield not compared).
    int grade = -1;
    int length = 0;
    int yield = -1;
    int total = 0;
};
// `percent` is the contestant's yield, `official` the official row.
FHFleeceScore ScoreFHFleece(const std::array<QString, MaxIdentColumns>& official, int grade, int length,
                            const QString& percent);

// --- Meats (types 7 and 8) -----------------------------------------------------------------
enum MeatsColumn { MeatsSpecies = 0, MeatsPrimal = 1, MeatsRetail = 2, MeatsCutType = 3, MeatsCookery = 4 };
constexpr int MeatsCuts = 30;
constexpr int MeatsCodeLength = 2;

int MeatsPoints(int type, int column); // 2/3/5 (type 7); 1/3/4/1/1 (type 8)

struct MeatsCode
{
    QString code;    // what the button writes
    QString caption; // the button's caption
};
struct MeatsLegendPage
{
    QString caption;
    int column = 0; // the grid column the page's buttons write into
    std::vector<MeatsCode> codes;
};
// The tabbed legend of the screen, page by page.
const std::vector<MeatsLegendPage>& MeatsLegend(int type);
// The page that entering a box of the column turns to.
int MeatsLegendPageFor(int type, int column);
// All codes of a column (the retail pages together), in code order.
std::vector<MeatsCode> MeatsCodes(int type, int column);

// A typed code checked when its box is left; `normalized` gets it in the stored case. The
// cookery "D" ("NA") is accepted typed as it is from its button.
bool CheckMeatsCode(int type, int column, const QString& text, QString* normalized = nullptr);
// The screen shows an answer red when it is not exactly (case counts) the official code.
bool MeatsCodeDiffers(const QString& answer, const QString& official);
// One cut: each column equal to the official code without regard to case earns its points; an
// empty answer equals an empty official code.
int MeatsCutScore(int type, const std::array<QString, MaxIdentColumns>& official,
                  const std::array<QString, MaxIdentColumns>& answer);
int ScoreMeats(int type, const IdentGrid& officials, const IdentGrid& answers);

// A contestant's stored meats answers; empty when there is no record.
IdentGrid ReadMeatsAnswers(core::DataMaster& data, const QString& scoreKey, int type);
// The score as text and as number and, for the meats types, the answers, in the score record
// (added when missing, with class, level and contestant).
void WriteIdentScore(core::DataMaster& data, const QString& scoreKey, int type, int score,
                     const IdentGrid* answers = nullptr);
// Scores again every stored meats answer sheet of the class against its officials; a class
// without official answers keeps its scores. Returns the scores written.
int RescoreMeatsClass(core::DataMaster& data, const QString& classKey, int type);

} // namespace judging
