// Data contracts of the freight-management services: the shipper domain
// (loads, transport documents, invoices, orders, fleet, people, places,
// freight, taxes). Tags {C,N,T,M} name the modules that register a type.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kFreightShipperTypes = R"contract(

in Embarcador.Carga
type AgrupamentoCarga {C}: ProtocoloCargaAgrupadora:int, ProtocoloCargasAgrupadas:[int]?
type Anexo {C,N,T,M}: Arquivo:string?, Extensao:string?, Nome:string?
type Averbacao {C,N}: CNPJResponsavel:string?, CNPJSeguradora:string?, NomeSeguradora:string?, NumeroApolice:string?, NumeroAverbacao:string?
type BlocoCarregamento {C}: CodigoIntegracao:string?, Descricao:string?
type CargaPedidoProduto {C,N}: NumeroLotePedidoProdutoLote:string?, PesoTotalEmbalagem:decimal, PesoUnitario:decimal, Produto:string?, Quantidade:decimal, QuantidadePlanejada:decimal, Valor:decimal, ValorUnitario:decimal
type Carregamento {C}: BlocosPedidosCarregamento:[BlocosPedidosCarregamento]?, CodigoIntegracaoFilial:string?, CodigoIntegracaoTipoCarga:string?, CodigoIntegracaoTipoOperacao:string?, CodigoModeloVeicular:string?, Motorista:Motorista(Embarcador.Carga)?, NumeroCarregamento:string?, Observacao:string?, ProtocoloCarregamento:int, ProtocoloIntegracaoCarga:int, ProtocoloPreCarga:string?, ProtocolosPedidos:[int]?, Reboque1:Veiculo(Embarcador.Frota)?, Veiculo:Veiculo(Embarcador.Frota)?
type CarregamentoPreCarga {C}: Motoristas:[Motorista(Embarcador.Carga)]?, NumeroPreCarga:string?, Transportador:Empresa(Embarcador.Pessoas)?, Veiculo:Veiculo(Embarcador.Frota)?
type CentroCusto {C,N}: CodigoIntegracao:string?, Descricao:string?
type Container {C,N,T}: Atualizar:boolean, Codigo:int, CodigoIntegracao:int, DencidadeProduto:decimal, Descricao:string?, InativarCadastro:boolean, Lacre1:string?, Lacre2:string?, Lacre3:string?, Numero:string?, PesoLiquido:decimal, Tara:int, TipoContainer:TipoContainer?, TipoPropriedade:TipoPropriedadeContainer, Volume:decimal
type Distribuicao {C}: TipoOperacao:TipoOperacao?, TransportadorDistribuidor:Empresa(Embarcador.Pessoas)?, Veiculo:Veiculo(Embarcador.Frota)?
type DivisaoCapacidadeModeloVeicular {C,N,T,M}: Capacidade:decimal, Codigo:int, Coluna:int?, Descricao:string?, Piso:int?, UnidadeDeMedida:UnidadeDeMedida?
type Doca {C}: CodigoIntegracao:string?
type EDINotfis {C}: DataCriacaoEDI:string?, EDI:string?, ProtocoloCarga:int
type EmpresaResponsavel {C}: CodigoIntegracao:string?, Descricao:string?
type FaixaTemperatura {C}: CodigoIntegracao:string?, Descricao:string?
type FreteNegociado {C}: Aprovadores:[FreteNegociadoAprovador]?, CPFOperador:string?, NomeOperador:string?
type FreteNegociadoAprovador {C}: CPF:string?, Nome:string?
type Funcionario {C}: CNPJ:string?, CPF:string?, CodigoIntegracao:string?, Email:string?, Login:string?, Nome:string?, PerfilAcesso:PerfilAcesso?, RG:string?, Telefone:string?, TipoComercial:TipoComercial
type ModeloVeicular {C,N,T,M}: CodigoAgrupamentoCarga:string?, CodigoIntegracao:string?, CodigoInterno:int, Descricao:string?, DivisaoCapacidade:[DivisaoCapacidadeModeloVeicular]?, QuantidadeExtraExcedenteTolerado:decimal, TipoModeloVeicular:TipoModeloVeicularCarga
type Motorista {C,N,T,M}: Ativo:boolean?, CPF:string?, CategoriaCNH:string?, Codigo:int, CodigoIntegracao:string?, DadosBancarios:DadosBancarios?, DataAdmissao:string?, DataEmissaoRG:string?, DataHabilitacao:string?, DataNascimento:string?, DataSuspensaoFim:string?, DataSuspensaoInicio:string?, DataValidadeGR:string?, DataVencimentoHabilitacao:string?, Email:string?, Endereco:Endereco?, Escolaridade:Escolaridade?, EstadoCivil:EstadoCivil?, EstadoRG:string?, ListaContatos:[MotoristaContato]?, ListaDadosBancarios:[DadosBancarios]?, MotivoBloqueio:string?, Nome:string?, NumeroCartao:string?, NumeroHabilitacao:string?, NumeroPISPASEP:string?, OrgaoEmissorRG:OrgaoEmissorRG?, RG:string?, Transportador:Empresa(Embarcador.Pessoas)?, tipoMotorista:TipoMotorista
type MotoristaContato {C,N,T,M}: CPF:string?, DataNascimento:string?, Email:string?, Nome:string?, Telefone:string?, TipoParentesco:TipoParentesco
type Navio {C,N,T,M}: Atualizar:boolean, Codigo:int, CodigoDocumento:string?, CodigoEmbarcacao:string?, CodigoIMO:string?, CodigoIRIN:string?, CodigoIntegracao:int, Descricao:string?, InativarCadastro:boolean, TipoEmbarcacao:TipoEmbarcacao
type Porto {C,N,T,M}: AtivarDespachanteComoConsignatario:boolean, Atualizar:boolean, Codigo:int, CodigoDocumento:string?, CodigoIATA:string?, CodigoIntegracao:int, CodigoMercante:string?, Descricao:string?, DiasAntesDoPodParaEnvioDaDocumentacao:int?, Empresa:Empresa(Embarcador.Pessoas)?, InativarCadastro:boolean, Localidade:Endereco?, QuantidadeHorasFaturamentoAutomatico:int
type PropostaComercial {C,N}: CodigoIntegracao:int, Descricao:string?
type Schedule {C,N,T,M}: Atualizar:boolean, DataDeadLine:string?, DataPrevisaoChegadaNavio:string?, DataPrevisaoSaidaNavio:string?, ETAConfirmado:boolean, ETSConfirmado:boolean, InativarCadastro:boolean, PortoAtracacao:Porto?, TerminalAtracacao:TerminalPorto?
type TerminalPorto {C,N,T,M}: Atualizar:boolean, Codigo:int, CodigoDocumento:string?, CodigoIntegracao:int, CodigoMercante:string?, CodigoObservacaoContribuinte:string?, CodigoTerminal:string?, Descricao:string?, InativarCadastro:boolean, Porto:Porto?, QuantidadeDiasEnvioDocumentacao:int, Terminal:Pessoa?
type TipoCargaEmbarcador {C,N}: CNPJsDoTipoCargaNoEmbarcador:[string]?, ClasseONU:string?, CodigoIntegracao:string?, CodigoPSNONU:string?, Descricao:string?, ObservacaoONU:string?, SequenciaONU:string?
type TipoContainer {C,N,T}: Atualizar:boolean, Codigo:int, CodigoDocumento:string?, CodigoIntegracao:int, Descricao:string?, FFE:string?, InativarCadastro:boolean, MetrosCubicos:decimal, PesoLiquido:decimal, PesoMaximo:decimal, TEU:string?, Tara:decimal, Valor:decimal
type TipoDetalhe {C}: CodigoIntegracao:string?, Descricao:string?
type TipoOperacao {C,N,T,M}: Atualizar:boolean, BloquearEmissaoDeEntidadeSemCadastro:boolean, BloquearEmissaoDosDestinatario:boolean, CNPJsDaOperacao:[string]?, CNPJsDestinatariosNaoAutorizados:[string]?, CodigoIntegracao:string?, Descricao:string?, ModalPropostaMultimodal:ModalPropostaMultimodal, TipoCobrancaMultimodal:TipoCobrancaMultimodal, TipoPropostaMultimodal:TipoPropostaMultimodal, TipoServicoMultimodal:TipoServicoMultimodal
type Transbordo {C,N}: CodigoIntegracao:int, Navio:Navio?, Porto:Porto?, Sequencia:int, Terminal:TerminalPorto?, Viagem:Viagem?
type UnidadeDeMedida {C,N,T,M}: Codigo:int, Descricao:string?, UnidadeMedida:UnidadeMedida(Dominio.Enumeradores)
type Viagem {C,N,T,M}: Atualizar:boolean, Codigo:int, CodigoIntegracao:int, DataDeadLine:string?, DataPrevisaoChegadaNavio:string?, DataPrevisaoSaidaNavio:string?, Descricao:string?, Direcao:DirecaoViagemMultimodal, ETAConfirmado:boolean, ETSConfirmado:boolean, InativarCadastro:boolean, Navio:Navio?, NumeroViagem:int, PortoAtracacao:Porto?, Schedules:[Schedule]?, TerminalAtracacao:TerminalPorto?

in Embarcador.Carga.MontagemCarga
type BlocoCarregamento {C}: Bloco:string?, Codigo:int

in Embarcador.ConfiguracaoContabil
type CentroResultado {C,T}: CodigoIntegracao:string?, Valor:decimal
type ContaContabil {C,T}: CodigoIntegracao:string?

in Embarcador.CTe
type ApoliceSeguro {T}: DataUltimoAlerta:dateTime?, Empresa:Empresa(Embarcador.Pessoas)?, FimVigencia:dateTime, GrupoPessoa:GrupoPessoa?, InicioVigencia:dateTime, NumeroApolice:string?, NumeroAverbacao:string?, Observacao:string?, Pessoa:Pessoa?, Responsavel:ResponsavelSeguro, Seguradora:Seguradora?, SeguradoraAverbacao:SeguradoraAverbacao, ValorLimiteApolice:decimal
type CTe {C,T}: CFOP:int, CTeAnulacao:CTeAnulacao?, CTeComplementar:CTeComplementar(Embarcador.CTe)?, CTeSubstituicao:CTeSubstituicao?, Chave:string?, ChaveCTEReferenciado:string?, ChaveCTeComplementado:string?, Codigo:int, CodigoDuplicado:int, Containers:[ModalAquaviarioContainer]?, DataCancelamento:dateTime?, DataEmissao:dateTime, Destinatario:Pessoa?, DetalhesRetira:string?, DocumentosAnteriores:[DocumentoAnterior]?, DocumentosAnterioresDePapel:[DocumentoAnteriorPapel]?, Duplicata:Duplicata?, Emitente:Empresa(Embarcador.Pessoas)?, Expedidor:Pessoa?, IndicadorGlobalizado:OpcaoSimNao, IndicadorIETomador:IndicadorIE?, InformacaoAdicionalContribuinte:string?, InformacaoAdicionalFisco:string?, InformacaoCarga:InformacaoCarga?, InformacaoModal:InformacaoModal?, LocalidadeFimPrestacao:Localidade?, LocalidadeInicioPrestacao:Localidade?, MensagemRetornoSefaz:string?, ModalAereo:ModalAereo?, ModalAquaviario:ModalAquaviario?, ModalDutoviario:ModalDutoviario?, ModalFerroviario:ModalFerroviario?, ModalMultimodal:ModalMultimodal?, ModalRodoviario:ModalRodoviario?, NFEs:[NFe]?, NaturezaOP:string?, NotasFiscais:[NotaFiscal(Embarcador.CTe)]?, Numero:int, NumeroPedido:string?, NumeroRomaneio:string?, NumeroViagem:string?, ObservacoesContribuinte:[Observacao(Embarcador.CTe)]?, ObservacoesFisco:[Observacao(Embarcador.CTe)]?, ObservacoesGeral:Observacao(Embarcador.CTe)?, OutrosDocumentos:[OutroDocumento]?, PesoTotal:decimal, ProdutosPerigosos:[ProdutoPerigoso]?, Protocolo:string?, ProtocoloCancelamentoInutilizacao:string?, QuantidadesCarga:[QuantidadeCarga]?, Recebedor:Pessoa?, Remetente:Pessoa?, Retira:boolean, Seguros:[Seguro]?, Serie:string?, SituacaoCTeSefaz:SituacaoCTeSefaz, TipoAmbiente:TipoAmbiente, TipoCTE:TipoCTE, TipoImpressao:TipoImpressao, TipoModal:TipoModal, TipoPagamento:TipoPagamento, TipoServico:TipoServico, TipoTomador:TipoTomador, Tomador:Pessoa?, ValorFrete:FreteValor?, Versao:string?, Xml:string?
type CTeAnulacao {C,T}: ChaveCTeAnulado:string?, DataAnulacao:dateTime
type CTeComplementar {C,T}: ChaveCTeComplementado:string?
type CTeSubstituicao {C,T}: Chave:string?, ChaveCTeSubstituido:string?, ContribuinteICMS:OpcaoSimNao, DataEmissao:dateTime, Emitente:double, ModeloDocumentoFiscal:int, Numero:string?, Serie:string?, Subserie:string?, Tipo:TipoDocumentoAnulacao, Valor:decimal
type DadosAverbacao {T}: Adicional:decimal, ApoliceSeguroAverbacao:ApoliceSeguro?, Averbacao:string?, CTe:CTe(Embarcador.CTe)?, ChaveCTe:string?, ChaveNFe:string?, CodigoIntegracao:int, CodigoRetorno:string?, DataRetorno:dateTime?, Desconto:decimal, Forma:FormaAverbacaoCTE, IOF:decimal, MensagemRetorno:string?, NumeroCarga:string?, NumeroOS:string?, NummeroBooking:string?, Percentual:decimal?, Protocolo:string?, SeguradoraAverbacao:IntegradoraAverbacao, SituacaoFechamento:SituacaoAverbacaoFechamento, Status:StatusAverbacaoCTe, Tipo:TipoAverbacaoCTe, tentativasIntegracao:int
type DocumentoAnterior {C,T}: ChaveAcesso:string?, Emitente:Pessoa?
type DocumentoAnteriorPapel {C,T}: DataEmissao:dateTime, Emitente:Pessoa?, Numero:string?, Serie:string?, TipoDocumentoTransportaAnteriorPapel:string?
type Duplicata {C,T}: DataDuplicata:dateTime, Parcela:int, ValorDuplicata:decimal
type InformacaoCarga {C,T}: CaracteristicaServico:string?, CaracteristicaTransporte:string?, Container:string?, DataEntregaContainer:dateTime, NumeroLacreContainer:string?, OutrasCaracteristicas:string?, ProdutoPredominante:string?, ValorCargaAverbacao:decimal, ValorTotalCarga:decimal
type InformacaoModal {C,T}: CodigoDocumentacaoPortoDestino:string?, CodigoDocumentacaoPortoOrigem:string?, CodigoDocumentacaoPortoPassagemCinco:string?, CodigoDocumentacaoPortoPassagemDois:string?, CodigoDocumentacaoPortoPassagemQuatro:string?, CodigoDocumentacaoPortoPassagemTres:string?, CodigoDocumentacaoPortoPassagemUm:string?, CodigoDocumentacaoTerminalDestino:string?, CodigoDocumentacaoTerminalOrigem:string?, DescricaoCarrier:string?, DescricaoViagem:string?, NumeroBooking:string?, NumeroControle:string?, OcorreuSinistroAvaria:boolean, PortoDestino:int, PortoOrigem:int, PortoPassagemCinco:int, PortoPassagemDois:int, PortoPassagemQuatro:int, PortoPassagemTres:int, PortoPassagemUm:int, TerminalDestino:int, TerminalOrigem:int, TipoPropostaFeeder:TipoPropostaFeeder, Viagem:int
type ModalAereo {C,T}: ClasseTarifa:string?, CodigoTarifa:string?, DataPrevistaEntrega:dateTime, Dimensao:string?, Manuseios:[ModalAereoManuseio]?, NumeroMinuta:long?, NumeroOperacionalConhecimentoAereo:long?, ValorTarifa:decimal?
type ModalAereoManuseio {C,T}: InformacaoManuseio:InformacaoManuseio
type ModalAquaviario {C,T}: Balsas:[ModalAquaviarioBalsa]?, Direcao:string?, Navio:int, NumeroViagem:string?, ValorAdicionalAfrmm:decimal?, ValorPrestacaoAfrmm:decimal?
type ModalAquaviarioBalsa {C,T}: Balsa:string?
type ModalAquaviarioContainer {C,T}: Container:int, Documentos:[ModalAquaviarioContainerDocumento]?, Lacre1:string?, Lacre2:string?, Lacre3:string?, NumeroContainer:string?
type ModalAquaviarioContainerDocumento {C,T}: Chave:string?, Numero:string?, Serie:string?, TipoDocumento:TipoDocumentoCTe, UnidadeMedidaRateada:decimal
type ModalDutoviario {C,T}: DataFimPrestacaoServico:dateTime?, DataInicioPrestacaoServico:dateTime?, ValorTarifa:decimal?
type ModalFerroviario {C,T}: ChaveCTeFerroviaOrigem:string?, FerroviaEmitente:FerroviaResponsavel?, Ferrovias:[ModalFerroviarioFerrovia]?, NumeroFluxoFerroviario:string?, ResponsavelFaturamento:FerroviaResponsavel?, TipoTrafego:TipoTrafego, ValorFrete:decimal
type ModalFerroviarioFerrovia {C,T}: Ferrovia:double
type ModalMultimodal {C,T}: Containers:[ModalMultimodalContainer]?, IndicadorNegociavel:OpcaoSimNao?, NumeroCOTM:string?
type ModalMultimodalContainer {C,T}: Container:int, Documentos:[ModalMultimodalContainerDocumento]?, Lacre1:string?, Lacre2:string?, Lacre3:string?
type ModalMultimodalContainerDocumento {C,T}: Chave:string?, Numero:string?, Serie:string?, TipoDocumento:TipoDocumentoCTe, UnidadeMedidaRateada:decimal
type ModalRodoviario {C,T}: CIOT:string?, DataEntrega:string?, Lotacao:boolean, Motoristas:[Motorista(ObjetosDeValor)]?, RNTRC:string?, Veiculos:[Veiculo(Embarcador.Frota)]?
type NFe {C,T}: CFOP:string?, Chave:string?, DataEmissao:dateTime, NCMPredominante:string?, Numero:int, NumeroControleCliente:string?, NumeroPedido:string?, NumeroReferenciaEDI:string?, NumeroRomaneio:string?, PINSuframa:string?, Peso:decimal, PesoCubado:decimal, Protocolo:string?, Transportador:Empresa(Embarcador.Pessoas)?, Valor:decimal, Volumes:decimal
type NotaFiscal {C,T}: BaseCalculoICMS:decimal, BaseCalculoICMSST:decimal, CFOP:string?, DataEmissao:dateTime, ModeloNotaFiscal:ModeloNotaFiscal, NCMPredominante:string?, Numero:string?, NumeroControleCliente:string?, NumeroReferenciaEDI:string?, PIN:string?, PINSuframa:string?, Peso:decimal, Serie:string?, Valor:decimal, ValorICMS:decimal, ValorICMSST:decimal, ValorProdutos:decimal
type Observacao {C,T}: Campo:string?, Texto:string?
type OutroDocumento {C,T}: CFOP:string?, DataEmissao:dateTime, Descricao:string?, NCMPredominante:string?, Numero:string?, NumeroControleCliente:string?, NumeroReferenciaEDI:string?, PINSuframa:string?, Peso:decimal, Tipo:TipoOutroDocumento, Valor:decimal
type ProdutoPerigoso {C,T}: ClasseRisco:string?, Grupo:string?, NomeApropriado:string?, NumeroONU:int, PontoFulgor:string?, Quantidade:string?, QuantidadeTotal:decimal?, UnidadeDeMedida:UnidadeDeMedidaCTeAereo?, Volumes:string?
type QuantidadeCarga {C,T}: Medida:string?, Quantidade:decimal, Unidade:UnidadeMedida(Dominio.Enumeradores), UnidadeMedida:UnidadeMedida(Embarcador.CTe)?
type Seguradora {T}: ClienteSeguradora:Pessoa?, Nome:string?, Observacao:string?
type Seguro {C,T}: Apolice:string?, Averbacao:string?, CNPJSeguradora:string?, ResponsavelSeguro:TipoSeguro, Seguradora:string?, Valor:decimal
type TokenCte {T}: Token:string?
type UnidadeMedida {C,T}: Codigo:int, Descricao:string?

in Embarcador.Documentos
type Documentacao {C}: CPFOperadorCarga:string?, CargaIMO:boolean, DataGeracao:string?, EmailOperadorCarga:string?, EmailOperadorTrakingDocumentacao:string?, NomeOperadorCarga:string?, PortoDestino:Porto?, PortoOrigem:Porto?, Protocolo:long, SituacaoTrackingDocumentacao:SituacaoTrackingDocumentacao, TipoIMO:TipoIMO, TipoTrackingDocumentacao:TipoTrackingDocumentacao, Viagem:Viagem?
type Protocolos {C}: Protocolo:long

in Embarcador.Escrituracao
type RetornoIntegracaoPagamento {T}: MensagemRetorno:string?, ProcessadoSucesso:boolean, ProtolocoIntegracao:int

in Embarcador.Filial
type Filial {C,N}: Ativo:boolean, CNPJ:string?, CodigoAtividade:int, CodigoIntegracao:string?, Descricao:string?, Endereco:Endereco?, TipoFilial:TipoFilial

in Embarcador.Financeiro
type CentroResultado {C,N,T,M}: Codigo:int, Descricao:string?
type Justificativa {C}: Codigo:int, CodigoIntegradao:string?, Descricao:string?
type PlanoDeConta {C,N}: Codigo:int, CodigoIntegracao:string?, Descricao:string?, Plano:string?

in Embarcador.Frete
type Componente {C,N,T}: CodigoIntegracao:string?, Descricao:string?, TipoComponenteFrete:TipoComponenteFrete
type ComponenteAdicional {C,N,T}: Componente:Componente?, DescontarValorTotalAReceber:boolean, IncluirBaseCalculoICMS:boolean, ValorComponente:decimal
type FreteRota {C}: Codigo:string?, DescricaoDestinos:string?, Destino:string?, ModeloVeicularCarga:string?, Origem:string?, Tabela:string?, TipoCarga:string?, ValorFrete:decimal, ValorFreteAPagar:decimal, ValorFreteLeilao:decimal, ValorFreteOperador:decimal, ValorFreteTabelaFrete:decimal, ValorPedagio:decimal, rotaSemFrete:anyType?, situacao:SituacaoRetornoFreteRota, tabelas:anyType?
type FreteValor {C,N,T}: ComponentesAdicionais:[ComponenteAdicional]?, FreteFilialEmissora:decimal, FreteProprio:decimal, ICMS:ICMS?, ISS:ISS?, ValorAReceberSemImpostoIncluso:decimal, ValorPrestacaoServico:decimal, ValorTotalAReceber:decimal

in Embarcador.Frota
type Equipamento {C,N,T,M}: AnoFabricacao:int, AnoModelo:int, Ativo:boolean, CapacidadeTanque:decimal, CentroResultado:CentroResultado(Embarcador.Financeiro)?, Chassi:string?, Codigo:int, Cor:string?, DataAquisicao:string?, Descricao:string?, Hodometro:decimal, Horimetro:decimal, Marca:string?, Modelo:string?, Numero:string?, Renavan:string?, Segmento:string?
type Marca {C,N,T,M}: Ativo:boolean, CodigoIntegracao:string?, Descricao:string?, TipoVeiculo:TipoVeiculo
type Modelo {C,N,T,M}: Ativo:boolean, CodigoFIPE:string?, CodigoIntegracao:string?, Descricao:string?, Marca:Marca?, NumeroEixos:int, PossuiArla32:boolean
type Proprietario {C,N,T,M}: CIOT:string?, FornecedorValePedagio:Pessoa?, NumeroCompraValePedagio:string?, ResponsavelValePedagio:Pessoa?, TipoTACVeiculo:TipoProprietarioVeiculo, TransportadorTerceiro:Empresa(Embarcador.Pessoas)?, ValorValePedagio:decimal
type SegmentoVeiculo {C,N,T,M}: Codigo:int, Descricao:string?
type TecnologiaRastreador {C,N,T,M}: CodigoIntegracao:string?, CodigoInterno:int, Descricao:string?
type TipoComunicacaoRastreador {C,N,T,M}: CodigoIntegracao:string?, Descricao:string?
type Veiculo {C,N,T,M}: Anexos:[Anexo]?, AnoFabricacao:int, AnoModelo:int, Ativo:boolean, CapacidadeKG:int, CapacidadeM3:int, CapacidadeMaximaTanque:decimal, CentroResultado:CentroResultado(Embarcador.Financeiro)?, Codigo:int, Cor:string?, DataAquisicao:string?, DataRetiradaCtrn:string?, DataSuspensaoFim:string?, DataSuspensaoInicio:string?, DataValidadeGR:string?, DescricaoMarcaVeiculo:string?, DescricaoModeloVeiculo:string?, Equipamentos:[Equipamento]?, GrupoPessoaSegmento:GrupoPessoa?, KilometragemAtual:int, MaxGross:int, Modelo:Modelo?, ModeloVeicular:ModeloVeicular?, MotivoBloqueio:string?, Motoristas:[Motorista(Embarcador.Carga)]?, NumeroCartaoValePedagio:string?, NumeroChassi:string?, NumeroContainer:string?, NumeroEquipamentoRastreador:string?, NumeroFrota:string?, NumeroMotor:string?, OrdemReboque:int, Placa:string?, PossuiRastreador:boolean, PossuiTagValePedagio:boolean?, Proprietario:Proprietario?, RNTC:string?, Reboques:[Veiculo(Embarcador.Frota)]?, Renavam:string?, SegmentoVeiculo:SegmentoVeiculo?, Tara:int, TaraContainer:int, TecnologiaRastreador:TecnologiaRastreador?, TipoCarroceria:TipoCarroceria, TipoComunicacaoRastreador:TipoComunicacaoRastreador?, TipoPropriedadeVeiculo:TipoPropriedadeVeiculo, TipoRodado:TipoRodado, TipoTagValePedagio:ModoCompraValePedagioTarget?, TipoVeiculo:TipoVeiculo, Transportador:Empresa(Embarcador.Pessoas)?, UF:string?, ValorContainerAverbacao:decimal, XCampo:string?, XTexto:string?

in Embarcador.ICMS
type ICMS {C,N,T}: Aliquota:decimal, CST:string?, ExibirNaDacte:boolean, IncluirICMSBC:boolean, ObservacaoCTe:string?, PercentualInclusaoBC:decimal, PercentualReducaoBC:decimal, SimplesNacional:boolean, ValorBaseCalculoICMS:decimal, ValorCreditoPresumido:decimal, ValorICMS:decimal, ValorTotalTributos:decimal

in Embarcador.ISS
type ISS {C,N,T}: Aliquota:decimal, IncluirISSBaseCalculo:boolean, PercentualRetencao:decimal, ValorBaseCalculoISS:decimal, ValorISS:decimal, ValorRetencaoISS:decimal

in Embarcador.Localidade
type Endereco {C,N,T,M}: Bairro:string?, CEP:string?, CEPSemFormato:string?, Cidade:Localidade?, CodigoIntegracao:string?, CodigoTelefonicoPais:string?, Complemento:string?, DDDTelefone:string?, DadosComplementares:EnderecoDadosComplementares?, EnderecoConcatenado:string?, InscricaoEstadual:string?, Latitude:string?, Logradouro:string?, Longitude:string?, Numero:string?, Telefone:string?, Telefone2:string?, UF:string?
type EnderecoDadosComplementares {C,N,T,M}: Bairro:string?, Complemento:string?, Endereco:string?, NumeroLote:string?
type Pais {C,N,T,M}: CodigoPais:int, NomePais:string?, SiglaPais:string?
type Regiao {C,N,T,M}: CodigoIntegracao:string?, CodigoIntegracaoLocalidadePolo:string?, Descricao:string?, IBGELocalidadePolo:int

in Embarcador.Logistica
type Fronteira {C}: CodigoFronteiraEmbarcador:string?, CodigoIntegracao:string?, Descricao:string?, FronteiraOutroLado:Fronteira?, Localidade:Localidade?
type SubareaCliente {C}: Area:string?, Codigo:int, CodigoCliente:double, Descricao:string?, TipoSubarea:TipoTipoSubareaCliente

in Embarcador.NFe
type Canhoto {C,N}: ChaveAcesso:string?, DataEntregaNota:string?, DataEnvioCanhoto:string?, ImagemCanhotoBase64:string?, Latitude:string?, Longitude:string?, NomeImagemCanhoto:string?, Observacao:string?, Protocolo:int, SituacaoCanhoto:SituacaoCanhoto, SituacaoDigitalizacaoCanhoto:SituacaoDigitalizacaoCanhoto, TipoCanhoto:TipoCanhoto
type CanhotoAvulso {N}: DataEmissao:string?, Destinatario:Pessoa?, Numero:int, PDF:string?, SituacaoCanhoto:SituacaoCanhoto
type CanhotoNotaFiscal {N}: Arquivo:string?, Extensao:string?
type Lote {C,N}: DataFabricacao:dateTime, DataValidade:dateTime, NumeroLote:string?, QuantidadeLote:decimal
type NotaFiscal {C,N}: AliquotaICMS:decimal, BaseCalculoICMS:decimal, BaseCalculoST:decimal, CFOPPredominante:string?, Canhoto:Canhoto?, Chave:string?, ChaveCTe:string?, ClassificacaoNFe:ClassificacaoNFe?, CodigoIntegracaoCliente:string?, CodigoProduto:string?, Contabilizacao:NotaFiscalContabilizacao?, Containeres:[Container]?, Cubagem:decimal, DataEmissao:string?, DataEmissaoDT:string?, DataHoraCriacaoEmbrcador:string?, DataPrevisao:string?, DescricaoMercadoria:string?, Destinatario:Pessoa?, DocumentoRecebidoViaNOTFIS:boolean, Emitente:Pessoa?, Expedidor:Pessoa?, GrauRisco:string?, IBGEInicioPrestacao:string?, InformacoesComplementares:string?, KMRota:decimal, MasterBL:string?, MetroCubico:decimal, ModalidadeFrete:ModalidadePagamentoFrete, Modelo:string?, ModeloVeicular:string?, NCMPredominante:string?, NaturezaOP:string?, Numero:int, NumeroCanhoto:string?, NumeroCarregamento:string?, NumeroControleCliente:string?, NumeroDT:string?, NumeroDocumentoEmbarcador:string?, NumeroOutroDocumento:string?, NumeroPedido:string?, NumeroReferenciaEDI:string?, NumeroRomaneio:string?, NumeroSolicitacao:string?, NumeroTransporte:string?, ObsPlaca:string?, ObsTransporte:string?, Observacao:string?, PINSuframa:string?, PesoAferido:decimal, PesoBruto:decimal, PesoLiquido:decimal, PesoMiligrama:string?, Produtos:[Produto(Embarcador.Pedido)]?, Protocolo:int, QuantidadePallets:decimal, Recebedor:Pessoa?, Rota:string?, Serie:string?, SituacaoNFeSefaz:SituacaoNFeSefaz, SubRota:string?, TipoCarga:TipoCargaEmbarcador?, TipoDeCarga:string?, TipoDocumento:string?, TipoOperacao:string?, TipoOperacaoNotaFiscal:TipoOperacaoNotaFiscal, Tomador:Pessoa?, Transportador:Empresa(Embarcador.Pessoas)?, Ultimos7DigitosNumeroPedido:string?, Valor:decimal, ValorCOFINS:decimal, ValorComponenteAdValorem:decimal, ValorComponenteAdicionalEntrega:decimal, ValorComponenteDescarga:decimal, ValorComponenteFreteCrossDocking:decimal, ValorComponentePedagio:decimal, ValorDesconto:decimal, ValorFrete:decimal, ValorFreteLiquido:decimal, ValorICMS:decimal, ValorIPI:decimal, ValorImpostoImportacao:decimal, ValorOutros:decimal, ValorPIS:decimal, ValorST:decimal, ValorSeguro:decimal, ValorTotalProdutos:decimal, Veiculo:Veiculo(Embarcador.Frota)?, Volumes:[Volume]?, VolumesTotal:decimal
type NotaFiscalChave {N}: ChaveNFe:string?, NumeroFatura:string?, Status:StatusNfe, TipoNotaFiscalIntegrada:TipoNotaFiscalIntegrada
type NotaFiscalContabilizacao {C,N}: CFOPEntrada:string?, CalcularPisCofins:boolean, CodigoEmpresa:int, CodigoTransacaoRecebimento:string?, CodigoUnicoNF:string?, ContaTransacao:string?, DataContabilizacao:string?, DataOrdemVenda:string?, DataRecebimentoFisico:string?, Especie:string?, EstruturaVenda:string?, ItemFrete:string?, NomeEmpresa:string?, NumeroRecebimento:int, OrdemVenda:string?, ReversaoRecebimento:boolean, TransacaoRecebimento:string?, UC:string?
type TokenNF {N}: AverbacaoNF:Averbacao?, TipoNotaFiscalIntegrada:TipoNotaFiscalIntegrada, Token:string?
type Volume {C,N}: Especie:string?, MarcaVolume:string?, Numeracao:string?, NumeroLacre:string?, PesoBruto:decimal, PesoLiquido:decimal, Quantidade:int

in Embarcador.Pedido
type BlocosPedidosCarregamento {C}: BlocosCarregamento:[BlocoCarregamento(Embarcador.Carga.MontagemCarga)]?, ProtocoloPedido:int
type CanalEntrega {C}: CodigoIntegracao:string?, Descricao:string?, Filial:Filial(Embarcador.Filial)?
type CanalVenda {C}: CodigoIntegracao:string?, Descricao:string?, Filial:Filial(Embarcador.Filial)?
type Deposito {C}: CodigoIntegracao:string?, Descricao:string?
type FinalidadeProduto {C,N}: CodigoIntegracao:string?, Descricao:string?, PlanoContaCredito:PlanoDeConta?, PlanoContaDebito:PlanoDeConta?
type LinhaSeparacao {C,N}: CodigoIntegracao:string?, Descricao:string?, Filial:Filial(Embarcador.Filial)?, NivelPrioridade:int, Roteiriza:boolean
type MarcaProduto {C,N}: CodigoIntegracao:string?, Descricao:string?
type Produto {C,N}: Altura:decimal, AlturaCM:decimal, Atualizar:boolean, CSTICMS:string?, Camada:decimal, Canal:string?, CanalDistribuicao:string?, ClasseLogistica:string?, Codigo:int, CodigoDocumentacao:string?, CodigoEAN:string?, CodigoGrupoProduto:string?, CodigoNCM:string?, CodigoNFCI:string?, CodigoOrganizacao:string?, CodigoProduto:string?, CodigocEAN:string?, Comprimento:decimal, ComprimentoCM:decimal, DescricaoGrupoProduto:string?, DescricaoProduto:string?, EnderecoProduto:EnderecoProduto?, Filiais:[Filiais]?, FinalidadeProduto:FinalidadeProduto?, IdDemanda:string?, Imuno:int?, InativarCadastro:boolean, Largura:decimal, LarguraCM:decimal, Lastro:decimal, LinhaSeparacao:LinhaSeparacao?, MarcaProduto:MarcaProduto?, MetroCubito:decimal, Observacao:string?, ObservacaoCarga:string?, Organizacao:[Organizacao]?, OrigemMercadoria:string?, PalletFechado:boolean, PesoLiquidoUnitario:decimal, PesoTotalEmbalagem:decimal, PesoUnitario:decimal, ProdutoDivisoesCapacidade:[ProdutoDivisaoCapacidade]?, ProdutoLotes:[Lote]?, QtdPalet:decimal, Quantidade:decimal, QuantidadeCaixa:int, QuantidadeCaixaPorPallet:int, QuantidadeCaixasVazias:int, QuantidadeCaixasVaziasPlanejadas:int, QuantidadeEmbalagem:decimal, QuantidadePallet:decimal, QuantidadePlanejada:decimal, QuantidadePorCaixa:int, Setor:string?, SetorLogistica:string?, SiglaModalidade:string?, SiglaUnidade:string?, TemperaturaTransporte:string?, TipoEmbalagem:TipoEmbalagem?, UnidadeMedida:string?, ValorDesconto:decimal, ValorTotal:decimal, ValorUnitario:decimal
type ProdutoDivisaoCapacidade {C,N}: Capacidade:decimal, Coluna:int?, Descricao:string?, Piso:int?, Quantidade:decimal, QuantidadePlanejada:decimal, UnidadeDeMedida:UnidadeDeMedida?
type RateioFreteProduto {C}: ChaveNFe:string?, CodigoProduto:string?, DescricaoProduto:string?, ListaRateioComponentes:[RateioFreteProdutoComponentes]?, NumeroCarga:string?, NumeroPedido:string?, ValorRateado:decimal, ValorRateadoFreteLiquido:decimal, ValorRateadoICMS:decimal, ValorRateadoValePedagio:decimal
type RateioFreteProdutoComponentes {C}: CodigoIntegracaoComponente:string?, DescricaoComponente:string?, ValorRateadoComponete:decimal
type TipoEmbalagem {C,N}: CodigoIntegracao:string?, Descricao:string?

in Embarcador.Pessoas
type Banco {C,N,T,M}: CodigoBanco:string?, NomeBanco:string?
type Certificado {C,N,T,M}: CertificadoAtivo:boolean, DataFim:dateTime, DataInicio:dateTime
type DadosBancarios {C,N,T,M}: Agencia:string?, Banco:Banco?, DigitoAgencia:string?, NumeroConta:string?, PortadorConta:Pessoa?, TipoContaBanco:TipoContaBanco
type Empresa {C,N,T,M}: Atividade:int, Ativo:boolean?, CNPJ:string?, Certificado:Certificado?, CodigoDocumento:string?, CodigoIntegracao:string?, DadosBancarios:DadosBancarios?, Emails:string?, EmissaoDocumentosForaDoSistema:boolean, Endereco:Endereco?, IE:string?, InscricaoMunicipal:string?, InscricaoST:string?, LiberacaoParaPagamentoAutomatico:boolean, NomeFantasia:string?, RNTRC:string?, RazaoSocial:string?, RegimeTributario:RegimeTributario, SimplesNacional:boolean
type GrupoPessoa {C,N,T,M}: CodigoIntegracao:string?, Descricao:string?, ModelosVeiculares:[ModeloVeicular]?, TiposOperacaoes:[TipoOperacao]?
type Pessoa {C,N,T,M}: AdicionarComoOutroEndereco:boolean, AtualizarEnderecoPessoa:boolean, CNAE:string?, CPFCNPJ:string?, Cliente:boolean, ClienteExterior:boolean, Codigo:string?, CodigoAtividade:int, CodigoCategoria:string?, CodigoDocumento:string?, CodigoDocumentoFornecedor:string?, CodigoIntegracao:string?, DadosBancarios:DadosBancarios?, Email:string?, EmailFatura:string?, Endereco:Endereco?, ExigeAgendamento:boolean?, ExigirNumeroControleCliente:boolean, ExigirNumeroNumeroReferenciaCliente:boolean, Fornecedor:boolean, GerarCIOT:boolean?, GrupoPessoa:GrupoPessoa?, IM:string?, InativarCliente:boolean, IndicadorIE:IndicadorIE?, MesoRegiao:MesoRegiao?, NaoEObrigatorioInformarNfeNaColeta:boolean?, NaoEnviarParaDocsys:boolean, NaoExigePreenchimentoDeChecklistEntrega:boolean?, NomeFantasia:string?, NumeroCUITRUIT:string?, NumeroCartaoCIOT:string?, Observacao:string?, ParametroRateioFormulaExclusivo:ParametroRateioFormula, RGIE:string?, RNTRC:string?, RaioEmMetros:int, RazaoSocial:string?, RegimeTributario:RegimeTributario, TipoEmissaoCTeDocumentosExclusivo:TipoEmissaoCTeDocumentos, TipoFavorecidoCIOT:TipoFavorecidoCIOT?, TipoPagamentoCIOT:TipoPagamentoCIOT?, TipoPessoa:TipoPessoa

in Embarcador.Produtos
type EnderecoProduto {C,N}: CodigoIntegracao:string?, Descricao:string?, Filial:Filial(Embarcador.Filial)?, NivelPrioridade:int

in Embarcador.Usuarios
type PerfilAcesso {C}: CodigoIntegracao:string?, Descricao:string?, HorarioFinalAcesso:string?, HorarioInicioAcesso:string?, Protocolo:int, Situacao:string?

in Embarcador.Enumeradores
enum AcondicionamentoCarga {C}: NaoDefinido, Paletizado, Estivado, Pendurado, Granel, Outros
enum ClassificacaoNFe {C,N}: Todos, SemClassificacao, Revenda, NaoRevenda, NFEletronicos, GrandesVolumes, MateriaPrima, Retira, VM
enum DiaSemana {C}: Domingo, Segunda, Terca, Quarta, Quinta, Sexta, Sabado
enum DirecaoViagemMultimodal {C,N,T,M}: Todos, Norte, Sul, Leste, Oeste
enum Escolaridade {C,N,T,M}: SemInstrucaoFormal, EnsinoFundamental, EnsinoMedio, EnsinoSuperior, PosGraduacao, Mestrado, Doutorado
enum EstadoCivil {C,N,T,M}: Outros, Solteiro, Casado, Divorciado, Desquitado, Viuvo
enum FerroviaResponsavel {C,T}: FerroviaOrigem, FerroviaDestino
enum FretePrepaid {C}: Collect, Prepaid, PrepaidAbroad
enum IndicadorIE {C,N,T,M}: ContribuinteICMS, ContribuinteIsento, NaoContribuinte
enum IndicativoColetaEntrega {C}: NaoInformado, Coleta, Entrega
enum InformacaoManuseio {C,T}: Im01, Im02, Im03, Im04, Im05, Im06, Im07, Im08, Im09, Im10, Im11, Im12, Im13, Im14, Im15, Im99
enum ModalidadePagamentoFrete {C,N}: Pago, A_Pagar, Outros, NaoDefinido
enum ModalPropostaMultimodal {C,N,T,M}: Nenhum, PortoPorta, PortaPorto, PortaPorta, PortoPorto
enum ModeloNotaFiscal {C,T}: NFModelo01Avulsa, Produtor
enum ModoCompraValePedagioTarget {C,N,T,M}: CartaoTarget, PedagioTagViaFacil, PedagioTagVeloe, PedagioTagMoveMais
enum PagamentoMaritimo {C}: NaoDefinido, Collect, Prepaid, PrepaidAbroad
enum ParametroRateioFormula {C,N,T,M}: todos, peso, distancia, porNotaFiscal, ValorMercadoria, porCTe, porValorCTe, MetroCubico, porFracionadaTonelada, porFracionadaMetroCubico, PesoLiquido, Volume
enum RegimeTributario {C,N,T,M}: NaoInformado, SimplesNacional, LucroReal, LucroPresumido
enum ResponsavelSeguro {T}: Transportador, Embarcador
enum RetornoSolicitacaoCancelamento {C,N}: Cancelada, EmCancelamento, CancelamentoRejeitado, AguardandoAprovacao
enum SeguradoraAverbacao {T}: NaoDefinido, ATM, Bradesco, PortoSeguro, ELT, Senig
enum SituacaoAlteracaoPedido {C}: AguardandoAprovacao, AguardandoAprovacaoTransportador, Aprovada, Reprovada
enum SituacaoAverbacaoFechamento {T}: Todas, EmAberto, EmFechamento, Finalizada
enum SituacaoCancelamentoCarga {C}: AgConfirmacao, EmCancelamento, Cancelada, RejeicaoCancelamento, Anulada, Reprovada, AgCancelamentoMDFe, AgCancelamentoAverbacaoMDFe, AgCancelamentoCTe, AgCancelamentoAverbacaoCTe, AgIntegracao, FinalizandoCancelamento, AgAprovacaoSolicitacao, SolicitacaoReprovada
enum SituacaoCanhoto {C,N}: Todas, Pendente, Justificado, RecebidoFisicamente, Extraviado, EntregueMotorista, EnviadoCliente, RecebidoCliente, Cancelado
enum SituacaoCarga {C}: NaLogistica, Nova, CalculoFrete, AgTransportador, AgNFe, PendeciaDocumentos, AgImpressaoDocumentos, ProntoTransporte, EmTransporte, LiberadoPagamento, Encerrada, Cancelada, AgIntegracao, EmTransbordo, Anulada, Todas, PermiteCTeManual
enum SituacaoCTeSefaz {C,T}: Autorizada, Cancelada, Denegada, Rejeitada, Pendente, Enviada, Inutilizada, EmDigitacao, EmCancelamento, EmInutilizacao, Anulado, AguardandoAssinatura, AguardandoAssinaturaCancelamento, AguardandoAssinaturaInutilizacao, AguardandoEmissaoEmail, AguardandoNFSe, ContingenciaFSDA, AnuladoGerencialmente
enum SituacaoDigitalizacaoCanhoto {C,N}: Todas, PendenteDigitalizacao, AgAprovocao, Digitalizado, DigitalizacaoRejeitada, Cancelada
enum SituacaoDocumento {T}: NaoLocalizado, Aprovado, Rejeitado, Inconsistente
enum SituacaoFatura {T}: EmAntamento, Fechado, Cancelado, Liquidado, EmFechamento, EmCancelamento, SemRegraAprovacao, AguardandoAprovacao, AprovacaoRejeitada
enum SituacaoFilial {C,N}: SemSitaucao, RecibidoDeMRDR, RequisitoDeCompra, PrecoPadraoEstimado, ProntoTodosUsuarios, IntencaoDescontinuar, EmDescontinuacao, Descontinuado, DesativadoCriadoComErro
enum SituacaoNFeSefaz {C,N}: Autorizada, Cancelada, Denegada
enum SituacaoRetornoFreteRota {C}: Todos, FreteValido, TabelaNaoEncontrada, NaoEncontrouTipoCarga, NaoEncontrouModeloVeicularCarga, MaisQueUmaTabelaParaRota
enum SituacaoTrackingDocumentacao {C}: Todos, SemRegistros, TodosRegistros
enum StatusEXP {C}: NaoDefinido, AguardandoDistrib, PEGerado, EXPCancelada, PEParcialGerado, EXPEXPParcialDistrib, Distrib, PVGerado
enum StatusNfe {N}: Autorizado, Cancelado
enum StatusPedidoEmbarcador {C}: Todos, NaoDefinido, Aberto, BloqueadoPorRegra, BloqueadoPorVerba, AguardandoSalesForce, Liberado, Encerrado
enum StatusTitulo {T}: Todos, EmAberto, Atrazada, Quitada, Cancelado, EmNegociacao, Bloqueado
enum TipoArea {C}: Raio, Poligono, Ponto
enum TipoCalculoCargaFracionada {C}: Nenhum, Tonelada, MetroCubito
enum TipoCancelamentoCarga {C}: Cancelamento, Anulacao
enum TipoCanhoto {C,N}: Todos, NFe, Avulso, CTeSubcontratacao, CTe
enum TipoCarroceria {C,N,T,M}: NaoAplicavel, Aberta, FechadaBau, Graneleira, PortaContainer, Utilitario, Sider, Todos
enum TipoCobrancaMultimodal {C,N,T,M}: Nenhum, BLLongoCurso, NotaFiscalServico, CTeRodoviario, CTeMultimodal, CTEAquaviario
enum TipoComercial {C}: NaoComercial, Vendedor, Gerente, Supervisor, GerenteNacional, GerenteRede, GerenteArea, Promotor, SupervisorDanone
enum TipoComponenteFrete {C,N,T}: TODOS, ICMS, PEDAGIO, DESCARGA, FRETE, ADVALOREM, ISS, OUTROS, ValorKM, ValorKMExcedente, CLIENTE, PISCONFIS, INCONSISTENTE
enum TipoContaBanco {C,N,T,M}: Nenhum, Corrente, Poupança, Salario
enum TipoDocumentoRetorno {T,M}: Nenhum, PDF, XML, Todos
enum TipoEmbarcacao {C,N,T,M}: Nenhum, Alvarenga, Barcaca, BarcacaPropulsada, Cargueiro, CatamaraMisto, CatamaraPassageiros, ChataCargueira, ChataGraneleira, ChataMista, ChataTanque, Empurrador, Estimulacao, FerryBoat, Flotel, Flutuante, CabreaGuindaste, LanchaMista, LanchaPassageiros, LanchaPratico, ManuseioDeEspias, Pesquisa, Rebocador, Suprimento, Transbordador, CargaPesada, Frigorifico, Glp, Graneleiro, MineroPetroleiro, MultiProposito, NavioCisterna, Passageiros, Petroleiro, PortaConteiner, TanqueQuimico, RoRo, Draga, Outros, Balsa, Dsv, Swath, Rov, Ahts, Ut4000, Ut750, Rsv, TanqueGlp, PatrolVessel, TanqueGnl, LançamentoDeLinhas, BarcoAMotor, BalsaMotorizada, Mpsv, Pesqueiro, Psv
enum TipoEmissaoCTeDocumentos {C,N,T,M}: NaoInformado, EmitePorPedidoAgrupado, EmitePorNotaFiscalAgrupada, EmitePorNotaFiscalIndividual, EmitePorPedidoIndividual, EmitePorNotaFiscalAgrupadaEntrePedidos
enum TipoFavorecidoCIOT {C,N,T,M}: Transportador, Motorista
enum TipoFilial {C,N}: Filial, Matriz, Agencia
enum TipoIMO {C}: Todos, ApenasIMO, TodosDocumentos
enum TipoInclusaoPedagioBaseCalculoICMS {C,N,M}: UsarPadrao, SempreIncluir, NuncaIncluir
enum TipoIntegracao {C}: NaoInformada, NaoPossuiIntegracao, Avior, FTP, Email, Avon, Natura, OpenTech, AngelLira, SemParar, BrasilRisk, Buonny, NOX, Carrefour, GoldenService, GPA, CIOT, BuonnyRNTRC, Ortec, APIGoogle, MultiEmbarcadorCIOT, Magalog, MundialRisk, DiariaMotoristaProprio, Piracanjuba, OnixSat, Trafegus, Marfrig, Minerva, Sascar, Logiun, InteliPost, GPAMDFe, Target, Raster, GPAEscrituracaoCTe, MultiEmbarcador, MagalogMDFe, Omnilink, Autotrac, UnileverFourKites, Digibee, Sighra, Telerisco, Krona, CargoX, BrasilRiskGestao, PH, Infolog, Ravex, SmartTracking, MagalogEscrituracao, Riachuelo, Boticario, MercadoLivre, Repom, MixTelematics, SaintGobain, Toledo, A52, Intercement, Adagio, PagBem, Trizy, ANTT, Qbit, AX, Sefaz, Positron, Ultragaz, GVSAT, Kaboo, SAD, Correios, SystemSat, Getrak, Michelin, KuehneNagel, Dansales, DBTrans, Emillenium, DTe, MicDta, VTEX, TelhaNorte, Vtrack, QualP, CadastrosMulti, Totvs, Gadle, Cobasi, A2, Pamcard, Onetrust, MarfrigOrdemEmbarque, InforDoc, Sintegra, Isis, Magalu, GSW, DPA, DPACiot, CTASmart, Havan, Frota162, Dexco, Spytruck, Intercab, Link, RastreamentoCSX, Traffilog, Protheus, Unilever, NSTech, Simonetti, Marisa, Deca
enum TipoModal {C,T}: Todos, Rodoviario, Aereo, Aquaviario, Ferroviario, Dutoviario, Multimodal
enum TipoModalMDFe {M}: Todos, Rodoviario, Aquaviario
enum TipoModeloVeicularCarga {C,N,T,M}: SemModeloVeicular, Todos, Geral, Reboque, Tracao
enum TipoMotorista {C,N,T,M}: Todos, Proprio, Terceiro
enum TipoNotaFiscalIntegrada {N}: Faturamento, RemessaPallet
enum TipoOperacaoNotaFiscal {C,N}: Entrada, Saida
enum TipoOutroDocumento {C,T}: Declaracao, Dutoviario, Outros
enum TipoPagamentoCIOT {C,N,T,M}: SemPgto, Cartao, Deposito, Transferencia
enum TipoParentesco {C,N,T,M}: Nenhum, Outro, Pai, Mae, Filhos, Irmao, Avo, Neto, Tio, Sobrinho, Bisavo, Bisneto, Primo, Trisavo, Trineto, TioAvo, SobrinhoNeto, Esposo
enum TipoPedido {C}: Entrega, Coleta, Reentrega
enum TipoProbe {C}: NaoDefinido, Probe, Termografo
enum TipoPropostaMultimodal {C,N,T,M}: Nenhum, CargaFechada, CargaFracionada, Feeder, VAS, TakePayFeeder, TAkePayCabotagem, NoShowCabotagem, FaturamentoContabilidade
enum TipoPropriedadeContainer {C,N,T}: Nenhum, Proprio, Soc
enum TipoPropriedadeVeiculo {C,N,T,M}: Proprio, Terceiros
enum TipoRodado {C,N,T,M}: NaoAplicavel, Truck, Toco, CavaloMecanico, VAN, Utilitario, Outros
enum TipoServicoCarga {C,N}: Normal, SubContratada, NormalESubContratada, Redespacho, RedespachoIntermediario, SVMProprio, SVMTerceiro, Feeder, NaoInformado
enum TipoServicoMultimodal {C,N,T,M}: Nenhum, Normal, Subcontratacao, RedespachoIntermediario, VinculadoMultimodalTerceiro, VinculadoMultimodalProprio, Redespacho
enum TipoTipoSubareaCliente {C}: Portaria, Patio, Estacionamento, Balanca, Carregamento, Descarregamento
enum TipoTrackingDocumentacao {C}: Todos, Cabotagem, Feeder
enum TipoTrafego {C,T}: Proprio, Mutuo, Rodoferroviario, Rodoviario
enum TipoUltimoPontoRoteirizacao {C}: Todos, Retornando, AteOrigem, PontoMaisDistante
enum TipoVeiculo {C,N,T,M}: Tracao, Reboque
enum UnidadeDeMedidaCTeAereo {C,T}: Quilograma, QuilogramaBruto, Litros, TI, Unidades
enum UsoMaterial {C,N}: Revenda, ContinuacaoProcessamento, Consumo, Imobilizado
enum Vazio {C}: Todos, Ida, Volta

in Embarcador.Carga
array ArrayOfAnexo {C,N,T,M}
array ArrayOfBlocoCarregamento {C}
array ArrayOfCargaPedidoProduto {C,N}
array ArrayOfCarregamento {C}
array ArrayOfContainer {C,N,T}
array ArrayOfDistribuicao {C}
array ArrayOfDivisaoCapacidadeModeloVeicular {C,N,T,M}
array ArrayOfEDINotfis {C}
array ArrayOfFreteNegociadoAprovador {C}
array ArrayOfModeloVeicular {C,N,T,M}
array ArrayOfMotorista {C,N,T,M}
array ArrayOfMotoristaContato {C,N,T,M}
array ArrayOfSchedule {C,N,T,M}
array ArrayOfTerminalPorto {M}
array ArrayOfTipoCargaEmbarcador {C}
array ArrayOfTipoOperacao {C,N,T,M}
array ArrayOfTransbordo {C,N}

in Embarcador.Carga.MontagemCarga
array ArrayOfBlocoCarregamento {C}

in Embarcador.ConfiguracaoContabil
array ArrayOfContaContabil {C,T}

in Embarcador.CTe
array ArrayOfCTe {C,T}
array ArrayOfDadosAverbacao {T}
array ArrayOfDocumentoAnterior {C,T}
array ArrayOfDocumentoAnteriorPapel {C,T}
array ArrayOfModalAereoManuseio {C,T}
array ArrayOfModalAquaviarioBalsa {C,T}
array ArrayOfModalAquaviarioContainer {C,T}
array ArrayOfModalAquaviarioContainerDocumento {C,T}
array ArrayOfModalFerroviarioFerrovia {C,T}
array ArrayOfModalMultimodalContainer {C,T}
array ArrayOfModalMultimodalContainerDocumento {C,T}
array ArrayOfNFe {C,T}
array ArrayOfNotaFiscal {C,T}
array ArrayOfObservacao {C,T}
array ArrayOfOutroDocumento {C,T}
array ArrayOfProdutoPerigoso {C,T}
array ArrayOfQuantidadeCarga {C,T}
array ArrayOfSeguro {C,T}
array ArrayOfTokenCte {T}

in Embarcador.Documentos
array ArrayOfDocumentacao {C}
array ArrayOfProtocolos {C}

in Embarcador.Enumeradores
array ArrayOfDiaSemana {C}

in Embarcador.Frete
array ArrayOfComponenteAdicional {C,N,T}

in Embarcador.Frota
array ArrayOfEquipamento {C,N,T,M}
array ArrayOfVeiculo {C,N,T,M}

in Embarcador.Logistica
array ArrayOfSubareaCliente {C}

in Embarcador.NFe
array ArrayOfCanhoto {N}
array ArrayOfCanhotoAvulso {N}
array ArrayOfLote {C,N}
array ArrayOfNotaFiscal {C,N}
array ArrayOfNotaFiscalChave {N}
array ArrayOfTokenNF {N}
array ArrayOfVolume {C,N}

in Embarcador.Pedido
array ArrayOfBlocosPedidosCarregamento {C}
array ArrayOfProduto {C,N}
array ArrayOfProdutoDivisaoCapacidade {C,N}
array ArrayOfRateioFreteProduto {C}
array ArrayOfRateioFreteProdutoComponentes {C}

in Embarcador.Pessoas
array ArrayOfDadosBancarios {C,N,T,M}
)contract";
// clang-format on

}  // namespace services::contracts::texts
