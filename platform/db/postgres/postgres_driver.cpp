// PostgreSQL connections behind the engine's driver interface.
#include "platform/db/postgres/postgres_driver.h"

#include <libpq-fe.h>

#include "platform/db/database_error.h"
#include "platform/db/postgres/connection_params.h"
#include "platform/db/postgres/pg_session.h"
#include "platform/db/postgres/pg_statement.h"

namespace dbe::postgres {
namespace {

/// "host:port/database" of a connection attempt, for messages (never its password).
std::string ServerLabel(PGconn* conn) {
  const char* host = PQhost(conn);
  const char* port = PQport(conn);
  const char* db = PQdb(conn);
  std::string label = host && *host ? host : "localhost";
  if (port && *port) label += ":" + std::string(port);
  if (db && *db) label += "/" + std::string(db);
  return "'" + label + "'";
}

class PgConnection final : public Connection {
 public:
  PgConnection(std::shared_ptr<PgSession> session, ParameterList params)
      : session_(std::move(session)), params_(std::move(params)) {}
  ~PgConnection() override { session_->Close(); }

  std::string DriverName() const override { return "POSTGRESQL"; }
  std::string NativeDialect() const override { return "POSTGRESQL"; }
  const ParameterList& Params() const override { return params_; }
  void Cancel() override { session_->Cancel(); }
  void SetProgressHandler(const std::function<bool()>* handler) override { session_->SetProgressHandler(handler); }

  std::unique_ptr<Statement> Prepare(std::string_view sql) override {
    PreparedText& text = session_->PrepareText(sql);
    return std::make_unique<PgStatement>(session_, text);
  }

  void ExecuteScript(std::string_view sql) override {
    session_->Guarded([&] { session_->Exec(std::string(sql)); });
    session_->MarkChange();
  }

  void RegisterFunction(const std::string& name, int, ScalarFunction, bool) override {
    throw DatabaseError(kErrInvalidOperation, "a PostgreSQL connection cannot call the program's function '" + name +
                                                  "' from SQL: it must be installed in the database");
  }

  void BeginAtomic() override { session_->BeginAtomic(); }
  void CommitAtomic() override { session_->CommitAtomic(); }
  void RollbackAtomic() override { session_->RollbackAtomic(); }

 private:
  std::shared_ptr<PgSession> session_;
  ParameterList params_;
};

}  // namespace

bool PostgresDriver::Recognizes(const ParameterList& params) const {
  std::string server = params.Value("SERVER NAME");
  if (server.empty()) server = params.Value("DATABASE");
  return IsPostgresServerName(server);
}

std::unique_ptr<Connection> PostgresDriver::Connect(const ParameterList& params) {
  const ConnectKeywords keywords = BuildConnectKeywords(params);
  PGconn* conn = OpenConnection(keywords);
  if (!conn) throw DatabaseError(kErrConnectFailed, "cannot connect to the PostgreSQL server: out of memory");
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string reason = ClientMessage(PQerrorMessage(conn), keywords.secrets);
    const std::string label = ServerLabel(conn);
    PQfinish(conn);
    throw DatabaseError(kErrConnectFailed, "cannot connect to the PostgreSQL server " + label + ": " + reason);
  }
  // Server notices ("table does not exist, skipping") would go to standard
  // error by default; the engine has no channel for them, so they are dropped.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  auto session = std::make_shared<PgSession>(conn, keywords.secrets, ServerLabel(conn));
  // Dates and times in the form the engine reads, whatever the server's defaults.
  session->Command("SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'postgres'; SET bytea_output = 'hex'");
  return std::make_unique<PgConnection>(std::move(session), params);
}

}  // namespace dbe::postgres
