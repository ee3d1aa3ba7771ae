// Fixture of the module's tests.
#include "tests/module/module_fixture.h"

#include <cstdlib>

#include "suite_db/demo/demo_generator.h"
#include "suite_db/suite_database.h"

namespace moduletest {

// Both statics are built on the first call only, so every test in the program shares one generated
// database. The folder is constructed first, so it is destroyed last and outlives the files inside
// it.
const SuiteFiles& SuiteFiles::Get() {
  static testsupport::TempDir folder;
  static const SuiteFiles files = [] {
    SuiteFiles f;
    f.database = folder.File("suite.db");
    f.settings = folder.File("suite.conf");
    suitedb::demo::DemoOptions options;
    options.out = f.database;
    options.invoices = 40;
    options.seed = 3;
    options.settings = f.settings;
    suitedb::demo::GenerateDemoDatabase(options);
    // The variable is set before Install, overwriting any inherited value, so that whatever reads
    // ORBEX_SETTINGS from then on finds the generated settings file.
    setenv("ORBEX_SETTINGS", f.settings.c_str(), 1);
    suitedb::Install();
    return f;
  }();
  return files;
}

HostConnection::HostConnection() {
  // Get runs first so that the database file exists before it is opened.
  const auto& files = SuiteFiles::Get();
  handle_ = suitedb::OpenSuiteDatabase({"SERVER NAME=" + files.database, "USER NAME=ORBEX_DEMO"});
  // The query methods below find this component through the name "Host_Base".
  database_.SetDatabaseName("Host_Base");
  database_.SetHandle(handle_);
}

HostConnection::~HostConnection() {
  // The component lets go of the handle before the engine closes the connection behind it.
  database_.ReleaseHandle();
  dbe::Engine::Instance().CloseConnection(handle_);
}

dbe::Connection& HostConnection::Connection() { return database_.GetConnection(); }

void HostConnection::AddSessionRow(const std::string& name, const std::string& value, double position) {
  dbe::Query q;
  q.SetDatabaseName("Host_Base");
  q.SQL().Add("insert into orbex.orbex_session (name, c_value, n_value) values (:n, :v, :p)");
  q.ParamByName("n").SetAsString(name);
  q.ParamByName("v").SetAsString(value);
  q.ParamByName("p").SetAsFloat(position);
  q.ExecSQL();
}

void HostConnection::Exec(const std::string& oracle_sql) {
  dbe::Query q;
  q.SetDatabaseName("Host_Base");
  q.SQL().SetText(oracle_sql);
  q.ExecSQL();
}

dbe::Value HostConnection::Scalar(const std::string& oracle_sql) {
  dbe::Query q;
  q.SetDatabaseName("Host_Base");
  q.SQL().SetText(oracle_sql);
  q.Open();
  // An empty result yields a default Value, which is the Null the header describes.
  return q.IsEmpty() ? dbe::Value() : q.Fields(0).AsVariant();
}

}  // namespace moduletest
