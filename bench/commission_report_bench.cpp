// The analytic commission report to PDF on the sample database at a scale
// that gives at least 50,000 commission rows: seconds, pages per second,
// peak memory, and the report's time against the time of its own queries
// in the same run (Q_Relatorio, and Q_SubRelatorio once per agent, as the
// agent footers reopen it). Runs alternate and the medians are printed.
//
//   commission_report_bench [scale] [rounds]   (defaults 80 and 3)
#include "measure.h"
#include "sample_database.h"
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/commission/commission_reports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

using namespace talmo;

namespace {

using bench::cpuSeconds;
using bench::median;
using bench::memoryMiB;
using bench::resetPeak;

struct Timed {
    double seconds = 0;
    double cpu = 0;
    double peak = 0;  // MiB
    double added = 0; // MiB over the process before the run
};

template <class F>
Timed timed(F run)
{
    resetPeak();
    const double before = memoryMiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    run();
    Timed t;
    t.seconds = timer.nsecsElapsed() / 1e9;
    t.cpu = cpuSeconds() - cpu;
    t.peak = memoryMiB("VmHWM");
    t.added = std::max(0.0, t.peak - before);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 80;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    {
        QElapsedTimer setup;
        setup.start();
        QSqlDatabase db = bench::sampleDatabase(dir.path(), scale);
        const double setupSeconds = setup.nsecsElapsed() / 1e9;

        db::Database database;
        database.bindHandle(&db);
        reports::CommissionFilter filter = bench::sampleMonth();
        const reports::CommissionHeader header = bench::everyAgentHeading(filter);
        reports::CommissionReports reports(&database, nullptr);
        report::Report& relatorio = reports.relatorio();
        const QString pdf = dir.filePath(QStringLiteral("Relatorio.pdf"));
        relatorio.setDeviceType(report::dtPDF);
        relatorio.setOutputFileName(pdf);

        int rows = 0;
        std::size_t agents = 0;
        // The queries alone: the rows, and each agent's deductions as its footer reopens them.
        auto queries = [&] {
            reports.open(filter, header);
            db::Query& q = reports.qRelatorio();
            rows = q.recordCount();
            std::set<qint64> seen;
            db::Field& agente = q.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
            for (q.first(); !q.eof(); q.next())
                seen.insert(agente.asLargeInt());
            agents = seen.size();
            db::Query& d = reports.qSubRelatorio();
            for (qint64 agent : seen) {
                d.close();
                reports::CommissionQueries::bindSubRelatorio(d, filter, agent);
                d.open();
                d.recordCount();
            }
        };
        auto report = [&] {
            reports.open(filter, header);
            reports.resetTotals();
            reports.emptySummaries();
            relatorio.Print();
        };
        auto generateOnly = [&] {
            reports.open(filter, header);
            reports.resetTotals();
            reports.emptySummaries();
            relatorio.generate();
        };

        queries(); // warm the page cache
        std::vector<Timed> q, r, g;
        for (int round = 0; round < rounds; ++round) {
            q.push_back(timed(queries));
            r.push_back(timed(report));
            g.push_back(timed(generateOnly));
        }
        const int pages = relatorio.document() ? relatorio.document()->pageCount() : 0;
        auto med = [](const std::vector<Timed>& runs, double Timed::*field) {
            std::vector<double> v;
            for (const Timed& t : runs)
                v.push_back(t.*field);
            return median(v);
        };
        std::printf("sample at scale %d built in %.2f s: %d commission rows of %zu agents\n", scale, setupSeconds, rows,
                    agents);
        // On a shared machine the processor time tells more than the clock.
        std::printf("queries alone: median %.3f s (processor %.3f s), peak %.1f MiB (+%.1f MiB)\n",
                    med(q, &Timed::seconds), med(q, &Timed::cpu), q.back().peak, med(q, &Timed::added));
        std::printf("analytic report to PDF: %d pages, %.1f MiB file, median %.3f s (processor %.3f s) over %d runs, "
                    "%.1f pages/s (%.1f per processor second), peak %.1f MiB (+%.1f MiB)\n",
                    pages, QFileInfo(pdf).size() / 1048576.0, med(r, &Timed::seconds), med(r, &Timed::cpu), rounds,
                    pages / med(r, &Timed::seconds), pages / med(r, &Timed::cpu), r.back().peak, med(r, &Timed::added));
        std::printf("  of which generating the pages: median %.3f s (processor %.3f s), peak %.1f MiB (+%.1f MiB)\n",
                    med(g, &Timed::seconds), med(g, &Timed::cpu), g.back().peak, med(g, &Timed::added));
        std::printf("report / its queries: %.2f (processor %.2f)\n", med(r, &Timed::seconds) / med(q, &Timed::seconds),
                    med(r, &Timed::cpu) / med(q, &Timed::cpu));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
