/*
 * Takes the write permission off a folder and, for root, switches the thread's file-system user as
 * well; the destructor undoes both.
 */
#include "support/read_only_folder.h"

#include <stdexcept>

#include <sys/fsuid.h>
#include <unistd.h>

namespace talmo::test {

namespace {
constexpr uid_t kNobody = 65534;
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : m_path(path), m_permissions(QFile::permissions(path))
{
    // Others may look into the folder but not write in it.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                          | QFile::ExeOther;
    if (!QFile::setPermissions(path, readOnly))
        throw std::runtime_error("cannot make the folder read-only");
    if (geteuid() == 0) {
        setfsuid(kNobody);
        // setfsuid reports no failure but returns the previous id, so a second call with the
        // invalid id -1 changes nothing and shows whether the switch worked.
        m_switchedUser = static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) == kNobody;
        if (!m_switchedUser) {
            // No destructor runs after a throwing constructor, so the permissions go back here.
            QFile::setPermissions(path, m_permissions);
            throw std::runtime_error("cannot take the file-system user of nobody");
        }
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The user comes first: nobody may not change another user's folder.
    if (m_switchedUser)
        setfsuid(0);
    QFile::setPermissions(m_path, m_permissions);
}

} // namespace talmo::test
