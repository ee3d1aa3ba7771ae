// One worksheet of a workbook: its name, its cells and its column widths,
// held in memory until the workbook is saved.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/db/date_time.h"
#include "platform/xls/cell_store.h"

namespace xls {

class Workbook;

/// Largest zero-based row and column a worksheet holds (1,048,576 rows, 16,384 columns).
constexpr int kMaxRow = 1048575;
constexpr int kMaxCol = 16383;
/// Most characters one text cell holds.
constexpr std::size_t kMaxTextChars = 32767;
/// Width of a column nobody sized, and the widest a column can be, in characters.
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kMaxColumnWidth = 255;

/// A worksheet. Columns and rows are zero-based: (0, 0) is cell A1. Writing
/// a cell again replaces it. Made only by its Workbook.
class Worksheet {
 public:
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  const std::string& Name() const { return name_; }
  /// Renames the sheet; throws Error for a name a workbook cannot hold (empty,
  /// over 31 characters, one of []:*?/\, a leading or trailing apostrophe) or
  /// one another sheet of the workbook already has (compared without case).
  void SetName(const std::string& name);

  /// Empties the sheet: cells and column widths.
  void Clear();

  /// Text cell. Bytes that are not UTF-8 become U+FFFD; characters that XML
  /// cannot carry are written escaped; throws Error beyond 32,767 characters.
  void SetText(int col, int row, std::string_view text);
  /// Number cell; throws Error for infinity and NaN, which a workbook cannot hold.
  void SetFloat(int col, int row, double value);
  /// Number cell holding a whole number.
  void SetInteger(int col, int row, std::int64_t value);
  /// Date-time cell: the serial number with the built-in format 14, 20 or 22
  /// (see DateTimeFormat).
  void SetDateTime(int col, int row, dbe::DateTime value);

  /// The cell at (col, row); false when it was never written.
  bool Cell(int col, int row, CellValue& out) { return cells_.Find(col, row, out); }
  /// The store itself, for the file writer and for counting; cells written
  /// through it skip the checks of the Set... calls.
  CellStore& Cells() { return cells_; }

  double ColumnWidth(int col) const;
  /// Width in characters of the default font (0 hides the column); throws
  /// Error outside 0 to 255.
  void SetColumnWidth(int col, double width);
  const std::map<int, double>& ColumnWidths() const { return widths_; }

 private:
  friend class Workbook;
  Worksheet(Workbook& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  Workbook& owner_;
  std::string name_;
  CellStore cells_;
  std::map<int, double> widths_;
};

}  // namespace xls
