// Small value types of the form toolkit: modal results, keys, shift state,
// colours (in the suite's $00BBGGRR form), fonts, alignment.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

/// Results of modal forms and message dialogs (same numbers as the system's).
enum ModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

/// Virtual key codes as the forms test them (F3 is 114).
namespace vk {
constexpr std::uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                        Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
                        Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F2 = 113, F3 = 114,
                        F4 = 115, F5 = 116, F12 = 123;
}  // namespace vk

/// Modifier keys held with a key.
struct ShiftState {
  bool shift = false, ctrl = false, alt = false;
  friend bool operator==(const ShiftState&, const ShiftState&) = default;
  static ShiftState Ctrl() { return {false, true, false}; }
  bool Empty() const { return !shift && !ctrl && !alt; }
};

/// A key with modifiers, as menu shortcuts hold them.
struct ShortCut {
  std::uint16_t key = 0;
  ShiftState shift;
  bool Empty() const { return key == 0; }
  friend bool operator==(const ShortCut&, const ShortCut&) = default;
};
/// "Esc", "Enter", "F3", "Ctrl+P", "Shift+Ctrl+Z"; an empty shortcut when unknown.
ShortCut TextToShortCut(const std::string& text);
std::string ShortCutToText(const ShortCut& shortcut);

/// A colour as $00BBGGRR; system colours as named constants.
using Color = std::uint32_t;
constexpr Color clBlack = 0x000000, clWhite = 0xFFFFFF, clNavy = 0x800000, clRed = 0x0000FF,
                clBlue = 0xFF0000, clGray = 0x808080, clSilver = 0xC0C0C0, clMaroon = 0x000080;
// System colours: a flag bit plus an index, resolved by the toolkit.
constexpr Color clBtnFace = 0xFF00000F, clWindow = 0xFF000005, clWindowText = 0xFF000008,
                clBtnShadow = 0xFF000010, clGrayText = 0xFF000011, clWindowFrame = 0xFF000006,
                clHighlight = 0xFF00000D, clHighlightText = 0xFF00000E;
constexpr Color RGB(int r, int g, int b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}

struct Font {
  std::string name = "MS Sans Serif";
  int size = 8;  ///< points
  bool bold = false, italic = false, underline = false;
  Color color = clWindowText;
};

enum class Alignment { Left, Right, Center };
enum class Align { None, Top, Bottom, Left, Right, Client };
enum class BorderStyle { Single, Sizeable, None, Dialog };
/// Where a form opens: where it was placed, in the middle of the screen, or
/// over the window that is active when it is shown (the form that opens a
/// dialog), each time it is shown.
enum class Position { Designed, ScreenCenter, OwnerFormCenter };
enum class WindowState { Normal, Maximized };

}  // namespace ui
