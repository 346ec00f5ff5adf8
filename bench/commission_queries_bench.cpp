// Both commission queries over the sample database at a scale that gives at
// least 50,000 commission rows: seconds, rows per second and peak memory of
// each, and Q_Relatorio's time against a plain scan of the rows it reads
// (the same sales items and settled titles, with no rule applied). Runs
// alternate and the medians are printed. With --engine postgres the sample
// is on the server of scripts/pg.sh:
//
//   commission_queries_bench [scale] [--engine postgres]   (default 80, SQLite)
#include "measure.h"
#include "sample_database.h"
#include "server_database.h"
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "reports/commission/commission_queries.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace talmo;

namespace {

using bench::cpuSeconds;
using bench::median;
using bench::memoryMiB;
using bench::resetPeak;

constexpr int kRounds = 3;

// The sales items and settled titles Q_Relatorio reads, as they are stored.
const char* const kPlainScan =
    "SELECT REL.CODIGO_REPRESENTANTE, REL.SEQUENCIAL_PEDIDO, REL.NUMERO_PEDIDO, REL.DATA_FATURAMENTO, "
    "REL.CODIGO_CLIENTE, REL.RAZAO_SOCIAL_CLIENTE, REL.CODIGO_PRODUTO, REL.DESCRICAO_PRODUTO, REL.QUANTIDADE, "
    "REL.PESO, REL.VALOR_UNITARIO_LIQUIDO, REL.VALOR_UNITARIO_TABELA, REL.VALOR_TOTAL_BRUTO, REL.COMISSAO, "
    "T.NUMERO_TITULO, T.DATA_BAIXA, T.VALOR, NF.VALOR_TOTAL "
    "FROM TALMO_VEN.VENDA_BRUTA REL "
    "JOIN TALMO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = REL.SEQUENCIAL_PEDIDO "
    "JOIN TALMO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO = RT.SEQUENCIAL_TITULO "
    "JOIN TALMO_MAT.NOTA_SAIDA NF ON NF.SEQUENCIAL_PEDIDO = REL.SEQUENCIAL_PEDIDO "
    "WHERE T.DATA_BAIXA BETWEEN :DATA_INI AND :DATA_FIM";

struct Timed {
    double seconds;
    double cpu;
    std::size_t rows;
    double peak;  // MiB
    double added; // MiB over the process before the run
};

template <class F>
Timed timed(F run)
{
    resetPeak();
    const double before = memoryMiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    const std::size_t rows = run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double peak = memoryMiB("VmHWM");
    return {seconds, cpuSeconds() - cpu, rows, peak, std::max(0.0, peak - before)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the sample draws the companies' logos
    int scale = 80;
    bool postgres = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--engine") == 0 && i + 1 < argc)
            postgres = qstrcmp(argv[++i], "postgres") == 0;
        else
            scale = std::max(1, atoi(argv[i]));
    }
    QTemporaryDir dir;
    QElapsedTimer setup;
    setup.start();
    std::unique_ptr<bench::ServerDatabase> server;
    {
        QSqlDatabase db;
        if (postgres) {
            server = std::make_unique<bench::ServerDatabase>(scale);
            db = server->open(QStringLiteral("bench"));
        } else {
            db = bench::sampleDatabase(dir.path(), scale);
        }
        const double setupSeconds = setup.nsecsElapsed() / 1e9;

        db::Database database;
        database.bindHandle(&db);
        const reports::CommissionQueries queries(&database);
        const reports::CommissionFilter filter = bench::sampleMonth();

        std::vector<qint64> agents;
        auto relatorio = [&] {
            const auto rows = queries.commissions(filter);
            agents.clear();
            for (const auto& r : rows)
                if (agents.empty() || agents.back() != r.codigoRepresentante)
                    agents.push_back(r.codigoRepresentante);
            agents.erase(std::unique(agents.begin(), agents.end()), agents.end());
            return rows.size();
        };
        auto subRelatorio = [&] {
            std::size_t rows = 0;
            for (qint64 agent : agents)
                rows += queries.deductions(filter, agent).size();
            return rows;
        };
        auto plain = [&] {
            db::Query q;
            q.setDatabase(&database);
            q.setSql(QString::fromLatin1(kPlainScan));
            q.paramByName(QStringLiteral("DATA_INI")).setAsDateTime(filter.dataIni.startOfDay());
            q.paramByName(QStringLiteral("DATA_FIM")).setAsDateTime(filter.dataFim.startOfDay());
            q.open();
            // Read every value, as the report reads its rows.
            std::size_t rows = 0;
            for (q.first(); !q.eof(); q.next(), ++rows)
                for (int c = 0; c < q.fieldCount(); ++c)
                    (void)q.field(c).value();
            return rows;
        };

        relatorio(); // warm the page cache
        std::vector<Timed> r, s, p;
        for (int round = 0; round < kRounds; ++round) {
            p.push_back(timed(plain));
            r.push_back(timed(relatorio));
            s.push_back(timed(subRelatorio));
        }
        auto med = [](const std::vector<Timed>& runs, double Timed::*field) {
            std::vector<double> v;
            for (const Timed& t : runs)
                v.push_back(t.*field);
            return median(v);
        };
        // On a shared machine the processor time tells more than the clock.
        auto report = [&](const char* what, const std::vector<Timed>& runs) {
            const double wall = med(runs, &Timed::seconds), cpu = med(runs, &Timed::cpu);
            std::printf("%s: %zu rows, median %.3f s (processor %.3f s) over %d runs, %.0f rows/s (%.0f per processor "
                        "second), peak %.1f MiB (+%.1f MiB)\n",
                        what, runs.back().rows, wall, cpu, kRounds, runs.back().rows / wall, runs.back().rows / cpu,
                        runs.back().peak, med(runs, &Timed::added));
        };
        std::printf("%s: sample at scale %d built in %.2f s\n", postgres ? "PostgreSQL" : "SQLite", scale, setupSeconds);
        report("Q_Relatorio", r);
        report(qPrintable(QStringLiteral("Q_SubRelatorio for the %1 agents listed").arg(agents.size())), s);
        report("plain scan of the rows Q_Relatorio reads", p);
        std::printf("Q_Relatorio / plain scan: %.2f (processor %.2f)\n", med(r, &Timed::seconds) / med(p, &Timed::seconds),
                    med(r, &Timed::cpu) / med(p, &Timed::cpu));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    server.reset();
    return 0;
}
