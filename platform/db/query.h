// The query: a statement held as lines, run on a named database, with
// parameters parsed from the text and a lazily fetched result.
#pragma once

#include <memory>
#include <string>

#include "platform/db/data_set.h"
#include "platform/db/module_scope.h"
#include "platform/db/params.h"
#include "platform/db/string_list.h"
#include "platform/db/translator.h"

namespace dbe {

class Statement;
class Session;

class Query : public DataSet {
 public:
  /// A query in `session`'s databases (the default session when null); a
  /// database name means one of `module`'s (the caller's own by default)
  /// before one of another module.
  explicit Query(Session* session = nullptr, ModuleId module = DBE_THIS_MODULE);
  ~Query() override;

  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(const std::string& name);

  /// The statement. Changing it closes the query and re-parses its parameters.
  StringList& SQL() { return sql_; }
  const StringList& SQL() const { return sql_; }

  Params& GetParams() { return params_; }
  Param& ParamByName(std::string_view name) { return params_.ParamByName(name); }
  int ParamCount() const { return params_.Count(); }

  /// Runs a statement that returns no rows (DML, a block, SET ROLE ...).
  void ExecSQL();
  /// Rows changed by the last ExecSQL.
  long long RowsAffected() const { return rows_affected_; }

 protected:
  void DoOpen(std::vector<FieldDef>& defs) override;
  bool DoFetch(std::vector<Value>& row) override;
  void DoClose() override;

 private:
  struct Prepared;
  void SqlChanged();
  Database& FindDatabase();
  /// Translates (or takes as is) and prepares the statements of the text.
  Prepared& Prepare();
  /// The statement at `index` of the translation, prepared on first use.
  Statement& StatementAt(size_t index);
  void BindAll(Statement& statement, const Translation& translation);
  [[noreturn]] void Fail(const std::exception& error, const Translation* translation);
  std::string Excerpt(const Translation* translation) const;

  Session* session_;
  ModuleId module_;
  std::string database_name_;
  StringList sql_;
  Params params_;
  std::unique_ptr<Prepared> prepared_;
  Statement* cursor_ = nullptr;  // the statement whose rows are being fetched
  long long rows_affected_ = 0;
};

}  // namespace dbe
