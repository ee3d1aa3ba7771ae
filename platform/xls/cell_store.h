// The cells of one worksheet in a compact form: 16 bytes a cell plus the
// characters of its text, so a million cells cost tens of megabytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

/// What a stored cell holds.
enum class CellKind : std::uint8_t { Text, Float, Integer, DateTime };

/// One cell as read back from the store.
struct CellValue {
  int col = 0, row = 0;
  CellKind kind = CellKind::Text;
  std::uint8_t number_format = 0;  ///< built-in format index; 0 is "General"
  double number = 0;               ///< Float and DateTime (the serial number)
  std::int64_t integer = 0;        ///< Integer
  std::string_view text;           ///< Text; valid until the store changes
};

/// Cells kept in the order they were written. Rows arriving in order (the
/// usual case: a query walked top to bottom) are appended without any
/// sorting; a write that goes back is appended too and the store is sorted
/// once, when it is next read. A later write to the same cell wins.
class CellStore {
 public:
  void Clear();
  bool Empty() const { return cells_.empty(); }
  /// Number of distinct cells (sorts first when needed).
  std::size_t Count();

  void PutText(int col, int row, std::string_view text);
  void PutFloat(int col, int row, double value, std::uint8_t number_format = 0);
  void PutInteger(int col, int row, std::int64_t value);

  /// The cell at (col, row), or false when it was never written.
  bool Find(int col, int row, CellValue& out);
  /// Calls `visit(const CellValue&)` for every cell, row by row, columns in order.
  template <typename Visit>
  void ForEach(Visit&& visit) {
    Normalize();
    CellValue v;
    for (const Cell& c : cells_) {
      Read(c, v);
      visit(static_cast<const CellValue&>(v));
    }
  }

  /// Bytes held (cells and text), for the memory figures of the benchmark.
  std::size_t BytesHeld() const { return cells_.capacity() * sizeof(Cell) + text_.capacity(); }

 private:
  struct Cell {
    std::uint32_t row;
    std::uint16_t col;
    CellKind kind;
    std::uint8_t format;
    std::uint64_t payload;  ///< double or int64 bits, or text offset (low 32) and length (high 32)
    std::uint64_t Key() const { return (static_cast<std::uint64_t>(row) << 16) | col; }
  };
  static_assert(sizeof(Cell) == 16);

  void Put(Cell cell);
  void Normalize();
  void Read(const Cell& c, CellValue& out) const;

  std::vector<Cell> cells_;
  std::string text_;           ///< characters of every text cell, back to back
  std::size_t dead_text_ = 0;  ///< characters of overwritten text cells
  bool sorted_ = true;         ///< cells_ strictly increasing by (row, col)
};

}  // namespace xls
