// The command pieces the suite's dialogs share: the strip at the top (a
// white tool bar of flat, bold navy buttons over a bevel line), and the
// lookups' result grid and command menu.
#pragma once

#include "platform/ui/buttons.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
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

/// The lookups' strip across the top of `form`, `width` wide, its buttons `button_width` wide.
BarraComandos CriaBarraComandos(ui::Form* form, int width, int button_width);

/// The base forms' strip: a 5-pixel white margin over a tool bar 30 high
/// across the whole form, its buttons 70 wide.
BarraComandos CriaBarraComandosFormulario(ui::Form* form);

/// The lookups' result list "DBGrid1": read-only, filling the rest of the
/// form, bold titles, row indicator and lines, over `source`.
ui::DBGrid* CriaGradeResultado(ui::Form* form, ui::DataSource* source);

struct MenuComandos {
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Pesquisar1;
  ui::MenuItem* N1;
  ui::MenuItem* OK1;
  ui::MenuItem* Cancela1;
};

/// The lookups' command menu "PopupMenu1": search on F3 (captioned
/// `pesquisar`), a line, OK on Enter and Cancela on Esc.
MenuComandos CriaMenuComandos(ui::Form* form, const char* pesquisar);

}  // namespace orbex
