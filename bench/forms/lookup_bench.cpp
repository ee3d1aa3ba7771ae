// The lookup's cost against the size of its statement's result: opening
// the single-selection lookup (statement, grid, dialog shown) over
// 1,000,000 rows against 1,000 rows, and a search that finds many rows,
// side by side on the same database through the Oracle front end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <string>
#include <utility>

#include "bench/support/harness.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "suite_db/suite_database.h"

namespace {

void CreateTable(dbe::Connection& c, const std::string& table, long long rows) {
  c.ExecuteScript("CREATE TABLE " + table + " (CODIGO NUMBER(10), NOME VARCHAR2(60), VALOR NUMBER(15,2));"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(rows) + ") INSERT INTO " + table +
                  " SELECT i, 'Cliente ' || (i % 997) || ' venda ' || i, i * 1.25 FROM n;");
}

/// One use of the lookup: Open, the dialog shown and painted, `action` inside it, closed.
void Use(orbex::TF_PesquisaGlobal5& lookup, const std::string& table,
         const std::function<void(orbex::TF_PesquisaGlobal5&)>& action) {
  ui::Application::Instance().OnModalStart = [&](ui::Form&) {
    ui::Application::Instance().ProcessMessages();  // the dialog laid out and painted, the grid filled
    action(lookup);
    ui::Application::Instance().ProcessMessages();
    lookup.SetModalResult(ui::mrCancel);
  };
  lookup.Open("select codigo, nome as \"Descrição\", valor from " + table, 1, 2, 3, orbex::pgWordSearch, "");
}

/// Best times of the big and the small use, measured in alternation so that
/// the load of a shared machine falls on both alike.
std::pair<double, double> BestOfBoth(orbex::TF_PesquisaGlobal5& lookup,
                                     const std::function<void(orbex::TF_PesquisaGlobal5&)>& action) {
  std::pair<double, double> best{1e9, 1e9};
  const int rounds = bench::Smoke() ? 1 : 15;
  Use(lookup, "bench_big", action);  // warm-up: translations cached, first pages read
  Use(lookup, "bench_small", action);
  for (int i = 0; i < rounds; ++i) {
    best.first = std::min(best.first, bench::BestSeconds([&] { Use(lookup, "bench_big", action); }, 1));
    best.second = std::min(best.second, bench::BestSeconds([&] { Use(lookup, "bench_small", action); }, 1));
  }
  return best;
}

}  // namespace

int main() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const long long big = bench::Size(1000000, 20000);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("orbex-bench-forms-" + std::to_string(getpid()) + ".db")).string();
  std::filesystem::remove(path);

  suitedb::Install();
  const dbe::DatabaseHandle handle = suitedb::OpenSuiteDatabase({"SERVER NAME=" + path, "CREATE=TRUE"});
  dbe::Database db;
  db.SetDatabaseName("Data_Base");
  db.SetHandle(handle);
  CreateTable(db.GetConnection(), "BENCH_BIG", big);
  CreateTable(db.GetConnection(), "BENCH_SMALL", 1000);

  ui::Application::Instance();
  auto* lookup = ui::Create<orbex::TF_PesquisaGlobal5>(nullptr);
  std::printf("Single-selection lookup (%lld rows against 1,000)\n", big);
  const auto nothing = [](orbex::TF_PesquisaGlobal5&) {};
  const auto [open_big, open_small] = BestOfBoth(*lookup, nothing);
  bench::Compare("open the lookup: big vs 1,000 rows", "big", open_big, "small", open_small, 1.5);

  // "venda" is in every row: the search stops counting at two.
  const auto search = [](orbex::TF_PesquisaGlobal5& f) {
    f.Word_Search->SetText("venda");
    f.B_Localiza->Click();
  };
  const auto searched = [&](orbex::TF_PesquisaGlobal5& f) {
    try {
      search(f);
    } catch (const ui::Abort&) {
      // the silent stop on two or more rows: the expected ending here
    }
  };
  const auto [search_big, search_small] = BestOfBoth(*lookup, searched);
  bench::Compare("open + search (many rows): big vs 1,000 rows", "big", search_big, "small", search_small, 1.5);
  std::printf("peak memory %.1f MiB\n", bench::PeakMemoryMiB());

  lookup->Free();
  db.ReleaseHandle();
  dbe::Engine::Instance().CloseConnection(handle);
  std::filesystem::remove(path);
  return 0;
}
