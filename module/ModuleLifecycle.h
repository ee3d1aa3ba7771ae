// The module's life: start-up at load, the three exported routines' bodies,
// and the server-clock check that guards the modal report.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/db/date_time.h"

namespace orbex {

/// Runs once when the library loads: the contract load steps, the toolkit's
/// deferred unit start-up, the shared instances, the short date format.
void ModuleStartup();
/// LibExit: releases the shared instances in creation order, then ends the
/// toolkit's unit support. Harmless when called again.
void ModuleShutdown();
/// The unload part of the load steps (the bank-slip tables).
void ModuleUnload();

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
