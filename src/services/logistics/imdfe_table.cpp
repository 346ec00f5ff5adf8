// IMDFe: cargo manifests (MDF-e). One operation a line, in registration order.
#include "services/logistics/tables.h"

namespace talmo::services::logistics {

// Hands out the IMDFe contract as one block of text; interfaceTables() decodes it as UTF-8 and has
// InterfaceTable::parse resolve the type names against the catalogue. The pointer refers to a
// string literal, so it stays valid for as long as the module is loaded and must not be freed. A
// type name used here has to exist in typeCatalogueTable(), and adding a row is enough to have the
// operation, its parameters, its result and the types it reaches registered.
const char* imdfeTable()
{
    // Each row reads as operation name, parameters as "name type" pairs, then the result type. The
    // names go into the registries exactly as spelled, so case matters. In BuscarMDFes the three
    // int parameters get no registration of their own, while the enum tipoDocumentoRetorno gets
    // one with the namespace of its type. The raw literal keeps the line breaks next to its
    // delimiters, so the text starts with an empty line, and ordinary parentheses in the rows do
    // not end it.
    return R"table(
BuscarMDFes(protocoloIntegracaoCarga int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
BuscarMDFesPorCarga(protocoloIntegracaoCarga int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
BuscarMDFesPorPeriodo(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
BuscarMDFePorProtocolo(protocoloMDFe int, tipoDocumentoRetorno TipoDocumentoRetorno) RetornoOfMDFeUBGeyIFJ
SolicitarEncerramentoMDFePorChaveCTe(chaveCTe string) RetornoOfboolean
EnviarArquivoXMLMDFe(arquivo StreamBody) RetornoOfstring
ConsultaStatusMDFePorChaveCTe(chaveCTe string) RetornoOfStatusMDFeCgwIm_SdB
SolicitarEmissaoMDFe(mdfeManual MDFeManual) RetornoOfProtocoloMDFeManualUBGeyIFJ
BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
EnviarMDFeAquaviario(mdfeAquaviario MDFeAquaviario) RetornoOfboolean
AtualizarSituacaoMDFeAquaviario(chaveMDFe string, statusMDFe StatusMDFe, protocolo string, dataEvento dateTime, mensagemRetornoSefaz string, motivo string) RetornoOfboolean
)table";
}

} // namespace talmo::services::logistics
