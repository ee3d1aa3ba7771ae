// Forms: showing (modal and not), closing, releasing, the active control and
// tab-order navigation.
#include "platform/ui/form.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/application.h"

namespace ui {

namespace {

// The window of a form: hands the close box to the form's own Close.
class FormWindow : public QWidget {
 public:
  FormWindow() = default;
  Form* form = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    Guarded([this] {
      if (form) form->WindowCloseRequested();
    });
  }
};

}  // namespace

Form::Form(Component* owner) : Control(owner, new FormWindow) {
  static_cast<FormWindow*>(Widget())->form = this;
  Widget()->setWindowFlag(Qt::Window, true);
  Widget()->setFocusPolicy(Qt::NoFocus);
  Application::Instance();  // the font substitutions and the key router
  SetFont(ui::Font{});      // "MS Sans Serif" 8 pt, which the controls inherit
  SetVisible(false);
}

Form::~Form() {
  destroying_ = true;
  active_ = nullptr;
  if (loop_) loop_->quit();
  Application::Instance().FormGone(this);
  DestroyComponents();
}

void Form::BeforeDestruction() {
  destroying_ = true;
  Dispatch(this, OnDestroy, this);
}

void Form::DoCreate() { Dispatch(this, OnCreate, this); }

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Widget()->setWindowTitle(QString::fromStdString(caption_));
}

void Form::SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
void Form::SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
void Form::SetClientSize(int width, int height) {
  if (border_style_ != BorderStyle::Sizeable) Widget()->setFixedSize(width, height);
  Widget()->resize(width, height);
}

void Form::SetBorderStyle(BorderStyle style) {
  border_style_ = style;
  QWidget* w = Widget();
  w->setWindowFlag(Qt::FramelessWindowHint, style == BorderStyle::None);
  if (style == BorderStyle::Sizeable) {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    w->setFixedSize(w->size());
  }
}

void Form::SetBorderIcons(bool system_menu, bool minimize, bool maximize) {
  QWidget* w = Widget();
  w->setWindowFlag(Qt::CustomizeWindowHint, true);
  w->setWindowFlag(Qt::WindowTitleHint, true);
  w->setWindowFlag(Qt::WindowSystemMenuHint, system_menu);
  w->setWindowFlag(Qt::WindowCloseButtonHint, system_menu);
  w->setWindowFlag(Qt::WindowMinimizeButtonHint, minimize);
  w->setWindowFlag(Qt::WindowMaximizeButtonHint, maximize);
}

bool Form::IsShowing() const { return Widget()->isVisible(); }

void Form::ApplyTabOrder() {
  QWidget* previous = nullptr;
  for (Control* c : TabOrderList()) {
    QWidget* w = c->FocusWidget();
    if (previous && w && w->window() == previous->window()) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void Form::ShowWindow() {
  QWidget* w = Widget();
  Dispatch(this, OnShow, this);
  if (!modal_ && w->isVisible()) return;
  if (position_ == Position::ScreenCenter && !shown_once_) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
  } else if (position_ == Position::OwnerFormCenter) {
    QWidget* owner = QApplication::activeWindow();
    if (owner == w || (owner && !owner->isVisible())) owner = nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect over = owner ? owner->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    QPoint at = over.center() - QPoint(w->width() / 2, w->height() / 2);
    if (screen) {
      // Wholly on the screen, its title bar first.
      const QRect area = screen->availableGeometry();
      at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - w->width())));
      at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - w->height())));
    }
    w->move(at);
  }
  shown_once_ = true;
  Control::SetVisible(true);
  ApplyTabOrder();
  if (window_state_ == WindowState::Maximized) w->showMaximized();
  else w->show();
  w->activateWindow();
  // The active control set before showing (or else the first in tab order)
  // takes the focus, and its enter handler runs now.
  if (active_) {
    if (QWidget* fw = active_->FocusWidget()) fw->setFocus(Qt::ActiveWindowFocusReason);
  } else {
    const auto list = TabOrderList();
    if (!list.empty()) FocusControl(list.front());
  }
}

void Form::Show() {
  ShowWindow();
}

int Form::ShowModal() {
  if (modal_) throw std::logic_error("Cannot make a visible window modal");
  modal_ = true;
  modal_result_ = mrNone;
  Widget()->setWindowModality(Qt::ApplicationModal);
  ShowWindow();
  QEventLoop loop;
  loop_ = &loop;
  Application::Instance().ModalStarted(this);
  for (;;) {
    if (destroying_) break;
    if (modal_result_ != mrNone) {
      if (CloseQuery()) break;
      modal_result_ = mrNone;
    }
    loop.exec();
  }
  loop_ = nullptr;
  const int result = modal_result_;
  if (!destroying_) {
    CloseAction action = CloseAction::Hide;
    if (OnClose) Dispatch(this, OnClose, this, action);
    Widget()->hide();
    Widget()->setWindowModality(Qt::NonModal);
    Control::SetVisible(false);
    Dispatch(this, OnHide, this);
    modal_ = false;
    if (action == CloseAction::Free) Release();
  }
  return result;
}

void Form::SetModalResult(int result) {
  modal_result_ = result;
  if (modal_ && result != mrNone && loop_) loop_->quit();
}

bool Form::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) Dispatch(this, OnCloseQuery, this, can_close);
  return can_close;
}

void Form::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  if (OnClose) Dispatch(this, OnClose, this, action);
  if (action == CloseAction::None) return;
  Hide();
  if (action == CloseAction::Free) Release();
}

void Form::WindowCloseRequested() { Close(); }

void Form::Hide() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!Widget()->isVisible()) return;
  Widget()->hide();
  Control::SetVisible(false);
  Dispatch(this, OnHide, this);
}

void Form::Release() {
  if (!modal_) Widget()->hide();
  Application::Instance().ReleaseLater(this);
}

void Form::SetActiveControl(Control* control) {
  if (control == nullptr) {
    if (active_ && !ExitActive()) return;
    // The window itself holds the keyboard now, so keys still reach the form.
    if (Widget()->isVisible()) Widget()->setFocus(Qt::OtherFocusReason);
    return;
  }
  FocusControl(control);
}

bool Form::ExitActive() {
  Control* old = active_;
  active_ = nullptr;
  exiting_ = old;
  exit_refused_ = false;
  try {
    old->DoExit();
  } catch (...) {
    // An overridden exit hook failed: report it; the focus still moves on.
    exiting_ = nullptr;
    Application::Instance().HandleException(old, std::current_exception());
  }
  exiting_ = nullptr;
  if (exit_refused_) {
    active_ = old;
    if (Widget()->isVisible())
      if (QWidget* w = old->FocusWidget()) w->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void Form::FocusControl(Control* control) {
  if (destroying_) return;
  if (control == this) control = nullptr;
  if (exiting_) {
    // Called from an exit handler: focusing the leaving control refuses the move.
    if (control == exiting_) exit_refused_ = true;
    return;
  }
  if (control != active_) {
    if (active_ && !ExitActive()) return;
    active_ = control;
    if (control) control->DoEnter();
    if (active_ != control) return;
  }
  if (control && Widget()->isVisible())
    if (QWidget* w = control->FocusWidget(); w && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

void Form::FocusChangedByWindowSystem(Control* control) {
  if (destroying_ || control == this || control == active_) return;
  FocusControl(control);
}

void Form::ControlGone(Control* control) {
  if (active_ == control) active_ = nullptr;
}

namespace {
/// Every control that can take the focus, in tab order (tab stops or not).
std::vector<Control*> FocusableInTabOrder(const Control& root) {
  std::vector<Control*> out;
  std::function<void(const Control*)> walk = [&](const Control* parent) {
    for (Control* c : parent->TabList()) {
      if (c->CanFocus()) out.push_back(c);
      walk(c);
    }
  };
  walk(&root);
  return out;
}
}  // namespace

std::vector<Control*> Form::TabOrderList() const {
  std::vector<Control*> out;
  for (Control* c : FocusableInTabOrder(*this))
    if (c->TabStop()) out.push_back(c);
  return out;
}

void Form::SelectNext(Control* current, bool forward) {
  // From the current control's place in the tab order (also when it is no
  // stop itself, as a radio item the mouse chose), to the next stop, round
  // the end to the start: a closed cycle.
  const auto all = FocusableInTabOrder(*this);
  const auto it = std::find(all.begin(), all.end(), current);
  const size_t n = all.size();
  const size_t at = it == all.end() ? (forward ? n - 1 : 0) : static_cast<size_t>(it - all.begin());
  for (size_t step = 1; step <= n; ++step) {
    Control* next = all[forward ? (at + step) % n : (at + n - step) % n];
    if (next->TabStop()) {
      FocusControl(next);
      return;
    }
  }
}

void NavigateOnEnter(Form& form, char16_t& key) {
  if (key != u'\r') return;
  Control* focused = form.ActiveControl();
  const auto kind = focused ? focused->EnterBehaviour() : Control::EnterKind::Navigate;
  switch (kind) {
    case Control::EnterKind::KeepKey:
      return;
    case Control::EnterKind::NextColumn:
      focused->SelectNextColumn();
      return;
    case Control::EnterKind::Navigate:
      key = 0;
      form.SelectNext(focused, true);
      return;
  }
}

}  // namespace ui
