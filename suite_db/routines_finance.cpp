// ORBEX_FIN.VALOR_INDICE(currency, date): the index's value on that calendar
// day, from ORBEX_FIN.INDICE_VALOR; a day without a value is an error.
#include <cstdio>

#include "suite_db/routines.h"

namespace suitedb {
namespace {

dbe::DateTime DateOf(const dbe::Value& v) {
  if (const auto* d = v.IfDateTime()) return d->DatePart();
  if (const auto* t = v.IfText()) {
    if (auto d = dbe::DateTime::FromIso(*t)) return d->DatePart();
  }
  RaiseOracleError(1858, "data inválida: " + dbe::Describe(v));
}

dbe::Value ValorIndice(RoutineContext& c, const std::vector<dbe::Value>& args) {
  if (args.at(0).IsNull() || args.at(1).IsNull()) return {};
  std::int64_t code = 0;
  try {
    code = args[0].AsInteger();
  } catch (const std::exception&) {
    RaiseOracleError(1722, "número inválido: " + dbe::Describe(args[0]));
  }
  const dbe::DateTime day = DateOf(args[1]);
  auto& st = c.state.Prepared(
      c.connection, "SELECT VALOR FROM ORBEX_FIN__INDICE_VALOR WHERE CODIGO_INDICE = ? AND DATA_VALOR = ?");
  if (auto row = FirstRow(st, {dbe::Value(code), dbe::Value(day)})) return (*row)[0];
  const auto p = day.Decode();
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", p.day, p.month, p.year);
  RaiseOracleError(20010, "Índice " + std::to_string(code) + " sem valor cadastrado em " + date);
}

}  // namespace

void AddFinanceRoutines(std::vector<Routine>& out) {
  out.push_back({"ORBEX_FIN.VALOR_INDICE", "", 2, false, dbe::FieldType::Float, ValorIndice, true});
}

}  // namespace suitedb
