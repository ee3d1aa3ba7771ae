// The routine table and its registration on a connection.
#include "suite_db/routines.h"

#include <cstdio>

#include "platform/db/database_error.h"
#include "platform/sql/catalogue.h"

namespace suitedb {

std::string TargetName(std::string_view oracle_name) {
  // One naming rule for the whole process: the front end's, which emits these names.
  return orasql::Catalogue::TargetName(oracle_name);
}

const std::vector<Routine>& SuiteRoutines() {
  static const std::vector<Routine> routines = [] {
    std::vector<Routine> r;
    AddSessionRoutines(r);
    AddErrorRoutines(r);
    AddAccountingRoutines(r);
    AddFinanceRoutines(r);
    for (auto& routine : r) {
      if (routine.target_name.empty()) routine.target_name = TargetName(routine.oracle_name);
    }
    return r;
  }();
  return routines;
}

void RegisterRoutines(dbe::Connection& connection) {
  SessionState& state = SessionState::Of(connection);
  for (const Routine& routine : SuiteRoutines()) {
    // The connection outlives its functions (SQLite drops them when it closes).
    connection.RegisterFunction(
        routine.target_name, routine.arg_count,
        [&connection, &state, body = routine.body](const std::vector<dbe::Value>& args) {
          RoutineContext context{connection, state};
          return body(context, args);
        },
        routine.deterministic);
  }
}

std::optional<std::vector<dbe::Value>> FirstRow(dbe::Statement& statement,
                                                const std::vector<dbe::Value>& binds) {
  statement.Reset();
  for (size_t i = 0; i < binds.size(); ++i) statement.Bind(static_cast<int>(i) + 1, binds[i]);
  std::optional<std::vector<dbe::Value>> row;
  if (statement.Step()) {
    row.emplace();
    for (int c = 0; c < statement.ColumnCount(); ++c) row->push_back(statement.ColumnValue(c));
  }
  statement.Reset();
  return row;
}

long long Execute(dbe::Statement& statement, const std::vector<dbe::Value>& binds) {
  statement.Reset();
  for (size_t i = 0; i < binds.size(); ++i) statement.Bind(static_cast<int>(i) + 1, binds[i]);
  while (statement.Step()) {
  }
  const long long changed = statement.ChangedRows();
  statement.Reset();
  return changed;
}

void RaiseOracleError(int code, const std::string& text) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  throw dbe::DatabaseError(dbe::kErrStatement, prefix + text);
}

}  // namespace suitedb
