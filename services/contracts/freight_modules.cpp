// The four freight-management contract modules: each registers its service
// interface and the data types tagged with its letter (C, N, T, M).
#include "services/contracts/contract_modules.h"
#include "services/contracts/contract_registration.h"
#include "services/contracts/contract_texts.h"

namespace services::contracts {
namespace {

// All four modules share the namespace, shipper-type and service-type texts and differ only in
// their operations text and tag; the tag selects which tagged types each module takes.
std::unique_ptr<soap::ContractModule> Freight(const char* name, const char* tag, const char* operations) {
  // Interface first, then the data types, as the module registers them.
  return MakeModule(name, tag,
                    {texts::kFreightNamespaces, operations, texts::kFreightShipperTypes, texts::kFreightServiceTypes});
}

// The interfaces are given the metadata rules looked up by the names that the contract texts use.
void RegisterModule(const soap::ContractModule& m, soap::TInvokableClassRegistry& inv,
                    soap::TRemotableTypeRegistry& types) {
  m.RegisterInterfaces(inv, MetadataRules());
  m.RegisterTypes(types);
}

}  // namespace

// Defines Build, Contract and Register for one module class. Contract builds the module on its
// first call through a function-local static, which C++ initializes once even across threads.
// Later calls and every Register reuse that module. For WSCargas, #name yields "WSCargas" and the
// operations text is texts::kWSCargasOperations.
#define ORBEX_FREIGHT_MODULE(name, tag)                                                              \
  std::unique_ptr<soap::ContractModule> name::Build() {                                            \
    return Freight(#name, tag, texts::k##name##Operations);                                         \
  }                                                                                                \
  const soap::ContractModule& name::Contract() {                                                   \
    static const auto module = Build();                                                            \
    return *module;                                                                                \
  }                                                                                                \
  void name::Register(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) { \
    RegisterModule(Contract(), inv, types);                                                        \
  }

// Each name needs a matching k<name>Operations text in contract_texts.h and a class with Build,
// Contract and Register members.
ORBEX_FREIGHT_MODULE(WSCargas, "C")
ORBEX_FREIGHT_MODULE(WSNFe, "N")
ORBEX_FREIGHT_MODULE(WSCTe, "T")
ORBEX_FREIGHT_MODULE(WSMDFe, "M")

}  // namespace services::contracts
