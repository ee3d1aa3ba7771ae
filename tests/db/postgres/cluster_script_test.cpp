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

TEST(PgClusterScript, PasswordRoleNeedsItsPassword) {
  testsupport::PrivatePostgresCluster cluster;
  const std::string port = cluster.Url().substr(cluster.Url().rfind(':') + 1);
  ASSERT_EQ(RunProgram("psql -X -qc \"create role pw_user login password 'right' in role orbex_password_login\" '" +
                       cluster.Url() + "' 2>&1")
                .status,
            0);
  const std::string as_user = "psql -X -Atc 'select current_user' 'postgresql://pw_user@127.0.0.1:" + port;
  EXPECT_EQ(RunProgram("PGPASSWORD=right " + as_user + "' 2>&1").output, "pw_user\n");
  EXPECT_NE(RunProgram("PGPASSWORD=wrong " + as_user + "' 2>&1").status, 0);
}

}  // namespace
