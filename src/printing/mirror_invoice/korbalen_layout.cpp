/*
 * Reads and prints an invoice on fixed line and column positions, breaking the item rows into
 * pages of twenty. read() fills the record and place() works from the record alone, so the page
 * count is known before the first line prints. Within place() the customer block is repeated after
 * each page break, a running total is carried from page to page, and the totals area holds
 * asterisks until the last page, where placeTotals() prints the real amounts. What belongs on a
 * page must be placed before NovaPagina() starts the next one.
 */
#include "printing/mirror_invoice/korbalen_layout.h"

#include "platform/format/formatter.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/invoice_reader.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "printing/mirror_invoice/layout_text.h"
#include "session/text_utils.h"

namespace talmo::printing {

using format::formatFloat;
using textprint::RDprint;

namespace {

constexpr int kRowsPerPage = 20;
constexpr int kLinesPerPage = 96;
constexpr int kColumns = 175;

const QString kMoney = QStringLiteral("###,###,##0.00");
const QString kCarried = QStringLiteral("##,###,##0.00");
const QString kQuantity = QStringLiteral("##,###.000");
const QString kExportWeight = QStringLiteral("###.00");
const QString kControl = QStringLiteral("000000");

// Invoice columns printed as the row holds them.
constexpr FieldCell kCompanyTexts[] = {
    {4, 5, "EMPRESA", kExpanded}, {5, 5, "EMDERECO"}, {6, 5, "CIDADE"}, {7, 5, "CNPJ"}, {8, 5, "INSCRICAO_ESTADUAL"},
};
constexpr FieldCell kCustomerTexts[] = {
    {15, 2, "NOME_CLIENTE"},     {15, 151, "DATA_EMISSAO"}, {17, 2, "ENDERECO_CLIENTE"}, {17, 90, "BAIRRO_CLIENTE"},
    {17, 130, "CEP_CLIENTE"},    {17, 151, "DATA_SAIDA"},   {20, 2, "CIDADE_CLIENTE"},   {20, 75, "FONE_CLIENTE"},
    {20, 103, "UF_CLIENTE"},
};
constexpr FieldCell kCarrierTexts[] = {
    {67, 2, "razao_social_transportadora"}, {67, 89, "tipo_frete"},       {67, 105, "PLACA_VEICULO"},
    {69, 2, "endereco_transportadora"},     {69, 75, "cidade_transportadora"}, {69, 124, "uf_transportadora"},
    {72, 6, "quantidade_volumes"},          {72, 30, "especie_volumes"},  {72, 50, "marca"},
};

// Totals area, masked with asterisks on every page but the last.
struct Mask {
    int line;
    int column;
    int width;
};
constexpr Mask kMask[] = {
    {60, 3, 10},   {60, 40, 10},  {60, 77, 10},  {60, 115, 10}, {60, 145, 10}, {63, 3, 10},   {63, 40, 10},
    {63, 77, 10},  {63, 115, 10}, {63, 145, 10}, {67, 105, 10}, {67, 135, 10}, {69, 135, 10}, {72, 30, 10},
    {72, 45, 10},  {72, 75, 10},  {72, 105, 10}, {72, 150, 10}, {67, 3, 20},   {69, 3, 20},   {69, 75, 20},
    {67, 89, 2},   {67, 124, 2},  {69, 124, 2},  {72, 3, 2},
};

constexpr int kFirstRowLine = 32;
constexpr int kLeaderColumn = 8;
// Both transport amounts end in column 74: ten characters from column 65 when brought forward,
// nine from column 66 when carried.
constexpr int kBroughtColumn = 65;
constexpr int kCarriedColumn = 66;
constexpr int kAmountColumn = 65;
constexpr int kPageCount[] = {89, 153};
constexpr int kClassificationLine = 77;
constexpr int kClassificationsShown = 8;

QString money(double value)
{
    // Pads to ten characters so that the right edges line up. An amount of 999,999.99 just fits; a
    // longer one is not cut but runs on to the right.
    return formatFloat(kMoney, value).rightJustified(10);
}

QString pageCount(int page, int pages)
{
    // Page 2 of 3 gives "02 / 03".
    return formatFloat(QStringLiteral("00"), page) + QStringLiteral(" / ") + formatFloat(QStringLiteral("00"), pages);
}

// "DE TRANSPORTE" and "A TRANSPORTAR" with their dots, in 12 cpi: the dots
// stop short of the amount instead of running under it.
QString leader(const RDprint& printer, const char* label, int amountColumn)
{
    return fitBefore(printer, QLatin1String(label) + QString(43, u'.'), kLeaderColumn, k12cpi, amountColumn);
}

bool foreignCustomer(const RecordRow& nota)
{
    // This one test decides the zero tax number, the "ISENTO" registration and the printed
    // weights, which keeps the three in agreement.
    return nota.text(QStringLiteral("tipo_pessoa")) == u"E";
}

// Repeated on every page of the invoice.
void placeCustomer(const InvoiceRecord& record, RDprint& printer)
{
    const RecordRow& nota = record.invoice;
    const bool foreign = foreignCustomer(nota);
    printer.Imp(11, 2, nota.text(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(40));
    const QString operation = session::TirarEspacos(nota.text(QStringLiteral("CODIGO_NATUREZA_OPERACAO")));
    // A point goes in after the first character: "5102" becomes "5.102".
    printer.Imp(11, 62, operation.left(1) + u'.' + operation.mid(1, 15));
    printer.Imp(15, 110,
                foreign ? QStringLiteral("00.000.000/0000-00")
                        : customerTaxNumber(nota.text(QStringLiteral("TIPO_PESSOA")), nota.text(QStringLiteral("CGC_CLIENTE"))));
    placeCells(nota, kCustomerTexts, printer);
    printer.Imp(20, 115, foreign ? QStringLiteral("ISENTO") : nota.text(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")));
    printer.Imp(20, 152, record.serverTime.toString(QStringLiteral("HH:mm:ss")));
}

void placeRow(const RecordRow& nota, const RecordRow& item, int line, bool suframa, RDprint& printer)
{
    const auto text = [&item](const char* field) { return item.text(QLatin1String(field)); };
    const auto number = [&item](const char* field) { return item.number(QLatin1String(field)); };
    // A row is one of three kinds, tested in this order: a product, a free text for the invoice
    // body, or a charge or other plain description. A row with a product code prints as a product
    // even if it also has a text. Only products put their total in column 145; the other two kinds
    // put their amount in kAmountColumn.
    if (!item.isNull(QStringLiteral("CODIGO_PRODUTO"))) {
        printer.Imp(line, 1, formatFloat(QStringLiteral("#####"), number("CODIGO_PRODUTO")).rightJustified(5));
        printer.Imp(line, 11, text("DESCRICAO").left(27));
        printer.Imp(line, 87, text("CODIGO_CLASSIFICACAO").left(4));
        printer.Imp(line, 93, text("CODIGO_SITUACAO_TRIBUTARIA"));
        printer.Imp(line, 100, text("CODIGO_UNIDADE_MEDIDA").left(3));
        printer.Imp(line, 69, formatFloat(kQuantity, number("PESO_LIQUIDO")).rightJustified(12));
        printer.Imp(line, 103, formatFloat(kQuantity, number("QUANTIDADE")).rightJustified(12));
        printer.Imp(line, 122, formatFloat(kMoney, number("VALOR_UNITARIO")).rightJustified(9));
        printer.Imp(line, 145, money(number("TOTAL_ITEM")));
        // Suframa customers are exempt: their rows carry no ICMS rate.
        if (!suframa)
            printer.Imp(line, 160, formatFloat(QStringLiteral("#0"), number("ALIQUOTA_ICMS")).rightJustified(2));
        return;
    }
    if (!item.isNull(QStringLiteral("observacao_corpo"))) {
        printer.ImpF(line, 2, session::UnirLinhas(text("observacao_corpo")), k20cpi);
        if (number("DESCONTO_SUFRAMA") != 0)
            printer.Imp(line, kAmountColumn, money(number("DESCONTO_SUFRAMA")));
        return;
    }
    // A charge of the load (TIPO 3) goes on the invoice of the load's first
    // delivery only.
    int column = 2;
    if (number("TIPO") == 3) {
        // With a MENOR_ORDEM_CARREGAMENTO of 1, the charge prints on the invoice of order 1 and is
        // left off those of 2 and 3. There the row's line stays blank, since place() has already
        // counted it.
        if (nota.number(QStringLiteral("ORDEM_CARREGAMENTO")) != nota.number(QStringLiteral("MENOR_ORDEM_CARREGAMENTO")))
            return;
        column = 11;
    }
    printer.Imp(line, column, text("DESCRICAO").left(40));
    if (number("TOTAL_ITEM") > 0)
        printer.Imp(line, kAmountColumn, money(number("TOTAL_ITEM")));
}

void placeTotals(const InvoiceRecord& record, int pages, RDprint& printer)
{
    const RecordRow& nota = record.invoice;
    const auto number = [&nota](const char* field) { return nota.number(QLatin1String(field)); };
    printer.Imp(60, 3, money(number("BASE_ICMS")));
    printer.Imp(60, 40, money(number("IMPOSTO_ICMS")));
    printer.Imp(60, 145, money(number("total_produtos")));
    // Freight is held back only when both conditions are met: the parameter is 0 and the freight
    // type is not 1. A parameter of 1, or type 1 with a parameter of 0, prints the FRETE amount.
    const bool noFreight = record.parameters.number(QStringLiteral("imprime_frete_nota")) == 0
        && record.freight.number(QStringLiteral("tipo_frete")) != 1;
    printer.Imp(63, 3, noFreight ? QStringLiteral("0,00").rightJustified(10) : money(number("FRETE")));
    printer.Imp(63, 40, money(number("despesas_acessorias")));
    printer.Imp(63, 110, money(number("VALOR_TOTAL_IPI")));
    printer.Imp(63, 145, money(number("valor_total")));

    placeCells(nota, kCarrierTexts, printer);
    // A carrier's tax number is never a lone ".", the value that stands for none.
    const QString carrier = nota.text(QStringLiteral("cgc_transportadora"));
    if (!nota.isNull(QStringLiteral("cgc_transportadora")) && carrier != u".")
        printer.Imp(67, 135, carrier);
    if (!nota.isNull(QStringLiteral("inscricao_estadual_transp")) && nota.text(QStringLiteral("inscricao_estadual_transp")) != u"0")
        printer.Imp(69, 135, nota.text(QStringLiteral("inscricao_estadual_transp")));
    if (foreignCustomer(nota)) {
        printer.Imp(72, 90, formatFloat(kExportWeight, number("peso_bruto")).rightJustified(10));
        printer.Imp(72, 150, formatFloat(kExportWeight, number("peso_liquido")).rightJustified(10));
    }
    // Earlier pages get their count at the page break. This one is the last, so both numbers are
    // the same, as in "03 / 03".
    if (pages > 1)
        printer.Imp(kPageCount[0], kPageCount[1], pageCount(pages, pages));
}

} // namespace

void KorbalenLayout::setUpPrinter(RDprint& printer) const
{
    printer.setTamanhoQteLinhas(kLinesPerPage);
    printer.setTamanhoQteColunas(kColumns);
    printer.setTamanhoQteLPP(textprint::Oito);
    printer.setFonteTamanhoPadrao(textprint::S20cpp);
}

void KorbalenLayout::read(InvoiceReader& reader) const
{
    reader.invoice();
    reader.serverTime();
    reader.items(true);
    // The item count has to be known before the remaining steps: 20 rows fit on one page, 21 need
    // two. The control number prints only around a page break, so for a single page it is not
    // read.
    const auto rows = reader.record().items.size();
    const bool severalPages = rows > std::size_t(kRowsPerPage);
    if (severalPages)
        reader.controlNumber();
    // Only an invoice of several pages closes the parameters first; for the
    // others an open query stays on the row it has.
    reader.parametersAndFreight(severalPages);
    reader.classifications();
}

void KorbalenLayout::place(const InvoiceRecord& record, RDprint& printer) const
{
    const RecordRow& nota = record.invoice;
    printer.ImpF(5, 148, formatFloat(QStringLiteral("000000"), double(nota.integer(QStringLiteral("NOTA_SAIDA")))), kExpanded);
    placeCells(nota, kCompanyTexts, printer);
    placeCustomer(record, printer);

    const QDateTime emissao = nota.dateTime(QStringLiteral("DATA_EMISSAO"));
    const QDateTime validade = nota.dateTime(QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    // All three must hold: a registration, a valid expiry and an issue no later than that expiry.
    // The time of day takes part in the comparison, and equality still counts as exempt.
    const bool suframa = !nota.isNull(QStringLiteral("SUFRAMA")) && validade.isValid() && emissao <= validade;

    const int rows = int(record.items.size());
    // Rounds up: 20 rows give 1, 21 give 2 and 41 give 3. No rows give 0, and then neither a page
    // count nor a mask prints.
    const int pages = (rows + kRowsPerPage - 1) / kRowsPerPage;
    const QString control = formatFloat(kControl, record.controlNumber);
    int page = 0;
    int onPage = 0;
    int line = kFirstRowLine - 1;
    double total = 0;
    bool broughtForward = false;
    for (int row = 0; row < rows; ++row) {
        const RecordRow& item = record.items[std::size_t(row)];
        ++line;
        if (broughtForward && total > 0) {
            printer.ImpF(line, kLeaderColumn, leader(printer, "DE TRANSPORTE", kBroughtColumn), k12cpi);
            printer.Imp(line, kBroughtColumn, money(total));
            broughtForward = false;
            ++line;
        }
        ++onPage;
        placeRow(nota, item, line, suframa, printer);
        // The sum is not reset at a page break: pages of 100.00 and 50.00 carry 100.00 and then
        // 150.00.
        total += item.number(QStringLiteral("TOTAL_ITEM"));

        // The break comes only when another row follows, so 40 rows end on page 2 and do not open
        // an empty third one.
        if (onPage >= kRowsPerPage && rows > kRowsPerPage && row + 1 < rows) {
            broughtForward = true;
            ++line;
            printer.ImpF(line, kLeaderColumn, leader(printer, "A TRANSPORTAR", kCarriedColumn), k12cpi);
            printer.Imp(line, kCarriedColumn, formatFloat(kCarried, total).rightJustified(9));
            ++page;
            for (const Mask& mask : kMask)
                printer.Imp(mask.line, mask.column, QString(mask.width, u'*'));
            printer.Imp(kPageCount[0], kPageCount[1], pageCount(page, pages));
            printer.Imp(90, 117, nota.text(QStringLiteral("nome_fantazia")));
            printer.Imp(90, 128, nota.text(QStringLiteral("PLACA_VEICULO")));
            printer.Imp(90, 151, control);

            printer.NovaPagina();
            // Later pages have this mark and the control number at the top; the company cells and
            // the invoice number print on the first page only.
            printer.Imp(4, 110, QStringLiteral("XX"));
            printer.Imp(4, 155, control);
            placeCustomer(record, printer);
            line = kFirstRowLine - 1;
            onPage = 0;
        }
    }

    placeTotals(record, pages, printer);

    line = pages > 1 ? kClassificationLine + 1 : kClassificationLine;
    int shown = 0;
    for (const FiscalClassification& c : record.classifications) {
        if (shown++ == kClassificationsShown)
            break;
        printer.Imp(line++, 2, c.code + u'-' + c.ncm);
    }
}

} // namespace talmo::printing
