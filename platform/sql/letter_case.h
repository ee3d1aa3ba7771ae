// Case of UTF-8 letters and the characters of UTF-8 text, shared by the run
// time, the format models and the PostgreSQL run time's letter tables.
#pragma once

#include <string>
#include <vector>

namespace orasql {

/// Upper and lower case of UTF-8 text, accented Latin, Greek and Cyrillic letters included.
std::string UpperText(const std::string& text);
std::string LowerText(const std::string& text);
/// Oracle's INITCAP: a letter after anything but a letter or digit is a capital, the others small.
std::string InitCapText(const std::string& text);
/// The code point at byte `i` of UTF-8 text, moving `i` past it (a byte that is no UTF-8 stands for itself).
char32_t DecodeUtf8(const std::string& text, size_t& i);
/// The characters of UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& text);

}  // namespace orasql
