// The varinto print run over 1,000 sample invoices of the host's invoice
// window, to a page dump: pages per second, and the whole run against the
// same run's queries alone (a layout that reopens every query and prints
// nothing). Runs alternate and the medians are printed.
#include "host/library.h"
#include "hostdb/host_database.h"
#include "hostdb/sample.h"
#include "lib/espelho_nota_saida.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"
#include "printing/mirror_invoice/varinto_layout.h"
#include "session/session_queries.h"
#include "support/modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace talmo;

namespace {

constexpr int kInvoices = 1000;
constexpr int kRounds = 3;

struct QueriesOnly : printing::InvoiceLayout {
    void printInvoice(printing::MirrorInvoiceRun& run, textprint::RDprint&) override
    {
        const double key = run.invoice().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat();
        const double company = run.invoice().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
        run.reopenItems(true);
        run.reopenObservations();
        run.reopenParametersAndFreight();
        for (const char* name : {"Q_PesoNota", "Q_Resumo"}) {
            db::Query& q = run.query(name);
            q.close();
            q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(key);
            q.open();
        }
        db::Query& empresa = run.query("Q_PesquisaEmpresa");
        empresa.close();
        empresa.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(company);
        empresa.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(key);
        empresa.open();
        session::RamoAtividadeEmpresa(company);
    }
};

double timedRun(QObject* const* window, printing::InvoiceLayout& layout)
{
    test::ModalDriver confirm(
        [](QWidget* shown) {
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->accept();
        },
        1);
    QElapsedTimer timer;
    timer.start();
    printing::MirrorInvoiceRun(window).execute(layout);
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v)
{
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
        QSqlDatabase db = hostdb::openHostDatabase(dir.path(), QStringLiteral("bench"), QStringLiteral("FATURAMENTO"));
        hostdb::SampleOptions options;
        options.scale = 30;
        db.transaction();
        hostdb::generateSample(db, options);
        db.commit();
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

        printing::VarintoLayout varinto;
        QueriesOnly queries;
        timedRun(&variable, queries); // warm the caches of both
        std::vector<double> whole, alone;
        for (int round = 0; round < kRounds; ++round) {
            alone.push_back(timedRun(&variable, queries));
            whole.push_back(timedRun(&variable, varinto));
        }
        const int pages = window.findChild<textprint::RDprint*>(QStringLiteral("RDprint"))->pageCount();
        std::printf("sample of %d selected invoices built in %.2f s\n", int(keys.size()), setupSeconds);
        std::printf("varinto to page dump: %d pages, median %.3f s over %d runs, %.1f pages/s\n", pages,
                    median(whole), kRounds, pages / median(whole));
        std::printf("queries alone: median %.3f s; whole run / queries alone: %.2f\n", median(alone),
                    median(whole) / median(alone));
        host::LibExit();
    }
    host::shutDown();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
