// Text input: the single-line edit box and the multi-line memo.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class Edit : public Control {
 public:
  explicit Edit(Component* owner, Control* parent = nullptr);

  std::string Text() const;
  /// Sets the text; OnChange runs when it differs.
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool read_only);
  void SetMaxLength(int length);
  void SetAlignment(Alignment alignment);
  Alignment GetAlignment() const { return alignment_; }
  void SetBorder(bool border);
  /// The text in UTF-16 units, the units SelStart and SelLength count in.
  std::u16string TextUnits() const;
  void SetTextUnits(const std::u16string& text);
  /// Selection, in UTF-16 units from 0.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int start);
  void SetSelLength(int length);
  void SelectAll();
  std::string SelText() const;
  /// Sounds the system's default beep (refused keys), unless a probe runs.
  static void Beep();
  /// A probe of AcceptsCharacter runs: refusals make no sound.
  static bool BeepsMuted();
  /// Whether the box would take the character as a typed key now (its form's
  /// key preview and its own key handlers say so); nothing of the box changes.
  /// Ctrl+V is 22, Ctrl+A 1: the context menu offers what the box takes.
  bool AcceptsCharacter(char16_t ch);
  /// While the box does not have the focus it shows this text instead of its
  /// own (a numeric box shows its number with separators); none when empty.
  void SetUnfocusedDisplay(std::function<std::string()> display);
  /// With automatic scrolling off, typing stops when the text fills the
  /// box's width: a character that would not fit is dropped. On by default.
  void SetAutoScroll(bool on);
  /// A mouse click that brings the focus into the box selects all its text.
  void SetSelectAllOnClick(bool on);
  /// The text on screen now.
  std::string ShownText() const;

  NotifyEvent OnChange;

 private:
  Alignment alignment_ = Alignment::Left;
};

class Memo : public Control {
 public:
  explicit Memo(Component* owner, Control* parent = nullptr);

  std::string Text() const;
  void SetText(const std::string& text);
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void Clear() { SetText({}); }
  void SetReadOnly(bool read_only);
  void SetBorder(bool border);
  void SetWordWrap(bool wrap);
  EnterKind EnterBehaviour() const override { return EnterKind::KeepKey; }

  NotifyEvent OnChange;
};

}  // namespace ui
