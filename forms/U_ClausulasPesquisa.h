// The lookup markers and the statement lines the lookups and the
// consultation forms build around them: filter (WHERE) and order (ORDER BY)
// lines, the search condition and the case modes of the search panel.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/data_set.h"
#include "platform/db/string_list.h"

namespace orbex {

/// The comment line after which the filter line stands.
inline constexpr std::string_view kClausulaWhere = "/* Clausula WHERE */";
/// The comment line after which the order line stands.
inline constexpr std::string_view kClausulaOrderBy = "/* Clausula ORDER BY */";

/// The search operators in the order the operator boxes list them.
inline constexpr const char* kOperadores[] = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                              "<=", ">", ">=", "<>"};

/// How the search compares letters: upper-cased, lower-cased or as typed.
enum class TModoCaixa { Maiusculas, Minusculas, Identico };

/// Position of the last line that contains `marker` anywhere; 0 (the first
/// line) when no line does.
int PosicaoMarcador(const dbe::StringList& sql, std::string_view marker);

/// Blanks and control characters trimmed from both ends.
std::string Apara(std::string_view text);

/// `name` between double quotes, every double quote inside it doubled, so
/// that any column name the database reports stays one identifier.
std::string NomeEntreAspas(std::string_view name);

/// The condition for an operator and a value: LIKE 'V%' / '%V' / '%V%' for
/// "Iniciado" / "Finalizado" / "Contendo", else the operator and 'V'; each
/// followed by one blank. V is the value trimmed, its single quotes doubled,
/// so the value is always one text literal.
std::string Predicado(const std::string& operador, const std::string& valor);

/// The column as the search compares it: Upper("C"), Lower("C") or "C".
std::string ExpressaoColuna(std::string_view coluna, TModoCaixa modo);
/// The typed value as the search uses it: a-z to A-Z (Maiusculas), A-Z to
/// a-z (Minusculas) or unchanged; other characters, accented letters
/// included, are never changed.
std::string ValorPesquisa(std::string_view valor, TModoCaixa modo);

/// "WHERE " + column expression + " " + condition.
std::string LinhaWhere(std::string_view coluna, const std::string& operador, std::string_view valor,
                       TModoCaixa modo);
/// "ORDER BY " + the quoted name (always ascending).
std::string LinhaOrderBy(std::string_view coluna);

/// The search's rewrite: the run of lines from the WHERE marker up to the
/// ORDER BY marker becomes the WHERE marker and `linha_where`.
void SubstituiFiltro(dbe::StringList& sql, const std::string& linha_where);

/// The lookups' title-click rewrite: every line from the ORDER BY marker (or
/// from the first line, when there is none) to the end becomes the ORDER BY
/// marker and the order line for `coluna`.
void SubstituiOrdem(dbe::StringList& sql, std::string_view coluna);

/// The consultation forms' title-click rewrite: as SubstituiOrdem, but a
/// statement without the ORDER BY marker (a marker on the first line counts
/// as none) keeps all its lines and gets both markers at its end.
void OrdenaPorColuna(dbe::StringList& sql, std::string_view coluna);

/// After a search: 0 when the result is empty, 1 when it holds one row,
/// 2 when it holds two or more (then the current row is the first). Never
/// reads more than the first rows, so it costs the same on any size.
int ContaAteDois(dbe::DataSet& data_set);

}  // namespace orbex
