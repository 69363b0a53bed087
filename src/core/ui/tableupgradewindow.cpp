/*
 * Builds the upgrade window and takes one table change at a time through offer, perform and
 * continue. CheckTableUpgrades asks for the next change. A found change is offered with the main
 * window disabled. Perform runs it while a progress callback feeds the gauge. Continue re-enables
 * the main window, shows the main screen and checks again. A failed upgrade ends the run through
 * Exit, as does a check that finds upgrades finished. While m_pending is set, the close button is
 * refused.
 */
#include "core/ui/tableupgradewindow.h"

#include "core/program.h"
#include "core/tableupgrade.h"
#include "core/ui/screens.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/keyedtable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

using platform::Dialogs;

TableUpgradeWindow::TableUpgradeWindow(Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Window), m_screens(screens)
{
    setObjectName(QStringLiteral("tableUpgrade"));
    setWindowTitle(QStringLiteral("Marvolen Table Upgrade Found!"));
    auto* layout = new QVBoxLayout(this);

    auto* progress = new QGroupBox(QStringLiteral("Table Upgrade Progress..."), this);
    auto* progressLayout = new QVBoxLayout(progress);
    m_gauge = new QProgressBar(progress);
    m_gauge->setObjectName(QStringLiteral("upgradeGauge"));
    // This range holds only until an upgrade reports its own maximum through the progress
    // callback.
    m_gauge->setRange(0, 35);
    m_gauge->setValue(0);
    progressLayout->addWidget(m_gauge);
    auto* note = new QLabel(QStringLiteral("Note:  It is imperative that this process be allowed to run to completion!  "
                                           "DO NOT interrupt this process."),
                            progress);
    note->setWordWrap(true);
    progressLayout->addWidget(note);
    progressLayout->addWidget(new QLabel(QStringLiteral("NOTE: Pauses in the progress display are normal"), progress));
    layout->addWidget(progress);

    auto* information = new QGroupBox(QStringLiteral("Table Change Information..."), this);
    auto* informationLayout = new QVBoxLayout(information);
    m_notice = new QLabel(information);
    m_notice->setObjectName(QStringLiteral("upgradeNotice"));
    m_notice->setWordWrap(true);
    informationLayout->addWidget(m_notice);
    layout->addWidget(information);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("Table Change Code:"), this));
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("upgradeCode"));
    QFont bold = m_code->font();
    bold.setBold(true);
    m_code->setFont(bold);
    codeRow->addWidget(m_code);
    codeRow->addStretch();
    layout->addLayout(codeRow);

    auto* buttons = new QHBoxLayout;
    m_perform = new QPushButton(QStringLiteral("Perform Table Upgrade Now"), this);
    m_perform->setObjectName(QStringLiteral("performUpgrade"));
    m_continue = new QPushButton(QStringLiteral("Table Upgrade Complete! Continue"), this);
    m_continue->setObjectName(QStringLiteral("continueUpgrade"));
    // Continue stays off until an upgrade succeeds, so the next check cannot start early.
    m_continue->setEnabled(false);
    buttons->addWidget(m_perform);
    buttons->addWidget(m_continue);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(m_perform, &QPushButton::clicked, this, &TableUpgradeWindow::performUpgrade);
    connect(m_continue, &QPushButton::clicked, this, &TableUpgradeWindow::continueAfterUpgrade);
    resize(560, 360);
}

void TableUpgradeWindow::setMainEnabled(bool enabled)
{
    // A main window that was never made is skipped.
    if (QWidget* main = m_screens.window(MainScreen))
        main->setEnabled(enabled);
}

void TableUpgradeWindow::CheckTableUpgrades()
{
    Program& program = m_screens.program();
    const TableChange* change = nullptr;
    try {
        // The busy cursor ends with the try block, so any error message shows with the normal
        // cursor.
        platform::BusyCursor busy;
        change = core::CheckTableUpgrades(program);
    } catch (const platform::StorageError& e) {
        Dialogs::error(e.message());
        return;
    }
    if (change) {
        offer(*change);
        return;
    }
    // With no change found and upgrades not finished, nothing happens and the windows stay as they
    // are.
    if (UpgradesFinished(program)) {
        Dialogs::beepOnce();
        Dialogs::information(UpgradesFinishedMessage());
        m_screens.Exit();
    }
}

void TableUpgradeWindow::offer(const TableChange& change)
{
    // Only the address of the change is kept; its kind is copied for upgradeKind.
    m_change = &change;
    m_kind = change.kind;
    m_pending = true;
    m_code->setText(change.code);
    m_notice->setText(UpgradeNotice(change));
    // The range and value are reset so a second offer does not show the end of the previous run.
    m_gauge->setRange(0, 35);
    m_gauge->setValue(0);
    m_perform->setEnabled(true);
    m_continue->setEnabled(false);
    // The main window stays disabled until continueAfterUpgrade; a failed upgrade goes to Exit
    // without re-enabling it.
    setMainEnabled(false);
    show();
    raise();
    activateWindow();
    Dialogs::beepOnce();
}

void TableUpgradeWindow::performUpgrade()
{
    if (!m_pending || !m_change)
        return;
    // Perform is turned off first, so a click held back while the work runs finds it disabled.
    // After a success it stays off.
    m_perform->setEnabled(false);
    Program& program = m_screens.program();
    bool done = false;
    try {
        platform::BusyCursor busy;
        // Each step sets the range and then the value: (12, 70) shows 12 of 70. processEvents
        // repaints the gauge but holds user input back, so no button or close acts mid-upgrade.
        done = UpgradeTable(program.data(), program.paths(), *m_change, [this](int value, int maximum) {
            m_gauge->setRange(0, maximum);
            m_gauge->setValue(value);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const platform::StorageError& e) {
        Dialogs::error(e.message());
    } catch (const platform::FileError& e) {
        Dialogs::error(e.message());
    }
    // done is still false here when either error was caught, or when UpgradeTable itself returned
    // false.
    if (!done) {
        // The old table file is as it was and its marker missing: the next start offers the
        // change again.
        m_pending = false;
        // m_pending is cleared first, so the window no longer refuses to close.
        m_screens.Exit();
        return;
    }
    Dialogs::beepOnce();
    m_continue->setEnabled(true);
}

void TableUpgradeWindow::continueAfterUpgrade()
{
    // The flag is recorded on the program before the next check runs.
    m_screens.program().upgradeDone = true;
    m_pending = false;
    m_continue->setEnabled(false);
    hide();
    setMainEnabled(true);
    m_screens.ShowScreen({MainScreen});
    // The check either offers the next change, which shows this window again, or finds upgrades
    // finished and exits.
    CheckTableUpgrades();
}

void TableUpgradeWindow::closeEvent(QCloseEvent* event)
{
    // The upgrade must run to its end; the window goes with its buttons only.
    if (m_pending && !m_screens.program().closing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace core
