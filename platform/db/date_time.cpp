// Calendar arithmetic for DateTime (proleptic Gregorian calendar).
#include "platform/db/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace dbe {
namespace {

// The civil date of a day count since 1970-01-01 (H. Hinnant's algorithm).
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // days from 30/12/1899 to 01/01/1970
constexpr double kMsPerDay = 86400000.0;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

/// The day serial of a calendar date and time; nothing when a part is out of range.
std::optional<double> SerialFromParts(int year, int month, int day, int hour, int minute, int second, int msec) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
      msec > 999) {
    return std::nullopt;
  }
  // Days since 0001-01-01 by the month table (every fetched date comes here),
  // then shifted so that 30/12/1899 is day 0.
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const long long y = year - 1;
  const long long days = 365 * y + y / 4 - y / 100 + y / 400 + kDaysBefore[month - 1] +
                         (month > 2 && IsLeap(year) ? 1 : 0) + day - 1 - 693593;
  if (hour == 0 && minute == 0 && second == 0 && msec == 0) return static_cast<double>(days);
  const double fraction = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec;
  // Before the epoch the fraction still counts forwards from midnight of that day.
  return days >= 0 ? days + fraction / kMsPerDay : days - fraction / kMsPerDay;
}

/// The number written by `count` digits at `pos`; -1 when any is not a digit.
/// The caller has checked that the text is long enough.
int Digits(std::string_view text, size_t pos, size_t count) {
  int v = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) return -1;
    v = v * 10 + static_cast<int>(digit);
  }
  return v;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int msec) {
  const auto serial = SerialFromParts(year, month, day, hour, minute, second, msec);
  if (!serial) throw std::invalid_argument("invalid date or time");
  return DateTime(*serial);
}

DateTime DateTime::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec);
}

DateTime::Parts DateTime::Decode() const {
  // Work in whole milliseconds so that 0.99999999 of a day does not show 23:59:59.999.
  const double whole = std::trunc(days_);
  long long ms_in_day = std::llround(std::fabs(days_ - whole) * kMsPerDay);
  long long day_number = static_cast<long long>(whole);
  if (ms_in_day >= 86400000LL) {
    ms_in_day -= 86400000LL;
    day_number += days_ >= 0 ? 1 : -1;
  }
  Parts p{};
  CivilFromDays(day_number - kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms_in_day / 3600000);
  p.minute = static_cast<int>(ms_in_day / 60000 % 60);
  p.second = static_cast<int>(ms_in_day / 1000 % 60);
  p.msec = static_cast<int>(ms_in_day % 1000);
  // 30/12/1899 was a Saturday (7).
  p.day_of_week = static_cast<int>(((day_number % 7) + 7 + 6) % 7) + 1;
  return p;
}

DateTime DateTime::DatePart() const {
  const Parts p = Decode();
  return FromParts(p.year, p.month, p.day);
}

std::string DateTime::ToIso() const {
  const Parts p = Decode();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return buf;
}

std::optional<DateTime> DateTime::FromIso(std::string_view text) {
  // Every fetched date passes here: fixed positions, no allocation, no exception.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  if (y < 0 || mo < 0 || d < 0) return std::nullopt;
  int h = 0, mi = 0, s = 0, ms = 0;
  if (text.size() > 10) {
    // " hh:mm", then ":ss", then ".f" with one or more digits (milliseconds kept).
    if ((text[10] != ' ' && text[10] != 'T') || text.size() < 16 || text[13] != ':') return std::nullopt;
    h = Digits(text, 11, 2);
    mi = Digits(text, 14, 2);
    if (h < 0 || mi < 0) return std::nullopt;
    if (text.size() > 16) {
      if (text[16] != ':' || text.size() < 19 || (s = Digits(text, 17, 2)) < 0) return std::nullopt;
      if (text.size() > 19) {
        if (text[19] != '.' || text.size() == 20) return std::nullopt;
        int n = 0;
        for (size_t i = 20; i < text.size(); ++i, ++n) {
          const int digit = Digits(text, i, 1);
          if (digit < 0) return std::nullopt;
          if (n < 3) ms = ms * 10 + digit;
        }
        for (; n < 3; ++n) ms *= 10;
      }
    }
  }
  const auto serial = SerialFromParts(y, mo, d, h, mi, s, ms);
  if (!serial) return std::nullopt;
  return DateTime(*serial);
}

}  // namespace dbe
