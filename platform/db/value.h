// The engine's one variant type: what a field, a parameter or a registered
// function's argument holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/date_time.h"

namespace dbe {

using Bytes = std::vector<std::uint8_t>;

/// Data type of a field or parameter, as the engine reports it.
enum class FieldType { Unknown, String, Integer, Float, Bcd, DateTime, Blob, Memo };

const char* FieldTypeName(FieldType type);

/// Null, integer, float, text, date-time or bytes.
class Value {
 public:
  enum class Kind { Null, Integer, Float, Text, DateTime, Blob };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : data_(static_cast<std::int64_t>(v)) {}
  Value(std::int64_t v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(DateTime v) : data_(v) {}
  Value(Bytes v) : data_(std::move(v)) {}

  Kind GetKind() const { return static_cast<Kind>(data_.index()); }
  bool IsNull() const { return data_.index() == 0; }
  bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Float; }

  /// Conversions as the suite's variants make them; each throws
  /// std::invalid_argument naming the value when it cannot convert.
  std::string AsString() const;     ///< null gives ""; numbers in plain C notation
  double AsFloat() const;           ///< null gives 0; text must be a number ('.' decimal point)
  std::int64_t AsInteger() const;   ///< null gives 0; floats round half away from zero
  dbe::DateTime AsDateTime() const; ///< null gives 0; text must be ISO
  Bytes AsBytes() const;            ///< text gives its bytes

  const std::int64_t* IfInteger() const { return std::get_if<std::int64_t>(&data_); }
  const double* IfFloat() const { return std::get_if<double>(&data_); }
  const std::string* IfText() const { return std::get_if<std::string>(&data_); }
  const dbe::DateTime* IfDateTime() const { return std::get_if<dbe::DateTime>(&data_); }
  const Bytes* IfBytes() const { return std::get_if<Bytes>(&data_); }

  /// In-place setters for the fetch loop: a text keeps the storage of the
  /// text it replaces, so re-reading a row into a reused value allocates nothing.
  void SetNull() { data_.emplace<std::monostate>(); }
  void SetInteger(std::int64_t v) { data_ = v; }
  void SetFloat(double v) { data_ = v; }
  void SetDateTime(dbe::DateTime v) { data_ = v; }
  void SetText(std::string_view v) {
    if (auto* text = std::get_if<std::string>(&data_)) {
      text->assign(v.data(), v.size());
    } else {
      data_.emplace<std::string>(v);
    }
  }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string, dbe::DateTime, Bytes> data_;
};

/// Brings a value read as stored to a field's type (whole numbers to floats
/// for a float field, a whole float to an integer for an integer field, ISO
/// text to a date-time, text to bytes); anything else is left as it is.
void ConvertToFieldType(Value& value, FieldType type);

/// A short description for messages and test output: NULL, 12, 1.5, 'text', date, <n bytes>.
std::string Describe(const Value& value);

}  // namespace dbe
