// A database component's parameter list: "NAME=value" lines in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbe {

/// Lines of the form NAME=value. Names compare without case; a later lookup
/// of a repeated name finds the first; the name ends at the first '='.
class ParameterList {
 public:
  ParameterList() = default;
  ParameterList(std::initializer_list<std::string> lines) : lines_(lines) {}

  /// Replaces the list by the lines of `text` (CR LF, LF or CR separated; empty lines dropped).
  void SetText(std::string_view text);
  /// The lines, each followed by CR LF.
  std::string Text() const;

  const std::vector<std::string>& Lines() const { return lines_; }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }
  bool Empty() const { return lines_.empty(); }

  /// The value of the first line named `name`, or nullopt.
  std::optional<std::string> Find(std::string_view name) const;
  /// The value or an empty text.
  std::string Value(std::string_view name) const { return Find(name).value_or(""); }
  /// Sets the first line named `name`, or appends one.
  void Set(std::string_view name, std::string_view value);

 private:
  std::vector<std::string> lines_;
};

/// Compares two names without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace dbe
