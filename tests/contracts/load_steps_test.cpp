// The load order: fifteen steps, the mapping tables at position 13, and every
// contract module built and registered without an unresolved reference.
#include "services/contracts/load_steps.h"

#include <gtest/gtest.h>

#include "platform/soap/deferred_registration.h"
#include "services/json/UDeDadosParaJSON.h"

namespace {

using services::contracts::LoadSteps;

// Compares step names position by position. The message reports a 1-based position.
TEST(LoadSteps, FifteenStepsInTheModuleOrder) {
  const char* expected[] = {"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSCargas", "WSNFe",
                            "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS",
                            "ApisulLogProd", "WS_PamCard", "UDeDadosParaJSON", "U_AverbacaoSeguroATM",
                            "ApisulLog"};
  ASSERT_EQ(LoadSteps().size(), 15u);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(LoadSteps()[i].name, expected[i]) << "position " << i + 1;
}

// An unload part is present exactly for the UDeDadosParaJSON step and absent for each other step.
TEST(LoadSteps, OnlyTheMappingTablesHaveAnUnloadPart) {
  for (const auto& step : LoadSteps()) EXPECT_EQ(step.unload != nullptr, step.name == "UDeDadosParaJSON") << step.name;
}

// Fifteen steps give sixteen interfaces, because the first step registers three and ISMP appears
// twice, at entries 12 and 15. The CamposBoleto table is non-null after the run, and
// RunUnloadSteps sets it back to null.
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

// The second run leaves both counts unchanged, so repeated registration adds nothing. The final
// unload returns the tables to null for later tests.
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

// Counts calls of the hook given to RunLoadSteps. It is never reset, and the last test expects it
// to start at 0.
int registered_hook_calls = 0;
void CountRegisteredHook() { ++registered_hook_calls; }

// Interface names in registry order, so the comparison also checks order.
std::vector<std::string> InterfaceNames(const soap::TInvokableClassRegistry& inv) {
  std::vector<std::string> names;
  for (const auto& e : inv.Entries()) names.push_back(e.type->Name());
  return names;
}

// Internal type names in registry order.
std::vector<std::string> TypeNames(const soap::TRemotableTypeRegistry& types) {
  std::vector<std::string> names;
  for (const auto& e : types.Entries()) names.push_back(e.internal_name);
  return names;
}

// The module's load builds the tables at once and leaves the contracts to
// the first look at the process's registries, which then hold exactly what
// running the steps at the load would have put there; a load undone before
// anyone looked registers nothing.
TEST(LoadSteps, TheContractsAreRegisteredWhenTheRegistriesAreFirstAskedFor) {
  // Reference registries are filled by running the steps directly, and then only the tables are
  // released.
  soap::TInvokableClassRegistry eager_inv;
  soap::TRemotableTypeRegistry eager_types;
  for (const auto& step : LoadSteps()) step.run(eager_inv, eager_types);
  services::contracts::RunUnloadSteps();

  // RunLoadSteps builds the tables at once and queues one deferred registration without calling
  // the hook. The first InvRegistry() call drains the queue and calls the hook once. After that,
  // the process registries match the reference in content and order.
  const size_t queued = soap::DeferredRegistrationCount();
  const soap::DeferredTicket ticket = services::contracts::RunLoadSteps(&CountRegisteredHook);
  EXPECT_NE(services::json::CamposBoleto, nullptr);
  EXPECT_EQ(soap::DeferredRegistrationCount(), queued + 1);
  EXPECT_EQ(registered_hook_calls, 0);

  soap::TInvokableClassRegistry& inv = soap::InvRegistry();
  EXPECT_EQ(soap::DeferredRegistrationCount(), 0u);
  EXPECT_EQ(registered_hook_calls, 1);
  EXPECT_EQ(InterfaceNames(inv), InterfaceNames(eager_inv));
  EXPECT_EQ(TypeNames(soap::RemTypeRegistry()), TypeNames(eager_types));
  // The ticket has been used, so cancelling it returns false. Unregistering and unloading leave
  // the process registry empty.
  EXPECT_FALSE(soap::CancelDeferredRegistration(ticket));  // it ran
  services::contracts::UnregisterContracts(inv, soap::RemTypeRegistry());
  services::contracts::RunUnloadSteps();
  ASSERT_EQ(soap::InvRegistry().Count(), 0u);

  // A load cancelled before any registry access registers nothing. The cancel returns true, both
  // registries stay empty, and the hook count stays at 1.
  const soap::DeferredTicket unloaded_early = services::contracts::RunLoadSteps(&CountRegisteredHook);
  EXPECT_TRUE(soap::CancelDeferredRegistration(unloaded_early));
  services::contracts::RunUnloadSteps();
  EXPECT_EQ(soap::InvRegistry().Count(), 0u);
  EXPECT_EQ(soap::RemTypeRegistry().Count(), 0u);
  EXPECT_EQ(registered_hook_calls, 1);
}

}  // namespace
