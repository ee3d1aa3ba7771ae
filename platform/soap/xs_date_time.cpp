// TXSDateTime: parsing and writing of the XML Schema dateTime lexical form.
#include "platform/soap/xs_date_time.h"

#include <cstdio>

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

namespace soap {
namespace {

// Years before the common era have no year zero (-0001 is 1 BCE, the
// proleptic Gregorian year 0, a leap year).
bool IsLeap(int y) {
  // Shifting negative years by one maps -0001 to 0 and -0005 to -4, both leap; C++ remainders of
  // negative years are zero just where they should be.
  if (y < 0) ++y;
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12 to index kDays; Check tests the month before the day, and the 24:00
  // roll-over guards it too.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t count, int& out) {
  // On failure neither pos nor out changes.
  if (pos + count > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += count;
  out = v;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// The year: an optional minus, four digits or more with no leading zero
// beyond four, never 0000. Nine digits at most, what an int holds.
bool ParseYear(std::string_view s, size_t& pos, int& out) {
  bool negative = pos < s.size() && s[pos] == '-';
  if (negative) ++pos;
  size_t start = pos;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
  size_t n = pos - start;
  // Nine digits keep the year within int; "01999" is refused but "0999" is taken.
  if (n < 4 || n > 9 || (n > 4 && s[start] == '0')) return false;
  size_t p = start;
  // Cannot fail: the n bytes were just seen to be digits.
  Digits(s, p, n, out);
  if (out == 0) return false;
  if (negative) out = -out;
  return true;
}

// Parsed fields come from Digits and cannot be negative, so Parse relies on the upper bounds
// alone; hour 24 fails here unless Parse has rolled it over.
void Check(int year, int month, int day, int hour, int minute, int second) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    throw Error("date-time out of range");
}

}  // namespace

TXSDateTime::TXSDateTime(int year, int month, int day, int hour, int minute, int second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {
  Check(year, month, day, hour, minute, second);
}

TXSDateTime TXSDateTime::Parse(std::string_view text) {
  TXSDateTime v;
  size_t p = 0;
  // Built once, so that every failure, including one from Check, names the input the same way.
  const std::string bad = Excerpt(text) + " is not a valid dateTime";
  bool ok = ParseYear(text, p, v.year_) && Expect(text, p, '-') && Digits(text, p, 2, v.month_) &&
            Expect(text, p, '-') && Digits(text, p, 2, v.day_) && Expect(text, p, 'T') &&
            Digits(text, p, 2, v.hour_) && Expect(text, p, ':') && Digits(text, p, 2, v.minute_) &&
            Expect(text, p, ':') && Digits(text, p, 2, v.second_);
  if (!ok) throw Error(bad);
  if (p < text.size() && text[p] == '.') {
    ++p;
    size_t start = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
    if (p == start) throw Error(bad);
    // The digits are kept verbatim, trailing zeros included, so ".500" is written back as ".500".
    v.fraction_ = std::string(text.substr(start, p - start));
  }
  if (p < text.size()) {
    if (text[p] == 'Z') {
      ++p;
      v.offset_minutes_ = 0;
    } else if (text[p] == '+' || text[p] == '-') {
      int sign = text[p] == '-' ? -1 : 1;
      ++p;
      int hh = 0, mm = 0;
      // Zones reach from -14:00 to +14:00.
      if (!(Digits(text, p, 2, hh) && Expect(text, p, ':') && Digits(text, p, 2, mm)) || hh > 14 ||
          mm > 59 || (hh == 14 && mm > 0))
        throw Error(bad);
      v.offset_minutes_ = sign * (hh * 60 + mm);
    }
  }
  if (p != text.size()) throw Error(bad);
  // 24:00:00 is the first instant of the next day, and is held as that.
  if (v.hour_ == 24 && v.minute_ == 0 && v.second_ == 0 &&
      v.fraction_.find_first_not_of('0') == std::string::npos) {
    v.hour_ = 0;
    v.fraction_.clear();
    // The guards keep DaysInMonth in range on bad input such as month 13. 1999-12-31T24:00:00
    // becomes 2000-01-01T00:00:00; -0001 rolls to 0001, as there is no year zero; a year of
    // 999999999 cannot roll.
    if (v.day_ >= 1 && v.month_ >= 1 && v.month_ <= 12 && v.day_ == DaysInMonth(v.year_, v.month_)) {
      v.day_ = 1;
      if (++v.month_ > 12) {
        v.month_ = 1;
        if (++v.year_ == 0) v.year_ = 1;
        if (v.year_ > 999999999) throw Error(bad);
      }
    } else {
      // 2024-02-28T24:00:00 becomes 2024-02-29 (a leap year); a day already past the end of its
      // month is left for Check to refuse.
      ++v.day_;
    }
  }
  try {
    Check(v.year_, v.month_, v.day_, v.hour_, v.minute_, v.second_);
  } catch (const Error&) {
    throw Error(bad);
  }
  return v;
}

std::string TXSDateTime::ToString() const {
  char buf[64];
  // At least four year digits are written, with the sign before them: -44 is written "-0044".
  std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02dT%02d:%02d:%02d", year_ < 0 ? "-" : "", year_ < 0 ? -year_ : year_,
                month_, day_, hour_, minute_, second_);
  std::string out = buf;
  if (!fraction_.empty()) out += "." + fraction_;
  if (offset_minutes_) {
    int m = *offset_minutes_;
    // A zero offset is written Z, so "+00:00" and "-00:00" read in come back as "Z".
    if (m == 0) {
      out += "Z";
    } else {
      char z[16];
      // -330 becomes "-05:30".
      std::snprintf(z, sizeof z, "%c%02d:%02d", m < 0 ? '-' : '+', (m < 0 ? -m : m) / 60,
                    (m < 0 ? -m : m) % 60);
      out += z;
    }
  }
  return out;
}

}  // namespace soap
