// Oracle's format models for TO_CHAR and TO_DATE: dates ('DD/MM/YYYY',
// 'HH24:MI:SS', ...) and numbers ('09', '999G990D00', 'FM9.99', ...), and the
// text Oracle gives a number without a format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/date_time.h"
#include "platform/sql/nls.h"

namespace orasql {

/// Why a date format can not be used (an unknown element), or nullopt.
std::optional<std::string> DateFormatProblem(std::string_view format);
/// The strftime pattern that gives the same text, when there is one
/// (only DD, MM, YYYY, HH24, MI, SS and separators), else nullopt.
std::optional<std::string> StrftimePattern(std::string_view format);
/// The same format in PostgreSQL's to_char/to_timestamp words (FM before
/// each element while it is in force, RR read as YY), or nullopt when the
/// format is not one the front end accepts.
std::optional<std::string> PostgresDatePattern(std::string_view format);
/// Whether the format spells month or day names (MON, MONTH, DY, DAY), which follow NLS_DATE_LANGUAGE.
bool DateFormatHasNames(std::string_view format);
/// The format cut where names are spelled: literal text and elements
/// alternate with the name elements (`name` set, as written, FM in force).
struct DateFormatPiece {
  std::string format;  ///< a format without names (Oracle's words), or the name element as written
  bool name = false;
  bool fill = false;
};
std::vector<DateFormatPiece> SplitDateFormatAtNames(std::string_view format);
/// TO_CHAR(date, format); month and day names in the session's language.
std::string FormatDate(dbe::DateTime value, std::string_view format, const Nls& nls = DefaultNls());
/// TO_DATE(text, format); throws std::invalid_argument with Oracle's message.
dbe::DateTime ParseDate(std::string_view text, std::string_view format, const Nls& nls = DefaultNls());
/// A month or day name element (MON, Month, dy, ...) of `value` as TO_CHAR spells it.
std::string DateName(dbe::DateTime value, std::string_view element, bool fill, const Nls& nls);

/// Why a number format can not be used, or nullopt.
std::optional<std::string> NumberFormatProblem(std::string_view format);
/// What a number picture holds: places before and after the decimal point,
/// and the text Oracle gives a number too large for it ('#'s).
struct NumberPicture {
  int integer_places = 0;
  int decimals = 0;
  std::string overflow;
};
std::optional<NumberPicture> ReadNumberPicture(std::string_view format);
/// TO_CHAR(number, format): '09' gives ' 01'; too many digits give '#'s; G and D are the session's characters.
std::string FormatNumber(double value, std::string_view format, const Nls& nls = DefaultNls());
/// Whether the picture has G or D (the session's characters) rather than ',' and '.'.
bool NumberFormatUsesNls(std::string_view format);
/// TO_NUMBER(text, format); throws std::invalid_argument (ORA-01722) when the text does not fit the picture.
double ParseNumber(std::string_view text, std::string_view format, const Nls& nls = DefaultNls());
/// TO_CHAR(number): the shortest text, without a leading zero (0.5 is ".5").
std::string NumberToText(double value);
/// Rounds half away from zero on the decimal value of `value` (15 significant
/// digits, as the number was meant), to `places` decimals (negative: tens, ...).
double RoundDecimal(double value, int places);
/// Cuts to `places` decimals, towards zero, on the decimal value.
double TruncDecimal(double value, int places);

}  // namespace orasql
