// The load order of the module's start-up steps.
#include "services/contracts/load_steps.h"

#include "services/contracts/contract_modules.h"
#include "services/json/UDeDadosParaJSON.h"

namespace services::contracts {
namespace {

void BuildMappingTables(soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&) {
  services::json::Initialize();
}

/// Every step but the mapping tables registers a contract module.
bool RegistersContracts(const LoadStep& step) { return step.run != &BuildMappingTables; }

}  // namespace

// The array is built on the first call and every later call returns that same array, so
// RunLoadSteps and the deferred lambda walk identical steps in identical order; the mapping-tables
// step is the thirteenth of the fifteen.
const std::array<LoadStep, 15>& LoadSteps() {
  static const std::array<LoadStep, 15> steps = {{
      {"WSIntegracaoRavex", &WSIntegracaoRavex::Register, nullptr},
      {"WSIntegracaoSafeTrace", &WSIntegracaoSafeTrace::Register, nullptr},
      {"WS_CEP", &WS_CEP::Register, nullptr},
      {"WSCargas", &WSCargas::Register, nullptr},
      {"WSNFe", &WSNFe::Register, nullptr},
      {"WSCTe", &WSCTe::Register, nullptr},
      {"WSMDFe", &WSMDFe::Register, nullptr},
      {"InvoiceCareServices1", &InvoiceCareServices1::Register, nullptr},
      {"WS_MDE", &WS_MDE::Register, nullptr},
      {"U_RoterizacaoVisilogWS", &U_RoterizacaoVisilogWS::Register, nullptr},
      {"ApisulLogProd", &ApisulLogProd::Register, nullptr},
      {"WS_PamCard", &WS_PamCard::Register, nullptr},
      {"UDeDadosParaJSON", &BuildMappingTables, &services::json::Finalize},
      {"U_AverbacaoSeguroATM", &U_AverbacaoSeguroATM::Register, nullptr},
      {"ApisulLog", &ApisulLog::Register, nullptr},
  }};
  return steps;
}

// The fourteen contract modules are listed here by their Contract accessors. The mapping-tables
// step has no contract, so it is left out.
void UnregisterContracts(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) {
  using Contract = const soap::ContractModule& (*)();
  static constexpr Contract kContracts[] = {
      &WSIntegracaoRavex::Contract, &WSIntegracaoSafeTrace::Contract, &WS_CEP::Contract,
      &WSCargas::Contract,          &WSNFe::Contract,                 &WSCTe::Contract,
      &WSMDFe::Contract,            &InvoiceCareServices1::Contract,  &WS_MDE::Contract,
      &U_RoterizacaoVisilogWS::Contract, &ApisulLogProd::Contract,    &WS_PamCard::Contract,
      &U_AverbacaoSeguroATM::Contract,   &ApisulLog::Contract,
  };
  for (Contract contract : kContracts) {
    // For the modules defined in other_modules.cpp, Contract() builds the module on its first
    // call, so this loop may build a module that has not been built before.
    const soap::ContractModule& module = contract();
    for (const soap::InterfaceType* intf : module.Interfaces()) inv.UnregisterInterface(*intf);
    for (const soap::TypeInfo* type : module.Types()) {
      // When a type is a class that has an element class, the element class is unregistered before
      // the type itself.
      if (const soap::ClassInfo* cls = type->AsClass())
        if (const soap::ClassInfo* element = module.ElementClassOf(*cls)) types.UnregisterType(*element);
      types.UnregisterType(*type);
    }
  }
}

// This works in two phases over the same array. Steps that do not register contracts (only the
// mapping tables) run at once, against the global registries, which they ignore. The contract
// steps are handed to the deferred queue.
soap::DeferredTicket RunLoadSteps(void (*after_registration)()) {
  // The mapping tables now; the contract modules' registrations, in their
  // order, when the registries are first asked for (building the contracts
  // was a sixth of orbex-report's start, which never uses them).
  for (const LoadStep& step : LoadSteps())
    if (!RegistersContracts(step)) step.run(soap::InvRegistry(), soap::RemTypeRegistry());
  // The lambda captures only the function pointer. It walks LoadSteps() again, runs the contract
  // steps in array order into the registries it is given, and then calls after_registration only
  // if it is non-null.
  return soap::DeferRegistration(
      [after_registration](soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) {
        for (const LoadStep& step : LoadSteps())
          if (RegistersContracts(step)) step.run(inv, types);
        if (after_registration) after_registration();
      });
}

// Only the mapping-tables step has a non-null unload, so this calls services::json::Finalize. The
// contract registrations stay until UnregisterContracts is called.
void RunUnloadSteps() {
  for (const LoadStep& step : LoadSteps())
    if (step.unload) step.unload();
}

}  // namespace services::contracts
