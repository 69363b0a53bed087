#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace platform {

// The single-user flag file of a running copy. The copy that holds the flag keeps an
// operating-system lock on it for the whole run and writes who it is into it, so a flag
// left behind by a copy that no longer runs (a crash, a power cut) is told apart from the
// flag of a copy that does. The lock goes with the process, however it ends.
class RunFlag
{
public:
    // Who made a flag: stored in the file as "host", "process" and "started" lines.
    struct Owner
    {
        QString host;
        qint64 process = 0;
        QString started; // short date and long time
        bool known() const { return !started.isEmpty(); }
        // "started 12/13/2026 1:05:00 PM on office-pc, process 4711", or that the start is not known
        QString describe() const;
    };

    enum class Outcome {
        Taken,        // this run holds the flag; `left` tells whether a crashed run left it
        Running,      // another copy holds it
        CannotTell,   // the flag exists and its drive keeps no locks: it may be a live copy's
        Failed        // the flag cannot be made at all (folder missing, no write access)
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<RunFlag> flag;   // set when taken
        std::optional<Owner> left;       // a flag found without a running copy (Taken), or
                                         // the stored owner of a flag that cannot be told (CannotTell)
        QString error;                   // why it failed
    };

    // Takes the flag at `path` (drive-letter or host path) for this run, writing `started`
    // as its start time. Two copies taking it at the same moment: exactly one gets it.
    static Result take(const QString& path, const QString& started);

    ~RunFlag(); // removes the file and lets the lock go
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

    QString path() const { return m_path; }

    static Owner parse(const QByteArray& bytes);
    static QByteArray format(const Owner& owner);

private:
    RunFlag(QString path, QString host, int fd) : m_path(std::move(path)), m_host(std::move(host)), m_fd(fd) {}

    QString m_path; // as given
    QString m_host; // resolved
    int m_fd = -1;
};

} // namespace platform
