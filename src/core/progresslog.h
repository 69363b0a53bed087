#pragma once

#include <QString>

#include <optional>

namespace core {

// "ProgressLog.Txt": one line per start-up step, per opened table and at close. Each line is
// appended, flushed and closed on its own so the file is complete if the next step dies.
class ProgressLog
{
public:
    void setPath(const QString& path) { m_path = path; }
    QString path() const { return m_path; }
    // Truncates the file and writes the first line; a log that cannot be made is skipped.
    void start(const QString& firstLine);
    void add(const QString& line) const;

    // The start time of the run a log at `path` records when that run never reached its close
    // line (it died); nothing when the log is missing or the run closed.
    static std::optional<QString> unfinishedRun(const QString& path);

private:
    QString m_path;
};

} // namespace core
