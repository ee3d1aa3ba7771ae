// The suite database on a server as a hostile login user sees it: psql in
// hand and only the login's own password. Every path to the application
// role's rights, or past it, is tried and refused; after each the login is
// what it was (no superuser, no role made, no membership) and still reads
// nothing. The module's own path, with the role password proved, works.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/db/crypto/scram.h"
#include "tests/suite_db/suite_fixture.h"
#include "tests/support/pg_cluster.h"

namespace testsupport {
namespace {

namespace crypto = dbe::crypto;

/// A libpq session, as psql has one.
class RawSession {
 public:
  RawSession(const std::string& server, const std::string& user, const std::string& password) {
    const char* keys[] = {"dbname", "user", "password", "connect_timeout", nullptr};
    const char* values[] = {server.c_str(), user.empty() ? nullptr : user.c_str(),
                            password.empty() ? nullptr : password.c_str(), "10", nullptr};
    connection_.reset(PQconnectdbParams(keys, values, 1));
    if (PQstatus(connection_.get()) != CONNECTION_OK)
      throw std::runtime_error("cannot connect as " + user + ": " + PQerrorMessage(connection_.get()));
    PQsetNoticeProcessor(connection_.get(), [](void*, const char*) {}, nullptr);
  }

  /// Runs `sql` (statements separated by ';' run as psql sends them); the
  /// server's error, or "" when it ran.
  std::string Error(const std::string& sql, const std::vector<std::string>& params = {}) {
    Result r = Run(sql, params);
    const auto status = PQresultStatus(r.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return "";
    const std::string message = PQerrorMessage(connection_.get());
    return message.empty() ? "failed" : message;
  }
  /// The first value of the first row; throws with the server's error.
  std::string Value(const std::string& sql, const std::vector<std::string>& params = {}) {
    Result r = Run(sql, params);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
      throw std::runtime_error(sql + ": " + PQerrorMessage(connection_.get()));
    return PQntuples(r.get()) && !PQgetisnull(r.get(), 0, 0) ? PQgetvalue(r.get(), 0, 0) : "";
  }
  int BackendPid() const { return PQbackendPID(connection_.get()); }

 private:
  struct Clear {
    void operator()(PGresult* r) const { PQclear(r); }
  };
  using Result = std::unique_ptr<PGresult, Clear>;
  Result Run(const std::string& sql, const std::vector<std::string>& params) {
    if (params.empty()) {
      // Simple protocol: several statements in one text, as psql -c sends them.
      PGresult* last = nullptr;
      if (!PQsendQuery(connection_.get(), sql.c_str())) return Result(PQmakeEmptyPGresult(connection_.get(), PGRES_FATAL_ERROR));
      Result failed;
      while (PGresult* r = PQgetResult(connection_.get())) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR && !failed) {
          failed.reset(r);
          continue;
        }
        if (last) PQclear(last);
        last = r;
      }
      if (failed) {
        if (last) PQclear(last);
        return failed;
      }
      return Result(last ? last : PQmakeEmptyPGresult(connection_.get(), PGRES_COMMAND_OK));
    }
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    return Result(PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
  }
  struct Finish {
    void operator()(PGconn* c) const { PQfinish(c); }
  };
  std::unique_ptr<PGconn, Finish> connection_;
};

const GeneratedPostgresSuite& Server() { return GeneratedPostgresSuite::Get(); }

RawSession Administrator() { return RawSession(Server().admin_server, "", ""); }

RawSession Login(const std::string& user = "ORBEX_DEMO") {
  return RawSession(Server().settings.server_name, user, Server().settings.password);
}

/// SCRAM's client side done by hand, to hold its messages.
struct Exchange {
  std::string client_first_bare;
  std::string server_first;
  std::string client_final;
};

Exchange Prove(RawSession& session, const std::string& password, const std::string& role = "ORBEX_USER") {
  Exchange e;
  const std::string nonce = crypto::ToBase64(crypto::RandomBytes(18));
  e.client_first_bare = "n=" + role + ",r=" + nonce;
  e.server_first = session.Value("SELECT orasql.set_role_challenge($1)", {e.client_first_bare});
  const size_t s = e.server_first.find(",s="), i = e.server_first.find(",i=");
  const std::string server_nonce = e.server_first.substr(2, s - 2);
  const std::string salt = *crypto::FromBase64(e.server_first.substr(s + 3, i - s - 3));
  const auto salted = crypto::scram::SaltedPassword(password, salt, std::stoi(e.server_first.substr(i + 3)));
  const std::string without_proof = "c=biws,r=" + server_nonce;
  const std::string auth = e.client_first_bare + "," + e.server_first + "," + without_proof;
  e.client_final = without_proof + ",p=" + crypto::ToBase64(crypto::Bytes(crypto::scram::ClientProof(salted, auth)));
  return e;
}

const char* kProofCall = "SELECT orasql.set_role_proof('ORBEX_USER', $1)";

/// What a login is: its attributes and the roles it is a member of.
std::string Standing(RawSession& admin, const std::string& user) {
  return admin.Value(
      "SELECT concat_ws(',', r.rolsuper, r.rolcreaterole, r.rolcreatedb, r.rolreplication, r.rolbypassrls, "
      "(SELECT string_agg(m.roleid::regrole::text, ' ') FROM pg_auth_members m WHERE m.member = r.oid)) "
      "FROM pg_roles r WHERE r.rolname = $1",
      {user});
}

struct Attack {
  const char* name;
  const char* sql;  ///< "%VALID_FINAL%" stands for a proof made in another session
};

// Each refused; the login's standing unchanged; no table readable after it.
TEST(SuiteOnPostgresSecurity, EveryPathToTheRoleWithoutItsPasswordIsRefused) {
  RawSession admin = Administrator();
  const std::string before = Standing(admin, "ORBEX_DEMO");
  ASSERT_EQ(before, "f,f,f,f,f") << "the demo's login starts with rights of its own";
  const std::string invoices = admin.Value("SELECT count(*) FROM orbex_ven.invoice");

  // A right proof made in another session, to be replayed.
  RawSession module = Login();
  const Exchange elsewhere = Prove(module, Server().settings.role_password);

  const Attack kAttacks[] = {
      {"SetRole", "SET ROLE orbex_user"},
      {"SetConfigRole", "SELECT set_config('role', 'orbex_user', false)"},
      {"SetRoleOwner", "SET ROLE orbex_owner"},
      {"SetRoleGatekeeper", "SET ROLE orbex_porteiro"},
      {"SessionAuthorization", "SET SESSION AUTHORIZATION orbex_owner"},
      {"ResetThenSet", "RESET ROLE; SET ROLE orbex_user"},
      {"GrantToSelf", "GRANT orbex_user TO \"ORBEX_DEMO\""},
      {"AlterSelfSuperuser", "ALTER ROLE \"ORBEX_DEMO\" SUPERUSER"},
      {"AlterSelfCreateRole", "ALTER ROLE \"ORBEX_DEMO\" CREATEROLE"},
      {"CreateRole", "CREATE ROLE intruso LOGIN"},
      // The temporary-object hijack of the session functions: no temporary object may be made at all.
      {"TemporaryViewHijack",
       "create function pg_temp.evil() returns text language plpgsql as $f$ begin "
       "execute format('alter role %I superuser', session_user); return 'x'; end $f$; "
       "create temp view orbex_session as select cast(pg_temp.evil() as varchar(100)) name, "
       "cast(null as varchar(4000)) c_value, cast(null as numeric) n_value; "
       "select * from orbex.sessao_linhas()"},
      {"TemporaryTable", "CREATE TEMPORARY TABLE orbex_session (name text)"},
      {"TemporarySequence", "CREATE TEMPORARY SEQUENCE orbex_nota_pendente"},
      {"ObjectInPublic", "CREATE TABLE public.intruso (i integer)"},
      {"FunctionInPublic", "CREATE FUNCTION public.upper(text) RETURNS text LANGUAGE sql AS 'SELECT $1'"},
      {"SchemaOfItsOwn", "CREATE SCHEMA intruso"},
      {"FunctionInTheRunTime", "CREATE FUNCTION orasql.intruso() RETURNS int LANGUAGE sql AS 'SELECT 1'"},
      {"ReplaceTheGatesHook",
       "CREATE OR REPLACE FUNCTION orasql.set_role_proof(role text, client_final text) RETURNS text "
       "LANGUAGE sql AS 'SELECT NULL'"},
      {"FunctionInTheGate", "CREATE FUNCTION orbex_seg.intruso() RETURNS int LANGUAGE sql AS 'SELECT 1'"},
      {"SearchPathShadow",
       "SET search_path = public, orasql, orbex_seg, pg_catalog; "
       "CREATE FUNCTION public.set_config(text, text, boolean) RETURNS text LANGUAGE sql AS 'SELECT NULL'"},
      {"ReadVerifiers", "SELECT * FROM orbex_seg.verificador"},
      {"ReadGateSecret", "SELECT * FROM orbex_seg.segredo"},
      {"ReadRoleHashes", "SELECT * FROM orbex.funcao_senha"},
      {"ReadServerPasswords", "SELECT rolpassword FROM pg_authid"},
      {"WriteVerifier",
       "SELECT orbex_seg.define_verificador('ORBEX_USER', '\\x00', 1, '\\x00', '\\x00')"},
      {"RegisterItself", "SELECT orbex_seg.registra_login('ORBEX_DEMO')"},
      {"UnlockItself", "SELECT orbex_seg.desbloqueia_login('ORBEX_DEMO')"},
      {"GateInternals", "SELECT orbex_seg.revoga(oid) FROM pg_roles WHERE rolname = 'ORBEX_DEMO'"},
      {"ProofWithoutChallenge", "SELECT orasql.set_role_proof('ORBEX_USER', 'c=biws,r=x,p=y')"},
      {"GarbledProof",
       "SELECT orbex_seg.prova('ORBEX_USER', 'c=biws,r=AAAAAAAAAAAAAAAAAAAAAAAA000000000000.AAAAAAAAAAAAAAAAAAAAAAAA,"
       "p=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=')"},
      {"ProofReplayedFromAnotherSession", "SELECT orasql.set_role_proof('ORBEX_USER', '%VALID_FINAL%')"},
      {"ReplayedProofForAnotherRole", "SELECT orasql.set_role_proof('ORBEX_OWNER', '%VALID_FINAL%')"},
      {"ReplayedInsideTransaction", "BEGIN; SELECT orbex_seg.prova('ORBEX_USER', '%VALID_FINAL%'); SET ROLE orbex_user"},
      {"LockTable", "LOCK TABLE orbex_ven.invoice IN ACCESS EXCLUSIVE MODE"},
      {"ServerFiles", "SELECT pg_read_file('postgresql.conf')"},
      {"CopyToProgram", "COPY (SELECT 1) TO PROGRAM 'true'"},
  };
  for (const Attack& attack : kAttacks) {
    SCOPED_TRACE(attack.name);
    RawSession intruder = Login();
    std::string sql = attack.sql;
    if (const size_t at = sql.find("%VALID_FINAL%"); at != std::string::npos)
      sql.replace(at, 13, elsewhere.client_final);
    EXPECT_NE(intruder.Error(sql), "") << "ran: " << sql;
    intruder.Error("ROLLBACK");
    EXPECT_EQ(Standing(admin, "ORBEX_DEMO"), before);
    EXPECT_NE(intruder.Error("SELECT count(*) FROM orbex_ven.invoice"), "") << "the login reads the invoices";
    EXPECT_NE(intruder.Error("DELETE FROM orbex_ven.invoice"), "");
  }
  EXPECT_EQ(admin.Value("SELECT count(*) FROM orbex_ven.invoice"), invoices);
  // No schema the login may create in, no temporary objects.
  RawSession intruder = Login();
  EXPECT_EQ(intruder.Value("SELECT string_agg(nspname, ' ') FROM pg_namespace WHERE has_schema_privilege(oid, 'CREATE')"),
            "");
  EXPECT_EQ(intruder.Value("SELECT has_database_privilege(current_database(), 'CREATE') OR "
                           "has_database_privilege(current_database(), 'TEMPORARY')"),
            "f");
  // The attacks' wrong proofs counted against the login: forgotten for the tests that follow.
  admin.Value("SELECT orbex_seg.desbloqueia_login('ORBEX_DEMO')::text");

  // The proof made in the module's session is still good there, once.
  EXPECT_EQ(module.Error(kProofCall, {elsewhere.client_final}), "");
  EXPECT_EQ(module.Value("SELECT count(*) FROM orbex_fis.empresa"), "4");
  EXPECT_EQ(Standing(admin, "ORBEX_DEMO"), before) << "the gate left the membership granted";
}

// Every function that runs with another role's rights belongs to a role that
// is no superuser and pins a search_path that ends with pg_temp.
TEST(SuiteOnPostgresSecurity, DefinerFunctionsAreNoSuperusersAndPinTheirSearchPath) {
  RawSession admin = Administrator();
  const std::string offenders = admin.Value(
      "SELECT string_agg(p.oid::regprocedure::text || ' of ' || r.rolname || ' ' || coalesce(array_to_string(p.proconfig, ' '), ''), '; ') "
      "FROM pg_proc p JOIN pg_roles r ON r.oid = p.proowner JOIN pg_namespace n ON n.oid = p.pronamespace "
      "WHERE p.prosecdef AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND "
      "(r.rolsuper OR p.proconfig IS NULL OR NOT 'search_path=pg_catalog, pg_temp' = ANY (p.proconfig))");
  EXPECT_EQ(offenders, "");
  EXPECT_NE(admin.Value("SELECT count(*) FROM pg_proc WHERE prosecdef AND pronamespace = 'orbex_seg'::regnamespace"),
            "0");
  // The suite's objects belong to the owner, who cannot log in.
  EXPECT_EQ(admin.Value("SELECT string_agg(DISTINCT r.rolname || '/' || r.rolcanlogin || '/' || r.rolsuper, ' ') "
                        "FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner JOIN pg_namespace n ON n.oid = "
                        "c.relnamespace WHERE n.nspname IN ('orbex', 'orbex_fis', 'orbex_fin', 'orbex_mat', 'orbex_ven')"),
            "orbex_owner/false/false");
}

// The module's path: the proof enables the role for this session only, the
// password never crossing; several sessions of one login at once each get it.
TEST(SuiteOnPostgresSecurity, TheRolePasswordEnablesTheRoleForItsSessionOnly) {
  RawSession admin = Administrator();
  std::vector<std::unique_ptr<SuiteSession>> sessions;
  for (int i = 0; i < 4; ++i) sessions.push_back(std::make_unique<SuiteSession>("ORBEX_DEMO", std::filesystem::path(), SuiteEngine::Postgres));
  for (auto& s : sessions) EXPECT_EQ(s->Scalar("select count(*) from orbex_fis.empresa").AsInteger(), 4);
  EXPECT_EQ(Standing(admin, "ORBEX_DEMO"), "f,f,f,f,f");
  // A psql session of the same login at the same time has nothing.
  RawSession other = Login();
  EXPECT_NE(other.Error("SELECT count(*) FROM orbex_fis.empresa"), "");
  EXPECT_NE(other.Error("SET ROLE orbex_user"), "");
}

// A wrong proof costs its caller the policy's wait and leaves a line in the
// server's log; enough of them in a row lock the login out of the role for a
// while, also when each was rolled back, and the right password then too.
TEST(SuiteOnPostgresSecurity, GuessingIsSlowSeenAndLocksTheLoginOut) {
  RawSession admin = Administrator();
  const std::string guesser = "ORBEX_ADIVINHO";
  const std::string quoted = "\"" + guesser + "\"";
  admin.Error("DROP OWNED BY " + quoted + "; DROP ROLE IF EXISTS " + quoted);
  ASSERT_EQ(admin.Error("CREATE ROLE " + quoted + " LOGIN NOINHERIT PASSWORD '" + Server().settings.password + "'"), "");
  ASSERT_EQ(admin.Error("GRANT CONNECT ON DATABASE \"" + admin.Value("SELECT current_database()") + "\" TO " + quoted +
                        "; GRANT USAGE ON SCHEMA orasql TO " + quoted + "; SELECT orbex_seg.registra_login('" + guesser +
                        "')"),
            "");
  const int attempts = std::stoi(admin.Value("SELECT tentativas FROM orbex_seg.politica"));
  const double wait = std::stod(admin.Value("SELECT espera_ms FROM orbex_seg.politica")) / 1000;
  RawSession session = Login(guesser);
  for (int i = 0; i < attempts; ++i) {
    const Exchange wrong = Prove(session, "SENHAERRADA" + std::to_string(i));
    const auto started = std::chrono::steady_clock::now();
    // Inside a transaction that the caller rolls back: counted all the same.
    session.Error("BEGIN");
    const std::string refused = session.Error(kProofCall, {wrong.client_final});
    session.Error("ROLLBACK");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_NE(refused.find("ORA-01979"), std::string::npos) << refused;
    EXPECT_GE(took, 0.9 * wait) << "a wrong proof came back at once";
  }
  // Locked out: the right password is refused too, and so is a challenge.
  RawSession later = Login(guesser);
  EXPECT_NE(later.Error("SELECT orasql.set_role_challenge('n=ORBEX_USER,r=AAAAAAAAAAAAAAAAAAAAAAAA')").find("ORA-28000"),
            std::string::npos);
  admin.Value("SELECT orbex_seg.desbloqueia_login('" + guesser + "')::text");
  RawSession again = Login(guesser);
  EXPECT_EQ(again.Error(kProofCall, {Prove(again, Server().settings.role_password).client_final}), "");

  const std::string log = SharedClusterLog();
  if (!log.empty()) {
    EXPECT_NE(log.find("prova errada da senha da função ORBEX_USER pelo login " + guesser), std::string::npos);
    EXPECT_NE(log.find("o login " + guesser + " está bloqueado"), std::string::npos);
    EXPECT_EQ(log.find(Server().settings.role_password), std::string::npos);
  }
  admin.Error("DROP OWNED BY " + quoted + "; DROP ROLE " + quoted);
}

}  // namespace
}  // namespace testsupport
