// Line lists with change notification.
#include "platform/db/string_list.h"

namespace dbe {

void StringList::Changed() {
  if (updating_ > 0) {
    pending_ = true;
    return;
  }
  if (OnChange) OnChange();
}

void StringList::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0 && pending_) {
    pending_ = false;
    if (OnChange) OnChange();
  }
}

void StringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
}

void StringList::Insert(int index, std::string line) {
  lines_.insert(lines_.begin() + index, std::move(line));
  Changed();
}

void StringList::Delete(int index) {
  lines_.erase(lines_.begin() + index);
  Changed();
}

void StringList::Set(int index, std::string line) {
  lines_.at(static_cast<size_t>(index)) = std::move(line);
  Changed();
}

void StringList::Clear() {
  lines_.clear();
  Changed();
}

void StringList::Assign(const std::vector<std::string>& lines) {
  lines_ = lines;
  Changed();
}

std::string StringList::Text(std::string_view eol) const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += eol;
  }
  return out;
}

void StringList::SetText(std::string_view text) {
  lines_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines_.emplace_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  Changed();
}

}  // namespace dbe
