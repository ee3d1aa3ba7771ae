// The base form of the suite's report filter forms: the command bar, the
// guarded preview and print commands, Enter navigation and the preview entry.
//
// How a descendant report form uses it:
//   - derive from TF_Print_Form5; in the constructor (after the base's) bind
//     the commands to the form's own handler, one for both or one each:
//       B_Visualiza->OnClick = [this](ui::Component* s) { B_VisualizaClick(s); };
//       B_Imprime->OnClick   = [this](ui::Component* s) { B_VisualizaClick(s); };
//   - create the form with ui::Create<T>(owner): FormCreate then captures
//     those handlers and wraps them in the re-entry guard (ExecutaVisualizacao,
//     ExecutaImpressao); binding after creation bypasses the guard.
//   - the handler tells the commands apart by `Sender == B_Visualiza`. For a
//     preview it sets the report's device type to "Screen" and calls
//     Preview(Sender, &ppReport1) with its own rpt::Report; for printing it
//     sets "Printer" and calls ppReport1.Print().
//   - its own show handler calls FormShow(Sender) first.
#pragma once

#include <string>

#include "platform/lang/translation.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/panels.h"
#include "platform/xls/workbook.h"

namespace dbe {
class Query;
}
namespace rpt {
class Report;
}

namespace orbex {

class TF_Print_Form5 : public ui::Form {
 public:
  explicit TF_Print_Form5(ui::Component* owner = nullptr);
  ~TF_Print_Form5() override;

  // Components
  ui::PrintDialog* PrintDialog1;
  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_Sair;
  ui::SpeedButton* B_Imprime;
  ui::SpeedButton* B_Visualiza;
  ui::Bevel* Bevel_Panel;
  ui::SpeedButton* B_Envia;
  lang::Translation siLang_F_Print_Form5;
  ui::SpeedButton* B_Exportar;
  ui::ToolButton* ToolButton1;
  /// The spreadsheet workbook the exports write.
  xls::Workbook XLS;

  // Handlers
  /// Creation: captures the descendant's preview and print handlers and installs the guarded ones.
  void FormCreate(ui::Component* Sender);
  /// Nothing; a descendant's show handler calls it first.
  void FormShow(ui::Component* Sender);
  /// Enter moves to the next control (except in a data grid or a memo).
  void FormKeyPress(ui::Component* Sender, char16_t& Key);
  /// The default preview and print handlers of a descendant that binds none: nothing.
  void B_VisualizaClick(ui::Component* Sender);
  void B_ImprimeClick(ui::Component* Sender);
  void B_SairClick(ui::Component* Sender);
  void ToolButton6Click(ui::Component* Sender);
  /// Runs the printer set-up dialog; its answer is not used.
  void B_ConfiguraClick(ui::Component* Sender);
  /// Shows `Report` in a new preview window, modally; the window is released afterwards.
  void Preview(ui::Component* Sender, rpt::Report* Report);

  // Exports. exportar_relatorio opens the export destination dialog
  // (TF_RelatorioExportar) modally for a query and a report; exportar_excel2
  // writes a query into a workbook file and offers to open it; exportar_pdf
  // runs a report into a PDF file (asking before it replaces one);
  // exportar_excel fills a spreadsheet cell by cell through the spreadsheet
  // application and lets it save the file (asking before it replaces one).
  void exportar_relatorio(dbe::Query* Q_Registro, rpt::Report* ppRelatorio, int NumeroTotalColunas);
  void exportar_excel(dbe::Query* Q_Registro, const std::string& caminho, int NumeroTotalColunas);
  void exportar_excel2(dbe::Query* Q_Registro, const std::string& caminho);
  void exportar_pdf(rpt::Report* ppRelatorio, const std::string& caminho);

  // Declared for descendants; the base form never reads or writes them.
  dbe::Query* MainTable = nullptr;
  rpt::Report* ppRelatorio = nullptr;
  int QuantidadeColunas = 0;
  int forma_exportar = 0;
  std::string caminho;

  /// True while a guarded preview or print command runs (for tests and descendants).
  bool CommandRunning() const { return BotaoClicado; }

 private:
  void ExecutaVisualizacao(ui::Component* Sender);
  void ExecutaImpressao(ui::Component* Sender);
  /// The guard shared by both commands.
  void ExecutaGuardado(const NotifyEvent& evento, ui::Component* Sender);
  /// Opens a written workbook in the spreadsheet program, else the office
  /// suite, else warns; raises nothing.
  void AbrirArquivoExportado(const std::string& arquivo);
  void AbrirNoExcel(const std::string& arquivo);
  void AbrirNoOpenOffice(const std::string& arquivo);
  void BuildCommandBar();
  void BuildTranslations();

  bool BotaoClicado = false;
  NotifyEvent EventoVisualizaFilho;
  NotifyEvent EventoImprimeFilho;
};

/// The hidden report base form of the export dialog open now (nullptr once
/// it is gone); the dialog's exports run on it. Not one of the module's
/// shared instances: the dialog creates and releases it.
extern TF_Print_Form5* F_Print_Form5;

}  // namespace orbex
