// The two copies of the trip risk-management contract: ApisulLogProd and
// ApisulLog register the same content; only the order of their types differs.
#include "services/contracts/contract_modules.h"
#include "services/contracts/contract_registration.h"
#include "services/contracts/contract_texts.h"

namespace services::contracts {

std::unique_ptr<soap::ContractModule> ApisulLogProd::Build() {
  return MakeModule("ApisulLogProd", "", {texts::kApisulLogContract});
}

const soap::ContractModule& ApisulLogProd::Contract() {
  static const auto module = Build();
  return *module;
}

void ApisulLogProd::Register(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) {
  Contract().RegisterInterfaces(inv, MetadataRules());
  Contract().RegisterTypes(types, soap::RegistrationOrder::Declared);
}

std::unique_ptr<soap::ContractModule> ApisulLog::Build() {
  return MakeModule("ApisulLog", "", {texts::kApisulLogContract});
}

const soap::ContractModule& ApisulLog::Contract() {
  static const auto module = Build();
  return *module;
}

void ApisulLog::Register(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) {
  Contract().RegisterInterfaces(inv, MetadataRules());
  Contract().RegisterTypes(types, soap::RegistrationOrder::Reversed);
}

}  // namespace services::contracts
