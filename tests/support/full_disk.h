#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <csignal>

namespace talmo::test {

// A folder on a file system that fills up: files put there first stay, and
// once fill() has run every write beyond `room` more bytes fails.
//
// Where this thread may mount (root, outside a locked-down container) the
// folder is a small tmpfs of its own mount namespace, filled to the brim;
// elsewhere the process's file-size limit stands in for the disk, and writes
// past it fail with "File too large" instead of "No space left on device"
// (TALMO_FULL_DISK_BY_LIMIT=1 in the environment chooses this way anyway).
// Meant for the test's own thread; the guard undoes everything it did.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + u'/' + name; }
    // True on a real file system that is full, false under the file-size limit.
    bool mounted() const { return m_mounted; }
    // The system's text for the failed writes.
    QString reason() const;

    // A file written while there is still room.
    void put(const QString& name, const QByteArray& bytes);
    // From now on only `room` more bytes fit in any file written here.
    void fill(qint64 room = 0);

private:
    QTemporaryDir m_base;
    QString m_path;
    bool m_mounted = false;
    bool m_limited = false;
    struct rlimit m_oldLimit {};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace talmo::test
