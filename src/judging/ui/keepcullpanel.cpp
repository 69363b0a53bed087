/*
 * Provides the keep/cull scoring screen in two modes on top of the shared class-scoring frame. In
 * official mode the user types each animal's ID, point value and keep or cull. In contestant mode
 * those boxes are read-only, and the contestant's choices are typed, or clicked in as symbols.
 * Officials are checked and saved by SaveKeepCullOfficial and reloaded into m_table, which
 * contestant mode loads as well and scores with ScoreKeepCull. The result goes back through
 * contestantScored, and Re-Calculate passes the contest to RescoreKeepCullClasses.
 */
#include "judging/ui/keepcullpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "judging/reports/keepcullsheet.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

// Marks an animal as chosen; the state itself is kept in the box's "highlighted" property, not
// read back from the style.
const char* const highlightStyle = "QGroupBox { background-color: #fff3a0; }";

} // namespace

KeepCullPanel::KeepCullPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : ClassScoringFrame(program, contest,
                          {QStringLiteral("heading"), false, QStringLiteral("Score:"), QStringLiteral("score"), true},
                          parent)
{
    m_title->setText(officialTitle());
    m_officialNote =
        new QLabel(QStringLiteral("Note: The number of Animals / Pens can be changed on the [Contests] Setup Screen"), this);
    m_officialNote->setObjectName(QStringLiteral("animalsNote"));
    m_lettersNote = new QLabel(
        QStringLiteral("Note: Choice 10, 11, 12 are entered by typing 'A', 'B', and 'C' respectivily."), this);
    m_lettersNote->setObjectName(QStringLiteral("lettersNote"));

    auto* grid = new QGridLayout;
    // Every one of the KeepCullAnimalCount boxes is built once, four to a row, and prepareGrid
    // later hides those beyond the contest's count. For example, animal 6 goes to row (6-1)/4 = 1
    // and column (6-1)%4 = 1.
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        AnimalBox& a = m_boxes[std::size_t(i - 1)];
        a.box = new QGroupBox(QStringLiteral("Animal / Pen %1").arg(i), this);
        a.box->setObjectName(QStringLiteral("animal%1").arg(i));
        auto* form = new QGridLayout(a.box);
        a.id = new QLineEdit(a.box);
        a.id->setObjectName(QStringLiteral("id%1").arg(i));
        a.points = new QLineEdit(a.box);
        a.points->setObjectName(QStringLiteral("points%1").arg(i));
        a.points->setMaxLength(KeepCullPointsLength);
        a.points->setMaximumWidth(50);
        a.keep = new QRadioButton(QStringLiteral("Keep"), a.box);
        a.keep->setObjectName(QStringLiteral("keep%1").arg(i));
        a.cull = new QRadioButton(QStringLiteral("Cull"), a.box);
        a.cull->setObjectName(QStringLiteral("cull%1").arg(i));
        a.buttons = new QButtonGroup(a.box);
        a.buttons->addButton(a.keep);
        a.buttons->addButton(a.cull);
        auto* idCaption = new QLabel(QStringLiteral("ID:"), a.box);
        auto* pointsCaption = new QLabel(QStringLiteral("Point Value"), a.box);
        form->addWidget(idCaption, 0, 0);
        form->addWidget(a.id, 0, 1, 1, 2);
        form->addWidget(a.keep, 1, 0);
        form->addWidget(pointsCaption, 1, 1);
        form->addWidget(a.cull, 2, 0);
        form->addWidget(a.points, 2, 1);
        // A click anywhere on the box chooses its animal in contestant mode.
        for (QWidget* w : {static_cast<QWidget*>(a.box), static_cast<QWidget*>(a.id), static_cast<QWidget*>(a.points),
                           static_cast<QWidget*>(a.keep), static_cast<QWidget*>(a.cull),
                           static_cast<QWidget*>(idCaption), static_cast<QWidget*>(pointsCaption)}) {
            // Every widget in the box carries the animal number, so eventFilter can tell which
            // animal was clicked whichever child got the click.
            w->setProperty("keepCullAnimal", i);
            w->installEventFilter(this);
        }
        grid->addWidget(a.box, (i - 1) / 4, (i - 1) % 4);
    }

    m_choicesCaption = new QLabel(QStringLiteral("Enter Contestant's Choices (Ex: 2467) and Click [Score]:"), this);
    m_choicesCaption->setObjectName(QStringLiteral("choicesCaption"));
    m_choices = new QLineEdit(this);
    m_choices->setObjectName(QStringLiteral("choices"));
    m_choices->setMaximumWidth(90);
    auto* choicesRow = new QHBoxLayout;
    choicesRow->addWidget(m_choicesCaption);
    choicesRow->addWidget(m_choices);
    choicesRow->addStretch(1);

    QPushButton* save = frameButton(SaveButton, QStringLiteral("Save"), QStringLiteral("save"));
    QPushButton* back = frameButton(ReturnButton, QStringLiteral("Return"), QStringLiteral("return"));
    QPushButton* clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    QPushButton* score = frameButton(ScoreButton, QStringLiteral("Score"), QStringLiteral("scoreChoices"));
    QPushButton* cancel = frameButton(CancelButton, QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"));
    QPushButton* print = frameButton(PrintButton, QStringLiteral("Save / View / Print"), QStringLiteral("print"));
    m_recalculate = core::NamedButton(QStringLiteral("Re-Calculate Keep/Cull Class(es) scores."),
                                      QStringLiteral("recalculate"), this);

    QVBoxLayout* layout = startLayout({m_officialNote, m_lettersNote});
    layout->addLayout(grid);
    layout->addLayout(choicesRow);
    layout->addStretch(1);
    addButtonRow(layout, {save, back, clear, score, cancel, print, m_recalculate});

    core::EnterMovesFocus::install(this);
    // Enter in the choices field moves to Score; in contestant mode, leaving the field with text
    // in it also puts the focus on Score.
    core::EnterMovesFocus::setNext(m_choices, [score] { return score; });
    core::LeaveCheck::attach(m_choices, {}, [this, score](const QString& text) {
        if (!text.isEmpty() && mode() != OfficialMode) score->setFocus();
    });
    // Clears the highlights left from earlier clicks or a previous score, but only on the boxes
    // currently in use.
    core::OnEntering(m_choices, [this] {
        for (int i = 1; i <= m_animals; ++i)
            setHighlight(i, false);
    });
    connect(clear, &QPushButton::clicked, this, &KeepCullPanel::clear);
    connect(m_recalculate, &QPushButton::clicked, this, &KeepCullPanel::recalculate);
}

QString KeepCullPanel::titleFor(Mode mode) const
{
    return mode == OfficialMode ? officialTitle() : contestantTitle();
}

QString KeepCullPanel::officialTitle()
{
    return QStringLiteral("4H KEEP CULL Class Official Results Entry Screen...");
}

QString KeepCullPanel::contestantTitle()
{
    return QStringLiteral("4H KEEP CULL Contestant Score Calculation...");
}

bool KeepCullPanel::highlighted(int animal) const
{
    // A number out of range reads as not highlighted instead of indexing past the array.
    return animal >= 1 && animal <= KeepCullAnimalCount &&
           m_boxes[std::size_t(animal - 1)].box->property("highlighted").toBool();
}

void KeepCullPanel::setHighlight(int animal, bool on)
{
    // Has no range check, so callers must pass 1 to KeepCullAnimalCount.
    QGroupBox* box = m_boxes[std::size_t(animal - 1)].box;
    box->setProperty("highlighted", on);
    box->setStyleSheet(on ? QString::fromLatin1(highlightStyle) : QString());
}

void KeepCullPanel::prepareGrid(Mode mode)
{
    const bool official = mode == OfficialMode;
    // The animal count is read again each time the screen is prepared, so a change made on the
    // contests setup screen shows up here.
    m_animals = KeepCullAnimals(m_program.data(), m_contest.key);
    m_officialNote->setVisible(official);
    // The letters note is needed only when more than 9 animals are in use, since higher choices
    // are typed as letters.
    m_lettersNote->setVisible(!official && m_animals > 9);
    m_choicesCaption->setVisible(!official);
    m_choices->setVisible(!official);
    // Enabled once officials are stored, as the scores then have something to follow.
    m_recalculate->setEnabled(false);
    showAnimals();
}

void KeepCullPanel::showAnimals()
{
    // The boxes can be edited and focused only in official mode; in contestant mode they are
    // read-only, skipped by Tab, and the points have a different background.
    const bool official = mode() == OfficialMode;
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        const AnimalBox& a = m_boxes[std::size_t(i - 1)];
        a.box->setVisible(i <= m_animals);
        a.id->setReadOnly(!official);
        a.points->setReadOnly(!official);
        a.id->setFocusPolicy(official ? Qt::StrongFocus : Qt::NoFocus);
        a.points->setFocusPolicy(official ? Qt::StrongFocus : Qt::NoFocus);
        a.points->setStyleSheet(official ? QStringLiteral("QLineEdit { background-color: white; }")
                                           : QStringLiteral("QLineEdit { background-color: #c0c0c0; }"));
    }
}

// With cull true, every box is reset to Cull, as clear() does; with false, both buttons are left
// unchecked, as before officials are loaded.
void KeepCullPanel::clearBoxes(bool cull)
{
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        AnimalBox& a = m_boxes[std::size_t(i - 1)];
        a.id->clear();
        a.points->clear();
        if (cull)
            a.cull->setChecked(true);
        else
            core::UncheckAll(a.buttons);
        setHighlight(i, false);
    }
}

void KeepCullPanel::clear()
{
    clearBoxes(true);
    m_choices->clear();
}

// IDs are always copied, but points and keep or cull only when asked, so contestant mode shows the
// official IDs while the keep/cull marks stay the contestant's own.
void KeepCullPanel::fillFromOfficial(bool withPoints)
{
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        AnimalBox& a = m_boxes[std::size_t(i - 1)];
        const KeepCullEntry& e = m_table[std::size_t(i - 1)];
        a.id->setText(e.id);
        if (withPoints) {
            a.points->setText(e.points);
            (e.keep ? a.keep : a.cull)->setChecked(true);
        }
    }
}

void KeepCullPanel::fillOfficials()
{
    clearBoxes(false);
    // Starting from an empty table means a class without stored officials shows blank boxes, not
    // the previous class's values.
    m_table = KeepCullTable();
    if (LoadKeepCullOfficial(m_program.data(), m_classKey, m_table)) fillFromOfficial(true);
    m_choices->clear();
    m_boxes[0].id->setFocus();
}

void KeepCullPanel::openContestant(const QString& classKey, const QString& contestantNumber,
                                   const QString& contestantName, const QString& scoreKey)
{
    // The pause covers the whole reset, so clearing fields and moving the focus raises no leave
    // checks.
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey = scoreKey;
    // Cleared so that a hand-back before any successful score carries no choices from an earlier
    // contestant.
    m_choicesText.clear();
    setMode(ContestantMode);
    clear();
    // A class without officials scores every choice 0, not by the class scored before it.
    m_table = KeepCullTable();
    LoadKeepCullOfficial(m_program.data(), classKey, m_table);
    fillFromOfficial(false);
    m_header.name->setText(contestantName);
    m_header.number->setText(contestantNumber);
    m_choices->setFocus();
}

// Reads all the boxes, including hidden ones beyond m_animals; SaveKeepCullOfficial is given
// m_animals to limit what counts.
KeepCullTable KeepCullPanel::boxes() const
{
    KeepCullTable t;
    for (int i = 0; i < KeepCullAnimalCount; ++i) {
        const AnimalBox& a = m_boxes[std::size_t(i)];
        t[std::size_t(i)] = {a.id->text(), a.keep->isChecked(), a.points->text()};
    }
    return t;
}

// Nothing is saved in contestant mode or with no class open. A point value that is not a whole
// number gets an error and puts the focus on the first box in use whose first KeepCullPointsLength
// characters match the rejected text; any other failure is refused with its message. On success
// the table is reloaded from storage, so scoring uses the stored values.
bool KeepCullPanel::saveOfficial()
{
    if (mode() != OfficialMode || m_classKey.isEmpty()) return false;
    const KeepCullTable typed = boxes();
    bool not50 = false;
    const KeepCullCheck check = SaveKeepCullOfficial(m_program.data(), m_classKey, typed, m_animals, &not50);
    core::LeaveCheck::Pause pause;
    if (check.outcome == KeepCullCheck::NotWholeNumber) {
        Dialogs::error(KeepCullCheckMessage(check));
        for (int i = 0; i < m_animals; ++i)
            if (typed[std::size_t(i)].points.left(KeepCullPointsLength) == check.text) {
                m_boxes[std::size_t(i)].points->setFocus();
                break;
            }
        return false;
    }
    if (check.outcome != KeepCullCheck::Accepted) {
        Dialogs::refuse(KeepCullCheckMessage(check));
        return false;
    }
    LoadKeepCullOfficial(m_program.data(), m_classKey, m_table);
    // The not-50 warning is shown only after the save has succeeded, and it does not undo the
    // save.
    if (not50) Dialogs::refuse(KeepCullNot50Message());
    m_recalculate->setEnabled(true);
    return true;
}

void KeepCullPanel::handBack()
{
    // Sends the choices text from the last successful runScore, or nothing if none ran since
    // openContestant.
    emit contestantScored(m_choicesText, m_score);
}

void KeepCullPanel::chooseAnimal(int animal)
{
    setHighlight(animal, true);
    // Clicks only append symbols; a repeated animal is caught later by CheckKeepCullChoices in
    // runScore.
    m_choices->setText(m_choices->text() + KeepCullSymbol(animal));
}

bool KeepCullPanel::runScore()
{
    // Ignored input returns false with no message, an invalid character is refused without text,
    // and a duplicate is refused with its own message.
    if (mode() == OfficialMode) return false;
    const KeepCullChoices c = CheckKeepCullChoices(m_choices->text());
    core::LeaveCheck::Pause pause;
    switch (c.outcome) {
    case KeepCullChoices::Ignored:
        return false;
    case KeepCullChoices::InvalidCharacter:
        core::RefuseEntry(m_choices, {});
        return false;
    case KeepCullChoices::Duplicate:
        core::RefuseEntry(m_choices, KeepCullDuplicateMessage());
        return false;
    case KeepCullChoices::Accepted:
        break;
    }
    // The field is replaced with the checked form of the choices.
    m_choices->setText(c.choices);
    core::DataMaster& data = m_program.data();
    // The score record is created only when a key is set and no record exists yet.
    if (!m_scoreKey.isEmpty() && !data.FindRecord(core::Scor, m_scoreKey)) data.AddRecord(core::Scor, m_scoreKey);
    m_choicesText = c.choices;
    const int score = ScoreKeepCull(c.choices, m_table);
    // Only this scoring's four animals show as kept.
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        m_boxes[std::size_t(i - 1)].cull->setChecked(true);
        setHighlight(i, false);
    }
    for (QChar s : c.choices) {
        const int animal = KeepCullAnimalNumber(s);
        m_boxes[std::size_t(animal - 1)].keep->setChecked(true);
        setHighlight(animal, true);
    }
    showScore(score);
    button(ReturnButton)->setFocus();
    return true;
}

void KeepCullPanel::recalculate()
{
    // The busy cursor lasts for the whole rescore of the contest.
    platform::BusyCursor busy;
    RescoreKeepCullClasses(m_program.data(), m_contest.key);
}

bool KeepCullPanel::writeSheet()
{
    const bool official = mode() == OfficialMode;
    KeepCullSheet sheet;
    sheet.contestKey = m_contest.key;
    sheet.title = m_title->text();
    sheet.official = official;
    sheet.animals = m_animals;
    // An official sheet prints the table as last loaded from storage; a contestant sheet prints
    // what the boxes show, plus the header fields and the choices.
    sheet.table = official ? m_table : boxes();
    if (!official) {
        sheet.name = m_header.name->text();
        sheet.number = m_header.number->text();
        sheet.choices = m_choices->text();
        sheet.score = m_header.score->text();
    }
    return WriteKeepCullSheet(sheet);
}

bool KeepCullPanel::eventFilter(QObject* watched, QEvent* event)
{
    // In contestant mode, presses and double-clicks on any tagged widget are consumed and choose
    // the animal, so the read-only fields and radio buttons do not react to them. In official
    // mode, or on untagged widgets where toInt gives 0, the event passes on.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const int animal = watched->property("keepCullAnimal").toInt();
        if (animal >= 1 && animal <= KeepCullAnimalCount && mode() != OfficialMode) {
            chooseAnimal(animal);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace judging
