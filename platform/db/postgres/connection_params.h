// How the engine's connection parameters become libpq's connection keywords.
#pragma once

#include <string>
#include <vector>

#include "platform/db/parameter_list.h"

struct pg_conn;  // libpq's PGconn

namespace dbe::postgres {

/// Whether `server` names a PostgreSQL server: a postgresql:// (or
/// postgres://) URL, or a libpq keyword/value string ("host=... dbname=...").
bool IsPostgresServerName(const std::string& server);

/// libpq keywords and values for PQconnectdbParams, built from the engine's
/// parameters:
///   SERVER NAME (else DATABASE)  the URL or keyword/value string, expanded by libpq
///   USER NAME, PASSWORD          the login (override the URL's)
///   CONNECT TIMEOUT              seconds (10 when not given)
///   APPLICATION NAME             shown in the server's activity view ("orbex" when not given)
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
