/*
 * Runs the results screen for the current match: it prints award results for chosen awards of one
 * type and lists missing scores for chosen events. The events list is filled when the screen
 * opens, while the awards list is filled only by List Awards for the checked type. m_listedType
 * remembers which type the awards list holds, and is zero when it holds none; a new type click
 * clears the list and reopens List Awards. updateButtons keeps Process and Missing Scores in step
 * with the two selections.
 */
#include "shooting/ui/resultspanel.h"

#include "core/program.h"
#include "core/ui/panelparts.h"
#include "shooting/awards.h"
#include "shooting/identifiers.h"
#include "shooting/reports/awardreports.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shooting {

ResultsPanel::ResultsPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Results..."), this);

    auto* typeBox = new QGroupBox(QStringLiteral("Select Award Type..."), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    m_typeGroup = new QButtonGroup(this);
    // Captions are read as captions[type - 1], so the award types are taken to run from 1 upward,
    // one caption for each.
    const QString captions[] = {QStringLiteral("Individual  (1)"), QStringLiteral("Team Type  (2)"),
                                QStringLiteral("Special (3)")};
    for (int type = IndividualAward; type <= SpecialAward; ++type) {
        auto* b = new QRadioButton(captions[type - 1], typeBox);
        b->setObjectName(QStringLiteral("type%1").arg(type));
        // The type is the button id, so checkedId() in listAwards returns it directly.
        m_typeGroup->addButton(b, type);
        m_types[std::size_t(type)] = b;
        typeLayout->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, type] { chooseType(type); });
    }
    m_list = core::NamedButton(QStringLiteral("List Awards"), QStringLiteral("listAwards"), typeBox);
    typeLayout->addWidget(m_list);
    typeLayout->addStretch(1);

    auto* awardBox = new QGroupBox(QStringLiteral("Awards Key         Type  Name"), this);
    auto* awardLayout = new QVBoxLayout(awardBox);
    m_awards = new QListWidget(awardBox);
    m_awards->setObjectName(QStringLiteral("awardList"));
    m_awards->setFont(core::ColumnListFont());
    // In multi-selection mode each click toggles one row, with no modifier key needed.
    m_awards->setSelectionMode(QAbstractItemView::MultiSelection);
    awardLayout->addWidget(m_awards, 1);
    m_awardsNone = core::NamedButton(QStringLiteral("None"), QStringLiteral("awardsNone"), awardBox);
    m_awardsAll = core::NamedButton(QStringLiteral("All"), QStringLiteral("awardsAll"), awardBox);
    m_process = core::NamedButton(QStringLiteral("Process Award(s)"), QStringLiteral("processAwards"), awardBox);
    auto* awardButtons = new QHBoxLayout;
    awardButtons->addWidget(m_awardsNone);
    awardButtons->addWidget(m_awardsAll);
    awardButtons->addStretch(1);
    awardButtons->addWidget(m_process);
    awardLayout->addLayout(awardButtons);

    auto* eventBox = new QGroupBox(QStringLiteral("Match Events..."), this);
    auto* eventLayout = new QVBoxLayout(eventBox);
    m_events = new QListWidget(eventBox);
    m_events->setObjectName(QStringLiteral("eventList"));
    m_events->setFont(core::ColumnListFont());
    m_events->setSelectionMode(QAbstractItemView::MultiSelection);
    eventLayout->addWidget(m_events, 1);
    m_eventsNone = core::NamedButton(QStringLiteral("None"), QStringLiteral("eventsNone"), eventBox);
    m_eventsAll = core::NamedButton(QStringLiteral("All"), QStringLiteral("eventsAll"), eventBox);
    auto* eventButtons = new QHBoxLayout;
    eventButtons->addWidget(m_eventsNone);
    eventButtons->addWidget(m_eventsAll);
    eventButtons->addStretch(1);
    eventLayout->addLayout(eventButtons);

    m_missing = core::NamedButton(QStringLiteral("Missing Scores Listing"), QStringLiteral("missingScores"), this);
    m_return = core::NamedButton(QStringLiteral("Return"), QStringLiteral("exit"), this);
    auto* publish = core::NamedButton(QStringLiteral("Publish Results..."), QStringLiteral("publishResults"), this);
    // Publish is only handed on as a signal; this screen does nothing else with it.
    connect(publish, &QPushButton::clicked, this, &ResultsPanel::publishRequested);

    auto* left = new QVBoxLayout;
    left->addWidget(typeBox);
    left->addStretch(1);
    left->addWidget(publish);
    auto* right = new QVBoxLayout;
    right->addWidget(eventBox, 1);
    right->addWidget(m_missing);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(awardBox, 3);
    columns->addLayout(right, 2);
    auto* returnRow = new QHBoxLayout;
    returnRow->addStretch(1);
    returnRow->addWidget(m_return);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
    layout->addLayout(returnRow);

    connect(m_list, &QPushButton::clicked, this, &ResultsPanel::listAwards);
    connect(m_awardsNone, &QPushButton::clicked, this, [this] {
        m_awards->clearSelection();
        updateButtons();
    });
    connect(m_awardsAll, &QPushButton::clicked, this, [this] {
        m_awards->selectAll();
        updateButtons();
    });
    connect(m_eventsNone, &QPushButton::clicked, this, [this] {
        m_events->clearSelection();
        updateButtons();
    });
    connect(m_eventsAll, &QPushButton::clicked, this, [this] {
        m_events->selectAll();
        updateButtons();
    });
    connect(m_awards, &QListWidget::itemSelectionChanged, this, &ResultsPanel::updateButtons);
    connect(m_events, &QListWidget::itemSelectionChanged, this, &ResultsPanel::updateButtons);
    connect(m_process, &QPushButton::clicked, this, &ResultsPanel::processAwards);
    connect(m_missing, &QPushButton::clicked, this, &ResultsPanel::missingScores);
    connect(m_return, &QPushButton::clicked, this, &ResultsPanel::exitRequested);
}

void ResultsPanel::open()
{
    // Each opening starts with no type checked, an empty awards list and List Awards disabled
    // until a type is picked.
    m_listedType = 0;
    m_awards->clear();
    m_events->clear();
    for (const Event& event : MatchEvents(m_program.data(), m_match))
        m_events->addItem(EventLine(event));
    core::UncheckAll(m_typeGroup);
    m_list->setEnabled(false);
    updateButtons();
}

void ResultsPanel::chooseType(int type)
{
    // Every type is handled alike: the list is cleared and listAwards later reads the type from
    // the group.
    Q_UNUSED(type);
    m_listedType = 0;
    m_awards->clear();
    m_list->setEnabled(true);
    updateButtons();
}

void ResultsPanel::listAwards()
{
    // checkedId() is -1 when no type is checked, which falls outside the range and returns.
    const int type = m_typeGroup->checkedId();
    if (type < IndividualAward || type > SpecialAward)
        return;
    m_awards->clear();
    m_awards->addItems(AwardLines(m_program.data(), m_match.key, type));
    m_listedType = type;
    // List Awards stays disabled until another type is clicked, so the same type is not listed
    // twice.
    m_list->setEnabled(false);
    updateButtons();
}

QStringList ResultsPanel::selectedAwardKeys() const
{
    QStringList keys;
    for (int i = 0; i < m_awards->count(); ++i)
        if (m_awards->item(i)->isSelected())
            keys << ParseAwardLine(m_awards->item(i)->text()).key;
    return keys;
}

QStringList ResultsPanel::selectedEventCodes() const
{
    QStringList codes;
    for (int i = 0; i < m_events->count(); ++i)
        if (m_events->item(i)->isSelected())
            codes << m_events->item(i)->text().left(EventCodeLength);
    return codes;
}

void ResultsPanel::updateButtons()
{
    // Nothing chosen, nothing to process.
    m_process->setEnabled(m_listedType != 0 && !m_awards->selectedItems().isEmpty());
    // Missing Scores depends only on the event selection, not on any award type.
    m_missing->setEnabled(!m_events->selectedItems().isEmpty());
}

void ResultsPanel::processAwards()
{
    const QStringList keys = selectedAwardKeys();
    if (m_listedType == 0 || keys.isEmpty())
        return;
    // Process is disabled while printing and reopened by updateButtons once PrintAwardResults
    // returns.
    m_process->setEnabled(false);
    // The type passed is the one listed, which chooseType keeps equal to the checked type by
    // clearing the list.
    PrintAwardResults(m_program.data(), m_match, m_listedType, keys, m_program.supportDataPresent);
    updateButtons();
}

void ResultsPanel::missingScores()
{
    const QStringList codes = selectedEventCodes();
    if (codes.isEmpty())
        return;
    // The button is closed while the report runs, as in processAwards.
    m_missing->setEnabled(false);
    PrintMissingScores(m_program.data(), m_match, codes, m_program.supportDataPresent);
    updateButtons();
}

} // namespace shooting
