// The run-time functions, registered per connection. Oracle's errors keep
// their ORA- numbers in the message so the suite's error table can match them.
#include "platform/sql/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include "platform/db/aggregate.h"
#include "platform/db/database_error.h"
#include "platform/db/driver.h"
#include "platform/sql/letter_case.h"
#include "platform/sql/decimal.h"
#include "platform/sql/nls.h"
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

Value ToChar(const Args& a, int kind, const Nls& nls) {  // 0 any, 1 number, 2 date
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
    return Value(FormatDate(*d, has_format ? format : "DD/MM/YYYY", nls));
  }
  auto n = Number(a[0]);
  if (!n) return Value();
  std::string out = has_format ? FormatNumber(*n, format, nls) : NumberToText(*n);
  return Value(out);
}

Value Substr(const Args& a) {
  if (AnyNull(a)) return Value();
  std::string s = Text(a[0]);
  // Work in characters, not bytes.
  const std::vector<std::string> chars = Characters(s);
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
  const std::vector<std::string> chars = Characters(s);
  if (static_cast<long long>(chars.size()) >= width) {
    std::string out;
    for (long long k = 0; k < width; ++k) out += chars[static_cast<size_t>(k)];
    return Value(out);
  }
  const std::vector<std::string> fill_chars = Characters(fill);
  std::string pad;
  for (long long k = static_cast<long long>(chars.size()), f = 0; k < width; ++k, ++f)
    pad += fill_chars[static_cast<size_t>(f) % fill_chars.size()];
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

// ---- NUMBER in decimal ----

std::optional<Decimal> DecimalArg(const Value& v) {
  if (auto i = v.IfInteger()) return DecimalOf(*i);
  auto n = Number(v);
  if (!n) return std::nullopt;
  return DecimalOf(*n);
}

std::optional<ShortDecimal> ShortArg(const Value& v) {
  if (auto i = v.IfInteger()) return ShortOf(*i);
  if (auto d = v.IfFloat()) return ShortOf(*d);
  return std::nullopt;  // text and the like take the general path
}

using DecimalOp = std::optional<Decimal> (*)(const Decimal&, const Decimal&);
using ShortOp = std::optional<Value> (*)(ShortDecimal, ShortDecimal);

std::optional<Value> ShortSub(ShortDecimal a, ShortDecimal b) { return ShortAdd(a, ShortDecimal{-b.units, b.scale}); }

// a op b in decimal: in 64 bits for short decimals (every amount of money),
// else in 128 bits, on doubles only when the digits outgrow those. Sums,
// differences and products go back at 15 significant digits, quotients whole.
Value Arithmetic(const Args& a, DecimalOp op, ShortOp fast, double (*fallback)(double, double)) {
  if (a[0].IsNull() || a[1].IsNull()) return Value();
  if (auto sx = ShortArg(a[0]))
    if (auto sy = ShortArg(a[1]))
      if (auto value = fast(*sx, *sy)) return *value;
  auto x = DecimalArg(a[0]);
  auto y = DecimalArg(a[1]);
  if (!x || !y) return Value();
  if (auto r = op(*x, *y)) return DecimalValue(op == DecimalDiv ? *r : Significant(*r));
  return NumberValue(fallback(ToDouble(*x), ToDouble(*y)));
}

// SUM and AVG of NUMBER in decimal, also over a window frame that moves.
class DecimalSum : public dbe::AggregateState {
 public:
  explicit DecimalSum(bool average) : average_(average) {}
  void Step(const Args& a) override { Add(a[0], false); }
  void Inverse(const Args& a) override { Add(a[0], true); }
  Value Result() const override {
    if (count_ == 0) return Value();
    if (fast_) {
      auto value = average_ ? ShortDiv(short_sum_, ShortDecimal{count_, 0}) : ShortValue(short_sum_);
      if (value) return *value;
      return Wide(Widened(short_sum_));
    }
    if (!exact_) return NumberValue(average_ ? approximate_ / static_cast<double>(count_) : approximate_);
    return Wide(sum_);
  }

 private:
  Value Wide(const Decimal& sum) const {
    if (!average_) return DecimalValue(Significant(sum));
    if (auto mean = DecimalDiv(sum, DecimalOf(count_))) return DecimalValue(*mean);
    return NumberValue(ToDouble(sum) / static_cast<double>(count_));
  }

  // In 64 bits while every value is a short decimal and the sum fits.
  bool AddShort(ShortDecimal v) {
    ShortDecimal sum = short_sum_;
    if (v.scale > sum.scale) {
      if (__builtin_mul_overflow(sum.units, ShortScale(v.scale - sum.scale), &sum.units)) return false;
      sum.scale = v.scale;
    } else if (__builtin_mul_overflow(v.units, ShortScale(sum.scale - v.scale), &v.units)) {
      return false;
    }
    if (__builtin_add_overflow(sum.units, v.units, &sum.units)) return false;
    short_sum_ = sum;
    return true;
  }
  static std::int64_t ShortScale(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
  }

  void Add(const Value& v, bool take_out) {
    if (v.IsNull()) return;  // NULLs do not count
    if (fast_) {
      if (auto s = ShortArg(v)) {
        if (take_out) s->units = -s->units;
        if (AddShort(*s)) {
          count_ += take_out ? -1 : 1;
          return;
        }
      }
      fast_ = false;  // on to 128 bits, with what was summed so far
      sum_ = Widened(short_sum_);
      approximate_ = ToDouble(sum_);
    }
    auto d = DecimalArg(v);
    if (!d) return;
    if (take_out) d->digits = -d->digits;
    count_ += take_out ? -1 : 1;
    approximate_ += ToDouble(*d);
    if (!exact_) return;
    if (auto sum = DecimalAdd(sum_, *d)) sum_ = *sum;
    else exact_ = false;
  }
  bool average_;
  bool fast_ = true;
  ShortDecimal short_sum_;
  Decimal sum_;
  std::int64_t count_ = 0;
  double approximate_ = 0;  // what is left when the digits outgrow 128 bits
  bool exact_ = true;
};

// Values compared as an ORDER BY of SQLite compares them: numbers before text.
int CompareValues(const Value& x, const Value& y) {
  if (x.IsNumber() && y.IsNumber()) {
    const double a = x.AsFloat(), b = y.AsFloat();
    return a < b ? -1 : a > b ? 1 : 0;
  }
  if (x.IsNumber() != y.IsNumber()) return x.IsNumber() ? -1 : 1;
  const std::string a = x.AsString(), b = y.AsString();
  return a < b ? -1 : a > b ? 1 : 0;
}

// LISTAGG(value, separator) WITHIN GROUP (ORDER BY keys): the call is
// ORASQL_LISTAGG(value, separator, order, key1, ...), `order` two letters a
// key: A or D, then F or L for where its NULLs go.
class ListAgg : public dbe::AggregateState {
 public:
  void Step(const Args& a) override {
    if (a[0].IsNull() || Text(a[0]).empty()) return;  // NULLs are left out
    if (rows_.empty()) {
      separator_ = a.size() > 1 && !a[1].IsNull() ? Text(a[1]) : "";
      order_ = a.size() > 2 && !a[2].IsNull() ? Text(a[2]) : "";
    }
    rows_.push_back({Text(a[0]), Args(a.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(a.size())), a.end())});
  }
  Value Result() const override {
    if (rows_.empty()) return Value();
    std::vector<const Row*> sorted;
    for (const Row& r : rows_) sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Row* x, const Row* y) {
      for (size_t k = 0; k < x->keys.size() && 2 * k + 1 < order_.size(); ++k) {
        const bool descending = order_[2 * k] == 'D', nulls_first = order_[2 * k + 1] == 'F';
        const bool xn = x->keys[k].IsNull(), yn = y->keys[k].IsNull();
        if (xn || yn) {
          if (xn && yn) continue;
          return xn == nulls_first;
        }
        const int c = CompareValues(x->keys[k], y->keys[k]);
        if (c != 0) return descending ? c > 0 : c < 0;
      }
      return false;
    });
    std::string out;
    for (size_t i = 0; i < sorted.size(); ++i) out += (i ? separator_ : "") + sorted[i]->value;
    if (out.size() > 4000) throw std::invalid_argument("ORA-01489: result of string concatenation is too long");
    return Value(out);
  }

 private:
  struct Row {
    std::string value;
    Args keys;
  };
  std::vector<Row> rows_;
  std::string separator_, order_;
};

// ---- characters ----

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (extra == 9 || i + extra >= s.size() + (extra ? 0 : 1)) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// CHR(n): the character whose code in the database's character set (UTF-8) is n, its bytes big-endian.
Value Chr(const Args& a) {
  auto n = Number(a[0]);
  if (!n) return Value();
  const double code = std::trunc(*n);
  if (code < 0 || code > 4294967295.0) throw std::invalid_argument("ORA-01428: argument '" + NumberToText(*n) + "' is out of range");
  std::string bytes;
  for (auto c = static_cast<std::uint32_t>(code); bytes.empty() || c != 0; c >>= 8)
    bytes.insert(bytes.begin(), static_cast<char>(c & 0xFF));
  if (!IsUtf8(bytes) || bytes.find('\0') != std::string::npos)
    throw std::invalid_argument("CHR(" + NumberToText(code) + ") is no character of the database's character set (UTF-8)");
  return Value(bytes);
}

// ASCII(text): the code of the first character, its UTF-8 bytes read big-endian.
Value Ascii(const Args& a) {
  if (AnyNull(a)) return Value();
  const std::string s = Text(a[0]);
  size_t end = 0;
  DecodeUtf8(s, end);
  std::int64_t code = 0;
  for (size_t k = 0; k < end; ++k) code = code * 256 + static_cast<unsigned char>(s[k]);
  return Value(code);
}

// INSTR(text, sought[, position[, occurrence]]), in characters; a negative position searches backwards from the end.
Value Instr(const Args& a) {
  if (AnyNull(a)) return Value();
  const std::vector<std::string> text = Characters(Text(a[0]));
  const std::vector<std::string> sought = Characters(Text(a[1]));
  const long long position = a.size() > 2 ? static_cast<long long>(std::trunc(*Number(a[2]))) : 1;
  const long long occurrence = a.size() > 3 ? static_cast<long long>(std::trunc(*Number(a[3]))) : 1;
  if (occurrence < 1) throw std::invalid_argument("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
  if (position == 0) return Value(std::int64_t{0});
  const long long n = static_cast<long long>(text.size()), m = static_cast<long long>(sought.size());
  auto matches = [&](long long k) {
    for (long long j = 0; j < m; ++j)
      if (text[static_cast<size_t>(k + j)] != sought[static_cast<size_t>(j)]) return false;
    return true;
  };
  long long left = occurrence;
  if (position > 0) {
    for (long long k = position - 1; k + m <= n; ++k)
      if (matches(k) && --left == 0) return Value(static_cast<std::int64_t>(k + 1));
  } else {
    for (long long k = std::min(n + position, n - m); k >= 0; --k)
      if (matches(k) && --left == 0) return Value(static_cast<std::int64_t>(k + 1));
  }
  return Value(std::int64_t{0});
}

// TRANSLATE(text, from, to): each character of `from` becomes the one at its place in `to`, or goes when `to` is shorter.
Value Translate(const Args& a) {
  if (AnyNull(a)) return Value();
  const std::vector<std::string> from = Characters(Text(a[1])), to = Characters(Text(a[2]));
  std::string out;
  for (const std::string& c : Characters(Text(a[0]))) {
    auto at = std::find(from.begin(), from.end(), c);
    if (at == from.end()) out += c;
    else if (static_cast<size_t>(at - from.begin()) < to.size()) out += to[static_cast<size_t>(at - from.begin())];
  }
  return out.empty() ? Value() : Value(out);
}

// NEXT_DAY(date, day name): the first later date that is that day of the week (the session's language), same time.
Value NextDay(const Args& a, const Nls& nls) {
  auto d = Date(a[0]);
  if (!d || AnyNull(a)) return Value();
  const std::string name = UpperText(Text(a[1]));
  for (int day = 1; day <= 7; ++day)
    if (name == DayName(nls.language, day, false) || name == DayName(nls.language, day, true)) {
      int ahead = (day - d->Decode().day_of_week + 7) % 7;
      return Value(dbe::DateTime(d->Days() + (ahead == 0 ? 7 : ahead)));
    }
  throw std::invalid_argument("ORA-01846: not a valid day of the week");
}

int DaysInMonth(int year, int month) {
  static const int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDaysIn[month - 1];
}

// POWER: exact in decimal for a whole exponent, as Oracle's NUMBER gives 1.1² = 1.21.
Value Power(const Args& a) {
  auto x = Number(a[0]);
  auto y = Number(a[1]);
  if (!x || !y) return Value();
  if (*x < 0 && *y != std::trunc(*y)) throw std::invalid_argument("ORA-01428: argument '" + NumberToText(*x) + "' is out of range");
  if (*y == std::trunc(*y) && std::fabs(*y) <= 64) {
    std::optional<Decimal> result = DecimalOf(std::int64_t{1});
    const Decimal base = *DecimalArg(a[0]);
    for (int k = 0; k < static_cast<int>(std::fabs(*y)) && result; ++k) result = DecimalMul(*result, base);
    if (result && *y < 0) {
      if (result->digits == 0) throw std::invalid_argument("ORA-01476: divisor is equal to zero");
      result = DecimalDiv(DecimalOf(std::int64_t{1}), *result);
    }
    if (result) return DecimalValue(*result);
  }
  return NumberValue(std::pow(*x, *y));
}

struct NlsAttachment : dbe::Connection::Attachment {
  std::shared_ptr<Nls> nls = std::make_shared<Nls>();
};

constexpr const char* kNlsAttachment = "orasql.nls";

}  // namespace

std::shared_ptr<Nls> SessionNls(dbe::Connection& connection) {
  auto* attached = dynamic_cast<NlsAttachment*>(connection.Attached(kNlsAttachment));
  if (!attached) {
    auto made = std::make_shared<NlsAttachment>();
    attached = made.get();
    connection.Attach(kNlsAttachment, made);
  }
  return attached->nls;
}

void SetSessionNls(dbe::Connection& connection, const std::string& parameter, const std::string& value) {
  const bool postgres = connection.NativeDialect() == "POSTGRESQL";
  Nls changed = postgres ? Nls{} : *SessionNls(connection);
  std::string setting, text;
  try {
    std::tie(setting, text) = ApplyNlsParameter(changed, parameter, value);
  } catch (const std::invalid_argument& e) {
    throw dbe::DatabaseError(dbe::kErrTranslation, e.what());
  }
  if (postgres) {
    // The value is one of the checked forms: no quote can be in it.
    connection.ExecuteScript("SELECT set_config('" + setting + "', '" + text + "', false)");
    return;
  }
  *SessionNls(connection) = changed;
}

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
  // The session's NLS settings (SetSessionNls), read by every conversion that follows them.
  const std::shared_ptr<Nls> nls = SessionNls(c);

  c.RegisterFunction("ORASQL_TO_NUMBER", 1, [](const Args& a) {
    auto n = Number(a[0]);
    return n ? NumberValue(*n) : Value();
  }, true);
  // An error of Oracle's raised from inside a statement (a CONNECT BY loop, ...); never evaluated ahead of time.
  c.RegisterFunction("ORASQL_RAISE", 1, [](const Args& a) -> Value { throw std::invalid_argument(Text(a[0])); }, false);
  c.RegisterFunction("ORASQL_TO_NUMBER", 2, [nls](const Args& a) {
    if (AnyNull(a)) return Value();
    return NumberValue(ParseNumber(Text(a[0]), Text(a[1]), *nls));
  }, true);
  // NUMBER arithmetic in decimal.
  c.RegisterFunction("ORASQL_ADD", 2, [](const Args& a) {
    return Arithmetic(a, DecimalAdd, ShortAdd, [](double x, double y) { return x + y; });
  }, true);
  c.RegisterFunction("ORASQL_SUB", 2, [](const Args& a) {
    return Arithmetic(a, DecimalSub, ShortSub, [](double x, double y) { return x - y; });
  }, true);
  c.RegisterFunction("ORASQL_MUL", 2, [](const Args& a) {
    return Arithmetic(a, DecimalMul, ShortMul, [](double x, double y) { return x * y; });
  }, true);
  c.RegisterFunction("ORASQL_DIV", 2, [](const Args& a) {
    auto y = Number(a[1]);
    if (y && *y == 0 && !a[0].IsNull()) throw std::invalid_argument("ORA-01476: divisor is equal to zero");
    return Arithmetic(a, DecimalDiv, ShortDiv, [](double p, double q) { return p / q; });
  }, true);
  auto* aggregates = dynamic_cast<dbe::AggregateHost*>(&c);
  if (!aggregates) throw dbe::DatabaseError(dbe::kErrTranslation, "the driver " + c.DriverName() + " runs no program aggregates");
  aggregates->RegisterAggregate("ORASQL_SUM", 1, [] { return std::make_unique<DecimalSum>(false); });
  aggregates->RegisterAggregate("ORASQL_AVG", 1, [] { return std::make_unique<DecimalSum>(true); });
  aggregates->RegisterAggregate("ORASQL_LISTAGG", -1, [] { return std::make_unique<ListAgg>(); });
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
    c.RegisterFunction("ORASQL_TO_CHAR", arity, [nls](const Args& a) { return ToChar(a, 0, *nls); }, true);
    c.RegisterFunction("ORASQL_NUM_TO_CHAR", arity, [nls](const Args& a) { return ToChar(a, 1, *nls); }, true);
    c.RegisterFunction("ORASQL_DATE_TO_CHAR", arity, [nls](const Args& a) { return ToChar(a, 2, *nls); }, true);
    c.RegisterFunction("ORASQL_TO_DATE", arity, [nls](const Args& a) {
      if (AnyNull(a)) return Value();
      if (a.size() == 1) return Value(*Date(a[0]));
      return Value(ParseDate(Text(a[0]), Text(a[1]), *nls));
    }, true);
  }
  for (int arity : {2, 3}) {
    c.RegisterFunction("ORASQL_SUBSTR", arity, Substr, true);
    c.RegisterFunction("ORASQL_LPAD", arity, [](const Args& a) { return Pad(a, true); }, true);
    c.RegisterFunction("ORASQL_RPAD", arity, [](const Args& a) { return Pad(a, false); }, true);
  }
  c.RegisterFunction("ORASQL_UPPER", 1, [](const Args& a) { return a[0].IsNull() ? Value() : Value(UpperText(Text(a[0]))); }, true);
  c.RegisterFunction("ORASQL_LOWER", 1, [](const Args& a) { return a[0].IsNull() ? Value() : Value(LowerText(Text(a[0]))); }, true);
  c.RegisterFunction("ORASQL_INITCAP", 1, [](const Args& a) { return a[0].IsNull() ? Value() : Value(InitCapText(Text(a[0]))); }, true);
  c.RegisterFunction("ORASQL_MOD", 2, [](const Args& a) {
    auto x = DecimalArg(a[0]);
    auto y = DecimalArg(a[1]);
    if (!x || !y) return Value();
    if (y->digits == 0) return DecimalValue(*x);  // MOD(x, 0) is x
    if (auto r = DecimalMod(*x, *y)) return DecimalValue(*r);
    return NumberValue(std::fmod(ToDouble(*x), ToDouble(*y)));
  }, true);
  for (int arity : {2, 3, 4}) c.RegisterFunction("ORASQL_INSTR", arity, Instr, true);
  c.RegisterFunction("ORASQL_CHR", 1, Chr, true);
  c.RegisterFunction("ORASQL_CAST_NUMBER", 3, [](const Args& a) {
    auto x = Number(a[0]);
    if (!x) return Value();
    const int precision = Places(a, 1), scale = Places(a, 2);
    const double rounded = RoundDecimal(*x, scale);
    if (std::fabs(rounded) >= std::pow(10.0, precision - scale))
      throw std::invalid_argument("ORA-01438: value larger than specified precision allowed for this column");
    return NumberValue(rounded);
  }, true);
  c.RegisterFunction("ORASQL_CAST_TEXT", 3, [](const Args& a) {
    if (AnyNull(a)) return Value();
    std::string text = Text(a[0]);
    const size_t length = static_cast<size_t>(Places(a, 1)), chars = Characters(text).size();
    if (chars > length) throw std::invalid_argument("ORA-25137: Data value out of range");
    if (Places(a, 2) == 1) text.append(length - chars, ' ');
    return Value(text);
  }, true);
  c.RegisterFunction("ORASQL_ASCII", 1, Ascii, true);
  c.RegisterFunction("ORASQL_TRANSLATE", 3, Translate, true);
  c.RegisterFunction("ORASQL_NEXT_DAY", 2, [nls](const Args& a) { return NextDay(a, *nls); }, true);
  c.RegisterFunction("ORASQL_FLOOR", 1, [](const Args& a) { auto x = Number(a[0]); return x ? NumberValue(std::floor(*x)) : Value(); }, true);
  c.RegisterFunction("ORASQL_CEIL", 1, [](const Args& a) { auto x = Number(a[0]); return x ? NumberValue(std::ceil(*x)) : Value(); }, true);
  c.RegisterFunction("ORASQL_SIGN", 1, [](const Args& a) { auto x = Number(a[0]); return x ? NumberValue((*x > 0) - (*x < 0)) : Value(); }, true);
  c.RegisterFunction("ORASQL_SQRT", 1, [](const Args& a) {
    auto x = Number(a[0]);
    if (x && *x < 0) throw std::invalid_argument("ORA-01428: argument is out of range");
    return x ? NumberValue(std::sqrt(*x)) : Value();
  }, true);
  c.RegisterFunction("ORASQL_POWER", 2, Power, true);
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
    // The same day of the month, or the last days of both months: whole months.
    const bool both_last = p.day == DaysInMonth(p.year, p.month) && q.day == DaysInMonth(q.year, q.month);
    if (p.day != q.day && !both_last) months += ((p.day - q.day) + (x->Days() - x->DatePart().Days()) - (y->Days() - y->DatePart().Days())) / 31.0;
    return NumberValue(months);
  }, true);
}

}  // namespace orasql
