// The report statement on PostgreSQL: the Oracle statement translated by the
// front end against the same statement written by hand for PostgreSQL
// (native_report_pg.sql), both prepared and read through the driver on one
// connection, over the suite database on the server as orbex-demo-db makes
// it (the suite's Oracle DDL through the front end, the demo's rows copied).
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
#include "platform/db/postgres/connection_params.h"
#include "bench/support/harness.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/sql/oracle_translator.h"
#include "suite_db/demo/demo_generator.h"
#include "suite_db/postgres_suite.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"

namespace {

namespace fs = std::filesystem;
using benchsql::Read;
using benchsql::Run;
using benchsql::SourceDir;

}  // namespace

int main() {
  const std::string url = bench::PostgresUrl();
  if (url.empty()) return bench::RunUnderThrowawayCluster((SourceDir() / "scripts/pg-cluster.sh").string(), "bench_sql_pg");
  bench::UseSharedLoginPassword();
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

  // The suite database on the server, as orbex-demo-db makes it: the same
  // schema, the file's rows, the packages; the demo's user logs in and enables the role.
  const suitedb::Settings settings = suitedb::LoadSettings(options.settings);
  const std::string admin_url = dbe::postgres::ServerNameWithDatabase(url, "orasql_bench");
  suitedb::PostgresSuiteLoad load;
  load.admin_server = admin_url;
  load.source = options.out;
  load.logins = {{settings.user_name, settings.password}};
  load.role_passwords = {{"ORBEX_USER", settings.role_password}};
  const suitedb::PostgresSuiteSummary loaded = suitedb::LoadSuiteIntoPostgres(load);
  long long copied = 0;
  for (const auto& [table, rows] : loaded.rows) copied += rows;
  const dbe::DatabaseHandle handle =
      suitedb::OpenSuiteDatabase({"SERVER NAME=" + suitedb::ServerNameWithoutLogin(admin_url),
                                  "USER NAME=" + settings.user_name, "PASSWORD=" + settings.password});
  suitedb::EnableApplicationRole(handle, settings.role_password);
  dbe::Connection& connection = dbe::Engine::Instance().ConnectionFor(handle, dbe::Engine::Instance().DefaultSession());
  // The suite's database runs without PostgreSQL's JIT compiler, which spends
  // seconds on each of these large statements (ORBEX_BENCH_JIT=1 turns it on).
  if (std::getenv("ORBEX_BENCH_JIT")) connection.ExecuteScript("SET jit = on");
  std::printf("Oracle front end on PostgreSQL (demo database of %lld invoices, %lld rows copied)\n", invoices, copied);

  const std::string report = Read(SourceDir() / "tests/sql/golden/report_bl_all_movements.sql");
  const std::string native_sql = Read(SourceDir() / "bench/sql/native_report_pg.sql");
  dbe::StatementTranslator& translator = *dbe::Engine::Instance().TranslatorFor(handle);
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
  dbe::Engine::Instance().CloseConnection(handle);
  benchsql::ExecuteOnServer(url, "DROP DATABASE IF EXISTS orasql_bench WITH (FORCE)");
  fs::remove_all(dir);
  return rows_translated == rows_native ? 0 : 1;
}
