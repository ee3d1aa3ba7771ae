// The PostgreSQL driver's cost: the first rows of a big result against a
// small one (cursor reading), and a full read through dbe::Query against a
// plain libpq loop over the same statement.
//
// Needs a server: $ORBEX_PG_URL, else the URL in $ORBEX_PG_URL_FILE (ctest),
// else the program starts a throwaway cluster with scripts/pg-cluster.sh and
// runs itself under it.
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/harness.h"
#include "platform/db/postgres/connection_params.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

const char* kSelect = "select id, name, amount, day from sales order by id";

void CreateTable(dbe::Connection& c, const std::string& table, long long rows) {
  c.ExecuteScript("DROP TABLE IF EXISTS " + table + "; CREATE TABLE " + table +
                  " (id integer primary key, name varchar(40), amount numeric(15,2), day date);"
                  "INSERT INTO " + table +
                  " SELECT i, 'customer ' || (i % 997), i * 1.25, date '2020-01-01' + (i % 2000)"
                  " FROM generate_series(1, " + std::to_string(rows) + ") i; ANALYZE " + table);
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

int main(int argc, char** argv) {
  const std::string url = bench::PostgresUrl();
  if (url.empty()) {
    const char* source = std::getenv("ORBEX_SOURCE_DIR");
    const std::string script = std::string(source ? source : ORBEX_DEFAULT_SOURCE_DIR) + "/scripts/pg-cluster.sh";
    std::fprintf(stderr, "bench_pg: no ORBEX_PG_URL; starting a throwaway cluster\n");
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = '\0';
    execl(script.c_str(), script.c_str(), "run", "--", self, static_cast<char*>(nullptr));
    std::perror("bench_pg: cannot run scripts/pg-cluster.sh");
    return 1;
  }
  (void)argc;
  (void)argv;
  const long long big = bench::Size(1000000, 20000);
  // A database of the benchmark's own, so that a shared test cluster keeps its own.
  {
    PGconn* admin = PQconnectdb(url.c_str());
    PQclear(PQexec(admin, "DROP DATABASE IF EXISTS dbe_bench WITH (FORCE)"));
    PQclear(PQexec(admin, "CREATE DATABASE dbe_bench"));
    PQfinish(admin);
  }
  const std::string bench_url = dbe::postgres::ServerNameWithDatabase(url, "dbe_bench");
  dbe::Database db;
  db.SetDatabaseName("Bench");
  db.SetDriverName("POSTGRESQL");
  db.SetParams({"SERVER NAME=" + bench_url});
  CreateTable(db.GetConnection(), "sales", big);
  CreateTable(db.GetConnection(), "small", 1000);

  std::printf("PostgreSQL driver benchmarks (%lld rows)\n", big);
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
    PGconn* raw = PQconnectdb(bench_url.c_str());
    PGresult* r = PQexec(raw, kSelect);
    double s = 0;
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
      // Read every column as the query does (its values are converted into fields).
      std::atoll(PQgetvalue(r, i, 0));
      s += std::strtod(PQgetvalue(r, i, 2), nullptr) + PQgetlength(r, i, 1);
      PQgetvalue(r, i, 3);
    }
    PQclear(r);
    PQfinish(raw);
    sum_native = s;
  }, 3);
  bench::Compare("full read: dbe::Query vs plain libpq loop", "dbe::Query", through_query, "libpq", native, 1.3);
  if (sum_query != sum_native) std::printf("warning: the two reads disagree (%f vs %f)\n", sum_query, sum_native);
  std::printf("peak memory %.1f MiB\n", bench::PeakMemoryMiB());
  db.Close();
  PGconn* admin = PQconnectdb(url.c_str());
  PQclear(PQexec(admin, "DROP DATABASE IF EXISTS dbe_bench WITH (FORCE)"));
  PQfinish(admin);
  return 0;
}
