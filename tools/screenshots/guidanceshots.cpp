// What the program tells a newcomer, for the screenshot tour: a grey judging menu item with the
// tip naming what it needs, and the message that says where a PDF went when no viewer opened.
#include "core/ui/screens.h"
#include "judging/ui/judgingwindow.h"
#include "output/outputdestination.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QCoreApplication>
#include <QLabel>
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
}
