/*
 * Scores contestant score cards from a keyboard-wedge scanner or the keyboard. Each character
 * typed into the scan box restarts a single-shot timer, and when it fires the collected text is
 * handled as a whole card key, as a single placing letter, or is dropped with a message. A card
 * key is looked up with ReadScannedCard into m_card, and the card's class type then decides the
 * path. Regular classes wait for a letter from a scan or one of the 26 buttons; reasons classes
 * wait for a typed score that is checked when its box is left; questions and meats classes go to
 * the scoring screen callback and come back through screenReturned. m_keyRead and m_card carry the
 * state from a card key to the letter that follows it, and each write here emits scoresChanged.
 */
#include "judging/ui/scannerpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/classes.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/questions.h"
#include "judging/scoring.h"
#include "judging/ui/manualscoringpanel.h"
#include "platform/dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

// A value-only box: read-only and never given focus, so neither tabbing nor clicking pulls the
// cursor out of the scan box.
QLineEdit* displayBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(420);
    return box;
}

// Button index 0..23 are the letters A..X, 24 and 25 the zeros.
QString buttonLetter(int index)
{
    // Both zero buttons map to the same "0", so either zero button scores a zero. Index 23 is the
    // last letter, PlacingLetter(24).
    return index < PlacingCount ? PlacingLetter(index + 1) : QStringLiteral("0");
}

} // namespace

ScannerPanel::ScannerPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* heading = core::PanelHeading(QStringLiteral("Scanner Scoring..."), this);
    auto* instructions = new QLabel(
        QStringLiteral("Scan the contestant score card barcode.\n"
                       "Then scan the placing letter on the target sheet, click its button or type it; "
                       "for reasons cards type the score and press Enter."),
        this);
    instructions->setObjectName(QStringLiteral("instructions"));
    m_scan = new QLineEdit(this);
    m_scan->setObjectName(QStringLiteral("scanBox"));
    m_scan->setMaximumWidth(160);
    // The key box stays read-only until the keyboard button opens it, and it holds at most one
    // card key's worth of characters.
    m_keyBox = new QLineEdit(this);
    m_keyBox->setObjectName(QStringLiteral("keyBox"));
    m_keyBox->setReadOnly(true);
    m_keyBox->setMaxLength(CardKeyLength);
    m_keyBox->setMaximumWidth(160);
    auto* keyboard = core::NamedButton(QStringLiteral("Enter Contestant/Class Key via Keyboard"),
                                       QStringLiteral("keyboardEntry"), this);
    auto* start = core::NamedButton(QStringLiteral("Start Scanner Scoring"), QStringLiteral("startScanning"), this);
    auto* switchLayout =
        core::NamedButton(QStringLiteral("Switch Score Key Layout"), QStringLiteral("switchLayout"), this);
    auto* exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exitButton"), this);

    m_classNumber = displayBox(QStringLiteral("classNumber"), this);
    m_classTitle = displayBox(QStringLiteral("classTitle"), this);
    m_official = displayBox(QStringLiteral("officialPlacing"), this);
    m_scoreKey = displayBox(QStringLiteral("scoreKey"), this);
    m_contestant = displayBox(QStringLiteral("contestantNumber"), this);
    m_name = displayBox(QStringLiteral("contestantName"), this);
    m_letter = displayBox(QStringLiteral("letterBox"), this);
    // Built by hand rather than with displayBox because this box must be able to take focus:
    // processCardKey makes it editable for reasons cards.
    m_score = new QLineEdit(this);
    m_score->setObjectName(QStringLiteral("scoreBox"));
    m_score->setReadOnly(true);
    m_score->setMaximumWidth(420);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);

    auto* scanRow = new QFormLayout;
    scanRow->addRow(QStringLiteral("Scan:"), m_scan);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(m_keyBox);
    keyRow->addWidget(keyboard);
    keyRow->addStretch(1);
    scanRow->addRow(QStringLiteral("Contestant/Class Key:"), keyRow);
    auto* display = new QFormLayout;
    display->addRow(QStringLiteral("Class Number:"), m_classNumber);
    display->addRow(QStringLiteral("Class Name:"), m_classTitle);
    display->addRow(QStringLiteral("Official Placing:"), m_official);
    display->addRow(QStringLiteral("Score Key:"), m_scoreKey);
    display->addRow(QStringLiteral("Contestant Number:"), m_contestant);
    display->addRow(QStringLiteral("Contestant Name:"), m_name);
    display->addRow(QStringLiteral("Placing:"), m_letter);
    display->addRow(QStringLiteral("Score:"), m_score);

    m_buttonArea = new QWidget(this);
    m_buttonArea->setObjectName(QStringLiteral("scoreButtons"));
    m_buttonGrid = nullptr;
    // Buttons 0..PlacingCount-1 carry the letters and are named "score" plus the letter. The two
    // after them are the zeros, named zero1 and zero2, and they carry longer text.
    for (int i = 0; i < ScoreButtonCount; ++i) {
        const QString text = i < PlacingCount ? PlacingLetter(i + 1) : QStringLiteral("Zero  (0)");
        const QString name = i < PlacingCount ? QStringLiteral("score") + PlacingLetter(i + 1)
                                              : QStringLiteral("zero%1").arg(i - PlacingCount + 1);
        m_buttons[std::size_t(i)] = core::NamedButton(text, name, m_buttonArea);
        // No button takes focus, so a click scores the letter while the cursor stays where the
        // next scan will land.
        m_buttons[std::size_t(i)]->setFocusPolicy(Qt::NoFocus);
        if (i < PlacingCount)
            m_buttons[std::size_t(i)]->setFixedWidth(36);
        // Each button captures its own index i, and buttonLetter turns that index into the letter
        // that scoreLetter stores.
        connect(m_buttons[std::size_t(i)], &QPushButton::clicked, this, [this, i] { scoreLetter(buttonLetter(i)); });
    }
    // arrangeButtons needs every button built first, and it needs m_buttonGrid null on its first
    // call because it deletes the previous grid.
    arrangeButtons();

    auto* actions = new QHBoxLayout;
    actions->addWidget(start);
    actions->addWidget(switchLayout);
    actions->addStretch(1);
    actions->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(instructions);
    layout->addLayout(scanRow);
    layout->addLayout(display);
    layout->addWidget(m_status);
    layout->addWidget(m_buttonArea, 0, Qt::AlignLeft);
    layout->addStretch(1);
    layout->addLayout(actions);

    connect(keyboard, &QPushButton::clicked, this, &ScannerPanel::keyboardEntry);
    connect(start, &QPushButton::clicked, this, &ScannerPanel::focusScan);
    connect(switchLayout, &QPushButton::clicked, this, [this] {
        // Toggling and re-arranging moves the same 26 buttons into the other grid; the focus goes
        // back to the scan box for the next card.
        m_sixRows = !m_sixRows;
        arrangeButtons();
        focusScan();
    });
    connect(exit, &QPushButton::clicked, this, &ScannerPanel::exitRequested);
    connectEntries();
    // The buttons stay hidden until a regular class card has been read.
    showButtons(false);
}

// A scan is taken once the scanner has paused; a typed key when it is left; a reasons score is
// checked against the class's points as it is left.
void ScannerPanel::connectEntries()
{
    // Single-shot and restarted on every change, so it fires ScanDelayMs after the last character.
    // A burst at scanner speed therefore arrives as one piece of text.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(ScanDelayMs);
    connect(m_timer, &QTimer::timeout, this, &ScannerPanel::scanTimeout);
    connect(m_scan, &QLineEdit::textChanged, this, &ScannerPanel::scanChanged);
    // editingFinished also comes when the box loses focus; keyEntered ignores it once the box is
    // read-only again.
    connect(m_keyBox, &QLineEdit::editingFinished, this, &ScannerPanel::keyEntered);
    core::LeaveCheck* scoreCheck = core::LeaveCheck::attach(
        m_score,
        [this](const QString& text) -> QString {
            // An empty box stores nothing, so the operator can always go on to the next card.
            if (m_score->isReadOnly() || m_card.classType != ReasonsClass || !m_card.entryFound || text.isEmpty())
                return QString();
            // Nine digits at most keep toInt inside int range: 999999999 fits, but a ten-digit
            // number could overflow.
            if (!core::IsAllDigits(text) || text.size() > 9)
                return core::ConversionMessage(text);
            ClassDefinition def;
            // The point value caps the score only when the point value is itself all digits. For
            // example, with a point value of 50, a score of 51 is refused and 50 is accepted.
            if (ReadClass(m_program.data(), m_card.classKey, def) && core::IsAllDigits(def.pointValue) &&
                text.toInt() > def.pointValue.toInt())
                return ManualScoringPanel::exceedsMessage();
            return QString();
        },
        [this](const QString&) { reasonsEntered(); });
    // Enter takes the score where it stands: the scan box is the next place anyway.
    connect(m_score, &QLineEdit::returnPressed, scoreCheck, [scoreCheck] { scoreCheck->run(); });
}

QString ScannerPanel::unknownContestantMessage(const QString& contestant)
{
    return QStringLiteral("Contestant %1 is not entered in this contest: nothing was stored.").arg(contestant);
}

QString ScannerPanel::unknownClassMessage(const QString& classNumber)
{
    return QStringLiteral("Class %1 is not a class of this contest.").arg(classNumber);
}

QString ScannerPanel::status() const
{
    return m_status->text();
}

void ScannerPanel::open()
{
    // Forgetting the card and m_keyRead means takeScan ignores any letter scanned before the next
    // card key.
    m_card = ScannedCard();
    m_keyRead = false;
    clearDisplay();
    showButtons(false);
    focusScan();
}

void ScannerPanel::focusScan()
{
    m_scan->setFocus();
}

void ScannerPanel::clearDisplay()
{
    for (QLineEdit* box : {m_classNumber, m_classTitle, m_official, m_scoreKey, m_contestant, m_name, m_letter, m_score})
        box->clear();
    // The score box becomes read-only again, so the leave check and reasonsEntered ignore it until
    // a reasons card opens it.
    m_score->setReadOnly(true);
    m_status->clear();
    // highlight(-1) removes the colour from whichever button last held it.
    highlight(-1);
}

void ScannerPanel::arrangeButtons()
{
    // A fresh grid: the old one would keep the other arrangement's rows and columns.
    delete m_buttonGrid;
    // Deleting a layout does not delete the buttons it arranged, which stay children of
    // m_buttonArea. A widget holds only one layout, so the old grid must be gone before the new
    // grid is set on the area.
    m_buttonGrid = new QGridLayout(m_buttonArea);
    m_buttonGrid->setSpacing(4);
    // Columns 7, 14, 21 and 28 are the gaps of the one-row arrangement. They get 14 pixels there
    // and none in the six-row arrangement.
    for (int gap : {7, 14, 21, 28})
        m_buttonGrid->setColumnMinimumWidth(gap, m_sixRows ? 0 : 14);
    if (m_sixRows) {
        // The legend's block: A G M S on the first row, F L R X on the sixth.
        for (int i = 0; i < PlacingCount; ++i)
            m_buttonGrid->addWidget(m_buttons[std::size_t(i)], i % 6, i / 6);
        // In six rows, i % 6 is the row and i / 6 the column: index 6 lands on row 0, column 1,
        // and index 23 on row 5, column 3. The zeros share a seventh row, each spanning two
        // columns.
        m_buttonGrid->addWidget(m_buttons[PlacingCount], 6, 0, 1, 2);
        m_buttonGrid->addWidget(m_buttons[PlacingCount + 1], 6, 2, 1, 2);
    } else {
        // One row: four groups of six letters with a gap between groups, a zero at each end.
        m_buttonGrid->addWidget(m_buttons[PlacingCount], 0, 0);
        // Letter i goes to column 1 + i + i / 6, skipping one column per group. Indices 0..5 take
        // columns 1..6, 6..11 take 8..13, and 18..23 take 22..27; the second zero takes column 29.
        // Columns 7, 14, 21 and 28 are left as gaps.
        for (int i = 0; i < PlacingCount; ++i)
            m_buttonGrid->addWidget(m_buttons[std::size_t(i)], 0, 1 + i + i / 6);
        m_buttonGrid->addWidget(m_buttons[PlacingCount + 1], 0, 1 + PlacingCount + 4);
    }
    m_buttonArea->updateGeometry();
}

void ScannerPanel::showButtons(bool shown)
{
    m_buttonArea->setVisible(shown);
}

void ScannerPanel::highlight(int index)
{
    // Only the previously highlighted button is reset, so m_highlighted must always name the one
    // button that carries the style.
    if (m_highlighted >= 0)
        m_buttons[std::size_t(m_highlighted)]->setStyleSheet(QString());
    m_highlighted = index;
    if (index >= 0)
        m_buttons[std::size_t(index)]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
}

void ScannerPanel::scanChanged()
{
    // Clearing the box in scanTimeout also changes its text. m_emptying keeps that clear from
    // restarting the timer and delivering an empty scan.
    if (!m_emptying)
        m_timer->start();
}

void ScannerPanel::scanTimeout()
{
    const QString text = m_scan->text();
    // A scanner delivers a whole key at once; a key typed by hand comes a key at a time and
    // waits in the box until it is whole, so none of its characters is taken for a letter.
    if (IsCardKeyStart(text)) {
        // The box is left as it is, so the next character restarts the timer and the key is read
        // once it is complete.
        m_status->setText(QStringLiteral("Card key being typed: ") + text);
        return;
    }
    // The text was read before the clear, and the flag is set only across the clear itself.
    m_emptying = true;
    m_scan->clear();
    m_emptying = false;
    takeScan(text);
}

void ScannerPanel::takeScan(const QString& text)
{
    // One character is a placing letter, and it counts only after a card key has been read.
    // Anything outside A..Z is dropped without a message.
    if (text.size() == 1) {
        if (!m_keyRead)
            return;
        const QChar c = text.at(0).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return;
        // Y and Z come past the last placing letter X and score as zero, the same as the zero
        // buttons.
        scoreLetter(c > QLatin1Char('X') ? QStringLiteral("0") : QString(c));
    } else if (text.size() == CardKeyLength) {
        processCardKey(text);
    } else if (!text.isEmpty()) {
        // Text of any other length is reported and dropped; empty text does nothing.
        m_status->setText(discardedMessage(text));
    }
}

QString ScannerPanel::discardedMessage(const QString& text)
{
    return QStringLiteral("\"%1\" is neither a card key nor a placing letter: nothing was stored. Scan or type it "
                          "again.")
        .arg(text);
}

QString ScannerPanel::replaceMessage(const QString& cardKey, const QString& storedEntry, const QString& storedScore,
                                     const QString& letter)
{
    return QStringLiteral("Card %1 already holds the placing %2 (%3).\r\rReplace it with %4?")
        .arg(cardKey, storedEntry, storedScore.isEmpty() ? QStringLiteral("no score") : storedScore, letter);
}

void ScannerPanel::keyboardEntry()
{
    // The key box opens only here, and keyEntered closes it again.
    m_keyBox->setReadOnly(false);
    m_keyBox->clear();
    m_keyBox->setFocus();
}

bool ScannerPanel::hasScoringScreen(int classType)
{
    return classType == QuestionsClass || classType == MeatsClass || classType == RoyalMeatsClass;
}

void ScannerPanel::keyEntered()
{
    // editingFinished fires again when the box loses focus after it has been closed. The read-only
    // check makes each keyboard entry count only once.
    if (m_keyBox->isReadOnly())
        return;
    const QString key = m_keyBox->text();
    m_keyBox->clear();
    m_keyBox->setReadOnly(true);
    // A key of any other length is cleared without a message.
    if (key.size() == CardKeyLength)
        processCardKey(key);
    // A reasons card waits in its score box; a questions or meats screen takes the focus itself.
    if (!m_card.entryFound || (m_card.classType != ReasonsClass && !hasScoringScreen(m_card.classType)))
        focusScan();
}

void ScannerPanel::processCardKey(const QString& text)
{
    // Everything from the previous card is cleared first, so a failed lookup never leaves old
    // values on screen.
    clearDisplay();
    showButtons(false);
    m_card = ScannedCard();
    // The raw key is kept so that replaceMessage can name it and screenReturned can read the card
    // again.
    m_cardKey = text;
    const CardKey key = ParseCardKey(text);
    const ScannedCard card = ReadScannedCard(m_program.data(), m_contest.key, key);
    if (!card.classFound) {
        // With m_keyRead false, letters scanned after an unknown class do nothing.
        m_keyRead = false;
        // When the key does not parse, the text after its first four characters is named as the
        // class.
        m_status->setText(QStringLiteral("Card ") + text + QStringLiteral(": ") +
                          unknownClassMessage(key.valid ? key.classNumber : text.mid(4)));
        return;
    }
    m_card = card;
    m_keyRead = true;
    m_classNumber->setText(card.classNumber);
    m_classTitle->setText(card.classTitle);
    m_official->setText(card.official);
    m_scoreKey->setText(card.scoreKey);
    m_contestant->setText(card.contestant);
    m_name->setText(card.name);
    // For an unknown contestant, m_keyRead stays true but entryFound is false, and both
    // scoreLetter and the reasons check refuse that case.
    if (!card.entryFound) {
        m_status->setText(QStringLiteral("Card ") + text + QStringLiteral(": ") + unknownContestantMessage(card.contestant));
        return;
    }
    switch (card.classType) {
    case RegularClass: {
        // Only a stored placing of one letter that PlacingIndex puts above 0 is shown and
        // highlighted. The buttons show either way, so a first placing can still be given.
        const int index = PlacingIndex(card.storedEntry.left(1));
        if (index > 0 && card.storedEntry.size() == 1) {
            m_letter->setText(card.storedEntry);
            m_score->setText(card.storedScore);
            highlight(index - 1);
        }
        showButtons(true);
        break;
    }
    case ReasonsClass:
        m_score->setText(card.storedScore);
        m_score->setReadOnly(false);
        m_score->setFocus();
        // The stored score is selected so that typing replaces it.
        m_score->selectAll();
        break;
    case QuestionsClass:
    case MeatsClass:
    case RoyalMeatsClass:
        // The screen's true/false answer is not used here; the score appears when screenReturned
        // reads the card again.
        if (m_scoringScreen)
            m_scoringScreen(card.classType, card.scoreKey, card.name);
        break;
    default: break;
    }
}

void ScannerPanel::scoreLetter(const QString& letter)
{
    // Letters count only for a regular class card whose contestant was found.
    if (!m_keyRead || m_card.classType != RegularClass || !m_card.entryFound)
        return;
    // A stored placing is never replaced by a stray letter without the operator's word.
    if (!m_card.storedEntry.isEmpty() && m_card.storedEntry != letter &&
        !platform::Dialogs::confirm(replaceMessage(m_cardKey, m_card.storedEntry, m_card.storedScore, letter))) {
        // On refusal nothing is written, and the old placing stays shown and highlighted.
        focusScan();
        return;
    }
    // A letter equal to the stored one goes through without a question and is scored again.
    m_letter->setText(letter);
    const QString score = ScoreScannedLetter(m_program.data(), m_card, letter);
    // m_card is updated, so a following letter is compared with the placing just given, not the
    // one read with the key.
    m_card.storedEntry = letter;
    m_card.storedScore = score;
    m_score->setText(score);
    // PlacingIndex is one-based, so 1 is subtracted to get the button index. A zero gets -1,
    // leaving no button highlighted.
    const int index = letter == QLatin1String("0") ? -1 : PlacingIndex(letter) - 1;
    highlight(index);
    emit scoresChanged();
    focusScan();
}

void ScannerPanel::reasonsEntered()
{
    if (m_score->isReadOnly() || m_card.classType != ReasonsClass || !m_card.entryFound || m_score->text().isEmpty())
        return;
    // Round-tripping through toInt drops leading zeros: "007" is stored as "7". The leave check
    // has already limited the text to at most nine digits.
    const QString score = QString::number(m_score->text().toInt());
    WriteScore(m_program.data(), m_card.scoreKey, score, score);
    m_score->setText(score);
    // The box becomes read-only afterwards, so leaving it later does not write the score a second
    // time.
    m_score->setReadOnly(true);
    emit scoresChanged();
    focusScan();
}

void ScannerPanel::screenReturned()
{
    // The card's screen stored its answers: show the score they gave.
    if (m_keyRead && m_card.entryFound) {
        // m_card is read again from the kept key rather than patched, so each of its fields
        // matches what the screen wrote.
        m_card = ReadScannedCard(m_program.data(), m_contest.key, ParseCardKey(m_cardKey));
        m_score->setText(m_card.storedScore);
    }
    // scoresChanged goes out whether or not a card was shown.
    emit scoresChanged();
    focusScan();
}

} // namespace judging
