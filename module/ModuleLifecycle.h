// The module's life: start-up at load, the three exported routines' bodies,
// and the server-clock check that guards the modal report.
//
// A host may run the whole protocol (load, DBSync, reports, LibExit,
// unload) again and again in one process. A library kept in memory after
// unloading (RTLD_NODELETE) runs no start-up when it is loaded again, so the
// first DBSync or report after LibExit starts the module anew.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/db/date_time.h"

namespace orbex {

/// Runs when the library loads: the load steps (service contracts, queued
/// until the registries are asked for; the bank-slip tables) and what the module's database needs registered (the
/// Oracle-dialect driver and the suite's routines), once per load; then the
/// start-up: the toolkit's deferred unit start-up, the shared instances, the
/// short date format. Calling it again while started does nothing.
void ModuleStartup();
/// LibExit: gives the host back its exception handler and date format,
/// destroys the report forms still open (they use the shared instances),
/// releases the shared instances in creation order, then ends the toolkit's
/// unit support. Harmless when called again.
void ModuleShutdown();
/// When the library unloads: what LibExit leaves (the host's exception
/// handler when LibExit was never called) and the unload part of the load steps.
void ModuleUnload();
/// `hook` runs each time the contract modules have been built and
/// registered, which is when the registries are first asked for after a
/// load, not at the load itself. The library sets it to make an unloader
/// then, so that the unload still comes before the contract modules go.
void OnContractsRegistered(void (*hook)());
/// True between start-up and LibExit.
bool ModuleStarted();

/// DBSync: installs the exception handler and takes over the host's connection.
void DBSync(std::uint32_t handle);
/// Opens a new report form: modally after the clock check, or non-modally.
void Ex_F_RFinanceiroVendasExportacao(bool modal);

/// The workstation's clock; tests replace it to put the server at a known distance.
extern std::function<dbe::DateTime()> LocalClock;
/// True when the server's clock is at most 3 hours away from the local one.
bool ServerClockAgrees(dbe::DateTime server, dbe::DateTime local);

/// The warning shown when the server clock is too far away.
inline constexpr const char* kClockWarning = "Data/hora do servidor é muito diferente do computador local.";

}  // namespace orbex
