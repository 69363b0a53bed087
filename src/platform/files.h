#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace platform {

// A file operation that could not be done; the text is shown to the user as it stands.
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// File operations on drive-letter paths (host paths pass through unchanged).
class Files
{
public:
    static bool exists(const QString& path);
    static bool folderExists(const QString& path);
    static bool makeFolder(const QString& path); // with missing parents
    static QStringList list(const QString& folder); // file names only, sorted
    static bool remove(const QString& path);
    // A folder with everything in it; true when it is gone (or was never there).
    static bool removeFolder(const QString& path);
    static bool rename(const QString& from, const QString& to);
    // Renames a finished file over `to` once its bytes are on the disk, and makes the rename
    // itself durable, so a power cut leaves the old file or the whole new one.
    static bool replaceDurably(const QString& from, const QString& to);

    // Creates an empty file, truncating an old one.
    static void createEmpty(const QString& path);

    // Copies in 8,192-byte blocks. A destination naming a folder receives the source's name.
    // Throws FileError when the source cannot be read or the destination not written.
    static void copy(const QString& source, const QString& destination);
    // The same, through a temporary name beside the destination renamed into place, so the
    // destination is either the old file or the whole new one.
    static void copyReplacing(const QString& source, const QString& destination);

    // Puts the whole folder `staging` in the place of `target`, so `target` is at every moment
    // either the old folder or the new one. Where the file system cannot exchange two folders
    // in one step, the old one is first renamed to `previous` (a start-up finding `target`
    // missing takes `previous` back). Like the original platform, a folder that holds a
    // read-only file is not replaced. Throws FileError; `target` is then unchanged.
    static void replaceFolder(const QString& staging, const QString& target, const QString& previous);

    // Both files exist and hold the same bytes.
    static bool sameContents(const QString& first, const QString& second);

    // Read-only is the owner's write bit; hidden has no host meaning.
    static void clearReadOnlyAndHidden(const QString& path);
    static bool isReadOnly(const QString& path);
    static void setReadOnly(const QString& path, bool on);

    static constexpr qint64 copyBlockSize = 8192;
};

} // namespace platform
