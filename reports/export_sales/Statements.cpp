// Splitting a statement file into the lines of a query's statement.
#include "reports/export_sales/Statements.h"

namespace orbex {

std::vector<std::string> StatementLines(std::string_view name) {
  const std::string_view text = StatementText(name);
  std::vector<std::string> lines;
  size_t start = 0;
  // Every line of the file ends in a line feed, the last one too.
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace orbex
