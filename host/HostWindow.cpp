// The host's main window.
#include "host/HostWindow.h"

namespace host {

// Builds the host's main window: a panel with a label, a report button and an exit button. A popup
// menu has one F5 item, which calls the same handler as the report button. That handler only calls
// OpenReport, so both do nothing until the host program sets it.
HostWindow::HostWindow(ui::Component* owner) : ui::Form(owner) {
  SetName("F_OrbexHost");
  SetCaption("ORBEX - Financeiro");
  SetClientSize(460, 150);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);

  MenuRelatorios = new ui::PopupMenu(this);
  MnuVendasExportacao = MenuRelatorios->Add("MnuVendasExportacao", "Relatório Financeiro de Vendas Exportação", "F5");
  MnuVendasExportacao->OnClick = [this](ui::Component* sender) { B_RelatorioClick(sender); };
  SetPopupMenu(MenuRelatorios);

  Panel1 = new ui::Panel(this, this);
  Panel1->SetBounds(0, 0, 460, 150);
  Label1 = new ui::Label(this, Panel1);
  Label1->SetBounds(16, 14, 428, 20);
  Label1->SetCaption("Relatórios (F5 ou botão direito do mouse)");
  B_Relatorio = new ui::SpeedButton(this, Panel1);
  B_Relatorio->SetBounds(16, 44, 428, 36);
  B_Relatorio->SetCaption("&Relatório Financeiro de Vendas Exportação");
  B_Relatorio->OnClick = [this](ui::Component* sender) { B_RelatorioClick(sender); };
  B_Sair = new ui::SpeedButton(this, Panel1);
  B_Sair->SetBounds(364, 100, 80, 30);
  B_Sair->SetCaption("&Sair");
  B_Sair->OnClick = [this](ui::Component*) { Close(); };
}

// Status text reuses the title label and replaces its caption.
void HostWindow::SetStatus(const std::string& text) { Label1->SetCaption(text); }

void HostWindow::B_RelatorioClick(ui::Component*) {
  if (OpenReport) OpenReport();
}

}  // namespace host
