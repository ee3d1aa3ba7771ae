// The module's own login on the suite database on a PostgreSQL server (no
// hand-over): its after-connect statements enable the role with the role
// password of the settings and select the default company, so its queries
// read the tables; a wrong role password is refused without being shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/SessionRoutines.h"
#include "module/ModuleLifecycle.h"
#include "platform/db/database_error.h"
#include "tests/suite_db/suite_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

/// Runs the module with `settings` as its installation settings, started and shut down around `body`.
void WithModule(const std::filesystem::path& settings, const std::function<void()>& body) {
  setenv("ORBEX_SETTINGS", settings.c_str(), 1);
  orbex::ModuleStartup();
  try {
    body();
  } catch (...) {
    orbex::ModuleShutdown();
    unsetenv("ORBEX_SETTINGS");
    throw;
  }
  orbex::ModuleShutdown();
  unsetenv("ORBEX_SETTINGS");
}

TEST(ModuleOwnLoginOnPostgres, AfterConnectEnablesTheRoleAndSelectsTheDefaultCompany) {
  const auto& server = testsupport::GeneratedPostgresSuite::Get();
  WithModule(server.settings_file, [] {
    EXPECT_EQ(orbex::EmpresaAtual().AsInteger(), 1);
    EXPECT_EQ(orbex::RazaoSocialEmpresa(2), "ORBEX COMERCIAL EXPORTADORA LTDA");
  });
}

TEST(ModuleOwnLoginOnPostgres, WrongRolePasswordIsRefusedWithoutShowingIt) {
  const auto& server = testsupport::GeneratedPostgresSuite::Get();
  testsupport::TempDir temp;
  const std::string wrong = "SENHAERRADADOMODULO42";
  std::ifstream in(server.settings_file);
  std::string text;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("ROLE PASSWORD=", 0) != 0) text += line + "\n";
  const std::filesystem::path settings = temp.File("suite_db.conf");
  std::ofstream(settings) << text << "ROLE PASSWORD=" << wrong << "\n";
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  WithModule(settings, [&] {
    try {
      orbex::EmpresaAtual();
      FAIL() << "the wrong role password was accepted";
    } catch (const dbe::DatabaseError& e) {
      EXPECT_NE(e.Message().find("ORA-01979"), std::string::npos) << e.Message();
      EXPECT_EQ(e.Message().find(wrong), std::string::npos) << e.Message();
    }
  });
}

}  // namespace
