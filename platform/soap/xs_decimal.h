// TXSDecimal: an exact XML Schema decimal (money, weights, rates), held as
// sign, digits and scale so that no binary rounding ever touches it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace soap {

class TXSDecimal {
 public:
  TXSDecimal() = default;  // zero
  explicit TXSDecimal(std::int64_t value);

  /// Parses "[+|-]digits[.digits]" (".5" and "5." too); throws soap::Error otherwise.
  static TXSDecimal Parse(std::string_view text);
  /// The lexical form with the scale it was given ("12.50" stays "12.50").
  std::string ToString() const;

  bool IsNegative() const { return negative_; }
  int Scale() const { return static_cast<int>(scale_); }

  /// Numeric comparison: 1.50 equals 1.5.
  friend bool operator==(const TXSDecimal& a, const TXSDecimal& b) { return Compare(a, b) == 0; }
  static int Compare(const TXSDecimal& a, const TXSDecimal& b);

 private:
  bool negative_ = false;
  std::string digits_ = "0";  // all digits, integer part then fraction, no leading zeros beyond scale
  size_t scale_ = 0;          // how many of digits_ are the fraction
};

}  // namespace soap
