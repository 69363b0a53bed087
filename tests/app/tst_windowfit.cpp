// Every working window opens wholly on a small screen, and every panel in it is reachable:
// laid out to fit, or scrolled, never clipped.
#include "app/windows.h"
#include "core/program.h"
#include "core/ui/screens.h"
#include "core/ui/workwindow.h"
#include "testenv.h"

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The least size a layout may give `w` (its explicit minimum wins over its hint).
QSize leastSize(const QWidget* w)
{
    // Starts from the minimum size hint, clamped to zero because an unset hint is negative on each
    // axis; an Ignored policy lets a layout shrink that axis to nothing.
    QSize hint = w->minimumSizeHint().expandedTo(QSize(0, 0));
    if (w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        hint.setWidth(0);
    if (w->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
        hint.setHeight(0);
    // An explicit minimum replaces the hint on its axis: a 120x30 hint with a minimum width of 200
    // gives 200x30.
    if (w->minimumWidth() > 0)
        hint.setWidth(w->minimumWidth());
    if (w->minimumHeight() > 0)
        hint.setHeight(w->minimumHeight());
    return hint;
}

// Searches nested layouts too, so a widget sits in its parent's layout even when it lies in a
// sub-layout several levels down.
bool holds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && holds(item->layout(), w)))
            return true;
    }
    return false;
}

// Placed by a layout, not by its parent's own code (as a tab bar's scroll buttons are).
bool laidOut(const QWidget* w)
{
    // A widget with no parent, or whose parent has no layout, counts as not laid out.
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), w);
}

// Widgets of `page` cut off by their panel or squeezed below their least size.
QStringList clipped(QWidget* page)
{
    // Walks every descendant of the page and reports, by object name or else class name, each one
    // that leaves the page's rectangle or is laid out smaller than its least size.
    QStringList found;
    const QRect area = page->rect();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Hidden widgets and separate top-level windows can't be clipped by the page, so they are
        // skipped.
        if (!w->isVisibleTo(page) || w->isWindow())
            continue;
        // Inside a scrolling child the child's own scroll bars reach it.
        bool scrolled = false;
        // Any scroll area between the widget and the page lets the user reach it, so it is not
        // judged against the page's rectangle.
        for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p))
                scrolled = true;
        if (scrolled)
            continue;
        // The rectangle is mapped into page coordinates, so nesting depth does not change the
        // bounds check.
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (!area.contains(r))
            found << QStringLiteral("%1 outside the panel").arg(name);
        const QSize least = leastSize(w);
        // Only laid-out widgets are held to their least size; widgets placed by their parent's own
        // code may be sized below their hint.
        if (laidOut(w) && (w->width() < least.width() || w->height() < least.height()))
            found << QStringLiteral("%1 squeezed to %2x%3 below %4x%5")
                         .arg(name).arg(w->width()).arg(w->height()).arg(least.width()).arg(least.height());
    }
    return found;
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a screen's free area, the frame around the window and the client size
    // expected; the rows show the client is the free area less the frame, capped at 1280x800:
    // 1366x768 with a 20,60,20,20 frame leaves 1326x688, and the cap makes it 1280x688.
    void openingGeometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("client");
        const QMargins assumed = core::WorkWindow::AssumedFrame;
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << assumed << QSize(1264, 752);
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << assumed << QSize(1280, 720);
        QTest::newRow("1280x800 under a top bar") << QRect(0, 27, 1280, 773) << assumed << QSize(1264, 725);
        QTest::newRow("1920x1080 room to spare") << QRect(0, 0, 1920, 1080) << assumed << QSize(1280, 800);
        QTest::newRow("second screen") << QRect(1920, 0, 1366, 768) << assumed << QSize(1280, 720);
        QTest::newRow("exactly room with the frame") << QRect(0, 0, 1296, 848) << assumed << QSize(1280, 800);
        QTest::newRow("odd leftover") << QRect(0, 0, 1297, 849) << assumed << QSize(1280, 800);
        QTest::newRow("no frame") << QRect(0, 0, 1280, 800) << QMargins() << QSize(1280, 800);
        QTest::newRow("wide frame") << QRect(0, 0, 1366, 768) << QMargins(20, 60, 20, 20) << QSize(1280, 688);
        QTest::newRow("tiny screen") << QRect(0, 0, 800, 600) << assumed << QSize(784, 552);
    }

    void openingGeometry()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, client);
        const QRect got = core::WorkWindow::openingGeometry(available, frame);
        QCOMPARE(got.size(), client);
        // Besides the size, the framed window has to lie inside the free area, which also covers
        // areas offset by a top bar or a second screen.
        QVERIFY2(available.contains(got.marginsAdded(frame)), "the framed window leaves the screen");
    }

    void everyPanelFits_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800);
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768);
    }

    // Each work window is fitted to the screen and shown, its framed geometry must stay on screen,
    // and then every page in its panel stack is made current in turn and checked.
    void everyPanelFits()
    {
        QFETCH(QRect, available);
        testsupport::TestEnv env;
        core::Program program(env.install());
        core::Screens screens(program);
        app::Windows windows(screens);
        int windowsSeen = 0;
        for (const auto& owned : windows.all) {
            auto* window = qobject_cast<core::WorkWindow*>(owned.get());
            if (!window)
                continue;
            ++windowsSeen;
            window->fitTo(available);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const QRect framed = window->geometry().marginsAdded(core::WorkWindow::AssumedFrame);
            QVERIFY2(available.contains(framed), window->metaObject()->className());

            QScrollArea* area = window->panelArea();
            QStackedWidget* panels = window->panels();
            // The scroll area must hold the stack itself, so the scroll bars checked below act on
            // the panels.
            QCOMPARE(area->widget(), static_cast<QWidget*>(panels));
            for (int i = 0; i < panels->count(); ++i) {
                panels->setCurrentIndex(i);
                QWidget* page = panels->widget(i);
                // Events run twice so that layout work queued while the first round runs also
                // settles before sizes are read.
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                const QString where = QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('/') + page->objectName();
                const QSize least = leastSize(page);
                const QSize view = area->viewport()->size();
                // The panel gets at least its least size, and what exceeds the view scrolls.
                QVERIFY2(page->width() >= least.width() && page->height() >= least.height(), qPrintable(where));
                // The scroll range must cover whatever part of the page exceeds the viewport, so
                // nothing past the view is unreachable.
                QVERIFY2(area->horizontalScrollBar()->maximum() >= page->width() - view.width(), qPrintable(where));
                QVERIFY2(area->verticalScrollBar()->maximum() >= page->height() - view.height(), qPrintable(where));
                // Every panel is laid out to the screen's width; only height may scroll.
                QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(where));
                // A panel that fits shows no scroll bar at all (wrapped text may need more height).
                const QSize room = area->maximumViewportSize();
                // A page whose height depends on its width needs the larger of its least height
                // and its height at the room's width, so wrapped text that grows taller still
                // counts.
                const int needs = page->hasHeightForWidth() ? std::max(least.height(), page->heightForWidth(room.width()))
                                                            : least.height();
                if (needs <= room.height())
                    QVERIFY2(!area->verticalScrollBar()->isVisible(), qPrintable(where));
                const QStringList cut = clipped(page);
                QVERIFY2(cut.isEmpty(), qPrintable(where + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
            }
            // The window goes back to its picture before hiding, so it is left as it would be on
            // its next opening.
            window->showPicture();
            window->hide();
        }
        // Exactly six work windows are expected in windows.all.
        QCOMPARE(windowsSeen, 6);
        program.closing = true;
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
