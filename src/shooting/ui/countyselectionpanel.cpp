/*
 * Lets the user choose counties, and the groups that the match's entrants come from, then prints
 * either the contestant/event list or the team information for those codes. open() fills both
 * lists for the requested report. chosenCodes() gathers the leading code of every selected line in
 * both lists. updateProcess() keeps "Process Report" enabled only while at least one line is
 * selected. The exit signal carries the report so the caller knows where to return.
 */
#include "shooting/ui/countyselectionpanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/supporttables.h"
#include "core/ui/panelparts.h"
#include "platform/dialogs.h"
#include "shooting/fields.h"
#include "shooting/identifiers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace shooting {

using platform::Dialogs;

QString CountySelectionPanel::noSupportDataMessage()
{
    return QStringLiteral("SORRY! Kestrow! data not found.  Counties can not be listed...");
}

CountySelectionPanel::CountySelectionPanel(core::Program& program, const Match& match, QWidget* parent)
    : QWidget(parent), m_program(program), m_match(match)
{
    auto* heading = core::PanelHeading(QStringLiteral("Report County(ies) Selection Screen..."), this);

    auto* countyBox = new QGroupBox(QStringLiteral("Select County..."), this);
    auto* countyLayout = new QVBoxLayout(countyBox);
    m_counties = new QListWidget(countyBox);
    m_counties->setObjectName(QStringLiteral("countyList"));
    m_counties->setFont(core::ColumnListFont());
    // In multi-selection mode each click toggles one line, so several counties can be chosen.
    m_counties->setSelectionMode(QAbstractItemView::MultiSelection);
    countyLayout->addWidget(m_counties, 1);
    m_none = core::NamedButton(QStringLiteral("None"), QStringLiteral("none"), countyBox);
    m_all = core::NamedButton(QStringLiteral("All"), QStringLiteral("all"), countyBox);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(m_none);
    choiceRow->addWidget(m_all);
    choiceRow->addStretch(1);
    countyLayout->addLayout(choiceRow);

    // Group entrants and group teams are listed when their group is chosen here.
    auto* groupBox = new QGroupBox(QStringLiteral("Groups (Found for this match) Selection Screen..."), this);
    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->addWidget(new QLabel(QStringLiteral("Select Groups..."), groupBox));
    m_groups = new QListWidget(groupBox);
    m_groups->setObjectName(QStringLiteral("groupList"));
    m_groups->setFont(core::ColumnListFont());
    m_groups->setSelectionMode(QAbstractItemView::MultiSelection);
    groupLayout->addWidget(m_groups, 1);

    m_process = core::NamedButton(QStringLiteral("Process Report"), QStringLiteral("processReport"), this);
    m_exit = core::NamedButton(QStringLiteral("Exit / Return"), QStringLiteral("exit"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_process);
    buttons->addWidget(m_exit);
    auto* columns = new QHBoxLayout;
    columns->addWidget(countyBox, 1);
    columns->addWidget(groupBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // None and All act on the county list only; the group selection is kept.
    connect(m_none, &QPushButton::clicked, this, [this] {
        m_counties->clearSelection();
        updateProcess();
    });
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_counties->selectAll();
        updateProcess();
    });
    connect(m_counties, &QListWidget::itemSelectionChanged, this, &CountySelectionPanel::updateProcess);
    connect(m_groups, &QListWidget::itemSelectionChanged, this, &CountySelectionPanel::updateProcess);
    connect(m_process, &QPushButton::clicked, this, &CountySelectionPanel::process);
    // The report goes out as an int, so the receiver can tell which report screen was left.
    connect(m_exit, &QPushButton::clicked, this, [this] { emit exitRequested(m_report); });
}

// The report is stored before the lists are filled, so process() and the exit signal act on it.
void CountySelectionPanel::open(ListReport report)
{
    m_report = report;
    m_counties->clear();
    m_groups->clear();
    m_process->setEnabled(false);
    core::DataMaster& data = m_program.data();

    // The groups the match's entrants come from.
    QSet<QString> codes;
    // Entrant records are read under the match key prefix. Only keys of exactly EntrantKeyLength
    // with a non-empty code count. Codes are uppercased so that the group test below ignores case.
    // With an empty match key, no group is listed.
    if (!m_match.key.isEmpty())
        for (const auto& [key, code] : data.ReadFieldByPrefix(core::Memb, m_match.key, MembField::CountyOrGroup))
            if (key.size() == EntrantKeyLength && !code.isEmpty())
                codes.insert(code.toUpper());
    // Every group record is read, but only groups whose uppercased code belongs to an entrant are
    // listed, as "code name".
    for (const auto& [code, name] : data.ReadFieldByPrefix(core::Grou, QString(), GrouField::Name))
        if (codes.contains(code.toUpper()))
            m_groups->addItem(code + QLatin1Char(' ') + name);

    // Groups are filled before this check, so without support data the group list still shows
    // while the county list stays empty.
    if (!m_program.supportDataPresent) {
        Dialogs::warning(noSupportDataMessage());
        return;
    }
    for (const auto& [code, name] : data.ReadFieldByPrefix(core::Scou, QString(), core::ScouField::Name))
        m_counties->addItem(code + QLatin1Char(' ') + name);
}

// County lines come first, then group lines. Each selected line gives its first CountyCodeLength
// characters, which is its code because lines are built as code, space, name.
QStringList CountySelectionPanel::chosenCodes() const
{
    QStringList codes;
    for (QListWidget* list : {m_counties, m_groups})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                codes << list->item(i)->text().left(core::CountyCodeLength);
    return codes;
}

void CountySelectionPanel::updateProcess()
{
    m_process->setEnabled(!chosenCodes().isEmpty());
}

void CountySelectionPanel::process()
{
    const QStringList codes = chosenCodes();
    if (codes.isEmpty())
        return;
    // The button is off while the report prints; updateProcess turns it on again from the
    // selection that remains.
    m_process->setEnabled(false);
    // Every report other than TeamInformationReport prints the contestant/event list.
    if (m_report == TeamInformationReport)
        PrintTeamInformation(m_program.data(), m_match, codes, m_program.supportDataPresent);
    else
        PrintContestantEventList(m_program.data(), m_match, codes, m_program.supportDataPresent);
    updateProcess();
}

} // namespace shooting
