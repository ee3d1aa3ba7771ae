// Session routines: ORBEX.SET_NLS_PARAMETERS, ORBEX.PKG_ORBEX (current
// company) and the front end's hooks for SET ROLE, SYSDATE and USER.
#include <cctype>
#include <cmath>

#include "platform/db/database_error.h"
#include "platform/sql/runtime.h"
#include "suite_db/password_hash.h"
#include "suite_db/routines.h"

namespace suitedb {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

/// A company code from a bound value: a number, or text that is one.
std::int64_t CompanyCode(const dbe::Value& v) {
  if (v.IsNull()) RaiseOracleError(20001, "Empresa não informada");
  double code = 0;
  try {
    code = v.AsFloat();
  } catch (const std::exception&) {
    RaiseOracleError(6502,
                     "erro numérico ou de valor: código de empresa '" + v.AsString() + "' não é um número");
  }
  if (code != std::trunc(code)) {
    RaiseOracleError(20001, "Empresa " + v.AsString() + " não cadastrada");
  }
  return static_cast<std::int64_t>(code);
}

dbe::Value SetNlsParameters(RoutineContext& c, const std::vector<dbe::Value>&) {
  // The suite's session speaks Brazilian Portuguese: month and day names in
  // Portuguese, ',' for decimals and '.' between thousands in number pictures
  // (G, D). Dates without a format stay DD/MM/YYYY, the front end's fixed form.
  orasql::SetSessionNls(c.connection, "NLS_DATE_LANGUAGE", "BRAZILIAN PORTUGUESE");
  orasql::SetSessionNls(c.connection, "NLS_NUMERIC_CHARACTERS", ",.");
  c.state.nls_set = true;
  return {};
}

dbe::Value SetEmpresa(RoutineContext& c, const std::vector<dbe::Value>& args) {
  const std::int64_t code = CompanyCode(args.at(0));
  auto& st = c.state.Prepared(c.connection, "SELECT 1 FROM ORBEX_FIS__EMPRESA WHERE CODIGO_EMPRESA = ?");
  if (!FirstRow(st, {dbe::Value(code)})) {
    RaiseOracleError(20001, "Empresa " + std::to_string(code) + " não cadastrada");
  }
  c.state.current_company = code;
  return {};
}

dbe::Value GetEmpresa(RoutineContext& c, const std::vector<dbe::Value>&) {
  if (!c.state.current_company) return {};
  return dbe::Value(*c.state.current_company);
}

dbe::Value SetRole(RoutineContext& c, const std::vector<dbe::Value>& args) {
  const std::string role = Upper(args.at(0).AsString());
  auto& st = c.state.Prepared(
      c.connection, "SELECT SAL, ITERACOES, HASH_SENHA FROM ORBEX__FUNCAO_SENHA WHERE NOME_FUNCAO = ?");
  const auto row = FirstRow(st, {dbe::Value(role)});
  if (!row) RaiseOracleError(1919, "a função '" + role + "' não existe");
  PasswordHash stored{(*row)[0].AsString(), static_cast<int>((*row)[1].AsInteger()), (*row)[2].AsString()};
  // The message names the role, never the password that was given.
  if (args.at(1).IsNull() || !VerifyPassword(args.at(1).AsString(), stored)) {
    RaiseOracleError(1979, "senha ausente ou inválida para a função '" + role + "'");
  }
  // SET ROLE enables the roles it names and disables the others.
  c.state.enabled_roles = {role};
  return {};
}

dbe::Value Sysdate(RoutineContext& c, const std::vector<dbe::Value>&) {
  const double now = dbe::DateTime::Now().Days() + c.state.clock_offset_seconds / 86400.0;
  // Oracle's DATE holds whole seconds.
  return dbe::Value(dbe::DateTime(std::floor(now * 86400.0 + 1e-6) / 86400.0));
}

dbe::Value User(RoutineContext& c, const std::vector<dbe::Value>&) {
  if (c.state.user.empty()) return {};
  return dbe::Value(c.state.user);
}

}  // namespace

void AddSessionRoutines(std::vector<Routine>& out) {
  out.push_back({"ORBEX.SET_NLS_PARAMETERS", "", 0, true, dbe::FieldType::Unknown, SetNlsParameters});
  out.push_back({"ORBEX.PKG_ORBEX.SET_EMPRESA", "", 1, true, dbe::FieldType::Unknown, SetEmpresa});
  out.push_back({"ORBEX.PKG_ORBEX.GET_EMPRESA", "", 0, false, dbe::FieldType::Float, GetEmpresa});
  out.push_back({"", "ORASQL_SET_ROLE", 2, true, dbe::FieldType::Unknown, SetRole});
  out.push_back({"", "ORASQL_SYSDATE", 0, false, dbe::FieldType::DateTime, Sysdate});
  out.push_back({"", "ORASQL_USER", 0, false, dbe::FieldType::String, User});
}

}  // namespace suitedb
