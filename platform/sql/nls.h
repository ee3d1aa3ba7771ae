// The session's NLS settings that Oracle's conversions follow: the decimal
// and group characters of number pictures (G, D) and the language of month
// and day names (MON, MONTH, DY, DAY, NEXT_DAY). Per connection: the suite's
// SET_NLS_PARAMETERS sets them with SetSessionNls (runtime.h).
#pragma once

#include <string>
#include <utility>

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

/// Sets `parameter` (NLS_NUMERIC_CHARACTERS, NLS_DATE_LANGUAGE) to `value` in
/// `nls`; gives the PostgreSQL setting that holds it and its text there.
/// Throws std::invalid_argument (ORA-12705, ORA-00922) for what it does not know.
std::pair<std::string, std::string> ApplyNlsParameter(Nls& nls, const std::string& parameter, const std::string& value);

}  // namespace orasql
