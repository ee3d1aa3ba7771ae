// orbex-report's Ctrl+C: SIGINT while the report runs cancels it (the PDF
// device drops its file), and the signal's earlier handling comes back
// when the run is over.
#include "tools/orbex-report/TerminalProgress.h"

#include <csignal>
#include <filesystem>

#include "platform/report/report_error.h"
#include "tests/report/sample_reports.h"

namespace {

using namespace reporttest;

TEST(TerminalProgressTest, CtrlCCancelsTheRunAndLeavesNoPdf) {
  testsupport::TempDir temp;
  GroupReport groups;
  groups.report.SetDeviceType("PDFFile");
  groups.report.SetShowPrintDialog(false);
  const std::string pdf = temp.File("linhas.pdf");
  groups.report.SetTextFileName(pdf);
  int details = 0;
  groups.report.DetailBand().AfterPrint = [&](rpt::Band&) {
    if (++details == 40) std::raise(SIGINT);  // in the second pass, with the PDF begun
  };
  {
    reportcli::TerminalProgress progress(groups.report);
    EXPECT_THROW(groups.report.Print(), rpt::ReportCancelled);
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));

  // Outside a run SIGINT is handled as before (ignored here, so the test survives it).
  std::signal(SIGINT, SIG_IGN);
  {
    reportcli::TerminalProgress progress(groups.report);
  }
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace
