// The IMDFe service interface of the freight-management system: every
// operation in registration order, parameters in order, "?" for nillable.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kWSMDFeOperations = R"contract(
interface IMDFe guid={D5E784CD-F6C1-51EF-BFFE-A25CB85B8A2D} ns=${tempuri} encoding=utf-8 action=${tempuri}IMDFe/%operationName% style=document metadata=wcf
op BuscarMDFes(protocoloIntegracaoCarga:int, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
op BuscarMDFesPorCarga(protocoloIntegracaoCarga:int, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
op BuscarMDFesPorPeriodo(dataInicial:string?, dataFinal:string?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
op BuscarMDFePorProtocolo(protocoloMDFe:int, tipoDocumentoRetorno:TipoDocumentoRetorno) -> RetornoOfMDFeUBGeyIFJ
op SolicitarEncerramentoMDFePorChaveCTe(chaveCTe:string?) -> RetornoOfboolean
op EnviarArquivoXMLMDFe(arquivo:StreamBody) -> RetornoOfstring
op ConsultaStatusMDFePorChaveCTe(chaveCTe:string?) -> RetornoOfStatusMDFeCgwIm_SdB
op SolicitarEmissaoMDFe(mdfeManual:MDFeManual?) -> RetornoOfProtocoloMDFeManualUBGeyIFJ
op BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual:int, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
op EnviarMDFeAquaviario(mdfeAquaviario:MDFeAquaviario?) -> RetornoOfboolean
op AtualizarSituacaoMDFeAquaviario(chaveMDFe:string?, statusMDFe:StatusMDFe, protocolo:string?, dataEvento:dateTime, mensagemRetornoSefaz:string?, motivo:string?) -> RetornoOfboolean
)contract";
// clang-format on

}  // namespace services::contracts::texts
