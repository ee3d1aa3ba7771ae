// Timing and memory figures for the side-by-side benchmarks.
#include "bench/support/harness.h"
#include "tests/support/shared_login_password.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace bench {

bool Smoke() { return std::getenv("ORBEX_BENCH_SMOKE") != nullptr; }

void UseSharedLoginPassword() {
  if (std::getenv("ORBEX_PG_URL_FILE")) setenv("ORBEX_PASSWORD", testsupport::SharedLoginPassword().c_str(), 1);
}

std::string PostgresUrl() {
  if (const char* url = std::getenv("ORBEX_PG_URL"); url && *url) return url;
  std::string url;
  if (const char* file = std::getenv("ORBEX_PG_URL_FILE")) {
    std::ifstream in(file);
    std::getline(in, url);
  }
  return url;
}

int RunUnderThrowawayCluster(const std::string& script, const char* program_name) {
  std::fprintf(stderr, "%s: no ORBEX_PG_URL; starting a throwaway cluster\n", program_name);
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = '\0';
  execl(script.c_str(), script.c_str(), "run", "--", self, static_cast<char*>(nullptr));
  std::perror((std::string(program_name) + ": cannot run " + script).c_str());
  return 1;
}

long long Size(long long full, long long smoke) { return Smoke() ? smoke : full; }

double BestSeconds(const std::function<void()>& work, int repetitions) {
  if (Smoke()) repetitions = 1;
  else work();  // warm-up: caches, first-use allocations
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < repetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

BestTimes BestInTurns(const std::vector<std::function<void()>>& contenders, int repetitions) {
  if (Smoke()) {
    repetitions = 1;
  } else {
    for (const auto& work : contenders) work();
  }
  const auto thread_cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  BestTimes best{std::vector<double>(contenders.size(), std::numeric_limits<double>::max()),
                 std::vector<double>(contenders.size(), std::numeric_limits<double>::max())};
  for (int i = 0; i < repetitions; ++i) {
    for (size_t c = 0; c < contenders.size(); ++c) {
      const double cpu_start = thread_cpu();
      const auto start = std::chrono::steady_clock::now();
      contenders[c]();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best.wall[c] = std::min(best.wall[c], took.count());
      best.cpu[c] = std::min(best.cpu[c], thread_cpu() - cpu_start);
    }
  }
  return best;
}

double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Compare(const std::string& name, const std::string& a_name, double a, const std::string& b_name, double b,
               double target_max) {
  const double ratio = b > 0 ? a / b : 0;
  std::printf("%-48s %-22s %10.6f s  %-22s %10.6f s  ratio %6.3f", name.c_str(), a_name.c_str(), a,
              b_name.c_str(), b, ratio);
  if (target_max > 0) std::printf("  (target <= %.2f: %s)", target_max, ratio <= target_max ? "met" : "MISSED");
  std::printf("\n");
  return ratio;
}

}  // namespace bench
