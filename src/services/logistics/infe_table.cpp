// INFe: invoices (NF-e) and delivery receipts. One operation a line, in registration order.
#include "services/logistics/tables.h"

namespace talmo::services::logistics {

// Supplies the INFe rows to interfaceTables() in the same row format as imdfeTable(). The literal
// has static storage, so callers only borrow it. The row order is the order in which
// interfaceType() lists the methods and registerDocumentInterface() registers the operations.
const char* infeTable()
{
    // A suffix after @ picks the namespace where the catalogue declares the same short name more
    // than once. ArrayOfNotaFiscal, for example, exists in Embarcador.CTe, Embarcador.NFe and
    // WebService.Carga, and ValePedagio in MDFe and WebService.Carga. Names declared once, such as
    // Canhoto or TokenNF, stand without it. If a second type with one of those short names is
    // added to the catalogue, the bare uses here need a suffix. The ? on dataEntregaNotaCliente is
    // the only nillable mark in this table; taraContainer, a plain decimal, has none. Parameter
    // names keep their mixed case, as in TokensXMLNotasFiscais next to protocolo.
    return R"table(
BuscarNotasFiscaisVinculadas(protocoloCarga int, protocoloPedido int, chaveCTe string, inicio int, limite int) RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
EnviarStreamImagemCanhoto(imagem StreamBody) RetornoOfstring
EnviarImagemCanhotoLeituraOCR(usuario int, tokenImagem string) RetornoOfboolean
EnviarImagemCanhoto(latitude string, longitude string, usuario int, canhoto int, tokenImagem string, dataEntregaNotaCliente dateTime?, chaveNFe string, numeroNota int, serieNota int, cnpjCpfEmissor string) RetornoOfboolean
BuscarCargasAguardandoNotasFiscais(inicio int, limite int, codigoTipoOperacao string) RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo Protocolos@WebService.Carga) RetornoOfboolean
EnviarArquivoXMLNFe(arquivo StreamBody) RetornoOfstring
IntegrarNotasFiscais(protocolo Protocolos@WebService.Carga, TokensXMLNotasFiscais ArrayOfTokenNF) RetornoOfboolean
IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo Protocolos@WebService.Carga, TokensXMLNotasFiscais ArrayOfTokenNF, Averbacao Averbacao, ValePedagio ValePedagio@MDFe) RetornoOfboolean
IntegrarNotaFiscal(tokenXML TokenNF) RetornoOfint
InformarCancelamentoNotaFiscal(protocoloNFe int) RetornoOfboolean
IntegrarNotaFiscalPorPedido(Pedido Pedido@WebService.Carga, TokenXMLNotaFiscal TokenNF) RetornoOfboolean
SolicitarNotasFiscais(protocoloCarga int) RetornoOfboolean
BuscarCanhotosAvulsos(protocoloIntegracaoCarga int, inicio int, limite int) RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU
BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio int, limite int) RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe int) RetornoOfboolean
ExcluirNotaFiscalPorChave(protocolo Protocolos@WebService.Carga, chaveNFe string) RetornoOfboolean
ExcluirNotaFiscal(protocolo Protocolos@WebService.Carga, protocoloNotaFiscal int) RetornoOfboolean
RemoverNotaFiscal(notaFiscal NotaFiscal@WebService.Carga) RetornoOfboolean
InformarNotasFiscaisPorNumeroControle(notasFiscais ArrayOfNotaFiscal@Embarcador.NFe, NumeroControle string) RetornoOfboolean
InformarDadosContabeisNotaFiscal(notasFiscais ArrayOfNotaFiscal@Embarcador.NFe) RetornoOfboolean
IntegrarDadosNotasFiscais(protocolo Protocolos@WebService.Carga, notasFiscais ArrayOfNotaFiscal@Embarcador.NFe) RetornoOfboolean
EnviarStreamImagemOcorrencia(imagem StreamBody) RetornoOfstring
EnviarDigitalizacaoCanhoto(canhotoIntegracao Canhoto) RetornoOfboolean
EnviarImagemOcorrencia(usuario int, ocorrencia int, tokenImagem string) RetornoOfboolean
BuscarCanhotosNotasFiscaisDigitalizados(inicio int, limite int) RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU
ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo int) RetornoOfboolean
BuscarCanhoto(protocolo int) RetornoOfCanhotoNotaFiscal6G1AQy_Sx
BuscarCanhotoPorChaveNFe(chaveNFe string) RetornoOfCanhotoNotaFiscal6G1AQy_Sx
SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido int, motivoDoCancelamento string) RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
EnvioNFeColeta(numeroOS string, numeroContainer string, taraContainer decimal, listaLacres ArrayOfstring, listaChaves ArrayOfstring) RetornoOfboolean
BuscarNotasPorNumeroCarga(numerosCarga ArrayOfstring, dataCriacaoCargaInicial string, dataCriacaoCargaFinal string, codigoIntegracaoFilial string, destinatario string, codigoTipoOperacao string) RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU
EnviarXMLNotaFiscal(arquivo StreamBody) RetornoOfstring
VincularNotaFiscal(protocolo Protocolos@WebService.Carga, listaNotasFiscaisChaves ArrayOfNotaFiscalChave) RetornoOfboolean
)table";
}

} // namespace talmo::services::logistics
