/*
 * Routes every message box and file chooser through one replaceable Dialogs object. instance()
 * hands out whatever install() last registered, or else one WidgetDialogs that serves the whole
 * process. WidgetDialogs builds QMessageBox boxes and the drive-letter chooser, translating Button
 * flags to Qt's buttons through one table. ScriptedDialogs records each message and answers from
 * queues, so tests run without any window.
 */
#include "platform/dialogs.h"

#include "platform/drivefiledialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

namespace platform {

namespace {
// The registered replacement is a function-local static, so it is null until install() is first
// called.
Dialogs*& installed()
{
    static Dialogs* current = nullptr;
    return current;
}
} // namespace

Dialogs& Dialogs::instance()
{
    static WidgetDialogs real;
    // The real boxes are built once, on first use; install(nullptr) goes back to them.
    return installed() ? *installed() : real;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed() = dialogs;
}

void Dialogs::refuse(const QString& text)
{
    // The beep goes through instance(), so a scripted double counts it in its beeps.
    instance().beep();
    warning(text);
}

bool Dialogs::confirm(const QString& text)
{
    return instance().message(Kind::Confirmation, text, Ok | No) == Ok;
}

namespace {
struct ButtonMap
{
    Dialogs::Button ours;
    QMessageBox::StandardButton theirs;
};
// One entry per Button flag. makeBox() adds buttons in this order, and message() maps the result
// back through the same table.
const ButtonMap buttonMap[] = {{Dialogs::Ok, QMessageBox::Ok},         {Dialogs::Cancel, QMessageBox::Cancel},
                               {Dialogs::Yes, QMessageBox::Yes},       {Dialogs::No, QMessageBox::No},
                               {Dialogs::Retry, QMessageBox::Retry},   {Dialogs::Abort, QMessageBox::Abort},
                               {Dialogs::Ignore, QMessageBox::Ignore}, {Dialogs::All, QMessageBox::YesToAll}};
} // namespace

std::unique_ptr<QMessageBox> WidgetDialogs::makeBox(Kind kind, const QString& text, Buttons buttons)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title = QStringLiteral("Information");
    switch (kind) {
    case Kind::Error:
        icon = QMessageBox::Critical;
        title = QStringLiteral("Error");
        break;
    case Kind::Warning:
        icon = QMessageBox::Warning;
        title = QStringLiteral("Warning");
        break;
    case Kind::Confirmation:
        icon = QMessageBox::Question;
        title = QStringLiteral("Confirm");
        break;
    case Kind::Information:
        break;
    }
    // Carriage returns become newlines here, which is how callers break lines.
    auto box = std::make_unique<QMessageBox>(icon, title, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                                             QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto& m : buttonMap)
        if (buttons & m.ours)
            box->addButton(m.theirs);
    // A short message would make the box narrower than its title; the title bar's own buttons
    // take room beside it.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The extra 200 pixels leave room for the title-bar buttons. For example, a title 60
        // pixels wide adds a spacer row at least 260 pixels wide that spans every column.
        const int titleWidth = box->fontMetrics().horizontalAdvance(title) + 200;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    return box;
}

Dialogs::Button WidgetDialogs::message(Kind kind, const QString& text, Buttons buttons)
{
    const std::unique_ptr<QMessageBox> box = makeBox(kind, text, buttons);
    const int chosen = box->exec();
    for (const auto& m : buttonMap)
        if (chosen == m.theirs)
            return m.ours;
    // A result that matches no table entry counts as Cancel if offered, else No, else Ok; for
    // example, Retry | Cancel falls back to Cancel.
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

void WidgetDialogs::beep()
{
    QApplication::beep();
}

QString WidgetDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    DriveFileDialog dialog(caption, folder, filter, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? dialog.chosenFile() : QString();
}

QStringList WidgetDialogs::openFileNames(const QString& caption, const QString& folder, const QString& filter)
{
    DriveFileDialog dialog(caption, folder, filter, QApplication::activeWindow());
    dialog.allowSeveral();
    return dialog.exec() == QDialog::Accepted ? dialog.chosenFiles() : QStringList();
}

Dialogs::Button ScriptedDialogs::message(Kind kind, const QString& text, Buttons buttons)
{
    shown.append({kind, text, buttons});
    // Queued answers are used first, one per message, whether or not that button was offered.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    for (Button b : {Ok, Yes, Retry, Cancel, No})
        if (buttons & b)
            return b;
    return Ok;
}

QString ScriptedDialogs::openFileName(const QString&, const QString&, const QString&)
{
    // Queued paths are handed out in order; once they run out the answer is empty, as when the
    // real chooser is rejected.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList all;
    for (const Shown& s : shown)
        all << s.text;
    return all;
}

} // namespace platform
