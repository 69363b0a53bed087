/*
 * Keeps a plain-text log at a path resolved through the drive helper. start truncates the file and
 * writes the first line, and add appends one more. Each write opens the file, writes the line with
 * a CRLF ending, flushes and closes it on its own. unfinishedRun reads such a log back to tell
 * whether the run it records ended without its close line.
 */
#include "core/progresslog.h"

#include "platform/drives.h"

#include <QFile>

namespace core {

namespace {
void writeLine(const QString& path, const QString& line, QIODevice::OpenMode mode)
{
    QFile file(platform::Drives::resolve(path));
    // A file that cannot be opened is skipped silently, so logging never stops the caller.
    if (!file.open(mode | QIODevice::WriteOnly))
        return;
    file.write(line.toLocal8Bit() + "\r\n");
    file.flush();
}
} // namespace

void ProgressLog::start(const QString& firstLine)
{
    // An unset path turns logging off, and add checks it the same way.
    if (!m_path.isEmpty())
        writeLine(m_path, firstLine, QIODevice::Truncate);
}

std::optional<QString> ProgressLog::unfinishedRun(const QString& path)
{
    QFile file(platform::Drives::resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
    const QString starting = QStringLiteral("Starting Marvolen at ");
    if (lines.isEmpty() || !lines.first().startsWith(starting))
        return std::nullopt;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Marvolen closed at ")))
            return std::nullopt;
    // The text after the starting prefix is returned, e.g. the time that follows it on the first
    // line.
    return lines.first().mid(starting.size());
}

void ProgressLog::add(const QString& line) const
{
    if (!m_path.isEmpty())
        writeLine(m_path, line, QIODevice::Append);
}

} // namespace core
