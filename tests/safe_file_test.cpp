// Files replaced whole or not at all: on a full disk, over special files,
// through links, with the longest names a folder takes.
#include "platform/files/safe_file.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using talmo::files::FileError;
using talmo::files::SafeFile;
using talmo::test::FullDisk;

namespace {

// Checks that a SafeFile either puts the whole new content at its path on commit or leaves the
// path and its folder as they were. Content is written through the device to a hidden part file
// beside the target, and commit makes it the target; a failure comes out as a FileError, and an
// object destroyed without commit takes its part file with it. The helpers read a file back, list
// a folder with its hidden entries, tell the kind of a node and catch the error message. The tests
// mostly compare the folder before and after, so a leftover part file fails them as surely as
// wrong content does.
QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    // Hidden is needed to see part files, which start with a dot, and System to see FIFOs, sockets
    // and broken links. Sorting by name lets lists be compared directly.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t kindOf(const QString& path)
{
    // lstat does not follow links, so a link gives S_IFLNK and not the kind of its target. A path
    // that cannot be examined gives 0, which equals none of the kinds expected below.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// The message of the FileError that `write` throws; empty when it throws none.
template <class F>
QString failureOf(F&& write)
{
    // Only FileError is caught; an exception of another type goes on to the test framework and
    // fails the test.
    try {
        write();
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

TEST(SafeFile, AFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    // Small writes wait in buffers and fail only when flushed at the end;
    // big ones fail on the way.
    const struct {
        const char* name;
        // The bytes left free once the earlier file is on the disk. The second case writes 100,000
        // bytes and the third 921,600, both far beyond 8192.
        qint64 room;
        qsizetype chunk;
        int chunks;
    } cases[] = {
        {"nothing left, one small write", 0, 100, 1},
        {"a little room, many small writes", 8192, 1000, 100},
        {"a little room, big writes", 8192, 300 * 1024, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FullDisk disk;
        disk.put("comissoes.txt", "arquivo anterior\r\n");
        disk.fill(c.room);
        const QString path = disk.filePath("comissoes.txt");
        // The SafeFile lives inside the lambda, so it is already destroyed when the folder is
        // listed below. The results of write are not looked at: the error has to come out as an
        // exception, at the latest from commit.
        const QString message = failureOf([&] {
            SafeFile file(path);
            const QByteArray chunk(c.chunk, 'n');
            for (int i = 0; i < c.chunks; ++i)
                file.device().write(chunk);
            file.commit();
        });
        EXPECT_TRUE(message.contains(disk.reason())) << "the system's reason: " << message.toStdString();
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_EQ(contents(path), "arquivo anterior\r\n");
        EXPECT_EQ(entries(disk.path()), QStringList{"comissoes.txt"}) << "nothing of the failed write stays";
    }
}

TEST(SafeFile, ATargetThatIsNoRegularFileIsRefusedBeforeWriting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.pdf"));
    const QString socketPath = dir.filePath("socket.pdf");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts as zeros and one byte less than its size is copied, so the path keeps its
    // terminating zero.
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    // Binding creates the socket's node in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The node of /dev/full: a write to it fails as a full disk does.
    const QString device = dir.filePath("full.pdf");
    // Making a device node takes a privilege that many accounts and containers lack, so failure
    // here only drops the device cases.
    const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;

    struct Case {
        QString path;
        // A part of the expected message, in UTF-8, that names the kind of node found.
        const char* says;
        mode_t kind;
    };
    std::vector<Case> cases{{fifo, "FIFO", S_IFIFO}, {dir.filePath("pasta.pdf"), "pasta", S_IFDIR},
                            {socketPath, "socket", S_IFSOCK}};
    if (haveDevice) {
        ASSERT_TRUE(QFile::link(device, dir.filePath("ligacao.pdf")));
        cases.push_back({device, "dispositivo de caracteres", S_IFCHR});
        cases.push_back({dir.filePath("ligacao.pdf"), "dispositivo de caracteres", S_IFCHR});
    } else {
        std::cout << "mknod is not allowed here: no device node case ran\n";
    }
    // Taken after every node and link is made, so any later difference comes from the calls under
    // test.
    const QStringList before = entries(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Construction alone must refuse. Opening a FIFO for writing normally blocks until a
        // reader comes, so a check made only after opening could hang here.
        const QString message = failureOf([&] { SafeFile file(c.path); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
        EXPECT_EQ(failureOf([&] { talmo::files::writeFile(c.path, "x"); }), message);
        // For the link case the target is examined, because kindOf on the link itself would give
        // S_IFLNK.
        const QString node = QFileInfo(c.path).isSymLink() ? QFileInfo(c.path).symLinkTarget() : c.path;
        EXPECT_EQ(kindOf(node), c.kind) << "the node is still there";
        EXPECT_EQ(entries(dir.path()), before) << "nothing was written beside it";
    }
    ::close(sock);
}

TEST(SafeFile, LinksAreFollowedAndStayLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("dados"));
    const QString real = dir.filePath("dados/relatorio.pdf");
    QFile old(real);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // A relative link, a link to that link, and a link to a file not yet there.
    ASSERT_EQ(::symlink("dados/relatorio.pdf", QFile::encodeName(dir.filePath("atalho.pdf")).constData()), 0);
    // Relative targets are resolved from the folder that holds the link, not from the working
    // directory of the process.
    ASSERT_EQ(::symlink("atalho.pdf", QFile::encodeName(dir.filePath("atalho2.pdf")).constData()), 0);
    ASSERT_EQ(::symlink("dados/novo.pdf", QFile::encodeName(dir.filePath("novo.pdf")).constData()), 0);

    // Two links are followed in turn: atalho2.pdf, atalho.pdf, then dados/relatorio.pdf. Replacing
    // either link by a regular file would leave the real file with its old content.
    talmo::files::writeFile(dir.filePath("atalho2.pdf"), "novo conteudo");
    EXPECT_EQ(contents(real), "novo conteudo");
    EXPECT_TRUE(QFileInfo(dir.filePath("atalho.pdf")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("atalho2.pdf")).isSymLink());
    // Qt also reports bits for the current user, which depend on who runs the test. The mask drops
    // them and keeps those of owner, group and others.
    const auto ownerGroupOther = QFile::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(real) & ownerGroupOther,
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup))
        << "the replaced file keeps who may read it";

    // The target does not exist yet, so the file must be created in dados, where the link points,
    // and not in place of the link.
    talmo::files::writeFile(dir.filePath("novo.pdf"), "criado");
    EXPECT_TRUE(QFileInfo(dir.filePath("novo.pdf")).isSymLink());
    EXPECT_EQ(contents(dir.filePath("dados/novo.pdf")), "criado");
    EXPECT_EQ(entries(dir.filePath("dados")), (QStringList{"novo.pdf", "relatorio.pdf"}));

    ASSERT_EQ(::symlink("roda.pdf", QFile::encodeName(dir.filePath("roda.pdf")).constData()), 0);
    EXPECT_TRUE(failureOf([&] { SafeFile file(dir.filePath("roda.pdf")); }).contains("symbolic links"))
        << "a link to itself";
}

TEST(SafeFile, TheHiddenFileFitsWheneverTheNameDoes)
{
    QTemporaryDir dir;
    const QString han(81, QChar(0x540D)); // 3 bytes each in UTF-8
    // The first name takes 81 * 3 + 5 = 248 bytes and the second 250 + 5 = 255, the longest
    // allowed. A hidden name made by adding to the target's name would not fit.
    for (const QString& name : {han + QStringLiteral(".xlsx"), QString(250, u'r') + QStringLiteral(".xlsx"),
                                QStringLiteral("a"), QStringLiteral(".x")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        SafeFile file(dir.filePath(name));
        // The same folder normally means the same file system, the only place where a rename can
        // replace a file in one step.
        EXPECT_EQ(QFileInfo(file.partPath()).absolutePath(), QFileInfo(dir.filePath(name)).absolutePath());
        EXPECT_TRUE(QFileInfo(file.partPath()).fileName().startsWith(u'.')) << "hidden";
        file.device().write("conteudo");
        file.commit();
        EXPECT_EQ(contents(dir.filePath(name)), "conteudo");
    }
    // Four names leave four files, so no part file outlived its commit.
    EXPECT_EQ(entries(dir.path()).size(), 4) << entries(dir.path()).join(", ").toStdString();
}

TEST(SafeFile, DroppedWithoutCommitLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("planilha.xlsx");
    {
        SafeFile file(path);
        file.device().write("pela metade");
        EXPECT_TRUE(QFile::exists(file.partPath()));
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());
    // The abandoned attempt does not stand in the way of a new one on the same path. Nothing is
    // written this time, yet commit still creates the file.
    SafeFile file(path);
    file.commit();
    EXPECT_THROW(file.device(), FileError) << "finished";
    EXPECT_EQ(contents(path), "") << "an empty file is a file too";
}

} // namespace
