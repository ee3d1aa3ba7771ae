// The root of the suite's form family: the form with the white command
// strip that every other base form and the suite's forms inherit.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/panels.h"

namespace orbex {

class TF_Global_Form5 : public ui::Form {
 public:
  explicit TF_Global_Form5(ui::Component* owner = nullptr);

  // Components
  ui::Panel* Panel_ToolBar;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Panel* Panel_Separator_1;
};

}  // namespace orbex
