// One clerk's desktop against the PostgreSQL server: a host process that
// logs in over the loopback network, loads the plug-in, binds it with
// DBSync, and then, round after round, runs the commission queries of one
// agent and prints the mirror invoices of one company in layout varinto.
// The load test and the load benchmark start several at once.
//
//   load_host --plugin file --database name --agent n --company n --out file [--rounds n]
//
// The server is TALMO_PG_PORT on 127.0.0.1; the clerk TALMO_LOAD_USER with
// the password TALMO_LOAD_PASSWORD. The file holds what the last round read
// (every commission and deduction row, then the pages' dump); stdout says
// "commission-queries <count> <seconds>" and "invoice-pages <count> <seconds>".
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "lib/espelho_nota_saida.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "reports/commission/commission_queries.h"
#include "support/modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

using namespace talmo;

namespace {

// Every row of a statement, each value as the library reads it.
QByteArray rows(db::Database& database, const QString& sql, const std::function<void(db::Query&)>& bind)
{
    db::Query q;
    q.setDatabase(&database);
    q.setSql(sql);
    bind(q);
    q.open();
    QByteArray out;
    for (; !q.eof(); q.next()) {
        QStringList values;
        for (int c = 0; c < q.fieldCount(); ++c)
            values << q.field(c).asString();
        out += values.join(u'|').toUtf8() + '\n';
    }
    return out;
}

int run(int argc, char** argv)
{
    QString pluginPath, database, outPath;
    qint64 agent = 0;
    int company = 1, rounds = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == "--plugin")
            pluginPath = value;
        else if (option == "--database")
            database = value;
        else if (option == "--agent")
            agent = value.toLongLong();
        else if (option == "--company")
            company = value.toInt();
        else if (option == "--out")
            outPath = value;
        else if (option == "--rounds")
            rounds = value.toInt();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    db::ServerAddress server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = qEnvironmentVariable("TALMO_PG_PORT").toInt();
    server.database = database;
    QSqlDatabase session = hostdb::openPostgresSession(server, QStringLiteral("load"), qEnvironmentVariable("TALMO_LOAD_USER"),
                                                       qEnvironmentVariable("TALMO_LOAD_PASSWORD"));
    hostdb::setSessionCompany(session, company);

    QLibrary plugin(pluginPath);
    if (!plugin.load())
        throw std::runtime_error(plugin.errorString().toStdString());
    reinterpret_cast<void (*)(void*, void*, void*)>(plugin.resolve("DBSync"))(nullptr, &session, nullptr);
    auto entry = reinterpret_cast<void (*)(QObject* const*)>(plugin.resolve("ex_impressao_nota_espelho_varinto"));

    reports::CommissionFilter filter;
    filter.dataIni = hostdb::commission_sample::kPeriodStart;
    filter.dataFim = hostdb::commission_sample::kPeriodEnd;
    filter.agente = agent;
    QTemporaryDir out;
    QByteArray last;
    double querySeconds = 0, invoiceSeconds = 0;
    std::size_t pages = 0;
    {
        db::Database hostDatabase;
        hostDatabase.bindHandle(&session);
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            QByteArray read = rows(hostDatabase, reports::CommissionQueries::relatorioSql(),
                                   [&](db::Query& q) { reports::CommissionQueries::bindRelatorio(q, filter); });
            read += rows(hostDatabase, reports::CommissionQueries::subRelatorioSql(),
                         [&](db::Query& q) { reports::CommissionQueries::bindSubRelatorio(q, filter, agent); });
            querySeconds += timer.nsecsElapsed() / 1e9;

            timer.restart();
            TF_Espelho_Nota_Saida window(&hostDatabase, [&](const QString&, QObject* const* w) { entry(w); });
            window.setFilter(company, QDate(2000, 1, 1), QDate(2100, 12, 31));
            window.setAllChecked(true);
            auto* printer = window.findChild<textprint::RDprint*>(QStringLiteral("RDprint"));
            printer->setOutputFile(out.filePath(QStringLiteral("espelho.dump")), textprint::OutputKind::PageDump);
            {
                // The clerk confirms the printer dialog.
                test::ModalDriver acceptPrinter([](QWidget* w) {
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->accept();
                });
                window.print(QStringLiteral("ex_impressao_nota_espelho_varinto"));
            }
            invoiceSeconds += timer.nsecsElapsed() / 1e9;
            pages += printer->pages().size();
            QFile dump(out.filePath(QStringLiteral("espelho.dump")));
            if (!dump.open(QIODevice::ReadOnly))
                throw std::runtime_error("no page dump");
            last = read + dump.readAll();
        }
        hostDatabase.disconnect();
    }
    reinterpret_cast<void (*)()>(plugin.resolve("LibExit"))();
    QSaveFile file(outPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(last) != last.size() || !file.commit())
        throw std::runtime_error("cannot write " + outPath.toStdString());
    std::printf("commission-queries %d %.6f\ninvoice-pages %zu %.6f\n", rounds * 2, querySeconds, pages, invoiceSeconds);
    session.close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "load_host: %s\n", e.what());
        return 1;
    }
}
