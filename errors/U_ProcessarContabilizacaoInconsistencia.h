// The list of accounting-posting inconsistencies the exception handler opens
// when the database refuses an online posting: a grid with a row count and
// the printed list.
#pragma once

#include <string>

#include "forms/C_Single_Form5.h"
#include "platform/db/query.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/data_source.h"
#include "platform/ui/grid_view.h"

namespace orbex {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner = nullptr);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  // Components (the query and the report are declared first so that they
  // outlive the grid and the data source, which the form frees first)
  dbe::Query Q_Inconsistencia;
  rpt::DBPipeline Q_Relatorio{"Q_Relatorio"};
  rpt::Report Relatorio{"Relatorio"};
  ui::ToolButton* ToolButton1;
  ui::SpeedButton* B_Imprime;
  ui::DataSource* DS_Inconsistencia;
  ui::GridView* cxGrid1DBTableView1;

  /// Company and period printed in the report's header.
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;

  // Handlers
  /// The inherited creation, then the header's company and period.
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  /// Prints the list on the printer (the print dialog comes first).
  void B_ImprimeClick(ui::Component* sender);
  void RelatorioBeforePrint(rpt::Report& sender);

 private:
  void BuildReport();
};

/// The list while it is open (created and released by the exception handler).
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace orbex
