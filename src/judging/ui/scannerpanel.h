#pragma once

#include "judging/contest.h"
#include "judging/scorecards.h"

#include <QWidget>

#include <array>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace core {
class Program;
}

namespace judging {

// Scanner scoring: a keyboard-wedge scanner (or the keyboard) types a card key into the scan
// box, then a placing letter; each burst of characters is taken when the box has been still
// for ScanDelayMs. Regular cards are scored by the letter's button, reasons cards by a typed
// score, questions cards on the questions screen in scanner mode.
class ScannerPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ScanDelayMs = 200;
    static constexpr int ScoreButtonCount = 26; // A..X and two zeros

    ScannerPanel(core::Program& program, SelectedContest& contest, QWidget* parent = nullptr);

    // Clears the display boxes and puts the focus in the scan box.
    void open();
    // The scoring screen of a questions or meats class: opened in scanner mode for a score key
    // and name; false when it refused (it has said why).
    using ScoringScreen = std::function<bool(int classType, const QString& scoreKey, const QString& name)>;
    void setScoringScreen(ScoringScreen screen) { m_scoringScreen = std::move(screen); }
    // Back from that screen.
    void screenReturned();

    // What a scan delivers once the box is still: one letter, a card key, or anything else.
    void takeScan(const QString& text);
    void processCardKey(const QString& key);
    // A score button: "A".."X" or "0".
    void scoreLetter(const QString& letter);
    // The question before a letter replaces another placing stored for the card.
    static QString replaceMessage(const QString& cardKey, const QString& storedEntry, const QString& storedScore,
                                  const QString& letter);
    static QString discardedMessage(const QString& text);
    bool sixRowLayout() const { return m_sixRows; }
    const ScannedCard& card() const { return m_card; }
    QString status() const;

    static QString unknownContestantMessage(const QString& contestant);
    static QString unknownClassMessage(const QString& classNumber);

signals:
    void exitRequested();
    // Scores were written; the window refreshes what depends on them.
    void scoresChanged();

private:
    void connectEntries();
    void scanChanged();
    void scanTimeout();
    void keyboardEntry();
    void keyEntered();
    static bool hasScoringScreen(int classType);
    void reasonsEntered();
    void clearDisplay();
    void showButtons(bool shown);
    void arrangeButtons();
    void highlight(int index);
    void focusScan();

    core::Program& m_program;
    SelectedContest& m_contest;
    ScoringScreen m_scoringScreen;
    ScannedCard m_card;
    QString m_cardKey; // the key of m_card as scanned
    bool m_keyRead = false;
    bool m_emptying = false;
    bool m_sixRows = false;
    int m_highlighted = -1;

    QTimer* m_timer;
    QLineEdit* m_scan;
    QLineEdit* m_keyBox;
    QLineEdit* m_classNumber;
    QLineEdit* m_classTitle;
    QLineEdit* m_official;
    QLineEdit* m_scoreKey;
    QLineEdit* m_contestant;
    QLineEdit* m_name;
    QLineEdit* m_letter;
    QLineEdit* m_score;
    QLabel* m_status;
    QGridLayout* m_buttonGrid;
    QWidget* m_buttonArea;
    std::array<QPushButton*, ScoreButtonCount> m_buttons{};
};

} // namespace judging
