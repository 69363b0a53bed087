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
#include <QFormLayout>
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

const char* const highlightStyle = "QGroupBox { background-color: #fff3a0; }";

} // namespace

KeepCullPanel::KeepCullPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    m_title = core::PanelHeading(officialTitle(), this);
    m_officialNote =
        new QLabel(QStringLiteral("Note: The number of Animals / Pens can be changed on the [Contests] Setup Screen"), this);
    m_officialNote->setObjectName(QStringLiteral("animalsNote"));
    m_lettersNote = new QLabel(
        QStringLiteral("Note: Choice 10, 11, 12 are entered by typing 'A', 'B', and 'C' respectivily."), this);
    m_lettersNote->setObjectName(QStringLiteral("lettersNote"));

    auto* header = new QHBoxLayout;
    auto* classForm = new QFormLayout;
    m_class = core::DisplayBox(QStringLiteral("classNumber"), this);
    m_class->setMaximumWidth(60);
    classForm->addRow(QStringLiteral("Class:"), m_class);
    header->addLayout(classForm);
    m_contestantHeader = new QWidget(this);
    auto* contestantForm = new QHBoxLayout(m_contestantHeader);
    contestantForm->setContentsMargins(0, 0, 0, 0);
    m_name = core::DisplayBox(QStringLiteral("contestantName"), m_contestantHeader);
    m_number = core::DisplayBox(QStringLiteral("contestantNum"), m_contestantHeader);
    m_number->setMaximumWidth(70);
    m_scoreBox = core::DisplayBox(QStringLiteral("score"), m_contestantHeader);
    m_scoreBox->setMaximumWidth(70);
    contestantForm->addWidget(new QLabel(QStringLiteral("Contestant Name:"), m_contestantHeader));
    contestantForm->addWidget(m_name, 1);
    contestantForm->addWidget(new QLabel(QStringLiteral("Contestant Num:"), m_contestantHeader));
    contestantForm->addWidget(m_number);
    contestantForm->addWidget(new QLabel(QStringLiteral("Score:"), m_contestantHeader));
    contestantForm->addWidget(m_scoreBox);
    header->addWidget(m_contestantHeader, 1);

    auto* grid = new QGridLayout;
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

    m_save = core::NamedButton(QStringLiteral("Save"), QStringLiteral("save"), this);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("return"), this);
    m_clear = core::NamedButton(QStringLiteral("Clear"), QStringLiteral("clear"), this);
    m_scoreButton = core::NamedButton(QStringLiteral("Score"), QStringLiteral("scoreChoices"), this);
    m_cancel = core::NamedButton(QStringLiteral("Cancel Scoring"), QStringLiteral("cancelScoring"), this);
    m_print = core::NamedButton(QStringLiteral("Save / View / Print"), QStringLiteral("print"), this);
    m_recalculate = core::NamedButton(QStringLiteral("Re-Calculate Keep/Cull Class(es) scores."),
                                      QStringLiteral("recalculate"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_save, m_return, m_clear, m_scoreButton, m_cancel, m_print, m_recalculate})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_officialNote);
    layout->addWidget(m_lettersNote);
    layout->addLayout(header);
    layout->addLayout(grid);
    layout->addLayout(choicesRow);
    layout->addStretch(1);
    layout->addLayout(buttons);

    core::EnterMovesFocus::install(this);
    core::EnterMovesFocus::setNext(m_choices, [this] { return m_scoreButton; });
    core::LeaveCheck::attach(m_choices, {}, [this](const QString& text) {
        if (!text.isEmpty() && !m_official) m_scoreButton->setFocus();
    });
    core::OnEntering(m_choices, [this] {
        for (int i = 1; i <= m_animals; ++i)
            setHighlight(i, false);
    });
    connect(m_save, &QPushButton::clicked, this, &KeepCullPanel::saveOfficial);
    connect(m_return, &QPushButton::clicked, this, &KeepCullPanel::returnClicked);
    connect(m_clear, &QPushButton::clicked, this, &KeepCullPanel::clear);
    connect(m_scoreButton, &QPushButton::clicked, this, &KeepCullPanel::scoreChoices);
    connect(m_cancel, &QPushButton::clicked, this, &KeepCullPanel::scoringCancelled);
    connect(m_print, &QPushButton::clicked, this, [this] { printSheet(); });
    connect(m_recalculate, &QPushButton::clicked, this, &KeepCullPanel::recalculate);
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
    return animal >= 1 && animal <= KeepCullAnimalCount &&
           m_boxes[std::size_t(animal - 1)].box->property("highlighted").toBool();
}

void KeepCullPanel::setHighlight(int animal, bool on)
{
    QGroupBox* box = m_boxes[std::size_t(animal - 1)].box;
    box->setProperty("highlighted", on);
    box->setStyleSheet(on ? QString::fromLatin1(highlightStyle) : QString());
}

void KeepCullPanel::setMode(bool official)
{
    m_official = official;
    m_animals = KeepCullAnimals(m_program.data(), m_contest.key);
    m_title->setText(official ? officialTitle() : contestantTitle());
    m_officialNote->setVisible(official);
    m_lettersNote->setVisible(!official && m_animals > 9);
    m_contestantHeader->setVisible(!official);
    m_choicesCaption->setVisible(!official);
    m_choices->setVisible(!official);
    m_save->setEnabled(official);
    m_return->setEnabled(official);
    m_scoreButton->setEnabled(!official);
    m_cancel->setEnabled(!official);
    // Enabled once officials are stored, as the scores then have something to follow.
    m_recalculate->setEnabled(false);
    showAnimals();
}

void KeepCullPanel::showAnimals()
{
    for (int i = 1; i <= KeepCullAnimalCount; ++i) {
        const AnimalBox& a = m_boxes[std::size_t(i - 1)];
        a.box->setVisible(i <= m_animals);
        a.id->setReadOnly(!m_official);
        a.points->setReadOnly(!m_official);
        a.id->setFocusPolicy(m_official ? Qt::StrongFocus : Qt::NoFocus);
        a.points->setFocusPolicy(m_official ? Qt::StrongFocus : Qt::NoFocus);
        a.points->setStyleSheet(m_official ? QStringLiteral("QLineEdit { background-color: white; }")
                                           : QStringLiteral("QLineEdit { background-color: #c0c0c0; }"));
    }
}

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

void KeepCullPanel::openOfficial(const QString& classKey)
{
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey.clear();
    m_class->setText(classKey.mid(ContestKeyLength));
    setMode(true);
    clearBoxes(false);
    m_table = KeepCullTable();
    if (LoadKeepCullOfficial(m_program.data(), classKey, m_table)) fillFromOfficial(true);
    for (QLineEdit* b : {m_name, m_number, m_scoreBox, m_choices})
        b->clear();
    m_boxes[0].id->setFocus();
}

void KeepCullPanel::openContestant(const QString& classKey, const QString& contestantNumber,
                                   const QString& contestantName, const QString& scoreKey)
{
    core::LeaveCheck::Pause pause;
    m_classKey = classKey;
    m_scoreKey = scoreKey;
    m_choicesText.clear();
    m_score = 0;
    setMode(false);
    clear();
    // A class without officials scores every choice 0, not by the class scored before it.
    m_table = KeepCullTable();
    LoadKeepCullOfficial(m_program.data(), classKey, m_table);
    fillFromOfficial(false);
    m_class->setText(classKey.mid(ContestKeyLength));
    m_name->setText(contestantName);
    m_number->setText(contestantNumber);
    m_scoreBox->setText(QStringLiteral("0"));
    m_choices->setFocus();
}

KeepCullTable KeepCullPanel::boxes() const
{
    KeepCullTable t;
    for (int i = 0; i < KeepCullAnimalCount; ++i) {
        const AnimalBox& a = m_boxes[std::size_t(i)];
        t[std::size_t(i)] = {a.id->text(), a.keep->isChecked(), a.points->text()};
    }
    return t;
}

bool KeepCullPanel::saveOfficial()
{
    if (!m_official || m_classKey.isEmpty()) return false;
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
    if (not50) Dialogs::refuse(KeepCullNot50Message());
    m_recalculate->setEnabled(true);
    return true;
}

void KeepCullPanel::returnClicked()
{
    if (m_official) {
        // A refused save keeps the screen, so the typed officials can be put right.
        if (saveOfficial()) emit officialReturned();
        return;
    }
    emit contestantScored(m_choicesText, m_score);
}

void KeepCullPanel::chooseAnimal(int animal)
{
    setHighlight(animal, true);
    m_choices->setText(m_choices->text() + KeepCullSymbol(animal));
}

void KeepCullPanel::scoreChoices()
{
    if (m_official) return;
    const KeepCullChoices c = CheckKeepCullChoices(m_choices->text());
    core::LeaveCheck::Pause pause;
    switch (c.outcome) {
    case KeepCullChoices::Ignored:
        return;
    case KeepCullChoices::InvalidCharacter:
        core::RefuseEntry(m_choices, {});
        return;
    case KeepCullChoices::Duplicate:
        core::RefuseEntry(m_choices, KeepCullDuplicateMessage());
        return;
    case KeepCullChoices::Accepted:
        break;
    }
    m_choices->setText(c.choices);
    core::DataMaster& data = m_program.data();
    if (!m_scoreKey.isEmpty() && !data.FindRecord(core::Scor, m_scoreKey)) data.AddRecord(core::Scor, m_scoreKey);
    m_choicesText = c.choices;
    m_score = ScoreKeepCull(c.choices, m_table);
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
    m_scoreBox->setText(QString::number(m_score));
    m_return->setEnabled(true);
    m_return->setFocus();
}

void KeepCullPanel::recalculate()
{
    platform::BusyCursor busy;
    RescoreKeepCullClasses(m_program.data(), m_contest.key);
}

bool KeepCullPanel::printSheet(bool open)
{
    if (m_official && !saveOfficial()) return false;
    KeepCullSheet sheet;
    sheet.contestKey = m_contest.key;
    sheet.title = m_title->text();
    sheet.official = m_official;
    sheet.animals = m_animals;
    sheet.table = m_official ? m_table : boxes();
    if (!m_official) {
        sheet.name = m_name->text();
        sheet.number = m_number->text();
        sheet.choices = m_choices->text();
        sheet.score = m_scoreBox->text();
    }
    return WriteKeepCullSheet(sheet, open);
}

bool KeepCullPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const int animal = watched->property("keepCullAnimal").toInt();
        if (animal >= 1 && animal <= KeepCullAnimalCount && !m_official) {
            chooseAnimal(animal);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace judging
