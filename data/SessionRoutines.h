// Module-wide routines that ask the database about the session (company
// name, one-value lookup, current company, server clock) and fill markers
// in a query's statement. Each runs one statement on its own query.
#pragma once

#include <memory>
#include <string>

#include "platform/db/date_time.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/ui/bitmap.h"

namespace orbex {

/// The company's name in capitals (letters a to z only); "<Todas>" for a code <= 0.
std::string RazaoSocialEmpresa(double codigo);
/// The current company's logo, or nothing (no logo, not a bitmap, any error); never raises.
std::unique_ptr<ui::Bitmap> LogotipoEmpresa();
/// The first column of "SELECT campo FROM tabela WHERE chave = :1 [AND (condicao)]", Null when no row.
dbe::Value BuscaValor(const std::string& tabela, const std::string& campo, const std::string& chave,
                      const std::string& condicao, const dbe::Value& valor);
/// The session's current company, as an integer.
dbe::Value EmpresaAtual();
/// The database server's date and time.
dbe::DateTime DataHoraServidor();
/// Every occurrence of `antigo` replaced, left to right; the inserted text is never searched again.
std::string SubstituiTexto(const std::string& texto, const std::string& antigo, const std::string& novo);
/// SubstituiTexto on each line of the query's statement.
void SubstituiNoSQL(dbe::Query& query, const std::string& marcador, const std::string& novo);

}  // namespace orbex
