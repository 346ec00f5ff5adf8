/*
 * Fills an InvoiceRecord step by step, largely by closing the run's shared queries, binding the
 * current invoice's key and opening them again. The steps share those queries' cursors as well as
 * the record, so their order matters: parametersAndFreight() takes the freight type from the row
 * on which items() left Q_Item_Nota, and priceList() looks up one price for each row items()
 * stored. Data such as the classifications and the driver comes from local queries built on the
 * SQL constants below. Rows are copied into the record, so a later reopen does not change what an
 * earlier step kept.
 */
#include "printing/mirror_invoice/invoice_reader.h"

#include "platform/db/query.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"
#include "session/session_queries.h"

#include <QStringList>

namespace talmo::printing {

using db::Query;

namespace {

// The joins are inner ones, so a product without a fiscal classification drops out, and several
// items of one classification give a single row.
const QStringList kClassificationSql = {
    QStringLiteral(" SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "),
    QStringLiteral("        CF.CODIGO_NCM Classificacao_Fiscal "),
    QStringLiteral("   FROM Talmo_Fis.Classificacao_Fiscal CF, "),
    QStringLiteral("        TALMO_VEN.PRODUTO P, "),
    QStringLiteral("        TALMO_VEN.ITEM_SAIDA_PRODUTO NS "),
    QStringLiteral("  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "),
    QStringLiteral("    AND P.Sequencial_Produto                = NS.Sequencial_Produto "),
    QStringLiteral("    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "),
    // DISTINCT leaves the order to the engine, and only the first eight print.
    QStringLiteral("  ORDER BY 1 "),
};

const QStringList kPriceListSql = {
    QStringLiteral("SELECT /*PRG#7780*/ C.tabela_pauta  "),
    QStringLiteral("  FROM talmo.config_talmo C"),
};

// The filter on preco makes a price of zero or less count as no price at all, so priceList()
// stores an empty entry for it.
const QStringList kItemPriceSql = {
    QStringLiteral(" SELECT /*PRG#4492*/ I.preco "),
    QStringLiteral("   FROM talmo_ven.item_preco I "),
    QStringLiteral("  WHERE I.sequencial_produto      = :sequencial_produto "),
    QStringLiteral("    AND I.sequencial_tabela_preco = :sequencial_tabela_preco "),
    QStringLiteral("    AND I.preco                   > 0 "),
};

// A load whose driver code matches no employee gives no row in this join, and the record then has
// no driver.
const QStringList kDriverSql = {
    QStringLiteral(" SELECT /*PRG#7780*/ R.SEQUENCIAL_ROMANEIO, "),
    QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA "),
    QStringLiteral("   FROM TALMO_VEN.ROMANEIO R, "),
    QStringLiteral("        TALMO_RH.FUNCIONARIO F"),
    QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "),
    QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "),
};

} // namespace

InvoiceReader::InvoiceReader(const MirrorInvoiceRun& run, InvoiceRecord& record) : m_run(run), m_record(record) {}

double InvoiceReader::invoiceKey() const
{
    return m_run.invoice().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat();
}

void InvoiceReader::invoice()
{
    m_record.invoice = RecordRow::current(m_run.invoice());
}

void InvoiceReader::parametersOnEntry()
{
    m_record.parametersOnEntry = RecordRow::current(m_run.query("Q_Parametros"));
}

void InvoiceReader::items(bool textByOrigin)
{
    Query& items = m_run.query("Q_Item_Nota");
    items.close();
    if (textByOrigin) {
        const bool fromOrder = m_run.invoice().fieldByName(QStringLiteral("ORIGEM")).asString() == u"A";
        const QStringList text = m_run.query(fromOrder ? "Q_Item_Nota_MetodoC" : "Q_Item_Nota_Servico").sql();
        items.clearSql();
        items.setSql(text);
    }
    items.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(invoiceKey());
    items.open();
    m_record.items = RecordRow::all(items);
    // all() leaves the query on its last row, so this repeats the last element of items, or holds
    // nulls when the invoice has no items. The cursor must stay there, because
    // parametersAndFreight() reads TIPO_FRETE from it.
    m_record.itemsEnd = RecordRow::current(items);
}

void InvoiceReader::observations()
{
    Query& observations = m_run.query("Q_Observacao");
    observations.close();
    observations.clearSql();
    // Both counts must be zero or less for the plain text; with 0 and 2, for example, the text of
    // Q_ObservacaoZezeduri is used. The two count queries are read as they stand: this step does
    // not open or bind them.
    const bool plainLoad = m_run.query("Q_VerificaZezeduri").fieldByName(QStringLiteral("QUANTIDADE")).asFloat() <= 0
        && m_run.query("Q_VerificaDistribuicao").fieldByName(QStringLiteral("QUANTIDADE")).asFloat() <= 0;
    observations.setSql(m_run.query(plainLoad ? "Q_Observacao_MetodoC" : "Q_ObservacaoZezeduri").sql());
    observations.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(invoiceKey());
    observations.open();
    m_record.observations.clear();
    for (const RecordRow& row : RecordRow::all(observations))
        m_record.observations << row.text(QStringLiteral("OBSERVACAO"));
}

void InvoiceReader::parametersAndFreight(bool closeParameters)
{
    Query& parameters = m_run.query("Q_Parametros");
    if (closeParameters)
        parameters.close();
    parameters.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(session::EmpresaAtual());
    parameters.open();
    m_record.parameters = RecordRow::current(parameters);

    // The freight type comes from the row the item block stopped on: the
    // invoice's last item, or none at all.
    const QString tipoFrete = m_run.query("Q_Item_Nota").fieldByName(QStringLiteral("TIPO_FRETE")).asString();
    // Q_Frete is closed whatever closeParameters says, because its key changes with the invoice.
    Query& freight = m_run.query("Q_Frete");
    freight.close();
    freight.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(invoiceKey());
    freight.paramByName(QStringLiteral("TIPO_FRETE")).setAsString(tipoFrete);
    freight.open();
    m_record.freight = RecordRow::current(freight);
}

void InvoiceReader::netWeightAndStates()
{
    Query& weight = m_run.query("Q_PesoNota");
    weight.close();
    weight.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(invoiceKey());
    weight.open();
    m_record.netWeight = RecordRow::current(weight);

    Query& states = m_run.query("Q_PesquisaEmpresa");
    states.close();
    // The company is the invoice's own, while Q_Parametros is bound to the session's current
    // company; the two can differ.
    states.paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(m_run.invoice().fieldByName(QStringLiteral("Codigo_Empresa")).asFloat());
    states.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(invoiceKey());
    states.open();
    m_record.states = RecordRow::current(states);
}

void InvoiceReader::summary()
{
    Query& summary = m_run.query("Q_Resumo");
    summary.close();
    summary.paramByName(QStringLiteral("Sequencial_nota_saida")).setAsFloat(invoiceKey());
    summary.open();
    m_record.summary = RecordRow::all(summary);
}

void InvoiceReader::activityBranch()
{
    m_record.activityBranch
        = session::RamoAtividadeEmpresa(m_run.invoice().fieldByName(QStringLiteral("codigo_empresa")).asFloat());
}

void InvoiceReader::listFreightType()
{
    m_record.listFreightType = m_run.query("Q_Nota_Saida").fieldByName(QStringLiteral("tipo_frete")).asString();
}

void InvoiceReader::serverTime()
{
    m_record.serverTime = session::DataHoraServidor();
}

void InvoiceReader::controlNumber()
{
    m_record.controlNumber = m_run.windowValue("NumeroControle", "number").toDouble();
}

void InvoiceReader::classifications()
{
    Query query;
    query.setSql(kClassificationSql);
    query.paramByName(QStringLiteral("SEQ_NOTA")).setAsFloat(invoiceKey());
    query.open();
    m_record.classifications.clear();
    for (const RecordRow& row : RecordRow::all(query))
        m_record.classifications.push_back(
            {row.text(QStringLiteral("Codigo_Classificacao")), row.text(QStringLiteral("Classificacao_Fiscal"))});
}

void InvoiceReader::priceList()
{
    double list = 0;
    {
        Query query;
        query.setSql(kPriceListSql);
        query.open();
        query.first();
        list = query.fieldByName(QStringLiteral("tabela_pauta")).asFloat();
    }
    // One query serves all the items: the list number stays bound while the product changes and
    // the query is reopened.
    Query price;
    price.setSql(kItemPriceSql);
    price.paramByName(QStringLiteral("sequencial_tabela_preco")).setAsFloat(list);
    m_record.listPrices.clear();
    // One entry is pushed per item, priced or not, so listPrices[i] belongs to items[i]. With
    // three products of which only the second has a price, 5.50, the result is empty, 5.50, empty.
    // Called before items() has filled a new record, the loop would produce nothing.
    for (const RecordRow& item : m_record.items) {
        price.close();
        price.paramByName(QStringLiteral("sequencial_produto")).setValue(item.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
        price.open();
        m_record.listPrices.push_back(price.eof() ? std::nullopt
                                                      : std::optional(price.fieldByName(QStringLiteral("PRECO")).asFloat()));
    }
}

void InvoiceReader::driver()
{
    Query query;
    query.setSql(kDriverSql);
    // The value is passed on without conversion, so a null load number stays null and matches no
    // row.
    query.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .setValue(m_run.invoice().fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value());
    query.open();
    // Reset first, so that a load without a driver does not keep a name left in the record by an
    // earlier reading.
    m_record.driver.reset();
    if (!query.eof())
        m_record.driver = query.fieldByName(QStringLiteral("NOME_MOTORISTA")).asString();
}

} // namespace talmo::printing
