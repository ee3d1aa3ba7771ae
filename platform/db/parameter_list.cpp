// Parameter lists of database components.
#include "platform/db/parameter_list.h"

#include <cctype>

namespace dbe {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

void ParameterList::SetText(std::string_view text) {
  lines_.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines_.emplace_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

std::string ParameterList::Text() const {
  std::string out;
  for (const auto& line : lines_) out += line + "\r\n";
  return out;
}

std::optional<std::string> ParameterList::Find(std::string_view name) const {
  for (const auto& line : lines_) {
    const size_t eq = line.find('=');
    const std::string_view line_name = std::string_view(line).substr(0, eq);
    if (SameName(line_name, name)) return eq == std::string::npos ? std::string() : line.substr(eq + 1);
  }
  return std::nullopt;
}

void ParameterList::Set(std::string_view name, std::string_view value) {
  for (auto& line : lines_) {
    const size_t eq = line.find('=');
    if (SameName(std::string_view(line).substr(0, eq), name)) {
      line = std::string(name) + "=" + std::string(value);
      return;
    }
  }
  lines_.push_back(std::string(name) + "=" + std::string(value));
}

}  // namespace dbe
