// Oracle's NUMBER arithmetic on SQLite, whose numbers are doubles: each
// double is read as the decimal it stands for (its shortest text, 0.1 is
// 1/10), the operation is exact in decimal, and the result goes back as the
// double nearest to it. So 0.1 + 0.2 is 0.3 and a sum of amounts with two
// decimals has no binary residue.
#pragma once

#include <optional>

#include "platform/db/value.h"

namespace orasql {

__extension__ typedef __int128 Int128;

/// digits · 10^-scale, exactly.
struct Decimal {
  Int128 digits = 0;
  int scale = 0;
};

/// units · 10^-scale with at most 15 significant digits and 9 decimals: the
/// form of every amount of money, on which the operations run in 64 bits.
struct ShortDecimal {
  std::int64_t units = 0;
  int scale = 0;
};
/// The short decimal a double stands for (15 digits identify a double), or nullopt.
std::optional<ShortDecimal> ShortOf(double value);
std::optional<ShortDecimal> ShortOf(std::int64_t value);
/// a + b, a − b, a · b, a / b on short decimals as the engine's value (the
/// nearest double, an integer when whole); nullopt when the result needs
/// more digits than 64 bits or a double's 15 hold (the caller takes the 128-bit path).
std::optional<dbe::Value> ShortAdd(ShortDecimal a, ShortDecimal b);
std::optional<dbe::Value> ShortMul(ShortDecimal a, ShortDecimal b);
std::optional<dbe::Value> ShortDiv(ShortDecimal a, ShortDecimal b);
/// The engine's value of a short decimal whose units fit in 15 digits, else nullopt.
std::optional<dbe::Value> ShortValue(ShortDecimal d);
/// The same number as a 128-bit decimal.
Decimal Widened(ShortDecimal d);

/// The decimal a number stands for: an integer as it is, a double as its shortest text.
Decimal DecimalOf(double value);
Decimal DecimalOf(std::int64_t value);
/// The double nearest to the decimal.
double ToDouble(const Decimal& value);
/// The engine's value of a decimal: an integer when it is whole and fits, else the nearest double.
dbe::Value DecimalValue(const Decimal& value);
/// Rounded, half away from zero, to `digits` significant digits. A double
/// holds 15 faithfully: sums and products are rounded to them before they go
/// back, so an operand that carries a quotient's binary tail (2/3 as
/// 0.6666666666666666) gives Oracle's result (2/3*3 is 2).
Decimal Significant(const Decimal& value, int digits = 15);

/// Exact sum, difference and product; nullopt when the digits do not fit (the caller falls back to doubles).
std::optional<Decimal> DecimalAdd(const Decimal& a, const Decimal& b);
std::optional<Decimal> DecimalSub(const Decimal& a, const Decimal& b);
std::optional<Decimal> DecimalMul(const Decimal& a, const Decimal& b);
/// a / b to 20 significant digits or more, half away from zero; b must not be zero.
std::optional<Decimal> DecimalDiv(const Decimal& a, const Decimal& b);
/// Oracle's MOD: a − b·trunc(a/b), the sign of the dividend; b must not be zero.
std::optional<Decimal> DecimalMod(const Decimal& a, const Decimal& b);

}  // namespace orasql
