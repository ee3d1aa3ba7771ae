// The progress line and the signal handlers of orbex-report.
#include "tools/orbex-report/TerminalProgress.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace reportcli {

namespace {

// The run a signal cancels. Report::Cancel only stores an atomic flag, which
// is safe in a signal handler.
std::atomic<rpt::Report*> g_running{nullptr};

extern "C" void CancelOnSignal(int) {
  if (rpt::Report* report = g_running.load()) report->Cancel();
}

constexpr std::chrono::seconds kQuietFor{1};

}  // namespace

TerminalProgress::TerminalProgress(rpt::Report& report)
    : report_(report),
      previous_(report.OnProgress),
      started_(std::chrono::steady_clock::now()),
      terminal_(isatty(STDERR_FILENO) == 1) {
  report_.OnProgress = [this](const rpt::RunProgress& progress) {
    if (previous_) previous_(progress);
    Show(progress);
  };
  g_running.store(&report_);
  struct sigaction action {};
  action.sa_handler = CancelOnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &old_int_);
  sigaction(SIGTERM, &action, &old_term_);
}

TerminalProgress::~TerminalProgress() {
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGTERM, &old_term_, nullptr);
  g_running.store(nullptr);
  report_.OnProgress = std::move(previous_);
  if (shown_) std::fputs("\r\033[K", stderr);  // the line goes; the result follows on stdout
}

void TerminalProgress::Show(const rpt::RunProgress& progress) {
  if (!terminal_ || std::chrono::steady_clock::now() - started_ < kQuietFor) return;
  shown_ = true;
  std::fprintf(stderr, "\r\033[Korbex-report: pass %d of %d, %lld rows read, %d pages", progress.pass,
               progress.passes, progress.rows_read, progress.pages_made);
  std::fflush(stderr);
}

}  // namespace reportcli
