// The suite's single-selection lookup (F_PesquisaGlobal5): the rows of any
// SELECT statement, searched, filtered and sorted by the database, and the
// value of one column of the row the user confirms.
#pragma once

#include <cstdint>
#include <string>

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

/// The list only (OK, Cancela), or the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public ui::Form {
 public:
  explicit TF_PesquisaGlobal5(ui::Component* owner = nullptr);
  ~TF_PesquisaGlobal5() override;

  /// Wraps `sql` as an inline view between the markers, opens it, shows the
  /// dialog modally and returns the confirmed row's value in column
  /// `result_field` (from 1, a ROWID column counted), or Null when the user
  /// cancels or there is no row. `default_field` (from 1) and
  /// `default_operator` (1 "Iniciado" ... 9 "<>") preselect the search panel;
  /// `order_field` names the column of the initial order (empty: none).
  /// A statement the database refuses raises before the dialog is shown.
  dbe::Value Open(const std::string& sql, int result_field, int default_field, int default_operator,
                  pgStyle style, const std::string& order_field);

  /// The condition for an operator and a value (see orbex::Predicado).
  std::string Predicado(const std::string& operador, const std::string& valor) const;

  /// The case mode the radio buttons choose.
  TModoCaixa ModoCaixa() const;

  // Components
  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::ToolBar* ToolBar2;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* B_Tabela;
  ui::Panel* Panel1;
  ui::ComboBox* ComboBox1;
  ui::ComboBox* ComboBox2;
  ui::Edit* Word_Search;
  ui::RadioButton* RadioMaiuscula;
  ui::RadioButton* RadioMinuscula;
  ui::RadioButton* RadioIdentico;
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

  // Public fields the suite's callers may set; this dialog does not read them.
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
  void Word_SearchChange(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void DBGrid1TitleClick(ui::Component* sender, ui::GridColumn& column);
  void QueryAfterOpen(dbe::DataSet& data_set);
  void FormShow(ui::Component* sender);
};

/// The shared instance, created at load and released by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace orbex
