// How the engine's connection parameters become libpq's connection keywords.
#pragma once

#include <string>
#include <vector>

#include "platform/db/parameter_list.h"

struct pg_conn;  // libpq's PGconn

namespace dbe::postgres {

/// Whether `server` is meant as a PostgreSQL server rather than a database
/// file: a postgresql:// (or postgres://) URL, or text that begins as a libpq
/// keyword/value string does ("host=...", "dbname = ..."). Such a name is
/// never taken for a file, also when it is malformed: connecting to it then
/// fails with what CheckServerName says.
bool IsPostgresServerName(const std::string& server);

/// Throws DatabaseError (kErrConnectFailed) when libpq cannot read `server`,
/// naming the keyword or the part it could not read and never a value (a
/// password may be among them).
void CheckServerName(const std::string& server);

/// The same server with another database: a URL's path replaced (its query
/// kept), a keyword/value string given dbname=.
std::string ServerNameWithDatabase(const std::string& server, const std::string& database);

/// libpq keywords and values for PQconnectdbParams, built from the engine's
/// parameters:
///   SERVER NAME (else DATABASE)  the URL or keyword/value string, expanded by libpq
///   USER NAME, PASSWORD          the login (override the URL's)
///   CONNECT TIMEOUT              seconds (10 when not given)
///   APPLICATION NAME             shown in the server's activity view ("orbex" when not given)
///   SESSION ROLE                 a role the session takes as it starts (SET ROLE), so what it
///                                makes belongs to that role
/// TLS and any other libpq setting come through the URL or string as libpq
/// reads them. Throws DatabaseError (kErrConnectFailed) on a bad parameter.
struct ConnectKeywords {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  /// Texts that must not appear in any message (the passwords given).
  std::vector<std::string> secrets;
};
ConnectKeywords BuildConnectKeywords(const ParameterList& params);

/// Opens a libpq connection with `keywords` (PQconnectdbParams, the URL or
/// string expanded); the caller owns the result and checks its status.
::pg_conn* OpenConnection(const ConnectKeywords& keywords);

/// A libpq message as one line (its hint joined, the final newline gone),
/// with every secret replaced by "********".
std::string ClientMessage(std::string message, const std::vector<std::string>& secrets);

}  // namespace dbe::postgres
