// What the program tells a newcomer, for the screenshot tour: a grey judging menu item with the
// tip naming what it needs, the message that says where a PDF went when no viewer opened, the
// status line after a save, the file chooser on a drive path and the getting-started guide.
#include "core/program.h"
#include "core/ui/gettingstarted.h"
#include "core/ui/screens.h"
#include "judging/ui/judgingwindow.h"
#include "output/outputdestination.h"
#include "platform/dialogs.h"
#include "platform/drivefiledialog.h"
#include "platform/printer.h"
#include "shooting/ui/eventspanel.h"
#include "shooting/ui/shootingwindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextStream>
#include <QToolTip>

namespace {
void saveImage(QWidget* w, const QString& dir, const QString& name, QTextStream& out)
{
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(file);
    out << file << '\n';
}
} // namespace

void saveGuidanceShots(core::Screens& screens, const QString& dir, QTextStream& out)
{
    if (auto* judging = qobject_cast<judging::JudgingWindow*>(screens.window(core::JudgingScreen))) {
        // The demo contest as if it had teams but no classes yet: "Awards" and what follows are grey.
        const judging::SelectedContest kept = judging->contest();
        judging->contest().presence.classes = false;
        judging->contestChanged();
        screens.ShowScreen({core::JudgingScreen});
        judging->showPicture();
        QAction* awards = judging->findChild<QAction*>(QStringLiteral("awardsItem"));
        // A tool tip is a window of its own; a label in its colours stands where it would show.
        auto* tip = new QLabel(awards->toolTip(), judging);
        tip->setPalette(QToolTip::palette());
        tip->setAutoFillBackground(true);
        tip->setFrameShape(QFrame::Box);
        tip->setMargin(3);
        tip->adjustSize();
        const QRect item = judging->menuBar()->actionGeometry(awards);
        tip->move(judging->menuBar()->mapTo(judging, item.bottomLeft()) + QPoint(8, 18));
        tip->show();
        judging->statusBar()->showMessage(awards->statusTip());
        QCoreApplication::processEvents();
        saveImage(judging, dir, QStringLiteral("judging-greyMenuTip"), out);
        delete tip;
        judging->statusBar()->clearMessage();
        judging->contest() = kept;
        judging->contestChanged();
    }

    const std::unique_ptr<QMessageBox> box =
        platform::WidgetDialogs::makeBox(platform::Dialogs::Kind::Information,
                                         output::PdfWrittenMessage(platform::Printer::builtInPdfFile()),
                                         platform::Dialogs::Yes | platform::Dialogs::No);
    box->show();
    QCoreApplication::processEvents();
    saveImage(box.get(), dir, QStringLiteral("output-pdfWrittenMessage"), out);

    // A saved event, as the events screen reports it in the status bar.
    if (auto* shooting = qobject_cast<shooting::ShootingWindow*>(screens.window(core::ShootingScreen))) {
        screens.ShowScreen({core::ShootingScreen});
        shooting->showPanel(shooting->eventsPanel());
        auto* list = shooting->eventsPanel()->findChild<QListWidget*>(QStringLiteral("eventList"));
        for (int i = 0; list && i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QStringLiteral("01"))) {
                list->setCurrentRow(i);
                emit list->itemClicked(list->item(i));
            }
        // A change opens Save; the maximum is typed again as it stands.
        if (auto* maximum = shooting->eventsPanel()->findChild<QLineEdit*>(QStringLiteral("maxTotal"))) {
            const QString kept = maximum->text();
            maximum->clear();
            maximum->setText(kept);
        }
        if (auto* save = shooting->eventsPanel()->findChild<QAbstractButton*>(QStringLiteral("saveEvent")))
            save->click();
        QCoreApplication::processEvents();
        saveImage(shooting, dir, QStringLiteral("shooting-savedStatusLine"), out);
    }

    // The file chooser of the CSV import in the dataxfer folder, a drive-letter path typed.
    platform::DriveFileDialog chooser(QStringLiteral("Choose CSV File..."),
                                      screens.program().paths().root() + QStringLiteral("\\dataxfer"),
                                      QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    chooser.findChild<QLineEdit*>(QStringLiteral("fileName"))
        ->setText(screens.program().paths().root() + QStringLiteral("\\dataxfer\\members.csv"));
    chooser.show();
    // The folder is listed by a thread of its own.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000 && chooser.findChild<QAbstractItemView*>(QStringLiteral("files"))->model()->rowCount(
                                          chooser.findChild<QAbstractItemView*>(QStringLiteral("files"))->rootIndex()) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    saveImage(&chooser, dir, QStringLiteral("utilities-csvFileChooser"), out);

    // Help > Getting Started of the judging window.
    if (QWidget* judging = screens.window(core::JudgingScreen)) {
        QDialog* guide = core::ShowGettingStarted(judging);
        QCoreApplication::processEvents();
        saveImage(guide, dir, QStringLiteral("judging-gettingStarted"), out);
        guide->close();
    }
}
