/*
 * Walks through score card printing in steps. A style, then counties, teams, classes and
 * contestants are chosen in five lists. Each Continue button checks its own list and fills the
 * next list from the choices, and resetFrom first empties every later step. Find builds the print
 * list from the chosen classes and contestants, a sort button orders it and enables printing, and
 * the report starter gets the style key, the keys, the sort and the class key. m_classes and
 * m_contestants are kept in the same order as their list rows, so a selected row index gives the
 * class or contestant number.
 */
#include "judging/ui/cardprintpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/panelparts.h"
#include "judging/entries.h"
#include "judging/fields.h"
#include "judging/identifiers.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace judging {

using platform::Dialogs;

namespace {

QListWidget* stepList(const QString& name, QWidget* parent, bool multi)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // Shift-click takes a range and Ctrl-click adds one line, as in other lists.
    list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list->setFont(core::ColumnListFont());
    list->setMinimumSize(200, 260);
    return list;
}

} // namespace

CardPrintPanel::CardPrintPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* heading = core::PanelHeading(QStringLiteral("Print Score Cards..."), this);
    m_contestLine = new QLabel(this);
    m_contestLine->setObjectName(QStringLiteral("contestLine"));
    m_levelLine = new QLabel(this);
    m_levelLine->setObjectName(QStringLiteral("levelCounts"));
    m_levelLine->setFont(core::ColumnListFont());

    m_styles = stepList(QStringLiteral("styleList"), this, false);
    m_counties = stepList(QStringLiteral("countyList"), this, true);
    m_teams = stepList(QStringLiteral("teamList"), this, true);
    m_classList = stepList(QStringLiteral("classList"), this, true);
    m_contestantList = stepList(QStringLiteral("contestantList"), this, true);
    const QStringList captions = {QStringLiteral("(1) Select ONE Score Card..."), QStringLiteral("(2) Select County(ies)..."),
                                  QStringLiteral("(3) Select Team(s)..."), QStringLiteral("(4) Select Class(es)..."),
                                  QStringLiteral("(5) Select Contestant(s)...")};
    const std::array<QListWidget*, 5> lists = {m_styles, m_counties, m_teams, m_classList, m_contestantList};
    auto* steps = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        steps->addWidget(new QLabel(captions[i], this), 0, i);
        steps->addWidget(lists[std::size_t(i)], 1, i);
        // Button objects are named continue1 to continue5, one under each step's list.
        m_continue[std::size_t(i)] =
            core::NamedButton(QStringLiteral("Continue"), QStringLiteral("continue%1").arg(i + 1), this);
        steps->addWidget(m_continue[std::size_t(i)], 2, i);
        // The style and contestant columns get stretch 3 and the other three get 2, because their
        // lines are wider.
        steps->setColumnStretch(i, i == 0 || i == 4 ? 3 : 2);
    }
    auto* orders = new QHBoxLayout;
    orders->addStretch(1);
    const QStringList orderCaptions = {QStringLiteral("First Name"), QStringLiteral("Last Name"),
                                       QStringLiteral("Contestant Id"), QStringLiteral("Group Num")};
    const QStringList orderNames = {QStringLiteral("firstNameOrder"), QStringLiteral("lastNameOrder"),
                                    QStringLiteral("contestantIdOrder"), QStringLiteral("groupOrder")};
    for (int i = 0; i < 4; ++i) {
        m_orders[std::size_t(i)] = core::NamedButton(orderCaptions[i], orderNames[i], this);
        orders->addWidget(m_orders[std::size_t(i)]);
        // The order buttons pass 1 to 4 to setOrder.
        connect(m_orders[std::size_t(i)], &QPushButton::clicked, this, [this, i] { setOrder(i + 1); });
    }
    steps->addLayout(orders, 3, 3, 1, 2);
    QFont bold = m_orders[0]->font();
    bold.setBold(true);
    // Starts with the first order button in bold, to match the m_order default.
    m_orders[0]->setFont(bold);

    QHBoxLayout* findRow = makeFindRow();
    m_print = core::NamedButton(QStringLiteral("(7) - Print Score Cards"), QStringLiteral("printCards"), this);

    const QStringList maskCaptions = {QStringLiteral("Print Questions Score Card Answer Mask"),
                                      QStringLiteral("Print Compact Meats Score Card Answer Mask"),
                                      QStringLiteral("Print ANR Meats Score Card Answer Mask")};
    const QStringList maskNames = {QStringLiteral("questionsMask"), QStringLiteral("compactMeatsMask"),
                                   QStringLiteral("arnMeatsMask")};
    auto* masks = new QVBoxLayout;
    masks->addWidget(new QLabel(QStringLiteral("Answer masks: 3M CG3300 Transparency Film (or equivalent)"), this));
    for (int i = 0; i < 3; ++i) {
        m_masks[std::size_t(i)] = core::NamedButton(maskCaptions[i], maskNames[i], this);
        masks->addWidget(m_masks[std::size_t(i)]);
        // All three mask buttons run the same slot, which passes only the class key; which button
        // is enabled depends on the class type.
        connect(m_masks[std::size_t(i)], &QPushButton::clicked, this, &CardPrintPanel::printMask);
    }
    auto* target = core::NamedButton(QStringLiteral("Print Pen-Type Scoring Target Sheet for Regular Classes"),
                                     QStringLiteral("targetSheet"), this);
    auto* exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exitButton"), this);
    auto* bottom = new QHBoxLayout;
    auto* printColumn = new QVBoxLayout;
    printColumn->addWidget(m_print);
    printColumn->addWidget(target);
    printColumn->addStretch(1);
    bottom->addLayout(printColumn);
    bottom->addSpacing(24);
    bottom->addLayout(masks);
    bottom->addStretch(1);
    bottom->addWidget(exit, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_contestLine);
    layout->addWidget(m_levelLine);
    layout->addLayout(steps, 1);
    layout->addLayout(findRow);
    layout->addLayout(bottom);

    connect(m_continue[0], &QPushButton::clicked, this, &CardPrintPanel::styleContinue);
    connect(m_continue[1], &QPushButton::clicked, this, &CardPrintPanel::countiesContinue);
    connect(m_continue[2], &QPushButton::clicked, this, &CardPrintPanel::teamsContinue);
    connect(m_continue[3], &QPushButton::clicked, this, &CardPrintPanel::classesContinue);
    connect(m_continue[4], &QPushButton::clicked, this, &CardPrintPanel::contestantsContinue);
    connect(m_find, &QPushButton::clicked, this, &CardPrintPanel::findCards);
    connect(m_print, &QPushButton::clicked, this, &CardPrintPanel::printCards);
    connect(target, &QPushButton::clicked, this, &CardPrintPanel::printTargetSheet);
    connect(exit, &QPushButton::clicked, this, &CardPrintPanel::exitRequested);
    // With no style chosen yet, this hides the sort buttons and disables Find and Print.
    resetFrom(2);
}

// Step 5 and 6: find the cards, their count and the sort buttons.
QHBoxLayout* CardPrintPanel::makeFindRow()
{
    m_find = core::NamedButton(QStringLiteral("(5) - Find Score Cards to Print"), QStringLiteral("findCards"), this);
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("cardCount"));
    m_count->setReadOnly(true);
    m_count->setMaximumWidth(80);
    auto* sortCaption = new QLabel(QStringLiteral("(6)  Sorting..."), this);
    sortCaption->setObjectName(QStringLiteral("sortCaption"));
    const QStringList sortCaptions = {QStringLiteral("By County"), QStringLiteral("By Team"), QStringLiteral("By Class"),
                                      QStringLiteral("By Contestant")};
    const QStringList sortNames = {QStringLiteral("byCounty"), QStringLiteral("byTeam"), QStringLiteral("byClass"),
                                   QStringLiteral("byContestant")};
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_find);
    findRow->addWidget(new QLabel(QStringLiteral("Score Cards to Print:"), this));
    findRow->addWidget(m_count);
    findRow->addSpacing(16);
    findRow->addWidget(sortCaption);
    for (int i = 0; i < 4; ++i) {
        m_sorts[std::size_t(i)] = core::NamedButton(sortCaptions[i], sortNames[i], this);
        m_sorts[std::size_t(i)]->setCheckable(true);
        m_sorts[std::size_t(i)]->setAutoExclusive(true);
        findRow->addWidget(m_sorts[std::size_t(i)]);
        // The sort buttons pass 1 to 4; each click sorts m_keys again from its current order.
        connect(m_sorts[std::size_t(i)], &QPushButton::clicked, this, [this, i] { sortCards(i + 1); });
    }
    findRow->addStretch(1);
    return findRow;
}

void CardPrintPanel::open()
{
    core::DataMaster& data = m_program.data();
    m_contestLine->setText(m_contest.key + QStringLiteral("   ") + m_contest.title);
    // The line shows one "code count" pair per level, the pairs joined by three spaces.
    const auto counts = CountEntriesByLevel(data, m_contest.key);
    QStringList parts;
    for (int l = 1; l <= LevelCount; ++l)
        parts << LevelCode(l) + QLatin1Char(' ') + QString::number(counts[std::size_t(l)]);
    m_levelLine->setText(QStringLiteral("Entries: ") + parts.join(QStringLiteral("   ")));
    m_styles->clear();
    // Fixed styles are listed before designed ones, so the style list always offers both kinds.
    m_styles->addItems(FixedCardStyles());
    m_styles->addItems(DesignedCardStyles(data));
    m_styleKey.clear();
    m_classType = 0;
    resetFrom(2);
    m_styles->setFocus();
}

QStringList CardPrintPanel::selectedLines(QListWidget* list) const
{
    QStringList lines;
    // Gives the selected lines in list order, not in the order they were clicked.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            lines << list->item(i)->text();
    return lines;
}

void CardPrintPanel::resetFrom(int step)
{
    // The tests cascade: a smaller step number empties more lists, so resetFrom(2) empties
    // everything after the style list.
    if (step <= 2) m_counties->clear();
    if (step <= 3) m_teams->clear();
    if (step <= 4) {
        m_classList->clear();
        m_classes.clear();
        m_classKey.clear();
        // The masks need exactly one chosen class, so they are turned off whenever the class step
        // is emptied.
        for (QPushButton* b : m_masks)
            b->setEnabled(false);
    }
    if (step <= 5) {
        m_contestantList->clear();
        m_contestants.clear();
    }
    // Every call, whatever the step, throws away the found keys, the count, the sort and Print,
    // since any earlier change makes them stale.
    m_find->setEnabled(false);
    m_keys.clear();
    m_count->clear();
    m_sort = NoCardSort;
    for (QPushButton* b : m_sorts) {
        // An auto-exclusive button cannot be unchecked while it is the checked one, so exclusivity
        // is switched off around setChecked(false).
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        b->setVisible(false);
    }
    findChild<QLabel*>(QStringLiteral("sortCaption"))->setVisible(false);
    m_print->setEnabled(false);
}

void CardPrintPanel::styleContinue()
{
    const QStringList chosen = selectedLines(m_styles);
    if (chosen.isEmpty()) {
        Dialogs::refuse(QStringLiteral("You must select a Score Card Type to Continue."));
        return;
    }
    // The first four characters of the line are the style key and its first two digits the class
    // type; for example "0203 ..." gives key "0203" and type 2.
    m_styleKey = chosen.first().left(4);
    m_classType = m_styleKey.left(2).toInt();
    resetFrom(2);
    m_counties->addItems(CardCounties(m_program.data(), m_contest.key));
    m_counties->setFocus();
}

void CardPrintPanel::countiesContinue()
{
    const QStringList chosen = selectedLines(m_counties);
    if (chosen.isEmpty()) {
        Dialogs::refuse(QStringLiteral("You must select one or more Counties to Continue."));
        return;
    }
    resetFrom(3);
    // Teams are offered only for the counties just chosen.
    m_teams->addItems(CardTeams(m_program.data(), m_contest.key, chosen));
    m_teams->setFocus();
}

void CardPrintPanel::teamsContinue()
{
    if (selectedLines(m_teams).isEmpty()) {
        Dialogs::refuse(QStringLiteral("You must select one or more Teams to Continue."));
        return;
    }
    resetFrom(4);
    core::DataMaster& data = m_program.data();
    // The contest's card class setting is read only when its record is found; otherwise 0 is
    // passed.
    const int cardClasses = data.FindRecord(core::Cont, m_contest.key) ? data.ReadFieldInt(core::Cont, ContField::CardClasses) : 0;
    m_classes = CardClasses(data, m_contest.key, m_classType, cardClasses);
    for (const CardClass& c : m_classes)
        m_classList->addItem(c.line);
    m_classList->setFocus();
}

void CardPrintPanel::classesContinue()
{
    QStringList numbers;
    for (int i = 0; i < m_classList->count(); ++i)
        if (m_classList->item(i)->isSelected())
            numbers << m_classes[std::size_t(i)].number;
    if (numbers.isEmpty()) {
        Dialogs::refuse(QStringLiteral("You must select one or more Classes to Continue."));
        return;
    }
    resetFrom(5);
    // Only a single class gives a class key, and then only the mask matching its type is enabled.
    if (numbers.size() == 1) {
        m_classKey = ClassKey(m_contest.key, numbers.first());
        m_masks[0]->setEnabled(m_classType == QuestionsClass);
        m_masks[1]->setEnabled(m_classType == MeatsClass);
        m_masks[2]->setEnabled(m_classType == RoyalMeatsClass);
    }
    fillContestants();
    m_contestantList->setFocus();
}

void CardPrintPanel::setOrder(int order)
{
    m_order = order;
    for (int i = 0; i < 4; ++i) {
        QFont f = m_orders[std::size_t(i)]->font();
        f.setBold(i + 1 == order);
        m_orders[std::size_t(i)]->setFont(f);
    }
    // The contestant list is rebuilt only once step 5 has been reached; this clears its selection
    // and anything found.
    if (!m_classList->selectedItems().isEmpty() && m_contestantList->count() > 0) {
        resetFrom(5);
        fillContestants();
    }
}

void CardPrintPanel::fillContestants()
{
    // Contestants come from the selected teams, in the order chosen by the order buttons.
    m_contestants = CardContestants(m_program.data(), selectedLines(m_teams), m_order);
    m_contestantList->clear();
    for (const CardContestant& c : m_contestants)
        m_contestantList->addItem(c.line);
}

void CardPrintPanel::contestantsContinue()
{
    if (m_contestantList->selectedItems().isEmpty()) {
        Dialogs::refuse(QStringLiteral("You must select one or more Contestants to Continue."));
        return;
    }
    // Find becomes usable only after at least one contestant is selected.
    m_find->setEnabled(true);
    m_find->setFocus();
}

void CardPrintPanel::findCards()
{
    QStringList classes;
    for (int i = 0; i < m_classList->count(); ++i)
        if (m_classList->item(i)->isSelected())
            classes << m_classes[std::size_t(i)].number;
    QStringList contestants;
    for (int i = 0; i < m_contestantList->count(); ++i)
        if (m_contestantList->item(i)->isSelected())
            contestants << m_contestants[std::size_t(i)].number;
    // The print list is built from the numbers of the selected classes and contestants, taken by
    // row index as above.
    m_keys = BuildPrintList(classes, contestants);
    m_count->setText(QString::number(m_keys.size()));
    // The sort buttons appear now, but Print stays disabled until one of them is clicked.
    findChild<QLabel*>(QStringLiteral("sortCaption"))->setVisible(true);
    for (QPushButton* b : m_sorts)
        b->setVisible(true);
}

void CardPrintPanel::sortCards(int sort)
{
    m_sort = sort;
    m_keys = SortPrintList(m_program.data(), m_contest.key, m_keys, sort);
    m_count->setText(QString::number(m_keys.size()));
    // An empty list keeps Print disabled.
    m_print->setEnabled(!m_keys.isEmpty());
}

void CardPrintPanel::printCards()
{
    // Nothing prints without found keys or a report starter.
    if (m_keys.isEmpty() || !m_reportStarter)
        return;
    ReportSelections selections;
    selections.cards = {m_styleKey, m_keys, m_sort, m_classKey};
    m_reportStarter(ReportKind::ScoreCards, selections);
}

void CardPrintPanel::printMask()
{
    if (m_classKey.isEmpty() || !m_reportStarter)
        return;
    ReportSelections selections;
    selections.cards.classKey = m_classKey;
    m_reportStarter(ReportKind::AnswerMask, selections);
}

void CardPrintPanel::printTargetSheet()
{
    // The target sheet needs no selections, so it can be printed at any step.
    if (m_reportStarter)
        m_reportStarter(ReportKind::TargetSheet, {});
}

} // namespace judging
