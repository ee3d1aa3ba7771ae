// The suite database on a PostgreSQL server: the same schema (the Oracle DDL
// of suite_db/schema through the front end), the packages in PL/pgSQL
// (suite_db/postgres), the roles, and the rows of a suite database file
// copied in bulk.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace suitedb {

/// Whether a SERVER NAME names a PostgreSQL server (a postgresql:// URL or a
/// libpq keyword/value string) rather than a database file.
bool IsPostgresServer(const std::string& server_name);

/// The server name without its login: the user and password of a URL
/// ("postgresql://admin:pw@host:5432/db" gives "postgresql://host:5432/db"),
/// the user= and password= of a keyword string. The settings file gets this
/// one; the login comes from USER NAME and PASSWORD.
std::string ServerNameWithoutLogin(const std::string& server_name);

/// A login user of the database and its password.
struct PostgresLogin {
  std::string user;  ///< as the suite names it (ORBEX_DEMO), which is the login role's name
  std::string password;
};

struct PostgresSuiteLoad {
  /// postgresql://ADMIN@HOST:PORT/DB: a role that may create databases and
  /// roles; the database DB is made anew (an existing one is dropped).
  std::string admin_server;
  /// A suite database file (as the demo generator makes it) whose rows are copied.
  std::filesystem::path source;
  /// The login users to create or update. None is a member of ORBEX_USER: a
  /// session gets the role by proving the role's password.
  std::vector<PostgresLogin> logins;
  /// The application roles and their passwords. The server keeps a SCRAM
  /// verifier of each (a fresh random salt), never the password; the file's
  /// hashes of them stay in the file.
  std::vector<PostgresLogin> role_passwords;
};

struct PostgresSuiteSummary {
  std::map<std::string, long long> rows;  ///< rows copied per table (SCHEMA.TABLE)
  double copy_seconds = 0;
};

/// Checks that `admin_server` names a database and that its server answers
/// (throws as LoadSuiteIntoPostgres would), before a long preparation.
void CheckPostgresServer(const std::string& admin_server);

/// Builds the suite database on the server (see PostgresSuiteLoad). Throws
/// std::runtime_error or dbe::DatabaseError naming the server (never a
/// password) on failure; a database left half made is dropped again.
PostgresSuiteSummary LoadSuiteIntoPostgres(const PostgresSuiteLoad& load);


}  // namespace suitedb
