// The run-time functions the PostgreSQL output relies on where PostgreSQL
// has no function with Oracle's meaning: the schema `orasql` (conversions
// that raise Oracle's errors, decimal division, date arithmetic, SUBSTR,
// case of accented letters, SYSDATE with the server clock offset, USER,
// SET ROLE's hook). Installed once per database and versioned.
#pragma once

#include <string>

namespace dbe {
class Connection;
}

namespace orasql {

/// The version the schema `orasql` is installed at; raised with every change
/// to the functions, so an older schema is replaced on the next connection.
constexpr int kPostgresRuntimeVersion = 4;

/// The script that creates (or replaces) the schema `orasql`, in one
/// transaction under an advisory lock, ending with its version.
std::string PostgresRuntimeScript();

/// Makes a PostgreSQL connection ready for translated statements: installs
/// the run-time schema when the database has none or an older one, and sets
/// the session the way the statements expect it (dates read day first,
/// numbers with '.', the server clock offset from the parameter SERVER CLOCK
/// OFFSET in seconds).
void PreparePostgresConnection(dbe::Connection& connection);

}  // namespace orasql
