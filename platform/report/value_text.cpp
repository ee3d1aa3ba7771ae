// Display text of field values, through the database engine's formatting.
#include "platform/report/value_text.h"

#include "platform/db/format_settings.h"

namespace rpt {

bool IsNumberPicture(std::string_view picture) {
  char quote = 0;
  for (char c : picture) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '0' || c == '#') {
      return true;
    }
  }
  return false;
}

namespace {

std::string Plain(const dbe::Value& value) {
  if (const double* f = value.IfFloat()) return dbe::FloatToStr(*f);
  if (const dbe::DateTime* d = value.IfDateTime()) return dbe::DateTimeToStr(*d);
  // Integers, texts and bytes as the database gives them.
  return value.AsString();
}

}  // namespace

std::string FormatValue(const dbe::Value& value, std::string_view display_format) {
  if (value.IsNull()) return {};
  if (display_format.empty()) return Plain(value);
  try {
    const bool number_picture = IsNumberPicture(display_format);
    if (value.IsNumber() && number_picture) return dbe::FormatFloat(display_format, value.AsFloat());
    if (const dbe::DateTime* d = value.IfDateTime(); d && !number_picture)
      return dbe::FormatDateTime(display_format, *d);
  } catch (const std::exception&) {
    // A picture the formatter refuses prints the value plainly, as one that
    // does not fit the value does: the report still prints.
  }
  return Plain(value);
}

bool PrintsWhole(const dbe::Value& value, std::string_view shown) {
  if (value.IsNull() || shown.empty()) return false;
  if (value.IsNumber() || value.IfDateTime()) return true;
  bool digit = false;
  for (char c : shown) {
    if (c >= '0' && c <= '9') digit = true;
    else if (std::string_view(" .,-+/:()").find(c) == std::string_view::npos) return false;
  }
  return digit;
}

}  // namespace rpt
