// Running a program as a child of the benchmark: its wall time, processor
// time and peak resident memory (from wait4), and its standard output.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  std::string out;          ///< standard output, when kept
  long long lines = 0;      ///< lines of standard output, counted as they arrive
  double wall_seconds = 0;  ///< from fork to exit
  double cpu_seconds = 0;   ///< user and system time of the child
  double peak_mib = 0;      ///< the child's peak resident memory
  bool ok = false;          ///< exited with status 0
};

/// Runs argv[0] (a path) with argv; standard error goes to ours. With
/// `keep_output` false the output is only counted, so a child that prints a
/// large result costs the benchmark no memory.
ChildRun RunChild(const std::vector<std::string>& argv, bool keep_output = true);

}  // namespace bench
