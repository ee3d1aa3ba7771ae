// What the front end knows of the target's tables: their columns and types,
// and the rule that names an Oracle table in the target.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/ast_query.h"

namespace dbe {
class Connection;
class Statement;
}  // namespace dbe

namespace orasql {

/// SCHEMA.TABLE is stored as the table SCHEMA__TABLE (upper case); a name
/// without schema stays as it is, in upper case.
std::string TargetTableName(const TableRef& table);

struct TableSchema {
  std::string target_name;
  std::vector<ColumnDef> columns;  ///< Oracle names (upper case) and types from the declared types
  /// The primary key and the unique keys without a condition, each as its
  /// columns' Oracle names: a row is the only one with its values there.
  std::vector<std::vector<std::string>> unique_keys;
};

/// Looks tables up in the target.
class SchemaSource {
 public:
  virtual ~SchemaSource() = default;
  /// The table or view SCHEMA.TABLE by its Oracle names (`schema` empty when
  /// the statement names none), or nullopt when there is none.
  virtual std::optional<TableSchema> FindTable(const std::string& schema, const std::string& table) = 0;
  /// Drops what was read (the schema changed).
  virtual void Forget() {}
};

/// Reads SQLite's table_info through the connection, remembering what it read
/// until told to forget (the translator does so on DDL).
class SqliteSchema : public SchemaSource {
 public:
  explicit SqliteSchema(dbe::Connection& connection);
  ~SqliteSchema() override;
  std::optional<TableSchema> FindTable(const std::string& schema, const std::string& table) override;
  void Forget() override { tables_.clear(); }

 private:
  dbe::Connection& connection_;
  std::map<std::string, std::optional<TableSchema>> tables_;
};

/// Reads PostgreSQL's catalogue (pg_attribute) through the connection, for
/// the tables and views of the schemas the Oracle names map to; cached like
/// the SQLite one.
class PostgresSchema : public SchemaSource {
 public:
  explicit PostgresSchema(dbe::Connection& connection);
  ~PostgresSchema() override;
  std::optional<TableSchema> FindTable(const std::string& schema, const std::string& table) override;
  void Forget() override { tables_.clear(); }

 private:
  dbe::Connection& connection_;
  std::map<std::string, std::optional<TableSchema>> tables_;
};

/// The type family of a column type as PostgreSQL's format_type writes it
/// ("numeric(12,2)", "character varying(40)", "timestamp(0) without time zone").
SqlType FromPostgresType(const std::string& type);

}  // namespace orasql
