// Parameters of a query and the parser that finds them in a statement.
#include "platform/db/params.h"

#include <cctype>

#include "platform/db/database_error.h"
#include "platform/db/parameter_list.h"

namespace dbe {

void Param::Clear(FieldType type) {
  if (type != FieldType::Unknown) type_ = type;
  value_ = Value();
  bound_ = true;
}

void Param::SetValue(const Value& v) {
  switch (v.GetKind()) {
    case Value::Kind::Null: Clear(); return;
    case Value::Kind::Integer: Set(FieldType::Integer, v); return;
    case Value::Kind::Float: Set(FieldType::Float, v); return;
    case Value::Kind::Text: Set(FieldType::String, v); return;
    case Value::Kind::DateTime: Set(FieldType::DateTime, v); return;
    case Value::Kind::Blob: Set(FieldType::Blob, v); return;
  }
}

Param* Params::FindParam(std::string_view name) {
  for (auto& p : items_) {
    if (SameName(p->Name(), name)) return p.get();
  }
  return nullptr;
}

const Param* Params::FindParam(std::string_view name) const {
  return const_cast<Params*>(this)->FindParam(name);
}

Param& Params::ParamByName(std::string_view name) {
  if (Param* p = FindParam(name)) return *p;
  throw DatabaseError(kErrUnknownParameter, "Parameter '" + std::string(name) + "' not found");
}

void Params::Reset(const std::vector<std::string>& names) {
  std::vector<std::unique_ptr<Param>> next;
  for (const auto& name : names) {
    std::unique_ptr<Param> kept;
    for (auto& old : items_) {
      if (old && SameName(old->Name(), name)) kept = std::move(old);
    }
    next.push_back(kept ? std::move(kept) : std::make_unique<Param>(name));
  }
  items_ = std::move(next);
}

namespace {
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
         static_cast<unsigned char>(c) >= 0x80;
}
}  // namespace

std::vector<std::string> ParseParameterNames(std::string_view sql) {
  std::vector<std::string> names;
  const size_t n = sql.size();
  size_t i = 0;
  while (i < n) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {  // literal or quoted identifier; doubled quotes stay inside
      ++i;
      while (i < n) {
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == ':') {
      // ":=" is PL/SQL assignment; "::" is no parameter either.
      if (i + 1 < n && (sql[i + 1] == '=' || sql[i + 1] == ':')) {
        i += 2;
        continue;
      }
      size_t j = i + 1;
      while (j < n && IsNameChar(sql[j])) ++j;
      if (j > i + 1) {
        std::string name(sql.substr(i + 1, j - i - 1));
        bool seen = false;
        for (const auto& existing : names) seen = seen || SameName(existing, name);
        if (!seen) names.push_back(std::move(name));
      }
      i = j;
    } else {
      ++i;
    }
  }
  return names;
}

}  // namespace dbe
