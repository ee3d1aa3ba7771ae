// Start-up, hand-over, report opening and release of the module.
#include "module/ModuleLifecycle.h"

#include <cmath>

#include "data/DataModule_Library.h"
#include "data/SessionRoutines.h"
#include "errors/U_Erro.h"
#include "module/ReportForm.h"
#include "module/SharedInstances.h"
#include "platform/db/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/units_loader.h"
#include "services/contracts/load_steps.h"

namespace orbex {

std::function<dbe::DateTime()> LocalClock = [] { return dbe::DateTime::Now(); };

namespace {
bool started = false;
}

void ModuleStartup() {
  if (started) return;
  started = true;
  services::contracts::RunLoadSteps();
  ui::Application::Instance();
  ui::UnitsLoader::Instance().Initialize();
  CreateSharedInstances();
  dbe::ModuleFormatSettings().short_date_format = "dd/mm/yyyy";
}

void ModuleShutdown() {
  ReleaseSharedInstances();
  ui::UnitsLoader::Instance().Finalize();
}

void ModuleUnload() {
  if (!started) return;
  started = false;
  services::contracts::RunUnloadSteps();
}

void DBSync(std::uint32_t handle) {
  ui::Application::Instance();
  // The error dialog's Translate becomes the application's exception handler,
  // replacing whatever was installed before; after LibExit the dialog is gone
  // and errors fall back to the plain error box.
  ui::Application::Instance().OnException = [](ui::Component* sender, const std::exception& e) {
    if (!F_Erro) throw;
    F_Erro->Translate(sender, e);
  };
  if (!DataModule_Library) throw std::runtime_error("the module has been released (LibExit)");
  DataModule_Library->AdoptHostConnection(handle);
}

bool ServerClockAgrees(dbe::DateTime server, dbe::DateTime local) {
  // Compared in whole milliseconds, so that exactly 3 hours is not lost to
  // the binary fractions of a day.
  const long long difference = std::llround((server.Days() - local.Days()) * 86400000.0);
  return std::llabs(difference) <= 3LL * 3600 * 1000;
}

void Ex_F_RFinanceiroVendasExportacao(bool modal) {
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
