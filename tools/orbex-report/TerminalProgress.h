// orbex-report's progress line and Ctrl+C: while the report runs, a line on
// standard error (a terminal only, and only once the run takes longer than
// a second) says how far it is; SIGINT and SIGTERM cancel the run, so the
// PDF device drops its file and the row store its temporary file.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>

#include "platform/report/report.h"

namespace reportcli {

class TerminalProgress {
 public:
  explicit TerminalProgress(rpt::Report& report);
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

 private:
  void Show(const rpt::RunProgress& progress);

  rpt::Report& report_;
  std::function<void(const rpt::RunProgress&)> previous_;
  std::chrono::steady_clock::time_point started_;
  bool terminal_;
  bool shown_ = false;
  struct sigaction old_int_ {}, old_term_ {};
};

}  // namespace reportcli
