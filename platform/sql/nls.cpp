// NLS settings per connection and the names of months and days per language.
#include "platform/sql/nls.h"

#include "platform/db/database_error.h"
#include "platform/db/driver.h"

namespace orasql {
namespace {

struct Names {
  std::string months[12], months_short[12], days[7], days_short[7];
  int month_width, day_width;
};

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

struct NlsAttachment : dbe::Connection::Attachment {
  std::shared_ptr<Nls> nls = std::make_shared<Nls>();
};

constexpr const char* kAttachment = "orasql.nls";

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

const Nls& DefaultNls() {
  static const Nls defaults;
  return defaults;
}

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

std::shared_ptr<Nls> SessionNls(dbe::Connection& connection) {
  auto* attached = dynamic_cast<NlsAttachment*>(connection.Attached(kAttachment));
  if (!attached) {
    auto made = std::make_shared<NlsAttachment>();
    attached = made.get();
    connection.Attach(kAttachment, made);
  }
  return attached->nls;
}

void SetSessionNls(dbe::Connection& connection, const std::string& parameter, const std::string& value) {
  const std::string name = Upper(parameter);
  const std::string upper = Upper(value);
  std::string setting, text;
  Nls changed = connection.NativeDialect() == "POSTGRESQL" ? Nls{} : *SessionNls(connection);
  if (name == "NLS_NUMERIC_CHARACTERS") {
    // Oracle takes two different characters, neither a digit, '+', '-', '<' nor '>'; quotes are refused here too.
    const bool valid = value.size() == 2 && value[0] != value[1] &&
                       std::string("0123456789+-<>'\"\\").find_first_of(value) == std::string::npos &&
                       static_cast<unsigned char>(value[0]) < 0x80 && static_cast<unsigned char>(value[1]) < 0x80;
    if (!valid) throw dbe::DatabaseError(dbe::kErrTranslation, "ORA-12705: invalid NLS_NUMERIC_CHARACTERS '" + value + "'");
    changed.decimal = value[0];
    changed.group = value[1];
    setting = "orasql.nls_numeric_characters";
    text = value;
  } else if (name == "NLS_DATE_LANGUAGE") {
    if (upper == "AMERICAN" || upper == "ENGLISH") changed.language = DateLanguage::English;
    else if (upper == "BRAZILIAN PORTUGUESE" || upper == "PORTUGUESE") changed.language = DateLanguage::Portuguese;
    else throw dbe::DatabaseError(dbe::kErrTranslation, "ORA-12705: unsupported NLS_DATE_LANGUAGE '" + value + "'");
    setting = "orasql.nls_date_language";
    text = changed.language == DateLanguage::Portuguese ? "PORTUGUESE" : "ENGLISH";
  } else {
    throw dbe::DatabaseError(dbe::kErrTranslation, "ORA-00922: unsupported NLS parameter " + parameter);
  }
  if (connection.NativeDialect() == "POSTGRESQL") {
    // The value is one of the checked forms above: no quote can be in it.
    connection.ExecuteScript("SELECT set_config('" + setting + "', '" + text + "', false)");
    return;
  }
  *SessionNls(connection) = changed;
}

}  // namespace orasql
