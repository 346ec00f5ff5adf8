// The reference host run offscreen on good, new and damaged database
// folders: its exit status, its run report, and what it left in the folder.
#include "platform/db/database.h"
#include "support/folder_damage.h"
#include "support/host_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using talmo::test::HostDb;

namespace {

// Runs the host program as a separate process on a database folder and judges it from outside, by
// its exit code, its error output, the report file it writes and the state of the folder
// afterwards. The fixture builds one sample database for the whole suite, and tests that need
// existing data copy it into their own temporary directory before damaging it. The remaining test
// starts with no folder and lets the host create it. runHost gathers the results of a run into one
// value that the tests then inspect.
struct HostRun {
    int code = -1;
    QString errors;
    QString report;
};

HostRun runHost(const QString& folder, const QString& out)
{
    QProcess p;
    p.start(TALMO_HOST_PROGRAM, {"--batch", "--db", folder, "--out", out});
    // A run that hangs on a window must not hang the suite.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
    }
    // The code stays -1 after a crash or a kill, so it cannot be mistaken for the host's own 0 or
    // 1. A report that cannot be opened leaves an empty text, which fails the checks for expected
    // lines.
    HostRun run;
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.errors = QString::fromUtf8(p.readAllStandardError());
    QFile report(QDir(out).filePath("host-run.txt"));
    if (report.open(QIODevice::ReadOnly))
        run.report = QString::fromUtf8(report.readAll());
    return run;
}

class ReferenceHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sample = new HostDb(true); }
    static void TearDownTestSuite()
    {
        delete sample;
        sample = nullptr;
    }
    static HostDb* sample;
    QTemporaryDir dir;

    QString folder() const { return dir.filePath("db"); }
    QString out() const { return dir.filePath("out"); }
    // Damage goes into this copy, since the sample itself is shared by the suite. Nothing else in
    // the fixture creates the folder, so a test that skips this call starts without one.
    void copySample() { talmo::test::copyFolder(sample->folder(), folder()); }
};
HostDb* ReferenceHostTest::sample = nullptr;

TEST_F(ReferenceHostTest, RefusesADamagedFolderByNameAndLeavesItAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(const QDir&)> damage;
        QString message; // %1: the folder
    };
    const Case cases[] = {
        {"talmo.sqlite missing", [](const QDir& d) { QFile::remove(d.filePath("talmo.sqlite")); },
         "Host database folder '%1' is incomplete: talmo.sqlite is missing. Nothing was created or changed in it"},
        {"talmo_fis.sqlite empty, talmo_nfe.sqlite missing",
         [](const QDir& d) {
             QFile::resize(d.filePath("talmo_fis.sqlite"), 0);
             QFile::remove(d.filePath("talmo_nfe.sqlite"));
         },
         "Host database folder '%1' is incomplete: talmo_fis.sqlite is empty, talmo_nfe.sqlite is missing."},
        {"other files and no database",
         [](const QDir& d) {
             // Once the databases are gone, the single note file keeps the folder from being
             // empty, so it must be refused as incomplete rather than filled like a new one.
             for (const QString& name : d.entryList(QDir::Files))
                 QFile::remove(d.filePath(name));
             QFile notes(d.filePath("notas.txt"));
             notes.open(QIODevice::WriteOnly);
             notes.write("do cliente\n");
         },
         "Host database folder '%1' is incomplete: talmo.sqlite is missing, talmo_fis.sqlite is missing"},
        {"talmo_rh.sqlite not a database",
         [](const QDir& d) {
             QFile f(d.filePath("talmo_rh.sqlite"));
             f.open(QIODevice::WriteOnly);
             // The 17 bytes of this line in UTF-8, 300 times, make 5100 bytes, well past the
             // 100-byte SQLite header, so the file is rejected for its content and not for being
             // short.
             f.write(QByteArray("não é um banco\n").repeated(300));
         },
         "Host database file '%1/talmo_rh.sqlite': file is not a database"},
        {"a corrupted page of the invoices",
         [](const QDir& d) { talmo::test::corruptTablePage(d.filePath("talmo_fis.sqlite"), "nota_saida"); },
         "Host database file '%1/talmo_fis.sqlite' is damaged: "},
    };
    for (const auto& c : cases) {
        // Both folders are cleared for each case; otherwise a report left by the previous run
        // could satisfy the checks for this one.
        QDir(folder()).removeRecursively();
        QDir(out()).removeRecursively();
        copySample();
        c.damage(QDir(folder()));
        // The snapshot is taken after the damage and before the run, so it records the damaged
        // state that the host has to leave alone.
        const auto before = talmo::test::folderContents(folder());
        const HostRun run = runHost(folder(), out());
        const QString message = QString(c.message).arg(QDir(folder()).absolutePath());
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_TRUE(run.errors.contains(message)) << c.what << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.report.contains("run: error: " + message)) << c.what << ": " << run.report.toStdString();
        EXPECT_EQ(talmo::test::folderContents(folder()), before) << c.what;
    }
}

TEST_F(ReferenceHostTest, AFailedPrintFailsTheBatchRun)
{
    copySample();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reference-host-damage");
        db.setDatabaseName(QDir(folder()).filePath("talmo_ven.sqlite"));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("DROP TABLE item_saida_produto"));
        db.close();
    }
    // Qt wants no QSqlDatabase object still using a connection when it is removed, which is why db
    // lives in the inner block that has just ended.
    QSqlDatabase::removeDatabase("reference-host-damage");
    const HostRun run = runHost(folder(), out());
    EXPECT_EQ(run.code, 1);
    // This line shows that the host accepted the folder and got as far as opening a window; the
    // missing table surfaces later, when the note is printed.
    EXPECT_TRUE(run.report.contains("commission window opened modeless")) << run.report.toStdString();
    EXPECT_TRUE(run.report.contains("ex_impressao_nota_espelho_varinto to " + QDir(out()).filePath("espelho-varinto.dump")
                                    + ": error: "))
        << run.report.toStdString();
    EXPECT_TRUE(run.report.contains("item_saida_produto", Qt::CaseInsensitive)) << run.report.toStdString();
    EXPECT_TRUE(run.errors.contains("item_saida_produto", Qt::CaseInsensitive)) << run.errors.toStdString();
}

TEST_F(ReferenceHostTest, GeneratesTheSampleIntoANewFolderAndRunsOnItAgain)
{
    for (const char* round : {"new folder", "the same folder again"}) {
        const HostRun run = runHost(folder(), out());
        EXPECT_EQ(run.code, 0) << round << ": " << run.errors.toStdString() << run.report.toStdString();
        EXPECT_FALSE(run.report.contains("error")) << round << ": " << run.report.toStdString();
        EXPECT_TRUE(run.report.contains(QRegularExpression("varinto: [1-9][0-9]* pages written"))) << round;
        for (const char* pdf : {"comissoes-analitico.pdf", "comissoes-sintetico.pdf"})
            EXPECT_TRUE(run.report.contains("commission report written to " + QDir(out()).filePath(pdf))) << round;
        const QStringList files = QDir(out()).entryList({"comissoes01112026_30112026_1_*.txt"});
        // The output folder is not emptied between rounds, so a single match in the second round
        // also means that no second file was added beside the first.
        ASSERT_EQ(files.size(), 1) << round;
        QFile file(QDir(out()).filePath(files[0]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        EXPECT_GT(lines.size(), 1) << round;
        // Splitting at line feeds leaves a piece after the last one, which is not a line:
        // "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece. The pieces before it must end in a
        // carriage return and hold 21 semicolons, which makes 22 fields.
        for (const QByteArray& line : lines.mid(0, lines.size() - 1))
            EXPECT_TRUE(line.count(';') == 21 && line.endsWith('\r')) << round << ": " << line.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(out()).filePath("comissoes-janela.png"))) << round;
        EXPECT_EQ(talmo::db::hostDatabaseFolderDefects(folder()), QStringList()) << round;
    }
}

} // namespace
