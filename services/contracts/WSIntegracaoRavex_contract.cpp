// The route and delivery-monitoring services: one SOAP interface and two
// HTTP interfaces of the same service, and their data types.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kWSIntegracaoRavexContract = R"contract(
namespace Service = ${ravex}
in Service

interface SiviraFullWebServiceSoap guid={17EA8642-48D3-55B7-AAAB-8EFEA086A10A} ns=${ravex} encoding=utf-8 action=${ravex}/%operationName% style=document metadata=none
op sgrImportarProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:int, programacao:programacao) -> sgrAdicionarProgramacaoResult
op sgrAdicionarProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:int, programacao:programacao) -> sgrAdicionarProgramacaoResult
op sgrCancelaProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:int, cdProgramacao:string, cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string) -> sgrCancelaProgramacaoResult
op sgrEditarProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:int, programacao:programacao) -> sgrEditarProgramacaoResult
op sgrRetornaReservasCliente(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:int, dtInicial:dateTime, dtFinal:dateTime) -> sgrRetornaReservasClienteResult
op Autenticar(Login:string, Senha:string) -> Retorno
op ImportarViagem(Login:string, Senha:string, Viagem:Viagem) -> Retorno
op ImportarVendedor(Login:string, Senha:string, Vendedor:Pessoa) -> Retorno
op ImportarGerente(Login:string, Senha:string, Gerente:Pessoa) -> Retorno
op ImportarSupervisor(Login:string, Senha:string, Supervisor:Pessoa) -> Retorno
op ImportarPromotor(Login:string, Senha:string, Promotor:Pessoa) -> Retorno
op ImportarMotorista(Login:string, Senha:string, Motorista:Motorista) -> Retorno
op GravarLog(Login:string, Senha:string, Texto:string, Arquivo:string) -> nothing
op ImportarCliente(Login:string, Senha:string, Cliente:Cliente) -> Retorno
op ImportarTransportadora(Login:string, Senha:string, Transportadora:Transportadora) -> Retorno
op ImportarProduto(Login:string, Senha:string, Produto:Produto) -> Retorno
op RetornarViagemDevolucao(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:boolean, viagensCanceladas:boolean, periodoHoras:int) -> ArrayOfRetornoDevolucao
op CancelarViagem(Login:string, Senha:string, IdViagem:int, Identificador:string, Cnpj:string, Anomalia:string) -> Retorno
op ConsultaIndicadores(Login:string, Senha:string, IdUnidade:int, TipoRetorno:string, CNPJTransportadora:string, InicioPeriodo:dateTime, FimPeriodo:dateTime) -> ArrayOfIndicadores
op ImportarRoteiroViagem(Login:string, Senha:string, Roteiro:RoteiroViagem) -> Retorno
op RetornarAnomalias(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:boolean, viagensCanceladas:boolean, periodoHoras:int) -> ArrayOfAnomalia
op RetornarNFsEntregues(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:boolean, periodoHoras:int) -> ArrayOfNotaEntregue
op RetornarStatusVeiculo(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op ConsultarPlacaDisponivel(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op ImportarViagemFaturada(Login:string, Senha:string, Viagem:Viagem) -> Retorno
op ImportarViagemPlanejada(Login:string, Senha:string, ViagemPlanejada:ViagemPlanejada) -> Retorno
op CancelarViagemPlanejada(Login:string, Senha:string, IdViagem:int, Identificador:string, Anomalia:string) -> Retorno

# every parameter travels as text; list results use the second array registrations
interface SiviraFullWebServiceHttpGet guid={5BA317EB-4FC8-50C8-BB8D-4A6509D47BDC} ns=${ravex} encoding=utf-8 action= style=rpc metadata=none
op sgrCancelaProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:string, cdProgramacao:string, cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string) -> sgrCancelaProgramacaoResult
op sgrRetornaReservasCliente(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:string, dtInicial:string, dtFinal:string) -> sgrRetornaReservasClienteResult
op Autenticar(Login:string, Senha:string) -> Retorno
op GravarLog(Login:string, Senha:string, Texto:string, Arquivo:string) -> nothing
op RetornarViagemDevolucao(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, periodoHoras:string) -> ArrayOfRetornoDevolucao#2
op CancelarViagem(Login:string, Senha:string, IdViagem:string, Identificador:string, Cnpj:string, Anomalia:string) -> Retorno
op RetornarAnomalias(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, periodoHoras:string) -> ArrayOfAnomalia#2
op RetornarNFsEntregues(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, periodoHoras:string) -> ArrayOfNotaEntregue#2
op RetornarStatusVeiculo(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op ConsultarPlacaDisponivel(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op CancelarViagemPlanejada(Login:string, Senha:string, IdViagem:string, Identificador:string, Anomalia:string) -> Retorno

# every parameter travels as text; list results use the second array registrations
interface SiviraFullWebServiceHttpPost guid={A5593E71-0453-5654-93AA-55197A83DFDA} ns=${ravex} encoding=utf-8 action= style=rpc metadata=none
op sgrCancelaProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:string, cdProgramacao:string, cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string) -> sgrCancelaProgramacaoResult
op sgrRetornaReservasCliente(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:string, dtInicial:string, dtFinal:string) -> sgrRetornaReservasClienteResult
op Autenticar(Login:string, Senha:string) -> Retorno
op GravarLog(Login:string, Senha:string, Texto:string, Arquivo:string) -> nothing
op RetornarViagemDevolucao(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, periodoHoras:string) -> ArrayOfRetornoDevolucao#2
op CancelarViagem(Login:string, Senha:string, IdViagem:string, Identificador:string, Cnpj:string, Anomalia:string) -> Retorno
op RetornarAnomalias(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, periodoHoras:string) -> ArrayOfAnomalia#2
op RetornarNFsEntregues(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, periodoHoras:string) -> ArrayOfNotaEntregue#2
op RetornarStatusVeiculo(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op ConsultarPlacaDisponivel(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op CancelarViagemPlanejada(Login:string, Senha:string, IdViagem:string, Identificador:string, Anomalia:string) -> Retorno

# Complex types; only four of them have a class for a global element.
type Anomalia: TipoRetorno:int!, SenhaControle:string, CodigoMotivo:string, Motivo:string, IdSetor:int!, Setor:string, IdArea:int!, Area:string, Observacao:string, IdUsuario:int!, IdOperador:int!, LoginUsuario:string, Operador:string, NumeroViagem:string, CNPJUnidade:string, NumeroNF:string, SerieNF:string, Placa:string, IdViagem:int!, DevolucaoContabil:boolean!, ItensDevolvidos:[ItemAnomalia]
type Cliente: Latitude:decimal!, Longitude:decimal!, Nome:string, Cidade:string, Codigo:string, Endereco:string, Email:string, Telefone:string, Cep:string, Bairro:string
type CoordenadaRoteiro: Latitude:decimal!, Longitude:decimal!, Orderm:int!
type DestinatarioProgramacao: nrCGCCPFLocalDescarga:string, dsCliDestino:string, cdCidDestino:string, dtPrevChegada:dateTime!, cdProdutoDestinatario:string, vlProdutoDestinatario:decimal!?, nrControleProgramacao1:string, Observacao:string, flTrocaNota:string
type Entrega: Sequencia:short!, Codigo:string, Referencia:string, Latitude:decimal!?, Longitude:decimal!?, EstimativaInicio:dateTime!, EstimativaFim:dateTime!, Peso:decimal!?, Cubagem:decimal!?, Valor:decimal!?, Endereco:string, Bairro:string, Cidade:string, TipoCliente:string, NotasFiscais:ArrayOfNotaFiscal, QtdCaixas:int!, TempoEntrega:int!?, IniRecebManha:string, FimRecebManha:string, IniRecebTarde:string, FimRecebTarde:string
type EntregaPlanejada: Id:int!, DataCriacao:dateTime!, CodigoCliente:string, IdReferencia:int!, PesoTotal:decimal!, PesoLiquidoTotal:decimal!, CubagemTotal:decimal!, ValorTotal:decimal!, QtdCaixas:int!, Sequencia:int!, Observacoes:string, Status:int!, EstimativaInicio:dateTime!, EstimativaFim:dateTime!
type Indicadores: TripId:int!, EfetividadeNF:decimal!, Devolucao:decimal!, Reentrega:decimal!, ViagensAprovadasFrio:decimal!, Homologacao:decimal!, Largada:decimal!, Motivo:string
type Item: Sequencia:unsignedByte!, Codigo:string, Descricao:string, Unidade:string, Quantidade:decimal!, ValorUnitario:decimal!, PesoUnitario:decimal!, PesoTotalBruto:decimal!, PesoTotalLiquido:decimal!, PesoLiquidoUnitario:decimal!, CubagemUnitaria:decimal!, Lote:string, ValidoAte:dateTime!?, FabricadoEm:dateTime!?, DiasValidade:int!
type ItemAnomalia: Codigo:string, QtdeDevolvida:decimal!?, PesoBrutoDevolvido:decimal!?, PesoLiquidoDevolvido:decimal!?, NFDevolucao:string, SerieNFDevolucao:string, CodigoMotivo:string, Motivo:string, IdSetor:int!, Setor:string, IdArea:int!, Area:string
type ItemDevolucao: Codigo:string, QtdeDevolvida:decimal!?, ValorDevolvido:decimal!?, PesoBrutoDevolvido:decimal!?, PesoLiquidoDevolvido:decimal!?, CubagemDevolida:decimal!?, NFDevolucao:string, SerieNFDevolucao:string
type Motorista: Apelido:string, Nome:string, Endereco:string, Complemento:string, Cep:string, Cidade:string, Estado:string, RG:string, CPF:string, CNH:string, Categoria:string, TelefoneCasa:string, Celular:string, Email:string, DataAdmissao:dateTime!?, DataDemissao:dateTime!?, Ativo:boolean!, LicencaMotoristaVencimento:dateTime!?, DataLicenca:dateTime!?, NomePai:string, NomeMae:string, TempoServico:int!, DataValidadeCNH:dateTime!?, TelefoneTrabalho:string
type NotaEntregue: Identificador:string, IdViagem:int!, Placa:string, NotaFiscal:string, Serie:int!, InicioEntrega:dateTime!, ConclusaoEntrega:dateTime!, EntregaManual:boolean!, IdOperador:int!, Operador:string
type NotaFiscal: Sequencia:short!, Numero:string, Serie:int!?, TipoOperacao:string, Referencia:string, EstimativaInicio:dateTime!, EstimativaFim:dateTime!, Peso:decimal!?, PesoLiquido:decimal!?, Cubagem:decimal!?, Valor:decimal!?, Observacoes:string, CodigoVendedor:string, CodigoPromotor:string, CodigoSupervisor:string, CodigoGerente:string, IdVendedor:string, NomeVendedor:string, FoneVendedor:string, EmailVendedor:string, NomeSupervisor:string, FoneSupervisor:string, EmailSupervisor:string, IdPromotor:string, NomePromotor:string, FonePromotor:string, EmailPromotor:string, IdGerente:string, NomeGerente:string, FoneGerente:string, EmailGerente:string, Itens:ArrayOfItem, DivisaoEmpresarial:int!?, NumeroOrdem:string, QtdCaixas:int!, OrdemEspecial:boolean!, NumeroPedido:int!?
type Pessoa: Cargo:string, Celular:string, Codigo:string, Email:string, Fone:string, Nome:string
type Produto: Codigo:string, Descricao:string, Peso:decimal!?, Cubagem:decimal!?, Valor:decimal!?, Unidade:string, Status:int!
type programacao: nrProgramacao:string, cdProduto:string, vlPeso:decimal!?, cdTipoCarga:string, nrCGCCPFLocalCarregamento:string, dtPrevIniCarreg:dateTime!, dtPrevFimCarreg:dateTime!, dtConfirmacao:dateTime!, destinatarios:[DestinatarioProgramacao]
type Retorno element: Id:int!, Mensagem:string, Identificador:string
type RetornoDevolucao: TipoRetorno:int!, SenhaControle:string, CodigoMotivo:string, Motivo:string, NumeroViagem:string, CNPJUnidade:string, NumeroNF:string, Placa:string, IdViagem:int!, ItensDevolvidos:[ItemDevolucao]
type ReturnDataset: schema:xml@0x0080
# the same content again, the class of the ReturnDataset of sgrEditarProgramacaoResult
type ReturnDataset: schema:xml@0x0080
type RoteiroViagem: Identificador:string, Placa:string, Coordenadas:[CoordenadaRoteiro], Observacoes:string
type sgrAdicionarProgramacaoResult: ReturnID:int!, ReturnDescription:string, ReturnDataset:ReturnDataset#1
type sgrCancelaProgramacaoResult element: Codigo:int!, Mensagem:string
type sgrEditarProgramacaoResult: ReturnID:int!, ReturnDescription:string, ReturnDataset:ReturnDataset#2
type sgrRetornaReservasCliente: Table:[Table1]
type sgrRetornaReservasClienteResult element: sgrRetornaReservasCliente:sgrRetornaReservasCliente
type StatusVeiculo element: Placa:string, Status:string, CodigoStatus:int!
type Table1: CDMONIT:string, CDPROGRAMACAO:string, NRPLACA:string, CARRETA1:string, NRCPFMOT:string, DSMOT:string, FLSITUACAO:string, DSFLSITUACAO:string, CDCIDORIG:string, DSNOMECIDORIG:string, CDCIDDEST:string, DSNOMECIDDEST:string, NRCONTROLEPROGRAMACAO1:string, NRCONTROLEPROGRAMACAO2:string, NRCONTROLEPROGRAMACAO3:string, NRCONTROLEPROGRAMACAO4:string, NRCONTROLEPROGRAMACAO6:string, DTINCL:dateTime!, CARACTERISTICAVEICULO:string, DSNOMEDESTINATARIO:string, DTPREVORIG:dateTime!, DTPREVCHEGADA:dateTime!, DTULTPOS:dateTime!, PROGRAMADORINCLUSAO:string
type Transportadora: Nome:string, NomeFantasia:string, CNPJ:string, Endereco:string, Complemento:string, CEP:string, Cidade:string, Estado:string, Fone:string, Fax:string, Celular:string, Fone2:string, Email:string, Skype:string, Email2:string, EmailsPanico:string, Observacoes:string, Website:string, Unidade:boolean!, Cooperativa:boolean!
type Viagem: Identificador:string, EstimativaInicio:dateTime!, EstimativaFim:dateTime!, IdCliente:int!?, IdEmbarcador:int!?, IdUnidade:int!?, CNPJUnidade:string, IdCooperativa:int!?, IdTransportadora:int!?, CodigoOrigem:string, Origem:string, CodigoDestino:string, Destino:string, TemperaturaMinima:int!?, TemperaturaMaxima:int!?, Produto:string, Observacoes:string, Motorista:string, Placa:string, FoneMotorista:string, Tipo:string, Peso:decimal!?, Valor:decimal!?, Cubagem:decimal!?, ViagemPrioritaria:int!, Entregas:ArrayOfEntrega, NumeroOrdemCarregamento:string, QtdCaixas:int!, PossuiOrdemEspecial:boolean!, InicioCarregamento:dateTime!?, FimCarregamento:dateTime!?, InicioPreFrio:dateTime!?
type ViagemPlanejada: Id:int!, Identificador:string, DataCriacao:dateTime!, DataEstimada:dateTime!, CodigoRota:string, IdVeiculo:int!, PesoTotal:decimal!, PesoLiquidoTotal:decimal!, CubagemTotal:decimal!, ValorTotal:decimal!, QtdCaixas:int!, QtdEntregas:int!, DataConfirmacao:dateTime!?, Observacoes:string, IdEmbarcador:int!?, IdUnidade:int!?, IdCooperativa:int!?, IdTransportadora:int!?, Status:int!, Placa:string, CNPJUnidade:string, OrdemEmbarque:string, Doca:string, Entregas:[EntregaPlanejada]

# Arrays; the three list results are registered once more for the HTTP interfaces.
array ArrayOfAnomalia
array ArrayOfCoordenadaRoteiro
array ArrayOfDestinatarioProgramacao
array ArrayOfEntrega
array ArrayOfEntregaPlanejada
array ArrayOfIndicadores
array ArrayOfItem
array ArrayOfItemAnomalia
array ArrayOfItemDevolucao
array ArrayOfNotaEntregue
array ArrayOfNotaFiscal
array ArrayOfRetornoDevolucao
array ArrayOfTable1
array ArrayOfAnomalia
array ArrayOfNotaEntregue
array ArrayOfRetornoDevolucao
)contract";
// clang-format on

}  // namespace services::contracts::texts
