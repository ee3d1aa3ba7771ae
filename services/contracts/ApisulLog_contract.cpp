// The trip risk-management service ISMP: data contracts and operations, the
// same for both modules that register it.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kApisulLogContract = R"contract(
namespace ApisulLog.Integracao.Modelo = ${datacontract}/2004/07/ApisulLog.Integracao.Modelo
namespace ApisulLog.Integracao.Modelo.Chamada = ${datacontract}/2004/07/ApisulLog.Integracao.Modelo.Chamada
namespace ApisulLog.Integracao.Modelo.Retorno = ${datacontract}/2004/07/ApisulLog.Integracao.Modelo.Retorno
namespace ApisulLog.Modelo.Filtro.SMPPlanoViagem = ${datacontract}/2004/07/ApisulLog.Modelo.Filtro.SMPPlanoViagem
namespace ApisulLog.Modelo.Retorno = ${datacontract}/2004/07/ApisulLog.Modelo.Retorno
namespace ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP = ${datacontract}/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP
namespace ApisulLog.Negocio.Integracao.Modelo.Retorno = ${datacontract}/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno
elements all

in ApisulLog.Integracao.Modelo
type BaseModeloIntegracao:
type Coordenada: Latitude:double, Longitude:double
type MotoristaModeloIntegracao extends BaseModeloIntegracao: Ativo:boolean, DataInclusao:dateTime?, IdMotorista:int, IdPais:int?, IdTipoDocumento:short, IdTipoMotorista:short, Nome:string?, NumeroDocumento:string?, Sobrenome:string?
type PreSMPCarregamentoModeloIntegracao extends BaseModeloIntegracao: AnoSMP:short, CNPJEmbarcador:string?, CNPJTransportadora:string?, DataInicioCarregamento:dateTime, DocumentoControle:string?, IdTipoOperacao:short, NumeroSMP:int, Pontos:[SMPPontoModeloIntegracao]?, Veiculos:[VeiculoModeloIntegracao]?
type RastreadorModeloIntegracao extends BaseModeloIntegracao: EmitenteCNPJ:string?, EquipamentoMovel:boolean, IdFabricante:int, IdRastreador:int, IdTipoComunicacao:unsignedByte, Numero:string?
type ReprogramaSMPModeloIntegracao extends BaseModeloIntegracao: AnoSMP:short, NomeRota:string?, NumeroSMP:int, Pontos:[SMPPontoReprogramacaoModeloIntegracao]?
type SMPModeloIntegracao extends BaseModeloIntegracao: AnoSMP:short, CNPJEmbarcador:string?, CNPJTransportadora:string?, DataInicioViagem:dateTime, DocumentoControle:string?, IdEmitenteEmbarcador:int, IdEmitenteTransportadora:int, IdRota:int?, IdSMP:long, IdTipoOperacao:short, Manifesto:string?, Motoristas:[MotoristaModeloIntegracao]?, NomeRota:string?, NomeSolicitante:string?, NumeroSMP:int, Observacao:string?, Pontos:[SMPPontoModeloIntegracao]?, Rastreadores:[RastreadorModeloIntegracao]?, Status:string?, Veiculos:[VeiculoModeloIntegracao]?
type SMPPlanoViagemModeloIntegracao: AnoSMP:short, DescricaoRota:string?, DocumentoControle:string?, Embarcador:string?, LocalizacaoDestino:string?, LocalizacaoOrigem:string?, Motoristas:[MotoristaModeloIntegracao]?, NumeroSMP:int, ObservacaoSMP:string?, OrientacoesGerais:string?, Pontos:[SMPPontoModeloIntegracao]?, PontosInteresse:[SMPPlanoViagemPontoInteresseModeloIntegracao]?, PrevisaoChegada:dateTime, PrevisaoInicio:dateTime, TipoOperacao:string?, Transportador:string?, Veiculos:[VeiculoModeloIntegracao]?
type SMPPlanoViagemPontoInteresseModeloIntegracao: Cidade:string?, Endereco:string?, Identificador:string?, Tipo:string?, UF:string?
type SMPPontoCargaModeloIntegracao extends BaseModeloIntegracao: CNPJRemetente:string?, IdEmitente:int, IdProjeto:int, IdSMPPonto:long, IdTipoCarga:int, Projeto:string?, TipoCarga:string?, ValorCarga:decimal
type SMPPontoDocumentoSMPModeloIntegracao extends BaseModeloIntegracao: Documento:string?, IdTipoDocumentoSMP:unsignedByte, ListDocumentoSMP:[SMPPontoDocumentoSMPModeloIntegracao]?, Valor:decimal
type SMPPontoModeloIntegracao extends BaseModeloIntegracao: Apelido:string?, ApelidoRota:string?, CEP:string?, CNPJ:string?, Cargas:[SMPPontoCargaModeloIntegracao]?, Cidade:string?, CodigoIBGECidade:int?, Coordenadas:[Coordenada]?, Documentos:[SMPPontoDocumentoSMPModeloIntegracao]?, Endereco:string?, Estado:string?, IdPontoGeografico:int?, IdSMPPonto:long, IdTipoPontoSMP:unsignedByte, Identificador:string?, JanelaFinal:dateTime?, JanelaInicial:dateTime?, NomeRota:string?, Pais:string?, PrevisaoChegada:dateTime?, Raio:int?, Telefone:string?, TempoPermanencia:int?
type SMPPontoReprogramacaoModeloIntegracao extends SMPPontoModeloIntegracao: StatusPonto:int
type SMPResumidaModeloIntegracao: CNPJTransportadora:string?, DataInicioViagem:dateTime, DocumentoControle:string?, Frota:string?, NumeroSMP:int, Placa:string?, Status:string?
type TipoCargaModeloIntegracao: IdTipoCarga:int, TipoCarga:string?
type VeiculoModeloIntegracao extends BaseModeloIntegracao: ANTT:string?, Altura:int?, AnoFabricacao:short?, AnoModelo:short?, Autonomo:boolean, Capacidade:int?, Chassi:string?, Emblemado:boolean, EmitenteCNPJ:string?, Frota:string?, IdCor:short?, IdPerfil:short?, IdTipoClassificacao:short, IdTipoCombustivel:short?, IdTipoFaturamento:unsignedByte?, IdVeiculo:int, Largura:int?, Marca:string?, Modelo:string?, Observacao:string?, Placa:string?, Profundidade:int?, Rastreadores:[RastreadorModeloIntegracao]?, Renavam:string?, TipoVeiculo:string?, VelocidadeMedia:short?

in ApisulLog.Integracao.Modelo.Chamada
type BuscaSMPModeloIntegracao: AnoSMP:short, IdSMP:long, NumeroSMP:int
type BuscaSMPPlanoViagemModeloIntegracao: BuscaSMPPlanoViagem:[FiltroBuscaSMPPlanoViagem]?
type BuscaTipoCargaModeloIntegracao: TipoCarga:string?
type BuscaTiposCargaModeloIntegracao: TipoCarga:string?
type CancelaSMPModeloIntegracao: AnoSMP:short, NumeroSMP:int
type FinalizaSMPModeloIntegracao: AnoSMP:short, NumeroSMP:int

in ApisulLog.Integracao.Modelo.Retorno
type RetornoAtualizaPreSMPCarregamento extends RetornoMensagemModelo: AnoSMP:short, NumeroSMP:int
type RetornoBuscaListaSMP extends RetornoModelo: ListaResumidaSMPs:[SMPResumidaModeloIntegracao]?
type RetornoBuscaSMP extends RetornoModelo: SMP:SMPModeloIntegracao?
type RetornoBuscaSMPPlanoViagem extends RetornoModelo: ListaSMPPlanoViagem:[SMPPlanoViagemModeloIntegracao]?
type RetornoBuscaTipoCarga extends RetornoModelo: TipoCarga:TipoCargaModeloIntegracao?
type RetornoBuscaTiposCarga extends RetornoModelo: TiposCarga:[TipoCargaModeloIntegracao]?
type RetornoCancelaSMP extends RetornoModelo: SMPCancelada:boolean
type RetornoFinalizaSMP extends RetornoModelo: SMPFinalizada:boolean
type RetornoInserePontoSMP extends RetornoMensagemModelo:
type RetornoInsereSMP extends RetornoMensagemModelo: AnoSMP:short, IdSMP:long, NumeroSMP:int
type RetornoReprogramaSMP extends RetornoMensagemModelo: AnoSMP:short, IdSMP:long, NumeroSMP:int

in ApisulLog.Modelo.Filtro.SMPPlanoViagem
type FiltroBuscaSMPPlanoViagem: AnoSMP:short, NumeroSMP:int

in ApisulLog.Modelo.Retorno
type RetornoMensagem: Codigo:int, Mensagem:string?
type RetornoMensagemModelo extends RetornoModelo: MensagensAviso:[RetornoMensagem]?, MensagensSucesso:[RetornoMensagem]?
type RetornoModelo: MensagensErro:[RetornoMensagem]?, TransacaoOk:boolean

in ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP
type PreSMPModeloIntegracao extends BaseModeloIntegracao: CNPJEmbarcador:string?, CNPJTransportadora:string?, DataInicioViagem:dateTime, DocumentoControle:string?, IdTipoOperacao:short, Motoristas:[PreSMPMotoristaModeloIntegracao]?, NomeRota:string?, Observacao:string?, Pontos:[PreSMPPontoModeloIntegracao]?, Rastreadores:[PreSMPRastreadorModeloIntegracao]?, Veiculos:[PreSMPVeiculoModeloIntegracao]?
type PreSMPMotoristaModeloIntegracao extends BaseModeloIntegracao: IdTipoDocumento:short, IdTipoMotorista:short, Nome:string?, NumeroDocumento:string?, Sobrenome:string?
type PreSMPPontoCargaModeloIntegracao extends BaseModeloIntegracao: CNPJRemetente:string?, Projeto:string?, TipoCarga:string?, ValorCarga:decimal
type PreSMPPontoModeloIntegracao extends BaseModeloIntegracao: Apelido:string?, ApelidoRota:string?, CEP:string?, CNPJ:string?, Cargas:[PreSMPPontoCargaModeloIntegracao]?, Cidade:string?, CodigoIBGECidade:int?, Coordenadas:[Coordenada]?, Endereco:string?, Estado:string?, IdTipoPontoSMP:unsignedByte, Identificador:string?, JanelaFinal:dateTime?, JanelaInicial:dateTime?, NomeRota:string?, Pais:string?, PrevisaoChegada:dateTime?, Raio:int?, Telefone:string?, TempoPermanencia:int?
type PreSMPRastreadorModeloIntegracao extends BaseModeloIntegracao: EmitenteCNPJ:string?, EquipamentoMovel:boolean, IdFabricante:int, IdTipoComunicacao:unsignedByte, Numero:string?
type PreSMPVeiculoModeloIntegracao extends BaseModeloIntegracao: ANTT:string?, Altura:int?, AnoFabricacao:short?, AnoModelo:short?, Autonomo:boolean?, Capacidade:int?, Chassi:string?, Emblemado:boolean?, EmitenteCNPJ:string?, Frota:string?, IdCor:short?, IdPerfil:short?, IdTipoClassificacao:short?, IdTipoCombustivel:short?, IdTipoFaturamento:unsignedByte?, Largura:int?, Marca:string?, Modelo:string?, Observacao:string?, Placa:string?, Profundidade:int?, Renavam:string?, TipoVeiculo:string?

in ApisulLog.Negocio.Integracao.Modelo.Retorno
type RetornoInserePreSMP extends RetornoMensagemModelo: AnoSMP:short, NumeroSMP:int

in ApisulLog.Integracao.Modelo
array ArrayOfCoordenada
array ArrayOfMotoristaModeloIntegracao
array ArrayOfRastreadorModeloIntegracao
array ArrayOfSMPPlanoViagemModeloIntegracao
array ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao
array ArrayOfSMPPontoCargaModeloIntegracao
array ArrayOfSMPPontoDocumentoSMPModeloIntegracao
array ArrayOfSMPPontoModeloIntegracao
array ArrayOfSMPPontoReprogramacaoModeloIntegracao
array ArrayOfSMPResumidaModeloIntegracao
array ArrayOfTipoCargaModeloIntegracao
array ArrayOfVeiculoModeloIntegracao

in ApisulLog.Modelo.Filtro.SMPPlanoViagem
array ArrayOfFiltroBuscaSMPPlanoViagem

in ApisulLog.Modelo.Retorno
array ArrayOfRetornoMensagem

in ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP
array ArrayOfPreSMPMotoristaModeloIntegracao
array ArrayOfPreSMPPontoCargaModeloIntegracao
array ArrayOfPreSMPPontoModeloIntegracao
array ArrayOfPreSMPRastreadorModeloIntegracao
array ArrayOfPreSMPVeiculoModeloIntegracao

interface ISMP guid={3A6F8237-1C47-523F-B3D4-6BD3682D7572} ns=${tempuri} encoding=utf-8 action=${tempuri}ISMP/%operationName% style=document metadata=wcf
op InsereSMP(token:int, smp:SMPModeloIntegracao?) -> RetornoInsereSMP
op BuscaSMP(token:int, buscaSMPModeloIntegracao:BuscaSMPModeloIntegracao?) -> RetornoBuscaSMP
op BuscaListaSMP(token:int) -> RetornoBuscaListaSMP
op CancelaSMP(token:int, cancelaSMPModeloIntegracao:CancelaSMPModeloIntegracao?) -> RetornoCancelaSMP
op InserePontoSMP(token:int, listPontoSMP:[SMPPontoModeloIntegracao]?, idSMP:long) -> RetornoInserePontoSMP
op FinalizaSMP(token:int, finalizaSMPModeloIntegracao:FinalizaSMPModeloIntegracao?) -> RetornoFinalizaSMP
op BuscaTiposCarga(token:int, buscaTiposCargaModeloIntegracao:BuscaTiposCargaModeloIntegracao?) -> RetornoBuscaTiposCarga
op BuscaTipoCarga(token:int, buscaTipoCargaModeloIntegracao:BuscaTipoCargaModeloIntegracao?) -> RetornoBuscaTipoCarga
op BuscaSMPPlanoViagem(token:int, buscaSMPPlanoViagem:BuscaSMPPlanoViagemModeloIntegracao?) -> RetornoBuscaSMPPlanoViagem
op AtualizaPreSMPCarregamento(token:int, preSMPModeloIntegracao:PreSMPCarregamentoModeloIntegracao?) -> RetornoAtualizaPreSMPCarregamento
op ReprogramaSMP(token:int, reprogramacaoModeloIntegracao:ReprogramaSMPModeloIntegracao?) -> RetornoReprogramaSMP
op InserePreSMP(token:int, preSMP:PreSMPModeloIntegracao?) -> RetornoInserePreSMP
)contract";
// clang-format on

}  // namespace services::contracts::texts
