// Forms: top-level windows with caption, client size, border, position, key
// preview, active control, modal result and the form events.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"

class QEventLoop;

namespace ui {

enum class CloseAction { None, Hide, Free };

class Form : public Control {
 public:
  explicit Form(Component* owner = nullptr);
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  void SetClientSize(int width, int height);

  BorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(BorderStyle style);
  /// Title-bar icons: system menu, minimise, maximise.
  void SetBorderIcons(bool system_menu, bool minimize, bool maximize);
  void SetPosition(Position position) { position_ = position; }
  void SetWindowState(WindowState state) { window_state_ = state; }
  WindowState GetWindowState() const { return window_state_; }

  /// The form sees every key before the focused control.
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool preview) { key_preview_ = preview; }

  Control* ActiveControl() const { return active_; }
  /// Makes `control` the active control; none takes the focus away, and the
  /// focused control's exit handler runs before this returns. An exit
  /// handler that focuses its own control again keeps the focus there.
  void SetActiveControl(Control* control);

  int GetModalResult() const { return modal_result_; }
  /// A non-zero result ends a modal showing (after OnCloseQuery agrees).
  void SetModalResult(int result);
  /// Shows the form and waits until it is closed; returns the modal result.
  int ShowModal();
  bool Modal() const { return modal_; }
  /// Shows the form without waiting.
  void Show();
  /// Modal: ends with mrCancel. Otherwise asks OnCloseQuery, runs OnClose, hides (or releases).
  void Close();
  void Hide();
  /// Destroys the form once the events waiting now are handled.
  void Release();
  /// The window is on screen.
  bool IsShowing() const;

  /// Moves the focus to the next (or previous) focusable control in tab order after `current`.
  void SelectNext(Control* current, bool forward = true);
  /// Focusable controls in tab order.
  std::vector<Control*> TabOrderList() const;

  NotifyEvent OnCreate, OnShow, OnHide, OnDestroy;
  std::function<void(Component* sender, bool& can_close)> OnCloseQuery;
  std::function<void(Component* sender, CloseAction& action)> OnClose;

  /// Fired by the factory once every constructor has bound its handlers.
  void DoCreate();

  // Used by controls and the focus tracker.
  void FocusControl(Control* control);
  void FocusChangedByWindowSystem(Control* control);
  void ControlGone(Control* control);
  bool Destroying() const { return destroying_; }
  /// Handles a close request of the window system (title-bar close box).
  void WindowCloseRequested();

 protected:
  void BeforeDestruction() override;

 private:
  bool CloseQuery();
  /// Runs the active control's exit; false when its handler kept the focus.
  bool ExitActive();
  void ShowWindow();
  void ApplyTabOrder();

  std::string caption_;
  BorderStyle border_style_ = BorderStyle::Sizeable;
  Position position_ = Position::Designed;
  WindowState window_state_ = WindowState::Normal;
  bool key_preview_ = false;
  Control* active_ = nullptr;
  int modal_result_ = mrNone;
  bool modal_ = false;
  QEventLoop* loop_ = nullptr;
  bool destroying_ = false;
  bool shown_once_ = false;
  Control* exiting_ = nullptr;   // the control whose exit handler runs now
  bool exit_refused_ = false;    // it asked for the focus back
};

/// Creates a form (or any component) and fires its OnCreate once all
/// constructors, base first, have bound their handlers.
template <class T, class... Args>
T* Create(Component* owner, Args&&... args) {
  T* object = new T(owner, std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<Form, T>) object->DoCreate();
  return object;
}

/// Enter navigation of the suite's base forms, for a form's key-press
/// handler: in a data grid the selected column moves right (wrapping) and the
/// key goes on; in a memo or a grid view the key is left alone; elsewhere the
/// key is taken and the focus moves to the next control.
void NavigateOnEnter(Form& form, char16_t& key);

}  // namespace ui
