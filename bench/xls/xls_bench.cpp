// The workbook's cost: a million cells (100,000 rows of ten mixed fields)
// filled and saved through xls::Workbook, against Python's xlsxwriter
// writing the same cells, and libxlsxwriter called directly as the floor.
// Each contender runs in a child process of its own, so its peak memory is
// its own.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/harness.h"
#include "platform/xls/workbook.h"

extern char** environ;

namespace {

struct Run {
  double seconds = 0;      ///< wall time
  double cpu_seconds = 0;  ///< user and system time: less moved by other work on a busy machine
  double peak_mib = 0;
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

Run Measure(const std::function<pid_t()>& start) {
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = start();
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a contender failed\n");
    std::exit(1);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
  return {took.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Best time and highest peak of each contender over `repetitions` rounds.
// The contenders take turns within a round, so a change in the machine's
// load during the run falls on all of them alike.
std::vector<Run> Best(const std::vector<std::function<pid_t()>>& contenders, int repetitions) {
  std::vector<Run> best(contenders.size(), Run{1e300, 1e300, 0});
  for (int i = 0; i < repetitions; ++i)
    for (std::size_t c = 0; c < contenders.size(); ++c) {
      const Run r = Measure(contenders[c]);
      best[c].seconds = std::min(best[c].seconds, r.seconds);
      best[c].cpu_seconds = std::min(best[c].cpu_seconds, r.cpu_seconds);
      best[c].peak_mib = std::max(best[c].peak_mib, r.peak_mib);
    }
  return best;
}

pid_t ForkDoing(const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      ::_exit(1);
    }
    ::_exit(0);
  }
  return pid;
}

// The fields of row i, the same in every contender.
void FillWorkbook(const std::string& path, long long rows) {
  xls::Workbook book;
  xls::Worksheet& s = book.Sheet(0);
  for (int i = 0; i < rows; ++i) {
    s.SetText(0, i, "Cliente " + std::to_string(i % 997));
    s.SetFloat(1, i, i * 1.25);
    s.SetInteger(2, i, i);
    s.SetDateTime(3, i, dbe::DateTime(45000 + i % 3000 + 0.5));
    s.SetText(4, i, "NF-" + std::to_string(i));
    s.SetFloat(5, i, (i % 1000) / 7.0);
    s.SetInteger(6, i, i % 97);
    s.SetDateTime(7, i, dbe::DateTime(45000 + i % 3000));
    s.SetText(8, i, "Observação " + std::to_string(i % 13));
    s.SetFloat(9, i, i * 0.01);
  }
  book.SaveAs(path);
}

void DirectLibrary(const std::string& path, long long rows) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* s = workbook_add_worksheet(book, nullptr);
  lxw_format* date = workbook_add_format(book);
  format_set_num_format_index(date, 14);
  lxw_format* date_time = workbook_add_format(book);
  format_set_num_format_index(date_time, 22);
  for (lxw_row_t i = 0; i < rows; ++i) {
    worksheet_write_string(s, i, 0, ("Cliente " + std::to_string(i % 997)).c_str(), nullptr);
    worksheet_write_number(s, i, 1, i * 1.25, nullptr);
    worksheet_write_number(s, i, 2, i, nullptr);
    worksheet_write_number(s, i, 3, 45000 + i % 3000 + 0.5, date_time);
    worksheet_write_string(s, i, 4, ("NF-" + std::to_string(i)).c_str(), nullptr);
    worksheet_write_number(s, i, 5, (i % 1000) / 7.0, nullptr);
    worksheet_write_number(s, i, 6, i % 97, nullptr);
    worksheet_write_number(s, i, 7, 45000 + i % 3000, date);
    worksheet_write_string(s, i, 8, ("Observação " + std::to_string(i % 13)).c_str(), nullptr);
    worksheet_write_number(s, i, 9, i * 0.01, nullptr);
  }
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("libxlsxwriter failed");
}

pid_t SpawnPython(const std::string& script, const std::string& path, long long rows, const char* mode) {
  const std::string rows_text = std::to_string(rows);
  std::vector<char*> argv = {const_cast<char*>("/usr/bin/python3"),
                             const_cast<char*>(script.c_str()),
                             const_cast<char*>(path.c_str()),
                             const_cast<char*>(rows_text.c_str()),
                             const_cast<char*>(mode),
                             nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

double FileMiB(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
  const long long rows = bench::Size(100000, 200);
  const int repetitions = bench::Smoke() ? 1 : 3;
  const char* source = std::getenv("ORBEX_SOURCE_DIR");
  const std::string script =
      (std::filesystem::path(source ? source : ORBEX_SOURCE_DIR_FALLBACK) / "bench/xls/peer_xlsxwriter.py")
          .string();
  const auto folder =
      std::filesystem::temp_directory_path() / ("orbex-bench-xls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = [&](const char* name) { return (folder / name).string(); };

  std::printf(
      "Spreadsheet benchmarks (%lld rows x 10 fields = %lld cells; best of %d, each in its own process)\n",
      rows, rows * 10, repetitions);
  const auto runs = Best({[&] { return ForkDoing([&] { FillWorkbook(file("ours.xlsx"), rows); }); },
                          [&] { return ForkDoing([&] { DirectLibrary(file("direct.xlsx"), rows); }); },
                          [&] { return SpawnPython(script, file("py_default.xlsx"), rows, "default"); },
                          [&] { return SpawnPython(script, file("py_constant.xlsx"), rows, "constant"); }},
                         repetitions);
  const Run &ours = runs[0], &direct = runs[1], &py_default = runs[2], &py_constant = runs[3];

  bench::Compare("workbook vs python xlsxwriter (default mode)", "xls::Workbook", ours.seconds,
                 "xlsxwriter.py", py_default.seconds, 1.0 / 3.0);
  bench::Compare("workbook vs python xlsxwriter (constant_memory)", "xls::Workbook", ours.seconds,
                 "xlsxwriter.py cm", py_constant.seconds, 1.0 / 3.0);
  bench::Compare("workbook vs libxlsxwriter called directly", "xls::Workbook", ours.seconds, "libxlsxwriter",
                 direct.seconds);
  std::printf("CPU time (user + system):\n");
  bench::Compare("  workbook vs python xlsxwriter (default mode)", "xls::Workbook", ours.cpu_seconds,
                 "xlsxwriter.py", py_default.cpu_seconds, 1.0 / 3.0);
  bench::Compare("  workbook vs python xlsxwriter (constant_memory)", "xls::Workbook", ours.cpu_seconds,
                 "xlsxwriter.py cm", py_constant.cpu_seconds, 1.0 / 3.0);
  bench::Compare("  workbook vs libxlsxwriter called directly", "xls::Workbook", ours.cpu_seconds,
                 "libxlsxwriter", direct.cpu_seconds);
  std::printf(
      "peak memory MiB: xls::Workbook %.1f, python default %.1f, python constant_memory %.1f, "
      "libxlsxwriter direct %.1f\n",
      ours.peak_mib, py_default.peak_mib, py_constant.peak_mib, direct.peak_mib);
  std::printf("file MiB: xls::Workbook %.2f, python default %.2f, python constant_memory %.2f\n",
              FileMiB(file("ours.xlsx")), FileMiB(file("py_default.xlsx")),
              FileMiB(file("py_constant.xlsx")));
  std::filesystem::remove_all(folder);
  return 0;
}
