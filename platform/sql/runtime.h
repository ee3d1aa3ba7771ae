// The run-time functions the SQLite output relies on where Oracle's meaning
// differs from SQLite's: conversions, decimal rounding and division, date
// arithmetic and formats, case of accented letters, SYSDATE, USER, SET ROLE.
#pragma once

#include <memory>
#include <string>

#include "platform/sql/letter_case.h"
#include "platform/sql/nls.h"

namespace dbe {
class Connection;
}

namespace orasql {

/// Registers every ORASQL_* function with `connection` and makes LIKE
/// case-sensitive. ORASQL_SYSDATE() gives the local clock, ORASQL_USER() the
/// connection's USER NAME in upper case, ORASQL_SET_ROLE(role, password)
/// does nothing; the suite's database may register its own under those names
/// afterwards (a server clock offset, a role check).
void RegisterRuntime(dbe::Connection& connection);

/// The state of a connection's session that the run-time functions read
/// (made by RegisterRuntime): decimal and group characters, date language.
std::shared_ptr<Nls> SessionNls(dbe::Connection& connection);

/// Sets one NLS parameter of the session of a connection of the dialect:
/// NLS_NUMERIC_CHARACTERS (two characters, decimal first, e.g. ",."),
/// NLS_DATE_LANGUAGE (AMERICAN, ENGLISH, BRAZILIAN PORTUGUESE, PORTUGUESE).
/// On SQLite the state the run-time functions read; on PostgreSQL the
/// session's settings orasql.nls_numeric_characters and
/// orasql.nls_date_language, which the schema orasql reads. Throws
/// dbe::DatabaseError for a parameter or value it does not know.
void SetSessionNls(dbe::Connection& connection, const std::string& parameter, const std::string& value);

}  // namespace orasql
