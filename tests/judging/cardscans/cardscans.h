#pragma once

// Scans made from the program's own printed bubble cards: the cards are printed by the built-in
// PDF printer, rendered by Poppler, marked like a pencil would and distorted like a scanner
// would. The truth of every mark is kept, so a read can be counted against it.

#include "judging/cardgeometry.h"

#include <QImage>
#include <QRandomGenerator>
#include <QStringList>

#include <memory>
#include <vector>

namespace core {
class Program;
}
namespace platform {
class ScriptedDialogs;
}

namespace cardscans {

// How one chosen answer is marked, and what else is put near it.
enum class Pen { Clean, Pencil, Partial, Erased, Double };

// What a card should read as: its key, kind and one field per item ("B,e,45"); and which
// fields must come back with a "?" (a double or erased mark).
struct CardTruth
{
    QString key;
    judging::CardKind kind = judging::CardKind::Questions;
    QStringList fields;
    std::vector<bool> mustFlag;
    std::vector<bool> mayFlag; // a partly filled mark may be read or flagged
};

struct Distortion
{
    double degrees = 0;
    double scale = 1;
    double shiftX = 0, shiftY = 0; // inches
    double noise = 0;              // grey levels of standard deviation
    int blur = 0;                  // box blur radius in pixels
    int jpegQuality = 0;           // 0: no compression
};

class CardScans
{
public:
    CardScans();
    ~CardScans();

    // The contest the cards are printed from: classes 001 (20 questions), 002 (12 questions),
    // 003 compact meats and 004 ARN meats; contestants 101a..101d.
    static QString contestKey();
    core::Program& program();
    platform::ScriptedDialogs& dialogs();

    // A blank page of cards of a kind at a resolution: one meats card, or four questions cards
    // of 20 questions (the first 12 when `questions` says so).
    QImage blankPage(judging::CardKind kind, int dpi, int questions = 20);
    // The card keys printed on that page, in card order.
    QStringList keys(judging::CardKind kind) const;

    // Random answers on every card of a blank page, marked with the pens given per answer
    // (chosen at random from `pens`); the truth of each card.
    std::vector<CardTruth> mark(QImage& page, judging::CardKind kind, int dpi, int questions, QRandomGenerator& random,
                                const std::vector<Pen>& pens);

private:
    struct Contest;
    std::unique_ptr<Contest> m_contest;
};

QImage Distort(const QImage& page, const Distortion& d, QRandomGenerator& random);

// Grey pages as one uncompressed TIFF file, a page to a directory, as a scanner writes a stack
// (Qt writes one page only).
bool SaveTiffPages(const QList<QImage>& pages, const QString& path);

// A read against its truth, part by part.
struct Tally
{
    int parts = 0;
    int wrong = 0;        // read as something else without "?"
    int flagged = 0;      // "?"
    int missedFlags = 0;  // a double or erased mark read without "?"
    int cards = 0;
    int cardsUnread = 0;  // bar code or squares not found
    int cleanCards = 0;
    int cleanCardsFlagged = 0;
    QStringList faults;   // what went wrong, for the failure message
    void add(const Tally& t);
};
Tally Compare(const CardTruth& truth, const QString& key, bool located, judging::CardKind kind, const QStringList& fields);

} // namespace cardscans
