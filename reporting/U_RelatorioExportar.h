// The export destination dialog: the user picks the format (Excel or PDF)
// and the file, and saves as often as wanted; the exports run on a hidden
// report base form that the dialog owns for its lifetime.
#pragma once

#include "forms/C_Consult_Form5.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"

namespace dbe {
class Query;
}
namespace rpt {
class Report;
}

namespace orbex {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
 public:
  explicit TF_RelatorioExportar(ui::Component* owner = nullptr);
  ~TF_RelatorioExportar() override;

  // Components
  ui::ComboBox* cxComboFormaExportar;
  ui::SaveDialog* SaveDialog1;
  ui::Edit* caminho;
  ui::SpeedButton* b_arquivo;
  ui::Label* Label11;
  ui::Label* Label1;

  // Set by exportar_relatorio before the dialog is shown.
  dbe::Query* Q_Registro = nullptr;
  rpt::Report* ppRelatorio = nullptr;
  /// Kept for the caller; the exports of this dialog take every field.
  int NumeroTotalColunas = 0;

  // Handlers
  /// Creates the hidden report base form in F_Print_Form5.
  void FormCreate(ui::Component* Sender);
  /// The format goes back to "Excel" at every show.
  void FormShow(ui::Component* Sender);
  /// Releases the hidden report base form.
  void FormDestroy(ui::Component* Sender);
  /// Runs the save dialog; a confirmed name goes into the path box as given.
  void b_arquivoClick(ui::Component* Sender);
  /// Salvar: the focused control's exit first; an empty path is refused;
  /// "Excel" writes the workbook under the path as typed, anything else
  /// writes the report as PDF under the path followed by ".pdf".
  void B_LocalizaClick(ui::Component* Sender);

 private:
  /// The hidden form this dialog created (F_Print_Form5 names it while it lives).
  TF_Print_Form5* exportador_ = nullptr;
};

/// The export dialog open now (nullptr once it is gone).
extern TF_RelatorioExportar* F_RelatorioExportar;

/// Creates the export dialog into F_RelatorioExportar for a query and a
/// report, shows it modally and releases it (also when showing it fails):
/// the report base form's exportar_relatorio, and the preview window's Salvar.
void MostraExportacao(dbe::Query* Q_Registro, rpt::Report* ppRelatorio, int NumeroTotalColunas);

}  // namespace orbex
