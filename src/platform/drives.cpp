/*
 * Maps drive-letter paths onto folders under one host root; each drive is the subfolder named by
 * its lower-case letter. resolve() turns "C:\..." into a host path, matching existing parts
 * without regard to case. drivePath() turns a host path back into drive-letter form.
 */
#include "platform/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {
QString& rootOverride()
{
    static QString value;
    return value;
}
} // namespace

bool Drives::hasDriveLetter(const QString& path)
{
    // Only the shape is checked: "C:" or "c:\x" qualify whether or not that drive exists.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

QString Drives::defaultRoot()
{
    // A non-empty environment variable sets the default root; a root given to setRoot() still
    // takes precedence over it.
    const QByteArray env = qgetenv("MARVOLEN_DRIVES");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/marvolen/drives");
}

QString Drives::root()
{
    return rootOverride().isEmpty() ? defaultRoot() : rootOverride();
}

void Drives::setRoot(const QString& hostFolder)
{
    rootOverride() = hostFolder;
}

QString Drives::hostFolder(QChar letter)
{
    // For example, with root /r, letter C maps to /r/c.
    return root() + QLatin1Char('/') + letter.toLower();
}

bool Drives::exists(QChar letter)
{
    return QFileInfo(hostFolder(letter)).isDir();
}

QString Drives::resolve(const QString& path)
{
    if (!hasDriveLetter(path))
        return path;
    QString host = hostFolder(path.at(0));
    const QStringList parts = path.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    bool matching = true;
    for (const QString& part : parts) {
        QString name = part;
        if (part == QLatin1String(".")) continue;
        if (matching) {
            QDir dir(host);
            // A part that exists in its given case is kept. Otherwise the entry that differs only
            // in case is used. Once a part matches nothing, it and every later part are appended
            // as typed.
            if (!dir.exists(part)) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
                    return e.compare(part, Qt::CaseInsensitive) == 0;
                });
                if (it != entries.end())
                    name = *it;
                else
                    matching = false;
            }
        }
        host += QLatin1Char('/') + name;
    }
    return host;
}

QString Drives::drivePath(const QString& hostPath)
{
    const QString clean = QDir::cleanPath(QFileInfo(hostPath).absoluteFilePath());
    for (QChar letter : letters()) {
        const QString folder = QDir::cleanPath(hostFolder(letter));
        // For example, with root /r, /r/c/HWK/a.csv gives "C:\HWK\a.csv" and /r/c itself gives
        // "C:\". A path under no drive is returned as given.
        if (clean == folder || clean.startsWith(folder + QLatin1Char('/')))
            return QString(letter.toUpper()) + QStringLiteral(":\\") +
                   clean.mid(folder.size() + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    return hostPath;
}

QList<QChar> Drives::letters()
{
    QList<QChar> found;
    // Every letter from A to Z is tried, so each call checks the file system 26 times.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (exists(QLatin1Char(c)))
            found << QLatin1Char(c);
    return found;
}

} // namespace platform
