// ATMWebSvrPortType: the cargo-insurance endorsement service. One operation a line, in registration order.
#include "services/logistics/tables.h"

namespace talmo::services::logistics {

// Supplies the insurance endorsement operations as text in the row layout that
// InterfaceTable::parse reads: name, bracketed parameters, result type. Every row starts with
// usuario, senha and codatm, and all parameters and results are declared string, so even
// ValorMercadoria and DataEmissao get no type check from the table.
const char* atmWebSvrTable()
{
    return R"table(
averbaCTe(usuario string, senha string, codatm string, xmlCTe string) string
averbaCTe20(usuario string, senha string, codatm string, xmlCTe string) string
averbaNFe(usuario string, senha string, codatm string, xmlNFe string) string
averbaNFe20(usuario string, senha string, codatm string, xmlNFe string) string
averbaATM(usuario string, senha string, codatm string, Serie string, Numero string, UFOrigem string, UFDestino string, Urbano string, TipoMercadoria string, ValorMercadoria string, Placa string, CodigoLiberacao string, CPFMotorista string, CNPJEmissor string, OCD string, IC string, RI string, TranspProprio string, DataEmissao string, TipoDocto string, TipoTransporte string, TipoMovimento string, TaxaRCFDC string, PercursoComplementar string, PercursoComplementarTransporte string, PercursoComplementarUFOrigem string, PercursoComplementarUFDestino string, RGMotorista string, Ramo string, Filial string, Rastreado string, Escolta string, Observacoes string, ValorContainner string, ValorAcessorios string, MeiosProprios string, DataEmbarque string, ValorFrete string, ValorDespesas string, ValorImpostos string, ValorLucrosEsperados string, ValorAvarias string, CodigoDaMercadoria string, HoraEmbarque string, CEPOrigem string, CEPDestino string, CNPJDDR string, MercadoriaNova string, TipoDeViagem string) string
listaErros(usuario string, senha string, codatm string) string
AddBackMail(usuario string, senha string, codatm string, aplicacao string, assunto string, remetentes string, destinatarios string, corpo string, chave string, chaveresp string) string
)table";
}

} // namespace talmo::services::logistics
