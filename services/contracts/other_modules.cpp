// The smaller contract modules: the meat-traceability reader, the
// application server's postal-code and stored-invoice services, invoice
// care, routing, freight payment and cargo-insurance endorsement.
#include "services/contracts/contract_modules.h"
#include "services/contracts/contract_registration.h"
#include "services/contracts/contract_texts.h"

namespace services::contracts {
namespace {

// clang-format off
// The meat-traceability reader
const char* const kWSIntegracaoSafeTrace = R"contract(
namespace Service = ${safetrace}
in Service

interface LeitorCarnesWS guid={CE707827-6FBC-5E6F-A8F0-16AA43D19D83} ns=${safetrace} encoding=UTF-8 action= style=document metadata=none
op xml(xml:string, codigoEmpresa:string, senha:string) -> string
)contract";

// The postal-code service of the application server
const char* const kWS_CEP = R"contract(
namespace Types = urn:ActionWebService
in Types

interface ISDMCep guid={D4E6C446-9162-5212-B0BD-B3896A8B6D3A} ns=urn:U_SDM-ISDMCep encoding=utf-8 action=urn:U_SDM-ISDMCep#%operationName% style=rpc metadata=none
op AS_ApplyUpdates(ProviderName:string, Delta:anyType, MaxErrors:int, var OwnerData:anyType, out ErrorCount:int) -> anyType
op AS_GetRecords(ProviderName:string, Count:int, Options:int, CommandText:string, var Params:anyType, var OwnerData:anyType, out RecsOut:int) -> anyType
op AS_DataRequest(ProviderName:string, Data:anyType) -> anyType
op AS_GetProviderNames() -> anyType
op AS_GetParams(ProviderName:string, var OwnerData:anyType) -> anyType
op AS_RowRequest(ProviderName:string, Row:anyType, RequestType:int, var OwnerData:anyType) -> anyType
op AS_Execute(ProviderName:string, CommandText:string, var Params:anyType, var OwnerData:anyType) -> nothing
op ConsultaCep(pHashAut:string, cep:string, pInfo:string) -> CepStructArray
op ConsultaEndereco(pHashAut:string, endereco:string, bairro:string, nome_munic:string, uf:string, limit:int, pInfo:string) -> CepStructArray

type CepStruct: cod_munic:string!, cep:string!, endereco:string!, uf:string!, nome_munic:string!, bairro:string!
array CepStructArray of CepStruct
)contract";

// The invoice-care service
const char* const kInvoiceCareServices1 = R"contract(
namespace Service = ${tempuri}
in Service

interface InvoiceCareServicesSoap guid={B60DCAA4-9004-577F-B321-633B246D042E} ns=${tempuri} encoding=utf-8 action=${tempuri}%operationName% style=document metadata=none
op ObterDadosNFe(userName:string, Password:string, chaveNFe:string) -> ObterDadosNFeResult
op ObterListagemNFe(userName:string, Password:string, tipoNfe:int, PeriodoMesAno:string) -> ObterListagemNFeResult

# The two results are one text each.
alias ObterDadosNFeResult of string
alias ObterListagemNFeResult of string
)contract";

// The stored-invoice service of the application server
const char* const kWS_MDE = R"contract(
namespace Types = urn:U_SDM
in Types

interface ISDM guid={BAEBF4AE-1E8D-5CD9-8E3E-E959F2EEA5B2} ns=urn:U_SDM-ISDM encoding=utf-8 action=urn:U_SDM-ISDM#%operationName% style=rpc metadata=none
op AS_ApplyUpdates(ProviderName:string, Delta:anyType, MaxErrors:int, var OwnerData:anyType, out ErrorCount:int) -> anyType
op AS_GetRecords(ProviderName:string, Count:int, Options:int, CommandText:string, var Params:anyType, var OwnerData:anyType, out RecsOut:int) -> anyType
op AS_DataRequest(ProviderName:string, Data:anyType) -> anyType
op AS_GetProviderNames() -> anyType
op AS_GetParams(ProviderName:string, var OwnerData:anyType) -> anyType
op AS_RowRequest(ProviderName:string, Row:anyType, RequestType:int, var OwnerData:anyType) -> anyType
op AS_Execute(ProviderName:string, CommandText:string, var Params:anyType, var OwnerData:anyType) -> nothing
op XmlArmazenado(grupo:string, chave:string) -> unsignedByte
op ConsultaNotasDestinadas(grupo:string, cnpj:string, datainicial:string, datafinal:string, limit:int, customwhere:string) -> NFeStructArray

type NFeStruct: chave:string!, situacao:string!, serie:string!, dtautorizacao:string!, dtemissao:string!, dtcancelamento:string!, docdestinatario:string!, nomedestinatario:string!, cnpj:string!, nnf:int!, codnf:int!, xmldestinatario:string!, eventos:int!, email:string!
array NFeStructArray of NFeStruct
)contract";

// The routing service
const char* const kU_RoterizacaoVisilogWS = R"contract(
namespace Service = ${tempuri}
in Service

interface VisiLog_Rotas_PRO_WSSoap guid={A2EA89DC-1A70-5F81-BD37-AB37AEBFD49A} ns=${tempuri} encoding=utf-8 action=${tempuri}%operationName% style=document metadata=none
op getRotas(SeacAut:string, Lote:string, status:string, codRota:string, date:string) -> string
op deletePedidosLote(SeacAut:string, Lote:string, Justificativa:string) -> string
op getRotasPer(SeacAut:string, Lote:string, status:string, codRota:string, dateI:string, dateF:string) -> string
)contract";

// The freight-payment service
const char* const kWS_PamCard = R"contract(
namespace Service = ${pamcard}
in Service

interface WSTransacional guid={F9BB86D5-EB4D-5626-9FD3-B48F5CE32F3C} ns=${pamcard} encoding=none action= style=document metadata=explicit
op execute(arg0:requestTO) -> responseTO
method execute flags=0x0009 returns=[ReturnName="return"]
param execute arg0 flags=0x0008
param execute return flags=0x0008 attr=[ArrayItemName="fields"]

# A request: one context text and any number of key and value pairs, each
# written as an element named fields with no wrapper.
type requestTO: context:string@0x0009, fields:Array_Of_fieldTO/fields@0x000F
type fieldTO: key:string@0x0009, value:string@0x0009
array responseTO of fieldTO
array Array_Of_fieldTO of fieldTO unregistered
)contract";

// The cargo-insurance endorsement service
const char* const kU_AverbacaoSeguroATM = R"contract(
namespace Service = urn:ATMWebSvr
in Service

interface ATMWebSvrPortType guid={27443A6D-85CD-594A-9AAA-9BF225787B3D} ns=urn:ATMWebSvr encoding=ISO-8859-1 action=urn:ATMWebSvr#%operationName% style=rpc metadata=none
op averbaCTe(usuario:string, senha:string, codatm:string, xmlCTe:string) -> string
op averbaCTe20(usuario:string, senha:string, codatm:string, xmlCTe:string) -> string
op averbaNFe(usuario:string, senha:string, codatm:string, xmlNFe:string) -> string
op averbaNFe20(usuario:string, senha:string, codatm:string, xmlNFe:string) -> string
op averbaATM(usuario:string, senha:string, codatm:string, Serie:string, Numero:string, UFOrigem:string, UFDestino:string, Urbano:string, TipoMercadoria:string, ValorMercadoria:string, Placa:string, CodigoLiberacao:string, CPFMotorista:string, CNPJEmissor:string, OCD:string, IC:string, RI:string, TranspProprio:string, DataEmissao:string, TipoDocto:string, TipoTransporte:string, TipoMovimento:string, TaxaRCFDC:string, PercursoComplementar:string, PercursoComplementarTransporte:string, PercursoComplementarUFOrigem:string, PercursoComplementarUFDestino:string, RGMotorista:string, Ramo:string, Filial:string, Rastreado:string, Escolta:string, Observacoes:string, ValorContainner:string, ValorAcessorios:string, MeiosProprios:string, DataEmbarque:string, ValorFrete:string, ValorDespesas:string, ValorImpostos:string, ValorLucrosEsperados:string, ValorAvarias:string, CodigoDaMercadoria:string, HoraEmbarque:string, CEPOrigem:string, CEPDestino:string, CNPJDDR:string, MercadoriaNova:string, TipoDeViagem:string) -> string
op listaErros(usuario:string, senha:string, codatm:string) -> string
op AddBackMail(usuario:string, senha:string, codatm:string, aplicacao:string, assunto:string, remetentes:string, destinatarios:string, corpo:string, chave:string, chaveresp:string) -> string
)contract";

// clang-format on

void RegisterModule(const soap::ContractModule& m, soap::TInvokableClassRegistry& inv,
                    soap::TRemotableTypeRegistry& types) {
  // The interfaces go into the invocation registry under the rules from MetadataRules(), and the
  // same module's types go into the type registry. Both calls therefore describe one built
  // contract.
  m.RegisterInterfaces(inv, MetadataRules());
  m.RegisterTypes(types);
}

}  // namespace

// Build passes the class name as text, an empty second argument and the single constant named k
// followed by the class name. For example, ORBEX_SMALL_MODULE(WS_CEP) uses kWS_CEP, so a module's
// text constant must carry exactly that name or the expansion does not compile. Contract() keeps
// the built module in a function-local static unique_ptr: it is built on the first call and the
// same object is returned after that. Register, and UnregisterContracts in load_steps.cpp,
// therefore work on one object for the life of the library.
#define ORBEX_SMALL_MODULE(name)                                                                     \
  std::unique_ptr<soap::ContractModule> name::Build() { return MakeModule(#name, "", {k##name}); } \
  const soap::ContractModule& name::Contract() {                                                   \
    static const auto module = Build();                                                            \
    return *module;                                                                                \
  }                                                                                                \
  void name::Register(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) { \
    RegisterModule(Contract(), inv, types);                                                        \
  }

// These are the seven modules whose texts are in this file, and each line expands to Build,
// Contract and Register. The ${...} forms in the texts name settings declared in
// namespace_settings.h. The action of the rpc-style interfaces is their namespace, then '#', then
// %operationName%. The document-style ${tempuri} interfaces put %operationName% straight after the
// namespace, while SafeTrace and PamCard give an empty action.
ORBEX_SMALL_MODULE(WSIntegracaoSafeTrace)
ORBEX_SMALL_MODULE(WS_CEP)
ORBEX_SMALL_MODULE(InvoiceCareServices1)
ORBEX_SMALL_MODULE(WS_MDE)
ORBEX_SMALL_MODULE(U_RoterizacaoVisilogWS)
ORBEX_SMALL_MODULE(WS_PamCard)
ORBEX_SMALL_MODULE(U_AverbacaoSeguroATM)

std::unique_ptr<soap::ContractModule> WSIntegracaoRavex::Build() {
  // WSIntegracaoRavex is written out by hand because its text is texts::kWSIntegracaoRavexContract
  // from contract_texts.h. ORBEX_SMALL_MODULE cannot form that name, since it only pastes k before
  // the class name. The module name and the empty second argument follow the same pattern as the
  // macro.
  return MakeModule("WSIntegracaoRavex", "", {texts::kWSIntegracaoRavexContract});
}

const soap::ContractModule& WSIntegracaoRavex::Contract() {
  // As in the macro, the module is built on the first call and kept until the library goes away.
  // Later calls return the same object without parsing the text again.
  static const auto module = Build();
  return *module;
}

// This goes through the same RegisterModule helper as the seven macro modules, so Ravex registers
// interfaces before types like the others.
void WSIntegracaoRavex::Register(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) {
  RegisterModule(Contract(), inv, types);
}

}  // namespace services::contracts
