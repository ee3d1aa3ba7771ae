// How orbex-sql writes values: tab-separated, NULL empty, numbers with a dot
// and no thousands separators, date-times as YYYY-MM-DD HH:MM:SS, and tabs,
// line breaks and backslashes inside texts escaped.
#pragma once

#include <string>

#include "platform/db/value.h"

namespace orbexsql {

/// One field as printed.
std::string FormatValue(const dbe::Value& value);
/// A number as printed: at most 15 significant digits, never an exponent.
std::string FormatNumber(double value);

}  // namespace orbexsql
