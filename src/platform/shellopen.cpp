/*
 * Opens a target through QDesktopServices, or, while recording is on, only appends it to a list
 * and answers a preset result. All calls share the recorder, a function-local static created on
 * first use. Addresses pass to QUrl as they are, and anything else is resolved as a local file
 * path first.
 */
#include "platform/shellopen.h"

#include "platform/drives.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
struct Recorder
{
    bool on = false;
    bool viewerStarts = true;
    QStringList calls;
};
Recorder& recorder()
{
    static Recorder r;
    return r;
}
} // namespace

bool ShellOpen::open(const QString& target)
{
    if (recorder().on) {
        recorder().calls.append(target);
        return recorder().viewerStarts;
    }
    // "://" may appear anywhere in the target; "mailto:" must start it, in any case.
    const bool address = target.contains(QLatin1String("://")) ||
                         target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QUrl url = address ? QUrl(target) : QUrl::fromLocalFile(Drives::resolve(target));
    return QDesktopServices::openUrl(url);
}

void ShellOpen::setRecording(bool on)
{
    recorder().on = on;
    // Each call resets viewerStarts, so setViewerStarts must come after it. The recorded calls are
    // kept.
    recorder().viewerStarts = true;
}

void ShellOpen::setViewerStarts(bool starts)
{
    recorder().viewerStarts = starts;
}

QStringList ShellOpen::recorded()
{
    return recorder().calls;
}

void ShellOpen::clearRecorded()
{
    recorder().calls.clear();
}

} // namespace platform
