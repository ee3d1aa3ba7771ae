// A small side-by-side benchmark harness: time two or more contenders on
// the same work in one process, print the times and their ratios.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// True when ORBEX_BENCH_SMOKE is set: run tiny sizes once, to prove it works.
bool Smoke();

/// The PostgreSQL server to measure on: $ORBEX_PG_URL, else the first line of
/// the file $ORBEX_PG_URL_FILE names (the tests' cluster), else empty.
std::string PostgresUrl();

/// On the tests' shared cluster, gives the suite databases this program loads
/// the login password the test programs give theirs (ORBEX_PASSWORD, which the
/// settings take over the file's): login roles belong to the whole server.
void UseSharedLoginPassword();
/// Runs this program again under a throwaway cluster (`script` is
/// scripts/pg-cluster.sh: `run -- PROGRAM`), which sets ORBEX_PG_URL and stops
/// the cluster afterwards; for a benchmark that found no server. Returns only
/// when that cannot start (exit status 1 then).
int RunUnderThrowawayCluster(const std::string& script, const char* program_name);

/// `full` normally, `smoke` in smoke mode.
long long Size(long long full, long long smoke);

/// Best wall time in seconds of `repetitions` runs of `work` (after one warm-up run unless smoke).
double BestSeconds(const std::function<void()>& work, int repetitions = 5);

/// Best times of contenders run in turns (a, b, a, b, ...: a load that
/// comes and goes on the machine then falls on both), after one warm-up run
/// of each unless smoke: wall seconds and this thread's processor seconds.
struct BestTimes {
  std::vector<double> wall, cpu;
};
BestTimes BestInTurns(const std::vector<std::function<void()>>& contenders, int repetitions = 5);

/// Peak resident memory of this process so far, in MiB.
double PeakMemoryMiB();

/// Prints "name: a s, b s, ratio a/b = r (target: <= t)" and returns the ratio.
double Compare(const std::string& name, const std::string& a_name, double a, const std::string& b_name, double b,
               double target_max = 0);

}  // namespace bench
