/*
 * Walks through publishing an upgrade as six step buttons that are unlocked in turn. enableStep(n)
 * enables the first n buttons. An accepted password unlocks the first step, and each step that
 * succeeds unlocks the next, so the steps run in order and a failed step leaves the later ones
 * disabled. Earlier steps stay enabled and can be repeated. The folder fields are read afresh by
 * folders() on every step, so edits between steps take effect. m_tries counts password attempts; a
 * lockout clears the field, disables every step and asks to leave.
 */
#include "utilities/ui/deploymentpanel.h"

#include "core/edition.h"
#include "core/program.h"
#include "core/ui/entryfields.h"
#include "core/ui/panelparts.h"
#include "platform/busycursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shellopen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace utilities {

using platform::Dialogs;

DeploymentPanel::DeploymentPanel(core::Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    auto* layout = new QVBoxLayout(this);
    QLabel* warning = core::PanelHeading(
        QStringLiteral("This section is for Halvick Works programming staff only!  Everyone else: please click \"Exit Now!\""),
        this);
    warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    warning->setWordWrap(true);
    layout->addWidget(warning);
    auto* edition = new QLabel(QStringLiteral("State: ") + core::Edition::stateName() + QStringLiteral("   Code: ") +
                                   core::Edition::stateCode() + QStringLiteral("   Version: ") + core::Edition::version(),
                               this);
    edition->setObjectName(QStringLiteral("edition"));
    layout->addWidget(edition);

    auto* form = new QFormLayout;
    // Creates a named line edit, adds it to the form with its label and returns it.
    auto field = [&](const QString& label, const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        form->addRow(label, e);
        return e;
    };
    m_password = field(QStringLiteral("Password..."), QStringLiteral("staffPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaximumWidth(200);
    m_master = field(QStringLiteral("Master upgrade folder"), QStringLiteral("masterFolder"));
    m_state = field(QStringLiteral("State upgrade folder"), QStringLiteral("stateFolder"));
    m_programFile = field(QStringLiteral("Compiled program"), QStringLiteral("programFile"));
    m_web = field(QStringLiteral("Web page folder"), QStringLiteral("webFolder"));
    layout->addLayout(form);

    // Button i of this list is step i + 1; the connections below rely on these positions.
    const std::pair<const char*, const char*> steps[] = {
        {"Check for all needed Marvolen upgrade files present.", "checkFiles"},
        {"Copy compiled Marvolen.exe to state upgrades folder.", "copyProgram"},
        {"Edit state upgrade.txt greeting message.", "editGreeting"},
        {"Launch Winzip 7.0 passing state .zip file.", "launchArchiver"},
        {"Copy State upgrade.exe to webpage folder.", "copyUpgrade"},
        {"Finished!", "finished"}};
    for (const auto& [text, name] : steps) {
        QPushButton* b = core::NamedButton(QString::fromLatin1(text), QString::fromLatin1(name), this);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
        m_steps << b;
        layout->addWidget(b);
    }
    QPushButton* exitNow = core::NamedButton(QStringLiteral("Exit Now!"), QStringLiteral("exitNow"), this);
    layout->addWidget(exitNow, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // For example, when step 1 succeeds, enableStep(2) enables buttons 0 and 1.
    connect(m_steps.at(0), &QPushButton::clicked, this, [this] {
        if (checkUpgradeFiles())
            enableStep(2);
    });
    connect(m_steps.at(1), &QPushButton::clicked, this, [this] {
        if (copyProgram())
            enableStep(3);
    });
    connect(m_steps.at(2), &QPushButton::clicked, this, [this] {
        if (editGreeting())
            enableStep(4);
    });
    connect(m_steps.at(3), &QPushButton::clicked, this, [this] {
        if (openArchive())
            enableStep(5);
    });
    connect(m_steps.at(4), &QPushButton::clicked, this, [this] {
        if (copyUpgrade())
            enableStep(6);
    });
    connect(m_steps.at(5), &QPushButton::clicked, this, &DeploymentPanel::exitRequested);
    connect(exitNow, &QPushButton::clicked, this, &DeploymentPanel::exitRequested);
    // The first function returns an empty text for any input, and the second passes the field's
    // text to passwordLeft; pressing Enter is connected to the same handler.
    core::LeaveCheck::attach(
        m_password, [](const QString&) { return QString(); }, [this](const QString& text) { passwordLeft(text); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { passwordLeft(m_password->text()); });
    // Every step stays locked until the password is accepted.
    setFolders(DeploymentFolders::defaults(program.paths()));
    enableStep(0);
}

void DeploymentPanel::open()
{
    m_password->clear();
    // The try count and the steps are reset, so each opening needs the password again.
    m_tries.reset();
    enableStep(0);
}

DeploymentFolders DeploymentPanel::folders() const
{
    // Trimming keeps stray spaces around a typed or pasted path out of the file operations.
    return {m_master->text().trimmed(), m_state->text().trimmed(), m_programFile->text().trimmed(),
            m_web->text().trimmed()};
}

void DeploymentPanel::setFolders(const DeploymentFolders& folders)
{
    m_master->setText(folders.master);
    m_state->setText(folders.stateUpgrade);
    m_programFile->setText(folders.program);
    m_web->setText(folders.web);
}

void DeploymentPanel::enableStep(int n)
{
    for (int i = 0; i < m_steps.size(); ++i)
        m_steps.at(i)->setEnabled(i + 1 <= n);
}

void DeploymentPanel::passwordLeft(const QString& text)
{
    // Accepted unlocks only the first step. Wrong clears the field for another try. LockedOut also
    // locks every step and asks to leave. Empty changes nothing.
    switch (m_tries.leave(text, platform::Clock::today())) {
    case StaffPasswordTries::Outcome::Accepted:
        enableStep(1);
        break;
    case StaffPasswordTries::Outcome::Wrong:
        m_password->clear();
        break;
    case StaffPasswordTries::Outcome::LockedOut:
        m_password->clear();
        enableStep(0);
        emit exitRequested();
        break;
    case StaffPasswordTries::Outcome::Empty:
        break;
    }
}

bool DeploymentPanel::checkUpgradeFiles()
{
    const DeploymentFolders f = folders();
    bool complete = true;
    // Each upgrade folder's subfolder under the master folder must exist; the first one missing
    // stops the check.
    for (const UpgradeFolder& folder : UpgradeFolders()) {
        const QString master = f.master + QLatin1Char('\\') + folder.subfolder;
        if (!platform::Files::folderExists(master)) {
            // An empty list from a folder that is not there proves nothing.
            Dialogs::error(QStringLiteral("The folder [") + master + QStringLiteral("] does not exist."));
            return false;
        }
        for (const QString& file : MissingUpgradeFiles(f, folder)) {
            complete = false;
            // Each missing file gets its own message. No ends the check at once, while Ok goes on
            // to the next missing file, so every gap can be seen in one pass.
            if (Dialogs::instance().message(Dialogs::Kind::Error, MissingFileMessage(file, folder),
                                            Dialogs::No | Dialogs::Ok) == Dialogs::No)
                return false;
        }
    }
    // A missing file that was passed over still keeps the upgrade from being published.
    return complete;
}

bool DeploymentPanel::copyInto(const QString& file, const QString& folder)
{
    // A missing target folder gets its own message before any copy is tried.
    if (!platform::Files::folderExists(folder)) {
        Dialogs::error(QStringLiteral("The folder [") + folder + QStringLiteral("] does not exist."));
        return false;
    }
    try {
        // The busy cursor lives inside the try block, so it is gone before the error dialog
        // appears.
        platform::BusyCursor busy;
        platform::Files::copy(file, folder);
    } catch (const platform::FileError& e) {
        Dialogs::error(e.message());
        return false;
    }
    return true;
}

bool DeploymentPanel::openWithDesktop(const QString& file)
{
    // Existence is checked first, so a missing file and a file the desktop cannot open give
    // different messages.
    if (!platform::Files::exists(file)) {
        Dialogs::error(QStringLiteral("The file [") + file + QStringLiteral("] does not exist."));
        return false;
    }
    if (!platform::ShellOpen::open(file)) {
        Dialogs::error(QStringLiteral("The file [") + file + QStringLiteral("] could not be opened."));
        return false;
    }
    return true;
}

bool DeploymentPanel::copyProgram()
{
    // Copies the compiled program file named in its field into the state upgrade folder.
    return copyInto(folders().program, folders().stateUpgrade);
}

bool DeploymentPanel::editGreeting()
{
    // The greeting path is derived by DeploymentFolders from the current field text.
    return openWithDesktop(folders().greeting());
}

bool DeploymentPanel::openArchive()
{
    return openWithDesktop(folders().archive());
}

bool DeploymentPanel::copyUpgrade()
{
    // The self-extracting file, derived from the current fields, is copied into the web folder.
    return copyInto(folders().selfExtracting(), folders().web);
}

} // namespace utilities
