// The PostgreSQL server stops in the middle of a commission query, of a
// commission file being written and of a mirror-invoice run: the clerk gets
// a message that names the database, the earlier commission file stays as it
// was, no half file is left, nothing crashes; once the server is back the
// next run works. Runs on a server of its own (scripts/pg.sh): it stops it.
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "lib/espelho_nota_saida.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "reports/commission/commission_file.h"
#include "reports/commission/commission_queries.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/printers.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using namespace talmo;
using talmo::test::Engine;
using talmo::test::HostDb;
namespace sample = talmo::hostdb::commission_sample;

namespace {

void serverControl(const char* action)
{
    const QByteArray command = qgetenv("TALMO_PG_CTL") + " " + action + " -w -t 60 >/dev/null 2>&1";
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("TALMO_PG_CTL")) << "run under scripts/pg.sh";
    ASSERT_EQ(std::system(command.constData()), 0) << command.constData();
}

// While it lives, a table of the database is locked by the administrator,
// and the server is stopped as soon as a session waits for that table.
class StopWhileWaiting {
public:
    StopWhileWaiting(const QString& database, const QString& table) : m_database(database)
    {
        m_lock = hostdb::openPostgresAdmin(test::testServer().withDatabase(database), QStringLiteral("lock"));
        hostdb::exec(m_lock, QStringLiteral("BEGIN"));
        hostdb::exec(m_lock, QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        m_watcher = std::thread([this] { watch(); });
    }
    ~StopWhileWaiting()
    {
        if (m_watcher.joinable())
            m_watcher.join();
        m_lock = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    }
    // Whether the server stopped, once pg_ctl has said so.
    bool stopped()
    {
        if (m_watcher.joinable())
            m_watcher.join();
        return m_stopped;
    }

private:
    // On a thread of its own, with a connection of its own.
    void watch()
    {
        {
            QSqlDatabase db = hostdb::openPostgresAdmin(test::testServer().withDatabase(m_database), QStringLiteral("watch"));
            for (int tries = 0; tries < 600 && !m_waiting; ++tries) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND wait_event_type = 'Lock'"));
                m_waiting = q.next() && q.value(0).toInt() > 0;
                if (!m_waiting)
                    QThread::msleep(50);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("watch"));
        if (m_waiting) {
            const QByteArray command = qgetenv("TALMO_PG_CTL") + " stop -m fast -w -t 60 >/dev/null 2>&1";
            m_stopped = std::system(command.constData()) == 0;
        }
    }

    QString m_database;
    QSqlDatabase m_lock;
    std::thread m_watcher;
    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_stopped{false};
};

class ServerAwayTest : public ::testing::Test {
protected:
    HostDb host{Engine::Postgres, true};
    db::Database database;

    void SetUp() override { database.bindHandle(&host.db()); }
    void TearDown() override
    {
        database.disconnect();
        // The server is back for the test's database to be dropped.
        if (std::system((qgetenv("TALMO_PG_CTL") + " status >/dev/null 2>&1").constData()) != 0)
            serverControl("start");
    }

    static reports::CommissionFilter november(qint64 agent = 0)
    {
        reports::CommissionFilter f;
        f.dataIni = sample::kPeriodStart;
        f.dataFim = sample::kPeriodEnd;
        f.agente = agent;
        return f;
    }

    // A new session of the clerk on the restarted server, as the host opens
    // one after a lost connection, bound to the library again.
    QSqlDatabase reconnect(const QString& name)
    {
        serverControl("start");
        database.disconnect();
        QSqlDatabase again = host.openSecondSession(name, QStringLiteral("FATURAMENTO"));
        hostdb::setSessionCompany(again, 1);
        return again;
    }

    QString lostConnection() const
    {
        return QStringLiteral("Lost the connection to the PostgreSQL database '%1'").arg(host.databaseName());
    }
};

TEST_F(ServerAwayTest, InTheMiddleOfACommissionQuery)
{
    QString message;
    {
        StopWhileWaiting stop(host.databaseName(), QStringLiteral("talmo_fin.titulo_receber"));
        try {
            reports::CommissionQueries(&database).commissions(november());
            ADD_FAILURE() << "the query went on without its server";
        } catch (const db::DatabaseError& e) {
            message = e.message();
        }
        EXPECT_TRUE(stop.stopped());
    }
    EXPECT_TRUE(message.startsWith(lostConnection())) << message.toStdString();

    QSqlDatabase again = reconnect(QStringLiteral("after-query"));
    database.bindHandle(&again);
    EXPECT_FALSE(reports::CommissionQueries(&database).commissions(november()).empty());
}

TEST_F(ServerAwayTest, InTheMiddleOfWritingTheCommissionFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comissoes.txt"));
    const QByteArray earlier = "o arquivo do mes passado\r\n";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    reports::CommissionFile file(&database);
    ASSERT_TRUE(file.open(november(sample::kReferenceAgent)));
    QString message;
    {
        // The deductions are read while the file is written.
        StopWhileWaiting stop(host.databaseName(), QStringLiteral("talmo_fin.tipo_baixa"));
        try {
            file.write(path, reports::CommissionFile::kColumns);
            ADD_FAILURE() << "the file was written without its server";
        } catch (const reports::CommissionFileError& e) {
            message = e.message();
        }
        EXPECT_TRUE(stop.stopped());
    }
    EXPECT_TRUE(message.contains(lostConnection())) << message.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("comissoes.txt")});

    QSqlDatabase again = reconnect(QStringLiteral("after-file"));
    database.bindHandle(&again);
    reports::CommissionFile next(&database);
    ASSERT_TRUE(next.open(november(sample::kReferenceAgent)));
    next.write(path, reports::CommissionFile::kColumns);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_GT(written.readAll().count('\n'), 10);
}

TEST_F(ServerAwayTest, InTheMiddleOfAnInvoiceRun)
{
    QLibrary plugin(QStringLiteral(TALMO_PLUGIN_PATH));
    ASSERT_TRUE(plugin.load()) << plugin.errorString().toStdString();
    auto dbSync = reinterpret_cast<void (*)(void*, void*, void*)>(plugin.resolve("DBSync"));
    auto entry = reinterpret_cast<void (*)(QObject* const*)>(plugin.resolve("ex_impressao_nota_espelho_varinto"));
    QTemporaryDir out;
    // The host's window over its session, the invoices of company 1 ticked.
    struct Run {
        db::Database hostDatabase;
        std::unique_ptr<TF_Espelho_Nota_Saida> window;
        textprint::RDprint* printer = nullptr;
    };
    auto prepare = [&](Run& run, QSqlDatabase& session) {
        run.hostDatabase.bindHandle(&session);
        run.window = std::make_unique<TF_Espelho_Nota_Saida>(&run.hostDatabase,
                                                             [&](const QString&, QObject* const* w) { entry(w); });
        run.window->setFilter(1, QDate(2000, 1, 1), QDate(2100, 12, 31));
        run.window->setAllChecked(true);
        run.printer = run.window->findChild<textprint::RDprint*>(QStringLiteral("RDprint"));
        run.printer->setOutputFile(out.filePath(QStringLiteral("espelho.dump")), textprint::OutputKind::PageDump);
    };
    auto print = [](Run& run) {
        test::ModalDriver acceptPrinter([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->accept();
        });
        run.window->print(QStringLiteral("ex_impressao_nota_espelho_varinto"));
    };

    dbSync(nullptr, &host.db(), nullptr);
    QString message;
    {
        Run run;
        prepare(run, host.db());
        {
            // Each invoice's items are read as it is printed.
            StopWhileWaiting stop(host.databaseName(), QStringLiteral("talmo_ven.item_saida_produto"));
            try {
                print(run);
                ADD_FAILURE() << "the invoices were printed without their server";
            } catch (const db::DatabaseError& e) {
                message = e.message();
            }
            EXPECT_TRUE(stop.stopped());
        }
        // The report was closed: what the run laid out went to its output.
        EXPECT_FALSE(run.printer->isOpen());
        run.window.reset();
        run.hostDatabase.disconnect();
    }
    EXPECT_TRUE(message.contains(lostConnection())) << message.toStdString();

    QSqlDatabase again = reconnect(QStringLiteral("after-print"));
    dbSync(nullptr, &again, nullptr);
    {
        Run run;
        prepare(run, again);
        print(run);
        EXPECT_GT(run.printer->pages().size(), 10u);
        run.window.reset();
        run.hostDatabase.disconnect();
    }
    reinterpret_cast<void (*)()>(plugin.resolve("LibExit"))();
    plugin.unload();
}

} // namespace
