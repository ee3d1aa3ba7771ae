// Date-times as spreadsheet serial numbers and the built-in number format
// that shows each kind of value.
#pragma once

#include <cstdint>

#include "platform/db/date_time.h"

namespace xls {

/// Built-in number formats of the spreadsheet format used for date-times.
constexpr std::uint8_t kFormatDate = 14;      ///< "m/d/yy"
constexpr std::uint8_t kFormatTime = 20;      ///< "h:mm"
constexpr std::uint8_t kFormatDateTime = 22;  ///< "m/d/yy h:mm"

/// The format a date-time is shown with: date and time (22) when it has a
/// day part and a time part, time (20) when it has only a time part, date
/// (14) otherwise (so the empty date, serial 0, gets 14).
std::uint8_t DateTimeFormat(dbe::DateTime value);

/// The serial number that spreadsheet programs show as the same date and
/// time. Both count days from 30/12/1899, except that the spreadsheet
/// calendar holds a 29/02/1900 that never was: days from 31/12/1899 to
/// 28/02/1900 are one less there. Serial 0 stays 0.
double SpreadsheetSerial(dbe::DateTime value);

}  // namespace xls
