// The module's own number and date formatting (decimal comma, thousands dot,
// "dd/mm/yyyy"), never the process locale, so output is the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/date_time.h"

namespace dbe {

struct FormatSettings {
  char decimal_separator = ',';
  char thousand_separator = '.';
  char date_separator = '/';
  char time_separator = ':';
  std::string short_date_format = "dd/mm/yyyy";
  std::string long_time_format = "hh:nn:ss";
};

/// The settings every conversion without a format of its own uses. The
/// module sets them at load; they start as the module's.
FormatSettings& ModuleFormatSettings();

/// Shortest text of a number with the decimal separator (FloatToStr): 1,5; 10; -0,25.
std::string FloatToStr(double value, const FormatSettings& fs = ModuleFormatSettings());
/// A number by picture: sections "pos;neg;zero", '0' digit, '#' optional digit,
/// ',' thousands, '.' decimal point, literal text in quotes; e.g. "#,0.00;-#,0.00".
/// Rounds half away from zero on the decimal value.
std::string FormatFloat(std::string_view picture, double value, const FormatSettings& fs = ModuleFormatSettings());
/// A date by picture: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm "/" ":" and quoted text.
std::string FormatDateTime(std::string_view picture, DateTime value,
                           const FormatSettings& fs = ModuleFormatSettings());
/// "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight (DateTimeToStr).
std::string DateTimeToStr(DateTime value, const FormatSettings& fs = ModuleFormatSettings());
std::string DateToStr(DateTime value, const FormatSettings& fs = ModuleFormatSettings());

/// Text to number with the decimal separator (blanks around allowed); nullopt when not a number.
std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& fs = ModuleFormatSettings());
/// As TryStrToFloat; throws std::invalid_argument "'x' is not a valid floating point value".
double StrToFloat(std::string_view text, const FormatSettings& fs = ModuleFormatSettings());
std::optional<long long> TryStrToInt(std::string_view text);
/// "dd/mm/yyyy" with an optional time "hh:nn[:ss]"; nullopt when not a date.
std::optional<DateTime> TryStrToDateTime(std::string_view text, const FormatSettings& fs = ModuleFormatSettings());

}  // namespace dbe
