/*
 * Holds the positions of one form as constants and hands them out by reference, so that another
 * layout can print its blocks at the same places.
 */
#include "printing/mirror_invoice/vantorelia_layout.h"

#include "printing/mirror_invoice/layout_text.h"

namespace talmo::printing {

namespace {

constexpr FieldCell kHeader[] = {
    {4, 5, "EMPRESA", kExpanded},  {5, 5, "EMDERECO"},          {6, 5, "CIDADE"},
    {7, 5, "CNPJ"},                  {8, 5, "INSCRICAO_ESTADUAL"}, {13, 5, "NOME_CLIENTE"},
    {13, 150, "DATA_EMISSAO"},       {15, 5, "ENDERECO_CLIENTE"},  {15, 85, "BAIRRO_CLIENTE"},
    {15, 128, "CEP_CLIENTE"},        {15, 150, "DATA_SAIDA"},      {17, 5, "CIDADE_CLIENTE"},
    {17, 70, "FONE_CLIENTE"},        {17, 98, "UF_CLIENTE"},       {17, 120, "INSCRICAO_ESTADUAL_CLIENTE"},
};

constexpr FieldCell kCarrier[] = {
    {48, 9, "razao_social_transportadora"}, {48, 94, "tipo_frete"},
    {48, 138, "cgc_transportadora"},        {50, 9, "endereco_transportadora"},
    {50, 79, "cidade_transportadora"},      {50, 124, "uf_transportadora"},
    {50, 138, "inscricao_estadual_transp"}, {52, 34, "especie_volumes"},
    {52, 65, "marca"},
};

constexpr FamilyPositions kVantorelia{
    .header = kHeader,
    .invoiceNumber = {5, 148},
    .nature = {11, 5},
    .natureCode = {11, 48},
    .customerTaxNumber = {13, 115},
    .firstItemLine = 21,
    .items = {.code = 5, .description = 15, .quantity = 60, .classification = 70, .situation = 76, .unit = 84,
              .weight = 97, .unitValue = 113, .total = 135, .rate = 149},
    .discountLabelColumn = 9,
    .discountAmountColumn = 135,
    .observationColumn = 9,
    .taxLine = 43,
    .totalsLine = 45,
    .totals = {.base = 26, .icms = 60, .substitutionBase = 85, .substitution = 120, .total = 148},
    .carrier = kCarrier,
    .plate = {48, 103},
    .volumeCount = {52, 20},
    .grossWeight = {52, 130},
    .netWeight = {52, 148},
    .summaryHeader = {54, 85},
    .priceListHeaderLine = 54,
    .priceListLastLine = 58,
    .order = {59, 10},
    .load = {60, 10},
    .dueDates = {60, 30},
    .agent = {61, 10},
    .driver = {62, 10},
};

} // namespace

// FamilyLayout stores the reference, not a copy, so this must go on returning an object that
// outlives the layouts built on it. Being constexpr, the table is also ready before any code runs.
const FamilyPositions& vantoreliaPositions()
{
    return kVantorelia;
}

} // namespace talmo::printing
