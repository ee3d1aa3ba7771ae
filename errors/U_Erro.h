// The error dialog and the application's exception handler: every error that
// escapes a form shows as the suite's own message, with the technical text one
// click away; a failed online accounting posting lists its inconsistencies.
#pragma once

#include <exception>
#include <string>

#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"

namespace orbex {

class TF_Erro : public ui::Form {
 public:
  explicit TF_Erro(ui::Component* owner = nullptr);

  // Components
  ui::Image* Image1;
  ui::Image* Image2;
  ui::Memo* Memo1;
  ui::SpeedButton* SpeedButton1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Copiarinformaestcnicas1;
  ui::MenuItem* Fechar1;

  /// The untranslated message of the last error shown.
  std::string sMensagemTecnica;

  /// The application's exception handler: the accounting inconsistencies for
  /// a message carrying "CTB_ONLINE", otherwise the translated message.
  void Translate(ui::Component* sender, const std::exception& e);

  // Handlers
  /// OK (and "Fechar"): closes the dialog.
  void SpeedButton1Click(ui::Component* sender);
  /// Puts the shown and the technical message on the clipboard.
  void Copiarinformaestcnicas1Click(ui::Component* sender);

 private:
  /// The suite's message for `message`, as the database gives it; the
  /// message itself when the database cannot be asked.
  std::string MensagemUsuario(const std::string& message);
  /// Records, lists and clears the inconsistencies of a failed posting.
  void ListaInconsistencias();

  bool listing_ = false;  // the accounting branch runs now
};

/// The shared error dialog (created at load, destroyed by LibExit).
extern TF_Erro* F_Erro;

}  // namespace orbex
