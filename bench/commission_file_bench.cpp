// One agent's commission file over the sample database at a scale of more
// than 50,000 commission rows, for the agent with the most rows: seconds,
// lines per second, bytes, peak memory, and the whole write against its two
// statements alone (opened and read, nothing written). Runs alternate and the
// medians are printed.
//
//   commission_file_bench [scale]   (default 80)
#include "measure.h"
#include "sample_database.h"
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "reports/commission/commission_file.h"
#include "reports/commission/commission_queries.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

using namespace talmo;

namespace {

using bench::cpuSeconds;
using bench::median;
using bench::memoryMiB;

// The warm-up call in main comes on top of these, so the file is written six times in all.
constexpr int kRounds = 5;

// What one run took by the clock and in processor time; waiting for the disk or for other
// processes counts only in the first.
struct Timed {
    double seconds = 0;
    double cpu = 0;
};

template <class F>
Timed timed(F run)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    run();
    // Braced values are evaluated from left to right, so the clock is read before the processor
    // time is.
    return {timer.nsecsElapsed() / 1e9, cpuSeconds() - cpu};
}

// Opens a statement and reads every value of every row.
std::size_t readAll(db::Query& q)
{
    q.open();
    std::size_t rows = 0;
    // The text of each value is thrown away: the calls are there so that fetching and converting
    // are part of the measured time.
    for (q.first(); !q.eof(); q.next(), ++rows)
        for (int c = 0; c < q.fieldCount(); ++c)
            (void)q.field(c).asString();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, since that is when Qt picks its
    // platform; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the sample draws the companies' logos
    // atoi gives 0 for text that is no number, so "abc" and "-5" both run at scale 1; 80 applies
    // only when the argument is left out.
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 80;
    QTemporaryDir dir;
    {
        QSqlDatabase db = bench::sampleDatabase(dir.path(), scale);

        db::Database database;
        database.bindHandle(&db);
        reports::CommissionFilter filter = bench::sampleMonth();
        // This list lives to the end of the block, so it is part of the peak memory printed there.
        const auto all = reports::CommissionQueries(&database).commissions(filter);
        std::map<qint64, int> perAgent;
        for (const auto& r : all)
            ++perAgent[r.codigoRepresentante];
        // max_element keeps the first of equal counts and the map is ordered by agent, so with
        // counts 3:10, 5:12 and 9:12 agent 5 is taken.
        const auto busiest = std::max_element(perAgent.begin(), perAgent.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
        // Both lambdas below capture the filter by reference, so they work on this one agent.
        filter.agente = busiest->first;

        const QString path = dir.filePath(QStringLiteral("comissoes.txt"));
        std::size_t lines = 0;
        auto file = [&] {
            reports::CommissionFile f(&database);
            f.open(filter);
            f.write(path, reports::CommissionFile::kColumns);
        };
        // Binds the same filter to the SQL that CommissionFile exposes. The line count printed for
        // the file is the sum of these two row counts: 700 commissions and 20 deductions give 720.
        auto statements = [&] {
            db::Query c;
            c.setDatabase(&database);
            c.setSql(reports::CommissionFile::commissionSql());
            reports::CommissionQueries::bindRelatorio(c, filter);
            db::Query d;
            d.setDatabase(&database);
            d.setSql(reports::CommissionFile::deductionSql());
            reports::CommissionQueries::bindSubRelatorio(d, filter, filter.agente);
            lines = readAll(c) + readAll(d);
        };

        file(); // warm the page cache
        std::vector<double> fw, fc, sw, sc;
        for (int round = 0; round < kRounds; ++round) {
            const Timed s = timed(statements);
            const Timed f = timed(file);
            sw.push_back(s.seconds);
            sc.push_back(s.cpu);
            fw.push_back(f.seconds);
            fc.push_back(f.cpu);
        }
        std::printf("sample at scale %d: %zu commission rows of %zu agents\n", scale, all.size(), perAgent.size());
        std::printf("file of agent %lld: %zu lines, %lld bytes, median %.3f s (processor %.3f s) over %d runs, "
                    "%.0f lines/s (%.0f per processor second)\n",
                    filter.agente, lines, QFileInfo(path).size(), median(fw), median(fc), kRounds, lines / median(fw),
                    lines / median(fc));
        std::printf("its two statements alone: median %.3f s (processor %.3f s)\n", median(sw), median(sc));
        // A ratio of 1.50 means that the whole write takes half as long again as reading its rows.
        std::printf("file / statements: %.2f (processor %.2f)\n", median(fw) / median(sw), median(fc) / median(sc));
        // The high-water mark of the whole process, so building the sample counts in it too.
        std::printf("peak memory of the process: %.1f MiB\n", memoryMiB("VmHWM"));
    }
    // Qt wants no handle or query left on a connection when it is removed; the end of the block
    // above has destroyed them.
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
