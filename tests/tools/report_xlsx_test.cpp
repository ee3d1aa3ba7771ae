// orbex-report --xlsx run as a user runs it: the workbook holds the header
// and one row per report row (read back by openpyxl, counted against the
// report computed from the raw tables); a workbook that cannot be written,
// or no output at all, exits non-zero with a message and leaves no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/suite_db/report_model.h"
#include "tests/suite_db/suite_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using CommandRun = testsupport::ProgramRun;

CommandRun Run(const std::string& command) { return testsupport::RunProgram(command + " 2>&1"); }

CommandRun RunReport(const std::string& args) {
  const auto& suite = testsupport::GeneratedSuite::Get();
  return Run("ORBEX_SETTINGS='" + suite.settings_file.string() + "' '" +
             (testsupport::BinaryDir() / "bin" / "orbex-report").string() + "' --db '" + suite.file.string() +
             "' " + args);
}

/// Row count (header included), the header, and the invoice id of every data row.
struct WorkbookSummary {
  size_t rows = 0;
  std::vector<std::string> header;
  std::vector<long long> invoices;
};

WorkbookSummary ReadWorkbook(const std::string& path) {
  const CommandRun read = Run(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "ws=openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
      "rows=list(ws.iter_rows(values_only=True))\n"
      "print(len(rows)); print(' '.join(rows[0]))\n"
      "i=rows[0].index('ID_INVOICE'); print(' '.join(str(int(r[i])) for r in rows[1:]))\" '" +
      path + "'");
  EXPECT_EQ(read.status, 0) << read.output;
  WorkbookSummary summary;
  std::istringstream in(read.output);
  std::string line;
  std::getline(in, line);
  summary.rows = std::stoul(line.empty() ? "0" : line);
  std::getline(in, line);
  std::istringstream names(line);
  for (std::string name; names >> name;) summary.header.push_back(name);
  std::getline(in, line);
  std::istringstream ids(line);
  for (long long id; ids >> id;) summary.invoices.push_back(id);
  return summary;
}

TEST(ReportXlsx, WorkbookHoldsTheHeaderAndEveryReportRowBesideThePdf) {
  testsupport::TempDir temp;
  const std::string xlsx = temp.File("vendas.xlsx");
  const std::string pdf = temp.File("vendas.pdf");
  const CommandRun run =
      RunReport("--from 01/01/2000 --to 31/12/2035 --company 0 --pdf '" + pdf + "' --xlsx '" + xlsx + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_NE(run.output.find(": " + xlsx), std::string::npos) << run.output;

  testsupport::SuiteSession session;
  testsupport::ReportModel model(session);
  testsupport::ReportFilters filters;
  filters.company = 0;
  filters.from = dbe::DateTime::FromParts(2000, 1, 1);
  filters.to = dbe::DateTime::FromParts(2035, 12, 31);
  const testsupport::ExpectedReport expected = model.Compute(filters);
  ASSERT_GT(expected.rows.size(), 0u);

  const WorkbookSummary book = ReadWorkbook(xlsx);
  EXPECT_EQ(book.rows, expected.rows.size() + 1) << "the header and one row per report row";
  ASSERT_FALSE(book.header.empty());
  EXPECT_EQ(book.header.front(), "CODIGO_EMPRESA");
  for (const std::string& column : testsupport::ReportColumns(true)) {
    EXPECT_NE(std::find(book.header.begin(), book.header.end(), column), book.header.end()) << column;
  }
  std::vector<long long> expected_invoices;
  for (const auto& row : expected.rows) expected_invoices.push_back(row.at("ID_INVOICE").AsInteger());
  std::vector<long long> invoices = book.invoices;
  std::sort(invoices.begin(), invoices.end());
  std::sort(expected_invoices.begin(), expected_invoices.end());
  EXPECT_EQ(invoices, expected_invoices);
}

TEST(ReportXlsx, WorkbookAloneNeedsNoPdf) {
  testsupport::TempDir temp;
  const std::string xlsx = temp.File("so_planilha.xlsx");
  const CommandRun run = RunReport("--from 01/01/2024 --to 31/12/2024 --company 1 --xlsx '" + xlsx + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(" rows, "), std::string::npos) << run.output;
  EXPECT_EQ(ReadWorkbook(xlsx).header.front(), "CODIGO_EMPRESA");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1) << "no PDF";
}

struct RefusalCase {
  const char* name;
  const char* xlsx;     ///< the --xlsx argument ("%s": the temp folder); "" : none
  const char* message;  ///< part of what it says
};

class ReportXlsxRefusal : public testing::TestWithParam<RefusalCase> {
 protected:
  testsupport::TempDir temp_;
};

TEST_P(ReportXlsxRefusal, ExitsNonZeroWithAMessageAndLeavesNoFile) {
  const RefusalCase& c = GetParam();
  std::string xlsx = c.xlsx;
  if (auto at = xlsx.find("%s"); at != std::string::npos) xlsx.replace(at, 2, temp_.Path().string());
  const CommandRun run =
      RunReport("--from 01/01/2024 --to 31/12/2024" + (xlsx.empty() ? std::string() : " --xlsx '" + xlsx + "'"));
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(temp_.Path())) << "no workbook and no leftover";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ReportXlsxRefusal,
    testing::Values(
        // The folder is checked before the report runs.
        RefusalCase{"NoSuchFolder", "%s/nao/existe.xlsx", "no folder"},
        // The folder exists but the name is a folder: the export itself fails and says so.
        RefusalCase{"PathIsAFolder", "%s", "Erro ao Gerar Arquivo!"},
        RefusalCase{"NoOutputAtAll", "", "no output: give --pdf OUT.pdf, --xlsx OUT.xlsx or both"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
