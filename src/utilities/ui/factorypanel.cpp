/*
 * Builds the staff maintenance screen and runs its destructive tasks. open() shows a warning
 * first, and only Cancel reveals the password field. An accepted password from StaffPasswordTries
 * reveals the task group. Choosing a radio button decides whether Process is enabled; the
 * class-score removal task also fills the class list from the current contest and waits for a row.
 * process() asks for confirmation, runs the task on the program's data under a busy cursor and
 * reports in the Current Process label, except the install-level clear, which ends with the exit
 * callback.
 */
#include "utilities/ui/factorypanel.h"

#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "judging/identifiers.h"
#include "platform/busycursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace utilities {

using platform::Dialogs;

FactoryPanel::FactoryPanel(core::Program& program, std::function<void()> exitProgram, QWidget* parent)
    : QWidget(parent), m_program(program), m_exitProgram(std::move(exitProgram))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(core::PanelHeading(QStringLiteral("Factory..."), this));
    auto* passwordRow = new QHBoxLayout;
    m_passwordLabel = new QLabel(QStringLiteral("Password..."), this);
    passwordRow->addWidget(m_passwordLabel);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("staffPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaximumWidth(200);
    passwordRow->addWidget(m_password);
    passwordRow->addStretch(1);
    layout->addLayout(passwordRow);

    m_tasks = new QGroupBox(QStringLiteral("Execute Task..."), this);
    m_tasks->setObjectName(QStringLiteral("tasks"));
    auto* taskLayout = new QVBoxLayout(m_tasks);
    m_taskGroup = new QButtonGroup(this);
    // The radio buttons get ids 1 to FactoryTaskCount in the group, matching the FactoryTask
    // values, so a checked id converts straight to a task.
    for (int t = 1; t <= FactoryTaskCount; ++t) {
        auto* radio = new QRadioButton(FactoryTaskCaption(FactoryTask(t)), m_tasks);
        radio->setObjectName(QStringLiteral("task") + QString::number(t));
        m_taskGroup->addButton(radio, t);
        m_taskButtons << radio;
        taskLayout->addWidget(radio);
    }
    m_classes = new QListWidget(m_tasks);
    m_classes->setObjectName(QStringLiteral("classes"));
    m_classes->setFont(core::ColumnListFont());
    taskLayout->addWidget(m_classes, 1);
    m_process = core::NamedButton(QStringLiteral("Process"), QStringLiteral("process"), m_tasks);
    taskLayout->addWidget(m_process, 0, Qt::AlignLeft);
    layout->addWidget(m_tasks, 1);

    auto* currentRow = new QHBoxLayout;
    currentRow->addWidget(new QLabel(QStringLiteral("Current Process..."), this));
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("currentProcess"));
    currentRow->addWidget(m_current, 1);
    layout->addLayout(currentRow);

    auto* buttons = new QHBoxLayout;
    QPushButton* exit = core::NamedButton(QStringLiteral("Exit"), QStringLiteral("exit"), this);
    QPushButton* exitProgramButton = core::NamedButton(QStringLiteral("Exit Program"), QStringLiteral("exitProgram"), this);
    buttons->addWidget(exit);
    buttons->addWidget(exitProgramButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Leaving the password field and pressing Return both hand its text to passwordLeft; the first
    // callback given to LeaveCheck returns an empty string for any text.
    core::LeaveCheck::attach(
        m_password, [](const QString&) { return QString(); }, [this](const QString& text) { passwordLeft(text); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { passwordLeft(m_password->text()); });
    connect(m_taskGroup, &QButtonGroup::idClicked, this, &FactoryPanel::taskChosen);
    connect(m_classes, &QListWidget::currentRowChanged, this, [this](int row) {
        // A cleared list reports row -1, which disables Process again; for the other tasks the
        // list's row leaves Process as taskChosen set it.
        if (chosenTask() == FactoryTask::RemoveClassScores)
            m_process->setEnabled(row >= 0);
    });
    connect(m_process, &QPushButton::clicked, this, &FactoryPanel::process);
    connect(exit, &QPushButton::clicked, this, &FactoryPanel::exitRequested);
    connect(exitProgramButton, &QPushButton::clicked, this, [this] {
        if (m_exitProgram)
            m_exitProgram();
    });
    // Tasks and password stay hidden until open() has been answered with Cancel.
    m_tasks->hide();
    m_passwordLabel->hide();
    m_password->hide();
}

bool FactoryPanel::open()
{
    // Each opening starts from a hidden, emptied screen with the password tries counted afresh.
    m_tasks->hide();
    m_classes->clear();
    m_current->clear();
    m_password->clear();
    m_tries.reset();
    // Ok means the user follows the warning and leaves, so the caller gets false and the password
    // field stays hidden.
    if (Dialogs::instance().message(Dialogs::Kind::Error,
                                    QStringLiteral("This screen is for the system programmers use only!\r\rPlease exit now."),
                                    Dialogs::Ok | Dialogs::Cancel) == Dialogs::Ok)
        return false;
    m_passwordLabel->show();
    m_password->show();
    m_password->setFocus();
    return true;
}

void FactoryPanel::passwordLeft(const QString& text)
{
    switch (m_tries.leave(text, platform::Clock::today())) {
    case StaffPasswordTries::Outcome::Accepted:
        // The numbering prefix is added only once, guarded by m_numbered; a second acceptance
        // would otherwise stack another, e.g. "1)   1)   " before the first caption.
        if (!m_numbered) {
            for (int t = 0; t < m_taskButtons.size(); ++t)
                m_taskButtons.at(t)->setText(QString::number(t + 1) + QStringLiteral(")   ") + m_taskButtons.at(t)->text());
            m_numbered = true;
        }
        // Every acceptance shows the tasks with none chosen, an empty class list and Process
        // disabled, so a task has to be picked again.
        core::UncheckAll(m_taskGroup);
        m_classes->clear();
        m_process->setEnabled(false);
        m_tasks->show();
        break;
    case StaffPasswordTries::Outcome::Wrong:
        m_password->clear();
        break;
    // A lockout hides the tasks and asks the owner to leave the screen.
    case StaffPasswordTries::Outcome::LockedOut:
        m_password->clear();
        m_tasks->hide();
        emit exitRequested();
        break;
    case StaffPasswordTries::Outcome::Empty:
        break;
    }
}

FactoryTask FactoryPanel::chosenTask() const
{
    // With no button checked, checkedId is -1 and this yields task 1; process() checks checkedId
    // itself before relying on this.
    return FactoryTask(qMax(1, m_taskGroup->checkedId()));
}

void FactoryPanel::taskChosen(int task)
{
    m_classes->clear();
    m_process->setEnabled(false);
    // Every task but class-score removal can run at once; removal needs a class row, which enables
    // Process through the list's row signal.
    if (FactoryTask(task) != FactoryTask::RemoveClassScores) {
        m_process->setEnabled(true);
        return;
    }
    // Without a current contest there are no classes to offer, so the choice is undone and Process
    // stays disabled.
    if (m_program.currentContestKey.isEmpty()) {
        Dialogs::warning(QStringLiteral("You must first select a contest to use this option."));
        core::UncheckAll(m_taskGroup);
        return;
    }
    m_classes->addItems(ContestClassLines(m_program.data(), m_program.currentContestKey));
}

void FactoryPanel::process()
{
    if (m_taskGroup->checkedId() < 1)
        return;
    const FactoryTask task = chosenTask();
    QString classKey;
    if (task == FactoryTask::RemoveClassScores) {
        if (!m_classes->currentItem())
            return;
        // The class key is the first judging::ClassKeyLength characters of the chosen list line.
        classKey = m_classes->currentItem()->text().left(judging::ClassKeyLength);
    }
    // Nothing is changed unless the task's own confirmation is accepted.
    if (!Dialogs::confirm(FactoryConfirmation(task)))
        return;
    core::DataMaster& data = m_program.data();
    switch (task) {
    case FactoryTask::RemoveClassScores: {
        int removed = 0;
        {
            // The busy cursor lives only for the removal, so it is gone before the result is
            // shown.
            platform::BusyCursor busy;
            removed = RemoveClassScores(data, classKey);
        }
        m_current->setText(QString::number(removed) + QStringLiteral(" scores removed for class ") + classKey);
        break;
    }
    case FactoryTask::InstallLevelClear:
        // The status is set before the clear because the screen is not updated afterwards: the
        // information box and the exit callback follow, and the method returns.
        m_current->setText(QStringLiteral("Clearing all data files..."));
        {
            platform::BusyCursor busy;
            ClearInstallLevel(data);
        }
        Dialogs::information(QStringLiteral("Marvolen will now close."));
        if (m_exitProgram)
            m_exitProgram();
        return;
    case FactoryTask::RemoveJudgingData:
        {
            platform::BusyCursor busy;
            RemoveAllRecords(data, JudgingDataTables());
        }
        // The chosen contest is gone with the others.
        m_program.currentContestKey.clear();
        m_current->setText(QStringLiteral("All judging contest data removed."));
        break;
    case FactoryTask::RemoveShootingData:
        {
            platform::BusyCursor busy;
            RemoveAllRecords(data, ShootingDataTables());
        }
        m_current->setText(QStringLiteral("All shooting sports match data removed."));
        break;
    }
}

} // namespace utilities
