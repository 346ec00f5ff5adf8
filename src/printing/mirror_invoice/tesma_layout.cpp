/*
 * Gives the family layout the positions of this form and sets up its page; the blocks themselves
 * are printed by the base class. The base class keeps a reference to the positions, and the
 * positions hold spans over the field tables, so all of them are constants that last as long as
 * the program.
 */
#include "printing/mirror_invoice/tesma_layout.h"

#include "platform/textprint/rdprint.h"

namespace talmo::printing {

namespace {

constexpr FieldCell kHeader[] = {
    {15, 12, "NOME_CLIENTE"},     {15, 149, "DATA_EMISSAO"}, {18, 12, "ENDERECO_CLIENTE"},
    {18, 86, "BAIRRO_CLIENTE"},   {18, 120, "CEP_CLIENTE"},  {18, 149, "DATA_SAIDA"},
    {20, 12, "CIDADE_CLIENTE"},   {20, 66, "FONE_CLIENTE"},  {20, 97, "UF_CLIENTE"},
    {20, 104, "INSCRICAO_ESTADUAL_CLIENTE"},
};

constexpr FieldCell kCarrier[] = {
    {65, 12, "razao_social_transportadora"}, {65, 101, "tipo_frete"},
    {65, 133, "cgc_transportadora"},         {67, 12, "endereco_transportadora"},
    {67, 87, "cidade_transportadora"},       {67, 127, "uf_transportadora"},
    {67, 133, "inscricao_estadual_transp"},  {70, 25, "especie_volumes"},
    {70, 59, "marca"},
};

constexpr FamilyPositions kTesma{
    .header = kHeader,
    .invoiceNumber = {1, 127},
    .nature = {11, 12},
    .natureCode = {11, 58},
    .customerTaxNumber = {15, 110},
    .firstItemLine = 31,
    .items = {.code = 11, .description = 20, .quantity = 79, .classification = 86, .situation = 91, .unit = 99,
              .weight = 109, .unitValue = 124, .total = 145, .rate = 157},
    .discountLabelColumn = 9,
    .discountAmountColumn = 135,
    .observationColumn = 9,
    .taxLine = 58,
    .totalsLine = 61,
    .totals = {.base = 23, .icms = 52, .substitutionBase = 83, .substitution = 111, .total = 141},
    .carrier = kCarrier,
    .plate = {65, 106},
    .volumeCount = {70, 15},
    .grossWeight = {70, 120},
    .netWeight = {70, 141},
    .summaryHeader = {75, 85},
    .priceListHeaderLine = 75,
    .priceListLastLine = 79,
    .order = {80, 10},
    .load = {81, 10},
    .dueDates = {82, 30},
    .agent = {83, 10},
    .driver = {84, 10},
};

} // namespace

TesmaLayout::TesmaLayout() : FamilyLayout(kTesma) {}

void TesmaLayout::setUpPrinter(textprint::RDprint& printer) const
{
    printer.setTamanhoQteLinhas(100);
    printer.setTamanhoQteColunas(165);
    printer.setTamanhoQteLPP(textprint::Oito);
    printer.setFonteTamanhoPadrao(textprint::S20cpp);
}

} // namespace talmo::printing
