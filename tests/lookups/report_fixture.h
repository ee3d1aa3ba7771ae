// The multi-selection lookup's fixture: a fresh dialog, one use of it with
// its parameters and an action inside its modal loop, and readers for its
// statement and its grid.
#pragma once

#include <QAbstractItemModel>
#include <QTableView>
#include <memory>

#include "forms/TF_PesquisaGlobal5Report.h"
#include "tests/lookups/lookups_fixture.h"

namespace lookupstest {

using orbex::TF_PesquisaGlobal5Report;
using orbex::TParametrosPesquisa;

/// With multiple selection: SEL first, the flag last.
inline const std::string kMultipla = "SELECT 0 AS SEL, CODIGO, NOME, ATIVO FROM PRODUTO";
/// Without: the data columns and the flag.
inline const std::string kSimples = "SELECT CODIGO, NOME, ATIVO FROM PRODUTO";

class ReportLookupTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    form.reset(ui::Create<TF_PesquisaGlobal5Report>(nullptr));
  }
  void TearDown() override {
    LookupsTest::TearDown();
    form.reset();
  }

  /// One use: the caller writes `params`, opens, and `action` runs inside the dialog.
  std::unique_ptr<dbe::StringList> Use(const TParametrosPesquisa& params,
                                       const std::function<void()>& action) {
    WhileModal(*form, action);
    form->parametrosPesquisa = params;
    return form->Open();
  }
  static TParametrosPesquisa Multipla(const std::string& sql = kMultipla) {
    TParametrosPesquisa p;
    p.Sql = sql;
    p.utilizaMultiplasSelecao = true;
    return p;
  }
  static TParametrosPesquisa Simples(const std::string& sql = kSimples) {
    TParametrosPesquisa p;
    p.Sql = sql;
    return p;
  }

  Lines Statement() const { return form->Query.SQL().Lines(); }
  /// The statement after a search: base lines, markers, the WHERE line and the flag line.
  static Lines Searched(const std::string& sql, const std::string& where, const std::string& flag) {
    return {"SELECT T.*  FROM (",      sql, ") T ", "/* Clausula WHERE */", where,
            "/* Clausula ORDER BY */", flag};
  }
  /// The texts of one grid column in display order.
  Lines ColumnTexts(int column) const {
    Lines texts;
    ui::GridView& v = *form->cxGrid1DBTableView1;
    for (int r = 0; r < v.DisplayRowCount(); ++r) texts.push_back(v.DisplayText(v.DataRowOf(r), column));
    return texts;
  }
  /// The codes (column 1 with multiple selection) of the ticked rows, in data order.
  Lines Ticked() {
    Lines codes;
    dbe::Query& q = form->Query;
    for (long long r = 0; r < q.FetchUpTo(1000); ++r)
      if (q.RowValues(r)[0].IsNumber() && q.RowValues(r)[0].AsFloat() == 1)
        codes.push_back(q.RowValues(r)[1].AsString());
    return codes;
  }
  /// Visible grid columns by position.
  std::vector<int> VisibleColumns() const {
    std::vector<int> shown;
    for (int c = 0; c < form->cxGrid1DBTableView1->ColumnCount(); ++c)
      if (form->cxGrid1DBTableView1->Column(c).Visible()) shown.push_back(c);
    return shown;
  }
  static Lines ListOf(const std::unique_ptr<dbe::StringList>& list) {
    return list ? list->Lines() : Lines{"<no list>"};
  }
  static bool AtDefaults(const TParametrosPesquisa& p) {
    const TParametrosPesquisa d;
    return p.Sql == d.Sql && p.ResultField == d.ResultField && p.DefaultField == d.DefaultField &&
           p.DefaultOperator == d.DefaultOperator && p.nomeCampoAtivo == d.nomeCampoAtivo &&
           p.Style == d.Style && p.utilizaMultiplasSelecao == d.utilizaMultiplasSelecao &&
           p.EscondeCheckAtivoInativo == d.EscondeCheckAtivoInativo;
  }

  ui::Owned<TF_PesquisaGlobal5Report> form;
};

}  // namespace lookupstest
