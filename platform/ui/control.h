// Controls: components that own a Qt widget, with position, visibility,
// focus, hint, colour and font, a context menu, and the common events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/ui/component.h"
#include "platform/ui/types.h"

class QWidget;

namespace ui {

class Form;
class PopupMenu;

class Control : public Component {
 public:
  using NotifyEvent = std::function<void(Component* sender)>;
  using KeyEvent = std::function<void(Component* sender, std::uint16_t& key, ShiftState shift)>;
  using KeyPressEvent = std::function<void(Component* sender, char16_t& key)>;

  /// Takes ownership of `widget`.
  Control(Component* owner, QWidget* widget);
  ~Control() override;

  QWidget* Widget() const { return widget_; }
  /// The control that holds `widget` (or one of its ancestors), or nullptr.
  static Control* FromWidget(QWidget* widget);

  Control* Parent() const { return parent_; }
  /// Places the control inside `parent` (its position stays relative to it).
  void SetParent(Control* parent);
  const std::vector<Control*>& Controls() const { return children_; }
  /// The windowed children in tab order.
  const std::vector<Control*>& TabList() const { return tab_list_; }
  /// The form whose window holds the control (the form itself for a form).
  Form* GetForm() const;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  virtual void SetWidth(int width);
  virtual void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);
  /// The left edge the form gave, before any tool bar packed the control.
  int DesignLeft() const { return design_left_; }
  Align GetAlign() const { return align_; }
  void SetAlign(Align align);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Visible and enabled here and in every parent.
  bool Showing() const;

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool show);

  Color GetColor() const { return color_; }
  virtual void SetColor(Color color);
  const ui::Font& GetFont() const { return font_; }
  virtual void SetFont(const ui::Font& font);
  void SetFontColor(Color color);
  void SetFontBold(bool bold);

  PopupMenu* GetPopupMenu() const { return popup_menu_; }
  void SetPopupMenu(PopupMenu* menu);

  int TabOrder() const { return tab_order_; }
  /// Moves the control to that place in its parent's tab order; the places
  /// count the windowed siblings only (see Windowed), as the system counts them.
  void SetTabOrder(int order);
  /// Has a window of its own and so a place in its parent's tab order.
  /// Controls that are only drawn on their parent (labels, speed buttons,
  /// bevels, pictures) have none.
  virtual bool Windowed() const { return true; }
  /// Tab and Enter stop at the control (a radio item only while it is the
  /// checked one of its group).
  virtual bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool stop) { tab_stop_ = stop; }
  /// Can take the keyboard focus now (showing, enabled, a focusable kind).
  virtual bool CanFocus() const;
  bool Focused() const;
  /// Makes this the form's active control (runs the exit and enter handlers).
  void SetFocus();
  /// The widget that takes the keyboard focus for this control.
  virtual QWidget* FocusWidget() const { return widget_; }

  NotifyEvent OnClick, OnDblClick, OnEnter, OnExit;
  KeyEvent OnKeyDown;
  KeyPressEvent OnKeyPress;

  /// Handling of a key before the widget sees it; run by the key router.
  /// Overrides call the base to fire the events; setting the key to 0 takes it.
  virtual void KeyDown(std::uint16_t& key, ShiftState shift);
  virtual void KeyPress(char16_t& key);
  /// Focus gained / lost within the form; the base fires OnEnter / OnExit.
  virtual void DoEnter();
  virtual void DoExit();

  /// Whether Tab (Shift+Tab when `forward` is false) stays in the control
  /// (a grid moving between its cells) instead of moving to the next control.
  virtual bool WantsTab(bool /*forward*/) const { return false; }

  /// What Enter does in this control under the base forms' navigation.
  enum class EnterKind { Navigate, KeepKey, NextColumn };
  virtual EnterKind EnterBehaviour() const { return EnterKind::Navigate; }
  /// Data grids: select the next column, from the last back to the first.
  virtual void SelectNextColumn() {}

  /// Lays out the aligned children in the client area.
  virtual void Realign();

 protected:
  /// Called after SetBounds placed the control where the form put it.
  virtual void DesignBoundsSet() {}
  /// The widget children are placed in (a group box's inside, a form's client area).
  virtual QWidget* ClientWidget() const { return widget_; }
  /// Resolves a colour (system colours included) to RGB.
  static unsigned ToRgb(Color color);
  void ApplyFont();

 private:
  void AddChild(Control* child);
  void RemoveChild(Control* child);

  QPointer<QWidget> widget_;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  std::vector<Control*> tab_list_;  // windowed children in tab order
  Align align_ = Align::None;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  bool show_hint_ = false;
  Color color_ = clBtnFace;
  ui::Font font_;
  bool font_set_ = false;
  PopupMenu* popup_menu_ = nullptr;
  int tab_order_ = -1;
  bool tab_stop_ = true;
  int creation_index_;
  int design_left_ = 0;  // the left edge as the form set it (tool bars order by it)
  friend class Form;
};

}  // namespace ui
