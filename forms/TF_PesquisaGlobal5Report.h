// The lookup of the report filter forms (F_PesquisaGlobal5Report): the rows
// of any SELECT statement searched by the database, several rows ticked at
// once, active or inactive rows only, and the answer as a list of texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/TF_PesquisaGlobal5.h"
#include "forms/U_ClausulasPesquisa.h"
#include "platform/db/query.h"
#include "platform/db/string_list.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/data_source.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"

namespace orbex {

/// What a caller asks of the lookup; put back to these defaults after every use.
struct TParametrosPesquisa {
  std::string Sql;
  /// Multiple selection: the field returned for each ticked row, from 0 (SEL is 0).
  int ResultField = 1;
  /// From 1, over the columns the column box offers (SEL and the flag are not offered).
  int DefaultField = 2;
  /// From 1: 3 is "Contendo".
  int DefaultOperator = 3;
  /// The active-flag column, upper case; empty: the dialog looks for ATIVO itself.
  std::string nomeCampoAtivo;
  /// Not read: the search panel is always shown.
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
  /// Hides the "Ativos" and "Inativos" boxes; their state still filters.
  bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public ui::Form {
 public:
  explicit TF_PesquisaGlobal5Report(ui::Component* owner = nullptr);
  ~TF_PesquisaGlobal5Report() override;

  /// The caller's request; written before Open.
  TParametrosPesquisa parametrosPesquisa;

  /// Shows the rows of parametrosPesquisa.Sql and returns the answer: the
  /// ResultField text of each ticked row (multiple selection), every field of
  /// the row when the result holds one row, or every field of the current
  /// row (single selection). No list when the user cancels or anything fails:
  /// nothing raised inside reaches the caller.
  std::unique_ptr<dbe::StringList> Open();

  /// The condition for an operator and a value (see orbex::Predicado).
  std::string Predicado(const std::string& operador, const std::string& valor) const;
  /// The case mode the radio buttons choose.
  TModoCaixa ModoCaixa() const;

  // Components
  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::Bevel* Bevel_Panel;
  ui::ToolBar* ToolBar2;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Localiza;
  ui::ToolButton* ToolButton2;
  ui::SpeedButton* B_Tabela;
  ui::Panel* Panel2;
  ui::Panel* Panel1;
  ui::Panel* Panel3;
  ui::RadioButton* RadioMaiuscula;
  ui::RadioButton* RadioMinuscula;
  ui::RadioButton* RadioIdentico;
  ui::Panel* Panel4;
  ui::Panel* Panel5;
  ui::ComboBox* ComboBox1;
  ui::ComboBox* ComboBox2;
  ui::Edit* Word_Search;
  ui::Panel* pnlAtivo;
  ui::CheckBox* chkAtivos;
  ui::CheckBox* chkInativos;
  ui::Panel* pnlMultiplasSelecao;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  /// The table view of the grid (one level); columns 0 (SEL), 1-9, 10 (flag).
  ui::GridView* cxGrid1DBTableView1;
  ui::GridColumn* grdColunSelecionado;
  ui::GridColumn* grdAtivo;
  ui::DataSource* DataSource1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* N1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
  ui::PopupMenu* PopupMenu2;
  ui::MenuItem* Localizar1;
  /// Rows edited in memory only (the ticks); nothing is written back.
  dbe::Query Query;

  // Handlers
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& can_close);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void OK1Click(ui::Component* sender);
  void Cancela1Click(ui::Component* sender);
  void Pesquisar1Click(ui::Component* sender);
  void Localizar1Click(ui::Component* sender);
  void Word_SearchKeyDown(ui::Component* sender, std::uint16_t& key, ui::ShiftState shift);
  void Word_SearchChange(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void chkAtivosClick(ui::Component* sender);
  void chkInativosClick(ui::Component* sender);
  void cxGrid1DBTableView1DblClick(ui::Component* sender);
  void cxGrid1DBTableView1CustomDrawCell(ui::GridView& view, ui::GridCell& cell, bool& done);
  void b_SelecionarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  void b_InverterSelecaoClick(ui::Component* sender);

  /// The text of the message shown when neither filter box is ticked.
  static constexpr const char* kMensagemSituacao = "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";
  /// The brush of the selected row: red 10, green 36, blue 106.
  static constexpr ui::Color kCorSelecao = 6956042;

 private:
  void OpenBaseQuery();
  void ResetParameters();
  std::unique_ptr<dbe::StringList> Resultado();
  /// Writes the SEL value `novo(old)` into every row, in the grid's display order.
  void MarcaTodos(int (*novo)(bool ticked));
};

/// The shared instance, created at load and released by LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace orbex
