// The date edit: a masked "dd/mm/yyyy" box that may hold no date at all.
#pragma once

#include <optional>

#include "platform/db/date_time.h"
#include "platform/ui/control.h"

namespace ui {

class DateEdit : public Control {
 public:
  explicit DateEdit(Component* owner, Control* parent = nullptr);

  /// The date, or nullopt for the null date (an empty box).
  std::optional<dbe::DateTime> Date() const;
  void SetDate(std::optional<dbe::DateTime> date);
  bool IsNull() const { return !Date().has_value(); }
  void Clear() { SetDate(std::nullopt); }
  /// The text shown ("01/02/2024", or empty).
  std::string Text() const;

  NotifyEvent OnChange;
  /// Leaving the box with an incomplete or impossible date (31/02/2025) is
  /// refused: a message says why, the box keeps the focus and what was typed.
  void DoExit() override;
  /// The message of that refusal (the localiser's "cxSDateError" text first).
  static std::string InvalidDateMessage(const std::string& typed);
  QWidget* FocusWidget() const override;

  /// Opens the calendar below the box (its arrow button does this).
  void DropDown();
  /// The open calendar, if any.
  QWidget* Popup() const;
  /// Captions of the calendar's buttons: "Hoje" and "Limpar" unless the localiser has others.
  static std::string TodayCaption();
  static std::string ClearCaption();

 private:
  QPointer<QWidget> popup_;
};

}  // namespace ui
