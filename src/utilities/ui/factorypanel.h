#pragma once

#include "utilities/factory.h"
#include "utilities/staffpassword.h"

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace core {
class Program;
}

namespace utilities {

// The staff's destructive maintenance tasks, behind the staff password.
class FactoryPanel : public QWidget
{
    Q_OBJECT
public:
    // `exitProgram` runs the program's exit sequence.
    FactoryPanel(core::Program& program, std::function<void()> exitProgram, QWidget* parent = nullptr);

    // The warning first: OK leaves (false), Cancel offers the password field (true).
    bool open();

signals:
    void exitRequested();

private:
    void passwordLeft(const QString& text);
    void taskChosen(int task);
    void process();
    FactoryTask chosenTask() const;

    core::Program& m_program;
    std::function<void()> m_exitProgram;
    StaffPasswordTries m_tries;
    QLabel* m_passwordLabel;
    QLineEdit* m_password;
    QLabel* m_current;
    QGroupBox* m_tasks;
    QButtonGroup* m_taskGroup;
    QList<QRadioButton*> m_taskButtons;
    QListWidget* m_classes;
    QPushButton* m_process;
    bool m_numbered = false;
};

} // namespace utilities
