#pragma once

#include "utilities/deployment.h"
#include "utilities/staffpassword.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace core {
class Program;
}

namespace utilities {

// The maker's publishing steps for a state's upgrade, one enabled after the other; behind the
// staff password.
class DeploymentPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DeploymentPanel(core::Program& program, QWidget* parent = nullptr);

    void open();
    DeploymentFolders folders() const;
    void setFolders(const DeploymentFolders& folders);

    // The steps, 1 to 5, as their buttons run them; true when the step succeeded.
    bool checkUpgradeFiles();
    bool copyProgram();
    bool editGreeting();
    bool openArchive();
    bool copyUpgrade();

signals:
    void exitRequested();

private:
    void passwordLeft(const QString& text);
    // Enables step `n` (1 to 5, 6 for "Finished!") and disables the ones after it.
    void enableStep(int n);
    bool copyInto(const QString& file, const QString& folder);
    bool openWithDesktop(const QString& file);

    core::Program& m_program;
    StaffPasswordTries m_tries;
    QLineEdit* m_password;
    QLineEdit* m_master;
    QLineEdit* m_state;
    QLineEdit* m_programFile;
    QLineEdit* m_web;
    QList<QPushButton*> m_steps; // 1 to 5, then "Finished!"
};

} // namespace utilities
