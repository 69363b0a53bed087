/*
 * Pulls the "Getting started" section out of the README built into the resources and shows it as
 * Markdown in a window of its own, reached from a Help menu item. The text is read and cut anew
 * each time the window opens.
 */
#include "core/ui/gettingstarted.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace core {

QString GettingStartedText()
{
    QFile readme(QStringLiteral(":/guide/README.md"));
    // An unreadable resource gives empty text, and the window then opens blank.
    if (!readme.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(readme.readAll());
    const QString heading = QStringLiteral("## Getting started");
    const qsizetype start = text.indexOf(heading);
    if (start < 0)
        return QString();
    // The search starts past the heading so the heading cannot end its own section, and "\n## "
    // does not match a "### " subheading, which stays in the section.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + heading.size());
    // With start 100 and end 400, 300 characters are taken; with no later heading, end is -1 and
    // the rest of the text is kept.
    return text.mid(start, end < 0 ? -1 : end - start).trimmed();
}

QDialog* ShowGettingStarted(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("gettingStarted"));
    // Each F1 makes a new window, and closing it frees the window, so the returned pointer must
    // not be kept past the close.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Getting Started"));
    auto* guide = new QTextBrowser(dialog);
    guide->setObjectName(QStringLiteral("guide"));
    guide->setMarkdown(GettingStartedText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(guide);
    layout->addWidget(buttons);
    dialog->resize(720, 640);
    dialog->show();
    return dialog;
}

QMenu* AddHelpMenu(QMenuBar* bar, QWidget* window)
{
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->menuAction()->setObjectName(QStringLiteral("helpItem"));
    QAction* guide = help->addAction(QStringLiteral("&Getting Started"), window, [window] { ShowGettingStarted(window); });
    guide->setObjectName(QStringLiteral("gettingStartedItem"));
    guide->setShortcut(QKeySequence::HelpContents);
    return help;
}

} // namespace core
