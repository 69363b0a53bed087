// Every window offers the getting-started guide under Help, and every menu item and button the
// guide names is one the windows really have.
#include "app/windows.h"
#include "core/program.h"
#include "core/ui/gettingstarted.h"
#include "core/ui/screens.h"
#include "core/ui/workwindow.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Strips every '&' mnemonic marker, so a label written as "&Table" matches the guide's "Table"; a
// doubled "&&" loses both signs.
QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}
} // namespace

class TestGettingStarted : public QObject
{
    Q_OBJECT
private slots:
    // Only work windows are checked; other entries in windows.all are skipped. Each must end its
    // menu bar with the Help action and open a visible guide dialog that holds both sample
    // walk-throughs, which is then closed.
    void everyWindowOpensTheGuide()
    {
        testsupport::TestEnv env;
        core::Program program(env.install());
        core::Screens screens(program);
        app::Windows windows(screens);
        int seen = 0;
        for (const auto& owned : windows.all) {
            auto* window = qobject_cast<core::WorkWindow*>(owned.get());
            if (!window)
                continue;
            ++seen;
            const QList<QAction*> bar = window->menuBar()->actions();
            QVERIFY2(!bar.isEmpty() && bar.last()->objectName() == QLatin1String("helpItem"),
                     qPrintable(window->objectName() + QStringLiteral(": Help is not the last menu")));
            auto* item = window->findChild<QAction*>(QStringLiteral("gettingStartedItem"));
            QVERIFY(item && item->isEnabled());
            item->trigger();
            auto* guide = window->findChild<QDialog*>(QStringLiteral("gettingStarted"));
            QVERIFY(guide && guide->isVisible());
            const QString text = guide->findChild<QTextBrowser*>(QStringLiteral("guide"))->toPlainText();
            QVERIFY(text.contains(QStringLiteral("A judging contest")));
            QVERIFY(text.contains(QStringLiteral("A shooting sports match")));
            guide->close();
        }
        // At least six work windows must pass, so a missing or mistyped cast can't make the loop
        // pass by checking nothing.
        QVERIFY(seen >= 6);
    }

    // **Menu > Item** and "Button" in the guide name what the windows hold.
    void theGuideNamesRealItems()
    {
        // Reads the guide text directly, so its wording is checked without going through any
        // window.
        const QString guide = core::GettingStartedText();
        QVERIFY(guide.startsWith(QStringLiteral("## Getting started")));
        testsupport::TestEnv env;
        core::Program program(env.install());
        core::Screens screens(program);
        app::Windows windows(screens);
        // Every action and button text across all windows goes into one set each, mnemonics
        // removed, so the guide may name an item found in any window.
        QSet<QString> items, buttons;
        for (const auto& owned : windows.all) {
            for (QAction* action : owned->findChildren<QAction*>())
                items << Plain(action->text());
            for (QAbstractButton* button : owned->findChildren<QAbstractButton*>())
                buttons << Plain(button->text()).trimmed();
        }
        QStringList missing;
        // A bold span such as "**Help > Getting started**" is split on " > " and each part, after
        // whitespace is simplified, must be the text of some action.
        static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
        for (const QRegularExpressionMatch& m : bold.globalMatch(guide))
            for (const QString& part : m.captured(1).split(QStringLiteral(" > ")))
                if (!items.contains(part.simplified()))
                    missing << QStringLiteral("menu item ") + part.simplified();
        // Each double-quoted phrase must equal a button's text once both are simplified; a phrase
        // matching no button is listed, so all gaps are reported in one failure.
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
        for (const QRegularExpressionMatch& m : quoted.globalMatch(guide))
            if (!buttons.contains(m.captured(1).simplified()))
                missing << QStringLiteral("button ") + m.captured(1);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestGettingStarted)
#include "tst_gettingstarted.moc"
