// The installation's settings: file, environment, permissions, writing.
#include "suite_db/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace suitedb {
namespace {

class SettingsTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    for (const char* v : {"ORBEX_SERVER_NAME", "ORBEX_USER_NAME", "ORBEX_PASSWORD", "ORBEX_ROLE_PASSWORD"})
      ::unsetenv(v);
  }
  void TearDown() override { SetUp(); }
  std::string Write(const std::string& text, mode_t mode) {
    const std::string path = temp_.File("suite_db.conf");
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
    return path;
  }
};

TEST_F(SettingsTest, ReadsFileAndEnvironmentWins) {
  const auto path = Write(
      "# comment\nSERVER NAME = /data/suite.db\nuser name=ORBEX_DEMO\nPASSWORD=p=w\n"
      "ROLE PASSWORD=ABC\n",
      0600);
  ::setenv("ORBEX_ROLE_PASSWORD", "FROMENV", 1);
  const Settings s = LoadSettings(path);
  EXPECT_EQ(s.server_name, "/data/suite.db");
  EXPECT_EQ(s.user_name, "ORBEX_DEMO");
  EXPECT_EQ(s.password, "p=w");
  EXPECT_EQ(s.role_password, "FROMENV");
  EXPECT_TRUE(s.warnings.empty());
  EXPECT_EQ(ConnectionParams(s).Value("SERVER NAME"), "/data/suite.db");
  EXPECT_EQ(ConnectionParams(s).Value("USER NAME"), "ORBEX_DEMO");
}

TEST_F(SettingsTest, FileReadableByOthersGivesAWarningWithoutThePassword) {
  const auto path = Write("ROLE PASSWORD=SECRET123\n", 0644);
  const Settings s = LoadSettings(path);
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_NE(s.warnings[0].find("chmod 600"), std::string::npos);
  EXPECT_EQ(s.warnings[0].find("SECRET123"), std::string::npos);
  EXPECT_EQ(s.role_password, "SECRET123");
}

TEST_F(SettingsTest, MissingFileGivesEmptySettings) {
  const Settings s = LoadSettings(temp_.File("none.conf"));
  EXPECT_TRUE(s.source.empty());
  EXPECT_TRUE(s.server_name.empty());
}

TEST_F(SettingsTest, BadLinesAreErrors) {
  EXPECT_THROW(LoadSettings(Write("SERVER NAME\n", 0600)), std::runtime_error);
  EXPECT_THROW(LoadSettings(Write("COLOUR=blue\n", 0600)), std::runtime_error);
}

TEST_F(SettingsTest, WrittenFileIsPrivateAndReadsBack) {
  const auto path = temp_.Path() / "sub" / "suite_db.conf";
  Settings s;
  s.server_name = "/x/y.db";
  s.user_name = "U";
  s.password = "P";
  s.role_password = "R";
  WriteSettings(path, s);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const Settings back = LoadSettings(path);
  EXPECT_EQ(back.server_name, "/x/y.db");
  EXPECT_EQ(back.role_password, "R");
  EXPECT_TRUE(back.warnings.empty());
}

TEST_F(SettingsTest, DefaultPathFollowsTheEnvironment) {
  ::setenv(kSettingsEnv, "/etc/orbex.conf", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/etc/orbex.conf");
  ::unsetenv(kSettingsEnv);
  ::setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/home/u/.cfg/orbex/suite_db.conf");
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace suitedb
