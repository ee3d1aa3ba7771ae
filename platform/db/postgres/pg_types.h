// PostgreSQL's column types in the engine's terms: the declared type name
// the engine maps to a field type, and values read from the server's text
// output straight into the field's type.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace dbe::postgres {

/// What a column's values are, for reading them.
enum class ValueClass { Integer, Boolean, Float, Numeric, Text, Date, Time, Bytes };

struct PgType {
  /// The name the engine maps to a field type ("INTEGER", "NUMERIC(15,2)",
  /// "VARCHAR(40)", "DATE", "TIMESTAMP", "BYTEA"...), with the declared
  /// length or precision from the type modifier.
  std::string declared;
  ValueClass value_class = ValueClass::Text;
};

/// The type of a result column from its type OID and modifier.
PgType DescribeType(Oid oid, int modifier);

/// Reads a value of the server's text output into `into` as the engine's
/// other driver does: numbers stay numbers (floats for float and BCD fields,
/// whole for integer fields), dates become date-times, byte strings bytes,
/// text stays text unless the field asks for a date-time or bytes.
void ReadValue(std::string_view text, ValueClass value_class, FieldType type, Value& into);

/// Decodes the hex output of a byte string ("\x0a1b..."); nullopt when it is not one.
bool DecodeByteaHex(std::string_view text, Bytes& out);

}  // namespace dbe::postgres
