// The Oracle front end's cost on the report statement: translation, cold
// (parse, analysis, emission) and from the cache; and the translated
// statement against a hand-written native SQLite statement over the same
// demo database, both prepared and stepped on the same connection, in turns;
// the two must give the same rows, value by value. ORBEX_BENCH_DB=FILE uses a
// demo database made before (a copy of it) instead of making one;
// ORBEX_BENCH_DUMP=FILE writes the translated statement there, and
// ORBEX_BENCH_TRY=FILE runs that file's SQLite statement in its place.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/sql/statement_run.h"
#include "bench/support/harness.h"
#include "platform/db/driver.h"
#include "platform/db/engine.h"
#include "platform/sql/emitter.h"
#include "platform/sql/oracle_translator.h"
#include "platform/sql/parser.h"
#include "platform/sql/schema.h"
#include "suite_db/demo/demo_generator.h"
#include "suite_db/suite_database.h"

namespace {

namespace fs = std::filesystem;
// The translated report statement at most this many times the best native statement for the same rows.
constexpr double kTargetRatio = 1.1;
using benchsql::Read;
using benchsql::Run;
using benchsql::SourceDir;

/// A row of a statement: its texts, dates and NULLs (the key rows are
/// matched by), and its numbers.
struct Row {
  std::string key;
  std::vector<double> numbers;
};

/// Every row of `st`, in the statement's order; dates and times as ISO text,
/// so that a date and its text read alike.
std::vector<Row> Rows(dbe::Statement& st, const std::vector<std::pair<std::string, dbe::Value>>& params) {
  benchsql::Bind(st, params);
  std::vector<Row> rows;
  while (st.Step()) {
    Row row;
    for (int c = 0; c < st.ColumnCount(); ++c) {
      const dbe::Value v = st.ColumnValue(c);
      if (v.IsNumber()) {
        row.numbers.push_back(v.AsFloat());
        row.key += "#";
      } else if (const auto* d = v.IfDateTime()) {
        row.key += d->ToIso();
      } else {
        row.key += v.IsNull() ? "<null>" : v.AsString();
      }
      row.key += '\t';
    }
    rows.push_back(std::move(row));
  }
  st.Reset();
  return rows;
}

/// Numbers equal to 12 significant digits: a sum in decimal and the same sum
/// on doubles (4968788998.9 and 4968788998.900003, 16382.18225 and
/// 16382.182249999998) are the same amount.
bool SameRow(const Row& a, const Row& b) {
  if (a.key != b.key || a.numbers.size() != b.numbers.size()) return false;
  for (size_t i = 0; i < a.numbers.size(); ++i) {
    const double scale = std::max({1.0, std::fabs(a.numbers[i]), std::fabs(b.numbers[i])});
    if (std::fabs(a.numbers[i] - b.numbers[i]) > 1e-12 * scale) return false;
  }
  return true;
}

std::string Show(const Row& row) {
  std::string out = row.key + " |";
  for (double n : row.numbers) out += " " + std::to_string(n);
  return out;
}

/// How many rows of `a` and `b` have no equal row on the other side, as
/// multisets: rows that tie in the statements' order may come in either order.
long long DifferingRows(const std::vector<Row>& a, const std::vector<Row>& b) {
  std::unordered_map<std::string, std::vector<const Row*>> unmatched;  // b's rows by their texts
  for (const Row& row : b) unmatched[row.key].push_back(&row);
  long long differing = 0;
  for (const Row& row : a) {
    auto& candidates = unmatched[row.key];
    auto match = std::find_if(candidates.begin(), candidates.end(), [&](const Row* r) { return SameRow(row, *r); });
    if (match != candidates.end()) {
      candidates.erase(match);
      continue;
    }
    if (differing++ == 0) std::printf("first row without its equal:\n  %s\n", Show(row).c_str());
  }
  for (const auto& [key, rows] : unmatched) differing += static_cast<long long>(rows.size());
  return differing;
}

}  // namespace

int Main() {
  long long invoices = bench::Size(10000, 200);
  if (const char* n = std::getenv("ORBEX_BENCH_INVOICES")) invoices = std::atoll(n);
  const fs::path dir = fs::temp_directory_path() / ("orbex-bench-sql-" + std::to_string(getpid()));
  fs::create_directories(dir);
  suitedb::Install();
  suitedb::demo::DemoOptions options;
  options.out = dir / "suite.db";
  options.settings = dir / "suite_db.conf";
  options.invoices = invoices;
  if (const char* db = std::getenv("ORBEX_BENCH_DB"); db && *db) {
    // A demo database made before (by orbex-demo-db, with the same user), copied so the run changes nothing.
    fs::copy_file(db, options.out);
    std::printf("Oracle front end benchmarks (demo database %s)\n", db);
  } else {
    auto summary = suitedb::demo::GenerateDemoDatabase(options);
    std::printf("Oracle front end benchmarks (demo database of %lld invoices, made in %.1f s)\n", invoices,
                summary.seconds);
  }

  dbe::DatabaseHandle handle =
      suitedb::OpenSuiteDatabase({"SERVER NAME=" + options.out.string(), "USER NAME=" + options.user_name});
  dbe::Engine& engine = dbe::Engine::Instance();
  dbe::Connection& connection = engine.ConnectionFor(handle, engine.DefaultSession());
  dbe::StatementTranslator& translator = *engine.TranslatorFor(handle);

  // The report statement as the form sends it: period of the bill of lading, every movement listed.
  std::string report = Read(SourceDir() / "tests/sql/golden/report_bl_all_movements.sql");
  const std::string native_sql = Read(SourceDir() / "bench/sql/native_report.sql");

  // Translation.
  orasql::SqliteSchema schema(connection);
  const double cold = bench::BestSeconds([&] {
    orasql::StmtPtr stmt = orasql::Parse(report);
    orasql::EmitSqlite(*stmt, schema);
  }, bench::Smoke() ? 1 : 200);
  const double cold_schema = bench::BestSeconds([&] {
    orasql::SqliteSchema fresh(connection);
    orasql::EmitSqlite(*orasql::Parse(report), fresh);
  }, bench::Smoke() ? 1 : 50);
  translator.Translate(report, connection);
  const double cached = bench::BestSeconds([&] {
    for (int i = 0; i < 1000; ++i) translator.Translate(report, connection);
  }, bench::Smoke() ? 1 : 20) / 1000;
  std::printf("translation of the report statement: cold %.1f us (with the table lookups %.1f us), cached %.2f us\n",
              cold * 1e6, cold_schema * 1e6, cached * 1e6);
  bench::Compare("translation: cold vs cached", "cold", cold, "cached", cached);

  // Execution, same connection, same parameters.
  auto translated = translator.Translate(report, connection);
  std::string translated_sql = translated->statements.back();
  if (const char* path = std::getenv("ORBEX_BENCH_DUMP")) {
    if (FILE* out = std::fopen(path, "w")) {
      std::fputs(translated_sql.c_str(), out);
      std::fclose(out);
    }
  }
  // A shape of the translation written by hand, to measure before building it (its rows are checked too).
  if (const char* path = std::getenv("ORBEX_BENCH_TRY")) translated_sql = Read(path);
  auto translated_st = connection.Prepare(translated_sql);
  auto native_st = connection.Prepare(native_sql);
  const std::vector<std::pair<std::string, dbe::Value>> params = {
      {"data_inicial", dbe::Value(dbe::DateTime::FromParts(2000, 1, 1))},
      {"data_final", dbe::Value(dbe::DateTime::FromParts(2100, 12, 31))},
      {"codigo_empresa", dbe::Value(0.0)},
      {"natureza_operacao", dbe::Value("0")},
      {"usuario", dbe::Value(options.user_name)}};
  // The native statement is written for SQLite's own rules: the nature code is bound as a number.
  auto native_params = params;
  native_params[3].second = dbe::Value(std::int64_t{0});
  // Both statements must give the same rows, value by value (numbers to 12
  // significant digits: the native statement adds the same amounts on doubles).
  const std::vector<Row> rows_translated = Rows(*translated_st, params);
  const std::vector<Row> rows_native = Rows(*native_st, native_params);
  const long long differing = DifferingRows(rows_translated, rows_native);
  std::printf("rows: translated %zu, native %zu, %s\n", rows_translated.size(), rows_native.size(),
              differing == 0 ? "the same rows, value by value"
                             : ("DIFFERENT (" + std::to_string(differing) + " rows differ)").c_str());
  if (std::getenv("ORBEX_BENCH_PLAN")) {
    // The query plans side by side, to see where the translated statement costs more.
    for (const std::string* sql : {&translated->statements.back(), &native_sql}) {
      auto plan = connection.Prepare("EXPLAIN QUERY PLAN " + *sql);
      std::printf("-- plan\n");
      while (plan->Step()) std::printf("%s\n", plan->ColumnValue(3).AsString().c_str());
    }
  }
  // In turns, best of several: the machine is shared, and a load that comes
  // and goes then falls on both; processor time is the steadier figure.
  const int repetitions = std::getenv("ORBEX_BENCH_REPEAT") ? std::atoi(std::getenv("ORBEX_BENCH_REPEAT")) : 7;
  const bench::BestTimes t = bench::BestInTurns(
      {[&] { Run(*translated_st, params); }, [&] { Run(*native_st, native_params); }}, repetitions);
  bench::Compare("report statement: translated vs native SQLite (wall)", "translated", t.wall[0], "native",
                 t.wall[1], kTargetRatio);
  bench::Compare("report statement: translated vs native SQLite (processor)", "translated", t.cpu[0], "native",
                 t.cpu[1], kTargetRatio);

  // NUMBER arithmetic in decimal against the same translation on SQLite's
  // doubles, alternated so that the machine's load falls on both alike.
  auto binary_st = connection.Prepare(Read(SourceDir() / "bench/sql/report_binary_arithmetic.sql"));
  const long long differing_binary = DifferingRows(rows_translated, Rows(*binary_st, params));
  if (differing_binary != 0) std::printf("rows: on doubles, %lld rows differ (DIFFERENT)\n", differing_binary);
  double t_decimal = 1e30, t_binary = 1e30;
  for (int i = 0; i < repetitions; ++i) {
    t_decimal = std::min(t_decimal, bench::BestSeconds([&] { Run(*translated_st, params); }, 1));
    t_binary = std::min(t_binary, bench::BestSeconds([&] { Run(*binary_st, params); }, 1));
  }
  bench::Compare("report statement: decimal vs binary arithmetic", "decimal", t_decimal, "doubles", t_binary, 1.10);
  binary_st.reset();

  translated_st.reset();
  native_st.reset();
  engine.CloseConnection(handle);
  fs::remove_all(dir);
  return differing == 0 ? 0 : 1;
}

int main() {
  try {
    return Main();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_sql: %s\n", e.what());
    return 1;
  }
}
