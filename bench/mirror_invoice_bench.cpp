// Varinto print run over 1,000 invoices to a page dump: pages per second, and
// how the whole run compares with the same run's queries alone.
#include "mirror_invoice_fixture.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"
#include "printing/mirror_invoice/varinto_layout.h"
#include "session/session_queries.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace talmo;

namespace {

constexpr int kInvoices = 1000;

// Reopens every query the varinto page reopens, and prints nothing.
struct QueriesOnly : printing::InvoiceLayout {
    void printInvoice(printing::MirrorInvoiceRun& run, textprint::RDprint&) override
    {
        const double key = run.invoice().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat();
        run.reopenItems(false);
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
        empresa.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        empresa.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(key);
        empresa.open();
        session::RamoAtividadeEmpresa(1);
    }
};

double timedRun(test::MirrorInvoiceHost& host, printing::InvoiceLayout& layout)
{
    test::ModalDriver confirm([](QWidget* shown) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(shown))
            dialog->accept();
        else
            shown->close();
    });
    QElapsedTimer timer;
    timer.start();
    printing::MirrorInvoiceRun(host.variable()).execute(layout);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::MirrorInvoiceHost host;
    host.db().db().transaction();
    QList<qint64> keys;
    for (qint64 key = 1; key <= kInvoices; ++key) {
        QVariantMap row{{"sequencial_nota_saida", key}, {"nota_saida", 5000 + (key * 7919) % kInvoices}, {"origem", "S"},
                        {"empresa", "001 - VARINTO"}, {"nome_cliente", "CLIENTE"}, {"tipo_pessoa", "J"},
                        {"cgc_cliente", "11222333000181"}, {"codigo_empresa", 1}, {"frete", 50},
                        {"valor_total", 1000.5}, {"total_produtos", 1000.5}, {"desconto_promocional", 5},
                        {"observacoes_corpo", "ENTREGAR\r\nPELA MANHA"}, {"data_emissao", "2026-03-02"}};
        host.insert(QStringLiteral("talmo.esp_nota"), row);
        for (int i = 1; i <= 8; ++i)
            host.insert(QStringLiteral("talmo.esp_item"),
                        {{"sequencial_nota_saida", key}, {"ordem", i}, {"tipo", "P"}, {"codigo_produto", 1000 + i},
                         {"descricao", "PRODUTO"}, {"tipo_frete", 1}, {"peso_liquido", 10.5}, {"quantidade", 2},
                         {"valor_unitario", 12.5}, {"total_item", 125.06}, {"aliquota_icms", 18}, {"ncm", "02013000"}});
        host.insert(QStringLiteral("talmo.esp_resumo"),
                    {{"sequencial_nota_saida", key}, {"codigo_natureza_operacao", "5101"}, {"base_calculo", 1000.5},
                     {"aliquota", 18}, {"imposto_debitado", 180.09}, {"observacao", "VENDA"}});
        keys << key;
    }
    host.db().db().commit();
    host.select(keys);

    printing::VarintoLayout varinto;
    QueriesOnly queries;
    timedRun(host, queries); // warm-up
    const double queriesOnly = timedRun(host, queries);
    const double whole = timedRun(host, varinto);
    const int pages = host.printer().pageCount();
    std::printf("varinto: %d pages in %.3f s, %.1f pages/s\n", pages, whole, pages / whole);
    std::printf("queries alone: %.3f s; whole run / queries alone: %.2f\n", queriesOnly, whole / queriesOnly);
    return 0;
}
