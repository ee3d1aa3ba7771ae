// The key router: for a key pressed in a form, the focused control's menu
// shortcuts (then its parents', then the form's) come first; a key taken by a
// shortcut reaches nobody else. Tab and Shift+Tab then move round the form's
// tab order. Then key preview (the form's OnKeyDown and OnKeyPress), then the
// control's; either may take or change the key.
#include "platform/ui/event_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace ui {

int VirtualKeyFromQt(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    default: return 0;
  }
}

namespace {

ShiftState ShiftOf(Qt::KeyboardModifiers m) {
  return ShiftState{(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0};
}

// The character a key produces, as the system's character messages give it:
// Enter 13, Esc 27, Backspace 8, Ctrl+letter 1..26; 0 for none.
char16_t CharOf(const QKeyEvent& e) {
  const int k = e.key();
  const auto m = e.modifiers();
  if (m & Qt::AltModifier) return 0;
  if (k == Qt::Key_Return || k == Qt::Key_Enter) return u'\r';
  if (k == Qt::Key_Escape) return 27;
  if (k == Qt::Key_Backspace) return 8;
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return 0;
  if ((m & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<char16_t>(k - Qt::Key_A + 1);
  const QString text = e.text();
  if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) return text[0].unicode();
  return 0;
}

class EventRouter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) last_event_ = nullptr;
    if (event->type() != QEvent::KeyPress || resending_ == event) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // Qt offers a key that a widget ignored to its parents again: route it once.
    if (last_event_ == event && last_receiver_ && widget != last_receiver_ && widget->isAncestorOf(last_receiver_))
      return false;
    last_event_ = event;
    last_receiver_ = widget;
    Control* control = Control::FromWidget(widget);
    if (!control) return false;
    Form* form = control->GetForm();
    if (!form || form->Destroying()) return false;
    // Overridden key hooks run outside the event dispatcher: nothing may
    // unwind through the window system; a failure takes the key.
    try {
      return Route(*form, *control, static_cast<QKeyEvent&>(*event), widget);
    } catch (...) {
      Application::Instance().HandleException(control, std::current_exception());
      return true;
    }
  }

  void FocusChanged(QWidget*, QWidget* now) {
    if (!now) return;  // the application lost the focus: no exit handler runs
    Control* control = Control::FromWidget(now);
    if (!control) return;
    if (Form* form = control->GetForm(); form && !form->Destroying()) {
      try {
        form->FocusChangedByWindowSystem(control);
      } catch (...) {
        Application::Instance().HandleException(control, std::current_exception());
      }
    }
  }

 private:
  bool Route(Form& form, Control& control, QKeyEvent& e, QWidget* receiver) {
    std::uint16_t key = static_cast<std::uint16_t>(VirtualKeyFromQt(e.key()));
    const ShiftState shift = ShiftOf(e.modifiers());
    if (key != 0 && key != vk::Shift && key != vk::Control && key != vk::Menu) {
      for (Control* c = &control; c; c = c->Parent())
        if (PopupMenu* menu = c->GetPopupMenu(); menu && menu->IsShortCut(ShortCut{key, shift})) return true;
    }
    // Tab and Shift+Tab go round the form's tab order, a closed cycle, before
    // any key handler sees them (as the system's dialog keys do), unless the
    // control keeps them (a grid between its cells).
    if (key == vk::Tab && !shift.ctrl && !shift.alt) {
      Control* current = form.ActiveControl() ? form.ActiveControl() : &control;
      if (current->WantsTab(!shift.shift)) return false;
      form.SelectNext(current == &form ? nullptr : current, !shift.shift);
      return true;
    }
    // Keys without a virtual key (characters typed through an input method)
    // have no key-down stage.
    if (key != 0) {
      if (form.KeyPreview() && &control != &form) {
        form.KeyDown(key, shift);
        if (key == 0) return true;
      }
      control.KeyDown(key, shift);
      if (key == 0) return true;
    }
    const char16_t original = CharOf(e);
    char16_t ch = original;
    if (ch != 0) {
      if (form.KeyPreview() && &control != &form) {
        form.KeyPress(ch);
        if (ch == 0) return true;
      }
      control.KeyPress(ch);
      if (ch == 0) return true;
      if (ch != original) {
        // A handler changed the character: the control receives the new one.
        const QString text(QChar(static_cast<ushort>(ch)));
        const int qt_key = ch == u'\r' ? int(Qt::Key_Return) : ch == 8 ? int(Qt::Key_Backspace) : int(QChar(ch).toUpper().unicode());
        QKeyEvent replaced(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
        resending_ = &replaced;
        QCoreApplication::sendEvent(receiver, &replaced);
        resending_ = nullptr;
        return true;
      }
    }
    return false;
  }

  QEvent* resending_ = nullptr;
  QEvent* last_event_ = nullptr;
  QPointer<QWidget> last_receiver_;
};

}  // namespace

void InstallEventRouter() {
  static EventRouter* router = nullptr;
  if (router) return;
  router = new EventRouter;
  qApp->installEventFilter(router);
  QObject::connect(qApp, &QApplication::focusChanged, router,
                   [](QWidget* old, QWidget* now) { router->FocusChanged(old, now); });
}

}  // namespace ui
