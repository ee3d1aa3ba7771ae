// The load order of the module's start-up steps.
#include "services/contracts/load_steps.h"

#include "services/contracts/contract_modules.h"
#include "services/json/UDeDadosParaJSON.h"

namespace services::contracts {
namespace {

void BuildMappingTables(soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&) {
  services::json::Initialize();
}

}  // namespace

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

void RunLoadSteps() {
  for (const LoadStep& step : LoadSteps()) step.run(soap::InvRegistry(), soap::RemTypeRegistry());
}

void RunUnloadSteps() {
  for (const LoadStep& step : LoadSteps())
    if (step.unload) step.unload();
}

}  // namespace services::contracts
