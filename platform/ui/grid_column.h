// A column of a data grid or grid view: the field it shows, its title,
// width, visibility and alignment. Changes reach the grid at once.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/types.h"

namespace ui {

class GridColumn {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string name) { field_name_ = std::move(name), Changed(true); }
  /// The title; the field's display label when empty.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption), Changed(false); }
  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width, Changed(false); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible, Changed(false); }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a, Changed(false); }
  Alignment TitleAlignment() const { return title_alignment_; }
  void SetTitleAlignment(Alignment a) { title_alignment_ = a, Changed(false); }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  /// A check-box column: shows and stores 1 when ticked, 0 when not.
  bool CheckBox() const { return check_box_; }
  void SetCheckBox(bool check_box) { check_box_ = check_box, read_only_ = !check_box, Changed(false); }
  /// Position of the column in its grid.
  int Index() const { return index_; }

  // Set by the grid that holds the column.
  std::function<void(bool field_changed)> on_change;
  int index_ = 0;

 private:
  void Changed(bool field) {
    if (on_change) on_change(field);
  }
  std::string name_, field_name_, caption_;
  int width_ = 64;
  bool visible_ = true;
  Alignment alignment_ = Alignment::Left;
  Alignment title_alignment_ = Alignment::Left;
  bool read_only_ = true;
  bool check_box_ = false;
};

}  // namespace ui
