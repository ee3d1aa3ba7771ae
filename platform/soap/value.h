// The simple values that data-contract members, array items and parameters
// hold, and their XML Schema lexical forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/soap/xs_date_time.h"
#include "platform/soap/xs_decimal.h"

namespace soap {

/// XML Schema simple types known to the run time (the built-in registrations).
enum class XsType {
  String,
  Int,
  Long,
  Short,
  UnsignedByte,
  Double,
  Boolean,
  DateTime,
  Decimal,
  AnyType,       // a variant: written with the XML type of the value it holds
  Base64Binary,  // a byte array written as one text (message streams)
  XmlDocument,   // an embedded XML element, kept as its text
};

using Bytes = std::vector<std::uint8_t>;

/// Empty (never set, or nil), Boolean, any integer (and the ordinal of an
/// enumeration value), double, text (UTF-8), date-time, decimal, bytes.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, TXSDateTime,
                           TXSDecimal, Bytes>;

inline bool IsEmpty(const Value& v) { return std::holds_alternative<std::monostate>(v); }

/// The XML Schema name ("int", "dateTime", ...).
const char* XsName(XsType t);
/// Looks a simple type up by its XML Schema name; false when it is none.
bool XsTypeFromName(std::string_view name, XsType& out);

/// Checks that `v` can be held by a member of type `t` (integers in range);
/// throws soap::Error naming `what` otherwise.
void CheckValue(XsType t, const Value& v, std::string_view what);
/// The lexical form of a non-empty value of type `t`.
std::string FormatValue(XsType t, const Value& v);
/// Parses a lexical form; throws soap::Error naming `what` when it is not one of `t`.
Value ParseValue(XsType t, std::string_view text, std::string_view what);
/// The zero value written for a required member that was never set.
Value ZeroValue(XsType t);
/// The simple type that an anyType value is written as.
XsType AnyTypeOf(const Value& v);

}  // namespace soap
