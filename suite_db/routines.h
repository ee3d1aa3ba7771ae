// The suite's packages and functions as the stand-in implements them:
// scalar functions registered on each connection, with the session state of
// that connection. Procedures are functions that return NULL.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/value.h"
#include "suite_db/session_state.h"

namespace suitedb {

/// What a routine's body gets: its connection and that connection's state.
struct RoutineContext {
  dbe::Connection& connection;
  SessionState& state;
};

using RoutineBody = std::function<dbe::Value(RoutineContext& context, const std::vector<dbe::Value>& args)>;

struct Routine {
  /// The Oracle name ("ORBEX.PKG_ORBEX.GET_EMPRESA"); empty for the front
  /// end's hooks, which have only a target name.
  std::string oracle_name;
  /// The name registered with the database ("ORBEX__PKG_ORBEX__GET_EMPRESA").
  std::string target_name;
  int arg_count = 0;
  bool procedure = false;
  dbe::FieldType result = dbe::FieldType::Unknown;
  RoutineBody body;
  /// The same arguments give the same result within one statement (a lookup
  /// that only reads): the database may then compute it once where a
  /// statement repeats it (a grouped expression and its select column).
  bool deterministic = false;
};

/// Oracle's dotted name in the form registered with SQLite, by the front
/// end's rule: upper case, each dot as two underscores.
std::string TargetName(std::string_view oracle_name);

/// Every routine of the suite database (packages and the front end's hooks).
const std::vector<Routine>& SuiteRoutines();

/// Attaches the session state and registers every routine on `connection`.
void RegisterRoutines(dbe::Connection& connection);

// The groups of routines, one file each.
void AddSessionRoutines(std::vector<Routine>& out);     // NLS, PKG_ORBEX, role, SYSDATE, USER
void AddErrorRoutines(std::vector<Routine>& out);       // PKG_ERRO
void AddAccountingRoutines(std::vector<Routine>& out);  // PKG_INCONSISTENCIA_CONTABIL, the posting
void AddFinanceRoutines(std::vector<Routine>& out);     // VALOR_INDICE

/// Binds `binds` to the parameters in order, runs `statement` and returns
/// the first row's values (nullopt when there is none). Leaves it reset.
std::optional<std::vector<dbe::Value>> FirstRow(dbe::Statement& statement,
                                                const std::vector<dbe::Value>& binds);
/// Binds and runs a statement that returns no rows; the rows it changed.
long long Execute(dbe::Statement& statement, const std::vector<dbe::Value>& binds);

/// Raises an application error as Oracle words it: "ORA-nnnnn: text".
[[noreturn]] void RaiseOracleError(int code, const std::string& text);

}  // namespace suitedb
