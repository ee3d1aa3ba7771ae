// Data contracts of the freight-management services: requests and results
// of the service namespaces, the result wrappers, general value objects and
// their enumerations and arrays. Tags {C,N,T,M} name the registering modules.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kFreightServiceTypes = R"contract(

in CTe
type Observacao {C,T}: Descricao:string?, Identificador:string?

in MDFe
type CIOT {M}: CNPJCPFResponsavel:string?, Numero:string?
type ValePedagio {N,M}: CNPJFornecedor:string?, CNPJResponsavel:string?, CodigoAgendamentoPorto:string?, NumeroComprovante:string?, QuantidadeEixos:int, TipoCompra:TipoCompraValePedagio?, ValorValePedagio:decimal

in ObjetosDeValor
type Cliente {C}: Area:string?, Bairro:string?, CEP:string?, CPFCNPJ:string?, Cidade:string?, Cidades:[anyType]?, ClassificacaoPessoaCor:string?, Codigo:double, CodigoAtividade:int, CodigoIntegracao:string?, CodigoPais:int, Complemento:string?, DataCadastro:string?, DescricaoAtividade:string?, DescricaoPais:string?, Emails:string?, EmailsContador:string?, EmailsContato:string?, EmailsTransportador:string?, Endereco:string?, Exportacao:boolean, IM:string?, InscricaoSuframa:string?, Latitude:double, Localidade:int, Longitude:double, Nome:string?, NomeFantasia:string?, Numero:string?, NumeroDocumentoExportacao:string?, PontoTransbordo:boolean, RGIE:string?, Raio:int, RazaoSocial:string?, SalvarEndereco:boolean, SiglaPais:string?, StatusEmails:boolean, StatusEmailsContador:boolean, StatusEmailsContato:boolean, StatusEmailsTransportador:boolean, Subareas:[SubareaCliente]?, Telefone1:string?, Telefone2:string?, Tipo:string?, TipoArea:TipoArea, UF:string?
type Empresa {C,N,M}: ANTT:string?, Bairro:string?, CEP:string?, CNAE:string?, CNPJ:string?, CodigoIBGECidade:int, CodigoIntegracao:string?, Complemento:string?, Contato:string?, DataEmissaoANTT:string?, DataFinalCertificado:string?, DataInicialCertificado:string?, DataValidadeANTT:string?, Email:string?, EmailAdministrativo:string?, EmailContador:string?, Endereco:string?, Fax:string?, InscricaoEstadual:string?, Inscricao_ST:string?, NomeContador:string?, NomeFantasia:string?, Numero:string?, OptanteSimplesNacional:boolean?, RazaoSocial:string?, Responsavel:string?, SenhaCertificado:string?, SerieCertificado:string?, Status:string?, StatusEmail:boolean, StatusEmailAdministrativo:boolean, StatusEmailContador:boolean, Suframa:string?, Telefone:string?, TelefoneContador:string?, TelefoneContato:string?, TipoInclusaoPedagioBaseCalculoICMS:TipoInclusaoPedagioBaseCalculoICMS
type Filial {C}: CNPJ:string?, Codigo:int, NomeFantasia:string?, RazaoSocial:string?
type Localidade {C,N,T,M}: Atualizar:boolean, Codigo:int, CodigoDocumento:string?, CodigoIntegracao:string?, Descricao:string?, IBGE:int, Pais:Pais?, Regiao:Regiao?, SiglaUF:string?
type Motorista {C,T}: Ativo:boolean, CPF:string?, Codigo:int, Excluir:boolean, Nome:string?

in VOZ.WebService
type PaginacaoOfCanhoto6G1AQy_Sx {N}: Itens:[Canhoto]?, NumeroTotalDeRegistro:int
type PaginacaoOfCanhotoAvulso6G1AQy_Sx {N}: Itens:[CanhotoAvulso]?, NumeroTotalDeRegistro:int
type PaginacaoOfCarregamentoYCIsJlsP {C}: Itens:[Carregamento(Embarcador.Carga)]?, NumeroTotalDeRegistro:int
type PaginacaoOfCTeAverbacaopIzbOyUQ {T}: Itens:[CTeAverbacao]?, NumeroTotalDeRegistro:int
type PaginacaoOfCTeComplementarpIzbOyUQ {T}: Itens:[CTeComplementar(WebService.CTe)]?, NumeroTotalDeRegistro:int
type PaginacaoOfCTeFaturapIzbOyUQ {T}: Itens:[CTeFatura]?, NumeroTotalDeRegistro:int
type PaginacaoOfCTepIzbOyUQ {T}: Itens:[CTe(WebService.CTe)]?, NumeroTotalDeRegistro:int
type PaginacaoOfDadosNotaFiscalgj5B5PAD {N}: Itens:[DadosNotaFiscal]?, NumeroTotalDeRegistro:int
type PaginacaoOfint {C,T}: Itens:[int]?, NumeroTotalDeRegistro:int
type PaginacaoOfMDFeUBGeyIFJ {M}: Itens:[MDFe]?, NumeroTotalDeRegistro:int
type PaginacaoOfModeloVeicularYCIsJlsP {C}: Itens:[ModeloVeicular]?, NumeroTotalDeRegistro:int
type PaginacaoOfNotaFiscal6G1AQy_Sx {N}: Itens:[NotaFiscal(Embarcador.NFe)]?, NumeroTotalDeRegistro:int
type PaginacaoOfProtocolosoGuvdyq5 {C}: Itens:[Protocolos(Embarcador.Documentos)]?, NumeroTotalDeRegistro:int
type PaginacaoOfProtocolosVQbIXuKl {C,N}: Itens:[Protocolos(WebService.Carga)]?, NumeroTotalDeRegistro:int
type PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H {C}: Itens:[RetornoAlteracaoPedido]?, NumeroTotalDeRegistro:int
type PaginacaoOfTipoCargaEmbarcadorYCIsJlsP {C}: Itens:[TipoCargaEmbarcador]?, NumeroTotalDeRegistro:int
type PaginacaoOfTipoOperacaoYCIsJlsP {C}: Itens:[TipoOperacao]?, NumeroTotalDeRegistro:int
type PaginacaoOfTitulopIzbOyUQ {T}: Itens:[Titulo]?, NumeroTotalDeRegistro:int
type PaginacaoOfValePedagioVQbIXuKl {C}: Itens:[ValePedagio(WebService.Carga)]?, NumeroTotalDeRegistro:int
type RetornoOfAgrupamentoCargaYCIsJlsP {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:AgrupamentoCarga?, Status:boolean
type RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[CargaAgrupadaAguardandoIntegracao]?, Status:boolean
type RetornoOfArrayOfCargaCancelamentog6I2ue_Sm {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[CargaCancelamento(WebService.CargaCancelamento)]?, Status:boolean
type RetornoOfArrayOfCargaIntegracaoVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[CargaIntegracao]?, Status:boolean
type RetornoOfArrayOfCargaSituacaoVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[CargaSituacao]?, Status:boolean
type RetornoOfArrayOfCargaVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[Carga(WebService.Carga)]?, Status:boolean
type RetornoOfArrayOfDadosAverbacao_S2VakUsz {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[DadosAverbacao]?, Status:boolean
type RetornoOfArrayOfDocumentacaooGuvdyq5 {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[Documentacao]?, Status:boolean
type RetornoOfArrayOfEDINotfisYCIsJlsP {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[EDINotfis]?, Status:boolean
type RetornoOfArrayOfProtocolosVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[Protocolos(WebService.Carga)]?, Status:boolean
type RetornoOfArrayOfRateioFreteProdutoknUzgH84 {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[RateioFreteProduto]?, Status:boolean
type RetornoOfArrayOfSituacaoCTepIzbOyUQ {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[SituacaoCTe]?, Status:boolean
type RetornoOfArrayOfstringuHEDJ7Dj {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:[string]?, Status:boolean
type RetornoOfboolean {C,N,T,M}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:boolean, Status:boolean
type RetornoOfCanhotoNotaFiscal6G1AQy_Sx {N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:CanhotoNotaFiscal?, Status:boolean
type RetornoOfCargaCancelamentoVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:CargaCancelamento(WebService.Carga)?, Status:boolean
type RetornoOfCargapqvO6z3K {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:Carga(WebService.Carga.Resumo)?, Status:boolean
type RetornoOfCargaVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:Carga(WebService.Carga)?, Status:boolean
type RetornoOfCarregamentoPreCargaYCIsJlsP {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:CarregamentoPreCarga?, Status:boolean
type RetornoOfCTe_S2VakUsz {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:CTe(Embarcador.CTe)?, Status:boolean
type RetornoOfCTepIzbOyUQ {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:CTe(WebService.CTe)?, Status:boolean
type RetornoOfDocumentosCTepIzbOyUQ {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:DocumentosCTe?, Status:boolean
type RetornoOfFaturasCTepIzbOyUQ {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:FaturasCTe?, Status:boolean
type RetornoOfint {C,N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:int, Status:boolean
type RetornoOfMDFeUBGeyIFJ {M}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:MDFe?, Status:boolean
type RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU {N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCanhoto6G1AQy_Sx?, Status:boolean
type RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU {N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCanhotoAvulso6G1AQy_Sx?, Status:boolean
type RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCarregamentoYCIsJlsP?, Status:boolean
type RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCTeAverbacaopIzbOyUQ?, Status:boolean
type RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCTeComplementarpIzbOyUQ?, Status:boolean
type RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCTeFaturapIzbOyUQ?, Status:boolean
type RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfCTepIzbOyUQ?, Status:boolean
type RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU {N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfDadosNotaFiscalgj5B5PAD?, Status:boolean
type RetornoOfPaginacaoOfint51p1vPsU {C,T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfint?, Status:boolean
type RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU {M}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfMDFeUBGeyIFJ?, Status:boolean
type RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfModeloVeicularYCIsJlsP?, Status:boolean
type RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU {N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfNotaFiscal6G1AQy_Sx?, Status:boolean
type RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfProtocolosoGuvdyq5?, Status:boolean
type RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU {C,N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfProtocolosVQbIXuKl?, Status:boolean
type RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H?, Status:boolean
type RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfTipoCargaEmbarcadorYCIsJlsP?, Status:boolean
type RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfTipoOperacaoYCIsJlsP?, Status:boolean
type RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU {T}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfTitulopIzbOyUQ?, Status:boolean
type RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:PaginacaoOfValePedagioVQbIXuKl?, Status:boolean
type RetornoOfProtocoloMDFeManualUBGeyIFJ {M}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:ProtocoloMDFeManual?, Status:boolean
type RetornoOfProtocolosVQbIXuKl {C}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:Protocolos(WebService.Carga)?, Status:boolean
type RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX {C,N}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:RetornoSolicitacaoCancelamento, Status:boolean
type RetornoOfStatusMDFeCgwIm_SdB {M}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:StatusMDFe, Status:boolean
type RetornoOfstring {C,N,T,M}: CodigoMensagem:int, DataRetorno:string?, Mensagem:string?, Objeto:string?, Status:boolean

in WebService
type InformacoesAdicionais {C}: GlobalStatus:string?
type MesoRegiao {C,N,T,M}: CodigoIntegracao:string?, Descricao:string?
type TipoDT {C}: CodigoIntegracao:string?, Descricao:string?
type TipoPercurso {C}: Codigo:int, Descricao:string?
type UnidadeNegocio {C}: CodigoIntegracao:string?, Descricao:string?

in WebService.Carga
type AjusteDatasPedido {C}: DataPrevisaoEntrega:string?, DataValidade:string?, ProtocoloPedido:int
type Booking {C}: ProtocolReferenceIntegration:string!?, ClientReference:string!?, Reference:string!?, ModeOfTransport:int!, TypeOfTransport:int!, Status:BookingStatus!?, Portage:BookingPortage!?, Container:BookingContainer!?
type BookingContainer {C}: ContainerDetails:BookingContainerDetails!?
type BookingContainerDetails {C}: EmptyGate:dateTime!, TerminalName:string!?, ContainerAtCY:dateTime!, ContainerNumber:string!?, SealNumber:string!?, EmptyGateInDestination:dateTime!
type BookingPortage {C}: Freight:BookingPortageFreight!?, RoutingInformation:BookingPortageRoutingInformation!?, CargoDetails:BookingPortageCargoDetails!?
type BookingPortageCargoDetails {C}: TotalNumberOfPackages:int!
type BookingPortageFreight {C}: BookingDate:dateTime!, BookingNumber:int!, Despachante:string!?, PortOfLoading:string!?, PortOfLoadingETS:dateTime!, PortOfDischargeETA:dateTime!, RevisionOfDeparture:dateTime!, Departure:dateTime!, RevisionArrival:dateTime!, FinalArrival:dateTime!, GateOutDestination:dateTime!, ShippingLineSCACCode:string!?, OceanBLNo:string!?, VoyageNo:string!?, VesselName:string!?, ShipmentMovement:int!, CargoDeadline:dateTime!, DraftDeadline:dateTime!
type BookingPortageRoutingInformation {C}: RoutingCode:int!, VoyageNo:int!, VesselName:string!?, PortOfoadingLocation:string!?, PortOfLoading:dateTime!, PortOfDischargLocation:string!?, PortOfDischarge:dateTime!
type BookingStatus {C}: ShipmentStatus:int!, StatusMaritme:BookingStatusMaritme!?, StatusAir:BookingStatusAir!?
type BookingStatusAir {C}: StatusCode:string!?, StatusDateTime:dateTime!, UTCTimeDifference:string!?, StatusLocation:string!?
type BookingStatusMaritme {C}: StatusCode:string!?, StatusDateTime:dateTime!, UTCTimeDifference:string!?, StatusLocation:string!?, StatusRemarks:string!?
type Carga {C}: CargaDePreCarga:boolean, DataCriacaoCarga:string?, DataPrevisaoEntrega:string?, Destino:string?, FilialOrigem:string?, Motoristas:[Motorista(Embarcador.Carga)]?, NumeroCarga:string?, Origem:string?, Pedidos:[Pedido(WebService.Carga)]?, Protocolo:int, TipoCarga:TipoCargaEmbarcador?, Transportador:Empresa(Embarcador.Pessoas)?, Veiculo:Veiculo(Embarcador.Frota)?
type CargaAgrupadaAguardandoIntegracao {C}: CargasFilhas:[CargaFilhaAguardandoIntegracao]?, ProtocoloCarga:int
type CargaAtualizacaoRolagem {C}: Container:Container?, Lacre1:string?, Lacre2:string?, Lacre3:string?, NumeroCarga:string?, PortoDestino:Porto?, PortoOrigem:Porto?, ProtocoloCarga:int, TerminalPortoDestino:TerminalPorto?, TerminalPortoOrigem:TerminalPorto?, Transbordo:[Transbordo]?, Viagem:Viagem?
type CargaCancelamento {C}: DataCancelamento:string?, MotivoCancelamento:string?, MotivoRejeicaoCancelamento:string?, SituacaoCancelamento:RetornoSolicitacaoCancelamento, UsuarioERP:string?, UsuarioZuzudovudirar:string?
type CargaDocumentos {C}: Conhecimentos:[CTe(WebService.CTe)]?, PesoBruto:decimal, PesoLiquido:decimal, ProtocoloCarga:int, ValorFrete:decimal, ValorFreteAPagar:decimal, ValorFreteEmbarcador:decimal, ValorFreteLiquido:decimal, ValorICMS:decimal
type CargaFilhaAguardandoIntegracao {C}: ProtocoloCarga:int
type CargaIntegracao {C}: AcondicionamentoCarga:AcondicionamentoCarga?, Adicional1:string?, Adicional2:string?, Adicional3:string?, Adicional4:string?, Adicional5:string?, Adicional6:string?, Adicional7:string?, AntecipacaoICMS:boolean, Averbacao:Averbacao?, BlocosCarregamento:[BlocoCarregamento(Embarcador.Carga)]?, CFOP:int, CNPJsDestinatariosNaoAutorizados:[string]?, CTes:[CTe(Embarcador.CTe)]?, CanalEntrega:CanalEntrega?, CanalVenda:CanalVenda?, CargaDePreCarga:boolean, CargaPaletizada:boolean, CargaRefrigeradaPrecisaEnergia:boolean, CentroCusto:CentroCusto?, ChavesCTes:[string]?, ClienteAdicional:Pessoa?, ClienteDonoContainer:Pessoa?, ClientePropostaComercial:Pessoa?, ClusterRota:string?, CodigoAgrupamento:string?, CodigoAgrupamentoCarregamento:string?, CodigoBooking:int, CodigoIntegracaoRota:string?, CodigoOrdemServico:int, CodigoPedidoCliente:string?, Companhia:string?, CondicaoExpedicao:string?, Container:Container?, ContainerADefinir:boolean, ContemCargaPerigosa:boolean, ContemCargaRefrigerada:boolean, CubagemTotal:decimal, DadosTransporteMaritimo:DadosTransporteMaritimo?, DataAgendamento:string?, DataAnulacaoCarga:string?, DataCancelamentoCarga:string?, DataColeta:string?, DataCriacaoCarga:string?, DataCriacaoRemessa:string?, DataCriacaoVenda:string?, DataEstufagem:string?, DataFinalAcerto:string?, DataFinalCarregamento:string?, DataInclusaoBooking:string?, DataInclusaoPCP:string?, DataInicialAcerto:string?, DataInicioCarregamento:string?, DataInicioViagem:string?, DataPrevisaoChegadaDestinatario:string?, DataPrevisaoEntrega:string?, DataPrevisaoInicioViagem:string?, DataSeparacaoMercadoria:string?, DataTerminoCarregamento:string?, DataUltimaLiberacao:string?, DataValidade:string?, DeliveryTerm:string?, Deposito:Deposito?, DescricaoCarrierNavioViagem:string?, DescricaoRota:string?, DescricaoTipoPropostaFeeder:string?, Despachante:Despachante?, Destinatario:Pessoa?, Destino:Endereco?, DetalheEntrega:TipoDetalhe?, DiasItinerario:int, DiasRestricaoEntrega:[DiaSemana]?, DiasUteisPrazoTransportador:int, Distancia:decimal, Distribuicoes:[Distribuicao]?, Doca:Doca?, ETA:string?, ETS:string?, Embarcador:Pessoa?, Embarque:string?, EmpresaResponsavel:EmpresaResponsavel?, EntregaAgendada:boolean, Especie:Especie?, ExecaoCab:boolean?, Expedidor:Pessoa?, FaixaTemperatura:FaixaTemperatura?, FecharCargaAutomaticamente:boolean, Filial:Filial(Embarcador.Filial)?, FilialVenda:Filial(Embarcador.Filial)?, FormaAverbacaoCTE:FormaAverbacaoCTE?, FreeDeten:int, FreteNegociado:FreteNegociado?, FreteRota:FreteRota?, Fronteira:Fronteira?, FuncionarioGerente:Funcionario?, FuncionarioSupervisor:Funcionario?, FuncionarioVendedor:Funcionario?, GrupoFreteMaterial:string?, HoraPrevisaoEntrega:string?, HorarioEntrega:TipoDetalhe?, IDLoteTrizy:int, IDPropostaTrizy:int, IMOClasse:string?, IMOSequencia:string?, IMOUnidade:string?, IdAutorizacao:string?, IdentificacaoAdicional:string?, ImpressoraNumero:string?, InLand:InLand?, IndicadorPOF:string?, IndicativoColetaEntrega:IndicativoColetaEntrega, KMAsfaltoAteDestino:decimal, KMChaoAteDestino:decimal, Lacres:[string]?, MasterBL:string?, ModeloVeicular:ModeloVeicular?, Motoristas:[Motorista(Embarcador.Carga)]?, NaoAtualizarDadosDoPedido:boolean, NaoGlobalizarPedido:boolean, Navio:string?, NavioViagem:NavioViagem?, NecessarioAjudante:boolean, NecessitaAverbacao:boolean, NotasFiscais:[NotaFiscal(Embarcador.NFe)]?, NumeroAcerto:int, NumeroAutorizacaoColetaEntrega:string?, NumeroBL:string?, NumeroBooking:string?, NumeroCE:string?, NumeroCIOT:string?, NumeroCarga:string?, NumeroCombis:decimal, NumeroCombisPagas:decimal, NumeroControlePedido:string?, NumeroDIEmbarque:string?, NumeroEXP:string?, NumeroEntregasFinais:int, NumeroLacre1:string?, NumeroLacre2:string?, NumeroLacre3:string?, NumeroOSMae:string?, NumeroOrdem:string?, NumeroOrdemServico:string?, NumeroPager:string?, NumeroPaletes:int, NumeroPaletesFracionado:decimal, NumeroPaletesPagos:decimal, NumeroPedidoCliente:string?, NumeroPedidoDevolucao:string?, NumeroPedidoEmbarcador:string?, NumeroPedidoICT:string?, NumeroPedidoProvisorio:string?, NumeroPedidoTrocaNota:string?, NumeroPreCarga:string?, NumeroRastreioCorreios:string?, NumeroSemiPaletes:decimal, NumeroSemiPaletesPagos:decimal, Observacao:string?, ObservacaoCTe:string?, ObservacaoInterna:string?, ObservacaoLocalEntrega:string?, ObservacaoProposta:string?, ObservacaoTransportador:string?, Onda:string?, OperadorCargaCPF:string?, OperadorCargaEmail:string?, OperadorCargaNome:string?, Ordem:string?, OrdemColeta:int, OrdemColetaProgramada:int, OrdemEntrega:int, Origem:Endereco?, PagamentoMaritimo:PagamentoMaritimo?, ParametroIdentificacaoCliente:string?, PedidoDeDevolucao:boolean, PedidoDeSVMTerceiro:boolean, PedidoPallet:boolean, PedidoTrocaNota:boolean, PercentualADValorem:decimal, PeriodoEntrega:TipoDetalhe?, PermiteQuebraPedidoMultiplosCarregamentos:boolean, PesoBruto:decimal, PesoLiquido:decimal, PesoTotalPaletes:decimal, PontoPartida:Pessoa?, PortoChegada:string?, PortoDestino:Porto?, PortoOrigem:Porto?, PortoSaida:string?, PortoViagemDestino:PortoViagem?, PortoViagemOrigem:PortoViagem?, PossuiGenset:boolean, PossuiPendenciaRoteirizacao:boolean, PrevisaoEntregaTransportador:string?, ProcessamentoEspecial:TipoDetalhe?, ProdutoPredominante:Produto(Embarcador.Pedido)?, ProdutoVolumoso:boolean, Produtos:[Produto(Embarcador.Pedido)]?, PropostaComercial:PropostaComercial?, ProtocoloCarga:int, ProtocoloCotacao:long, ProtocoloPedido:int, ProvedorOS:Pessoa?, QuantidadeConhecimentosTaxaDocumentacao:int, QuantidadeContainerBooking:int, QuantidadeTipoContainerReserva:int, QuantidadeVolumes:int, RealizarCobrancaTaxaDocumentacao:boolean, Recebedor:Pessoa?, RefEXPTransferencia:string?, RegiaoDestino:Regiao?, Remetente:Pessoa?, Reserva:string?, RestricaoEntrega:string?, Resumo:string?, RotaEmbarcador:string?, SenhaAgendamentoEntrega:string?, SituacaoCarga:SituacaoCarga, StatusEXP:StatusEXP?, StatusPedidoEmbarcador:StatusPedidoEmbarcador?, TaraContainer:int, Temperatura:string?, TemperaturaObservacao:string?, TerminalPortoDestino:TerminalPorto?, TerminalPortoOrigem:TerminalPorto?, TipoCalculoCargaFracionada:TipoCalculoCargaFracionada?, TipoCargaEmbarcador:TipoCargaEmbarcador?, TipoContainerReserva:TipoContainer?, TipoDocumentoAverbacao:TipoDocumentoAverbacao?, TipoEmbarque:string?, TipoOperacao:TipoOperacao?, TipoPagamento:TipoPagamento, TipoPedido:TipoPedido?, TipoProbe:TipoProbe?, TipoPropostaFeeder:TipoPropostaFeeder?, TipoRateioProdutos:TipoRateioProdutos, TipoSeguro:string?, TipoServico:string?, TipoServicoCarga:TipoServicoCarga?, TipoTomador:TipoTomador, Tomador:Pessoa?, Transbordo:[Transbordo]?, TransportadoraEmitente:Empresa(Embarcador.Pessoas)?, UsarOutroEnderecoDestino:boolean, UsarOutroEnderecoOrigem:boolean, UsuarioCriacaoRemessa:string?, UtilizarTipoTomadorInformado:boolean, ValidarNumeroContainer:boolean, ValorCusteioSVM:decimal, ValorCustoFrete:decimal, ValorDescarga:decimal, ValorFrete:FreteValor?, ValorFreteCalculado:boolean, ValorFreteCobradoCliente:decimal, ValorFreteFilialEmissora:FreteValor?, ValorFreteInformativo:decimal, ValorPedagio:decimal, ValorTaxaDocumento:decimal, ValorTaxaFeeder:decimal, ValorTotalPaletes:decimal, ValorTotalPedido:decimal, Veiculo:Veiculo(Embarcador.Frota)?, VeiculoDaNota:Veiculo(Embarcador.Frota)?, Vendedor:string?, ViaTransporte:ViaTransporte?, Viagem:Viagem?, ViagemJaFoiFinalizada:boolean, ViagemLongoCurso:Viagem?, ZonaTransporte:TipoDetalhe?
type CargaIntegracaoCompleta {C}: DataCriacaoCarga:string?, FecharCargaAutomaticamente:boolean?, Filial:Filial(Embarcador.Filial)?, NumeroCarga:string?, NumeroPreCarga:string?, Pedidos:[Pedido(WebService.Carga)]?
type CargaPreCalculoFrete {C}: DadosPedidos:[CargaPreCalculoFreteDadosPedido]?, ProtocoloCarga:int, ProtocoloTipoOperacao:string?
type CargaPreCalculoFreteDadosPedido {C}: PesoCargaPedido:decimal, ProtocoloPedido:int
type CargaRotaFrete {C}: Polilinha:string?, ProtocoloCarga:int, TempoViagemMinutos:int, TipoUltimoPontoRoteirizacao:TipoUltimoPontoRoteirizacao?
type CargaSituacao {C}: Mensagem:string?, NumeroCarga:string?, ProtocoloCarga:int, SituacaoCarga:SituacaoCarga
type CodigosIntegracao {C}: CodigoIntegracaoFilial:string?, NumeroCarga:string?, NumeroPedidoEmbarcador:string?
type DadosTransporte {C}: Motoristas:[Motorista(Embarcador.Carga)]?, NumeroCarga:string?, ProtocoloCarga:int, Reboque1:Veiculo(Embarcador.Frota)?, Reboque2:Veiculo(Embarcador.Frota)?, Transportador:Empresa(Embarcador.Pessoas)?, Veiculo:Veiculo(Embarcador.Frota)?
type DadosTransporteMaritimo {C}: CodigoContratoFOB:string?, CodigoIdentificacaoCarga:string?, CodigoNCM:string?, CodigoPortoCarregamentoTransbordo:string?, CodigoPortoDestinoTransbordo:string?, CodigoRota:string?, CodigoViagem:string?, DataBooking:string?, DataDepositoContainer:string?, DataETADestino:string?, DataETADestinoFinal:string?, DataETASegundaOrigem:string?, DataETASegundoDestino:string?, DataETATransbordo:string?, DataETSTransbordo:string?, DataRetiradaContainerDestino:string?, DescricaoIdentificacaoCarga:string?, DescricaoPortoCarregamentoTransbordo:string?, DescricaoPortoDestinoTransbordo:string?, FretePrepaid:FretePrepaid, Halal:string?, Incoterm:string?, MensagemTransbordo:string?, MetragemCarga:string?, NomeNavioTransbordo:string?, NumeroBL:string?, NumeroViagem:string?, NumeroViagemTransbordo:string?, SegundaDataDeadLineCarga:string?, SegundaDataDeadLineDraf:string?, TipoEnvio:string?, Transbordo:string?
type Despachante {C}: Codigo:string?, Descricao:string?
type EmbarqueContainer {C}: CodigoIntegracaoContainer:string?, DataEmbarque:string?, Descricao:string?
type Especie {C}: Codigo:string?, Descricao:string?
type InLand {C}: Codigo:string?, Descricao:string?
type NavioViagem {C}: Codigo:string?, DataDeadLCarga:string?, DataDeadLine:string?, Nome:string?
type NotaFiscal {C,N}: Chave:string?, DataEmissao:dateTime, Destinatario:Pessoa?, Emitente:Pessoa?, Numero:int, Peso:decimal, PossuiCTe:boolean, PossuiNFS:boolean, PossuiNFSManual:boolean, Produtos:[Produto(Embarcador.Pedido)]?, Serie:string?, TipoOperacaoNotaFiscal:TipoOperacaoNotaFiscal, Valor:decimal, ValorFrete:decimal, Volumes:int
type Pedido {C,N}: CNPJsDestinatariosNaoAutorizados:[string]?, CargaRefrigeradaPrecisaEnergia:boolean, CentroCusto:CentroCusto?, CodigoBooking:int, CodigoOrdemServico:int, Container:Container?, ContainerADefinir:boolean, ContemCargaPerigosa:boolean, ContemCargaRefrigerada:boolean, CubagemTotal:decimal, DataFinalCarregamento:string?, DataInicioCarregamento:string?, DataPrevisaoEntrega:string?, DescricaoCarrierNavioViagem:string?, DescricaoTipoPropostaFeeder:string?, Destinatario:Pessoa?, Destino:Endereco?, Embarcador:Pessoa?, EmpresaResponsavel:Empresa(ObjetosDeValor)?, ExecaoCap:boolean?, Expedidor:Pessoa?, FormaAverbacaoCTE:FormaAverbacaoCTE, NecessitaAverbacao:boolean, NotasFiscais:[NotaFiscal(WebService.Carga)]?, NumeroBL:string?, NumeroBooking:string?, NumeroLacre1:string?, NumeroLacre2:string?, NumeroLacre3:string?, NumeroOrdemServico:string?, NumeroPedido:string?, NumeroPedidoEmbarcador:string?, Observacao:string?, ObservacaoLocalEntrega:string?, ObservacaoProposta:string?, Ordem:string?, Origem:Endereco?, PalletAgrupamento:string?, PedidoCancelado:boolean, PercentualADValorem:decimal, PesoBruto:decimal, PortoDestino:Porto?, PortoOrigem:Porto?, PossuiCTe:boolean, PossuiNFS:boolean, PossuiNFSManual:boolean, Produtos:[CargaPedidoProduto]?, ProdutosPedido:[Produto(Embarcador.Pedido)]?, PropostaComercial:PropostaComercial?, Protocolo:int, ProvedorOS:Pessoa?, QuantidadeConhecimentosTaxaDocumentacao:int, QuantidadeContainerBooking:int, QuantidadeTipoContainerReserva:int, QuantidadeVolumes:int, RealizarCobrancaTaxaDocumentacao:boolean, Recebedor:Pessoa?, Remetente:Pessoa?, TaraContainer:int, Temperatura:string?, TemperaturaObservacao:string?, TerminalPortoDestino:TerminalPorto?, TerminalPortoOrigem:TerminalPorto?, TipoCargaEmbarcador:TipoCargaEmbarcador?, TipoContainerReserva:TipoContainer?, TipoDocumentoAverbacao:TipoDocumentoAverbacao, TipoOperacao:TipoOperacao?, TipoPagamento:TipoPagamento, TipoPropostaFeeder:TipoPropostaFeeder, TipoRateio:TipoEmissaoCTeDocumentos, TipoServicoCarga:TipoServicoCarga?, TipoTomador:TipoTomador, Tomador:Pessoa?, Transbordo:[Transbordo]?, TransportadoraEmitente:Empresa(ObjetosDeValor)?, TransportadoraEmitentePedido:Empresa(Embarcador.Pessoas)?, UsarOutroEnderecoDestino:boolean, UsarOutroEnderecoOrigem:boolean, ValidarNumeroContainer:boolean, ValorDescarga:decimal, ValorFrete:FreteValor?, ValorFreteCalculado:boolean, ValorPedagio:decimal, ValorTaxaDocumento:decimal, ValorTotalPaletes:decimal, Viagem:Viagem?, ViagemJaFoiFinalizada:boolean, ViagemLongoCurso:Viagem?
type PortoViagem {C}: Codigo:string?, Descricao:string?, Pais:string?, SiglaPais:string?
type PostagemCorreios {C}: NumeroEtiqueta:string?, NumeroPedidoEmbarcador:string?, PLP:string?
type PracaValePedagio {C}: CodigoPraca:int, ConcessionariaCodigo:int, ConcessionariaNome:string?, NomePraca:string?, NomeRodovia:string?, Valor:decimal
type Protocolos {C,N,T}: Destinatario:Pessoa?, ParametroIdentificacaoCliente:string?, RastreamentoPedido:string?, Remetente:Pessoa?, protocoloIntegracaoCarga:int, protocoloIntegracaoPedido:int
type RetornoBooking {C}: CodigoMensagem:int, Mensagem:string?, ProtocoloReferencia:string?, Status:boolean
type ValePedagio {C}: CompraComEixosSuspensos:boolean, NumeroValePedagio:string?, Observacao:string?, PracasValePedagio:[PracaValePedagio]?, ProtocoloCarga:int, QuantidadeEixos:int, TipoIntegradora:TipoIntegracao, ValorTotalValePedagio:decimal
type ViaTransporte {C}: Codigo:string?, Descricao:string?

in WebService.Carga.Agrupamento
type Agrupador {C}: CodigoAgrupador:string?, DataPrevisaoInicioViagem:string?, Pedidos:[PedidoAgrupamento]?, Roteirizacao:[Roteirizacao]?, TipoViagem:string?, Transportadora:Empresa(Embarcador.Pessoas)?, Veiculo:Veiculo(Embarcador.Frota)?
type PedidoAgrupamento {C}: DataCarregamento:string?, DataPrevisaoEntrega:string?, Expedidor:Pessoa?, IDIntegracao:int, NotasFiscal:[NotaFiscal(Embarcador.NFe)]?, NumeroCarga:string?, NumeroPedido:string?, PedidoDeEncaixe:boolean, Recebedor:Pessoa?, Reentrega:boolean
type Roteirizacao {C}: DataInicioDescarregamento:string?, DataPrevisaoChegada:string?, Destinatario:Pessoa?, IdEntrega:string?, JanelaDeRecebimento:string?, Sequencia:int, TempoDescarregamentoMinutos:int

in WebService.Carga.Resumo
type Carga {C}: NumeroCarga:string?, Pedidos:[Pedido(WebService.Carga.Resumo)]?, Protocolo:int, Situacao:string?
type Documento {C}: ChaveCTe:string?, CodigoMensagem:string?, Mensagem:string?, Status:string?
type Pedido {C}: CTe:[Documento]?, NFSe:[Documento]?, NumeroPedidoEmbarcador:string?, Protocolo:int

in WebService.CargaCancelamento
type CargaCancelamento {C}: DataCancelamento:dateTime?, MotivoCancelamento:string?, PossuiDocumentoCancelado:boolean, ProtocoloCancelamento:int, ProtocoloCarga:int
type EnvioCancelamentoAverbacaoCTe {C}: ChaveCTe:string?, CodigoIntegracao:int, CodigoRetorno:string?, DataRetorno:dateTime?, MensagemRetorno:string?, Protocolo:string?, Status:StatusAverbacaoCTe, Tipo:TipoAverbacaoCTe
type EnvioCancelamentoCarga {C}: AverbacaoCTes:[EnvioCancelamentoAverbacaoCTe]?, CTes:[EnvioCancelamentoCTe]?, CancelarDocumentosEmitidosNoEmbarcador:boolean, DataCancelamento:dateTime?, DuplicarCarga:boolean, EnviouAverbacoesCTesParaCancelamento:boolean, Justificativa:Justificativa?, JustificativaCancelamento:JustificativaCancelamento?, LiberarPedidosParaMontagemCarga:boolean, MotivoCancelamento:string?, OperadorResponsavel:string?, ProtocoloCarga:int, Situacao:SituacaoCancelamentoCarga, SituacaoCargaNoCancelamento:SituacaoCarga, Tipo:TipoCancelamentoCarga, Usuario:string?
type EnvioCancelamentoCTe {C}: Cancelado:string?, ChaveCTe:string?, DataAnulacao:dateTime?, DataCancelamento:dateTime?, DataRetornoSefaz:dateTime?, MensagemRetornoSefaz:string?, ObservacaoCancelamento:string?, ProtocoloCancelamentoInutilizacao:string?, Status:string?
type JustificativaCancelamento {C}: Codigo:int, CodigoIntegradao:string?, Descricao:string?

in WebService.Carregamento.EncaixeRetira
type Carregamento {C}: DataHoraEncaixe:string?, Filial:Filial(Embarcador.Filial)?, ModeloVeicular:ModeloVeicular?, Motorista:Motorista(Embarcador.Carga)?, Pedidos:[Pedido(WebService.Carregamento.EncaixeRetira)]?, TipoCarga:TipoCargaEmbarcador?, TipoOperacao:TipoOperacao?, Transportador:Empresa(Embarcador.Pessoas)?, Veiculo:Veiculo(Embarcador.Frota)?
type Pedido {C}: CodigoIntegracao:int, IdLote:int, IdProposta:int, Produtos:[Produto(WebService.Carregamento.EncaixeRetira)]?
type Produto {C}: CodigoIntegracao:string?, Peso:decimal, Quantidade:decimal

in WebService.CTe
type CampoCCe {T}: Descricao:string?, GrupoCampo:string?, IndicadorRepeticao:boolean, NomeCampo:string?, NumeroItemAlterado:int, QuantidadeCaracteres:int, QuantidadeDecimais:int, QuantidadeInteiros:int, TipoCampo:TipoCampoCCe, ValorAlterado:string?
type CamposCCe {T}: CampoCCe:[CampoCCe]?
type CCe {T}: CampoCCe:[CampoCCe]?, ChaveCTe:string?, CodigoErroSefaz:int, CodigoIntegrador:int, DataEmissao:dateTime?, DataRetornoSefaz:dateTime?, Log:string?, MensagemRetornoSefaz:string?, NumeroSequencialEvento:int, Protocolo:string?, Status:StatusCCe
type CTe {C,T}: Afretamento:boolean, AliquotaCofins:decimal, AliquotaISS:decimal, AliquotaIcmsDestinatario:decimal, AliquotaIcmsPobreza:decimal, AliquotaIcmsRemetente:decimal, AliquotaPis:decimal, CFOP:int, CTeFaturadoExclusivamente:boolean, CentroResultado:CentroResultado(Embarcador.ConfiguracaoContabil)?, CentroResultadoDestinatario:CentroResultado(Embarcador.ConfiguracaoContabil)?, CentroResultadoEscrituracao:CentroResultado(Embarcador.ConfiguracaoContabil)?, Chave:string?, ChaveCTeVinculado:string?, Containeres:[Container]?, ContasContabeis:[ContaContabil]?, DataAnulacao:string?, DataAutorizacao:string?, DataCancelamento:string?, DataColeta:string?, DataETA:string?, DataEmbarque:string?, DataEmissao:string?, DataEmissaoBoleto:string?, DataEmissaoFatura:string?, DataEmissaoMDFeVinculado:string?, DataEntrega:string?, DataPreviaVencimento:string?, DataPrevisaoEntrega:string?, Destinatario:Pessoa?, DocumentoGlobalizado:boolean, Documentos:[DocumentosCTe]?, DocumentosAnterior:[CTeAnterior]?, Expedidor:Pessoa?, FlagDebitoIcms:boolean, FlagDebitoPisCofins:boolean, FlagIsendoContribuicoes:boolean, FlagIsentoIcms:boolean, FlagIsentoPisCofins:boolean, InticativoRetencaoIss:boolean, ItemServico:string?, LocalidadeFimPrestacao:Localidade?, LocalidadeInicioPrestacao:Localidade?, Lotacao:boolean, MensagemRetornoSefaz:string?, Modelo:string?, MotivoCancelamento:string?, Motoristas:[Motorista(Embarcador.Carga)]?, MunicipioColeta:string?, MunicipioEntrega:string?, MunicipioRemetente:string?, NaturezaOperacao:string?, NaturezaServico:string?, Numero:int, NumeroBoleto:string?, NumeroCEFEEDER:string?, NumeroCEMercante:string?, NumeroCTeAnulacao:string?, NumeroCTeComplementar:string?, NumeroCTeDuplicado:string?, NumeroCTeOriginal:string?, NumeroCTeSubstituto:string?, NumeroCarga:string?, NumeroControle:string?, NumeroControleCTeAnulacao:string?, NumeroControleCTeComplementar:string?, NumeroControleCTeDuplicado:string?, NumeroControleCTeOriginal:string?, NumeroControleCTeSubstituto:string?, NumeroMDFeVinculado:string?, NumeroManifesto:string?, NumeroManifestoFEEDER:string?, NumeroManifestoTransbordo:string?, NumeroNFSePrefeitura:string?, NumeroProtocoloANTAQ:string?, NumeroTitulo:int, ObservacoesContribuinte:[Observacao(CTe)]?, OcorreuSinistroAvaria:boolean, PDF:string?, PDFBoleto:string?, PercentualIcmsDestinatario:decimal, PercentualIcmsRemetente:decimal, Peso:decimal, PesoCubado:decimal, PesoFaturado:decimal, PossuiCTeComplementar:boolean, PrazoPgtoCliente:string?, PrazoPgtoSacado:string?, ProdutoPredominante:string?, Protocolo:int, ProtocoloAutorizacao:string?, ProtocoloCancelamentoInutilizacao:string?, ProtocoloCarga:int, ProtocolosDePedidos:[int]?, Recebedor:Pessoa?, Remetente:Pessoa?, SFCSacado:string?, Serie:int, SituacaoCTeSefaz:SituacaoCTeSefaz, StatusMDFeVinculado:StatusMDFe, TipoCTE:TipoCTE, TipoDocumentoFiscal:string?, TipoIcms:string?, TipoModal:TipoModal, TipoOperacao:TipoOperacao?, TipoServico:TipoServico, TipoTomador:TipoTomador, Tomador:Pessoa?, TransportadoraEmitente:Empresa(Embarcador.Pessoas)?, ValorBaseIcms:decimal, ValorBaseIcmsDestinatario:decimal, ValorBaseIcmsPobreza:decimal, ValorBaseIcmsRemetente:decimal, ValorFrete:FreteValor?, ValorIcmsDestinatario:decimal, ValorIcmsPobreza:decimal, ValorIcmsReduzido:decimal, ValorIcmsRemetente:decimal, ValorIss:decimal, ValorReducao:decimal, ValorTaxaFeeder:decimal, ValorTotalMercadoria:decimal, Veiculo:Veiculo(Embarcador.Frota)?, VersaoCTE:string?, XML:string?, XMLAutorizacao:string?, XMLCancelamento:string?
type CTeAnterior {C,T}: CNPJCPF:string?, ChaveCTe:string?, DataHoraEmissao:string?, IERG:string?, Notas:[CTeAnteriorNota]?, Numero:int, PesoTotal:decimal, Serie:string?, TipoDocumento:string?, ValorMercadoria:decimal, ValorTotal:decimal
type CTeAnteriorNota {C,T}: ChaveNFe:string?, CodigoProduto:string?, NCMPredominante:string?, Numero:string?, PINSuframa:string?, ReferenciaEDI:string?, Serie:string?
type CTeAverbacao {T}: Chave:string?, Numero:int, NumeroControle:string?, Protocolo:int, XMLAverbacaoDefinitiva:string?, XMLAverbacaoProvisoria:string?
type CTeComplementar {T}: CTe:CTe(WebService.CTe)?, Ocorrencia:Ocorrencia?, ProtocoloCTeComplementado:int
type CTeFatura {T}: Banco:string?, Chave:string?, DataEmissao:string?, DataEmissaoFatura:dateTime?, DataEmissaoFaturaFormatado:string?, DataEmissaoFormatado:string?, DataVencimento:string?, DataVencimentoFormatado:string?, Desconto:decimal, Empresa:Empresa(Embarcador.Pessoas)?, Favorecido:Pessoa?, Numero:int, NumeroBoleto:string?, NumeroControle:string?, NumeroFaturaAgrupado:int, NumeroFaturaIndividual:int, PDFBoleto:string?, PDFCTe:string?, PDFFatura:string?, Protocolo:int, SituacaoFatura:SituacaoFatura?, ValorAgrupado:decimal, ValorIndividual:decimal, ValorTotal:decimal, Viagem:Viagem?
type DadosCTes {T}: ListaCte:[CTe(Embarcador.CTe)]?, ProtocoloDaCarga:int
type DadosDoMercante {T}: ChaveCte:string?, NumeroCe:string?, NumeroManifesto:string?, NumeroManifestoTransbordo:string?
type DocumentosCTe {C,T}: ChaveNFe:string?, CodigoProduto:string?, Descricao:string?, NCMPredominante:string?, Numero:string?, NumeroCanhoto:string?, NumeroControleCliente:string?, NumeroReferenciaEDI:string?, PINSuframa:string?, Serie:string?, XML:string?
type Faturas {T}: DataEmissaoFatura:dateTime?, DataEmissaoFaturaFormatado:string?, NumeroFaturaAgrupado:int, PDFFatura:string?, SituacaoFatura:SituacaoFatura?, ValorAgrupado:decimal
type FaturasCTe {T}: Banco:string?, Chave:string?, DataEmissao:string?, DataEmissaoFormatado:string?, DataVencimento:string?, DataVencimentoFormatado:string?, Desconto:decimal, Empresa:Empresa(Embarcador.Pessoas)?, Faturas:[Faturas]?, Favorecido:Pessoa?, Numero:int, NumeroBoleto:string?, NumeroControle:string?, NumeroFaturaIndividual:int, PDFBoleto:string?, PDFCTe:string?, Protocolo:int, ValorIndividual:decimal, ValorTotal:decimal, Viagem:Viagem?
type RequestAnulacaoGerencial {T}: ChaveCte:string?, Motivo:string?, ProtocoloCarga:int
type SituacaoCTe {T}: ChaveCTe:string?, ProtocoloCTe:int, SituacaoDocumento:SituacaoDocumento
type Titulo {T}: CTe:CTe(WebService.CTe)?, DataPagamento:string?, DataVencimento:string?, StatusPagamento:StatusTitulo, ValorTitulo:decimal

in WebService.GestaoPatio
type AtualizacaoStatusEtapa {C}: Data:string?, Hora:string?, Status:string?

in WebService.MDFe
type MDFe {M}: Chave:string?, ChavesDeCTe:[string]?, DataAutorizacao:dateTime, DataEmissao:string?, Numero:int, PDF:string?, Protocolo:int, ProtocoloAutorizacao:string?, ProtocolosDeCTe:[int]?, Serie:int, StatusMDFe:StatusMDFe, TransportadoraEmitente:Empresa(Embarcador.Pessoas)?, UFDestino:string?, UFOrigem:string?, XML:string?, XMLAutorizacao:string?
type MDFeAquaviario {M}: Destino:Localidade?, MDFe:MDFe?, Origem:Localidade?, PortoDesembarque:Porto?, PortoEmbarque:Porto?, TerminaisDestino:[TerminalPorto]?, TerminaisOrigem:[TerminalPorto]?, TipoModalMDFe:TipoModalMDFe, TransportadoraEmitente:Empresa(ObjetosDeValor)?, UsarDadosCTe:boolean, UsarSeguroCTe:boolean, Viagem:Viagem?
type MDFeManual {M}: ListaCIOT:[CIOT]?, ListaValePedagio:[ValePedagio(MDFe)]?, Motoristas:[Motorista(Embarcador.Carga)]?, ProtocolosDasCargas:[int]?, Veiculo:Veiculo(Embarcador.Frota)?
type ProtocoloMDFeManual {M}: protocoloMDFeManual:int

in WebService.NFe
type DadosNotaFiscal {N}: Chave:string?, CodigoIntegracaoDestinatario:string?, CodigoIntegracaoEmitente:string?, Numero:int, NumeroCarga:string?, Serie:string?

in WebService.Ocorrencia
type Ocorrencia {T}: CPFResponsavel:string?, CodigoIntegracao:string?, Descricao:string?, NomeResponsavel:string?, NumeroCargaEmbarcador:string?, NumeroOcorrencia:int, Pedidos:[Pedido(WebService.Ocorrencia)]?, Protocolo:int, ProtocoloCarga:int
type Pedido {T}: NumeroEmbarcador:string?, Protocolo:int

in WebService.Pedido
type AlteracaoPedido {C}: Companhia:string?, DataPrevisaoEntrega:string?, Destinatario:Pessoa?, ETA:string?, Navio:string?, Ordem:string?, PesoBrutoTotal:decimal, PortoChegada:string?, PortoSaida:string?, ProtocoloIntegracaoPedido:int, Recebedor:Pessoa?, Remetente:Pessoa?, Reserva:string?, Resumo:string?, Temperatura:string?, TipoEmbarque:string?, Vendedor:string?
type Filiais {C,N}: CodigoIntegracao:string?, NCM:string?, Situacao:SituacaoFilial, UsoMaterial:UsoMaterial
type Organizacao {C,N}: Canal:string?, CodigoIntegracao:string?, DescricaoHierarquia:string?, Hierarquia:string?, Nivel:string?, Setor:string?
type RetornoAlteracaoPedido {C}: MotivoRejeicao:string?, ProtocoloIntegracaoPedido:int, Situacao:SituacaoAlteracaoPedido

in WebService.Rest
type DocumentoTransporte {C}: DataCriacaoCarga:string?, DataInicioCarregamento:string?, DataTerminoCarregamento:string?, DocumentoGlobalizado:boolean, ExternalID1:string?, ExternalID2:string?, Filial:Filial(ObjetosDeValor)?, InformacoesAdicionais:InformacoesAdicionais?, Lacres:[string]?, Motoristas:[Motorista(WebService.Rest)]?, NumeroCarga:string?, Pedido:[Pedido(WebService.Rest.Unilever)]?, TipoCargaEmbarcador:TipoCargaEmbarcador?, TipoDT:TipoDT?, TipoOperacao:TipoOperacao?, TransportadoraEmitente:Empresa(Embarcador.Pessoas)?, UnidadeNegocio:UnidadeNegocio?, Veiculo:Veiculo(WebService.Rest)?
type Motorista {C}: CPF:string?, Nome:string?
type Veiculo {C}: Placa:string?, Reboques:[Veiculo(WebService.Rest)]?

in WebService.Rest.Unilever
type Pedido {C}: ProtocoloPedido:string?, Stage:[Stage]?, TipoPercurso:TipoPercurso?
type Stage {C}: Agrupamento:string?, CanalEntrega:CanalEntrega?, CanalVenda:CanalVenda?, Distancia:decimal, Expedidor:Cliente?, ModeloVeicular:ModeloVeicular?, NaoPossuiValePedagio:boolean, NumeroStage:string?, NumeroVeiculo:int, OrdemEntrega:int, Recebedor:Cliente?, RelevanciaCusto:boolean, TipoModal:TipoModal, TipoPercurso:Vazio

in Dominio.Enumeradores
enum FormaAverbacaoCTE {C,N,T}: Definitiva, Provisoria
enum IntegradoraAverbacao {T}: NaoDefinido, ATM, Quorum, PortoSeguro, ELT, Senig
enum OpcaoSimNao {C,T}: Nao, Sim, Todos
enum StatusAverbacaoCTe {C,T}: Pendente, Sucesso, Cancelado, Enviado, AgEmissao, AgCancelamento, Rejeicao, Todos
enum StatusCCe {T}: EmDigitacao, Pendente, Enviado, Autorizado, Rejeicao
enum StatusMDFe {C,T,M}: Todos, EmDigitacao, Pendente, Enviado, Autorizado, EmEncerramento, Encerrado, EmCancelamento, Cancelado, Rejeicao, EmitidoContingencia, AguardandoCompraValePedagio, EventoInclusaoMotoristaEnviado
enum TipoAmbiente {C,T}: Nenhum, Producao, Homologacao
enum TipoAverbacaoCTe {C,T}: Autorizacao, Cancelamento
enum TipoCampoCCe {T}: Texto, Inteiro, Decimal, Selecao, Data
enum TipoCompraValePedagio {N,M}: Nenhum, Cartao, Tag, Cupom
enum TipoCTE {C,T}: Todos, Normal, Complemento, Anulacao, Substituto
enum TipoDocumentoAnulacao {C,T}: NFe, CTe, CTouNF
enum TipoDocumentoAverbacao {C,N}: Conhecimento, OrdemServico
enum TipoDocumentoCTe {C,T}: NFe, NF, Outros
enum TipoImpressao {C,T}: Retrato, Paisagem
enum TipoPagamento {C,N,T}: Pago, A_Pagar, Outros
enum TipoPessoa {C,N,T,M}: Fisica, Juridica
enum TipoPropostaFeeder {C,N,T}: Mercosul, Alianca, HSBR, Outros
enum TipoProprietarioVeiculo {C,N,T,M}: TACAgregado, TACIndependente, Outros
enum TipoRateioProdutos {C}: Nenhum, Peso, Valor
enum TipoSeguro {C,T}: Remetente, Expedidor, Recebedor, Destinatario, Emitente_CTE, Tomador_Servico
enum TipoServico {C,T}: Normal, SubContratacao, Redespacho, RedIntermediario, ServVinculadoMultimodal, TransporteDePessoas, TransporteDeValores, ExcessoDeBagagem
enum TipoTomador {C,N,T}: NaoInformado, Remetente, Expedidor, Recebedor, Destinatario, Intermediario, Outros
enum UnidadeMedida {C,N,T,M}: M3, KG, TON, UN, LT, MMBTU, M3_ST

in Enumerador
enum OrgaoEmissorRG {C,N,T,M}: Nenhum, SSP, CNH, MMA, DIC, POF, IFP, POM, IPF, SES, MAE, MEX, SJS, SJ, SPTC, SECC, SEJUSP

in CTe
array ArrayOfObservacao {C,T}

in MDFe
array ArrayOfCIOT {M}
array ArrayOfValePedagio {M}

in Message
array StreamBody of unsignedByte {N,T,M}

in ObjetosDeValor
array ArrayOfMotorista {C,T}

in Serialization.Arrays
array ArrayOfanyType {C}
array ArrayOfint {C,T,M}
array ArrayOfstring {C,N,T,M}

in WebService.Carga
array ArrayOfCarga {C}
array ArrayOfCargaAgrupadaAguardandoIntegracao {C}
array ArrayOfCargaFilhaAguardandoIntegracao {C}
array ArrayOfCargaIntegracao {C}
array ArrayOfCargaPreCalculoFreteDadosPedido {C}
array ArrayOfCargaSituacao {C}
array ArrayOfNotaFiscal {C,N}
array ArrayOfPedido {C}
array ArrayOfPostagemCorreios {C}
array ArrayOfPracaValePedagio {C}
array ArrayOfProtocolos {C,N}
array ArrayOfValePedagio {C}

in WebService.Carga.Agrupamento
array ArrayOfPedidoAgrupamento {C}
array ArrayOfRoteirizacao {C}

in WebService.Carga.Resumo
array ArrayOfDocumento {C}
array ArrayOfPedido {C}

in WebService.CargaCancelamento
array ArrayOfCargaCancelamento {C}
array ArrayOfEnvioCancelamentoAverbacaoCTe {C}
array ArrayOfEnvioCancelamentoCTe {C}

in WebService.Carregamento.EncaixeRetira
array ArrayOfPedido {C}
array ArrayOfProduto {C}

in WebService.CTe
array ArrayOfCTe {C,T}
array ArrayOfCTeAnterior {C,T}
array ArrayOfCTeAnteriorNota {C,T}
array ArrayOfCTeAverbacao {T}
array ArrayOfCTeComplementar {T}
array ArrayOfCTeFatura {T}
array ArrayOfCampoCCe {T}
array ArrayOfDocumentosCTe {C,T}
array ArrayOfFaturas {T}
array ArrayOfSituacaoCTe {T}
array ArrayOfTitulo {T}

in WebService.GestaoPatio
array ArrayOfAtualizacaoStatusEtapa {C}

in WebService.MDFe
array ArrayOfMDFe {M}

in WebService.NFe
array ArrayOfDadosNotaFiscal {N}

in WebService.Ocorrencia
array ArrayOfPedido {T}

in WebService.Pedido
array ArrayOfFiliais {C,N}
array ArrayOfOrganizacao {C,N}
array ArrayOfRetornoAlteracaoPedido {C}

in WebService.Rest
array ArrayOfMotorista {C}
array ArrayOfVeiculo {C}

in WebService.Rest.Unilever
array ArrayOfPedido {C}
array ArrayOfStage {C}
)contract";
// clang-format on

}  // namespace services::contracts::texts
