#include "utilities/ui/utilitieswindow.h"

#include "core/ui/screens.h"
#include "platform/dialogs.h"
#include "utilities/ui/csvimportpanel.h"
#include "utilities/ui/supportdatapanel.h"

#include <QAction>
#include <QMenuBar>

namespace utilities {

UtilitiesWindow::UtilitiesWindow(core::Screens& screens)
    : core::WorkWindow(screens, core::UtilitiesScreen, QStringLiteral("Utilities..."), 6)
{
    setObjectName(QStringLiteral("utilities"));
    m_supportData = new SupportDataPanel(program());
    addPanel(m_supportData, QStringLiteral("supportDataPanel"));
    m_csvImport = new CsvImportPanel(program());
    addPanel(m_csvImport, QStringLiteral("csvImportPanel"));

    addLaterItem(QStringLiteral("Data Table Viewer"), QStringLiteral("tableViewerItem"));
    addLaterItem(QStringLiteral("Web Deployment"), QStringLiteral("deploymentItem"));
    addLaterItem(QStringLiteral("Factory"), QStringLiteral("factoryItem"));
    connect(addItem(QStringLiteral("Load Kestrow! Support Data"), QStringLiteral("kestrowItem")), &QAction::triggered,
            this, &UtilitiesWindow::showKestrowLoad);
    connect(addItem(QStringLiteral("Load Ravelby Support Data"), QStringLiteral("ravelbyItem")), &QAction::triggered,
            this, &UtilitiesWindow::showRavelbyLoad);
    // Offices keep their membership in spreadsheets too.
    connect(addItem(QStringLiteral("Load Support Data from CSV"), QStringLiteral("csvItem")), &QAction::triggered, this,
            &UtilitiesWindow::showCsvImport);
    addLaterItem(QStringLiteral("View HWK Encrypted Files"), QStringLiteral("fileViewerItem"));

    connect(m_supportData, &SupportDataPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_supportData, &SupportDataPanel::supportDataChanged, this, &UtilitiesWindow::supportDataChanged);
    connect(m_csvImport, &CsvImportPanel::exitRequested, this, &UtilitiesWindow::showPicture);
    connect(m_csvImport, &CsvImportPanel::supportDataChanged, this, &UtilitiesWindow::supportDataChanged);
}

QString UtilitiesWindow::laterScreenMessage(const QString& screen)
{
    return QStringLiteral("The ") + screen + QStringLiteral(" screen comes in a later version of this build.");
}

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

QAction* UtilitiesWindow::addItem(const QString& text, const QString& name)
{
    QAction* action = menuBar()->addAction(text);
    action->setObjectName(name);
    return action;
}

QAction* UtilitiesWindow::addLaterItem(const QString& text, const QString& name)
{
    QAction* action = addItem(text, name);
    connect(action, &QAction::triggered, this, [text] { platform::Dialogs::information(laterScreenMessage(text)); });
    return action;
}

} // namespace utilities
