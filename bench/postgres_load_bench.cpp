// Eight clerks against one PostgreSQL server: eight host processes at once,
// each running the commission queries of its agent and printing a company's
// mirror invoices round after round over the loopback network, against one
// such process alone. Prints commission queries per minute and invoice pages
// per second, all sessions together and per session. Run it under
// scripts/pg.sh (it needs the server) from the build's bin folder:
//
//   bash scripts/pg.sh build/bin/postgres_load_bench [scale] [rounds]   (default 20, 3)
#include "server_database.h"
#include "sample_database.h"

#include "hostdb/commission.h"
#include "platform/db/database.h"
#include "reports/commission/commission_queries.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using namespace talmo;

namespace {

struct Totals {
    double wall = 0;
    int queries = 0;
    long pages = 0;
    double querySeconds = 0;   // summed over the sessions
    double invoiceSeconds = 0; // summed over the sessions
};

// Runs `desks` host processes at once and adds up what they say.
Totals runTogether(const bench::ServerDatabase& db, const QList<qint64>& agents, int desks, int rounds)
{
    const QString host = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("load_host"));
    const QString plugin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtalmo_reports.so"));
    QTemporaryDir out;
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < desks; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALMO_LOAD_USER"), QStringLiteral("FATURAMENTO"));
        env.insert(QStringLiteral("TALMO_LOAD_PASSWORD"), db.password);
        p->setProcessEnvironment(env);
        p->start(host, {QStringLiteral("--plugin"), plugin, QStringLiteral("--database"), db.server().database,
                        QStringLiteral("--agent"), QString::number(agents[i % agents.size()]), QStringLiteral("--company"),
                        QString::number(1 + i % 3), QStringLiteral("--out"), out.filePath(QString::number(i)),
                        QStringLiteral("--rounds"), QString::number(rounds)});
        running.push_back(std::move(p));
    }
    Totals t;
    for (auto& p : running) {
        if (!p->waitForFinished(-1) || p->exitCode() != 0)
            qFatal("a host process failed: %s", p->readAllStandardError().constData());
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 3 && f[0] == "commission-queries") {
                t.queries += f[1].toInt();
                t.querySeconds += f[2].toDouble();
            } else if (f.size() == 3 && f[0] == "invoice-pages") {
                t.pages += f[1].toLong();
                t.invoiceSeconds += f[2].toDouble();
            }
        }
    }
    t.wall = timer.nsecsElapsed() / 1e9;
    return t;
}

void printTotals(const char* what, int desks, const Totals& t)
{
    std::printf("%s: %d session(s), %.2f s in all; commission queries %.1f per minute together (%.1f per session, "
                "%.3f s each); invoice pages %.1f per second together (%.1f per session)\n",
                what, desks, t.wall, t.queries * 60.0 / t.wall, t.queries * 60.0 / t.querySeconds,
                t.querySeconds / t.queries, t.pages / t.wall, t.pages / t.invoiceSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the sample draws the companies' logos
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const bench::ServerDatabase db(scale);

    QList<qint64> agents;
    {
        QSqlDatabase session = db.open(QStringLiteral("agents"));
        db::Database database;
        database.bindHandle(&session);
        reports::CommissionFilter filter = bench::sampleMonth();
        for (const auto& row : reports::CommissionQueries(&database).commissions(filter))
            if (!agents.contains(row.codigoRepresentante))
                agents << row.codigoRepresentante;
        database.disconnect();
        session.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("agents"));
    std::printf("sample at scale %d, %lld agents with commissions, %d rounds a session\n", scale,
                static_cast<long long>(agents.size()), rounds);
    const Totals alone = runTogether(db, agents, 1, rounds);
    printTotals("alone", 1, alone);
    const Totals eight = runTogether(db, agents, 8, rounds);
    printTotals("eight at once", 8, eight);
    std::printf("eight against one: commission queries per minute x%.2f, invoice pages per second x%.2f\n",
                (eight.queries / eight.wall) / (alone.queries / alone.wall), (eight.pages / eight.wall) / (alone.pages / alone.wall));
    return 0;
}
