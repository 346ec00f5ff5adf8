#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <stdexcept>

namespace talmo::files {

// A file that could not be written, with the system's reason.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The system's text for an errno value.
QString systemReason(int error);

// The file a write to `path` replaces or creates: symbolic links are followed
// to their end. Throws FileError, before anything is written, when that is
// not a regular file (a folder, a FIFO, a device, a socket), when an existing
// file may not be written, or when the links go round or cannot be read.
QString resolveTarget(const QString& path);

// Replaces or creates a file whole or not at all.
//
// The bytes go to a hidden file beside the target (after links), whose name
// fits the folder whenever the target's does. commit() moves it into place
// once every write, the flush, the sync to disk and the close have worked,
// keeping an existing file's permissions. Whatever fails, and when the
// object goes without a commit, the hidden file is removed and the target is
// as it was, byte for byte; commit() then throws FileError with the system's
// reason.
class SafeFile {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Open for writing. A write that fails returns -1, and so does every
    // write after it; commit() reports the first failure.
    QIODevice& device();
    // The hidden file, for a writer that opens the file by its name itself;
    // that writer must check its own writes.
    QString partPath() const { return m_partPath; }
    // The file that commit() replaces.
    QString targetPath() const { return m_targetPath; }

    void commit();

private:
    class Device;

    [[noreturn]] void fail(int error);
    void discard() noexcept;

    QString m_path;
    QString m_targetPath;
    QString m_partPath;
    int m_fd = -1;
    std::unique_ptr<Device> m_device;
};

// `bytes` as the whole content of the file at `path`, through a SafeFile.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace talmo::files
