// Online accounting of outgoing notes and its inconsistencies:
// ORBEX_FIS.PKG_CONTABILIZACAO.CONTABILIZA_NOTA_SAIDA posts a note, or leaves
// its inconsistencies pending in the session and fails with "CTB_ONLINE";
// ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA writes the
// pending ones to ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO and
// ZERA_INCONSISTENCIA forgets them.
#include "suite_db/routines.h"

namespace suitedb {
namespace {

constexpr const char* kEspecie = "NOTA FISCAL DE SAÍDA";

struct TaxLine {
  double natureza = 0;
  std::string nome;
  dbe::Value conta;
  double valor = 0;
};

std::string NatureCode(double code) {
  std::string s = dbe::Value(code).AsString();
  return s;
}

dbe::Value ContabilizaNotaSaida(RoutineContext& c, const std::vector<dbe::Value>& args) {
  const dbe::Value key = args.at(0);
  auto& note_st =
      c.state.Prepared(c.connection,
                       "SELECT CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, VALOR_TOTAL, SITUACAO "
                       "FROM ORBEX_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = ?");
  const auto note = FirstRow(note_st, {key});
  if (!note)
    RaiseOracleError(20020, "Nota fiscal de saída " + key.AsString() + " não encontrada para contabilização");
  const std::int64_t empresa = (*note)[0].AsInteger();
  const std::string documento = (*note)[1].AsString() + "/" + (*note)[2].AsString();
  const std::string data = (*note)[3].AsString();

  auto& lines_st =
      c.state.Prepared(c.connection,
                       "SELECT T.CODIGO_NATUREZA_OPERACAO, N.NOME, N.CONTA_CONTABIL, T.VALOR_BASE "
                       "FROM ORBEX_FIS__TRIBUTACAO_SAIDA T JOIN ORBEX_MAT__NATUREZA_OPERACAO N "
                       "ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO "
                       "WHERE T.SEQUENCIAL_NOTA_SAIDA = ? ORDER BY T.ID_TRIBUTACAO_SAIDA");
  std::vector<TaxLine> lines;
  lines_st.Reset();
  lines_st.Bind(1, key);
  while (lines_st.Step()) {
    lines.push_back({lines_st.ColumnValue(0).AsFloat(), lines_st.ColumnValue(1).AsString(),
                     lines_st.ColumnValue(2), lines_st.ColumnValue(3).AsFloat()});
  }
  lines_st.Reset();

  std::vector<std::string> problems;
  if ((*note)[5].AsString() == "C")
    problems.push_back("Nota fiscal " + documento + " cancelada não pode ser contabilizada");
  if ((*note)[4].AsFloat() <= 0) problems.push_back("Nota fiscal " + documento + " com valor total zerado");
  if (lines.empty()) problems.push_back("Nota fiscal " + documento + " sem tributação");
  for (const TaxLine& line : lines) {
    if (line.conta.IsNull() || line.conta.AsString().empty()) {
      problems.push_back("Natureza de operação " + NatureCode(line.natureza) + " (" + line.nome +
                         ") sem conta contábil cadastrada");
    }
  }

  if (!problems.empty()) {
    // Package state, not a table: it survives the rollback of the failed block.
    c.state.pending.clear();
    for (const std::string& p : problems) {
      c.state.pending.push_back({empresa, data, key.AsInteger(), kEspecie, documento, p});
    }
    RaiseOracleError(20900, "CTB_ONLINE - Contabilização on-line da nota fiscal " + documento +
                                " não realizada: " + std::to_string(problems.size()) +
                                " inconsistência(s) encontrada(s)");
  }

  // Posting again replaces the earlier postings of the note.
  Execute(c.state.Prepared(c.connection,
                           "DELETE FROM ORBEX_FIS__LANCAMENTO_CONTABIL WHERE CHAVE = ? AND ESPECIE = ?"),
          {key, dbe::Value(kEspecie)});
  auto& next_st = c.state.Prepared(
      c.connection, "SELECT coalesce(max(ID_LANCAMENTO), 0) + 1 FROM ORBEX_FIS__LANCAMENTO_CONTABIL");
  auto& insert_st =
      c.state.Prepared(c.connection,
                       "INSERT INTO ORBEX_FIS__LANCAMENTO_CONTABIL (ID_LANCAMENTO, CODIGO_EMPRESA, DATA, "
                       "CHAVE, ESPECIE, DOCUMENTO, "
                       "CONTA_CONTABIL, VALOR, NOME_USUARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const TaxLine& line : lines) {
    const dbe::Value id = (*FirstRow(next_st, {}))[0];
    Execute(insert_st, {id, dbe::Value(empresa), dbe::Value(data), key, dbe::Value(kEspecie),
                        dbe::Value(documento), line.conta, dbe::Value(line.valor),
                        c.state.user.empty() ? dbe::Value() : dbe::Value(c.state.user)});
  }
  c.state.pending.clear();
  return {};
}

dbe::Value GravaInconsistencia(RoutineContext& c, const std::vector<dbe::Value>&) {
  auto& st =
      c.state.Prepared(c.connection,
                       "INSERT INTO ORBEX_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
                       "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?, ?, ?, ?, ?, ?)");
  for (const PendingInconsistency& p : c.state.pending) {
    Execute(st, {dbe::Value(p.codigo_empresa), dbe::Value(p.data), dbe::Value(p.chave), dbe::Value(p.especie),
                 dbe::Value(p.documento), dbe::Value(p.descricao_erro)});
  }
  return {};
}

dbe::Value ZeraInconsistencia(RoutineContext& c, const std::vector<dbe::Value>&) {
  c.state.pending.clear();
  return {};
}

}  // namespace

void AddAccountingRoutines(std::vector<Routine>& out) {
  out.push_back({"ORBEX_FIS.PKG_CONTABILIZACAO.CONTABILIZA_NOTA_SAIDA", "", 1, true, dbe::FieldType::Unknown,
                 ContabilizaNotaSaida});
  out.push_back({"ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", "", 0, true,
                 dbe::FieldType::Unknown, GravaInconsistencia});
  out.push_back({"ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", "", 0, true,
                 dbe::FieldType::Unknown, ZeraInconsistencia});
}

}  // namespace suitedb
