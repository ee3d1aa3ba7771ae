// The fixture of the front end's tests: an Oracle-dialect database on SQLite
// with the small schema of fixture/schema.sql and the suite's routines the
// module calls, implemented here as registered functions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace sqltest {

/// A database named `name` (default "Data_Base") in the default session, Oracle dialect.
class OracleFixture {
 public:
  explicit OracleFixture(const std::string& path = ":memory:", const std::string& name = "Data_Base",
                         bool load_schema = true);
  ~OracleFixture();

  dbe::Database& Db() { return *db_; }
  dbe::Connection& Connection() { return db_->GetConnection(); }
  const std::string& Name() const { return name_; }

  /// Runs one statement (no rows).
  void Exec(const std::string& sql);
  /// Opens a query; rows rendered "v1 | v2" with dbe::Describe.
  std::vector<std::string> Rows(const std::string& sql);
  /// "NAME:Type" of each field of a query.
  std::vector<std::string> Fields(const std::string& sql);
  /// Runs every ';'-ended statement of a script file.
  void RunScript(const std::string& path);

  /// Calls the fixture's routines logged (procedure calls, in order).
  std::vector<std::string>& Calls() { return *calls_; }
  double& CurrentCompany() { return *company_; }

 private:
  void RegisterRoutines();
  std::string name_;
  std::unique_ptr<dbe::Database> db_;
  std::shared_ptr<std::vector<std::string>> calls_;
  std::shared_ptr<double> company_;
};

/// Renders the current row of a dataset as "v1 | v2".
std::string RowText(dbe::DataSet& data);
/// Loads a text file.
std::string ReadFile(const std::string& path);
/// Source folder of the tests (ORBEX_SOURCE_DIR).
std::string SourceDir();

}  // namespace sqltest
