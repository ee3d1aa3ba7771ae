// orbex-report's command lines as a user types them, each with the exit code
// and the message it must end in: the settings found beside the database,
// a user who may see no company, an inverted period, an export that cannot
// be written, settings that cannot be read. None of them prints a toolkit
// warning the user cannot act on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Program(const char* name) { return "'" + (testsupport::BinaryDir() / "bin" / name).string() + "'"; }

/// A small demo database made by orbex-demo-db, with its settings beside it
/// (FILE.conf), as a user makes one; shared by the cases.
struct DemoDatabase {
  testsupport::TempDir folder;
  std::string file = folder.File("vendas.db");
  static const DemoDatabase& Get() {
    static const DemoDatabase demo;
    return demo;
  }

 private:
  DemoDatabase() {
    const auto made = testsupport::RunProgram("env -u ORBEX_SETTINGS " + Program("orbex-demo-db") + " --out '" +
                                              file + "' --invoices 30 --seed 5 2>&1");
    EXPECT_EQ(made.status, 0) << made.output;
  }
};

struct CommandCase {
  const char* name;
  const char* environment;  ///< before the command ("%d": the case's folder)
  const char* arguments;    ///< "%db": the demo database, "%d": the case's folder
  int exit_code;
  std::vector<std::string> says;       ///< parts of its output, in this order
  std::vector<std::string> never_says;
};

std::string Fill(std::string text, const std::string& db, const std::string& folder) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"%db", db}, {"%d", folder}}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

class ReportCommandLine : public testing::TestWithParam<CommandCase> {
 protected:
  testsupport::TempDir temp_;
};

TEST_P(ReportCommandLine, EndsWithItsExitCodeAndMessage) {
  const CommandCase& c = GetParam();
  const std::string db = DemoDatabase::Get().file;
  const std::string folder = temp_.Path().string();
  std::ofstream(temp_.File("malformed.conf")) << "# settings\nSERVER NAME=" << db << "\nUSER NAME ORBEX_DEMO\n";
  fs::permissions(temp_.File("malformed.conf"), fs::perms::owner_read | fs::perms::owner_write);
  // A server's session: no settings named, no runtime folder.
  const auto run = testsupport::RunProgram("env -u ORBEX_SETTINGS -u XDG_RUNTIME_DIR " +
                                           Fill(c.environment, db, folder) + " " + Program("orbex-report") + " " +
                                           Fill(c.arguments, db, folder) + " 2>&1");
  EXPECT_EQ(run.status, c.exit_code) << run.output;
  size_t from = 0;
  for (const std::string& part : c.says) {
    const size_t at = run.output.find(Fill(part, db, folder), from);
    EXPECT_NE(at, std::string::npos) << "missing, or out of order: '" << part << "'\n" << run.output;
    if (at != std::string::npos) from = at;
  }
  const std::string lines = "\n" + run.output;  // so that "\n0 rows" finds a first line too
  for (const std::string& text : c.never_says)
    EXPECT_EQ(lines.find(text), std::string::npos) << "said '" << text << "'\n" << run.output;
  for (const char* warning : {"QStandardPaths", "XDG_RUNTIME_DIR", "QFont", "qt."})
    EXPECT_EQ(run.output.find(warning), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportCommandLine,
    testing::Values(
        CommandCase{"FindsTheSettingsBesideTheDatabase", "",
                    "--db '%db' --from 01/01/2000 --to 31/12/2035 --company 0 --pdf '%d/r.pdf'", 0,
                    {" rows, ", "pages", "%d/r.pdf"}, {"\n0 rows", "orbex-report:"}},
        CommandCase{"AUserWhoMaySeeNoCompanyIsTheCauseNotAnEmptyReport", "",
                    "--db '%db' --user NINGUEM --from 01/01/2000 --to 31/12/2035 --pdf '%d/r.pdf'", 1,
                    {"orbex-report: the user 'NINGUEM' may see no company"}, {" rows, "}},
        CommandCase{"AnInvertedPeriodIsRefused", "",
                    "--db '%db' --from 31/12/2024 --to 01/01/2024 --pdf '%d/r.pdf'", 1,
                    {"orbex-report: the period ends before it begins: --from 31/12/2024 is after --to 01/01/2024"},
                    {" rows, "}},
        CommandCase{"AWorkbookOverAFolderSaysSoBeforeTheFormsMessage", "",
                    "--db '%db' --from 01/01/2000 --to 31/12/2035 --xlsx '%d'", 1,
                    {"orbex-report: cannot write %d: it is a folder / Erro ao Gerar Arquivo!"}, {}},
        CommandCase{"AWorkbookInAMissingFolder", "", "--db '%db' --from 01/01/2000 --to 31/12/2035 --xlsx '%d/x/y.xlsx'",
                    1, {"orbex-report: cannot write %d/x/y.xlsx: no folder %d/x"}, {}},
        // The database's own message names the cause.
        CommandCase{"AnUnknownCompany", "", "--db '%db' --from 01/01/2000 --to 31/12/2035 --company 977 --pdf '%d/r.pdf'",
                    1, {"orbex-report: ORA-20001: Empresa 977 não cadastrada"}, {" rows, "}},
        CommandCase{"AMalformedSettingsFileNamesFileAndLine", "ORBEX_SETTINGS='%d/malformed.conf'",
                    "--from 01/01/2000 --to 31/12/2035 --pdf '%d/r.pdf'", 1,
                    {"orbex-report: %d/malformed.conf:3: expected NAME=value"}, {"no suite database"}},
        CommandCase{"NoDatabaseAnywhere", "ORBEX_SETTINGS='%d/none.conf'",
                    "--from 01/01/2000 --to 31/12/2035 --pdf '%d/r.pdf'", 1,
                    {"orbex-report: no suite database: give --db FILE or SERVER NAME in the settings file %d/none.conf"},
                    {}},
        CommandCase{"ADateThatIsNoDate", "", "--db '%db' --from 2024-01-01 --to 31/12/2024 --pdf '%d/r.pdf'", 1,
                    {"orbex-report: --from needs a date DD/MM/YYYY, not '2024-01-01'"}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
