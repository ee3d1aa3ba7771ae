// The cost of the load steps, paid at every load of the module: building
// every contract module from its text and registering it, against a peer
// that merely reads the same contracts written as an XML schema.
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/harness.h"
#include "platform/soap/contract_module.h"
#include "services/contracts/contract_modules.h"
#include "services/contracts/contract_registration.h"
#include "services/json/UDeDadosParaJSON.h"

namespace {

namespace sc = services::contracts;
using Builder = std::unique_ptr<soap::ContractModule> (*)();

const Builder kBuilders[] = {
    &sc::WSIntegracaoRavex::Build, &sc::WSIntegracaoSafeTrace::Build, &sc::WS_CEP::Build,
    &sc::WSCargas::Build,          &sc::WSNFe::Build,                 &sc::WSCTe::Build,
    &sc::WSMDFe::Build,            &sc::InvoiceCareServices1::Build,  &sc::WS_MDE::Build,
    &sc::U_RoterizacaoVisilogWS::Build, &sc::ApisulLogProd::Build,    &sc::WS_PamCard::Build,
    &sc::U_AverbacaoSeguroATM::Build,   &sc::ApisulLog::Build,
};

// The registrations as an XML schema per module: one complexType per class
// with its elements, one simpleType per enumeration, one element per
// operation part: what a WSDL-driven client would read at start-up.
std::string AsSchema(const std::vector<std::unique_ptr<soap::ContractModule>>& modules) {
  std::string x = "<schemas xmlns:xs='http://www.w3.org/2001/XMLSchema'>";
  for (const auto& m : modules) {
    x += "<xs:schema targetNamespace='" + m->Name() + "'>";
    for (const soap::TypeInfo* t : m->Types()) {
      if (const soap::ClassInfo* c = t->AsClass()) {
        x += "<xs:complexType name='" + c->XmlName() + "'><xs:sequence>";
        for (const soap::ElementInfo& e : c->OwnElements())
          x += "<xs:element name='" + e.name + "' type='" + e.type->XmlName() + "' minOccurs='" +
               (e.Optional() ? "0" : "1") + "' nillable='" + (e.Nillable() ? "true" : "false") + "'/>";
        x += "</xs:sequence></xs:complexType><xs:element name='" + c->XmlName() + "' type='" + c->XmlName() + "'/>";
      } else if (auto* en = dynamic_cast<const soap::EnumTypeInfo*>(t)) {
        x += "<xs:simpleType name='" + en->XmlName() + "'><xs:restriction base='xs:string'>";
        for (const auto& v : en->Values()) x += "<xs:enumeration value='" + v + "'/>";
        x += "</xs:restriction></xs:simpleType>";
      } else {
        x += "<xs:complexType name='" + t->XmlName() + "'/>";
      }
    }
    for (const soap::InterfaceType* i : m->Interfaces())
      for (const auto& op : i->Methods()) {
        x += "<xs:element name='" + op.name + "'><xs:complexType><xs:sequence>";
        for (const auto& p : op.params) x += "<xs:element name='" + p.name + "' type='" + p.type->XmlName() + "'/>";
        x += "</xs:sequence></xs:complexType></xs:element>";
      }
    x += "</xs:schema>";
  }
  return x + "</schemas>";
}

}  // namespace

int main() {
  int reps = static_cast<int>(bench::Size(20, 1));
  size_t entries = 0;
  double ours = bench::BestSeconds([&] {
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry types;
    std::vector<std::unique_ptr<soap::ContractModule>> modules;
    for (Builder build : kBuilders) {
      modules.push_back(build());
      modules.back()->RegisterInterfaces(inv, sc::MetadataRules());
      modules.back()->RegisterTypes(types);
    }
    services::json::Initialize();
    services::json::Finalize();
    entries = inv.Count() + types.Count();
  }, reps);

  std::vector<std::unique_ptr<soap::ContractModule>> modules;
  for (Builder build : kBuilders) modules.push_back(build());
  const std::string schema = AsSchema(modules);
  size_t elements = 0;
  double peer = bench::BestSeconds([&] {
    QXmlStreamReader r(QByteArray::fromStdString(schema));
    elements = 0;
    while (!r.atEnd())
      if (r.readNext() == QXmlStreamReader::StartElement) ++elements;
  }, reps);

  std::printf("load steps: %zu registry entries from the contract texts; peer: %zu schema elements (%zu KiB)\n",
              entries, elements, schema.size() / 1024);
  bench::Compare("all registrations at load", "contract texts built and registered", ours,
                 "same contracts read as an XML schema", peer);
  std::printf("peak memory: %.1f MiB\n", bench::PeakMemoryMiB());
  return 0;
}
