#pragma once

#include "core/ui/workwindow.h"

class QAction;
class QMenu;

namespace utilities {

class CsvImportPanel;
class DeploymentPanel;
class FactoryPanel;
class FileViewerPanel;
class SupportDataPanel;
class TableViewerPanel;

// The utilities window: support data import, the table viewer and the maintenance tools.
class UtilitiesWindow : public core::WorkWindow
{
    Q_OBJECT
public:
    explicit UtilitiesWindow(core::Screens& screens);

    SupportDataPanel* supportDataPanel() const { return m_supportData; }
    CsvImportPanel* csvImportPanel() const { return m_csvImport; }
    TableViewerPanel* tableViewerPanel() const { return m_tableViewer; }
    FileViewerPanel* fileViewerPanel() const { return m_fileViewer; }
    DeploymentPanel* deploymentPanel() const { return m_deployment; }
    FactoryPanel* factoryPanel() const { return m_factory; }

    // The menu items' actions, also for the screenshot tour.
    void showKestrowLoad();
    void showRavelbyLoad();
    void showCsvImport();
    void showTableViewer();
    void showFileViewer();
    void showDeployment();
    void showFactory();

signals:
    // A load or a clear changed the support tables (the program's flag is already set anew).
    void supportDataChanged();

private:
    QAction* addItem(const QString& text, const QString& name);

    SupportDataPanel* m_supportData;
    CsvImportPanel* m_csvImport;
    TableViewerPanel* m_tableViewer;
    FileViewerPanel* m_fileViewer;
    DeploymentPanel* m_deployment;
    FactoryPanel* m_factory;
};

} // namespace utilities
