// Worksheet cells and settings, checked when they are written so that a bad
// value fails at its cell, not later inside the save.
#include "platform/xls/worksheet.h"

#include <cmath>
#include <cstring>

#include "platform/xls/date_serial.h"
#include "platform/xls/error.h"
#include "platform/xls/workbook.h"

namespace xls {

namespace {

void CheckAddress(int col, int row) {
  if (col < 0 || col > kMaxCol || row < 0 || row > kMaxRow)
    throw Error("cell column " + std::to_string(col) + ", row " + std::to_string(row) +
                " is outside a worksheet (columns 0 to 16383, rows 0 to 1048575)");
}

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead == 0xE0)
    n = 3, lo = 0xA0;
  else if (lead >= 0xE1 && lead <= 0xEC)
    n = 3;
  else if (lead == 0xED)
    n = 3, hi = 0x9F;  // no surrogates
  else if (lead >= 0xEE && lead <= 0xEF)
    n = 3;
  else if (lead == 0xF0)
    n = 4, lo = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3)
    n = 4;
  else if (lead == 0xF4)
    n = 4, hi = 0x8F;
  else
    return 0;
  if (i + n > text.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

void Worksheet::SetName(const std::string& name) {
  owner_.CheckNewSheetName(name, this);
  name_ = name;
}

void Worksheet::Clear() {
  cells_.Clear();
  widths_.clear();
}

void Worksheet::SetText(int col, int row, std::string_view text) {
  CheckAddress(col, row);
  // Counting characters and checking the encoding in one pass; text that is
  // already valid (nearly always) is stored without a copy.
  std::size_t i = 0;
  // Plain ASCII, eight bytes at a time: no byte with the high bit set.
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
    i += 8;
  }
  std::size_t chars = i;
  while (i < text.size()) {
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) break;
    i += n;
    ++chars;
  }
  std::string repaired;
  if (i < text.size()) {
    repaired.assign(text.substr(0, i));
    while (i < text.size()) {
      const std::size_t n = Utf8Length(text, i);
      if (n == 0) {
        repaired += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no character
        i += 1;
      } else {
        repaired.append(text.substr(i, n));
        i += n;
      }
      ++chars;
    }
    text = repaired;
  }
  if (chars > kMaxTextChars)
    throw Error("text of cell " + CellName(col, row) + " has " + std::to_string(chars) +
                " characters; a cell holds at most 32767");
  cells_.PutText(col, row, text);
}

void Worksheet::SetFloat(int col, int row, double value) {
  CheckAddress(col, row);
  if (!std::isfinite(value))
    throw Error("cell " + CellName(col, row) + " cannot hold an infinite or undefined number");
  cells_.PutFloat(col, row, value);
}

void Worksheet::SetInteger(int col, int row, std::int64_t value) {
  CheckAddress(col, row);
  cells_.PutInteger(col, row, value);
}

void Worksheet::SetDateTime(int col, int row, dbe::DateTime value) {
  CheckAddress(col, row);
  if (!std::isfinite(value.Days()))
    throw Error("cell " + CellName(col, row) + " cannot hold an infinite or undefined date");
  cells_.PutFloat(col, row, SpreadsheetSerial(value), DateTimeFormat(value));
}

double Worksheet::ColumnWidth(int col) const {
  const auto it = widths_.find(col);
  return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

void Worksheet::SetColumnWidth(int col, double width) {
  CheckAddress(col, 0);
  if (!(width >= 0 && width <= kMaxColumnWidth))
    throw Error("column width " + std::to_string(width) + " of column " + ColumnName(col) +
                " is outside 0 to 255");
  widths_[col] = width;
}

std::string ColumnName(int col) {
  std::string letters;
  for (int c = col + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters;
}

std::string CellName(int col, int row) {
  return ColumnName(col) + std::to_string(row + 1);
}

}  // namespace xls
