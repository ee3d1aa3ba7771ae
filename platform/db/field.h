// A field of a dataset: one column of the current row, with its type,
// conversions and display properties.
#pragma once

#include <string>

#include "platform/db/value.h"

namespace dbe {

class DataSet;

/// One column of a dataset. Reads and writes the dataset's current row.
class Field {
 public:
  /// `size` is the declared length of a text column (0: none); it is the
  /// field's display width until one is set.
  Field(DataSet& dataset, int index, std::string name, FieldType type, int size = 0);

  const std::string& FieldName() const { return name_; }
  FieldType DataType() const { return type_; }
  int Index() const { return index_; }
  /// Declared length of a text column; 0 when none was declared.
  int Size() const { return size_; }
  DataSet& GetDataSet() const { return dataset_; }

  /// Caption shown in grids and exports; the field name unless set.
  const std::string& DisplayLabel() const { return display_label_.empty() ? name_ : display_label_; }
  void SetDisplayLabel(std::string label) { display_label_ = std::move(label); }
  /// A number or date picture ("#,0.00;-#,0.00", "dd/mm/yyyy h:nn"); empty for the default.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string format) { display_format_ = std::move(format); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  /// Width in characters that grids give the column; 0 for their default.
  int DisplayWidth() const { return display_width_; }
  void SetDisplayWidth(int width) { display_width_ = width; }

  bool IsNull() const;
  /// The value of the current row (Null on an empty or closed dataset).
  const Value& AsVariant() const;
  /// Text as the suite's fields give it: numbers with the module's decimal
  /// separator, dates as "dd/mm/yyyy" plus the time when not midnight; null is "".
  std::string AsString() const;
  double AsFloat() const;             ///< throws DatabaseError when the value is no number
  std::int64_t AsInteger() const;
  dbe::DateTime AsDateTime() const;
  Bytes AsBytes() const;
  /// The value formatted with DisplayFormat (or as AsString when none / not applicable).
  std::string DisplayText() const;

  /// Changes the value in the current row (cached; the dataset must be in edit state).
  void SetValue(const Value& value);
  void Clear() { SetValue(Value()); }

 private:
  DataSet& dataset_;
  int index_;
  std::string name_;
  FieldType type_;
  std::string display_label_;
  std::string display_format_;
  bool visible_ = true;
  int size_;
  int display_width_;
};

}  // namespace dbe
