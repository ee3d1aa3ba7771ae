// The ICTe service interface of the freight-management system: every
// operation in registration order, parameters in order, "?" for nillable.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kWSCTeOperations = R"contract(
interface ICTe guid={C570DDF6-8023-5A7B-BB3E-747CFC3EE405} ns=${tempuri} encoding=utf-8 action=${tempuri}ICTe/%operationName% style=document metadata=wcf
op BuscarAverbacaoCTes(protocolo:Protocolos(WebService.Carga)?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU
op BuscarCTes(protocolo:Protocolos(WebService.Carga)?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesTk(protocolo:Protocolos(WebService.Carga)?, tipoDocumentoRetorno:TipoDocumentoRetorno, token:string?, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesPorCarga(protocoloIntegracaoCarga:int, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia:int, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesPorBoleto(nossoNumeroBoleto:string?, numeroBanco:string?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesPorPeriodo(dataInicial:string?, dataFinal:string?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int, codigoTipoOperacao:string?, situacao:string?) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesPorPeriodoTk(dataInicial:string?, dataFinal:string?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int, codigoTipoOperacao:string?, situacao:string?, token:string?) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno:TipoDocumentoRetorno, codificarUTF8:string?, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU
op ConfirmarIntegracaoCTeComplementar(protocoloCTe:int) -> RetornoOfboolean
op GerarCCe(camposCCe:CamposCCe?, protocoloCTe:int) -> RetornoOfboolean
op EnviarCCe(cce:CCe?) -> RetornoOfboolean
op ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe:int) -> RetornoOfboolean
op BuscarCTePorProtocolo(protocoloCTe:int, tipoDocumentoRetorno:TipoDocumentoRetorno) -> RetornoOfCTepIzbOyUQ
op InformarPrevisaoPagamentoCTe(protocoloCTe:int, dataPrevisaoPagamento:string?, observacao:string?) -> RetornoOfboolean
op ConfirmarPagamentoCTe(protocoloCTe:int, dataPagamento:string?, observacao:string?) -> RetornoOfboolean
op BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio:int, limite:int) -> RetornoOfPaginacaoOfint51p1vPsU
op BuscarTitulosPorPeriodo(inicio:int, limite:int, dataInicial:string?, dataFinal:string?) -> RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU
op BuscarCTeCanceladoPorProtocolo(protocoloCTe:int, statusCTe:string?) -> RetornoOfCTepIzbOyUQ
op ConfirmarConsultaCTeCancelado(protocoloCTe:int) -> RetornoOfboolean
op BuscarOutrosDocsPorPeriodo(dataInicial:string?, dataFinal:string?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
op BuscarFaturaCTes(protocolo:Protocolos(WebService.Carga)?, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:int, limite:int) -> RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU
op QuitarTituloCTe(codigoTitulo:int, dataPagamento:string?, observacao:string?, valorAcrescimo:decimal, valorDesconto:decimal) -> RetornoOfboolean
op BuscarFaturasCTePorProtocolo(protocoloCTe:int) -> RetornoOfFaturasCTepIzbOyUQ
op BuscarNotaFiscal(chaveNFe:string?) -> RetornoOfDocumentosCTepIzbOyUQ
op BuscarCTesFaturadosPendenteDeIntegracao(inicio:int, limite:int) -> RetornoOfPaginacaoOfint51p1vPsU
op ConfirmarIntegracaoCTeFaturado(protocoloCTe:int) -> RetornoOfboolean
op VerificarSituacaoCTe(chavesCTe:[string]?) -> RetornoOfArrayOfSituacaoCTepIzbOyUQ
op EnviarArquivoXMLCTe(arquivo:StreamBody) -> RetornoOfstring
op AnularCTe(protocoloCTe:int, dataEventoDesacordo:string?, valorCTeSustituicao:decimal, cnpjTomador:string?, observacaoCTeAnulacao:string?, observacaoCTeSustituicao:string?) -> RetornoOfboolean
op IntegrarDadosCTesAnteriores(protocolo:Protocolos(WebService.Carga)?, Ctes:[CTe(Embarcador.CTe)]?) -> RetornoOfboolean
op IntegrarCTesAnteriores(protocolo:Protocolos(WebService.Carga)?, TokensXMLCtes:[TokenCte]?) -> RetornoOfboolean
op ReemitirCTesRejeitados(protocoloCarga:int) -> RetornoOfboolean
op RetornarIntegracaoPagamento(retornoIntegracaoPagamento:RetornoIntegracaoPagamento?) -> RetornoOfboolean
op BuscarCTePorChave(chaveCTe:string?) -> RetornoOfCTe_S2VakUsz
op EnviarCTeAnterior(cte:CTe(Embarcador.CTe)?, numeroCarga:string?, numeroBooking:string?, numeroOS:string?) -> RetornoOfboolean
op EnviarDadosAverbacao(dadosAverbacao:DadosAverbacao?, numeroCarga:string?, numeroBooking:string?, numeroOS:string?) -> RetornoOfboolean
op BuscarDadosAverbacao(chaveCTe:string?) -> RetornoOfArrayOfDadosAverbacao_S2VakUsz
op SalvarDadosDoMercante(dadosDoMercante:DadosDoMercante?) -> RetornoOfboolean
op IntegrarDadosCTeAnteriores(dadosCtes:DadosCTes?) -> RetornoOfboolean
op RealizarAnulacaoGerencial(requestAnulacao:RequestAnulacaoGerencial?) -> RetornoOfboolean
op EnviarCTe(cte:CTe(Embarcador.CTe)?, protocoloCarga:int) -> RetornoOfboolean
)contract";
// clang-format on

}  // namespace services::contracts::texts
