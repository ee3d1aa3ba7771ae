// The host's small main window: a menu and a button that open the report.
#pragma once

#include <functional>

#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"

namespace host {

class HostWindow : public ui::Form {
 public:
  explicit HostWindow(ui::Component* owner);

  ui::Panel* Panel1;
  ui::Label* Label1;
  ui::SpeedButton* B_Relatorio;
  ui::SpeedButton* B_Sair;
  ui::PopupMenu* MenuRelatorios;
  ui::MenuItem* MnuVendasExportacao;

  /// Opens the report (set by the host program).
  std::function<void()> OpenReport;
  void SetStatus(const std::string& text);

 private:
  void B_RelatorioClick(ui::Component* sender);
};

}  // namespace host
