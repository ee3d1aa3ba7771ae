// The three routines the module exports with C linkage, and the start-up and
// unload that run when the host loads and unloads the library.
#include <cstdint>

#include "module/ModuleLifecycle.h"
#include "module/ReportForm.h"

extern "C" {

/// Second argument: the host's database handle; the others are not read.
__attribute__((visibility("default"))) void DBSync(std::uint32_t, std::uint32_t handle, std::uint32_t) {
  orbex::DBSync(handle);
}

/// Second argument: the modal flag (0 false, anything else true); the first is not read.
__attribute__((visibility("default"))) void Ex_F_RFinanceiroVendasExportacao(std::uint32_t, std::uint8_t modal) {
  orbex::Ex_F_RFinanceiroVendasExportacao(modal != 0);
}

__attribute__((visibility("default"))) void LibExit() { orbex::ModuleShutdown(); }

}  // extern "C"

namespace {

/// Runs ModuleUnload when the library goes, whether at dlclose or at exit.
/// Made at the end of the load, it is destroyed before every static that the
/// load made (the contract modules, the registries it filled), in both
/// cases; a destructor function of the library would run after them at exit
/// and before them at dlclose.
struct Unloader {
  ~Unloader() { orbex::ModuleUnload(); }
};

/// The contract modules are built after the load, when the registries are
/// first asked for: an unloader made right after them goes before them too
/// (the first of the two to run unloads; the other finds nothing to do).
void ContractsRegistered() { static Unloader unloader_after_contracts; }

__attribute__((constructor)) void LoadModule() {
  orbex::OnContractsRegistered(&ContractsRegistered);
  orbex::ModuleStartup();
  static Unloader unloader;
}

}  // namespace
