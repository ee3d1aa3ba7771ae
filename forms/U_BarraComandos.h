// The suite's command strip at the top of its dialogs: a white tool bar of
// flat, bold navy buttons over a bevel line.
#pragma once

#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/panels.h"

namespace orbex {

/// A flat command button, bold navy, 26 high.
ui::SpeedButton* BotaoComando(ui::Form* form, ui::Control* bar, const char* name, const char* caption, int left,
                              int width);

struct BarraComandos {
  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::Bevel* Bevel_Panel;
  ui::ToolBar* ToolBar1;
};

/// The strip across the top of `form`, `width` wide, its buttons `button_width` wide.
BarraComandos CriaBarraComandos(ui::Form* form, int width, int button_width);

}  // namespace orbex
