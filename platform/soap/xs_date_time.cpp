// TXSDateTime: parsing and writing of the XML Schema dateTime lexical form.
#include "platform/soap/xs_date_time.h"

#include <cstdio>

#include "platform/soap/soap_error.h"

namespace soap {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t count, int& out) {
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
  const std::string bad = "'" + std::string(text) + "' is not a valid dateTime";
  bool ok = Digits(text, p, 4, v.year_) && Expect(text, p, '-') && Digits(text, p, 2, v.month_) &&
            Expect(text, p, '-') && Digits(text, p, 2, v.day_) && Expect(text, p, 'T') &&
            Digits(text, p, 2, v.hour_) && Expect(text, p, ':') && Digits(text, p, 2, v.minute_) &&
            Expect(text, p, ':') && Digits(text, p, 2, v.second_);
  if (!ok) throw Error(bad);
  if (p < text.size() && text[p] == '.') {
    ++p;
    size_t start = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
    if (p == start) throw Error(bad);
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
      if (!(Digits(text, p, 2, hh) && Expect(text, p, ':') && Digits(text, p, 2, mm)) || hh > 14 ||
          mm > 59)
        throw Error(bad);
      v.offset_minutes_ = sign * (hh * 60 + mm);
    }
  }
  if (p != text.size()) throw Error(bad);
  try {
    Check(v.year_, v.month_, v.day_, v.hour_, v.minute_, v.second_);
  } catch (const Error&) {
    throw Error(bad);
  }
  return v;
}

std::string TXSDateTime::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                second_);
  std::string out = buf;
  if (!fraction_.empty()) out += "." + fraction_;
  if (offset_minutes_) {
    int m = *offset_minutes_;
    if (m == 0) {
      out += "Z";
    } else {
      char z[16];
      std::snprintf(z, sizeof z, "%c%02d:%02d", m < 0 ? '-' : '+', (m < 0 ? -m : m) / 60,
                    (m < 0 ? -m : m) % 60);
      out += z;
    }
  }
  return out;
}

}  // namespace soap
