// The test kit: act on forms from a test without ever blocking on a window.
// Modal loops run actions scheduled with WhileModal; message boxes and the
// other dialogs are answered by ScriptedDialogs; keys, typing and clicks go
// to the real widgets; Screenshot writes what a form shows to a PNG.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace ui::test {

/// Runs `action` inside the next modal loop that starts (its form is given).
/// A modal form that starts with no action waiting fails the test and is
/// cancelled; one still open 10 s after its action ran is cancelled too.
void WhileModal(std::function<void(Form& form)> action);
/// Actions not yet taken by a modal loop.
int PendingModalActions();

/// Shows `form` (not modally) and waits until its window is active.
void ShowAndActivate(Form& form);
/// Sends the key to the widget of `control` that takes the focus.
void PressKey(Control& control, std::uint16_t key, ShiftState shift = {});
/// Sends the key where the keyboard focus of `form`'s window is now (the
/// window itself when no control has it), as a user's key press goes.
void PressKeyInFocus(Form& form, std::uint16_t key, ShiftState shift = {});
/// Types `text` (UTF-8, accented letters included) into `control`.
void Type(Control& control, const std::string& text);
/// A left click of the mouse in the middle of the control (nothing happens
/// when it is disabled, as for a user).
void ClickMouse(Control& control);
void DoubleClickMouse(Control& control);
/// What the control shows: caption, text, selected entry.
std::string ShownText(Control& control);
/// Handles pending events.
void Settle();
/// Writes what the form shows to a PNG file; false when it cannot.
bool Screenshot(Form& form, const std::string& png_path);

/// Two sibling controls, by name, that the form's design places one on the other.
using DesignedOverlap = std::pair<std::string, std::string>;
/// Checks the form as it is laid out now and returns what is wrong, one line
/// each (empty when all is well): a shown control that reaches outside its
/// parent, two shown sibling controls that overlap (where a control draws
/// only part of its box, as a radio group without border, only that part
/// counts) unless `designed` names the pair, a label whose text is wider
/// than the label.
std::vector<std::string> GeometryProblems(Form& form, const std::vector<DesignedOverlap>& designed = {});

/// Replaces the dialogs while alive; answers them from a script and records them.
class ScriptedDialogs : public DialogService {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  /// The answer (an mr... value) to the next message; unanswered messages
  /// get their first button.
  void AnswerNextMessage(int result) { message_answers_.push_back(result); }
  void AnswerNextSave(std::optional<std::string> file) { save_answers_.push_back(std::move(file)); }
  void AnswerNextPrint(bool ok) { print_answers_.push_back(ok); }
  void SetSpreadsheetAvailable(bool available) { spreadsheet_available_ = available; }

  std::vector<MessageRequest> messages;
  std::vector<SaveFileRequest> saves;
  std::vector<std::string> opened_in_spreadsheet;
  std::string clipboard;
  int prints = 0;

  int Message(const MessageRequest& request) override;
  std::optional<std::string> SaveFile(const SaveFileRequest& request) override;
  bool Print(PrintSetup& setup) override;
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() override { return clipboard; }
  bool OpenInSpreadsheet(const std::string& path) override;

 private:
  DialogService* previous_;
  std::deque<int> message_answers_;
  std::deque<std::optional<std::string>> save_answers_;
  std::deque<bool> print_answers_;
  bool spreadsheet_available_ = true;
};

}  // namespace ui::test
