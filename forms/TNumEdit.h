// The suite's numeric edit box: a number kept as formatted text, a key
// filter for digits, sign and decimal separator, the number shown with
// thousands separators while the box does not have the focus, and an
// optional range checked when the focus leaves.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/edits.h"

namespace orbex {

class TNumEdit : public ui::Edit {
 public:
  explicit TNumEdit(ui::Component* owner, ui::Control* parent = nullptr);

  /// The number, read from the text every time (digits and the first
  /// decimal separator count; a leading "-" makes it negative).
  double Value() const;
  /// Writes the number in fixed notation with Decimals places and no
  /// thousands separators; selects all the text when the box has the focus.
  void SetValue(double value);

  /// Decimal places (0: whole numbers only; the separator key is refused).
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  ui::Alignment Alignment() const { return GetAlignment(); }
  void SetAlignment(ui::Alignment alignment);
  /// Thousands separators while the box does not have the focus.
  bool ShowSeparator() const { return show_separator_; }
  void SetShowSeparator(bool show);
  /// The allowed range; both 0 means none. One bound alone still applies both.
  double MinValue() const { return min_value_; }
  double MaxValue() const { return max_value_; }
  void SetMinValue(double value) { min_value_ = value; }
  void SetMaxValue(double value) { max_value_ = value; }

  /// The focus is leaving with the number out of range (without a handler
  /// the default beep sounds); the box keeps the focus either way.
  NotifyEvent OnOutOfRange;

  /// The text the box paints while it does not have the focus.
  std::string PaintedText() const;

  /// Sounds the default beep of a refused key. Tests replace the sound to count it.
  static void MessageBeep();
  static void SetBeepHandler(std::function<void()> handler);

  void KeyPress(char16_t& key) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  std::string FixedText(double value) const;
  void Repaint();

  int decimals_ = 2;
  bool show_separator_ = true;
  double min_value_ = 0;
  double max_value_ = 0;
};

}  // namespace orbex
