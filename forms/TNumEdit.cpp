// The numeric edit box: parse rule, fixed and separated texts, key filter,
// focus handling and the range check.
#include "forms/TNumEdit.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/db/format_settings.h"
#include "platform/ui/application.h"

namespace orbex {

namespace {

std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
}

constexpr char16_t kBackspace = 8, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

}  // namespace

TNumEdit::TNumEdit(ui::Component* owner, ui::Control* parent) : ui::Edit(owner, parent) {
  ui::Edit::SetAlignment(ui::Alignment::Right);
  SetUnfocusedDisplay([this] { return PaintedText(); });
  // A click that brings the focus in selects the whole number, ready to be typed over.
  SetSelectAllOnClick(true);
  // The box never scrolls: typing stops when the number fills its width.
  SetAutoScroll(false);
  SetValue(0);
}

double TNumEdit::Value() const {
  const char separator = dbe::ModuleFormatSettings().decimal_separator;
  const std::string text = Text();
  // The buffer of the parse rule, written with a point so that the
  // conversion depends on no locale.
  std::string buffer = "0";
  bool has_separator = false, whole_part_nonzero = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      buffer += c;
      if (!has_separator && c != '0') whole_part_nonzero = true;
    } else if (c == separator && !has_separator) {
      buffer += '.';
      has_separator = true;
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
  // Reading never fails: a number too large for the box's real type (a
  // pasted row of hundreds of digits) reads as the largest it can hold, one
  // too close to zero as zero.
  if (error == std::errc::result_out_of_range) value = whole_part_nonzero ? std::numeric_limits<double>::max() : 0.0;
  if (buffer != "0" && !text.empty() && text.front() == '-') value = -value;
  return value;
}

std::string TNumEdit::FixedText(double value) const {
  const std::string decimals = decimals_ > 0 ? "." + std::string(static_cast<size_t>(decimals_), '0') : "";
  return dbe::FormatFloat("0" + decimals, value);
}

std::string TNumEdit::PaintedText() const {
  if (!show_separator_) return FixedText(Value());
  const std::string decimals = decimals_ > 0 ? "." + std::string(static_cast<size_t>(decimals_), '0') : "";
  return dbe::FormatFloat("#,0" + decimals, Value());
}

void TNumEdit::SetValue(double value) {
  SetText(FixedText(value));
  if (Focused()) SelectAll();
  Repaint();
}

void TNumEdit::SetDecimals(int decimals) {
  decimals_ = std::clamp(decimals, 0, 255);
  SetValue(Value());
}

void TNumEdit::SetAlignment(ui::Alignment alignment) {
  ui::Edit::SetAlignment(alignment);
  if (Focused()) SelectAll();
}

void TNumEdit::SetShowSeparator(bool show) {
  show_separator_ = show;
  Repaint();
}

void TNumEdit::Repaint() { SetUnfocusedDisplay([this] { return PaintedText(); }); }

void TNumEdit::MessageBeep() {
  // A probe of the keys the box takes (its context menu) makes no sound.
  if (ui::Edit::BeepsMuted()) return;
  if (BeepHandler()) {
    BeepHandler()();
  } else {
    ui::Edit::Beep();
  }
}

void TNumEdit::SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

void TNumEdit::KeyPress(char16_t& key) {
  ui::Edit::KeyPress(key);  // the box's own OnKeyPress first; it may change or take the key
  if (key == 0) return;
  const auto separator = static_cast<char16_t>(dbe::ModuleFormatSettings().decimal_separator);
  const auto refuse = [&key] {
    MessageBeep();
    key = 0;
  };
  if (key == u',' || key == u'.') key = separator;
  const bool digit = key >= u'0' && key <= u'9';
  const bool accepted =
      digit || key == u'-' || key == separator || key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX;
  if (!accepted || (key == separator && decimals_ == 0)) return refuse();

  // In UTF-16 units, the units the caret positions count in.
  std::u16string text = TextUnits();
  const auto length = static_cast<int>(text.size());
  const int start = SelStart();
  const int selected = SelLength();
  const bool all_selected = selected == length;
  if (key != u'-' && Value() < 0 && start == 0 && selected == 0) return refuse();

  if (key == u'-') {
    if (all_selected) return;  // typed, replacing the text
    // Not typed: the sign changes, and the caret keeps its place among the digits.
    key = 0;
    const double value = Value();
    if (value > 0) {
      text.insert(text.begin(), u'-');
      SetTextUnits(text);
      SetSelStart(start + 1);
    } else if (value < 0) {
      text.erase(text.begin());
      SetTextUnits(text);
      SetSelStart(std::max(0, start - 1));
    }
    return;
  }

  const size_t separator_at = text.find(separator);
  if (key == separator) {
    if (separator_at != std::u16string::npos && !all_selected) {
      key = 0;
      SetSelStart(static_cast<int>(separator_at) + 1);
      return;
    }
    if (!all_selected && length - start > decimals_) {
      text.resize(static_cast<size_t>(start + decimals_));
      SetTextUnits(text);
      SetSelStart(start);
    }
    return;
  }

  if ((digit || key == kCtrlV) && separator_at != std::u16string::npos && start > static_cast<int>(separator_at) &&
      selected == 0 && length - static_cast<int>(separator_at) - 1 >= decimals_) {
    if (start >= length) return refuse();
    text.pop_back();  // room for the new digit
    SetTextUnits(text);
    SetSelStart(start);
  }
}

void TNumEdit::DoEnter() {
  SetText(FixedText(Value()));
  ui::Edit::DoEnter();
  SelectAll();
}

void TNumEdit::DoExit() {
  const double value = Value();
  const bool no_range = min_value_ == 0 && max_value_ == 0;
  if (no_range || (min_value_ <= value && value <= max_value_)) {
    Repaint();
    ui::Edit::DoExit();
    return;
  }
  if (OnOutOfRange) {
    ui::Dispatch(this, OnOutOfRange, this);
  } else {
    MessageBeep();
  }
  SelectAll();
  SetFocus();
}

}  // namespace orbex
