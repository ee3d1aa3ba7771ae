// Flat speed buttons (caption with "&" accelerator, hint, glyph) and labels.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

enum class GlyphLayout { Left, Top };

class SpeedButton : public Control {
 public:
  explicit SpeedButton(Component* owner, Control* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  /// "&Visualiza": the letter after "&" is the accelerator (Alt+V).
  void SetCaption(std::string caption);
  void SetFlat(bool flat);
  /// A glyph picture; its bottom-left pixel's colour is transparent.
  bool LoadGlyph(const std::string& path);
  bool SetGlyph(const std::vector<unsigned char>& bytes);
  void SetLayout(GlyphLayout layout);
  void SetHandCursor(bool hand);

  /// Runs the click handler, also when the button is disabled or hidden.
  /// Exceptions go to the caller.
  void Click();
  bool CanFocus() const override { return false; }
  bool Windowed() const override { return false; }

 private:
  bool UseGlyph(class QImage image);
  std::string caption_;
};

class Label : public Control {
 public:
  explicit Label(Component* owner, Control* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  /// Auto size: the label takes the size of its text and keeps the edge of
  /// its placed box that its alignment names (left, right, or the middle).
  /// Without auto size it keeps the box it was placed in. The order in which
  /// bounds, caption, alignment and auto size are set makes no difference.
  void SetAutoSize(bool auto_size);
  bool AutoSize() const { return auto_size_; }
  void SetAlignment(Alignment alignment);
  void SetTransparent(bool transparent);
  void SetWordWrap(bool wrap);
  bool CanFocus() const override { return false; }
  bool Windowed() const override { return false; }
  /// A new font resizes an auto-size label.
  void SetFont(const ui::Font& font) override;
  /// The text as shown (for tests and screenshots).
  std::string ShownText() const;

 protected:
  void DesignBoundsSet() override;

 private:
  void Fit();
  int design_left_ = 0, design_width_ = 0, design_height_ = 0;  // the box the form placed the label in
  bool placed_ = false;
  std::string caption_;
  bool auto_size_ = true;
  Alignment alignment_ = Alignment::Left;
};

}  // namespace ui
