// The root form's layout: caption placeholder, size, border and the strip.
#include "forms/C_Global_Form5.h"

namespace orbex {

TF_Global_Form5::TF_Global_Form5(ui::Component* owner) : ui::Form(owner) {
  SetName("F_Global_Form5");
  SetCaption("<Inserir um Título>");
  SetClientSize(398, 210);
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  ui::Font font;
  font.color = ui::clWhite;
  SetFont(font);

  Panel_ToolBar = new ui::Panel(this, this);
  Panel_ToolBar->SetName("Panel_ToolBar");
  Panel_ToolBar->SetHeight(37);
  Panel_ToolBar->SetAlign(ui::Align::Top);
  Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
  Panel_ToolBar->SetColor(ui::clWhite);
  Bevel_Panel = new ui::Bevel(this, Panel_ToolBar);
  Bevel_Panel->SetName("Bevel_Panel");
  Bevel_Panel->SetHeight(3);
  Bevel_Panel->SetAlign(ui::Align::Bottom);
  Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
  Panel_TopToolBar = new ui::Panel(this, Panel_ToolBar);
  Panel_TopToolBar->SetName("Panel_TopToolBar");
  Panel_TopToolBar->SetHeight(5);
  Panel_TopToolBar->SetAlign(ui::Align::Top);
  Panel_TopToolBar->SetBevelOuter(ui::BevelCut::None);
  Panel_TopToolBar->SetColor(ui::clWhite);
  ToolBar1 = new ui::ToolBar(this, Panel_ToolBar);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetHeight(30);
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetButtonWidth(70);
  ToolBar1->SetButtonHeight(26);
  ToolBar1->SetColor(ui::clWhite);
  Panel_Separator_1 = new ui::Panel(this, ToolBar1);
  Panel_Separator_1->SetName("Panel_Separator_1");
  Panel_Separator_1->SetBounds(0, 0, 1, 26);
  Panel_Separator_1->SetBevelOuter(ui::BevelCut::None);
  Panel_Separator_1->SetColor(ui::clWhite);
}

}  // namespace orbex
