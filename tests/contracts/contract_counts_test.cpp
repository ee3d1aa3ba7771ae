// Counts of every contract module against the contracts: operations per
// interface, complex types, enumerations and arrays, and registry entries.
#include <gtest/gtest.h>

#include <set>

#include "services/contracts/contract_modules.h"
#include "services/contracts/contract_registration.h"
#include "services/contracts/contract_texts.h"

namespace {

namespace sc = services::contracts;
using soap::TypeKind;

struct Kinds {
  size_t classes = 0, element_classes = 0, enums = 0, arrays = 0, aliases = 0;
};

Kinds Count(const soap::ContractModule& m) {
  Kinds k;
  for (const soap::TypeInfo* t : m.Types()) {
    switch (t->Kind()) {
      case TypeKind::Class:
        ++k.classes;
        if (m.ElementClassOf(*t->AsClass())) ++k.element_classes;
        break;
      case TypeKind::Enumeration: ++k.enums; break;
      case TypeKind::Array: ++k.arrays; break;
      case TypeKind::Alias: ++k.aliases; break;
      case TypeKind::Simple: break;
    }
  }
  return k;
}

struct ModuleRow {
  const char* name;
  const soap::ContractModule& (*contract)();
  void (*reg)(soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&);
  size_t classes, element_classes, enums, arrays, aliases, type_entries;
};

// Type entries: every class and element class, enumeration, registered array and text type.
const ModuleRow kModules[] = {
    {"WSIntegracaoRavex", &sc::WSIntegracaoRavex::Contract, &sc::WSIntegracaoRavex::Register, 31, 4, 0, 16, 0, 51},
    {"WSIntegracaoSafeTrace", &sc::WSIntegracaoSafeTrace::Contract, &sc::WSIntegracaoSafeTrace::Register, 0, 0, 0, 0, 0, 0},
    {"WS_CEP", &sc::WS_CEP::Contract, &sc::WS_CEP::Register, 1, 0, 0, 1, 0, 2},
    {"WSCargas", &sc::WSCargas::Contract, &sc::WSCargas::Register, 234, 234, 91, 89, 0, 648},
    {"WSNFe", &sc::WSNFe::Contract, &sc::WSNFe::Register, 87, 87, 50, 30, 0, 254},
    {"WSCTe", &sc::WSCTe::Contract, &sc::WSCTe::Register, 119, 119, 62, 49, 0, 349},
    {"WSMDFe", &sc::WSMDFe::Contract, &sc::WSMDFe::Register, 47, 47, 32, 17, 0, 143},
    {"InvoiceCareServices1", &sc::InvoiceCareServices1::Contract, &sc::InvoiceCareServices1::Register, 0, 0, 0, 0, 2, 2},
    {"WS_MDE", &sc::WS_MDE::Contract, &sc::WS_MDE::Register, 1, 0, 0, 1, 0, 2},
    {"U_RoterizacaoVisilogWS", &sc::U_RoterizacaoVisilogWS::Contract, &sc::U_RoterizacaoVisilogWS::Register, 0, 0, 0, 0, 0, 0},
    {"ApisulLogProd", &sc::ApisulLogProd::Contract, &sc::ApisulLogProd::Register, 44, 44, 0, 19, 0, 107},
    // responseTO is registered; the array of the fields element is not.
    {"WS_PamCard", &sc::WS_PamCard::Contract, &sc::WS_PamCard::Register, 2, 0, 0, 2, 0, 3},
    {"U_AverbacaoSeguroATM", &sc::U_AverbacaoSeguroATM::Contract, &sc::U_AverbacaoSeguroATM::Register, 0, 0, 0, 0, 0, 0},
    {"ApisulLog", &sc::ApisulLog::Contract, &sc::ApisulLog::Register, 44, 44, 0, 19, 0, 107},
};

class ModuleCounts : public ::testing::TestWithParam<ModuleRow> {};

TEST_P(ModuleCounts, TypesAndRegistryEntriesMatchTheContract) {
  const ModuleRow& row = GetParam();
  const soap::ContractModule& m = row.contract();
  Kinds k = Count(m);
  EXPECT_EQ(k.classes, row.classes);
  EXPECT_EQ(k.element_classes, row.element_classes);
  EXPECT_EQ(k.enums, row.enums);
  EXPECT_EQ(k.arrays, row.arrays);
  EXPECT_EQ(k.aliases, row.aliases);
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  row.reg(inv, types);
  EXPECT_EQ(types.Count(), row.type_entries);
  for (const auto& e : types.Entries()) EXPECT_EQ(e.type->Module(), row.name);
}

std::string ModuleName(const ::testing::TestParamInfo<ModuleRow>& row) { return row.param.name; }
INSTANTIATE_TEST_SUITE_P(AllModules, ModuleCounts, ::testing::ValuesIn(kModules), ModuleName);

struct InterfaceRow {
  const char* module;
  const char* interface_name;
  size_t operations;
  bool document;
  const char* encoding;
};

const InterfaceRow kInterfaces[] = {
    {"WSIntegracaoRavex", "SiviraFullWebServiceSoap", 27, true, "utf-8"},
    {"WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", 11, false, "utf-8"},
    {"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost", 11, false, "utf-8"},
    {"WSIntegracaoSafeTrace", "LeitorCarnesWS", 1, true, "UTF-8"},
    {"WS_CEP", "ISDMCep", 9, false, "utf-8"},
    {"WSCargas", "ICargas", 101, true, "utf-8"},
    {"WSNFe", "INFe", 34, true, "utf-8"},
    {"WSCTe", "ICTe", 42, true, "utf-8"},
    {"WSMDFe", "IMDFe", 11, true, "utf-8"},
    {"InvoiceCareServices1", "InvoiceCareServicesSoap", 2, true, "utf-8"},
    {"WS_MDE", "ISDM", 9, false, "utf-8"},
    {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", 3, true, "utf-8"},
    {"ApisulLogProd", "ISMP", 12, true, "utf-8"},
    {"WS_PamCard", "WSTransacional", 1, true, ""},
    {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", 7, false, "ISO-8859-1"},
    {"ApisulLog", "ISMP", 12, true, "utf-8"},
};

class InterfaceCounts : public ::testing::TestWithParam<InterfaceRow> {};

TEST_P(InterfaceCounts, OperationsStyleAndEncoding) {
  const InterfaceRow& row = GetParam();
  const soap::ContractModule* module = nullptr;
  for (const auto& m : kModules)
    if (std::string(m.name) == row.module) module = &m.contract();
  ASSERT_NE(module, nullptr);
  const soap::InterfaceType* intf = module->FindInterface(row.interface_name);
  ASSERT_NE(intf, nullptr);
  EXPECT_EQ(intf->Methods().size(), row.operations);
  soap::TInvokableClassRegistry inv;
  module->RegisterInterfaces(inv, sc::MetadataRules());
  auto entry = inv.Find(*intf);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Document(), row.document);
  EXPECT_EQ(entry->wsdl_encoding, row.encoding);
  EXPECT_TRUE(entry->documentation.empty());
  EXPECT_TRUE(entry->external_name.empty());
  EXPECT_FALSE(entry->name_space.empty());
}

std::string InterfaceName(const ::testing::TestParamInfo<InterfaceRow>& row) {
  return std::string(row.param.module) + "_" + row.param.interface_name;
}
INSTANTIATE_TEST_SUITE_P(AllInterfaces, InterfaceCounts, ::testing::ValuesIn(kInterfaces), InterfaceName);

// The freight catalogue as a whole: the shipper domain (namespaces of the
// Embarcador family) and the service requests and results.
TEST(FreightCatalogue, ComplexTypesEnumerationsAndArraysPerPart) {
  auto all = sc::MakeModule("catalogue", "", {sc::texts::kFreightNamespaces, sc::texts::kFreightShipperTypes,
                                              sc::texts::kFreightServiceTypes});
  Kinds shipper, services;
  for (const soap::TypeInfo* t : all->Types()) {
    Kinds& k = t->Namespace().find(".Embarcador.") != std::string::npos ? shipper : services;
    if (t->Kind() == TypeKind::Class) ++k.classes;
    if (t->Kind() == TypeKind::Enumeration) ++k.enums;
    if (t->Kind() == TypeKind::Array) ++k.arrays;
  }
  EXPECT_EQ(shipper.classes, 126u);
  EXPECT_EQ(shipper.enums, 80u);
  EXPECT_EQ(shipper.arrays, 58u);
  EXPECT_EQ(services.classes, 169u);
  EXPECT_EQ(services.enums, 25u);
  EXPECT_EQ(services.arrays, 51u);
}

TEST(FreightOperations, MetadataOfEveryOperationIsRegistered) {
  struct Row {
    const soap::ContractModule& (*contract)();
    const char* name;
  } rows[] = {{&sc::WSCargas::Contract, "ICargas"},
              {&sc::WSNFe::Contract, "INFe"},
              {&sc::WSCTe::Contract, "ICTe"},
              {&sc::WSMDFe::Contract, "IMDFe"}};
  for (const Row& r : rows) {
    soap::TInvokableClassRegistry inv;
    r.contract().RegisterInterfaces(inv, sc::MetadataRules());
    auto e = inv.FindByName(r.name);
    ASSERT_TRUE(e) << r.name;
    EXPECT_EQ(e->soap_action, std::string("http://tempuri.org/") + r.name + "/%operationName%");
    ASSERT_EQ(e->methods.size(), e->type->Methods().size()) << r.name;
    for (const auto& m : e->methods) {
      EXPECT_EQ(m.flags, 0x0005u) << m.name;
      EXPECT_EQ(m.return_attributes, "[ReturnName=\"" + m.name + "Result\"]");
      const soap::ParamInfoEntry* result = e->FindParam(m.name, m.name + "Result");
      ASSERT_NE(result, nullptr) << m.name;
      EXPECT_EQ(result->flags, 0x0004u);
      EXPECT_EQ(result->attributes,
                "[Namespace=\"http://schemas.datacontract.org/2004/07/VOZ.WebService\"]");
    }
  }
}

}  // namespace

namespace {

TEST(OtherServices, OnlyThePaymentServiceRegistersOperationMetadata) {
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  for (auto reg : {&sc::WSIntegracaoRavex::Register, &sc::WSIntegracaoSafeTrace::Register, &sc::WS_CEP::Register,
                   &sc::InvoiceCareServices1::Register, &sc::WS_MDE::Register, &sc::U_RoterizacaoVisilogWS::Register,
                   &sc::WS_PamCard::Register, &sc::U_AverbacaoSeguroATM::Register})
    reg(inv, types);
  for (const auto& e : inv.Entries()) {
    if (e.type->Name() != "WSTransacional") {
      EXPECT_TRUE(e.methods.empty() && e.params.empty()) << e.type->Name();
      continue;
    }
    ASSERT_EQ(e.methods.size(), 1u);
    EXPECT_EQ(e.methods[0].flags, 0x0009u);
    EXPECT_EQ(e.methods[0].return_attributes, "[ReturnName=\"return\"]");
    ASSERT_EQ(e.params.size(), 2u);
    EXPECT_EQ(e.params[0].param, "arg0");
    EXPECT_EQ(e.params[0].flags, 0x0008u);
    EXPECT_EQ(e.params[0].attributes, "");
    EXPECT_EQ(e.params[1].param, "return");
    EXPECT_EQ(e.params[1].flags, 0x0008u);
    EXPECT_EQ(e.params[1].attributes, "[ArrayItemName=\"fields\"]");
    EXPECT_TRUE(e.wsdl_encoding.empty());
    EXPECT_TRUE(e.soap_action.empty());
  }
  // The actions of the others, as their services name them.
  struct Row {
    const char* name;
    const char* action;
  } rows[] = {{"ISDMCep", "urn:U_SDM-ISDMCep#%operationName%"},
              {"ISDM", "urn:U_SDM-ISDM#%operationName%"},
              {"ATMWebSvrPortType", "urn:ATMWebSvr#%operationName%"},
              {"InvoiceCareServicesSoap", "http://tempuri.org/%operationName%"},
              {"VisiLog_Rotas_PRO_WSSoap", "http://tempuri.org/%operationName%"},
              {"SiviraFullWebServiceSoap", "http://sivirafull.ravex.com.br/sivirafull/Service.asmx/%operationName%"},
              {"SiviraFullWebServiceHttpGet", ""},
              {"SiviraFullWebServiceHttpPost", ""},
              {"LeitorCarnesWS", ""}};
  for (const Row& r : rows) EXPECT_EQ(inv.FindByName(r.name)->soap_action, r.action) << r.name;
}

TEST(TripRiskCopies, SameEntriesInAnotherOrder) {
  soap::TRemotableTypeRegistry prod, copy;
  soap::TInvokableClassRegistry inv;
  sc::ApisulLogProd::Register(inv, prod);
  sc::ApisulLog::Register(inv, copy);
  auto a = prod.Entries(), b = copy.Entries();
  ASSERT_EQ(a.size(), b.size());
  std::multiset<std::string> names_a, names_b;
  for (const auto& e : a) names_a.insert(e.name_space + " " + e.internal_name + " " + e.XmlName());
  for (const auto& e : b) names_b.insert(e.name_space + " " + e.internal_name + " " + e.XmlName());
  EXPECT_EQ(names_a, names_b);
  EXPECT_NE(a.front().internal_name, b.front().internal_name);
  // Element classes follow their type's class in both.
  for (const auto* entries : {&a, &b}) {
    for (size_t i = 0; i < entries->size(); ++i) {
      auto* c = (*entries)[i].type->AsClass();
      if (!c || !c->IsGlobalElement()) continue;
      ASSERT_TRUE(i > 0 && (*entries)[i - 1].type == c->Base()) << (*entries)[i].internal_name;
    }
  }
}

}  // namespace
