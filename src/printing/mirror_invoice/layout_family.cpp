/*
 * Reads and prints an invoice as a set of blocks whose positions come largely from m_at. read()
 * and place() test the same conditions on the record, fromOrder(), hasSummaryBlock() and
 * PERCENTUAL_BASE, so a block is placed only when its data was read; a change on one side needs
 * the same change on the other. Items, discounts and observations run down the page on one shared
 * line counter, each block starting from where the one before it stopped, while the header,
 * totals, carrier and order data stand at fixed positions.
 */
#include "printing/mirror_invoice/layout_family.h"

#include "platform/format/formatter.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/invoice_reader.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "printing/mirror_invoice/layout_text.h"
#include "session/text_utils.h"

namespace talmo::printing {

using format::formatFloat;
using session::AlinharDireita;
using textprint::RDprint;

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");
const QString kSummaryMoney = QStringLiteral("#,###,##0.00");
const QString kRate = QStringLiteral("##0.00");
const QString kWeight = QStringLiteral("###.00");
const QString kZero = QStringLiteral("0,00");

// The fiscal price list: up to twelve entries, four to a column pair.
constexpr int kPriceListEntries = 12;
constexpr int kPriceListCodeColumn = 10;
constexpr int kPriceListPriceColumn = 19;
// A pair takes 21 columns: the code has 7 from column 10 and the price 12 from column 19, so the
// pair ends on 30 and the next one starts at 34.
constexpr int kPriceListStep = 24;
constexpr int kDriverLength = 80;

// First and last are 1-based and inclusive. They cover 420 characters in three parts of 140, and
// whatever OBSERVACOES_CORPO holds beyond that does not print.
constexpr TextPiece kObservationPieces[] = {{1, 140}, {141, 280}, {281, 420}};

bool fromOrder(const RecordRow& nota)
{
    return nota.text(QStringLiteral("ORIGEM")) == u"A";
}

// The tax summary and the fiscal price list go with orders to a known state.
bool hasSummaryBlock(const RecordRow& nota)
{
    return fromOrder(nota) && !nota.text(QStringLiteral("UF_CLIENTE")).isEmpty();
}

} // namespace

void FamilyLayout::read(InvoiceReader& reader) const
{
    reader.invoice();
    // The items come first because the freight step reads the item query's current row and the
    // price list needs the item rows.
    reader.items(true);
    reader.observations();
    reader.parametersAndFreight();
    const InvoiceRecord& record = reader.record();
    if (hasSummaryBlock(record.invoice)) {
        if (record.parameters.number(QStringLiteral("PERCENTUAL_BASE")) == 0)
            reader.summary();
        reader.priceList();
    }
    if (fromOrder(record.invoice))
        reader.driver();
}

void FamilyLayout::place(const InvoiceRecord& record, RDprint& printer) const
{
    placeHeader(record, printer);
    placeRunningBlocks(record, printer);
    placeTotalsAndCarrier(record, printer);
    if (hasSummaryBlock(record.invoice))
        placeSummaryAndPriceList(record, printer);
    if (fromOrder(record.invoice))
        placeOrder(record, printer);
}

void FamilyLayout::placeHeader(const InvoiceRecord& record, RDprint& printer) const
{
    const RecordRow& nota = record.invoice;
    placeCells(nota, m_at.header, printer);
    printer.ImpF(m_at.invoiceNumber.line, m_at.invoiceNumber.column,
                 formatFloat(QStringLiteral("000000"), double(nota.integer(QStringLiteral("NOTA_SAIDA")))), kExpanded);
    // Forty compressed characters reach past the code beside them: they stop
    // where the code starts.
    const QString nature = nota.text(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(40);
    printer.ImpF(m_at.nature.line, m_at.nature.column,
                 fitBefore(printer, nature, m_at.nature.column, kCompressed, m_at.natureCode.column), kCompressed);
    printer.Imp(m_at.natureCode.line, m_at.natureCode.column, nota.text(QStringLiteral("CODIGO_NATUREZA_OPERACAO")));
    printer.Imp(m_at.customerTaxNumber.line, m_at.customerTaxNumber.column,
                customerTaxNumber(nota.text(QStringLiteral("TIPO_PESSOA")), nota.text(QStringLiteral("CGC_CLIENTE"))));
}

// Prints one item on the given line and returns how many lines it used beyond that one, here none.
// The caller steps past the item's own line itself, so an item that runs on has to advance line
// and return the same count, or used falls out of step with the page.
int FamilyLayout::placeItem(const RecordRow& item, int& line, RDprint& printer) const
{
    const FamilyItemColumns& c = m_at.items;
    const auto text = [&item](const char* field) { return item.text(QLatin1String(field)); };
    const auto number = [&item](const char* field) { return item.number(QLatin1String(field)); };
    printer.Imp(line, c.code, formatFloat(QStringLiteral("#######"), number("CODIGO_PRODUTO")).rightJustified(7));
    printer.Imp(line, c.description, text("DESCRICAO").left(40));
    if (number("QUANTIDADE") != 0)
        printer.Imp(line, c.quantity, formatFloat(QStringLiteral("00#.###"), number("QUANTIDADE")).rightJustified(7));
    printer.Imp(line, c.classification, text("CODIGO_CLASSIFICACAO").left(5));
    printer.Imp(line, c.situation, text("CODIGO_SITUACAO_TRIBUTARIA"));
    printer.Imp(line, c.unit, text("CODIGO_UNIDADE_MEDIDA").left(3));
    printer.Imp(line, c.weight, weightText(item));
    printer.Imp(line, c.unitValue, formatFloat(kMoney, number("VALOR_UNITARIO")).rightJustified(10));
    printer.Imp(line, c.total, formatFloat(kMoney, number("TOTAL_ITEM")).rightJustified(10));
    printer.Imp(line, c.rate, formatFloat(QStringLiteral("#0.0"), number("ALIQUOTA_ICMS")));
    return 0;
}

QString FamilyLayout::weightText(const RecordRow& item) const
{
    return formatFloat(QStringLiteral("#####.00"), item.number(QStringLiteral("PESO_LIQUIDO"))).rightJustified(7);
}

// Adds nothing here. It receives the line and the count of used lines as the observations left
// them, from which a further block can be placed.
void FamilyLayout::afterObservations(const InvoiceRecord&, int&, int, RDprint&) const {}

void FamilyLayout::placeRunningBlocks(const InvoiceRecord& record, RDprint& printer) const
{
    const RecordRow& nota = record.invoice;
    int line = m_at.firstItemLine;
    int used = 0;
    for (const RecordRow& item : record.items) {
        used += placeItem(item, line, printer);
        ++line;
        ++used;
    }

    const double products = record.itemsEnd.number(QStringLiteral("TOTAL_PRODUTOS"));
    for (const char* discount : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO"}) {
        const double rate = nota.number(QLatin1String(discount));
        if (rate <= 0)
            continue;
        ++line;
        ++used;
        printer.Imp(line, m_at.discountLabelColumn, QStringLiteral("DESCONTO (") + formatFloat(kRate, rate) + QStringLiteral("%) :"));
        // Each rate applies to the same product total, not to what the other discount leaves: on
        // 1000.00, rates of 5 and 2 print 50.00 and 20.00.
        printer.Imp(line, m_at.discountAmountColumn, formatFloat(kMoney, products * rate / 100).rightJustified(10));
    }
    // Without a discount this leaves one blank line under the items; with one, it only moves past
    // the discount's own line.
    ++line;

    if (!nota.isNull(QStringLiteral("OBSERVACOES_CORPO"))) {
        const QString body = nota.text(QStringLiteral("OBSERVACOES_CORPO"));
        for (const TextPiece& piece : kObservationPieces) {
            const QString part = body.mid(piece.first - 1, piece.last - piece.first + 1);
            if (part.isEmpty())
                continue;
            used += printMultiLine(printer, line, m_at.observationColumn, part);
            ++line;
            ++used;
        }
    }
    for (const QString& observation : record.observations)
        used += printPieces(printer, line, m_at.observationColumn, session::UnirLinhas(observation), kObservationPieces);

    afterObservations(record, line, used, printer);
}

void FamilyLayout::placeTotalsAndCarrier(const InvoiceRecord& record, RDprint& printer) const
{
    const RecordRow& nota = record.invoice;
    const auto amount = [&nota](const char* field) { return formatFloat(kMoney, nota.number(QLatin1String(field))); };
    const FamilyTotalsColumns& c = m_at.totals;
    printer.Imp(m_at.taxLine, c.base, amount("BASE_ICMS"));
    printer.Imp(m_at.taxLine, c.icms, amount("IMPOSTO_ICMS"));
    printer.Imp(m_at.taxLine, c.substitutionBase, amount("BASE_ICMS_SUBSTITUICAO"));
    printer.Imp(m_at.taxLine, c.substitution, amount("IMPOSTO_ICMS_SUBSTITUICAO"));
    printer.Imp(m_at.taxLine, c.total, amount("total_produtos"));

    // Either a non-zero parameter or freight type 1 is enough to print the amount; the fixed zero
    // takes its place only when neither is there.
    const bool noFreight = record.parameters.number(QStringLiteral("imprime_frete_nota")) == 0
        && record.freight.number(QStringLiteral("tipo_frete")) != 1;
    printer.Imp(m_at.totalsLine, c.base, noFreight ? kZero : amount("FRETE"));
    printer.Imp(m_at.totalsLine, c.icms, kZero);
    printer.Imp(m_at.totalsLine, c.substitutionBase, amount("despesas_acessorias"));
    printer.Imp(m_at.totalsLine, c.substitution, amount("VALOR_TOTAL_IPI"));
    printer.Imp(m_at.totalsLine, c.total, amount("valor_total"));

    placeCells(nota, m_at.carrier, printer);
    printer.ImpF(m_at.plate.line, m_at.plate.column, nota.text(QStringLiteral("PLACA_VEICULO")), k12cpi);
    if (nota.number(QStringLiteral("quantidade_volumes")) != 0)
        printer.Imp(m_at.volumeCount.line, m_at.volumeCount.column, nota.text(QStringLiteral("quantidade_volumes")));
    printer.Imp(m_at.grossWeight.line, m_at.grossWeight.column, formatFloat(kWeight, nota.number(QStringLiteral("peso_bruto"))));
    printer.Imp(m_at.netWeight.line, m_at.netWeight.column, formatFloat(kWeight, nota.number(QStringLiteral("peso_liquido"))));
}

void FamilyLayout::placeSummaryAndPriceList(const InvoiceRecord& record, RDprint& printer) const
{
    const auto amount = [](double value) { return AlinharDireita(formatFloat(kSummaryMoney, value), 12); };
    if (record.parameters.number(QStringLiteral("PERCENTUAL_BASE")) == 0) {
        int line = m_at.summaryHeader.line;
        printer.Imp(line, m_at.summaryHeader.column,
                    QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        for (const RecordRow& row : record.summary) {
            ++line;
            // The columns from 86 to 150 are fixed here, while the header's column comes from
            // m_at, so moving the header does not move the rows with it.
            printer.Imp(line, 86, AlinharDireita(row.text(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), 7));
            printer.Imp(line, 95, amount(row.number(QStringLiteral("BASE_CALCULO"))));
            printer.Imp(line, 108, session::AlinharEsquerda(row.text(QStringLiteral("OBSERVACAO")), 22));
            printer.Imp(line, 133, amount(row.number(QStringLiteral("IMPOSTO_DEBITADO"))));
            printer.Imp(line, 150, formatFloat(kRate, row.number(QStringLiteral("Aliquota"))));
        }
    }

    // Items sold below their fiscal list price.
    const int first = m_at.priceListHeaderLine;
    const int last = m_at.priceListLastLine;
    int line = first;
    int entries = 0;
    bool labelled = false;
    int codeColumn = kPriceListCodeColumn;
    int priceColumn = kPriceListPriceColumn;
    for (std::size_t i = 0; i < record.items.size() && i < record.listPrices.size(); ++i) {
        const RecordRow& item = record.items[i];
        const std::optional<double>& price = record.listPrices[i];
        // An item sold at 9.50 against a list price of 10.00 is listed; one sold at 10.00 or more,
        // or one without a list price, is not.
        if (!price || *price <= item.number(QStringLiteral("VALOR_UNITARIO")))
            continue;
        ++entries;
        // The first test holds only when there is no room between the heading line and the last
        // line. The second drops the thirteenth entry and those after it.
        if (line >= last || entries > kPriceListEntries)
            continue;
        // True at the top of each column pair. With first at 60 and last at 64, the heading goes
        // on 60 and the entry, after the increment, on 61. The label one line higher prints once,
        // over the first pair.
        if (line++ == first) {
            if (!labelled)
                printer.Imp(first - 1, kPriceListCodeColumn, QStringLiteral("Pauta Fiscal:"));
            labelled = true;
            printer.Imp(first, codeColumn, QStringLiteral("Produto   Valor Pauta"));
        }
        printer.Imp(line, codeColumn, AlinharDireita(item.text(QStringLiteral("CODIGO_PRODUTO")), 7));
        printer.Imp(line, priceColumn, AlinharDireita(formatFloat(kSummaryMoney, *price), 12));
        // With the same 60 and 64, the fourth entry lands on 64, so the fifth starts again at the
        // top, with its code in column 34 and its price in 43.
        if (line + 1 > last) {
            line = first;
            codeColumn += kPriceListStep;
            priceColumn += kPriceListStep;
        }
    }
}

void FamilyLayout::placeOrder(const InvoiceRecord& record, RDprint& printer) const
{
    const RecordRow& nota = record.invoice;
    const auto text = [&nota](const char* field) { return nota.text(QLatin1String(field)); };
    printer.Imp(m_at.order.line, m_at.order.column, QStringLiteral("Pedido ") + text("DADOS_PEDIDO"));
    printer.Imp(m_at.load.line, m_at.load.column, QStringLiteral("Romaneio ") + text("SEQUENCIAL_ROMANEIO"));
    printer.Imp(m_at.dueDates.line, m_at.dueDates.column, QStringLiteral("Vencimento ") + text("DATAS_VENCIMENTO"));
    printer.Imp(m_at.agent.line, m_at.agent.column, QStringLiteral("Representante ") + text("REPRESENTANTE_FANTASIA"));
    // Without a driver the position stays blank. The cut at 80 includes the 11 characters of the
    // label, which leaves 69 for the name.
    if (record.driver)
        printer.Imp(m_at.driver.line, m_at.driver.column, (QStringLiteral("Motorista: ") + *record.driver).left(kDriverLength));
}

} // namespace talmo::printing
