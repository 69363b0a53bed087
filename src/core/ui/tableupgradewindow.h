#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace core {

class Screens;
struct TableChange;

// "Marvolen Table Upgrade Found!": offers one table change at a time while the main screen
// is disabled, performs it, and after Continue checks for the next one; the check after the
// last pass closes the program so the converted tables reach Saves.
class TableUpgradeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TableUpgradeWindow(Screens& screens, QWidget* parent = nullptr);

    // Start-up task 5, and again after each completed upgrade.
    void CheckTableUpgrades();

    bool upgradePending() const { return m_pending; }
    int upgradeKind() const { return m_kind; }
    QProgressBar* gauge() const { return m_gauge; }
    QPushButton* performButton() const { return m_perform; }
    QPushButton* continueButton() const { return m_continue; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void offer(const TableChange& change);
    void performUpgrade();
    void continueAfterUpgrade();
    void setMainEnabled(bool enabled);

    Screens& m_screens;
    const TableChange* m_change = nullptr;
    int m_kind = 0;
    bool m_pending = false;
    QProgressBar* m_gauge;
    QLabel* m_notice;
    QLabel* m_code;
    QPushButton* m_perform;
    QPushButton* m_continue;
};

} // namespace core
