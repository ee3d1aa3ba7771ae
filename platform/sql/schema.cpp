// The schema sources: SQLite's PRAGMA table_info and index_list, and
// PostgreSQL's pg_attribute and pg_index, per table, cached.
#include "platform/sql/schema.h"

#include <map>

#include "platform/db/driver.h"
#include "platform/sql/emitter.h"

namespace orasql {
namespace {
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Names our DDL made are upper case, or mixed case when they were quoted; an
// all-lower-case name (of a table made elsewhere, or PostgreSQL's folding)
// reads as Oracle's upper case.
std::string OracleColumnName(const std::string& name) {
  bool has_upper = false;
  for (char c : name) has_upper = has_upper || (c >= 'A' && c <= 'Z');
  return has_upper ? name : Upper(name);
}

// The unique indexes without a WHERE, each as its columns (an index on an
// expression decides nothing).
std::vector<std::vector<std::string>> SqliteUniqueIndexes(dbe::Connection& connection, const std::string& quoted_table) {
  std::vector<std::string> indexes;
  auto list = connection.Prepare("PRAGMA index_list(" + quoted_table + ")");
  while (list->Step())
    if (list->ColumnValue(2).AsInteger() != 0 && list->ColumnValue(4).AsInteger() == 0)
      indexes.push_back(list->ColumnValue(1).AsString());
  std::vector<std::vector<std::string>> keys;
  for (const std::string& index : indexes) {
    std::vector<std::string> columns;
    auto index_info = connection.Prepare("PRAGMA index_info(" + QuotedIdent(index) + ")");
    bool expression = false;
    while (index_info->Step()) {
      if (index_info->ColumnValue(2).IsNull()) expression = true;
      else columns.push_back(OracleColumnName(index_info->ColumnValue(2).AsString()));
    }
    if (!expression && !columns.empty()) keys.push_back(std::move(columns));
  }
  return keys;
}

}  // namespace

std::string TargetTableName(const TableRef& table) {
  if (table.schema) return table.schema->Name() + "__" + table.name.Name();
  return table.name.Name();
}

SqliteSchema::SqliteSchema(dbe::Connection& connection) : connection_(connection) {}
SqliteSchema::~SqliteSchema() = default;

std::optional<TableSchema> SqliteSchema::FindTable(const std::string& schema_name, const std::string& table) {
  const std::string target_name = schema_name.empty() ? table : schema_name + "__" + table;
  std::string key = Upper(target_name);
  if (auto it = tables_.find(key); it != tables_.end()) return it->second;
  // The name is a plain identifier of ours, never user text: it is quoted all the same.
  const std::string quoted = QuotedIdent(target_name);
  auto info = connection_.Prepare("PRAGMA table_info(" + quoted + ")");
  TableSchema schema;
  schema.target_name = target_name;
  std::map<long long, std::string> primary_key;  // by the column's place in the key (an INTEGER PRIMARY KEY has no index)
  while (info->Step()) {
    ColumnDef column;
    column.name = OracleColumnName(info->ColumnValue(1).AsString());
    column.type = FromDeclaredType(info->ColumnValue(2).AsString());
    // Oracle's keys are never NULL; our DDL declares them NOT NULL as well.
    const long long key_place = info->ColumnValue(5).AsInteger();
    column.not_null = info->ColumnValue(3).AsInteger() != 0 || key_place != 0;
    if (key_place > 0) primary_key[key_place] = column.name;
    schema.columns.push_back(std::move(column));
  }
  std::optional<TableSchema> result;
  if (!schema.columns.empty()) {
    if (!primary_key.empty()) {
      schema.unique_keys.emplace_back();
      for (const auto& entry : primary_key) schema.unique_keys.back().push_back(entry.second);
    }
    for (auto& index : SqliteUniqueIndexes(connection_, quoted)) schema.unique_keys.push_back(std::move(index));
    result = std::move(schema);
  }
  tables_[key] = result;
  return result;
}

PostgresSchema::PostgresSchema(dbe::Connection& connection) : connection_(connection) {}
PostgresSchema::~PostgresSchema() = default;

std::optional<TableSchema> PostgresSchema::FindTable(const std::string& schema_name, const std::string& table) {
  const std::string target_name =
      schema_name.empty() ? PostgresIdent(table) : PostgresIdent(schema_name) + "." + PostgresIdent(table);
  if (auto it = tables_.find(target_name); it != tables_.end()) return it->second;
  // to_regclass reads the name as a statement would (search path, quoting)
  // and gives NULL, not an error, for a table that does not exist.
  auto info = connection_.Prepare(
      "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull FROM pg_catalog.pg_attribute a "
      "WHERE a.attrelid = to_regclass(CAST(:relation AS text)) AND a.attnum > 0 AND NOT a.attisdropped "
      "ORDER BY a.attnum");
  info->Bind(1, dbe::Value(target_name));
  TableSchema schema;
  schema.target_name = target_name;
  while (info->Step()) {
    ColumnDef column;
    column.name = OracleColumnName(info->ColumnValue(0).AsString());
    column.type = FromPostgresType(info->ColumnValue(1).AsString());
    const dbe::Value not_null = info->ColumnValue(2);
    column.not_null = not_null.IsNumber() ? not_null.AsInteger() != 0 : not_null.AsString() == "t";
    schema.columns.push_back(std::move(column));
  }
  std::optional<TableSchema> result;
  if (!schema.columns.empty()) {
    // Unique indexes on plain columns and without a WHERE, the primary key's among them.
    auto keys = connection_.Prepare(
        "SELECT CAST(i.indexrelid AS bigint), a.attname FROM pg_catalog.pg_index i "
        "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
        "WHERE i.indrelid = to_regclass(CAST(:relation AS text)) AND i.indisunique AND i.indpred IS NULL "
        "AND i.indexprs IS NULL ORDER BY i.indisprimary DESC, 1, k.n");
    keys->Bind(1, dbe::Value(target_name));
    long long index = -1;
    while (keys->Step()) {
      if (long long id = keys->ColumnValue(0).AsInteger(); id != index) {
        schema.unique_keys.emplace_back();
        index = id;
      }
      schema.unique_keys.back().push_back(OracleColumnName(keys->ColumnValue(1).AsString()));
    }
    result = std::move(schema);
  }
  tables_[target_name] = result;
  return result;
}

SqlType FromPostgresType(const std::string& type) {
  const std::string base = type.substr(0, type.find('('));
  if (base == "numeric" || base == "integer" || base == "bigint" || base == "smallint" || base == "double precision" ||
      base == "real")
    return SqlType::Number;
  if (base.rfind("timestamp", 0) == 0 || base == "date") return SqlType::Date;
  if (base == "character varying" || base == "character" || base == "text" || base == "\"char\"" || base == "name")
    return SqlType::Text;
  if (base == "bytea") return SqlType::Blob;
  return SqlType::Unknown;
}

}  // namespace orasql
