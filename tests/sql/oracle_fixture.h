// The fixture of the front end's tests: an Oracle-dialect database on SQLite
// or on PostgreSQL with the small schema of fixture/schema.sql and the
// suite's routines the module calls (registered functions on SQLite, SQL and
// PL/pgSQL functions in a database of its own on the test cluster's server).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace sqltest {

/// The engines the front end's statements run on.
enum class Engine { Sqlite, Postgres };
const char* EngineName(Engine engine);
/// Both engines, for tables of cases that run on each.
std::vector<Engine> Engines();

/// A database named "Data_Base" ("Data_Base_Postgres") in the default session, Oracle dialect: an
/// in-memory SQLite file, or a fresh PostgreSQL database (dropped again by
/// the destructor) on the cluster ctest started, logged in as ORBEX_TESTE.
class OracleFixture {
 public:
  explicit OracleFixture(Engine engine = Engine::Sqlite, bool load_schema = true);
  ~OracleFixture();
  Engine GetEngine() const { return engine_; }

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
  std::vector<std::string>& Calls();

 private:
  void RegisterRoutines();
  void CreatePostgresRoutines();
  Engine engine_;
  std::string name_;
  std::string pg_database_;  ///< the PostgreSQL database of this fixture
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
