// The host's mirror-invoice window: its selection, its design-time queries
// and the sample invoices they run on.
#include "lib/espelho_nota_saida.h"
#include "hostdb/host_database.h"
#include "hostdb/invoices.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/rdprint.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/model_check.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>
#include <map>

using talmo::db::Query;
namespace ref = talmo::hostdb::reference_invoice;

namespace {

// Fixture with its own sample host database per test. Tests build the window on database, which is
// bound to host's connection, so what a test writes through host.db() and what the window writes
// are seen on both sides. Checks go through the window's child queries by name, through its public
// calls, or straight to the tables.
class HostInvoiceWindow : public ::testing::Test {
protected:
    HostInvoiceWindow() { database.bindHandle(&host.db()); }

    // Rows come back in numerical order whatever the order of writing, so expected lists must be
    // sorted. A failed query gives an empty list, the same as a key without rows.
    QList<qint64> selection(int key)
    {
        QList<qint64> rows;
        QSqlQuery q(host.db());
        q.prepare(QStringLiteral("SELECT numero FROM talmo.clausula_in WHERE chave = ? ORDER BY numero"));
        q.addBindValue(key);
        q.exec();
        while (q.next())
            rows.append(q.value(0).toLongLong());
        return rows;
    }

    void setCompany(int company)
    {
        talmo::hostdb::setSessionCompany(host.db(), company);
    }

    // Opens a query of the window for one invoice, setting whichever parameters it has.
    Query& openFor(TF_Espelho_Nota_Saida& w, const QString& name, qint64 invoice, const QVariantMap& extra = {})
    {
        // The window's own query, found by object name. A later openFor with the same name reopens
        // this object, so read what is needed from the returned reference before that.
        auto* q = w.findChild<Query*>(name);
        EXPECT_NE(q, nullptr) << name.toStdString();
        q->close();
        for (int i = 0; i < q->params().count(); ++i) {
            talmo::db::Param& p = q->params()[i];
            // Names are compared in upper case, so the keys of extra must be upper case too. A
            // value in extra wins over the invoice, and parameters that match neither keep the
            // value they had.
            const QString key = p.name().toUpper();
            if (extra.contains(key))
                p.setValue(extra.value(key));
            else if (key == QLatin1String("SEQUENCIAL_NOTA_SAIDA"))
                p.setAsInteger(invoice);
        }
        q->open();
        return *q;
    }

    QVariant invoiceValue(qint64 seq, const QString& column)
    {
        // column goes into the SQL text as it is, so an expression such as
        // length(observacoes_corpo) works too, while seq is bound.
        return host.scalar(QStringLiteral("SELECT %1 FROM talmo_fis.nota_saida WHERE sequencial_nota_saida = ?").arg(column),
                           {seq});
    }

    // Declared before database so that it is destroyed after it, as database works on host's
    // connection.
    talmo::test::HostDb host;
    talmo::db::Database database;
    QList<QString> entriesCalled;
    // Takes the place of the plugin entry: it notes the name and prints nothing. It captures this,
    // so it must not outlive the fixture.
    TF_Espelho_Nota_Saida::PrintEntry recordEntry = [this](const QString& entry, QObject* const*) {
        entriesCalled.append(entry);
    };
};

TEST_F(HostInvoiceWindow, WriteSelectionReplacesKeyOneAndLeavesOtherKeys)
{
    host.exec(QStringLiteral("INSERT INTO talmo.clausula_in (chave, numero) VALUES (0, 7), (0, 8), (1, 99)"));
    writeSelection(host.db(), {5, 3, 4});
    EXPECT_EQ(selection(1), (QList<qint64>{3, 4, 5}));
    EXPECT_EQ(selection(0), (QList<qint64>{7, 8}));

    // An empty list is a valid selection: it clears key 1 rather than leaving the old rows.
    writeSelection(host.db(), {});
    EXPECT_TRUE(selection(1).isEmpty());
    EXPECT_EQ(selection(0), (QList<qint64>{7, 8}));
}

TEST_F(HostInvoiceWindow, WriteSelectionFailingHalfwayKeepsTheOldSelection)
{
    writeSelection(host.db(), {1, 2});
    // Both triggers refuse the number 999 alone, so the other rows pass and the failure falls in
    // the middle of the list. PostgreSQL needs a function for the trigger to call; SQLite carries
    // the condition and the error in the trigger itself.
    if (host.engine() == talmo::test::Engine::Postgres) {
        host.execAsOwner(QStringLiteral("CREATE FUNCTION talmo.falha_selecao() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                        "BEGIN IF NEW.numero = 999 THEN RAISE EXCEPTION 'selecao recusada'; END IF; "
                                        "RETURN NEW; END $$"));
        // The server keeps each session's rows in a table behind the view.
        host.execAsOwner(QStringLiteral("CREATE TRIGGER falha_selecao BEFORE INSERT ON talmo.clausula_in_sessao FOR EACH ROW "
                                        "EXECUTE FUNCTION talmo.falha_selecao()"));
    } else {
        // SQLite puts the schema on the trigger's name; the table after ON is given without one.
        // ABORT takes back just the failing statement, so the earlier steps of the selection must
        // be undone by a rollback.
        host.exec(QStringLiteral("CREATE TRIGGER talmo.falha_selecao BEFORE INSERT ON clausula_in "
                                 "WHEN NEW.numero = 999 BEGIN SELECT RAISE(ABORT, 'selecao recusada'); END"));
    }
    try {
        writeSelection(host.db(), {3, 999, 4});
        FAIL() << "the refused row must fail the selection";
    } catch (const talmo::db::DatabaseError& e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("selecao recusada")), -1) << e.what();
    }
    EXPECT_EQ(selection(1), (QList<qint64>{1, 2}));
    // The connection is usable again afterwards.
    writeSelection(host.db(), {6});
    EXPECT_EQ(selection(1), (QList<qint64>{6}));
}

TEST_F(HostInvoiceWindow, ComponentsCarryTheNamesAndStateThePluginExpects)
{
    // The names are a contract: a child is found with findChild by its objectName, so renaming a
    // component breaks the lookup without a compile error.
    TF_Espelho_Nota_Saida w(&database, recordEntry);
    EXPECT_EQ(w.objectName(), QStringLiteral("F_Espelho_Nota_Saida"));
    EXPECT_NE(w.findChild<talmo::textprint::PrintDialog*>(QStringLiteral("PrintDialog1")), nullptr);
    auto* rd = w.findChild<talmo::textprint::RDprint*>(QStringLiteral("RDprint"));
    ASSERT_NE(rd, nullptr);
    EXPECT_EQ(rd->TamanhoQteLinhas(), 72);
    EXPECT_EQ(rd->TamanhoQteColunas(), 170);
    EXPECT_EQ(rd->TamanhoQteLPP(), talmo::textprint::Seis);
    EXPECT_EQ(rd->FonteTamanhoPadrao(), talmo::textprint::S20cpp);
    EXPECT_FALSE(rd->OpcoesPreview().Preview);
    EXPECT_FALSE(rd->isOpen());
    // The property holds the query's text as built. That text can be extended with further
    // conditions, as the test of the restricted base text does.
    EXPECT_EQ(w.property("SqlNotaBase").toString(), w.findChild<Query*>(QStringLiteral("Q_Imprime_Nota"))->sqlText());
    // These four are open as soon as the window exists, before a filter is set.
    for (const char* open : {"Q_VerificaZezeduri", "Q_VerificaDistribuicao", "Q_Parametros", "Q_Nota_Saida"}) {
        auto* q = w.findChild<Query*>(QString::fromLatin1(open));
        ASSERT_NE(q, nullptr) << open;
        EXPECT_TRUE(q->isActive()) << open;
    }
}

// Every design-time query opens on the sample with the columns the layouts read.
TEST_F(HostInvoiceWindow, DesignQueriesReturnTheColumnsTheLayoutsRead)
{
    const QStringList itemColumns = {"CODIGO_PRODUTO", "DESCRICAO", "TIPO_FRETE", "PESO_LIQUIDO",
                                     "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE",
                                     "VALOR_UNITARIO", "TOTAL_ITEM", "ALIQUOTA_ICMS", "TOTAL_PRODUTOS",
                                     "SEQUENCIAL_PRODUTO", "CODIGO_CLASSIFICACAO", "NCM", "ALIQUOTA_IPI", "VALOR_IPI",
                                     "DESCONTO_SUFRAMA", "OBSERVACOES_CORPO", "CODIGO_UNIDADE_MEDIDA_FATURAM", "TIPO",
                                     "observacao_corpo"};
    // invoice is 0 where the row names no particular invoice. params holds further parameters by
    // their upper-case names, as openFor looks them up.
    struct Case {
        const char* query;
        qint64 invoice;
        QStringList columns;
        QVariantMap params;
    };
    const Case cases[] = {
        {"Q_Imprime_Nota", 0,
         {"SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "ORIGEM", "DATA_EMISSAO", "DATA_SAIDA", "EMPRESA", "EMDERECO", "CIDADE",
          "CNPJ", "INSCRICAO_ESTADUAL", "DESCRICAO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "NOME_CLIENTE",
          "TIPO_PESSOA", "CGC_CLIENTE", "ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CEP_CLIENTE", "CIDADE_CLIENTE",
          "FONE_CLIENTE", "UF_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE", "BASE_ICMS", "IMPOSTO_ICMS",
          "BASE_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO", "TOTAL_PRODUTOS", "FRETE", "DESPESAS_ACESSORIAS",
          "VALOR_TOTAL_IPI", "VALOR_TOTAL", "RAZAO_SOCIAL_TRANSPORTADORA", "TIPO_FRETE", "PLACA_VEICULO",
          "CGC_TRANSPORTADORA", "ENDERECO_TRANSPORTADORA", "CIDADE_TRANSPORTADORA", "UF_TRANSPORTADORA",
          "INSCRICAO_ESTADUAL_TRANSP", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "PESO_BRUTO", "PESO_LIQUIDO",
          "OBSERVACOES_CORPO", "OBSERVACOES", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DADOS_PEDIDO",
          "SEQUENCIAL_ROMANEIO", "DATAS_VENCIMENTO", "REPRESENTANTE_FANTASIA", "CODIGO_EMPRESA", "SELO_FISCAL",
          "DESTACA_ICMS", "CATEGORIA_SEROSA", "CALCULA_ICMS_SOBRE_FRETE", "SUFRAMA", "DATA_VALIDADE_SUFRAMA",
          "NOME_FANTAZIA", "ORDEM_CARREGAMENTO", "MENOR_ORDEM_CARREGAMENTO"},
         {}},
        {"Q_Item_Nota", ref::A_FiveItemsDiscount, itemColumns, {}},
        {"Q_Item_Nota_MetodoC", ref::A_FiveItemsDiscount, itemColumns, {}},
        {"Q_Item_Nota_Servico", ref::D_BlankVolumeKind, itemColumns, {}},
        {"Q_Observacao", ref::A_FiveItemsDiscount, {"OBSERVACAO"}, {}},
        {"Q_Observacao_MetodoC", ref::A_FiveItemsDiscount, {"OBSERVACAO"}, {}},
        {"Q_ObservacaoZezeduri", ref::A_FiveItemsDiscount, {"OBSERVACAO"}, {}},
        {"Q_VerificaZezeduri", 0, {"QUANTIDADE"}, {{"SEQUENCIAL_ROMANEIO", 1}}},
        {"Q_VerificaDistribuicao", 0, {"QUANTIDADE"}, {{"SEQUENCIAL_ROMANEIO", 1}}},
        {"Q_Parametros", 0, {"imprime_frete_nota", "utiliza_selo_fiscal", "PERCENTUAL_BASE", "IMPRIME_IPI_NOTA"},
         {{"CODIGO_EMPRESA", 1}}},
        {"Q_Frete", ref::A_FiveItemsDiscount, {"ALIQUOTA_ICMS", "TIPO_FRETE"}, {{"TIPO_FRETE", "2"}}},
        {"Q_Resumo", ref::E_TwoNatures,
         {"CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO", "OBSERVACAO"}, {}},
        {"Q_PesoNota", ref::A_FiveItemsDiscount, {"PESO_LIQUIDO", "PESO_BRUTO"}, {}},
        {"Q_PesquisaEmpresa", ref::A_FiveItemsDiscount, {"UF_EMPRESA", "UF_NOTA"}, {{"CODIGO_EMPRESA", 1}}},
        {"Q_Nota_Saida", 0, {"tipo_frete", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_ROMANEIO"}, {}},
    };
    TF_Espelho_Nota_Saida w(&database, recordEntry);
    // Gives Q_Nota_Saida its company and dates. The loop then checks that query as the filter left
    // it instead of opening it again through openFor.
    w.setFilter(1, QDate(2026, 1, 1), QDate(2027, 12, 31));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        QVariantMap params = c.params;
        if (QLatin1String(c.query) == QLatin1String("Q_Nota_Saida"))
            ASSERT_TRUE(w.findChild<Query*>(QStringLiteral("Q_Nota_Saida"))->isActive());
        else
            openFor(w, QString::fromLatin1(c.query), c.invoice, params);
        Query* q = w.findChild<Query*>(QString::fromLatin1(c.query));
        // A query that opened with no rows would still have its columns, so the sample must yield
        // at least one.
        EXPECT_GT(q->recordCount(), 0);
        for (const QString& column : c.columns)
            EXPECT_NE(q->findField(column), nullptr) << column.toStdString();
    }
}

TEST_F(HostInvoiceWindow, BaseTextRestrictedToTheSelectionListsVisibleInvoicesInNumberOrder)
{
    const qint64 hidden =
        host.scalar(QStringLiteral("SELECT min(sequencial_nota_saida) FROM talmo_fis.nota_saida WHERE codigo_empresa = 4"))
            .toLongLong();
    ASSERT_GT(hidden, 0) << "the sample needs an invoice of a company the user may not see";
    // Six keys out of order, one of them for company 4. The hidden one must drop out by the
    // conditions of the base text, since the selection itself includes it.
    writeSelection(host.db(), {ref::K_FortyFiveItems, ref::E_TwoNatures, hidden, ref::A_FiveItemsDiscount,
                               ref::G_SoapSubstitution, ref::B_ThirteenItemsDiscount});

    TF_Espelho_Nota_Saida w(&database, recordEntry);
    Query q;
    q.setDatabase(&database);
    // The additions start with AND, so the base text must end inside its WHERE clause, with no
    // ordering or grouping after it.
    q.setSql(w.property("SqlNotaBase").toString());
    q.addSql(QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALMO.CLAUSULA_IN WHERE CHAVE = 1)"));
    q.addSql(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    q.open();
    QList<int> numbers;
    for (q.first(); !q.eof(); q.next())
        numbers.append(q.fieldByName(QStringLiteral("NOTA_SAIDA")).asInteger());
    // Five numbers for six keys. 2001 is an invoice of company 2 and the others are of company 1,
    // so the base text is not limited to one company.
    EXPECT_EQ(numbers, (QList<int>{1001, 1002, 1005, 1008, 2001}));
}

// The reference invoices are what their description promises.
TEST_F(HostInvoiceWindow, ReferenceInvoicesHaveTheirKeyValues)
{
    // items counts product rows alone; services are read by a query of their own. discount tells
    // whether the promotional percentage is above zero, not how high it is.
    struct Case {
        qint64 seq;
        int number;
        int company;
        const char* origin;
        int items;
        bool discount;
    };
    // These values mirror the sample data, so a change to a reference invoice has to be made here
    // too. Numbers in the 1000s are of company 1, in the 2000s of company 2 and in the 3000s of
    // company 3.
    const Case cases[] = {
        {ref::A_FiveItemsDiscount, 1005, 1, "A", 5, true},   {ref::B_ThirteenItemsDiscount, 1002, 1, "A", 13, true},
        {ref::C_Ipi, 3001, 3, "A", 8, false},                {ref::D_BlankVolumeKind, 1009, 1, "M", 6, false},
        {ref::E_TwoNatures, 1001, 1, "A", 7, false},         {ref::F_IntrastateFreightClause, 2002, 2, "A", 4, false},
        {ref::G_SoapSubstitution, 2001, 2, "M", 4, false},   {ref::H_OrderAndLoad, 1004, 1, "A", 6, false},
        {ref::I_Foreign, 1003, 1, "A", 4, false},            {ref::J_Suframa, 1010, 1, "A", 3, false},
        {ref::K_FortyFiveItems, 1008, 1, "A", 45, false},    {ref::L_TenItems, 1007, 1, "A", 10, true},
        {ref::M_ElevenItems, 1011, 1, "A", 11, false},       {ref::N_TwelveItems, 1012, 1, "A", 12, true},
        {ref::O_FortyItems, 1013, 1, "A", 40, false},        {ref::P_TwentyItems, 1014, 1, "A", 20, false},
        {ref::Q_ZeroQuantity, 1015, 1, "A", 4, true},        {ref::R_NoState, 1016, 1, "A", 3, false},
        {ref::S_BelowPriceList, 1017, 1, "A", 14, false},    {ref::T_BoxesFreight, 1018, 1, "A", 3, false},
        {ref::U_NoFreight, 1019, 1, "A", 3, false},
    };
    TF_Espelho_Nota_Saida w(&database, recordEntry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seq);
        EXPECT_EQ(invoiceValue(c.seq, QStringLiteral("nota_saida")).toInt(), c.number);
        EXPECT_EQ(invoiceValue(c.seq, QStringLiteral("codigo_empresa")).toInt(), c.company);
        EXPECT_EQ(invoiceValue(c.seq, QStringLiteral("origem")).toString(), QLatin1String(c.origin));
        EXPECT_EQ(invoiceValue(c.seq, QStringLiteral("desconto_promocional")).toDouble() > 0, c.discount);
        EXPECT_EQ(host.scalar(QStringLiteral("SELECT count(*) FROM talmo_ven.item_saida_produto "
                                             "WHERE sequencial_nota_saida = ?"),
                              {c.seq})
                      .toInt(),
                  c.items);
    }
    // What the print run sees of them.
    EXPECT_EQ(openFor(w, QStringLiteral("Q_Item_Nota_MetodoC"), ref::A_FiveItemsDiscount).recordCount(), 5);
    EXPECT_EQ(openFor(w, QStringLiteral("Q_Item_Nota_MetodoC"), ref::B_ThirteenItemsDiscount).recordCount(), 13);
    EXPECT_EQ(openFor(w, QStringLiteral("Q_Item_Nota_Servico"), ref::D_BlankVolumeKind).recordCount(), 2);
    EXPECT_TRUE(invoiceValue(ref::D_BlankVolumeKind, QStringLiteral("especie_volumes")).toString().trimmed().isEmpty());
    EXPECT_GT(invoiceValue(ref::A_FiveItemsDiscount, QStringLiteral("length(observacoes_corpo)")).toInt(), 300);
    EXPECT_TRUE(invoiceValue(ref::A_FiveItemsDiscount, QStringLiteral("observacoes_corpo")).toString().contains(u"\r\n"));

    Query& resumo = openFor(w, QStringLiteral("Q_Resumo"), ref::E_TwoNatures);
    QStringList natures;
    for (resumo.first(); !resumo.eof(); resumo.next())
        natures << resumo.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).asString();
    EXPECT_EQ(natures, (QStringList{"5101", "5101.1"}));

    struct Company {
        qint64 invoice;
        bool sameState;
    };
    // Companies 1 and 2 each appear with one invoice in their own state and one outside it, so the
    // answer has to come from the invoice and not from the company alone.
    for (const Company& c : {Company{ref::F_IntrastateFreightClause, true}, Company{ref::G_SoapSubstitution, false},
                             Company{ref::A_FiveItemsDiscount, true}, Company{ref::B_ThirteenItemsDiscount, false}}) {
        Query& uf = openFor(w, QStringLiteral("Q_PesquisaEmpresa"), c.invoice,
                            {{"CODIGO_EMPRESA", invoiceValue(c.invoice, QStringLiteral("codigo_empresa"))}});
        EXPECT_EQ(uf.fieldByName(QStringLiteral("UF_EMPRESA")).asString() == uf.fieldByName(QStringLiteral("UF_NOTA")).asString(),
                  c.sameState)
            << c.invoice;
    }
    EXPECT_EQ(host.scalar(QStringLiteral("SELECT ramo_atividade FROM talmo_fis.empresa WHERE codigo_empresa = 2")).toString(),
              QStringLiteral("SOAP"));
    EXPECT_GT(invoiceValue(ref::G_SoapSubstitution, QStringLiteral("base_icms_substituicao")).toDouble(), 0.0);

    // Parameters differ by the session's company.
    struct Parameters {
        int company;
        int ipi;
        double base;
        int freight;
    };
    // The order is company, IPI flag, base percentage and freight flag. The company goes in as the
    // CODIGO_EMPRESA parameter; the session's company is not changed here. Company 2 differs by
    // its base of 20, company 3 by printing IPI and no freight.
    for (const Parameters& p : {Parameters{1, 0, 0, 1}, Parameters{2, 0, 20, 1}, Parameters{3, 1, 0, 0}}) {
        Query& q = openFor(w, QStringLiteral("Q_Parametros"), 0, {{"CODIGO_EMPRESA", p.company}});
        EXPECT_EQ(q.fieldByName(QStringLiteral("IMPRIME_IPI_NOTA")).asInteger(), p.ipi) << p.company;
        EXPECT_EQ(q.fieldByName(QStringLiteral("PERCENTUAL_BASE")).asFloat(), p.base) << p.company;
        EXPECT_EQ(q.fieldByName(QStringLiteral("imprime_frete_nota")).asInteger(), p.freight) << p.company;
    }

    const QVariantMap load = {{"SEQUENCIAL_ROMANEIO", invoiceValue(ref::H_OrderAndLoad, QStringLiteral("sequencial_romaneio"))}};
    EXPECT_GT(openFor(w, QStringLiteral("Q_VerificaZezeduri"), 0, load).fieldByName(QStringLiteral("QUANTIDADE")).asInteger(), 0);
    EXPECT_EQ(openFor(w, QStringLiteral("Q_VerificaDistribuicao"), 0, load).fieldByName(QStringLiteral("QUANTIDADE")).asInteger(), 1);

    Query& suframa = openFor(w, QStringLiteral("Q_Item_Nota_MetodoC"), ref::J_Suframa);
    // Three items give four rows: the last one has no product code and carries the Suframa
    // discount with its text. With another row count, last() could stand on an ordinary item, so
    // the test stops here.
    ASSERT_EQ(suframa.recordCount(), 4);
    suframa.last();
    EXPECT_TRUE(suframa.fieldByName(QStringLiteral("CODIGO_PRODUTO")).isNull());
    EXPECT_EQ(suframa.fieldByName(QStringLiteral("OBSERVACOES_CORPO")).asString(), QStringLiteral("Desconto Referente ICMS Suframa"));
    EXPECT_GT(suframa.fieldByName(QStringLiteral("DESCONTO_SUFRAMA")).asFloat(), 0.0);

    Query& foreign = openFor(w, QStringLiteral("Q_Item_Nota"), ref::I_Foreign);
    for (foreign.first(); !foreign.eof(); foreign.next())
        EXPECT_TRUE(foreign.fieldByName(QStringLiteral("DESCRICAO")).asString().contains(QStringLiteral("PRODUCT OF BRAZIL")));
    EXPECT_LE(foreign.fieldByName(QStringLiteral("DESCRICAO")).asString().size(), 50);
}

// The stored figures of every sample invoice agree with what the item queries compute.
TEST_F(HostInvoiceWindow, SampleTotalsAddUp)
{
    TF_Espelho_Nota_Saida w(&database, recordEntry);
    QSqlQuery invoices(host.db());
    // Columns are read by position below: 0 key, 1 products, 2 grand total, 3 freight, 4 expenses,
    // 5 IPI, 6 substitution tax, 7 Suframa discount, 8 and 9 the two discount percentages. Adding
    // a column in the middle shifts them.
    invoices.exec(QStringLiteral("SELECT sequencial_nota_saida, total_produtos, valor_total, frete, despesas_acessorias, "
                                 "valor_total_ipi, imposto_icms_substituicao, desconto_suframa, desconto_promocional, "
                                 "desconto_concedido FROM talmo_fis.nota_saida"));
    int checked = 0;
    while (invoices.next()) {
        const qint64 seq = invoices.value(0).toLongLong();
        SCOPED_TRACE(seq);
        // Whole cents make the comparisons exact; sums of doubles could differ in the last digits.
        auto cents = [&](int column) { return qRound64(invoices.value(column).toDouble() * 100); };
        Query& items = openFor(w, QStringLiteral("Q_Item_Nota_MetodoC"), seq);
        qint64 products = 0;
        // A row without a product code, such as the Suframa discount line, is no product and would
        // spoil the sum.
        for (items.first(); !items.eof(); items.next())
            if (!items.fieldByName(QStringLiteral("CODIGO_PRODUTO")).isNull())
                products += qRound64(items.fieldByName(QStringLiteral("TOTAL_ITEM")).asFloat() * 100);
        // Services count towards total_produtos just as products do.
        Query& services = openFor(w, QStringLiteral("Q_Item_Nota_Servico"), seq);
        for (services.first(); !services.eof(); services.next())
            products += qRound64(services.fieldByName(QStringLiteral("TOTAL_ITEM")).asFloat() * 100);
        EXPECT_EQ(products, cents(1));
        // Columns 8 and 9 are percentages of the product total, rounded one by one. For 100.10
        // with 5 and 5 that gives 501 + 501 = 1002 cents, where 10 percent at once would give
        // 1001.
        const qint64 discounts = qRound64(cents(1) * invoices.value(8).toDouble() / 100.0) +
                                 qRound64(cents(1) * invoices.value(9).toDouble() / 100.0);
        // Both discounts and the Suframa amount lower the total; freight, expenses, IPI and
        // substitution tax raise it. For products of 100.00, 5 percent off and freight of 20.00,
        // that is 10000 - 500 + 2000 = 11500 cents.
        EXPECT_EQ(cents(2), cents(1) - discounts - cents(7) + cents(3) + cents(4) + cents(5) + cents(6));
        ++checked;
    }
    // Without this count a select that failed or returned nothing would pass, as the loop would
    // not run. Adding an invoice to the sample changes the number.
    EXPECT_EQ(checked, 40);
}

TEST_F(HostInvoiceWindow, PrintHandsTheEntryTheVariableHoldingTheWindow)
{
    // Of the three companies whose parameters are checked above, company 3 is the one with
    // IMPRIME_IPI_NOTA at 1, so the flag read in the entry tells whether Q_Parametros belongs to
    // this session.
    setCompany(3);
    QObject* const* received = nullptr;
    TF_Espelho_Nota_Saida* seen = nullptr;
    bool parametersOfSession = false;
    TF_Espelho_Nota_Saida w(&database, [&](const QString& entry, QObject* const* window) {
        entriesCalled.append(entry);
        received = window;
        // Read while the call is running, because window points to a variable that the test does
        // not count on after print returns. received is later compared with null and not followed.
        seen = qobject_cast<TF_Espelho_Nota_Saida*>(*window);
        auto* p = (*window)->findChild<Query*>(QStringLiteral("Q_Parametros"));
        parametersOfSession = p->isActive() && p->fieldByName(QStringLiteral("IMPRIME_IPI_NOTA")).asInteger() == 1;
    });
    w.setFilter(3, QDate(2026, 1, 1), QDate(2027, 12, 31));
    w.setAllChecked(true);
    const QList<qint64> keys = w.checkedInvoices();
    ASSERT_FALSE(keys.isEmpty());
    w.print(QStringLiteral("ex_impressao_nota_espelho_varinto"));
    EXPECT_EQ(entriesCalled, QStringList{"ex_impressao_nota_espelho_varinto"});
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(seen, &w);
    EXPECT_TRUE(parametersOfSession);
    // selection() returns numbers in order, so the keys are sorted to match. Equality shows that
    // print stored the checked invoices under key 1.
    QList<qint64> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(selection(1), sorted);
}

TEST_F(HostInvoiceWindow, TheInvoiceGridFollowsTheListAndItsChecks)
{
    TF_Espelho_Nota_Saida w(&database, recordEntry);
    auto* grid = w.findChild<QTableView*>(QStringLiteral("grdNotas"));
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* model = grid->model();
    // Attached before the first filter, so that it watches the model through the later list and
    // check changes. Its findings are read at the end.
    talmo::test::ModelCheck check(model);
    w.setFilter(1, QDate(2026, 1, 1), QDate(2027, 12, 31));
    const int invoices = w.findChild<Query*>(QStringLiteral("Q_Nota_Saida"))->recordCount();
    ASSERT_GT(invoices, 0);
    EXPECT_EQ(model->rowCount(), invoices);
    w.setAllChecked(true);
    EXPECT_EQ(w.checkedInvoices().size(), invoices);
    // Cell 0, 0 carries the check box of the first invoice. Clearing it must lower checkedInvoices
    // by one, so the grid and the window have to work on the same state.
    EXPECT_TRUE(model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(w.checkedInvoices().size(), invoices - 1);
    w.setFilter(2, QDate(2026, 1, 1), QDate(2027, 12, 31));
    EXPECT_EQ(check.failures(), QStringList());
}

TEST_F(HostInvoiceWindow, PluginFailureIsShownByTheHost)
{
    // The entry fails with a standard exception, and the host has to turn it into a message
    // instead of letting it out of the click.
    TF_Espelho_Nota_Saida w(&database, [](const QString&, QObject* const*) {
        throw std::runtime_error("Impressora indisponível");
    });
    w.setFilter(1, QDate(2026, 1, 1), QDate(2027, 12, 31));
    w.setAllChecked(true);
    QString shown;
    // Set up before the click because a modal box holds click() until it is closed. The callback
    // notes the text and closes whatever appears; a window left open would block the test.
    talmo::test::ModalDriver driver([&](QWidget* modal) {
        shown = talmo::test::visibleText(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->accept();
        else
            modal->close();
    });
    w.findChild<QPushButton*>(QStringLiteral("btnImprimir"))->click();
    EXPECT_TRUE(driver.appeared());
    EXPECT_TRUE(shown.contains(QStringLiteral("Impressora indisponível"))) << shown.toStdString();
}

} // namespace

// What the korbalen and tesma-family cases need of the sample.
TEST_F(HostInvoiceWindow, ReferenceInvoicesOfTheOtherLayouts)
{
    TF_Espelho_Nota_Saida w(&database, recordEntry);
    // The first row is the one read: quantity 0 with a total above 0, so a unit value cannot be
    // had by dividing one by the other.
    Query& zero = openFor(w, QStringLiteral("Q_Item_Nota_MetodoC"), ref::Q_ZeroQuantity);
    EXPECT_EQ(zero.fieldByName(QStringLiteral("QUANTIDADE")).asFloat(), 0.0);
    EXPECT_GT(zero.fieldByName(QStringLiteral("TOTAL_ITEM")).asFloat(), 0.0);

    EXPECT_EQ(invoiceValue(ref::R_NoState, QStringLiteral("uf")).toString(), QString());

    // Every item of S is below list 1, the configured fiscal price list.
    EXPECT_EQ(host.scalar(QStringLiteral("SELECT tabela_pauta FROM talmo.config_talmo")).toInt(), 1);
    // Counts items priced under list 1. An item missing from that list drops out of the join, so
    // 14, the full number of items of this invoice, shows that each has a list price and is below
    // it.
    EXPECT_EQ(host.scalar(QStringLiteral("SELECT count(*) FROM talmo_ven.item_saida_produto I "
                                         "JOIN talmo_ven.item_preco P ON P.sequencial_produto = I.sequencial_produto "
                                         "AND P.sequencial_tabela_preco = 1 "
                                         "WHERE I.sequencial_nota_saida = ? AND P.preco > I.valor_unitario"),
                          {ref::S_BelowPriceList})
                  .toInt(),
              14);

    // The two invoices share the billing unit of their first item and differ in freight, 150
    // against 0.
    for (qint64 seq : {ref::T_BoxesFreight, ref::U_NoFreight}) {
        Query& items = openFor(w, QStringLiteral("Q_Item_Nota_MetodoC"), seq);
        items.first();
        EXPECT_EQ(items.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM")).asString(), QStringLiteral("CX")) << seq;
    }
    EXPECT_EQ(invoiceValue(ref::T_BoxesFreight, QStringLiteral("frete")).toDouble(), 150.0);
    EXPECT_EQ(invoiceValue(ref::U_NoFreight, QStringLiteral("frete")).toDouble(), 0.0);
}
