// The module's application object: adopts the host's Qt application (or makes
// one), the exception hook every handler's failure passes through, pending
// events, deferred release of forms and the hourglass cursor.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

class QApplication;
class QTranslator;

namespace ui {

class Component;
class Form;

/// The silent abort: stops an action; the application drops it without a message.
class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};
/// Raises the silent abort.
[[noreturn]] void SysAbort();

class Application {
 public:
  /// The module's application object; adopts the running QApplication or
  /// creates one on first use.
  static Application& Instance();

  /// Every exception that escapes an event handler comes here (sender, exception).
  /// Without a hook the message is shown in an error message box.
  std::function<void(Component* sender, const std::exception& error)> OnException;

  /// Hands an escaped exception to OnException; a silent abort is dropped.
  void HandleException(Component* sender, std::exception_ptr error);
  /// The same, once the event being handled now is done: for failures inside
  /// painting, model data and other Qt virtuals, where a message box must not
  /// open. While one waits, further ones are dropped (a failing paint would
  /// otherwise repeat with every repaint).
  void HandleExceptionLater(std::exception_ptr error);
  /// Handles the events waiting in the queue, then returns.
  void ProcessMessages();
  /// Shows `main_form` without making it modal and handles events until it
  /// is hidden or closed, so that the program's other windows (non-modal
  /// forms of a module) take input meanwhile.
  void Run(Form& main_form);
  /// Destroys `form` once the events waiting now have been handled.
  void ReleaseLater(Form* form);
  /// Handles pending events until every released form is gone (for tests and shutdown).
  void FlushReleases();

  /// Runs each time a form starts its modal loop, after it is shown (the
  /// test kit acts on modal forms through it).
  std::function<void(Form& form)> OnModalStart;
  void ModalStarted(Form* form);
  void FormGone(Form* form);

  /// The hourglass nesting level (0: normal cursor).
  int HourglassDepth() const { return hourglass_depth_; }
  bool OwnsQtApplication() const { return owns_qt_; }
  /// The title of message boxes without one.
  std::string Title = "ORBEX";

  /// The language of Qt's own texts and of the locale (month and day names
  /// of the calendar, the edit boxes' context menus, the print and file
  /// dialogs): "pt_BR" (the suite's, set at start), "es", "en". Qt's
  /// translations come from Debian's qt6-translations-l10n; where a
  /// language has none installed, Qt's texts stay English. Returns whether
  /// the translations were found.
  bool SetLanguage(const std::string& locale_name);
  const std::string& Language() const { return language_; }

 private:
  friend class HourglassCursor;
  Application();
  void ScheduleRelease(Form* form);
  int hourglass_depth_ = 0;
  bool owns_qt_ = false;
  bool later_pending_ = false;
  std::vector<Form*> pending_releases_;
  std::string language_;
  QTranslator* translator_ = nullptr;  // the one this object installed
};

/// Shows the hourglass while alive; the normal cursor comes back on every path.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

/// Runs an event handler: any exception goes to Application::HandleException.
template <class F, class... Args>
void Dispatch(Component* sender, const F& handler, Args&&... args) {
  if constexpr (std::is_constructible_v<bool, const F&>) {
    if (!handler) return;
  }
  try {
    handler(std::forward<Args>(args)...);
  } catch (...) {
    Application::Instance().HandleException(sender, std::current_exception());
  }
}

/// The toolkit's side of a Qt virtual (paint, event, model data): runs
/// `body`; an exception never unwinds into Qt, which cannot carry it and would
/// end the program, but reaches the application's handler after the event.
/// Returns false when `body` failed.
template <class F>
bool Guarded(const F& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    Application::Instance().HandleExceptionLater(std::current_exception());
    return false;
  }
}

}  // namespace ui
