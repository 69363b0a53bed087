/*
 * Runs headless Chromium for the tests in two ways: print() renders a page straight to a PDF, and
 * run() loads a copy of the page with an extra script and reads back one JSON value that the
 * script leaves in the DOM. Both find "chromium" on the PATH, pass a fresh throwaway profile, wait
 * up to a time limit, then kill and reap the process. Each failure comes back as text, never as an
 * exception.
 */
#include "browser.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace browser {

namespace {

// Shared flags for both modes; the profile directory given per call keeps state from carrying over
// between runs.
QStringList HeadlessArguments(const QString& profile)
{
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
            QStringLiteral("--disable-background-networking"), QStringLiteral("--enable-logging=stderr"),
            QStringLiteral("--user-data-dir=") + profile};
}

} // namespace

QString print(const QString& page, const QString& pdf, int timeoutMs)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        return QStringLiteral("chromium is not installed (tools/install-deps installs it)");
    // The temporary profile is deleted when the function returns, after the process has finished
    // or been killed.
    QTemporaryDir profile;
    QProcess process;
    process.start(chromium, HeadlessArguments(profile.path())
                                << QStringLiteral("--no-pdf-header-footer") << QStringLiteral("--print-to-pdf=") + pdf
                                << QStringLiteral("file://") + page);
    // On timeout the process is killed and waited for up to 5 s more so that it is reaped before
    // QProcess is destroyed.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("chromium did not finish in time");
    }
    // Success is judged only by the PDF file being present, not by Chromium's exit code.
    return QFileInfo::exists(pdf) ? QString() : QStringLiteral("no PDF file from chromium");
}

Result run(const QString& page, const QString& script, int timeoutMs)
{
    Result result;
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        result.error = QStringLiteral("chromium is not installed (tools/install-deps installs it)");
        return result;
    }
    QFile in(page);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot read ") + page;
        return result;
    }
    QByteArray html = in.readAll();
    // probe wraps the value in an array so scalars also form a JSON document, then percent-encodes
    // the text so nothing in it can read as HTML in the dumped DOM.
    const QByteArray probe =
        "<script>function probe(v){var p=document.createElement('pre');p.id='probe';"
        "p.textContent=encodeURIComponent(JSON.stringify([v]));document.body.appendChild(p);}\n" +
        script.toUtf8() + "\n</script>\n";
    // Inserting before the last </body> runs the test script after the page's own content and
    // scripts.
    const qsizetype end = html.lastIndexOf("</body>");
    if (end < 0) {
        result.error = QStringLiteral("no </body> in ") + page;
        return result;
    }
    html.insert(end, probe);
    // The copy sits beside the page so that its relative links resolve as the original's do.
    const QString copy = QFileInfo(page).absolutePath() + QStringLiteral("/probe-page.html");
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(html) != html.size()) {
        result.error = QStringLiteral("cannot write ") + copy;
        return result;
    }
    out.close();

    QTemporaryDir profile;
    QProcess process;
    process.start(chromium, HeadlessArguments(profile.path())
                                << QStringLiteral("--dump-dom") << QStringLiteral("file://") + copy);
    const bool finished = process.waitForFinished(timeoutMs);
    // The copy is removed whether or not Chromium finished in time.
    QFile::remove(copy);
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
        result.error = QStringLiteral("chromium did not finish in time");
        return result;
    }
    const QByteArray dom = process.readAllStandardOutput();
    const qsizetype start = dom.indexOf("<pre id=\"probe\">");
    const qsizetype stop = dom.indexOf("</pre>", start);
    if (start < 0 || stop < 0) {
        // The page's own complaints (a script error) say more than the browser's start-up noise.
        QStringList said;
        for (const QByteArray& line : process.readAllStandardError().split('\n'))
            if (line.contains("CONSOLE") || line.contains("Uncaught"))
                said << QString::fromUtf8(line);
        result.error = QStringLiteral("no findings from the page; the console said: ") + said.join(QLatin1Char('\n'));
        return result;
    }
    // 16 is the length of `<pre id="probe">`, so the slice holds only the encoded JSON up to
    // </pre>.
    const QByteArray encoded = dom.mid(start + 16, stop - start - 16);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromPercentEncoding(encoded), &error);
    if (!json.isArray()) {
        result.error = QStringLiteral("unreadable findings: ") + error.errorString();
        return result;
    }
    // Unwraps the single element that probe put in the array.
    result.value = json.array().at(0);
    result.ok = true;
    return result;
}

} // namespace browser
