// The first generation of the lookup (F_PesquisaGlobal): the caller writes
// the dialog's query (with a WordSearch parameter when it wants the search
// panel); a title click rewrites the whole statement, ascending then
// descending.
#pragma once

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"

namespace orbex {

class TF_PesquisaGlobal : public ui::Form {
 public:
  explicit TF_PesquisaGlobal(ui::Component* owner = nullptr);
  ~TF_PesquisaGlobal() override;

  /// Shows the caller's query modally; returns the confirmed row's value in
  /// column ResultField (from 1) and keeps all its values in Results, or
  /// Null when cancelled (Results then keeps the last confirmed row).
  dbe::Value Open();
  /// Column `index` (from 1) of the last confirmed row.
  dbe::Value GetResults(int index) const;

  // Components
  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::Bevel* Bevel_Panel;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::ToolButton* ToolButton1;
  ui::SpeedButton* B_Tabela;
  ui::Panel* Panel1;
  ui::Label* Label1;
  ui::RadioButton* RadioButton1;
  ui::RadioButton* RadioButton2;
  ui::RadioButton* RadioButton3;
  ui::Edit* Word_Search;
  ui::SpeedButton* B_Pesquisa;
  ui::DBGrid* DBGrid1;
  ui::DataSource* DataSource1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* N1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Pesquisar2;
  /// Written by the caller before Open.
  dbe::Query Query;

  // Public fields, in the suite's order.
  std::vector<dbe::Value> Results;
  int ResultField = 1;
  bool WordSearch = false;
  ui::Form* TableForm = nullptr;

  // Handlers
  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void DBGrid1DblClick(ui::Component* sender);
  void OK1Click(ui::Component* sender);
  void Cancela1Click(ui::Component* sender);
  void Pesquisar1Click(ui::Component* sender);
  void Pesquisar2Click(ui::Component* sender);
  void B_PesquisaClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::Component* sender, ui::GridColumn& column);

  static constexpr const char* kErroFiltro = "Erro no filtro!";
};

/// Re-sorts the grid's query by `column`: the statement is split at its first
/// "where" and "order by" and rebuilt with an ascending order, descending
/// when it was already ascending on that column. A statement the database
/// refuses shows "Erro no filtro!" and the previous statement comes back.
void SortGridByTitle(ui::DBGrid& grid, ui::GridColumn& column);

/// The shared instance, created at load and released by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace orbex
