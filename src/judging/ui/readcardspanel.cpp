/*
 * Reads scanned answer cards, either from chosen image files or straight from a scanner, and
 * stores their scores. startReading() runs the scan and the reading on m_worker. The scanner list
 * is built on m_finder. Each thread reports back only through queued invokeMethod calls, so
 * widgets are touched on the window's thread alone. readingDone() appends the new cards to m_cards
 * and their checks to m_checks. Both vectors share one index with the table row, and every edit
 * through toggleBubble() or storeCards() rechecks that row. m_cancel is polled by the scan and
 * read callbacks, and the destructor sets it and joins both threads. CardView draws the selected
 * card's page region with its marks and turns a click into a bubble index.
 */
#include "judging/ui/readcardspanel.h"

#include "core/program.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

namespace judging {

// The scanned card with its bubbles as read: a mark filled red, an uncertain bubble framed blue.
class CardView : public QWidget
{
public:
    explicit CardView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("cardView"));
        setMinimumSize(420, 420);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Keeps the pointers without copying: the image and card must stay alive while shown.
    void show(const QImage* page, const CardRead* card)
    {
        m_page = page;
        m_card = card;
        update();
    }
    std::function<void(std::size_t)> clicked;

    // Page pixels of the card's whole grid, and the view's map of them.
    // The card's own part of the page: a questions card shares it with three others.
    QRectF area() const
    {
        const CardLayout& l = m_card->layout();
        // A questions card uses a fixed rectangle reaching past its grid, in grid units; other
        // cards use their columns × rows. The bounding box of its mapping through gridToImage
        // gives page pixels.
        const QRectF grid = l.kind == CardKind::Questions ? QRectF(-2, -2.5, 41.5, 50) : QRectF(0, 0, l.columns, l.rows);
        return m_card->gridToImage.map(QPolygonF(grid)).boundingRect();
    }
    QTransform pageToView() const
    {
        if (!m_card || !m_page)
            return {};
        const QRectF area = this->area();
        // One scale for both axes keeps the card undistorted. Example: area 800×1000 in a 400×600
        // view gives s = min(0.5, 0.6) = 0.5. The translation first moves the area's corner to the
        // view's origin.
        const double s = std::min(width() / area.width(), height() / area.height());
        return QTransform::fromTranslate(-area.left(), -area.top()) * QTransform::fromScale(s, s);
    }
    QTransform unitsToPage() const
    {
        const CardLayout& l = m_card->layout();
        // Bubble shapes are in units where a column spans floor(4800 / columns) and a row
        // floor(6300 / rows). Scaling by the reciprocals turns units into grid cells, then
        // gridToImage maps them to the page. Example: 48 columns gives 100 units per column.
        return QTransform::fromScale(1 / std::floor(4800.0 / l.columns), 1 / std::floor(6300.0 / l.rows)) * m_card->gridToImage;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A card that was not located shows only white.
        if (!m_card || !m_page || !m_card->located)
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(pageToView());
        // Clipping to the card's area hides the other cards on a shared page.
        p.setClipRect(area());
        // Drawn at page coordinates; the painter's transform does the placing and scaling.
        p.drawImage(0, 0, *m_page);
        const CardLayout& l = m_card->layout();
        const QTransform t = unitsToPage();
        for (std::size_t i = 0; i < l.bubbles.size() && i < m_card->marks.size(); ++i) {
            // Bubbles for items past the card's item count are ignored, as are empty marks.
            if (l.bubbles[i].item > m_card->items || m_card->marks[i] == BubbleMark::Empty)
                continue;
            const QPolygonF shape = t.map(QPolygonF(BubbleRect(l, l.bubbles[i], 4800, 6300, 600)));
            if (m_card->marks[i] == BubbleMark::Filled) {
                // A mark of an answer that is not clear (doubled) is framed for review.
                const bool clear = !m_card->part(l.bubbles[i].item, l.bubbles[i].part == UnitsPart ? TensPart : l.bubbles[i].part)
                                        .contains(QLatin1Char('?'));
                p.setPen(clear ? QPen(Qt::NoPen) : QPen(QColor(0, 70, 230), 3));
                p.setBrush(QColor(220, 0, 0, 110));
            } else {
                p.setPen(QPen(QColor(0, 70, 230), 3));
                p.setBrush(QColor(0, 70, 230, 40));
            }
            p.drawPolygon(shape);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!m_card || !m_card->located || !clicked)
            return;
        // The click is mapped back from view to page pixels, where the bubble shapes are tested.
        const QPointF at = pageToView().inverted().map(event->position());
        const CardLayout& l = m_card->layout();
        const QTransform t = unitsToPage();
        // The first bubble in layout order that contains the point is reported; others are not
        // tested.
        for (std::size_t i = 0; i < l.bubbles.size(); ++i)
            if (l.bubbles[i].item <= m_card->items
                && t.map(QPolygonF(BubbleRect(l, l.bubbles[i], 4800, 6300, 600))).containsPoint(at, Qt::OddEvenFill)) {
                clicked(i);
                return;
            }
    }

private:
    const QImage* m_page = nullptr;
    const CardRead* m_card = nullptr;
};

ReadCardsPanel::ReadCardsPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(core::PanelHeading(QStringLiteral("Read Scanned Cards..."), this));
    auto* buttons = new QHBoxLayout;
    m_choose = core::NamedButton(QStringLiteral("Choose Scanned Files..."), QStringLiteral("chooseFiles"), this);
    m_scan = core::NamedButton(QStringLiteral("Scan..."), QStringLiteral("scanCards"), this);
    m_scanners = new QComboBox(this);
    m_scanners->setObjectName(QStringLiteral("scannerChoice"));
    m_cancelButton = core::NamedButton(QStringLiteral("Cancel Reading"), QStringLiteral("cancelReading"), this);
    m_store = core::NamedButton(QStringLiteral("Store"), QStringLiteral("storeCards"), this);
    auto* exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exitButton"), this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("readProgress"));
    buttons->addWidget(m_choose);
    buttons->addWidget(m_scan);
    buttons->addWidget(m_scanners);
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_store);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    auto* body = new QHBoxLayout;
    m_list = new QTableWidget(0, 5, this);
    m_list->setObjectName(QStringLiteral("cardList"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Card Key"), QStringLiteral("Contestant"), QStringLiteral("Class"),
                                       QStringLiteral("Status"), QStringLiteral("Score")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_view = new CardView(this);
    body->addWidget(m_list, 2);
    body->addWidget(m_view, 3);
    layout->addLayout(body, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("readStatus"));
    layout->addWidget(m_status);

    connect(m_choose, &QPushButton::clicked, this, &ReadCardsPanel::chooseFiles);
    connect(m_scan, &QPushButton::clicked, this, &ReadCardsPanel::scan);
    connect(m_cancelButton, &QPushButton::clicked, this, &ReadCardsPanel::cancelReading);
    // The stored count that storeCards() returns is not used by the button.
    connect(m_store, &QPushButton::clicked, this, [this] { storeCards(); });
    connect(exit, &QPushButton::clicked, this, [this] {
        // Only asks the reading to stop; it does not wait for the worker before signalling.
        cancelReading();
        emit exitRequested();
    });
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showCard(row); });
    m_view->clicked = [this](std::size_t bubble) { toggleBubble(bubble); };
    // Scan stays off until findScanners() reports at least one device, and the choice box only
    // shows for two or more.
    m_cancelButton->setEnabled(false);
    m_store->setEnabled(false);
    m_scan->setEnabled(false);
    m_scanners->hide();
}

ReadCardsPanel::~ReadCardsPanel()
{
    // Set first, so the worker's callbacks stop scanning and reading before the joins. The scanner
    // search cannot be cancelled, so its join waits for FindScanners to end.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
    if (m_finder.joinable())
        m_finder.join();
}

void ReadCardsPanel::open()
{
    m_status->setText(QStringLiteral("Scan the cards at 200 or 300 dpi in grey, then choose the files (PDF, TIFF, PNG or JPEG)."));
    m_progress->setValue(0);
    findScanners();
}

void ReadCardsPanel::findScanners()
{
    // Only one search at a time; a call during a search does nothing.
    if (m_finder.joinable())
        return;
    m_scan->setEnabled(false);
    m_scan->setToolTip(QStringLiteral("Looking for scanners..."));
    // Looking may take seconds (scanners on the network answer slowly): the window does not wait.
    m_finder = std::thread([this] {
        const std::vector<ScannerDevice> devices = FindScanners();
        // The device list is copied into the queued call, so scannersListed runs on the window's
        // thread.
        QMetaObject::invokeMethod(this, [this, devices] { scannersListed(devices); }, Qt::QueuedConnection);
    });
}

void ReadCardsPanel::scannersListed(const std::vector<ScannerDevice>& devices)
{
    if (m_finder.joinable())
        m_finder.join();
    m_scanners->clear();
    for (const ScannerDevice& d : devices)
        m_scanners->addItem(QStringLiteral("%1 (%2)").arg(d.description, d.name), d.name);
    m_scanners->setVisible(devices.size() > 1);
    m_scan->setEnabled(!devices.empty() && !reading());
    m_scan->setToolTip(devices.empty() ? QString() : QStringLiteral("Scans the cards in the scanner's feeder at 300 dpi in grey"));
    // The hint is replaced only when idle and without cards, so it never overwrites a reading's
    // result.
    if (!reading() && m_cards.empty())
        m_status->setText(devices.empty() ? noScannerMessage()
                                          : QStringLiteral("Put the cards in the scanner's feeder and press Scan..., or choose files "
                                                           "scanned before (PDF, TIFF, PNG or JPEG)."));
}

QString ReadCardsPanel::noScannerMessage()
{
    return QStringLiteral("No scanner was found. Scan the cards with the scanner's own program at 200 or 300 dpi in grey, "
                          "then choose the files (PDF, TIFF, PNG or JPEG).");
}

void ReadCardsPanel::scan()
{
    if (m_scanners->count() == 0)
        return;
    // One temporary folder is kept for all scans, and the page counter keeps running, so later
    // scans do not overwrite earlier pages.
    if (!m_scans) {
        m_scans = std::make_unique<QTemporaryDir>();
        m_scannedPages = 0;
    }
    startReading(m_scanners->currentData().toString(), {});
}

void ReadCardsPanel::chooseFiles()
{
    const QStringList files = platform::Dialogs::instance().openFileNames(
        QStringLiteral("Read Scanned Cards"), m_program.paths().root() + QStringLiteral("\\dataxfer"), QStringLiteral("Scanned cards (*.pdf *.tif *.tiff *.png *.jpg *.jpeg)"));
    if (!files.isEmpty())
        readFiles(files);
}

void ReadCardsPanel::readFiles(const QStringList& files)
{
    startReading({}, files);
}

void ReadCardsPanel::startReading(const QString& device, const QStringList& files)
{
    // Ignored while a reading is running, whether started by Scan or by Choose.
    if (reading())
        return;
    m_cancel = false;
    m_choose->setEnabled(false);
    m_scan->setEnabled(false);
    m_store->setEnabled(false);
    m_cancelButton->setEnabled(true);
    // A 0..0 range shows the busy indicator until the first progress report sets a real range.
    m_progress->setRange(0, 0);
    m_status->setText(device.isEmpty() ? QStringLiteral("Reading...") : QStringLiteral("Scanning..."));
    // Only scanning needs the folder; scan() created m_scans before calling.
    const QString scanDir = device.isEmpty() ? QString() : m_scans->path();
    // The scanning and reading run beside the window, which stays free to move, redraw and
    // cancel. Scanned pages are kept as files, so they are read, and shown again, as files are.
    m_worker = std::thread([this, device, files, scanDir] {
        QStringList errors, toRead = files;
        if (!device.isEmpty()) {
            const ScanOutcome outcome = ScanPages(
                device,
                [&](const QImage& page, int number) {
                    // Four-digit names from the running counter: the 12th page kept is
                    // page0012.png.
                    const QString path = QDir(scanDir).filePath(QStringLiteral("page%1.png").arg(++m_scannedPages, 4, 10, QLatin1Char('0')));
                    if (page.save(path))
                        toRead << path;
                    else
                        errors << QStringLiteral("cannot keep scanned page %1 in %2").arg(number).arg(scanDir);
                    QMetaObject::invokeMethod(this, [this, number] {
                        m_status->setText(QStringLiteral("Scanning... %1 pages").arg(number));
                    }, Qt::QueuedConnection);
                },
                [this] { return !m_cancel.load(); });
            if (!outcome.error.isEmpty())
                errors << QStringLiteral("Scanning: %1").arg(outcome.error);
        }
        // Scanned pages are read exactly like chosen files. Errors from scanning and reading end
        // up in one list.
        auto cards = ReadCardFiles(toRead, errors, [this](int done, int total) {
            QMetaObject::invokeMethod(this, [this, done, total] {
                m_progress->setRange(0, total);
                m_progress->setValue(done);
            }, Qt::QueuedConnection);
            return !m_cancel.load();
        });
        // The cards are moved into the queued call; mutable lets readingDone's side move them on
        // again.
        QMetaObject::invokeMethod(this, [this, cards = std::move(cards), errors]() mutable {
            m_incoming = std::move(cards);
            m_errors = errors;
            readingDone();
        }, Qt::QueuedConnection);
    });
}

void ReadCardsPanel::cancelReading()
{
    m_cancel = true;
}

void ReadCardsPanel::readingDone()
{
    // The worker posted this call as its last step, so the join waits only for the thread to end.
    if (m_worker.joinable())
        m_worker.join();
    const bool cancelled = m_cancel.load();
    // New cards are appended after those already read, each with its check at the same index.
    for (CardFileRead& r : m_incoming) {
        m_checks.push_back(CheckReadCard(m_program.data(), m_contest.key, r.card));
        m_cards.push_back(std::move(r));
    }
    m_incoming.clear();
    m_list->setRowCount(int(m_cards.size()));
    for (int row = 0; row < int(m_cards.size()); ++row)
        refreshRow(row);
    m_choose->setEnabled(true);
    m_scan->setEnabled(m_scanners->count() > 0);
    m_cancelButton->setEnabled(false);
    m_store->setEnabled(!m_cards.empty());
    // With no progress report the bar would stay busy; 0..1 stops it.
    if (m_progress->maximum() == 0)
        m_progress->setRange(0, 1);
    QString text = QStringLiteral("%1 cards read.").arg(m_cards.size());
    if (cancelled)
        text += QStringLiteral(" Reading was cancelled.");
    for (const QString& e : m_errors)
        text += QLatin1Char(' ') + e + QLatin1Char('.');
    m_status->setText(text);
    // The first card is selected only if no row was current, so the user's selection is kept.
    if (!m_cards.empty() && m_list->currentRow() < 0)
        selectCard(0);
}

void ReadCardsPanel::refreshRow(int row)
{
    const CardRead& card = m_cards[std::size_t(row)].card;
    const ReadCardScore& check = m_checks[std::size_t(row)];
    // A card with no key shows as "? (page N)". Name and class title are appended only when known.
    const QStringList cells = {card.key.isEmpty() ? QStringLiteral("? (page %1)").arg(card.page) : card.key,
                               check.name.isEmpty() ? check.contestant : check.contestant + QLatin1Char(' ') + check.name,
                               check.classTitle.isEmpty() ? check.classNumber : check.classNumber + QLatin1Char(' ') + check.classTitle,
                               ReadCardStatusText(check.status), check.scored ? QString::number(check.score) : QString()};
    // setItem deletes the item it replaces, so refreshing a row does not pile up items.
    for (int c = 0; c < cells.size(); ++c)
        m_list->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void ReadCardsPanel::selectCard(int row)
{
    m_list->setCurrentCell(row, 0);
    showCard(row);
}

void ReadCardsPanel::showCard(int row)
{
    if (row < 0 || row >= cardCount()) {
        m_view->show(nullptr, nullptr);
        return;
    }
    const CardFileRead& r = m_cards[std::size_t(row)];
    // The page is read again from its file: keeping every scan would hold gigabytes.
    if (r.file != m_pageFile || r.card.page != m_pageNumber) {
        CardImageFile file(r.file);
        m_page = file.page(r.card.page - 1);
        m_pageFile = r.file;
        m_pageNumber = r.card.page;
    }
    m_view->show(&m_page, &r.card);
}

void ReadCardsPanel::toggleBubble(std::size_t bubble)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= cardCount())
        return;
    CardRead& card = m_cards[std::size_t(row)].card;
    if (bubble >= card.marks.size())
        return;
    // Filled becomes empty; any other mark, uncertain included, becomes filled. The row is then
    // rechecked and redrawn.
    card.setMark(bubble, card.marks[bubble] == BubbleMark::Filled ? BubbleMark::Empty : BubbleMark::Filled);
    m_checks[std::size_t(row)] = CheckReadCard(m_program.data(), m_contest.key, card);
    refreshRow(row);
    m_view->update();
}

// Gives the bubble's centre in view pixels, through the same two transforms the view paints with.
// It returns a null point when no card is current or the index is out of range.
QPoint ReadCardsPanel::bubbleCentre(std::size_t bubble) const
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= cardCount())
        return {};
    const CardRead& card = m_cards[std::size_t(row)].card;
    const CardLayout& l = card.layout();
    if (bubble >= l.bubbles.size())
        return {};
    const QPointF onPage = m_view->unitsToPage().map(BubbleRect(l, l.bubbles[bubble], 4800, 6300, 600).center());
    return m_view->pageToView().map(onPage).toPoint();
}

QString ReadCardsPanel::replaceMessage(const ReadCardScore& check)
{
    return QStringLiteral("Contestant %1 already has answers stored in class %2.\rReplace them with the answers of this card?")
        .arg(check.contestant, check.classNumber);
}

QString ReadCardsPanel::notStoredMessage(int cards)
{
    return QStringLiteral("%1 cards were not stored: they need review or are unknown.").arg(cards);
}

int ReadCardsPanel::storeCards()
{
    int stored = 0, left = 0;
    for (int row = 0; row < cardCount(); ++row) {
        ReadCardScore& check = m_checks[std::size_t(row)];
        // Each card is rechecked against the data as it is now, since cards stored earlier in this
        // loop may have changed it.
        check = CheckReadCard(m_program.data(), m_contest.key, m_cards[std::size_t(row)].card);
        if (check.status == ReadCardStatus::AlreadyScored) {
            // The card is shown before the question, so the user sees which answers would replace
            // the stored ones.
            selectCard(row);
            if (platform::Dialogs::instance().message(platform::Dialogs::Kind::Confirmation, replaceMessage(check),
                                                      platform::Dialogs::Yes | platform::Dialogs::No)
                != platform::Dialogs::Yes) {
                ++left;
                continue;
            }
        } else if (check.status != ReadCardStatus::Read) {
            ++left;
            continue;
        }
        if (StoreReadCard(m_program.data(), check))
            ++stored;
        // Rechecked after storing so the row shows the new status.
        check = CheckReadCard(m_program.data(), m_contest.key, m_cards[std::size_t(row)].card);
        refreshRow(row);
    }
    // Listeners hear of changes only when at least one card was stored. A card whose store fails
    // counts neither as stored nor as left.
    if (stored > 0)
        emit scoresChanged();
    m_status->setText(QStringLiteral("%1 cards stored.").arg(stored));
    if (left > 0)
        platform::Dialogs::information(notStoredMessage(left));
    return stored;
}

} // namespace judging
