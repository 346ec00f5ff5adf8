/*
 * Prints made-up invoices in the korbalen layout and checks what reached the pages: whole dumps,
 * single cells, page setup and raw ESC/P bytes. Each test first inserts invoice, item and
 * classification rows into a host's database, then selects the invoice keys and prints, and only
 * then reads the host's printer or its output file. The fixture fixes the local clock before a
 * test prints and holds one host; tests that loop over cases build a fresh host for each, so rows
 * and pages of one case do not reach the next.
 */
#include "mirror_invoice_fixture.h"

#include "platform/app/clock.h"
#include "platform/textprint/escp.h"

using namespace talmo;
using test::expectDump;
using test::MirrorInvoiceHost;

// Whole-page dumps of the korbalen layout compared with reference files in
// tests/data/mirror_invoice, derived by hand from the layout's tables.

namespace {

// The base row is a complete invoice to a Suframa customer in Manaus; the number follows the key,
// so key 1 prints as 1234. Tests name only the columns they change.
QVariantMap invoice(qint64 key, const QVariantMap& changes = {})
{
    QVariantMap row{
        {"sequencial_nota_saida", key},
        {"nota_saida", 1233 + key},
        {"origem", "A"},
        {"data_emissao", "2026-03-02"},
        {"data_saida", "2026-03-03"},
        {"empresa", "001 - KORBALEN CARNES LTDA"},
        {"emdereco", "AV DAS TORRES, 100 - DISTRITO"},
        {"cidade", "CEP 69075-000 - MANAUS - AM"},
        {"cnpj", "CNPJ 12.345.678/0001-95"},
        {"inscricao_estadual", "INSCRICAO ESTADUAL 041234567"},
        {"descricao_natureza_operacao", "VENDA DE PRODUCAO DO ESTABELECIMENTO PARA ZONA FRANCA"},
        {"codigo_natureza_operacao", " 6109 "},
        {"nome_cliente", "SUPERMERCADO AMAZONAS LTDA"},
        {"tipo_pessoa", "J"},
        {"cgc_cliente", "11222333000181"},
        {"endereco_cliente", "RUA DO COMERCIO, 55"},
        {"bairro_cliente", "CENTRO"},
        {"cep_cliente", "69010-000"},
        {"cidade_cliente", "MANAUS"},
        {"fone_cliente", "(92) 3222-1111"},
        {"uf_cliente", "AM"},
        {"inscricao_estadual_cliente", "041111111"},
        {"suframa", "200400029"},
        {"data_validade_suframa", "2026-12-31"},
        {"base_icms", 0},
        {"imposto_icms", 0},
        {"total_produtos", 1012.5},
        {"frete", 30},
        {"despesas_acessorias", 0},
        {"valor_total_ipi", 0},
        {"valor_total", 1030},
        {"razao_social_transportadora", "TRANSPORTES RIO NEGRO LTDA"},
        {"tipo_frete", "2"},
        {"placa_veiculo", "NOX1A23"},
        {"cgc_transportadora", "."},
        {"endereco_transportadora", "RUA DA BALSA, 9"},
        {"cidade_transportadora", "MANAUS"},
        {"uf_transportadora", "AM"},
        {"inscricao_estadual_transp", "0"},
        {"quantidade_volumes", 7},
        {"especie_volumes", "CAIXAS"},
        {"marca", "KORBALEN"},
        {"peso_bruto", 110.5},
        {"peso_liquido", 100.25},
        {"nome_fantazia", "AMAZONAS"},
        {"ordem_carregamento", 2},
        {"menor_ordem_carregamento", 2},
        {"codigo_empresa", 1},
    };
    // A change replaces the base value under the same name. To empty a column it must be passed as
    // QVariant(); leaving it out keeps the base value.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// An item row of the order's item text; a null code makes a text or other row.
void addRow(MirrorInvoiceHost& host, qint64 key, int ordem, const QVariantMap& columns)
{
    // The defaults describe a product row with tipo and tipo_frete of 1. A row that needs either
    // of them null has to say so with QVariant(), as the text rows below do.
    QVariantMap row{{"sequencial_nota_saida", key}, {"ordem", ordem}, {"classe", "P"}, {"tipo", 1}, {"tipo_frete", 1}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row[it.key()] = it.value();
    host.insert(QStringLiteral("talmo.esp_item"), row);
}

void addProduct(MirrorInvoiceHost& host, qint64 key, int ordem, int codigo, const char* descricao, double total)
{
    // Weight and quantity are 1 and the unit value equals the total, so the row's figures agree
    // whichever of the two the price is multiplied by.
    addRow(host, key, ordem,
           {{"codigo_produto", codigo}, {"descricao", descricao}, {"codigo_classificacao", "0201"},
            {"codigo_situacao_tributaria", "000"}, {"codigo_unidade_medida", "KG"}, {"peso_liquido", 1},
            {"quantidade", 1}, {"valor_unitario", total}, {"total_item", total}, {"aliquota_icms", 12}});
}

// The fiscal classification of an item of the invoice, in the host's tables.
void addClassification(MirrorInvoiceHost& host, qint64 key, int id, const char* code, const char* ncm)
{
    // Several invoices may use the same classification id. OR IGNORE keeps the first row stored
    // under it, so a second call with that id adds only a product and an item.
    host.db().exec(QStringLiteral("INSERT OR IGNORE INTO talmo_fis.classificacao_fiscal VALUES (?, ?, ?, NULL)"),
                   {id, code, ncm});
    // The product and item keys are key * 100 + id: invoice 2 with id 1 gives 201. Ids must stay
    // below 100, or invoice 1 with id 101 would claim the same key.
    host.db().exec(QStringLiteral("INSERT INTO talmo_ven.produto (sequencial_produto, codigo_produto, descricao, "
                                  "descricao_faturamento, codigo_unidade_medida, id_classificacao_fiscal) "
                                  "VALUES (?, ?, 'P', 'P', 'KG', ?)"),
                   {key * 100 + id, key * 100 + id, id});
    host.db().exec(QStringLiteral("INSERT INTO talmo_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, "
                                  "item, sequencial_produto, quantidade, valor_unitario, total_item) "
                                  "VALUES (?, ?, ?, ?, 1, 1, 1)"),
                   {key * 100 + id, key, id, key * 100 + id});
}

// A Suframa customer with product, text and other rows, then a customer
// without Suframa whose freight is printed.
QList<qint64> suframaThenOther(MirrorInvoiceHost& host)
{
    host.insert(QStringLiteral("talmo.esp_nota"), invoice(1));
    // Here weight times price gives the total, 10.5 x 45.9 = 481.95. With the 530.55 of the next
    // row it makes the 1012.5 that invoice() sets as total_produtos.
    addRow(host, 1, 1,
           {{"codigo_produto", 1001}, {"descricao", "PICANHA BOVINA RESFRIADA PECA INTEIRA"},
            {"codigo_classificacao", "0201300"}, {"codigo_situacao_tributaria", "040"}, {"codigo_unidade_medida", "KG"},
            {"peso_liquido", 10.5}, {"quantidade", 2}, {"valor_unitario", 45.9}, {"total_item", 481.95},
            {"aliquota_icms", 0}});
    // Weight, quantity and price do not multiply to this row's total. They bring in wide and
    // fractional numbers and a unit longer than KG, while the total keeps the invoice's sum right.
    addRow(host, 1, 2,
           {{"codigo_produto", 22}, {"descricao", "ALCATRA"}, {"codigo_classificacao", "0201"},
            {"codigo_situacao_tributaria", "040"}, {"codigo_unidade_medida", "CAIXA"}, {"peso_liquido", 1234.5678},
            {"quantidade", 1.5}, {"valor_unitario", 1234567.89}, {"total_item", 530.55}, {"aliquota_icms", 7}});
    // This row has no product code and a null tipo; its text carries a line break and outer
    // blanks, and its amount sits in desconto_suframa instead of total_item.
    addRow(host, 1, 3,
           {{"observacao_corpo", "Desconto Referente\r\n ICMS Suframa "}, {"desconto_suframa", 70.88}, {"tipo", QVariant()},
            {"tipo_frete", QVariant()}});
    // Two more rows without a product code: one with an amount and tipo 3, the other with a zero
    // amount and a null tipo_frete.
    addRow(host, 1, 4, {{"descricao", "FRETE DA CARGA COMPARTILHADA ENTRE CLIENTES DA ROTA"}, {"total_item", 25}, {"tipo", 3}});
    addRow(host, 1, 5, {{"descricao", "CONFORME PEDIDO 778"}, {"total_item", 0}, {"tipo_frete", QVariant()}});
    addClassification(host, 1, 1, "01", "02013000");
    addClassification(host, 1, 2, "02", "02023000");

    // The figures agree with each other: 12% of the base of 530 is 63.6, and 530 of products plus
    // 40 of freight is 570. The customer is a person with no state registration and no Suframa
    // number.
    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(2, {{"descricao_natureza_operacao", "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
                            {"codigo_natureza_operacao", "5101"},
                            {"nome_cliente", "JOAO DA SILVA"},
                            {"tipo_pessoa", "F"},
                            {"cgc_cliente", "12345678909"},
                            {"uf_cliente", "MG"},
                            {"inscricao_estadual_cliente", QVariant()},
                            {"suframa", QVariant()},
                            {"data_validade_suframa", QVariant()},
                            {"base_icms", 530},
                            {"imposto_icms", 63.6},
                            {"total_produtos", 530},
                            {"frete", 40},
                            {"valor_total", 570},
                            {"cgc_transportadora", "33.444.555/0001-66"},
                            {"inscricao_estadual_transp", "0099887766"},
                            {"quantidade_volumes", 1},
                            {"especie_volumes", "PECA"}}));
    // As in the first invoice, weight times price makes the total: 100 x 5.3 = 530. The quantity
    // of 1000 takes no part in it.
    addRow(host, 2, 1,
           {{"codigo_produto", 4444}, {"descricao", "FRALDINHA"}, {"codigo_classificacao", "0201"},
            {"codigo_situacao_tributaria", "000"}, {"codigo_unidade_medida", "KG"}, {"peso_liquido", 100},
            {"quantidade", 1000}, {"valor_unitario", 5.3}, {"total_item", 530}, {"aliquota_icms", 12}});
    // Only invoice 2 gets a row in esp_frete; the first invoice has none.
    host.insert(QStringLiteral("talmo.esp_frete"), {{"sequencial_nota_saida", 2}, {"tipo_frete", 1}, {"aliquota_icms", 12}});
    // Id 1 is already stored by the first invoice, so this adds product and item 201 and leaves
    // the classification as it was.
    addClassification(host, 2, 1, "01", "02013000");
    return {1, 2};
}

// A foreign customer with 45 rows: three pages; nine classifications, of which eight print.
QList<qint64> fortyFiveRows(MirrorInvoiceHost& host)
{
    // The totals follow from the rows added below: 45 rows of 10 make 450, and the base row's
    // freight of 30 brings it to 480.
    host.insert(QStringLiteral("talmo.esp_nota"),
                invoice(3, {{"nome_cliente", "DISTRIBUIDORA DEL PARAGUAY S.A."},
                            {"tipo_pessoa", "E"},
                            {"cgc_cliente", QVariant()},
                            {"uf_cliente", "EX"},
                            {"inscricao_estadual_cliente", QVariant()},
                            {"suframa", QVariant()},
                            {"total_produtos", 450},
                            {"valor_total", 480},
                            {"nome_fantazia", "PARAGUAY"}}));
    // The numbers are padded to two digits, ITEM 01 to ITEM 45. The pointer from qPrintable lasts
    // until the end of the whole call, so it must be used inside it and not kept in a variable.
    for (int i = 1; i <= 45; ++i)
        addProduct(host, 3, i, 100 + i, qPrintable(QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0'))), 10);
    // Codes run from 01 to 09 with 02011000 to 02019000 beside them, one more than the eight that
    // print.
    for (int id = 1; id <= 9; ++id)
        addClassification(host, 3, id, qPrintable(QStringLiteral("0%1").arg(id)),
                          qPrintable(QStringLiteral("0201%1").arg(id) + QStringLiteral("000")));
    return {3};
}

// GoogleTest builds a new fixture object for each test, so the host starts without the previous
// test's invoices.
class KorbalenLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed time keeps the printed pages the same on each run, which a comparison with
        // stored references depends on. TearDown replaces it with an empty function so that it
        // does not outlast the test.
        app::setLocalClock([] { return QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)); });
    }
    void TearDown() override { app::setLocalClock({}); }

    // Prints the invoices already inserted under these keys. Rows, output file and opened host
    // queries must be set up before the call.
    void print(const QList<qint64>& keys)
    {
        host.select(keys);
        host.printConfirmed(printing::MirrorLayout::Korbalen);
    }

    // Finds the text placed at a cell; pages count from 0, lines and columns as the layout gives
    // them. If several placements share the cell the last one wins, and null means that none is
    // there.
    const textprint::Placement* at(int page, int line, int column)
    {
        const textprint::Placement* found = nullptr;
        for (const auto& p : host.printer().page(page).placements)
            if (p.linha == line && p.coluna == column)
                found = &p;
        return found;
    }

    MirrorInvoiceHost host;
};

} // namespace

TEST_F(KorbalenLayout, PagesMatchTheirReferenceDumps)
{
    struct Case {
        const char* name;
        QList<qint64> (*setUp)(MirrorInvoiceHost&);
    };
    // The case name also goes to expectDump, to pick the reference. setUp inserts the rows and
    // returns the keys, so it runs before select takes them.
    for (const Case& c : {Case{"korbalen_suframa_then_other", suframaThenOther}, Case{"korbalen_forty_five_rows", fortyFiveRows}}) {
        SCOPED_TRACE(c.name);
        MirrorInvoiceHost fresh;
        fresh.select(c.setUp(fresh));
        fresh.printConfirmed(printing::MirrorLayout::Korbalen);
        expectDump(fresh, QString::fromLatin1(c.name));
    }
}

TEST_F(KorbalenLayout, SetsItsPageBeforeOpeningTheReport)
{
    // The content hardly matters here: the setup is read back from the printer once the job is
    // done.
    print(suframaThenOther(host));
    const textprint::PageSetup& setup = host.printer().pageSetup();
    EXPECT_EQ(setup.linhas, 96);
    EXPECT_EQ(setup.colunas, 175);
    EXPECT_EQ(setup.lpp, textprint::Oito);
    EXPECT_EQ(setup.defaultPitch, textprint::S20cpp);
}

TEST_F(KorbalenLayout, TwentyRowsAPageCarryTheirTotalForward)
{
    struct Case {
        int rows;
        int pages;
        const char* lastCount; // at (89, 153) of the last page; null: none
    };
    // The cases sit on the page limits: 20 rows still fit one page, 21 need a second, and 40 fill
    // two without opening an empty third.
    for (const Case& c : {Case{20, 1, nullptr}, Case{21, 2, "02 / 02"}, Case{40, 2, "02 / 02"}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        MirrorInvoiceHost fresh;
        fresh.insert(QStringLiteral("talmo.esp_nota"), invoice(5));
        for (int i = 1; i <= c.rows; ++i)
            addProduct(fresh, 5, i, i, "CARNE", 10);
        fresh.select({5});
        fresh.printConfirmed(printing::MirrorLayout::Korbalen);
        // This has to stop the test on a wrong count, because the page fetched next is indexed by
        // the expected number.
        ASSERT_EQ(fresh.printer().pageCount(), c.pages);
        const auto& last = fresh.printer().page(c.pages - 1);
        // The separator keeps the texts of two placements from running together into a match that
        // neither contains.
        QStringList texts;
        for (const auto& p : last.placements)
            texts << p.texto;
        EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("A TRANSPORTAR"))) << "the last page carries forward";
        EXPECT_FALSE(texts.join(u'|').contains(u'*')) << "the last page is masked";
        const textprint::Placement* count = nullptr;
        for (const auto& p : last.placements)
            if (p.linha == 89 && p.coluna == 153)
                count = &p;
        // Only an invoice of several pages carries the page count, so for 20 rows the cell must
        // stay empty.
        if (c.lastCount) {
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->texto, QString::fromLatin1(c.lastCount));
        } else {
            EXPECT_EQ(count, nullptr);
        }
        if (c.pages > 1) {
            // The brought-forward total opens page 2, the rows follow it.
            const auto& second = fresh.printer().page(1);
            bool brought = false;
            for (const auto& p : second.placements)
                brought = brought || (p.linha == 32 && p.texto.startsWith(QStringLiteral("DE TRANSPORTE")));
            EXPECT_TRUE(brought);
        }
    }
}

TEST_F(KorbalenLayout, TheCarriedTotalIsNotPrintedOverByItsLeader)
{
    print(fortyFiveRows(host));
    ASSERT_EQ(host.printer().pageCount(), 3);
    const textprint::PageSetup& setup = host.printer().pageSetup();
    for (const auto& [page, line, amountColumn] : {std::tuple{0, 52, 66}, std::tuple{1, 32, 65}, std::tuple{1, 53, 66}}) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1 << " line " << line);
        const textprint::Placement* leader = at(page, line, 8);
        ASSERT_NE(leader, nullptr);
        // The leader's end is its start at column 8 plus its length times the character width of
        // its own font. Columns are measured at the default pitch, so text in another font cannot
        // be compared by counting characters.
        const int end = textprint::columnStartUnits(8, setup.defaultPitch)
            + int(leader->texto.size()) * textprint::charWidthUnits(leader->fonte, setup.defaultPitch);
        // The leader may touch the start of the amount but not pass it.
        EXPECT_LE(end, textprint::columnStartUnits(amountColumn, setup.defaultPitch));
        // Without an amount in its cell the comparison above would prove nothing.
        EXPECT_NE(at(page, line, amountColumn), nullptr);
    }
}

namespace {

// Bytes of a reference written as hex groups, "text", GROUP*N and # comments.
QByteArray fromNotation(const QByteArray& notation)
{
    QByteArray out;
    QByteArray token;
    // Writes the pending group and empties it. 20*4 gives four bytes of hex 20; a group without a
    // star is written once.
    const auto flush = [&] {
        if (token.isEmpty())
            return;
        const qsizetype star = token.indexOf('*');
        const QByteArray group = QByteArray::fromHex(star < 0 ? token : token.left(star));
        const int times = star < 0 ? 1 : token.mid(star + 1).toInt();
        for (int i = 0; i < times; ++i)
            out += group;
        token.clear();
    };
    for (qsizetype i = 0; i < notation.size(); ++i) {
        const char c = notation[i];
        // Quoted text is copied as it stands, so blanks, # and * inside it have no special
        // meaning. The pending group is flushed first to keep the byte order, and i moves to the
        // closing quote, which the loop then steps over.
        if (c == '"') {
            flush();
            const qsizetype end = notation.indexOf('"', i + 1);
            out += notation.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == '#') {
            // A comment runs to the end of its line; on a last line without a line break it ends
            // the parsing.
            flush();
            i = notation.indexOf('\n', i);
            if (i < 0)
                break;
        } else if (QChar::isSpace(uchar(c))) {
            // A blank ends the group, so a repeat count covers only what is joined to it: 1B 40*2
            // gives 1B 40 40, while 1B40*2 gives 1B 40 1B 40.
            flush();
        } else {
            token += c;
        }
    }
    // The last group may have no blank or line break after it.
    flush();
    return out;
}

} // namespace

TEST_F(KorbalenLayout, EscPBytesOfAPageMatchTheHandWrittenReference)
{
    const QByteArray reference = fromNotation(test::readReference(QStringLiteral("korbalen_page.escp.txt")));
    ASSERT_FALSE(reference.isEmpty()) << "missing reference korbalen_page.escp.txt";
    // The row is written out here instead of taken from invoice(), so the base row's addresses,
    // carrier and volumes stay out of the bytes to compare.
    host.insert(QStringLiteral("talmo.esp_nota"), {{"sequencial_nota_saida", 9}, {"nota_saida", 7}, {"origem", "A"},
                                                   {"tipo_pessoa", "J"}, {"cgc_cliente", "11222333000181"},
                                                   {"total_produtos", 10}, {"valor_total", 10}, {"codigo_empresa", 1}});
    addProduct(host, 9, 1, 7, "CARNE", 10);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korbalen.escp"));
    // The output file and its kind must be set before printing, since the test reads the bytes
    // from that file.
    host.printer().setOutputFile(path, textprint::OutputKind::EscP);
    print({9});

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Comparing as spaced hex makes a mismatch readable, control bytes included.
    EXPECT_EQ(written.readAll().toHex(' ').toStdString(), reference.toHex(' ').toStdString());
}

// Only an invoice of several pages closes Q_Parametros before reopening it;
// a one-page invoice reads the row that is open, the host's or the previous
// invoice's.
TEST_F(KorbalenLayout, OnlySeveralPagesReopenTheParameters)
{
    // All three invoices have the same freight of 40, so a difference between their freight cells
    // comes from the parameter row in use.
    const QVariantMap freight{{"frete", 40}, {"cgc_transportadora", QVariant()}};
    host.insert(QStringLiteral("talmo.esp_nota"), invoice(1, freight));
    addProduct(host, 1, 1, 1, "CARNE", 10);
    host.insert(QStringLiteral("talmo.esp_nota"), invoice(2, freight));
    // One row more than a page holds makes invoice 2 the only one with two pages, and so the only
    // one that reopens the parameters.
    for (int i = 1; i <= 21; ++i)
        addProduct(host, 2, i, i, "CARNE", 10);
    host.insert(QStringLiteral("talmo.esp_nota"), invoice(3, freight));
    addProduct(host, 3, 1, 1, "CARNE", 10);
    host.openHostQueries(2); // the host's row prints the freight; the current company's does not

    print({1, 2, 3});

    ASSERT_EQ(host.printer().pageCount(), 4);
    // Pages 0 and 3 are invoices 1 and 3, page 2 is the last of invoice 2. The first still reads
    // the host's row and prints 40,00; invoice 2 reopens the query and prints 0,00, and invoice 3
    // reads the row left open by it. Page 1, the first of invoice 2, is not checked.
    for (const auto& [page, expected] : {std::pair{0, "     40,00"}, std::pair{2, "      0,00"}, std::pair{3, "      0,00"}}) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        const textprint::Placement* freightCell = at(page, 63, 3);
        ASSERT_NE(freightCell, nullptr);
        EXPECT_EQ(freightCell->texto, QString::fromLatin1(expected));
    }
}
