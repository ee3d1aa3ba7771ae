// Tab-separated text: the format of the suite database's data files and of
// the SQL console's output. Tabs, line breaks and backslashes inside a field
// are written as \t, \n, \r and \\; an empty field is NULL.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suitedb {

using TsvField = std::optional<std::string>;  // nullopt: NULL

/// A header line and rows of fields.
struct TsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<TsvField>> rows;

  /// Index of a header name (exact), or -1.
  int Column(std::string_view name) const;
};

/// Parses `text`; every row must have as many fields as the header.
/// Throws std::runtime_error naming `source` and the line otherwise.
TsvTable ParseTsv(std::string_view text, std::string_view source);

/// A field as written: \t, \n, \r and \\ escaped.
std::string EscapeTsv(std::string_view text);
std::string UnescapeTsv(std::string_view text);

}  // namespace suitedb
