// The installation's settings: file, environment, permissions, writing.
#include "suite_db/postgres_suite.h"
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

TEST_F(SettingsTest, FileReadableByEveryoneIsRefusedWithoutThePassword) {
  const auto path = Write("ROLE PASSWORD=SECRET123\n", 0644);
  try {
    LoadSettings(path);
    FAIL() << "a settings file every user may read was taken";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("every user of this machine may read it"), std::string::npos) << message;
    EXPECT_NE(message.find("chmod 600"), std::string::npos) << message;
    EXPECT_EQ(message.find("SECRET123"), std::string::npos) << message;
  }
}

TEST_F(SettingsTest, FileReadableByItsGroupGivesAWarningWithoutThePassword) {
  const auto path = Write("ROLE PASSWORD=SECRET123\n", 0640);
  const Settings s = LoadSettings(path);
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_NE(s.warnings[0].find("chmod 600"), std::string::npos);
  EXPECT_EQ(s.warnings[0].find("SECRET123"), std::string::npos);
  EXPECT_EQ(s.role_password, "SECRET123");
  // Without a password nothing in it needs hiding.
  EXPECT_TRUE(LoadSettings(Write("SERVER NAME=/data/suite.db\n", 0644)).warnings.empty());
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

TEST_F(SettingsTest, ErrorsNameTheFileAndTheLineOrTheMissingKey) {
  const std::string path = Write("# comment\nSERVER NAME=/x.db\nUSER NAME ORBEX\n", 0600);
  try {
    LoadSettings(path);
    FAIL() << "a line without '=' was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), path + ":3: expected NAME=value");
  }
  const Settings read = LoadSettings(Write("SERVER NAME=/x.db\n", 0600));
  EXPECT_EQ(RequireSetting(read, "server name"), "/x.db");
  try {
    RequireSetting(read, "ROLE PASSWORD");
    FAIL() << "a missing role password was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "ROLE PASSWORD is not set: give it in the settings file '" + path +
                                          "' or in ORBEX_ROLE_PASSWORD");
  }
  const Settings none = LoadSettings(temp_.File("none.conf"));
  try {
    RequireSetting(none, "USER NAME");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("none.conf' (there is none) or in ORBEX_USER_NAME"), std::string::npos)
        << e.what();
  }
}

TEST_F(SettingsTest, TheFileBesideTheDatabaseServesWhenNoneIsNamed) {
  const std::string db = temp_.File("vendas.db");
  ::unsetenv(kSettingsEnv);
  ::setenv("XDG_CONFIG_HOME", temp_.Path().c_str(), 1);
  EXPECT_EQ(SettingsPathFor(db), DefaultSettingsPath()) << "no file beside it";
  std::ofstream(db + ".conf") << "SERVER NAME=" << db << "\n";
  EXPECT_EQ(SettingsPathFor(db), db + ".conf");
  EXPECT_EQ(SettingsPathFor(""), DefaultSettingsPath());
  ::setenv(kSettingsEnv, "/etc/named.conf", 1);
  EXPECT_EQ(SettingsPathFor(db), "/etc/named.conf") << "a named file wins";
  ::unsetenv(kSettingsEnv);
  ::unsetenv("XDG_CONFIG_HOME");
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
// The server name the settings keep: the administrator's login gone (user,
// password, and the file its password was in), the server kept.
TEST(ServerNameWithoutLoginTest, RemovesTheLoginOfUrlsAndKeywordStrings) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://admin:S3cret@db.example:5432/orbex", "postgresql://db.example:5432/orbex"},
      {"postgresql://admin@127.0.0.1:5432/orbex?passfile=/srv/pg/pgpass", "postgresql://127.0.0.1:5432/orbex"},
      {"postgresql://admin@h/orbex?sslmode=require&passfile=/p&password=S3cret",
       "postgresql://h/orbex?sslmode=require"},
      {"postgres://h:1/orbex", "postgres://h:1/orbex"},
      {"postgresql://a%40b:S3c%40ret@h/orbex", "postgresql://h/orbex"},
      {"host=h user=admin password=S3cret dbname=orbex passfile=/p", "dbname='orbex' host='h'"},  // libpq's order
      {"host=h dbname='my db'", "dbname='my db' host='h'"},
  };
  for (const auto& [server, expected] : cases) {
    EXPECT_EQ(ServerNameWithoutLogin(server), expected) << server;
    EXPECT_EQ(ServerNameWithoutLogin(server).find("S3c"), std::string::npos) << server;
  }
}

}  // namespace suitedb
