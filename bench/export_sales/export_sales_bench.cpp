// The export-sales report over generated suite databases: orbex-report end
// to end against the report statement alone run by orbex-sql (both child
// processes, wall time and peak memory), and the report's own time split
// into query, layout and PDF, each phase in a child process of its own so
// that its peak memory is its own.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/child_process.h"
#include "bench/export_sales/report_phases.h"
#include "bench/support/harness.h"

namespace {

namespace fs = std::filesystem;
using bench::ChildRun;
using benchexport::PhaseFigures;

constexpr double kTargetRatio = 1.2;  // orbex-report at most 1.2 times the statement alone
// Databases of this many invoices and more take minutes to make: they are
// kept between runs in the benchmark's cache folder.
constexpr long long kCachedFrom = 100000;

/// A short digest of the schema of a database the demo generator made (its
/// sqlite_master), so that a cached database of an older schema is made again.
std::string SchemaDigest(const fs::path& db) {
  sqlite3* handle = nullptr;
  std::uint64_t hash = 1469598103934665603ull;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT coalesce(sql, name) FROM sqlite_master ORDER BY name", -1, &st,
                           nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW)
        for (const unsigned char* p = sqlite3_column_text(st, 0); p && *p; ++p) hash = (hash ^ *p) * 1099511628211ull;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(handle);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

/// $ORBEX_BENCH_CACHE, else $XDG_CACHE_HOME/orbex-bench, else ~/.cache/orbex-bench.
fs::path CacheFolder() {
  if (const char* dir = std::getenv("ORBEX_BENCH_CACHE"); dir && *dir) return dir;
  if (const char* dir = std::getenv("XDG_CACHE_HOME"); dir && *dir) return fs::path(dir) / "orbex-bench";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/tmp") / ".cache" / "orbex-bench";
}

/// Child side: `phase query|layout|pdf|statement DB [OUT.pdf]`. Prints the
/// phase's figures, or for `statement` orbex-sql's arguments, each ended by a NUL.
int PhaseMain(const std::vector<std::string>& args) {
  if (args.size() < 3) return 2;
  const std::string& mode = args[1];
  try {
    benchexport::ReportSession session(args[2], benchexport::ReportFilters{});
    if (mode == "statement") {
      for (const std::string& a : benchexport::StatementArguments(session))
        std::fwrite(a.c_str(), 1, a.size() + 1, stdout);
      return 0;
    }
    PhaseFigures f;
    if (mode == "query")
      f = benchexport::RunQuery(session);
    else if (mode == "layout")
      f = benchexport::RunLayout(session);
    else if (mode == "pdf" && args.size() > 3)
      f = benchexport::RunPdf(session, args[3]);
    else
      return 2;
    std::fputs(benchexport::FormatFigures(f).c_str(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_export_sales %s: %s\n", mode.c_str(), e.what());
    return 1;
  }
  return 0;
}

[[noreturn]] void Fail(const std::string& what, const ChildRun& run) {
  std::fprintf(stderr, "bench_export_sales: %s failed (output: %s)\n", what.c_str(), run.out.c_str());
  std::exit(1);
}

/// The best (fastest) of repeated runs of a child, and the highest peak seen.
struct Best {
  ChildRun run;
  double peak_mib = 0;
  bool any = false;
  void Add(const ChildRun& r) {
    if (!any || r.wall_seconds < run.wall_seconds) run = r;
    peak_mib = std::max(peak_mib, r.peak_mib);
    any = true;
  }
};

struct PhaseBest {
  PhaseFigures figures;
  double peak_mib = 0;
  bool any = false;
};

void RunPhase(const std::string& self, const std::string& mode, const std::string& db, const std::string& pdf,
              PhaseBest& best) {
  std::vector<std::string> argv{self, "phase", mode, db};
  if (!pdf.empty()) argv.push_back(pdf);
  const ChildRun run = bench::RunChild(argv);
  PhaseFigures f;
  if (!run.ok || !benchexport::ParseFigures(run.out, f)) Fail("the " + mode + " phase", run);
  if (!best.any || f.seconds < best.figures.seconds) best.figures = f;
  best.peak_mib = std::max(best.peak_mib, run.peak_mib);
  best.any = true;
}

struct SizeResult {
  long long invoices = 0;
  PhaseBest query, layout, pdf;
  Best report, peer;
  long long report_rows = 0, peer_rows = 0;
  int report_pages = 0;
};

/// Rewrites the settings' SERVER NAME to `db` (the file is written in place, so it keeps its mode).
void PointSettingsAt(const std::string& settings, const fs::path& db) {
  std::ifstream in(settings);
  std::string text, line;
  while (std::getline(in, line)) text += (line.rfind("SERVER NAME=", 0) == 0 ? "SERVER NAME=" + db.string() : line) + "\n";
  in.close();
  std::ofstream(settings, std::ios::trunc) << text;
}

/// Makes the demo database of `invoices` by orbex-demo-db in a child of its
/// own (a child's peak memory counts the memory it was forked with, so the
/// benchmark itself must stay small).
void MakeDatabase(const std::string& self, const fs::path& db, const std::string& settings, long long invoices) {
  const std::string n = std::to_string(invoices);
  const ChildRun made = bench::RunChild({(fs::path(self).parent_path() / "orbex-demo-db").string(), "--out",
                                         db.string(), "--invoices", n, "--settings", settings});
  if (!made.ok) Fail("orbex-demo-db", made);
  std::printf("  %lld invoices: database made in %.1f s\n", invoices, made.wall_seconds);
  std::fflush(stdout);
}

SizeResult MeasureSize(const std::string& self, const fs::path& folder, long long invoices, int repetitions) {
  SizeResult r;
  r.invoices = invoices;
  const std::string n = std::to_string(invoices);
  fs::path db = folder / ("suite-" + n + ".db");
  bool cached = false;
  if (invoices >= kCachedFrom) {
    // The schema of today's generator, from a tiny database made now.
    const fs::path probe = folder / "schema-probe.db";
    MakeDatabase(self, probe, probe.string() + ".conf", 10);
    const fs::path cache = CacheFolder();
    fs::create_directories(cache);
    db = cache / ("suite-" + n + "-" + SchemaDigest(probe) + ".db");
    fs::remove(probe);
    fs::remove(probe.string() + ".conf");
    cached = fs::exists(db) && fs::exists(db.string() + ".conf");
    if (cached) std::printf("  %lld invoices: database from the cache, %s\n", invoices, db.c_str());
  }
  const std::string settings = db.string() + ".conf";
  if (!cached && invoices >= kCachedFrom) {
    // Made under another name and renamed: an interrupted run leaves no half database in the cache.
    const fs::path making = db.string() + ".making";
    MakeDatabase(self, making, making.string() + ".conf", invoices);
    PointSettingsAt(making.string() + ".conf", db);
    fs::rename(making.string() + ".conf", settings);
    fs::rename(making, db);
  } else if (!cached) {
    MakeDatabase(self, db, settings, invoices);
  }
  // Every child reads its user and password from the settings written beside the database.
  setenv("ORBEX_SETTINGS", settings.c_str(), 1);

  // The peer's statement: the form's own before-open handler writes it.
  const ChildRun statement = bench::RunChild({self, "phase", "statement", db.string()});
  if (!statement.ok) Fail("writing the statement", statement);
  std::vector<std::string> peer_argv{(fs::path(self).parent_path() / "orbex-sql").string(), "--db",
                                     db.string()};
  for (size_t at = 0; at < statement.out.size();) {
    const size_t end = statement.out.find('\0', at);
    peer_argv.push_back(statement.out.substr(at, end - at));
    at = end == std::string::npos ? statement.out.size() : end + 1;
  }
  const benchexport::ReportFilters filters;
  const std::vector<std::string> report_argv{(fs::path(self).parent_path() / "orbex-report").string(),
                                             "--db",
                                             db.string(),
                                             "--company",
                                             "0",
                                             "--from",
                                             filters.from,
                                             "--to",
                                             filters.to,
                                             "--pdf",
                                             (folder / ("report-" + n + ".pdf")).string()};

  for (int i = 0; i < repetitions; ++i) {
    // Side by side, alternating, so a load that comes and goes hits both alike.
    const ChildRun report = bench::RunChild(report_argv);
    if (!report.ok ||
        std::sscanf(report.out.c_str(), "%lld rows, %d pages", &r.report_rows, &r.report_pages) != 2)
      Fail("orbex-report", report);
    r.report.Add(report);
    const ChildRun peer = bench::RunChild(peer_argv, false);
    if (!peer.ok) Fail("orbex-sql", peer);
    r.peer_rows = peer.lines - 1;  // less the header line
    r.peer.Add(peer);

    RunPhase(self, "query", db.string(), "", r.query);
    RunPhase(self, "layout", db.string(), "", r.layout);
    RunPhase(self, "pdf", db.string(), (folder / ("phase-" + n + ".pdf")).string(), r.pdf);
  }
  if (invoices < kCachedFrom) {
    fs::remove(db);
    fs::remove(settings);
  }
  return r;
}

void PrintPhases(const std::vector<SizeResult>& results) {
  std::printf("\nreport phases (the form driven as orbex-report drives it; one child process per phase)\n");
  std::printf("%9s %8s %6s %6s %9s %9s %9s %9s %10s %10s %10s\n", "invoices", "rows", "pages", "passes",
              "query s", "layout s", "PDF s", "total s", "query MiB", "layout MiB", "PDF MiB");
  for (const SizeResult& r : results) {
    const PhaseFigures& q = r.query.figures;
    const PhaseFigures& p = r.pdf.figures;
    std::printf("%9lld %8lld %6d %6d %9.3f %9.3f %9.3f %9.3f %10.1f %10.1f %10.1f\n", r.invoices, p.rows,
                p.pages, p.passes, q.seconds, p.seconds - p.device_seconds - q.seconds, p.device_seconds,
                p.seconds, r.query.peak_mib, r.layout.peak_mib, r.pdf.peak_mib);
  }
  std::printf(
      "  query: the form's Q_Relatorio opened through the report's pipeline and every row read (and kept "
      "for the second pass);\n"
      "  PDF: time inside the PDF device during the run to the PDF file (total); layout: the rest of that "
      "run\n"
      "  less the query. Peak memory: query alone; the run into a device that drops the pages; the PDF "
      "run.\n");
  for (const SizeResult& r : results)
    std::printf(
        "  %lld invoices: run into the dropping device %.3f s; processor s: query %.3f, drop run %.3f, PDF "
        "run %.3f\n",
        r.invoices, r.layout.figures.seconds, r.query.figures.cpu_seconds, r.layout.figures.cpu_seconds,
        r.pdf.figures.cpu_seconds);
}

bool PrintEndToEnd(const std::vector<SizeResult>& results) {
  std::printf(
      "\nend to end (processes): orbex-report --pdf against the report statement alone through orbex-sql\n");
  std::printf("%9s %8s %15s %12s %10s %13s %12s %10s %7s %9s\n", "invoices", "rows", "orbex-report s",
              "(cpu s)", "MiB", "statement s", "(cpu s)", "MiB", "ratio", "cpu ratio");
  bool rows_agree = true;
  for (const SizeResult& r : results) {
    const double ratio = r.report.run.wall_seconds / r.peer.run.wall_seconds;
    const double cpu_ratio = r.report.run.cpu_seconds / r.peer.run.cpu_seconds;
    std::printf("%9lld %8lld %15.3f %12.3f %10.1f %13.3f %12.3f %10.1f %7.2f %9.2f  (target <= %.1f: %s)\n",
                r.invoices, r.report_rows, r.report.run.wall_seconds, r.report.run.cpu_seconds,
                r.report.peak_mib, r.peer.run.wall_seconds, r.peer.run.cpu_seconds, r.peer.peak_mib, ratio,
                cpu_ratio, kTargetRatio, ratio <= kTargetRatio ? "met" : "MISSED");
    const bool agree = r.report_rows == r.peer_rows && r.report_rows == r.pdf.figures.rows &&
                       r.report_rows == r.query.figures.rows && r.report_pages == r.pdf.figures.pages;
    if (!agree) {
      std::printf(
          "  rows DIFFER: orbex-report %lld, orbex-sql %lld, query phase %lld, PDF phase %lld (pages "
          "%d/%d)\n",
          r.report_rows, r.peer_rows, r.query.figures.rows, r.pdf.figures.rows, r.report_pages,
          r.pdf.figures.pages);
      rows_agree = false;
    }
  }
  for (const SizeResult& r : results) {
    bench::Compare("  " + std::to_string(r.invoices) + " invoices, wall time", "orbex-report",
                   r.report.run.wall_seconds, "statement alone", r.peer.run.wall_seconds, kTargetRatio);
  }
  return rows_agree;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() > 1 && args[1] == "phase") return PhaseMain({args.begin() + 1, args.end()});

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (const char* program : {"orbex-report", "orbex-sql", "orbex-demo-db"}) {
    if (!fs::exists(fs::path(self).parent_path() / program)) {
      std::fprintf(stderr, "bench_export_sales: %s is not beside the benchmark; build it first\n", program);
      return 1;
    }
  }
  std::vector<long long> sizes =
      bench::Smoke() ? std::vector<long long>{300} : std::vector<long long>{10000, 100000, 1000000};
  if (const char* n = std::getenv("ORBEX_BENCH_INVOICES")) sizes = {std::atoll(n)};
  int repetitions = bench::Smoke() ? 1 : 3;
  if (const char* n = std::getenv("ORBEX_BENCH_REPEAT")) repetitions = std::max(1, std::atoi(n));

  char folder_template[] = "/tmp/orbex-bench-export-sales-XXXXXX";
  if (!mkdtemp(folder_template)) return 1;
  const fs::path folder = folder_template;
  // Qt in every child wants a private runtime folder; the benchmark's own serves (mode 0700).
  if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  const benchexport::ReportFilters filters;
  std::printf(
      "export-sales report: all companies, every exchange-contract movement, bill-of-lading period %s to %s\n"
      "(demo suite databases; best wall time of %d run%s; peak memory of each child process from wait4)\n",
      filters.from.c_str(), filters.to.c_str(), repetitions, repetitions == 1 ? "" : "s");
  std::fflush(stdout);
  std::vector<SizeResult> results;
  for (long long invoices : sizes) results.push_back(MeasureSize(self, folder, invoices, repetitions));
  PrintPhases(results);
  const bool rows_agree = PrintEndToEnd(results);
  // Linux counts in a child's peak the memory it was forked with (before its exec).
  std::printf("  a child's peak memory is its own wherever it is above the benchmark's own peak, %.1f MiB\n",
              bench::PeakMemoryMiB());
  std::error_code ignored;  // a temporary folder left behind is not the benchmark's failure
  fs::remove_all(folder, ignored);
  return rows_agree ? 0 : 1;
}
