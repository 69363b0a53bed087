/*
 * Supports the identification classes: collegiate wool, 4H wool and the two meats types. It maps
 * each item and answer column of a type to its columns in the class, official and score tables. It
 * loads and saves the official answers, which are kept both on the class record and on an official
 * record stamped with the class type, and it scores contestants' answers against them. The meats
 * screens take their codes and captions from legend pages built once from the tables below, and
 * CheckMeatsCode normalizes what is typed. RescoreMeatsClass applies the current officials again
 * to every stored meats score of a class.
 */
#include "judging/identification.h"

#include "core/datamaster.h"
#include "core/texthelpers.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/scoring.h"

#include <QStringList>

#include <cstdlib>

namespace judging {

namespace {

// --- Code tables of the two meats screens --------------------------------------------------

const char* const compactPrimal[] = {"A. Chuck", "B. Flank",     "C. Ham",       "D. Leg",   "E. Loin",
                                     "F. Rib",   "G. Round",     "H. Shank",     "I. Shoulder", "J. Side",
                                     "K. Spareribs", "L. Plate", "M. Variety Meats", "N. Various"};

const char* const compactRetail[] = {
    "American Style Roast", "Arm Pot-Roast", "Arm Roast", "Blade Roast", "Blade Boston Roast",
    "Blade Boston Roast (BN)", "Center Loin Roast", "Center Rib Roast", "Eye Roast", "Frenched Style Roast",
    "Heel of Round", "Picnic Whole (SM)", "Rib Roast", "7-Bone Roast", "Roast Large End", "Roast Small End",
    "Rump Roast", "Rump Roast (BN)", "Rump Portion (Fresh Ham)", "Rump Portion (SM)",
    "Shank Portion (Fresh Ham)", "Shank Portion (SM)", "Sirloin Half", "Sirloin Roast", "Square Cut Whole",
    "Tip Roast", "Tip Roast Cap-Off", "Whole (Lamb Leg)", "Arm Steak", "Blade Steak", "Center Slice",
    "Center Slice (SM)", "Eye Steak", "Flank Steak", "Porterhouse Steak", "Round Steak", "Flank Steak Rolls",
    "Sirloin Steak Round Bone", "Sirloin Steak Flat Bone", "Steak Small End", "Steak Small End (BN)",
    "T-Bone Steak", "Tenderloin Steak", "Tip Steak Cap-Off", "Top Loin Steak", "Top Loin Steak (BN)",
    "Top Sirloin Steak (BN)", "Top Round Steak", "Arm Chop", "Blade Chop", "Loin Chop", "Rib Chop (SM)",
    "Rib Chop", "Sirloin Chop", "Top Loin Chop", "Beef for Stew", "Canadian Style Bacon (SM)", "Cross Cuts",
    "Cubed Steak", "Ground Beef", "Ground Lamb", "Ground Pork", "Lamb Shank", "Lamb for Stew",
    "Sliced Bacon (SM)", "Spareribs", "Shortribs", "Heart", "Kidney", "Liver", "Tongue"};

const char* const royalPrimal[] = {"A. Breast", "B. Brisket", "C. Chuck",        "D. Flank",      "E. Ham / Leg",
                                   "F. Jowl",   "G. Leg",     "H. Loin",         "I. Plate",      "J. Rib (Rack)",
                                   "K. Round",  "L. Shank",   "M. Shoulder",     "N. Side (Belly)", "O.  Spareribs",
                                   "P.  Variety Meats", "Q.  Various"};

const char* const royalRetail[] = {
    "American-Style", "Arm", "Arm, Boneless", "Arm Picnic, Whole", "Bacon", "Blade", "Blade, Boneless",
    "Blade Boston", "Bottom Round", "Bottom Round Rump", "Butterfly", "Center", "Chuck Eye, Boneless", "Cubed",
    "Double", "Eye Round", "Flank", "French-Style/Frenched", "Fresh, Center", "Fresh, Rump Portion",
    "Fresh, Shank Portion", "Fresh Side", "Heel of Round", "Loin", "Mock Tender", "Neck", "Porterhouse", "Rib",
    "Rib Eye", "Rib, Large End", "Rib, Small End", "Rib, Small End, Boneless", "Round", "Round, Boneless",
    "7-Bone", "Shoulder, Boneless", "Sirloin", "Sirloin, Flat Bone", "Sirloin, Half", "Skirt, Boneless",
    "Smoked Center", "Smoked Ham, Boneless", "Smoked Loin", "Smoked Rib", "Smoked Rump Portion",
    "Smoked Shank Portion", "Smoked Shoulder Picnic, Whole", "Square Cut", "T-Bone", "Tenderloin", "Tip",
    "Tip, Cap Off", "Top Blade, Boneless", "Top Loin", "Top Loin, Boneless", "Top Round", "Top Sirloin",
    "Brains", "Heart", "Kidney", "Liver", "Oxtail", "Sweetbreads (beef thymus)", "Tongue", "Tripe",
    "Back Ribs", "Bacon, Slab", "Beef for Stew", "Breast", "Brisket, Whole, Boneless", "Canadian Style Bacon",
    "Corned", "County Style Ribs", "Cross Cuts", "Cross Cuts, Boneless", "Flat Half, Boneless", "Fresh Hock",
    "Ground Beef", "Ground Pork", "Point Half, Boneless", "Riblets", "Sausage", "Sausage Links", "Shank",
    "Short Ribs", "Sirloin Cutlets", "Smoked Hock", "Smoked Jowl", "Spareribs"};

// These counts bound the retail codes CheckMeatsCode accepts and must agree with the ranges of the
// legend pages; the static_assert stops a table edit from shifting them unnoticed.
constexpr int CompactRetailCount = int(std::size(compactRetail)); // 71
constexpr int RoyalRetailCount = int(std::size(royalRetail));     // 89
static_assert(CompactRetailCount == 71 && RoyalRetailCount == 89);

std::vector<MeatsCode> speciesCodes()
{
    return {{QStringLiteral("B"), QStringLiteral("B - Beef")},
            {QStringLiteral("L"), QStringLiteral("L - Lamb")},
            {QStringLiteral("P"), QStringLiteral("P - Pork")}};
}

// Primal buttons write their letter: lower case on the compact screen, upper case on ARN.
template<std::size_t N>
std::vector<MeatsCode> primalCodes(const char* const (&captions)[N], bool lower)
{
    std::vector<MeatsCode> codes;
    for (std::size_t i = 0; i < N; ++i) {
        // The letter comes from the position, not from the caption: index 2 of the compact table
        // gives "c" for "C. Ham".
        const QChar letter(char16_t((lower ? 'a' : 'A') + int(i)));
        codes.push_back({QString(letter), QString::fromLatin1(captions[i])});
    }
    return codes;
}

template<std::size_t N>
std::vector<MeatsCode> retailCodes(const char* const (&names)[N], int from, int to)
{
    std::vector<MeatsCode> codes;
    for (int n = from; n <= to; ++n) {
        // Codes are two digits with a leading zero: n = 5 gives "05" and the caption "05. Blade
        // Boston Roast", taken from names[4].
        const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        codes.push_back({code, code + QStringLiteral(". ") + QString::fromLatin1(names[n - 1])});
    }
    return codes;
}

// Compact meats uses three columns (species, primal and retail), with the retail names spread over
// three pages.
std::vector<MeatsLegendPage> compactLegend()
{
    return {
        {QStringLiteral("Species"), MeatsSpecies, speciesCodes()},
        {QStringLiteral("Primal Cut"), MeatsPrimal, primalCodes(compactPrimal, true)},
        {QStringLiteral("Retail Names:  Roasts/Pot-Roasts (1 - 28)"), MeatsRetail, retailCodes(compactRetail, 1, 28)},
        {QStringLiteral("Retail Names:  Steaks & Slices (29 - 48)"), MeatsRetail, retailCodes(compactRetail, 29, 48)},
        {QStringLiteral("Retail Names:  Chops / Other Cuts / Variety Meats (49 - 71)"), MeatsRetail,
         retailCodes(compactRetail, 49, 71)},
    };
}

// Royal meats adds the type of cut and cookery columns to the three compact ones; its retail names
// also span three pages.
std::vector<MeatsLegendPage> royalLegend()
{
    return {
        {QStringLiteral("Species"), MeatsSpecies, speciesCodes()},
        {QStringLiteral("Primal Cut"), MeatsPrimal, primalCodes(royalPrimal, false)},
        {QStringLiteral("Retail Names:  Chops, Roasts/Pot-Roasts, Steaks, Slices (1-57)"), MeatsRetail,
         retailCodes(royalRetail, 1, 57)},
        {QStringLiteral("Retail Names:  Variety Meats (58-65)"), MeatsRetail, retailCodes(royalRetail, 58, 65)},
        // The page holds names 66 to 89; its caption says so.
        {QStringLiteral("Retail Names:  Miscellaneous Other Cuts (66-89)"), MeatsRetail,
         retailCodes(royalRetail, 66, 89)},
        {QStringLiteral("Type Of Cut"), MeatsCutType,
         {{QStringLiteral("A"), QStringLiteral("A.  Chop(s)")},
          {QStringLiteral("B"), QStringLiteral("B.  Roast/Pot Roast")},
          {QStringLiteral("C"), QStringLiteral("C.  Slice(d)")},
          {QStringLiteral("D"), QStringLiteral("D.  Steak")}}},
        {QStringLiteral("Cookery"), MeatsCookery,
         {{QStringLiteral("A"), QStringLiteral("A.  Dry Heat")},
          {QStringLiteral("B"), QStringLiteral("B.  Moist Heat")},
          {QStringLiteral("C"), QStringLiteral("C.  Dry or Moist Heat")},
          {QStringLiteral("D"), QStringLiteral("D.  NA")}}},
    };
}

// A value read as a whole number the way the stored integers are: 0 when not all digits.
int intOf(const QString& text)
{
    return core::ToIntOrZero(text);
}

QString upper(const QString& text)
{
    return core::UpperCaseAscii(text);
}

// The text is trimmed and read by QString::toInt, so a sign is accepted: "-3" returns true with
// -3, which yieldInRange then rejects.
bool wholeNumber(const QString& text, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Yield points of types 5 and 6: values outside 0..255 never earn any.
bool yieldInRange(int value)
{
    return value >= 0 && value <= 255;
}

} // namespace

// Relies on the identification types being numbered consecutively from collegiate wool to royal
// meats.
bool IsIdentificationType(int type)
{
    return type >= CollegiateWoolClass && type <= RoyalMeatsClass;
}

int IdentItemCount(int type)
{
    switch (type) {
    case CollegiateWoolClass: return CollegiateFleeces;
    case WoolClass: return FHFleeces;
    case MeatsClass:
    case RoyalMeatsClass: return MeatsCuts;
    default: return 0;
    }
}

// Answer columns per item: five for collegiate wool and royal meats, three for 4H wool and compact
// meats.
int IdentColumnCount(int type)
{
    switch (type) {
    case CollegiateWoolClass:
    case RoyalMeatsClass: return 5;
    case WoolClass:
    case MeatsClass: return 3;
    default: return 0;
    }
}

bool IdentValueIsInteger(int type, int column)
{
    // Every collegiate column, and every 4H column except yield, is a stored integer; meats
    // columns are all text.
    return type == CollegiateWoolClass || (type == WoolClass && column != FHYield);
}

// Official-record columns: collegiate item 1 takes 2..6 and item 2 takes 7..11, while 4H and
// compact meats item 1 take 2..4. Royal columns 0..2 follow the three-per-item layout, and columns
// 3 and 4 sit in a block from 92: item 1 at 92 and 93, item 2 at 94 and 95.
int IdentOffiField(int type, int item, int column)
{
    switch (type) {
    case CollegiateWoolClass: return 5 * item + column - 3;
    case WoolClass:
    case MeatsClass: return 3 * item - 1 + column;
    case RoyalMeatsClass: return column < 3 ? 3 * item - 1 + column : 2 * item + 90 + (column - 3);
    default: return -1;
    }
}

// Class-record columns start at 10 for item 1: collegiate uses 10..14, and 4H and meats use
// 10..12. Royal columns 3 and 4 go to 100 and 101 for item 1, then two further columns per item.
int IdentClasField(int type, int item, int column)
{
    switch (type) {
    case CollegiateWoolClass: return 5 * item + column + 5;
    case WoolClass:
    case MeatsClass: return 3 * item + 7 + column;
    case RoyalMeatsClass: return column < 3 ? 3 * item + 7 + column : 2 * item + 98 + (column - 3);
    default: return -1;
    }
}

// Score-record columns exist only for meats: compact item 1 at 7..9, royal item 1 at 7..11 and
// item 2 at 12..16. The wool types get -1, which callers test in order to skip them.
int IdentScorField(int type, int item, int column)
{
    if (type == MeatsClass) return 3 * item + column + 4;
    if (type == RoyalMeatsClass) return 5 * item + column + 2;
    return -1;
}

bool IdentOfficials::hasAnswers() const
{
    // An item counts as answered when an integer column is nonzero or a text column is non-empty;
    // all blank or zero means no officials were entered.
    for (int i = 0; i < IdentItemCount(type); ++i)
        for (int c = 0; c < IdentColumnCount(type); ++c) {
            const QString& v = values[std::size_t(i)][std::size_t(c)];
            if (IdentValueIsInteger(type, c) ? intOf(v) != 0 : !v.isEmpty()) return true;
        }
    return false;
}

QString StoredIdentValue(int type, int column, const QString& value)
{
    // Integer columns pass through intOf, so non-digit text is stored as 0. Text columns are cut
    // to the yield length on 4H wool and to the code length otherwise.
    if (IdentValueIsInteger(type, column)) return QString::number(intOf(value));
    return value.left(type == WoolClass ? FHYieldLength : MeatsCodeLength);
}

IdentOfficials LoadIdentOfficials(core::DataMaster& data, const QString& classKey, int type)
{
    IdentOfficials o;
    o.type = type;
    const int items = IdentItemCount(type);
    const int columns = IdentColumnCount(type);
    // field is passed as a plain function, IdentClasField or IdentOffiField, so the same loop
    // reads either table.
    auto read = [&](int table, auto field) {
        for (int i = 1; i <= items; ++i)
            for (int c = 0; c < columns; ++c)
                o.values[std::size_t(i - 1)][std::size_t(c)] =
                    IdentValueIsInteger(type, c) ? QString::number(data.ReadFieldInt(table, field(type, i, c)))
                                                 : data.ReadField(table, field(type, i, c));
    };
    // The class copy is read first, and the official record overwrites it when its type matches;
    // fromRecord tells the caller which source the values came from.
    if (data.FindRecord(core::Clas, classKey)) read(core::Clas, IdentClasField);
    // A record left by another type of class (the type was changed) holds other answers.
    if (data.FindRecord(core::Offi, classKey) && data.ReadFieldInt(core::Offi, OffiField::ClassType) == type) {
        o.fromRecord = true;
        read(core::Offi, IdentOffiField);
    }
    return o;
}

bool SaveIdentOfficials(core::DataMaster& data, const QString& classKey, int type, const IdentGrid& values)
{
    // Types outside the identification range and classes without a record are refused, and nothing
    // is written.
    if (!IsIdentificationType(type) || !data.FindRecord(core::Clas, classKey)) return false;
    const int items = IdentItemCount(type);
    const int columns = IdentColumnCount(type);
    auto write = [&](int table, auto field) {
        for (int i = 1; i <= items; ++i)
            for (int c = 0; c < columns; ++c) {
                const QString v = StoredIdentValue(type, c, values[std::size_t(i - 1)][std::size_t(c)]);
                if (IdentValueIsInteger(type, c))
                    data.WriteFieldInt(table, field(type, i, c), v.toInt());
                else
                    data.WriteField(table, field(type, i, c), v);
            }
    };
    // The class record keeps its copy in step, so the class screen never writes back an old one.
    write(core::Clas, IdentClasField);
    // The official record is created on first save and stamped with the type, which
    // LoadIdentOfficials checks before using it.
    if (!data.FindRecord(core::Offi, classKey)) data.AddRecord(core::Offi, classKey);
    data.WriteFieldInt(core::Offi, OffiField::ClassType, type);
    write(core::Offi, IdentOffiField);
    return true;
}

// --- Collegiate wool ------------------------------------------------------------------------

int CollegiateChoiceCount(int column)
{
    switch (column) {
    case WoolGrade: return 10;
    case WoolLength: return 3;
    case WoolPurity: return 2;
    case WoolCharacter: return 3;
    default: return 0;
    }
}

int CollegiateFleeceScore(const std::array<QString, MaxIdentColumns>& official,
                          const std::array<QString, MaxIdentColumns>& answer, bool* badYield)
{
    if (badYield) *badYield = false;
    // A fleece earns at most 20 points: 6 for grade, 4 for length, 6 for yield, 2 for purity and 2
    // for character.
    int points = 0;
    // A grade of 0, whether blank or not a number, earns nothing. Grade points fall by two per
    // step: official 5 and answer 7 differ by 2 and earn 2.
    const int grade = intOf(answer[WoolGrade]);
    if (grade > 0) {
        const int d = std::abs(intOf(official[WoolGrade]) - grade);
        points += d == 0 ? 6 : d == 1 ? 4 : d == 2 ? 2 : 0;
    }
    const int length = intOf(answer[WoolLength]);
    if (length > 0) {
        const int d = std::abs(intOf(official[WoolLength]) - length);
        points += d == 0 ? 4 : d == 1 ? 2 : 0;
    }
    int y = 0;
    const QString typed = answer[WoolYield].trimmed();
    // A typed yield that is not a whole number stops scoring here; only the grade and length
    // points are returned, and the caller is flagged.
    if (!typed.isEmpty() && !wholeNumber(typed, y)) {
        if (badYield) *badYield = true;
        return points;
    }
    // Both yields must be in 0..255. Within 4 of the official earns 6, 5 or 6 away earns 4, and 7
    // or 8 away earns 2. A blank typed yield is scored as 0.
    const int o = intOf(official[WoolYield]);
    if (yieldInRange(y) && yieldInRange(o)) {
        const int d = std::abs(y - o);
        points += d <= 4 ? 6 : d <= 6 ? 4 : d <= 8 ? 2 : 0;
    }
    const int purity = intOf(answer[WoolPurity]);
    // Purity is right or wrong: 2 points only for an exact nonzero match.
    if (purity > 0 && purity == intOf(official[WoolPurity])) points += 2;
    const int character = intOf(answer[WoolCharacter]);
    if (character > 0) {
        const int d = std::abs(intOf(official[WoolCharacter]) - character);
        points += d == 0 ? 2 : d == 1 ? 1 : 0;
    }
    return points;
}

QString CollegiateHeading(int column)
{
    static const char* const headings[] = {"I. GRADE POINTS:", "II. STAPLE LENGTH POINTS:", "III. ESTIMATED YIELD",
                                           "IV. PURITY POINTS:", "V. CHARACTER POINTS:"};
    return column >= 0 && column < 5 ? QString::fromLatin1(headings[column]) : QString();
}

QString CollegiateCaption(int column, int choice)
{
    static const char* const grades[] = {"70's-finer (<20.59u)", "64's (20.60-22.04u)", "62's (22.05-23.49u)",
                                         "60's (23.50-24.94u)",  "58's (24.95-26.39u)", "56's (26.40-27.84u)",
                                         "54's (27.85-29.29u)",  "50's (29.30-30.99u)", "48's (31.00-32.69u)",
                                         "46's-coarser (>32.70u)"};
    static const char* const lengths[] = {"Staple", "French Combing", "Clothing"};
    static const char* const purity[] = {"Good", "Poor"};
    static const char* const character[] = {"Good", "Average", "Poor"};
    // Choices are 1-based; a choice outside the column's count, or an unknown column, gives an
    // empty caption.
    if (choice < 1 || choice > CollegiateChoiceCount(column)) return {};
    switch (column) {
    case WoolGrade: return QString::fromLatin1(grades[choice - 1]);
    case WoolLength: return QString::fromLatin1(lengths[choice - 1]);
    case WoolPurity: return QString::fromLatin1(purity[choice - 1]);
    case WoolCharacter: return QString::fromLatin1(character[choice - 1]);
    default: return {};
    }
}

QString ChoiceLetter(int choice)
{
    // Choice 1 gives "A" and choice 3 gives "C".
    return QString(QChar(char16_t(u'A' + choice - 1)));
}

CollegiateScore ScoreCollegiateWool(const IdentGrid& officials, const IdentGrid& answers)
{
    CollegiateScore s;
    for (int i = 0; i < CollegiateFleeces; ++i) {
        bool bad = false;
        const int points = CollegiateFleeceScore(officials[std::size_t(i)], answers[std::size_t(i)], &bad);
        // One bad yield in any fleece rejects the whole card: ok is false, the typed text is
        // returned for display and the total is 0. Points of earlier fleeces stay in fleece.
        if (bad) {
            s.ok = false;
            s.badYield = answers[std::size_t(i)][WoolYield];
            s.total = 0;
            return s;
        }
        s.fleece[std::size_t(i)] = points;
        s.total += points;
    }
    return s;
}

// --- 4H wool --------------------------------------------------------------------------------

int FHChoiceCount(int column)
{
    return column == FHGrade ? 5 : column == FHLength ? 3 : 0;
}

QString FHCaption(int column, int choice)
{
    static const char* const grades[] = {"Fine", "1/2", "3/8", "1/4", "Low 1/4"};
    static const char* const lengths[] = {"Staple", "French", "Clothing"};
    if (choice < 1 || choice > FHChoiceCount(column)) return {};
    return QString::fromLatin1(column == FHGrade ? grades[choice - 1] : lengths[choice - 1]);
}

FHFleeceScore ScoreFHFleece(const std::array<QString, MaxIdentColumns>& official, int grade, int length,
                            const QString& percent)
{
    FHFleeceScore s;
    if (grade > 0) {
        // Grade earns 5 for an exact match and 2 when one step off; length scores only on an exact
        // nonzero match.
        const int d = std::abs(intOf(official[FHGrade]) - grade);
        s.grade = d == 0 ? 5 : d == 1 ? 2 : 0;
    }
    s.length = length > 0 && length == intOf(official[FHLength]) ? 5 : 0;
    const QString o = official[FHYield].trimmed();
    const QString y = percent.trimmed();
    // Yield is scored only when both the official and the typed yield are given: within 4 earns 5,
    // and 5 to 7 away earns 2.
    if (!o.isEmpty() && !y.isEmpty()) {
        int ov = 0;
        int yv = 0;
        // An official yield that is not a number (or a contestant's) earns nothing.
        const bool numbers = wholeNumber(o, ov) && wholeNumber(y, yv);
        const int d = std::abs(yv - ov);
        s.yield = numbers && yieldInRange(ov) && yieldInRange(yv) ? (d <= 4 ? 5 : d <= 7 ? 2 : 0) : 0;
    }
    // Grade and yield are clamped at zero before they are added, so the most a fleece earns is 15.
    s.total = std::max(s.grade, 0) + s.length + std::max(s.yield, 0);
    return s;
}

// --- Meats ----------------------------------------------------------------------------------

int MeatsPoints(int type, int column)
{
    // Points per cut by column; either type totals 10 per cut.
    static const int compact[] = {2, 3, 5};
    static const int royal[] = {1, 3, 4, 1, 1};
    if (type == MeatsClass && column >= 0 && column < 3) return compact[column];
    if (type == RoyalMeatsClass && column >= 0 && column < 5) return royal[column];
    return 0;
}

const std::vector<MeatsLegendPage>& MeatsLegend(int type)
{
    // Each legend is built once, on first use, and shared by every later call.
    static const std::vector<MeatsLegendPage> compact = compactLegend();
    static const std::vector<MeatsLegendPage> royal = royalLegend();
    return type == RoyalMeatsClass ? royal : compact;
}

// Returns the first page showing the column, or 0 (the species page) when none does.
int MeatsLegendPageFor(int type, int column)
{
    const auto& pages = MeatsLegend(type);
    for (std::size_t p = 0; p < pages.size(); ++p)
        if (pages[p].column == column) return int(p);
    return 0;
}

std::vector<MeatsCode> MeatsCodes(int type, int column)
{
    std::vector<MeatsCode> codes;
    // Retail names span several pages; their codes are joined in page order.
    for (const MeatsLegendPage& page : MeatsLegend(type))
        if (page.column == column) codes.insert(codes.end(), page.codes.begin(), page.codes.end());
    return codes;
}

bool CheckMeatsCode(int type, int column, const QString& text, QString* normalized)
{
    QString code;
    bool ok = false;
    switch (column) {
    case MeatsSpecies:
        code = upper(text);
        ok = code.size() == 1 && QStringLiteral("BLP").contains(code);
        break;
    case MeatsPrimal: {
        // Primal letters are lowercased for both types: a..n on compact (14 primals) and a..q on
        // royal (17). Scoring compares upper-cased text, so the case does not change the points.
        code = core::LowerCaseAscii(text);
        const QChar last = type == RoyalMeatsClass ? u'q' : u'n';
        ok = code.size() == 1 && code.at(0) >= u'a' && code.at(0) <= last;
        break;
    }
    case MeatsRetail: {
        code = text;
        const int most = type == RoyalMeatsClass ? RoyalRetailCount : CompactRetailCount;
        // Exactly two digits are required: "7" is refused and "07" accepted. The upper bound is 71
        // for compact and 89 for royal.
        ok = code.size() == 2 && core::IsAllDigits(code) && code.toInt() >= 1 && code.toInt() <= most;
        break;
    }
    case MeatsCutType:
    case MeatsCookery:
        code = upper(text);
        // Cut type and cookery codes exist only on royal meats.
        ok = type == RoyalMeatsClass && code.size() == 1 && code.at(0) >= u'A' && code.at(0) <= u'D';
        break;
    default: break;
    }
    // normalized is written only when the code is accepted, and it may be null.
    if (ok && normalized) *normalized = code;
    return ok;
}

bool MeatsCodeDiffers(const QString& answer, const QString& official)
{
    // The comparison is case-sensitive, unlike MeatsCutScore, which compares upper-cased text.
    return answer != official;
}

int MeatsCutScore(int type, const std::array<QString, MaxIdentColumns>& official,
                  const std::array<QString, MaxIdentColumns>& answer)
{
    int points = 0;
    for (int c = 0; c < IdentColumnCount(type); ++c)
        if (upper(answer[std::size_t(c)]) == upper(official[std::size_t(c)])) points += MeatsPoints(type, c);
    return points;
}

int ScoreMeats(int type, const IdentGrid& officials, const IdentGrid& answers)
{
    int total = 0;
    for (int i = 0; i < MeatsCuts; ++i) total += MeatsCutScore(type, officials[std::size_t(i)], answers[std::size_t(i)]);
    return total;
}

IdentGrid ReadMeatsAnswers(core::DataMaster& data, const QString& scoreKey, int type)
{
    IdentGrid grid;
    // A type without score columns, or a missing score record, gives an all-empty grid.
    if (IdentScorField(type, 1, 0) < 0 || !data.FindRecord(core::Scor, scoreKey)) return grid;
    for (int i = 1; i <= MeatsCuts; ++i)
        for (int c = 0; c < IdentColumnCount(type); ++c)
            grid[std::size_t(i - 1)][std::size_t(c)] = data.ReadField(core::Scor, IdentScorField(type, i, c));
    return grid;
}

void WriteIdentScore(core::DataMaster& data, const QString& scoreKey, int type, int score, const IdentGrid* answers)
{
    WriteScore(data, scoreKey, QString::number(score), QString::number(score));
    // Answers are stored only when given and when the type has score columns; each one is cut to
    // the code length.
    if (!answers || IdentScorField(type, 1, 0) < 0) return;
    for (int i = 1; i <= MeatsCuts; ++i)
        for (int c = 0; c < IdentColumnCount(type); ++c)
            data.WriteField(core::Scor, IdentScorField(type, i, c),
                            (*answers)[std::size_t(i - 1)][std::size_t(c)].left(MeatsCodeLength));
}

int RescoreMeatsClass(core::DataMaster& data, const QString& classKey, int type)
{
    if (type != MeatsClass && type != RoyalMeatsClass) return 0;
    const IdentOfficials officials = LoadIdentOfficials(data, classKey, type);
    if (!officials.hasAnswers()) return 0;
    QStringList scored;
    // Keys are gathered first; only keys of full score-key length with a non-empty entry are
    // rescored.
    for (const auto& [key, entry] : data.ReadFieldByPrefix(core::Scor, classKey, ScorField::Entry))
        if (key.size() == ScoreKeyLength && !entry.isEmpty()) scored << key;
    int written = 0;
    for (const QString& key : scored) {
        // ReadMeatsAnswers finds the score record, and the two writes after it go to that current
        // record, so they must follow the read.
        const int score = ScoreMeats(type, officials.values, ReadMeatsAnswers(data, key, type));
        data.WriteField(core::Scor, ScorField::Entry, QString::number(score));
        data.WriteFieldInt(core::Scor, ScorField::Score, score);
        ++written;
    }
    // Returns the number of scores rewritten; it is 0 when the type is not meats or no official
    // answer is set.
    return written;
}

} // namespace judging
