/*
 * Builds a main window whose central area is a scroll area holding a stack of panels, with the
 * background picture's label as page 0. The constructor reroutes the Goto menu's exit action so
 * that the shown panel is left before the run ends, keeps Help last through an event filter on the
 * menu bar, and sizes the window to its screen. Each show sets the caption, reloads the picture
 * chosen by this window's picture-menu number and records the window as the program's current
 * screen; each resize rescales the picture. Disabled items carry what they need as tips, which the
 * same filter shows on the bar.
 */
#include "core/ui/workwindow.h"

#include "core/edition.h"
#include "core/picture.h"
#include "core/program.h"
#include "core/ui/gettingstarted.h"
#include "core/ui/gotomenu.h"
#include "core/ui/screens.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QActionEvent>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <QStatusBar>
#include <QToolTip>

#include <algorithm>

namespace core {

namespace {

// Asks for the room of the panel on show only, so a small panel gets no scroll bars because
// a larger one shares the stack.
class PanelStack : public QStackedWidget
{
public:
    explicit PanelStack(QWidget* parent) : QStackedWidget(parent)
    {
        // Asking the layout again on each page change lets the scroll area take up the new page's
        // hints; without it the previous page's size would hold.
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        const QWidget* page = currentWidget();
        return page ? page->sizeHint() : QStackedWidget::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        const QWidget* page = currentWidget();
        if (!page)
            return QStackedWidget::minimumSizeHint();
        // expandedTo turns an invalid hint of -1 into 0, and a direction the page ignores (as the
        // picture label does both ways) demands nothing, so the picture never forces scroll bars;
        // the page's explicit minimum size still wins.
        QSize hint = page->minimumSizeHint().expandedTo(QSize(0, 0));
        if (page->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            hint.setWidth(0);
        if (page->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
            hint.setHeight(0);
        return hint.expandedTo(page->minimumSize());
    }

    // The stacked layout answers for its tallest page; the scroll area asks this instead.
    int heightForWidth(int width) const override
    {
        const QWidget* page = currentWidget();
        // -1 tells the scroll area the height does not depend on the width.
        return page && page->hasHeightForWidth() ? page->heightForWidth(width) : -1;
    }
};

} // namespace

QRect WorkWindow::openingGeometry(const QRect& available, const QMargins& frame)
{
    // Example: available 0,0 1920x1080 with frame 8,40,8,8 gives room 8,40 1904x1032 centred on
    // 959,555; 1280x800 fits, and moveCenter puts the client's top left at 959-639, 555-399 =
    // 320,156. On a 1366x768 screen the room is 1350x720 and the size is bounded to 1280x720.
    const QRect room = available.marginsRemoved(frame);
    QRect client(QPoint(0, 0), PreferredSize.boundedTo(room.size()));
    client.moveCenter(room.center());
    // Odd leftovers may push the centred rectangle by a pixel; keep it inside.
    client.moveLeft(std::max(client.left(), room.left()));
    client.moveTop(std::max(client.top(), room.top()));
    return client;
}

void WorkWindow::fitTo(const QRect& available)
{
    QMargins frame = AssumedFrame;
    // A native window reports null margins until the window system has framed it, so the assumed
    // frame stands in until then.
    if (QWindow* handle = windowHandle(); handle && !handle->frameMargins().isNull())
        frame = handle->frameMargins();
    // setGeometry places the client area, which is why the frame is taken off the room first.
    setGeometry(openingGeometry(available, frame));
}

WorkWindow::WorkWindow(Screens& screens, int screenNumber, const QString& captionSuffix, int pictureMenu,
                       QWidget* parent)
    : QMainWindow(parent), m_screens(screens), m_program(screens.program()), m_screenNumber(screenNumber), m_captionSuffix(captionSuffix),
      m_pictureMenu(pictureMenu)
{
    m_gotoMenu = AddGotoMenu(menuBar(), screens);
    // Ending the run from a window first leaves its panel, so an entry being edited is stored
    // before the tables close; a panel that refuses to be left keeps the run going.
    if (QAction* exit = m_gotoMenu->findChild<QAction*>(QStringLiteral("gotoExit"))) {
        // Dropping the menu's direct link keeps Exit from running before the panel is left; when
        // no action named "gotoExit" exists, the menu keeps its own behaviour.
        disconnect(exit, &QAction::triggered, &screens, &Screens::Exit);
        connect(exit, &QAction::triggered, this, [this] {
            if (leaveShownPanel())
                m_screens.Exit();
        });
    }
    m_panels = new PanelStack(this);
    m_panels->setObjectName(QStringLiteral("panels"));
    m_pictureView = new QLabel(m_panels);
    m_pictureView->setObjectName(QStringLiteral("picture"));
    m_pictureView->setAlignment(Qt::AlignCenter);
    m_pictureView->setMinimumSize(1, 1);
    // Ignored both ways with a 1x1 minimum, the label takes whatever room the stack gives and lets
    // the window shrink below the picture's size.
    m_pictureView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_panels->addWidget(m_pictureView);
    // A panel larger than the window scrolls rather than being clipped.
    m_panelArea = new QScrollArea(this);
    m_panelArea->setObjectName(QStringLiteral("panelArea"));
    m_panelArea->setFrameShape(QFrame::NoFrame);
    // A resizable widget grows to the viewport when smaller, so a panel fills the window; scroll
    // bars appear only when the current page's hints exceed the viewport.
    m_panelArea->setWidgetResizable(true);
    m_panelArea->setWidget(m_panels);
    setCentralWidget(m_panelArea);
    m_helpMenu = AddHelpMenu(menuBar(), this);
    // Installed after Help is added, so only menus added later are moved in front of it.
    menuBar()->installEventFilter(this);
    fitTo(screen()->availableGeometry());
}

void WorkWindow::setItemNeed(QAction* action, const QString& need)
{
    // Example: own tip "Opens the list" and need "Needs a class" give "Needs a class.  Opens the
    // list" with the item disabled; an empty need enables the item and leaves its own tip alone.
    const QString own = action->property("ownTip").toString();
    QString tip = own;
    if (!need.isEmpty())
        tip = own.isEmpty() ? need : need + QStringLiteral(".  ") + own;
    action->setEnabled(need.isEmpty());
    statusBar(); // where a grey item's tip shows, there from the start so the window does not jump
    action->setToolTip(tip);
    action->setStatusTip(tip);
    if (QMenu* menu = action->menu())
        menu->setToolTipsVisible(true);
}

bool WorkWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Help stays the last menu whatever the window adds after it.
    if (watched == menuBar() && event->type() == QEvent::ActionAdded &&
        static_cast<QActionEvent*>(event)->action() != m_helpMenu->menuAction()) {
        // Taking Help out and adding it again puts it at the end; that re-add raises ActionAdded
        // for Help itself, which the condition above lets through, so it does not repeat.
        menuBar()->removeAction(m_helpMenu->menuAction());
        menuBar()->addAction(m_helpMenu->menuAction());
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched != menuBar() || (event->type() != QEvent::MouseMove && event->type() != QEvent::ToolTip))
        return QMainWindow::eventFilter(watched, event);
    const QPoint pos = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                                        : static_cast<QMouseEvent*>(event)->position().toPoint();
    QAction* action = menuBar()->actionAt(pos);
    // Only a disabled item with a tip counts; enabled items get the bar's usual handling.
    const bool grey = action && !action->isEnabled() && !action->statusTip().isEmpty();
    if (event->type() == QEvent::ToolTip) {
        if (!grey)
            return QMainWindow::eventFilter(watched, event);
        // Returning true consumes the event, so the bar shows no tip of its own over it.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), action->toolTip(), menuBar());
        return true;
    }
    // Looked up rather than through statusBar(), which would create a bar; only a message starting
    // "Needs " is cleared, so other status messages survive mouse moves.
    auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (grey)
        statusBar()->showMessage(action->statusTip());
    else if (bar && bar->currentMessage().startsWith(QLatin1String("Needs ")))
        bar->clearMessage();
    return QMainWindow::eventFilter(watched, event);
}

int WorkWindow::addPanel(QWidget* panel, const QString& name)
{
    panel->setObjectName(name);
    // The returned index counts the picture at 0, so the first panel added is 1.
    return m_panels->addWidget(panel);
}

void WorkWindow::showPanel(QWidget* panel)
{
    m_panels->setCurrentWidget(panel);
}

void WorkWindow::showPicture()
{
    m_panels->setCurrentWidget(m_pictureView);
}

void WorkWindow::setPendingNote(const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setObjectName(QStringLiteral("pendingNote"));
    // A permanent widget with stretch 1 stays beside temporary messages such as grey items' tips,
    // which do not replace it.
    statusBar()->addPermanentWidget(note, 1);
}

QString WorkWindow::caption() const
{
    return Edition::captionBase() + m_captionSuffix;
}

void WorkWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    setWindowTitle(caption());
    loadPicture();
    // Run on every show, so a changed picture setting or caption takes effect the next time the
    // window appears.
    m_screens.program().currentScreen = m_screenNumber;
}

void WorkWindow::closeEvent(QCloseEvent* event)
{
    // Closing any window by the window system ends the run in order, leaving its panel first
    // as "Exit" does.
    event->ignore();
    if (leaveShownPanel())
        m_screens.Exit();
}

void WorkWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    scalePicture();
}

void WorkWindow::loadPicture()
{
    const QString name = m_screens.program().parameters().picture(m_pictureMenu);
    QString error;
    m_picture = LoadPicture(m_screens.program().paths().stateFolder() + name, &error);
    if (m_picture.isNull())
        platform::Dialogs::error(error);
    scalePicture();
}

void WorkWindow::scalePicture()
{
    if (m_picture.isNull()) {
        m_pictureView->clear();
        return;
    }
    // Expanding keeps the ratio while covering the label, and the centred alignment crops the
    // overflow: a 1600x900 picture on a 1280x800 label scales to 1422x800, about 71 pixels cut off
    // each side.
    m_pictureView->setPixmap(QPixmap::fromImage(
        m_picture.scaled(m_pictureView->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

} // namespace core
