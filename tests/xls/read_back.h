// Reads a written workbook back with openpyxl under Debian's own Python, so
// the tests check our files with a reader that is not ours.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace xlstest {

struct ReadCell {
  std::string type;  ///< openpyxl's data type: "s" text, "n" number, "d" date
  bool is_date = false;
  std::string format;  ///< number format as openpyxl names it ("General", "mm-dd-yy" ...)
  std::string value;   ///< text as it stands, numbers by Python's repr, dates in ISO form
};

struct ReadBook {
  std::vector<std::string> sheets;
  /// Cells by sheet name, then by cell name ("A1").
  std::map<std::string, std::map<std::string, ReadCell>> cells;
  /// Custom column widths by sheet name, then by column letter.
  std::map<std::string, std::map<std::string, double>> widths;
  /// --summary: cell counts by sheet, then by type ("s" text, "n" numbers, "dd" dates).
  std::map<std::string, std::map<std::string, long>> counts;
  /// --summary: the last row's values by sheet, then by cell name.
  std::map<std::string, std::map<std::string, std::string>> last_row;
  std::string output;  ///< what the reader printed, for failure messages
};

/// Runs the reader on `path`; throws std::runtime_error when it fails (a file
/// openpyxl cannot open is a failed test, with the reader's message).
ReadBook ReadWorkbook(const std::string& path, bool summary = false);

}  // namespace xlstest
