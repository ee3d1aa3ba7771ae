// The ICargas service interface of the freight-management system: every
// operation in registration order, parameters in order, "?" for nillable.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kWSCargasOperations = R"contract(
interface ICargas guid={1644D31E-1595-5A00-833C-2F58B7D3C670} ns=${tempuri} encoding=utf-8 action=${tempuri}ICargas/%operationName% style=document metadata=wcf
op GerarEncaixeRetira(carregamentoIntegracao:Carregamento(WebService.Carregamento.EncaixeRetira)?) -> RetornoOfArrayOfProtocolosVQbIXuKl
op AtualizarPLPeObejtoPostalCorreios(postagensCorreios:[PostagemCorreios]?) -> RetornoOfboolean
op RecebimentoBooking(booking:Booking?) -> RetornoOfboolean
op SolicitarPreCalculoCarga(cargaIntegracaoPreCalculo:CargaPreCalculoFrete?) -> RetornoOfboolean
op InformarRotaCarga(rotaFrete:CargaRotaFrete?) -> RetornoOfboolean
op IntegrarValePedagioCarga(integracaoValePedagio:ValePedagio(WebService.Carga)?) -> RetornoOfboolean
op InformarDadosTransporteCarga(dadosTransporte:DadosTransporte?) -> RetornoOfboolean
op InformarEmbarqueContainer(embarqueContainer:EmbarqueContainer?) -> RetornoOfboolean
op GerarCarregamento(carregamento:Carregamento(Embarcador.Carga)?) -> RetornoOfint
op AjustarDatasPedido(ajusteDatasPedido:AjusteDatasPedido?) -> RetornoOfboolean
op CallbackIntegracaoBooking(retornoBooking:RetornoBooking?) -> RetornoOfboolean
op SalvarDocumentoTransporte(documentoTransporte:DocumentoTransporte?) -> RetornoOfint
op AdicionarCargaCompleta(cargaIntegracaoCompleta:CargaIntegracaoCompleta?) -> RetornoOfint
op EnviarCancelamentoCarga(envioCancelamentoCarga:EnvioCancelamentoCarga?) -> RetornoOfboolean
op EnviarCargaDocumentos(cargaDocumentos:CargaDocumentos?) -> RetornoOfboolean
op ConfirmarFrete(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op InformarSeparacaoMercadoria(protocolo:int, percentualSeparacao:int, separacaoMercadoriaConfirmada:boolean) -> RetornoOfboolean
op SalvarNavioViagemDirecao(viagem:Viagem?) -> RetornoOfboolean
op AlterarQuantidadeContainerBooking(novaQuantidade:int, numeroBooking:string?) -> RetornoOfboolean
op BuscarCargasPorTransportador() -> RetornoOfArrayOfCargaVQbIXuKl
op BuscarCargasPorTransportadorV2(naoRetornarCargasComplementares:boolean?) -> RetornoOfArrayOfCargaVQbIXuKl
op ConfirmarIntegracaoCargaTransportador(protocolo:int) -> RetornoOfstring
op EncerrarCarga(protocoloIntegracaoCarga:int, ObservacaoEncerramento:string?) -> RetornoOfboolean
op BuscaTiposDeOperacao(inicio:int, limite:int) -> RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU
op BuscarModelosVeiculares(inicio:int, limite:int) -> RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU
op BuscarTiposDeCargaEmbarcador(inicio:int, limite:int) -> RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU
op ConsultarCargaAtivaPorNumero(numeroCarga:string?) -> RetornoOfProtocolosVQbIXuKl
op AtualizarPedido(dadosIntegracao:CargaIntegracao?, protocoloCarga:int, protocoloPedido:int) -> RetornoOfboolean
op AdicionarCarga(cargaIntegracao:CargaIntegracao?) -> RetornoOfProtocolosVQbIXuKl
op AdicionarAgrupamentoDeCargas(Agrupador:Agrupador?) -> RetornoOfint
op AgruparCargas(ProtocoloCargas:[int]?) -> RetornoOfint
op AtualizarCarga(cargaIntegracao:CargaIntegracao?, protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op AtualizarValorFrete(protocolo:Protocolos(WebService.Carga)?, valorFrete:FreteValor?) -> RetornoOfboolean
op AtualizarStatusPreCarga(protocolo:Protocolos(WebService.Carga)?, etapas:[AtualizacaoStatusEtapa]?) -> RetornoOfboolean
op AtualizarRolagemCarga(cargaAtualizacaoRolagem:CargaAtualizacaoRolagem?, protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op BuscarCarga(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl
op BuscarCargasAgrupadasAguardandoIntegracao() -> RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl
op ConfirmarIntegracaoCargasAgrupadas(ListaProtocoloCarga:[int]?) -> RetornoOfboolean
op BuscarSituacaoCarga(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfArrayOfCargaSituacaoVQbIXuKl
op BuscarDocumentacao(protocolo:Protocolos(Embarcador.Documentos)?) -> RetornoOfArrayOfDocumentacaooGuvdyq5
op BuscarDocumentacoesPendentesIntegracao(inicio:int, limite:int) -> RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU
op BuscarCargasPendentesIntegracao(inicio:int, limite:int, codigoIntegracaoTipoOperacao:string?, codigoIntegracaoFilial:string?) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
op BuscarCargasRedespachoPendenteIntegracao(inicio:int, limite:int) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
op AdicionarPedido(protocolo:Protocolos(WebService.Carga)?, cargaIntegracao:CargaIntegracao?) -> RetornoOfProtocolosVQbIXuKl
op TransferirPedidoEntreCargas(protocoloOriginal:Protocolos(WebService.Carga)?, protocoloFinal:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op RemoverPedido(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op ConfirmarIntegracaoCarga(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op FecharCarga(protocoloIntegracaoCarga:int) -> RetornoOfboolean
op AverbarCarga(protocoloIntegracaoCarga:int, codigoBooking:int, numeroBooking:string?, codigoOrdemServico:int, numeroOrgemServico:string?, forma:FormaAverbacaoCTE, novoValorMercadoria:decimal) -> RetornoOfboolean
op BloquearCancelamentoCarga(protocoloIntegracaoCarga:int, codigoBooking:int, numeroBooking:string?, codigoOrdemServico:int, numeroOrgemServico:string?) -> RetornoOfboolean
op InformarSinitroAvariaCarga(protocoloIntegracaoCarga:int, codigoBooking:int, numeroBooking:string?, codigoOrdemServico:int, numeroOrgemServico:string?, chaveCTe:string?) -> RetornoOfboolean
op BuscarCargasAguardandoConfirmacaoCancelamento(inicio:int, limite:int) -> RetornoOfPaginacaoOfint51p1vPsU
op ConfirmarRecebimentoCancelamentoCarga(protocoloIntegracaoCarga:int) -> RetornoOfboolean
op SolicitarCancelamentoDaCarga(protocoloIntegracaoCarga:int, motivoDoCancelamento:string?, usuarioERPSolicitouCancelamento:string?) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
op SolicitarCancelamentoDosDocumentosDaCarga(protocoloIntegracaoCarga:int, motivoDoCancelamento:string?, usuarioERPSolicitouCancelamento:string?) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
op SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido:int, motivoDoCancelamento:string?) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
op ConsultarDetalhesCancelamentoDaCarga(protocoloIntegracaoCarga:int) -> RetornoOfCargaCancelamentoVQbIXuKl
op ConsultarDetalhesCancelamentoDocumentosDaCarga(protocoloIntegracaoCarga:int) -> RetornoOfCargaCancelamentoVQbIXuKl
op ConsultarRateioFreteProdutos(protocolo:Protocolos(WebService.Carga)?) -> RetornoOfArrayOfRateioFreteProdutoknUzgH84
op BuscarCargaPorCodigosIntegracao(codigosIntegracao:CodigosIntegracao?) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl
op BuscarResumoCargaPorCodigosIntegracao(codigosIntegracao:CodigosIntegracao?) -> RetornoOfCargapqvO6z3K
op BuscarCarregamentoEmMontagemPendenteIntegracao(inicio:int, limite:int) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU
op BuscarCarregamentosPendentesIntegracao(inicio:int, limite:int) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU
op BuscarPreCarga(protocoloPreCarga:int) -> RetornoOfCarregamentoPreCargaYCIsJlsP
op ConfirmarIntegracaoCarregamento(protocolo:int) -> RetornoOfboolean
op ConfirmarIntegracaoCarregamentoEmMontagem(protocolo:int) -> RetornoOfboolean
op VincularCargas(protocolos:[Protocolos(WebService.Carga)]?) -> RetornoOfboolean
op BloquearCargaFilaCarregamento(protocolo:int) -> RetornoOfboolean
op LiberarCargaFilaCarregamento(protocolo:int) -> RetornoOfboolean
op LiberarEmissaoSemNFe(protocoloIntegracaoCarga:int) -> RetornoOfboolean
op SolicitarEnvioEmailDocumentosDaCarga(protocoloIntegracaoCarga:int, emails:string?) -> RetornoOfboolean
op ConfirmarImpressaoCarga(protocolo:int) -> RetornoOfboolean
op ConfirmarIntegracaoCargaComCanhotosDigitalizados(protocolo:int) -> RetornoOfboolean
op AlterarNumeroCarga(protocoloCarga:int, numeroCarga:string?) -> RetornoOfboolean
op RemoverOutrosNumerosCarga(protocoloCarga:int, numeroCarga:string?) -> RetornoOfboolean
op ConsultarCargaPedido(protocoloPedido:int) -> RetornoOfboolean
op InformarInicioViagemCarga(protocoloCarga:int, dataHora:string?) -> RetornoOfboolean
op BuscarCargasCanceladasPorTransportador() -> RetornoOfArrayOfCargaCancelamentog6I2ue_Sm
op ConfirmarIntegracaoCancelamentoTransportador(protocolo:int) -> RetornoOfstring
op BuscarDiarioBordo(protocoloCarga:int) -> RetornoOfstring
op AlterarPedido(alteracaoPedido:AlteracaoPedido?) -> RetornoOfboolean
op AtualizarModeloVeicularCarga(modeloVeicular:ModeloVeicular?, protocolo:Protocolos(WebService.Carga)?) -> RetornoOfboolean
op BuscarReciboValePedagio(protocoloCarga:int) -> RetornoOfstring
op BuscarListaReciboValePedagio(protocoloCarga:int) -> RetornoOfArrayOfstringuHEDJ7Dj
op BuscarDocumentoCIOT(protocoloCarga:int) -> RetornoOfstring
op ConsultarAlteracoesPedidosFinalizadas(inicio:int, limite:int) -> RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU
op BuscarCargasComCanhotosDigitalizados(inicio:int, limite:int) -> RetornoOfPaginacaoOfint51p1vPsU
op CriarFaixaTemperatura(codigoIntegracao:string?, descricao:string?, faixaInicial:decimal, faixaFinal:decimal) -> RetornoOfboolean
op AtualizarFaixaTemperatura(codigoIntegracao:string?, descricao:string?, faixaInicial:decimal?, faixaFinal:decimal?) -> RetornoOfboolean
op BuscarEDINotfisCargas(dataHoraInicio:string?) -> RetornoOfArrayOfEDINotfisYCIsJlsP
op BuscarAgrupamentoCarga(protocoloCarga:int) -> RetornoOfAgrupamentoCargaYCIsJlsP
op ConfirmarConsultaAlteracoesPedidosFinalizadas(protocolosIntegracaoPedido:[int]?) -> RetornoOfboolean
op BuscarCargaPedidoDestinado() -> RetornoOfArrayOfCargaVQbIXuKl
op BuscarDetalhesValePedagio(protocoloCarga:int) -> RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU
op ConfirmarIntegracaoCargaPedidoDestinado(protocolo:int) -> RetornoOfboolean
op DisponibilizarCargaPedidosDestinadoParaSeparacao(pedidos:[Pedido(WebService.Carga)]?) -> RetornoOfboolean
op BuscarCargaPorTransportador(protocoloCarga:int) -> RetornoOfCargaVQbIXuKl
op SalvarProduto(produto:Produto(Embarcador.Pedido)?) -> RetornoOfboolean
op IniciarViagem(chaveCTe:string?, dataInicioViagem:string?, nomeEmpurrador:string?) -> RetornoOfboolean
op FinalizarViagem(chaveCTe:string?, dataFinalViagem:string?) -> RetornoOfboolean
op AtualizarPrevisaoEntrega(chaveCTe:string?, dataPrevisaoEntrega:string?) -> RetornoOfboolean
)contract";
// clang-format on

}  // namespace services::contracts::texts
