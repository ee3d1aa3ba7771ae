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

/// A demo database of `kInvoices` invoices (seed 7), made once per program.
struct GeneratedSuite {
  static constexpr long long kInvoices = 400;
  static const GeneratedSuite& Get();

  std::filesystem::path file;
  std::filesystem::path settings_file;
  suitedb::Settings settings;
};

/// A connection on the generated database as `user` (ORBEX_DEMO unless told),
/// with a database component "Data_Base" holding it, as the module has it,
/// in an engine session of its own.
class SuiteSession {
 public:
  explicit SuiteSession(const std::string& user = "ORBEX_DEMO", const std::filesystem::path& file = {});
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
  /// Raw native SQLite rows, for checks that must not depend on the front end.
  std::vector<std::vector<dbe::Value>> NativeRows(const std::string& sql);

 private:
  dbe::Session* session_ = nullptr;
  std::unique_ptr<dbe::Database> database_;
  dbe::DatabaseHandle handle_ = 0;
};

}  // namespace testsupport
