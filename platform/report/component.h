// The printable components of a band: labels, data texts and memos, lines,
// shapes, images and system variables, placed in millimetres.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/report/font.h"
#include "platform/report/units.h"

class QImage;

namespace rpt {

class Band;

enum class ComponentKind { Label, DBText, DBMemo, Line, Shape, Image, SystemVariable };

/// What every component has: a name, a place in its band, visibility and a tag.
class Component {
 public:
  explicit Component(std::string name) : name_(std::move(name)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual ComponentKind Kind() const = 0;
  const std::string& Name() const { return name_; }

  Mm Left() const { return left_; }
  Mm Top() const { return top_; }
  Mm Width() const { return width_; }
  Mm Height() const { return height_; }
  void SetLeft(Mm v) { left_ = v; }
  void SetTop(Mm v) { top_ = v; }
  void SetWidth(Mm v) { width_ = v; }
  void SetHeight(Mm v) { height_ = v; }
  /// Left, top, width, height at once.
  void SetBounds(Mm left, Mm top, Mm width, Mm height) {
    left_ = left, top_ = top, width_ = width, height_ = height;
  }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  std::string name_;
  Mm left_, top_, width_, height_;
  bool visible_ = true;
  int tag_ = 0;
};

/// A component that prints text in one font.
class TextComponent : public Component {
 public:
  using Component::Component;
  Font& GetFont() { return font_; }
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_ = font; }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  /// Auto size: the width follows the text, keeping the left edge when
  /// left-aligned, the right edge when right-aligned, the centre when centred.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on) { auto_size_ = on; }

 private:
  Font font_;
  Alignment alignment_ = Alignment::Left;
  bool auto_size_ = false;
};

/// Fixed text. Labels size themselves to their text unless marked fixed size.
class Label : public TextComponent {
 public:
  explicit Label(std::string name) : TextComponent(std::move(name)) { SetAutoSize(true); }
  ComponentKind Kind() const override { return ComponentKind::Label; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  /// Fixed size is the opposite of auto size.
  void SetFixedSize(bool on) { SetAutoSize(!on); }

 private:
  std::string caption_;
};

/// The value of one field of the report's pipeline, formatted by a display
/// format ("#,0.00;-#,0.00", "dd/mm/yyyy h:nn"). Keeps its width unless auto size.
class DBText : public TextComponent {
 public:
  using TextComponent::TextComponent;
  ComponentKind Kind() const override { return ComponentKind::DBText; }
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string field) { data_field_ = std::move(field); }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string format) { display_format_ = std::move(format); }

 private:
  std::string data_field_;
  std::string display_format_;
};

/// A field's text over several lines: words wrap at the width and the memo
/// stretches downwards (its band grows with it).
class DBMemo : public DBText {
 public:
  using DBText::DBText;
  ComponentKind Kind() const override { return ComponentKind::DBMemo; }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on) { word_wrap_ = on; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on) { stretch_ = on; }

 private:
  bool word_wrap_ = true;
  bool stretch_ = true;
};

/// A straight line along one edge of its box (top by default).
class Line : public Component {
 public:
  enum class Position { Top, Bottom, Left, Right };
  using Component::Component;
  ComponentKind Kind() const override { return ComponentKind::Line; }
  Points Weight() const { return weight_; }
  void SetWeight(Points w) { weight_ = w; }
  Position GetPosition() const { return position_; }
  void SetPosition(Position p) { position_ = p; }
  /// Band width: a horizontal line runs across the whole printable width.
  bool ParentWidth() const { return parent_width_; }
  void SetParentWidth(bool on) { parent_width_ = on; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Points weight_{0.75};
  Position position_ = Position::Top;
  bool parent_width_ = false;
  Color color_ = kBlack;
};

/// A filled and/or outlined rectangle.
class Shape : public Component {
 public:
  using Component::Component;
  ComponentKind Kind() const override { return ComponentKind::Shape; }
  bool Filled() const { return filled_; }
  Color FillColor() const { return fill_; }
  void SetFill(Color c) { filled_ = true, fill_ = c; }
  void SetNoFill() { filled_ = false; }
  bool Outlined() const { return outlined_; }
  Color OutlineColor() const { return outline_; }
  Points OutlineWeight() const { return outline_weight_; }
  void SetOutline(Color c, Points weight = Points(0.75)) {
    outlined_ = true, outline_ = c, outline_weight_ = weight;
  }
  void SetNoOutline() { outlined_ = false; }

 private:
  bool filled_ = false;
  Color fill_ = kWhite;
  bool outlined_ = true;
  Color outline_ = kBlack;
  Points outline_weight_{0.75};
};

/// A picture. One that is not a readable bitmap prints nothing.
class Image : public Component {
 public:
  explicit Image(std::string name);
  ~Image() override;
  ComponentKind Kind() const override { return ComponentKind::Image; }

  /// Loads a picture from encoded bytes (PNG, JPEG, BMP, ...); false and an
  /// empty picture when they are not a readable bitmap.
  bool LoadFromBytes(const std::vector<unsigned char>& bytes);
  bool LoadFromFile(const std::string& path);
  void SetPicture(const QImage& image);
  void Clear();
  /// The picture, or null when there is none.
  std::shared_ptr<const QImage> Picture() const { return picture_; }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool on) { stretch_ = on; }
  bool Center() const { return center_; }
  void SetCenter(bool on) { center_ = on; }
  bool MaintainAspectRatio() const { return aspect_; }
  void SetMaintainAspectRatio(bool on) { aspect_ = on; }

 private:
  std::shared_ptr<const QImage> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool aspect_ = true;
};

/// A value the engine knows while printing.
class SystemVariable : public TextComponent {
 public:
  enum class Type {
    PrintDateTime,  ///< date and time of printing (display format, else "dd/mm/yyyy hh:nn:ss")
    PrintDate,      ///< date of printing ("dd/mm/yyyy" unless a display format is set)
    PrintTime,      ///< time of printing
    PageNo,         ///< page number
    PageNoDesc,     ///< page number with page count ("Página 1 de 3"); needs two passes
    PageCount,      ///< page count; needs two passes
  };
  /// System variables size themselves to their text (a page count can
  /// outgrow any width chosen at design time).
  explicit SystemVariable(std::string name) : TextComponent(std::move(name)) { SetAutoSize(true); }
  ComponentKind Kind() const override { return ComponentKind::SystemVariable; }
  Type VarType() const { return type_; }
  void SetVarType(Type t) { type_ = t; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string format) { display_format_ = std::move(format); }
  bool NeedsPageCount() const { return type_ == Type::PageNoDesc || type_ == Type::PageCount; }

 private:
  Type type_ = Type::PrintDateTime;
  std::string display_format_;
};

}  // namespace rpt
