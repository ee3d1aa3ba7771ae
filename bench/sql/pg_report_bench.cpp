// The report statement on PostgreSQL: the Oracle statement translated by the
// front end against the same statement written by hand for PostgreSQL
// (native_report_pg.sql), both prepared and read through the driver on one
// connection, over the demo data copied from a suite database made by the
// demo generator. The tables are made by the suite's own Oracle DDL run
// through the front end.
//
// Needs a server: $ORBEX_PG_URL, else the URL in $ORBEX_PG_URL_FILE (ctest),
// else the program starts a throwaway cluster with scripts/pg-cluster.sh and
// runs itself under it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "bench/sql/statement_run.h"
#include "bench/support/harness.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/sql/oracle_translator.h"
#include "suite_db/demo/demo_generator.h"
#include "suite_db/suite_database.h"

namespace {

namespace fs = std::filesystem;
using benchsql::Read;
using benchsql::Run;
using benchsql::SourceDir;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Runs an Oracle script of the suite (statements end with ';' at a line's end) through the front end.
void RunOracleScript(const std::string& database, const fs::path& path) {
  std::istringstream lines(Read(path));
  std::string statement;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("--", 0) == 0) continue;
    statement += line + "\n";
    const size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string::npos || line[end] != ';') continue;
    statement.erase(statement.find_last_of(';'));
    dbe::Query q;
    q.SetDatabaseName(database);
    q.SQL().SetText(statement);
    q.ExecSQL();
    statement.clear();
  }
}

// Copies every table of the SQLite suite database into PostgreSQL (SCHEMA__TABLE is schema.table).
long long CopyTables(dbe::Connection& from, dbe::Connection& to) {
  std::vector<std::string> tables;
  auto list = from.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE '\\'");
  while (list->Step()) tables.push_back(list->ColumnValue(0).AsString());
  long long rows = 0;
  to.BeginAtomic();
  for (const std::string& table : tables) {
    const size_t split = table.find("__");
    const std::string target = Lower(table.substr(0, split)) + "." + Lower(table.substr(split + 2));
    auto read = from.Prepare("SELECT * FROM \"" + table + "\"");
    std::string markers;
    for (int c = 0; c < read->ColumnCount(); ++c) markers += (c ? ", :" : ":") + std::to_string(c + 1);
    auto write = to.Prepare("INSERT INTO " + target + " VALUES (" + markers + ")");
    while (read->Step()) {
      write->Reset();
      for (int c = 0; c < read->ColumnCount(); ++c) write->Bind(c + 1, read->ColumnValue(c));
      while (write->Step()) {
      }
      ++rows;
    }
  }
  to.CommitAtomic();
  return rows;
}

}  // namespace

int main() {
  const std::string url = bench::PostgresUrl();
  if (url.empty()) return bench::RunUnderThrowawayCluster((SourceDir() / "scripts/pg-cluster.sh").string(), "bench_sql_pg");
  long long invoices = bench::Size(20000, 200);
  if (const char* n = std::getenv("ORBEX_BENCH_INVOICES")) invoices = std::atoll(n);
  const fs::path dir = fs::temp_directory_path() / ("orbex-bench-sql-pg-" + std::to_string(getpid()));
  fs::create_directories(dir);
  suitedb::Install();
  suitedb::demo::DemoOptions options;
  options.out = dir / "suite.db";
  options.settings = dir / "suite_db.conf";
  options.invoices = invoices;
  suitedb::demo::GenerateDemoDatabase(options);

  // A database of the benchmark's own; the demo's user logs in, so USER is the demo's user.
  const std::string role = Lower(options.user_name);
  dbe::Database admin;
  admin.SetDatabaseName("BenchAdmin");
  admin.SetDriverName("POSTGRESQL");
  admin.SetParamsText("SERVER NAME=" + url);
  admin.Open();
  admin.GetConnection().ExecuteScript("DROP DATABASE IF EXISTS orasql_bench WITH (FORCE)");
  admin.GetConnection().ExecuteScript("DO $$ BEGIN CREATE ROLE " + role +
                                      " LOGIN SUPERUSER; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
  admin.GetConnection().ExecuteScript("CREATE DATABASE orasql_bench OWNER " + role);
  const std::string bench_url = url.substr(0, url.rfind('/') + 1) + "orasql_bench";

  dbe::Database pg;
  pg.SetDatabaseName("BenchPg");
  pg.SetDriverName("POSTGRESQL");
  pg.SetParamsText("SERVER NAME=" + bench_url + "\nUSER NAME=" + role + "\nDIALECT=ORACLE");
  pg.Open();
  dbe::Connection& connection = pg.GetConnection();
  const fs::path schema = SourceDir() / "suite_db/schema";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(schema))
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    if (file.filename().string().rfind("80_", 0) != 0 && file.filename().string().rfind("90_", 0) != 0)
      RunOracleScript("BenchPg", file);
  dbe::DatabaseHandle sqlite =
      suitedb::OpenSuiteDatabase({"SERVER NAME=" + options.out.string(), "USER NAME=" + options.user_name});
  dbe::Engine& engine = dbe::Engine::Instance();
  const long long copied = CopyTables(engine.ConnectionFor(sqlite, engine.DefaultSession()), connection);
  engine.CloseConnection(sqlite);
  for (const char* file : {"80_indexes.sql", "90_views.sql"}) RunOracleScript("BenchPg", schema / file);
  // The suite's index function, as the server's database would have it.
  connection.ExecuteScript(Read(SourceDir() / "bench/sql/pg_suite_routines.sql"));
  connection.ExecuteScript("ANALYZE");
  // PostgreSQL's JIT compiler would spend seconds on each of these large
  // statements (most of a run on a loaded machine, and as much for either):
  // the comparison is of the statements, so the session runs without it.
  if (!std::getenv("ORBEX_BENCH_JIT")) connection.ExecuteScript("SET jit = off");
  orasql::ForgetSchema(connection);
  std::printf("Oracle front end on PostgreSQL (demo database of %lld invoices, %lld rows copied)\n", invoices, copied);

  const std::string report = Read(SourceDir() / "tests/sql/golden/report_bl_all_movements.sql");
  const std::string native_sql = Read(SourceDir() / "bench/sql/native_report_pg.sql");
  dbe::StatementTranslator& translator = *dbe::Engine::Instance().TranslatorFor(pg.Handle());
  auto translated = translator.Translate(report, connection);
  auto translated_st = connection.Prepare(translated->statements.back());
  auto native_st = connection.Prepare(native_sql);
  const std::vector<std::pair<std::string, dbe::Value>> params = {
      {"data_inicial", dbe::Value(dbe::DateTime::FromParts(2000, 1, 1))},
      {"data_final", dbe::Value(dbe::DateTime::FromParts(2100, 12, 31))},
      {"codigo_empresa", dbe::Value(0.0)},
      {"natureza_operacao", dbe::Value("0")},
      {"usuario", dbe::Value(options.user_name)}};
  const long long rows_translated = Run(*translated_st, params);
  const long long rows_native = Run(*native_st, params);
  std::printf("rows: translated %lld, native %lld%s\n", rows_translated, rows_native,
              rows_translated == rows_native ? "" : "  (DIFFERENT)");
  if (std::getenv("ORBEX_BENCH_PLAN")) {
    // The plans side by side, as the server ran them, to see where the translated statement costs more.
    for (const std::string* sql : {&translated->statements.back(), &native_sql}) {
      auto plan = connection.Prepare("EXPLAIN (ANALYZE) " + *sql);
      for (int i = 1; i <= plan->ParameterCount(); ++i)
        for (const auto& [n, v] : params)
          if (dbe::SameName(n, plan->ParameterName(i))) plan->Bind(i, v);
      std::printf("-- plan\n");
      while (plan->Step()) std::printf("%s\n", plan->ColumnValue(0).AsString().c_str());
    }
  }
  const int repetitions = bench::Smoke() ? 1 : 5;
  // Alternated, so that a loaded machine weighs on both alike.
  double t_translated = 1e9, t_native = 1e9;
  for (int r = 0; r < repetitions; ++r) {
    t_translated = std::min(t_translated, bench::BestSeconds([&] { Run(*translated_st, params); }, 1));
    t_native = std::min(t_native, bench::BestSeconds([&] { Run(*native_st, params); }, 1));
  }
  bench::Compare("report statement on PostgreSQL: translated vs written by hand", "translated", t_translated, "native",
                 t_native, 1.1);

  translated_st.reset();
  native_st.reset();
  pg.Close();
  admin.GetConnection().ExecuteScript("DROP DATABASE IF EXISTS orasql_bench WITH (FORCE)");
  admin.Close();
  fs::remove_all(dir);
  return rows_translated == rows_native ? 0 : 1;
}
