// The INFe service interface of the freight-management system: every
// operation in registration order, parameters in order, "?" for nillable.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kWSNFeOperations = R"contract(
interface INFe guid={F0BCA12C-7F66-5455-8D8A-0D3637FE290C} ns=${tempuri} encoding=utf-8 action=${tempuri}INFe/%operationName% style=document metadata=wcf
op BuscarNotasFiscaisVinculadas(protocoloCarga:int, protocoloPedido:int, chaveCTe:string?, inicio:int, limite:int) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
op EnviarStreamImagemCanhoto(imagem:StreamBody) -> RetornoOfstring
op EnviarImagemCanhotoLeituraOCR(usuario:int, tokenImagem:string?) -> RetornoOfboolean
op EnviarImagemCanhoto(latitude:string?, longitude:string?, usuario:int, canhoto:int, tokenImagem:string?, dataEntregaNotaCliente:dateTime?, chaveNFe:string?, numeroNota:int, serieNota:int, cnpjCpfEmissor:string?) -> RetornoOfboolean
op BuscarCargasAguardandoNotasFiscais(inicio:int, limite:int, codigoTipoOperacao:string?) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
op ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op EnviarArquivoXMLNFe(arquivo:StreamBody) -> RetornoOfstring
op IntegrarNotasFiscais(protocolo:Protocolos(WebService.Carga)?, TokensXMLNotasFiscais:[TokenNF]?) -> RetornoOfboolean
op IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo:Protocolos(WebService.Carga)?, TokensXMLNotasFiscais:[TokenNF]?, Averbacao:Averbacao?, ValePedagio:ValePedagio(MDFe)?) -> RetornoOfboolean
op IntegrarNotaFiscal(tokenXML:TokenNF?) -> RetornoOfint
op InformarCancelamentoNotaFiscal(protocoloNFe:int) -> RetornoOfboolean
op IntegrarNotaFiscalPorPedido(Pedido:Pedido(WebService.Carga)?, TokenXMLNotaFiscal:TokenNF?) -> RetornoOfboolean
op SolicitarNotasFiscais(protocoloCarga:int) -> RetornoOfboolean
op BuscarCanhotosAvulsos(protocoloIntegracaoCarga:int, inicio:int, limite:int) -> RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU
op BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio:int, limite:int) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
op ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe:int) -> RetornoOfboolean
op ExcluirNotaFiscalPorChave(protocolo:Protocolos(WebService.Carga)?, chaveNFe:string?) -> RetornoOfboolean
op ExcluirNotaFiscal(protocolo:Protocolos(WebService.Carga)?, protocoloNotaFiscal:int) -> RetornoOfboolean
op RemoverNotaFiscal(notaFiscal:NotaFiscal(WebService.Carga)?) -> RetornoOfboolean
op InformarNotasFiscaisPorNumeroControle(notasFiscais:[NotaFiscal(Embarcador.NFe)]?, NumeroControle:string?) -> RetornoOfboolean
op InformarDadosContabeisNotaFiscal(notasFiscais:[NotaFiscal(Embarcador.NFe)]?) -> RetornoOfboolean
op IntegrarDadosNotasFiscais(protocolo:Protocolos(WebService.Carga)?, notasFiscais:[NotaFiscal(Embarcador.NFe)]?) -> RetornoOfboolean
op EnviarStreamImagemOcorrencia(imagem:StreamBody) -> RetornoOfstring
op EnviarDigitalizacaoCanhoto(canhotoIntegracao:Canhoto?) -> RetornoOfboolean
op EnviarImagemOcorrencia(usuario:int, ocorrencia:int, tokenImagem:string?) -> RetornoOfboolean
op BuscarCanhotosNotasFiscaisDigitalizados(inicio:int, limite:int) -> RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU
op ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo:int) -> RetornoOfboolean
op BuscarCanhoto(protocolo:int) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx
op BuscarCanhotoPorChaveNFe(chaveNFe:string?) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx
op SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido:int, motivoDoCancelamento:string?) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
op EnvioNFeColeta(numeroOS:string?, numeroContainer:string?, taraContainer:decimal, listaLacres:[string]?, listaChaves:[string]?) -> RetornoOfboolean
op BuscarNotasPorNumeroCarga(numerosCarga:[string]?, dataCriacaoCargaInicial:string?, dataCriacaoCargaFinal:string?, codigoIntegracaoFilial:string?, destinatario:string?, codigoTipoOperacao:string?) -> RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU
op EnviarXMLNotaFiscal(arquivo:StreamBody) -> RetornoOfstring
op VincularNotaFiscal(protocolo:Protocolos(WebService.Carga)?, listaNotasFiscaisChaves:[NotaFiscalChave]?) -> RetornoOfboolean
)contract";
// clang-format on

}  // namespace services::contracts::texts
