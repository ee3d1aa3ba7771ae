// Lexical forms of the simple values and their checks.
#include "platform/soap/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

namespace soap {
namespace {

struct XsEntry {
  XsType type;
  const char* name;
};
// Maps each XsType to its name and is shared by XsName and XsTypeFromName; XmlDocument is named
// "xml".
constexpr XsEntry kXs[] = {
    {XsType::String, "string"},       {XsType::Int, "int"},
    {XsType::Long, "long"},           {XsType::Short, "short"},
    {XsType::UnsignedByte, "unsignedByte"}, {XsType::Double, "double"},
    {XsType::Boolean, "boolean"},     {XsType::DateTime, "dateTime"},
    {XsType::Decimal, "decimal"},     {XsType::AnyType, "anyType"},
    {XsType::Base64Binary, "base64Binary"}, {XsType::XmlDocument, "xml"},
};

// Fills the inclusive bounds of the four integer types and returns false for every other type,
// leaving lo and hi untouched.
bool IntRange(XsType t, std::int64_t& lo, std::int64_t& hi) {
  switch (t) {
    case XsType::Int: lo = INT32_MIN; hi = INT32_MAX; return true;
    case XsType::Short: lo = INT16_MIN; hi = INT16_MAX; return true;
    case XsType::UnsignedByte: lo = 0; hi = 255; return true;
    case XsType::Long: lo = INT64_MIN; hi = INT64_MAX; return true;
    default: return false;
  }
}

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each full group of three bytes gives four characters. One or two leftover bytes give two or
// three characters, padded with "=" to four, so four bytes encode as eight characters ending in
// "==".
std::string EncodeBase64(const Bytes& b) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < b.size(); i += 3) {
    unsigned n = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
    out += {kB64[n >> 18], kB64[(n >> 12) & 63], kB64[(n >> 6) & 63], kB64[n & 63]};
  }
  if (i + 1 == b.size()) {
    unsigned n = b[i] << 16;
    out += {kB64[n >> 18], kB64[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == b.size()) {
    unsigned n = (b[i] << 16) | (b[i + 1] << 8);
    out += {kB64[n >> 18], kB64[(n >> 12) & 63], kB64[(n >> 6) & 63], '='};
  }
  return out;
}

// base64Binary as XML Schema spells it: groups of four characters of the
// alphabet (whitespace between them dropped), "=" only to pad the last
// group, and no stray bits before the padding.
bool DecodeBase64(std::string_view s, Bytes& out) {
  std::string chars;
  for (char c : s)
    if (!IsXmlSpace(c)) chars += c;
  // The length is checked after whitespace is dropped. Then at most two trailing "=" are counted
  // as padding and skipped by the loop.
  if (chars.size() % 4 != 0) return false;
  size_t pad = 0;
  while (pad < 2 && pad < chars.size() && chars[chars.size() - 1 - pad] == '=') ++pad;
  unsigned acc = 0;
  int bits = 0;
  for (size_t i = 0; i < chars.size() - pad; ++i) {
    // Searching only the first 64 characters keeps "=" and the terminating null out of the
    // alphabet, so padding anywhere but the end is rejected.
    const char* p = std::char_traits<char>::find(kB64, 64, chars[i]);
    if (!p) return false;
    acc = (acc << 6) | static_cast<unsigned>(p - kB64);
    bits += 6;
    // Every eight accumulated bits yield a byte. Eight characters with two pads give 36 bits, that
    // is, four bytes and four bits left over.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // The bits left over stand for no byte and must be zero.
  return (acc & ((1u << bits) - 1)) == 0;
}

// [+-]?[0-9]+ into a 64-bit integer; false when it is not one or too large.
bool ParseInteger(std::string_view s, std::int64_t& out) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  std::uint64_t mag = 0;
  // A negative number may reach 2^63, a positive one only 2^63 - 1.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    unsigned digit = static_cast<unsigned>(c - '0');
    // The check comes before multiplying, so mag never overflows. For "9223372036854775808" the
    // last step has mag 922337203685477580, above (limit - 8) / 10 = 922337203685477579, and is
    // rejected. With a minus sign the limit is one higher and the text is accepted.
    if (mag > (limit - digit) / 10) return false;
    mag = mag * 10 + digit;
  }
  // Negation is done in unsigned arithmetic, so the magnitude 2^63 maps to INT64_MIN without
  // signed overflow.
  out = negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
  return true;
}

// The decimal forms of double: [+-]?(d+(.d*)?|.d+)([eE][+-]?d+)?. The
// special values are spelled INF, -INF and NaN only.
bool ParseDouble(std::string_view s, double& out) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (s == "INF" || s == "-INF" || s == "NaN") {
    out = s == "NaN" ? std::numeric_limits<double>::quiet_NaN() : s[0] == '-' ? -kInf : kInf;
    return true;
  }
  // The grammar is checked by hand because from_chars accepts forms outside it, such as "inf" and
  // "nan" in any case, and rejects a leading "+". The sign is therefore read here and applied at
  // the end.
  size_t p = 0;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  size_t mantissa = p, int_digits = 0, frac_digits = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++int_digits;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++frac_digits;
  }
  // At least one digit is needed on one side of the point, so "." and "e5" fail while "5." and
  // ".5" pass.
  if (int_digits + frac_digits == 0) return false;
  size_t mantissa_end = p;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t exp_digits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  // Anything left after the exponent, whitespace included, fails.
  if (p != s.size()) return false;
  std::string_view unsigned_text = s.substr(mantissa);
  auto r = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), out);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large for a double gives infinity, too small zero: the nearest
    // values, as XML Schema maps them. The decimal exponent of the first
    // significant digit tells which.
    std::string_view digits = s.substr(mantissa, mantissa_end - mantissa);
    size_t first = digits.find_first_of("123456789");
    // Places the first nonzero digit relative to the point. In "0.00012" it is at index 5 with one
    // integer digit, giving -4; in "123" it is at index 0 of three, giving 2.
    std::int64_t exponent = first < int_digits ? static_cast<std::int64_t>(int_digits - first - 1)
                                               : -static_cast<std::int64_t>(first - int_digits);
    if (mantissa_end < s.size()) {
      std::string_view e = s.substr(mantissa_end + 1);
      bool minus = e[0] == '-';
      if (e[0] == '+' || e[0] == '-') e.remove_prefix(1);
      std::int64_t x = 0;
      // Each step is capped at 2^40, so an endless run of exponent digits cannot overflow the sum.
      for (char c : e) x = std::min<std::int64_t>(x * 10 + (c - '0'), std::int64_t{1} << 40);
      exponent += minus ? -x : x;
    }
    // For example, "123e400" has exponent 402 and becomes infinity, while "0.00012e-400" has -404
    // and becomes zero. When no nonzero digit is found the result is zero.
    out = first != std::string_view::npos && exponent > 0 ? kInf : 0.0;
  } else if (r.ec != std::errc() || r.ptr != unsigned_text.data() + unsigned_text.size()) {
    return false;
  }
  // Applied after parsing, so "-0" gives negative zero and "-1e400" gives negative infinity.
  if (negative) out = -out;
  return true;
}

}  // namespace

const char* XsName(XsType t) {
  for (const auto& e : kXs)
    if (e.type == t) return e.name;
  // An unknown enumerator gives "?" rather than a null pointer.
  return "?";
}

bool XsTypeFromName(std::string_view name, XsType& out) {
  for (const auto& e : kXs)
    if (name == e.name) {
      out = e.type;
      return true;
    }
  return false;
}

void CheckValue(XsType t, const Value& v, std::string_view what) {
  // An empty value passes for every type.
  if (IsEmpty(v)) return;
  auto wrong = [&] {
    throw Error(std::string("value of the wrong type for ") + std::string(what) + " (" + XsName(t) + ")");
  };
  switch (t) {
    case XsType::String:
    case XsType::XmlDocument:
      if (!std::holds_alternative<std::string>(v)) wrong();
      break;
    case XsType::Int:
    case XsType::Long:
    case XsType::Short:
    case XsType::UnsignedByte: {
      if (!std::holds_alternative<std::int64_t>(v)) wrong();
      // Reached only when the value holds an integer, because wrong() throws; the range check then
      // rejects, for example, 300 for unsignedByte.
      std::int64_t lo = 0, hi = 0, x = std::get<std::int64_t>(v);
      IntRange(t, lo, hi);
      if (x < lo || x > hi)
        throw Error(std::to_string(x) + " is out of range for " + std::string(what) + " (" + XsName(t) + ")");
      break;
    }
    case XsType::Double:
      if (!std::holds_alternative<double>(v)) wrong();
      break;
    case XsType::Boolean:
      if (!std::holds_alternative<bool>(v)) wrong();
      break;
    case XsType::DateTime:
      if (!std::holds_alternative<TXSDateTime>(v)) wrong();
      break;
    case XsType::Decimal:
      if (!std::holds_alternative<TXSDecimal>(v)) wrong();
      break;
    case XsType::Base64Binary:
      if (!std::holds_alternative<Bytes>(v)) wrong();
      break;
    case XsType::AnyType:
      // anyType accepts every alternative except bytes.
      if (std::holds_alternative<Bytes>(v)) wrong();
      break;
  }
}

XsType AnyTypeOf(const Value& v) {
  if (std::holds_alternative<bool>(v)) return XsType::Boolean;
  // Integers that fit in 32 bits report as int, larger ones as long.
  if (auto* i = std::get_if<std::int64_t>(&v))
    return *i >= INT32_MIN && *i <= INT32_MAX ? XsType::Int : XsType::Long;
  if (std::holds_alternative<double>(v)) return XsType::Double;
  if (std::holds_alternative<TXSDateTime>(v)) return XsType::DateTime;
  if (std::holds_alternative<TXSDecimal>(v)) return XsType::Decimal;
  if (std::holds_alternative<Bytes>(v)) return XsType::Base64Binary;
  return XsType::String;
}

std::string FormatValue(XsType t, const Value& v) {
  if (t == XsType::AnyType) t = AnyTypeOf(v);
  switch (t) {
    case XsType::String:
    case XsType::XmlDocument:
      return std::get<std::string>(v);
    case XsType::Int:
    case XsType::Long:
    case XsType::Short:
    case XsType::UnsignedByte:
      return std::to_string(std::get<std::int64_t>(v));
    case XsType::Double: {
      double d = std::get<double>(v);
      if (std::isnan(d)) return "NaN";
      if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
      char buf[40];
      // The shortest text that reads back as the same double; the special values use the spellings
      // ParseDouble accepts.
      auto r = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, r.ptr);
    }
    case XsType::Boolean:
      return std::get<bool>(v) ? "true" : "false";
    case XsType::DateTime:
      return std::get<TXSDateTime>(v).ToString();
    case XsType::Decimal:
      return std::get<TXSDecimal>(v).ToString();
    case XsType::Base64Binary:
      return EncodeBase64(std::get<Bytes>(v));
    case XsType::AnyType:
      break;
  }
  // Reached only for a type value outside the enumeration.
  return {};
}

Value ParseValue(XsType t, std::string_view text, std::string_view what) {
  auto bad = [&]() -> Error {
    return Error(Excerpt(text) + " is not a valid " + XsName(t) + " for " + std::string(what));
  };
  // Texts keep their whitespace; every other simple type collapses it, and
  // none of their forms has whitespace inside, so trimming is the collapse.
  std::string_view s = t == XsType::String || t == XsType::XmlDocument || t == XsType::AnyType ? text
                                                                                              : TrimXmlSpace(text);
  switch (t) {
    case XsType::String:
    case XsType::XmlDocument:
    case XsType::AnyType:
      // anyType text is kept as an untrimmed string; no type is inferred from it here.
      return std::string(text);
    case XsType::Int:
    case XsType::Long:
    case XsType::Short:
    case XsType::UnsignedByte: {
      std::int64_t x = 0, lo = 0, hi = 0;
      IntRange(t, lo, hi);
      if (!ParseInteger(s, x) || x < lo || x > hi) throw bad();
      return x;
    }
    case XsType::Double: {
      double d = 0;
      if (!ParseDouble(s, d)) throw bad();
      return d;
    }
    case XsType::Boolean:
      // Besides "true" and "false", the forms "1" and "0" are accepted.
      if (s == "true" || s == "1") return true;
      if (s == "false" || s == "0") return false;
      throw bad();
    case XsType::DateTime:
      try {
        return TXSDateTime::Parse(s);
      } catch (const Error&) {
        // Date and decimal parse failures are rethrown with the same message as the other types,
        // naming the excerpt and `what`.
        throw bad();
      }
    case XsType::Decimal:
      try {
        return TXSDecimal::Parse(s);
      } catch (const Error&) {
        throw bad();
      }
    case XsType::Base64Binary: {
      Bytes b;
      if (!DecodeBase64(s, b)) throw bad();
      return b;
    }
  }
  // Reached only for a type value outside the enumeration.
  throw bad();
}

// The zero of each simple type; DateTime, AnyType and XmlDocument get a default-constructed Value.
Value ZeroValue(XsType t) {
  switch (t) {
    case XsType::String: return std::string();
    case XsType::Int:
    case XsType::Long:
    case XsType::Short:
    case XsType::UnsignedByte: return std::int64_t{0};
    case XsType::Double: return 0.0;
    case XsType::Boolean: return false;
    case XsType::Decimal: return TXSDecimal();
    case XsType::Base64Binary: return Bytes();
    default: return {};
  }
}

}  // namespace soap
