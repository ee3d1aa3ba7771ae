// Throwaway PostgreSQL clusters for tests.
#include "tests/support/pg_cluster.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/run_program.h"

namespace testsupport {

namespace {

std::string ClusterScript() {
  const char* script = std::getenv("ORBEX_PG_CLUSTER_SCRIPT");
  return script ? script : (SourceDir() / "scripts" / "pg-cluster.sh").string();
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string SharedPostgresUrl() {
  if (const char* url = std::getenv("ORBEX_PG_URL"); url && *url) return url;
  const char* file = std::getenv("ORBEX_PG_URL_FILE");
  if (!file)
    throw std::runtime_error(
        "no PostgreSQL cluster: run this test through ctest, or set ORBEX_PG_URL "
        "(scripts/pg-cluster.sh start prints one)");
  std::ifstream in(file);
  std::string url;
  if (!std::getline(in, url) || url.empty())
    throw std::runtime_error(std::string("no PostgreSQL cluster URL in ") + file +
                             " (did the postgres_cluster_start test fail?)");
  return url;
}

std::string SharedClusterLog() {
  const char* url_file = std::getenv("ORBEX_PG_URL_FILE");
  if (!url_file) return "";
  std::ifstream cluster(std::filesystem::path(url_file).parent_path() / "cluster");
  std::string data_root;
  std::getline(cluster, data_root);
  std::ifstream log(data_root + "/server.log");
  return std::string(std::istreambuf_iterator<char>(log), {});
}

PrivatePostgresCluster::PrivatePostgresCluster(bool tls) {
  const auto run = RunProgram(ClusterScript() + " start " + (tls ? "--tls " : "") + Quoted(state_.Path().string()) +
                              " 2>&1");
  if (run.status != 0) {
    Stop();
    throw std::runtime_error("could not start a PostgreSQL cluster: " + run.output);
  }
  url_ = FirstLine(run.output);
}

PrivatePostgresCluster::~PrivatePostgresCluster() { Stop(); }

void PrivatePostgresCluster::Stop() {
  RunProgram(ClusterScript() + " stop " + Quoted(state_.Path().string()) + " >/dev/null 2>&1");
}

}  // namespace testsupport
