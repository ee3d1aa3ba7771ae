// The one exception type of the spreadsheet layer: what failed, naming the
// file or the cell it concerns.
#pragma once

#include <stdexcept>
#include <string>

namespace xls {

/// A failure of the spreadsheet layer (bad cell address or sheet name, a file
/// that could not be written). The message names the file or the cell.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

/// Letters of a zero-based column ("A", "AB").
std::string ColumnName(int col);
/// "A1"-style name of a zero-based column and row, for messages.
std::string CellName(int col, int row);

}  // namespace xls
