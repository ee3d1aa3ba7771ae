// Running a command line from a test (a tool to read a file back, or one of
// the project's programs) and collecting its standard output.
#pragma once

#include <string>

namespace testsupport {

struct ProgramRun {
  int status = -1;  ///< exit code; -1 when it could not start or was killed
  std::string output;
};

/// Runs `command` through the shell. The command is the test's own, with
/// its paths quoted by the test; add " 2>&1" to collect standard error too.
ProgramRun RunProgram(const std::string& command);

}  // namespace testsupport
