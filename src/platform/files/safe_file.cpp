#include "platform/files/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talmo::files {

namespace {

// Hops through symbolic links before giving up, as the system does.
constexpr int kMaxLinks = 40;
// Written out in chunks of this size; smaller writes wait in a buffer.
constexpr qsizetype kChunk = 64 * 1024;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void cannotCreate(const QString& path, int error)
{
    throw FileError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(shown(path), systemReason(error)));
}

[[noreturn]] void cannotWrite(const QString& path, int error)
{
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(shown(path), systemReason(error)));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("uma pasta");
    if (S_ISFIFO(mode))
        return QStringLiteral("um FIFO (pipe nomeado)");
    if (S_ISCHR(mode))
        return QStringLiteral("um dispositivo de caracteres");
    if (S_ISBLK(mode))
        return QStringLiteral("um dispositivo de blocos");
    if (S_ISSOCK(mode))
        return QStringLiteral("um socket");
    return QStringLiteral("um arquivo especial");
}

struct Target {
    QString path;
    bool exists = false;
    mode_t mode = 0;
};

// Follows `path` through its links; refuses what is not a regular file.
Target follow(const QString& path)
{
    if (path.isEmpty())
        throw FileError(QStringLiteral("Informe o nome do arquivo."));
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0) {
            if (errno == ENOENT)
                return {current, false, 0};
            cannotWrite(path, errno);
        }
        if (S_ISLNK(st.st_mode)) {
            QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
            const ssize_t n = ::readlink(name.constData(), link.data(), size_t(link.size()));
            if (n < 0)
                cannotWrite(path, errno);
            link.truncate(qsizetype(n));
            const QString to = QFile::decodeName(link);
            current = QDir::cleanPath(QFileInfo(to).isAbsolute() ? to : QFileInfo(current).absolutePath() + u'/' + to);
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            const QString where = current == QFileInfo(path).absoluteFilePath()
                                      ? shown(path)
                                      : QStringLiteral("%1 (ligação para %2)").arg(shown(path), shown(current));
            throw FileError(QStringLiteral("%1 é %2, não um arquivo comum: não foi substituído e nada foi gravado.")
                                .arg(where, kindOf(st.st_mode)));
        }
        // Replacing needs only the folder's permission; a file kept
        // read-only by its owner is not replaced behind his back.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            cannotWrite(path, errno);
        return {current, true, st.st_mode};
    }
    cannotWrite(path, ELOOP);
}

// The first `bytes` bytes of a UTF-8 name, not cutting a character.
QByteArray headOf(const QByteArray& name, qsizetype bytes)
{
    if (bytes >= name.size())
        return name;
    while (bytes > 0 && (uchar(name.at(bytes)) & 0xC0) == 0x80)
        --bytes;
    return name.left(bytes);
}

// A hidden name beside the target, never longer than the folder allows nor,
// unless the target's is very short, than the target's own name.
QByteArray partNameFor(const QByteArray& folder, const QByteArray& name, quint32 tag)
{
    long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = 255;
    const QByteArray suffix = QByteArray::number(tag, 16).rightJustified(8, '0').prepend('.').append(".part");
    const qsizetype budget = std::min<qsizetype>(nameMax, std::max<qsizetype>(name.size(), 24));
    return '.' + headOf(name, std::max<qsizetype>(0, budget - 1 - suffix.size())) + suffix;
}

} // namespace

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString resolveTarget(const QString& path)
{
    return follow(path).path;
}

// Writes to the hidden file's descriptor and keeps the first failure: a
// writer that does not look at what write() returns cannot lose it.
class SafeFile::Device final : public QIODevice {
public:
    explicit Device(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~Device() override { QIODevice::close(); }

    bool isSequential() const override { return true; }
    int failure() const { return m_error; }

    bool drain()
    {
        if (m_error == 0 && !m_buffer.isEmpty() && writeAll(m_buffer.constData(), m_buffer.size()))
            m_buffer.clear();
        return m_error == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_error != 0)
            return -1;
        if (m_buffer.size() + length > kChunk && !drain())
            return -1;
        if (length >= kChunk) {
            if (!writeAll(data, length))
                return -1;
        } else {
            m_buffer.append(data, qsizetype(length));
        }
        return length;
    }

private:
    bool writeAll(const char* data, qint64 length)
    {
        while (length > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(length));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                m_error = errno;
                setErrorString(systemReason(m_error));
                return false;
            }
            data += n;
            length -= n;
        }
        return true;
    }

    int m_fd;
    int m_error = 0;
    QByteArray m_buffer;
};

SafeFile::SafeFile(const QString& path) : m_path(path)
{
    const Target target = follow(path);
    m_targetPath = target.path;
    const QFileInfo info(m_targetPath);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    const mode_t mode = target.exists ? (target.mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const QByteArray part = folder + '/' + partNameFor(folder, name, QRandomGenerator::global()->generate());
        m_fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0)
            m_partPath = QFile::decodeName(part);
        else if (errno != EEXIST)
            cannotCreate(path, errno);
    }
    if (m_fd < 0)
        cannotCreate(path, EEXIST);
    // The creation mask may have taken away what the replaced file allowed.
    if (target.exists && ::fchmod(m_fd, mode) != 0) {
        const int error = errno;
        discard();
        cannotCreate(path, error);
    }
    m_device = std::make_unique<Device>(m_fd);
}

SafeFile::~SafeFile()
{
    discard();
}

QIODevice& SafeFile::device()
{
    if (!m_device)
        throw FileError(QStringLiteral("O arquivo %1 já foi gravado.").arg(shown(m_path)));
    return *m_device;
}

void SafeFile::discard() noexcept
{
    m_device.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_partPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_partPath).constData());
        m_partPath.clear();
    }
}

void SafeFile::fail(int error)
{
    discard();
    cannotWrite(m_path, error);
}

void SafeFile::commit()
{
    Device& out = static_cast<Device&>(device());
    if (!out.drain())
        fail(out.failure());
    // Some file systems cannot sync; for them the close below says enough.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        fail(errno);
    m_device.reset();
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno);
    // The target may have been swapped for something else meanwhile.
    struct stat st {};
    const QByteArray target = QFile::encodeName(m_targetPath);
    if (::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        discard();
        follow(m_path); // says what it has become
        fail(EEXIST);
    }
    if (::rename(QFile::encodeName(m_partPath).constData(), target.constData()) != 0)
        fail(errno);
    m_partPath.clear();
    // The new name itself reaches the disk too, where the folder allows it.
    const int dir = ::open(QFile::encodeName(QFileInfo(m_targetPath).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    SafeFile file(path);
    file.device().write(bytes);
    file.commit();
}

} // namespace talmo::files
