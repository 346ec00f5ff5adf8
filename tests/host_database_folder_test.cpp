// Opening a host database folder: a new database is made only when asked,
// an existing one is opened as it is, and every bad file is named.
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "support/folder_damage.h"
#include "support/host_db.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace talmo::db;
using talmo::test::HostDb;

namespace {

// Opens and closes again; the error text when the folder is refused.
QString openError(const QString& folder, HostFolderMode mode, bool checkPages = false)
{
    // The result is empty when the folder opens and, if asked for, the page check passes. Refusals
    // are caught as DatabaseError; other exceptions go on to the test.
    try {
        QSqlDatabase db = openHostDatabaseFolder(folder, "folder-test", "FATURAMENTO", mode);
        if (checkPages)
            checkHostDatabasePages(db);
        db.close();
        // removeDatabase wants no QSqlDatabase object still using the connection, so db is
        // replaced by an empty one first. In the catch branch unwinding has already destroyed it.
        // Freeing the name matters because tests call this several times with the same one.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("folder-test");
        return {};
    } catch (const DatabaseError& e) {
        QSqlDatabase::removeDatabase("folder-test");
        return e.message();
    }
}

// Tests share one intact host database and damage copies of it. pristine is static, made before
// the first test and deleted after the last, while dir is a new temporary folder for each test.
class HostDatabaseFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pristine = new HostDb(false); }
    static void TearDownTestSuite()
    {
        delete pristine;
        pristine = nullptr;
    }
    static HostDb* pristine;
    QTemporaryDir dir;

    QString damagedCopy(const std::function<void(const QDir&)>& damage)
    {
        // The cases of one test reuse the same folder, so the copy has to put back files the
        // previous case removed or emptied.
        talmo::test::copyFolder(pristine->folder(), dir.path());
        damage(QDir(dir.path()));
        return dir.path();
    }
};
HostDb* HostDatabaseFolderTest::pristine = nullptr;

TEST_F(HostDatabaseFolderTest, ANewDatabaseHasSevenNonEmptyFilesThatOpenAsTheyAre)
{
    const QString folder = dir.filePath("novo");
    EXPECT_EQ(openError(folder, HostFolderMode::CreateMissing), "");
    EXPECT_TRUE(hostDatabaseFolderDefects(folder).isEmpty()) << hostDatabaseFolderDefects(folder).join(", ").toStdString();
    // Compared again after the second open, which also checks the pages: neither may change a
    // file.
    const auto before = talmo::test::folderContents(folder);
    EXPECT_EQ(before.size(), 7);
    EXPECT_EQ(openError(folder, HostFolderMode::ExistingOnly, true), "");
    EXPECT_EQ(talmo::test::folderContents(folder), before);
}

TEST_F(HostDatabaseFolderTest, FolderNamesWithUriCharactersReachTheirOwnFiles)
{
    // In a file URI the question mark starts the options, the hash starts a fragment and %20
    // stands for a blank. Taken unescaped, the name would reach another file, such as one cut to
    // "a b", and mode=ro would look like an option.
    const QString folder = dir.filePath("a b?c#d%20e&mode=ro");
    ASSERT_EQ(openError(folder, HostFolderMode::CreateMissing), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a b?c#d%20e&mode=ro"});
    EXPECT_TRUE(hostDatabaseFolderDefects(folder).isEmpty());
    EXPECT_EQ(openError(folder, HostFolderMode::ExistingOnly, true), "");
}

TEST_F(HostDatabaseFolderTest, AnIncompleteFolderIsRefusedByNameAndLeftAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(const QDir&)> damage;
        QString defects;
    };
    const Case cases[] = {
        {"empty folder",
         [](const QDir& d) {
             for (const QString& name : d.entryList(QDir::Files))
                 QFile::remove(d.filePath(name));
         },
         "talmo.sqlite is missing, talmo_fis.sqlite is missing, talmo_fin.sqlite is missing, talmo_ven.sqlite is "
         "missing, talmo_mat.sqlite is missing, talmo_rh.sqlite is missing, talmo_nfe.sqlite is missing"},
        {"one missing, one empty",
         [](const QDir& d) {
             QFile::remove(d.filePath("talmo.sqlite"));
             QFile::resize(d.filePath("talmo_ven.sqlite"), 0);
         },
         "talmo.sqlite is missing, talmo_ven.sqlite is empty"},
        {"a folder in place of a file",
         [](const QDir& d) {
             QFile::remove(d.filePath("talmo_rh.sqlite"));
             d.mkdir("talmo_rh.sqlite");
         },
         "talmo_rh.sqlite is not a file"},
    };
    for (const auto& c : cases) {
        const QString folder = damagedCopy(c.damage);
        // Taken after the damage and before the open. SQLite by default creates a file it cannot
        // find, so equality afterwards shows that the refusal left nothing newly made or filled
        // in.
        const auto before = talmo::test::folderContents(folder);
        EXPECT_EQ(openError(folder, HostFolderMode::ExistingOnly),
                  "Host database folder '" + QDir(folder).absolutePath() + "' is incomplete: " + c.defects)
            << c.what;
        EXPECT_EQ(talmo::test::folderContents(folder), before) << c.what;
    }
    EXPECT_EQ(openError(dir.filePath("nenhuma"), HostFolderMode::ExistingOnly),
              "Host database folder '" + dir.filePath("nenhuma") + "' does not exist");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nenhuma")));
}

TEST_F(HostDatabaseFolderTest, ADamagedFileIsNamedWithTheEnginesMessage)
{
    struct Case {
        const char* what;
        std::function<void(const QDir&)> damage;
        bool checkPages;
        QString expected; // %1: the folder
    };
    const Case cases[] = {
        {"text in place of a database",
         [](const QDir& d) {
             QFile f(d.filePath("talmo_rh.sqlite"));
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("isto não é um banco de dados\n").repeated(200));
         },
         false, "Host database file '%1/talmo_rh.sqlite': file is not a database"},
        {"a corrupted first page",
         [](const QDir& d) {
             QFile f(d.filePath("talmo_fis.sqlite"));
             f.open(QIODevice::ReadWrite);
             // The first 100 bytes are the SQLite file header. Leaving them whole keeps the file
             // recognisable as a database while the page content behind them is spoilt, unlike the
             // text case, which fails on the header.
             f.seek(100);
             f.write(QByteArray(300, '\xA5'));
         },
         false, "Host database file '%1/talmo_fis.sqlite': "},
        {"a corrupted table page",
         [](const QDir& d) { talmo::test::corruptTablePage(d.filePath("talmo_fis.sqlite"), "nota_saida"); }, true,
         "Host database file '%1/talmo_fis.sqlite' is damaged: "},
    };
    for (const auto& c : cases) {
        const QString folder = damagedCopy(c.damage);
        const auto before = talmo::test::folderContents(folder);
        const QString message = openError(folder, HostFolderMode::ExistingOnly, c.checkPages);
        // The expected text is a prefix, so the engine's own wording after the colon stays open.
        // An empty message, meaning the folder opened, fails here. The table page case sets
        // checkPages, as its damage is reported by the page check rather than by opening.
        EXPECT_TRUE(message.startsWith(QString(c.expected).arg(QDir(folder).absolutePath()))) << c.what << ": "
                                                                                               << message.toStdString();
        EXPECT_EQ(talmo::test::folderContents(folder), before) << c.what;
    }
}

} // namespace
