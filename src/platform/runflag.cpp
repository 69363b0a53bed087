/*
 * Takes a single-run flag file by writing this run's owner lines into a private draft, locking it,
 * and hard-linking it into place. Where links fail it falls back to an exclusive create. If a flag
 * already exists, the code tries to lock it: a held lock means a running copy, and a free one
 * means a leftover that is taken over. The descriptor, and with it the lock, lives in the returned
 * RunFlag until its destructor removes the file. format and parse carry the owner as key=value
 * lines.
 */
#include "platform/runflag.h"

#include "platform/drives.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Unsupported covers any fcntl failure other than a conflicting lock, such as a file system
// without these locks.
enum class Lock { Held, Busy, Unsupported };

// An open-file-description lock: it conflicts within one process too, and goes when the
// last descriptor closes or the process dies.
Lock lockFile(int fd)
{
    // The zeroed l_start and l_len cover the whole file.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return Lock::Held;
    return errno == EAGAIN || errno == EACCES ? Lock::Busy : Lock::Unsupported;
}

// Compares device and inode, so a path that was removed or replaced since the descriptor was
// opened reads as a different file.
bool sameFile(int fd, const QByteArray& path)
{
    struct stat open = {}, named = {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Reads from offset 0 with pread, whatever the file position is. It stops at end of file or once
// 4096 bytes are reached, so it may overshoot by up to 511 bytes.
QByteArray readAll(int fd)
{
    QByteArray bytes;
    char block[512];
    for (off_t at = 0; bytes.size() < 4096;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n <= 0)
            break;
        bytes.append(block, qsizetype(n));
        at += n;
    }
    return bytes;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    // Truncating first means shorter content leaves no tail of the old owner behind.
    if (::ftruncate(fd, 0) != 0)
        return false;
    return ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == ssize_t(bytes.size());
}

// Must be called before anything else can change errno.
QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

QString RunFlag::Owner::describe() const
{
    // Host is left out when empty and the process when 0 or less, for example "started <time>,
    // process 4711".
    if (!known())
        return QStringLiteral("its start time is not known");
    QString text = QStringLiteral("started ") + started;
    if (!host.isEmpty())
        text += QStringLiteral(" on ") + host;
    if (process > 0)
        text += QStringLiteral(", process ") + QString::number(process);
    return text;
}

RunFlag::Owner RunFlag::parse(const QByteArray& bytes)
{
    Owner owner;
    // Lines without '=' and unknown names are skipped. A repeated name keeps its last value, and a
    // process that is not a number becomes 0.
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (name == "host")
            owner.host = value;
        else if (name == "process")
            owner.process = value.toLongLong();
        else if (name == "started")
            owner.started = value;
    }
    return owner;
}

QByteArray RunFlag::format(const Owner& owner)
{
    return "host=" + owner.host.toUtf8() + "\nprocess=" + QByteArray::number(owner.process) +
           "\nstarted=" + owner.started.toUtf8() + '\n';
}

RunFlag::Result RunFlag::take(const QString& path, const QString& started)
{
    const QString host = Drives::resolve(path);
    const QByteArray name = QFile::encodeName(host);
    const Owner me{QSysInfo::machineHostName(), qint64(::getpid()), started};
    const QByteArray mine = format(me);
    Result result;
    // Retries up to 50 times when the flag vanishes or is replaced between steps.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // A new flag is written and locked under a private name, then linked into place in one
        // step: a flag that can be seen is locked as long as its maker runs.
        const QByteArray draft = name + '.' + QByteArray::number(me.process) + ".new";
        ::unlink(draft.constData());
        int fd = ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            result.error = lastError();
            return result;
        }
        // Locked before linking, so the flag is locked from the moment it can be seen.
        const Lock drafted = lockFile(fd);
        writeAll(fd, mine);
        const int linked = ::link(draft.constData(), name.constData());
        // errno is saved because the unlink below may overwrite it.
        const int linkError = errno;
        ::unlink(draft.constData());
        if (linked == 0) {
            result.outcome = Outcome::Taken;
            result.flag.reset(new RunFlag(path, host, fd));
            return result;
        }
        ::close(fd);
        // EEXIST means the flag is already there, so the code goes on to inspect it. Any other
        // link error tries the plain create.
        if (linkError != EEXIST) {
            // A drive without hard links: an exclusive create, locked at once.
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                // The lock is taken only when the draft could be locked, since the drive is the
                // same.
                if (drafted == Lock::Held)
                    lockFile(fd);
                writeAll(fd, mine);
                result.outcome = Outcome::Taken;
                result.flag.reset(new RunFlag(path, host, fd));
                return result;
            }
            if (errno != EEXIST) {
                result.error = lastError();
                return result;
            }
        }

        // A flag is there: a running copy holds its lock, a crashed one does not.
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        // The flag was removed between the link attempt and this open, so the loop tries again.
        if (fd < 0 && errno == ENOENT)
            continue; // gone meanwhile
        if (fd < 0) {
            // Without write access no write lock can be taken, so the owner is only read and
            // reported.
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                result.error = lastError();
                return result;
            }
            result.outcome = Outcome::CannotTell;
            result.left = parse(readAll(fd));
            ::close(fd);
            return result;
        }
        const Lock lock = lockFile(fd);
        if (lock != Lock::Held) {
            // Busy means another copy holds the lock; Unsupported leaves it unknown.
            result.outcome = lock == Lock::Busy ? Outcome::Running : Outcome::CannotTell;
            result.left = parse(readAll(fd));
            ::close(fd);
            return result;
        }
        // The lock may be on a file that was unlinked or replaced in the meantime, which would
        // hold no flag.
        if (!sameFile(fd, name)) {
            ::close(fd); // removed or replaced while we locked it
            continue;
        }
        // A leftover of a copy that no longer runs: its owner is reported in left, then
        // overwritten with this run.
        result.left = parse(readAll(fd));
        writeAll(fd, mine);
        result.outcome = Outcome::Taken;
        result.flag.reset(new RunFlag(path, host, fd));
        return result;
    }
    result.error = QStringLiteral("The flag file keeps changing.");
    return result;
}

RunFlag::~RunFlag()
{
    const QByteArray name = QFile::encodeName(m_host);
    // Unlinks only while the path still names this file, so a flag placed there since is not
    // removed.
    if (sameFile(m_fd, name))
        ::unlink(name.constData());
    ::close(m_fd);
}

} // namespace platform
