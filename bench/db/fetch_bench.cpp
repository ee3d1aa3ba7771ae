// The engine's cost: the first rows of a big result against a small one
// (lazy fetching), and a full read through dbe::Query against a plain
// sqlite3_step loop over the same statement.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/harness.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

const char* kSelect = "select id, name, amount, day from sales order by id";

void CreateTable(dbe::Connection& c, const std::string& table, long long rows) {
  c.ExecuteScript("CREATE TABLE " + table +
                  " (id INTEGER PRIMARY KEY, name VARCHAR2(40), amount NUMBER(15,2), day DATE);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(rows) + ") INSERT INTO " + table +
                  " SELECT i, 'customer ' || (i % 997), i * 1.25, date('2020-01-01', '+' || (i % 2000) || ' days')"
                  " FROM n;");
}

double FirstRows(const std::string& table) {
  return bench::BestSeconds([&] {
    dbe::Query q;
    q.SetDatabaseName("Bench");
    q.SQL().Add("select id, name, amount, day from " + table + " order by id");
    q.Open();
    for (int i = 0; i < 20 && !q.Eof(); ++i) q.Next();
  }, 20);
}

}  // namespace

int main() {
  const long long big = bench::Size(1000000, 20000);
  const std::string path = (std::filesystem::temp_directory_path() / ("orbex-bench-db-" + std::to_string(getpid()) + ".db")).string();
  std::filesystem::remove(path);
  dbe::Database db;
  db.SetDatabaseName("Bench");
  db.SetDriverName("SQLITE");
  db.SetParams({"DATABASE=" + path, "CREATE=TRUE"});
  CreateTable(db.GetConnection(), "sales", big);
  CreateTable(db.GetConnection(), "small", 1000);

  std::printf("Engine benchmarks (%lld rows)\n", big);
  const double first_big = FirstRows("sales");
  const double first_small = FirstRows("small");
  bench::Compare("first 20 rows: big table vs 1,000 rows", "big", first_big, "small", first_small, 1.5);

  double sum_query = 0, sum_native = 0;
  const double through_query = bench::BestSeconds([&] {
    dbe::Query q;
    q.SetDatabaseName("Bench");
    q.SetUniDirectional(true);
    q.SQL().Add(kSelect);
    q.Open();
    double s = 0;
    for (; !q.Eof(); q.Next()) s += q.Fields(2).AsFloat() + static_cast<double>(q.Fields(1).AsVariant().IfText()->size());
    sum_query = s;
  }, 3);
  const double native = bench::BestSeconds([&] {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, kSelect, -1, &stmt, nullptr);
    double s = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // Read every column as the query does (its values are copied into fields).
      sqlite3_column_int64(stmt, 0);
      s += sqlite3_column_double(stmt, 2) + sqlite3_column_bytes(stmt, 1);
      sqlite3_column_text(stmt, 3);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    sum_native = s;
  }, 3);
  bench::Compare("full read: dbe::Query vs sqlite3_step", "dbe::Query", through_query, "sqlite3_step", native, 1.5);
  if (sum_query != sum_native) std::printf("warning: the two reads disagree (%f vs %f)\n", sum_query, sum_native);
  std::printf("peak memory %.1f MiB\n", bench::PeakMemoryMiB());
  db.Close();
  std::filesystem::remove(path);
  return 0;
}
