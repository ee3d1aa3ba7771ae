// The consultation form of the suite: Localizar, Detalhes, Imprime and
// Gráfico commands and the title-click sort of its grids by the database,
// over the lookup markers. The export destination dialog derives from it.
#pragma once

#include "forms/C_Single_Form5.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid_column.h"
#include "platform/ui/panels.h"

namespace orbex {

class TF_Consult_Form5 : public TF_Single_Form5 {
 public:
  explicit TF_Consult_Form5(ui::Component* owner = nullptr);

  // Components
  ui::ToolButton* ToolButton1;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* b_detalhe;
  ui::SpeedButton* b_imprime;
  ui::SpeedButton* b_grafico;
  ui::PrintDialog* PrintDialog1;

  // Handlers
  /// Leaves the form without an active control, so the focused control's
  /// exit handling runs; descendants bind their own search in its place.
  void B_LocalizaClick(ui::Component* sender);
  /// For a data grid's title clicks (`sender` is the grid): sorts the grid's
  /// query by the clicked column in the database. A statement without the
  /// markers gets them at its end on the first click. Other datasets are
  /// left alone. A database error goes to the caller (the application's
  /// handler when bound to a grid); the cursor is always restored.
  void CliqueTitulo(ui::Component* sender, ui::GridColumn& Column);
};

}  // namespace orbex
