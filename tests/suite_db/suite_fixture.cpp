// The suite database fixtures.
#include "tests/suite_db/suite_fixture.h"
#include "platform/db/postgres/connection_params.h"

#include <unistd.h>

#include <atomic>
#include <mutex>

#include "suite_db/demo/demo_generator.h"
#include "tests/support/pg_cluster.h"

namespace testsupport {

namespace {
SuiteEngine default_engine = SuiteEngine::Sqlite;
}  // namespace

const char* SuiteEngineName(SuiteEngine engine) { return engine == SuiteEngine::Sqlite ? "Sqlite" : "Postgres"; }
SuiteEngine DefaultSuiteEngine() { return default_engine; }
void SetDefaultSuiteEngine(SuiteEngine engine) { default_engine = engine; }

const GeneratedPostgresSuite& GeneratedPostgresSuite::Get() {
  static TempDir dir;
  static GeneratedPostgresSuite suite = [] {
    const GeneratedSuite& file = GeneratedSuite::Get();
    GeneratedPostgresSuite s;
    const std::string url = SharedPostgresUrl();
    s.admin_server = dbe::postgres::ServerNameWithDatabase(url, "orbex_suite_test_" + std::to_string(getpid()));
    // The file's settings, so both databases have the same role password; the
    // login users' password is the one all loads on the shared cluster give them.
    s.settings_file = dir.File("suite_db_pg.conf");
    suitedb::Settings settings = file.settings;
    settings.password = SharedLoginPassword();
    suitedb::WriteSettings(s.settings_file, settings);
    suitedb::demo::DemoOptions options;
    options.out = s.admin_server;
    options.invoices = GeneratedSuite::kInvoices;
    options.seed = 7;
    options.settings = s.settings_file;
    suitedb::demo::GenerateDemoDatabase(options);
    s.settings = suitedb::LoadSettings(s.settings_file);
    return s;
  }();
  return suite;
}

void InstallSuiteDatabase() {
  suitedb::Install();
}

const GeneratedSuite& GeneratedSuite::Get() {
  static TempDir dir;
  static GeneratedSuite suite = [] {
    InstallSuiteDatabase();
    GeneratedSuite s;
    s.file = dir.File("suite.db");
    s.settings_file = dir.File("suite_db.conf");
    suitedb::demo::DemoOptions options;
    options.out = s.file;
    options.invoices = kInvoices;
    options.seed = 7;
    options.settings = s.settings_file;
    suitedb::demo::GenerateDemoDatabase(options);
    s.settings = suitedb::LoadSettings(s.settings_file);
    return s;
  }();
  return suite;
}

SuiteSession::SuiteSession(const std::string& user, const std::filesystem::path& file, SuiteEngine engine,
                           bool with_role)
    : engine_(engine) {
  const GeneratedSuite& suite = GeneratedSuite::Get();
  const std::string file_name = (file.empty() ? suite.file : file).string();
  // A session of its own, so that several connections can each have their "Data_Base".
  static std::atomic<int> sessions = 0;
  session_ = &dbe::Engine::Instance().CreateSession("suitedb test " + std::to_string(++sessions));
  if (engine == SuiteEngine::Postgres) {
    const GeneratedPostgresSuite& server = GeneratedPostgresSuite::Get();
    handle_ = suitedb::OpenSuiteDatabase({"SERVER NAME=" + server.settings.server_name, "USER NAME=" + user,
                                          "PASSWORD=" + server.settings.password},
                                         session_);
    if (with_role) suitedb::EnableApplicationRole(handle_, server.settings.role_password, session_);
    file_twin_ = suitedb::OpenSuiteDatabase({"SERVER NAME=" + file_name, "USER NAME=" + user}, session_);
  } else {
    handle_ = suitedb::OpenSuiteDatabase({"SERVER NAME=" + file_name, "USER NAME=" + user}, session_);
  }
  database_ = std::make_unique<dbe::Database>(session_);
  database_->SetDatabaseName("Data_Base");
  database_->SetHandle(handle_);
}

SuiteSession::~SuiteSession() {
  database_.reset();
  dbe::Engine::Instance().CloseConnection(handle_);
  if (file_twin_) dbe::Engine::Instance().CloseConnection(file_twin_);
}

dbe::Connection& SuiteSession::Connection() {
  return database_->GetConnection();
}

suitedb::Target SuiteSession::Target() {
  return suitedb::TargetOf(handle_, session_);
}

namespace {
void Bind(dbe::Query& q, const std::vector<std::pair<std::string, dbe::Value>>& params) {
  for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
}
}  // namespace

void SuiteSession::Exec(const std::string& sql,
                        const std::vector<std::pair<std::string, dbe::Value>>& params) {
  dbe::Query q(session_);
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(sql);
  Bind(q, params);
  q.ExecSQL();
}

std::vector<std::vector<dbe::Value>> SuiteSession::Rows(
    const std::string& sql, const std::vector<std::pair<std::string, dbe::Value>>& params) {
  dbe::Query q(session_);
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(sql);
  Bind(q, params);
  q.Open();
  std::vector<std::vector<dbe::Value>> rows;
  for (q.First(); !q.Eof(); q.Next()) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < q.FieldCount(); ++c) row.push_back(q.Fields(c).AsVariant());
  }
  return rows;
}

dbe::Value SuiteSession::Scalar(const std::string& sql,
                                const std::vector<std::pair<std::string, dbe::Value>>& params) {
  auto rows = Rows(sql, params);
  return rows.empty() ? dbe::Value() : rows.front().front();
}

std::vector<std::vector<dbe::Value>> SuiteSession::NativeRows(const std::string& sql) {
  dbe::Connection& raw =
      file_twin_ ? dbe::Engine::Instance().ConnectionFor(file_twin_, *session_) : Connection();
  auto st = raw.Prepare(sql);
  std::vector<std::vector<dbe::Value>> rows;
  while (st->Step()) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < st->ColumnCount(); ++c) row.push_back(st->ColumnValue(c));
  }
  return rows;
}

}  // namespace testsupport
