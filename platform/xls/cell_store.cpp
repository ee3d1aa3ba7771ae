// The compact cell store: append in order, sort once when writes came out of
// order, drop overwritten cells and their text.
#include "platform/xls/cell_store.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/xls/error.h"

namespace xls {

// Releases the vectors' capacity as well as their contents, so BytesHeld drops after clearing. An
// empty store counts as sorted, so the next Put only appends.
void CellStore::Clear() {
  cells_.clear();
  cells_.shrink_to_fit();
  text_.clear();
  text_.shrink_to_fit();
  dead_text_ = 0;
  sorted_ = true;
}

std::size_t CellStore::Count() {
  Normalize();
  return cells_.size();
}

// The check keeps both the new offset and the new length within 32 bits, which is what the payload
// packs. Example: 3 characters appended when text_ holds 10 give payload 10 | (3 << 32).
void CellStore::PutText(int col, int row, std::string_view text) {
  if (text_.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
    throw Error("too much text in one worksheet (more than 4 GiB) at cell " + CellName(col, row));
  const auto offset = static_cast<std::uint64_t>(text_.size());
  text_.append(text);
  Put({static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(col), CellKind::Text, 0,
       offset | (static_cast<std::uint64_t>(text.size()) << 32)});
}

// A nonzero format is what marks a date-time. A plain float always carries format 0.
void CellStore::PutFloat(int col, int row, double value, std::uint8_t number_format) {
  Put({static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(col),
       number_format ? CellKind::DateTime : CellKind::Float, number_format,
       std::bit_cast<std::uint64_t>(value)});
}

void CellStore::PutInteger(int col, int row, std::int64_t value) {
  Put({static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(col), CellKind::Integer, 0,
       std::bit_cast<std::uint64_t>(value)});
}

// Key() is row << 16 | col, so keys order cells row by row. Only while sorted_ holds is a write
// compared with the last cell. Once unsorted, duplicates are appended and Normalize resolves them.
// Example: (col 1, row 0) then (col 0, row 0) gives keys 1 then 0, which clears sorted_.
void CellStore::Put(Cell cell) {
  if (!cells_.empty() && sorted_) {
    Cell& last = cells_.back();
    if (cell.Key() == last.Key()) {  // the same cell again: replace it where it stands
      if (last.kind == CellKind::Text) dead_text_ += last.payload >> 32;
      last = cell;
      return;
    }
    if (cell.Key() < last.Key()) sorted_ = false;
  }
  cells_.push_back(cell);
}

void CellStore::Normalize() {
  if (!sorted_) {
    // Stable, so that among writes to one cell the last one stays last.
    std::stable_sort(cells_.begin(), cells_.end(),
                     [](const Cell& a, const Cell& b) { return a.Key() < b.Key(); });
    // After the stable sort, an entry followed by one with the same key is an earlier write, so it
    // is dropped and its text counted dead. The last write of each key survives.
    std::size_t out = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const bool superseded = i + 1 < cells_.size() && cells_[i + 1].Key() == cells_[i].Key();
      if (superseded) {
        if (cells_[i].kind == CellKind::Text) dead_text_ += cells_[i].payload >> 32;
        continue;
      }
      cells_[out++] = cells_[i];
    }
    cells_.resize(out);
    sorted_ = true;
  }
  // Overwritten text is only reclaimed when it is most of what is held.
  if (dead_text_ > 0 && dead_text_ * 2 > text_.size()) {
    std::string live;
    live.reserve(text_.size() - dead_text_);
    for (Cell& c : cells_) {
      if (c.kind != CellKind::Text) continue;
      const std::uint64_t length = c.payload >> 32;
      const std::uint64_t offset = live.size();
      // Live text is copied in cell order, so after compaction text_ is laid out row by row. Every
      // Text payload is rewritten to its new offset.
      live.append(text_, c.payload & 0xffffffffu, length);
      c.payload = offset | (length << 32);
    }
    text_.swap(live);  // not move-assignment: that may keep the old, larger buffer
    dead_text_ = 0;
  }
}

bool CellStore::Find(int col, int row, CellValue& out) {
  Normalize();
  // Only Key() is compared, so the probe's kind and payload do not matter.
  const Cell probe{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(col), CellKind::Text, 0, 0};
  auto it = std::lower_bound(cells_.begin(), cells_.end(), probe,
                             [](const Cell& a, const Cell& b) { return a.Key() < b.Key(); });
  if (it == cells_.end() || it->Key() != probe.Key()) return false;
  Read(*it, out);
  return true;
}

// Every field is reset, so a CellValue reused by ForEach keeps nothing from the previous cell. The
// text view points into text_, which a later write or compaction can move.
void CellStore::Read(const Cell& c, CellValue& out) const {
  out.col = c.col;
  out.row = static_cast<int>(c.row);
  out.kind = c.kind;
  out.number_format = c.format;
  out.number = 0;
  out.integer = 0;
  out.text = {};
  switch (c.kind) {
    case CellKind::Text:
      out.text = std::string_view(text_).substr(c.payload & 0xffffffffu, c.payload >> 32);
      break;
    case CellKind::Float:
    case CellKind::DateTime:
      out.number = std::bit_cast<double>(c.payload);
      break;
    case CellKind::Integer:
      out.integer = std::bit_cast<std::int64_t>(c.payload);
      break;
  }
}

}  // namespace xls
