#pragma once

#include <QMainWindow>

#include <QMargins>
#include <QRect>
#include <QSize>

class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;

namespace core {

class Program;
class Screens;

// A working area: caption, background picture, the shared "Goto" menu and a stack of
// panels of which one shows at a time (page 0 is the picture).
class WorkWindow : public QMainWindow
{
    Q_OBJECT
public:
    WorkWindow(Screens& screens, int screenNumber, const QString& captionSuffix, int pictureMenu,
               QWidget* parent = nullptr);

    int screenNumber() const { return m_screenNumber; }
    QMenu* gotoMenu() const { return m_gotoMenu; }
    QStackedWidget* panels() const { return m_panels; }
    // Holds the panels; scrolls when the panel on show is larger than the window.
    QScrollArea* panelArea() const { return m_panelArea; }

    // The size every window opens at when the screen has room for it.
    static constexpr QSize PreferredSize{1280, 800};
    // The frame assumed around the client area until the window system reports its own.
    static constexpr QMargins AssumedFrame{8, 40, 8, 8};
    // Client-area geometry on opening: the preferred size, bounded so that with `frame`
    // around it the window lies wholly inside `available`, and centred there.
    static QRect openingGeometry(const QRect& available, const QMargins& frame);
    // Sizes and places the window for a screen whose free area is `available`.
    void fitTo(const QRect& available);
    Screens& screens() { return m_screens; }
    Program& program() const { return m_program; }

    // Adds a panel; `name` becomes its object name (the screenshot tour's file name part).
    int addPanel(QWidget* panel, const QString& name);
    void showPanel(QWidget* panel);
    void showPicture();

    // A plain line in the status bar for a window whose screens are not built yet.
    void setPendingNote(const QString& text);

    const QImage& picture() const { return m_picture; }

    // Opens a menu item when `need` is empty; a closed one shows what it needs as its tool tip
    // and status tip, before the item's own tip (the "ownTip" property) when it has one.
    void setItemNeed(QAction* action, const QString& need);

protected:
    // Leaves the panel on show before the run ends from the Goto menu; false keeps it open.
    virtual bool leaveShownPanel() { return true; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual QString caption() const;
    // The menu bar does not show the tips of its grey items by itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPicture();
    void scalePicture();

    Screens& m_screens;
    Program& m_program;
    int m_screenNumber;
    QString m_captionSuffix;
    int m_pictureMenu;
    QMenu* m_gotoMenu;
    QMenu* m_helpMenu;
    QStackedWidget* m_panels;
    QScrollArea* m_panelArea;
    QLabel* m_pictureView;
    QImage m_picture;
};

} // namespace core
