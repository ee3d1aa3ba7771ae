// The simple form of the suite: a Sair (close) command on Esc and Enter
// moving to the next field; the inconsistency list derives from it.
#pragma once

#include "forms/C_Global_Form5.h"
#include "platform/ui/buttons.h"
#include "platform/ui/menus.h"

namespace orbex {

class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(ui::Component* owner = nullptr);

  // Components
  ui::SpeedButton* B_Sair;
  ui::PopupMenu* PopupMenu3;
  ui::MenuItem* Sair1;

  // Handlers
  /// Closes the form.
  void B_SairClick(ui::Component* sender);
  /// Esc: clicks B_Sair.
  void Sair1Click(ui::Component* sender);
  /// Lets the application handle its pending messages.
  void FormCreate(ui::Component* sender);
  /// Enter navigation: next field; in a data grid the next column; a memo keeps its Enter.
  void FormKeyPress(ui::Component* sender, char16_t& key);
};

}  // namespace orbex
