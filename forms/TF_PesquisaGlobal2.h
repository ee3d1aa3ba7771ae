// The second generation of the single-selection lookup (F_PesquisaGlobal2),
// kept for callers written against it: the marker design of the current
// lookup without its later additions (no initial order, ROWID shown, a
// search that never confirms by itself).
#pragma once

#include <cstdint>
#include <string>

#include "forms/TF_PesquisaGlobal5.h"
#include "forms/U_ClausulasPesquisa.h"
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

class TF_PesquisaGlobal2 : public ui::Form {
 public:
  explicit TF_PesquisaGlobal2(ui::Component* owner = nullptr);
  ~TF_PesquisaGlobal2() override;

  /// Wraps `sql` between the markers, opens it, shows the dialog modally and
  /// returns the confirmed row's value in column `result_field` (from 1), or
  /// Null when cancelled or there is no row. `default_field` (from 1) and
  /// `default_operator` (1 "Contendo", 2 "Iniciado", ...) preselect the
  /// search panel in word-search style.
  dbe::Value Open(const std::string& sql, int result_field, int default_field, int default_operator,
                  pgStyle style);

  /// The condition for an operator and a value (see orbex::Predicado).
  std::string Predicado(const std::string& operador, const std::string& valor) const;
  TModoCaixa ModoCaixa() const;

  /// The operators in this generation's order: "Contendo" first.
  static const std::vector<std::string>& Operadores();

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
  ui::ComboBox* ComboBox1;
  ui::ComboBox* ComboBox2;
  ui::Edit* Word_Search;
  ui::RadioButton* RadioMaiuscula;
  ui::RadioButton* RadioMinuscula;
  ui::RadioButton* RadioIdentico;
  ui::SpeedButton* B_Pesquisa;
  ui::DBGrid* DBGrid1;
  ui::DataSource* DataSource1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* N1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  dbe::Query Query;

  // Public fields of the suite's callers; this dialog neither reads nor sets them.
  int ResultField = 0;
  bool WordSearch = false;
  ui::Form* TableForm = nullptr;

  // Handlers
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void DBGrid1DblClick(ui::Component* sender);
  void OK1Click(ui::Component* sender);
  void Cancela1Click(ui::Component* sender);
  void Pesquisar1Click(ui::Component* sender);
  void Localizar1Click(ui::Component* sender);
  void Word_SearchKeyDown(ui::Component* sender, std::uint16_t& key, ui::ShiftState shift);
  void DBGrid1KeyDown(ui::Component* sender, std::uint16_t& key, ui::ShiftState shift);
  void B_PesquisaClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::Component* sender, ui::GridColumn& column);
  void FormShow(ui::Component* sender);
};

/// The shared instance, created at load and released by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace orbex
