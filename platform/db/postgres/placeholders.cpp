// Parameter markers to PostgreSQL's numbered form.
#include "platform/db/postgres/placeholders.h"

#include <cctype>
#include <stdexcept>

#include "platform/db/parameter_list.h"

namespace dbe::postgres {
namespace {

bool IsNameChar(char c) {
  // Bytes of 0x80 and above count as name characters, so a UTF-8 name stays in one marker.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
         static_cast<unsigned char>(c) >= 0x80;
}

/// The end (one past) of a dollar-quoted body starting at `i` ("$tag$...$tag$"),
/// or npos when `i` does not start a dollar quote.
size_t DollarQuoteEnd(std::string_view sql, size_t i) {
  // A tag holds letters, digits and underscores, and "$$" is the empty tag. A tag that starts with
  // a digit is a numbered parameter instead. An unclosed body runs to the end of the text.
  size_t j = i + 1;
  while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
  if (j >= sql.size() || sql[j] != '$') return std::string_view::npos;
  if (j > i + 1 && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) return std::string_view::npos;  // $1
  const std::string_view tag = sql.substr(i, j - i + 1);
  const size_t close = sql.find(tag, j + 1);
  return close == std::string_view::npos ? sql.size() : close + tag.size();
}

int Utf8Length(std::string_view text) {
  int n = 0;
  // Non-continuation bytes are counted, which gives characters, the unit the server's error
  // positions use.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

// Shifts are in ascending order of `after`. The delta of the last shift at or before the position
// applies. For source "x = :id + 1", the text is "x = $1 + 1" with shift {7, 1}, so the '+' at 8
// maps to 9 in the source.
int NumberedStatement::SourcePosition(int position) const {
  int delta = 0;
  for (const auto& shift : shifts) {
    if (shift.after > position) break;
    delta = shift.delta;
  }
  return position + delta;
}

NumberedStatement NumberPlaceholders(std::string_view sql) {
  NumberedStatement out;
  out.text.reserve(sql.size() + 8);
  // Set when "$digit" appears outside quotes and comments; mixing that form with :name markers
  // throws at the end.
  bool native_numbers = false;
  const size_t n = sql.size();
  size_t i = 0;
  auto copy_to = [&](size_t end) {
    out.text.append(sql.substr(i, end - i));
    i = end;
  };
  while (i < n) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {  // literal or quoted name; a doubled quote stays inside
      size_t j = i + 1;
      // An E'...' literal lets a backslash escape the next character, including the quote.
      const bool backslashes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e');
      while (j < n) {
        if (backslashes && sql[j] == '\\') {
          j += 2;
          continue;
        }
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // An unclosed literal or quoted name runs to the end of the text.
      copy_to(std::min(j + 1, n));
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const size_t end = sql.find('\n', i);
      copy_to(end == std::string_view::npos ? n : end);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      copy_to(end == std::string_view::npos ? n : end + 2);
    } else if (c == '$') {
      const size_t end = DollarQuoteEnd(sql, i);
      if (end != std::string_view::npos) {
        copy_to(end);
      } else {
        native_numbers = native_numbers || (i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])));
        copy_to(i + 1);
      }
    } else if (c == ':' && i + 1 < n && (sql[i + 1] == ':' || sql[i + 1] == '=')) {
      copy_to(i + 2);
    } else if (c == ':') {
      size_t j = i + 1;
      while (j < n && IsNameChar(sql[j])) ++j;
      if (j == i + 1) {  // a lone ':' is no marker
        copy_to(j);
        continue;
      }
      const std::string name(sql.substr(i + 1, j - i - 1));
      size_t number = 0;
      // A repeated name reuses its first number, as SameName decides, so :a ... :a both become $1.
      for (size_t k = 0; k < out.names.size() && number == 0; ++k) {
        if (SameName(out.names[k], name)) number = k + 1;
      }
      if (number == 0) {
        out.names.push_back(name);
        number = out.names.size();
      }
      out.text += '$';
      out.text += std::to_string(number);
      const int source_chars = Utf8Length(sql.substr(0, j));
      const int text_chars = Utf8Length(out.text);
      // The shift holds from the character after the new "$n" onward and adds back the characters
      // the name took beyond its number.
      out.shifts.push_back({text_chars + 1, source_chars - text_chars});
      i = j;
    } else {
      copy_to(i + 1);
    }
  }
  if (native_numbers && !out.names.empty()) {
    throw std::invalid_argument("a statement may use :name or $n parameters, not both");
  }
  return out;
}

}  // namespace dbe::postgres
