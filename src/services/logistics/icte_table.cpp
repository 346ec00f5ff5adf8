// ICTe: freight documents (CT-e). One operation a line, in registration order.
#include "services/logistics/tables.h"

namespace talmo::services::logistics {

// Supplies the CT-e operations as text in the row layout that InterfaceTable::parse reads. Every
// result is a RetornoOf wrapper, and the operations that take inicio and limite are the ones that
// return a RetornoOfPaginacaoOf page. The place of those two varies: BuscarCTesTk has token before
// them, BuscarCTesPorPeriodo has codigoTipoOperacao and situacao after them, and
// BuscarTitulosPorPeriodo starts with them. Parsing keeps parameters in row order, so copy a row's
// order as it stands. Dates such as dataInicial are declared string, so their format is not
// checked by type.
const char* icteTable()
{
    return R"table(
BuscarAverbacaoCTes(protocolo Protocolos@WebService.Carga, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU
BuscarCTes(protocolo Protocolos@WebService.Carga, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesTk(protocolo Protocolos@WebService.Carga, tipoDocumentoRetorno TipoDocumentoRetorno, token string, inicio int, limite int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorCarga(protocoloIntegracaoCarga int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorBoleto(nossoNumeroBoleto string, numeroBanco string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorPeriodo(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int, codigoTipoOperacao string, situacao string) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesPorPeriodoTk(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int, codigoTipoOperacao string, situacao string, token string) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno TipoDocumentoRetorno, codificarUTF8 string, inicio int, limite int) RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU
ConfirmarIntegracaoCTeComplementar(protocoloCTe int) RetornoOfboolean
GerarCCe(camposCCe CamposCCe, protocoloCTe int) RetornoOfboolean
EnviarCCe(cce CCe) RetornoOfboolean
ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe int) RetornoOfboolean
BuscarCTePorProtocolo(protocoloCTe int, tipoDocumentoRetorno TipoDocumentoRetorno) RetornoOfCTepIzbOyUQ
InformarPrevisaoPagamentoCTe(protocoloCTe int, dataPrevisaoPagamento string, observacao string) RetornoOfboolean
ConfirmarPagamentoCTe(protocoloCTe int, dataPagamento string, observacao string) RetornoOfboolean
BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio int, limite int) RetornoOfPaginacaoOfint51p1vPsU
BuscarTitulosPorPeriodo(inicio int, limite int, dataInicial string, dataFinal string) RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU
BuscarCTeCanceladoPorProtocolo(protocoloCTe int, statusCTe string) RetornoOfCTepIzbOyUQ
ConfirmarConsultaCTeCancelado(protocoloCTe int) RetornoOfboolean
BuscarOutrosDocsPorPeriodo(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
BuscarFaturaCTes(protocolo Protocolos@WebService.Carga, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU
QuitarTituloCTe(codigoTitulo int, dataPagamento string, observacao string, valorAcrescimo decimal, valorDesconto decimal) RetornoOfboolean
BuscarFaturasCTePorProtocolo(protocoloCTe int) RetornoOfFaturasCTepIzbOyUQ
BuscarNotaFiscal(chaveNFe string) RetornoOfDocumentosCTepIzbOyUQ
BuscarCTesFaturadosPendenteDeIntegracao(inicio int, limite int) RetornoOfPaginacaoOfint51p1vPsU
ConfirmarIntegracaoCTeFaturado(protocoloCTe int) RetornoOfboolean
VerificarSituacaoCTe(chavesCTe ArrayOfstring) RetornoOfArrayOfSituacaoCTepIzbOyUQ
EnviarArquivoXMLCTe(arquivo StreamBody) RetornoOfstring
AnularCTe(protocoloCTe int, dataEventoDesacordo string, valorCTeSustituicao decimal, cnpjTomador string, observacaoCTeAnulacao string, observacaoCTeSustituicao string) RetornoOfboolean
IntegrarDadosCTesAnteriores(protocolo Protocolos@WebService.Carga, Ctes ArrayOfCTe@Embarcador.CTe) RetornoOfboolean
IntegrarCTesAnteriores(protocolo Protocolos@WebService.Carga, TokensXMLCtes ArrayOfTokenCte) RetornoOfboolean
ReemitirCTesRejeitados(protocoloCarga int) RetornoOfboolean
RetornarIntegracaoPagamento(retornoIntegracaoPagamento RetornoIntegracaoPagamento) RetornoOfboolean
BuscarCTePorChave(chaveCTe string) RetornoOfCTe_S2VakUsz
EnviarCTeAnterior(cte CTe@Embarcador.CTe, numeroCarga string, numeroBooking string, numeroOS string) RetornoOfboolean
EnviarDadosAverbacao(dadosAverbacao DadosAverbacao, numeroCarga string, numeroBooking string, numeroOS string) RetornoOfboolean
BuscarDadosAverbacao(chaveCTe string) RetornoOfArrayOfDadosAverbacao_S2VakUsz
SalvarDadosDoMercante(dadosDoMercante DadosDoMercante) RetornoOfboolean
IntegrarDadosCTeAnteriores(dadosCtes DadosCTes) RetornoOfboolean
RealizarAnulacaoGerencial(requestAnulacao RequestAnulacaoGerencial) RetornoOfboolean
EnviarCTe(cte CTe@Embarcador.CTe, protocoloCarga int) RetornoOfboolean
)table";
}

} // namespace talmo::services::logistics
