// The throwaway cluster script the PostgreSQL tests stand on: it starts a
// server that answers, and leaves nothing behind, also when the command it
// runs fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/pg_cluster.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::RunProgram;

std::string Script() { return (testsupport::SourceDir() / "scripts" / "pg-cluster.sh").string(); }

std::string ReadFirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(PgClusterScript, StartWritesUrlAndStopRemovesEverything) {
  testsupport::TempDir state;
  const auto started = RunProgram(Script() + " start '" + state.Path().string() + "' 2>&1");
  ASSERT_EQ(started.status, 0) << started.output;
  const std::string url = ReadFirstLine(state.Path() / "url");
  EXPECT_EQ(started.output, url + "\n");
  EXPECT_EQ(url.rfind("postgresql://postgres@127.0.0.1:", 0), 0u) << url;
  const std::filesystem::path data = ReadFirstLine(state.Path() / "cluster");
  EXPECT_TRUE(std::filesystem::exists(data / "data" / "postmaster.pid"));

  const auto answered = RunProgram("psql -X -Atc 'select 40 + 2' '" + url + "' 2>&1");
  EXPECT_EQ(answered.status, 0);
  EXPECT_EQ(answered.output, "42\n");

  const auto stopped = RunProgram(Script() + " stop '" + state.Path().string() + "' 2>&1");
  EXPECT_EQ(stopped.status, 0) << stopped.output;
  EXPECT_FALSE(std::filesystem::exists(data));
  EXPECT_FALSE(std::filesystem::exists(state.Path() / "url"));
  EXPECT_FALSE(std::filesystem::exists(state.Path() / "pgpass"));
  EXPECT_NE(RunProgram("psql -X -Atc 'select 1' '" + url + "' 2>&1").status, 0);
}

TEST(PgClusterScript, RunStopsTheServerWhenTheCommandFails) {
  testsupport::TempDir state;
  // The command records the URL it was given and the data folder, then fails.
  const std::string command = Script() + " run --state '" + state.Path().string() +
                              "' -- sh -c 'echo \"$ORBEX_PG_URL\" > \"$0\"/seen; cp \"$0\"/cluster \"$0\"/data; "
                              "psql -X -Atc \"select 1\" \"$ORBEX_PG_URL\" >/dev/null || exit 9; exit 7' '" +
                              state.Path().string() + "' 2>&1";
  const auto run = RunProgram(command);
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_EQ(ReadFirstLine(state.Path() / "seen").rfind("postgresql://", 0), 0u);
  const std::filesystem::path data = ReadFirstLine(state.Path() / "data");
  ASSERT_FALSE(data.empty());
  EXPECT_FALSE(std::filesystem::exists(data));
}

// Every role gives its password, the administrator too, whose password is in
// a file only its owner reads and in no URL; the socket's folder is private.
TEST(PgClusterScript, EveryRoleNeedsItsPassword) {
  testsupport::TempDir state;
  struct Stop {
    const testsupport::TempDir& state;
    ~Stop() { RunProgram(Script() + " stop '" + state.Path().string() + "' >/dev/null 2>&1"); }
  } stop{state};
  ASSERT_EQ(RunProgram(Script() + " start '" + state.Path().string() + "' >/dev/null 2>&1").status, 0);
  const std::string url = ReadFirstLine(state.Path() / "url");
  const std::string without_passfile = url.substr(0, url.find('?'));
  const std::string port = without_passfile.substr(without_passfile.rfind(':') + 1,
                                                   without_passfile.rfind('/') - without_passfile.rfind(':') - 1);
  const auto mode = [](const std::filesystem::path& p) {
    return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
  };
  EXPECT_EQ(mode(state.Path() / "pgpass"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(mode(ReadFirstLine(state.Path() / "cluster")), std::filesystem::perms::owner_all);
  EXPECT_NE(url.find("?passfile="), std::string::npos) << url;

  EXPECT_NE(RunProgram("PGPASSFILE=/dev/null psql -X -Atc 'select 1' '" + without_passfile + "' 2>&1").status, 0)
      << "the administrator got in without a password";
  ASSERT_EQ(RunProgram("psql -X -qc \"create role pw_user login password 'right'\" '" + url + "' 2>&1").status, 0);
  const std::string as_user = "psql -X -Atc 'select current_user' 'postgresql://pw_user@127.0.0.1:" + port + "/postgres";
  EXPECT_EQ(RunProgram("PGPASSFILE=/dev/null PGPASSWORD=right " + as_user + "' 2>&1").output, "pw_user\n");
  EXPECT_NE(RunProgram("PGPASSFILE=/dev/null PGPASSWORD=wrong " + as_user + "' 2>&1").status, 0);
  EXPECT_NE(RunProgram("PGPASSFILE=/dev/null " + as_user + "' 2>&1").status, 0);
}

}  // namespace
