#pragma once

#include <QFile>
#include <QString>

namespace talmo::test {

// Makes a folder read-only for the code that runs in this thread while the
// guard lives, root included: root passes every permission check, so for
// root the thread's file-system user becomes "nobody" meanwhile.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_switchedUser = false;
};

} // namespace talmo::test
