// orbex-host: opens the suite database as the suite's login would, hands the
// connection to the report module, and offers the report in a small window.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "host/ModuleLibrary.h"
#include "host/SessionHandOver.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "orbex-host: %s\n", message.c_str());
  // Where the window system is up, the user sees it too.
  ui::MessageDlg(message, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(host::HostUsage().c_str(), stdout);
      return 0;
    }
  }
  ui::Application& application = ui::Application::Instance();
  host::HostOptions options;
  try {
    options = host::ParseHostOptions(args);
  } catch (const std::exception& e) {
    std::fputs(host::HostUsage().c_str(), stderr);
    return Fail(e.what());
  }
  for (const auto& warning : options.warnings) std::fprintf(stderr, "orbex-host: %s\n", warning.c_str());

  // The host's own connection, in the engine's default session.
  suitedb::Install();
  dbe::ParameterList params{"SERVER NAME=" + options.database, "USER NAME=" + options.user};
  if (!options.password.empty()) params.Add("PASSWORD=" + options.password);
  dbe::DatabaseHandle handle = 0;
  dbe::Database host_database;
  try {
    handle = suitedb::OpenSuiteDatabase(params);
    suitedb::EnableApplicationRole(handle, options.role_password);
    host_database.SetDatabaseName("Host_Base");
    host_database.SetHandle(handle);
    host::SetCurrentCompany(host_database, options.company > 0 ? options.company : 1);
    host::WriteHandOver(host_database, host::HandOverParameters(params, options.language, options.company));
  } catch (const std::exception& e) {
    return Fail("cannot open the suite database " + options.database + ": " + e.what());
  }

  {
    std::unique_ptr<host::ModuleLibrary> module;
    try {
      // Kept mapped after unloading, as the suite's hosts keep their modules.
      module = std::make_unique<host::ModuleLibrary>(options.module_path, true);
      module->DBSync(handle);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
    ui::Owned<host::HostWindow> window(ui::Create<host::HostWindow>(nullptr));
    window->OpenReport = [&] {
      try {
        module->OpenReport(options.modal);
      } catch (const std::exception& e) {
        // The module lets errors of its clock check reach the host.
        ui::MessageDlg(e.what(), ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
      }
    };
    // Not modal: the report's non-modal forms take input beside it.
    application.Run(*window);
    window.reset();
    module->LibExit();
  }  // unloads the module
  application.ProcessMessages();
  host_database.ReleaseHandle();
  dbe::Engine::Instance().CloseConnection(handle);
  return 0;
}
