// Parameters of a query: parsed from the statement's text, shared by every
// occurrence of a name, bound with a type.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace dbe {

/// One named parameter with its bound type and value.
class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  FieldType DataType() const { return type_; }
  const Value& GetValue() const { return value_; }
  bool Bound() const { return bound_; }
  bool IsNull() const { return value_.IsNull(); }

  void SetAsString(std::string v) { Set(FieldType::String, Value(std::move(v))); }
  void SetAsFloat(double v) { Set(FieldType::Float, Value(v)); }
  void SetAsInteger(std::int64_t v) { Set(FieldType::Integer, Value(v)); }
  void SetAsDateTime(DateTime v) { Set(FieldType::DateTime, Value(v)); }
  void SetAsBlob(Bytes v) { Set(FieldType::Blob, Value(std::move(v))); }
  /// Binds NULL, keeping (or setting) the data type.
  void Clear(FieldType type = FieldType::Unknown);
  /// Binds a value with the type its kind suggests.
  void SetValue(const Value& v);

 private:
  void Set(FieldType type, Value v) {
    type_ = type;
    value_ = std::move(v);
    bound_ = true;
  }
  std::string name_;
  FieldType type_ = FieldType::Unknown;
  Value value_;
  bool bound_ = false;
};

/// The parameters of one statement, in order of first appearance.
class Params {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  Param& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
  const Param& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
  /// Throws DatabaseError naming the parameter when there is none.
  Param& ParamByName(std::string_view name);
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;

  /// Rebuilds the list from `names`, keeping the values of names that stay.
  void Reset(const std::vector<std::string>& names);

 private:
  std::vector<std::unique_ptr<Param>> items_;
};

/// The parameter names of a statement, in order of first appearance, each
/// once (without case): ":name" and ":1"; nothing inside string literals,
/// quoted identifiers or comments counts, nor PL/SQL's ":=".
std::vector<std::string> ParseParameterNames(std::string_view sql);

}  // namespace dbe
