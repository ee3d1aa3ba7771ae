// Field values of the current row, their conversions and display text.
#include "platform/db/field.h"

#include "platform/db/data_set.h"
#include "platform/db/database_error.h"
#include "platform/db/format_settings.h"

namespace dbe {

// The display width starts as the declared size, so a text column of 30 shows 30 characters wide
// until SetDisplayWidth changes it.
Field::Field(DataSet& dataset, int index, std::string name, FieldType type, int size)
    : dataset_(dataset), index_(index), name_(std::move(name)), type_(type), size_(size), display_width_(size) {}

const Value& Field::AsVariant() const { return dataset_.CurrentValue(index_); }

bool Field::IsNull() const { return AsVariant().IsNull(); }

namespace {
[[noreturn]] void Rethrow(const Field& f, const std::exception& e) {
  // Any conversion failure becomes a DatabaseError with kErrConversion, the original message and
  // the field name.
  throw DatabaseError(kErrConversion, e.what() + std::string(" (field '") + f.FieldName() + "')");
}
}  // namespace

std::string Field::AsString() const {
  const Value& v = AsVariant();
  switch (v.GetKind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Float: return FloatToStr(*v.IfFloat());
    case Value::Kind::Integer:
      // An integer in a DateTime field is read as a date, so the text shows a date rather than the
      // number.
      return type_ == FieldType::DateTime ? DateTimeToStr(v.AsDateTime()) : v.AsString();
    case Value::Kind::DateTime: return DateTimeToStr(*v.IfDateTime());
    default: return v.AsString();
  }
}

double Field::AsFloat() const {
  const Value& v = AsVariant();
  // Text is parsed here, not by Value, so the module's decimal separator applies; unparsable text
  // throws at once instead of trying Value's conversion.
  if (const std::string* t = v.IfText()) {
    // Text fields convert with the module's decimal separator, as the suite's fields do.
    if (auto d = TryStrToFloat(*t)) return *d;
    throw DatabaseError(kErrConversion, "'" + *t + "' is not a valid floating point value (field '" + name_ + "')");
  }
  try {
    return v.AsFloat();
  } catch (const std::exception& e) {
    Rethrow(*this, e);
  }
}

std::int64_t Field::AsInteger() const {
  try {
    return AsVariant().AsInteger();
  } catch (const std::exception& e) {
    Rethrow(*this, e);
  }
}

DateTime Field::AsDateTime() const {
  const Value& v = AsVariant();
  if (const std::string* t = v.IfText()) {
    // Text that does not parse as a date falls through to Value's conversion, and its failure is
    // rethrown with the field name.
    if (auto d = TryStrToDateTime(*t)) return *d;
  }
  try {
    return v.AsDateTime();
  } catch (const std::exception& e) {
    Rethrow(*this, e);
  }
}

Bytes Field::AsBytes() const { return AsVariant().AsBytes(); }

std::string Field::DisplayText() const {
  const Value& v = AsVariant();
  if (v.IsNull()) return {};
  if (display_format_.empty()) return AsString();
  // A format applies only to number field types holding a number and to DateTime fields holding a
  // date: "0.00" on a Float field holding 2.5 gives 2.50, while on a text field it is ignored and
  // AsString is returned.
  switch (type_) {
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::Bcd:
      if (v.IsNumber()) return FormatFloat(display_format_, v.AsFloat());
      break;
    case FieldType::DateTime:
      if (const DateTime* d = v.IfDateTime()) return FormatDateTime(display_format_, *d);
      break;
    default: break;
  }
  return AsString();
}

void Field::SetValue(const Value& value) { dataset_.SetCurrentValue(index_, value); }

}  // namespace dbe
