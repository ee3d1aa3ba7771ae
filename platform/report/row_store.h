// The rows of a report's first pass, kept for its second so the database
// runs the statement once: compactly encoded, in memory up to a bound, then
// in a temporary file (see temporary_file.h) that goes with the store.
#pragma once

#include <QTemporaryFile>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace rpt {

class RowStore {
 public:
  /// Rows stay in memory while they take at most `memory_bound` bytes.
  static constexpr size_t kDefaultMemoryBound = size_t{16} << 20;

  explicit RowStore(size_t memory_bound = kDefaultMemoryBound) : memory_bound_(memory_bound) {}
  ~RowStore();
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;

  /// Adds a row at the end. Throws ReportError when the temporary file
  /// cannot be created or written (a full disk).
  void Append(const std::vector<dbe::Value>& row);
  /// Ends the writing and goes back to the first row.
  void Rewind();
  /// The next row into `row` (reusing its values' storage); false at the end.
  bool Read(std::vector<dbe::Value>& row);
  /// Forgets the rows and removes the temporary file.
  void Clear();

  long long Count() const { return count_; }
  /// Whether the rows outgrew the memory bound and went to a file.
  bool Spilled() const { return file_ != nullptr; }

 private:
  void Flush();
  bool Fill(size_t needed);

  size_t memory_bound_;
  std::unique_ptr<QTemporaryFile> file_;
  std::string buffer_;  // rows not yet in the file, or the rows read back
  size_t read_at_ = 0;
  bool reading_ = false;
  long long count_ = 0;
};

}  // namespace rpt
