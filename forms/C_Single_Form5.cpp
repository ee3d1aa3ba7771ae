// The simple form: Sair, its Esc shortcut and the Enter navigation.
#include "forms/C_Single_Form5.h"

#include "platform/ui/application.h"

namespace orbex {

// KeyPreview makes the form see key presses before its controls do, and FormKeyPress depends on
// that for the Enter navigation.
TF_Single_Form5::TF_Single_Form5(ui::Component* owner) : TF_Global_Form5(owner) {
  SetName("F_Single_Form5");
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetBorderIcons(true, true, false);
  SetFontColor(ui::clBlack);
  SetKeyPreview(true);

  B_Sair = new ui::SpeedButton(this, ToolBar1);
  B_Sair->SetName("B_Sair");
  B_Sair->SetCaption("&Sair");
  B_Sair->SetHint("Fechar a tela");
  B_Sair->SetShowHint(true);
  B_Sair->SetFlat(true);
  B_Sair->SetLayout(ui::GlyphLayout::Top);
  B_Sair->SetBounds(1, 0, 70, 26);
  ui::Font font;
  font.bold = true;
  font.color = ui::clNavy;
  B_Sair->SetFont(font);

  PopupMenu3 = new ui::PopupMenu(this);
  PopupMenu3->SetName("PopupMenu3");
  // The Esc shortcut lives on the form's popup menu item, and its handler clicks B_Sair. A
  // descendant that rebinds B_Sair's OnClick therefore changes what Esc does too.
  Sair1 = PopupMenu3->Add("Sair1", "&Sair", "Esc");
  SetPopupMenu(PopupMenu3);

  B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
  Sair1->OnClick = [this](ui::Component* s) { Sair1Click(s); };
  OnCreate = [this](ui::Component* s) { FormCreate(s); };
  OnKeyPress = [this](ui::Component* s, char16_t& key) { FormKeyPress(s, key); };
}

void TF_Single_Form5::B_SairClick(ui::Component*) { Close(); }
void TF_Single_Form5::Sair1Click(ui::Component*) { B_Sair->Click(); }
// Descendants that replace this handler call it first, as the inconsistency list does.
void TF_Single_Form5::FormCreate(ui::Component*) { ui::Application::Instance().ProcessMessages(); }
// The key is passed by reference, so NavigateOnEnter can change or consume it before the focused
// control receives it.
void TF_Single_Form5::FormKeyPress(ui::Component*, char16_t& key) { ui::NavigateOnEnter(*this, key); }

}  // namespace orbex
