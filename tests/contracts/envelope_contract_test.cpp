// Envelopes of registered operations of different styles against expected
// XML, the two ISMP copies, and a round trip through a real contract.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/soap/envelope.h"
#include "platform/soap/sample.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/load_steps.h"

namespace {

using soap::Datum;
using soap::TRemotable;

// Envelope start up to, but not including, the '>' that closes the Envelope tag. This lets the
// encoded tests append kEncoded attributes before closing it.
const std::string kHead =
    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
// Extra attributes of the RPC-encoded style, placed between kHead and the closing '>'.
const std::string kEncoded =
    " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"";

// All fifteen steps into registries of the test's own.
class Contracts : public ::testing::Test {
 protected:
  // Each step runs once into registries owned by the suite. RunUnloadSteps then undoes only the
  // steps' unload parts, which the load-step tests show release the mapping tables, and the
  // registries stay filled for every test.
  static void SetUpTestSuite() {
    inv_ = new soap::TInvokableClassRegistry;
    types_ = new soap::TRemotableTypeRegistry;
    for (const auto& step : services::contracts::LoadSteps()) step.run(*inv_, *types_);
    services::contracts::RunUnloadSteps();
  }
  // The registries live from SetUpTestSuite to here and are shared by all tests of the suite.
  static void TearDownTestSuite() {
    delete inv_;
    delete types_;
  }
  // The interface of that name (of `module` when two share the name).
  static soap::OperationContext Op(const char* intf, const char* op, const char* module = "") {
    // Returns the first entry in registry order whose interface name matches and, when module is
    // non-empty, whose module matches too. With an empty module, ISMP resolves to its first
    // registered copy. Throws with the interface name when nothing matches.
    for (const auto& e : inv_->Entries())
      if (e.type->Name() == intf && (!*module || e.type->Module() == module)) return {*inv_, *types_, *e.type, op};
    throw std::runtime_error(intf);
  }
  // Wraps a simple value in a Datum, leaving its object and array empty.
  static Datum Val(soap::Value v) {
    Datum d;
    d.value = std::move(v);
    return d;
  }
  static soap::TInvokableClassRegistry* inv_;
  static soap::TRemotableTypeRegistry* types_;
};
// Null until SetUpTestSuite creates the registries.
soap::TInvokableClassRegistry* Contracts::inv_ = nullptr;
soap::TRemotableTypeRegistry* Contracts::types_ = nullptr;

// An operation with no parameters is written as a self-closing wrapper bound to the service
// namespace by the prefix n1.
TEST_F(Contracts, OperationWithoutParametersSendsAnEmptyWrapper) {
  EXPECT_EQ(soap::WriteRequest(Op("ICargas", "BuscarCargasPorTransportador"), {}),
            kHead + "><SOAP-ENV:Body><n1:BuscarCargasPorTransportador xmlns:n1=\"http://tempuri.org/\"/>"
                    "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n");
}

// With no arguments, nullable simple parameters go out as xsi:nil, while CriarFaixaTemperatura's
// plain decimals go out as 0. Passing three of four arguments fills the first three and leaves
// faixaFinal nil, so missing trailing arguments count as unset.
TEST_F(Contracts, NullableSimpleParametersMayBeNilTheirNamesakesMayNot) {
  // AtualizarFaixaTemperatura(codigoIntegracao:string?, descricao:string?, faixaInicial:decimal?, faixaFinal:decimal?)
  std::string nullable = soap::WriteRequest(Op("ICargas", "AtualizarFaixaTemperatura"), {});
  EXPECT_NE(nullable.find("<codigoIntegracao xsi:nil=\"true\"/><descricao xsi:nil=\"true\"/>"
                          "<faixaInicial xsi:nil=\"true\"/><faixaFinal xsi:nil=\"true\"/>"),
            std::string::npos)
      << nullable;
  std::string plain = soap::WriteRequest(Op("ICargas", "CriarFaixaTemperatura"), {});
  EXPECT_NE(plain.find("<faixaInicial>0</faixaInicial><faixaFinal>0</faixaFinal>"), std::string::npos) << plain;
  std::vector<Datum> args;
  args.push_back(Val(std::string("F1")));
  args.push_back(Val(std::string("Faixa")));
  args.push_back(Val(soap::TXSDecimal::Parse("-18.5")));
  std::string set = soap::WriteRequest(Op("ICargas", "AtualizarFaixaTemperatura"), args);
  EXPECT_NE(set.find("<codigoIntegracao>F1</codigoIntegracao><descricao>Faixa</descricao>"
                     "<faixaInicial>-18.5</faixaInicial><faixaFinal xsi:nil=\"true\"/>"),
            std::string::npos)
      << set;
}

// The parameter's class is taken from the method declaration. RastreamentoPedido is written before
// protocoloIntegracaoCarga although it was set second, so the class's element order decides. The
// prefix q6 is declared for the parameter type's namespace.
TEST_F(Contracts, DocumentLiteralComplexParameterWithItsTypeNamespace) {
  const auto& intf = *Op("ICargas", "ConfirmarFrete").intf.FindMethod("ConfirmarFrete");
  auto protocolo = std::make_unique<TRemotable>(*intf.params[0].type->AsClass());
  protocolo->Set("protocoloIntegracaoCarga", std::int64_t{123});
  protocolo->Set("RastreamentoPedido", std::string());
  std::vector<Datum> args(1);
  args[0].object = std::move(protocolo);
  std::string xml = soap::WriteRequest(Op("ICargas", "ConfirmarFrete"), args);
  const std::string wc = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
  // The optional text set to empty is written; the never-set ones are not.
  EXPECT_NE(xml.find("<q6:protocolo><q6:RastreamentoPedido></q6:RastreamentoPedido>"
                     "<q6:protocoloIntegracaoCarga>123</q6:protocoloIntegracaoCarga></q6:protocolo>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("xmlns:q6=\"" + wc + "\""), std::string::npos) << xml;
}

// The fields array has no wrapper: each item is written as its own fields element, and neither
// arg0 nor its children take a prefix. On reading, the unwrapped items of return fill an array of
// two, and item 1's value reads "OK".
TEST_F(Contracts, PamCardFieldsAreUnqualifiedAndUnbounded) {
  const auto& m = *Op("WSTransacional", "execute").intf.FindMethod("execute");
  auto request = std::make_unique<TRemotable>(*m.params[0].type->AsClass());
  request->Set("context", std::string("FindCard"));
  const soap::ElementInfo* fields = request->Class().FindElement("fields");
  auto list = std::make_unique<soap::RemotableArray>(static_cast<const soap::ArrayTypeInfo&>(*fields->type));
  for (auto [k, v] : {std::pair{"viagem.id", "1"}, std::pair{"viagem.cartao.numero", "42"}}) {
    auto f = std::make_unique<TRemotable>(*list->Type().Item()->AsClass());
    f->Set("key", std::string(k));
    f->Set("value", std::string(v));
    list->Add(std::move(f));
  }
  request->SetArray("fields", std::move(list));
  std::vector<Datum> args(1);
  args[0].object = std::move(request);
  EXPECT_EQ(soap::WriteRequest(Op("WSTransacional", "execute"), args),
            kHead + "><SOAP-ENV:Body><n1:execute xmlns:n1=\"http://webservice.pamcard.jee.pamcard.com.br\">"
                    "<arg0><context>FindCard</context>"
                    "<fields><key>viagem.id</key><value>1</value></fields>"
                    "<fields><key>viagem.cartao.numero</key><value>42</value></fields>"
                    "</arg0></n1:execute></SOAP-ENV:Body></SOAP-ENV:Envelope>\n");
  // The response: an unqualified return whose items are named fields.
  std::string response =
      "<S:Envelope xmlns:S='http://schemas.xmlsoap.org/soap/envelope/'><S:Body>"
      "<ns2:executeResponse xmlns:ns2='http://webservice.pamcard.jee.pamcard.com.br'><return>"
      "<fields><key>mensagem.codigo</key><value>0</value></fields>"
      "<fields><key>mensagem.descricao</key><value>OK</value></fields>"
      "</return></ns2:executeResponse></S:Body></S:Envelope>";
  soap::Response r = soap::ReadResponse(Op("WSTransacional", "execute"), response);
  ASSERT_NE(r.result.array, nullptr);
  ASSERT_EQ(r.result.array->Size(), 2u);
  EXPECT_EQ(std::get<std::string>(r.result.array->ObjectAt(1)->Get("value")), "OK");
}

// The four document services registered without operation metadata are
// "wrapped" services whose schema qualifies its elements: parameters and
// result travel in the service's namespace, as their replies show. Where
// metadata is registered, a plain unregistered parameter stays unqualified.
TEST_F(Contracts, DocumentServicesWithoutMetadataQualifyTheirPartsInTheServiceNamespace) {
  const std::string ravex = "http://sivirafull.ravex.com.br/sivirafull/Service.asmx";
  // Each row names an interface and operation, the first parameter that must appear qualified
  // right after the wrapper, and the service namespace. It also gives the result element's content
  // in a reply and the text expected back from it.
  struct Case {
    const char* intf;
    const char* op;
    const char* first_part;
    std::string ns;
    std::string result;  // the result element's content in a reply
    std::string value;   // what is read from it, as text
  } cases[] = {
      {"SiviraFullWebServiceSoap", "Autenticar", "Login", ravex, "<Id>1</Id><Mensagem>ok</Mensagem>", "ok"},
      {"LeitorCarnesWS", "xml", "xml", "http://ws.safetrace.com.br/", "&lt;carne/&gt;", "<carne/>"},
      {"InvoiceCareServicesSoap", "ObterDadosNFe", "userName", "http://tempuri.org/", "dados", "dados"},
      {"VisiLog_Rotas_PRO_WSSoap", "getRotas", "SeacAut", "http://tempuri.org/", "rotas", "rotas"},
  };
  // The request must open with the n1 wrapper and an n1-qualified first part. The reply puts the
  // result in the service namespace as the default namespace. When the result reads back as an
  // object its Mensagem element is compared, otherwise the plain value is. In the second row the
  // escaped text comes back decoded, "&lt;carne/&gt;" as "<carne/>".
  for (const Case& c : cases) {
    std::string request = soap::WriteRequest(Op(c.intf, c.op), {});
    EXPECT_NE(request.find("<n1:" + std::string(c.op) + " xmlns:n1=\"" + c.ns + "\"><n1:" + c.first_part + ">"),
              std::string::npos)
        << request;
    std::string reply = "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><" +
                        std::string(c.op) + "Response xmlns='" + c.ns + "'><" + c.op + "Result>" + c.result + "</" +
                        c.op + "Result></" + c.op + "Response></s:Body></s:Envelope>";
    soap::Response r;
    ASSERT_NO_THROW(r = soap::ReadResponse(Op(c.intf, c.op), reply)) << reply;
    const soap::Value& v = r.result.object ? r.result.object->Get("Mensagem") : r.result.value;
    EXPECT_EQ(std::get<std::string>(v), c.value) << c.intf;
  }
  // These interfaces have registered metadata, so their plain parameters stay unqualified and,
  // left unset, are written as 0.
  EXPECT_NE(soap::WriteRequest(Op("ISMP", "BuscaListaSMP"), {}).find("<token>0</token>"), std::string::npos);
  EXPECT_NE(soap::WriteRequest(Op("ICargas", "FecharCarga"), {}).find("<protocoloIntegracaoCarga>0<"),
            std::string::npos);
}

TEST_F(Contracts, VariantItemsAreWrittenWithTheirOwnTypes) {
  // Cliente of the general value objects has Cidades:[anyType].
  const soap::TypeInfo* cliente = nullptr;
  // Scans the whole type registry for the WSCargas type class of Cliente, skipping its global
  // element class. If several match, the last one wins.
  for (const auto& t : types_->Entries())
    if (t.type->Module() == "WSCargas" && t.XmlName() == "Cliente" && !t.type->AsClass()->IsGlobalElement())
      cliente = t.type;
  ASSERT_NE(cliente, nullptr);
  auto obj = std::make_unique<TRemotable>(*cliente->AsClass());
  auto cidades = std::make_unique<soap::RemotableArray>(
      static_cast<const soap::ArrayTypeInfo&>(*cliente->AsClass()->FindElement("Cidades")->type));
  // Three values of different kinds in one anyType array. Each item is written with an xsi:type
  // taken from its value: int64 as xsd:int, text as xsd:string, decimal as xsd:decimal.
  cidades->Add(std::int64_t{4314902});
  cidades->Add(std::string("Porto Alegre"));
  cidades->Add(soap::TXSDecimal::Parse("1.5"));
  obj->SetArray("Cidades", std::move(cidades));
  // Cliente travels inside a transport document's stages.
  const soap::MethodDecl* m = Op("ICargas", "SalvarDocumentoTransporte").intf.FindMethod("SalvarDocumentoTransporte");
  const soap::ClassInfo* doc = m->params[0].type->AsClass();
  auto documento = std::make_unique<TRemotable>(*doc);
  auto pedidos = std::make_unique<soap::RemotableArray>(
      static_cast<const soap::ArrayTypeInfo&>(*doc->FindElement("Pedido")->type));
  auto pedido = std::make_unique<TRemotable>(*pedidos->Type().Item()->AsClass());
  auto stages = std::make_unique<soap::RemotableArray>(
      static_cast<const soap::ArrayTypeInfo&>(*pedido->Class().FindElement("Stage")->type));
  auto stage = std::make_unique<TRemotable>(*stages->Type().Item()->AsClass());
  stage->SetObject("Expedidor", std::move(obj));
  stages->Add(std::move(stage));
  pedido->SetArray("Stage", std::move(stages));
  pedidos->Add(std::move(pedido));
  documento->SetArray("Pedido", std::move(pedidos));
  std::vector<Datum> args(1);
  args[0].object = std::move(documento);
  std::string xml = soap::WriteRequest(Op("ICargas", "SalvarDocumentoTransporte"), args);
  EXPECT_NE(xml.find(":anyType xsi:type=\"xsd:int\">4314902</"), std::string::npos) << xml;
  EXPECT_NE(xml.find(":anyType xsi:type=\"xsd:string\">Porto Alegre</"), std::string::npos) << xml;
  EXPECT_NE(xml.find(":anyType xsi:type=\"xsd:decimal\">1.5</"), std::string::npos) << xml;
}

// The encoded style adds kEncoded, prefixes the wrapper NS1 and gives every parameter an xsi:type.
// The empty text is written as an empty element, not as nil. The reply's SOAP-ENC array of one
// CepStruct reads back as an array holding one object.
TEST_F(Contracts, RpcEncodedRequestOfTheApplicationServer) {
  std::vector<Datum> args;
  args.push_back(Val(std::string("hash")));
  args.push_back(Val(std::string("90000-000")));
  args.push_back(Val(std::string("")));
  EXPECT_EQ(soap::WriteRequest(Op("ISDMCep", "ConsultaCep"), args),
            kHead + kEncoded + "><SOAP-ENV:Body><NS1:ConsultaCep xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
                               "<pHashAut xsi:type=\"xsd:string\">hash</pHashAut>"
                               "<cep xsi:type=\"xsd:string\">90000-000</cep>"
                               "<pInfo xsi:type=\"xsd:string\"></pInfo>"
                               "</NS1:ConsultaCep></SOAP-ENV:Body></SOAP-ENV:Envelope>\n");
  std::string response =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV='http://schemas.xmlsoap.org/soap/envelope/' "
      "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns:SOAP-ENC='http://schemas.xmlsoap.org/soap/encoding/'>"
      "<SOAP-ENV:Body><NS1:ConsultaCepResponse xmlns:NS1='urn:U_SDM-ISDMCep' xmlns:NS2='urn:ActionWebService'>"
      "<return xsi:type='SOAP-ENC:Array' SOAP-ENC:arrayType='NS2:CepStruct[1]'><item xsi:type='NS2:CepStruct'>"
      "<cod_munic>4314902</cod_munic><cep>90000-000</cep><endereco>Rua A</endereco><uf>RS</uf>"
      "<nome_munic>Porto Alegre</nome_munic><bairro>Centro</bairro></item></return>"
      "</NS1:ConsultaCepResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  soap::Response r = soap::ReadResponse(Op("ISDMCep", "ConsultaCep"), response);
  ASSERT_EQ(r.result.array->Size(), 1u);
  EXPECT_EQ(std::get<std::string>(r.result.array->ObjectAt(0)->Get("nome_munic")), "Porto Alegre");
}

TEST_F(Contracts, AtmRequestInTheEncodedStyleWithItsAction) {
  // SoapActionOf gives the operation's registered action. The declared method with 49 parameters
  // shows the whole list was registered.
  auto e = inv_->FindByName("ATMWebSvrPortType");
  EXPECT_EQ(e->SoapActionOf("averbaCTe"), "urn:ATMWebSvr#averbaCTe");
  EXPECT_EQ(e->type->FindMethod("averbaATM")->params.size(), 49u);
}

// Two interfaces named ISMP come from different modules yet share GUID, namespace and SOAP action.
// FindByName returns the first registered copy, while Find by the interface type reaches the
// second. FindType by namespace and XML name likewise returns the first module's type class. Four
// registry entries carry the XML name: a type class and an element class in each module.
TEST_F(Contracts, TheTwoIsmpCopiesAreDistinctAndTheFirstIsFoundFirst) {
  auto all = inv_->Entries();
  std::vector<const soap::InterfaceEntry*> ismp;
  for (const auto& e : all)
    if (e.type->Name() == "ISMP") ismp.push_back(&e);
  ASSERT_EQ(ismp.size(), 2u);
  EXPECT_NE(ismp[0]->type, ismp[1]->type);
  EXPECT_EQ(ismp[0]->type->Module(), "ApisulLogProd");
  EXPECT_EQ(ismp[1]->type->Module(), "ApisulLog");
  EXPECT_EQ(ismp[0]->type->Guid(), ismp[1]->type->Guid());
  EXPECT_EQ(ismp[0]->name_space, ismp[1]->name_space);
  EXPECT_EQ(ismp[0]->soap_action, ismp[1]->soap_action);
  EXPECT_EQ(inv_->FindByName("ISMP")->type->Module(), "ApisulLogProd");
  EXPECT_EQ(inv_->Find(*ismp[1]->type)->type->Module(), "ApisulLog");
  const std::string ns = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno";
  const soap::TypeInfo* found = types_->FindType(ns, "RetornoInsereSMP");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Module(), "ApisulLogProd");
  EXPECT_FALSE(found->AsClass()->IsGlobalElement());  // the type's class, not its element's
  size_t copies = 0;
  for (const auto& t : types_->Entries())
    if (t.XmlName() == "RetornoInsereSMP") ++copies;
  EXPECT_EQ(copies, 4u);  // type and element class in each module
  // Only the order of the types differs between the copies.
  auto param = ismp[0]->FindParam("InserePontoSMP", "listPontoSMP");
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->attributes,
            "[Namespace=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\", "
            "ArrayItemName=\"SMPPontoModeloIntegracao\"]");
  EXPECT_EQ(param->flags, 0x0004u);
  EXPECT_EQ(ismp[0]->FindParam("InserePontoSMP", "idSMP"), nullptr);
  EXPECT_EQ(ismp[0]->FindParam("InserePontoSMP", "token"), nullptr);
}

TEST_F(Contracts, RetornoInsereSMPCarriesTheBaseElementsFirst) {
  // The reply's base elements use prefix b and the derived class's own elements use prefix a, in
  // an order unlike the classes' own. The result reads into the class of the module passed to Op.
  std::string response =
      "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
      "<InsereSMPResponse xmlns='http://tempuri.org/'>"
      "<InsereSMPResult xmlns:a='http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno' "
      "xmlns:b='http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno' "
      "xmlns='http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno'>"
      "<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><b:MensagensAviso/>"
      "<b:MensagensSucesso><b:RetornoMensagem><b:Codigo>0</b:Codigo><b:Mensagem>SMP inserida</b:Mensagem>"
      "</b:RetornoMensagem></b:MensagensSucesso><a:AnoSMP>2024</a:AnoSMP><a:IdSMP>77</a:IdSMP>"
      "<a:NumeroSMP>15</a:NumeroSMP></InsereSMPResult></InsereSMPResponse></s:Body></s:Envelope>";
  soap::Response r = soap::ReadResponse(Op("ISMP", "InsereSMP", "ApisulLog"), response);
  TRemotable& ret = *r.result.object;
  EXPECT_EQ(ret.Class().Module(), "ApisulLog");
  EXPECT_EQ(std::get<std::int64_t>(ret.Get("IdSMP")), 77);
  EXPECT_EQ(std::get<bool>(ret.Get("TransacaoOk")), true);
  EXPECT_EQ(ret.Array("MensagensSucesso")->Size(), 1u);
  // Written back, the order is that of the classes: base elements first.
  std::string xml = soap::WriteResponse(Op("ISMP", "InsereSMP", "ApisulLog"), r.result);
  // Each find gives the first occurrence. A missing element yields npos, which breaks the chain of
  // comparisons and fails the test.
  size_t erro = xml.find("MensagensErro"), ok = xml.find("TransacaoOk"), aviso = xml.find("MensagensAviso"),
         sucesso = xml.find("MensagensSucesso"), ano = xml.find("AnoSMP"), id = xml.find("IdSMP"),
         numero = xml.find("NumeroSMP");
  EXPECT_TRUE(erro < ok && ok < aviso && aviso < sucesso && sucesso < ano && ano < id && id < numero) << xml;
}

TEST_F(Contracts, DeeplyNestedDocumentsStopAtTheDepthLimit) {
  std::string open, close;
  // Forty repetitions add 80 levels below the nine elements from the envelope down to the first
  // document, 89 nesting levels in all. That is past the default limit of 64 and below the 200
  // allowed later.
  for (int i = 0; i < 40; ++i) {
    open += "<a:ListDocumentoSMP><a:SMPPontoDocumentoSMPModeloIntegracao>";
    close += "</a:SMPPontoDocumentoSMPModeloIntegracao></a:ListDocumentoSMP>";
  }
  // A document list can only arrive inside an SMP; BuscaSMP returns one.
  std::string response =
      "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
      "<BuscaSMPResponse xmlns='http://tempuri.org/'>"
      "<BuscaSMPResult xmlns='http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno' "
      "xmlns:a='http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo'>"
      "<SMP><a:Pontos><a:SMPPontoModeloIntegracao><a:Documentos><a:SMPPontoDocumentoSMPModeloIntegracao>" +
      open + close +
      "</a:SMPPontoDocumentoSMPModeloIntegracao></a:Documentos></a:SMPPontoModeloIntegracao></a:Pontos></SMP>"
      "</BuscaSMPResult></BuscaSMPResponse></s:Body></s:Envelope>";
  try {
    soap::ReadResponse(Op("ISMP", "BuscaSMP"), response);
    FAIL() << "accepted";
  } catch (const soap::Error& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64"), std::string::npos) << e.what();
  }
  soap::ReadLimits generous;
  generous.max_depth = 200;
  // The same reply, read with max_depth raised to 200, produces a result object.
  soap::Response r = soap::ReadResponse(Op("ISMP", "BuscaSMP"), response, generous);
  EXPECT_NE(r.result.object, nullptr);
}

bool ContainsDocument(const soap::TypeInfo& t, std::set<const soap::TypeInfo*>& seen) {
  // Depth-first walk over the type graph. A type already in seen returns false, which ends cycles
  // such as self-nesting documents, while the first visit still checks its other elements.
  if (!seen.insert(&t).second) return false;
  // Only a simple type of the XmlDocument kind counts. An array is judged by its item type, a
  // class by any of its elements, and any other kind is false.
  if (t.Kind() == soap::TypeKind::Simple)
    return static_cast<const soap::SimpleTypeInfo&>(t).Xs() == soap::XsType::XmlDocument;
  if (t.Kind() == soap::TypeKind::Array)
    return ContainsDocument(*static_cast<const soap::ArrayTypeInfo&>(t).Item(), seen);
  if (const soap::ClassInfo* c = t.AsClass())
    for (const soap::ElementInfo* e : c->Elements())
      if (ContainsDocument(*e->type, seen)) return true;
  return false;
}

bool ContainsDocument(const soap::TypeInfo& t) {
  // Starts each top-level question with an empty seen set.
  std::set<const soap::TypeInfo*> seen;
  return ContainsDocument(t, seen);
}

// With ORBEX_SOAP_SEED_DIR set, each response the round trip below writes is
// also kept there, headed by the line that names its operation: the seeds
// of the envelope reader's fuzz target (fuzz/soap).
void KeepAsSeed(const soap::InterfaceType& intf, const std::string& op, const std::string& xml) {
  const char* dir = std::getenv("ORBEX_SOAP_SEED_DIR");
  if (!dir || !*dir) return;
  std::ofstream out(std::string(dir) + "/" + intf.Name() + "@" + intf.Module() + "_" + op + ".xml", std::ios::binary);
  out << intf.Name() << "@" << intf.Module() << " " << op << "\n" << xml;
}

// Every operation of every interface writes a request and a response with
// sample values, and the response reads back into equal objects.
TEST_F(Contracts, EveryOperationRoundTripsWithSampleValues) {
  // The count is raised before the read, so an operation whose response fails to read still counts
  // toward the total checked at the end.
  size_t operations = 0;
  for (const auto& e : inv_->Entries()) {
    for (const auto& m : e.type->Methods()) {
      soap::OperationContext ctx{*inv_, *types_, *e.type, m.name};
      std::vector<Datum> args;
      // Arguments are sample data of depth 2 named after each parameter, and the result sample has
      // depth 3. An operation without a result gets an empty Datum. The response is written with
      // the arguments as well.
      for (const auto& p : m.params) args.push_back(soap::SampleDatum(*p.type, 2, p.name));
      EXPECT_NO_THROW(soap::WriteRequest(ctx, args)) << e.type->Name() << "." << m.name;
      Datum result = m.result ? soap::SampleDatum(*m.result, 3) : Datum{};
      std::string xml = soap::WriteResponse(ctx, result, args);
      KeepAsSeed(*e.type, m.name, xml);
      ++operations;
      soap::Response back;
      try {
        // A failed read is recorded with the operation name and the XML, then the operation's
        // comparison is skipped so the loop goes on.
        back = soap::ReadResponse(ctx, xml);
      } catch (const soap::Error& err) {
        ADD_FAILURE() << e.type->Name() << "." << m.name << ": " << err.what() << "\n" << xml;
        continue;
      }
      // An embedded data-set schema comes back as equal XML, not the same text.
      if (!m.result || ContainsDocument(*m.result)) continue;
      // ASSERT_NE inside the loop ends the whole test at the first missing object or array. The
      // value is compared only when the sample has one.
      if (result.object) {
        ASSERT_NE(back.result.object, nullptr) << e.type->Name() << "." << m.name;
        EXPECT_TRUE(soap::Equal(*result.object, *back.result.object)) << e.type->Name() << "." << m.name;
      }
      if (result.array) {
        ASSERT_NE(back.result.array, nullptr) << e.type->Name() << "." << m.name;
        EXPECT_TRUE(soap::Equal(*result.array, *back.result.array)) << e.type->Name() << "." << m.name;
      }
      if (!soap::IsEmpty(result.value)) {
        EXPECT_EQ(result.value, back.result.value) << e.type->Name() << "." << m.name;
      }
    }
  }
  // Compares the number of operations written across every registered interface with the expected
  // total.
  EXPECT_EQ(operations, 101u + 34 + 42 + 11 + 12 * 2 + 27 + 11 + 11 + 1 + 9 + 2 + 9 + 3 + 1 + 7);
}

}  // namespace
