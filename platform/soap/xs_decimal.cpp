// TXSDecimal: parsing, writing and comparison of exact decimals.
#include "platform/soap/xs_decimal.h"

#include <algorithm>

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

namespace soap {
namespace {

// Integer and fraction digits with insignificant zeros removed, for comparison.
std::pair<std::string, std::string> Split(const std::string& digits, size_t scale) {
  // Needs digits.size() > scale, which Parse and both constructors keep. "0.50" is held as "050"
  // with scale 2 and splits into "" and "5".
  std::string int_part = digits.substr(0, digits.size() - scale);
  std::string frac = digits.substr(digits.size() - scale);
  size_t nz = int_part.find_first_not_of('0');
  int_part = nz == std::string::npos ? "" : int_part.substr(nz);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return {int_part, frac};
}

}  // namespace

TXSDecimal::TXSDecimal(std::int64_t value) {
  negative_ = value < 0;
  // Through unsigned so that the smallest int64 has a magnitude too.
  std::uint64_t mag = negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  digits_ = std::to_string(mag);
}

TXSDecimal TXSDecimal::Parse(std::string_view text) {
  TXSDecimal d;
  size_t p = 0;
  // A plus sign is accepted and leaves negative_ false.
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) d.negative_ = text[p++] == '-';
  std::string int_digits, frac_digits;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') int_digits += text[p++];
  if (p < text.size() && text[p] == '.') {
    ++p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') frac_digits += text[p++];
  }
  // Refuses "", "+", ".", "1.2.3" and any surrounding whitespace, which is not trimmed here.
  if (p != text.size() || (int_digits.empty() && frac_digits.empty()))
    throw Error(Excerpt(text) + " is not a valid decimal");
  size_t nz = int_digits.find_first_not_of('0');
  // Leading integer zeros are dropped: "007.5" keeps "7" and "5".
  int_digits = nz == std::string::npos ? "" : int_digits.substr(nz);
  d.digits_ = int_digits + frac_digits;
  if (d.digits_.empty()) d.digits_ = "0";
  d.scale_ = frac_digits.size();
  // Pads so that at least one integer digit remains: ".5" gives digits "5" with scale 1, padded to
  // "05" and written "0.5".
  if (d.digits_.size() < d.scale_ + 1) d.digits_.insert(0, d.scale_ + 1 - d.digits_.size(), '0');
  return d;
}

std::string TXSDecimal::ToString() const {
  // "5." has scale 0 and is written "5".
  std::string int_part = digits_.substr(0, digits_.size() - scale_);
  std::string out = (negative_ ? "-" : "") + int_part;
  if (scale_ > 0) out += "." + digits_.substr(digits_.size() - scale_);
  // "-0" and "-0.00" are written without their sign: zero has none.
  if (negative_ && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

int TXSDecimal::Compare(const TXSDecimal& a, const TXSDecimal& b) {
  auto [ai, af] = Split(a.digits_, a.scale_);
  auto [bi, bf] = Split(b.digits_, b.scale_);
  // Zero in any form counts as unsigned, so -0.0 equals 0.
  bool a_zero = ai.empty() && af.empty(), b_zero = bi.empty() && bf.empty();
  bool an = a.negative_ && !a_zero, bn = b.negative_ && !b_zero;
  if (an != bn) return an ? -1 : 1;
  int mag = 0;
  // With leading zeros gone, a longer integer part is the larger; parts of equal length compare as
  // strings, which for digits is numeric order.
  if (ai.size() != bi.size()) {
    mag = ai.size() < bi.size() ? -1 : 1;
  } else if (ai != bi) {
    mag = ai < bi ? -1 : 1;
  } else {
    // Trailing zeros are already gone, so padding compares "5" with "51" as "50" against "51".
    size_t n = std::max(af.size(), bf.size());
    af.resize(n, '0');
    bf.resize(n, '0');
    mag = af == bf ? 0 : (af < bf ? -1 : 1);
  }
  // When both are negative the larger magnitude is the smaller number, so -2 compares below -1.
  return an ? -mag : mag;
}

}  // namespace soap
