// orbex-report's refusals: a bad date, an unknown company or an unwritable
// output path exit non-zero with a message naming the problem, and no PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/suite_db/suite_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using CommandRun = testsupport::ProgramRun;

CommandRun RunReport(const std::string& args) {
  const auto& suite = testsupport::GeneratedSuite::Get();
  const std::string command = "ORBEX_SETTINGS='" + suite.settings_file.string() + "' '" +
                              (testsupport::BinaryDir() / "bin" / "orbex-report").string() + "' --db '" +
                              suite.file.string() + "' " + args + " 2>&1";
  return testsupport::RunProgram(command);
}

struct RefusalCase {
  const char* name;
  const char* args;       // %s is the output path
  const char* message;    // part of what it says
};

class ReportCommandTest : public testing::TestWithParam<RefusalCase> {
 protected:
  testsupport::TempDir temp_;
};

TEST_P(ReportCommandTest, RefusesWithAMessageAndWritesNoPdf) {
  const auto& c = GetParam();
  const std::string out = temp_.File("out.pdf");
  std::string args = c.args;
  if (auto at = args.find("%s"); at != std::string::npos) args.replace(at, 2, out);
  const CommandRun run = RunReport(args);
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ReportCommandTest,
    testing::Values(
        RefusalCase{"BadDate", "--from 31/02/2024 --to 31/12/2024 --pdf '%s'", "--from needs a date DD/MM/YYYY"},
        RefusalCase{"UnknownCompany", "--from 01/01/2024 --to 31/12/2024 --company 77 --pdf '%s'", "77"},
        RefusalCase{"CompanyNotPermitted", "--from 01/01/2024 --to 31/12/2024 --company 4 --pdf '%s'",
                    "company 4 is unknown or not permitted"},
        RefusalCase{"UnwritableFolder", "--from 01/01/2024 --to 31/12/2024 --pdf /nonexistent/folder/out.pdf",
                    "/nonexistent/folder"},
        RefusalCase{"NatureNotANumber", "--from 01/01/2024 --to 31/12/2024 --nature 7a --pdf '%s'",
                    "--nature needs a nature-of-operation code"},
        RefusalCase{"NoPeriod", "--pdf '%s'", "the period needs --from and --to"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ReportCommand, WritesThePdfAndSaysRowsAndPages) {
  testsupport::TempDir temp;
  const std::string out = temp.File("ok.pdf");
  const CommandRun run = RunReport("--from 01/01/2000 --to 31/12/2035 --company 0 --pdf '" + out + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(" rows, "), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
