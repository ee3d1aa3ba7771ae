// Serial numbers and formats of date-times.
#include "platform/xls/date_serial.h"

#include <cmath>

namespace xls {

std::uint8_t DateTimeFormat(dbe::DateTime value) {
  const double days = value.Days();
  const double whole = std::trunc(days);
  const bool has_day = whole != 0;
  const bool has_time = days != whole;
  if (has_day && has_time) return kFormatDateTime;
  if (has_time) return kFormatTime;
  return kFormatDate;
}

double SpreadsheetSerial(dbe::DateTime value) {
  const double days = value.Days();
  // 1 is 31/12/1899 (the spreadsheet's "0/1/1900"), 60 is 28/02/1900 (its 59).
  if (days >= 1 && days < 61) return days - 1;
  return days;
}

}  // namespace xls
