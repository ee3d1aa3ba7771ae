// The suite database on a PostgreSQL server against the same demo in a file,
// side by side in one run, at 10,000 and 100,000 invoices: the demo's load
// (orbex-demo-db), the report statement alone (translated by the front end,
// every row read), the statement with the server's JIT compiler on and off
// (the database's setting), orbex-report end to end (PDF and workbook), and
// eight orbex-report runs at once on the server against one alone.
//
//   bench_suitedb_server                 sizes 10000 and 100000
//   ORBEX_BENCH_INVOICES=20000,50000     other sizes
//   ORBEX_BENCH_LOAD_RUNS=8              runs at once in the load part (at the first size)
//   ORBEX_BENCH_PG_SETTING="work_mem = '64MB'"
//                                        also times the statement with that session setting, to
//                                        choose the database's settings by measurement
//
// Needs a server: $ORBEX_PG_URL, else the URL in $ORBEX_PG_URL_FILE (ctest),
// else it starts a throwaway cluster with scripts/pg-cluster.sh and runs itself under it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "bench/sql/statement_run.h"
#include "platform/db/postgres/connection_params.h"
#include "bench/support/child_process.h"
#include "bench/support/harness.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"

namespace {

namespace fs = std::filesystem;
using Params = std::vector<std::pair<std::string, dbe::Value>>;

fs::path ProgramDir() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "bin";
  self[n] = '\0';
  return fs::path(self).parent_path();
}

std::vector<long long> Sizes() {
  if (bench::Smoke()) return {200};
  std::vector<long long> sizes;
  std::istringstream in(std::getenv("ORBEX_BENCH_INVOICES") ? std::getenv("ORBEX_BENCH_INVOICES") : "10000,100000");
  for (std::string n; std::getline(in, n, ',');) sizes.push_back(std::atoll(n.c_str()));
  return sizes;
}

bench::ChildRun Demo(const std::string& out, long long invoices, const fs::path& settings) {
  return bench::RunChild({(ProgramDir() / "orbex-demo-db").string(), "--out", out, "--invoices",
                          std::to_string(invoices), "--seed", "1", "--settings", settings.string()},
                         false);
}

/// orbex-report with the settings `settings` (the database they name), best wall time of `times`.
double Report(const fs::path& settings, const std::vector<std::string>& args, int times) {
  setenv(suitedb::kSettingsEnv, settings.c_str(), 1);
  double best = 1e9;
  for (int i = 0; i < times; ++i) {
    std::vector<std::string> argv{(ProgramDir() / "orbex-report").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const bench::ChildRun run = bench::RunChild(argv, false);
    if (!run.ok) {
      std::fprintf(stderr, "bench_suitedb_server: orbex-report failed\n");
      std::exit(1);
    }
    best = std::min(best, run.wall_seconds);
  }
  unsetenv(suitedb::kSettingsEnv);
  return best;
}

/// A suite connection as the programs open it (the role enabled on a server).
dbe::DatabaseHandle Open(const suitedb::Settings& settings) {
  const dbe::DatabaseHandle handle = suitedb::OpenSuiteDatabase(
      {"SERVER NAME=" + settings.server_name, "USER NAME=" + settings.user_name, "PASSWORD=" + settings.password});
  suitedb::EnableApplicationRole(handle, settings.role_password);
  return handle;
}

/// Best time of the report statement (translated on the connection) read to its end.
double Statement(dbe::DatabaseHandle handle, const std::string& oracle, const Params& params, long long& rows,
                 int repetitions) {
  suitedb::Target target = suitedb::TargetOf(handle);
  auto translated = target.translator->Translate(oracle, target.connection);
  auto st = target.connection.Prepare(translated->statements.back());
  return bench::BestSeconds([&] { rows = benchsql::Run(*st, params); }, repetitions);
}

}  // namespace

int main() {
  const std::string url = bench::PostgresUrl();
  if (url.empty())
    return bench::RunUnderThrowawayCluster((benchsql::SourceDir() / "scripts/pg-cluster.sh").string(),
                                           "bench_suitedb_server");
  bench::UseSharedLoginPassword();
  suitedb::Install();
  const fs::path dir = fs::temp_directory_path() / ("orbex-bench-server-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string admin = dbe::postgres::ServerNameWithDatabase(url, "orbex_bench_suite");
  const std::string oracle = benchsql::Read(benchsql::SourceDir() / "tests/sql/golden/report_bl_all_movements.sql");
  const Params params = {{"data_inicial", dbe::Value(dbe::DateTime::FromParts(2000, 1, 1))},
                         {"data_final", dbe::Value(dbe::DateTime::FromParts(2100, 12, 31))},
                         {"codigo_empresa", dbe::Value(0.0)},
                         {"natureza_operacao", dbe::Value("0")},
                         {"usuario", dbe::Value("ORBEX_DEMO")}};
  const int load_runs = std::getenv("ORBEX_BENCH_LOAD_RUNS") ? std::atoi(std::getenv("ORBEX_BENCH_LOAD_RUNS"))
                                                             : static_cast<int>(bench::Size(8, 2));
  bool first = true;
  int status = 0;
  for (const long long invoices : Sizes()) {
    std::printf("-- %lld invoices\n", invoices);
    const fs::path file = dir / "suite.db";
    const fs::path file_settings = dir / "file.conf";
    const fs::path server_settings = dir / "server.conf";
    fs::remove(file_settings);
    const bench::ChildRun file_load = Demo(file.string(), invoices, file_settings);
    // The same passwords on both.
    fs::copy_file(file_settings, server_settings, fs::copy_options::overwrite_existing);
    const bench::ChildRun server_load = Demo(admin, invoices, server_settings);
    if (!file_load.ok || !server_load.ok) {
      std::fprintf(stderr, "bench_suitedb_server: orbex-demo-db failed\n");
      return 1;
    }
    bench::Compare("demo load (orbex-demo-db): server vs file", "PostgreSQL", server_load.wall_seconds, "SQLite",
                   file_load.wall_seconds);

    const suitedb::Settings on_file = suitedb::LoadSettings(file_settings);
    const suitedb::Settings on_server = suitedb::LoadSettings(server_settings);
    {
      const dbe::DatabaseHandle sqlite = Open(on_file);
      const dbe::DatabaseHandle pg = Open(on_server);
      // Big sizes take tens of seconds a run: the best of fewer runs.
      const int repetitions = invoices >= 50000 ? 1 : 3;
      long long rows_file = 0, rows_server = 0;
      const double t_file = Statement(sqlite, oracle, params, rows_file, repetitions);
      const double t_server = Statement(pg, oracle, params, rows_server, repetitions);
      std::printf("report statement rows: PostgreSQL %lld, SQLite %lld%s\n", rows_server, rows_file,
                  rows_server == rows_file ? "" : "  (DIFFERENT)");
      if (rows_server != rows_file) status = 1;
      bench::Compare("report statement alone: server vs file", "PostgreSQL", t_server, "SQLite", t_file);
      // The database runs without JIT (ALTER DATABASE ... SET jit = off); the same statement with it.
      suitedb::TargetOf(pg).connection.ExecuteScript("SET jit = on");
      long long rows_jit = 0;
      const double t_jit = Statement(pg, oracle, params, rows_jit, repetitions);
      bench::Compare("report statement on the server: JIT on (PostgreSQL's default) vs off (the suite's)", "jit on",
                     t_jit, "jit off", t_server);
      if (const char* setting = std::getenv("ORBEX_BENCH_PG_SETTING"); setting && *setting) {
        suitedb::TargetOf(pg).connection.ExecuteScript(std::string("SET jit = off; SET ") + setting);
        long long rows_set = 0;
        const double t_set = Statement(pg, oracle, params, rows_set, repetitions);
        bench::Compare(std::string("report statement on the server with ") + setting + " vs the suite's settings",
                       "with it", t_set, "without", t_server);
      }
      dbe::Engine::Instance().CloseConnection(pg);
      dbe::Engine::Instance().CloseConnection(sqlite);
    }

    const std::vector<std::string> report = {"--from", "01/01/2024", "--to", "31/12/2025", "--pdf",
                                             (dir / "r.pdf").string(), "--xlsx", (dir / "r.xlsx").string()};
    const int times = bench::Smoke() || invoices >= 50000 ? 1 : 2;
    std::vector<std::string> file_report = report;
    file_report.insert(file_report.begin(), {"--db", file.string()});
    const double r_file = Report(file_settings, file_report, times);
    const double r_server = Report(server_settings, report, times);
    bench::Compare("orbex-report end to end (PDF and workbook): server vs file", "PostgreSQL", r_server, "SQLite",
                   r_file);

    if (first && load_runs > 0) {
      // Runs at once, users and companies of their own, against one run alone.
      const double alone = Report(server_settings, {"--from", "01/01/2024", "--to", "31/12/2025", "--company", "1",
                                                    "--xlsx", (dir / "alone.xlsx").string()},
                                  1);
      setenv(suitedb::kSettingsEnv, server_settings.c_str(), 1);
      std::vector<std::thread> threads;
      std::vector<bench::ChildRun> runs(static_cast<size_t>(load_runs));
      const auto started = std::chrono::steady_clock::now();
      for (int i = 0; i < load_runs; ++i) {
        threads.emplace_back([&, i] {
          const char* user = i % 2 ? "ORBEX_ADMIN" : "ORBEX_DEMO";
          const int company = i % 2 ? 1 + i % 4 : 1 + i % 3;
          runs[static_cast<size_t>(i)] = bench::RunChild(
              {(ProgramDir() / "orbex-report").string(), "--user", user, "--company", std::to_string(company),
               "--from", "01/01/2024", "--to", "31/12/2025", "--xlsx", (dir / ("load" + std::to_string(i) + ".xlsx")).string()},
              false);
        });
      }
      for (auto& t : threads) t.join();
      const double together = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      unsetenv(suitedb::kSettingsEnv);
      int failed = 0;
      for (const auto& r : runs) failed += !r.ok;
      std::printf("%d orbex-report runs at once on the server: %d failed\n", load_runs, failed);
      if (failed) status = 1;
      bench::Compare(std::to_string(load_runs) + " runs at once vs one alone (wall time)", "together", together,
                     "alone", alone);
    }
    first = false;
    std::printf("\n");
  }
  benchsql::ExecuteOnServer(url, "DROP DATABASE IF EXISTS orbex_bench_suite WITH (FORCE)");
  fs::remove_all(dir);
  return status;
}
