// The text a data component prints for a value: display formats through the
// module's format settings, dates without a format as the short date (plus
// the time when not midnight), nulls as nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace rpt {

/// True when `picture` is a number picture (it has a '0' or '#' digit
/// outside quotes); otherwise it is taken as a date picture.
bool IsNumberPicture(std::string_view picture);

/// The printed text of `value` under `display_format` (may be empty). A
/// format that does not fit the value (a number picture on a text, a date
/// picture on a number) leaves the value printed plainly.
std::string FormatValue(const dbe::Value& value, std::string_view display_format);

/// Whether the printed text of `value` is a number that must never be cut:
/// a number or a date, or a text of digits with the marks numbers carry
/// (a document number "12.345-6", a date "31/12/2025"). Names and remarks
/// are cut at their box as before.
bool PrintsWhole(const dbe::Value& value, std::string_view shown);

}  // namespace rpt
