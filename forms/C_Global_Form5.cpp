// The root form's layout: caption placeholder, size, border and the strip.
#include "forms/C_Global_Form5.h"

#include "forms/U_BarraComandos.h"

namespace orbex {

// The white form font set here is inherited; TF_Single_Form5 switches its font color back to
// black.
TF_Global_Form5::TF_Global_Form5(ui::Component* owner) : ui::Form(owner) {
  SetName("F_Global_Form5");
  SetCaption("<Inserir um Título>");
  SetClientSize(398, 210);
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  ui::Font font;
  font.color = ui::clWhite;
  SetFont(font);

  // The strip's four parts are copied into this form's fields. The 1-pixel white panel then takes
  // the first pixel of ToolBar1, which is why B_Sair starts at 1.
  const BarraComandos barra = CriaBarraComandosFormulario(this);
  Panel_ToolBar = barra.Panel_ToolBar;
  Panel_TopToolBar = barra.Panel_TopToolBar;
  Bevel_Panel = barra.Bevel_Panel;
  ToolBar1 = barra.ToolBar1;
  Panel_Separator_1 = new ui::Panel(this, ToolBar1);
  Panel_Separator_1->SetName("Panel_Separator_1");
  Panel_Separator_1->SetBounds(0, 0, 1, 26);
  Panel_Separator_1->SetBevelOuter(ui::BevelCut::None);
  Panel_Separator_1->SetColor(ui::clWhite);
}

}  // namespace orbex
