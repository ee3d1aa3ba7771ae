// Dialog services: message dialogs and system message boxes, the file save
// dialog, print set-up, the clipboard and opening a file in the desktop's
// spreadsheet program. All go through one replaceable service, so tests
// answer them from a script and never wait on a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace ui {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
using MsgDlgButtons = std::vector<MsgDlgBtn>;

/// What a message dialog or message box asks.
struct MessageRequest {
  std::string text;
  std::string caption;  ///< title; the dialog type's title when empty
  MsgDlgType type = MsgDlgType::Information;
  MsgDlgButtons buttons{MsgDlgBtn::OK};
  bool system_box = false;  ///< a system message box rather than a message dialog
};

struct SaveFileRequest {
  std::string title, initial_dir, file_name, default_ext, filter;
  bool overwrite_prompt = false;
};

struct PrintSetup {
  bool page_numbers = false;  ///< the page-range option is offered
  int copies = 1;
  int from_page = 0, to_page = 0;  ///< 0: all pages
  std::string printer_name;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  /// Shows the message and returns the button chosen (an mr... value).
  virtual int Message(const MessageRequest& request) = 0;
  /// The chosen file name, or nullopt when cancelled.
  virtual std::optional<std::string> SaveFile(const SaveFileRequest& request) = 0;
  /// Lets the user set up the print; false when cancelled.
  virtual bool Print(PrintSetup& setup) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  /// Opens the file in the desktop's program for spreadsheets; false when none could.
  virtual bool OpenInSpreadsheet(const std::string& path) = 0;
};

/// The service in use (the real dialogs unless a test installed its own).
DialogService& Dialogs();
/// Installs `service` (nullptr: the real dialogs again); returns the previous one.
DialogService* SetDialogs(DialogService* service);

/// The system's texts for titles and buttons, in Portuguese unless the
/// localiser holds others ("Aviso", "&Sim", ...).
std::string DialogTitle(MsgDlgType type);
std::string ButtonCaption(MsgDlgBtn button);

/// Message dialog: returns the modal result of the pressed button.
int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, int help_context = 0);
void ShowMessage(const std::string& text);
/// Error box of the application's default exception handling.
void ShowErrorBox(const std::string& text);

/// System message box flags and answers (same numbers as the system's).
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                   MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                   MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

/// The clipboard as the forms use it.
struct ClipboardAccess {
  void SetAsText(const std::string& text) { Dialogs().SetClipboardText(text); }
  std::string AsText() { return Dialogs().ClipboardText(); }
};
inline ClipboardAccess Clipboard() { return {}; }

/// File save dialog component.
class SaveDialog : public Component {
 public:
  explicit SaveDialog(Component* owner) : Component(owner) {}
  SaveFileRequest Options;
  /// Runs the dialog; on confirmation FileName() holds the chosen name.
  bool Execute();
  const std::string& FileName() const { return Options.file_name; }
  void SetFileName(std::string name) { Options.file_name = std::move(name); }
};

/// Print set-up dialog component.
class PrintDialog : public Component {
 public:
  explicit PrintDialog(Component* owner) : Component(owner) {}
  PrintSetup Setup;
  bool Execute() { return Dialogs().Print(Setup); }
};

}  // namespace ui
