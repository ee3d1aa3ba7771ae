// Lexical forms of the simple values and their checks.
#include "platform/soap/value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/soap/soap_error.h"

namespace soap {
namespace {

struct XsEntry {
  XsType type;
  const char* name;
};
constexpr XsEntry kXs[] = {
    {XsType::String, "string"},       {XsType::Int, "int"},
    {XsType::Long, "long"},           {XsType::Short, "short"},
    {XsType::UnsignedByte, "unsignedByte"}, {XsType::Double, "double"},
    {XsType::Boolean, "boolean"},     {XsType::DateTime, "dateTime"},
    {XsType::Decimal, "decimal"},     {XsType::AnyType, "anyType"},
    {XsType::Base64Binary, "base64Binary"}, {XsType::XmlDocument, "xml"},
};

bool IntRange(XsType t, std::int64_t& lo, std::int64_t& hi) {
  switch (t) {
    case XsType::Int: lo = INT32_MIN; hi = INT32_MAX; return true;
    case XsType::Short: lo = INT16_MIN; hi = INT16_MAX; return true;
    case XsType::UnsignedByte: lo = 0; hi = 255; return true;
    case XsType::Long: lo = INT64_MIN; hi = INT64_MAX; return true;
    default: return false;
  }
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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

bool DecodeBase64(std::string_view s, Bytes& out) {
  unsigned acc = 0;
  int bits = 0, pad = 0;
  for (char c : s) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') { ++pad; continue; }
    if (pad) return false;  // data after padding
    const char* p = std::char_traits<char>::find(kB64, 64, c);
    if (!p) return false;
    acc = (acc << 6) | static_cast<unsigned>(p - kB64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return pad <= 2;
}

}  // namespace

const char* XsName(XsType t) {
  for (const auto& e : kXs)
    if (e.type == t) return e.name;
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
      if (std::holds_alternative<Bytes>(v)) wrong();
      break;
  }
}

XsType AnyTypeOf(const Value& v) {
  if (std::holds_alternative<bool>(v)) return XsType::Boolean;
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
  return {};
}

Value ParseValue(XsType t, std::string_view text, std::string_view what) {
  auto bad = [&]() -> Error {
    return Error(Quote(text) + " is not a valid " + XsName(t) + " for " + std::string(what));
  };
  switch (t) {
    case XsType::String:
    case XsType::XmlDocument:
    case XsType::AnyType:
      return std::string(text);
    case XsType::Int:
    case XsType::Long:
    case XsType::Short:
    case XsType::UnsignedByte: {
      std::string_view s = text;
      if (!s.empty() && s[0] == '+') s.remove_prefix(1);
      std::int64_t x = 0;
      auto r = std::from_chars(s.data(), s.data() + s.size(), x);
      if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) throw bad();
      std::int64_t lo = 0, hi = 0;
      IntRange(t, lo, hi);
      if (x < lo || x > hi) throw bad();
      return x;
    }
    case XsType::Double: {
      if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
      if (text == "INF") return std::numeric_limits<double>::infinity();
      if (text == "-INF") return -std::numeric_limits<double>::infinity();
      double d = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), d);
      if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) throw bad();
      return d;
    }
    case XsType::Boolean:
      if (text == "true" || text == "1") return true;
      if (text == "false" || text == "0") return false;
      throw bad();
    case XsType::DateTime:
      try {
        return TXSDateTime::Parse(text);
      } catch (const Error&) {
        throw bad();
      }
    case XsType::Decimal:
      try {
        return TXSDecimal::Parse(text);
      } catch (const Error&) {
        throw bad();
      }
    case XsType::Base64Binary: {
      Bytes b;
      if (!DecodeBase64(text, b)) throw bad();
      return b;
    }
  }
  throw bad();
}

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
