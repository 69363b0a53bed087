/*
 * Provides the shared frame for class-scoring screens: a title, a header showing the class key,
 * name, number and score, and a row of role buttons whose clicks go to saveOfficial, runScore,
 * printSheet, fastFill and the return and cancel handlers. setMode switches the frame between
 * entering officials and scoring a contestant or scanned sheet, resets the header and enables the
 * buttons that fit the mode. openOfficial loads the stored officials before filling the grid.
 * openScoring first asks takeOfficials for the class and changes nothing when it refuses.
 */
#include "judging/ui/classscoringframe.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace judging {

ClassScoringFrame::ClassScoringFrame(core::Program& program, SelectedContest& contest, const Look& look,
                                         QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest), m_title(core::PanelHeading(QString(), this)),
      m_header(this, look.withContest, look.scoreCaption, look.scoreName, look.nameFillsRow)
{
    m_title->setObjectName(look.titleName);
}

QPushButton* ClassScoringFrame::frameButton(Role role, const QString& text, const QString& objectName)
{
    // Each button is kept by role so setMode and showScore can enable or disable it later; setMode
    // skips roles that were never built.
    QPushButton* b = core::NamedButton(text, objectName, this);
    m_buttons[role] = b;
    switch (role) {
    case SaveButton:
        connect(b, &QPushButton::clicked, this, [this] { saveOfficial(); });
        break;
    case ReturnButton:
        connect(b, &QPushButton::clicked, this, &ClassScoringFrame::returnClicked);
        break;
    case ScoreButton:
        connect(b, &QPushButton::clicked, this, [this] { runScore(); });
        break;
    case CancelButton:
        connect(b, &QPushButton::clicked, this, &ClassScoringFrame::cancelScoring);
        break;
    case PrintButton:
        connect(b, &QPushButton::clicked, this, [this] { printSheet(); });
        break;
    case FastFillButton:
        connect(b, &QPushButton::clicked, this, [this] {
            // Fast Fill does nothing while officials are being entered, even if the button happens
            // to be enabled.
            if (m_mode != OfficialMode) fastFill();
        });
        break;
    case RoleCount:
        break;
    }
    return b;
}

QVBoxLayout* ClassScoringFrame::startLayout(std::initializer_list<QWidget*> notes)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    for (QWidget* note : notes)
        layout->addWidget(note);
    // The layout order is the title, then any notes, then the header fields; callers add their
    // grid and button rows below.
    layout->addLayout(m_header.layout());
    return layout;
}

void ClassScoringFrame::addButtonRow(QVBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    // The stretch keeps the buttons packed to the left of the row.
    row->addStretch(1);
    layout->addLayout(row);
}

void ClassScoringFrame::setMode(Mode mode)
{
    m_mode = mode;
    const bool official = mode == OfficialMode;
    m_title->setText(titleFor(mode));
    m_header.show(m_classKey, !official);
    m_header.name->clear();
    m_header.number->clear();
    // Every mode change resets the shown and stored score to zero, so a previous contestant's
    // score never carries over.
    m_header.score->setText(QStringLiteral("0"));
    m_score = 0;
    // Return opens in the scoring modes once the contestant is scored. Fast Fill would put the
    // stored officials over the ones being typed.
    for (Role role : {SaveButton, ReturnButton})
        if (m_buttons[role]) m_buttons[role]->setEnabled(official);
    for (Role role : {ScoreButton, CancelButton, FastFillButton})
        if (m_buttons[role]) m_buttons[role]->setEnabled(!official);
    prepareGrid(mode);
}

void ClassScoringFrame::openOfficial(const QString& classKey)
{
    // The pause lives until the method returns and spans the loading and filling of the officials.
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey.clear();
    loadOfficials();
    setMode(OfficialMode);
    // Filling comes after setMode, so the grid has already been prepared for official mode when
    // the officials are written into it.
    fillOfficials();
}

bool ClassScoringFrame::openContestant(const QString& scoreKey, const QString& name)
{
    return openScoring(ContestantMode, scoreKey, name);
}

bool ClassScoringFrame::takeOfficials(const QString&)
{
    // This version accepts every class; takeIdentOfficials is the variant that refuses a class
    // with no official answers.
    return true;
}

bool ClassScoringFrame::takeIdentOfficials(const QString& classKey, int type, IdentOfficials& officials,
                                             const QString& noneMessage)
{
    const IdentOfficials loaded = LoadIdentOfficials(m_program.data(), classKey, type);
    // Without official answers an empty sheet would match every cut, and every fleece would be
    // scored against nothing.
    if (!loaded.hasAnswers()) {
        platform::Dialogs::information(noneMessage);
        return false;
    }
    officials = loaded;
    return true;
}

bool ClassScoringFrame::openScoring(Mode mode, const QString& scoreKey, const QString& name)
{
    // A score key starts with the class key. After two more characters come the four characters
    // that are shown as the contestant number.
    const QString classKey = scoreKey.left(ClassKeyLength);
    // The check runs before any state changes, so a refused class leaves the frame showing what it
    // showed before.
    if (!takeOfficials(classKey)) return false;
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey = scoreKey;
    setMode(mode);
    m_header.name->setText(name);
    m_header.number->setText(scoreKey.mid(ClassKeyLength + 2, 4));
    showContestant();
    return true;
}

bool ClassScoringFrame::hasStoredEntry() const
{
    core::DataMaster& data = m_program.data();
    // This is true only when the score record exists and its Entry field is not empty.
    return data.FindRecord(core::Scor, m_scoreKey) && !data.ReadField(core::Scor, ScorField::Entry).isEmpty();
}

void ClassScoringFrame::showScore(int score)
{
    m_score = score;
    m_header.score->setText(QString::number(score));
    m_buttons[ReturnButton]->setEnabled(true);
}

void ClassScoringFrame::returnClicked()
{
    switch (m_mode) {
    case OfficialMode:
        // A refused save keeps the typed officials on the screen to be put right.
        if (saveOfficial()) emit officialReturnRequested();
        break;
    case ContestantMode:
        // A contestant is handed back only if scoring before return succeeds.
        if (scoreBeforeReturn()) handBack();
        break;
    case ScannerMode:
        // A scanned sheet is stored only after it scores successfully, and only then does the
        // frame return to the scanner.
        if (!scoreBeforeReturn()) return;
        storeScanned();
        emit scannerReturnRequested();
        break;
    }
}

void ClassScoringFrame::cancelScoring()
{
    if (m_mode == ContestantMode)
        emit contestantCancelled();
    else if (m_mode == ScannerMode)
        emit scannerReturnRequested();
}

bool ClassScoringFrame::printSheet()
{
    // In official mode the officials are saved first, so the sheet never prints unsaved values. A
    // refused save prints nothing.
    if (m_mode == OfficialMode && !saveOfficial()) return false;
    return writeSheet();
}

} // namespace judging
