// The throwaway PostgreSQL clusters of the tests (scripts/pg-cluster.sh).
#pragma once

#include <string>

#include "tests/support/shared_login_password.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

/// The URL of the cluster ctest started for the tests that declared
/// orbex_needs_postgres: $ORBEX_PG_URL when set (a test run by hand against a
/// cluster of one's own), else the first line of the file named by
/// $ORBEX_PG_URL_FILE. Throws std::runtime_error when neither gives one.
std::string SharedPostgresUrl();

/// The server log of the tests' shared cluster; empty when a cluster of
/// one's own is used ($ORBEX_PG_URL) and the log is out of reach.
std::string SharedClusterLog();

/// A cluster of the test's own, for tests that must stop the server under an
/// open connection. Started by the constructor, stopped and removed by
/// Stop() or the destructor.
class PrivatePostgresCluster {
 public:
  /// With `tls`, the server also speaks TLS with a self-signed certificate
  /// for 127.0.0.1 (RootCertificate()).
  explicit PrivatePostgresCluster(bool tls = false);
  ~PrivatePostgresCluster();
  PrivatePostgresCluster(const PrivatePostgresCluster&) = delete;
  PrivatePostgresCluster& operator=(const PrivatePostgresCluster&) = delete;

  const std::string& Url() const { return url_; }
  /// The certificate a client verifies the server with (tls clusters).
  std::string RootCertificate() const { return state_.File("root.crt"); }
  /// Stops the server at once (pg_ctl's immediate mode) and removes its files.
  void Stop();

 private:
  TempDir state_;
  std::string url_;
};

}  // namespace testsupport
