/*
 * Edits the class records of the selected contest. An accepted class number is padded, joined to
 * the contest key, and either loads that class or starts a new one. The class type, chosen with
 * two typed digits or a click, decides which groups are shown and the default point value. Regular
 * classes also carry an official placing letter and three cuts. Save writes the record; when an
 * existing regular class has a changed placing, cuts or point value compared with the m_loaded
 * values kept by load, its scores are worked out again. Save and Delete are enabled only while a
 * class key is loaded or accepted.
 */
#include "judging/ui/classespanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/texthelpers.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/fields.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

// Class types that have an official results button; the button array is indexed by type, so the
// types not listed here leave empty slots.
const int officialTypes[] = {QuestionsClass, CollegiateWoolClass, WoolClass,
                             MeatsClass,     RoyalMeatsClass,     KeepCullClass};

QString officialCaption(int type)
{
    switch (type) {
    case QuestionsClass:
        return QStringLiteral("Enter / View Official Questions Class Judging");
    case CollegiateWoolClass:
        return QStringLiteral("Enter / View Official Collegiate Wool Line Judging");
    case WoolClass:
        return QStringLiteral("Enter / View Official 4H Wool Line Judging");
    case MeatsClass:
        return QStringLiteral("Enter / View Official Compact Meats Line Judging");
    case RoyalMeatsClass:
        return QStringLiteral("Enter / View Official ARN Meats Line Judging");
    default:
        return QStringLiteral("Enter / View Official Keep /Cull Judging");
    }
}

void setSample(QLabel* sample, int color)
{
    // The sample is painted with the colour's value and a grey border; colour 0 is passed in too
    // when the colour is cleared.
    sample->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;")
                              .arg(ClassColorValue(color).name()));
}

} // namespace

ClassesPanel::ClassesPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* caption = core::PanelHeading(QStringLiteral("Classes..."), this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("contestHeader"));

    QGroupBox* boxes = buildRecordBoxes();
    buildTypeGroup();
    auto* valueForm = new QFormLayout;
    valueForm->addRow(QStringLiteral("Assigned Point Value"), m_pointValue);
    buildPlacingGroup();
    buildCutGroup();
    buildColorGroup();

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("classList"));

    QPushButton* histogram = buildButtons();
    QVBoxLayout* officialBox = buildOfficialButtons();

    auto* notes = new QLabel(
        QStringLiteral(
            "Official results of every class type may be entered or changed after the judging and the "
            "score entry; all results are then re-calculated.\nAfter creating a new class, save it and "
            "select it again from the list before entering its official results."),
        this);
    notes->setObjectName(QStringLiteral("notes"));
    notes->setWordWrap(true);

    layOut(caption, boxes, valueForm, officialBox, notes, histogram);
    connectControls();
}

// The class record: key, number and title (the point value stands under the types).
QGroupBox* ClassesPanel::buildRecordBoxes()
{
    auto* boxes = new QGroupBox(this);
    auto* form = new QFormLayout(boxes);
    m_classKey = core::DisplayBox(QStringLiteral("classKey"), boxes);
    m_number = core::EntryBox(QStringLiteral("classNumber"), boxes, 60, 3);
    m_title = core::EntryBox(QStringLiteral("classTitle"), boxes);
    m_pointValue = core::EntryBox(QStringLiteral("pointValue"), boxes, 60);
    form->addRow(QStringLiteral("Class Record Key..."), m_classKey);
    form->addRow(QStringLiteral("Enter Class Number (Ex: 1 .. 99)"), m_number);
    // The caption's example is wider than what is taken.
    m_number->setPlaceholderText(QStringLiteral("1 .. 40"));
    m_number->setToolTip(QStringLiteral("Class numbers run from 1 to 40."));
    form->addRow(QStringLiteral("Class Title"), m_title);
    return boxes;
}

void ClassesPanel::buildTypeGroup()
{
    m_typeGroup = new QGroupBox(QStringLiteral("Class Type..."), this);
    m_typeGroup->setObjectName(QStringLiteral("typeGroup"));
    m_typeGroup->setFocusPolicy(Qt::StrongFocus);
    m_typeButtons = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(m_typeGroup);
    auto* typeHint = new QLabel(QStringLiteral("After the class title, type the class type as two digits "
                                               "(01 Regular .. 10 Other), or click it."),
                                m_typeGroup);
    typeHint->setObjectName(QStringLiteral("typeHint"));
    typeHint->setWordWrap(true);
    typeLayout->addWidget(typeHint);
    for (int t = 1; t <= ClassTypeCount; ++t) {
        auto* b = new QRadioButton(ClassTypeCaption(t), m_typeGroup);
        b->setObjectName(QStringLiteral("type%1").arg(t));
        b->setFocusPolicy(Qt::NoFocus);
        m_types[std::size_t(t)] = b;
        m_typeButtons->addButton(b, t);
        typeLayout->addWidget(b);
    }
}

void ClassesPanel::buildPlacingGroup()
{
    m_placingGroup = new QGroupBox(QStringLiteral("Offical Placings..."), this);
    m_placingGroup->setObjectName(QStringLiteral("placingGroup"));
    m_placingGroup->setFocusPolicy(Qt::StrongFocus);
    m_placingButtons = new QButtonGroup(this);
    auto* placingGrid = new QGridLayout(m_placingGroup);
    for (int i = 1; i <= PlacingCount; ++i) {
        auto* b = new QPushButton(PlacingLetter(i) + QStringLiteral("  ") + PlacingOrder(i), m_placingGroup);
        b->setObjectName(QStringLiteral("placing") + PlacingLetter(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton:checked { font-weight: bold; background-color: #3a6ea5; color: white; }"));
        m_placingButtons->addButton(b, i);
        // Six buttons to a column: placing i goes to row (i - 1) % 6, column (i - 1) / 6, so
        // placing 7 starts the second column.
        placingGrid->addWidget(b, (i - 1) % 6, (i - 1) / 6);
    }
}

void ClassesPanel::buildCutGroup()
{
    m_cutGroup = new QGroupBox(QStringLiteral("Cuts..."), this);
    m_cutGroup->setObjectName(QStringLiteral("cutGroup"));
    auto* cutForm = new QHBoxLayout(m_cutGroup);
    for (int n = 1; n <= 3; ++n) {
        QLineEdit* box = core::EntryBox(QStringLiteral("cut%1").arg(n), m_cutGroup, 50);
        m_cuts[std::size_t(n - 1)] = box;
        cutForm->addWidget(new QLabel(QStringLiteral("Cut %1").arg(n), m_cutGroup));
        cutForm->addWidget(box);
    }
    cutForm->addStretch(1);
}

void ClassesPanel::buildColorGroup()
{
    m_colorGroup = new QGroupBox(QStringLiteral("Class Color..."), this);
    m_colorGroup->setObjectName(QStringLiteral("colorGroup"));
    auto* colorLayout = new QGridLayout(m_colorGroup);
    for (int c = 1; c <= ClassColorCount; ++c) {
        auto* b = core::NamedButton(ClassColorName(c), QStringLiteral("color%1").arg(c), m_colorGroup);
        // Each colour button is painted in its own colour, with black text when its grey level is
        // over 110 and white text otherwise.
        b->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                .arg(ClassColorValue(c).name(),
                                  qGray(ClassColorValue(c).rgb()) > 110 ? QStringLiteral("black") : QStringLiteral("white")));
        // Five colours to a row: colour c goes to row (c - 1) / 5, column (c - 1) % 5.
        colorLayout->addWidget(b, (c - 1) / 5, (c - 1) % 5);
        connect(b, &QPushButton::clicked, this, [this, c] { setColor(c); });
    }
    auto* clearColor =
        core::NamedButton(QStringLiteral("Clear Class Color"), QStringLiteral("clearColor"), m_colorGroup);
    colorLayout->addWidget(clearColor, 1, 4);
    m_colorSample = new QLabel(m_colorGroup);
    m_colorSample->setObjectName(QStringLiteral("colorSample"));
    m_colorSample->setMinimumSize(60, 24);
    colorLayout->addWidget(new QLabel(QStringLiteral("Sample:"), m_colorGroup), 2, 0);
    colorLayout->addWidget(m_colorSample, 2, 1);
    connect(clearColor, &QPushButton::clicked, this, [this] { setColor(0); });
}

// The buttons under the columns; the histogram button is returned for the row.
QPushButton* ClassesPanel::buildButtons()
{
    m_save = core::NamedButton(QStringLiteral("Save Class Record"), QStringLiteral("save"), this);
    m_delete = core::NamedButton(QStringLiteral("Delete Class Record"), QStringLiteral("delete"), this);
    m_print = core::NamedButton(QStringLiteral("Print Class List"), QStringLiteral("printClassList"), this);
    m_print->setEnabled(false);
    m_recalculate = core::NamedButton(QStringLiteral("Re-Calculate all scores for all regular classes"),
                                      QStringLiteral("recalculate"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);
    auto* histogram = core::NamedButton(QStringLiteral("Placing Histogram..."), QStringLiteral("placingHistogram"), this);
    // The histogram request carries the key as shown, which may be only the contest key when no
    // class is loaded.
    connect(histogram, &QPushButton::clicked, this, [this] { emit histogramRequested(m_classKey->text()); });
    return histogram;
}

// A button a special class type, opening its official results screen.
QVBoxLayout* ClassesPanel::buildOfficialButtons()
{
    auto* officialBox = new QVBoxLayout;
    for (int t : officialTypes) {
        auto* b = core::NamedButton(officialCaption(t), QStringLiteral("official%1").arg(t), this);
        b->setEnabled(false); // the official-results screens come with their own screens
        m_officialButtons[std::size_t(t)] = b;
        officialBox->addWidget(b);
    }
    m_officialButtons[QuestionsClass]->setEnabled(true);
    // Each official button acts only when a full class key is loaded and the class is of that
    // button's own type.
    connect(m_officialButtons[QuestionsClass], &QPushButton::clicked, this, [this] {
        if (classKey().size() == ClassKeyLength && m_type == QuestionsClass)
            emit officialQuestionsRequested(classKey());
    });
    m_officialButtons[KeepCullClass]->setEnabled(true);
    connect(m_officialButtons[KeepCullClass], &QPushButton::clicked, this, [this] {
        if (classKey().size() == ClassKeyLength && m_type == KeepCullClass)
            emit officialKeepCullRequested(classKey());
    });
    for (int t : {CollegiateWoolClass, WoolClass, MeatsClass, RoyalMeatsClass}) {
        m_officialButtons[std::size_t(t)]->setEnabled(true);
        connect(m_officialButtons[std::size_t(t)], &QPushButton::clicked, this, [this, t] {
            if (classKey().size() == ClassKeyLength && m_type == t) emit officialIdentificationRequested(classKey(), t);
        });
    }
    return officialBox;
}

void ClassesPanel::layOut(QLabel* caption, QGroupBox* boxes, QFormLayout* valueForm, QVBoxLayout* officialBox, QLabel* notes, QPushButton* histogram)
{
    auto* left = new QVBoxLayout;
    left->addWidget(boxes);
    left->addWidget(m_typeGroup);
    left->addLayout(valueForm);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_placingGroup);
    middle->addWidget(m_cutGroup);
    middle->addWidget(m_colorGroup);
    middle->addLayout(officialBox);
    middle->addWidget(notes);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Current Classes"), this));
    right->addWidget(m_list, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 4);
    columns->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    // Histogram is added between Recalculate and Exit; the list gives the order of the bottom row.
    for (QPushButton* b : {m_save, m_delete, m_print, m_recalculate, histogram, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_header);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

// Checks when a box is left, Enter, and the buttons.
void ClassesPanel::connectControls()
{
    core::LeaveCheck::attach(
        m_number,
        [this](const QString& text) {
            QString padded;
            const QString warning = ClassNumberWarning(CheckClassNumber(text, padded));
            if (!warning.isEmpty()) classNumberRefused();
            return warning;
        },
        [this](const QString& text) { classNumberAccepted(text); });
    core::LeaveCheck::attach(m_title, {}, [this](const QString&) { titleLeft(); });
    core::LeaveCheck::attach(m_pointValue, {}, [this](const QString&) { pointValueLeft(); });
    for (QLineEdit* cut : m_cuts)
        core::LeaveCheck::attach(cut, {}, [this, cut](const QString& text) { cutLeft(cut, text); });
    // The filter takes typed keys on the type and placing groups, which hold focus while their
    // buttons do not.
    m_typeGroup->installEventFilter(this);
    m_placingGroup->installEventFilter(this);
    core::EnterMovesFocus::install(this);
    // Enter in the third cut moves focus to Save.
    core::EnterMovesFocus::setNext(m_cuts[2], [this] { return m_save; });
    connect(m_typeButtons, &QButtonGroup::idClicked, this, &ClassesPanel::typeByMouse);
    connect(m_placingButtons, &QButtonGroup::idClicked, this, &ClassesPanel::choosePlacing);
    connect(m_list, &QListWidget::itemClicked, this, &ClassesPanel::lineClicked);
    connect(m_save, &QPushButton::clicked, this, &ClassesPanel::save);
    connect(m_delete, &QPushButton::clicked, this, &ClassesPanel::deleteClass);
    connect(m_recalculate, &QPushButton::clicked, this, &ClassesPanel::recalculate);
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (m_reportStarter)
            m_reportStarter(ReportKind::ClassList, {});
    });
    connect(m_exit, &QPushButton::clicked, this, &ClassesPanel::exitRequested);
}

QString ClassesPanel::changedPlacingMessage()
{
    return QStringLiteral("The official placing and/or cut values have been changed! Please wait while the "
                          "contestents Hormel scores are re-calculated. Thank You");
}

QString ClassesPanel::missingResultMessage()
{
    return QStringLiteral("Class missing official result!");
}

QString ClassesPanel::deleteQuestion()
{
    return QStringLiteral(
        "Comfirm Deleting Class.  Note: If any Awards or Scores have used this class, then the "
        "class can not be removed.");
}

QString ClassesPanel::noTypeMessage()
{
    return QStringLiteral("Choose the class type before saving the class.");
}

QString ClassesPanel::noNumberMessage()
{
    return QStringLiteral("Type the class number before saving the class.");
}

void ClassesPanel::open()
{
    // The boxes are cleared and filled while the Pause is held.
    core::LeaveCheck::Pause pause;
    m_header->setText(m_contest.key + QStringLiteral("   ") + m_contest.title);
    m_classKey->setText(m_contest.key);
    m_number->clear();
    m_title->clear();
    m_pointValue->clear();
    clearChoices();
    m_type = 0;
    m_newClass = false;
    m_official.clear();
    m_loadedOfficial.clear();
    m_loadedCuts = {};
    m_loadedPointValue = 0;
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    refreshList();
    // Recalculating needs at least one class listed.
    m_recalculate->setEnabled(m_list->count() > 0);
    // Slots for types without an official button are null, hence the check.
    for (QPushButton* b : m_officialButtons)
        if (b) b->hide();
    m_colorGroup->hide();
    setColor(0);
    m_placingGroup->hide();
    m_cutGroup->hide();
    m_number->setFocus();
}

void ClassesPanel::refreshList()
{
    m_list->clear();
    m_list->addItems(ClassLines(m_program.data(), m_contest.key));
}

QString ClassesPanel::classKey() const
{
    return m_classKey->text();
}

void ClassesPanel::clearChoices()
{
    for (QButtonGroup* g : {m_typeButtons, m_placingButtons})
        core::UncheckAll(g);
    for (QLineEdit* cut : m_cuts)
        cut->clear();
}

void ClassesPanel::showTypeGroups(int type, bool colorToo)
{
    // Only regular classes show placings and cuts; colour applies to regular and reasons classes.
    m_placingGroup->setVisible(type == RegularClass);
    m_cutGroup->setVisible(type == RegularClass);
    if (colorToo) m_colorGroup->setVisible(type == RegularClass || type == ReasonsClass);
}

void ClassesPanel::classNumberAccepted(const QString& text)
{
    QString padded;
    // Only an accepted number goes on; the check has already warned about a refused one.
    if (CheckClassNumber(text, padded) != ClassNumberCheck::Accepted) return;
    core::LeaveCheck::Pause pause;
    m_number->setText(padded);
    const QString key = ClassKey(m_contest.key, padded);
    m_classKey->setText(key);
    // An existing key loads its record; any other number starts a blank new class, with the loaded
    // values reset so that change detection starts from zero.
    if (m_program.data().FindRecord(core::Clas, key)) {
        load(key);
    } else {
        clearChoices();
        m_newClass = true;
        m_type = 0;
        m_official.clear();
        m_loadedOfficial.clear();
        m_loadedCuts = {};
        m_loadedPointValue = 0;
        m_title->clear();
        m_pointValue->clear();
        m_delete->setEnabled(false);
        for (QPushButton* b : m_officialButtons)
            if (b) b->hide();
        showTypeGroups(0, true);
        setColor(0);
    }
    // Save is enabled for both the loaded and the new class.
    m_save->setEnabled(true);
}

// The refused number is gone from its box; a Save now would write the class loaded before
// with an empty number, so nothing is loaded any more.
void ClassesPanel::classNumberRefused()
{
    m_classKey->setText(m_contest.key);
    m_newClass = false;
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
}

void ClassesPanel::titleLeft()
{
    // Only a new class without a type sends focus to the type group, so the type can be typed
    // next.
    if (!m_newClass || m_type != 0) return;
    m_typeDigits.clear();
    m_typeGroup->setFocus();
}

bool ClassesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the type group drops any half-typed pair of digits.
    if (event->type() == QEvent::FocusIn && watched == m_typeGroup) m_typeDigits.clear();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys with no text, Enter and Tab pass through, keeping their usual handling.
    if (text.isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    if (watched == m_typeGroup) {
        // Two digits: "01" Regular .. "10" Other.
        const QChar c = text.at(0);
        const bool first = m_typeDigits.isEmpty();
        // isDigit also accepts digits of other scripts, so the code-point test keeps only ASCII 0
        // to 9. The first digit must be 0 or 1.
        if (!c.isDigit() || c.unicode() > '9' || (first && c != QLatin1Char('0') && c != QLatin1Char('1'))) {
            Dialogs::beepOnce();
            return true;
        }
        m_typeDigits += c;
        if (!first) {
            // The second digit completes the pair: "0" then "3" gives type 3, while "0" then "0"
            // gives 0 and only beeps.
            const int type = m_typeDigits.toInt();
            m_typeDigits.clear();
            if (type < 1 || type > ClassTypeCount)
                Dialogs::beepOnce();
            else
                typeByKeyboard(type);
        }
        return true;
    }
    if (watched == m_placingGroup) {
        // One letter, in either case, picks a placing; a letter with no placing index, which gives
        // 0, beeps instead.
        const int index = PlacingIndex(core::UpperCaseAscii(text.left(1)));
        if (index == 0)
            Dialogs::beepOnce();
        else
            choosePlacing(index);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ClassesPanel::setType(int type)
{
    m_type = type;
    // Checks the radio button as well, so a type typed on the keyboard shows the same as one
    // clicked.
    m_types[std::size_t(type)]->setChecked(true);
}

void ClassesPanel::typeByKeyboard(int type)
{
    setType(type);
    showTypeGroups(type, true);
    // Typing a type sets 50 points for regular and reasons classes and empties the box for every
    // other type.
    m_pointValue->setText(type == RegularClass || type == ReasonsClass ? QStringLiteral("50") : QString());
    m_pointValue->setFocus();
}

void ClassesPanel::typeByMouse(int type)
{
    setType(type);
    for (QPushButton* b : m_officialButtons)
        if (b) b->hide();
    // Clicking a type sets 50 for regular, reasons, questions and keep/cull, 300 for the other
    // types, and leaves the box unchanged for the Other type.
    if (type == RegularClass || type == ReasonsClass || type == QuestionsClass || type == KeepCullClass)
        m_pointValue->setText(QStringLiteral("50"));
    else if (type != OtherClass)
        m_pointValue->setText(QStringLiteral("300"));
    showTypeGroups(type, true);
    m_pointValue->setFocus();
}

void ClassesPanel::pointValueLeft()
{
    // A regular class goes on to its placings; any other chosen type goes straight to Save.
    if (m_type == RegularClass && m_placingGroup->isVisible())
        m_placingGroup->setFocus();
    else if (m_type != 0)
        m_save->setFocus();
}

void ClassesPanel::choosePlacing(int index)
{
    // The chosen letter is kept in m_official, and that is what Save writes.
    m_official = PlacingLetter(index);
    m_placingButtons->button(index)->setChecked(true);
    m_cuts[0]->setFocus();
}

void ClassesPanel::cutLeft(QLineEdit* cut, const QString& text)
{
    if (text.isEmpty()) return;
    // A cut that is not all digits is refused on its own, before the three are compared.
    if (!core::IsAllDigits(text)) {
        core::LeaveCheck::Pause pause;
        core::RefuseEntry(cut, {});
        return;
    }
    Cuts values{};
    for (int n = 0; n < 3; ++n)
        values[std::size_t(n)] = CutValue(m_cuts[std::size_t(n)]->text());
    // All three cuts are read again together; if they exceed the limit as a set, all three are
    // cleared and entry starts again at the first cut.
    if (!CutsExceed(values)) return;
    core::LeaveCheck::Pause pause;
    Dialogs::refuse(CutsWarning());
    for (QLineEdit* cut : m_cuts)
        cut->clear();
    m_cuts[0]->setFocus();
}

void ClassesPanel::setColor(int color)
{
    m_color = color;
    setSample(m_colorSample, color);
    m_colorSample->setToolTip(ClassColorName(color));
}

void ClassesPanel::lineClicked(QListWidgetItem* item)
{
    core::LeaveCheck::Pause pause;
    // The class key is taken from the first ClassKeyLength characters of the list line.
    const QString key = item->text().left(ClassKeyLength);
    m_classKey->setText(key);
    load(key);
}

void ClassesPanel::load(const QString& key)
{
    core::LeaveCheck::Pause pause;
    clearChoices();
    m_pointValue->clear();
    ClassDefinition def;
    // When the record cannot be read, the choices and point value are already cleared and the rest
    // of the form keeps its earlier contents.
    if (!ReadClass(m_program.data(), key, def)) return;
    for (QPushButton* b : m_officialButtons)
        if (b) b->hide();
    m_newClass = false;
    m_number->setText(def.number);
    m_title->setText(def.title);
    m_pointValue->setText(def.pointValue);
    // The loaded point value, placing and cuts are kept so Save can tell whether scores must be
    // worked out again.
    m_loadedPointValue = core::ToIntOrZero(def.pointValue);
    m_type = def.type;
    if (m_type >= 1 && m_type <= ClassTypeCount) m_types[std::size_t(m_type)]->setChecked(true);
    showTypeGroups(m_type, true);
    setColor(def.color);
    m_official.clear();
    m_loadedOfficial.clear();
    m_loadedCuts = {};
    if (m_type == RegularClass) {
        m_official = def.official;
        m_loadedOfficial = def.official;
        // A regular class with no known placing letter shows no cuts and gets the missing result
        // message.
        if (const int index = PlacingIndex(def.official)) {
            m_placingButtons->button(index)->setChecked(true);
            for (int n = 0; n < 3; ++n) {
                m_cuts[std::size_t(n)]->setText(def.cuts[std::size_t(n)]);
                m_loadedCuts[std::size_t(n)] = CutValue(def.cuts[std::size_t(n)]);
            }
        } else {
            Dialogs::refuse(missingResultMessage());
        }
    }
    if (m_type >= 1 && m_type <= ClassTypeCount)
        if (QPushButton* b = m_officialButtons[std::size_t(m_type)]) b->show();
    m_save->setEnabled(true);
    m_delete->setEnabled(true);
}

void ClassesPanel::save()
{
    if (classKey().size() != ClassKeyLength) return;
    // The number box is written to the record: it must still be the number of the key.
    if (m_number->text() != classKey().mid(ContestKeyLength)) {
        Dialogs::refuse(noNumberMessage());
        m_number->setFocus();
        return;
    }
    // A type outside 1..ClassTypeCount, including 0 for a new class with no type yet, stops the
    // save.
    if (m_type < 1 || m_type > ClassTypeCount) {
        Dialogs::refuse(noTypeMessage());
        m_typeGroup->setFocus();
        return;
    }
    core::DataMaster& data = m_program.data();
    ClassDefinition def;
    def.type = m_type;
    def.number = m_number->text();
    def.title = m_title->text();
    def.pointValue = m_pointValue->text();
    def.color = m_color;
    bool changed = false;
    if (m_type == RegularClass) {
        // A placing letter is written only when it is a known placing, compared in upper case;
        // otherwise the official result is stored empty.
        def.official = PlacingIndex(core::UpperCaseAscii(m_official.left(1))) ? m_official : QString();
        for (int n = 0; n < 3; ++n) {
            def.cuts[std::size_t(n)] = m_cuts[std::size_t(n)]->text();
            // Cuts are compared as values, so "5" and "05" count as unchanged.
            if (CutValue(def.cuts[std::size_t(n)]) != m_loadedCuts[std::size_t(n)]) changed = true;
        }
        if (def.official != m_loadedOfficial) changed = true;
        // The class maximum is part of every placing score too.
        if (core::ToIntOrZero(def.pointValue) != m_loadedPointValue) changed = true;
    }
    WriteClass(data, classKey(), def);
    if (m_type == RegularClass) {
        Cuts cuts{};
        for (int n = 0; n < 3; ++n)
            cuts[std::size_t(n)] = CutValue(def.cuts[std::size_t(n)]);
        const int pointValue = core::ToIntOrZero(def.pointValue);
        // The record is saved first; a largest placing penalty above the point value only gives a
        // warning afterwards.
        if (const int most = MaxPlacingPenalty(cuts); most > pointValue)
            Dialogs::warning(CutsOverrunWarning(most, pointValue));
    }
    // New classes are not rescored; only an existing regular class with a changed result is.
    if (m_type == RegularClass && !m_newClass && changed) {
        Dialogs::beepOnce();
        Dialogs::information(changedPlacingMessage());
        platform::BusyCursor busy;
        RescoreClass(data, classKey());
    }
    // After reset, the number box is given the next number: saving class "07" leaves "8", which is
    // padded when the box is accepted.
    const int saved = def.number.toInt();
    open();
    {
        core::LeaveCheck::Pause pause;
        m_number->setText(QString::number(saved + 1));
    }
    // The first saved class marks the contest as having classes and tells listeners once.
    if (!m_contest.presence.classes) {
        m_contest.presence.classes = true;
        emit contestChanged();
    }
}

void ClassesPanel::deleteClass()
{
    const QString key = classKey();
    if (key.size() != ClassKeyLength) return;
    core::DataMaster& data = m_program.data();
    // A class in use is refused before any confirmation is asked for.
    if (ClassInUse(data, m_contest.key, key.mid(ContestKeyLength))) {
        Dialogs::refuse(ClassInUseWarning());
        return;
    }
    Dialogs::beepOnce();
    if (!Dialogs::confirm(deleteQuestion())) return;
    DeleteClass(data, key);
    open();
    // Presence is read again from the data, because the deleted class may have been the last one.
    m_contest.presence = ReadContestPresence(data, m_contest.key);
    emit contestChanged();
}

void ClassesPanel::recalculate()
{
    platform::BusyCursor busy;
    RescoreRegularClasses(m_program.data(), m_contest.key);
}

void ClassesPanel::setReportStarter(ReportStarter starter)
{
    m_reportStarter = std::move(starter);
    // Print Class List works only once a report starter is set; a starter that is empty disables
    // it again.
    m_print->setEnabled(bool(m_reportStarter));
}

} // namespace judging
