#pragma once

#include "core/ui/workwindow.h"

class QAction;
class QMenu;

namespace utilities {

class CsvImportPanel;
class SupportDataPanel;

// The utilities window: support data import, the table viewer and the maintenance tools.
class UtilitiesWindow : public core::WorkWindow
{
    Q_OBJECT
public:
    explicit UtilitiesWindow(core::Screens& screens);

    SupportDataPanel* supportDataPanel() const { return m_supportData; }
    CsvImportPanel* csvImportPanel() const { return m_csvImport; }

    // The menu items' actions, also for the screenshot tour.
    void showKestrowLoad();
    void showRavelbyLoad();
    void showCsvImport();

    // The message a menu item of a screen not built yet shows.
    static QString laterScreenMessage(const QString& screen);

signals:
    // A load or a clear changed the support tables (the program's flag is already set anew).
    void supportDataChanged();

private:
    QAction* addItem(const QString& text, const QString& name);
    QAction* addLaterItem(const QString& text, const QString& name);

    SupportDataPanel* m_supportData;
    CsvImportPanel* m_csvImport;
};

} // namespace utilities
