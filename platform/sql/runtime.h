// The run-time functions the SQLite output relies on where Oracle's meaning
// differs from SQLite's: conversions, decimal rounding and division, date
// arithmetic and formats, case of accented letters, SYSDATE, USER, SET ROLE.
#pragma once

#include <string>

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

/// Upper and lower case of UTF-8 text, accented Latin, Greek and Cyrillic letters included.
std::string UpperText(const std::string& text);
std::string LowerText(const std::string& text);

}  // namespace orasql
