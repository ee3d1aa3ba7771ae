// The preview window beyond the suite's: the search, Salvar, and the
// paging keys wherever the focus is (the controls are laid out with the
// others in U_Preview.cpp).
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "reporting/U_Preview.h"
#include "reporting/U_RelatorioExportar.h"

namespace orbex {

void TF_Preview::FormKeyDown(ui::Component* Sender, std::uint16_t& Key, ui::ShiftState Shift) {
  // Search and save keys, kept off the suite's context menu.
  const ui::ShiftState none{}, shift{true, false, false};
  if (Key == 'F' && Shift == ui::ShiftState::Ctrl()) {
    Key = 0;
    return PesquisarClick(Sender);
  }
  if (Key == ui::vk::F3 && (Shift == none || Shift == shift)) {
    Key = 0;
    return Pesquisa(Shift == none);
  }
  if (Key == 'S' && Shift == ui::ShiftState::Ctrl()) {
    Key = 0;
    return B_Salvar->Click();
  }
  // The page-number box has its own table; elsewhere the keys that no box
  // uses for itself page the report: Page Up and Page Down, and with Ctrl
  // Home and End. Arrows and Home and End alone stay with the box (the
  // caret of the search box, the entries of the zoom list).
  if (ActiveControl() == NumEdit1) return;
  const bool paging = Key == ui::vk::Prior || Key == ui::vk::Next ||
                      ((Key == ui::vk::Home || Key == ui::vk::End) && Shift == ui::ShiftState::Ctrl());
  if (paging && PagingKey(Key, Shift)) Key = 0;
}

void TF_Preview::PesquisarClick(ui::Component*) {
  edtPesquisa->SetFocus();
  edtPesquisa->SelectAll();
}

void TF_Preview::Pesquisa(bool Proxima) {
  const std::string texto = edtPesquisa->Text();
  if (texto.find_first_not_of(" \t") == std::string::npos) {
    PesquisarClick(edtPesquisa);
    return;
  }
  if (ppViewer1->Running()) {
    // Keys pressed while the report still generates: said, not queued.
    Label5->SetCaption("Aguarde o fim da geração do relatório.");
    return;
  }
  if (ppViewer1->Find(texto, Proxima) && ppViewer1->Searching()) Label5->SetCaption("Pesquisando ...");
}

void TF_Preview::edtPesquisaKeyDown(ui::Component*, std::uint16_t& Key, ui::ShiftState Shift) {
  if (Key != ui::vk::Return) return;
  Key = 0;
  Pesquisa(!Shift.shift);
}

void TF_Preview::ppViewer1SearchDone(ui::Component*, TppViewer::SearchOutcome Outcome) {
  Label5->SetCaption(Outcome == TppViewer::SearchOutcome::Found ? "" : "Texto não encontrado.");
}

void TF_Preview::B_SalvarClick(ui::Component*) {
  rpt::Report* report = ppViewer1->Report();
  if (!report) return;
  if (ppViewer1->Running()) {
    ui::MessageDlg("Aguarde o fim da geração do relatório para salvá-lo.", ui::MsgDlgType::Information,
                   {ui::MsgDlgBtn::OK});
    return;
  }
  // The export runs the report into a file: the viewer's device and file
  // name come back afterwards, and the status that showed its progress.
  struct Restore {
    rpt::Report& report;
    TppViewer& viewer;
    std::string device = report.DeviceType();
    std::string file = report.TextFileName();
    ~Restore() {
      report.SetDeviceType(device);
      report.SetTextFileName(file);
      viewer.RefreshStatus();
    }
  } restore{*report, *ppViewer1};
  rpt::DBPipeline* pipeline = report->DataPipeline();
  auto* rows = pipeline ? dynamic_cast<dbe::Query*>(pipeline->DataSet()) : nullptr;
  // The workbook takes the report's rows from its query, which the report
  // closed after its run: open now (a PDF run reads it as it finds it), and
  // closed again afterwards.
  struct CloseRows {
    dbe::Query* rows;
    bool was_open = rows && rows->Active();
    ~CloseRows() {
      if (rows && !was_open) rows->Close();
    }
  } close_rows{rows};
  if (rows && !close_rows.was_open) rows->Open();
  MostraExportacao(rows, report, 0);
}

}  // namespace orbex
