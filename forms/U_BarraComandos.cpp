// The command pieces shared by the suite's dialogs.
#include "forms/U_BarraComandos.h"

namespace orbex {

ui::SpeedButton* BotaoComando(ui::Form* form, ui::Control* bar, const char* name, const char* caption, int left,
                              int width) {
  auto* b = new ui::SpeedButton(form, bar);
  b->SetName(name);
  b->SetCaption(caption);
  b->SetFlat(true);
  b->SetBounds(left, 0, width, 26);
  ui::Font font;
  font.bold = true;
  font.color = ui::clNavy;
  b->SetFont(font);
  return b;
}

BarraComandos CriaBarraComandos(ui::Form* form, int width, int button_width) {
  BarraComandos b{};
  b.Panel_ToolBar = new ui::Panel(form, form);
  b.Panel_ToolBar->SetName("Panel_ToolBar");
  b.Panel_ToolBar->SetHeight(37);
  b.Panel_ToolBar->SetAlign(ui::Align::Top);
  b.Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
  b.Panel_ToolBar->SetColor(ui::clWhite);
  b.Panel_TopToolBar = new ui::Panel(form, b.Panel_ToolBar);
  b.Panel_TopToolBar->SetName("Panel_TopToolBar");
  b.Panel_TopToolBar->SetAlign(ui::Align::Client);
  b.Panel_TopToolBar->SetBevelOuter(ui::BevelCut::None);
  b.Panel_TopToolBar->SetColor(ui::clWhite);
  b.Bevel_Panel = new ui::Bevel(form, b.Panel_ToolBar);
  b.Bevel_Panel->SetName("Bevel_Panel");
  b.Bevel_Panel->SetHeight(3);
  b.Bevel_Panel->SetAlign(ui::Align::Bottom);
  b.Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
  b.ToolBar1 = new ui::ToolBar(form, b.Panel_TopToolBar);
  b.ToolBar1->SetName("ToolBar1");
  b.ToolBar1->SetBounds(0, 5, width, 29);
  b.ToolBar1->SetButtonWidth(button_width);
  b.ToolBar1->SetButtonHeight(26);
  b.ToolBar1->SetColor(ui::clWhite);
  return b;
}

BarraComandos CriaBarraComandosFormulario(ui::Form* form) {
  BarraComandos b{};
  b.Panel_ToolBar = new ui::Panel(form, form);
  b.Panel_ToolBar->SetName("Panel_ToolBar");
  b.Panel_ToolBar->SetHeight(37);
  b.Panel_ToolBar->SetAlign(ui::Align::Top);
  b.Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
  b.Panel_ToolBar->SetColor(ui::clWhite);
  b.Bevel_Panel = new ui::Bevel(form, b.Panel_ToolBar);
  b.Bevel_Panel->SetName("Bevel_Panel");
  b.Bevel_Panel->SetHeight(3);
  b.Bevel_Panel->SetAlign(ui::Align::Bottom);
  b.Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
  b.Panel_TopToolBar = new ui::Panel(form, b.Panel_ToolBar);
  b.Panel_TopToolBar->SetName("Panel_TopToolBar");
  b.Panel_TopToolBar->SetHeight(5);
  b.Panel_TopToolBar->SetAlign(ui::Align::Top);
  b.Panel_TopToolBar->SetBevelOuter(ui::BevelCut::None);
  b.Panel_TopToolBar->SetColor(ui::clWhite);
  b.ToolBar1 = new ui::ToolBar(form, b.Panel_ToolBar);
  b.ToolBar1->SetName("ToolBar1");
  b.ToolBar1->SetHeight(30);
  b.ToolBar1->SetAlign(ui::Align::Top);
  b.ToolBar1->SetButtonWidth(70);
  b.ToolBar1->SetButtonHeight(26);
  b.ToolBar1->SetColor(ui::clWhite);
  return b;
}

ui::DBGrid* CriaGradeResultado(ui::Form* form, ui::DataSource* source) {
  auto* grid = new ui::DBGrid(form, form);
  grid->SetName("DBGrid1");
  grid->SetAlign(ui::Align::Client);
  grid->SetDataSource(source);
  grid->SetReadOnly(true);
  grid->SetTitleBold(true);
  grid->SetRowIndicator(true);
  grid->SetLines(true);
  return grid;
}

MenuComandos CriaMenuComandos(ui::Form* form, const char* pesquisar) {
  MenuComandos m{};
  m.PopupMenu1 = new ui::PopupMenu(form);
  m.PopupMenu1->SetName("PopupMenu1");
  m.Pesquisar1 = m.PopupMenu1->Add("Pesquisar1", pesquisar, "F3");
  m.N1 = m.PopupMenu1->Add("N1", "-");
  m.OK1 = m.PopupMenu1->Add("OK1", "OK", "Enter");
  m.Cancela1 = m.PopupMenu1->Add("Cancela1", "Cancela", "Esc");
  return m;
}

}  // namespace orbex
