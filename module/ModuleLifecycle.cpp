// Start-up, hand-over, report opening and release of the module.
#include "module/ModuleLifecycle.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/DataModule_Library.h"
#include "data/SessionRoutines.h"
#include "errors/U_Erro.h"
#include "module/ReportForm.h"
#include "module/SharedInstances.h"
#include "platform/db/format_settings.h"
#include "platform/soap/deferred_registration.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/units_loader.h"
#include "services/contracts/load_steps.h"
#include "suite_db/suite_database.h"

namespace orbex {

std::function<dbe::DateTime()> LocalClock = [] { return dbe::DateTime::Now(); };

namespace {

// Plain flags and values only: nothing here has a destructor that the exit
// handlers could run before the library's own unload does.
bool loaded = false;   // the load steps ran (once per load of the library)
bool started = false;  // the shared instances exist (start-up to LibExit)
soap::DeferredTicket contracts = 0;  // the contract registrations queued at load
void (*contracts_registered_hook)() = nullptr;

void ContractsRegistered() {
  if (contracts_registered_hook) contracts_registered_hook();
}

/// The error dialog as the application's exception handler. A type of its
/// own, so that the module can tell whether the handler is still its own.
struct ModuleExceptionHandler {
  void operator()(ui::Component* sender, const std::exception& error) const {
    if (F_Erro) {
      F_Erro->Translate(sender, error);
    } else {
      ui::ShowErrorBox(error.what());
    }
  }
};

/// What the module replaced in the host's process, given back on release.
struct HostState {
  std::function<void(ui::Component*, const std::exception&)> exception_handler;
  std::string short_date_format;
};
HostState* host_state = nullptr;  // set from DBSync (handler) or start-up (format) to release

HostState& SavedHostState() {
  if (!host_state) host_state = new HostState{nullptr, dbe::ModuleFormatSettings().short_date_format};
  return *host_state;
}

void InstallExceptionHandler() {
  auto& application = ui::Application::Instance();
  if (!application.OnException.target<ModuleExceptionHandler>()) {
    SavedHostState().exception_handler = std::move(application.OnException);
  }
  application.OnException = ModuleExceptionHandler{};
}

/// The host's handler and date format back, unless the host replaced them meanwhile.
void RestoreHostState() {
  if (!host_state) return;
  auto& application = ui::Application::Instance();
  if (application.OnException.target<ModuleExceptionHandler>()) {
    application.OnException = std::move(host_state->exception_handler);
  }
  dbe::ModuleFormatSettings().short_date_format = host_state->short_date_format;
  delete host_state;
  host_state = nullptr;
}

}  // namespace

bool ModuleStarted() { return started; }

void OnContractsRegistered(void (*hook)()) { contracts_registered_hook = hook; }

void ModuleStartup() {
  if (!loaded) {
    loaded = true;
    contracts = services::contracts::RunLoadSteps(&ContractsRegistered);
    // The module's own login needs the dialect driver whether or not the
    // host registered it; a second registration in the process does nothing.
    suitedb::Install();
  }
  if (started) return;
  started = true;
  ui::Application::Instance();
  ui::UnitsLoader::Instance().Initialize();
  CreateSharedInstances();
  SavedHostState();
  dbe::ModuleFormatSettings().short_date_format = "dd/mm/yyyy";
}

void ModuleShutdown() {
  // Errors while the forms go are the host's again.
  RestoreHostState();
  ReleaseApplicationForms();
  ReleaseSharedInstances();
  ui::UnitsLoader::Instance().Finalize();
  started = false;
}

void ModuleUnload() {
  // A host that unloads without LibExit still gets its handler back: the
  // module's is code that is about to go away.
  RestoreHostState();
  if (!loaded) return;
  loaded = false;
  services::contracts::RunUnloadSteps();
  // The run time's registries stay in the process; the contracts the module
  // registered go with it (unless nobody asked for the registries meanwhile,
  // and they were never registered).
  if (!soap::CancelDeferredRegistration(contracts))
    services::contracts::UnregisterContracts(soap::InvRegistry(), soap::RemTypeRegistry());
  contracts = 0;
}

void DBSync(std::uint32_t handle) {
  ModuleStartup();  // loaded again after LibExit while kept in memory
  // The error dialog's Translate becomes the application's exception handler;
  // the host's own comes back with LibExit.
  InstallExceptionHandler();
  DataModule_Library->AdoptHostConnection(handle);
}

bool ServerClockAgrees(dbe::DateTime server, dbe::DateTime local) {
  // Compared in whole milliseconds, so that exactly 3 hours is not lost to
  // the binary fractions of a day.
  const long long difference = std::llround((server.Days() - local.Days()) * 86400000.0);
  return std::llabs(difference) <= 3LL * 3600 * 1000;
}

void Ex_F_RFinanceiroVendasExportacao(bool modal) {
  ModuleStartup();  // loaded again after LibExit while kept in memory
  TF_Report* form = CreateReportForm();
  if (!modal) {
    form->Show();
    return;
  }
  struct Destroy {
    TF_Report* form;
    ~Destroy() { form->Free(); }
  } destroy{form};
  const dbe::DateTime server = DataHoraServidor();
  const dbe::DateTime local = LocalClock();
  if (!ServerClockAgrees(server, local)) {
    ui::MessageDlg(kClockWarning, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
    return;
  }
  form->ShowModal();
}

}  // namespace orbex
