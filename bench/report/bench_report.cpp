// Report engine benchmark: the export-sales layout over 10,000 and 100,000
// rows to PDF, against a ReportLab script that draws the same texts and
// lines at the same places, in the same run; the first pass alone in pages
// per second; peak memory of each run (each runs in its own process, so the
// peak belongs to that run alone).
#include <QBuffer>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/report/export_sales_layout.h"
#include "bench/support/child_process.h"
#include "bench/support/harness.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/generator.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/screen_device.h"

namespace {

namespace fs = std::filesystem;


// Both the worker's database and the query in Worker use the name "Data_Base", and that shared
// name is what ties the query to this connection; CREATE=TRUE lets the first call make the file.
void OpenDatabase(dbe::Database& db, const std::string& file) {
  db.SetDatabaseName("Data_Base");
  db.SetDriverName("SQLITE");
  db.SetParams({"DATABASE=" + file, "CREATE=TRUE"});
  db.Open();
}

/// Processor time of this process (user and system), in seconds.
double CpuSeconds() {
  // CLOCK_PROCESS_CPUTIME_ID counts the processor time of every thread of the process, not of the
  // calling thread alone; for example, tv_sec 2 with tv_nsec 500000000 gives 2.5 seconds.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Made once, at the largest size; each worker reads only its first ROWS rows through the
// statement's ":limite", so smaller runs read a prefix of the same data.
void MakeDatabase(const std::string& file, long long rows) {
  dbe::Database db;
  OpenDatabase(db, file);
  std::string script = benchreport::kExportSalesTable;
  // 6 is the length of "@ROWS@"; only the first occurrence is replaced, and the table script holds
  // exactly one.
  script.replace(script.find("@ROWS@"), 6, std::to_string(rows));
  db.GetConnection().ExecuteScript(script);
}

/// Keeps the pages of a run, to write them again at each deflate level.
class KeepPages : public rpt::Device {
 public:
  // Job events are ignored: the device only holds a shared pointer to each page, so the pages
  // outlive the print and can be fed again to every writer.
  void StartJob(const rpt::JobInfo&) override {}
  void ReceivePage(std::shared_ptr<const rpt::Page> page) override { pages.push_back(std::move(page)); }
  void EndJob() override {}
  void CancelJob() override {}
  std::vector<std::shared_ptr<const rpt::Page>> pages;
};

/// The same pages written at every deflate level: processor time and size.
void MeasureLevels(rpt::Report& report) {
  // The layout is run once here, so the times below cover PDF encoding alone, never page layout.
  KeepPages kept;
  report.PrintTo(kept);
  std::printf("deflate level: processor seconds, MiB (%zu pages)\n", kept.pages.size());
  // Levels 0 to 9 are the deflate range; the line for rpt::kPdfDeflateLevel is marked "(chosen)".
  for (int level = 0; level <= 9; ++level) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const double cpu_start = CpuSeconds();
    {
      rpt::PdfWriter writer(buffer, "levels", "bench", level);
      for (const auto& page : kept.pages) writer.AddPage(*page);
      writer.Finish();
    }
    std::printf("  %d: %.3f s, %.2f MiB%s\n", level, CpuSeconds() - cpu_start, buffer.size() / 1048576.0,
                level == rpt::kPdfDeflateLevel ? "  (chosen)" : "");
  }
}

/// Worker: `worker pdf|count|screen|levels DB ROWS [OUT]`, prints "seconds pages cpu-seconds";
/// `worker make-db DB ROWS` makes the database (for profiling by hand).
int Worker(int argc, char** argv) {
  // Arguments: argv[1] "worker", argv[2] mode, argv[3] database file, argv[4] rows, and argv[5]
  // the output file for the pdf mode.
  if (argc < 5) return 2;
  // make-db returns before any GUI object exists; the comma operator makes the result 0.
  if (std::string(argv[2]) == "make-db") return MakeDatabase(argv[3], std::atoll(argv[4])), 0;
  // Without a display the offscreen platform is used, unless the caller has set one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string mode = argv[2];
  dbe::Database db;
  OpenDatabase(db, argv[3]);
  dbe::Query query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(benchreport::kExportSalesSelect);
  // seq starts at 0, so "seq < N" yields exactly N rows: 10000 gives seq 0 to 9999.
  query.ParamByName("limite").SetAsInteger(std::atoll(argv[4]));
  rpt::DBPipeline pipeline("Relatorio");
  pipeline.SetDataSet(&query);
  auto report = benchreport::BuildExportSalesReport(pipeline);
  // A fixed print time keeps the footer's printed time the same in every run.
  report->SetPrintDateTime(dbe::DateTime::FromParts(2026, 12, 15, 10, 0));

  // Both clocks start after the layout is built, so setup is left out of every figure.
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = CpuSeconds();
  int pages = 0;
  // The levels mode prints its own table and not the three figures Parse expects; main never asks
  // for it.
  if (mode == "levels") {
    MeasureLevels(*report);
    return 0;
  }
  // The count mode runs only the generator's page count, with no output device; main reports it as
  // the first pass alone.
  if (mode == "count") {
    rpt::Generator generator(*report);
    pages = generator.CountPages();
  } else if (mode == "screen") {
    // A preview: the screen keeps every page of the run for navigation (in its page file).
    rpt::ScreenDevice screen;
    report->PrintTo(screen);
    pages = screen.PageCount();
  } else {
    // The pdf mode prints to a PDF file at argv[5] with no dialog; the page count is read from the
    // report after printing.
    report->SetDeviceType("PDFFile");
    report->SetTextFileName(argv[5]);
    report->SetShowPrintDialog(false);
    report->Print();
    pages = report->PageCount();
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // Exactly three numbers, in the order that Parse reads with "%lf %d %lf".
  std::printf("%.6f %d %.6f\n", took.count(), pages, CpuSeconds() - cpu_start);
  return 0;
}

struct Figures {
  double seconds = 0;  // wall clock
  int pages = 0;
  double cpu_seconds = 0;  // processor time: steadier than wall time on a shared machine
  double peak_mib = 0;
};

// Any failed child or output that does not give all three numbers ends the whole benchmark with
// exit status 1, printing what the child wrote.
Figures Parse(const bench::ChildRun& r, const char* what) {
  Figures f;
  if (!r.ok || std::sscanf(r.out.c_str(), "%lf %d %lf", &f.seconds, &f.pages, &f.cpu_seconds) != 3) {
    std::fprintf(stderr, "%s failed: %s\n", what, r.out.c_str());
    std::exit(1);
  }
  f.peak_mib = r.peak_mib;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // The binary calls itself as a worker, so every measured run is a process of its own and the
  // peak memory that RunChild reports belongs to that run alone.
  if (argc > 1 && std::string(argv[1]) == "worker") return Worker(argc, argv);

  // /proc/self/exe is the Linux link to the running executable, used to start the workers.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // The ORBEX_SOURCE_DIR environment variable, when set, takes the place of the built-in macro of
  // the same name.
  const char* source_dir = std::getenv("ORBEX_SOURCE_DIR");
  const std::string peer =
      (fs::path(source_dir ? source_dir : ORBEX_SOURCE_DIR) / "bench/report/reportlab_peer.py").string();
  const std::string cairo_peer =
      (fs::path(source_dir ? source_dir : ORBEX_SOURCE_DIR) / "bench/report/cairo_peer.py").string();
#ifdef ORBEX_LIBHARU_PEER
  // Only builds that define ORBEX_LIBHARU_PEER compare against libharu; otherwise the empty path
  // skips that comparison below.
  const std::string libharu_peer = ORBEX_LIBHARU_PEER;
#else
  const std::string libharu_peer;
#endif
  const std::vector<long long> sizes =
      bench::Smoke() ? std::vector<long long>{200, 1000} : std::vector<long long>{10000, 100000};

  // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array and not a
  // string literal.
  char folder_template[] = "/tmp/orbex-bench-report-XXXXXX";
  const fs::path folder = mkdtemp(folder_template);
  const std::string db_file = (folder / "vendas.db").string();
  MakeDatabase(db_file, sizes.back());

  std::printf("export-sales layout to PDF (A4 landscape, company and invoice groups, 22 columns a row)\n");
  std::vector<Figures> ours_by_size;
  for (long long rows : sizes) {
    const std::string n = std::to_string(rows);
    const Figures ours =
        Parse(bench::RunChild({self, "worker", "pdf", db_file, n, (folder / ("ours-" + n + ".pdf")).string()}),
              "report engine");
    const Figures first = Parse(bench::RunChild({self, "worker", "count", db_file, n}), "first pass");
    const Figures screen = Parse(bench::RunChild({self, "worker", "screen", db_file, n}), "preview");
    const Figures peer_run = Parse(
        bench::RunChild({"/usr/bin/python3", peer, db_file, n, (folder / ("reportlab-" + n + ".pdf")).string()}),
        "ReportLab");
    std::printf("\n%lld rows: %d pages (ReportLab: %d)\n", rows, ours.pages, peer_run.pages);
    const std::string our_pdf = (folder / ("ours-" + n + ".pdf")).string();
    if (!libharu_peer.empty()) {
      const Figures haru = Parse(
          bench::RunChild({libharu_peer, db_file, n, (folder / ("libharu-" + n + ".pdf")).string()}), "libharu");
      bench::Compare("  PDF, processor time (ours / libharu)", "report engine", ours.cpu_seconds, "libharu",
                     haru.cpu_seconds, 1.0);
      std::printf("  peak memory: libharu %.1f MiB\n", haru.peak_mib);
    }
    const std::string cairo_pdf = (folder / ("cairo-" + n + ".pdf")).string();
    const Figures cairo = Parse(bench::RunChild({"/usr/bin/python3", cairo_peer, db_file, n, cairo_pdf}), "cairo");
    // File sizes are read from disk, after each child has finished writing its PDF.
    const double our_mib = static_cast<double>(fs::file_size(our_pdf)) / 1048576.0;
    const double cairo_mib = static_cast<double>(fs::file_size(cairo_pdf)) / 1048576.0;
    std::printf("  PDF file size: report engine %.2f MiB, cairo %.2f MiB, ratio %.3f (target <= 1.00: %s)\n",
                our_mib, cairo_mib, our_mib / cairo_mib, our_mib <= cairo_mib ? "met" : "MISSED");
    std::printf("  cairo: %d pages, %.2f s processor, %.1f MiB peak\n", cairo.pages, cairo.cpu_seconds,
                cairo.peak_mib);
    // Target: at least twice ReportLab's throughput, i.e. at most half its time.
    bench::Compare("  PDF, processor time (ours / ReportLab)", "report engine", ours.cpu_seconds, "ReportLab",
                   peer_run.cpu_seconds, 0.5);
    // The same 0.5 bound is applied to wall time, which a shared machine makes less steady than
    // processor time.
    bench::Compare("  PDF, wall time (ours / ReportLab)", "report engine", ours.seconds, "ReportLab",
                   peer_run.seconds, 0.5);
    std::printf(
        "  throughput per processor second: %.0f rows/s, %.1f pages/s (ReportLab %.0f rows/s, %.1f "
        "pages/s)\n",
        rows / ours.cpu_seconds, ours.pages / ours.cpu_seconds, rows / peer_run.cpu_seconds,
        peer_run.pages / peer_run.cpu_seconds);
    std::printf("  first pass alone: %.4f s processor (%.4f s wall), %.0f pages/s\n", first.cpu_seconds,
                first.seconds, first.pages / first.cpu_seconds);
    std::printf("  peak memory: report engine %.1f MiB, first pass %.1f MiB, ReportLab %.1f MiB\n",
                ours.peak_mib, first.peak_mib, peer_run.peak_mib);
    std::printf("  preview (pages kept in the page file): %.1f MiB peak for %d pages, %.4f s processor\n",
                screen.peak_mib, screen.pages, screen.cpu_seconds);
    ours_by_size.push_back(ours);
  }
  // With the full sizes, 100000 / 10000 gives 10; memory growth is the ratio of the two pdf runs'
  // peaks.
  const double row_growth = static_cast<double>(sizes.back()) / static_cast<double>(sizes.front());
  const double mem_growth = ours_by_size.back().peak_mib / ours_by_size.front().peak_mib;
  std::printf(
      "\nrows grew %.0fx; the engine's peak memory grew %.2fx (%.1f -> %.1f MiB; target: far below the rows' "
      "growth)\n",
      row_growth, mem_growth, ours_by_size.front().peak_mib, ours_by_size.back().peak_mib);
  std::error_code ignored;  // a temporary folder that cannot be removed is not the benchmark's failure
  fs::remove_all(folder, ignored);
  return 0;
}
