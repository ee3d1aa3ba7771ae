// Controls: widget ownership, geometry, alignment, focus, colour and font.
#include "platform/ui/control.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace ui {

namespace {

constexpr const char* kControlProperty = "orbex_ui_control";
int next_creation_index = 0;

// Re-lays out aligned children when the parent's size changes.
class AlignWatcher : public QObject {
 public:
  explicit AlignWatcher(Control* control) : control_(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Guarded([this] { control_->Realign(); });
    return QObject::eventFilter(watched, event);
  }

 private:
  Control* control_;
};

}  // namespace

Control::Control(Component* owner, QWidget* widget)
    : Component(owner), widget_(widget), creation_index_(next_creation_index++) {
  widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  widget_->installEventFilter(new AlignWatcher(this));
}

Control::~Control() {
  // Children die first (they were created after us and are owned by the form,
  // but a control may be freed on its own): detach them.
  for (Control* child : children_) child->parent_ = nullptr;
  if (parent_) parent_->RemoveChild(this);
  if (Form* form = GetForm(); form && form != this) form->ControlGone(this);
  if (widget_) {
    widget_->setProperty(kControlProperty, QVariant());
    delete widget_.data();
  }
}

Control* Control::FromWidget(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return static_cast<Control*>(v.value<void*>());
  }
  return nullptr;
}

void Control::SetParent(Control* parent) {
  if (parent_ == parent) return;
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  const QRect geometry = widget_->geometry();
  if (parent_) {
    parent_->AddChild(this);
    widget_->setParent(parent_->ClientWidget());
  } else {
    widget_->setParent(nullptr);
  }
  widget_->setGeometry(geometry);
  widget_->setVisible(visible_);
  ApplyFont();
  if (parent_) parent_->Realign();
}

void Control::AddChild(Control* child) {
  children_.push_back(child);
  if (!child->Windowed()) return;
  tab_list_.push_back(child);
  if (child->tab_order_ >= 0) child->SetTabOrder(child->tab_order_);
}

void Control::RemoveChild(Control* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), child), tab_list_.end());
}

Form* Control::GetForm() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<Form*>(const_cast<Control*>(c));
}

int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }
void Control::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
// Width, height and top keep the designed left (a packed control's Left() is not it).
void Control::SetTop(int top) { SetBounds(design_left_, top, Width(), Height()); }
void Control::SetWidth(int width) { SetBounds(design_left_, Top(), width, Height()); }
void Control::SetHeight(int height) { SetBounds(design_left_, Top(), Width(), height); }

void Control::SetBounds(int left, int top, int width, int height) {
  design_left_ = left;
  widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
  DesignBoundsSet();
  if (parent_) parent_->Realign();
}

void Control::SetAlign(Align align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void Control::Realign() {
  if (!widget_) return;
  QWidget* client = ClientWidget();
  QRect area = client->contentsRect();
  auto place = [&](Align which) {
    std::vector<Control*> list;
    for (Control* c : children_)
      if (c->align_ == which && c->visible_) list.push_back(c);
    // Top and Left stack in the order of their designed position.
    std::stable_sort(list.begin(), list.end(), [&](Control* a, Control* b) {
      if (which == Align::Top) return a->Top() < b->Top();
      if (which == Align::Bottom) return a->Top() > b->Top();
      if (which == Align::Left) return a->Left() < b->Left();
      if (which == Align::Right) return a->Left() > b->Left();
      return false;
    });
    for (Control* c : list) {
      QWidget* w = c->widget_;
      switch (which) {
        case Align::Top:
          w->setGeometry(area.left(), area.top(), area.width(), w->height());
          area.setTop(area.top() + w->height());
          break;
        case Align::Bottom:
          w->setGeometry(area.left(), area.bottom() + 1 - w->height(), area.width(), w->height());
          area.setBottom(area.bottom() - w->height());
          break;
        case Align::Left:
          w->setGeometry(area.left(), area.top(), w->width(), area.height());
          area.setLeft(area.left() + w->width());
          break;
        case Align::Right:
          w->setGeometry(area.right() + 1 - w->width(), area.top(), w->width(), area.height());
          area.setRight(area.right() - w->width());
          break;
        case Align::Client:
          w->setGeometry(area);
          break;
        case Align::None:
          break;
      }
    }
  };
  for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(a);
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  // A form's window is shown by Show/ShowModal only.
  if (parent_ || !dynamic_cast<Form*>(this)) widget_->setVisible(visible && (parent_ != nullptr));
  if (parent_) parent_->Realign();
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::SetHint(std::string hint) {
  hint_ = std::move(hint);
  widget_->setToolTip(show_hint_ ? QString::fromStdString(hint_) : QString());
}

void Control::SetShowHint(bool show) {
  show_hint_ = show;
  SetHint(hint_);
}

unsigned Control::ToRgb(Color color) {
  if ((color & 0xFF000000u) == 0) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  }
  switch (color) {
    case clBtnFace: return 0xF0F0F0;
    case clWindow: return 0xFFFFFF;
    case clWindowText: return 0x000000;
    case clBtnShadow: return 0xA0A0A0;
    case clGrayText: return 0x6D6D6D;
    case clWindowFrame: return 0x646464;
    case clHighlight: return 0x0078D7;
    case clHighlightText: return 0xFFFFFF;
    default: return 0x000000;
  }
}

void Control::SetColor(Color color) {
  color_ = color;
  QPalette palette = widget_->palette();
  const QColor c(static_cast<QRgb>(ToRgb(color)));
  palette.setColor(QPalette::Window, c);
  palette.setColor(QPalette::Button, c);
  // The colour of a box that takes input is its own; a form's or a panel's
  // must not reach the boxes on it through the palette they inherit, or
  // every edit box on a grey form looks disabled.
  const bool input = widget_->inherits("QLineEdit") || widget_->inherits("QAbstractScrollArea") ||
                     widget_->inherits("QComboBox");
  if (input) palette.setColor(QPalette::Base, c);
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void Control::SetFont(const ui::Font& font) {
  font_ = font;
  font_set_ = true;
  ApplyFont();
}

void Control::SetFontColor(Color color) {
  ui::Font f = font_;
  f.color = color;
  SetFont(f);
}

void Control::SetFontBold(bool bold) {
  ui::Font f = font_;
  f.bold = bold;
  SetFont(f);
}

void Control::ApplyFont() {
  if (!font_set_ || !widget_) return;
  QFont qf(QString::fromStdString(font_.name));
  qf.setPointSize(font_.size);
  qf.setBold(font_.bold);
  qf.setItalic(font_.italic);
  qf.setUnderline(font_.underline);
  widget_->setFont(qf);
  QPalette palette = widget_->palette();
  const QColor c(static_cast<QRgb>(ToRgb(font_.color)));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Active, role, c), palette.setColor(QPalette::Inactive, role, c);
  widget_->setPalette(palette);
}

void Control::SetPopupMenu(PopupMenu* menu) {
  popup_menu_ = menu;
  widget_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  QObject::disconnect(widget_, &QWidget::customContextMenuRequested, nullptr, nullptr);
  if (menu) {
    QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_,
                     [this](const QPoint& pos) {
                       if (popup_menu_) popup_menu_->Popup(widget_->mapToGlobal(pos));
                     });
  }
}

void Control::SetTabOrder(int order) {
  // As the system's tab order: the control moves to that place among its
  // siblings and the others shift.
  tab_order_ = order;
  if (!parent_ || !Windowed()) return;
  auto& list = parent_->tab_list_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  const auto at = static_cast<size_t>(std::clamp(order, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<long>(at), this);
}

bool Control::CanFocus() const {
  QWidget* w = FocusWidget();
  return w && (w->focusPolicy() & Qt::TabFocus) && Showing();
}

bool Control::Focused() const {
  Form* form = GetForm();
  return form && form->ActiveControl() == this;
}

void Control::SetFocus() {
  if (Form* form = GetForm()) form->FocusControl(this);
}

void Control::KeyDown(std::uint16_t& key, ShiftState shift) {
  if (OnKeyDown) Dispatch(this, OnKeyDown, this, key, shift);
}

void Control::KeyPress(char16_t& key) {
  if (OnKeyPress) Dispatch(this, OnKeyPress, this, key);
}

void Control::DoEnter() { Dispatch(this, OnEnter, this); }
void Control::DoExit() { Dispatch(this, OnExit, this); }

}  // namespace ui
