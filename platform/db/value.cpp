// Conversions of the engine's variant.
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace dbe {

const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Unknown: return "Unknown";
    case FieldType::String: return "String";
    case FieldType::Integer: return "Integer";
    case FieldType::Float: return "Float";
    case FieldType::Bcd: return "BCD";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Blob: return "Blob";
    case FieldType::Memo: return "Memo";
  }
  return "Unknown";
}

namespace {

std::string FloatText(double v) {
  // Shortest text that reads back as the same double.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

[[noreturn]] void CannotConvert(const Value& v, const char* to) {
  throw std::invalid_argument(Describe(v) + " is not a valid " + to);
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::string Value::AsString() const {
  switch (GetKind()) {
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(*IfInteger());
    case Kind::Float: return FloatText(*IfFloat());
    case Kind::Text: return *IfText();
    case Kind::DateTime: return IfDateTime()->ToIso();
    case Kind::Blob: return std::string(IfBytes()->begin(), IfBytes()->end());
  }
  return {};
}

double Value::AsFloat() const {
  switch (GetKind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return static_cast<double>(*IfInteger());
    case Kind::Float: return *IfFloat();
    case Kind::DateTime: return IfDateTime()->Days();
    case Kind::Text: {
      const std::string t = Trim(*IfText());
      double out = 0;
      auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
      if (t.empty() || ec != std::errc() || end != t.data() + t.size()) CannotConvert(*this, "floating point value");
      return out;
    }
    case Kind::Blob: CannotConvert(*this, "floating point value");
  }
  return 0;
}

std::int64_t Value::AsInteger() const {
  switch (GetKind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return *IfInteger();
    case Kind::Float: {
      const double f = *IfFloat();
      if (!std::isfinite(f) || std::fabs(f) > 9.2e18) CannotConvert(*this, "integer value");
      return std::llround(f);
    }
    case Kind::Text: {
      const std::string t = Trim(*IfText());
      std::int64_t out = 0;
      auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
      if (t.empty() || ec != std::errc() || end != t.data() + t.size()) CannotConvert(*this, "integer value");
      return out;
    }
    case Kind::DateTime: return static_cast<std::int64_t>(IfDateTime()->Days());
    case Kind::Blob: CannotConvert(*this, "integer value");
  }
  return 0;
}

DateTime Value::AsDateTime() const {
  switch (GetKind()) {
    case Kind::Null: return DateTime(0);
    case Kind::Integer: return DateTime(static_cast<double>(*IfInteger()));
    case Kind::Float: return DateTime(*IfFloat());
    case Kind::DateTime: return *IfDateTime();
    case Kind::Text: {
      if (auto dt = DateTime::FromIso(Trim(*IfText()))) return *dt;
      CannotConvert(*this, "date and time");
    }
    case Kind::Blob: CannotConvert(*this, "date and time");
  }
  return DateTime(0);
}

Bytes Value::AsBytes() const {
  if (const Bytes* b = IfBytes()) return *b;
  if (IsNull()) return {};
  const std::string s = AsString();
  return Bytes(s.begin(), s.end());
}

std::string Describe(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null: return "NULL";
    case Value::Kind::Text: return "'" + *value.IfText() + "'";
    case Value::Kind::Blob: return "<" + std::to_string(value.IfBytes()->size()) + " bytes>";
    default: return value.AsString();
  }
}

void ConvertToFieldType(Value& value, FieldType type) {
  switch (type) {
    case FieldType::Float:
    case FieldType::Bcd:
      if (const std::int64_t* i = value.IfInteger()) value.SetFloat(static_cast<double>(*i));
      return;
    case FieldType::Integer:
      if (const double* d = value.IfFloat(); d && *d == static_cast<double>(static_cast<std::int64_t>(*d))) {
        value.SetInteger(static_cast<std::int64_t>(*d));
      }
      return;
    case FieldType::DateTime:
      if (const std::string* t = value.IfText()) {
        if (auto dt = DateTime::FromIso(*t)) value.SetDateTime(*dt);
      }
      return;
    case FieldType::Blob:
      if (value.IfText()) value = Value(value.AsBytes());
      return;
    default: return;
  }
}

}  // namespace dbe
