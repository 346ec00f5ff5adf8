/*
 * Prints one invoice at fixed line and column positions. The work is split in two: read fetches
 * the rows through the reader, and place turns the finished record into printer calls without
 * fetching anything. Both test PERCENTUAL_BASE and imprime_frete_nota in the same way, so that
 * what read fetches last is what the freight block prints; a change to one test has to be made in
 * the other. The item count sets the position of the discount block and the observations, while
 * the tax, carrier, freight and order blocks start on fixed lines.
 */
#include "printing/mirror_invoice/varinto_layout.h"

#include "platform/format/formatter.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/invoice_reader.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "printing/mirror_invoice/layout_text.h"
#include "session/session_queries.h"
#include "session/text_utils.h"

namespace talmo::printing {

using format::formatFloat;
using session::AlinharDireita;
using session::AlinharEsquerda;
using textprint::RDprint;

namespace {

// The first six are number masks for formatFloat; kZero is finished text that goes to the printer
// as it stands.
const QString kMoney = QStringLiteral("###,###,##0.00");
const QString kMoneyShort = QStringLiteral("#,###,##0.00");
const QString kFreightMoney = QStringLiteral("##,##0.00");
const QString kRate = QStringLiteral("##0.00");
const QString kItemWeight = QStringLiteral("#,###,###0.000");
const QString kWeight = QStringLiteral("###0.000");
const QString kZero = QStringLiteral("0,00");

// Invoice columns printed as the row holds them.
constexpr FieldCell kHeaderTexts[] = {
    {7, 5, "EMDERECO"},
    {8, 5, "CIDADE"},
    {9, 5, "CNPJ"},
    {10, 5, "INSCRICAO_ESTADUAL"},
    {14, 48, "CODIGO_NATUREZA_OPERACAO"},
    {17, 5, "NOME_CLIENTE"},
    {17, 150, "DATA_EMISSAO"},
    {19, 5, "ENDERECO_CLIENTE"},
    {19, 85, "BAIRRO_CLIENTE"},
    {19, 128, "CEP_CLIENTE"},
    {19, 150, "DATA_SAIDA"},
    {21, 5, "CIDADE_CLIENTE"},
    {21, 70, "FONE_CLIENTE"},
    {21, 98, "UF_CLIENTE"},
    {21, 120, "INSCRICAO_ESTADUAL_CLIENTE"},
};

constexpr FieldCell kCarrierTexts[] = {
    {50, 9, "razao_social_transportadora"},
    {50, 94, "tipo_frete"},
    {50, 138, "cgc_transportadora"},
    {52, 9, "endereco_transportadora"},
    {52, 79, "cidade_transportadora"},
    {52, 124, "uf_transportadora"},
    {52, 138, "inscricao_estadual_transp"},
    {54, 20, "quantidade_volumes"},
};

// Line first, then column, in the order Imp and ImpF take them.
constexpr int kInvoiceNumber[] = {7, 148};
constexpr int kNature[] = {14, 5};
constexpr int kCustomerTaxNumber[] = {17, 115};
constexpr int kSeal[] = {24, 9};
constexpr int kNcmLabel[] = {26, 65};
constexpr int kPlate[] = {50, 103};

constexpr int kFirstItemLine = 28;

// Item columns; the IPI columns only exist in the second set.
struct ItemColumns {
    // These are printer columns, not widths. Both sets below fill the struct by position, so a
    // field moved or inserted here shifts the later numbers in each of them.
    int peso;
    int situacao;
    int unidade;
    int quantidade;
    int valorUnitario;
    int totalItem;
    int aliquotaIcms;
    int aliquotaIpi;
    int valorIpi;
};
constexpr int kItemCode = 5;
constexpr int kItemDescription = 15;
constexpr int kItemNcm = 60;
// The two zeros fill the IPI columns this set lacks. They are never used as positions, because
// place prints those columns only when ipiItems is true, and then it has taken the other set.
constexpr ItemColumns kItemsWithoutIpi{77, 92, 97, 105, 121, 147, 159, 0, 0};
constexpr ItemColumns kItemsWithIpi{70, 86, 92, 95, 103, 127, 142, 148, 154};

constexpr int kDiscountLabel = 121;
constexpr int kDiscountValue = 147;

// Ten items end on line 37: the range of eleven and twelve lays the discount
// block over fewer item lines and starts the observations below the block.
int discountLine(int items)
{
    // Gives the first of the four lines of the discount block.
    return items < 10 ? 35 : items <= 12 ? 36 : 37;
}

int observationLine(int items)
{
    return items < 10 ? 39 : items <= 12 ? 40 : 41;
}

constexpr int kObservationColumn = 9;
// Each pair begins one past the second number of the pair before it, such as 151 after 150. Keep
// that chain when a limit changes, or text at the join would be dropped or repeated.
constexpr TextPiece kBodyPieces[] = {{1, 150}, {151, 300}, {301, 450}};
constexpr TextPiece kRowPieces[] = {{1, 139}, {140, 298}, {299, 450}};
constexpr int kInvoiceObservation[] = {43, 45};

// Tax line and totals line, one column per value; ICMS-ST and IPI move left
// when the items carry the IPI columns.
constexpr int kTaxLine = 45;
constexpr int kTotalsLine = 47;
// The tax line and the totals line share these columns, so a column moved here moves a value on
// both: this one carries the ICMS base above and the freight below.
constexpr int kBaseColumn = 26;
constexpr int kIcmsColumn = 60;
constexpr int kStBaseColumn = 85;
constexpr int kStColumn = 120;
constexpr int kStColumnWithIpi = 116;
constexpr int kTotalColumn = 148;

// Must stay equal to the line of quantidade_volumes in kCarrierTexts, which prints the first value
// of the same row.
constexpr int kVolumesLine = 54;
constexpr int kVolumeKindColumn = 34;
constexpr int kGrossWeightColumn = 130;
constexpr int kNetWeightColumn = 148;

constexpr int kFreightFirstLine = 57;
constexpr int kFreightColumn = 10;

constexpr int kOrderLine = 61;
constexpr int kLegalColumn = 10;

bool isOne(const RecordRow& row, const char* field)
{
    // The flag has to be exactly 1; zero and any other number count as not set.
    return row.number(QLatin1String(field)) == 1;
}

} // namespace

// The order of the calls matters: parametersOnEntry has to run before parametersAndFreight, since
// place uses both rows and expects them to come from different moments, and the test at the end
// needs the later one.
void VarintoLayout::read(InvoiceReader& reader) const
{
    reader.invoice();
    // The seal and the IPI item columns are read before this invoice's
    // parameters: from the row the host or the previous invoice left open.
    reader.parametersOnEntry();
    const QString& calculo = reader.run().calculoFaturamento();
    // The argument is true for METODO_C and METODO_F and false for any other method.
    reader.items(calculo == u"METODO_C" || calculo == u"METODO_F");
    reader.observations();
    reader.parametersAndFreight();
    reader.netWeightAndStates();
    reader.activityBranch();
    const RecordRow& parametros = reader.record().parameters;
    const double percentualBase = parametros.number(QStringLiteral("PERCENTUAL_BASE"));
    // At most one more fetch follows. A percentage of 0 reads the summary rows, and a positive one
    // with the freight flag at 1 reads the list freight type. A positive one without the flag, or
    // a negative one, reads neither, and place prints neither block then.
    if (percentualBase == 0)
        reader.summary();
    else if (percentualBase > 0 && isOne(parametros, "imprime_frete_nota"))
        reader.listFreightType();
}

// Three values cross from one block to another: the item count positions the discount and the
// observations, frete feeds both the totals line and the freight block, and soap decides the tax
// line as well as the legal text.
void VarintoLayout::place(const InvoiceRecord& record, RDprint& printer) const
{
    const RecordRow& nota = record.invoice;
    const auto text = [&nota](const char* field) { return nota.text(QLatin1String(field)); };
    const auto number = [&nota](const char* field) { return nota.number(QLatin1String(field)); };

    // Header.
    printer.ImpF(6, 5, text("EMPRESA"), kExpanded);
    printer.ImpF(kInvoiceNumber[0], kInvoiceNumber[1],
                 formatFloat(QStringLiteral("000000"), double(nota.integer(QStringLiteral("NOTA_SAIDA")))), kExpanded);
    printer.ImpF(kNature[0], kNature[1], text("DESCRICAO_NATUREZA_OPERACAO").left(40), kCompressed);
    printer.Imp(kCustomerTaxNumber[0], kCustomerTaxNumber[1], customerTaxNumber(text("TIPO_PESSOA"), text("CGC_CLIENTE")));
    placeCells(nota, kHeaderTexts, printer);
    if (isOne(record.parametersOnEntry, "utiliza_selo_fiscal"))
        printer.Imp(kSeal[0], kSeal[1], QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + text("SELO_FISCAL"));

    // Items.
    printer.Imp(kNcmLabel[0], kNcmLabel[1], QStringLiteral("NCM"));
    // Comes from the row read on entry, unlike ipiTotals further down. The two can differ when the
    // rows do, so the item columns and the tax columns are chosen separately.
    const bool ipiItems = isOne(record.parametersOnEntry, "IMPRIME_IPI_NOTA");
    const ItemColumns& columns = ipiItems ? kItemsWithIpi : kItemsWithoutIpi;
    int line = kFirstItemLine;
    int count = 0;
    for (const RecordRow& item : record.items) {
        const auto itemText = [&item](const char* field) { return item.text(QLatin1String(field)); };
        const auto itemNumber = [&item](const char* field) { return item.number(QLatin1String(field)); };
        // Numbers are padded on the left so that they line up at their right edge. rightJustified
        // does not cut, so a text longer than the given width runs on to the right.
        printer.Imp(line, kItemCode, formatFloat(QStringLiteral("#######"), itemNumber("CODIGO_PRODUTO")).rightJustified(7));
        printer.Imp(line, kItemDescription, itemText("DESCRICAO").left(40));
        printer.Imp(line, kItemNcm, itemText("NCM").rightJustified(8));
        printer.Imp(line, columns.peso, formatFloat(kItemWeight, itemNumber("PESO_LIQUIDO")).rightJustified(12));
        printer.Imp(line, columns.situacao, itemText("CODIGO_SITUACAO_TRIBUTARIA"));
        printer.Imp(line, columns.unidade, itemText("CODIGO_UNIDADE_MEDIDA").left(3));
        printer.Imp(line, columns.quantidade, formatFloat(QStringLiteral("00#.###"), itemNumber("QUANTIDADE")).rightJustified(7));
        printer.Imp(line, columns.valorUnitario, formatFloat(kMoney, itemNumber("VALOR_UNITARIO")).rightJustified(10));
        printer.Imp(line, columns.totalItem, formatFloat(kMoney, itemNumber("TOTAL_ITEM")).rightJustified(10));
        printer.Imp(line, columns.aliquotaIcms, formatFloat(kRate, itemNumber("ALIQUOTA_ICMS")));
        if (ipiItems) {
            printer.Imp(line, columns.aliquotaIpi, formatFloat(kRate, itemNumber("ALIQUOTA_IPI")));
            printer.Imp(line, columns.valorIpi, AlinharDireita(formatFloat(kRate, itemNumber("VALOR_IPI")), 8));
        }
        // count is kept beside line because it outlives the loop: discountLine and observationLine
        // need the number of items, and line is set anew for the observations.
        ++line;
        ++count;
    }

    // Promotional discount, from the products total of the item rows.
    const double desconto = number("DESCONTO_PROMOCIONAL");
    // The discount is a percentage: 5 on a subtotal of 2,000 prints 100. The closing total is the
    // invoice's own valor_total and is not worked out from the two lines above it. Zero or a
    // negative percentage prints no block.
    if (desconto > 0) {
        const int at = discountLine(count);
        const double subtotal = record.itemsEnd.number(QStringLiteral("TOTAL_PRODUTOS"));
        printer.Imp(at, kDiscountLabel, QStringLiteral("SUBTOTAL.........: "));
        printer.Imp(at, kDiscountValue, formatFloat(kMoney, subtotal).rightJustified(10));
        printer.Imp(at + 1, kDiscountLabel, QStringLiteral("DESCONTO (") + formatFloat(kRate, desconto) + QStringLiteral("%) :"));
        printer.Imp(at + 1, kDiscountValue, formatFloat(kMoney, subtotal * desconto / 100).rightJustified(10));
        printer.Imp(at + 2, kDiscountValue, QStringLiteral("................. "));
        printer.Imp(at + 3, kDiscountLabel, QStringLiteral("VALOR TOTAL......: "));
        printer.Imp(at + 3, kDiscountValue, formatFloat(kMoney, number("valor_total")).rightJustified(10));
    }

    // Observations.
    line = observationLine(count);
    // The start line depends on the item count alone, so the text begins at the same height with
    // or without a discount block. The invoice's own text comes before the observation rows.
    if (!nota.isNull(QStringLiteral("OBSERVACOES_CORPO")))
        printPieces(printer, line, kObservationColumn, session::UnirLinhas(text("OBSERVACOES_CORPO")), kBodyPieces);
    for (const QString& observation : record.observations)
        printPieces(printer, line, kObservationColumn, session::UnirLinhas(observation), kRowPieces);

    const double frete = number("FRETE");
    if (!nota.isNull(QStringLiteral("observacoes")))
        printer.Imp(kInvoiceObservation[0], kInvoiceObservation[1], text("observacoes"));

    // Tax and totals lines, after this invoice's parameters were read.
    const RecordRow& parametros = record.parameters;
    const bool ipiTotals = isOne(parametros, "IMPRIME_IPI_NOTA");
    const bool soap = record.activityBranch == u"SOAP";
    // A positive substitution base puts 0,00 in place of the invoice's own base and ICMS, except
    // in the SOAP branch. With a substitution base of 500 the first two columns show 0,00 and the
    // third shows 500. In SOAP, or with a base of 0, BASE_ICMS is printed, and the ICMS only when
    // destaca_icms is 1.
    if (number("BASE_ICMS_SUBSTITUICAO") > 0 && !soap) {
        printer.Imp(kTaxLine, kBaseColumn, kZero);
        printer.Imp(kTaxLine, kIcmsColumn, kZero);
    } else {
        printer.Imp(kTaxLine, kBaseColumn, formatFloat(kMoney, number("BASE_ICMS")));
        printer.Imp(kTaxLine, kIcmsColumn, isOne(nota, "destaca_icms") ? formatFloat(kMoney, number("IMPOSTO_ICMS")) : kZero);
    }
    printer.Imp(kTaxLine, kStBaseColumn, formatFloat(kMoney, number("BASE_ICMS_SUBSTITUICAO")));
    // The flag only moves the column, from 120 to 116; the ST value, and the IPI total on the next
    // line, are printed either way.
    printer.Imp(kTaxLine, ipiTotals ? kStColumnWithIpi : kStColumn, formatFloat(kMoney, number("IMPOSTO_ICMS_SUBSTITUICAO")));
    printer.Imp(kTaxLine, kTotalColumn, formatFloat(kMoney, number("total_produtos")));

    const bool serosa = isOne(nota, "categoria_serosa");
    // Freight appears on this line only for a serosa invoice, and the ICMS column beside it is
    // 0,00 for all invoices.
    printer.Imp(kTotalsLine, kBaseColumn, serosa ? formatFloat(kMoney, frete) : kZero);
    printer.Imp(kTotalsLine, kIcmsColumn, kZero);
    printer.Imp(kTotalsLine, kStBaseColumn, formatFloat(kMoney, number("despesas_acessorias")));
    printer.Imp(kTotalsLine, ipiTotals ? kStColumnWithIpi : kStColumn, formatFloat(kMoney, number("VALOR_TOTAL_IPI")));
    printer.Imp(kTotalsLine, kTotalColumn, formatFloat(kMoney, number("valor_total")));

    // Carrier and volumes.
    placeCells(nota, kCarrierTexts, printer);
    printer.ImpF(kPlate[0], kPlate[1], text("PLACA_VEICULO"), k12cpi);
    const QString especie = text("especie_volumes");
    // The stripped text only decides whether the field is blank; a filled one is printed as it is
    // stored.
    printer.Imp(kVolumesLine, kVolumeKindColumn, session::TirarEspacos(especie).isEmpty() ? QStringLiteral("DIVERSOS") : especie);
    printer.Imp(kVolumesLine, kGrossWeightColumn, formatFloat(kWeight, number("peso_bruto")));
    const double pesoLiquido = record.netWeight.number(QStringLiteral("peso_liquido"));
    // The separately read net weight wins when it is above zero; otherwise the weight on the
    // invoice row is printed.
    printer.Imp(kVolumesLine, kNetWeightColumn, formatFloat(kWeight, pesoLiquido <= 0 ? number("peso_liquido") : pesoLiquido));

    // Freight clause, or the tax summary by nature of operation.
    const double percentualBase = parametros.number(QStringLiteral("PERCENTUAL_BASE"));
    const bool imprimeFrete = isOne(parametros, "imprime_frete_nota");
    const double aliquotaFrete = record.freight.number(QStringLiteral("ALIQUOTA_ICMS"));
    const auto amount = [](double value, int width) { return AlinharDireita(formatFloat(kMoneyShort, value), width); };
    // A nonzero percentage does not always print something: a negative one, or a positive one
    // without the freight flag, leaves this area empty.
    if (percentualBase != 0) {
        if (percentualBase > 0 && imprimeFrete) {
            printer.Imp(kFreightFirstLine, kFreightColumn, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
            line = kFreightFirstLine + 1;
            printer.Imp(line, kFreightColumn, QStringLiteral("VALOR DA PRESTACAO R$        ") + amount(frete, 12));
            // When both states are the same, the base and ICMS lines are left out and the closing
            // line moves up from 61 to 59.
            const bool interstate
                = record.states.text(QStringLiteral("uf_empresa")) != record.states.text(QStringLiteral("uf_nota"));
            if (interstate) {
                // PERCENTUAL_BASE reduces the freight to its taxable part. With 80 percent, a
                // freight of 1,000 and a rate of 12, the base is 800 and the ICMS 96.
                const double base = percentualBase * frete / 100;
                ++line;
                printer.Imp(line, kFreightColumn, QStringLiteral("BASE DE CALCULO    R$        ") + amount(base, 12));
                ++line;
                printer.Imp(line, kFreightColumn, QStringLiteral("ICMS A SER RETIDO  R$        ") + amount(aliquotaFrete * base / 100, 12));
            }
            ++line;
            printer.Imp(line, kFreightColumn,
                        record.listFreightType == u"F"
                            ? QStringLiteral(" ")
                            : QStringLiteral("RESPONSAVEL PELO ICMS - VARINTO INDUSTRIA DE ALIMENTOS LTDA"));
        }
    } else {
        printer.Imp(kFreightFirstLine, kFreightColumn,
                    QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        line = kFreightFirstLine;
        const double icmsFrete = aliquotaFrete * frete / 100;
        // Two separate questions: freightInBase decides whether a freight line closes the table,
        // freightOut whether the freight is taken off the rows. A serosa invoice with
        // CALCULA_ICMS_SOBRE_FRETE at 0 keeps its bases whole and still gets the freight line.
        const bool freightInBase = imprimeFrete || serosa;
        // The freight is taken out of the bases unless a serosa invoice says
        // the ICMS is not computed on it.
        const bool freightOut = freightInBase && !(serosa && number("CALCULA_ICMS_SOBRE_FRETE") == 0);
        for (const RecordRow& resumo : record.summary) {
            double base = resumo.number(QStringLiteral("BASE_CALCULO"));
            double imposto = resumo.number(QStringLiteral("IMPOSTO_DEBITADO"));
            // With a freight of 1,000 at 12 percent, a base of 5,000 and a tax of 600 print as
            // 4,000 and 480.
            if (freightOut) {
                base -= frete;
                imposto -= icmsFrete;
            }
            ++line;
            printer.Imp(line, 10, AlinharDireita(resumo.text(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), 7));
            printer.Imp(line, 19, amount(base, 12));
            printer.Imp(line, 32, AlinharEsquerda(resumo.text(QStringLiteral("OBSERVACAO")), 22));
            printer.Imp(line, 57, amount(imposto, 12));
            printer.Imp(line, 74, formatFloat(kRate, resumo.number(QStringLiteral("Aliquota"))));
        }
        if (freightInBase) {
            ++line;
            printer.Imp(line, 10, QStringLiteral("Base Cálculo FRETE:"));
            printer.Imp(line, 30, AlinharDireita(formatFloat(kFreightMoney, frete), 9));
            printer.Imp(line, 42, QStringLiteral("Valor ICMS Frete:"));
            printer.Imp(line, 58, AlinharDireita(formatFloat(kFreightMoney, icmsFrete), 9));
            printer.Imp(line, 67, QStringLiteral(" Aliq:"));
            // Column 74 is also where the summary rows print their rate, so the freight rate
            // stands under them.
            printer.Imp(line, 74, formatFloat(kRate, aliquotaFrete));
        }
    }

    // Order data, then the legal text of companies in the SOAP branch.
    line = kOrderLine;
    // These five lines have fixed positions and do not follow the line counter of the freight
    // block.
    if (text("ORIGEM") == u"A") {
        printer.Imp(62, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
        printer.Imp(63, 10, QStringLiteral("Pedido ") + text("DADOS_PEDIDO"));
        printer.Imp(64, 10, QStringLiteral("Romaneio ") + text("SEQUENCIAL_ROMANEIO"));
        printer.Imp(65, 30, QStringLiteral("Vencimento ") + text("DATAS_VENCIMENTO"));
        printer.Imp(66, 10, QStringLiteral("Representante ") + text("REPRESENTANTE_FANTASIA"));
        // The legal text goes below the representative's line, not over it.
        line = 66;
    }
    if (soap) {
        // The counter is raised before each line, so the text falls on 62 to 64, or on 67 to 69
        // below the order data.
        for (const char* legal : {"O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS",
                                  "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278",
                                  "DO RICMS."})
            printer.Imp(++line, kLegalColumn, QLatin1String(legal));
    }
}

} // namespace talmo::printing
