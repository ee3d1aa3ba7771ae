// NLS settings and the names of months and days per language.
#include "platform/sql/nls.h"

#include <stdexcept>

namespace orasql {
namespace {

// Widths are the character counts of the longest names: SEPTEMBER and WEDNESDAY give 9, FEVEREIRO
// gives 9 and SEGUNDA-FEIRA gives 13. They are fixed numbers, so they must change with the names.
struct Names {
  std::string months[12], months_short[12], days[7], days_short[7];
  int month_width, day_width;
};

// Index 0 is January or Sunday. Any language other than Portuguese gets the English names.
const Names& NamesOf(DateLanguage language) {
  static const Names english{
      {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER",
       "DECEMBER"},
      {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
      {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
      {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"},
      9,
      9};
  static const Names portuguese{
      {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO",
       "DEZEMBRO"},
      {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
      {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"},
      {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"},
      9,
      13};
  return language == DateLanguage::Portuguese ? portuguese : english;
}

// Only ASCII letters change, which is enough for the parameter names and language values compared
// below.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

// Built once, on the first call.
const Nls& DefaultNls() {
  static const Nls defaults;
  return defaults;
}

// month must be 1..12, since it indexes the arrays directly; the same holds for day (1..7) in
// DayName.
const std::string& MonthName(DateLanguage language, int month, bool abbreviated) {
  const Names& n = NamesOf(language);
  return abbreviated ? n.months_short[month - 1] : n.months[month - 1];
}

const std::string& DayName(DateLanguage language, int day, bool abbreviated) {
  const Names& n = NamesOf(language);
  return abbreviated ? n.days_short[day - 1] : n.days[day - 1];
}

int NameWidth(DateLanguage language, bool months) {
  return months ? NamesOf(language).month_width : NamesOf(language).day_width;
}

// Parameter names and language values match in any case; the numeric characters are used as
// written, so ",." gives decimal ',' and group '.'. `nls` changes only after its value passes the
// checks, so a throw leaves it untouched.
std::pair<std::string, std::string> ApplyNlsParameter(Nls& nls, const std::string& parameter, const std::string& value) {
  const std::string name = Upper(parameter);
  const std::string upper = Upper(value);
  if (name == "NLS_NUMERIC_CHARACTERS") {
    // Oracle takes two different characters, neither a digit, '+', '-', '<' nor '>'; quotes are refused here too.
    const bool valid = value.size() == 2 && value[0] != value[1] &&
                       std::string("0123456789+-<>'\"\\").find_first_of(value) == std::string::npos &&
                       static_cast<unsigned char>(value[0]) < 0x80 && static_cast<unsigned char>(value[1]) < 0x80;
    if (!valid) throw std::invalid_argument("ORA-12705: invalid NLS_NUMERIC_CHARACTERS '" + value + "'");
    nls.decimal = value[0];
    nls.group = value[1];
    return {"orasql.nls_numeric_characters", value};
  }
  if (name == "NLS_DATE_LANGUAGE") {
    if (upper == "AMERICAN" || upper == "ENGLISH") nls.language = DateLanguage::English;
    else if (upper == "BRAZILIAN PORTUGUESE" || upper == "PORTUGUESE") nls.language = DateLanguage::Portuguese;
    else throw std::invalid_argument("ORA-12705: unsupported NLS_DATE_LANGUAGE '" + value + "'");
    // The stored text is the canonical name, whichever alias was given.
    return {"orasql.nls_date_language", nls.language == DateLanguage::Portuguese ? "PORTUGUESE" : "ENGLISH"};
  }
  throw std::invalid_argument("ORA-00922: unsupported NLS parameter " + parameter);
}

}  // namespace orasql
