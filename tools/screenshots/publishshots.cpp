// The results pages "Publish Results..." writes for the demo contest and match, as headless
// Chromium renders them.
#include "core/ui/screens.h"
#include "core/ui/workwindow.h"
#include "judging/ui/judgingwindow.h"
#include "output/ui/publishpanel.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "shooting/ui/shootingwindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The page at the width of a desk screen; `filter` typed into its filter box first.
void shoot(const QString& page, const QString& png, const QString& filter, QTextStream& out)
{
    // Chromium is looked up on PATH. When it is missing, a message goes to stderr and nothing is
    // printed on stdout, so the listing simply leaves that picture out.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        QTextStream(stderr) << "chromium is missing: no picture of " << page << '\n';
        return;
    }
    QString shown = page;
    // With an empty filter the page itself is shot and no copy is made.
    if (!filter.isEmpty()) {
        // A copy that types into the filter box once the page's own script has run.
        QFile in(page);
        in.open(QIODevice::ReadOnly);
        QByteArray html = in.readAll();
        // The script is put in place of "</body>", so it comes after the page's own scripts and
        // runs once they have set up the filter box. Dispatching an input event makes the page
        // react as if the text had been typed.
        const QByteArray typing = "<script>var f=document.getElementById('filter');f.value='" + filter.toUtf8() +
                                  "';f.dispatchEvent(new Event('input'));</script></body>";
        // QByteArray::replace changes every "</body>" in the page, not only the last one.
        html.replace("</body>", typing);
        // The copy sits in the same folder as the page, so relative links from it still resolve.
        shown = page + QStringLiteral(".filtered.html");
        QFile copy(shown);
        copy.open(QIODevice::WriteOnly);
        copy.write(html);
    }
    // Each shot gets a fresh browser profile, which is deleted when this function returns.
    QTemporaryDir profile;
    QProcess process;
    // The browser's start-up complaints (no desktop bus here) are not the tour's output.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--hide-scrollbars"), QStringLiteral("--user-data-dir=") + profile.path(),
                                 QStringLiteral("--window-size=1280,900"), QStringLiteral("--screenshot=") + png,
                                 QStringLiteral("file://") + shown});
    // Waits up to 120000 ms, two minutes. The outcome is not checked, so the PNG path is printed
    // even if Chromium failed or timed out.
    process.waitForFinished(120000);
    // Only the filtered copy is removed; the published page stays.
    if (shown != page)
        QFile::remove(shown);
    out << png << '\n';
}

void publishAndShoot(output::PublishPanel* panel, const QString& name, const QString& filter, const QString& dir,
                     QTextStream& out)
{
    if (!panel)
        return;
    // The publish button is found by its object name; processEvents lets the publishing it starts
    // finish before the page is looked for.
    panel->findChild<QAbstractButton*>(QStringLiteral("publish"))->click();
    QCoreApplication::processEvents();
    // folder() is a DOS-style path, so "\\index.html" is appended with a backslash and the result
    // is mapped onto the temporary drive root.
    const QString page = platform::Drives::resolve(panel->folder() + QStringLiteral("\\index.html"));
    if (!QFile::exists(page)) {
        // Only the scripted dialogs keep the last message shown, so the cast picks it up when it
        // is available and prints it as the reason nothing was published; otherwise an empty
        // reason is printed.
        auto* dialogs = dynamic_cast<platform::ScriptedDialogs*>(&platform::Dialogs::instance());
        QTextStream(stderr) << "nothing published to " << panel->folder() << ": " << (dialogs ? dialogs->last() : QString())
                            << '\n';
        return;
    }
    // Two pictures per window: NAME-published-page.png of the page as published, and
    // NAME-published-page-filtered.png with the filter typed in.
    shoot(page, dir + QStringLiteral("/") + name + QStringLiteral("-published-page.png"), QString(), out);
    shoot(page, dir + QStringLiteral("/") + name + QStringLiteral("-published-page-filtered.png"), filter, out);
}

} // namespace

void savePublishedPages(core::Screens& screens, const QString& dir, QTextStream& out)
{
    // Each window is shot only if it exists and has the right type; the judging page is filtered
    // by "buffalo" and the shooting page by "ada".
    if (auto* judging = qobject_cast<judging::JudgingWindow*>(screens.window(core::JudgingScreen)))
        publishAndShoot(judging->publishPanel(), QStringLiteral("judging"), QStringLiteral("buffalo"), dir, out);
    if (auto* shooting = qobject_cast<shooting::ShootingWindow*>(screens.window(core::ShootingScreen)))
        publishAndShoot(shooting->publishPanel(), QStringLiteral("shooting"), QStringLiteral("ada"), dir, out);
}
