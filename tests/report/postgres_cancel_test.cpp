// Cancel of a report whose statement runs on a PostgreSQL server (Esc in the
// preview, Ctrl+C in orbex-report): the server's statement is stopped
// through a cancel request within a second, the run ends with
// ReportCancelled, nothing is left, and the server holds no statement of it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/db/database.h"
#include "platform/report/report_error.h"
#include "tests/report/sample_reports.h"
#include "tests/support/pg_cluster.h"

namespace {

using namespace reporttest;
namespace fs = std::filesystem;

TEST(PostgresCancelTest, ACancelledReportStopsTheServersStatement) {
  dbe::Database db;
  db.SetDatabaseName("Data_Base");
  db.SetDriverName("SQLITE");  // the server name alone chooses the driver
  db.SetParams({"SERVER NAME=" + testsupport::SharedPostgresUrl(), "APPLICATION NAME=rpt-cancel-test"});
  db.Open();
  // The report of groups, its rows from the server: a sort of two hundred
  // million numbers before the first row, minutes unless stopped.
  GroupReport groups;
  auto query = std::make_unique<dbe::Query>();
  query->SetDatabaseName("Data_Base");
  query->SQL().SetText("select 'A' empresa, 'INV-' || g invoice from generate_series(1, 200000000) g order by g desc");
  groups.pipeline.SetDataSet(query.get());
  testsupport::TempDir temp;
  const std::string pdf = temp.File("linhas.pdf");
  groups.report.SetDeviceType("PDFFile");
  groups.report.SetShowPrintDialog(false);
  groups.report.SetTextFileName(pdf);

  std::chrono::steady_clock::time_point asked;
  int reports = 0;
  groups.report.OnProgress = [&](const rpt::RunProgress& p) {
    EXPECT_EQ(p.rows_read, 0);  // still in the statement
    if (++reports == 3) {
      asked = std::chrono::steady_clock::now();
      groups.report.Cancel();
    }
  };
  EXPECT_THROW(groups.report.Print(), rpt::ReportCancelled);
  const std::chrono::duration<double> stopping = std::chrono::steady_clock::now() - asked;
  EXPECT_EQ(reports, 3);  // progress came while the server still ran the statement
  // Within a second as a rule (0.04–0.35 s measured); the bound leaves room
  // for a machine busy with other builds.
  EXPECT_LT(stopping.count(), 3.0);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_FALSE(query->Active());

  // The server runs nothing of this connection any more, and the connection works.
  auto check = std::make_unique<dbe::Query>();
  check->SetDatabaseName("Data_Base");
  check->SQL().SetText(
      "select count(*) from pg_stat_activity where application_name = 'rpt-cancel-test' and state = 'active'"
      " and query like '%generate_series%'");
  check->Open();
  EXPECT_EQ(check->Fields(0).AsInteger(), 0);
  std::printf("stopped %.3f s after the cancel\n", stopping.count());
}

}  // namespace
