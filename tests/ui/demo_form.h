// A demonstration form built only from the toolkit, in the manner of the
// suite's report filter forms: a white command strip, captions, a company
// lookup box over a real query, code box with its lookup button, dates,
// radio groups, a check box and a grid view. Not part of the product.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"

namespace uidemo {

/// Opens an in-memory SQLite database named "Data_Base" with a few companies and invoices.
class DemoDatabase {
 public:
  DemoDatabase();
  dbe::Database database;
};

class TF_DemoFiltro : public ui::Form {
 public:
  /// `glyph_dir` holds the glyph PNGs that MakeGlyphs wrote.
  TF_DemoFiltro(ui::Component* owner, const std::string& glyph_dir);
  ~TF_DemoFiltro() override;

  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_Visualiza;
  ui::SpeedButton* B_Imprime;
  ui::SpeedButton* B_Sair;
  ui::ToolButton* ToolButton1;
  ui::Bevel* Bevel_Panel;
  ui::Label* Label2;
  ui::DBLookupComboBox* DBLookupComboBox1;
  ui::Label* Label6;
  ui::Edit* edtNaturezaOperacao;
  ui::SpeedButton* btnNaturezaOperacao;
  ui::Label* lblNaturezaOperacao;
  ui::Label* Label1;
  ui::DateEdit* VuvadeDateTimeEdit1;
  ui::DateEdit* VuvadeDateTimeEdit2;
  ui::Label* Label3;
  ui::RadioGroup* rgImpressao;
  ui::RadioGroup* RadioGroup1;
  ui::CheckBox* chkImprimirNumeroCtrCCambio;
  ui::GridView* cxGrid1DBTableView1;
  ui::PopupMenu* PopupMenu1;
  std::unique_ptr<dbe::Query> Q_Empresa;
  std::unique_ptr<dbe::Query> Q_Invoice;
  ui::DataSource* DS_Empresa;
  ui::DataSource* DS_Invoice;

  void FormShow(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
};

/// Draws the demonstration glyphs (magnifier, eye, printer, door) as PNGs into `dir`.
void MakeGlyphs(const std::string& dir);

}  // namespace uidemo
