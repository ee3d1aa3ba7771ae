// The session's NLS settings that Oracle's conversions follow: the decimal
// and group characters of number pictures (G, D) and the language of month
// and day names (MON, MONTH, DY, DAY, NEXT_DAY). Per connection: the suite's
// SET_NLS_PARAMETERS sets them with SetSessionNls.
#pragma once

#include <memory>
#include <string>

namespace dbe {
class Connection;
}

namespace orasql {

enum class DateLanguage { English, Portuguese };

struct Nls {
  char decimal = '.';  ///< NLS_NUMERIC_CHARACTERS, first character
  char group = ',';    ///< NLS_NUMERIC_CHARACTERS, second character
  DateLanguage language = DateLanguage::English;
};

/// Oracle's defaults (AMERICAN): '.' and ',', English names.
const Nls& DefaultNls();

/// Month (1..12) and day (1 = Sunday) names in upper case: full, or abbreviated (MON, DY).
const std::string& MonthName(DateLanguage language, int month, bool abbreviated);
const std::string& DayName(DateLanguage language, int day, bool abbreviated);
/// The width MONTH and DAY are padded to without FM: the longest name, in characters.
int NameWidth(DateLanguage language, bool months);

/// Sets one NLS parameter of the session of a connection of the dialect:
/// NLS_NUMERIC_CHARACTERS (two characters, decimal first, e.g. ",."),
/// NLS_DATE_LANGUAGE (AMERICAN, ENGLISH, BRAZILIAN PORTUGUESE, PORTUGUESE).
/// On SQLite the state the run-time functions read; on PostgreSQL the
/// session's settings orasql.nls_numeric_characters and
/// orasql.nls_date_language, which the schema orasql reads. Throws
/// dbe::DatabaseError for a parameter or value it does not know.
void SetSessionNls(dbe::Connection& connection, const std::string& parameter, const std::string& value);

/// The state of a SQLite connection's session (made by RegisterRuntime).
std::shared_ptr<Nls> SessionNls(dbe::Connection& connection);

}  // namespace orasql
