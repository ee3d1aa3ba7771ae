// Exact decimal arithmetic on 128-bit digits, for Oracle's NUMBER on SQLite.
#include "platform/sql/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orasql {
namespace {

using i128 = Int128;

// 10^n for n in 0..38.
i128 Pow10(int n) {
  i128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

i128 Abs(i128 v) { return v < 0 ? -v : v; }

// Digits of |v| in decimal.
int DigitCount(i128 v) {
  v = Abs(v);
  int n = 1;
  i128 p = 10;
  while (v >= p) {
    if (++n == 39) break;
    p *= 10;
  }
  return n;
}

// Drops trailing zeros of the fraction, so scales stay small.
Decimal Normalized(Decimal d) {
  while (d.scale > 0 && d.digits % 10 == 0) {
    d.digits /= 10;
    --d.scale;
  }
  if (d.digits == 0) d.scale = 0;
  return d;
}

// Brings both to the larger scale; false when the digits would not fit.
bool Aligned(Decimal& a, Decimal& b) {
  Decimal& low = a.scale < b.scale ? a : b;
  const int target = std::max(a.scale, b.scale);
  const int up = target - low.scale;
  if (up > 36) return false;
  if (__builtin_mul_overflow(low.digits, Pow10(up), &low.digits)) return false;
  low.scale = target;
  return true;
}

std::string Text(i128 v) {
  if (v == 0) return "0";
  std::string s;
  const bool negative = v < 0;
  v = Abs(v);
  while (v > 0) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return negative ? "-" + s : s;
}

constexpr double kPow10Double[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kPow10Int[] = {1,         10,         100,         1000,         10000,         100000,
                                      1000000,   10000000,   100000000,   1000000000,   10000000000,   100000000000,
                                      1000000000000, 10000000000000, 100000000000000, 1000000000000000};
constexpr std::int64_t kShortLimit = 1000000000000000;  // 10^15: the digits a double holds faithfully

}  // namespace

std::optional<ShortDecimal> ShortOf(double value) {
  for (int s = 0; s <= 9; ++s) {
    const double t = value * kPow10Double[s];
    if (!(std::fabs(t) < static_cast<double>(kShortLimit))) return std::nullopt;
    const double r = std::nearbyint(t);
    // The division rounds correctly: the decimal r·10^-s is the one the double stands for.
    if (r / kPow10Double[s] == value) return ShortDecimal{static_cast<std::int64_t>(r), s};
  }
  return std::nullopt;
}

std::optional<ShortDecimal> ShortOf(std::int64_t value) {
  if (value <= -kShortLimit || value >= kShortLimit) return std::nullopt;
  return ShortDecimal{value, 0};
}

std::optional<dbe::Value> ShortValue(ShortDecimal d) {
  if (d.units <= -kShortLimit || d.units >= kShortLimit) return std::nullopt;
  if (d.scale == 0) return dbe::Value(d.units);
  if (d.units % kPow10Int[d.scale] == 0) return dbe::Value(d.units / kPow10Int[d.scale]);
  // Both exact in a double: the one division rounds correctly.
  return dbe::Value(static_cast<double>(d.units) / kPow10Double[d.scale]);
}

std::optional<dbe::Value> ShortAdd(ShortDecimal a, ShortDecimal b) {
  if (a.scale < b.scale) std::swap(a, b);
  std::int64_t aligned = 0, sum = 0;
  if (__builtin_mul_overflow(b.units, kPow10Int[a.scale - b.scale], &aligned)) return std::nullopt;
  if (__builtin_add_overflow(a.units, aligned, &sum)) return std::nullopt;
  return ShortValue(ShortDecimal{sum, a.scale});
}

std::optional<dbe::Value> ShortMul(ShortDecimal a, ShortDecimal b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a.units, b.units, &product) || a.scale + b.scale > 15) return std::nullopt;
  ShortDecimal d{product, a.scale + b.scale};
  while (d.scale > 0 && d.units % 10 == 0) {
    d.units /= 10;
    --d.scale;
  }
  return ShortValue(d);
}

std::optional<dbe::Value> ShortDiv(ShortDecimal a, ShortDecimal b) {
  // a/b = (a.units·10^b.scale) / (b.units·10^a.scale): two whole numbers exact in
  // doubles, so the one division gives the double nearest to the exact quotient.
  std::int64_t p = 0, q = 0;
  if (b.units == 0 || __builtin_mul_overflow(a.units, kPow10Int[b.scale], &p) ||
      __builtin_mul_overflow(b.units, kPow10Int[a.scale], &q))
    return std::nullopt;
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  if (p <= -kExact || p >= kExact || q <= -kExact || q >= kExact) return std::nullopt;
  if (p % q == 0) return dbe::Value(p / q);
  return dbe::Value(static_cast<double>(p) / static_cast<double>(q));
}

Decimal Widened(ShortDecimal d) { return Normalized(Decimal{d.units, d.scale}); }

Decimal DecimalOf(std::int64_t value) { return Decimal{value, 0}; }

Decimal DecimalOf(double value) {
  if (value == std::trunc(value) && std::fabs(value) < 9.2e18) return Decimal{static_cast<std::int64_t>(value), 0};
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  *end = '\0';
  // d.ddddde±x: the digits and the exponent of the shortest text.
  i128 digits = 0;
  int count = 0;
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') {
      digits = digits * 10 + (*p - '0');
      ++count;
    }
  const int exponent = std::atoi(p + 1);
  Decimal d{negative ? -digits : digits, count - 1 - exponent};
  if (d.scale < 0) {  // a large whole number: no fraction
    d.digits *= Pow10(-d.scale);
    d.scale = 0;
  }
  return Normalized(d);
}

double ToDouble(const Decimal& d) {
  // Both exact in a double: the one division rounds correctly.
  if (Abs(d.digits) < (i128(1) << 53) && d.scale <= 22) return static_cast<double>(d.digits) / std::pow(10.0, d.scale);
  const std::string text = Text(d.digits) + "e" + std::to_string(-d.scale);
  return std::strtod(text.c_str(), nullptr);
}

dbe::Value DecimalValue(const Decimal& d) {
  const Decimal n = Normalized(d);
  if (n.scale == 0 && Abs(n.digits) < (i128(1) << 62)) return dbe::Value(static_cast<std::int64_t>(n.digits));
  return dbe::Value(ToDouble(n));
}

Decimal Significant(const Decimal& value, int digits) {
  const int drop = DigitCount(value.digits) - digits;
  if (drop <= 0) return value;
  const i128 unit = Pow10(drop);
  i128 kept = value.digits / unit;
  const i128 rest = value.digits % unit;
  if (Abs(rest) * 2 >= unit) kept += value.digits < 0 ? -1 : 1;
  Decimal out{kept, value.scale - drop};
  if (out.scale < 0) {
    out.digits *= Pow10(-out.scale);  // fits: it had more digits before
    out.scale = 0;
  }
  return Normalized(out);
}

std::optional<Decimal> DecimalAdd(const Decimal& a, const Decimal& b) {
  Decimal x = a, y = b;
  if (!Aligned(x, y)) return std::nullopt;
  Decimal out{0, x.scale};
  if (__builtin_add_overflow(x.digits, y.digits, &out.digits)) return std::nullopt;
  return Normalized(out);
}

std::optional<Decimal> DecimalSub(const Decimal& a, const Decimal& b) { return DecimalAdd(a, Decimal{-b.digits, b.scale}); }

std::optional<Decimal> DecimalMul(const Decimal& a, const Decimal& b) {
  Decimal out{0, a.scale + b.scale};
  if (__builtin_mul_overflow(a.digits, b.digits, &out.digits)) return std::nullopt;
  return Normalized(out);
}

std::optional<Decimal> DecimalDiv(const Decimal& a, const Decimal& b) {
  // Spread the dividend's digits to 37 (the room of 128 bits), so the
  // quotient keeps at least 20 significant digits, then round the last one.
  const int spread = 37 - DigitCount(a.digits);
  i128 dividend = a.digits * Pow10(spread);
  i128 quotient = dividend / b.digits;
  i128 rest = dividend % b.digits;
  if (Abs(rest) * 2 >= Abs(b.digits)) quotient += (dividend < 0) != (b.digits < 0) ? -1 : 1;
  Decimal out{quotient, a.scale + spread - b.scale};
  if (out.scale < 0) {
    if (-out.scale > 36 || __builtin_mul_overflow(out.digits, Pow10(-out.scale), &out.digits)) return std::nullopt;
    out.scale = 0;
  }
  return Normalized(out);
}

std::optional<Decimal> DecimalMod(const Decimal& a, const Decimal& b) {
  Decimal x = a, y = b;
  if (!Aligned(x, y)) return std::nullopt;
  return Normalized(Decimal{x.digits % y.digits, x.scale});  // C++'s % keeps the dividend's sign, as Oracle's MOD
}

}  // namespace orasql
