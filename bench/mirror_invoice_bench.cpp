// The print run of every layout over 1,000 sample invoices of the host's
// invoice window, to a page dump: pages per second, and the whole run against
// the same run's queries alone (the layout's own reading of each invoice,
// with nothing placed). Runs alternate and the medians are printed, in the
// process's CPU time (the machine is shared: wall time says more about the
// neighbours than about the run) and in wall time.
#include "sample_database.h"
#include "host/library.h"
#include "hostdb/host_database.h"
#include "lib/espelho_nota_saida.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/mirror_invoice_entries.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"
#include "support/modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <cstdio>

using namespace talmo;

namespace {

constexpr int kInvoices = 1000;
constexpr int kRounds = 3;

// The layout's reading of every invoice, and nothing placed.
struct QueriesOnly : printing::InvoiceLayout {
    explicit QueriesOnly(const printing::InvoiceLayout& layout) : layout(layout) {}
    void setUpPrinter(textprint::RDprint& printer) const override { layout.setUpPrinter(printer); }
    void read(printing::InvoiceReader& reader) const override { layout.read(reader); }
    void place(const printing::InvoiceRecord&, textprint::RDprint&) const override {}
    const printing::InvoiceLayout& layout;
};

struct LayoutCase {
    const char* name;
    printing::MirrorLayout layout;
};
constexpr LayoutCase kLayouts[] = {
    {"varinto", printing::MirrorLayout::Varinto},       {"korbalen", printing::MirrorLayout::Korbalen},
    {"tesma", printing::MirrorLayout::Tesma},           {"vantorelia", printing::MirrorLayout::Vantorelia},
    {"quemira", printing::MirrorLayout::Quemira},
};

struct Timing {
    double cpu;
    double wall;
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

Timing timedRun(QObject* const* window, const printing::InvoiceLayout& layout)
{
    // The host's page, which korbalen and tesma change for themselves.
    auto* printer = (*window)->findChild<textprint::RDprint*>(QStringLiteral("RDprint"));
    printer->setTamanhoQteLinhas(72);
    printer->setTamanhoQteColunas(170);
    printer->setTamanhoQteLPP(textprint::Seis);
    printer->setFonteTamanhoPadrao(textprint::S20cpp);
    test::ModalDriver confirm(
        [](QWidget* shown) {
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->accept();
        },
        1);
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    printing::MirrorInvoiceRun(window).execute(layout);
    return {cpuSeconds() - cpu, timer.nsecsElapsed() / 1e9};
}

double median(const std::vector<Timing>& runs, double Timing::*part)
{
    std::vector<double> v;
    for (const Timing& t : runs)
        v.push_back(t.*part);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QElapsedTimer setup;
    setup.start();
    {
        QSqlDatabase db = bench::sampleDatabase(dir.path(), 30);
        hostdb::exec(db, QStringLiteral("SELECT TALMO_PKG_TALMO_SET_EMPRESA(1)"));

        host::startUp();
        host::DBSync(&db);
        db::Database hostDatabase;
        hostDatabase.bindHandle(&db);

        // The first 1,000 invoices the user may see.
        QList<qint64> keys;
        QSqlQuery visible(db);
        visible.exec(QStringLiteral("SELECT n.sequencial_nota_saida FROM talmo_fis.nota_saida n "
                                    "JOIN talmo.empresas_permitidas p ON p.codigo_empresa = n.codigo_empresa "
                                    "ORDER BY n.nota_saida"));
        while (visible.next() && keys.size() < kInvoices)
            keys << visible.value(0).toLongLong();
        writeSelection(db, keys);
        const double setupSeconds = setup.nsecsElapsed() / 1e9;

        TF_Espelho_Nota_Saida window(&hostDatabase, {});
        QObject* variable = &window;
        window.findChild<textprint::RDprint*>(QStringLiteral("RDprint"))
            ->setOutputFile(dir.filePath(QStringLiteral("bench.dump")), textprint::OutputKind::PageDump);

        std::printf("sample of %d selected invoices built in %.2f s\n", int(keys.size()), setupSeconds);
        for (const LayoutCase& c : kLayouts) {
            const auto layout = printing::makeLayout(c.layout);
            const QueriesOnly queries(*layout);
            timedRun(&variable, queries); // warm the caches of both
            std::vector<Timing> whole, alone;
            for (int round = 0; round < kRounds; ++round) {
                alone.push_back(timedRun(&variable, queries));
                whole.push_back(timedRun(&variable, *layout));
            }
            const int pages = window.findChild<textprint::RDprint*>(QStringLiteral("RDprint"))->pageCount();
            const double cpu = median(whole, &Timing::cpu);
            const double cpuAlone = median(alone, &Timing::cpu);
            std::printf("%-10s %d pages, median of %d runs: whole run %.2f s CPU (%.1f pages per CPU second, "
                        "%.2f s wall); queries alone %.2f s CPU (%.2f s wall); whole / queries alone %.2f\n",
                        c.name, pages, kRounds, cpu, pages / cpu, median(whole, &Timing::wall), cpuAlone,
                        median(alone, &Timing::wall), cpu / cpuAlone);
        }
        host::LibExit();
    }
    host::shutDown();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
