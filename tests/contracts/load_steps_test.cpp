// The load order: fifteen steps, the mapping tables at position 13, and every
// contract module built and registered without an unresolved reference.
#include "services/contracts/load_steps.h"

#include <gtest/gtest.h>

#include "services/json/UDeDadosParaJSON.h"

namespace {

using services::contracts::LoadSteps;

TEST(LoadSteps, FifteenStepsInTheModuleOrder) {
  const char* expected[] = {"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSCargas", "WSNFe",
                            "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS",
                            "ApisulLogProd", "WS_PamCard", "UDeDadosParaJSON", "U_AverbacaoSeguroATM",
                            "ApisulLog"};
  ASSERT_EQ(LoadSteps().size(), 15u);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(LoadSteps()[i].name, expected[i]) << "position " << i + 1;
}

TEST(LoadSteps, OnlyTheMappingTablesHaveAnUnloadPart) {
  for (const auto& step : LoadSteps()) EXPECT_EQ(step.unload != nullptr, step.name == "UDeDadosParaJSON") << step.name;
}

TEST(LoadSteps, RunningAllStepsFillsTheRegistriesInOrderAndBuildsTheTables) {
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  for (const auto& step : LoadSteps()) step.run(inv, types);
  ASSERT_EQ(inv.Count(), 16u);
  const char* order[] = {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                         "LeitorCarnesWS", "ISDMCep", "ICargas", "INFe", "ICTe", "IMDFe",
                         "InvoiceCareServicesSoap", "ISDM", "VisiLog_Rotas_PRO_WSSoap", "ISMP", "WSTransacional",
                         "ATMWebSvrPortType", "ISMP"};
  auto entries = inv.Entries();
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(entries[i].type->Name(), order[i]) << "entry " << i;
  ASSERT_NE(services::json::CamposBoleto, nullptr);
  services::contracts::RunUnloadSteps();
  EXPECT_EQ(services::json::CamposBoleto, nullptr);
}

TEST(LoadSteps, RunningTheStepsTwiceAddsNothing) {
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  for (const auto& step : LoadSteps()) step.run(inv, types);
  size_t interfaces = inv.Count(), type_entries = types.Count();
  for (const auto& step : LoadSteps()) step.run(inv, types);
  EXPECT_EQ(inv.Count(), interfaces);
  EXPECT_EQ(types.Count(), type_entries);
  services::contracts::RunUnloadSteps();
}

}  // namespace
