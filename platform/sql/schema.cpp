// The SQLite schema source: PRAGMA table_info per table, cached.
#include "platform/sql/schema.h"

#include "platform/db/driver.h"

namespace orasql {
namespace {
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
}  // namespace

std::string TargetTableName(const TableRef& table) {
  if (table.schema) return table.schema->Name() + "__" + table.name.Name();
  return table.name.Name();
}

SqliteSchema::SqliteSchema(dbe::Connection& connection) : connection_(connection) {}
SqliteSchema::~SqliteSchema() = default;

std::optional<TableSchema> SqliteSchema::FindTable(const std::string& target_name) {
  std::string key = Upper(target_name);
  if (auto it = tables_.find(key); it != tables_.end()) return it->second;
  // The name is a plain identifier of ours, never user text: it is quoted all the same.
  std::string quoted = "\"";
  for (char c : target_name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  quoted += '"';
  auto info = connection_.Prepare("PRAGMA table_info(" + quoted + ")");
  TableSchema schema;
  schema.target_name = target_name;
  while (info->Step()) {
    ColumnDef column;
    // Names our DDL made are upper case, or mixed case when they were quoted;
    // an all-lower-case name of a table made elsewhere reads as Oracle's upper case.
    std::string name = info->ColumnValue(1).AsString();
    bool has_upper = false;
    for (char c : name) has_upper = has_upper || (c >= 'A' && c <= 'Z');
    column.name = has_upper ? name : Upper(name);
    column.type = FromDeclaredType(info->ColumnValue(2).AsString());
    // Oracle's keys are never NULL; our DDL declares them NOT NULL as well.
    column.not_null = info->ColumnValue(3).AsInteger() != 0 || info->ColumnValue(5).AsInteger() != 0;
    schema.columns.push_back(std::move(column));
  }
  std::optional<TableSchema> result;
  if (!schema.columns.empty()) result = std::move(schema);
  tables_[key] = result;
  return result;
}

}  // namespace orasql
