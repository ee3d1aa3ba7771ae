// Progress and cancel of a run: progress reported while the database still
// runs a long statement; a cancel at any moment (during the statement, the
// first pass, the second pass, the last page) stops the run with
// ReportCancelled, leaves no PDF and no temporary file, and the report
// runs again afterwards.
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/report/report_error.h"
#include "tests/report/sample_reports.h"

namespace {

using namespace reporttest;
namespace fs = std::filesystem;

class CancelTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    scratch_ = temp_.Path() / "tmp";
    fs::create_directories(scratch_);
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    setenv("TMPDIR", scratch_.c_str(), 1);
  }
  void TearDown() override {
    old_tmpdir_.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", old_tmpdir_.c_str(), 1);
  }
  void ToPdf(rpt::Report& report) {
    report.SetDeviceType("PDFFile");
    report.SetShowPrintDialog(false);
    report.SetTextFileName(pdf_);
  }
  /// Whatever a stopped run may have left: the PDF, its temporary file, the row file.
  std::vector<std::string> LeftOver() const {
    std::vector<std::string> files;
    for (const fs::path& folder : {temp_.Path(), scratch_})
      for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path().filename().string());
    return files;
  }
  fs::path scratch_;
  std::string old_tmpdir_;
  std::string pdf_ = temp_.File("linhas.pdf");
};

TEST_F(CancelTest, ACancelAtAnyMomentStopsTheRunAndLeavesNothing) {
  struct Moment {
    const char* name;
    int pass;          // the pass in which to cancel
    int detail;        // after this detail line of the pass (0: at the last page's footer)
  };
  const Moment moments[] = {
      {"first pass", 1, 3},
      {"second pass", 2, 20},
      {"last page of the PDF", 2, 0},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    GroupReport groups;
    groups.pipeline.SetRowStoreMemory(0);  // the rows go to a file at once
    ToPdf(groups.report);
    int pass = 0, details = 0, pages = 0;
    groups.report.HeaderBand().BeforePrint = [&](rpt::Band&) {
      if (++pages == 1 || pages == 4) ++pass, details = 0;  // three pages a pass
    };
    groups.report.DetailBand().AfterPrint = [&](rpt::Band&) {
      if (pass == m.pass && ++details == m.detail) groups.report.Cancel();
    };
    groups.report.FooterBand().AfterPrint = [&](rpt::Band&) {
      if (pass == m.pass && m.detail == 0 && pages == 6) groups.report.Cancel();
    };
    EXPECT_THROW(groups.report.Print(), rpt::ReportCancelled);
    EXPECT_TRUE(LeftOver().empty()) << LeftOver().front();
    EXPECT_FALSE(groups.query->Active());
    EXPECT_FALSE(groups.report.Running());

    groups.report.HeaderBand().BeforePrint = nullptr;
    groups.report.DetailBand().AfterPrint = nullptr;
    groups.report.FooterBand().AfterPrint = nullptr;
    groups.report.Print();  // the report still runs
    EXPECT_EQ(groups.report.PageCount(), 3);
    EXPECT_EQ(LeftOver(), std::vector<std::string>{"linhas.pdf"});
    fs::remove(pdf_);
  }
}

TEST_F(CancelTest, ALongStatementReportsProgressAndStopsWhenCancelled) {
  // A sort of a hundred million rows before the first one: minutes, unless stopped.
  GroupReport groups;
  auto query = groups.db.NewQuery(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000)"
      " SELECT 'A' empresa, i invoice FROM n ORDER BY i DESC");
  groups.pipeline.SetDataSet(query.get());
  ToPdf(groups.report);
  int reports = 0;
  groups.report.OnProgress = [&](const rpt::RunProgress& p) {
    EXPECT_EQ(p.rows_read, 0);  // still in the statement
    EXPECT_EQ(p.passes, 2);
    if (++reports == 3) groups.report.Cancel();
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(groups.report.Print(), rpt::ReportCancelled);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(reports, 3);
  EXPECT_TRUE(LeftOver().empty());
  EXPECT_FALSE(query->Active());
  std::printf("cancelled after %.2f s\n", took.count());  // three reports: about 0.3 s
}

}  // namespace
