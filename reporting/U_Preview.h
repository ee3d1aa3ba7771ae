// The preview window: the pages of a report in a viewer, with page
// navigation (buttons and a page-number box that scrolls by keyboard), zoom,
// print, a status line and a context menu. The report runs the first time
// the page-number box takes the focus, which is when the window opens.
// Beyond the suite's window, after its own controls: text search (Ctrl+F,
// F3 and Shift+F3, the hit marked on its page), the pages' thumbnails when
// the report asks for them, the paging keys wherever the focus is, and
// saving what is shown as PDF or workbook through the export dialog.
#pragma once

#include <cstdint>

#include "forms/TNumEdit.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "reporting/TppViewer.h"

namespace rpt {
class Report;
}

namespace orbex {

class TF_Preview : public ui::Form {
 public:
  explicit TF_Preview(ui::Component* owner = nullptr);
  ~TF_Preview() override;

  /// Shows `Report` (device type "Screen") modally; returns when the window closes.
  void Execute(rpt::Report* Report);

  // Components
  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_Sair;
  ui::SpeedButton* B_Imprime;
  ui::ToolButton* ToolButton7;
  ui::Panel* Panel4;
  ui::Panel* Panel2;
  ui::Label* Label2;
  ui::SpeedButton* SpeedButton3;
  ui::SpeedButton* SpeedButton4;
  TNumEdit* NumEdit1;
  ui::SpeedButton* SpeedButton5;
  ui::SpeedButton* SpeedButton6;
  ui::Panel* Panel3;
  ui::Label* Label3;
  ui::ComboBox* VuvadeComboBox1;
  TppViewer* ppViewer1;
  ui::Panel* Panel1;
  ui::Label* L_Status;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* N1;
  ui::MenuItem* Irparapgina1;
  ui::MenuItem* Zoom1;
  ui::MenuItem* N3;
  ui::MenuItem* Sair1;
  // Search and save, after the suite's controls
  ui::ToolButton* ToolButton8;
  ui::Panel* Panel5;
  ui::Label* Label4;
  ui::Edit* edtPesquisa;
  ui::Label* Label5;
  ui::SpeedButton* SpeedButton7;
  ui::SpeedButton* SpeedButton8;
  ui::SpeedButton* B_Salvar;


  // Handlers
  void FormShow(ui::Component* Sender);
  void SpeedButton3Click(ui::Component* Sender);
  void SpeedButton4Click(ui::Component* Sender);
  void SpeedButton5Click(ui::Component* Sender);
  void SpeedButton6Click(ui::Component* Sender);
  void B_ImprimeClick(ui::Component* Sender);
  void B_SairClick(ui::Component* Sender);
  /// Runs the report into the viewer the first time only.
  void NumEdit1Enter(ui::Component* Sender);
  /// Goes to the typed page.
  void NumEdit1Exit(ui::Component* Sender);
  void NumEdit1KeyDown(ui::Component* Sender, std::uint16_t& Key, ui::ShiftState Shift);
  void VuvadeComboBox1Change(ui::Component* Sender);
  void ppViewer1PageChange(ui::Component* Sender);
  void ppViewer1StatusChange(ui::Component* Sender);
  void Imprime1Click(ui::Component* Sender);
  void Irparapgina1Click(ui::Component* Sender);
  void Zoom1Click(ui::Component* Sender);
  void Sair1Click(ui::Component* Sender);
  /// Wherever the focus is: Ctrl+F (search box), F3 and Shift+F3 (next and
  /// previous hit), Ctrl+S (save), and the paging keys (Page Up, Page Down,
  /// Ctrl+Home, Ctrl+End).
  void FormKeyDown(ui::Component* Sender, std::uint16_t& Key, ui::ShiftState Shift);
  /// Ctrl+F: into the search box.
  void PesquisarClick(ui::Component* Sender);
  /// The next (F3, Enter in the search box) or previous (Shift+F3, Shift+Enter) hit.
  void Pesquisa(bool Proxima);
  void edtPesquisaKeyDown(ui::Component* Sender, std::uint16_t& Key, ui::ShiftState Shift);
  void ppViewer1SearchDone(ui::Component* Sender, TppViewer::SearchOutcome Outcome);
  /// Salvar: the report shown, as PDF or workbook, through the export dialog.
  void B_SalvarClick(ui::Component* Sender);

  /// The report has run into the viewer since the window was last shown.
  bool Executed() const { return Executed_; }

 private:
  void BuildToolBar();
  void BuildPagingGroup();
  void BuildZoomGroup();
  void BuildMenu();
  void BuildSearchGroup();
  /// The keyboard table of the page-number box; false for a key it has no row for.
  bool PagingKey(std::uint16_t Key, ui::ShiftState Shift);
  /// The "bottom" of the current page: the vertical range less the client height.
  int Bottom() const;

  bool Executed_ = false;
};

/// The last preview window created (nullptr once it is gone).
extern TF_Preview* F_Preview;

}  // namespace orbex
