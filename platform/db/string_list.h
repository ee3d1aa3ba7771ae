// A list of text lines that tells its owner when it changes, as a query's
// statement does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dbe {

class StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Lines() const { return lines_; }

  void Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Set(int index, std::string line);
  void Clear();
  void Assign(const std::vector<std::string>& lines);
  /// Lines joined, each followed by a line break ("\n", or `eol`).
  std::string Text(std::string_view eol = "\n") const;
  /// Replaces the lines by those of `text` (CR LF, LF or CR).
  void SetText(std::string_view text);

  /// Group several changes into one notification.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  /// Fires after every change (once per Begin/EndUpdate group).
  std::function<void()> OnChange;

 private:
  void Changed();
  std::vector<std::string> lines_;
  int updating_ = 0;
  bool pending_ = false;
};

}  // namespace dbe
