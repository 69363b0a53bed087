#pragma once

#include "judging/cardscanner.h"
#include "judging/cardstore.h"
#include "judging/contest.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QTemporaryDir;
class QPushButton;
class QTableWidget;

namespace core {
class Program;
}

namespace judging {

class CardView;

// "Read Scanned Cards...": reads files of scanned bubble cards in the background, lists every
// card with what it would store, shows a card's scan with its marks as read, lets a click
// correct a bubble, and stores the cards that are read or reviewed.
class ReadCardsPanel : public QWidget
{
    Q_OBJECT
public:
    ReadCardsPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);
    ~ReadCardsPanel() override;

    void open();
    // Starts reading the files; the list fills when they are read.
    void readFiles(const QStringList& files);
    // Scans the pages in the chosen scanner and reads them as it reads files.
    void scan();
    bool reading() const { return m_worker.joinable(); }
    // Looking for scanners, which open() starts, is over.
    bool scannersFound() const { return !m_finder.joinable(); }
    void cancelReading();

    int cardCount() const { return int(m_cards.size()); }
    const CardRead& card(int row) const { return m_cards[std::size_t(row)].card; }
    const ReadCardScore& check(int row) const { return m_checks[std::size_t(row)]; }
    void selectCard(int row);
    // A click on a bubble of the shown card: a mark becomes none, anything else a mark.
    void toggleBubble(std::size_t bubble);
    // Stores every card that is read, asking before answers already stored are replaced.
    // Returns the cards stored.
    int storeCards();

    // Where a bubble of the shown card is in the card view ("cardView"), for a click.
    QPoint bubbleCentre(std::size_t bubble) const;

    static QString replaceMessage(const ReadCardScore& check);
    static QString notStoredMessage(int cards);
    static QString noScannerMessage();

signals:
    void exitRequested();
    void scoresChanged();

private:
    void chooseFiles();
    void findScanners();
    void scannersListed(const std::vector<ScannerDevice>& devices);
    void startReading(const QString& device, const QStringList& files);
    void readingDone();
    void refreshRow(int row);
    void showCard(int row);

    core::Program& m_program;
    SelectedContest& m_contest;
    std::vector<CardFileRead> m_cards;
    std::vector<ReadCardScore> m_checks;
    std::thread m_worker;
    std::thread m_finder;
    std::unique_ptr<QTemporaryDir> m_scans; // the pages scanned here, read back from there
    int m_scannedPages = 0;
    std::atomic<bool> m_cancel{false};
    std::vector<CardFileRead> m_incoming;
    QStringList m_errors;
    QString m_pageFile;
    int m_pageNumber = 0;
    QImage m_page;

    QPushButton* m_choose;
    QPushButton* m_scan;
    QComboBox* m_scanners;
    QPushButton* m_cancelButton;
    QPushButton* m_store;
    QProgressBar* m_progress;
    QTableWidget* m_list;
    CardView* m_view;
    QLabel* m_status;
};

} // namespace judging
