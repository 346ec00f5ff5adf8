// The accounting-inconsistency window over a long list: opening it (the
// query, the count of every row in the footer, the company and period
// queries), generating its report, and writing the report as a PDF. One
// description in seven runs over several lines. Times are CPU seconds of the
// process (the figure holds on a busy machine), medians of three runs.
#include "measure.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "forms/create_form.h"
#include "host/library.h"
#include "hostdb/host_database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

using namespace talmo;

namespace {

using bench::cpuSeconds;
using bench::median;

constexpr int kRounds = 3;

// Replaces the contents of the table with the given number of generated rows. Deleting first keeps
// the 20,000 rows of the second size from being added to the 5,000 of the first.
void stage(const QSqlDatabase& db, int rows)
{
    hostdb::exec(db, QStringLiteral("DELETE FROM talmo_fis.inconsistencia_contabilizacao"));
    // No columns are named, so the six values must stay in the table's column order. Row 7, for
    // example, gets 2, 2026-01-08, 100007, 'ESPECIE 7', 'NF 000007' and the long description with
    // a blank line in it. arg() replaces only the lowest-numbered marker, %1, so the '%06d' of
    // printf reaches SQLite as it is.
    hostdb::exec(db, QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO talmo_fis.inconsistencia_contabilizacao "
                         "SELECT 1 + i % 3, date('2026-01-01', '+' || (i % 90) || ' day'), 100000 + i, "
                         "'ESPECIE ' || (i % 12), printf('NF %06d', i), "
                         "CASE WHEN i % 7 = 0 THEN 'Conta contábil 3.1.02.' || i || ' sem mapeamento para o centro "
                         "de custo da filial.' || char(10) || char(10) || 'Verifique o plano de contas, o histórico "
                         "padrão e a natureza da operação do documento antes de contabilizar novamente o lote.' "
                         "ELSE 'Histórico padrão sem conta contábil para o lançamento ' || i END FROM n")
                         .arg(rows));
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which chooses its platform when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    {
        QSqlDatabase db = hostdb::openHostDatabase(dir.path(), QStringLiteral("bench"), QStringLiteral("FATURAMENTO"));
        host::startUp();
        // Hands over the address of db, so db has to outlive the library's use of it; LibExit() is
        // called before the block ends.
        host::DBSync(&db);
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        for (const int rows : {5'000, 20'000}) {
            stage(db, rows);
            std::vector<double> opening, generating, writing;
            int pages = 0;
            for (int round = 0; round < kRounds; ++round) {
                double start = cpuSeconds();
                // A new window each round, so that opening is measured in full every time. It is
                // destroyed at the end of the round, outside the three timings.
                auto window = forms::createForm<TF_ProcessarContabilizacaoInconsistencia>();
                opening.push_back(cpuSeconds() - start);

                start = cpuSeconds();
                pages = window->Relatorio->generate()->pageCount();
                generating.push_back(cpuSeconds() - start);

                // The output is set up before the clock is read again, so only Print() is timed.
                window->Relatorio->setDeviceType(report::dtPDF);
                window->Relatorio->setOutputFileName(pdf);
                start = cpuSeconds();
                window->Relatorio->Print();
                // This time includes generating the pages as well as writing them, so it is not to
                // be added to the one before.
                writing.push_back(cpuSeconds() - start);
            }
            // Rates are pages over the median time: 400 pages in 0.80 s give 500 pages per CPU
            // second.
            std::printf("%6d rows, %4d pages: window opened in %.3f s CPU; report generated in %.2f s CPU "
                        "(%.0f pages per CPU second); generated and written as PDF in %.2f s CPU "
                        "(%.0f pages per CPU second)\n",
                        rows, pages, median(opening), median(generating), pages / median(generating),
                        median(writing), pages / median(writing));
        }
        host::LibExit();
    }
    host::shutDown();
    // Comes after the block, once db is gone, because Qt expects no open handle on a connection
    // that is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024. It is one peak for the whole
    // process, covering both list sizes.
    std::printf("peak resident memory %.0f MB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
