/*
 * Prints invoices through the varinto layout and checks the pages, either whole against reference
 * dumps or cell by cell. The helpers insert an invoice with its items, observations, summary and
 * freight rates into the host's database; the host then selects invoices by key, prints them and
 * exposes the resulting pages. Parameters have to be written and the host's queries opened before
 * printing, because the layout depends on which parameter row is open. Each case builds its own
 * host, so rows inserted for one case don't show up in another.
 */
#include "mirror_invoice_fixture.h"

using namespace talmo;
using test::expectDump;
using test::MirrorInvoiceHost;

// Whole-page dumps of the varinto layout compared with reference files in
// tests/data/mirror_invoice.

namespace {

// The amounts agree with each other: the total of products, 1111.67, less the 10 percent discount
// is 1000.50, and 18 percent of that is 180.09. The body observation contains a line break, double
// spaces and a trailing space on purpose, since the layout must fold them. Changing a value here
// alters the pages of nearly every test below, and with them the reference dumps.
QVariantMap baseInvoice(qint64 key)
{
    return {
        {"sequencial_nota_saida", key},
        {"nota_saida", 1233 + key},
        {"origem", "S"},
        {"data_emissao", "2026-03-02"},
        {"data_saida", "2026-03-03"},
        {"empresa", "001 - VARINTO ALIMENTOS"},
        {"emdereco", "RUA A, 10 - CENTRO"},
        {"cidade", "30100-000 BELO HORIZONTE MG"},
        {"cnpj", "12.345.678/0001-95"},
        {"inscricao_estadual", "I.E. 0620001234"},
        {"descricao_natureza_operacao", "VENDA DE PRODUCAO DO ESTABELECIMENTO DENTRO DO ESTADO"},
        {"codigo_natureza_operacao", "5.101"},
        {"nome_cliente", "MERCADO BOM PRECO LTDA"},
        {"tipo_pessoa", "J"},
        {"cgc_cliente", "11222333000181"},
        {"endereco_cliente", "AV BRASIL, 500"},
        {"bairro_cliente", "FUNCIONARIOS"},
        {"cep_cliente", "30140-000"},
        {"cidade_cliente", "BELO HORIZONTE"},
        {"fone_cliente", "(31) 3333-4444"},
        {"uf_cliente", "MG"},
        {"inscricao_estadual_cliente", "0011223344"},
        {"base_icms", 1000.5},
        {"imposto_icms", 180.09},
        {"base_icms_substituicao", 0},
        {"imposto_icms_substituicao", 0},
        {"total_produtos", 1111.67},
        {"frete", 50},
        {"despesas_acessorias", 0},
        {"valor_total_ipi", 0},
        {"valor_total", 1000.5},
        {"razao_social_transportadora", "TRANSPORTES RAPIDO LTDA"},
        {"tipo_frete", "1"},
        {"placa_veiculo", "ABC1D23"},
        {"cgc_transportadora", "33.444.555/0001-66"},
        {"endereco_transportadora", "ROD BR 040 KM 5"},
        {"cidade_transportadora", "CONTAGEM"},
        {"uf_transportadora", "MG"},
        {"inscricao_estadual_transp", "0099887766"},
        {"quantidade_volumes", 12},
        {"especie_volumes", "CAIXAS"},
        {"marca", "VARINTO"},
        {"peso_bruto", 130.25},
        {"peso_liquido", 120.5},
        {"observacoes_corpo", "PEDIDO DO CLIENTE 778\r\n  ENTREGAR PELA MANHA "},
        {"observacoes", "NAO ACEITAMOS DEVOLUCAO"},
        {"desconto_promocional", 10},
        {"selo_fiscal", "SF-000123"},
        {"destaca_icms", 1},
        {"categoria_serosa", 0},
        {"calcula_icms_sobre_frete", 1},
        {"codigo_empresa", 1},
        {"dados_pedido", "12345 de 01/03/2026"},
        {"sequencial_romaneio", 777},
        {"datas_vencimento", "01/04/2026 15/04/2026"},
        {"representante_fantasia", "JOAO"},
    };
}

// Descriptions and codes are plain pointers, so the text behind them must outlive the item; string
// literals do, generated names need a container.
struct Item {
    int codigo;
    const char* descricao;
    const char* ncm;
    double peso;
    const char* situacao;
    const char* unidade;
    double quantidade;
    double valorUnitario;
    double total;
    double aliquota;
};

// Mixes ordinary values with awkward ones: a long description, a seven-digit ncm, a weight with
// four decimals, zero quantities and prices, and a very large unit price. The totals aren't
// quantity times price, as 1.5 * 10 against 100 shows, but they add up to the base invoice's
// products: 481.95 + 100 + 529.72 = 1111.67.
const Item kFiveItems[] = {
    {1001, "PICANHA BOVINA RESFRIADA PECA INTEIRA EMBALADA A VACUO", "02013000", 10.5, "000", "KG", 2, 45.9, 481.95, 18},
    {22, "ALCATRA", "2013000", 1234.5678, "010", "CAIXA", 1.5, 10, 100, 7},
    {333, "COSTELA", "02012000", 0, "020", "KG", 0, 0.5, 0, 0},
    {4444, "FRALDINHA", "02013000", 100, "000", "KG", 1000, 1234567.89, 529.72, 12},
    {55555, "MAMINHA", "02013000", 2.25, "000", "KG", 3.125, 0, 0, 0},
};

// Every item gets freight type 1, the type that addStandardInvoice gives a rate for; a test that
// needs another type updates the row afterwards.
void addItem(MirrorInvoiceHost& host, qint64 key, int ordem, const Item& item, double aliquotaIpi = 0, double valorIpi = 0)
{
    host.insert(QStringLiteral("talmo.esp_item"),
                {{"sequencial_nota_saida", key}, {"ordem", ordem}, {"classe", "P"}, {"codigo_produto", item.codigo},
                 {"descricao", item.descricao}, {"tipo_frete", 1}, {"peso_liquido", item.peso},
                 {"codigo_situacao_tributaria", item.situacao}, {"codigo_unidade_medida", item.unidade},
                 {"quantidade", item.quantidade}, {"valor_unitario", item.valorUnitario}, {"total_item", item.total},
                 {"aliquota_icms", item.aliquota}, {"ncm", item.ncm}, {"aliquota_ipi", aliquotaIpi},
                 {"valor_ipi", valorIpi}});
}

// The group and the order are fixed, so a second call for the same invoice would repeat both.
void addObservation(MirrorInvoiceHost& host, qint64 key, const char* text)
{
    host.insert(QStringLiteral("talmo.esp_obs"), {{"sequencial_nota_saida", key}, {"grupo", "M"}, {"ordem", 1}, {"observacao", text}});
}

void addSummary(MirrorInvoiceHost& host, qint64 key, const char* natureza, double base, double aliquota, double imposto,
                const char* observacao)
{
    host.insert(QStringLiteral("talmo.esp_resumo"),
                {{"sequencial_nota_saida", key}, {"codigo_natureza_operacao", natureza}, {"base_calculo", base},
                 {"aliquota", aliquota}, {"imposto_debitado", imposto}, {"observacao", observacao}});
}

// An invoice like the base one, with its five items, freight rate and summary.
void addStandardInvoice(MirrorInvoiceHost& host, qint64 key, const QVariantMap& changes = {})
{
    // Entries in changes replace columns of the base row, so a case names just what differs.
    // Summary rows are added by the cases that need them, through addSummary.
    QVariantMap row = baseInvoice(key);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    host.insert(QStringLiteral("talmo.esp_nota"), row);
    int ordem = 0;
    for (const Item& item : kFiveItems)
        addItem(host, key, ++ordem, item);
    host.insert(QStringLiteral("talmo.esp_frete"), {{"sequencial_nota_saida", key}, {"tipo_frete", 1}, {"aliquota_icms", 12}});
}

// The members are bound by position in setParameters and filled by position in the cases, so their
// order matters in both places.
struct Parameters {
    int imprimeFrete;
    int selo;
    double percentualBase;
    int imprimeIpi;
};

// Changes the row of company 1 and no other. The host's queries are then opened again, since a row
// fetched before the update would still hold the old values.
void setParameters(MirrorInvoiceHost& host, const Parameters& p)
{
    host.db().exec(QStringLiteral("UPDATE talmo.esp_parametros SET imprime_frete_nota = ?, utiliza_selo_fiscal = ?, "
                                  "percentual_base = ?, imprime_ipi_nota = ? WHERE codigo_empresa = 1"),
                   {p.imprimeFrete, p.selo, p.percentualBase, p.imprimeIpi});
    host.openHostQueries();
}

// The name serves both as trace text and as the name of the reference dump. setUp fills the
// database and returns the keys to select, in the order in which they are selected.
struct DumpCase {
    const char* name;
    Parameters parameters;
    std::function<QList<qint64>(MirrorInvoiceHost&)> setUp;
};

} // namespace

TEST(VarintoLayout, PagesMatchTheirReferenceDumps)
{
    const DumpCase cases[] = {
        {"varinto_five_items_discount", {0, 1, 0, 0},
         [](MirrorInvoiceHost& host) {
             addStandardInvoice(host, 1);
             addObservation(host, 1, "ICMS DIFERIDO CONFORME\nDECRETO 123");
             addSummary(host, 1, "5101", 1000.5, 18, 180.09, "VENDA");
             return QList<qint64>{1};
         }},
        // Percentual 0 with the freight in the bases: two natures on 58 and 59, freight on 60.
        {"varinto_two_natures", {1, 1, 0, 0},
         [](MirrorInvoiceHost& host) {
             addStandardInvoice(host, 3);
             addSummary(host, 3, "5405", 250, 12, 30, "SUBST TRIBUTARIA");
             // The first nature's base is the invoice's 1000.50 plus the freight of 50, and 18
             // percent of 1050.50 is 189.09. It is inserted after 5405 although its code is lower,
             // so the dump also fixes the order of the two lines.
             addSummary(host, 3, "5101", 1050.5, 18, 189.09, "VENDA");
             return QList<qint64>{3};
         }},
        // Intrastate, then interstate with the ICMS to be withheld.
        {"varinto_freight_clause", {1, 1, 20, 0},
         [](MirrorInvoiceHost& host) {
             addStandardInvoice(host, 4);
             addStandardInvoice(host, 9, {{"uf_cliente", "SP"}});
             // The keys are selected in the reverse of their insertion order, so the dump also
             // pins down which invoice is printed first.
             return QList<qint64>{9, 4};
         }},
        // SOAP company: the tax line keeps its values with ICMS-ST; legal text
        // below an order block and, for another origin, from line 62.
        {"varinto_soap_order", {0, 1, 0, 0},
         [](MirrorInvoiceHost& host) {
             const QVariantMap soap{{"codigo_empresa", 2}, {"base_icms_substituicao", 300}, {"imposto_icms_substituicao", 54}};
             // A copy of the same company's values in which just the origin changes, from the base
             // invoice's S to A, so differences between the two pages beyond the invoice numbers
             // come from it.
             QVariantMap order = soap;
             order["origem"] = "A";
             addStandardInvoice(host, 5, order);
             addStandardInvoice(host, 7, soap);
             return QList<qint64>{7, 5};
         }},
        {"varinto_substitution_blank_kind", {0, 1, 0, 0},
         [](MirrorInvoiceHost& host) {
             // The volume kind consists of spaces, which is neither null nor empty, so the layout
             // has to cope with a blank text.
             addStandardInvoice(host, 6, {{"base_icms_substituicao", 300}, {"imposto_icms_substituicao", 54}, {"especie_volumes", "   "}});
             return QList<qint64>{6};
         }},
        {"varinto_thirteen_items_ipi", {0, 1, 0, 1},
         [](MirrorInvoiceHost& host) {
             QVariantMap row = baseInvoice(8);
             // A null observation, in contrast to the text of the base invoice. The amounts again
             // fit together: 130 less 5 percent is 123.50, and 13 items at 0.50 IPI give 6.50.
             row["observacoes_corpo"] = QVariant();
             row["desconto_promocional"] = 5;
             row["total_produtos"] = 130;
             row["valor_total"] = 123.5;
             row["valor_total_ipi"] = 6.5;
             host.insert(QStringLiteral("talmo.esp_nota"), row);
             // Holds the generated names while the items point into them; a temporary would be
             // gone before addItem read it. The names run from ITEM 01 to ITEM 13.
             QList<QByteArray> names;
             for (int i = 1; i <= 13; ++i)
                 names << QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
             for (int i = 1; i <= 13; ++i)
                 addItem(host, 8, i, Item{100 + i, names[i - 1].constData(), "02013000", 1, "000", "KG", 1, 10, 10, 18}, 5, 0.5);
             addObservation(host, 8, "OBS TREZE");
             return QList<qint64>{8};
         }},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        MirrorInvoiceHost host;
        setParameters(host, c.parameters);
        // setUp runs before the selection because it both inserts the invoices and supplies their
        // keys.
        host.select(c.setUp(host));
        host.printConfirmed();
        expectDump(host, QString::fromLatin1(c.name));
    }
}

namespace {

// Matches the exact starting cell, so a text that merely runs across the column isn't found. The
// result is null when nothing starts there, and otherwise points into the page, so it must not be
// used after the host is gone.
const textprint::Placement* at(const textprint::Page& page, int line, int column)
{
    // The last text placed in the cell: item lines and the discount block share cells.
    const textprint::Placement* found = nullptr;
    for (const auto& p : page.placements)
        if (p.linha == line && p.coluna == column)
            found = &p;
    return found;
}

} // namespace

TEST(VarintoLayout, ParametersReadBeforeTheReopenComeFromTheRowAlreadyOpen)
{
    MirrorInvoiceHost host;
    // The two invoices differ in nothing but their key and number, so a difference in which cells
    // are filled comes from the parameter row in use when each part was printed.
    addStandardInvoice(host, 1);
    addStandardInvoice(host, 2);
    host.openHostQueries(2); // IPI columns, no seal; the current company has neither
    host.select({1, 2});
    host.printConfirmed();

    ASSERT_EQ(host.printer().pageCount(), 2);
    const auto& first = host.printer().page(0);
    const auto& second = host.printer().page(1);
    EXPECT_NE(at(first, 28, 148), nullptr) << "first invoice: items without the host's IPI columns";
    EXPECT_EQ(at(first, 24, 9), nullptr);
    EXPECT_NE(at(first, 45, 120), nullptr) << "totals must follow the reopened row";
    EXPECT_EQ(at(second, 28, 148), nullptr);
    EXPECT_NE(at(second, 28, 159), nullptr);
    EXPECT_NE(at(second, 24, 9), nullptr);
}

TEST(VarintoLayout, DiscountAndObservationsMoveDownWithTheItemCount)
{
    struct Case {
        int items;
        int discount;
        int observations;
    };
    for (const Case& c : {Case{0, 35, 39}, Case{9, 35, 39}, Case{10, 36, 40}, Case{12, 36, 40}, Case{13, 37, 41}}) {
        SCOPED_TRACE(testing::Message() << c.items << " items");
        MirrorInvoiceHost host;
        host.insert(QStringLiteral("talmo.esp_nota"), baseInvoice(1));
        // With a count of 0 no item is inserted, and the discount and the observations must still
        // appear in their usual places.
        for (int i = 1; i <= c.items; ++i)
            addItem(host, 1, i, kFiveItems[0]);
        host.select({1});
        host.printConfirmed();
        const auto& page = host.printer().page(0);
        const auto* subtotal = at(page, c.discount, 121);
        ASSERT_NE(subtotal, nullptr);
        EXPECT_EQ(subtotal->texto, QStringLiteral("SUBTOTAL.........: "));
        // The discount block reaches three lines below its subtotal, so the observations start
        // directly after it.
        ASSERT_NE(at(page, c.discount + 3, 121), nullptr);
        const auto* observation = at(page, c.observations, 9);
        ASSERT_NE(observation, nullptr);
        // The line break and the spaces around it have become a single space, and the trailing
        // space is gone.
        EXPECT_EQ(observation->texto, QStringLiteral("PEDIDO DO CLIENTE 778 ENTREGAR PELA MANHA"));
    }
}

TEST(VarintoLayout, FreightRateOfTheLastItemsFreightType)
{
    struct Case {
        int items; // the last one has freight type 2
        const char* rate;
    };
    for (const Case& c : {Case{2, "7,00"}, Case{0, "0,00"}}) {
        SCOPED_TRACE(testing::Message() << c.items << " items");
        MirrorInvoiceHost host;
        setParameters(host, {1, 1, 0, 0});
        // Built by hand instead of with addStandardInvoice, which would add five items and so make
        // the case without items impossible.
        host.insert(QStringLiteral("talmo.esp_nota"), baseInvoice(1));
        for (int i = 1; i <= c.items; ++i)
            addItem(host, 1, i, kFiveItems[0]);
        // Gives the second item freight type 2. Without items the statement matches no row and
        // does no harm.
        host.db().exec(QStringLiteral("UPDATE talmo.esp_item SET tipo_frete = 2 WHERE ordem = 2"));
        host.insert(QStringLiteral("talmo.esp_frete"), {{"sequencial_nota_saida", 1}, {"tipo_frete", 1}, {"aliquota_icms", 12}});
        // Both rates exist in both cases. The 7,00 must therefore come from the last item's type
        // and not from the first rate found, and the 0,00 from there being no item to take a type
        // from.
        host.insert(QStringLiteral("talmo.esp_frete"), {{"sequencial_nota_saida", 1}, {"tipo_frete", 2}, {"aliquota_icms", 7}});
        host.select({1});
        host.printConfirmed();
        const auto* rate = at(host.printer().page(0), 58, 74);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->texto, QString::fromLatin1(c.rate));
    }
}
