// The module's life inside a host, each case in a child process (the probe
// host, module_host_probe) so that a crash, at exit too, is what a case
// catches: the whole protocol repeated with and without RTLD_NODELETE, the
// host's exception handler and components left as they were, the module's
// own "Data_Base" before a host's, the module's own login in a process that
// registered nothing, the settings errors of that login, errors of the
// module's forms and of the host, and the localisation file beside the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/module/module_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path Probe() { return testsupport::BinaryDir() / "bin" / "module_host_probe"; }
fs::path Library() { return testsupport::BinaryDir() / "lib" / "libRFinanceiroVendasExportacao.so"; }

struct LifecycleCase {
  const char* name;
  const char* arguments;  ///< scenario and options
  /// The settings file the child reads: "" the suite's; otherwise the suite's
  /// with these lines instead of its ROLE PASSWORD line, or "none" for no file.
  const char* settings;
  std::vector<std::string> expected;    ///< lines the child says, in this order
  std::vector<std::string> unexpected;  ///< things it never says
};

/// The suite's settings file with its ROLE PASSWORD line replaced by `lines`.
std::string SettingsVariant(const testsupport::TempDir& temp, const std::string& lines) {
  std::ifstream in(moduletest::SuiteFiles::Get().settings);
  std::string text, line;
  while (std::getline(in, line))
    if (line.rfind("ROLE PASSWORD", 0) != 0) text += line + "\n";
  const std::string path = temp.File("variant.conf");
  std::ofstream(path) << text << lines;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return path;
}

class ModuleLifecycle : public testing::TestWithParam<LifecycleCase> {
 protected:
  static void SetUpTestSuite() { moduletest::SuiteFiles::Get(); }
  testsupport::TempDir temp_;
};

TEST_P(ModuleLifecycle, ChildRunsToACleanExitAndSaysWhatItSaw) {
  const LifecycleCase& c = GetParam();
  const auto& suite = moduletest::SuiteFiles::Get();
  std::string settings = suite.settings;
  if (std::string(c.settings) == "none") settings = temp_.File("none.conf");
  else if (*c.settings) settings = SettingsVariant(temp_, c.settings);
  const testsupport::ProgramRun run = testsupport::RunProgram(
      "ORBEX_SETTINGS='" + settings + "' '" + Probe().string() + "' '" + Library().string() + "' '" +
      suite.database + "' " + c.arguments + " 2>&1");
  EXPECT_EQ(run.status, 0) << "the child crashed or failed:\n" << run.output;
  size_t from = 0;
  for (const std::string& line : c.expected) {
    const size_t at = run.output.find(line, from);
    EXPECT_NE(at, std::string::npos) << "missing, or out of order: '" << line << "'\n" << run.output;
    if (at != std::string::npos) from = at + line.size();
  }
  for (const std::string& text : c.unexpected)
    EXPECT_EQ(run.output.find(text), std::string::npos) << "said '" << text << "'\n" << run.output;
  EXPECT_NE(run.output.find("\nend\n"), std::string::npos) << run.output;
}

std::vector<std::string> CycleLines(int cycles) {
  std::vector<std::string> lines;
  for (int n = 1; n <= cycles; ++n) {
    const std::string cycle = "cycle " + std::to_string(n) + ": ";
    lines.insert(lines.end(), {cycle + "module handler installed",
                               cycle + "16 interfaces registered, types as in cycle 1",
                               "modal: F_RFinanceiroVendasExportacao",
                               cycle + "host handler back", cycle + "host connection answers"});
  }
  lines.push_back("host handler: an error of the host");
  return lines;
}

const std::vector<std::string> kNeverInACycle = {"left behind", "lost", "failed", "Data/hora do servidor",
                                                 "the module has been released", "types grew"};

INSTANTIATE_TEST_SUITE_P(
    Host, ModuleLifecycle,
    testing::Values(
        LifecycleCase{"ThreeCyclesUnloadingTheModule", "cycles --cycles 3", "", CycleLines(3), kNeverInACycle},
        LifecycleCase{"ThreeCyclesKeepingTheModuleInMemory", "cycles --cycles 3 --keep-in-memory", "", CycleLines(3),
                      kNeverInACycle},
        // The host's "Data_Base" has its server clock a day away: taken by
        // the module, it would refuse the report with the clock warning.
        LifecycleCase{"AHostComponentNamedDataBaseIsNotTaken", "host-data-base", "",
                      {"modal: F_RFinanceiroVendasExportacao", "cycle 1: host handler back",
                       "host Data_Base: still the host's"},
                      {"Data/hora do servidor", "failed", "left behind"}},
        LifecycleCase{"OwnLoginInAProcessThatRegisteredNothing", "own-login", "",
                      {"modal: F_RFinanceiroVendasExportacao",
                       "own login: user ORBEX_DEMO, roles ORBEX_USER nls set, company 1"},
                      {"unknown database driver", "the host caught"}},
        LifecycleCase{"OwnLoginWithAMalformedSettingsFileNamesTheFileAndLine", "own-login",
                      "ROLE PASSWORD=ABC\nESTA LINHA NAO TEM IGUAL\n",
                      {"the host caught: ", "variant.conf:", ": expected NAME=value"},
                      {"modal:", "no database"}},
        LifecycleCase{"OwnLoginWithoutARolePasswordNamesTheKey", "own-login", "\n",
                      {"the host caught: ROLE PASSWORD is not set", "ORBEX_ROLE_PASSWORD"},
                      {"modal:", "syntax", "near"}},
        LifecycleCase{"OwnLoginWithoutASettingsFileNamesTheServerName", "own-login", "none",
                      {"the host caught: SERVER NAME is not set", "none.conf' (there is none)"},
                      {"modal:"}},
        LifecycleCase{"AFormsErrorGoesToTheErrorDialogAndAfterLibExitTheHostsErrorsToTheHost", "errors", "",
                      {"modal: F_RFinanceiroVendasExportacao", "modal: F_Erro",
                       "host handler: an error of the host after LibExit"},
                      {"host handler: ORA-00001"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ModuleLocaliser, TheFileBesideTheHostsExecutableServesWhileTheModuleIsLoaded) {
  moduletest::SuiteFiles::Get();
  testsupport::TempDir host_folder;
  // The host in a folder of its own with the file; the module stays in the build's lib folder.
  const fs::path host = host_folder.Path() / "host_probe";
  fs::copy_file(Probe(), host);
  std::ofstream(host_folder.Path() / "traducaodevexpress.ini") << "[Portuguese]\nprobe.key=do arquivo\n";
  const testsupport::ProgramRun run = testsupport::RunProgram("'" + host.string() + "' '" + Library().string() +
                                                               "' unused localiser 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("before: localiser inactive, probe.key=(built-in)\n"
                            "loaded: localiser active, probe.key=do arquivo\n"
                            "after LibExit: localiser inactive, probe.key=(built-in)\n"),
            std::string::npos)
      << run.output;
}

}  // namespace
