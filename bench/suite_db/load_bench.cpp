// Bulk loading into the suite database, as the demo generator does it
// (Oracle-dialect INSERT translated once, prepared once, run per row through
// the engine), against plain sqlite3 prepared inserts of the same rows into
// the same table: what the engine and the front end's conversions cost.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "bench/support/harness.h"
#include "platform/db/engine.h"
#include "suite_db/schema.h"
#include "suite_db/suite_database.h"

namespace {

struct Row {
  long long id, container, product;
  const char* unit;
  double ordered, shipped, weight, price;
};

std::vector<Row> MakeRows(long long n) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> kg(4000, 26000), price(2, 10);
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(n));
  for (long long i = 0; i < n; ++i) {
    const double w = kg(random);
    rows.push_back({i + 1, i / 3 + 1, 1001 + i % 10, i % 4 ? "P" : "U", w * 1.02, w / 20, w, price(random)});
  }
  return rows;
}

}  // namespace

int main() {
  const long long n = bench::Size(200000, 2000);
  const auto rows = MakeRows(n);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "orbex_bench_suitedb_load.db";
  std::filesystem::remove(file);

  suitedb::Install();
  const auto handle = suitedb::OpenSuiteDatabase({"DATABASE=" + file.string(), "CREATE=TRUE"});
  suitedb::Target target = suitedb::TargetOf(handle);
  suitedb::CreateTables(target);

  // Each run inserts every row in one transaction and rolls it back, so runs start alike.
  const double engine = bench::BestSeconds([&] {
    target.connection.BeginAtomic();
    suitedb::TableWriter writer(target, "ORBEX_VEN.CONTAINER_PRODUTO",
                                {"ID_CONTAINER_PRODUTO", "ID_CONTAINER", "CODIGO_PRODUTO", "TIPO_UNIDADE", "QUANTIDADE",
                                 "QUANTIDADE_EXPEDIDO", "PESO_EXPEDIDO", "VALOR"});
    for (const Row& r : rows) {
      writer.Insert({dbe::Value(static_cast<std::int64_t>(r.id)), dbe::Value(static_cast<std::int64_t>(r.container)),
                     dbe::Value(static_cast<std::int64_t>(r.product)), dbe::Value(r.unit), dbe::Value(r.ordered),
                     dbe::Value(r.shipped), dbe::Value(r.weight), dbe::Value(r.price)});
    }
    target.connection.RollbackAtomic();
  }, 3);
  dbe::Engine::Instance().CloseConnection(handle);

  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the bench database");
  const double native = bench::BestSeconds([&] {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ORBEX_VEN__CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_PRODUTO, "
                       "TIPO_UNIDADE, QUANTIDADE, QUANTIDADE_EXPEDIDO, PESO_EXPEDIDO, VALOR) VALUES (?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (const Row& r : rows) {
      sqlite3_bind_int64(st, 1, r.id);
      sqlite3_bind_int64(st, 2, r.container);
      sqlite3_bind_int64(st, 3, r.product);
      sqlite3_bind_text(st, 4, r.unit, -1, SQLITE_STATIC);
      sqlite3_bind_double(st, 5, r.ordered);
      sqlite3_bind_double(st, 6, r.shipped);
      sqlite3_bind_double(st, 7, r.weight);
      sqlite3_bind_double(st, 8, r.price);
      if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }, 3);
  sqlite3_close(db);
  std::filesystem::remove(file);

  std::printf("%lld container-product rows per run\n", n);
  bench::Compare("suite database bulk insert", "engine + Oracle front end", engine, "plain sqlite3", native);
  return 0;
}
