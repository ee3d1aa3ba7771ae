// Writes a workbook held in memory to an xlsx file through libxlsxwriter.
#pragma once

#include <string>
#include <vector>

namespace xls {

class Workbook;

/// Writes every sheet of `book` to `path` (the file is created or truncated).
/// Cells go out row by row in libxlsxwriter's constant-memory mode: the
/// rows are already in order, so the library holds one row at a time.
/// Returns the number of rows written to each sheet (for CheckXlsx).
/// Throws Error when the library reports a failure (the caller names the
/// file: `path` is a temporary one).
std::vector<long long> WriteXlsx(Workbook& book, const std::string& path);

}  // namespace xls
