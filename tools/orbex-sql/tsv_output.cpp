// Printing values for the console's tab-separated output.
#include "tools/orbex-sql/tsv_output.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "suite_db/tsv_file.h"

namespace orbexsql {

std::string FormatNumber(double value) {
  if (std::isnan(value) || std::isinf(value))
    return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Fifteen significant digits hide the binary noise of sums (0.1 + 0.2).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  if (s.find('e') == std::string::npos) return s == "-0" ? "0" : s;
  // Very large or very small: the plain digits instead of an exponent.
  char fixed[400];
  const auto r = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
  return std::string(fixed, r.ptr);
}

std::string FormatValue(const dbe::Value& value) {
  switch (value.GetKind()) {
    case dbe::Value::Kind::Null:
      return "";
    case dbe::Value::Kind::Integer:
      return std::to_string(*value.IfInteger());
    case dbe::Value::Kind::Float:
      return FormatNumber(*value.IfFloat());
    case dbe::Value::Kind::DateTime:
      return value.IfDateTime()->ToIso();
    case dbe::Value::Kind::Text:
      return suitedb::EscapeTsv(*value.IfText());
    case dbe::Value::Kind::Blob: {
      // Large objects in hexadecimal, so the row stays one line.
      static const char kDigits[] = "0123456789ABCDEF";
      std::string out = "0x";
      for (auto b : *value.IfBytes()) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
      }
      return out;
    }
  }
  return "";
}

}  // namespace orbexsql
