/*
 * Makes writes in a test folder fail for lack of room, in one of two ways. The constructor tries
 * to mount a 2 MiB tmpfs; without it, fill() lowers the process's file-size limit. Files that must
 * exist beforehand go in through put(), then fill() is called, and the destructor takes back the
 * limit or the mount.
 */
#include "support/full_disk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talmo::test {

namespace {

constexpr qint64 kPage = 4096;

// The thread's own mount namespace, whose mounts the rest of the machine
// never sees; made once, the first time it is needed.
bool ownMountNamespace()
{
    // Making every mount private keeps later ones from propagating out of the new namespace. A
    // failure is remembered as well, so later objects go straight to the file-size limit.
    static const bool own = ::unshare(CLONE_NEWNS) == 0
                            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

QString mountPoint(const QTemporaryDir& base)
{
    return base.filePath(QStringLiteral("mnt"));
}

} // namespace

FullDisk::FullDisk()
{
    if (!m_base.isValid())
        throw std::runtime_error("no temporary folder");
    const QString mnt = mountPoint(m_base);
    QDir().mkpath(mnt);
    // TALMO_FULL_DISK_BY_LIMIT=1 tries the file-size limit where a mount would work.
    m_mounted = !qEnvironmentVariableIsSet("TALMO_FULL_DISK_BY_LIMIT") && ownMountNamespace()
                && ::mount("tmpfs", QFile::encodeName(mnt).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=2m,mode=0755")
                       == 0;
    // Made after the mount, which would otherwise hide it, and one level down so that the filler
    // can lie beside it.
    m_path = mnt + QStringLiteral("/pasta");
    if (!QDir().mkpath(m_path))
        throw std::runtime_error("cannot make the folder of the full disk");
}

FullDisk::~FullDisk()
{
    if (m_limited) {
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        // Comes after the limit is restored: with the default action back, a write past the
        // lowered limit would kill the process.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // MNT_DETACH works even while a file there is still open. The members are destroyed after this
    // body, so the temporary folder is removed with the mount already gone.
    if (m_mounted)
        ::umount2(QFile::encodeName(mountPoint(m_base)).constData(), MNT_DETACH);
}

QString FullDisk::reason() const
{
    return QString::fromLocal8Bit(std::strerror(m_mounted ? ENOSPC : EFBIG));
}

void FullDisk::put(const QString& name, const QByteArray& bytes)
{
    if (m_limited)
        throw std::logic_error("FullDisk::put after fill");
    QFile file(filePath(name));
    // The flush pushes buffered bytes out, so that a failed write shows here and not at closing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot put a file on the disk before it fills up");
}

void FullDisk::fill(qint64 room)
{
    if (m_mounted) {
        // Outside the folder, so that it lists only what the test put there.
        const QByteArray filler = QFile::encodeName(mountPoint(m_base) + QStringLiteral("/enchimento"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            throw std::runtime_error("cannot create the filler file");
        const std::vector<char> chunk(size_t(kPage), 'x');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.data(), chunk.size());
            if (n <= 0)
                break;
            // A write may be cut short, so the bytes really written are counted.
            size += n;
        }
        // Saved at once, because close() may change errno.
        const int error = errno;
        if (error != ENOSPC) {
            ::close(fd);
            throw std::runtime_error(std::string("the filler file stopped short: ") + std::strerror(error));
        }
        // Pages are what a tmpfs counts.
        const qint64 freed = (room + kPage - 1) / kPage * kPage;
        // A room of 1 frees 4096 bytes, 4097 frees 8192 and 0 frees none; a room larger than the
        // filler empties it.
        const bool ok = ::ftruncate(fd, std::max<qint64>(0, size - freed)) == 0;
        ::close(fd);
        if (!ok)
            throw std::runtime_error("cannot make room on the full disk");
        return;
    }
    if (::getrlimit(RLIMIT_FSIZE, &m_oldLimit) != 0)
        throw std::runtime_error("cannot read the file-size limit");
    // Past the limit a write fails instead of killing the process.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = m_oldLimit;
    // Only the soft limit drops; the hard one stays, so the destructor may raise it again without
    // privileges.
    limit.rlim_cur = rlim_t(room);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        // Put back here because m_limited is still false and the destructor would skip it.
        std::signal(SIGXFSZ, m_oldHandler);
        throw std::runtime_error("cannot set the file-size limit");
    }
    m_limited = true;
}

} // namespace talmo::test
