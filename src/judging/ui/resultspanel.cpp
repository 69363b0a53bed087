/*
 * Builds the Results screen, where the user lists classes or awards for the selected contest,
 * picks lines, and sends them to printed reports, a screen review or an export file. The three
 * list buttons all feed the single multi-selection list through showList, which clears every
 * earlier choice and hides the option widgets. Then refresh works out every enabled state and
 * shown option from the list mode, the selections, the radio choices and whether report and review
 * starters have been set. The process handlers gather the selected lines into ReportSelections and
 * pass them to those starters, or call ExportAwardResults directly for the text-file export.
 */
#include "judging/ui/resultspanel.h"

#include "core/datamaster.h"
#include "core/program.h"
#include "core/ui/panelparts.h"
#include "judging/awards.h"
#include "judging/classes.h"
#include "judging/entries.h"
#include "judging/identifiers.h"
#include "judging/results.h"
#include "judging/resultsexport.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace judging {

using platform::Dialogs;

namespace {

// The 1 to 500 range matches the "Max 500" captions, and the starting value of 10 matches what
// open() restores for a new contest.
QSpinBox* rankBox(const QString& name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 500);
    box->setValue(10);
    return box;
}

// Multi-selection lets a plain click add or remove a line without Ctrl, so several classes, awards
// or counties can be picked; the None and All buttons clear or select them all.
QListWidget* choiceList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Key and title lines, as the Classes and Awards screens list them: the program's own font.
    return list;
}


} // namespace

// Creates and lays out every widget, then wires them up. All signal connections come last because
// they need the widgets that the make*Box helpers create.
ResultsPanel::ResultsPanel(core::Program& program, SelectedContest& contest, QWidget* parent)
    : QWidget(parent), m_program(program), m_contest(contest)
{
    auto* heading = core::PanelHeading(QStringLiteral("Results..."), this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("contestHeader"));

    m_listClasses = core::NamedButton(QStringLiteral("List Classes"), QStringLiteral("listClasses"), this);
    m_listAwards = core::NamedButton(QStringLiteral("List Awards"), QStringLiteral("listAwards"), this);
    m_listAwardsExport = core::NamedButton(QStringLiteral("List Awards"), QStringLiteral("listAwardsExport"), this);
    // Both keep their caption; each stands in the group of what it lists the awards for.
    m_listAwards->setToolTip(QStringLiteral("Lists the awards to print their results."));
    m_listAwardsExport->setToolTip(QStringLiteral("Lists the awards to export their results to a text file."));
    m_listHeading = new QLabel(this);
    m_listHeading->setObjectName(QStringLiteral("selectionHeading"));
    m_list = choiceList(QStringLiteral("selectionList"), this);
    m_none = core::NamedButton(QStringLiteral("None"), QStringLiteral("selectionNone"), this);
    m_all = core::NamedButton(QStringLiteral("All"), QStringLiteral("selectionAll"), this);
    m_classNote = new QLabel(QStringLiteral("Note:  The maximum number of classes that can be selected for the "
                                            "Classes - All contestants or Classes- By county is 24"),
                             this);
    m_classNote->setObjectName(QStringLiteral("classNote"));
    m_classNote->setWordWrap(true);
    auto* printNote = new QLabel(QStringLiteral("Please print one final class list to verify official placing, cuts, "
                                                "etc prior to processing Classes or Awards Results."),
                                 this);
    printNote->setObjectName(QStringLiteral("printNote"));
    printNote->setWordWrap(true);
    m_printClassList = core::NamedButton(QStringLiteral("Print Class List"), QStringLiteral("printClassList"), this);

    // These helpers must run before the connect calls below, which use the radio buttons, county
    // list, spin boxes and format group they create. makeAwardBox and makeExportBox also place
    // m_listAwards and m_listAwardsExport, which must already exist.
    auto* classBox = makeClassBox();
    auto* awardBox = makeAwardBox();
    auto* exportBox = makeExportBox();
    m_exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exitButton"), this);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_listClasses);
    listButtons->addStretch(1);
    auto* selectButtons = new QHBoxLayout;
    selectButtons->addWidget(m_none);
    selectButtons->addWidget(m_all);
    selectButtons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(listButtons);
    left->addWidget(m_listHeading);
    left->addWidget(m_list, 1);
    left->addLayout(selectButtons);
    left->addWidget(m_classNote);
    left->addWidget(printNote);
    left->addWidget(m_printClassList, 0, Qt::AlignLeft);
    auto* histogram = core::NamedButton(QStringLiteral("Placing Histogram..."), QStringLiteral("placingHistogram"), this);
    left->addWidget(histogram, 0, Qt::AlignLeft);
    connect(histogram, &QPushButton::clicked, this, [this] {
        // Passes the class key of the first selected line, or an empty string when nothing is
        // selected. The key is the first ClassKeyLength characters of the line's text.
        const QList<QListWidgetItem*> chosen = m_list->selectedItems();
        emit histogramRequested(chosen.isEmpty() ? QString() : chosen.first()->text().left(ClassKeyLength));
    });
    auto* right = new QVBoxLayout;
    right->addWidget(classBox);
    right->addWidget(awardBox);
    right->addWidget(exportBox);
    auto* publish = core::NamedButton(QStringLiteral("Publish Results..."), QStringLiteral("publishResults"), this);
    connect(publish, &QPushButton::clicked, this, &ResultsPanel::publishRequested);
    right->addWidget(publish, 0, Qt::AlignLeft);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    // The left column, with the list, takes three parts of the spare width and the option boxes on
    // the right take two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_header);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // Each list button reloads the shared list in its own mode. Every selection change, in the
    // main list or the county list, runs refresh so the enabled buttons keep up.
    connect(m_listClasses, &QPushButton::clicked, this, [this] { showList(ListMode::Classes); });
    connect(m_listAwards, &QPushButton::clicked, this, [this] { showList(ListMode::Awards); });
    connect(m_listAwardsExport, &QPushButton::clicked, this, [this] { showList(ListMode::ExportAwards); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ResultsPanel::refresh);
    connect(m_none, &QPushButton::clicked, this, [this] { selectAllLines(m_list, false); });
    connect(m_all, &QPushButton::clicked, this, [this] { selectAllLines(m_list, true); });
    connect(m_allContestants, &QRadioButton::clicked, this, &ResultsPanel::chooseAllContestants);
    connect(m_byCounty, &QRadioButton::clicked, this, &ResultsPanel::chooseByCounty);
    connect(m_counties, &QListWidget::itemSelectionChanged, this, &ResultsPanel::refresh);
    connect(m_countyNone, &QPushButton::clicked, this, [this] { selectAllLines(m_counties, false); });
    connect(m_countyAll, &QPushButton::clicked, this, [this] { selectAllLines(m_counties, true); });
    connect(m_printClassList, &QPushButton::clicked, this, &ResultsPanel::printClassList);
    connect(m_toPrinter, &QPushButton::clicked, this, &ResultsPanel::processToPrinter);
    connect(m_toScreen, &QPushButton::clicked, this, &ResultsPanel::processToScreen);
    connect(m_processAwards, &QPushButton::clicked, this, &ResultsPanel::processAwards);
    // The id received is the one makeExportBox gave the radio button, so m_format holds an
    // ExportFormat value as an int.
    connect(m_formats, &QButtonGroup::idClicked, this, [this](int format) {
        m_format = format;
        refresh();
    });
    // m_exportName follows only what is typed. After showList clears it for the export list,
    // export stays disabled until the box is edited again, even if it still shows text.
    connect(m_exportFileName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_exportName = text;
        refresh();
    });
    connect(m_processExport, &QPushButton::clicked, this, &ResultsPanel::processExport);
    connect(m_exit, &QPushButton::clicked, this, &ResultsPanel::exitRequested);
}

// Class results: all contestants or by county, to the printer or the screen.
QGroupBox* ResultsPanel::makeClassBox()
{
    auto* classBox = new QGroupBox(QStringLiteral("Class Results..."), this);
    classBox->setObjectName(QStringLiteral("classResults"));
    auto* modeGroup = new QGroupBox(QStringLiteral("Process Selected Classes by..."), classBox);
    modeGroup->setObjectName(QStringLiteral("processClassesBy"));
    m_allContestants = new QRadioButton(QStringLiteral("All Contestants"), modeGroup);
    m_allContestants->setObjectName(QStringLiteral("allContestants"));
    m_byCounty = new QRadioButton(QStringLiteral("By County"), modeGroup);
    m_byCounty->setObjectName(QStringLiteral("byCounty"));
    m_modeButtons = new QButtonGroup(this);
    m_modeButtons->addButton(m_allContestants);
    m_modeButtons->addButton(m_byCounty);
    auto* modeLayout = new QHBoxLayout(modeGroup);
    modeLayout->addWidget(m_allContestants);
    modeLayout->addWidget(m_byCounty);
    modeLayout->addStretch(1);
    m_countyCaption = new QLabel(QStringLiteral("Counties..."), classBox);
    m_countyCaption->setObjectName(QStringLiteral("countyCaption"));
    m_counties = choiceList(QStringLiteral("countyList"), classBox);
    m_countyNone = core::NamedButton(QStringLiteral("None"), QStringLiteral("countyNone"), classBox);
    m_countyAll = core::NamedButton(QStringLiteral("All"), QStringLiteral("countyAll"), classBox);
    m_toPrinter = core::NamedButton(QStringLiteral("Process Results to Printer"), QStringLiteral("processToPrinter"), classBox);
    m_toScreen = core::NamedButton(QStringLiteral("Process Results to Screen"), QStringLiteral("processToScreen"), classBox);
    auto* countyButtons = new QHBoxLayout;
    countyButtons->addWidget(m_countyNone);
    countyButtons->addWidget(m_countyAll);
    countyButtons->addStretch(1);
    auto* processButtons = new QHBoxLayout;
    processButtons->addWidget(m_toPrinter);
    processButtons->addWidget(m_toScreen);
    processButtons->addStretch(1);
    auto* classLayout = new QVBoxLayout(classBox);
    classLayout->addWidget(modeGroup);
    classLayout->addWidget(m_countyCaption);
    classLayout->addWidget(m_counties, 1);
    classLayout->addLayout(countyButtons);
    classLayout->addLayout(processButtons);
    return classBox;
}

// Award results on the printer, with the number of ranks.
QGroupBox* ResultsPanel::makeAwardBox()
{
    auto* awardBox = new QGroupBox(QStringLiteral("Print Award Results..."), this);
    awardBox->setObjectName(QStringLiteral("awardResults"));
    m_ranksCaption = new QLabel(QStringLiteral("Number of Ranks to Print (Max 500)"), awardBox);
    m_ranks = rankBox(QStringLiteral("ranks"), awardBox);
    // Only edits made while the box is shown are kept in m_ranksValue, so the stored value is not
    // changed while showList has the box hidden.
    connect(m_ranks, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_ranks->isHidden())
            m_ranksValue = value;
    });
    m_processAwards = core::NamedButton(QStringLiteral("Process Selected Award(s) for Printing"),
                                        QStringLiteral("processAwards"), awardBox);
    auto* ranksRow = new QHBoxLayout;
    ranksRow->addWidget(m_ranksCaption);
    ranksRow->addWidget(m_ranks);
    ranksRow->addStretch(1);
    auto* awardLayout = new QVBoxLayout(awardBox);
    awardLayout->addWidget(m_listAwards, 0, Qt::AlignLeft);
    awardLayout->addLayout(ranksRow);
    awardLayout->addWidget(m_processAwards, 0, Qt::AlignLeft);
    return awardBox;
}

// Award results to a text file: format, file name and ranks.
QGroupBox* ResultsPanel::makeExportBox()
{
    auto* exportBox = new QGroupBox(QStringLiteral("Export Award Results..."), this);
    exportBox->setObjectName(QStringLiteral("exportResults"));
    auto* formatGroup = new QGroupBox(QStringLiteral("Export File Format..."), exportBox);
    formatGroup->setObjectName(QStringLiteral("exportFormat"));
    m_formats = new QButtonGroup(this);
    auto* formatLayout = new QHBoxLayout(formatGroup);
    const std::pair<const char*, const char*> formats[] = {
        {"Ascii", "formatAscii"}, {"Delimited", "formatDelimited"}, {"Excell Tab Delimited", "formatTab"}};
    // Ids count up from ExportFormat::Ascii in the order of the table, so each radio button's id
    // converts straight back to its ExportFormat in processExport.
    int id = int(ExportFormat::Ascii);
    for (const auto& [text, name] : formats) {
        auto* b = new QRadioButton(QString::fromLatin1(text), formatGroup);
        b->setObjectName(QString::fromLatin1(name));
        m_formats->addButton(b, id++);
        formatLayout->addWidget(b);
    }
    formatLayout->addStretch(1);
    auto* nameCaption = new QLabel(QStringLiteral("Enter Export File Name:     (Ex: Results)"), exportBox);
    m_exportFileName = new QLineEdit(exportBox);
    m_exportFileName->setObjectName(QStringLiteral("exportFileName"));
    nameCaption->setBuddy(m_exportFileName);
    m_exportRanksCaption = new QLabel(QStringLiteral("Number of Ranks to Print (Max 500)"), exportBox);
    m_exportRanks = rankBox(QStringLiteral("exportRanks"), exportBox);
    connect(m_exportRanks, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_exportRanks->isHidden())
            m_exportRanksValue = value;
    });
    m_processExport = core::NamedButton(QStringLiteral("Process Selected Award(s) for Export"),
                                        QStringLiteral("processExport"), exportBox);
    auto* exportRanksRow = new QHBoxLayout;
    exportRanksRow->addWidget(m_exportRanksCaption);
    exportRanksRow->addWidget(m_exportRanks);
    exportRanksRow->addStretch(1);
    auto* exportLayout = new QVBoxLayout(exportBox);
    exportLayout->addWidget(m_listAwardsExport, 0, Qt::AlignLeft);
    exportLayout->addWidget(formatGroup);
    exportLayout->addWidget(nameCaption);
    exportLayout->addWidget(m_exportFileName);
    exportLayout->addLayout(exportRanksRow);
    exportLayout->addWidget(m_processExport, 0, Qt::AlignLeft);
    return exportBox;
}

QString ResultsPanel::tooManyClassesMessage(int selected)
{
    // The limit is written into the text, next to the count of classes actually selected.
    return QStringLiteral("Select no more than 24 classes to process (%1 are selected).").arg(selected);
}

QString ResultsPanel::leftOutMessage(const QStringList& teamKeys)
{
    // Enough keys to find them; a long list would not fit the box.
    constexpr int Listed = 12;
    // Only the first 12 keys are shown, while the count covers all of them. With 15 keys the text
    // gives 15, lists keys 1 to 12, and ends with ", ...".
    QString keys = teamKeys.mid(0, Listed).join(QStringLiteral(", "));
    if (teamKeys.size() > Listed)
        keys += QStringLiteral(", ...");
    return QStringLiteral("Entries left out of these results: %1 (the entry number is outside the range of its "
                          "level or above the contest setup value).\r\r%2")
        .arg(teamKeys.size())
        .arg(keys);
}

void ResultsPanel::warnLeftOut() const
{
    // Warns only when EntriesLeftOutOfResults finds entries for this contest; with none found it
    // stays silent. Every processing path except Print Class List calls this before it runs.
    const QStringList keys = EntriesLeftOutOfResults(m_program.data(), m_contest.key);
    if (!keys.isEmpty())
        Dialogs::warning(leftOutMessage(keys));
}

QString ResultsPanel::exportDoneMessage(const QString& path)
{
    // The message is the fixed text with the path added straight after it.
    return QStringLiteral("Task Completed. The results are located in the file [") + path;
}

void ResultsPanel::setReportStarter(ReportStarter starter)
{
    // A starter can arrive after the screen is built, so refresh runs again to enable or disable
    // the buttons that depend on it.
    m_reportStarter = std::move(starter);
    refresh();
}

void ResultsPanel::setReviewStarter(ReviewStarter starter)
{
    // Same as setReportStarter: Process Results to Screen stays disabled until a review starter is
    // set.
    m_reviewStarter = std::move(starter);
    refresh();
}

void ResultsPanel::open()
{
    // Three spaces separate the contest key from its title in the header.
    m_header->setText(m_contest.key + QStringLiteral("   ") + m_contest.title);
    // The numbers of ranks keep what the user set until another contest is worked on.
    if (m_ranksContest != m_contest.key) {
        m_ranksContest = m_contest.key;
        m_ranksValue = 10;
        m_exportRanksValue = 10;
    }
    // The export format is forgotten on every open and no radio button stays checked, so export
    // stays disabled until a format is picked again.
    m_format = 0;
    core::UncheckAll(m_formats);
    // Opens with no list shown, so every process button starts out disabled.
    showList(ListMode::Nothing);
    m_listClasses->setFocus();
}

// A new list forgets what was chosen from the one before.
void ResultsPanel::showList(ListMode mode)
{
    // The mode is stored first because refresh, which runs at the end, reads it.
    m_mode = mode;
    {
        // Blocking both lists stops clear and addItems from firing itemSelectionChanged, which
        // would run refresh partway through the change. refresh runs once at the end instead.
        const QSignalBlocker blockList(m_list);
        const QSignalBlocker blockCounties(m_counties);
        m_list->clear();
        m_counties->clear();
        switch (mode) {
        case ListMode::Nothing:
            break;
        case ListMode::Classes:
            m_listHeading->setText(QStringLiteral("Select Classes to Process..."));
            m_list->addItems(ClassLines(m_program.data(), m_contest.key));
            break;
        case ListMode::Awards:
            m_listHeading->setText(QStringLiteral("Select Awards to Process for Printing..."));
            m_list->addItems(AwardLines(m_program.data(), m_contest.key));
            break;
        case ListMode::ExportAwards:
            m_listHeading->setText(QStringLiteral("Select Awards to Process for Exporting..."));
            m_list->addItems(AwardLines(m_program.data(), m_contest.key));
            // The name must be typed again for this list, whatever the box still shows.
            m_exportName.clear();
            break;
        }
    }
    // The heading, the list and its None/All buttons are shown only while a list is loaded. The
    // class note is shown only for classes.
    const bool listed = mode != ListMode::Nothing;
    for (QWidget* w : {static_cast<QWidget*>(m_listHeading), static_cast<QWidget*>(m_list),
                       static_cast<QWidget*>(m_none), static_cast<QWidget*>(m_all)})
        w->setVisible(listed);
    m_classNote->setVisible(mode == ListMode::Classes);
    // Unchecking the mode radios and hiding the county widgets makes the user pick All Contestants
    // or By County again for each new list.
    core::UncheckAll(m_modeButtons);
    for (QWidget* w : {static_cast<QWidget*>(m_countyCaption), static_cast<QWidget*>(m_counties),
                       static_cast<QWidget*>(m_countyNone), static_cast<QWidget*>(m_countyAll)})
        w->hide();
    // The rank boxes stay hidden until refresh sees lines selected in the matching award mode, and
    // refresh shows them then.
    m_ranksCaption->hide();
    m_ranks->hide();
    m_exportRanksCaption->hide();
    m_exportRanks->hide();
    refresh();
}

void ResultsPanel::selectAllLines(QListWidget* list, bool select)
{
    if (select)
        list->selectAll();
    else
        list->clearSelection();
}

void ResultsPanel::chooseAllContestants()
{
    // Hides the county widgets but keeps their lines and selection; refresh only reads the county
    // selection while By County is checked.
    for (QWidget* w : {static_cast<QWidget*>(m_countyCaption), static_cast<QWidget*>(m_counties),
                       static_cast<QWidget*>(m_countyNone), static_cast<QWidget*>(m_countyAll)})
        w->hide();
    refresh();
}

void ResultsPanel::chooseByCounty()
{
    {
        // The counties are reloaded from the data each time By County is picked, which also drops
        // any earlier county choice. Signals are blocked while the list is rebuilt.
        const QSignalBlocker block(m_counties);
        m_counties->clear();
        m_counties->addItems(ContestCounties(m_program.data(), m_contest.key));
    }
    for (QWidget* w : {static_cast<QWidget*>(m_countyCaption), static_cast<QWidget*>(m_counties),
                       static_cast<QWidget*>(m_countyNone), static_cast<QWidget*>(m_countyAll)})
        w->show();
    refresh();
}

// Everything the screen enables follows from the list, the choices and the hooks.
void ResultsPanel::refresh()
{
    // Every rule below needs at least one selected line in the list of the matching mode.
    const bool chosen = !m_list->selectedItems().isEmpty();
    const bool classes = m_mode == ListMode::Classes && chosen;
    m_allContestants->setEnabled(classes);
    m_byCounty->setEnabled(classes);
    // Class processing also needs All Contestants checked, or By County checked with at least one
    // county selected. The starter functions count as true once they have been set.
    const bool contestants = m_allContestants->isChecked() || (m_byCounty->isChecked() && !m_counties->selectedItems().isEmpty());
    m_toPrinter->setEnabled(classes && contestants && m_reportStarter);
    m_toScreen->setEnabled(classes && contestants && m_reviewStarter);
    m_printClassList->setEnabled(bool(m_reportStarter));

    const bool awards = m_mode == ListMode::Awards && chosen;
    // The rank box is filled from the stored value only when it first appears, so later refresh
    // calls do not overwrite what the user is typing. With no lines selected the box stays as it
    // was and is not hidden again.
    if (awards && m_ranks->isHidden()) {
        m_ranks->setValue(m_ranksValue);
        m_ranksCaption->show();
        m_ranks->show();
    }
    m_processAwards->setEnabled(awards && m_reportStarter);

    const bool exportReady = m_mode == ListMode::ExportAwards && chosen;
    if (exportReady && m_exportRanks->isHidden()) {
        m_exportRanks->setValue(m_exportRanksValue);
        m_exportRanksCaption->show();
        m_exportRanks->show();
    }
    // Export needs an awards-for-export selection, a nonzero format and a typed name. A starter is
    // not needed, because export runs ExportAwardResults directly.
    m_processExport->setEnabled(exportReady && m_format != 0 && !m_exportName.isEmpty());
}

QStringList ResultsPanel::selectedLines(QListWidget* list) const
{
    // Lines come back in list order, not in the order they were clicked.
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            lines << list->item(i)->text();
    return lines;
}

std::vector<ClassChoice> ResultsPanel::selectedClasses() const
{
    std::vector<ClassChoice> classes;
    for (const QString& line : selectedLines(m_list))
        classes.push_back({line.left(ClassKeyLength), line.mid(ClassKeyLength + 2)});
    return classes;
}

std::vector<AwardChoice> ResultsPanel::selectedAwards() const
{
    std::vector<AwardChoice> awards;
    // Awards are split the same way as classes, using AwardKeyLength.
    for (const QString& line : selectedLines(m_list))
        awards.push_back({line.left(AwardKeyLength), line.mid(AwardKeyLength + 2)});
    return awards;
}

bool ResultsPanel::classSelections(ReportSelections& selections, bool& byCounty) const
{
    // Fills the class part of selections and reports through byCounty whether the county report
    // was chosen. It returns false after warning when more than MaxClasses classes are selected,
    // and nothing else is filled in then.
    selections.classes = selectedClasses();
    // The class results have room for 24 class columns.
    const int count = int(selections.classes.size());
    if (count > MaxClasses) {
        Dialogs::warning(tooManyClassesMessage(count));
        return false;
    }
    // The left-out warning comes only after the class count has passed, so a rejected selection
    // gets just the one message.
    warnLeftOut();
    byCounty = m_byCounty->isChecked();
    if (byCounty)
        for (const QString& county : selectedLines(m_counties)) {
            // Each county line goes in whole to counties, and its first three characters go in as
            // the county code.
            selections.countyCodes << county.left(3);
            selections.counties << county;
        }
    return true;
}

void ResultsPanel::printClassList()
{
    // The class list needs no selections, so an empty ReportSelections is passed.
    if (m_reportStarter)
        m_reportStarter(ReportKind::ClassList, ReportSelections());
}

void ResultsPanel::processToPrinter()
{
    ReportSelections selections;
    bool byCounty = false;
    if (!m_reportStarter || !classSelections(selections, byCounty))
        return;
    // The By County choice picks the county report kind; otherwise the report covers all
    // contestants.
    m_reportStarter(byCounty ? ReportKind::CountyClassResults : ReportKind::ClassResults, selections);
}

void ResultsPanel::processToScreen()
{
    ReportSelections selections;
    bool byCounty = false;
    if (!m_reviewStarter || !classSelections(selections, byCounty))
        return;
    // The review starter gets the by-county flag itself instead of a report kind.
    m_reviewStarter(selections, byCounty);
}

void ResultsPanel::processAwards()
{
    if (!m_reportStarter)
        return;
    ReportSelections selections;
    // Ranks are read from the spin box at the time of the click, not from the stored m_ranksValue.
    selections.awards = selectedAwards();
    selections.ranks = m_ranks->value();
    warnLeftOut();
    // Calc holds the calculations of the last run only.
    m_program.data().DeleteAllRecords(core::Calc, false);
    // The Calc table is cleared before the report is started, not after it.
    m_reportStarter(ReportKind::AwardResults, selections);
}

void ResultsPanel::processExport()
{
    // No starter is involved; the export runs straight away on this thread.
    warnLeftOut();
    QString path;
    {
        // The busy cursor lasts only for the export inside this block, so the result dialog below
        // shows the normal cursor.
        platform::BusyCursor busy;
        path = ExportAwardResults(m_program.data(), m_contest.key, ExportFormat(m_format), m_exportFileName->text(),
                                  selectedAwards(), m_exportRanks->value(), m_program.paths().stateFolder());
    }
    // An empty path means the export failed; anything else is where the file was written.
    if (!path.isEmpty())
        Dialogs::information(exportDoneMessage(path));
    else
        Dialogs::error(exportFailedMessage(m_exportFileName->text()));
}

QString ResultsPanel::exportFailedMessage(const QString& typedName)
{
    // Tells apart a typed name from which ExportFileName can make no file name and a file that
    // could not be written, naming the cleaned file in the second case.
    const QString file = ExportFileName(typedName);
    if (file.isEmpty())
        return QStringLiteral("The export file name [") + typedName +
               QStringLiteral("] holds no usable file name.  Nothing was exported.");
    return QStringLiteral("The export file [") + file + QStringLiteral("] could not be written.  Nothing was exported.");
}

} // namespace judging
