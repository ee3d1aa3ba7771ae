// The financial export-sales report: its filter form, the company list and
// report queries, and the report printed from them.
#pragma once

#include <memory>
#include <string>

#include "platform/db/query.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edits.h"
#include "platform/ui/lookup_combo_box.h"
#include "reporting/C_Print_Form5.h"

namespace orbex {

class TF_RFinanceiroVendasExportacao : public TF_Print_Form5 {
 public:
  explicit TF_RFinanceiroVendasExportacao(ui::Component* owner = nullptr);
  ~TF_RFinanceiroVendasExportacao() override;

  // Filter controls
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

  // Data and report
  dbe::Query Q_Empresa;
  ui::DataSource* DS_Empresa;
  dbe::Query Q_Relatorio;
  ui::DataSource* DS_Relatorio;
  rpt::DBPipeline ppRelatorio;
  rpt::Report ppReport1;

  /// The report statement as designed, saved at every show.
  std::string v_texto_SQL;

  // Handlers
  void FormShow(ui::Component* Sender);
  void Q_RelatorioBeforeOpen(dbe::DataSet& DataSet);
  void Imprimir(ui::Component* Sender);
  void edtNaturezaOperacaoExit(ui::Component* Sender);
  void edtNaturezaOperacaoKeyDown(ui::Component* Sender, std::uint16_t& Key, ui::ShiftState Shift);
  void edtNaturezaOperacaoKeyPress(ui::Component* Sender, char16_t& Key);
  void btnNaturezaOperacaoClick(ui::Component* Sender);
  void ppReport1BeforePrint(rpt::Report& Sender);
  void ppGroupHeaderBand1AfterPrint(rpt::Band& Sender);
  void ppDetailBand3AfterPrint(rpt::Band& Sender);

 private:
  void BuildFilterControls();
  /// The period is given and does not end before it begins; otherwise a
  /// message says what is wrong and the date box to mend takes the focus.
  bool PeriodoValido();
};

}  // namespace orbex
