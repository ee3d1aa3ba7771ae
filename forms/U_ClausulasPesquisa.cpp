// The lookup markers and the statement lines built around them.
#include "forms/U_ClausulasPesquisa.h"

namespace orbex {

namespace {

// Blanks and control characters: what the suite's Trim removes.
bool EhBrancoOuControle(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

int PosicaoMarcador(const dbe::StringList& sql, std::string_view marker) {
  int found = 0;
  for (int i = 0; i < sql.Count(); ++i)
    if (sql[i].find(marker) != std::string::npos) found = i;
  return found;
}

std::string Apara(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && EhBrancoOuControle(text[begin])) ++begin;
  while (end > begin && EhBrancoOuControle(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string NomeEntreAspas(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Predicado(const std::string& operador, const std::string& valor) {
  // The value always stands inside one text literal: its quotes are doubled,
  // so whatever the user types can only be compared, never run.
  std::string v;
  for (char c : Apara(valor)) {
    if (c == '\'') v += '\'';
    v += c;
  }
  if (operador == "Iniciado") return "LIKE '" + v + "%' ";
  if (operador == "Finalizado") return "LIKE '%" + v + "' ";
  if (operador == "Contendo") return "LIKE '%" + v + "%' ";
  return operador + " '" + v + "' ";
}

std::string ExpressaoColuna(std::string_view coluna, TModoCaixa modo) {
  switch (modo) {
    case TModoCaixa::Maiusculas: return "Upper(" + NomeEntreAspas(coluna) + ")";
    case TModoCaixa::Minusculas: return "Lower(" + NomeEntreAspas(coluna) + ")";
    case TModoCaixa::Identico: break;
  }
  return NomeEntreAspas(coluna);
}

std::string ValorPesquisa(std::string_view valor, TModoCaixa modo) {
  std::string out(valor);
  // Only the ASCII letters change: the bytes of an accented letter in UTF-8
  // are all above 127, so they pass unchanged.
  for (char& c : out) {
    if (modo == TModoCaixa::Maiusculas && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (modo == TModoCaixa::Minusculas && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string LinhaWhere(std::string_view coluna, const std::string& operador, std::string_view valor,
                       TModoCaixa modo) {
  return "WHERE " + ExpressaoColuna(coluna, modo) + " " + Predicado(operador, ValorPesquisa(valor, modo));
}

std::string LinhaOrderBy(std::string_view coluna) { return "ORDER BY " + NomeEntreAspas(coluna); }

void SubstituiFiltro(dbe::StringList& sql, const std::string& linha_where) {
  const int w = PosicaoMarcador(sql, kClausulaWhere);
  const int o = PosicaoMarcador(sql, kClausulaOrderBy);
  sql.BeginUpdate();
  // The old WHERE marker and the old WHERE line go; the ORDER BY marker moves up to w.
  for (int i = 0; i < o - w; ++i) sql.Delete(w);
  sql.Insert(w, std::string(kClausulaWhere));
  sql.Insert(w + 1, linha_where);
  sql.EndUpdate();
}

void SubstituiOrdem(dbe::StringList& sql, std::string_view coluna) {
  const int o = PosicaoMarcador(sql, kClausulaOrderBy);
  sql.BeginUpdate();
  while (sql.Count() > o) sql.Delete(sql.Count() - 1);
  sql.Add(std::string(kClausulaOrderBy));
  sql.Add(LinhaOrderBy(coluna));
  sql.EndUpdate();
}

void OrdenaPorColuna(dbe::StringList& sql, std::string_view coluna) {
  const int o = PosicaoMarcador(sql, kClausulaOrderBy);
  sql.BeginUpdate();
  if (o > 0) {
    while (sql.Count() > o) sql.Delete(sql.Count() - 1);
  } else {
    sql.Add(std::string(kClausulaWhere));
  }
  sql.Add(std::string(kClausulaOrderBy));
  sql.Add(LinhaOrderBy(coluna));
  sql.EndUpdate();
}

int ContaAteDois(dbe::DataSet& data_set) {
  if (data_set.IsEmpty()) return 0;
  data_set.First();
  int moves = 0;
  while (!data_set.Eof()) {
    data_set.Next();
    if (++moves == 2) {
      data_set.First();
      return 2;
    }
  }
  return moves;
}

}  // namespace orbex
