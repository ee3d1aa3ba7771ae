// The run-time functions, registered per connection. Oracle's errors keep
// their ORA- numbers in the message so the suite's error table can match them.
#include "platform/sql/runtime.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/db/driver.h"
#include "platform/sql/oracle_format.h"

namespace orasql {
namespace {

using dbe::Value;
using Args = std::vector<Value>;

std::optional<double> Number(const Value& v) {
  if (v.IsNull()) return std::nullopt;
  if (auto i = v.IfInteger()) return static_cast<double>(*i);
  if (auto d = v.IfFloat()) return *d;
  if (auto t = v.IfText()) {
    size_t b = t->find_first_not_of(" \t");
    size_t e = t->find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;  // '' is NULL
    std::string s = t->substr(b, e - b + 1);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    bool plain = true;
    for (char c : s)
      plain = plain && (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E');
    if (end != s.c_str() + s.size() || !plain) throw std::invalid_argument("ORA-01722: invalid number");
    return d;
  }
  throw std::invalid_argument("ORA-01722: invalid number");
}

// Whole numbers go back to SQLite as integers, as its NUMERIC affinity would store them.
Value NumberValue(double d) {
  if (std::fabs(d) < 9007199254740992.0 && d == std::floor(d)) return Value(static_cast<std::int64_t>(d));
  return Value(d);
}

std::optional<dbe::DateTime> Date(const Value& v) {
  if (v.IsNull()) return std::nullopt;
  if (auto dt = v.IfDateTime()) return *dt;
  if (auto t = v.IfText()) {
    if (t->empty()) return std::nullopt;
    if (auto dt = dbe::DateTime::FromIso(*t)) return dt;
    // Text in the session's date format (day first), as Oracle reads it without a format.
    for (const char* format : {"DD/MM/YYYY HH24:MI:SS", "DD/MM/YYYY HH24:MI", "DD/MM/YYYY"}) {
      try {
        return ParseDate(*t, format);
      } catch (const std::invalid_argument&) {
      }
    }
    throw std::invalid_argument("ORA-01861: literal does not match format string");
  }
  if (v.IsNumber()) throw std::invalid_argument("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
  throw std::invalid_argument("ORA-00932: inconsistent datatypes: expected DATE");
}

std::string Text(const Value& v) {
  if (auto t = v.IfText()) return *t;
  if (auto n = Number(v)) return NumberToText(*n);
  return {};
}

int Places(const Args& a, size_t index) {
  if (a.size() <= index) return 0;
  auto n = Number(a[index]);
  return n ? static_cast<int>(std::trunc(*n)) : 0;
}

bool AnyNull(const Args& a) {
  for (const Value& v : a)
    if (v.IsNull() || (v.IfText() && v.IfText()->empty())) return true;
  return false;
}

// ---- case of UTF-8 letters ----

char32_t Decode(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
  if (i + static_cast<size_t>(extra) >= s.size() + (extra ? 0 : 1)) extra = 0;
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((n & 0xC0) != 0x80) {
      ++i;
      return c;  // not UTF-8: the byte stands for itself
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 && c != 0x17F) {
    bool odd_is_lower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (odd_is_lower ? (c % 2 == 1) : (c % 2 == 0)) return c - 1;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    bool even_is_upper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (even_is_upper ? (c % 2 == 0) : (c % 2 == 1)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

std::string MapCase(const std::string& text, int mode) {  // 0 upper, 1 lower, 2 initcap
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  for (size_t i = 0; i < text.size();) {
    char32_t c = Decode(text, i);
    char32_t m = mode == 0 ? ToUpper(c) : mode == 1 ? ToLower(c) : (word_start ? ToUpper(c) : ToLower(c));
    bool letter_or_digit = ToUpper(c) != ToLower(c) || (c >= '0' && c <= '9');
    word_start = !letter_or_digit;
    Encode(m, out);
  }
  return out;
}

Value ToChar(const Args& a, int kind) {  // 0 any, 1 number, 2 date
  if (a[0].IsNull()) return Value();
  const bool has_format = a.size() > 1 && !a[1].IsNull();
  const std::string format = has_format ? Text(a[1]) : "";
  bool is_date = kind == 2 || a[0].IfDateTime() != nullptr;
  if (kind == 0 && a[0].IfText()) {
    const std::string& t = *a[0].IfText();
    is_date = t.size() >= 10 && t[4] == '-' && t[7] == '-' && dbe::DateTime::FromIso(t).has_value();
    if (!is_date && !has_format) return a[0];
  }
  if (is_date) {
    auto d = Date(a[0]);
    return Value(FormatDate(*d, has_format ? format : "DD/MM/YYYY"));
  }
  auto n = Number(a[0]);
  if (!n) return Value();
  std::string out = has_format ? FormatNumber(*n, format) : NumberToText(*n);
  return Value(out);
}

Value Substr(const Args& a) {
  if (AnyNull(a)) return Value();
  std::string s = Text(a[0]);
  // Work in characters, not bytes.
  std::vector<std::string> chars;
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    Decode(s, i);
    chars.push_back(s.substr(start, i - start));
  }
  long long n = static_cast<long long>(chars.size());
  long long pos = static_cast<long long>(std::trunc(*Number(a[1])));
  if (pos == 0) pos = 1;
  if (pos < 0) pos = n + pos + 1;
  if (pos < 1 || pos > n) return Value();
  long long len = a.size() > 2 ? static_cast<long long>(std::trunc(*Number(a[2]))) : n;
  if (len < 1) return Value();
  std::string out;
  for (long long k = pos - 1; k < n && k < pos - 1 + len; ++k) out += chars[static_cast<size_t>(k)];
  return out.empty() ? Value() : Value(out);
}

Value Pad(const Args& a, bool left) {
  if (AnyNull(a)) return Value();
  std::string s = Text(a[0]);
  long long width = static_cast<long long>(std::trunc(*Number(a[1])));
  std::string fill = a.size() > 2 ? Text(a[2]) : " ";
  if (width < 1 || fill.empty()) return Value();
  std::vector<std::string> chars;
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    Decode(s, i);
    chars.push_back(s.substr(start, i - start));
  }
  if (static_cast<long long>(chars.size()) >= width) {
    std::string out;
    for (long long k = 0; k < width; ++k) out += chars[static_cast<size_t>(k)];
    return Value(out);
  }
  std::string pad;
  for (long long k = static_cast<long long>(chars.size()), f = 0; k < width; ++k, ++f)
    pad += fill[static_cast<size_t>(f) % fill.size()];
  return Value(left ? pad + s : s + pad);
}

dbe::DateTime AddMonths(dbe::DateTime d, int months) {
  auto p = d.Decode();
  int total = p.year * 12 + (p.month - 1) + months;
  int year = total / 12, month = total % 12 + 1;
  static const int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto days_in = [&](int y, int m) {
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDaysIn[m - 1];
  };
  // Oracle: the last day of a month maps to the last day of the other.
  int day = p.day == days_in(p.year, p.month) ? days_in(year, month) : std::min(p.day, days_in(year, month));
  return dbe::DateTime::FromParts(year, month, day, p.hour, p.minute, p.second);
}

dbe::DateTime TruncDate(dbe::DateTime d, std::string format) {
  for (char& c : format) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto p = d.Decode();
  if (format == "DD" || format == "DDD" || format == "J") return dbe::DateTime::FromParts(p.year, p.month, p.day);
  if (format == "MM" || format == "MON" || format == "MONTH") return dbe::DateTime::FromParts(p.year, p.month, 1);
  if (format == "YYYY" || format == "YEAR" || format == "YY" || format == "RR" || format == "Y")
    return dbe::DateTime::FromParts(p.year, 1, 1);
  if (format == "Q") return dbe::DateTime::FromParts(p.year, ((p.month - 1) / 3) * 3 + 1, 1);
  if (format == "HH" || format == "HH24") return dbe::DateTime::FromParts(p.year, p.month, p.day, p.hour);
  if (format == "MI") return dbe::DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute);
  if (format == "D" || format == "DY" || format == "DAY")
    return dbe::DateTime(dbe::DateTime::FromParts(p.year, p.month, p.day).Days() - (p.day_of_week - 1));
  throw std::invalid_argument("ORA-01898: too many precision specifiers");
}

}  // namespace

std::string UpperText(const std::string& text) { return MapCase(text, 0); }
std::string LowerText(const std::string& text) { return MapCase(text, 1); }

void RegisterRuntime(dbe::Connection& c) {
  // Oracle's LIKE tells capitals from small letters.
  c.ExecuteScript("PRAGMA case_sensitive_like = ON");

  const std::string user = [&] {
    std::string u = c.Params().Value("USER NAME");
    for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return u;
  }();
  c.RegisterFunction("ORASQL_SYSDATE", 0, [](const Args&) { return Value(dbe::DateTime::Now()); }, true);
  c.RegisterFunction("ORASQL_USER", 0, [user](const Args&) { return user.empty() ? Value() : Value(user); }, true);
  c.RegisterFunction("ORASQL_SET_ROLE", 2, [](const Args&) { return Value(); }, false);

  c.RegisterFunction("ORASQL_TO_NUMBER", 1, [](const Args& a) {
    auto n = Number(a[0]);
    return n ? NumberValue(*n) : Value();
  }, true);
  // An error of Oracle's raised from inside a statement (a CONNECT BY loop, ...); never evaluated ahead of time.
  c.RegisterFunction("ORASQL_RAISE", 1, [](const Args& a) -> Value { throw std::invalid_argument(Text(a[0])); }, false);
  c.RegisterFunction("ORASQL_DIV", 2, [](const Args& a) {
    auto x = Number(a[0]);
    auto y = Number(a[1]);
    if (!x || !y) return Value();
    if (*y == 0) throw std::invalid_argument("ORA-01476: divisor is equal to zero");
    return NumberValue(*x / *y);
  }, true);
  for (int arity : {1, 2}) {
    c.RegisterFunction("ORASQL_ROUND", arity, [](const Args& a) {
      auto x = Number(a[0]);
      if (!x || (a.size() > 1 && a[1].IsNull())) return Value();
      return NumberValue(RoundDecimal(*x, Places(a, 1)));
    }, true);
    c.RegisterFunction("ORASQL_TRUNC", arity, [](const Args& a) {
      auto x = Number(a[0]);
      if (!x || (a.size() > 1 && a[1].IsNull())) return Value();
      return NumberValue(TruncDecimal(*x, Places(a, 1)));
    }, true);
    c.RegisterFunction("ORASQL_TRUNC_DATE", arity, [](const Args& a) {
      auto d = Date(a[0]);
      if (!d) return Value();
      return Value(TruncDate(*d, a.size() > 1 ? Text(a[1]) : "DD"));
    }, true);
    c.RegisterFunction("ORASQL_TO_CHAR", arity, [](const Args& a) { return ToChar(a, 0); }, true);
    c.RegisterFunction("ORASQL_NUM_TO_CHAR", arity, [](const Args& a) { return ToChar(a, 1); }, true);
    c.RegisterFunction("ORASQL_DATE_TO_CHAR", arity, [](const Args& a) { return ToChar(a, 2); }, true);
    c.RegisterFunction("ORASQL_TO_DATE", arity, [](const Args& a) {
      if (AnyNull(a)) return Value();
      if (a.size() == 1) return Value(*Date(a[0]));
      return Value(ParseDate(Text(a[0]), Text(a[1])));
    }, true);
  }
  for (int arity : {2, 3}) {
    c.RegisterFunction("ORASQL_SUBSTR", arity, Substr, true);
    c.RegisterFunction("ORASQL_LPAD", arity, [](const Args& a) { return Pad(a, true); }, true);
    c.RegisterFunction("ORASQL_RPAD", arity, [](const Args& a) { return Pad(a, false); }, true);
  }
  c.RegisterFunction("ORASQL_UPPER", 1, [](const Args& a) { return a[0].IsNull() ? Value() : Value(UpperText(Text(a[0]))); }, true);
  c.RegisterFunction("ORASQL_LOWER", 1, [](const Args& a) { return a[0].IsNull() ? Value() : Value(LowerText(Text(a[0]))); }, true);
  c.RegisterFunction("ORASQL_INITCAP", 1, [](const Args& a) { return a[0].IsNull() ? Value() : Value(MapCase(Text(a[0]), 2)); }, true);
  c.RegisterFunction("ORASQL_MOD", 2, [](const Args& a) {
    auto x = Number(a[0]);
    auto y = Number(a[1]);
    if (!x || !y) return Value();
    return NumberValue(*y == 0 ? *x : *x - *y * std::trunc(*x / *y));
  }, true);
  c.RegisterFunction("ORASQL_FLOOR", 1, [](const Args& a) { auto x = Number(a[0]); return x ? NumberValue(std::floor(*x)) : Value(); }, true);
  c.RegisterFunction("ORASQL_CEIL", 1, [](const Args& a) { auto x = Number(a[0]); return x ? NumberValue(std::ceil(*x)) : Value(); }, true);
  c.RegisterFunction("ORASQL_SIGN", 1, [](const Args& a) { auto x = Number(a[0]); return x ? NumberValue((*x > 0) - (*x < 0)) : Value(); }, true);
  c.RegisterFunction("ORASQL_SQRT", 1, [](const Args& a) {
    auto x = Number(a[0]);
    if (x && *x < 0) throw std::invalid_argument("ORA-01428: argument is out of range");
    return x ? NumberValue(std::sqrt(*x)) : Value();
  }, true);
  c.RegisterFunction("ORASQL_POWER", 2, [](const Args& a) {
    auto x = Number(a[0]);
    auto y = Number(a[1]);
    return x && y ? NumberValue(std::pow(*x, *y)) : Value();
  }, true);
  c.RegisterFunction("ORASQL_DATE_ADD", 2, [](const Args& a) {
    auto d = Date(a[0]);
    auto n = Number(a[1]);
    if (!d || !n) return Value();
    // Whole seconds, as Oracle's DATE holds them.
    double days = std::round((d->Days() + *n) * 86400.0) / 86400.0;
    return Value(dbe::DateTime(days));
  }, true);
  c.RegisterFunction("ORASQL_DATE_DIFF", 2, [](const Args& a) {
    auto x = Date(a[0]);
    auto y = Date(a[1]);
    if (!x || !y) return Value();
    return NumberValue(std::round((x->Days() - y->Days()) * 86400.0) / 86400.0);
  }, true);
  c.RegisterFunction("ORASQL_ADD_MONTHS", 2, [](const Args& a) {
    auto d = Date(a[0]);
    auto n = Number(a[1]);
    if (!d || !n) return Value();
    return Value(AddMonths(*d, static_cast<int>(std::trunc(*n))));
  }, true);
  c.RegisterFunction("ORASQL_LAST_DAY", 1, [](const Args& a) {
    auto d = Date(a[0]);
    if (!d) return Value();
    auto p = d->Decode();
    dbe::DateTime first_next = AddMonths(dbe::DateTime::FromParts(p.year, p.month, 1), 1);
    return Value(dbe::DateTime(first_next.Days() - 1 + (d->Days() - d->DatePart().Days())));
  }, true);
  c.RegisterFunction("ORASQL_MONTHS_BETWEEN", 2, [](const Args& a) {
    auto x = Date(a[0]);
    auto y = Date(a[1]);
    if (!x || !y) return Value();
    auto p = x->Decode();
    auto q = y->Decode();
    double months = (p.year - q.year) * 12 + (p.month - q.month);
    if (p.day != q.day) months += ((p.day - q.day) + (x->Days() - x->DatePart().Days()) - (y->Days() - y->DatePart().Days())) / 31.0;
    return NumberValue(months);
  }, true);
}

}  // namespace orasql
