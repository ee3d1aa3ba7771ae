// Reading of localisation files: sections of "key=text" lines, in UTF-8 or,
// when the bytes are not UTF-8, in the Windows Western code page.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lang {

struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;  // in file order
};

/// Parses INI text. nullopt when it is malformed: a line that is neither a
/// section header, a comment ("; ..." or "# ...") nor "key=text", an entry
/// before the first section, an empty key, or no section at all.
std::optional<std::vector<IniSection>> ParseIni(std::string_view text);

/// The bytes as UTF-8: kept when they are valid UTF-8 (a byte-order mark is
/// dropped), otherwise read as Windows-1252.
std::string ToUtf8(std::string_view bytes);

}  // namespace lang
