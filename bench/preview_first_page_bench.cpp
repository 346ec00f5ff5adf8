// The analytic commission report in the preview window on the sample at a
// scale of more than 50,000 commission rows: how long the clerk waits for the
// first page on screen, against how long the report's queries take to return
// their first rows (Q_Relatorio and the first agent's deductions, as the
// window opens them before the preview), and how long until the last page.
// Runs alternate and the medians are printed.
//
//   preview_first_page_bench [scale] [rounds]   (defaults 80 and 3)
#include "measure.h"
#include "sample_database.h"
#include "forms/preview.h"
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "reports/commission/commission_reports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace talmo;

namespace {

using bench::cpuSeconds;
using bench::median;

struct Waited {
    double firstPage = 0; // seconds of the clock
    double firstPageCpu = 0;
    double lastPage = 0;
    double lastPageCpu = 0;
    int pages = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 80;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    {
        QSqlDatabase db = bench::sampleDatabase(dir.path(), scale);

        db::Database database;
        database.bindHandle(&db);
        reports::CommissionFilter filter = bench::sampleMonth();
        const reports::CommissionHeader header = bench::everyAgentHeading(filter);
        reports::CommissionReports reports(&database, nullptr);
        report::Report& relatorio = reports.relatorio();

        // What the window does before the preview: the queries open on their first rows.
        auto firstRows = [&] {
            QElapsedTimer clock;
            clock.start();
            const double cpu = cpuSeconds();
            reports.open(filter, header);
            return std::pair{clock.nsecsElapsed() / 1e9, cpuSeconds() - cpu};
        };
        // The clerk's click: the same queries, then the preview until its first and its last page.
        auto preview = [&] {
            Waited w;
            QElapsedTimer clock;
            clock.start();
            const double cpu = cpuSeconds();
            reports.open(filter, header);
            reports.resetTotals();
            reports.emptySummaries();
            relatorio.setDeviceType(report::dtScreen);
            TF_Preview window;
            QObject::connect(window.ppViewer1, &report::PageViewer::pagesAdded, &window, [&](int count) {
                if (count == 1) {
                    w.firstPage = clock.nsecsElapsed() / 1e9;
                    w.firstPageCpu = cpuSeconds() - cpu;
                }
            });
            QObject::connect(window.ppViewer1, &report::PageViewer::generatingChanged, &window, [&](bool generating) {
                if (generating)
                    return;
                w.lastPage = clock.nsecsElapsed() / 1e9;
                w.lastPageCpu = cpuSeconds() - cpu;
                w.pages = window.ppViewer1->pageCount();
                QTimer::singleShot(0, &window, &QDialog::close);
            });
            window.Execute(&relatorio);
            return w;
        };

        firstRows(); // warm the page cache
        std::vector<double> rows, rowsCpu, first, firstCpu, last, lastCpu;
        int pages = 0;
        for (int round = 0; round < rounds; ++round) {
            const auto [seconds, cpu] = firstRows();
            rows.push_back(seconds);
            rowsCpu.push_back(cpu);
            const Waited w = preview();
            first.push_back(w.firstPage);
            firstCpu.push_back(w.firstPageCpu);
            last.push_back(w.lastPage);
            lastCpu.push_back(w.lastPageCpu);
            pages = w.pages;
        }
        std::printf("analytic commission report at scale %d: %d pages, medians over %d runs\n", scale, pages, rounds);
        std::printf("queries to their first rows: %.3f s (processor %.3f s)\n", median(rows), median(rowsCpu));
        std::printf("first page on screen:        %.3f s (processor %.3f s)\n", median(first), median(firstCpu));
        std::printf("last page laid out:          %.3f s (processor %.3f s)\n", median(last), median(lastCpu));
        std::printf("first page / first rows: %.2f (processor %.2f); before, the clerk waited for the last page: "
                    "%.1f times the first rows\n",
                    median(first) / median(rows), median(firstCpu) / median(rowsCpu), median(last) / median(rows));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
