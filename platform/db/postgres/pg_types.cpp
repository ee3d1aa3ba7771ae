// Type names and value reading for the PostgreSQL driver.
#include "platform/db/postgres/pg_types.h"

#include <charconv>
#include <cmath>

namespace dbe::postgres {
namespace {

// Type OIDs of the built-in types (fixed in PostgreSQL's catalog).
constexpr Oid kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
              kOid = 26, kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
              kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700;

std::string WithLength(const char* name, int modifier) {
  // Character types carry their length plus a 4-byte header in the modifier.
  if (modifier < 4) return name;
  return std::string(name) + "(" + std::to_string(modifier - 4) + ")";
}

std::string NumericName(int modifier) {
  if (modifier < 4) return "NUMERIC";
  // Precision and scale share the modifier above its 4-byte header. For NUMERIC(15,2), the
  // modifier is (15 << 16 | 2) + 4 = 983046. Subtracting 4 gives 983042, whose upper half is 15
  // and lower half 2.
  const int precision = ((modifier - 4) >> 16) & 0xffff;
  const int scale = (modifier - 4) & 0xffff;
  return "NUMERIC(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
}

bool ParseInteger(std::string_view text, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must parse: "12abc" and "" fail. A value beyond 64 bits fails with
  // `result_out_of_range`.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Only when the whole text is not a number are the server's infinity spellings tried.
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  // The server writes infinities as "Infinity" and "-Infinity".
  if (text == "Infinity") return out = HUGE_VAL, true;
  if (text == "-Infinity") return out = -HUGE_VAL, true;
  return false;
}

void SetNumber(std::int64_t i, FieldType type, Value& into) {
  // Float and BCD fields take a double even for whole values. Every other field, booleans
  // included, keeps the integer.
  if (type == FieldType::Float || type == FieldType::Bcd) {
    into.SetFloat(static_cast<double>(i));
  } else {
    into.SetInteger(i);
  }
}

void SetFloatValue(double d, FieldType type, Value& into) {
  into.SetFloat(d);
  // An integer field receives the double converted by ConvertToFieldType.
  if (type == FieldType::Integer) ConvertToFieldType(into, type);
}

/// "2024-01-31 12:00:00+01", "12:00:00-03:30": the offset after the time is
/// dropped (the value is the session's wall-clock time).
std::string_view WithoutZone(std::string_view text) {
  const size_t at = text.find_last_of("+-");
  // The zone sign must come after the first colon and at index 8 or later. For "12:00:00-03:30",
  // the last '-' is at 8 and the first ':' at 2, so "12:00:00" is kept. A plain date has its
  // hyphens before index 8 and no colon, so it stays whole.
  if (at == std::string_view::npos || at < 8 || text.find(':') == std::string_view::npos || at < text.find(':'))
    return text;
  return text.substr(0, at);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // -1 marks a character that is no hex digit, which makes the decoding fail.
  return -1;
}

}  // namespace

PgType DescribeType(Oid oid, int modifier) {
  // Only NUMERIC, VARCHAR and CHAR read the modifier; every other type ignores it.
  switch (oid) {
    case kBool: return {"BOOLEAN", ValueClass::Boolean};
    case kInt2: return {"SMALLINT", ValueClass::Integer};
    case kInt4: return {"INTEGER", ValueClass::Integer};
    case kInt8: return {"BIGINT", ValueClass::Integer};
    case kOid: return {"OID", ValueClass::Integer};
    case kFloat4: return {"REAL", ValueClass::Float};
    case kFloat8: return {"DOUBLE PRECISION", ValueClass::Float};
    case kNumeric: return {NumericName(modifier), ValueClass::Numeric};
    case kText: return {"TEXT", ValueClass::Text};
    case kVarchar: return {WithLength("VARCHAR", modifier), ValueClass::Text};
    case kBpchar: return {WithLength("CHAR", modifier), ValueClass::Text};
    case kChar: return {"CHAR(1)", ValueClass::Text};
    case kName: return {"VARCHAR(63)", ValueClass::Text};
    case kDate: return {"DATE", ValueClass::Date};
    case kTimestamp: return {"TIMESTAMP", ValueClass::Date};
    case kTimestampTz: return {"TIMESTAMP WITH TIME ZONE", ValueClass::Date};
    case kTime: return {"TIME", ValueClass::Time};
    case kTimeTz: return {"TIME WITH TIME ZONE", ValueClass::Time};
    case kBytea: return {"BYTEA", ValueClass::Bytes};
    default: return {"", ValueClass::Text};  // json, uuid, arrays...: their text, typed by the first row
  }
}

bool DecodeByteaHex(std::string_view text, Bytes& out) {
  // The text must start with "\x" and have an even length. For example, "\x0a1b" has 6 characters
  // and gives the 2 bytes 0x0a and 0x1b. On a bad digit it returns false with `out` already
  // resized and partly written.
  if (text.size() < 2 || text[0] != '\\' || text[1] != 'x' || text.size() % 2 != 0) return false;
  out.resize((text.size() - 2) / 2);
  for (size_t i = 2, k = 0; i < text.size(); i += 2, ++k) {
    const int hi = Hex(text[i]), lo = Hex(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[k] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return true;
}

void ReadValue(std::string_view text, ValueClass value_class, FieldType type, Value& into) {
  switch (value_class) {
    case ValueClass::Integer: {
      std::int64_t i = 0;
      // Text that does not parse breaks out of the switch and is stored as text at the end.
      if (ParseInteger(text, i)) return SetNumber(i, type, into);
      break;
    }
    case ValueClass::Boolean:
      // Only "t" reads as 1; any other text reads as 0.
      return SetNumber(text == "t" ? 1 : 0, type, into);
    case ValueClass::Numeric: {
      // Whole values stay whole, as the other driver gives them.
      std::int64_t i = 0;
      // "123" stays whole, while "12.50" goes to the float path. A whole number too big for 64
      // bits fails ParseInteger and also falls through to be read as a double.
      if (text.find('.') == std::string_view::npos && ParseInteger(text, i)) return SetNumber(i, type, into);
      [[fallthrough]];
    }
    case ValueClass::Float: {
      double d = 0;
      if (ParseFloat(text, d)) return SetFloatValue(d, type, into);
      break;
    }
    case ValueClass::Date:
      // A field that is no date-time gets the text, as from a database that stores dates as text.
      if (type != FieldType::DateTime && type != FieldType::Unknown) break;
      if (auto dt = DateTime::FromIso(WithoutZone(text))) return into.SetDateTime(*dt);
      break;  // infinity, dates before Christ: their text
    case ValueClass::Time:
      if (type != FieldType::DateTime && type != FieldType::Unknown) break;
      // A time is placed on the fixed base day prefixed here, so it travels as a date-time.
      if (auto dt = DateTime::FromIso("1899-12-30 " + std::string(WithoutZone(text)))) return into.SetDateTime(*dt);
      break;
    case ValueClass::Bytes: {
      Bytes bytes;
      if (DecodeByteaHex(text, bytes)) {
        // Byte strings that are not in hex form fall to the text at the end.
        into = Value(std::move(bytes));
        return;
      }
      break;
    }
    case ValueClass::Text:
      if (type == FieldType::DateTime) {
        // A text column read into a date-time field is tried as ISO text and kept as text when
        // that fails.
        if (auto dt = DateTime::FromIso(text)) return into.SetDateTime(*dt);
      }
      into.SetText(text);
      // A blob field turns the text into its own form through ConvertToFieldType.
      if (type == FieldType::Blob) ConvertToFieldType(into, type);
      return;
  }
  // This is the common fallback for every class whose parse failed or whose field did not take the
  // parsed form.
  into.SetText(text);
}

}  // namespace dbe::postgres
