// Shared fixtures of the suite database's tests: the engine made ready once,
// and a demo database generated once per test program.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

/// suitedb::Install with the front end these tests run on.
void InstallSuiteDatabase();

/// The engines a suite session runs on: the database file, or the same demo
/// on the PostgreSQL server of the tests (orbex_needs_postgres).
enum class SuiteEngine { Sqlite, Postgres };
const char* SuiteEngineName(SuiteEngine engine);
/// The engine of a SuiteSession made without one: SQLite, unless the test
/// program runs the same tests on the server and sets it.
SuiteEngine DefaultSuiteEngine();
void SetDefaultSuiteEngine(SuiteEngine engine);

/// A demo database of `kInvoices` invoices (seed 7), made once per program.
struct GeneratedSuite {
  static constexpr long long kInvoices = 400;
  static const GeneratedSuite& Get();

  std::filesystem::path file;
  std::filesystem::path settings_file;
  suitedb::Settings settings;
};

/// The same demo (seed 7, as many invoices, the same passwords) made once per
/// program on the tests' PostgreSQL server, in a database of its own.
struct GeneratedPostgresSuite {
  static const GeneratedPostgresSuite& Get();

  std::string admin_server;  ///< postgresql://postgres@.../DB
  std::filesystem::path settings_file;
  suitedb::Settings settings;  ///< SERVER NAME is the server without a login
};

/// A connection on the generated database as `user` (ORBEX_DEMO unless told),
/// with a database component "Data_Base" holding it, as the module has it,
/// in an engine session of its own. On the server the connection enables the
/// role ORBEX_USER as the suite's login does, unless `with_role` is false.
class SuiteSession {
 public:
  explicit SuiteSession(const std::string& user = "ORBEX_DEMO", const std::filesystem::path& file = {},
                        SuiteEngine engine = DefaultSuiteEngine(), bool with_role = true);
  SuiteEngine Engine() const { return engine_; }
  ~SuiteSession();

  dbe::Database& Db() { return *database_; }
  dbe::Connection& Connection();
  suitedb::Target Target();

  /// Runs a statement that returns no rows.
  void Exec(const std::string& sql, const std::vector<std::pair<std::string, dbe::Value>>& params = {});
  /// Opens a query and returns every row.
  std::vector<std::vector<dbe::Value>> Rows(
      const std::string& sql, const std::vector<std::pair<std::string, dbe::Value>>& params = {});
  /// The first column of the first row (Null when there is none).
  dbe::Value Scalar(const std::string& sql,
                    const std::vector<std::pair<std::string, dbe::Value>>& params = {});
  /// Raw native SQLite rows, for checks that must not depend on the front end;
  /// a session on the server reads them from the file of the same seed.
  std::vector<std::vector<dbe::Value>> NativeRows(const std::string& sql);

 private:
  SuiteEngine engine_;
  dbe::Session* session_ = nullptr;
  std::unique_ptr<dbe::Database> database_;
  dbe::DatabaseHandle handle_ = 0;
  dbe::DatabaseHandle file_twin_ = 0;  ///< the file, for NativeRows of a session on the server
};

}  // namespace testsupport
