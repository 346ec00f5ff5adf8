/*
 * Varies three steps of the family layout at vantorelia's positions: rows without a product print
 * as text, the weight column may show a quantity, and a freight clause may follow the
 * observations. The steps that print share `line` by reference, so where one leaves it decides
 * where the next text goes.
 */
#include "printing/mirror_invoice/quemira_layout.h"

#include "platform/format/formatter.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "printing/mirror_invoice/layout_text.h"
#include "printing/mirror_invoice/vantorelia_layout.h"
#include "session/text_utils.h"

namespace talmo::printing {

using format::formatFloat;
using textprint::RDprint;

namespace {

constexpr int kTextColumn = 9;
constexpr int kDiscountColumn = 140;
// Below this many lines of running blocks a blank line comes before the clause.
constexpr int kRoomyBlocks = 19;

} // namespace

QuemiraLayout::QuemiraLayout() : FamilyLayout(vantoreliaPositions()) {}

int QuemiraLayout::placeItem(const RecordRow& item, int& line, RDprint& printer) const
{
    if (!item.isNull(QStringLiteral("CODIGO_PRODUTO")))
        return FamilyLayout::placeItem(item, line, printer);
    // A row without a product, such as the Suframa discount: its text, and
    // its amount on the line where the text ends.
    if (item.isNull(QStringLiteral("OBSERVACOES_CORPO")))
        return 0;
    const int passed = printMultiLine(printer, line, kTextColumn, item.text(QStringLiteral("OBSERVACOES_CORPO")));
    const double discount = item.number(QStringLiteral("DESCONTO_SUFRAMA"));
    if (discount != 0)
        printer.Imp(line, kDiscountColumn,
                    session::AlinharDireita(formatFloat(QStringLiteral("###,###,##0.00"), discount), 10));
    return passed;
}

QString QuemiraLayout::weightText(const RecordRow& item) const
{
    // Compares with the literal text NULL, not with isNull(); a unit holding that text keeps the
    // family's weight.
    if (item.text(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM")) == u"NULL")
        return FamilyLayout::weightText(item);
    // Pads on the left to 7 characters; a longer result is not cut.
    return formatFloat(QStringLiteral("00#.###"), item.number(QStringLiteral("QUANTIDADE"))).rightJustified(7);
}

void QuemiraLayout::afterObservations(const InvoiceRecord& record, int& line, int used, RDprint& printer) const
{
    // 18 lines used move the clause down one, 19 do not. The move happens even when there is no
    // freight to print.
    if (used < kRoomyBlocks)
        ++line;
    const double frete = record.invoice.number(QStringLiteral("FRETE"));
    if (frete > 0)
        printer.Imp(line, kTextColumn,
                    QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ")
                        + formatFloat(QStringLiteral("#,###,##0.00"), frete));
}

} // namespace talmo::printing
