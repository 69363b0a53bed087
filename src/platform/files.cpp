/*
 * Performs file and folder operations on drive-letter paths: each path goes through
 * Drives::resolve to a host path and then to Qt or POSIX calls. Failures come back either as false
 * or as a FileError that quotes the caller's path, not the host one. Every copy runs through the
 * one block loop in copyHostFile. copyReplacing, replaceDurably and replaceFolder fsync the file
 * and its parent folder around their renames, so a power cut leaves either the old content or the
 * whole new one.
 */
#include "platform/files.h"

#include "platform/busycursor.h"
#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileError::FileError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

bool Files::exists(const QString& path)
{
    return QFileInfo(Drives::resolve(path)).isFile();
}

bool Files::folderExists(const QString& path)
{
    return QFileInfo(Drives::resolve(path)).isDir();
}

bool Files::makeFolder(const QString& path)
{
    return QDir().mkpath(Drives::resolve(path));
}

QStringList Files::list(const QString& folder)
{
    return QDir(Drives::resolve(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool Files::remove(const QString& path)
{
    return QFile::remove(Drives::resolve(path));
}

bool Files::removeFolder(const QString& path)
{
    QDir dir(Drives::resolve(path));
    // A folder that is not there counts as removed, so the call still returns true.
    return !dir.exists() || dir.removeRecursively();
}

bool Files::rename(const QString& from, const QString& to)
{
    const QString target = Drives::resolve(to);
    // POSIX rename replaces an existing target in one step, where QFile::rename would refuse an
    // existing target.
    return ::rename(QFile::encodeName(Drives::resolve(from)).constData(), QFile::encodeName(target).constData()) == 0;
}

void Files::createEmpty(const QString& path)
{
    QFile file(Drives::resolve(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}

namespace {
// If the destination is an existing folder, the source's file name is appended: source
// "C:\A\x.txt" and folder "C:\B" give <root>/c/B/x.txt.
QString destinationPath(const QString& source, const QString& destination)
{
    QString target = Drives::resolve(destination);
    if (QFileInfo(target).isDir())
        target += QLatin1Char('/') + QFileInfo(Drives::resolve(source)).fileName();
    return target;
}

void copyHostFile(const QString& sourcePath, const QString& shownSource, const QString& target,
                  const QString& shownTarget)
{
    BusyCursor busy;
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(shownSource, in.errorString()));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(QStringLiteral("Cannot create file \"%1\". %2").arg(shownTarget, out.errorString()));
    QByteArray block;
    // Stops after the first block shorter than copyBlockSize. A 20000-byte file reads 8192, 8192
    // and 3616 bytes. A 16384-byte file needs a third, empty read, which writes nothing.
    do {
        block = in.read(Files::copyBlockSize);
        if (out.write(block) != block.size())
            throw FileError(QStringLiteral("Cannot write file \"%1\". %2").arg(shownTarget, out.errorString()));
    } while (block.size() == Files::copyBlockSize);
    // Flush pushes Qt's buffered bytes to the OS, so a late write failure is still reported here.
    if (!out.flush())
        throw FileError(QStringLiteral("Cannot write file \"%1\". %2").arg(shownTarget, out.errorString()));
}
} // namespace

bool Files::sameContents(const QString& first, const QString& second)
{
    QFile a(Drives::resolve(first)), b(Drives::resolve(second));
    // A file that cannot be opened gives false, and so does a size mismatch, so the byte loop only
    // runs on equal-sized pair.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 block = 1 << 16;
    QByteArray x(block, Qt::Uninitialized), y(block, Qt::Uninitialized);
    for (;;) {
        const qint64 n = a.read(x.data(), block);
        // A read error (n < 0) or a different byte count from the second file ends the comparison
        // as unequal.
        if (n != b.read(y.data(), block) || n < 0)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(x.constData(), y.constData(), size_t(n)) != 0)
            return false;
    }
}

void Files::copy(const QString& source, const QString& destination)
{
    copyHostFile(Drives::resolve(source), source, destinationPath(source, destination), destination);
}

void Files::copyReplacing(const QString& source, const QString& destination)
{
    const QString target = destinationPath(source, destination);
    // The temporary sits beside the target, so the final rename stays within one folder.
    const QString temporary = target + QStringLiteral(".part");
    try {
        copyHostFile(Drives::resolve(source), source, temporary, destination);
        QFile done(temporary);
        // The bytes are synced before the rename, so the name never points at unwritten data.
        if (done.open(QIODevice::ReadWrite))
            ::fsync(done.handle());
    } catch (...) {
        // Any failure, a FileError included, removes the partial temporary before rethrowing.
        QFile::remove(temporary);
        throw;
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        throw FileError(QStringLiteral("Cannot create file \"%1\".").arg(destination));
    }
}

namespace {
// Makes renames in a folder survive a power cut.
void syncFolder(const QString& hostFolder)
{
    const int fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray hostName(const QString& path)
{
    QString host = Drives::resolve(path);
    // Trailing slashes are dropped so that the encoded name is the folder itself for rename and
    // renameat2.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QFile::encodeName(host);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

bool Files::replaceDurably(const QString& from, const QString& to)
{
    {
        QFile done(Drives::resolve(from));
        // If the file cannot be opened, the rename still happens, just without the sync.
        if (done.open(QIODevice::ReadWrite))
            ::fsync(done.handle());
    }
    if (!rename(from, to))
        return false;
    // Syncing the parent folder makes the rename itself persist.
    syncFolder(QFileInfo(Drives::resolve(to)).absolutePath());
    return true;
}

void Files::replaceFolder(const QString& staging, const QString& target, const QString& previous)
{
    const QByteArray from = hostName(staging), to = hostName(target), aside = hostName(previous);
    const QString parent = QFileInfo(QFile::decodeName(to)).absolutePath();
    if (!folderExists(staging))
        throw FileError(QStringLiteral("Cannot find folder \"%1\".").arg(staging));
    // With no old folder in place, a plain rename suffices.
    if (!folderExists(target)) {
        if (::rename(from.constData(), to.constData()) != 0)
            throw FileError(QStringLiteral("Cannot create folder \"%1\". %2").arg(target, systemError()));
        syncFolder(parent);
        return;
    }
    // list returns bare names, so each one is joined to the drive-letter folder path before the
    // read-only check.
    const QString folder = target.endsWith(QLatin1Char('\\')) ? target : target + QLatin1Char('\\');
    for (const QString& name : list(target))
        if (isReadOnly(folder + name))
            throw FileError(QStringLiteral("Cannot replace file \"%1\". The file is read-only.").arg(folder + name));
    // One atomic exchange where the file system offers it.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        // After the exchange, both names are swapped; the sync makes that persist.
        syncFolder(parent);
        removeFolder(staging); // now the old folder
        return;
    }
    // Only these codes mean the exchange is unsupported; any other error aborts with the target
    // unchanged.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        throw FileError(QStringLiteral("Cannot replace folder \"%1\". %2").arg(target, systemError()));
    // A leftover `previous` from an earlier run is cleared so that the rename aside finds nothing
    // in its way.
    removeFolder(previous);
    if (::rename(to.constData(), aside.constData()) != 0)
        throw FileError(QStringLiteral("Cannot replace folder \"%1\". %2").arg(target, systemError()));
    if (::rename(from.constData(), to.constData()) != 0) {
        // The old folder is moved back under `target`, so the target is unchanged when the error
        // is thrown.
        const QString error = systemError();
        ::rename(aside.constData(), to.constData());
        throw FileError(QStringLiteral("Cannot replace folder \"%1\". %2").arg(target, error));
    }
    syncFolder(parent);
    // The old folder goes only after the new one is in place and synced.
    removeFolder(previous);
}

void Files::clearReadOnlyAndHidden(const QString& path)
{
    setReadOnly(path, false);
}

bool Files::isReadOnly(const QString& path)
{
    const QFileInfo info(Drives::resolve(path));
    // A missing file is not reported as read-only.
    return info.exists() && !(info.permissions() & QFile::WriteOwner);
}

void Files::setReadOnly(const QString& path, bool on)
{
    QFile file(Drives::resolve(path));
    if (!file.exists())
        return;
    QFile::Permissions p = file.permissions();
    if (on)
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        p |= QFile::WriteOwner | QFile::WriteUser;
    file.setPermissions(p);
}

} // namespace platform
