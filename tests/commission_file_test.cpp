// The commission file of one agent: its bytes against a reference worked out
// by hand, what each filter writes, and a failed write that changes nothing.
#include "commission_fixture.h"

#include "reports/commission/commission_file.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace talmo;
using namespace talmo::test;
using hostdb::OrderItem;
using hostdb::Settlement;
using reports::CommissionFile;
using reports::CommissionFileError;
using reports::CommissionFilter;

namespace {

// Runs the commission file writer over a small set of hand-entered sales and checks what ends up
// on the disk. SetUp() adds two orders with their titles to the base fixture's rows, and the
// database tests share them. Those tests pass a filter to open(), which returns whether there are
// rows, and where there are some go on to write(). Failures are expected as a CommissionFileError,
// and the tests then look at the folder or the older file as well as the message. The last test
// needs no database and checks only how the file name is built.
constexpr int kReversingSettlement = 1;
// Keys 1 and 2 are already taken by the customers of the base fixture.
constexpr int kSemicolonCustomer = 3;

// A file that cannot be opened gives the same empty result as an empty file, so a caller comparing
// two files must first make sure that one of them has content.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CommissionFileTest : public CommissionFixture {
protected:
    // Each test gets its own new folder, which is why some tests can expect it to be empty or to
    // hold an exact list of names.
    QTemporaryDir dir;

    // Agent 1, November:
    // - order 1 of customer 1, items of 60 kg and 40 kg at 10.00 (rates 2 % and 3 %),
    //   title T1 of 1000.00 (30.00 of ICMS-ST) settled on 10 Nov, with a
    //   reversing settlement of 250.00 (the deductions of the query's own tests);
    // - order 2 of a customer whose name holds a ";" and a line break: 3
    //   boxes at 150.00 (rate 2.5 %), paid by two titles of 225.00 of which
    //   one, T2, is settled on 20 Nov.
    void SetUp() override
    {
        // Must come first: it binds the database, starts the transaction and inserts the company,
        // agent, products and commission types that the records below refer to.
        CommissionFixture::SetUp();
        w.settlementType(kReversingSettlement, QStringLiteral("DEVOLUCAO PARCIAL"), 1);
        w.customer(kSemicolonCustomer, QStringLiteral("Casa de Carnes São José; Filial\r\nCentro"), std::nullopt);

        // Also adds the invoice and the agent's account entry. The total of 1000 is that of the
        // two items below: 60 x 10 + 40 x 10.
        order(1, 1000);
        w.add(OrderItem{.key = 11, .order = 1, .product = ids::kByWeight, .quantity = 1, .weight = 60, .price = 10,
                        .listPrice = 10, .rate = 2});
        w.add(OrderItem{.key = 12, .order = 1, .product = ids::kByWeight, .quantity = 1, .weight = 40, .price = 10,
                        .listPrice = 10, .rate = 3});
        title(1, 1000, QDate(2026, 11, 10), {1}, 30);
        // This one settlement gives two deduction lines, one for each rate of the order, as the
        // expected counts in the tests below show.
        w.add(Settlement{.key = 1, .title = 1, .settlementType = kReversingSettlement, .date = QDate(2026, 11, 10),
                         .netValue = 250});

        w.add(hostdb::SalesOrder{.key = 2, .number = 5002, .customer = kSemicolonCustomer,
                                 .invoiced = QDate(2026, 11, 3)});
        w.add(hostdb::Invoice{.id = 2, .number = 9002, .order = 2, .issued = QDate(2026, 11, 3), .total = 450});
        w.add(hostdb::AgentEntry{.key = 20, .order = 2, .type = ids::kOnValue, .kind = ids::kCredit,
                                 .date = QDate(2026, 11, 3)});
        w.add(OrderItem{.key = 21, .order = 2, .product = ids::kByBox, .quantity = 3, .price = 150, .listPrice = 150,
                        .rate = 2.5});
        // The two titles split the invoice evenly: 3 x 150 = 450 = 2 x 225.
        w.add(hostdb::ReceivableTitle{.key = 2, .number = QStringLiteral("T2"), .customer = kSemicolonCustomer,
                                      .issued = QDate(2026, 11, 3), .settled = QDate(2026, 11, 20), .value = 225,
                                      .orders = {2}});
        // Without a settlement date this title gives no commission line, so the file has three of
        // them: two for the items of order 1 and one for T2.
        w.add(hostdb::ReceivableTitle{.key = 3, .number = QStringLiteral("T3"), .customer = kSemicolonCustomer,
                                      .issued = QDate(2026, 11, 3), .settled = std::nullopt, .value = 225,
                                      .orders = {2}});
    }

    static CommissionFilter agent1()
    {
        CommissionFilter f = november();
        f.agente = 1;
        return f;
    }

    QString path(const QString& name = QStringLiteral("comissoes.txt")) const { return dir.filePath(name); }
};

TEST_F(CommissionFileTest, MatchesTheReferenceWorkedOutByHandByteForByte)
{
    CommissionFile file(&database);
    ASSERT_TRUE(file.open(agent1()));
    QStringList progress;
    // The callback turns each progress report into a short text such as "C 1/3", so that the order
    // of the stages and their counts can be compared in one go below.
    file.write(path(), CommissionFile::kColumns, [&](CommissionFile::Stage stage, int done, int total) {
        progress << QStringLiteral("%1 %2/%3").arg(stage == CommissionFile::Stage::Commissions ? "C" : "D").arg(done).arg(total);
    });

    const QByteArray written = contents(path());
    const QByteArray reference = contents(QStringLiteral(TALMO_TEST_DATA_DIR "/commission/comissoes_referencia.txt"));
    // Without this check a missing reference and a file that was never written would both read as
    // empty and compare equal.
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(written, reference) << written.toStdString();

    const QList<QByteArray> lines = written.split('\n');
    ASSERT_EQ(lines.size(), 6); // five lines and the empty text after the last CR LF
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
        // The customer's name holds a semicolon and a line break. Copied as they are, the first
        // would make 22 separators here and the second would add to the six pieces counted above.
        EXPECT_EQ(lines[i].count(';'), 21) << i;
    }
    // Each stage reports 0 before its first line and then once per line; 3 commissions and 2
    // deductions make the five lines of the file.
    EXPECT_EQ(progress, QStringList({"C 0/3", "C 1/3", "C 2/3", "C 3/3", "D 0/2", "D 1/2", "D 2/2"}));
}

TEST_F(CommissionFileTest, WritesTheLinesOfTheFilterOnly)
{
    struct Case {
        const char* name;
        double rate;
        qint64 company;
        int commissionLines;
        int deductionLines;
    };
    // A rate or company of 0 does not restrict the rows. The 2.5 % rate belongs to order 2 alone,
    // which has no reversal, hence no deduction line.
    const Case cases[] = {
        {"every rate", 0, 0, 3, 2},
        {"rate 3 %: its commission and its deduction", 3, 0, 1, 1},
        {"rate 2.5 %: commissions without deductions", 2.5, 0, 1, 0},
        {"company 1 by its code", 0, 1, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommissionFilter f = agent1();
        f.comissao = c.rate;
        f.empresa = c.company;
        CommissionFile file(&database);
        ASSERT_TRUE(file.open(f));
        // The cases share one path, so the counts are right only if each write replaces the file
        // of the case before instead of adding to it.
        file.write(path(), CommissionFile::kColumns);
        // The conditional expression in the loop yields one of these two variables itself, and the
        // increment applies to that one.
        int commissions = 0, deductions = 0;
        for (const QByteArray& line : contents(path()).split('\n')) {
            if (line.isEmpty())
                continue;
            // A commission line ends with "0;0;;", a deduction line with its settlement date.
            (line.endsWith(";0;0;;\r") ? commissions : deductions)++;
        }
        EXPECT_EQ(commissions, c.commissionLines);
        EXPECT_EQ(deductions, c.deductionLines);
    }
}

TEST_F(CommissionFileTest, WithoutRowsNothingIsWritten)
{
    struct Case {
        const char* name;
        qint64 agent;
        qint64 company;
    };
    // The base fixture has no agent 7, while company 2 does exist there but has none of the
    // orders.
    for (const Case& c : {Case{"an agent without sales", 7, 0}, Case{"another company", 1, 2}}) {
        SCOPED_TRACE(c.name);
        CommissionFilter f = agent1();
        f.agente = c.agent;
        f.empresa = c.company;
        CommissionFile file(&database);
        EXPECT_FALSE(file.open(f));
        // Shows that open() by itself creates no file, not even an empty one.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

TEST_F(CommissionFileTest, AFailedWriteLeavesTheFileThatWasThere)
{
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("arquivo anterior\r\n");
    old.close();

    // A title of value zero with a reversal: the commission lines are
    // written, then the deductions' statement divides by the title's value.
    title(4, 0, QDate(2026, 11, 10), {1});
    // Points at title 4, whose value is zero, and so brings that title into the deductions. Key 4
    // is used because SetUp() already added settlement 1.
    w.add(Settlement{.key = 4, .title = 4, .settlementType = kReversingSettlement, .date = QDate(2026, 11, 10),
                     .netValue = 10});
    CommissionFile file(&database);
    ASSERT_TRUE(file.open(agent1()));
    // Set by the callback once a commission line is reported done. It proves that the failure came
    // in the middle of the write and not before its first line.
    bool linesWritten = false;
    try {
        file.write(path(), CommissionFile::kColumns, [&](CommissionFile::Stage stage, int done, int) {
            linesWritten = linesWritten || (stage == CommissionFile::Stage::Commissions && done > 0);
        });
        // FAIL() returns from the test, so the checks after the catch block run only when the
        // write has thrown.
        FAIL() << "the write succeeded";
    } catch (const CommissionFileError& e) {
        // Each engine's own word for it.
        EXPECT_TRUE(e.message().contains(QStringLiteral("ORA-01476")) || e.message().contains(QStringLiteral("division by zero")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(linesWritten);
    EXPECT_EQ(contents(path()), "arquivo anterior\r\n");
    // Hidden files are listed too, so a temporary file left behind under a dot name would also be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"comissoes.txt"}));
}

TEST_F(CommissionFileTest, AFullDiskKeepsTheFileThatWasThereAndSaysWhy)
{
    FullDisk disk;
    // The older file has to be in place before fill() uses up the space.
    disk.put("comissoes.txt", "arquivo anterior\r\n");
    disk.fill();
    CommissionFile file(&database);
    ASSERT_TRUE(file.open(agent1()));
    try {
        file.write(disk.filePath("comissoes.txt"), CommissionFile::kColumns);
        FAIL() << "the write succeeded";
    } catch (const CommissionFileError& e) {
        // The expected text comes from the helper, so the test does not fix the wording of the
        // system's error.
        EXPECT_TRUE(e.message().contains(disk.reason())) << e.message().toStdString();
    }
    EXPECT_EQ(contents(disk.filePath("comissoes.txt")), "arquivo anterior\r\n");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"comissoes.txt"}));
}

TEST_F(CommissionFileTest, AFifoIsRefusedAndAFileBehindALinkIsWrittenThrough)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("agentes"));
    QFile old(path("agentes/comissoes.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("arquivo anterior\r\n");
    old.close();
    // A relative link target is resolved from the folder of the link, so this leads to
    // agentes/comissoes.txt inside the temporary folder, whatever the working directory is.
    ASSERT_EQ(::symlink("agentes/comissoes.txt", QFile::encodeName(path("atalho.txt")).constData()), 0);

    CommissionFile file(&database);
    ASSERT_TRUE(file.open(agent1()));
    try {
        file.write(path("pipe.txt"), CommissionFile::kColumns);
        FAIL() << "written over a FIFO";
    } catch (const CommissionFileError& e) {
        EXPECT_TRUE(e.message().contains("FIFO")) << e.message().toStdString();
    }
    struct stat st {};
    // Looks at the entry without opening it: reading it through contents() could block, because
    // opening a FIFO for reading waits for a writer.
    ASSERT_EQ(::lstat(QFile::encodeName(path("pipe.txt")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still there";

    // Uses the same object again without another open(), so a refused write must leave the rows
    // usable for the next one.
    file.write(path("atalho.txt"), CommissionFile::kColumns);
    EXPECT_TRUE(QFileInfo(path("atalho.txt")).isSymLink());
    // The older text began with "arquivo", whereas a commission line starts with an empty first
    // field, so a leading semicolon shows that the link's target has the new content.
    EXPECT_TRUE(contents(path("agentes/comissoes.txt")).startsWith(";")) << "the commission lines";
    // QDir::System is needed for the FIFO to be listed. The exact list also shows that neither
    // write left an extra entry beside the link.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"agentes", "atalho.txt", "pipe.txt"}));
}

TEST_F(CommissionFileTest, AFolderThatCannotTakeTheFileIsAFailureWithItsReason)
{
    CommissionFile file(&database);
    ASSERT_TRUE(file.open(agent1()));
    EXPECT_THROW(file.write(dir.filePath(QStringLiteral("nao/existe/comissoes.txt")), CommissionFile::kColumns),
                 CommissionFileError);
    // The missing folders are not created on the way to the failure either.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(CommissionFileName, JoinsPeriodAgentAndCompany)
{
    struct Case {
        QDate ini, fim;
        qint64 agente, empresa;
        const char* expected;
    };
    // Dates are written as day, month and year without separators, so 1 March 2024 becomes
    // 01032024. A company of 0 is still written, as "_0".
    const Case cases[] = {
        {{2024, 3, 1}, {2024, 3, 31}, 57, 0, "comissoes01032024_31032024_57_0.txt"},
        {{2026, 11, 1}, {2026, 11, 30}, 1, 12, "comissoes01112026_30112026_1_12.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::commissionFileName(c.ini, c.fim, c.agente, c.empresa), c.expected);
}

} // namespace
