// Popup menus: items with captions, shortcuts and click handlers; shown on the
// right mouse button, and their shortcuts taken by the key router.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/types.h"

class QPoint;

namespace ui {

class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner) : Component(owner) {}

  const std::string& Caption() const { return caption_; }
  /// "-" makes a separator.
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool IsSeparator() const { return caption_ == "-"; }
  const ui::ShortCut& GetShortCut() const { return shortcut_; }
  void SetShortCut(ui::ShortCut shortcut) { shortcut_ = shortcut; }
  void SetShortCut(const std::string& text) { shortcut_ = TextToShortCut(text); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  /// Runs the click handler (exceptions go to the caller).
  void Click();
  std::function<void(Component* sender)> OnClick;

 private:
  std::string caption_;
  ui::ShortCut shortcut_;
  bool enabled_ = true;
  bool visible_ = true;
};

class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner) : Component(owner) {}

  /// Adds an item owned by the menu's owner (so forms find it by name).
  MenuItem* Add(const std::string& name, const std::string& caption, const std::string& shortcut = {});
  void Add(MenuItem* item) { items_.push_back(item); }
  const std::vector<MenuItem*>& Items() const { return items_; }

  /// When an enabled, visible item has `shortcut`, runs its click (through
  /// the exception hook) and answers true: the key is taken.
  bool IsShortCut(const ui::ShortCut& shortcut);
  /// Shows the menu at a screen position (the right mouse button does this).
  void Popup(const QPoint& screen_pos);

 private:
  std::vector<MenuItem*> items_;
};

}  // namespace ui
