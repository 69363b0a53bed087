#pragma once

#include "judging/cardgeometry.h"

#include <QImage>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

namespace judging {

// Reads the program's own bubble cards from scanned page images: each card is found by its
// bar code, placed by its registration squares, and every bubble is judged against the ink of
// its printed blank. What the reader is not sure of is uncertain, never a guess.
enum class BubbleMark : unsigned char { Empty, Filled, Uncertain };

struct CardRead
{
    int page = 0;          // 1..n in its file
    QString key;           // the bar code; empty when it could not be read
    bool located = false;  // squares found: the bubbles were read
    CardKind kind = CardKind::Questions;
    int items = 0;         // questions or cuts on the card
    std::vector<BubbleMark> marks; // by bubble of layout()
    std::vector<float> levels;     // darkness above the blank bubble, 0..1
    QTransform gridToImage;        // the card's grid to the page image's pixels

    const CardLayout& layout() const;
    // The value of one part of an item: its bubble's value (a retail number has two digits),
    // empty when none is marked, "?" when a mark is uncertain, doubled or incomplete.
    QString part(int item, int part) const;
    // An item as the command prints it: the answer, or the cut's parts joined by commas.
    QString field(int item) const;
    // Any "?" among the items.
    bool needsReview() const;
    // A bubble set by a person: the read is then what they say.
    void setMark(std::size_t bubble, BubbleMark mark);
};

// The cards on one page image, in the order of their bar codes from top to bottom.
std::vector<CardRead> ReadCardPage(const QImage& page, int pageNumber);

// A scanned file's pages: PDF (rendered at 300 dpi), TIFF (every page), PNG and JPEG.
class CardImageFile
{
public:
    explicit CardImageFile(const QString& path);
    ~CardImageFile();
    CardImageFile(const CardImageFile&) = delete;
    CardImageFile& operator=(const CardImageFile&) = delete;

    // Empty when the file opened; else why not.
    QString error() const { return m_error; }
    int pageCount() const { return m_pages; }
    // Page 0..pageCount() - 1 in grey, or a null image; a PDF page rendered at `dpi`.
    QImage page(int index, int dpi = PdfResolution);

    static constexpr int PdfResolution = 300;

private:
    struct Pdf;
    QString m_path;
    QString m_error;
    int m_pages = 0;
    std::unique_ptr<Pdf> m_pdf;
};

// Reads every page of the files in order, a page per core at a time. `progress` hears of each
// page read (pages done, pages in all) and stops the reading when it answers false. A file that
// cannot be read is named in `errors`.
struct CardFileRead
{
    QString file;
    CardRead card;
};
std::vector<CardFileRead> ReadCardFiles(const QStringList& files, QStringList& errors,
                                        const std::function<bool(int, int)>& progress = {});

} // namespace judging
