// The error tests' fixture: demo database, connection, dialog and trace.
#include "tests/errors/errors_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "suite_db/demo/demo_generator.h"
#include "suite_db/suite_database.h"
#include "tests/support/temp_dir.h"

namespace errorstest {
namespace {

// Function-local statics build the demo database once per test program, on first use. folder is
// declared first so it exists when path's initializer writes into it. The fixed seed 7 and 20
// invoices give every run the same data.
const std::string& DemoDatabase() {
  static testsupport::TempDir folder;
  static const std::string path = [] {
    suitedb::demo::DemoOptions options;
    options.out = folder.File("suite.db");
    options.settings = folder.File("suite.conf");
    options.invoices = 20;
    options.seed = 7;
    suitedb::demo::GenerateDemoDatabase(options);
    suitedb::Install();
    return options.out.string();
  }();
  return path;
}

}  // namespace

void ErroTest::SetUp() {
  // Each test opens its own connection to the shared file, and Data_Base adopts that handle.
  handle = suitedb::OpenSuiteDatabase({"SERVER NAME=" + DemoDatabase(), "USER NAME=ORBEX_DEMO"});
  Data_Base.SetDatabaseName("Data_Base");
  Data_Base.SetHandle(handle);
  // Each statement's lines are joined with "\n", so tests compare whole statements, such as
  // kGrava, as single strings.
  dbe::Engine::Instance().SetStatementTrace(
      [this](const std::string&, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
        statements.push_back(text);
      });
  orbex::F_Erro = ui::Create<orbex::TF_Erro>(nullptr);
  // As DBSync installs it.
  ui::Application::Instance().OnException = [](ui::Component* sender, const std::exception& e) {
    orbex::F_Erro->Translate(sender, e);
  };
}

void ErroTest::TearDown() {
  // The exception hook is detached and pending releases are flushed before F_Erro is freed. The
  // global is cleared before Free. The handle is released from Data_Base before closing, and it is
  // closed only if a test has not closed it already.
  ui::Application::Instance().OnException = nullptr;
  ui::Application::Instance().FlushReleases();
  orbex::TF_Erro* dialog = orbex::F_Erro;
  orbex::F_Erro = nullptr;
  dialog->Free();
  dbe::Engine::Instance().SetStatementTrace(nullptr);
  EXPECT_EQ(ui::test::PendingModalActions(), 0) << "a modal form expected by the test never opened";
  Data_Base.ReleaseHandle();
  if (dbe::Engine::Instance().IsOpen(handle)) dbe::Engine::Instance().CloseConnection(handle);
}

void ErroTest::Exec(const std::string& sql) {
  dbe::Query q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(sql);
  q.ExecSQL();
}

dbe::Value ErroTest::Scalar(const std::string& sql) {
  dbe::Query q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(sql);
  q.Open();
  // An empty result gives a null Value instead of raising.
  return q.IsEmpty() ? dbe::Value() : q.Fields(0).AsVariant();
}

// A null sender dispatches action like a form's handler, so its exception reaches the
// application's OnException.
void ErroTest::FailInHandler(const std::function<void()>& action) { ui::Dispatch(nullptr, action); }

void ErroTest::ContabilizaNota(double sequencial) {
  dbe::Query q;
  q.SetDatabaseName("Data_Base");
  q.SQL().Add("BEGIN ORBEX_FIS.PKG_CONTABILIZACAO.CONTABILIZA_NOTA_SAIDA(:n); END;");
  q.ParamByName("n").SetAsFloat(sequencial);
  q.ExecSQL();
}

void ErroTest::SetEmpresa(double codigo) {
  dbe::Query q;
  q.SetDatabaseName("Data_Base");
  q.SQL().Add("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:n); END;");
  q.ParamByName("n").SetAsFloat(codigo);
  q.ExecSQL();
}

std::string ErroTest::OutputDir() {
  // Falls back to the current folder when ORBEX_BINARY_DIR is unset; the folder is created if
  // missing.
  const char* binary = std::getenv("ORBEX_BINARY_DIR");
  const std::filesystem::path dir =
      std::filesystem::path(binary ? binary : ".") / "tests" / "errors" / "rendered";
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace errorstest
