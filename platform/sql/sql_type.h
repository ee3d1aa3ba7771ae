// The data types the analysis gives every expression and result column, as
// Oracle's families of types: text, number, date-time and large objects.
#pragma once

#include "platform/db/value.h"

namespace orasql {

enum class SqlType { Unknown, Text, Number, Date, Blob, Clob, Boolean };

const char* SqlTypeName(SqlType type);
/// The engine's field type for a result column of that type.
dbe::FieldType ToFieldType(SqlType type);
/// The type family of a declared column type ("VARCHAR2(40)", "NUMBER(12,2)", "DATE").
SqlType FromDeclaredType(const std::string& declared);

}  // namespace orasql
