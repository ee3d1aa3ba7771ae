// Containers and decoration: panel (with bevels and caption), bevel line,
// tool bar with dividers, image.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

enum class BevelCut { None, Lowered, Raised };

class Panel : public Control {
 public:
  explicit Panel(Component* owner, Control* parent = nullptr);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  void SetBevelOuter(BevelCut cut);
  void SetBevelInner(BevelCut cut);
  BevelCut BevelOuter() const { return outer_; }
  BevelCut BevelInner() const { return inner_; }

 private:
  std::string caption_;
  BevelCut outer_ = BevelCut::Raised;
  BevelCut inner_ = BevelCut::None;
};

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };

class Bevel : public Control {
 public:
  explicit Bevel(Component* owner, Control* parent = nullptr);
  void SetShape(BevelShape shape);
  void SetRaised(bool raised);
  BevelShape Shape() const { return shape_; }
  bool Windowed() const override { return false; }

 private:
  BevelShape shape_ = BevelShape::Box;
  bool raised_ = false;
};

/// A tool bar: its visible controls stand side by side, in the order of
/// their positions, from the left edge; hidden ones take no room.
class ToolBar : public Control {
 public:
  explicit ToolBar(Component* owner, Control* parent = nullptr);
  void SetButtonWidth(int width) { button_width_ = width; }
  void SetButtonHeight(int height) { button_height_ = height; }
  int ButtonHeight() const { return button_height_; }
  void Realign() override;

 private:
  int button_width_ = 23;
  int button_height_ = 22;
};

/// A divider of a tool bar.
class ToolButton : public Control {
 public:
  explicit ToolButton(Component* owner, Control* parent = nullptr);
  bool Windowed() const override { return false; }
};

class Image : public Control {
 public:
  explicit Image(Component* owner, Control* parent = nullptr);
  /// Loads a picture file (BMP, PNG, JPEG); false when it cannot be read.
  bool LoadFromFile(const std::string& path);
  bool LoadFromBytes(const std::vector<unsigned char>& bytes);
  void SetStretch(bool stretch);
  void SetCenter(bool center);
  void SetTransparent(bool transparent);
  bool Empty() const;
  int PictureWidth() const;
  int PictureHeight() const;
  bool Windowed() const override { return false; }

 private:
  void Refresh();
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace ui
