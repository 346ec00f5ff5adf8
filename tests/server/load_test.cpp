// Eight clerks' desktops against one PostgreSQL server at once, over the
// loopback network: each host process runs the commission queries of its
// own agent and prints a company's mirror invoices. Every process reads
// exactly what it reads alone, and all end within the bound: no deadlock, no
// lost row. Runs on a server of its own (scripts/pg.sh).
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "platform/db/database.h"
#include "reports/commission/commission_queries.h"
#include "hostdb/commission.h"
#include "support/host_db.h"
#include "support/printers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace talmo;
using talmo::test::Engine;
using talmo::test::HostDb;

namespace {

// Compares the output of host processes run one at a time with the output of the same processes
// run together. The fixture prepares a database and a login with a fresh password, and its helpers
// start a process for a desk, wait for it and read the file it wrote. The test first picks the
// desks from agents that have commissions, then records each desk's output alone, and last starts
// all desks before waiting for the first. The lone runs must come first, as they are the yardstick
// for the shared one.
constexpr int kSessions = 8;
constexpr int kRounds = 2; // a clerk prints more than once a session
constexpr int kBoundMs = 240000; // every run ends within four minutes, or the test fails

// What one process works on: the agent for its commission queries and the company for its
// invoices.
struct Desk {
    qint64 agent;
    int company;
};

class LoadTest : public ::testing::Test {
protected:
    HostDb host{Engine::Postgres, true};
    QTemporaryDir out;
    // A random 64-bit number in base 36, at most 13 characters, made anew for each fixture. SetUp
    // gives it to the login and start hands it to the processes.
    QString password = QString::number(QRandomGenerator::system()->generate64(), 36);

    void SetUp() override
    {
        QSqlDatabase admin = hostdb::openPostgresAdmin(test::testServer().withDatabase(QStringLiteral("postgres")),
                                                       QStringLiteral("load-admin"));
        hostdb::ensurePostgresLogin(admin, QStringLiteral("FATURAMENTO"), password);
        admin.close();
        // Qt wants no QSqlDatabase object left on a connection when it is removed, so the local
        // handle is emptied first.
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("load-admin"));
    }

    std::unique_ptr<QProcess> start(const Desk& desk, const QString& file)
    {
        auto p = std::make_unique<QProcess>();
        // setProcessEnvironment replaces the whole environment, so it starts from the system's to
        // keep entries such as the library paths.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALMO_LOAD_USER"), QStringLiteral("FATURAMENTO"));
        env.insert(QStringLiteral("TALMO_LOAD_PASSWORD"), password);
        p->setProcessEnvironment(env);
        // start returns without waiting for the process to end, which is what lets the sessions
        // overlap.
        p->start(QStringLiteral(TALMO_LOAD_HOST),
                 {QStringLiteral("--plugin"), QStringLiteral(TALMO_PLUGIN_PATH), QStringLiteral("--database"),
                  host.databaseName(), QStringLiteral("--agent"), QString::number(desk.agent), QStringLiteral("--company"),
                  QString::number(desk.company), QStringLiteral("--out"), file, QStringLiteral("--rounds"),
                  QString::number(kRounds)});
        return p;
    }

    static void finish(QProcess& p, const QString& what)
    {
        // The bound counts from this call, not from the start of the process. A process that
        // overruns is killed before the failure is reported. ASSERT leaves only this function, so
        // the caller goes on.
        const bool ended = p.waitForFinished(kBoundMs);
        if (!ended)
            p.kill();
        ASSERT_TRUE(ended) << what.toStdString() << " did not end within the bound";
        ASSERT_EQ(p.exitCode(), 0) << what.toStdString() << ": " << p.readAllStandardError().toStdString();
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LoadTest, EightSessionsReadWhatEachReadsAlone)
{
    // The agents with commissions in the sample's month, one per desk.
    db::Database database;
    database.bindHandle(&host.db());
    reports::CommissionFilter filter;
    filter.dataIni = hostdb::commission_sample::kPeriodStart;
    filter.dataFim = hostdb::commission_sample::kPeriodEnd;
    QList<qint64> agents;
    // Keeps each agent once, in the order of first appearance.
    for (const auto& row : reports::CommissionQueries(&database).commissions(filter))
        if (!agents.contains(row.codigoRepresentante))
            agents << row.codigoRepresentante;
    database.disconnect();
    // An empty list would also make the modulo below divide by zero.
    ASSERT_FALSE(agents.isEmpty());
    std::vector<Desk> desks;
    // Agents repeat when there are fewer than eight: with three, desks 0, 3 and 6 share one.
    // Companies run 1, 2, 3, 1, 2, 3, 1, 2.
    for (int i = 0; i < kSessions; ++i)
        desks.push_back({agents[i % agents.size()], 1 + i % 3});

    QList<QByteArray> alone;
    for (int i = 0; i < kSessions; ++i) {
        const QString file = out.filePath(QStringLiteral("alone-%1").arg(i));
        auto p = start(desks[std::size_t(i)], file);
        finish(*p, QStringLiteral("desk %1 alone").arg(i));
        alone << read(file);
        // An unreadable file reads as empty, and two empty outputs would match; requiring over 100
        // line ends rules that out.
        ASSERT_GT(alone.back().count('\n'), 100) << i;
    }

    QElapsedTimer timer;
    // Started before the first launch, so the printed time includes the start-up of the processes.
    timer.start();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < kSessions; ++i)
        running.push_back(start(desks[std::size_t(i)], out.filePath(QStringLiteral("together-%1").arg(i))));
    for (int i = 0; i < kSessions; ++i)
        finish(*running[std::size_t(i)], QStringLiteral("desk %1 among eight").arg(i));
    std::printf("%d sessions together: %.2f s\n", kSessions, timer.nsecsElapsed() / 1e9);
    for (int i = 0; i < kSessions; ++i) {
        const QList<QByteArray> together = read(out.filePath(QStringLiteral("together-%1").arg(i))).split('\n');
        const QList<QByteArray> single = alone[i].split('\n');
        // Equal sizes are required first, so the index below stays valid in both lists. Going line
        // by line names the first line that differs.
        ASSERT_EQ(together.size(), single.size()) << "desk " << i;
        for (qsizetype line = 0; line < single.size(); ++line)
            ASSERT_EQ(together[line].toStdString(), single[line].toStdString()) << "desk " << i << ", line " << line;
    }
}

} // namespace
