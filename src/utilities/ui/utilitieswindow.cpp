/*
 * Builds the utilities work window: six panels are made on the program and added to the window's
 * panel stack, each under an object name, and each is reached through an action placed straight on
 * the menu bar. Every show method first prepares its panel with open() and then makes it the
 * current panel. The factory panel is shown first and opened second, and a false result from its
 * open() sends the window back to its picture. Every panel's exitRequested returns the window to
 * its picture, and the two import panels pass supportDataChanged out through the window's own
 * signal.
 */
#include "utilities/ui/utilitieswindow.h"

#include "core/ui/screens.h"
#include "utilities/ui/csvimportpanel.h"
#include "utilities/ui/deploymentpanel.h"
#include "utilities/ui/factorypanel.h"
#include "utilities/ui/fileviewerpanel.h"
#include "utilities/ui/supportdatapanel.h"
#include "utilities/ui/tableviewerpanel.h"

#include <QAction>
#include <QMenuBar>

namespace utilities {

UtilitiesWindow::UtilitiesWindow(core::Screens& screens)
    : core::WorkWindow(screens, core::UtilitiesScreen, QStringLiteral("Utilities..."), 6)
{
    setObjectName(QStringLiteral("utilities"));
    // Each panel is built on the same program object and named as it is added; the names are what
    // tests and messages use to find a panel.
    m_supportData = new SupportDataPanel(program());
    addPanel(m_supportData, QStringLiteral("supportDataPanel"));
    m_csvImport = new CsvImportPanel(program());
    addPanel(m_csvImport, QStringLiteral("csvImportPanel"));
    m_tableViewer = new TableViewerPanel(program());
    addPanel(m_tableViewer, QStringLiteral("tableViewerPanel"));
    m_fileViewer = new FileViewerPanel(program());
    addPanel(m_fileViewer, QStringLiteral("fileViewerPanel"));
    m_deployment = new DeploymentPanel(program());
    addPanel(m_deployment, QStringLiteral("deploymentPanel"));
    // Only the factory panel gets a callback, and that callback ends the whole program through the
    // screens object rather than just leaving the panel.
    m_factory = new FactoryPanel(program(), [this] { this->screens().Exit(); });
    addPanel(m_factory, QStringLiteral("factoryPanel"));

    // Each item is a top-level menu-bar action, with no submenu; its object name is what tests
    // look up and trigger.
    connect(addItem(QStringLiteral("Data Table Viewer"), QStringLiteral("tableViewerItem")), &QAction::triggered, this,
            &UtilitiesWindow::showTableViewer);
    connect(addItem(QStringLiteral("Web Deployment"), QStringLiteral("deploymentItem")), &QAction::triggered, this,
            &UtilitiesWindow::showDeployment);
    connect(addItem(QStringLiteral("Factory"), QStringLiteral("factoryItem")), &QAction::triggered, this,
            &UtilitiesWindow::showFactory);
    connect(addItem(QStringLiteral("Load Kestrow! Support Data"), QStringLiteral("kestrowItem")), &QAction::triggered,
            this, &UtilitiesWindow::showKestrowLoad);
    connect(addItem(QStringLiteral("Load Ravelby Support Data"), QStringLiteral("ravelbyItem")), &QAction::triggered,
            this, &UtilitiesWindow::showRavelbyLoad);
    // Offices keep their membership in spreadsheets too.
    connect(addItem(QStringLiteral("Load Support Data from CSV"), QStringLiteral("csvItem")), &QAction::triggered, this,
            &UtilitiesWindow::showCsvImport);
    connect(addItem(QStringLiteral("View HWK Encrypted Files"), QStringLiteral("fileViewerItem")), &QAction::triggered,
            this, &UtilitiesWindow::showFileViewer);

    // Signal-to-signal connections: a change of support data from either import panel goes out
    // through this window's supportDataChanged, and every Exit button lands on the picture.
    connect(m_supportData, &SupportDataPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_supportData, &SupportDataPanel::supportDataChanged, this, &UtilitiesWindow::supportDataChanged);
    connect(m_csvImport, &CsvImportPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_csvImport, &CsvImportPanel::supportDataChanged, this, &UtilitiesWindow::supportDataChanged);
    connect(m_tableViewer, &TableViewerPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_fileViewer, &FileViewerPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_deployment, &DeploymentPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_factory, &FactoryPanel::exitRequested, this, &UtilitiesWindow::showPicture);
}

// One panel serves both support sources; open() sets its source before it is shown, so a switch
// between the two menu items re-prepares it each time.
void UtilitiesWindow::showKestrowLoad()
{
    m_supportData->open(SupportSource::Kestrow);
    showPanel(m_supportData);
}

void UtilitiesWindow::showRavelbyLoad()
{
    m_supportData->open(SupportSource::Ravelby);
    showPanel(m_supportData);
}

void UtilitiesWindow::showCsvImport()
{
    m_csvImport->open();
    showPanel(m_csvImport);
}

void UtilitiesWindow::showTableViewer()
{
    m_tableViewer->open();
    showPanel(m_tableViewer);
}

void UtilitiesWindow::showFileViewer()
{
    m_fileViewer->open();
    showPanel(m_fileViewer);
}

void UtilitiesWindow::showDeployment()
{
    m_deployment->open();
    showPanel(m_deployment);
}

// Here the panel is shown before it is opened, unlike the others; when open() fails the window
// falls back to the picture.
void UtilitiesWindow::showFactory()
{
    showPanel(m_factory);
    if (!m_factory->open())
        showPicture();
}

// The action belongs to the menu bar, so findChild on the window can still reach it by name.
QAction* UtilitiesWindow::addItem(const QString& text, const QString& name)
{
    QAction* action = menuBar()->addAction(text);
    action->setObjectName(name);
    return action;
}

} // namespace utilities
