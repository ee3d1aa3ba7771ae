// The PostgreSQL driver when things go wrong: servers that cannot be
// reached or refuse the login give a clear error naming the server and the
// reason (never the password) and leave no connection behind; a server that
// stops under an open read gives an error, never a short result taken as whole.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/db/postgres/pg_test_database.h"
#include "tests/support/pg_cluster.h"

namespace {

const char* kPassword = "S3cret-Pa55word";

/// A port on 127.0.0.1 that accepts connections and never answers: a server
/// that hangs. With `listening` false, a port nobody listens on.
class SilentPort {
 public:
  explicit SilentPort(bool listening) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (listening) {
      listen(fd_, 4);
    } else {
      close(fd_);
      fd_ = -1;
    }
  }
  ~SilentPort() {
    if (fd_ >= 0) close(fd_);
  }
  std::string Port() const { return std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::string ConnectError(const std::vector<std::string>& params) {
  dbe::Database db;
  db.SetDatabaseName("Bad");
  db.SetDriverName("POSTGRESQL");
  dbe::ParameterList list;
  for (const auto& p : params) list.Add(p);
  db.SetParams(list);
  try {
    db.Open();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrConnectFailed) << e.Message();
    EXPECT_FALSE(db.Connected());
    return e.Message();
  }
  ADD_FAILURE() << "connected";
  return {};
}

int OpenConnectionsNamed(const std::string& application) {
  return std::stoi(pgtest::RawQuery(testsupport::SharedPostgresUrl(),
                                    "select count(*) from pg_stat_activity where application_name = '" +
                                        application + "'"));
}

TEST(PgConnectFailures, EachSaysWhichServerAndWhyAndNeverThePassword) {
  const std::string url = testsupport::SharedPostgresUrl();
  const std::string port = pgtest::PortOf(url);
  pgtest::RawQuery(url, "drop role if exists dbe_pw_user");
  pgtest::RawQuery(url, std::string("create role dbe_pw_user login password '") + kPassword + "'");
  const SilentPort closed(false);
  const SilentPort hanging(true);
  struct Case {
    std::string what;
    std::vector<std::string> params;
    std::vector<std::string> expected;  ///< parts of the message
  };
  const std::string app = "APPLICATION NAME=dbe-bad-input";
  const Case cases[] = {
      {"wrong port",
       {"SERVER NAME=postgresql://postgres@127.0.0.1:" + closed.Port() + "/postgres", std::string("PASSWORD=") + kPassword, app},
       {"127.0.0.1:" + closed.Port(), "refused"}},
      {"wrong password",
       {"SERVER NAME=postgresql://127.0.0.1:" + port + "/postgres", "USER NAME=dbe_pw_user", "PASSWORD=not-the-one", app},
       {"127.0.0.1:" + port, "password authentication failed for user \"dbe_pw_user\""}},
      {"password in the URL, wrong",
       {"SERVER NAME=postgresql://dbe_pw_user:" + std::string(kPassword) + "x@127.0.0.1:" + port + "/postgres", app},
       {"127.0.0.1:" + port, "password authentication failed"}},
      {"missing database",
       {"SERVER NAME=" + pgtest::UrlWithDatabase(url, "no_such_db"), app},
       {"127.0.0.1:" + port + "/no_such_db", "database \"no_such_db\" does not exist"}},
      {"server that never answers",
       {"SERVER NAME=host=127.0.0.1 port=" + hanging.Port() + " dbname=postgres", "CONNECT TIMEOUT=2",
        std::string("PASSWORD=") + kPassword, app},
       {"127.0.0.1:" + hanging.Port(), "timeout"}},
      {"TLS required, server without it",
       {"SERVER NAME=" + url + "&sslmode=require", app},
       {"127.0.0.1:" + port, "SSL"}},
      {"malformed URL",
       {"SERVER NAME=postgresql://dbe_pw_user:" + std::string(kPassword) + "@127.0.0.1:" + port + "/postgres?nonsense=1", app},
       {"the parameter 'nonsense', which libpq does not know"}},
      {"keyword that libpq does not know",
       {"SERVER NAME=host=127.0.0.1 password=" + std::string(kPassword) + " bogus=1", app},
       {"the keyword 'bogus', which libpq does not know"}},
      {"unclosed quote",
       {"SERVER NAME=host=127.0.0.1 password='" + std::string(kPassword), app},
       {"the value of 'password' has no closing quote"}},
      {"timeout that is no number",
       {"SERVER NAME=postgresql://127.0.0.1:" + port + "/postgres", "CONNECT TIMEOUT=soon", app},
       {"CONNECT TIMEOUT 'soon'"}},
  };
  for (const auto& c : cases) {
    const std::string message = ConnectError(c.params);
    for (const auto& part : c.expected) {
      EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(message.find(kPassword), std::string::npos) << c.what << ": " << message;
  }
  EXPECT_EQ(OpenConnectionsNamed("dbe-bad-input"), 0);

  // The right password in the parameters, not in the URL, logs in.
  dbe::Database db;
  db.SetDatabaseName("Good");
  db.SetDriverName("POSTGRESQL");
  db.SetParams({"SERVER NAME=postgresql://127.0.0.1:" + port + "/postgres", "USER NAME=dbe_pw_user",
                std::string("PASSWORD=") + kPassword, app});
  dbe::Query q;
  q.SetDatabaseName("Good");
  q.SQL().SetText("select current_user");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), "dbe_pw_user");
  EXPECT_EQ(OpenConnectionsNamed("dbe-bad-input"), 1);
  q.Close();
  db.Close();
  EXPECT_EQ(OpenConnectionsNamed("dbe-bad-input"), 0);
}

// The same server is reached over TLS verified as the URL asks (libpq reads it).
TEST(PgLostServer, AServerThatStopsUnderAnOpenReadGivesAnErrorNotAShortResult) {
  testsupport::PrivatePostgresCluster cluster(/*tls=*/true);
  dbe::Database db;
  db.SetDatabaseName("Doomed");
  db.SetDriverName("POSTGRESQL");
  db.SetParams({"SERVER NAME=" + cluster.Url() + "&sslmode=verify-full&sslrootcert=" + cluster.RootCertificate()});
  {
    dbe::Query tls;
    tls.SetDatabaseName("Doomed");
    tls.SQL().SetText("select ssl from pg_stat_ssl where pid = pg_backend_pid()");
    tls.Open();
    EXPECT_EQ(tls.Fields(0).AsInteger(), 1);
  }
  dbe::Query q;
  q.SetDatabaseName("Doomed");
  q.SetUniDirectional(true);
  q.SQL().SetText("select g from generate_series(1, 1000000) g");
  q.Open();
  for (int i = 0; i < 20; ++i) q.Next();
  cluster.Stop();

  long long rows = 20;
  try {
    for (; !q.Eof(); q.Next()) ++rows;
    ADD_FAILURE() << "the read ended without an error after " << rows << " rows";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrNotConnected) << e.Message();
    EXPECT_NE(e.Message().find("connection to the PostgreSQL server '127.0.0.1:"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("lost"), std::string::npos) << e.Message();
  }
  EXPECT_LT(rows, 1000000);
  // The result is not taken as complete, and reading on repeats the failure.
  EXPECT_FALSE(q.AllFetched());
  EXPECT_THROW(q.Next(), dbe::DatabaseError);
  q.Close();
  // The same database fails clearly again, and closing it is safe.
  dbe::Query again;
  again.SetDatabaseName("Doomed");
  again.SQL().SetText("select 1");
  EXPECT_THROW(again.Open(), dbe::DatabaseError);
  db.Close();
  EXPECT_THROW(db.Open(), dbe::DatabaseError);
}

}  // namespace
