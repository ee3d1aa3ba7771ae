// Choice controls: drop-down list, check box, radio button, radio group.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

class QButtonGroup;

namespace ui {

enum class ComboStyle { DropDownList, DropDown };

class ComboBox : public Control {
 public:
  explicit ComboBox(Component* owner, Control* parent = nullptr);

  void SetStyle(ComboStyle style);
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  void AddItem(const std::string& item);
  void DeleteItem(int index);
  void ClearItems();
  int ItemCount() const;
  /// The selected entry (-1: none; with typing allowed, -1 when the text matches no entry).
  int ItemIndex() const;
  /// Selects by program; OnChange does not run.
  void SetItemIndex(int index);
  std::string Text() const;
  void SetText(const std::string& text);

  /// The user chose an entry or typed.
  NotifyEvent OnChange;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(Component* owner, Control* parent = nullptr);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const;
  /// Sets the mark by program; OnClick does not run.
  void SetChecked(bool checked);
  /// OnClick runs when the user changes the mark.

 private:
  std::string caption_;
};

/// A radio item. The radio buttons of one parent are one group: one tab
/// stop (the checked one, or the first when none is), the arrow keys move
/// and check within it, wrapping round.
class RadioButton : public Control {
 public:
  explicit RadioButton(Component* owner, Control* parent = nullptr);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const;
  void SetChecked(bool checked);
  bool TabStop() const override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 private:
  std::string caption_;
};

/// A group of radio items in columns; one item index.
class RadioGroup : public Control {
 public:
  explicit RadioGroup(Component* owner, Control* parent = nullptr);
  void SetCaption(const std::string& caption);
  /// Without a border the group shows neither frame nor caption.
  void SetShowBorder(bool border);
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  void SetColumns(int columns);
  int ItemIndex() const;
  /// Selects by program (-1: none); OnClick does not run.
  void SetItemIndex(int index);
  QWidget* FocusWidget() const override;
  bool CanFocus() const override;
  void Realign() override;
  /// One tab stop; the arrow keys choose the previous or next item, wrapping
  /// round, as a click on it would.
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 private:
  void Rebuild();
  std::vector<std::string> items_;
  int columns_ = 1;
  bool border_ = true;
  QButtonGroup* group_;
};

}  // namespace ui
