/*
 * Prints hand-made invoices through three mirror layouts and compares the pages with stored dumps.
 * A scenario function fills the host's tables with a header row per invoice and its child rows,
 * tied together by sequencial_nota_saida, and returns the keys it made. The test then selects
 * those keys, prints and checks the dump, in that order. The helpers write values as given and
 * compute no totals, so a scenario has to keep its own sums consistent. A second test prints one
 * scenario through the three layouts and checks the page setup left on the printer.
 */
#include "mirror_invoice_fixture.h"

using namespace talmo;
using printing::MirrorLayout;
using test::expectDump;
using test::MirrorInvoiceHost;

// The tesma family (tesma, vantorelia, quemira): whole-page dumps compared
// with reference files in tests/data/mirror_invoice, derived by hand from
// the layouts' tables.

namespace {

// Returns a full esp_nota row, so a scenario names only the columns it cares about. nota_saida is
// derived from the key: key 5 gives 2005.
QVariantMap invoice(qint64 key, const QVariantMap& changes = {})
{
    QVariantMap row{
        {"sequencial_nota_saida", key},
        {"nota_saida", 2000 + key},
        {"origem", "A"},
        {"data_emissao", "2026-03-02"},
        {"data_saida", "2026-03-03"},
        {"empresa", "002 - TESMA FRIGORIFICO S/A"},
        {"emdereco", "ROD BR 163, KM 10 - DISTRITO INDUSTRIAL"},
        {"cidade", "CEP 79000-000 - CAMPO GRANDE - MS"},
        {"cnpj", "CNPJ 98.765.432/0001-10"},
        {"inscricao_estadual", "INSCRICAO ESTADUAL 283456789"},
        {"descricao_natureza_operacao", "VENDA DE PRODUCAO DO ESTABELECIMENTO DENTRO DO ESTADO"},
        {"codigo_natureza_operacao", "5101"},
        {"nome_cliente", "CASA DE CARNES BOI GORDO LTDA"},
        {"tipo_pessoa", "J"},
        {"cgc_cliente", "11222333000181"},
        {"endereco_cliente", "AV AFONSO PENA, 1000"},
        {"bairro_cliente", "CENTRO"},
        {"cep_cliente", "79002-000"},
        {"cidade_cliente", "CAMPO GRANDE"},
        {"fone_cliente", "(67) 3333-2222"},
        {"uf_cliente", "MS"},
        {"inscricao_estadual_cliente", "283111222"},
        {"base_icms", 1000},
        {"imposto_icms", 170},
        {"base_icms_substituicao", 0},
        {"imposto_icms_substituicao", 0},
        {"total_produtos", 1000},
        {"frete", 50},
        {"despesas_acessorias", 0},
        {"valor_total_ipi", 0},
        {"valor_total", 1000},
        {"razao_social_transportadora", "TRANSPORTADORA PANTANEIRA LTDA"},
        {"tipo_frete", "1"},
        {"placa_veiculo", "HTX2B34"},
        {"cgc_transportadora", "33.444.555/0001-66"},
        {"endereco_transportadora", "RUA DOS FRETEIROS, 77"},
        {"cidade_transportadora", "CAMPO GRANDE"},
        {"uf_transportadora", "MS"},
        {"inscricao_estadual_transp", "283999888"},
        {"quantidade_volumes", 12},
        {"especie_volumes", "CAIXAS"},
        {"marca", "TESMA"},
        {"peso_bruto", 130.25},
        {"peso_liquido", 120.5},
        {"desconto_promocional", 0},
        {"desconto_concedido", 0},
        {"dados_pedido", "50123 de 28/02/2026"},
        {"sequencial_romaneio", 77},
        {"datas_vencimento", "01/04/2026 15/04/2026"},
        {"representante_fantasia", "5 - ZEZEDURI"},
        {"codigo_empresa", 1},
    };
    // An override replaces the default, and a column the defaults lack is added: observacoes_corpo
    // is in the row only when a scenario passes it.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Scenarios fill this by position, so the field order is part of the contract: swapping two of the
// doubles would still compile and move values to the wrong columns. Service items pass nullptr for
// classificacao and situacao, which become null strings in the row.
struct Item {
    int codigo;
    const char* descricao;
    double quantidade;
    double peso;
    double valorUnitario;
    double total;
    double aliquota;
    const char* classificacao;
    const char* situacao;
    const char* unidade;
    int sequencialProduto;
    // The word NULL as text, not a null pointer. The first item of invoice 6 is the one that
    // overrides it, with CX.
    const char* unidadeFaturamento = "NULL";
};

// Product rows keep the default class P; service rows have to pass S explicitly, whatever the
// invoice's origem says.
void addItem(MirrorInvoiceHost& host, qint64 key, int ordem, const Item& item, const char* classe = "P")
{
    host.insert(QStringLiteral("talmo.esp_item"),
                {{"sequencial_nota_saida", key}, {"ordem", ordem}, {"classe", classe}, {"codigo_produto", item.codigo},
                 {"descricao", item.descricao}, {"tipo_frete", 1}, {"peso_liquido", item.peso},
                 {"codigo_situacao_tributaria", item.situacao}, {"codigo_unidade_medida", item.unidade},
                 {"quantidade", item.quantidade}, {"valor_unitario", item.valorUnitario}, {"total_item", item.total},
                 {"aliquota_icms", item.aliquota}, {"codigo_classificacao", item.classificacao},
                 {"sequencial_produto", item.sequencialProduto},
                 {"codigo_unidade_medida_faturam", item.unidadeFaturamento}});
}

// A row without a product, as the Suframa discount row of the order's items.
void addTextRow(MirrorInvoiceHost& host, qint64 key, int ordem, const char* text, double desconto)
{
    // The product columns are left out of the insert altogether. The billing unit is written here
    // by hand because the row does not pass through Item, whose default would supply it.
    host.insert(QStringLiteral("talmo.esp_item"),
                {{"sequencial_nota_saida", key}, {"ordem", ordem}, {"classe", "P"}, {"observacoes_corpo", text},
                 {"desconto_suframa", desconto}, {"codigo_unidade_medida_faturam", "NULL"}});
}

void addObservation(MirrorInvoiceHost& host, qint64 key, int ordem, const char* text)
{
    host.insert(QStringLiteral("talmo.esp_obs"),
                {{"sequencial_nota_saida", key}, {"grupo", "M"}, {"ordem", ordem}, {"observacao", text}});
}

// The tax is the caller's figure and is not derived from base and rate, so the three have to
// agree: 900 at 17 gives 153, 80 at 12 gives 9.6.
void addSummary(MirrorInvoiceHost& host, qint64 key, const char* natureza, double base, double aliquota, double imposto,
                const char* observacao)
{
    host.insert(QStringLiteral("talmo.esp_resumo"),
                {{"sequencial_nota_saida", key}, {"codigo_natureza_operacao", natureza}, {"base_calculo", base},
                 {"aliquota", aliquota}, {"imposto_debitado", imposto}, {"observacao", observacao}});
}

void addFreightRate(MirrorInvoiceHost& host, qint64 key)
{
    host.insert(QStringLiteral("talmo.esp_frete"), {{"sequencial_nota_saida", key}, {"tipo_frete", 1}, {"aliquota_icms", 12}});
}

// The fiscal price list is list 1 of the configuration.
void addListPrice(MirrorInvoiceHost& host, int sequencialProduto, double preco)
{
    // Runs on each call, which does no harm because it writes the same value again. The number has
    // to stay equal to the list number in the insert below, or the prices would belong to a list
    // the configuration does not point to.
    host.db().exec(QStringLiteral("UPDATE talmo.config_talmo SET tabela_pauta = 1"));
    host.db().exec(QStringLiteral("INSERT INTO talmo_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) "
                                  "VALUES (1, ?, ?)"),
                   {sequencialProduto, preco});
}

// The driver is written first, then the load that refers to him. An invoice finds the load by
// sequencial_romaneio, which is 77 unless the scenario overrides it.
void addLoad(MirrorInvoiceHost& host, qint64 load, int driver, const char* name)
{
    host.db().exec(QStringLiteral("INSERT INTO talmo_rh.funcionario (codigo_funcionario, nome) VALUES (?, ?)"), {driver, name});
    host.db().exec(QStringLiteral("INSERT INTO talmo_ven.romaneio (sequencial_romaneio, codigo_motorista) VALUES (?, ?)"),
                   {load, driver});
}

void setPercentualBase(MirrorInvoiceHost& host, double percentual)
{
    // The update comes before the host's queries are opened, so that they can read the new
    // percentage. Company 1 is the codigo_empresa that the default invoice row carries.
    host.db().exec(QStringLiteral("UPDATE talmo.esp_parametros SET percentual_base = ? WHERE codigo_empresa = 1"), {percentual});
    host.openHostQueries();
}

// Four items, one of quantity 0, a 5% promotional discount, a body
// observation of three lines, the tax summary, two items below the price
// list, the order block and the driver.
QList<qint64> tesmaOrder(MirrorInvoiceHost& host)
{
    // The totals follow from the four items: 481.95 + 100 + 0.75 + 529.72 = 1112.42, and less 5%
    // that is 1056.80. A change to an item's total has to be carried into both figures.
    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(1, {{"desconto_promocional", 5},
                            {"total_produtos", 1112.42},
                            {"valor_total", 1056.8},
                            {"observacoes_corpo", "PEDIDO DO CLIENTE 778\r\nENTREGAR PELA MANHA\r\nNAO ACEITAMOS DEVOLUCAO"}}));
    addItem(host, 1, 1, {1001, "PICANHA BOVINA RESFRIADA PECA INTEIRA EMBALADA A VACUO", 2, 10.5, 45.9, 481.95, 12, "0201300", "000", "KG", 11});
    // Quantity 0 with a weight and a total that are not 0, so the row shows how the layout treats
    // an empty quantity next to filled columns.
    addItem(host, 1, 2, {22, "ALCATRA", 0, 1234.5678, 10, 100, 7, "0201", "010", "CAIXA", 12});
    addItem(host, 1, 3, {333, "COSTELA", 1.5, 0, 0.5, 0.75, 0, "02012", "020", "KG", 13});
    // The total does not follow from weight or quantity times price; the large unit price is there
    // for its width.
    addItem(host, 1, 4, {4444, "FRALDINHA", 1000, 100, 1234567.89, 529.72, 12, "02013", "000", "KG", 14});
    addObservation(host, 1, 1, "ICMS DIFERIDO CONFORME\nDECRETO 123");
    addSummary(host, 1, "5101", 900, 17, 153, "TRIBUTACAO NORMAL");
    addSummary(host, 1, "5405", 100, 17, 17, "SUBSTITUICAO TRIBUTARIA DO ICMS");
    addFreightRate(host, 1);
    // Product 11 sells at 45.90 against 50 and product 14 at 1234567.89 against 1300000, both
    // below the list. Product 12 at 10 is above its 8, and product 13 has no list price at all.
    addListPrice(host, 11, 50);
    addListPrice(host, 12, 8);
    addListPrice(host, 14, 1300000);
    addLoad(host, 77, 501, "JOSE APARECIDO DOS SANTOS");
    return {1};
}

// A service invoice (its items from the service text), then an order to a
// customer without a state, with both discounts and a load without driver.
QList<qint64> tesmaServiceAndNoState(MirrorInvoiceHost& host)
{
    host.insert(QStringLiteral("talmo.esp_nota"), invoice(2, {{"origem", "S"}, {"uf_cliente", "SP"}}));
    addItem(host, 2, 1, {9001, "SERVICO DE DESOSSA", 2, 0, 90, 180, 0, nullptr, nullptr, "SV", 0}, "S");
    addItem(host, 2, 2, {9003, "ARMAZENAGEM", 1, 0, 420, 420, 0, nullptr, nullptr, "SV", 0}, "S");
    // This row keeps class P, so the service invoice holds rows of both classes. The summary base
    // of 600 covers only the two S rows, 180 + 420.
    addItem(host, 2, 3, {1001, "PICANHA", 1, 10, 50, 100, 12, "02013", "000", "KG", 11});
    addSummary(host, 2, "5933", 600, 0, 0, "SERVICOS");

    // Load 78 is never added, so the lookup of its driver finds nothing.
    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(3, {{"uf_cliente", ""}, {"desconto_promocional", 3}, {"desconto_concedido", 1.5},
                            {"sequencial_romaneio", 78}}));
    addItem(host, 3, 1, {1001, "PICANHA", 1, 10, 50, 500, 12, "02013", "000", "KG", 11});
    addSummary(host, 3, "5101", 500, 17, 85, "TRIBUTACAO NORMAL");
    // Invoices 2 and 3 both carry product 11 at 50, so this one price puts both below the list.
    addListPrice(host, 11, 60);
    return {2, 3};
}

// Fourteen items below the price list: twelve entries, four to a column.
QList<qint64> tesmaPriceList(MirrorInvoiceHost& host)
{
    setPercentualBase(host, 20);
    // Fourteen items of 10 each make the 140.
    host.insert(QStringLiteral("talmo.esp_nota"), invoice(4, {{"total_produtos", 140}, {"valor_total", 140}}));
    // Item holds a bare pointer, so the byte arrays have to outlive it. The list is filled
    // completely before the first constData() is taken, and no later append can move the text.
    QList<QByteArray> names;
    for (int i = 1; i <= 14; ++i)
        names << QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    for (int i = 1; i <= 14; ++i) {
        addItem(host, 4, i, {100 + i, names[i - 1].constData(), 1, 1, 10, 10, 12, "0201", "000", "KG", 100 + i});
        // List prices run from 11 to 24 against a unit price of 10, so all fourteen items qualify
        // and the two beyond the twelfth entry test the limit.
        addListPrice(host, 100 + i, 10 + i);
    }
    addLoad(host, 77, 501, "JOSE APARECIDO DOS SANTOS");
    return {4};
}

// Eight items and two observation pieces from line 30; a load number that
// runs into the due dates; a driver's line cut at 80 characters.
QList<qint64> vantoreliaEightItems(MirrorInvoiceHost& host)
{
    // The load number does not fit in 32 bits, which is why it is a long long literal and addLoad
    // takes a qint64.
    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(5, {{"total_produtos", 80}, {"valor_total", 80}, {"sequencial_romaneio", 123456789012LL}}));
    QList<QByteArray> names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    for (int i = 1; i <= 8; ++i)
        addItem(host, 5, i, {200 + i, names[i - 1].constData(), 1, 2, 10, 10, 12, "02013", "000", "KG", 200 + i});
    // The two literals join into one text in a single row; the pieces on the page come from the
    // layout's own splitting.
    addObservation(host, 5, 1,
                   "Operacao com diferimento do ICMS nos termos do Regulamento do ICMS, sendo o imposto devido pelo "
                   "estabelecimento destinatario na saida subsequente. Produto congelado: manter a temperatura.");
    addSummary(host, 5, "5101", 80, 12, 9.6, "NORMAL");
    // The name alone has 75 characters, so the cut at 80 is reached only together with the other
    // text on the line. The load number has to repeat the header's.
    addLoad(host, 123456789012LL, 502, "JOSE APARECIDO DOS SANTOS FERREIRA DA SILVA DE OLIVEIRA E SOUZA NETO JUNIOR");
    return {5};
}

// A Suframa customer with an item billed in boxes and the discount row, and
// a freight of 150; then 18 items and a text of two lines with a freight of
// 50; then a service invoice without freight.
QList<qint64> quemiraClause(MirrorInvoiceHost& host)
{
    // Products of 1732.42 less the Suframa discount of 121.56 plus the freight of 150 give
    // 1760.86.
    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(6, {{"uf_cliente", "AM"}, {"frete", 150}, {"total_produtos", 1732.42}, {"valor_total", 1760.86}}));
    // The item billed in boxes is priced by quantity, 12 x 28.90 = 346.80. The next one is priced
    // by weight, 21.35 x 64.90 = 1385.62 after rounding.
    addItem(host, 6, 1, {2004, "CARNE MOIDA BOVINA CONGELADA 1KG", 12, 144, 28.9, 346.8, 0, "02023", "040", "CX", 301, "CX"});
    addItem(host, 6, 2, {1001, "PICANHA BOVINA RESFRIADA", 2, 21.35, 64.9, 1385.62, 0, "02013", "040", "KG", 302});
    addTextRow(host, 6, 3, "Desconto Referente ICMS Suframa", 121.56);
    addListPrice(host, 301, 30);
    addLoad(host, 77, 501, "JOSE APARECIDO DOS SANTOS");

    host.insert(QStringLiteral("talmo.esp_nota"), invoice(7, {{"uf_cliente", ""}, {"total_produtos", 180}, {"valor_total", 180}}));
    QList<QByteArray> names;
    for (int i = 1; i <= 18; ++i)
        names << QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    for (int i = 1; i <= 18; ++i)
        addItem(host, 7, i, {400 + i, names[i - 1].constData(), 1, 1, 10, 10, 12, "02013", "000", "KG", 400 + i});
    // Order 19 puts the text after the eighteen items. With a discount of 0 the row is plain text,
    // unlike the Suframa row above.
    addTextRow(host, 7, 19, "OBSERVACAO DO ITEM\r\nSEGUNDA LINHA", 0);

    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(8, {{"origem", "S"}, {"frete", 0}, {"total_produtos", 30}, {"valor_total", 30}}));
    for (int i = 1; i <= 3; ++i)
        addItem(host, 8, i, {9000 + i, i == 1 ? "ALFA" : i == 2 ? "BETA" : "GAMA", 1, 0, 10, 10, 0, nullptr, nullptr, "SV", 0},
                "S");
    return {6, 7, 8};
}

// setUp returns the keys to select, and their order is the order given to the host. The name
// serves both as the trace label and as the name of the reference dump.
struct DumpCase {
    const char* name;
    MirrorLayout layout;
    QList<qint64> (*setUp)(MirrorInvoiceHost&);
};

} // namespace

TEST(LayoutFamily, PagesMatchTheirReferenceDumps)
{
    const DumpCase cases[] = {
        {"tesma_order", MirrorLayout::Tesma, tesmaOrder},
        {"tesma_service_and_no_state", MirrorLayout::Tesma, tesmaServiceAndNoState},
        {"tesma_price_list", MirrorLayout::Tesma, tesmaPriceList},
        {"vantorelia_eight_items", MirrorLayout::Vantorelia, vantoreliaEightItems},
        {"quemira_clause", MirrorLayout::Quemira, quemiraClause},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case: the scenarios reuse product 11, load 77 and driver 501, and
        // their rows would otherwise mix.
        MirrorInvoiceHost host;
        host.select(c.setUp(host));
        host.printConfirmed(c.layout);
        expectDump(host, QString::fromLatin1(c.name));
    }
}

TEST(LayoutFamily, OnlyTesmaSetsItsOwnPage)
{
    struct Case {
        MirrorLayout layout;
        int lines;
        int columns;
        textprint::Lpp lpp;
    };
    // The same order goes through each layout, so a difference in the setup can come only from the
    // layout. Vantorelia and Quemira share one grid, and the default pitch is the same for the
    // three.
    for (const Case& c : {Case{MirrorLayout::Tesma, 100, 165, textprint::Oito}, Case{MirrorLayout::Vantorelia, 72, 170, textprint::Seis},
                          Case{MirrorLayout::Quemira, 72, 170, textprint::Seis}}) {
        SCOPED_TRACE(int(c.layout));
        MirrorInvoiceHost host;
        host.select(tesmaOrder(host));
        host.printConfirmed(c.layout);
        // Read after printing, because the values checked are those in force once the layout has
        // run.
        const textprint::PageSetup& setup = host.printer().pageSetup();
        EXPECT_EQ(setup.linhas, c.lines);
        EXPECT_EQ(setup.colunas, c.columns);
        EXPECT_EQ(setup.lpp, c.lpp);
        EXPECT_EQ(setup.defaultPitch, textprint::S20cpp);
    }
}
