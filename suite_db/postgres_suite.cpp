// Building the suite database on a PostgreSQL server. The administrative
// steps (database, roles, COPY) talk libpq directly; the schema goes through
// the Oracle front end on the engine's own connection, from the same DDL
// files as the SQLite database.
#include "suite_db/postgres_suite.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/db/crypto/scram.h"
#include "platform/db/database_error.h"
#include "platform/db/engine.h"
#include "platform/db/postgres/connection_params.h"
#include "suite_db/password_hash.h"
#include "suite_db/resources.h"
#include "suite_db/schema.h"
#include "suite_db/suite_database.h"

namespace suitedb {
namespace {

constexpr const char* kApplicationRole = "orbex_user";
/// Owns the suite's schemas, tables and functions; nobody logs in as it.
constexpr const char* kOwnerRole = "orbex_owner";
/// Grants the application role to a login inside the transaction that proves
/// the role's password, and owns that proof's functions; nothing else.
constexpr const char* kGatekeeperRole = "orbex_porteiro";
constexpr const char* kSuiteSchemas = "orbex, orbex_fis, orbex_fin, orbex_mat, orbex_ven";
/// Serialises role changes of concurrent loads on one server (taken in its maintenance database).
constexpr long long kRoleLock = 7170524018;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

struct PgConnDeleter {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using PgConn = std::unique_ptr<PGconn, PgConnDeleter>;
struct PgResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

/// "host:port/db" of a connection, for messages (never its password).
std::string Label(PGconn* c) {
  const char* host = PQhost(c);
  const char* port = PQport(c);
  const char* db = PQdb(c);
  return std::string(host && *host ? host : "localhost") + ":" + (port && *port ? port : "5432") + "/" +
         (db ? db : "");
}

std::string OneLine(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

/// Connects to the server of `server` (a URL or keyword string) with the
/// driver's own keywords; `database` replaces its database when not empty.
PgConn Connect(const std::string& server, const std::string& database) {
  dbe::postgres::ConnectKeywords keywords =
      dbe::postgres::BuildConnectKeywords({"SERVER NAME=" + server, "APPLICATION NAME=orbex-demo-db"});
  if (!database.empty()) {
    keywords.keys.push_back("dbname");
    keywords.values.push_back(database);
  }
  PgConn c(dbe::postgres::OpenConnection(keywords));
  // The server's notices ("... does not exist, skipping") are no news to the user.
  if (c) PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
  if (!c || PQstatus(c.get()) != CONNECTION_OK) {
    // A password written in the server name never appears in the message.
    const std::string message = c ? dbe::postgres::ClientMessage(PQerrorMessage(c.get()), keywords.secrets)
                                  : std::string("out of memory");
    throw std::runtime_error("cannot connect to the PostgreSQL server " + (c ? Label(c.get()) : std::string("?")) + ": " +
                             message);
  }
  return c;
}

void Exec(PGconn* c, const std::string& sql) {
  PgResult r(PQexec(c, sql.c_str()));
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error("the PostgreSQL server " + Label(c) + " refused a step of the load: " +
                             OneLine(PQerrorMessage(c)));
  }
}

std::string Identifier(PGconn* c, const std::string& name) {
  char* quoted = PQescapeIdentifier(c, name.data(), name.size());
  if (!quoted) throw std::runtime_error(OneLine(PQerrorMessage(c)));
  std::string out = quoted;
  PQfreemem(quoted);
  return out;
}

std::string Literal(PGconn* c, const std::string& text) {
  char* quoted = PQescapeLiteral(c, text.data(), text.size());
  if (!quoted) throw std::runtime_error(OneLine(PQerrorMessage(c)));
  std::string out = quoted;
  PQfreemem(quoted);
  return out;
}

bool IsSuperuser(PGconn* c) {
  PgResult r(PQexec(c, "SELECT rolsuper FROM pg_roles WHERE rolname = current_user"));
  return PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1 &&
         std::string(PQgetvalue(r.get(), 0, 0)) == "t";
}

/// The database a server name names.
std::string DatabaseOf(const std::string& server) {
  dbe::postgres::CheckServerName(server);
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(server.c_str(), &error);
  if (!options) {
    // libpq's message may repeat the text, which may hold a password.
    PQfreemem(error);
    throw std::invalid_argument("the server name is not a valid postgresql:// URL or keyword/value string");
  }
  std::string db;
  for (PQconninfoOption* o = options; o->keyword; ++o)
    if (std::string(o->keyword) == "dbname" && o->val) db = o->val;
  PQconninfoFree(options);
  if (db.empty()) throw std::invalid_argument("the server name names no database (postgresql://USER@HOST:PORT/DB)");
  return db;
}

/// What a role may never be, whoever made it before: its attributes are set each load.
constexpr const char* kPlainRole = " NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS";

/// The roles and the login users, under a lock: several loads may run on one
/// server at once, and roles belong to the whole server. No login user is a
/// member of the application role: the gate grants it for one transaction.
void MakeRoles(PGconn* maintenance, const std::vector<PostgresLogin>& logins) {
  Exec(maintenance, "SELECT pg_advisory_lock(" + std::to_string(kRoleLock) + ")");
  struct Unlock {
    PGconn* c;
    ~Unlock() { PQclear(PQexec(c, ("SELECT pg_advisory_unlock(" + std::to_string(kRoleLock) + ")").c_str())); }
  } unlock{maintenance};
  const std::string role = Identifier(maintenance, kApplicationRole);
  const std::string owner = Identifier(maintenance, kOwnerRole);
  const std::string gatekeeper = Identifier(maintenance, kGatekeeperRole);
  for (const std::string& r : {role, owner, gatekeeper}) {
    Exec(maintenance, "DO $$ BEGIN CREATE ROLE " + r + " NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    Exec(maintenance, "ALTER ROLE " + r + " NOLOGIN NOINHERIT" + kPlainRole + " PASSWORD NULL");
  }
  Exec(maintenance, "GRANT " + role + " TO " + gatekeeper + " WITH ADMIN OPTION");
  // An administrator that is no superuser acts as the owner and the gatekeeper
  // while it builds the database (CREATEROLE lets it grant itself both).
  if (!IsSuperuser(maintenance)) Exec(maintenance, "GRANT " + owner + ", " + gatekeeper + " TO CURRENT_USER");
  for (const PostgresLogin& login : logins) {
    // The login role has the user's name as the programs give it (USER NAME), capitals and all.
    const std::string& name = login.user;
    const std::string ident = Identifier(maintenance, name);
    Exec(maintenance, "DO $$ BEGIN CREATE ROLE " + ident +
                          " LOGIN NOINHERIT; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    // The server gets the password's SCRAM verifier, never the password itself
    // (so no statement log can hold it).
    char* verifier = PQencryptPasswordConn(maintenance, login.password.c_str(), name.c_str(), "scram-sha-256");
    if (!verifier) throw std::runtime_error("cannot hash the password of " + login.user + ": " + OneLine(PQerrorMessage(maintenance)));
    char* literal = PQescapeLiteral(maintenance, verifier, std::char_traits<char>::length(verifier));
    PQfreemem(verifier);
    if (!literal) throw std::runtime_error(OneLine(PQerrorMessage(maintenance)));
    const std::string password_literal = literal;
    PQfreemem(literal);
    Exec(maintenance, "ALTER ROLE " + ident + " LOGIN NOINHERIT" + kPlainRole + " PASSWORD " + password_literal);
    // Earlier loads made each login a member of the role; the gate alone grants it now.
    Exec(maintenance, "DO $$ BEGIN IF pg_has_role(" + Literal(maintenance, name) + ", " +
                          Literal(maintenance, kApplicationRole) + ", 'MEMBER') THEN REVOKE " + role + " FROM " +
                          ident + "; END IF; END $$");
  }
}

/// One value in COPY's text format.
void AppendCopyField(const dbe::Value& v, std::string& out) {
  switch (v.GetKind()) {
    case dbe::Value::Kind::Null:
      out += "\\N";
      return;
    case dbe::Value::Kind::Integer:
      out += std::to_string(v.AsInteger());
      return;
    case dbe::Value::Kind::Float: {
      char buf[64];
      const auto r = std::to_chars(buf, buf + sizeof buf, v.AsFloat());
      out.append(buf, r.ptr);
      return;
    }
    case dbe::Value::Kind::DateTime:
      out += v.IfDateTime()->ToIso();
      return;
    case dbe::Value::Kind::Blob: {
      static const char kHex[] = "0123456789abcdef";
      out += "\\\\x";
      for (unsigned char b : v.AsString()) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      return;
    }
    case dbe::Value::Kind::Text:
      for (char ch : *v.IfText()) {
        switch (ch) {
          case '\\': out += "\\\\"; break;
          case '\t': out += "\\t"; break;
          case '\n': out += "\\n"; break;
          case '\r': out += "\\r"; break;
          default: out += ch;
        }
      }
      return;
  }
}

constexpr const char* kRolePasswordTable = "ORBEX__FUNCAO_SENHA";

/// Copies every table of the SQLite suite database into the server's tables of
/// the same name (SCHEMA__TABLE is schema.table), with COPY in one transaction.
std::map<std::string, long long> CopyTables(dbe::Connection& from, PGconn* to) {
  std::vector<std::string> tables;
  auto list = from.Prepare(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE '\\' ORDER BY name");
  while (list->Step()) {
    // The role passwords' hashes stay in the file: the server keeps verifiers of its own (RoleVerifier).
    if (list->ColumnValue(0).AsString() != kRolePasswordTable) tables.push_back(list->ColumnValue(0).AsString());
  }
  std::map<std::string, long long> rows;
  Exec(to, "BEGIN");
  for (const std::string& table : tables) {
    const size_t split = table.find("__");
    const std::string schema = Lower(table.substr(0, split));
    const std::string name = Lower(table.substr(split + 2));
    auto read = from.Prepare("SELECT * FROM \"" + table + "\"");
    std::string columns;
    for (int c = 0; c < read->ColumnCount(); ++c)
      columns += (c ? ", " : "") + Identifier(to, Lower(read->Column(c).name));
    const std::string copy = "COPY " + Identifier(to, schema) + "." + Identifier(to, name) + " (" + columns +
                             ") FROM STDIN";
    PgResult started(PQexec(to, copy.c_str()));
    if (PQresultStatus(started.get()) != PGRES_COPY_IN) {
      throw std::runtime_error("the PostgreSQL server " + Label(to) + " refused to load " + schema + "." + name +
                               ": " + OneLine(PQerrorMessage(to)));
    }
    std::string buffer;
    long long count = 0;
    auto flush = [&] {
      if (!buffer.empty() && PQputCopyData(to, buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("loading " + schema + "." + name + " failed: " + OneLine(PQerrorMessage(to)));
      buffer.clear();
    };
    while (read->Step()) {
      for (int c = 0; c < read->ColumnCount(); ++c) {
        if (c) buffer += '\t';
        AppendCopyField(read->ColumnValue(c), buffer);
      }
      buffer += '\n';
      ++count;
      if (buffer.size() > (1 << 20)) flush();
    }
    flush();
    if (PQputCopyEnd(to, nullptr) != 1)
      throw std::runtime_error("loading " + schema + "." + name + " failed: " + OneLine(PQerrorMessage(to)));
    PgResult done(PQgetResult(to));
    if (PQresultStatus(done.get()) != PGRES_COMMAND_OK) {
      throw std::runtime_error("the PostgreSQL server " + Label(to) + " refused the rows of " + schema + "." + name +
                               ": " + OneLine(PQerrorMessage(to)));
    }
    while (PGresult* more = PQgetResult(to)) PQclear(more);
    rows[Upper(schema) + "." + Upper(name)] = count;
  }
  Exec(to, "COMMIT");
  return rows;
}

/// What the server keeps of a role's password: SCRAM's verifier with a
/// fresh random salt of the size the gate makes up for roles that do not
/// exist, so that nothing tells them apart.
dbe::crypto::scram::Verifier RoleVerifier(const std::string& password) {
  const std::string salt = dbe::crypto::RandomBytes(16);
  return dbe::crypto::scram::VerifierOf(dbe::crypto::scram::SaltedPassword(password, salt, kPasswordIterations), salt,
                                        kPasswordIterations);
}

/// Runs `sql` with text parameters.
void ExecParams(PGconn* c, const std::string& sql, const std::vector<std::string>& values) {
  std::vector<const char*> pointers;
  for (const std::string& v : values) pointers.push_back(v.c_str());
  PgResult r(PQexecParams(c, sql.c_str(), static_cast<int>(pointers.size()), nullptr, pointers.data(), nullptr,
                          nullptr, 0));
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error("the PostgreSQL server " + Label(c) + " refused a step of the load: " +
                             OneLine(PQerrorMessage(c)));
  }
}

/// The gate's part of the load: the roles' verifiers and the logins whose
/// wrong proofs it counts. A statement log of the server would hold the
/// verifiers; where the administrator may, this session logs no statement.
void SetUpGate(PGconn* c, const PostgresSuiteLoad& load) {
  if (IsSuperuser(c)) Exec(c, "SET log_statement = 'none'; SET log_min_duration_statement = -1");
  for (const PostgresLogin& role : load.role_passwords) {
    const dbe::crypto::scram::Verifier v = RoleVerifier(role.password);
    ExecParams(c,
               "SELECT orbex_seg.define_verificador($1, decode($2, 'hex'), CAST($3 AS integer), decode($4, 'hex'), "
               "decode($5, 'hex'))",
               {role.user, dbe::crypto::ToHex(v.salt), std::to_string(v.iterations), dbe::crypto::ToHex(v.stored_key),
                dbe::crypto::ToHex(v.server_key)});
  }
  for (const PostgresLogin& login : load.logins) ExecParams(c, "SELECT orbex_seg.registra_login($1)", {login.user});
}

/// The grants that make the roles what the module expects. A login user may
/// connect and reach the gate's hooks, nothing else: no table, no temporary
/// object, no schema to create in. The application role reads and writes the
/// suite's tables (not the role passwords' table) and keeps temporary objects
/// of its session.
void Grant(PGconn* c, const std::string& database, const std::vector<PostgresLogin>& logins) {
  const std::string role = Identifier(c, kApplicationRole);
  const std::string db = Identifier(c, database);
  std::string script = "REVOKE ALL ON DATABASE " + db + " FROM PUBLIC;\n" +
                       "REVOKE ALL ON SCHEMA public FROM PUBLIC;\n" +
                       "GRANT TEMPORARY ON DATABASE " + db + " TO " + role + ";\n" +
                       "GRANT USAGE ON SCHEMA " + kSuiteSchemas + ", orasql TO " + role + ";\n" +
                       "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + kSuiteSchemas + " TO " +
                       role + ";\n" + "REVOKE ALL ON orbex.funcao_senha FROM " + role + ";\n";
  for (const PostgresLogin& login : logins) {
    const std::string user = Identifier(c, login.user);
    script += "GRANT CONNECT ON DATABASE " + db + " TO " + user + ";\n";
    script += "GRANT USAGE ON SCHEMA orasql TO " + user + ";\n";
  }
  Exec(c, script);
}

}  // namespace

bool IsPostgresServer(const std::string& server_name) {
  return dbe::postgres::IsPostgresServerName(server_name);
}

std::string ServerNameWithoutLogin(const std::string& server_name) {
  // What names a login, or where to find its password, belongs to the one who gave it.
  auto is_login_key = [](const std::string& key) { return key == "user" || key == "password" || key == "passfile"; };
  for (const char* scheme : {"postgresql://", "postgres://"}) {
    const std::string prefix = scheme;
    if (server_name.rfind(prefix, 0) != 0) continue;
    const std::string rest = server_name.substr(prefix.size());
    const size_t query = rest.find('?');
    const std::string before_query = rest.substr(0, query);
    const size_t authority_end = std::min(before_query.find('/'), before_query.size());
    const size_t at = before_query.rfind('@', authority_end);
    std::string out = prefix + (at != std::string::npos && at < authority_end ? before_query.substr(at + 1) : before_query);
    if (query == std::string::npos) return out;
    std::string kept;
    std::stringstream parameters(rest.substr(query + 1));
    for (std::string parameter; std::getline(parameters, parameter, '&');) {
      if (parameter.empty() || is_login_key(parameter.substr(0, parameter.find('=')))) continue;
      kept += (kept.empty() ? "?" : "&") + parameter;
    }
    return out + kept;
  }
  // A keyword/value string: rebuilt without them.
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(server_name.c_str(), &error);
  if (!options) {
    PQfreemem(error);
    return server_name;
  }
  std::string out;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    const std::string key = o->keyword;
    if (!o->val || is_login_key(key)) continue;
    std::string value;
    for (char ch : std::string(o->val)) {
      if (ch == '\\' || ch == '\'') value += '\\';
      value += ch;
    }
    out += (out.empty() ? "" : " ") + key + "='" + value + "'";
  }
  PQconninfoFree(options);
  return out;
}

void CheckPostgresServer(const std::string& admin_server) {
  DatabaseOf(admin_server);
  Connect(admin_server, "postgres");
}

PostgresSuiteSummary LoadSuiteIntoPostgres(const PostgresSuiteLoad& load) {
  // Without a role password no session could ever read the suite's tables.
  if (load.role_passwords.empty()) throw std::invalid_argument("no role password to give the database (ORBEX_USER)");
  Install();
  const std::string database = DatabaseOf(load.admin_server);
  PgConn maintenance = Connect(load.admin_server, "postgres");
  const std::string db_ident = Identifier(maintenance.get(), database);
  Exec(maintenance.get(), "DROP DATABASE IF EXISTS " + db_ident + " WITH (FORCE)");
  // The roles first: the database belongs to the owner, not to the administrator.
  MakeRoles(maintenance.get(), load.logins);
  Exec(maintenance.get(), "CREATE DATABASE " + db_ident + " OWNER " + Identifier(maintenance.get(), kOwnerRole) +
                              " TEMPLATE template0 ENCODING 'UTF8'");
  PostgresSuiteSummary summary;
  try {
    // The suite's statements are large joins that PostgreSQL's JIT compiler
    // makes slower, not faster (measured: see suite_db/README.md).
    Exec(maintenance.get(), "ALTER DATABASE " + db_ident + " SET jit = off");

    dbe::Engine& engine = dbe::Engine::Instance();
    struct Closer {
      dbe::DatabaseHandle handle = 0;
      ~Closer() {
        if (handle && dbe::Engine::Instance().IsOpen(handle)) dbe::Engine::Instance().CloseConnection(handle);
      }
    } server, file;
    // Everything the schema makes (the front end's run time included) belongs to the owner.
    server.handle = OpenSuiteDatabase({"SERVER NAME=" + load.admin_server, std::string("SESSION ROLE=") + kOwnerRole});
    Target target = TargetOf(server.handle);
    CreateTables(target);

    file.handle = OpenSuiteDatabase({"SERVER NAME=" + load.source.string()});
    dbe::Connection& file_connection = engine.ConnectionFor(file.handle, engine.DefaultSession());
    PgConn copy = Connect(load.admin_server, "");
    const auto started = std::chrono::steady_clock::now();
    summary.rows = CopyTables(file_connection, copy.get());
    summary.copy_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    CreateIndexesAndViews(target);
    for (const std::string& path : ResourcesUnder("postgres/", ".sql")) {
      try {
        target.connection.ExecuteScript(Resource(path));
      } catch (const dbe::DatabaseError& e) {
        throw dbe::DatabaseError(e.Code(), path + ": " + e.Message());
      }
    }
    SetUpGate(copy.get(), load);
    Grant(copy.get(), database, load.logins);
    Exec(copy.get(), "ANALYZE");
  } catch (...) {
    PQclear(PQexec(maintenance.get(), ("DROP DATABASE IF EXISTS " + db_ident + " WITH (FORCE)").c_str()));
    throw;
  }
  return summary;
}

}  // namespace suitedb
