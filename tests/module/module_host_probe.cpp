// A host of the module for the lifecycle tests, run by them as a child
// process: what it does to the module is chosen on the command line, what
// it sees is printed one observation a line, and a crash (at exit too) is
// the child's exit status. It loads the module as orbex-host does, through
// host::ModuleLibrary, and writes the hand-over rows the same way.
//
//   module_host_probe MODULE DATABASE SCENARIO [--keep-in-memory] [--cycles N]
//
// Scenarios:
//   cycles          N times: load, hand-over, DBSync, a non-modal and a modal
//                   report, LibExit, unload; then an error of the host's own
//   host-data-base  the host holds a component "Data_Base" of its own (its
//                   server clock a day away) before the module loads
//   own-login       registers nothing, no DBSync: the module logs in by itself
//   errors          an error escaping the module's form after DBSync, and an
//                   error of the host after LibExit
//   localiser       the localisation file beside this executable, while the
//                   module is loaded and after
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/ModuleLibrary.h"
#include "host/SessionHandOver.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/lang/localizer.h"
#include "platform/soap/inv_registry.h"
#include "platform/soap/type_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "suite_db/session_state.h"
#include "suite_db/suite_database.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

/// The host's own exception handler; a type of its own, so the probe can
/// tell that it is the one installed.
struct HostHandler {
  void operator()(ui::Component*, const std::exception& e) const { Say("host handler: " + std::string(e.what())); }
};

bool HostHandlerInstalled() { return ui::Application::Instance().OnException.target<HostHandler>() != nullptr; }

/// A failure escaping an event handler of the host's own.
void HostError(const std::string& text) {
  const std::function<void()> handler = [text] { throw std::runtime_error(text); };
  ui::Dispatch(nullptr, handler);
}

/// Every message box answered OK and told.
class TellingDialogs : public ui::DialogService {
 public:
  int Message(const ui::MessageRequest& request) override {
    Say("message: " + request.text);
    return ui::mrOk;
  }
  std::optional<std::string> SaveFile(const ui::SaveFileRequest&) override { return std::nullopt; }
  bool Print(ui::PrintSetup&) override { return false; }
  void SetClipboardText(const std::string&) override {}
  std::string ClipboardText() override { return {}; }
  bool OpenInSpreadsheet(const std::string&) override { return false; }
};

/// The host's connection, as orbex-host opens it.
class HostConnection {
 public:
  HostConnection(const std::string& database, const std::string& name) {
    handle_ = suitedb::OpenSuiteDatabase({"SERVER NAME=" + database, "USER NAME=ORBEX_DEMO"});
    component_.SetDatabaseName(name);
    component_.SetHandle(handle_);
  }
  ~HostConnection() {
    component_.ReleaseHandle();
    dbe::Engine::Instance().CloseConnection(handle_);
  }
  dbe::DatabaseHandle Handle() const { return handle_; }
  dbe::Database& Component() { return component_; }
  void HandOver() {
    host::SetCurrentCompany(component_, 1);
    host::WriteHandOver(component_,
                        host::HandOverParameters({"SERVER NAME=host", "USER NAME=ORBEX_DEMO"}, 1, 1));
  }
  /// The host's component still answers.
  bool Answers() {
    dbe::Query q;
    q.SetDatabaseName(component_.DatabaseName());
    q.SQL().Add("select count(*) N from orbex.orbex_session");
    q.Open();
    return !q.IsEmpty();
  }

 private:
  dbe::DatabaseHandle handle_ = 0;
  dbe::Database component_;
};

struct Probe {
  std::string module, database;
  bool keep_in_memory = false;
  int cycles = 1;
  /// Run inside every modal form of the module: told, then closed.
  std::function<void(ui::Form&)> in_modal;
  size_t types_first_cycle = 0;

  Probe() {
    ui::Application::Instance().OnModalStart = [this](ui::Form& form) {
      Say("modal: " + form.Name());
      if (in_modal) in_modal(form);
      form.SetModalResult(ui::mrCancel);
    };
  }

  /// A database component "Data_Base" left in the process after release.
  static bool ModuleComponentLeft() {
    return dbe::Engine::Instance().DefaultSession().FindDatabase("Data_Base") != nullptr;
  }

  void Cycle(int n, HostConnection& host, bool host_has_data_base = false) {
    const std::string cycle = "cycle " + std::to_string(n) + ": ";
    {
      host::ModuleLibrary library(module, keep_in_memory);
      host.HandOver();
      library.DBSync(host.Handle());
      Say(cycle + (HostHandlerInstalled() ? "host handler still installed" : "module handler installed"));
      // Each load registers the contracts once, however often the module was loaded before.
      const size_t types = soap::RemTypeRegistry().Count();
      if (n == 1) types_first_cycle = types;
      Say(cycle + std::to_string(soap::InvRegistry().Count()) + " interfaces registered, " +
          (types == types_first_cycle ? "types as in cycle 1" : "types grew"));
      library.OpenReport(false);
      ui::Application::Instance().ProcessMessages();
      library.OpenReport(true);
      library.LibExit();
      Say(cycle + (HostHandlerInstalled() ? "host handler back" : "host handler lost"));
    }  // unloads
    ui::Application::Instance().ProcessMessages();
    Say(cycle + (host.Answers() ? "host connection answers" : "host connection lost"));
    if (!host_has_data_base && ModuleComponentLeft()) Say(cycle + "a Data_Base component was left behind");
  }

  int Cycles() {
    suitedb::Install();
    HostConnection host(database, "Host_Base");
    for (int n = 1; n <= cycles; ++n) Cycle(n, host);
    HostError("an error of the host");
    return 0;
  }

  int HostDataBase() {
    suitedb::Install();
    HostConnection host(database, "Host_Base");
    // The host's own "Data_Base", on a connection whose server clock is a day
    // away: were the module to take it, the report would be refused.
    const dbe::DatabaseHandle other = suitedb::OpenSuiteDatabase(
        {"SERVER NAME=" + database, "USER NAME=ORBEX_DEMO", "SERVER CLOCK OFFSET=86400"});
    {
      dbe::Database host_data_base;
      host_data_base.SetDatabaseName("Data_Base");
      host_data_base.SetHandle(other);
      Cycle(1, host, true);
      Say(std::string("host Data_Base: ") + (host_data_base.Handle() == other ? "still the host's" : "changed"));
      host_data_base.ReleaseHandle();
    }
    dbe::Engine::Instance().CloseConnection(other);
    if (ModuleComponentLeft()) Say("a Data_Base component was left behind");
    return 0;
  }

  int OwnLogin() {
    in_modal = [](ui::Form& form) {
      if (form.Name() != "F_RFinanceiroVendasExportacao") return;
      // The module's own connection, as its after-connect statements left it.
      dbe::Database* own = dbe::Engine::Instance().DefaultSession().FindDatabase("Data_Base");
      if (!own || own->HoldsAdoptedHandle()) return Say("no own login");
      const auto& state = suitedb::SessionState::Of(own->GetConnection());
      std::string roles;
      for (const auto& role : state.enabled_roles) roles += role + " ";
      Say("own login: user " + state.user + ", roles " + roles + "nls " + (state.nls_set ? "set" : "not set") +
          ", company " + (state.current_company ? std::to_string(*state.current_company) : "none"));
    };
    host::ModuleLibrary library(module, keep_in_memory);
    try {
      library.OpenReport(true);
    } catch (const std::exception& e) {
      Say("the host caught: " + std::string(e.what()));
    }
    library.LibExit();
    return 0;
  }

  int Errors() {
    suitedb::Install();
    HostConnection host(database, "Host_Base");
    in_modal = [](ui::Form& form) {
      if (form.Name() != "F_RFinanceiroVendasExportacao") return;
      // A failure escaping a handler of the report form.
      const std::function<void()> handler = [] { throw std::runtime_error("ORA-00001: unique constraint violated"); };
      ui::Dispatch(&form, handler);
    };
    {
      host::ModuleLibrary library(module, keep_in_memory);
      host.HandOver();
      library.DBSync(host.Handle());
      library.OpenReport(true);
      library.LibExit();
      HostError("an error of the host after LibExit");
    }
    return 0;
  }

  int Localiser() {
    auto tell = [](const std::string& when) {
      const auto& localizer = lang::Localizer::Global();
      Say(when + ": localiser " + (localizer.Active() ? "active" : "inactive") + ", probe.key=" +
          localizer.Translate("probe.key", "(built-in)"));
    };
    tell("before");
    host::ModuleLibrary library(module, keep_in_memory);
    tell("loaded");
    library.LibExit();
    tell("after LibExit");
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: module_host_probe MODULE DATABASE SCENARIO [--keep-in-memory] [--cycles N]\n");
    return 2;
  }
  ui::Application::Instance();
  ui::Application::Instance().OnException = HostHandler{};
  TellingDialogs dialogs;
  ui::SetDialogs(&dialogs);
  Probe probe;
  probe.module = argv[1];
  probe.database = argv[2];
  const std::string scenario = argv[3];
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--keep-in-memory") probe.keep_in_memory = true;
    else if (arg == "--cycles" && i + 1 < argc) probe.cycles = std::atoi(argv[++i]);
  }
  int status = 2;
  try {
    if (scenario == "cycles") status = probe.Cycles();
    else if (scenario == "host-data-base") status = probe.HostDataBase();
    else if (scenario == "own-login") status = probe.OwnLogin();
    else if (scenario == "errors") status = probe.Errors();
    else if (scenario == "localiser") status = probe.Localiser();
    else std::fprintf(stderr, "unknown scenario '%s'\n", scenario.c_str());
  } catch (const std::exception& e) {
    Say("failed: " + std::string(e.what()));
    status = 1;
  }
  ui::SetDialogs(nullptr);
  Say("end");
  return status;  // the process ends as a host's does; a crash at exit shows in its status
}
