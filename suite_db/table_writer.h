// Runs Oracle-dialect text on a connection through its front end, and
// inserts many rows into one table with one prepared statement.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/translator.h"

namespace suitedb {

/// A connection and the Oracle front end in front of it.
struct Target {
  dbe::Connection& connection;
  dbe::StatementTranslator* translator = nullptr;  ///< required for Oracle text
};

using NamedValues = std::vector<std::pair<std::string, dbe::Value>>;

/// Translates `oracle_text` and runs what it becomes; parameters are bound
/// by name (without case). A block runs atomically. Returns the rows changed.
long long RunOracle(Target& target, std::string_view oracle_text, const NamedValues& binds = {});

/// Inserts rows into one table: the INSERT is written in the Oracle dialect,
/// translated once, prepared once and run for every row.
class TableWriter {
 public:
  TableWriter(Target& target, const std::string& oracle_table, std::vector<std::string> columns);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  const std::vector<std::string>& Columns() const { return columns_; }
  /// One row, values in the order of the columns.
  void Insert(const std::vector<dbe::Value>& values);
  long long RowsWritten() const { return rows_; }

 private:
  std::string table_;
  std::vector<std::string> columns_;
  std::unique_ptr<dbe::Statement> statement_;
  std::vector<int> column_of_parameter_;  // 1-based parameter -> column index
  long long rows_ = 0;
};

}  // namespace suitedb
