// The module's fifteen load steps in their fixed order: the contract modules
// register with the SOAP run time, and at position 13 the bank-slip mapping
// tables are built. The module frame runs them before creating its shared
// instances (the registrations wait until the registries are asked for),
// and RunUnloadSteps when the library unloads.
#pragma once

#include <array>
#include <string_view>

#include "platform/soap/deferred_registration.h"
#include "platform/soap/inv_registry.h"
#include "platform/soap/type_registry.h"

namespace services::contracts {

struct LoadStep {
  std::string_view name;  // the module's name
  /// Registers into the given registries (the mapping tables ignore them).
  void (*run)(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types);
  /// What the module does at unload; nullptr when nothing (contracts stay registered).
  void (*unload)();
};

/// The fifteen steps, in load order.
const std::array<LoadStep, 15>& LoadSteps();

/// Runs the steps in order: the mapping tables are built now, and the
/// contract modules' registrations are queued (soap::DeferRegistration) to
/// run, in their order, when soap::InvRegistry() or soap::RemTypeRegistry()
/// is first asked for; `after_registration` (when given) runs after them.
/// Returns the queue's ticket for them.
soap::DeferredTicket RunLoadSteps(void (*after_registration)() = nullptr);
/// Runs the unload parts of the steps (frees the bank-slip tables).
void RunUnloadSteps();

/// Takes the contract modules' interfaces and types out of the registries
/// again. Release leaves them registered; this is for the library itself
/// going away, whose contract modules go with it while the run time's
/// registries stay in the process (so that loading the library again
/// registers each contract once).
void UnregisterContracts(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types);

}  // namespace services::contracts
